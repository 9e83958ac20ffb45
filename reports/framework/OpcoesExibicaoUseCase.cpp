/*
 * Carries out a report toolbar command on one of two controls: the viewer of a laid-out report or
 * the viewer of a PDF document. Each entry point switches on the action; page moves and file saves
 * run only while the control is visible, zoom runs either way. The choice of file and printer
 * passes through one pair of functions shared by the process, so a replacement put there affects
 * every save and print made here. An empty file name or a refused print ends the command silently,
 * and the success message follows only a write that returned without throwing.
 */
#include "reports/framework/OpcoesExibicaoUseCase.h"

#include "core/base/Tipos.h"
#include "core/gui/APIJanelas.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/PdfView.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Arquivo.h"
#include "reports/framework/SalvaRelatorio.h"
#include "reports/framework/VisualizadorRelatorio.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>

#include <filesystem>
#include <stdexcept>

namespace qv::reports {

namespace opcoes_detail {

std::string SalvarComo(const TExtensao& e, const std::string& proposto) {
  const QString filtro = QString::fromUtf8(e.filtro);
  const QString nome = filtro.section('|', 0, 0);
  const QString padrao = filtro.section('|', 1, 1);
  // The install's own folder of files, not the program's working folder.
  const auto pasta = qv::os::InstallRoot::Arquivos();
  std::error_code ec;
  // The error code form does not throw when the folder cannot be made, so the dialog still opens.
  std::filesystem::create_directories(pasta, ec);
  QFileDialog dialogo(QApplication::activeWindow(), QStringLiteral("Salvar"), QString::fromStdString(pasta.string()));
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setNameFilter(nome + QStringLiteral(" (") + padrao + QStringLiteral(")"));
  dialogo.setDefaultSuffix(padrao.mid(2));
  dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!proposto.empty()) dialogo.selectFile(QString::fromStdString(proposto));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().front().toStdString();
}

// Moves in steps of ten: zooming in from 290 gives 300, and 300 stays 300. Any action other than
// arZommIn counts as zooming out, so it is meant for the two zoom actions alone.
int ZoomSeguinte(int zoom, TAcoesRelatorio acao) {
  if (acao == arZommIn) return zoom == TOpcoesExibicaoUseCase::kZoomMaximo ? zoom : zoom + 10;
  return zoom - 10;
}

// The file written is named to the user, who would otherwise have to look for it.
void DizOndeSalvou(const std::string& arquivo) {
  qv::core::gui::API::Mensagem("Arquivo salvo com sucesso em:\r\n" + arquivo, qv::core::TmAviso);
}

// An exception from the writer leaves through here before the message, so no file is announced
// that was not written.
void Salva(TVisualizadorRelatorio* v, TTipoExtensao tipo) {
  const std::string arquivo = EscolhasSaida().arquivo(Extensao(tipo), {});
  if (arquivo.empty()) return;
  TSalvaRelatorio::SalvaRelatorioExtensao(v->Relatorio(), tipo, arquivo);
  // The CSV writer says so itself.
  if (tipo != teCSV) DizOndeSalvou(arquivo);
}

}  // namespace opcoes_detail

// Returned by reference to one static object: assigning to its members changes the choices for the
// rest of the process, until they are set back.
TEscolhasSaida& EscolhasSaida() {
  static TEscolhasSaida escolhas{
      opcoes_detail::SalvarComo,
      [](report::PrintOptions& o) {
        // No dialog opens here. The flag only travels in the options to the print call, and
        // returning true lets that call go ahead.
        o.showDialog = true;
        return true;
      },
  };
  return escolhas;
}

