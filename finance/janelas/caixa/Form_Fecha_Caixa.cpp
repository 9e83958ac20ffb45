/*
 * Runs the closing of a cash shift: the user searches for shifts, opens one, types the counted
 * amounts, adds or writes off the records in its tabs, then saves or consolidates it. The open
 * shift lives in turno_, which the grids, figures and chart share; AtualizaTela redraws them from
 * it after a change. Editar loads turno_ from the row that Pesquisar listed, while Estornar and
 * ImprimeFechamento work straight from that row. Consolidar goes through the ordinary save with
 * consolidando_ set, so Gravar serves both. A consolidated shift refuses further changes until it
 * is reversed.
 */
#include "finance/janelas/caixa/Form_Fecha_Caixa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "finance/caixa/RegistrosCaixa.h"
#include "finance/janelas/CoresTitulos.h"
#include "finance/janelas/Justificativa.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/janelas/caixa/ImpressaoFechamentoCaixa.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "platform/text/Texto.h"
#include "platform/ui/Ribbon.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSet;
using caixa::Especie;
using enum qv::core::TMensagem;

// "Vendas Por Forma de Pagamento": one slice per kind, its percentage as caption; a click on a
// slice reports the kind's name.
class GraficoPizza : public QWidget {
 public:
  explicit GraficoPizza(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("gvChartView"));
    // The minimum height still holds the legend of seven slices: the first square starts at y 28,
    // each row adds 16, and the seventh ends at 28 + 6 * 16 + 10 = 134, inside 150.
    setMinimumSize(240, 150);
  }
  void SetFatias(std::vector<std::pair<QString, double>> fatias) {
    // Sorting by name fixes the drawing order, and with it the colour, which paintEvent takes from
    // the position. As MontaGrafico sends the same names each time, a payment kind keeps its
    // colour when the amounts change. mousePressEvent walks the same sorted list, so the order
    // must not differ between drawing and clicking.
    std::sort(fatias.begin(), fatias.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    fatias_ = std::move(fatias);
    // What the legend says, for whoever reads the screen rather than sees it.
    QStringList legenda;
    for (const auto& [nome, valor] : fatias_) legenda << nome + Parte(valor);
    setAccessibleDescription(legenda.join(QLatin1Char('\n')));
    update();
  }
  const std::vector<std::pair<QString, double>>& Fatias() const { return fatias_; }
  std::function<void(const QString&)> aoClicar;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawText(QRect(0, 0, width(), 20), Qt::AlignCenter, QStringLiteral("Vendas Por Forma de Pagamento"));
    const double total = Total();
    const QRect area = Circulo();
    // Without a positive amount there is nothing to divide by, so a text takes the circle's place
    // and the legend is not drawn. The click handler makes the same test.
    if (total <= 0) {
      p.drawText(area, Qt::AlignCenter, QStringLiteral("Sem vendas"));
      return;
    }
    static const QColor cores[] = {QColor(0x4472C4), QColor(0xED7D31), QColor(0xA5A5A5), QColor(0xFFC000),
                                   QColor(0x5B9BD5), QColor(0x70AD47), QColor(0x264478)};
    // Qt counts pie angles in sixteenths of a degree, counter-clockwise from 3 o'clock. The first
    // slice therefore starts at 90 * 16, which is 12 o'clock, and the negative spans below make
    // the slices run clockwise.
    int inicio = 90 * 16, i = 0, y = 28;
    QFont legenda = p.font();
    legenda.setPointSizeF(legenda.pointSizeF() * 0.8);
    p.setFont(legenda);
    for (const auto& [nome, valor] : fatias_) {
      const QColor cor = cores[i++ % 7];
      // A slice of 50 in a total of 200 gives 0.25 * 360 * 16 = 1440 units, a quarter of the
      // circle. Each slice is rounded apart, so the sum can differ from 5760 by a few units, too
      // little to see. A negative amount draws no slice but keeps its legend row.
      const int angulo = static_cast<int>(std::lround(std::max(valor, 0.0) / total * 360 * 16));
      p.setBrush(cor);
      p.drawPie(area, inicio, -angulo);
      inicio -= angulo;
      p.fillRect(QRect(area.right() + 12, y, 10, 10), cor);
      // A long payment name is shortened, its share kept in sight, where the panel is narrow.
      const QString parte = Parte(valor);
      // What is left for the name once the share has its place. In a panel 240 wide the circle's
      // side is 80 and its right edge 87, so the text starts at 113 and 127 pixels remain for name
      // and share together.
      const int livre = width() - (area.right() + 26) - p.fontMetrics().horizontalAdvance(parte);
      p.drawText(QPoint(area.right() + 26, y + 10), p.fontMetrics().elidedText(nome, Qt::ElideRight, livre) + parte);
      y += 16;
    }
  }
  // Finds the slice under the mouse by repeating the drawing's geometry: the same circle, the same
  // order and the same clockwise sum from 12 o'clock. A click outside the circle, on an empty
  // chart or with no aoClicar set is ignored. A change in how paintEvent lays out the slices has
  // to be repeated here.
  void mousePressEvent(QMouseEvent* e) override {
    const QRect area = Circulo();
    const QPointF c = area.center();
    const QPointF v = e->position() - c;
    if (std::hypot(v.x(), v.y()) > area.width() / 2.0 || Total() <= 0 || !aoClicar) return;
    // Screen y grows downwards while atan2 expects it to grow upwards, hence the minus sign.
    double graus = std::atan2(-v.y(), v.x()) * 180 / M_PI;  // counter-clockwise from 3 o'clock
    // atan2 gives -180 to 180, so adding 360 keeps the value positive before fmod. A click at 3
    // o'clock has 0 degrees and becomes 450 mod 360 = 90; one at 9 o'clock has 180 and becomes
    // 270.
    double desde12 = std::fmod(90 - graus + 360, 360);      // clockwise from 12 o'clock
    double acumulado = 0;
    for (const auto& [nome, valor] : fatias_) {
      acumulado += std::max(valor, 0.0) / Total() * 360;
      if (desde12 <= acumulado) {
        aoClicar(nome);
        return;
      }
    }
  }

 private:
  // Negative amounts count as zero here, as they do in the slices and in the shares, so that the
  // parts add up to the whole that is drawn.
  double Total() const {
    double t = 0;
    for (const auto& f : fatias_) t += std::max(f.second, 0.0);
    return t;
  }
  // A slice's share after its name, in the users' numbers: " 24,7%".
  QString Parte(double valor) const {
    const double total = Total();
    // With a zero total the share is zero instead of a division by zero; SetFatias asks for the
    // shares even when paintEvent will draw no legend.
    const double parte = total > 0 ? std::max(valor, 0.0) / total * 100 : 0;
    return QStringLiteral(" ") + QString::fromStdString(Currency::FromDouble(parte).Formata(1)) + QStringLiteral("%");
  }
  QRect Circulo() const {
    // The circle takes a third of the width, leaving the rest to the legend, and 30 pixels less
    // than the height, for the title. It is kept at 40 or more however small the panel gets: 240
    // by 150 gives min(80, 120) = 80.
    const int lado = std::max(40, std::min(width() / 3, height() - 30));
    return QRect(8, 24, lado, lado);
  }
  std::vector<std::pair<QString, double>> fatias_;
};

// What one register tab is made of. The dataset is a member of turno_ and the widgets belong to
// Qt's parent tree, so this struct only points at them; registros_ owns the struct itself. The
// editors are kept by field key, and whoever reads one casts it to the type with which
// MontaEditoresRegistro created it.
struct TForm_Fecha_Caixa::Registro {
  Especie especie;
  DataSet* ds = nullptr;
  QWidget* aba = nullptr;
  QTableView* grade = nullptr;
  QGroupBox* dados = nullptr;
  QToolButton *incluir = nullptr, *baixar = nullptr, *salvar = nullptr, *cancelar = nullptr;
  std::map<std::string, QWidget*> editores;
};

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The box is created without a parent; the form layout that receives it gives it one and, with
// that, an owner.
QLineEdit* Valor(const char* nome, bool leitura = false) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromUtf8(nome));
  e->setAlignment(Qt::AlignRight);
  e->setReadOnly(leitura);
  e->setMaximumWidth(140);
  return e;
}

// A figure typed into one of the window's own boxes, read as the house's number editors read it: the
// Brazilian way, "1.234,50" and "1.234" a thousand and more, "R$" left aside; nothing typed is zero.
Currency Dinheiro(const QString& texto) {
  double v = 0;
  // Text that cannot be read as a number gives the same zero as an empty box, so the callers
  // cannot tell the two apart.
  return qv::ui::parseNumber(texto, v) ? Currency::FromDouble(v) : Currency();
}

QString Texto(Currency v) { return QString::fromStdString(v.Formata(2)); }

// kConferencia and kRotulos go together by index: entry i of the second is the caption of entry i
// of the first, so an insertion in one needs the same in the other. The keys are also what Campo
// understands and what SetConferido receives when a box is left.
const char* const kConferencia[] = {"DINHEIRO", "CARTAO", "CHEQUE", "NOTAS", "VALEFUNCIONARIO", "CREDITOUSO",
                                    "CARTEIRADIGITAL", "TRANSFERENCIABANCARIA", "SANGRIA", "SUPRIMENTO", "DESPESA"};
const char* const kRotulos[] = {"Dinheiro",   "Cartão",     "Cheque",     "Notas",   "Vale Funcionário", "Crédito Usado",
                                "Carteira Digital", "Transf. Bancária", "Sangria", "Suprimento", "Despesa"};

// Maps a box's key to its figure, so that one loop can fill a whole group of boxes. A key without
// a branch of its own ends in the last line and shows the bank transfers, so a new key needs its
// branch here. Totals and cash sales are not fields: AtualizaTela computes them before it gets
// this far.
Currency Campo(const caixa::TotaisCaixa& t, std::string_view c) {
  if (c == "DINHEIRO") return t.dinheiro;
  if (c == "ESPECIE") return t.especie;
  if (c == "CARTAO") return t.cartao;
  if (c == "CHEQUE") return t.cheque;
  if (c == "NOTAS") return t.notas;
  if (c == "SANGRIA") return t.sangria;
  if (c == "SUPRIMENTO") return t.suprimento;
  if (c == "DESPESA") return t.despesa;
  if (c == "VALEFUNCIONARIO") return t.valeFuncionario;
  if (c == "CREDITOUSO") return t.creditoUso;
  if (c == "CARTEIRADIGITAL") return t.carteiraDigital;
  return t.transferenciaBancaria;
}

QColor CorStatus(const std::string& campo, const qv::core::gui::DataSetTableModel& m, int linha) {
  // Columns other than the status text and the plan of accounts get an invalid colour, which means
  // no choice of colour. The letter comes from the hidden STATUS field, not from the text in the
  // cell.
  if (campo != "SITUACAO" && campo != "CODPLANOCONTA") return {};
  const std::string s = qv::text::Maiusculas(m.Valor(linha, "STATUS").AsString());
  if (s == "B") return QColor(255, 0, 0);
  if (s == "R") return QColor(0, 128, 0);
  return QColor(0, 0, 0);
}

// The accounts of a register's rows, each chosen in a list in its cell (a double click or F2 opens it): the plan
// of accounts, the cost centre and, for expenses, the money account; while the rule says the row may change.
// The cell shows the chosen record's name; the choice stays in the grid's dataset until the closing is saved.
class TEditorContasLinha : public TCoresTitulos {
 public:
  using Listas = std::vector<std::pair<std::string, DataSet*>>;
  TEditorContasLinha(QTableView* grade, qv::core::gui::DataSetTableModel& modelo, Listas listas,
                     std::function<bool(int linha)> editavel)
      : TCoresTitulos(grade, CorStatus), modelo_(modelo), listas_(std::move(listas)), editavel_(std::move(editavel)) {
    // An editor opens by a double click or the edit key and not by typing in general. That leaves
    // Space free for MarcaComEspaco, which marks the row in these same grids.
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The model keeps these functions and, inside them, the pointer to each list, so a list has to
    // live as long as the model. They are members of the window, and its destructor detaches the
    // models first.
    for (const auto& [campo, lista] : listas_)
      modelo_.SetTextoDoCampo(campo, [lista = lista](const Variant& v) { return NomeNaLista(*lista, v); });
  }

