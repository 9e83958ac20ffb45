// Every editor of every window the ribbon opens, and of every other window the program registers (those
// its windows open for themselves), typed into as a user types on a real keyboard: each
// window opened as the ribbon opens it (a register window on a new record, as "Inserir" opens it), each
// page of its tabs brought forward, and every bound editor that can be typed into found on it. The
// editor is entered as the user enters it (Tab, and a click for dates and times), a value suited to
// its kind is typed key by key, and the value is read back from the record the window saves, not from
// the widget. The editors are found, not listed, so no window or field is left out.
#include "program/JanelasPrograma.h"
#include "program/tests/AbreComoORibbon.h"
#include "program/tests/TelaReal.h"
#include "app/principal/ComandosPrincipal.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/login/ControleLogin.h"
#include "reports/Consulta.h"
#include "reports/hub/EntradasRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "stock/ControleEstoque.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/Masks.h"
#include "platform/ui/QtUiService.h"
#include "platform/ui/TypingFocus.h"
#include "tests/support/TestEnv.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QLabel>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QProcess>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QDateTimeEdit>
#include <QDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QValidator>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <stdexcept>

namespace {

using qv::app::TAcaoComando;
using qv::core::gui::DbControl;
using qv::data::Date;
using qv::data::Field;
using namespace qv::data;  // the field types

void MostraAte(QWidget* w) {
  for (QWidget* filho = w, *pai = w->parentWidget(); pai && !filho->isWindow(); filho = pai, pai = pai->parentWidget())
    if (auto* pilha = qobject_cast<QStackedWidget*>(pai)) pilha->setCurrentWidget(filho);
}

// What the user types into an editor, and how the record must read it back.
struct Digitacao {
  QString tipo;  // the editor's kind, as the report counts them
  QString teclas;
  std::function<QString(const Field&)> lido;  // the field as the comparison reads it
  QString esperado;
  QString alternativo = {};  // a look-up code also reads as the key of the row it names
};

// The placeholders of a Qt input mask ("999.999.999-99;_"), typed one key each; `desde` shifts the
// digits, so two passes type two numbers.
QString TeclasDaMascara(const QString& mascara, int desde = 0) {
  QString r;
  bool escape = false;
  for (const QChar c : mascara.section(u';', 0, 0)) {
    if (escape) { escape = false; continue; }
    if (c == u'\\') { escape = true; continue; }
    if (QStringLiteral("90D#Hh").contains(c)) r += QChar(static_cast<char16_t>(u'1' + (r.size() + desde) % 9));
    else if (QStringLiteral("AaNnXxLl").contains(c)) r += u'B';
    else if (c == u'B' || c == u'b') r += u'1';
  }
  return r;
}

// Key by key, as the keyboard sends them, into the field that has the focus: on the test's screen
// through the X server at a person's pace (40 ms a key), the window made the active one first; off it,
// through QTest. The field is given the focus if it has not got it.
void Teclas(QWidget* w, const QString& texto) {
  if (!w) return;
  qvtest::tela::Ativa(w);
  if (QApplication::focusWidget() != w && !w->isAncestorOf(QApplication::focusWidget())) w->setFocus(Qt::OtherFocusReason);
  qvtest::tela::Digita(texto);
}

// Keys by their X names ("Down", "F2", "ctrl+a") into the field that has the focus, as Teclas types.
void ApertaTeclas(QWidget* w, const QStringList& nomes) {
  if (!w) return;
  if (QApplication::focusWidget() != w && !w->isAncestorOf(QApplication::focusWidget())) w->setFocus(Qt::OtherFocusReason);
  qvtest::tela::Teclas(nomes);
}

QString SoAlfanumericos(QString t) {
  t.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
  return t;
}

// What a user types into the closed list to choose item `i`: the start of its caption that tells it
// from the others, or, where that start needs a key no keyboard types without a dead key (an accented
// letter goes through X by a key bound for it on the fly, which the program may read before the
// binding), its first letter pressed as many times as it takes to reach it among the items that
// start so, as a user presses "O" three times for the third. Empty where neither serves.
QString InicioDoItem(const QComboBox& c, int i) {
  const QString item = c.itemText(i);
  if (item.trimmed().isEmpty() || c.findText(item) != i) return {};
  for (int n = 1; n <= item.size(); ++n) {
    const QString prefixo = item.left(n);
    if (prefixo.back().unicode() >= 128 || !prefixo.back().isPrint()) break;
    int com = 0;
    for (int j = 0; j < c.count(); ++j) com += c.itemText(j).startsWith(prefixo, Qt::CaseInsensitive) ? 1 : 0;
    if (com == 1) return prefixo.endsWith(u' ') ? QString() : prefixo;
  }
  const QChar letra = item.front();
  if (letra.unicode() >= 128 || !letra.isLetterOrNumber()) return {};
  int ordem = 0;
  for (int j = 0; j <= i; ++j) ordem += c.itemText(j).startsWith(letra, Qt::CaseInsensitive) ? 1 : 0;
  // No item may start with the letter twice over, or the presses would read as that word.
  for (int j = 0; j < c.count(); ++j)
    if (c.itemText(j).startsWith(QString(2, letra), Qt::CaseInsensitive)) return {};
  return ordem <= 9 ? QString(ordem, letra) : QString();
}

// The typing an editor's kind asks for; `tipo` empty for an editor this test does not type into.
Digitacao Para(QWidget* w, const Field& f) {
  using namespace qv::core::gui;
  const TFieldType t = f.DataType();
  if (dynamic_cast<DbTimeEdit*>(w))
    return {"hora", "08:00", [](const Field& c) { return c.IsNull() ? QString() : QStr(c.Value().AsTime().ToString()); },
            QStringLiteral("08:00:00")};
  if (dynamic_cast<DbDateEdit*>(w)) {
    const bool comHora = t == ftDateTime || t == ftTimeStamp;
    return {comHora ? "data e hora" : "data", "15/03/2027",
            [](const Field& c) { return QStr(c.AsDate().ToString()); }, QStr(Date(2027, 3, 15).ToString())};
  }
  if (dynamic_cast<DbNumberEdit*>(w)) {
    const bool inteiro = t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint;
    const QString tipo = t == ftCurrency ? QStringLiteral("dinheiro")
                         : inteiro        ? QStringLiteral("inteiro")
                         : f.DisplayFormat.find('%') != std::string::npos ? QStringLiteral("percentual")
                                                                           : QStringLiteral("quantidade");
    if (inteiro) return {tipo, "7", [](const Field& c) { return QString::number(c.AsInteger()); }, "7"};
    return {tipo, "7,5", [](const Field& c) { return QString::number(std::round(c.AsFloat() * 1000) / 1000); },
            "7.5"};
  }
  if (auto* e = dynamic_cast<DbEdit*>(w)) {
    // A text box over a number, a date or a time takes what the user types for them.
    if (t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint) {
      // As many digits as the code takes (its box's length, its own rule: a two-digit code).
      QString teclas = QStringLiteral("123").left(std::min(e->maxLength(), 3));
      for (int pos = 0; e->validator() && teclas.size() > 1; teclas.chop(1)) {
        QString prova = teclas;
        if (e->validator()->validate(prova, pos) != QValidator::Invalid) break;
      }
      return {"código", teclas, [](const Field& c) { return QString::number(c.AsInteger()); }, teclas};
    }
    if (t == ftTime)
      return {"hora em texto", "08:00", [](const Field& c) { return c.IsNull() ? QString() : QStr(c.Value().AsTime().ToString()); },
              QStringLiteral("08:00:00")};
    if (t == ftFloat || t == ftCurrency)
      return {"quantidade em texto", "12,5",
              [](const Field& c) { return QString::number(std::round(c.AsFloat() * 1000) / 1000); }, "12.5"};
    if (t == ftDate || t == ftDateTime || t == ftTimeStamp)
      return {"data em texto", "15/03/2027", [](const Field& c) { return QStr(c.AsDate().ToString()); },
              QStr(Date(2027, 3, 15).ToString())};
    if (!e->inputMask().isEmpty()) {
      const QString teclas = TeclasDaMascara(e->inputMask());
      return {"texto com máscara", teclas, [](const Field& c) { return SoAlfanumericos(QStr(c.AsString())); },
              SoAlfanumericos(teclas)};
    }
    const int tamanho = std::min({f.Size() > 0 ? f.Size() : 3, e->maxLength(), 3});
    QString teclas = QStringLiteral("abc").left(tamanho);
    QString tipo = QStringLiteral("texto");
    if (const QValidator* v = e->validator()) {
      QString prova = teclas;
      int pos = 0;
      if (v->validate(prova, pos) == QValidator::Invalid) {
        teclas = QStringLiteral("123").left(tamanho);
        tipo = QStringLiteral("código");
      } else if (prova != teclas) {
        tipo = QStringLiteral("texto em maiúsculas");
      }
      prova = teclas;
      v->validate(prova, pos);
      return {tipo, teclas, [](const Field& c) { return QStr(c.AsString()); }, prova};
    }
    return {tipo, teclas, [](const Field& c) { return QStr(c.AsString()); }, teclas};
  }
  if (auto* c = dynamic_cast<DbLookupCombo*>(w)) {
    // The user types the start of an item's caption: a closed list goes to the first item that starts so.
    for (int i = 0; i < c->count(); ++i)
      if (const QString inicio = InicioDoItem(*c, i); i != c->currentIndex() && !inicio.isEmpty())
        return {c->isEditable() ? "lista editável" : "lista", inicio, [c](const Field&) { return c->currentText(); }, c->itemText(i)};
  }
  return {};
}

// A register number completed with its two check digits by the Receita Federal's modulo-11 rule:
// a CPF's nine digits weighed 10 down to 2 (then 11 down to 2 with the first digit), a CNPJ's
// twelve weighed 5..2, 9..2 (then 6..2, 9..2); a remainder under 2 gives 0, otherwise 11 less it.
QString ComDigitos(QString base) {
  const bool cnpj = base.size() == 12;
  for (int k = 0; k < 2; ++k) {
    int soma = 0;
    for (int i = 0; i < base.size(); ++i)
      soma += base[i].digitValue() * (cnpj ? static_cast<int>((base.size() - i - 1) % 8 + 2) : static_cast<int>(base.size() + 1 - i));
    const int resto = soma % 11;
    base += QChar(static_cast<char16_t>(u'0' + (resto < 2 ? 0 : 11 - resto)));
  }
  return base;
}

namespace campos_janelas {
QString Normaliza(QString t);
QWidget* CampoDaLegenda(QLabel* l);
bool Alcancavel(QWidget* janela, QWidget* w);
}  // namespace campos_janelas
using campos_janelas::Alcancavel;
using campos_janelas::CampoDaLegenda;
using campos_janelas::Normaliza;

// A row a look-up field names: the code the user types, and the key the record keeps.
struct Alvo {
  QString codigo, chave;
  std::string classe = {};  // the register it is a row of: its own window does not type it as a look-up
};

namespace campos_janelas {
QString Cadastro(QString coluna, const std::map<QString, Alvo>& linhas);
}  // namespace campos_janelas
using campos_janelas::Cadastro;

// ---- the sweep through the screen ----

// One pass's keys and what the field reads after them.
struct Passo {
  QString teclas, esperado;
  QString alternativo = {};  // a look-up code also reads as the key of the row it names
};

// A kind of editor as the sweep types it: five passes (see Passadas), each with its own value, so that a
// value kept in place of the one typed is seen.
struct Especie {
  QString nome;  // as the report counts them
  std::function<QString(const Field&)> lido;
  std::vector<Passo> passos;
  // A date or time: what is typed replaces the whole value wherever the box was clicked, with nothing
  // selected first; a box of text is selected whole by the user before typing over what it shows.
  bool substitui = false;
  bool marca = false;   // a check box: a click on it, or a space, turns it
  bool lista = false;   // a list: a click opens it, the caption typed and Enter choose
};

// Where each pass enters the editor, and whether it types over the value the pass before left: the
// blank end over what the new record holds, then the middle, the blank end and the start over the
// value just typed, then Tab, the box cleared first.
struct Entrada {
  double fracao;  // of the box's width; < 0: by Tab
  const char* nome;
};
constexpr Entrada Passadas[] = {{0.97, "a click in its blank end"},
                                {0.5, "a click in its middle, over the value typed before"},
                                {0.97, "a click in its blank end, over the value typed before"},
                                {0.03, "a click at its start, over the value typed before"},
                                {-1, "Tab, the box cleared first"}};

QString Numero(const Field& c) { return QString::number(std::round(c.AsFloat() * 1000) / 1000); }
QString Inteiro(const Field& c) { return QString::number(c.AsInteger()); }
QString TextoDe(const Field& c) { return qv::core::gui::QStr(c.AsString()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The name shown beside a code box (a read-only box after it in its row), or null.
QLineEdit* NomeAoLado(QLineEdit* codigo) {
  QWidget* linha = codigo->parentWidget();
  if (!linha || !linha->layout()) return nullptr;
  QList<QLayout*> leiautes = linha->findChildren<QLayout*>();
  leiautes << linha->layout();
  for (QLayout* l : leiautes)
    if (const int k = l->indexOf(codigo); k >= 0)
      for (int i = k + 1; i < l->count(); ++i) {
        auto* e = qobject_cast<QLineEdit*>(l->itemAt(i)->widget());
        if (e && e->isReadOnly()) return e;
        if (l->itemAt(i)->widget() && !qobject_cast<QAbstractButton*>(l->itemAt(i)->widget())) break;
      }
  return nullptr;
}

// The kind of `w` and its passes; an empty name for an editor the sweep does not type into.
Especie EspecieDe(QWidget* w, const Field& f, const std::map<QString, Alvo>& referencias, const std::string& classe) {
  using namespace qv::core::gui;
  const TFieldType t = f.DataType();
  const bool inteiro = t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint;
  const auto data = [](int a, int m, int d) { return QStr(Date(a, m, d).ToString()); };
  // A code with its name beside it (its box marked so, or a read-only name after it): the code of a row
  // the test wrote, taken on Tab as on Enter. Any other number would name no row, which the box refuses.
  if (auto* caixa = dynamic_cast<QLineEdit*>(w);
      caixa && (caixa->property("qvCaixaCodigo").toBool() || (inteiro && caixa->inputMask().isEmpty() && NomeAoLado(caixa)))) {
    const QString coluna = QString::fromStdString(f.FieldName()).toUpper();
    const auto l = referencias.find(Cadastro(coluna, referencias));
    if (l == referencias.end() || l->second.classe == classe) return {};
    // A code in a mask (a plate) reads as its letters and digits.
    const bool mascara = !caixa->inputMask().isEmpty();
    Especie r{"código com o nome",
              mascara ? std::function<QString(const Field&)>([](const Field& c) { return SoAlfanumericos(QStr(c.AsString())); })
                      : std::function<QString(const Field&)>([](const Field& c) { return QStr(c.AsString()); }),
              {}};
    const QString codigo = mascara ? SoAlfanumericos(l->second.codigo) : l->second.codigo;
    for (int i = 0; i < 5; ++i) r.passos.push_back({codigo + QChar(u'\t'), codigo, l->second.chave});
    return r;
  }
  if (dynamic_cast<DbTimeEdit*>(w)) {
    // Times other than 08:00 over old values, typed with and without their separator.
    return {"hora", [](const Field& c) { return c.IsNull() ? QString() : QStr(c.Value().AsTime().ToString()); },
            {{"08:00", "08:00:00"}, {"10:15", "10:15:00"}, {"2345", "23:45:00"}, {"9:30", "09:30:00"}, {"17:05", "17:05:00"}},
            true};
  }
  if (dynamic_cast<DbDateEdit*>(w))
    return {t == ftDateTime || t == ftTimeStamp ? "data e hora" : "data", [](const Field& c) { return QStr(c.AsDate().ToString()); },
            {{"15/03/2027", data(2027, 3, 15)},
             {"02/11/2026", data(2026, 11, 2)},
             {"28022028", data(2028, 2, 28)},
             {"10/07/2027", data(2027, 7, 10)},
             {"01122026", data(2026, 12, 1)}},
            true};
  if (dynamic_cast<DbNumberEdit*>(w)) {
    if (inteiro) return {"inteiro", Inteiro, {{"7", "7"}, {"42", "42"}, {"305", "305"}, {"9", "9"}, {"12", "12"}}};
    if (t == ftCurrency)
      return {"dinheiro", Numero, {{"7,50", "7.5"}, {"1.234,56", "1234.56"}, {"3", "3"}, {"0,99", "0.99"}, {"18,25", "18.25"}}};
    // A rate: its display format shows "%", or its caption or its column says so (PERCDESCMXM, "Markup %").
    const QString coluna = QString::fromStdString(f.FieldName()).toUpper();
    if (f.DisplayFormat.find('%') != std::string::npos || LegendaDoCampo(w, QString()).contains(u'%') ||
        coluna.startsWith(QStringLiteral("PERC")) || coluna.contains(QStringLiteral("PERCENT")) || coluna.startsWith(QStringLiteral("ALIQ")))
      return {"percentual", Numero, {{"7,5", "7.5"}, {"12", "12"}, {"3,25", "3.25"}, {"50", "50"}, {"0,5", "0.5"}}};
    return {"quantidade", Numero, {{"7,5", "7.5"}, {"12,25", "12.25"}, {"3", "3"}, {"0,75", "0.75"}, {"8", "8"}}};
  }
  if (auto* s = dynamic_cast<DbSpinEdit*>(w)) {
    Especie e{"caixa de número", Inteiro, {}};
    for (const int v : {7, 12, 3, 9, 5}) {
      const int dentro = std::clamp(v, s->minimum(), s->maximum());
      e.passos.push_back({QString::number(dentro), QString::number(dentro)});
    }
    return e;
  }
  if (dynamic_cast<DbCheckBox*>(w))
    return {"caixa de marcar", [](const Field& c) { return QStr(c.AsString()); }, {}, false, true};
  if (dynamic_cast<DbMemo*>(w)) {
    // A text the window keeps in upper case (as it saves it) reads so.
    Especie e{"várias linhas", TextoDe, {}};
    for (const char* v : {"um\rdois", "tres", "quatro\rcinco", "seis\rsete", "oito"}) {
      const QString teclas = QString::fromLatin1(v);
      const QString lido = QString(teclas).replace(u'\r', u'\n');
      e.passos.push_back({teclas, lido, lido.toUpper()});
    }
    return e;
  }
  if (auto* c = dynamic_cast<DbLookupCombo*>(w)) {
    // The user types the start of an item's caption, as much as tells it from the others: a closed
    // list goes to the first item that starts so.
    Especie e{c->isEditable() ? "lista editável" : "lista", [c](const Field&) { return c->currentText(); }, {}, false, false, true};
    for (int i = 0; i < c->count() && e.passos.size() < 5; ++i)
      if (const QString inicio = InicioDoItem(*c, i); !inicio.isEmpty()) e.passos.push_back({inicio, c->itemText(i)});
    if (e.passos.size() < 2) return {};
    while (e.passos.size() < 5) e.passos.push_back(e.passos[e.passos.size() - 2]);
    return e;
  }
  auto* e = dynamic_cast<DbEdit*>(w);
  if (!e) return {};
  if (inteiro) {
    // As many digits as the code takes (its box's length, its own rule: a two-digit code).
    Especie r{"código", Inteiro, {}};
    for (const char* v : {"123", "45", "7", "89", "61"}) {
      QString teclas = QString::fromLatin1(v).left(std::min(e->maxLength(), 3));
      for (int pos = 0; e->validator() && teclas.size() > 1; teclas.chop(1)) {
        QString prova = teclas;
        if (e->validator()->validate(prova, pos) != QValidator::Invalid) break;
      }
      r.passos.push_back({teclas, teclas});
    }
    return r;
  }
  if (t == ftTime)
    return {"hora em texto", [](const Field& c) { return c.IsNull() ? QString() : QStr(c.Value().AsTime().ToString()); },
            {{"08:00", "08:00:00"}, {"10:15", "10:15:00"}, {"23:45", "23:45:00"}, {"09:30", "09:30:00"}, {"17:05", "17:05:00"}}};
  if (t == ftFloat || t == ftCurrency)
    return {"quantidade em texto", Numero, {{"12,5", "12.5"}, {"7", "7"}, {"0,25", "0.25"}, {"33,75", "33.75"}, {"4", "4"}}};
  if (t == ftDate || t == ftDateTime || t == ftTimeStamp)
    return {"data em texto", [](const Field& c) { return QStr(c.AsDate().ToString()); },
            {{"15/03/2027", data(2027, 3, 15)}, {"02/11/2026", data(2026, 11, 2)}, {"28/02/2028", data(2028, 2, 28)},
             {"10/07/2027", data(2027, 7, 10)}, {"01/12/2026", data(2026, 12, 1)}}};
  if (!e->inputMask().isEmpty()) {
    Especie r{"texto com máscara", [](const Field& c) { return SoAlfanumericos(QStr(c.AsString())); }, {}};
    for (int i = 0; i < 5; ++i) {
      const QString teclas = TeclasDaMascara(e->inputMask(), i * 2);
      r.passos.push_back({teclas, SoAlfanumericos(teclas)});
    }
    return r;
  }
  const int tamanho = std::min({f.Size() > 0 ? f.Size() : 3, e->maxLength(), 3});
  Especie r{"texto", [](const Field& c) { return QStr(c.AsString()); }, {}};
  for (const char* v : {"abc", "xyz", "mno", "def", "ghi"}) {
    QString teclas = QString::fromLatin1(v).left(tamanho);
    QString lido = teclas;
    if (const QValidator* validador = e->validator()) {
      int pos = 0;
      if (validador->validate(lido, pos) == QValidator::Invalid) {
        // Letters refused: a code of digits.
        teclas = QStringLiteral("123").left(tamanho);
        lido = teclas;
        r.nome = QStringLiteral("código");
      } else if (lido != teclas) {
        r.nome = QStringLiteral("texto em maiúsculas");
      }
    }
    r.passos.push_back({teclas, lido});
  }
  return r;
}

class EditoresDigitadosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env, "qv_editores_digitados");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::core::gui::InstalaServicosGui();
    qv::app::RegistraJanelasPrograma();
    // The installation's key for the passwords and tokens the settings keep, as scripts/run writes it
    // into Conf/Servicos.ini: without one the settings window refuses every save.
    padroes_ = qv::app::PadroesConfiguracaoAtual();
    auto padroes = padroes_;
    padroes.chaveSegredos = "chave da instalacao da varredura";
    qv::app::SetPadroesConfiguracao(padroes);
    // The login tells the documents' numbering and records which environment the company issues
    // each document in, from its configuration: the same source here, so a document is read back
    // under the environment its window wrote it in.
    qv::reports::TConsulta::SetFonteAmbiente([configuracao = std::shared_ptr<qv::app::TEmpresaConfiguracao>()](
                                                 qv::reports::TAmbienteDocumento documento) mutable {
      if (!configuracao) {
        configuracao = std::make_shared<qv::app::TEmpresaConfiguracao>();
        configuracao->Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
      }
      return qv::app::TControleLogin::AmbienteDoDocumento(*configuracao, documento);
    });
    principal_ = std::make_unique<QWidget>();
    principal_->showMaximized();
    qv::core::gui::API::SetJanelaPrincipal(principal_.get());
    // A question or a search that a field opens when it is left gets closed, and the test goes on.
    fechaModais_.setInterval(50);
    QObject::connect(&fechaModais_, &QTimer::timeout, [this] {
      // While the keys typed the moment a window comes up arrive: whatever comes up waits for the test.
      if (deixaTudo_) return;
      // A menu a press dropped is closed, as the user who pressed the wrong button closes it.
      if (QWidget* menu = QApplication::activePopupWidget(); menu && qobject_cast<QMenu*>(menu)) {
        fechados_ << QStringLiteral("menu");
        menu->close();
      }
      if (QWidget* m = QApplication::activeModalWidget(); m && m != emTeste_) {
        // The program's own question while the first keys after "Inserir" come: the test answers it.
        if (deixaPerguntas_ && qobject_cast<QMessageBox*>(m)) return;
        // What "Inserir" proposes in a dialog of its own (the first number of a document series on a new
        // install) is confirmed, as the user starting out does; the questions it asks are answered yes.
        // A look-up the test opened for a field a refusal named: the first entry with nothing under it
        // (a chart of accounts' analytic account) is chosen, as the user picks one.
        if (escolheNaPesquisa_)
          for (QTreeWidget* arvore : m->findChildren<QTreeWidget*>()) {
            QTreeWidgetItem* folha = nullptr;
            for (QTreeWidgetItemIterator it(arvore); *it && !folha; ++it)
              if ((*it)->childCount() == 0 && (*it)->parent()) folha = *it;
            if (!folha) continue;
            arvore->setCurrentItem(folha);
            for (QPushButton* b : m->findChildren<QPushButton*>())
              if ((b->text().remove(u'&') == QStringLiteral("Selecionar") || b->text().remove(u'&') == QStringLiteral("Confirmar")) &&
                  b->isVisible() && b->isEnabled()) {
                b->click();
                break;
              }
            if (!m->isVisible()) return;
          }
        if (confirmaNaInclusao_)
          for (QPushButton* b : m->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Confirmar") && b->isVisible() && b->isEnabled()) {
              const bool antes = ui_->defaultAnswer;
              ui_->defaultAnswer = true;
              b->click();
              ui_->defaultAnswer = antes;
              if (!m->isVisible()) return;
              break;
            }
        fechados_ << (m->windowTitle().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->windowTitle());
        m->close();
      }
    });
    fechaModais_.start();
    ui_->defaultAnswer = false;
  }
  void TearDown() override {
    fechaModais_.stop();
    ui_->defaultAnswer = true;
    qv::core::gui::API::FechaAllForms();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The rows written for the look-ups go last to first, whatever the test found.
    for (auto r = semeados_.rbegin(); r != semeados_.rend(); ++r) ApagaLinha(r->first, r->second);
    semeados_.clear();
    if (naturezasSemeadas_) EsqueceNaturezasLidas();
    RestauraNumeracao();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::core::gui::API::SetJanelaPrincipal(nullptr);
    principal_.reset();
    qv::core::gui::SetPermissao(nullptr);
    qv::reports::TConsulta::SetFonteAmbiente({});
    qv::app::SetPadroesConfiguracao(padroes_);
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  qv::app::PadroesConfiguracao padroes_;

  // Opens the window as its ribbon button does.
  QWidget* Abre(const qv::app::TComandoPrincipal& c) {
    emTeste_ = qvtest::AbreComoORibbon(c);
    return emTeste_;
  }

  // Types into `w` entered as `entrada` says; the fault, or empty when the record reads it back.
  QString Digita(const QPointer<QWidget>& janela, QWidget* w, const QString& onde, bool clique,
                 const Digitacao* valido = nullptr) {
    auto* controle = dynamic_cast<DbControl*>(w);
    Field* f = controle ? controle->Campo() : nullptr;
    if (!f || !w->isVisibleTo(janela) || !w->isEnabled()) return {};
    if (auto* l = qobject_cast<QLineEdit*>(w); l && l->isReadOnly()) return {};
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w); s && s->isReadOnly()) return {};
    if (w->focusPolicy() == Qt::NoFocus) return {};
    const Digitacao d = valido ? *valido : Para(w, *f);
    if (d.tipo.isEmpty()) return {};
    janela->activateWindow();
    if (clique) {
      QWidget* alvo = w->findChild<QLineEdit*>();
      if (!alvo) alvo = w;
      qvtest::tela::Clica(alvo, 0.03);
    } else {
      w->setFocus(Qt::TabFocusReason);
    }
    QApplication::processEvents();
    if (QApplication::focusWidget() != w && !w->isAncestorOf(QApplication::focusWidget())) return {};
    // Tab into a box that holds a value (a document's number the window proposed) selects it, so what
    // is typed replaces it; set by the window after the focus came, it is selected as Tab leaves it.
    if (auto* l = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        !clique && l && !l->text().isEmpty() && l->inputMask().isEmpty() && !l->hasSelectedText())
      l->selectAll();
    const std::size_t ditas = ui_->boxes().size();
    Teclas(QApplication::focusWidget(), d.teclas);
    ++tipos_[d.tipo];
    // The window may have moved on, or closed, on a key: the record is read as it stands.
    if (!janela || !controle->Campo()) return {};
    const QString lido = d.lido(*controle->Campo());
    if (lido == d.esperado || (!d.alternativo.isEmpty() && lido == d.alternativo)) return {};
    // The window refused the value, saying why (an environment of production once a document went
    // there): its refusal, not a key lost.
    if (ui_->boxes().size() > ditas) {
      recusas_ << QStringLiteral("%1: %2 \"%3\" refused: %4").arg(onde, w->objectName(), d.teclas, ui_->boxes().back().text.simplified());
      return {};
    }
    auto* linha = qobject_cast<QLineEdit*>(w);
    return QStringLiteral("%1: %2 %3 (%4, %5) typed \"%6\" reads \"%7\", expected \"%8\"; the box shows \"%9\"")
        .arg(onde, d.tipo, w->objectName(), QString::fromStdString(controle->FieldName()),
             clique ? QStringLiteral("after a click") : QStringLiteral("after Tab"), d.teclas, lido, d.esperado,
             linha ? linha->displayText() : QString());
  }

  // What an editor shows, as a user reads it before typing over it.
  static QString Mostrado(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    if (auto* n = qobject_cast<QAbstractSpinBox*>(w)) return n->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
  }

  // The field before `w` in the window's Tab order, where a Tab from it goes to `w`; null for none.
  static QWidget* Anterior(QWidget* janela, QWidget* w) {
    for (QWidget* x = w->previousInFocusChain(); x && x != w && x != janela; x = x->previousInFocusChain())
      if (janela->isAncestorOf(x) && x->isVisible() && x->isEnabled() && (x->focusPolicy() & Qt::TabFocus) && !w->isAncestorOf(x))
        return x;
    return nullptr;
  }

  // `w` typed through the screen in each pass of Passadas, a value of its kind each time, the field read
  // after each; the faults.
  QStringList DigitaPassadas(const QPointer<QWidget>& janela, QWidget* w, const QString& onde,
                             const std::map<QString, Alvo>& referencias, const std::string& classe) {
    QStringList falhas;
    auto* controle = dynamic_cast<DbControl*>(w);
    if (!controle || !controle->Campo() || !Alcancavel(janela, w) || w->focusPolicy() == Qt::NoFocus) return falhas;
    if (auto* l = qobject_cast<QLineEdit*>(w); l && l->isReadOnly()) return falhas;
    if (auto* n = qobject_cast<QAbstractSpinBox*>(w); n && n->isReadOnly()) return falhas;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && t->isReadOnly()) return falhas;
    const Especie e = EspecieDe(w, *controle->Campo(), referencias, classe);
    if (e.nome.isEmpty() || (!e.marca && e.passos.empty())) return falhas;
    ++tipos_[e.nome];
    ++editores_;
    const QPointer<QWidget> editor = w;
    bool deixadoLimpo = false;  // the field left was emptied once, after it refused what it held
    for (std::size_t p = 0; p < std::size(Passadas); ++p) {
      if (!janela || !editor || !controle->Campo() || !Alcancavel(janela, editor)) break;
      const Entrada& entrada = Passadas[p];
      // A check box is clicked on its box, at its start; the Tab pass turns it with a space.
      if (e.marca && entrada.fracao > 0.1) continue;
      QString teclas, esperado, alternativo;
      if (e.marca) {
        // The box turns: ticked, the field holds its "ticked" value (1 over a whole number given letters).
        auto* m = static_cast<qv::core::gui::DbCheckBox*>(w);
        const bool marcara = !m->isChecked();
        const TFieldType t = controle->Campo()->DataType();
        const bool numero = (t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint) &&
                            !qv::data::ParseNumero(m->ValorMarcado).has_value();
        esperado = numero ? QString::number(marcara ? 1 : 0) : QString::fromStdString(marcara ? m->ValorMarcado : m->ValorDesmarcado);
      } else {
        const Passo& x = e.passos[p % e.passos.size()];
        teclas = x.teclas;
        esperado = x.esperado;
        alternativo = x.alternativo;
      }
      QWidget* alvo = w;
      if (auto* caixa = w->findChild<QLineEdit*>(); caixa && caixa->isVisible()) alvo = caixa;  // a date's text, a list's box
      const std::size_t ditas = ui_->boxes().size();
      const qsizetype fechadas = fechados_.size();
      QPointer<QWidget> deixado = QApplication::focusWidget();
      // What the window said, or the dialog it opened, while the pass went on: a refusal of the
      // value typed (or of the one the field left held), listed with its message rather than a key lost.
      const auto recusa = [&]() -> QString {
        if (ui_->boxes().size() > ditas) return ui_->boxes().back().text.simplified();
        if (fechados_.size() > fechadas) return QStringLiteral("the dialog \"") + fechados_.back() + QStringLiteral("\" it opened");
        return {};
      };
      if (entrada.fracao >= 0) {
        // A check box on its box: its caption may stand apart, and the box is all there is to click.
        qvtest::tela::Clica(alvo, e.marca ? 0.0 : entrada.fracao);
        // A closed list the click opened is closed again, as a user who types the caption instead.
        if (auto* lista = qobject_cast<QComboBox*>(w); lista && lista->view() && lista->view()->isVisible())
          qvtest::tela::Teclas({QStringLiteral("Escape")});
      } else {
        if (QWidget* antes = Anterior(janela, w)) {
          antes->setFocus(Qt::TabFocusReason);
          qvtest::tela::Teclas({QStringLiteral("Tab")});
        }
        // Where the Tab order goes elsewhere the field is entered as Tab enters it.
        if (editor && QApplication::focusWidget() != w && !w->isAncestorOf(QApplication::focusWidget())) w->setFocus(Qt::TabFocusReason);
        if (editor && !e.marca && !e.lista)
          qvtest::tela::Teclas(e.substitui ? QStringList{QStringLiteral("Delete")}
                                           : QStringList{QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
      }
      if (!janela || !editor || !controle->Campo()) break;
      if (QApplication::focusWidget() != w && !w->isAncestorOf(QApplication::focusWidget())) {
        // The field left refused what it held and kept the cursor, saying why (a discount above the
        // item's value): a refusal of the window's, listed with its message, not a key lost. The user
        // empties the field as the message asks, and the pass is taken again.
        if (const QString r = recusa(); !r.isEmpty()) {
          recusas_ << QStringLiteral("%1: leaving %2 for %3 (%4): %5")
                          .arg(onde, deixado ? deixado->objectName() : QStringLiteral("?"), w->objectName(),
                               QString::fromLatin1(entrada.nome), r);
          qvtest::tela::Ativa(janela);
          if (deixado && QApplication::focusWidget() == deixado && !deixadoLimpo) {
            deixadoLimpo = true;
            qvtest::tela::Teclas({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
            --p;
            continue;
          }
          break;
        }
        falhas << QStringLiteral("%1: %2 %3 (%4): %5 did not put the cursor in it (the focus is on %6)")
                      .arg(onde, e.nome, w->objectName(), QString::fromStdString(controle->FieldName()), QString::fromLatin1(entrada.nome),
                           QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"));
        continue;
      }
      // A box of text the user selects whole before typing over what it shows; a date or a time takes
      // the new value whole wherever it was clicked.
      if (entrada.fracao >= 0 && !e.substitui && !e.marca && !e.lista && !Mostrado(w).isEmpty())
        qvtest::tela::Teclas({QStringLiteral("ctrl+a")});
      if (e.marca) {
        if (entrada.fracao < 0) qvtest::tela::Teclas({QStringLiteral("space")});
      } else {
        qvtest::tela::Digita(teclas);
      }
      ++digitacoes_;
      if (!janela || !editor || !controle->Campo()) break;
      QString lido = e.lido(*controle->Campo());
      // A value taken when the user leaves the box (a date out of the box's limits is said then): the
      // box is left by Tab before it is read again.
      if (lido != esperado && (alternativo.isEmpty() || lido != alternativo) && !e.marca &&
          (QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()))) {
        qvtest::tela::Teclas({QStringLiteral("Tab")});
        if (!janela || !editor || !controle->Campo()) break;
        lido = e.lido(*controle->Campo());
      }
      if (lido == esperado || (!alternativo.isEmpty() && lido == alternativo)) {
        ++lidas_;
        continue;
      }
      if (const QString r = recusa(); !r.isEmpty()) {
        recusas_ << QStringLiteral("%1: %2 (%3), %4: \"%5\" refused: %6")
                        .arg(onde, w->objectName(), QString::fromStdString(controle->FieldName()), QString::fromLatin1(entrada.nome),
                             QString(teclas).remove(u'\t').remove(u'\r'), r);
        qvtest::tela::Ativa(janela);
        break;
      }
      falhas << QStringLiteral("%1: %2 %3 (%4), %5: typed \"%6\", the record reads \"%7\", expected \"%8\"; the box shows \"%9\"")
                    .arg(onde, e.nome, w->objectName(), QString::fromStdString(controle->FieldName()), QString::fromLatin1(entrada.nome),
                         e.marca ? QStringLiteral("(a click)") : QString(teclas).replace(u'\r', QStringLiteral("⏎")).replace(u'\t', QStringLiteral("⇥")),
                         lido, esperado, editor ? Mostrado(editor) : QString());
    }
    return falhas;
  }

  // Every editor of the page shown now, each through its passes.
  QStringList DigitaPagina(const QPointer<QWidget>& janela, const QString& onde, const std::map<QString, Alvo>& referencias,
                           const std::string& classe) {
    QStringList falhas;
    std::vector<QPointer<QWidget>> editores;
    for (QWidget* w : janela->findChildren<QWidget*>())
      if (dynamic_cast<DbControl*>(w) && !vistos_.contains(w)) editores.emplace_back(w);
    for (const QPointer<QWidget>& w : editores) {
      if (!janela || !w) break;
      if (!w->isVisibleTo(janela)) continue;
      vistos_.insert(w.data());
      falhas << DigitaPassadas(janela, w, onde, referencias, classe);
    }
    return falhas;
  }

  // "Inserir" pressed through the screen and the first field's value typed at once (or `segundos`
  // after the click, in the same run), at a person's pace, with the program's own message boxes up: a
  // question the click brings (the product's reuse of the last one) comes while the keys arrive, or is
  // up when the first one comes, and is answered with the mouse once they are typed. The field Inserir
  // puts the cursor in (known from an "Inserir" given up before) must hold every key. `perguntou` tells
  // whether a question came.
  QStringList InsereEDigita(qv::core::forms::TForm_heranca_cadastro_Ribbon* cadastro, const QString& nome,
                            const std::map<QString, Alvo>& referencias, double segundos = 0, bool* perguntou = nullptr) {
    if (perguntou) *perguntou = false;
    QStringList falhas;
    QPointer<QWidget> janela = cadastro;
    auto* inserir = cadastro->findChild<QAbstractButton*>(QStringLiteral("BT_INSERIR"));
    if (!inserir || !inserir->isVisibleTo(cadastro) || !inserir->isEnabled()) return falhas;
    // A button whose press drops a menu of ways in (by hand, from a file) starts nothing by itself.
    if (auto* b = qobject_cast<QToolButton*>(inserir); b && b->menu()) return falhas;
    cadastro->activateWindow();
    qvtest::tela::EsperaAtiva(cadastro, 2000);
    // Which field, and what it takes: an "Inserir" given up.
    confirmaNaInclusao_ = true;
    qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
    confirmaNaInclusao_ = false;
    QApplication::processEvents();
    if (!janela || cadastro->Status() == QStringLiteral("Sem Operação")) return falhas;
    // Where the window put the cursor (a dialog the start opened, closed, may have left it inactive).
    QWidget* foco = cadastro->focusWidget();
    auto* controle = dynamic_cast<DbControl*>(foco);
    if (!foco || !cadastro->isAncestorOf(foco)) {
      falhas << nome + ": \"Inserir\" leaves the cursor in no field (the focus is on " +
                    (foco ? foco->objectName() + " of " + foco->window()->objectName() : QStringLiteral("nothing")) + ")";
    }
    const Especie e = controle && controle->Campo() ? EspecieDe(foco, *controle->Campo(), referencias, cadastro->NomeClasse) : Especie{};
    const QString campo = foco ? foco->objectName() : QString();
    ui_->defaultAnswer = true;
    qv::ui::guarded([&] { cadastro->btnCancelarClick(); });
    ui_->defaultAnswer = false;
    QApplication::processEvents();
    if (!janela || e.nome.isEmpty() || e.marca || e.lista || e.passos.empty()) return falhas;
    QString teclas = e.passos[0].teclas;
    teclas.remove(u'\t');
    // The program's own boxes, as a user meets them.
    auto falsa = qv::ui::setService(std::make_unique<qv::ui::QtUiService>());
    deixaPerguntas_ = true;
    confirmaNaInclusao_ = true;
    const QPoint onde = inserir->mapToGlobal(inserir->rect().center());
    QProcess x;
    QStringList passos{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(onde.x()),
                       QString::number(onde.y()), QStringLiteral("click"), QStringLiteral("1")};
    if (segundos > 0) passos << QStringLiteral("sleep") << QString::number(segundos);
    passos << QStringLiteral("type") << QStringLiteral("--delay") << QStringLiteral("40") << QStringLiteral("--") << teclas;
    x.start(QStringLiteral("xdotool"), passos);
    QStringList perguntas;
    QTimer responde;
    responde.setInterval(50);
    QObject::connect(&responde, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || x.state() != QProcess::NotRunning || box->property("qvRespondida").toBool()) return;
      box->setProperty("qvRespondida", true);
      perguntas << box->text().simplified();
      // "Sim", as the user starting a record goes on (the first number of a series, the last
      // product's data); a box with no such answer, its OK.
      QAbstractButton* sim = nullptr;
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::YesRole || box->buttonRole(b) == QMessageBox::AcceptRole) sim = b;
      if (!sim && !box->buttons().isEmpty()) sim = box->buttons().first();
      if (!sim) return;
      const QPoint b = sim->mapToGlobal(sim->rect().center());
      QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(b.x()),
                                                          QString::number(b.y()), QStringLiteral("click"), QStringLiteral("1")});
    });
    responde.start();
    const QDeadlineTimer prazo(120000);
    while ((x.state() != QProcess::NotRunning || QApplication::activeModalWidget()) && !prazo.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    responde.stop();
    // The keys a box held come back to the field after it.
    qvtest::tela::Sincroniza();
    qvtest::tela::Sincroniza();
    deixaPerguntas_ = false;
    confirmaNaInclusao_ = false;
    qv::ui::setService(std::move(falsa));
    if (segundos > 0) ++insercoesDepoisDaPergunta_;
    else ++insercoes_;
    if (perguntou) *perguntou = !perguntas.isEmpty();
    if (!perguntas.isEmpty())
      perguntasNaInsercao_ << nome + (segundos > 0 ? QStringLiteral(" (%1 s after the click)").arg(segundos) : QString()) + ": " +
                                  perguntas.join(" / ");
    if (!janela) return falhas << nome + ": the window closed as \"Inserir\" and the first keys were typed";
    // The field the first "Inserir" put the cursor in, by its name, and where the cursor is now.
    QWidget* agora = cadastro->focusWidget();
    auto* ligado = dynamic_cast<DbControl*>(cadastro->findChild<QWidget*>(campo));
    const QString lido = ligado && ligado->Campo() ? e.lido(*ligado->Campo()) : QString();
    qvtest::tela::Ativa(cadastro);
    if (agora && agora->objectName() == campo && (lido == e.passos[0].esperado || lido == e.passos[0].alternativo)) return falhas;
    return falhas << nome + ": \"" + teclas + "\" typed " +
                         (segundos > 0 ? QStringLiteral("%1 s").arg(segundos) : QStringLiteral("at once")) + " after \"Inserir\"" +
                         (perguntas.isEmpty() ? QString() : " (asked meanwhile: " + perguntas.join(" / ") + ")") + ": " + campo +
                         " reads \"" + lido + "\", expected \"" + e.passos[0].esperado + "\"; the focus is on " +
                         (agora ? agora->objectName() : QStringLiteral("nothing"));
  }

  // A row of `classe` written through the record layer, as its register writes it, in the logged
  // company; deleted when the test ends. Its code as the user types it, and its key.
  Alvo Insere(const char* classe, std::initializer_list<std::pair<const char*, qv::core::Variant>> campos,
                              const char* campoCodigo = "CODIGOEXTERNO",
                              std::vector<std::shared_ptr<qv::core::TClasseBase>> itens = {}, const char* ligacao = nullptr) {
    auto o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    for (const auto& [k, v] : campos) o->SetCampo(k, v);
    for (auto& i : itens) o->AddItem(i);
    try {
      if (ligacao) o->Insere("CODIGO", ligacao);
      else o->Insere();
    } catch (const std::exception& x) {
      ADD_FAILURE() << classe << " not written: " << x.what();
      return {};
    }
    const std::string chave = o->GetCampo("CODIGO").AsString();
    semeados_.emplace_back(classe, chave);
    for (auto& i : itens)
      if (ligacao) semeados_.emplace_back(i->NomeClasse(), i->GetCampo("CODIGO").AsString());
    qv::core::TClasseBase lida(classe);
    lida.SetFiltro("CODIGO", qv::core::tcIgual, qv::core::Variant(std::stoll(chave)));
    lida.Read();
    return {qv::core::gui::QStr(lida.GetCampo(campoCodigo).AsString()), QString::fromStdString(chave), classe};
  }

  // The row of `classe` with that key deleted outright (a record whose class only marks its rows
  // deleted would leave them in the company's lists), and the rows a window wrote beside it that
  // point at it (an account's automatic entries, the account movement a credit posts): every column
  // of a mapped table named, as the house names a link, after the row's key (xxx_cd_conta for
  // con_cd_conta) or as a document's origin, and holding that key.
  void ApagaLinha(const std::string& classe, const std::string& valor) {
    if (valor.empty() || valor == "0") return;
    qv::core::TClasseBase c(classe);
    const auto chave = std::find_if(c.Campos().begin(), c.Campos().end(), [](const auto& k) { return k.key(); });
    if (chave == c.Campos().end()) return;
    const std::string k = std::to_string(std::stoll(valor)), coluna = chave->NomeBancoDados();
    std::vector<std::pair<std::string, std::string>> sqls;  // (table, statement)
    if (const auto cd = coluna.find("_cd_"); cd != std::string::npos) {
      const std::string sufixo = coluna.substr(cd);
      // The integer columns of the program's own tables, as the mapping writes them (table, column).
      static const std::set<std::pair<std::string, std::string>> inteiras = [] {
        std::set<std::pair<std::string, std::string>> r;
        for (const auto& campo : qv::datamodel::CarregaMapeamento()) {
          const TFieldType t = campo.TipoCampo();
          if (!campo.key() && campo.CampoForenkey().empty() && campo.Tabela().find('.') == std::string::npos &&
              (t == ftInteger || t == ftLargeint || t == ftSmallint))
            r.emplace(campo.Tabela(), campo.NomeBancoDados());
        }
        return r;
      }();
      // A movement a document posts names it as its origin (com_cd_doc_origem).
      const auto termina = [](const std::string& col, const std::string& fim) {
        return col.size() > fim.size() && col.compare(col.size() - fim.size(), fim.size(), fim) == 0;
      };
      // A link is also written with "codigo" before the name (ctd_cd_codigocte, a CT-e's previous documents).
      const std::string comCodigo = "_cd_codigo" + sufixo.substr(4);
      for (const auto& [tabela, col] : inteiras)
        if (tabela != c.TabelaPropria() && (termina(col, sufixo) || termina(col, comCodigo) || termina(col, "_cd_doc_origem")))
          sqls.emplace_back(tabela, "DELETE FROM " + tabela + " WHERE " + col + " = " + k);
      // A document's lines may name it after its table rather than its key (a manifest "mdf_cd_mdf",
      // its drivers "mdm_cd_mdfe"); their own lines (an insurance's endorsements) go first, named after
      // the line's key.
      static const std::map<std::string, std::string> chaves = [] {
        std::map<std::string, std::string> r;
        for (const auto& campo : qv::datamodel::CarregaMapeamento())
          if (campo.key() && campo.Tabela().find('.') == std::string::npos) r.emplace(campo.Tabela(), campo.NomeBancoDados());
        return r;
      }();
      if (const std::string daTabela = "_cd_" + c.TabelaPropria(); daTabela != sufixo && c.TabelaPropria().find('.') == std::string::npos)
        for (const auto& [tabela, col] : inteiras) {
          if (tabela == c.TabelaPropria() || !termina(col, daTabela)) continue;
          if (const auto ch = chaves.find(tabela); ch != chaves.end() && ch->second.find("_cd_") != std::string::npos)
            for (const auto& [neta, colNeta] : inteiras)
              if (neta != tabela && termina(colNeta, ch->second.substr(ch->second.find("_cd_"))))
                sqls.emplace_back(neta, "DELETE FROM " + neta + " WHERE " + colNeta + " IN (SELECT " + ch->second + " FROM " +
                                            tabela + " WHERE " + col + " = " + k + ")");
          sqls.emplace_back(tabela, "DELETE FROM " + tabela + " WHERE " + col + " = " + k);
        }
    }
    // A register whose display fields join on this row's key holds rows of it too, whatever its link
    // column is named (a grade's values: gri_cd_grade joined on gra_cd_gra).
    static const std::set<std::tuple<std::string, std::string, std::string, std::string>> ligacoes = [] {
      std::set<std::tuple<std::string, std::string, std::string, std::string>> r;  // (table, key, owner, link)
      std::map<std::string, std::string> tabelas;
      const auto mapa = qv::datamodel::CarregaMapeamento();
      for (const auto& campo : mapa)
        if (campo.key()) tabelas[campo.NomeClasse()] = campo.Tabela();
      for (const auto& campo : mapa)
        if (const auto dona = tabelas.find(campo.NomeClasse()); dona != tabelas.end() && !campo.CampoForenkey().empty() &&
                                                               !campo.CampoLigacao().empty() && campo.Tabela() != dona->second &&
                                                               dona->second.find('.') == std::string::npos)
          r.emplace(campo.Tabela(), campo.CampoLigacao(), dona->second, campo.CampoForenkey());
      return r;
    }();
    for (const auto& [tabela, chaveDela, dona, ligacao] : ligacoes)
      if (tabela == c.TabelaPropria() && chaveDela == coluna)
        sqls.emplace_back(dona, "DELETE FROM " + dona + " WHERE " + ligacao + " = " + k);
    sqls.emplace_back(c.TabelaPropria(), "DELETE FROM " + c.TabelaPropria() + " WHERE " + coluna + " = " + k);
    // Each in a batch of its own: a column the mapping names that a table no longer has (or a table
    // the program only reads) stops that statement alone; the row's own deletion must go through.
    // A table the database keeps rows in for good (the stock ledger, a processed note's lines) refuses
    // the program's user: the rows there that point at what the test wrote go as the test support
    // takes a company's away, as the owner with that table's protection off for that statement alone.
    for (std::size_t i = 0; i < sqls.size(); ++i) {
      const auto& [tabela, sql] = sqls[i];
      try {
        if (Protegidas().contains(tabela)) {
          // Looked for first, as the program's user: the table is locked for the owner's statement only
          // where there is a row to take.
          qv::data::DataSet achadas;
          con_->dao->SQLOpenExecute("SELECT 1 FROM " + sql.substr(std::strlen("DELETE FROM ")) + " LIMIT 1", achadas, "Teste");
          if (!achadas.IsEmpty()) qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), sql, {tabela});
          continue;
        }
        con_->dao->AbreTransacaoWeb();
        con_->dao->SQLOpenExecute(sql, true, nullptr, "Teste");
        if (!con_->dao->ComiteWeb("Teste")) throw std::runtime_error("not committed");
      } catch (const std::exception& x) {
        if (!Protegidas().contains(tabela)) con_->dao->RollbackWeb();
        if (i + 1 == sqls.size()) ADD_FAILURE() << classe << " " << valor << " not deleted: " << x.what() << " (" << sql << ")";
      }
    }
  }
  // The tables whose rows a trigger keeps from being deleted (the mapping names the public ones bare, as SQL does).
  static const std::set<std::string>& Protegidas() {
    static const std::set<std::string> r = [] {
      const auto t = qvtest::tabelasProtegidas(*qvtest::serverEnv());
      return std::set<std::string>(t.begin(), t.end());
    }();
    return r;
  }

  // The rows the windows' look-up fields name, by the column that names them: a person in every
  // role, a group, a job, a vehicle type and a vehicle, an account, a cost centre, a chart-of-accounts
  // entry, a card administrator; a state and a bank every installation holds.
  std::map<QString, Alvo> Semeia() {
    using qv::core::Variant;
    const Variant empresa(qv::core::Sessao()->IDEmpresa()), rede(qv::core::Sessao()->IDRede());
    std::map<QString, Alvo> m;
    GuardaNumeracao();
    const auto juridica = std::shared_ptr<qv::core::TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TPessoaJuridica"));
    juridica->SetCampo("CNPJ", Variant(ComDigitos(QStringLiteral("453287610001")).toStdString()));
    juridica->SetCampo("RAZAOSOCIAL", Variant("REFERENCIA DOS CAMPOS LTDA"));
    const auto cliente = std::shared_ptr<qv::core::TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TCliente"));
    const Alvo pessoa =
        Insere("TPessoa",
               {{"NOME", Variant("REFERENCIA DOS CAMPOS")}, {"ATIVA", Variant("S")}, {"TIPOPESSOA", Variant("J")},
                {"CLIENTE", Variant("S")}, {"FORNECEDOR", Variant("S")}, {"FUNCIONARIO", Variant("S")},
                {"TRANSPORTADOR", Variant("S")}, {"FABRICANTE", Variant("S")}},
               "CODIGOEXTERNO", {juridica, cliente}, "CODPESSOA");
    for (const char* c : {"CLIENTE", "FORNECEDOR", "MOTORISTA", "PESSOA", "FAVORECIDO", "FUNCIONARIO", "PROPRIETARIO",
                          "TECNICO", "AUTORIZADOR", "VENDEDOR", "REMETENTE", "DESTINATARIO", "TRANSPORTADOR", "TOMADOR",
                          "INTERMEDIARIO"})
      m[QString::fromLatin1(c)] = pessoa;
    m[QStringLiteral("GRUPO")] = Insere("TGrupo", {{"DESCRICAO", Variant("GRUPO DOS CAMPOS")}, {"REDE", rede}, {"CODEMPRESA", empresa}});
    m[QStringLiteral("FUNCAO")] = Insere("TFuncao", {{"DESCRICAO", Variant("FUNCAO DOS CAMPOS")}});
    const Alvo tipo =
        Insere("TTipoVeiculo", {{"DESCRICAO", Variant("TIPO DOS CAMPOS")}, {"CODEMPRESA", empresa}});
    m[QStringLiteral("TIPOVEICULO")] = tipo;
    const auto Valor = [&](const std::string& sql) {
      qv::data::DataSet ds;
      con_->dao->SQLOpenExecute(sql, ds, "Teste");
      return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
    };
    const std::string es = Valor("SELECT est_cd_est FROM auxiliares.estado WHERE est_ds_uf = 'ES'");
    // A bank by its clearing code, as a cheque names it.
    m[QStringLiteral("BANCO")] = m[QStringLiteral("COMPENSACAO")] = m[QStringLiteral("COMPENSACAOBANCO")] = {
        QStringLiteral("001"), QString::fromStdString(Valor("SELECT ban_cd_banco FROM auxiliares.banco WHERE ban_ds_numero = '001'"))};
    m[QStringLiteral("PLANOCONTA")] = m[QStringLiteral("CODIGOPLANO")] =
        Insere("TPlanoConta", {{"CODIGOPLANO", Variant("9.9.99")}, {"DESCRICAO", Variant("PLANO DOS CAMPOS")}, {"CODEMPRESA", empresa},
                               {"PLANOCONTAPAI", Variant(0)}, {"TIPO", Variant("A")}, {"NIVEL", Variant(1)},
                               {"PERMITEEXCLUIR", Variant("S")}},
               "CODIGOPLANO");
    m[QStringLiteral("VEICULO")] =
        Insere("TVeiculo", {{"PLACA", Variant("ABC-1234")}, {"DESCRICAO", Variant("VEICULO DOS CAMPOS")},
                            {"CODMOTORISTA", Variant(std::stoll(pessoa.chave.toStdString()))},
                            {"CODTIPO", Variant(std::stoll(tipo.chave.toStdString()))}, {"CODEMPRESA", empresa},
                            {"PROPRIO", Variant("P")}, {"TIPORODADO", Variant(1)}, {"TIPOCARROCERIA", Variant(0)},
                            {"CODUF", Variant(std::stoll(es))}, {"TRACIONADO", Variant(0)}});
    // A vehicle is named by its plate, typed in the box's mask: one both the old plates' mask and
    // the Mercosul one take.
    placa_ = QStringLiteral("ABC-1234");
    motorista_ = pessoa.codigo;
    m[QStringLiteral("PLACA")] = m[QStringLiteral("PLACAVEICULO")] = {QStringLiteral("ABC1234"), m[QStringLiteral("VEICULO")].chave, "TVeiculo"};
    m[QStringLiteral("UF")] = {QStringLiteral("ES"), QString::fromStdString(es)};
    // A town by its IBGE code: Vitória, ES.
    m[QStringLiteral("MUNICIPIO")] = {QStringLiteral("3205309"), QStringLiteral("3205309")};
    // The towns a transport starts and ends in (CODMUNINI, CODMUNFIM).
    m[QStringLiteral("MUNINI")] = m[QStringLiteral("MUNFIM")] = m[QStringLiteral("MUNICIPIO")];
    // A national CFOP every installation holds: a sale of goods bought, within the state.
    m[QStringLiteral("CFOP")] = {QStringLiteral("5.102"),
                                 QString::fromStdString(Valor("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '5.102'"))};
    m[QStringLiteral("CENTROCUSTO")] = Insere(
        "TCentroCusto", {{"DESCRICAO", Variant("CENTRO DOS CAMPOS")}, {"ATIVO", Variant("S")}, {"FIXO", Variant("N")}, {"CODEMPRESA", empresa}});
    const Alvo conta =
        Insere("TConta", {{"DESCRICAO", Variant("CONTA DOS CAMPOS")}, {"ATIVO", Variant("S")}, {"SALDOATUAL", Variant(0.0)},
                          {"CODEMPRESA", empresa}, {"CONTABANCARIA", Variant("N")}, {"GERABOLETO", Variant("N")}});
    m[QStringLiteral("CONTA")] = conta;
    m[QStringLiteral("ADMINISTRADORA")] = Insere(
        "TAdministradora", {{"DESCRICAO", Variant("ADMINISTRADORA DOS CAMPOS")}, {"CODIGOEXTERNO", Variant(971)}, {"CONTA", Variant(std::stoll(conta.chave.toStdString()))},
                            {"CODFORNECEDOR", Variant(std::stoll(pessoa.chave.toStdString()))}, {"TIPOCARTAO", Variant("C")},
                            {"ATIVO", Variant("S")}, {"CODEMPRESA", empresa}, {"DIASPAGAMENTO", Variant(30)}});
    // A product of the network, priced, for a sales document's item line; its key goes with the
    // other rows written here.
    const std::string redeProduto = std::to_string(qv::core::Sessao()->IDRede());
    con_->dao->SQLOpenExecute(
        "INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, pro_fl_ativo, "
        "pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_percdescontomaximo, pro_vl_peso, pro_vl_percentreducaobc) "
        "VALUES ('PRODUTO DOS CAMPOS', 97103, 10, 1, " + redeProduto + ", 'S', 0, 'N', 0, 1, 0)",
        true, nullptr, "Teste");
    const std::string produto =
        Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_codigo_externo = 97103 AND pro_cd_rede = " + redeProduto);
    // A new install has no stock location yet: a main one, holding some of the product, so a sale
    // of one unit is not refused for negative stock. Both go when the test ends. A company holds one
    // main location at most: one the new install's road made before this test is used as it is.
    const std::string principal = Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " +
                                        empresa.AsString() + " AND loe_fl_principal = 'S'");
    const Alvo local = principal.empty()
                           ? Insere("TLocalEstoque", {{"DESCRICAO", Variant("LOCAL DOS CAMPOS")}, {"PRINCIPAL", Variant("S")},
                                                      {"CODEMPRESA", empresa}, {"ATIVO", Variant("S")}})
                           : Alvo{QString(), QString::fromStdString(principal), "TLocalEstoque"};
    // An asset of the seeded customer, for the work orders opened for one.
    m[QStringLiteral("BEM")] = Insere("TBem", {{"DESCRICAO", Variant("BEM DOS CAMPOS")}, {"CODEMPRESA", empresa},
                                               {"CODCLIENTE", Variant(std::stoll(pessoa.chave.toStdString()))},
                                               {"TIPOBEM", Variant(0)}});
    SemeiaNaturezasDaReceita();
    if (produto.empty()) ADD_FAILURE() << "the product for the item lines was not written";
    else {
      semeados_.emplace_back("TProduto", produto);
      produto_ = {QStringLiteral("97103"), QString::fromStdString(produto), "TProduto"};
      if (!local.chave.isEmpty())
        qv::estoque::TControleEstoque::BaixaEstoque(
            qv::estoque::TEstoqueManual{std::stoll(produto), std::stoll(local.chave.toStdString()), 50});
    }
    cte_ = SemeiaCTe(pessoa.chave.toStdString());
    return m;
  }
  Alvo produto_;  // the product Semeia wrote for the item lines

  // A new install lists no nature of revenue, and a product whose exit PIS/COFINS CST asks for one
  // cannot be saved without it. The list comes with the auxiliary tables' files an install receives
  // (the session writes no shared table): the file is written here as they come, one nature for each
  // CST text of the keys that ask (2 to 9); the file is put back as it was when the test ends, so no
  // later window lists them.
  void SemeiaNaturezasDaReceita() {
    qv::data::DataSet csts;
    con_->dao->SQLOpenExecute("SELECT DISTINCT cpi_ds_cstpis FROM auxiliares.cstpis WHERE cpi_cd_cstpis BETWEEN 2 AND 9", csts,
                              "Teste");
    qv::core::TClasseBase natureza("TNaturezareceita");
    qv::data::DataSet lista;
    natureza.CriaCamposCDS(lista, true);
    std::int64_t chave = 9000;
    for (csts.First(); !csts.Eof(); csts.Next()) {
      lista.Append();
      lista.FieldByName("CODIGO").SetValue(qv::core::Variant(++chave));
      lista.FieldByName("CSTPISCOFINS").SetValue(qv::core::Variant(csts.Fields(0).AsString()));
      lista.FieldByName("NATUREZARECEITA").SetValue(qv::core::Variant("999"));
      lista.FieldByName("DESCRICAO").SetValue(qv::core::Variant("NATUREZA DOS CAMPOS " + csts.Fields(0).AsString()));
      lista.Post();
    }
    const auto arquivo = qv::os::InstallRoot::Auxiliares() / "NATUREZARECEITA.XML";
    if (std::ifstream antes(arquivo, std::ios::binary); antes) naturezasAntes_ = std::string(std::istreambuf_iterator<char>(antes), {});
    std::error_code ec;
    std::filesystem::create_directories(arquivo.parent_path(), ec);
    lista.SaveToFile(arquivo);
    naturezasSemeadas_ = true;
  }
  // The file as it was before the test wrote it: written back, or removed when there was none.
  void EsqueceNaturezasLidas() {
    const auto arquivo = qv::os::InstallRoot::Auxiliares() / "NATUREZARECEITA.XML";
    std::error_code ec;
    if (naturezasAntes_) std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << *naturezasAntes_;
    else std::filesystem::remove(arquivo, ec);
    naturezasAntes_.reset();
    naturezasSemeadas_ = false;
  }
  std::optional<std::string> naturezasAntes_;
  bool naturezasSemeadas_ = false;

  // An authorised, invoiced normal CT-e (type 0) from the seeded person to itself, in the logged company,
  // for a window whose record lists such CT-e (a freight bill, a carrier's manifest), carrying cargo of
  // 5.000,00 and 150 kg within Vitória, in the environment the company issues CT-e in; it goes with
  // the other rows written here. Its access key has the layout's fields (state 32, issue month, issuer's CNPJ, model 57,
  // series 1, number, emission form 1, code) and their modulo-11 check digit, weights 2 to 9 from the right.
  Alvo SemeiaCTe(const std::string& pessoa) {
    const std::string e = std::to_string(qv::core::Sessao()->IDEmpresa());
    QString chave = QStringLiteral("3227014532876100010057001%1100000001").arg(97104, 9, 10, QChar(u'0'));
    int soma = 0;
    for (int i = 0; i < chave.size(); ++i) soma += chave[chave.size() - 1 - i].digitValue() * (i % 8 + 2);
    chave += QChar(static_cast<char16_t>(u'0' + (soma % 11 < 2 ? 0 : 11 - soma % 11)));
    try {
      con_->dao->SQLOpenExecute(
          "INSERT INTO cte (cte_cd_empresa, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, cte_vl_vtprest, cte_vl_vicms, "
          "cte_fl_status, cte_cd_tpcte, cte_fl_faturado, cte_cd_rem, cte_cd_dest, cte_ds_chave, cte_cd_cminini, cte_cd_cmunfim, "
          "cte_vl_vcarga, cte_vl_qcarga, cte_fl_ambiente) VALUES (" + e + ", 57, 1, 97104, '2027-01-02 10:00', 300, 0, 'A', 0, 'S', " +
              pessoa + ", " + pessoa + ", '" + chave.toStdString() + "', 3205309, 3205309, 5000, 150, " +
              std::to_string(qv::reports::TConsulta::Ambiente(qv::reports::adCTe)) + ")",
          true, nullptr, "Teste");
    } catch (const std::exception& x) {
      ADD_FAILURE() << "the CT-e for the freight bills was not written: " << x.what();
      return {};
    }
    qv::data::DataSet ds;
    con_->dao->SQLOpenExecute("SELECT cte_cd_cte FROM cte WHERE cte_cd_empresa = " + e + " AND cte_ds_chave = '" + chave.toStdString() + "'",
                              ds, "Teste");
    if (ds.IsEmpty()) return {};
    semeados_.emplace_back("TCte", ds.Fields(0).AsString());
    return {QStringLiteral("97104"), QString::fromStdString(ds.Fields(0).AsString()), "TCte"};
  }
  Alvo cte_;  // the CT-e Semeia wrote for the windows that list CT-e

  // A line added on a document's own line panel, as the user adds one: its add button ("Adicionar", or
  // "Inserir Item" of a master-detail window), a code box there whose caption names a row the test wrote
  // (a CT-e, a product) typed with that row's code and Enter, every editor the button made reachable
  // that is still empty filled by `preenche`, and the line's save button. A line refused is given a
  // value in each number box of the line still at zero (a line's value must be positive) and saved
  // again; one still refused is cancelled. Whether a line was kept.
  bool IncluiLinha(const QPointer<QWidget>& janela, const std::function<void(QWidget*)>& preenche, const QString& linha = {}) {
    const bool r = IncluiLinhaPasso(janela, preenche, linha);
    if (std::getenv("QV_CAMPOS_JANELAS_VER") && janela)
      std::cout << "  line added on the line panel: " << (r ? "yes" : "no") << ", the last message: "
                << (ui_->boxes().empty() ? std::string() : ui_->boxes().back().text.simplified().toStdString()) << "\n";
    return r;
  }
  // The line panels of the window: the document's own, and a list a refusal names (a manifest's
  // "Favor realizar lançamento de um CT-e", "Favor informar seguradora"): a panel "btnAdicionar<Nome>" /
  // "btnGravar<Nome>" whose name's first word starts a word of the refusal (its first five letters:
  // "Seguro" for "seguradora").
  static std::vector<std::pair<QString, QString>> PaineisDeLinha(const QPointer<QWidget>& janela, const QString& linha) {
    std::vector<std::pair<QString, QString>> r{{QStringLiteral("btnAdicionarItem"), QStringLiteral("btnGravarItem")},
                                               {QStringLiteral("dxBarLargeButton1"), QStringLiteral("dxBarLargeButton4")}};
    if (linha.isEmpty()) return r;
    const QStringList palavras = linha.normalized(QString::NormalizationForm_D)
                                     .remove(QRegularExpression(QStringLiteral("[^A-Za-z ]")))
                                     .toUpper()
                                     .split(u' ', Qt::SkipEmptyParts);
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
      const QString nome = b->objectName();
      if (!nome.startsWith(QStringLiteral("btnAdicionar")) || nome.size() <= 12) continue;
      const QString resto = nome.mid(12);
      // Its first word ends where the next capital starts ("SeguroMdfe": "Seguro").
      const QString primeira = resto.section(QRegularExpression(QStringLiteral("(?=[A-Z])")), 0, 0, QString::SectionSkipEmpty).toUpper();
      if (primeira.size() < 3 || !janela->findChild<QAbstractButton*>(QStringLiteral("btnGravar") + resto)) continue;
      // A short word ("Cte") is named whole; a longer one by its first five letters.
      if (std::any_of(palavras.begin(), palavras.end(),
                      [&](const QString& p) { return primeira.size() < 5 ? p == primeira : p.startsWith(primeira.left(5)); }))
        r.insert(r.begin(), {nome, QStringLiteral("btnGravar") + resto});
    }
    return r;
  }
  bool IncluiLinhaPasso(const QPointer<QWidget>& janela, const std::function<void(QWidget*)>& preenche, const QString& linha,
                        int profundidade = 0) {
    int reabertas = 0;
    const auto editavel = [&janela](QWidget* w) {
      auto* l = qobject_cast<QLineEdit*>(w);
      auto* s = qobject_cast<QAbstractSpinBox*>(w);
      return (dynamic_cast<DbControl*>(w) || l) && Alcancavel(janela, w) && !(l && l->isReadOnly()) && !(s && s->isReadOnly()) &&
             w->focusPolicy() != Qt::NoFocus;
    };
    for (const auto& [nomeIncluir, nomeGravar] : PaineisDeLinha(janela, linha)) {
      if (!janela) return false;
      auto* incluir = janela->findChild<QAbstractButton*>(nomeIncluir);
      auto* gravar = janela->findChild<QAbstractButton*>(nomeGravar);
      if (!incluir || !gravar) continue;
      MostraAte(incluir);
      QApplication::processEvents();
      if (!Alcancavel(janela, incluir)) continue;
      std::set<QWidget*> antes;
      for (QWidget* w : janela->findChildren<QWidget*>())
        if (editavel(w) || (qobject_cast<QAbstractButton*>(w) && Alcancavel(janela, w))) antes.insert(w);
      incluir->click();
      QApplication::processEvents();
      if (!janela) return false;
      // The seeded rows a line's code box names by its caption's last word ("Número CTe").
      const std::map<QString, Alvo> linhas{{QStringLiteral("CTE"), cte_}, {QStringLiteral("PRODUTO"), produto_}};
      std::vector<QPointer<QWidget>> novos, zerados;
      QStringList feitos;  // what was typed where, for QV_CAMPOS_JANELAS_VER
      for (QWidget* w : janela->findChildren<QWidget*>()) {
        auto* caixa = qobject_cast<QLineEdit*>(w);
        if (!editavel(w) || dynamic_cast<DbControl*>(w) || !caixa || !caixa->text().isEmpty()) continue;
        for (QLabel* l : janela->findChildren<QLabel*>())
          if (CampoDaLegenda(l) == caixa)
            if (const auto a = linhas.find(Normaliza(l->text()).section(u' ', -1).toUpper().remove(QRegularExpression(QStringLiteral("[^A-Z0-9]"))));
                a != linhas.end() && !a->second.codigo.isEmpty()) {
              MostraAte(caixa);
              janela->activateWindow();
              caixa->setFocus(Qt::TabFocusReason);
              QApplication::processEvents();
              Teclas(caixa, a->second.codigo + QChar(u'\r'));
              QApplication::processEvents();
              feitos << caixa->objectName() + "=" + a->second.codigo;
              break;
            }
        if (!janela) return false;
      }
      // What the code brought in (a CT-e's key) is not typed over: the editors are read after it.
      for (QWidget* w : janela->findChildren<QWidget*>()) {
        auto* c = dynamic_cast<DbControl*>(w);
        if (!c || !c->Campo() || antes.contains(w) || !editavel(w)) continue;
        if (c->Campo()->AsString().empty()) novos.emplace_back(w);
        else if (dynamic_cast<qv::core::gui::DbNumberEdit*>(w) && c->Campo()->AsFloat() == 0) zerados.emplace_back(w);
      }
      for (const QPointer<QWidget>& w : novos) feitos << w->objectName();
      if (std::getenv("QV_CAMPOS_JANELAS_VER"))
        std::cout << "  on the panel of " << nomeIncluir.toStdString() << ": " << feitos.join(", ").toStdString() << "\n";
      for (const QPointer<QWidget>& w : novos)
        if (janela && w) preenche(w);
      for (int vez = 0; vez < 2 && janela; ++vez) {
        if (vez == 1)
          for (const QPointer<QWidget>& w : zerados)
            if (janela && w) preenche(w);
        if (!janela || !Alcancavel(janela, gravar)) return false;
        const std::size_t caixas = ui_->boxes().size();
        gravar->click();
        QApplication::processEvents();
        if (!janela) return false;
        // Kept: the add button is offered again and the save said nothing.
        if (ui_->boxes().size() == caixas && Alcancavel(janela, incluir) && incluir->isEnabled()) return true;
        // A line refused for a number too short ("Número de averbação menor que 40 digitos") has what was
        // typed on it retyped with as many digits.
        if (const auto m = QRegularExpression(QStringLiteral("(\\d+) d[i\u00ed]gitos"))
                               .match(ui_->boxes().size() > caixas ? ui_->boxes().back().text : QString());
            m.hasMatch()) {
          QString digitos;
          for (int k = 0; k < m.captured(1).toInt() && k < 60; ++k) digitos += QChar(static_cast<char16_t>(u'1' + k % 9));
          bool redigitou = false;
          for (const QPointer<QWidget>& w : novos)
            if (auto* e = qobject_cast<QLineEdit*>(w.data()); e && janela && editavel(e) && SoAlfanumericos(e->text()).size() < digitos.size()) {
              MostraAte(e);
              e->setFocus(Qt::TabFocusReason);
              e->selectAll();
              Teclas(e, digitos);
              QApplication::processEvents();
              redigitou = true;
            }
          if (redigitou && ++reabertas <= 2) {
            vez = -1;
            continue;
          }
        }
        // A line refused for lacking a line of its own list ("Não é possível gravar seguro sem averbação!")
        // is given one on that list's panel, which the line's editor shows, and saved again.
        if (ui_->boxes().size() > caixas && profundidade == 0) {
          const QString dito = ui_->boxes().back().text;
          for (const auto& [outroIncluir, outroGravar] : PaineisDeLinha(janela, dito))
            if (auto* b = janela->findChild<QAbstractButton*>(outroIncluir);
                b && outroIncluir != nomeIncluir && outroIncluir.startsWith(QStringLiteral("btnAdicionar")) && !antes.contains(b) &&
                Alcancavel(janela, b) && IncluiLinhaPasso(janela, preenche, dito, 1)) {
              vez = -1;
              break;
            }
          if (vez == -1 && ++reabertas > 1) break;
        }
      }
      // Its cancel button: "btnCancelar<Nome>", or a master-detail window's "Cancelar Item".
      const QString nomeCancelar = nomeIncluir.startsWith(QStringLiteral("btnAdicionar"))
                                       ? QStringLiteral("btnCancelar") + nomeIncluir.mid(12)
                                       : QStringLiteral("dxBarLargeButton5");
      if (auto* cancelar = janela ? janela->findChild<QAbstractButton*>(nomeCancelar) : nullptr;
          cancelar && Alcancavel(janela, cancelar)) {
        cancelar->click();
        QApplication::processEvents();
      }
      return false;
    }
    return false;
  }

  // An item line added as the user adds one in a sales document's item panel: "Incluir Item", the
  // product's code and Enter, a quantity of 1, "Salvar". Whether the window has that panel.
  bool IncluiItem(const QPointer<QWidget>& janela) {
    const bool r = IncluiItemPasso(janela);
    if (std::getenv("QV_CAMPOS_JANELAS_VER") && janela)
      std::cout << "  item line added: " << (r ? "yes" : "no") << ", the last message: "
                << (ui_->boxes().empty() ? std::string() : ui_->boxes().back().text.simplified().toStdString()) << "\n";
    return r;
  }
  bool IncluiItemPasso(const QPointer<QWidget>& janela) {
    auto* incluir = janela->findChild<QAbstractButton*>(QStringLiteral("btnIncluirItem"));
    // The product's code box is named for its search button where it has one.
    auto* codigo = janela->findChild<QLineEdit*>(QStringLiteral("edtCodProduto"));
    if (!codigo) codigo = janela->findChild<QLineEdit*>(QStringLiteral("edtbtnCodProduto"));
    if (!incluir || !codigo || produto_.codigo.isEmpty()) return false;
    MostraAte(incluir);
    QApplication::processEvents();
    if (!incluir->isEnabled()) return false;
    incluir->click();
    QApplication::processEvents();
    if (!janela || !codigo->isVisibleTo(janela)) return false;
    janela->activateWindow();
    codigo->setFocus(Qt::TabFocusReason);
    codigo->selectAll();
    const std::size_t caixas = ui_->boxes().size();
    const Alvo* digitado = &produto_;
    Teclas(codigo, produto_.codigo + QChar(u'\r'));
    QApplication::processEvents();
    if (!janela) return false;
    // A window that takes only goods for the company's own use says so of the product for resale: the
    // one bought for use is typed instead, as the user picks another.
    for (std::size_t i = caixas; i < ui_->boxes().size(); ++i)
      if (ui_->boxes()[i].text.contains(QStringLiteral("uso e consumo"), Qt::CaseInsensitive)) {
        const Alvo& uso = ProdutoDeUsoEConsumo();
        if (uso.codigo.isEmpty()) return false;
        codigo->setFocus(Qt::TabFocusReason);
        codigo->selectAll();
        Teclas(codigo, uso.codigo + QChar(u'\r'));
        digitado = &uso;
        QApplication::processEvents();
        if (!janela) return false;
        break;
      }
    auto* q = janela->findChild<QDoubleSpinBox*>(QStringLiteral("edtQtdProduto"));
    if (!q) q = janela->findChild<QDoubleSpinBox*>(QStringLiteral("edtQuantidade"));
    if (q && q->isEnabled() && q->value() <= 0) {
      q->setFocus(Qt::TabFocusReason);
      q->selectAll();
      Teclas(q, QStringLiteral("1"));
      emit q->editingFinished();
      QApplication::processEvents();
    }
    if (!janela) return false;
    auto* salvar = janela->findChild<QAbstractButton*>(QStringLiteral("btnSalvarItem"));
    if (!salvar || !salvar->isEnabled()) return false;
    salvar->click();
    QApplication::processEvents();
    // An item refused stays open in the panel: cancelled, as the user does, so the next save is not
    // refused for an item in edition instead.
    if (auto* cancelar = janela ? janela->findChild<QAbstractButton*>(QStringLiteral("btnCancelarItem")) : nullptr;
        cancelar && cancelar->isVisibleTo(janela) && cancelar->isEnabled()) {
      // The product bought for use, with its balance, is one such a window takes.
      if (digitado == &usoConsumo_) {
        QStringList ditas;
        for (std::size_t i = caixas; i < ui_->boxes().size(); ++i) ditas << ui_->boxes()[i].text.simplified();
        ADD_FAILURE() << janela->metaObject()->className() << ": the line of the product bought for use, with a balance of 5, was refused: "
                      << ditas.join(" / ").toStdString();
      }
      cancelar->click();
      QApplication::processEvents();
      return false;
    }
    itensIncluidos_.push_back(digitado->chave.toStdString());
    return true;
  }
  std::vector<std::string> itensIncluidos_;  // the products of the item lines added to the window being saved

  // A product of the company's own use with a balance to take from: the product, marked "uso e
  // consumo", written as Semeia writes its own, and its balance given the user's way, by an entry
  // invoice buying five of it into the main location under the purchase-for-use CFOP (1.556), whose
  // save writes the use-and-consumption ledger. Written once, when a window first asks for it; the
  // invoice goes with the rows Semeia wrote, the ledger's lines and balance with the product
  // (ApagaLinha, as the owner).
  const Alvo& ProdutoDeUsoEConsumo() {
    if (!usoConsumo_.codigo.isEmpty() || usoConsumoTentado_) return usoConsumo_;
    usoConsumoTentado_ = true;
    using qv::core::Variant;
    const auto Valor = [&](const std::string& sql) {
      qv::data::DataSet ds;
      con_->dao->SQLOpenExecute(sql, ds, "Teste");
      return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
    };
    const std::string rede = std::to_string(qv::core::Sessao()->IDRede()), empresa = std::to_string(qv::core::Sessao()->IDEmpresa());
    con_->dao->SQLOpenExecute(
        "INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, pro_fl_ativo, "
        "pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_percdescontomaximo, pro_vl_peso, pro_vl_percentreducaobc, "
        "pro_fl_controlaestoqueusoconsumo) VALUES ('LUVA DOS CAMPOS', 97104, 3, 3, " + rede + ", 'S', 0, 'N', 0, 1, 0, 'S')",
        true, nullptr, "Teste");
    const std::string produto = Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_codigo_externo = 97104 AND pro_cd_rede = " + rede);
    if (produto.empty()) {
      ADD_FAILURE() << "the use-and-consumption product was not written";
      return usoConsumo_;
    }
    semeados_.emplace_back("TProduto", produto);
    const std::string local = Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + empresa +
                                    " AND loe_fl_principal = 'S'");
    const std::string cfop = Valor("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '1.556'");
    const auto fornecedor = std::find_if(semeados_.begin(), semeados_.end(), [](const auto& r) { return r.first == "TPessoa"; });
    if (local.empty() || cfop.empty() || fornecedor == semeados_.end()) {
      ADD_FAILURE() << "no main location, purchase-for-use CFOP or supplier for the use-and-consumption entry";
      return usoConsumo_;
    }
    const Variant hoje(qv::data::Date::Hoje());
    auto item = std::shared_ptr<qv::core::TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TNotaEntradaItem"));
    for (const auto& [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CONTROLEITEM", Variant(1)}, {"CODPRODUTO", Variant(std::stoll(produto))}, {"CODCFOP", Variant(std::stoll(cfop))},
             {"CODUNIDADE", Variant(1)}, {"QUANTIDADE", Variant(5.0)}, {"QUANTIDADEENTRADA", Variant(5.0)},
             {"VALORUNITARIO", Variant(3.0)}, {"VALORTOTALLIQUIDO", Variant(15.0)}, {"CODCSTORIGEM", Variant(0)},
             {"ALIQUOTAICMS", Variant(0.0)}, {"FATOR", Variant(1.0)}, {"LOCALESTOQUE", Variant(0)},
             // Goods for use are not goods for sale: the sales stock stays as it is.
             {"ALTERAESTOQUE", Variant("N")}, {"CONTROLAESTOQUEUSOCONSUMO", Variant("S")}})
      item->SetCampo(campo, v);
    const Alvo nota = Insere("TNotaEntrada",
                             {{"CODEMPRESA", Variant(std::stoll(empresa))}, {"NUMERONF", Variant(97104)}, {"MODELONOTA", Variant(55)},
                              {"SERIENOTA", Variant(1)}, {"SUBSERIENOTA", Variant(0)}, {"DATAEMISSAO", hoje}, {"DATAENTRADA", hoje},
                              {"CODCFOP", Variant(std::stoll(cfop))}, {"SITUACAOFRETE", Variant(9)}, {"ALTERAESTOQUE", Variant("N")},
                              {"LOCALESTOQUE", Variant(std::stoll(local))}, {"AVULSA", Variant("N")}, {"VIAXML", Variant("N")},
                              {"CODFORNECEDOR", Variant(std::stoll(fornecedor->second))}, {"TOTALFCPSTRET", Variant(0.0)},
                              {"TOTALNOTA", Variant(15.0)}},
                             "CODIGO", {item}, "CODIGONF");
    if (nota.chave.isEmpty()) return usoConsumo_;
    if (Valor("SELECT count(*) FROM estoque_uso_consumo WHERE euc_vl_quantidade = 5 AND euc_cd_produto = " + produto +
              " AND euc_cd_local_estoque = " + local) != "1") {
      ADD_FAILURE() << "the entry invoice gave the use-and-consumption product no balance of 5";
      return usoConsumo_;
    }
    usoConsumo_ = {QStringLiteral("97104"), QString::fromStdString(produto), "TProduto"};
    return usoConsumo_;
  }
  Alvo usoConsumo_;
  bool usoConsumoTentado_ = false;

  // A trip's panel (its vehicles, its drivers) takes a row the way the user adds it: "Adicionar",
  // the row's code typed, "Gravar".
  bool IncluiNoPainel(const QPointer<QWidget>& janela, const QString& painel, const QString& texto) {
    auto* adicionar = janela->findChild<QAbstractButton*>(QStringLiteral("btnAdicionar") + painel);
    // The row's box by its code, or a vehicle's by its plate.
    QLineEdit* placa = nullptr;
    for (const char* caixa : {"edtCodigo", "edtCod", "edtPlaca"})
      if (!placa) placa = janela->findChild<QLineEdit*>(QLatin1String(caixa) + painel);
    if (!adicionar || !placa || texto.isEmpty()) return false;
    MostraAte(adicionar);
    adicionar->click();
    QApplication::processEvents();
    if (!janela) return false;
    MostraAte(placa);
    placa->setFocus(Qt::TabFocusReason);
    placa->selectAll();
    Teclas(placa, texto + QChar(u'\r'));
    QApplication::processEvents();
    if (auto* gravar = janela ? janela->findChild<QAbstractButton*>(QStringLiteral("btnGravar") + painel) : nullptr;
        gravar && gravar->isVisibleTo(janela) && gravar->isEnabled()) {
      gravar->click();
      QApplication::processEvents();
    }
    return janela != nullptr;
  }
  QString placa_;      // the plate of the vehicle Semeia wrote, as it is stored
  QString motorista_;  // the code of the person Semeia wrote, an employee

  bool IncluiEixo(const QPointer<QWidget>& janela) {
    auto* incluir = janela->findChild<QAbstractButton*>(QStringLiteral("dxBarLargeButton1"));
    auto* codigo = janela->findChild<QLineEdit*>(QStringLiteral("edtCodEixo"));
    if (!incluir || !codigo) return false;
    MostraAte(incluir);
    incluir->click();
    QApplication::processEvents();
    if (!janela) return false;
    MostraAte(codigo);
    codigo->setFocus(Qt::TabFocusReason);
    codigo->selectAll();
    Teclas(codigo, QStringLiteral("1\r"));
    QApplication::processEvents();
    auto* salvar = janela ? janela->findChild<QAbstractButton*>(QStringLiteral("dxBarLargeButton4")) : nullptr;
    if (!salvar) return false;
    salvar->click();
    QApplication::processEvents();
    return true;
  }

  // A register whose window hides "Inserir" but offers "Alterar" (the company, the national NCM and
  // CFOP rows a company adjusts) is edited as the user edits it: its list searched, the first record it
  // lists (one the install or the seed put there) opened by a double click. The rows of that record,
  // and every row pointing at it (a company's accountant), are taken first, to be put back exactly
  // when the sweep is done with it.
  struct Foto {
    std::string tabela, coluna, chave, linha, colunas;  // the row as the table's type writes it, and its columns
  };
  struct Alteracao {
    std::string chave;  // the key opened, empty when none opened
    std::string lida;   // the key the rows were taken by
    std::vector<Foto> linhas;
    // Each table's column that points at the record, with the table's key column: a row there
    // that was not taken was written by the alteration, and goes.
    std::vector<std::array<std::string, 3>> ligadas;
    std::set<std::pair<std::string, std::string>> existentes;  // (table, key) of the rows taken
  };
  Alteracao AbreParaAlterar(qv::core::forms::TForm_heranca_cadastro_Ribbon* cadastro) {
    QPointer<QWidget> janela = cadastro;
    if (!qv::ui::guarded([&] { cadastro->Pesquisar(); }) || !janela || !cadastro->cdsPesquisa.Active() ||
        cadastro->cdsPesquisa.IsEmpty()) {
      if (std::getenv("QV_CAMPOS_JANELAS_VER") && janela)
        std::cout << "  " << janela->metaObject()->className() << ": its search lists nothing to alter\n";
      return {};
    }
    cadastro->cdsPesquisa.First();
    const std::string listada = cadastro->cdsPesquisa.Fields(0).AsString();
    Alteracao a = Fotografa(cadastro->NomeClasse, listada);
    cadastro->cxGrid1DBTableView1CellDblClick();
    QApplication::processEvents();
    // Opened: its status says so, or its data tab came forward (a cash session's count).
    if (!janela || (cadastro->Status() == QStringLiteral("Sem Operação") && cadastro->PageControl()->currentWidget() != cadastro->AbaDados())) {
      if (std::getenv("QV_CAMPOS_JANELAS_VER") && janela)
        std::cout << "  " << janela->metaObject()->className() << ": the record listed did not open to alter (status \""
                  << cadastro->Status().toStdString() << "\")\n";
      PoeDeVolta(a);
      return {};
    }
    a.chave = listada;
    return a;
  }
  // The record the window lists under `chave` (its list's first column) opened by a double click on
  // it, as the user opens it again; whether the window came to its data.
  bool AbreListado(qv::core::forms::TForm_heranca_cadastro_Ribbon* cadastro, const std::string& chave) {
    const QPointer<QWidget> janela = cadastro;
    if (!qv::ui::guarded([&] { cadastro->Pesquisar(); }) || !janela || !cadastro->cdsPesquisa.Active()) return false;
    for (cadastro->cdsPesquisa.First(); !cadastro->cdsPesquisa.Eof(); cadastro->cdsPesquisa.Next())
      if (cadastro->cdsPesquisa.Fields(0).AsString() == chave) {
        cadastro->cxGrid1DBTableView1CellDblClick();
        QApplication::processEvents();
        return janela && (cadastro->Status() != QStringLiteral("Sem Operação") || cadastro->PageControl()->currentWidget() == cadastro->AbaDados());
      }
    return false;
  }
  // What a register that only alters lists on a working install and a new one lacks: a point of
  // sale, a cash session the logged user opened and closed on it today, for its count, and a bank
  // slip of Banco do Brasil (001), open, as a title's conversion writes one.
  void SemeiaParaAlterar() {
    using qv::core::Variant;
    const Variant empresa(qv::core::Sessao()->IDEmpresa());
    const Alvo pdv = Insere("TPdv", {{"DESCRICAO", Variant("PDV DOS CAMPOS")}, {"CAIXA", Variant("S")}, {"CODEMPRESA", empresa},
                                     {"ULTIMAALTERACAO", Variant(qv::data::DateTime::Agora())}});
    if (pdv.chave.isEmpty()) return;
    Insere("TCaixa", {{"PDV", Variant(std::stoll(pdv.chave.toStdString()))}, {"DATAABERTURA", Variant(qv::data::Date::Hoje())},
                      {"TURNO", Variant(1)}, {"CODOPERADOR", Variant(qv::core::Sessao()->IDUsuario())}, {"STATUS", Variant("F")},
                      {"DATAHORAFECHAMENTO", Variant(qv::data::DateTime::Agora())},
                      {"SANGRIA", Variant(0.0)}, {"SUPRIMENTO", Variant(0.0)}, {"DINHEIRO", Variant(0.0)}, {"CARTAO", Variant(0.0)},
                      {"CHEQUE", Variant(0.0)}, {"NOTAS", Variant(0.0)}, {"DESPESA", Variant(0.0)}, {"CONFERIDO", Variant("N")},
                      {"CODEMPRESA", empresa}, {"VALEFUNCIONARIO", Variant(0.0)}, {"CREDITOUSO", Variant(0.0)},
                      {"CARTEIRADIGITAL", Variant(0.0)}, {"TRANSFERENCIABANCARIA", Variant(0.0)}});
    const Variant hoje(qv::data::Date::Hoje());
    Insere("TBoleto",
           {{"BANCO", Variant("BANCO DO BRASIL")}, {"COMPENSACAO", Variant("001")}, {"CONTA", Variant("12345")},
            {"DIGITOCONTA", Variant("6")}, {"AGENCIA", Variant("1234")}, {"VENCIMENTO", hoje}, {"DATADOCUMENTO", hoje},
            {"NUMERODOCUMENTO", Variant("1")}, {"ESPECIEDOC", Variant("DM")}, {"ACEITE", Variant("N")}, {"DATAPROCESSAMENTO", hoje},
            {"CARTEIRA", Variant("17")}, {"NOSSONUMERO", Variant("1")}, {"SEUNUMERO", Variant(1)}, {"VALORDOCUMENTO", Variant(100.0)},
            {"NOMESACADO", Variant("REFERENCIA DOS CAMPOS")}, {"CNPJCPF", Variant(ComDigitos(QStringLiteral("453287610001")).toStdString())},
            {"LOGRADOURO", Variant("RUA DOS CAMPOS")}, {"NUMERO", Variant("1")}, {"BAIRRO", Variant("CENTRO")},
            {"CIDADE", Variant("VITORIA")}, {"UF", Variant("ES")}, {"CEP", Variant("29050-000")}, {"VALORABATIMENTO", Variant(0.0)},
            {"LOCALPAGAMENTO", Variant("PAGAVEL EM QUALQUER BANCO")}, {"OCORRENCIAORIGINAL", Variant(1)}, {"STATUS", Variant("A")},
            {"CODEMPRESA", empresa}});
  }
  // The rows of the record `chave`: each table its class maps, by the table's own key column, and
  // each mapped table's rows whose link column (xxx_cd_empresa for emp_cd_empresa) holds that key.
  Alteracao Fotografa(const std::string& classe, const std::string& chave) {
    Alteracao a;
    if (chave.empty()) return a;
    const std::string k = a.lida = std::to_string(std::stoll(chave));
    const auto Tira = [&](const std::string& tabela, const std::string& chaveTabela, const std::string& onde) {
      qv::data::DataSet ds;
      // The key column stays as it is: a command sets no key but the server's own.
      con_->dao->SQLOpenExecute("SELECT " + chaveTabela + "::text, t::text, (SELECT string_agg(k, ', ') FROM " +
                                    "json_object_keys(row_to_json(t)) k WHERE k <> '" + chaveTabela + "') FROM " + tabela +
                                    " t WHERE " + onde,
                                ds, "Teste");
      for (ds.First(); !ds.Eof(); ds.Next()) {
        a.linhas.push_back({tabela, chaveTabela, ds.Fields(0).AsString(), ds.Fields(1).AsString(), ds.Fields(2).AsString()});
        a.existentes.emplace(tabela, ds.Fields(0).AsString());
      }
    };
    const qv::core::TClasseBase modelo(classe);
    std::set<std::string> proprias;
    std::string coluna;
    for (const auto& campo : modelo.Campos()) {
      if (!campo.key() || campo.Tabela().empty() || !proprias.insert(campo.Tabela()).second) continue;
      if (coluna.empty()) coluna = campo.NomeBancoDados();
      Tira(campo.Tabela(), campo.NomeBancoDados(), campo.NomeBancoDados() + " = " + k);
    }
    const auto cd = coluna.find("_cd_");
    if (cd == std::string::npos) return a;
    const std::string sufixo = coluna.substr(cd);
    std::map<std::string, std::string> chaves;  // table -> its key column
    std::set<std::pair<std::string, std::string>> ligadas;
    for (const auto& campo : qv::datamodel::CarregaMapeamento()) {
      if (campo.Tabela().empty() || campo.Tabela().find('.') != std::string::npos || !campo.CampoForenkey().empty()) continue;
      const std::string& col = campo.NomeBancoDados();
      if (campo.key()) chaves.emplace(campo.Tabela(), col);
      else if (!proprias.count(campo.Tabela()) && col.size() > sufixo.size() &&
               col.compare(col.size() - sufixo.size(), sufixo.size(), sufixo) == 0)
        ligadas.emplace(campo.Tabela(), col);
    }
    for (const auto& [tabela, col] : ligadas)
      if (const auto c = chaves.find(tabela); c != chaves.end()) {
        try {
          Tira(tabela, c->second, col + " = " + k);
          a.ligadas.push_back({tabela, col, c->second});
        } catch (const std::exception&) {
          // A column the mapping names that the table no longer has points at nothing.
        }
      }
    return a;
  }
  // The rows as they were taken, column for column, and those written beside them since deleted; a
  // fault for each that does not read so again.
  QStringList PoeDeVolta(const Alteracao& a) {
    QStringList f;
    const auto Executa = [&](const std::string& sql, const std::string& onde) {
      if (const std::string erro = NoLote(sql); !erro.empty())
        f << QString::fromStdString(onde + " not put back: " + erro + " (" + sql + ")").simplified();
    };
    for (const auto& [tabela, col, chave] : a.ligadas) {
      qv::data::DataSet ds;
      con_->dao->SQLOpenExecute("SELECT " + chave + "::text FROM " + tabela + " WHERE " + col + " = " + a.lida, ds,
                                "Teste");
      for (ds.First(); !ds.Eof(); ds.Next())
        if (!a.existentes.count({tabela, ds.Fields(0).AsString()}))
          Executa("DELETE FROM " + tabela + " WHERE " + chave + " = " + ds.Fields(0).AsString(), tabela + " " + ds.Fields(0).AsString());
    }
    for (const Foto& r : a.linhas) {
      qv::data::DataSet ds;
      con_->dao->SQLOpenExecute("SELECT t::text FROM " + r.tabela + " t WHERE " + r.coluna + " = " + r.chave, ds, "Teste");
      if (!ds.IsEmpty() && ds.Fields(0).AsString() == r.linha) continue;
      if (ds.IsEmpty()) {
        f << QString::fromStdString(r.tabela + " " + r.chave + " was deleted by the alteration");
        continue;
      }
      const std::string linha = "(" + qv::core::SqlLiteral(qv::core::Variant(r.linha), ftString) + "::" + r.tabela + ")";
      Executa("UPDATE " + r.tabela + " SET (" + r.colunas + ") = (SELECT " + r.colunas + " FROM (SELECT " + linha + ".*) s) WHERE " +
                  r.coluna + " = " + r.chave,
              r.tabela + " " + r.chave);
      qv::data::DataSet depois;
      con_->dao->SQLOpenExecute("SELECT t::text FROM " + r.tabela + " t WHERE " + r.coluna + " = " + r.chave, depois, "Teste");
      if (depois.IsEmpty() || depois.Fields(0).AsString() != r.linha)
        f << QString::fromStdString(r.tabela + " " + r.chave + " reads otherwise after it was put back: " +
                                    (depois.IsEmpty() ? std::string("(no row)") : depois.Fields(0).AsString()) + " instead of " + r.linha);
    }
    return f;
  }

  // "Salvar" pressed as the user presses it: its button, where the window runs its own checks before
  // the base save (a manifest's lists); the base save where the window shows no such button.
  static void ClicaSalvar(qv::core::forms::TForm_heranca_cadastro_Ribbon* cadastro) {
    auto* salvar = cadastro->findChild<QAbstractButton*>(QStringLiteral("btnSalvar"));
    if (salvar && salvar->isVisibleTo(cadastro) && salvar->isEnabled()) salvar->click();
    else qv::ui::guarded([&] { cadastro->btnSalvarClick(); });
    QApplication::processEvents();
  }

  std::vector<std::pair<std::string, std::string>> semeados_;  // (class, key) of the rows Semeia wrote

  // The company's numbering (the codes shown, the documents' numbers) as it stands, to be put back
  // when the test ends: a new install's first account is number 1, whatever this test saved.
  void GuardaNumeracao() {
    const std::string e = std::to_string(qv::core::Sessao()->IDEmpresa());
    numeracao_ = {"DELETE FROM numero_externo WHERE empresa = " + e, "DELETE FROM numeracao_documento WHERE empresa = " + e};
    for (const auto& [tabela, coluna] : {std::pair{"numero_externo", "tabela"}, std::pair{"numeracao_documento", "documento"}}) {
      qv::data::DataSet ds;
      con_->dao->SQLOpenExecute(std::string("SELECT ") + coluna + ", ultimo FROM " + tabela + " WHERE empresa = " + e, ds, "Teste");
      for (ds.First(); !ds.Eof(); ds.Next())
        numeracao_.push_back(std::string("INSERT INTO ") + tabela + " (" + coluna + ", empresa, ultimo) VALUES (" +
                             qv::core::SqlLiteral(qv::core::Variant(ds.Fields(0).AsString()), ftString) + ", " + e + ", " +
                             std::to_string(ds.Fields(1).AsInteger()) + ")");
    }
  }
  // One statement in a save batch of its own, as the program's user: the refusal's text, empty when it went through.
  std::string NoLote(const std::string& sql) {
    try {
      con_->dao->AbreTransacaoWeb();
      con_->dao->SQLOpenExecute(sql, true, nullptr, "Teste");
      if (!con_->dao->ComiteWeb("Teste")) throw std::runtime_error("not committed");
      return {};
    } catch (const std::exception& x) {
      con_->dao->RollbackWeb();
      return *x.what() ? x.what() : "refused with no word";
    }
  }
  void RestauraNumeracao() {
    if (numeracao_.empty()) return;
    try {
      con_->dao->AbreTransacaoWeb();
      for (const std::string& sql : numeracao_) con_->dao->SQLOpenExecute(sql, true, nullptr, "Teste");
      if (!con_->dao->ComiteWeb("Teste")) ADD_FAILURE() << "the company's numbering was not put back";
    } catch (const std::exception& x) {
      con_->dao->RollbackWeb();
      ADD_FAILURE() << "the company's numbering was not put back: " << x.what();
    }
    numeracao_.clear();
  }
  std::vector<std::string> numeracao_;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<QWidget> principal_;
  QTimer fechaModais_;
  QPointer<QWidget> emTeste_;
  bool escolheNaPesquisa_ = false;  // while a look-up button runs: its list's first leaf is chosen
  bool confirmaNaInclusao_ = false;  // while "Inserir" runs: its own dialog is confirmed, not closed
  std::set<QWidget*> vistos_;
  std::map<QString, int> tipos_;
  int editores_ = 0, digitacoes_ = 0, lidas_ = 0, insercoes_ = 0, insercoesDepoisDaPergunta_ = 0;
  bool deixaPerguntas_ = false;  // while "Inserir" is typed after: the program's questions wait for the test's answer
  bool deixaTudo_ = false;  // while a window opened at once is typed into: nothing is closed for the test
  QStringList recusas_;  // the refusals a field left showed while the sweep moved on, with their messages
  QStringList perguntasNaInsercao_;  // the questions "Inserir" asked while the first keys came, by window
  QStringList fechados_;  // the dialogs the test closed unanswered, by title
};

