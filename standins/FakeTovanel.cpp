#include "standins/FakeTovanel.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "platform/data/Base64.h"
#include "standins/FakeBancos.h"

namespace qvfakes {

namespace fakedetail {
// The QR code of `texto` (8-bit mode, level M, a four-module quiet zone) as grey pixels, `escala` a
// module, row by row; `lado` its side in pixels (0 when it cannot be encoded).
std::string qrGray(const std::string& texto, int escala, int& lado);
// Grey pixels, row by row, as an 8-bit grey PNG file.
std::string pngGray(const std::string& cinza, int largura, int altura);
}  // namespace fakedetail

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

// The QR picture a payer's phone reads: the payload in 8-bit mode at level M, four pixels a module
// within the four-module quiet zone, as an 8-bit grey PNG in Base64.
std::string qrPngBase64(const std::string& texto) {
  int lado = 0;
  const std::string cinza = fakedetail::qrGray(texto, 4, lado);
  if (lado == 0) return {};
  return qv::data::base64::Encode(fakedetail::pngGray(cinza, lado, lado));
}

void responde(httplib::Response& res, int status, const nlohmann::json& corpo) {
  res.status = status;
  res.set_content(corpo.dump(), "application/json");
}

}  // namespace

FakeTovanel::FakeTovanel(std::string conta, std::string cnpj, std::string chave)
    : conta_(std::move(conta)), cnpj_(std::move(cnpj)), chave_(std::move(chave)) {
  http_->Post("/usuarios/login-pdv", [this](const httplib::Request& req, httplib::Response& res) {
    const auto corpo = nlohmann::json::parse(req.body, nullptr, false);
    std::lock_guard l(m_);
    ++logins_;
    loginBodies_.push_back(req.body);
    if (loginStatus_ != 0) {
      res.status = loginStatus_;
      res.set_content(loginBody_, "application/json");
      return;
    }
    const std::string conta = corpo.is_object() ? corpo.value("conta", "") : "";
    const std::string cnpj = corpo.is_object() ? corpo.value("cnpj", "") : "";
    const bool servico = !contaServico_.empty() && conta == contaServico_ && cnpj == cnpjServico_;
    const bool qualquer = conta_.empty();
    if (!corpo.is_object() || corpo.value("pdv", "").empty() ||
        (!servico && !qualquer && (conta != conta_ || cnpj != cnpj_))) {
      responde(res, 401, {{"message", "Conta ou CNPJ não autorizado"}});
      return;
    }
    const std::string token = novoToken();
    if (servico) {
      ++serviceLogins_;
      tokensServico_.push_back(token);
    }
    tokens_.push_back(token);
    nlohmann::json resposta = {{"accessToken", token}, {"refreshToken", novoToken()}, {"nome", "PDV " + conta}};
    if (lifetime_ >= 0) resposta["expiracao"] = lifetime_;
    responde(res, 200, resposta);
  });
  http_->Get(R"(/transacao/combobox-tipo-(desconto|juros|multa|reducao))",
             [this](const httplib::Request& req, httplib::Response& res) {
               std::lock_guard l(m_);
               ++kindRequests_;
               const std::string auth = req.get_header_value("Authorization");
               if (auth.rfind("Bearer ", 0) != 0 ||
                   std::find(tokensServico_.begin(), tokensServico_.end(), auth.substr(7)) == tokensServico_.end()) {
                 responde(res, 401, {{"message", "Token inválido"}});
                 return;
               }
               const auto it = kinds_.find(req.matches[1]);
               res.status = it == kinds_.end() ? 200 : it->second.first;
               res.set_content(it == kinds_.end() ? "[]" : it->second.second, "application/json");
             });
  http_->Post("/transacao/gerar-qr-code-pdv", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    if (!autorizado(req.get_header_value("Authorization"))) {
      responde(res, 401, {{"message", "Token inválido"}});
      return;
    }
    if (qrStatus_ != 0) {
      res.status = qrStatus_;
      res.set_content(qrBody_, "application/json");
      return;
    }
    const auto corpo = nlohmann::json::parse(req.body, nullptr, false);
    const std::string id = "TX" + std::to_string(qrs_.size() + 1);
    qrs_.push_back({req.body, id});
    const double valor = corpo.is_object() ? corpo.value("valor", 0.0) : 0.0;
    // As the provider does: a dynamic Pix payload of the amount whose location is the transaction's,
    // and its QR picture.
    const std::string pagamento =
        bancos::brCode("pix.tovanel.local/qr/v2/" + id, std::llround(valor * 100));
    pagamentos_[id] = pagamento;
    responde(res, 200,
             {{"idTransacao", id},
              {"pagamentoQrCode", qrPngBase64(pagamento)},
              {"mimeType", "image/png"},
              {"valorTotal", valor},
              {"mensagem", "QR Code gerado"},
              {"referencia", corpo.is_object() ? corpo.value("referenciaExterna", "") : ""},
              {"pagamento", pagamento}});
  });
  // The payer's bank, for a stand-in that waits for the payer: the payload read from the QR code pays
  // its transaction.
  http_->Post("/pagador/pix", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    const auto it = std::find_if(pagamentos_.begin(), pagamentos_.end(),
                                 [&](const auto& p) { return p.second == req.body; });
    if (it == pagamentos_.end()) {
      responde(res, 404, {{"message", "QR Code desconhecido"}});
      return;
    }
    pagos_.insert(it->first);
    responde(res, 200, {{"idTransacao", it->first}, {"status", "Aprovada"}});
  });
  http_->Get("/transacao", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    if (!autorizado(req.get_header_value("Authorization"))) {
      responde(res, 401, {{"message", "Token inválido"}});
      return;
    }
    ++consultas_;
    const std::string id = req.get_param_value("transacao");
    if (auto it = refusals_.find(id); it != refusals_.end() && it->second.first != 0) {
      res.status = it->second.first;
      res.set_content(it->second.second, "text/html");
      return;
    }
    if (!chave_.empty() && req.get_param_value("conta") != chave_) {
      responde(res, 404, {{"message", "Conta não encontrada"}});
      return;
    }
    const auto qr = std::find_if(qrs_.begin(), qrs_.end(), [&](const QrRequest& q) { return q.id == id; });
    if (qr == qrs_.end()) {
      responde(res, 404, {{"message", "Transação não encontrada"}});
      return;
    }
    const auto pedido = nlohmann::json::parse(qr->body, nullptr, false);
    const double valor = pedido.is_object() ? pedido.value("valor", 0.0) : 0.0;
    const bool aprovada = aguardaPagador_ ? pagos_.count(id) > 0 : ++consultasPorId_[id] > consultasAprovar_;
    responde(res, 200,
             {{"status", aprovada ? "Aprovada" : "Pendente"},
              {"valorbruto", valor},
              {"valorliquido", valor - taxa_},
              {"taxa", taxa_},
              {"dataHora", "2025-04-02T10:15:00Z"},
              {"instituicao", "BANCO FICTICIO"},
              {"conta", "12345-6"},
              {"agencia", "0001"},
              {"documentoMascarado", "***.456.789-**"},
              {"nomePagador", "PAGADOR DE TESTE"},
              {"informacoesGerador", pedido.is_object() ? pedido.value("informacoesGerador", "") : ""},
              {"msg", aprovada ? "Pagamento aprovado" : "Aguardando"}});
  });
  http_->Delete(R"(/transacao/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    if (!autorizado(req.get_header_value("Authorization"))) {
      responde(res, 401, {{"message", "Token inválido"}});
      return;
    }
    const std::string conta = req.matches[1], id = req.matches[2];
    if (!chave_.empty() && conta != chave_) {
      responde(res, 404, {{"message", "Conta não encontrada"}});
      return;
    }
    if (auto it = refusals_.find(id); it != refusals_.end() && it->second.first != 0) {
      res.status = it->second.first;
      res.set_content(it->second.second, "application/json");
      return;
    }
    // As the provider does: the refund is the path; a body (or a form's type) is refused.
    if (!req.body.empty() || req.has_header("Content-Type")) {
      responde(res, 400, {{"message", "Requisição inválida"}});
      return;
    }
    // As the provider does: a transaction refunded once is refused as a duplicate.
    if (std::any_of(refunds_.begin(), refunds_.end(), [&](const Refund& r) { return r.id == id; })) {
      responde(res, 400,
               {{"erro",
                 {{"mensagem", "Erro na integração:{\"error\":{\"code\":\"1\",\"description\":"
                               "\"Duplicidade - Já foi estornado anteriormente\"}}"}}}});
      return;
    }
    refunds_.push_back({conta, id});
    res.status = 204;
  });
}

