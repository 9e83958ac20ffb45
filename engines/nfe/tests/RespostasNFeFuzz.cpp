// Fuzz target of the authorities' answers an NF-e issuer reads, one answer per input: the first byte picks
// the reader (the key's situation, the batch receipt, the voiding, the consumer-receipt CSC, and the answers
// every kind shares: the receipt query, the service status and the taxpayer register), the rest is the
// answer. Refusing a malformed answer is the reader's right; crashing, reading out of bounds or leaking is not.
#include "engines/core/Leitor.h"
#include "engines/core/comp/ConsCad.h"
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/core/comp/ConsStatServ.h"
#include "engines/nfe/AdmCSCNFCe.h"
#include "engines/nfe/NFeWebServices.h"
#include "engines/nfe/RetConsSitNFe.h"
#include "engines/nfe/RetEnvNFe.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using qvfuzz::Tenta;

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      nfe::TRetConsSitNFe r;
      r.Leitor().Arquivo = t;
      r.LerXml();
    },
    [](const std::string& t) {
      nfe::TretEnvNFe r;
      r.Leitor().Arquivo = t;
      r.LerXml();
    },
    [](const std::string& t) {
      nfe::TRetInutNFe r;
      r.LerXml(t);
    },
    [](const std::string& t) {
      nfe::TRetAdmCSCNFCe r;
      r.Leitor().Arquivo = t;
      r.LerXml();
    },
    [](const std::string& t) {
      dfe::TRetConsReciDFe r("NFe");
      r.Leitor.Arquivo = t;
      r.LerXML();
    },
    [](const std::string& t) {
      dfe::TRetConsStatServ r;
      r.XmlRetorno = t;
      r.LerXml();
    },
    [](const std::string& t) {
      dfe::TRetConsCad r;
      r.XmlRetorno = t;
      r.LerXML();
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return qvfuzz::LeComUm(kLeituras, dados, tamanho);
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
