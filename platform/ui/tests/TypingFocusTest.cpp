// Where the keys go: a window comes up in its first box, Tab passes read-only boxes and look-up
// buttons, and a box the program puts the cursor in has its proposed value selected.
#include "platform/ui/TypingFocus.h"

#include "platform/ui/TeclasAntecipadas.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv::ui {
namespace {

void Mostra(QWidget& janela) {
  janela.show();
  QApplication::setActiveWindow(&janela);
  QTest::qWaitForWindowActive(&janela);
  QApplication::processEvents();
  QApplication::processEvents();
}

TEST(TypingFocus, AWindowComesUpInItsFirstBoxToTypeInNeverOnAButton) {
  typingFocusRules(*static_cast<QApplication*>(QApplication::instance()));
  // As a register window's ribbon: buttons first, a list of fields to search by, then the box.
  QWidget janela;
  auto* inserir = new QToolButton;
  inserir->setText(QStringLiteral("Inserir"));
  auto* campoDaBusca = new QComboBox;
  campoDaBusca->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
  auto* codigo = new QLineEdit(QStringLiteral("17"));
  codigo->setReadOnly(true);
  auto* busca = new QLineEdit;
  auto* coluna = new QVBoxLayout(&janela);
  for (QWidget* w : {static_cast<QWidget*>(inserir), static_cast<QWidget*>(campoDaBusca), static_cast<QWidget*>(codigo),
                     static_cast<QWidget*>(busca)})
    coluna->addWidget(w);
  Mostra(janela);
  EXPECT_EQ(QApplication::focusWidget(), busca);
  QTest::keyClicks(busca, QStringLiteral("SABAO EM PO"));
  EXPECT_EQ(busca->text(), QStringLiteral("SABAO EM PO"));
}

// The notice beside a box that refused keys, or empty where none shows.
QString Recusa() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("RecusaDigitacao") && w->isVisible()) return static_cast<QLabel*>(w)->text();
  return {};
}

void Fecha(QWidget* w) {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->objectName() == QStringLiteral("RecusaDigitacao")) t->close();
  if (w) w->close();
}

// A window with no box to type in (a list of keys and its "Nova Chave"; a dialog of two buttons) comes up
// with the keys on no button: the space of a run typed as it opens presses nothing. Tab still reaches the
// buttons, and Enter presses the dialog's default.
TEST(TypingFocus, AWindowWithNoBoxComesUpWithTheKeysOnNoButton) {
  typingFocusRules(*static_cast<QApplication*>(QApplication::instance()));
  QWidget chaves(nullptr, Qt::Tool);
  int criadas = 0;
  auto* nova = new QPushButton(QStringLiteral("Nova Chave"));
  QObject::connect(nova, &QPushButton::clicked, [&criadas] { ++criadas; });
  auto* lista = new QTableWidget(0, 3);
  auto* coluna = new QVBoxLayout(&chaves);
  coluna->addWidget(nova);
  coluna->addWidget(new QPushButton(QStringLiteral("Remover Chave")));
  coluna->addWidget(lista);
  Mostra(chaves);
  EXPECT_EQ(QApplication::focusWidget(), lista) << "the window came up on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
  ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
  for (const char c : {'a', ' ', 'b'}) QTest::keyClick(QGuiApplication::focusWindow(), c);
  EXPECT_EQ(criadas, 0) << "a space typed as the window came up pressed \"Nova Chave\"";
  Fecha(&chaves);

  QDialog pergunta;
  int confirmado = 0;
  auto* confirmar = new QPushButton(QStringLiteral("Confirmar"));
  QObject::connect(confirmar, &QPushButton::clicked, [&confirmado] { ++confirmado; });
  auto* linha = new QHBoxLayout(&pergunta);
  linha->addWidget(confirmar);
  linha->addWidget(new QPushButton(QStringLiteral("Cancelar")));
  Mostra(pergunta);
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(QApplication::focusWidget())) << "the dialog came up on a button";
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space);
  EXPECT_EQ(confirmado, 0);
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
  EXPECT_EQ(confirmado, 1) << "Enter no longer presses the button the keys would have gone to";
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(QApplication::focusWidget())) << "Tab reaches no button";
  Fecha(&pergunta);
}

