// Members of the query catalogue over the cash closing of point-of-sale shifts and the employee
// expenses.

#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace {

// Builds the statement the shift members below run: the given columns from a function of the CAIXA
// schema, called with the shift first and the current company second. With caixa 15 the call ends
// in "(15, " plus Empresa() plus ") ". Both text arguments are pasted in as they come, so they
// must be literals of this file, never user input, and the columns must be ones the function
// returns.
std::string DoTurno(const char* colunas, const char* funcao, std::int64_t caixa) {
  return std::string(" SELECT ") + colunas + " FROM CAIXA." + funcao + "(" + std::to_string(caixa) + ", " +
         Empresa() + ") ";
}

}  // namespace

// Reads the amounts of one shift side by side, a column for each kind. Nine of the kinds also have
// a GetRelacao member below that lists their entries through its own function; DINHEIRO, ESPECIE
// and VALEFUNCIONARIO have none here.
bool TConsulta::MontaFechamento(qv::data::DataSet& pCds, std::int64_t pCodCaixa) {
  return ExecutaRelatorio(pCds, DoTurno("CODCAIXA, CARTAO, CHEQUE, NOTAS, SANGRIA, SUPRIMENTO, DESPESA, DINHEIRO, "
                                        "ESPECIE, VALEFUNCIONARIO, CREDITOUSO, CARTEIRADIGITAL, TRANSFERENCIABANCARIA",
                                        "MONTA_FECHAMENTO_CAIXA", pCodCaixa));
}

// The code goes first and the data set second in the GetRelacao members, the reverse of
// MontaFechamento. As in the other shift lists, no ORDER BY is added, so the rows come in whatever
// order the server function gives them.
bool TConsulta::GetRelacaoCartao(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, NOMECLIENTE, CODADMINISTRADORA, DESCRICAOADMINISTRADORA, "
                                        "AUTORIZACAO, BOMPARA, VALOR, NUMEROPEDIDO, CODCENTROCUSTO, CODPLANOCONTA, "
                                        "STATUS",
                                        "PESQUISA_CARTAO_FECHAMENTO_CAIXA", c));
}

bool TConsulta::GetRelacaoCheque(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, NOMECLIENTE, NOMEBANCO, AGENCIA, CPFCNPJ, NUMEROCHEQUE, MOVIMENTO, "
                                        "BOMPARA, VALOR, NUMEROPEDIDO, CODCENTROCUSTO, CODPLANOCONTA, STATUS",
                                        "PESQUISA_CHEQUE_FECHAMENTO_CAIXA", c));
}

// Lists what MontaFechamento selects as NOTAS: the method speaks of titles, the server function of
// notes.
bool TConsulta::GetRelacaoTitulo(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, NOMECLIENTE, TIPODOCUMENTRO, NUMEROPEDIDO, DATATITULO, VENCIMENTO, "
                                        "VALOR, CODCENTROCUSTO, CODPLANOCONTA, STATUS",
                                        "PESQUISA_NOTAS_FECHAMENTO_CAIXA", c));
}

bool TConsulta::GetRelacaoCarteiraDigital(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, TIPOCARTEIRA, NOMECLIENTE, TRANSACAO, AUTORIZACAO, DATAMOVIMENTO, "
                                        "VALOR, NUMEROPEDIDO, CODCENTROCUSTO, CODPLANOCONTA, STATUS",
                                        "PESQUISA_DIGITAL_FECHAMENTO_CAIXA", c));
}

bool TConsulta::GetRelacaoTransferenciaBancaria(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, NOMECLIENTE, DOCUMENTO, DATAMOVIMENTO, VALOR, NUMEROPEDIDO, "
                                        "CODCENTROCUSTO, CODPLANOCONTA, CONTA, STATUS",
                                        "PESQUISA_TRANSFERENCIA_FECHAMENTO_CAIXA", c));
}

// Unlike the other shift lists, this one selects no STATUS, so code that handles the lists alike
// must not count on that field here.
bool TConsulta::GetRelacaoCreditoUso(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, CODCAIXA, DATAHOTA, VALOR, NOMEUSUARIO, NUMEROPEDIDO, NOMECLIENTE",
                                        "PESQUISA_CREDITO_FECHAMENTO_CAIXA", c));
}

// Carries the same fields as the two lists that follow, plus the account plan, cost centre and
// movement account of the expense.
bool TConsulta::GetRelacaoDespesa(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, CODCAIXA, CODAUTORIZADOR, DATAHORA, VALOR, OBS, NOMEUSUARIO, "
                                        "CODPLANOCONTA, CODCENTROCUSTO, CODCONTAMOVIMENTO, STATUS",
                                        "PESQUISA_DESPESA_FECHAMENTO_CAIXA", c));
}

// Selects the same columns in the same order as GetRelacaoSuprimento, so one reader can serve
// both; a column added to one belongs in the other too.
bool TConsulta::GetRelacaoSangria(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, CODCAIXA, CODAUTORIZADOR, DATAHORA, VALOR, OBS, NOMEUSUARIO, STATUS",
                                        "PESQUISA_SANGRIA_FECHAMENTO_CAIXA", c));
}

