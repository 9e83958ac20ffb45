/*
 * Charts one product's sales by time of sale and prints that chart. Carrega copies the given rows
 * into cdsRelatorio and builds the product list twice in the same order, as records of cdsLista
 * and as rows of grdLista. Picking a product moves the cursor of cdsLista, picking a diagram sets
 * diagrama_, and both end in MontaGrafico, which builds a new chart from that shared state.
 * Printing draws the view as it stands and does not go back to the data.
 */
#include "reportwindows/sales/Form_Grafico_VendasPorHorario.h"

#include "core/net/DAOConexao.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace qv::reports {

namespace grafico_horario {

constexpr const char* kTitulo = "Vendas Por Horário";

// One charted measure: legenda is the text in the legend, campo the cdsRelatorio field its values
// come from.
struct Serie {
  const char* legenda;
  const char* campo;
};
// MontaGrafico keeps its values in a vector with the same indexes as this table, so a new entry
// needs only its campo among the fields defined for cdsRelatorio. The order here is also the order
// in the legend and, for lines and areas, the order of drawing.
constexpr Serie kSeries[] = {
    {"Valor Vendido", "VALORVENDIDO"}, {"Valor Custo", "VALORCUSTO"}, {"Quantidade", "QUANTVENDIDA"}};

// Keeps the first eight characters, enough for hours, minutes and seconds: "14:35:07.250" becomes
// "14:35:07". Shorter text, an empty one included, passes unchanged.
std::string Hora(const qv::data::Field& f) {
  const std::string t = f.AsString();
  return t.size() >= 8 ? t.substr(0, 8) : t;
}

}  // namespace grafico_horario

TForm_Grafico_VendasPorHorario::TForm_Grafico_VendasPorHorario(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Grafico_VendasPorHorario"));
  setWindowTitle(QString::fromUtf8(grafico_horario::kTitulo));
  cdsLista.AddFieldDef("CODPRODUTO", qv::data::ftInteger);
  cdsLista.AddFieldDef("NOMEPRODUTO", qv::data::ftString, 120);
  cdsLista.CreateDataSet();
  // These names also drive the copy in Carrega, which looks each of them up in the source; a field
  // added here is filled from there with no other change.
  for (const auto& [nome, tipo, tamanho] :
       std::vector<std::tuple<const char*, qv::data::TFieldType, int>>{{"CODPRODUTO", qv::data::ftInteger, 0},
                                                                       {"NOMEPRODUTO", qv::data::ftString, 120},
                                                                       {"CODGRUPO", qv::data::ftInteger, 0},
                                                                       {"NOMEGRUPO", qv::data::ftString, 80},
                                                                       {"QUANTVENDIDA", qv::data::ftFloat, 0},
                                                                       {"VALORVENDIDO", qv::data::ftCurrency, 0},
                                                                       {"VALORCUSTO", qv::data::ftCurrency, 0},
                                                                       {"HORAVENDA", qv::data::ftTime, 0}})
    cdsRelatorio.AddFieldDef(nome, tipo, tamanho);
  cdsRelatorio.CreateDataSet();

  auto* linha = new QHBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Selecione um produto:"), this);
  grupo->setObjectName(QStringLiteral("grpLista"));
  auto* coluna = new QVBoxLayout(grupo);
  grdLista = new QTableWidget(0, 1, grupo);
  grdLista->setObjectName(QStringLiteral("grdLista"));
  grdLista->setHorizontalHeaderLabels({QStringLiteral("Produto")});
  grdLista->horizontalHeader()->setStretchLastSection(true);
  grdLista->verticalHeader()->hide();
  grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdLista->setSelectionMode(QAbstractItemView::SingleSelection);
  coluna->addWidget(grdLista);
  grupo->setFixedWidth(260);
  linha->addWidget(grupo);

  auto* direita = new QVBoxLayout;
  auto* barra = new QHBoxLayout;
  barra->addWidget(new QLabel(QStringLiteral("Diagrama:"), this));
  cbTipoGrafico = new QComboBox(this);
  cbTipoGrafico->setObjectName(QStringLiteral("cbTipoGrafico"));
  // The item's index is cast straight to Diagrama and back, so the items must stay in the order of
  // that enum's values.
  cbTipoGrafico->addItems({QStringLiteral("Colunas"), QStringLiteral("Barras"), QStringLiteral("Linhas"),
                           QStringLiteral("Áreas")});
  barra->addWidget(cbTipoGrafico);
  barra->addStretch(1);
  cxButton1 = new QPushButton(QStringLiteral("Imprimir"), this);
  cxButton1->setObjectName(QStringLiteral("cxButton1"));
  barra->addWidget(cxButton1);
  direita->addLayout(barra);
  chvGrafico = new QChartView(this);
  chvGrafico->setObjectName(QStringLiteral("chvGrafico"));
  chvGrafico->setRenderHint(QPainter::Antialiasing);
  direita->addWidget(chvGrafico, 1);
  linha->addLayout(direita, 1);

  // The signals are connected only after the widgets exist and the combo is filled. Adding the
  // first items already changes the combo's current index, and a handler run at that point would
  // reach MontaGrafico before chvGrafico was created.
  connect(grdLista, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
    qv::ui::guarded([this, r] { SelecionaProduto(r); });
  });
  connect(cbTipoGrafico, &QComboBox::currentIndexChanged, this,
          [this](int i) { qv::ui::guarded([this, i] { SetDiagrama(static_cast<Diagrama>(i)); }); });
  connect(cxButton1, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton1Click(); }); });
  // With both data sets still empty, this shows the title and bare axes until Carrega brings rows.
  MontaGrafico();
}