// The part of the sweep this run walks: QV_VARREDURA_PARTE "i/n" takes every n-th window of the
// ribbon's list from the i-th (the parts run side by side, each on a screen and a database of its own);
// "1/1" when unset.
std::pair<int, int> Parte() {
  const QString v = qEnvironmentVariable("QV_VARREDURA_PARTE", QStringLiteral("1/1"));
  const int i = v.section(u'/', 0, 0).toInt(), n = v.section(u'/', 1, 1).toInt();
  return n >= 1 && i >= 1 && i <= n ? std::pair{i, n} : std::pair{1, 1};
}

// The windows the ribbon opens, each once, in the ribbon's order.
std::vector<const qv::app::TComandoPrincipal*> JanelasDaFaixa() {
  std::vector<const qv::app::TComandoPrincipal*> r;
  std::set<std::string> vistas;
  for (const auto& c : qv::app::ComandosPrincipal())
    if ((c.acao == TAcaoComando::AbreJanela || c.acao == TAcaoComando::AbreJanelaModalLivre) &&
        qv::core::gui::TRegistroJanelas::Registrada(c.janela) && vistas.insert(c.janela).second)
      r.push_back(&c);
  return r;
}

// The windows the ribbon opens, then every other window the program registers (those its windows
// open for themselves: a document's dialogs, a look-up's register), each opened alone and shown as
// the ribbon shows a window it opens without waiting on it.
std::vector<const qv::app::TComandoPrincipal*> JanelasRegistradas() {
  static const std::vector<qv::app::TComandoPrincipal> demais = [] {
    static std::vector<std::string> nomes;
    std::set<std::string> daFaixa;
    for (const auto* c : JanelasDaFaixa()) daFaixa.insert(c->janela);
    for (auto& nome : qv::core::gui::TRegistroJanelas::Nomes())
      if (!daFaixa.contains(nome)) nomes.push_back(std::move(nome));
    std::vector<qv::app::TComandoPrincipal> r;
    for (const auto& nome : nomes)
      r.push_back({0, "", "", "", 0, TAcaoComando::AbreJanelaModalLivre, nome.c_str()});
    return r;
  }();
  auto r = JanelasDaFaixa();
  for (const auto& c : demais) r.push_back(&c);
  return r;
}

