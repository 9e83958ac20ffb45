// Members of the sales windows: the order search list, the stock of a product per location, the
// rows an order prints from, the commission tables' lists and the checkout terminals.

#include "reports/Consulta.h"

#include <cstdio>
#include <functional>
#include <string>

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "reports/ConsultaInterno.h"
#include "platform/text/Inteiro.h"

namespace qv::reports {

using namespace interno;

// The filters go in between the view and the ORDER BY, which is why the sort is a separate piece
// added to what ComFiltrosView returns. The same construction carries the other view searches
// here.
bool TConsulta::pesquisaPedido(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOPEDIDO, CODEMPRESA, NUMEROPEDIDO, NOMEDESTINATARIO, "
                                               "DATAEMISSAO, DATAENTREGA, STATUSPEDIDO, STATUSFINANCEIRO, "
                                               "VALORBRUTO, DESCONTO, VALORLIQUIDO, TIPODOCUMENTO, CODPDV, "
                                               "NOMEPDV, CODIGOEXTERNODESTINATARIO, TIPOPEDIDO, "
                                               "GERARESTOQUESALVAR, STATUSANDAMENTO, LOCALIZADOR "
                                               "FROM PESQUISAPEDIDO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROPEDIDO");
}

namespace {
// The order the note takes the orders' items in.
const std::string kOrdemItensPedidosNfe = " ORDER BY CODIGOPEDIDO, ORDEMITEM, CODIGOPEDIDOITEM";
}  // namespace

// Returns the items of the filtered orders, order by order and in item sequence, with the tax
// codes and amounts stored for each.
bool TConsulta::PegaDadosProdutosVariosPedidosNfe(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODDESTINATARIO, CODIGOPEDIDOITEM, CODIGOPEDIDO, ORDEMITEM, CODPRODUTO, CODIGOEXTERNOPRODUTO, "
                           "NOMEPRODUTO, CODCFOPSAIDA, CFOPSAIDA, CODUNIDADESAIDA, CODORIGEMCSTSAIDA, CODCSTSAIDA, "
                           "CODCSOSN, ALIQUOTAICMS, CODCSTPISSAIDA, CODCSTCOFINSSAIDA, CODNCM, IMPNACIONALFEDERAL, "
                           "IMPESTADUAL, IMPMUNICIPAL, QUANTIDADE, VALORUNITARIO, VALORLIQUIDO, CUSTOUNITARIO, "
                           "VALORCUSTOTAL, PESOTOTALITEM, DESCONTO, DESCONTOPEDIDOITEM, GRADE, GRADEDESCRICAO, MVA, "
                           "VALORICMSST, PERCENTUALREDBC, CODUNIDADETRIBUTADA, QUANTIDADETRIBUTADA, ALIQUOTAISS, "
                           "TIPO, VALORICMSSTPEDIDO, PERREDUCAOZERADA, CODCAIXA, VALORFRETE "
                           "FROM PEGADADOSPRODUTOSVARIOSPEDIDOSNFE",
                           false, caComFiltros) +
                kOrdemItensPedidosNfe);
}

// Builds, without running, the statement that finds the product on the first row of
// PegaDadosProdutosVariosPedidosNfe. That holds while both use the same view, filters and order.
// The order ends in the item's own code, so equal item numbers do not leave the first row to
// chance.
std::string TConsulta::SqlPrimeiroProdutoVariosPedidosNfe() const {
  return ComFiltrosView("SELECT CODPRODUTO FROM PEGADADOSPRODUTOSVARIOSPEDIDOSNFE", false, caComFiltros) +
         kOrdemItensPedidosNfe + " LIMIT 1";
}

// Adds payments of one type across the filtered orders: 30 and 20 paid the same way in two orders
// become one row of 50.
bool TConsulta::PegaDadosFormasPagamentosVariosPedidosNfe(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT TIPOPAGAMENTO, SUM(VALORPAGO) AS VALORPAGO "
                                               "FROM PEGADADOSPEDIDOPAGAMENTOVARIOSPEDIDOSNFE",
                                               false, caComFiltros) +
                                    " GROUP BY TIPOPAGAMENTO ORDER BY TIPOPAGAMENTO");
}

namespace {
// Shared by the full search and the paged one, so both fill the same fields. It stops at the
// view's name to leave room for filters.
constexpr const char* kPesquisaOrcamento =
    "SELECT CODIGOORCAMENTO, CODEMPRESA, NUMEROORCAMENTO, NOMEDESTINATARIO, DATAEMISSAO, STATUSORCAMENTO, "
    "VALORBRUTO, DESCONTO, VALORLIQUIDO, NUMEROPEDIDO, EMAILDESTINATARIO FROM PESQUISAORCAMENTO";
// The paged search sorts by NUMEROCONSIGNACAO and CODIGO, so both have to stay among these
// columns.
constexpr const char* kPesquisaConsignacao =
    "SELECT CODIGO, CODEMPRESA, NUMEROCONSIGNACAO, CODEXDESTINATARIO, NOMEDESTINATARIO, CODEXVENDEDOR, NOMEVENDEDOR, "
    "DATAEMISSAO, DATARETORNO, STATUS, NUMEROPEDIDO, NUMERONFE, VALORLIQUIDO, GEROUPEDIDO, GEROUNFE, TIPOCONSIGNACAO, "
    "DATAPROVA, DATARETIRADA, DATAENTREGA, STATUSFINANCEIRO FROM PESQUISACONSIGNACAO";
}  // namespace

// The full list runs upwards by number, while PaginaConsignacao starts from the highest.
bool TConsulta::pesquisaconsignacao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(kPesquisaConsignacao, false, caComFiltros) + " ORDER BY NUMEROCONSIGNACAO");
}

// Reads one page of up to pLimite rows. The position is passed by reference to ExecutaPagina, so
// the caller keeps the same object from one page to the next.
TConsulta::TTotalPesquisa TConsulta::PaginaConsignacao(qv::data::DataSet& pCds, int pLimite,
                                                       qv::core::PosicaoPagina& pPosicao) {
  // The code breaks ties between equal numbers. Without a unique last key, rows sharing a number
  // at a page boundary could be skipped or repeated.
  return ExecutaPagina(pCds, ComFiltrosView(kPesquisaConsignacao, false, caComFiltros),
                       {"NUMEROCONSIGNACAO DESC", "CODIGO DESC"}, pLimite, pPosicao);
}

// Selects by product alone and ignores the filters on the object.
bool TConsulta::PesquisaTabelPrecoConsignacao(qv::data::DataSet& pCds, std::int64_t pCodProduto) {
  return ExecutaRelatorio(pCds, "SELECT CODIGO, DESCRICAO, VALORAVISTA, VALORAPRAZO FROM "
                                "PESQUISA_PRODUTO_PRECO_CONSIGNACAO WHERE CODPRODUTO = " +
                                    std::to_string(pCodProduto) + " ORDER BY CODIGO");
}

// Whole list of quotes matching the filters, by ascending number. Use PaginaOrcamento where the
// list can grow long.
bool TConsulta::pesquisaOrcamento(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(kPesquisaOrcamento, false, caComFiltros) + " ORDER BY NUMEROORCAMENTO");
}

// Works as PaginaConsignacao does, from the highest quote number down, with the quote's code
// deciding between equal numbers.
TConsulta::TTotalPesquisa TConsulta::PaginaOrcamento(qv::data::DataSet& pCds, int pLimite,
                                                     qv::core::PosicaoPagina& pPosicao) {
  return ExecutaPagina(pCds, ComFiltrosView(kPesquisaOrcamento, false, caComFiltros),
                       {"NUMEROORCAMENTO DESC", "CODIGOORCAMENTO DESC"}, pLimite, pPosicao);
}

// One row per quote item, with the heading, recipient and company columns beside each. Company and
// code are arguments of the server function, so no WHERE is needed, and the filters on the object
// play no part.
bool TConsulta::ImprimirOrcamento(qv::data::DataSet& pCds, std::int64_t pCodigo) {
  return ExecutaRelatorio(
      pCds, "SELECT NUMEROORCAMENTO, DATAEMISSAO, STATUS, VALORBRUTO, DESCONTOTOTAL, VALORDESCONTO, "
            "VALORDESCONTOITENS, VALORLIQUIDO, OBSERVACAO, NOMEDESTINATARIO, ENDERECODESTINATARIO, "
            "TELEFONEDESTINATARIO, NUMERODESTINATARIO, BAIRRODESTINATARIO, CEPDESTINATARIO, NOMEFUNCIONARIO, "
            "MUNICIPIODESTINATARIO, UFDESTINATARIO, CONTROLEITEM, QUANTIDADEITEM, VALORUNITARIO, "
            "VALORLIQUIDOITEM, DESCONTOITEM, DESCONTOPEDIDOITEM, CODIGOPRODUTO, DESCRICAOPRODUTO, "
            "DESCRICAOGRADE, RAZAOEMPRESA, TELEFONEEMPRESA, ENDERECOEMPRESA, BAIRROEMPRESA, CEPEMPRESA, "
            "CIDADEEMPRESA, UFEMPRESA, CNPJEMPRESA, IEEMPRESA, FORMAPAGAMENTO FROM IMPRESSAO_ORCAMENTO('" +
                Empresa() + "', '" + std::to_string(pCodigo) + "')");
}

// Stock of one grid per location. The aliases give the function's short column names the longer
// ones that readers of the data set look up, so renaming an alias changes the result's contract.
bool TConsulta::EstoqueProdutoGrade(std::int64_t pCodGrade, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, "SELECT codproduto AS codigoproduto, codlocalestoque AS codigolocalestoque, "
                                "descricao AS nomelocalestoque, fiscal AS quantidadefiscal, reserva AS "
                                "quantidadereserva, usoconsumo AS quantidadeusoconsumo, consignado AS "
                                "quantidadeconsignacao, principal FROM ESTOQUE_PRODUTO_LOCAL(" + Empresa() + ", 0, " +
                                    std::to_string(pCodGrade) + ")");
}

// Takes company and order as function arguments, like the quote print. The combined recipient
// column joins code and name, so 12 and ANA give "12 - ANA"; CONCAT treats a NULL part as empty
// text, so a missing code does not blank out the name.
bool TConsulta::ImprimirPedido(qv::data::DataSet& pCds, std::int64_t pCodPedido) {
  return ExecutaRelatorio(
      pCds, "SELECT NUMEROPEDIDO, DATAEMISSAO, DATAENTREGA, HORAPEDIDO, STATUSFINAN, VALORBRUTO, DESCONTOPEDIDO, "
            "ACRESCIMOPEDIDO, VALORLIQUIDOPEDIDO, OBSPEDIDO, TIPOPEDIDO, PESOTOTALPEDIDO, CONTROLEITEM, "
            "QUANTIDADEITEM, VALORUNITARIO, DESCONTOITEM, ACRESCIMOITEM, VALORLIQUIDOITEM, CODIGOPRODUTO, "
            "DESCRICAOPRODUTO, LOCALIZACAOPRODUTO, PESOTOTALITEM, NOMEDESTINATARIO, ENDERECODESTINATARIO, "
            "TELEFONEDESTINATARIO, NUMERODESTINATARIO, BAIRRODESTINATARIO, COMPLEMENTODESTINATARIO, "
            "CEPDESTINATARIO, MUNICIPIODESTINATARIO, UFDESTINATARIO, NOMEFUNCIONARIO, RAZAOEMPRESA, "
            "FANTASIAEMPRESA, TELEFONEEMPRESA, ENDERECOEMPRESA, BAIRROEMPRESA, CEPEMPRESA, CIDADEEMPRESA, "
            "UFEMPRESA, CNPJEMPRESA, IEEMPRESA, NUMEROEMPRESA, CELULARDESTINATARIO, CODEXDESTINATARIO, "
            "CONCAT(CODEXDESTINATARIO, ' - ', NOMEDESTINATARIO) AS CODIGOENOMEDESTINATARIO, "
            "CNPJ_CPFDESTINATARIO, IEDESTINATARIO, NOMETRANSPORTADOR FROM IMPRESSAO_PEDIDO('" +
                Empresa() + "', '" + std::to_string(pCodPedido) + "')");
}