TForm_Grafico_VendasPorHorario::~TForm_Grafico_VendasPorHorario() = default;

// Replaces whatever was loaded before. The walk uses the cursor of the caller's own data set,
// which ends on its first record and not where the caller had it.
void TForm_Grafico_VendasPorHorario::Carrega(const qv::data::DataSet& dados) {
  cdsRelatorio.EmptyDataSet();
  cdsLista.EmptyDataSet();
  // Two products of one name are listed apart, by name and then by key.
  std::set<std::pair<std::string, std::int64_t>> produtos;
  qv::data::DataSet& origem = const_cast<qv::data::DataSet&>(dados);
  for (origem.First(); !origem.Eof(); origem.Next()) {
    cdsRelatorio.Append();
    for (int i = 0; i < cdsRelatorio.FieldCount(); ++i) {
      const std::string nome = cdsRelatorio.Fields(i).FieldName();
      // Fields are matched by name, not position; one that the source lacks is skipped and stays
      // as Append left it.
      if (const qv::data::Field* f = origem.FindField(nome)) cdsRelatorio.FieldByName(nome).SetValue(f->Value());
    }
    cdsRelatorio.Post();
    produtos.insert({origem.FieldByName("NOMEPRODUTO").AsString(), origem.FieldByName("CODPRODUTO").AsInteger()});
  }
  origem.First();
  // Clearing the grid can report a current row of -1, which SelecionaProduto ignores.
  grdLista->setRowCount(0);
  // The set has dropped repeated products and sorted the rest, so record n + 1 of cdsLista and
  // grid row n are the same product. SelecionaProduto relies on this, so the two must be filled
  // together.
  for (const auto& [nome, codigo] : produtos) {
    cdsLista.Append();
    cdsLista.FieldByName("CODPRODUTO").SetValue(qv::data::Variant(codigo));
    cdsLista.FieldByName("NOMEPRODUTO").SetAsString(nome);
    cdsLista.Post();
    const int r = grdLista->rowCount();
    grdLista->insertRow(r);
    grdLista->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(nome)));
  }
  cdsLista.First();
  if (grdLista->rowCount() > 0) grdLista->setCurrentCell(0, 0);
  // Selecting the first row has already drawn the chart through the signal, but an empty load
  // selects nothing; this call is what then replaces the previous product's chart with an empty
  // one.
  MontaGrafico();
}

// Serves both the grid's signal and direct calls. Rows outside the list, such as -1 for no current
// cell, leave the selection and the chart alone.
void TForm_Grafico_VendasPorHorario::SelecionaProduto(int linha) {
  if (linha < 0 || linha >= cdsLista.RecordCount()) return;
  // Record numbers start at 1 and grid rows at 0, so row 0 is record 1.
  cdsLista.SetRecNo(linha + 1);
  // On a direct call this fires the signal and enters the method again, but by then the current
  // row equals linha, so the nesting stops there.
  if (grdLista->currentRow() != linha) grdLista->setCurrentCell(linha, 0);
  MontaGrafico();
}

