// The members of losses, customer returns, stock transfers and the remittance-note picker.

#include <string>
#include <vector>

#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using interno::Empresa;
using interno::Rede;

namespace {

// Reads stock movements and the products behind them, with one statement per member run by
// ExecutaRelatorio into the caller's dataset. Members that read through ComFiltrosView take the
// filters set on the object beforehand; the others depend on their arguments and, in several
// cases, on the session's company or network. The three reads that prepare NF-e products share
// DadosProdutoNFe, which keeps their tax columns alike while each supplies its own value, key and
// joins. ListaChaves turns the chosen keys into the contents of an IN list.
std::string ListaChaves(const std::vector<std::int64_t>& chaves) {
  std::string lista;
  // Keys 4 and 9 become "4, 9"; the separator is added only once something is in the list.
  for (const auto c : chaves) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  // An empty list becomes NULL because "IN ()" is a syntax error, while "IN (NULL)" is valid and
  // matches no row.
  return lista.empty() ? "NULL" : lista;
}

// The tax data of the products an NF-e of a stock movement lists, then the member's own columns.
std::string DadosProdutoNFe(const std::string& valor, const std::string& chave, const std::string& extras,
                            const std::string& origem) {
  // The pieces are joined as they stand. origem must bring the FROM clause and define the aliases
  // p for the product and n for the NCM; extras must hold at least one column and no comma at
  // either end, since a comma comes before it and the FROM after it. The NCM rates fall back to 0,
  // which covers products that a LEFT JOIN leaves without an NCM row.
  return "SELECT p.pro_cd_produto AS CODIGO, p.pro_cd_codigo_externo AS CODIGOEXTERNO, p.pro_ds_nome AS DESCRICAO, "
         "p.pro_cd_unidademedidasaida AS CODUNIDADESAIDA, p.pro_cd_origemcstsaida AS CODORIGEMCSTSAIDA, "
         "p.pro_cd_cstsaida AS CODCSTSAIDA, p.pro_cd_csosn AS CODCSOSN, p.pro_vl_aliquotaicms AS ALIQUOTAICMS, "
         "p.pro_cd_cstpissaida AS CODCSTPISSAIDA, p.pro_cd_cstcofinssaida AS CODCSTCOFINSSAIDA, " +
         valor + " AS VALORUNITARIO, coalesce(n.ncm_vl_impnacionalfederal, 0) AS IMPNACIONALFEDERAL, "
                 "coalesce(n.ncm_vl_impestadual, 0) AS IMPESTADUAL, coalesce(n.ncm_vl_impmunicipal, 0) AS IMPMUNICIPAL, " +
         chave + ", p.pro_cd_unidadetributada AS CODUNIDADETRIBUTADA, "
                 "p.pro_vl_quantidadetributada AS QUANTIDADETRIBUTADA, " +
         extras + " " + origem;
}

}  // namespace

// The stock comes from a server function for the session's company, bounded by the two product
// codes. Filters set on the object play no part here.
bool TConsulta::EstoqueProduto(std::int64_t pCodigoInicio, std::int64_t pCodigoFim, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, "SELECT codigoproduto, quantidade, custo FROM estoque_disponivel_perda(" + Empresa() +
                                    ", " + std::to_string(pCodigoInicio) + ", " + std::to_string(pCodigoFim) + ")");
}

bool TConsulta::PesquisaProdutoPerda(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEMPRESA, DATAPERDA, CODEXPRODUTO, NOMEPRODUTO, "
                                               "QUANTIDADE, GEROUNFE FROM PESQUISAPRODUTOPERDA",
                                               false, caComFiltros) +
                                    " ORDER BY DATAPERDA, CODIGO");
}

// CODIGO follows the date in the sort so that returns made on the same date keep a fixed order.
bool TConsulta::PesquisaProdutoDevolucao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, DATADEVOLUCAO, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, "
                                               "QUANTIDADE, CODNFE, CHAVEACESSO, CODIGODOCUMENTO, TIPODOCUMENTO, "
                                               "NUMERONFE, FISCAL, VALORDEVOLVIDO FROM PESQUISAPRODUTODEVOLUCAO",
                                               false, caComFiltros) +
                                    " ORDER BY DATADEVOLUCAO, CODIGO");
}

bool TConsulta::PesquisaProdutoDevolucaoRecibo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, NUMERORECIBO, DATARECIBO, DESCRICAO, DADOSIMPRESSAO "
                                               "FROM PESQUISAPRODUTODEVOLUCAORECIBO",
                                               false, caComFiltros) +
                                    " ORDER BY NUMERORECIBO");
}

