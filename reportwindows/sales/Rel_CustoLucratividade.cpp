// "Custo Lucratividade": per product sold in a period, grouped by product group, its average cost,
// unit sale value, quantity, cost of goods sold, sales, real margin and margin in percent.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace custo_lucratividade {

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;

// The first three keys are read by the query or its bindings, and the returns box by the variants'
// condition; each must match the filter registered under it in the definition.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kGrupo = "cbFiltraGrupo";
constexpr const char* kDevolucoes = "chkConsiderarDevolucoes";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// Landscape, to fit nine columns.
report::DataReport Layout() {
  TOpcoesQuadro opcoes;
  opcoes.paisagem = true;
  report::DataReport r = ppRelatorio("Custo Lucratividade", opcoes);
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód Prod", "CODIGOPRODUTO", 0.9, {}, d},
              {"Descrição", "NOMEPRODUTO", 3},
              {"Custo Médio", "CUSTOMEDIO", 1, kMoeda, d},
              {"Valor Venda", "VALORVENDIDOUNITARIO", 1, kMoeda, d},
              {"Quantidade", "QUANTIDADEVENDIDA", 1, "#,0.000;-#,0.000", d},
              {"C.M.V", "CMV", 1.1, kMoeda, d},
              {"Total Vendas", "VALORTOTALVENDIDO", 1.2, kMoeda, d},
              {"Margem Lucro Real", "MARGEMLUCROREAL", 1.3, kMoeda, d},
              {"Lucro em %", "MARGEMLUCROPERCENTUAL", 1, "0.00 %", d}});
  // The break is on the group's name, so the rows must come ordered by it for each group to print
  // once. CODIGOGRUPO is loaded but not printed.
  report::Group& g = AdicionaGrupo(r, "NOMEGRUPO", "");
  g.keepTogether = true;
  // There are no subtotals per group: the footer is emptied and hidden, and the totals appear
  // once, in the summary.
  g.footer.elements.clear();
  g.footer.visible = false;
  // Only amounts are summed. Average cost, unit value and the margin in percent are left out,
  // because they do not add up: margins of 50 % and 10 % do not make 60 %.
  ResumoTotais(r, {"CMV", "VALORTOTALVENDIDO", "MARGEMLUCROREAL"}, "Total Geral:");
  return r;
}

// Called once with false and once with true. The two conditions are each other's opposite, so one
// variant matches whether the returns box is ticked or not.
VarianteDef Variante(bool devolucoes) {
  using qv::core::tcIgual;
  VarianteDef v;
  v.quando = [devolucoes](Estado e) { return e.Marcado(kDevolucoes) == devolucoes; };
  // The codes users see: the product's as a number, the group's compared as text.
  v.ligacoes = {{Marcado(kProduto), "CODIGOPRODUTO", ftInteger, tcIgual, CodigoDigitado(kProduto), {}},
                {Marcado(kGrupo), "CODIGOGRUPO", ftString, tcIgual, CodigoDigitado(kGrupo), {}}};
  // The query is chosen while the definition is built, which lets both lambdas do without
  // captures. Both take the same dates and fill the same fields, so one layout and one field list
  // serve the two.
  if (devolucoes)
    v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      return q.Rel_CustoLucratividadeComDevolucaoDescontoAcrescimo(cds, e.Inicio(kPeriodo).AsDate(),
                                                                   e.Fim(kPeriodo).AsDate());
    };
  else
    v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      // The query receives the dates as arguments; product and group are not passed here but
      // travel in `v.ligacoes`, each when its box is ticked.
      return q.Rel_CustoLucratividade(cds, e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate());
    };
  // Must be the name under which the definition registers the layout.
  v.layout = "ppRelatorioCustoLucratividade";
  v.titulo = "Custo Lucratividade";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

}  // namespace custo_lucratividade

// Both checks guard the bindings in `Variante`, which send the typed code as soon as a box is
// ticked. A new code filter needs its box here, its binding there and a check of its own.
ReportDef DefRelCustoLucratividade() {
  using namespace custo_lucratividade;
  FiltroDef produto = Pesquisa(kProduto, "Filtra Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto",
                               "DESCRICAO");
  produto.enterVazioAbre = true;
  FiltroDef grupo = Pesquisa(kGrupo, "Filtra Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
  grupo.enterVazioAbre = true;
  return DefRelatorio("TForm_Rel_CustoLucratividade", "Custo Lucratividade")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período"))
      .filtro(std::move(produto))
      .filtro(std::move(grupo))
      .filtro(Opcao(kDevolucoes, "Considerar Devoluções, Descontos e Acréscimos"))
      // A ticked box without a code would send an empty value to a number column.
      .checa(CodigoInvalido(kProduto, "").falha, "Código do Produto inválido!")
      .checa(CodigoInvalido(kGrupo, "").falha, "Código do Grupo inválido!")
      .campos({{"CODIGOPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"CODIGOGRUPO", ftInteger},
               {"NOMEGRUPO", ftString, 60},
               {"VALORVENDIDOUNITARIO", ftFloat},
               {"CODEMPRESA", ftInteger},
               {"CMV", ftFloat},
               {"MARGEMLUCROREAL", ftFloat},
               {"MARGEMLUCROPERCENTUAL", ftFloat},
               {"CUSTOMEDIO", ftFloat},
               {"QUANTIDADEVENDIDA", ftFloat},
               {"VALORTOTALVENDIDO", ftFloat}})
      .layout("ppRelatorioCustoLucratividade", Layout)
      .variante(Variante(false))
      .variante(Variante(true))
      .build();
}

}  // namespace qv::reports
