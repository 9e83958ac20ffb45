// Members of the query catalogue over payable titles, issued and received cheques and the income
// to come.

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace pagar_detail {

// The ORDER BY clauses of OrdemTitulosPagar name these columns by position: 1 is DATAVENCIMENTO, 2
// DATATITULO, 5 NOMEFORNECEDOR, 7 VALOR and 10 DATAPAGAMENTO. Inserting or moving a column changes
// the sorting without an error, so add new ones at the end or renumber. The other lists below that
// sort by position carry the same rule.
constexpr const char* kColunasTitulosPagar =
    " SELECT DATAVENCIMENTO, DATATITULO, NUMEROTITULO, CODFORNECEDOR, NOMEFORNECEDOR, CODIGOPLANO, VALOR, DESCRICAO, "
    "CODPLANOCONTA, DATAPAGAMENTO, VALORPAGO, MOTIVOBAIXADO, ORIGEMDOCUMENTO, DESCRICAOPLANO "
    "FROM RELATORIO.RELACAO_TITULOS_PAGAR ";

// By supplier when grouped; else by due date (0), title date (1) or `porPagamento`'s column (2).
// Both kinds order the payment movement by payment date: the analytic list groups its days on it.
std::string OrdemTitulosPagar(int pAgrupamento, int pTipoMovimento, const char* porPagamento) {
  // Any non-zero grouping wins over the kind of movement: supplier name, then DATATITULO, then
  // VALOR.
  if (pAgrupamento != 0) return " ORDER BY 5,2,7 ";
  // By position, kind 0 sorts on DATATITULO and then DATAVENCIMENTO, and kind 1 on DATAVENCIMENTO.
  // An unknown kind adds no ORDER BY, which leaves the order of the rows to the server.
  switch (pTipoMovimento) {
    case 0: return " ORDER BY 2,1,7 ";
    case 1: return " ORDER BY 1,7 ";
    case 2: return porPagamento;
    default: return {};
  }
}

}  // namespace pagar_detail

using namespace pagar_detail;

// ComFiltrosView joins the filters set on this object to the select, and the ORDER BY has to
// follow them, so it is concatenated last.
bool TConsulta::Rel_TitulosPagarSintetico(int pAgrupamento, int pTipoMovimento, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(kColunasTitulosPagar, false, caNenhuma) +
                                    OrdemTitulosPagar(pAgrupamento, pTipoMovimento, " ORDER BY 10,7 "));
}

// Sends the same statement as the synthetic list, including the order by DATAPAGAMENTO and VALOR
// for kind 2. A change to the shared columns or to OrdemTitulosPagar reaches both reports.
bool TConsulta::Rel_TitulosPagarAnalitico(int pAgrupamento, int pTipoMovimento, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(kColunasTitulosPagar, false, caNenhuma) +
                                    OrdemTitulosPagar(pAgrupamento, pTipoMovimento, " ORDER BY 10,7 "));
}

// Reads a view with column names of its own, so it shares neither the column list nor
// OrdemTitulosPagar. Position 15 is NOMEFANTASIA and leads every order, keeping each company's
// titles together; when grouped, NOMEFORNECEDOR and TITULO follow.
bool TConsulta::Rel_TitulosPagarEmpresas(int pAgrupamento, int pTipoMovimento, qv::data::DataSet& pCds) {
  std::string ordem;
  if (pAgrupamento != 0) {
    ordem = " ORDER BY 15,5,2 ";
  } else if (pTipoMovimento >= 0 && pTipoMovimento <= 2) {
    // Each company's days of payment together, as its list groups them.
    static const char* const ordens[] = {" ORDER BY 15,2,1 ", " ORDER BY 15,1 ", " ORDER BY 15,10 "};
    // The range test above guards this index. Another kind leaves ordem empty and the list
    // unsorted.
    ordem = ordens[pTipoMovimento];
  }
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT DATAVENCIMENTO, TITULO, NUMEROTITULO, CODFORNECEDOR, NOMEFORNECEDOR, CODPLANO, "
                           "VALORTITULO, DESCRICAO, CODPLANOCONTA, DATAPAGAMENTO, VALORPAGO, MOTIVOBAIXA, "
                           "ORIGEMDOCUMENTO, DESCRICAOPLANO, NOMEFANTASIA FROM RELATORIO.RELACAO_TITULOS_PAGAR_EMPRESAS ",
                           false, caNenhuma) +
                ordem);
}

