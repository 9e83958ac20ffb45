// Members of the consignment, rental and service-order reports: each one statement over a report
// view or function of the server, its where part from the view filters, then its grouping and order.

#include "reports/Consulta.h"

#include <string>

#include "core/data/Filtro.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

namespace {

// Gives the from clause shared by the two consignment reports. It starts with a space because the
// column lists it is added to end without one. The company is the current one, from Empresa(); the
// service-order functions below take theirs from the caller.
std::string FuncaoConsignacao(Date inicio, Date fim, std::int64_t produto) {
  return " from relatorio.relacao_consignacao(" + DataSQL(inicio) + "," + DataSQL(fim) + "," + Empresa() + "," +
         std::to_string(produto) + ")";
}

// The period variant of the service-order source. The argument order is start, end, company, and
// the dates go in without added quotes, so DataSQL has to supply a complete SQL value.
std::string FuncaoOrdemServico(Date inicio, Date fim, int empresa) {
  return " FROM RELATORIO.RELACAO_ORDEMSERVICO(" + DataSQL(inicio) + "," + DataSQL(fim) + "," +
         std::to_string(empresa) + ") ";
}

// The history variant: a person takes the place of the period, so these reports have no date limit
// in the call itself. It feeds the same column lists as FuncaoOrdemServico, so both server
// functions must return those columns.
std::string FuncaoHistorico(std::int64_t pessoa, int empresa) {
  return " FROM RELATORIO.RELACAO_ORDEMSERVICO_HISTORICO(" + std::to_string(pessoa) + "," + std::to_string(empresa) +
         ") ";
}

// The analytic list reads item columns from the same functions, so an order can come back once per
// item. DISTINCT folds those rows into one per order, which holds only while no item column is
// added here. The callers sort by position: 5 is the customer, 1 the number, 2 the issue date.
constexpr const char* kOrdemServicoSintetico =
    "SELECT DISTINCT NUMEROORDEMSERVICO, DATAEMISSAO, DATAENTREGA, DESCRICAOBEM, NOMEDESTINATARIO, "
    "VALORLIQUIDOORDEMSERVICO, STATUS, KMVEICULO";
// The first 24 columns; the period's variant adds the brand and the discounts after them.
constexpr const char* kOrdemServicoAnalitico =
    "SELECT NUMEROORDEMSERVICO, DATAEMISSAO, DATAENTREGA, DATAGARANTIA, DEFEITOAPRESENTADO, OBSERVACAO, SOLUCAO, "
    "VALORBRUTOORDEMSERVICO, VALORDESCONTOORDEMSERVICO, VALORLIQUIDOORDEMSERVICO, DESCRICAOBEM, CODEXDESTINATARIO, "
    "NOMEDESTINATARIO, CODEXRESPONSAVEL, NOMERESPONSAVEL, CODEXPRODUTOSERVICO, PRODUTOSERVICODESCRICAO, "
    "QUANTIDADEPRODUTOSERVICO, VALORUNITARIOPRODUTOSERVICO, VALORLIQUIDOPRODUTOSERVICO, TIPOPRODUTOSERVICO, STATUS, "
    "DATAPROXIMATROCAPRODUTOSERVICO, KMVEICULO";
// Starts with a comma because it continues kOrdemServicoAnalitico. The item discount goes to the
// product or the service column by type: for a 'Produto' line with an item discount of 5 and
// DESCONTO_OS of 10, DESCONTOTOTAL is 15, DESCONTOPRODUTO 5 and DESCONTOSERVICO 0.
constexpr const char* kDescontosOrdemServico =
    ", MARCAPRODUTOSERVICO, DESCONTO_OS + DESCONTOITEM AS DESCONTOTOTAL, DESCONTOITEM, CASE WHEN "
    "TIPOPRODUTOSERVICO = 'Produto' THEN DESCONTOITEM ELSE 0 END AS DESCONTOPRODUTO, CASE WHEN TIPOPRODUTOSERVICO = "
    "'Serviço' THEN DESCONTOITEM ELSE 0 END AS DESCONTOSERVICO";

// Ends a column list and brings the FROM with it, so the text before it must end in a comma. Its
// three users each put five plain columns in front and group by 1 to 5; a column added there must
// join the grouping. View filters act before the sums, so one on VALORTOTAL tests the single line,
// not the total.
constexpr const char* kSomasServico =
    "SUM(QUANTIDADE) AS QUANTIDADE, SUM(VALORTOTAL) AS VALORTOTAL, SUM(VALORDESCONTO) AS VALORDESCONTO, "
    "SUM(VALORLIQUIDO) AS VALORLIQUIDO FROM RELATORIO.RELACAO_SERVICOS_ORDEM_SERVICO";

// Turns the two status codes into text and closes the statement with its FROM. Neither CASE has an
// ELSE, so a code other than those listed comes out as null.
constexpr const char* kStatusOrdemServico =
    "CASE STATUS WHEN 'A' THEN 'Aberta' WHEN 'F' THEN 'Finalizada' END AS STATUS_STR, CASE STATUSFINANCEIRO WHEN "
    "'R' THEN 'Recebido' WHEN 'N' THEN 'Não Recebido' END AS STATUSFINANCEIRO_STR FROM "
    "RELATORIO.RELACAO_ORDEMSERVICO_CUSTO_LUCRO";

}  // namespace

