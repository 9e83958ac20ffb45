// Round trips to the local server over loopback HTTP with keep-alive. Run by hand with the "db"
// fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include "server/tests/ServerClient.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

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

// The anchor of the round trip: a bare libpq "SELECT 1" on the same cluster, from 1 or 8 clients
// at once, each with its connection. The consulta benchmarks below print their rate against it.
static double SegundosSelect1(int clientes) {
  const auto* env = qvtest::serverEnv();
  std::vector<double> porCliente(static_cast<std::size_t>(clientes), 0);
  std::vector<std::thread> threads;
  for (int c = 0; c < clientes; ++c) {
    threads.emplace_back([&, c] {
      PGconn* con = PQconnectdb(env->pgDsn.c_str());
      auto select1 = [&] { PQclear(PQexec(con, "SELECT 1")); };
      for (int i = 0; i < 200; ++i) select1();
      porCliente[static_cast<std::size_t>(c)] = qvbench::SegundosPorChamada(select1, 2000);
      PQfinish(con);
    });
  }
  for (auto& t : threads) t.join();
  std::sort(porCliente.begin(), porCliente.end());
  return porCliente[porCliente.size() / 2];
}

static double SegundosAncora(int clientes) {
  static const double um = SegundosSelect1(1);
  static const double oito = SegundosSelect1(8);
  return clientes == 1 ? um : oito;
}

static void BM_AncoraLibpqSelect1(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const double ancora = SegundosAncora(state.threads());
  PGconn* con = PQconnectdb(env->pgDsn.c_str());
  if (PQstatus(con) != CONNECTION_OK) state.SkipWithError("libpq connection failed");
  qvbench::MedirContraAncora(state, ancora, [&] { PQclear(PQexec(con, "SELECT 1")); });
  PQfinish(con);
}
BENCHMARK(BM_AncoraLibpqSelect1)->Threads(1)->Threads(8)->UseRealTime();

static void BM_ConsultaContraAncora(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const double ancora = SegundosAncora(state.threads());
  qvtest::ServerClient client(*env);
  qvbench::MedirContraAncora(state, ancora, [&] {
    if (client.consulta({"SELECT 1"}).status != 200) state.SkipWithError("consulta failed");
  });
}
BENCHMARK(BM_ConsultaContraAncora)->Threads(1)->Threads(8)->UseRealTime();

BENCHMARK_MAIN();
