#pragma once
// TNFSeR_Infisc: reads Infisc's own note document of either version back into the note model: the notes the
// system returns in its queries and note files the user loads. The version is not looked at: every element
// either version writes is read where the model has a place for it.

#include "nfse/provider/core/NFSeRClass.h"

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

class TNFSeR_Infisc : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* No);
  bool LerXmlRps(dfe::TXmlNode* No) { return LerXmlNfse(No); }
};

}  // namespace nfse::provider
