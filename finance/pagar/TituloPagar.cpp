/*
 * Keeps a payable title consistent from insertion to payment, deletion or reversal, and builds the
 * queries that list titles. Saving goes through the class hooks: AntesDeInserir sets the opening
 * state, and DepoisDeAtualizar posts the debit when the stored status changes to paid. Deletion
 * and the write-off of a partial payment's rest run as direct SQL on sets of rows, so they carry
 * their own status conditions. The search is built once as SQL text, which paging and totals then
 * wrap, so both work on the same filters.
 */
#include "finance/pagar/TituloPagar.h"

#include <algorithm>

#include "core/base/Erros.h"
#include "core/data/PaginaPesquisa.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "platform/data/DataSet.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::Currency;

using qv::core::EmpresaLogada;

std::string TextoStatusTituloPagar(std::string_view status) {
  if (status == "P") return "Pago";
  if (status == "B") return "Baixado";
  // An empty status counts as open, as the coalesce to 'A' in the SQL below does.
  return "Em Aberto";
}

// The position in the list is the origin's code, 0 for "Inserção Manual", so reordering or
// inserting in the middle would change the text of titles already stored.
const std::vector<std::string>& OrigensDocumentoTituloPagar() {
  static const std::vector<std::string> origens = {
      "Inserção Manual", "Despesa Pessoal", "Nota Fiscal", "Duplicata",     "Boleta",
      "Cartão",          "Cheque",          "Conta",       "Cupom Fiscal",  "Déb. Conta",
      "Fatura",          "Imposto",         "Promissória", "Recibo",        "Transferência"};
  return origens;
}

TTituloPagar::TTituloPagar() : TClasseBase("TTituloPagar") {}

void TTituloPagar::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // PAGO is forced, while a STATUS the caller has already set is kept.
  SetCampo("PAGO", "N");
  if (GetCampo("STATUS").AsString().empty()) SetCampo("STATUS", "A");
}

std::string TTituloPagar::SqlPesquisa(const qv::data::DataSet& cds) { return qv::core::SqlPesquisa(*this, cds); }

// Due dates repeat, so the first stored field of the dataset is added to break ties; without it a
// page boundary between titles due on the same day could skip or repeat rows. This relies on the
// dataset having the key as its first data field.
std::vector<std::string> TTituloPagar::OrdemPesquisa(const qv::data::DataSet& cds) {
  std::vector<std::string> ordem;
  if (cds.FindField("VENCIMENTO")) ordem.emplace_back("VENCIMENTO");
  for (int i = 0; i < cds.FieldCount(); ++i)
    if (cds.Fields(i).Kind() == qv::data::FieldKind::Data) {
      ordem.push_back(cds.Fields(i).FieldName());
      break;
    }
  return ordem;
}

// Continues after the last row read instead of counting an offset. The position must come from a
// page read in this same order.
std::string TTituloPagar::SqlPaginaPesquisa(const std::string& sqlPesquisa, const qv::data::DataSet& cds,
                                            int limite, const qv::core::PosicaoPagina& posicao) {
  return qv::core::SqlPaginaApos(sqlPesquisa, cds, OrdemPesquisa(cds), posicao, limite);
}

TTituloPagar::TotaisPesquisa TTituloPagar::Totais(const std::string& sqlPesquisa, const qv::data::DataSet& cds,
                                                  qv::data::Date hoje) {
  qv::data::DataSet r;
  // The figures cover the whole search, not the page on screen. A title due on `hoje` itself
  // already counts as due, and the COALESCE turns the null sum of an empty search into 0. The
  // results are read by position below, so the order of the three expressions matters.
  qv::core::GatewaySQL().Consulta(
      qv::core::SqlSobrePesquisa("count(*), COALESCE(sum(VALOR), 0), COALESCE(sum(CASE WHEN STATUS = 'A' AND "
                                 "VENCIMENTO <= DATE '" + hoje.ToIso() + "' THEN VALOR END), 0)",
                                 sqlPesquisa, cds),
      qv::core::DestinoSQL(r), "TTituloPagar");
  TotaisPesquisa t;
  if (!r.Active() || r.IsEmpty()) return t;
  r.First();
  t.quantidade = r.Fields(0).AsInteger();
  t.total = r.Fields(1).AsCurrency();
  t.vencido = r.Fields(2).AsCurrency();
  return t;
}

std::string TTituloPagar::DescricaoPagamento() const {
  return "PAGAMENTO DO TÍTULO " + GetCampo("NUMEROTITULO").AsString() + " A " +
         GetCampo("NOMEFORNECEDOR").AsString();
}

