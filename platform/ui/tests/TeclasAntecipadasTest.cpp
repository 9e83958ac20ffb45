// A mnemonic presses its button at once: the keys typed right after it reach the field the press
// gave the focus to, not the one it took the focus from.
#include "platform/ui/TeclasAntecipadas.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(MnemonicsClickAtOnce, TheKeysTypedRightAfterTheMnemonicReachTheFieldItsPressFocused) {
  qv::ui::mnemonicsClickAtOnce(*qApp);
  QWidget janela;
  auto* pesquisa = new QLineEdit;
  auto* nome = new QLineEdit;
  // As the ribbon's buttons: they take no focus, the press moves it.
  auto* inserir = new QToolButton;
  inserir->setText(QStringLiteral("&Inserir"));
  inserir->setFocusPolicy(Qt::NoFocus);
  QObject::connect(inserir, &QToolButton::clicked, nome, [nome] { nome->setFocus(); });
  auto* coluna = new QVBoxLayout(&janela);
  for (QWidget* w : {static_cast<QWidget*>(inserir), static_cast<QWidget*>(pesquisa), static_cast<QWidget*>(nome)})
    coluna->addWidget(w);
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  pesquisa->setFocus();
  QTest::keyClick(pesquisa, Qt::Key_I, Qt::AltModifier);
  // At once, as a user types the name the moment the mnemonic is down.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SABAO"));
  EXPECT_EQ(nome->text(), QStringLiteral("SABAO"));
  EXPECT_EQ(pesquisa->text(), QString());
}

}  // namespace
