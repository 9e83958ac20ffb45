/*
 * Turns request bodies into checked values and writes answers as JSON. parseBody bounds and parses
 * the text; the member readers and readBatch or readChain then work on the parsed value and refuse
 * bad input by throwing std::invalid_argument, or StatementError for a chain's wrong reference or
 * repeated name. Batches and chains share readStatements, which makes one Statement per entry of
 * "comandos", in order. readChain then walks the same list again by index, to tie parameters to
 * earlier statements.
 */
#include "server/Requests.h"

#include "platform/text/JsonExterno.h"
#include "server/Database.h"
#include "platform/text/Inteiro.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <algorithm>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

namespace qvserver {

namespace {

// The program's bodies nest three levels; a bracket flood is refused before the parser spends
// memory on it. Each value costs the parsed body tens of bytes however short its text: the values
// one body may hold are bounded too (the largest batch the server takes is some hundred thousand
// statements of a few values each), so one request's parse never takes more than some tens of
// megabytes of the server.
const int kMaxDepth = 32;
const std::size_t kMaxValues = 1000000;

// Why the body is refused before it is parsed, or "".
std::string tooLarge(const std::string& body) {
  // One pass over the raw bytes, counting brackets and commas outside strings. A container that is
  // not empty adds as many as it has elements: [1,2,3] adds 3, one for the bracket and two for the
  // commas.
  int depth = 0;
  std::size_t values = 0;
  bool inString = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string and brackets
      // after it still count as text.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return "JSON aninhado demais";
      ++values;
    } else if (c == ']' || c == '}') {
      // Surplus or mismatched closers are not judged here; the parser refuses such text
      // afterwards.
      --depth;
    } else if (c == ',') {
      ++values;
    }
    // Tested on every turn, so the scan stops at the first value past the bound instead of reading
    // the rest; exactly kMaxValues still passes.
    if (values > kMaxValues) return "o corpo traz mais de " + std::to_string(kMaxValues) + " valores JSON; divida a requisição";
  }
  return {};
}

}  // namespace

nlohmann::json parseBody(const std::string& body) {
  if (const std::string grande = tooLarge(body); !grande.empty()) throw std::invalid_argument(grande);
  // tooLarge and the server's payload limit bound the body already.
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(body, qv::text::kJsonSemLimiteDeTamanho);
  // The parser hands back a discarded value for bad text, which lets the message be the server's
  // own.
  if (j.is_discarded()) throw std::invalid_argument("o corpo não é JSON válido em UTF-8");
  return j;
}

std::int64_t intMember(const nlohmann::json& body, const char* name) {
  // The presence test has to come first: operator[] on a const object requires that the key
  // exists.
  if (!body.is_object() || !body.contains(name))
    throw std::invalid_argument(std::string("falta o campo \"") + name + "\"");
  const auto& v = body[name];
  // 5.0 is stored as a float and refused, as is a whole number too large for 64 bits, which the
  // library also keeps as a float.
  if (!v.is_number_integer()) throw std::invalid_argument(std::string("o campo \"") + name + "\" deve ser inteiro");
  // The library stores non-negative integers as unsigned. 9223372036854775807 passes;
  // 9223372036854775808 would turn negative in the conversion below, so it is refused here.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    throw std::invalid_argument(std::string("o campo \"") + name + "\" está fora do intervalo");
  return v.get<std::int64_t>();
}

std::string textMember(const nlohmann::json& body, const char* name) {
  if (!body.is_object() || !body.contains(name) || !body[name].is_string())
    throw std::invalid_argument(std::string("falta o campo de texto \"") + name + "\"");
  return body[name].get<std::string>();
}

