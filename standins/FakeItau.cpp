/*
 * Plays the bank's charge API in memory over HTTPS: it hands out tokens, registers slips with
 * computed bar codes and digitable lines, and answers queries, due-date changes and write-offs.
 * The constructor hangs the handlers on http_, so the whole behaviour is set there. A client first
 * posts its credentials and gets a token; registration, query and change then look for that token
 * in tokens_. Registered slips live in titulos_ under wallet plus own number, and pagar marks them
 * paid for later queries. One mutex, m_, guards tokens, slips and recorded requests, and each
 * handler holds it from start to end.
 */
#include "standins/FakeItau.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"
#include "platform/data/Base64.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

// Today in local time as YYYY-MM-DD: ten characters and the terminator, which fit the 16-byte
// buffer. localtime_r fills the caller's own struct instead of a buffer shared between threads.
std::string hoje() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[16];
  std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
  return b;
}

// The code goes out as text, and "campos" is present even without field errors, as an empty array.
std::string erro(int codigo, const std::string& mensagem, Json campos = Json::array()) {
  return Json{{"codigo", std::to_string(codigo)}, {"mensagem", mensagem}, {"campos", campos}}.dump();
}

// The change route is this path plus a slash and the slip's identifier; the handler cuts the
// identifier out by this string's length, so route and handler must keep using the same constant.
constexpr const char* kCash = "/itau-ep9-gtw-cash-management-ext-v2/v2/boletos";
constexpr const char* kPix = "/itau-ep9-gtw-pix-recebimentos-conciliacoes-v2-ext/v2/boletos_pix";

}  // namespace