void TOpcoesExibicaoUseCase::ExecuteViewer(TVisualizadorRelatorio* v, TAcoesRelatorio acao) {
  if (!v) return;
  report::ReportViewer* viewer = v->Viewer();
  const bool visivel = v->isVisible();
  switch (acao) {
    case arZommIn:
    case arZommOut:
      viewer->SetZoom(opcoes_detail::ZoomSeguinte(viewer->Zoom(), acao));
      break;
    case arNext:
      if (visivel) viewer->NextPage();
      break;
    case arPriorPage:
      if (visivel) viewer->PriorPage();
      break;
    case arFirstPage:
      if (visivel) viewer->FirstPage();
      break;
    case arLastPage:
      if (visivel) viewer->LastPage();
      break;
    case arExportXLS:
      if (visivel) opcoes_detail::Salva(v, teXLS);
      break;
    case arExportCSV:
      if (visivel) opcoes_detail::Salva(v, teCSV);
      break;
    case arExportPDF:
      if (visivel) opcoes_detail::Salva(v, tePDF);
      break;
    case arPrint: {
      if (!visivel) break;
      // The options are prepared from the report first, so that the chooser can change them before
      // Imprime receives them.
      report::PrintOptions opcoes = TSalvaRelatorio::PrepareImpressoraPrinter(v->Relatorio());
      if (EscolhasSaida().impressora(opcoes)) TSalvaRelatorio::Imprime(v->Relatorio(), opcoes);
      break;
    }
    case arZommAll:
      break;
  }
}

void TOpcoesExibicaoUseCase::ExecutePdfControl(TVisualizadorPdf* v, TAcoesRelatorio acao) {
  if (!v) return;
  report::PdfView* pdf = v->Pdf();
  const bool visivel = v->isVisible();
  switch (acao) {
    case arZommIn:
    case arZommOut:
      pdf->SetZoom(opcoes_detail::ZoomSeguinte(pdf->Zoom(), acao));
      break;
    case arNext:
      if (visivel) pdf->GoTo(pdf->Page() + 1);
      break;
    case arPriorPage:
      if (visivel) pdf->GoTo(pdf->Page() - 1);
      break;
    case arFirstPage:
      if (visivel) pdf->GoTo(1);
      break;
    case arLastPage:
      if (visivel) pdf->GoTo(pdf->PageCount());
      break;
    case arExportXLS:
    case arExportCSV:
      // Answered even while the control is hidden, unlike the PDF export below.
      qv::core::gui::API::Mensagem("Opção indisponível para este relatório", qv::core::TmAdvertencia);
      break;
    case arExportPDF: {
      if (!visivel) break;
      // The service's document has no name of its own: one is proposed, the user may change it.
      const QString nome = QStringLiteral("REL") +
                           QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyHHmmss")) +
                           QStringLiteral(".pdf");
      const std::string arquivo = EscolhasSaida().arquivo(Extensao(tePDF), nome.toStdString());
      if (arquivo.empty()) break;
      SalvaArquivoPdfControl(v, arquivo);
      opcoes_detail::DizOndeSalvou(arquivo);
      break;
    }
    case arPrint:
      ImprimePdfControl(v, "Relatório");
      break;
    case arZommAll:
      break;
  }
}

void SalvaArquivoPdfControl(TVisualizadorPdf* v, const std::string& arquivo) {
  if (!v || QString::fromStdString(arquivo).trimmed().isEmpty()) return;
  try {
    v->Pdf()->Save(arquivo);
  } catch (const qv::text::ErroGravacao&) {
    throw;  // the disk's own reason, as every export gives it
  } catch (const std::exception&) {
    // Any failure other than the write error above reaches the user as the PDF kind's own message,
    // not as the library's text.
    throw std::runtime_error(Extensao(tePDF).mensagem);
  }
}

void ImprimePdfControl(TVisualizadorPdf* v, const std::string& titulo) {
  if (!v) return;
  report::PrintOptions opcoes;
  // The title goes in before the chooser runs, and Print takes it back from the options, so a
  // chooser may change it as well as the output file.
  opcoes.jobTitle = titulo;
  if (!EscolhasSaida().impressora(opcoes)) return;
  v->Pdf()->Print(opcoes.jobTitle, opcoes.showDialog, opcoes.outputFile);
}

}  // namespace qv::reports
