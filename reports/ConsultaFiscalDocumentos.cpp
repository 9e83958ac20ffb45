// The fiscal-document relations' members: the fiscal values of outbound and inbound invoices per
// CFOP, and the payment forms of the entry notes.
#include "reports/Consulta.h"

#include <string>

#include "core/data/Filtro.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

namespace {

// Each sum keeps the name of its source column. The reports place this list after their grouping
// columns, so their GROUP BY positions do not depend on how many sums it holds.
constexpr const char* kSomasSaida =
    "SUM(VALORCONTABIL) VALORCONTABIL, SUM(VALORBCICMS) VALORBCICMS, SUM(VALORICMS) VALORICMS, "
    "SUM(VALORISENTO) VALORISENTO, SUM(VALOROUTRO) VALOROUTRO, SUM(VALORIPI) VALORIPI, SUM(VALORIBS) VALORIBS, "
    "SUM(VALORCBS) VALORCBS, SUM(VALORIS) VALORIS";
// The inbound reports sum five values; IPI, IBS, CBS and IS appear only in the outbound list.
constexpr const char* kSomasEntrada =
    "SUM(VALORCONTABIL) AS VALORCONTABIL, SUM(VALORBCICMS) AS VALORBCICMS, SUM(VALORICMS) AS VALORICMS, "
    "SUM(VALORISENTO) AS VALORISENTO, SUM(VALOROUTRO) AS VALOROUTRO";

// The text ends without a blank, so whatever follows must bring its own, as the " GROUP BY" of the
// callers does. Company, period and environment are settled here as function arguments, before any
// filter applies.
std::string SaidaPorCfop(int empresa, Date inicio, Date fim, int ambiente) {
  return " FROM RELATORIO.RELACAO_SAIDA_NOTAS_INFORMACAO_CFOP(" + std::to_string(empresa) + ", " +
         qv::core::SqlLiteral(Variant(inicio), qv::data::ftDate) + ", " +
         qv::core::SqlLiteral(Variant(fim), qv::data::ftDate) + ", " + std::to_string(ambiente) + ")";
}


// "a, b, ..." of the sixteen columns, each summed under its own name when `soma`.
std::string ColunasFormas(bool soma) {
  // With `soma` false the list starts "VALORDINHEIRO, VALORCHEQUE"; with true it starts
  // "SUM(VALORDINHEIRO) VALORDINHEIRO, SUM(VALORCHEQUE) VALORCHEQUE". Either way it fills sixteen
  // positions, and the GROUP BY and ORDER BY numbers of the reports rest on that count.
  std::string s;
  for (const std::string& c : TConsulta::ColunasFormasPagamentoDocumentoFiscal())
    s += std::string(s.empty() ? "" : ", ") + (soma ? "SUM(" + c + ") " + c : c);
  return s;
}

// Adds the first `n` columns of the list into one SQL expression, so the order of the list decides
// what a partial total covers: 5 gives cash, cheque, credit card, debit card and store credit. A
// larger `n` stops at the end of the list. In SQL a NULL term makes the whole sum NULL, so the
// totals rely on the database function answering 0 for a form that was not used.
std::string SomaFormas(std::size_t n = 16) {
  const auto& colunas = TConsulta::ColunasFormasPagamentoDocumentoFiscal();
  std::string s;
  for (std::size_t i = 0; i < n && i < colunas.size(); ++i) s += std::string(i ? " + " : "") + colunas[i];
  return s;
}

// Both document kinds come from this one function; a report on a single kind narrows it with a
// WHERE on TIPODOCUMENTO. No blank closes the text, so the next clause must start with one.
std::string DocumentosFiscaisPagamento(int empresa, Date inicio, Date fim) {
  return " FROM RELATORIO.RELACAO_FORMAPAGAMENTO_DOCUMENTOSFISCAIS(" + std::to_string(empresa) + ", " +
         qv::core::SqlLiteral(Variant(inicio), qv::data::ftDate) + ", " +
         qv::core::SqlLiteral(Variant(fim), qv::data::ftDate) + ")";
}

// There is no ELSE, so a kind other than 1 or 2 gets a NULL name and forms a group of its own. The
// long text can serve as a ready group heading.
std::string NomeTipoDocumento(bool curto) {
  return curto ? "CASE TIPODOCUMENTO WHEN 1 THEN 'NFC-e' WHEN 2 THEN 'NF-e' END NOMETIPODOCUMENTO"
               : "CASE TIPODOCUMENTO WHEN 1 THEN 'Tipo de Documento: NFC-e' WHEN 2 THEN 'Tipo de Documento: NF-e' "
                 "END NOMETIPODOCUMENTO";
}

// The 22 positions are four document columns, the sixteen payment forms (5 to 20), MODELONOTA (21)
// and the kind's name (22). The totals from 23 on are aggregates and must stay out, as the
// database refuses to group by them. A column added to the select before them has to be added here
// too.
constexpr const char* kGrupoAnalitico = " GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22";

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may hold the
// reference.
const std::vector<std::string>& TConsulta::ColunasFormasPagamentoDocumentoFiscal() {
  // Both order and length matter. The first five entries make up VALORTOTAL, and the sixteen names
  // put the kind's name at position 17, 19 or 22 of the different selects. A new form goes at the
  // end, and those positions, kGrupoAnalitico and the default of SomaFormas must move with it.
  static const std::vector<std::string> colunas = {
      "VALORDINHEIRO",        "VALORCHEQUE",          "VALORCARTAOCREDITO",     "VALORCARTAODEBITO",
      "VALORCREDITOLOJA",     "VALORVALEALIMENTACAO", "VALORVALEREFEICAO",      "VALORVALEPRESENTE",
      "VALORVALECOMBUSTIVEL", "VALORDUPLICATAMERCANTIL", "VALORBOLETO",         "VALORDEPBANCARIO",
      "VALORPIX",             "VALORTRANSFCARTDIGITAL", "VALORPROGFIDCASHCRED", "VALORAJUSTEDEVOLUCAO"};
  return colunas;
}

// The per-document select; `tipo` 0 keeps both kinds.
std::string TConsulta::SqlFormaPagamentoDocumento(int pCodEmpresa, Date pDataInicio, Date pDataFim, int tipo) const {
  // The field name of the grand total changes with the kind: VALORTOTALTODOSPAGAMENTOS alone for
  // both, with NFCE added for 1 and NFE for 2. A report layout has to bind to the name that
  // belongs to its variant.
  const std::string sufixo = tipo == 1 ? "NFCE" : tipo == 2 ? "NFE" : "";
  const std::string cabeca = "SELECT DATAEMISSAO, NUMERONOTA, SERIENOTA, CHAVEACESSO, " + ColunasFormas(false) +
                             ", MODELONOTA, " + NomeTipoDocumento(false) + ", SUM(" + SomaFormas() +
                             ") VALORTOTALTODOSPAGAMENTOS" + sufixo + ", SUM(" + SomaFormas(5) + ") VALORTOTAL" +
                             (tipo ? "NFCE" : "") + DocumentosFiscaisPagamento(pCodEmpresa, pDataInicio, pDataFim);
  // The second argument of ComFiltrosView goes with the statement: false here, where there is no
  // WHERE yet, and true below, where the kind's condition has already opened one. The grouping is
  // added last because SQL wants it after every condition.
  if (!tipo) return ComFiltrosView(cabeca, false, caNenhuma) + kGrupoAnalitico;
  return ComFiltrosView(cabeca + " WHERE TIPODOCUMENTO = " + std::to_string(tipo), true, caNenhuma) + kGrupoAnalitico;
}

// The daily select; `tipo` 0 keeps both kinds and prints their short names.
std::string TConsulta::SqlFormaPagamentoDiario(int pCodEmpresa, Date pDataInicio, Date pDataFim, int tipo) const {
  // As in the per-document select, the kind is part of the total's name: TOTALVENDA,
  // TOTALVENDANFCE or TOTALVENDANFE.
  const std::string sufixo = tipo == 1 ? "NFCE" : tipo == 2 ? "NFE" : "";
  // The date is position 1, the sixteen sums are 2 to 17, the day's total is 18 and the kind's
  // name is 19, which is why the daily reports group and sort by 19 and 1.
  const std::string cabeca = "SELECT DATAEMISSAO, " + ColunasFormas(true) + ", SUM(" + SomaFormas() +
                             ") TOTALVENDA" + sufixo + ", " + NomeTipoDocumento(tipo == 0) +
                             DocumentosFiscaisPagamento(pCodEmpresa, pDataInicio, pDataFim);
  // One row comes out for each kind and day. The clause ends in a blank so that an ORDER BY can be
  // attached directly.
  if (!tipo) return ComFiltrosView(cabeca, false, caNenhuma) + " GROUP BY 19,1 ";
  return ComFiltrosView(cabeca + " WHERE TIPODOCUMENTO = " + std::to_string(tipo), true, caNenhuma) +
         " GROUP BY 19,1 ";
}

// With neither date nor number in the select, the whole period folds into one row per document
// kind. The sixteen sums come first, so the name to group by is at position 17.
bool TConsulta::Rel_Relacao_FormaPagamento_DocumentoFiscal_Sintetico(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                     Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT " + ColunasFormas(true) + ", " + NomeTipoDocumento(false) +
                                                   ", SUM(" + SomaFormas() + ") VALORTOTALTODOSPAGAMENTOS, SUM(" +
                                                   SomaFormas(5) + ") VALORTOTAL" +
                                                   DocumentosFiscaisPagamento(pCodEmpresa, pDataInicio, pDataFim),
                                               false, caNenhuma) +
                                    " GROUP BY 17  ORDER BY 17 ");
}

