#pragma once
// The old editors' masks and number formats in Qt terms: edit masks ("999\.999\.999\-99;1") become
// QLineEdit input masks, display formats ("###,###,##0.00", "#0'%'") format numbers the Brazilian way.

#include <QString>

class QApplication;
class QLineEdit;

namespace qv::ui {

struct InputMask {
  QString mask;               // for QLineEdit::setInputMask, blank character included
  bool saveLiterals = true;   // the old ";1": the stored value keeps the separators
  QChar blank = u'_';
};

// Translates the old mask syntax: 0/9 required/optional digit, L/l letter, A/a letter or digit,
// C/c any character, # digit or sign, > < <> case, \x literal x. An empty mask gives an empty one.
InputMask translateEditMask(const QString& oldMask);

// The value without the mask's separators, as stored when the mask says not to keep them. Give it
// QLineEdit::displayText(), where blanks still hold their positions.
QString stripLiterals(const QString& text, const InputMask& mask);

struct NumberFormat {
  QString prefix;
  QString suffix;
  int minIntegerDigits = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool thousands = false;
  bool valid = false;  // false for an empty format: the number is shown as it is
};

// A click into a masked editor (CEP, CNPJ, plate) past what is typed puts the cursor on the first
// empty position, so typing fills the mask from its start as the old editors did; a click inside the
// typed part, a drag or a double click keep Qt's own placing. Done for every editor of the
// application once installed (the program installs it at start).
void placeCursorOnFirstBlank(QLineEdit* editor);
void installMaskCursor(QApplication& app);

// One section of an old display format (the first; negatives use the first with a minus sign).
NumberFormat parseDisplayFormat(const QString& format);
// Formats with '.' for thousands and ',' for decimals; rounding half away from zero.
QString formatNumber(double value, const QString& displayFormat);
QString formatNumber(double value, const NumberFormat& format);
// Money shown with "R$" and two decimals, and up to `decimals` where the value has more (a unit price).
QString formatCurrency(double value, int decimals = 2);
// Reads a number typed the Brazilian way ("1.234,56", "R$ 10", "12%"); false when there is none.
bool parseNumber(const QString& text, double& value);

}  // namespace qv::ui
