/*
 * Prints the DANFE, its events and the voided-number document, each to the printer or preview, to
 * PDF files or to a caller's stream. Each path builds report objects from this component's
 * settings and hands them to the shared helpers or straight to the PDF renderer. The helpers take
 * pointers, so the reports must outlive the call. Paths that write files also record the resulting
 * names in ArquivoPDF, while the stream paths leave it alone.
 */
#include "fiscal/printouts/ZIRoNFeDANFeRL.h"

#include "fiscal/nfe/engine/NFe.h"
#include "fiscal/printouts/DFeReportFortes.h"
#include "fiscal/printouts/Formatacao.h"
#include "fiscal/printouts/frlDANFeRL.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <QBuffer>

#include <filesystem>
#include <ostream>

namespace printouts {

namespace detail_danfe_rl {

// Nothing to print is not an error: an empty list returns before any preview or print job. The
// adjusted print options apply only to direct printing, since the preview returns first.
void Emitir(const std::vector<const report::Report*>& relatorios, const TZIRoDFeReport& c, const std::string& titulo) {
  if (relatorios.empty()) return;
  if (c.MostraPreview) {
    report::Preview(relatorios, titulo);
    return;
  }
  report::PrintOptions o;
  TDFeReportFortes::AjustarReport(o, c);
  o.jobTitle = titulo;
  report::Print(relatorios, o);
}

// The renderer writes to a Qt device, so the PDF is built in memory and then copied to the
// standard stream. With no reports the stream receives no bytes at all, not an empty PDF.
void GravarStream(const std::vector<const report::Report*>& relatorios, std::ostream& out) {
  if (relatorios.empty()) return;
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  report::RenderPdf(relatorios, buf);
  buf.close();
  out.write(bytes.constData(), bytes.size());
}

// The pointers refer to the vector's own elements, so it must be complete before this call and
// stay unchanged while they are used. Growing it could move the reports and leave them dangling.
std::vector<const report::Report*> Ponteiros(const std::vector<report::Report>& v) {
  std::vector<const report::Report*> r;
  for (const auto& x : v) r.push_back(&x);
  return r;
}

// Title and keywords of a note's PDF.
void ConfigurarDocumentoPDF(report::Report& r, const std::string& prefixo, const nfe::TNFe& n, bool formatar) {
  const std::string numero = FormatarNumeroNF(n.Ide.nNF, formatar);
  r.title = prefixo + numero;
  // Valor total has to stay the last keyword: ImprimirINUTILIZACAOPDF cuts the text from that
  // label to the end.
  r.keywords = "Número:" + numero + "; Data de emissão: " + FormatarData(n.Ide.dEmi) + "; Destinatário: " +
               n.Dest.xNome + "; CNPJ: " + n.Dest.CNPJCPF + "; Valor total: " + FormatarValor(n.Total.ICMSTot.vNF.ToDouble());
}

void ExigirStream(std::ostream* s) {
  if (!s) throw EZIRoNFeException("AStream precisa estar definido");
}

}  // namespace detail_danfe_rl

using namespace detail_danfe_rl;

TZIRoNFeDANFeRL::TZIRoNFeDANFeRL() = default;

// Portrait never shows the EAN, so a request for it is dropped there. SetTipoDANFE clears the flag
// too, which keeps the rule whichever setter runs first; going back to landscape does not restore
// it.
void TZIRoNFeDANFeRL::SetExibeEAN(bool v) { exibeEAN_ = TipoDANFE() == tiRetrato ? false : v; }

void TZIRoNFeDANFeRL::SetTipoDANFE(TpcnTipoImpressao v) {
  TZIRoNFeDANFEClass::SetTipoDANFE(v);
  if (v == tiRetrato) exibeEAN_ = false;
}

// A NomeDocumento that is not blank replaces the default name, and a folder inside it replaces
// PathPDF. With "nota.pdf", order 0 gives "nota.pdf" and order 1 gives "nota-2.pdf". Default names
// get no suffix, because they are built from the key or id of each document.
std::string TZIRoNFeDANFeRL::ArquivoPDFDocumento(const std::string& nomePadrao, int ordem) const {
  const std::string pasta = IncluirDelimitador(PathPDF());
  const bool comNome = !qv::text::Apara(NomeDocumento()).empty();
  std::filesystem::path nome(comNome ? std::string(qv::text::Apara(NomeDocumento())) : nomePadrao);
  std::string base = nome.stem().string();
  // One call never lets a document replace another written under the same name.
  if (comNome && ordem > 0) base += "-" + std::to_string(ordem + 1);
  const std::string dir = nome.has_parent_path() ? IncluirDelimitador(nome.parent_path().string()) : pasta;
  return dir + base + nome.extension().string();
}

// Changes the component's own setting, so it has to run before a layout is built from it. The
// setting stays off after the call.
void TZIRoNFeDANFeRL::PrepararLayout() {
  if (TipoDANFE() == tiPaisagem && ImprimeDescPorPercentual) ImprimeTotalLiquido = false;
}

void TZIRoNFeDANFeRL::ImprimirDANFE(const nfe::TNFe* ANFe) {
  PrepararLayout();
  std::vector<report::Report> rels;
  for (const nfe::TNFe* n : NotasParaImprimir(ANFe)) rels.push_back(TfrlDANFeRL::Montar(*this, *n, 0));
  Emitir(Ponteiros(rels), *this, "DANFe");
}

void TZIRoNFeDANFeRL::ImprimirDANFECancelado(const nfe::TNFe* ANFe) { TZIRoDFeDANFeReport::ImprimirDANFECancelado(ANFe); }

// With a note given, writes one file. Without one, writes a file per note and leaves ArquivoPDF
// holding all the names, separated by CR LF.
void TZIRoNFeDANFeRL::ImprimirDANFEPDF(const nfe::TNFe* ANFe) {
  PrepararLayout();
  SetArquivoPDF("");
  auto salvar = [&](const nfe::TNFe& n, int ordem) {
    const std::string arquivo =
        TDFeReportFortes::AjustarFiltroPDF(*this, ArquivoPDFDocumento(qv::text::CaracteresChave(n.infNFe.ID) + "-nfe.pdf", ordem));
    report::Report r = TfrlDANFeRL::Montar(*this, n, 10);
    ConfigurarDocumentoPDF(r, "DANFE - Nota fiscal nº ", n, FormatarNumeroDocumento);
    report::RenderPdf({&r}, arquivo);
    return arquivo;
  };
  if (ANFe) {
    SetArquivoPDF(salvar(*ANFe, 0));
    return;
  }
  const auto notas = NotasParaImprimir(nullptr);
  std::string lista;
  try {
    for (std::size_t i = 0; i < notas.size(); ++i) {
      // Set before the note is built, so the object already tells which note of the batch is in
      // hand; both the normal and the failing exit put it back to 0.
      IndexImpressaoIndividual = static_cast<int>(i);
      if (!lista.empty()) lista += "\r\n";
      lista += salvar(*notas[i], static_cast<int>(i));
      // Published after each file, so if a later note throws, ArquivoPDF still lists the files
      // already written.
      SetArquivoPDF(lista);
    }
  } catch (...) {
    IndexImpressaoIndividual = 0;
    throw;
  }
  IndexImpressaoIndividual = 0;
}

// Unlike the file version, all the notes go into a single PDF. The stream is checked first, so a
// null one throws before any layout work.
void TZIRoNFeDANFeRL::ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  ExigirStream(AStream);
  PrepararLayout();
  std::vector<report::Report> rels;
  for (const nfe::TNFe* n : NotasParaImprimir(ANFe)) {
    rels.push_back(TfrlDANFeRL::Montar(*this, *n, 10));
    ConfigurarDocumentoPDF(rels.back(), "DANFE - Nota fiscal nº ", *n, FormatarNumeroDocumento);
  }
  // Pointers are taken only here, once the loop has stopped adding reports.
  GravarStream(Ponteiros(rels), *AStream);
}