bool TConsulta::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                     Date pDataInicio, Date pDataFim,
                                                                     const std::string&) {
  // Sorting by position 22 first keeps the documents of one kind together, then the number orders
  // them within it.
  return ExecutaRelatorio(pCds, SqlFormaPagamentoDocumento(pCodEmpresa, pDataInicio, pDataFim, 0) + " ORDER BY 22,2 ");
}

bool TConsulta::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_NFCe(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                          Date pDataInicio, Date pDataFim) {
  // The WHERE leaves one kind, so position 22 is the same in all rows and the real order is date,
  // number and series.
  return ExecutaRelatorio(pCds,
                          SqlFormaPagamentoDocumento(pCodEmpresa, pDataInicio, pDataFim, 1) + " ORDER BY 22,1,2,3 ");
}

bool TConsulta::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_NFe(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                         Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(pCds,
                          SqlFormaPagamentoDocumento(pCodEmpresa, pDataInicio, pDataFim, 2) + " ORDER BY 22,1,2,3 ");
}

// `pOrdem` is joined to the statement as it stands, so it must be empty or a complete ORDER BY
// clause. Positions 1 to 19 are those of the daily select: " ORDER BY 1,19" lists day by day with
// both kinds side by side.
bool TConsulta::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario(qv::data::DataSet& pCds, int pCodEmpresa,
                                                                            Date pDataInicio, Date pDataFim,
                                                                            const std::string& pOrdem) {
  return ExecutaRelatorio(pCds, SqlFormaPagamentoDiario(pCodEmpresa, pDataInicio, pDataFim, 0) + pOrdem);
}

