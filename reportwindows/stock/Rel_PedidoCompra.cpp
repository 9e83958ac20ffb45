// "Relação Pedido de Compra": purchase orders by issue and consumption period, supplier, cost
// centre and status, grouped by the company the goods are destined for.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>

namespace qv::reports {

namespace {

// Builds two purchase reports: orders listed by destination company, and product balances
// increased by the quantities on order. In the first, each dialog choice feeds two places, a
// conditional binding that narrows the query and a legend that prints the choice in the title
// band. The legends find their labels by name, so the labels ppLabel9 to ppLabel11 added by
// LayoutPedidoCompra and the legend entries in DefRelPedidoCompra must change together. The second
// report has a single optional binding, on the product, and no legends.
constexpr const char* kEmissaoCompra = "cbFiltraPeriodoEmissao";
constexpr const char* kConsumoCompra = "cbFiltraPeriodoConsumo";
constexpr const char* kFornecedorCompra = "cbFiltraFornecedor";
constexpr const char* kCentroCompra = "cbFiltraCentroCusto";
constexpr const char* kStatusCompra = "rgStatusPedidoCompra";
constexpr const char* kProdutoSaldo = "cbFiltraProduto";
constexpr const char* kQuantidadeSaldo = "#,0.000;-#,0.000";

report::DataReport LayoutPedidoCompra() {
  TOpcoesQuadro o;
  // The landscape page gives the seven columns their room; the options must be filled in before
  // ppRelatorio builds the frame from them.
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação Pedido de Compra", o);
  const double w = r.frame.ContentWidth();
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    // Raised to 100 when lower, since the deepest label below starts at 84 and is 14 high, ending
    // at 98.
    t->height = std::max(t->height, 100.0);
    // The three labels are created empty. ppLabel9 takes the consumption period, ppLabel10 the
    // cost centre and ppLabel11 the status, each from the legend of that name.
    t->Label("ppLabel9", 160, 62, w - 320, 14, "").align = report::Align::Center;
    t->Label("ppLabel10", 160, 77, w - 320, 14, "").align = report::Align::Center;
    t->Label("ppLabel11", 4, 84, 300, 14, "");
  }
  const auto c = report::Align::Center;
  Colunas(r, {{"Número", "NUMEROPEDIDOCOMPRA", 1},
              {"Cód Forn.", "CODEXFORNECEDOR", 1, {}, c},
              {"Fornecedor", "NOMEFORNECEDOR", 4},
              {"Data Emissão", "DATAEMISSAO", 1.3, {}, c},
              {"Início Consumo", "DATAINICIOCONSUMO", 1.3, {}, c},
              {"Fim Consumo", "DATAFIMCONSUMO", 1.3, {}, c},
              {"Valor", "VALORPEDIDOCOMPRA", 1.5, "$#,0.00;-$#,0.00", report::Align::Right}});
  report::Group& g = AdicionaGrupo(r, "EMPRESADESTINOFANTASIA", "Empresa Destino:");
  g.keepTogether = true;
  // A company's block closes with no figures of its own. The emptied footer stays 4 high as a gap
  // before the next company, and the order values are summed once, in the summary.
  g.footer.elements.clear();
  g.footer.height = 4;
  ResumoTotais(r, {"VALORPEDIDOCOMPRA"}, "Total Geral", "$#,0.00;-$#,0.00");
  LegendaDaContagem(r, "Quantidade Registro:");
  return r;
}

// The future quantity is a field of the answer like the other two, so the layout prints it and
// does no arithmetic.
report::DataReport LayoutSaldoPedido() {
  report::DataReport r = ppRelatorio("Relação Saldo Produto Mais Pedido Compra");
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODIGOEXTERNO", 1},
              {"Descrição", "NOMEPRODUTO", 4},
              {"Quant. Atual", "QUANTIDADEATUAL", 1.3, kQuantidadeSaldo, d},
              {"Quant. Ped Compra", "QUANTIDADEPEDIDOCOMPRA", 1.4, kQuantidadeSaldo, d},
              {"Quant. Futura", "QUANTIDADETOTAL", 1.3, kQuantidadeSaldo, d}});
  // With no fields listed there are no column sums, and the summary is left with the record count
  // captioned below.
  ResumoTotais(r, {});
  LegendaDaContagem(r, "Total de Registros:");
  return r;
}

// The piece has no condition of its own. The definition takes just its texto and pairs it with the
// consumption check box, so the line prints only when that period also filters.
PecaLegenda PeriodoConsumo() {
  return {{}, [](Estado e) {
            return "Período Consumo: " + DataCurta(e.Inicio(kConsumoCompra)) + " até " +
                   DataCurta(e.Fim(kConsumoCompra));
          }};
}

}  // namespace