// Listed under company headings, so by company, then by the day each cheque may be cashed.
bool TConsulta::Rel_Relacao_Cheque_Pagar(qv::data::DataSet& pCds) {
  // Sorted by NOMEFANTASIA, CODEMPRESA, BOMPARA and CODIGO. The company code keeps two companies
  // with the same trade name from being mixed, and CODIGO settles cheques of the same day.
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT CODIGO, CODEMPRESA, STATUS, CODFAVORECIDO, NOMEFAVORECIDO, CODBANCO, NOMEBANCO, "
                           "AGENCIA, CONTACHEQUE, NUMEROCHEQUE, MOVIMENTO, BOMPARA, PAGAMENTO, OBSERVACAO, VALOR, "
                           "MOTIVOBAIXA, DESCRICAOCONTAMOV, NOMEFANTASIA FROM RELATORIO.RELACAO_CHEQUE_PAGAR ",
                           false, caNenhuma) +
                " ORDER BY 18,2,12,1 ");
}

// Reads the tables directly, not a view. The left joins keep a cheque whose bank, customer,
// supplier or deposit account is absent, with null in those columns. pTipoMovimento, from 0 to 3,
// chooses the date used to sort within each bank; other values leave the list unsorted.
bool TConsulta::Rel_ChequesReceber(int pTipoMovimento, qv::data::DataSet& pCds) {
  // The whole register is never listed: the window always filters by company first.
  if (GetFiltrosCount() == 0) throw AppError("Informe os filtros do relatório de cheques a receber.");
  // The filter text goes straight after a WHERE that is always written, so the statement is only
  // complete with at least one filter; the check above ensures that too.
  std::string filtro;
  MontaFiltroClasse(filtro);
  // Position 6 is the bank's name. The second key is MOVIMENTO for kind 0, BOMPARA for 1,
  // COMPENSACAO for 2 and DATAPGFORN for 3.
  static const char* const ordens[] = {" ORDER BY 6,5 ", " ORDER BY 6,4 ", " ORDER BY 6,9 ", " ORDER BY 6,11 "};
  // Customer and supplier each through a join of their own, in the columns of the list.
  return ExecutaRelatorio(
      pCds,
      " SELECT cheque_receber.chr_ds_agencia AS AGENCIA, cheque_receber.chr_ds_conta AS CONTA, "
      "cheque_receber.chr_ds_numero AS NUMERO, cheque_receber.chr_dt_bompara AS BOMPARA, "
      "cheque_receber.chr_dt_movimento AS MOVIMENTO, banco.ban_ds_nome AS NOME, cheque_receber.chr_ds_emissor AS "
      "NOMEEMISSOR, cliente.pes_ds_nome AS NOMECLIENTE, cheque_receber.chr_dt_compensacao AS COMPENSACAO, "
      "cheque_receber.chr_tx_observacao AS OBS, cheque_receber.chr_dt_pagamentofornecedor AS DATAPGFORN, "
      "fornecedor.pes_ds_nome AS NOMEFORNECEDOR, conta.con_ds_conta AS DESCRICAO, cheque_receber.chr_ds_motivobaixa "
      "AS MOTIVOBAIXA, cheque_receber.chr_vl_valor AS VALOR FROM cheque_receber "
      "LEFT JOIN auxiliares.banco banco ON banco.ban_cd_banco = cheque_receber.chr_cd_banco "
      "LEFT JOIN pessoa cliente ON cliente.pes_cd_pessoa = cheque_receber.chr_cd_pessoa "
      "LEFT JOIN pessoa fornecedor ON fornecedor.pes_cd_pessoa = cheque_receber.chr_cd_fornecedor "
      "LEFT JOIN conta ON conta.con_cd_conta = cheque_receber.chr_cd_contadeposito WHERE " +
          filtro + (pTipoMovimento >= 0 && pTipoMovimento <= 3 ? ordens[pTipoMovimento] : ""));
}

