/*
 * Carries received cheques through their states and posts the account movements each change
 * brings. AplicaOperacaoCheques validates the request with FaltasOperacaoCheques, writes the new
 * status and its fields on each open cheque, and Atualiza leads to the DepoisDeAtualizar hook,
 * which picks the movements from the status letter. Custody is the exception: the hook posts
 * nothing for "C", and the credit comes later from RecebeCustodiado. Estornar and
 * BaixaChequeReceber both end in "B", but only a cheque that had already left "A" gets its
 * movements reversed.
 */
#include "finance/pagar/ChequeReceber.h"

#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/PaginaPesquisa.h"
#include "finance/Estorno.h"
#include "finance/Lancamento.h"
#include "finance/receber/Lote.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::Currency;

namespace {
// "C" and "F" share one text, so the text cannot be turned back into a code. "A", an empty status
// and unlisted codes read as the fallback.
const std::vector<std::pair<const char*, const char*>> kStatusChequeReceber = {
    {"D", "Depositado"}, {"C", "Custodiado"}, {"F", "Custodiado"}, {"T", "Descontado"}, {"V", "Devolvido"},
    {"B", "Baixado"}};
constexpr const char* kOutroStatusChequeReceber = "Aberto";
}  // namespace

std::string TextoStatusChequeReceber(std::string_view status) {
  for (const auto& [codigo, texto] : kStatusChequeReceber)
    if (status == codigo) return texto;
  return kOutroStatusChequeReceber;
}

std::string SqlTextoStatusChequeReceber(std::string_view coluna) {
  return qv::core::SqlTextoDoCodigo(coluna, kStatusChequeReceber, kOutroStatusChequeReceber);
}

TChequeReceber::TChequeReceber() : TClasseBase("TChequeReceber") {}

void TChequeReceber::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // Unlike RECEBIDO, which keeps a value given by the caller, the status is overwritten: a new
  // cheque starts open whatever was set before.
  SetCampo("STATUS", "A");
  if (GetCampo("RECEBIDO").AsString().empty()) SetCampo("RECEBIDO", "N");
}

// A value of 1000.00 at 2.5 percent gives 25.00. The hook debits this amount for a discounted
// cheque.
Currency TChequeReceber::JurosDesconto() const {
  const Currency taxa = Currency::FromDouble(GetCampo("PERCENTUALJURO").AsDouble());
  const Currency valor = GetCampo("VALOR").AsCurrency();
  return PercentualDe(valor, taxa);
}

// Posts once per change of status: saving a cheque again with the same letter returns before any
// movement. The account, dates and chart entries come from the cheque's own fields, so the caller
// must set them before Atualiza.
void TChequeReceber::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  const std::string status = GetCampo("STATUS").AsString();
  // The size test also guards status[0] on an empty status. "A" and "C" are not in the list
  // because opening a cheque or putting it in custody moves no money here.
  if (status.size() != 1 || std::string_view("DFTVB").find(status[0]) == std::string_view::npos) return;
  const std::string antigo = ValorGravado(*this, "STATUS").AsString();
  if (antigo == status) return;
  const std::string numero = GetCampo("NUMERO").AsString();
  Lancamento l;
  l.valor = GetCampo("VALOR").AsCurrency();
  // A payment to a supplier keeps its date in DATAPGFORN, the other operations in COMPENSACAO;
  // AplicaOperacaoCheques fills them by the same split.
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
      // The credit takes the full value and the interest goes out as a second movement. For
      // 1000.00 at 2.5 percent that is a credit of 1000.00 and a debit of 25.00, so the account
      // gains 975.00. The same object is reused, so account, date and cost centre stay equal in
      // both.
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
      // The debit repeats the credit's value, account and date, so the account balance does not
      // change; what differs is the chart entry each side is booked to.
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
  // Changing the status is what triggers the reversal: Atualiza reaches the "B" case of
  // DepoisDeAtualizar, which looks at the status stored before.
  SetCampo("STATUS", "B");
  SetCampo("MOTIVOBAIXA", "Estorno");
  SetCampo("RECEBIDO", "S");
  SetCampo("COMPENSACAO", qv::data::Date::Hoje());
  SetCamposCarregados(true);
  Atualiza();
}

