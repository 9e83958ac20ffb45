#pragma once
// Cresol (133) as a bank of its own: Cresol SC/RS's rules under its own number, digit and name, interest code
// "0" accepted, the nosso número printed without the wallet, and CNAB 240 remittances (segments P, Q and R)
// and returns (the base CNAB 240 reader, the nosso número from column 38).

#include <cstdint>

#include "bankslips/bancos/BancoCresolSCRS.h"

namespace qv::boleto {

class TBancoCresol : public TBancoCresolSCRS {
 public:
  explicit TBancoCresol(TBancoBoleto& owner);

  std::string DefineCodigoMulta(const TTitulo& titulo) const override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  void PreparaSegmentos240(TTitulo& titulo) override;
  // Its CNAB 400 fields as the bank it derives from; those of its CNAB 240 segments no column kind says.
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
};

}  // namespace qv::boleto