void TForm_Grafico_VendasPorHorario::SetDiagrama(Diagrama d) {
  diagrama_ = d;
  // diagrama_ is set first and the combo is touched only when it differs, so the call that its
  // signal makes back finds both equal and goes no deeper.
  if (cbTipoGrafico->currentIndex() != static_cast<int>(d)) cbTipoGrafico->setCurrentIndex(static_cast<int>(d));
  MontaGrafico();
}

// The selected product's rows as they came (by sale time), one category per row.
void TForm_Grafico_VendasPorHorario::MontaGrafico() {
  auto* chart = new QChart;
  chart->setTitle(QString::fromUtf8(grafico_horario::kTitulo));
  // The value axis speaks the users' numbers: "8,50", not "8.50".
  chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  chart->setLocalizeNumbers(true);
  chart->legend()->setAlignment(Qt::AlignTop);
  chart->legend()->setVisible(true);
  QStringList categorias;
  std::vector<std::vector<double>> valores(std::size(grafico_horario::kSeries));
  if (!cdsLista.IsEmpty()) {
    // The product is the one under the cursor of cdsLista, so whoever changes the selection must
    // move that cursor before calling.
    const std::int64_t produto = cdsLista.FieldByName("CODPRODUTO").AsInteger();
    for (cdsRelatorio.First(); !cdsRelatorio.Eof(); cdsRelatorio.Next()) {
      if (cdsRelatorio.FieldByName("CODPRODUTO").AsInteger() != produto) continue;
      categorias << QString::fromStdString(grafico_horario::Hora(cdsRelatorio.FieldByName("HORAVENDA")));
      for (std::size_t s = 0; s < std::size(grafico_horario::kSeries); ++s)
        valores[s].push_back(cdsRelatorio.FieldByName(grafico_horario::kSeries[s].campo).AsFloat());
    }
  }
  // Both limits start at 0, so zero is always on the value axis and negative values extend it
  // downwards.
  double maximo = 0, minimo = 0;
  for (const auto& v : valores)
    for (double x : v) maximo = std::max(maximo, x), minimo = std::min(minimo, x);
  auto* eixoHora = new QBarCategoryAxis;
  eixoHora->setTitleText(QStringLiteral("Hora da Venda"));
  eixoHora->append(categorias);
  auto* eixoValor = new QValueAxis;
  // Leaves a tenth of headroom above the top value: -5, 40 and 100 give -5 to 110, which
  // applyNiceNumbers then rounds. With no rows or only zeros the limits would coincide, so the
  // range becomes 0 to 1.
  eixoValor->setRange(minimo, maximo > minimo ? maximo * 1.1 : 1);
  eixoValor->setLabelFormat(QStringLiteral("%.2f"));
  eixoValor->applyNiceNumbers();
  const bool horizontal = diagrama_ == Diagrama::Barras;
  // Horizontal bars swap the two axes. Axes and series must both be in the chart before attachAxis
  // can tie them, hence addAxis, addSeries, attachAxis in that order.
  chart->addAxis(eixoHora, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
  chart->addAxis(eixoValor, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
  if (diagrama_ == Diagrama::Colunas || horizontal) {
    QAbstractBarSeries* barras = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries*>(new QBarSeries);
    for (std::size_t s = 0; s < std::size(grafico_horario::kSeries); ++s) {
      auto* conjunto = new QBarSet(QString::fromUtf8(grafico_horario::kSeries[s].legenda));
      for (double x : valores[s]) *conjunto << x;
      barras->append(conjunto);
    }
    chart->addSeries(barras);
    barras->attachAxis(eixoHora);
    barras->attachAxis(eixoValor);
  } else {
    // Lines and areas over the category positions, each point in the middle of its category.
    for (std::size_t s = 0; s < std::size(grafico_horario::kSeries); ++s) {
      auto* linha = new QLineSeries;
      for (std::size_t i = 0; i < valores[s].size(); ++i) linha->append(static_cast<double>(i), valores[s][i]);
      QAbstractSeries* serie = linha;
      if (diagrama_ == Diagrama::Areas) {
        auto* area = new QAreaSeries(linha);
        // The lower edge is a line of zeros at the same positions, so negative values fill down
        // from zero. It is a child of the area and is destroyed with it.
        auto* base = new QLineSeries(area);
        for (std::size_t i = 0; i < valores[s].size(); ++i) base->append(static_cast<double>(i), 0);
        area->setLowerSeries(base);
        // The areas overlap, and partial opacity keeps the earlier ones visible behind the later.
        area->setOpacity(0.6);
        serie = area;
      }
      serie->setName(QString::fromUtf8(grafico_horario::kSeries[s].legenda));
      chart->addSeries(serie);
      serie->attachAxis(eixoHora);
      serie->attachAxis(eixoValor);
    }
  }
  // setChart hands the previous chart back to the caller, so it is fetched first and deleted once
  // the view has let go of it, along with its axes and series.
  QChart* antigo = chvGrafico->chart();
  chvGrafico->setChart(chart);
  delete antigo;
}

void TForm_Grafico_VendasPorHorario::PreparaImpressora(QPrinter& impressora) {
  impressora.setPageSize(QPageSize(QPageSize::Letter));
  impressora.setPageOrientation(QPageLayout::Portrait);
  // Half an inch on each side; a Letter sheet of 215.9 by 279.4 mm keeps 190.5 by 254 mm for
  // drawing.
  impressora.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

void TForm_Grafico_VendasPorHorario::Imprime(QPrinter& impressora) {
  QPainter p(&impressora);
  const QRectF area = impressora.pageLayout().paintRectPixels(impressora.resolution());
  // The painter's origin is already the corner of the printable area, so only the size is taken;
  // keeping the rectangle's offset would apply the margins twice.
  const QRectF pagina(0, 0, area.width(), area.height());
  QFont titulo(QStringLiteral("DejaVu Sans"));
  titulo.setPointSizeF(14);
  titulo.setBold(true);
  p.setFont(titulo);
  // Measured against the printer, so heights come in its pixels and the layout holds at any
  // resolution.
  const QFontMetricsF mt(titulo, &impressora);
  const QRectF cabeca(pagina.left(), pagina.top(), pagina.width(), mt.height() * 1.6);
  p.drawText(cabeca, Qt::AlignHCenter | Qt::AlignTop, windowTitle());
  QFont nota(QStringLiteral("DejaVu Sans"));
  nota.setPointSizeF(9);
  const QFontMetricsF mn(nota, &impressora);
  std::string empresa, cnpj;
  if (const auto* dao = qv::core::TDAOConexao::Instancia()) {
    empresa = dao->CampoEmpresa("RAZAO");
    cnpj = dao->CampoEmpresa("CNPJ");
  }
  // Room for two lines, company name and CNPJ. Without a connection instance both are empty and
  // the space stays blank.
  const QRectF rodape(pagina.left(), pagina.bottom() - mn.height() * 2.4, pagina.width(), mn.height() * 2.4);
  p.setFont(nota);
  p.drawText(rodape, Qt::AlignLeft | Qt::AlignBottom,
             QString::fromStdString(empresa) + QLatin1Char('\n') + QString::fromStdString(cnpj));
  const QRectF corpo(pagina.left(), cabeca.bottom(), pagina.width(), rodape.top() - cabeca.bottom() - mn.height());
  // The chart as the window shows it, as large as the page allows at its proportions.
  const QRect vista = chvGrafico->viewport()->rect();
  // The tighter side sets the scale: a 900 by 600 view in an 1800 by 2000 body doubles to 1800 by
  // 1200. Any width left over is split evenly on both sides, while spare height stays below the
  // chart.
  const QSizeF tamanho = QSizeF(vista.size()).scaled(corpo.size(), Qt::KeepAspectRatio);
  const QRectF alvo(corpo.left() + (corpo.width() - tamanho.width()) / 2, corpo.top(), tamanho.width(),
                    tamanho.height());
  chvGrafico->render(&p, alvo, vista, Qt::KeepAspectRatio);
}

void TForm_Grafico_VendasPorHorario::cxButton1Click() {
  // Declared before the dialog, which only borrows it, so it is destroyed after the dialog.
  QPrinter impressora(QPrinter::HighResolution);
  PreparaImpressora(impressora);
  QPrintPreviewDialog previa(&impressora, this);
  previa.setObjectName(QStringLiteral("PrintPreviewGrafico"));
  previa.setWindowTitle(windowTitle());
  // The preview asks for painting again whenever its page settings change, so Imprime must work
  // out its layout from the printer it receives on each call.
  connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Imprime(*p); });
  previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
  previa.exec();
}

}  // namespace qv::reports
