#include "platform/ui/Ribbon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv::ui {

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(4, 2, 4, 2);
  coluna->setSpacing(0);
  botoes_ = new QHBoxLayout;
  botoes_->setSpacing(2);
  coluna->addLayout(botoes_, 1);
  legenda_ = new QLabel(caption, this);
  legenda_->setAlignment(Qt::AlignHCenter);
  legenda_->setEnabled(false);
  coluna->addWidget(legenda_);
}

QToolButton* RibbonGroup::addButton(const QString& objectName, const QString& caption, const QIcon& icon) {
  auto* b = new QToolButton(this);
  b->setObjectName(objectName);
  b->setText(caption);
  b->setIcon(icon);
  b->setIconSize(QSize(32, 32));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  // As wide as its caption needs (an explicit minimum would let the layout cut it): a narrow
  // window scrolls the tab instead.
  b->setMinimumWidth(std::max(64, b->sizeHint().width()));
  botoes_->addWidget(b);
  return b;
}

QString RibbonGroup::caption() const { return legenda_->text(); }

RibbonTab::RibbonTab(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("faixaGrupos"));
  grupos_ = new QHBoxLayout(faixa);
  grupos_->setContentsMargins(2, 2, 2, 2);
  grupos_->setSpacing(4);
  grupos_->setSizeConstraint(QLayout::SetMinAndMaxSize);
  grupos_->addStretch(1);
  setWidget(faixa);
}

RibbonGroup* RibbonTab::addGroup(const QString& objectName, const QString& caption) {
  auto* g = new RibbonGroup(caption, widget());
  g->setObjectName(objectName);
  grupos_->insertWidget(grupos_->count() - 1, g);  // before the closing stretch
  updateGeometry();
  return g;
}

RibbonTab* RibbonTab::wrap(QWidget* strip) {
  QWidget* pai = strip->parentWidget();
  // A strip wrapped already (a base window's, which the derived window wraps again) keeps its tab.
  if (auto* atual = qobject_cast<RibbonTab*>(pai ? pai->parentWidget() : nullptr); atual && atual->widget() == strip)
    return atual;
  auto* tab = new RibbonTab(pai);
  tab->setObjectName(strip->objectName() + QStringLiteral("Tab"));
  tab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (pai && pai->layout()) {
    // replaceWidget looks into nested layouts too; a strip placed by hand keeps its place.
    if (auto* item = pai->layout()->replaceWidget(strip, tab)) delete item;
  } else {
    tab->setGeometry(strip->geometry());
  }
  if (auto* linha = qobject_cast<QHBoxLayout*>(strip->layout())) {
    linha->setSizeConstraint(QLayout::SetMinAndMaxSize);
    tab->grupos_ = linha;
  }
  tab->setWidget(strip);  // deletes the tab's own empty strip
  if (!tab->grupos_ && !strip->layout()) {
    tab->grupos_ = new QHBoxLayout(strip);
    tab->grupos_->addStretch(1);
  }
  strip->show();
  return tab;
}

// Tall enough for the groups and, below them, the scroll bar a narrow window shows.
QSize RibbonTab::sizeHint() const {
  const QSize faixa = widget()->sizeHint();
  return {faixa.width(), faixa.height() + horizontalScrollBar()->sizeHint().height()};
}

QSize RibbonTab::minimumSizeHint() const { return {0, sizeHint().height()}; }

RibbonWindow::RibbonWindow(QWidget* parent) : QMainWindow(parent) {
  ribbon_ = new QTabWidget(this);
  ribbon_->setObjectName(QStringLiteral("Ribbon"));
  ribbon_->setDocumentMode(true);
  ribbon_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMenuWidget(ribbon_);
}

RibbonTab* RibbonWindow::addTab(const QString& objectName, const QString& caption) {
  auto* t = new RibbonTab(ribbon_);
  t->setObjectName(objectName);
  ribbon_->addTab(t, caption);
  return t;
}

RibbonTab* RibbonWindow::tab(const QString& objectName) const {
  for (int i = 0; i < ribbon_->count(); ++i) {
    if (ribbon_->widget(i)->objectName() == objectName) return static_cast<RibbonTab*>(ribbon_->widget(i));
  }
  return nullptr;
}

QToolButton* RibbonWindow::setApplicationMenu(const QString& objectName, const QString& caption, QWidget* page) {
  if (!appButton_) {
    appButton_ = new QToolButton(ribbon_);
    appButton_->setCheckable(true);
    appButton_->setAutoRaise(true);
    ribbon_->setCornerWidget(appButton_, Qt::TopLeftCorner);
    connect(appButton_, &QToolButton::clicked, this, [this](bool on) { setApplicationMenuVisible(on); });
    connect(ribbon_->tabBar(), &QTabBar::tabBarClicked, this, [this] { setApplicationMenuVisible(false); });
  }
  appButton_->setObjectName(objectName);
  appButton_->setText(caption);
  delete backstage_;
  backstage_ = page;
  backstage_->setParent(this);
  backstage_->setAutoFillBackground(true);
  // Takes the focus when shown, so Esc reaches it.
  if (backstage_->focusPolicy() == Qt::NoFocus) backstage_->setFocusPolicy(Qt::StrongFocus);
  backstage_->hide();
  backstage_->installEventFilter(this);
  return appButton_;
}

void RibbonWindow::setApplicationMenuVisible(bool visible) {
  if (!backstage_) return;
  appButton_->setChecked(visible);
  if (!visible) {
    backstage_->hide();
    return;
  }
  placeBackstage();
  backstage_->show();
  backstage_->raise();
  backstage_->setFocus();
}

bool RibbonWindow::applicationMenuVisible() const { return backstage_ && !backstage_->isHidden(); }

void RibbonWindow::placeBackstage() {
  // Below the tab row, over the groups and the working area, as an office backstage does.
  const int topo = ribbon_->tabBar()->mapTo(this, QPoint(0, ribbon_->tabBar()->height())).y();
  backstage_->setGeometry(0, topo, width(), height() - topo);
}

bool RibbonWindow::eventFilter(QObject* o, QEvent* e) {
  // Esc pressed anywhere in the page reaches it unless a child used the key.
  if (o == backstage_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    setApplicationMenuVisible(false);
    return true;
  }
  return QMainWindow::eventFilter(o, e);
}

void RibbonWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (applicationMenuVisible()) placeBackstage();
}

}  // namespace qv::ui
