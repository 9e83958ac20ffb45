#include "platform/ui/Masks.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

TEST(Masks, OldEditMasksBecomeQtInputMasks) {
  struct Case {
    const char* old;
    const char* typed;  // digits and letters as a user types them
    const char* shown;  // QLineEdit::text() afterwards
    const char* stored;
  } casos[] = {
      {"999\\.999\\.999\\-99;1", "12345678901", "123.456.789-01", "123.456.789-01"},
      {"99\\.999\\.999\\/9999\\-99;1", "12345678000195", "12.345.678/0001-95", "12.345.678/0001-95"},
      {"99999\\-999;1", "01310100", "01310-100", "01310-100"},
      {"\\(99\\)9999-9999;1", "1133334444", "(11)3333-4444", "(11)3333-4444"},
      {"\\(99\\)99999-9999;1", "11988887777", "(11)98888-7777", "(11)98888-7777"},
      {"LLL-9999;1", "ABC1234", "ABC-1234", "ABC-1234"},
      {"99999\\-999;0", "01310100", "01310-100", "01310100"},
      {">AA\\.AAA\\.AAA\\/AAAA\\-99;1", "12345678000195", "12.345.678/0001-95", "12.345.678/0001-95"},
      {">AA\\.AAA\\.AAA\\/AAAA\\-99;1", "12abc34501de35", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
  };
  for (const Case& c : casos) {
    SCOPED_TRACE(c.old);
    const InputMask m = translateEditMask(QString::fromUtf8(c.old));
    QLineEdit e;
    e.setInputMask(m.mask);
    e.setCursorPosition(0);
    for (QChar ch : QString::fromUtf8(c.typed)) e.insert(QString(ch));
    EXPECT_EQ(e.text().toStdString(), c.shown);
    const QString guardado = m.saveLiterals ? e.text() : stripLiterals(e.displayText(), m);
    EXPECT_EQ(guardado.toStdString(), c.stored);
  }
  EXPECT_TRUE(translateEditMask({}).mask.isEmpty());
  // Old letters that mean something to Qt are kept as literals.
  EXPECT_EQ(translateEditMask(QStringLiteral("\\N\\X-00;1")).mask, QStringLiteral("\\N\\X-99;_"));
  EXPECT_EQ(translateEditMask(QStringLiteral(">LL<>l;0; ")).mask, QStringLiteral(">AA!a; "));
}

TEST(Masks, DisplayFormatsFormatTheBrazilianWay) {
  struct Case {
    const char* format;
    double value;
    const char* expected;
  } casos[] = {
      {"###,###,##0.00", 1234567.891, "1.234.567,89"},
      {"###,###,##0.00", 0, "0,00"},
      {"###,###,##0.00", -12.5, "-12,50"},
      {"###,###,##0.00", 0.125, "0,13"},
      {"###,###,##0.000", 1.0005, "1,001"},
      {"###,###,##0.0000", 3.14159, "3,1416"},
      {"###,###,##0.000000", 2, "2,000000"},
      {"#0'%'", 17.5, "18%"},
      {"#0'%'", 0, "0%"},
      {"0.##", 2.5, "2,5"},
      {"", 2.5, "2,5"},
  };
  for (const Case& c : casos) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format)).toStdString(), c.expected);
  }
  EXPECT_EQ(formatCurrency(1234.5), QStringLiteral("R$ 1.234,50"));
  EXPECT_EQ(formatCurrency(-3), QStringLiteral("R$ -3,00"));
  // A unit price keeps its decimals past the cent, and only those it has.
  EXPECT_EQ(formatCurrency(0.6667, 4), QStringLiteral("R$ 0,6667"));
  EXPECT_EQ(formatCurrency(1234.5, 4), QStringLiteral("R$ 1.234,50"));
  EXPECT_EQ(formatCurrency(0.125, 4), QStringLiteral("R$ 0,125"));
  EXPECT_EQ(formatCurrency(0.6667, 2), QStringLiteral("R$ 0,67"));
}

TEST(Masks, ParsesNumbersTypedTheBrazilianWay) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } casos[] = {{"1.234,56", true, 1234.56}, {"R$ 10", true, 10}, {"12%", true, 12}, {"10.5", true, 10.5},
               {"1.234", true, 1234},       {"-3,5", true, -3.5}, {"", false, 0},   {"abc", false, 0}};
  for (const Case& c : casos) {
    SCOPED_TRACE(c.text);
    double v = -999;
    EXPECT_EQ(parseNumber(QString::fromUtf8(c.text), v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value);
    }
  }
}

// A click into a masked editor past what is typed starts typing at the first empty position: a CEP
// typed after a click at the right end reads "01001-000", not "_____-010".
TEST(Masks, AClickPastTheTypedPartPutsTheCursorOnTheFirstEmptyPosition) {
  installMaskCursor(*qApp);
  installMaskCursor(*qApp);  // once is enough; a second call adds nothing
  QLineEdit e;
  e.setInputMask(translateEditMask(QStringLiteral("99999\\-999;1")).mask);
  e.resize(200, 30);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  const QPoint direita(e.width() - 8, e.height() / 2);
  QTest::mouseClick(&e, Qt::LeftButton, {}, direita);
  EXPECT_EQ(e.cursorPosition(), 0);
  QTest::keyClicks(&e, QStringLiteral("01001000"));
  EXPECT_EQ(e.text(), QStringLiteral("01001-000"));

  // Partly typed: past the typed part lands right after it; inside it stays where the click fell.
  e.clear();
  e.setCursorPosition(0);
  QTest::keyClicks(&e, QStringLiteral("010"));
  QTest::mouseClick(&e, Qt::LeftButton, {}, direita);
  EXPECT_EQ(e.cursorPosition(), 3);
  e.setCursorPosition(1);
  placeCursorOnFirstBlank(&e);
  EXPECT_EQ(e.cursorPosition(), 1);
  // An editor without a mask is left alone.
  QLineEdit livre;
  livre.setText(QStringLiteral("texto"));
  livre.setCursorPosition(5);
  placeCursorOnFirstBlank(&livre);
  EXPECT_EQ(livre.cursorPosition(), 5);
}

}  // namespace
}  // namespace qv::ui
