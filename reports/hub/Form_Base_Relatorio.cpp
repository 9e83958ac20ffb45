/*
 * Puts the report hub together and moves filter dialogs and finished reports through it. The
 * constructor builds a splitter, with a stack on the left that holds the navigation bar and the
 * docked dialogs, and an empty panel on the right. A click on an entry triggers its action, which
 * reaches AbreRelatorio; that makes or reuses the dialog, checks the permission and brings it to
 * the front of the stack. The PrintReport overloads replace the viewer on the right, which
 * LimpaReport cancels and deletes. FDialogos and FReport are guarded pointers, so a dialog or
 * viewer destroyed elsewhere reads as null here.
 */
#include "reports/hub/Form_Base_Relatorio.h"

#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/TypingFocus.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/EntradasRelatorio.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace qv::reports {

namespace hub_detail {

// A dialog's filters are laid out for their own width: the panel widens to it, so no check box or
// field is cut at its right edge, while leaving the report beside it more than half of the hub.
void AlargaFiltro(QSplitter* divisao, QWidget* dialogo) {
  // The dialog's own hint can miss what its scroll areas hide, so each visible area is measured
  // too: content, scroll bar, frame, and what the dialog adds around the area. With content 400,
  // bar 16, frame 1, dialog 304 and area 290, that is 400 + 16 + 2 + 14 = 432.
  int largura = dialogo->sizeHint().width();
  for (auto* area : dialogo->findChildren<QScrollArea*>())
    if (area->widget() && area->isVisible())
      largura = std::max(largura, area->widget()->sizeHint().width() + area->verticalScrollBar()->sizeHint().width() +
                                      2 * area->frameWidth() + dialogo->width() - area->width());
  const QList<int> tamanhos = divisao->sizes();
  const int total = tamanhos.value(0) + tamanhos.value(1);
  // Without sizes from the splitter there is nothing to share out.
  if (total <= 0) return;
  // With the starting sizes 304 and 800 the limit is 1104 * 45 / 100 = 496, so a dialog that asks
  // for 600 gets 496.
  largura = std::min(largura, total * 45 / 100);
  // The panel is widened but not narrowed, which keeps a larger width the user has dragged it to.
  if (largura > tamanhos.value(0)) divisao->setSizes({largura, total - largura});
}

// Set by the first hub constructed and cleared by that same hub's destructor; a second hub does
// not take its place.
TForm_Base_Relatorio* gInstancia = nullptr;

QString Q(const char* t) { return QString::fromUtf8(t); }

const QString kIndisponivel = QString::fromUtf8(qv::core::gui::TRegistroJanelas::kIndisponivel);

// Without a connection object the answer is no, which keeps the church groups hidden.
bool Igreja() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao && dao->CampoEmpresa("IGREJA") == "S";
}

// True for an empty caption as well. The cast matters because isspace is undefined for negative
// values, and the bytes of accented UTF-8 letters can be negative as char.
bool Branco(const char* t) {
  for (; *t; ++t)
    if (!std::isspace(static_cast<unsigned char>(*t))) return false;
  return true;
}

// A collapsible group of the navigation bar: its caption as a header that folds the entries.
QWidget* CriaGrupo(const TGrupoRelatorio& g, QWidget* pai, QVBoxLayout*& entradas) {
  // The group is returned for the bar's column, while entradas hands back the layout of the
  // foldable body, where MontaNavegacao adds the buttons.
  auto* grupo = new QWidget(pai);
  grupo->setObjectName(Q(g.nome));
  auto* coluna = new QVBoxLayout(grupo);
  coluna->setContentsMargins(0, 0, 0, 4);
  coluna->setSpacing(0);
  auto* cabecalho = new QToolButton(grupo);
  cabecalho->setObjectName(Q(g.nome) + QStringLiteral("Cabecalho"));
  cabecalho->setText(Q(g.legenda));
  cabecalho->setCheckable(true);
  cabecalho->setChecked(true);
  cabecalho->setArrowType(Qt::DownArrow);
  cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont fonte = cabecalho->font();
  fonte.setBold(true);
  cabecalho->setFont(fonte);
  coluna->addWidget(cabecalho);
  auto* corpo = new QWidget(grupo);
  entradas = new QVBoxLayout(corpo);
  entradas->setContentsMargins(12, 0, 0, 0);
  entradas->setSpacing(0);
  coluna->addWidget(corpo);
  // The header is checked before this connection exists, so the starting state fires nothing and
  // must already agree: checked, arrow down, body shown. The body is the context object, so the
  // connection ends with it.
  QObject::connect(cabecalho, &QToolButton::toggled, corpo, [cabecalho, corpo](bool aberto) {
    corpo->setVisible(aberto);
    cabecalho->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
  });
  return grupo;
}

}  // namespace hub_detail

