#pragma once
// SmarAPD's older layout: the RPS as a flat "nfd" of lower-case elements with comma decimals and dates
// "dd/mm/yyyy" (TNFSeW_SmarAPD), and its reader (TNFSeR_SmarAPD), which takes either that RPS back or a
// note the system returns as a data-set dump (nfdok / NewDataSet / NOTA_FISCAL with its ITENS).

#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

class TNFSeW_SmarAPD : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_SmarAPD : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlRps(dfe::TXmlNode* No);
  bool LerXmlNfse(dfe::TXmlNode* No);
};

}  // namespace nfse::provider
