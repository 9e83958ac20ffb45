// Members of the sales windows: the order search list, the stock of a product per location, the
// rows an order prints from, the commission tables' lists and the checkout terminals.

#include "reports/Consulta.h"

#include <string>

#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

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
                " ORDER BY CODIGOPEDIDO, ORDEMITEM, CODIGOPEDIDOITEM");
}

bool TConsulta::PegaDadosFormasPagamentosVariosPedidosNfe(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT TIPOPAGAMENTO, SUM(VALORPAGO) AS VALORPAGO "
                                               "FROM PEGADADOSPEDIDOPAGAMENTOVARIOSPEDIDOSNFE",
                                               false, caComFiltros) +
                                    " GROUP BY TIPOPAGAMENTO ORDER BY TIPOPAGAMENTO");
}

namespace {
constexpr const char* kPesquisaOrcamento =
    "SELECT CODIGOORCAMENTO, CODEMPRESA, NUMEROORCAMENTO, NOMEDESTINATARIO, DATAEMISSAO, STATUSORCAMENTO, "
    "VALORBRUTO, DESCONTO, VALORLIQUIDO, NUMEROPEDIDO, EMAILDESTINATARIO FROM PESQUISAORCAMENTO";
constexpr const char* kPesquisaConsignacao =
    "SELECT CODIGO, CODEMPRESA, NUMEROCONSIGNACAO, CODEXDESTINATARIO, NOMEDESTINATARIO, CODEXVENDEDOR, NOMEVENDEDOR, "
    "DATAEMISSAO, DATARETORNO, STATUS, NUMEROPEDIDO, NUMERONFE, VALORLIQUIDO, GEROUPEDIDO, GEROUNFE, TIPOCONSIGNACAO, "
    "DATAPROVA, DATARETIRADA, DATAENTREGA, STATUSFINANCEIRO FROM PESQUISACONSIGNACAO";
}  // namespace

bool TConsulta::pesquisaconsignacao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(kPesquisaConsignacao, false, caComFiltros) + " ORDER BY NUMEROCONSIGNACAO");
}

TConsulta::TTotalPesquisa TConsulta::PaginaConsignacao(qv::data::DataSet& pCds, int pLimite, int pDeslocamento) {
  return ExecutaPagina(pCds, ComFiltrosView(kPesquisaConsignacao, false, caComFiltros),
                       " ORDER BY NUMEROCONSIGNACAO DESC", pLimite, pDeslocamento);
}

bool TConsulta::PesquisaTabelPrecoConsignacao(qv::data::DataSet& pCds, std::int64_t pCodProduto) {
  return ExecutaRelatorio(pCds, "SELECT CODIGO, DESCRICAO, VALORAVISTA, VALORAPRAZO FROM "
                                "PESQUISA_PRODUTO_PRECO_CONSIGNACAO WHERE CODPRODUTO = " +
                                    std::to_string(pCodProduto) + " ORDER BY CODIGO");
}

bool TConsulta::pesquisaOrcamento(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(kPesquisaOrcamento, false, caComFiltros) + " ORDER BY NUMEROORCAMENTO");
}

TConsulta::TTotalPesquisa TConsulta::PaginaOrcamento(qv::data::DataSet& pCds, int pLimite, int pDeslocamento) {
  return ExecutaPagina(pCds, ComFiltrosView(kPesquisaOrcamento, false, caComFiltros), " ORDER BY NUMEROORCAMENTO DESC",
                       pLimite, pDeslocamento);
}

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

bool TConsulta::EstoqueProdutoGrade(std::int64_t pCodGrade, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, "SELECT codproduto AS codigoproduto, codlocalestoque AS codigolocalestoque, "
                                "descricao AS nomelocalestoque, fiscal AS quantidadefiscal, reserva AS "
                                "quantidadereserva, usoconsumo AS quantidadeusoconsumo, consignado AS "
                                "quantidadeconsignacao, principal FROM ESTOQUE_PRODUTO_LOCAL(" + Empresa() + ", 0, " +
                                    std::to_string(pCodGrade) + ")");
}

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

