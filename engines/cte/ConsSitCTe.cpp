/*
 * Writes the situation query into Gerador group by group; a problem found on the way becomes an
 * alert instead of stopping the message.
 */
#include "engines/cte/ConsSitCTe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/DfeKind.h"
#include "platform/text/Texto.h"

namespace cte {

bool TConsSitCTe::GerarXML() {
  using namespace dfeConversao;
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(std::string("consSitCTe xmlns=\"") + dfe::kinds::kNamespaceCTe + "\" versao=\"" +
                 dfeAuxiliar::EscaparXML(Versao) + "\"");
  Gerador.wCampo(tcStr, "EP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  Gerador.wCampo(tcStr, "EP04", "xServ", 9, 9, 1, std::string("CONSULTAR"));
  // Stripped first, so that a key typed with spaces or dots still meets the 44-character bounds
  // and the key check.
  const std::string chave = qv::text::SoDigitos(chCTe);
  Gerador.wCampo(tcEsp, "EP05", "chCTe", 44, 44, 1, chave, "Chave do DFe");
  if (!DFeUtil::ValidarChave(chave)) Gerador.wAlerta("EP05", "chCTe", "", "Chave do CTe inválida");
  Gerador.wGrupo("/consSitCTe");
  return Gerador.ListaDeAlertas.empty();
}

}  // namespace cte
