/*
 * Shows message boxes, text prompts, a wait window and a balloon through Qt Widgets, on the GUI
 * thread. Each modal call first creates a WaitLowered, which clears the way for the box and puts
 * the other windows back when the call ends. The wait window lives from the first showWait to
 * closeWait and is reused in between. It and the balloon are held by QPointer, so a window
 * destroyed elsewhere reads as null here.
 */
#include "platform/ui/QtUiService.h"

#include "platform/ui/Balloon.h"
#include "platform/ui/TeclasAntecipadas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace qv::ui {

namespace detail_qtui {

// Also fails when there is no application object. Q_ASSERT_X disappears from builds without Qt's
// debug checks, so callers cannot count on it there.
void assertGuiThread() {
  Q_ASSERT_X(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread(),
             "qv::ui", "message boxes and the wait screen belong to the GUI thread");
}

QMessageBox::Icon icon(MessageKind kind) {
  // Without a default case, the compiler can warn when a new MessageKind is left out.
  switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Question: return QMessageBox::Question;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Warning: return QMessageBox::Warning;
  }
  return QMessageBox::NoIcon;
}

// Has to run before exec: changing a window flag on a box already shown would hide it.
void prepareBox(QMessageBox& box, MessageKind kind, const QString& caption, const QString& text) {
  box.setObjectName(QStringLiteral("Mensagem"));
  box.setWindowTitle(caption);
  box.setIcon(icon(kind));
  box.setText(displayText(text));
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// It has no parent, so whoever creates it must delete it. It shows without activating, which
// leaves the keyboard focus with the window the user was in.
class WaitScreen : public QFrame {
 public:
  WaitScreen() : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TelaEspera"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("lblMensagem"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumWidth(320);
    label_->setWordWrap(true);
    QFont f = label_->font();
    f.setPointSizeF(f.pointSizeF() * 1.2);
    label_->setFont(f);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 18, 24, 18);
    l->addWidget(label_);
  }
  void setText(const QString& t) { label_->setText(displayText(t)); }

 private:
  QLabel* label_;
};

// The size is settled first because the move is computed from it. With no active window, the
// position is left to the window system.
void centre(QWidget* w) {
  w->adjustSize();
  QWidget* ativa = QApplication::activeWindow();
  const QRect area = ativa ? ativa->frameGeometry() : QRect();
  if (area.isValid()) w->move(area.center() - w->rect().center());
}

}  // namespace detail_qtui

// A scope guard: the constructor lowers the windows and the destructor restores them, on whichever
// path the caller returns.
class QtUiService::WaitLowered {
 public:
  // While a box is up the program waits for the user, not the user for the program: the wait window
  // leaves the screen (and comes back after, for the work that may follow). Every other stay-on-top
  // window drops the flag, so the box is the one on top; the balloon, a tooltip-like notice, is left
  // alone.
  explicit WaitLowered(QtUiService& ui) : ui_(ui) {
    // Hidden before the loop below, which skips invisible windows; the wait window therefore never
    // enters baixadas_ and is restored by its own rule.
    if (ui_.wait_ && ui_.wait_->isVisible()) {
      escondida_ = ui_.wait_;
      escondida_->hide();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) continue;
      if (w->windowType() == Qt::ToolTip) continue;
      w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
      w->show();  // changing window flags hides the window
      baixadas_.append(w);
    }
  }
  ~WaitLowered() {
    // A window may have been destroyed while the box ran its event loop; its QPointer is then
    // null.
    for (const QPointer<QWidget>& w : baixadas_) {
      if (!w) continue;
      w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
      w->show();
    }
    // Closed meanwhile (the box's caller ended its wait): nothing comes back.
    if (escondida_ && escondida_ == ui_.wait_) escondida_->show();
  }

 private:
  QtUiService& ui_;
  QPointer<QWidget> escondida_;
  QList<QPointer<QWidget>> baixadas_;
};

// The service may be built before the application object, in which case this call is skipped.
QtUiService::QtUiService() {
  if (QCoreApplication::instance()) TeclasAntecipadas::AcompanhaEntradas();
}

QtUiService::~QtUiService() {
  // Widgets cannot be deleted once the application object is gone (the service may outlive it).
  if (!QCoreApplication::instance()) return;
  // The wait window belongs to the service and is deleted; the balloon is only closed.
  delete wait_.data();
  if (balloon_) balloon_->close();
}

