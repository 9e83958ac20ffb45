// The receivable titles window's search over 100,000 titles of 5,000 customers on the local server
// (the figures of the whole search and its first page, as the window reads them; the first page
// over 1,000,000 titles too), the marking of 200 titles in the
// window with Space as a user does, its footer totals following each mark, and the figures of a receipt of 200
// marked titles. Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

#include <set>

#include "core/data/GatewaySQL.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "finance/Financeiro.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/receber/RecebimentoTitulos.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

// The company of a size's titles, one for 100,000 and one for 1,000,000.
int EmpresaDe(std::int64_t titulos) { return titulos >= 1000000 ? 998101 : 998100; }

struct Carteira {
  // Seeded when the company holds fewer titles (none, or a seed cut short): under scripts/bench once,
  // into the run's template, whose copy every run of the program then reads; by hand once per
  // program, the company taken away when it ends. No case writes a title, so every case and
  // repetition reads the same rows, and none finds another's dead ones in its indexes.
  explicit Carteira(const qvtest::ServerEnv& env, std::int64_t titulos = 100000)
      : con(env, "qv_titulos_receber_bench"), empresa(EmpresaDe(titulos)) {
    static std::set<int> aoSair;
    if (aoSair.insert(empresa).second) qvtest::apagaEmpresaAoSair(empresa, empresa);
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::finance::RegistraClassesFinanceiro();
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    const std::string e = std::to_string(empresa);
    const auto feitos = qvtest::ownerSql(env, "SELECT count(*) FROM titulo_receber WHERE tre_cd_empresa = " + e);
    // The small mode's seed is a hundredth of the size.
    const std::int64_t semear = qvbench::Tamanho(titulos);
    if (std::stoll(feitos.at(0).at(0)) >= semear) return;
    // As the schema owner: the application server's statement time limit is for the program's work.
    qvtest::ownerSql(env, "DELETE FROM titulo_receber WHERE tre_cd_empresa = " + e +
                              "; DELETE FROM pessoa WHERE pes_cd_empresa = " + e);
    qvtest::ownerSql(
        env, "WITH p AS (INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, "
             "pes_fl_cliente) SELECT g, 'CLIENTE ' || g, " + e + ", " + e + ", 'S' FROM generate_series(1, 5000) g "
             "RETURNING pes_cd_pessoa, pes_cd_codigo_externo) "
             "INSERT INTO titulo_receber (tre_dt_vencimento, tre_vl_titulo_receber, tre_cd_cliente, "
             "tre_ds_numero_titulo, tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber, tre_cd_empresa) "
             "SELECT DATE '2025-01-01' + (g % 365), 10 + g % 990, p.pes_cd_pessoa, 'NF-' || g, 'VENDA', "
             "CASE WHEN g % 4 = 0 THEN 'R' ELSE 'A' END, DATE '2025-01-01', " + e + " FROM generate_series(1, " +
             std::to_string(semear) + ") g JOIN p ON p.pes_cd_codigo_externo = 1 + g % 5000");
    // As a database in use would have them: the planner's figures of the tables just filled. Only
    // their owner may take them (the server's role is refused with a warning, and the planner then
    // sorts the whole search for its first page).
    qvtest::ownerSql(env, "VACUUM ANALYZE titulo_receber");
    qvtest::ownerSql(env, "ANALYZE pessoa");
  }
  ~Carteira() {
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  qvnettest::ConexaoTeste con;
  int empresa;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

// The open titles of the company, as the window first searches them.
qv::reports::TConsulta& Abertos(qv::reports::TConsulta& q, const Carteira& c) {
  q.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, qv::core::Variant("A"));
  q.SetFiltroView("EMPRESA", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(c.empresa));
  return q;
}

// What the window reads on a search of the open titles: the whole search's count and total, and
// its first page.
void BM_PesquisaTitulosReceber(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Carteira c(*env);
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  for (auto _ : state) {
    qv::reports::TConsulta q;
    const auto totais = Abertos(q, c).pesquisaTitulosReceberTotais();
    qv::data::DataSet cds;
    q.pesquisaTitulosReceber(cds, {}, {}, qv::finance::kTitulosPorPagina);
    state.counters["titulos"] = static_cast<double>(totais.quantidade);
    state.counters["pagina"] = cds.RecordCount();
  }
}
BENCHMARK(BM_PesquisaTitulosReceber)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The two requests of that search apart, to tell where its time goes.
void BM_PesquisaTitulosReceberTotais(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Carteira c(*env);
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  for (auto _ : state) {
    qv::reports::TConsulta q;
    benchmark::DoNotOptimize(Abertos(q, c).pesquisaTitulosReceberTotais());
  }
}
BENCHMARK(BM_PesquisaTitulosReceberTotais)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PesquisaTitulosReceberPagina(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Carteira c(*env, state.range(0));
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  for (auto _ : state) {
    qv::data::DataSet cds;
    qv::reports::TConsulta q;
    Abertos(q, c).pesquisaTitulosReceber(cds, {}, {}, qv::finance::kTitulosPorPagina);
    state.counters["pagina"] = cds.RecordCount();
  }
}
BENCHMARK(BM_PesquisaTitulosReceberPagina)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Space on 200 titles of the first page of open titles, one after the other as the focus moves on,
// each mark updating the buttons and the footer totals ("Total Selecionado", "Itens Selecionados").
void BM_MarcaDuzentosTitulosNaJanela(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Carteira c(*env);
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  qv::ui::ScopedFakeUi ui;
  qv::core::gui::InstalaServicosGui();
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  qv::finance::TForm_cadastro_TituloReceber janela;
  janela.resize(1280, 720);
  janela.SetSituacao("A");
  janela.show();
  QApplication::processEvents();
  janela.Pesquisar();
  QTableView* grade = janela.Grid();
  grade->setFocus();
  for (auto _ : state) {
    state.PauseTiming();
    janela.DesmarcarTodos();
    janela.cdsPesquisa.First();
    state.ResumeTiming();
    for (int i = 0; i < 200; ++i) {
      QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
      QApplication::sendEvent(grade, &espaco);
    }
    QApplication::processEvents();
  }
  if (janela.ItensSelecionados() != QStringLiteral("Itens Selecionados 200"))
    return state.SkipWithError(("marking stopped at: " + janela.ItensSelecionados()).toStdString().c_str());
  state.counters["pagina"] = janela.cdsPesquisa.RecordCount();
}
BENCHMARK(BM_MarcaDuzentosTitulosNaJanela)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RecebimentoDuzentosTitulos(benchmark::State& state) {
  if (qvtest::seedingRun()) return state.SkipWithError("nothing to seed");
  std::vector<qv::finance::receber::LinhaRecebimento> linhas(200);
  for (std::size_t i = 0; i < linhas.size(); ++i) linhas[i].valor = qv::data::Currency::FromInt(10 + i % 90);
  for (auto _ : state) {
    qv::finance::receber::FormasRecebimento f;
    for (const auto& l : linhas) f.dinheiro += l.Liquido();
    benchmark::DoNotOptimize(qv::finance::receber::CalculaTotais(linhas, f));
  }
}
BENCHMARK(BM_RecebimentoDuzentosTitulos)->Unit(benchmark::kMicrosecond);

}  // namespace

// The window needs an application; offscreen, as the tests run.
