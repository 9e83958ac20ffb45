// One company's workstations saving orders beside as many spread over eight companies, and the draw of
// an order's number over a company's orders, from a server in the benchmark's own process on the run's
// database (the "db" fixture's, or a copy of the run's template where other networks hold their rows).
// Run by hand or by scripts/bench.
#include "server/AppServer.h"
#include "server/tests/ServerClient.h"
#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using Relogio = std::chrono::steady_clock;

namespace {

// A server of the benchmark's own, with a pool that one network may use whole: what is measured is a
// company's saves against other companies' of its network, not a network's share of the pool.
struct Servidor {
  std::unique_ptr<qvserver::AppServer> app;
  std::thread serve;
  int porta = 0;
  explicit Servidor(const qvtest::ServerEnv& env) {
    qvserver::ServerConfig c;
    c.port = 0;
    c.authUser = "teste";
    c.authPasswordHash = qv::text::hashPassword("segredo", 1000);
    c.databaseDsn = env.pgDsn;
    c.databaseSqlDsn = env.sqlDsn;
    c.databaseLoginDsn = env.loginDsn;
    c.poolSize = 16;
    c.poolPerNetwork = 16;
    c.threads = 512;
    c.housekeepingEvery = 0;
    app = std::make_unique<qvserver::AppServer>(c);
    porta = app->bind();
    serve = std::thread([this] { app->serve(); });
  }
  ~Servidor() {
    app->stop();
    serve.join();
  }
};

struct Medida {
  double porSegundo = 0, p50 = 0, p99 = 0;
  long long feitas = 0, falhas = 0;
};

// `estacoes` workstations saving orders for `segundos`, as the program saves one (its key step, the
// order without its number, two items), workstation i in company `empresas[i % n]`; a busy answer
// (429) is sent again after its Retry-After, as the program does, its wait counted in the save's time.
Medida Grava(const Servidor& s, const std::vector<std::pair<std::string, std::string>>& empresas, int estacoes, double segundos) {
  std::vector<double> ms;
  std::mutex m;
  std::atomic<long long> feitas{0}, falhas{0};
  std::atomic<bool> fim{false};
  std::vector<std::thread> t;
  for (int i = 0; i < estacoes; ++i)
    t.emplace_back([&, i] {
      const auto& [empresa, sessao] = empresas[static_cast<std::size_t>(i) % empresas.size()];
      qvtest::ServerClient cl("127.0.0.1", s.porta, 1, "teste", "segredo");
      cl.session = sessao;
      const json pedido = json::array(
          {{{"nome", "k"}, {"chaves", {{"tabela", "public.pedido"}, {"quantas", 1}}}},
           {{"nome", "p"},
            {"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa, ped_vl_valorliquido) VALUES ($1, " + empresa +
                        ", 10) RETURNING ped_cd_pedido, ped_cd_numeropedido"},
            {"parametros", {"k[1].chave"}}},
           {{"sql", "INSERT INTO public.pedido_item (pei_cd_pedido, pei_cd_ordem, pei_vl_quantidade, pei_vl_valorunitario) "
                    "VALUES ($1, 1, 1, 6), ($1, 2, 2, 2)"},
            {"parametros", {"p.ped_cd_pedido"}}}});
      std::vector<double> meus;
      while (!fim) {
        const auto inicio = Relogio::now();
        auto a = cl.cadeia(pedido);
        for (int vez = 0; a.status == 429 && vez < 100 && !fim; ++vez) {
          std::this_thread::sleep_for(std::chrono::seconds(std::max(1, std::atoi(a.retryAfter.c_str()))));
          a = cl.cadeia(pedido);
        }
        if (fim && a.status == 429) break;
        meus.push_back(std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count());
        ++(a.status == 200 ? feitas : falhas);
      }
      std::lock_guard l(m);
      ms.insert(ms.end(), meus.begin(), meus.end());
    });
  const auto inicio = Relogio::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
  fim = true;
  for (auto& x : t) x.join();
  Medida r;
  r.feitas = feitas;
  r.falhas = falhas;
  r.porSegundo = static_cast<double>(feitas) / std::chrono::duration<double>(Relogio::now() - inicio).count();
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    r.p50 = ms[ms.size() / 2];
    r.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  return r;
}

// Eight companies of one network of the benchmark's own, each with a logged session.
std::vector<std::pair<std::string, std::string>> Empresas(const qvtest::ServerEnv& env, std::int64_t base) {
  std::vector<std::pair<std::string, std::string>> e;
  for (int k = 0; k < 8; ++k) e.emplace_back(std::to_string(base + k), qvtest::sessionOfCompany(env, base + k, base));
  return e;
}

void Apaga(const qvtest::ServerEnv& env, std::int64_t base) {
  for (int k = 0; k < 8; ++k) {
    const std::string e = std::to_string(base + k);
    qvtest::ownerSql(env, "DELETE FROM public.pedido_item WHERE tenancia_empresa = " + e + "; DELETE FROM public.pedido WHERE "
                          "ped_cd_empresa = " + e + "; DELETE FROM public.numeracao_documento WHERE empresa = " + e);
    qvtest::apagaEmpresa(env, base + k, base);
  }
}

}  // namespace

