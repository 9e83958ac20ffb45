// TREVuRirovu: what its bank classes, return readers and web services keep in it while they work: the list of
// titles and the web services' tokens. Below them, so that they need nothing of the component's own unit.

#include "bankslips/REVuRirovu.h"

#include "bankslips/Titulo.h"

namespace qv::boleto {

TZIRoTitulo& TREVuRirovu::CriarTituloNaLista() {
  return *fListadeBoletos.emplace_back(std::make_unique<TZIRoTitulo>(*this));
}

// Out of line: the titles' type is complete only where Titulo.h is included.
void TREVuRirovu::LimparTitulos() { fListadeBoletos.clear(); }

TREVuRirovu::TTokenWS TREVuRirovu::TokenGuardado(const std::string& chave) const {
  const auto it = fTokensWS.find(chave);
  return it == fTokensWS.end() ? TTokenWS{} : it->second;
}

void TREVuRirovu::GuardaToken(const std::string& chave, TTokenWS token) { fTokensWS[chave] = std::move(token); }

}  // namespace qv::boleto
