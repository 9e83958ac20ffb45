#pragma once
// TNFSeW_Giap: writes one RPS of the Giap system, a root "notaFiscal" with the provider's data and
// address, the taker and one service line; the same document carries the number, verification code and
// link of a note already issued.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_Giap : public TNFSeWClass {
 public:
  explicit TNFSeW_Giap(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_Giap"; }
};

}  // namespace nfse::classic
