#include "nfse/classic/ElementoXml.h"

#include <libxml/tree.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/text/XmlExterno.h"

namespace nfse::classic::elementoxml {

namespace {

const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::string_view V(const xmlChar* s) {
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

std::string_view Local(std::string_view nome) {
  const auto p = nome.find(':');
  return p == std::string_view::npos ? nome : nome.substr(p + 1);
}

// The element's name as the reply wrote it, its prefix included.
std::string Qualificado(const xmlNode* n) {
  std::string q;
  if (n->ns && n->ns->prefix) q.append(V(n->ns->prefix)).append(":");
  return q.append(V(n->name));
}

// The first element of that name in document order, the element itself included; the depth is the reader's
// bound, so the recursion is as bounded.
const xmlNode* Procura(const xmlNode* n, std::string_view nome, bool soLocal) {
  if (n->type == XML_ELEMENT_NODE) {
    const std::string q = Qualificado(n);
    if (soLocal ? qv::text::IguaisSemCaixa(Local(q), Local(nome)) : qv::text::IguaisSemCaixa(q, nome)) return n;
  }
  for (const xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE)
      if (const xmlNode* a = Procura(c, nome, soLocal)) return a;
  return nullptr;
}

std::string Serializa(xmlDoc* doc, const xmlNode* no) {
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buf(xmlBufferCreate(), &xmlBufferFree);
  if (!buf) throw std::bad_alloc();
  xmlNodeDump(buf.get(), doc, const_cast<xmlNode*>(no), 0, 0);
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buf.get())),
                     static_cast<std::size_t>(xmlBufferLength(buf.get())));
}

// The prefixes the types named by xsi:type below an element use, with the namespace each has where it is
// named: the copy of a tree carries the namespaces of names, not those of values.
void PrefixosDeTipos(const xmlNode* n, std::map<std::string, std::string, std::less<>>& achados) {
  for (const xmlAttr* a = n->properties; a; a = a->next) {
    if (!a->ns || V(a->name) != "type" || !a->children) continue;
    const std::string_view valor = V(a->children->content);
    const auto p = valor.find(':');
    if (p == std::string_view::npos) continue;
    const std::string prefixo(valor.substr(0, p));
    if (achados.contains(prefixo)) continue;
    if (const xmlNs* ns = xmlSearchNs(n->doc, const_cast<xmlNode*>(n), X(prefixo)))
      achados.emplace(prefixo, std::string(V(ns->href)));
  }
  for (const xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) PrefixosDeTipos(c, achados);
}