// Fills three data sets: the heading, the products and the services of one service order. The
// heading is read first, and if that read reports failure the other two are not attempted.
bool TConsulta::ImprimirOrdemServico(qv::data::DataSet& pCdsDados, qv::data::DataSet& pCdsProdutosOS,
                                     qv::data::DataSet& pCdsSericosOS, std::int64_t pCodigoOrdemServico) {
  // Shared by the three statements, each of which continues it with its own condition or sort.
  const std::string filtro = " WHERE CODIGO = " + std::to_string(pCodigoOrdemServico);
  if (!ExecutaRelatorio(pCdsDados,
                        "SELECT NUMEROORDEMSERVICO, DATAEMISSAO, DATAENTREGA, STATUS, NOMETECNICORESPONSAVEL, "
                        "NOMEDESTINATARIO, ENDERECODESTINATARIO, TELEFONEDESTINATARIO, NUMERODESTINATARIO, "
                        "BAIRRODESTINATARIO, CEPDESTINATARIO, MUNICIPIODESTINATARIO, UFDESTINATARIO, CODEXBEM, "
                        "DESCRICAOBEM, DETALHESBEM, TOTALPRODUTOS, TOTALSERVICO, TOTALDESCONTO, TOTALBRUTO, "
                        "TOTALLIQUIDO, DEFEITOAPRESENTADO, SOLUCAOAPRESENTADA, OBSERVACAO, CELULARDESTINATARIO, "
                        "TOTALDESCONTOGERAL, TOTALDESCONTOITENS FROM IMPRESSAOORDEMSERVICODADOS" +
                            filtro + " AND CODEMPRESA = " + Empresa()))
    return false;
  // Products are sorted by technician and then by their order in the document, so a report can
  // break on the technician. The result of this read is not passed on.
  ExecutaRelatorio(pCdsProdutosOS, "SELECT ORDEMPRODUTO, QUANTIDADEPRODUTO, UNITARIOPRODUTO, TOTALPRODUTO, "
                                   "CODEXPRODUTO, DESCRICAOPRODUTO, NOMETECNICORESPONSAVEL, DESCRICAOMARCA, DESCONTO "
                                   "FROM IMPRESSAOORDEMSERVICOPRODUTOS" + filtro + " ORDER BY NOMETECNICORESPONSAVEL, ORDEMPRODUTO");
  // Services follow the same pattern as the products, with the technician as first sort key.
  ExecutaRelatorio(pCdsSericosOS, "SELECT ORDEMSERVICO, QUANTIDADESERVICO, UNITARIOSERVICO, TOTALSERVICO, "
                                  "CODEXSERVICO, DESCRICAOSERVICO, NOMETECNICORESPONSAVEL "
                                  "FROM IMPRESSAOORDEMSERVICOSERVICOS" + filtro + " ORDER BY NOMETECNICORESPONSAVEL, ORDEMSERVICO");
  // True speaks for the heading read alone; a caller who needs the detail lists has to look at
  // their data sets.
  return true;
}

namespace {
// Used as both select list and GROUP BY in imprimirconsignacao, so its entries must stay plain
// column names: an alias or an aggregate would break the grouping.
constexpr const char* kColunasImpressaoConsignacao =
    "CODIGO, NUMEROCONSIGNACAO, DATAEMISSAO, DATARETORNO, CODEXDEST, NOMEDEST, CODEXVENDEDOR, NOMEVENDEDOR, "
    "STATUS, VALORBRUTO, VALORDESCONTO, VALOROUTROS, VALORLIQUIDO, OBSERVACAO, ORDEM, CODEXPROD, DESCRICAOPROD, "
    "QUANTIDADE, VALOR, VALORTOTAL, VALORTITULORECEBER";
}

// CODEXTERNO leads the sort and CODIGO settles repeated values, so the list keeps the same
// sequence from one run to the next.
bool TConsulta::PesquisaDemonstrativoLocacao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, CODEMPRESA, DESCRICAO FROM "
                                               "PESQUISADEMONSTRATIVOLOCACAO",
                                               false, caComFiltros) +
                                    " ORDER BY CODEXTERNO, CODIGO");
}

// Digital wallet and Pix are exported as one amount, so 30 and 20 come out as 50 under
// VALORCARTEIRADIGITAL. The aliases rename the code and CPF columns for whoever reads the result.
bool TConsulta::PesquisaExportacaoContribuicao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO AS CODCONSIGNACAO, CODDESTINATARIO, NUMEROCONSIGNACAO, "
                                               "NOMEDESTINATARIO, CPF AS CPFDESTINATARIO, VALORDINHEIRO, "
                                               "VALORCARTAO, VALORNOTAS, VALORCHEQUE, "
                                               "VALORCARTEIRADIGITAL + VALORPIX AS VALORCARTEIRADIGITAL "
                                               "FROM PESQUISAEXPORTACONSIGNACAO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROCONSIGNACAO, CODIGO");
}

// Sorts by NUMEROCONSIGNACAO, which is not among the returned columns. That is allowed because the
// statement has neither DISTINCT nor GROUP BY; adding one would require the column in the list as
// well.
bool TConsulta::ImprimirDemonstrativoLocacao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, DATAIMPRESSAOINICIO, DATAIMPRESSAOFIM, VALORDINHEIRO, "
                                               "VALORCARTAO, VALORNOTAS, VALORCARTEIRASDIGITAIS, DESTINATARIO, CPF "
                                               "FROM IMPRESSAODEMONSTRATIVOLOCACAO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROCONSIGNACAO");
}

// Grouping by the whole select list folds identical rows of the view into one, with no sums
// involved. Two items that differ in any listed column, such as ORDEM, remain separate.
bool TConsulta::imprimirconsignacao(qv::data::DataSet& pCds, std::int64_t pCodigo) {
  return ExecutaRelatorio(pCds, std::string("SELECT ") + kColunasImpressaoConsignacao +
                                    " FROM IMPRESSAOCONSIGNACAO WHERE CODIGO = " + std::to_string(pCodigo) +
                                    " AND CODEMPRESA = " + Empresa() + " GROUP BY " + kColunasImpressaoConsignacao +
                                    " ORDER BY ORDEM");
}

// Prints the same columns as imprimirconsignacao, plus the amount received. The company is an
// argument of the function here, not a condition.
bool TConsulta::imprimirconsignacaorecibo(qv::data::DataSet& pCds, std::int64_t pCodigo) {
  return ExecutaRelatorio(pCds, std::string("SELECT ") + kColunasImpressaoConsignacao +
                                    ", VALORRECEBIDO FROM IMPRESSAOCONSIGNACAORECIBO(" + Empresa() +
                                    ") WHERE CODIGO = " + std::to_string(pCodigo) + " ORDER BY ORDEM");
}

// Item rows for the contract, each repeating the heading, recipient, and the dates and times of
// fitting, collection and return. ORDEM keeps the items in document sequence.
bool TConsulta::imprimirconsignacaocontrato(qv::data::DataSet& pCds, std::int64_t pCodigo) {
  return ExecutaRelatorio(
      pCds, "SELECT CODIGO, NUMEROCONSIGNACAO, DATAEMISSAO, HORAEMISSAO, DATARETIRADA, DATARETORNO, NOMEDESTINATARIO, "
            "TELEFONEDESTINATARIO, ENDERECODESTINATARIO, BAIRRODESTINATARIO, CEPDESTINATARIO, "
            "COMPLEMENTOENDDESTINATARIO, CNPJCPF, CIDADEDESTINATARIO, UFDESTINATARIO, ORDEM, CODEXPROD, "
            "DESCRICAOPROD, QUANTIDADE, VALOR, VALORTOTAL, VALORTOTALGERAL, VALORBRUTO, VALORDESCONTO, "
            "VALORTITULORECEBER, OUTROSVALORES, HORAPROVA, HORARETIRADA, DATAPROVA, OBSERVACAO "
            "FROM IMPRESSAOCONSIGNACAOCONTRATO WHERE CODIGO = " + std::to_string(pCodigo) +
                " AND CODEMPRESA = " + Empresa() + " ORDER BY ORDEM");
}

// Lists the commission tables; pesquisaComissaoDadosProduto then reads the products of one of them
// by its code.
bool TConsulta::pesquisaComissaoDados(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, DESCRICAO, TIPOCOMISSAO, CODEMPRESA "
                                               "FROM PESQUISACOMISSAO_DADOS",
                                               false, caComFiltros) +
                                    " ORDER BY CODEXTERNO, CODIGO");
}

// The company and the table's code go in as arguments, in that order; both are plain numbers, so
// swapping them would go unnoticed by the compiler. Filters then narrow the rows returned, and no
// sort is set.
bool TConsulta::pesquisaComissaoDadosProduto(qv::data::DataSet& pCds, std::int64_t pCodigoEmpresa,
                                             std::int64_t pCodigoComissaoDados) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODIGO, CODCOMISSAODADOS, CODPRODUTOCOMISSAODADOS, CODIGOEXTERNOPRODUTO, "
                           "NOMEPRODUTO, PERCENTCOMISSAOAVISTA, PERCENTCOMISSAOAPRAZO, CODGRUPO "
                           "FROM PESQUISACOMISSAODADOSPRODUTO(" + std::to_string(pCodigoEmpresa) + ", " +
                               std::to_string(pCodigoComissaoDados) + ")",
                           false, caComFiltros));
}

// Checkout terminals with their configuration and last change, sorted by external code and then
// internal code.
bool TConsulta::PesquisaPdvConfiguracao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, NOMEPDV, PDVCAIXA, ULTIMAALTERACAO, "
                                               "CONFIGPDV FROM PESQUISA_PDV_CONFIGURACAO",
                                               false, caComFiltros) +
                                    " ORDER BY CODEXTERNO, CODIGO");
}

// Vehicle columns sit beside the general ones in the same row, so one list serves both kinds of
// goods.
bool TConsulta::PesquisaBem(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXBEM, DESCRICAOBEM, CODEXCLIENTE, NOMECLIENTE, "
                                               "TIPOBEM, MARCAGERAL, MODELOGERAL, NUMEROSERIE, ACESSORIOGERAL, "
                                               "PLACAVEICULO, FABRICANTEVEICULO, MODELOVEICULO, ANOVEICULO, "
                                               "CHASSIVEICULO, CODEMPRESA FROM PESQUISABEM",
                                               false, caComFiltros) +
                                    " ORDER BY CODEXBEM, CODIGO");
}

