// Members of the query catalogue over accounts, movements and the chart of accounts.

#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace financeiro_detail {

// The movements with the titles they settled; `colunas` is the select list.
std::string MovimentosComTitulos(const std::string& colunas) {
  // CODDOCUMENTO holds the key of a receivable or of a payable, and only TIPODOCUMENTO tells
  // which. A movement with document 10 and type 'N' joins receivable 10 and leaves the payable
  // side NULL. The type tests sit in the ON clauses, so a movement with no title keeps its row; in
  // a WHERE they would drop it. The text ends in a blank because the callers append their next
  // clause directly.
  return " SELECT " + colunas +
         " FROM TContaMovimento LEFT JOIN TConta ON TConta.CODIGO = TContaMovimento.CODCONTA LEFT JOIN TPlanoConta ON "
         "TPlanoConta.CODIGO = TContaMovimento.CODPLANOCONTAS LEFT JOIN TTituloReceber ON TTituloReceber.CODIGO = "
         "TContaMovimento.CODDOCUMENTO AND TContaMovimento.TIPODOCUMENTO = 'N' LEFT JOIN TTituloPagar ON "
         "TTituloPagar.CODIGO = TContaMovimento.CODDOCUMENTO AND TContaMovimento.TIPODOCUMENTO = 'T' ";
}

}  // namespace financeiro_detail

using namespace financeiro_detail;

// The check digit takes part in the comparison: number 12345 with digit 6 becomes "123456", the
// same as "12345-6" from the file, while a bare "12345" does not match that account. An account
// whose bank has no row in auxiliares.banco is not found, because of the inner join.
bool TConsulta::PesquisaCodigoConta(const std::string& pNumConta, const std::string& pCodBanco,
                                    qv::data::DataSet& pCds) {
  // Both texts come from a bank statement file, where an account reads "12345-6", a check digit
  // may be "X" and codes carry leading zeros: each side is compared as its letters and digits, in
  // upper case, without leading zeros, so a text that is no number matches nothing instead of
  // failing the statement.
  const auto normalizado = [](const std::string& expressao) {
    // Punctuation goes first, so that it cannot shield a zero from LTRIM: "-0012.345-x" becomes
    // "0012345x", then "0012345X", then "12345X". The 'g' flag is needed because REGEXP_REPLACE
    // otherwise changes only the first match. Zeros at the end stay, as they are part of the
    // number.
    return "LTRIM(UPPER(REGEXP_REPLACE(" + expressao + ", '[^0-9A-Za-z]', '', 'g')), '0')";
  };
  // Both sides of each comparison go through the same expression and must stay that way. COALESCE
  // keeps an account without a check digit: without it the concatenation would be NULL and never
  // match.
  return ExecutaRelatorio(
      pCds, "SELECT conta.con_cd_conta AS CODIGO, conta.con_ds_conta AS DESCRICAO FROM conta INNER JOIN "
            "auxiliares.banco ON auxiliares.banco.ban_cd_banco = conta.con_cd_banco WHERE conta.con_cd_empresa = " +
                Empresa() + " AND " + normalizado("auxiliares.banco.ban_ds_numero") + " = " +
                normalizado(SqlTexto(pCodBanco)) + " AND " +
                normalizado("conta.con_cd_numero_conta::text || COALESCE(conta.con_cd_digito_conta, '')") + " = " +
                normalizado(SqlTexto(pNumConta)));
}

namespace financeiro_detail {

// Select lists with expressions name descriptors inside them: the answer's own columns define
// the dataset's fields instead.
std::string ColunasDaResposta(TConsulta& q, std::string sql) {
  // This changes the state of the query object, so it has to happen after the statement is
  // translated and before it runs. Used as an argument of ExecutaRelatorio, it is evaluated before
  // that call starts.
  q.SetCamposDaConsulta({});
  return sql;
}

// Expects a statement that has no WHERE and ends in a blank, as those built on
// MovimentosComTitulos do. With no filters the text comes back unchanged, so any limit by company,
// account or date has to be set as a filter beforehand.
std::string ComFiltroClasse(const TConsulta& q, std::string sql) {
  if (q.GetFiltrosCount() > 0) {
    std::string filtro;
    q.MontaFiltroClasse(filtro);
    sql += "WHERE " + filtro;
  }
  return sql;
}

}  // namespace financeiro_detail

