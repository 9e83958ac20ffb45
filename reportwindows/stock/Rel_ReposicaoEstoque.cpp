// "Reposição de Estoque": products against their minimum stock and what must be bought to reach it.
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>

namespace qv::reports {

namespace {

// Describes two stock reports as data: the dialog's filters, the query conditions those filters
// switch on, the fields to read and the page layout. DefRelReposicaoEstoque and
// DefRelContagemEstoque each assemble one ReportDef; the lambdas and layout functions stored in it
// run later, against the query and the dialog's state at that time. The parts are joined by plain
// strings, so a field named in a layout has to appear in the field list, and a condition has to
// use the same filter name as the control it reads.
constexpr const char* kQuantidadeReposicao = "#,0.000;-#,0.000";
constexpr const char* kProdutoReposicao = "chkFiltraProduto";
constexpr const char* kPositivo = "chkFiltraEstoquePositivo";
constexpr const char* kPrecisaRepor = "chkProdutosPrecisaRepor";
constexpr const char* kOrdenacao = "rgTipoOrdenacao";

// The summary counts the rows under "Registros:".
void ResumoRegistros(report::DataReport& r) {
  // The empty list means no column is summed, which leaves the row count. This call comes first
  // because the loop below rewrites a caption it creates.
  ResumoTotais(r, {});
  // The comparison is with the whole caption, colon included, so a caption worded in another way
  // would simply stay as it is.
  for (auto& e : r.summary->elements)
    if (e.text == "Total Registros:") e.text = "Registros:";
}

report::DataReport LayoutReposicao() {
  report::DataReport r = ppRelatorio("Relação de Reposição de Estoque");
  const auto d = report::Align::Right;
  // QUANTIDADEREPOSICAO is the calculated field of DefRelReposicaoEstoque, so this column prints a
  // shortfall that has already been floored at zero.
  Colunas(r, {{"Código", "CODIGOEXTERNO", 1},
              {"Descrição", "DESCRICAO", 4},
              {"Quant. Mínima", "QUANTIDADEMINIMA", 1.3, kQuantidadeReposicao, d},
              {"Quant. Atual", "QUANTIDADEATUAL", 1.3, kQuantidadeReposicao, d},
              {"Quant. Reposição", "QUANTIDADEREPOSICAO", 1.3, kQuantidadeReposicao, d}});
  ResumoRegistros(r);
  return r;
}

// ---- counts ----
constexpr const char* kPeriodoContagem = "grpPeriodo";
constexpr const char* kProdutoContagem = "cbFiltraProduto";
constexpr const char* kStatusContagem = "rgStatusContagem";

report::DataReport LayoutContagem() {
  TOpcoesQuadro o;
  // Eight columns go on this page, against five in the replenishment layout, hence the landscape
  // sheet.
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Contagem Estoque", o);
  const auto d = report::Align::Right;
  Colunas(r, {{"Cód. Produto", "CODEXPRODUTO", 1},
              {"Descrição", "NOMEPRODUTO", 3.5},
              {"Cód. Barras", "CODBARRAS", 1.5},
              {"Referência", "REFERENCIA", 1.3},
              {"Valor Venda", "VALORVENDA", 1.1, "$#,0.00;-$#,0.00", d},
              {"Quant Contada", "QUANTCONTADA", 1.1, kQuantidadeReposicao, d},
              {"Quant Atual", "QUANTIDADEATUAL", 1.1, kQuantidadeReposicao, d},
              {"Diferença", "DIFERENCA", 1.1, kQuantidadeReposicao, d}});
  // Renames the filter label to ppLabel2, the name under which DefRelContagemEstoque gives its
  // period caption. Without the rename that caption would have no element of its name here. Both
  // look-ups are tested, so a frame without the band or the label is left alone.
  if (report::Band* t = r.frame.FindBand("ppTitleBand"))
    if (report::Element* e = t->Find("ppLabelFiltrosRelatorio")) e->name = "ppLabel2";
  ResumoRegistros(r);
  return r;
}

}  // namespace

ReportDef DefRelReposicaoEstoque() {
  using qv::data::ftFloat;
  FiltroDef produto =
      Pesquisa(kProdutoReposicao, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.enterVazioIgnora = true;
  FiltroDef positivo = Opcao(kPositivo, "Filtrar Estoque Positivo");
  // The box starts ticked. While it is, a product with 0 in stock and a minimum of 10 is not
  // listed, even though it is 10 short; clearing the box brings it in.
  positivo.padrao = 1;

  VarianteDef v;
  // Each condition joins the query only when its box is ticked, and ticked ones add up. The second
  // compares an expression instead of a column: minimum 10 and stock 4 give 6 and pass, while
  // stock equal to the minimum gives 0 and is left out, because the test is strictly greater.
  v.ligacoes = {
      {Marcado(kPositivo), "QUANTIDADEATUAL", ftFloat, qv::core::tcMaiorQue, Literal(0.0), {}},
      {Marcado(kPrecisaRepor), "(QUANTIDADEMINIMA - QUANTIDADEATUAL)", ftFloat, qv::core::tcMaiorQue, Literal(0.0),
       {}},
      {Marcado(kProdutoReposicao), "CODIGO", qv::data::ftInteger, qv::core::tcIgual, Chave(kProdutoReposicao), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    // Index 1 of the radio asks for the order by need; any other index falls back to product code.
    return q.Rel_RelacaoReposicaoEstoque(cds, e.Indice(kOrdenacao) == 1
                                                  ? TConsulta::TOrdemReposicao::NecessidadeReposicao
                                                  : TConsulta::TOrdemReposicao::CodigoProduto);
  };
  v.titulo = "Relação Reposição de Estoque";

  // The filters and the variant are moved into the definition, so they must be complete before
  // this chain starts and are not to be read after it.
  return DefRelatorio("TForm_Rel_RelacaoReposicaoEstoque", "Reposição de Estoque")
      .filtro(std::move(produto))
      .filtro(std::move(positivo))
      .filtro(Opcao(kPrecisaRepor, "Filtrar Produtos que Precisa Repor"))
      .filtro(Radio(kOrdenacao, "Tipo Ordenação", {{"Cód. Produto", 0}, {"Necessidade Reposição", 1}}, 0, 2))
      // The sixth column, the shortfall the order uses, lands in the calculated field and is replaced.
      .campos({{"CODIGO", qv::data::ftInteger},
               {"CODIGOEXTERNO", qv::data::ftInteger},
               {"DESCRICAO", qv::data::ftString, 120},
               {"QUANTIDADEMINIMA", ftFloat},
               {"QUANTIDADEATUAL", ftFloat},
               {"QUANTIDADEREPOSICAO", ftFloat}})
      // What is missing to reach the minimum, never a negative amount.
      .calculado("QUANTIDADEREPOSICAO",
                 [](const qv::data::DataSet& d) {
                   // Works on the row's own two quantities, so the printed figure agrees with the
                   // two columns beside it.
                   const double falta =
                       d.FieldByName("QUANTIDADEMINIMA").AsFloat() - d.FieldByName("QUANTIDADEATUAL").AsFloat();
                   // Minimum 10 and stock 4 give 6; minimum 10 and stock 15 give -5, which becomes
                   // 0.
                   return qv::data::Variant(std::max(falta, 0.0));
                 })
      .layout("ppRelatorio", LayoutReposicao)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelContagemEstoque() {
  using qv::data::ftFloat;
  // The condition below uses the code typed here against CODEXPRODUTO, whereas the replenishment
  // report compares the looked-up key with CODIGO. The two are different numbers and cannot be
  // swapped.
  FiltroDef produto =
      Pesquisa(kProdutoContagem, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.enterVazioIgnora = true;
  produto.textoEspera = "Pesquisando Produto(s).";

  VarianteDef v;
  // A period of days takes its whole last day: a count included at 18:00 of it is in.
  v.ligacoes = {
      {{}, "DATAINCLUSAOCONTAGEM", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodoContagem),
       Fim(kPeriodoContagem)},
      {{}, "STATUS", qv::data::ftString, qv::core::tcIgual, ValorRadio(kStatusContagem), {}},
      {Marcado(kProdutoContagem), "CODEXPRODUTO", qv::data::ftInteger, qv::core::tcIgual,
       CodigoDigitado(kProdutoContagem), {}},
  };
  // The dialog's state is not needed here: period, status and product all reach the query through
  // the conditions above.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoContagemEstoque(cds); };
  v.layout = "ppRelatorioContagemEstoque";
  v.titulo = "Relação Contagem de Estoque";
  // Fills the label that LayoutContagem renamed, so the two names must change together.
  v.legendas = {{"ppLabel2", {PeriodoAte(kPeriodoContagem)}, {}}};

  return DefRelatorio("TForm_Rel_Contagem_Estoque", "Relação Contagem de Estoque")
      .espera("Gerando relatório ...", false)
      .filtro(Periodo(kPeriodoContagem, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(produto))
      .filtro(Radio(kStatusContagem, "Status Contagem",
                    {{"Abertas", "A"}, {"Gerou Fech. Inicial", "G"}, {"Finalizado", "F"}, {"Gerou Ajuste", "J"}}, 0,
                    2))
      .campos({{"CODEXPRODUTO", qv::data::ftInteger},
               {"NOMEPRODUTO", qv::data::ftString, 120},
               {"CODBARRAS", qv::data::ftString, 15},
               {"REFERENCIA", qv::data::ftString, 20},
               {"VALORVENDA", ftFloat},
               {"QUANTCONTADA", ftFloat},
               {"QUANTIDADEATUAL", ftFloat},
               {"DIFERENCA", ftFloat}})
      .layout("ppRelatorioContagemEstoque", LayoutContagem)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