// Gives one row per day with the open payables, receivables, cheques and cards in four columns.
// Each source is summed by day on its own and stacked with zeros in the other three columns,
// because joining the tables by date would multiply their rows. Payables of 100 and 50 and a
// cheque of 30 on one day give 150, 0, 30, 0. Payables stay positive, no balance is worked out,
// and a day without entries has no row.
bool TConsulta::Rel_RendimentosFuturos(Date pDataInicial, Date pDataFinal, bool DesconsideraTaxaCartao,
                                       qv::data::DataSet& pCds) {
  // The company and the period are written into each of the four selects; this method does not
  // call ComFiltrosView.
  const std::string empresa = SqlTexto(Empresa());
  // BETWEEN includes both the first and the last day.
  const std::string periodo =
      " BETWEEN " + SqlLiteral(Variant(pDataInicial), ftDate) + " AND " + SqlLiteral(Variant(pDataFinal), ftDate);
  // True subtracts the operator's commission and false takes the gross value: 200 at 3 percent
  // counts as 200 - 200 * 3 / 100 = 194. The coalesce treats a card without an operator, or an
  // operator without a rate, as 0 percent; otherwise the null would drop the card from the sum.
  const std::string cartao = DesconsideraTaxaCartao
                                 ? "c.car_vl_valor - c.car_vl_valor * coalesce(a.adm_vl_comissao, 0) / 100"
                                 : "c.car_vl_valor";
  return ExecutaRelatorio(
      pCds,
      "WITH pagar AS (SELECT tpg_dt_vencimento AS data, sum(tpg_vl_titulo_pagar) AS valor FROM titulo_pagar "
      "WHERE tpg_cd_empresa = " + empresa + " AND tpg_fl_status = 'A' AND tpg_dt_vencimento" + periodo +
          " GROUP BY 1), "
          "receber AS (SELECT tre_dt_vencimento AS data, sum(tre_vl_titulo_receber) AS valor FROM titulo_receber "
          "WHERE tre_cd_empresa = " + empresa + " AND tre_fl_status = 'A' AND tre_dt_vencimento" + periodo +
          " GROUP BY 1), "
          "cheque AS (SELECT chr_dt_bompara AS data, sum(chr_vl_valor) AS valor FROM cheque_receber "
          "WHERE chr_cd_empresa = " + empresa + " AND chr_fl_status = 'A' AND chr_dt_bompara" + periodo +
          " GROUP BY 1), "
          "cartao AS (SELECT c.car_dt_bompara AS data, sum(" + cartao + ") AS valor FROM cartao c "
          "LEFT JOIN administradora a ON a.adm_cd_administradora = c.car_cd_administradora "
          "WHERE c.car_cd_empresa = " + empresa + " AND c.car_fl_status = 'A' AND c.car_dt_bompara" + periodo +
          " GROUP BY 1) "
          "SELECT data AS BOMPARA, sum(p) AS TITULOPAGAR, sum(r) AS TITULORECEBER, sum(q) AS CHEQUE, "
          "sum(k) AS CARTAO FROM ("
          "SELECT data, valor AS p, 0 AS r, 0 AS q, 0 AS k FROM pagar UNION ALL "
          "SELECT data, 0, valor, 0, 0 FROM receber UNION ALL "
          "SELECT data, 0, 0, valor, 0 FROM cheque UNION ALL "
          "SELECT data, 0, 0, 0, valor FROM cartao) t group by 1 ORDER BY 1");
}

// Sorted by DATAFECHAMENTODESPESA, the second column.
bool TConsulta::PesquisaFechamentoDespesa(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, DATAFECHAMENTODESPESA, MESANOREFERENCIA, TOTALRECEBIDO, "
                                               "TOTALPAGAMENTO, PERCENTUALDESPESA FROM PESQUISAFECHAMENTODESPESA ",
                                               false, caNenhuma) +
                                    " ORDER BY 2 ");
}

bool TConsulta::GerarDadosFechamentoDespesa(qv::data::DataSet& pCds) {
  // Never the sums of every company and every day.
  if (GetFiltrosCount() == 0) throw AppError("Informe os filtros do fechamento de despesa.");
  // Sums without GROUP BY return exactly one row, and the COALESCE makes it 0 and 0 when the
  // filters match nothing, so the caller has no null to handle.
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT COALESCE(SUM(TOTALRECEBIMENTO), 0) AS TOTALRECEBIMENTO, "
                                               "COALESCE(SUM(TOTALPAGAMENTO), 0) AS TOTALPAGAMENTO FROM "
                                               "FECHAMENTO_DESPESA_VALORES ",
                                               false, caNenhuma));
}

