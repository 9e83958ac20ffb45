/*
 * Builds printable reports for notes, their events and a number voiding, then sends them to the
 * printer or preview step, to PDF files or to a stream. The layout classes turn the component and
 * one document into a report::Report; Emitir, GravarPDFs, RenderPdf and GravarStream take it from
 * there. ImprimirDANFE and its PDF forms call PrepararLayout before building, so that the layouts
 * receive the adjusted component. Events and the voiding come from MotorNFe, and ENFeException is
 * thrown when it is not assigned.
 */
#include "engines/printouts/NFeDANFeRL.h"

#include "engines/nfe/NFe.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/frlDANFeRL.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <QBuffer>

#include <filesystem>
#include <ostream>

namespace printouts {

namespace detail_danfe_rl {

// Title and keywords of a note's PDF.
void ConfigurarDocumentoPDF(report::Report& r, const std::string& prefixo, const nfe::TNFe& n, bool formatar) {
  const std::string numero = FormatarNumeroNF(n.Ide.nNF, formatar);
  r.title = prefixo + numero;
  // The total stays the last keyword because ImprimirINUTILIZACAOPDF cuts the text at "; Valor
  // total".
  r.keywords = "Número:" + numero + "; Data de emissão: " + FormatarData(n.Ide.dEmi) + "; Destinatário: " +
               n.Dest.xNome + "; CNPJ: " + n.Dest.CNPJCPF + "; Valor total: " + FormatarValor(n.Total.ICMSTot.vNF.ToDouble());
}

// Called first in the stream overloads, so a null stream throws before a setting changes or a
// report is built.
void ExigirStream(std::ostream* s) {
  if (!s) throw ENFeException("AStream precisa estar definido");
}

}  // namespace detail_danfe_rl

using namespace detail_danfe_rl;

TNFeDANFeRL::TNFeDANFeRL() = default;

// Portrait has no EAN: with tiRetrato set, SetExibeEAN(true) still stores false.
void TNFeDANFeRL::SetExibeEAN(bool v) { exibeEAN_ = TipoDANFE() == tiRetrato ? false : v; }

// Keeps the same rule from the other side. Going to portrait clears the EAN option, and going back
// to landscape does not bring it back, so the caller has to set it again.
void TNFeDANFeRL::SetTipoDANFE(TpcnTipoImpressao v) {
  TNFeDANFEClass::SetTipoDANFE(v);
  if (v == tiRetrato) exibeEAN_ = false;
}

void TNFeDANFeRL::PrepararLayout() {
  if (TipoDANFE() == tiPaisagem && ImprimeDescPorPercentual) ImprimeTotalLiquido = false;
}

void TNFeDANFeRL::ImprimirDANFE(const nfe::TNFe* ANFe) {
  PrepararLayout();
  std::vector<report::Report> rels;
  // The vector is filled before Ponteiros takes the addresses of its elements; a later push_back
  // could move the reports and leave those pointers dangling.
  for (const nfe::TNFe* n : NotasParaImprimir(ANFe)) rels.push_back(TfrlDANFeRL::Montar(*this, *n, 0));
  Emitir(Ponteiros(rels), "DANFe");
}

void TNFeDANFeRL::ImprimirDANFECancelado(const nfe::TNFe* ANFe) { TDFeDANFeReport::ImprimirDANFECancelado(ANFe); }

void TNFeDANFeRL::ImprimirDANFEPDF(const nfe::TNFe* ANFe) {
  PrepararLayout();
  const auto notas = NotasParaImprimir(ANFe);
  try {
    GravarPDFs(notas.size(), [&](std::size_t i) {
      const nfe::TNFe& n = *notas[i];
      // With no note given, the component carries the position of the note being built. It goes
      // back to 0 after the loop and also when a file fails, so the next print does not start from
      // a stale index. A call for one given note leaves it alone.
      if (!ANFe) IndexImpressaoIndividual = static_cast<int>(i);
      const std::string arquivo = TDFeReportPdf::AjustarFiltroPDF(
          *this, ArquivoPDFDocumento(qv::text::CaracteresChave(n.infNFe.ID) + "-nfe.pdf", static_cast<int>(i)));
      report::Report r = TfrlDANFeRL::Montar(*this, n, 10);
      ConfigurarDocumentoPDF(r, "DANFE - Nota fiscal nº ", n, FormatarNumeroDocumento);
      report::RenderPdf({&r}, arquivo);
      return arquivo;
    });
  } catch (...) {
    if (!ANFe) IndexImpressaoIndividual = 0;
    throw;
  }
  if (!ANFe) IndexImpressaoIndividual = 0;
}

// Joins the reports of the selected notes into a single stream, where the file version writes one
// PDF per note.
void TNFeDANFeRL::ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  ExigirStream(AStream);
  PrepararLayout();
  std::vector<report::Report> rels;
  for (const nfe::TNFe* n : NotasParaImprimir(ANFe)) {
    rels.push_back(TfrlDANFeRL::Montar(*this, *n, 10));
    ConfigurarDocumentoPDF(rels.back(), "DANFE - Nota fiscal nº ", *n, FormatarNumeroDocumento);
  }
  GravarStream(Ponteiros(rels), *AStream);
}

