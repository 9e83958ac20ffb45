// The sales turnover's statements: one chain of common table expressions over the physical tables
// per grouping. The company and network keys are the session's, the dates ISO days and the tag
// lists quoted texts, so a tag never becomes part of the statement.
#include "reportwindows/stock/GiroVenda.h"

#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace qv::reports {

namespace giro_sql {

// Builds one PostgreSQL statement for each way of grouping the turnover and runs it into the
// caller's dataset. PorProduto and its sisters check the filters, get the text from TGiroVendaSqls
// and hand it to Executa. Each statement starts with SqlBase, a chain of table expressions led by
// the filtered product set; the returns, entries, sales and stock after it are limited to that set
// and summed to one row per product. The final select joins those sums to the products, directly
// or through SqlAgrupado. Nothing is kept between calls: company and network are read from the
// session while the text is built.
std::string CodEmpresa() { return std::to_string(qv::core::SessaoAtiva().IDEmpresa()); }
// Drops the time of day and adds the quotes, so the result goes into a comparison as it stands.
std::string Dia(const qv::data::DateTime& d) { return "'" + d.GetDate().ToIso() + "'"; }
// True for an empty text too, as all_of holds over no characters: "" and "  " both mean no filter.
// The unsigned char matters, since isspace is undefined for the negative values a plain char can
// take in accented text.
bool Branco(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Names the first table expression of SqlBase, so a fragment using it works only inside a
// statement that defines tabela_produto before it.
constexpr const char* kConjunto = " IN (select pro_cd_produto from tabela_produto)";
// Net quantity sold. The totals come through outer joins, so a product without sales or returns
// has NULL there; without the COALESCE, 10 sold and no return would give NULL instead of 10.
constexpr const char* kQs = "(COALESCE(total_saidas.quantidade,0) - COALESCE(total_devolucao.quantidade,0))";
constexpr const char* kVs = "(COALESCE(total_saidas.valortotal,0) - COALESCE(total_devolucao.valortotal,0))";
// A NULL total fails its comparison, so a product that was neither sold nor received is left out,
// even when it has stock or returns.
constexpr const char* kFiltroLinhas = " WHERE (total_saidas.quantidade > 0 or total_entradas.quantidade > 0)";

// Folds a source into one row per product. Entries, sales and stock are unions that can give a
// product two rows, and joining those directly would repeat the product: 10 from one half and 5
// from the other become a single 15. Stock has no valortotal column, hence comValor.
std::string Total(const char* nome, const char* de, bool comValor) {
  return std::string(nome) + " AS (SELECT codproduto, sum(quantidade) AS quantidade" +
         (comValor ? ", sum(valortotal) AS valortotal" : "") + " FROM " + de + " GROUP BY codproduto)";
}

}  // namespace giro_sql

using namespace giro_sql;

std::string TGiroVendaSqls::SqlTabelaProduto(const TGiroVendaInput& in) {
  // Only the columns the chain reads: a product row is wide, and the set is read several times.
  std::string s =
      "SELECT produto.pro_cd_produto, produto.pro_cd_codigo_externo, produto.pro_ds_nome, produto.pro_cd_marca, "
      "produto.pro_cd_grupo, produto.pro_ds_tag FROM produto WHERE produto.pro_cd_rede = " +
      std::to_string(qv::core::SessaoAtiva().IDRede());
  // Keys of zero or below add no condition; the conditions that are added must all hold together.
  if (in.Marca > 0) s += " and produto.pro_cd_marca = " + std::to_string(in.Marca);
  if (in.Produto > 0) s += " and produto.pro_cd_produto = " + std::to_string(in.Produto);
  if (in.Grupo > 0) s += " and produto.pro_cd_grupo = " + std::to_string(in.Grupo);
  // @> asks that the product's tags contain the whole list: a product tagged "a,b,c" passes for
  // "a,b" and fails for "a,d". Whole elements are compared, so a space after a comma counts as
  // part of the tag.
  if (!Branco(in.TagsExclusivas))
    s += " and string_to_array(produto.pro_ds_tag,',') @> string_to_array(" + qv::core::SqlTexto(in.TagsExclusivas) +
         ",',')";
  // && asks for one tag in common: "a,b,c" passes for "c,d". With both lists filled the product
  // must meet both conditions.
  if (!Branco(in.TagsAlternativas))
    s += " and string_to_array(produto.pro_ds_tag,',') && string_to_array(" +
         qv::core::SqlTexto(in.TagsAlternativas) + ",',')";
  return s;
}

std::string TGiroVendaSqls::SqlDevolucao(const TPeriodo& p) {
  return "SELECT prd_cd_produto AS codproduto, sum(COALESCE(prd_vl_quantidade, 0)) AS quantidade, "
         "sum(COALESCE(prd_vl_valor_unitario, 0)) AS valortotal FROM produto_devolucao WHERE prd_cd_empresa = " +
         CodEmpresa() + " AND prd_cd_produto" + kConjunto +
         (p.Filtrar ? " AND prd_dt_datadevolucao >= " + Dia(p.Inicio) : std::string()) + " GROUP BY 1";
}

// The two halves are joined by UNION ALL because plain UNION would merge equal rows: a product
// with the same quantity and value in both sources would count once. Total adds the halves
// afterwards.
std::string TGiroVendaSqls::SqlEntradas(const TPeriodo& p) {
  const std::string e = CodEmpresa();
  // The NF-e's moment is a time: the whole last day counts.
  return "SELECT notaentrada_item.nei_cd_produto AS codproduto, COALESCE(sum(notaentrada_item.nei_qt_entrada), 0) AS "
         "quantidade, COALESCE(sum(notaentrada_item.nei_vl_totalliquido), 0) AS valortotal FROM notaentrada_item JOIN "
         "nota_entrada ON nota_entrada.nen_cd_nota_entrada = notaentrada_item.nei_cd_nota_entrada WHERE "
         "nota_entrada.nen_cd_empresa = " + e + " AND notaentrada_item.nei_cd_produto" + kConjunto +
         (p.Filtrar ? " AND nota_entrada.nen_dt_entrada BETWEEN " + Dia(p.Inicio) + " AND " + Dia(p.Fim)
                    : std::string()) +
         " GROUP BY 1 UNION ALL SELECT nfe_item.nit_cd_produto AS codproduto, COALESCE(sum(nfe_item.nit_qt_quantidade), "
         "0) AS quantidade, COALESCE(sum(nfe_item.nit_vl_total), 0) AS valortotal FROM nfe_item JOIN nfe ON "
         "nfe.nfe_cd_nfe = nfe_item.nit_cd_nfe WHERE nfe.nfe_cd_empresa = " + e +
         " AND nfe.nfe_cd_tipooperacaonf = 0 AND nfe_item.nit_cd_produto" + kConjunto +
         (p.Filtrar ? " AND nfe.nfe_dt_dhemi::date BETWEEN " + Dia(p.Inicio) + " AND " + Dia(p.Fim) : std::string()) +
         " GROUP BY 1 ORDER BY 1";
}

// Adds up two sources, exit NF-e and orders, each grouped by product. The complements are summed
// per order item before the join; joined row by row, an item of quantity 2 with two complements
// would count as 4. The LEFT JOIN keeps items that have no complement.
std::string TGiroVendaSqls::SqlSaidas(const TPeriodo& p) {
  const std::string e = CodEmpresa();
  // Sales are bounded by the first day alone, as the returns are, while the entries take both ends
  // of the period.
  const std::string desde = p.Filtrar ? Dia(p.Inicio) : std::string();
  return "SELECT nfe_item.nit_cd_produto AS codproduto, COALESCE(sum(nfe_item.nit_qt_quantidade), 0) AS quantidade, "
         "COALESCE(sum(nfe_item.nit_vl_total), 0) AS valortotal FROM nfe_item JOIN nfe ON nfe.nfe_cd_nfe = "
         "nfe_item.nit_cd_nfe AND nfe.nfe_cd_tipooperacaonf = 1 AND nfe.nfe_fl_status = 'A' AND nfe.nfe_cd_empresa = " +
         e + " WHERE nfe_item.nit_cd_produto" + kConjunto +
         (p.Filtrar ? " AND nfe.nfe_dt_dhemi >= " + desde : std::string()) +
         " GROUP BY 1 UNION ALL SELECT pedido_item.pei_cd_produto AS codproduto, "
         "COALESCE(sum(pedido_item.pei_vl_quantidade), 0) AS quantidade, COALESCE(sum((CASE WHEN pedido.ped_cd_caixa > 0 "
         "THEN CAST(COALESCE(pedido_item.pei_vl_valorliquido, 0) - COALESCE(pedido_item.pei_vl_desconto_pedido, 0) AS "
         "numeric(18, 2)) ELSE pedido_item.pei_vl_valorliquido END) + COALESCE(complementos.valor, 0) + "
         "COALESCE(pedido_item.pei_vl_acrescimo, 0) + COALESCE(pedido_item.pei_vl_acrescimo_pedido, 0)), 0) AS "
         "valortotal FROM pedido_item JOIN pedido ON pedido.ped_cd_pedido = pedido_item.pei_cd_pedido LEFT JOIN (SELECT "
         "pedido_item_complemento.pic_cd_pedidoitem, sum(pedido_item_complemento.pic_vl_valor) AS valor FROM "
         "pedido_item_complemento GROUP BY 1) complementos ON complementos.pic_cd_pedidoitem = "
         "pedido_item.pei_cd_pedidoitem WHERE "
         "pedido.ped_cd_empresa = " + e + " AND pedido_item.pei_cd_produto" + kConjunto +
         " AND pedido.ped_fl_status = 'N' AND pedido.ped_fl_statusfinanceiro = 'R' AND pedido.ped_cd_tipodocumento <> 1 "
         "AND pedido.ped_cd_tipopedido = 0" +
         (p.Filtrar ? " AND pedido.ped_dt_emissao >= " + desde : std::string()) + " GROUP BY 1 ORDER BY 1";
}

// Reservations enter as negative rows, so the total is what is still free: 20 in stock and 5
// reserved give rows of 20 and -5, summed to 15. The join to local_estoque is what limits both
// halves to the company. The period plays no part here.
std::string TGiroVendaSqls::SqlEstoque() {
  const std::string e = CodEmpresa();
  return "SELECT estoque.est_cd_produto AS codproduto, COALESCE(sum(estoque.est_vl_quantidade), 0) AS quantidade FROM "
         "estoque INNER JOIN local_estoque ON local_estoque.loe_cd_empresa = " + e +
         " AND estoque.est_cd_local_estoque = local_estoque.loe_cd_local_estoque WHERE estoque.est_cd_produto" +
         kConjunto +
         " GROUP BY 1 UNION ALL SELECT estoque_reserva.esr_cd_produto AS codproduto, "
         "COALESCE(sum(estoque_reserva.esr_vl_quantidade * -1), 0) AS quantidade FROM estoque_reserva INNER JOIN "
         "local_estoque ON local_estoque.loe_cd_empresa = " + e +
         " AND estoque_reserva.esr_cd_local_estoque = local_estoque.loe_cd_local_estoque WHERE "
         "estoque_reserva.esr_cd_produto" + kConjunto + " GROUP BY 1";
}

// The order is binding: without RECURSIVE, a table expression sees just those before it, so the
// product set comes first and each total follows its source. The text ends after the last
// expression with no select, and the caller goes on with either ", name AS (" or " SELECT".
std::string TGiroVendaSqls::SqlBase(const TGiroVendaInput& in) {
  return "WITH tabela_produto AS (" + SqlTabelaProduto(in) + "), devolucao AS (" + SqlDevolucao(in.Periodo) + "), " +
         Total("total_devolucao", "devolucao", true) + ", entradas AS (" + SqlEntradas(in.Periodo) + "), " +
         Total("total_entradas", "entradas", true) + ", saidas AS (" + SqlSaidas(in.Periodo) + "), " +
         Total("total_saidas", "saidas", true) + ", estoque AS (" + SqlEstoque() + "), " +
         Total("total_estoque", "estoque", false);
}

// With a period the entries are joined by INNER JOIN, so a product sold but not received in it
// drops out of the report. Without one the product stays, its entries read as NULL and the
// COALESCE around them gives 0.
std::string TGiroVendaSqls::SqlJoins(bool filtrar) {
  return std::string("LEFT JOIN total_devolucao ON total_devolucao.codproduto = tabela_produto.pro_cd_produto ") +
         (filtrar ? "INNER JOIN" : "LEFT JOIN") +
         " total_entradas ON total_entradas.codproduto = tabela_produto.pro_cd_produto LEFT JOIN total_saidas ON "
         "total_saidas.codproduto = tabela_produto.pro_cd_produto LEFT JOIN total_estoque ON total_estoque.codproduto = "
         "tabela_produto.pro_cd_produto";
}

// The averages are taken over the products' own unit prices, not over the group's totals: 10 units
// for 100 and 90 units for 450 cost 10.00 and 5.00 each, so custo_medio is 7.50, while total value
// over total quantity would be 5.50.
std::string TGiroVendaSqls::SqlAgregados() {
  // The inner NULLIF turns a zero divisor into NULL instead of an error; the outer one turns a
  // zero price into NULL, which AVG skips, so such products don't pull the average down.
  return std::string("COALESCE(sum(total_entradas.quantidade), 0) AS quantidade_entrada, COALESCE(sum(") + kQs +
         "), 0) AS quantidade_vendida, COALESCE(sum(total_estoque.quantidade), 0) AS quantidade_atual, "
         "COALESCE(sum(total_entradas.valortotal), 0) AS valor_total_entrada, "
         "Round(AVG(NULLIF(total_entradas.valortotal / NULLIF(total_entradas.quantidade, 0), 0)), 2) AS custo_medio, "
         "COALESCE(sum(" + kVs + "), 0) AS valor_total_saida, Round(COALESCE(AVG(NULLIF(" + kVs + " / NULLIF(" + kQs +
         ", 0), 0)), 0), 2) AS preco_medio, sum(" + kVs +
         " - COALESCE(total_entradas.valortotal,0)) AS lucro_vendas";
}

// No GROUP BY is needed, as each total already has one row per product. The shares multiply before
// dividing: 10 received and 4 net sold give 4 * 100 / 10 = 40.00. Without entries the share is 0,
// but custo_medio stays NULL.
std::string TGiroVendaSqls::SqlProduto(const TGiroVendaInput& in) {
  return SqlBase(in) +
         " SELECT tabela_produto.pro_cd_codigo_externo AS codigo, tabela_produto.pro_ds_nome AS descricao, "
         "COALESCE(total_entradas.quantidade,0) AS quantidade_entrada, " + kQs + " AS quantidade_vendida, "
         "COALESCE(total_estoque.quantidade,0) AS quantidade_atual, COALESCE(total_entradas.valortotal,0) AS "
         "valor_total_entrada, Round(COALESCE(total_entradas.valortotal,0) / NULLIF(total_entradas.quantidade, 0), 2) "
         "AS custo_medio, " + kVs + " AS valor_total_saida, Round(" + kVs + " / NULLIF(" + kQs + ", 0), 2) AS "
         "preco_medio, COALESCE(total_saidas.valortotal,0) - COALESCE(total_devolucao.valortotal,0) - "
         "COALESCE(total_entradas.valortotal,0) AS lucro_vendas, Round(COALESCE(" + kQs +
         " * 100 / NULLIF(total_entradas.quantidade, 0), 0), 2) AS giro_quantidade, Round(COALESCE(" + kVs +
         " * 100 / NULLIF(total_entradas.valortotal, 0), 0), 2) AS giro_valor FROM tabela_produto " +
         SqlJoins(in.Periodo.Filtrar) + kFiltroLinhas + " order by 1";
}

// Works in two steps because the shares need the group's finished sums, which the outer select
// reads by alias. Products with 10 received and 5 sold, and 90 received and 9 sold, give 14 * 100
// / 100 = 14.00, not the mean of 50 and 10. The first two columns must be codigo and descricao,
// and a juncao that isn't empty must end in a space, since SqlJoins follows it directly.
std::string TGiroVendaSqls::SqlAgrupado(const TGiroVendaInput& in, const std::string& cte, const std::string& colunas,
                                        const std::string& juncao, const std::string& fim) {
  return SqlBase(in) + ", " + cte + " AS (SELECT " + colunas + ", " + SqlAgregados() + " FROM tabela_produto " +
         juncao + SqlJoins(in.Periodo.Filtrar) + kFiltroLinhas + " " + fim + ") SELECT " + cte +
         ".*, Round(COALESCE(quantidade_vendida * 100 / NULLIF(quantidade_entrada, 0), 0), 2) AS giro_quantidade, "
         "Round(COALESCE(valor_total_saida * 100 / NULLIF(valor_total_entrada, 0), 0), 2) AS giro_valor FROM " + cte;
}

// The brand comes by an inner join, so products whose brand key matches no brand are left out of
// the sums.
std::string TGiroVendaSqls::SqlMarca(const TGiroVendaInput& in) {
  return SqlAgrupado(in, "tabela_marca", "marca.mar_cd_codigo_externo AS codigo, marca.mar_ds_marca AS descricao",
                     "join marca on tabela_produto.pro_cd_marca = marca.mar_cd_marca ", "GROUP by 1, 2 order by 1");
}

std::string TGiroVendaSqls::SqlGrupo(const TGiroVendaInput& in) {
  return SqlAgrupado(in, "tabela_grupo", "grupo.gru_cd_codigo_externo AS codigo, grupo.gru_ds_grupo AS descricao",
                     "join grupo on tabela_produto.pro_cd_grupo = grupo.gru_cd_grupo ", "GROUP by 1, 2 order by 1");
}

// The tags are sorted before grouping so that "b,a" and "a,b" fall in the same row. Each distinct
// full set makes one group, and codigo is a constant 1 for all of them.
std::string TGiroVendaSqls::SqlTags(const TGiroVendaInput& in) {
  return SqlAgrupado(in, "tabela_tags",
                     "1 AS codigo, array_to_string(array_sort(string_to_array(tabela_produto.pro_ds_tag,',')),',') AS "
                     "descricao",
                     "", "GROUP by 1, 2 order by 1");
}

// Groups by the part of the tags that was asked for, not by the product's full set. Only column 2
// is grouped: row_number is a window function, worked out over the finished groups, and can't be a
// grouping key.
std::string TGiroVendaSqls::SqlTagsAgrupadas(const TGiroVendaInput& in) {
  const std::string exclusivas = qv::core::SqlTexto(in.TagsExclusivas);
  // Without alternatives the description is one constant and all products make a single row. With
  // them, the matching alternatives are appended: required "a", alternatives "x,y" and a product
  // tagged "a,x,z" give "a,x".
  const std::string t =
      Branco(in.TagsAlternativas)
          ? exclusivas
          : "concat(" + exclusivas +
                ",',', array_to_string( ARRAY( SELECT UNNEST(string_to_array(tabela_produto.pro_ds_tag, ',')) "
                "INTERSECT SELECT UNNEST(string_to_array(" + qv::core::SqlTexto(in.TagsAlternativas) +
                ", ',')) ), ',') )";
  return SqlAgrupado(in, "tabela_tags", "row_number() OVER () AS codigo, " + t + " AS descricao", "",
                     "group by 2 order by 2");
}

// Alternative tags or a period alone are not enough: one of the four named filters must be set.
void TGiroVendaUseCase::ValidaFiltro(const TGiroVendaInput& in) {
  if (in.Produto > 0 || in.Marca > 0 || in.Grupo > 0 || !Branco(in.TagsExclusivas)) return;
  throw std::runtime_error(
      "Filtro requerido! Informe ao menos 1 filtro dos listados abaixo:\r\n\r\n🔸Produto\r\n🔸Marca\r\n"
      "🔸Conjunto de Tags obrigatórias\r\n🔸Grupo");
}

// The local object's destructor turns the controls back on when the function ends, also when the
// query throws, so a failed report doesn't leave the screen's controls disabled.
void TGiroVendaUseCase::Executa(const std::string& sql, qv::data::DataSet& dados) {
  dados.DisableControls();
  struct Reabilita {
    qv::data::DataSet& ds;
    ~Reabilita() { ds.EnableControls(); }
  } reabilita{dados};
  // An open dataset still holds the previous report's rows, which must go before the new ones are
  // loaded.
  if (dados.Active()) dados.EmptyDataSet();
  qv::core::GatewaySQL().Consulta(sql, qv::core::DestinoSQL(dados), "TGiroVendaUseCase");
}

// The check comes first, so a refused filter throws while the dataset still has its earlier rows.
void TGiroVendaUseCase::PorProduto(const TGiroVendaInput& in, qv::data::DataSet& dados) {
  ValidaFiltro(in);
  Executa(TGiroVendaSqls::SqlProduto(in), dados);
}
void TGiroVendaUseCase::PorMarca(const TGiroVendaInput& in, qv::data::DataSet& dados) {
  ValidaFiltro(in);
  Executa(TGiroVendaSqls::SqlMarca(in), dados);
}
void TGiroVendaUseCase::PorGrupo(const TGiroVendaInput& in, qv::data::DataSet& dados) {
  ValidaFiltro(in);
  Executa(TGiroVendaSqls::SqlGrupo(in), dados);
}
void TGiroVendaUseCase::PorTags(const TGiroVendaInput& in, qv::data::DataSet& dados) {
  ValidaFiltro(in);
  Executa(TGiroVendaSqls::SqlTags(in), dados);
}
// Has its own check because SqlTagsAgrupadas puts the required tags in every description; a
// product, brand or group doesn't replace them here.
void TGiroVendaUseCase::PorTagsAgrupadas(const TGiroVendaInput& in, qv::data::DataSet& dados) {
  if (Branco(in.TagsExclusivas)) throw std::runtime_error("Filtro de tags requerido! Informe ao menos 1 tag");
  Executa(TGiroVendaSqls::SqlTagsAgrupadas(in), dados);
}

}  // namespace qv::reports
