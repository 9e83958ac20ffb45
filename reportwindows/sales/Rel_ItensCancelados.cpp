// "Relação Itens Cancelados" and "Itens Cancelados por Mesa": the order items cancelled in a period,
// per day, product and cancelling user, or on the restaurant's tables, per table, product,
// employee and time.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QSpinBox>

namespace qv::reports {

namespace itens_cancelados {

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;

// Defines two reports of cancelled items, each joining a fixed company and period condition with
// optional filters that act when ticked. They identify a product differently: the order report
// compares the key found by the search, the table report the code as typed. The table window also
// has a change handler that writes into its number box, which ties the handler to the control name
// and range set on that filter.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kTurno = "chkFiltrarTurno";
constexpr const char* kProduto = "chkFiltrarProduto";
constexpr const char* kMesa = "chkFiltrarMesa";
// Three decimals keep fractional quantities visible, and the second section keeps the minus sign
// on negative ones.
constexpr const char* kQuantidade = "#,0.000;-#,0.000";

report::DataReport LayoutPedido() {
  report::DataReport r = ppRelatorio("Relação Itens Cancelados de Pedidos");
  Colunas(r, {{"Código", "CODEXPRODUTO", 0.8, {}, report::Align::Right},
              {"Descrição", "DESCRICAOPRODUTO", 3},
              {"Usuário", "USUARIOCANCELAMENTO", 1.6},
              {"Quantidade", "QUANTIDADE", 1, kQuantidade, report::Align::Right}});
  // One group per issue day; the reference lets the footer changes below reach the report being
  // returned.
  report::Group& g = AdicionaGrupo(r, "DATAEMISSAO", "");
  g.keepTogether = true;
  g.footer.elements.clear();
  // Clearing the elements does not change the band's height, so it is set to zero as well;
  // otherwise a blank strip could remain after each day.
  g.footer.height = 0;
  // The empty list asks for no summed field, unlike the table layout, which totals QUANTIDADE.
  ResumoTotais(r, {});
  return r;
}

report::DataReport LayoutMesa() {
  report::DataReport r = ppRelatorio("Itens Cancelados por Mesa");
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODIGOPRODUTO", 0.8, {}, d},
              {"Descrição", "NOMEPRODUTO", 2.6},
              {"Funcionário", "NOMEFUNCIONARIO", 1.6},
              {"Hora", "HORACANCELAMENTO", 0.8, {}, report::Align::Center},
              {"Quantidade", "QUANTIDADE", 1, kQuantidade, d}});
  // Groups by table number with a caption before it. The footer is left as AdicionaGrupo makes it,
  // while the order layout empties its own.
  report::Group& g = AdicionaGrupo(r, "MESA", "Número da Mesa:");
  g.keepTogether = true;
  ResumoTotais(r, {"QUANTIDADE"}, "Quantidade Total:");
  return r;
}

}  // namespace itens_cancelados

// Assembles filters, conditions, fields and layout for the per-day report. Field names in campos
// must match those the layout's columns and group use.
ReportDef DefRelItensCanceladoPedido() {
  using namespace itens_cancelados;
  FiltroDef produto = Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto",
                               "DESCRICAO");
  produto.enterVazioIgnora = true;
  VarianteDef v;
  // An empty first member means the condition has no tick to wait for, so company and period apply
  // on each run; product and shift join them when ticked. The product is matched by key, although
  // the printed code is CODEXPRODUTO.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATAEMISSAO", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      // A ticked box with no product chosen finds nothing.
      {Marcado(kProduto), "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kProduto), {}},
      {Marcado(kTurno), "TURNO", ftInteger, qv::core::tcIgual, Inteiro(kTurno), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ItensCanceladosPedido(cds); };
  v.titulo = "Relação Itens Cancelados";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_ItensCanceladoPedido", "Relação Itens Cancelados")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(std::move(produto))
      .campos({{"DATAEMISSAO", qv::data::ftDate},
               {"CODEXPRODUTO", ftInteger},
               {"DESCRICAOPRODUTO", ftString, 120},
               {"USUARIOCANCELAMENTO", ftString, 60},
               {"QUANTIDADE", ftFloat}})
      .layout("ppRelatorio", LayoutPedido)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelItemCanceladoMesa() {
  using namespace itens_cancelados;
  // Borrows the shift helper for a table number, since both are whole numbers behind a tick box;
  // the lines below adapt its range and default.
  FiltroDef mesa = Turno(kMesa, "Filtrar Mesa", "edtMesa");
  // Zero must be inside the range, because the handler below writes 0 on unticking and a QSpinBox
  // clamps values to its minimum.
  mesa.minimo = 0;
  mesa.valorPadrao = 0;
  FiltroDef produto = Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto",
                               "DESCRICAO");
  VarianteDef v;
  // Table and product conditions depend on their boxes. With the table box ticked and 7 entered,
  // the query receives MESA = 7; unticked, tables are not restricted.
  v.ligacoes = {
      // The cancellation's moment: the whole last day counts.
      {{}, "DATACANCELAMENTO", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {Marcado(kMesa), "MESA", ftInteger, qv::core::tcIgual, Inteiro(kMesa), {}},
      // The product's external code as typed.
      {Marcado(kProduto), "CODIGOPRODUTO", ftInteger, qv::core::tcIgual, CodigoDigitado(kProduto), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_ItemCanceladoMesa(cds); };
  v.titulo = "Itens Cancelados por Mesa";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_ItemCanceladoMesa", "Itens Cancelados por Mesa")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Cancelamento"))
      .filtro(std::move(mesa))
      .filtro(std::move(produto))
      // An empty code would fail its conversion to a number.
      .checa(CodigoInvalido(kProduto, "").falha, "Código do Produto inválido!")
      .campos({{"MESA", ftInteger},
               {"CODIGOPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"CODFUNCIONARIO", ftInteger},
               {"NOMEFUNCIONARIO", ftString, 60},
               {"QUANTIDADE", ftFloat},
               {"HORACANCELAMENTO", qv::data::ftTime}})
      .layout("ppRelatorio", LayoutMesa)
      .variante(std::move(v))
      // Ticking proposes table 1; unticking goes back to 0.
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Other filters also report changes here. Without this test, editing the period would
        // overwrite the table number already entered.
        if (filtro != kMesa) return;
        // The name must match the editor given to the table filter; if no such box is found,
        // nothing happens. The previous number is not kept: 5, unticked and ticked again, becomes
        // 1.
        if (auto* s = d.findChild<QSpinBox*>("edtMesa")) s->setValue(d.Marcado(kMesa) ? 1 : 0);
      })
      .build();
}

}  // namespace qv::reports
