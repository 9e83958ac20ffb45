// Product look-up members of the query catalogue: the product search window's
// list, the small registers' searches (CFOP, grids, services, MVA per NCM),
// price tables and promotions.

#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

namespace {

// The company's product list; with a supplier's product code only the products linked to it. The
// code is a quoted literal with its quotes doubled: it is typed by the user.
std::string FonteProdutoNfe(const std::string& pCodigoFornecedor) {
  // Yields pesquisaprodutos(company) or pesquisaprodutos(company,'code'). The second argument is
  // left out entirely when the code is empty, unlike FonteProduto, which keeps its place with
  // NULL.
  std::string fonte = "pesquisaprodutos(" + Empresa();
  if (!pCodigoFornecedor.empty()) fonte += "," + qv::core::SqlTexto(pCodigoFornecedor);
  return fonte + ")";
}

// The register's three-argument form: an absent argument is written NULL.
std::string FonteProduto(const std::string& pCodigoFornecedor, std::int64_t pCodFornecedor) {
  // The arguments are positional, so both are written in each case: with no code and a supplier
  // key of 0 the tail is ",NULL,NULL", with code AB and key 7 it is ",'AB','7'". A supplier key
  // below 1 counts as absent.
  std::string fonte = "pesquisaprodutos(" + Empresa();
  fonte += pCodigoFornecedor.empty() ? std::string(",NULL") : "," + qv::core::SqlTexto(pCodigoFornecedor);
  fonte += pCodFornecedor < 1 ? std::string(",NULL") : "," + qv::core::SqlTexto(std::to_string(pCodFornecedor));
  return fonte + ")";
}

}  // namespace

// The two lists as composed for a search, without their ordering.
std::string TConsulta::SqlProdutoNfe(const std::string& pCodigoFornecedor) const {
  // Shared by PesquisaProdutoNfe and PaginaProdutoNfe, so the full list and the paged one apply
  // the same filters to the same source. It ends without ORDER BY because the first caller appends
  // its own and the second hands its sort keys to ExecutaPagina. CODIGOEXTERNO and DESCRICAO must
  // stay second and third: the full list sorts by position.
  return ComFiltrosView("SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, UNIDADESAIDA, GRUPO, TAGS, REFERENCIA, CODBARRAS, "
                        "PRECO, QUANTIDADEATUAL FROM " +
                            FonteProdutoNfe(pCodigoFornecedor),
                        false, caComFiltros);
}

// Same source as the NFe search with a shorter column list. The ordering is appended after
// ComFiltrosView has returned, so it follows whatever conditions that call adds; positions 2 and 3
// are CODIGOEXTERNO and DESCRICAO.
bool TConsulta::PesquisaProdutoOrdemServico(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, PRECO, QUANTIDADEATUAL, "
                                               "CODBARRAS, REFERENCIA FROM " +
                                                   FonteProdutoNfe(pCodigoFornecedor),
                                               false, caComFiltros) +
                                    " ORDER BY 2,3 ");
}

// Common text of PesquisaProduto and PaginaProduto; a column added here reaches both. PRECO is
// selected twice, the second time as PRECOATUAL, so the result carries the same value under both
// names. CODIGOEXTERNO must remain the second column, since PesquisaProduto orders by position 2.
std::string TConsulta::SqlProduto(const std::string& pCodigoFornecedor, std::int64_t pCodFornecedor) const {
  return ComFiltrosView("SELECT CODIGO, CODIGOEXTERNO, ATIVO, DESCRICAO, UNIDADESAIDA, PRECO, PRECO AS PRECOATUAL, "
                        "QUANTIDADEATUAL, GRUPO, CODEMPRESA, CODBARRAS, REFERENCIA, TIPO, CODTIPOPRODUTO, CUSTO, "
                        "PERCENTUALDESPESA, LUCROLIQUIDO, DESCRICAOMARCA FROM " +
                            FonteProduto(pCodigoFornecedor, pCodFornecedor),
                        false, caComFiltros);
}

bool TConsulta::PesquisaProdutoNfe(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor) {
  // Sorts by external code, then description, by column position in SqlProdutoNfe.
  return ExecutaRelatorio(pCds, SqlProdutoNfe(pCodigoFornecedor) + " ORDER BY 2,3 ");
}

