#pragma once
// The accounting chart brought from a workbook: the sheet "Planos", its columns found by their header
// whatever the letter case, each row read, checked against the rules of the chart and against the
// company's codes and the rows before it. Rejected rows go to the day's import log; nothing is saved
// here: the chart window writes the accepted records in one batch.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"
#include "platform/data/DateTime.h"

namespace qv::arquivosfiscais {

// The readers of the sheet's cells.
// CODIGOPLANO: groups of digits joined by dots, the first without a 0 ("1.01.003"); anything else empty.
std::string LeCodigoPlanoContabil(std::string_view texto);
// NIVEL and CODIGOCONTADOR: a whole number not starting with 0 ("1", "10", "105"); anything else 0.
long long LeNumeroPlanoContabil(std::string_view texto);
// TIPO, IND_TIPO, NATUREZAOPERACAO: the text up to the first blank or hyphen, when it is one of the
// comma-separated codes exactly ("S - Sintético" → "S"); else empty.
std::string LeOpcaoPlanoContabil(std::string_view texto, std::string_view permitidos);
// DATAINCLUSAO: "d/m/yy" or "dd/mm/yyyy", or its digits with any separators ("05.03.2024"); nullopt
// when it is neither. A date of that shape that does not exist ("31/02/2024") raises AppError.
std::optional<qv::data::Date> LeDataPlanoContabil(std::string_view texto);

class TPlanoContaContabilService {
 public:
  using Pergunta = std::function<bool(const std::string& texto)>;
  // The accepted rows as unsaved records of the logged company. After any rejected row it asks
  // whether to go on (`pergunta`, the program's question box when empty); No raises SilentAbort.
  // Raises when the workbook or its sheet "Planos" cannot be read, or the log cannot be written.
  static qv::core::TListaObjetos ImportarExcel(const std::string& pPath, const Pergunta& pergunta = {});
};

// Inserts the records in one request to the server: all of them, or none when one fails.
// `progresso` hears "Inserindo plano <code>, aguarde..." for each.
void GravaPlanosContabeis(const qv::core::TListaObjetos& planos,
                          const std::function<void(const std::string&)>& progresso = {});

}  // namespace qv::arquivosfiscais