ReportDef DefRelPedidoCompra() {
  FiltroDef emissao = PeriodoMarcado(kEmissaoCompra, "Filtrar Data Emissão", "dedtDataInicialEmissao",
                                     "dedtDataFinalEmissao");
  // Set while the filter is still a local variable, because it is moved into the builder further
  // down.
  emissao.padrao = 1;  // the window opens listing this month's orders
  // The consumption period asks for orders lying wholly inside it: the start must not come before
  // the first date, nor the end after the last. For a period from the 1st to the 30th, an order
  // consumed from the 5th to the 20th is listed, and one from the 25th to the 3rd of the next
  // month is not. Status index 0 matches neither status binding, so all orders come; 1 asks for
  // "A" and 2 for "F".
  VarianteDef v;
  // Unchecked as the dialog has always been: a ticked supplier with no pick finds nothing.
  v.ligacoes = {
      {Marcado(kEmissaoCompra), "DATAEMISSAO", qv::data::ftDate, qv::core::tcBetween, Inicio(kEmissaoCompra),
       Fim(kEmissaoCompra)},
      {Marcado(kConsumoCompra), "DATAINICIOCONSUMO", qv::data::ftDate, qv::core::tcMaiorIgualQue, Inicio(kConsumoCompra),
       {}},
      {Marcado(kConsumoCompra), "DATAFIMCONSUMO", qv::data::ftDate, qv::core::tcMenorIgualQue, Fim(kConsumoCompra), {}},
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      {Marcado(kFornecedorCompra), "CODFORNECEDOR", qv::data::ftInteger, qv::core::tcIgual, Chave(kFornecedorCompra),
       {}},
      {Marcado(kCentroCompra), "CENTROCUSTO", qv::data::ftInteger, qv::core::tcIgual, ChaveCombo(kCentroCompra), {}},
      {RadioIgual(kStatusCompra, 1), "STATUS", qv::data::ftString, qv::core::tcIgual, Literal(qv::data::Variant("A")),
       {}},
      {RadioIgual(kStatusCompra, 2), "STATUS", qv::data::ftString, qv::core::tcIgual, Literal(qv::data::Variant("F")),
       {}},
  };
  // The call takes no arguments besides the data set: company, dates, supplier, cost centre and
  // status reach the query through the bindings above.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_PedidoCompra_Sintetico(cds); };
  v.titulo = "Relação Pedido Por Período Sintético";
  v.legendas = {
      {"ppLabelFiltrosRelatorio", {Peca(PeriodoAte(kEmissaoCompra).texto, Marcado(kEmissaoCompra))}, ""},
      {"ppLabel9", {Peca(PeriodoConsumo().texto, Marcado(kConsumoCompra))}, ""},
      {"ppLabel10",
       {Peca([](Estado e) { return "Centro de Custo: " + e.TextoFiltro(kCentroCompra); }, Marcado(kCentroCompra))},
       ""},
      {"ppLabel11",
       {Peca([](Estado e) {
         // The texts follow the order of the options in the status radio below, since the selected
         // index picks the word. Adding an option means extending this list, the bound of 3 and
         // the bindings.
         static const char* const status[] = {"Todos", "Abertos", "Finalizados"};
         const int i = e.Indice(kStatusCompra);
         return std::string("Status Pedido Compra: ") + status[i >= 0 && i < 3 ? i : 0];
       })},
       ""}};
  // The field list describes the answer's columns, and the layout picks its columns out of them by
  // name, so a field renamed here has to be renamed in LayoutPedidoCompra and in the query's
  // answer as well.
  return DefRelatorio("TForm_Rel_PedidoCompra", "Relação Pedido de Compra")
      .filtro(std::move(emissao))
      .filtro(PeriodoMarcado(kConsumoCompra, "Filtrar Data Consumo", "dedtDataInicialConsumo", "dedtDataFinalConsumo"))
      .filtro(Pesquisa(kFornecedorCompra, "Filtrar Fornecedor", "edtbtnCodexFornecedor", "edtNomeFornecedor",
                       "TPessoa"))
      .filtro(ComboClasse(kCentroCompra, "Filtrar Centro de Custo", "lcbCentroCusto", "TCentroCusto"))
      .filtro(Radio(kStatusCompra, "Status", {{"Todos", {}}, {"Abertos", "A"}, {"Finalizados", "F"}}, 0, 3))
      .campos({{"NUMEROPEDIDOCOMPRA", qv::data::ftInteger},
               {"CODEXFORNECEDOR", qv::data::ftInteger},
               {"NOMEFORNECEDOR", qv::data::ftString, 60},
               {"DATAEMISSAO", qv::data::ftDate},
               {"DATAVENCIMENTO", qv::data::ftDate},
               {"DATAINICIOCONSUMO", qv::data::ftDate},
               {"DATAFIMCONSUMO", qv::data::ftDate},
               {"EMPRESADESTINOFANTASIA", qv::data::ftString, 80},
               {"NOMECENTROCUSTO", qv::data::ftString, 60},
               {"VALORPEDIDOCOMPRA", qv::data::ftFloat}})
      .layout("ppRelatorio", LayoutPedidoCompra)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelSaldoProdutoPedidoCompra() {
  using qv::data::ftFloat;
  // With the box unticked no binding applies, and the report lists every product the query
  // returns. With it ticked, the product's key narrows the answer to CODIGOPRODUTO.
  VarianteDef v;
  // No check: a ticked product without a pick finds nothing.
  v.ligacoes = {{Marcado(kProdutoSaldo), "CODIGOPRODUTO", qv::data::ftInteger, qv::core::tcIgual,
                 Chave(kProdutoSaldo), {}}};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_SaldoProduto_PedidoCompra(cds); };
  v.titulo = "Relação Saldo Produto Mais Pedido Compra";
  // No check is registered, so the dialog runs with no product chosen.
  return DefRelatorio("TForm_Rel_SaldoProduto_PedidoCompra", "Relação Saldo Produto Mais Pedido Compra(Abertos)")
      .filtro(Pesquisa(kProdutoSaldo, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto",
                       "DESCRICAO"))
      .campos({{"CODIGOEXTERNO", qv::data::ftInteger},
               {"NOMEPRODUTO", qv::data::ftString, 120},
               {"QUANTIDADEATUAL", ftFloat},
               {"QUANTIDADEPEDIDOCOMPRA", ftFloat},
               {"QUANTIDADETOTAL", ftFloat}})
      .layout("ppRelatorio", LayoutSaldoPedido)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
