#pragma once
// What every resource of the server does with a request body and an answer: bodies are parsed
// within a nesting limit, members are checked for type and range, and every answer and error is
// our own JSON text (never a library's).

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace httplib {
struct Response;
}  // namespace httplib

namespace qvserver {

struct Statement;

// The body as JSON; std::invalid_argument (400) for text that is not JSON, not UTF-8 or nested
// deeper than a request ever is.
nlohmann::json parseBody(const std::string& body);
// An integer member that fits int64; std::invalid_argument otherwise.
std::int64_t intMember(const nlohmann::json& body, const char* name);
std::string textMember(const nlohmann::json& body, const char* name);
// A save's identity, the "pedido" member the workstation chose for it (empty: none): 16 to 64 letters,
// digits or hyphens; std::invalid_argument otherwise.
std::string saveIdentity(const nlohmann::json& body);
// The statements of a batch body, {"comandos":[{"sql":"...","sigilo":bool}, ...]}; std::invalid_argument
// for any other shape, an empty list or a text with a null character.
std::vector<Statement> readBatch(const nlohmann::json& body);
// A chain's body: a batch whose statements may carry a "nome" (unique in the chain) and
// "parametros", what their $1..$n take from the answers of earlier statements: "nome.coluna" (the
// column of that statement's one row), "nome[n].coluna" (of its n-th row, from 1) or "nome[].coluna"
// (the column of all its rows, as an array). A statement {"chaves":{"tabela":T,"quantas":N}} is a key
// step (KeyStep): N keys of table T, from 1 to kMaxKeysPerStep, drawn by the server for the session.
// A name that is not of an earlier statement is refused with StatementError (42P02) and the index of
// the statement that names it.
inline constexpr long long kMaxKeysPerStep = 100000;
std::vector<Statement> readChain(const nlohmann::json& body);

void sendJson(httplib::Response& res, int status, const nlohmann::json& body);
void sendError(httplib::Response& res, int status, const std::string& message);

}  // namespace qvserver