bool TConsulta::ImprimirOrdemServico(qv::data::DataSet& pCdsDados, qv::data::DataSet& pCdsProdutosOS,
                                     qv::data::DataSet& pCdsSericosOS, std::int64_t pCodigoOrdemServico) {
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
  ExecutaRelatorio(pCdsProdutosOS, "SELECT ORDEMPRODUTO, QUANTIDADEPRODUTO, UNITARIOPRODUTO, TOTALPRODUTO, "
                                   "CODEXPRODUTO, DESCRICAOPRODUTO, NOMETECNICORESPONSAVEL, DESCRICAOMARCA, DESCONTO "
                                   "FROM IMPRESSAOORDEMSERVICOPRODUTOS" + filtro + " ORDER BY NOMETECNICORESPONSAVEL, ORDEMPRODUTO");
  ExecutaRelatorio(pCdsSericosOS, "SELECT ORDEMSERVICO, QUANTIDADESERVICO, UNITARIOSERVICO, TOTALSERVICO, "
                                  "CODEXSERVICO, DESCRICAOSERVICO, NOMETECNICORESPONSAVEL "
                                  "FROM IMPRESSAOORDEMSERVICOSERVICOS" + filtro + " ORDER BY NOMETECNICORESPONSAVEL, ORDEMSERVICO");
  return true;
}

namespace {
constexpr const char* kColunasImpressaoConsignacao =
    "CODIGO, NUMEROCONSIGNACAO, DATAEMISSAO, DATARETORNO, CODEXDEST, NOMEDEST, CODEXVENDEDOR, NOMEVENDEDOR, "
    "STATUS, VALORBRUTO, VALORDESCONTO, VALOROUTROS, VALORLIQUIDO, OBSERVACAO, ORDEM, CODEXPROD, DESCRICAOPROD, "
    "QUANTIDADE, VALOR, VALORTOTAL, VALORTITULORECEBER";
}

bool TConsulta::PesquisaDemonstrativoLocacao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, CODEMPRESA, DESCRICAO FROM "
                                               "PESQUISADEMONSTRATIVOLOCACAO",
                                               false, caComFiltros) +
                                    " ORDER BY CODEXTERNO, CODIGO");
}

bool TConsulta::PesquisaExportacaoContribuicao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO AS CODCONSIGNACAO, CODDESTINATARIO, NUMEROCONSIGNACAO, "
                                               "NOMEDESTINATARIO, CPF AS CPFDESTINATARIO, VALORDINHEIRO, "
                                               "VALORCARTAO, VALORNOTAS, VALORCHEQUE, "
                                               "VALORCARTEIRADIGITAL + VALORPIX AS VALORCARTEIRADIGITAL "
                                               "FROM PESQUISAEXPORTACONSIGNACAO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROCONSIGNACAO, CODIGO");
}

bool TConsulta::ImprimirDemonstrativoLocacao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, DATAIMPRESSAOINICIO, DATAIMPRESSAOFIM, VALORDINHEIRO, "
                                               "VALORCARTAO, VALORNOTAS, VALORCARTEIRASDIGITAIS, DESTINATARIO, CPF "
                                               "FROM IMPRESSAODEMONSTRATIVOLOCACAO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROCONSIGNACAO");
}

bool TConsulta::imprimirconsignacao(qv::data::DataSet& pCds, std::int64_t pCodigo) {
  return ExecutaRelatorio(pCds, std::string("SELECT ") + kColunasImpressaoConsignacao +
                                    " FROM IMPRESSAOCONSIGNACAO WHERE CODIGO = " + std::to_string(pCodigo) +
                                    " AND CODEMPRESA = " + Empresa() + " GROUP BY " + kColunasImpressaoConsignacao +
                                    " ORDER BY ORDEM");
}

bool TConsulta::imprimirconsignacaorecibo(qv::data::DataSet& pCds, std::int64_t pCodigo) {
  return ExecutaRelatorio(pCds, std::string("SELECT ") + kColunasImpressaoConsignacao +
                                    ", VALORRECEBIDO FROM IMPRESSAOCONSIGNACAORECIBO(" + Empresa() +
                                    ") WHERE CODIGO = " + std::to_string(pCodigo) + " ORDER BY ORDEM");
}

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

bool TConsulta::pesquisaComissaoDados(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, DESCRICAO, TIPOCOMISSAO, CODEMPRESA "
                                               "FROM PESQUISACOMISSAO_DADOS",
                                               false, caComFiltros) +
                                    " ORDER BY CODEXTERNO, CODIGO");
}

