// The members of the tax books and of the fiscal-document listings of purchases and products.

#include <string>

#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using interno::DataSQL;
using interno::Empresa;

// Company and period go in as function arguments and the filters apply to its result. The
// statement asks for no order of its own.
bool TConsulta::Rel_RegistroModeloP(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODEXTPRODUTO, DESCRICAO, UNI, CODNCM, QUANTATUAL, ESPECIE, SERIE, NUMERO, DATA, "
                           "DIA, CODCFOP, TIPO, CODIGO, QUANTIDADE, VALOR, VALORIPI FROM RELATORIO.relacao_registro_p3(" +
                               Empresa() + "," + DataSQL(pDataInicio) + "," + DataSQL(pDataFim) + ")",
                           false, caNenhuma));
}

// A classification with a sales row of 100 and a purchase row of 60 comes out as one row with both
// values. Adding the direction to the select or to the grouping would split them again.
bool TConsulta::Rel_RelacaoCompraVendaPisCofinsIcms(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                   Date pDataFim) {
  // The function answers one row per direction: the two come back together on one row.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CSTPISCOFINS, CLASSIFICACAO, SUM(VALORSAIDA) AS VALORSAIDA, "
                                               "SUM(VALORENTRADA) AS VALORENTRADA FROM "
                                               "RELATORIO.RELACAO_COMPRA_VENDA_PISCOFINS_ICMS(" +
                                                   std::to_string(pCodEmpresa) + "," + DataSQL(pDataInicio) + "," +
                                                   DataSQL(pDataFim) + ")",
                                               false, caComFiltros) +
                                    " GROUP BY CSTPISCOFINS, CLASSIFICACAO ORDER BY CSTPISCOFINS, CLASSIFICACAO");
}

// DESC belongs to position 3 only: operations come in ascending order and classifications in
// descending order within each.
bool TConsulta::Rel_Relacao_Venda_MonofasicoNaoMonofasico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT OPERACAO, MONOFASICONAOMONOFASICO, CLASSIFICACAO, VALOR FROM "
                                               "RELATORIO.RELACAO_VENDAS_MONOFASICO_NAOMONOFASICO",
                                               false, caNenhuma) +
                                    " ORDER BY 1,3 DESC");
}

namespace {

// Nine columns, all of them grouped. SqlCompraProdutoFornecedor relies on this count, and the list
// ends in a comma because the cost expression follows.
constexpr const char* kSinteticoFornecedor =
    "SELECT CODEMPRESA, CODFORNECEDOR, NOMEFORNECEDOR, CODPRODUTO, CODEXTPRODUTO, CODPROFORNECEDOR, DESCRICAO, "
    "VALORVENDA, QUANTATUAL, ";
// The detailed list puts both dates and the invoice number among the columns, which makes twelve.
// Its count and its order are used by position in SqlCompraProdutoFornecedor.
constexpr const char* kAnaliticoFornecedor =
    "SELECT DATAEMISSAO, DATAENTRADA, CODEMPRESA, CODFORNECEDOR, NUMERONF, NOMEFORNECEDOR, CODPRODUTO, CODEXTPRODUTO, "
    "CODPROFORNECEDOR, DESCRICAO, VALORVENDA, QUANTATUAL, ";
// The average over the row's purchases, or each purchase's own; a quantity of 0 gives no value.
constexpr const char* kCustoMedio = "(SUM(VALORTOTAL)/ NULLIF(SUM(QUANTIDADEENTRADA),0)) AS VALORUNITARIO, ";
// This expression is no aggregate, so it must be part of the grouping. Two purchases of 10 units
// for 50 and 70 give two rows, at 5 and 7, where the average gives a single row at 120 / 20 = 6.
constexpr const char* kCustoUnitario = "(VALORTOTAL/NULLIF(QUANTIDADEENTRADA,0)) AS VALORUNITARIO, ";
// The parenthesis stays open here; the caller writes the company and closes it.
constexpr const char* kSomasFornecedor = "SUM(QUANTIDADEENTRADA) AS QUANTIDADEENTRADA, SUM(VALORTOTAL) AS VALORTOTAL "
                                         "FROM RELATORIO.RELACAO_COMPRA_PRODUTO_FORNECEDOR(";

}  // namespace

