/*
 * Exercises message boxes, the wait screen and balloons against real widgets, then checks the fake
 * service that stands in for them. A box call blocks until it is answered, so a test first queues
 * a responder with a timer; the box's own event loop runs it, it copies what it sees into a
 * SeenBox and then dismisses the box. Assertions on the box come after the blocking call has
 * returned. Balloon tests that click install their own URL opener and clear it again at the end,
 * because that opener outlives the test's locals.
 */
#include "platform/ui/QtUiService.h"

#include "platform/ui/Balloon.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FakeUiService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qv::ui {
namespace {

// Snapshot taken while the box is up, for use once the call has returned. Button captions are
// appended, so each box needs a fresh instance; defaultButton stays empty when the box has none.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  bool onTop = false;
};

// Answers the next modal box by pressing the button with `caption` (empty: close it without one),
// recording what the box looked like.
void answerNextBox(SeenBox& seen, const QString& caption, std::function<void()> meanwhile = {}) {
  // The function must hand itself to a new timer on each retry, long after answerNextBox has
  // returned, hence the shared ownership. `seen` is captured by reference and must outlive the
  // box.
  auto tentativa = std::make_shared<std::function<void()>>();
  *tentativa = [&seen, caption, meanwhile, tentativa] {
    // Null while no modal window is up, and also when the modal window is not a message box; both
    // cases try again in 5 ms.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(5, *tentativa);
      return;
    }
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
    if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
    // Runs with the box still open and unanswered, the moment to observe state that changes back
    // when the box ends.
    if (meanwhile) meanwhile();
    if (caption.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Escape);
      // Boxes with only custom buttons ignore Escape; the window manager's close still ends them.
      if (box->isVisible()) box->reject();
      return;
    }
    for (QAbstractButton* b : box->buttons()) {
      // The match is on the exact caption, so the expected text has to be the translated one, such
      // as "Sim".
      if (b->text() == caption) {
        b->click();
        return;
      }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
    // After a missing caption the box is still closed, otherwise the caller would stay blocked in
    // it and the test would never end.
    box->reject();
  };
  // A zero delay still waits for an event loop, here the one the box starts, so this must be
  // called before the box is opened.
  QTimer::singleShot(0, *tentativa);
}

TEST(QtUiService, StandardBoxesShowTitleIconAndLineBreaks) {
  struct Case {
    MessageKind kind;
    QMessageBox::Icon icon;
  } casos[] = {{MessageKind::Information, QMessageBox::Information},
               {MessageKind::Error, QMessageBox::Critical},
               {MessageKind::Warning, QMessageBox::Warning}};
  QtUiService ui;
  for (const Case& c : casos) {
    // Declared inside the loop: shared between cases, `buttons` would hold "OK" twice on the
    // second pass.
    SeenBox seen;
    answerNextBox(seen, QStringLiteral("OK"));
    EXPECT_TRUE(ui.message(c.kind, QStringLiteral("Primeira\rSegunda")));
    EXPECT_EQ(seen.title, QStringLiteral("Quorvane"));
    EXPECT_EQ(seen.icon, c.icon);
    // The lone carriage return in the message must reach the box as a line feed.
    EXPECT_EQ(seen.text, QStringLiteral("Primeira\nSegunda"));
    EXPECT_TRUE(seen.onTop);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
  }
}

TEST(QtUiService, QuestionIsYesNoWithNoAsDefault) {
  QtUiService ui;
  SeenBox seen;
  answerNextBox(seen, QStringLiteral("Sim"));
  EXPECT_TRUE(ui.message(MessageKind::Question, QStringLiteral("Confirma?")));
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_TRUE(seen.buttons.contains(QStringLiteral("Sim")));
  EXPECT_TRUE(seen.buttons.contains(QStringLiteral("Não")));
  EXPECT_EQ(seen.defaultButton, QStringLiteral("Não"));

  SeenBox nao;
  answerNextBox(nao, QStringLiteral("Não"));
  EXPECT_FALSE(ui.message(MessageKind::Question, QStringLiteral("Confirma?")));
  // An empty caption takes the Escape path, and dismissing the question counts as No.
  SeenBox esc;
  answerNextBox(esc, QString());
  EXPECT_FALSE(ui.message(MessageKind::Question, QStringLiteral("Confirma?")));
}

