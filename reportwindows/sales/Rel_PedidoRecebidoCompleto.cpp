// "Relação Pedido Recebido Completo": the received orders of a period with their lines, each order's
// payment forms under it, and the totals per payment form at the end.
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace pedido_recebido {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

// This name is given to the filter when it is declared and again to Inicio, Fim and PeriodoAte
// when they read it, so both sides must go through the one constant.
constexpr const char* kPeriodo = "grpPeriodoEmissao";
constexpr const char* kDestinatario = "cbFiltraDestinatario";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// The detail columns print one row per item, the CODPEDIDO group wraps them in the order's own
// data, and two subreports add the payments. g stays in use until its footer is set, before the
// subreports are added.
report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Pedido Recebido");
  const auto d = report::Align::Right;
  Colunas(r, {{"Código", "CODEXPRODUTO", 1, {}, d},
              {"Descrição", "DESCRICAOPRODUTO", 4},
              {"Quantidade", "QUANTIDADE", 1.2, {}, d},
              {"Valor Líquido", "VALORLIQUIDO", 1.4, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, "CODPEDIDO", "");
  g.keepTogether = true;
  // Only the first element of the ready-made header is kept, so the pairs below don't print over
  // the rest. The erase needs a header with at least one element.
  g.header.elements.erase(g.header.elements.begin() + 1, g.header.elements.end());
  // The pairs stand on two lines, the second ending at 18 + 14 = 32, so the height must not drop
  // below that.
  g.header.height = report::MmToPx(10);
  const report::Font negrito{"Segoe UI", 8, true, false};
  // Puts a bold caption and its bound value side by side. The value starts where the measured
  // caption ends plus 6: a caption 50 wide at x = 4 puts its value at 60. Element names come from
  // the field, so a field used twice here would repeat a name.
  const auto par = [&](double x, double y, const char* legenda, const char* campo, const char* formato, double w) {
    const double lw = report::TextWidth(legenda, negrito) + 6;
    g.header.Label(std::string("ppLabelGrupo") + campo, x, y, lw, 14, legenda, negrito);
    report::Element& v = g.header.Label(std::string("ppDBTextGrupo") + campo, x + lw, y, w, 14, "", negrito);
    v.field = campo;
    v.format = formato;
  };
  par(4, 2, "Número", "NUMEROPEDIDO", "", 60);
  par(140, 2, "Data Emissão", "DATAEMISSAO", "", 70);
  par(330, 2, "Cliente:", "NOMEDESTINATARIO", "", 300);
  // The order's amounts come on its item rows, so they are printed in the header and not summed:
  // an order of 100 with three items would add up to 300.
  par(4, 18, "Valor Bruto Pedido", "VALORBRUTOPEDIDO", kMoeda, 80);
  par(220, 18, "Percent Desc.", "PERCENTDESC", "0.00%", 60);
  par(380, 18, "Valor Líquido", "VALORLIQUIDOPEDIDO", kMoeda, 80);
  g.footer.elements.clear();
  g.footer.height = 2;
  // Each order's payments under its lines, the totals per form at the end.
  SubRelatorio(r, "Forma de Pagamento",
               {{"Forma de Pagamento", "NOMETIPOPAGAMENTO", 3}, {"Valor Pago", "VALORPAGO", 1, kMoeda, d}},
               report::SubReport::Place::GroupFooter);
  // back() is the payments subreport only until the next SubRelatorio call, so its links are set
  // here. Matching CODPEDIDO on both sides gives order 15 just the payments of order 15.
  report::SubReport& formas = r.subreports.back();
  formas.level = 0;
  formas.masterField = "CODPEDIDO";
  formas.childField = "CODPEDIDO";
  // This one gets no master and child fields, as its rows are totals per payment form and carry no
  // CODPEDIDO.
  SubRelatorio(r, "Totais Forma Pagamento",
               {{"Forma de Pagamento", "NOMETIPOPAGAMENTO", 3}, {"Valor Pago", "VALORPAGO", 1, kMoeda, d}});
  return r;
}

}  // namespace pedido_recebido

ReportDef DefRelPedidoRecebidoCompleto() {
  using namespace pedido_recebido;
  using qv::core::tcIgual;
  FiltroDef destinatario = Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario",
                                    "edtNomeDestinatario", "TPessoa");
  destinatario.fixos = {{"CLIENTE", Variant("S")}};

  VarianteDef v;
  // A binding with an empty first member has no tick box behind it, so period and company apply to
  // each run, while the recipient counts only when its box is ticked.
  v.ligacoes = {{{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
                {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
                // Ticked with nobody chosen finds nothing.
                {Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, tcIgual, Chave(kDestinatario), {}}};
  // One call fills the item rows and both payment sets. The names passed to Alvo must match those
  // declared in v.alvos.
  v.membroAlvos = [](TConsulta& q, ExecucaoRelatorio& x) {
    return q.Rel_Pedido_Recebido_Completo(x.dados, x.Alvo("cdsFormaPagamentoPedido"), x.Alvo("cdsFormaPagamentoTotais"));
  };
  // The payment rows must keep CODPEDIDO, which the subreport in Layout links on, and both sets
  // need the two fields its columns print.
  v.alvos = {{"cdsFormaPagamentoPedido",
              {{"CODPEDIDO", ftInteger},
               {"CODEMPRESA", ftInteger},
               {"DATAEMISSAO", ftDate},
               {"CODDESTINATARIO", ftInteger},
               {"TIPOPAGAMENTO", ftInteger},
               {"NOMETIPOPAGAMENTO", ftString, 50},
               {"VALORPAGO", ftFloat}},
              0,
              {}},
             {"cdsFormaPagamentoTotais", {{"NOMETIPOPAGAMENTO", ftString, 50}, {"VALORPAGO", ftFloat}}, 1, {}}};
  v.titulo = "Relação Pedido Recebido";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_Pedido_Recebido_Completo", "Relação Pedido Recebido Completo")
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período Emissão"))
      .filtro(std::move(destinatario))
      .campos({{"CODPEDIDO", ftInteger},
               {"NUMEROPEDIDO", ftInteger},
               {"CODEMPRESA", ftInteger},
               {"CODDESTINATARIO", ftInteger},
               {"NOMEDESTINATARIO", ftString, 120},
               {"DATAEMISSAO", ftDate},
               {"PERCENTDESC", ftFloat},
               {"VALORLIQUIDOPEDIDO", ftFloat},
               {"ORDEMITEM", ftInteger},
               {"CODPRODUTO", ftInteger},
               {"CODEXPRODUTO", ftInteger},
               {"DESCRICAOPRODUTO", ftString, 120},
               {"QUANTIDADE", ftFloat},
               {"VALORLIQUIDO", ftFloat},
               {"VALORBRUTOPEDIDO", ftFloat}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