TConsulta::TTotalPesquisa TConsulta::PaginaProdutoNfe(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao,
                                                      const std::string& pCodigoFornecedor) {
  // The page is keyed on CODIGOEXTERNO and then CODIGO, where the full list uses the description
  // as its second key. CODIGO separates products that share an external code, and both keys are
  // columns of the select.
  return ExecutaPagina(pCds, SqlProdutoNfe(pCodigoFornecedor), {"CODIGOEXTERNO", "CODIGO"}, pLimite,
                       pPosicao);
}

bool TConsulta::PesquisaProduto(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor,
                                std::int64_t pCodFornecedor) {
  // Only the external code orders this list; products sharing one come in no fixed order among
  // themselves.
  return ExecutaRelatorio(pCds, SqlProduto(pCodigoFornecedor, pCodFornecedor) + " ORDER BY 2 ");
}

TConsulta::TTotalPesquisa TConsulta::PaginaProduto(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor,
                                                   std::int64_t pCodFornecedor, int pLimite, qv::core::PosicaoPagina& pPosicao) {
  // Passes the same two keys as PaginaProdutoNfe over the wider column list. pPosicao is taken by
  // non-const reference, so the caller keeps the object between one page and the next.
  return ExecutaPagina(pCds, SqlProduto(pCodigoFornecedor, pCodFornecedor), {"CODIGOEXTERNO", "CODIGO"}, pLimite,
                       pPosicao);
}

bool TConsulta::PesquisaProdutoAlteracao(qv::data::DataSet& pCds) {
  // The source function takes only the company; further narrowing has to come through
  // ComFiltrosView. Position 2 in the ordering is CODIGOEXTERNO, and cbenef is renamed so that the
  // result exposes it as CODBENEFFISCAL.
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, CFOPENTRADA, ORIGEMCSTENTRADA, CSTENTRADA, "
                           "CFOPSAIDA, ORIGEMCSTSAIDA, CSTSAIDA, ALIQUOTAICMS, CSOSN, CUSTO, PRECO, MARKUP, GRUPO, "
                           "UNIDADEMEDIDAENTRADA, UNIDADEMEDIDASAIDA, CODIGOBARRAS, TIPO, CSTPISENTRADA, "
                           "CSTCOFINSENTRADA, PERCENTREDUCAOBC, CSTPISSAIDA, CSTCOFINSSAIDA, NCM, ATIVO, CEST, "
                           "REFERENCIA, VALORLUCROBRUTO, QUANTIDADEATUAL, LOCALARMAZENAGEM, ACRESCIMOMINIMO, "
                           "DESCONTOMAXIMO, APLICACAO, CODNATUREZARECEITA, SUBGRUPO, QUANTIDADEMINIMA, MARCA, "
                           "DADOSTAGS, CODSETOR, BALANCA, VENDAONLINE, cbenef AS CODBENEFFISCAL FROM "
                           "pesquisaprodutosalteracao(" + Empresa() + ")",
                           false, caComFiltros) +
                " ORDER BY 2");
}

// Reads the highest product key within the current network, not the company. MAX over no rows
// gives NULL, which COALESCE turns into 0, so a network without products answers 0.
std::int64_t TConsulta::MaxProduto() {
  return LeInteiro(*this,
                   "SELECT COALESCE( MAX( TProduto.CODIGO ) ,0) AS CODIGO FROM TProduto WHERE TProduto.REDE = " +
                       Rede() + " ",
                   true);
}

// Adds up the product's stock over the locations of the company given by the caller, which may
// differ from the logged one used by the other stock searches. estoque is joined to local_estoque
// because the company is stored on the location. Quantities of 3 and 4.5 in two locations give
// 7.5.
double TConsulta::PegaTotalEstoqueInsumo(std::int64_t pCodigoProduto, std::int64_t pCodEmpresa) {
  qv::data::DataSet ds;
  ExecutaRelatorio(ds, "SELECT COALESCE(SUM(e.est_vl_quantidade), 0)::float8 AS quantidadetotal FROM estoque e JOIN "
                       "local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque WHERE e.est_cd_produto = " +
                           std::to_string(pCodigoProduto) + " AND l.loe_cd_empresa = " + std::to_string(pCodEmpresa));
  // The COALESCE already makes a product without stock rows return 0, so this guard covers a query
  // that left no usable result: the outcome of ExecutaRelatorio is not looked at above, and
  // reading field 0 of a closed set must be avoided. A return of 0 can therefore mean either no
  // stock or no answer.
  if (!ds.Active() || ds.IsEmpty() || ds.Fields(0).IsNull()) return 0.0;
  return ds.Fields(0).AsFloat();
}