// Collects pointers to the engine's events and notes and has the base class match them by the
// characters of their keys. The pointers refer to the engine's own objects, so its collections
// must not change while the pairs are in use. A pair may have a null note.
std::vector<TNFeDANFeRL::ParEvento> TNFeDANFeRL::ParesEventos(const nfe::TNFe* ANFe) const {
  if (!MotorNFe()) throw ENFeException("Componente MotorNFe não atribuído");
  const TNFeImpressaoFonte& c = *MotorNFe();
  std::vector<const nfe::TInfEventoCollectionItem*> eventos;
  for (int i = 0; i < c.EventosCount(); ++i) eventos.push_back(&c.Evento(i));
  std::vector<const nfe::TNFe*> notas;
  for (int k = 0; k < c.NotasCount(); ++k) notas.push_back(&c.Nota(k));
  return DfePrintoutComponent::ParesEventos(
      eventos, notas, ANFe,
      [](const nfe::TInfEventoCollectionItem& ev) { return qv::text::CaracteresChave(ev.InfEvento.chNFe); },
      [](const nfe::TNFe& n) { return qv::text::CaracteresChave(n.infNFe.ID); });
}

void TNFeDANFeRL::ImprimirEVENTO(const nfe::TNFe* ANFe) {
  std::vector<report::Report> rels;
  for (const auto& p : ParesEventos(ANFe)) rels.push_back(TfrlDANFeEventoRL::Retrato(*this, *p.evento, p.documento));
  Emitir(Ponteiros(rels), ANFe ? qv::text::CaracteresChave(ANFe->infNFe.ID) : "Evento");
}

void TNFeDANFeRL::ImprimirEVENTOPDF(const nfe::TNFe* ANFe) {
  const auto pares = ParesEventos(ANFe);
  GravarPDFs(pares.size(), [&](std::size_t i) {
    const ParEvento& p = pares[i];
    // The name comes from the event's id, not from the note's key.
    const std::string arquivo = TDFeReportPdf::AjustarFiltroPDF(
        *this, ArquivoPDFDocumento(qv::text::CaracteresChave(p.evento->InfEvento.id) + "-procEventoNFe.pdf",
                                   static_cast<int>(i)));
    report::Report r = TfrlDANFeEventoRL::Retrato(*this, *p.evento, p.documento);
    // Title and keywords are taken from the note, so an event without one keeps what the layout
    // gave it.
    if (p.documento) ConfigurarDocumentoPDF(r, "Evento - Nota fiscal nº ", *p.documento, FormatarNumeroDocumento);
    report::RenderPdf({&r}, arquivo);
    return arquivo;
  });
}

void TNFeDANFeRL::ImprimirEVENTOPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  ExigirStream(AStream);
  // Asks for the pairs of all notes even when ANFe is given, because the choice is made here: the
  // first event with the note's key, or else the first pair, printed without a note. With no pairs
  // the list stays empty.
  auto pares = ParesEventos(nullptr);
  std::vector<report::Report> rels;
  if (ANFe) {
    const std::string chave = qv::text::CaracteresChave(ANFe->infNFe.ID);
    const ParEvento* escolhido = nullptr;
    for (const auto& p : pares)
      if (qv::text::CaracteresChave(p.evento->InfEvento.chNFe) == chave) {
        escolhido = &p;
        break;
      }
    if (escolhido) rels.push_back(TfrlDANFeEventoRL::Retrato(*this, *escolhido->evento, ANFe));
    else if (!pares.empty()) rels.push_back(TfrlDANFeEventoRL::Retrato(*this, *pares.front().evento, nullptr));
  } else {
    for (const auto& p : pares) rels.push_back(TfrlDANFeEventoRL::Retrato(*this, *p.evento, p.documento));
  }
  GravarStream(Ponteiros(rels), *AStream);
}

void TNFeDANFeRL::ImprimirINUTILIZACAO(const nfe::TNFe* ANFe) {
  if (!MotorNFe()) throw ENFeException("Componente MotorNFe não atribuído");
  report::Report r = TfrmNFeDAInutRL::Retrato(*this, MotorNFe()->InutNFe(), ANFe);
  Emitir({&r}, "Inutilização");
}

void TNFeDANFeRL::ImprimirINUTILIZACAOPDF(const nfe::TNFe* ANFe) {
  if (!MotorNFe()) throw ENFeException("Componente MotorNFe não atribuído");
  const TInutNFeImpressao& inut = MotorNFe()->InutNFe();
  const std::string arquivo = ArquivoPDFDocumento(qv::text::CaracteresChave(inut.IDInutilizacao) + "-procInutNFe.pdf");
  SetArquivoPDF(arquivo);
  const std::string final = TDFeReportPdf::AjustarFiltroPDF(*this, arquivo);
  report::Report r = TfrmNFeDAInutRL::Retrato(*this, inut, ANFe);
  if (ANFe) {
    ConfigurarDocumentoPDF(r, "Inutilização - Nota fiscal nº ", *ANFe, true);
    // A voiding has no total, so the keywords end before it: "...; CNPJ: 123; Valor total: 0,00"
    // becomes "...; CNPJ: 123".
    r.keywords = r.keywords.substr(0, r.keywords.find("; Valor total"));
  }
  report::RenderPdf({&r}, final);
}

void TNFeDANFeRL::ImprimirINUTILIZACAOPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  ExigirStream(AStream);
  if (!MotorNFe()) throw ENFeException("Componente MotorNFe não atribuído");
  report::Report r = TfrmNFeDAInutRL::Retrato(*this, MotorNFe()->InutNFe(), ANFe);
  GravarStream({&r}, *AStream);
}

}  // namespace printouts
