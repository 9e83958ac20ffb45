#include "core/gui/EditorDataHora.h"

#include "core/base/Erros.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/QtConversao.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include <functional>
#include <utility>
#include <vector>

namespace qv::core::gui {

namespace detail_data_hora {

// One piece of a display format: a number typed as digits (`tipo` is Qt's letter for it, 'H' for
// either hour) or text shown between them.
struct Parte {
  QChar tipo;
  int digitos = 0;
  QString literal;
  bool Numero() const { return !tipo.isNull(); }
};

// The pieces of a display format; none where the format shows what is not typed as digits (a day's or
// a month's name, AM/PM, a time zone): such an editor takes typing as Qt's does.
std::vector<Parte> Partes(const QString& formato) {
  std::vector<Parte> partes;
  const auto literal = [&partes](QChar c) {
    if (partes.empty() || partes.back().Numero()) partes.push_back({});
    partes.back().literal += c;
  };
  const qsizetype n = formato.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = formato[i];
    if (c == QLatin1Char('\'')) {
      qsizetype j = i + 1;
      while (j < n && formato[j] != QLatin1Char('\'')) literal(formato[j++]);
      i = j + 1;
      continue;
    }
    if (QStringLiteral("dMyHhmsz").contains(c)) {
      qsizetype j = i;
      while (j < n && formato[j] == c) ++j;
      const qsizetype vezes = j - i;
      if ((c == QLatin1Char('d') || c == QLatin1Char('M')) && vezes > 2) return {};
      Parte p;
      p.tipo = c == QLatin1Char('h') ? QLatin1Char('H') : c;
      p.digitos = c == QLatin1Char('y') ? (vezes >= 4 ? 4 : 2) : c == QLatin1Char('z') ? 3 : 2;
      partes.push_back(p);
      i = j;
      continue;
    }
    if (c == QLatin1Char('a') || c == QLatin1Char('A') || c == QLatin1Char('t')) return {};
    literal(c);
    ++i;
  }
  return partes;
}

// The highest first digit of a two-digit part that a second digit can follow: a day starts with 0-3, a
// month with 0-1, an hour with 0-2, minutes and seconds with 0-5.
int PrimeiroDigitoMaximo(QChar tipo) {
  switch (tipo.toLatin1()) {
    case 'd': return 3;
    case 'M': return 1;
    case 'H': return 2;
    case 'm':
    case 's': return 5;
    default: return 9;
  }
}

// What was typed, read as a value, or why it is none.
struct Avaliacao {
  QDate data;
  QTime hora;
  QString recusa;
};

class Digitacao {
 public:
  // `tomado` runs after each value typed is taken, changed or not.
  Digitacao(QDateTimeEdit* editor, QLineEdit* linha, std::function<void()> tomado)
      : editor_(editor), linha_(linha), tomado_(std::move(tomado)) {}

  bool Digitando() const { return digitando_; }
  void Descarta() { digitando_ = false; }

  bool PodeFicarVazio() const { return !editor_->specialValueText().isEmpty(); }
  bool Vazio() const {
    return PodeFicarVazio() && editor_->dateTime() == editor_->minimumDateTime();
  }

