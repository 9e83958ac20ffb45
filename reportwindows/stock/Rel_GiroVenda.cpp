// "Relação Giro de Venda": the sales turnover per product, brand, group or tag set. Its filter
// groups are wired by the core's search-panel builders; the display mode, the checks, the empty
// answer and the hand-over to the hub are the kit's.
#include "core/base/API.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/PesquisaBuilders.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/gui/TokenEdit.h"
#include "platform/data/DataSet.h"
#include "platform/report/DisplayFormat.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/stock/GiroVenda.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <vector>

namespace qv::reports {

namespace giro_venda {

using qv::core::gui::TButtonEdit;
using qv::core::gui::TTokenEdit;
using qv::data::Variant;

// Names the display mode radio, whose value both Consulta and ModoTags read: one picks the query,
// the other the layout.
constexpr const char* kModo = "rgModoExibicao";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kGiro = "0.00 %";

// Trims first, so a tag field holding only spaces counts as empty in the printed text, as it does
// in SemTags.
std::string Aparado(const QString& s) { return s.trimmed().toStdString(); }

// Main layout: the title band of the frame with the tags label centred below; the turnover labels
// of the whole report under their columns in the summary.
report::DataReport LayoutPrincipal() {
  TOpcoesQuadro o;
  // Landscape, to give the twelve columns below their room.
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Giro de Venda", o);
  const auto d = report::Align::Right;
  Colunas(r, {{"Código ", "CODIGO", 0.8},
              {"Descrição", "DESCRICAO", 3},
              {"Qtd Entrada", "QUANTIDADE_ENTRADA", 0.9, {}, d},
              {"Valor Compra", "VALOR_TOTAL_ENTRADA", 1.1, kMoeda, d},
              {"Custo Médio", "CUSTO_MEDIO", 1, kMoeda, d},
              {"Qtd Vendida", "QUANTIDADE_VENDIDA", 0.9, {}, d},
              {"Valor Médio", "PRECO_MEDIO", 1, kMoeda, d},
              {"Valor Venda", "VALOR_TOTAL_SAIDA", 1.1, kMoeda, d},
              {"Lucro Venda", "LUCRO_VENDAS", 1.1, kMoeda, d},
              {"Qtd Atual", "QUANTIDADE_ATUAL", 0.9, {}, d},
              {"Giro Estoque", "GIRO_QUANTIDADE", 0.9, kGiro, d},
              {"Giro Venda", "GIRO_VALOR", 0.9, kGiro, d}});
  report::Band& titulo = *r.frame.FindBand("ppTitleBand");
  if (const report::Element* filtros = titulo.Find("ppLabelFiltrosRelatorio")) {
    // A copy, not a reference: adding the tags label to the same band may move its elements, and
    // the position and font are still needed for that call.
    const report::Element f = *filtros;
    // Makes room for one more line. With the filters label at y 30 and 14 high, the tags label
    // goes at 46 and the band is at least 62 high.
    titulo.height = std::max(titulo.height, f.y + f.h + 18);
    titulo.Label("ppLabelTag", 0, f.y + f.h + 2, r.frame.ContentWidth(), 14, "Tags  ", f.font, report::Align::Center);
  }
  // Only amounts that can be added are totalled. Average cost, average price and the two turnovers
  // are left out, since summing them over the rows would mean nothing.
  ResumoTotais(r, {"QUANTIDADE_ENTRADA", "VALOR_TOTAL_ENTRADA", "QUANTIDADE_VENDIDA", "VALOR_TOTAL_SAIDA",
                   "LUCRO_VENDAS", "QUANTIDADE_ATUAL"});
  auto& s = r.summary->elements;
  // Takes the record count and its caption out of the summary that ResumoTotais has just made, so
  // this must come after that call.
  std::erase_if(s, [](const report::Element& e) {
    return e.name == "ppLabelTotalRegistros" || e.name == "ppDBCalcTotalRegistros";
  });
  const report::Font negrito{"Segoe UI", 8, true, false};
  for (const auto& [rotulo, campo] : {std::pair{"ppLabelGiroEstoque", "GIRO_QUANTIDADE"},
                                      std::pair{"ppLabelGiroValor", "GIRO_VALOR"}}) {
    // The column's detail element is found by "ppDBText" plus the field name, so both turnover
    // fields must stay in the column list above.
    const report::Element* c = r.detail.Find(std::string("ppDBText") + campo);
    // Takes x and width from the column, so the label follows it if the widths change. The text is
    // a placeholder until PreencheTotaisGiro finds the label by name and writes the real figure.
    r.summary->Label(rotulo, c->x, 5, c->w, 14, "0,00%", negrito, d);
  }
  return r;
}

// Tags layout: each row on two lines, the tag list across the width, then the figures under
// their captions (no code).
report::DataReport LayoutTags() {
  // Starts from the main layout and edits it, so a column added or resized there shows up here
  // too.
  report::DataReport r = LayoutPrincipal();
  report::Band& titulo = *r.frame.FindBand("ppTitleBand");
  std::erase_if(titulo.elements, [](const report::Element& e) { return e.name == "ppLabelTag"; });
  // The label gets another name but keeps its purpose: PreencheFiltrosImpressos looks for both
  // names.
  if (report::Element* f = titulo.Find("ppLabelFiltrosRelatorio")) f->name = "ppDescricaoTag";
  // The one-line height is kept before the band is doubled, because it is the offset for the
  // second line. With a height of 18, an element at y 2 moves to 20 and the band becomes 36 high.
  const double linha = r.detail.height;
  std::erase_if(r.detail.elements, [](const report::Element& e) { return e.name == "ppDBTextCODIGO"; });
  for (report::Element& e : r.detail.elements)
    if (e.name == "ppDBTextDESCRICAO") {
      // The description takes the whole first line with a margin of 4 on each side, using the
      // space left by the code and the figures.
      e.x = 4;
      e.w = r.frame.ContentWidth() - 8;
    } else {
      e.y += linha;
    }
  r.detail.height = 2 * linha;
  // The suffix is added at the end on purpose: PreencheTotaisGiro matches the start of the name,
  // so it fills these labels as well.
  for (report::Element& e : r.summary->elements)
    if (e.name == "ppLabelGiroEstoque" || e.name == "ppLabelGiroValor") e.name += "Tags";
  return r;
}

}  // namespace giro_venda

using namespace giro_venda;

// The dialog: the kit's display mode below the builders' groups.
class TForm_Rel_Giro_de_Venda : public TForm_Rel_Declarativo {
 public:
  // The base constructor has to run first, as ConfiguraFiltros inserts its groups into the layout
  // of Corpo().
  TForm_Rel_Giro_de_Venda(const ReportDef& def, QWidget* parent = nullptr) : TForm_Rel_Declarativo(def, parent) {
    ConfiguraFiltros();
  }