// This part's windows, of the ribbon's or of every registered one; QV_VARREDURA_JANELAS (window
// classes, by commas) keeps those alone, for whoever looks at a few.
std::vector<const qv::app::TComandoPrincipal*> JanelasDaParte(bool registradas = false) {
  const auto [i, n] = Parte();
  const QStringList so = qEnvironmentVariable("QV_VARREDURA_JANELAS").split(u',', Qt::SkipEmptyParts);
  std::vector<const qv::app::TComandoPrincipal*> r;
  const auto todas = registradas ? JanelasRegistradas() : JanelasDaFaixa();
  for (std::size_t k = 0; k < todas.size(); ++k)
    if (static_cast<int>(k % n) == i - 1 && (so.isEmpty() || so.contains(QString::fromLatin1(todas[k]->janela))))
      r.push_back(todas[k]);
  return r;
}

// What a part found, written where the parts' totals are read (QV_VARREDURA_SAIDA, a folder), one
// "name<TAB>count" a line; nothing when unset.
void GuardaTotais(const char* teste, const std::map<QString, int>& totais) {
  const QString pasta = qEnvironmentVariable("QV_VARREDURA_SAIDA");
  if (pasta.isEmpty()) return;
  std::filesystem::create_directories(pasta.toStdString());
  const auto [i, n] = Parte();
  std::ofstream out((pasta + QStringLiteral("/%1-%2-de-%3.txt").arg(QString::fromLatin1(teste)).arg(i).arg(n)).toStdString());
  for (const auto& [nome, valor] : totais) out << nome.toStdString() << '\t' << valor << '\n';
}

