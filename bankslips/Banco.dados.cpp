// TBancoBoleto: what it reads and sets in the bank class it holds and the fields and codes it asks that class
// for. The bank classes, their base, the titles and the web services ask the bank through these, so they sit
// below the unit that makes the bank classes.

#include "bankslips/Banco.h"

#include "bankslips/BancoClass.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

// Read from the held class at the moment of the call, so the answer changes with SetTipoCobranca
// and also while LerRetorno400 lends the class another number for the reading.
int TBancoBoleto::Numero() const { return fBancoClass->Numero; }
int TBancoBoleto::Digito() const { return fBancoClass->Digito; }
const std::string& TBancoBoleto::Nome() const { return fBancoClass->Nome; }
int TBancoBoleto::NumeroCorrespondente() const { return fBancoClass->NumeroCorrespondente; }
int TBancoBoleto::TamanhoMaximoNossoNum() const { return fBancoClass->TamanhoMaximoNossoNum; }
// Written into the held class and not into this object, so the value is lost when another charge
// kind replaces the class; setting the same kind again keeps it. The other setters that write
// through fBancoClass behave the same way.
void TBancoBoleto::SetTamanhoMaximoNossoNum(int v) { fBancoClass->TamanhoMaximoNossoNum = v; }
const std::vector<std::string>& TBancoBoleto::OrientacoesBanco() const { return fBancoClass->OrientacoesBanco; }
void TBancoBoleto::SetOrientacoesBanco(const std::vector<std::string>& linhas) { fBancoClass->OrientacoesBanco = linhas; }

// Not const, because the first call on an empty text stores the bank's default. From then on the
// stored default looks like a text of the caller, which is why SetTipoCobranca compares the two
// before it changes bank.
const std::string& TBancoBoleto::LocalPagamento() {
  if (fLocalPagamento.empty()) fLocalPagamento = fBancoClass->GetLocalPagamento();
  return fLocalPagamento;
}

// Trailing blanks and line breaks are cut and leading ones stay. A text of blanks alone becomes
// empty, and an empty text means the bank's default on the next read.
void TBancoBoleto::SetLocalPagamento(std::string_view texto) {
  const std::size_t fim = texto.find_last_not_of(" \t\r\n");
  fLocalPagamento = std::string(fim == std::string_view::npos ? std::string_view{} : texto.substr(0, fim + 1));
}

int TBancoBoleto::LayoutVersaoArquivo() const { return fBancoClass->LayoutVersaoArquivo; }
void TBancoBoleto::SetLayoutVersaoArquivo(int v) { fBancoClass->LayoutVersaoArquivo = v; }
int TBancoBoleto::LayoutVersaoLote() const { return fBancoClass->LayoutVersaoLote; }
void TBancoBoleto::SetLayoutVersaoLote(int v) { fBancoClass->LayoutVersaoLote = v; }
int TBancoBoleto::CasasDecimaisMoraJuros() const { return fBancoClass->CasasDecimaisMoraJuros; }
// Stored as given; MontarValorMoraJuros brings it into the range 0 to 4 when it writes the
// interest.
void TBancoBoleto::SetCasasDecimaisMoraJuros(int v) { fBancoClass->CasasDecimaisMoraJuros = v; }
const std::string& TBancoBoleto::DensidadeGravacao() const { return fBancoClass->DensidadeGravacao; }
void TBancoBoleto::SetDensidadeGravacao(std::string_view v) { fBancoClass->DensidadeGravacao = std::string(v); }

int TBancoBoleto::TamanhoAgencia() const { return fBancoClass->TamanhoAgencia; }
int TBancoBoleto::TamanhoConta() const { return fBancoClass->TamanhoConta; }
int TBancoBoleto::TamanhoCarteira() const { return fBancoClass->TamanhoCarteira; }
const std::string& TBancoBoleto::CodigosMoraAceitos() const { return fBancoClass->CodigosMoraAceitos; }
const std::string& TBancoBoleto::CodigosGeracaoAceitos() const { return fBancoClass->CodigosGeracaoAceitos; }
int TBancoBoleto::TamanhoNumeroDocumento() const { return fBancoClass->TamanhoNumeroDocumento; }

