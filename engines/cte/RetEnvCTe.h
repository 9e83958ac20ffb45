#pragma once
// TretEnvCTe: the receipt the authority gives for an asynchronous CT-e batch (retEnviCte, also
// spelled retEnviCTe): the reception's status and the receipt number the result is fetched by.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Leitor.h"

#include <string>

namespace cte {

struct TInfREC {
  std::string nRec;
  dfe::TDateTime dhRecbto = 0;
  int tMed = 0;
};

class TretEnvCTe {
 public:
  dfe::TLeitor& Leitor() { return FLeitor; }
  std::string versao;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  TInfREC infRec;

  // Reads Leitor().Arquivo; false when it holds no receipt or a field fails to convert.
  bool LerXml();

 private:
  dfe::TLeitor FLeitor;
};

}  // namespace cte