TForm_Base_Relatorio::TForm_Base_Relatorio(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Base_Relatorio"));
  setWindowFlag(Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(4);
  Splitter1->setChildrenCollapsible(false);
  layout->addWidget(Splitter1);

  pnlFiltro = new QWidget(Splitter1);
  pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
  // The bar is the stack's first page; dialogs join it as further pages when they are first shown.
  FPilhaFiltro = new QStackedLayout(pnlFiltro);
  FPilhaFiltro->setContentsMargins(0, 0, 0, 0);
  dxNavBarRelatorio = new QScrollArea(pnlFiltro);
  dxNavBarRelatorio->setObjectName(QStringLiteral("dxNavBarRelatorio"));
  dxNavBarRelatorio->setFrameShape(QFrame::NoFrame);
  dxNavBarRelatorio->setWidgetResizable(true);
  FPilhaFiltro->addWidget(dxNavBarRelatorio);

  pnlRelatorio = new QWidget(Splitter1);
  pnlRelatorio->setObjectName(QStringLiteral("pnlRelatorio"));
  auto* area = new QVBoxLayout(pnlRelatorio);
  area->setContentsMargins(0, 0, 0, 0);

  // This order makes the filter side index 0 and the report side index 1, which the stretch
  // factors, the sizes and AlargaFiltro rely on. Extra window width goes to the report.
  Splitter1->addWidget(pnlFiltro);
  Splitter1->addWidget(pnlRelatorio);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({304, 800});
  pnlFiltro->setMinimumWidth(200);

  MontaNavegacao();
  if (!hub_detail::gInstancia) {
    hub_detail::gInstancia = this;
    SetHubRelatorio(this);
  }
}

TForm_Base_Relatorio::~TForm_Base_Relatorio() {
  // A hub that was not the registered one must leave the registration alone.
  if (hub_detail::gInstancia == this) {
    hub_detail::gInstancia = nullptr;
    SetHubRelatorio(nullptr);
  }
  LimpaReport();
  // Docked dialogs are deleted by the QWidget base destructor, after this class's members are
  // gone. Their destroyed signal and hide events would still call MostraNavegacao then, so both
  // ties are cut first.
  for (auto& [classe, dialogo] : FDialogos) {
    if (!dialogo) continue;
    disconnect(dialogo, nullptr, this, nullptr);
    dialogo->removeEventFilter(this);
    // A dialog refused by the permission check was never docked, so nothing else owns it.
    if (!dialogo->parent()) delete dialogo.data();
  }
}

TForm_Base_Relatorio* TForm_Base_Relatorio::Instancia() { return hub_detail::gInstancia; }

bool TForm_Base_Relatorio::AlgumRelatorioDisponivel() {
  for (const auto& e : EntradasRelatorio())
    if (qv::core::gui::TRegistroJanelas::Registrada(e.dialogo)) return true;
  return false;
}

void TForm_Base_Relatorio::MontaNavegacao() {
  using namespace hub_detail;
  ActionListRelatorio = new QObject(this);
  ActionListRelatorio->setObjectName(QStringLiteral("ActionListRelatorio"));
  auto* barra = new QWidget(dxNavBarRelatorio);
  auto* coluna = new QVBoxLayout(barra);
  coluna->setContentsMargins(2, 2, 2, 2);
  coluna->setSpacing(0);
  // Keyed by caption, because entries name their group that way; the captions in GruposRelatorio
  // must therefore be distinct.
  std::map<std::string, QVBoxLayout*> grupos;
  for (const auto& g : GruposRelatorio()) {
    QVBoxLayout* entradas = nullptr;
    QWidget* grupo = CriaGrupo(g, barra, entradas);
    // Church groups start hidden and wait for AplicaGrupos. Entries of hidden groups still get
    // their actions.
    grupo->setVisible(g.visibilidade == TVisibilidadeGrupo::Sempre);
    grupos[g.legenda] = entradas;
    coluna->addWidget(grupo);
  }
  coluna->addStretch(1);

  for (const auto& e : EntradasRelatorio()) {
    const QString nome = QString::fromStdString(qv::core::gui::NomeJanela(e.dialogo));
    auto* acao = new QAction(Q(e.legenda), ActionListRelatorio);
    acao->setObjectName(e.acao ? Q(e.acao) : QStringLiteral("act") + nome);
    // Read once, while the bar is built: a dialog class registered later stays disabled in this
    // hub.
    const bool existe = qv::core::gui::TRegistroJanelas::Registrada(e.dialogo);
    acao->setEnabled(existe);
    acao->setToolTip(existe ? Q(e.legenda) : kIndisponivel);
    // The lambda keeps a reference to the entry, so the list behind EntradasRelatorio must stay
    // alive and unmoved as long as the hub.
    connect(acao, &QAction::triggered, this, [this, &e] { qv::ui::guarded([&] { AbreRelatorio(e); }); });
    // One entry is an action that no group shows.
    if (!e.grupo) continue;
    auto* item = new QPushButton(Q(e.legenda), barra);
    item->setObjectName(QStringLiteral("nbi") + nome);
    item->setFlat(true);
    item->setCursor(Qt::PointingHandCursor);
    item->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 4px; border: none; }"
                                       "QPushButton:hover { color: rgb(43,87,154); text-decoration: underline; }"));
    // Long captions are clipped by the bar's width rather than widening it; the tooltip has them whole.
    item->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    item->setEnabled(acao->isEnabled());
    item->setToolTip(acao->toolTip());
    connect(item, &QPushButton::clicked, acao, &QAction::trigger);
    // An entry whose caption matches no group makes at() throw std::out_of_range, and the hub's
    // construction fails.
    grupos.at(e.grupo)->addWidget(item);
  }
  dxNavBarRelatorio->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dxNavBarRelatorio->setWidget(barra);
}