namespace {

// The stock per location of the logged company; `produto` is the product's key or an expression giving it.
std::string EstoqueLocais(const std::string& produto) {
  // `produto` is placed in the argument list exactly as received, without quoting. A number can go
  // in directly, but a SELECT must arrive already wrapped in parentheses, as the callers below do.
  return "SELECT codigoproduto, codigolocalestoque, nomelocalestoque, quantidadefiscal, quantidadereserva, "
         "quantidadeusoconsumo, quantidadeconsignacao, principal FROM estoque_produto_locais(" +
         Empresa() + ", " + produto + ")";
}

}  // namespace

bool TConsulta::EstoqueProduto(std::int64_t pCodigo, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, EstoqueLocais(std::to_string(pCodigo)));
}

bool TConsulta::EstoqueProdutoDe(const std::string& selectDoProduto, qv::data::DataSet& pCds) {
  // The parentheses turn the caller's SELECT into a scalar subquery, so it must give one column
  // and at most one row; PostgreSQL raises an error on a second row. With no row the product
  // argument becomes NULL. The text enters the statement unquoted, so it has to be SQL composed by
  // the program and not typed text.
  return ExecutaRelatorio(pCds, EstoqueLocais("(" + selectDoProduto + ")"));
}

bool TConsulta::EstoqueProdutoCodigoExterno(std::int64_t pCodigoExterno, qv::data::DataSet& pCds) {
  // Resolves the external code to the product's key inside the same statement, within the current
  // network. LIMIT 1 keeps the scalar subquery valid when the view holds the product on several
  // rows.
  return ExecutaRelatorio(pCds, EstoqueLocais("(SELECT CODPRODUTO FROM PUBLIC.PESQUISA_PRODUTO_PEDIDO WHERE CODEXTERNO = " +
                                              std::to_string(pCodigoExterno) + " AND CODREDE = " + Rede() + " LIMIT 1)"));
}

// Built straight from the tables, with one row per location of the logged company. The <> 0 test
// is applied to each stock row before the sum: a location holding only zero rows disappears, while
// one holding 5 and -5 still comes out with a total of 0. PRINCIPAL is in the GROUP BY because it
// is selected without an aggregate.
bool TConsulta::EstoqueProdutoUsoConsumo(std::int64_t pCodigo, qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, "SELECT u.euc_cd_produto AS CODIGOPRODUTO, u.euc_cd_local_estoque AS CODIGOLOCALESTOQUE, "
            "SUM(u.euc_vl_quantidade) AS QUANTIDADEUSOCONSUMO, l.loe_fl_principal AS PRINCIPAL "
            "FROM estoque_uso_consumo u JOIN local_estoque l ON l.loe_cd_local_estoque = u.euc_cd_local_estoque "
            "WHERE l.loe_cd_empresa = " + Empresa() + " AND u.euc_cd_produto = " + std::to_string(pCodigo) +
            " AND u.euc_vl_quantidade <> 0 GROUP BY u.euc_cd_produto, u.euc_cd_local_estoque, l.loe_fl_principal");
}

