#pragma once
// Cresol (133) as a bank of its own: Cresol SC/RS's rules under its own number, digit and name, interest code
// "0" accepted, the nosso número printed without the wallet, and CNAB 240 remittances (segments P, Q and R)
// and returns (the base CNAB 240 reader, the nosso número from column 38).

#include <cstdint>

#include "bankslips/bancos/BancoCresolSCRS.h"

namespace qv::boleto {

class TZIRoBancoCresol : public TZIRoBancoCresolSCRS {
 public:
  explicit TZIRoBancoCresol(TZIRoBanco& owner);

  std::string DefineCodigoMulta(const TZIRoTitulo& titulo) const override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  // The base header under the name "CRESOL CONFEDERAÇÃO"; each file numbers its segments from 1.
  void IniciaRemessa240(int NumeroRemessa) override;
  std::string GerarRegistroTransacao240(TZIRoTitulo& titulo) override;

 private:
  std::int64_t FNumeroSequencialRegistroNoLote = 0;
};

}  // namespace qv::boleto