std::string saveIdentity(const nlohmann::json& body) {
  // Only an absent member gives the empty identity. A "pedido" sent as an empty text fails the
  // length test below, so a caller can read empty as "none was sent".
  if (!body.is_object() || !body.contains("pedido")) return {};
  if (!body["pedido"].is_string()) throw std::invalid_argument("o campo \"pedido\" deve ser um texto");
  std::string id = body["pedido"].get<std::string>();
  // Explicit ASCII ranges keep the answer independent of the locale; the bytes of an accented
  // UTF-8 letter fall outside them.
  const bool shaped = id.size() >= 16 && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
  if (!shaped)
    throw std::invalid_argument("o campo \"pedido\" deve ter de 16 a 64 letras, algarismos ou hífens");
  return id;
}

void sendJson(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  // The replace handler puts U+FFFD in place of bytes that are not valid UTF-8. With the default
  // handler dump would throw, and the request would lose its answer.
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                  "application/json; charset=utf-8");
}

void sendError(httplib::Response& res, int status, const std::string& message) {
  sendJson(res, status, {{"erro", message}});
}

// Reads {"comandos":[{"sql":"...","sigilo":bool}, ...]}.
namespace {

// A chain's key step: {"chaves":{"tabela":"public.pedido","quantas":3}}.
KeyStep readKeyStep(const nlohmann::json& c) {
  // Requires that the caller has already found c to be an object with "chaves". A "nome" beside it
  // is allowed: readChain registers it, so later statements can take the drawn keys as parameters.
  const auto& k = c["chaves"];
  if (!k.is_object() || !k.contains("tabela") || !k["tabela"].is_string() || k["tabela"].get<std::string>().empty() ||
      !k.contains("quantas") || !k["quantas"].is_number_integer() || c.contains("sql") || c.contains("parametros"))
    throw std::invalid_argument("um passo de chaves é {\"chaves\":{\"tabela\":\"esquema.tabela\",\"quantas\":n}}, sem sql");
  const std::string tabela = k["tabela"].get<std::string>();
  if (tabela.size() > 127 || tabela.find('\0') != std::string::npos)
    throw std::invalid_argument("o nome da tabela de um passo de chaves é longo demais");
  // An unsigned value past the int64 range comes out negative here and so falls to the lower bound
  // test below.
  const long long quantas = k["quantas"].get<long long>();
  if (quantas < 1 || quantas > kMaxKeysPerStep)
    throw std::invalid_argument("um passo de chaves tira de 1 a " + std::to_string(kMaxKeysPerStep) + " chaves");
  return KeyStep{tabela, quantas};
}

std::vector<Statement> readStatements(const nlohmann::json& body, bool chain) {
  if (!body.is_object() || !body.contains("comandos") || !body["comandos"].is_array())
    throw std::invalid_argument("o corpo deve ser um objeto com a lista \"comandos\"");
  std::vector<Statement> batch;
  for (const auto& c : body["comandos"]) {
    // Only a chain has key steps; in a plain batch an entry without "sql" is refused below,
    // "chaves" or not. The step still takes its place in the list, because readChain pairs
    // chain[k] with comandos[k].
    if (chain && c.is_object() && c.contains("chaves")) {
      Statement s;
      s.keys = readKeyStep(c);
      batch.push_back(std::move(s));
      continue;
    }
    if (!c.is_object() || !c.contains("sql") || !c["sql"].is_string())
      throw std::invalid_argument("cada comando deve ter o texto \"sql\"");
    Statement s;
    s.sql = c["sql"].get<std::string>();
    // JSON can carry a null character as an escape, and a C string would end at it, cutting the
    // statement short.
    if (s.sql.find('\0') != std::string::npos) throw std::invalid_argument("comando com caractere nulo");
    // Checked before value(), which falls back to false only when the member is absent and throws
    // the library's own error on a wrong type.
    if (c.contains("sigilo") && !c["sigilo"].is_boolean())
      throw std::invalid_argument("o campo \"sigilo\" deve ser true ou false");
    s.secret = c.value("sigilo", false);
    batch.push_back(std::move(s));
  }
  if (batch.empty()) throw std::invalid_argument("a lista \"comandos\" está vazia");
  return batch;
}

}  // namespace

