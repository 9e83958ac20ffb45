// Payables on the local server: paying 200 marked titles, each with a discount row, in one save;
// and the payables window's search among 100,000 titles of one company, seeded once (into the run's
// template under scripts/bench). Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or
// the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Financeiro.h"
#include "finance/pagar/PagamentoTituloPagar.h"
#include "finance/pagar/TituloPagar.h"
#include "platform/data/DataSet.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr std::int64_t kEmpresa = 990035;

class Sessao : public qvnettest::FakeSessao {
 public:
  using FakeSessao::FakeSessao;
  std::int64_t IDEmpresa() const override { return kEmpresa; }
};

struct Ambiente {
  explicit Ambiente(const qvtest::ServerEnv& env) : con(env, "qv_finance_pagar_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string&, const std::string&) {});
    qv::datamodel::RegistraMapeamento();
    qv::finance::RegistraClassesFinanceiro();
    sessao = std::make_unique<Sessao>(con.sessao->servidor_);
    auto& dao = *con.dao;
    const std::string e = std::to_string(kEmpresa);
    qv::data::DataSet ds;
    dao.SQLOpenExecute("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_empresa = " + e, ds, "Bench");
    if (ds.Fields(0).AsInteger() >= 100000) return;
    dao.AbreTransacaoWeb();
    dao.SQLOpenExecute("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede) SELECT 'FORNECEDOR ' || g, " + e +
                           ", " + std::to_string(sessao->IDRede()) + " FROM generate_series(1, 500) g",
                       true, nullptr, "Bench");
    dao.SQLOpenExecute(
        "INSERT INTO titulo_pagar (tpg_cd_codigo_externo, tpg_cd_empresa, tpg_cd_fornecedor, tpg_ds_numero_titulo, "
        "tpg_ds_titulo_pagar, tpg_vl_titulo_pagar, tpg_dt_vencimento, tpg_dt_titulo_pagar, tpg_fl_pago, tpg_fl_status) "
        "SELECT g, " + e + ", (SELECT array_agg(pes_cd_pessoa ORDER BY pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + e +
            ")[1 + g % 500], 'NF' || g, 'COMPRA', 10 + g % 1000, current_date + (g % 720) - 360, current_date - 400, "
            "CASE WHEN g % 3 = 0 THEN 'S' ELSE 'N' END, CASE WHEN g % 3 = 0 THEN 'P' ELSE 'A' END "
            "FROM generate_series(1, 100000) g",
        true, nullptr, "Bench");
    dao.ComiteWeb("Bench");
    // Only the table's owner may take the planner's figures: the server's role is refused.
    qvtest::ownerSql(env, "ANALYZE titulo_pagar");
  }
  ~Ambiente() { qv::core::TDAOConexao::SetInstancia(nullptr); }
  qvnettest::ConexaoTeste con;
  std::unique_ptr<Sessao> sessao;
};

std::unique_ptr<Ambiente> ambiente;

Ambiente* Prepara(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return nullptr;
  }
  if (!ambiente) ambiente = std::make_unique<Ambiente>(*env);
  // A seeding run stops at the seed: the program's copies of the template measure.
  if (qvtest::seedingRun()) {
    state.SkipWithError("seeded into the template");
    return nullptr;
  }
  return ambiente.get();
}