// Keys typed ahead of a question, while the program was busy before asking it, reach the box as it
// opens: they answer nothing (a space would press its default "Não"), and once the user has answered
// they go to the field with the focus, so nothing typed is lost.
TEST(QtUiService, KeysTypedBeforeAQuestionOpensAnswerNothingAndReachTheFieldAfterIt) {
  QtUiService ui;
  QLineEdit campo;
  campo.show();
  campo.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&campo));
  campo.setFocus();
  bool respondida = false;
  // Fires in the question's event loop and does not retry: the box must already be modal on the
  // first turn.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    // The space after "SABAO" is the dangerous key, since it presses a focused button; visibility
    // is read straight after to tell whether any key closed the box.
    QTest::keyClicks(foco, QStringLiteral("SABAO EM"));
    respondida = !box->isVisible();
    // The real answer comes 400 ms after the burst, so it is a separate act from the keys typed
    // ahead.
    QTimer::singleShot(400, [box] {
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QStringLiteral("Sim")) b->click();
    });
  });
  EXPECT_TRUE(ui.message(MessageKind::Question, QStringLiteral("Deseja reaproveitar dados?")))
      << "the space typed ahead pressed the default button";
  EXPECT_FALSE(respondida);
  // The field needs the focus back before events are processed, as that is where the kept keys are
  // expected to land.
  campo.activateWindow();
  campo.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(campo.text(), QStringLiteral("SABAO EM"));
}

TEST(QtUiService, ChoiceReturnsIndexOfPressedButtonOrMinusOne) {
  QtUiService ui;
  const QStringList botoes{QStringLiteral("Devolver"), QStringLiteral("Referenciar"), QStringLiteral("Nenhum")};
  SeenBox seen;
  answerNextBox(seen, QStringLiteral("Referenciar"));
  // The result is the position in `botoes`: "Referenciar" is second, so 1.
  EXPECT_EQ(ui.choice(MessageKind::Question, QStringLiteral("Atenção"), QStringLiteral("Escolha"), botoes), 1);
  EXPECT_EQ(seen.title, QStringLiteral("Atenção"));
  EXPECT_EQ(seen.buttons, botoes);

  SeenBox fechada;
  answerNextBox(fechada, QString());
  EXPECT_EQ(ui.choice(MessageKind::Question, {}, QStringLiteral("Escolha"), botoes), -1);
}

