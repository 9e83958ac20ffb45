#pragma once
// TOpcoesExibicaoUseCase: the main window's report buttons (zoom, pages, export, print) on the
// control the hub shows. The choices a user makes on the way (the file to save, the printer) go
// through TEscolhasSaida, which tests replace.
#include "reports/framework/AcoesRelatorio.h"

#include <functional>
#include <string>

namespace report {
struct PrintOptions;
}

namespace qv::reports {

struct TExtensao;
class TVisualizadorPdf;
class TVisualizadorRelatorio;

struct TEscolhasSaida {
  // The save dialog with the kind's filter, opened on the install's folder of files with
  // `proposto` (a file name; empty: none) filled in; empty when cancelled.
  std::function<std::string(const TExtensao&, const std::string& proposto)> arquivo;
  // The print dialog over `opcoes`; false when cancelled.
  std::function<bool(report::PrintOptions& opcoes)> impressora;
};
TEscolhasSaida& EscolhasSaida();

struct TOpcoesExibicaoUseCase {
  static constexpr int kZoomMaximo = 300;
  static void ExecuteViewer(TVisualizadorRelatorio* pViewer, TAcoesRelatorio pAcao);
  static void ExecutePdfControl(TVisualizadorPdf* pPdf, TAcoesRelatorio pAcao);
};

// The PDF control's document saved unchanged (nothing for a blank name), or printed.
void SalvaArquivoPdfControl(TVisualizadorPdf* pPdf, const std::string& pNomeArquivo);
void ImprimePdfControl(TVisualizadorPdf* pPdf, const std::string& pTitulo);

}  // namespace qv::reports
