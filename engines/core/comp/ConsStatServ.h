#pragma once
// The service-status query and its answer.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/XmlBase.h"

#include <string>

namespace dfe {

// The service-status query ("consStatServ") shared by the state-authority document kinds.
class TConsStatServ {
 public:
  TConsStatServ(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg, bool AGerarcUF);
  std::string GerarXML() const;
  std::string ObterNomeArquivo() const;

  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  int cUF = 0;

 private:
  std::string FVersao, FNameSpace, FtagGrupoMsg;
  bool FGerarcUF;
};

// Its answer ("retConsStatServ"), read from XmlRetorno with the document tree.
class TRetConsStatServ {
 public:
  explicit TRetConsStatServ(std::string AtagGrupoMsg = {}) : FtagGrupoMsg(std::move(AtagGrupoMsg)) {}
  bool LerXml();

  std::string versao;
  XmlBase::TTipoAmbiente tpAmb = XmlBase::TTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  dfe::TDateTime dhRecbto = 0;
  int tMed = 0;
  dfe::TDateTime dhRetorno = 0;
  std::string xObs;
  std::string XmlRetorno;

 private:
  std::string FtagGrupoMsg;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TConsStatServ;
using dfe::TRetConsStatServ;