// Service orders by number, with the internal code settling equal numbers. The codes of the
// generated notes come along with each row.
bool TConsulta::pesquisaOrdemServico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, NUMEROORDEMSERVICO, DATAEMISSAO, DATAENTREGA, "
                                               "CODEXDESTINATARIO, NOMEDESTINATARIO, VALORPRODUTOS, VALORSERVICO, "
                                               "VALORDESCONTO, VALORLIQUIDO, STATUS, CODEMPRESA, STATUSFINANCEIRO, "
                                               "PLACAVEICULOBEM, CODNFEGERADA, CODNFSEGERADA FROM "
                                               "PESQUISAORDEMSERVICO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROORDEMSERVICO, CODIGO");
}

// One total per payment type. The analytic variant reads the same view, so the same filters make
// its rows add up to these totals.
bool TConsulta::Rel_RelacaoFormaPagamentoPedidoSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT TIPOPAGAMENTO, NOMETIPOPAGAMENTO, SUM(VALORPAGO) AS VALORPAGO "
                                               "FROM RELATORIO.RELACAO_FORMAPAGAMENTO_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY TIPOPAGAMENTO");
}

// The unsummed payments behind the synthetic report, sorted by type name, date and recipient so
// the report can break on the payment type.
bool TConsulta::Rel_RelacaoFormaPagamentoPedidoAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAEMISSAO, NOMEDESTINATARIO, TIPOPAGAMENTO, "
                                               "NOMETIPOPAGAMENTO, NUMEROPEDIDO, VALORPAGO "
                                               "FROM RELATORIO.RELACAO_FORMAPAGAMENTO_PEDIDO",
                                               false, caNenhuma) +
                                    " ORDER BY NOMETIPOPAGAMENTO,DATAEMISSAO,NOMEDESTINATARIO");
}

// The period and company are arguments of the function, with dates written by DataSQL. Company is
// passed first and in quotes; the object's filters apply to the rows that come back.
bool TConsulta::Rel_RelacaoFormaPagamentoPorFuncionario(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio,
                                                        Date pDataFinal) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODTIPOPAGAMENTO, NOMETIPOPAGAMENTO, VALORPAGO, "
                                               "VALORPAGOCREDITOUSADO, VALORPAGOSEMCREDITO, NOMEVENDEDOR FROM "
                                               "RELATORIO.RELACAO_FORMA_PAGAMENTO_FUNCIONARIO('" +
                                                   std::to_string(pCodEmpresa) + "'," + DataSQL(pDataInicio) + "," +
                                                   DataSQL(pDataFinal) + ") ",
                                               false, caNenhuma));
}

// Sums named after their columns: the windows read the answer's fields by name.
bool TConsulta::Rel_ProdutoGradePorPedidoGrupo(qv::data::DataSet& pCds) {
  // The eleven plain columns are the keys and the four sums follow them. Unit price is a key, so a
  // product sold at 10 and at 12 in one order takes two rows. Sorting is by group name, order
  // number and product name.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDO, VINCULODOCUMENTO, CODEMPRESA, CODPRODUTO, "
                                               "CODEXPRODUTO, NOMEPRODUTO, CODGRUPO, CODEXGRUPO, NOMEGRUPO, "
                                               "VALORUNITARIO, STATUS, SUM(QUANTIDADE) AS QUANTIDADE, "
                                               "SUM(VALORTOTAL) AS VALORTOTAL, SUM(DESCONTO) AS DESCONTO, "
                                               "SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PRODUTO_GRADE_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8,9,10,11 ORDER BY 9,1,6");
}

// Drops the order number and takes the issue date as a key instead, so sales of a product on one
// day at one price and status add up across orders. Rows run by date, company and product name.
bool TConsulta::Rel_ProdutoGradePorPedidoData(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEMPRESA, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, "
                                               "DATAEMISSAO, VALORUNITARIO, STATUS, SUM(QUANTIDADE) QUANTIDADE, "
                                               "SUM(VALORTOTAL) VALORTOTAL, SUM(DESCONTO) DESCONTO, "
                                               "SUM(VALORLIQUIDO) VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PRODUTO_GRADE_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7 ORDER BY 5,1,4");
}

// With neither order nor date among the keys, a product has one row per price and status over the
// whole selection. The sort is by group name and then product name.
bool TConsulta::Rel_ProdutoGradePorPedidoGrupoSimplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, CODEXGRUPO, NOMEGRUPO, "
                                               "VALORUNITARIO, STATUS, SUM(QUANTIDADE) as QUANTIDADE, "
                                               "SUM(VALORTOTAL) as VALORTOTAL, SUM(DESCONTO) as DESCONTO, "
                                               "SUM(VALORLIQUIDO) as VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PRODUTO_GRADE_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6 ORDER BY 4,2");
}

namespace {
// Ends the select list and supplies the source, so it has to be the last piece, and the columns
// before it must end in a comma. A status outside the listed letters shows as empty text.
constexpr const char* kStatusPedido =
    "CASE STATUS WHEN 'N' THEN 'Normal' WHEN 'C' THEN 'Cancelado' ELSE '' END AS STATUS_STR, "
    "CASE STATUSFINANCEIRO WHEN 'R' THEN 'Recebido' WHEN 'N' THEN 'Não recebido' WHEN 'B' THEN 'Baixado' ELSE '' END "
    "AS STATUSFINANCEIRO_STR FROM RELATORIO.RELACAO_PEDIDO_CUSTO_LUCRO";
// Both cost reports sort by order, date and external product code, which keeps the rows of one
// order together.
constexpr const char* kOrdemCustoLucro = " ORDER BY NUMEROPEDIDO, DATAEMISSAO, CODEXPRODUTO";
}  // namespace

// Profit is net value less total cost, so 100 against 60 gives 40. If either value is NULL the
// difference is NULL, and COALESCE shows 0.
bool TConsulta::Rel_RelacaoPedidosCustoLucroSimplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT NUMEROPEDIDO, DATAEMISSAO, CODEXPRODUTO, NOMEPRODUTO, "
                                                           "QUANTIDADE, VALORLIQUIDO, CUSTOTOTAL, "
                                                           "COALESCE(VALORLIQUIDO - CUSTOTOTAL, 0) AS VALORLUCRO, ") +
                                                   kStatusPedido,
                                               false, caNenhuma) +
                                    kOrdemCustoLucro);
}

// Same source, profit and order as the simplified report, with unit price, gross, discount,
// surcharge and unit cost added. A change to the profit expression has to be made in both.
bool TConsulta::Rel_RelacaoPedidosCustoLucroDetalhado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT NUMEROPEDIDO, DATAEMISSAO, CODEXPRODUTO, NOMEPRODUTO, "
                                                           "QUANTIDADE, VALORUNITARIO, VALORTOTAL, DESCONTO, "
                                                           "VALORLIQUIDO, VALORACRESCIMO, CUSTOUNITARIO, CUSTOTOTAL, "
                                                           "COALESCE(VALORLIQUIDO - CUSTOTOTAL, 0) AS VALORLUCRO, ") +
                                                   kStatusPedido,
                                               false, caNenhuma) +
                                    kOrdemCustoLucro);
}

namespace {
// Plays the part for quotes that kStatusPedido plays for orders: the last column and the source in
// one piece.
constexpr const char* kStatusOrcamento =
    "CASE STATUS WHEN 'A' THEN 'Aberto' WHEN 'C' THEN 'Capturado' ELSE '' END AS STATUS_STR FROM "
    "RELATORIO.RELACAO_ORCAMENTO_CUSTO_LUCRO";
}  // namespace

// Position 10 is the status text that kStatusOrcamento adds after the four sums, which is why the
// grouping jumps from 5 to 10. The last sort key, position 7, is the summed cost. Adding a column
// before the sums means renumbering both lists.
bool TConsulta::Rel_RelacaoOrcamentoCustoLucroSimplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT NUMEROORCAMENTO, DATAEMISSAO, CODPRODUTO, "
                                                           "CODEXPRODUTO, NOMEPRODUTO, SUM(QUANTIDADE) AS QUANTIDADE, "
                                                           "SUM(CUSTOTOTAL) AS CUSTOTOTAL, SUM(VALORLIQUIDO) AS "
                                                           "VALORLIQUIDO, SUM(VALORLUCRO) AS VALORLUCRO, ") +
                                                   kStatusOrcamento,
                                               false, caNenhuma) +
                                    " GROUP BY 1, 2, 3, 4, 5, 10 ORDER BY NUMEROORCAMENTO, CODPRODUTO, 7");
}

// Item rows without sums. Profit comes ready from the view, where the order reports compute it in
// the statement.
bool TConsulta::Rel_RelacaoOrcamentoCustoLucroDetalhado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT NUMEROORCAMENTO, DATAEMISSAO, CODEXPRODUTO, "
                                                           "NOMEPRODUTO, QUANTIDADE, CUSTOUNITARIO, CUSTOTOTAL, "
                                                           "VALORUNITARIO, VALORBRUTO, VALORDESCONTO, VALORLIQUIDO, "
                                                           "VALORLUCRO, ") +
                                                   kStatusOrcamento,
                                               false, caNenhuma) +
                                    " ORDER BY NUMEROORCAMENTO, CODEXPRODUTO, CUSTOTOTAL");
}

namespace {
// Builds the statement of both profitability reports up to the function call, leaving room for
// filters after it. The function's name is pasted in as it stands, so it must remain a constant of
// this code, as it is in the two callers.
std::string CustoLucratividade(const char* funcao, Date inicio, Date fim) {
  return "SELECT CODIGOPRODUTO, NOMEPRODUTO, CODIGOGRUPO, NOMEGRUPO, VALORVENDIDOUNITARIO, CODEMPRESA, CMV, "
         "CAST(MARGEMLUCROREAL AS NUMERIC(18,2)) AS MARGEMLUCROREAL, "
         "CAST(MARGEMLUCROPERCENTUAL AS NUMERIC(18,2)) AS MARGEMLUCROPERCENTUAL, "
         "CAST(SUM(CUSTOMEDIO) AS NUMERIC(18,2)) AS CUSTOMEDIO, "
         "CAST(SUM(QUANTIDADEVENDIDA) AS NUMERIC(18,2)) AS QUANTIDADEVENDIDA, "
         "CAST(SUM(VALORTOTALVENDIDO) AS NUMERIC(18,2)) AS VALORTOTALVENDIDO FROM RELATORIO." +
         std::string(funcao) + "(" + DataSQL(inicio) + ", " + DataSQL(fim) + ", " + Empresa() + ")";
}
// Covers the nine plain columns ahead of the three sums. Cost of goods and both margins are keys,
// so rows of one product with different margins are not merged.
constexpr const char* kOrdemCustoLucratividade = " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY NOMEGRUPO, CODIGOPRODUTO";
}  // namespace

// The period and company restrict the rows inside the server function, and the object's filters
// are applied to its result.
bool TConsulta::Rel_CustoLucratividade(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim) {
  return ExecutaRelatorio(pCds, ComFiltrosView(CustoLucratividade("CUSTOLUCRATIVIDADE", pDataInicio, pDataFim), false,
                                               caNenhuma) +
                                    kOrdemCustoLucratividade);
}

// Differs from Rel_CustoLucratividade in the server function alone. Columns, grouping and order
// are shared, so one report layout can read either answer.
bool TConsulta::Rel_CustoLucratividadeComDevolucaoDescontoAcrescimo(qv::data::DataSet& pCds, Date pDataInicio,
                                                                     Date pDataFim) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(CustoLucratividade("CUSTOLUCRATIVIDADEDEVDESCACRESC", pDataInicio, pDataFim), false,
                           caNenhuma) +
                kOrdemCustoLucratividade);
}

