// Members of the sales order window: its search list and the stock of a product per location.

#include "reports/Consulta.h"

#include <string>

namespace qv::reports {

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

bool TConsulta::pesquisaOrcamento(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOORCAMENTO, CODEMPRESA, NUMEROORCAMENTO, "
                                               "NOMEDESTINATARIO, DATAEMISSAO, STATUSORCAMENTO, VALORBRUTO, "
                                               "DESCONTO, VALORLIQUIDO, NUMEROPEDIDO, EMAILDESTINATARIO "
                                               "FROM PESQUISAORCAMENTO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROORCAMENTO");
}

bool TConsulta::EstoqueProdutoGrade(std::int64_t pCodGrade, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, "SELECT codproduto AS codigoproduto, codlocalestoque AS codigolocalestoque, "
                                "descricao AS nomelocalestoque, fiscal AS quantidadefiscal, reserva AS "
                                "quantidadereserva, usoconsumo AS quantidadeusoconsumo, consignado AS "
                                "quantidadeconsignacao, principal FROM ESTOQUE_PRODUTO_LOCAL(" + Empresa() + ", 0, " +
                                    std::to_string(pCodGrade) + ")");
}

}  // namespace qv::reports