// Builds the four supplier reports from two choices: the detail of the columns and the kind of
// cost.
std::string TConsulta::SqlCompraProdutoFornecedor(bool analitico, bool custoMedio) const {
  // Counts the leading columns that are not aggregates. The average cost is an aggregate and stays
  // out; the unit cost is the next position and goes in. That gives 9 or 10 for the summary and 12
  // or 13 for the detailed report. A change to either column list must change 9 or 12 here.
  const int agrupadas = (analitico ? 12 : 9) + (custoMedio ? 0 : 1);
  std::string grupo = " GROUP BY 1";
  // For 9 the clause becomes " GROUP BY 1,2,3,4,5,6,7,8,9". One position too many would group by
  // an aggregate, which the database rejects; one too few leaves a plain column ungrouped.
  for (int i = 2; i <= agrupadas; ++i) grupo += "," + std::to_string(i);
  // The detailed report sorts by supplier name, issue date, invoice number and description; the
  // summary by supplier name and description.
  return ComFiltrosView(std::string(analitico ? kAnaliticoFornecedor : kSinteticoFornecedor) +
                            (custoMedio ? kCustoMedio : kCustoUnitario) + kSomasFornecedor + Empresa() + ")",
                        false, caNenhuma) +
         grupo + (analitico ? " ORDER BY 6,1,5,10" : " ORDER BY 3,7");
}

// One row per supplier and product, with all purchases that pass the filters weighted by quantity.
bool TConsulta::Rel_CompraProdutoFornecedorCustoMedioSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, SqlCompraProdutoFornecedor(false, true));
}

// A product bought from one supplier at several prices takes one row per distinct unit cost; equal
// costs still merge.
bool TConsulta::Rel_CompraProdutoFornecedorCustoUnitarioSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, SqlCompraProdutoFornecedor(false, false));
}

// The average is taken within one invoice here, since its number and dates are grouped: it merges
// repeated lines of a product, even when their prices differ.
bool TConsulta::Rel_CompraProdutoFornecedorCustoMedioAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, SqlCompraProdutoFornecedor(true, true));
}

// The finest of the four: lines of an invoice merge only when their unit cost is equal as well.
bool TConsulta::Rel_CompraProdutoFornecedorCustoUnitarioAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, SqlCompraProdutoFornecedor(true, false));
}

// The average weights each purchase by its quantity: 10 units for 50 and 10 for 70 give 120 / 20 =
// 6. A total quantity of 0 gives NULL instead of a division error. Only the company is passed to
// the function, so the period has to come from the filters.
bool TConsulta::Rel_Compra_Produto_Periodo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXTPRODUTO, DESCRICAO, VALORVENDA, QUANTATUAL, "
                                               "(SUM(VALORTOTAL)/ NULLIF(SUM(QUANTIDADEDENTRADA),0)) AS VALORMEDIO, "
                                               "SUM(QUANTIDADEDENTRADA) AS QUANTIDADEDENTRADA FROM "
                                               "RELATORIO.RELACAO_COMPRA_PRODUTO_PERIODO(" + Empresa() + ")",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4 ORDER BY 1");
}

