// Fuzz target of the classic NFS-e engine's readers of outside data: an RPS or returned note and the
// municipal answers (notes list, batch receipt, batch situation, cancellation, session, link), and the
// cleaning of an answer. The first byte names the municipal system (its place in the engine's list), the
// second the reader, the rest is the text, so the fuzzer reaches every system's readers with one read a
// run; the seeds carry the bytes of the system that wrote them. Refusing a malformed input is the reader's
// right; crashing, reading out of bounds or leaking is not.
#include "nfse/classic/NFSe.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/RetornoNFSe.h"
#include "nfse/classic/pnfsConversao.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

using qvfuzz::Tenta;

using namespace nfse::classic;

template <class R>
void Le(TnfseProvedor provedor, const std::string& texto) {
  Tenta([&] {
    R r;
    r.Leitor.Arquivo = texto;
    r.Provedor = provedor;
    r.LerXml();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho < 2) return 0;
  const auto provedor = static_cast<TnfseProvedor>(dados[0] % kQuantidadeProvedores);
  const std::string texto(reinterpret_cast<const char*>(dados) + 2, tamanho - 2);
  switch (dados[1] % 8) {
    case 0:
      Tenta([&] {
        TNFSe nota;
        TNFSeR leitor(nota);
        leitor.Leitor.Arquivo = texto;
        // Without a provider the reader finds it through the municipality file of the tests.
        leitor.Provedor = provedor;
        leitor.PathIniCidades = NFSE_ARQINI;
        leitor.LerXml();
      });
      break;
    case 1: Le<TRetornoNFSe>(provedor, texto); break;
    case 2: Le<TretEnvLote>(provedor, texto); break;
    case 3: Le<TretSitLote>(provedor, texto); break;
    case 4: Le<TretCancNFSe>(provedor, texto); break;
    case 5: Le<TretAbrirSessao>(provedor, texto); break;
    case 6: Le<TretURL>(provedor, texto); break;
    default: Tenta([&] { LimparRetorno(texto, provedor); }); break;
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