// A closed list, the window's first field (as a search's "Sem Filtro" before its shut box), takes what
// is typed as the caption of an item, its spaces included: no space opens it. Keys that name none of its
// items are refused beside it, naming it and what it offers; Alt+Down opens it.
TEST(TypingFocus, AClosedListTakesACaptionTypedWithItsSpacesAndSaysWhatItDoesNotOffer) {
  typingFocusRules(*static_cast<QApplication*>(QApplication::instance()));
  QWidget janela;
  auto* rotulo = new QLabel(QStringLiteral("&Grupo:"));
  auto* grupo = new QComboBox;
  grupo->addItems({QStringLiteral("ALIMENTOS"), QStringLiteral("PRODUTOS DE LIMPEZA"), QStringLiteral("BEBIDAS")});
  rotulo->setBuddy(grupo);
  auto* busca = new QLineEdit;
  busca->setEnabled(false);
  auto* linha = new QHBoxLayout(&janela);
  linha->addWidget(rotulo);
  linha->addWidget(grupo);
  linha->addWidget(busca);
  Mostra(janela);
  ASSERT_EQ(QApplication::focusWidget(), grupo);
  int escolhas = 0;
  QObject::connect(grupo, &QComboBox::activated, [&escolhas] { ++escolhas; });
  for (const QString& caso : {QStringLiteral(" "), QStringLiteral("PRODUTOS DE LIMPEZA"), QStringLiteral("bebidas")}) {
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(grupo, caso);
    EXPECT_FALSE(grupo->view()->isVisible()) << "\"" << caso.toStdString() << "\" opened the list";
    grupo->hidePopup();
  }
  EXPECT_EQ(grupo->currentText(), QStringLiteral("BEBIDAS"));
  EXPECT_EQ(escolhas, 2) << "a choice typed is taken as one made with the mouse";
  EXPECT_TRUE(Recusa().isEmpty()) << Recusa().toStdString();

  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(grupo, QStringLiteral("JOAO 12"));
  EXPECT_EQ(grupo->currentText(), QStringLiteral("BEBIDAS"));
  EXPECT_FALSE(grupo->view()->isVisible());
  EXPECT_EQ(Recusa(), QStringLiteral("Grupo: nenhuma opção começa com \"JOAO 12\" (ALIMENTOS, PRODUTOS DE LIMPEZA, BEBIDAS)."));
  EXPECT_EQ(QApplication::focusWidget(), grupo) << "the notice took the keys";
  QTest::keyClick(grupo, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(grupo->view()->isVisible()) << "Alt+Down opens the list";
  grupo->hidePopup();
  grupo->clear();
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(grupo, QStringLiteral("A"));
  EXPECT_EQ(Recusa(), QStringLiteral("Grupo: a lista está vazia."));
  Fecha(&janela);
}

TEST(TypingFocus, TabGoesToTheNextBoxToTypeInPastReadOnlyBoxesAndLookUpButtons) {
  typingFocusRules(*static_cast<QApplication*>(QApplication::instance()));
  QWidget janela;
  auto* codigo = new QLineEdit;
  auto* procura = new QToolButton;
  procura->setText(QStringLiteral("..."));
  auto* nome = new QLineEdit;
  nome->setReadOnly(true);
  auto* numero = new QLineEdit;
  auto* quantidade = new QSpinBox;
  auto* linha = new QHBoxLayout;
  linha->addWidget(codigo);
  linha->addWidget(procura);
  linha->addWidget(nome);
  auto* coluna = new QVBoxLayout(&janela);
  coluna->addLayout(linha);
  coluna->addWidget(numero);
  coluna->addWidget(quantidade);
  Mostra(janela);
  ASSERT_EQ(QApplication::focusWidget(), codigo);
  QTest::keyClick(codigo, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), numero);
  QTest::keyClick(numero, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), codigo);
  // A box opened to typing comes back into the Tab order; shut again, it leaves it.
  nome->setReadOnly(false);
  QTest::keyClick(codigo, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), nome);
  nome->setReadOnly(true);
  quantidade->setReadOnly(true);
  numero->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(numero, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), codigo) << "a read-only number box is passed too";
  // A click still reaches a read-only box, to copy what it shows.
  EXPECT_NE(nome->focusPolicy() & Qt::ClickFocus, 0);
}

TEST(TypingFocus, ADialogsProposedValueIsReplacedByWhatIsTyped) {
  typingFocusRules(*static_cast<QApplication*>(QApplication::instance()));
  // As the numbering dialog of a document's first "Inserir": its number and series start at 1.
  QDialog dialogo;
  auto* numero = new QLineEdit(QStringLiteral("1"));
  auto* serie = new QLineEdit(QStringLiteral("1"));
  auto* confirmar = new QPushButton(QStringLiteral("Confirmar"));
  auto* coluna = new QVBoxLayout(&dialogo);
  coluna->addWidget(numero);
  coluna->addWidget(serie);
  coluna->addWidget(confirmar);
  Mostra(dialogo);
  ASSERT_EQ(QApplication::focusWidget(), numero);
  QTest::keyClick(numero, Qt::Key_7);
  EXPECT_EQ(numero->text(), QStringLiteral("7"));
  // A field the program sends the cursor to (back to a refused one, on to the next a look-up names)
  // has what it holds selected, as Tab selects it; a click places the cursor where it lands.
  serie->setFocus();
  QTest::keyClick(serie, Qt::Key_3);
  EXPECT_EQ(serie->text(), QStringLiteral("3"));
  numero->setFocus(Qt::MouseFocusReason);
  numero->setCursorPosition(1);
  QTest::keyClick(numero, Qt::Key_2);
  EXPECT_EQ(numero->text(), QStringLiteral("72"));
}

