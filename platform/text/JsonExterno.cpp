#include "platform/text/JsonExterno.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace qv::text {

namespace {

// The value, or the reason (in Portuguese, after "não é um JSON válido: ") it was refused.
template <class J>
std::optional<J> Le(std::string_view texto, std::size_t maximo, int profundidade, std::string& motivo) {
  if (texto.size() > maximo) {
    motivo = "tem " + std::to_string(texto.size()) + " bytes, mais que os " + std::to_string(maximo) + " aceitos";
    return std::nullopt;
  }
  // The nesting is measured before the parser runs, in one pass over the text (strings and their escapes
  // skipped): nlohmann's own parser keeps its nesting on the heap, but its callback form, the one place it
  // could be told the depth, looks through the whole enclosing list at each object's end, and a list of
  // 20,000 objects took seconds.
  int nivel = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '"') {
      for (++i; i < texto.size() && texto[i] != '"'; ++i)
        if (texto[i] == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (++nivel > profundidade) {
        motivo = "aninha mais de " + std::to_string(profundidade) + " níveis de objetos e listas";
        return std::nullopt;
      }
    } else if (c == ']' || c == '}') {
      --nivel;
    }
  }
  try {
    return J::parse(texto.begin(), texto.end());
  } catch (const nlohmann::json::parse_error& e) {
    motivo = texto.find_first_not_of(" \t\r\n") == std::string_view::npos
                 ? std::string("está vazio")
                 : "erro de sintaxe perto do byte " + std::to_string(e.byte);
    return std::nullopt;
  } catch (const nlohmann::json::out_of_range&) {
    // A number past a double's range (8e888): nlohmann's parser raises it apart from the syntax errors.
    motivo = "tem um número fora do limite de um número";
    return std::nullopt;
  } catch (const nlohmann::json::exception&) {
    motivo = "não pôde ser lido";
    return std::nullopt;
  }
}

}  // namespace

template <class J>
J LeJsonExterno(std::string_view texto, std::string_view documento, std::size_t maximo, int profundidade) {
  std::string motivo;
  if (auto v = Le<J>(texto, maximo, profundidade, motivo)) return std::move(*v);
  throw EJsonExterno(std::string(documento) + " não é um JSON válido: " + motivo + ".");
}

template <class J>
J JsonExternoOuDescartado(std::string_view texto, std::size_t maximo, int profundidade) {
  std::string motivo;
  if (auto v = Le<J>(texto, maximo, profundidade, motivo)) return std::move(*v);
  return J(J::value_t::discarded);
}

bool EhJsonExterno(std::string_view texto, std::size_t maximo) {
  std::string motivo;
  return Le<nlohmann::json>(texto, maximo, kJsonProfundidadeMaxima, motivo).has_value();
}

template nlohmann::json LeJsonExterno<nlohmann::json>(std::string_view, std::string_view, std::size_t, int);
template nlohmann::ordered_json LeJsonExterno<nlohmann::ordered_json>(std::string_view, std::string_view, std::size_t,
                                                                      int);
template nlohmann::json JsonExternoOuDescartado<nlohmann::json>(std::string_view, std::size_t, int);
template nlohmann::ordered_json JsonExternoOuDescartado<nlohmann::ordered_json>(std::string_view, std::size_t, int);

}  // namespace qv::text