// True for "Sim" and for any kind that is not a question; false only when a question is not
// answered with "Sim".
bool QtUiService::message(MessageKind kind, const QString& text) {
  detail_qtui::assertGuiThread();
  // Declared before the box so that it outlives it: the other windows come back on top only after
  // the box is gone.
  WaitLowered baixa(*this);
  QMessageBox box(QApplication::activeWindow());
  detail_qtui::prepareBox(box, kind, kTitle, text);
  if (kind == MessageKind::Question) {
    QPushButton* sim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton* nao = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    sim->setObjectName(QStringLiteral("btnSim"));
    nao->setObjectName(QStringLiteral("btnNao"));
    box.setDefaultButton(nao);
    // Esc or closing the box counts as "Não", and so does Enter while the default button is
    // untouched, so nothing is confirmed by accident.
    box.setEscapeButton(nao);
    // Declared after the box, so it is destroyed while the box it points to still exists.
    TeclasAntecipadas antecipadas(&box);
    box.exec();
    return box.clickedButton() == sim;
  }
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
  TeclasAntecipadas antecipadas(&box);
  box.exec();
  return true;
}

bool QtUiService::input(const QString& caption, const QString& label, QString& value) {
  return inputText(caption, label, value, false);
}

bool QtUiService::inputSecret(const QString& caption, const QString& label, QString& value) {
  return inputText(caption, label, value, true);
}

// The incoming value is the text the prompt starts with. Cancelling returns false and leaves it
// unchanged.
bool QtUiService::inputText(const QString& caption, const QString& label, QString& value, bool secret) {
  detail_qtui::assertGuiThread();
  WaitLowered baixa(*this);
  bool ok = false;
  const QString texto = QInputDialog::getText(QApplication::activeWindow(), caption.isEmpty() ? kTitle : caption,
                                              label, secret ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
  if (ok) value = texto;
  return ok;
}

// Returns the position of the pressed button in `buttons`, whatever order the platform lays them
// out in.
int QtUiService::choice(MessageKind kind, const QString& caption, const QString& text, const QStringList& buttons) {
  detail_qtui::assertGuiThread();
  WaitLowered baixa(*this);
  QMessageBox box(QApplication::activeWindow());
  detail_qtui::prepareBox(box, kind, caption.isEmpty() ? kTitle : caption, text);
  QList<QAbstractButton*> criados;
  for (const QString& legenda : buttons) criados.append(box.addButton(legenda, QMessageBox::ActionRole));
  if (criados.isEmpty()) box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  TeclasAntecipadas antecipadas(&box);
  box.exec();
  // indexOf gives -1 for a button outside the list, such as the OK added when `buttons` is empty.
  return static_cast<int>(criados.indexOf(box.clickedButton()));
}

void QtUiService::showWait(const QString& text, bool stayOnTop) {
  detail_qtui::assertGuiThread();
  // The cast holds because showWait is the only place that sets wait_, and it stores a WaitScreen.
  auto* tela = static_cast<detail_qtui::WaitScreen*>(wait_.data());
  const bool nova = tela == nullptr;
  if (nova) {
    tela = new detail_qtui::WaitScreen;
    wait_ = tela;
    // stayOnTop counts only when the window is created; later calls keep the first choice until
    // closeWait. The flag is set before show, since changing it afterwards would hide the window.
    waitOnTop_ = stayOnTop;
    tela->setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
  }
  tela->setText(text);
  // A window already on screen only changes its text and keeps its place.
  if (nova || !tela->isVisible()) {
    detail_qtui::centre(tela);
    tela->show();
  }
  if (waitOnTop_) tela->raise();
  // repaint draws at once instead of waiting for the event loop, which the caller's work is about
  // to hold up.
  tela->repaint();
  // Server calls run on this thread right after; let the window paint without letting the user
  // start anything else meanwhile.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Deletes at once rather than with deleteLater, so the window is gone on return even if no event
// loop runs. Without a wait window, the call does nothing.
void QtUiService::closeWait() {
  detail_qtui::assertGuiThread();
  delete wait_.data();
  wait_.clear();
}

// Also false while a box has the wait window hidden.
bool QtUiService::waitVisible() const { return wait_ && wait_->isVisible(); }

// One balloon at a time: the previous one is closed first. A path selects the other auto-hide
// time.
void QtUiService::balloon(const QString& text, const QString& path, MessageKind kind) {
  detail_qtui::assertGuiThread();
  if (balloon_) balloon_->close();
  auto* b = new Balloon(text, path, path.isEmpty() ? Balloon::kAutoHideMs : Balloon::kAutoHideWithPathMs, kind);
  balloon_ = b;
  b->popUp();
}

QWidget* QtUiService::waitWidget() const { return wait_.data(); }
Balloon* QtUiService::currentBalloon() const { return balloon_.data(); }

// Registers a factory rather than an instance; each run builds a new service and hands over its
// ownership.
void useQtServiceByDefault() {
  setDefaultService([] { return std::make_unique<QtUiService>(); });
}

}  // namespace qv::ui