// Sorted by tax situation first, so products under one code form a block. Price is a key: a
// product sold at two prices has two rows.
bool TConsulta::Rel_RelacaoVendasPisCofins(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOPRODUTO, NOMEPRODUTO, CSTPISCOFINS, DESCRICAOCSTPISCOFINS, "
                                               "UNIDADE, VALORUNITARIO, SUM(QUANTIDADE) AS QUANTIDADE, SUM(DESCONTO) "
                                               "AS DESCONTO, SUM(VALORTOTAL) AS VALORTOTAL "
                                               "FROM RELATORIO.RELACAO_VENDAS_PISCOFINS",
                                               false, caNenhuma) +
                                    " GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY CSTPISCOFINS, CODIGOPRODUTO");
}

// Ranks tables by their share of the period's net sales. A table that sold 250 out of 1000 gets
// 25.00. Everything is set by the arguments; the filters on the object are not read.
bool TConsulta::Rel_CurvaAbcPedidoPorMesa(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
                                          std::int64_t pCodEmpresa) {
  // For orders of document type 2 the item's part of the order discount is taken off; for other
  // types the stored net value is used. The text serves both numerator and total, so the two
  // cannot be computed differently.
  const std::string liquido =
      "CASE WHEN PEDIDO.PED_CD_TIPODOCUMENTO = 2 THEN COALESCE(PEDIDO_ITEM.PEI_VL_VALORLIQUIDO, 0) - "
      "COALESCE(PEDIDO_ITEM.PEI_VL_DESCONTO_PEDIDO, 0) ELSE COALESCE(PEDIDO_ITEM.PEI_VL_VALORLIQUIDO, 0) END";
  // Inserted twice, once for the rows and once for the grand total, so both cover the same orders.
  // A negative pTipoVinculo leaves the document type open, and orders without a table are excluded
  // from both sides.
  const std::string condicoes =
      " FROM PEDIDO INNER JOIN PEDIDO_ITEM ON PEDIDO_ITEM.PEI_CD_PEDIDO = PEDIDO.PED_CD_PEDIDO WHERE "
      "PEDIDO.PED_FL_STATUS = 'N' AND PEDIDO_ITEM.PEI_FL_CANCELADO = 'N' AND PEDIDO.PED_DT_EMISSAO BETWEEN " +
      DataSQL(pDataInicio) + " AND " + DataSQL(pDataFim) + " AND PEDIDO.PED_CD_EMPRESA = '" + std::to_string(pCodEmpresa) +
      "'" + (pTipoVinculo >= 0 ? " AND PEDIDO.PED_CD_TIPODOCUMENTO = '" + std::to_string(pTipoVinculo) + "'" : "") +
      " AND COALESCE(PEDIDO.PED_CD_MESA, 0) > 0";
  // The inner query already gives one row per table, so the outer sums each work on a single row
  // and do not multiply the grand total. NULLIF turns a total of 0 into NULL, and COALESCE then
  // makes the share 0 instead of a division error.
  const std::string sql = ConverteClasseToSQL(Maiusculas(
      "SELECT MESAA, SUM(TOTALLIQUID) AS TOTALLIQUIDO, SUM(TOTALGERAL) AS TOTALGERAL, "
      "SUM(COALESCE(CAST(TOTALLIQUID / NULLIF(TOTALGERAL, 0) * 100 AS NUMERIC(18,2)), 0)) AS PORCENTAGEM FROM ("
      "SELECT PEDIDO.PED_CD_MESA AS MESAA, SUM(" + liquido + ") AS TOTALLIQUID, (SELECT SUM(" + liquido + ")" +
      condicoes + ") AS TOTALGERAL" + condicoes + " GROUP BY 1)  TABELA GROUP BY 1 ORDER BY PORCENTAGEM DESC, MESAA"));
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}

bool TConsulta::Rel_Pedido_Recebido_Completo(qv::data::DataSet& pCds, qv::data::DataSet& pCdsFormas,
                                             qv::data::DataSet& pCdsTotais) {
  // Grouped by order in the report: the rows come in order, not as the server happens to read them.
  if (!ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODPEDIDO, NUMEROPEDIDO, CODEMPRESA, CODDESTINATARIO, "
                                             "NOMEDESTINATARIO, DATAEMISSAO, COALESCE(CAST(VALORDESCONTO * 100 / "
                                             "NULLIF(VALORBRUTOPEDIDO, 0) AS NUMERIC(18,2)), 0) AS PERCENTDESC, "
                                             "VALORLIQUIDOPEDIDO, ORDEMITEM, CODPRODUTO, CODEXPRODUTO, "
                                             "DESCRICAOPRODUTO, QUANTIDADE, VALORLIQUIDO, VALORBRUTOPEDIDO "
                                             "FROM RELATORIO.REL_PEDIDO_RECEBIDO_COMPLETO_GERAL",
                                             false, caTudo) +
                                  " ORDER BY NUMEROPEDIDO, CODPEDIDO, ORDEMITEM"))
    return false;
  // Payments are read one row per order and type. The totals are attempted only if this read
  // succeeds, and they use the same view and filters, so they add up the rows just listed.
  if (ExecutaRelatorio(pCdsFormas, ComFiltrosView("SELECT CODPEDIDO, CODEMPRESA, DATAEMISSAO, CODDESTINATARIO, "
                                                  "TIPOPAGAMENTO, NOMETIPOPAGAMENTO, VALORPAGO "
                                                  "FROM RELATORIO.REL_PEDIDO_RECEBIDO_COMPLETO_FORMA_PAGAMENTO",
                                                  false, caTudo) +
                                       " ORDER BY CODPEDIDO, TIPOPAGAMENTO"))
    ExecutaRelatorio(pCdsTotais, ComFiltrosView("SELECT NOMETIPOPAGAMENTO, SUM(VALORPAGO) AS VALORPAGO "
                                                "FROM RELATORIO.REL_PEDIDO_RECEBIDO_COMPLETO_FORMA_PAGAMENTO",
                                                false, caTudo) +
                                     " GROUP BY NOMETIPOPAGAMENTO ORDER BY NOMETIPOPAGAMENTO");
  // Reached once the order rows have been read. A failure in the payment data sets does not change
  // the answer.
  return true;
}

