#pragma once
// TNFSeW_SigISS: writes one RPS of the SigISS system, a "GerarNota" with the provider's login and data and
// the RPS in lower-case, underscore-separated fields; one municipality takes the provider's fields at
// the start of the RPS, without their group.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_SigISS : public TNFSeWClass {
 public:
  explicit TNFSeW_SigISS(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_SigISS"; }
};

}  // namespace nfse::classic
