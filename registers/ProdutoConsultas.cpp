// The product look-ups other screens call: each reads a server view or function prepared for its
// use into the caller's dataset, in the column order the caller reads by position.

#include "registers/Produto.h"

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::registers {

namespace produto_consultas_detail {

// The logged company's key as SQL text. Without a session it is "0", so the query still has a
// well-formed argument.
std::string Empresa() {
  const auto* s = qv::core::Sessao();
  return std::to_string(s ? s->IDEmpresa() : 0);
}
// The logged network's key, used in the CODREDE conditions that restrict a look-up to that
// network; "0" without a session.
std::string Rede() {
  const auto* s = qv::core::Sessao();
  return std::to_string(s ? s->IDRede() : 0);
}
std::string Int(std::int64_t v) { return std::to_string(v); }
// Turns a text into a quoted SQL literal. Barcodes and references typed by the user enter the
// queries through here; codes are checked for digits instead.
std::string Texto(std::string_view v) {
  return qv::core::SqlLiteral(qv::core::Variant(std::string(v)), qv::data::ftString);
}

// The common path of the look-ups. The dataset is emptied before the query runs, so a query that
// fails does not leave the previous search's rows on show, and the cursor ends on the first row.
// `classe` goes along with the query as the class it is made for.
void Abre(qv::data::DataSet& cds, const std::string& sql, std::string_view classe) {
  if (cds.Active()) cds.EmptyDataSet();
  qv::core::GatewaySQL().Consulta(sql, qv::core::DestinoSQL(cds), classe);
  if (cds.Active()) cds.First();
}

// The condition of the count and label look-ups by their search kind: barcode, reference or the
// code, which must be a number (a text that is none finds nothing).
std::string PorTipo(std::string_view valor, int tipo, const char* barras, const char* referencia, const char* codigo) {
  // Builds a condition that the callers join with AND to their own. "false" is a complete
  // condition: the query still runs and returns its columns with no rows. With `tipo` 2 and " 42 "
  // the result is "CODIGOEXTERNO = 42"; with "42A" it is "false".
  const std::string t(qv::text::Apara(valor));
  // Nothing read or typed finds nothing, not every product without a barcode or reference.
  if (t.empty()) return "false";
  if (tipo == 0) return std::string(barras) + " = " + Texto(valor);
  if (tipo == 1) return std::string(referencia) + " = " + Texto(valor);
  // Nine digits at most keep the number at 999999999 or below, within a 32-bit integer's
  // 2147483647. A longer text, such as a barcode typed in the code field, finds nothing instead of
  // reaching the server as a number. The text goes in unquoted, which is why it must consist of
  // digits alone.
  if (t.empty() || t.size() > 9 || !qv::text::TodosDigitos(t)) return "false";
  return std::string(codigo) + " = " + t;
}

// "( 1 , 2 )" of a list of integer keys given as "1,2" or "(1,2)"; anything but integers is refused.
std::string ListaInteiros(std::string_view texto) {
  // Takes the list apart and writes it again from the parsed numbers, so no part of the original
  // text reaches the query: "(1, 007)" loses its brackets, gives the items "1" and "007", and
  // comes back as "( 1 , 7 )". An empty text or "()" never enters the loop and gives an empty
  // result, which callers must test before writing IN.
  std::string_view t = qv::text::Apara(texto);
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = qv::text::Apara(t.substr(1, t.size() - 2));
  std::string r;
  while (!t.empty()) {
    const auto virgula = t.find(',');
    const std::string item(qv::text::Apara(t.substr(0, virgula)));
    // An empty item between two commas is refused like a letter would be. Eighteen digits reach
    // 999999999999999999, still below the 64-bit limit of 9223372036854775807, so the conversion
    // below cannot overflow.
    if (item.empty() || item.size() > 18 || !qv::text::TodosDigitos(item))
      throw qv::core::AppError("Lista de códigos inválida", std::string(texto));
    r += (r.empty() ? "( " : " , ") + std::to_string(qv::text::InteiroCampo<std::int64_t>(item, "Código"));
    // Without a comma the item just read was the last one; `virgula + 1` below must not be
    // computed from npos, where it would wrap to 0 and repeat the same text.
    if (virgula == std::string_view::npos) break;
    t = t.substr(virgula + 1);
  }
  return r.empty() ? std::string() : r + " )";
}

// Ends in a comma and a space, so another column has to follow it directly. Callers read by
// position, so a new column here moves everything after it.
const char* const kColunasPublicacao =
    "CODIGOPRODUTO, CODIGOEXTERNO, EAN, DESCRICAO, PRODUTONCM, DESCRICAOTOTAL, DESCRICAORESUMIDA, VALORVENDA, "
    "VALORCUSTO, VALORPROMOCIONAL, INICIOPROMOCAO, FIMPROMOCAO, VALORIPI, MARCA, MODELO, PESO, ";
// Has no comma at either end; whoever puts it in a select supplies both.
const char* const kColunasImagens = "URLIMAGEM1, URLIMAGEM2, URLIMAGEM3, URLIMAGEM4, URLIMAGEM5, URLIMAGEM6, REFERENCIA";
// The twelve columns that the label look-ups have in common. PesquisaProdutoEtiqueta does not use
// this text but gives its aliases the same names in the same order, so a change here has to be
// repeated there.
const char* const kColunasEtiqueta =
    "CODIGO, CODIGOEXTERNO, DESCRICAO, REFERENCIA, CODIGOBARRAS, PRECO, UNIDADE, DIASVALIDADE, PESO, USAGRADE, "
    "INGREDIENTES, EXISTEINFNUTRICIOANAL";

// `deOnde` is everything after FROM, so it can carry a function call with its arguments and the
// WHERE as well. The stock quantity stands between the two column lists, as the 17th column.
std::string Publicacao(const std::string& deOnde) {
  return std::string("SELECT ") + kColunasPublicacao + "QUANTIDADEATUAL, " + kColunasImagens + ", GRUPOIDTRAY FROM " +
         deOnde;
}

}  // namespace produto_consultas_detail

using namespace produto_consultas_detail;

namespace produto_consultas_detail {

// The order's product row, with the price table's cash and credit prices, of the products `onde` picks.
void ProdutoPedido(qv::data::DataSet& cds, std::int64_t tabelaPreco, const std::string& onde) {
  // The price table's key is tested in the join, not in the WHERE: a product with no row in that
  // table stays in the result, and COALESCE turns its two prices into 0. In the WHERE the same
  // test would drop the product. `onde` is followed by AND, so a condition containing OR would
  // need its own brackets.
  Abre(cds,
       "SELECT CODEXTERNO, CODPRODUTO, NOMEPRODUTO, PRECO, QUANT_ATUAL, QUANT_MINIMA, FATORMULTDIV, FATOR, "
       "PERCACRESCIMOMINIMO, PERCDESCONTOMAXIMO, INICIOPROMOCAO, FINALPROMOCAO, VALOR_PROMOCIONAL, CODIGOBARRAS, "
       "PESO, PRECO_CUSTO, COALESCE(PI.PRI_VL_VALORAVISTA, 0) AS VALOR_AVISTA, "
       "COALESCE(PI.PRI_VL_VALORAPRAZO, 0) AS VALOR_APRAZO, DESCPERCENTPROMOCIONAL, CODUNIDADESAIDA, "
       "USAGRADE AS GRADE, CODCST, CODCSOSN, PERREDUCAOZERADA, PERCENTUALREDBC, MVA "
       "FROM PUBLIC.PESQUISA_PRODUTO_PEDIDO LEFT JOIN PRODUTO_PRECO_ITEM PI ON CODPRODUTO = PI.PRI_CD_PRODUTO "
       "AND PI.PRI_CD_PRODUTO_PRECO = " + Int(tabelaPreco) +
           " WHERE " + onde + " AND CODREDE = " + Rede(),
       "TProduto");
}

}  // namespace produto_consultas_detail

// The external code is searched together with the network's key that ProdutoPedido adds, not on
// its own.
void TProduto::PesquisaProduto(std::int64_t codigoExterno, std::int64_t tabelaPreco, qv::data::DataSet& cds) {
  ProdutoPedido(cds, tabelaPreco, "CODEXTERNO = " + Int(codigoExterno));
}

void TProduto::PesquisaProdutoCodigoBarras(std::string_view codigoBarras, std::int64_t tabelaPreco,
                                           qv::data::DataSet& cds) {
  // The spaces around the barcode are removed before both the blank test and the comparison, so a
  // reading of "789 " is searched as "789".
  const auto barras = qv::text::Apara(codigoBarras);
  ProdutoPedido(cds, tabelaPreco, barras.empty() ? std::string("false") : "CODIGOBARRAS = " + Texto(barras));
}

void TProduto::PesquisaProdutoComboNFe(std::int64_t codigo, int uf, qv::data::DataSet& cds) {
  // Gives the products whose CODCOMPOSTO is `codigo`. The state's key is part of the join, so an
  // input with no PRODUTO_FCP row for `uf` is still listed, with PERCENTFCP 0.
  Abre(cds,
       "SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, PRECO, CODCFOPENTRADA, CODCFOPSAIDA, CFOPENTRADA, CFOPSAIDA, "
       "CODUNIDADEENTRADA, CODUNIDADESAIDA, CODORIGEMCSTENTRADA, CODORIGEMCSTSAIDA, CODCSTENTRADA, CODCSTSAIDA, "
       "CODCSOSN, ALIQUOTAICMS, PERCENTUALREDBC, PERREDUCAOZERADA, CODCSTPISENTRADA, CODCSTCOFINSENTRADA, "
       "CODCSTPISSAIDA, CODCSTCOFINSSAIDA, INFADICIONALPRODUTO, IMPOSTOFEDERAL, IMPOSTOESTADUAL, IMPOSTOMUNICIPAL, "
       "ANP, CODIGOANP, DESCRICAOANP, MVA, PESO, CODIGOANVISA, COALESCE(PFCP.PRF_VL_PERCENTFCP, 0) AS PERCENTFCP, "
       "QUANTIDADEUSO, UNIDADETRIBUTADA, QUANTIDADETRIBUTADA, CODUNIDADETRIBUTADA FROM PESQUISA_PRODUTO_COMBO_NFE "
       "LEFT JOIN PRODUTO_FCP PFCP ON PFCP.PRF_CD_PRODUTO = CODIGO AND PFCP.PRF_CD_CODESTADO = " + Int(uf) +
           " WHERE CODCOMPOSTO = " + Int(codigo),
       "TProduto");
}

void TProduto::PesquisaProdutoNFe(std::int64_t codigoExterno, int uf, qv::data::DataSet& cds,
                                  std::int64_t tabelaPreco) {
  // Both joins are optional: a product with no PRODUTO_FCP row for the state, or no row in the
  // price table, still comes back with zeros in PERCENTFCP, VALOR_AVISTA and VALOR_APRAZO. ATIVO
  // is returned as a column and is not a condition, so an inactive product is found too and the
  // caller has to look at the field.
  Abre(cds,
       "SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, PRECO, CUSTO, CODCFOPENTRADA, CODCFOPSAIDA, CFOPENTRADA, CFOPSAIDA, "
       "CODUNIDADEENTRADA, CODUNIDADESAIDA, CODORIGEMCSTENTRADA, CODORIGEMCSTSAIDA, CODCSTENTRADA, CODCSTSAIDA, "
       "CODCSOSN, ALIQUOTAICMS, PERCENTUALREDBC, PERREDUCAOZERADA, CODCSTPISENTRADA, CODCSTCOFINSENTRADA, "
       "CODCSTPISSAIDA, CODCSTCOFINSSAIDA, INFADICIONALPRODUTO, IMPOSTOFEDERAL, IMPOSTOESTADUAL, IMPOSTOMUNICIPAL, "
       "ANP, CODIGOANP, DESCRICAOANP, GRADE, MVA, ATIVO, CODEMPRESA, PESO, PRECOMAXIMO, CODIGOANVISA, "
       "COALESCE(PFCP.PRF_VL_PERCENTFCP, 0) AS PERCENTFCP, INICIOPROMOCAO, FINALPROMOCAO, PERCDESCONTOMAXIMO, "
       "PERCACRESCIMOMINIMO, VALOR_PROMOCIONAL, UNIDADETRIBUTADA, QUANTIDADETRIBUTADA, "
       "COALESCE(PI.PRI_VL_VALORAVISTA, 0) AS VALOR_AVISTA, COALESCE(PI.PRI_VL_VALORAPRAZO, 0) AS VALOR_APRAZO, "
       "CODTIPO, CODBARRAS, ALIQUOTAISS, CODCSTIPISAIDA, VALORIPISAIDA, IPISAIDAPERCENT, PERCENTGLP, PERCENTGNN, "
       "PERCENTGNI, ALIQUOTAADREM, UFORIGEM, PERCENTORIGEM, PERCENTBIO, ALIQUOTAICMSST, ALIQUOTAINTERESTADUAL, "
       "CODBENEFFISCAL, CODUNIDADETRIBUTADA FROM PESQUISA_PRODUTO_NFE "
       "LEFT JOIN PRODUTO_FCP PFCP ON PFCP.PRF_CD_PRODUTO = CODIGO AND PFCP.PRF_CD_CODESTADO = " + Int(uf) +
           " LEFT JOIN PRODUTO_PRECO_ITEM PI ON CODIGO = PI.PRI_CD_PRODUTO AND PI.PRI_CD_PRODUTO_PRECO = " +
           Int(tabelaPreco) + " WHERE CODIGOEXTERNO = " + Int(codigoExterno) + " AND CODREDE = " + Rede(),
       "TProduto");
}

void TProduto::QuantidadesAtuais(const std::vector<std::int64_t>& produtos, qv::data::DataSet& cds) {
  std::string lista;
  for (const auto p : produtos) lista += (lista.empty() ? "" : ", ") + Int(p);
  // An empty IN list is not valid SQL. Key 0 stands in for it, since a product's key is above 0,
  // and the caller gets the columns without rows. Products 4 and 7 give "4, 7".
  if (lista.empty()) lista = "0";
  Abre(cds, "SELECT CODIGO, QUANTIDADEATUAL FROM pesquisaprodutos(" + Empresa() + ") WHERE CODIGO IN (" + lista + ")",
       "TProduto");
}

void TProduto::PesquisaProdutoConsignacao(std::int64_t codigoExterno, qv::data::DataSet& cds,
                                          std::string_view soConsignacao) {
  // Only an exact "S" adds the consignment condition; any other value, a lower-case "s" included,
  // searches all the products. The argument is compared here and never written into the query.
  Abre(cds,
       "SELECT CODIGO, CODIGOEXTERNO, ATIVO, DESCRICAO, CODBARRAS, PRECO, QUANTIDADEATUAL, CUSTO, QUANTIDADEMINIMA, "
       "FATORMULTDIV, FATOR, PESO FROM PESQUISA_PRODUTO_CONSIGNACAO(" + Empresa() + ") WHERE CODIGOEXTERNO = " +
           Int(codigoExterno) + (soConsignacao == "S" ? " AND PRODUTOCONSIGNACAO = 'S'" : ""),
       "TProduto");
}

void TProduto::PesquisaProdutoContagem(std::string_view valor, qv::data::DataSet& cds, int tipo) {
  // PorTipo supplies the first condition, and the network and active tests apply to every search
  // kind. Several products may share a barcode or reference, so the order by external code gives
  // the caller a steady first row.
  Abre(cds,
       "SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, CODIGOBARRAS, UNIDADE, PRECO FROM PUBLIC.PESQUISA_PRODUTO_CONTAGEM "
       "WHERE " + PorTipo(valor, tipo, "CODIGOBARRAS", "REFERENCIA", "CODIGOEXTERNO") + " AND CODREDE = " + Rede() +
           " AND ATIVO = 'S' ORDER BY CODIGOEXTERNO",
       "TProduto");
}

void TProduto::PesquisaProdutoPreContagem(std::string_view valor, qv::data::DataSet& cds, int tipo) {
  // The columns, conditions and order are those of PesquisaProdutoContagem, so a caller can treat
  // both results alike; only the view differs.
  Abre(cds,
       "SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, CODIGOBARRAS, UNIDADE, PRECO FROM "
       "PUBLIC.PESQUISA_PRODUTO_PRE_CONTAGEM WHERE " + PorTipo(valor, tipo, "CODIGOBARRAS", "REFERENCIA", "CODIGOEXTERNO") +
           " AND CODREDE = " + Rede() + " AND ATIVO = 'S' ORDER BY CODIGOEXTERNO",
       "TProduto");
}

void TProduto::PesquisaTotalEstoqueProdutoPreContagem(qv::data::DataSet& cds, std::int64_t localEstoque) {
  // The arguments are positional: the company first, then the stock location. Both are plain
  // numbers, so swapping them would raise no error and would read other stock.
  Abre(cds,
       "SELECT CODIGO, CODEXPRODUTO, DESCRICAO, QUANTIDADEATUAL, UNIDADESAIDA FROM "
       "PESQUISA_TODOS_PRODUTOS_PRE_CONTAGEM(" + Empresa() + ", " + Int(localEstoque) + ")",
       "TProduto");
}

void TProduto::PesquisaProdutoEtiqueta(std::string_view valor, int tipo, qv::data::DataSet& cds) {
  // Reads the tables directly. The unit is an inner join, so a product whose unit is not in
  // unidade_medida is not listed. The promotion is a left join: without one in
  // produto_promocao_vigente the two dates are null and valorpromocional is 0, which tells the
  // caller that there is no promotional price. The cost and promotion columns come after the
  // twelve common ones, leaving those in their positions.
  Abre(cds,
       "SELECT p.pro_cd_produto AS codigo, p.pro_cd_codigo_externo AS codigoexterno, p.pro_ds_nome AS descricao, "
       "COALESCE(p.pro_ds_referencia, '') AS referencia, COALESCE(p.pro_ds_codigobarras, '') AS codigobarras, "
       "p.pro_vl_preco AS preco, u.uni_ds_unidade AS unidade, p.pro_cd_diasvalidade AS diasvalidade, "
       "p.pro_vl_peso AS peso, p.pro_fl_grade AS usagrade, p.pro_tx_ingrediente AS ingredientes, "
       "EXISTS (SELECT 1 FROM produto_tabela_nutricional t WHERE t.ptn_cd_produto = p.pro_cd_produto) AS "
       "existeinfnutricioanal, p.pro_vl_custo AS custo, pv.iniciopromocao, pv.finalpromocao, "
       "COALESCE(pv.valor_promocional, 0) AS valorpromocional "
       "FROM produto p INNER JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida "
       "LEFT JOIN produto_promocao_vigente pv ON pv.codproduto = p.pro_cd_produto "
       "WHERE p.pro_cd_rede = " + Rede() + " AND p.pro_fl_ativo = 'S' AND " +
           PorTipo(valor, tipo, "p.pro_ds_codigobarras", "p.pro_ds_referencia", "p.pro_cd_codigo_externo") +
           // Products sharing a barcode or reference are offered in this order, the same every time.
           " ORDER BY p.pro_cd_codigo_externo",
       "TProduto");
}

void TProduto::PesquisaProdutoEtiquetaAlteracaoPreco(qv::data::DataSet& cds, const qv::data::Date& inicio,
                                                     const qv::data::Date& fim) {
  // The dates are written as literals of type ftDate instead of as free text, and the function
  // takes them in the order start, end, after the company.
  Abre(cds,
       std::string("SELECT ") + kColunasEtiqueta + " FROM PUBLIC.PESQUISA_ULTIMA_ALTERACAO_PRECO_PRODUTO_ETIQUETA(" +
           Empresa() + ", " + qv::core::SqlLiteral(qv::core::Variant(inicio), qv::data::ftDate) + ", " +
           qv::core::SqlLiteral(qv::core::Variant(fim), qv::data::ftDate) + ")",
       "TProduto");
}

void TProduto::PesquisaProdutoEtiquetaNotaEntrada(std::int64_t notaEntrada, qv::data::DataSet& cds) {
  // The note's columns follow the twelve common ones, and the rows come in the order of
  // CONTROLEITEM.
  Abre(cds,
       std::string("SELECT ") + kColunasEtiqueta +
           ", CODGRADE, DESCRICAOGRADE, QUANTIDADETIQUETA, CODIGOFORNECEDOR, DATA_EMISSAO, DATA_ENTRADA FROM "
           "PUBLIC.PESQUISA_PRODUTO_ETIQUETA_NOTAENTRADA WHERE CODIGONOTA = " + Int(notaEntrada) + " ORDER BY CONTROLEITEM",
       "TProduto");
}

void TProduto::PesquisaProdutoEtiquetaProducao(std::int64_t producao, qv::data::DataSet& cds) {
  // The fixed values stand where PesquisaProdutoEtiquetaNotaEntrada has real columns, so the first
  // eighteen positions mean the same in both results; the manufacturing date and the batch come
  // after them. The cast in NULL::date gives the empty columns the date type, so they open as date
  // fields like the note's.
  Abre(cds,
       std::string("SELECT ") + kColunasEtiqueta +
           ", 0 AS CODGRADE, '' AS DESCRICAOGRADE, QUANTIDADETIQUETA, '' AS CODIGOFORNECEDOR, NULL::date AS "
           "DATA_EMISSAO, NULL::date AS DATA_ENTRADA, DATAFABRICACAO, LOTEPRODUCAO FROM "
           "PUBLIC.PESQUISA_PRODUTO_ETIQUETA_PRODUCAO WHERE CODIGOPRODUCAO = " + Int(producao),
       "TProduto");
}

void TProduto::PesquisaProdutoImagemIntegracaoTray(std::int64_t codigoExterno, qv::data::DataSet& cds) {
  // One row per image address. ORDEM sets the sequence but is not returned, so the caller has to
  // rely on the order of the rows.
  Abre(cds,
       "SELECT URL FROM PESQUISA_PRODUTO_IMAGEM_INTEGRACAO_TRAY WHERE CODEXTERNO = " + Int(codigoExterno) +
           " AND CODEMPRESA = " + Empresa() + " ORDER BY ORDEM",
       "TProduto");
}

void TProduto::PesquisaProdutoIntegracaoTray(std::int64_t codigoExterno, qv::data::DataSet& cds) {
  // The WHERE travels inside the argument, since Publicacao writes nothing after it. The company
  // goes to the function and the external code picks the product.
  Abre(cds,
       Publicacao("PESQUISA_PRODUTO_INTEGRACAO_TRAY(" + Empresa() + ") WHERE CODIGOEXTERNO = " + Int(codigoExterno)),
       "TProduto");
}

void TProduto::PesquisaProdutoIntegracaoTrayVendaOnline(qv::data::DataSet& cds) {
  // Same columns as the single-product look-up, for all products of the company with VENDAONLINE
  // "S".
  Abre(cds, Publicacao("PESQUISA_PRODUTO_INTEGRACAO_TRAY(" + Empresa() + ") WHERE VENDAONLINE = 'S'"), "TProduto");
}

void TProduto::PesquisaProdutoIntegradosTray(qv::data::DataSet& cds) {
  // Does not go through Publicacao because the columns differ: the 17th is QUANTIDADE instead of
  // QUANTIDADEATUAL, which moves to the end, and IDTRAY comes before GRUPOIDTRAY. A caller that
  // reads by position cannot swap this result for the other two.
  Abre(cds,
       std::string("SELECT ") + kColunasPublicacao + "QUANTIDADE, " + kColunasImagens +
           ", IDTRAY, GRUPOIDTRAY, QUANTIDADEATUAL FROM PESQUISA_PRODUTO_INTEGRADOS_TRAY(" + Empresa() + ")",
       "TProduto");
}

// ---------------------------------------------------------------- groups, subgroups, nutrition

TGrupo::TGrupo() : TClasseBase("TGrupo") {}

void TGrupo::PesquisaGrupoIntegradosTray(qv::data::DataSet& cds) {
  Abre(cds, "SELECT CODIGOGRUPO, CODIGOEXTERNO, NOMEGRUPO, IDTRAY FROM PESQUISA_GRUPO_INTEGRADO_TRAY(" + Empresa() + ")",
       "TGrupo");
}

TSubGrupo::TSubGrupo() : TClasseBase("TSubGrupo") {}

void TSubGrupo::PesquisaSubGrupoIntegrados(std::string_view grupos, qv::data::DataSet& cds) {
  // The list is parsed before Abre is called, so a refused list raises its error while the
  // caller's dataset still has its rows. An empty list becomes the condition "false" below,
  // because IN with nothing after it would not be valid SQL.
  const std::string lista = ListaInteiros(grupos);
  Abre(cds,
       "SELECT CODIGO, DESCRICAO, CODIGOGRUPO, IDTRAY, PARENTIDTRAY FROM PESQUISASUBGRUPOTRAYINTEGRADOS WHERE " +
           (lista.empty() ? std::string("false") : "CODIGOGRUPO IN " + lista) + " ORDER BY CODIGOEXTERNO",
       "TSubGrupo");
}

void TSubGrupo::PesquisaSubGrupoIntegrar(std::int64_t grupo, qv::data::DataSet& cds) {
  // Takes a single group key, so no list has to be parsed. IDTRAY and PARENTIDTRAY, which
  // PesquisaSubGrupoIntegrados returns, are not among the columns.
  Abre(cds,
       "SELECT CODIGO, DESCRICAO, CODIGOGRUPO FROM PESQUISASUBGRUPOTRAY WHERE CODIGOGRUPO = " + Int(grupo) +
           " ORDER BY CODIGOEXTERNO",
       "TSubGrupo");
}

TProdutoTabelaNutricional::TProdutoTabelaNutricional() : TClasseBase("TProdutoTabelaNutricional") {}

void TProdutoTabelaNutricional::PesquisaProdutoTabelaNutricionalEtiqueta(std::string_view produtos,
                                                                         qv::data::DataSet& cds) {
  // Follows the same path as the subgroups: "(1,2,3)" becomes "( 1 , 2 , 3 )", a list with
  // anything else raises an error before the dataset is touched, and an empty one finds no rows.
  // CODPRODUTO comes first in each row, so the caller can tell which product a nutrition line
  // belongs to.
  const std::string lista = ListaInteiros(produtos);
  Abre(cds,
       "SELECT CODPRODUTO, DESCRICAO, VALORNUTRICIONAL, VALORPERCENTNUTRICIONAL FROM "
       "PUBLIC.PESQUISA_PRODUTO_TABELA_NUTRICIONAL_ETIQUETA WHERE " +
           (lista.empty() ? std::string("false") : "CODPRODUTO IN " + lista),
       "TProdutoTabelaNutricional");
}

}  // namespace qv::registers