// Sums each product over all locations of the logged company in a single query. A product without
// stock rows there gets no entry in the map, so the caller must treat a missing key as no stock
// found instead of expecting 0.
std::map<std::int64_t, double> TConsulta::PegaQuantidadeAtualProduto(const std::vector<std::int64_t>& pProdutos) {
  std::map<std::int64_t, double> r;
  // Nothing was asked for, so the database is not queried.
  if (pProdutos.empty()) return r;
  std::string lista;
  // Keys 5 and 9 become "5, 9". The values are integers, so they need no quoting, and a repeated
  // key does no harm because = ANY only tests membership.
  for (const auto c : pProdutos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  qv::data::DataSet ds;
  ExecutaRelatorio(ds, "SELECT e.est_cd_produto AS codproduto, SUM(e.est_vl_quantidade) AS quantidadeatual "
                       "FROM estoque e JOIN local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque "
                       "WHERE l.loe_cd_empresa = " + Empresa() + " AND e.est_cd_produto = ANY (ARRAY[" + lista +
                       "]::bigint[]) GROUP BY e.est_cd_produto");
  // GROUP BY gives one row per product, so no entry is overwritten. The fields are read by
  // position: 0 is the key, 1 the sum.
  for (ds.First(); !ds.Eof(); ds.Next()) r[ds.Fields(0).AsInteger()] = ds.Fields(1).AsFloat();
  return r;
}

// An empty list still runs the query, with ARRAY[]::bigint[]. The cast is what makes that valid:
// PostgreSQL cannot work out the type of a bare empty ARRAY[].
bool TConsulta::PesquisaProdutoAlteracaoEstoque(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigos) {
  std::string lista;
  for (const auto c : pCodigos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  return ExecutaRelatorio(pCds, "SELECT CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODLOCALESTOQUE, NOMELOCALESTOQUE, "
                                "QUANTIDADEATUAL, QUANTIDADEEDITADA FROM pesquisa_alteracao_estoque(" +
                                    Empresa() + ", ARRAY[" + lista + "]::bigint[])");
}

bool TConsulta::Relacao_Ultimas_Compras_Produto(qv::data::DataSet& pCds, int pQuantidadeRegistro) {
  // This inner query picks which purchases are shown, and the outer one decides how they are
  // arranged. The filters belong inside, so that the limit counts only rows that passed them.
  std::string interno = ComFiltrosView("SELECT CODIGO, DATAEMISSAO, DATAENTRADA, NUMERONOTA, NOMEFORNECEDOR, "
                                       "VALORUNITARIO, QUANTIDADE, VALORTOTAL, CODPRODUTOFORNECEDOR FROM "
                                       "RELATORIO.RELACAO_ULTIMAS_COMPRAS_PRODUTO",
                                       false, caComFiltros);
  // Sorting by entry date downwards before the limit keeps the most recent purchases: of entries
  // on the 1st, 2nd and 3rd, a limit of 2 keeps the 3rd and the 2nd. Below 1 there is no limit and
  // the inner order is not needed.
  if (pQuantidadeRegistro >= 1)
    interno += " ORDER BY 3 DESC LIMIT " + qv::core::SqlTexto(std::to_string(pQuantidadeRegistro));
  // Puts the kept rows back in ascending order, by entry date, issue date, note number and
  // supplier. In the example above the 2nd comes before the 3rd.
  return ExecutaRelatorio(pCds, "SELECT * FROM ( " + interno + " ) TABELA ORDER BY 3,2,4,5");
}

bool TConsulta::PegaDadosUltimoLancamentoProduto(qv::data::DataSet& pCds, std::int64_t pCodEmpresa,
                                                 std::int64_t pCodProduto) {
  // Company and product are both the caller's, passed as numbers to the function; the filters
  // handled by ComFiltrosView play no part here.
  return ExecutaRelatorio(pCds, "SELECT VALORUNITARIO, IPIPERCENTUAL, IPI, VALORIPI, VALORDESCONTO, VALORICMSST, "
                                "VALORFRETE, VALORSEGURO, VALOROUTRASDESPESAS, ALIQUOTAICMS, PERIRPRODUTO, "
                                "PERCSLLPRODUTO, CODIGO, CODIGOEXTERNO, DESCRICAO FROM ultimo_lancamento_produto(" +
                                    std::to_string(pCodEmpresa) + ", " + std::to_string(pCodProduto) + ")");
}

bool TConsulta::pesquisaCFOP(qv::data::DataSet& pCds) {
  // Runs for the logged company without going through ComFiltrosView. The select is a star, so the
  // function itself decides the result's columns and their order.
  return ExecutaRelatorio(pCds, "SELECT * FROM PESQUISACFOPCLIENTE(" + Empresa() + ")");
}

bool TConsulta::pesquisaGrade(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds,
                          ComFiltrosView("SELECT CODIGO, DESCRICAO, VALORES FROM PESQUISAGRADE", false, caComFiltros));
}

// Loads the items of several grids at once, ordered by grid and then by item key, so that the
// items of one grid are contiguous and the caller can split them in a single pass. It returns no
// status; the rows are delivered in pCds.
void TConsulta::ConsultaGradeItem(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigos) {
  // The list is written from integers, never from text.
  std::string lista;
  for (const auto c : pCodigos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  // IN () is not valid SQL, so an empty selection is written as IN (0) and the statement can still
  // run.
  if (lista.empty()) lista = "0";
  LeDados(*this,
          "SELECT TGradeItem.CODIGO AS CODIGO, TGradeItem.DESCRICAO AS DESCRICAO, TGradeItem.SIGLA AS SIGLA, "
          "TGradeItem.CODGRADE AS CODGRADE FROM TGradeItem WHERE TGradeItem.CODGRADE IN (" +
              lista + ") ORDER BY TGradeItem.CODGRADE, TGradeItem.CODIGO ",
          false, pCds);
}

bool TConsulta::PesquisaServico(qv::data::DataSet& pCds) {
  // No company is passed to the source; CODEMPRESA is one of the columns returned, so it is
  // available on each row.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXSERVICO, DESCRICAO, "
                                               "CNAESERVICO, DESCRICAOCNAE, CODSERVICOFEDERAL, "
                                               "DESCRICAOSERVICOFEDERAL, CODMUNICIPAL, "
                                               "VALORSERVICO, CODEMPRESA FROM PESQUISASERVICO",
                                               false, caComFiltros));
}

