/*
 * Moves issued cheques from open to paid or written off and posts the debit a payment causes.
 * PagaCheques and BaixaCheques load each cheque through ChequeAberto, which refuses one whose
 * status is not "A", then set its fields and call Atualiza inside one batch. The posting is not in
 * those loops: the DepoisDeAtualizar hook compares the new status with the stored one and calls
 * Lanca on the change to "P". Whatever the debit needs must therefore be in the fields before
 * Atualiza runs.
 */
#include "finance/pagar/ChequePagar.h"

#include <utility>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/PaginaPesquisa.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "finance/receber/Lote.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;

namespace {
// A code missing from this table, "A" and the empty status included, reads as the fallback text.
// The C++ and the SQL versions share the table, so a status added here changes both.
const std::vector<std::pair<const char*, const char*>> kStatusChequePagar = {{"P", "Pago"}, {"B", "Baixado"}};
constexpr const char* kOutroStatusChequePagar = "Aberto";
}  // namespace

std::string TextoStatusChequePagar(std::string_view status) {
  for (const auto& [codigo, texto] : kStatusChequePagar)
    if (status == codigo) return texto;
  return kOutroStatusChequePagar;
}

std::string SqlTextoStatusChequePagar(std::string_view coluna) {
  return qv::core::SqlTextoDoCodigo(coluna, kStatusChequePagar, kOutroStatusChequePagar);
}

TChequePagar::TChequePagar() : TClasseBase("TChequePagar") {}

void TChequePagar::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  if (const qv::core::ISessao* s = qv::core::Sessao()) SetCampo("USUARIO", Variant(s->IDUsuario()));
  // A status the caller has already set survives; an empty one must become "A", or ChequeAberto
  // would refuse the cheque later.
  if (GetCampo("STATUS").AsString().empty()) SetCampo("STATUS", "A");
}

void TChequePagar::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  if (GetCampo("STATUS").AsString() != "P") return;
  // A later save of a paid cheque moves no money again.
  if (ValorGravado(*this, "STATUS").AsString() == "P") return;
  // The payee serves only the description. When this object carries no name, a second object reads
  // it by code; if that read fails too, the debit is still posted and its text ends after "DE ".
  std::string favorecido = GetCampo("NOMEFAVORECIDO").AsString();
  if (favorecido.empty()) {
    TChequePagar gravado;
    if (gravado.Read(std::to_string(GetCampo("CODIGO").AsInt64())))
      favorecido = gravado.GetCampo("NOMEFAVORECIDO").AsString();
  }
  Lancamento l;
  l.tipo = 'D';
  l.valor = GetCampo("VALOR").AsCurrency();
  l.data = GetCampo("PAGAMENTO");
  l.conta = GetCampo("CODCONTAPAGAMENTO");
  l.tipoDocumento = 'H';
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = GetCampo("CODPLANOCONTAS");
  l.centroCusto = GetCampo("CODCENTROCUSTO");
  l.descricao = "PAG. DO CHQ. " + GetCampo("NUMEROCHEQUE").AsString() + " DE " + favorecido;
  Lanca(l);
}

void TChequePagar::PesquisaChequePagarImpressaoContinua(const std::vector<std::int64_t>& codigos,
                                                        qv::data::DataSet& cds) {
  // Emptying comes before the early return, so an empty list does not leave the rows of a previous
  // search in the dataset.
  if (cds.Active()) cds.EmptyDataSet();
  if (codigos.empty()) return;
  qv::core::GatewaySQL().Consulta(
      " SELECT  BOMPARA,  COMPENSACAO,  VALOR,  DATACHEQUE,  FAVORECIDO,  OBSERVACAO  FROM "
      "IMPRESSAOCHEQUEPAGARCONTINUO  WHERE CODIGO IN " + ListaCodigos(codigos) + " ORDER BY 4,5 ",
      &cds, "TChequePagar");
  cds.First();
}

namespace {

std::unique_ptr<TChequePagar> ChequeAberto(std::int64_t codigo) {
  auto c = std::make_unique<TChequePagar>();
  // The message prefers the cheque's number and falls back to the code: if code 57 cannot be read
  // and no number is loaded, it names "O cheque 57".
  if (!c->Read(std::to_string(codigo)) || c->GetCampo("STATUS").AsString() != "A")
    throw qv::core::AppError("O cheque " + (c->GetCampo("NUMEROCHEQUE").AsString().empty()
                                                ? std::to_string(codigo)
                                                : c->GetCampo("NUMEROCHEQUE").AsString()) +
                             " não está mais em aberto.",
                             "Pesquise novamente os cheques.");
  return c;
}

}  // namespace

void PagaCheques(const std::vector<std::int64_t>& codigos, const PagamentoCheques& p) {
  // Checked before the batch opens, so an incomplete payment reads and writes no cheque.
  if (p.conta <= 0 || p.centroCusto <= 0 || p.planoConta <= 0)
    throw qv::core::AppError("Informe a conta, o centro de custo e o plano de contas do pagamento!");
  receber::EmLoteRepassando("TChequePagar", [&] {
    for (const auto codigo : codigos) {
      auto c = ChequeAberto(codigo);
      c->SetCampo("PAGAMENTO", p.data);
      c->SetCampo("CODCONTAPAGAMENTO", p.conta);
      c->SetCampo("STATUS", "P");
      c->SetCampo("CODPLANOCONTAS", p.planoConta);
      c->SetCampo("CODCENTROCUSTO", p.centroCusto);
      c->Atualiza();
    }
  });
}

void BaixaCheques(const std::vector<std::int64_t>& codigos, const std::string& motivo) {
  receber::EmLoteRepassando("TChequePagar", [&] {
    for (const auto codigo : codigos) {
      auto c = ChequeAberto(codigo);
      c->SetCampo("PAGAMENTO", qv::data::DateTime::Agora());
      c->SetCampo("STATUS", "B");
      c->SetCampo("MOTIVOBAIXA", motivo);
      c->Atualiza();
    }
  });
}


}  // namespace qv::finance
