#pragma once
// The tokens the services handed out, kept by the provider object under the issuer and municipality each
// was issued for: a failed token call leaves the one kept, and no component sends a token issued to another
// issuer or for another municipality. The component's calls may come from several threads: every access
// holds the lock.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace nfse::provider {

class TTokensObtidos {
 public:
  static std::string Chave(const std::string& Cnpj, const std::string& InscMun, int Municipio) {
    return Cnpj + "|" + InscMun + "|" + std::to_string(Municipio);
  }
  std::string Token(const std::string& chave) const {
    std::lock_guard l(FMutex);
    const auto i = FTokens.find(chave);
    return i == FTokens.end() ? std::string() : i->second;
  }
  // An empty token is no token: the one kept stays.
  void Guardar(const std::string& chave, const std::string& token) {
    if (token.empty()) return;
    std::lock_guard l(FMutex);
    FTokens[chave] = token;
  }
  // Every token kept, for hiding wherever a text is saved or logged.
  std::vector<std::string> Todos() const {
    std::lock_guard l(FMutex);
    std::vector<std::string> r;
    r.reserve(FTokens.size());
    for (const auto& [chave, token] : FTokens) r.push_back(token);
    return r;
  }

 private:
  mutable std::mutex FMutex;
  std::map<std::string, std::string> FTokens;
};

}  // namespace nfse::provider