  // A null return tells the view to open no editor, which is how a locked row or a column without
  // a list stays read-only. The rule is asked again at each opening, so a row locks as soon as its
  // status or the shift's state changes. The index goes to modelo_ as it is, because the grid
  // shows that model directly.
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const override {
    DataSet* lista = ListaDe(i);
    if (!lista || !editavel_(i.row())) return nullptr;
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("cb") + Q(Campo(i)));
    // Told, as every list of the house, by what it shows; its column is its description.
    c->setAccessibleDescription(modelo_.headerData(i.column(), Qt::Horizontal, Qt::DisplayRole).toString());
    PreencheLista(c, *lista);
    // A choice is the cell's at once, picked with the mouse or by typing its name's first letters; Enter,
    // Tab or a click elsewhere ends the editing (a letter typed must not: it picks as it goes).
    connect(c, &QComboBox::activated, this, [this, c] { emit const_cast<TEditorContasLinha*>(this)->commitData(c); });
    // The cell opened by a double click or by its key (F2) drops its list at once: a closed box in the
    // cell left the user to find Alt+Down.
    QTimer::singleShot(0, c, [c] {
      if (c->isVisible()) c->showPopup();
    });
    return c;
  }
  // The cell shows a name, aligned as names are.
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& i) const override {
    // The base goes first because it fills the option from the model, alignment included; run
    // after the next line it would undo the left alignment.
    TCoresTitulos::initStyleOption(opcao, i);
    if (ListaDe(i)) opcao->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  }
  void setEditorData(QWidget* e, const QModelIndex& i) const override {
    auto* c = qobject_cast<QComboBox*>(e);
    if (!c) return;
    const auto v = modelo_.Valor(i.row(), Campo(i)).TryInt64().value_or(0);
    // A missing key, or one the list does not hold, leaves the box with nothing chosen instead of
    // on its first item. setModelData relies on this to tell that no choice was made.
    c->setCurrentIndex(v > 0 ? c->findData(static_cast<qlonglong>(v)) : -1);
  }
  // Writes the key of the chosen item, not its name: the item with key 42 stores "42". With
  // nothing chosen the cell is left alone, so opening and closing the list on a row whose account
  // is inactive does not erase that account.
  void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
    auto* c = qobject_cast<QComboBox*>(e);
    if (c && c->currentIndex() >= 0) m->setData(i, QString::number(c->currentData().toLongLong()));
  }

 private:
  std::string Campo(const QModelIndex& i) const { return modelo_.CampoDaColuna(i.column()); }
  // The field name is compared without regard to case. Null means that the column has no list, and
  // both createEditor and initStyleOption use that answer to leave such columns as ordinary cells.
  DataSet* ListaDe(const QModelIndex& i) const {
    const std::string campo = Campo(i);
    for (const auto& [c, lista] : listas_)
      if (qv::text::IguaisSemCaixa(c, campo)) return lista;
    return nullptr;
  }
  static QString NomeNaLista(DataSet& lista, const Variant& v) {
    const auto codigo = v.TryInt64().value_or(0);
    if (codigo <= 0 || !lista.Active()) return {};
    // The search goes row by row and leaves the list's cursor wherever it stops. As this runs
    // while cells are painted, nobody may count on a list's current record between two calls: code
    // that needs one has to locate it first, as PesquisaAdministradora does.
    for (lista.First(); !lista.Eof(); lista.Next())
      if (lista.FieldByName("CODIGO").AsInteger() == codigo) return Q(lista.FieldByName("DESCRICAO").AsString());
    // A record the list does not hold (an inactive account) has no name here, and its key is none.
    return {};
  }
  qv::core::gui::DataSetTableModel& modelo_;
  Listas listas_;
  std::function<bool(int)> editavel_;
};

}  // namespace

TForm_Fecha_Caixa::TForm_Fecha_Caixa(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Fecha_Caixa"));
  setWindowTitle(QStringLiteral("Fechamento de Caixa"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TCaixa";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  // Shifts come from the point of sale: never created or deleted here.
  for (const char* nome : {"BT_INSERIR", "BT_EXCLUIR"})
    if (auto* b = findChild<QToolButton*>(QString::fromUtf8(nome))) {
      b->hide();
      b->setEnabled(false);
    }
  EscondeFiltroRapido(*this);
  auto faixa = MontaFaixa(*this, QStringLiteral("Caixa"), QStringLiteral("grpCaixa"), QStringLiteral("Fechamento"),
                          QStringLiteral("Total: R$ 999.999.999,99"));
  // Without a ribbon group, the consolidate button and the two total labels are not created, which
  // is why later code tests btnConsolidar_ and lblSelecionado_ before using them.
  if (faixa.acoes) {
    btnConsolidar_ = faixa.acoes->addButton(QStringLiteral("dxBarLargeButton3"), QStringLiteral("Consolidar"));
    auto* estornar = faixa.acoes->addButton(QStringLiteral("btnEstornar"), QStringLiteral("Estornar"));
    auto* sintetico =
        faixa.acoes->addButton(QStringLiteral("dxBarLargeButton1"), QString::fromUtf8("Fechamento Caixa Sintético"));
    auto* analitico = faixa.acoes->addButton(QStringLiteral("dxBarButton1"), QStringLiteral("Fechamento Caixa Analítico"));
    // The shift is consolidated, reversed and printed while it is open on the data tab, after Alterar:
    // its group stays in sight there.
    ComandosDoRegistro(faixa.acoes);
    // The methods behind these buttons throw AppError to refuse an operation, and Qt does not
    // support an exception passing through its signal dispatch. Each click therefore runs inside
    // guarded.
    connect(btnConsolidar_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Consolidar(); }); });
    connect(estornar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Estornar(); }); });
    connect(sintetico, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ImprimeFechamento(true); }); });
    connect(analitico, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ImprimeFechamento(false); }); });
    lblValorTotal_ = faixa.total1;
    lblSelecionado_ = faixa.total2;
    lblValorTotal_->setObjectName(QStringLiteral("lblValorTotal"));
    lblSelecionado_->setObjectName(QStringLiteral("lblSelecionado"));
    lblSelecionado_->setText(QStringLiteral("Total Selecionado: R$ 0,00"));
  }
  // The search panel comes before CarregaListas, because the search asked ahead there reads the
  // filter boxes created here.
  MontaPesquisa();

  // MontaBarraFiltro adds its box to this layout and takes for granted that the page already has
  // one, so the layout is created first.
  auto* pagina = new QVBoxLayout(PaginaDados());
  pagina->setContentsMargins(2, 2, 2, 2);
  MontaBarraFiltro(PaginaDados());
  abas_ = new QTabWidget;
  abas_->setObjectName(QStringLiteral("cxPageControl2"));
  pagina->addWidget(abas_, 1);
  lblStatusTurno_ = new QLabel;
  lblStatusTurno_->setObjectName(QStringLiteral("lblStatusTurno"));
  pagina->addWidget(lblStatusTurno_);
  // The lists are read before the tabs are built: the tabs fill their combos from them on the
  // spot, and a list loaded later would leave those combos empty.
  CarregaListas();
  MontaApresentado();
  MontaDinheiro();
  MontaRegistro(Especie::Cartao, QStringLiteral("&Cartão"), "tabCartao", turno_.cartao);
  MontaRegistro(Especie::Cheque, QStringLiteral("C&heque"), "tabCheque", turno_.cheque);
  MontaRegistro(Especie::Notas, QStringLiteral("&Notas"), "tabNotas", turno_.notas);
  MontaRegistro(Especie::CarteiraDigital, QStringLiteral("Carteiras Digitais"), "tabCarteirasDigitais",
                turno_.carteiras);
  // Transfers and used credit get a grid and no Registro, so there is no data box for them and
  // Incluir, Salvar and Baixar do not reach them. A transfer can still have its accounts chosen in
  // the cells.
  MontaLista(QString::fromUtf8("Transf. Bancária"), "tabTransBancaria", turno_.transferencias, true);
  // MontaLista has just added its tab at the end, so the last widget is the transfers' page and
  // the grid found in it is theirs.
  EditorContas(*abas_->widget(abas_->count() - 1)->findChild<QTableView*>(), turno_.transferencias, false, true);
  MontaRegistro(Especie::Despesa, QStringLiteral("D&espesa"), "tabDespesa", turno_.despesa);
  MontaRegistro(Especie::Sangria, QStringLiteral("&Sangria"), "tabSangria", turno_.sangria);
  MontaRegistro(Especie::Suprimento, QStringLiteral("S&uprimento"), "tabSuprimento", turno_.suprimento);
  MontaLista(QString::fromUtf8("Crédito Usado"), "tabCreditoUso", turno_.creditoUso, false);
  // Connected after the tabs exist, since adding the first tab already changes the current one and
  // would run the refresh on a half-built window.
  connect(abas_, &QTabWidget::currentChanged, this, [this] { AtualizaAbaAtiva(); });
  // Nothing is open yet; Editar turns the button on when the loaded shift can be consolidated.
  if (btnConsolidar_) btnConsolidar_->setEnabled(false);
}

TForm_Fecha_Caixa::~TForm_Fecha_Caixa() {
  // This class's members, with the datasets and the models, are destroyed before the QWidget base
  // deletes its child grids and editors. Both sides are detached here, while everything they point
  // at is still alive.
  for (auto& [ds, m] : modelos_) m->Desliga();
  qv::core::gui::DesligaEditores(this);
}

void TForm_Fecha_Caixa::MontaPesquisa() {
  auto* painel = PainelPesquisa();
  auto* caixa = new QGroupBox(QStringLiteral("Filtros"), painel);
  auto* l = new QHBoxLayout(caixa);
  // The date filter starts unticked, with the last seven days ready in its boxes, while the
  // conference filter starts ticked on "Não". The first search therefore lists the shifts not yet
  // checked, whatever their date.
  chkData_ = new QCheckBox(QStringLiteral("Filtra por Data de Abertura"));
  chkData_->setObjectName(QStringLiteral("DATAABERTURA"));
  const QDate hoje = QDate::currentDate();
  dtInicio_ = EditorData(QStringLiteral("DATAABERTURA_INICIO"), hoje.addDays(-7));
  dtFim_ = EditorData(QStringLiteral("DATAABERTURA_FIM"), hoje);
  chkConferido_ = new QCheckBox(QString::fromUtf8("Filtra Conferência"));
  chkConferido_->setObjectName(QStringLiteral("CONFERIDO"));
  chkConferido_->setChecked(true);
  auto* grupo = new QGroupBox(QStringLiteral("Conferido"));
  grupo->setObjectName(QStringLiteral("CONFERIDO_VALOR"));
  auto* gl = new QHBoxLayout(grupo);
  rbSim_ = new QRadioButton(QStringLiteral("Sim"));
  auto* nao = new QRadioButton(QString::fromUtf8("Não"));
  // LePesquisa looks at rbSim_ alone and takes anything else as "Não", so this button needs no
  // member of its own.
  nao->setChecked(true);
  gl->addWidget(rbSim_);
  gl->addWidget(nao);
  for (QWidget* w : {static_cast<QWidget*>(chkData_), static_cast<QWidget*>(dtInicio_), static_cast<QWidget*>(dtFim_),
                     static_cast<QWidget*>(chkConferido_), static_cast<QWidget*>(grupo)})
    l->addWidget(w);
  l->addStretch(1);
  // The dates can be typed only while their filter is ticked. The function is also called once
  // below, since setting up the boxes fires no signal that would bring them to the right state.
  auto ajusta = [this] {
    dtInicio_->setReadOnly(!chkData_->isChecked());
    dtFim_->setReadOnly(!chkData_->isChecked());
  };
  connect(chkData_, &QCheckBox::toggled, this, ajusta);
  connect(chkConferido_, &QCheckBox::toggled, this, ajusta);
  ajusta();
  if (auto* lay = painel->layout())
    lay->addWidget(caixa);
  else
    (new QVBoxLayout(painel))->addWidget(caixa);
}

void TForm_Fecha_Caixa::CarregaListas() {
  // The five lists and, asked ahead, the search the window runs once shown: one request.
  qv::core::EmUmPedido([this] {
    ComboGrid("TConta", cdsContas_, Variant("S"), "ATIVO");
    ComboGrid("TCentroCusto", cdsCentros_, Variant("S"), "ATIVO");
    // Two lists of the plan of accounts, both of level 3: type "E" feeds the receipts and the
    // cash, type "S" the expenses. EditorContas and MontaEditoresRegistro choose between them by
    // the kind of record.
    ComboGrid("TPlanoConta", cdsPlanos_, {"TIPO", "NIVEL"}, {Variant("E"), Variant(3)});
    ComboGrid("TPlanoConta", cdsPlanosDespesa_, {"TIPO", "NIVEL"}, {Variant("S"), Variant(3)});
    ComboGrid("TAdministradora", cdsAdministradoras_, Variant("S"), "ATIVO");
    // The read ahead goes through the same LePesquisa that Pesquisar will call, with the filters
    // in their initial state, so both ask the same question. The rows read into this local dataset
    // are dropped.
    qv::core::GatewaySQL().LeAntes([this] {
      DataSet lidos;
      LePesquisa(lidos);
    });
  });
  for (auto* ds : {&cdsContas_, &cdsCentros_, &cdsPlanos_, &cdsPlanosDespesa_, &cdsAdministradoras_})
    ListaVaziaSeFechada(*ds);
}

