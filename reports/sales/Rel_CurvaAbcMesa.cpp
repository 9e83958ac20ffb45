// "Curva Abc Mesas": the restaurant tables ranked by their share of the net value sold on table
// orders in a period.
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace curva_abc_mesa {

constexpr const char* kPeriodo = "grpPeriodo";

report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Curva Abc Mesas");
  const auto d = report::Align::Right;
  Colunas(r, {{"Mesa", "MESAA", 1, {}, d},
              {"Total Liquido", "TOTALLIQUIDO", 2, "$#,0.00;-$#,0.00", d},
              {"Percentual", "PORCENTAGEM", 2, "0.00 %", d}});
  ResumoTotais(r, {"TOTALLIQUIDO"}, "Total de Liquido:");
  return r;
}

}  // namespace curva_abc_mesa

ReportDef DefRelCurvaAbcMesa() {
  using namespace curva_abc_mesa;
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

}  // namespace qv::reports
