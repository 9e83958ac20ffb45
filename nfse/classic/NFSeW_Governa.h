#pragma once
// TNFSeW_Governa: writes one RPS of the Governa system, a "LoteRps" with the issuer's registration and
// access key around one "Rps" of short flat fields and its list of service items, amounts with a comma.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_Governa : public TNFSeWClass {
 public:
  explicit TNFSeW_Governa(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_Governa"; }

 private:
  void GerarItens();
};

}  // namespace nfse::classic
