/*
 * Copies a bank's answer into another object, going from the whole answer through its data down to
 * the title, where two of the destination's values survive the copy.
 */
#include "bankslips/RetornoWS.h"

namespace qv::boleto {

void TBoletoTituloRet::Assign(const TBoletoTituloRet& origem) {
  const qv::data::Currency abatimento = valorAbatimentoTituloCobranca;
  const std::string cartorio = CodigoOcorrenciaCartorio;
  *this = origem;
  // Put back after the whole-object assignment has overwritten them; a field added to the class is
  // copied with no change here.
  valorAbatimentoTituloCobranca = abatimento;
  CodigoOcorrenciaCartorio = cartorio;
}

void TBoletoDadosRet::Assign(const TBoletoDadosRet& origem) {
  ControleNegocial.Assign(origem.ControleNegocial);
  Comprovante.Assign(origem.Comprovante);
  Excecao = origem.Excecao;
  IDBoleto.Assign(origem.IDBoleto);
  TituloRet.Assign(origem.TituloRet);
}

void TBoletoRetornoWS::Assign(const TBoletoRetornoWS& origem) {
  // Copying onto itself would insert the rejection list's own range into it, which std::vector
  // does not allow.
  if (&origem == this) return;
  CodRetorno = origem.CodRetorno;
  OriRetorno = origem.OriRetorno;
  MsgRetorno = origem.MsgRetorno;
  HTTPResultCode = origem.HTTPResultCode;
  JSON = origem.JSON;
  indicadorContinuidade = origem.indicadorContinuidade;
  proximoIndice = origem.proximoIndice;
  Header.Assign(origem.Header);
  DadosRet.Assign(origem.DadosRet);
  fListaRejeicao.insert(fListaRejeicao.end(), origem.fListaRejeicao.begin(), origem.fListaRejeicao.end());
}

}  // namespace qv::boleto
