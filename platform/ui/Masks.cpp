/*
 * Translates the old edit masks and display formats into Qt input masks and Brazilian number text,
 * and reads typed numbers back. translateEditMask produces the InputMask that stripLiterals later
 * walks, position by position, against an editor's display text. parseDisplayFormat turns a format
 * into a NumberFormat, which formatNumber applies; formatCurrency takes the same path with a
 * format it builds itself. Apart from these functions, an event filter on the application corrects
 * the cursor of masked editors after a click.
 */
#include "platform/ui/Masks.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qv::ui {

namespace detail_masks {
// Characters with a meaning in a Qt input mask; as literals they need a backslash.
bool qtMeta(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c); }

// Escapes only what Qt would read as a code: 'D' goes out as "\D", while '.' stays as it is.
void literal(QString& out, QChar c) {
  if (qtMeta(c)) out += u'\\';
  out += c;
}

// The blank character of a Qt input mask ("99999-999;_"): after its last unescaped ';', a space when
// none is given.
QChar blankOf(const QString& mask) {
  const int i = mask.lastIndexOf(u';');
  if (i < 0 || (i > 0 && mask[i - 1] == u'\\')) return u' ';
  return i + 1 < mask.size() ? mask[i + 1] : u' ';
}

class MaskCursor : public QObject {
 public:
  using QObject::QObject;
  // Acts on the release because by then the press has placed the cursor, and a drag or double
  // click has made its selection. Returning false lets the editor still handle the event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      if (auto* editor = qobject_cast<QLineEdit*>(watched)) placeCursorOnFirstBlank(editor);
    return false;
  }
};
}  // namespace detail_masks

void placeCursorOnFirstBlank(QLineEdit* editor) {
  if (!editor || editor->inputMask().isEmpty() || editor->hasSelectedText()) return;
  const QChar blank = detail_masks::blankOf(editor->inputMask());
  const int first = editor->displayText().indexOf(blank);
  // The cursor only moves back: in "123__-___" the first blank is at 3, so a click at 7 goes to 3
  // and a click at 1 stays.
  if (first >= 0 && editor->cursorPosition() > first) editor->setCursorPosition(first);
}

void installMaskCursor(QApplication& app) {
  // The named child marks the filter as installed, so a second call adds none.
  if (app.findChild<QObject*>(QStringLiteral("qvMaskCursor"), Qt::FindDirectChildrenOnly)) return;
  auto* filtro = new detail_masks::MaskCursor(&app);
  filtro->setObjectName(QStringLiteral("qvMaskCursor"));
  app.installEventFilter(filtro);
}

InputMask translateEditMask(const QString& oldMask) {
  InputMask r;
  if (oldMask.isEmpty()) return r;
  // Fields are mask;save-literals;blank. A ';' escaped with '\' belongs to the mask.
  QString corpo;
  QStringList resto;
  for (int i = 0; i < oldMask.size(); ++i) {
    // An escaped pair is copied with its backslash: the second loop needs it to tell a literal
    // from a mask code.
    if (oldMask[i] == u'\\' && i + 1 < oldMask.size()) {
      corpo += oldMask[i];
      corpo += oldMask[++i];
    } else if (oldMask[i] == u';') {
      resto = oldMask.mid(i + 1).split(u';');
      break;
    } else {
      corpo += oldMask[i];
    }
  }
  // Only an explicit "0" drops the separators; a mask without this field keeps the default, true.
  if (!resto.isEmpty()) r.saveLiterals = resto[0].trimmed() != QStringLiteral("0");
  if (resto.size() > 1 && !resto[1].isEmpty()) r.blank = resto[1][0];

  QString out;
  // The digit codes swap, since Qt's required digit is '9' and its optional one '0': "000\-99"
  // becomes "999-00;_".
  for (int i = 0; i < corpo.size(); ++i) {
    const QChar c = corpo[i];
    switch (c.unicode()) {
      case u'\\':
        if (i + 1 < corpo.size()) detail_masks::literal(out, corpo[++i]);
        break;
      case u'0': out += u'9'; break;
      case u'9': out += u'0'; break;
      case u'L': out += u'A'; break;
      case u'l': out += u'a'; break;
      case u'A': out += u'N'; break;
      case u'a': out += u'n'; break;
      case u'C': out += u'X'; break;
      case u'c': out += u'x'; break;
      case u'#': out += u'#'; break;
      case u'<':
        // The pair is tested before the lone '<'; otherwise its '>' would switch Qt to upper case
        // instead of ending the case conversion.
        if (i + 1 < corpo.size() && corpo[i + 1] == u'>') {
          out += u'!';
          ++i;
        } else {
          out += u'<';
        }
        break;
      case u'>': out += u'>'; break;
      case u'!': break;  // leading blanks: Qt has no such switch
      case u'_': out += u' '; break;
      default: detail_masks::literal(out, c);
    }
  }
  out += u';';
  out += r.blank;
  r.mask = out;
  return r;
}

