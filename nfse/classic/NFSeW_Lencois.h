#pragma once
// TNFSeW_Lencois: writes one note of the Lencois system, a root "Nota" declaring the provider's
// namespace, with the note's number and date, the taker, the service, its values and withholdings and,
// when the ISS is due in another municipality, the data of that collection.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_Lencois : public TNFSeWClass {
 public:
  explicit TNFSeW_Lencois(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_Lencois"; }
};

}  // namespace nfse::classic
