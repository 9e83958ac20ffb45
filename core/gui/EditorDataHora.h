#pragma once
// The house's date, time and date-time editors: every window makes its dates and times with them (the
// source check scripts/check-date-editors refuses Qt's plain ones anywhere else). They keep Qt's editors'
// interface (date(), setDate(), dateChanged, limits, the calendar) and take typing as a person types a
// date on paper:
//
// - The first digit typed after coming into the box (by Tab, by a click anywhere on it, the blank past
//   its text included) or after a value was taken starts a new value, which replaces the old one whole.
// - Separators may be typed or left out: "15/12/2026" or "15122026", "10:15" or "1015". A part typed
//   with one digit ends at its separator ("9:30"), or at once where no second digit could follow ("930").
// - The value is taken as its last digit is typed, or when the user leaves the box (Tab, Enter, a click
//   elsewhere); the parts not typed are those of the value typed over ("1512" over 15/12/2026 is
//   15/12/2026; a date typed alone in a date and time box keeps its time), or, over an empty box, today's
//   (a date) and zero (a time); a two-digit year is the century's around today. A value that does not exist (31/02) or lies outside the editor's limits is refused,
//   naming the field, and the box gets its old value back.
// - Backspace takes back the last digit typed and Delete all of them; on a value not being typed either
//   one empties the box. An editor that may be empty (Qt's special value text shows its minimum as a
//   blank) is left empty so; any other gets its old value back when the user leaves it with nothing typed.
//   Escape gives the old value back.
// - Tab and Shift+Tab go to the next and the previous field, as from any field.
// - The box is as wide as its value and its button, laid at the left of the room its layout gives it.

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTimeEdit>

#include <memory>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QShowEvent;

namespace qv::core::gui {

namespace detail_data_hora {
class Digitacao;
}

template <class QtEditor>
class EditorTemporal : public QtEditor {
 public:
  explicit EditorTemporal(QWidget* parent = nullptr);
  ~EditorTemporal() override;

  // Whether the box shows no value: its minimum under the blank of its special value text.
  bool EmBranco() const;
  // What is being typed, not yet taken, is dropped, and the box shows its value again: the record it was
  // typed for is gone (a bound editor's record cancelled), and the next digit starts a new value.
  void DescartaDigitacao();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool proximo) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  // A value the user typed was taken, the same as the one shown or not.
  virtual void ValorDigitado() {}

 private:
  std::unique_ptr<detail_data_hora::Digitacao> digitacao_;
  bool alinhado_ = false;
};

extern template class EditorTemporal<QDateEdit>;
extern template class EditorTemporal<QTimeEdit>;
extern template class EditorTemporal<QDateTimeEdit>;

// "dd/MM/yyyy", with its calendar.
class DateEdit : public EditorTemporal<QDateEdit> {
 public:
  explicit DateEdit(QWidget* parent = nullptr);
  explicit DateEdit(const QDate& data, QWidget* parent = nullptr);
};

// "HH:mm".
class TimeEdit : public EditorTemporal<QTimeEdit> {
 public:
  explicit TimeEdit(QWidget* parent = nullptr);
  explicit TimeEdit(const QTime& hora, QWidget* parent = nullptr);
};

// "dd/MM/yyyy HH:mm", with its calendar.
class DateTimeEdit : public EditorTemporal<QDateTimeEdit> {
 public:
  explicit DateTimeEdit(QWidget* parent = nullptr);
  explicit DateTimeEdit(const QDateTime& valor, QWidget* parent = nullptr);
};

}  // namespace qv::core::gui
