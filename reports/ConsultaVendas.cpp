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
