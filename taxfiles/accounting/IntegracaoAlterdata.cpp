/*
 * Produces one accounting file for a period, as an Excel sheet or as quoted text lines.
 * GeraArquivoContabil checks the folder and the account, picks a free name, runs the kind's query
 * and writes last, so a query that fails leaves no file behind. Both sheet kinds share one path,
 * in which the answer's fields fall under the headings by position. The text kind reads its fields
 * by fixed position too and formats each row as a line. No state is kept between calls apart from
 * the constant column lists.
 */
#include "taxfiles/accounting/IntegracaoAlterdata.h"

#include <filesystem>
#include <memory>

#include "core/base/Erros.h"
#include "platform/data/DataSet.h"
#include "platform/report/Export.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "taxfiles/accounting/ExportaDados.h"

namespace qv::arquivosfiscais {

namespace alterdata_detail {

using qv::data::Date;

// Given to the columns that Numerica picks; the others get an empty format.
constexpr const char* kValor = "##,###,#0.00";

struct Tipo {
  const char* prefixo;
  const char* extensao;
};

// The text file is the case after the switch: PlanoContas leaves it by `break`, which also gives
// the function a return on every path. Its prefix differs from that of Duplicatas by one
// underscore and its extension by ".txt".
Tipo DoTipo(TTipoArquivoContabil t) {
  switch (t) {
    case TTipoArquivoContabil::Duplicatas:
      return {"\\ArquivoContabilDuplicatas_", ".xls"};
    case TTipoArquivoContabil::LancamentoAutomatico:
      return {"\\ArquivoContabil_LancamentoAutomatico_", ".xls"};
    case TTipoArquivoContabil::PlanoContas:
      break;
  }
  return {"\\ArquivoContabil_Duplicatas_", ".txt"};
}

// The folder as the user typed it joined to the prefix: on this system the prefix's backslash
// would be part of the name, so it becomes the path separator (a doubled one is harmless).
std::string Junta(const std::string& pasta, const std::string& prefixo) {
  // Backslashes are turned in the folder only; the prefix loses its first character instead, so it
  // must not be empty. "C:\contas" and "\ArquivoContabilDuplicatas_" give
  // "C:/contas/ArquivoContabilDuplicatas_".
  std::string p = pasta;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p + "/" + prefixo.substr(1);
}

// Goes by the column's name: "BAIXA_VALOR_JUROS" is formatted as a value and
// "BAIXA_LANC_AUTO_JUROS" is not. A new amount column needs VALOR in its name to get the format.
bool Numerica(const std::string& coluna) {
  return coluna.find("VALOR") != std::string::npos;
}

// The headings and the rows come from the same column list, which keeps them aligned. `linhas`
// owns the source whose raw pointer goes to the writer, so it has to live through that call. A
// period with no rows still gives a sheet with headings.
void Planilha(TTipoArquivoContabil tipo, qv::data::DataSet& cds, const std::string& arquivo) {
  std::vector<report::ExportColumn> colunas;
  for (const auto& c : ColunasArquivoContabil(tipo)) colunas.push_back({c, Numerica(c) ? kValor : ""});
  const auto linhas = LinhasPorPosicao(cds, ColunasArquivoContabil(tipo));
  report::WriteXlsSheets({{"Plan1", colunas, linhas.get()}}, arquivo);
}

}  // namespace alterdata_detail

using namespace alterdata_detail;

void TIntegracaoAlterdata::GeraArquivoContabilLancamentoDuplicatas(Date pDataInicio, Date pDataFim, std::int64_t pConta,
                                                                   qv::data::DataSet& pCDS) {
  qv::reports::TConsulta q;
  q.GeraArquivoAlterdataLancamentoDuplicatas(pDataInicio, pDataFim, pConta, pCDS);
}

void TIntegracaoAlterdata::GeraArquivoContabilLancamentoAutomatico(Date pDataInicio, Date pDataFim, std::int64_t pConta,
                                                                   qv::data::DataSet& pCDS) {
  qv::reports::TConsulta q;
  q.GeraArquivoAlterdataLancamentoAutomatico(pDataInicio, pDataFim, pConta, pCDS);
}

std::vector<std::string> TIntegracaoAlterdata::GeraArquivoContabilPlanoContas(Date pDataInicio, Date pDataFim,
                                                                              std::int64_t pConta) {
  qv::data::DataSet cds;
  qv::reports::TConsulta q;
  q.GeraArquivoAlterdataPlanoContas(pDataInicio, pDataFim, pConta, cds);
  std::vector<std::string> linhas;
  // The accountant's codes are whole numbers; a code left blank in the chart goes as 0.
  auto codigo = [](const qv::data::Field& f) -> long long {
    const std::string texto = f.AsString();
    return qv::text::Apara(texto).empty() ? 0 : qv::text::InteiroCampo<long long>(texto, f.FieldName());
  };
  // Fields are taken by position: 0 debit, 1 credit, 2 date, 3 value, 4 description. The two codes
  // change places on the way, because LinhaLancamentoContabil takes the credit first; both are
  // whole numbers, so a swap would compile without notice.
  for (cds.First(); !cds.Eof(); cds.Next())
    linhas.push_back(LinhaLancamentoContabil(codigo(cds.Fields(1)), codigo(cds.Fields(0)), cds.Fields(2).AsDate(),
                                             cds.Fields(3).AsFloat(), cds.Fields(4).AsString()));
  return linhas;
}

std::string LinhaLancamentoContabil(long long credito, long long debito, Date data, double valor,
                                    const std::string& descricao) {
  std::string d = descricao;
  // A quote would close the field early and a line break would end the record. Each character is
  // replaced one for one, so "\r\n" becomes two blanks.
  for (char& c : d) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::string v = qv::text::NumeroGeral(valor);
  for (char& c : v)
    if (c == '.') c = ',';
  // The value holds a decimal comma, and the quotes are what keep it from splitting into two
  // fields. Credit 12, debit 34, 5 March 2024, 1234.5 and the description Aluguel give
  // "","12","34","05/03/2024","1234,5","","Aluguel","".
  auto campo = [](const std::string& s) { return "\"" + s + "\""; };
  return campo("") + "," + campo(std::to_string(credito)) + "," + campo(std::to_string(debito)) + "," +
         campo(data.Formata("dd/mm/yyyy")) + "," + campo(v) + "," + campo("") + "," + campo(d) + "," + campo("");
}

// The order has to follow the fields of the matching query, as rows are placed by position. The
// text kind has no headings and gets the empty list.
const std::vector<std::string>& ColunasArquivoContabil(TTipoArquivoContabil tipo) {
  static const std::vector<std::string> duplicatas = {
      "NOTA_NUMERO", "NOTA_DATA_ESCRITURACAO", "NOTA_MODELO", "DUPLICATA_NUMERO", "DUPLICATA_VALOR",
      "DUPLICATA_OBSERVACAO", "DUPLICATA_DATA_VENCIMENTO", "DUPLICATA_CPF_CNPJ_PARTICIPANTE",
      "DUPLICATA_NOME_PARTICIPANTE", "NOTA_SERIE", "DUPLICATA_FORMA_PAGAMENTO", "DUPLICATA_LANC_AUTO",
      "DUPLICATA_CENTRO_DE_CUSTO"};
  static const std::vector<std::string> automatico = {
      "DUPLICATA_TIPO_MOVIMENTO", "DUPLICATA_NUMERO", "DUPLICATA_VALOR", "DUPLICATA_DATA",
      "DUPLICATA_DATA_VENCIMENTO", "DUPLICATA_CPF_CNPJ_PARTICIPANTE", "BAIXA_TIPO", "BAIXA_DATA",
      "BAIXA_DATA_CONTABIL", "BAIXA_VALOR", "BAIXA_OBSERVACAO", "BAIXA_LANC_AUTO", "BAIXA_VALOR_LANC_AUTO",
      "BAIXA_LANC_AUTO_JUROS", "BAIXA_VALOR_JUROS", "BAIXA_LANC_AUTO_IOF", "BAIXA_VALOR_IOF",
      "BAIXA_LANC_AUTO_DESCONTO", "BAIXA_VALOR_DESCONTO", "BAIXA_CENTRO_DE_CUSTO"};
  static const std::vector<std::string> texto;
  return tipo == TTipoArquivoContabil::Duplicatas             ? duplicatas
         : tipo == TTipoArquivoContabil::LancamentoAutomatico ? automatico
                                                              : texto;
}

std::string NomeArquivoContabil(const std::string& pasta, TTipoArquivoContabil tipo, Date inicio, Date fim) {
  const Tipo t = DoTipo(tipo);
  // For March 2024 the two dates give "010324_310324".
  const std::string base = Junta(pasta, t.prefixo) + inicio.Formata("ddmmyy") + "_" + fim.Formata("ddmmyy");
  std::string nome = base;
  std::error_code ec;
  // The counter is put after `base`, not after the last name tried, so the third file of a period
  // ends in "(2)" and not in "(1)(2)". With `ec` a failing check does not throw: it counts as not
  // found and ends the loop.
  for (int i = 1; std::filesystem::exists(nome + t.extensao, ec); ++i) nome = base + "(" + std::to_string(i) + ")";
  return nome + t.extensao;
}

std::string GeraArquivoContabil(TTipoArquivoContabil tipo, const std::string& pasta, Date inicio, Date fim,
                                std::int64_t pConta) {
  std::error_code ec;
  if (qv::text::Apara(pasta).empty() || !std::filesystem::is_directory(std::string(qv::text::Apara(pasta)), ec))
    throw qv::core::AppError("Caminho Inválido");
  // Checked before any query or file. For the two sheets 0 is valid and means every account.
  if (tipo == TTipoArquivoContabil::PlanoContas && pConta < 1) throw qv::core::AppError("Selecione a conta");
  const std::string arquivo = NomeArquivoContabil(pasta, tipo, inicio, fim);
  if (tipo == TTipoArquivoContabil::PlanoContas) {
    std::string texto;
    for (const auto& l : TIntegracaoAlterdata::GeraArquivoContabilPlanoContas(inicio, fim, pConta)) texto += l + "\r\n";
    // The text is converted from UTF-8 to Windows-1252 before it is written. Each line already
    // ends in a line break, so the extra one leaves an empty line at the end; a period with no
    // movements gives a file with that line break alone.
    qv::text::GravaArquivo(arquivo, qv::text::Utf8ParaWindows1252(texto + "\r\n"));
    return arquivo;
  }
  qv::data::DataSet cds;
  // PlanoContas has already returned, so the other branch can only be LancamentoAutomatico.
  if (tipo == TTipoArquivoContabil::Duplicatas)
    TIntegracaoAlterdata::GeraArquivoContabilLancamentoDuplicatas(inicio, fim, pConta, cds);
  else
    TIntegracaoAlterdata::GeraArquivoContabilLancamentoAutomatico(inicio, fim, pConta, cds);
  Planilha(tipo, cds, arquivo);
  return arquivo;
}

}  // namespace qv::arquivosfiscais
