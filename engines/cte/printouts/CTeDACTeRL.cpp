/*
 * Carries out the print operations by collecting documents or events from the linked component,
 * having a layout class build the reports, and passing them to the base class to emit or write.
 * Documentos and ParesEventos return pointers into the component or to the caller's CT-e, so both
 * must stay alive and unchanged during the call. The print, file and stream variants differ in how
 * they treat a CT-e given by the caller, above all for events.
 */
#include "engines/cte/printouts/CTeDACTeRL.h"

#include "engines/cte/CTeException.h"
#include "engines/cte/printouts/CTeDAEventoRLRetrato.h"
#include "engines/cte/printouts/CTeDAInutRLRetrato.h"
#include "engines/cte/printouts/DACTeRL.h"
#include "engines/cte/printouts/DACTeRLRetrato.h"
#include "engines/printouts/DFeReportPdf.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"

#include <ostream>

namespace printouts {

namespace {

std::string Chave(const std::string& id) { return qv::text::CaracteresChave(id); }

void ExigirStream(std::ostream* s) {
  if (!s) throw cte::ECTeException("AStream precisa estar definido");
}

}  // namespace

TCTeDACTeRL::TCTeDACTeRL() = default;

// A given CT-e is used alone and the component is not consulted, so that call needs no link;
// without one, Fonte raises when nothing is linked.
std::vector<const cte::TCTe*> TCTeDACTeRL::Documentos(const cte::TCTe* ACTe) const {
  if (ACTe) return {ACTe};
  std::vector<const cte::TCTe*> lista;
  const TCTeImpressaoFonte& f = Fonte();
  for (int i = 0; i < f.DocumentosCount(); ++i) lista.push_back(&f.Documento(i));
  return lista;
}

void TCTeDACTeRL::ImprimirDACTe(const cte::TCTe* ACTe) {
  const auto layout = TamanhoPapel == dfeConversao::tpA5 ? &TfrmDACTeRLRetratoA5::Montar : &TfrmDACTeRLRetrato::Montar;
  const auto rels = TfrmDACTeRL::RelatoriosImpressao(layout, *this, Documentos(ACTe));
  // Ponteiros hands out pointers to the reports in rels, which therefore stays a named local until
  // Emitir returns. The test also protects front() when no document is loaded.
  if (!rels.empty()) Emitir(Ponteiros(rels), rels.front().title);
}

void TCTeDACTeRL::ImprimirDACTePDF(const cte::TCTe* ACTe) {
  const auto layout = TamanhoPapel == dfeConversao::tpA5 ? &TfrmDACTeRLRetratoA5::Montar : &TfrmDACTeRLRetrato::Montar;
  const auto lista = Documentos(ACTe);
  // Each document gets a file of its own, named from its key, as in key + "-cte.pdf". The callback
  // returns the path it wrote to GravarPDFs.
  GravarPDFs(lista.size(), [&](std::size_t i) {
    const cte::TCTe& c = *lista[i];
    return TfrmDACTeRL::SalvarPDF(layout, *this, c,
                                  ArquivoPDFDocumento(Chave(c.infCTe.Id) + "-cte.pdf", static_cast<int>(i)));
  });
}

void TCTeDACTeRL::ImprimirDACTePDF(std::ostream* AStream, const cte::TCTe* ACTe) {
  ExigirStream(AStream);
  const auto rels = TfrmDACTeRL::RelatoriosStream(&TfrmDACTeRLRetrato::Montar, *this, Documentos(ACTe));
  GravarStream(Ponteiros(rels), *AStream);
}

std::vector<TCTeDACTeRL::ParEvento> TCTeDACTeRL::ParesEventos(const cte::TCTe* ACTe) const {
  const TCTeImpressaoFonte& f = Fonte();
  std::vector<const cte::TInfEventoCollectionItem*> eventos;
  for (int i = 0; i < f.EventosCount(); ++i) eventos.push_back(&f.Evento(i));
  std::vector<const cte::TCTe*> docs;
  for (int i = 0; i < f.DocumentosCount(); ++i) docs.push_back(&f.Documento(i));
  // With documents loaded the given one is not used: each event takes the document of its key.
  return DfePrintoutComponent::ParesEventos(
      eventos, docs, docs.empty() ? ACTe : nullptr,
      [](const cte::TInfEventoCollectionItem& ev) { return Chave(ev.InfEvento.chCTe); },
      [](const cte::TCTe& c) { return Chave(c.infCTe.Id); });
}

void TCTeDACTeRL::ImprimirEVENTO(const cte::TCTe* ACTe) {
  for (const ParEvento& p : ParesEventos(ACTe)) {
    const report::Report r = TfrmCTeDAEventoRLRetrato::Montar(*this, *p.evento, p.documento);
    Emitir({&r}, r.title);
  }
}

void TCTeDACTeRL::ImprimirEVENTOPDF(const cte::TCTe* ACTe) {
  std::vector<ParEvento> pares = ParesEventos(nullptr);
  // A given CT-e replaces the document of every event here, even where the key had matched a
  // loaded one; ImprimirEVENTO does the opposite and lets the loaded documents win. Without a
  // given CT-e, the pairs found by key stand.
  if (ACTe || Fonte().DocumentosCount() == 0)
    for (ParEvento& p : pares) p.documento = ACTe;
  GravarPDFs(pares.size(), [&](std::size_t i) {
    const ParEvento& p = pares[i];
    const std::string arquivo = TDFeReportPdf::AjustarFiltroPDF(
        *this, ArquivoPDFDocumento(Chave(p.evento->InfEvento.Id) + "-procEventoCTe.pdf", static_cast<int>(i)));
    TfrmCTeDAEventoRLRetrato::SalvarPDF(*this, *p.evento, arquivo, p.documento);
    return arquivo;
  });
}

void TCTeDACTeRL::ImprimirEVENTOPDF(std::ostream* AStream, const cte::TCTe* ACTe) {
  ExigirStream(AStream);
  const std::vector<ParEvento> pares = ParesEventos(nullptr);
  std::vector<report::Report> rels;
  // With a CT-e given, at most one event is written: the first whose key matches it. If none
  // matches, the first event of the batch is printed without a document, so the CT-e's data never
  // appears beside another key. Without a CT-e, all pairs go into the one PDF.
  if (ACTe) {
    const std::string chave = Chave(ACTe->infCTe.Id);
    const ParEvento* escolhido = nullptr;
    for (const ParEvento& p : pares)
      if (Chave(p.evento->InfEvento.chCTe) == chave) {
        escolhido = &p;
        break;
      }
    if (escolhido) rels.push_back(TfrmCTeDAEventoRLRetrato::Montar(*this, *escolhido->evento, ACTe));
    else if (!pares.empty()) rels.push_back(TfrmCTeDAEventoRLRetrato::Montar(*this, *pares.front().evento, nullptr));
  } else {
    for (const ParEvento& p : pares) rels.push_back(TfrmCTeDAEventoRLRetrato::Montar(*this, *p.evento, p.documento));
  }
  GravarStream(Ponteiros(rels), *AStream);
}

void TCTeDACTeRL::ImprimirINUTILIZACAO(const cte::TCTe* ACTe) {
  const report::Report r = TfrmCTeDAInutRLRetrato::Montar(*this, Fonte().Inutilizacao(), ACTe);
  Emitir({&r}, r.title);
}

void TCTeDACTeRL::ImprimirINUTILIZACAOPDF(const cte::TCTe* ACTe) {
  const cte::TinutCTe& inut = Fonte().Inutilizacao();
  // The file name uses the request's ID, or the Id of the answer when that is empty. The cast is
  // there to call RetInutCTe on a const object; nothing but the Id is read from it.
  const std::string id = inut.ID.empty() ? const_cast<cte::TinutCTe&>(inut).RetInutCTe().Id : inut.ID;
  const std::string arquivo = ArquivoPDFDocumento(Chave(id) + "-procInutCTe.pdf");
  // The stored name is the one before AjustarFiltroPDF; the path written to is the adjusted one.
  SetArquivoPDF(arquivo);
  report::Report r = TfrmCTeDAInutRLRetrato::Montar(*this, inut, ACTe);
  report::RenderPdf({&r}, TDFeReportPdf::AjustarFiltroPDF(*this, arquivo));
}

}  // namespace printouts
