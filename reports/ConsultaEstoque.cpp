// Stock members of the query catalogue: counts, pre-counts and their conversion, monthly closings.

#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

bool TConsulta::PesquisaContagemEstoque(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, DESCRICAO, DATACONTAGEM, STATUS, "
                                               "CODNFETIPOENTRADA, CODNFETIPOSAIDA FROM PESQUISA_CONTAGEM_ESTOQUE",
                                               false, caNenhuma) +
                                    " ORDER BY 2");
}

bool TConsulta::EstoqueProdutoAjusteContagem(qv::data::DataSet& pCds, std::int64_t pCodLocalEstoque,
                                             const std::vector<std::int64_t>& pProdutos) {
  // The list is written from integers, never from text.
  std::string lista;
  for (const auto c : pProdutos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  if (lista.empty()) lista = "0";
  return ExecutaRelatorio(pCds, "SELECT m.esm_cd_produto AS CODIGOPRODUTO, "
                                "COALESCE(SUM(m.esm_vl_quantidade_movimentada), 0)::float8 AS QUANTIDADEESTOQUE "
                                "FROM estoque_movimento m WHERE m.esm_cd_empresa = " +
                                    Empresa() + " AND m.esm_cd_local_estoque = " + std::to_string(pCodLocalEstoque) +
                                    " AND m.esm_cd_produto IN (" + lista + ") GROUP BY m.esm_cd_produto");
}

bool TConsulta::PesquisaPreContagem(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, DESCRICAO, DATAPRECONTAGEM, STATUS, "
                                               "CODRESPONSAVEL, CODEXRESPONSAVEL, NOMERESPONSAVEL, CODLOCALESTOQUE "
                                               "FROM PESQUISA_PRE_CONTAGEM",
                                               false, caNenhuma) +
                                    " ORDER BY 2");
}

bool TConsulta::PesquisaDadosConversaoPreContagemParaContagem(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODPRODUTO, CODIGOEXPRODUTO, NOMEPRODUTO, SUM(QUANTIDADE) AS QUANTIDADE, "
                           "SUM(QUANTIDADE) - QUANTIDADEESTOQUE AS QUANTIDADEAJUSTE, CODUNIDADESAIDA, "
                           "STRING_AGG(CODPRECONTAGEM::text, ',') AS IDPRECONTAGENS, QUANTIDADEESTOQUE FROM "
                           "PESQUISA_DADOS_CONVERSAO_PRE_CONTAGEM_PARA_CONTAGEM",
                           false, caNenhuma) +
                " GROUP BY 1, 2, 3, 6, 8 ORDER BY 2");
}

bool TConsulta::GetEstoqueFechamento(qv::data::DataSet& pCds, Date pInicio, Date pFim) {
  return ExecutaRelatorio(pCds, "SELECT * FROM CONSULTAFECHAMENTOESTOQUE(" + DataSQL(pInicio) + "," + DataSQL(pFim) +
                                    "," + Empresa() + ")");
}

bool TConsulta::PesquisaControleUsoConsumo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, CODEMPRESA, DESCRICAO, DATAINCLUSAO FROM "
                                               "PESQUISACONTROLEUSOCONSUMO",
                                               false, caNenhuma) +
                                    " ORDER BY 2");
}

bool TConsulta::ImprimirControleUsoConsumo(qv::data::DataSet& pCds, std::int64_t pCodigo) {
  return ExecutaRelatorio(pCds, "SELECT CODIGO, CODEXTERNO, RETIRADOPOR, CODEXTERNORETIRADOPOR, NOMERETIRADOPOR, "
                                "DESCRICAO, DATAINCLUSAO, OBSERVACAO, CODPRODUTO, CODEXTERNOPRODUTO, NOMEPRODUTO, "
                                "QUANTIDADE FROM IMPRESSAOCONTROLEUSOCONSUMO WHERE CODEMPRESA = " +
                                    Empresa() + " AND CODIGO = " + std::to_string(pCodigo) + " ORDER BY 11");
}

bool TConsulta::PesquisaProducao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODIGOEXTERNO, STATUS, DATACADASTRO, DATAAUTORIZACAO, "
                                               "NUMERODOCUMENTO, TIPODOCUMENTO FROM PESQUISAPRODUCAO",
                                               false, caNenhuma) +
                                    " ORDER BY 2");
}

bool TConsulta::GetEstoqueFechamentoInventario(qv::data::DataSet& pCds, Date pData, std::int64_t pCodFechamento) {
  return ExecutaRelatorio(pCds, "SELECT * FROM CONSULTAFECHAMENTOINVENTARIO(" + DataSQL(pData) + "," + Empresa() + "," +
                                    std::to_string(pCodFechamento) + ")");
}

bool TConsulta::GetFechamentoInventarioTotal(qv::data::DataSet& pCds, Date pData, std::int64_t pCodInventario) {
  return ExecutaRelatorio(pCds, "SELECT * FROM FECHAMENTOINVENTARIOTOTAL(" + DataSQL(pData) + "," + Empresa() + "," +
                                    std::to_string(pCodInventario) + ")");
}

