/*
 * Endorses or cancels a document with ATM through JSON answers. Both operations run through
 * Documento, which logs in anew each time, posts the XML with the bearer token and reads the
 * protocol from the answer. The token passes from Logar to Documento in `FBearer`, so the login
 * has to come first. Refusals come out in two ways: false, or an AppError with the reason.
 */
#include "fiscal/seguros/Seguradoras.h"

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "platform/text/JsonExterno.h"

namespace qv::seguros {

namespace detail_atm {

// Raises with the member's name instead of letting the JSON library fail on a missing key or on a
// value that is not an object.
const nlohmann::json& Membro(const nlohmann::json& j, const char* nome) {
  if (!j.is_object() || !j.contains(nome)) throw qv::core::AppError(std::string("Valor '") + nome + "' não encontrado");
  return j.at(nome);
}

// A string is taken without its quotes and anything else as its JSON text, so "123" and 123 both
// give 123.
std::string Texto(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

nlohmann::json Json(const std::string& corpo) {
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  if (j.is_discarded()) throw qv::core::AppError("Seguro: ATM\r\nResposta inválida da seguradora.");
  return j;
}

// tdNFe takes the default branch.
const char* Caminho(TDocumento d) {
  switch (d) {
    case TDocumento::tdMDfe: return "/MDFE";
    case TDocumento::tdCte: return "/CTE";
    default: return "/NFE";
  }
}

}  // namespace detail_atm

bool TSeguroATM::Logar() {
  qv::platform::HttpHeaders h{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
  const std::string corpo =
      nlohmann::ordered_json{{"usuario", usuario}, {"senha", senha}, {"codigoatm", codigoatm}}.dump();
  const auto& r = Executa("ATM", enderecos_.atm + "/Auth", corpo, std::move(h));
  GravaLog("Log", "Login_ATM", MascaraSegredos(r.body), ".json");
  // A refused login is answered with false, not raised; Documento then stops without posting the
  // XML.
  if (r.status != 200) return false;
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body);
  // Tested in this order because an answer that is no JSON is not an object either, and
  // get<std::string> would raise on a token of another type.
  if (!j.is_object() || !j.contains("Bearer") || !j["Bearer"].is_string()) return false;
  FBearer = j["Bearer"].get<std::string>();
  return true;
}

bool TSeguroATM::Documento(bool cancelamento) {
  if (!Logar()) return false;
  qv::platform::HttpHeaders h{
      {"Authorization", "Bearer " + FBearer}, {"Accept", "application/json"}, {"Content-Type", "application/xml"}};
  const auto& r = Executa("ATM", enderecos_.atm + detail_atm::Caminho(TipoDocumento), XML, std::move(h));
  if (cancelamento) GravaLog("Cancelamento", "ATM_Canc_" + chave, MascaraSegredos(r.body), ".json");
  else GravaLog("Averbacao", "ATM_" + chave, MascaraSegredos(r.body), ".json");
  // Judged only after the answer is written, so a refused document still leaves its log.
  if (r.status != 200 && r.status != 201) throw qv::core::AppError("Seguro: ATM\r\n" + TextoStatus(r.status));
  const auto j = detail_atm::Json(r.body);
  // Looked at before "Averbado", whose absence would raise; a cancellation answered with "Erros"
  // therefore ends in false.
  if (cancelamento && j.is_object() && j.contains("Erros")) return false;
  const auto& averbado = detail_atm::Membro(j, "Averbado");
  if (cancelamento) {
    protocolo = detail_atm::Texto(detail_atm::Membro(averbado, "Protocolo"));
    retorno = "Seguro: ATM\r\nStatus: Cancelamento realizado com Sucesso!\r\nProtocolo: " + protocolo;
    return true;
  }
  const auto& dados = detail_atm::Membro(averbado, "DadosSeguro");
  // The array must have an entry before dados[0] is read. Only the first entry's number becomes
  // `protocolo`.
  if (!dados.is_array() || dados.empty()) throw qv::core::AppError("Valor 'DadosSeguro' não encontrado");
  protocolo = detail_atm::Texto(detail_atm::Membro(dados[0], "NumeroAverbacao"));
  retorno = "Seguro: ATM\r\nStatus: Averbação realizada com Sucesso!\r\nProtocolo: " + protocolo;
  return true;
}

bool TSeguroATM::Enviar() { return Documento(false); }
bool TSeguroATM::Cancelar() { return Documento(true); }

}  // namespace qv::seguros
