/*
 * Holds the rules a title applies when its fields are set, and builds the Pix code of its slip.
 * The setters check or reshape a value against the bank and the beneficiary reached through the
 * title's component, so those must be configured first. Protest and negative-listing instructions
 * each pair a date with a count of days; their setters and the due date's end in Recalcula, which
 * derives one from the other.
 */
#include "bankslips/Titulo.h"

#include "bankslips/Banco.h"
#include "bankslips/BoletoFCClass.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/PIXBRCode.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cstdlib>

namespace qv::boleto {

using qv::data::Date;

// Throws before any field changes if `url` or `txid` is empty. A missing name or city does not
// throw: the location and id stay stored, `emv` stays empty and `falta` holds the message, so
// callers must look there.
void TBoletoPIXQRCode::PIXQRCodeDinamico(std::string_view url, std::string_view txid,
                                              const TTitulo& titulo) {
  if (url.empty() || txid.empty()) throw EBoletoException("URL e TXID é obrigatório!");
  const TCedente& cedente = titulo.MotorBoleto().Cedente();
  this->url = std::string(url);
  txId = std::string(txid);
  emv.clear();
  falta.clear();
  if (qv::text::Apara(cedente.Nome).empty()) {
    falta = "Nome do beneficiário é obrigatório para o Pix do boleto";
    return;
  }
  if (qv::text::Apara(cedente.Cidade).empty()) {
    falta = "Cidade do beneficiário é obrigatória para o Pix do boleto";
    return;
  }
  TPIXQRCodeDinamico codigo;
  codigo.SetMerchantName(cedente.Nome);
  codigo.SetMerchantCity(cedente.Cidade);
  codigo.SetPostalCode(ZerosAEsquerda(qv::text::Apara(cedente.CEP), 8).substr(0, 8));
  codigo.SetURL(url);
  emv = codigo.AsString();
}

std::string TOcorrencia::Descricao() const { return fTitulo.MotorBoleto().Banco().TipoOcorrenciaToDescricao(Tipo); }

std::string TOcorrencia::CodigoBanco() const { return fTitulo.MotorBoleto().Banco().TipoOcorrenciaToCod(Tipo); }

// The sending wallet is derived once, here: tbCliEmite gives tceCedente, any other issuer
// tceBanco.
TTitulo::TTitulo(TMotorBoleto& componente)
    : LocalPagamento(componente.Banco().LocalPagamento()),
      CarteiraEnvio(componente.Cedente().ResponEmissao == TResponEmissao::tbCliEmite
                        ? TCarteiraEnvio::tceCedente
                        : TCarteiraEnvio::tceBanco),
      CaracTitulo(componente.Cedente().CaracTitulo),
      fMotorBoleto(componente) {}

namespace {

// The installment limits below apply only when a printing component is attached and set to the
// carnet layout.
bool ImprimeCarne(const TMotorBoleto& componente) {
  return componente.BoletoFC() && componente.BoletoFC()->LayOut == TBolLayOut::lCarne;
}

}  // namespace

// For a carnet the total has to be set first: with a total of 3, installment 3 passes and 4
// throws.
void TTitulo::SetParcela(int v) {
  if (ImprimeCarne(fMotorBoleto) && v > fTotalParcelas)
    throw EBoletoException("Número da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
  fParcela = v;
}

// The counterpart of SetParcela: the total may equal the current installment but not fall below
// it.
void TTitulo::SetTotalParcelas(int v) {
  if (ImprimeCarne(fMotorBoleto) && v < fParcela)
    throw EBoletoException("Número da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
  fTotalParcelas = v;
}

// Reading has an effect: the web answer is copied into the title. Once that copy has a code or a
// location, later web answers no longer replace it.
TBoletoPIXQRCode& TTitulo::QrCode() {
  // The web answer's code stands in while the title has none of its own, nor a location without its code.
  if (fQrCode.emv.empty() && fQrCode.url.empty()) {
    const TBoletoTituloRet& web = RetornoWeb.DadosRet.TituloRet;
    fQrCode.emv = web.EMV;
    fQrCode.url = web.URL;
    fQrCode.txId = web.TxId;
  }
  return fQrCode;
}

void TTitulo::SetVencimento(Date v) {
  if (v == fVencimento) return;
  fVencimento = v;
  Recalcula(fProtesto);
  Recalcula(fNegativacao);
}

// The limit depends on the wallet and the agreement, so set both before this.
void TTitulo::SetNossoNumero(std::string_view v) {
  std::string digitos = qv::text::SoDigitos(v);
  const int maximo = fMotorBoleto.Banco().CalcularTamMaximoNossoNumero(fCarteira, digitos,
                                                                      fMotorBoleto.Cedente().Convenio);
  // Zeros in front change no number: only its own digits must fit.
  const std::size_t zeros = std::min(digitos.find_first_not_of('0'), digitos.size());
  // Drops only as many leading zeros as exceed the limit: with a limit of 8, "0000012345" loses
  // two and becomes "00012345".
  if (static_cast<int>(digitos.size()) > maximo)
    digitos.erase(0, std::min(zeros, digitos.size() - static_cast<std::size_t>(std::max(maximo, 0))));
  if (static_cast<int>(digitos.size()) > maximo)
    throw EBoletoException("Tamanho Máximo do Nosso Número é: " + std::to_string(maximo));
  fNossoNumero = ZerosAEsquerda(digitos, maximo);
}

void TTitulo::SetCarteira(std::string_view v) {
  if (v == fCarteira) return;
  const auto n = NumeroDoTexto(v);
  // Letters, blanks and zero are kept as typed, without padding.
  if (!n || *n == 0) {
    fCarteira = std::string(v);
    return;
  }
  // A wallet is a code: a number wider than the bank's width keeps its first characters. A bank without a
  // width keeps the number as it is.
  const int largura = fMotorBoleto.Banco().TamanhoCarteira();
  const std::string numero = std::to_string(*n);
  // With a width of 2, "9" becomes "09" and "175" becomes "17".
  fCarteira = largura > 0 ? ZerosAEsquerda(numero, largura).substr(0, static_cast<std::size_t>(largura)) : numero;
}

void TTitulo::SetValorDocumento(qv::data::Currency v) {
  fValorDocumento = qv::data::ArredondaAbnt(v);
}

void TTitulo::SetCodigoMora(std::string_view v) {
  if (v == fCodigoMora) return;
  // The empty text needs its own test, because find would report it at position 0 of any string.
  if (v.empty() || fMotorBoleto.Banco().CodigosMoraAceitos().find(v) == std::string::npos)
    throw EBoletoException("Código de Mora/Juros informado não é permitido para este banco!");
  fCodigoMora = std::string(v);
}

void TTitulo::SetCodigoGeracao(std::string_view v) {
  if (v == fCodigoGeracao) return;
  const bool bancoEmite = fMotorBoleto.Cedente().ResponEmissao == TResponEmissao::tbBancoEmite;
  // When the bank issues the slip, any three-character code passes without consulting the bank's
  // list.
  if (!(bancoEmite && v.size() == 3) &&
      (v.empty() || fMotorBoleto.Banco().CodigosGeracaoAceitos().find(v) == std::string::npos))
    throw EBoletoException("Código de Geração Inválido!");
  fCodigoGeracao = std::string(v);
}

void TTitulo::SetData(Instrucao& i, Date v) {
  if (v == i.data) return;
  i.data = i.tipo == TTipoDiasIntrucao::diUteis && !v.IsZero() ? v.AddDiasUteis(0) : v;
  // The old count must go before Recalcula, or clearing the date would make it rebuild one from
  // that count.
  i.dias = 0;
  Recalcula(i);
}

void TTitulo::SetDias(Instrucao& i, int v) {
  if (v == i.dias) return;
  i.dias = v;
  // A count of days replaces the date; none keeps a date that was set, and the count follows it again.
  if (v > 0) i.data = Date();
  Recalcula(i);
}

void TTitulo::SetTipoDias(Instrucao& i, TTipoDiasIntrucao v) {
  if (v == i.tipo) return;
  i.tipo = v;
  // A count is kept and its date rebuilt under the new kind of day; without a count the date stays
  // and the days are counted again.
  if (i.dias > 0) i.data = Date();
  Recalcula(i);
}

// The date wins when both are present. With due serial 100, 5 calendar days give 105; moving the
// due date to 102 keeps 105 and turns the count into 3.
void TTitulo::Recalcula(Instrucao& i) const {
  // Without a due date nothing can be derived; the values wait until SetVencimento calls this
  // again.
  if (fVencimento.Serial() <= 0) return;
  const bool uteis = i.tipo == TTipoDiasIntrucao::diUteis;
  if (i.data.Serial() <= 0) {
    if (i.dias > 0) i.data = uteis ? fVencimento.AddDiasUteis(i.dias) : fVencimento.AddDias(i.dias);
  } else {
    i.dias = uteis ? fVencimento.DiasUteisAte(i.data) : std::abs(i.data.Serial() - fVencimento.Serial());
  }
}

}  // namespace qv::boleto
