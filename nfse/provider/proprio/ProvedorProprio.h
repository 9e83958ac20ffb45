#pragma once
// What the providers of the systems with documents of their own share beyond the layout tables: the
// service address a client needs, and the frame every reply reader runs in.

#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NFSeXProviderBase.h"

#include <exception>
#include <string>
#include <vector>

namespace nfse::provider::proprio {

// The provider's address for the method; raises the engine's missing-address text of the environment
// (2: homologation) when the municipality gives none.
std::string UrlObrigatoria(TNFSeXProvider& Provedor, TMetodo Metodo, int Ambiente);

// An error of the engine's table, its detail after the text.
void ErroMotor(TNFSeWebserviceResponse& Response, const char* Codigo, const std::string& Detalhe = {});

// "X201" for an empty reply and "X999" for one that does not read; otherwise `ler` gets the parsed root.
// Sucesso is decided at the end from the errors, whatever way the reading left.
template <class F>
void LerRetornoXml(TNFSeWebserviceResponse& Response, F&& ler) {
  if (Response.ArquivoRetorno.empty()) {
    ErroMotor(Response, "X201");
  } else {
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      ler(doc.Root());
    } catch (const std::exception& ex) {
      ErroMotor(Response, "X999", ex.what());
    }
  }
  Response.Sucesso = Response.Erros.Count() == 0;
}

// "X002" for a batch without notes and "X003" for one over its limit; whether the batch may be built (no
// error recorded so far).
bool LoteNoLimite(TNFSeEmiteResponse& Response, int Total);

}  // namespace nfse::provider::proprio
