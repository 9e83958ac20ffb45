/*
 * Fetches the dollar rate over HTTP and turns the answer into a double, keeping two kinds of
 * failure apart. A failed request or an unexpected status is logged and becomes an empty text,
 * which getDollar turns into 0. A text that did arrive but holds no readable bid throws instead,
 * so callers must handle both a 0 and an AppError.
 */
#include "core/net/CotacaoMoeda.h"

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "platform/http/HttpClient.h"
#include "platform/text/JsonExterno.h"

#include <charconv>

namespace qv::core {

TServicoCotacaoMoeda::TServicoCotacaoMoeda() {
  const auto c = ConfiguracaoRedeAtual();
  baseUrl_ = c.cotacaoMoedaUrl;
  tempoLimite_ = c.cotacaoMoedaTempoLimite;
}

TServicoCotacaoMoeda::TServicoCotacaoMoeda(std::string baseUrl, long tempoLimite)
    : baseUrl_(std::move(baseUrl)), tempoLimite_(tempoLimite) {}

std::string TServicoCotacaoMoeda::get(const std::string& caminho) {
  API::GravaLog("GET -> " + caminho, TSQLServico);
  // Paths begin with a slash, so those ending the base are dropped: "x//" and "/all/USD-BRL" join
  // as "x/all/USD-BRL".
  std::string base = baseUrl_;
  while (!base.empty() && base.back() == '/') base.pop_back();
  qv::platform::HttpRequest req{.url = base + caminho, .timeoutMs = tempoLimite_, .connectTimeoutMs = tempoLimite_};
  req.headers.emplace("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  req.headers.emplace("Accept-Charset", "UTF-8, *;q=0.8");
  const auto r = qv::platform::httpPerform(req);
  if (r.failure == qv::platform::HttpFailure::None && (r.status == 200 || r.status == 201)) return r.body;
  API::GravaLog("GET -> " + caminho + "\n" + (r.failure != qv::platform::HttpFailure::None ? r.error : "HTTP " + std::to_string(r.status)),
                TSQLERRO);
  return {};
}

TControleCotacaoMoeda::TControleCotacaoMoeda() = default;
TControleCotacaoMoeda::TControleCotacaoMoeda(std::unique_ptr<TServicoCotacaoMoeda> servico)
    : FServico(std::move(servico)) {}
TControleCotacaoMoeda::~TControleCotacaoMoeda() = default;

double TControleCotacaoMoeda::getDollar() {
  // Without an injected service, one is made at the first call and kept, so the settings are read
  // then and not again by this object.
  if (!FServico) FServico = std::make_unique<TServicoCotacaoMoeda>();
  const std::string texto = FServico->getDollar();
  if (texto.empty()) return 0;
  return CotacaoDolarDaResposta(texto);
}

double CotacaoDolarDaResposta(const std::string& texto) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  const auto invalida = [] { return AppError("A cotação do dólar recebida do serviço é inválida."); };
  // The order matters: operator[] on a const JSON value requires the key to exist, so each
  // contains comes before its access.
  if (!j.is_object() || !j.contains("USD") || !j["USD"].is_object() || !j["USD"].contains("bid")) throw invalida();
  const auto& bid = j["USD"]["bid"];
  if (bid.is_number()) return bid.get<double>();
  if (!bid.is_string()) throw invalida();
  // The service writes the number as text, with "." whatever the locale.
  const std::string s = bid.get<std::string>();
  double v = 0;
  const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use: "5,43" reads as 5 with the end at the
  // comma, and is refused rather than taken as 5.
  if (erro != std::errc() || fim != s.data() + s.size() || s.empty()) throw invalida();
  return v;
}

}  // namespace qv::core
