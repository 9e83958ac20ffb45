#include "platform/ui/ErrorGuard.h"

#include "platform/ui/FakeUiService.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv::ui {
namespace {

struct Silencioso : std::exception {
  const char* what() const noexcept override { return ""; }
};

TEST(ErrorGuard, DefaultHandlerShowsTheTextAndDropsEmptyOnes) {
  ScopedFakeUi fake;
  EXPECT_TRUE(guarded([] {}));
  EXPECT_FALSE(guarded([] { throw std::runtime_error("Falha\rdetalhe"); }));
  EXPECT_FALSE(guarded([] { throw Silencioso(); }));
  EXPECT_FALSE(guarded([] { throw 42; }));
  ASSERT_EQ(fake->boxes().size(), 2u);
  EXPECT_EQ(fake->boxes()[0].kind, MessageKind::Error);
  EXPECT_EQ(fake->boxes()[0].text, QStringLiteral("Falha\rdetalhe"));
  EXPECT_EQ(fake->boxes()[1].text, QStringLiteral("Erro desconhecido"));
}

TEST(ErrorGuard, InstalledHandlerGetsTheErrorAndItsOwnFailureDoesNotEscape) {
  ScopedFakeUi fake;
  std::string visto;
  setErrorHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      visto = ex.what();
    }
  });
  guarded([] { throw std::logic_error("erro"); });
  EXPECT_EQ(visto, "erro");
  EXPECT_TRUE(fake->boxes().empty());

  setErrorHandler([](std::exception_ptr) { throw std::runtime_error("handler quebrado"); });
  EXPECT_FALSE(guarded([] { throw std::runtime_error("original"); }));
  setErrorHandler({});
  ASSERT_FALSE(fake->boxes().empty());
}

}  // namespace
}  // namespace qv::ui

namespace qv::ui {
namespace {

// Escape pressed in an editor of a plain window reaches the window untaken and closes it; a window
// that takes Escape itself, a dialog and the main window are left as they are.
TEST(EscapeRule, EscapeNoWidgetTookClosesItsPlainWindowOnly) {
  auto escape = [](QWidget* alvo) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
    closeWindowOnUnhandledEscape(alvo, &e);
  };
  struct TomaEsc : QWidget {
    void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  };
  QWidget janela;
  auto* editor = new QLineEdit(&janela);
  janela.show();
  escape(editor);
  EXPECT_FALSE(janela.isVisible());

  // A tool window floating over its owner, as the API keys window is.
  QWidget dono;
  QWidget ferramenta(&dono, Qt::Tool);
  auto* editorFerramenta = new QLineEdit(&ferramenta);
  ferramenta.show();
  escape(editorFerramenta);
  EXPECT_FALSE(ferramenta.isVisible());

  TomaEsc propria;
  auto* editorProprio = new QLineEdit(&propria);
  propria.show();
  escape(editorProprio);
  EXPECT_TRUE(propria.isVisible());

  QMainWindow principal;
  auto* central = new QLineEdit(&principal);
  principal.setCentralWidget(central);
  principal.show();
  escape(central);
  EXPECT_TRUE(principal.isVisible());

  // A dialog's Escape is its own (it rejects); a shift+Escape is not Escape.
  QDialog dialogo;
  dialogo.show();
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  e.ignore();
  closeWindowOnUnhandledEscape(&dialogo, &e);
  EXPECT_TRUE(dialogo.isVisible());
  QWidget outra;
  outra.show();
  QKeyEvent comShift(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
  comShift.ignore();
  closeWindowOnUnhandledEscape(&outra, &comShift);
  EXPECT_TRUE(outra.isVisible());
}

}  // namespace
}  // namespace qv::ui