void TForm_Fecha_Caixa::MontaBarraFiltro(QWidget* pai) {
  auto* grp = new QGroupBox(pai);
  grp->setObjectName(QStringLiteral("grpFiltro"));
  auto* l = new QHBoxLayout(grp);
  l->setContentsMargins(4, 2, 4, 2);
  cmbFiltro_ = new QComboBox;
  cmbFiltro_->setObjectName(QStringLiteral("cmbFiltro"));
  edtPesquisa_ = new QLineEdit;
  edtPesquisa_->setObjectName(QStringLiteral("edtPesquisa"));
  edtPesquisa_->setPlaceholderText(QStringLiteral("Pesquisar"));
  auto* limpar = new QToolButton;
  limpar->setObjectName(QStringLiteral("btnLimparSelecao"));
  limpar->setText(QString::fromUtf8("Limpar Seleção"));
  l->addWidget(new QLabel(QStringLiteral("Filtrar por")));
  l->addWidget(cmbFiltro_);
  l->addWidget(edtPesquisa_, 1);
  l->addWidget(limpar);
  static_cast<QVBoxLayout*>(pai->layout())->addWidget(grp);
  // Setting the text in upper case fires this signal again. The inner call finds nothing left to
  // convert, filters and returns, so typing "a" ends in "A" and the recursion stops after one
  // step.
  connect(edtPesquisa_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t != t.toUpper()) edtPesquisa_->setText(t.toUpper());
    AplicaFiltroGrid();
  });
  connect(cmbFiltro_, &QComboBox::currentIndexChanged, this, [this] { AplicaFiltroGrid(); });
  connect(limpar, &QToolButton::clicked, this, [this] { LimpaSelecaoAtual(); });
}

void TForm_Fecha_Caixa::LimpaSelecaoAtual() {
  // Tabs without a selection column, or without a list at all, skip the loop and have just their
  // totals worked out again.
  if (auto* ds = DataSetAbaAtiva(); ds && ds->FindField("SELECAO")) {
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ds->Edit();
      ds->FieldByName("SELECAO").SetValue("N");
      ds->Post();
    }
  }
  CalculaTotalSelecionado();
}

// The columns the search bar can filter by: the shown ones of the active tab's list.
void TForm_Fecha_Caixa::CarregaFiltroGrid() {
  // Emptying the combo and adding its first item both change the current index, which runs
  // AplicaFiltroGrid through the signal. While no column is chosen that call simply lifts the
  // filter, so the passing state does no harm.
  cmbFiltro_->clear();
  if (auto* ds = DataSetAbaAtiva(); ds && ds->Active())
    for (int i = 0; i < ds->FieldCount(); ++i) {
      const auto& f = ds->Fields(i);
      // The item shows the caption but carries the field name as its data, and it is the data that
      // AplicaFiltroGrid looks up. Hidden fields are left out, so a user cannot filter by a column
      // that is not in sight.
      if (f.Visible) cmbFiltro_->addItem(Q(f.DisplayLabel.empty() ? f.FieldName() : f.DisplayLabel), Q(f.FieldName()));
    }
}

// The columns are loaded first because the filter reads the one chosen in the combo.
void TForm_Fecha_Caixa::AtualizaAbaAtiva() {
  CarregaFiltroGrid();
  AplicaFiltroGrid();
  CalculaTotalSelecionado();
}

// The active list is found by the page's object name, so these names must match those that the
// constructor gives to MontaRegistro and MontaLista. The "Apresentado" and "Dinheiro" pages have
// no list and give null, which the callers have to test.
DataSet* TForm_Fecha_Caixa::DataSetAbaAtiva() {
  const QString nome = abas_->currentWidget() ? abas_->currentWidget()->objectName() : QString();
  const std::pair<const char*, DataSet*> abas[] = {
      {"tabCartao", &turno_.cartao},       {"tabCheque", &turno_.cheque},
      {"tabNotas", &turno_.notas},         {"tabCarteirasDigitais", &turno_.carteiras},
      {"tabDespesa", &turno_.despesa},     {"tabSangria", &turno_.sangria},
      {"tabSuprimento", &turno_.suprimento}, {"tabCreditoUso", &turno_.creditoUso},
      {"tabTransBancaria", &turno_.transferencias}};
  for (const auto& [n, ds] : abas)
    if (nome == QLatin1String(n)) return ds;
  return nullptr;
}

// The search bar filters the shown list client-side: rows whose chosen column's text contains the
// typed text (in upper case).
void TForm_Fecha_Caixa::AplicaFiltroGrid() {
  auto* ds = DataSetAbaAtiva();
  if (!ds || !ds->Active()) return;
  const std::string campo = cmbFiltro_->currentData().toString().toStdString();
  const std::string texto = edtPesquisa_->text().trimmed().toUpper().toStdString();
  // An empty text, no chosen column or a column this list does not have means showing the whole
  // list. The last case can come up because the combo and the tab change one after the other.
  if (texto.empty() || campo.empty() || !ds->FindField(campo)) {
    ds->SetFiltered(false);
    return;
  }
  // The field and the text are captured by value, as the dataset keeps the filter long after this
  // method ends. The row's text is turned to upper case like the typed one, so "VIS" finds "Visa".
  ds->SetFilter([campo, texto](const qv::data::Registro& r) {
    return QString::fromStdString(r[campo].AsString()).toUpper().toStdString().find(texto) != std::string::npos;
  });
  ds->SetFiltered(true);
}

void TForm_Fecha_Caixa::CalculaTotalSelecionado() {
  if (!lblSelecionado_) return;
  Currency marcado, total;
  if (auto* ds = DataSetAbaAtiva(); ds && ds->Active() && ds->FindField("VALOR")) {
    // The sum moves the grid's own cursor through the list, so the row is noted here and restored
    // after the loop. Without that the user would lose the current row, which is the one Baixar
    // acts on.
    const int linha = ds->RecNo();
    for (ds->First(); !ds->Eof(); ds->Next()) {
      // With a marked row of 100,00 and an unmarked one of 50,00, the total is 150,00 and the
      // selected total 100,00. A list without a selection column adds to the total alone, and a
      // tab without a list shows zero in both.
      const Currency v = ds->FieldByName("VALOR").AsCurrency();
      total += v;
      if (ds->FindField("SELECAO") && ds->FieldByName("SELECAO").AsString() == "S") marcado += v;
    }
    if (linha > 0) ds->SetRecNo(linha);
  }
  lblSelecionado_->setText(QStringLiteral("Total Selecionado: ") + Reais(marcado));
  lblValorTotal_->setText(QStringLiteral("Total: ") + Reais(total));
}

void TForm_Fecha_Caixa::MontaApresentado() {
  auto* aba = new QWidget;
  aba->setObjectName(QStringLiteral("cxTabSheet1"));
  auto* grade = new QGridLayout(aba);
  auto* gConf = new QGroupBox(QString::fromUtf8("Conferência (1)"));
  gConf->setObjectName(QStringLiteral("grpConferencia"));
  gConf->setToolTip(QString::fromUtf8(
      "Incluir somente dinheiro em mãos, contando suprimento e não considerando sangria"));
  auto* fc = new QFormLayout(gConf);
  // Twelve typed rows: tight enough that the closing fits a 640-pixel-high screen.
  fc->setVerticalSpacing(2);
  for (std::size_t i = 0; i < std::size(kConferencia); ++i) {
    const std::string c = kConferencia[i];
    // These three come from the movements listed in their own tabs, so they are shown and not
    // typed. AtualizaTela repeats the rule each time it sets the boxes read-only; the two places
    // have to agree.
    const bool leitura = c == "SANGRIA" || c == "SUPRIMENTO" || c == "DESPESA";
    auto* e = Valor(("edtConf" + c).c_str(), leitura);
    // What the session moved, not counted by the user: shown as money.
    if (leitura) qv::core::gui::MostraComoDinheiro(e);
    conferencia_[c] = e;
    fc->addRow(QString::fromUtf8(kRotulos[i]), e);
    // The figure is taken when the box is left or Enter is pressed, not at each key, so a
    // half-typed number is not computed. AtualizaTela rewrites the boxes with setText, which does
    // not fire editingFinished, so the redraw does not come back here. The lambda keeps its own
    // copy of the key, as c ends with each turn of the loop.
    if (!leitura)
      connect(e, &QLineEdit::editingFinished, this, [this, c, e] {
        qv::ui::guarded([&] { CalculaDiferencaOnExit(c, Dinheiro(e->text())); });
      });
  }
  auto* total = Valor("edtConfTOTAL", true);
  qv::core::gui::MostraComoDinheiro(total);
  // This map names its total "TOTAL" while the label maps below use "total"; AtualizaTela tests
  // for these exact spellings before it asks Campo for a figure.
  conferencia_["TOTAL"] = total;
  fc->addRow(QStringLiteral("Total"), total);

  // Builds one column of figures and records each label under its key, so AtualizaTela can fill
  // the group in a loop. Except for the totals and VENDASDINHEIRO, the keys have to be ones that
  // Campo knows.
  auto rotulos = [](QGroupBox* g, std::map<std::string, QLabel*>& destino, std::vector<std::pair<std::string, QString>> itens,
                    const char* prefixo) {
    auto* f = new QFormLayout(g);
    f->setVerticalSpacing(2);
    for (const auto& [campo, rotulo] : itens) {
      auto* l = new QLabel;
      l->setObjectName(QString::fromUtf8(prefixo) + Q(campo));
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setMinimumWidth(110);
      destino[campo] = l;
      f->addRow(rotulo, l);
    }
  };
  auto* gApur = new QGroupBox(QStringLiteral("Apurado (2)"));
  gApur->setObjectName(QStringLiteral("grpApurado"));
  gApur->setToolTip(QString::fromUtf8(
      "Os valores apurados são respectivos ao recebimento das vendas,  suprimento e sangria feita através no Sistema "
      "Mervo PDV."));
  // The cash row here has the key ESPECIE, while the count and the difference use DINHEIRO. The
  // two read different fields of the totals, so they are not interchangeable.
  rotulos(gApur, apurado_,
          {{"ESPECIE", QString::fromUtf8("Espécie")}, {"CARTAO", QString::fromUtf8("Cartão")},
           {"CHEQUE", QStringLiteral("Cheque")}, {"NOTAS", QStringLiteral("Notas")},
           {"VALEFUNCIONARIO", QString::fromUtf8("Vale Funcionário")}, {"CREDITOUSO", QString::fromUtf8("Crédito Usado")},
           {"CARTEIRADIGITAL", QStringLiteral("Carteira Digital")},
           {"TRANSFERENCIABANCARIA", QString::fromUtf8("Transf. Bancária")}, {"SANGRIA", QStringLiteral("Sangria")},
           {"SUPRIMENTO", QStringLiteral("Suprimento")}, {"DESPESA", QStringLiteral("Despesa")},
           {"total", QStringLiteral("Total")}},
          "lblApurado");
  auto* gDif = new QGroupBox(QString::fromUtf8("Diferença (1-2)"));
  gDif->setObjectName(QStringLiteral("grpDiferenca"));
  gDif->setToolTip(QString::fromUtf8(
      "Diferença equivale ao valor da conferência menos o valor do fechamento apurado pelo sistema. "));
  rotulos(gDif, diferenca_,
          {{"DINHEIRO", QStringLiteral("Dinheiro")}, {"CARTAO", QString::fromUtf8("Cartão")},
           {"CHEQUE", QStringLiteral("Cheque")}, {"NOTAS", QStringLiteral("Notas")},
           {"VALEFUNCIONARIO", QString::fromUtf8("Vale Funcionário")}, {"CREDITOUSO", QString::fromUtf8("Crédito Usado")},
           {"CARTEIRADIGITAL", QStringLiteral("Carteira Digital")},
           {"TRANSFERENCIABANCARIA", QString::fromUtf8("Transf. Bancária")}, {"SANGRIA", QStringLiteral("Sangria")},
           {"SUPRIMENTO", QStringLiteral("Suprimento")}, {"DESPESA", QStringLiteral("Despesas")},
           {"total", QStringLiteral("Total")}},
          "lblDiferenca");
  auto* gVendas = new QGroupBox(QStringLiteral("Vendas em Dinheiro"));
  gVendas->setObjectName(QStringLiteral("grpVendasDinheiro"));
  gVendas->setToolTip(QString::fromUtf8(
      "Vendas em Dinheiro:Valor em espécie +valor das sangrias +valor de despesas -valor do suprimento"));
  // The rows spell out the sum given in the tooltip. With 300 in the drawer, 200 withdrawn, 50 in
  // expenses and 100 supplied, cash sales are 300 + 200 + 50 - 100 = 450. The last row is computed
  // by VendasDinheiro, not added up from the labels.
  rotulos(gVendas, vendas_,
          {{"DINHEIRO", QStringLiteral("Dinheiro (Espécie)")}, {"SANGRIA", QStringLiteral("+ Sangria")},
           {"DESPESA", QStringLiteral("+ Despesa")}, {"SUPRIMENTO", QStringLiteral("- Suprimento")},
           {"VENDASDINHEIRO", QStringLiteral("= Vendas em Dinheiro")}},
          "lblVendas");
  auto* gFunc = new QGroupBox(QString::fromUtf8("Funcionário"));
  auto* lf = new QVBoxLayout(gFunc);
  lblFuncionario_ = new QLabel;
  lblFuncionario_->setObjectName(QStringLiteral("NOMEFUNCIONARIO"));
  lf->addWidget(lblFuncionario_);
  grafico_ = new GraficoPizza(aba);
  grafico_->aoClicar = [this](const QString& n) { AbreAbaDoGrafico(n); };
  auto* lado = new QVBoxLayout;
  lado->addWidget(gVendas);
  lado->addWidget(gFunc);
  lado->addWidget(grafico_, 1);
  grade->addWidget(gConf, 0, 0);
  grade->addWidget(gApur, 0, 1);
  grade->addWidget(gDif, 0, 2);
  grade->addLayout(lado, 0, 3);
  grade->setColumnStretch(3, 1);
  grade->setRowStretch(1, 1);
  abas_->addTab(aba, QStringLiteral("&Apresentado"));
}

