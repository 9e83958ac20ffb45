#include "finance/pagar/ChequeReceber.h"

#include "core/base/Erros.h"
#include "finance/Estorno.h"
#include "finance/Lancamento.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::Currency;

std::string TextoStatusChequeReceber(std::string_view status) {
  if (status == "D") return "Depositado";
  if (status == "C" || status == "F") return "Custodiado";
  if (status == "T") return "Descontado";
  if (status == "V") return "Devolvido";
  if (status == "B") return "Baixado";
  return "Aberto";
}

TChequeReceber::TChequeReceber() : TClasseBase("TChequeReceber") {}

void TChequeReceber::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("STATUS", "A");
  if (GetCampo("RECEBIDO").AsString().empty()) SetCampo("RECEBIDO", "N");
}

Currency TChequeReceber::JurosDesconto() const {
  const Currency taxa = Currency::FromDouble(GetCampo("PERCENTUALJURO").AsDouble());
  const Currency valor = GetCampo("VALOR").AsCurrency();
  return PercentualDe(valor, taxa);
}

void TChequeReceber::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  const std::string status = GetCampo("STATUS").AsString();
  if (status.size() != 1 || std::string_view("DFTVB").find(status[0]) == std::string_view::npos) return;
  const std::string antigo = ValorGravado(*this, "STATUS").AsString();
  if (antigo == status) return;
  const std::string numero = GetCampo("NUMERO").AsString();
  Lancamento l;
  l.valor = GetCampo("VALOR").AsCurrency();
  l.data = status == "F" ? GetCampo("DATAPGFORN") : GetCampo("COMPENSACAO");
  l.conta = GetCampo("CODCONTADEPOSITO");
  l.tipoDocumento = 'Q';
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = GetCampo("CODPLANOCONTA");
  l.centroCusto = GetCampo("CODCENTROCUSTO");
  switch (status[0]) {
    case 'D':
      l.tipo = 'C';
      l.descricao = "DEP. DO CHEQUE Nº: " + numero;
      Lanca(l);
      break;
    case 'T':
      l.tipo = 'C';
      l.descricao = "DESC.O DO CHEQUE Nº: " + numero;
      Lanca(l);
      if (GetCampo("PERCENTUALJURO").AsDouble() > 0) {
        l.tipo = 'D';
        l.valor = JurosDesconto();
        l.planoContas = GetCampo("CODPLANOCONTAJUROS");
        l.descricao = "JURO DO DESC. DO CHEQUE Nº: " + numero;
        Lanca(l);
      }
      break;
    case 'F':
      l.tipo = 'C';
      l.descricao = "CRÉD. DO CHEQUE Nº: " + numero + " DE PAG. À FORNECEDOR";
      Lanca(l);
      l.tipo = 'D';
      l.planoContas = GetCampo("CODPLANOCONTAPAGFOR");
      l.descricao = "DÉB. DO CHEQUE Nº: " + numero + " DE PAG. À FORNECEDOR";
      Lanca(l);
      break;
    case 'V':
      l.tipo = 'D';
      l.descricao = "DEV. DO CHEQUE Nº: " + numero;
      Lanca(l);
      break;
    case 'B':
      // A reversal of a cheque that had moved money takes back every live movement of it; a
      // write-off of an open cheque has none.
      if (antigo != "A" && !antigo.empty()) TEstorno::EstornaMovimentosDocumento('Q', l.codDocumento);
      break;
  }
}

void TChequeReceber::Estornar(Registro) {
  SetCampo("STATUS", "B");
  SetCampo("MOTIVOBAIXA", "Estorno");
  SetCampo("RECEBIDO", "S");
  SetCampo("COMPENSACAO", qv::data::Date::Hoje());
  SetCamposCarregados(true);
  Atualiza();
}

void TChequeReceber::RecebeCustodiado() {
  if (ValorNoServidor(*this, "RECEBIDO").AsString() == "S")
    throw AppError("O cheque Nº " + GetCampo("NUMERO").AsString() + " já foi recebido.");
  SetCampo("RECEBIDO", "S");
  SetCamposCarregados(true);
  Atualiza();
  if (GetCampo("STATUS").AsString() != "C") return;
  Lancamento l;
  l.tipo = 'C';
  l.valor = GetCampo("VALOR").AsCurrency();
  l.data = GetCampo("COMPENSACAO");
  l.conta = GetCampo("CODCONTADEPOSITO");
  l.tipoDocumento = 'Q';
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = GetCampo("CODPLANOCONTA");
  l.centroCusto = GetCampo("CODCENTROCUSTO");
  l.descricao = "REC. DE CHEQUE CUSTODIADO Nº: " + GetCampo("NUMERO").AsString();
  Lanca(l);
}

}  // namespace qv::finance