namespace {

// One product curve: what it adds to the product columns and how its rows are grouped and ordered.
struct CurvaAbc {
  // Each column must end in a comma, because the unit cost follows directly in the inner select.
  const char* colunas;  // the grouping columns after NOMEPRODUTO, class-level, each with its alias
  // Written without a trailing comma: SqlCurvaAbc adds one for the select list and uses the text
  // bare in the GROUP BY.
  const char* nomes;    // the same columns by alias, for the outer query
  // Goes between the joins and the WHERE of the inner block, so it may refer to TProduto and
  // TPedido.
  const char* juncao;   // a join the grouping needs
  // Three product columns, the extra ones, and the unit cost: 4 with no extra column, 5 with one,
  // 6 with two. A wrong number leaves a plain column out of the grouping or takes in an aggregate.
  int chavesInternas;   // the inner block's grouping positions, 1 to n
  // Appended right after the outer GROUP BY, so it starts with a space and uses the outer aliases.
  const char* ordem;
  // False takes shares of net sales; true takes shares of profit, in both the row's part and the
  // base.
  bool margem = false;
};

// Aliases of the outer query are plain words: the class rewrite leaves them as they are.
constexpr CurvaAbc kReceita{"", "", "", 4, " ORDER BY PORCENTAGEM DESC, CODIEXPRODUTO "};
// Has the shape of the revenue curve; the final flag alone changes what is shared out.
constexpr CurvaAbc kMargem{"", "", "", 4, " ORDER BY PORCENTAGEM DESC, CODIEXPRODUTO ", true};
// The one curve with two extra columns, hence 6 keys. Inside a group, products run by average
// price, not by share. The inner join leaves out products without a group.
constexpr CurvaAbc kPorGrupo{"TGrupo.DESCRICAO AS NOMEGRUPO , TGrupo.CODIGO AS CODIGOGRUPO , ",
                             "NOMEGRUPO, CODIGOGRUPO", " INNER JOIN TGrupo ON TProduto.CODGRUPO = TGrupo.CODIGO ", 6,
                             " ORDER BY CODIGOGRUPO, VALORMEDIO DESC, CODIEXPRODUTO "};
// Takes its column from the order, so a product has one row per issue date. Shares are still of
// the whole period, not of the day.
constexpr CurvaAbc kPorData{"TPedido.DATAEMISSAO AS DATAPEDIDOEMISSAO , ", "DATAPEDIDOEMISSAO",
                            " INNER JOIN TGrupo ON TProduto.CODGRUPO = TGrupo.CODIGO ", 5,
                            " ORDER BY DATAPEDIDOEMISSAO, PORCENTAGEM DESC, CODIEXPRODUTO "};
// The left join keeps orders without a registered recipient and gathers them under one label.
// Grouping is by name, so recipients with the same name share a block.
constexpr CurvaAbc kPorDestinatario{"COALESCE( TPessoa.NOME , 'CONSUMIDOR FINAL' ) AS NOMEDESTINATARIO , ",
                                    "NOMEDESTINATARIO",
                                    " LEFT JOIN TPessoa ON TPedido.CODDESTINATARIO = TPessoa.CODIGO ", 5,
                                    " ORDER BY NOMEDESTINATARIO, PORCENTAGEM DESC, CODIEXPRODUTO "};
// Products without a brand stay in the list under their own label, thanks to the left join.
constexpr CurvaAbc kPorMarca{"COALESCE( TMarca.DESCRICAO , 'SEM MARCA' ) AS DESCRICAOMARCA , ", "DESCRICAOMARCA",
                             " LEFT JOIN TMarca ON TProduto.CODMARCA = TMarca.CODIGO ", 5,
                             " ORDER BY DESCRICAOMARCA, PORCENTAGEM DESC, CODIEXPRODUTO "};
// Groups by the product's whole tag text: a product tagged "A,B" falls under "A,B", not once under
// A and once under B. Rel_ProdutoPorTag is the report that splits tags.
constexpr CurvaAbc kPorTags{"COALESCE( TProduto.TAG , 'SEM TAG' ) AS PRODUTOTAGS , ", "PRODUTOTAGS", "", 5,
                            " ORDER BY PRODUTOTAGS, PORCENTAGEM DESC, CODIEXPRODUTO "};

// Arguments of one curve. A negative type, an id below 1 or an empty tag text each mean no
// restriction, while period and company always apply.
struct FiltrosCurva {
  Date inicio, fim;
  int tipoVinculo;
  // Six neighbours of one type, filled by position in the callers' braces: a swapped pair would
  // compile and filter by the wrong thing.
  std::int64_t empresa, produto, grupo, vendedor, destinatario, marca;
  // A reference, not a copy. It is good for the call in which the struct is built, since the
  // caller's text outlives that call; the struct must not be stored.
  const std::string& tags;
};

// An item's net value: on an NFC-e order, less its part of the order's discount.
constexpr const char* kLiquidoItem =
    "CASE WHEN TPedido.TIPODOCUMENTO = 2 THEN COALESCE( TPedidoItem.VALORLIQUIDO , 0 ) - COALESCE( "
    "TPedidoItem.DESCONTOPEDIDOITEM , 0 ) ELSE COALESCE( TPedidoItem.VALORLIQUIDO , 0 ) END";

// The statement of one curve. The base of the shares is the same net value over every item of the
// period, kind, seller and recipient, so the shares of an unfiltered list add up to 100 %; a base of
// 0 gives shares of 0, and quantities adding up to 0 an average of 0.
std::string SqlCurvaAbc(const CurvaAbc& c, const FiltrosCurva& f) {
  auto n = [](std::int64_t v) { return std::to_string(v); };
  // Shared by the rows and the base: live orders, items not cancelled, both end dates included,
  // one company.
  const std::string periodo = " TPedido.STATUS = 'N' AND TPedidoItem.CANCELADO = 'N' AND TPedido.DATAEMISSAO BETWEEN " +
                              DataSQL(f.inicio) + " AND " + DataSQL(f.fim) + " AND TPedido.CODEMPRESA = '" +
                              n(f.empresa) + "' ";
  // Goes into the base as well, so the shares of one document type add up within that type.
  const std::string tipo =
      f.tipoVinculo >= 0 ? " AND TPedido.TIPODOCUMENTO = '" + std::to_string(f.tipoVinculo) + "' " : std::string();
  // Seller and recipient restrict both sides. For one seller, the shares are therefore of that
  // seller's sales.
  std::string pessoas;
  if (f.vendedor >= 1) pessoas += " AND TPedido.CODVENDEDOR = " + n(f.vendedor) + " ";
  if (f.destinatario >= 1) pessoas += " AND TPedido.CODDESTINATARIO = " + n(f.destinatario) + " ";
  // Conditions for the rows. The tag, product, group and brand tests below are missing from the
  // base on purpose of the share: a product with 200 out of 1000 still shows 20 when it is the
  // only one listed, not 100.
  std::string produtos = tipo;
  // Tags compare without regard to case: the list keeps the case it was chosen in.
  if (!f.tags.empty())
    produtos += " AND ( string_to_array( UPPER( TProduto.TAG ) , ',' ) && string_to_array( UPPER( " +
                qv::core::SqlLiteral(Variant(f.tags), qv::data::ftString) + " ) , ',' ) ) ";
  if (f.produto >= 1) produtos += " AND TProduto.CODIGO = " + n(f.produto) + " ";
  if (f.grupo >= 1) produtos += " AND TProduto.CODGRUPO = " + n(f.grupo) + " ";
  if (f.marca >= 1) produtos += " AND TProduto.CODMARCA = " + n(f.marca) + " ";
  produtos += pessoas;

  const std::string liquido = kLiquidoItem;
  // The profit base subtracts each item's stored total cost, counting a missing cost as 0, and
  // rounds the final sum to two decimals. The revenue base is the plain net sum.
  const std::string base = c.margem ? "CAST( SUM( " + liquido + " - COALESCE( TPedidoItem.VALORCUSTOTAL , 0 ) ) AS "
                                                                  "NUMERIC(18,2) )"
                                    : "SUM( " + liquido + " )";
  // A subquery with its own FROM, so TPedido and TPedidoItem in it mean its own tables and not the
  // row's. It gives one value for the whole statement.
  const std::string totalGeral = "( SELECT " + base +
                                 " FROM TPedidoItem INNER JOIN TPedido ON TPedido.CODIGO = TPedidoItem.CODIGOPEDIDO "
                                 "WHERE " + periodo + tipo + pessoas + " )";
  // Writes the positions as a list: chavesInternas 5 becomes "1, 2, 3, 4, 5".
  std::string chaves;
  for (int i = 1; i <= c.chavesInternas; ++i) chaves += (i > 1 ? ", " : "") + std::to_string(i);
  // One row per product, extra column and unit cost. Cost has to be a key because profit
  // multiplies it by the quantity: 10 units at cost 4 and 5 units at cost 6 must not be merged
  // before that product is taken.
  const std::string interna =
      "SELECT TProduto.CODIGO AS CODIPRODUTO , TProduto.CODIGOEXTERNO AS CODIEXPRODUTO , TProduto.DESCRICAO AS "
      "NOMEPRODUTO , " + std::string(c.colunas) +
      "COALESCE( TPedidoItem.CUSTOUNITARIO , 0 ) AS CUSTOUNITARIO , SUM( COALESCE( TPedidoItem.QUANTIDADE , 0 ) ) AS "
      "QUANTIDAD , SUM( " + liquido + " ) AS TOTALLIQUID , " + totalGeral +
      " AS TOTALGERAL FROM TProduto INNER JOIN TPedidoItem ON TPedidoItem.CODPRODUTO = TProduto.CODIGO INNER JOIN "
      "TPedido ON TPedido.CODIGO = TPedidoItem.CODIGOPEDIDO " + c.juncao + " WHERE " + periodo + produtos +
      " GROUP BY " + chaves;
  // Worked out for each unit cost and added up outside. With 10 units at cost 4 sold for 60, and 5
  // at cost 6 sold for 40, the rows give 20 and 10, so LUCRO is 30.
  const std::string lucro = "( TOTALLIQUID - QUANTIDAD * CUSTOUNITARIO )";
  // What a row contributes to the share. It must match the base chosen above, sales with sales and
  // profit with profit. Each contribution is rounded before being added, so totals can differ from
  // 100 by a few hundredths.
  const std::string parte = c.margem ? lucro : std::string("TOTALLIQUID");
  // The comma is added only when the curve has extra columns, so the select list stays valid
  // without them.
  const std::string grupos = *c.nomes ? std::string(c.nomes) + ", " : std::string();
  // The base repeats on each unit cost's row of a product: it is one value, not a sum.
  const std::string sql =
      "SELECT CODIPRODUTO, CODIEXPRODUTO, NOMEPRODUTO, " + grupos +
      "COALESCE( SUM( TOTALLIQUID ) / NULLIF( SUM( QUANTIDAD ) , 0 ) , 0 ) AS VALORMEDIO, SUM( QUANTIDAD ) AS "
      "QUANTIDADE, SUM( TOTALLIQUID ) AS TOTALLIQUIDO, MAX( TOTALGERAL ) AS TOTALGERAL, SUM( CAST( " + lucro +
      " AS NUMERIC(18,2) ) ) AS LUCRO, SUM( COALESCE( CAST( " + parte +
      " / NULLIF( TOTALGERAL , 0 ) * 100 AS NUMERIC(18,2) ) , 0 ) ) AS PORCENTAGEM FROM ( " + interna +
      " ) TABELA GROUP BY CODIPRODUTO, CODIEXPRODUTO, NOMEPRODUTO" + (grupos.empty() ? "" : ", " + std::string(c.nomes)) +
      c.ordem;
  // Upper-casing also reaches the tag text inside the statement, which does no harm to the match
  // because both sides are compared in upper case.
  return TConsulta::Maiusculas(sql);
}

// Common path of the seven product curves: build, convert class names, empty the field list, run.
// The object's own filters are not consulted, so whatever should restrict a curve has to come
// through FiltrosCurva.
bool CurvaAbcProdutos(TConsulta& q, qv::data::DataSet& pCds, const CurvaAbc& c, const FiltrosCurva& f) {
  const std::string sql = q.ConverteClasseToSQL(SqlCurvaAbc(c, f));
  q.SetCamposDaConsulta({});
  return q.ExecutaRelatorio(pCds, sql);
}

}  // namespace


// Shares of net sales per product, the largest first. As in the other curves, the tags stand
// before the brand in the parameters but last in the braces, following the struct's order.
bool TConsulta::Rel_CurvaAbcProdutoPedidoReceitaTotal(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
    std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo, std::int64_t pcodvendedor,
    std::int64_t pcoddestinatario, const std::string& pTag, std::int64_t pCodMarca) {
  return CurvaAbcProdutos(*this, pCds, kReceita,
                          {pDataInicio, pDataFim, pTipoVinculo, pCodEmpresa, pcodproduto, pcodgrupo, pcodvendedor,
                           pcoddestinatario, pCodMarca, pTag});
}

// Ranks by profit, so a product sold below cost has a negative share as long as the period's
// profit is positive.
bool TConsulta::Rel_CurvaAbcProdutoPedidoMargemLucro(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
    std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo, std::int64_t pcodvendedor,
    std::int64_t pcoddestinatario, const std::string& pTag, std::int64_t pCodMarca) {
  return CurvaAbcProdutos(*this, pCds, kMargem,
                          {pDataInicio, pDataFim, pTipoVinculo, pCodEmpresa, pcodproduto, pcodgrupo, pcodvendedor,
                           pcoddestinatario, pCodMarca, pTag});
}

// Blocks by group code. Since the base spans all groups, a group's shares add up to its weight in
// the period.
bool TConsulta::Rel_AgrupadoPorGrupo(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
    std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo, std::int64_t pcodvendedor,
    std::int64_t pcoddestinatario, const std::string& pTag, int /*Pagrupa*/, std::int64_t pcodMarca) {
  return CurvaAbcProdutos(*this, pCds, kPorGrupo,
                          {pDataInicio, pDataFim, pTipoVinculo, pCodEmpresa, pcodproduto, pcodgrupo, pcodvendedor,
                           pcoddestinatario, pcodMarca, pTag});
}

// A product sold on three days appears three times, each with that day's quantity, average price
// and share of the period.
bool TConsulta::Rel_AgrupadoPorData(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
    std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo, std::int64_t pcodvendedor,
    std::int64_t pcoddestinatario, const std::string& pTag, int /*Pagrupa*/, std::int64_t pCodMarca) {
  return CurvaAbcProdutos(*this, pCds, kPorData,
                          {pDataInicio, pDataFim, pTipoVinculo, pCodEmpresa, pcodproduto, pcodgrupo, pcodvendedor,
                           pcoddestinatario, pCodMarca, pTag});
}

// Shows what each recipient bought. Passing pcoddestinatario also narrows the base, so the shares
// then describe that recipient's purchases alone.
bool TConsulta::Rel_AgrupadoPorDestinatario(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
    std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo, std::int64_t pcodvendedor,
    std::int64_t pcoddestinatario, const std::string& pTag, int /*Pagrupa*/, std::int64_t pCodMarca) {
  return CurvaAbcProdutos(*this, pCds, kPorDestinatario,
                          {pDataInicio, pDataFim, pTipoVinculo, pCodEmpresa, pcodproduto, pcodgrupo, pcodvendedor,
                           pcoddestinatario, pCodMarca, pTag});
}

// Passing pCodMarca narrows the rows but not the base, so the shares still show the brand's weight
// in the whole period.
bool TConsulta::Rel_AgrupadoPorMarca(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
    std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo, std::int64_t pcodvendedor,
    std::int64_t pcoddestinatario, const std::string& pTag, int /*Pagrupa*/, std::int64_t pCodMarca) {
  return CurvaAbcProdutos(*this, pCds, kPorMarca,
                          {pDataInicio, pDataFim, pTipoVinculo, pCodEmpresa, pcodproduto, pcodgrupo, pcodvendedor,
                           pcoddestinatario, pCodMarca, pTag});
}

// A tag filter selects a product when any one of its tags matches. The product is then listed
// under its complete tag text, including tags not asked for.
bool TConsulta::Rel_AgrupadoPorTags(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pTipoVinculo,
    std::int64_t pCodEmpresa, std::int64_t pcodproduto, std::int64_t pcodgrupo, std::int64_t pcodvendedor,
    std::int64_t pcoddestinatario, const std::string& pTag, int /*Pagrupa*/, std::int64_t pCodMarca) {
  return CurvaAbcProdutos(*this, pCds, kPorTags,
                          {pDataInicio, pDataFim, pTipoVinculo, pCodEmpresa, pcodproduto, pcodgrupo, pcodvendedor,
                           pcoddestinatario, pCodMarca, pTag});
}

