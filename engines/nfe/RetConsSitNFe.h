#pragma once
// TRetConsSitNFe: the answer of the protocol query of one access key.

#include <memory>
#include <string>

#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/nfe/NFeTipos.h"

namespace dfe {
class TLeitor;
}  // namespace dfe
using dfe::TLeitor;

namespace nfe {

class TProcNFe;
class TRetEventoNFe;

// Cancellation data of the old cancellation layout.
struct TRetCancNFe {
  std::string versao;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chNFE;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt;
};

class TRetEventoNFeCollectionItem {
 public:
  TRetEventoNFeCollectionItem();
  TRetEventoNFeCollectionItem(const TRetEventoNFeCollectionItem&) = delete;
  TRetEventoNFeCollectionItem& operator=(const TRetEventoNFeCollectionItem&) = delete;
  ~TRetEventoNFeCollectionItem();
  TRetEventoNFe& RetEventoNFe() { return *FRetEventoNFe; }

 private:
  std::unique_ptr<TRetEventoNFe> FRetEventoNFe;
};
using TRetEventoNFeCollection = dfe::OwningList<TRetEventoNFeCollectionItem>;

// Reads the answer of the protocol query of one access key (retConsSitNFe): its situation,
// its authorisation protocol, the old cancellation data and every event registered for it.
class TRetConsSitNFe {
 public:
  TRetConsSitNFe();
  TRetConsSitNFe(const TRetConsSitNFe&) = delete;
  TRetConsSitNFe& operator=(const TRetConsSitNFe&) = delete;
  ~TRetConsSitNFe();

  std::string versao;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  dfe::TDateTime dhRecbto = 0;
  std::string chNfe;
  TRetCancNFe retCancNFe;
  TRetEventoNFeCollection procEventoNFe;  // replaced on every read
  std::string nRec;
  std::string XMLprotNFe;

  TLeitor& Leitor() { return *FLeitor; }
  TProcNFe& protNFe() { return *FprotNFe; }

  // Reads Leitor().Arquivo; false without retConsSitNFe or when a value does not convert.
  bool LerXml();

 private:
  std::unique_ptr<TLeitor> FLeitor;
  std::unique_ptr<TProcNFe> FprotNFe;
};

}  // namespace nfe