// The element as a document by itself: copied alone, it takes on its root the declarations of its
// surroundings that it uses, so that a file saved or a note kept is read by any namespace-aware reader; what
// it does not use stays behind.
std::string Autonomo(const xmlNode* no) {
  qv::text::DocXml copia(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
  if (!copia) throw std::bad_alloc();
  xmlNode* raiz = xmlDocCopyNode(const_cast<xmlNode*>(no), copia.get(), 1);
  if (!raiz) throw std::bad_alloc();
  xmlDocSetRootElement(copia.get(), raiz);
  std::map<std::string, std::string, std::less<>> tipos;
  PrefixosDeTipos(no, tipos);
  for (const auto& [prefixo, uri] : tipos)
    if (!xmlSearchNs(copia.get(), raiz, X(prefixo))) xmlNewNs(raiz, X(uri), X(prefixo));
  return Serializa(copia.get(), raiz);
}

// Hex digits alone, at least one; at most the eight an entity of this reader holds.
std::optional<std::uint32_t> Hexadecimal(std::string_view t) {
  if (t.empty() || t.size() > 8) return std::nullopt;
  std::uint32_t v = 0;
  for (const char c : t) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return v;
}

void Utf8(unsigned long c, std::string& r) {
  if (c < 0x80) {
    r += static_cast<char>(c);
  } else if (c < 0x800) {
    r += static_cast<char>(0xC0 | (c >> 6));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    r += static_cast<char>(0xE0 | (c >> 12));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (c >> 18));
    r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Below `em` (the element itself included when `incluso`), the qualified name first, then the local one.
const xmlNode* Encontra(const xmlNode* em, std::string_view nome, bool incluso = true) {
  for (const bool soLocal : {false, true}) {
    if (incluso) {
      if (const xmlNode* a = Procura(em, nome, soLocal)) return a;
      continue;
    }
    for (const xmlNode* c = em->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE)
        if (const xmlNode* a = Procura(c, nome, soLocal)) return a;
  }
  return nullptr;
}

// A text read by the one reader: a document, or a content as Conteudo gives it (elements side by side, text
// between them), read as a fragment into an element of its own that is none of the text's.
struct Lido {
  qv::text::DocXml doc;
  xmlNode* em = nullptr;  // the document's root, or the element that holds the content
  bool conteudo = false;
};

Lido Le(std::string_view xml, std::string_view documento) {
  Lido r;
  try {
    r.doc = qv::text::LeDocXml(xml, documento);
    r.em = xmlDocGetRootElement(r.doc.get());
    return r;
  } catch (const qv::text::XmlExternoInvalido& comoDocumento) {
    if (comoDocumento.Recusado()) throw;
    r.doc.reset(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    if (!r.doc) throw std::bad_alloc();
    r.em = xmlNewDocNode(r.doc.get(), nullptr, reinterpret_cast<const xmlChar*>("conteudo"), nullptr);
    if (!r.em) throw std::bad_alloc();
    xmlDocSetRootElement(r.doc.get(), r.em);
    xmlNode* lista = nullptr;
    try {
      lista = qv::text::LeFragmentoXml(r.em, xml, documento);
    } catch (const qv::text::XmlExternoInvalido&) {
      // Neither a document nor a content: what is wrong with it as a document is what the user reads.
      throw comoDocumento;
    }
    if (lista) xmlAddChildList(r.em, lista);
    r.conteudo = true;
    return r;
  }
}

const xmlNode* Encontra(const Lido& l, std::string_view nome) { return Encontra(l.em, nome, !l.conteudo); }

std::string ConteudoDe(xmlDoc* doc, const xmlNode* a) {
  std::string r;
  for (const xmlNode* c = a->children; c; c = c->next)
    r += c->type == XML_ELEMENT_NODE ? Autonomo(c) : Serializa(doc, c);
  return r;
}

// Each document the tree carries as the text of an element (escaped, or in a CDATA section) read again by the
// same reader and put in that element as its content; a document inside one so read is read in its turn.
void Enxerta(xmlDoc* doc, xmlNode* n, std::string_view documento) {
  std::string texto;
  bool elementos = false;
  for (const xmlNode* c = n->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE)
      elementos = true;
    else if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
      texto.append(V(c->content));
  }
  if (elementos) {
    for (xmlNode* c = n->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) Enxerta(doc, c, documento);
    return;
  }
  const std::string_view interno = qv::text::Apara(texto);
  if (!interno.starts_with('<')) return;
  const Lido lido = Le(interno, documento);
  Enxerta(lido.doc.get(), lido.em, documento);
  xmlNode* copia = lido.conteudo ? xmlDocCopyNodeList(doc, lido.em->children) : xmlDocCopyNode(lido.em, doc, 1);
  if (!copia && (!lido.conteudo || lido.em->children)) throw std::bad_alloc();
  for (xmlNode* c = n->children; c;) {
    xmlNode* seguinte = c->next;
    xmlUnlinkNode(c);
    xmlFreeNode(c);
    c = seguinte;
  }
  if (copia) xmlAddChildList(n, copia);
}

}  // namespace

std::optional<std::string> Conteudo(std::string_view xml, std::string_view nome, std::string_view documento) {
  const Lido l = Le(xml, documento);
  const xmlNode* a = Encontra(l, nome);
  if (!a) return std::nullopt;
  return ConteudoDe(l.doc.get(), a);
}

std::optional<std::string> ConteudoDentro(std::string_view xml, std::string_view grupo, std::string_view nome,
                                          std::string_view documento) {
  const Lido l = Le(xml, documento);
  const xmlNode* g = Encontra(l, grupo);
  if (!g) return std::nullopt;
  const xmlNode* a = Encontra(g, nome, false);
  if (!a) return std::nullopt;
  return ConteudoDe(l.doc.get(), a);
}

std::optional<std::string> ComTags(std::string_view xml, std::string_view nome, std::string_view documento) {
  const Lido l = Le(xml, documento);
  const xmlNode* a = Encontra(l, nome);
  if (!a) return std::nullopt;
  return Autonomo(a);
}

std::string ComDocumentosInternos(std::string_view xml, std::string_view documento) {
  const Lido l = Le(xml, documento);
  Enxerta(l.doc.get(), l.em, documento);
  return l.conteudo ? ConteudoDe(l.doc.get(), l.em) : Serializa(l.doc.get(), l.em);
}

std::string DecodificarEntidades(std::string_view t) {
  static const std::map<std::string, unsigned long, std::less<>> nomes = {
      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},    {"amp", '&'},
      {"aacute", 0xE1},  {"Aacute", 0xC1},  {"agrave", 0xE0},  {"Agrave", 0xC0},  {"acirc", 0xE2},
      {"Acirc", 0xC2},   {"atilde", 0xE3},  {"Atilde", 0xC3},  {"eacute", 0xE9},  {"Eacute", 0xC9},
      {"ecirc", 0xEA},   {"Ecirc", 0xCA},   {"iacute", 0xED},  {"Iacute", 0xCD},  {"oacute", 0xF3},
      {"Oacute", 0xD3},  {"ocirc", 0xF4},   {"Ocirc", 0xD4},   {"otilde", 0xF5},  {"Otilde", 0xD5},
      {"uacute", 0xFA},  {"Uacute", 0xDA},  {"uuml", 0xFC},    {"Uuml", 0xDC},    {"ccedil", 0xE7},
      {"Ccedil", 0xC7},  {"ordm", 0xBA},    {"ordf", 0xAA},    {"nbsp", 0xA0}};
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const std::size_t fim = t[i] == '&' ? t.find(';', i) : std::string_view::npos;
    if (fim == std::string_view::npos || fim - i > 10 || fim == i + 1) {
      r += t[i];
      continue;
    }
    const std::string_view ent = t.substr(i + 1, fim - i - 1);
    if (const auto n = nomes.find(ent); n != nomes.end()) {
      Utf8(n->second, r);
    } else if (ent.size() > 1 && ent[0] == '#') {
      const bool hex = ent[1] == 'x' || ent[1] == 'X';
      const std::string_view digitos = ent.substr(hex ? 2 : 1);
      const auto c = hex ? Hexadecimal(digitos) : qv::text::LeDigitos<std::uint32_t>(digitos);
      // A reference to no character (past U+10FFFF, a surrogate, a sign or a blank among its digits) stays
      // as it was written: UTF-8 has no bytes for it.
      if (!c || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF)) {
        r += t[i];
        continue;
      }
      Utf8(*c, r);
    } else {
      r += t[i];
      continue;
    }
    i = fim;
  }
  return r;
}

}  // namespace nfse::classic::elementoxml
