// Fuzz target of the provider engine's readers of outside data, unit by unit: the first two bytes pick
// a provider and layout version of the provider table that has a unit (ABRASF families, the national
// standard, the own layouts), the third the answer to read or the document reader (RPS or note), and the
// rest is the text: one read a run. Refusing a malformed input is the reader's right;
// crashing, reading out of bounds or leaking is not.
#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/nacional/Registro.h"
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "nfse/provider/proprio/tests/UnidadesNumeradas.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvfuzz::Tenta;

using namespace nfse::provider;

// The answer readers are the layouts' own, reached through the base for whichever unit was made.
struct Acesso : TNFSeXProvider {
#define QV_USA(S, R) using TNFSeXProvider::LerResposta##S;
  QV_NFSE_GRUPOS(QV_USA)
#undef QV_USA
};

using Leitura = void (*)(TNFSeXProvider&, const std::string&);
const std::vector<Leitura>& Leituras() {
  static const std::vector<Leitura> leituras = {
#define QV_LEITURA(S, R)                                          \
  [](TNFSeXProvider& p, const std::string& texto) {           \
    R& r = p.S##Response();                                       \
    r.Clear();                                                    \
    r.SetXmlRetorno(texto);                                       \
    (p.*(&Acesso::LerResposta##S))(r);                            \
  },
      QV_NFSE_GRUPOS(QV_LEITURA)
#undef QV_LEITURA
  };
  return leituras;
}

using qvnfseteste::Unidade;
using qvnfseteste::Unidades;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho < 3 || Unidades().empty()) return 0;
  const Unidade& unidade = Unidades()[((dados[0] << 8) | dados[1]) % Unidades().size()];
  // One past the answers: the document reader.
  const std::size_t leitura = dados[2] % (Leituras().size() + 1);
  const std::string texto(reinterpret_cast<const char*>(dados) + 3, tamanho - 3);

  // One component per unit, made once: making one reads the unit's settings, which would take most of
  // every run; each answer is cleared before it is read.
  static std::map<std::size_t, std::unique_ptr<TMotorNFSeX>> componentes;
  auto& componente = componentes[static_cast<std::size_t>(&unidade - Unidades().data())];
  if (!componente) {
    componente = std::make_unique<TMotorNFSeX>();
    componente->Configuracoes().Arquivos().Salvar = false;
    Tenta([&] { componente->SetProvedor(unidade.provedor, unidade.versao); });
  }
  auto* provedor = dynamic_cast<TNFSeXProvider*>(componente->Provider().get());
  if (!provedor) return 0;
  provedor->GetConfigSchemas().Validar = false;
  if (leitura < Leituras().size()) {
    Tenta([&] { Leituras()[leitura](*provedor, texto); });
    return 0;
  }
  Tenta([&] {
    TNFSe nota;
    TtpXML tipo = txmlRPS;
    std::string tratado;
    provedor->LerXML(texto, nota, tipo, tratado);
  });
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