bool TConsulta::ContaMovimento(qv::data::DataSet& pCds) {
  // PostgreSQL's CONCAT skips NULL arguments, where || would turn the whole description into NULL
  // whenever one title is missing. A movement "VENDA" with no title reads "VENDA" followed by two
  // blanks.
  const std::string cabeca = ConverteClasseToSQL(Maiusculas(MovimentosComTitulos(
      "TContaMovimento.CODIGO AS CODIGO , CAST( CONCAT( TContaMovimento.DESCRICAO , ' ' , "
      "TTituloReceber.DESCRICAO , ' ' , "
      "TTituloPagar.DESCRICAO ) AS VARCHAR ) AS DESCRICAO , TContaMovimento.DATA AS DATA , TContaMovimento.TIPO AS "
      "TIPO , TContaMovimento.VALOR AS VALOR , TConta.DESCRICAO AS NOMECONTA , TContaMovimento.CODCONTA AS CODCONTA , "
      "TContaMovimento.CODUSUARIO AS CODUSUARIO , TContaMovimento.CODEMPRESA AS CODEMPRESA , "
      "TContaMovimento.TIPODOCUMENTO AS TIPODOCUMENTO , TContaMovimento.CODDOCUMENTO AS CODDOCUMENTO , "
      "TContaMovimento.CODCENTROCUSTO AS CODCENTROCUSTO , TContaMovimento.CODPLANOCONTAS AS CODPLANOCONTAS , "
      "TPlanoConta.DESCRICAO AS NOMEPLANOCONTA , TPlanoConta.CODIGOPLANO AS CODIGOPLANO")));
  // The filter is appended after Maiusculas has run, so the texts compared in it keep their case.
  return ExecutaRelatorio(pCds, ColunasDaResposta(*this, ComFiltroClasse(*this, cabeca) + " ORDER BY 1"));
}

bool TConsulta::SaldoConta(qv::data::DataSet& pCds) {
  // An aggregate without GROUP BY answers one row even when no movement matches, with SUM giving
  // NULL; COALESCE turns that into a balance of 0.
  const std::string cabeca =
      ConverteClasseToSQL(Maiusculas(MovimentosComTitulos("COALESCE( SUM( TContaMovimento.VALOR ) , 0 ) AS SALDO")));
  return ExecutaRelatorio(pCds, ColunasDaResposta(*this, ComFiltroClasse(*this, cabeca)));
}

// pCustoVariavel counts only when pDre is true; otherwise the list is limited by the filters
// alone.
bool TConsulta::PlanoDeConta(qv::data::DataSet& pCds, bool pDre, bool pCustoVariavel) {
  // The heading codes are cut from the plan code by length: "1.01.003" gives titulo "1" and
  // subtitulo "1.01". This needs a first level of one digit and a second of two.
  const std::string select = ConverteClasseToSQL(Maiusculas(
      " SELECT TPlanoConta.CODIGO AS CODIGO , TPlanoConta.CODIGOPLANO AS CODIGOPLANO , TPlanoConta.DESCRICAO AS "
      "DESCRICAO , SUBSTRING( TPlanoConta.CODIGOPLANO , 1 , 1 ) AS titulo , "
      "SUBSTRING( TPlanoConta.CODIGOPLANO , 1 , 4 ) "
      "AS subtitulo , TPlanoConta.NIVEL AS NIVEL FROM TPlanoConta "));
  std::string condicao;
  if (GetFiltrosCount() > 0) MontaFiltroClasse(condicao);
  if (pDre) {
    // This condition joins the statement after ConverteClasseToSQL has run, so it names the table
    // and column as the database does. With pCustoVariavel only group 1.01 is left out; without it
    // 2.01 goes too, so "2.01.004" appears only in the first case. An account with a NULL code
    // fails both tests.
    const std::string dre = pCustoVariavel ? "SUBSTRING(plano_conta.plc_ds_codigo_plano, 1, 4) <> '1.01'"
                                           : "SUBSTRING(plano_conta.plc_ds_codigo_plano, 1, 4) NOT IN ('1.01', '2.01')";
    condicao = condicao.empty() ? dre : condicao + " AND " + dre;
  }
  // WHERE is written only when a filter or the DRE condition exists, since an empty one would be a
  // syntax error. Position 2 is CODIGOPLANO, so a parent such as "1.01" comes before "1.01.003".
  return ExecutaRelatorio(
      pCds, ColunasDaResposta(*this, select + (condicao.empty() ? "" : " WHERE " + condicao) + " ORDER BY 2"));
}

