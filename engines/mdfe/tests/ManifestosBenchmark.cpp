#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/tests/MDFeFixtures.h"
#include "engines/mdfe/tests/MotorMDFeTestUtil.h"
#include "tests/support/AncoraRSA.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

namespace {

using qvbench::Rsa;

void AncoraRSA2048(benchmark::State& state) {
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), qvbench::AssinaturaAncora());
}
BENCHMARK(AncoraRSA2048)->Unit(benchmark::kMicrosecond);

// A road manifest of `documentos` CT-e unloaded in `municipios` municipalities.
void Preencher(pmdfeMDFe::TMDFe& m, int documentos, int municipios) {
  mdfe::teste::Rodoviario(m);
  m.infDoc.infMunDescarga.Clear();
  for (int i = 0; i < municipios; ++i) {
    auto& d = mdfe::teste::Descarga(m, mdfe::teste::kCampinas, "CAMPINAS");
    for (int j = i; j < documentos; j += municipios) d.infCTe.New().chCTe = mdfe::teste::ChaveDe(57, j + 1);
  }
  m.tot.qCTe = documentos;
}

// What a manifest goes through before it is sent: generate, sign, validate against the package
// (modal and document) and verify the signature.
void GerarAssinarValidarVerificar(benchmark::State& state) {
  mdfe::TMotorMDFe c;
  mdfe::teste::ConfigurarComponente(c);
  mdfe::TManifesto& man = c.Manifestos().Add();
  Preencher(man.MDFe(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  man.Assinar();  // loads the certificate and the schemas once
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    man.Assinar();
    man.Validar();
    if (!man.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  });
}
BENCHMARK(GerarAssinarValidarVerificar)->Args({500, 20})->Unit(benchmark::kMicrosecond);

// The same steps apart, to see where the time goes.
void EtapaDoEnvio(benchmark::State& state) {
  mdfe::TMotorMDFe c;
  mdfe::teste::ConfigurarComponente(c);
  mdfe::TManifesto& man = c.Manifestos().Add();
  Preencher(man.MDFe(), 500, 20);
  man.Assinar();
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    switch (state.range(0)) {
      case 0: man.GerarXML(); break;
      case 1: man.Assinar(); break;
      case 2: man.Validar(); break;
      default: benchmark::DoNotOptimize(man.VerificarAssinatura()); break;
    }
  });
}
BENCHMARK(EtapaDoEnvio)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
