#pragma once
// The three files the accountant imports into Alterdata: the period's invoice duplicates and the
// automatic postings (duplicates with their write-offs) as Excel 97-2003 sheets, and the account
// movements by the accountant's debit and credit codes as a text file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::arquivosfiscais {

enum class TTipoArquivoContabil { Duplicatas, LancamentoAutomatico, PlanoContas };

class TIntegracaoAlterdata {
 public:
  // `pConta` 0: every account of the company; 1 or more: that account only.
  static void GeraArquivoContabilLancamentoDuplicatas(qv::data::Date pDataInicio, qv::data::Date pDataFim, std::int64_t pConta,
                                                      qv::data::DataSet& pCDS);
  static void GeraArquivoContabilLancamentoAutomatico(qv::data::Date pDataInicio, qv::data::Date pDataFim, std::int64_t pConta,
                                                      qv::data::DataSet& pCDS);
  // One formatted line per movement of the account (none when the period has none).
  static std::vector<std::string> GeraArquivoContabilPlanoContas(qv::data::Date pDataInicio, qv::data::Date pDataFim,
                                                                 std::int64_t pConta);
};

// A line of the text file: eight quoted fields, the credit code before the debit code, the value in
// general format with the decimal comma. A `"` in the description becomes `'` and a line break a
// blank, so the line keeps its eight fields.
std::string LinhaLancamentoContabil(long long credito, long long debito, qv::data::Date data, double valor,
                                    const std::string& descricao);

// The columns of each sheet, in the order the accountant's import reads them.
const std::vector<std::string>& ColunasArquivoContabil(TTipoArquivoContabil tipo);

// The folder as typed + the kind's prefix + "ddmmyy_ddmmyy"; when that name with its extension is
// taken, "(1)", "(2)" ... before the extension: an earlier file is never replaced nor added to.
std::string NomeArquivoContabil(const std::string& pasta, TTipoArquivoContabil tipo, qv::data::Date inicio,
                                qv::data::Date fim);

// Writes the kind's file for the period and answers its name. `pConta` 0 = no account chosen, which
// the text file refuses ("Selecione a conta"): it is always one account's movements. Raises AppError
// for a folder that does not exist, and the writer's error when the file cannot be written.
std::string GeraArquivoContabil(TTipoArquivoContabil tipo, const std::string& pasta, qv::data::Date inicio,
                                qv::data::Date fim, std::int64_t pConta);

}  // namespace qv::arquivosfiscais