bool TConsulta::pesquisaComissaoDadosProduto(qv::data::DataSet& pCds, std::int64_t pCodigoEmpresa,
                                             std::int64_t pCodigoComissaoDados) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODIGO, CODCOMISSAODADOS, CODPRODUTOCOMISSAODADOS, CODIGOEXTERNOPRODUTO, "
                           "NOMEPRODUTO, PERCENTCOMISSAOAVISTA, PERCENTCOMISSAOAPRAZO, CODGRUPO "
                           "FROM PESQUISACOMISSAODADOSPRODUTO(" + std::to_string(pCodigoEmpresa) + ", " +
                               std::to_string(pCodigoComissaoDados) + ")",
                           false, caComFiltros));
}

bool TConsulta::PesquisaPdvConfiguracao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, NOMEPDV, PDVCAIXA, ULTIMAALTERACAO, "
                                               "CONFIGPDV FROM PESQUISA_PDV_CONFIGURACAO",
                                               false, caComFiltros) +
                                    " ORDER BY CODEXTERNO, CODIGO");
}

bool TConsulta::PesquisaBem(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXBEM, DESCRICAOBEM, CODEXCLIENTE, NOMECLIENTE, "
                                               "TIPOBEM, MARCAGERAL, MODELOGERAL, NUMEROSERIE, ACESSORIOGERAL, "
                                               "PLACAVEICULO, FABRICANTEVEICULO, MODELOVEICULO, ANOVEICULO, "
                                               "CHASSIVEICULO, CODEMPRESA FROM PESQUISABEM",
                                               false, caComFiltros) +
                                    " ORDER BY CODEXBEM, CODIGO");
}

bool TConsulta::pesquisaOrdemServico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, NUMEROORDEMSERVICO, DATAEMISSAO, DATAENTREGA, "
                                               "CODEXDESTINATARIO, NOMEDESTINATARIO, VALORPRODUTOS, VALORSERVICO, "
                                               "VALORDESCONTO, VALORLIQUIDO, STATUS, CODEMPRESA, STATUSFINANCEIRO, "
                                               "PLACAVEICULOBEM, CODNFEGERADA, CODNFSEGERADA FROM "
                                               "PESQUISAORDEMSERVICO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROORDEMSERVICO, CODIGO");
}

bool TConsulta::Rel_RelacaoFormaPagamentoPedidoSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT TIPOPAGAMENTO, NOMETIPOPAGAMENTO, SUM(VALORPAGO) AS VALORPAGO "
                                               "FROM RELATORIO.RELACAO_FORMAPAGAMENTO_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY TIPOPAGAMENTO");
}

bool TConsulta::Rel_RelacaoFormaPagamentoPedidoAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAEMISSAO, NOMEDESTINATARIO, TIPOPAGAMENTO, "
                                               "NOMETIPOPAGAMENTO, NUMEROPEDIDO, VALORPAGO "
                                               "FROM RELATORIO.RELACAO_FORMAPAGAMENTO_PEDIDO",
                                               false, caNenhuma) +
                                    " ORDER BY NOMETIPOPAGAMENTO,DATAEMISSAO,NOMEDESTINATARIO");
}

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
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDO, VINCULODOCUMENTO, CODEMPRESA, CODPRODUTO, "
                                               "CODEXPRODUTO, NOMEPRODUTO, CODGRUPO, CODEXGRUPO, NOMEGRUPO, "
                                               "VALORUNITARIO, STATUS, SUM(QUANTIDADE) AS QUANTIDADE, "
                                               "SUM(VALORTOTAL) AS VALORTOTAL, SUM(DESCONTO) AS DESCONTO, "
                                               "SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PRODUTO_GRADE_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8,9,10,11 ORDER BY 9,1,6");
}

bool TConsulta::Rel_ProdutoGradePorPedidoData(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEMPRESA, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, "
                                               "DATAEMISSAO, VALORUNITARIO, STATUS, SUM(QUANTIDADE) QUANTIDADE, "
                                               "SUM(VALORTOTAL) VALORTOTAL, SUM(DESCONTO) DESCONTO, "
                                               "SUM(VALORLIQUIDO) VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PRODUTO_GRADE_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7 ORDER BY 5,1,4");
}