void TForm_Base_Relatorio::AplicaGrupos() {
  const bool igreja = hub_detail::Igreja();
  for (const auto& g : GruposRelatorio()) {
    // Groups of the other two kinds keep the visibility MontaNavegacao gave them.
    if (g.visibilidade != TVisibilidadeGrupo::SoIgreja) continue;
    if (auto* w = findChild<QWidget*>(hub_detail::Q(g.nome))) w->setVisible(igreja);
  }
}

void TForm_Base_Relatorio::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  AplicaGrupos();
}

void TForm_Base_Relatorio::AbreRelatorio(const TEntradaRelatorio& pEntrada) {
  auto registro = qv::core::gui::TRegistroJanelas::Busca(pEntrada.dialogo);
  if (!registro) return;
  // Operator[] adds a null pointer for a class not opened before. It is null again once the dialog
  // is destroyed, so the next opening makes a new one.
  QPointer<QWidget>& dialogo = FDialogos[pEntrada.dialogo];
  if (!dialogo) {
    dialogo = registro->fabrica(nullptr);
    if (!dialogo) return;
    dialogo->installEventFilter(this);
    connect(dialogo, &QObject::destroyed, this, [this] { MostraNavegacao(); });
  }
  // A refusal has already told the user; the dialog stays made but is not shown.
  if (!hub_detail::Branco(pEntrada.Permissao()) &&
      !qv::core::gui::VerificaPermissao(qv::core::gui::NomeJanela(pEntrada.dialogo), pEntrada.Permissao(), true))
    return;
  // Docking happens at the first permitted opening. Reparenting hides a widget, which is why
  // show() follows below.
  if (dialogo->parentWidget() != pnlFiltro) {
    dialogo->setParent(pnlFiltro, Qt::Widget);
    FPilhaFiltro->addWidget(dialogo);
  }
  FPilhaFiltro->setCurrentWidget(dialogo);
  dialogo->show();
  // Must come after show(), since AlargaFiltro skips scroll areas that are not visible.
  hub_detail::AlargaFiltro(Splitter1, dialogo);
  // The report's filters come up as a window does: the cursor in the first box to type in, not on the
  // bar's button that opened them.
  if (QWidget* campo = qv::ui::firstTypingField(dialogo)) qv::ui::focusAsTab(campo);
}

