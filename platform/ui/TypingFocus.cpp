#include "platform/ui/TypingFocus.h"

#include "platform/ui/AccessibleNames.h"
#include "platform/ui/TeclasAntecipadas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <optional>
#include <typeinfo>

namespace qv::ui {

namespace {

// The policy a box had before it was shut to typing, given back when it opens again.
constexpr char kPoliticaAntes[] = "qvFocoAntesDeSoLeitura";
constexpr char kFocoInicial[] = "qvFocoInicialPosto";
// A window with boxes to type in: its buttons are out of the Tab order.
constexpr char kComCampos[] = "qvJanelaComCampos";
// A dialog whose end is watched, so that the window it came up over is forgotten with it.
constexpr char kRetornoLigado[] = "qvRetornoAoDonoLigado";

// The box an inner editor belongs to (a number's, a date's or a list's line), which takes its focus.
const QWidget* Dono(const QWidget* w) {
  const QWidget* proxy = w->focusProxy();
  return proxy && proxy->isAncestorOf(w) ? proxy : w;
}

// Whether the box is shut to typing; empty for a widget that is no box.
std::optional<bool> SoLeitura(const QWidget* w) {
  if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->isReadOnly();
  if (auto* n = qobject_cast<const QAbstractSpinBox*>(w)) return n->isReadOnly();
  if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
  return std::nullopt;
}

// A read-only box leaves the Tab order (a click still reaches it, to copy what it shows), and comes
// back to it when it opens to typing again.
void OrdemDeTab(QWidget* w) {
  if (w->focusProxy()) return;
  const std::optional<bool> leitura = SoLeitura(w);
  if (!leitura) return;
  if (*leitura) {
    if (!(w->focusPolicy() & Qt::TabFocus)) return;
    w->setProperty(kPoliticaAntes, static_cast<int>(w->focusPolicy()));
    w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->focusPolicy() & ~Qt::TabFocus));
    return;
  }
  const QVariant antes = w->property(kPoliticaAntes);
  if (!antes.isValid()) return;
  w->setProperty(kPoliticaAntes, QVariant());
  // A window that set a policy of its own meanwhile keeps it.
  if (w->focusPolicy() != Qt::NoFocus && !(w->focusPolicy() & Qt::TabFocus))
    w->setFocusPolicy(static_cast<Qt::FocusPolicy>(antes.toInt()));
}

// In a window with boxes to type in, the keyboard goes from box to box: a button (a field's look-up "…",
// a panel's "Atualizar", a dialog's "Confirmar") and a row of page tabs are pressed with the mouse, by
// their mnemonic, or by Enter and Escape on a dialog's own buttons. A check box or an option is a field.
void ForaDoTab(QWidget* w) {
  const bool botao = qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w);
  if (!botao && !qobject_cast<QTabBar*>(w)) return;
  if (w->focusPolicy() & Qt::TabFocus) w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->focusPolicy() & ~Qt::TabFocus));
}

// Whether the window holds a box the user may type in, shown now or on a page not yet shown.
bool TemCaixas(const QWidget* janela) {
  for (const QWidget* w : janela->findChildren<QWidget*>()) {
    if (w->window() != janela || w->focusProxy()) continue;
    if (const std::optional<bool> leitura = SoLeitura(w); (leitura && !*leitura) || qobject_cast<const QComboBox*>(w)) return true;
  }
  return false;
}

// A scroll area around a form is no stop of the keyboard's: Tab goes on to the form's boxes inside it.
void AreaForaDoTab(QWidget* w) {
  if (qobject_cast<QScrollArea*>(w) && (w->focusPolicy() & Qt::TabFocus))
    w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->focusPolicy() & ~Qt::TabFocus));
}

bool CaixaDeTexto(const QWidget* w) {
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
  return true;
}

// What the box holds selected, so the keys typed replace it: what the program put there, never what the
// user is typing (a window still taking its first steps while the keys arrive gives the cursor to the
// box again). A date's or a time's box takes a new value whole from its first digit, and a masked box
// starts at its first blank, as Tab leaves them.
void Seleciona(QWidget* campo) {
  const auto proposto = [](QLineEdit* l) { return l && !l->isModified() && !l->isReadOnly(); };
  if (auto* l = qobject_cast<QLineEdit*>(campo)) {
    if (l->inputMask().isEmpty() && proposto(l)) l->selectAll();
  } else if (auto* n = qobject_cast<QAbstractSpinBox*>(campo); n && !qobject_cast<QDateTimeEdit*>(n)) {
    if (proposto(n->findChild<QLineEdit*>())) n->selectAll();
  } else if (auto* c = qobject_cast<QComboBox*>(campo); c && c->isEditable() && proposto(c->lineEdit())) {
    c->lineEdit()->selectAll();
  }
}