bool TConsulta::Rel_ProdutoGradePorPedidoGrupoSimplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, CODEXGRUPO, NOMEGRUPO, "
                                               "VALORUNITARIO, STATUS, SUM(QUANTIDADE) as QUANTIDADE, "
                                               "SUM(VALORTOTAL) as VALORTOTAL, SUM(DESCONTO) as DESCONTO, "
                                               "SUM(VALORLIQUIDO) as VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PRODUTO_GRADE_PEDIDO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6 ORDER BY 4,2");
}

bool TConsulta::Rel_RelacaoVendasPorFabricanteSintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODFABRICANTE, "
                                               "NOMEFABRICANTE, SUM(QUANTIDADE) AS QUANTIDADE, VALORUNITARIO, "
                                               "SUM(DESCONTO) AS DESCONTO, SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_VENDAS_POR_FABRICANTE",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,7 ORDER BY 5,2");
}

bool TConsulta::Rel_RelacaoVendasPorFabricanteAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDO, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODGRUPO, "
                                               "NOMEGRUPO, CODFABRICANTE, NOMEFABRICANTE, SUM(QUANTIDADE) AS "
                                               "QUANTIDADE, VALORUNITARIO, SUM(DESCONTO) AS DESCONTO, "
                                               "SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_VENDAS_POR_FABRICANTE",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8,10 ORDER BY 8,1,6");
}

bool TConsulta::Rel_RelacaoCartaoPorPedido(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDO, DATAEMISSAO, CODEMPRESA, CODADMINISTRADORA, "
                                               "CODEXADMINISTRADORA, NOMEADMINISTRADORA, BOMPARA, PARCELA, VALOR, "
                                               "VALORRECEBIDO, NUMERODOCUMENTO, STATUS "
                                               "FROM RELATORIO.RELACAO_PEDIDO_CARTAO",
                                               false, caNenhuma) +
                                    " ORDER BY 6,2");
}

bool TConsulta::Rel_TotalPedidoPorDia(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAEMISSAO, SUM(VALORLIQUIDO) AS VALORLIQUIDO "
                                               "FROM RELATORIO.RELACAO_PEDIDO_POR_DIA",
                                               false, caNenhuma) +
                                    " GROUP BY 1 ORDER BY 1");
}

namespace {
constexpr const char* kProdutoPedido = " FROM RELATORIO.RELACAO_PRODUTO_PEDIDO";
constexpr const char* kLinhaProdutoPedido =
    "NUMEROPEDIDO, VINCULODOCUMENTO, CODEMPRESA, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODGRUPO, CODEXGRUPO, "
    "NOMEGRUPO, VALORUNITARIO, STATUS, REFERENCIAPRODUTO, SUM(QUANTIDADE) AS QUANTIDADE, SUM(VALORTOTAL) AS "
    "VALORTOTAL, SUM(DESCONTO) AS DESCONTO, SUM(VALORLIQUIDO) AS VALORLIQUIDO";
}  // namespace

bool TConsulta::Rel_ProdutoPorPedidoGrupo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(std::string("SELECT ") + kLinhaProdutoPedido + kProdutoPedido, false, caNenhuma) +
                " GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12 ORDER BY 9,1,6");
}

bool TConsulta::Rel_ProdutoPorPedidoData(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT CODEMPRESA, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, "
                                                           "DATAEMISSAO, VALORUNITARIO, STATUS, REFERENCIAPRODUTO, "
                                                           "SUM(QUANTIDADE) QUANTIDADE, SUM(VALORTOTAL) VALORTOTAL, "
                                                           "SUM(DESCONTO) DESCONTO, SUM(VALORLIQUIDO) VALORLIQUIDO") +
                                                   kProdutoPedido,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8 ORDER BY 5,1,4");
}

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

bool TConsulta::Rel_ProdutoPorPedidoDestinatario(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT ") + kLinhaProdutoPedido +
                                                   ", NOMEDESTINATARIO, DATAEMISSAO, NOMEDESTINATARIO AS "
                                                   "TITULODESTINATARIO" +
                                                   kProdutoPedido,
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,17,18,19 ORDER BY NOMEDESTINATARIO");
}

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
    auto* f = GetPesquisa(i);
    std::string coluna = f->CampoBancoDados();
    for (auto p = coluna.find("TAG"); p != std::string::npos; p = coluna.find("TAG", p + 16))
      coluna.replace(p, 3, "tags.tag_ds_nome");
    f->SetCampoBancoDados(std::move(coluna));
  }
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

}  // namespace qv::reports
