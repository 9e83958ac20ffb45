// The rental statement window over 5,000 rentals of one month, each paid in three forms: the
// period picked on "Exportar Consignação" as the user does it, and a 2,000-item statement read
// and printed to PDF. Run by hand, offscreen, with the "db" fixture's environment
// (QV_TESTENV_FILE or the build's testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <string>

#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "sales/DemonstrativoLocacao.h"
#include "sales/janelas/Form_Cadastro_DemonstrativoLocacao.h"
#include "tests/support/TestEnv.h"

namespace {

using qv::data::Variant;
// Spread by n % 28 over the days 1 to 28, so that every rental falls inside the current month
// whatever its length, February included.
constexpr int kAlugueis = 5000;
// Must not exceed kAlugueis: the items are taken from those rentals with a LIMIT, so a larger
// number would only give a shorter statement than asked.
constexpr int kItens = 2000;

// Loads the data once and holds the connection that the windows use; `env` is borrowed, while
// `con` is owned. Declaration order matters: `con` is built from the environment before the
// constructor body runs any SQL.
struct Ambiente {
  const qvtest::ServerEnv* env;
  qvnettest::ConexaoTeste con;
  std::string demonstrativo;
  explicit Ambiente(const qvtest::ServerEnv* e) : env(e), con(*e, "qv_sales_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::vendas::RegistraClassesDemonstrativoLocacao();
    // Company 1 is the fake session's: its rentals of this month, numbered here in one go.
    const std::string mes = "date_trunc('month', current_date)::date";
    // The new person marks the rentals of this run: the payments and the statement items are
    // selected by this key, which leaves out rentals already in the database. It stays text
    // because it is only spliced into SQL.
    const auto pessoa = Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('BENCH ALUGUEL', 1) RETURNING "
                              "pes_cd_pessoa");
    // The numbering trigger is off while the rows carry their own numbers, counted on from the
    // company's highest: with 120 stored, they take 121 to 5120. It is switched on again in the
    // same call. For the date, n = 27 falls on the 28th and n = 28 on the 1st.
    Owner("ALTER TABLE consignacao DISABLE TRIGGER consignacao_numero; "
          "INSERT INTO consignacao (con_cd_empresa, con_cd_numeroconsignacao, con_cd_destinatario, con_cd_vendedor, "
          "con_cd_operador, con_dt_emissao, con_fl_status, con_fl_statusfinanceiro, con_fl_tipoconsignacao, "
          "con_vl_valorbruto, con_vl_valorliquido) SELECT 1, n + (SELECT coalesce(max(con_cd_numeroconsignacao), 0) "
          "FROM consignacao WHERE con_cd_empresa = 1), " + pessoa + ", " + pessoa + ", 1, " + mes +
          " + (n % 28), 'F', 'F', 'A', 30, 30 FROM generate_series(1, " + std::to_string(kAlugueis) + ") n; "
          "ALTER TABLE consignacao ENABLE TRIGGER consignacao_numero");
    // Three lines of 10 for each rental add up to its value of 30, which makes 15,000 payment
    // rows.
    Owner("INSERT INTO consignacao_pagamento (cop_cd_consignacao, cop_vl_valor, cop_ds_tipopagamento) "
          "SELECT c.con_cd_consignacao, 10, t FROM consignacao c CROSS JOIN unnest(ARRAY['01', '03', '18']) t "
          "WHERE c.con_cd_destinatario = " + pessoa);
    // Fresh statistics after the bulk load, so that the planner does not work from the row counts
    // of before it.
    Owner("ANALYZE consignacao; ANALYZE consignacao_pagamento");
    demonstrativo = Owner("INSERT INTO demonstrativo_locacao (dem_cd_empresa, dem_ds_descricao, "
                          "dem_dt_datainicio_impressao, dem_dt_datafim_impressao, dem_cd_usuario) VALUES (1, 'BENCH', " +
                          mes + ", " + mes + " + 27, 1) RETURNING dem_cd_demonstrativo_locacao");
    // The amounts repeat the payments, 10 + 10 + 10 = 30, and the ORDER BY makes the LIMIT take
    // the lowest keys rather than an arbitrary 2,000.
    Owner("INSERT INTO demonstrativo_locacao_item (dei_cd_demonstrativo_locacao, dei_cd_consignacao, "
          "dei_vl_valordinheiro, dei_vl_valorcartao, dei_vl_valornotas, dei_vl_valorcheque, "
          "dei_vl_valorcarteirasdigitais) SELECT " + demonstrativo + ", con_cd_consignacao, 10, 10, 0, 0, 10 FROM "
          "consignacao WHERE con_cd_destinatario = " + pessoa + " ORDER BY con_cd_consignacao LIMIT " +
          std::to_string(kItens));
  }
  // Runs before `con` is destroyed, so the global instance does not outlive the object it points
  // to.
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  std::string Owner(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env, sql);
    // First column of the first row, as for a RETURNING key; empty when the statement gives no
    // rows.
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
};

// Filled on first use and kept for the whole process, so repetitions and the other benchmark reuse
// the loaded rows.
Ambiente* ambiente = nullptr;
Ambiente* Prepara(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) {
    // The caller must return on null, before entering its timing loop.
    state.SkipWithError("no server environment");
    return nullptr;
  }
  if (!ambiente) ambiente = new Ambiente(env);
  return ambiente;
}

void BM_PeriodoNaExportacao(benchmark::State& state) {
  if (!Prepara(state)) return;
  qv::vendas::TForm_Cadastro_DemonstrativoLocacao j;
  j.btnIncluirConsignacaoClick();
  for (auto _ : state) {
    // Clearing the rows and the selection count of the previous pass is left out of the measured
    // time.
    state.PauseTiming();
    j.cdsExportarConsignacao.EmptyDataSet();
    j.QtdSelecionados = 0;
    state.ResumeTiming();
    j.FiltraConsignacaoExortacaoPeriodo();
    state.counters["linhas"] = j.cdsExportarConsignacao.RecordCount();
  }
}

void BM_DemonstrativoDe2000ItensEmPdf(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  qv::vendas::TForm_Cadastro_DemonstrativoLocacao j;
  QTemporaryDir dir;
  for (auto _ : state) {
    // Inside the timed part: each pass rebuilds the fields and rows, so reading, assembling and
    // rendering are measured together.
    j.cdsImpressao.Close();
    j.cdsImpressao.ClearFieldDefs();
    qv::reports::TConsulta q;
    q.SetFiltroView("CODIGO", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(static_cast<std::int64_t>(std::stoll(a->demonstrativo))));
    q.ImprimirDemonstrativoLocacao(j.cdsImpressao);
    const auto relatorio = j.MontaImpressao();
    report::RenderPdf({&relatorio}, dir.filePath("demonstrativo.pdf").toStdString());
    state.counters["linhas"] = j.cdsImpressao.RecordCount();
  }
}

}  // namespace

// Three fixed iterations in each of three repetitions; only the aggregates over the repetitions
// are printed.
BENCHMARK(BM_PeriodoNaExportacao)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_DemonstrativoDe2000ItensEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
