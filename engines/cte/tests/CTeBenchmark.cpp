#include "engines/cte/CTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/tests/CTeFixtures.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "engines/core/DFeUtil.h"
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

// What a send does before the network, for a CT-e of 100 NF-e keys: generate (with the QR code),
// sign, validate the modal and the document against the package, check the signature.
void GerarAssinarValidarVerificar(benchmark::State& state) {
  cte::TMotorCTe c;
  cte::teste::Configurar(c);
  cte::Conhecimento& d = c.Conhecimentos().Add();
  cte::TCTe& m = d.CTe();
  cte::teste::PreencherCTe(m);
  m.infCTeNorm.infDoc.infNFe.Clear();
  for (int i = 0; i < state.range(0); ++i)
    m.infCTeNorm.infDoc.infNFe.New().chave = DFeUtil::GerarChaveAcesso(
        35, m.ide.dhEmi, "04252011000110", 1, i + 1, 1, 10000000 + i, 55);
  d.Assinar();  // loads the certificate and the schemas once
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    d.Assinar();
    d.Validar();
    if (!d.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  });
}
BENCHMARK(GerarAssinarValidarVerificar)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
