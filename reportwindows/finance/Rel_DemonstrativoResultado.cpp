// "Demonstrativo de Resultado (DRe)": the company's income statement of a period as the server
// computes its lines, as a statement, over the grouped order values, or one line per booking and
// competence date; the cost of goods booked from NF-e left out unless asked, the contribution
// margin added between costs and expenses, and the result under the statement.
#include "platform/data/DataSet.h"
#include "platform/report/DisplayFormat.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"
#include "reportwindows/finance/DemonstrativoResultado.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>

namespace qv::reports {

namespace dre {

using qv::data::Currency;

// Drives one report in three layouts picked by a single radio: the plain statement, the one over
// grouped orders and the analytic one. The chosen variant queries the server for the period, then
// Prepara edits the returned rows in memory: it drops the rows this predicate selects unless the
// checkbox is marked, appends a margin row, sorts, and writes the result into the summary label.
// Margem and Resultado work on plain vectors that Linhas copies out of the dataset. The index into
// kFormas is the radio's index, so the table, the radio options and the variants must keep the
// same order.
bool SaiSemCmv(const Linha& l, bool analitico) { return analitico ? l.movimento == 8 : l.nomeTipo == "CMV-NFE"; }

// Type 1 adds and type 2 subtracts; other types are ignored. With 1000 of type 1 and 600 of type 2
// the margin is 400. Zero or a negative difference gives nullopt, and Prepara then appends no
// margin row.
std::optional<Currency> Margem(const std::vector<Linha>& linhas) {
  Currency m;
  for (const Linha& l : linhas) {
    if (l.tipo == 1) m += l.valor;
    if (l.tipo == 2) m -= l.valor;
  }
  if (m <= Currency()) return std::nullopt;
  return m;
}

// Types 1 and 2 do not count here directly: they arrive through the margin row, which Prepara
// stores as type 3. A margin of 400 and 150 of type 4 give 250, so this must run on rows read
// after the margin was appended.
Currency Resultado(const std::vector<Linha>& linhas) {
  Currency r;
  for (const Linha& l : linhas) {
    if (l.tipo == 3) r += l.valor;
    if (l.tipo == 4) r -= l.valor;
  }
  return r;
}

// The part of the mask after the semicolon serves negative values and puts the minus before the
// currency symbol.
std::string TextoTotalizador(Currency resultado) {
  return "Totalizador: " + report::FormatNumber(resultado.ToDouble(), "R$ #,0.00;-R$ #,0.00");
}

namespace {

using qv::data::Variant;

// These names declare the filters and also read them back from the dialog, so both uses must go
// through the same constant.
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kCmv = "cbFiltracmvnfe";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// Each layout's names of its subtitle and result labels.
struct Forma {
  const char* layout;
  const char* subtitulo;
  const char* totalizador;
  const char* nome;
};
// Indexed by the report type radio: 0 plain, 1 grouped, 2 analytic. The label names must differ
// from no other user of them: Layout creates the labels, Variante and Prepara look them up.
const Forma kFormas[] = {
    {"ppRelatorio", "ppLabelFiltrosRelatorio", "ppLabelTotalizador", "Demonstrativo de Resultado (DRe) "},
    {"ppRelatorioValorAgrupado", "ppLabel1", "ppLabel3", "Demonstrativo de Resultado (DRe) Valor Agrupado "},
    {"ppRelatorioDreAnalitico", "ppLabel6", "ppLabel8", "Demonstrativo de Resultado (DRe) Analítico"},
};

// "TOTAL", the group's name and its sum, bold.
void RodapeTotal(report::Group& g, const report::DataReport& r, const std::string& legenda, const std::string& campo) {
  const double w = r.frame.ContentWidth();
  const report::Font negrito{"Segoe UI", 8, true, false};
  // Empties whatever the footer already holds, so that only the elements added below are printed.
  g.footer.elements.clear();
  g.footer.Label("ppLabelTotal" + campo, 4, 2, 60, 14, legenda, negrito);
  // Starts at 68 and ends at w - 192, leaving 12 free before the sum at w - 180. An empty campo
  // means the total carries no group name.
  if (!campo.empty()) g.footer.Label("ppDBTextTotal" + campo, 68, 2, w - 260, 14, "", negrito).field = campo;
  report::Element& soma =
      g.footer.Label("ppDBCalcTotal" + campo, w - 180, 2, 176, 14, "", negrito, report::Align::Right);
  soma.field = "VALOR";
  soma.format = kMoeda;
  soma.aggregate = report::Element::Aggregate::Sum;
  // Group scope sums the rows of the current group and not those of the whole report.
  soma.scope = report::Element::Scope::Group;
}

report::DataReport Layout(const Forma& f, bool analitico) {
  report::DataReport r = ppRelatorio("Demonstrativo de Resultado (DRe)");
  // Renames the standard subtitle label to this layout's own name, which is where Variante's
  // legend writes the period.
  r.frame.FindBand("ppTitleBand")->Find("ppLabelFiltrosRelatorio")->name = f.subtitulo;
  const auto d = report::Align::Right;
  if (analitico) {
    Colunas(r, {{"Dt Competência", "DATACOMPETENCIA", 1.2, {}, report::Align::Center},
                {"Descrição", "DESCRICAO", 6},
                {"Valor", "VALOR", 1.6, kMoeda, d}});
    // The group breaks on the code but its header shows the name, hence the field swap on the next
    // line.
    report::Group& tipo = AdicionaGrupo(r, "CODTIPOOPERACAO", "");
    tipo.header.Find("ppDBTextGrupoCODTIPOOPERACAO")->field = "TIPOOPERACAO";
    tipo.keepTogether = true;
    RodapeTotal(tipo, r, "TOTAL", "TIPOOPERACAO");
    report::Group& movimento = AdicionaGrupo(r, "CODMOVIMENTO", "");
    movimento.keepTogether = true;
    // The movement's name appears in its footer beside the total, so the header band would add
    // nothing but space.
    movimento.header.visible = false;
    RodapeTotal(movimento, r, "TOTAL", "DESCRICAOMOVIMENTO");
  } else {
    Colunas(r, {{"", "DESCRICAO", 6}, {"", "VALOR", 1.6, kMoeda, d}});
    // Breaks on the name while Prepara sorts by code. The appended row named MARGEM therefore
    // stands as a group of its own.
    report::Group& tipo = AdicionaGrupo(r, "TIPOOPERACAO", "");
    tipo.keepTogether = true;
    RodapeTotal(tipo, r, "Total:", "");
  }
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = report::MmToPx(7);
  const double w = r.frame.ContentWidth();
  s.Line(0, 1, w, 1);
  // Holds a blank until Prepara finds the label by this name and fills in the result.
  s.Label(f.totalizador, w - 320, 6, 316, 16, " ", report::Font{"Segoe UI", 10, true, false}, d);
  r.summary = std::move(s);
  return r;
}

// The clamp keeps the array access in range: an index of -1 gives the first entry and 5 would give
// the third.
const Forma& FormaDe(Estado e) { return kFormas[std::clamp(e.Indice(kTipo), 0, 2)]; }

// Leaves the cursor at the end of the dataset, so a caller must reposition it. CODMOVIMENTO is
// declared for the analytic variant alone, which is why the others get 0 without reading the
// field.
std::vector<Linha> Linhas(qv::data::DataSet& d, bool analitico) {
  std::vector<Linha> r;
  for (d.First(); !d.Eof(); d.Next())
    r.push_back({qv::text::Estreito<int>(d.FieldByName("CODTIPOOPERACAO").AsInteger(), "CODTIPOOPERACAO"), d.FieldByName("TIPOOPERACAO").AsString(),
                 analitico ? qv::text::Estreito<int>(d.FieldByName("CODMOVIMENTO").AsInteger(), "CODMOVIMENTO") : 0,
                 d.FieldByName("VALOR").AsCurrency()});
  return r;
}

// The client steps over the statement the server answered.
void Prepara(ExecucaoRelatorio& x) {
  qv::data::DataSet& d = x.dados;
  // Leaves before DisableControls, so the disable and enable calls stay paired.
  if (d.IsEmpty()) return;
  const bool analitico = x.dialogo.Indice(kTipo) == 2;
  d.DisableControls();
  if (!x.dialogo.Marcado(kCmv)) {
    d.First();
    while (!d.Eof()) {
      // Type and value stay at zero because SaiSemCmv looks at nothing but the movement and the
      // type name.
      const Linha l{0, d.FieldByName("TIPOOPERACAO").AsString(),
                    analitico ? qv::text::Estreito<int>(d.FieldByName("CODMOVIMENTO").AsInteger(), "CODMOVIMENTO") : 0, {}};
      // Delete already brings the next row under the cursor, so Next belongs to the other branch
      // alone; doing both would skip the row after each deleted one.
      if (SaiSemCmv(l, analitico))
        d.Delete();
      else
        d.Next();
    }
  }
  // Runs after the removal, so the dropped rows have no part in the margin.
  if (const auto margem = Margem(Linhas(d, analitico))) {
    d.Append();
    // Code 3 does two jobs: the sort puts the row after type 2 and before type 4, and Resultado
    // adds it to the result.
    d.FieldByName("CODTIPOOPERACAO").SetValue(Variant(3));
    d.FieldByName("TIPOOPERACAO").SetAsString("MARGEM");
    d.FieldByName("DESCRICAO").SetAsString("MARGEM DE CONTRIBUIÇÃO");
    d.FieldByName("VALOR").SetValue(Variant(margem->ToDouble()));
    d.Post();
  }
  // Each kind in its place: the margin after the costs, before the expenses.
  d.SetIndexFieldNames("CODTIPOOPERACAO");
  const Forma& f = FormaDe(x.dialogo);
  // Reads the rows again instead of reusing the earlier vector, which lacks the margin row.
  // Nothing is written if the layout has no summary or no label of that name.
  if (x.layout.summary)
    if (report::Element* e = x.layout.summary->Find(f.totalizador)) e->text = TextoTotalizador(Resultado(Linhas(d, analitico)));
  // Both the removal loop and Linhas leave the cursor at the end; printing has to start from the
  // first row.
  d.First();
  d.EnableControls();
}

// Takes layout, title and subtitle label from the same kFormas entry, so one index keeps a variant
// consistent with its radio option.
VarianteDef Variante(int indice, Membro membro, std::vector<CampoDef> campos) {
  const Forma& f = kFormas[indice];
  VarianteDef v;
  v.quando = RadioIgual(kTipo, indice);
  v.campos = std::move(campos);
  v.membro = std::move(membro);
  v.layout = f.layout;
  v.titulo = f.nome;
  v.legendas = {{f.subtitulo, {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

}  // namespace

}  // namespace dre

ReportDef DefRelDRE() {
  using namespace dre;
  using namespace qv::data;
  const auto datas = [](Estado e) { return std::pair{e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate()}; };
  const std::vector<CampoDef> resumido = {{"CODTIPOOPERACAO", ftInteger},
                                          {"TIPOOPERACAO", ftString, 20},
                                          {"DESCRICAO", ftString, 100},
                                          {"VALOR", ftFloat}};
  // The changes below go by position: 2 is DESCRICAO and 3 is VALOR. Inserting a field earlier in
  // resumido would shift them onto the wrong column.
  std::vector<CampoDef> agrupado = resumido;
  agrupado[2].tamanho = 500;
  agrupado[3].tipo = ftCurrency;
  // Copied after those changes, so the analytic set inherits the longer description and the
  // currency value, then adds the fields its movement group and date column need.
  std::vector<CampoDef> analitico = agrupado;
  analitico.push_back({"DESCRICAOMOVIMENTO", ftString, 60});
  analitico.push_back({"CODMOVIMENTO", ftInteger});
  analitico.push_back({"DATACOMPETENCIA", ftDate});
  // Prepara is attached once for the three variants and works out from the radio which of them it
  // is handling.
  return DefRelatorio("TForm_Rel_DRE", "Demonstrativo de Resultado (DRe)")
      .vazio(SemResultado::Advertencia)
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kTipo, "Tipo Relatório",
                    {{"DRe", Variant(0)}, {"DRe Pedido Agrupado", Variant(1)}, {"DRe Analítico", Variant(2)}}, 0, 2))
      .filtro(Opcao(kCmv, "Filtrar CMV de NF-e"))
      .campos(resumido)
      .layout("ppRelatorio", [] { return Layout(kFormas[0], false); })
      .layout("ppRelatorioValorAgrupado", [] { return Layout(kFormas[1], false); })
      .layout("ppRelatorioDreAnalitico", [] { return Layout(kFormas[2], true); })
      .variante(Variante(
          0,
          [datas](TConsulta& q, DataSet& cds, Estado e) {
            const auto [i, f] = datas(e);
            return q.Rel_Demonstrativo_Resultado_Dre(cds, i, f);
          },
          resumido))
      .variante(Variante(
          1,
          [datas](TConsulta& q, DataSet& cds, Estado e) {
            const auto [i, f] = datas(e);
            return q.Rel_Demonstrativo_Resultado_Dre_valoragrupado(cds, i, f);
          },
          agrupado))
      .variante(Variante(
          2,
          [datas](TConsulta& q, DataSet& cds, Estado e) {
            const auto [i, f] = datas(e);
            return q.Rel_Demonstrativo_Resultado_Dre_Analitico(cds, i, f);
          },
          analitico))
      .depoisConsulta(Prepara)
      .build();
}

}  // namespace qv::reports
