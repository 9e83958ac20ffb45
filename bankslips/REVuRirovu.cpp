/*
 * Builds the slip component with its bank and its beneficiary, each given a reference back to it,
 * and appends titles the list owns.
 */
#include "bankslips/REVuRirovu.h"

#include "bankslips/Cedente.h"
#include "bankslips/Titulo.h"

namespace qv::boleto {

TREVuRirovu::TREVuRirovu(std::span<const TZIRoLinhaFabricaBanco> fabrica)
    : fBanco(std::make_unique<TZIRoBanco>(*this, fabrica)), fCedente(std::make_unique<TZIRoCedente>(*this)) {}

TREVuRirovu::~TREVuRirovu() = default;

TZIRoTitulo& TREVuRirovu::CriarTituloNaLista() {
  return *fListadeBoletos.emplace_back(std::make_unique<TZIRoTitulo>(*this));
}

}  // namespace qv::boleto
