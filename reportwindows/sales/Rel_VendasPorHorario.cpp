// "Vendas Por Horário": when in the day the company sells. Per product and sale time (also as a
// chart, with the complements sold), as one total per hour of the day, or order by order inside
// each hour and slot.
#include "core/data/Filtro.h"
#include "core/gui/APIJanelas.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/Form_Grafico_VendasPorHorario.h"
#include "reportwindows/sales/Form_Rel_VendasPorHorario.h"
#include "reportwindows/sales/LegendaVendas.h"
#include "reportwindows/sales/RodapeGrupo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

#include <algorithm>

namespace qv::reports {

namespace vendas_horario {

using qv::data::ftCurrency;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::ftTime;
using qv::data::Variant;

// Builds one report definition and the dialog it needs, with four variants picked by two radio
// choices; their conditions exclude one another. The product report and its chart run the same
// statement from SqlProduto, while the summary and the analytic report call TConsulta methods,
// with the period as arguments and the other filters as links. The layouts print by the field
// names those queries return, so a renamed field must change in both places. The slot size lives
// in a spin box outside the declared filters, which is why Minutos has to reach the dialog's own
// class.
constexpr const char* kPeriodo = "grpPeriodo";
// These strings are filter keys and Qt object names at once: AoMudar and its helpers find the
// widgets by them.
constexpr const char* kGrupo = "chkFiltrarGrupo";
constexpr const char* kProduto = "chkFiltrarProduto";
constexpr const char* kHorario = "chkFiltrarHorario";
constexpr const char* kPdv = "chkFiltrarPDV";
constexpr const char* kModo = "rdgTipo";
constexpr const char* kTurno = "chkFiltrarTurno";
constexpr const char* kAgrupa = "chkAgrupaHorario";
constexpr const char* kComplementos = "cbFiltraComplementos";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kReferencia = "cbFiltraProdutoReferencia";
constexpr const char* kTitulo = "Vendas Por Horário";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";

// The values are the positions of the options in the kTipo radio. Reordering those options in
// DefRelVendasPorHorario would pick the wrong variant.
enum Tipo { kPorProduto = 0, kBrutoSintetico = 1, kAnalitico = 2 };

qv::data::Date Dia(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }

// Slot size in minutes, or 0 when the box is unticked or the dialog is of another class. The cast
// is needed because MinutosAgrupamento belongs to the form itself.
int Minutos(Estado e) {
  const auto* d = dynamic_cast<const TForm_Rel_VendasPorHorario*>(&e);
  return d ? d->MinutosAgrupamento() : 0;
}

// The product form's own statement: the function's lines under the filters, summed per group,
// product and slot. The dates go as the workstation's short dates.
std::vector<LinhaSql> SqlProduto() {
  // Makes a function for one end of the period. It keeps only the flag and reads the date when
  // called with the dialog's state, so the statement can be defined before the user picks a date.
  auto data = [](bool fim) {
    return [fim](Estado e) { return Variant(DataCurta(fim ? e.Fim(kPeriodo) : e.Inicio(kPeriodo))); };
  };
  std::vector<LinhaSql> l;
  // Two parentheses stay open here: the function's argument list, for the optional slot size, and
  // the subquery, for the filters. The pieces must therefore keep this order.
  l.push_back({{}, "SELECT CODPRODUTO, NOMEPRODUTO, CODGRUPO, NOMEGRUPO, SUM(QUANTVENDIDA) AS QUANTVENDIDA, "
                   "SUM(VALORVENDIDO) AS VALORVENDIDO, SUM(VALORCUSTO) AS VALORCUSTO, HORAVENDAAGRUPADA AS HORAVENDA "
                   "FROM ( SELECT CODPRODUTO, NOMEPRODUTO, CODGRUPO, NOMEGRUPO, QUANTVENDIDA, VALORVENDIDO, "
                   "VALORCUSTO, HORAVENDAAGRUPADA FROM RELATORIO.VENDA_POR_HORARIO({0},{1}",
               {{data(false), ftString}, {data(true), ftString}}});
  // Third argument of the function: a slot of 2 hours adds ",120". Unticked, the line drops out
  // and the function gets the two dates alone.
  l.push_back({Marcado(kAgrupa), ",{0}", {{[](Estado e) { return Variant(Minutos(e)); }, ftInteger}}});
  // Closes the argument list with or without a slot size. The company condition hangs on no box
  // and opens the WHERE, so each optional line after it can start with AND.
  l.push_back({{}, ") WHERE CODEMPRESA = {0} ", {{Empresa(), ftInteger}}});
  // Inside the subquery HORAVENDA is the function's own column, not the slot that takes this name
  // in the outer SELECT. BETWEEN includes both ends.
  l.push_back({Marcado(kHorario), "AND HORAVENDA BETWEEN {0} AND {1} ",
               {{Inicio(kHorario), ftTime}, {Fim(kHorario), ftTime}}});
  l.push_back({Marcado(kPdv), "AND CODPDV = {0} ", {{Chave(kPdv), ftInteger}}});
  l.push_back({Marcado(kTurno), "AND TURNOPDV = {0} ", {{Inteiro(kTurno), ftInteger}}});
  l.push_back({Marcado(kProduto), "AND CODPRODUTO = {0} ", {{Chave(kProduto), ftInteger}}});
  l.push_back({Marcado(kGrupo), "AND CODGRUPO = {0} ", {{Chave(kGrupo), ftInteger}}});
  // The wildcards go on after EscapaLike, so they stay wildcards: typing AB looks for %AB%. A row
  // with a null REFERENCIA matches no LIKE and drops out while the box is ticked.
  l.push_back({Marcado(kReferencia), "AND REFERENCIA LIKE {0} ",
               {{[](Estado e) { return Variant("%" + qv::core::EscapaLike(e.TextoFiltro(kReferencia)) + "%"); }, ftString}}});
  // Two products (or groups) of one name stay apart, so each prints as one block with its sums.
  l.push_back({{}, ") T GROUP BY CODGRUPO, NOMEGRUPO, CODPRODUTO, NOMEPRODUTO, HORAVENDAAGRUPADA "
                   "ORDER BY NOMEPRODUTO, NOMEGRUPO, CODGRUPO, CODPRODUTO, HORAVENDAAGRUPADA",
               {}});
  return l;
}

// The summary's sums under their columns after a caption, without the row count.
void Somas(report::DataReport& r, const std::vector<std::string>& somas, const std::string& legenda) {
  // Has to run first: the next line dereferences the summary band, and the row-count elements are
  // taken out of it afterwards.
  ResumoTotais(r, somas, legenda);
  auto& e = r.summary->elements;
  e.erase(std::remove_if(e.begin(), e.end(),
                         [](const report::Element& x) {
                           return x.name == "ppLabelTotalRegistros" || x.name == "ppDBCalcTotalRegistros";
                         }),
          e.end());
}

// Product blocks inside their product group, with sums per product and the complements as a
// sub-report.
report::DataReport LayoutProduto() {
  report::DataReport r = ppRelatorio(kTitulo);
  const auto d = report::Align::Right;
  Colunas(r, {{"Horário", "HORAVENDA", 1},
              {"Quantidade", "QUANTVENDIDA", 1, kQuantidade, d},
              {"Valor de Custo", "VALORCUSTO", 1, kMoeda, d},
              {"Valor Líquido", "VALORVENDIDO", 1, kMoeda, d}});
  // The columns' captions on every page, the last too: a report of one page is its last.
  for (const auto& [campo, nome] : {std::pair{"CODGRUPO", "NOMEGRUPO"}, std::pair{"CODPRODUTO", "NOMEPRODUTO"}}) {
    // The group breaks on the code but prints the name, so two products of one name with codes 10
    // and 11 get a header each. The loop's order makes CODGRUPO group 0 and CODPRODUTO group 1,
    // the indexes used below.
    report::Group& g = AdicionaGrupo(r, campo, "");
    g.keepTogether = true;
    if (report::Element* e = g.header.Find(std::string("ppDBTextGrupo") + campo)) e->field = nome;
  }
  RodapeDoResumo(r, 1, {"QUANTVENDIDA", "VALORCUSTO", "VALORVENDIDO"}, "", false, "Produto");
  // The rows are sorted by product name first, so one product group can come up several times. Its
  // footer is emptied and hidden, and no total per product group is printed.
  r.groups[0].footer.elements.clear();
  r.groups[0].footer.visible = false;
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  r.summary = std::move(s);
  // The sub-report is held by reference, so the totals added to it below go out with r. They sum
  // the complements' own fields, apart from the product sums.
  report::DataReport& sub = SubRelatorio(r, "Complementos",
                                         {{"Horário", "HORAVENDAAGRUPADA", 1},
                                          {"Descrição", "NOMECOMPLEMENTO", 3},
                                          {"Quantidade", "QUANTIDADE", 1, kQuantidade, d},
                                          {"Valor Líquido", "VALORCOMPLEMENTO", 1, kMoeda, d}});
  Somas(sub, {"QUANTIDADE", "VALORCOMPLEMENTO"}, "Totais:");
  return r;
}

report::DataReport LayoutBruto() {
  report::DataReport r = ppRelatorio(kTitulo);
  Colunas(r, {{"Horário Vendas", "DESCRICAOHORARIO", 3}, {"Valor Líquido", "VALORVENDIDO", 1, kMoeda, report::Align::Right}});
  Somas(r, {"VALORVENDIDO"}, "Valor líquido dos pedidos:");
  return r;
}

report::DataReport LayoutAnalitico() {
  report::DataReport r = ppRelatorio(kTitulo);
  const auto d = report::Align::Right;
  Colunas(r, {{"Horário Pedido", "HORASVENDA", 1},
              {"Pedido (nº)", "NUMEROPEDIDO", 1, {}, d},
              {"Valor de Bruto", "VALORBRUTO", 1, kMoeda, d},
              {"Valor Líquido", "VALORLIQUIDO", 1, kMoeda, d}});
  // The footers below address the groups by position: 0 is the time description, 1 the slot inside
  // it. Swapping these two lines would put each caption over the other group's sums.
  AdicionaGrupo(r, "DESCRICAOHORARIO", "").keepTogether = true;
  AdicionaGrupo(r, "HORAVENDAAGRUPADA", "Grupo de Horários:").keepTogether = true;
  const std::vector<std::string> somas = {"VALORBRUTO", "VALORLIQUIDO"};
  RodapeDoResumo(r, 0, somas, "Total por horário:", false, "Horario");
  RodapeDoResumo(r, 1, somas, "Valor por grupo de horário:", false, "Grupo");
  Somas(r, somas, "Valor Geral:");
  return r;
}

// The names must match the columns SqlProduto selects. HORAVENDA is the slot here, not the time of
// a single sale.
std::vector<CampoDef> CamposProduto() {
  return {{"CODPRODUTO", ftInteger},   {"NOMEPRODUTO", ftString, 120}, {"CODGRUPO", ftInteger},
          {"NOMEGRUPO", ftString, 80}, {"QUANTVENDIDA", ftFloat},      {"VALORVENDIDO", ftCurrency},
          {"VALORCUSTO", ftCurrency},  {"HORAVENDA", ftTime}};
}

// This function hides the enum of the same name from here on; the enumerators themselves stay
// usable as ints.
Condicao Tipo(int t) { return RadioIgual(kTipo, t); }
bool Grafico(Estado e) { return e.Indice(kModo) == 1; }

VarianteDef VarianteRelatorio() {
  VarianteDef v;
  // Shares the product type with VarianteGrafico and differs only in the display mode, so exactly
  // one of the two holds.
  v.quando = [](Estado e) { return e.Indice(kTipo) == kPorProduto && !Grafico(e); };
  v.sql = SqlProduto();
  v.titulo = kTitulo;
  v.legendas = {
      {"ppLabelFiltrosRelatorio", PecasMovimentoPdvTurnoGrupoProduto(kPeriodo, kPdv, kTurno, kGrupo, kProduto), ""}};
  SubconsultaDef s;
  s.quando = Marcado(kComplementos);
  s.campos = {{"HORAVENDAAGRUPADA", ftTime},
              {"NOMECOMPLEMENTO", ftString, 100},
              {"QUANTIDADE", ftFloat},
              {"VALORCOMPLEMENTO", ftFloat}};
  // The company link has no condition and applies on each run; the others join only while their
  // box is ticked.
  s.ligacoes = {{{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
                {Marcado(kPdv), "CODPDV", ftInteger, qv::core::tcIgual, Chave(kPdv), {}},
                {Marcado(kTurno), "TURNOPDV", ftInteger, qv::core::tcIgual, Inteiro(kTurno), {}},
                {Marcado(kHorario), "HORAVENDA", ftTime, qv::core::tcBetween, Inicio(kHorario), Fim(kHorario)}};
  s.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    qv::core::gui::API::TelaEspera(true, "Gerando dados Complemento ...");
    // The main statement can leave the argument out, but this call has to pass a number: an
    // unticked box sends 1, where Minutos would give 0.
    const int minutos = e.Marcado(kAgrupa) ? Minutos(e) : 1;
    return q.Rel_Venda_Por_Horario_Complemento(cds, Dia(e.DataInicio(kPeriodo)), Dia(e.DataFim(kPeriodo)), minutos);
  };
  v.subconsultas.push_back(std::move(s));
  return v;
}

// The chart takes the product form's rows and goes to the hub in place of a report.
VarianteDef VarianteGrafico() {
  VarianteDef v;
  v.quando = [](Estado e) { return e.Indice(kTipo) == kPorProduto && Grafico(e); };
  v.titulo = kTitulo;
  // Runs the statement of the printed report, so both show the same rows under the same filters.
  // Returning true on no rows leaves the message to the kit; returning false after that point
  // keeps it from printing a report as well.
  v.consulta = [](ExecucaoRelatorio& x) {
    TConsulta q;
    q.ExecutaRelatorio(x.dados, MontaSql(SqlProduto(), x.dialogo));
    if (x.dados.IsEmpty()) return true;  // the kit's "Dados Insuficientes!"
    if (auto* d = dynamic_cast<TForm_Rel_VendasPorHorario*>(&x.dialogo)) d->MostraGrafico(x.dados);
    return false;
  };
  return v;
}

VarianteDef VarianteBruto() {
  VarianteDef v;
  v.quando = Tipo(kBrutoSintetico);
  v.campos = {{"VALORVENDIDO", ftCurrency}, {"DESCRICAOHORARIO", ftString, 60}};
  v.ligacoes = {{{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
                {Marcado(kHorario), "HORAVENDA", ftTime, qv::core::tcBetween, Inicio(kHorario), Fim(kHorario)}};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    qv::core::gui::API::TelaEspera(true, "Gerando relatório ...");
    return q.Rel_VendasPorHorario(cds, Dia(e.DataInicio(kPeriodo)), Dia(e.DataFim(kPeriodo)), "");
  };
  // Must equal the name under which DefRelVendasPorHorario registers LayoutBruto.
  v.layout = "ppVendasPorHorarioBruto";
  v.titulo = "Relação Vendas por Horário Bruto";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

VarianteDef VarianteAnalitico() {
  VarianteDef v;
  v.quando = Tipo(kAnalitico);
  v.campos = {{"NUMEROPEDIDO", ftInteger},          {"VALORBRUTO", ftCurrency},   {"VALORLIQUIDO", ftCurrency},
              {"DESCRICAOHORARIO", ftString, 60}, {"HORAVENDAAGRUPADA", ftTime}, {"HORASVENDA", ftTime}};
  // Shift and PDV are the two optional filters that AoMudar leaves on screen for this type.
  v.ligacoes = {{{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
                {Marcado(kTurno), "TURNOPDV", ftInteger, qv::core::tcIgual, Inteiro(kTurno), {}},
                {Marcado(kPdv), "CODPDV", ftInteger, qv::core::tcIgual, Chave(kPdv), {}}};
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    qv::core::gui::API::TelaEspera(true, "Gerando relatório ...");
    return q.Rel_VendasPorHorarioAnalitico(cds, Dia(e.DataInicio(kPeriodo)), Dia(e.DataFim(kPeriodo)), "30");
  };
  v.layout = "ppVendasPorHorarioAnalitico";
  v.titulo = "Relação Vendas por Horário Analítico";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

// Prefers the container named "grp" plus the key, since hiding it hides its children too, and
// falls back on the widget named by the key alone. Null when neither exists.
QWidget* Grupo(TForm_Rel_Declarativo& d, const char* filtro) {
  if (auto* w = d.findChild<QWidget*>(QString("grp") + filtro)) return w;
  return d.findChild<QWidget*>(filtro);
}

// Unticking through the check box lets its toggled signal run, which for kAgrupa also locks the
// slot size.
void Desmarca(TForm_Rel_Declarativo& d, const char* caixa) {
  if (auto* c = d.findChild<QCheckBox*>(caixa)) c->setChecked(false);
}

// Each report type shows the filters its statement reads; those it hides it unticks first.
void AoMudar(TForm_Rel_Declarativo& d, const std::string& filtro) {
  // Only the report type rearranges the screen; a change of another filter, such as those made
  // below, ends here.
  if (filtro != kTipo) return;
  const int tipo = d.Indice(kTipo);
  const std::vector<const char*> todos = {kGrupo, kProduto, kHorario, kPdv,  kModo,
                                          kTurno, kAgrupa,  kComplementos, kReferencia};
  std::vector<const char*> desmarca, oculta;
  if (tipo == kBrutoSintetico) {
    desmarca = {kGrupo, kProduto, kPdv, kTurno, kComplementos, kAgrupa, kHorario, kReferencia};
    oculta = {kComplementos, kModo, kTurno, kPdv, kProduto, kGrupo, kAgrupa, kHorario, kReferencia};
  } else if (tipo == kAnalitico) {
    // The time, slot and reference boxes are hidden for this type but keep their ticks.
    // VarianteAnalitico has no link that reads them, and they show again, as they were, on return
    // to the product type.
    desmarca = {kGrupo, kProduto, kComplementos};
    oculta = {kComplementos, kModo, kProduto, kGrupo, kAgrupa, kHorario, kReferencia};
  }
  for (const char* c : desmarca) Desmarca(d, c);
  // The mode radio is hidden for these types, so it goes back to its first option, and a return to
  // the product type starts on the printed report.
  if (tipo != kPorProduto)
    if (auto* b = d.findChild<QRadioButton*>(QString(kModo) + "_0")) b->setChecked(true);
  // The find compares addresses, not text. It works because both lists are filled from the same
  // constants; a key written out again as a literal might not be found. All nine are set each
  // time, so filters hidden earlier come back.
  for (const char* f : todos)
    if (QWidget* w = Grupo(d, f)) w->setVisible(std::find(oculta.begin(), oculta.end(), f) == oculta.end());
}

}  // namespace vendas_horario

TForm_Rel_VendasPorHorario::TForm_Rel_VendasPorHorario(const ReportDef& def, QWidget* parent)
    : TForm_Rel_Declarativo(def, parent) {
  using namespace vendas_horario;
  // The slot size sits beside its unit and follows the same box.
  auto* unidade = findChild<QComboBox*>("cbAgrupaHorario");
  auto* caixa = findChild<QCheckBox*>(kAgrupa);
  // The combo is used without a test, so its name must stay the one given to the kAgrupa filter in
  // DefRelVendasPorHorario.
  sedtAgrupahorario = new QSpinBox(unidade->parentWidget());
  sedtAgrupahorario->setObjectName(QStringLiteral("sedtAgrupahorario"));
  sedtAgrupahorario->setRange(1, 999);
  // Expects the parent's last layout item to be a row of its own and puts the spin box at its end.
  // With other layouts the box keeps its parent but gets no place in a row.
  if (auto* coluna = qobject_cast<QBoxLayout*>(unidade->parentWidget()->layout()))
    if (auto* linha = qobject_cast<QBoxLayout*>(coluna->itemAt(coluna->count() - 1)->layout()))
      linha->addWidget(sedtAgrupahorario);
  connect(caixa, &QCheckBox::toggled, sedtAgrupahorario, [this](bool on) {
    sedtAgrupahorario->setReadOnly(!on);
    sedtAgrupahorario->setButtonSymbols(on ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
  });
  // The end time never goes below the start.
  auto* inicio = findChild<QTimeEdit*>("tmeInicio");
  auto* fim = findChild<QTimeEdit*>("tmeIFim");
  connect(inicio, &QTimeEdit::timeChanged, this, [inicio, fim] { qv::core::gui::API::SetMinHoraFinal(inicio, fim); });
  for (const char* nome : {"edtGrupo", "edtProduto", "edtPDV"})
    if (auto* e = findChild<QLineEdit*>(nome)) e->setPlaceholderText(QStringLiteral("Remetente ..."));
  // Runs last, once the spin box exists, so the dialog opens in the same state a reset gives.
  LimpaFiltro();
}

void TForm_Rel_VendasPorHorario::LimpaFiltro() {
  using namespace vendas_horario;
  TForm_Rel_Declarativo::LimpaFiltro();
  if (!sedtAgrupahorario) return;
  sedtAgrupahorario->setValue(1);
  // Set outright, because toggled fires only when the tick changes: a box that was already
  // unticked would leave the spin box editable.
  sedtAgrupahorario->setReadOnly(true);
  sedtAgrupahorario->setButtonSymbols(QAbstractSpinBox::NoButtons);
}

// Turns size and unit into minutes: 2 with "HORAS" gives 120, 15 with "MINUTOS" gives 15, and an
// unticked box gives 0. Position 1 of the combo must stay "MINUTOS".
int TForm_Rel_VendasPorHorario::MinutosAgrupamento() const {
  using namespace vendas_horario;
  if (!Marcado(kAgrupa)) return 0;
  const int tamanho = sedtAgrupahorario->value();
  return Indice(kAgrupa) == 1 ? tamanho : tamanho * 60;
}

void TForm_Rel_VendasPorHorario::Consultar() {
  // The chart of an earlier run goes whatever this one finds.
  delete grafico_.data();
  // Comes after the delete because this run may create a new chart through MostraGrafico and store
  // it in grafico_; deleting afterwards would destroy that one.
  TForm_Rel_Declarativo::Consultar();
}

// Called from the chart variant, only when there are rows. The chart is loaded before it is shown,
// and grafico_ remembers it so that the next Consultar can remove it.
void TForm_Rel_VendasPorHorario::MostraGrafico(const qv::data::DataSet& dados) {
  using namespace vendas_horario;
  auto* g = new TForm_Grafico_VendasPorHorario;
  g->Carrega(dados);
  grafico_ = g;
  PrintReport(kTitulo, g);
}

// Ties the parts together by name and position: layout names to the variants, radio positions to
// Tipo and Grafico. janelaPropria matters as well, since Minutos and the chart variant work only
// if the dialog is a TForm_Rel_VendasPorHorario.
ReportDef DefRelVendasPorHorario() {
  using namespace vendas_horario;
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "btnPesquisaGrupo", "edtGrupo", "TGrupo", "DESCRICAO");
  FiltroDef produto = Pesquisa(kProduto, "Filtrar Produto", "btnPesquisaProduto", "edtProduto", "TProduto", "DESCRICAO");
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar PDV", "btnPesquisaPDV", "edtPDV", "TPdv", "DESCRICAO");
  return DefRelatorio("TForm_Rel_VendasPorHorario", kTitulo)
      .espera("Pesquisando ...")
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(std::move(grupo))
      .filtro(std::move(produto))
      .filtro(Horario(kHorario, "Filtrar Horário", "tmeInicio", "tmeIFim"))
      .filtro(std::move(pdv))
      .filtro(Radio(kModo, "Modo de exibição", {{"Relatório", Variant("R")}, {"Gráfico", Variant("G")}}, 0, 2))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(ComboLista(kAgrupa, "Filtrar Grupo de Horários", "cbAgrupaHorario",
                         {{"HORAS", Variant("H")}, {"MINUTOS", Variant("M")}}))
      .filtro(Opcao(kComplementos, "Filtrar Complementos"))
      .filtro(Radio(kTipo, "Tipo Relatório:",
                    {{"Produto", 0}, {"Hor. bruto sint.", 1}, {"Horário analít.", 2}},
                    0, 3))
      .filtro(TextoLike(kReferencia, "Filtrar Referência Produto", "edtFiltraProdutoReferencia"))
      .checa(ChaveInvalida(kProduto, "").falha, "Selecione um Produto válido!")
      .checa(ChaveInvalida(kGrupo, "").falha, "Selecione um Grupo válido!")
      .checa(ChaveInvalida(kPdv, "").falha, "Selecione um PDV válido!")
      .campos(CamposProduto())
      .layout("ppRelatorio", LayoutProduto)
      .layout("ppVendasPorHorarioBruto", LayoutBruto)
      .layout("ppVendasPorHorarioAnalitico", LayoutAnalitico)
      .variante(VarianteRelatorio())
      .variante(VarianteGrafico())
      .variante(VarianteBruto())
      .variante(VarianteAnalitico())
      .aoMudar(AoMudar)
      .janelaPropria<TForm_Rel_VendasPorHorario>()
      .build();
}

}  // namespace qv::reports
