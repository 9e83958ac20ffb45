// "Curva Abc Mesas" and "Relação Ticket Médio Por Mesa": the restaurant tables of a period ranked
// by their share of the net value sold on table orders, or with their value per line served.
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace curva_abc_mesa {

// The key that ties the period filter to its readers: both reports register `Periodo` under it,
// and their queries and legends read the dates back by the same key. A different name on one side
// would leave the other looking for a filter that is not there.
constexpr const char* kPeriodo = "grpPeriodo";

// Used by the table curve alone; the ticket report below builds its own layout inline, because it
// prints other fields. TOTALGERAL is declared among the curve's fields but has no column here.
report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Curva Abc Mesas");
  const auto d = report::Align::Right;
  Colunas(r, {{"Mesa", "MESAA", 1, {}, d},
              {"Total Líquido", "TOTALLIQUIDO", 2, "$#,0.00;-$#,0.00", d},
              {"Percentual", "PORCENTAGEM", 2, "0.00 %", d}});
  // The net value is the one column summed. The field names here must match those given to
  // `.campos` in the definition.
  ResumoTotais(r, {"TOTALLIQUIDO"}, "Total de Líquido:");
  return r;
}

}  // namespace curva_abc_mesa

ReportDef DefRelCurvaAbcMesa() {
  using namespace curva_abc_mesa;
  // `quando` stays unset because this report has a single variant, so there is nothing to choose
  // between.
  VarianteDef v;
  // Every kind of document: the window restricts none.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_CurvaAbcPedidoPorMesa(cds, e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(), -1,
                                       qv::core::SessaoAtiva().IDEmpresa());
  };
  v.titulo = "Curva Abc Pedido Por Mesa";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_CurvaAcbPedidoPorMesa", "Curva Abc Mesa")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .campos({{"MESAA", qv::data::ftInteger},
               {"TOTALLIQUIDO", qv::data::ftFloat},
               {"TOTALGERAL", qv::data::ftFloat},
               {"PORCENTAGEM", qv::data::ftFloat}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelPedidoMesaTicketMedio() {
  using namespace curva_abc_mesa;
  VarianteDef v;
  // Runs when the report is asked for, not when the definition is built, so the dates and the
  // company are those in force at that moment. Unlike the curve's query, this one takes no
  // document-kind argument.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_Pedido_Mesa_Ticket_Medio(cds, e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(),
                                          qv::core::SessaoAtiva().IDEmpresa());
  };
  v.titulo = "Relação Ticket Médio Por Mesa";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_Pedido_Mesa_Ticket_Medio", "Relação Ticket Médio Por Mesa")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .campos({{"MESA", qv::data::ftInteger},
               {"VALOR", qv::data::ftFloat},
               {"NUMEROPESSOA", qv::data::ftInteger},
               {"TICKETMEDIOMESA", qv::data::ftFloat}})
      .layout("ppRelatorio",
              [] {
                report::DataReport r = ppRelatorio("Relação Ticket Médio Por Mesa");
                const auto d = report::Align::Right;
                Colunas(r, {{"Número Mesa", "MESA", 1, {}, d},
                            {"Número Clientes", "NUMEROPESSOA", 1, {}, d},
                            {"Valor Líquido", "VALOR", 1.5, "$#,0.00;-$#,0.00", d},
                            {"Ticket Médio", "TICKETMEDIOMESA", 1.5, "$#,0.00;-$#,0.00", d}});
                // The empty list asks for no sums: averages per table do not add up to a
                // meaningful total. The caption set next tells the reader that the count is one of
                // tables.
                ResumoTotais(r, {});
                LegendaDaContagem(r, "Total de Mesas");
                return r;
              })
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
