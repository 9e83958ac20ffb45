/*
 * Answers document and login requests of four insurers, and a dollar quotation, with built-in or
 * scripted replies. The constructors register the handlers, which httplib runs on its own threads.
 * Each document handler waits the configured delay, takes mutex_, records the request and, after
 * any credential check, sends a queued answer if there is one or builds the usual one. Login
 * requests are neither recorded nor answered from the queue. One counter, sequencia_, numbers the
 * protocols of the four insurers together. The accessors take the same mutex, so they can be
 * called while requests are running.
 */
#include "standins/FakeSeguros.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace qvfakes {

namespace detail_fakeseguros {

void json(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// Quotes stay as they are because the result is used as element text: "<a>&" becomes
// "&lt;a&gt;&amp;".
std::string escapa(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '&') r += "&amp;";
    else r += c;
  }
  return r;
}

// An absent part reads as empty text, so a missing login field fails the comparison just like a
// wrong one.
std::string campo(const httplib::Request& req, const char* nome) {
  return req.has_file(nome) ? req.get_file_value(nome).content : std::string();
}

}  // namespace detail_fakeseguros

namespace dfs = detail_fakeseguros;

FakeSeguros::FakeSeguros() {
  http_->Post("/rest/Auth", [this](const httplib::Request& req, httplib::Response& res) {
    espera();
    // Parsing without exceptions turns malformed text into a discarded value. is_object() is then
    // false, and the value() calls, which throw on anything but an object, are not reached.
    const auto j = nlohmann::json::parse(req.body, nullptr, false);
    const bool ok = j.is_object() && j.value("usuario", "") == kAtmUsuario && j.value("senha", "") == kAtmSenha &&
                    j.value("codigoatm", "") == kAtmCodigo;
    if (!ok) return dfs::json(res, 401, {{"Erros", {{{"Codigo", "900"}, {"Descricao", "Usuário ou senha inválidos"}}}}});
    dfs::json(res, 200, {{"Bearer", kAtmToken}, {"Expira", "3600"}});
  });
  http_->Post(R"(/rest/(NFE|CTE|MDFE))", [this](const httplib::Request& req, httplib::Response& res) {
    espera();
    std::lock_guard lock(mutex_);
    // Recording comes before the token check, so refused requests count too.
    registra(Seguradora::ATM, &req);
    // Refusing before proxima is called leaves a queued answer in place for the next request with
    // a valid token.
    if (req.get_header_value("Authorization") != std::string("Bearer ") + kAtmToken)
      return dfs::json(res, 401, {{"Erros", {{{"Codigo", "901"}, {"Descricao", "Token inválido"}}}}});
    int status = 0;
    std::string body;
    if (proxima(Seguradora::ATM, status, body)) {
      res.status = status;
      return res.set_content(body, "application/json");
    }
    // With n at 1, an endorsement gets "0601" + "1001", so "06011001", and a cancellation gets
    // "ATMCANC1".
    const int n = ++sequencia_;
    if (req.body.find("110111") != std::string::npos)
      return dfs::json(res, 200, {{"Averbado", {{"Protocolo", "ATMCANC" + std::to_string(n)}}}});
    dfs::json(res, 201,
              {{"Averbado", {{"DadosSeguro", {{{"NumeroAverbacao", "0601" + std::to_string(1000 + n)}}}}}}});
  });

  auto fairfax = [this](const httplib::Request& req, httplib::Response& res) {
    espera();
    std::lock_guard lock(mutex_);
    registra(Seguradora::FairFax, &req);
    if (req.get_header_value("Api-Token") != kFairfaxToken) return dfs::json(res, 401, {{"mensagem", "Token inválido"}});
    int status = 0;
    std::string body;
    if (proxima(Seguradora::FairFax, status, body)) {
      res.status = status;
      return res.set_content(body, "application/json");
    }
    const auto j = nlohmann::json::parse(req.body, nullptr, false);
    // The order matters: operator[] on a const object needs the key to exist, and
    // get<std::string>() throws on another type, so each test guards the next.
    if (!j.is_object() || !j.contains("raw_xml") || !j["raw_xml"].is_string() || j["raw_xml"].get<std::string>().empty())
      return dfs::json(res, 422, {{"mensagem", "raw_xml ausente ou inválido"}});
    dfs::json(res, 200, {{"protocolo", "FFX" + std::to_string(++sequencia_)}});
  };
  // The optional group sends both environments to one handler; lastPath shows which one was
  // called.
  http_->Post(R"(/fairfax(-homologacao)?/v2/averba/(nfe/4\.0|cte/3\.0|mdfe/3\.0))", fairfax);

  http_->Post("/porto/websys/php/conn.php", [this](const httplib::Request& req, httplib::Response& res) {
    espera();
    const std::string mod = dfs::campo(req, "mod");
    if (mod == "login") {
      // A refusal here keeps HTTP 200; the client has to look at "success" in the body.
      if (dfs::campo(req, "user") != kPortoUsuario || dfs::campo(req, "pass") != kPortoSenha ||
          dfs::campo(req, "comp") != "5")
        return dfs::json(res, 200, {{"success", "0"}, {"msg", "Login inválido"}});
      res.set_header("Set-Cookie", std::string("portal[ses]=") + kPortoSessao + "; path=/; HttpOnly");
      return dfs::json(res, 200, {{"success", "1"}, {"user", kPortoUsuario}});
    }
    std::lock_guard lock(mutex_);
    // Has to run before the body is replaced below, since registra stores req.body there.
    registra(Seguradora::Porto, &req);
    // A multipart body arrives parsed: the uploaded file is what the insurer keeps.
    ultimo_[Seguradora::Porto].body = dfs::campo(req, "file");
    // Searching the Cookie header instead of comparing it whole lets the session travel among
    // other cookies.
    if (mod != "Upload" || req.get_header_value("Cookie").find(std::string("portal[ses]=") + kPortoSessao) ==
                               std::string::npos)
      return dfs::json(res, 200, {{"success", "0"}, {"msg", "Sessão inválida"}});
    int status = 0;
    std::string body;
    if (proxima(Seguradora::Porto, status, body)) {
      res.status = status;
      return res.set_content(body, "application/json");
    }
    // A missing file, or one without "<", still answers success "1", but with P at "0", R at "1"
    // and no "prot"; the counter does not move.
    if (!req.has_file("file") || req.get_file_value("file").content.find("<") == std::string::npos)
      return dfs::json(res, 200, {{"success", "1"}, {"S", {{"P", "0"}, {"D", "0"}, {"R", "1"}, {"N", "0"}}}});
    dfs::json(res, 200,
              {{"success", "1"},
               {"S", {{"P", "1"}, {"D", "0"}, {"R", "0"}, {"N", "0"}}},
               {"prot", "PS" + std::to_string(++sequencia_)}});
  });

  http_->Post("/senig/wsdl/WebAppAverba.exe/soap/IWebAppAverba", [this](const httplib::Request& req,
                                                                         httplib::Response& res) {
    espera();
    std::lock_guard lock(mutex_);
    registra(Seguradora::Senig, &req);
    int status = 0;
    std::string body;
    // The queue comes before the operation check, so a queued answer also goes to an unknown
    // operation.
    if (proxima(Seguradora::Senig, status, body)) {
      res.status = status;
      return res.set_content(body, "text/xml");
    }
    // The two names differ right after "EnviaXML", so neither search matches the other operation.
    // The "urn:" prefix has to appear literally.
    const bool cancela = req.body.find("<urn:EnviaXMLCANRet") != std::string::npos;
    if (!cancela && req.body.find("<urn:EnviaXMLRet") == std::string::npos) {
      res.status = 500;
      return res.set_content(
          "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
          "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>Operação desconhecida</faultstring>"
          "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
          "text/xml");
    }
    // Only status 100 takes a number from the counter; with another status the Protocolo element
    // stays empty.
    const std::string interno = "<?xml version=\"1.0\"?><Senig><Documentos><Documento><Chave>chave</Chave><Protocolo>" +
                                (senigStatus_ == 100 ? "SNG" + std::to_string(++sequencia_) : std::string()) +
                                "</Protocolo><Situacao><Mensagem>" + senigMensagem_ + "</Mensagem><Status>" +
                                std::to_string(senigStatus_) + "</Status></Situacao></Documento></Documentos></Senig>";
    const std::string op = cancela ? "EnviaXMLCANRetResponse" : "EnviaXMLRetResponse";
    // The inner document is escaped as a whole, so the client reads it as the text of "return" and
    // parses it a second time.
    res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
                    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><NS1:" +
                        op + " xmlns:NS1=\"urn:WebAppAverbaIntf-IWebAppAverba\"><return>" + dfs::escapa(interno) +
                        "</return></NS1:" + op + "></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                    "text/xml");
  });
}

