#pragma once

#include <string>

#include "fiscal/engine/DFeVariant.h"
#include "fiscal/nfe/engine/NFeTipos.h"

namespace nfe {

// The authorisation protocol of one NF-e, as the document carries it (`procNFe`) and as the
// writer appends it to an authorised file.
class TProcNFe {
 public:
  std::string PathNFe;
  std::string PathRetConsReciNFe;
  std::string PathRetConsSitNFe;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  std::string verAplic;
  std::string chNFe;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string Versao;
  int cMsg = 0;
  std::string xMsg;
  std::string XML_NFe;
  std::string XML_prot;

  void Assign(const TProcNFe& source) { *this = source; }
};

}  // namespace nfe
