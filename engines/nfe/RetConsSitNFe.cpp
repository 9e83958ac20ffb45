/*
 * Turns the answer to a query by access key into fields: the situation, the protocol of that key,
 * the old-style cancellation and the registered events. LerXml does it in one pass over FLeitor,
 * whose current group moves with each successful extraction, so the general fields have to be read
 * before the protocol, cancellation and event groups. Each event is then parsed by its own
 * TRetEventoNFe.
 */
#include "engines/nfe/RetConsSitNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/Leitor.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/RetEventoNFe.h"
#include "platform/text/Documentos.h"

#include <exception>

namespace nfe {

namespace detail_retconssitnfe {

bool Entre(int v, std::initializer_list<int> lista) {
  for (int x : lista)
    if (x == v) return true;
  return false;
}

}  // namespace detail_retconssitnfe

TRetEventoNFeCollectionItem::TRetEventoNFeCollectionItem() : FRetEventoNFe(std::make_unique<TRetEventoNFe>()) {}
TRetEventoNFeCollectionItem::~TRetEventoNFeCollectionItem() = default;

TRetConsSitNFe::TRetConsSitNFe() : FLeitor(std::make_unique<TLeitor>()), FprotNFe(std::make_unique<TProcNFe>()) {}
TRetConsSitNFe::~TRetConsSitNFe() = default;

bool TRetConsSitNFe::LerXml() {
  using detail_retconssitnfe::Entre;
  TLeitor& l = *FLeitor;
  try {
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, "retConsSitNFe").empty()) return false;
    bool ok = false;
    versao = l.rAtributo("versao").AsString();
    tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
    verAplic = l.rCampo(tcStr, "verAplic").AsString();
    nRec = l.rCampo(tcStr, "nRec").AsString();
    cStat = l.rCampo(tcInt, "cStat").AsInteger();
    xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
    cUF = l.rCampo(tcInt, "cUF").AsInteger();
    dhRecbto = dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto"));
    chNfe = l.rCampo(tcStr, "chNFe").AsString();

    // With other statuses, or when no protocol matches the key, protNFe and XMLprotNFe keep the
    // values they had.
    if (Entre(cStat, {100, 101, 104, 110, 150, 151, 155, 301, 302, 303})) {
      // The protocol of the key queried, not merely the first one of the answer.
      const std::string chave = qv::text::CaracteresChave(chNfe);
      for (int i = 1;; ++i) {
        const std::string grupo = l.rExtrai(1, "protNFe", "", i);
        if (grupo.empty()) break;
        // A protNFe without infProt is passed over, not taken as the end of the list; only a
        // missing occurrence ends the loop.
        if (l.rExtrai(2, "infProt").empty()) continue;
        if (qv::text::CaracteresChave(l.rCampo(tcStr, "chNFe").AsString()) != chave) continue;
        XMLprotNFe = grupo;
        TProcNFe& p = *FprotNFe;
        p.tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
        p.verAplic = l.rCampo(tcStr, "verAplic").AsString();
        p.chNFe = l.rCampo(tcStr, "chNFe").AsString();
        p.dhRecbto = dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto"));
        p.nProt = l.rCampo(tcStr, "nProt").AsString();
        p.digVal = l.rCampo(tcStr, "digVal").AsString();
        p.cStat = l.rCampo(tcInt, "cStat").AsInteger();
        p.xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
        p.cMsg = l.rCampo(tcInt, "cMsg").AsInteger();
        p.xMsg = l.rCampo(tcStr, "xMsg").AsString();
        break;
      }
    }

    // Zero marks that this answer brought no cancellation. The other members are not reset, so
    // check cStat before using them.
    retCancNFe.cStat = 0;
    if (Entre(cStat, {101, 151, 155}) && !l.rExtrai(1, "infCanc").empty()) {
      TRetCancNFe& c = retCancNFe;
      c.tpAmb = StrToTpAmb(ok, l.rCampo(tcStr, "tpAmb").AsString());
      c.verAplic = l.rCampo(tcStr, "verAplic").AsString();
      c.cStat = l.rCampo(tcInt, "cStat").AsInteger();
      c.xMotivo = l.rCampo(tcStr, "xMotivo").AsString();
      c.cUF = l.rCampo(tcInt, "cUF").AsInteger();
      c.chNFE = l.rCampo(tcStr, "chNFe").AsString();
      c.dhRecbto = dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto"));
      c.nProt = l.rCampo(tcStr, "nProt").AsString();
    }

    procEventoNFe.Clear();
    for (int i = 1;; ++i) {
      const std::string grupo = l.rExtrai(1, "procEventoNFe", "", i);
      if (grupo.empty()) break;
      TRetEventoNFe& r = procEventoNFe.New().RetEventoNFe();
      // The event has its own reader, so parsing it leaves this reader's position alone. The
      // result of its LerXml is not checked: an event that cannot be read stays in the list with
      // its XML.
      r.Leitor().Arquivo = grupo;
      r.XML = grupo;
      r.LerXml();
    }
    return true;
  } catch (const std::exception&) {
    // A failure midway does not roll back: fields assigned before the exception keep their new
    // values.
    return false;
  }
}

}  // namespace nfe
