#pragma once
// TSalvaRelatorio: a client report saved to a file of each kind, printed, or mailed as PDF. A
// file that cannot be written raises the kind's message.
#include <string>
#include <vector>

namespace report {
struct PrintOptions;
}

namespace qv::reports {

struct TRelatorio;

enum TTipoExtensao { tePDF, teDOC, teXLS, teTXT, teCSV };

struct TExtensao {
  const char* dispositivo;
  const char* extensao;  // default extension of the save dialog
  const char* filtro;    // its filter
  const char* mensagem;  // when the file cannot be written
};
const TExtensao& Extensao(TTipoExtensao tipo);

class TSalvaRelatorio {
 public:
  static void SalvaExtensaoPDF(const TRelatorio& rReport, const std::string& sNomeArquivo);
  // Rich text under the name given (".doc" opens in every word processor).
  static void SalvaExtensaoDOC(const TRelatorio& rReport, const std::string& sNomeArquivo);
  // Excel workbook (XLSX).
  static void SalvaExtensaoXLS(const TRelatorio& rReport, const std::string& sNomeArquivo);
  static void SalvaExtensaoTXT(const TRelatorio& rReport, const std::string& sNomeArquivo);
  // Shows "Arquivo CSV gerado com sucesso!" once written.
  static void SalvaExtensaoCSV(const TRelatorio& rReport, const std::string& sNomeArquivo);
  static void SalvaRelatorioExtensao(const TRelatorio& pReport, TTipoExtensao pTipoExtensao,
                                     const std::string& pNomeArquivo);
  // The options the print dialog opens with, for the printer: the report's title as the job, the
  // printer's own copy count and duplex left alone.
  static report::PrintOptions PrepareImpressoraPrinter(const TRelatorio& rReport);
  // The options of a report back on the screen (after a save to a file): one copy, no file, the
  // report's title as the job.
  static report::PrintOptions PrepareImpressoraScreen(const TRelatorio& rReport);
  // To the printer: `opcoes` as the print dialog (or a test) left them. False when cancelled.
  static bool Imprime(const TRelatorio& rReport, const report::PrintOptions& opcoes);
  // The report as a PDF attachment from the company's mail account; a refusal raises.
  static void EnviaPorEmail(const TRelatorio& pReport, const std::string& pDestinatario, const std::string& pAssunto,
                            const std::vector<std::string>& pMensagem);
};

}  // namespace qv::reports
