#include "bankslips/Titulo.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/PIXBRCode.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/REVuRirovuFCClass.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cstdlib>

namespace qv::boleto {

using qv::data::Date;

void TREVuRirovuPIXQRCode::PIXQRCodeDinamico(std::string_view url, std::string_view txid,
                                              const TZIRoTitulo& titulo) {
  if (url.empty() || txid.empty()) throw EZIRoBoletoException("URL e TXID é obrigatório!");
  const TZIRoCedente& cedente = titulo.REVuRirovu().Cedente();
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
  TZIRoPIXQRCodeDinamico codigo;
  codigo.SetMerchantName(cedente.Nome);
  codigo.SetMerchantCity(cedente.Cidade);
  codigo.SetPostalCode(ZerosAEsquerda(qv::text::Apara(cedente.CEP), 8).substr(0, 8));
  codigo.SetURL(url);
  emv = codigo.AsString();
}

std::string TZIRoOcorrencia::Descricao() const { return fTitulo.REVuRirovu().Banco().TipoOcorrenciaToDescricao(Tipo); }

std::string TZIRoOcorrencia::CodigoBanco() const { return fTitulo.REVuRirovu().Banco().TipoOcorrenciaToCod(Tipo); }

TZIRoTitulo::TZIRoTitulo(TREVuRirovu& componente)
    : LocalPagamento(componente.Banco().LocalPagamento()),
      CarteiraEnvio(componente.Cedente().ResponEmissao == TZIRoResponEmissao::tbCliEmite
                        ? TZIRoCarteiraEnvio::tceCedente
                        : TZIRoCarteiraEnvio::tceBanco),
      CaracTitulo(componente.Cedente().CaracTitulo),
      fREVuRirovu(componente) {}

namespace {

bool ImprimeCarne(const TREVuRirovu& componente) {
  return componente.REVuRirovuFC() && componente.REVuRirovuFC()->LayOut == TZIRoBolLayOut::lCarne;
}

}  // namespace

void TZIRoTitulo::SetParcela(int v) {
  if (ImprimeCarne(fREVuRirovu) && v > fTotalParcelas)
    throw EZIRoBoletoException("Número da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
  fParcela = v;
}

void TZIRoTitulo::SetTotalParcelas(int v) {
  if (ImprimeCarne(fREVuRirovu) && v < fParcela)
    throw EZIRoBoletoException("Número da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
  fTotalParcelas = v;
}

TREVuRirovuPIXQRCode& TZIRoTitulo::QrCode() {
  // The web answer's code stands in while the title has none of its own, nor a location without its code.
  if (fQrCode.emv.empty() && fQrCode.url.empty()) {
    const TREVuRirovuTituloRet& web = RetornoWeb.DadosRet.TituloRet;
    fQrCode.emv = web.EMV;
    fQrCode.url = web.URL;
    fQrCode.txId = web.TxId;
  }
  return fQrCode;
}

void TZIRoTitulo::SetVencimento(Date v) {
  if (v == fVencimento) return;
  fVencimento = v;
  Recalcula(fProtesto);
  Recalcula(fNegativacao);
}

void TZIRoTitulo::SetNossoNumero(std::string_view v) {
  std::string digitos = qv::text::SoDigitos(v);
  const int maximo = fREVuRirovu.Banco().CalcularTamMaximoNossoNumero(fCarteira, digitos,
                                                                      fREVuRirovu.Cedente().Convenio);
  // Zeros in front change no number: only its own digits must fit.
  const std::size_t zeros = std::min(digitos.find_first_not_of('0'), digitos.size());
  if (static_cast<int>(digitos.size()) > maximo)
    digitos.erase(0, std::min(zeros, digitos.size() - static_cast<std::size_t>(std::max(maximo, 0))));
  if (static_cast<int>(digitos.size()) > maximo)
    throw EZIRoBoletoException("Tamanho Máximo do Nosso Número é: " + std::to_string(maximo));
  fNossoNumero = ZerosAEsquerda(digitos, maximo);
}

void TZIRoTitulo::SetCarteira(std::string_view v) {
  if (v == fCarteira) return;
  const auto n = NumeroDoTexto(v);
  if (!n || *n == 0) {
    fCarteira = std::string(v);
    return;
  }
  // A wallet is a code: a number wider than the bank's width keeps its first characters. A bank without a
  // width keeps the number as it is.
  const int largura = fREVuRirovu.Banco().TamanhoCarteira();
  const std::string numero = std::to_string(*n);
  fCarteira = largura > 0 ? ZerosAEsquerda(numero, largura).substr(0, static_cast<std::size_t>(largura)) : numero;
}

void TZIRoTitulo::SetValorDocumento(qv::data::Currency v) {
  fValorDocumento = qv::data::ArredondaAbnt(v);
}

void TZIRoTitulo::SetCodigoMora(std::string_view v) {
  if (v == fCodigoMora) return;
  if (v.empty() || fREVuRirovu.Banco().CodigosMoraAceitos().find(v) == std::string::npos)
    throw EZIRoBoletoException("Código de Mora/Juros informado não é permitido para este banco!");
  fCodigoMora = std::string(v);
}

void TZIRoTitulo::SetCodigoGeracao(std::string_view v) {
  if (v == fCodigoGeracao) return;
  const bool bancoEmite = fREVuRirovu.Cedente().ResponEmissao == TZIRoResponEmissao::tbBancoEmite;
  if (!(bancoEmite && v.size() == 3) &&
      (v.empty() || fREVuRirovu.Banco().CodigosGeracaoAceitos().find(v) == std::string::npos))
    throw EZIRoBoletoException("Código de Geração Inválido!");
  fCodigoGeracao = std::string(v);
}

void TZIRoTitulo::SetData(Instrucao& i, Date v) {
  if (v == i.data) return;
  i.data = i.tipo == TZIRoTipoDiasIntrucao::diUteis && !v.IsZero() ? v.AddDiasUteis(0) : v;
  i.dias = 0;
  Recalcula(i);
}

void TZIRoTitulo::SetDias(Instrucao& i, int v) {
  if (v == i.dias) return;
  i.dias = v;
  // A count of days replaces the date; none keeps a date that was set, and the count follows it again.
  if (v > 0) i.data = Date();
  Recalcula(i);
}

void TZIRoTitulo::SetTipoDias(Instrucao& i, TZIRoTipoDiasIntrucao v) {
  if (v == i.tipo) return;
  i.tipo = v;
  if (i.dias > 0) i.data = Date();
  Recalcula(i);
}

void TZIRoTitulo::Recalcula(Instrucao& i) const {
  if (fVencimento.Serial() <= 0) return;
  const bool uteis = i.tipo == TZIRoTipoDiasIntrucao::diUteis;
  if (i.data.Serial() <= 0) {
    if (i.dias > 0) i.data = uteis ? fVencimento.AddDiasUteis(i.dias) : fVencimento.AddDias(i.dias);
  } else {
    i.dias = uteis ? fVencimento.DiasUteisAte(i.data) : std::abs(i.data.Serial() - fVencimento.Serial());
  }
}

}  // namespace qv::boleto