// Totals each consignment: lines of 30 and 20 with the same header data become one row of 50. The
// product code goes to the server function as an argument, not through the view filters.
bool TConsulta::Rel_Relacao_Consignacao(Date pDataInicial, Date pDataFinal, std::int64_t pCodProduto, qv::data::DataSet& pCds) {
  // GROUP BY is added after ComFiltrosView so that the where part comes before it. It names the
  // nine columns that are not summed; the server refuses a selected column that is neither summed
  // nor grouped.
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT  DISTINCT CODIGO, CODEMPRESA, NUMEROCONSIGNACAO, CODDESTINATARIO, NOMEDESTINATARIO, "
                           "CODVENDEDOR, NOMEVENDEDOR, DATAEMISSAO, TIPOCONSIGNACAO, SUM(VALORTOTAL) VALORTOTAL" +
                               FuncaoConsignacao(pDataInicial, pDataFinal, pCodProduto),
                           false, caNenhuma) +
                " GROUP BY CODIGO, CODEMPRESA, NUMEROCONSIGNACAO, CODDESTINATARIO, NOMEDESTINATARIO, CODVENDEDOR, "
                "NOMEVENDEDOR, DATAEMISSAO, TIPOCONSIGNACAO");
}

// Reads the same function with the same arguments as the totalled report, but row by row, with
// product, quantity and dates. No order is requested, so the sequence is the server's.
bool TConsulta::Rel_Relacao_Consignacao_Analitico(Date pDataInicial, Date pDataFinal, std::int64_t pCodProduto,
                                                  qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT NUMEROCONSIGNACAO, NOMEDESTINATARIO, NOMEVENDEDOR, NOMEOPERADOR, DATAEMISSAO, "
                           "DATARETIRADA, DATAENTREGA, STATUS, CODEXPRODUTO, DESCRICAOPRODUTO, VALORUNITARIO, "
                           "QUANTIDADE, VALORTOTAL" +
                               FuncaoConsignacao(pDataInicial, pDataFinal, pCodProduto),
                           false, caNenhuma));
}

// Reads a view, not a function with arguments, so the text here carries neither period nor
// company; such limits have to arrive through the view filters.
bool TConsulta::Rel_Relacao_Consignacao_FormaPagamento(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODDESTINATARIO, DATAEMISSAO, NUMEROCONSIGNACAO, "
                                               "CODEMPRESA, CODVENDEDOR, TIPOCONSIGNACAO, NOMEDESTINATARIO, CPF, "
                                               "NOMETIPOPAGAMENTO, VALORPAGO FROM "
                                               "RELATORIO.RELACAO_CONSIGNACAO_FORMAPAGAMENTO",
                                               false, caNenhuma));
}

// Takes its limits through the view filters as well, and asks for no order of its own.
bool TConsulta::Rel_Relacao_Consignacao_Reserva(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMERO, DATARETIRADA, DATARETORNO, CODEXDESTINATARIO, "
                                               "NOMEDESTINATARIO, CODEXPRODUTO, NOMEPRODUTO FROM "
                                               "RELATORIO.RELACAO_CONSIGINACAO_RESERVA",
                                               false, caNenhuma));
}

