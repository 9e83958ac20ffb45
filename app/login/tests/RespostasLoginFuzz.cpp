// Fuzz target of what the login, the registration and the settings read from outside, one text per input, the
// first byte picking the reader: the server's answer to the password check (as an accepted answer, and as a
// refusal's status with its body), the administration service's register of a customer, poured into the
// customer's fields, and a stored settings section of each kind, loaded and written back. Refusing a text is
// the reader's right (an exception, false); crashing, overflowing, reading out of bounds or leaking is not.
#include "app/configuracao/SecoesConfiguracao.h"
#include "app/login/CadastroClientes.h"
#include "app/login/ControleLogin.h"
#include "core/net/RESTClient.h"
#include "platform/data/DataSet.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using qvfuzz::Tenta;

constexpr long kRecusas[] = {400, 401, 403, 404, 409, 429, 500, 503};

using Secao = std::unique_ptr<qv::app::TSecaoConfiguracao> (*)();
#define QV_FUZZ_SECAO(Classe, LISTA) [] { return std::unique_ptr<qv::app::TSecaoConfiguracao>(new qv::app::Classe()); },
constexpr Secao kSecoes[] = {QV_SECOES_CONFIGURACAO(QV_FUZZ_SECAO)};
#undef QV_FUZZ_SECAO
constexpr std::size_t kQtdeSecoes = sizeof kSecoes / sizeof kSecoes[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  const std::string texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  const std::size_t escolha = dados[0] % (3 + kQtdeSecoes);
  if (escolha < 2) {
    qv::core::TRESTResponse r;
    r.ResponseCode = escolha == 0 ? 200 : kRecusas[texto.size() % (sizeof kRecusas / sizeof kRecusas[0])];
    r.BodyAsString = texto;
    Tenta([&] { qv::app::TControleLogin::LeVerificacao(r); });
  } else if (escolha == 2) {
    qv::data::DataSet clientes;
    Tenta([&] {
      qv::app::TCadastroClientes::CriaCamposCliente(clientes);
      qv::app::TCadastroClientes::DespejaResposta(texto, clientes);
    });
  } else {
    const auto secao = kSecoes[escolha - 3]();
    std::string erro;
    Tenta([&] {
      if (secao->CarregaJson(texto, erro)) secao->MontaJson();
    });
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
