#pragma once

// Validation of the engine's output against the official schema files, for the tests.
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace nfe::teste {

inline void ColetarErroSchema(void* destino, const char* formato, ...) {
  char texto[1024];
  va_list args;
  va_start(args, formato);
  std::vsnprintf(texto, sizeof texto, formato, args);
  va_end(args);
  *static_cast<std::string*>(destino) += texto;
}

// The schema errors of the text against the named file of the NF-e package; empty when valid.
inline std::string ErrosDeSchema(const std::string& xml, const std::string& arquivoXsd) {
  const std::string caminho = std::string(QV_NFE_SCHEMAS) + "/" + arquivoXsd;
  xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(caminho.c_str());
  xmlSchemaPtr schema = xmlSchemaParse(pctx);
  xmlSchemaFreeParserCtxt(pctx);
  if (schema == nullptr) return "schema not loaded: " + caminho;
  std::string erros;
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "x.xml", "UTF-8", XML_PARSE_NONET);
  if (doc == nullptr) {
    erros = "not well-formed";
  } else {
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidErrors(vctx, ColetarErroSchema, ColetarErroSchema, &erros);
    if (xmlSchemaValidateDoc(vctx, doc) != 0 && erros.empty()) erros = "invalid";
    xmlSchemaFreeValidCtxt(vctx);
    xmlFreeDoc(doc);
  }
  xmlSchemaFree(schema);
  return erros;
}

}  // namespace nfe::teste