void TForm_Fecha_Caixa::MontaDinheiro() {
  auto* aba = new QWidget;
  aba->setObjectName(QStringLiteral("tabDinheiro"));
  auto* f = new QFormLayout(aba);
  cbConta_ = new QComboBox;
  cbConta_->setObjectName(QStringLiteral("CODCONTARECEB"));
  cbPlano_ = new QComboBox;
  cbPlano_->setObjectName(QStringLiteral("CODPLANOCONTA"));
  cbCentro_ = new QComboBox;
  cbCentro_->setObjectName(QStringLiteral("CODCENTROCUSTO"));
  PreencheLista(cbConta_, cdsContas_);
  PreencheLista(cbPlano_, cdsPlanos_);
  PreencheLista(cbCentro_, cdsCentros_);
  lblValorDinheiro_ = new QLabel;
  lblValorDinheiro_->setObjectName(QStringLiteral("VENDASDINHEIRO"));
  f->addRow(QStringLiteral("Conta Recebimento"), cbConta_);
  f->addRow(QStringLiteral("Plano de Contas"), cbPlano_);
  f->addRow(QStringLiteral("Centro de Custo"), cbCentro_);
  f->addRow(QStringLiteral("Valor"), lblValorDinheiro_);
  const std::pair<QComboBox*, const char*> combos[] = {
      {cbConta_, "CODCONTARECEB"}, {cbPlano_, "CODPLANOCONTA"}, {cbCentro_, "CODCENTROCUSTO"}};
  // The activated signal comes from a user's pick and not from setCurrentIndex, so AtualizaTela
  // can show the stored accounts in these combos without writing them back.
  for (const auto& [cb, campo] : combos)
    connect(cb, &QComboBox::activated, this, [this, cb = cb, campo = campo] {
      // No shift open, a consolidated one or an empty conference leaves no row to write to, and
      // the pick is dropped.
      if (!turno_.Carregado() || turno_.Consolidado() || turno_.conferencia.IsEmpty()) return;
      turno_.conferencia.Edit();
      turno_.conferencia.FieldByName(campo).SetValue(cb->currentData().toLongLong());
      turno_.conferencia.Post();
    });
  abas_->addTab(aba, QStringLiteral("&Dinheiro"));
}

void TForm_Fecha_Caixa::MontaLista(const QString& titulo, const char* nome, DataSet& ds, bool marca) {
  auto* aba = new QWidget;
  aba->setObjectName(QString::fromUtf8(nome));
  auto* l = new QVBoxLayout(aba);
  auto* grade = new QTableView;
  // Drops the "tab" prefix and puts "grd" in its place: "tabCartao" gives "grdCartao". A page name
  // has to start with three such letters for this to hold.
  grade->setObjectName(QStringLiteral("grd") + QString::fromUtf8(nome).mid(3));
  auto modelo = std::make_unique<qv::core::gui::DataSetTableModel>(ds);
  // The digital wallets hold their type as a number, shown as text. A null becomes -1, so that it
  // is not taken for type 0, which is a real one.
  if (&ds == &turno_.carteiras)
    modelo->SetTextoDoCampo("TIPOCARTEIRA", [](const Variant& v) {
      return QString::fromStdString(caixa::TextoTipoCarteira(v.IsEmptyOrNull() ? -1 : v.AsInt64()));
    });
  // The view does not take ownership of its model; modelos_ does, a few lines below, keyed by the
  // dataset's address. The datasets are members of turno_, so that address holds for the window's
  // lifetime.
  grade->setModel(modelo.get());
  qv::core::gui::LigaGrid(grade, modelo.get());
  // The delegate that just colours the status. EditorContas replaces it in the grids whose
  // accounts can be chosen, so it has to be called after this method.
  grade->setItemDelegate(new TCoresTitulos(grade, CorStatus));
  grade->horizontalHeader()->setStretchLastSection(true);
  modelos_[&ds] = std::move(modelo);
  l->addWidget(grade);
  if (marca)
    MarcaComEspaco(grade, [this, &ds] { MarcaDesmarcaRegistro(ds); });
  abas_->addTab(aba, titulo);
}

// The plan of accounts and the cost centre of a receipt (and an expense's money account, a transfer's receiving
// account) are chosen in their cells while the shift is not consolidated: a receipt's only while it is open, an
// expense's whatever its status.
void TForm_Fecha_Caixa::EditorContas(QTableView& grade, DataSet& ds, bool despesa, bool transferencia) {
  // Throws if MontaLista has not yet created the model for this dataset.
  auto* modelo = modelos_.at(&ds).get();
  TEditorContasLinha::Listas listas{{"CODPLANOCONTA", despesa ? &cdsPlanosDespesa_ : &cdsPlanos_},
                                    {"CODCENTROCUSTO", &cdsCentros_}};
  if (despesa) listas.emplace_back("CODCONTAMOVIMENTO", &cdsContas_);
  // The transfer's money goes to its account when the shift is consolidated: one the point of sale left
  // without it is given here.
  if (transferencia) listas.emplace_back("CONTA", &cdsContas_);
  // The field names are copied out before the lists are moved into the delegate below, as listas
  // is empty after that.
  std::vector<std::string> campos;
  for (const auto& [campo, lista] : listas) campos.push_back(campo);
  modelo->SetCamposEditaveis(campos);
  // The rule is evaluated when a cell is about to be edited, against the state at that moment. A
  // receipt with status "B" stays closed, an expense with the same status opens, and nothing opens
  // in a consolidated shift.
  grade.setItemDelegate(new TEditorContasLinha(&grade, *modelo, std::move(listas), [this, modelo, despesa](int linha) {
    return !turno_.Consolidado() && (despesa || modelo->Valor(linha, "STATUS").AsString() == "A");
  }));
}

void TForm_Fecha_Caixa::MarcaDesmarcaRegistro(DataSet& ds) {
  if (!ds.FindField("SELECAO") || ds.IsEmpty()) return;
  ds.Edit();
  // Anything but "S", a null included, counts as unmarked and becomes "S".
  ds.FieldByName("SELECAO").SetValue(ds.FieldByName("SELECAO").AsString() == "S" ? "N" : "S");
  ds.Post();
  CalculaTotalSelecionado();
}

// The species' editors in the data box's two columns, its code look-ups wired.
void TForm_Fecha_Caixa::MontaEditoresRegistro(Especie especie, Registro& registro, QFormLayout* f1, QFormLayout* f2,
                                               const QString& s) {
  auto* r = &registro;
  const bool recebivel = especie == Especie::Cartao || especie == Especie::Cheque || especie == Especie::Notas ||
                         especie == Especie::CarteiraDigital;
  // Editors fill the left column first, then the right one.
  struct Metade {
    QFormLayout* a;
    QFormLayout* b;
    int linhas;  // rows of the left column
    // The left column is filled until it has its number of rows, then the right one takes the
    // rest, so the order of the calls below decides the layout. For a cheque, with 7, the client
    // to the bank stay on the left and the branch to the cost centre go to the right, seven rows
    // each. For a card, with 4, the administrator to the value are on the left.
    void addRow(const QString& r, QWidget* w) { (a->rowCount() < linhas ? a : b)->addRow(r, w); }
  } metade{f1, f2, especie == Especie::Cheque ? 7 : 4};
  auto* f = &metade;
  // The small builders below differ in the widget they store under the key: a line edit here, then
  // a date, a spin box and a combo. Salvar casts by key without checking, so a field that changes
  // builder needs its reading changed there too.
  auto texto = [&](const char* campo, const QString& rotulo) {
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("edt") + QString::fromUtf8(campo) + s);
    f->addRow(rotulo, e);
    r->editores[campo] = e;
    return e;
  };
  auto data = [&](const char* campo, const QString& rotulo) {
    auto* e = EditorData(QStringLiteral("edt") + QString::fromUtf8(campo) + s, QDate::currentDate());
    f->addRow(rotulo, e);
    r->editores[campo] = e;
  };
  auto numero = [&](const char* campo, const QString& rotulo, int padrao, int min) {
    auto* e = new QSpinBox;
    e->setObjectName(QStringLiteral("edt") + QString::fromUtf8(campo) + s);
    // The range goes before the value: a spin box starts with 0 to 99 and would cut a larger
    // default.
    e->setRange(min, 999);
    e->setValue(padrao);
    f->addRow(rotulo, e);
    r->editores[campo] = e;
  };
  auto lista = [&](const char* campo, const QString& rotulo, DataSet& opcoes) {
    auto* e = new QComboBox;
    e->setObjectName(QStringLiteral("cb") + QString::fromUtf8(campo) + s);
    PreencheLista(e, opcoes);
    f->addRow(rotulo, e);
    r->editores[campo] = e;
  };
  // A code box holding the chosen record's key apart, with the read-only name box beside it.
  auto codigoNome = [&](const char* campo, const QString& rotulo) {
    auto* linhaCodigo = new QWidget;
    auto* hl = new QHBoxLayout(linhaCodigo);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* codigo = new qv::core::gui::TButtonEdit;
    codigo->setObjectName(QStringLiteral("edt") + QString::fromUtf8(campo) + s);
    codigo->setAccessibleName(rotulo);
    codigo->setMaximumWidth(codigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 30);
    auto* nome = new QLineEdit;
    nome->setObjectName(QStringLiteral("edtNOME") + QString::fromUtf8(campo) + s);
    nome->setAccessibleName(QStringLiteral("Nome ") + rotulo);
    qv::core::gui::SoLeitura(nome, QStringLiteral("Nome de quem o código escolheu"));
    hl->addWidget(codigo);
    hl->addWidget(nome, 1);
    f->addRow(rotulo, linhaCodigo);
    // The look-up stores two editors, the code under its own key and the name under "NOME" plus
    // that key, as in CLIENTE and NOMECLIENTE. The record's key goes to the code box's Tag,
    // because the code in sight is another number.
    r->editores[campo] = codigo;
    r->editores[std::string("NOME") + campo] = nome;
    return codigo;
  };
  auto cliente = [&] {
    auto* codigo = codigoNome("CLIENTE", QStringLiteral("Cliente"));
    qv::core::gui::SoDigitosOuMascara(codigo);
    // There are two ways to a client: a typed code is looked up directly, and the button opens the
    // search. The flag tells PesquisaCliente which one it was, as they treat an empty box
    // differently.
    qv::core::gui::AoInformarCodigo(codigo, [this, especie] { PesquisaCliente(especie, false); });
    connect(codigo, &qv::core::gui::TButtonEdit::botaoClicado, this,
            [this, especie] { qv::ui::guarded([this, especie] { PesquisaCliente(especie, true); }); });
  };
  switch (especie) {
    case Especie::Cartao:
      lista("ADMINISTRADORA", QStringLiteral("Administradora"), cdsAdministradoras_);
      texto("AUTORIZACAO", QString::fromUtf8("Autorização"));
      texto("DOCUMENTO", QStringLiteral("Documento"));
      texto("VALOR", QStringLiteral("Valor"));
      numero("PARCELAS", QStringLiteral("Parcelas"), 1, 1);
      data("BOMPARA", QStringLiteral("Bom Para"));
      break;
    case Especie::Cheque: {
      cliente();
      auto* tipo = new QWidget;
      tipo->setObjectName(QStringLiteral("rgTipoPessoaClienteCheque"));
      auto* ht = new QHBoxLayout(tipo);
      ht->setContentsMargins(0, 0, 0, 0);
      // The two buttons exclude each other because they share this small parent. They are not in
      // the editors map by themselves, so Incluir, PesquisaCliente and Salvar find them by these
      // object names.
      for (const auto& [nome, rotulo] : {std::pair{"rbTipoPessoaFisicaCheque", "Física"},
                                         std::pair{"rbTipoPessoaJuridicaCheque", "Jurídica"}}) {
        auto* b = new QRadioButton(QString::fromUtf8(rotulo));
        b->setObjectName(QString::fromLatin1(nome));
        ht->addWidget(b);
      }
      ht->addStretch(1);
      f->addRow(QStringLiteral("Tipo Pessoa"), tipo);
      r->editores["TIPOPESSOA"] = tipo;
      texto("CPFCNPJ", QStringLiteral("CPF/CNPJ"));
      data("INCLUSAO", QString::fromUtf8("Data Inclusão"));
      // The inclusion date is shown and not typed; Incluir sets it to the current day when the
      // entry opens.
      static_cast<QDateEdit*>(r->editores.at("INCLUSAO"))->setReadOnly(true);
      auto* terceiros = new QCheckBox(QStringLiteral("Cheque de Terceiros"));
      terceiros->setObjectName(QStringLiteral("cbChequeTerceiros"));
      f->addRow(QString(), terceiros);
      r->editores["TERCEIROS"] = terceiros;
      texto("EMISSOR", QStringLiteral("Emissor"));
      {
        // The bank is chosen in its search; the box shows its clearing number.
        auto* banco = codigoNome("BANCO", QStringLiteral("Banco"));
        qv::core::gui::Sombreia(banco, false);
        connect(banco, &qv::core::gui::TButtonEdit::botaoClicado, this,
                [this] { qv::ui::guarded([this] { PesquisaBancoCheque(); }); });
      }
      texto("AGENCIA", QString::fromUtf8("Agência"));
      texto("CONTA", QString::fromUtf8("Nº Conta"));
      texto("NUMERO", QString::fromUtf8("Nº Cheque"));
      data("BOMPARA", QStringLiteral("Bom Para"));
      texto("VALOR", QStringLiteral("Valor"));
      break;
    }
    case Especie::Notas:
      cliente();
      texto("DOCUMENTO", QString::fromUtf8("Nº Documento"));
      texto("DESCRICAO", QString::fromUtf8("Descrição"));
      texto("VALOR", QStringLiteral("Valor"));
      data("DATATITULO", QString::fromUtf8("Data Título"));
      numero("PARCELAS", QStringLiteral("Quant Parcelas"), 1, 1);
      data("VENCIMENTO", QStringLiteral("Vencimento"));
      numero("INTERVALO", QStringLiteral("Intervalo Parcelas"), 30, 0);
      break;
    case Especie::CarteiraDigital: {
      auto* tipo = new QComboBox;
      tipo->setObjectName(QStringLiteral("cbTipoCarteira"));
      tipo->addItem(QStringLiteral("PicPay"), 0);
      tipo->addItem(QStringLiteral("Mercado Pago"), 1);
      f->addRow(QStringLiteral("Tipo"), tipo);
      r->editores["TIPO"] = tipo;
      texto("TRANSACAO", QString::fromUtf8("Transação"));
      texto("AUTORIZACAO", QString::fromUtf8("Autorização"));
      data("DATA", QStringLiteral("Data"));
      texto("VALOR", QStringLiteral("Valor"));
      break;
    }
    // Expenses, withdrawals and supplies share these two fields. Expenses alone go on to choose
    // accounts, and Salvar follows the same division when it reads them.
    default:
      texto("VALOR", QStringLiteral("Valor"));
      texto("OBS", QString::fromUtf8("Observação"));
      if (especie == Especie::Despesa) {
        lista("PLANO", QStringLiteral("Plano de Contas"), cdsPlanosDespesa_);
        lista("CENTRO", QStringLiteral("Centro de Custo"), cdsCentros_);
        lista("CONTA", QStringLiteral("Conta"), cdsContas_);
      }
  }
  // Added last so that the accounts close the right column in the four kinds of receipt.
  if (recebivel) {
    lista("PLANO", QStringLiteral("Plano de Contas"), cdsPlanos_);
    lista("CENTRO", QStringLiteral("Centro de Custo"), cdsCentros_);
  }
}

