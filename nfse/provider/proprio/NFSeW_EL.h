#pragma once
// TNFSeW_EL: the writer of EL's own RPS (the layout before ABRASF): a bare "Rps" of fifteen-character Id,
// the provider, the taker, the services with rates written as fractions, the totals with four decimals.

#include "nfse/provider/core/NFSeWClass.h"

namespace nfse::provider {

class TNFSeXProvider;

class TNFSeW_EL : public TNFSeWClass {
 public:
  TNFSeW_EL(INFSeXProvider& AOwner, TNFSe& ANFSe);
  bool GerarXml() override;

 protected:
  void DefinirPadroes() override;
};

// EL's codes of the batch situation, the special regime and the ISS situation, for the provider's tables.
void AplicarCodigosEL(TNFSeXProvider& Provedor);

}  // namespace nfse::provider
