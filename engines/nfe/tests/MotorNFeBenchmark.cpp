#include "engines/nfe/tests/MotorNFeTestUtil.h"
#include "tests/support/AncoraRSA.h"
#include "tests/support/BenchAnchor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using qvbench::Rsa;

void AncoraRSA2048(benchmark::State& state) {
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), qvbench::AssinaturaAncora());
}
BENCHMARK(AncoraRSA2048)->Unit(benchmark::kMicrosecond);

// Generate and sign a 20-item NF-e: what issuing costs before validation.
void GerarAssinar(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();  // loads the certificate once
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] { nota.Assinar(); });
}
BENCHMARK(GerarAssinar)->Arg(20)->Unit(benchmark::kMicrosecond);

// One full pass of what a send does before the network: generate, sign, schema-validate and
// check the signature of a 20-item NF-e.
void GerarAssinarValidarVerificar(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();  // loads the certificate and the schema once
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    nota.Assinar();
    nota.Validar();
    if (!nota.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  });
}
BENCHMARK(GerarAssinarValidarVerificar)->Arg(20)->Unit(benchmark::kMicrosecond);

// The same steps apart, to see where the time goes.
void EtapaDoEnvio(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, 20);
  nota.Assinar();
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    switch (state.range(0)) {
      case 0: nota.GerarXML(); break;
      case 1: nota.Assinar(); break;
      case 2: nota.Validar(); break;
      default: benchmark::DoNotOptimize(nota.VerificarAssinatura()); break;
    }
  });
}
BENCHMARK(EtapaDoEnvio)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The same pass with another document each time, as in a real run: nothing read for one document
// can serve the next.
void GerarAssinarValidarVerificarNotasDistintas(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();
  int numero = nota.NFe().Ide.nNF;
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    nota.NFe().Ide.nNF = ++numero;
    nota.Assinar();
    nota.Validar();
    if (!nota.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  });
}
BENCHMARK(GerarAssinarValidarVerificarNotasDistintas)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
