#pragma once
// A signed document checked against one official package's NF-e schema straight through libxml2,
// outside the program's own validation (no network: imports resolve from the package's folder).
// QV_SCHEMAS_OFICIAIS names the folder of the official packages.

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <string>

namespace qvnfetest {

// Empty when valid; else what failed.
inline std::string ErroSchema(const std::string& pacote, const std::string& xml) {
  const std::string arq = std::string(QV_SCHEMAS_OFICIAIS) + "/nfe/" + pacote + "/nfe_v4.00.xsd";
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(arq.c_str());
  xmlSchemaPtr s = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!s) return "schema " + arq;
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "n.xml", nullptr, XML_PARSE_NONET);
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
  const int r = doc ? xmlSchemaValidateDoc(vc, doc) : -1;
  xmlSchemaFreeValidCtxt(vc);
  if (doc) xmlFreeDoc(doc);
  xmlSchemaFree(s);
  return r == 0 ? std::string() : "inválido";
}

}  // namespace qvnfetest
