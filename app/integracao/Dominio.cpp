#include "app/integracao/Dominio.h"

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Authorization.h"
#include "core/net/Sessao.h"
#include "platform/http/HttpClient.h"

namespace qv::app {

TDominio::TDominio() : TDominio(qv::core::GetAuthorization()) {}

TDominio::TDominio(qv::core::TAuthorization& sessao) : sessao_(sessao) {}

long TDominio::Executa(const std::string& metodo, const std::string& caminho, const std::string& corpo) {
  qv::platform::HttpRequest req{.method = metodo, .url = sessao_.Base() + "/integration/fiscal/" + caminho,
                                .body = corpo};
  req.headers.emplace("Authorization", sessao_.AccessToken());
  req.headers.emplace("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  req.headers.emplace("Accept-Charset", "UTF-8, *;q=0.8");
  if (!corpo.empty()) req.headers.emplace("Content-Type", "application/json");
  // Redirects are followed before the status is judged, with the same method and body; the bearer
  // token is for the web API only.
  const qv::platform::HttpResponse r = qv::platform::httpPerformFollowing(req);
  if (r.failure != qv::platform::HttpFailure::None)
    qv::core::API::raiseException("Erro ao acessar o serviço", r.error.empty() ? "Sem resposta" : r.error);
  status_ = r.status;
  return status_;
}

bool TDominio::CriaChaveIntegracao(std::string& erro) {
  switch (Executa("POST", "create-key", {})) {
    case 200:
    case 201:
      return true;
    case 404:
      erro = "Rota não localizada!";
      break;
    case 406:
      erro = "Não foi possível gerar chave de integração, chave não pertence ao cnpj da empresa!";
      break;
    case 500:
      erro = "Servidor não encontrado!";
      break;
    default:
      break;
  }
  return false;
}

bool TDominio::EnviaDocumento(int modulo, long long documento, const std::string& xml) {
  nlohmann::ordered_json corpo;
  corpo["module"] = modulo;
  corpo["document"] = documento;
  corpo["xml"] = xml;
  const long s = Executa("POST", "send", corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return s == 200 || s == 201;
}

bool TDominio::ConsultaStatusDominio(const std::string& id) {
  // The id lands in the path, so it is encoded: it must name one document, never another resource.
  const long s = Executa("PATCH", "sync/" + qv::platform::urlEncode(id), {});
  return s == 200 || s == 201;
}

bool TDominio::UsaDominio() {
  auto* s = qv::core::Sessao();
  if (!s) return false;
  const std::string empresa = std::to_string(s->IDEmpresa());
  // The flag rides on the action's other reads (a followed value), so asking it costs no request of
  // its own; the company's one accountant row, as a read of that row took it (two rows: none).
  try {
    return qv::core::GatewaySQL().ValorDaAcao(
               "contador_dominio:" + empresa,
               "SELECT coalesce((SELECT CASE WHEN count(*) = 1 THEN max(con_fl_usa_dominio) END FROM contador "
               "WHERE con_cd_empresa = " + empresa + "), '')",
               "TContador") == "S";
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Contador não lido: ") + e.what(), qv::core::TGeral);
    return false;
  }
}

std::string TDominio::JuntaLinhas(std::string_view base64) {
  std::string texto, peca;
  auto fecha = [&] {
    if (peca.empty()) return;
    texto += (texto.empty() ? "" : ",") + peca;
    peca.clear();
  };
  for (const char c : base64) {
    if (c == '\n' || c == '\r' || c == ' ' || c == '\t') fecha();
    else peca += c;
  }
  fecha();
  return texto;
}

}  // namespace qv::app
