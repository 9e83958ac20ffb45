/*
 * Reads the reply to a sent batch into plain fields and stores the receipt data in the object
 * returned by infRec.
 */
#include "engines/nfe/RetEnvNFe.h"

#include "engines/core/Leitor.h"

#include <exception>

namespace nfe {

TretEnvNFe::TretEnvNFe() : FLeitor(std::make_unique<TLeitor>()), FinfRec(std::make_unique<TInfREC>()) {}
TretEnvNFe::~TretEnvNFe() = default;

bool TretEnvNFe::LerXml() {
  TLeitor& l = *FLeitor;
  try {
    // The reader starts from the whole text, which the caller must have put in Leitor().Arquivo;
    // the extraction then narrows it to retEnviNFe, where every field is looked up.
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, "retEnviNFe").empty()) return false;
    bool ok = false;
    versao = l.rAtributo("versao").AsString();
    tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
    verAplic = l.rCampo(tcStr, "verAplic").AsString();
    cStat = l.rCampo(tcInt, "cStat").AsInteger();
    xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
    cUF = l.rCampo(tcInt, "cUF").AsInteger();
    FinfRec->nRec = l.rCampo(tcStr, "nRec").AsString();
    FinfRec->dhRecbto = dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto"));
    FinfRec->tMed = l.rCampo(tcInt, "tMed").AsInteger();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace nfe
