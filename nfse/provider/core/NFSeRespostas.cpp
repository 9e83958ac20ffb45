/*
 * Returns the answer records to a known state between services and decides whether a queried note
 * counts as cancelled. The overrides run the base Clear first and then set their own fields, so a
 * value they set wins over the base's. Where a class redeclares a base field, the plain name means
 * its own copy and only a qualified name reaches the base's. Request and cancellation records are
 * replaced, not emptied, so references to them must be taken again after Clear.
 */
#include "nfse/provider/core/NFSeRespostas.h"

#include "platform/text/Texto.h"

namespace nfse::provider {

bool TNFSeCancelamento::Cancelada() const { return DataHora > 0 && !qv::text::Apara(Motivo).empty(); }

void TNFSeWebserviceResponse::Clear() {
  // Works through pointers: a text field added to the class is emptied only if its address joins
  // this list.
  for (std::string* texto : {&Situacao, &DescSituacao, &NumeroLote, &NumeroNota, &SerieNota, &idNota, &idRps, &Link,
                             &Protocolo, &NumeroRps, &SerieRps, &idEvento, &HtmlRetorno, &EnvelopeEnvio,
                             &EnvelopeRetorno, &ArquivoEnvio, &ArquivoRetorno})
    texto->clear();
  Sucesso = false;
  SucessoCanc = false;
  Data = 0;
  tpEvento = teCancelamento;
  nSeqEvento = 0;
  Erros.Clear();
  Alertas.Clear();
  Resumos.Clear();
}

void TNFSeEmiteResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  MaxRps = 0;
  MinRps = 0;
  ModoEnvio = meLoteAssincrono;
  CodigoVerificacao.clear();
  NomeArq.clear();
}

void TNFSeConsultaSituacaoResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  NumeroLote.clear();
  Situacao.clear();
  Protocolo.clear();
}

void TNFSeConsultaLoteRpsResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  NumeroLote.clear();
  Protocolo.clear();
  Situacao.clear();
  CodigoVerificacao.clear();
}

void TNFSeConsultaNFSeporRpsResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  NumeroRps.clear();
  SerieRps.clear();
  TipoRps.clear();
  CodigoVerificacao.clear();
  // The base Clear leaves this field alone, so this answer empties it itself.
  TNFSeWebserviceResponse::NumNotaSubstituidora.clear();
  Cancelamento.Renovar();
}

void TNFSeConsultaNFSeResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  Metodo = tmConsultarNFSe;
  InfConsultaNFSe.Renovar();
}

void TNFSeConsultaLinkNFSeResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  Metodo = tmConsultarLinkNFSe;
  InfConsultaLinkNFSe.Renovar();
}

void TNFSeCancelaNFSeResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  // Anything put in the request before Clear is lost with the old record.
  InfCancelamento.Renovar();
  RetCancelamento.Renovar();
}

void TNFSeGerarTokenResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  Token.clear();
  DataExpiracao = 0;
}

void TNFSeEnviarEventoResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  Token.clear();
  DataExpiracao = 0;
}

void TNFSeConsultarEventoResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  ChaveNFSe.clear();
  // Must follow the base call, which sets teCancelamento; here a cleared answer names no event.
  tpEvento = teNenhum;
  nSeqEvento = 0;
}

void TNFSeConsultarDFeResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  NSU = -1;
  ChaveNFSe.clear();
}

void TNFSeConsultarParamResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  // A new answer starts at pmAliquota, a cleared one at pmConvenio.
  tpParamMunic = pmConvenio;
  CodigoMunicipio = 0;
  CodigoServico.clear();
  Competencia = 0;
  NumeroBeneficio.clear();
  Parametros.clear();
}

void TNFSeConsultarSeqRpsResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  CodCid.clear();
  IMPrestador.clear();
  CPFCNPJRemetente.clear();
  NroUltimoRps = 0;
}

}  // namespace nfse::provider
