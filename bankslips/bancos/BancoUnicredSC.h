#pragma once
// Unicred SC: slips issued through Bradesco (237) on Unicred's nosso número and code tables, with Bradesco's
// free field and its own CNAB 400 detail.

#include "bankslips/bancos/BancoUnicredRS.h"

namespace qv::boleto {

class TZIRoBancoUnicredSC : public TZIRoBancoUnicredRS {
 public:
  explicit TZIRoBancoUnicredSC(TZIRoBanco& owner);

  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  std::string DefineEspecieDoc(const TZIRoTitulo& titulo) const override;
};

}  // namespace qv::boleto
