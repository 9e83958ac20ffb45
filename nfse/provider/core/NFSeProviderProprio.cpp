/*
 * Supplies default service steps for providers with a layout of their own, so a provider overrides
 * just what its municipality offers. Building the emission batch and the substitution request is
 * delegated to shared routines, while the other builders raise. The invoice query is routed by
 * tpConsulta: building, signing and reading each switch on it and call the step of that kind. The
 * macros generate the repeated defaults from a service or kind name.
 */
#include "nfse/provider/core/NFSeProviderProprio.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

// The inherited defaults run first, so the layout set afterwards is the one that stays.
void TNFSeProviderProprio::DefinirPadroes() {
  TNFSeXProvider::DefinirPadroes();
  GetConfigGeral().Layout = loProprio;
}

// Does nothing, so by default no message of the reply reaches Erros or Alertas.
void TNFSeProviderProprio::ColetarMensagens(dfe::TXmlNode*, TNFSeWebserviceResponse&, const std::string&,
                                                const std::string&) {}

// Checks the batch before touching any note: when VerificarLoteDeRps returns false, the notes keep
// their batch numbers and no request is built.
void TNFSeProviderProprio::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  if (!VerificarLoteDeRps(Response)) return;
  auto& notas = Componente().NotasFiscais();
  // Copies the batch number only to notes without one, so a number already assigned survives. It
  // runs before the batch is built so that the notes carry it by then.
  for (std::size_t i = 0; i < notas.Count(); ++i)
    if (notas[i].NFSe().NumeroLote.empty()) notas[i].NFSe().NumeroLote = Response.NumeroLote;
  MontarLoteDeRps(Response);
}

void TNFSeProviderProprio::MontarPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  MontarSubstituicaoDeRps(Response);
}

// ---- The NFS-e query by kind --------------------------------------------------------------------------

void TNFSeProviderProprio::MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  // InfConsultaNFSe is dereferenced without a test, so it must be set before this call. Metodo is
  // chosen before the builder of the kind runs, so a kind that raises has already recorded its
  // method.
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorNumero:
      Response.Metodo = tmConsultarNFSe;
      MontarPedidoConsultaNFSePorNumero(Response);
      break;
    // Range and period queries share one method and one builder; an override that must tell them
    // apart has to look at tpConsulta again.
    case tcPorFaixa:
    case tcPorPeriodo:
      Response.Metodo = tmConsultarNFSePorFaixa;
      MontarPedidoConsultaNFSePorFaixa(Response);
      break;
    case tcServicoPrestado:
      Response.Metodo = tmConsultarNFSeServicoPrestado;
      MontarPedidoConsultaNFSeServicoPrestado(Response);
      break;
    case tcServicoTomado:
      Response.Metodo = tmConsultarNFSeServicoTomado;
      MontarPedidoConsultaNFSeServicoTomado(Response);
      break;
    case tcPorChave:
      Response.Metodo = tmConsultarNFSePorChave;
      MontarPedidoConsultaNFSePorChave(Response);
      break;
    // No builder exists for this kind. It records error X001 in Response instead of raising,
    // unlike a kind whose builder was not overridden.
    case tcPorCodigoVerificacao:
      Response.Metodo = tmConsultarNFSe;
      AdicionarErro(Response, "X001");
      break;
  }
}

// Only the query by key has its own signing step, because its message has its own element names;
// the other supported kinds use the inherited signing.
void TNFSeProviderProprio::AssinarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorChave: AssinarPedidoConsultaNFSePorChave(Response); break;
    case tcPorCodigoVerificacao: AdicionarErro(Response, "X001"); break;
    default: TNFSeXProvider::AssinarPedidoConsultaNFSe(Response);
  }
}

void TNFSeProviderProprio::LerRespostaConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorNumero: LerRespostaConsultaNFSePorNumero(Response); break;
    case tcPorFaixa:
    case tcPorPeriodo: LerRespostaConsultaNFSePorFaixa(Response); break;
    case tcServicoPrestado: LerRespostaConsultaNFSeServicoPrestado(Response); break;
    case tcServicoTomado: LerRespostaConsultaNFSeServicoTomado(Response); break;
    case tcPorChave: LerRespostaConsultaNFSePorChave(Response); break;
    // Nothing to read, since no request was built for this kind.
    case tcPorCodigoVerificacao: break;
  }
}