  void LimpaFiltro() override {
    TForm_Rel_Declarativo::LimpaFiltro();
    // The builders made in ConfiguraFiltros are run again after the base has cleared its part,
    // which is why they are kept in vBuilds.
    for (const auto& b : vBuilds) b->Build();
  }

  // Collects the filters for the queries. Product, brand and group come from the Tag of their
  // editors, not from the typed text, and a Tag below 1 means that nothing was chosen. Of the
  // boxes, only the one for the entry period is read here.
  TGiroVendaInput MontaInput() const {
    TGiroVendaInput in;
    in.Produto = btnPesquisaProduto->Tag;
    in.Marca = edtbtnCodExMarca->Tag;
    in.Grupo = btnPesquisaGrupo->Tag;
    in.TagsExclusivas = tedtPesquisaTags->text().toStdString();
    in.TagsAlternativas = tedtPesquisaTagsOpcionais->text().toStdString();
    // The two dates are filled in even when the box is unticked, so Filtrar is what tells whether
    // the period counts.
    in.Periodo.Filtrar = chkFiltroEntradas->isChecked();
    const QDate i = dtEntradasInicio->date(), f = dtEntradasFinal->date();
    in.Periodo.Inicio = qv::data::DateTime(qv::data::Date(i.year(), i.month(), i.day()), {});
    in.Periodo.Fim = qv::data::DateTime(qv::data::Date(f.year(), f.month(), f.day()), {});
    return in;
  }