// For a period ending on the 31st, the limit is "before the 1st", so a note issued on the 31st at
// 23:59 counts. The left joins keep a recipient without a main address, with a NULL state. This
// statement does not pass through ComFiltrosView: only the arguments and the fixed conditions,
// operation '1' and status 'A', limit it.
bool TConsulta::Rel_RelacaoNfePorEstado(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim) {
  // The issue is a moment: the period's last day counts whole. The recipient's state is its main
  // address's municipality's.
  const std::string sql = ConverteClasseToSQL(
      " SELECT TMunicipio.ESTADO AS ESTADO , TPessoa.CODIGOEXTERNO AS CODIGOEXPESSOA , UPPER( TPessoa.NOME ) NOME , "
      "COUNT( TNFe.CODIGO ) AS QUANTIDADENOTA , SUM( TNFe.TOTALNOTA ) TOTALCOMPRA , MAX( TNFe.DATAHORAEMISSAO ) AS "
      "ULTIMACOMPRA FROM TNFe INNER JOIN TPessoa ON TPessoa.CODIGO = TNFe.CODDESTINATARIO LEFT JOIN "
      "pessoaenderecoprincipal E ON E.codigopessoa = TPessoa.CODIGO LEFT JOIN TMunicipio ON TMunicipio.CODIGO = "
      "E.codmunicipio WHERE TNFe.DATAHORAEMISSAO >= " + DataSQL(pDataInicio) + " AND TNFe.DATAHORAEMISSAO < " +
      DataSQL(pDataFim.AddDias(1)) + " AND TNFe.CODEMPRESA = " + std::to_string(pCodEmpresa) +
      " AND TNFe.TIPOOPERACAO = '1' AND TNFe.STATUS = 'A' GROUP BY 1,2,3 HAVING COUNT ( TNFe.CODIGO ) >= 1 "
      "ORDER BY 1,3 ");
  return ExecutaRelatorio(pCds, sql);
}

// Sums the debits and credits of the new taxes per municipality in one pass over the view, turning
// the direction of each row into separate columns.
bool TConsulta::Rel_ApuracaoIbsCbs(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim) {
  // Each source of the view that has an environment of the company's, with the kind it is configured by.
  const std::pair<const char*, TAmbienteDocumento> ambientes[] = {{"NF-e", TAmbienteDocumento::adNFe},
                                                                 {"NFC-e", TAmbienteDocumento::adNFCe},
                                                                 {"NFS-e", TAmbienteDocumento::adNFSe}};
  // Rows without an environment are accepted first, then each source only in its own. With
  // environment 1 for NF-e the text goes on " OR (ORIGEM = 'NF-e' AND AMBIENTE = 1)". A source
  // missing from the table above is left out as soon as its rows carry an environment.
  std::string ambiente = "AMBIENTE IS NULL";
  // The environment is asked for each kind separately, because one kind may be configured
  // differently from another.
  for (const auto& [origem, documento] : ambientes)
    ambiente += std::string(" OR (ORIGEM = '") + origem + "' AND AMBIENTE = " + std::to_string(Ambiente(documento)) + ")";
  std::string somas;
  // Each tax part gives three columns, nine in all, named by suffix: DEBITOIBSUF, CREDITOIBSUF,
  // SALDOIBSUF and so on. A debit of 100 and a credit of 30 give 100, 30 and a balance of 70; a
  // negative balance means the credits are larger.
  for (const char* parte : {"IBSUF", "IBSMUN", "CBS"}) {
    const std::string v = std::string("VALOR") + parte, p = parte;
    somas += ", SUM(CASE WHEN SENTIDO = 'D' THEN " + v + " ELSE 0 END) AS DEBITO" + p +
             ", SUM(CASE WHEN SENTIDO = 'C' THEN " + v + " ELSE 0 END) AS CREDITO" + p +
             ", SUM(CASE WHEN SENTIDO = 'D' THEN " + v + " ELSE -" + v + " END) AS SALDO" + p;
  }
  // The positions group by the coalesced values, so documents without a municipality share one
  // row. The parentheses around the environment condition are essential: without them its ORs
  // would let in rows of other companies and dates. The last day is included by <=, which holds as
  // long as DATA carries no time.
  return ExecutaRelatorio(pCds, "SELECT coalesce(UF, '') AS UF, coalesce(CODMUNICIPIO, 0) AS CODMUNICIPIO, "
                                "coalesce(MUNICIPIO, 'NÃO INFORMADO') AS MUNICIPIO" + somas +
                                    " FROM RELATORIO.IBSCBS_DOCUMENTOS WHERE CODEMPRESA = " + Empresa() +
                                    " AND DATA >= " + DataSQL(pDataInicio) + " AND DATA <= " + DataSQL(pDataFim) +
                                    " AND (" + ambiente + ") GROUP BY 1, 2, 3 ORDER BY 1, 3");
}

