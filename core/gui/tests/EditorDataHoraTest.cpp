#include "core/gui/EditorDataHora.h"

#include "core/gui/tests/GuiTeste.h"
#include "platform/data/DateTime.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qv::core::gui {
namespace {

// A form as the windows lay one: a field before, the editor captioned "Vencimento", a field after.
template <class E>
struct Janela {
  Janela() {
    auto* form = new QFormLayout(&janela);
    antes = new QLineEdit;
    antes->setObjectName(QStringLiteral("antes"));
    editor = new E;
    depois = new QLineEdit;
    depois->setObjectName(QStringLiteral("depois"));
    form->addRow(QStringLiteral("Antes:"), antes);
    form->addRow(QStringLiteral("Vencimento:"), editor);
    form->addRow(QStringLiteral("Depois:"), depois);
    janela.resize(600, 120);
  }
  bool Mostra() {
    janela.show();
    janela.activateWindow();
    return QTest::qWaitForWindowActive(&janela);
  }
  // Into the box as a person comes into it: by Tab from the field before, or by a click at x.
  void Entra(int x) {
    antes->setFocus();
    if (x < 0) QTest::keyClick(antes, Qt::Key_Tab);
    else QTest::mouseClick(editor->template findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(x, editor->height() / 2));
  }
  QWidget janela;
  QLineEdit* antes;
  E* editor;
  QLineEdit* depois;
};

class EditorDataHoraTest : public teste::GuiTeste {};

// What is typed replaces the whole value, however the user came into the box: by Tab, by a click on
// its first digits, its middle, or the blank part of a box wider than its text (the 327 px a layout
// once gave the CT-e's time), over an old value; with the separators or without them. The value is
// taken as its last digit is typed, in one change.
TEST_F(EditorDataHoraTest, WhatIsTypedReplacesTheWholeValueWhereverTheBoxWasClicked) {
  struct Caso {
    const char* digitado;
    QTime esperada;
  };
  const Caso horas[] = {{"10:15", QTime(10, 15)}, {"1015", QTime(10, 15)}, {"0930", QTime(9, 30)},
                        {"9:30", QTime(9, 30)},   {"930", QTime(9, 30)},   {"23:59", QTime(23, 59)}};
  for (const int x : {-1, 4, 22, 40, 300}) {
    for (const Caso& c : horas) {
      SCOPED_TRACE(std::string(c.digitado) + (x < 0 ? " after Tab" : " after a click at x=" + std::to_string(x)));
      Janela<TimeEdit> j;
      j.editor->setFixedWidth(327);
      j.editor->setTime(QTime(9, 0));
      ASSERT_TRUE(j.Mostra());
      QSignalSpy mudou(j.editor, &QTimeEdit::timeChanged);
      j.Entra(x);
      ASSERT_EQ(QApplication::focusWidget(), j.editor);
      QTest::keyClicks(j.editor, c.digitado);
      EXPECT_EQ(j.editor->time(), c.esperada);
      EXPECT_EQ(j.editor->text(), c.esperada.toString(QStringLiteral("HH:mm")));
      EXPECT_EQ(mudou.count(), c.esperada == QTime(9, 0) ? 0 : 1) << "one change, when the value is whole";
    }
  }
  struct CasoData {
    const char* digitado;
    QDate esperada;
  };
  const CasoData datas[] = {{"15/12/2026", QDate(2026, 12, 15)}, {"15122026", QDate(2026, 12, 15)},
                            {"02012027", QDate(2027, 1, 2)},     {"2/1/2027", QDate(2027, 1, 2)},
                            {"29/02/2028", QDate(2028, 2, 29)}};
  for (const int x : {-1, 4, 30, 60, 300}) {
    for (const CasoData& c : datas) {
      SCOPED_TRACE(std::string(c.digitado) + (x < 0 ? " after Tab" : " after a click at x=" + std::to_string(x)));
      Janela<DateEdit> j;
      j.editor->setFixedWidth(327);
      j.editor->setDate(QDate(2027, 1, 1));
      ASSERT_TRUE(j.Mostra());
      j.Entra(x);
      QTest::keyClicks(j.editor, c.digitado);
      EXPECT_EQ(j.editor->date(), c.esperada);
      EXPECT_EQ(j.editor->text(), c.esperada.toString(QStringLiteral("dd/MM/yyyy")));
    }
  }
  for (const char* digitado : {"15/12/2026 10:15", "151220261015"}) {
    SCOPED_TRACE(digitado);
    Janela<DateTimeEdit> j;
    j.editor->setDateTime(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    ASSERT_TRUE(j.Mostra());
    j.Entra(100);
    QTest::keyClicks(j.editor, digitado);
    EXPECT_EQ(j.editor->dateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 15)));
  }
}