TEST_F(EditoresDigitadosTest, EveryEditorOfEveryWindowKeepsWhatIsTyped) {
  // A document's "Inserir" takes its first number (a quotation's): the numbering is put back at the end.
  GuardaNumeracao();
  // The rows a code with its name beside it names, and the product whose register asks about the last one.
  const std::map<QString, Alvo> referencias = Semeia();
  QStringList falhas, naoAbertas;
  int janelas = 0, comEditores = 0;
  const auto doTodo = JanelasRegistradas().size(), daFaixa = JanelasDaFaixa().size();
  for (const auto* c : JanelasDaParte(true)) {
    const QString nome = QString::fromLatin1(c->janela);
    const QPointer<QWidget> janela = Abre(*c);
    QApplication::processEvents();
    if (!janela || !janela->isVisible()) {
      naoAbertas << nome;
      continue;
    }
    ++janelas;
    janela->activateWindow();
    qvtest::tela::EsperaAtiva(janela, 2000);
    vistos_.clear();
    const int antes = editores_;
    std::string classe;
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data())) {
      classe = cadastro->NomeClasse;
      bool perguntou = false;
      falhas << InsereEDigita(cadastro, nome, referencias, 0, &perguntou);
      // A click that brings a question: typed again once the question is up, 0.3 s and 0.6 s after it, a
      // person who clicked and types without looking.
      if (perguntou)
        for (const double segundos : {0.3, 0.6})
          if (janela) {
            // The record the keys went into given up, so "Inserir" is there again.
            ui_->defaultAnswer = true;
            qv::ui::guarded([&] { cadastro->btnCancelarClick(); });
            ui_->defaultAnswer = false;
            QApplication::processEvents();
            bool deNovo = false;
            falhas << InsereEDigita(cadastro, nome, referencias, segundos, &deNovo);
            if (!deNovo) falhas << nome + QStringLiteral(": \"Inserir\" asked nothing when typed %1 s after the click").arg(segundos);
          }
    }
    if (janela) falhas << DigitaPagina(janela, nome, referencias, classe);
    for (QPointer<QTabWidget> abas : janela ? janela->findChildren<QTabWidget*>() : QList<QTabWidget*>{}) {
      if (!janela || !abas) break;
      for (int i = 0; i < abas->count(); ++i) {
        if (!janela || !abas) break;
        if (!abas->isTabEnabled(i) || !abas->isTabVisible(i)) continue;
        MostraAte(abas);
        qv::ui::guarded([&] { abas->setCurrentIndex(i); });
        QApplication::processEvents();
        if (janela && abas && abas->isVisibleTo(janela))
          falhas << DigitaPagina(janela, nome + "/" + abas->tabText(i), referencias, classe);
      }
    }
    if (editores_ > antes) ++comEditores;
    ui_->defaultAnswer = true;
    if (janela) janela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  const auto [parte, partes] = Parte();
  std::cout << "Part " << parte << " of " << partes << ": " << janelas << " windows opened of the " << doTodo
            << " the program registers (" << daFaixa << " the ribbon opens), " << comEditores << " with editors; " << editores_ << " editors, " << digitacoes_
            << " values typed through the screen, " << lidas_ << " read back as typed; \"Inserir\" then typing at once in "
            << insercoes_ << " registers, and 0.3 s and 0.6 s after the click in the "
            << insercoesDepoisDaPergunta_ / 2 << " whose \"Inserir\" brings a question\n";
  if (!naoAbertas.isEmpty())
    std::cout << "Windows that did not show when opened alone: "
              << naoAbertas.join(", ").toStdString() << "\n";
  if (!recusas_.isEmpty())
    std::cout << "Refusals of the fields left, with their messages (the next field's passes skipped):\n  "
              << recusas_.join("\n  ").toStdString() << "\n";
  if (!perguntasNaInsercao_.isEmpty())
    std::cout << "Questions \"Inserir\" asked while the first keys came, answered after them:\n  "
              << perguntasNaInsercao_.join("\n  ").toStdString() << "\n";
  std::cout << "Editors typed into, by kind:\n";
  for (const auto& [tipo, n] : tipos_) std::cout << "  " << tipo.toStdString() << ": " << n << "\n";
  std::map<QString, int> totais = {{QStringLiteral("janelas"), janelas}, {QStringLiteral("janelas com editores"), comEditores},
                                   {QStringLiteral("editores"), editores_}, {QStringLiteral("digitados"), digitacoes_},
                                   {QStringLiteral("lidos"), lidas_}, {QStringLiteral("falhas"), static_cast<int>(falhas.size())},
                                   {QStringLiteral("insercoes"), insercoes_},
                                   {QStringLiteral("insercoes depois da pergunta"), insercoesDepoisDaPergunta_},
                                   {QStringLiteral("recusas"), static_cast<int>(recusas_.size())},
                                   {QStringLiteral("janelas registradas"), static_cast<int>(doTodo)},
                                   {QStringLiteral("janelas da faixa"), static_cast<int>(daFaixa)}};
  for (const auto& [tipo, n] : tipos_) totais[QStringLiteral("tipo ") + tipo] = n;
  GuardaTotais("editores", totais);
  EXPECT_GT(editores_, 0);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join('\n').toStdString();
}

