#pragma once
// TConsSitCTe: the situation query of one CT-e, CT-e OS or GTV-e by its access key
// (consSitCTe); the key alone tells the kind.

#include "engines/core/DFeConversao.h"
#include "engines/core/Gerador.h"

#include <string>

namespace cte {

class TConsSitCTe {
 public:
  dfe::TGerador Gerador;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  // Written as its digits only.
  std::string chCTe;
  std::string Versao;

  // The message into Gerador.ArquivoFormatoXML, written even with alerts; true when the alert
  // list is empty afterwards (alerts already there count too).
  bool GerarXML();
};

}  // namespace cte