namespace {
// Ends in FROM, so the source name must follow directly. Both document pickers use it, which means
// a column added here has to exist in the server function and in the view alike.
constexpr const char* kColunasDocumento =
    "SELECT SERIEDOCUMENTO, NUMERODOCUMENTO, CODPRODUTO, CODIGOEXTERNO, NOMEPRODUTO, QUANTIDADETOTALVENDIDA, "
    "QUANTIDADEDOC, QUANTIDADEDEV, CHAVEACESSO, CODIGODOCUMENTO, TIPODOCUMENTO, CONTROLEDOCITEM, VALORUNITARIO, "
    "TOTALITEM, CODPEDIDO, VENDEDOR, UNIDADEMEDIDA, LOCALIZADOR FROM ";
}

// The company is an argument of the server function, taken from the caller and not from the
// session; the filters are then applied to the rows the function returns.
bool TConsulta::PesquisaDocumentoProdutoDevolucao(qv::data::DataSet& pCds, std::int64_t IdEmpresa) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string(kColunasDocumento) +
                                                   "pesquisa_documento_produto_devolucao_001(" +
                                                   std::to_string(IdEmpresa) + ")",
                                               false, caComFiltros) +
                                    " ORDER BY NUMERODOCUMENTO, CONTROLEDOCITEM");
}

// This source takes no company argument, so nothing here limits the rows beyond what
// ComFiltrosView adds.
bool TConsulta::PesquisaDocumentoProdutoDevolucaoMEI(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string(kColunasDocumento) + "PESQUISA_DOCUMENTO_PRODUTO_DEVOLUCAO_MEI",
                                               false, caComFiltros) +
                                    " ORDER BY NUMERODOCUMENTO, CONTROLEDOCITEM");
}

// CODEXPRODUTO is sorted on without being selected, which SQL allows as long as the select has no
// DISTINCT.
bool TConsulta::PesquisaTransferenciaEstoque(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NOMEPRODUTO, LOCALESTOQUEORIGEM, LOCALESTOQUEDESTINO, "
                                               "DATAMOVIMENTACAO, QUANTIDADEMOVIMENTADA FROM PESQUISATRANSFERENCIAESTOQUE",
                                               false, caComFiltros) +
                                    // Both lines of a transfer share the date: the rest keeps the order stable.
                                    " ORDER BY DATAMOVIMENTACAO, CODEXPRODUTO, LOCALESTOQUEORIGEM, LOCALESTOQUEDESTINO, "
                                    "QUANTIDADEMOVIMENTADA");
}

// Starts from the company's locations and not from the stock rows, so a location that never held
// the product is still listed, with quantity 0. Several stock rows for one location are summed.
// Inactive locations are listed too: ATIVO tells them apart, and a null flag reads as 'S'.
bool TConsulta::LocalEstoqueProdutoTransferencia(qv::data::DataSet& pCds, std::int64_t pCodProduto) {
  return ExecutaRelatorio(pCds, "SELECT l.loe_cd_local_estoque AS CODIGO, l.loe_ds_descricao AS DESCRICAO, "
                                "coalesce((SELECT sum(e.est_vl_quantidade) FROM estoque e WHERE e.est_cd_produto = " +
                                    std::to_string(pCodProduto) +
                                    " AND e.est_cd_local_estoque = l.loe_cd_local_estoque), 0) AS QUANTIDADEATUAL, "
                                    "coalesce(l.loe_fl_ativo, 'S') AS ATIVO FROM local_estoque l WHERE "
                                    "l.loe_cd_empresa = " +
                                    Empresa() + " ORDER BY l.loe_ds_descricao, l.loe_cd_local_estoque");
}

// The server function is called with company, supplier and product, so the last two go in the
// opposite order to this member's parameters.
bool TConsulta::EstoqueProdutoDeposito(std::int64_t pCodigoProduto, std::int64_t pCodigoFornecedor,
                                       qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, "SELECT codigoproduto, codnota, numeronota, dataemissao, codlocalestoque, "
                                "descricaolocalestoque, qdentrada, qdsaida, total FROM estoqueprodutodeposito(" +
                                    Empresa() + ", " + std::to_string(pCodigoFornecedor) + ", " +
                                    std::to_string(pCodigoProduto) + ")");
}