// The parts' totals, once every part has run: every kind of editor the sweep knows was found and typed
// into somewhere, and nothing typed was lost. Skipped where no part left its totals (a part run alone).
TEST(EditoresDigitadosTotais, EveryKindWasFoundAndEveryPartKeptWhatWasTyped) {
  const QString pasta = qEnvironmentVariable("QV_VARREDURA_SAIDA");
  // The totals of each test of the parts, by the test's name: "editores", "campos".
  std::map<std::string, std::map<QString, int>> soma;
  std::map<std::string, int> partes;
  std::vector<std::filesystem::path> lidas;
  if (!pasta.isEmpty() && std::filesystem::is_directory(pasta.toStdString()))
    for (const auto& a : std::filesystem::directory_iterator(pasta.toStdString())) {
      const std::string arquivo = a.path().filename().string();
      const std::string teste = arquivo.substr(0, arquivo.find('-'));
      if (teste != "editores" && teste != "campos") continue;
      lidas.push_back(a.path());
      ++partes[teste];
      std::ifstream in(a.path());
      for (std::string linha; std::getline(in, linha);)
        if (const auto tab = linha.find('\t'); tab != std::string::npos)
          soma[teste][QString::fromStdString(linha.substr(0, tab))] += std::stoi(linha.substr(tab + 1));
    }
  if (partes.empty()) GTEST_SKIP() << "no part of the sweep left its totals in " << pasta.toStdString();
  auto& e = soma["editores"];
  auto& c = soma["campos"];
  const int cadaParte = std::max(1, partes["editores"]);
  std::cout << "The sweep's " << partes["editores"] << " parts: " << e[QStringLiteral("janelas")] << " windows of the "
            << e[QStringLiteral("janelas registradas")] / cadaParte << " the program registers ("
            << e[QStringLiteral("janelas da faixa")] / cadaParte << " the ribbon opens; "
            << e[QStringLiteral("janelas com editores")] << " with editors), "
            << e[QStringLiteral("editores")] << " editors, " << e[QStringLiteral("digitados")] << " values typed through the screen, "
            << e[QStringLiteral("lidos")] << " read back as typed, " << e[QStringLiteral("falhas")] << " lost, "
            << e[QStringLiteral("recusas")] << " refused by the window (their messages in the parts' output); \"Inserir\" then "
            << "typing at once in " << e[QStringLiteral("insercoes")] << " registers, and 0.3 s and 0.6 s after the click in the "
            << e[QStringLiteral("insercoes depois da pergunta")] / 2 << " whose \"Inserir\" brings a question\n";
  for (const auto& [nome, n] : e)
    if (nome.startsWith(QStringLiteral("tipo "))) std::cout << "  " << nome.mid(5).toStdString() << ": " << n << "\n";
  std::cout << "Fields of the windows' descriptions, " << partes["campos"] << " parts: " << c[QStringLiteral("janelas")]
            << " windows, " << c[QStringLiteral("digitados")] << " fields typed, " << c[QStringLiteral("salvas")]
            << " windows saved and opened again, " << c[QStringLiteral("relidos")] << " fields read back from the stored row, "
            << c[QStringLiteral("recusados")] << " saves refused (their messages in the parts' output), "
            << c[QStringLiteral("falhas")] << " faults\n";
  // The kinds it knows (EspecieDe): each must be met somewhere, whatever a window's rework moves.
  for (const char* tipo : {"hora", "data", "data e hora", "inteiro", "quantidade", "dinheiro", "percentual", "código com o nome",
                           "texto em maiúsculas", "texto", "várias linhas", "lista", "caixa de número", "caixa de marcar"})
    EXPECT_GT(e[QStringLiteral("tipo ") + QString::fromUtf8(tipo)], 0) << "no editor of kind \"" << tipo << "\" was found";
  EXPECT_EQ(e[QStringLiteral("falhas")], 0);
  if (partes.contains("campos")) {
    EXPECT_GT(c[QStringLiteral("janelas")], 50);
    EXPECT_GT(c[QStringLiteral("relidos")], 0);
  }
  // Read once: a later run of this test alone has no parts' totals of its own.
  for (const auto& a : lidas) std::filesystem::remove(a);
}

// The fields each window's description lists, one row each in campos-das-janelas.tsv (window class, the
// field as it names it: a record column, or a "caption" of a control the window has beside its record,
// the column's caption, and whether the window has it). Every window the ribbon opens must have
// rows, so a new window cannot be left out; each field the table says the window has is found (an
// editor bound to the column, a list column showing it, or a control with the caption), typed into as
// the user types where it is an editor, and read back from the record; a field the table says is
// missing must still be missing, so the table is brought up to date when one is built.
namespace campos_janelas {

struct Linha {
  std::string campo, legenda;  // the caption the description gives the column, if any
  bool presente = false;
  std::string nota;  // why a missing column is not the window's to show (a key, the company stamp...)
  std::string onde;  // the window of its own that holds the field (the manifest the window opens), if not this one
};

std::map<std::string, std::vector<Linha>> LeTabela(const std::string& caminho) {
  std::map<std::string, std::vector<Linha>> r;
  std::ifstream in(caminho);
  for (std::string linha; std::getline(in, linha);) {
    if (linha.empty() || linha[0] == '#') continue;
    std::vector<std::string> c;
    for (std::size_t i = 0, f; i <= linha.size(); i = f + 1) {
      f = linha.find('\t', i);
      if (f == std::string::npos) f = linha.size();
      c.push_back(linha.substr(i, f - i));
    }
    if (c.size() < 4) continue;
    r[c[0]].push_back({c[1], c[2], c[3] == "presente", c.size() > 4 ? c[4] : std::string(), c.size() > 5 ? c[5] : std::string()});
  }
  return r;
}

QString Normaliza(QString t) {
  t.remove(u'&');
  t = t.trimmed();
  while (t.endsWith(u':')) t.chop(1);
  return t.trimmed().toCaseFolded();
}

QWidget* PelaLegenda(QWidget* janela, const QString& legenda);

// What the window shows for a field: an editor bound to the column, a list column of it, or a
// control with its caption; null (and `lista` false) when it has none.
QWidget* Acha(QWidget* janela, const Linha& l, bool& lista) {
  lista = false;
  const std::string& campo = l.campo;
  if (campo.size() > 2 && campo.front() == '"' && campo.back() == '"')
    return PelaLegenda(janela, QString::fromStdString(campo.substr(1, campo.size() - 2)));
  const QString coluna = QString::fromStdString(campo).toCaseFolded();
  for (QWidget* w : janela->findChildren<QWidget*>())
    if (auto* c = dynamic_cast<DbControl*>(w); c && QString::fromStdString(c->FieldName()).toCaseFolded() == coluna)
      return w;
  for (QAbstractItemView* v : janela->findChildren<QAbstractItemView*>()) {
    QAbstractItemModel* m = v->model();
    while (auto* p = qobject_cast<QAbstractProxyModel*>(m)) m = p->sourceModel();
    if (auto* d = qobject_cast<qv::core::gui::DataSetTableModel*>(m))
      for (int i = 0; i < d->columnCount(); ++i)
        if (QString::fromStdString(d->CampoDaColuna(i)).toCaseFolded() == coluna) {
          lista = true;
          return v;
        }
  }
  // An editor the window fills itself (a picker's code box) is found by the caption beside it; an
  // editor bound to another column under that caption is that column's, not this one's.
  QWidget* w = l.legenda.empty() ? nullptr : PelaLegenda(janela, QString::fromStdString(l.legenda));
  if (auto* c = dynamic_cast<DbControl*>(w); c && !c->FieldName().empty()) return nullptr;
  return w;
}

// The editor a caption stands beside: the label's buddy, its form row's field, or the next cell of
// its grid row.
QWidget* CampoDaLegenda(QLabel* l) {
  if (l->buddy()) return l->buddy();
  QWidget* pai = l->parentWidget();
  if (!pai || !pai->layout()) return nullptr;
  QList<QLayout*> leiautes = pai->findChildren<QLayout*>();
  leiautes << pai->layout();
  for (QLayout* lay : leiautes) {
    if (auto* f = qobject_cast<QFormLayout*>(lay))
      for (int i = 0; i < f->rowCount(); ++i)
        if (auto* it = f->itemAt(i, QFormLayout::LabelRole); it && it->widget() == l)
          if (auto* campo = f->itemAt(i, QFormLayout::FieldRole))
            return campo->widget() ? campo->widget() : (campo->layout() && campo->layout()->count() ? campo->layout()->itemAt(0)->widget() : nullptr);
    if (auto* g = qobject_cast<QGridLayout*>(lay))
      if (const int k = g->indexOf(l); k >= 0) {
        int linha = 0, coluna = 0, ls = 0, cs = 0;
        g->getItemPosition(k, &linha, &coluna, &ls, &cs);
        if (auto* it = g->itemAtPosition(linha, coluna + cs)) return it->widget();
      }
    if (auto* b = qobject_cast<QBoxLayout*>(lay))
      if (const int k = b->indexOf(l); k >= 0 && k + 1 < b->count()) return b->itemAt(k + 1)->widget();
  }
  return nullptr;
}

// What stands beside a caption as its field: an editor, a row of choices (radio buttons) or a
// read-only text the window writes (a formatted address).
bool Editor(QWidget* w) {
  if (!w) return false;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
      qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w))
    return true;
  if (auto* l = qobject_cast<QLabel*>(w)) return !l->objectName().isEmpty();
  return !w->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// A control with the caption: a check box or button with that text, a group box or tab of that
// title, or the editor a label of that text stands beside.
QWidget* PelaLegenda(QWidget* janela, const QString& texto) {
  const QString legenda = Normaliza(texto);
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (auto* l = qobject_cast<QLabel*>(w); l && Normaliza(l->text()) == legenda) {
      if (QWidget* campo = CampoDaLegenda(l); campo && Editor(campo)) return campo;
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && Normaliza(b->text()) == legenda) {
      return b;
    } else if (auto* g = qobject_cast<QGroupBox*>(w); g && Normaliza(g->title()) == legenda) {
      return g;
    }
  }
  for (QTabWidget* abas : janela->findChildren<QTabWidget*>())
    for (int i = 0; i < abas->count(); ++i)
      if (Normaliza(abas->tabText(i)) == legenda) return abas->widget(i);
  return nullptr;
}

// A field typed into, and the value the record held for it before the save.
struct Digitado {
  const Linha* linha;
  QString onde;
  QString antes;
  QPointer<QWidget> editor = {};  // the editor typed into: the record's value is read from it when saved
  bool alcancavel = true;  // the user could reach it when the record was saved (not on a page the choices hide)
  // Its name: two editors of one column (a company's number and its accountant's) are told apart by it
  // on the window opened again, whose children may come in another order.
  QString nome = editor ? editor->objectName() : QString();
  // The editor's own column where the row names a section of the record, not a column (a settings
  // page's editors, each bound to a key of its section).
  std::string campoDoEditor = {};
};

// Whether the user reaches `w` as the window stands: every page it is on is the one its stack shows
// or a tab the window shows. A legal entity's page under a natural person, or a role's tab while the
// role is not ticked, is not, and what is typed there is not what the save writes.
bool Alcancavel(QWidget* janela, QWidget* w) {
  if (!w->isEnabled()) return false;
  for (QWidget* filho = w, *pai = w->parentWidget(); pai && filho != janela; filho = pai, pai = pai->parentWidget()) {
    if (filho->isHidden() && !qobject_cast<QStackedWidget*>(pai)) return false;
    auto* pilha = qobject_cast<QStackedWidget*>(pai);
    if (!pilha) continue;
    if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
      const int i = abas->indexOf(filho);
      if (i < 0 || !abas->isTabVisible(i) || !abas->isTabEnabled(i)) return false;
    } else if (pilha->currentWidget() != filho) {
      return false;
    }
  }
  return true;
}

// The box a user types a code into, left of a name box on its row (a look-up's code beside the
// name it shows): the nearest editable one whose right edge is left of the name's; null if none.
QLineEdit* CaixaAEsquerda(QWidget* janela, QWidget* nome) {
  const QRect r(nome->mapTo(janela, QPoint()), nome->size());
  QLineEdit* codigo = nullptr;
  for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
    if (e == nome || !e->isVisibleTo(janela) || !e->isEnabled() || e->isReadOnly()) continue;
    const QRect q(e->mapTo(janela, QPoint()), e->size());
    if (std::abs(q.center().y() - r.center().y()) > r.height() / 2 || q.right() > r.left()) continue;
    if (!codigo || q.right() > codigo->mapTo(janela, QPoint(codigo->width(), 0)).x()) codigo = e;
  }
  return codigo;
}

// The box a caption stands beside, when it is a text box: the box itself, or the one a look-up
// row holds beside its button (a code box and its search button in one container).
QLineEdit* CaixaDaLegenda(QWidget* janela, const QString& legenda) {
  QWidget* w = PelaLegenda(janela, legenda);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
  if (!w || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) return nullptr;
  for (QLineEdit* e : w->findChildren<QLineEdit*>())
    if (e->isEnabled() && !e->isReadOnly()) return e;
  return nullptr;
}

// How many digits a box's mask takes.
int DigitosDaMascara(const QLineEdit& e) { return static_cast<int>(TeclasDaMascara(e.inputMask()).size()); }

// The register a look-up column names: CODFORNECEDOR, CODEXFORNECEDOR and CODEXTFORNECEDOR all name
// a supplier, by its key or by the code the user types.
// The prefixes overlap (CODEXTOMADOR is CODEX + TOMADOR, CODEXTPRODUTO is CODEXT + PRODUTO): the
// register the test wrote a row for wins, else the longest prefix.
QString Cadastro(QString coluna, const std::map<QString, Alvo>& linhas) {
  coluna = coluna.toUpper();
  if (coluna.startsWith(QStringLiteral("CODIGO"))) return coluna;
  QString primeiro;
  for (const char* prefixo : {"CODEXT", "CODEX", "COD"})
    if (coluna.startsWith(QLatin1String(prefixo))) {
      const QString resto = coluna.mid(static_cast<int>(std::strlen(prefixo)));
      if (linhas.contains(resto)) return resto;
      if (primeiro.isEmpty()) primeiro = resto;
    }
  return primeiro.isEmpty() ? coluna : primeiro;
}

// What a save accepts for a column whose content it checks, typed as a user types it; empty `tipo`
// where no rule names the column. Register numbers carry their check digits, a state and a postal
// code are real ones, a look-up code names a row the test wrote first.
Digitacao Valido(QWidget* w, const Field& f, const std::map<QString, Alvo>& linhas, const std::string& classe) {
  using qv::core::gui::QStr;
  // A text of several lines takes what is typed as a line does.
  if (dynamic_cast<qv::core::gui::DbMemo*>(w))
    // A text the window keeps in upper case (as it saves it) reads so.
    return {"texto de várias linhas", "abc", [](const Field& c) { return QStr(c.AsString()); }, "abc", "ABC"};
  const QString coluna = QString::fromStdString(f.FieldName()).toUpper();
  // A count of instalments: one, so that the record saved is the one typed, not a series of them.
  if (coluna.contains(QStringLiteral("PARCELA")) && dynamic_cast<QLineEdit*>(w) &&
      (f.DataType() == ftSmallint || f.DataType() == ftInteger || f.DataType() == ftLargeint))
    return {"número de parcelas", "1", [](const Field& c) { return QString::number(c.AsInteger()); }, "1"};
  auto* e = dynamic_cast<qv::core::gui::DbEdit*>(w);
  if (!e || f.DataType() == ftDate || f.DataType() == ftDateTime || f.DataType() == ftTimeStamp) return {};
  const auto digitos = [](const Field& c) { return SoAlfanumericos(QStr(c.AsString())); };
  const auto texto = [](const Field& c) { return QStr(c.AsString()); };
  if (const auto l = linhas.find(Cadastro(coluna, linhas)); l != linhas.end() && l->second.classe != classe) {
    // A box with a mask (a plate) is compared by its letters and digits.
    if (!e->inputMask().isEmpty())
      return {"código de um cadastro", l->second.codigo + QChar(u'\r'), digitos, SoAlfanumericos(l->second.codigo)};
    return {"código de um cadastro", l->second.codigo + QChar(u'\r'), texto, l->second.codigo, l->second.chave};
  }
  // A document's access key (NF-e, CT-e): 43 digits and the check digit of its layout, modulo 11 with
  // weights 2 to 9 from the right, 0 for a remainder under 2.
  if (coluna.startsWith(QStringLiteral("CHAVE")) && (f.Size() == 44 || e->maxLength() == 44)) {
    QString chave = QStringLiteral("3226121122233300018155001000000001100000001");
    int soma = 0;
    for (qsizetype i = chave.size() - 1, peso = 2; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
      soma += chave[i].digitValue() * static_cast<int>(peso);
    chave += QChar(static_cast<char16_t>(u'0' + (soma % 11 < 2 ? 0 : 11 - soma % 11)));
    return {"chave de acesso", chave, digitos, chave};
  }
  const bool cpf = coluna.contains(QStringLiteral("CPF")), cnpj = coluna.contains(QStringLiteral("CNPJ"));
  if (cpf || cnpj) {
    // A box that takes either is typed as its mask's length says, a CNPJ where it has none.
    const int n = e->inputMask().isEmpty() ? (cnpj ? 14 : 11) : DigitosDaMascara(*e);
    const QString numero = ComDigitos(n == 11 ? QStringLiteral("529982247") : QStringLiteral("114447770001"));
    return {cpf && n == 11 ? "CPF" : "CNPJ", numero, digitos, numero};
  }
  if (coluna.startsWith(QStringLiteral("CEP")) || coluna.endsWith(QStringLiteral("CEP"))) return {"CEP", "29050000", digitos, "29050000"};
  // A product's NCM is one of the national table every install loads: 2202.10.00, waters with
  // added sugar (the NCM register itself takes what its own kind takes).
  if (coluna == QStringLiteral("NCM") && f.DataType() == ftString && classe != "TNcm")
    return {"NCM", "22021000", digitos, "22021000"};
  if (coluna == QStringLiteral("UF") || coluna.endsWith(QStringLiteral("_UF")) || coluna == QStringLiteral("SIGLAUF"))
    return {"UF", "ES", texto, "ES"};
  if (coluna.contains(QStringLiteral("EMAIL")) && e->maxLength() >= 20) {
    // A box that writes in capitals takes the address so.
    QString esperado = QStringLiteral("caixa@exemplo.com.br");
    int pos = 0;
    if (e->validator()) e->validator()->validate(esperado, pos);
    return {"e-mail", "caixa@exemplo.com.br", texto, esperado};
  }
  return {};
}

// The windows that keep what is typed in controls of their own, not in editors bound to a record:
// boxes beside a field's caption (a cash count), the cells of a grid of settings, the editors of a
// page a settings section is named by. Each is found by what the window shows.

// Brings forward every page `w` is on, the tabs over it included (a tab's page is on the tab
// widget's own stack, whose page alone does not move the tab bar).
void PoeNaFrente(QWidget* w) {
  for (QWidget* filho = w, *pai = w->parentWidget(); pai && !filho->isWindow(); filho = pai, pai = pai->parentWidget())
    if (auto* abas = qobject_cast<QTabWidget*>(pai->parentWidget()); abas && qobject_cast<QStackedWidget*>(pai))
      abas->setCurrentWidget(filho);
    else if (auto* pilha = qobject_cast<QStackedWidget*>(pai))
      pilha->setCurrentWidget(filho);
}

// A figure as the window shows or stores it ("1.234,50", "R$ 12,25", 12.25), to the cent; empty
// where it reads as none.
std::optional<double> Figura(const QString& texto) {
  double v = 0;
  if (!qv::ui::parseNumber(texto.trimmed().remove(QStringLiteral("R$")).trimmed(), v)) return std::nullopt;
  return std::round(v * 100) / 100;
}

// A box of the window's own (no record field behind it) standing beside a field's caption, open to
// typing and holding a figure: a user types a figure there.
QLineEdit* CaixaDeFigura(QWidget* janela, const Linha& l) {
  if (l.legenda.empty() || !l.onde.empty() || !l.presente) return nullptr;
  bool lista = false;
  auto* caixa = qobject_cast<QLineEdit*>(Acha(janela, l, lista));
  if (!caixa || lista || dynamic_cast<DbControl*>(caixa) || caixa->isReadOnly() || !caixa->isEnabled() ||
      caixa->focusPolicy() == Qt::NoFocus || !Figura(caixa->text()))
    return nullptr;
  return caixa;
}

// A grid the user types settings into: a view on the window's data page over a dataset whose
// cells take typing (not a list of records, which is read, not typed over).
std::vector<QAbstractItemView*> GradesDigitaveis(qv::core::forms::TForm_heranca_cadastro_Ribbon* janela) {
  std::vector<QAbstractItemView*> r;
  for (QAbstractItemView* v : janela->AbaDados()->findChildren<QAbstractItemView*>()) {
    if (v->editTriggers() == QAbstractItemView::NoEditTriggers || !v->isEnabled()) continue;
    QAbstractItemModel* m = v->model();
    while (auto* p = qobject_cast<QAbstractProxyModel*>(m)) m = p->sourceModel();
    if (!qobject_cast<qv::core::gui::DataSetTableModel*>(m)) continue;
    for (int i = 0; i < v->model()->rowCount() && r.empty(); ++i)
      for (int j = 0; j < v->model()->columnCount(); ++j)
        if (v->model()->flags(v->model()->index(i, j)) & Qt::ItemIsEditable) {
          r.push_back(v);
          break;
        }
  }
  return r;
}

// The row of a grid whose first column reads `legenda`, or -1.
int LinhaDaGrade(QAbstractItemView* v, const QString& legenda) {
  for (int i = 0; i < v->model()->rowCount(); ++i)
    if (v->model()->index(i, 0).data().toString() == legenda) return i;
  return -1;
}

// What a user types over a cell's editor for another value than it holds: a list's other item by
// its first letters, another number, a text; the keys and the value the cell must then show.
std::optional<std::pair<QString, QString>> TeclasDaCelula(QWidget* editor, const QString& antes) {
  if (auto* lista = qobject_cast<QComboBox*>(editor)) {
    for (int i = 0; i < lista->count(); ++i)
      if (const QString item = lista->itemText(i); item != antes && !item.isEmpty()) {
        bool unico = true;  // its first letter picks it, no item before it starting so
        for (int j = 0; j < i; ++j) unico = unico && !lista->itemText(j).startsWith(item.left(1), Qt::CaseInsensitive);
        if (unico) return std::pair{item.left(1), item};
      }
    return std::nullopt;
  }
  if (auto* giro = qobject_cast<QSpinBox*>(editor)) {
    const int v = giro->value() == 7 ? 8 : 7;
    if (v > giro->maximum()) return std::nullopt;
    return std::pair{QString::number(v), QString::number(v)};
  }
  if (qobject_cast<QLineEdit*>(editor)) return std::pair{QStringLiteral("abc"), QStringLiteral("abc")};
  return std::nullopt;
}

}  // namespace campos_janelas

