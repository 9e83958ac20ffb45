// Where the keys go in a register window: a person types the moment the window, the list or a new
// record comes up, so the cursor is already where those keys belong; Escape walks a record's fields back.
#include "core/forms/Form_heranca_cadastro_Ribbon.h"

#include "core/gui/EnterComoTab.h"
#include "platform/ui/TypingFocus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <utility>

namespace qv::core::forms {

namespace detail_teclas {

// The key presses one widget gets, handed to a function; true from it keeps the key from the widget.
class TeclasDe final : public QObject {
 public:
  TeclasDe(QWidget* w, std::function<bool(QKeyEvent*)> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    return e->type() == QEvent::KeyPress && f_(static_cast<QKeyEvent*>(e));
  }

 private:
  std::function<bool(QKeyEvent*)> f_;
};

// A place of the record the user walks back to: no button (a check box or an option is a field) and no
// row of page tabs.
bool Campo(const QWidget* w) {
  if (!w || qobject_cast<const QTabBar*>(w)) return false;
  if (qobject_cast<const QAbstractButton*>(w)) return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
  return true;
}

}  // namespace detail_teclas

void TForm_heranca_cadastro_Ribbon::PreparaTeclas() {
  // The ribbon's buttons (the window's own groups too, added once the window was made) are pressed with
  // the mouse or their mnemonic: never the cursor's stop, where a space typed for a field would press
  // "Inserir".
  for (auto* b : findChildren<QToolButton*>())
    if (!cxPageControl1_->isAncestorOf(b)) b->setFocusPolicy(Qt::NoFocus);
  new detail_teclas::TeclasDe(cxGrid1_, [this](QKeyEvent* e) { return DigitaNaPesquisa(e); });
  connect(cxPageControl1_, &QTabWidget::currentChanged, this, [this](int) {
    if (cxPageControl1_->currentWidget() == tsPesquisa_) FocaPesquisa();
  });
}

QWidget* TForm_heranca_cadastro_Ribbon::CaixaDePesquisa() const {
  if (!dxLayoutControl1_->isVisible()) return nullptr;
  if (ledConsulta_->isVisible() && ledConsulta_->isEnabled() && !ledConsulta_->isReadOnly()) return ledConsulta_;
  // A window that searches by boxes of its own in the panel (the quick filter hidden): its first.
  return qv::ui::firstTypingField(dxLayoutControl1_);
}

void TForm_heranca_cadastro_Ribbon::FocaPesquisa() {
  if (!isVisible() || Incluindo || cxPageControl1_->currentWidget() != tsPesquisa_) return;
  // A box of the panel the window or the user chose keeps the cursor.
  if (QWidget* escolhido = focusWidget(); escolhido && tsPesquisa_->isAncestorOf(escolhido) && qv::ui::isTypingField(escolhido) &&
                                          escolhido != dblFiltro_)
    return;
  if (QWidget* caixa = CaixaDePesquisa()) qv::ui::focusAsTab(caixa);
  else if (cxGrid1_->isVisible()) cxGrid1_->setFocus(Qt::OtherFocusReason);
}

bool TForm_heranca_cadastro_Ribbon::DigitaNaPesquisa(QKeyEvent* e) {
  const QString texto = e->text();
  if (texto.isEmpty() || !texto.front().isPrint() || e->key() == Qt::Key_Space ||
      (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  // A list the window lets the user type into keeps its keys.
  if (cxGrid1_->editTriggers() & QAbstractItemView::AnyKeyPressed) return false;
  if (!dxLayoutControl1_->isVisibleTo(this)) ExibeAbaPesquisa(true);
  QWidget* caixa = CaixaDePesquisa();
  if (!caixa) return false;
  qv::ui::focusAsTab(caixa);
  QKeyEvent tecla(e->type(), e->key(), e->modifiers(), texto, e->isAutoRepeat(), e->count());
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : caixa, &tecla);
  return true;
}

void TForm_heranca_cadastro_Ribbon::EscapeNaJanela() {
  // The list holds nothing typed to lose: Escape closes the window.
  QWidget* w = QApplication::focusWidget();
  if (cxPageControl1_->currentWidget() != tsDados_ || !w || !tsDados_->isAncestorOf(w)) {
    close();
    return;
  }
  // The field is left going back, not taking what it holds: a code box's look-up waits (see
  // AoInformarCodigo).
  const QPointer<QWidget> saindo(w);
  w->setProperty("qvSaiPorEscape", true);
  focusNextPrevChild(false);
  if (saindo) saindo->setProperty("qvSaiPorEscape", QVariant());
  QWidget* antes = QApplication::focusWidget();
  if (antes && antes != w && tsDados_->isAncestorOf(antes) && detail_teclas::Campo(antes) && !gui::VemDepoisNaOrdem(w, antes, this))
    return;
  // No field before this one: the cursor stays, and the window closes, asking before the record is lost.
  if (saindo && antes != saindo) saindo->setFocus(Qt::ActiveWindowFocusReason);
  close();
}

void TForm_heranca_cadastro_Ribbon::EsqueceCampoAnterior() {
  // The page remembers the field it was left in, and gives it the cursor again when it comes back.
  if (QWidget* antigo = tsDados_->focusWidget()) antigo->clearFocus();
}

// Done before the click's turn is over: the keys typed right after the click (the user types the
// name at once) are read after it, and reach the field rather than the list's page the record
// replaced. The field the window chose itself (one set while its page was still hidden) keeps it. What
// the window proposed there (a series' number) is selected, so the keys typed replace it.
void TForm_heranca_cadastro_Ribbon::FocaPrimeiroCampo() {
  if (cxPageControl1_->currentWidget() != tsDados_) return;
  QWidget* escolhido = QApplication::focusWidget();
  if (!escolhido || !tsDados_->isAncestorOf(escolhido) || !qv::ui::isTypingField(escolhido)) escolhido = focusWidget();
  if (!escolhido || !tsDados_->isAncestorOf(escolhido) || !qv::ui::isTypingField(escolhido)) {
    escolhido = nullptr;
    for (QWidget* w = tsDados_->nextInFocusChain(); w && w != tsDados_; w = w->nextInFocusChain())
      if (tsDados_->isAncestorOf(w) && qv::ui::isTypingField(w)) {
        escolhido = w;
        break;
      }
  }
  qv::ui::focusAsTab(escolhido);
}

}  // namespace qv::core::forms