// The species' operations box: include, write off, save, cancel (and the card's administrator).
QGroupBox* TForm_Fecha_Caixa::MontaOperacoesRegistro(Especie especie, Registro& registro, const QString& s) {
  auto* r = &registro;
  auto* ops = new QGroupBox(QString::fromUtf8("Operações"));
  auto* ol = new QVBoxLayout(ops);
  auto botao = [&](const char* acao) {
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("btn") + QString::fromUtf8(acao) + s);
    b->setText(QString::fromUtf8(acao));
    b->setMinimumWidth(90);
    ol->addWidget(b);
    return b;
  };
  r->incluir = botao("Incluir");
  r->baixar = botao("Baixar");
  r->salvar = botao("Salvar");
  r->cancelar = botao("Cancelar");
  if (especie == Especie::Cartao) {
    // This button changes the administrator of a card already in the list, whereas the combo in
    // the data box belongs to a card being typed.
    auto* alterar = new QToolButton;
    alterar->setObjectName(QStringLiteral("btnAlteraAdministradora"));
    alterar->setText(QStringLiteral("Administradora"));
    alterar->setToolTip(QString::fromUtf8("Troca a administradora do cartão selecionado"));
    alterar->setMinimumWidth(90);
    ol->addWidget(alterar);
    connect(alterar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AlteraAdministradoraCartao(); }); });
    auto* adm = static_cast<QComboBox*>(r->editores.at("ADMINISTRADORA"));
    connect(adm, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { PesquisaAdministradora(); }); });
  }
  ol->addStretch(1);
  return ops;
}

void TForm_Fecha_Caixa::MontaRegistro(Especie especie, const QString& titulo, const char* nome, DataSet& ds) {
  const bool recebivel = especie == Especie::Cartao || especie == Especie::Cheque || especie == Especie::Notas ||
                         especie == Especie::CarteiraDigital;
  // Receipts are marked with Space and the other registers are not, which is the same division
  // PreparaListas uses to decide which lists get a SELECAO column.
  MontaLista(titulo, nome, ds, recebivel);
  auto* aba = abas_->widget(abas_->count() - 1);
  auto r = std::make_unique<Registro>();
  r->especie = especie;
  r->ds = &ds;
  r->aba = aba;
  r->grade = aba->findChild<QTableView*>();
  auto* modelo = modelos_[&ds].get();
  if (recebivel || especie == Especie::Despesa) EditorContas(*r->grade, ds, especie == Especie::Despesa, false);
  auto* linha = new QHBoxLayout;
  r->dados = new QGroupBox(QStringLiteral("Dados"));
  // The suffix completes the object names of the box, editors and buttons, as in
  // "btnIncluirCartao". It does not always repeat the tab's name: the notes use "Crediario". A
  // species without an entry makes the lookup below throw.
  static const std::map<Especie, const char*> sufixos = {
      {Especie::Cartao, "Cartao"},   {Especie::Cheque, "Cheque"},   {Especie::Notas, "Crediario"},
      {Especie::CarteiraDigital, "CarteirasDigitais"}, {Especie::Despesa, "Despesa"}, {Especie::Sangria, "Sangria"},
      {Especie::Suprimento, "Suprimento"}};
  const QString s = QString::fromUtf8(sufixos.at(especie));
  r->dados->setObjectName(QStringLiteral("gbDados") + s);
  auto* colunas = new QHBoxLayout(r->dados);
  auto* f1 = new QFormLayout;
  auto* f2 = new QFormLayout;
  colunas->addLayout(f1);
  colunas->addLayout(f2);
  MontaEditoresRegistro(especie, *r, f1, f2, s);
  auto* ops = MontaOperacoesRegistro(especie, *r, s);
  linha->addWidget(r->dados, 1);
  linha->addStretch(0);
  linha->addWidget(ops);
  static_cast<QVBoxLayout*>(aba->layout())->addLayout(linha);
  // The handlers capture the species and look up its Registro at the time of the click, so they
  // hold no pointer to the local r, which is moved away at the end.
  connect(r->incluir, &QToolButton::clicked, this, [this, especie] { qv::ui::guarded([&] { Incluir(especie); }); });
  connect(r->salvar, &QToolButton::clicked, this, [this, especie] { qv::ui::guarded([&] { Salvar(especie); }); });
  connect(r->cancelar, &QToolButton::clicked, this, [this, especie] { qv::ui::guarded([&] { Cancelar(especie); }); });
  connect(r->baixar, &QToolButton::clicked, this, [this, especie] { qv::ui::guarded([&] { Baixar(especie); }); });
  EscondeDados(*r, false);
  registros_[especie] = std::move(r);
}

// Switches the tab between its two states, and the flag asks for the entry state: true shows the
// data box with Salvar and Cancelar, false brings back Incluir and Baixar. No data is touched, so
// leaving through Cancelar just hides what was typed.
void TForm_Fecha_Caixa::EscondeDados(Registro& r, bool incluindo) {
  r.dados->setVisible(incluindo);
  r.salvar->setVisible(incluindo);
  r.cancelar->setVisible(incluindo);
  r.incluir->setVisible(!incluindo);
  r.baixar->setVisible(!incluindo);
}

// Opens the entry box for a new record, refusing a consolidated shift aloud and a missing one
// silently. The line edits are emptied first, so the defaults further down have to come after.
void TForm_Fecha_Caixa::Incluir(Especie especie) {
  if (turno_.Consolidado()) {
    API::Mensagem("Caixa já Consolidado", TmErro);
    return;
  }
  if (!turno_.Carregado()) return;
  auto& r = *registros_.at(especie);
  for (auto& [campo, e] : r.editores)
    if (auto* le = qobject_cast<QLineEdit*>(e)) le->clear();
  // The key chosen in a look-up lives in Tag, apart from the text. Clearing the text alone would
  // leave the last entry's client or bank to be saved with the new record.
  for (const char* c : {"CLIENTE", "BANCO"})
    if (auto it = r.editores.find(c); it != r.editores.end())
      static_cast<qv::core::gui::TButtonEdit*>(it->second)->Tag = 0;
  LiberaTipoPessoaCheque(r, true);
  // A cheque starts as a natural person's own cheque, included today.
  if (auto* fisica = r.dados->findChild<QRadioButton*>(QStringLiteral("rbTipoPessoaFisicaCheque"))) fisica->setChecked(true);
  if (auto* terceiros = r.dados->findChild<QCheckBox*>(QStringLiteral("cbChequeTerceiros"))) terceiros->setChecked(false);
  // A species without one of these fields is passed over, which lets one method serve all of them.
  // The same goes for the description and the remark below.
  for (const char* c : {"INCLUSAO", "DATATITULO"})
    if (auto it = r.editores.find(c); it != r.editores.end())
      static_cast<QDateEdit*>(it->second)->setDate(QDate::currentDate());
  // A ready text with the date of the shift's closing, put into the note's description or into the
  // remark of a movement. The user can change it before saving.
  const QString referencia = QString::fromUtf8("REFERENTE AO FECHAMENTO DE CAIXA: ") +
                             Q(turno_.dados.FieldByName("DATAHORAFECHAMENTO").AsDateTime().GetDate().ToString());
  if (auto it = r.editores.find("DESCRICAO"); it != r.editores.end())
    static_cast<QLineEdit*>(it->second)->setText(referencia);
  if (auto it = r.editores.find("OBS"); it != r.editores.end()) static_cast<QLineEdit*>(it->second)->setText(referencia);
  EscondeDados(r, true);
}

// A cheque of a registered client takes the client's person type and document, shut; with none they
// are typed.
void TForm_Fecha_Caixa::LiberaTipoPessoaCheque(Registro& r, bool livre) {
  // The other species have no such editors, and looking them up would throw.
  if (r.especie != Especie::Cheque) return;
  if (auto* tipo = r.editores.at("TIPOPESSOA")) tipo->setEnabled(livre);
  qv::core::gui::Sombreia(static_cast<QLineEdit*>(r.editores.at("CPFCNPJ")), livre);
}

// Fills the client of a cheque or a note. An emptied code box, or a search left without a pick,
// clears the choice; a code that finds nobody is refused with an error. For a cheque, the client
// found also gives the person type, document and issuer. The dataset key ends in Tag and is what
// Salvar reads, while the box shows the external code.
void TForm_Fecha_Caixa::PesquisaCliente(Especie especie, bool porBotao) {
  auto& r = *registros_.at(especie);
  auto* codigo = static_cast<qv::core::gui::TButtonEdit*>(r.editores.at("CLIENTE"));
  auto* nome = static_cast<QLineEdit*>(r.editores.at("NOMECLIENTE"));
  const bool cheque = especie == Especie::Cheque;
  auto* emissor = cheque ? static_cast<QLineEdit*>(r.editores.at("EMISSOR")) : nullptr;
  auto* cpfCnpj = cheque ? static_cast<QLineEdit*>(r.editores.at("CPFCNPJ")) : nullptr;
  auto* fisica = r.dados->findChild<QRadioButton*>(QStringLiteral("rbTipoPessoaFisicaCheque"));
  auto* juridica = r.dados->findChild<QRadioButton*>(QStringLiteral("rbTipoPessoaJuridicaCheque"));
  const auto limpa = [&] {
    codigo->Tag = 0;
    codigo->clear();
    nome->clear();
    if (!cheque) return;
    cpfCnpj->clear();
    emissor->clear();
    if (fisica) fisica->setChecked(true);
    LiberaTipoPessoaCheque(r, true);
  };
  const QString texto = codigo->text().trimmed();
  // Leaving the box empty is how a user removes the client. The button skips this test, since an
  // empty box is its usual starting point.
  if (!porBotao && texto.isEmpty()) {
    limpa();
    return;
  }
  const qv::core::gui::EsperaAberta espera("Obtendo dados do cliente.");
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  pessoa->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"), {}, true);
  std::unique_ptr<qv::core::TClasseBase> achada;
  if (porBotao) {
    achada = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
    if (!achada) {
      limpa();
      return;
    }
  } else {
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(static_cast<std::int64_t>(texto.toLongLong())));
    if (pessoa->Read()) achada = std::move(pessoa);
  }
  if (!achada || achada->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
    // The typed code stays in the box with the focus on it, so it can be corrected. The key is
    // zeroed before the error, or a client chosen earlier would remain attached to a code that was
    // not found.
    codigo->setFocus();
    codigo->Tag = 0;
    nome->clear();
    if (emissor) emissor->clear();
    throw qv::core::AppError("Atenção", "Cliente não encontrado");
  }
  // Two different numbers: a client whose external code is 120 may have the key 5531. The box then
  // shows 120 and Tag holds 5531.
  codigo->Tag = achada->GetCampo("CODIGO").AsInt64();
  codigo->setText(Q(achada->GetCampo("CODIGOEXTERNO").AsString()));
  codigo->setModified(false);
  nome->setText(Q(achada->GetCampo("NOME").AsString()));
  if (!cheque) return;
  // Type "F" selects the natural person and the CPF; any other type selects the legal person and
  // the CNPJ.
  const bool pf = achada->GetCampo("TIPOPESSOA").AsString() == "F";
  if (auto* b = pf ? fisica : juridica) b->setChecked(true);
  cpfCnpj->setText(Q(achada->GetCampo(pf ? "CPF" : "CNPJ").AsString()));
  // The client is proposed as issuer. This box stays open for a third party's name, unlike the
  // type and the document, which are shut on the next line.
  emissor->setText(nome->text());
  LiberaTipoPessoaCheque(r, false);
}