// `estacoes` workstations of one company save orders for a while, and as many over eight companies of
// the same network: their saves a second and latencies side by side (the one company's figure over the
// eight companies' as `razao_por_segundo` and `razao_p99`). Before the company's numbers were drawn
// apart from its saves, one company's eight workstations took turns on its counter's row, held to each
// save's commit: 193-252 saves a second beside 805-1,100 of eight companies.
static void BM_PedidosDeUmaEmpresaAoLadoDeOito(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env || env->sqlDsn.empty()) return state.SkipWithError("no server environment with the program's role");
  const int estacoes = static_cast<int>(state.range(0));
  const double segundos = qvbench::Tamanho(15.0, 1.0);
  const std::int64_t base = 8500000 + qvtest::uniqueNumber(8);
  Servidor servidor(*env);
  const auto empresas = Empresas(*env, base);
  Medida muitas, uma;
  for (auto _ : state) {
    Grava(servidor, empresas, estacoes, qvbench::Tamanho(3.0, 0.5));  // the caches and the counters, warm
    muitas = Grava(servidor, empresas, estacoes, segundos);
    uma = Grava(servidor, {empresas.front()}, estacoes, segundos);
  }
  Apaga(*env, base);
  state.counters["oito_por_s"] = muitas.porSegundo;
  state.counters["oito_p50_ms"] = muitas.p50;
  state.counters["oito_p99_ms"] = muitas.p99;
  state.counters["uma_por_s"] = uma.porSegundo;
  state.counters["uma_p50_ms"] = uma.p50;
  state.counters["uma_p99_ms"] = uma.p99;
  state.counters["falhas"] = static_cast<double>(muitas.falhas + uma.falhas);
  state.counters["razao_por_segundo"] = uma.porSegundo > 0 ? muitas.porSegundo / uma.porSegundo : 0;
  state.counters["razao_p99"] = muitas.p99 > 0 ? uma.p99 / muitas.p99 : 0;
  if (muitas.falhas + uma.falhas > 0) state.SkipWithError("saves failed");
}
BENCHMARK(BM_PedidosDeUmaEmpresaAoLadoDeOito)->ArgName("estacoes")->Arg(8)->Arg(200)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The draw of a company's next order number, the program's (`proximo_numero_documento`, a request of its
// own) and the server's before a save (`numeros_da_gravacao`), over a company holding `pedidos` orders:
// each draw's mean time. Before, the draw read every order of the company: 0.09 ms at none, 1.6 ms at
// 10,000, 15.1 ms at 100,000.
static void BM_NumeroDoPedidoSobre(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env || env->sqlDsn.empty()) return state.SkipWithError("no server environment with the program's role");
  const long long pedidos = qvbench::Tamanho(static_cast<long long>(state.range(0)), std::min<long long>(state.range(0), 100));
  const std::int64_t e = 8600000 + qvtest::uniqueNumber();
  const std::string es = std::to_string(e);
  const std::string sessao = qvtest::sessionOfCompany(*env, e, e);
  // The company's orders, numbered 1 to N as the counter left them.
  qvtest::ownerSql(*env, "ALTER TABLE public.pedido DISABLE TRIGGER pedido_numero_ao_gravar; INSERT INTO public.pedido (ped_cd_empresa, "
                         "ped_cd_numeropedido, ped_vl_valorliquido) SELECT " + es + ", n, 10 FROM generate_series(1, " +
                             std::to_string(pedidos) + ") n; ALTER TABLE public.pedido ENABLE TRIGGER pedido_numero_ao_gravar; "
                             "INSERT INTO public.numeracao_documento (documento, empresa, ultimo) VALUES ('PEDIDO', " + es + ", " +
                             std::to_string(pedidos) + ") ON CONFLICT (documento, empresa) DO UPDATE SET ultimo = EXCLUDED.ultimo; "
                             "ANALYZE public.pedido");
  PGconn* c = PQconnectdb(env->sqlDsn.c_str());
  const std::string prefixo = "BEGIN; SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(sessao) + "'; ";
  const auto mede = [&](const std::string& sql) {
    const int vezes = qvbench::Tamanho(500, 5);
    const auto inicio = Relogio::now();
    for (int i = 0; i < vezes; ++i) {
      PGresult* r = PQexec(c, (prefixo + sql + "; COMMIT").c_str());
      const bool bem = PQresultStatus(r) == PGRES_COMMAND_OK;
      PQclear(r);
      if (!bem) return -1.0;
    }
    return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count() / vezes;
  };
  double programa = 0, servidor = 0;
  for (auto _ : state) {
    programa = mede("SELECT public.proximo_numero_documento('PEDIDO', " + es + ")");
    servidor = mede("SELECT public.numeros_da_gravacao('public.pedido', 1)");
  }
  PQfinish(c);
  qvtest::ownerSql(*env, "DELETE FROM public.pedido WHERE ped_cd_empresa = " + es + "; DELETE FROM public.numeracao_documento WHERE "
                         "empresa = " + es);
  qvtest::apagaEmpresa(*env, e, e);
  if (programa < 0 || servidor < 0) return state.SkipWithError("a draw failed");
  state.counters["programa_ms"] = programa;
  state.counters["servidor_ms"] = servidor;
}
BENCHMARK(BM_NumeroDoPedidoSobre)->ArgName("pedidos")->Arg(0)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
