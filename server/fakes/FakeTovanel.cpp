/*
 * Serves a login that hands out bearer tokens and a refund route that demands one of them. The
 * constructor registers both handlers; they share the tokens, scripted refusals and recorded
 * refunds with the test's calls, under m_. A refund is checked for token, then account, then
 * scripted refusal, and is recorded only when all three let it through.
 */
#include "server/fakes/FakeTovanel.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <algorithm>

namespace qvfakes {

namespace {

std::string novoToken() {
  unsigned char b[16];
  RAND_bytes(b, sizeof b);
  static const char* d = "0123456789abcdef";
  std::string s;
  for (unsigned char c : b) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

void responde(httplib::Response& res, int status, const nlohmann::json& corpo) {
  res.status = status;
  res.set_content(corpo.dump(), "application/json");
}

}  // namespace

FakeTovanel::FakeTovanel(std::string conta, std::string cnpj) : conta_(std::move(conta)), cnpj_(std::move(cnpj)) {
  http_->Post("/usuarios/login-pdv", [this](const httplib::Request& req, httplib::Response& res) {
    const auto corpo = nlohmann::json::parse(req.body, nullptr, false);
    std::lock_guard l(m_);
    ++logins_;
    const bool qualquer = conta_.empty();
    // A body that is not JSON parses to a discarded value instead of throwing, so it ends here as
    // a 401. Even with an empty account, pdv is required.
    if (!corpo.is_object() || corpo.value("pdv", "").empty() ||
        (!qualquer && (corpo.value("conta", "") != conta_ || corpo.value("cnpj", "") != cnpj_))) {
      responde(res, 401, {{"message", "Conta ou CNPJ não autorizado"}});
      return;
    }
    // Earlier tokens stay valid after a new login; the refresh token is not stored, so it
    // authorises nothing.
    tokens_.push_back(novoToken());
    responde(res, 200, {{"accessToken", tokens_.back()}, {"refreshToken", novoToken()}, {"expiracao", 3600}});
  });
  http_->Delete(R"(/transacao/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    const std::string auth = req.get_header_value("Authorization");
    // The prefix test comes first because substr(7) throws on a header shorter than seven
    // characters.
    const bool autorizado = auth.rfind("Bearer ", 0) == 0 &&
                            std::find(tokens_.begin(), tokens_.end(), auth.substr(7)) != tokens_.end();
    if (!autorizado) {
      responde(res, 401, {{"message", "Token inválido"}});
      return;
    }
    const std::string conta = req.matches[1], id = req.matches[2];
    if (!conta_.empty() && conta != conta_) {
      responde(res, 404, {{"message", "Conta não encontrada"}});
      return;
    }
    // Status 0 counts as no refusal; any other stays in force for each request until refuse
    // replaces it.
    if (auto it = refusals_.find(id); it != refusals_.end() && it->second.first != 0) {
      res.status = it->second.first;
      res.set_content(it->second.second, "application/json");
      return;
    }
    const auto corpo = nlohmann::json::parse(req.body, nullptr, false);
    refunds_.push_back({conta, id, corpo.is_object() ? corpo.value("motivo", "") : ""});
    res.status = 204;
  });
}

void FakeTovanel::refuse(const std::string& id, int status, std::string body) {
  std::lock_guard l(m_);
  refusals_[id] = {status, std::move(body)};
}

std::vector<FakeTovanel::Refund> FakeTovanel::refunds() const {
  std::lock_guard l(m_);
  return refunds_;
}

int FakeTovanel::logins() const {
  std::lock_guard l(m_);
  return logins_;
}

}  // namespace qvfakes