bool TConsulta::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario_NFCe(qv::data::DataSet& pCds,
                                                                                 int pCodEmpresa, Date pDataInicio,
                                                                                 Date pDataFim) {
  // With a single kind selected, position 19 is constant and the rows simply run by day.
  return ExecutaRelatorio(pCds, SqlFormaPagamentoDiario(pCodEmpresa, pDataInicio, pDataFim, 1) + " ORDER BY 19,1 ");
}

bool TConsulta::Rel_Relacao_FormaPagamento_DocumentoFiscal_Analitico_Diario_NFe(qv::data::DataSet& pCds,
                                                                                int pCodEmpresa, Date pDataInicio,
                                                                                Date pDataFim) {
  return ExecutaRelatorio(pCds, SqlFormaPagamentoDiario(pCodEmpresa, pDataInicio, pDataFim, 2) + " ORDER BY 19,1 ");
}

// The grouping skips position 7 and positions 9 to 12 because they are sums, and takes 8, the ICMS
// rate. An invoice with items at two rates under one CFOP therefore gives two rows. The order is
// date, invoice number, CFOP and rate.
bool TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopDetalhado(qv::data::DataSet& pCds, int pCodEmpresa,
                                                             Date pDataInicio, Date pDataFim, int pAmbiente) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT DATAEMISSAO, CFOPCODIGO, NUMERONF, SERIENF, CPFCNPJ, NOMEDESTINATARIO, "
                           "SUM(VALORCONTABIL) VALORCONTABIL, ALIQUOTAICMS, SUM(VALORICMS) VALORICMS, "
                           "SUM(VALORBCICMS) VALORBCICMS, SUM(VALORISENTO) VALORISENTO, SUM(VALOROUTRO) VALOROUTRO, "
                           "MODELONF, TIPOCONTRIBUENTE, SUM(VALORIBS) VALORIBS, SUM(VALORCBS) VALORCBS, "
                           "SUM(VALORIS) VALORIS" +
                               SaidaPorCfop(pCodEmpresa, pDataInicio, pDataFim, pAmbiente),
                           false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,6,8,13,14 ORDER BY 1,3,2,8");
}