// A value typed in part is taken when the user leaves the box (Tab, Enter): the date's parts not typed
// are those of the date typed over (over an empty box, today's), a two-digit year is this century's, the
// time's minutes not typed are zero. Until then the box shows what was typed, "_" where digits are still
// to come.
TEST_F(EditorDataHoraTest, APartOfAValueIsTakenOnLeavingWithTheRestFromTheValueTypedOver) {
  const Date hoje = Date::Hoje();
  struct Caso {
    const char* digitado;
    const char* mostrado;
    Qt::Key sai;
    QDate esperada;
    bool vazio = false;  // typed over an empty box
  };
  const Caso datas[] = {{"15/12", "15/12/____", Qt::Key_Tab, QDate(2020, 12, 15)},
                        {"1512", "15/12/____", Qt::Key_Return, QDate(2020, 12, 15)},
                        {"15/12/26", "15/12/26__", Qt::Key_Tab, QDate(2026, 12, 15)},
                        {"7", "07/__/____", Qt::Key_Tab, QDate(2020, 6, 7)},
                        {"1512", "15/12/____", Qt::Key_Tab, QDate(hoje.Ano(), 12, 15), true},
                        {"7", "07/__/____", Qt::Key_Tab, QDate(hoje.Ano(), hoje.Mes(), 7), true}};
  for (const Caso& c : datas) {
    SCOPED_TRACE(std::string(c.digitado) + (c.vazio ? " over an empty box" : ""));
    Janela<DateEdit> j;
    const QDate antes = c.vazio ? QDate(1899, 12, 30) : QDate(2020, 6, 1);
    if (c.vazio) {
      j.editor->setMinimumDate(antes);
      j.editor->setSpecialValueText(QStringLiteral(" "));
    }
    j.editor->setDate(antes);
    ASSERT_TRUE(j.Mostra());
    j.Entra(-1);
    QTest::keyClicks(j.editor, c.digitado);
    EXPECT_EQ(j.editor->text(), QString::fromLatin1(c.mostrado));
    EXPECT_EQ(j.editor->date(), antes) << "nothing is taken before the user leaves";
    QTest::keyClick(j.editor, c.sai);
    EXPECT_EQ(j.editor->date(), c.esperada);
    if (c.sai == Qt::Key_Tab) {
      EXPECT_EQ(QApplication::focusWidget(), j.depois) << "Tab goes on to the next field";
    }
  }
  {
    // A date typed alone in a date and time box keeps the time it showed.
    Janela<DateTimeEdit> j;
    j.editor->setDateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 30)));
    ASSERT_TRUE(j.Mostra());
    j.Entra(-1);
    QTest::keyClicks(j.editor, "15");
    QTest::keyClick(j.editor, Qt::Key_Tab);
    EXPECT_EQ(j.editor->dateTime(), QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
  }
  Janela<TimeEdit> j;
  j.editor->setTime(QTime(8, 0));
  ASSERT_TRUE(j.Mostra());
  j.Entra(-1);
  QTest::keyClicks(j.editor, "10");
  EXPECT_EQ(j.editor->text(), QStringLiteral("10:__"));
  QTest::keyClick(j.editor, Qt::Key_Tab);
  EXPECT_EQ(j.editor->time(), QTime(10, 0));
}

