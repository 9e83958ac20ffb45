#include "platform/ui/Ribbon.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace qv::ui {

namespace detail_ribbon {

constexpr int kMargemPainel = 4;

// Moves a widget under another parent keeping what its own code asked of it: one it hid stays
// hidden, any other shows with its new parent (Qt leaves a moved widget hidden under a shown one).
void Move(QWidget* w, QWidget* pai) {
  if (w->parentWidget() == pai) return;
  const bool oculto = w->isHidden();
  w->setParent(pai);
  if (!oculto) w->show();
  // A screen reader's tree learns the move, or it keeps the button under the parent it left.
  QAccessibleEvent mudou(w, QAccessible::ParentChanged);
  QAccessible::updateAccessibility(&mudou);
}

// How large a layout lays the widget out once shown (a layout gives a hidden one nothing).
QSize Size(const QWidget* w) {
  return w->sizeHint().expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}
int Width(const QWidget* w) { return Size(w).width(); }
int Height(const QWidget* w) { return Size(w).height(); }

// The caption as a screen reader reads it: "&&" is an ampersand, a single "&" marks the shortcut letter.
QString Caption(const QToolButton* b) {
  QString t = b->text();
  return t.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
      .remove(QLatin1Char('&'))
      .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// A button as wide as its caption, and as its menu's arrow beside it: the style draws the arrow of a
// button whose menu drops at a press in the button's corner, over the caption's end, and leaves its
// room out of the button's size.
void SizeToCaption(QToolButton* b) {
  int largura = b->sizeHint().width();
  if (b->menu() && b->popupMode() != QToolButton::MenuButtonPopup) {
    QStyleOptionToolButton o;
    o.initFrom(b);
    largura += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, b);
  }
  b->setMinimumWidth(std::max(64, largura));
}

// Lays a caption under a row of buttons, as a group does.
void Compose(QFrame* f, QHBoxLayout*& botoes, QLabel*& legenda, const QString& caption) {
  f->setFrameShape(QFrame::StyledPanel);
  auto* coluna = new QVBoxLayout(f);
  coluna->setContentsMargins(4, 2, 4, 2);
  coluna->setSpacing(0);
  botoes = new QHBoxLayout;
  botoes->setSpacing(2);
  coluna->addLayout(botoes, 1);
  legenda = new QLabel(caption, f);
  legenda->setAlignment(Qt::AlignHCenter);
  legenda->setEnabled(false);
  coluna->addWidget(legenda);
}

// The buttons of a group cut in the middle that the strip had no room for, under the group's
// caption in the panel; enabled as the group is.
class Continuation : public QFrame {
 public:
  Continuation(RibbonGroup* origem, QWidget* parent) : QFrame(parent) {
    setObjectName(origem->objectName() + QStringLiteral("Continuacao"));
    QLabel* legenda = nullptr;
    Compose(this, botoes, legenda, origem->caption());
    setEnabled(origem->isEnabled());
  }
  QHBoxLayout* botoes = nullptr;
};

// The panel the "»" button drops: rows of folded groups, over the window below the ribbon. Tab keeps
// to its buttons, as in a menu.
class FoldPanel : public QFrame {
 public:
  explicit FoldPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    linhas = new QVBoxLayout(this);
    linhas->setContentsMargins(kMargemPainel, kMargemPainel, kMargemPainel, kMargemPainel);
    linhas->setSpacing(4);
    linhas->setSizeConstraint(QLayout::SetFixedSize);
  }
  QVBoxLayout* linhas;