// In the base class this and the other return-code conversions choose between 240 and 400 codes by
// the component's LayoutRemessa, so that setting must match the file being handled.
std::string TBancoBoleto::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  return fBancoClass->TipoOcorrenciaToDescricao(tipo);
}
TTipoOcorrencia TBancoBoleto::CodOcorrenciaToTipo(int c) const { return fBancoClass->CodOcorrenciaToTipo(c); }
std::string TBancoBoleto::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int c) const {
  return fBancoClass->CodMotivoRejeicaoToDescricao(tipo, c);
}
std::string TBancoBoleto::CompOcorrenciaOutrosDadosToDescricao(TComplementoOcorrenciaOutrosDados comp) const {
  return fBancoClass->CompOcorrenciaOutrosDadosToDescricao(comp);
}
std::string TBancoBoleto::CompOcorrenciaOutrosDadosToCodigo(TComplementoOcorrenciaOutrosDados comp) const {
  return fBancoClass->CompOcorrenciaOutrosDadosToCodigo(comp);
}
TTipoOcorrencia TBancoBoleto::CodOcorrenciaToTipoRemessa(int c) const {
  return fBancoClass->CodOcorrenciaToTipoRemessa(c);
}
std::string TBancoBoleto::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return fBancoClass->TipoOcorrenciaToCodRemessa(tipo);
}

std::string TBancoBoleto::CalcularNomeArquivoRemessa() const { return fBancoClass->CalcularNomeArquivoRemessa(); }
void TBancoBoleto::AntesDaRemessa(int numeroRemessa) { fBancoClass->AntesDaRemessa(numeroRemessa); }
std::string TBancoBoleto::NomeArquivoRemessaNumerado(int numeroRemessa) const {
  return fBancoClass->NomeArquivoRemessaNumerado(numeroRemessa);
}
// In the base class a mismatch raises an exception with the offending data; the result is true
// whenever the call returns.
bool TBancoBoleto::ValidarDadosRetorno(std::string_view agencia, std::string_view conta, std::string_view documento,
                                     bool validaCodigo) {
  return fBancoClass->ValidarDadosRetorno(agencia, conta, documento, validaCodigo);
}
std::string TBancoBoleto::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  return fBancoClass->TipoOcorrenciaToCod(tipo);
}
// Not const: the base class computes the digit with a calculator it keeps as a member, and leaves
// it set from this title.
std::string TBancoBoleto::CalcularDigitoVerificador(const TTitulo& titulo) {
  return fBancoClass->CalcularDigitoVerificador(titulo);
}
// The base class ignores the three arguments and returns TamanhoMaximoNossoNum; they are there for
// a bank whose length depends on them.
int TBancoBoleto::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                             std::string_view convenio) {
  return fBancoClass->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
}
std::string TBancoBoleto::MontarCampoCarteira(const TTitulo& titulo) {
  return fBancoClass->MontarCampoCarteira(titulo);
}
std::string TBancoBoleto::MontarCampoCodigoCedente(const TTitulo& titulo) {
  return fBancoClass->MontarCampoCodigoCedente(titulo);
}
std::string TBancoBoleto::MontarCampoNossoNumero(const TTitulo& titulo) {
  return fBancoClass->MontarCampoNossoNumero(titulo);
}
std::string TBancoBoleto::MontarCodigoBarras(const TTitulo& titulo) {
  return fBancoClass->MontarCodigoBarras(titulo);
}
// The base class uses the title just to name it in an error, so null is accepted and leaves the
// name empty.
std::string TBancoBoleto::MontarLinhaDigitavel(std::string_view codigoBarras, const TTitulo* titulo) {
  return fBancoClass->MontarLinhaDigitavel(codigoBarras, titulo);
}

// Takes the line as the bank formats it and keeps its digits, dropping the separators. No title is
// at hand here, so null is passed.
std::string TBancoBoleto::ConverterCodigoBarrasITF25ParaLinhaDigitavel(std::string_view codigoBarras) {
  return qv::text::SoDigitos(fBancoClass->MontarLinhaDigitavel(codigoBarras, nullptr));
}

}  // namespace qv::boleto