// Gives one row per item of a consignment. The joins are inner, so a consignment without items, or
// one whose product or customer row is missing, is left out. Rows are sorted by event description
// only.
bool TConsulta::Rel_Relacao_Consignacao_AluguelRoupa_PorEvento(qv::data::DataSet& pCds) {
  // The fixed condition follows the filters with "and": without a filter the server refuses it.
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CONSIGNACAO.con_cd_empresa AS CODEMPRESA, con_dt_emissao DATAEMISSAO, "
                           "con_dt_dataprova DATAPROVA, con_dt_dataretirada DATARETIRADA, con_dt_dataentrega "
                           "DATAENTREGA, con_tm_horaemissao HORAEMISSAO, con_tm_horaprova HORAPROVA, "
                           "con_tm_horaretirada HORARETIRADA, con_ds_descricaoevento DESCRICAOEVENTO, "
                           "con_cd_destinatario CODDESTINATARIO, consignacao_item.coi_cd_ordem CODORDEM, "
                           "coi_cd_produto as CODPRO, produto.pro_ds_nome PRODUTODESCRICAO, pro_cd_codigo_externo as "
                           "CODPROEXTERNO, pessoa.pes_ds_nome NOMECLIENTE FROM consignacao INNER JOIN "
                           "consignacao_item ON consignacao_item.coi_cd_consignacao = consignacao.con_cd_consignacao "
                           "INNER JOIN produto ON produto.pro_cd_produto = consignacao_item.coi_cd_produto INNER JOIN "
                           "pessoa ON pessoa.pes_cd_pessoa = consignacao.con_cd_destinatario",
                           false, caNenhuma) +
                " and CONSIGNACAO.con_fl_tipoconsignacao = 'A'  order by con_ds_descricaoevento asc ");
}

// The average is weighted by quantity: 2 pieces for 100 and 1 for 80 give 180 / 3 = 60, not the 65
// that averaging 50 and 80 would give. NULLIF turns a zero divisor into null, and the outer
// COALESCE turns that null into 0. Position 4 is the quantity, so the most rented products come
// first.
bool TConsulta::Rel_Relacao_PecasPorLocacao(qv::data::DataSet& pCds) {
  // A product whose quantities sum to 0 has an average of 0, so the report still prints.
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, COALESCE(SUM(COALESCE(TOTALLIQUIDO , 0))/NULLIF(SUM("
                           "COALESCE( QUANTIDADE ,0)), 0), 0) AS VALORMEDIO, SUM(QUANTIDADE) AS QUANTIDADE, "
                           "SUM(TOTALLIQUIDO) AS TOTALLIQUIDO FROM RELATORIO.RELACAO_PECAS_LOCACAO",
                           false, caNenhuma) +
                " GROUP BY 1,2 ORDER BY 4 DESC");
}

// Here the company is the first argument of the server function, before the dates, unlike in
// relacao_consignacao; swapping them would break the call.
bool TConsulta::Rel_Relacao_Produtos_Nao_Locados(Date pDataInicial, Date pDataFinal, const std::string& pTipoLocacao,
                                                 qv::data::DataSet& pCds) {
  // The rental type is the one free text among the arguments, so it goes through SqlLiteral as a
  // string, while numbers and dates are joined in directly.
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODIGOEXTERNO, DESCRICAO, PRECO, DTULTIMACONSIGNACAO FROM "
                           "relatorio.relacao_produtos_nao_locados(" + Empresa() + "," + DataSQL(pDataInicial) + "," +
                               DataSQL(pDataFinal) + "," + qv::core::SqlLiteral(Variant(pTipoLocacao), qv::data::ftString) +
                               ")",
                           false, caNenhuma));
}

// One row per order of the period, sorted by customer, then order number and issue date. The
// company is the caller's choice, not Empresa().
bool TConsulta::Rel_Relacao_OrdemServicoSintetico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                                  int pCodEmpresa) {
  return ExecutaRelatorio(pCds, ComFiltrosView(kOrdemServicoSintetico + FuncaoOrdemServico(pDataInicio, pDataFim,
                                                                                            pCodEmpresa),
                                               false, caNenhuma) +
                                    " ORDER BY 5,1,2");
}

// One row per product or service of an order. Position 21 is TIPOPRODUTOSERVICO, so within an
// order the 'Produto' lines come before the 'Serviço' ones.
bool TConsulta::Rel_Relacao_OrdemServicoAnalitico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                                  int pCodEmpresa) {
  // The first constant is wrapped in std::string because two character pointers cannot be added.
  // The discounts go after the 24 base columns, so the sort positions stay the same as in the
  // history variant.
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string(kOrdemServicoAnalitico) + kDescontosOrdemServico +
                                                   FuncaoOrdemServico(pDataInicio, pDataFim, pCodEmpresa),
                                               false, caNenhuma) +
                                    " ORDER BY 1,21,2");
}

