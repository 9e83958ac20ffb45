#pragma once
// TNFSeR_IPM: reads IPM's own note document back into the note model: the RPS its writer makes, the notes
// the system returns (with number, authenticity code, link, issue moment and situation) and note files the
// user loads. Four-digit municipality codes come back as IBGE codes; ";" in long texts as line breaks.

#include "nfse/provider/core/NFSeRClass.h"

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

class TNFSeR_IPM : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* No);
  bool LerXmlRps(dfe::TXmlNode* No) { return LerXmlNfse(No); }
};

}  // namespace nfse::provider
