// Fuzz target of what the server reads from a request before any of it runs: the body as JSON, its
// members, the batch of statements (or a chain's, with its names, bindings and key steps) and the check of each statement against what each endpoint runs,
// with and without the key columns of its targets.
// A body that starts with '{' goes through the JSON path; any other text is one statement of a batch.
// Refusing a request is the server's right (invalid_argument, StatementError); crashing or leaking is not.
#include "server/Database.h"
#include "server/Requests.h"
#include "server/StatementCheck.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

// The schema's own functions as the check asks for them: a few of the program's, in any schema.
bool Propria(const std::string& schema, const std::string& nome) {
  return (schema.empty() || schema == "public" || schema == "relatorio") &&
         (nome == "proximo_numero_documento" || nome == "numera_codigo_externo" || nome == "unidade_cte_sigla");
}

// Every table as the check sees one with a key: `id`, the primary key drawn from a sequence, a second
// column drawn from another, and two plain ones; so the key columns' values, defaults and bindings
// are walked for any target a statement names.
std::vector<qvserver::TableColumn> Colunas(const std::string&, const std::string& tabela) {
  if (tabela.empty() || tabela[0] == 'x') return {};
  return {{"id", true, "t_id_seq", true}, {"numero", true, "t_numero_seq", false}, {"empresa", false, "", false},
          {"n", false, "", false}};
}

void Confere(const std::vector<qvserver::Statement>& lote) {
  for (auto ponto : {qvserver::Endpoint::Consulta, qvserver::Endpoint::Executa}) {
    try {
      qvserver::checkBatch(lote, ponto, Propria);
    } catch (const std::exception&) {
    }
    // With the key columns looked at, while clients draw keys and once they may not.
    for (const bool tiram : {true, false}) {
      qvserver::CheckRules regras;
      regras.columns = Colunas;
      regras.clientDraws = tiram;
      try {
        qvserver::checkBatch(lote, ponto, Propria, regras);
      } catch (const std::exception&) {
      }
    }
  }
  for (const auto& s : lote) (void)qvserver::isKeyOrLockStatement(s.sql);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  if (!texto.empty() && texto[0] == '{') {
    // Read once: the batch and the chain readers take the same body.
    nlohmann::json corpo;
    try {
      corpo = qvserver::parseBody(texto);
    } catch (const std::exception&) {
      return 0;
    }
    try {
      for (const char* membro : {"empresa", "rede", "usuario", "login", "senha", "codigo"}) {
        try {
          (void)qvserver::intMember(corpo, membro);
        } catch (const std::exception&) {
        }
        try {
          (void)qvserver::textMember(corpo, membro);
        } catch (const std::exception&) {
        }
      }
      Confere(qvserver::readBatch(corpo));
    } catch (const std::exception&) {
    }
    // The same body as a chain: names and bindings read, then every statement checked.
    try {
      Confere(qvserver::readChain(corpo));
    } catch (const std::exception&) {
    }
    return 0;
  }
  if (texto.find('\0') != std::string::npos) return 0;  // refused by the batch reader before any check
  Confere({qvserver::Statement{texto, false}});
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
