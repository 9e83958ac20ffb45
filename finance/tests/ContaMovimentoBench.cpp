// A thousand movements to one account in one batch, the balance trigger included, committed on the
// local server. Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env).
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Conta.h"
#include "finance/ContaMovimento.h"
#include "finance/Financeiro.h"
#include "platform/data/DataSet.h"
#include "tests/support/TestEnv.h"

static void BM_MilMovimentosNumLote(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvnettest::ConexaoTeste con(*env, "qv_finance_bench");
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  qv::datamodel::RegistraMapeamento();
  qv::finance::RegistraClassesFinanceiro();
  qv::finance::TConta conta;
  conta.SetCampo("DESCRICAO", "BENCH");
  conta.SetCampo("ATIVO", "S");
  conta.SetCampo("CONTABANCARIA", "N");
  conta.SetCampo("GERABOLETO", "N");
  conta.Insere();
  const auto codConta = conta.GetCampo("CODIGO").AsInt64();
  const auto valor = *qv::data::Currency::Parse("1.25");
  auto& gw = qv::core::GatewaySQL();
  for (auto _ : state) {
    qv::finance::TContaMovimento chaves;
    const auto codigos = chaves.PegaFaixaGenerator(1000);
    gw.AbreTransacaoWeb();
    for (auto codigo : codigos) {
      qv::finance::TContaMovimento m;
      m.SetCampo("CODIGO", codigo);
      m.SetCampo("CODCONTA", codConta);
      m.SetCampo("TIPO", "C");
      m.SetCampo("VALOR", valor);
      m.SetCampo("DATA", qv::data::Date(2026, 12, 18));
      m.SetCampo("DESCRICAO", "LANCAMENTO DE TESTE");
      m.SetCampo("TIPODOCUMENTO", "I");
      m.SetCampo("CODDOCUMENTO", 0);
      m.SetCampo("CODCENTROCUSTO", 1);
      m.SetCampo("CODPLANOCONTAS", 1);
      m.Insere();
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (!gw.ComiteWeb("TContaMovimento")) state.SkipWithError("commit failed");
    const std::chrono::duration<double, std::milli> commit = std::chrono::steady_clock::now() - t0;
    state.counters["commit_ms"] = commit.count();
  }
  qv::data::DataSet ds;
  con.dao->SQLOpenExecute("SELECT con_vl_saldo_atual FROM conta WHERE con_cd_conta = " + std::to_string(codConta), ds,
                          "Bench");
  state.counters["saldo"] = ds.Fields(0).AsCurrency().ToDouble();
  gw.AbreTransacaoWeb();
  con.dao->SQLOpenExecute("DELETE FROM conta_movimento WHERE com_cd_conta = " + std::to_string(codConta), true, nullptr,
                          "Bench");
  con.dao->SQLOpenExecute("DELETE FROM conta WHERE con_cd_conta = " + std::to_string(codConta), true, nullptr, "Bench");
  gw.ComiteWeb("Bench");
  qv::core::TDAOConexao::SetInstancia(nullptr);
}
BENCHMARK(BM_MilMovimentosNumLote)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
