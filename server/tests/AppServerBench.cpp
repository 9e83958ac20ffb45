// Round trips to the local server over loopback HTTP with keep-alive. Run by hand with the "db"
// fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

static void BM_ConsultaRoundTrip(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvtest::ServerClient client(*env);
  for (auto _ : state) {
    auto a = client.consulta({"SELECT 1"});
    if (a.status != 200) state.SkipWithError("consulta failed");
  }
}
BENCHMARK(BM_ConsultaRoundTrip)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_Executa100Statements(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvtest::ServerClient client(*env);
  const std::string t = "bench_" + std::to_string(getpid());
  qvtest::ownerSql(*env, "CREATE TABLE IF NOT EXISTS " + t + " (id serial PRIMARY KEY, nome varchar(40), valor numeric(18,2))");
  std::vector<std::string> batch;
  for (int i = 0; i < 100; ++i)
    batch.push_back("INSERT INTO " + t + " (nome, valor) VALUES ('ITEM " + std::to_string(i) + "', 10.50)");
  for (auto _ : state) {
    auto a = client.executa(batch);
    if (a.status != 200) state.SkipWithError("executa failed");
  }
  qvtest::ownerSql(*env, "DROP TABLE " + t);
}
BENCHMARK(BM_Executa100Statements)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