  // Takes a key pressed in the editor; false leaves it to Qt's editor.
  bool Tecla(QKeyEvent* e) {
    switch (e->key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Meta:
      case Qt::Key_CapsLock:
      case Qt::Key_NumLock: return false;
      default: break;
    }
    if (editor_->isReadOnly()) return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      Conclui();
      return false;
    }
    const QString texto = e->text();
    const QChar c = texto.size() == 1 ? texto.front() : QChar();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      if ((!digitando_ || Completo()) && !Comeca()) return false;
      Digito(c);
      return true;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
      if (!digitando_ || e->key() == Qt::Key_Delete) {
        if (!Comeca()) return false;
      } else {
        Apaga();
      }
      Mostra();
      return true;
    }
    if (e->key() == Qt::Key_Escape) {
      if (!digitando_) return false;
      Restaura();
      return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      Conclui();
      return false;
    }
    // A separator, or a letter no date holds: taken, so that Qt's editor does not move between parts.
    if (!c.isNull() && c.isPrint()) {
      if (digitando_ && !c.isLetter()) Separador();
      return digitando_ || !c.isLetter();
    }
    Conclui();
    return false;
  }

  // The user leaves what was being typed (Tab, Enter, a click, the focus going elsewhere): it is taken,
  // or refused naming the field, and the box shows a value again.
  void Conclui() {
    if (!digitando_) return;
    bool nada = true;
    for (const QString& d : digitos_) nada = nada && d.isEmpty();
    if (nada) {
      if (PodeFicarVazio()) {
        digitando_ = false;
        editor_->setDateTime(editor_->minimumDateTime());
      } else {
        Restaura();
      }
      return;
    }
    const Avaliacao a = Avalia();
    if (a.recusa.isEmpty()) {
      Aplica(a);
      return;
    }
    Restaura();
    qv::ui::guarded([&] { throw AppError::Recusa(StdStr(a.recusa)); });
  }

  // Shows what is being typed: the digits in their places, "_" where digits are still to come.
  void Mostra() {
    const QString texto = Texto();
    qsizetype cursor = texto.indexOf(QLatin1Char('_'));
    if (cursor < 0) cursor = texto.size();
    const QSignalBlocker bloqueio(linha_);
    linha_->setText(texto);
    linha_->setCursorPosition(static_cast<int>(cursor));
  }

 private:
  QString Texto() const {
    QString texto;
    for (std::size_t i = 0; i < partes_.size(); ++i) {
      const Parte& p = partes_[i];
      if (!p.Numero()) {
        texto += p.literal;
        continue;
      }
      QString d = digitos_[i];
      if (fechada_[i] && p.tipo != QLatin1Char('y')) d = d.rightJustified(p.digitos, QLatin1Char('0'));
      texto += d + QString(std::max<qsizetype>(0, p.digitos - d.size()), QLatin1Char('_'));
    }
    return texto;
  }

  // A new value replaces the one shown; false where the format is not typed as digits.
  bool Comeca() {
    partes_ = Partes(editor_->displayFormat());
    if (partes_.empty()) return false;
    digitos_.assign(partes_.size(), QString());
    fechada_.assign(partes_.size(), false);
    atual_ = 0;
    Avanca();
    antigo_ = editor_->dateTime();
    antigoVazio_ = Vazio();
    digitando_ = true;
    return true;
  }

  // To the next number still open.
  void Avanca() {
    while (atual_ < partes_.size() && (!partes_[atual_].Numero() || fechada_[atual_])) ++atual_;
  }
  bool Completo() const { return atual_ >= partes_.size(); }

  void Fecha() {
    fechada_[atual_] = true;
    Avanca();
    if (Completo()) {
      // The last digit typed: a value that exists is taken at once; one that does not stays shown to be
      // mended, and is refused if the user leaves it so.
      const Avaliacao a = Avalia();
      if (a.recusa.isEmpty()) {
        Aplica(a);
        return;
      }
    }
    Mostra();
  }

  void Digito(QChar c) {
    QString& d = digitos_[atual_];
    const Parte& p = partes_[atual_];
    d += c;
    if (d.size() >= p.digitos || (d.size() == 1 && p.digitos == 2 && c.digitValue() > PrimeiroDigitoMaximo(p.tipo)))
      Fecha();
    else
      Mostra();
  }

  // A separator ends the number being typed; typed where the number was ended by its digits, it is
  // the separator already passed.
  void Separador() {
    if (Completo() || digitos_[atual_].isEmpty()) return;
    Fecha();
  }

  // Backspace: the last digit typed goes, back into the number before where this one has none yet.
  void Apaga() {
    if (!Completo() && !digitos_[atual_].isEmpty()) {
      digitos_[atual_].chop(1);
      return;
    }
    std::size_t i = Completo() ? partes_.size() : atual_;
    while (i > 0) {
      --i;
      if (!partes_[i].Numero()) continue;
      fechada_[i] = false;
      digitos_[i].chop(1);
      atual_ = i;
      return;
    }
  }

  Avaliacao Avalia() const {
    // The parts not typed are those of the value typed over ("1512" over 15/12/2026 is 15/12/2026, a
    // date typed alone keeps the time beside it); over an empty box, today's date and midnight.
    const Date hoje = Date::Hoje();
    const bool comAntigo = !antigoVazio_ && antigo_.isValid();
    int dia = comAntigo ? antigo_.date().day() : hoje.Dia(), mes = comAntigo ? antigo_.date().month() : hoje.Mes(),
        ano = comAntigo ? antigo_.date().year() : hoje.Ano(), h = 0, m = 0, s = 0, ms = 0;
    bool anoValido = true, horaDigitada = false;
    for (std::size_t i = 0; i < partes_.size(); ++i) {
      const QString& d = digitos_[i];
      if (!partes_[i].Numero() || d.isEmpty()) continue;
      const int v = d.toInt();
      const QChar t = partes_[i].tipo;
      horaDigitada = horaDigitada || t == u'H' || t == u'm' || t == u's' || t == u'z';
      switch (partes_[i].tipo.toLatin1()) {
        case 'd': dia = v; break;
        case 'M': mes = v; break;
        case 'y':
          anoValido = d.size() != 3;
          ano = d.size() <= 2 ? Date::AnoDeDoisDigitos(v) : v;
          break;
        case 'H': h = v; break;
        case 'm': m = v; break;
        case 's': s = v; break;
        case 'z': ms = v; break;
        default: break;
      }
    }
    if (comAntigo && !horaDigitada) {
      const QTime t = antigo_.time();
      h = t.hour();
      m = t.minute();
      s = t.second();
      ms = t.msec();
    }
    const bool comData = editor_->displayedSections().testAnyFlags(QDateTimeEdit::DateSections_Mask);
    const bool comHora = editor_->displayedSections().testAnyFlags(QDateTimeEdit::TimeSections_Mask);
    Avaliacao a;
    a.data = comData ? QDate(ano, mes, dia) : editor_->date();
    a.hora = comHora ? QTime(h, m, s, ms) : editor_->time();
    const QString formato = editor_->displayFormat();
    const QString campo = LegendaDoCampo(editor_, comData && comHora ? QStringLiteral("Data e hora")
                                                  : comData          ? QStringLiteral("Data")
                                                                     : QStringLiteral("Hora"));
    const QString oQue = comData && comHora ? QStringLiteral("uma data e hora") : comData ? QStringLiteral("uma data")
                                                                                           : QStringLiteral("uma hora");
    if (!anoValido || !a.data.isValid() || !a.hora.isValid()) {
      a.recusa = campo + QStringLiteral(": ") + Texto().remove(QLatin1Char('_')) + QStringLiteral(" não é ") + oQue +
                 QStringLiteral(" válida.");
      return a;
    }
    const QDateTime valor(a.data, a.hora);
    const QDateTime menor = comData ? editor_->minimumDateTime() : QDateTime(a.data, editor_->minimumTime());
    const QDateTime maior = comData ? editor_->maximumDateTime() : QDateTime(a.data, editor_->maximumTime());
    // Only the parts shown are compared: a date editor's limits carry a time of their own.
    const auto compara = [&](const QDateTime& x, const QDateTime& y) {
      if (comData && !comHora) return x.date() < y.date() ? -1 : x.date() > y.date() ? 1 : 0;
      return x < y ? -1 : x > y ? 1 : 0;
    };
    const char* limite = compara(valor, menor) < 0 ? " não pode ser anterior a " : compara(valor, maior) > 0 ? " não pode ser posterior a " : nullptr;
    if (limite) {
      const QDateTime& l = compara(valor, menor) < 0 ? menor : maior;
      a.recusa = campo + QStringLiteral(": ") + valor.toString(formato) + QString::fromUtf8(limite) + l.toString(formato) +
                 QStringLiteral(".");
    }
    return a;
  }

  void Aplica(const Avaliacao& a) {
    digitando_ = false;
    const bool comData = editor_->displayedSections().testAnyFlags(QDateTimeEdit::DateSections_Mask);
    const bool comHora = editor_->displayedSections().testAnyFlags(QDateTimeEdit::TimeSections_Mask);
    if (comData && comHora) editor_->setDateTime(QDateTime(a.data, a.hora));
    else if (comData) editor_->setDate(a.data);
    else editor_->setTime(a.hora);
    tomado_();
  }

  void Restaura() {
    digitando_ = false;
    editor_->setDateTime(antigo_);
  }

  QDateTimeEdit* editor_;
  QLineEdit* linha_;
  std::function<void()> tomado_;
  std::vector<Parte> partes_;
  std::vector<QString> digitos_;
  std::vector<bool> fechada_;
  std::size_t atual_ = 0;
  QDateTime antigo_;
  bool antigoVazio_ = true;  // the box showed no value when the typing began
  bool digitando_ = false;
};