// Sorted by NUMEROPEDIDO and then CODIGO, which keeps the lines of an order together.
// PERCETCOMISSAO is spelled as the statement asks for it; changing it here means changing the view
// and whoever reads the field.
bool TConsulta::pesquisaComissaoPagamento(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, CODPEDIDO, NOMEVENDEDOR, NUMEROPEDIDO, DATAEMISSAO, "
                                               "DATAPAGAMENTO, CODEXTPRODUTO, NOMEPRODUTO, VALORLIQUIDO, PERCETCOMISSAO, "
                                               "VALORCOMISSAO, COMISSAOPAGA, TIPOCOMISSAOGERADA FROM "
                                               "PESQUISACOMISSAOPAGAMENTO ",
                                               false, caNenhuma) +
                                    " ORDER BY 4, 1 ");
}

namespace {

// Stops after FROM so that each caller appends its view; both views must therefore offer all these
// columns under the same names. The callers sort by position 8 (NOMEVENDEDOR), 2 (NUMEROPEDIDO)
// and 10 (CODEXTPRODUTO).
constexpr const char* kColunasPagamentoComissao =
    " SELECT CODIGOPEDIDO, NUMEROPEDIDO, CODEMPRESA, DATAEMISSAO, CODVENDEDOR, CODCOMISSAODADOS, CODCOMISSAOTIPO, "
    "NOMEVENDEDOR, CODINTERNOPRODUTO, CODEXTPRODUTO, NOMEPRODUTO, VALORLIQUIDOITEM, PERCENTCOMISSAO, COMISSAO, "
    "AVISTAAPRAZO FROM ";

// A write, not a read: it records entries and marks the documents, all in one transaction. Sent as
// a batch of its own so that the server's reason for a refusal reaches the user.
void GeraComissao(const char* funcao, std::int64_t pCodEmpresa, std::int64_t pCodUsuario, const Date& pDataInicial,
                  const Date& pDataFinal, std::int64_t pCodVendedor) {
  // The lambda captures by reference, so it relies on EmLote running it before returning, while
  // the arguments are still alive.
  qv::core::EmLote(
      "TComissaoPagamento",
      [&] {
        // funcao goes into the statement as it is, so pass only constant names, as the two callers
        // do. The codes are integers, and the dates go as quoted ISO text, which reads the same
        // under any date style of the server.
        GatewaySQL().Executa(std::string(" SELECT ") + funcao + "(" + std::to_string(pCodEmpresa) + ", " +
                                 std::to_string(pCodUsuario) + ", " + SqlTexto(pDataInicial.ToIso()) + ", " +
                                 SqlTexto(pDataFinal.ToIso()) + ", 0, " + std::to_string(pCodVendedor) + "); ",
                             "TComissaoPagamento");
      },
      "Erro ao gerar comissão");
}

}  // namespace

// Lists the entries of the PAGAMENTOCOMISSAO view and changes nothing; the writing is done by
// InsereComissaoPagamento.
bool TConsulta::PagamentoComissao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string(kColunasPagamentoComissao) + "PAGAMENTOCOMISSAO ", false,
                                               caNenhuma) +
                                    " ORDER BY 8, 2, 10 ");
}

// The same columns and order as PagamentoComissao over the view for consignment and rental, so
// both results can be handled alike.
bool TConsulta::PagamentoComissaoAluguel(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string(kColunasPagamentoComissao) +
                                                   "PAGAMENTOCOMISSAOCONSIGNACAOALUGUEL ",
                                               false, caNenhuma) +
                                    " ORDER BY 8, 2, 10 ");
}

// Reaches the return only when GeraComissao comes back, and that returns nothing, so a failure can
// be seen only as an exception and never as false. Calling it changes data on the server, unlike
// the listing members around it.
bool TConsulta::InsereComissaoPagamento(std::int64_t pCodEmpresa, std::int64_t pCodUsuario, Date pDataInicial,
                                        Date pDataFinal, std::int64_t pCodVendedor) {
  GeraComissao("INSERECOMISSAO", pCodEmpresa, pCodUsuario, pDataInicial, pDataFinal, pCodVendedor);
  return true;
}

