#pragma once
// What the fakes of the systems with documents of their own read requests with: a libxml2 document owned by
// a pointer, an element's direct children by name, its text and its markup, and a text escaped for a reply
// that carries a document inside an element.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

namespace qvfakes::xmlproprio {

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

inline Doc Ler(const std::string& texto) {
  return Doc(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "pedido.xml", nullptr, XML_PARSE_NONET),
             xmlFreeDoc);
}

// Why a service's parser refuses the text as a document: libxml2 with no recovery, fetching nothing, every
// prefix declared; empty when it parses. Kept apart from the program's own check, so that a fault of that
// check cannot hide one of the requests.
inline std::string ErroDeForma(const std::string& texto) {
  xmlParserCtxtPtr c = xmlNewParserCtxt();
  if (!c) return "sem memoria";
  xmlDocPtr d = xmlCtxtReadMemory(c, texto.data(), static_cast<int>(texto.size()), "pedido.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  std::string erro;
  if (!d || !c->wellFormed || !c->nsWellFormed) {
    const xmlError* e = xmlCtxtGetLastError(c);
    erro = e && e->message ? e->message : "documento invalido";
    while (!erro.empty() && (erro.back() == '\n' || erro.back() == ' ')) erro.pop_back();
    if (e) erro = "linha " + std::to_string(e->line) + ": " + erro;
  }
  if (d) xmlFreeDoc(d);
  xmlFreeParserCtxt(c);
  return erro;
}

// Whether the text, past blanks, opens with markup.
inline bool ComMarcacao(const std::string& texto) {
  const std::size_t i = texto.find_first_not_of(" \t\r\n");
  return i != std::string::npos && texto[i] == '<';
}

inline xmlNode* Filho(xmlNode* no, const char* nome) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) return c;
  return nullptr;
}

inline std::vector<xmlNode*> Filhos(xmlNode* no, const char* nome) {
  std::vector<xmlNode*> r;
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) r.push_back(c);
  return r;
}

inline xmlNode* Primeiro(xmlNode* no) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

inline std::string Texto(xmlNode* no) {
  if (!no) return {};
  xmlChar* t = xmlNodeGetContent(no);
  std::string r = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return r;
}

// The element as markup, without formatting.
inline std::string Xml(xmlDoc* d, xmlNode* no) {
  xmlBufferPtr b = xmlBufferCreate();
  xmlNodeDump(b, d, no, 0, 0);
  std::string r(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
  xmlBufferFree(b);
  return r;
}

inline std::string Escapar(const std::string& s) {
  std::string r;
  r.reserve(s.size() + s.size() / 8);
  for (char c : s) {
    if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '&') r += "&amp;";
    else r += c;
  }
  return r;
}

}  // namespace qvfakes::xmlproprio
