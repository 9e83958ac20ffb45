#pragma once
// The Pix provider's API as the refund of an integrated Pix payment speaks it, on loopback: the
// point-of-sale login (POST usuarios/login-pdv) that issues bearer tokens for one account, and the
// refund of a transaction (DELETE transacao/{conta}/{id}), with refusals scripted per transaction.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/fakes/Fakes.h"

namespace qvfakes {

class FakeTovanel : public HttpFake {
 public:
  // Logins are accepted for this account and company number only (any, with an empty account).
  FakeTovanel(std::string conta, std::string cnpj);

  // The refund of transaction `id` answers `status` with `body` (the provider's error text); status 0
  // takes the refusal back.
  void refuse(const std::string& id, int status, std::string body);
  struct Refund {
    std::string conta, id, motivo;
  };
  std::vector<Refund> refunds() const;
  int logins() const;

 private:
  std::string conta_, cnpj_;
  mutable std::mutex m_;
  std::map<std::string, std::pair<int, std::string>> refusals_;
  std::vector<std::string> tokens_;
  std::vector<Refund> refunds_;
  int logins_ = 0;
};

}  // namespace qvfakes