bool TConsulta::Relacao_Estoque_Inventario_P7(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEMPRESA, CODINVENTARIO, EXISTENTEEM, CLASSIFICACAOFISCAL, "
                                               "DESCRICAO, UNIDADE, QUANTIDADE, UNITARIO, TOTAL FROM "
                                               "RELATORIO.RELACAO_ESTOQUE_INVENTARIO_P7",
                                               false, caNenhuma) +
                                    " ORDER BY CODIGOEXTERNO, DESCRICAO");
}

bool TConsulta::Rel_Relacao_Produtos_Markup(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODPRODUTO, CODEMPRESA, CODEXPRODUTO, DESCRICAO, VALORCUSTO, "
                                               "PRECO, MARKUP, CODGRUPO, NOMEGRUPO FROM "
                                               "RELATORIO.RELACAO_PRODUTO_MARKUP",
                                               false, caNenhuma));
}

bool TConsulta::Rel_Relacao_Ultima_Alteracao_Preco_Produto(qv::data::DataSet& pCds, Date pDataInicio,
                                                           Date pDataFim) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAALTERACAO, CODEXPRODUTO, DESCRICAOPRODUTO, PRECOVENDA FROM "
                                               "RELATORIO.RELACAO_ULTIMA_ALTERACAO_PRECO_PRODUTO(" +
                                                   Empresa() + "," + DataSQL(pDataInicio) + "," +
                                                   DataSQL(pDataFim) + ")",
                                               false, caNenhuma));
}

bool TConsulta::Rel_Relacao_Variacao_Custo_Entrada(qv::data::DataSet& pCds) {
  // Month names are the client's: the server is asked for no locale.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROMES, DATAENTRADA, CODEXPRODUTO, DESCRICAO, "
                                               "SUM(VALORTOTALITEM/QUANTIDADEENTRADA) AS CUSTOMEDIO FROM "
                                               "RELATORIO.RELACAO_VARIACAO_CUSTO_ENTRADA",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4 ORDER BY 3,1,2");
}

bool TConsulta::Rel_PedidoCompra_Sintetico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROPEDIDOCOMPRA, CODEXFORNECEDOR, NOMEFORNECEDOR, "
                                               "DATAEMISSAO, DATAVENCIMENTO, DATAINICIOCONSUMO, DATAFIMCONSUMO, "
                                               "EMPRESADESTINOFANTASIA, NOMECENTROCUSTO, VALORPEDIDOCOMPRA FROM "
                                               "RELATORIO.RELACAO_PEDIDO_COMPRA_SINTETICO",
                                               false, caNenhuma) +
                                    " ORDER BY 8,1,4,3");
}

namespace {

// The old run-time's zero date goes as the day it stands for: the position reads "from the start".
std::string DataPosicao(Date d) { return "'" + (d.IsZero() ? std::string("30/12/1899") : d.ToString()) + "'"; }

std::string IntervaloPosicao(const std::string& texto) {
  if (texto.empty() || qv::data::Date::Parse(texto) == std::nullopt) return "NULL";
  return "'" + texto + "'";
}

}  // namespace

bool TConsulta::Rel_PosicaoEstoque(qv::data::DataSet& pCds, qv::data::DataSet& pCdsTotais, std::int64_t pCodigoProduto,
                                   int pCodigoEmpresa, Date pDataFechamentoEstoque, Date pDataInicio, Date pDataFim,
                                   const std::string& pDataIntervaloEstoqueInicio,
                                   const std::string& pDataIntervaloEstoqueFim, std::int64_t pLocalEstoque) {
  const std::string funcao = " FROM RELATORIO.POSICAO_ESTOQUE('" + std::to_string(pCodigoProduto) + "','" +
                             std::to_string(pCodigoEmpresa) + "'," + DataPosicao(pDataFechamentoEstoque) + "," +
                             DataPosicao(pDataInicio) + "," + DataPosicao(pDataFim) + "," +
                             IntervaloPosicao(pDataIntervaloEstoqueInicio) + "," +
                             IntervaloPosicao(pDataIntervaloEstoqueFim) + ",'" + std::to_string(pLocalEstoque) + "')";
  std::string filtro;
  MontaFiltroView(filtro);
  const std::string onde = filtro.empty() ? std::string() : " WHERE " + filtro;
  // Lines of one day in the order they were written, as the running balance adds them.
  if (!ExecutaRelatorio(pCds, "SELECT PDATADOCUMENTO, PDESCRICAO, PQUANTIDADE, PSALDO, PSALDOINICIAL, PNOMEESTOQUE, "
                              "PCODESTOQUE" +
                                  funcao + onde + " ORDER BY  1, PSEQUENCIA"))
    return false;
  ExecutaRelatorio(pCdsTotais, "SELECT PDESCRICAOTIPODOCORIGEM, SUM(PQUANTIDADE) PQUANTIDADE" + funcao + onde +
                                   " group by 1  ORDER BY  1");
  return true;
}

