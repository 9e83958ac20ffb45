/*
 * Turns the manifests and events of the linked component into printed reports, PDF files or a
 * single PDF on a stream. A print call first settles its list, with Documentos or ParesEventos,
 * then has the layout classes build the reports and hands them to the base's Emitir, GravarPDFs or
 * GravarStream. The lists hold bare pointers, so the component must not change until the call
 * ends.
 */
#include "engines/mdfe/printouts/MDFeDAMDFeRL.h"

#include "engines/mdfe/MDFeException.h"
#include "engines/mdfe/printouts/DAMDFeRLRetrato.h"
#include "engines/mdfe/printouts/MDFeDAEventoRLRetrato.h"
#include "engines/printouts/DFeReportPdf.h"
#include "platform/report/Report.h"
#include "platform/text/Documentos.h"

#include <ostream>

namespace printouts {

namespace {

std::string Chave(const std::string& id) { return qv::text::CaracteresChave(id); }

}  // namespace

TMDFeDAMDFeRL::TMDFeDAMDFeRL() = default;

// A manifest given by the caller is used alone and the component is not asked; without one, Fonte
// raises when nothing is linked.
std::vector<const pmdfeMDFe::TMDFe*> TMDFeDAMDFeRL::Documentos(const pmdfeMDFe::TMDFe* AMDFe) const {
  if (AMDFe) return {AMDFe};
  std::vector<const pmdfeMDFe::TMDFe*> lista;
  const TMDFeImpressaoFonte& f = Fonte();
  for (int i = 0; i < f.DocumentosCount(); ++i) lista.push_back(&f.Documento(i));
  return lista;
}

void TMDFeDAMDFeRL::ImprimirDAMDFe(const pmdfeMDFe::TMDFe* AMDFe) {
  const auto rels = TfrlDAMDFeRL::RelatoriosImpressao(*this, Documentos(AMDFe));
  // The test also protects front(), which needs at least one report; the whole run goes out under
  // the first one's title.
  if (!rels.empty()) Emitir(Ponteiros(rels), rels.front().title);
}

void TMDFeDAMDFeRL::ImprimirDAMDFePDF(const pmdfeMDFe::TMDFe* AMDFe) {
  const auto lista = Documentos(AMDFe);
  GravarPDFs(lista.size(), [&](std::size_t i) {
    return TfrlDAMDFeRL::SalvarPDF(
        *this, *lista[i], ArquivoPDFDocumento(Chave(lista[i]->infMDFe.Id) + "-mdfe.pdf", static_cast<int>(i)));
  });
}

void TMDFeDAMDFeRL::ImprimirDAMDFePDF(std::ostream* AStream, const pmdfeMDFe::TMDFe* AMDFe) {
  if (!AStream) throw mdfe::EMDFeException("AStream precisa estar definido");
  const auto rels = TfrlDAMDFeRL::RelatoriosStream(*this, Documentos(AMDFe));
  GravarStream(Ponteiros(rels), *AStream);
}

std::vector<TMDFeDAMDFeRL::ParEvento> TMDFeDAMDFeRL::ParesEventos(const pmdfeMDFe::TMDFe* AMDFe,
                                                                          bool pdf) const {
  // Events come only from the component, so printing them needs the link even when the caller
  // passes a manifest.
  const TMDFeImpressaoFonte& f = Fonte();
  std::vector<const mdfe::TInfEventoCollectionItem*> eventos;
  for (int i = 0; i < f.EventosCount(); ++i) eventos.push_back(&f.Evento(i));
  std::vector<const pmdfeMDFe::TMDFe*> docs;
  for (int i = 0; i < f.DocumentosCount(); ++i) docs.push_back(&f.Documento(i));
  auto pares = DfePrintoutComponent::ParesEventos(
      eventos, docs, AMDFe, [](const mdfe::TInfEventoCollectionItem& ev) { return Chave(ev.InfEvento.chMDFe); },
      [](const pmdfeMDFe::TMDFe& m) { return Chave(m.infMDFe.Id); });
  // With no manifests in the component there is nothing to match by key, so for PDFs the caller's
  // manifest, possibly null, goes to every pair.
  if (pdf && docs.empty())
    for (ParEvento& p : pares) p.documento = AMDFe;
  return pares;
}

void TMDFeDAMDFeRL::ImprimirEVENTO(const pmdfeMDFe::TMDFe* AMDFe) {
  for (const ParEvento& p : ParesEventos(AMDFe, false)) {
    const report::Report r = TfrmMDFeDAEventoRLRetrato::Montar(*this, *p.evento, p.documento);
    Emitir({&r}, r.title);
  }
}

void TMDFeDAMDFeRL::ImprimirEVENTOPDF(const pmdfeMDFe::TMDFe* AMDFe) {
  const auto pares = ParesEventos(AMDFe, true);
  GravarPDFs(pares.size(), [&](std::size_t i) {
    const ParEvento& p = pares[i];
    // The adjusted name is both written to and returned, so GravarPDFs receives the path that was
    // really used.
    const std::string arquivo = TDFeReportPdf::AjustarFiltroPDF(
        *this, ArquivoPDFDocumento(Chave(p.evento->InfEvento.Id) + "-procEventoMDFe.pdf", static_cast<int>(i)));
    TfrmMDFeDAEventoRLRetrato::SalvarPDF(*this, *p.evento, p.documento, arquivo);
    return arquivo;
  });
}

}  // namespace printouts