TEST_F(EditoresDigitadosTest, EveryWindowHasTheFieldsItsDescriptionListsAndKeepsWhatIsTypedInThem) {
  using namespace campos_janelas;
  const auto tabela = LeTabela(QV_CAMPOS_JANELAS);
  ASSERT_FALSE(tabela.empty()) << "no rows read from " << QV_CAMPOS_JANELAS;
  // QV_CAMPOS_JANELAS_GERA=FILE writes the table anew from the rows read, each marked by what the
  // windows have now (the rows themselves come from the descriptions, not from the windows).
  const char* gera = std::getenv("QV_CAMPOS_JANELAS_GERA");
  std::ofstream nova;
  if (gera) nova.open(gera);
  QStringList falhas;
  std::set<std::string> vistas;
  // Saves the record as the user does ("Salvar"), opens the window anew on the saved key as the search's
  // double click does, and reads each typed field from the record the database gave back.
  const std::map<QString, Alvo> referencias = Semeia();
  SemeiaParaAlterar();
  int salvas = 0;  // the windows whose save went through and whose record opened again
  int itensRelidos = 0;  // the item lines added for a save, found again when the record opened again
  // Types into an editor what a save accepts for it: the rule's value where one names its column,
  // else what its kind takes; a check box is ticked.
  const auto Preenche = [this, &referencias](const QPointer<QWidget>& janela, QWidget* w, const std::string& classe) {
    auto* controle = dynamic_cast<DbControl*>(w);
    if (!controle || !controle->Campo()) return;
    MostraAte(w);
    QApplication::processEvents();
    if (!janela) return;
    if (auto* marca = qobject_cast<QCheckBox*>(w)) {
      if (!marca->isChecked() && marca->isEnabled() && marca->isVisibleTo(janela)) marca->click();
      return;
    }
    const Digitacao v = Valido(w, *controle->Campo(), referencias, classe);
    // What it reads back is the table's to check; a field filled here is not one of its rows.
    Digita(janela, w, QString(), false, v.tipo.isEmpty() ? nullptr : &v);
    QApplication::processEvents();
  };
  // Before the first "Salvar", as the user completes a form: every empty editor of a column the
  // window's class requires, or of a look-up the test wrote a row for.
  const auto Completa = [&](const QPointer<QWidget>& janela, const std::string& classe) {
    std::set<QString> requeridas;
    const qv::core::TClasseBase modelo(classe);
    for (const auto& campo : modelo.Campos())
      if (campo.requerido() && !campo.key()) requeridas.insert(QString::fromStdString(campo.NomeCampo()).toUpper());
    std::vector<QPointer<QWidget>> editores;
    for (QWidget* w : janela->findChildren<QWidget*>())
      if (auto* c = dynamic_cast<DbControl*>(w); c && c->Campo() && c->Campo()->IsNull()) {
        const QString coluna = QString::fromStdString(c->FieldName()).toUpper();
        if (requeridas.contains(coluna) || referencias.contains(Cadastro(coluna, referencias))) editores.emplace_back(w);
      }
    for (const QPointer<QWidget>& w : editores)
      if (janela && w) Preenche(janela, w, classe);
    // A look-up whose code box the window keeps apart from the record shows the row's name beside it
    // (NOMEFORNECEDOR): the code is typed into the box left of the name, on its row, and Enter taken.
    std::vector<std::pair<QPointer<QWidget>, Alvo>> nomes;
    for (QWidget* w : janela ? janela->findChildren<QWidget*>() : QList<QWidget*>{})
      if (auto* c = dynamic_cast<DbControl*>(w); c && c->Campo() && c->Campo()->IsNull()) {
        const QString coluna = QString::fromStdString(c->FieldName()).toUpper();
        if (!coluna.startsWith(QStringLiteral("NOME"))) continue;
        // The register is the longest whose name starts the rest (NOMEMUNICIPIOLOCALMULTA: a town).
        const Alvo* alvo = nullptr;
        int tamanho = 0;
        for (const auto& [cadastro, linha] : referencias)
          if (coluna.mid(4).startsWith(cadastro) && cadastro.size() > tamanho && linha.classe != classe) {
            alvo = &linha;
            tamanho = static_cast<int>(cadastro.size());
          }
        if (alvo) nomes.emplace_back(w, *alvo);
      }
    for (const auto& [nome, alvo] : nomes) {
      if (!janela || !nome) break;
      MostraAte(nome);
      QApplication::processEvents();
      if (!janela || !nome || !nome->isVisibleTo(janela)) continue;
      QLineEdit* codigo = CaixaAEsquerda(janela, nome);
      // A code already in the box that left the name empty named no row (a number typed as any number
      // is): the user types one that does, over it.
      if (!codigo) continue;
      janela->activateWindow();
      codigo->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      if (QApplication::focusWidget() == codigo) {
        codigo->selectAll();
        Teclas(codigo, alvo.codigo + QChar(u'\r'));
      }
      QApplication::processEvents();
    }
  };
  // The seeded row of a register named by a word (TECNICO, BEM) or by its table (pessoa): the
  // product of the item lines among them.
  const auto Referencia = [&, this](const QString& cadastro) -> const Alvo* {
    if (const auto l = referencias.find(cadastro); l != referencias.end()) return &l->second;
    if (cadastro == QStringLiteral("PRODUTO") && !produto_.codigo.isEmpty()) return &produto_;
    return nullptr;
  };
  const auto ReferenciaDaTabela = [&, this](const std::string& tabela) -> const Alvo* {
    if (tabela.empty()) return nullptr;
    for (const auto& [cadastro, linha] : referencias)
      if (!linha.classe.empty() && qv::core::TClasseBase(linha.classe).TabelaPropria() == tabela) return &linha;
    if (!produto_.classe.empty() && qv::core::TClasseBase(produto_.classe).TabelaPropria() == tabela) return &produto_;
    return nullptr;
  };
  // A refusal answered in a name box the user cannot type into (NOMERETIRADOPOR, read from the
  // person it names) is answered as the user answers it: the code of a seeded row of the table the
  // name is read from, typed into the code box left of it, and Enter. Whether it was.
  const auto DigitaCodigoDoNome = [&](const QPointer<QWidget>& janela, QWidget* nome, const std::string& classe) {
    auto* caixa = qobject_cast<QLineEdit*>(nome);
    auto* c = dynamic_cast<DbControl*>(nome);
    if (!caixa || !c || !caixa->isReadOnly()) return false;
    QLineEdit* codigo = CaixaAEsquerda(janela, caixa);
    if (!codigo || !SoAlfanumericos(codigo->text()).isEmpty()) return false;
    const qv::core::TClasseBase modelo(classe);
    const auto campo = std::find_if(modelo.Campos().begin(), modelo.Campos().end(), [&](const auto& k) {
      return QString::fromStdString(k.NomeCampo()).toUpper() == QString::fromStdString(c->FieldName()).toUpper();
    });
    const Alvo* alvo = campo == modelo.Campos().end() ? nullptr : ReferenciaDaTabela(campo->Tabela());
    if (!alvo || alvo->classe == classe) return false;
    janela->activateWindow();
    codigo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != codigo) return false;
    Teclas(codigo, alvo->codigo + QChar(u'\r'));
    QApplication::processEvents();
    return true;
  };
  // A refusal for an empty list the window fills on a panel of its own ("Valores da grade não
  // informados!") is answered as the user answers it: "Adicionar", every editor that opened
  // filled, and the "Gravar" that showed. Whether a row was given.
  const auto IncluiNaLista = [&](const QPointer<QWidget>& janela, const std::string& classe) {
    QAbstractButton* adicionar = nullptr;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
      if (b->text().remove(u'&') == QStringLiteral("Adicionar") && b->isEnabled()) {
        adicionar = b;
        break;
      }
    if (!adicionar) return false;
    std::set<QWidget*> abertos;
    for (QWidget* w : janela->findChildren<QWidget*>())
      if (dynamic_cast<DbControl*>(w) && Alcancavel(janela, w)) abertos.insert(w);
    std::set<QAbstractButton*> mostrados;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
      if (b->isVisibleTo(janela)) mostrados.insert(b);
    MostraAte(adicionar);
    adicionar->click();
    QApplication::processEvents();
    if (!janela) return false;
    std::vector<QPointer<QWidget>> novos;
    for (QWidget* w : janela->findChildren<QWidget*>())
      if (dynamic_cast<DbControl*>(w) && Alcancavel(janela, w) && !abertos.contains(w)) novos.emplace_back(w);
    for (const QPointer<QWidget>& w : novos)
      if (janela && w) Preenche(janela, w, classe);
    for (QAbstractButton* b : janela ? janela->findChildren<QAbstractButton*>() : QList<QAbstractButton*>{})
      if (b->text().remove(u'&') == QStringLiteral("Gravar") && b->isVisibleTo(janela) && b->isEnabled() && !mostrados.contains(b)) {
        b->click();
        QApplication::processEvents();
        return true;
      }
    return false;
  };
  // A refusal that names no editor but a list of the document ("Insira a quantidade de cargas") puts
  // that list's page in front: there a row is given as the user gives one, its "Adicionar", each box
  // then shown left empty filled (a box kept apart from the record by its kind: a number, a list's
  // first entry), its "Gravar". Whether anything was done.
  const auto IncluiNaFrente = [&](const QPointer<QWidget>& janela, const std::string& classe) {
    // The page its tab names (the pages this test typed into were shown by their stacks, not by their tabs).
    QWidget* pagina = nullptr;
    for (QTabWidget* t : janela->findChildren<QTabWidget*>())
      if (QWidget* p = t->widget(t->currentIndex()); p && t->isVisibleTo(janela) && (!pagina || pagina->isAncestorOf(t))) {
        MostraAte(p);
        pagina = p;
      }
    if (!pagina) return false;
    const QPointer<QWidget> frente = pagina;
    // "Adicionar" typed by hand ("Adicionar Manual"), not from a file ("Adicionar Via XML.").
    const auto Botao = [&](const QString& texto) -> QAbstractButton* {
      for (QAbstractButton* b : frente ? frente->findChildren<QAbstractButton*>() : QList<QAbstractButton*>{})
        if (const QString t = b->text().remove(u'&').trimmed();
            b->isVisibleTo(janela) && b->isEnabled() && t.startsWith(texto) && !t.contains(QStringLiteral("XML")))
          return b;
      return nullptr;
    };
    const auto Aperta = [&](const QString& texto) {
      QAbstractButton* b = Botao(texto);
      if (b) b->click();
      QApplication::processEvents();
      return b != nullptr;
    };
    // A page with no list panel is not where a row goes.
    if (!Botao(QStringLiteral("Adicionar")) && !Botao(QStringLiteral("Gravar"))) return false;
    bool fez = Aperta(QStringLiteral("Adicionar"));
    std::vector<QPointer<QWidget>> caixas;
    for (QWidget* w : frente && janela ? frente->findChildren<QWidget*>() : QList<QWidget*>{})
      if (w->isVisibleTo(janela) && w->isEnabled()) caixas.emplace_back(w);
    for (const QPointer<QWidget>& w : caixas) {
      if (!janela || !w) break;
      if (auto* c = dynamic_cast<DbControl*>(w.data())) {
        if (c->Campo() && c->Campo()->AsString().empty() && !qobject_cast<QCheckBox*>(w.data())) {
          Preenche(janela, w, classe);
          fez = true;
        }
      } else if (auto* e = qobject_cast<QLineEdit*>(w.data());
                 e && !e->isReadOnly() && e->text().isEmpty() && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) &&
                 !qobject_cast<QComboBox*>(e->parentWidget())) {
        janela->activateWindow();
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() == e) Teclas(e, QStringLiteral("1\t"));
        fez = true;
      } else if (auto* l = qobject_cast<QComboBox*>(w.data()); l && l->currentText().isEmpty() && l->count() > 1) {
        janela->activateWindow();
        l->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() == l) ApertaTeclas(l, {QStringLiteral("Down")});
        fez = true;
      }
      QApplication::processEvents();
    }
    const bool gravou = janela && Aperta(QStringLiteral("Gravar"));
    if (const char* ver = std::getenv("QV_CAMPOS_JANELAS_VER"); ver && janela)
      std::cout << "  a row on the page in front, " << (frente ? frente->objectName().toStdString() : std::string("(gone)"))
                << ": " << (fez ? "filled" : "nothing to fill") << (gravou ? ", \"Gravar\"" : "") << "; the last message: "
                << (ui_->boxes().empty() ? std::string() : ui_->boxes().back().text.simplified().toStdString()) << "\n";
    return gravou || fez;
  };
  // After a refusal, as the user reads the message: each line that names a field by its caption, or
  // by the description the class gives a column, has that field filled; of a list ("Informe o tipo:
  // Cliente, Fornecedor"), the first that is found. Whether anything was filled.
  const auto AtendeMensagem = [&, this](const QPointer<QWidget>& janela, const std::string& classe, const QStringList& ditas) {
    const qv::core::TClasseBase modelo(classe);
    bool digitouSemRegistro = false;
    const auto Editor = [&](QString nome) -> QWidget* {
      nome = nome.trimmed();
      while (nome.startsWith(u'-')) nome = nome.mid(1).trimmed();
      while (nome.endsWith(u'.') || nome.endsWith(u'!')) nome.chop(1);
      // "Número não informado": the field is the words before it.
      nome.remove(QRegularExpression(QStringLiteral("\\s+n\u00e3o informad[oa]s?$")));
      if (nome.isEmpty()) return nullptr;
      // Of the editors of that column, or else under that caption (a person's delivery address
      // repeats the main one's), the first still empty that the user can reach: one in a group the
      // window keeps hidden (the delivery address until "Incluir") is not where the user types. A
      // row written empty reads "".
      const auto Escolhe = [&](const std::vector<QWidget*>& candidatos) -> QWidget* {
        QWidget* achado = nullptr;
        QWidget* escondido = nullptr;
        for (QWidget* w : candidatos) {
          auto* c = dynamic_cast<DbControl*>(w);
          MostraAte(w);
          const bool alcancavel = w->isVisibleTo(janela) && w->isEnabled();
          if (c->Campo() && c->Campo()->AsString().empty()) {
            if (alcancavel) return w;
            if (!escondido) escondido = w;
          }
          if (!achado) achado = w;
        }
        return escondido ? escondido : achado;
      };
      std::vector<QWidget*> daColuna, daLegenda;
      // A key the window shows by the code it takes (CODNCM by the NCM typed) is answered there.
      for (const auto& campo : modelo.Campos())
        if (Normaliza(QString::fromStdString(campo.Descricao())) == Normaliza(nome)) {
          const QString coluna = QString::fromStdString(campo.NomeCampo()).toUpper();
          for (const QString& c : {coluna, coluna.startsWith(QStringLiteral("COD")) ? coluna.mid(3) : QString()})
            if (daColuna.empty() && !c.isEmpty())
              for (QWidget* w : janela->findChildren<QWidget*>())
                if (auto* d = dynamic_cast<DbControl*>(w); d && QString::fromStdString(d->FieldName()).toUpper() == c) daColuna.push_back(w);
        }
      if (QWidget* w = Escolhe(daColuna)) {
        if (!DigitaCodigoDoNome(janela, w, classe)) return w;
        digitouSemRegistro = true;
        return nullptr;
      }
      for (QLabel* l : janela->findChildren<QLabel*>())
        if (Normaliza(l->text()) == Normaliza(nome))
          if (QWidget* w = CampoDaLegenda(l); dynamic_cast<DbControl*>(w)) daLegenda.push_back(w);
      if (QWidget* w = Escolhe(daLegenda)) return w;
      if (QWidget* w = PelaLegenda(janela, nome); dynamic_cast<DbControl*>(w)) return w;
      // A box the window keeps apart from the record and writes into it when left (a fine's postal
      // code, a work order's technician by his code): typed as the user types what its caption
      // names, a postal code or the code of the register its first word names.
      // The box may be a look-up's code box beside its search button, bound to the record's copy of
      // the code (a work order's technician): typed the same way. A plain text box (a description
      // the window copies into the record on save) takes a text.
      if (auto* caixa = CaixaDaLegenda(janela, nome);
          caixa && SoAlfanumericos(caixa->text()).isEmpty() && caixa->isEnabled() && !caixa->isReadOnly()) {
        const QString cadastro = nome.normalized(QString::NormalizationForm_D)
                                     .remove(QRegularExpression(QStringLiteral("[^A-Za-z /]")))
                                     .section(QRegularExpression(QStringLiteral("[ /]")), 0, 0)
                                     .toUpper();
        QString teclas;
        if (cadastro == QStringLiteral("CEP")) teclas = QStringLiteral("29050000\t");
        else if (const Alvo* l = Referencia(cadastro); l && l->classe != classe) teclas = l->codigo + QChar(u'\r');
        else if (!caixa->validator() && caixa->inputMask().isEmpty() && !dynamic_cast<DbControl*>(caixa))
          teclas = QStringLiteral("abc\t");
        if (!teclas.isEmpty()) {
          MostraAte(caixa);
          janela->activateWindow();
          caixa->setFocus(Qt::TabFocusReason);
          QApplication::processEvents();
          if (QApplication::focusWidget() == caixa) Teclas(caixa, teclas);
          QApplication::processEvents();
          digitouSemRegistro = true;
        }
      }
      // A sentence that names the column in words ("Selecione o tipo de contribuinte!"): its last
      // words, small ones left out, are the column's name (TIPOCONTRIBUINTE), or its code's
      // ("Preencha a natureza da receita!": CODNATUREZARECEITA), on an empty editor.
      QStringList palavras;
      for (const QString& p : nome.normalized(QString::NormalizationForm_D).remove(QRegularExpression(QStringLiteral("[^A-Za-z ]")))
                                  .toUpper().split(u' ', Qt::SkipEmptyParts))
        if (p.size() > 2) palavras << p;
      for (qsizetype i = 0; i + 1 < palavras.size(); ++i) {
        const QString coluna = palavras.mid(i).join(QString());
        for (QWidget* w : janela->findChildren<QWidget*>())
          if (auto* c = dynamic_cast<DbControl*>(w); c && c->Campo() && c->Campo()->IsNull() &&
                                                     (QString::fromStdString(c->FieldName()).toUpper() == coluna ||
                                                      QString::fromStdString(c->FieldName()).toUpper() == QStringLiteral("COD") + coluna) &&
                                                     w->isEnabled())
            return w;
      }
      return nullptr;
    };
    bool preencheu = false, naFrente = false;
    const auto preencheLinha = [&](QWidget* w) { Preenche(janela, w, classe); };
    for (const QString& caixa : ditas)
      for (const QString& linha : caixa.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        if (!janela) return preencheu;
        std::vector<QPointer<QWidget>> achados;
        // A document refused for having no items ("Pedido sem itens!") is given one.
        if (linha.contains(QStringLiteral("sem itens"), Qt::CaseInsensitive)) {
          if (IncluiItem(janela) || IncluiLinha(janela, preencheLinha)) preencheu = true;
          continue;
        }
        if (linha.contains(QRegularExpression(QStringLiteral("^\\s*(valores|itens)\\b.*n[a\u00e3]o informad"),
                                              QRegularExpression::CaseInsensitiveOption))) {
          if (IncluiNaLista(janela, classe)) preencheu = true;
          continue;
        }
        // One that asks for what its lines carry ("Cfop da nota não está presente em nenhum dos itens!"),
        // or has none of what they list ("Doccob sem CTe(s) relacionado(s)."), is given a line on its
        // line panel.
        if (linha.contains(QRegularExpression(QStringLiteral("\\bitens\\b|\\bsem\\b"), QRegularExpression::CaseInsensitiveOption)) &&
            IncluiLinha(janela, preencheLinha, linha)) {
          preencheu = true;
          continue;
        }
        // A trip refused with no vehicle is given the seeded one on its vehicle panel, by its plate.
        if (linha.contains(QRegularExpression(QStringLiteral("informar um ou mais ve[i\u00ed]culos"),
                                              QRegularExpression::CaseInsensitiveOption))) {
          if (IncluiNoPainel(janela, QStringLiteral("Veiculo"), placa_)) preencheu = true;
          continue;
        }
        if (linha.contains(QStringLiteral("informar o motorista"), Qt::CaseInsensitive)) {
          if (IncluiNoPainel(janela, QStringLiteral("Motorista"), motorista_)) preencheu = true;
          continue;
        }
        // A vehicle type refused for too few axles ("no mínimo 2 eixos") is given them on its axle
        // panel, each of the kind code 1 the new install lists first.
        if (const auto m = QRegularExpression(QStringLiteral("no m\u00ednimo (\\d+) eixos")).match(linha); m.hasMatch()) {
          for (int k = 0; k < m.captured(1).toInt() && janela; ++k)
            if (IncluiEixo(janela)) preencheu = true;
          continue;
        }
        // One that names a list of the window ("Favor realizar lançamento de um CT-e") is given a line
        // on that list's panel.
        if (PaineisDeLinha(janela, linha).size() > 2 && IncluiLinha(janela, preencheLinha, linha)) {
          preencheu = true;
          continue;
        }
        const bool digitouAntes = digitouSemRegistro;
        if (QWidget* w = Editor(linha)) achados.emplace_back(w);
        else if (digitouSemRegistro != digitouAntes) {
        } else if (!linha.contains(u':')) {
          // A sentence that names the field by a word of it ("Nenhum produto filtrado..."): the first
          // word that is the caption of an editor, answered as that caption.
          for (const QString& palavra : linha.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
            if (palavra.size() > 3 && CaixaDaLegenda(janela, palavra)) {
              if (QWidget* w = Editor(palavra)) achados.emplace_back(w);
              if (!achados.empty() || digitouSemRegistro != digitouAntes) break;
            }
        } else if (linha.contains(u':')) {
          // A list of alternatives ("Cliente, Fornecedor e/ou transportador") asks for one of them;
          // any other list ("Preencha os campos obrigatórios: Número, Modelo") for each.
          const bool umDeles = linha.contains(QRegularExpression(QStringLiteral("\\bou\\b")));
          for (const QString& item : linha.section(u':', 1).split(QRegularExpression(QStringLiteral(",| e/ou "))))
            if (QWidget* w = Editor(item)) {
              achados.emplace_back(w);
              if (umDeles) break;
            }
        }
        if (achados.empty() && !naFrente) {
          naFrente = true;
          if (IncluiNaFrente(janela, classe)) preencheu = true;
          if (!janela) return preencheu;
        }
        // QV_CAMPOS_JANELAS_VER=<window class> also says which editor each line of a refusal was answered in.
        if (const char* ver = std::getenv("QV_CAMPOS_JANELAS_VER");
            ver && QString::fromLatin1(ver).split(u',').contains(QString::fromStdString(janela->metaObject()->className()).section(u':', -1))) {
          QStringList nomes;
          for (const QPointer<QWidget>& w : achados)
            if (w) nomes << w->objectName() + (dynamic_cast<DbControl*>(w.data()) && dynamic_cast<DbControl*>(w.data())->Campo() &&
                                                       dynamic_cast<DbControl*>(w.data())->Campo()->IsNull() ? QString() : QStringLiteral(" (not empty)"));
          std::cout << "  answering \"" << linha.toStdString() << "\": " << (nomes.isEmpty() ? QStringLiteral("no editor found") : nomes.join(", ")).toStdString() << "\n";
        }
        for (const QPointer<QWidget>& w : achados) {
          auto* c = w ? dynamic_cast<DbControl*>(w.data()) : nullptr;
          const bool vazio = c && c->Campo() && (c->Campo()->AsString().empty() || qobject_cast<QCheckBox*>(w.data()));
          if (!vazio) continue;
          // A box the user cannot type into, filled by the look-up button on its row: that button, and
          // an entry chosen in the list it opens.
          // The same column may be shown twice (a transfer's group repeats it): the box with a button.
          std::vector<QLineEdit*> caixas;
          if (auto* e = qobject_cast<QLineEdit*>(w.data()); e && e->isReadOnly() && janela)
            for (QLineEdit* outra : janela->findChildren<QLineEdit*>())
              if (auto* d = dynamic_cast<DbControl*>(outra); d && d->FieldName() == c->FieldName() && outra->isReadOnly())
                caixas.push_back(outra);
          bool clicou = false;
          for (QLineEdit* e : caixas) {
            if (clicou || !janela) break;
            // Finding the other box may have shown another page: the page of this one is shown.
            MostraAte(e);
            QApplication::processEvents();
            if (!janela || !e->isVisibleTo(janela)) continue;
            const QRect r(e->mapTo(janela.data(), QPoint()), e->size());
            for (QPushButton* b : janela->findChildren<QPushButton*>()) {
              const QRect q(b->mapTo(janela.data(), QPoint()), b->size());
              if (!b->isVisibleTo(janela) || !b->isEnabled() || std::abs(q.center().y() - r.center().y()) > r.height() / 2 ||
                  b->text().remove(u'&').size() > 3)
                continue;
              escolheNaPesquisa_ = true;
              b->click();
              escolheNaPesquisa_ = false;
              QApplication::processEvents();
              preencheu = clicou = true;
              break;
            }
          }
          if (!caixas.empty()) continue;
          Preenche(janela, w, classe);
          preencheu = true;
        }
      }
    return preencheu || digitouSemRegistro;
  };
  // Saves the record as the user does ("Salvar"), opens the window anew on the saved key as the search's
  // double click does, and reads each typed field from the record the database gave back.
  const auto SalvaERele = [&, this](const qv::app::TComandoPrincipal& c, qv::core::forms::TForm_heranca_cadastro_Ribbon* cadastro,
                                    std::vector<Digitado>& typed, int& relidos, QStringList& recusados,
                                    const std::string& alterado = {}) {
    QStringList f;
    const QString nome = QString::fromLatin1(c.janela);
    const std::int64_t antes = cadastro->ChaveGravada();
    QPointer<QWidget> janela = cadastro;
    Completa(janela, cadastro->NomeClasse);
    std::int64_t chave = 0;
    QStringList ditas;
    itensIncluidos_.clear();
    // A refused save is tried again, as the user does, with what its message asks for filled in.
    for (int vez = 0; vez < 6 && janela; ++vez) {
      // What each typed field holds as the record goes to be saved (a look-up's code became its key).
      for (Digitado& d : typed)
        if (auto* controle = dynamic_cast<DbControl*>(d.editor.data()); controle && controle->Campo()) {
          d.antes = qv::core::gui::QStr(controle->Campo()->AsString());
          d.alcancavel = Alcancavel(janela, d.editor);
        }
      // A list's row begun only by typing on a page the window hides for this record (a substitution's
      // data on a normal CT-e) is none the user could begin: given up before the save.
      for (const Digitado& d : typed)
        if (auto* controle = dynamic_cast<DbControl*>(d.editor.data()); controle && !d.alcancavel && controle->DataSet() &&
            controle->DataSet() != &cadastro->cdsDados && controle->DataSet()->State() == qv::data::DataSetState::dsInsert)
          controle->DataSet()->Cancel();
      const std::size_t caixas = ui_->boxes().size();
      fechados_.clear();
      ClicaSalvar(cadastro);
      chave = janela ? cadastro->ChaveGravada() : 0;
      QApplication::processEvents();
      ditas.clear();
      for (std::size_t i = caixas; i < ui_->boxes().size(); ++i) ditas << ui_->boxes()[i].text;
      // A refusal that says nothing and paints or focuses an empty editor (a contributor's state
      // registration) is answered as the user answers it: that editor filled.
      if (ditas.isEmpty() && janela && (chave == 0 || chave == antes)) {
        const auto vazio = [](QWidget* w) {
          auto* c = dynamic_cast<DbControl*>(w);
          return c && c->Campo() && c->Campo()->AsString().empty() && w->isEnabled();
        };
        QWidget* marcado = janela->focusWidget();
        if (!marcado || !janela->isAncestorOf(marcado) || !vazio(marcado)) {
          marcado = nullptr;
          // Painted light red (255, 210, 210), by its style or its palette, as the required-field check paints.
          const QColor vermelho(255, 210, 210);
          for (QWidget* w : janela->findChildren<QWidget*>())
            if ((w->styleSheet().contains(QStringLiteral("background")) || w->palette().color(QPalette::Base) == vermelho) &&
                vazio(w)) {
              marcado = w;
              break;
            }
        }
        if (marcado) {
          Preenche(janela, marcado, cadastro->NomeClasse);
          continue;
        }
      }
      if ((chave != 0 && chave != antes) || ditas.isEmpty() || !janela || !AtendeMensagem(janela, cadastro->NomeClasse, ditas))
        break;
    }
    for (QString& d : ditas) d = d.simplified();
    // A dialog the save opens (the instalments of a title) is closed unanswered here: the user's cancel.
    for (const QString& d : fechados_) ditas << "the dialog \"" + d + "\" closed unanswered";
    if (chave == 0 || chave == antes) {
      // A save that went through holds the key of the row it wrote, the database's own included:
      // without it the record cannot be opened again, nor saved again as the same row.
      if (ditas.isEmpty() && janela && cadastro->Status() == QStringLiteral("Sem Operação"))
        f << nome + ": saved, but the key of the row it wrote did not come back to the window";
      else if (ditas.isEmpty()) {
        // A check that refuses without a word paints the editors it wants (their Part says so): the
        // refusal is listed with them; one that paints nothing either is a fault.
        QStringList pintados;
        for (QWidget* w : janela ? janela->findChildren<QWidget*>() : QList<QWidget*>{})
          if (dynamic_cast<DbControl*>(w) && (w->palette().color(QPalette::Base) == QColor(255, 210, 210) ||
                                              w->styleSheet().contains(QStringLiteral("background"))))
            pintados << w->objectName();
        if (pintados.isEmpty())
          f << nome + ": \"Salvar\" saved nothing and said nothing (status \"" + (janela ? cadastro->Status() : QString()) + "\")";
        else
          recusados << nome + ": said nothing, the editors painted: " + pintados.join(", ");
      }
      // A document given the item line it asked for, its product one it takes, has what it needs.
      else if (!itensIncluidos_.empty()) f << nome + ": refused after it was given an item line: " + ditas.join(" / ");
      else recusados << nome + ": " + ditas.join(" / ");
      // QV_CAMPOS_JANELAS_VER=<window class> lists that window's editors and what they held when refused.
      if (const char* ver = std::getenv("QV_CAMPOS_JANELAS_VER"); ver && janela && QString::fromLatin1(ver).split(u',').contains(nome))
        for (QWidget* w : janela->findChildren<QWidget*>())
          if (auto* c = dynamic_cast<DbControl*>(w))
            std::cout << "  " << nome.toStdString() << " " << w->objectName().toStdString() << " " << w->metaObject()->className() << " "
                      << c->FieldName() << " = \"" << (c->Campo() ? c->Campo()->AsString() : std::string("(no field)"))
                      << "\" " << (w->isEnabled() ? "" : "disabled")
                      << (qobject_cast<QLineEdit*>(w) ? " shows \"" + qobject_cast<QLineEdit*>(w)->text().toStdString() + "\"" : std::string())
                      << (w->palette().color(QPalette::Base) == QColor(255, 210, 210) ? " painted" : "")
                      << (janela->focusWidget() == w ? " focused" : "")
                      << "\n";
      return f;
    }
    ui_->defaultAnswer = true;
    if (janela) janela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QPointer<QWidget> nova = Abre(c);
    QApplication::processEvents();
    auto* relida = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(nova.data());
    if (!relida) return f << nome + ": the window did not open again on the saved record";
    const std::size_t caixasAntes = ui_->boxes().size();
    // A record altered and saved as itself opens again as it was opened, from the list: a window may
    // load its record only on the list's double click (the settings' sections). One whose save wrote
    // a row of its own (a network's NCM over the national one) opens on that row.
    const bool aberta = alterado.empty() || std::to_string(chave) != alterado
                            ? qv::ui::guarded([&] { relida->EditandoAposPesquisar(std::to_string(chave)); })
                            : AbreListado(relida, alterado);
    QApplication::processEvents();
    if (!aberta || !nova) {
      QStringList disse;
      for (std::size_t i = caixasAntes; i < ui_->boxes().size(); ++i) disse << ui_->boxes()[i].text.simplified();
    }
    ++salvas;
    const int relidosAntes = relidos;
    for (const Digitado& d : typed) {
      if (!d.alcancavel) continue;
      bool lista = false;
      // Read from the editor typed into, by its name: a column may be shown twice (a product's price
      // and its complements' price; a CT-e's CFOP and its paper notes' CFOP), and the other may come
      // first in the window opened again.
      QWidget* relido = nullptr;
      for (QWidget* w : d.nome.isEmpty() ? QList<QWidget*>{} : nova->findChildren<QWidget*>(d.nome))
        if (auto* c = dynamic_cast<DbControl*>(w);
            !relido && c &&
            QString::fromStdString(c->FieldName()).toCaseFolded() ==
                QString::fromStdString(d.campoDoEditor.empty() ? d.linha->campo : d.campoDoEditor).toCaseFolded())
          relido = w;
      auto* controle = dynamic_cast<DbControl*>(relido ? relido : Acha(nova, *d.linha, lista));
      if (!controle || !controle->Campo()) {
        f << d.onde + ": not found on the window opened again on the saved record";
        continue;
      }
      const QString depois = qv::core::gui::QStr(controle->Campo()->AsString());
      if (depois == d.antes) ++relidos;
      else f << d.onde + ": the record held \"" + d.antes + "\" when saved, and reads \"" + depois + "\" when opened again";
    }
    // An item line the save was given (a document refused "sem itens") was stored with the record: a
    // line of the window's item class holds the product typed and, in its link to the document, the key
    // saved (the product is the test's own, so its lines are this sweep's). A window that names no item
    // class is read in the lines of the window opened again.
    for (const std::string& produto : itensIncluidos_) {
      bool achou = false;
      if (!relida->NomeClasseItem.empty()) {
        qv::ui::guarded([&] {
          qv::core::TClasseBase linha(relida->NomeClasseItem);
          linha.SetFiltro("CODPRODUTO", qv::core::tcIgual, qv::core::Variant(std::stoll(produto)));
          for (const auto& l : linha.BDToList())
            for (const auto& campo : l->Campos())
              if (!campo.key() && campo.NomeCampo() != "CODPRODUTO" && campo.Valor().AsString() == std::to_string(chave)) achou = true;
        });
      } else if (auto& itens = relida->cdsItens; itens.Active() && itens.FindField("CODPRODUTO")) {
        for (itens.First(); !itens.Eof() && !achou; itens.Next()) achou = itens.FieldByName("CODPRODUTO").AsString() == produto;
      }
      if (achou) ++itensRelidos;
      else f << nome + ": an item line of product " + QString::fromStdString(produto) + " was given for the save, and is not stored with it";
    }
    if (const char* ver = std::getenv("QV_CAMPOS_JANELAS_VER"); ver && QString::fromLatin1(ver).split(u',').contains(nome))
      std::cout << "  " << nome.toStdString() << ": saved, " << relidos - relidosAntes << " fields read back after reopening\n";
    // The row goes again: the other programs' tests read company 1 of this database as a new install
    // leaves it (a wallet's total, a company's stock locations). A record altered is put back by the
    // caller; one its alteration wrote anew (a network's row over a national one) goes like the others.
    // The window is closed first: what its closing writes (a manifest's lists saved again) goes with the row.
    const std::string classeRelida = relida->NomeClasse;
    ui_->defaultAnswer = true;
    if (nova) nova->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (alterado.empty() || std::to_string(chave) != alterado) {
      qv::ui::guarded([&] {
        auto registro = qv::core::TRegistroClasses::CriaOuGenerica(classeRelida);
        if (registro->Read(std::to_string(chave))) registro->Apagar();
      });
      ApagaLinha(classeRelida, std::to_string(chave));
    }
    return f;
  };
  int janelas = 0, campos = 0, presentes = 0, ausentes = 0, digitados = 0, relidos = 0, presentesNoutras = 0, ausentesDeUsuario = 0;
  // The rows whose field another window holds, by that window's class: (the listing window, the row).
  std::map<std::string, std::vector<std::pair<QString, const Linha*>>> noutras;
  QStringList recusados;  // the windows whose save refused the values typed, with the message it showed
  QStringList semInsercao;  // the registers that hide "Inserir" and offer no "Alterar" either
  QStringList alteradas;   // those altered instead, with the fields read back after reopening
  QStringList proprias;    // those whose own boxes or grid cells were typed, saved and read back
  QStringList relidasPorJanela;  // each window saved, with the fields read back after reopening
  std::vector<Digitado> typed;
  // A row the window shows as a page of its own (a settings section, by its tab's caption) where no
  // bound editor holds the row's column: the bound editors on that page are the section's, typed
  // as the generic road types an editor, and saved and read back as any other.
  const auto DigitaSecoes = [&, this](const QPointer<QWidget>& janela, const QString& nome, const std::vector<Linha>& linhasDela) {
    auto* registro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
    std::set<QWidget*> feitos;
    for (const Linha& l : linhasDela) {
      if (!janela || !l.presente || !l.onde.empty() || l.legenda.empty()) continue;
      // The page by its tab's caption, the innermost of that caption (the register's own "Dados" holds
      // every page of the window).
      QWidget* pagina = nullptr;
      for (QTabWidget* abas : janela->findChildren<QTabWidget*>())
        for (int i = 0; i < abas->count(); ++i)
          if (Normaliza(abas->tabText(i)) == Normaliza(QString::fromStdString(l.legenda)) && (!pagina || pagina->isAncestorOf(abas->widget(i))))
            pagina = abas->widget(i);
      bool lista = false;
      if (!pagina) pagina = Acha(janela, l, lista);
      if (!pagina || lista || dynamic_cast<DbControl*>(pagina) || qobject_cast<QLineEdit*>(pagina) ||
          qobject_cast<QAbstractSpinBox*>(pagina) || qobject_cast<QComboBox*>(pagina) || qobject_cast<QAbstractButton*>(pagina))
        continue;
      std::vector<QPointer<QWidget>> editores;
      for (QWidget* w : pagina->findChildren<QWidget*>())
        if (dynamic_cast<DbControl*>(w) && feitos.insert(w).second) editores.emplace_back(w);
      for (const QPointer<QWidget>& w : editores) {
        if (!janela || !w) break;
        auto* bound = dynamic_cast<DbControl*>(w.data());
        if (!bound->Campo()) continue;
        PoeNaFrente(w);
        QApplication::processEvents();
        if (!janela || !w || !Alcancavel(janela, w)) continue;
        const QString onde = nome + " " + QString::fromStdString(l.campo) + " " + w->objectName();
        const int antes = std::accumulate(tipos_.begin(), tipos_.end(), 0, [](int s, const auto& p) { return s + p.second; });
        const Digitacao valido = Valido(w, *bound->Campo(), referencias, registro ? registro->NomeClasse : std::string());
        const QString f = Digita(janela, w, onde, false, valido.tipo.isEmpty() ? nullptr : &valido);
        if (!f.isEmpty()) falhas << f + " (not kept)";
        const int depois = std::accumulate(tipos_.begin(), tipos_.end(), 0, [](int s, const auto& p) { return s + p.second; });
        digitados += depois - antes;
        if (depois > antes && f.isEmpty() && w && bound->Campo())
          typed.push_back({&l, onde, qv::core::gui::QStr(bound->Campo()->AsString()), w, true, w->objectName(), bound->FieldName()});
        QApplication::processEvents();
      }
    }
  };
  // What a user typed into a control the window keeps itself: a box beside a field's caption (the
  // cash count's figures) or a grid's cell (a settings grid), with what it must show again.
  struct Proprio {
    const Linha* linha;  // the row whose caption the box stands beside; none for a grid's cell
    QString onde, nome;  // where, for the faults; the box's or the grid's name on the window opened again
    QString linhaDaGrade;  // a cell: its row, by what its first column reads
    int coluna = -1;
    QString esperado;
  };
  const auto DigitaProprios = [&, this](const QPointer<QWidget>& janela, const QString& nome, const std::vector<Linha>& linhasDela) {
    std::vector<Proprio> r;
    auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
    if (!cadastro) return r;
    // The figures differ box by box, so that one stored in another's place is seen.
    int n = 0;
    for (const Linha& l : linhasDela) {
      if (!janela) break;
      QPointer<QLineEdit> caixa = CaixaDeFigura(janela, l);
      if (!caixa) continue;
      PoeNaFrente(caixa);
      QApplication::processEvents();
      if (!janela || !caixa || !Alcancavel(janela, caixa)) continue;
      const QString onde = nome + " " + QString::fromStdString(l.campo) + " " + caixa->objectName();
      caixa->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      if (QApplication::focusWidget() != caixa) {
        falhas << onde + ": Tab does not reach the box";
        continue;
      }
      const QString teclas = QString::number(11 + n++) + QStringLiteral(",25");
      Teclas(caixa, teclas + QChar(u'\t'));
      QApplication::processEvents();
      ++tipos_[QStringLiteral("figura")];
      ++digitados;
      const QString esperado = QString::number(10 + n + 0.25);
      if (!caixa) continue;
      if (const auto v = Figura(caixa->text()); !v || QString::number(*v) != esperado) {
        falhas << onde + ": typed \"" + teclas + "\" after Tab, and the box shows \"" + caixa->text() + "\" once left";
        continue;
      }
      r.push_back({&l, onde, caixa->objectName(), {}, -1, esperado});
    }
    for (QAbstractItemView* grade : GradesDigitaveis(cadastro)) {
      QPointer<QAbstractItemView> v = grade;
      PoeNaFrente(v);
      QApplication::processEvents();
      for (int i = 0; v && janela && i < v->model()->rowCount(); ++i)
        for (int j = 0; v && j < v->model()->columnCount(); ++j) {
          const QModelIndex ix = v->model()->index(i, j);
          if (!(v->model()->flags(ix) & Qt::ItemIsEditable)) continue;
          const QString legenda = v->model()->index(i, 0).data().toString();
          const QString onde = nome + " " + v->objectName() + " \"" + legenda + "\"";
          const QString antes = ix.data().toString();
          // The cell chosen, and its editor opened by F2 where choosing it opened none.
          v->setFocus(Qt::TabFocusReason);
          v->setCurrentIndex(ix);
          QApplication::processEvents();
          if (!v) break;
          if (QApplication::focusWidget() == v) ApertaTeclas(v, {QStringLiteral("F2")});
          QApplication::processEvents();
          QPointer<QWidget> editor = QApplication::focusWidget();
          if (!v || !editor || editor == v || !v->isAncestorOf(editor)) {
            falhas << onde + ": the cell opens no editor to type in";
            continue;
          }
          const auto teclas = TeclasDaCelula(editor, antes);
          if (!teclas) {
            ApertaTeclas(editor, {QStringLiteral("Escape")});
            continue;
          }
          if (!qobject_cast<QComboBox*>(editor)) ApertaTeclas(editor, {QStringLiteral("ctrl+a")});
          if (editor) Teclas(editor, teclas->first + QChar(u'\r'));
          QApplication::processEvents();
          ++tipos_[QStringLiteral("célula")];
          ++digitados;
          if (!v) break;
          if (const QString lido = v->model()->index(i, j).data().toString(); lido != teclas->second) {
            falhas << onde + ": typed \"" + teclas->first + "\" over \"" + antes + "\", and the cell shows \"" + lido + "\"";
            continue;
          }
          r.push_back({nullptr, onde, v->objectName(), legenda, j, teclas->second});
        }
    }
    return r;
  };
  // The record saved with the window's own "Salvar", the window opened again on it as the user opens
  // it from the list, and each own control read back there; a figure also from the rows the database
  // holds for the record (a cash count's stored counting), by the mapping of the tables that point at it.
  const auto SalvaEReleProprios = [&, this](const qv::app::TComandoPrincipal& c, qv::core::forms::TForm_heranca_cadastro_Ribbon* cadastro,
                                            const std::vector<Proprio>& proprios, const Alteracao& alterada) {
    QStringList f;
    const QString nome = QString::fromLatin1(c.janela);
    // The tables pointing at the record, schemas' own included: a column there ending as the record's
    // key column does (cnf_cd_caixa for cai_cd_caixa), with the table's key column and the keys the
    // record's rows there have before the save.
    struct Aponta {
      std::string tabela, coluna, chave;
      std::set<std::string> antes;
    };
    std::vector<Aponta> apontam;
    {
      std::string propria, sufixo;
      std::map<std::string, std::string> chaves;
      const auto mapeamento = qv::datamodel::CarregaMapeamento();
      for (const auto& campo : mapeamento)
        if (campo.key() && campo.CampoForenkey().empty() && !campo.Tabela().empty()) {
          chaves.emplace(campo.Tabela(), campo.NomeBancoDados());
          if (campo.NomeClasse() == cadastro->NomeClasse && propria.empty()) {
            propria = campo.Tabela();
            if (const auto cd = campo.NomeBancoDados().find("_cd_"); cd != std::string::npos) sufixo = campo.NomeBancoDados().substr(cd);
          }
        }
      std::set<std::pair<std::string, std::string>> vistas;
      for (const auto& campo : mapeamento) {
        const std::string& col = campo.NomeBancoDados();
        if (sufixo.empty() || campo.key() || !campo.CampoForenkey().empty() || campo.Tabela() == propria || !chaves.count(campo.Tabela()) ||
            col.size() <= sufixo.size() || col.compare(col.size() - sufixo.size(), sufixo.size(), sufixo) != 0 ||
            !vistas.emplace(campo.Tabela(), col).second)
          continue;
        Aponta a{campo.Tabela(), col, chaves.at(campo.Tabela()), {}};
        qv::data::DataSet ds;
        con_->dao->SQLOpenExecute("SELECT " + a.chave + "::text FROM " + a.tabela + " WHERE " + a.coluna + " = " + alterada.lida, ds, "Teste");
        for (ds.First(); !ds.Eof(); ds.Next()) a.antes.insert(ds.Fields(0).AsString());
        apontam.push_back(std::move(a));
      }
    }
    // The rows the save wrote there go once read (the record's own row is put back by the caller).
    const auto ApagaNovas = [&] {
      QStringList r;
      for (const Aponta& a : apontam) {
        qv::data::DataSet ds;
        con_->dao->SQLOpenExecute("SELECT " + a.chave + "::text FROM " + a.tabela + " WHERE " + a.coluna + " = " + alterada.lida, ds, "Teste");
        for (ds.First(); !ds.Eof(); ds.Next()) {
          if (a.antes.count(ds.Fields(0).AsString())) continue;
          const std::string sql = "DELETE FROM " + a.tabela + " WHERE " + a.chave + " = " + ds.Fields(0).AsString();
          if (const std::string erro = NoLote(sql); !erro.empty())
            r << QString::fromStdString(a.tabela + " " + ds.Fields(0).AsString() + " written by the save not deleted: " + erro);
        }
      }
      return r;
    };
    const std::size_t caixas = ui_->boxes().size();
    ClicaSalvar(cadastro);
    QStringList ditas;
    for (std::size_t i = caixas; i < ui_->boxes().size(); ++i) ditas << ui_->boxes()[i].text.simplified();
    QPointer<QWidget> janela = cadastro;
    if (janela && cadastro->Status() != QStringLiteral("Sem Operação") && cadastro->PageControl()->currentWidget() == cadastro->AbaDados() &&
        !ditas.isEmpty() && ditas.back().contains(QStringLiteral("não"), Qt::CaseInsensitive))
      recusados << nome + ": " + ditas.join(" / ");
    ui_->defaultAnswer = true;
    if (janela) janela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // From the database: each figure in a row of a table pointing at the record, in the column the
    // mapping gives the box's field there.
    for (const Proprio& p : proprios) {
      if (!p.linha) continue;
      bool mapeado = false;
      QStringList lidos;
      for (const Aponta& a : apontam)
        for (const auto& campo : qv::datamodel::CarregaMapeamento())
          if (campo.Tabela() == a.tabela && campo.CampoForenkey().empty() &&
              QString::fromStdString(campo.NomeCampo()).toCaseFolded() == QString::fromStdString(p.linha->campo).toCaseFolded()) {
            mapeado = true;
            qv::data::DataSet ds;
            con_->dao->SQLOpenExecute("SELECT " + campo.NomeBancoDados() + "::text FROM " + a.tabela + " WHERE " + a.coluna + " = " + alterada.lida, ds, "Teste");
            for (ds.First(); !ds.Eof(); ds.Next()) lidos << QString::number(std::round(QString::fromStdString(ds.Fields(0).AsString()).toDouble() * 100) / 100);
            break;
          }
      if (!mapeado) f << p.onde + ": no table pointing at the record maps the field";
      else if (!lidos.contains(p.esperado))
        f << p.onde + ": typed " + p.esperado + ", and the database holds " + (lidos.isEmpty() ? QStringLiteral("no row") : lidos.join(", ")) + " for the record";
    }
    // The window again, on the record by its key, as the list's double click opens it.
    const QPointer<QWidget> nova = Abre(c);
    QApplication::processEvents();
    auto* relida = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(nova.data());
    const bool aberta = relida && AbreListado(relida, alterada.chave);
    if (!aberta) {
      if (nova) nova->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return f << nome + ": the window did not open again on the record saved" << ApagaNovas();
    }
    ++salvas;
    int n = 0;
    for (const Proprio& p : proprios) {
      QString lido;
      if (p.coluna < 0) {
        auto* caixa = nova->findChild<QLineEdit*>(p.nome);
        lido = caixa ? caixa->text() : QString();
        if (const auto v = Figura(lido); v && QString::number(*v) == p.esperado) {
          ++n;
          continue;
        }
      } else if (auto* v = nova->findChild<QAbstractItemView*>(p.nome)) {
        if (const int i = LinhaDaGrade(v, p.linhaDaGrade); i >= 0) lido = v->model()->index(i, p.coluna).data().toString();
        if (lido == p.esperado) {
          ++n;
          continue;
        }
      }
      f << p.onde + ": typed \"" + p.esperado + "\" and saved, and the window opened again shows \"" + lido + "\"";
    }
    relidos += n;
    if (n > 0) relidasPorJanela << nome + " " + QString::number(n);
    proprias << nome + " (" + QString::number(n) + " of " + QString::number(proprios.size()) + " typed)";
    ui_->defaultAnswer = true;
    if (nova) nova->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f << ApagaNovas();
    return f;
  };
  // The whole ribbon when the table is written anew; this part's windows otherwise.
  const auto daParte = gera ? JanelasDaFaixa() : JanelasDaParte();
  for (const auto* comando : daParte) {
    const auto& c = *comando;
    if (!vistas.insert(c.janela).second) continue;
    const QString nome = QString::fromLatin1(c.janela);
    const auto linhas = tabela.find(c.janela);
    if (linhas == tabela.end()) {
      falhas << nome + ": the window has no row in campos-das-janelas.tsv";
      continue;
    }
    ++janelas;
    // The company's settings another test program saved under its own installation's key cannot be read
    // here: a window that needs them is left unchecked, as one that needs a setting to open is.
    try {
      const QPointer<QWidget> janela = Abre(c);
      QApplication::processEvents();
      if (!janela || !janela->isVisible()) {
        // A window that refuses to open without its settings (a Pix account, a store's keys) is kept
        // in the table as it stands, its fields marked "?": not checked here.
        std::cout << nome.toStdString() << ": does not open without its settings; its fields are not checked\n";
        for (const Linha& l : linhas->second) {
          if (l.presente) falhas << nome + " " + QString::fromStdString(l.campo) + ": marked present, but the window does not open";
          if (nova.is_open()) nova << c.janela << '\t' << l.campo << '\t' << l.legenda << "\t?" << (l.nota.empty() ? "" : "\t" + l.nota) << '\n';
        }
        if (janela) janela->close();
        continue;
      }
      // A register that hides "Inserir" (the CFOPs: a company changes the national rows, it adds
      // none) is not given a new record the user cannot make: its fields are looked for, not saved.
      // Its editors are still typed into on a record "Inserir" starts, read back from that record.
      auto* semInclusao = janela->findChild<QWidget*>(QStringLiteral("BT_INSERIR"));
      const bool inclui = !semInclusao || !semInclusao->isHidden();
      // Without "Inserir", "Alterar" where the window offers it: a record it lists is edited instead.
      auto* alteracao = janela->findChild<QWidget*>(QStringLiteral("BT_EDITAR"));
      Alteracao alterada;
      const std::string& alterado = alterada.chave;  // the key of the record opened to alter
      if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
          cadastro && !inclui && alteracao && !alteracao->isHidden())
        alterada = AbreParaAlterar(cadastro);
      if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data()); cadastro && alterado.empty()) {
        confirmaNaInclusao_ = true;
        fechados_.clear();
        const std::size_t caixas = ui_->boxes().size();
        qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
        confirmaNaInclusao_ = false;
        QApplication::processEvents();
        if (const char* ver = std::getenv("QV_CAMPOS_JANELAS_VER"); ver && QString::fromLatin1(ver).split(u',').contains(nome)) {
          QStringList ditas;
          for (std::size_t i = caixas; i < ui_->boxes().size(); ++i) ditas << ui_->boxes()[i].text.simplified();
          std::cout << "  " << nome.toStdString() << " after \"Inserir\": status \"" << cadastro->Status().toStdString()
                    << "\", said: " << ditas.join(" / ").toStdString() << "; dialogs closed: " << fechados_.join(", ").toStdString() << "\n";
        }
      }
      for (const Linha& l : linhas->second) {
        if (!janela) break;
        if (l.campo == "-") {
          if (nova.is_open()) nova << c.janela << "\t-\t\t-\n";
          continue;
        }
        ++campos;
        if (!l.onde.empty()) {
          // Checked where the table places it, once the windows of the ribbon are done.
          noutras[l.onde].push_back({nome, &l});
          if (nova.is_open()) nova << c.janela << '\t' << l.campo << '\t' << l.legenda << "\tpresente\t\t" << l.onde << '\n';
          continue;
        }
        bool lista = false;
        QPointer<QWidget> w = Acha(janela, l, lista);
        const QString onde = nome + " " + QString::fromStdString(l.campo);
        if (nova.is_open())
          nova << c.janela << '\t' << l.campo << '\t' << l.legenda << '\t' << (w ? "presente" : "ausente")
               << (w || l.nota.empty() ? std::string() : '\t' + l.nota) << '\n';
        if (!w) {
          ++ausentes;
          if (l.nota.empty()) ++ausentesDeUsuario;
          if (l.presente) falhas << onde + ": missing from the window";
          continue;
        }
        ++presentes;
        if (!l.presente) {
          falhas << onde + ": the window has it now; mark it \"presente\" in campos-das-janelas.tsv";
          continue;
        }
        if (lista || !dynamic_cast<DbControl*>(w.data())) continue;
        MostraAte(w);
        QApplication::processEvents();
        if (!janela || !w) continue;
        const int antes = tipos_.empty() ? 0 : std::accumulate(tipos_.begin(), tipos_.end(), 0, [](int s, const auto& p) { return s + p.second; });
        auto* bound = dynamic_cast<DbControl*>(w.data());
        auto* registro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
        const Digitacao valido =
            bound->Campo() ? Valido(w, *bound->Campo(), referencias, registro ? registro->NomeClasse : std::string()) : Digitacao{};
        const QString f = Digita(janela, w, onde, false, valido.tipo.isEmpty() ? nullptr : &valido);
        if (!f.isEmpty()) falhas << f + " (not kept)";
        const int depois = std::accumulate(tipos_.begin(), tipos_.end(), 0, [](int s, const auto& p) { return s + p.second; });
        digitados += depois - antes;
        if (depois > antes && f.isEmpty() && w)
          if (auto* controle = dynamic_cast<DbControl*>(w.data()); controle && controle->Campo())
            typed.push_back({&l, onde, qv::core::gui::QStr(controle->Campo()->AsString()), w, true, w->objectName()});
        QApplication::processEvents();
      }
      // A line that typing started in a list whose editors no user reaches (a line's page hidden until
      // its "Adicionar") is none of the user's: given up before the save, as the user never saw it.
      if (janela) {
        std::map<qv::data::DataSet*, bool> aberta;  // a list in insertion: whether any of its editors is reached
        for (QWidget* w : janela->findChildren<QWidget*>())
          if (auto* c = dynamic_cast<DbControl*>(w); c && c->DataSet() && c->DataSet()->State() == DataSetState::dsInsert)
            aberta[c->DataSet()] = aberta[c->DataSet()] || Alcancavel(janela, w);
        auto* registro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
        for (const auto& [ds, alcancada] : aberta)
          if (!alcancada && (!registro || ds != &registro->cdsDados)) ds->Cancel();
      }
      // Where no bound editor took a row, the window's own controls (handlers above).
      std::vector<Proprio> proprios;
      if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
          cadastro && typed.empty() && (inclui || !alterado.empty())) {
        DigitaSecoes(janela, nome, linhas->second);
        if (typed.empty() && janela && !alterado.empty()) proprios = DigitaProprios(janela, nome, linhas->second);
        if (!proprios.empty() && janela) falhas << SalvaEReleProprios(c, cadastro, proprios, alterada);
      }
      // What was typed is saved as the user saves it and read back from a fresh window on the record.
      if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
          cadastro && !typed.empty() && (inclui || !alterado.empty())) {
        const int antes = relidos;
        const auto digitadosNela = typed.size();
        falhas << SalvaERele(c, cadastro, typed, relidos, recusados, alterado);
        if (!alterado.empty())
          alteradas << nome + " (" + QString::number(relidos - antes) + " of " + QString::number(digitadosNela) + " typed)";
        if (relidos > antes) relidasPorJanela << nome + " " + QString::number(relidos - antes);
      } else if (!inclui && proprios.empty()) semInsercao << nome;
      typed.clear();
      ui_->defaultAnswer = true;
      if (janela) janela->close();
      QApplication::processEvents();
      ui_->defaultAnswer = false;
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      falhas << PoeDeVolta(alterada);
    } catch (const std::exception& e) {
      if (std::string(e.what()).find("ilegível") == std::string::npos) throw;
      std::cout << nome.toStdString() << ": the company's settings are unreadable here; its fields are not checked\n";
      qv::core::gui::API::FechaAllForms();
      ui_->defaultAnswer = false;
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // A field the table places in another window is looked for there: that window opened by its class
  // as the window that lists it opens it.
  for (const auto& [classe, linhasDela] : noutras) {
    const QString nomeDela = QString::fromStdString(classe);
    if (!qv::core::gui::TRegistroJanelas::Registrada(classe)) {
      for (const auto& [quem, l] : linhasDela)
        falhas << quem + " " + QString::fromStdString(l->campo) + ": placed in " + nomeDela + ", which cannot be opened by its class";
      continue;
    }
    QWidget* criada = nullptr;
    qv::ui::guarded([&] { qv::core::gui::API::CriaForm(criada, classe.c_str(), nullptr); });
    const QPointer<QWidget> dela = criada;
    emTeste_ = dela;
    QApplication::processEvents();
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(dela.data()))
      qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
    for (const auto& [quem, l] : linhasDela) {
      bool lista = false;
      if (dela && Acha(dela, *l, lista)) ++presentesNoutras;
      else falhas << quem + " " + QString::fromStdString(l->campo) + ": not found in " + nomeDela + ", where the table places it";
    }
    ui_->defaultAnswer = true;
    if (dela) dela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::cout << "Windows saved and opened again on the saved record: " << salvas << "; saves that refused what was typed ("
            << recusados.size() << "), with the message shown:\n  " << recusados.join("\n  ").toStdString() << "\n";
  std::cout << "Item lines added for a save and found stored with the record: " << itensRelidos << "\n";
  if (!recusas_.isEmpty())
    std::cout << "Values the windows refused as they were typed, with their messages:\n  " << recusas_.join("\n  ").toStdString() << "\n";
  std::cout << "Fields read back after a save and a reload, by window: " << relidasPorJanela.join(", ").toStdString() << "\n";
  if (!alteradas.isEmpty())
    std::cout << "Registers with no \"Inserir\", a listed record altered and put back: " << alteradas.join(", ").toStdString() << "\n";
  if (!proprias.isEmpty())
    std::cout << "Registers typed into their own boxes and grids, saved and read back: " << proprias.join(", ").toStdString() << "\n";
  if (!semInsercao.isEmpty())
    std::cout << "Registers with neither \"Inserir\" nor \"Alterar\" (they hold nothing a user edits), not saved: "
              << semInsercao.join(", ").toStdString() << "\n";
  std::cout << "Windows " << janelas << ", fields listed " << campos << ": present " << presentes << " (typed into and read back "
            << digitados << ", read back again after a save and a reload " << relidos << "), present in the window the table names "
            << presentesNoutras << ", missing " << ausentes << " (" << ausentesDeUsuario << " with no reason given: fields still to build)\n";
  GuardaTotais("campos", {{QStringLiteral("janelas"), janelas}, {QStringLiteral("salvas"), salvas},
                          {QStringLiteral("digitados"), digitados}, {QStringLiteral("relidos"), relidos},
                          {QStringLiteral("recusados"), static_cast<int>(recusados.size())},
                          {QStringLiteral("falhas"), static_cast<int>(falhas.size())}});
  EXPECT_GT(janelas, 0);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join('\n').toStdString();
}


