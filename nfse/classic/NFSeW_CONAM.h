#pragma once
// TNFSeW_CONAM: writes one RPS as one "Reg20Item" record of the CONAM system, amounts with a comma, its
// withheld federal taxes in "Reg30"; the batch builder places the records in its "Reg20" and adds the
// header and the totals, which it takes from QtdReg30 and ValReg30.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_CONAM : public TNFSeWClass {
 public:
  explicit TNFSeW_CONAM(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

  // The records of the last "Reg30" written and the sum of their tax values; a write without one keeps them.
  int QtdReg30 = 0;
  double ValReg30 = 0;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_CONAM"; }

 private:
  void GerarReg30();
};

}  // namespace nfse::classic
