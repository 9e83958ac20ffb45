#pragma once
// TretEnvNFe: the answer to an authorisation batch.

#include <memory>
#include <string>

#include "engines/core/DFeDateTime.h"
#include "engines/nfe/NFeTipos.h"

namespace dfe {
class TLeitor;
}  // namespace dfe
using dfe::TLeitor;

namespace nfe {

class TInfREC {
 public:
  std::string nRec;
  dfe::TDateTime dhRecbto = 0;
  int tMed = 0;  // average processing time, seconds
};

// Reads the authority's answer to an authorisation batch (retEnviNFe): status, application
// version, state and the receipt to ask for the batch's result later.
class TretEnvNFe {
 public:
  TretEnvNFe();
  TretEnvNFe(const TretEnvNFe&) = delete;
  TretEnvNFe& operator=(const TretEnvNFe&) = delete;
  ~TretEnvNFe();

  std::string versao;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  int cStat = 0;
  int cUF = 0;
  std::string verAplic;
  std::string xMotivo;
  TInfREC& infRec() { return *FinfRec; }

  TLeitor& Leitor() { return *FLeitor; }

  // Reads Leitor().Arquivo; false without a retEnviNFe element or on a value that does not
  // convert (the fields read before keep their new values). Never raises.
  bool LerXml();

 private:
  std::unique_ptr<TLeitor> FLeitor;
  std::unique_ptr<TInfREC> FinfRec;
};

}  // namespace nfe