QString stripLiterals(const QString& text, const InputMask& mask) {
  if (mask.mask.isEmpty()) return text;
  // Positions of the input mask that take input; everything else is a separator.
  QString semBranco = mask.mask.left(mask.mask.lastIndexOf(u';'));
  // One flag for each position of the display text, true where the user types. Case switches
  // occupy no position there, so a flag for them would shift those that follow.
  QList<bool> entrada;
  for (int i = 0; i < semBranco.size(); ++i) {
    const QChar c = semBranco[i];
    if (c == u'\\') {
      ++i;
      entrada.append(false);
    } else if (c == u'>' || c == u'<' || c == u'!') {
      continue;
    } else {
      entrada.append(detail_masks::qtMeta(c));
    }
  }
  QString r;
  for (int i = 0; i < text.size(); ++i) {
    // With the mask "00.00;_", the text "12.3_" gives "123": the '.' falls on a false flag and the
    // '_' is the blank.
    if (i < entrada.size() && !entrada[i]) continue;
    if (text[i] == mask.blank) continue;
    r += text[i];
  }
  return r.trimmed();
}

NumberFormat parseDisplayFormat(const QString& format) {
  NumberFormat f;
  QString secao;
  // A ';' between quotes does not end the section. The quotes stay in secao because the next loop
  // has to see them.
  bool aspasSimples = false, aspasDuplas = false;
  for (QChar c : format) {
    if (c == u'\'' && !aspasDuplas) aspasSimples = !aspasSimples;
    if (c == u'"' && !aspasSimples) aspasDuplas = !aspasDuplas;
    if (c == u';' && !aspasSimples && !aspasDuplas) break;
    secao += c;
  }
  if (secao.isEmpty()) return f;
  f.valid = true;
  f.minIntegerDigits = 0;
  // Text goes to the prefix until the first digit marker and to the suffix afterwards. The first
  // other character or quote after the number ends it, and later markers are plain text: "#0'%'"
  // gives one integer digit and the suffix "%".
  bool numero = false, fimNumero = false, decimais = false;
  QChar aspas;
  for (QChar c : secao) {
    if (!aspas.isNull()) {
      if (c == aspas) {
        aspas = QChar();
      } else {
        (numero ? f.suffix : f.prefix) += c;
      }
      continue;
    }
    if (c == u'\'' || c == u'"') {
      aspas = c;
      if (numero) fimNumero = true;
      continue;
    }
    const bool marcador = c == u'0' || c == u'#' || ((c == u'.' || c == u',') && numero && !fimNumero);
    if (marcador && !fimNumero) {
      numero = true;
      if (c == u'.') {
        decimais = true;
      } else if (c == u',') {
        if (!decimais) f.thousands = true;
      } else if (decimais) {
        ++f.maxDecimals;
        // A '0' makes its own place and those before it obligatory: "0.00##" gives a minimum of 2
        // and a maximum of 4.
        if (c == u'0') f.minDecimals = f.maxDecimals;
      } else if (c == u'0') {
        ++f.minIntegerDigits;
      }
      continue;
    }
    if (numero) fimNumero = true;
    (numero ? f.suffix : f.prefix) += c;
  }
  // A format of text alone still shows the value, rounded to a whole number of at least one digit.
  if (!numero) f.minIntegerDigits = 1;
  return f;
}