void TForm_Fecha_Caixa::PesquisaBancoCheque() {
  auto& r = *registros_.at(Especie::Cheque);
  auto* codigo = static_cast<qv::core::gui::TButtonEdit*>(r.editores.at("BANCO"));
  auto* nome = static_cast<QLineEdit*>(r.editores.at("NOMEBANCO"));
  const qv::core::gui::EsperaAberta espera("Obtendo dados do banco.");
  auto banco = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TBanco"));
  if (!banco) return;  // a search left without a pick keeps the bank chosen
  if (banco->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
    codigo->setFocus();
    nome->clear();
    throw qv::core::AppError("Atenção", "Banco não encontrado");
  }
  // As with the client, Tag has the key for saving while the box shows the bank's number.
  codigo->Tag = banco->GetCampo("CODIGO").AsInt64();
  codigo->setText(Q(banco->GetCampo("NUMERO").AsString()));
  nome->setText(Q(banco->GetCampo("NOME").AsString()));
}

void TForm_Fecha_Caixa::Cancelar(Especie especie) { EscondeDados(*registros_.at(especie), false); }

// Gathers the entry box into the structure of its species and hands it to the matching function,
// which adds it to turno_. The reading helpers cast by field key and throw if the key does not
// exist, so each case may ask only for the editors its own tab has.
void TForm_Fecha_Caixa::Salvar(Especie especie) {
  auto& r = *registros_.at(especie);
  auto txt = [&](const char* c) { return static_cast<QLineEdit*>(r.editores.at(c))->text().trimmed(); };
  // A combo with nothing chosen gives 0, meaning no account; it is up to the receiving function to
  // accept or refuse that.
  auto cod = [&](const char* c) -> std::int64_t {
    auto* cb = qobject_cast<QComboBox*>(r.editores.at(c));
    return cb && cb->currentIndex() >= 0 ? cb->currentData().toLongLong() : 0;
  };
  auto data = [&](const char* c) {
    const QDate d = static_cast<QDateEdit*>(r.editores.at(c))->date();
    return qv::data::Date(d.year(), d.month(), d.day());
  };
  auto num = [&](const char* c) { return static_cast<QSpinBox*>(r.editores.at(c))->value(); };
  // The key the box's look-up chose: the code shown is the person's external code or the bank's number.
  auto chave = [&](const char* c) -> std::int64_t { return static_cast<qv::core::gui::TButtonEdit*>(r.editores.at(c))->Tag; };
  // The value is the one field shared by every species, so it is read once, before the switch.
  const Currency valor = Dinheiro(txt("VALOR"));
  {
    const qv::core::gui::EsperaAberta espera("Recalculando valores do fechamento.");
    switch (especie) {
      case Especie::Cartao: {
        caixa::NovoCartaoCaixa c;
        c.administradora = cod("ADMINISTRADORA");
        // The administrator's payment term is read again here because PesquisaAdministradora runs
        // only when the user picks an item. A card saved with the combo left as it was still needs
        // the days of the administrator it shows.
        if (cdsAdministradoras_.Locate("CODIGO", {Variant(c.administradora)}))
          if (const auto* f = cdsAdministradoras_.FindField("DIASPAGAMENTO")) diasPagamentoCartao_ = static_cast<int>(f->AsInteger());
        c.diasPagamento = diasPagamentoCartao_;
        c.autorizacao = txt("AUTORIZACAO").toStdString();
        c.documento = txt("DOCUMENTO").toStdString();
        c.total = valor;
        c.parcelas = num("PARCELAS");
        c.bomPara = data("BOMPARA");
        c.planoConta = cod("PLANO");
        c.centroCusto = cod("CENTRO");
        caixa::IncluiCartaoCaixa(turno_, c);
        break;
      }
      case Especie::Cheque: {
        caixa::NovoChequeCaixa c;
        c.cliente = chave("CLIENTE");
        c.emissor = txt("EMISSOR").toStdString();
        c.cpfCnpj = txt("CPFCNPJ").toStdString();
        c.banco = chave("BANCO");
        c.agencia = txt("AGENCIA").toStdString();
        c.conta = txt("CONTA").toStdString();
        c.numero = txt("NUMERO").toStdString();
        c.bomPara = data("BOMPARA");
        c.inclusao = data("INCLUSAO");
        c.terceiros = static_cast<QCheckBox*>(r.editores.at("TERCEIROS"))->isChecked();
        if (auto* f = r.dados->findChild<QRadioButton*>(QStringLiteral("rbTipoPessoaFisicaCheque")); f && f->isChecked())
          c.tipoPessoa = "F";
        else if (auto* j = r.dados->findChild<QRadioButton*>(QStringLiteral("rbTipoPessoaJuridicaCheque")); j && j->isChecked())
          c.tipoPessoa = "J";
        else
          c.tipoPessoa.clear();
        c.valor = valor;
        c.planoConta = cod("PLANO");
        c.centroCusto = cod("CENTRO");
        caixa::IncluiChequeCaixa(turno_, c);
        break;
      }
      case Especie::Notas: {
        caixa::NovaNotaCaixa n;
        n.cliente = chave("CLIENTE");
        n.documento = txt("DOCUMENTO").toStdString();
        n.descricao = txt("DESCRICAO").toStdString();
        n.total = valor;
        n.parcelas = num("PARCELAS");
        n.vencimento = data("VENCIMENTO");
        n.dataTitulo = data("DATATITULO");
        n.intervaloDias = num("INTERVALO");
        n.planoConta = cod("PLANO");
        n.centroCusto = cod("CENTRO");
        caixa::IncluiNotasCaixa(turno_, n);
        break;
      }
      case Especie::CarteiraDigital: {
        caixa::NovaCarteiraCaixa c;
        // The combo's data is 0 or 1, and an empty choice also gives 0.
        c.tipoCarteira = cod("TIPO") > 0 ? 1 : 0;
        c.transacao = txt("TRANSACAO").toStdString();
        c.autorizacao = txt("AUTORIZACAO").toStdString();
        c.data = data("DATA");
        c.valor = valor;
        c.planoConta = cod("PLANO");
        c.centroCusto = cod("CENTRO");
        caixa::IncluiCarteiraCaixa(turno_, c);
        break;
      }
      default: {
        caixa::NovoMovimentoCaixa m;
        m.valor = valor;
        m.obs = txt("OBS").toStdString();
        // Withdrawals and supplies have no account combos, so asking for them outside this test
        // would throw.
        if (especie == Especie::Despesa) {
          m.planoConta = cod("PLANO");
          m.centroCusto = cod("CENTRO");
          m.conta = cod("CONTA");
        }
        caixa::IncluiMovimentoCaixa(turno_, especie, m);
      }
    }
  }
  // Reached only if the inclusion did not throw. On an error the box stays open with what was
  // typed, ready to be corrected.
  EscondeDados(r, false);
  AtualizaTela();
}

// Writes off the current row, one at a time. The checks go from cheap to final: shift still open
// to changes, a row present, no marks, confirmation, reason, and only then the write-off. Giving
// up at the confirmation or at the reason changes nothing.
void TForm_Fecha_Caixa::Baixar(Especie especie) {
  if (turno_.Consolidado()) {
    API::Mensagem("Caixa já Consolidado", TmErro);
    return;
  }
  auto& r = *registros_.at(especie);
  if (!turno_.Carregado() || r.ds->IsEmpty()) return;
  // The first text is the refusal shown when rows are marked, the second the title for the reason.
  // Expenses, withdrawals and supplies have no marks, so their first text is null and the check is
  // skipped.
  static const std::map<Especie, std::pair<const char*, const char*>> textos = {
      {Especie::Cartao,
       {"Para baixar o cartão desmarque os cartões selecionados e clique no cartão que deseja baixar, após basta "
        "clicar no botão Baixar!",
        "Baixa de Cartão:"}},
      {Especie::Cheque,
       {"Para baixar o cheque desmarque os cheques selecionados e clique no cheque que deseja baixar, após basta "
        "clicar no botão Baixar!",
        "Baixa de Cheque:"}},
      {Especie::Notas,
       {"Para baixar o título desmarque os títulos selecionados e clique no título que deseja baixar, após basta "
        "clicar no botão Baixar!",
        "Baixa de Título Receber:"}},
      {Especie::CarteiraDigital,
       {"Para baixar as Carteiras Digitais desmarque os registros selecionados e clique no registro que deseja "
        "baixar, após basta clicar no botão Baixar!",
        "Baixa de Carteiras Digitais:"}},
      {Especie::Despesa, {nullptr, "Baixa de Despesa:"}},
      {Especie::Sangria, {nullptr, "Baixa de Sangria:"}},
      {Especie::Suprimento, {nullptr, "Baixa de Suprimento:"}}};
  const auto& [desmarque, legenda] = textos.at(especie);
  // Marks could suggest that the marked rows are the ones to be written off, while the operation
  // takes just the current one. With a single mark anywhere in the list it stops and asks the user
  // to clear them.
  if (desmarque && r.ds->FindField("SELECAO")) {
    const std::int64_t atual = r.ds->FieldByName("CODIGO").AsInteger();
    bool marcado = false;
    for (r.ds->First(); !r.ds->Eof(); r.ds->Next())
      if (r.ds->FieldByName("SELECAO").AsString() == "S") marcado = true;
    // The loop leaves the cursor at the end, so the row is found again by its key; the code read
    // further down depends on it.
    r.ds->Locate("CODIGO", {Variant(atual)});
    if (marcado) {
      API::Mensagem(desmarque, TmAviso);
      return;
    }
  }
  const std::int64_t codigo = r.ds->FieldByName("CODIGO").AsInteger();
  if (!API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) return;
  const auto motivo = PedeJustificativa(QString::fromUtf8(legenda),
                                        "É preciso ter no máximo 120 caracteres na mensagem para efetuar a baixa");
  if (!motivo) return;
  caixa::BaixaRegistroCaixa(turno_, especie, codigo, motivo->toStdString());
  API::Mensagem("Registro baixado com Sucesso!", TmAviso);
  AtualizaTela();
}

// Applies the defaults of the administrator just picked in the card's box: due date, accounts and
// whether instalments are allowed. It opens no search and reads the record already in the list.
void TForm_Fecha_Caixa::PesquisaAdministradora() {
  auto& r = *registros_.at(Especie::Cartao);
  auto* adm = static_cast<QComboBox*>(r.editores.at("ADMINISTRADORA"));
  const std::int64_t codigo = adm->currentIndex() >= 0 ? adm->currentData().toLongLong() : 0;
  if (codigo <= 0 || !cdsAdministradoras_.Locate("CODIGO", {Variant(codigo)}))
    throw qv::core::AppError("Atenção", "Administradora não encontrada");
  auto campo = [&](const char* n) -> std::int64_t {
    const auto* f = cdsAdministradoras_.FindField(n);
    return f && !f->IsNull() ? f->AsInteger() : 0;
  };
  auto texto = [&](const char* n) {
    const auto* f = cdsAdministradoras_.FindField(n);
    return f ? f->AsString() : std::string();
  };
  diasPagamentoCartao_ = qv::text::Estreito<int>(campo("DIASPAGAMENTO"), "DIASPAGAMENTO");
  // A term of 30 days on 10 March proposes 9 April. The user can still change the date.
  static_cast<QDateEdit*>(r.editores.at("BOMPARA"))->setDate(QDate::currentDate().addDays(diasPagamentoCartao_));
  // An administrator without a default, or with an account that the combo does not offer, leaves
  // the present choice as it is.
  auto escolhe = [&](const char* editor, std::int64_t valor) {
    auto* cb = static_cast<QComboBox*>(r.editores.at(editor));
    if (valor > 0 && cb->findData(static_cast<qlonglong>(valor)) >= 0)
      cb->setCurrentIndex(cb->findData(static_cast<qlonglong>(valor)));
  };
  escolhe("CENTRO", campo("CODCENTROCUSTO"));
  escolhe("PLANO", campo("CODPLANOCONTA"));
  // Instalments only where the administrator takes them: credit cards sold in instalments.
  auto* parcelas = static_cast<QSpinBox*>(r.editores.at("PARCELAS"));
  const bool parcelado = texto("TIPOCARTAO") == "C" && texto("PARCELADO") == "S";
  parcelas->setReadOnly(!parcelado);
  parcelas->setFocusPolicy(parcelado ? Qt::StrongFocus : Qt::NoFocus);
  // Puts back a single instalment, as the box may still hold the number typed for another
  // administrator and can no longer be edited.
  if (!parcelado) parcelas->setValue(1);
}

