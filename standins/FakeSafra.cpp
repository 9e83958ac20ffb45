/*
 * Plays the bank's slip API over HTTPS, with state held in memory. A client first gets a token,
 * then sends it on registrations and queries, which share one handler that branches on the HTTP
 * method. Registered slips go into a map by bank number, pagar marks them paid, and later queries
 * report that. Each request that reaches a route is recorded before it is judged, and one mutex
 * guards the requests, tokens and slips.
 */
#include "standins/FakeSafra.h"

#include "platform/data/Base64.h"
#include "server/HttpServers.h"
#include "standins/FakeBancos.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <regex>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

std::string agoraIso() { return bancos::agora("%Y-%m-%dT%H:%M:%S"); }

// Builds one item of a refusal. The ordered JSON type keeps the members in the order written here.
Json violacao(const std::string& propriedade, const std::string& razao, const std::string& valor) {
  return Json{{"codigo", "400"}, {"parametro", "Documento"}, {"propriedade", propriedade}, {"razao", razao},
              {"valor", valor}};
}

}  // namespace

FakeSafra::FakeSafra(const std::string& certFile, const std::string& keyFile, std::string clientId,
                     std::string clientSecret, std::string usuario, std::string agencia, std::string conta)
    : clientId_(std::move(clientId)),
      clientSecret_(std::move(clientSecret)),
      usuario_(std::move(usuario)),
      agencia_(std::move(agencia)),
      conta_(std::move(conta)) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str());
  // Called with m_ already held by the handler. It must not lock by itself, since std::mutex is
  // not recursive. The query is cut from the raw target, so it is recorded as sent, before
  // decoding.
  auto registra = [this](const httplib::Request& req) {
    const auto q = req.target.find('?');
    pedidos_.push_back({req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1),
                        req.get_header_value("Authorization"), req.get_header_value("Safra-Correlation-ID"), req.body});
  };
  http_->Post("/gateway/v1/oauth2/token", [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    // The client must prove itself twice, in the Basic header and in the form, and the form's
    // password must equal the client secret.
    const bool ok = req.get_header_value("Authorization") == "Basic " + qv::data::base64::Encode(clientId_ + ":" + clientSecret_) &&
                    req.get_param_value("grant_type") == "password" && req.get_param_value("client_id") == clientId_ &&
                    req.get_param_value("username") == usuario_ && req.get_param_value("password") == clientSecret_;
    if (!ok) {
      res.status = 401;
      res.set_content(R"({"error":"invalid_grant","error_description":"Usuário ou senha inválidos"})", "application/json");
      return;
    }
    // Tokens are numbered from 1 and stay in the list, so an older one still works after a new one
    // is issued; the stated 300 seconds are not enforced.
    tokens_.push_back("safra-" + std::to_string(tokens_.size() + 1));
    res.set_content(Json{{"access_token", tokens_.back()}, {"expires_in", 300}}.dump(), "application/json");
  });
  auto api = [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    bool autorizado = false;
    for (const std::string& t : tokens_) autorizado = autorizado || req.get_header_value("Authorization") == "Bearer " + t;
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    // The whole header must match, in lower-case hexadecimal, so an upper-case UUID is refused
    // with the same 401 as a bad token.
    if (!autorizado || !std::regex_match(req.get_header_value("Safra-Correlation-ID"), uuid)) {
      res.status = 401;
      res.set_content(R"({"codigo":"401","parametro":"Authorization","mensagem":"Não autorizado"})", "application/json");
      return;
    }
    if (req.method == "GET") {
      const std::string numero = req.get_param_value("numero");
      const std::string cliente = req.get_param_value("numeroCliente");
      Json conteudo = Json::array();
      for (const auto& [nn, t] : titulos_) {
        // An empty filter matches every slip, and when both are given both must match.
        if ((!numero.empty() && nn != numero) || (!cliente.empty() && t.seuNumero != cliente)) continue;
        conteudo.push_back(Json{{"codigoBarras", t.codBarras},
                                {"linhaDigitavel", t.linha},
                                {"nossoNumero", nn},
                                {"seuNumero", t.seuNumero},
                                {"dataVencimento", t.vencimento},
                                {"dataEmissao", t.emissao},
                                {"valorNominal", static_cast<double>(t.centavos) / 100},
                                {"valorTotalRecebimento", t.pago ? static_cast<double>(t.centavos) / 100 : 0.0},
                                {"situacao", t.pago ? "PAGO" : "ABERTO"},
                                {"dataHoraSituacao", agoraIso()},
                                {"pagador", {{"nome", t.nome}, {"cpfCnpj", t.documento}}}});
      }
      // Only a search by bank number that finds nothing is a 404; a search by the client's number
      // alone answers with an empty list.
      if (conteudo.empty() && !numero.empty()) {
        res.status = 404;
        res.set_content(R"({"codigo":"404","parametro":"numero","mensagem":"Boleto não encontrado"})", "application/json");
        return;
      }
      res.set_content(Json{{"content", conteudo}}.dump(), "application/json");
      return;
    }
    // With exceptions turned off, a malformed body yields a discarded value that is not an object,
    // so it ends as a violation below.
    const Json j = Json::parse(req.body, nullptr, false);
    const Json d = j.is_object() && j.contains("Documento") ? j["Documento"] : Json::object();
    // Problems are collected rather than returned at the first, so one answer can name several.
    Json violacoes = Json::array();
    if (!j.is_object() || j.value("agencia", "") != agencia_ || j.value("conta", "") != conta_)
      violacoes.push_back(violacao("conta", "Conta inválida", j.is_object() ? j.value("conta", "") : ""));
    const std::string nn = d.value("numero", "");
    if (nn.size() != 9) violacoes.push_back(violacao("numero", "Tamanho inválido", nn));
    const std::string doc = d.contains("pagador") ? d["pagador"].value("numeroDocumento", "") : "";
    if (doc.size() != 11 && doc.size() != 14) violacoes.push_back(violacao("numeroDocumento", "Documento inválido", doc));
    const double valor = d.value("valor", 0.0);
    if (valor <= 0) violacoes.push_back(violacao("valor", "Valor inválido", std::to_string(valor)));
    if (titulos_.count(nn)) violacoes.push_back(violacao("numero", "Nosso número já registrado", nn));
    // Nothing is stored before this point. Passing it also proves that "pagador" exists, because a
    // missing one leaves the document empty and that is a violation; the lookup of the payer's
    // name below relies on this.
    if (!violacoes.empty()) {
      res.status = 400;
      res.set_content(Json{{"violacoes", violacoes}}.dump(), "application/json");
      return;
    }
    Titulo t;
    t.nossoNumero = nn;
    t.seuNumero = d.value("numeroCliente", "");
    t.vencimento = d.value("dataVencimento", "");
    t.emissao = agoraIso().substr(0, 10);
    // Adding a half rounds to the nearest cent: 1.15 * 100 is slightly under 115 in binary, and
    // plain truncation would give 114.
    t.centavos = static_cast<long long>(valor * 100 + 0.5);
    t.nome = d["pagador"].value("nome", "");
    t.documento = doc;
    const std::string c = conta_.substr(0, conta_.size() - 1);
    // The free field must come to 25 digits: "7", the 5-digit agency, the account padded to 8, its
    // check digit, the 9-digit bank number and "2". Account "3217" gives "00000321" and then "7".
    // The min keeps the unsigned subtraction from wrapping when the account is longer than 8.
    t.codBarras = bancos::codigoBarras("422", t.vencimento, t.centavos,
                                       "7" + agencia_ + std::string(8 - std::min<std::size_t>(8, c.size()), '0') + c +
                                           conta_.substr(conta_.size() - 1) + nn + "2");
    t.linha = bancos::linhaDigitavel(t.codBarras);
    titulos_[nn] = t;
    res.set_content(Json{{"codigoBarras", t.codBarras}, {"linhaDigitavel", t.linha}, {"nossoNumero", nn}}.dump(),
                    "application/json");
  };
  http_->Post("/gateway/cobrancas/v1/boletos", api);
  http_->Get("/gateway/cobrancas/v1/boletos", api);
}

// Returns a copy made under the lock, so the caller can read it while the server goes on
// recording.
std::vector<FakeSafra::Pedido> FakeSafra::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

// Returns false for an unknown number. Paying a slip twice succeeds and changes nothing more.
bool FakeSafra::pagar(const std::string& nossoNumero) {
  std::lock_guard l(m_);
  const auto it = titulos_.find(nossoNumero);
  if (it == titulos_.end()) return false;
  it->second.pago = true;
  return true;
}

}  // namespace qvfakes
