#include "fiscal/nfe/engine/tests/ZIRoNFeTestUtil.h"

#include <benchmark/benchmark.h>

namespace {

// One full pass of what a send does before the network: generate, sign, schema-validate and
// check the signature of a 20-item NF-e.
void GerarAssinarValidarVerificar(benchmark::State& state) {
  nfe::TZIRoNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();  // loads the certificate and the schema once
  for (auto _ : state) {
    nota.Assinar();
    nota.Validar();
    if (!nota.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  }
}
BENCHMARK(GerarAssinarValidarVerificar)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same steps apart, to see where the time goes.
void EtapaDoEnvio(benchmark::State& state) {
  nfe::TZIRoNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, 20);
  nota.Assinar();
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: nota.GerarXML(); break;
      case 1: nota.Assinar(); break;
      case 2: nota.Validar(); break;
      default: benchmark::DoNotOptimize(nota.VerificarAssinatura()); break;
    }
  }
}
BENCHMARK(EtapaDoEnvio)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same pass with another document each time, as in a real run: nothing read for one document
// can serve the next.
void GerarAssinarValidarVerificarNotasDistintas(benchmark::State& state) {
  nfe::TZIRoNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();
  int numero = nota.NFe().Ide.nNF;
  for (auto _ : state) {
    nota.NFe().Ide.nNF = ++numero;
    nota.Assinar();
    nota.Validar();
    if (!nota.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  }
}
BENCHMARK(GerarAssinarValidarVerificarNotasDistintas)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