// The grouping skips position 6, the summed quantity, and takes in 7, the unit price. Rows are
// sorted by manufacturer and external product code.
bool TConsulta::Rel_RelacaoVendasPorFabricanteSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODFABRICANTE, "
                                               "NOMEFABRICANTE, SUM(QUANTIDADE) AS QUANTIDADE, VALORUNITARIO, "
                                               "SUM(DESCONTO) AS DESCONTO, SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_VENDAS_POR_FABRICANTE",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,7 ORDER BY 5,2");
}

// Adds the order number and product group to the keys, so each order shows separately. Position 9
// is the quantity sum and stays out of the grouping; the sort is manufacturer, order, group name.
bool TConsulta::Rel_RelacaoVendasPorFabricanteAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDO, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODGRUPO, "
                                               "NOMEGRUPO, CODFABRICANTE, NOMEFABRICANTE, SUM(QUANTIDADE) AS "
                                               "QUANTIDADE, VALORUNITARIO, SUM(DESCONTO) AS DESCONTO, "
                                               "SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_VENDAS_POR_FABRICANTE",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8,10 ORDER BY 8,1,6");
}

// Card instalments of each order as stored, without sums, sorted by administrator's name and then
// issue date.
bool TConsulta::Rel_RelacaoCartaoPorPedido(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDO, DATAEMISSAO, CODEMPRESA, CODADMINISTRADORA, "
                                               "CODEXADMINISTRADORA, NOMEADMINISTRADORA, BOMPARA, PARCELA, VALOR, "
                                               "VALORRECEBIDO, NUMERODOCUMENTO, STATUS "
                                               "FROM RELATORIO.RELACAO_PEDIDO_CARTAO",
                                               false, caNenhuma) +
                                    " ORDER BY 6,2");
}

// One row for each issue date that has orders. Dates without any are absent, so a chart over the
// period has to fill the gaps itself.
bool TConsulta::Rel_TotalPedidoPorDia(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAEMISSAO, SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PEDIDO_POR_DIA",
                                               false, caNenhuma) +
                                    " GROUP BY 1 ORDER BY 1");
}

namespace {
// Starts with a space because it is glued straight onto the last column of each select list.
constexpr const char* kProdutoPedido = " FROM RELATORIO.RELACAO_PRODUTO_PEDIDO";
// Twelve plain columns followed by four sums. Callers group by positions 1 to 12, and a column
// added after this text starts at 17.
constexpr const char* kLinhaProdutoPedido =
    "NUMEROPEDIDO, VINCULODOCUMENTO, CODEMPRESA, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODGRUPO, CODEXGRUPO, "
    "NOMEGRUPO, VALORUNITARIO, STATUS, REFERENCIAPRODUTO, SUM(QUANTIDADE) AS QUANTIDADE, SUM(VALORTOTAL) AS "
    "VALORTOTAL, SUM(DESCONTO) AS DESCONTO, SUM(VALORLIQUIDO) AS VALORLIQUIDO";
}  // namespace

// The most detailed of the product reports by group: each order keeps its own rows. Sorted by
// group name, order number and product name.
bool TConsulta::Rel_ProdutoPorPedidoGrupo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(std::string("SELECT ") + kLinhaProdutoPedido + kProdutoPedido, false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12 ORDER BY 9,1,6");
}

// Adds up the orders of a day. Product reference and status are keys beside company, product, date
// and price; rows run by date, company and product name.
bool TConsulta::Rel_ProdutoPorPedidoData(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CODEMPRESA, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, "
                                                           "DATAEMISSAO, VALORUNITARIO, STATUS, REFERENCIAPRODUTO, "
                                                           "SUM(QUANTIDADE) QUANTIDADE, SUM(VALORTOTAL) VALORTOTAL, "
                                                           "SUM(DESCONTO) DESCONTO, SUM(VALORLIQUIDO) VALORLIQUIDO") +
                                                   kProdutoPedido,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8 ORDER BY 5,1,4");
}

// Leaves out order, date and company, so sales at one price and status merge across all three.
bool TConsulta::Rel_ProdutoPorPedidoGrupoSimplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CODEXPRODUTO, NOMEPRODUTO, CODEXGRUPO, NOMEGRUPO, "
                                                           "VALORUNITARIO, STATUS, REFERENCIAPRODUTO, SUM(QUANTIDADE) "
                                                           "as QUANTIDADE, SUM(VALORTOTAL) as VALORTOTAL, "
                                                           "SUM(DESCONTO) as DESCONTO, SUM(VALORLIQUIDO) as "
                                                           "VALORLIQUIDO") +
                                                   kProdutoPedido,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7 ORDER BY 4,2");
}

// Its three own columns come after the sixteen shared ones, hence positions 17, 18 and 19 in the
// grouping. The recipient's name is returned twice, the second time under the alias
// TITULODESTINATARIO.
bool TConsulta::Rel_ProdutoPorPedidoDestinatario(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT ") + kLinhaProdutoPedido +
                                                   ", NOMEDESTINATARIO, DATAEMISSAO, NOMEDESTINATARIO AS "
                                                   "TITULODESTINATARIO" +
                                                   kProdutoPedido,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,17,18,19 ORDER BY NOMEDESTINATARIO");
}

// Nine keys, then the sums. Sorted by brand name, order number and product name, so the report can
// break on the brand.
bool TConsulta::Rel_ProdutoPorMarca(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT NUMEROPEDIDO, VINCULODOCUMENTO, CODPRODUTO, "
                                                           "CODEXPRODUTO, NOMEPRODUTO, NOMEMARCA, VALORUNITARIO, "
                                                           "STATUS, REFERENCIAPRODUTO, SUM(QUANTIDADE) AS "
                                                           "QUANTIDADE, SUM(VALORTOTAL) AS VALORTOTAL, SUM(DESCONTO) "
                                                           "AS DESCONTO, SUM(VALORLIQUIDO) AS VALORLIQUIDO") +
                                                   kProdutoPedido,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8,9 ORDER BY 6,1,5");
}

bool TConsulta::Rel_ProdutoPorTag(qv::data::DataSet& pCds) {
  // The tag filter tests the joined tag, not the item's whole list.
  for (int i = 0; i < GetFiltrosCount(); ++i) {
    // The change is made on the filter object itself and outlasts this call. Running the report
    // again is harmless, because the new column name holds no upper-case TAG to replace.
    auto* f = GetPesquisa(i);
    std::string coluna = f->CampoBancoDados();
    // The search resumes 16 characters on, the length of "tags.tag_ds_nome", so it continues after
    // the inserted text. A column "UPPER(TAG)" becomes "UPPER(tags.tag_ds_nome)".
    for (auto p = coluna.find("TAG"); p != std::string::npos; p = coluna.find("TAG", p + 16))
      coluna.replace(p, 3, "tags.tag_ds_nome");
    f->SetCampoBancoDados(std::move(coluna));
  }
  // The join matches a tag when it is contained in the item's list, so an item tagged "A,B" counts
  // once under A and once under B. Totals over all tags can therefore exceed the sales. Items
  // matching no tag stay, under 'SEM TAG'. The filters must be rewritten before ComFiltrosView
  // reads them.
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CODEXPRODUTO, NUMEROPEDIDO, NOMEPRODUTO, "
                                                           "CODEXGRUPO, NOMEGRUPO, VALORUNITARIO, STATUS, "
                                                           "COALESCE(tags.tag_ds_nome , 'SEM TAG') as TAG, "
                                                           "SUM(QUANTIDADE) as QUANTIDADE, SUM(VALORTOTAL) as "
                                                           "VALORTOTAL, SUM(DESCONTO) as DESCONTO, SUM(VALORLIQUIDO) "
                                                           "as VALORLIQUIDO") +
                                                   kProdutoPedido +
                                                   " left join tags on string_to_array(tags.tag_ds_nome, ',') <@ "
                                                   "string_to_array(TAG, ',')",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8 ORDER BY 8");
}

// Every choice sorts by document kind first, column 10. After it come recipient and date for 0,
// order number for 1, gross value for 2, date for 3 and net value for 4.
bool TConsulta::Rel_PedidoPorPeriodoSintetico(qv::data::DataSet& pCds, int VOrdenacao) {
  static const char* const kOrdens[] = {" ORDER BY 10,5,6", " ORDER BY 10,1", " ORDER BY 10,11", " ORDER BY 10,6",
                                        " ORDER BY 10,13"};
  // An unknown choice gives no ORDER BY at all; the test also keeps the index inside the table of
  // five.
  const std::string ordem = VOrdenacao >= 0 && VOrdenacao < 5 ? kOrdens[VOrdenacao] : "";
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDO, DESTINATARIOIDENTIFICADO, CODDESTINATARIO, "
                                               "CODEXDESTINATARIO, NOMEDESTINATARIO, DATAEMISSAO, DATAENTREGA, "
                                               "STATUS, STATUSFINANCEIRO, VINCULODOCUMENTO, VALORBRUTO, DESCONTO, "
                                               "VALORLIQUIDO, CODEMPRESA, VALORACRESCIMO "
                                               "FROM RELATORIO.RELACAO_PEDIDOS_SINTETICOPERIODO",
                                               false, caNenhuma) +
                                    ordem);
}

// One row per item, with the order's columns repeated. Sorting starts with order number, recipient
// and issue date, so the items of an order come together.
bool TConsulta::Rel_PedidoPorPeriodoAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDO, DESTINATARIOIDENTIFICADO, CODDESTINATARIO, "
                                               "CODEXDESTINATARIO, NOMEDESTINATARIO, DATAEMISSAO, DATAENTREGA, "
                                               "STATUS, STATUSFINANCEIRO, VINCULODOCUMENTO, CODEMPRESA, "
                                               "ORDENACAOITEM, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, QUANTIDADE, "
                                               "VALORUNITARIO, VALORTOTAL, DESCONTO, VALORLIQUIDO, VALORACRESCIMO, "
                                               "CODDOCUMENTO, OBSERVACAOPEDIDO "
                                               "FROM RELATORIO.RELACAO_PEDIDO_ANALITICOPERIODO",
                                               false, caNenhuma) +
                                    " ORDER BY 1,5,6,10");
}

// Adds up how much of each complement was sold. The code is a key next to the name, so equal names
// under different codes are not merged.
bool TConsulta::Rel_PedidoPorPeriodoComplemento(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, NOMECOMPLEMENTO, SUM(QUANTIDADE) AS QUANTIDADE "
                                               "FROM RELATORIO.RELACAO_PEDIDOS_COMPLEMENTO_PERIODO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 1,2");
}

// Net value of the quotes per payment term. Terms are told apart by their description alone.
bool TConsulta::Rel_Relacao_Orcamento_Prazo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DESCRICAOPRAZO, SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_ORCAMENTO_PRAZO",
                                               false, caNenhuma) +
                                    " GROUP BY 1 ORDER BY 1");
}