bool TConsulta::pesquisaNcmMVA(qv::data::DataSet& pCds) {
  // The function's argument is the network, where most searches here pass the company: the MVA
  // rows are looked up per network.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODNCM, NCM, EXNCM, DESCRICAO, VALORMVA "
                                               "FROM pesquisancmmva(" +
                                                   Rede() + ")",
                                               false, caComFiltros));
}

bool TConsulta::PesquisaProdutoPreco(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXPRODUTOPRECO, DESCRICAO, "
                                               "CODEMPRESA FROM PESQUISAPRODUTOPRECO",
                                               false, caComFiltros));
}

bool TConsulta::PesquisaProdutosInclusaoPorGrupo(qv::data::DataSet& pCds, std::int64_t pCodigoGrupo) {
  // The text goes through Maiusculas and then ConverteClasseToSQL, because it is written with
  // class and property names such as TProduto.CODGRUPO. The group key is added before the
  // conversion, which is harmless for digits. Only active products of the group are listed,
  // ordered by position 2, the external code.
  const std::string sql =
      ConverteClasseToSQL(Maiusculas("SELECT TProduto.CODIGO AS CODIGO , TProduto.CODIGOEXTERNO AS "
                                     "CODEXPRODUTO , TProduto.DESCRICAO AS NOMEPRODUTO "
                                     ", TProduto.PRECO AS VALOR , TProduto.CUSTO AS CUSTO FROM "
                                     "TProduto WHERE TProduto.ATIVO = 'S' AND "
                                     "TProduto.CODGRUPO = " +
                                     std::to_string(pCodigoGrupo) + " ORDER BY 2"));
  // The statement does not pass through ComFiltrosView, so the query's field list is set
  // explicitly, to empty, before it runs. FiltraProdutoBalanca does the same.
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}

bool TConsulta::PesquisaProdutoPrecoPromocional(qv::data::DataSet& pCds) {
  // Lists each promotion with its product, its period in separate date and time columns, and both
  // the current and the promotional price. No ordering is added.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODPRODUTO, CODEXPRODUTO, "
                                               "DESCRICAOPRODUTO, VALORATUAL, DATAINICIOPROMO, "
                                               "DATAFIMPROMO, HORAINICIOPROMO, HORAFIMPROMO, "
                                               "VALORPROMOCIONAL, DESCONTPERCENT FROM "
                                               "PESQUISA_CADASTRO_PRECO_PROMOCIONAL",
                                               false, caComFiltros));
}

bool TConsulta::PesquisaProdutoPrecoPromocionalValidacao(qv::data::DataSet& pCds) {
  // Reads the same source as PesquisaProdutoPrecoPromocional but returns only the four columns of
  // the period, enough to compare a period with those already stored.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAINICIOPROMO, DATAFIMPROMO, "
                                               "HORAINICIOPROMO, HORAFIMPROMO FROM "
                                               "PESQUISA_CADASTRO_PRECO_PROMOCIONAL",
                                               false, caComFiltros));
}