// A button a space presses (a check box or an option is a field, which a space ticks as the user means).
bool Botao(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) && !qobject_cast<const QRadioButton*>(w);
}

// Where the keys go in a window with no box to type in: never a button, where the space of a run of typing
// would press it ("Nova Chave" made a key). Its list of rows, where it has one; else the window itself, from
// which Tab reaches its buttons and Enter presses its default one (the button the keys would have gone to,
// in a dialog, where it would have been the default by having them).
void SemBotao(QWidget* janela, QWidget* botao) {
  for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
    if (w->window() == janela && qobject_cast<QAbstractItemView*>(w) && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  if (auto* b = qobject_cast<QPushButton*>(botao); b && b->autoDefault() && qobject_cast<QDialog*>(janela)) {
    bool outro = false;
    for (const QPushButton* p : janela->findChildren<QPushButton*>()) outro = outro || (p->isDefault() && p->isVisible());
    if (!outro) b->setDefault(true);
  }
  janela->setFocus(Qt::OtherFocusReason);
}

// The widget that gets the keys when the window is made active with none of its own: the first of its Tab
// order, as Qt gives it.
QWidget* PrimeiroDoTab(QWidget* janela) {
  for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
    if (w->window() == janela && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) return w;
  return nullptr;
}

// A message box offers its buttons to be answered: a run's keys are kept from them (TeclasAntecipadas), and
// a key typed after it is read is the answer.
bool SoPerguntas(const QWidget* janela) { return qobject_cast<const QMessageBox*>(janela) != nullptr; }

// Once the window's own steps of its first show are over: the field it chose keeps the cursor, what it
// holds selected; a window that chose none, or a button, gets its first box to type in, and, with none,
// no button.
void FocoInicial(QWidget* janela) {
  QWidget* escolhido = janela->focusWidget();
  if (escolhido && janela->isAncestorOf(escolhido) && isTypingField(escolhido)) {
    Seleciona(const_cast<QWidget*>(Dono(escolhido)));
    return;
  }
  // A list the window put the cursor in is where it wants the keys (arrows and Enter to pick a row).
  if (escolhido && janela->isAncestorOf(escolhido) && escolhido->isVisible() && qobject_cast<QAbstractItemView*>(escolhido))
    return;
  if (QWidget* campo = firstTypingField(janela)) {
    focusAsTab(campo);
    return;
  }
  if (SoPerguntas(janela)) return;
  if (escolhido && janela->isAncestorOf(escolhido) && Botao(escolhido)) SemBotao(janela, escolhido);
  else if (!escolhido && Botao(PrimeiroDoTab(janela))) SemBotao(janela, PrimeiroDoTab(janela));
}

// A box shut to typing under the cursor (a look-up the user's Tab started fills a record and locks the box
// the Tab had just reached): the cursor goes on to the next box, as Tab goes past a shut one, once the
// look-up's turn is over.
void SaiDaCaixaFechada(QWidget* w) {
  if (!SoLeitura(w).value_or(false) || w->focusProxy()) return;
  QMetaObject::invokeMethod(
      w,
      [caixa = QPointer<QWidget>(w)] {
        if (!caixa || QApplication::focusWidget() != caixa || !SoLeitura(caixa).value_or(false)) return;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(caixa, &tab);
      },
      Qt::QueuedConnection);
}

// A window with boxes to type in; once it has one, it keeps the mark (a window still being made may
// not have its boxes yet when its first widgets are polished).
bool ComCampos(QWidget* janela) {
  if (janela->property(kComCampos).toBool()) return true;
  if (!TemCaixas(janela)) return false;
  janela->setProperty(kComCampos, true);
  return true;
}

// The class a window had when it first came up, against which a window whose destructor has reached its
// Qt base (where `typeid` answers that base) is told apart.
constexpr const char* kTipo = "qvTipoDaJanela";

bool EmDestruicao(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (w->isWindow()) {
      const QVariant tipo = w->property(kTipo);
      if (tipo.isValid() && tipo.toByteArray() != QByteArray(typeid(*w).name())) return true;
    }
  return false;
}

// The notice of keys a box refused: beside the box, over whatever lies there, taking no keys (a tooltip
// would go at the next key of the run, before it was read). One for the program, said again for each refusal;
// it goes after a few seconds, or with its box.
class AvisoDeRecusa final : public QLabel {
 public:
  static constexpr int kMostradoMs = 4000;
  AvisoDeRecusa() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("RecusaDigitacao"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(4);
    setWordWrap(true);
    setMaximumWidth(420);
    fim_.setSingleShot(true);
    connect(&fim_, &QTimer::timeout, this, &QWidget::close);
  }
  void Mostra(QWidget* caixa, const QString& porque) {
    if (caixa_ != caixa) {
      if (caixa_) disconnect(caixa_, nullptr, this, nullptr);
      caixa_ = caixa;
      connect(caixa, &QObject::destroyed, this, &QWidget::close);
    }
    setText(porque);
    setAccessibleName(porque);
    adjustSize();
    // Under the box, or over it where the screen ends first.
    const QRect tela = caixa->screen() ? caixa->screen()->availableGeometry() : QRect();
    QPoint onde = caixa->mapToGlobal(QPoint(0, caixa->height() + 2));
    if (tela.isValid()) {
      if (onde.y() + height() > tela.bottom()) onde.setY(caixa->mapToGlobal(QPoint(0, 0)).y() - height() - 2);
      onde.setX(std::clamp(onde.x(), tela.left(), std::max(tela.left(), tela.right() - width())));
    }
    move(onde);
    show();
    raise();
    fim_.start(kMostradoMs);
  }

 private:
  QPointer<QWidget> caixa_;
  QTimer fim_;
};

QPointer<AvisoDeRecusa>& Aviso() {
  static QPointer<AvisoDeRecusa> aviso;
  return aviso;
}

// A closed list searched by the caption typed (see searchByCaption).
class ProcuraPorLegenda final : public QObject {
 public:
  explicit ProcuraPorLegenda(QComboBox* lista) : QObject(lista), lista_(lista) { lista->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: return Tecla(static_cast<QKeyEvent*>(e));
      // The letters typed a moment before the user clicked the list or came back to it belong to a search
      // that is over: "N" typed then is not read as the end of an earlier "S".
      case QEvent::MouseButtonPress:
      case QEvent::FocusIn:
      case QEvent::FocusOut: procura_.clear(); break;
      default: break;
    }
    return false;
  }

 private:
  // Qt's own search opens the list at a space, so no caption of two words could be typed ("REMESSA
  // REGISTRAR" went to "REMESSA" and the rest of it into the open list), and drops in silence what names
  // no item. Shift for a capital, and an accent's dead key, come between the letters of one caption; any
  // other key that is no text does what the list always did.
  bool Tecla(QKeyEvent* e) {
    if (lista_->isEditable()) return false;
    const QString texto = e->text();
    const int tecla = e->key();
    if (texto.isEmpty() && (tecla == Qt::Key_Shift || tecla == Qt::Key_CapsLock || tecla == Qt::Key_AltGr ||
                            (tecla >= Qt::Key_Dead_Grave && tecla <= Qt::Key_Dead_Longsolidusoverlay)))
      return false;
    const bool continua = !procura_.isEmpty() && ultima_.isValid() && !ultima_.hasExpired(QApplication::keyboardInputInterval());
    if ((e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || texto.size() != 1 ||
        !texto.at(0).isPrint()) {
      procura_.clear();
      return false;
    }
    e->accept();
    // A space opens no list: before any letter it is nothing to search.
    if (texto.at(0).isSpace() && !continua) {
      procura_.clear();
      return true;
    }
    procura_ = (continua ? procura_ : QString()) + texto;
    ultima_.start();
    const int achado = Procura();
    if (achado < 0) {
      refuseTyping(lista_, Recusa());
    } else if (achado != lista_->currentIndex()) {
      lista_->setCurrentIndex(achado);
      emit lista_->activated(achado);
      emit lista_->textActivated(lista_->itemText(achado));
    }
    return true;
  }

  // The first item whose caption starts with what was typed; where none does, from three characters on,
  // the first holding it ("gasolina" in "101 - Gasolinas, exceto..."); one letter typed again, the next
  // item after the current one starting with it.
  int Procura() const {
    const int n = lista_->count();
    for (int i = 0; i < n; ++i)
      if (lista_->itemText(i).startsWith(procura_, Qt::CaseInsensitive)) return i;
    for (int i = 0; i < n && procura_.size() >= 3; ++i)
      if (lista_->itemText(i).contains(procura_, Qt::CaseInsensitive)) return i;
    if (procura_.count(procura_.at(0)) == procura_.size())
      for (int k = 1; k <= n; ++k) {
        const int i = (lista_->currentIndex() + k + n) % n;
        if (lista_->itemText(i).startsWith(procura_.at(0), Qt::CaseInsensitive)) return i;
      }
    return -1;
  }

  // What the list says when the keys name none of its items: what was typed and what it offers.
  QString Recusa() const {
    constexpr int kMostradas = 6;
    const QString legenda = captionOf(lista_);
    const auto frase = [&legenda](QString t) { return legenda.isEmpty() ? t.replace(0, 1, t.at(0).toUpper()) : legenda + QStringLiteral(": ") + t; };
    if (lista_->count() == 0) return frase(QStringLiteral("a lista está vazia."));
    QStringList opcoes;
    for (int i = 0; i < lista_->count() && i < kMostradas; ++i) opcoes << lista_->itemText(i);
    if (lista_->count() > kMostradas) opcoes << QStringLiteral("…");
    return frase(QStringLiteral("nenhuma opção começa com \"%1\" (%2).").arg(procura_, opcoes.join(QStringLiteral(", "))));
  }

  QComboBox* lista_;
  QString procura_;  // what was typed into the closed list since the search began
  QElapsedTimer ultima_;
};

constexpr char kProcuraLigada[] = "qvProcuraPorLegenda";

class Regras final : public QObject {
 public:
  explicit Regras(QApplication& app) : QObject(&app) {
    app.installEventFilter(this);
    // A box the program gives the focus to is selected once its own handling of the focus is over (a
    // number's box shows its figure for typing then).
    connect(&app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
      if (!agora || agora != focado_) return;
      focado_ = nullptr;
      Seleciona(const_cast<QWidget*>(Dono(agora)));
    });
  }

  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (!alvo->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(alvo);
    switch (evento->type()) {
      case QEvent::Polish:
        if (auto* lista = qobject_cast<QComboBox*>(w)) searchByCaption(lista);
        OrdemDeTab(w);
        AreaForaDoTab(w);
        if (QWidget* janela = w->window(); janela && janela != w && ComCampos(janela)) ForaDoTab(w);
        break;
      case QEvent::ReadOnlyChange:
        OrdemDeTab(w);
        SaiDaCaixaFechada(w);
        break;
      case QEvent::FocusOut:
        // A window deleted while still on the screen hides itself from its base class's destructor, its own
        // members already gone: a box losing the focus then would run the window's handlers (a field's
        // "editing finished") on what is left of it. The box says nothing.
        if (EmDestruicao(w)) return true;
        break;
      case QEvent::FocusIn:
        // By the program (setFocus), not by a click, Tab (which selects already) or a window coming back.
        focado_ = static_cast<QFocusEvent*>(evento)->reason() == Qt::OtherFocusReason ? w : nullptr;
        break;
      case QEvent::Hide:
        if (w->isWindow() && w->windowType() == Qt::Dialog) DevolveAoDono(w);
        break;
      case QEvent::Show:
        if (w->isWindow() && w->windowType() == Qt::Dialog) LembraDono(w);
        if (w->isWindow() && !w->property(kTipo).isValid()) w->setProperty(kTipo, QByteArray(typeid(*w).name()));
        if (w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog || w->windowType() == Qt::Tool) &&
            !w->testAttribute(Qt::WA_ShowWithoutActivating) && !w->property(kFocoInicial).toBool()) {
          w->setProperty(kFocoInicial, true);
          if (ComCampos(w))
            for (QWidget* filho : w->findChildren<QWidget*>())
              if (filho->window() == w) ForaDoTab(filho);
          // Before the window's own show steps, which may choose another field, and before it is made the
          // active one, which would otherwise give the cursor to the first widget of its Tab order.
          if (QWidget* primeiro = firstTypingField(w); primeiro && !w->focusWidget()) focusAsTab(primeiro);
          else if (!primeiro && !w->focusWidget() && !SoPerguntas(w) && Botao(PrimeiroDoTab(w))) SemBotao(w, PrimeiroDoTab(w));
          // After the steps the window's own show posts (its first search, a page it brings forward).
          QMetaObject::invokeMethod(
              this,
              [janela = QPointer<QWidget>(w)] {
                if (janela && janela->isVisible()) FocoInicial(janela);
              },
              Qt::QueuedConnection);
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  // The window a dialog came up over, and the widget of it that had the keys then.
  struct Retorno {
    QPointer<QWidget> janela, foco;
  };
  void LembraDono(QWidget* dialogo) {
    QWidget* janela = dialogo->parentWidget() ? dialogo->parentWidget()->window() : QApplication::activeWindow();
    if (!janela || janela == dialogo) return;
    QWidget* foco = QApplication::focusWidget();
    retornos_[dialogo] = {janela, foco && foco->window() == janela ? foco : janela->focusWidget()};
    if (dialogo->property(kRetornoLigado).toBool()) return;
    dialogo->setProperty(kRetornoLigado, true);
    connect(dialogo, &QObject::destroyed, this, [this, dialogo] { retornos_.erase(dialogo); });
  }
  // A dialog that closes (a question, a look-up, a message) hands the keys back to the window it came up
  // over: a screen without a window manager, and some that have one, leave no window active, and the
  // window's shortcuts ("Alt+S" for "Salvar") then reach nothing until the user clicks it. Once the
  // closing's own steps are over: a field the dialog's caller moved the cursor on to keeps it.
  void DevolveAoDono(QWidget* dialogo) {
    const auto it = retornos_.find(dialogo);
    if (it == retornos_.end()) return;
    const Retorno dono = it->second;
    retornos_.erase(it);
    QMetaObject::invokeMethod(
        this,
        [dono] {
          if (!dono.janela || !dono.janela->isVisible()) return;
          QWidget* ativa = QApplication::activeWindow();
          if (ativa && ativa != dono.janela && ativa->isVisible()) return;  // another window the user went to
          // The window's own choice of field stands (the one the dialog's caller moved the cursor on to): its
          // activation gives the keys to it. The box that had them goes back only where the window has none.
          QWidget* escolhido = dono.janela->focusWidget();
          if ((!escolhido || !escolhido->isVisible() || !escolhido->isEnabled()) && dono.foco &&
              dono.foco->window() == dono.janela && dono.foco->isVisible() && dono.foco->isEnabled())
            dono.foco->setFocus(Qt::ActiveWindowFocusReason);
          if (ativa != dono.janela) dono.janela->activateWindow();
        },
        Qt::QueuedConnection);
  }

  QPointer<QWidget> focado_;
  std::map<QWidget*, Retorno> retornos_;
};

}  // namespace

bool isTypingField(const QWidget* w) {
  if (!w) return false;
  w = Dono(w);
  if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
  if (const std::optional<bool> leitura = SoLeitura(w)) return !*leitura;
  return qobject_cast<const QComboBox*>(w) != nullptr;
}

QWidget* firstTypingField(QWidget* janela) {
  if (!janela) return nullptr;
  QWidget* lista = nullptr;
  for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
    if (w->window() != janela->window() || !janela->isAncestorOf(w) || !isTypingField(w)) continue;
    auto* campo = const_cast<QWidget*>(Dono(w));
    if (CaixaDeTexto(campo)) return campo;
    if (!lista) lista = campo;
  }
  return lista;
}

void searchByCaption(QComboBox* lista) {
  if (!lista || lista->property(kProcuraLigada).toBool()) return;
  lista->setProperty(kProcuraLigada, true);
  new ProcuraPorLegenda(lista);
}

void refuseTyping(QWidget* caixa, const QString& porque) {
  if (!caixa || porque.isEmpty()) return;
  QApplication::beep();
  if (!Aviso()) Aviso() = new AvisoDeRecusa;
  Aviso()->Mostra(caixa, porque);
}

void focusAsTab(QWidget* campo) {
  if (!campo) return;
  if (QApplication::focusWidget() != campo && campo->window()->focusWidget() != campo) campo->setFocus(Qt::TabFocusReason);
  // Tab's own selection comes with the focus only in the active window: a window still coming up, or one
  // a question left inactive, is selected here.
  Seleciona(campo);
}

void typingFocusRules(QApplication& app) {
  if (app.property("qvRegrasDoFoco").toBool()) return;
  app.setProperty("qvRegrasDoFoco", true);
  new Regras(app);
  keysFollowWindowsComingUp(app);
}

}  // namespace qv::ui
