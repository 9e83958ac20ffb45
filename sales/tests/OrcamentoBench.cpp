// The quotation list over 100,000 quotations of one company (its first page as the window first
// opens it, and one quotation by number), and a 500-item quotation saved as the window saves it,
// then printed to PDF. Run by hand, offscreen, with the "db" fixture's environment (QV_TESTENV_FILE
// or the build's testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <string>

#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "sales/Orcamento.h"
#include "sales/janelas/ImpressaoOrcamento.h"
#include "tests/support/TestEnv.h"
#include "core/data/PaginaPesquisa.h"

namespace {

using qv::data::Variant;
// The setup tops company 1 up to this count instead of adding it: with 40,000 quotations there,
// greatest(0, 100000 - 40000) inserts 60,000, and with 100,000 or more generate_series(1, 0)
// inserts none.
constexpr int kOrcamentos = 100000;
constexpr int kItens = 500;

// The constructor installs its connection as the TDAOConexao instance and registers the classes
// before it fills the tables, as records need both. The two benchmarks build it ahead of their
// timed loops, so this work stays out of the timings.
struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  long produto = 0;
  // The pointer is dereferenced here, so a caller must have turned a null environment away first,
  // as both benchmarks do.
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_sales_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::vendas::RegistraClassesOrcamento();
    // Company 1 is the fake session's; its quotations are numbered after whatever it holds.
    Owner("INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento, orc_fl_status, orc_dt_emissao, "
          "orc_vl_valorbruto, orc_vl_valorliquido) SELECT 1, n + (SELECT coalesce(max(orc_cd_numeroorcamento), 0) "
          "FROM orcamento WHERE orc_cd_empresa = 1), CASE WHEN n % 3 = 0 THEN 'C' ELSE 'A' END, "
          "DATE '2026-01-01' + (n % 360)::integer, 10, 10 FROM generate_series(1, greatest(0, " +
          std::to_string(kOrcamentos) + " - (SELECT count(*) FROM orcamento WHERE orc_cd_empresa = 1))) n");
    // A live table has its statistics: without them the planner reads the whole company for one page.
    Owner("ANALYZE orcamento");
    // stol throws on the empty text Owner gives when no row comes back, so a missing key stops the
    // setup instead of leaving produto at 0.
    produto = std::stol(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, "
                              "pro_vl_percentreducaobc, pro_cd_rede) VALUES ('BENCH ORCAMENTO', 0, 'N', 0, 1) RETURNING pro_cd_produto"));
  }
  // A destructor's body runs before its members are destroyed, so the instance is cleared while
  // con still holds the DAO it points to.
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
};

void BM_ListaOrcamentos(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  qv::vendas::FiltroOrcamento filtro;
  // Arg(0) leaves the filter at its defaults and Arg(1) sets one number, which gives the page and
  // the single lookup separate timings.
  if (state.range(0) == 1) filtro.numero = 5000;
  for (auto _ : state) {
    qv::data::DataSet ds;
    qv::core::PosicaoPagina inicio;
    qv::vendas::PaginaOrcamentos(filtro, ds, 500, inicio);
    state.counters["linhas"] = ds.RecordCount();
  }
}

void BM_GravaEImprimeOrcamentoDe500Itens(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Ambiente a(env);
  auto& gw = qv::core::GatewaySQL();
  QTemporaryDir dir;
  for (auto _ : state) {
    state.PauseTiming();
    qv::data::DataSet itens;
    // The columns must exist before CreateDataSet opens the dataset and before FieldByName looks
    // them up.
    qv::core::TClasseBase("TOrcamentoItem").CriaCamposCDS(itens, true);
    itens.CreateDataSet();
    for (int k = 1; k <= kItens; ++k) {
      itens.Append();
      itens.FieldByName("ORDEMITEM").SetValue(Variant(k));
      itens.FieldByName("CODPRODUTO").SetValue(Variant(static_cast<std::int64_t>(a.produto)));
      // The quantities cycle through 2, 3 and 1: row 1 gives 1 + 1 % 3 = 2, row 3 gives 1 + 3 % 3
      // = 1.
      itens.FieldByName("QUANTIDADE").SetValue(Variant(1.0 + k % 3));
      for (const char* f : {"VALORUNITARIO", "VALORLIQUIDO", "CUSTOUNITARIO", "VALORCUSTOTAL"})
        itens.FieldByName(f).SetValue(Variant(qv::data::Currency::FromInt(10)));
      itens.FieldByName("PERCENTUALREDBC").SetValue(Variant(0.0));
      itens.Post();
    }
    state.ResumeTiming();
    // A new record in each iteration makes each save an insert of another quotation.
    qv::vendas::TOrcamento o;
    for (const char* f : {"CODDESTINATARIO", "CODVENDEDOR"}) o.SetCampo(f, Variant(1));
    o.SetCampo("DATAEMISSAO", qv::data::Date::Hoje());
    o.SetCampo("STATUS", Variant("A"));
    o.SetCampo("VALORBRUTO", qv::data::Currency::FromInt(10));
    o.SetCampo("VALORLIQUIDO", qv::data::Currency::FromInt(10));
    gw.AbreTransacaoWeb();
    // The rows are handed over inside the open batch and before Insere, so header and items go to
    // the server together at ComiteWeb.
    o.preencheItens("TOrcamentoItem", itens);
    o.Insere();
    if (!gw.ComiteWeb("TOrcamento")) state.SkipWithError("save failed");
    qv::data::DataSet cds;
    qv::reports::TConsulta().ImprimirOrcamento(cds, o.GetCampo("CODIGO").AsInt64());
    const auto paginas = qv::vendas::MontaImpressaoOrcamento(cds, qv::vendas::TLayoutOrcamento::pprImpressao);
    // These are pointers into paginas, which must therefore stay alive and unchanged until
    // RenderPdf returns.
    std::vector<const report::Report*> r;
    for (const auto& p : paginas) r.push_back(&p);
    report::RenderPdf(r, dir.filePath("orcamento.pdf").toStdString());
    state.counters["linhas"] = cds.RecordCount();
  }
}

}  // namespace

// Each repetition enters the function again and so builds a new Ambiente; the top-up insert then
// finds its rows already there.
BENCHMARK(BM_ListaOrcamentos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_GravaEImprimeOrcamentoDe500Itens)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
