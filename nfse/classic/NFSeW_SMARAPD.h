#pragma once
// TNFSeW_SMARAPD: writes one RPS of the SMARAPD system, a root "tbnfd" holding one flat "nfd" record:
// the taker, the instalments, the service items, the carrier, the withholdings and the deductions in turn.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_SMARAPD : public TNFSeWClass {
 public:
  explicit TNFSeW_SMARAPD(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_SMARAPD"; }
};

}  // namespace nfse::classic
