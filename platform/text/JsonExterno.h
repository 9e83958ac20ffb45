#pragma once
// JsonExterno: JSON that comes from outside (answers of services, files users pick, requests a server takes)
// read into nlohmann's value, the one way every reader of such text takes. The text is bounded in size and
// its nesting in depth before anything walks it: whatever walks a value afterwards (the readers, the masking
// of secrets before a log, dump(), a copy) recurses once a level, so a text nested 20,000 deep would overflow
// the stack of any of them. A refusal is the readers' own Portuguese error naming the document, never
// nlohmann's parse_error.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::text {

// Why an outside JSON text was refused: "A resposta do serviço de CEP não é um JSON válido: ...".
class EJsonExterno : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No answer a service sends nests past a few tens of levels; 128 keeps any recursive walk a few tens of
// kilobytes of stack, sanitizers' frames included.
inline constexpr int kJsonProfundidadeMaxima = 128;
inline constexpr std::size_t kJsonExternoMaximo = 16u << 20;
// For answers whose size is the data's (the own server's results): the depth still bounds them.
inline constexpr std::size_t kJsonSemLimiteDeTamanho = static_cast<std::size_t>(-1);

// The value of `texto`, J being nlohmann::json or nlohmann::ordered_json. `documento` names what the text is
// as the user reads it ("A resposta do serviço de CEP", "O arquivo de configuração"), the subject of the
// refusal. Raises EJsonExterno when the text is larger than `maximo`, nests objects and lists deeper than
// `profundidade` levels or is no JSON (a text of the program's own making may nest deeper: a statement's
// parse tree).
template <class J = nlohmann::json>
J LeJsonExterno(std::string_view texto, std::string_view documento, std::size_t maximo = kJsonExternoMaximo,
                int profundidade = kJsonProfundidadeMaxima);

// As LeJsonExterno, with a discarded value (is_discarded()) in place of the refusal: for readers that take
// any text and look whether it is JSON.
template <class J = nlohmann::json>
J JsonExternoOuDescartado(std::string_view texto, std::size_t maximo = kJsonExternoMaximo,
                          int profundidade = kJsonProfundidadeMaxima);

// Whether `texto` reads as LeJsonExterno would take it, without building the value.
bool EhJsonExterno(std::string_view texto, std::size_t maximo = kJsonExternoMaximo);

}  // namespace qv::text