// One row per active scale product and sector of the logged company. The inner joins drop products
// without a sector in this company or without an outgoing unit, and a product in two sectors
// appears twice. The casts cut the long texts to 130, 250 and 840 characters. Price example: PRECO
// 10, one promotion from the 1st to the 30th at 8 and another from the 10th to the 12th at 7 give
// 7 on the 11th, 8 on the 15th and 10 after the 30th. For equal start dates the higher CODIGO
// wins.
bool TConsulta::FiltraProdutoBalanca(qv::data::DataSet& pCds) {
  // Two promotions stored over the same day would list the product twice with two prices: the one
  // that started last is the one in force.
  const std::string sql = ConverteClasseToSQL(
      "SELECT TSetor.CODIGOEXTERNO AS CODIGOSETOR , TSetor.DESCRICAO AS NOMESETOR , TUnidade.UNIDADE AS UNIDADE , "
      "TProduto.CODIGOEXTERNO AS CODIGOPRODUTO , TProduto.REFERENCIA AS REFERENCIA , COALESCE( ( SELECT "
      "TProdutoPrecoPromocional.VALORPROMOCIONAL FROM TProdutoPrecoPromocional WHERE "
      "TProdutoPrecoPromocional.CODPRODUTO = TProduto.CODIGO AND TProdutoPrecoPromocional.DATAINICIO <= CURRENT_DATE "
      "AND TProdutoPrecoPromocional.DATAFINAL >= CURRENT_DATE ORDER BY TProdutoPrecoPromocional.DATAINICIO DESC , "
      "TProdutoPrecoPromocional.CODIGO DESC LIMIT 1 ) , TProduto.PRECO ) AS VALORVENDA , TProduto.DESCRICAO AS "
      "NOMEPRODUTO , CAST( TProduto.OBSERVACAO AS VARCHAR(130) ) AS OBSERVACAO , CAST( TProduto.RECEITA AS "
      "VARCHAR(250) ) AS RECEITA , CAST( TProduto.INGREDIENTE AS VARCHAR(840) ) AS INGREDIENTES , "
      "TProduto.DIASVALIDADE AS DIASVALIDADE FROM TProduto INNER JOIN TProdutoSetor ON TProdutoSetor.CODPRODUTO = "
      "TProduto.CODIGO AND TProdutoSetor.CODEMPRESA = " +
      Empresa() +
      " INNER JOIN TSetor ON TSetor.CODIGO = TProdutoSetor.CODSETOR INNER JOIN TUnidade ON TUnidade.CODIGO = "
      "TProduto.CODUNIDADESAIDA WHERE TProduto.ATIVO = 'S' AND TProduto.BALANCA = 'S' ORDER BY "
      "TProduto.CODIGOEXTERNO , TSetor.CODIGOEXTERNO ");
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}

namespace {

// Turns the screen's ordering number into a clause. The code and name columns are parameters
// because the detailed taxation report calls them CODIGO and NOME while the others use
// CODIGOEXTERNO and DESCRICAO. The remaining columns are fixed. The result starts with a space so
// that it can be appended directly.
std::string OrdemCadastro(int pIdOrdenacao, const char* codigo, const char* nome) {
  switch (pIdOrdenacao) {
    case 0: return std::string(" ORDER BY ") + codigo + " ";
    case 1: return std::string(" ORDER BY ") + nome + " ";
    case 2: return " ORDER BY DATACADASTRO ";
    case 3: return " ORDER BY STATUS ";
    case 4: return " ORDER BY CUSTO ";
    case 5: return " ORDER BY PRECO ";
    // An unknown number gives an empty clause, so the report still runs, unsorted.
    default: return {};
  }
}

// Common source of four of the register reports below. It brings its own leading space and FROM,
// so the column list before it must end without a comma or FROM. The company is the caller's, not
// the logged one.
std::string FonteCadastro(int pCodEmpresa) {
  return " FROM RELATORIO.RELACAO_CADASTRO_PRODUTO(" + std::to_string(pCodEmpresa) + ")";
}

}  // namespace

bool TConsulta::Rel_Relacao_Valor_Mercadoria_Preco_Venda(qv::data::DataSet& pCds, int pOrdemPorAgrupamento) {
  // 0 sorts by product code and name. 1 puts the group name, column 7, first, so that the rows of
  // a group stay together for a grouped layout. Other values leave the order open. These are
  // positions: moving a column in the select below changes the sort.
  const char* ordem = pOrdemPorAgrupamento == 0 ? " ORDER BY 1,3" : pOrdemPorAgrupamento == 1 ? " ORDER BY 7,1,3" : "";
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXPRODUTO, CODBARRAS, NOMEPRODUTO, PRECO, QUANTIDADE, "
                                               "VALORLIQUIDOPRODUTO, NOMEGRUPO FROM "
                                               "RELATORIO.RELACAO_VALOR_MERCADORIA_PRECO_VENDA_ESTOQUE_FISCAL (" +
                                                   Empresa() + ")",
                                               false, caNenhuma) +
                                    ordem);
}

bool TConsulta::Rel_Relacao_Produto_Cadastro(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOEXTERNO, REFERENCIA, DESCRICAO, QUANTIDADEATUAL, STATUS, "
                                               "CUSTO, PRECO, CODBARRAS, UNIDADEMEDIDASAIDA, NOMEGRUPO" +
                                                   FonteCadastro(pCodEmpresa),
                                               false, caNenhuma) +
                                    OrdemCadastro(pIdOrdenacao, "CODIGOEXTERNO", "DESCRICAO"));
}