void TNFSeProviderProprio::AssinarPedidoConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) {
  const auto& e = GetConfigMsgDados().ConsultarNFSePorChave;
  // The prefix gets its colon only when there is one: prefix "ns" and element "Consulta" give
  // "ns:Consulta", and an empty prefix gives "Consulta" without a stray colon.
  const std::string prefixo = GetConfigMsgDados().Prefixo.empty() ? std::string() : GetConfigMsgDados().Prefixo + ":";
  AssinarComElemento(Response, GetConfigAssinar().ConsultarNFSePorChave, e, prefixo + e.DocElemento, e.InfElemento);
}

// Defaults for one query kind: building raises, wrapping and reading do nothing. A provider that
// overrides only the builder therefore sends the request unwrapped and gets no data from the
// reply.
#define QV_NFSE_TIPO(Tipo)                                                                                     \
  void TNFSeProviderProprio::MontarPedidoConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse&) { NaoImplementado(); } \
  void TNFSeProviderProprio::EmbrulharPedidoConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse&,                 \
                                                                   const TNFSeParamsResponse&) {}              \
  void TNFSeProviderProprio::LerRespostaConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse&) {}
// These names must match the ones in the header's macro list, or a declared virtual method is left
// without a body.
QV_NFSE_TIPO(PorChave)
QV_NFSE_TIPO(PorNumero)
QV_NFSE_TIPO(PorFaixa)
QV_NFSE_TIPO(ServicoPrestado)
QV_NFSE_TIPO(ServicoTomado)
#undef QV_NFSE_TIPO

// ---- Defaults of the other groups ---------------------------------------------------------------------

void TNFSeProviderProprio::EmbrulharPedidoEmite(TNFSeEmiteResponse&, const TNFSeParamsResponse&) {}
// Leaves Response untouched; a provider that emits must override it to get the number or protocol
// out of the reply.
void TNFSeProviderProprio::LerRespostaEmite(TNFSeEmiteResponse&) {}
// Does not switch on tpConsulta as building and reading do; the request stays as it was built.
void TNFSeProviderProprio::EmbrulharPedidoConsultaNFSe(TNFSeConsultaNFSeResponse&, const TNFSeParamsResponse&) {}
// Raises although the request itself has a default builder, so a provider that offers substitution
// must supply its own wrapping.
void TNFSeProviderProprio::EmbrulharPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse&, const TNFSeParamsResponse&) {
  NaoImplementado();
}
void TNFSeProviderProprio::LerRespostaSubstituiNFSe(TNFSeSubstituiNFSeResponse&) {}

// Building raises; wrapping does nothing (or raises, for the services no proprietary layout shares); reading
// does nothing.
#define QV_NFSE_SEM_SERVICO(S, R, Embrulho)                                                                \
  void TNFSeProviderProprio::MontarPedido##S(R&) { NaoImplementado(); }                               \
  void TNFSeProviderProprio::EmbrulharPedido##S(R&, const TNFSeParamsResponse&) { Embrulho; }         \
  void TNFSeProviderProprio::LerResposta##S(R&) {}
// The empty third argument makes the wrapping body empty, so for these services a provider may
// override the builder alone. The rows that pass NaoImplementado() raise at wrapping too.
QV_NFSE_SEM_SERVICO(ConsultaSituacao, TNFSeConsultaSituacaoResponse, )
QV_NFSE_SEM_SERVICO(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, )
QV_NFSE_SEM_SERVICO(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse, )
QV_NFSE_SEM_SERVICO(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse, )
QV_NFSE_SEM_SERVICO(CancelaNFSe, TNFSeCancelaNFSeResponse, )
QV_NFSE_SEM_SERVICO(GerarToken, TNFSeGerarTokenResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(EnviarEvento, TNFSeEnviarEventoResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(ConsultarEvento, TNFSeConsultarEventoResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(ConsultarDFe, TNFSeConsultarDFeResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(ConsultarParam, TNFSeConsultarParamResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse, NaoImplementado())
#undef QV_NFSE_SEM_SERVICO

}  // namespace nfse::provider