// Backspace takes back the last digit typed (back over a part already ended), Delete all that was
// typed; either, on a value not being typed, empties the box. A box that cannot be empty gets its old
// value back when left with nothing typed; Escape gives it back while typing.
TEST_F(EditorDataHoraTest, BackspaceDeleteAndEscapeWorkAsAPersonExpects) {
  struct Caso {
    const char* nome;
    std::function<void(QWidget*)> digita;
    const char* mostrado;  // before leaving
    QTime esperada;
  };
  const auto teclas = [](std::initializer_list<std::variant<const char*, Qt::Key>> l) {
    return [l = std::vector(l)](QWidget* w) {
      for (const auto& t : l) {
        if (std::holds_alternative<const char*>(t)) QTest::keyClicks(w, std::get<const char*>(t));
        else QTest::keyClick(w, std::get<Qt::Key>(t));
      }
    };
  };
  const Caso casos[] = {
      {"a digit taken back", teclas({"104", Qt::Key_Backspace, "5"}), "10:5_", QTime(10, 5)},
      {"back over the colon", teclas({"10", Qt::Key_Backspace, "1:30"}), "", QTime(11, 30)},
      {"back over a part ended by a high digit", teclas({"9", Qt::Key_Backspace, "1", "2"}), "12:__", QTime(12, 0)},
      {"Delete starts over", teclas({"12", Qt::Key_Delete, "0800"}), "", QTime(8, 0)},
      {"Backspace on the value empties it", teclas({Qt::Key_Backspace}), "__:__", QTime(9, 0)},
      {"Delete on the value empties it", teclas({Qt::Key_Delete}), "__:__", QTime(9, 0)},
      {"all taken back", teclas({"10", Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace}), "__:__", QTime(9, 0)},
      {"Escape", teclas({"113", Qt::Key_Escape}), "09:00", QTime(9, 0)},
      {"Escape after the value was taken", teclas({"1130", Qt::Key_Escape}), "11:30", QTime(11, 30)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Janela<TimeEdit> j;
    j.editor->setTime(QTime(9, 0));
    ASSERT_TRUE(j.Mostra());
    j.Entra(20);
    c.digita(j.editor);
    if (*c.mostrado) {
      EXPECT_EQ(j.editor->text(), QString::fromLatin1(c.mostrado));
    }
    QTest::keyClick(j.editor, Qt::Key_Tab);
    EXPECT_EQ(j.editor->time(), c.esperada);
    EXPECT_EQ(j.editor->text(), c.esperada.toString(QStringLiteral("HH:mm")));
  }
  EXPECT_TRUE(ui_->boxes().empty()) << "nothing here is refused";
}

// An editor that may be empty (a blank special value text over its minimum) is left empty by Backspace
// or Delete and Tab, telling its window the value changed; typing into it again gives it a date.
TEST_F(EditorDataHoraTest, AnEditorThatMayBeEmptyIsEmptiedAndFilledAgain) {
  for (const Qt::Key apaga : {Qt::Key_Backspace, Qt::Key_Delete}) {
    Janela<DateEdit> j;
    j.editor->setMinimumDate(QDate(1899, 12, 30));
    j.editor->setSpecialValueText(QStringLiteral(" "));
    j.editor->setDate(QDate(2027, 1, 1));
    ASSERT_TRUE(j.Mostra());
    QSignalSpy mudou(j.editor, &QDateEdit::dateChanged);
    j.Entra(30);
    QTest::keyClick(j.editor, apaga);
    QTest::keyClick(j.editor, Qt::Key_Tab);
    EXPECT_TRUE(j.editor->EmBranco());
    EXPECT_EQ(j.editor->text(), QStringLiteral(" "));
    EXPECT_EQ(mudou.count(), 1);
    j.Entra(30);
    QTest::keyClicks(j.editor, "31122026");
    EXPECT_FALSE(j.editor->EmBranco());
    EXPECT_EQ(j.editor->date(), QDate(2026, 12, 31));
  }
}

// A date that does not exist, a time past 23:59, or a value outside the editor's limits is shown as
// typed until the user leaves it; then it is refused, the message naming the field by its caption,
// and the old value comes back.
TEST_F(EditorDataHoraTest, AValueThatIsNoneOrOutsideTheLimitsIsRefusedNamingTheField) {
  struct Caso {
    const char* digitado;
    const char* recusa;
  };
  const Caso datas[] = {{"31022027", "Vencimento: 31/02/2027 não é uma data válida."},
                        {"30/13/2027", "Vencimento: 30/13/2027 não é uma data válida."},
                        {"00/01/2027", "Vencimento: 00/01/2027 não é uma data válida."},
                        {"01/01/2020", "Vencimento: 01/01/2020 não pode ser anterior a 01/01/2026."},
                        {"01/01/2031", "Vencimento: 01/01/2031 não pode ser posterior a 31/12/2030."},
                        {"1/1/202", "Vencimento: 01/01/202 não é uma data válida."}};
  for (const Caso& c : datas) {
    SCOPED_TRACE(c.digitado);
    ui_->clear();
    Janela<DateEdit> j;
    j.editor->setDateRange(QDate(2026, 1, 1), QDate(2030, 12, 31));
    j.editor->setDate(QDate(2027, 3, 10));
    ASSERT_TRUE(j.Mostra());
    j.Entra(50);
    QTest::keyClicks(j.editor, c.digitado);
    EXPECT_EQ(j.editor->date(), QDate(2027, 3, 10));
    EXPECT_TRUE(ui_->boxes().empty()) << "not while the user types";
    QTest::keyClick(j.editor, Qt::Key_Tab);
    EXPECT_EQ(j.editor->date(), QDate(2027, 3, 10));
    EXPECT_EQ(j.editor->text(), QStringLiteral("10/03/2027"));
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.trimmed().toStdString(), c.recusa);
  }
  ui_->clear();
  Janela<TimeEdit> j;
  j.editor->setTime(QTime(9, 0));
  ASSERT_TRUE(j.Mostra());
  j.Entra(-1);
  QTest::keyClicks(j.editor, "2400");
  QTest::keyClick(j.editor, Qt::Key_Return);
  EXPECT_EQ(j.editor->time(), QTime(9, 0));
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.trimmed().toStdString(), "Vencimento: 24:00 não é uma hora válida.");
  // A refused value typed over at once: the next digit starts a new one.
  ui_->clear();
  j.Entra(10);
  QTest::keyClicks(j.editor, "2500");
  QTest::keyClicks(j.editor, "1145");
  EXPECT_EQ(j.editor->time(), QTime(11, 45));
}

