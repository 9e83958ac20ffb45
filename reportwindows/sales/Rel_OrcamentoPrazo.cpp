// "Relação Orçamento por prazo" and "Relação de Orçamento": a period's quotations, their net value
// per payment term, or with their items per quotation.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "platform/report/ReportRenderer.h"
#include "reportwindows/sales/RodapeGrupo.h"

#include <tuple>

namespace qv::reports {

// The definition has one variant and it carries no condition, so the same query and the same two
// columns serve whatever the user picks. What changes between runs is the set of bindings: company
// and issue period apply each time, the payment term only while its box is ticked.
ReportDef DefRelOrcamentoPrazo() {
  // The bindings, the check and the caption find a filter by the string it was registered under,
  // so these names must be the same in all of those places.
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kPrazo = "cbFiltraPrazo";
  // Only the standard terms are offered; quotations under others still count when none is chosen.
  FiltroDef prazo = ComboClasse(kPrazo, "Filtrar Prazo", "cbxPrazo", "TPrazo");
  prazo.fixos = {{"PADRAO", qv::data::Variant("S")}};
  VarianteDef v;
  // The first member of a binding is its condition, and an empty one means the binding holds on
  // every run. While the term box is unticked the third binding drops out, CODPRAZO is not
  // restricted and the sums take in quotations under any term.
  v.ligacoes = {
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      // The issue date is a day: the whole last day counts.
      {{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kPrazo), "CODPRAZO", qv::data::ftInteger, qv::core::tcIgual, ChaveCombo(kPrazo), {}},
  };
  // The state is ignored here because this query takes no filter arguments: the chosen values
  // reach it through the bindings above.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Orcamento_Prazo(cds); };
  v.titulo = "Relação Orçamento por prazo";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  // The condition given to checa is the one that stops the run: true means the box is ticked and
  // the combo is empty, and the message is shown. With the box unticked the first operand is
  // already false and the combo is not looked at. Both prazo and v are moved into the chain, so
  // any change to them has to come before it.
  return DefRelatorio("TForm_Rel_Orcamento_Prazo", "Relação Orçamento por prazo")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(prazo))
      // A ticked box with no term would send an empty value.
      .checa([kPrazo](Estado e) { return e.Marcado(kPrazo) && e.ValorItem(kPrazo).IsEmptyOrNull(); },
             "Código do Prazo inválido!")
      .campos({{"DESCRICAOPRAZO", qv::data::ftString, 60}, {"VALORLIQUIDO", qv::data::ftFloat}})
      .layout("ppRelatorio",
              [] {
                report::DataReport r = ppRelatorio("Relação Orçamento por prazo");
                Colunas(r, {{"Prazo Orçamento", "DESCRICAOPRAZO", 3},
                            {"Valor Líquido", "VALORLIQUIDO", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
                ResumoTotais(r, {"VALORLIQUIDO"}, "Total Geral Líquido:");
                return r;
              })
      .variante(std::move(v))
      .build();
}

// "Relação de Orçamento": a period's quotations with their items, per quotation.
ReportDef DefRelOrcamento() {
  using qv::data::ftDate;
  using qv::data::ftFloat;
  using qv::data::ftInteger;
  using qv::data::ftString;
  using qv::data::Variant;
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kStatus = "rgStatus";
  constexpr const char* kVendedor = "cbFiltraVendedor";
  constexpr const char* kCliente = "cbFiltraCliente";
  // The semicolon splits the format in two: the first part is for positive values and the second
  // for negative ones, which puts the minus sign before the currency sign.
  constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
  // Seller and client are both searched in TPessoa, and only the fixed condition tells them apart:
  // FUNCIONARIO = S for the seller, CLIENTE = S for the client. Without it either box would offer
  // every person in the table.
  FiltroDef vendedor = Pesquisa(kVendedor, "Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  FiltroDef cliente = Pesquisa(kCliente, "Cliente", "edtbtnCodExCliente", "edtNomeCliente", "TPessoa");
  cliente.fixos = {{"CLIENTE", Variant("S")}};
  VarianteDef v;
  v.ligacoes = {
      // The issue date is a day: the whole last day counts.
      {{}, "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {RadioMaior(kStatus, 0), "STATUS", ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
      // A ticked box with nobody chosen finds nothing.
      {Marcado(kCliente), "CODCLIENTE", ftInteger, qv::core::tcIgual, Chave(kCliente), {}},
      {Marcado(kVendedor), "CODVENDEDOR", ftInteger, qv::core::tcIgual, Chave(kVendedor), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Orcamento_Analitico(cds); };
  v.titulo = "Relação de Orçamento";
  // ppLabel1 is the label that the layout function below adds to the title band, so both names
  // must agree. Its text has a condition of its own and is built only while the seller box is
  // ticked.
  v.legendas = {
      {"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""},
      {"ppLabel1", {Peca([kVendedor](Estado e) { return "Vendedor: " + e.Nome(kVendedor); }, Marcado(kVendedor))}, ""},
  };
  return DefRelatorio("TForm_Rel_Orcamento", "Relação de Orçamento")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Abertos", Variant("A")}, {"Capturados", Variant("C")}}))
      .filtro(std::move(vendedor))
      .filtro(std::move(cliente))
      .campos({{"NUMERO", ftInteger},
               {"CODEXCLIENTE", ftInteger},
               {"NOMECLIENTE", ftString, 60},
               {"DATAEMISSAO", ftDate},
               {"ORDEM", ftInteger},
               {"CODEXPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"REFERENCIA", ftString, 20},
               {"DESCGRADE", ftString, 30},
               {"QUANTIDADE", ftFloat},
               {"VALORUNITARIO", ftFloat},
               {"VALORBRUTO", ftFloat},
               {"DESCONTO", ftFloat},
               {"VALORLIQUIDO", ftFloat},
               {"DESCRICAOPRAZO", ftString, 60}})
      .layout("ppRelatorio",
              [] {
                TOpcoesQuadro o;
                o.paisagem = true;
                report::DataReport r = ppRelatorio("Relação de Orçamento", o);
                // The seller label is placed relative to the period label, so it is created only
                // if both the title band and that label are found; otherwise the layout goes on
                // without it.
                report::Band* titulo = r.frame.FindBand("ppTitleBand");
                if (const report::Element* achado = titulo ? titulo->Find("ppLabelFiltrosRelatorio") : nullptr) {
                  // The element is copied before the band is changed: adding a label to the same
                  // band may move its elements, and the pointer from Find would then no longer be
                  // valid.
                  const report::Element filtros = *achado;
                  // The new label sits 2 units under the period label and takes its left edge,
                  // width, font and alignment. With a period label at y = 20 and 14 high, it
                  // starts at 20 + 14 + 2 = 36.
                  titulo->Label("ppLabel1", filtros.x, filtros.y + filtros.h + 2, filtros.w, 14, "", filtros.font,
                                filtros.align);
                }
                const auto d = report::Align::Right;
                Colunas(r, {{"Ordem", "ORDEM", 0.5, {}, d},
                            {"Código", "CODEXPRODUTO", 0.7, {}, d},
                            {"Descrição", "NOMEPRODUTO", 2.6},
                            {"Referência", "REFERENCIA", 1},
                            {"Grade", "DESCGRADE", 1},
                            {"Quantidade", "QUANTIDADE", 0.9, "#,0.000;-#,0.000", d},
                            {"Valor Unitário", "VALORUNITARIO", 1, kMoeda, d},
                            {"Desconto", "DESCONTO", 1, kMoeda, d},
                            {"Valor Líquido", "VALORLIQUIDO", 1, kMoeda, d}});
                // There is one group per quotation: the header carries what belongs to the
                // quotation as a whole, and the detail rows are its items.
                report::Group& g = AdicionaGrupo(r, "NUMERO", "Número Orçamento:");
                g.keepTogether = true;
                const report::Font negrito{"Segoe UI", 8, true, false};
                // The extra captions start at x = 200, to the right of the number, and x then
                // moves on by what was placed. A caption 40 wide with a value of 160 puts the next
                // caption at 200 + 40 + 160 + 10 = 410.
                double x = 200;
                for (const auto& [legenda, campo, largura] :
                     std::vector<std::tuple<std::string, std::string, double>>{
                         {"Prazo:", "DESCRICAOPRAZO", 160}, {"Cliente:", "NOMECLIENTE", 280},
                         {"Data Emissão:", "DATAEMISSAO", 70}}) {
                  // The caption is measured in the same bold font it is printed in, plus 6 units
                  // of air, so a changed text moves its value and the following pairs along by
                  // itself.
                  const double lw = report::TextWidth(legenda, negrito) + 6;
                  g.header.Label("ppLabelGrupo" + campo, x, 2, lw, 14, legenda, negrito);
                  g.header.Label("ppDBTextGrupo" + campo, x + lw, 2, largura, 14, "", negrito).field = campo;
                  x += lw + largura + 10;
                }
                // The number's value was created by AdicionaGrupo, so it is found by name. Its
                // width is cut to 60 to leave the space from x = 200 on to the pairs added above.
                for (report::Element& e : g.header.elements)
                  if (e.name == "ppDBTextGrupoNUMERO") e.w = 60;
                RodapeDoResumo(r, 0, {"DESCONTO", "VALORLIQUIDO"}, "Totais:", false, "Orcamento");
                ResumoTotais(r, {"DESCONTO", "VALORLIQUIDO"}, "Total Desconto / Líquido:");
                // Gross has no column of its own: its sum goes beside the count.
                LegendaDaContagem(r, "Total Itens:");
                // The label is written straight into the summary band through r.summary, so this
                // has to stay after ResumoTotais and LegendaDaContagem, which work on that summary
                // first.
                r.summary->Label("ppLabelTotalBruto", 180, 5, 70, 14, "Total Bruto:", negrito);
                report::Element& bruto = r.summary->Label("ppDBCalcSomaVALORBRUTO", 250, 5, 100, 14, "", negrito);
                LegendaAntesDoValor(*r.summary, "ppLabelTotalBruto", bruto.name);
                // VALORBRUTO is summed from the data set although no column prints it, so it must
                // stay in the field list. The report scope makes the sum run over all rows instead
                // of starting again with each quotation.
                bruto.field = "VALORBRUTO";
                bruto.format = kMoeda;
                bruto.aggregate = report::Element::Aggregate::Sum;
                bruto.scope = report::Element::Scope::Report;
                return r;
              })
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
