/*
 * Writes the XML query for a batch receipt and reads the answer back, one entry per protocol.
 * Element names on both sides end in the group suffix given to the constructor, so the same two
 * classes serve more than one document kind. The query is built in Gerador, whose alert list
 * decides the result. The answer is read through Leitor, whose Arquivo must be filled before
 * LerXML; there rExtrai picks a group and the field reads after it work inside that group.
 */
#include "engines/core/comp/ConsReciDFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace dfe {

using namespace dfeConversao;

TConsReciDFe::TConsReciDFe(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg)
    : FVersao(std::move(AVersao)), FNameSpace(std::move(ANameSpace)), FtagGrupoMsg(std::move(AtagGrupoMsg)) {}

bool TConsReciDFe::GerarXML() {
  // Both are emptied first, so a second call neither appends to the earlier XML nor fails on its
  // alerts.
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ListaDeAlertas.clear();
  Gerador.wGrupo("consReci" + FtagGrupoMsg + " " + FNameSpace + " versao=\"" + FVersao + "\"");
  Gerador.wCampo(tcStr, "BP03", "tpAmb", 1, 1, 1, dfe::Variant(TpAmbToStr(tpAmb)), "Identificação do Ambiente");
  Gerador.wCampo(tcEsp, "BP04", "nRec", 15, 15, 1, dfe::Variant(nRec), "Número do recibo");
  Gerador.wGrupo("/consReci" + FtagGrupoMsg);
  // False means that an alert was recorded; the XML written so far still stands in
  // Gerador.ArquivoFormatoXML.
  return Gerador.ListaDeAlertas.empty();
}

std::string TConsReciDFe::ObterNomeArquivo() const { return qv::text::SoDigitos(nRec) + "-ped-rec.xml"; }

bool TRetConsReciDFe::LerXML() {
  try {
    auto& l = Leitor;
    l.Grupo = l.Arquivo;
    const std::string tag = "retConsReci" + FtagGrupoMsg;
    if (l.rExtrai(1, tag).empty()) return false;
    bool ok = false;
    versao = l.rAtributo("versao", tag).AsString();
    tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
    verAplic = l.rCampo(tcStr, "verAplic").AsString();
    nRec = l.rCampo(tcStr, "nRec").AsString();
    cStat = qv::text::Estreito<int>(l.rCampo(tcInt, "cStat").AsInt64(), "cStat");
    xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
    cUF = qv::text::Estreito<int>(l.rCampo(tcInt, "cUF").AsInt64(), "cUF");
    cMsg = qv::text::Estreito<int>(l.rCampo(tcInt, "cMsg").AsInt64(), "cMsg");
    xMsg = l.rCampo(tcStr, "xMsg").AsString();
    // Only status 104 goes on to the protocols. With another status the header fields are the
    // whole answer, and the read still counts as a success.
    if (cStat != 104) return true;
    for (int i = 1;; ++i) {
      const std::string prot = l.rExtrai(1, "prot" + FtagGrupoMsg, "", i);
      if (prot.empty()) break;
      auto& item = ProtDFe.New();
      item.XMLprotDFe = prot;
      // An entry without infProt stays in the list with its raw XML and default values, so Count
      // may exceed the number of protocols with details.
      if (l.rExtrai(2, "infProt").empty()) continue;
      item.Id = l.rAtributo("Id", "infProt").AsString();
      item.tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
      item.verAplic = l.rCampo(tcStr, "verAplic").AsString();
      item.chDFe = l.rCampo(tcStr, "ch" + FtagGrupoMsg).AsString();
      item.dhRecbto = dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto"));
      item.nProt = l.rCampo(tcStr, "nProt").AsString();
      item.digVal = l.rCampo(tcStr, "digVal").AsString();
      item.cStat = qv::text::Estreito<int>(l.rCampo(tcInt, "cStat").AsInt64(), "cStat");
      item.xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
      item.cMSg = qv::text::Estreito<int>(l.rCampo(tcInt, "cMsg").AsInt64(), "cMsg");
      item.xMsg = l.rCampo(tcStr, "xMsg").AsString();
    }
    return true;
  } catch (const std::exception&) {
    // Fields and entries read before the failure keep their new values, so after false the object
    // may be half filled.
    return false;
  }
}

}  // namespace dfe
