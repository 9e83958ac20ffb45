// A 50,000-row, 20-column answer: read by libpq alone into memory (the anchor), and carried by the
// local server over loopback, decoded and poured into the client's dataset as a list reads it.
// The two run interleaved in one process, so "ratio to anchor" (the anchor's time over the
// dataset's) reads 1 when the dataset is as fast as libpq and 0.67 at 1.5 times its time. The
// argument 1 has the answer asked compressed, as a client off loopback asks it, with the bytes that
// crossed for each answer. Run by
// hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "core/data/GatewaySQL.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

// Ten numbers and ten texts a row, as the server's own answer benchmark reads.
std::string Sql50000x20() {
  std::string colunas;
  for (int i = 0; i < 20; ++i)
    colunas += (i ? ", " : "") + (i % 2 ? "'TEXTO ' || (g * " + std::to_string(i) + ")" : "g + " + std::to_string(i)) +
               " AS c" + std::to_string(i);
  return "SELECT " + colunas + " FROM generate_series(1, 50000) g";
}

void BM_Resposta50000x20NoDataSet(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const std::string sql = Sql50000x20();
  PGconn* pg = PQconnectdb(env->pgDsn.c_str());
  if (PQstatus(pg) != CONNECTION_OK) {
    PQfinish(pg);
    return state.SkipWithError("no libpq connection");
  }
  qvnettest::ConexaoTeste con(*env, "qv_resposta_bench");
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  {
    qv::core::ConfiguracaoRede cfg = qv::core::ConfiguracaoRedeAtual();
    cfg.servidorComprimeSempre = state.range(0) != 0;
    qv::core::SetConfiguracaoRede(cfg);
  }
  std::uint64_t bytes = 0;
  std::size_t linhasPg = 0;
  int linhas = 0;
  // libpq's answer copied into memory, every value a string of its own.
  const auto ancora = [&] {
    PGresult* r = PQexec(pg, sql.c_str());
    const int n = PQntuples(r), m = PQnfields(r);
    std::vector<std::vector<std::string>> memoria(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto& linha = memoria[static_cast<std::size_t>(i)];
      linha.reserve(static_cast<std::size_t>(m));
      for (int j = 0; j < m; ++j) linha.emplace_back(PQgetvalue(r, i, j), static_cast<std::size_t>(PQgetlength(r, i, j)));
    }
    PQclear(r);
    linhasPg = memoria.size();
    benchmark::DoNotOptimize(memoria);
  };
  qvbench::MedirIntercaladoComAncora(
      state, ancora,
      [&] {
        qv::data::DataSet ds;
        const auto antes = qv::platform::httpTrafego();
        qv::core::GatewaySQL().Consulta(sql, qv::core::DestinoSQL(ds), "Bench");
        bytes = (qv::platform::httpTrafego() - antes).bytesRecebidos;
        linhas = ds.RecordCount();
        if (linhas != 50000) state.SkipWithError("the answer came short");
      },
      [] {});
  qv::core::TDAOConexao::SetInstancia(nullptr);
  PQfinish(pg);
  state.counters["linhas"] = linhas;
  state.counters["linhas_libpq"] = static_cast<double>(linhasPg);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Resposta50000x20NoDataSet)->ArgName("comprimida")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