// Pairs each event with the note it is printed with. A given note is paired with every event
// without comparing keys; otherwise the first loaded note with the event's key is used, and the
// pointer stays null when none matches. The pairs point into the component's collections, so they
// are valid only while those stay unchanged.
std::vector<TZIRoNFeDANFeRL::ParEvento> TZIRoNFeDANFeRL::ParesEventos(const nfe::TNFe* ANFe) const {
  if (!ZIRoNFe()) throw EZIRoNFeException("Componente ZIRoNFe não atribuído");
  const TNFeImpressaoFonte& c = *ZIRoNFe();
  std::vector<ParEvento> pares;
  for (int i = 0; i < c.EventosCount(); ++i) {
    const nfe::TInfEventoCollectionItem& ev = c.Evento(i);
    const nfe::TNFe* nota = ANFe;
    if (!ANFe) {
      // Both keys pass through the same function, so they are compared in one form.
      const std::string chave = qv::text::CaracteresChave(ev.InfEvento.chNFe);
      for (int k = 0; k < c.NotasCount(); ++k)
        if (qv::text::CaracteresChave(c.Nota(k).infNFe.ID) == chave) {
          nota = &c.Nota(k);
          break;
        }
    }
    pares.push_back({&ev, nota});
  }
  return pares;
}

