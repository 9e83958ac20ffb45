#pragma once
// What the NF-e authority's stand-in and its files share: the namespace, the look-ups of a message's
// text, a parsed document's XPath, the schema's check and the signature's.

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <string>
#include <vector>

namespace qvfakes::sefazdetail {

inline constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";

// The text of the first <tag> of a message.
std::string entre(const std::string& s, const std::string& tag);
// Every <tag ...>...</tag> element of the text, whole (no nesting of the same tag).
std::vector<std::string> elementos(const std::string& s, const std::string& tag);
// The message checked against the schema `arquivo` of `pasta`; empty when it passes.
std::string schemaFalha(const std::string& pasta, const std::string& envi, const std::string& arquivo);
// The enveloped signature of a document, over its signed group `inf` of namespace `ns`, checked with
// the certificate it carries.
bool assinaturaConfere(const std::string& nfe, const char* inf, const char* ns);

// A parsed document and its XPath, the NF-e's namespace as "n" and the signature's as "ds".
struct Doc {
  xmlDocPtr doc = nullptr;
  xmlXPathContextPtr ctx = nullptr;
  explicit Doc(const std::string& xml) {
    doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "nfe.xml", nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (doc) {
      ctx = xmlXPathNewContext(doc);
      xmlXPathRegisterNs(ctx, BAD_CAST "n", BAD_CAST kNs);
      xmlXPathRegisterNs(ctx, BAD_CAST "ds", BAD_CAST "http://www.w3.org/2000/09/xmldsig#");
    }
  }
  ~Doc() {
    if (ctx) xmlXPathFreeContext(ctx);
    if (doc) xmlFreeDoc(doc);
  }
  std::vector<xmlNodePtr> nos(const std::string& xp, xmlNodePtr em = nullptr) const {
    std::vector<xmlNodePtr> r;
    if (!ctx) return r;
    ctx->node = em ? em : xmlDocGetRootElement(doc);
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST xp.c_str(), ctx);
    if (o && o->nodesetval)
      for (int i = 0; i < o->nodesetval->nodeNr; ++i) r.push_back(o->nodesetval->nodeTab[i]);
    if (o) xmlXPathFreeObject(o);
    return r;
  }
  std::string texto(const std::string& xp, xmlNodePtr em = nullptr) const {
    auto n = nos(xp, em);
    if (n.empty()) return {};
    xmlChar* c = xmlNodeGetContent(n.front());
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
  }
};

}  // namespace qvfakes::sefazdetail