// The layout item that holds `w`, searched from `l` down.
QLayoutItem* ItemDe(QWidget* w, QLayout* l, QLayout** dono) {
  if (!l) return nullptr;
  for (int i = 0; i < l->count(); ++i) {
    QLayoutItem* item = l->itemAt(i);
    if (item->widget() == w) {
      *dono = l;
      return item;
    }
    if (QLayoutItem* r = ItemDe(w, item->layout(), dono)) return r;
  }
  return nullptr;
}

}  // namespace detail_data_hora

template <class QtEditor>
EditorTemporal<QtEditor>::EditorTemporal(QWidget* parent)
    : QtEditor(parent),
      digitacao_(std::make_unique<detail_data_hora::Digitacao>(this, this->lineEdit(), [this] { ValorDigitado(); })) {
  this->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // A click lands on the text inside the box, which Qt's editor does not see.
  this->lineEdit()->installEventFilter(this);
}

template <class QtEditor>
EditorTemporal<QtEditor>::~EditorTemporal() = default;

template <class QtEditor>
bool EditorTemporal<QtEditor>::EmBranco() const {
  return digitacao_->Vazio();
}

template <class QtEditor>
void EditorTemporal<QtEditor>::DescartaDigitacao() {
  if (!digitacao_->Digitando()) return;
  digitacao_->Descarta();
  const QSignalBlocker bloqueio(this);
  // The same value set again shows it in place of the digits typed.
  this->setDateTime(this->dateTime());
}

