// "Relação de Contribuição": the church's contributions of a period per day and offering type,
// with each day's cash, card and total, by status, offering types and cost centre.
#include "reports/Consulta.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

namespace contribuicao {

// Each of these keys names a filter below and is used again by the bindings and the caption that
// read that filter, so one constant keeps the two ends in step.
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kTipoOferta = "cbFiltraTipoOferta";
constexpr const char* kCentro = "cbFiltroCentroCusto";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// Columns come first, then the day group, then the summary band, because both sets of totals take
// their place from columns that must already exist.
report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Relação de Contribuições");
  // The footer rows below look up the value column's element by a name that ends in its field
  // name, so renaming this field means changing that lookup too.
  Colunas(r, {{"Tipo de Oferta", "TIPOOFERTA", 3}, {"Valor", "VALORCONTRIBUICAO", 1, kMoeda, report::Align::Right}});
  report::Group& g = AdicionaGrupo(r, "DATACONTRIBUICAO", "");
  g.keepTogether = true;
  // The day's cash, card and total, stacked under the value column.
  const report::Element* valor = r.detail.Find("ppDBTextVALORCONTRIBUICAO");
  const report::Font negrito{"Segoe UI", 8, true, false};
  // Whatever AdicionaGrupo placed in the footer is dropped, so that the three rows built here are
  // its only content.
  g.footer.elements.clear();
  double y = 3;
  for (const auto& [legenda, campo] : std::vector<std::pair<std::string, std::string>>{
           {"Dinheiro:", "VALORCONTRIBUICAODINHEIRO"}, {"Cartão:", "VALORCONTRIBUICAOCARTAO"},
           {"Total:", "VALORCONTRIBUICAO"}}) {
    // The caption box starts 104 to the left of the value column and is 100 wide, which leaves a
    // gap of 4 before the amount.
    g.footer.Label("ppLabelDia" + campo, valor->x - 104, y, 100, 14, legenda, negrito, report::Align::Right);
    // The label is created without text; the settings that follow turn it into a sum over the
    // group, that is, over one day.
    report::Element& e = g.footer.Label("ppDBCalcDia" + campo, valor->x, y, valor->w, 14, "", negrito,
                                        report::Align::Right);
    // Cash and card have no column of their own in the detail, but they must stay in the report's
    // field list because these sums and the final totals read them.
    e.field = campo;
    e.format = kMoeda;
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = report::Element::Scope::Group;
    y += 16;
  }
  // The rows start at 3, 19 and 35 and y ends at 51, so the footer is 54 high and the last row,
  // which ends at 49, fits inside it.
  g.footer.height = y + 3;
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  // The same amounts are summed again with report scope, so these totals run over all the days
  // while the footers above restart with each group.
  LinhaTotais(s, r,
              {{"Total Registros:", ""},
               {"Total Dinheiro:", "VALORCONTRIBUICAODINHEIRO"},
               {"Total Cartão:", "VALORCONTRIBUICAOCARTAO"},
               {"Total Geral:", "VALORCONTRIBUICAO"}},
              report::Element::Scope::Report);
  r.summary = std::move(s);
  return r;
}

}  // namespace contribuicao

ReportDef DefRelRelacaoContribuicao() {
  using namespace contribuicao;
  using qv::data::ftInteger;
  using qv::data::Variant;
  // The offering types of the logged company, by key; the grid shows only while its box is ticked
  // and unticking it unmarks them all.
  FiltroDef tipos = Grade(kTipoOferta, "Filtrar Tipo Oferta", "grTipoOferta", "TTipoOferta");
  tipos.colunaCodigo = "CODIGO";
  tipos.filtraEmpresa = true;
  tipos.ocultaGrupo = true;
  FiltroDef centro = ComboClasse(kCentro, "Filtrar Centro de Custo", "lcbCentroCusto", "TCentroCusto");
  centro.padrao = 0;  // ticking it picks the first cost centre
  VarianteDef v;
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATACONTRIBUICAO", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioMaior(kStatus, 0), "STATUS", qv::data::ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
      {Marcado(kCentro), "CODCENTROCUSTO", ftInteger, qv::core::tcIgual, ChaveCombo(kCentro), {}},
      // Ticked with nothing marked filters nothing.
      {AlgumMarcado(kTipoOferta), "CODTIPOOFERTA", ftInteger, qv::core::tcIn, ListaMarcados(kTipoOferta), {}},
  };
  // The query fills cds directly; the dialog state is left unnamed because the choices already
  // reach the query through the bindings above.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Contribuicao(cds); };
  v.titulo = "Relação de Contribuições";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_Relacao_Contribuicao_Igreja", "Relação Contribuição")
      .espera("Gerando relatório ...", false)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Em Andamento", Variant("A")}, {"Finalizada", Variant("F")}},
                    0, 2))
      .filtro(std::move(tipos))
      .filtro(std::move(centro))
      .campos({{"DATACONTRIBUICAO", qv::data::ftDate},
               {"TIPOOFERTA", qv::data::ftString, 60},
               {"VALORCONTRIBUICAO", qv::data::ftFloat},
               {"VALORCONTRIBUICAODINHEIRO", qv::data::ftFloat},
               {"VALORCONTRIBUICAOCARTAO", qv::data::ftFloat}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