// The search is kept apart from the change itself, which AplicaAdministradoraCartao makes with its
// own checks. A search left without a pick ends here and nothing changes.
void TForm_Fecha_Caixa::AlteraAdministradoraCartao() {
  if (turno_.cartao.IsEmpty() || turno_.cartao.FieldByName("CODIGO").AsInteger() <= 0) return;
  auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TAdministradora"));
  if (!escolhida) return;
  AplicaAdministradoraCartao(escolhida->GetCampo("CODIGO").AsInt64(), escolhida->GetCampo("DESCRICAO").AsString());
}

void TForm_Fecha_Caixa::AplicaAdministradoraCartao(std::int64_t codigo, const std::string& descricao) {
  if (codigo <= 0) throw qv::core::AppError("Atenção", "Administradora não encontrada");
  if (turno_.Consolidado()) throw qv::core::AppError("Caixa já Consolidado");
  auto& ds = turno_.cartao;
  if (ds.IsEmpty()) return;
  // Only an open card may change; the closing's save writes it.
  if (ds.FieldByName("STATUS").AsString() != "A")
    throw qv::core::AppError("Só é permitido alterar Cartões em aberto");
  ds.Edit();
  ds.FieldByName("CODADMINISTRADORA").SetValue(codigo);
  // The description is written along with the code because it is what the grid shows; the code's
  // column is hidden, so changing it alone would leave the old name in sight.
  ds.FieldByName("DESCRICAOADMINISTRADORA").SetValue(descricao);
  ds.Post();
}

// The names are those MontaGrafico gives to the slices and must be spelled alike in both places. A
// name that is not in the map leaves the current tab as it is.
void TForm_Fecha_Caixa::AbreAbaDoGrafico(const QString& nome) {
  static const std::map<QString, QString> abas = {{QString::fromUtf8("CARTÃO"), QStringLiteral("tabCartao")},
                                                  {QStringLiteral("CARTEIRA DIGITAL"), QStringLiteral("tabCarteirasDigitais")},
                                                  {QStringLiteral("CHEQUE"), QStringLiteral("tabCheque")},
                                                  {QString::fromUtf8("CRÉDITO USADO"), QStringLiteral("tabCreditoUso")},
                                                  {QStringLiteral("DINHEIRO"), QStringLiteral("tabDinheiro")},
                                                  {QStringLiteral("NOTAS"), QStringLiteral("tabNotas")}};
  auto it = abas.find(nome);
  if (it == abas.end()) return;
  for (int i = 0; i < abas_->count(); ++i)
    if (abas_->widget(i)->objectName() == it->second) abas_->setCurrentIndex(i);
}

// Gives the key of the current row in the search list, or 0 when there is none, in which case the
// two strings are not touched. They come from the FL columns, which keep the letters; STATUS and
// CONFERIDO there hold words meant for the user.
std::int64_t TForm_Fecha_Caixa::CaixaSelecionado(std::string* status, std::string* conferido) {
  if (cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() <= 0) return 0;
  if (status) *status = cdsPesquisa.FieldByName("STATUSFL").AsString();
  if (conferido) *conferido = cdsPesquisa.FieldByName("CONFERIDOFL").AsString();
  return cdsPesquisa.FieldByName("CODIGO").AsInteger();
}

namespace {

struct RotuloCampo {
  const char* campo;
  const char* rotulo;
};
// One table of captions for all the lists: PreparaListas applies an entry where the field exists
// and passes over it where it does not. A field name shared by two lists therefore gets the same
// caption in both.
constexpr RotuloCampo kRotulosListas[] = {
    {"CODIGO", "Código"},           {"NOMECLIENTE", "Cliente"},        {"DESCRICAOADMINISTRADORA", "Administradora"},
    {"AUTORIZACAO", "Autorização"}, {"BOMPARA", "Bom Para"},           {"VALOR", "Valor"},
    {"NUMEROPEDIDO", "Pedido"},     {"CODCENTROCUSTO", "Centro de Custo"}, {"CODPLANOCONTA", "Plano de Contas"},
    {"SITUACAO", "Status"},         {"SELECAO", "Sel."},               {"NOMEBANCO", "Banco"},
    {"AGENCIA", "Agência"},         {"CPFCNPJ", "CPF/CNPJ"},           {"NUMEROCHEQUE", "Nº Cheque"},
    {"MOVIMENTO", "Movimento"},     {"DATATITULO", "Data"},            {"VENCIMENTO", "Vencimento"},
    {"TIPOCARTEIRA", "Tipo"},       {"TRANSACAO", "Transação"},        {"DATAMOVIMENTO", "Data"},
    {"DOCUMENTO", "Documento"},     {"CONTA", "Conta Recebimento"},    {"DATAHOTA", "Data/Hora"},
    {"NOMEUSUARIO", "Usuário"},     {"DATAHORA", "Data/Hora"},         {"OBS", "Observação"},
    {"CODCONTAMOVIMENTO", "Conta"}};
// Hidden in the grids but still in the datasets: the row colours and the rule for editing accounts
// both read STATUS.
constexpr const char* kOcultos[] = {"CODADMINISTRADORA", "TIPODOCUMENTRO", "CODCAIXA", "CODAUTORIZADOR", "STATUS"};

}  // namespace

// The lists as the registers show them: captions, money, the status as text and, for receipts, the
// selection mark. The queries pour by position, so the two extra fields stay at the end.
void TForm_Fecha_Caixa::PreparaListas() {
  // The species here serves to choose the wording of the status. Transfers borrow that of the
  // digital wallets and used credit that of the withdrawals, as neither has a species of its own
  // in this table.
  const std::pair<DataSet*, Especie> listas[] = {
      {&turno_.cartao, Especie::Cartao},         {&turno_.cheque, Especie::Cheque},
      {&turno_.notas, Especie::Notas},           {&turno_.carteiras, Especie::CarteiraDigital},
      {&turno_.transferencias, Especie::CarteiraDigital}, {&turno_.despesa, Especie::Despesa},
      {&turno_.sangria, Especie::Sangria},       {&turno_.suprimento, Especie::Suprimento},
      {&turno_.creditoUso, Especie::Sangria}};
  for (const auto& [ds, especie] : listas) {
    if (!ds->Active()) continue;
    // Decided by the dataset and not by the species, because of those borrowed ones: transfers do
    // get a selection column and used credit does not.
    const bool recebivel = ds != &turno_.despesa && ds != &turno_.sangria && ds != &turno_.suprimento &&
                           ds != &turno_.creditoUso;
    // The rebuild happens once per structure. When SITUACAO is already there the fields are kept,
    // so the repeated calls from AtualizaTela go straight to the captions and the texts.
    if (!ds->FindField("SITUACAO") && ds->FindField("STATUS")) {
      DataSet copia;
      // Fields are not added to the open dataset: its rows are set aside in a copy, the
      // definitions are made again with the new fields last, and the rows are put back.
      copia.CopyFrom(*ds, true);
      ds->Close();
      ds->ClearFieldDefs();
      for (const auto& d : copia.FieldDefs()) ds->AddFieldDef(d.Name, d.DataType, d.Size);
      ds->AddFieldDef("SITUACAO", qv::core::ftString, 20);
      if (recebivel) ds->AddFieldDef("SELECAO", qv::core::ftString, 1);
      ds->CreateDataSet();
      for (copia.First(); !copia.Eof(); copia.Next()) {
        ds->Append();
        // Copied by position, which is right only because the old fields keep their places. A list
        // of 12 fields has them at 0 to 11, with SITUACAO at 12 and SELECAO at 13.
        for (int i = 0; i < copia.FieldCount(); ++i) ds->Fields(i).SetValue(copia.Fields(i).Value());
        ds->Post();
      }
    }
    for (const auto& r : kRotulosListas)
      if (auto* f = ds->FindField(r.campo)) f->DisplayLabel = r.rotulo;
    for (const char* o : kOcultos)
      if (auto* f = ds->FindField(o)) f->Visible = false;
    if (auto* f = ds->FindField("VALOR")) f->Currency = true;
    if (ds->FindField("SITUACAO")) {
      const int linha = ds->RecNo();
      ds->DisableControls();
      for (ds->First(); !ds->Eof(); ds->Next()) {
        const std::string texto = caixa::TextoStatusRegistro(especie, ds->FieldByName("STATUS").AsString());
        // A row that has just been read has no mark yet and starts with "N". Rows the user has
        // marked are not null and keep their mark through a refresh.
        const bool semMarca = ds->FindField("SELECAO") && ds->FieldByName("SELECAO").IsNull();
        // Rows that are already right are not edited, so a refresh that changes nothing writes
        // nothing.
        if (ds->FieldByName("SITUACAO").AsString() == texto && !semMarca) continue;
        ds->Edit();
        ds->FieldByName("SITUACAO").SetValue(texto);
        if (semMarca) ds->FieldByName("SELECAO").SetValue("N");
        ds->Post();
      }
      if (linha > 0) ds->SetRecNo(linha);
      ds->EnableControls();
    }
    // The model is told to read again because the fields, captions or visibility may have changed
    // under it.
    if (auto it = modelos_.find(ds); it != modelos_.end()) it->second->Recarrega();
  }
}

void TForm_Fecha_Caixa::LePesquisa(DataSet& lidos) const {
  // Both filters are optional, and with neither ticked the search goes without conditions. In the
  // window's initial state the single condition is CONFERIDO equal to "N".
  caixa::TCaixa c;
  if (chkData_->isChecked()) {
    auto d = [](const QDate& q) { return qv::data::Date(q.year(), q.month(), q.day()); };
    c.SetFiltro("DATAABERTURA", qv::core::tcBetween, Variant(d(dtInicio_->date())), Variant(d(dtFim_->date())));
  }
  if (chkConferido_->isChecked()) c.SetFiltro("CONFERIDO", qv::core::tcIgual, rbSim_->isChecked() ? "S" : "N");
  caixa::TurnoCaixa::Le(c, lidos);
}

bool TForm_Fecha_Caixa::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando...");
  DataSet lidos;
  LePesquisa(lidos);
  // The columns are defined at the first search; later ones empty the rows and keep the structure,
  // with its captions and hidden fields.
  if (!cdsPesquisa.Active()) {
    using qv::core::ftDate;
    using qv::core::ftInteger;
    using qv::core::ftString;
    cdsPesquisa.AddFieldDef("CODIGO", ftInteger, 0);
    cdsPesquisa.AddFieldDef("DATAABERTURA", ftDate, 0);
    cdsPesquisa.AddFieldDef("HORAABERTURA", ftString, 8);
    cdsPesquisa.AddFieldDef("DATAHORAFECHAMENTO", ftString, 20);
    cdsPesquisa.AddFieldDef("TURNO", ftString, 12);
    cdsPesquisa.AddFieldDef("NOMEUSUARIO", ftString, 60);
    cdsPesquisa.AddFieldDef("NOMEPDV", ftString, 20);
    cdsPesquisa.AddFieldDef("CONFERIDO", ftString, 3);
    cdsPesquisa.AddFieldDef("STATUS", ftString, 7);
    // The two FL fields keep the letters as they were read, since CONFERIDO and STATUS are turned
    // into words for display. Editar, Estornar and the printing decide by these letters.
    cdsPesquisa.AddFieldDef("CONFERIDOFL", ftString, 1);
    cdsPesquisa.AddFieldDef("STATUSFL", ftString, 1);
    cdsPesquisa.CreateDataSet();
    const std::pair<const char*, const char*> rotulos[] = {
        {"DATAABERTURA", "Data Abertura"}, {"HORAABERTURA", "Hora Abertura"}, {"DATAHORAFECHAMENTO", "Data Fechamento"},
        {"TURNO", "Turno"}, {"NOMEUSUARIO", "Usuário"}, {"NOMEPDV", "PDV"}, {"CONFERIDO", "Conferido"},
        {"STATUS", "Status"}};
    for (const auto& [campo, rotulo] : rotulos) cdsPesquisa.FieldByName(campo).DisplayLabel = rotulo;
    for (const char* oculto : {"CODIGO", "CONFERIDOFL", "STATUSFL"}) cdsPesquisa.FieldByName(oculto).Visible = false;
  }
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    auto f = [&](const char* n) { return lidos.FieldByName(n).AsString(); };
    cdsPesquisa.FieldByName("CODIGO").SetValue(lidos.FieldByName("CODIGO").Value());
    cdsPesquisa.FieldByName("DATAABERTURA").SetValue(lidos.FieldByName("DATAABERTURA").Value());
    cdsPesquisa.FieldByName("HORAABERTURA").SetValue(f("HORAABERTURA"));
    cdsPesquisa.FieldByName("DATAHORAFECHAMENTO").SetValue(f("DATAHORAFECHAMENTO"));
    // A shift number of 1 is shown as "1º Turno".
    cdsPesquisa.FieldByName("TURNO").SetValue(f("TURNO") + "º Turno");
    cdsPesquisa.FieldByName("NOMEUSUARIO").SetValue(f("NOMEUSUARIO"));
    cdsPesquisa.FieldByName("NOMEPDV").SetValue(f("NOMEPDV"));
    cdsPesquisa.FieldByName("CONFERIDO").SetValue(f("CONFERIDO") == "S" ? "SIM" : "NÃO");
    cdsPesquisa.FieldByName("STATUS").SetValue(f("STATUS") == "A" ? "Aberto" : "Fechado");
    cdsPesquisa.FieldByName("CONFERIDOFL").SetValue(f("CONFERIDO"));
    cdsPesquisa.FieldByName("STATUSFL").SetValue(f("STATUS"));
    cdsPesquisa.Post();
  }
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.First();
  PageControl()->setCurrentWidget(AbaPesquisa());
  // The search goes back to the list, where no shift is open for consolidation.
  if (btnConsolidar_) btnConsolidar_->setEnabled(false);
  return !cdsPesquisa.IsEmpty();
}

