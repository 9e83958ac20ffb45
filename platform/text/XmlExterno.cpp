#include "platform/text/XmlExterno.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace qv::text {

namespace detail_xmlexterno {

struct LiberaDoc {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

std::string Nome(const xmlNode* n) {
  std::string nome;
  if (n->ns && n->ns->prefix) nome = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":";
  return nome + reinterpret_cast<const char*>(n->name);
}

void Copia(const xmlNode* origem, NoXml& destino, int profundidade) {
  // libxml2 itself stops at 256 levels; this keeps the copy's recursion as bounded.
  if (profundidade > 256) throw XmlExternoInvalido("XML com aninhamento excessivo.");
  destino.nome = Nome(origem);
  for (const xmlNode* c = origem->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) {
      destino.filhos.emplace_back();
      Copia(c, destino.filhos.back(), profundidade + 1);
    } else if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content) {
      destino.texto += reinterpret_cast<const char*>(c->content);
    } else if (c->type == XML_ENTITY_REF_NODE) {
      throw XmlExternoInvalido("XML com referência a entidade não é aceito.");
    }
  }
}

void Busca(const NoXml& n, std::string_view local, std::vector<const NoXml*>& achados, bool soUm) {
  for (const auto& f : n.filhos) {
    if (f.Local() == local) {
      achados.push_back(&f);
      if (soUm) return;
    }
    Busca(f, local, achados, soUm);
    if (soUm && !achados.empty()) return;
  }
}

}  // namespace detail_xmlexterno

std::string_view NoXml::Local() const {
  const auto p = nome.find(':');
  return p == std::string::npos ? std::string_view(nome) : std::string_view(nome).substr(p + 1);
}

const NoXml* NoXml::Primeiro(std::string_view local) const {
  std::vector<const NoXml*> achados;
  detail_xmlexterno::Busca(*this, local, achados, true);
  return achados.empty() ? nullptr : achados.front();
}

std::vector<const NoXml*> NoXml::Todos(std::string_view local) const {
  std::vector<const NoXml*> achados;
  detail_xmlexterno::Busca(*this, local, achados, false);
  return achados;
}

NoXml LeXmlExterno(std::string_view xml, std::size_t maximo) {
  if (xml.size() > maximo) throw XmlExternoInvalido("Arquivo XML maior que o permitido.");
  // No NOENT (entities stay unexpanded), no DTDLOAD/DTDATTR, NONET: nothing is fetched.
  const int opcoes = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
  std::unique_ptr<xmlDoc, detail_xmlexterno::LiberaDoc> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "externo.xml", nullptr, opcoes));
  if (!doc) throw XmlExternoInvalido("Conteúdo não é um XML válido.");
  if (doc->intSubset || doc->extSubset) throw XmlExternoInvalido("XML com declaração DOCTYPE/ENTITY não é aceito.");
  const xmlNode* raiz = xmlDocGetRootElement(doc.get());
  if (!raiz) throw XmlExternoInvalido("Conteúdo não é um XML válido.");
  NoXml r;
  detail_xmlexterno::Copia(raiz, r, 0);
  return r;
}

}  // namespace qv::text
