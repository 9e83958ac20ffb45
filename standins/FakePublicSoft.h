#pragma once
// PublicSoft's token service: a bearer token issued to a call that names an accepted access key in its SOAP
// header, and required, as issued, in the header of every other call.

#include <map>
#include <mutex>
#include <string>

namespace qvfakes {

class TokensPublicSoft {
 public:
  // The SOAP reply to a token call whose header names `chave`: a new bearer token when the key is one of
  // `aceitas` (separated by ","), else the service's refusal as an ABRASF message list.
  std::string Atende(const std::string& chave, const std::string& aceitas);
  // The access key a token was issued for; empty for a token never issued here.
  std::string ChaveDo(const std::string& token) const;
  void Esquece();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> emitidos_;  // token -> access key
  int ultimo_ = 0;
};

// The text of the envelope header's token element, its entities decoded.
std::string TokenDoCabecalho(const std::string& envelope);

}  // namespace qvfakes
