// "Relação Estoque Reserva" (fiscal stock, reserved and free per product and location) and
// "Relação Estoque Reserva Por Pedido" (the reserved products order by order).
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace {

// The section after the semicolon formats negative numbers, so a quantity below zero keeps its
// minus sign and the same three decimals.
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
// The filter's name is also the key by which the conditions and bindings find it. Both uses must
// go through the constant, or a ticked box would no longer switch its binding on.
constexpr const char* kPositivos = "cbFiltraPositivos";
constexpr const char* kProduto = "cbFiltraProduto";

report::DataReport LayoutReserva() {
  report::DataReport r = ppRelatorio("Estoque Reserva");
  const auto q = report::Align::Right;
  // Each field named here must be among the campos of DefRelEstoqueReserva. That list also has
  // CODPRODUTO, CODLOCALESTOQUE and CODEMPRESA, which are not printed.
  Colunas(r, {{"Código", "CODEXPRODUTO", 1},
              {"Descrição", "NOMEPRODUTO", 3.4},
              {"Local Estoque", "NOMELOCALESTOQUE", 1.8},
              {"Quant Fiscal", "QUANTIDADEFISCAL", 1.6, kQuantidade, q},
              {"Quant Reserva", "QUANTIDADERESERVA", 1.6, kQuantidade, q},
              {"Quant Total", "QUANTIDADETOTAL", 1.6, kQuantidade, q}});
  ResumoTotais(r, {"QUANTIDADEFISCAL", "QUANTIDADERESERVA", "QUANTIDADETOTAL"});
  return r;
}

report::DataReport LayoutPorPedido() {
  report::DataReport r = ppRelatorio("Relação Estoque Reserva Por Pedido");
  // The product code is CODIGOEXPRODUTO in this report and CODEXPRODUTO in the other one. Each
  // layout follows the field list of its own definition, so the columns can't be copied between
  // them unchanged.
  Colunas(r, {{"Código", "CODIGOEXPRODUTO", 1},
              {"Descrição", "NOMEPRODUTO", 5},
              {"Quantidade", "QUANTIDADE", 1.5, kQuantidade, report::Align::Right}});
  report::Group& g = AdicionaGrupo(r, "NUMEROPEDIDO", "Número Pedido:");
  g.keepTogether = true;
  const double w = r.frame.ContentWidth();
  // The caption starts at 55% of the content width and the date 92 further on, 2 past the
  // caption's end. With a width of 700, the caption runs from 385 to 475 and the date from 477 to
  // 597.
  g.header.Label("ppLabelDataPedido", w * 0.55, 2, 90, 14, "Data Emissão:");
  g.header.Label("ppDBTextDataPedido", w * 0.55 + 92, 2, 120, 14, "").field = "DATAPEDIDO";
  // The group's own footer content is dropped, leaving a gap of 4 between orders.
  g.footer.elements.clear();
  g.footer.height = 4;
  // No field is named, so quantities of different products are not added together.
  ResumoTotais(r, {});
  return r;
}

}  // namespace

ReportDef DefRelEstoqueReserva() {
  FiltroDef produto =
      Pesquisa(kProduto, "Filtra Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.ocultaGrupo = true;
  produto.grupo = "gbProduto";
  produto.enterVazioIgnora = true;
  VarianteDef v;
  // The first member of a binding is its condition. The company has none, while the product code
  // and the "greater than 0" test depend on their boxes being ticked.
  v.ligacoes = {
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      // The code as typed, looked up or not.
      {Marcado(kProduto), "CODEXPRODUTO", qv::data::ftInteger, qv::core::tcIgual, CodigoDigitado(kProduto), {}},
      {Marcado(kPositivos), "QUANTIDADERESERVA", qv::data::ftInteger, qv::core::tcMaiorQue,
       Literal(qv::data::Variant(0)), {}},
  };
  // The query takes only the data set: company, product and positives reach it through the
  // bindings above.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Estoque_Reserva(cds); };
  v.titulo = "Relação Estoque Reserva";
  v.legendas = {{"ppLabelFiltrosRelatorio", {}, ""}};
  // Both produto and v are moved into the definition, so neither may be read once this chain has
  // used it.
  return DefRelatorio("TForm_Rel_RelacaoEstoqueReserva", "Relação Estoque Reserva")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Opcao(kPositivos, "Filtra Somente Positivos"))
      .filtro(std::move(produto))
      // A ticked product with no code would send an empty value to a number column.
      .checa(CodigoInvalido(kProduto, "").falha, "Código do Produto inválido!")
      .campos({{"CODPRODUTO", qv::data::ftInteger},
               {"CODEXPRODUTO", qv::data::ftInteger},
               {"NOMEPRODUTO", qv::data::ftString, 120},
               {"CODLOCALESTOQUE", qv::data::ftInteger},
               {"NOMELOCALESTOQUE", qv::data::ftString, 20},
               {"QUANTIDADEFISCAL", qv::data::ftFloat},
               {"QUANTIDADERESERVA", qv::data::ftFloat},
               {"CODEMPRESA", qv::data::ftInteger},
               {"QUANTIDADETOTAL", qv::data::ftFloat}})
      .calculado("QUANTIDADETOTAL",
                 [](const qv::data::DataSet& d) {
                   // "Quant Total" is the free stock, not a sum: 10 fiscal and 12.5 reserved give
                   // -2.5. Both operands must stay in the field list, even if their columns are
                   // taken off the layout.
                   return qv::data::Variant(d.FieldByName("QUANTIDADEFISCAL").AsFloat() -
                                            d.FieldByName("QUANTIDADERESERVA").AsFloat());
                 })
      .layout("ppRelatorio", LayoutReserva)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelEstoqueReservaPorPedido() {
  VarianteDef v;
  // Binds the key of the product found by the look-up, against CODPRODUTO, where the other report
  // binds the code as typed against CODEXPRODUTO.
  v.ligacoes = {{Marcado(kProduto), "CODPRODUTO", qv::data::ftInteger, qv::core::tcIgual, Chave(kProduto), {}}};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
    // The company is passed as an argument instead of a binding. It is read inside the lambda, so
    // it is the active session's company when the query runs, not when the definition is built.
    return q.Rel_Relacao_EstoqueReservaPorPedido(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()));
  };
  v.titulo = "Relação Estoque Reserva Por Pedido";
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) { return "Produto: " + e.Codigo(kProduto) + " - " + e.Nome(kProduto); },
                       Marcado(kProduto)),
                  Fixo("Todos os Produtos", NaoMarcado(kProduto))},
                 ""}};
  return DefRelatorio("TForm_Rel_Relacao_EstoqueReservaPorPedido", "Relação Estoque Reserva Por Pedido")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO"))
      .campos({{"NUMEROPEDIDO", qv::data::ftInteger},
               {"DATAPEDIDO", qv::data::ftDate},
               {"CODIGOEXPRODUTO", qv::data::ftInteger},
               {"NOMEPRODUTO", qv::data::ftString, 120},
               {"QUANTIDADE", qv::data::ftFloat}})
      .layout("ppRelatorio", LayoutPorPedido)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