// ---- typed the moment a window comes up ----

// What is typed into every window the moment the ribbon's press opens it, and again into the same box once
// the window stands: digits, which every kind of box takes in its own way (a text, a number, a date in part,
// a masked document, a list's item), so the box shows the same either way when no key was lost.
constexpr char kDigitadoAoAbrir[] = "1234";

// A window's box that takes a code: the house's code box, a box with its look-up button ("…", in its end
// or beside it) or a box with a read-only name beside it. Open to typing now.
bool CaixaDeCodigo(QLineEdit* e, QWidget* janela) {
  if (!e->isVisibleTo(janela) || !e->isEnabled() || e->isReadOnly() || !(e->focusPolicy() & Qt::TabFocus) || e->focusProxy() ||
      qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget()))
    return false;
  if (e->property("qvCaixaCodigo").toBool() || NomeAoLado(e)) return true;
  // Otherwise a box named for a code (the house's "edtbtnCodex…", "edtCod…") with its look-up button: a
  // folder's or a file's box with its own is no code.
  if (!e->objectName().contains(QStringLiteral("cod"), Qt::CaseInsensitive)) return false;
  if (qobject_cast<qv::core::gui::TButtonEdit*>(e)) return true;
  if (std::any_of(e->actions().begin(), e->actions().end(), [](const QAction* a) { return a->isVisible(); })) return true;
  // A look-up button laid right after it, in its row.
  QWidget* linha = e->parentWidget();
  QList<QLayout*> leiautes = linha ? linha->findChildren<QLayout*>() : QList<QLayout*>{};
  if (linha && linha->layout()) leiautes << linha->layout();
  for (QLayout* l : leiautes)
    if (const int k = l->indexOf(e); k >= 0 && k + 1 < l->count())
      if (auto* b = qobject_cast<QAbstractButton*>(l->itemAt(k + 1)->widget())) {
        const QString t = b->text().trimmed();
        return t == QStringLiteral("...") || t == QStringLiteral("…") || (t.isEmpty() && !b->icon().isNull());
      }
  return false;
}