bool TConsulta::Rel_PosicaoEstoque_Conversao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, SUM(QUANTIDADE)QUANTIDADE FROM "
                                               "RELATORIO.POSICAO_ESTOQUE_CONVERSAO",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2 ORDER BY 1");
}

bool TConsulta::FiltroLocalEstoque(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, "SELECT DISTINCT LOCAL_ESTOQUE.LOE_DS_DESCRICAO AS ESTOQUE, "
                                "LOCAL_ESTOQUE.LOE_CD_LOCAL_ESTOQUE AS CODESTOQUE FROM PUBLIC.LOCAL_ESTOQUE "
                                "WHERE LOCAL_ESTOQUE.LOE_CD_EMPRESA = " +
                                    Empresa() + " GROUP BY 1, 2");
}

bool TConsulta::Rel_RelacaoReposicaoEstoque(qv::data::DataSet& pCds, TOrdemReposicao pOrdem) {
  // The dialog's choice picks one of two fixed orders: no caller text reaches the statement.
  const char* ordem = pOrdem == TOrdemReposicao::NecessidadeReposicao ? " ORDER BY 6 DESC, 2,3 " : " ORDER BY 2,3 ";
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, QUANTIDADEMINIMA, "
                                               "QUANTIDADEATUAL, (QUANTIDADEMINIMA - QUANTIDADEATUAL) AS "
                                               "ORDENACAONECESSIDADEREPOSICAO FROM "
                                               "RELATORIO.RELACAO_REPOSICAO_ESTOQUE(" +
                                                   Empresa() + ")",
                                               false, caNenhuma) +
                                    ordem);
}

bool TConsulta::ContagemEstoqueCaixa(qv::data::DataSet& pCds, int pOrdem, int /*pFiltraQuantidade*/) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOPRODUTO, CODIGOEXTERNO, NOMEPRO, CODGRU, NOMEGRU, "
                                               "CODIGOLOCALESTOQUE, NOMELOCALESTOQUEE, VALPRO, "
                                               "CODIGOLOCALESTOQUEEXTERNO, CODEMPRESA, NOMEOPERADOR, DATAABERTURA, "
                                               "TURNO, HORAABERTURA, QUANTIDADE, COALESCE(QUANTIDADE * VALPRO, "
                                               "0::numeric) AS VALORTOTAL FROM RELATORIO.CONTAGEMESTOQUECAIXA(" +
                                                   Empresa() + ")",
                                               false, caNenhuma) +
                                    (pOrdem != 0 ? " ORDER BY 5, 15 " : ""));
}

bool TConsulta::Rel_RelacaoContagemEstoque(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, NOMEPRODUTO, CODBARRAS, REFERENCIA, VALORVENDA, "
                                               "SUM(QUANTCONTADA) QUANTCONTADA, QUANTIDADEATUAL, "
                                               "(SUM(QUANTCONTADA) - QUANTIDADEATUAL) DIFERENCA FROM "
                                               "RELATORIO.RELACAO_CONTAGEM_ESTOQUE(" +
                                                   Empresa() + ")",
                                               false, caNenhuma) +
                                    " GROUP BY 1,2,3,4,5,7 ORDER BY 1");
}

bool TConsulta::Rel_Movimentacao_Remessa(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NOTAENTRADAORIGEM, DESCRICAOEVENTO, QUANTIDADE, "
                                               "QUANTIDADETOTAL FROM RELATORIO.RELACAO_MOVIMENTO_REMESSA",
                                               false, caComFiltros));
}

bool TConsulta::Rel_Movimentacao_Lote(qv::data::DataSet& pCds, int pCodEmpresa, std::int64_t pCodigoProduto,
                                      const std::string& pDataIntervaloEstoqueInicio,
                                      const std::string& pDataIntervaloEstoqueFim) {
  // Batch numbers are matched as typed: the statement keeps its case.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT LOTE, DATADOCUMENTO, DESCRICAO, QUANTIDADE, "
                                               "DATA_HORA_MOVIMENTO, STATUS FROM "
                                               "RELATORIO.RELACAO_MOVIMENTACAO_LOTE('" +
                                                   std::to_string(pCodEmpresa) + "'," +
                                                   std::to_string(pCodigoProduto) + "," +
                                                   IntervaloPosicao(pDataIntervaloEstoqueInicio) + "," +
                                                   IntervaloPosicao(pDataIntervaloEstoqueFim) + ")",
                                               false, caNenhuma) +
                                    " ORDER BY LOTE,DATA_HORA_MOVIMENTO");
}

bool TConsulta::Rel_SaldoProduto_PedidoCompra(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT  CODIGOEXTERNO,  NOMEPRODUTO,  QUANTIDADEATUAL,  "
                                               "QUANTIDADEPEDIDOCOMPRA,  (QUANTIDADEATUAL + QUANTIDADEPEDIDOCOMPRA) "
                                               "AS QUANTIDADETOTAL  FROM "
                                               "RELATORIO.RELACAO_SALDO_PRODUTO_MAIS_PEDIDO_COMPRA('" +
                                                   Empresa() + "')",
                                               false, caComFiltros) +
                                    " ORDER BY 1 ");
}

}  // namespace qv::reports
