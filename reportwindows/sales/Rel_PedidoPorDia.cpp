// "Relação Total de Pedido Por Dia": the net value of the normal sales orders of a period, one line
// per issue day that had any, for one seller and one kind of linked fiscal document.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>

namespace qv::reports {

namespace pedido_dia {

using qv::data::Variant;

constexpr const char* kPeriodo = "grpPeriodoEmissao";
constexpr const char* kVendedor = "cbFiltraVendedor";
constexpr const char* kVinculo = "rgDocumentoVinculado";

report::DataReport LayoutPedidoPorDia() {
  report::DataReport r = ppRelatorio("Relação Total de Pedido Por Dia");
  // The seller's name goes on its own line under the filter caption.
  report::Band* titulo = r.frame.FindBand("ppTitleBand");
  if (const report::Element* achado = titulo ? titulo->Find("ppLabelFiltrosRelatorio") : nullptr) {
    const report::Element filtros = *achado;
    const double y = filtros.y + filtros.h + 2;
    titulo->height = std::max(titulo->height, y + 16);
    titulo->Label("ppLabel1", filtros.x, y, filtros.w, 14, "", filtros.font, filtros.align);
  }
  Colunas(r, {{"Data Emissão", "DATAEMISSAO", 1, {}, report::Align::Center},
              {"Valor dos Pedidos", "VALORLIQUIDO", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
  ResumoTotais(r, {"VALORLIQUIDO"}, "Total Geral Vendas:");
  LegendaDaContagem(r, "Total de dias com vendas:");
  return r;
}

}  // namespace pedido_dia

ReportDef DefRelPedidoPorDia() {
  using namespace pedido_dia;
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};

  VarianteDef v;
  v.ligacoes = {
      // The issue date is a day: the whole last day counts.
      {{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "STATUS", qv::data::ftString, qv::core::tcIgual, Literal(Variant("N")), {}},
      {RadioMaior(kVinculo, 0), "VINCULODUCUMENTO", qv::data::ftInteger, qv::core::tcIgual,
       IndiceRadio(kVinculo, -1), {}},
      // Ticked with nobody chosen finds nothing.
      {Marcado(kVendedor), "CODVENDEDOR", qv::data::ftInteger, qv::core::tcIgual, Chave(kVendedor), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_TotalPedidoPorDia(cds); };
  v.titulo = "Relação Pedido Por Dia";
  v.legendas = {
      {"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""},
      {"ppLabel1", {Peca([](Estado e) { return "Vendedor: " + e.Nome(kVendedor); }, Marcado(kVendedor))}, ""},
  };
  return DefRelatorio("TForm_Rel_PedidoPorDia", "Total de Pedido por Dia")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"))
      .filtro(std::move(vendedor))
      .filtro(Radio(kVinculo, "Documento Vinculado",
                    {{"Todos", {}}, {"Não Vinculado", 0}, {"NF-e", 1}, {"NFC-e", 2}}, 0, 2))
      .campos({{"DATAEMISSAO", qv::data::ftDate}, {"VALORLIQUIDO", qv::data::ftFloat}})
      .layout("ppRelatorio", LayoutPedidoPorDia)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