// Gives one row per loss, not per product: two losses of the same product yield two rows, told
// apart by CODIGOPERDA. Rows come in key order whatever the order of pCodigoPerda, and a key
// repeated there does not repeat its row. The unit value is the product's cost, or 0 when it has
// none. The company is the one passed in, not the session's.
bool TConsulta::PegaDadosProdutosPerdaNFe(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigoPerda,
                                          std::int64_t pEmpresa) {
  return ExecutaRelatorio(
      pCds, DadosProdutoNFe("coalesce(p.pro_vl_custo, 0)", "x.prp_cd_produto_perda AS CODIGOPERDA",
                            "coalesce(p.pro_vl_aliquotaissqn, 0) AS ALIQUOTAISS",
                            "FROM produto_perda x JOIN produto p ON p.pro_cd_produto = x.prp_cd_produto "
                            "LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm "
                            "WHERE x.prp_cd_empresa = " +
                                std::to_string(pEmpresa) + " AND x.prp_cd_produto_perda IN (" +
                                ListaChaves(pCodigoPerda) + ") ORDER BY x.prp_cd_produto_perda"));
}

// Works as the loss read does, but the unit value is the one recorded on the return. The product's
// price stands in only when that is null, so a recorded 0 stays 0. If both are null, VALORUNITARIO
// comes back null; the cost goes separately in VALORCUSTO.
bool TConsulta::PegaDadosProdutosDevolucaoNFe(qv::data::DataSet& pCds,
                                              const std::vector<std::int64_t>& pCodigoDevolucao,
                                              std::int64_t pEmpresa) {
  return ExecutaRelatorio(
      pCds, DadosProdutoNFe("coalesce(x.prd_vl_valor_unitario, p.pro_vl_preco)",
                            "x.prd_cd_produto_devolucao AS CODIGODEVOLUCAO",
                            "coalesce(p.pro_vl_custo, 0) AS VALORCUSTO, coalesce(p.pro_vl_aliquotaissqn, 0) AS ALIQUOTAISS",
                            "FROM produto_devolucao x JOIN produto p ON p.pro_cd_produto = x.prd_cd_produto "
                            "LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm "
                            "WHERE x.prd_cd_empresa = " +
                                std::to_string(pEmpresa) + " AND x.prd_cd_produto_devolucao IN (" +
                                ListaChaves(pCodigoDevolucao) + ") ORDER BY x.prd_cd_produto_devolucao"));
}

// Reads the items of one stock count whose products belong to the session's network. The join to
// the CFOP is an inner one, so an item whose product has no matching outgoing CFOP gives no row,
// while a missing NCM only zeroes its rates. The location text is trimmed and cast only when it
// has 1 to 18 digits, which keeps the cast within bigint: " 12 " gives 12, "A1" gives 0.
bool TConsulta::PegaDadosProdutosAjusteEstoque(qv::data::DataSet& pCds, std::int64_t pCodigoContagem,
                                               std::string_view pTipo) {
  std::string linhas;
  // "E" keeps the items adjusted upwards and "S" those adjusted downwards. QUANTIDADEAJUSTE keeps
  // its sign, so an item reduced by 3 comes out as -3. Any other pTipo adds no condition, and
  // items with a zero or null adjustment are then read as well.
  if (pTipo == "E") linhas = " AND i.coi_vl_quantidade_ajuste > 0";
  else if (pTipo == "S") linhas = " AND i.coi_vl_quantidade_ajuste < 0";
  // The count's location is kept as text: anything but digits is no location.
  return ExecutaRelatorio(
      pCds, DadosProdutoNFe("coalesce(p.pro_vl_custo, 0)", "i.coi_cd_contagem_estoque_item AS CODIGOITEM",
                            "coalesce(i.coi_vl_quantidade_ajuste, 0) AS QUANTIDADEAJUSTE, "
                            "c.con_cd_contagem_estoque AS CODIGOCONTAGEMESTOQUE, "
                            "CASE WHEN trim(c.con_cd_local_estoque) ~ '^[0-9]{1,18}$' "
                            "THEN trim(c.con_cd_local_estoque)::bigint ELSE 0 END AS CODLOCALESTOQUE, "
                            "coalesce(p.pro_vl_custo, 0) AS VALORCUSTO, p.pro_cd_cfopsaida AS CODCFOPSAIDA, "
                            "f.cfo_ds_cfop AS CFOPSAIDA, coalesce(i.coi_vl_quantidade, 0) AS QUANTIDADE, "
                            "0 AS ALIQUOTAISS",
                            "FROM contagem_estoque_item i "
                            "JOIN contagem_estoque c ON c.con_cd_contagem_estoque = i.coi_cd_contagem_estoque "
                            "JOIN produto p ON p.pro_cd_produto = i.coi_cd_produto "
                            "JOIN auxiliares.cfop f ON f.cfo_cd_cfop = p.pro_cd_cfopsaida "
                            "LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm "
                            "WHERE c.con_cd_contagem_estoque = " +
                                std::to_string(pCodigoContagem) + " AND p.pro_cd_rede = " + Rede() + linhas +
                                " ORDER BY i.coi_cd_contagem_estoque_item"));
}

}  // namespace qv::reports
