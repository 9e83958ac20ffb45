#pragma once
// The Pix provider's API as integrated Pix payments speak it, on loopback: the point-of-sale login
// (POST usuarios/login-pdv) that issues bearer tokens for one account, the QR code of an amount
// (POST transacao/gerar-qr-code-pdv), the query of its transaction (GET transacao), and the
// refund of a transaction (DELETE transacao/{chave}/{id}, the company's Pix key in the path), with
// refusals scripted per transaction.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "standins/Fakes.h"

namespace qvfakes {

class FakeTovanel : public HttpFake {
 public:
  // Logins are accepted for this account and company number only (any, with an empty account);
  // refunds name Pix key `chave` in their path (any, with an empty key).
  FakeTovanel(std::string conta, std::string cnpj, std::string chave = {});

  // The refund and the status queries of transaction `id` answer `status` with `body` (the provider's
  // error text, or a page of a gateway in the way); status 0 takes the refusal back.
  void refuse(const std::string& id, int status, std::string body);
  // A QR code's transaction is "Pendente" until it was queried `consultas` times, then "Aprovada"
  // with this fee (0: approved on the first query).
  void approveAfter(int consultas, double taxa);
  // From now on a QR code's transaction stays "Pendente" until its payer pays it: POST pagador/pix with
  // the payload read from the QR code (as a payer's bank would), which approves it.
  void waitForPayer();
  // The next QR-code requests answer `status` with `body` (0 takes the refusal back).
  void refuseQr(int status, std::string body);
  struct QrRequest {
    std::string body;
    std::string id;  // the transaction opened
  };
  std::vector<QrRequest> qrRequests() const;
  int queries() const;
  struct Refund {
    std::string conta, id;
  };
  std::vector<Refund> refunds() const;
  int logins() const;

  // The maker's service account: its logins are accepted (and counted apart), and only its tokens
  // read the kind lists.
  void setServiceAccount(std::string conta, std::string cnpj);
  int serviceLogins() const;
  // The lifetime the next tokens are issued with, in seconds; below 0 the reply has no "expiracao".
  void setTokenLifetime(long segundos);
  // The next logins answer `status` with `body` (0 takes the refusal back).
  void refuseLogin(int status, std::string body);
  // The bodies of the logins received, in order.
  std::vector<std::string> loginBodies() const;
  // The kind list `tipo` ("desconto", "juros", "multa", "reducao") answers `status` with `body`
  // (by default 200 with an empty array).
  void setKinds(const std::string& tipo, int status, std::string body);
  // The kind-list requests received.
  int kindRequests() const;
  // Every access token issued, to look for them where they must not be.
  std::vector<std::string> issuedTokens() const;

 private:
  std::string conta_, cnpj_, chave_;
  mutable std::mutex m_;
  std::map<std::string, std::pair<int, std::string>> refusals_;
  std::vector<std::string> tokens_;
  std::vector<Refund> refunds_;
  int logins_ = 0;
  std::string contaServico_, cnpjServico_;
  std::vector<std::string> tokensServico_;
  int serviceLogins_ = 0;
  long lifetime_ = 3600;
  int loginStatus_ = 0;
  std::string loginBody_;
  std::vector<std::string> loginBodies_;
  std::map<std::string, std::pair<int, std::string>> kinds_;
  int kindRequests_ = 0;
  bool autorizado(const std::string& header) const;
  int consultasAprovar_ = 0;
  double taxa_ = 0;
  int qrStatus_ = 0;
  std::string qrBody_;
  std::vector<QrRequest> qrs_;
  std::map<std::string, int> consultasPorId_;
  std::map<std::string, std::string> pagamentos_;  // the payload of each transaction
  std::set<std::string> pagos_;
  bool aguardaPagador_ = false;
  int consultas_ = 0;
};

}  // namespace qvfakes
