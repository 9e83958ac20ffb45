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