// The unit price is part of the grouping, so the total can be the summed quantity times that
// price: 3 returned at 10 give 30. The same product returned at two prices takes two rows. The
// order is seller, document type, number and date.
bool TConsulta::Rel_Relacao_Produto_Devolvido_Vendedor(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT TIPODOCUMENTO, NUMERODOCUMENTO, DATADEVOLUCAO, CODEXPRODUTO, DESCRICAOPRODUTO, "
                           "NOMEVENDEDOR, SUM(QUANTIDADEDEVOLVIDA) AS QUANTIDADEDEVOLVIDA, VALORUNITARIO, "
                           "(SUM(QUANTIDADEDEVOLVIDA) * VALORUNITARIO) VALORTOTAL FROM "
                           "RELATORIO.RELACAO_PRODUTO_DEVOLVIDO_VENDEDOR",
                           false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,6,8 ORDER BY 6,1,2,3");
}

namespace {

// The whole statement goes upper-cased, values too; the rows come by order date, then number.
std::string SqlPedidoNfce(const std::string& filtro, const char* diferenca) {
  // The WHERE is written unconditionally, so `filtro` must hold at least one condition. As its
  // values are upper-cased too, a text filter matches only data stored in upper case. `diferenca`
  // opens with its own blank and AND. Positions 7, 2 and 8 are company, order date and the order's
  // external code.
  return TConsulta::Maiusculas(std::string("SELECT NUMERONFCE, DATAPEDIDO, DATANFCE, VALORPEDIDO, STATUSPEDIDO, VALORNFCE, "
                                "CODEMPRESA, CODIGOEXTERNOPEDIDO, NUMEROEXTERNOPDV, DESCRICAOPDV FROM "
                                "relatorio.relacao_pedido_nfce_data_emissao WHERE ") +
                    filtro + diferenca + " order by 7, 2, 8");
}

}  // namespace

// Lists the orders with their notes whether or not the dates agree; the blank only keeps the
// filter apart from what follows.
bool TConsulta::Rel_RelacaoComparaDataPeidoComNfce(qv::data::DataSet& pCds) {
  std::string filtro;
  MontaFiltroView(filtro);
  return ExecutaRelatorio(pCds, SqlPedidoNfce(filtro, " "));
}

// Keeps just the pairs whose dates differ. A row with either date NULL drops out too, because the
// comparison then yields NULL.
bool TConsulta::Rel_RelacaoComparaDataPeidoComNfceDiferencaEntreDatas(qv::data::DataSet& pCds) {
  std::string filtro;
  MontaFiltroView(filtro);
  return ExecutaRelatorio(pCds, SqlPedidoNfce(filtro, " and DATAPEDIDO <> DATANFCE "));
}


namespace {

// The products of the logged company's documents, of one supplier (quoted, as the function takes
// it) or of all.
// The lines' IBS, CBS and IS of the reform, summed as their values are.
const std::string kSomasReforma = "SUM(VALORIBS) VALORIBS, SUM(VALORCBS) VALORCBS, SUM(VALORIS) VALORIS";

// A supplier code of 1 or more is passed as quoted text, while 0 or a negative one means all
// suppliers: 15 ends the arguments with ",'15'" and 0 with ",NULL". The explicit std::string gives
// both branches of the conditional one type.
std::string FonteProdutoDocumentoFiscal(std::int64_t pCodFornecedor) {
  return " FROM RELATORIO.RELACAO_PRODUTO_DOCUMENTOFISCAL(" + Empresa() +
         (pCodFornecedor >= 1 ? ",'" + std::to_string(pCodFornecedor) + "'" : std::string(",NULL")) + ")";
}

}  // namespace

// One row per document, product, group and unit price, sorted by group name, document number and
// product name. The same product at two prices in one document stays on two rows.
bool TConsulta::Rel_Relacao_Produto_DocumentoFiscalGrupo(qv::data::DataSet& pCds, std::int64_t pCodFornecedor) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMERODOCUMENTO, CODEXPRODUTO, NOMEPRODUTO, CODEXGRUPO, "
                                               "NOMEGRUPO, VALORUNITARIO, SUM(QUANTIDADE) QUANTIDADE, SUM(VALORTOTAL) "
                                               "VALORTOTAL, SUM(VALORDESCONTO) DESCONTO, " + kSomasReforma +
                                                   FonteProdutoDocumentoFiscal(pCodFornecedor),
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6 ORDER BY 5,1,3");
}