// What a window shows a user, for comparing two ways of doing one thing: every box's text, every list's
// choice and every grid's rows.
QString EstadoDaJanela(QWidget* janela) {
  QStringList r;
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(janela) || w->window() != janela) continue;
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) &&
                                               !qobject_cast<QComboBox*>(e->parentWidget()))
      r << e->objectName() + "=" + e->text();
    else if (auto* c = qobject_cast<QComboBox*>(w)) r << c->objectName() + "=" + c->currentText();
    else if (auto* n = qobject_cast<QAbstractSpinBox*>(w)) r << n->objectName() + "=" + n->text();
    else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
      r << v->objectName() + QStringLiteral("[%1]").arg(v->model()->rowCount());
  }
  return r.join(u';');
}

QString NomeDoWidget(const QWidget* w) {
  if (!w) return QStringLiteral("nothing");
  return QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName() +
         (qobject_cast<const QAbstractButton*>(w) ? " \"" + static_cast<const QAbstractButton*>(w)->text() + "\"" : QString()) +
         " of " + w->window()->objectName();
}

class ImediatoTest : public EditoresDigitadosTest {
 protected:
  // What one opening gave: the window, where the cursor was, what that box showed, and what came up.
  struct Abertura {
    QPointer<QWidget> janela;
    QPointer<QWidget> foco;
    QString mostrado;
    QStringList caixas;    // the message boxes that came up while the keys came, by their text
    QStringList dialogos;  // the dialogs that came up, by their title
    QStringList noDialogo;  // a dialog's box with the cursor that did not hold the keys
  };

  // The ribbon's stand-in: a button of the main window whose press opens the window under test, as the
  // ribbon's button opens it.
  void SetUp() override {
    EditoresDigitadosTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    faixa_ = new QToolButton(principal_.get());
    faixa_->setObjectName(QStringLiteral("botaoDaFaixa"));
    faixa_->setText(QStringLiteral("Abrir"));
    faixa_->setGeometry(40, 40, 120, 40);
    faixa_->show();
    QObject::connect(faixa_, &QToolButton::clicked, [this] {
      if (!atual_) return;
      if (atual_->acao != TAcaoComando::AbreJanelaModalLivre) {
        aberta_ = Abre(*atual_);
        return;
      }
      // A window the program opens for itself, or the ribbon runs modally, comes up over the main window as
      // they open it: owned by it, a dialog modal (shown, so the test goes on while it stands).
      const auto entrada = qv::core::gui::TRegistroJanelas::Busca(atual_->janela);
      QWidget* janela = nullptr;
      qv::ui::guarded([&] { janela = entrada ? entrada->fabrica(principal_.get()) : nullptr; });
      if (!janela) return;
      if (!janela->isWindow()) janela->setWindowFlag(Qt::Window, true);
      janela->setAttribute(Qt::WA_DeleteOnClose);
      if (qobject_cast<QDialog*>(janela)) janela->setWindowModality(Qt::ApplicationModal);
      emTeste_ = janela;
      aberta_ = janela;
      janela->show();
      // As a window manager gives a window that comes up the keyboard (the screen the test runs on has none).
      janela->activateWindow();
    });
    // The report hub, where the ribbon's "Relatório" opens a report's filters: a page of the main window,
    // under the ribbon's button, as the main window shows it.
    hub_ = new qv::reports::TForm_Base_Relatorio(principal_.get());
    hub_->setGeometry(0, 100, principal_->width(), std::max(300, principal_->height() - 100));
    hub_->hide();
  }


  // The hub's button of a report window, or null for a window the hub does not open.
  QAbstractButton* BotaoDoHub(const char* janela) {
    for (const auto& e : qv::reports::EntradasRelatorio())
      if (e.grupo && std::string_view(e.dialogo) == janela)
        return hub_->findChild<QAbstractButton*>(QStringLiteral("nbi") + QString::fromStdString(qv::core::gui::NomeJanela(janela)));
    return nullptr;
  }
  // The report's filters docked in the hub now, or null.
  QWidget* PaginaDoHub() {
    auto* painel = hub_->findChild<QWidget*>(QStringLiteral("pnlFiltro"));
    for (QWidget* w : painel ? painel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>{})
      if (w->isVisible() && w->objectName() != QStringLiteral("dxNavBarRelatorio")) return w;
    return nullptr;
  }

  // The ribbon's button pressed through the screen and kDigitadoAoAbrir typed at once (or `segundos` after
  // the press, in the same run), with the program's own boxes, as a user meets them: whatever comes up
  // waits until the keys are typed; a message box is then answered with the mouse, its default button,
  // and a dialog is read and closed.
  Abertura AbreEDigita(const qv::app::TComandoPrincipal& c, double segundos) {
    Abertura r;
    atual_ = &c;
    aberta_ = nullptr;
    // A report opens in the hub, by its button there; any other window by the ribbon's.
    QAbstractButton* botao = BotaoDoHub(c.janela);
    QWidget* ondeClica = botao ? static_cast<QWidget*>(botao) : faixa_;
    if (botao) {
      hub_->show();
      hub_->raise();
      for (QWidget* w = botao; w && w != hub_; w = w->parentWidget()) w->setVisible(true);
    }
    // The window the press is on, shown and with the keyboard, as the user sees it before pressing: the
    // keyboard given to it outright (a window shown again may still count as the active one while X's
    // focus went with it when it was hidden).
    ondeClica->window()->raise();
    if (QWindow* w = ondeClica->window()->windowHandle()) w->requestActivate();
    (void)QTest::qWaitForWindowExposed(ondeClica->window(), 10000);
    (void)qvtest::tela::EsperaAtiva(ondeClica->window(), 10000);
    qvtest::tela::Sincroniza();
    auto falsa = qv::ui::setService(std::make_unique<qv::ui::QtUiService>());
    deixaTudo_ = true;
    const QPoint onde = ondeClica->mapToGlobal(ondeClica->rect().center());
    // The pointer from the screen's corner to the button: a move to where the pointer already is (the last
    // window's press) is never reported, and xdotool would wait for it.
    QStringList passos{QStringLiteral("mousemove"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("mousemove"),
                       QStringLiteral("--sync"), QString::number(onde.x()), QString::number(onde.y()), QStringLiteral("click"),
                       QStringLiteral("1")};
    if (segundos > 0) passos << QStringLiteral("sleep") << QString::number(segundos);
    passos << QStringLiteral("type") << QStringLiteral("--delay") << QStringLiteral("40") << QStringLiteral("--")
           << QString::fromLatin1(kDigitadoAoAbrir);
    QProcess x;
    x.start(QStringLiteral("xdotool"), passos);
    const QDeadlineTimer prazo(120000);
    std::set<QWidget*> vistos;
    // What comes up is left to the keys while they come (a box must hold them); once they are typed, a box
    // is answered with the mouse, its default button (the keys it held go on to the field), and a dialog
    // is read (the box with its cursor) and closed. Also while the opening itself waits on one.
    QTimer responde;
    responde.setInterval(50);
    QObject::connect(&responde, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m == aberta_ || x.state() != QProcess::NotRunning || m->property("qvRespondida").toBool()) return;
      m->setProperty("qvRespondida", true);
      if (auto* box = qobject_cast<QMessageBox*>(m)) {
        r.caixas << box->text().simplified();
        QAbstractButton* b = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : nullptr;
        if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
        if (!b) {
          box->close();
          return;
        }
        const QPoint p = b->mapToGlobal(b->rect().center());
        QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("1"), QStringLiteral("1"),
                                                            QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                                                            QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
        return;
      }
      r.dialogos << (m->windowTitle().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->windowTitle());
      QWidget* foco = QApplication::focusWidget();
      if (foco && m->isAncestorOf(foco) && qv::ui::isTypingField(foco) && Mostrado(foco) != QString::fromLatin1(kDigitadoAoAbrir))
        r.noDialogo << r.dialogos.back() + ": " + NomeDoWidget(foco) + " shows \"" + Mostrado(foco) + "\"";
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
    });
    responde.start();
    while ((x.state() != QProcess::NotRunning || (QApplication::activeModalWidget() && QApplication::activeModalWidget() != aberta_)) &&
           !prazo.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    responde.stop();
    // The keys the window was given as it took the keyboard: on a loaded machine it takes it late.
    if (QWidget* veio = botao ? principal_.get() : aberta_.data(); veio && veio->isVisible())
      (void)qvtest::tela::EsperaAtiva(veio->window(), 10000);
    for (int k = 0; k < 3; ++k) qvtest::tela::Sincroniza();
    r.janela = botao ? PaginaDoHub() : aberta_.data();
    r.foco = QApplication::focusWidget();
    r.mostrado = r.foco ? Mostrado(r.foco) : QString();
    deixaTudo_ = false;
    qv::ui::setService(std::move(falsa));
    return r;
  }

  // The box with the cursor typed again, slowly, once the window stands: what it shows then.
  QString DigitaDeNovo(QWidget* foco) {
    qvtest::tela::Ativa(foco);
    if (QApplication::focusWidget() != foco) foco->setFocus(Qt::TabFocusReason);
    if (qobject_cast<QDateTimeEdit*>(foco)) qvtest::tela::Teclas({QStringLiteral("Delete")});
    else if (auto* c = qobject_cast<QComboBox*>(foco); !c || c->isEditable())
      qvtest::tela::Teclas({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    qvtest::tela::Digita(QString::fromLatin1(kDigitadoAoAbrir));
    return Mostrado(foco);
  }

  // Closes every window but the main one, discarding what was typed, and answers what they ask.
  void FechaTudo() {
    ui_->defaultAnswer = true;
    for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
      else QApplication::activeModalWidget()->close();
      QApplication::processEvents();
    }
    // A report's filters leave the hub by their "Voltar".
    if (QWidget* pagina = hub_ ? PaginaDoHub() : nullptr)
      for (auto* b : pagina->findChildren<QPushButton*>())
        if (b->text().remove(u'&') == QStringLiteral("Voltar") && b->isVisible()) {
          qv::ui::guarded([&] { b->click(); });
          break;
        }
    if (hub_) hub_->hide();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != principal_.get() && w != hub_ && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
        w->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Every code box of the page shown: the code of a row the test wrote (by its field's column; a code of
  // the first rows elsewhere) typed and taken by Tab, then again by Enter. Tab must leave the cursor in a
  // box to type in (or where the look-up put it), and show what Enter shows. The faults.
  QStringList CodigosDaPagina(const QPointer<QWidget>& janela, const QString& onde, const std::map<QString, Alvo>& referencias) {
    QStringList falhas;
    std::vector<QPointer<QLineEdit>> caixas;
    for (auto* e : janela->findChildren<QLineEdit*>())
      if (!vistas_.contains(e) && e->window() == janela && CaixaDeCodigo(e, janela)) caixas.emplace_back(e);
    for (const QPointer<QLineEdit>& e : caixas) {
      if (!janela || !e || !janela->isVisible()) break;
      if (!CaixaDeCodigo(e, janela) || !e->isVisible()) continue;
      vistas_.insert(e.data());
      QString codigo = QStringLiteral("1");
      if (auto* ligado = dynamic_cast<DbControl*>(e.data()))
        if (auto it = referencias.find(QString::fromStdString(ligado->FieldName())); it != referencias.end()) codigo = it->second.codigo;
      const auto passa = [&](const QString& tecla) -> std::pair<QString, QPointer<QWidget>> {
        const std::size_t ditas = ui_->boxes().size();
        const qsizetype fechadas = fechados_.size();
        // The window back from whatever the pass before opened, the box given the code.
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
          // The keyboard given back to the window outright: a dialog closed over it may leave X's focus
          // elsewhere while the program still counts the window as the active one.
          janela->raise();
          if (QWindow* w = janela->window()->windowHandle()) w->requestActivate();
          (void)qvtest::tela::EsperaAtiva(janela, 2000);
          qvtest::tela::Sincroniza();
          if (!janela || !e) return {};
          e->setFocus(Qt::TabFocusReason);
          qvtest::tela::Teclas({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
          qvtest::tela::Digita(codigo);
          if (e && e->text() == codigo) break;
        }
        if (!janela || !e) return {};
        qvtest::tela::Teclas({tecla});
        qvtest::tela::Sincroniza();
        QPointer<QWidget> foco = QApplication::focusWidget();
        if (!janela) return {};
        QString estado = EstadoDaJanela(janela);
        for (std::size_t i = ditas; i < ui_->boxes().size(); ++i) estado += ";disse=" + ui_->boxes()[i].text.simplified();
        for (qsizetype i = fechadas; i < fechados_.size(); ++i) estado += ";abriu=" + fechados_[i];
        return {estado, foco};
      };
      ++codigos_;
      const auto [tab, focoTab] = passa(QStringLiteral("Tab"));
      if (!janela || !e) break;
      const bool campo = focoTab && (qv::ui::isTypingField(focoTab) || qobject_cast<QAbstractItemView*>(focoTab.data()) ||
                                     qobject_cast<QCheckBox*>(focoTab.data()) || qobject_cast<QRadioButton*>(focoTab.data()));
      if (focoTab && focoTab->window() == janela && !campo)
        falhas << onde + ": " + e->objectName() + " \"" + codigo + "\" and Tab put the cursor on " + NomeDoWidget(focoTab) +
                      ", no box to type in";
      // A box the Tab closed or shut (a setting another turns off) takes no Enter.
      if (!e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
      const auto [enter, focoEnter] = passa(QStringLiteral("Return"));
      if (!janela || !e) break;
      if (tab != enter) {
        // Only what differs, as a reader compares them.
        const QStringList a = tab.split(u';'), b = enter.split(u';');
        QStringList soTab, soEnter;
        for (const QString& t : a) if (!b.contains(t)) soTab << t;
        for (const QString& t : b) if (!a.contains(t)) soEnter << t;
        falhas << onde + ": " + e->objectName() + " \"" + codigo + "\": Tab shows {" + soTab.join(", ") + "}, Enter shows {" +
                      soEnter.join(", ") + "}";
      }
    }
    return falhas;
  }

  QToolButton* faixa_ = nullptr;
  QPointer<qv::reports::TForm_Base_Relatorio> hub_;
  const qv::app::TComandoPrincipal* atual_ = nullptr;
  QPointer<QWidget> aberta_;
  std::set<QWidget*> vistas_;
  int codigos_ = 0;
};

// Every window the program registers opened as its ribbon button opens it, the press through the screen
// and digits typed the same moment at a person's pace (40 ms a key), with the program's own boxes: the
// window comes up with the cursor in a box to type in (where it has one), never on a button, and that box
// shows what it shows when the same keys are typed into it once the window stands. A window whose
// opening brings a box is opened again with the keys typed 0.3 s and 0.6 s after the press, the box up by
// then. Then every code box of its pages (a register's on a new record too) takes a code on Tab as it does
// on Enter, and Tab leaves the cursor in a box to type in.
TEST_F(ImediatoTest, EveryWindowKeepsWhatIsTypedTheMomentItComesUpAndEveryCodeBoxTakesItsCodeOnTab) {
  const std::map<QString, Alvo> referencias = Semeia();
  QStringList falhas, semCampo, comCaixa, semDados;
  int janelas = 0, dialogos = 0, caixas = 0, valores = 0, depoisDaCaixa = 0, paginas = 0;
  QElapsedTimer relogio;
  relogio.start();
  for (const auto* c : JanelasDaParte(true)) {
    const QString nome = QString::fromLatin1(c->janela);
    const qint64 inicio = relogio.elapsed();
    const auto fimDaJanela = qScopeGuard([&] {
      std::cout << "  " << nome.toStdString() << ": " << (relogio.elapsed() - inicio) << " ms\n" << std::flush;
    });
    for (const double segundos : {0.0, 0.3, 0.6}) {
      Abertura a = AbreEDigita(*c, segundos);
      // A window that goes at once (one a window opens for data it was not given here) takes no keys.
      if (!a.janela || !a.janela->isVisible()) {
        if (segundos == 0) semDados << nome;
        FechaTudo();
        break;
      }
      if (segundos == 0) ++janelas;
      else ++depoisDaCaixa;
      const QString como = segundos > 0 ? QStringLiteral(" (typed %1 s after the press)").arg(segundos) : QString();
      if (qobject_cast<QDialog*>(a.janela.data()) || !a.dialogos.isEmpty()) ++dialogos;
      for (const QString& d : a.noDialogo) falhas << nome + como + ": the dialog it opened, " + d + ", not \"" + kDigitadoAoAbrir + "\"";
      caixas += static_cast<int>(a.caixas.size());
      if (!a.caixas.isEmpty()) comCaixa << nome + ": " + a.caixas.join(" / ");
      const bool temCampo = qv::ui::firstTypingField(a.janela) != nullptr;
      if (a.foco && a.janela->isAncestorOf(a.foco) && qobject_cast<QAbstractButton*>(a.foco.data()) &&
          !qobject_cast<QCheckBox*>(a.foco.data()) && !qobject_cast<QRadioButton*>(a.foco.data()) && temCampo) {
        falhas << nome + como + ": came up with the cursor on " + NomeDoWidget(a.foco);
      } else if (a.foco && a.janela->isAncestorOf(a.foco) && qv::ui::isTypingField(a.foco)) {
        ++valores;
        const QPointer<QWidget> foco = a.foco;
        const QString deNovo = DigitaDeNovo(foco);
        if (foco && deNovo != a.mostrado)
          falhas << nome + como + ": \"" + kDigitadoAoAbrir + "\" typed at once shows \"" + a.mostrado + "\" in " +
                        NomeDoWidget(foco) + ", typed again once the window stands \"" + deNovo + "\"" +
                        (a.caixas.isEmpty() ? QString() : " (came up meanwhile: " + a.caixas.join(" / ") + ")");
      } else if (a.foco && a.janela->isAncestorOf(a.foco) && qobject_cast<QAbstractItemView*>(a.foco.data())) {
        // A list the window put the cursor in takes the keys its own way (a row by its first letters).
        ++valores;
      } else if (temCampo) {
        falhas << nome + como + ": came up with the cursor on " + NomeDoWidget(a.foco) + ", not in a box to type in";
      } else if (segundos == 0) {
        semCampo << nome;
      }
      // Once only, or again where the opening brought a box.
      if (segundos > 0 || a.caixas.isEmpty()) {
        if (segundos == 0 && a.janela && !QApplication::activeModalWidget()) {
          const QPointer<QWidget> janela = a.janela;
          vistas_.clear();
          falhas << CodigosDaPagina(janela, nome, referencias);
          ++paginas;
          if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data())) {
            confirmaNaInclusao_ = true;
            qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
            confirmaNaInclusao_ = false;
            QApplication::processEvents();
          }
          for (QPointer<QTabWidget> abas : janela ? janela->findChildren<QTabWidget*>() : QList<QTabWidget*>{}) {
            for (int i = 0; janela && abas && i < abas->count(); ++i) {
              if (!abas->isTabEnabled(i) || !abas->isTabVisible(i)) continue;
              MostraAte(abas);
              qv::ui::guarded([&] { abas->setCurrentIndex(i); });
              QApplication::processEvents();
              if (janela && abas && abas->isVisibleTo(janela)) {
                falhas << CodigosDaPagina(janela, nome + "/" + abas->tabText(i), referencias);
                ++paginas;
              }
            }
          }
        }
        FechaTudo();
        if (segundos == 0) break;
      } else {
        FechaTudo();
      }
    }
  }
  const auto [parte, partes] = Parte();
  std::cout << "Part " << parte << " of " << partes << ": " << janelas << " windows opened by a press and typed into at once ("
            << dialogos << " of them dialogs, or opening one), " << valores << " values typed, " << caixas
            << " boxes that came up while the keys came, " << depoisDaCaixa << " openings typed again 0.3 s and 0.6 s after the press; "
            << codigos_ << " code boxes taking a code on Tab as on Enter, on " << paginas << " pages; " << falhas.size() << " faults\n";
  if (!comCaixa.isEmpty()) std::cout << "Boxes that came up as the windows opened:\n  " << comCaixa.join("\n  ").toStdString() << "\n";
  if (!semCampo.isEmpty()) std::cout << "Windows with no box to type in: " << semCampo.join(", ").toStdString() << "\n";
  if (!semDados.isEmpty())
    std::cout << "Windows that closed at once, opened alone without the data their window gives them: "
              << semDados.join(", ").toStdString() << "\n";
  GuardaTotais("imediato", {{QStringLiteral("janelas"), janelas}, {QStringLiteral("dialogos"), dialogos},
                            {QStringLiteral("valores"), valores}, {QStringLiteral("caixas"), caixas},
                            {QStringLiteral("depois da caixa"), depoisDaCaixa}, {QStringLiteral("codigos"), codigos_},
                            {QStringLiteral("falhas"), static_cast<int>(falhas.size())},
                            {QStringLiteral("janelas registradas"), static_cast<int>(JanelasRegistradas().size())}});
  EXPECT_GT(janelas, 0);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join('\n').toStdString();
}

// The typed-at-once sweep's totals, once every part has run. Skipped where no part left its totals.
TEST(ImediatoTotais, EveryWindowOpenedAtOnceKeptWhatWasTyped) {
  const QString pasta = qEnvironmentVariable("QV_VARREDURA_SAIDA");
  std::map<QString, int> soma;
  int partes = 0;
  std::vector<std::filesystem::path> lidas;
  if (!pasta.isEmpty() && std::filesystem::is_directory(pasta.toStdString()))
    for (const auto& a : std::filesystem::directory_iterator(pasta.toStdString())) {
      if (!a.path().filename().string().starts_with("imediato-")) continue;
      lidas.push_back(a.path());
      ++partes;
      std::ifstream in(a.path());
      for (std::string linha; std::getline(in, linha);)
        if (const auto tab = linha.find('\t'); tab != std::string::npos)
          soma[QString::fromStdString(linha.substr(0, tab))] += std::stoi(linha.substr(tab + 1));
    }
  if (partes == 0) GTEST_SKIP() << "no part of the sweep left its totals in " << pasta.toStdString();
  std::cout << "The typed-at-once sweep's " << partes << " parts: " << soma[QStringLiteral("janelas")] << " windows of the "
            << soma[QStringLiteral("janelas registradas")] / partes << " the program registers opened by a press and typed into at once ("
            << soma[QStringLiteral("dialogos")] << " dialogs, or opening one), " << soma[QStringLiteral("valores")] << " values typed, "
            << soma[QStringLiteral("caixas")] << " boxes that came up while the keys came, " << soma[QStringLiteral("depois da caixa")]
            << " openings typed again 0.3 s and 0.6 s after the press; " << soma[QStringLiteral("codigos")]
            << " code boxes taking a code on Tab as on Enter; " << soma[QStringLiteral("falhas")] << " lost\n";
  EXPECT_GT(soma[QStringLiteral("janelas")], 0);
  EXPECT_GT(soma[QStringLiteral("codigos")], 0);
  EXPECT_EQ(soma[QStringLiteral("falhas")], 0);
  for (const auto& a : lidas) std::filesystem::remove(a);
}

}  // namespace
