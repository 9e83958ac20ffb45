#pragma once
// The frame of a described unit's own answer readers: "X201" for an empty answer, the root's messages, the
// unit's reading of the rest, "X999" ("Erro de Conexão: " and the reason) for a reading that raises; and no
// success beside an error, whatever step stopped the reading.
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/NFSeRespostas.h"

#include <exception>
#include <string>

namespace nfse::provider::unidades {

template <class F>
void LerRespostaDaUnidade(TProvedorDeclarativoAbrasfV2& Provedor, TNFSeWebserviceResponse& Response, F&& Conteudo) {
  if (Response.ArquivoRetorno.empty()) {
    Provedor.AdicionarErro(Response, "X201");
  } else {
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      Provedor.ColetarMensagens(doc.Root(), Response, "ListaMensagemRetorno", "MensagemRetorno");
      Conteudo(doc.Root());
    } catch (const std::exception& e) {
      Provedor.AdicionarErro(Response, "X999", std::string("Erro de Conexão: ") + e.what());
    }
  }
  Response.Sucesso = Response.Erros.Count() == 0;
}

}  // namespace nfse::provider::unidades