bool TConsulta::Rel_MovimentoCaixa(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT * FROM RELATORIO.MOVIMENTO_CAIXA ", false, caComFiltros));
}

bool TConsulta::Rel_MovimentoCaixaPorData(qv::data::DataSet& pCds) {
  // The positions count the columns of the view, as the select is a star: adding or moving a
  // column among its first fifteen changes the order of this report without any error.
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT * FROM RELATORIO.MOVIMENTO_CAIXA ", false, caComFiltros) + " ORDER BY 6, 2, 7, 15 ");
}

// Company and period are arguments of the database function; the filters then narrow the rows it
// returns.
bool TConsulta::Rel_ResumoMovimentoCaixa(Date pDataInicio, Date pDataFim, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT * FROM relatorio.relacao_resumo_movimento_caixa(" + Empresa() + ", " +
                               SqlLiteral(Variant(pDataInicio), ftDate) + ", " +
                               SqlLiteral(Variant(pDataFim), ftDate) + ") ",
                           false, caNenhuma));
}

namespace {
// Gives the FROM clause the DRE reports share. It opens with a blank because the callers put it
// straight after their select list, and each function named must take company, start and end in
// this order.
std::string FuncaoDre(const char* funcao, Date inicio, Date fim) {
  return std::string(" FROM RELATORIO.") + funcao + "(" + Empresa() + ", " + SqlLiteral(Variant(inicio), ftDate) + ", " +
         SqlLiteral(Variant(fim), ftDate) + ") ";
}
}  // namespace

bool TConsulta::Rel_Demonstrativo_Resultado_Dre(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(pCds, " SELECT CODTIPOOPERACAO, TIPOOPERACAO, DESCRICAO, SUM(VALOR) AS VALOR" +
                                    FuncaoDre("RELACAO_DEMONSTRATIVO_RESULTADO_DRE", pDataInicio, pDataFim) +
                                    " GROUP BY 1,2,3 ORDER BY 1,2,3 ASC");
}

// DESC applies to the last position only: operation types still come in ascending order and just
// the descriptions within them are reversed.
bool TConsulta::Rel_Demonstrativo_Resultado_Dre_valoragrupado(qv::data::DataSet& pCds, Date pDataInicio,
                                                              Date pDataFim) {
  return ExecutaRelatorio(pCds, " SELECT CODTIPOOPERACAO, TIPOOPERACAO, DESCRICAO, SUM(VALOR) AS VALOR" +
                                    FuncaoDre("RELACAO_DEMONSTRATIVO_RESULTADO_DRE_VALOR_AGRUPADO", pDataInicio,
                                              pDataFim) +
                                    " GROUP BY 1,2,3 ORDER BY 1,2,3 DESC");
}

