#pragma once
// TNFSeW_EL: writes one RPS of the EL system: a root "Rps" holding the RPS's own fields and its groups
// (identification, provider, taker, intermediary, services, values, the replaced RPS) with no inner
// level and no namespace, every element carrying its alert identifier.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_EL : public TNFSeWClass {
 public:
  explicit TNFSeW_EL(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_EL"; }

 private:
  void GerarServicos();
};

}  // namespace nfse::classic
