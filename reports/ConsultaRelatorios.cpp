// Catalogue members of the first hub reports: cash closing, orders per group and stock reserves.
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

// Aggregates without GROUP BY bring back one row even when no closing matches the filters, and
// COALESCE turns the NULL sums of that case into 0.
bool TConsulta::Rel_FechamentoCaixa(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT COALESCE(SUM(DINHEIRO), 0) AS DINHEIRO, COALESCE(SUM(CHEQUE), 0) AS CHEQUE, "
                           "COALESCE(SUM(CARTAO), 0) AS CARTAO, COALESCE(SUM(NOTAS), 0) AS NOTAS, "
                           "COALESCE(SUM(DESPESAS), 0) AS DESPESAS, COALESCE(SUM(TOTALVENDAS), 0) AS TOTALVENDAS, "
                           "COALESCE(SUM(SANGRIAS), 0) AS SANGRIAS, COALESCE(SUM(SUPRIMENTOS), 0) AS SUPRIMENTOS, "
                           "COALESCE(SUM(TOTALESPECIE), 0) AS TOTALESPECIE, "
                           "COALESCE(SUM(TOTALDOCUMENTOS), 0) AS TOTALDOCUMENTOS, "
                           "COALESCE(SUM(CARTEIRADIGITAL), 0) AS CARTEIRADIGITAL, "
                           "COALESCE(SUM(TRANSFBANCARIA), 0) AS TRANSFBANCARIA "
                           "FROM RELATORIO.RELACAO_FECHAMENTO_CAIXA ",
                           false, caComFiltros));
}

// Rows are grouped by name alone, so two groups sharing a name come back as one sum. The GROUP BY
// has to follow the filters, which is why it is added after ComFiltrosView has done its work.
bool TConsulta::Rel_GrupoPorPedido(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT NOMEGRUPO, SUM(VALORLIQUIDO) AS VALORLIQUIDO FROM "
                                               "RELATORIO.RELACAO_GRUPO_PEDIDO ",
                                               false, caComFiltros) +
                                    " GROUP BY 1 ORDER BY 1 ");
}

// Position 7 is the sum and is therefore left out of the grouping. QUANTIDADEFISCAL is a key, not
// a sum: reservations of 3 and 5 against a fiscal stock of 20 give one row with 20 and 8. If the
// view gave different fiscal quantities for one product and location, they would come out as
// separate rows.
bool TConsulta::Rel_Estoque_Reserva(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODLOCALESTOQUE, NOMELOCALESTOQUE, "
                           "QUANTIDADEFISCAL, SUM(QUANTIDADERESERVA) QUANTIDADERESERVA, CODEMPRESA FROM "
                           "RELATORIO.RELACAO_ESTOQUE_RESERVA ",
                           false, caComFiltros) +
                " GROUP BY 1,2,3,4,5,6,8 ORDER BY NOMEPRODUTO ");
}

// The company goes in as the function's argument, while the filters act on the rows it returns.
// Sorting is by order number, external product code and product name.
bool TConsulta::Rel_Relacao_EstoqueReservaPorPedido(qv::data::DataSet& pCds, int pCodEmpresa) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT NUMEROPEDIDO, DATAPEDIDO, CODIGOEXPRODUTO, NOMEPRODUTO, QUANTIDADE FROM "
                           "RELATORIO.RELACAO_ESTOQUE_RESERVA_PEDIDO(" +
                               std::to_string(pCodEmpresa) + ") ",
                           false, caComFiltros) +
                " ORDER BY 1,3,4 ");
}

}  // namespace qv::reports
