#include "core/net/ControleServidorAntigo.h"

#include <nlohmann/json.hpp>

namespace qv::core {

namespace detail_servidorantigo {

using nlohmann::json;
using qv::data::Variant;

Variant ParaVariant(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return Variant::Null();
    case json::value_t::boolean: return Variant(v.get<bool>());
    case json::value_t::number_integer: return Variant(v.get<std::int64_t>());
    case json::value_t::number_unsigned: {
      const auto u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) return Variant(static_cast<std::int64_t>(u));
      return Variant(std::to_string(u));
    }
    case json::value_t::number_float: return Variant(v.get<double>());
    case json::value_t::string: return Variant(v.get<std::string>());
    default: return Variant(v.dump());  // arrays and objects (json columns) as their text
  }
}

[[noreturn]] void Invalida(const std::string& porque) {
  throw ErroServidor(ErroServidor::Tipo::RespostaInvalida, "Resposta inválida do servidor: " + porque);
}

}  // namespace detail_servidorantigo

TRESTResponse TServicoServidorAntigo::consulta(const std::string& corpo) {
  // Selects change nothing, so a lost answer may be asked for again.
  return post("antigoservidor/consulta", corpo, {}, TRepeticao::Idempotente);
}

TRESTResponse TServicoServidorAntigo::executa(const std::string& corpo) {
  return post("antigoservidor/executa", corpo, {}, TRepeticao::SemEnvio);
}

std::string TControleServidorAntigo::CorpoConsulta(const std::vector<std::string>& sqls) {
  nlohmann::json comandos = nlohmann::json::array();
  for (const auto& s : sqls) comandos.push_back({{"sql", s}});
  // Invalid UTF-8 is replaced rather than thrown on, so a stray byte cannot abort a send.
  return nlohmann::json{{"comandos", std::move(comandos)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string TControleServidorAntigo::CorpoExecuta(const std::vector<ComandoSQL>& comandos, std::int64_t empresa,
                                                  std::int64_t maquina, std::int64_t usuario, const std::string& modulo) {
  nlohmann::json lista = nlohmann::json::array();
  for (const auto& c : comandos) lista.push_back({{"sql", c.sql}, {"sigilo", c.sigilo}});
  nlohmann::json corpo{{"empresa", empresa}, {"maquina", maquina}, {"usuario", usuario}, {"modulo", modulo},
                       {"comandos", std::move(lista)}};
  return corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void TControleServidorAntigo::VerificaResposta(const TRESTResponse& r) {
  using Tipo = ErroServidor::Tipo;
  // The transport library's own text went to the log with the request; a user reads Portuguese.
  if (r.ResponseCode == 0) {
    const bool inacessivel = r.Falha == qv::platform::HttpFailure::Unreachable;
    throw ErroServidor(inacessivel ? Tipo::Inacessivel : Tipo::Transporte, "Servidor Inoperante!");
  }
  if (r.Sucesso()) return;
  std::string texto = r.ResponseCode >= 500 ? "Servidor Inoperante!"
                                            : "O servidor recusou o pedido (HTTP " + std::to_string(r.ResponseCode) + ").";
  std::string sqlstate;
  int indice = -1;
  const auto j = nlohmann::json::parse(r.BodyAsString, nullptr, false);
  if (j.is_object()) {
    if (j.contains("erro") && j["erro"].is_string()) texto = j["erro"].get<std::string>();
    if (j.contains("sqlstate") && j["sqlstate"].is_string()) sqlstate = j["sqlstate"].get<std::string>();
    if (j.contains("indice") && j["indice"].is_number_integer()) indice = j["indice"].get<int>();
  }
  throw ErroServidor(Tipo::Servidor, texto, r.ResponseCode, sqlstate, indice);
}

std::vector<RespostaSQL> TControleServidorAntigo::LeResposta(const std::string& corpo, std::size_t esperadas) {
  using detail_servidorantigo::Invalida;
  const auto j = nlohmann::json::parse(corpo, nullptr, false);
  if (j.is_discarded() || !j.is_object()) Invalida("não é um objeto JSON");
  const auto it = j.find("resultados");
  if (it == j.end() || !it->is_array()) Invalida("sem \"resultados\"");
  if (it->size() != esperadas)
    Invalida(std::to_string(it->size()) + " resultados para " + std::to_string(esperadas) + " comandos");
  std::vector<RespostaSQL> out;
  out.reserve(esperadas);
  for (const auto& r : *it) {
    if (!r.is_object()) Invalida("resultado não é um objeto");
    RespostaSQL resp;
    const auto colunas = r.find("colunas");
    if (colunas != r.end()) {
      if (!colunas->is_array()) Invalida("\"colunas\" não é uma lista");
      for (const auto& c : *colunas) {
        if (c.is_object()) {
          resp.colunas.push_back({c.value("nome", std::string{}), c.value("tipo", std::string{})});
        } else if (c.is_string()) {
          resp.colunas.push_back({c.get<std::string>(), {}});
        } else {
          Invalida("coluna sem nome");
        }
      }
    }
    const auto linhas = r.find("linhas");
    if (linhas != r.end()) {
      if (!linhas->is_array()) Invalida("\"linhas\" não é uma lista");
      for (const auto& l : *linhas) {
        if (!l.is_array()) Invalida("linha não é uma lista");
        std::vector<qv::data::Variant> valores;
        valores.reserve(l.size());
        for (const auto& v : l) valores.push_back(detail_servidorantigo::ParaVariant(v));
        resp.linhas.push_back(std::move(valores));
      }
    }
    out.push_back(std::move(resp));
  }
  return out;
}

std::vector<RespostaSQL> TControleServidorAntigo::consulta(const std::vector<std::string>& sqls) {
  if (sqls.empty()) return {};
  const TRESTResponse r = Servico().consulta(CorpoConsulta(sqls));
  VerificaResposta(r);
  return LeResposta(r.BodyAsString, sqls.size());
}

void TControleServidorAntigo::executa(const std::vector<ComandoSQL>& comandos, std::int64_t empresa,
                                      std::int64_t maquina, std::int64_t usuario, const std::string& modulo) {
  if (comandos.empty()) return;
  const TRESTResponse r = Servico().executa(CorpoExecuta(comandos, empresa, maquina, usuario, modulo));
  VerificaResposta(r);
  const auto j = nlohmann::json::parse(r.BodyAsString, nullptr, false);
  if (!j.is_object() || !j.contains("ok") || j["ok"] != true) detail_servidorantigo::Invalida("gravação não confirmada");
}

}  // namespace qv::core
