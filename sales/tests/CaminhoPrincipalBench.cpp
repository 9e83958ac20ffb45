// The road benchmark: the main road of a sale (sales/tests/CaminhoPrincipal.h) behind a relay that holds
// each direction for half of the argument's round trip (0 and 40 ms). For each step it reports the requests
// it sent ("_req": every HTTP request of the client, the authority's and the cloud storage's included;
// "_srv": those the application server answered, the only ones that cross the relay; "_cmd": the statements
// they carried, a chain's steps included, so a statement added to an action shows while its requests stay),
// the kilobytes both ways and its time; "espera_link" is the 40 ms time over (server requests × round trip),
// the anchor being the link itself. Run with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include "core/net/ControleServidorAntigo.h"
#include "sales/tests/CaminhoPrincipal.h"
#include "tests/support/RelayAtraso.h"

namespace {

using namespace qvcaminho;
using Relogio = std::chrono::steady_clock;

struct Medida {
  double requisicoes = 0, servidor = 0, comandos = 0, kBytes = 0, ms = 0;
};

// The requests the application server has answered so far: its log has one line for each. The authority's
// and the cloud storage's requests (counted among the client's, never through the relay) are not in it.
class LogServidor {
 public:
  explicit LogServidor(const std::string& pasta) : arquivo_(pasta + "/server.err") {}
  double Requisicoes() {
    // Each line is written once its answer has gone: a moment for the last one's.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream f(arquivo_, std::ios::binary);
    f.seekg(lido_);
    std::string linha;
    while (std::getline(f, linha)) {
      if (linha.find(" /quorvane/") != std::string::npos) ++linhas_;
      lido_ += static_cast<std::streamoff>(linha.size() + 1);
    }
    return linhas_;
  }

 private:
  std::string arquivo_;
  std::streamoff lido_ = 0;
  double linhas_ = 0;
};

void BM_CaminhoPrincipal(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  // One relay and one connection for every run of the process; the round trip is set per run.
  static auto* relay = new qvtest::RelayAtraso(env->port, std::chrono::milliseconds(0));
  static const qvtest::ServerEnv viaRelay = [&] {
    auto e = *env;
    e.port = relay->Porta();
    return e;
  }();
  static Ambiente& a = *new Ambiente(viaRelay);
  // The environment lives as long as the process; its scratch installation goes with it.
  static const std::filesystem::path raiz = a.con.root;
  static const bool limpa = std::atexit([] { std::filesystem::remove_all(raiz); }) == 0;
  (void)limpa;
  LogServidor log(env->dir);
  relay->SetIdaEVolta(std::chrono::milliseconds(state.range(0)));

  std::vector<std::string> ordem;
  std::map<std::string, Medida> medidas;
  std::string falha;
  for (auto _ : state) {
    falha = PercorreCaminho(a, [&](const char* nome, const std::function<void()>& faz) {
      const double servidor = log.Requisicoes();
      const auto trafego = qv::platform::httpTrafego();
      const auto comandos = qv::core::TControleServidorAntigo::ComandosEnviados();
      const auto inicio = Relogio::now();
      // Each step is one action of the user (a click, a window opened).
      qv::core::TDAOConexao::NovaAcao();
      faz();
      const auto gasto = qv::platform::httpTrafego() - trafego;
      auto& m = medidas[nome];
      if (m.requisicoes == 0 && m.ms == 0) ordem.push_back(nome);
      m.requisicoes += static_cast<double>(gasto.requisicoes);
      m.servidor += log.Requisicoes() - servidor;
      m.comandos += static_cast<double>(qv::core::TControleServidorAntigo::ComandosEnviados() - comandos);
      m.kBytes += static_cast<double>(gasto.bytesEnviados + gasto.bytesRecebidos) / 1024.0;
      m.ms += std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
    });
    if (!falha.empty()) break;
  }
  if (!falha.empty()) return state.SkipWithError(falha.c_str());
  const double n = static_cast<double>(state.iterations());
  double requisicoes = 0, servidor = 0, ms = 0;
  for (const auto& nome : ordem) {
    const auto& m = medidas[nome];
    state.counters[nome + "_req"] = m.requisicoes / n;
    state.counters[nome + "_srv"] = m.servidor / n;
    state.counters[nome + "_cmd"] = m.comandos / n;
    servidor += m.servidor / n;
    state.counters[nome + "_kB"] = m.kBytes / n;
    state.counters[nome + "_ms"] = m.ms / n;
    requisicoes += m.requisicoes / n;
    ms += m.ms / n;
  }
  state.counters["total_req"] = requisicoes;
  state.counters["total_srv"] = servidor;
  state.counters["total_ms"] = ms;
  // Only the application server's requests cross the relay.
  if (state.range(0) > 0) state.counters["espera_link"] = ms / (servidor * static_cast<double>(state.range(0)));
}
BENCHMARK(BM_CaminhoPrincipal)->Arg(0)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