  // "Tags R/A ", else the one given; and "Grupo g | Marca m | Produto p" of the keys set.
  void PreencheFiltrosImpressos(report::DataReport& layout) const {
    // Required tags "frio" and alternative tags "novo" give "Tags frio/novo "; only the
    // alternative ones give "Tags novo ". With neither, the middle case leaves just the caption,
    // as the layout has it.
    const std::string r = Aparado(tedtPesquisaTags->text()), a = Aparado(tedtPesquisaTagsOpcionais->text());
    const std::string tags = !r.empty() && !a.empty() ? "Tags " + r + "/" + a + " "
                             : r.empty()              ? "Tags " + a + " "
                                                      : "Tags " + r + " ";
    std::string filtros;
    // Puts the separator before every part but the first, so a group and a product without a brand
    // give "Grupo Bebidas | Produto Suco".
    const auto junta = [&filtros](const std::string& t) { filtros += (filtros.empty() ? "" : " | ") + t; };
    if (btnPesquisaGrupo->Tag > 0) junta("Grupo " + edtDescricaoGrupo->text().toStdString());
    if (edtbtnCodExMarca->Tag > 0) junta("Marca " + edtNomeMarca->text().toStdString());
    if (btnPesquisaProduto->Tag > 0) junta("Produto " + edtDescricaoProduto->text().toStdString());
    report::Band* titulo = layout.frame.FindBand("ppTitleBand");
    if (!titulo) return;
    // The tags layout has no such label, so not finding it is normal.
    if (report::Element* e = titulo->Find("ppLabelTag")) e->text = tags;
    // Each of the two layouts has one of these names: the main one the first, the tags one the
    // second.
    for (const char* nome : {"ppLabelFiltrosRelatorio", "ppDescricaoTag"})
      if (report::Element* e = titulo->Find(nome)) e->text = filtros;
  }

  // The controls are public because SemChave and SemTags reach them from outside the class through
  // member pointers. They stay null until ConfiguraFiltros creates them.
  QCheckBox* chkFiltroEntradas = nullptr;
  QDateEdit* dtEntradasInicio = nullptr;
  QDateEdit* dtEntradasFinal = nullptr;
  QCheckBox* cbFiltroTags = nullptr;
  TTokenEdit* tedtPesquisaTags = nullptr;
  QCheckBox* cbFiltroTagsOpcionais = nullptr;
  TTokenEdit* tedtPesquisaTagsOpcionais = nullptr;
  QCheckBox* chkFiltrarProduto = nullptr;
  TButtonEdit* btnPesquisaProduto = nullptr;
  QLineEdit* edtDescricaoProduto = nullptr;
  QCheckBox* chkFiltrarGrupo = nullptr;
  TButtonEdit* btnPesquisaGrupo = nullptr;
  QLineEdit* edtDescricaoGrupo = nullptr;
  QCheckBox* cbFiltraMarca = nullptr;
  TButtonEdit* edtbtnCodExMarca = nullptr;
  QLineEdit* edtNomeMarca = nullptr;

