/*
 * Serves a slip API over TLS with one handler behind every route. The handler logs the request,
 * checks the bearer token, spends a forced failure if one is armed, parses the body and then
 * branches on the path. Registration fills a map keyed by the beneficiary's number, and the later
 * routes look slips up there and change their state. The handler and the calls made from outside
 * (pedidos, falharProxima, pagar) take the same mutex, so they may run while requests are being
 * served.
 */
#include "standins/FakePenseBank.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

// "DD/MM/YYYY" as "YYYY-MM-DD"; empty when it is no such text.
std::string iso(const std::string& d) {
  // Only the length and the two slashes are checked: "05/01/2026" gives "2026-01-05", while
  // "5/1/2026" gives an empty string, which callers treat as a missing date.
  if (d.size() != 10 || d[2] != '/' || d[5] != '/') return {};
  return d.substr(6, 4) + "-" + d.substr(3, 2) + "-" + d.substr(0, 2);
}

std::string mensagem(const std::string& m) { return Json{{"message", m}}.dump(); }

}  // namespace

FakePenseBank::FakePenseBank(const std::string& certFile, const std::string& keyFile, std::string token)
    : token_(std::move(token)) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str());
  auto api = [this](const httplib::Request& req, httplib::Response& res) {
    // Held for the whole request, so requests are handled one at a time and a lookup in titulos_
    // stays valid until the reply is built.
    std::lock_guard l(m_);
    std::string chave;
    // Gathers what is left after the usual headers, which is how a test sees an extra key header.
    // Names are compared with exact case, and several extra headers would run together without a
    // separator.
    for (const auto& [nome, valor] : req.headers)
      if (nome != "Accept" && nome != "Authorization" && nome != "Content-Type" && nome != "Content-Length" &&
          nome != "Host" && nome != "User-Agent" && nome != "Accept-Encoding" && !nome.starts_with("REMOTE_") &&
          !nome.starts_with("LOCAL_"))
        chave += nome + ": " + valor;
    // Logged before any check, so refused calls and forced failures show up in pedidos() too.
    pedidos_.push_back({req.method, req.path, req.get_header_value("Authorization"), chave, req.body});
    auto responde = [&](int status, const std::string& corpo) {
      res.status = status;
      if (!corpo.empty()) res.set_content(corpo, "application/json");
    };
    // Comes before the forced failure, so a call with a wrong token gets its 401 and leaves the
    // armed failure for the next one.
    if (req.get_header_value("Authorization") != "Bearer " + token_) return responde(401, mensagem("Token inválido"));
    if (falhaStatus_) {
      // One shot: status and body are both cleared as they are used, and a status of 0 means
      // nothing is armed.
      const int s = falhaStatus_;
      falhaStatus_ = 0;
      return responde(s, std::exchange(falhaCorpo_, {}));
    }
    // With exceptions off, bad text parses to a discarded value, which is no object, so it gets
    // the same 400 as an array or a number. An empty body counts as an empty object, which lets
    // the GET routes through.
    const Json j = req.body.empty() ? Json::object() : Json::parse(req.body, nullptr, false);
    if (!j.is_object()) return responde(400, mensagem("JSON inválido"));
    auto elemento = [](const Titulo& t) {
      return Json{{"idboleto", t.id},
                  {"codigoLinhaDigitavel", t.linha},
                  {"dataVencimentoTituloCobranca", t.vencimento},
                  {"valorOriginalTituloCobranca", static_cast<double>(t.centavos) / 100},
                  {"situacaoEstadoTituloCobranca", t.pago ? "LIQUIDADO" : t.baixado ? "BAIXADO POR SOLICITACAO" : "NORMAL"},
                  {"valor", t.pago ? static_cast<double>(t.centavos) / 100 : 0.0}};
    };
    if (req.path == "/Boleto") {
      const std::string doc = j.value("numeroTituloBeneficiario", "");
      const std::string venc = iso(j.value("dataVencimento", ""));
      const double valor = j.value("valorOriginal", 0.0);
      if (doc.empty() || venc.empty() || valor <= 0) return responde(400, mensagem("Dados do boleto inválidos"));
      if (titulos_.count(doc)) return responde(409, mensagem("Boleto já registrado: " + doc));
      Titulo t;
      // Titles are not erased, so the count yields unique ids: 1001, then 1002. This number is
      // only reported; the "idboleto" that the other routes look up is the beneficiary's number.
      t.id = static_cast<long long>(titulos_.size()) + 1001;
      t.numero = j.value("numeroTituloCliente", "");
      t.seuNumero = j.value("idexterno", "");
      t.vencimento = j.value("dataVencimento", "");
      // Adding a half before truncating absorbs binary fractions: 19.99 * 100 is slightly under
      // 1999 and would otherwise be cut to 1998.
      t.centavos = static_cast<long long>(valor * 100 + 0.5);
      std::string n = t.numero;
      // Pads with zeros on the left, or cuts, to exactly 17 characters; the min keeps the unsigned
      // subtraction from wrapping on longer numbers. With the fixed parts around it the field
      // passed on has 6 + 17 + 2 = 25 characters.
      n = std::string(17 - std::min<std::size_t>(17, n.size()), '0') + n.substr(0, 17);
      t.codBarras = bancos::codigoBarras("001", venc, t.centavos, "000000" + n + "17");
      t.linha = bancos::linhaDigitavel(t.codBarras);
      Json r{{"idboleto", t.id},
             {"numeroTituloCliente", t.numero},
             {"codigoBarraNumerico", t.codBarras},
             {"linhaDigitavel", t.linha},
             {"url_boleto", "https://boleto.pensebank.com.br/" + std::to_string(t.id)},
             {"url_pdf", "https://boleto.pensebank.com.br/" + std::to_string(t.id) + ".pdf"},
             {"idexterno", t.seuNumero}};
      if (j.value("pix", false)) {
        r["pixHash"] = "PENSE" + std::to_string(t.id);
        r["pixQrCode"] = bancos::brCode("pix.pensebank.com.br/cobv/PENSE" + std::to_string(t.id), t.centavos);
      }
      titulos_[doc] = t;
      ultimo_ = doc;
      return responde(201, r.dump());
    }
    // The query names its slip in the address; one that names none is refused.
    if (req.path == "/BoletoConsulta") {
      std::string id = req.get_param_value("idboleto");
      if (id.empty()) return responde(400, mensagem("idboleto não informado"));
      for (char& c : id)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      Json lista = Json::array();
      // An unknown slip is still a 200 here, with an empty "boletos" list.
      if (const auto it = titulos_.find(id); it != titulos_.end()) lista.push_back(elemento(it->second));
      return responde(200, Json{{"boletos", lista}}.dump());
    }
    if (req.path == "/BoletoConsultaLista") {
      // ultimo_ is set only after its title is stored, and titles stay in the map, so at() finds
      // it.
      if (ultimo_.empty()) return responde(404, "");
      return responde(200, elemento(titulos_.at(ultimo_)).dump());
    }
    // The bank knows a slip by the beneficiary's number as it registered it, in upper case.
    std::string id = j.value("idboleto", "");
    for (char& c : id)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The remaining routes share this lookup and the state check below, so an unknown or closed
    // slip is refused before the route's own fields are read.
    const auto it = titulos_.find(id);
    if (it == titulos_.end()) return responde(404, "");
    Titulo& t = it->second;
    if (t.pago || t.baixado) return responde(422, mensagem("Boleto já liquidado ou baixado"));
    if (req.path == "/BoletoBaixa" || req.path == "/BoletoCancelamento") {
      t.baixado = true;
      return responde(200, mensagem("Solicitação registrada"));
    }
    if (req.path == "/BoletoProrrogacao") {
      const std::string venc = iso(j.value("dataVencimento", ""));
      if (venc.empty()) return responde(400, mensagem("Data de vencimento inválida"));
      // Keeps the text as it was sent, DD/MM/YYYY; the ISO form serves only to validate it.
      t.vencimento = j.value("dataVencimento", "");
      return responde(200, mensagem("Vencimento prorrogado"));
    }
    if (req.path == "/BoletoProtesto") {
      if (j.value("quantidadeDiasProtesto", 0) <= 0) return responde(400, mensagem("Dias de protesto inválidos"));
      return responde(200, mensagem("Protesto agendado"));
    }
    return responde(404, "");
  };
  // The method is enforced by this registration and not by the handler. A path added here also
  // needs its branch above, or it ends in the final 404.
  for (const char* p : {"/Boleto", "/BoletoProrrogacao", "/BoletoProtesto", "/BoletoBaixa", "/BoletoCancelamento"})
    http_->Post(p, api);
  http_->Get("/BoletoConsulta", api);
  http_->Get("/BoletoConsultaLista", api);
}

std::vector<FakePenseBank::Pedido> FakePenseBank::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

// Calling it again before the next request replaces the failure already armed.
void FakePenseBank::falharProxima(int status, std::string corpo) {
  std::lock_guard l(m_);
  falhaStatus_ = status;
  falhaCorpo_ = std::move(corpo);
}

// The number must match the stored key exactly, without the upper-casing the routes do. Paying
// twice returns true again; a slip written off returns false.
bool FakePenseBank::pagar(const std::string& idboleto) {
  std::lock_guard l(m_);
  const auto it = titulos_.find(idboleto);
  if (it == titulos_.end() || it->second.baixado) return false;
  it->second.pago = true;
  return true;
}

}  // namespace qvfakes
