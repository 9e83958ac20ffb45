/*
 * Lays out a number voiding for print by gathering its figures into one record and handing that to
 * the voiding printout that draws the page. The figures come from the authority's answer when
 * there is one and from the request otherwise. The CT-e is optional and touches nothing but the
 * PDF's title and keywords.
 */
#include "engines/cte/printouts/CTeDAInutRLRetrato.h"

#include "engines/cte/CTe.h"
#include "engines/cte/InutCTe.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "engines/cte/printouts/DACTeRL.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/dfe/DfeEventPrintout.h"
#include "platform/report/Report.h"

namespace printouts {

report::Report TfrmCTeDAInutRLRetrato::Montar(const TCTeDACTeRL& d, const cte::TinutCTe& inut, const cte::TCTe* c) {
  // The voiding offers its answer only for writing; the printout reads it.
  const cte::TRetInutCTe& ret = const_cast<cte::TinutCTe&>(inut).RetInutCTe();
  // A voiding loaded from the request alone still shows the range asked for.
  const bool comResposta = ret.nCTFin > 0 || ret.cStat > 0;
  // One flag picks the source of the whole identification, so a range never mixes the request's
  // start with the answer's end. The justification has its own test, because an answer can come
  // without one.
  DfeInutilizacaoImpressao p{.titulo = "INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E",
                             .cUF = comResposta ? ret.cUF : inut.cUF,
                             .modelo = comResposta ? ret.Modelo : inut.modelo,
                             .serie = comResposta ? ret.Serie : inut.serie,
                             .ano = comResposta ? ret.ano : inut.ano,
                             .numeroInicial = comResposta ? ret.nCTIni : inut.nCTIni,
                             .numeroFinal = comResposta ? ret.nCTFin : inut.nCTFin,
                             .cStat = ret.cStat,
                             .tpAmb = inut.tpAmb,
                             .nProt = ret.nProt,
                             .xMotivo = ret.xMotivo,
                             .xJust = ret.xJust.empty() ? inut.xJust : ret.xJust,
                             .dhRecbto = ret.dhRecbto};
  report::Report r = DfeVoidingPrintout::Retrato(d, {.familia = "Arial"}, p);
  if (c) {
    TfrmDACTeRL::PreencheInfoPDF(r, *c);
    // This has to follow PreencheInfoPDF, which writes a DACTE title along with the keywords; in
    // the other order the voiding's title would be lost.
    r.title = "Inutilização - Conhecimento nº " + TfrmDACTeRL::FormatarNumero(c->ide.nCT);
  }
  return r;
}

}  // namespace printouts