// Same columns and order as the period report, so the same layout can show both; only the source
// function differs.
bool TConsulta::Rel_Relacao_OrdemServicoSinteticoHistorico(qv::data::DataSet& pCds, std::int64_t pCodPessoa, int pCodEmpresa) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(kOrdemServicoSintetico + FuncaoHistorico(pCodPessoa, pCodEmpresa), false, caNenhuma) +
                " ORDER BY 5,1,2");
}

// Leaves out kDescontosOrdemServico, so the result stops at KMVEICULO: a layout that reads the
// brand or discount fields works only with the period variant.
bool TConsulta::Rel_Relacao_OrdemServicoAnaliticoHistorico(qv::data::DataSet& pCds, std::int64_t pCodPessoa, int pCodEmpresa) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(kOrdemServicoAnalitico + FuncaoHistorico(pCodPessoa, pCodEmpresa), false, caNenhuma) +
                " ORDER BY 1,21,2");
}

// Writes its own list because position 8 is the person in charge, where the shared list has
// KMVEICULO. The name takes part in the DISTINCT: an order of 300 whose rows carry two names
// appears twice, with 300 each time, so a grand total would count it as 600.
bool TConsulta::Rel_Relacao_OrdemServicoSinteticoPorResponsavel(qv::data::DataSet& pCds, Date pDataInicio,
                                                                Date pDataFim, int pCodEmpresa) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DISTINCT NUMEROORDEMSERVICO, DATAEMISSAO, DATAENTREGA, "
                                               "DESCRICAOBEM, NOMEDESTINATARIO, VALORLIQUIDOORDEMSERVICO, STATUS, "
                                               "NOMERESPONSAVEL" +
                                                   FuncaoOrdemServico(pDataInicio, pDataFim, pCodEmpresa),
                                               false, caNenhuma) +
                                    " ORDER BY 8,1,2");
}

// Sums the payments by type. It reads the same view as the analytic report below, so with equal
// filters these totals match the sum of its rows.
bool TConsulta::Rel_RelacaoFormaPagamentoOrdemServicoSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT TIPOPAGAMENTO, NOMETIPOPAGAMENTO, SUM(VALORPAGO) AS VALORPAGO "
                                               "FROM RELATORIO.RELACAO_FORMAPAGAMENTO_ORDEMSERVICO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY TIPOPAGAMENTO");
}

// Sorts by payment type first, which keeps the rows of a type together for a group break, then by
// receipt date and customer.
bool TConsulta::Rel_RelacaoFormaPagamentoOrdemServicoAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAEMISSAO, DATARECEBIMENTO, NOMECLIENTE, TIPOPAGAMENTO, "
                                               "NOMETIPOPAGAMENTO, NUMEROORDEMSERVICO, VALORPAGO FROM "
                                               "RELATORIO.RELACAO_FORMAPAGAMENTO_ORDEMSERVICO",
                                               false, caNenhuma) +
                                    " ORDER BY TIPOPAGAMENTO,DATARECEBIMENTO,NOMECLIENTE");
}

// The unit price belongs to the grouping, so a product charged at two prices gives two rows.
// Positions 3 and 1 sort by product group and then by product code.
bool TConsulta::Rel_RelacaoProdutosOrdemServicoSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, NOMEGRUPO, VALORUNITARIO, "
                                               "SUM(QUANTIDADE) AS QUANTIDADE, SUM(VALORTOTAL) AS VALORTOTAL, "
                                               "SUM(VALORDESCONTO) AS VALORDESCONTO, SUM(VALORLIQUIDO) AS "
                                               "VALORLIQUIDO FROM RELATORIO.RELACAO_PRODUTOS_ORDEM_SERVICO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4 ORDER BY 3,1");
}

// The order number now leads the columns, which moves the group name to position 4; the sort is
// still by group first, then by order and product.
bool TConsulta::Rel_RelacaoProdutosOrdemServicoAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROORDEMSERVICO, CODEXPRODUTO, NOMEPRODUTO, NOMEGRUPO, "
                                               "VALORUNITARIO, QUANTIDADE, VALORTOTAL, VALORDESCONTO, VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PRODUTOS_ORDEM_SERVICO",
                                               false, caNenhuma) +
                                    " ORDER BY 4,1,2");
}

