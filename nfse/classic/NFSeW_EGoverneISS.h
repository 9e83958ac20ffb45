#pragma once
// TNFSeW_EGoverneISS: writes one note of the e-Governe ISS system, a flat "NotaFiscal" under the fixed
// prefixes "rgm:", "rgm1:" and "rgm2:", which the request that embeds the note declares.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_EGoverneISS : public TNFSeWClass {
 public:
  explicit TNFSeW_EGoverneISS(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_EGoverneISS"; }

 private:
  void GerarTomador();
};

}  // namespace nfse::classic