// First in, first out, and each queued answer is used once. The text is moved out before erase
// destroys its entry. With an empty queue, status and body stay untouched.
bool FakeSeguros::proxima(Seguradora s, int& status, std::string& body) {
  auto& f = fila_[s];
  if (f.empty()) return false;
  status = f.front().first;
  body = std::move(f.front().second);
  f.erase(f.begin());
  return true;
}

// r must point to an httplib::Request, as the cast is unchecked. Body, path and headers are
// replaced each time, while count adds up.
void FakeSeguros::registra(Seguradora s, const void* r) {
  const auto& req = *static_cast<const httplib::Request*>(r);
  auto& u = ultimo_[s];
  u.body = req.body;
  u.path = req.path;
  u.headers.clear();
  for (const auto& [k, v] : req.headers) u.headers += k + ": " + v + "\n";
  ++u.count;
}

// The handlers call this before taking mutex_, so a waiting answer does not hold up other requests
// or the accessors.
void FakeSeguros::espera() const {
  if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
}

void FakeSeguros::queueAnswer(Seguradora s, int status, std::string body) {
  std::lock_guard lock(mutex_);
  fila_[s].emplace_back(status, std::move(body));
}

// An answer does not use this up: it holds until the next call. The message enters the inner
// document unescaped, so it must already be valid XML text.
void FakeSeguros::setSenigResultado(int status, std::string mensagem) {
  std::lock_guard lock(mutex_);
  senigStatus_ = status;
  senigMensagem_ = std::move(mensagem);
}

