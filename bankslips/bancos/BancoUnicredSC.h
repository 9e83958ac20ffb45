#pragma once
// Unicred SC: slips issued through Bradesco (237) on Unicred's nosso número and code tables, with Bradesco's
// free field and its own CNAB 400 detail.

#include "bankslips/bancos/BancoUnicredRS.h"

namespace qv::boleto {

class TBancoUnicredSC : public TBancoUnicredRS {
 public:
  explicit TBancoUnicredSC(TBancoBoleto& owner);

  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string DefineEspecieDoc(const TTitulo& titulo) const override;
};

}  // namespace qv::boleto
