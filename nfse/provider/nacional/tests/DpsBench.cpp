// Writing, signing, compressing and encoding 1,000 DPS, each as the national standard sends it alone in its
// JSON body, against the RSA-2048 signature anchor: "ratio to anchor" is one RSA signature's time over one
// DPS's whole preparation.
#include "nfse/provider/nacional/tests/NotaNacional.h"
#include "tests/support/AncoraRSA.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace nacional_teste;

constexpr int kNotas = 1000;

void BM_DpsAssinadasComprimidas(benchmark::State& state) {
  ComponenteNacional c;
  PrepararAssinatura(c);
  c.SetProvedor(proPadraoNacional, ve100);
  const TNFSe base = NotaNacional();
  const auto medido = [&] {
    for (int i = 1; i <= kNotas; ++i) {
      c.NotasFiscais().Clear();
      auto& n = c.NotasFiscais().New().NFSe();
      n = base;
      n.IdentificacaoRps.Numero = std::to_string(i);
      c.GerarLote("1", 1, meUnitario);
      const auto& r = c.WebService().Gerar;
      if (r.Erros.Count() > 0) throw std::runtime_error(r.Erros[0].Descricao);
      if (r.ArquivoEnvio.rfind("{\"dpsXmlGZipB64\":", 0) != 0) throw std::runtime_error("corpo inesperado");
      benchmark::DoNotOptimize(r.ArquivoEnvio.size());
    }
  };
  const auto ancora = [] {
    for (int i = 0; i < kNotas; ++i) qvbench::Rsa().Assinar();
  };
  qvbench::MedirIntercaladoComAncora(state, ancora, medido);
  state.counters["s per DPS"] = benchmark::Counter(kNotas, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_DpsAssinadasComprimidas)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