namespace detail_data_hora {
// The calendar of an empty editor would open on the month of its blank (December 1899): it opens on
// today's month instead, picking nothing until a day is clicked.
void CalendarioNoMesAtual(QDateTimeEdit* editor, bool vazio) {
  if (!vazio || !editor->calendarPopup()) return;
  auto* calendario = editor->findChild<QCalendarWidget*>();
  if (!calendario || !calendario->isVisible()) return;
  const Date hoje = Date::Hoje();
  calendario->setCurrentPage(hoje.Ano(), hoje.Mes());
}
}  // namespace detail_data_hora

template <class QtEditor>
void EditorTemporal<QtEditor>::keyPressEvent(QKeyEvent* e) {
  if (digitacao_->Tecla(e)) {
    e->accept();
    return;
  }
  QtEditor::keyPressEvent(e);
  detail_data_hora::CalendarioNoMesAtual(this, EmBranco());
}

template <class QtEditor>
void EditorTemporal<QtEditor>::mousePressEvent(QMouseEvent* e) {
  digitacao_->Conclui();
  QtEditor::mousePressEvent(e);
  detail_data_hora::CalendarioNoMesAtual(this, EmBranco());
}

template <class QtEditor>
bool EditorTemporal<QtEditor>::eventFilter(QObject* o, QEvent* e) {
  // A click on the text ends what was being typed: the next digit starts a new value.
  if (o == this->lineEdit() && e->type() == QEvent::MouseButtonPress) digitacao_->Conclui();
  return QtEditor::eventFilter(o, e);
}

template <class QtEditor>
void EditorTemporal<QtEditor>::focusInEvent(QFocusEvent* e) {
  QtEditor::focusInEvent(e);
  // Back from another window (a message) that came up while the user typed: what was typed shows again.
  if (digitacao_->Digitando()) digitacao_->Mostra();
}

template <class QtEditor>
void EditorTemporal<QtEditor>::focusOutEvent(QFocusEvent* e) {
  // Another window taking the focus is no leaving: what is being typed waits for the user's return.
  if (e->reason() != Qt::ActiveWindowFocusReason) digitacao_->Conclui();
  QtEditor::focusOutEvent(e);
}

template <class QtEditor>
bool EditorTemporal<QtEditor>::focusNextPrevChild(bool proximo) {
  digitacao_->Conclui();
  return QWidget::focusNextPrevChild(proximo);
}

template <class QtEditor>
void EditorTemporal<QtEditor>::showEvent(QShowEvent* e) {
  QtEditor::showEvent(e);
  if (alinhado_) return;
  alinhado_ = true;
  // A layout centres a box narrower than its cell, and a row of boxes that none widens spreads its room
  // between them: a field reads from the left, the room left over after the row.
  QLayout* dono = nullptr;
  QLayoutItem* item =
      this->parentWidget() ? detail_data_hora::ItemDe(this, this->parentWidget()->layout(), &dono) : nullptr;
  if (!item) return;
  if (!(item->alignment() & Qt::AlignHorizontal_Mask)) item->setAlignment(item->alignment() | Qt::AlignLeft);
  auto* linha = qobject_cast<QBoxLayout*>(dono);
  if (linha && (linha->direction() == QBoxLayout::LeftToRight || linha->direction() == QBoxLayout::RightToLeft) &&
      !(linha->expandingDirections() & Qt::Horizontal))
    linha->addStretch(1);
  dono->invalidate();
}

template class EditorTemporal<QDateEdit>;
template class EditorTemporal<QTimeEdit>;
template class EditorTemporal<QDateTimeEdit>;

DateEdit::DateEdit(QWidget* parent) : EditorTemporal<QDateEdit>(parent) {
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setCalendarPopup(true);
}

DateEdit::DateEdit(const QDate& data, QWidget* parent) : DateEdit(parent) { setDate(data); }

TimeEdit::TimeEdit(QWidget* parent) : EditorTemporal<QTimeEdit>(parent) {
  setDisplayFormat(QStringLiteral("HH:mm"));
}

TimeEdit::TimeEdit(const QTime& hora, QWidget* parent) : TimeEdit(parent) { setTime(hora); }

DateTimeEdit::DateTimeEdit(QWidget* parent) : EditorTemporal<QDateTimeEdit>(parent) {
  setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
  setCalendarPopup(true);
}

DateTimeEdit::DateTimeEdit(const QDateTime& valor, QWidget* parent) : DateTimeEdit(parent) { setDateTime(valor); }

}  // namespace qv::core::gui
