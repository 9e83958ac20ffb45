#pragma once
// TNFSeW_Infisc: the writer of Infisc's own note document, one "NFS-e" holding "infNFSe": identification with
// its 39-character reference key, issuer, taker, work site, carrier, one "det" per service item, expenses,
// totals with the items' ISS summed, instalments and free text. Version 1.01 (TNFSeW_Infisc101) is the same
// document with its own elements added, dropped and renamed; every difference is a test of the version.

#include "nfse/provider/core/NFSeWClass.h"
#include "platform/data/Currency.h"

namespace nfse::provider {

class TNFSeXProvider;

class TNFSeW_Infisc : public TNFSeWClass {
 public:
  TNFSeW_Infisc(INFSeXProvider& AOwner, TNFSe& ANFSe);
  bool GerarXml() override;

  // The items' ISS bases and amounts, summed while the "det" groups are written.
  qv::data::Currency FPdTotBCISS, FPdTotISS;
  TVersaoNFSe FPVersao = ve100;

 protected:
  void DefinirPadroes() override;
};

class TNFSeW_Infisc101 : public TNFSeW_Infisc {
 public:
  TNFSeW_Infisc101(INFSeXProvider& AOwner, TNFSe& ANFSe);

 protected:
  void DefinirPadroes() override;
};

// The reference key: state code, issuer document, model, series, number and note code, each left-filled.
std::string ChaveReferenciaInfisc(const TNFSe& n);

}  // namespace nfse::provider
