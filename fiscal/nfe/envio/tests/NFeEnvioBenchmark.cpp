// A lot of 50 stored NF-e of 10 items each: filled, signed, validated, sent to the local authority,
// answered by receipt and recorded in one batch (with the status-transition hook). Run by hand with
// the "db" fixture's environment, as scripts/bench does.
#include <benchmark/benchmark.h>

#include "core/net/DAOConexao.h"
#include "fiscal/nfe/envio/EnvioLote.h"
#include "fiscal/nfe/envio/tests/NFeEnvioFixture.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "platform/http/HttpClient.h"
#include "tests/support/BenchPrograma.h"

namespace {

struct Efeitos : qv::nfe::IEfeitosNFe {
  int transicoes = 0;
  void NaTransicao(qv::nfe::TNFe&, std::string_view) override { ++transicoes; }
  void NaExclusao(qv::nfe::TNFe&) override {}
};

class Ambiente : public qvenviotest::NFeEnvioTest {
 public:
  void TestBody() override {}
  bool Prepara() {
    if (!qvtest::serverEnv()) return false;
    SetUp();
    qvtest::apagaEmpresaAoSair(empresa_, empresa_);
    qv::nfe::RegistraEfeitosNFe("benchmark", efeitos);
    return true;
  }
  std::vector<std::unique_ptr<qv::nfe::TNFe>> Lote() {
    std::vector<std::unique_ptr<qv::nfe::TNFe>> r;
    for (int i = 0; i < 50; ++i) r.push_back(NovaNota(10));
    return r;
  }
  std::string UltimaMensagem() { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string(); }
  std::shared_ptr<Efeitos> efeitos = std::make_shared<Efeitos>();
};

Ambiente* Preparado() {
  static Ambiente* a = [] {
    auto* x = new Ambiente;
    return x->Prepara() ? x : nullptr;
  }();
  return a;
}

void EnvioLote50NFe10Itens(benchmark::State& state) {
  Ambiente* a = Preparado();
  if (!a) return state.SkipWithError("no server environment");
  for (auto _ : state) {
    state.PauseTiming();
    auto lote = a->Lote();
    std::vector<qv::nfe::TNFe*> lista;
    for (auto& n : lote) lista.push_back(n.get());
    const int antes = a->efeitos->transicoes;
    state.ResumeTiming();
    // The lot is one action of the user; the TLS handshakes of its requests are counted.
    qv::core::TDAOConexao::NovaAcao();
    const auto trafego = qv::platform::httpTrafego();
    if (!qv::nfe::TEnvioLoteUseCase::executar(lista)) return state.SkipWithError(("lot not sent: " + a->UltimaMensagem()).c_str());
    if (a->efeitos->transicoes - antes != 50) return state.SkipWithError("not every note authorised");
    const auto gasto = qv::platform::httpTrafego() - trafego;
    state.counters["handshakes"] = static_cast<double>(gasto.handshakes);
    state.counters["requisicoes"] = static_cast<double>(gasto.requisicoes);
  }
}
BENCHMARK(EnvioLote50NFe10Itens)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
