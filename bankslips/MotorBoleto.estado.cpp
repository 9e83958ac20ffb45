// TMotorBoleto: what its bank classes, return readers and web services keep in it while they work: the list of
// titles and the web services' tokens. Below them, so that they need nothing of the component's own unit.

#include "bankslips/MotorBoleto.h"

#include "bankslips/Titulo.h"

namespace qv::boleto {

TTitulo& TMotorBoleto::CriarTituloNaLista() {
  return *fListadeBoletos.emplace_back(std::make_unique<TTitulo>(*this));
}

// Out of line: the titles' type is complete only where Titulo.h is included.
void TMotorBoleto::LimparTitulos() { fListadeBoletos.clear(); }

TMotorBoleto::TTokenWS TMotorBoleto::TokenGuardado(const std::string& chave) const {
  const auto it = fTokensWS.find(chave);
  return it == fTokensWS.end() ? TTokenWS{} : it->second;
}

void TMotorBoleto::GuardaToken(const std::string& chave, TTokenWS token) { fTokensWS[chave] = std::move(token); }

}  // namespace qv::boleto