bool FakeTovanel::autorizado(const std::string& auth) const {
  return auth.rfind("Bearer ", 0) == 0 && std::find(tokens_.begin(), tokens_.end(), auth.substr(7)) != tokens_.end();
}

void FakeTovanel::waitForPayer() {
  std::lock_guard l(m_);
  aguardaPagador_ = true;
}

void FakeTovanel::approveAfter(int consultas, double taxa) {
  std::lock_guard l(m_);
  consultasAprovar_ = consultas;
  taxa_ = taxa;
}

void FakeTovanel::refuseQr(int status, std::string body) {
  std::lock_guard l(m_);
  qrStatus_ = status;
  qrBody_ = std::move(body);
}

std::vector<FakeTovanel::QrRequest> FakeTovanel::qrRequests() const {
  std::lock_guard l(m_);
  return qrs_;
}

int FakeTovanel::queries() const {
  std::lock_guard l(m_);
  return consultas_;
}

void FakeTovanel::refuse(const std::string& id, int status, std::string body) {
  std::lock_guard l(m_);
  refusals_[id] = {status, std::move(body)};
}

std::vector<FakeTovanel::Refund> FakeTovanel::refunds() const {
  std::lock_guard l(m_);
  return refunds_;
}

void FakeTovanel::setServiceAccount(std::string conta, std::string cnpj) {
  std::lock_guard l(m_);
  contaServico_ = std::move(conta);
  cnpjServico_ = std::move(cnpj);
}

int FakeTovanel::serviceLogins() const {
  std::lock_guard l(m_);
  return serviceLogins_;
}

void FakeTovanel::setTokenLifetime(long segundos) {
  std::lock_guard l(m_);
  lifetime_ = segundos;
}

void FakeTovanel::refuseLogin(int status, std::string body) {
  std::lock_guard l(m_);
  loginStatus_ = status;
  loginBody_ = std::move(body);
}

std::vector<std::string> FakeTovanel::loginBodies() const {
  std::lock_guard l(m_);
  return loginBodies_;
}

void FakeTovanel::setKinds(const std::string& tipo, int status, std::string body) {
  std::lock_guard l(m_);
  kinds_[tipo] = {status, std::move(body)};
}

int FakeTovanel::kindRequests() const {
  std::lock_guard l(m_);
  return kindRequests_;
}

std::vector<std::string> FakeTovanel::issuedTokens() const {
  std::lock_guard l(m_);
  return tokens_;
}

int FakeTovanel::logins() const {
  std::lock_guard l(m_);
  return logins_;
}

}  // namespace qvfakes
