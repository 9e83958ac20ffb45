/*
 * Plays the bank's charge API over HTTPS, from token to settlement, with state held in memory. One
 * handler serves registration, instructions and queries: it checks the token and application key,
 * then chooses by path and, for the slip path, by method. Slips live in a map by bank number, and
 * their two flags, paid and written off, decide the status that the queries report. The flags
 * exclude each other, because pagar refuses a written-off slip and an instruction refuses a paid
 * one. One mutex guards all of this state.
 */
#include "standins/FakeSantanderAPI.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

// Today in local time; the ten characters and the terminator fit the buffer.
std::string hoje() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[16];
  std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
  return b;
}

// Builds a refusal with a single entry that names the offending field.
Json erros(const std::string& campo, const std::string& mensagem) {
  return Json{{"_errorCode", 400}, {"_message", "Requisição inválida"},
              {"_errors", Json::array({Json{{"_code", "400"}, {"_field", campo}, {"_message", mensagem}}})}};
}

constexpr const char* kBase = "/collection_bill_management/v2";

}  // namespace

FakeSantanderAPI::FakeSantanderAPI(const std::string& certFile, const std::string& keyFile, std::string clientId,
                                   std::string clientSecret, std::string workspace, std::string convenio)
    : clientId_(std::move(clientId)),
      clientSecret_(std::move(clientSecret)),
      workspace_(std::move(workspace)),
      convenio_(std::move(convenio)) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str());
  // Runs with m_ already held by the calling handler, and so takes no lock. Refused calls are
  // recorded too, since both handlers call it before checking anything.
  auto registra = [this](const httplib::Request& req) {
    const auto q = req.target.find('?');
    pedidos_.push_back({req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1),
                        req.get_header_value("Authorization"), req.get_header_value("X-Application-Key"), req.body});
  };
  http_->Post("/auth/oauth/v2/token", [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    if (req.get_param_value("client_id") != clientId_ || req.get_param_value("client_secret") != clientSecret_) {
      res.status = 401;
      res.set_content(R"({"error":"invalid_client","error_description":"Cliente inválido"})", "application/json");
      return;
    }
    // The number comes from the count of tokens issued, so the first is "santander-1". None is
    // removed, so earlier tokens stay valid whatever "expires_in" says.
    tokens_.push_back("santander-" + std::to_string(tokens_.size() + 1));
    res.set_content(Json{{"access_token", tokens_.back()}, {"expires_in", 900}}.dump(), "application/json");
  });
  auto api = [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    // Returns nothing, which lets the handler write "return responde(...)" to answer and leave in
    // one statement.
    auto responde = [&](int s, const Json& corpo) {
      res.status = s;
      res.set_content(corpo.dump(), "application/json");
    };
    bool autorizado = false;
    for (const std::string& t : tokens_) autorizado = autorizado || req.get_header_value("Authorization") == "Bearer " + t;
    // The application key must be the client id that obtained the token, so a valid token alone is
    // not enough.
    if (!autorizado || req.get_header_value("X-Application-Key") != clientId_) {
      res.status = 401;  // the bank answers an unauthorised call without a body
      return;
    }
    const std::string slips = std::string(kBase) + "/workspaces/" + workspace_ + "/bank_slips";
    // Only the exact path of the configured workspace counts; another workspace falls through to
    // the lookup at the end of the handler.
    if (req.path == slips) {
      const Json j = Json::parse(req.body, nullptr, false);
      // A body that is not valid JSON also lands here, as the parser is told not to throw and
      // gives back a value that is not an object.
      if (!j.is_object() || j.value("covenantCode", "") != convenio_) return responde(400, erros("covenantCode", "Convênio inválido"));
      const std::string nn = j.value("bankNumber", "");
      if (req.method == "POST") {
        if (titulos_.count(nn)) return responde(400, erros("bankNumber", "Nosso número já cadastrado"));
        Titulo t;
        t.cliente = j.value("clientNumber", "");
        t.vencimento = j.value("dueDate", "");
        t.emissao = j.value("issueDate", "");
        // The amount arrives as text and is kept in whole cents; zero or less is refused before
        // anything is stored.
        t.centavos = bancos::centavos(j.value("nominalValue", ""));
        if (t.centavos <= 0) return responde(400, erros("nominalValue", "Valor inválido"));
        t.nome = j.value("payer", Json::object()).value("name", "");
        t.documento = j.value("payer", Json::object()).value("documentNumber", "");
        char livre[32];
        // Makes the 25 digits of the free field: "9", the covenant's last 7 digits, the bank
        // number padded to 13, and "0101". Covenant 1234567 with number 42 gives "9", "1234567",
        // "0000000000042", "0101".
        std::snprintf(livre, sizeof livre, "9%07lld%013lld0101", std::atoll(convenio_.c_str()) % 10000000,
                      std::atoll(nn.c_str()));
        t.codBarras = bancos::codigoBarras("033", t.vencimento, t.centavos, livre);
        t.linha = bancos::linhaDigitavel(t.codBarras);
        t.emv = bancos::brCode("pix.santander.com.br/qr/v2/cobv/" + nn, t.centavos);
        // Stored only once every check has passed, so a refused number can be sent again.
        titulos_[nn] = t;
        return responde(201, Json{{"bankNumber", nn}, {"clientNumber", t.cliente}, {"dueDate", t.vencimento},
                                  {"issueDate", t.emissao}, {"entryDate", hoje()}, {"nominalValue", j.value("nominalValue", "")},
                                  {"barcode", t.codBarras}, {"digitableLine", t.linha}, {"qrCodePix", t.emv},
                                  {"qrCodeUrl", "pix.santander.com.br/qr/v2/cobv/" + nn}, {"payer", j.value("payer", Json::object())}});
      }
      // What remains is the PATCH, since GET is not routed to this path. The slip must exist and
      // still be open.
      const auto it = titulos_.find(nn);
      if (it == titulos_.end()) return responde(404, erros("bankNumber", "Título não encontrado"));
      if (it->second.pago || it->second.baixado) return responde(400, erros("bankNumber", "Título já liquidado ou baixado"));
      // The two instructions are independent: one request can write the slip off and also change
      // its due date.
      if (j.value("operation", "") == "BAIXAR") it->second.baixado = true;
      if (j.contains("dueDate")) it->second.vencimento = j.value("dueDate", it->second.vencimento);
      return responde(200, Json{{"covenantCode", convenio_}, {"bankNumber", nn}, {"status", "ATIVO"}});
    }
    const std::string bills = std::string(kBase) + "/bills";
    if (req.path == bills) {
      const auto it = titulos_.find(req.get_param_value("bankNumber"));
      // An unknown slip or another covenant is not an error here: the answer is 200 with an empty
      // list, unlike the lookup by id below.
      if (req.get_param_value("beneficiaryCode") != convenio_ || it == titulos_.end())
        return responde(200, Json{{"_content", Json::array()}});
      const Titulo& t = it->second;
      const double nominal = static_cast<double>(t.centavos) / 100;
      // The amount goes out as a number in reais, while registration takes it as text: 1050 cents
      // become 10.5.
      return responde(200, Json{{"_content", Json::array({Json{{"bankNumber", it->first}, {"clientNumber", t.cliente},
                                                               {"dueDate", t.vencimento}, {"issueDate", t.emissao},
                                                               {"nominalValue", nominal},
                                                               {"status", t.pago ? "LIQUIDADO" : t.baixado ? "BAIXADO" : "ATIVO"},
                                                               {"statusComplement", t.pago ? "LIQUIDADO" : ""},
                                                               {"paidValue", t.pago ? nominal : 0.0}}})}});
    }
    // The exact "/bills" path was answered above and the other routed paths are longer, so the cut
    // stays within the string. For "/bills/123.45" the id is "123.45": covenant "123", bank number
    // "45".
    const std::string id = req.path.substr(bills.size() + 1);
    const auto ponto = id.find('.');
    // Without a dot there is no bank number to look for, and the end iterator leads to the 404,
    // which has no body.
    const auto it = ponto == std::string::npos ? titulos_.end() : titulos_.find(id.substr(ponto + 1));
    if (ponto == std::string::npos || id.substr(0, ponto) != convenio_ || it == titulos_.end()) {
      res.status = 404;
      return;
    }
    const Titulo& t = it->second;
    // An open slip gets both lists empty. A paid one fills only the settlement and a written-off
    // one only the write-off, each dated on the day of the query because no event date is kept.
    if (req.get_param_value("tipoConsulta") == "settlement")
      return responde(200, Json{{"settlementData", t.pago ? Json::array({Json{{"settlementCreditDate", hoje()},
                                                                              {"settlementDate", hoje()},
                                                                              {"settlementDescription", "LIQUIDACAO NORMAL"},
                                                                              {"status", "LIQUIDADO"}}})
                                                          : Json::array()},
                                {"writeOffData", t.baixado ? Json::array({Json{{"writeOffDate", hoje()}, {"writeOffValue", 0.0},
                                                                              {"writeOffDescription", "BAIXA"}}})
                                                           : Json::array()}});
    return responde(200, Json{{"bankNumber", it->first}, {"clientNumber", t.cliente}, {"dueDate", t.vencimento},
                              {"issueDate", t.emissao}, {"nominalValue", static_cast<double>(t.centavos) / 100},
                              {"status", t.pago ? "LIQUIDADO" : t.baixado ? "BAIXADO" : "ATIVO"},
                              {"bankSlipData", {{"entryDate", t.emissao}, {"digitableLine", t.linha}, {"barcode", t.codBarras}}},
                              {"payerData", {{"payerName", t.nome}, {"payerDocumentNumber", t.documento}}},
                              {"qrCodeData", {{"qrCode", t.emv}}}});
  };
  // The paths are patterns, so one registration covers everything beneath them and the handler
  // does the finer choice itself.
  http_->Post(std::string(kBase) + "/workspaces/.*", api);
  http_->Patch(std::string(kBase) + "/workspaces/.*", api);
  http_->Get(std::string(kBase) + "/bills.*", api);
}

// Hands out a copy taken under the lock, so it does not change while the caller reads it.
std::vector<FakeSantanderAPI::Pedido> FakeSantanderAPI::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

// False when the slip is unknown or written off; paying it again is accepted and has no further
// effect.
bool FakeSantanderAPI::pagar(const std::string& nossoNumero) {
  std::lock_guard l(m_);
  const auto it = titulos_.find(nossoNumero);
  if (it == titulos_.end() || it->second.baixado) return false;
  it->second.pago = true;
  return true;
}

}  // namespace qvfakes