bool TConsulta::Rel_Relacao_Produto_Cadastro_Detalhado(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOEXTERNO, REFERENCIA, DESCRICAO, QUANTIDADEATUAL, PRECO, "
                                               "CODBARRAS, UNIDADEMEDIDASAIDA, NOMEGRUPO, DATACADASTRO, STATUS, CUSTO" +
                                                   FonteCadastro(pCodEmpresa),
                                               false, caNenhuma) +
                                    OrdemCadastro(pIdOrdenacao, "CODIGOEXTERNO", "DESCRICAO"));
}

bool TConsulta::Rel_Relacao_Produtos_Inativados(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOEXTERNO, DESCRICAO, PRECO, CUSTO, MOTIVOULTINATIVACAO" +
                                                   FonteCadastro(pCodEmpresa),
                                               false, caNenhuma) +
                                    OrdemCadastro(pIdOrdenacao, "CODIGOEXTERNO", "DESCRICAO"));
}

bool TConsulta::Rel_Relacao_Produto_Tributacao(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOEXTERNO, REFERENCIA, DESCRICAO, CODCEST, CODCFOP, CODCST, "
                                               "CODCSOSN, ALIQUOTAICMS, CODNCM" +
                                                   FonteCadastro(pCodEmpresa),
                                               false, caNenhuma) +
                                    OrdemCadastro(pIdOrdenacao, "CODIGOEXTERNO", "DESCRICAO"));
}

// Uses a source function of its own instead of FonteCadastro, and its code and name columns are
// CODIGO and NOME, hence the different names given to OrdemCadastro.
bool TConsulta::Rel_Relacao_Produto_Tributacao_Detalhado(qv::data::DataSet& pCds, int pCodEmpresa, int pIdOrdenacao) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, REFERENCIA AS CODREFERENCIA, NOME, NCM, EXNCM, "
                                               "CSTPISSAIDA, CSTCOFINSSAIDA, CSTPISENTRADA, CSTCOFINSENTRADA, "
                                               "NATUREZARECEITA, CSTSAIDA, CSTENTRADA, CFOPSAIDA, CFOPENTRADA, ALIQUOTA, "
                                               "CSOSN, CEST FROM "
                                               "RELATORIO.RELACAO_CADASTRO_PRODUTO_INFORMACOES_TRIBUTACAO_DETALHADO(" +
                                                   std::to_string(pCodEmpresa) + ")",
                                               false, caNenhuma) +
                                    OrdemCadastro(pIdOrdenacao, "CODIGO", "NOME"));
}

namespace {

std::string FonteDuplicado(const std::string& pAtivo) {
  // The caller asks for active and inactive products together by sending the word NULL, recognised
  // in these two spellings only. It must reach the function as the SQL keyword; quoted, it would
  // be the four-letter text 'NULL'. Another value, such as S, is sent as a quoted literal.
  const bool todos = pAtivo == "NULL" || pAtivo == "Null";
  return " FROM RELATORIO.RELACAO_PRODUTO_DUPLICADO(" + Empresa() + "," + (todos ? "NULL" : qv::core::SqlTexto(pAtivo)) +
         ")";
}

constexpr const char* kCompostoInsumo =
    "SELECT CODIGOCOMPOSTO, CODIGOEXTERNOCOMPOSTO, NOMECOMPOSTO, CODIGOINSUMO, CODIGOEXTERNOINSUMO, NOMEINSUMO, "
    "QUANTIDADEINSUMO, CUSTOINSUMO, (QUANTIDADEINSUMO * CUSTOINSUMO) AS CUSTOTOTAL";

}  // namespace

bool TConsulta::Rel_Relacao_Produto_Duplicado_CodigoBarras(qv::data::DataSet& pCds, const std::string& pAtivo) {
  // The three duplicate reports differ only in the column they expose as CAMPODUPLICADO; the
  // common alias lets them be read in the same way. Ordering by that column first places the
  // products sharing a value next to each other.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, DESCRICAOPRODUTO, CODBARRASDUPLICADO AS CAMPODUPLICADO" +
                                                   FonteDuplicado(pAtivo),
                                               false, caNenhuma) +
                                    " ORDER BY 3,1,2 ");
}

bool TConsulta::Rel_Relacao_Produto_Duplicado_Descricao(qv::data::DataSet& pCds, const std::string& pAtivo) {
  // Here the repeated value is the description, so CAMPODUPLICADO comes from DESCRICAODUPLICADO.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, DESCRICAOPRODUTO, DESCRICAODUPLICADO AS CAMPODUPLICADO" +
                                                   FonteDuplicado(pAtivo),
                                               false, caNenhuma) +
                                    " ORDER BY 3,1,2 ");
}