QString formatNumber(double value, const NumberFormat& f) {
  if (!f.valid) {
    QString t = QString::number(value, 'g', 15);
    return t.replace(u'.', u',');
  }
  // The 1e-9 makes up for binary fractions: 1.005 * 100 comes out just under 100.5 and would round
  // down, but with it the result is 1,01.
  const double escala = std::pow(10.0, f.maxDecimals);
  // Half away from zero on the decimal text, so 2.5 shows as 3 and 0.125 with two places as 0,13.
  const double arredondado = std::round(std::abs(value) * escala + 1e-9 * (value != 0)) / escala;
  QString texto = QString::number(arredondado, 'f', f.maxDecimals);
  QString inteira = texto.section(u'.', 0, 0);
  QString fracao = f.maxDecimals > 0 ? texto.section(u'.', 1, 1) : QString();
  while (fracao.size() > f.minDecimals && fracao.endsWith(u'0')) fracao.chop(1);
  // With "#.00", 0.5 shows as ",50".
  if (inteira == QStringLiteral("0") && f.minIntegerDigits == 0) inteira.clear();
  while (inteira.size() < f.minIntegerDigits) inteira.prepend(u'0');
  if (f.thousands) {
    // Goes from right to left so that an inserted point does not move the places still to come:
    // 1234567 becomes 1234.567, then 1.234.567.
    for (int i = static_cast<int>(inteira.size()) - 3; i > 0; i -= 3) inteira.insert(i, u'.');
  }
  QString r = inteira;
  if (!fracao.isEmpty()) r += u',' + fracao;
  if (r.isEmpty()) r = QStringLiteral("0");
  // The sign depends on the rounded value: -0.001 with two places shows 0,00 without a minus.
  const bool negativo = arredondado != 0 && value < 0;
  return f.prefix + (negativo ? QStringLiteral("-") : QString()) + r + f.suffix;
}

QString formatNumber(double value, const QString& displayFormat) {
  return formatNumber(value, parseDisplayFormat(displayFormat));
}

QString formatCurrency(double value, int decimals) {
  // The cent always, the decimals past it only where the value has them: R$ 10,00 and R$ 0,6667.
  NumberFormat f =
      parseDisplayFormat(QStringLiteral("###,###,##0.00") + QString(std::max(decimals - 2, 0), u'#'));
  f.prefix = QStringLiteral("R$ ");
  return formatNumber(value, f);
}

// On false, value keeps what the caller had in it.
bool parseNumber(const QString& text, double& value) {
  QString limpo;
  for (QChar c : text) {
    if (c.isDigit() || c == u',' || c == u'-') limpo += c;
  }
  // '.' groups thousands the Brazilian way, except in a plain "10.5" typed without any comma.
  const QString digitado = text.trimmed();
  const auto ponto = digitado.lastIndexOf(u'.');
  // "10.5" is read as ten and a half, but "1.234" as 1234, since three places after a single point
  // mean a thousands group.
  const bool pontoDecimal = !digitado.contains(u',') && ponto >= 0 && digitado.count(u'.') == 1 &&
                            digitado.size() - ponto - 1 != 3;
  if (pontoDecimal) {
    limpo.clear();
    for (QChar c : digitado) {
      if (c.isDigit() || c == u'.' || c == u'-') limpo += c;
    }
  }
  limpo.replace(u',', u'.');
  if (limpo.isEmpty() || limpo == QStringLiteral("-")) return false;
  bool ok = false;
  const double v = limpo.toDouble(&ok);
  if (ok) value = v;
  return ok;
}

}  // namespace qv::ui