// Line by line, without sums. Position 5 is the service type, the outer level of the sort,
// followed by order number, CODORDEM and service code.
bool TConsulta::Rel_RelacaoServicosOrdemServicoTipoServico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROORDEMSERVICO, CODORDEM, CODEXSERVICO, NOMESERVICO, "
                                               "DESCRICAOTIPOSERVICO, VALORUNITARIO, QUANTIDADE, VALORTOTAL, "
                                               "VALORDESCONTO, VALORLIQUIDO FROM "
                                               "RELATORIO.RELACAO_SERVICOS_ORDEM_SERVICO",
                                               false, caNenhuma) +
                                    " ORDER BY 5,1,2,3");
}

// Sums the services by issue date. The order number is not selected, so equal services of
// different orders on one day merge when their CODORDEM and unit price agree too.
bool TConsulta::Rel_RelacaoServicosOrdemServicoData(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(std::string("SELECT DATAEMISSAO, CODORDEM, CODEXSERVICO, NOMESERVICO, VALORUNITARIO, ") +
                               kSomasServico,
                           false, caNenhuma) +
                " GROUP BY 1,2,3,4,5 ORDER BY 1,2,3");
}

// The summed form of the report by service type, with neither order number nor date, so rows merge
// across the whole filtered range. Position 4 is the type.
bool TConsulta::Rel_RelacaoServicosOrdemServicoTipoServicoSimplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CODORDEM, CODEXSERVICO, NOMESERVICO, "
                                                           "DESCRICAOTIPOSERVICO, VALORUNITARIO, ") +
                                                   kSomasServico,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5 ORDER BY 4,1,2");
}

// Has the same shape as the report by type, with the customer in position 4 instead, so the sort
// 4,1,2 lists the services customer by customer.
bool TConsulta::Rel_RelacaoServicosOrdemServicoCliente(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CODORDEM, CODEXSERVICO, NOMESERVICO, "
                                                           "NOMEDESTINATARIO, VALORUNITARIO, ") +
                                                   kSomasServico,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5 ORDER BY 4,1,2");
}

// Adds up the lines of the same product within an order. Positions 5 to 8 are sums and cannot be
// grouped; 9 and 10 are the two status texts that kStatusOrdemServico adds, which is why the
// grouping jumps from 4 to 9. A column put in before them means renumbering.
bool TConsulta::Rel_RelacaoOrdemServicoCustoLucroSimplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT NUMEROORDEMSERVICO, DATAEMISSAO, CODEXPRODUTO, "
                                                           "NOMEPRODUTO, SUM(QUANTIDADE) AS QUANTIDADE, "
                                                           "SUM(CUSTOTOTAL) AS CUSTOTOTAL, SUM(VALORLIQUIDO) AS "
                                                           "VALORLIQUIDO, SUM(VALORLUCRO) AS VALORLUCRO, ") +
                                                   kStatusOrdemServico,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,9,10 ORDER BY 1,2,3");
}

// Reads the same view without grouping, so the unit cost and unit price, which the summed report
// cannot show, are available here. The two status texts are the last columns in both.
bool TConsulta::Rel_RelacaoOrdemServicoCustoLucroDetalhado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT NUMEROORDEMSERVICO, DATAEMISSAO, CODEXPRODUTO, "
                                                           "NOMEPRODUTO, QUANTIDADE, CUSTOUNITARIO, CUSTOTOTAL, "
                                                           "VALORUNITARIO, VALORTOTAL, VALORDESCONTO, VALORLIQUIDO, "
                                                           "VALORLUCRO, ") +
                                                   kStatusOrdemServico,
                                               false, caNenhuma) +
                                    " ORDER BY 1,2,3");
}

// Lists the items due for replacement, from a function with its own period and company arguments.
// Positions 1, 13 and 5 sort by order number, then TIPOPRODUTO, then ORDEM; the type is the last
// column, so a new column is best added after it to keep the 13 valid.
bool TConsulta::Rel_Relacao_Proxima_Troca(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pCodEmpresa) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROORDEMSERVICO, DATAEMISSAO, NOMEDESTINATARIO, "
                                               "CODEXDESTINATARIO, ORDEM, CODIGO, CODEXTERNO, DESCRICAO, "
                                               "DATAPROXIMATROCA, QUANTIDADE, VALORUNITARIO, VALORLIQUIDO, "
                                               "TIPOPRODUTO FROM RELATORIO.RELACAO_PROXIMA_TROCA_OS(" +
                                                   DataSQL(pDataInicio) + "," + DataSQL(pDataFim) + "," +
                                                   std::to_string(pCodEmpresa) + ") ",
                                               false, caNenhuma) +
                                    " ORDER BY 1,13,5");
}

}  // namespace qv::reports