// Gross value is computed here as quantity times unit price, so 3 at 10 shows 30, while discount
// and net value come from the view as stored.
bool TConsulta::Rel_Relacao_Orcamento_Analitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMERO, CODEXCLIENTE, NOMECLIENTE, DATAEMISSAO, ORDEM, "
                                               "CODEXPRODUTO, NOMEPRODUTO, REFERENCIA, DESCGRADE, QUANTIDADE, "
                                               "VALORUNITARIO, QUANTIDADE * VALORUNITARIO AS VALORBRUTO, DESCONTO, "
                                               "VALORLIQUIDO, DESCRICAOPRAZO FROM RELATORIO.RELACAO_ORCAMENTO",
                                               false, caNenhuma) +
                                    " ORDER BY NUMERO, CODEXPRODUTO");
}

// The keys are listed as 3,2,1, but their order does not affect the grouping; the sort does matter
// and runs by launch date and then external code.
bool TConsulta::Rel_PreVenda_Sintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NOMEDESTINATARIO, CODEXPREVENDA, DATALANCAMENTO, "
                                               "SUM(VALORBRUTO) AS VALORBRUTO, SUM(VALORACRESCIMO) AS VALORACRESCIMO, "
                                               "SUM(VALORDESCONTO) AS VALORDESCONTO, SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PREVENDA",
                                               false, caNenhuma) +
                                    " GROUP BY 3,2,1 ORDER BY 3,2");
}

// Item rows of the same view the synthetic report adds up, so equal filters give matching totals.
// Sorted by external code and company.
bool TConsulta::Rel_PreVenda_Analitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEMPRESA, CODEXPREVENDA, CODEXDESTINATARIO, NOMEDESTINATARIO, "
                                               "CODEXVENDEDOR, NOMEVENDEDOR, DATALANCAMENTO, QUANTIDADE, VALORUNITARIO, "
                                               "VALORBRUTO, VALORACRESCIMO, VALORDESCONTO, VALORLIQUIDO, CODEXPRODUTO, "
                                               "NOMEPRODUTO FROM RELATORIO.RELACAO_PREVENDA",
                                               false, caNenhuma) +
                                    " ORDER BY 2,1");
}

// The user who cancelled is a key, so cancellations of one product on one day by two users give
// two rows.
bool TConsulta::Rel_ItensCanceladosPedido(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAEMISSAO, CODEXPRODUTO, DESCRICAOPRODUTO, USUARIOCANCELAMENTO, "
                                               "SUM(QUANTIDADE) AS QUANTIDADE "
                                               "FROM RELATORIO.RELACAO_ITENS_CANCELADOS_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4 ORDER BY 1,3");
}

// The cast keeps the time and drops the date, and that time is a key: cancellations at 20:05 and
// 20:10 stay apart, while the same time on two days would merge. Position 6 is the sum, hence the
// jump from 5 to 7.
bool TConsulta::Rel_ItemCanceladoMesa(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT MESA, CODIGOPRODUTO, NOMEPRODUTO, CODFUNCIONARIO, NOMEFUNCIONARIO, "
                                               "SUM(QUANTIDADE) AS QUANTIDADE, DATACANCELAMENTO::time AS HORACANCELAMENTO "
                                               "FROM RELATORIO.ITEM_CANCELADO_MESA",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,7 ORDER BY 1,3");
}

// Groups the live items of table orders by table. The count runs over the joined item rows, so a
// table with 4 live items worth 100 together shows 4 and an average of 25. Period and company come
// from the arguments, not from the object's filters.
bool TConsulta::Rel_Pedido_Mesa_Ticket_Medio(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                             std::int64_t pCodEmpresa) {
  // A cancelled line is neither sold nor a client served.
  const std::string valor = "CAST( SUM( COALESCE( TPedidoItem.VALORLIQUIDO , 0 ) ) AS NUMERIC(18,2) )";
  const std::string sql = ConverteClasseToSQL(Maiusculas(
      "SELECT DISTINCT TPedido.MESA AS MESA , " + valor + " AS VALOR , COUNT( TPedido.MESA ) AS NUMEROPESSOA , " +
      valor + " / NULLIF( COUNT( TPedido.MESA ) , 0 ) AS TICKETMEDIOMESA FROM TPedidoItem INNER JOIN TPedido ON "
      "TPedido.CODIGO = TPedidoItem.CODIGOPEDIDO WHERE TPedido.MESA > 0 AND TPedido.STATUS = 'N' AND "
      "TPedidoItem.CANCELADO = 'N' AND TPedido.CODEMPRESA = '" + std::to_string(pCodEmpresa) +
      "' AND TPedido.DATAEMISSAO BETWEEN " + DataSQL(pDataInicio) + " AND " + DataSQL(pDataFim) +
      " GROUP BY 1  ORDER BY 1"));
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}


namespace {

// One row per live item of the company's table orders of the period: its value, discounts and
// surcharges, its order's net value without tip and cover charge, and its complements. The waiter
// is the person of the item's attendant; else, where the order's seller is its operator's person or
// none, the operator's person; else the seller. The seller is a person and the operator a user: they
// are compared as persons, or a seller whose key happened to equal the operator's user key would
// lose the sale.
std::string SqlItensGarcom(const std::string& empresa, Date inicio, Date fim) {
  // Quantity times price, with a missing value counted as 0. The text is reused inside the net
  // value below, so both follow any change.
  const std::string bruto = "COALESCE(i.pei_vl_quantidade, 0) * COALESCE(i.pei_vl_valorunitario, 0)";
  // The item's own discount plus its part of the order's discount. It is put in brackets where it
  // is subtracted, or the second term would be added back.
  const std::string desconto = "COALESCE(i.pei_vl_desconto, 0) + COALESCE(i.pei_vl_desconto_pedido, 0)";
  const std::string acrescimo = "COALESCE(i.pei_vl_acrescimo, 0) + COALESCE(i.pei_vl_acrescimo_pedido, 0)";
  // Adds up the complements of one kind, price times quantity; '%s' marks where the kind's letter
  // goes. Two units at 3 give 6, and an item with no complement of that kind gives 0.
  const std::string complemento = "COALESCE(SUM(CASE WHEN x.com_fl_tipo = '%s' THEN COALESCE(x.com_vl_preco, 0) * "
                                  "COALESCE(c.pic_vl_quantidade, 0) END), 0)";
  // Works on a copy of the template, so it can be filled once for 'R' and once for 'A'.
  auto tipo = [&](const char* t) {
    std::string s = complemento;
    s.replace(s.find("%s"), 2, t);
    return s;
  };
  // The complement joins repeat an item once per complement. Grouping by the twelve plain columns,
  // the item's key among them, folds it back into one row, so its value is not multiplied. Net is
  // gross less discount plus surcharge: 100 - 10 + 5 = 95. A sale without a time counts as
  // midnight. The text ends after the closing bracket, ready for the caller's SELECT.
  return "WITH item AS (SELECT p.ped_cd_pedido AS codpedido, i.pei_cd_pedidoitem AS codpedidoitem, "
         "CASE WHEN COALESCE(i.pei_cd_atendente, 0) > 0 THEN (SELECT u.usu_cd_pessoa FROM usuario u WHERE "
         "u.usu_cd_usuario = i.pei_cd_atendente AND u.usu_cd_empresa = p.ped_cd_empresa) "
         "WHEN COALESCE(p.ped_cd_vendedor, 0) = 0 OR p.ped_cd_vendedor = (SELECT u.usu_cd_pessoa FROM usuario u "
         "WHERE u.usu_cd_usuario = p.ped_cd_operador) THEN (SELECT u.usu_cd_pessoa FROM usuario u WHERE "
         "u.usu_cd_usuario = p.ped_cd_operador) ELSE p.ped_cd_vendedor END AS cod_vendedor, " +
         bruto + " AS vl_total, " + desconto + " AS vl_descconto, " + acrescimo + " AS vl_acrescimo, ROUND(" + bruto +
         " - (" + desconto + ") + " + acrescimo + ", 2) AS vl_liquido, "
         "ROUND(COALESCE(p.ped_vl_valorliquido, 0) - COALESCE(p.ped_vl_couvert, 0) - COALESCE(p.ped_vl_gorjeta, 0), "
         "2) AS vl_liquido_pedido, COALESCE(p.ped_fl_status, 'N') AS status, "
         "p.ped_dt_emissao::date + COALESCE(p.ped_tm_venda, TIME '00:00') AS DATAHORAEMISSAO, "
         "p.ped_cd_empresa AS codempresa, p.ped_cd_destinatario AS CODDESTINATARIO, " +
         tipo("R") + " AS DescontosComplementos, " + tipo("A") +
         " AS AcrescimosComplementos FROM pedido_item i JOIN pedido p ON p.ped_cd_pedido = i.pei_cd_pedido "
         "LEFT JOIN pedido_item_complemento c ON c.pic_cd_pedidoitem = i.pei_cd_pedidoitem "
         "LEFT JOIN complementos x ON x.com_cd_complemento = c.pic_cd_complemento "
         "WHERE COALESCE(p.ped_cd_mesa, 0) > 0 AND COALESCE(i.pei_fl_cancelado, 'N') <> 'S' AND p.ped_cd_empresa = " +
         empresa + " AND p.ped_dt_emissao BETWEEN " + DataSQL(inicio) + " AND " + DataSQL(fim) +
         " GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12) ";
}

}  // namespace

