/*
 * Turns a batch receipt into fields in one pass of LerXml over Leitor().Arquivo; the receipt
 * number, date and time are read straight from the root group, without entering a group of their
 * own.
 */
#include "engines/cte/RetEnvCTe.h"

#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"

#include <exception>

namespace cte {

bool TretEnvCTe::LerXml() {
  using namespace dfeConversao;
  dfe::TLeitor& l = FLeitor;
  try {
    l.Grupo = l.Arquivo;
    std::string raiz = "retEnviCte";
    // raiz keeps the spelling that matched, because versao is then looked up on that same tag.
    if (l.rExtrai(1, raiz).empty()) {
      l.Grupo = l.Arquivo;
      raiz = "retEnviCTe";
      if (l.rExtrai(1, raiz).empty()) return false;
    }
    versao = l.rAtributo("versao", raiz).AsString();
    bool ok = false;
    tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
    cUF = l.rCampo(tcInt, "cUF").AsInteger();
    verAplic = l.rCampo(tcStr, "verAplic").AsString();
    cStat = l.rCampo(tcInt, "cStat").AsInteger();
    xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
    infRec.nRec = l.rCampo(tcStr, "nRec").AsString();
    infRec.dhRecbto = dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto"));
    infRec.tMed = l.rCampo(tcInt, "tMed").AsInteger();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace cte