bool TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopDataCfop(qv::data::DataSet& pCds, int pCodEmpresa,
                                                            Date pDataInicio, Date pDataFim, int pAmbiente) {
  // The explicit std::string is needed because two C strings cannot be joined with +; from there
  // on the expression is a string.
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT DATAEMISSAO, CFOPCODIGO, DESCRICAOCFOP, ") +
                                                   kSomasSaida +
                                                   SaidaPorCfop(pCodEmpresa, pDataInicio, pDataFim, pAmbiente),
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3 ORDER BY 1,2");
}

// The date is absent from the select, so each CFOP gets one row for the whole period; DataCfop
// above splits the same sums by day.
bool TConsulta::Rel_RelacaoSaidaNotasInformacaoCfopCfop(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                        Date pDataFim, int pAmbiente) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CFOPCODIGO, DESCRICAOCFOP, ") + kSomasSaida +
                                                   SaidaPorCfop(pCodEmpresa, pDataInicio, pDataFim, pAmbiente),
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 1");
}

// Unlike the outbound reports, this one reads a view that takes no arguments. Company and period
// have to be set as filters on the query before the call, otherwise the sums run over all the rows
// of the view.
bool TConsulta::Rel_RelacaoEntradaNotasInformacaoCfopPorDataCfop(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT DATAENTRADA, CFOPCODIGO, DESCRICAOCFOP, ") +
                                                   kSomasEntrada + " FROM RELATORIO.RELACAO_ENTRADA_NOTAS_INFORMACAO_CFOP",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3 ORDER BY 1,2");
}

// Leaves out the entry date, so the days covered by the filters add up in one row per CFOP and
// description.
bool TConsulta::Rel_RelacaoEntradaNotasInformacaoCfopPorCfop(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CFOPCODIGO, DESCRICAOCFOP, ") + kSomasEntrada +
                                                   " FROM RELATORIO.RELACAO_ENTRADA_NOTAS_INFORMACAO_CFOP",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 1,2");
}

// The star select makes positions 1 and 5 depend on the column order of the database function;
// changing its result columns can change this sort without an error.
bool TConsulta::Rel_RelacaoFormaPagamentoPorNotaEntrada(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                        Date pDataFinal) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT * FROM RELATORIO.RELACAO_FORMA_PAGAMENTO_NOTA_ENTRADA(" +
                                                   std::to_string(pCodEmpresa) + ", " +
                                                   qv::core::SqlLiteral(Variant(pDataInicio), qv::data::ftDate) + ", " +
                                                   qv::core::SqlLiteral(Variant(pDataFinal), qv::data::ftDate) + ")",
                                               false, caComFiltros) +
                                    " ORDER BY 1,5 ");
}

}  // namespace qv::reports
