#pragma once
// The slip component: it owns the bank, the beneficiary and the titles, and is what titles and bank classes
// reach each other through. Remittance, return and printing join it later.

#include <memory>
#include <span>
#include <vector>

#include "bankslips/Banco.h"

namespace qv::boleto {

class TZIRoCedente;
class TZIRoTitulo;

class TREVuRirovu {
 public:
  explicit TREVuRirovu(std::span<const TZIRoLinhaFabricaBanco> fabrica = FabricaBancos());
  ~TREVuRirovu();
  TREVuRirovu(const TREVuRirovu&) = delete;
  TREVuRirovu& operator=(const TREVuRirovu&) = delete;

  TZIRoBanco& Banco() { return *fBanco; }
  const TZIRoBanco& Banco() const { return *fBanco; }
  TZIRoCedente& Cedente() { return *fCedente; }
  const TZIRoCedente& Cedente() const { return *fCedente; }
  const std::vector<std::unique_ptr<TZIRoTitulo>>& ListadeBoletos() const { return fListadeBoletos; }

  // A new title at the end of the list, with the bank's and the beneficiary's defaults.
  TZIRoTitulo& CriarTituloNaLista();
  void LimparTitulos() { fListadeBoletos.clear(); }

 private:
  std::unique_ptr<TZIRoBanco> fBanco;
  std::unique_ptr<TZIRoCedente> fCedente;
  std::vector<std::unique_ptr<TZIRoTitulo>> fListadeBoletos;
};

}  // namespace qv::boleto
