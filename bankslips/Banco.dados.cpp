// TZIRoBanco: what it reads and sets in the bank class it holds and the fields and codes it asks that class
// for. The bank classes, their base, the titles and the web services ask the bank through these, so they sit
// below the unit that makes the bank classes.

#include "bankslips/Banco.h"

#include "bankslips/BancoClass.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

int TZIRoBanco::Numero() const { return fBancoClass->Numero; }
int TZIRoBanco::Digito() const { return fBancoClass->Digito; }
const std::string& TZIRoBanco::Nome() const { return fBancoClass->Nome; }
int TZIRoBanco::NumeroCorrespondente() const { return fBancoClass->NumeroCorrespondente; }
int TZIRoBanco::TamanhoMaximoNossoNum() const { return fBancoClass->TamanhoMaximoNossoNum; }
void TZIRoBanco::SetTamanhoMaximoNossoNum(int v) { fBancoClass->TamanhoMaximoNossoNum = v; }
const std::vector<std::string>& TZIRoBanco::OrientacoesBanco() const { return fBancoClass->OrientacoesBanco; }
void TZIRoBanco::SetOrientacoesBanco(const std::vector<std::string>& linhas) { fBancoClass->OrientacoesBanco = linhas; }

const std::string& TZIRoBanco::LocalPagamento() {
  if (fLocalPagamento.empty()) fLocalPagamento = fBancoClass->GetLocalPagamento();
  return fLocalPagamento;
}

void TZIRoBanco::SetLocalPagamento(std::string_view texto) {
  const std::size_t fim = texto.find_last_not_of(" \t\r\n");
  fLocalPagamento = std::string(fim == std::string_view::npos ? std::string_view{} : texto.substr(0, fim + 1));
}

int TZIRoBanco::LayoutVersaoArquivo() const { return fBancoClass->LayoutVersaoArquivo; }
void TZIRoBanco::SetLayoutVersaoArquivo(int v) { fBancoClass->LayoutVersaoArquivo = v; }
int TZIRoBanco::LayoutVersaoLote() const { return fBancoClass->LayoutVersaoLote; }
void TZIRoBanco::SetLayoutVersaoLote(int v) { fBancoClass->LayoutVersaoLote = v; }
int TZIRoBanco::CasasDecimaisMoraJuros() const { return fBancoClass->CasasDecimaisMoraJuros; }
void TZIRoBanco::SetCasasDecimaisMoraJuros(int v) { fBancoClass->CasasDecimaisMoraJuros = v; }
const std::string& TZIRoBanco::DensidadeGravacao() const { return fBancoClass->DensidadeGravacao; }
void TZIRoBanco::SetDensidadeGravacao(std::string_view v) { fBancoClass->DensidadeGravacao = std::string(v); }

int TZIRoBanco::TamanhoAgencia() const { return fBancoClass->TamanhoAgencia; }
int TZIRoBanco::TamanhoConta() const { return fBancoClass->TamanhoConta; }
int TZIRoBanco::TamanhoCarteira() const { return fBancoClass->TamanhoCarteira; }
const std::string& TZIRoBanco::CodigosMoraAceitos() const { return fBancoClass->CodigosMoraAceitos; }
const std::string& TZIRoBanco::CodigosGeracaoAceitos() const { return fBancoClass->CodigosGeracaoAceitos; }
int TZIRoBanco::TamanhoNumeroDocumento() const { return fBancoClass->TamanhoNumeroDocumento; }

std::string TZIRoBanco::TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const {
  return fBancoClass->TipoOcorrenciaToDescricao(tipo);
}
TZIRoTipoOcorrencia TZIRoBanco::CodOcorrenciaToTipo(int c) const { return fBancoClass->CodOcorrenciaToTipo(c); }
std::string TZIRoBanco::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int c) const {
  return fBancoClass->CodMotivoRejeicaoToDescricao(tipo, c);
}
std::string TZIRoBanco::CompOcorrenciaOutrosDadosToDescricao(TZIRoComplementoOcorrenciaOutrosDados comp) const {
  return fBancoClass->CompOcorrenciaOutrosDadosToDescricao(comp);
}
std::string TZIRoBanco::CompOcorrenciaOutrosDadosToCodigo(TZIRoComplementoOcorrenciaOutrosDados comp) const {
  return fBancoClass->CompOcorrenciaOutrosDadosToCodigo(comp);
}
TZIRoTipoOcorrencia TZIRoBanco::CodOcorrenciaToTipoRemessa(int c) const {
  return fBancoClass->CodOcorrenciaToTipoRemessa(c);
}
std::string TZIRoBanco::TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const {
  return fBancoClass->TipoOcorrenciaToCodRemessa(tipo);
}

std::string TZIRoBanco::CalcularNomeArquivoRemessa() const { return fBancoClass->CalcularNomeArquivoRemessa(); }
void TZIRoBanco::AntesDaRemessa(int numeroRemessa) { fBancoClass->AntesDaRemessa(numeroRemessa); }
std::string TZIRoBanco::NomeArquivoRemessaNumerado(int numeroRemessa) const {
  return fBancoClass->NomeArquivoRemessaNumerado(numeroRemessa);
}
bool TZIRoBanco::ValidarDadosRetorno(std::string_view agencia, std::string_view conta, std::string_view documento,
                                     bool validaCodigo) {
  return fBancoClass->ValidarDadosRetorno(agencia, conta, documento, validaCodigo);
}
std::string TZIRoBanco::TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const {
  return fBancoClass->TipoOcorrenciaToCod(tipo);
}
std::string TZIRoBanco::CalcularDigitoVerificador(const TZIRoTitulo& titulo) {
  return fBancoClass->CalcularDigitoVerificador(titulo);
}
int TZIRoBanco::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                             std::string_view convenio) {
  return fBancoClass->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
}
std::string TZIRoBanco::MontarCampoCarteira(const TZIRoTitulo& titulo) {
  return fBancoClass->MontarCampoCarteira(titulo);
}
std::string TZIRoBanco::MontarCampoCodigoCedente(const TZIRoTitulo& titulo) {
  return fBancoClass->MontarCampoCodigoCedente(titulo);
}
std::string TZIRoBanco::MontarCampoNossoNumero(const TZIRoTitulo& titulo) {
  return fBancoClass->MontarCampoNossoNumero(titulo);
}
std::string TZIRoBanco::MontarCodigoBarras(const TZIRoTitulo& titulo) {
  return fBancoClass->MontarCodigoBarras(titulo);
}
std::string TZIRoBanco::MontarLinhaDigitavel(std::string_view codigoBarras, const TZIRoTitulo* titulo) {
  return fBancoClass->MontarLinhaDigitavel(codigoBarras, titulo);
}

std::string TZIRoBanco::ConverterCodigoBarrasITF25ParaLinhaDigitavel(std::string_view codigoBarras) {
  return qv::text::SoDigitos(fBancoClass->MontarLinhaDigitavel(codigoBarras, nullptr));
}

}  // namespace qv::boleto