// 200 open titles paid in one save, each with a discount on its own chart entry.
void BM_Pagar200TitulosComDesconto(benchmark::State& state) {
  if (!Prepara(state)) return;
  auto& dao = *ambiente->con.dao;
  const std::string e = std::to_string(kEmpresa);
  for (auto _ : state) {
    state.PauseTiming();
    dao.AbreTransacaoWeb();
    dao.SQLOpenExecute("INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_cd_fornecedor, tpg_ds_numero_titulo, "
                       "tpg_ds_titulo_pagar, tpg_vl_titulo_pagar, tpg_dt_vencimento, tpg_dt_titulo_pagar, tpg_fl_pago, "
                       "tpg_fl_status) SELECT " + e + ", (SELECT min(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + e +
                       "), 'LOTE' || g, 'LOTE', 100, current_date, current_date, "
                       "'N', 'A' FROM generate_series(1, 200) g",
                       true, nullptr, "Bench");
    dao.ComiteWeb("Bench");
    qv::data::DataSet ds;
    dao.SQLOpenExecute("SELECT tpg_cd_titulo_pagar FROM titulo_pagar WHERE tpg_ds_titulo_pagar = 'LOTE' AND "
                       "tpg_fl_status = 'A' AND tpg_cd_empresa = " + e,
                       ds, "Bench");
    std::vector<qv::finance::LinhaPagamento> linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      qv::finance::LinhaPagamento l;
      l.codigo = ds.Fields(0).AsInteger();
      l.numeroTitulo = "LOTE";
      l.valor = *qv::data::Currency::Parse("100");
      l.desconto = *qv::data::Currency::Parse("5");
      l.pagamento = qv::data::Date::Hoje();
      l.conta = 1;
      l.centroCusto = 1;
      l.planoConta = 1;
      linhas.push_back(l);
    }
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (!linhas[i].subLinha) qv::finance::ConfirmaLinhaPagamento(linhas, i);
    for (auto& l : linhas) l.planoConta = 1;
    state.ResumeTiming();
    qv::finance::GravaPagamentoTitulos(linhas);
  }
  state.counters["titulos"] = 200;
}

// The window's default search: the company's open titles of one supplier by part of its name.
void BM_PesquisaTitulosEmAberto(benchmark::State& state) {
  if (!Prepara(state)) return;
  std::int64_t linhas = 0;
  for (auto _ : state) {
    qv::finance::TTituloPagar t;
    t.SetFiltro("STATUS", qv::core::tcIgual, "A");
    t.SetFiltro("NOMEFORNECEDOR", qv::core::tcLike, "FORNECEDOR 42");
    qv::data::DataSet ds;
    t.BDToClientDataset(ds);
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}

// The window's search with no filter but the status: the open titles (about 67,000), read as the
// window reads them: the whole search's figures and its first page.
void BM_PesquisaTodosEmAberto(benchmark::State& state) {
  if (!Prepara(state)) return;
  std::int64_t linhas = 0, titulos = 0;
  for (auto _ : state) {
    qv::finance::TTituloPagar t;
    t.SetFiltro("STATUS", qv::core::tcIgual, "A");
    qv::data::DataSet ds;
    using enum qv::data::TFieldType;
    const std::pair<const char*, qv::core::TFieldType> campos[] = {
        {"CODIGO", ftInteger}, {"VENCIMENTO", ftDate}, {"NUMEROTITULO", ftString},
        {"NOMEFORNECEDOR", ftString}, {"VALOR", ftCurrency}, {"STATUS", ftString}};
    for (const auto& [nome, tipo] : campos) ds.AddFieldDef(nome, tipo, tipo == ftString ? 60 : 0);
    ds.CreateDataSet();
    const std::string sql = t.SqlPesquisa(ds);
    titulos = qv::finance::TTituloPagar::Totais(sql, ds, qv::data::Date::Hoje()).quantidade;
    qv::core::GatewaySQL().Consulta(
        qv::finance::TTituloPagar::SqlPaginaPesquisa(sql, ds, qv::finance::kTitulosPorPagina, {}),
        qv::core::DestinoSQL(ds), "Bench");
    linhas = ds.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  state.counters["titulos"] = static_cast<double>(titulos);
}

}  // namespace

BENCHMARK(BM_Pagar200TitulosComDesconto)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaTitulosEmAberto)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PesquisaTodosEmAberto)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  // The suppliers and titles seeded and the payments written: no other benchmark finds them (in a
  // copy of the run's template, whose company this is, they go with the copy).
  qvtest::apagaEmpresaAoSair(kEmpresa, 0);
  qvbench::AoFim().push_back([] { ambiente.reset(); });
  return qvbench::Executa(argc, argv);
}
