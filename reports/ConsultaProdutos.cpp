// Product look-up members of the query catalogue: the product search window's
// list, the small registers' searches (CFOP, grids, services, MVA per NCM),
// price tables and promotions.

#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

bool TConsulta::PesquisaProdutoNfe(qv::data::DataSet& pCds, const std::string& pCodigoFornecedor) {
  // The supplier's code is a quoted literal with its quotes doubled: it is
  // typed by the user.
  std::string fonte = "pesquisaprodutos(" + Empresa();
  if (!pCodigoFornecedor.empty()) fonte += "," + qv::core::SqlTexto(pCodigoFornecedor);
  fonte += ")";
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, UNIDADESAIDA, "
                                               "GRUPO, TAGS, REFERENCIA, CODBARRAS, PRECO, "
                                               "QUANTIDADEATUAL FROM " +
                                                   fonte,
                                               false, caComFiltros) +
                                    " ORDER BY 2,3 ");
}

bool TConsulta::pesquisaCFOP(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, "SELECT * FROM PESQUISACFOPCLIENTE(" + Empresa() + ")");
}

bool TConsulta::pesquisaGrade(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds,
                          ComFiltrosView("SELECT CODIGO, DESCRICAO, VALORES FROM PESQUISAGRADE", false, caComFiltros));
}

bool TConsulta::PesquisaServico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXSERVICO, DESCRICAO, "
                                               "CNAESERVICO, DESCRICAOCNAE, CODSERVICOFEDERAL, "
                                               "DESCRICAOSERVICOFEDERAL, CODMUNICIPAL, "
                                               "VALORSERVICO, CODEMPRESA FROM PESQUISASERVICO",
                                               false, caComFiltros));
}

bool TConsulta::pesquisaNcmMVA(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODNCM, NCM, DESCRICAO, VALORMVA "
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
  const std::string sql =
      ConverteClasseToSQL(Maiusculas("SELECT TProduto.CODIGO AS CODIGO , TProduto.CODIGOEXTERNO AS "
                                     "CODEXPRODUTO , TProduto.DESCRICAO AS NOMEPRODUTO "
                                     ", TProduto.PRECO AS VALOR , TProduto.CUSTO AS CUSTO FROM "
                                     "TProduto WHERE TProduto.ATIVO = 'S' AND "
                                     "TProduto.CODGRUPO = " +
                                     std::to_string(pCodigoGrupo) + " ORDER BY 2"));
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}

bool TConsulta::PesquisaProdutoPrecoPromocional(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODPRODUTO, CODEXPRODUTO, "
                                               "DESCRICAOPRODUTO, VALORATUAL, DATAINICIOPROMO, "
                                               "DATAFIMPROMO, HORAINICIOPROMO, HORAFIMPROMO, "
                                               "VALORPROMOCIONAL, DESCONTPERCENT FROM "
                                               "PESQUISA_CADASTRO_PRECO_PROMOCIONAL",
                                               false, caComFiltros));
}

bool TConsulta::PesquisaProdutoPrecoPromocionalValidacao(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAINICIOPROMO, DATAFIMPROMO, "
                                               "HORAINICIOPROMO, HORAFIMPROMO FROM "
                                               "PESQUISA_CADASTRO_PRECO_PROMOCIONAL",
                                               false, caComFiltros));
}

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

}  // namespace qv::reports