// The document number is left out, so sales of a product on one day at one price merge across
// documents. Rows run by issue date, then product.
bool TConsulta::Rel_Relacao_Produto_DocumentoFiscalData(qv::data::DataSet& pCds, std::int64_t pCodFornecedor) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, DATAEMISSAO, VALORUNITARIO, "
                                               "SUM(QUANTIDADE) QUANTIDADE, SUM(VALORTOTAL) VALORTOTAL, "
                                               "SUM(VALORDESCONTO) DESCONTO, " + kSomasReforma +
                                                   FonteProdutoDocumentoFiscal(pCodFornecedor),
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4 ORDER BY 3,1,2");
}

// Without the unit price in the select, different prices of a product add up in a single row. This
// variant leaves out the discount as well.
bool TConsulta::Rel_Relacao_Produto_DocumentoFiscalGrupoSimplificado(qv::data::DataSet& pCds, std::int64_t pCodFornecedor) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, NOMEGRUPO, SUM(QUANTIDADE) as "
                                               "QUANTIDADE, SUM(VALORTOTAL) as VALORTOTAL, " + kSomasReforma +
                                                   FonteProdutoDocumentoFiscal(pCodFornecedor),
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3 ORDER BY 3,2");
}

// Recipients are told apart by name alone, so two of them with the same name share their rows. The
// order is recipient, then product code and name.
bool TConsulta::Rel_Relacao_Produto_DocumentoFiscalDestinatario(qv::data::DataSet& pCds, std::int64_t pCodFornecedor) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, NOMEDESTINATARIO, VALORUNITARIO, "
                                               "SUM(QUANTIDADE) QUANTIDADE, SUM(VALORTOTAL) VALORTOTAL, "
                                               "SUM(VALORDESCONTO) DESCONTO, " + kSomasReforma +
                                                   FonteProdutoDocumentoFiscal(pCodFornecedor),
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4 ORDER BY 3,1,2");
}

// The grid description is in the grouping, so each variation of a product has its own row in the
// invoice. Positions 10, 12 and 13 are sums and are skipped; the status, placed after them, is
// grouped as position 14.
bool TConsulta::Rel_RelacaoProdutosGradeNfe(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT NUMERONFE, MODELO, SERIE, CHAVEACESSO, DATAEMISSAO, CODPRODUTO, CODEXPRODUTO, "
                           "DESCRICAO, DESCRGRADE, SUM(QUANTIDADE) AS QUANTIDADE, VALORUNITARIO, SUM(VALORDESCONTO) AS "
                           "VALORDESCONTO, SUM(VALORTOTAL) AS VALORTOTAL, STATUS FROM "
                           "RELATORIO.RELACAO__PRODUTOS_GRADE_NFE",
                           false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,6,7,8,9,11,14 ORDER BY 1,7");
}

// `pOrdem` follows the last grouping position directly, so it has to be empty or an ORDER BY
// clause with a leading blank. Its positions run from 1 to 9, with the sums at 5 to 7. The
// composite product is grouped, so an item used in two composites appears once under each.
bool TConsulta::Rel_Relacao_Vendas_Insumo(qv::data::DataSet& pCds, const std::string& pOrdem) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, CODEXGRUPO, NOMEGRUPO, "
                                               "SUM(QUANTIDADE) QUANTIDADE, SUM(VALORDESCONTO) VALORDESCONTO, "
                                               "SUM(VALORTOTAL) VALORTOTAL, NOMECOMPOSTO, CODPRODUTOCOMPOSTO FROM "
                                               "RELATORIO.RELACAO_VENDAS_INSUMO(" + Empresa() + ")",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,8,9" + pOrdem);
}

}  // namespace qv::reports