void TForm_Base_Relatorio::MostraNavegacao() {
  if (FPilhaFiltro) FPilhaFiltro->setCurrentWidget(dxNavBarRelatorio);
}

bool TForm_Base_Relatorio::eventFilter(QObject* o, QEvent* e) {
  // A dialog closed by its own "Voltar" uncovers the bar; one hidden with the hub stays docked.
  if (e->type() == QEvent::Hide) {
    auto* w = qobject_cast<QWidget*>(o);
    // When the hub is hidden its children also receive Hide, but isHidden() stays false for them
    // because they were not hidden explicitly.
    if (w && w->isHidden() && FPilhaFiltro->currentWidget() == w) MostraNavegacao();
  }
  return QWidget::eventFilter(o, e);
}

void TForm_Base_Relatorio::PrintReport(const std::string& ReportName, QWidget* pVisualizador) {
  // Runs before the null check, so a null viewer still empties the panel. The widget passed in
  // must not be the one already shown, because this deletes it.
  LimpaReport();
  if (!pVisualizador) return;
  pVisualizador->setParent(pnlRelatorio, Qt::Widget);
  pnlRelatorio->layout()->addWidget(pVisualizador);
  pVisualizador->show();
  FReport = pVisualizador;
  FReportName = ReportName;
}

void TForm_Base_Relatorio::PrintReport(const std::string& ReportName, TRelatorio pRelatorio) {
  if (pRelatorio.Vazio()) return;
  // The viewer is docked before it generates, so Gerando and LimpaReport can already reach it
  // through FReport.
  auto* viewer = new TVisualizadorRelatorio(std::move(pRelatorio));
  PrintReport(ReportName, viewer);
  viewer->Gera();
}

void TForm_Base_Relatorio::PrintReportPdf(const std::string& ReportName, const QByteArray& pStream) {
  // Made before the one shown goes, so a stream that is not a PDF leaves the hub as it was.
  PrintReport(ReportName, TExibePDFUseCase::executar(pStream, nullptr));
}

bool TForm_Base_Relatorio::Gerando() const {
  // A cross-cast from the widget to the interface: an empty panel or a widget without the
  // interface counts as not busy.
  auto* v = dynamic_cast<IVisualizadorRelatorio*>(FReport.data());
  return v && v->Gerando();
}

void TForm_Base_Relatorio::LimpaReport() {
  if (!FReport) return;
  // Generation is cancelled while the viewer still exists. The delete is immediate and takes the
  // widget out of the panel's layout; FReportName keeps its last value.
  if (auto* v = dynamic_cast<IVisualizadorRelatorio*>(FReport.data())) v->CancelaGeracao();
  delete FReport.data();
  FReport = nullptr;
  pnlRelatorio->update();
}

void TForm_Base_Relatorio::AcoesRelatorio(TAcoesRelatorio pAcao) {
  if (!FReport) return;
  if (auto* v = dynamic_cast<IVisualizadorRelatorio*>(FReport.data())) v->ExecutaAcao(pAcao);
}

}  // namespace qv::reports