 private:
  template <class T>
  T* Cria(QWidget* pai, const char* nome) {
    // The parent owns the new widget and deletes it, so the members filled from here are plain
    // pointers that nobody frees.
    auto* w = new T(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
  }
  // A box on its own line over its editors.
  QWidget* Grupo(QCheckBox*& caixa, const char* nome, const char* legenda) {
    auto* g = new QWidget(Corpo());
    auto* v = new QVBoxLayout(g);
    v->setContentsMargins(4, 2, 4, 2);
    caixa = Cria<QCheckBox>(g, nome);
    caixa->setText(QString::fromUtf8(legenda));
    v->addWidget(caixa);
    // The row must be the second item of the group's layout, after the box: Linha fetches it by
    // that position. A widget added between the two would break its cast.
    auto* linha = new QHBoxLayout;
    v->addLayout(linha);
    return g;
  }
  // Item 0 is the box and item 1 the row of editors, so this works only on widgets made by Grupo.
  QHBoxLayout* Linha(QWidget* g) { return static_cast<QHBoxLayout*>(g->layout()->itemAt(1)->layout()); }

  QWidget* Codigo(QCheckBox*& caixa, TButtonEdit*& codigo, QLineEdit*& nome, const char* nCaixa, const char* legenda,
                  const char* nCodigo, const char* nNome) {
    QWidget* g = Grupo(caixa, nCaixa, legenda);
    codigo = Cria<TButtonEdit>(g, nCodigo);
    // Limits the code to nine digits, which fits a 32-bit integer. The editor owns the validator.
    codigo->setValidator(new QIntValidator(0, 999999999, codigo));
    codigo->setProperty("enterProprio", true);
    nome = Cria<QLineEdit>(g, nNome);
    // The name can't be typed over, so the text printed among the filters is not free input.
    nome->setReadOnly(true);
    // The stretch factors give the name three times the share of the code.
    Linha(g)->addWidget(codigo, 1);
    Linha(g)->addWidget(nome, 3);
    return g;
  }

  void ConfiguraFiltros() {
    auto* corpo = static_cast<QBoxLayout*>(Corpo()->layout());
    // Counts up from 0, so the groups go in at the top in the order they are written and push what
    // the kit has already placed, such as the display mode, below them.
    int pos = 0;
    QWidget* g = Grupo(chkFiltroEntradas, "chkFiltroEntradas", "Filtrar Entradas");
    dtEntradasInicio = Cria<QDateEdit>(g, "dtEntradasInicio");
    dtEntradasFinal = Cria<QDateEdit>(g, "dtEntradasFinal");
    for (QDateEdit* e : {dtEntradasInicio, dtEntradasFinal}) {
      e->setCalendarPopup(true);
      e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
      Linha(g)->addWidget(e);
    }
    // An emptied start is today again; an end before the start follows it.
    connect(dtEntradasInicio, &QDateEdit::dateChanged, this, [this](QDate d) {
      // Setting the date here emits the signal again, this time with a valid date, so the nested
      // call goes straight on to the comparison below.
      if (!d.isValid()) dtEntradasInicio->setDate(QDate::currentDate());
      // Reads the editor instead of d, since the line above may have just changed the date. With
      // the end on 10/03, a start moved to 15/03 takes the end to 15/03.
      if (dtEntradasFinal->date() < dtEntradasInicio->date()) dtEntradasFinal->setDate(dtEntradasInicio->date());
    });
    corpo->insertWidget(pos++, g);
    g = Grupo(cbFiltroTags, "cbFiltroTags", "Filtrar itens que possuem todas as tags:");
    tedtPesquisaTags = Cria<TTokenEdit>(g, "tedtPesquisaTags");
    Linha(g)->addWidget(tedtPesquisaTags);
    corpo->insertWidget(pos++, g);
    g = Grupo(cbFiltroTagsOpcionais, "cbFiltroTagsOpcionais", "Filtrar itens que possuem ao menos uma tag:");
    tedtPesquisaTagsOpcionais = Cria<TTokenEdit>(g, "tedtPesquisaTagsOpcionais");
    Linha(g)->addWidget(tedtPesquisaTagsOpcionais);
    corpo->insertWidget(pos++, g);
    corpo->insertWidget(pos++, Codigo(chkFiltrarProduto, btnPesquisaProduto, edtDescricaoProduto, "chkFiltrarProduto",
                                      "Filtrar Produto", "btnPesquisaProduto", "edtDescricaoProduto"));
    corpo->insertWidget(pos++, Codigo(chkFiltrarGrupo, btnPesquisaGrupo, edtDescricaoGrupo, "chkFiltrarGrupo",
                                      "Filtrar Grupo", "btnPesquisaGrupo", "edtDescricaoGrupo"));
    corpo->insertWidget(pos++, Codigo(cbFiltraMarca, edtbtnCodExMarca, edtNomeMarca, "cbFiltraMarca", "Filtrar Marca",
                                      "edtbtnCodExMarca", "edtNomeMarca"));

    using namespace qv::core::gui;
    // The builders receive the widget pointers by value, so this part must come after all the
    // groups exist; earlier, they would be given null.
    vBuilds.push_back(TPesquisaBuilder::New(TPesquisaProdutoUseCase::New())
                          ->onCheckBox(chkFiltrarProduto)
                          ->andButtonEdit(btnPesquisaProduto)
                          ->andTextEdit(edtDescricaoProduto));
    vBuilds.push_back(TPesquisaBuilder::New(TPesquisaMarcaUseCase::New())
                          ->onCheckBox(cbFiltraMarca)
                          ->andButtonEdit(edtbtnCodExMarca)
                          ->andTextEdit(edtNomeMarca));
    vBuilds.push_back(TPesquisaBuilder::New(TPesquisaGrupoUseCase::New())
                          ->onCheckBox(chkFiltrarGrupo)
                          ->andButtonEdit(btnPesquisaGrupo)
                          ->andTextEdit(edtDescricaoGrupo));
    vBuilds.push_back(TPesquisaTagBuilder::New(tedtPesquisaTags)->onCheckBox(cbFiltroTags));
    vBuilds.push_back(TPesquisaTagBuilder::New(tedtPesquisaTagsOpcionais)->onCheckBox(cbFiltroTagsOpcionais));
    vBuilds.push_back(TPesquisaDataBuilder::New(chkFiltroEntradas)
                          ->onStartDateEdit(dtEntradasInicio)
                          ->andEndDateEdit(dtEntradasFinal));
    // Runs once every builder has its box and editors attached.
    for (const auto& b : vBuilds) b->Build();
  }

  // Holds the builders for the dialog's lifetime, since LimpaFiltro runs them again.
  std::vector<std::shared_ptr<qv::core::gui::IPesquisaBuilder>> vBuilds;
};

namespace giro_venda {

// The cast is unchecked. It holds because DefRelGiroDeVenda names this class in janelaPropria, so
// these helpers must not be used in another report's definition.
const TForm_Rel_Giro_de_Venda& Janela(Estado e) { return static_cast<const TForm_Rel_Giro_de_Venda&>(e); }

// The turnover of the whole report (sums of the rows), not the mean of the rows' turnovers.
void PreencheTotaisGiro(report::DataReport& layout, qv::data::DataSet& dados) {
  // Summing first gives large rows their weight. With 100 bought and 50 sold in one row, and 10
  // and 10 in another, the turnover is 60 * 100 / 110, about 54.55%, while the mean of the rows
  // would be 75%.
  double qtdEntrada = 0, qtdVendida = 0, valorEntrada = 0, valorSaida = 0;
  for (dados.First(); !dados.Eof(); dados.Next()) {
    qtdEntrada += dados.FieldByName("QUANTIDADE_ENTRADA").AsFloat();
    qtdVendida += dados.FieldByName("QUANTIDADE_VENDIDA").AsFloat();
    valorEntrada += dados.FieldByName("VALOR_TOTAL_ENTRADA").AsFloat();
    valorSaida += dados.FieldByName("VALOR_TOTAL_SAIDA").AsFloat();
  }
  // The loop leaves the cursor at the end; it goes back so that whoever reads the rows next starts
  // at the first one.
  dados.First();
  // With nothing bought the turnover is shown as 0 instead of dividing by zero, and the same goes
  // for the value below.
  const double giroQtd = qtdEntrada != 0 ? qv::core::API::Arredonda(qtdVendida * 100 / qtdEntrada) : 0;
  const double giroValor = valorEntrada != 0 ? qv::core::API::Arredonda(valorSaida * 100 / valorEntrada) : 0;
  if (!layout.summary) return;
  for (report::Element& e : layout.summary->elements) {
    // Finding the name at position 0 is a prefix test, so it accepts both "ppLabelGiroEstoque" and
    // "ppLabelGiroEstoqueTags", and one function serves both layouts.
    if (e.name.rfind("ppLabelGiroEstoque", 0) == 0) e.text = report::FormatNumber(giroQtd, "###,###,##0.00%");
    if (e.name.rfind("ppLabelGiroValor", 0) == 0) e.text = report::FormatNumber(giroValor, "###,###,##0.00%");
  }
}

// Runs the query for the chosen mode into x.dados, then writes the filter texts and the total
// turnovers into the layout. The layout's labels are found by name, so a label renamed there must
// be renamed here too.
bool Consulta(ExecucaoRelatorio& x) {
  const TForm_Rel_Giro_de_Venda& j = Janela(x.dialogo);
  const TGiroVendaInput in = j.MontaInput();
  // The cases are the values of the radio's items, not their positions: "Grupo" is shown third but
  // has the value 4. Product, with the value 0, is handled by the default.
  switch (x.dialogo.ValorItem(kModo).AsInteger()) {
    case 1: TGiroVendaUseCase::PorMarca(in, x.dados); break;
    case 4: TGiroVendaUseCase::PorGrupo(in, x.dados); break;
    case 2: TGiroVendaUseCase::PorTagsAgrupadas(in, x.dados); break;
    case 3: TGiroVendaUseCase::PorTags(in, x.dados); break;
    default: TGiroVendaUseCase::PorProduto(in, x.dados); break;
  }
  // Having no rows is not a failure: it returns true with the labels untouched, and the
  // definition's vazio setting covers the empty answer.
  if (x.dados.IsEmpty()) return true;
  j.PreencheFiltrosImpressos(x.layout);
  PreencheTotaisGiro(x.layout, x.dados);
  return true;
}

bool ModoTags(Estado e) {
  const auto v = e.ValorItem(kModo).AsInteger();
  // These are the values for which Consulta runs the two tag queries. A new tag mode has to be
  // added in both places, or its rows would print on the main layout.
  return v == 2 || v == 3;
}

// A ticked box without its value.
Condicao SemChave(TButtonEdit* TForm_Rel_Giro_de_Venda::*codigo, QCheckBox* TForm_Rel_Giro_de_Venda::*caixa) {
  // Captures member pointers, not widgets, because the definition is built without a dialog at
  // hand. The editor is looked up in the dialog under check: a ticked box with a Tag of 0 meets
  // the condition, an unticked one never does.
  return [codigo, caixa](Estado e) { return (Janela(e).*caixa)->isChecked() && (Janela(e).*codigo)->Tag < 1; };
}
Condicao SemTags(TTokenEdit* TForm_Rel_Giro_de_Venda::*tags, QCheckBox* TForm_Rel_Giro_de_Venda::*caixa) {
  return [tags, caixa](Estado e) {
    // Spaces alone count as no tags, so they can't get a ticked box past the check.
    return (Janela(e).*caixa)->isChecked() && (Janela(e).*tags)->text().trimmed().isEmpty();
  };
}

}  // namespace giro_venda

ReportDef DefRelGiroDeVenda() {
  using namespace qv::data;
  using J = TForm_Rel_Giro_de_Venda;
  // The layouts and PreencheTotaisGiro look fields up by these names, so renaming one means
  // changing it in all of them.
  const std::vector<CampoDef> campos = {
      {"CODIGO", ftInteger},           {"DESCRICAO", ftString, 50},     {"QUANTIDADE_ENTRADA", ftFloat},
      {"QUANTIDADE_VENDIDA", ftFloat}, {"QUANTIDADE_ATUAL", ftFloat},   {"VALOR_TOTAL_ENTRADA", ftFloat},
      {"CUSTO_MEDIO", ftFloat},        {"VALOR_TOTAL_SAIDA", ftFloat},  {"PRECO_MEDIO", ftFloat},
      {"LUCRO_VENDAS", ftFloat},       {"GIRO_QUANTIDADE", ftFloat},    {"GIRO_VALOR", ftFloat}};
  VarianteDef tags;
  tags.quando = ModoTags;
  tags.consulta = Consulta;
  tags.layout = "ppReportTags";
  tags.titulo = "Relação Giro de Venda";
  // Copied while tags is still whole, as it is moved into the definition further down. Both
  // variants thus share the query and the title and differ only in condition and layout.
  VarianteDef principal = tags;
  // Clears the copied ModoTags test, leaving this variant without a condition for the product,
  // brand and group modes. The tags variant is added before it in the chain below.
  principal.quando = {};
  principal.layout = "ppRelatorio";
  return DefRelatorio("TForm_Rel_Giro_de_Venda", "Giro de Venda")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Radio(kModo, "Modo de Exibição",
                    {{"Produto", Variant(0)}, {"Marca", Variant(1)}, {"Grupo", Variant(4)}, {"Tags", Variant(2)},
                     {"Funil de Tags", Variant(3)}},
                    0, 2))
      .coletaErrosEmCaixa("Giro de Vendas")
      .checa(SemChave(&J::btnPesquisaProduto, &J::chkFiltrarProduto), "🔸Produto não informado!")
      .checa(SemChave(&J::edtbtnCodExMarca, &J::cbFiltraMarca), "🔸Marca não informada!")
      .checa(SemTags(&J::tedtPesquisaTags, &J::cbFiltroTags), "🔸Conjunto de Tags obrigatórias não informadas!")
      .checa(SemTags(&J::tedtPesquisaTagsOpcionais, &J::cbFiltroTagsOpcionais),
             "🔸Conjunto de Tags alternativas não informadas!")
      .checa(SemChave(&J::btnPesquisaGrupo, &J::chkFiltrarGrupo), "🔸Grupo não informado!")
      .campos(campos)
      .layout("ppRelatorio", LayoutPrincipal)
      .layout("ppReportTags", LayoutTags)
      .variante(std::move(tags))
      .variante(std::move(principal))
      .janelaPropria<TForm_Rel_Giro_de_Venda>()
      .build();
}

}  // namespace qv::reports
