// The consignment list over 50,000 consignments of one company (its first page, newest first, as
// the window reads it), and a 200-item consignment saved as the window saves it: item keys in one
// call, the document, its items and its reserve (one line per product) in one batch. Run by hand with the "db"
// fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Numero.h"
#include "sales/Consignacao.h"
#include "stock/Producao.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"
#include "core/data/PaginaPesquisa.h"

namespace {

using qv::data::Variant;
// A target, not an amount to insert: the constructor adds what company 1 lacks, so with 1,200 rows
// present it adds 48,800 and with 50,000 or more it adds none.
constexpr int kConsignacoes = 50000;
constexpr int kItens = 200;

struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  // Both codes belong to rows inserted by this constructor, so whatever is later counted by
  // produto comes from this run alone.
  long produto = 0, pessoa = 0;
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_sales_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::estoque::RegistraClassesEstoque();
    qv::vendas::RegistraClassesConsignacao();
    // Company 1 is the fake session's; the reserve goes to its principal location.
    if (Owner("SELECT count(*) FROM local_estoque WHERE loe_cd_empresa = 1 AND loe_fl_principal = 'S'") == "0")
      Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
            "VALUES ('BENCH CONSIGNACAO', 'S', 1, 'S')");
    // The same person serves as recipient and seller, in the bulk rows as well as in the timed
    // saves.
    pessoa = std::stol(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('BENCH CONSIGNACAO', 1) RETURNING pes_cd_pessoa"));
    // Numbered here in one go (the server's counter takes the highest number at the next insert):
    // 50,000 inserts each moving the counter's row in one transaction would time the fixture, not the list.
    Owner("ALTER TABLE consignacao DISABLE TRIGGER consignacao_numero; "
          "INSERT INTO consignacao (con_cd_empresa, con_cd_numeroconsignacao, con_cd_destinatario, con_cd_vendedor, "
          "con_cd_operador, con_dt_emissao, con_fl_status, con_fl_statusfinanceiro, con_fl_tipoconsignacao, "
          "con_vl_valorbruto, con_vl_valorliquido) SELECT 1, n + (SELECT coalesce(max(con_cd_numeroconsignacao), 0) "
          "FROM consignacao WHERE con_cd_empresa = 1), " + std::to_string(pessoa) + ", " + std::to_string(pessoa) +
          ", 1, DATE '2026-01-01' + (n % 360)::integer, CASE WHEN n % 4 = 0 THEN 'F' ELSE 'N' END, 'A', "
          "CASE WHEN n % 2 = 0 THEN 'A' ELSE 'C' END, 10, 10 FROM generate_series(1, greatest(0, " +
          std::to_string(kConsignacoes) + " - (SELECT count(*) FROM consignacao WHERE con_cd_empresa = 1))) n; "
          "ALTER TABLE consignacao ENABLE TRIGGER consignacao_numero");
    // Refreshes the planner's statistics after the bulk insert, so that the list is not timed on a
    // plan chosen for the table's earlier size.
    Owner("ANALYZE consignacao");
    produto = std::stol(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_rede) VALUES "
                              "('BENCH CONSIGNACAO', 0, 'N', 1) RETURNING pro_cd_produto"));
  }
  // Clears the global DAO while con, its owner, still exists; members are destroyed after this
  // body.
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  // First column of the first row, or an empty string for no row. The std::stol calls above throw
  // on that empty string, so a failed insert stops the setup there.
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
};

void BM_PrimeiraPaginaConsignacoes(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  for (auto _ : state) {
    qv::data::DataSet ds;
    // A new position and a new dataset on each pass make every read a first page; a position kept
    // from the pass before could continue from where it ended.
    qv::core::PosicaoPagina inicio;
    const auto total = qv::vendas::PaginaConsignacoes({}, ds, 500, inicio);
    // The rows fetched are reported beside the total, so a reader can see that the time belongs to
    // a page of at most the 500 asked for and not to the whole list.
    state.counters["linhas"] = ds.RecordCount();
    state.counters["total"] = static_cast<double>(total.quantidade);
  }
}

void BM_GravaConsignacaoDe200Itens(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  auto& gw = qv::core::GatewaySQL();
  for (auto _ : state) {
    // Building the 200-row dataset is the user's typing, not the save, so it happens with the
    // clock stopped.
    state.PauseTiming();
    qv::data::DataSet itens;
    // The columns come from the registered item class, which is why the constructor registers the
    // consignment classes before any benchmark body runs.
    qv::core::TClasseBase("TConsignacaoItem").CriaCamposCDS(itens, true);
    itens.CreateDataSet();
    for (int k = 1; k <= kItens; ++k) {
      itens.Append();
      itens.FieldByName("ORDEMITEM").SetValue(Variant(k));
      // All 200 items carry the same product, so a reserve kept per product has one line to write
      // for the document and not 200.
      itens.FieldByName("CODPRODUTO").SetValue(Variant(static_cast<std::int64_t>(a.produto)));
      // Quantities cycle through 2, 3 and 1: k = 1 gives 1 + 1, k = 2 gives 1 + 2, k = 3 gives 1 +
      // 0.
      itens.FieldByName("QUANTIDADE").SetValue(Variant(1.0 + k % 3));
      for (const char* f : {"VALORUNITARIO", "VALORLIQUIDO", "CUSTOUNITARIO"})
        itens.FieldByName(f).SetValue(Variant(qv::data::Currency::FromInt(10)));
      itens.FieldByName("PESO").SetValue(Variant(0.5));
      itens.Post();
    }
    state.ResumeTiming();
    qv::vendas::TConsignacao c;
    for (const char* f : {"CODDESTINATARIO", "CODVENDEDOR"}) c.SetCampo(f, Variant(static_cast<std::int64_t>(a.pessoa)));
    c.SetCampo("DATAEMISSAO", qv::data::Date::Hoje());
    c.SetCampo("STATUS", "N");
    c.SetCampo("STATUSFINANCEIRO", "A");
    c.SetCampo("TIPOCONSIGNACAO", "C");
    c.SetCampo("VALORBRUTO", qv::data::Currency::FromInt(10));
    c.SetCampo("VALORLIQUIDO", qv::data::Currency::FromInt(10));
    // The transaction opens before the items are handed over, so that they, the document and its
    // reserve are committed together by the ComiteWeb below.
    gw.AbreTransacaoWeb();
    c.preencheItens("TConsignacaoItem", itens);
    c.Insere();
    // The commit is sent only when Insere leaves the transaction open; a commit that returns false
    // marks the benchmark as failed, so that no time is reported for a save that did not happen.
    if (gw.EmTransacao() && !gw.ComiteWeb("TConsignacao")) state.SkipWithError("save failed");
  }
  // Read after the loop, off the clock. With one reserve line per document, the three passes of a
  // repetition give 3; 600 would mean one line per item.
  state.counters["linhas_reserva"] =
      qv::text::LeNumero(a.Owner("SELECT count(*) FROM estoque_movimento_reserva WHERE emr_cd_produto = " +
                                 std::to_string(a.produto)))
          .value_or(0);
}

}  // namespace

// Iterations are fixed, so the library does not choose its own count. The benchmark body runs once
// per repetition, and each of those builds its own Ambiente.
BENCHMARK(BM_PrimeiraPaginaConsignacoes)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_GravaConsignacaoDe200Itens)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
