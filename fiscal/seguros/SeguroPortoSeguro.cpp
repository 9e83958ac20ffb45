/*
 * Uploads a document file to Porto Seguro within a session. Enviar logs in, sends the file named
 * by `filename` with the session cookie and reads flags in the JSON answer to learn the outcome.
 * Cancelar takes the same path with `cancelamento` set, which changes the log folder and the
 * wording of `retorno`. Logar and Enviar post to the same address, and the "mod" field tells the
 * two requests apart.
 */
#include "fiscal/seguros/Seguradoras.h"

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "platform/text/Arquivo.h"
#include "platform/text/JsonExterno.h"

#include <filesystem>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace qv::seguros {

namespace detail_porto {

struct Campo {
  std::string nome, valor, arquivo;  // arquivo: the file name when the part is a file
};

// Drawn at random for each request. The same value must stand in the Content-Type header and in
// the body, so callers keep it in a variable and use it for both.
std::string Fronteira() {
  std::random_device rd;
  std::uniform_int_distribution<unsigned long long> d;
  std::ostringstream s;
  s << "----QuorvaneForm" << std::hex << d(rd);
  return s.str();
}

// Each part opens with "--" plus the boundary, and the closing line adds a further "--". The blank
// line between a part's headers and its value is required by the multipart format. A field with no
// file name goes as plain form data.
std::string Multipart(const std::vector<Campo>& campos, const std::string& fronteira) {
  std::string corpo;
  for (const auto& c : campos) {
    corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + c.nome + "\"";
    if (!c.arquivo.empty()) corpo += "; filename=\"" + c.arquivo + "\"\r\nContent-Type: text/xml";
    corpo += "\r\n\r\n" + c.valor + "\r\n";
  }
  return corpo + "--" + fronteira + "--\r\n";
}

// "1" as text or as a number.
bool Um(const nlohmann::json& j, const char* nome) {
  if (!j.is_object() || !j.contains(nome)) return false;
  const auto& v = j[nome];
  // The number 1 and the text "1" count; true, 1.0 and "01" do not.
  return (v.is_string() && v.get<std::string>() == "1") || (v.is_number_integer() && v.get<long long>() == 1);
}

std::string Texto(const nlohmann::json& j, const char* nome) {
  if (!j.is_object() || !j.contains(nome)) throw qv::core::AppError(std::string("Valor '") + nome + "' não encontrado");
  return j[nome].is_string() ? j[nome].get<std::string>() : j[nome].dump();
}

// Text that is not JSON and JSON that is not an object are refused alike, so callers can look up
// members directly.
nlohmann::json Objeto(const std::string& corpo) {
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  if (!j.is_object()) throw qv::core::AppError("Seguro: Porto Seguros\r\nResposta inválida da seguradora.");
  return j;
}

}  // namespace detail_porto

bool TSeguroPortoSeguro::Logar() {
  const auto fronteira = detail_porto::Fronteira();
  qv::platform::HttpHeaders h{{"Content-Type", "multipart/form-data; boundary=" + fronteira}};
  const auto& r = Executa(
      "Porto Seguros", enderecos_.porto + "/websys/php/conn.php",
      detail_porto::Multipart({{"mod", "login"}, {"comp", "5"}, {"user", usuario}, {"pass", senha}}, fronteira),
      std::move(h));
  // The session is the "portal[ses]" pair of the first cookie set, up to its first ";".
  FCookie.clear();
  // Read from the header and not from the body. `FCookie` was cleared above, so an answer without
  // the cookie cannot leave an earlier session in place.
  const auto c = r.headers.find("Set-Cookie");
  if (c != r.headers.end()) {
    const std::string& s = c->second;
    const auto inicio = s.find("portal[ses]");
    // "portal[ses]=abc; path=/" gives "portal[ses]=abc". With no ";" the count is larger than the
    // text, and substr stops at its end.
    if (inicio != std::string::npos) FCookie = s.substr(inicio, s.find(';', inicio) - inicio);
  }
  const auto j = detail_porto::Objeto(r.body);
  GravaLog("Log", "Login_Porto_seguro_", MascaraSegredos(j.dump()), ".json");
  // Both are needed: the upload identifies itself by the cookie alone.
  return detail_porto::Um(j, "success") && !FCookie.empty();
}

bool TSeguroPortoSeguro::Enviar() {
  if (!Logar()) return false;
  const auto conteudo = qv::text::LeArquivo(filename);
  if (!conteudo) throw qv::core::AppError("Arquivo não encontrado: " + filename);
  const auto fronteira = detail_porto::Fronteira();
  qv::platform::HttpHeaders h{{"Content-Type", "multipart/form-data; boundary=" + fronteira}, {"Cookie", FCookie}};
  // The insurer receives the bare file name, without the local folders.
  const auto nome = std::filesystem::path(filename).filename().string();
  const auto& r = Executa("Porto Seguros", enderecos_.porto + "/websys/php/conn.php",
                          detail_porto::Multipart({{"mod", "Upload"},
                                                   {"comp", "5"},
                                                   {"path", "eguarda/php/"},
                                                   {"recipient", "T"},
                                                   {"file", *conteudo, nome}},
                                                  fronteira),
                          std::move(h));
  const auto j = detail_porto::Objeto(r.body);
  GravaLog(cancelamento ? "Cancelamento" : "Averbacao", "Porto_seguro_" + chave, MascaraSegredos(j.dump()), ".json");
  if (!detail_porto::Um(j, "success")) return false;
  // A missing "S" becomes an empty object, so the flag tests below are simply false and the
  // outcome falls to the unexpected error text.
  const auto s = j.contains("S") ? j["S"] : nlohmann::json::object();
  if (detail_porto::Um(s, "P") || detail_porto::Um(s, "D")) {
    // The protocol is looked for inside "S" first, then at the top of the answer; if it is in
    // neither, Texto raises.
    protocolo = detail_porto::Texto(s.contains("prot") ? s : j, "prot");
    retorno = std::string(" Seguro: Porto Seguros\r\n Status:") +
              (cancelamento ? "Cancelamento realizado" : "Averbação realizada") + " com Sucesso!\r\n Protocolo:" + protocolo;
    return true;
  }
  // Reached only when neither "P" nor "D" is set: the reason goes to `retorno` and the caller gets
  // false, not an error.
  if (detail_porto::Um(s, "R")) retorno = "XML inválido";
  else if (detail_porto::Um(s, "N")) retorno = "Documento Inválido";
  else retorno = "Erro inesperado: " + r.body + ". Entre em contato com a operadora de seguro.";
  return false;
}

}  // namespace qv::seguros