void TZIRoNFeDANFeRL::ImprimirEVENTO(const nfe::TNFe* ANFe) {
  std::vector<report::Report> rels;
  for (const auto& p : ParesEventos(ANFe)) rels.push_back(TfrlDANFeEventoRL::Retrato(*this, *p.evento, p.nota));
  Emitir(Ponteiros(rels), *this, ANFe ? qv::text::CaracteresChave(ANFe->infNFe.ID) : "Evento");
}

void TZIRoNFeDANFeRL::ImprimirEVENTOPDF(const nfe::TNFe* ANFe) {
  SetArquivoPDF("");
  std::string lista;
  int ordem = 0;
  for (const auto& p : ParesEventos(ANFe)) {
    const std::string arquivo = TDFeReportFortes::AjustarFiltroPDF(
        *this, ArquivoPDFDocumento(qv::text::CaracteresChave(p.evento->InfEvento.id) + "-procEventoNFe.pdf", ordem++));
    report::Report r = TfrlDANFeEventoRL::Retrato(*this, *p.evento, p.nota);
    // An event may have no loaded note; its PDF is still written, without this title and these
    // keywords.
    if (p.nota) ConfigurarDocumentoPDF(r, "Evento - Nota fiscal nº ", *p.nota, FormatarNumeroDocumento);
    report::RenderPdf({&r}, arquivo);
    if (!lista.empty()) lista += "\r\n";
    lista += arquivo;
    SetArquivoPDF(lista);
  }
}

// With a note given, prints one event only: the first whose key is the note's. If none matches,
// the first loaded event is printed without a note, and with no events the stream stays untouched.
// Without a note, every event goes into the one PDF.
void TZIRoNFeDANFeRL::ImprimirEVENTOPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  ExigirStream(AStream);
  auto pares = ParesEventos(nullptr);
  std::vector<report::Report> rels;
  if (ANFe) {
    const std::string chave = qv::text::CaracteresChave(ANFe->infNFe.ID);
    // Points into pares, which must not change before the report is built.
    const ParEvento* escolhido = nullptr;
    for (const auto& p : pares)
      if (qv::text::CaracteresChave(p.evento->InfEvento.chNFe) == chave) {
        escolhido = &p;
        break;
      }
    if (escolhido) rels.push_back(TfrlDANFeEventoRL::Retrato(*this, *escolhido->evento, ANFe));
    else if (!pares.empty()) rels.push_back(TfrlDANFeEventoRL::Retrato(*this, *pares.front().evento, nullptr));
  } else {
    for (const auto& p : pares) rels.push_back(TfrlDANFeEventoRL::Retrato(*this, *p.evento, p.nota));
  }
  GravarStream(Ponteiros(rels), *AStream);
}

void TZIRoNFeDANFeRL::ImprimirINUTILIZACAO(const nfe::TNFe* ANFe) {
  if (!ZIRoNFe()) throw EZIRoNFeException("Componente ZIRoNFe não atribuído");
  report::Report r = TfrmNFeDAInutRL::Retrato(*this, ZIRoNFe()->InutNFe(), ANFe);
  Emitir({&r}, *this, "Inutilização");
}

void TZIRoNFeDANFeRL::ImprimirINUTILIZACAOPDF(const nfe::TNFe* ANFe) {
  if (!ZIRoNFe()) throw EZIRoNFeException("Componente ZIRoNFe não atribuído");
  const TInutNFeImpressao& inut = ZIRoNFe()->InutNFe();
  const std::string arquivo = ArquivoPDFDocumento(qv::text::CaracteresChave(inut.IDInutilizacao) + "-procInutNFe.pdf");
  SetArquivoPDF(arquivo);
  const std::string final = TDFeReportFortes::AjustarFiltroPDF(*this, arquivo);
  report::Report r = TfrmNFeDAInutRL::Retrato(*this, inut, ANFe);
  if (ANFe) {
    ConfigurarDocumentoPDF(r, "Inutilização - Nota fiscal nº ", *ANFe, true);
    // A voided number carries no total, so the text ends after the CNPJ: "...; CNPJ: X; Valor
    // total: Y" becomes "...; CNPJ: X".
    r.keywords = r.keywords.substr(0, r.keywords.find("; Valor total"));
  }
  report::RenderPdf({&r}, final);
}

void TZIRoNFeDANFeRL::ImprimirINUTILIZACAOPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  ExigirStream(AStream);
  if (!ZIRoNFe()) throw EZIRoNFeException("Componente ZIRoNFe não atribuído");
  report::Report r = TfrmNFeDAInutRL::Retrato(*this, ZIRoNFe()->InutNFe(), ANFe);
  GravarStream({&r}, *AStream);
}

}  // namespace printouts