bool TConsulta::Rel_Relacao_Produto_Duplicado_Referencia(qv::data::DataSet& pCds, const std::string& pAtivo) {
  // Here the repeated value is the reference; source and ordering match the other two.
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, DESCRICAOPRODUTO, REFERENCIADUPLICADO AS CAMPODUPLICADO" +
                                                   FonteDuplicado(pAtivo),
                                               false, caNenhuma) +
                                    " ORDER BY 3,1,2 ");
}

bool TConsulta::Rel_RelacaoProdutoCompostoInsumo(qv::data::DataSet& pCds) {
  // Ordered by the composite's external code and name, then by the input's external code, which
  // keeps all inputs of a composite together.
  return ExecutaRelatorio(pCds, ComFiltrosView(std::string(kCompostoInsumo) +
                                                   " FROM RELATORIO.RELACAO_PRODUTO_COMPOSTO_INSUMO",
                                               false, caNenhuma) +
                                    " ORDER BY 2,3,5 ");
}

// Finds the composites that use a given input and returns them with all their inputs, not just the
// one searched for. If composite A uses inputs 10 and 11 and B uses 12, searching for 10 returns
// both rows of A. The second parameter is unnamed and ignored: the network comes from Rede().
bool TConsulta::Rel_RelacaoProdutoCompostoInsumoFiltros(qv::data::DataSet& pCds, std::int64_t, std::int64_t pCodComposto,
                                                        std::int64_t pCodInsumo) {
  // CODREDE is added to the shared column list because the outer WHERE needs it. The IN subquery
  // is left open here, so that the optional composite condition can still be added; the final " )"
  // closes it.
  std::string sql = std::string("WITH COMPOSTOS AS ( ") + kCompostoInsumo +
                    ", CODREDE FROM RELATORIO.RELACAO_PRODUTO_COMPOSTO_INSUMO ORDER BY 2,3,5 ) SELECT COMPOSTOS.* "
                    "FROM COMPOSTOS WHERE CODREDE = " + Rede() +
                    " AND COMPOSTOS.CODIGOEXTERNOCOMPOSTO IN ( SELECT C.CODIGOEXTERNOCOMPOSTO FROM COMPOSTOS C WHERE "
                    "C.CODIGOINSUMO = " + std::to_string(pCodInsumo);
  // The input condition above is always present; the composite narrows the search only from 1
  // upwards, so 0 means whichever composite uses the input.
  if (pCodComposto >= 1) sql += " and C.CODIGOCOMPOSTO = " + std::to_string(pCodComposto);
  return ExecutaRelatorio(pCds, sql + " )");
}

bool TConsulta::Rel_ProdutosNaoVendidos(qv::data::DataSet& pCds, int pCodEmpresa, Date pDataInicio, Date pDataFim,
                                        TOrdemNaoVendidos pOrder) {
  // Indexed by the value of TOrdemNaoVendidos, so the entries must keep the order of that
  // enumeration. They are the source function's own column names, with the doubled first letter,
  // not the aliases of the select. Quantity is the only one sorted downwards.
  static const char* const ordens[] = {"CCODIGOEXTERNO", "DDESCRICAO",     "QQTDEAT DESC",    "DDTULTIMAENTRADA",
                                       "DDTULTIMAVENDA", "DDIASNAOVENDIDO", "CCUSTO",          "PPRECO"};
  // The conversion to an unsigned type lets one upper bound check cover bad values: a negative one
  // becomes very large and, like others past the end of the table, falls back to the first entry,
  // the external code.
  const auto i = static_cast<std::size_t>(pOrder);
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CCODIGOEXTERNO as CODIGOEXTERNO, DDESCRICAO as DESCRICAO, "
                                               "QQTDEAT as QTDEAT, DDTULTIMAENTRADA as DTULTIMAENTRADA, "
                                               "DDTULTIMAVENDA as DTULTIMAVENDA, DDIASNAOVENDIDO AS DIASNAOVENDIDO, "
                                               "CCUSTO as CUSTO, PPRECO as PRECO FROM "
                                               "RELATORIO.RELACAO_PRODUTOS_NAO_VENDIDOS(" +
                                                   std::to_string(pCodEmpresa) + "," + DataSQL(pDataInicio) + "," +
                                                   DataSQL(pDataFim) + ")",
                                               false, caComFiltros) +
                                    " ORDER BY " + (i < std::size(ordens) ? ordens[i] : ordens[0]));
}

}  // namespace qv::reports
