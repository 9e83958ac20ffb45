// Monthly fees for 10,000 clients and annuities for 1,000 clients (12,000 titles), each written in
// one statement on the local server, from the reading of the clients to the commit. Run by hand
// with the "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Financeiro.h"
#include "finance/receber/GeracaoTitulos.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

// A company and network of its own, its clients seeded once per run and removed at the end.
struct Rede {
  Rede(const qvtest::ServerEnv& env, int clientes, bool mensalidade)
      : env(env), con(env, "qv_receber_bench"), empresa(qvnettest::NovaEmpresa(960000)) {
    // The company goes whole, with its network, the server's sessions of it and its numbering, once the
    // program has ended; a row left fails it.
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::finance::RegistraClassesFinanceiro();
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    const std::string e = std::to_string(empresa), n = std::to_string(clientes);
    Executa({"INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_cliente) "
             "SELECT g, 'CLIENTE ' || g, " + e + ", " + e + ", 'S' FROM generate_series(1, " + n + ") g",
             std::string("INSERT INTO cliente (cli_cd_pessoa, cli_fl_geramensalidade, cli_cd_diamesmensalidade, "
                         "cli_vl_valormensalidade, cli_fl_geraanuidade, cli_cd_mes_vencimento_anuidade, "
                         "cli_cd_dia_mes_anuidade, cli_vl_valor_anuidade) SELECT pes_cd_pessoa, ") +
                 (mensalidade ? "'S'" : "'N'") + ", 1 + pes_cd_codigo_externo % 31, 99.90, " +
                 (mensalidade ? "'N'" : "'S'") + ", 3, 1 + pes_cd_codigo_externo % 31, 1200 FROM pessoa "
                 "WHERE pes_cd_empresa = " + e});
  }
  ~Rede() {
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  // The seed and its removal are the owner's: the program's role draws no keys in a statement of its own,
  // so its INSERT ... SELECT of ten thousand people is refused (and the case would die unreported).
  void Executa(std::initializer_list<std::string> sqls) {
    for (const auto& s : sqls) qvtest::ownerSql(env, s);
  }
  const qvtest::ServerEnv& env;
  qvnettest::ConexaoTeste con;
  int empresa;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

void BM_MensalidadesDezMilClientes(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  try {
    Rede rede(*env, 10000, true);
    for (auto _ : state) {
      const auto fees = qv::finance::GeraMensalidades(5, qv::data::Date(2025, 4, 20));
      state.counters["titulos"] = qv::finance::GravaMensalidades(fees, qv::data::Date(2025, 4, 20));
      state.PauseTiming();
      rede.Executa({"DELETE FROM titulo_receber WHERE tre_cd_empresa = " + std::to_string(rede.empresa)});
      state.ResumeTiming();
    }
  } catch (const std::exception& x) {
    state.SkipWithError((std::string("the fees were not written: ") + x.what()).c_str());
  }
}
BENCHMARK(BM_MensalidadesDezMilClientes)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_AnuidadesMilClientes(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  try {
    Rede rede(*env, 1000, false);
    for (auto _ : state) {
      auto clientes = qv::finance::PesquisaClientesGeraAnuidade(3);
      state.counters["titulos"] = qv::finance::GeraAnuidades(clientes, 3, qv::data::Date(2025, 3, 1));
      state.PauseTiming();
      rede.Executa({"DELETE FROM titulo_receber WHERE tre_cd_empresa = " + std::to_string(rede.empresa)});
      state.ResumeTiming();
    }
  } catch (const std::exception& x) {
    state.SkipWithError((std::string("the annuities were not written: ") + x.what()).c_str());
  }
}
BENCHMARK(BM_AnuidadesMilClientes)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
