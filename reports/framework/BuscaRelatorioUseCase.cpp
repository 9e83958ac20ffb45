/*
 * Builds the query string of a report request and fetches the report from the server as a PDF. The
 * filter methods each append encoded "name=value" parameters and return the object, so calls can
 * be chained; Executar then joins them and sends the request with the session's token. A refused
 * token is refreshed and the request repeated, an empty answer gives no stream, and other failures
 * throw. The parameters stay in the object, so a second call sends them again.
 */
#include "reports/framework/BuscaRelatorioUseCase.h"

#include "core/base/Tipos.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Authorization.h"
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"
#include "platform/text/JsonExterno.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace qv::reports {

namespace busca_detail {

using qv::platform::urlEncode;

// Counts requests, not repeats: five requests allow at most four refreshes of the session.
constexpr int kTentativas = 5;

// Accepts a field of either type: 404 and "404" both give "404". Null gives an empty text, and
// anything else its JSON form.
std::string Texto(const nlohmann::json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_integer()) return std::to_string(j.get<long long>());
  if (j.is_null()) return {};
  return j.dump();
}

}  // namespace busca_detail

TBuscaRelatorioUseCase::TBuscaRelatorioUseCase() : sessao_(qv::core::GetAuthorization()) {}
TBuscaRelatorioUseCase::TBuscaRelatorioUseCase(qv::core::TAuthorization& sessao) : sessao_(sessao) {}

// Only the name is encoded here. The value must arrive encoded, so that operators such as "in="
// and "gte=" keep their literal characters.
TBuscaRelatorioUseCase& TBuscaRelatorioUseCase::Add(const std::string& name, const std::string& encodedValue) {
  parametros_.push_back(busca_detail::urlEncode(name) + "=" + encodedValue);
  return *this;
}

TBuscaRelatorioUseCase& TBuscaRelatorioUseCase::Equal(const std::string& n, const std::string& v) {
  return Add(n, busca_detail::urlEncode(v));
}

TBuscaRelatorioUseCase& TBuscaRelatorioUseCase::inFilter(const std::string& n, const std::string& v) {
  return Add(n, "in=" + busca_detail::urlEncode(v));
}

TBuscaRelatorioUseCase& TBuscaRelatorioUseCase::inArray(const std::string& n, const std::vector<std::string>& v) {
  std::string lista;
  // Items are encoded one by one before joining, so a comma inside an item is not taken for a
  // separator.
  for (const auto& item : v) lista += (lista.empty() ? "" : ",") + busca_detail::urlEncode(item);
  return Add(n, "in=" + lista);
}

TBuscaRelatorioUseCase& TBuscaRelatorioUseCase::ArrayString(const std::string& n, const std::string& v) {
  return Add(n, "<@" + busca_detail::urlEncode(v));
}

TBuscaRelatorioUseCase& TBuscaRelatorioUseCase::Like(const std::string& n, const std::string& v) {
  return Add(n, "~=" + busca_detail::urlEncode(v));
}

TBuscaRelatorioUseCase& TBuscaRelatorioUseCase::Between(const std::string& n, const qv::data::Date& ini,
                                                        const qv::data::Date& fim) {
  // Both bounds go out under the same name, and the last day is included up to 23:59:59.
  Add(n, "gte=" + busca_detail::urlEncode(ini.ToIso() + "T00:00:00"));
  return Add(n, "lte=" + busca_detail::urlEncode(fim.ToIso() + "T23:59:59"));
}

TBuscaRelatorioUseCase& TBuscaRelatorioUseCase::Between(const std::string& n, const qv::data::DateTime& ini,
                                                        const qv::data::DateTime& fim) {
  // The first 19 characters of the ISO form end at the seconds, which drops any fraction or zone.
  Add(n, "gte=" + busca_detail::urlEncode(ini.ToIso().substr(0, 19)));
  return Add(n, "lte=" + busca_detail::urlEncode(fim.ToIso().substr(0, 19)));
}

std::string TBuscaRelatorioUseCase::Query() const {
  std::string q;
  for (const auto& p : parametros_) q += (q.empty() ? "" : "&") + p;
  return q;
}

std::optional<std::string> TBuscaRelatorioUseCase::Executar(const std::string& path) {
  const std::string query = Query();
  qv::platform::HttpResponse r;
  for (int tentativa = 1; tentativa <= busca_detail::kTentativas; ++tentativa) {
    qv::platform::HttpRequest req{.method = "GET", .url = sessao_.Base() + path + (query.empty() ? "" : "?" + query)};
    // Read on each pass, so a repeated request carries the refreshed token.
    req.headers.emplace("Authorization", sessao_.AccessToken());
    req.headers.emplace("Accept", "application/pdf");
    r = qv::platform::httpPerform(req);
    // A transport failure ends the call at once; only a refused token is tried again.
    if (r.failure != qv::platform::HttpFailure::None)
      throw std::runtime_error("Não foi possível falar com o servidor de relatórios: " + r.error);
    if (r.status >= 200 && r.status <= 299) {
      if (r.status == 204) {
        qv::core::gui::API::Mensagem("Dados Insuficientes!", qv::core::TmAdvertencia);
        return std::nullopt;
      }
      return TRawBytesToStreamUseCase::executar(r.body);
    }
    // Any status other than 401 or 403 stops here, as does the fifth refusal; `r` then holds the
    // answer used for the message.
    if (tentativa == busca_detail::kTentativas || (r.status != 401 && r.status != 403)) break;
    sessao_.RefreshSession();
  }
  std::string status, mensagem;
  const auto erro = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body);
  // A body that is not a JSON object leaves both texts empty, and the error still goes out with
  // its fixed heading.
  if (erro.is_object()) {
    status = busca_detail::Texto(erro.value("statusCode", nlohmann::json()));
    mensagem = busca_detail::Texto(erro.value("message", nlohmann::json()));
  }
  throw std::runtime_error("Erro ao gerar relatório: \r\n" + status + " - " + mensagem);
}

}  // namespace qv::reports