// Opens the selected shift for checking. A shift whose status is still "A" is refused; a
// consolidated one opens, but AtualizaTela locks its boxes.
void TForm_Fecha_Caixa::Editar() {
  std::string status;
  const std::int64_t codigo = CaixaSelecionado(&status);
  if (codigo <= 0) return;
  if (status == "A") {
    API::Mensagem("Caixa Aberto\nNão é possível editar o caixa.", TmAviso);
    return;
  }
  {
    const qv::core::gui::EsperaAberta espera("Obtendo dados, aguarde...");
    turno_.CarregaCaixa(codigo);
  }
  ValorCampoChaveMasterEmEdicao = codigo;
  // The lists have to get their status and selection fields before they are shown, as the load has
  // just brought in new rows.
  PreparaListas();
  // A missing employee does not prevent the count from being typed and saved. It only keeps the
  // consolidate button off, after a warning.
  const bool temFuncionario = turno_.Funcionario() != 0;
  if (!temFuncionario)
    API::Mensagem("Operador sem funcionário vinculado. Não será possível efetuar a consolidação do caixa!",
                  TmAdvertencia);
  if (btnConsolidar_) btnConsolidar_->setEnabled(temFuncionario && !turno_.Consolidado());
  PageControl()->setCurrentWidget(AbaDados());
  abas_->setCurrentIndex(0);
  AtualizaTela();
}

// The single place that brings the screen in line with turno_. Operations change the shift first
// and then call this, so no other method needs to know which figures depend on what it changed. It
// does nothing while no shift is loaded.
void TForm_Fecha_Caixa::AtualizaTela() {
  if (!turno_.Carregado()) return;
  PreparaListas();
  const auto c = turno_.Conferencia();
  const auto f = turno_.Apurado();
  // Counted minus computed: 480 counted against 500 computed gives -20, a shortage.
  const auto d = caixa::Diferenca(c, f);
  for (auto& [campo, e] : conferencia_) {
    if (campo == "TOTAL")
      e->setText(Texto(caixa::TotalConferencia(c)));
    else
      e->setText(Texto(Campo(c, campo)));
    // Set again at each refresh because the same window goes from an open shift to a consolidated
    // one, and back when another shift is loaded.
    e->setReadOnly(turno_.Consolidado() || campo == "TOTAL" || campo == "SANGRIA" || campo == "SUPRIMENTO" ||
                   campo == "DESPESA");
  }
  for (auto& [campo, l] : apurado_) l->setText(campo == "total" ? Texto(caixa::TotalApurado(f)) : Texto(Campo(f, campo)));
  for (auto& [campo, l] : diferenca_)
    l->setText(campo == "total" ? Texto(caixa::TotalDiferencaExibida(d)) : Texto(Campo(d, campo)));
  for (auto& [campo, l] : vendas_)
    l->setText(campo == "VENDASDINHEIRO" ? Texto(caixa::VendasDinheiro(c)) : Texto(Campo(c, campo)));
  lblFuncionario_->setText(Q(turno_.dados.FieldByName("NOMEFUNCIONARIO").AsString()));
  lblValorDinheiro_->setText(Reais(caixa::VendasDinheiro(c)));
  const std::pair<QComboBox*, const char*> combos[] = {
      {cbConta_, "CODCONTARECEB"}, {cbPlano_, "CODPLANOCONTA"}, {cbCentro_, "CODCENTROCUSTO"}};
  for (const auto& [cb, campo] : combos) {
    // An account that the list does not offer gives -1 and a blank combo, not the first item,
    // which would look like a choice.
    cb->setCurrentIndex(cb->findData(static_cast<qlonglong>(turno_.conferencia.FieldByName(campo).AsInteger())));
    cb->setEnabled(!turno_.Consolidado());
  }
  MontaGrafico();
  AtualizaBarraStatus();
  for (auto& [ds, m] : modelos_) m->Recarrega();
  CalculaTotalSelecionado();
}

void TForm_Fecha_Caixa::CalculaDiferencaOnExit(const std::string& campo, Currency valor) {
  if (!turno_.Carregado() || turno_.Consolidado()) return;
  // The redraw also tidies the box just left: "1234,5" comes back as "1.234,50", since
  // AtualizaTela writes each figure with two decimals.
  turno_.SetConferido(campo, valor);
  AtualizaTela();
}

// The chart follows the counted figures, not the computed ones. Its cash slice is the cash sales
// and not the cash in the drawer, which the supplies and withdrawals have changed. Withdrawals,
// supplies, expenses and employees' vouchers are not sales by payment kind and have no slice.
void TForm_Fecha_Caixa::MontaGrafico() {
  const auto c = turno_.Conferencia();
  grafico_->SetFatias({{QStringLiteral("DINHEIRO"), caixa::VendasDinheiro(c).ToDouble()},
                       {QString::fromUtf8("CARTÃO"), c.cartao.ToDouble()},
                       {QStringLiteral("CHEQUE"), c.cheque.ToDouble()},
                       {QStringLiteral("NOTAS"), c.notas.ToDouble()},
                       {QString::fromUtf8("CRÉDITO USADO"), c.creditoUso.ToDouble()},
                       {QStringLiteral("CARTEIRA DIGITAL"), c.carteiraDigital.ToDouble()},
                       {QString::fromUtf8("TRANSFERÊNCIA BANCÁRIA"), c.transferenciaBancaria.ToDouble()}});
}

void TForm_Fecha_Caixa::AtualizaBarraStatus() {
  const auto& dd = turno_.dados;
  lblStatusTurno_->setText(Q(dd.FieldByName("DATAHORAFECHAMENTO").AsString() + " | " +
                             dd.FieldByName("TURNO").AsString() + "º TURNO | " + dd.FieldByName("NOMEPDV").AsString() +
                             " |  " + dd.FieldByName("NOMEUSUARIO").AsString()));
}

// Saves the conference or, with consolidando_ set, closes the shift as well; Grava receives the
// flag and the final message follows it. A consolidated shift is refused with an error, which also
// stops the save that called this.
void TForm_Fecha_Caixa::Gravar() {
  if (!turno_.Carregado()) return;
  if (turno_.Consolidado()) throw qv::core::AppError("Caixa já Consolidado");
  // The returned text is a warning and not a failure: it is shown and the method goes on to report
  // success. A failure has to come as an exception.
  const std::string aviso = turno_.Grava(consolidando_);
  if (!aviso.empty()) API::Mensagem(aviso, TmAdvertencia);
  AtualizaTela();
  // What the save did, told: "Salvar" keeps the conference and leaves the shift to be closed;
  // "Consolidar" closes it and posts its money.
  if (consolidando_)
    API::Mensagem("Caixa consolidado com sucesso!\r\nOs valores do turno foram lançados nas contas.", TmAviso);
  else
    API::Mensagem("Conferência do caixa gravada.\r\nO caixa continua aberto: para fechá-lo e lançar os seus valores, "
                  "use Consolidar.",
                  TmAviso);
}

void TForm_Fecha_Caixa::Consolidar() {
  if (!turno_.Carregado() || turno_.Consolidado()) return;
  // A result here is a reason not to consolidate, with its text and sometimes the tab where the
  // problem is. It is checked before the confirmation, so the user is not asked about something
  // that cannot be done.
  if (auto r = turno_.VerificaConsolidacao()) {
    API::Mensagem(r->Texto(), TmAviso);
    // The caption is compared whole, with the ampersand that marks its shortcut key, as in
    // "&Cartão". A tab whose caption changes has to keep matching the text that the check returns.
    if (!r->aba.empty())
      for (int i = 0; i < abas_->count(); ++i)
        if (abas_->tabText(i) == Q(r->aba)) abas_->setCurrentIndex(i);
    return;
  }
  if (!API::Mensagem("Deseja realmente consolidar o caixa?", TmConfirma)) return;
  // The consolidation is the window's save: it posts the shift and goes back to the list, as Salvar
  // does. Left in the edit mode, the window kept offering Salvar, which then refused the shift as
  // already consolidated.
  const QScopedValueRollback<bool> consolidando(consolidando_, true);
  btnSalvarClick();
  if (btnConsolidar_ && turno_.Consolidado()) btnConsolidar_->setEnabled(false);
}

// Acts on the selected row of the search list and not on turno_, so the shift does not have to be
// open. The order is: consolidated, permission, confirmation, and then the reversal.
void TForm_Fecha_Caixa::Estornar() {
  std::string conferido;
  const std::int64_t codigo = CaixaSelecionado(nullptr, &conferido);
  if (codigo <= 0) return;
  if (conferido == "N") {
    API::Mensagem("Atenção!\nNão é possível estornar caixas não consolidados.", TmErro);
    return;
  }
  // Reversing a consolidation undoes every posting of the shift: asked, and allowed only to whom the
  // reversal itself was granted.
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Estornar", true)) return;
  if (!API::Mensagem("Deseja realmente estornar a consolidação do caixa?", TmConfirma)) return;
  try {
    caixa::TurnoCaixa::Estorna(codigo);
  } catch (...) {
    // The list is read again even after a failure, so that it shows the state in which the shift
    // really ended, and the error then goes on to be reported.
    Pesquisar();
    throw;
  }
  Pesquisar();
}

// The base leaves the edit mode first; the shift's data is emptied after that.
void TForm_Fecha_Caixa::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  LimpaCaixa();
}

void TForm_Fecha_Caixa::LimpaCaixa() {
  // A dataset that was not opened has nothing to empty, as when the edit is cancelled before a
  // shift was loaded.
  for (auto* ds : {&turno_.dados, &turno_.conferencia, &turno_.fechamento, &turno_.diferenca})
    if (ds->Active()) ds->EmptyDataSet();
  lblStatusTurno_->clear();
  if (btnConsolidar_) btnConsolidar_->setEnabled(false);
}

// Writes the closing of the selected shift to a PDF. The summary and the detailed version share
// this path: the flag is inverted for the loading, where true asks for the details, and goes as it
// is to the layout.
void TForm_Fecha_Caixa::ImprimeFechamento(bool sintetico) {
  std::string conferido;
  const std::int64_t codigo = CaixaSelecionado(nullptr, &conferido);
  if (codigo <= 0) {
    API::Mensagem("Informe fechamento para continuar!", TmAdvertencia);
    return;
  }
  if (conferido == "N") {
    API::Mensagem("Impressão somente para caixas conferidos.", TmAdvertencia);
    return;
  }
  // Declared outside the block so that the data outlives the wait notice, which closes once the
  // loading is done.
  std::unique_ptr<ImpressaoFechamentoCaixa> dados;
  {
    const qv::core::gui::EsperaAberta espera("Gerando Fechamento...");
    dados = CarregaImpressaoFechamentoCaixa(codigo, !sintetico);
  }
  const auto r = MontaImpressaoFechamentoCaixa(*dados, sintetico);
  // The configured folder comes first, with the user's documents folder as the fallback.
  QString pasta = pastaImpressao_;
  if (pasta.isEmpty()) pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The name joins the kind and the shift's key, such as "Fechamento Caixa Sintético 57.pdf", so
  // the two versions of one shift do not collide, while printing the same version again gives the
  // same name.
  const QString arquivo = QDir(pasta).filePath(
      (sintetico ? QString::fromUtf8("Fechamento Caixa Sintético ") : QStringLiteral("Fechamento Caixa Analítico ")) +
      QString::number(codigo) + QStringLiteral(".pdf"));
  SalvaImpressaoFechamentoCaixaPdf(r, arquivo.toStdString());
  API::Mensagem("Arquivo gerado em " + arquivo.toStdString(), TmAviso);
}

}  // namespace qv::finance
