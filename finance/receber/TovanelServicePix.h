#pragma once
// TTovanelServicePix: the Pix provider's client as the refund of an integrated Pix payment needs
// it. It logs in as the company's point of sale for a bearer token (kept while valid, never logged)
// and asks the provider to refund a transaction.

#include <functional>
#include <string>

#include "finance/receber/DevolucaoPix.h"

namespace qv::finance {

class TTovanelServicePix : public IDevolucaoPix {
 public:
  struct Acesso {
    std::string baseUrl;  // the provider's API, ending in "/"
    std::string conta;    // the company's account at the provider
    std::string cnpj;     // the company's number, digits only
    std::string pdv;      // this workstation's name
  };
  explicit TTovanelServicePix(Acesso acesso);
  // The logged company's access: the address from the network settings, the account of its Tovanel
  // configuration, its CNPJ and this computer's name. When the running company is the maker itself,
  // the maker's own service account of the network settings ([Tovanel] ContaFabricante, CnpjFabricante).
  static Acesso DaEmpresa();
  // Tells whether the logged company is the maker; the program entry installs the session's rule
  // (none: never).
  static void SetEmpresaFabricante(std::function<bool()> regra);

  // DELETE transacao/{conta}/{id}: true on 200 or 204, else false with the provider's text (or the
  // transport's) in `erro`. A failed login raises "Tovanel: ..." and is logged without the token.
  bool Devolver(const std::string& transacao, std::string& erro) override;

  // Forgets the cached tokens (a new login on the next call).
  static void EsqueceTokens();

 private:
  std::string Token();
  Acesso acesso_;
};

}  // namespace qv::finance
