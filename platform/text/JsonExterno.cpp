#include "platform/text/JsonExterno.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace qv::text {

namespace {

// The value, or the reason (in Portuguese, after "não é um JSON válido: ") it was refused.
template <class J>
std::optional<J> Le(std::string_view texto, std::size_t maximo, int profundidade, std::string& motivo) {
  if (texto.size() > maximo) {
    motivo = "tem " + std::to_string(texto.size()) + " bytes, mais que os " + std::to_string(maximo) + " aceitos";
    return std::nullopt;
  }
  // The parser keeps its own nesting on the heap; the callback sees each container open with the number of
  // those around it and refuses the first one past the bound, so no deeper level is ever built.
  bool fundo = false;
  const typename J::parser_callback_t limite = [&fundo, profundidade](int depth, typename J::parse_event_t evento, J&) {
    if ((evento == J::parse_event_t::object_start || evento == J::parse_event_t::array_start) &&
        depth >= profundidade) {
      fundo = true;
      return false;
    }
    return !fundo;
  };
  try {
    J valor = J::parse(texto.begin(), texto.end(), limite);
    if (fundo) {
      motivo = "aninha mais de " + std::to_string(profundidade) + " níveis de objetos e listas";
      return std::nullopt;
    }
    if (valor.is_discarded()) {
      motivo = "está vazio";
      return std::nullopt;
    }
    return valor;
  } catch (const nlohmann::json::parse_error& e) {
    motivo = texto.find_first_not_of(" \t\r\n") == std::string_view::npos
                 ? std::string("está vazio")
                 : "erro de sintaxe perto do byte " + std::to_string(e.byte);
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
