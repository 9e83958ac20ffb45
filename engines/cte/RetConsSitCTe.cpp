/*
 * Fills the result of a CT-e status query by moving one reader window, Grupo, over the answer's
 * text. The caller puts the XML in Leitor().Arquivo and then calls LerXml, which reads the header
 * first because its cStat decides whether the protocol and cancellation groups are looked for at
 * all. Events are sought whatever the status, and each one found is handed to a TRetEventoCTe that
 * parses it with a reader of its own.
 */
#include "engines/cte/RetConsSitCTe.h"

#include "engines/core/DFeVariant.h"
#include "engines/core/Leitor.h"

#include <exception>

namespace cte {

namespace detail_retconssitcte {

namespace dc = dfeConversao;

std::string Texto(dfe::TLeitor& l, const char* tag) { return l.rCampo(dc::tcStr, tag).AsString(); }
int Inteiro(dfe::TLeitor& l, const char* tag) { return l.rCampo(dc::tcInt, tag).AsInteger(); }
dfe::TDateTime DataHora(dfe::TLeitor& l, const char* tag) { return dfe::ParaDataHora(l.rCampo(dc::tcDatHor, tag)); }
dc::TpcnTipoAmbiente Ambiente(dfe::TLeitor& l) {
  bool ok = false;
  return dc::StrToTpAmb(ok, Texto(l, "tpAmb"));
}

// The answers that carry the document's protocol.
bool ComProtocolo(int cStat) {
  return cStat == 100 || cStat == 101 || cStat == 104 || cStat == 110 || cStat == 129 || cStat == 301;
}

}  // namespace detail_retconssitcte

TRetConsSitCTe::TRetConsSitCTe() : FLeitor(std::make_unique<dfe::TLeitor>()) {}
TRetConsSitCTe::~TRetConsSitCTe() = default;

bool TRetConsSitCTe::LerXml() {
  using namespace detail_retconssitcte;
  dfe::TLeitor& l = *FLeitor;
  // Zeroed before parsing, so a reused object cannot show an earlier answer's codes for a group
  // that is absent this time.
  cStat = 0;
  protCTe.cStat = 0;
  retCancCTe.cStat = 0;
  try {
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, "retConsSitCTe").empty()) return false;
    versao = l.rAtributo("versao").AsString();
    tpAmb = Ambiente(l);
    verAplic = Texto(l, "verAplic");
    cStat = Inteiro(l, "cStat");
    xMotivo = Texto(l, "xMotivo");
    cUF = Inteiro(l, "cUF");

    // A successful rExtrai leaves Grupo on the group it found, so each new search starts again
    // from the whole file.
    l.Grupo = l.Arquivo;
    if (ComProtocolo(cStat) && !l.rExtrai(1, "protCTe").empty()) {
      XMLprotCTe = l.Grupo;
      if (!l.rExtrai(2, "infProt").empty()) {
        protCTe.Id = l.rAtributo("Id").AsString();
        protCTe.tpAmb = Ambiente(l);
        protCTe.verAplic = Texto(l, "verAplic");
        protCTe.chCTe = Texto(l, "chCTe");
        protCTe.dhRecbto = DataHora(l, "dhRecbto");
        protCTe.nProt = Texto(l, "nProt");
        protCTe.digVal = Texto(l, "digVal");
        protCTe.cStat = Inteiro(l, "cStat");
        protCTe.xMotivo = Texto(l, "xMotivo");
        protCTe.cMsg = Inteiro(l, "cMsg");
        protCTe.xMsg = Texto(l, "xMsg");
        chCTe = protCTe.chCTe;
      }
    }

    l.Grupo = l.Arquivo;
    // Code 101 also passes ComProtocolo, so such an answer can fill both groups; chCTe then ends
    // as the cancellation's key.
    if (cStat == 101 && !l.rExtrai(1, "infCanc").empty()) {
      retCancCTe.Id = l.rAtributo("Id").AsString();
      retCancCTe.tpAmb = Ambiente(l);
      retCancCTe.verAplic = Texto(l, "verAplic");
      retCancCTe.cStat = Inteiro(l, "cStat");
      retCancCTe.xMotivo = Texto(l, "xMotivo");
      retCancCTe.cUF = Inteiro(l, "cUF");
      retCancCTe.chCTe = Texto(l, "chCTe");
      retCancCTe.dhRecbto = DataHora(l, "dhRecbto");
      retCancCTe.nProt = Texto(l, "nProt");
      chCTe = retCancCTe.chCTe;
    }

    procEventoCTe.Clear();
    // Events count from 1 until the first empty result. Without the reset of Grupo on each pass,
    // the second event would be searched for inside the first.
    for (int i = 1;; ++i) {
      l.Grupo = l.Arquivo;
      const std::string evento = l.rExtrai(1, "procEventoCTe", "", i);
      if (evento.empty()) break;
      TRetEventoCTe& r = procEventoCTe.New().RetEventoCTe;
      r.Leitor().Arquivo = evento;
      r.XML = evento;
      r.LerXml();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace cte
