/*
 * Replaces credential values with asterisks in JSON, header lines, form text and XML, and words a
 * status code for a log. The JSON, header and form functions decide by the one name list in
 * NomeSecreto, while the XML one takes the element's name from its caller. Each returns a new
 * string and leaves its input as it was.
 */
#include "platform/http/Segredos.h"

#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace qv::platform {

namespace {

const char* const kMascara = "***";

void Mascara(nlohmann::json& j) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A number, boolean or null under a secret name also becomes the string "***", so its type
      // changes. Objects and arrays are walked into instead, and their own members are judged by
      // name.
      if (NomeSecreto(it.key()) && !it.value().is_object() && !it.value().is_array()) it.value() = kMascara;
      else Mascara(it.value());
    }
  } else if (j.is_array()) {
    for (auto& e : j) Mascara(e);
  }
}

}  // namespace

bool NomeSecreto(std::string_view nome) {
  // The name is lowered before the look-up, so an entry written here with a capital would never
  // match.
  static const std::set<std::string, std::less<>> nomes = {
      "bearer",  "token",    "access_token", "accesstoken",   "refresh_token", "api-token", "apitoken",
      "senha",   "password", "pass",         "ses",           "cookie",        "authorization",
      "client_secret", "x-api-key", "itau-chave"};
  return nomes.count(qv::text::Minusculas(qv::text::Apara(nome))) > 0;
}

std::string MascaraSegredos(std::string_view texto) {
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  if (j.is_discarded() || (!j.is_object() && !j.is_array())) return std::string(texto);
  Mascara(j);
  // The text is written anew from the parsed value, so the spacing of the original is not kept.
  return j.dump();
}

std::string MascaraCabecalho(std::string_view linha) {
  const auto dois = linha.find(':');
  if (dois == std::string_view::npos || !NomeSecreto(linha.substr(0, dois))) return std::string(linha);
  return std::string(linha.substr(0, dois)) + ": " + kMascara;
}

std::string MascaraParametros(std::string_view texto) {
  std::string out;
  std::size_t i = 0;
  // The test is <= so that an empty last piece is still visited: "a=1&" comes back with its final
  // "&".
  while (i <= texto.size()) {
    const auto fim = std::min(texto.find('&', i), texto.size());
    const std::string_view par = texto.substr(i, fim - i);
    const auto igual = par.find('=');
    // Testing i as well keeps a leading "&": after an empty first piece `out` is still empty, but
    // i is already 1.
    if (!out.empty() || i > 0) out += '&';
    if (igual != std::string_view::npos && NomeSecreto(par.substr(0, igual)))
      out += std::string(par.substr(0, igual + 1)) + kMascara;
    else
      out += par;
    if (fim >= texto.size()) break;
    i = fim + 1;
  }
  return out;
}

std::string MascaraElementoXml(std::string_view xml, std::string_view elemento) {
  std::string out(xml);
  std::size_t p = 0;
  while ((p = out.find('<', p)) != std::string::npos) {
    const auto fecha = out.find('>', p);
    if (fecha == std::string::npos) break;
    std::string_view nome = std::string_view(out).substr(p + 1, fecha - p - 1);
    // Only the local name is compared, so "ns:senha" matches the element "senha".
    if (const auto dois = nome.find(':'); dois != std::string_view::npos) nome = nome.substr(dois + 1);
    if (nome != elemento) {
      p = fecha + 1;
      continue;
    }
    // The closing tag is searched with the prefix kept: "<ns:senha>" needs "</ns:senha>".
    const std::string tag = out.substr(p + 1, fecha - p - 1);
    const auto fim = out.find("</" + tag + ">", fecha);
    if (fim == std::string::npos) break;
    out.replace(fecha + 1, fim - fecha - 1, kMascara);
    p = fecha + 1;
  }
  return out;
}

std::string TextoStatus(long status) {
  static const std::map<long, const char*> frases = {
      {400, "Bad Request"},          {401, "Unauthorized"},         {403, "Forbidden"},
      {404, "Not Found"},            {405, "Method Not Allowed"},   {408, "Request Timeout"},
      {409, "Conflict"},             {422, "Unprocessable Entity"}, {429, "Too Many Requests"},
      {500, "Internal Server Error"}, {502, "Bad Gateway"},         {503, "Service Unavailable"},
      {504, "Gateway Timeout"}};
  const auto it = frases.find(status);
  // A status outside the table gives the number alone, as "HTTP 418".
  return "HTTP " + std::to_string(status) + (it == frases.end() ? "" : std::string(" ") + it->second);
}

}  // namespace qv::platform
