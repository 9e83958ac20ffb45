// 50 stored CT-e, each filled, signed, validated, sent to the local authority and recorded by its
// own driver, as the CT-e window sends them one by one. Run by hand with the "db" fixture's
// environment, as scripts/bench does.
#include <benchmark/benchmark.h>

#include "core/net/DAOConexao.h"
#include "fiscal/cte/envio/tests/CteEnvioFixture.h"
#include "platform/http/HttpClient.h"
#include "tests/support/BenchPrograma.h"

namespace {

class Ambiente : public qv::cte::teste::CteEnvioTest {
 public:
  void TestBody() override {}
  bool Prepara() {
    if (!qvtest::serverEnv()) return false;
    SetUp();
    qvtest::apagaEmpresaAoSair(empresa_, empresa_);
    Pessoas();
    return true;
  }
  std::vector<std::unique_ptr<qv::cte::TCte>> Lote() {
    std::vector<std::unique_ptr<qv::cte::TCte>> r;
    for (int i = 0; i < 50; ++i) r.push_back(NovoCte(++numero_));
    return r;
  }
  std::string UltimaMensagem() { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string(); }

 private:
  int numero_ = 1000;
};

Ambiente* Preparado() {
  static Ambiente* a = [] {
    auto* x = new Ambiente;
    return x->Prepara() ? x : nullptr;
  }();
  return a;
}

void Envia50CTe(benchmark::State& state) {
  Ambiente* a = Preparado();
  if (!a) return state.SkipWithError("no server environment");
  for (auto _ : state) {
    state.PauseTiming();
    auto lote = a->Lote();
    state.ResumeTiming();
    // The batch is one action of the user; the TLS handshakes of its requests are counted.
    qv::core::TDAOConexao::NovaAcao();
    const auto antes = qv::platform::httpTrafego();
    for (auto& c : lote) {
      qv::cte::TCteUtils driver;
      if (!driver.Envia(*c, "A")) return state.SkipWithError(("CT-e not sent: " + a->UltimaMensagem()).c_str());
    }
    const auto gasto = qv::platform::httpTrafego() - antes;
    state.counters["handshakes"] = static_cast<double>(gasto.handshakes);
    state.counters["requisicoes"] = static_cast<double>(gasto.requisicoes);
    state.PauseTiming();
    for (auto& c : lote)
      if (qv::cte::TCte lido; !lido.Read(c->GetCampo("CODIGO").AsString()) || lido.GetCampo("STATUS").AsString() != "A")
        return state.SkipWithError("not every CT-e authorised");
    state.ResumeTiming();
  }
}
BENCHMARK(Envia50CTe)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
