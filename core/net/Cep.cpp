/*
 * Looks up a Brazilian postal code on a web service and turns the JSON answer into addresses.
 * BuscaCEP checks the code, makes the request and passes the body to EnderecosDaResposta, then
 * adds what was found to Endereco. EnderecoParaGravar is a separate later step that converts one
 * found address into the form to be stored.
 */
#include "core/net/Cep.h"

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/net/Configuracao.h"
#include "platform/data/Variant.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Texto.h"

namespace qv::core {

namespace detail_cep {
// A member that is not a string counts as missing, so a numeric "ibge" would give an empty text.
std::string Texto(const nlohmann::json& j, const char* nome) {
  return j.contains(nome) && j[nome].is_string() ? j[nome].get<std::string>() : std::string{};
}
}  // namespace detail_cep

EnderecoDoCep EnderecoParaGravar(const TEndereco& achado) {
  EnderecoDoCep e;
  e.CEP = achado.CEP;
  // Street and district go together: without a street, the district stays at its default even if
  // the service sent one.
  if (!achado.Logradouro.empty()) {
    e.Logradouro = qv::text::Maiusculas(achado.Logradouro);
    e.Bairro = qv::text::Maiusculas(achado.Bairro);
  }
  e.Municipio = qv::text::Maiusculas(achado.Municipio);
  e.UF = qv::text::Maiusculas(achado.UF);
  // Text that does not parse as an integer gives 0; " 3550308 " is trimmed and gives 3550308.
  e.CodigoMunicipio = qv::data::ParseInteiro(qv::text::Apara(achado.CodigoMunicipio)).value_or(0);
  return e;
}

TCep::TCep() {
  const ConfiguracaoRede c = ConfiguracaoRedeAtual();
  baseUrl_ = c.cepUrl;
  chave_ = c.cepChave;
}

std::vector<std::unique_ptr<TEndereco>> EnderecosDaResposta(const std::string& corpo, bool& invalida) {
  // Parsing with exceptions off yields a discarded value on bad JSON, which is how invalida is
  // told apart from a valid answer with no address.
  const auto j = nlohmann::json::parse(corpo, nullptr, false);
  invalida = j.is_discarded();
  std::vector<nlohmann::json> itens;
  if (j.is_object()) itens.push_back(j);
  else if (j.is_array()) itens.assign(j.begin(), j.end());
  std::vector<std::unique_ptr<TEndereco>> achados;
  for (const auto& item : itens) {
    // An "erro" member, whatever its value, marks an item as not found.
    if (!item.is_object() || item.contains("erro")) continue;
    auto e = std::make_unique<TEndereco>();
    e->CEP = detail_cep::Texto(item, "cep");
    e->Logradouro = detail_cep::Texto(item, "logradouro");
    e->Bairro = detail_cep::Texto(item, "bairro");
    e->Municipio = detail_cep::Texto(item, "localidade");
    e->UF = detail_cep::Texto(item, "uf");
    e->CodigoMunicipio = detail_cep::Texto(item, "ibge");
    achados.push_back(std::move(e));
  }
  return achados;
}

TCep::TCep(std::string baseUrl, std::string chave) : baseUrl_(std::move(baseUrl)), chave_(std::move(chave)) {}

bool TCep::BuscaCEP(const std::string& cep) {
  std::string digitos;
  for (char c : cep)
    if (c >= '0' && c <= '9') digitos += c;
  // Punctuation is dropped before counting: "01310-100" passes as "01310100", while a code with
  // seven digits ends here with no request sent.
  if (digitos.size() != 8) return false;

  std::string base = baseUrl_;
  if (!base.empty() && base.back() != '/') base += '/';
  qv::platform::HttpRequest req{.url = base + digitos + "/json/", .timeoutMs = 15000, .connectTimeoutMs = 10000};
  req.headers.emplace("Accept", "application/json");
  if (!chave_.empty()) req.headers.emplace("Authorization", "Bearer " + chave_);
  const auto r = qv::platform::httpPerform(req);
  Falha.clear();
  if (!r.ok()) {
    Falha = r.error.empty() ? "o serviço respondeu " + std::to_string(r.status) : r.error;
    API::GravaLog("Busca de CEP " + digitos + " falhou: " + Falha, TGeral);
    return false;
  }
  bool invalida = false;
  auto achados = EnderecosDaResposta(r.body, invalida);
  // False with Falha empty after a request means that the service answered but had no address; a
  // failed call or unreadable JSON fills Falha and is logged.
  if (achados.empty()) {
    if (invalida) {
      Falha = "resposta inválida";
      API::GravaLog("Busca de CEP " + digitos + ": resposta inválida", TGeral);
    }
    return false;
  }
  for (auto& e : achados) Endereco.push_back(std::move(e));
  return true;
}

}  // namespace qv::core
