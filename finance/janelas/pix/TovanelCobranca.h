#pragma once
// Tovanel bills ("Pix Cobrança") on the maker's web API: the bills of receivable titles created,
// printed, saved as one PDF and mailed (by title code), and once they exist listed, refreshed,
// written off, refunded, printed, saved and mailed (by transaction id). Every request goes with the
// program-wide web-API session, renewed and repeated once after a 401 or 403.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "finance/receber/CobrancaTitulos.h"
#include "platform/data/DateTime.h"

namespace qv::finance::pix {

using cobranca::TPixEmail;
using cobranca::TTovanelError;

// "[ 12 , 15 , 40 ]": the codes sorted ascending (in place).
std::string InInteger(std::vector<std::int64_t>& codigos);
// ["a3" , "b7"]: the ids sorted ascending, each as a JSON text.
std::string InString(std::vector<std::string> ids);

// Where the PDFs of the bills go when printed: the print dialog, or (tests, headless runs) a PDF file.
void SetArquivoImpressao(std::string arquivo);
// The folder picker of the e-mail failure log and of the per-customer PDFs; none: the desktop's.
void SetEscolhePasta(std::function<std::string(const std::string& inicial)> f);
std::string EscolhePasta(const std::string& inicial);

struct TNovaCobrancaTovanel {
  // The bills of the titles; the titles the web API rejected come back. Raises the web API's
  // refusal in the user's words ("Não é possível gerar Pix Cobrança de títulos vencidos", ...).
  static std::vector<TTovanelError> Executa(std::vector<std::int64_t> titulos);
};
struct TImprimeCobrancaTovanel {
  // Prints the titles' bills as one document under the job "TOVANEL COBRANÇA"; 204: nothing to print.
  static void Executa(std::vector<std::int64_t> titulos);
};
struct TSalvarPdfCobrancaTovanel {
  // Saves the titles' bills, as the web API sent them, to `arquivo` (nothing for a blank path).
  static void Executa(const std::string& arquivo, std::vector<std::int64_t> titulos);
};
struct TEnviarCobrancaPorEmail {
  static std::vector<TPixEmail> Executa(std::vector<std::int64_t> titulos);
  // Asks for a folder (opened at the install root's Log/Pix) and saves the lines there as
  // log_envio_de_email_pix_cobranca_dd-mm-yyyy-hhhnn.txt; the file, or empty on cancel.
  static std::string GerarLog(const std::vector<std::string>& linhas);
  static std::string NomeLog(qv::data::DateTime quando);
};

// One listed bill.
struct TPixModel {
  std::string date;
  int billId = 0;
  // The receivable title the bill charges: a key of the company's, 64-bit as every key here.
  std::int64_t billCod = 0;
  std::string number, name, identification, dueDate;
  int plot = 0, plotNumber = 0;
  double value = 0, valueReceived = 0;
  std::string status, transaction;
};

// The listing's filter; status 0 awaiting payment, 1 paid, 2 cancelled, 99 written off, 3 any.
struct TPixFilterModel {
  std::string datelte, dategte, dueDatelte, dueDategte;  // "yyyy-mm-dd"
  int status = 3;
  int billId = 0;
  std::int64_t personId = 0;
};

struct TServicePix {
  static constexpr int kPorPagina = 200;
  // "tovanel?" and the ranges (each to the end of its last day), then limit, page and the filters.
  static std::string Recurso(const TPixFilterModel& filtro, int pagina);
  // Every bill of the filter, page after page while a page comes back full.
  static std::vector<TPixModel> Consultar(const TPixFilterModel& filtro);
  static void Atualizar(const std::string& transacao);
  static void Baixar(const std::string& transacao);
  static void Estornar(const std::string& transacao);
  static void Imprimir(const std::vector<std::string>& transacoes);
  static void SalvarPdf(const std::string& arquivo, const std::vector<std::string>& transacoes);
  static std::vector<TPixEmail> EnviarEmail(const std::vector<std::string>& transacoes);

  // The web API's answers, read apart from their requests. One page of the listing appended to `lista`:
  // how many bills it held (0: past the last page), its first bill's transaction in `primeira`.
  static std::size_t LePagina(const std::string& corpo, std::vector<TPixModel>& lista, std::string& primeira);
  // The mailing's answer: each title's or bill's outcome.
  static std::vector<TPixEmail> LeEmails(const std::string& corpo);
  // The creation's answer: the titles the web API rejected.
  static std::vector<TTovanelError> LeRejeitados(const std::string& corpo);
};

// The receivables window's charges by Tovanel bill (the slips are another module's).
void RegistraCobrancaTovanel();

}  // namespace qv::finance::pix
