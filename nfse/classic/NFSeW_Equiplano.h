#pragma once
// TNFSeW_Equiplano: writes one RPS of the Equiplano system, a root "rps" with its identification, the
// taker, the service list and the totals with the federal withholdings. A note of one service is written
// from its totals, one of several item by item.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_Equiplano : public TNFSeWClass {
 public:
  explicit TNFSeW_Equiplano(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_Equiplano"; }
};

}  // namespace nfse::classic