int FakeSeguros::requests(Seguradora s) const {
  std::lock_guard lock(mutex_);
  // find is used because operator[] would insert an entry and does not work on a const map; an
  // insurer without requests gives 0.
  const auto it = ultimo_.find(s);
  return it == ultimo_.end() ? 0 : it->second.count;
}

std::string FakeSeguros::lastBody(Seguradora s) const {
  std::lock_guard lock(mutex_);
  const auto it = ultimo_.find(s);
  return it == ultimo_.end() ? std::string() : it->second.body;
}

std::string FakeSeguros::lastPath(Seguradora s) const {
  std::lock_guard lock(mutex_);
  const auto it = ultimo_.find(s);
  return it == ultimo_.end() ? std::string() : it->second.path;
}

std::string FakeSeguros::lastHeaders(Seguradora s) const {
  std::lock_guard lock(mutex_);
  const auto it = ultimo_.find(s);
  return it == ultimo_.end() ? std::string() : it->second.headers;
}

FakeCotacaoMoeda::FakeCotacaoMoeda() {
  http_->Get("/all/USD-BRL", [this](const httplib::Request&, httplib::Response& res) {
    // Counted before the status is looked at, so error answers count as well.
    ++requests_;
    if (status_ != 200) return dfs::json(res, status_, {{"status", status_.load()}, {"message", "moeda não encontrada"}});
    // Only bid_ needs the lock; the status and the counter are atomics. The same text serves as
    // "bid" and "ask".
    std::lock_guard lock(mutex_);
    dfs::json(res, 200,
              {{"USD",
                {{"code", "USD"}, {"codein", "BRL"}, {"name", "Dólar Americano/Real Brasileiro"}, {"bid", bid_},
                 {"ask", bid_}, {"create_date", "2026-12-18 10:00:00"}}}});
  });
}

void FakeCotacaoMoeda::setBid(std::string bid) {
  std::lock_guard lock(mutex_);
  bid_ = std::move(bid);
}

}  // namespace qvfakes