  QList<QWidget*> Focaveis() const {
    QList<QWidget*> r;
    for (QWidget* w : findChildren<QWidget*>())
      if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) r << w;
    std::sort(r.begin(), r.end(), [this](QWidget* a, QWidget* b) {
      const QPoint pa = a->mapTo(this, QPoint(0, 0)), pb = b->mapTo(this, QPoint(0, 0));
      return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return r;
  }

 protected:
  bool focusNextPrevChild(bool next) override {
    const QList<QWidget*> alvos = Focaveis();
    if (alvos.isEmpty()) return false;
    const auto i = alvos.indexOf(QApplication::focusWidget());
    const auto n = alvos.size();
    const auto j = i < 0 ? 0 : (i + (next ? 1 : n - 1)) % n;
    alvos[j]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
};

// Passes every event of the application to a function while installed.
class Watcher : public QObject {
 public:
  Watcher(QObject* parent, std::function<bool(QObject*, QEvent*)> f) : QObject(parent), f_(std::move(f)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

 private:
  std::function<bool(QObject*, QEvent*)> f_;
};

}  // namespace detail_ribbon

using detail_ribbon::Continuation;
using detail_ribbon::FoldPanel;

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent) : QFrame(parent) {
  detail_ribbon::Compose(this, botoes_, legenda_, caption);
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
  // window folds the button away instead.
  detail_ribbon::SizeToCaption(b);
  b->installEventFilter(this);
  botoes_->addWidget(b);
  todos_ << b;
  return b;
}

bool RibbonGroup::eventFilter(QObject* watched, QEvent* event) {
  // Setting a menu adds its action to the button: the menu is known from then on.
  if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
    if (auto* b = qobject_cast<QToolButton*>(watched)) detail_ribbon::SizeToCaption(b);
  return QFrame::eventFilter(watched, event);
}

QString RibbonGroup::caption() const { return legenda_->text(); }

QList<QToolButton*> RibbonGroup::buttons() const {
  QList<QToolButton*> r;
  for (const auto& b : todos_)
    if (b) r << b;
  return r;
}

RibbonTab::RibbonTab(QWidget* parent) : QWidget(parent) {
  mais_ = new QToolButton(this);
  mais_->setObjectName(QStringLiteral("btnMaisComandos"));
  mais_->setText(QStringLiteral("»"));
  mais_->setToolTip(QStringLiteral("Mais comandos"));
  mais_->setAccessibleName(QStringLiteral("Mais comandos"));
  mais_->setAutoRaise(true);
  mais_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  mais_->setMinimumWidth(28);
  mais_->hide();
  // A plain button, not a checkable one: a screen reader would tell it as a check box.
  connect(mais_, &QToolButton::clicked, this, [this] { setOverflowVisible(!overflowVisible()); });
  painel_ = new FoldPanel(this);
  painel_->setObjectName(QStringLiteral("painelMaisComandos"));
  painel_->hide();

  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("faixaGrupos"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(2, 2, 2, 2);
  linha->setSpacing(4);
  linha->addStretch(1);
  adopt(faixa);
}

RibbonTab::~RibbonTab() {
  // The panel hangs under the window while it is open; it holds this tab's groups.
  if (painel_ && painel_->parentWidget() != this) delete painel_;
}

void RibbonTab::adopt(QWidget* strip) {
  if (faixa_ && faixa_ != strip) delete faixa_;  // the tab's own empty strip
  faixa_ = strip;
  detail_ribbon::Move(strip, this);
  grupos_ = qobject_cast<QHBoxLayout*>(strip->layout());
  if (!grupos_ && !strip->layout()) {
    grupos_ = new QHBoxLayout(strip);
    grupos_->addStretch(1);
  }
  // The strip takes the tab's width whatever its groups need: the folding makes them fit.
  if (grupos_) grupos_->setSizeConstraint(QLayout::SetNoConstraint);
  strip->setMinimumSize(0, 0);
  strip->installEventFilter(this);
  for (int i = 0; grupos_ && i < grupos_->count(); ++i)
    if (QWidget* w = grupos_->itemAt(i)->widget()) watch(w);
  strip->show();
  strip->setGeometry(rect());
  updateGeometry();
  scheduleRefold();
}

RibbonGroup* RibbonTab::addGroup(const QString& objectName, const QString& caption) {
  unfold();
  auto* g = new RibbonGroup(caption, faixa_);
  g->setObjectName(objectName);
  // Before the closing stretch, if the strip has one.
  int i = grupos_->count();
  if (i > 0 && grupos_->itemAt(i - 1)->spacerItem()) --i;
  grupos_->insertWidget(i, g);
  watch(g);
  updateGeometry();
  scheduleRefold();
  return g;
}

RibbonTab* RibbonTab::wrap(QWidget* strip) {
  QWidget* pai = strip->parentWidget();
  // A strip wrapped already (a base window's, which the derived window wraps again) keeps its tab.
  if (auto* atual = qobject_cast<RibbonTab*>(pai); atual && atual->widget() == strip) return atual;
  auto* tab = new RibbonTab(pai);
  tab->setObjectName(strip->objectName() + QStringLiteral("Tab"));
  tab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (pai && pai->layout()) {
    // replaceWidget looks into nested layouts too; a strip placed by hand keeps its place.
    if (auto* item = pai->layout()->replaceWidget(strip, tab)) delete item;
  } else {
    tab->setGeometry(strip->geometry());
  }
  tab->adopt(strip);
  return tab;
}

void RibbonTab::watch(QWidget* w) {
  if (w == mais_) return;
  w->installEventFilter(this);
}

QList<QToolButton*> RibbonTab::shown(const RibbonGroup* g) const {
  QList<QToolButton*> r;
  for (int i = 0; i < g->botoes_->count(); ++i)
    if (auto* b = qobject_cast<QToolButton*>(g->botoes_->itemAt(i)->widget()); b && !b->isHidden()) r << b;
  if (g == cortado_)
    for (const Moved& m : botoesMovidos_)
      if (auto* b = qobject_cast<QToolButton*>(m.widget.data()); b && !b->isHidden()) r << b;
  return r;
}

int RibbonTab::groupWidth(const RibbonGroup* g, int n) const {
  const QList<QToolButton*> botoes = shown(g);
  int linha = 0;
  for (int i = 0; i < std::min<int>(n, botoes.size()); ++i)
    linha += detail_ribbon::Width(botoes[i]) + (i ? std::max(0, g->botoes_->spacing()) : 0);
  const QMargins m = g->layout()->contentsMargins();
  const QMargins f = g->contentsMargins();
  return std::max(linha, detail_ribbon::Width(g->legenda_)) + m.left() + m.right() + f.left() + f.right();
}

int RibbonTab::itemWidth(QWidget* w) const {
  if (auto* g = qobject_cast<RibbonGroup*>(w)) return groupWidth(g, static_cast<int>(shown(g).size()));
  return detail_ribbon::Width(w);
}

std::vector<QWidget*> RibbonTab::items() const {
  std::vector<QWidget*> r;
  if (!grupos_) return r;
  // The strip's widgets, then those folded away: always its tail, in order.
  for (int i = 0; i < grupos_->count(); ++i)
    if (QWidget* w = grupos_->itemAt(i)->widget(); w && w != mais_) r.push_back(w);
  for (const Moved& m : movidos_)
    if (m.widget) r.push_back(m.widget);
  return r;
}

int RibbonTab::naturalWidth() const {
  if (!grupos_) return faixa_ ? faixa_->sizeHint().width() : 0;
  const QMargins m = grupos_->contentsMargins();
  const int espaco = std::max(0, grupos_->spacing());
  int total = m.left() + m.right(), n = 0;
  for (QWidget* w : items())
    if (!w->isHidden()) total += itemWidth(w) + (n++ ? espaco : 0);
  return total;
}

RibbonTab::Plan RibbonTab::plan() const {
  Plan p;
  p.width = width();
  p.items = items();
  if (!grupos_ || naturalWidth() <= p.width) return p;
  const QMargins m = grupos_->contentsMargins();
  const int espaco = std::max(0, grupos_->spacing());
  const int cabe = p.width - m.left() - m.right() - detail_ribbon::Width(mais_) - espaco;
  int usado = 0, n = 0;
  for (int i = 0; i < static_cast<int>(p.items.size()); ++i) {
    QWidget* w = p.items[i];
    if (w->isHidden()) continue;
    const int antes = n ? espaco : 0;
    if (usado + antes + itemWidth(w) <= cabe) {
      usado += antes + itemWidth(w);
      ++n;
      continue;
    }
    p.keep = i;
    if (auto* g = qobject_cast<RibbonGroup*>(w)) {
      for (int k = static_cast<int>(shown(g).size()) - 1; k >= 1; --k)
        if (usado + antes + groupWidth(g, k) <= cabe) {
          p.keepButtons = k;
          break;
        }
    }
    // What the strip keeps, shown or hidden, is part of the plan (see Plan::shown).
    for (int t = 0; t <= i; ++t) {
      p.shown.push_back(!p.items[t]->isHidden());
      if (auto* g = qobject_cast<RibbonGroup*>(p.items[t]))
        for (QToolButton* b : g->buttons()) p.shown.push_back(!b->isHidden());
    }
    return p;
  }
  return p;
}
void RibbonTab::scheduleRefold() {
  if (pendente_) return;
  pendente_ = true;
  // Once per turn of the event loop, after the strip's and the groups' layouts took their new sizes.
  QMetaObject::invokeMethod(this, [this] { refold(); }, Qt::QueuedConnection);
}

void RibbonTab::refold() {
  pendente_ = false;
  if (!grupos_ || mexendo_) return;
  if (!(plan() == atual_)) {
    unfold();
    fold(plan());
    faixa_->setGeometry(rect());
  }
  updateDescription();
}

void RibbonTab::closeOn(QToolButton* b) {
  connect(b, &QToolButton::clicked, this, &RibbonTab::closeOverflow, Qt::UniqueConnection);
  if (QMenu* m = b->menu()) connect(m, &QMenu::triggered, this, &RibbonTab::closeOverflow, Qt::UniqueConnection);
}

void RibbonTab::keepOpenOn(QWidget* w) {
  QList<QToolButton*> botoes = w->findChildren<QToolButton*>();
  if (auto* b = qobject_cast<QToolButton*>(w)) botoes << b;
  for (QToolButton* b : botoes) {
    disconnect(b, nullptr, this, nullptr);
    if (QMenu* m = b->menu()) disconnect(m, nullptr, this, nullptr);
  }
}

void RibbonTab::fold(const Plan& p) {
  atual_ = p;
  if (p.keep < 0 || !grupos_) return;
  mexendo_ = true;
  const int primeiro = p.keepButtons > 0 ? p.keep + 1 : p.keep;
  // The tail leaves the strip last first, so that each index read is where it goes back.
  for (int i = static_cast<int>(p.items.size()) - 1; i >= primeiro; --i) {
    QWidget* w = p.items[i];
    const int indice = grupos_->indexOf(w);
    grupos_->removeWidget(w);
    movidos_.insert(movidos_.begin(), Moved{w, grupos_, indice});
  }
  int posMais = movidos_.empty() ? grupos_->indexOf(p.items[p.keep]) + 1 : movidos_.front().index;
  std::vector<QWidget*> ordem;
  const int largura = std::max(120, p.width - 2 * detail_ribbon::kMargemPainel - 2 * painel_->frameWidth());
  if (p.keepButtons > 0) {
    cortado_ = static_cast<RibbonGroup*>(p.items[p.keep]);
    QHBoxLayout* l = cortado_->botoes_;
    int vistos = 0, desde = l->count();
    for (int i = 0; i < l->count(); ++i) {
      QWidget* b = l->itemAt(i)->widget();
      if (b && !b->isHidden() && ++vistos == p.keepButtons) {
        desde = i + 1;
        break;
      }
    }
    for (int i = l->count() - 1; i >= desde; --i) {
      QWidget* b = l->itemAt(i)->widget();
      if (!b) continue;
      l->removeWidget(b);
      botoesMovidos_.insert(botoesMovidos_.begin(), Moved{b, l, i});
    }
    // The rest of the cut group, in pieces no wider than the panel.
    Continuation* atual = nullptr;
    for (const Moved& mb : botoesMovidos_) {
      QWidget* b = mb.widget;
      const int precisa = b->isHidden() ? 0 : detail_ribbon::Width(b) + 2;
      // The piece's own layout measured anew: it keeps the size it had before its last button.
      if (atual) atual->layout()->invalidate();
      if (!atual || (atual->botoes->count() > 0 && detail_ribbon::Width(atual) + precisa > largura)) {
        atual = new Continuation(cortado_, painel_);
        continuacoes_.push_back(atual);
        ordem.push_back(atual);
      }
      detail_ribbon::Move(b, atual);
      atual->botoes->addWidget(b);
      b->installEventFilter(this);
      if (auto* tb = qobject_cast<QToolButton*>(b)) closeOn(tb);
    }
  }
  for (const Moved& m : movidos_) {
    ordem.push_back(m.widget);
    QList<QToolButton*> botoes = m.widget->findChildren<QToolButton*>();
    if (auto* b = qobject_cast<QToolButton*>(m.widget.data())) botoes << b;
    for (QToolButton* b : botoes) closeOn(b);
  }
  for (Continuation* c : continuacoes_) c->layout()->invalidate();
  // Rows as wide as the tab, each group whole where it fits.
  QHBoxLayout* linha = nullptr;
  int usado = 0;
  for (QWidget* w : ordem) {
    const int lw = w->isHidden() ? 0 : detail_ribbon::Width(w);
    if (!linha || (usado > 0 && usado + 4 + lw > largura)) {
      if (linha) linha->addStretch(1);
      linha = new QHBoxLayout;
      linha->setSpacing(4);
      painel_->linhas->addLayout(linha);
      usado = 0;
    }
    detail_ribbon::Move(w, painel_);
    linha->addWidget(w);
    usado += (usado ? 4 : 0) + lw;
  }
  if (linha) linha->addStretch(1);
  grupos_->insertWidget(std::min(posMais, grupos_->count()), mais_);
  mais_->show();
  mexendo_ = false;
}

void RibbonTab::unfold() {
  if (movidos_.empty() && botoesMovidos_.empty()) {
    atual_ = Plan{};
    return;
  }
  closeOverflow();
  mexendo_ = true;
  if (grupos_) grupos_->removeWidget(mais_);
  mais_->hide();
  for (const Moved& m : botoesMovidos_) {
    if (!m.widget || !m.layout || !cortado_) continue;
    keepOpenOn(m.widget);
    detail_ribbon::Move(m.widget, cortado_);
    m.layout->insertWidget(std::min(m.index, m.layout->count()), m.widget);
  }
  for (const Moved& m : movidos_) {
    if (!m.widget || !m.layout) continue;
    keepOpenOn(m.widget);
    detail_ribbon::Move(m.widget, faixa_);
    m.layout->insertWidget(std::min(m.index, m.layout->count()), m.widget);
  }
  movidos_.clear();
  botoesMovidos_.clear();
  cortado_ = nullptr;
  while (QLayoutItem* item = painel_->linhas->takeAt(0)) delete item;
  for (Continuation* c : continuacoes_) delete c;
  continuacoes_.clear();
  atual_ = Plan{};
  mexendo_ = false;
}

void RibbonTab::updateDescription() {
  QStringList legendas;
  for (QWidget* w : painel_->findChildren<QWidget*>()) {
    auto* b = qobject_cast<QToolButton*>(w);
    if (!b || !b->isVisibleTo(painel_)) continue;
    legendas << detail_ribbon::Caption(b);
  }
  const QString texto = legendas.join(QStringLiteral("; "));
  if (mais_->accessibleDescription() != texto) mais_->setAccessibleDescription(texto);
}

QToolButton* RibbonTab::overflowButton() const {
  return movidos_.empty() && botoesMovidos_.empty() ? nullptr : mais_;
}

QWidget* RibbonTab::overflowPanel() const { return painel_; }

bool RibbonTab::overflowVisible() const { return painel_ && painel_->isVisible(); }

void RibbonTab::setOverflowVisible(bool visible) {
  if (!visible || !overflowButton()) {
    closeOverflow();
    return;
  }
  placePanel();
  painel_->show();
  painel_->raise();
  if (!vigia_) {
    vigia_ = new detail_ribbon::Watcher(this, [this](QObject* o, QEvent* e) { return outside(o, e); });
  }
  qApp->installEventFilter(vigia_);
  // The keyboard goes on in the panel, as in a menu dropped from the keyboard.
  const QList<QWidget*> alvos = painel_->Focaveis();
  if (!alvos.isEmpty()) alvos.first()->setFocus(Qt::PopupFocusReason);
}

void RibbonTab::placePanel() {
  QWidget* janela = window();
  detail_ribbon::Move(painel_, janela);
  painel_->adjustSize();
  const QSize t = painel_->size();
  const QPoint abaixo = mapTo(janela, QPoint(0, height()));
  const int direita = mais_->mapTo(janela, QPoint(mais_->width(), 0)).x();
  painel_->move(std::clamp(direita - t.width(), 0, std::max(0, janela->width() - t.width())), abaixo.y());
}

void RibbonTab::closeOverflow() {
  if (vigia_) qApp->removeEventFilter(vigia_);
  if (!painel_) return;
  const bool foco = painel_->isAncestorOf(QApplication::focusWidget());
  painel_->hide();
  detail_ribbon::Move(painel_, this);
  if (foco && mais_->isVisible()) mais_->setFocus(Qt::PopupFocusReason);
}

// While the panel is open: a press elsewhere in its window, or Esc, closes it, as a menu closes.
bool RibbonTab::outside(QObject* o, QEvent* e) {
  if (!painel_ || !painel_->isVisible() || QApplication::activePopupWidget()) return false;
  if (e->type() == QEvent::MouseButtonPress && o->isWidgetType()) {
    auto* w = static_cast<QWidget*>(o);
    if (w->window() == painel_->window() && w != painel_ && !painel_->isAncestorOf(w) && w != mais_) closeOverflow();
  } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    QWidget* f = QApplication::focusWidget();
    if (f && (f == mais_ || painel_->isAncestorOf(f))) {
      closeOverflow();
      mais_->setFocus(Qt::PopupFocusReason);
      return true;
    }
  }
  return false;
}

bool RibbonTab::eventFilter(QObject* o, QEvent* e) {
  if (!mexendo_) {
    switch (e->type()) {
      case QEvent::LayoutRequest:
        if (o == faixa_) updateGeometry();
        scheduleRefold();
        break;
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        updateGeometry();
        scheduleRefold();
        break;
      case QEvent::EnabledChange:
        if (o == cortado_)
          for (Continuation* c : continuacoes_) c->setEnabled(cortado_->isEnabled());
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(o, e);
}

void RibbonTab::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  refold();
  faixa_->setGeometry(rect());
  if (overflowVisible()) placePanel();
}

void RibbonTab::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  refold();
  faixa_->setGeometry(rect());
}

void RibbonTab::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (overflowVisible()) closeOverflow();
}

QSize RibbonTab::sizeHint() const {
  int altura = faixa_ ? faixa_->sizeHint().height() : 0;
  if (grupos_) {
    const QMargins m = grupos_->contentsMargins();
    for (QWidget* w : items())
      if (!w->isHidden()) altura = std::max(altura, detail_ribbon::Height(w) + m.top() + m.bottom());
  }
  return {naturalWidth(), altura};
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