// Differs from InsereComissaoPagamento only in the server function it names, and reports failure
// the same way.
bool TConsulta::InsereComissaoPagamentoAluguel(std::int64_t pCodEmpresa, std::int64_t pCodUsuario, Date pDataInicial,
                                               Date pDataFinal, std::int64_t pCodVendedor) {
  GeraComissao("INSERECOMISSAOCONSIGNACAOALUGUEL", pCodEmpresa, pCodUsuario, pDataInicial, pDataFinal, pCodVendedor);
  return true;
}

// Sorted by DATAPAGAMENTO and then VENDEDOR.
bool TConsulta::pesquisaComissaoRecibo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT NUMERORECIBO, CODVENDEDOR, VENDEDOR, DATAPAGAMENTO, REFERENCIA, "
                                               "CODEMPRESA, VALORCOMISSAO FROM PESQUISACOMISSAORECIBO ",
                                               false, caNenhuma) +
                                    " ORDER BY 4, 3 ");
}

// One row per commission entry, without an ORDER BY: a caller that needs groups or a fixed order
// has to sort the dataset itself.
bool TConsulta::Rel_Relacao_Comissao_Analitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODVENDEDOR, NOMEVENDEDOR, DATAINCLUSAO, NUMEROPEDIDO, "
                                               "DATAEMISSAO, CODEXTPRODUTO, NOMEPRODUTO, VALORLIQUIDO, PERCETCOMISSAO, "
                                               "VALORCOMISSAO, COMISSAOPAGA, CODEMPRESA FROM "
                                               "RELATORIO.RELACAO_COMISSAO_ANALITICO ",
                                               false, caNenhuma));
}

// Adds up the commission per seller, inclusion date, payment date and paid mark, so a seller has
// several rows when any of these differ. The GROUP BY comes after the filters, which thus choose
// the entries before they are summed. A new plain column must also enter the GROUP BY, or the
// server refuses the statement.
bool TConsulta::Rel_Relacao_Comissao_Sintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT VENDEDOR, DATAINCLUSAO, DATAPAGAMENTO, COMISSAOPAGA, "
                                               "SUM(VALORCOMISSAO) AS VALORCOMISSAO FROM "
                                               "RELATORIO.RELACAO_COMISSAO_SINTETICO ",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4");
}

// No ORDER BY is sent, so the order of the rows is up to the server.
bool TConsulta::PesquisaChequePagar(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, CODIGOEXTERNO, NOMEBANCO, NUMEROCHEQUE, FAVORECIDO, "
                                               "DATAMOVIMENTO, BOMPARA, PAGAMENTO, VALOR, STATUS FROM "
                                               "PESQUISACHEQUEPAGAR ",
                                               false, caNenhuma));
}

bool TConsulta::PesquisaAdministradora(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, NOMEFORNECEDOR, CODEMPRESA FROM "
                                               "PESQUISA_ADMINISTRADORA ",
                                               false, caNenhuma));
}

// The one member here that passes caTudo to ComFiltrosView; the others pass caNenhuma. DECRICAO
// and CODEXPESSOA are spelled as the statement asks for them, so a correction here alone would
// break the query.
bool TConsulta::PesquisaCreditoPessoa(qv::data::DataSet& pCds) {
  // By origin date, then name.
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, DECRICAO, CODEXPESSOA, NOMEPESSOA, DATAORIGEM, "
                                               "VALORCREDITO FROM PESQUISAPESSOACREDITOEMPRESA ",
                                               false, caTudo) +
                                    " ORDER BY 5,4");
}

// Selects from the table itself and renames its columns to those the caller reads. Only 'S' shows
// as Ativa; any other value, null included, falls to the ELSE and shows as Inativa.
bool TConsulta::PesquisaConta(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT con_cd_conta AS CODIGO, con_cd_codigo_externo AS CODIGOEXTERNO, "
                                               "con_ds_conta AS DESCRICAO, con_vl_saldo_atual AS SALDOATUAL, CASE WHEN "
                                               "con_fl_ativo = 'S' THEN 'Ativa' ELSE 'Inativa' END AS STATUS FROM conta ",
                                               false, caNenhuma));
}

}  // namespace qv::reports