TEST(QtUiService, WaitScreenNestsLastTextWinsFirstCloseEnds) {
  QtUiService ui;
  ui.closeWait();  // nothing shown: harmless
  EXPECT_FALSE(ui.waitVisible());
  ui.showWait(QStringLiteral("Pesquisando, aguarde..."), true);
  QWidget* tela = ui.waitWidget();
  ASSERT_NE(tela, nullptr);
  EXPECT_TRUE(ui.waitVisible());
  EXPECT_TRUE(tela->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  ui.showWait(QStringLiteral("Gravando, aguarde..."), false);
  EXPECT_EQ(ui.waitWidget(), tela) << "a second show reuses the window";
  EXPECT_EQ(tela->findChild<QLabel*>(QStringLiteral("lblMensagem"))->text(), QStringLiteral("Gravando, aguarde..."));
  // Shows are not counted: two were made, and this single close ends the wait. The further close
  // below finds nothing and does no harm.
  ui.closeWait();
  EXPECT_FALSE(ui.waitVisible());
  EXPECT_EQ(ui.waitWidget(), nullptr);
  ui.closeWait();
}

TEST(QtUiService, BoxIsAboveTheStayOnTopWindowsAndTheWaitScreenLeavesWhileItShows) {
  QtUiService ui;
  ui.showWait(QStringLiteral("Gravando, aguarde..."), true);
  // The service is never handed this window, so it has to find other stay-on-top windows by
  // itself.
  QWidget painel(nullptr, Qt::WindowStaysOnTopHint);
  painel.show();
  SeenBox seen;
  // Both start at the failing value, so the checks also fail if the callback never ran.
  bool painelNoTopo = true, esperaNaTela = true;
  answerNextBox(seen, QStringLiteral("OK"), [&] {
    esperaNaTela = ui.waitVisible();
    painelNoTopo = painel.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  });
  ui.message(MessageKind::Error, QStringLiteral("Falhou"));
  EXPECT_FALSE(esperaNaTela) << "the wait screen is not behind the box";
  EXPECT_FALSE(painelNoTopo);
  EXPECT_TRUE(painel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Qt hides a window when its flags are changed, so restoring the flag is not enough: the panel
  // must be shown again too.
  EXPECT_TRUE(painel.isVisible());
  ASSERT_TRUE(ui.waitVisible()) << "an error box leaves the wait screen open";
  EXPECT_TRUE(ui.waitWidget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  ui.closeWait();
}

// A success with a file: its click opens the file's folder, and unclicked it leaves within seconds
// (it once stayed until clicked, for the rest of the session).
TEST(QtUiService, BalloonWithPathLeavesWithinSecondsAndClickOpensItsFolder) {
  QList<QUrl> abertas;
  // Stands in for the desktop's opener, so the click only records the address and no file manager
  // starts.
  setUrlOpener([&](const QUrl& u) {
    abertas << u;
    return true;
  });
  QtUiService ui;
  ui.balloon(QStringLiteral("XML salvo"), QStringLiteral("/tmp/notas/nfe.xml"));
  // A QPointer turns null when its object is deleted, which is how the test sees the balloon go.
  QPointer<Balloon> b = ui.currentBalloon();
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->pinned());
  EXPECT_GT(b->autoHideMs(), 0);
  EXPECT_LE(b->autoHideMs(), 30000);
  EXPECT_EQ(b->text(), QStringLiteral("XML salvo"));
  QTest::mouseClick(b.data(), Qt::LeftButton);
  QApplication::processEvents();
  // processEvents does not carry out deleteLater here, so the pending deletions are sent
  // explicitly.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(b.isNull()) << "a click closes it";
  ASSERT_EQ(abertas.size(), 1);
  EXPECT_EQ(abertas[0], QUrl::fromLocalFile(QStringLiteral("/tmp/notas")));
  // The installed lambda refers to the local `abertas`, so it must not stay installed past this
  // test.
  setUrlOpener({});
}

TEST(Balloon, WithOrWithoutPathHidesItself) {
  for (const QString& caminho : {QString(), QStringLiteral("/tmp/notas/nfe.xml")}) {
    QPointer<Balloon> b = new Balloon(QStringLiteral("Aviso"), caminho, 20);
    b->popUp();
    EXPECT_FALSE(b->pinned());
    // Hiding and self-deletion both count as gone; the line below deletes a balloon that only hid.
    QTRY_VERIFY_WITH_TIMEOUT(b.isNull() || !b->isVisible(), 2000);
    if (b) delete b.data();
  }
}

// A failure's reason is what the user reads to mend it: its balloon waits for the click, which
// opens nothing (it names no file).
TEST(Balloon, AFailureStaysUntilClickedAndOpensNothing) {
  QList<QUrl> abertas;
  setUrlOpener([&](const QUrl& u) {
    abertas << u;
    return true;
  });
  QPointer<Balloon> b = new Balloon(QStringLiteral("Falha ao gerar\r\n\r\nFalta o contador"), {}, 20, MessageKind::Error);
  b->popUp();
  EXPECT_TRUE(b->pinned());
  // Five times the 20 ms given to the constructor, which a balloon of kind Error must ignore.
  QTest::qWait(100);
  ASSERT_TRUE(b && b->isVisible()) << "it outlives its time-out";
  QTest::mouseClick(b.data(), Qt::LeftButton);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(b.isNull()) << "a click closes it";
  EXPECT_TRUE(abertas.isEmpty());
  setUrlOpener({});
}

TEST(FakeUiService, AnswersFromItsQueueAndRecordsEverything) {
  ScopedFakeUi fake;
  // Answers are taken in the order the boxes ask: this one goes to "A?", the 2 to "B?", and "C?"
  // finds the queue empty.
  fake->answer(true);
  fake->answerChoice(2);
  EXPECT_TRUE(service().message(MessageKind::Question, QStringLiteral("A?")));
  EXPECT_EQ(service().choice(MessageKind::Warning, {}, QStringLiteral("B?"), {"x", "y", "z"}), 2);
  EXPECT_FALSE(service().message(MessageKind::Question, QStringLiteral("C?"))) << "empty queue: the default No";
  // With the queue empty an error box still returns true, unlike the question before it.
  EXPECT_TRUE(service().message(MessageKind::Error, QStringLiteral("D")));
  ASSERT_EQ(fake->boxes().size(), 4u);
  EXPECT_EQ(fake->boxes()[1].buttons.size(), 3);
  EXPECT_EQ(fake->lastBox()->kind, MessageKind::Error);

  service().showWait(QStringLiteral("um"), true);
  service().showWait(QStringLiteral("dois"), false);
  // The second show passed false, yet on-top from the first show holds while the text is replaced.
  EXPECT_TRUE(fake->waitOnTop());
  EXPECT_EQ(fake->waitText(), QStringLiteral("dois"));
  service().closeWait();
  EXPECT_FALSE(service().waitVisible());
  EXPECT_EQ(fake->waitLog(), (QStringList{"show:um", "show:dois", "close"}));
}

}  // namespace
}  // namespace qv::ui