void TChequeReceber::RecebeCustodiado() {
  // Asks the server instead of the loaded field, so a receipt made on another workstation since
  // this cheque was read is noticed.
  if (ValorNoServidor(*this, "RECEBIDO").AsString() == "S")
    throw AppError("O cheque Nº " + GetCampo("NUMERO").AsString() + " já foi recebido.");
  SetCampo("RECEBIDO", "S");
  SetCamposCarregados(true);
  Atualiza();
  // The status stays "C" after the receipt, so the hook has posted nothing and the credit must be
  // made here. With another status only RECEBIDO changes.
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

namespace {

// What each operation asks for, in the order the list of missing fields shows it; the labels
// differ between operations.
struct CamposOperacao {
  char tipo;
  const char* data;
  const char* fornecedor;  // nullptr: the operation has no supplier
  const char* conta;
  const char* planoConta;
  bool pagamentoFornecedor;
  bool juros;
};

constexpr CamposOperacao kCamposOperacao[] = {
    {'D', " - Data do Depósito. ", nullptr, " - Conta destino. ", " - Plano de Contas. ", false, false},
    {'C', " - Data do Custódia. ", nullptr, " - Conta Destino. ", " - Plano de Contas. ", false, false},
    {'F', " - Data. ", " - Fornecedor. ", " - Conta. ", " - Plano de Contas Cheque. ", true, false},
    {'T', " - Data do desconto. ", nullptr, " - Conta destino. ", " - Plano de Contas. ", false, true},
};

}  // namespace

std::string FaltasOperacaoCheques(const OperacaoCheques& op) {
  const CamposOperacao* campos = nullptr;
  // An operation letter without a row in the table ends with a single line about the operation,
  // since the other labels depend on it.
  for (const auto& c : kCamposOperacao)
    if (c.tipo == op.tipo) campos = &c;
  if (!campos) return " - Operação. \r\n";
  std::string f;
  auto falta = [&f](bool cond, const char* linha) {
    if (cond) f += std::string(linha) + "\r\n";
  };
  falta(op.data.IsZero(), campos->data);
  if (campos->fornecedor) falta(op.fornecedor < 1, campos->fornecedor);
  falta(op.conta < 1, campos->conta);
  falta(op.centroCusto < 1, " - Centro de Custo. ");
  falta(op.planoConta < 1, campos->planoConta);
  if (campos->pagamentoFornecedor) falta(op.planoContaPagFor < 1, " - Plano de Contas Pg Fornecedor. ");
  // The interest chart entry is required only with a rate: a discount at 2.5 percent with
  // planoContaJuros 0 adds this line, while one at rate 0 does not.
  if (campos->juros) falta(op.taxa > 0 && op.planoContaJuros < 1, " - Plano de Contas Taxa de Juros (%). ");
  return f;
}

namespace {

// Loads a cheque only if it is still in the state the caller expects; the exception leaves the
// batch body, so one changed cheque stops the whole selection.
std::unique_ptr<TChequeReceber> ChequeReceberEm(std::int64_t codigo, const char* status) {
  auto c = std::make_unique<TChequeReceber>();
  if (!c->Read(std::to_string(codigo)) || c->GetCampo("STATUS").AsString() != status)
    throw AppError("O cheque Nº " + c->GetCampo("NUMERO").AsString() + " mudou de situação.",
                   "Pesquise novamente os cheques.");
  return c;
}

}  // namespace

void AplicaOperacaoCheques(const std::vector<std::int64_t>& codigos, const OperacaoCheques& op) {
  if (const auto faltas = FaltasOperacaoCheques(op); !faltas.empty())
    throw AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltas);
  receber::EmLoteRepassando("TCheque", [&] {
    for (const auto codigo : codigos) {
      auto c = ChequeReceberEm(codigo, "A");
      c->SetCampo("STATUS", std::string(1, op.tipo));
      c->SetCampo("CODCONTADEPOSITO", op.conta);
      c->SetCampo("CODPLANOCONTA", op.planoConta);
      c->SetCampo("CODCENTROCUSTO", op.centroCusto);
      if (op.tipo == 'F') {
        c->SetCampo("DATAPGFORN", op.data);
        c->SetCampo("CODFORNECEDOR", op.fornecedor);
        c->SetCampo("CODPLANOCONTAPAGFOR", op.planoContaPagFor);
      } else {
        c->SetCampo("COMPENSACAO", op.data);
      }
      // Custody leaves RECEBIDO alone, because RecebeCustodiado refuses a cheque already marked
      // "S".
      if (op.tipo != 'C') c->SetCampo("RECEBIDO", "S");
      if (op.tipo == 'T') {
        // Without a rate both interest fields are written as zero, so the hook's test on
        // PERCENTUALJURO skips the interest debit.
        const bool comJuros = op.taxa > 0;
        c->SetCampo("PERCENTUALJURO", comJuros ? op.taxa.ToDouble() : 0.0);
        c->SetCampo("CODPLANOCONTAJUROS", comJuros ? op.planoContaJuros : 0);
      }
      c->Atualiza();
    }
  });
}

void RecebeChequesCustodiados(const std::vector<std::int64_t>& codigos) {
  receber::EmLoteRepassando("TCheque", [&] {
    for (const auto codigo : codigos) ChequeReceberEm(codigo, "C")->RecebeCustodiado();
  });
}

void BaixaChequeReceber(std::int64_t codigo, const std::string& motivo) {
  auto c = std::make_unique<TChequeReceber>();
  if (!c->Read(std::to_string(codigo))) throw AppError("Registro não localizado");
  // Only an open cheque passes, so the hook sees "A" as the previous status and reverses nothing.
  if (c->GetCampo("STATUS").AsString() != "A") throw AppError("Só é permitido Excluir cheque em aberto");
  c->SetCampo("STATUS", "B");
  c->SetCampo("MOTIVOBAIXA", motivo);
  c->SetCampo("RECEBIDO", "S");
  c->SetCampo("COMPENSACAO", qv::data::DateTime::Agora());
  c->Atualiza();
}

// A total of 1000.00 at 2.5 percent leaves 975.00; a zero or negative rate returns the total
// untouched.
qv::data::Currency LiquidoDescontoCheques(qv::data::Currency total, qv::data::Currency taxa) {
  return taxa > 0 ? total - PercentualDe(total, taxa) : total;
}

}  // namespace qv::finance