// The beneficiary is cut by position further down: characters 0 to 3 are the agency, 6 to 10 the
// account and 11 the digit. With "123400567890" that gives "1234", "56789" and "0"; characters 4
// and 5 stay out of the bar code.
FakeItau::FakeItau(const std::string& certFile, const std::string& keyFile, std::string clientId,
                   std::string clientSecret, std::string beneficiario)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)), beneficiario_(std::move(beneficiario)) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str());
  // Call it with m_ already held: it does not lock, and the handlers' mutex is not recursive. The
  // values must follow the order of Pedido's members, since the struct is filled by position.
  auto registra = [this](const httplib::Request& req) {
    // The query is kept as it was sent, still percent-encoded, because it is cut from the raw
    // target rather than rebuilt from the parsed parameters.
    const auto q = req.target.find('?');
    pedidos_.push_back({req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1),
                        req.get_header_value("Authorization"), req.get_header_value("x-itau-apikey"),
                        req.get_header_value("x-itau-correlationID"), req.body, req.has_header("x-itau-apikey")});
  };
  auto token = [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    // Recording comes before the checks, so refused requests appear in pedidos() too.
    registra(req);
    // The API sends the client in the form; the older gateway in the Basic line.
    const bool noCorpo = req.get_param_value("client_id") == clientId_ && req.get_param_value("client_secret") == clientSecret_;
    const bool basico = req.get_header_value("Authorization") == "Basic " + qv::data::base64::Encode(clientId_ + ":" + clientSecret_);
    // Either form of credentials will do, but the grant type must be right in both cases.
    if (req.get_param_value("grant_type") != "client_credentials" || (!noCorpo && !basico)) {
      res.status = 401;
      res.set_content(R"({"error":"invalid_client","error_description":"Cliente inválido"})", "application/json");
      return;
    }
    // Tokens are numbered in order of issue, "itau-1", "itau-2" and so on. Older ones stay in the
    // list and go on being accepted; the 300 seconds are told to the client but not counted here.
    tokens_.push_back("itau-" + std::to_string(tokens_.size() + 1));
    res.set_content(Json{{"access_token", tokens_.back()}, {"token_type", "Bearer"}, {"expires_in", 300}}.dump(),
                    "application/json");
  };
  // The three endpoints share one handler and one token list, so a token from any of them opens
  // both the older gateway and the newer API.
  http_->Post("/api/jwt", token);
  http_->Post("/api/oauth/token", token);
  http_->Post("/identity/connect/token", token);
  // The older registration gateway: one slip per request, the token in "access_token".
  http_->Post("/router-gateway-app/public/codigo_barras/registro", [this, registra](const httplib::Request& req,
                                                                                    httplib::Response& res) {
    // The lock covers the duplicate check and the insertion together, so two simultaneous
    // registrations of one own number cannot both pass.
    std::lock_guard l(m_);
    registra(req);
    bool autorizado = false;
    // This gateway expects the bare token in its own header, without the "Bearer " that the newer
    // API wants. With no token issued yet the loop leaves autorizado false.
    for (const std::string& t : tokens_) autorizado = autorizado || req.get_header_value("access_token") == t;
    if (!autorizado || req.get_header_value("itau-chave").empty() || req.get_header_value("identificador").empty()) {
      res.status = 401;
      res.set_content(Json{{"codigo", "401"}, {"mensagem", "Acesso não autorizado"}, {"detalhes", Json::array()}}.dump(),
                      "application/json");
      return;
    }
    // With exceptions off, a malformed body gives a value that is not an object. Own number and
    // amount then stay empty, fail the length checks below and end in a 400, so the code after the
    // checks can count on j being an object.
    const Json j = Json::parse(req.body, nullptr, false);
    const std::string nn = j.is_object() ? j.value("nosso_numero", "") : "";
    const std::string carteira = j.is_object() ? std::to_string(j.value("tipo_carteira_titulo", 0)) : "";
    const std::string valor = j.is_object() ? j.value("valor_cobrado", "") : "";
    Json detalhes = Json::array();
    // Problems are gathered rather than answered one by one, so a single 400 lists them all.
    if (nn.size() != 8) detalhes.push_back({{"mensagem", {{"campo", "nosso_numero"}, {"mensagem", "Tamanho inválido"}, {"valor", nn}}}});
    if (valor.size() != 17)
      detalhes.push_back({{"mensagem", {{"campo", "valor_cobrado"}, {"mensagem", "Tamanho inválido"}, {"valor", valor}}}});
    // The key is wallet then own number, as in "109" + "12345678" = "10912345678". The same own
    // number under another wallet is therefore a different slip.
    if (titulos_.count(carteira + nn))
      detalhes.push_back({{"mensagem", {{"campo", "nosso_numero"}, {"mensagem", "Nosso número já registrado"}, {"valor", nn}}}});
    if (!detalhes.empty()) {
      res.status = 400;
      res.set_content(Json{{"codigo", "400"}, {"mensagem", "Erro de validação"}, {"detalhes", detalhes}}.dump(),
                      "application/json");
      return;
    }
    Titulo t;
    t.carteira = carteira;
    t.nossoNumero = nn;
    t.seuNumero = j.value("seu_numero", "");
    t.vencimento = j.value("data_vencimento", "");
    t.emissao = j.value("data_emissao", "");
    // The 17 characters count cents with leading zeros: "00000000000012345" is 12345, or 123.45.
    t.centavos = std::stoll(valor);
    const std::string agencia = beneficiario_.substr(0, 4), conta = beneficiario_.substr(6, 5);
    // The free field of the bar code. With a three-digit wallet it adds up to 25 digits: wallet 3,
    // own number 8, check digit 1, agency 4, account 5, account digit 1 and three zeros. The check
    // digit is taken over agency, account, wallet and own number, in that order.
    const std::string livre = carteira + nn + std::to_string(bancos::modulo10(agencia + conta + carteira + nn)) + agencia +
                              conta + beneficiario_.substr(11, 1) + "000";
    t.codBarras = bancos::codigoBarras("341", t.vencimento, t.centavos, livre);
    t.linha = bancos::linhaDigitavel(t.codBarras);
    titulos_[carteira + nn] = t;
    // Json's value returns a temporary; binding it to a const reference keeps it alive to the end
    // of the handler.
    const Json& p = j.value("pagador", Json::object());
    // The amount goes back as text built from integers, so the cents keep both digits: 12305 gives
    // "123", then "0", then "5", or "123.05".
    res.set_content(Json{{"pagador",
                          {{"cpf_cnpj_pagador", p.value("cpf_cnpj_pagador", "")},
                           {"nome_razao_social_pagador", p.value("nome_pagador", "")},
                           {"cep_pagador", p.value("cep_pagador", "")}}},
                         {"sacador_avalista", Json::object()},
                         {"codigo_barras", t.codBarras},
                         {"numero_linha_digitavel", t.linha},
                         {"nosso_numero", nn},
                         {"vencimento_titulo", t.vencimento},
                         {"tipo_carteira_titulo", carteira},
                         {"seu_numero", t.seuNumero},
                         {"especie", j.value("especie", "")},
                         {"local_pagamento", "ATÉ O VENCIMENTO PAGUE EM QUALQUER BANCO"},
                         {"data_processamento", hoje()},
                         {"data_emissao", t.emissao},
                         {"valor_titulo", std::to_string(t.centavos / 100) + "." + std::to_string(t.centavos % 100 / 10) +
                                              std::to_string(t.centavos % 10)},
                         {"codigo_mensagem_erro", ""}}
                        .dump(),
                    "application/json");
  });
  // One handler for registration on both paths, the query and the changes. It checks token and
  // headers first, then branches on the method, with registration as the last case.
  auto api = [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    // An empty body sets no content at all, which suits the 204 answers. It returns void, so
    // "return responde(...)" answers and leaves in one step.
    auto responde = [&](int status, const std::string& corpo) {
      res.status = status;
      if (!corpo.empty()) res.set_content(corpo, "application/json");
    };
    bool autorizado = false;
    for (const std::string& t : tokens_) autorizado = autorizado || req.get_header_value("Authorization") == "Bearer " + t;
    const bool pix = req.path == kPix;
    if (!autorizado) return responde(401, erro(401, "Token inválido"));
    // The Pix path asks for the correlation header alone; the other also wants the key header to
    // equal the client id.
    if (req.get_header_value("x-itau-correlationID").empty() ||
        (!pix && req.get_header_value("x-itau-apikey") != clientId_))
      return responde(400, erro(400, "Cabeçalhos obrigatórios ausentes"));
    // The slip as the query shows it. Paid and written off exclude each other: pagar skips
    // written-off slips and a change on a paid one is refused. Amounts here are numbers in reais,
    // 12345 cents giving 123.45.
    const auto elemento = [&](const Titulo& t) {
      const std::string situacao = t.pago ? "Pago" : t.baixado ? "Baixada" : "Em Aberto";
      Json e{{"id_boleto", beneficiario_ + t.carteira + t.nossoNumero},
             {"dado_boleto",
              {{"data_emissao", t.emissao},
               {"valor_titulo", static_cast<double>(t.centavos) / 100},
               {"dados_individuais_boleto",
                Json::array({Json{{"situacao_geral_boleto", situacao},
                                  {"numero_nosso_numero", t.nossoNumero},
                                  {"data_vencimento", t.vencimento},
                                  {"valor_titulo", static_cast<double>(t.centavos) / 100},
                                  {"texto_seu_numero", t.seuNumero},
                                  {"codigo_barras", t.codBarras},
                                  {"numero_linha_digitavel", t.linha}}})}}}};
      // A paid slip carries a payment for its full amount and also a write-off entry whose reason
      // is settlement. Both dates are the day of the query, not the day pagar was called.
      if (t.pago) {
        e["pagamentos_cobranca"] = Json::array({Json{{"data_inclusao_pagamento", hoje()},
                                                     {"valor_pago_total_cobranca", static_cast<double>(t.centavos) / 100}}});
        e["baixa"] = {{"motivo_baixa", "Baixa por ter sido liquidado"}, {"data_inclusao_alteracao_baixa", hoje()}};
      } else if (t.baixado) {
        e["baixa"] = {{"motivo_baixa", "Baixa solicitada pelo beneficiário"}, {"data_inclusao_alteracao_baixa", hoje()}};
      }
      return e;
    };
    if (req.method == "GET") {
      if (req.get_param_value("id_beneficiario") != beneficiario_) return responde(400, erro(400, "Beneficiário inválido"));
      Json lista = Json::array();
      // Without an own number the query lists the whole wallet, in key order. Nothing found is a
      // 200 with an empty list.
      const std::string nn = req.get_param_value("nosso_numero");
      for (const auto& [chave, t] : titulos_)
        if (t.carteira == req.get_param_value("codigo_carteira") && (nn.empty() || nn == t.nossoNumero))
          lista.push_back(elemento(t));
      return responde(200, Json{{"data", lista}}.dump());
    }
    if (req.method == "PATCH") {
      // For ".../123400567890" + "109" + "12345678" + "/baixa" the rest is the identifier, a slash
      // and the segment. The identifier must begin with the beneficiary, and what follows it is
      // the key in titulos_.
      const std::string resto = req.path.substr(std::string(kCash).size() + 1);
      const auto barra = resto.find('/');
      const std::string id = resto.substr(0, barra), segmento = barra == std::string::npos ? "" : resto.substr(barra + 1);
      if (id.compare(0, beneficiario_.size(), beneficiario_) != 0) return responde(400, erro(400, "Beneficiário inválido"));
      const auto it = titulos_.find(id.substr(beneficiario_.size()));
      if (it == titulos_.end()) return responde(404, erro(404, "Boleto não encontrado"));
      Titulo& t = it->second;
      // Tested before the segment is looked at, so a settled or written-off slip refuses any
      // change.
      if (t.pago || t.baixado) return responde(422, erro(422, "Boleto já liquidado ou baixado"));
      const Json j = Json::parse(req.body, nullptr, false);
      // A write-off reads nothing from its body, so an empty one is accepted; the parse above does
      // not throw.
      if (segmento == "baixa") {
        t.baixado = true;
        return responde(204, "");
      }
      if (segmento == "data_vencimento" && j.is_object() && j.contains("data_vencimento")) {
        t.vencimento = j["data_vencimento"].get<std::string>();
        return responde(204, "");
      }
      return responde(204, "");
    }
    const Json j = Json::parse(req.body, nullptr, false);
    if (!j.is_object()) return responde(400, erro(400, "JSON inválido"));
    // The Pix registration has its fields at the top of the document, the other one under "data".
    const Json corpo = pix ? j : j.value("data", Json::object());
    const std::string etapa = corpo.value("etapa_processo_boleto", "");
    // The trial stage has a different name on each path, while "efetivacao" is common to both.
    if (etapa != (pix ? "simulacao" : "validacao") && etapa != "efetivacao")
      return responde(400, erro(400, "Etapa do processo inválida"));
    Json campos = Json::array();
    if (corpo.value("beneficiario", Json::object()).value("id_beneficiario", "") != beneficiario_)
      campos.push_back({{"campo", "id_beneficiario"}, {"mensagem", "Beneficiário inválido"}, {"valor", ""}});
    // Working copies, not views: bar code, line and identifier are added to them and they are
    // echoed in the answer.
    Json b = corpo.value("dado_boleto", Json::object());
    Json individuais = b.value("dados_individuais_boleto", Json::array());
    // With no individual entry, um is empty, the own number comes out empty and the length check
    // refuses the request. That is what lets individuais[0] be used further down.
    const Json um = individuais.empty() ? Json::object() : individuais[0];
    const std::string nn = um.value("numero_nosso_numero", "");
    const std::string carteira = std::to_string(b.value("codigo_carteira", 0));
    const std::string valor = b.value("valor_total_titulo", "");
    if (nn.size() != 8) campos.push_back({{"campo", "numero_nosso_numero"}, {"mensagem", "Tamanho inválido"}, {"valor", nn}});
    if (valor.size() != 17)
      campos.push_back({{"campo", "valor_total_titulo"}, {"mensagem", "Tamanho inválido"}, {"valor", valor}});
    if (titulos_.count(carteira + nn))
      campos.push_back({{"campo", "numero_nosso_numero"}, {"mensagem", "Nosso número já utilizado"}, {"valor", nn}});
    if (!campos.empty()) return responde(400, erro(400, "Campos inválidos", campos));
    Titulo t;
    t.carteira = carteira;
    t.nossoNumero = nn;
    t.seuNumero = um.value("texto_seu_numero", "");
    t.vencimento = um.value("data_vencimento", "");
    t.emissao = b.value("data_emissao", "");
    t.centavos = std::stoll(valor);
    const std::string agencia = beneficiario_.substr(0, 4), conta = beneficiario_.substr(6, 5);
    const std::string dac = std::to_string(bancos::modulo10(agencia + conta + carteira + nn));
    const std::string livre = carteira + nn + dac + agencia + conta + beneficiario_.substr(11, 1) + "000";
    t.codBarras = bancos::codigoBarras("341", t.vencimento, t.centavos, livre);
    t.linha = bancos::linhaDigitavel(t.codBarras);
    // Numbered before the slip is stored, so the first one is "b1". Slips are not removed, so the
    // number does not repeat.
    individuais[0]["id_boleto_individual"] = "b" + std::to_string(titulos_.size() + 1);
    individuais[0]["codigo_barras"] = t.codBarras;
    individuais[0]["numero_linha_digitavel"] = t.linha;
    b["dados_individuais_boleto"] = individuais;
    titulos_[carteira + nn] = t;
    Json dados{{"etapa_processo_boleto", etapa}, {"beneficiario", corpo.value("beneficiario", Json::object())},
               {"dado_boleto", b}};
    if (pix) {
      // Wallet "109" and own number "12345678" give "ITAU10912345678", which also ends the address
      // inside the Pix code. The Pix key is echoed from the request.
      const std::string txid = "ITAU" + carteira + nn;
      dados["dados_qrcode"] = {{"chave", j.value("dados_qrcode", Json::object()).value("chave", "")},
                               {"txid", txid},
                               {"emv", bancos::brCode("pix.itau.com.br/qr/v2/cobv/" + txid, t.centavos)},
                               {"location", "pix.itau.com.br/qr/v2/cobv/" + txid}};
    }
    return responde(200, Json{{"data", dados}}.dump());
  };
  http_->Post(kCash, api);
  http_->Post(kPix, api);
  http_->Get(kCash, api);
  http_->Patch(std::string(kCash) + "/.*", api);
}

// Returns a copy made under the lock, so a test can go through it while requests still arrive.
std::vector<FakeItau::Pedido> FakeItau::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

// Scans the slips because the map's key starts with the wallet, which the caller does not give.
// The first match in key order that is not written off is paid; paying it again returns true, and
// false means none was found.
bool FakeItau::pagar(const std::string& nossoNumero) {
  std::lock_guard l(m_);
  for (auto& [chave, t] : titulos_)
    if (t.nossoNumero == nossoNumero && !t.baixado) {
      t.pago = true;
      return true;
    }
  return false;
}

}  // namespace qvfakes
