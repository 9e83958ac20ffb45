// Fuzz target of the tax-data service's answers, one per input, the first byte picking the operation whose
// answer it is: the fiscal rules of products, product descriptions, the access history, changed and returned
// products. Reporting a bad answer is the reader's right (an exception, false, an element skipped); crashing,
// reading out of bounds, overflowing or leaking is not.
#include "taxfiles/audit/Imendes.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using qv::arquivosfiscais::TImendes;

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      std::vector<qv::arquivosfiscais::TProdutoRetornoRegras> l;
      std::string erro;
      TImendes::LeRegrasFiscais(t, l, erro);
    },
    [](const std::string& t) {
      std::vector<qv::arquivosfiscais::TDescricaoProduto> l;
      TImendes::LeDescricaoProduto(t, l);
    },
    [](const std::string& t) {
      std::vector<qv::arquivosfiscais::THistoricoAcesso> l;
      TImendes::LeHistoricoAcesso(t, l);
    },
    [](const std::string& t) {
      std::vector<qv::arquivosfiscais::TProdutosAlterados> l;
      TImendes::LeProdutosAlterados(t, l);
    },
    [](const std::string& t) {
      std::vector<qv::arquivosfiscais::TProdutosDevolvidos> l;
      TImendes::LeProdutosDevolvidos(t, l);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return qvfuzz::LeComUm(kLeituras, dados, tamanho);
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
