// "Reposição de Estoque": products against their minimum stock and what must be bought to reach it.
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/janelas/RelatoriosJanelas.h"

#include <algorithm>

namespace qv::reports {

namespace {

// Used by the three quantity columns, with three decimals and a minus sign before negative
// amounts, so a stock of -2.5 prints as -2.500.
constexpr const char* kQuantidadeReposicao = "#,0.000;-#,0.000";
constexpr const char* kProdutoReposicao = "chkFiltraProduto";
constexpr const char* kPositivo = "chkFiltraEstoquePositivo";
constexpr const char* kPrecisaRepor = "chkProdutosPrecisaRepor";
constexpr const char* kOrdenacao = "rgTipoOrdenacao";

// The summary has to exist before its caption is changed: ResumoTotais creates it, and the loop
// below reads r.summary without testing it.
report::DataReport LayoutReposicao() {
  report::DataReport r = ppRelatorio("Relação de Reposição de Estoque");
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODIGOEXTERNO", 1},
              {"Descrição", "DESCRICAO", 4},
              {"Quant. Mínima", "QUANTIDADEMINIMA", 1.3, kQuantidadeReposicao, d},
              {"Quant. Atual", "QUANTIDADEATUAL", 1.3, kQuantidadeReposicao, d},
              {"Quant. Reposição", "QUANTIDADEREPOSICAO", 1.3, kQuantidadeReposicao, d}});
  // The empty list asks for no sums, since adding up quantities of different products would tell
  // nothing; the record count remains.
  ResumoTotais(r, {});
  // Finds the caption by its exact text. Were the framework to word it otherwise, nothing would
  // match and its own wording would print.
  for (auto& e : r.summary->elements)
    if (e.text == "Total Registros:") e.text = "Registros:";
  return r;
}

}  // namespace

ReportDef DefRelReposicaoEstoque() {
  using qv::data::ftFloat;
  FiltroDef produto =
      Pesquisa(kProdutoReposicao, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.enterVazioIgnora = true;
  FiltroDef positivo = Opcao(kPositivo, "Filtrar Estoque Positivo");
  // The window opens with this ticked, so products at zero or below are left out until the user
  // unticks it. A product with a minimum of 10 and a stock of 0 needs replenishing but is listed
  // only then.
  positivo.padrao = 1;

  VarianteDef v;
  // The second condition compares an expression and not a plain column: the shortfall must be
  // above zero, so a product exactly at its minimum does not count as needing replenishment.
  v.ligacoes = {
      {Marcado(kPositivo), "QUANTIDADEATUAL", ftFloat, qv::core::tcMaiorQue, Literal(0.0), {}},
      {Marcado(kPrecisaRepor), "(QUANTIDADEMINIMA - QUANTIDADEATUAL)", ftFloat, qv::core::tcMaiorQue, Literal(0.0),
       {}},
      {Marcado(kProdutoReposicao), "CODIGO", qv::data::ftInteger, qv::core::tcIgual, Chave(kProdutoReposicao), {}},
  };
  // The filters arrive through the conditions above; only the order is handed over as an argument.
  // Position 1 of the radio orders by need, and whatever else it holds falls back to product code.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_RelacaoReposicaoEstoque(cds, e.Indice(kOrdenacao) == 1
                                                  ? TConsulta::TOrdemReposicao::NecessidadeReposicao
                                                  : TConsulta::TOrdemReposicao::CodigoProduto);
  };
  v.titulo = "Relação Reposicão de Estoque";

  return DefRelatorio("TForm_Rel_RelacaoReposicaoEstoque", "Reposição de Estoque")
      .filtro(std::move(produto))
      .filtro(std::move(positivo))
      .filtro(Opcao(kPrecisaRepor, "Filtrar Produtos que Precisa Repor"))
      .filtro(Radio(kOrdenacao, "Tipo Ordenação", {{"Cod. Produto", 0}, {"Necessidade Reposição", 1}}, 0, 2))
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
                   // With a minimum of 10, a stock of 4 gives 6, and a stock of 12 gives -2, which
                   // the next line turns into 0. A negative stock raises the amount: -3 gives 13.
                   const double falta =
                       d.FieldByName("QUANTIDADEMINIMA").AsFloat() - d.FieldByName("QUANTIDADEATUAL").AsFloat();
                   return qv::data::Variant(std::max(falta, 0.0));
                 })
      .layout("ppRelatorio", LayoutReposicao)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