void TTituloPagar::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  if (GetCampo("PAGO").AsString() != "S" || GetCampo("STATUS").AsString() != "P") return;
  // A title settled by cheque is marked paid with a value of 0 and stops here, without a movement.
  if (!(GetCampo("VALORPAGO").AsCurrency() > 0)) return;
  // A later update of a title already paid moves no money again.
  if (ValorGravado(*this, "STATUS").AsString() == "P") return;
  std::string descricao = DescricaoPagamento();
  // The supplier's name may be missing from the object being saved, so it is read from the stored
  // title; otherwise the description would end in "A" with no name.
  if (GetCampo("NOMEFORNECEDOR").AsString().empty()) {
    TTituloPagar gravado;
    if (gravado.Read(std::to_string(GetCampo("CODIGO").AsInt64())))
      descricao = "PAGAMENTO DO TÍTULO " + GetCampo("NUMEROTITULO").AsString() + " A " +
                  gravado.GetCampo("NOMEFORNECEDOR").AsString();
  }
  Lancamento l;
  l.tipo = 'D';
  // A full payment debits the title's own value, not the amount paid, because discount and
  // surcharge are booked as movements of their own. A title of 100 paid with 90 after a discount
  // of 10 posts 100 here; a partial payment of 40 posts 40.
  l.valor = GetCampo("PAGAMENTOPARCIAL").AsString() == "S" ? GetCampo("VALORPAGO").AsCurrency()
                                                            : GetCampo("VALOR").AsCurrency();
  l.data = GetCampo("PAGAMENTO");
  l.conta = GetCampo("CODCONTAPGTO");
  l.tipoDocumento = 'T';
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = GetCampo("CODPLANOCONTA");
  l.centroCusto = GetCampo("CODCENTROCUSTO");
  l.descricao = descricao;
  Lanca(l);
}

void TTituloPagar::ExcluiTitulosPagarPorCodigo(const std::vector<std::int64_t>& codigos) {
  // An empty list would produce an invalid IN clause.
  if (codigos.empty()) return;
  TTituloPagar t;
  const std::string tabela = t.TabelaPropria();
  const std::string onde = " WHERE " + t.CampoByName("CODIGO")->NomeBancoDados() + " IN " + ListaCodigos(codigos) +
                           " AND " + t.CampoByName("CODEMPRESA")->NomeBancoDados() + " = " +
                           std::to_string(EmpresaLogada());
  const std::string status = t.CampoByName("STATUS")->NomeBancoDados();
  // One closed title refuses the whole list before anything is deleted. Titles of another company
  // are neither counted nor deleted, since both statements share the same WHERE.
  const auto fechados = qv::core::GatewaySQL().ValorImediato(
      "SELECT count(*) FROM " + tabela + onde + " AND coalesce(" + status + ", 'A') <> 'A'", t.NomeClasse());
  if (fechados.AsInt64() > 0)
    throw AppError("Só é permitido excluir títulos em aberto: títulos pagos ou baixados não são excluídos.");
  // The status condition is repeated so that a title paid after the count is still kept.
  qv::core::GatewaySQL().Executa("DELETE FROM " + tabela + onde + " AND coalesce(" + status + ", 'A') = 'A'",
                                 t.NomeClasse());
}

void TTituloPagar::ImpressaoTituloPagar(const std::vector<std::int64_t>& codigos, qv::data::DataSet& cds) {
  // Rows of an earlier print are cleared first, so an empty list leaves an empty report.
  if (cds.Active()) cds.EmptyDataSet();
  if (codigos.empty()) return;
  qv::core::GatewaySQL().Consulta(
      "SELECT DATAMOVIMENTO, NUMEROTITULO, NOMEFORNECEDOR, VALOR, DATAVENCIMENTO FROM IMPRESSAOTITULOPAGAR "
      "WHERE CODIGO IN " + ListaCodigos(codigos) + " AND CODEMPRESA = " + std::to_string(EmpresaLogada()) +
          " ORDER BY DATAVENCIMENTO, NOMEFORNECEDOR",
      &cds, "TTituloPagar");
  cds.First();
}

void TTituloPagar::CancelaRestante(std::int64_t codTitulo) {
  TTituloPagar restos;
  restos.SetFiltro("CODTITULOORIGEM", qv::core::tcIgual, Variant(codTitulo));
  const auto lista = restos.BDToList();
  for (const auto& r : lista) {
    const std::string status = r->GetCampo("STATUS").AsString();
    if (status != "A" && !status.empty())
      throw AppError("O título " + r->GetCampo("NUMEROTITULO").AsString() +
                     " com o valor restante deste pagamento parcial já foi pago ou baixado: estorne-o antes.");
  }
  // A title paid in full left no rest, so there is nothing to write off.
  if (lista.empty()) return;
  // Set-based, like the reopening of the paid title beside it.
  TTituloPagar t;
  auto col = [&](const char* prop) { return t.CampoByName(prop)->NomeBancoDados(); };
  // Written as 'B' with a paid value of 0, the rest leaves the open titles without a movement;
  // direct SQL does not pass through DepoisDeAtualizar either. The condition on open status keeps
  // the update off a rest closed since the check.
  qv::core::GatewaySQL().Executa(
      "UPDATE " + t.TabelaPropria() + " SET " + col("STATUS") + " = 'B', " + col("PAGO") + " = 'S', " +
          col("VALORPAGO") + " = 0, " + col("PAGAMENTO") + " = current_date, " + col("MOTIVOBAIXADO") +
          " = 'ESTORNO DO PAGAMENTO PARCIAL DE ORIGEM' WHERE " + col("CODTITULOORIGEM") + " = " +
          std::to_string(codTitulo) + " AND coalesce(" + col("STATUS") + ", 'A') = 'A'",
      t.NomeClasse());
}

}  // namespace qv::finance