// There is no grouping here, so each row the function returns is kept. The order is operation
// type, then movement, accrual date and description.
bool TConsulta::Rel_Demonstrativo_Resultado_Dre_Analitico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(pCds, " SELECT CODTIPOOPERACAO, TIPOOPERACAO, DESCRICAO, VALOR, DESCRICAOMOVIMENTO, "
                                "CODMOVIMENTO, DATACOMPETENCIA" +
                                    FuncaoDre("RELACAO_DEMONSTRATIVO_RESULTADO_DRE_ANALITICO", pDataInicio, pDataFim) +
                                    " ORDER BY 1,2,6,7,3 ASC");
}

bool TConsulta::Rel_Resultado_Economico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODRESULTADOECONOMICO, RESULTADOECONOMICO, DESCRICAOPLANOPAI, "
                                               "CODOPERACAO, MESOPERACAO, ANOOPERACAO, DESCICAOPLANOCONTAS, VALOR "
                                               "FROM RELATORIO.RELACAO_RESULTADO_ECONOMICO ",
                                               false, caNenhuma));
}

// The inner joins leave out a movement that lacks a cost centre, a plan account or a bank account,
// unlike ContaMovimento, which keeps it.
bool TConsulta::Rel_MovimentoPlanoConta(qv::data::DataSet& pCds) {
  // Type 'C' counts as positive and everything else as negative, so a 'C' of 100 and another type
  // of 40 come out as 100 and -40 and add up to 60. Plan codes starting with 3 are left out
  // whatever the filters say.
  std::string sql = ConverteClasseToSQL(Maiusculas(
      " SELECT TContaMovimento.DATA AS DATA , TContaMovimento.CODIGO AS CODIGO , TContaMovimento.DESCRICAO AS "
      "DESCRICAO , CASE WHEN "
      "TContaMovimento.TIPO = 'C' THEN TContaMovimento.VALOR ELSE TContaMovimento.VALOR * -1 END AS VALOR , "
      "TContaMovimento.CODPLANOCONTAS AS CODPLANOCONTAS , TContaMovimento.CODCENTROCUSTO AS CODCENTROCUSTO , "
      "TCentroCusto.DESCRICAO AS DESCCENTRO , TPlanoConta.CODIGOPLANO AS CODIGOPLANO , TPlanoConta.DESCRICAO AS "
      "DESPLANO , TConta.DESCRICAO AS CONTABANCARIA FROM "
      "TContaMovimento INNER JOIN TCentroCusto ON TCentroCusto.CODIGO = TContaMovimento.CODCENTROCUSTO INNER JOIN "
      "TPlanoConta ON TPlanoConta.CODIGO = TContaMovimento.CODPLANOCONTAS INNER JOIN TConta ON TConta.CODIGO = "
      "TContaMovimento.CODCONTA WHERE TPlanoConta.CODIGOPLANO NOT LIKE '3%' "));
  // The statement already has its WHERE, so the filter is joined with AND; ComFiltroClasse would
  // write a second WHERE.
  if (GetFiltrosCount() > 0) {
    std::string filtro;
    MontaFiltroClasse(filtro);
    sql += " AND " + filtro;
  }
  // The order is plan code, date, bank account name and movement code. The numbers are places in
  // the select list above, so a new column belongs at its end.
  return ExecutaRelatorio(pCds, ColunasDaResposta(*this, sql + " ORDER BY 8,1,10,2 "));
}

// The filters go in before GROUP BY, so they choose the contributions that are summed, not the
// finished totals. One row comes out for each date and offering type.
bool TConsulta::Rel_Relacao_Contribuicao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATACONTRIBUICAO, TIPOOFERTA, "
                                               "SUM(VALORCONTRIBUICAO) AS VALORCONTRIBUICAO, "
                                               "SUM(VALORCONTRIBUICAODINHEIRO) AS VALORCONTRIBUICAODINHEIRO, "
                                               "SUM(VALORCONTRIBUICAOCARTAO) AS VALORCONTRIBUICAOCARTAO "
                                               "FROM RELATORIO.RELACAO_CONTRIBUICAO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 1,2 ");
}

}  // namespace qv::reports