// The box is as wide as its value and its button, laid at the left of the room its row gives it, in
// a form, a grid or a row of widgets.
TEST_F(EditorDataHoraTest, TheBoxIsAsWideAsItsValueAtTheLeftOfItsCell) {
  QWidget janela;
  auto* v = new QVBoxLayout(&janela);
  auto* form = new QFormLayout;
  auto* data = new DateEdit(QDate(2027, 1, 1));
  form->addRow(QStringLiteral("Emissão:"), data);
  auto* grade = new QGridLayout;
  auto* hora = new TimeEdit(QTime(9, 0));
  grade->addWidget(new QLabel(QStringLiteral("Hora:")), 0, 0);
  grade->addWidget(hora, 0, 1);
  grade->addWidget(new QLineEdit, 1, 1);
  auto* linha = new QHBoxLayout;
  auto* dataHora = new DateTimeEdit(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
  linha->addWidget(dataHora);
  v->addLayout(form);
  v->addLayout(grade);
  v->addLayout(linha);
  janela.resize(900, 200);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  QApplication::processEvents();
  for (QDateTimeEdit* e : {static_cast<QDateTimeEdit*>(data), static_cast<QDateTimeEdit*>(hora),
                           static_cast<QDateTimeEdit*>(dataHora)}) {
    SCOPED_TRACE(e->displayFormat().toStdString());
    EXPECT_EQ(e->width(), e->sizeHint().width());
    EXPECT_LT(e->width(), 220);
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()));
  }
  auto* abaixo = grade->itemAtPosition(1, 1)->widget();
  EXPECT_EQ(hora->x(), abaixo->x()) << "at the left of its cell";
  EXPECT_EQ(dataHora->x(), v->contentsRect().x());
}

// A plain Qt editor's day, month and year walked by Tab were the house's editor's once: Tab and
// Shift+Tab now go to the next and the previous field from an empty box and from one with a value.
TEST_F(EditorDataHoraTest, TabGoesToTheNextAndThePreviousField) {
  for (const bool vazio : {true, false}) {
    for (const bool volta : {false, true}) {
      SCOPED_TRACE(std::string(vazio ? "empty" : "with a date") + (volta ? ", Shift+Tab" : ", Tab"));
      Janela<DateEdit> j;
      j.editor->setMinimumDate(QDate(1899, 12, 30));
      j.editor->setSpecialValueText(QStringLiteral(" "));
      j.editor->setDate(vazio ? j.editor->minimumDate() : QDate(2027, 1, 1));
      ASSERT_TRUE(j.Mostra());
      j.Entra(-1);
      ASSERT_EQ(QApplication::focusWidget(), j.editor);
      QTest::keyClick(j.editor, volta ? Qt::Key_Backtab : Qt::Key_Tab, volta ? Qt::ShiftModifier : Qt::NoModifier);
      EXPECT_EQ(QApplication::focusWidget(), volta ? static_cast<QWidget*>(j.antes) : j.depois);
      EXPECT_EQ(j.editor->EmBranco(), vazio);
    }
  }
}

}  // namespace
}  // namespace qv::core::gui