// Adds the report's SELECT to the items of SqlItensGarcom: one row per waiter when aSintetico is
// set, otherwise one per item. Tip and cover charge are shown as columns either way; aGorjeta and
// aCouvert decide whether they also enter the net value.
bool TConsulta::Rel_VendasPorGarcom(qv::data::DataSet& aCds, Date aDataInicio, Date aDataFim, bool aSintetico,
                                    bool aGorjeta, bool aCouvert, bool aFiltraDataHora,
                                    const std::string& aDataHoraInicio, const std::string& aDataHoraFim) {
  // The item's net value in the WITH block leaves complements out, so they are brought in here,
  // additions first and reductions after.
  const std::string liquido = "(item.vl_liquido + item.AcrescimosComplementos - item.DescontosComplementos)";
  // An order whose net value without tip and cover charge is 0 shares out nothing.
  auto parte = [&](const char* coluna) {
    // Splits an order's charge in proportion to net value: an item of 50 in an order of 200 with a
    // tip of 20 gets 50 * 20 / 200 = 5.00. Each part is rounded by itself, so the parts may miss
    // the charge by a few cents.
    return "COALESCE(ROUND(" + liquido + " * COALESCE(pedido." + coluna + ", 0) / NULLIF(item.vl_liquido_pedido, 0), 2), 0)";
  };
  const std::string gorjeta = parte("ped_vl_gorjeta");
  const std::string couvert = parte("ped_vl_couvert");
  // Ticked in the window, the net value takes the item's share of the tip and of the cover charge.
  const std::string liquidoFinal = liquido + (aGorjeta ? " + " + gorjeta : "") + (aCouvert ? " + " + couvert : "");
  // An item whose waiter cannot be found is kept under code 0 and the name 'VENDEDOR', so its
  // value does not vanish from the totals.
  const std::string vendedor =
      "COALESCE(vendedor.pes_cd_pessoa, 0) AS codvendedor, COALESCE(vendedor.pes_cd_codigo_externo, 0) AS "
      "codexvendedor, COALESCE(vendedor.pes_ds_nome, 'VENDEDOR') AS nomevendedor, ";
  // The period and company are applied inside the WITH block, before shares and filters; the
  // optional moments can only narrow that period further.
  std::string sql = SqlItensGarcom(Empresa(), aDataInicio, aDataFim);
  if (aSintetico)
    sql += "SELECT " + vendedor + "SUM(item.vl_total) AS valorbruto, SUM(item.vl_descconto + "
           "item.DescontosComplementos) AS desconto, SUM(item.vl_acrescimo + item.AcrescimosComplementos) AS acrescimo, "
           "SUM(" + gorjeta + ") AS gorjeta, SUM(" + couvert + ") AS couvert, SUM(" + liquidoFinal +
           ") AS valorliquidodescontado";
  else
    sql += "SELECT pedido.ped_cd_numeropedido AS numeropedido, pedido.ped_cd_mesa AS mesa, item.CODDESTINATARIO AS "
           "coddestinatario, COALESCE(cliente.pes_cd_codigo_externo, 0) AS codexdestinatario, "
           "COALESCE(cliente.pes_ds_nome, 'CONSUMIDOR FINAL') AS nomedestinatario, " + vendedor +
           "pedido.ped_dt_emissao::date AS dataemissao, item.status AS status, item.vl_total AS valorbruto, "
           "item.vl_descconto + item.DescontosComplementos AS desconto, item.vl_acrescimo + "
           "item.AcrescimosComplementos AS acrescimo, " + gorjeta + " AS gorjeta, " + couvert + " AS couvert, " +
           liquidoFinal + " AS valorliquidodescontado, pedido.ped_tm_venda AS horavenda";
  // Common to both shapes. The cash desk, terminal, customer and seller are left joins, so an item
  // missing any of them still counts.
  sql += " FROM item JOIN pedido ON pedido.ped_cd_pedido = item.codpedido LEFT JOIN caixa.caixa cai ON "
         "cai.cai_cd_caixa = pedido.ped_cd_caixa LEFT JOIN pdv ON pdv.pdv_cd_pdv = cai.cai_cd_pdv LEFT JOIN pessoa "
         "cliente ON cliente.pes_cd_pessoa = item.CODDESTINATARIO LEFT JOIN pessoa vendedor ON vendedor.pes_cd_pessoa "
         "= item.cod_vendedor";
  std::string filtro;
  // The filter comes back as bare conditions without WHERE, because the moment range may have to
  // join it.
  MontaFiltroView(filtro);
  // The moments come from the window's date and time boxes; quoted as any text all the same.
  if (aFiltraDataHora)
    filtro += (filtro.empty() ? "" : " and ") + std::string(" DATAHORAEMISSAO BETWEEN ") +
              qv::core::SqlTexto(aDataHoraInicio) + " and " + qv::core::SqlTexto(aDataHoraFim) + " ";
  // Three cases meet here: view filters, the moment range, or both joined by "and". With neither,
  // no WHERE is written.
  if (!filtro.empty()) sql += " WHERE " + filtro;
  // The names are the aliases of the select list: PostgreSQL folds unquoted names to lower case,
  // so CODVENDEDOR finds codvendedor. The detailed form starts with the same waiter keys, so both
  // reports list waiters in one sequence.
  sql += aSintetico ? " GROUP BY CODVENDEDOR, CODEXVENDEDOR, NOMEVENDEDOR ORDER BY NOMEVENDEDOR, CODEXVENDEDOR"
                    : " ORDER BY NOMEVENDEDOR, CODEXVENDEDOR, DATAEMISSAO, NUMEROPEDIDO";
  SetCamposDaConsulta({});
  return ExecutaRelatorio(aCds, sql);
}


namespace {

// The slot size the hour members hand the server unquoted: digits only, so no text of the caller's
// ever becomes part of the statement.
std::string MinutosAgrupamento(const std::string& pAgrupaHorario) {
  // Empty means no slot size was chosen, and the caller then leaves the argument out of the
  // function call.
  if (pAgrupaHorario.empty()) return {};
  // At most six digits keeps the value at 999999 or below, which fits an int, and the character
  // test also refuses signs, spaces and decimal points.
  if (pAgrupaHorario.size() > 6 || pAgrupaHorario.find_first_not_of("0123456789") != std::string::npos)
    throw qv::core::AppError("Agrupamento de horário inválido: " + pAgrupaHorario, "Programador favor verificar");
  // Passing through an integer drops leading zeros: "015" goes to the server as 15.
  return std::to_string(qv::text::InteiroCampo<int>(pAgrupaHorario, "Agrupamento de horário"));
}

// Calls the server function with two arguments or three: without a slot size "(start,end)", with
// "30" "(start,end,30)". Leaving the argument out relies on the function accepting the shorter
// form.
std::string FonteVendaPorHorario(Date inicio, Date fim, const std::string& agrupa) {
  const std::string minutos = MinutosAgrupamento(agrupa);
  return " FROM RELATORIO.VENDA_POR_HORARIO(" + DataSQL(inicio) + "," + DataSQL(fim) +
         (minutos.empty() ? "" : "," + minutos) + ")";
}

// The 24 hours of the day, each labelled 'DE hh:00 ÀS hh:59' and holding every second of `coluna`
// up to the next hour, so a sale at hh:59:30 is not lost between two of them.
std::string PorHora(const std::string& coluna,
                    const std::function<std::string(const std::string& rotulo, const std::string& dentro)>& parte) {
  // Each hour is a SELECT of its own, written by `parte` from the label and the condition, and the
  // 24 are joined with UNION ALL. They must return the same columns.
  std::string sql;
  for (int h = 0; h < 24; ++h) {
    char rotulo[32], de[16], ate[16];
    // The quotes are part of the label, as it is pasted into the statement as a text literal.
    // Two-digit hours make the labels sort in the order of the day.
    std::snprintf(rotulo, sizeof rotulo, "'DE %02d:00 ÀS %02d:59'", h, h);
    std::snprintf(de, sizeof de, "'%02d:00:00'", h);
    // For the last hour this gives '24:00:00', which PostgreSQL accepts as the end of the day, so
    // 23:59:59 still falls inside.
    std::snprintf(ate, sizeof ate, "'%02d:00:00'", h + 1);
    // Lower bound included, upper bound excluded: a sale at exactly 15:00:00 belongs to the 15
    // o'clock label and to no other.
    sql += (h ? " UNION ALL " : "") + parte(rotulo, coluna + " >= " + de + " AND " + coluna + " < " + ate);
  }
  return sql;
}

}  // namespace

bool TConsulta::Rel_VendasPorHorario(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFinal,
                                     const std::string& pAgrupaHorario) {
  std::string filtro;
  // Taken before the statement is built, because the conditions belong inside the WITH block,
  // where the function's columns are visible.
  MontaFiltroView(filtro);
  // One row per order and time: the order's net value once, however many lines it has, and two
  // orders of equal value at one time both counted.
  std::string sql = "WITH VENDAS AS ( SELECT VALORLIQUIDOPED AS VALORVENDIDO, HORAVENDAAGRUPADA AS HORAVENDA, "
                    "NUMEROPEDIDO" + FonteVendaPorHorario(pDataInicio, pDataFinal, pAgrupaHorario) +
                    (filtro.empty() ? "" : " WHERE " + filtro) + " GROUP BY 1,2,3 ORDER BY 2 ) ";
  // Grouping by the label makes an hour without sales return no row. Without it, the sum would
  // give a NULL row for each empty hour. The time tested is the slot time, renamed HORAVENDA in
  // the block.
  sql += PorHora("VENDAS.HORAVENDA", [](const std::string& rotulo, const std::string& dentro) {
    return "SELECT SUM(VENDAS.VALORVENDIDO) AS VALORVENDIDO, " + rotulo + " AS DESCRICAOHORARIO FROM VENDAS WHERE " +
           dentro + " GROUP BY 2";
  });
  // Applies to the whole union, not to its last part, and sorts the hours by their label.
  sql += " ORDER BY 2";
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}

// Lists the orders behind each hour of Rel_VendasPorHorario instead of adding them up. Function,
// filters and hour labels are the same.
bool TConsulta::Rel_VendasPorHorarioAnalitico(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFinal,
                                              const std::string& pAgrupaHorario) {
  std::string filtro;
  MontaFiltroView(filtro);
  // The block is not grouped here, so an order with several lines may appear in it several times;
  // the grouping in each hour's SELECT removes the repeats.
  std::string sql = "WITH VENDAS AS ( SELECT NUMEROPEDIDO, VALORBRUTOPED, VALORLIQUIDOPED, HORAVENDAAGRUPADA, "
                    "HORAVENDA" + FonteVendaPorHorario(pDataInicio, pDataFinal, pAgrupaHorario) +
                    (filtro.empty() ? "" : " WHERE " + filtro) + " ) ";
  // The hour is decided by the slot time, while the real sale time is returned as well under
  // HORASVENDA. All six columns are keys, so rows identical in every column become one.
  sql += PorHora("VENDAS.HORAVENDAAGRUPADA", [](const std::string& rotulo, const std::string& dentro) {
    return "SELECT VENDAS.NUMEROPEDIDO, VENDAS.VALORBRUTOPED, VENDAS.VALORLIQUIDOPED, " + rotulo +
           " AS DESCRICAOHORARIO, VENDAS.HORAVENDAAGRUPADA, VENDAS.HORAVENDA AS HORASVENDA FROM VENDAS WHERE " +
           dentro + " GROUP BY 1,2,3,4,5,6";
  });
  // Hour label, slot time, sale time, then order number, so the rows read chronologically within
  // each label.
  sql += " ORDER BY 4,5,6,1";
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}

// Quantities and values of complements per time slot. Unlike the other hour reports, it shows the
// slots as the server function returns them, without the 24 labels.
bool TConsulta::Rel_Venda_Por_Horario_Complemento(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim,
                                                  int pMinutos) {
  std::string filtro;
  MontaFiltroView(filtro);
  const std::string sql =
      "SELECT HORAVENDAAGRUPADA, NOMECOMPLEMENTO, SUM(QUANTIDADE) QUANTIDADE, SUM(VALORCOMPLEMENTO) VALORCOMPLEMENTO "
      "FROM RELATORIO.VENDAS_POR_HORARIO_COMPLEMENTO(" + DataSQL(pDataInicio) + "," + DataSQL(pDataFim) + "," +
      std::to_string(pMinutos > 0 ? pMinutos : 1) + " ) " + (filtro.empty() ? "" : " WHERE " + filtro) +
      " GROUP BY 1,2 ORDER BY 1,3,2";
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}

}  // namespace qv::reports

namespace qv::reports {

// One row per seller with net, gross, discount and surcharge added up. The seller's code is a key,
// so two sellers with one name keep separate totals.
bool TConsulta::Rel_PedidoPorVendedorSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODVENDEDOR, NOMEVENDEDOR, SUM(VALORLIQUIDO) as VALORLIQUIDO, "
                                               "SUM(VALORBRUTO) as VALORBRUTO, SUM(DESCONTO) AS DESCONTO, "
                                               "SUM(ACRESCIMO) AS ACRESCIMO FROM RELATORIO.RELACAO_PEDIDO_VENDEDOR",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 2");
}

// The orders behind the synthetic totals, from the same view, sorted by seller's name and then
// order number.
bool TConsulta::Rel_PedidoPorVendedorAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NOMEDESTINATARIO, NOMEVENDEDOR, NUMEROPEDIDO, DATAEMISSAO, "
                                               "VALORLIQUIDO, VALORBRUTO, DESCONTO, ACRESCIMO "
                                               "FROM RELATORIO.RELACAO_PEDIDO_VENDEDOR",
                                               false, caNenhuma) +
                                    " ORDER BY 2,3");
}

}  // namespace qv::reports