std::vector<Statement> readBatch(const nlohmann::json& body) { return readStatements(body, false); }

std::vector<Statement> readChain(const nlohmann::json& body) {
  // Must run before the list is read directly: it proves that "comandos" is an array of objects
  // and gives one Statement per entry, so the index k fits both lists.
  std::vector<Statement> chain = readStatements(body, true);
  const auto& comandos = body["comandos"];
  std::map<std::string, std::size_t> named;
  // Always throws. The text counts statements from 1 for the reader, while the error carries the
  // index from 0.
  const auto refuse = [](std::size_t k, const std::string& why) {
    throw StatementError("comando " + std::to_string(k + 1) + " da requisição: " + why + "; nada da requisição foi executado",
                         k, "42P02");
  };
  for (std::size_t k = 0; k < chain.size(); ++k) {
    const auto& c = comandos[k];
    if (c.contains("parametros")) {
      if (!c["parametros"].is_array()) throw std::invalid_argument("o campo \"parametros\" deve ser uma lista");
      for (const auto& p : c["parametros"]) {
        if (!p.is_string()) throw std::invalid_argument("cada parâmetro deve ser um texto \"nome.coluna\"");
        const std::string ref = p.get<std::string>();
        // The first dot splits the reference: "a.b.c" is column "b.c" of statement "a". ".id" and
        // "pedido." are refused for an empty side.
        const auto dot = ref.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == ref.size())
          refuse(k, "o parâmetro \"" + ref + "\" não é da forma nome.coluna");
        std::string name = ref.substr(0, dot);
        Binding b;
        // "itens[].id" leaves the name "itens" with allRows set. The length test keeps a bare "[]"
        // from becoming an empty name.
        b.allRows = name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0;
        if (b.allRows) name.resize(name.size() - 2);
        // "nome[n]": the n-th row (from 1), as a key step's n-th key.
        if (const auto open = name.find('['); !b.allRows && open != std::string::npos && open > 0 && name.back() == ']') {
          // For "chaves[3].id" the name is "chaves[3]", 9 characters with the bracket at 6, so 9 -
          // 6 - 2 = 1 character is taken: "3".
          const std::string n = name.substr(open + 1, name.size() - open - 2);
          // The order matters: length and digits are tested before the conversion, so it sees only
          // 1 to 9 digits, which fit an unsigned long even of 32 bits. Row 0 is refused, since
          // rows count from 1.
          if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos ||
              qv::text::InteiroCampo<unsigned long>(n, "linha do parâmetro") == 0)
            refuse(k, "o parâmetro \"" + ref + "\" não é da forma nome[n].coluna, n a partir de 1");
          b.row = qv::text::InteiroCampo<unsigned long>(n, "linha do parâmetro");
          name.resize(open);
        }
        const auto from = named.find(name);
        if (from == named.end()) refuse(k, "o parâmetro \"" + ref + "\" não nomeia um comando anterior da cadeia");
        b.from = from->second;
        b.column = ref.substr(dot + 1);
        b.shown = ref;
        // Appended in the order of the list, which is what matches the entries to $1..$n.
        chain[k].params.push_back(std::move(b));
      }
    }
    // Registered only after this statement's own parameters are resolved, so a statement can refer
    // neither to itself nor to a later one.
    if (c.contains("nome")) {
      if (!c["nome"].is_string() || c["nome"].get<std::string>().empty())
        throw std::invalid_argument("o campo \"nome\" deve ser um texto");
      // emplace leaves the first holder of a name in place and reports the repeat, which is
      // refused rather than redirecting references.
      if (!named.emplace(c["nome"].get<std::string>(), k).second)
        refuse(k, "o nome \"" + c["nome"].get<std::string>() + "\" já é de outro comando da cadeia");
    }
  }
  return chain;
}

}  // namespace qvserver