// A dialog deleted while still on the screen, the cursor in a box whose "editing finished" reads the
// dialog's own members: the base class's destructor hides it, and the box losing the focus then must not
// call into the part already destroyed (it read a freed string, and the program fell).
TEST(TypingFocus, ADialogDeletedOnTheScreenRunsNoHandlerOfItsDestroyedPart) {
  typingFocusRules(*static_cast<QApplication*>(QApplication::instance()));
  static bool destruida = false;
  static int depois = 0;
  struct Dialogo : QDialog {
    std::string modelo = std::string(64, 'x');
    QLineEdit* campo = new QLineEdit(this);
    Dialogo() {
      new QHBoxLayout(this);
      layout()->addWidget(campo);
      connect(campo, &QLineEdit::editingFinished, this, [this] {
        if (destruida) ++depois;
        (void)modelo.size();
      });
    }
    ~Dialogo() override { destruida = true; }
  };
  auto* d = new Dialogo;
  Mostra(*d);
  ASSERT_EQ(QApplication::focusWidget(), d->campo) << "the cursor in the box, as a person leaves it";
  QTest::keyClicks(d->campo, QStringLiteral("40"));
  delete d;
  EXPECT_EQ(depois, 0) << "the box's handler ran on a dialog half destroyed";
}

// Whatever dialog a window opens (a question, a message, a dialog of its own, each with or without the
// window as its parent), once it closes the keys a person types reach the window again, in the box that
// had them: the window's "Alt+S" presses its "Salvar". A screen with no window manager left no window
// active after a dialog, and the keys reached nothing until a click.
TEST(TypingFocus, AfterAnyDialogClosesTheKeysGoBackToTheWindowUnderIt) {
  typingFocusRules(*static_cast<QApplication*>(QApplication::instance()));
  // As the program presses a mnemonic's button: at once, not after the button's animation.
  mnemonicsClickAtOnce(*static_cast<QApplication*>(QApplication::instance()));
  QWidget janela;
  auto* coluna = new QVBoxLayout(&janela);
  auto* campo = new QLineEdit;
  auto* salvar = new QPushButton(QStringLiteral("&Salvar"));
  int salvo = 0;
  QObject::connect(salvar, &QPushButton::clicked, [&salvo] { ++salvo; });
  coluna->addWidget(new QLineEdit);
  coluna->addWidget(campo);
  coluna->addWidget(salvar);
  Mostra(janela);
  campo->setFocus();
  QApplication::processEvents();
  // Each closes itself as soon as it is up, as the user's Enter would.
  const auto fecha = [](QDialog* d) { QTimer::singleShot(0, d, [d] { d->accept(); }); };
  const std::vector<std::pair<const char*, std::function<void()>>> dialogos = {
      {"a question of the window",
       [&] {
         QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Quorvane"), QStringLiteral("Deseja continuar?"),
                              QMessageBox::Yes | QMessageBox::No, &janela);
         fecha(&pergunta);
         pergunta.exec();
       }},
      {"a message with no parent",
       [&] {
         QMessageBox aviso(QMessageBox::Information, QStringLiteral("Quorvane"), QStringLiteral("Registro gravado."));
         fecha(&aviso);
         aviso.exec();
       }},
      {"a dialog of the window with a box of its own",
       [&] {
         QDialog d(&janela);
         (new QVBoxLayout(&d))->addWidget(new QLineEdit);
         fecha(&d);
         d.exec();
       }},
  };
  for (const auto& [qual, abre] : dialogos) {
    const int antes = salvo;
    abre();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &janela) << qual;
    EXPECT_EQ(QApplication::focusWidget(), campo) << qual;
    // Where a person's keys go: the window the screen gives them to.
    QWindow* destino = QGuiApplication::focusWindow();
    ASSERT_NE(destino, nullptr) << qual << ": no window takes the keys";
    QTest::keyClick(destino, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(salvo, antes + 1) << qual << ": Alt+S did not press Salvar";
  }
}

}  // namespace
}  // namespace qv::ui