bool TConsulta::GetRelacaoSuprimento(std::int64_t c, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, DoTurno("CODIGO, CODCAIXA, CODAUTORIZADOR, DATAHORA, VALOR, OBS, NOMEUSUARIO, STATUS",
                                        "PESQUISA_SUPRIMENTO_FECHAMENTO_CAIXA", c));
}

// Sums what a shift sold, leaving out cancelled orders and cancelled items. The price is part of
// the grouping, so a product sold as 3 at 10.00 and 2 at 9.00 gives two rows, with quantities 3
// and 2.
bool TConsulta::PegaProdutosVendidosCaixaImpressao(std::int64_t pCodCaixa, qv::data::DataSet& pCds) {
  // The coalesce calls keep rows whose status or cancel flag is null: a bare null <> 'C' is not
  // true in SQL and would drop the order. The left join keeps items whose product row is not
  // found, with a null name.
  return ExecutaRelatorio(
      pCds, "SELECT i.pei_cd_produto AS CODIGOPRODUTO, pr.pro_cd_codigo_externo AS CODIGOEXTERNO, "
            "pr.pro_ds_nome AS DESCRICAO, i.pei_vl_valorunitario AS PRECO, sum(i.pei_vl_quantidade) AS QUANTIDADE "
            "FROM pedido_item i JOIN pedido p ON p.ped_cd_pedido = i.pei_cd_pedido "
            "LEFT JOIN produto pr ON pr.pro_cd_produto = i.pei_cd_produto "
            "WHERE p.ped_cd_caixa = " + std::to_string(pCodCaixa) + " AND p.ped_cd_empresa = " + Empresa() +
                " AND coalesce(p.ped_fl_status, '') <> 'C' AND coalesce(i.pei_fl_cancelado, 'N') <> 'S' "
                "GROUP BY 1, 2, 3, 4 ORDER BY 3");
}

// MARCADO is a constant 'N', so each row arrives unticked whatever the table holds. The sort
// positions 6 and 4 are the employee's external code and the movement date; they shift if a column
// is put in before them.
bool TConsulta::PesquisaFuncionarioDespesa(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, CODCAIXA, DATALANCAMENTO, DATAMOVIMENTO, "
                                               "CODFUNCIONARIO, CODEXFUNCIONARIO, NOMEFUNCIONARIO, TIPODESPESA, "
                                               "CREDITODEBITO, GEROUFINANCEIRO, VALOR, ESTORNADO, 'N' AS MARCADO "
                                               "FROM PESQUISA_FUNCIONARIO_DESPESA ",
                                               false, caNenhuma) +
                                    " ORDER BY 6, 4 ");
}

// Splits VALOR by status so that active and settled amounts can be totalled apart: 50 with status
// 'C' gives VALORATIVO 50 and VALORBAIXADO 0, with 'B' the reverse.
bool TConsulta::Rel_RelacaoSangriaSuprimentoDespesa(qv::data::DataSet& pCds) {
  // Position 13 is the raw STATUS, selected last for this sort: within a procedure, descending
  // order puts 'W' before 'C' before 'B', then come employee and time.
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT CODPROCEDIMENTO, DESCRICAOPROCEDIMENTO, CODEXPDV, CODTURNO, CASE WHEN "
                           "STATUSCAIXACONFERIDO = 'S' THEN 'SIM' ELSE 'NÃO' END AS STATUSCAIXACONFERIDO, "
                           "DATAHORAOCORRENCIA, CASE STATUS WHEN 'C' THEN 'Caixa (Mervo PDV)' WHEN 'W' THEN 'Quorvane' "
                           "ELSE 'Baixados' END AS STATUS_STR, VALOR, upper(MOTIVOLANCAMENTOOUBAIXA) AS "
                           "MOTIVOLANCAMENTOOUBAIXA, NOMEFUNCIONARIO, CASE WHEN STATUS <> 'B' THEN VALOR ELSE 0 END AS "
                           "VALORATIVO, CASE WHEN STATUS = 'B' THEN VALOR ELSE 0 END AS VALORBAIXADO, STATUS FROM "
                           "RELATORIO.RELACAO_SANGRIA_SUPRIMENTO_DESPESA ",
                           false, caNenhuma) +
                " ORDER BY 1,13 desc,10,6 ");
}

// The order text is added after ComFiltrosView because a where part has to stand before ORDER BY.
// The five positions are the employee's code and name, the point of sale, the shift and the
// movement date.
bool TConsulta::Rel_Relacao_FuncionarioDespesa(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODEXFUNCIONARIO, NOMEFUNCIONARIO, NOMEPDV, TURNO, DATAMOVIMENTO, "
                                               "TIPODESPESADESCRICAO, CREDITODEBITO, CREDITODEBITODESCRICAO, VALOR FROM "
                                               "RELATORIO.RELACAO_FUNCIONARIO_DESPESA ",
                                               false, caNenhuma) +
                                    " ORDER BY 1,2,3,4,5 ");
}

}  // namespace qv::reports
