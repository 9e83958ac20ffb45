#pragma once
// TNFSeW_WebFisco: writes one RPS of the WebFisco system, the flat parameter list "EnvNfe" of its call,
// every element typed as a string, with the provider's login inside; in the test environment the
// system's test accounts stand for the login, one for Simples Nacional optants and one for the others.

#include "nfse/classic/NFSeW.h"

#include <string>

namespace nfse::classic {

struct CredenciaisWebFisco {
  int usuario = 0;
  // As typed: a password is text, and its leading zeros are part of it.
  std::string senha;
  std::string cnpjPrefeitura = "00.000.000/0000-00";
  std::string cnpjUsuario;
};

class TNFSeW_WebFisco : public TNFSeWClass {
 public:
  explicit TNFSeW_WebFisco(TNFSeW& owner) : TNFSeWClass(owner) {}
  bool GerarXml() override;

  // The test accounts the system publishes, as the installation's settings give them.
  CredenciaisWebFisco TesteOptante;
  CredenciaisWebFisco TesteNaoOptante;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_WebFisco"; }
};

}  // namespace nfse::classic
