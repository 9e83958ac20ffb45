#include "core/gui/EditoresDados.h"

#include "core/gui/DataSetTableModel.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/QtConversao.h"
#include "platform/data/DataSetVivo.h"
#include "platform/text/ChaveDeRede.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/TypingFocus.h"
#include "platform/ui/UiService.h"

#include "core/base/Erros.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QHBoxLayout>
#include <QToolButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>

namespace qv::core::gui {

using qv::data::DataSetState;
using qv::data::Field;

namespace detail_editores {

// The action of a field left by the user. The focus reason tells a field left inside the window from
// one whose window lost the focus to another; Qt emits editingFinished once per change, so an action
// held back then runs on the next leaving inside the window.
class AoDeixar final : public QObject {
 public:
  AoDeixar(QLineEdit* editor, std::function<void()> acao) : QObject(editor), editor_(editor), acao_(std::move(acao)) {
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::editingFinished, this, [this] {
      if (porEscape_ || editor_->property("qvSaiPorEscape").toBool()) return;
      if (paraOutraJanela_) pendente_ = true;
      else Executa();
    });
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // Escape leaves the box to go back or to close the window, not to take what it holds: a code
    // typed and then escaped from opens no look-up. It stays typed, taken when the box is left again.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) porEscape_ = true;
    // Tab where the window has no other stop for it (the box alone on its page to type in, its buttons
    // pressed by the mouse): the cursor stays, and the code is taken as if it had left. Only a key the
    // user pressed: one a window sends itself to move the cursor takes nothing.
    if (e->type() == QEvent::KeyPress && e->spontaneous() &&
        (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backtab))
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (QApplication::focusWidget() == editor_ && !porEscape_ && !editor_->property("qvSaiPorEscape").toBool())
              Executa();
          },
          Qt::QueuedConnection);
    if (e->type() == QEvent::FocusIn) paraOutraJanela_ = porEscape_ = false;
    if (e->type() == QEvent::FocusOut) {
      const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
      paraOutraJanela_ = razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason;
      porClique_ = razao == Qt::MouseFocusReason;
      if (editor_->property("qvSaiPorEscape").toBool()) porEscape_ = true;
      if (pendente_ && !paraOutraJanela_ && !porEscape_) Executa();
    }
    return false;
  }

 private:
  void Executa() {
    pendente_ = false;
    if (!editor_->isModified()) return;
    editor_->setModified(false);
    // Left by a click on another field: the cursor stays where the user clicked. An action that moves
    // it on by itself once it took what was typed (a look-up's "next field", as after Enter, which may
    // go round to the box itself) does not take it from there; one that refuses what the box holds
    // (it says so, or the box is marked refused) keeps it in the box.
    const QPointer<QWidget> clicado = porClique_ ? QApplication::focusWidget() : nullptr;
    const QPointer<QLineEdit> editor = editor_;
    const bool feita = qv::ui::guarded(acao_);
    QWidget* agora = QApplication::focusWidget();
    if (feita && clicado && editor && agora && agora != clicado && !editor->property("qvCodigoRecusado").toBool() &&
        agora->window() == clicado->window() && clicado->isVisible() && clicado->isEnabled())
      clicado->setFocus(Qt::MouseFocusReason);
  }
  QLineEdit* editor_;
  std::function<void()> acao_;
  bool paraOutraJanela_ = false;
  bool porEscape_ = false;  // Escape was pressed in the box since it last took the focus
  bool porClique_ = false;  // the last leaving was a click elsewhere
  bool pendente_ = false;
};
bool Inteiro(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint; }
bool ComHora(TFieldType t) { return t == ftDateTime || t == ftTimeStamp; }
// Blank text is stored as Null, as the old text fields did.
Variant Texto(const QString& t) { return t.isEmpty() ? Variant::Null() : Variant(StdStr(t)); }
}  // namespace detail_editores

// ---- DbControl ----

DbControl::~DbControl() {
  if (ds_) qv::data::SoltaObservador(*ds_, *this);
}

void DbControl::SetDataBinding(qv::data::DataSet* ds, std::string campo) {
  if (ds_) qv::data::SoltaObservador(*ds_, *this);
  ds_ = ds;
  campo_ = std::move(campo);
  if (ds_) ds_->AddObserver(this);
  Atualiza();
}

Field* DbControl::Campo() const {
  if (!qv::data::DataSetVivo(ds_) || !ds_->Active() || campo_.empty()) return nullptr;
  return ds_->FindField(campo_);
}

bool DbControl::Vazio() const {
  const Field* f = Campo();
  if (!f || f->IsNull()) return true;
  std::string texto = f->AsString();
  return texto.find_first_not_of(" \t\r\n") == std::string::npos;
}

void DbControl::Atualiza() {
  if (escrevendo_) return;
  Mostra(Campo());
}

void DbControl::DataSetChanged(qv::data::DataSet&) {
  RegistroTrocado();
  Atualiza();
}

void DbControl::StateChanged(qv::data::DataSet& ds) {
  // Saved, cancelled or closed: the record typed for is over. An edit or an insert starting keeps what is
  // being typed (the keys typed at once after "Inserir").
  if (ds.State() == DataSetState::dsBrowse || ds.State() == DataSetState::dsInactive) RegistroTrocado();
  Atualiza();
}

void DbControl::Scrolled(qv::data::DataSet&) {
  RegistroTrocado();
  Atualiza();
}

void DbControl::RecordChanged(qv::data::DataSet&, int campo) {
  const Field* f = Campo();
  if (f && f->Index() == campo) Atualiza();
}

QString DbControl::Legenda() {
  const Field* f = Campo();
  // A field's label that is only its column's name ("CODIGOEXTERNO") names nothing a user reads.
  const QString rotulo = f && f->DisplayLabel != f->FieldName() ? QStr(f->DisplayLabel) : QString();
  return LegendaDoCampo(Widget(), rotulo.isEmpty() ? QStringLiteral("Este campo") : rotulo);
}

namespace detail_editores {

// The dataset's refusal names the field by its column, or by the label the record gave it; the user
// reads the editor's caption.
std::string PelaLegenda(std::string texto, const Field& f, const QString& legenda) {
  const std::string nome = "'" + StdStr(legenda) + "'";
  for (const std::string& de : {f.FieldName(), f.DisplayLabel}) {
    if (de.empty()) continue;
    const std::string citado = "'" + de + "'";
    for (std::size_t i = texto.find(citado); i != std::string::npos; i = texto.find(citado, i + nome.size()))
      texto.replace(i, citado.size(), nome);
  }
  return texto;
}

}  // namespace detail_editores

void DbControl::Escreve(const Variant& valor) {
  Field* f = Campo();
  if (!f) return;
  escrevendo_ = true;
  const bool aceito = qv::ui::guarded([&] {
    if (ds_->State() == DataSetState::dsBrowse) ds_->Edit();
    try {
      f->SetValue(valor);
    } catch (const qv::data::DataError& e) {
      throw qv::data::DataError(detail_editores::PelaLegenda(e.what(), *f, Legenda()));
    }
  });
  escrevendo_ = false;
  // A refused value was told to the user; the editor goes back to what the field holds, so what is
  // seen is what will be saved.
  if (!aceito) Atualiza();
}

namespace detail_editores {

// The keys a box refuses, by a rule of its own (`porque`: why the text `depois` is refused where the box
// showed `antes`, empty where it is taken). A key is refused before it is typed in, so the keys after it
// in a run of typing go on as typed; a paste by Ctrl+V too. What comes in by another way (a paste from the
// box's menu, a drop) is undone once its turn is over. The refusal is said beside the box.
class RecusaDeTeclas final : public QObject {
 public:
  using Regra = std::function<QString(const QString& antes, const QString& depois)>;
  RecusaDeTeclas(QLineEdit* caixa, Regra porque) : QObject(caixa), caixa_(caixa), porque_(std::move(porque)) {
    caixa->installEventFilter(this);
    // Qt tells a text changed by the user before or after the edit itself (textEdited): both kept.
    connect(caixa, &QLineEdit::textChanged, this, [this](const QString& t) {
      anterior_ = atual_;
      atual_ = t;
    });
  }

  // Whether the user's edit that left the box with `editado` is refused: then it is undone and said.
  bool Recusa(const QString& editado) {
    const QString antes = atual_ == editado ? anterior_ : atual_;
    const QString porque = porque_(antes, editado);
    if (porque.isEmpty()) return false;
    QMetaObject::invokeMethod(
        caixa_,
        [caixa = QPointer<QLineEdit>(caixa_), antes, editado] {
          if (!caixa || caixa->text() != editado) return;
          const bool mudou = caixa->isModified();
          caixa->setText(antes);
          caixa->setModified(mudou);
        },
        Qt::QueuedConnection);
    qv::ui::refuseTyping(caixa_, porque);
    return true;
  }

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || caixa_->isReadOnly()) return false;
    auto* tecla = static_cast<QKeyEvent*>(e);
    QString entra;
    if (tecla->matches(QKeySequence::Paste)) entra = QApplication::clipboard()->text();
    else if (!(tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !tecla->text().isEmpty() &&
             tecla->text().front().isPrint())
      entra = tecla->text();
    if (entra.isEmpty()) return false;
    QString depois = caixa_->text();
    if (caixa_->hasSelectedText()) depois.replace(caixa_->selectionStart(), caixa_->selectedText().size(), entra);
    else depois.insert(caixa_->cursorPosition(), entra);
    const QString porque = porque_(caixa_->text(), depois);
    if (porque.isEmpty()) return false;
    qv::ui::refuseTyping(caixa_, porque);
    return true;
  }

 private:
  QLineEdit* caixa_;
  Regra porque_;
  QString anterior_, atual_;
};

bool NaoDigito(QChar c) { return c < u'0' || c > u'9'; }

template <class F>
qsizetype Conta(const QString& t, F f) {
  return std::count_if(t.begin(), t.end(), f);
}

}  // namespace detail_editores

// ---- DbEdit ----

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent) {
  recusa_ = new detail_editores::RecusaDeTeclas(this, [this](const QString& antes, const QString& depois) -> QString {
    const Field* f = Campo();
    if (!f || !mascara_.mask.isEmpty()) return {};
    if (detail_editores::Inteiro(f->DataType())) {
      // A code: digits only, and no more than a whole number holds.
      if (detail_editores::Conta(depois, detail_editores::NaoDigito) > detail_editores::Conta(antes, detail_editores::NaoDigito))
        return Legenda() + QStringLiteral(" aceita só números.");
      bool cabe = true;
      if (!depois.isEmpty()) depois.toLongLong(&cabe);
      return cabe ? QString() : Legenda() + QStringLiteral(": número longo demais.");
    }
    // Typing stops at the field's size; what was there already (a value stored longer) is no refusal.
    if (f->DataType() == ftString && f->Size() > 0 && depois.size() > antes.size() && depois.toUcs4().size() > f->Size())
      return Legenda() + QStringLiteral(" aceita no máximo %1 caracteres.").arg(f->Size());
    return {};
  });
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (recusa_->Recusa(t)) return;
    // Only the displayed text keeps the blanks in place, so separators can be told apart.
    const QString semMascara = qv::ui::stripLiterals(displayText(), mascara_);
    if (semMascara.isEmpty()) {
      Escreve(Variant::Null());
    } else {
      Escreve(detail_editores::Texto(mascara_.mask.isEmpty() || mascara_.saveLiterals ? t : semMascara));
    }
  });
}

void DbEdit::Mostra(const Field* campo) {
  const std::string mascara = campo ? campo->EditMask : std::string();
  if (mascara != mascaraAplicada_) {
    mascaraAplicada_ = mascara;
    mascara_ = qv::ui::translateEditMask(QStr(mascara));
    setInputMask(mascara_.mask);
  }
  // No length limit on the box: it would cut a pasted text without a word. An edit past the field's
  // size is refused whole, and said (see the constructor).
  // A box the user only reads shows no record's key; one to type into keeps what it holds.
  const bool chave = campo && isReadOnly() && detail_editores::Inteiro(campo->DataType()) && !campo->IsNull() &&
                     qv::text::ChaveDeRede(campo->AsInteger());
  setText(campo && !chave ? QStr(campo->AsString()) : QString());
  // An empty masked field is typed from its first position, not after the separators.
  if (!mascara_.mask.isEmpty() && (!campo || campo->IsNull())) setCursorPosition(0);
}

// ---- DbNumberEdit ----

DbNumberEdit::DbNumberEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  recusa_ = new detail_editores::RecusaDeTeclas(this, [this](const QString& antes, const QString& depois) -> QString {
    const auto letra = [](QChar c) { return c.isLetter(); };
    if (!Campo() || detail_editores::Conta(depois, letra) <= detail_editores::Conta(antes, letra)) return {};
    return Legenda() + QStringLiteral(" aceita só números.");
  });
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
    const Field* f = Campo();
    if (!f || recusa_->Recusa(t)) return;
    if (t.trimmed().isEmpty()) {
      Escreve(Variant::Null());
      return;
    }
    double v = 0;
    if (!qv::ui::parseNumber(t, v)) return;  // half-typed text ("-", ","): keep the last value
    if (detail_editores::Inteiro(f->DataType())) {
      Escreve(Variant(static_cast<std::int64_t>(std::llround(v))));
    } else if (f->DataType() == ftCurrency) {
      Escreve(Variant(Currency::FromDouble(v)));
    } else {
      Escreve(Variant(v));
    }
  });
}

void DbNumberEdit::Mostra(const Field* campo) {
  if (!campo || campo->IsNull()) {
    setText({});
    return;
  }
  if (hasFocus()) {
    setText(QString::number(campo->AsFloat(), 'g', 15).replace(u'.', u','));
  } else {
    setText(FormataValor(*campo, campo->Value()));
  }
}

// The typing form first, then Qt's own focus handling: Tab then selects the whole number, and the
// first digit typed replaces it instead of joining the old value.
void DbNumberEdit::focusInEvent(QFocusEvent* e) {
  Atualiza();
  QLineEdit::focusInEvent(e);
}

void DbNumberEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  Atualiza();
}

// ---- DbDateEdit ----

DbDateEdit::DbDateEdit(QWidget* parent) : DateEdit(parent) {
  setMinimumDate(QDate(1899, 12, 30));
  setSpecialValueText(QStringLiteral(" "));
  connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    const Field* f = Campo();
    if (!f) return;
    if (Nulo()) {
      Escreve(Variant::Null());
    } else if (detail_editores::ComHora(f->DataType())) {
      Escreve(Variant(DateTime(DeQDate(d), Time())));
    } else {
      Escreve(Variant(DeQDate(d)));
    }
  });
}

void DbDateEdit::Mostra(const Field* campo) {
  QSignalBlocker bloqueio(this);
  const Date d = campo && !campo->IsNull() ? campo->AsDate() : Date();
  setDate(d.IsZero() ? minimumDate() : ParaQDate(d));
}

// ---- DbTimeEdit ----

DbTimeEdit::DbTimeEdit(QWidget* parent) : TimeEdit(parent) {
  connect(this, &QTimeEdit::timeChanged, this, [this] { EscreveHora(); });
}

// The editor shows no seconds: the time typed is stored with none, whatever the field held before.
void DbTimeEdit::EscreveHora() { Escreve(Variant(DeQTime(QTime(time().hour(), time().minute())))); }

// The 00:00 an empty field shows, typed, changes nothing the editor would tell.
void DbTimeEdit::ValorDigitado() {
  if (Vazio()) EscreveHora();
}

void DbTimeEdit::Mostra(const Field* campo) {
  QSignalBlocker bloqueio(this);
  Time t;
  if (campo && !campo->IsNull()) {
    try {
      t = campo->Value().AsTime();
    } catch (const std::exception&) {
      t = campo->AsDateTime().GetTime();
    }
  }
  setTime(ParaQTime(t));
}

// ---- DbSpinEdit ----

DbSpinEdit::DbSpinEdit(QWidget* parent) : QSpinBox(parent) {
  connect(this, &QSpinBox::valueChanged, this, [this](int v) { Escreve(Variant(static_cast<std::int64_t>(v))); });
}

// A digit typed that leaves the number the box showed (its empty value, or the only one its limits
// allow): no change of value, and yet the user gave it, so the record takes it.
void DbSpinEdit::keyPressEvent(QKeyEvent* e) {
  QSpinBox::keyPressEvent(e);
  const Field* f = Campo();
  if (f && !e->text().isEmpty() && e->text().at(0).isDigit() && (f->IsNull() || f->AsInteger() != value()))
    Escreve(Variant(static_cast<std::int64_t>(value())));
}

void DbSpinEdit::Mostra(const Field* campo) {
  QSignalBlocker bloqueio(this);
  setValue(!campo || campo->IsNull() ? ValorVazio : static_cast<int>(campo->AsInteger()));
}

// ---- DbCheckBox ----

namespace detail_editores {

// A box over a whole-number field given no numbers of its own ("S"/"N", the default) stores 1 and 0:
// the letters are no number the field could hold, and the box could never be ticked.
bool MarcaEmNumero(const Field& f, const std::string& marcado) {
  return Inteiro(f.DataType()) && !qv::data::ParseNumero(marcado).has_value();
}

}  // namespace detail_editores

DbCheckBox::DbCheckBox(const QString& texto, QWidget* parent) : QCheckBox(texto, parent) {
  connect(this, &QCheckBox::clicked, this, [this](bool marcado) {
    const Field* f = Campo();
    if (!f) return;
    if (f->DataType() == ftBoolean) {
      Escreve(Variant(marcado));
    } else if (detail_editores::MarcaEmNumero(*f, ValorMarcado)) {
      Escreve(Variant(std::int64_t{marcado ? 1 : 0}));
    } else {
      Escreve(Variant(marcado ? ValorMarcado : ValorDesmarcado));
    }
  });
}

void DbCheckBox::Mostra(const Field* campo) {
  QSignalBlocker bloqueio(this);
  if (!campo || campo->IsNull()) {
    setChecked(false);
  } else if (campo->DataType() == ftBoolean) {
    setChecked(campo->AsBoolean());
  } else if (detail_editores::MarcaEmNumero(*campo, ValorMarcado)) {
    setChecked(campo->AsInteger() == 1);
  } else {
    setChecked(campo->AsString() == ValorMarcado);
  }
}

// ---- DbMemo ----

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] { Escreve(detail_editores::Texto(toPlainText())); });
}

void DbMemo::Mostra(const Field* campo) {
  QSignalBlocker bloqueio(this);
  setPlainText(campo ? QStr(campo->AsString()) : QString());
}

// ---- DbLookupCombo ----

class DbLookupCombo::Observador : public qv::data::DataSetObserver {
 public:
  explicit Observador(DbLookupCombo& c) : combo_(c) {}
  void DataSetChanged(qv::data::DataSet&) override { combo_.RecarregaLista(); }

 private:
  DbLookupCombo& combo_;
};

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent) {
  // Typed into closed, it takes the caption typed (spaces and all) as every list of the program does.
  qv::ui::searchByCaption(this);
  connect(this, &QComboBox::activated, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(chaves_.size())) Escreve(chaves_[static_cast<std::size_t>(i)]);
  });
}

DbLookupCombo::~DbLookupCombo() {
  if (lista_ && observador_) qv::data::SoltaObservador(*lista_, *observador_);
}

void DbLookupCombo::SetLookup(qv::data::DataSet* lista, std::string campoChave, std::string campoLista) {
  // The list follows its register while the window is open, whichever window this is.
  VigiaListasCadastro();
  if (lista_ && observador_) qv::data::SoltaObservador(*lista_, *observador_);
  lista_ = lista;
  campoChave_ = std::move(campoChave);
  campoLista_ = std::move(campoLista);
  if (!observador_) observador_ = std::make_unique<Observador>(*this);
  if (lista_) lista_->AddObserver(observador_.get());
  RecarregaLista();
}

void DbLookupCombo::RecarregaLista() {
  if (preenchendo_) return;
  preenchendo_ = true;
  {
    QSignalBlocker bloqueio(this);
    clear();
    chaves_.clear();
    oculta_ = Variant::Null();
    if (lista_ && lista_->Active() && lista_->State() == DataSetState::dsBrowse && !lista_->IsEmpty()) {
      const int atual = lista_->RecNo();
      lista_->DisableControls();
      for (lista_->First(); !lista_->Eof(); lista_->Next()) {
        chaves_.push_back(lista_->FieldByName(campoChave_).Value());
        addItem(QStr(lista_->FieldByName(campoLista_).AsString()));
      }
      if (atual > 0) lista_->SetRecNo(atual);
      lista_->EnableControls();
    }
    // The record's code no longer offered: shown while the record holds it.
    if (const Field* campo = lista_ ? Campo() : nullptr; campo && !campo->IsNull() && lista_->TemOcultas() &&
                                      std::none_of(chaves_.begin(), chaves_.end(), [&](const Variant& k) {
                                        return Variant::Compare(k, campo->Value()) == 0;
                                      })) {
      const Variant texto = lista_->ValorOculto(campoChave_, campo->Value(), campoLista_);
      if (!texto.IsEmptyOrNull()) {
        oculta_ = campo->Value();
        chaves_.push_back(oculta_);
        addItem(QStr(texto.AsString()));
      }
    }
  }
  preenchendo_ = false;
  // The rows were emptied and filled again: the record's row is shown even while this list writes its
  // own choice (a window that reloads its lists as a field changes reloads it then), or the list would
  // show its first row over the value the record holds. A list let go shows nothing.
  Mostra(lista_ ? Campo() : nullptr);
}

void DbLookupCombo::Mostra(const Field* campo) {
  int escolhido = -1;
  const Variant valor = campo && !campo->IsNull() ? campo->Value() : Variant::Null();
  if (!valor.IsEmptyOrNull()) {
    for (std::size_t i = 0; i < chaves_.size(); ++i) {
      if (Variant::Compare(chaves_[i], valor) == 0) {
        escolhido = static_cast<int>(i);
        break;
      }
    }
  }
  // A record that holds a code no longer offered, or one that no longer holds the one listed for
  // it, lists again.
  if (!preenchendo_ && lista_ && lista_->TemOcultas()) {
    const bool outra = !oculta_.IsEmptyOrNull() && Variant::Compare(oculta_, valor) != 0;
    const bool oculta =
        escolhido < 0 && !valor.IsEmptyOrNull() && !lista_->ValorOculto(campoChave_, valor, campoLista_).IsEmptyOrNull();
    if (outra || oculta) {
      RecarregaLista();
      return;
    }
  }
  QSignalBlocker bloqueio(this);
  setCurrentIndex(escolhido);
}

void DesligaEditores(QWidget* raiz) {
  if (!raiz) return;
  for (QWidget* w : raiz->findChildren<QWidget*>()) {
    // Closing the dying window still moves the focus, and a field's "editing finished" would reach
    // the window's handlers after its members are gone.
    QObject::disconnect(w, nullptr, raiz, nullptr);
    if (auto* combo = dynamic_cast<DbLookupCombo*>(w)) combo->SetLookup(nullptr, {}, {});
    if (auto* controle = dynamic_cast<DbControl*>(w)) controle->SetDataBinding(nullptr, {});
    if (auto* grade = qobject_cast<QAbstractItemView*>(w)) {
      if (auto* modelo = qobject_cast<DataSetTableModel*>(grade->model())) modelo->Desliga();
    }
  }
}

namespace detail_editores {

class MaiusculasValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int&) const override {
    texto = texto.toUpper();
    return Acceptable;
  }
};

class DigitosValidator : public QValidator {
 public:
  explicit DigitosValidator(QLineEdit* editor) : QValidator(editor), editor_(editor) {}
  State validate(QString& texto, int&) const override {
    if (!editor_->inputMask().isEmpty()) return Acceptable;
    for (const QChar c : texto)
      if (!c.isDigit()) return Invalid;
    return Acceptable;
  }

 private:
  QLineEdit* editor_;
};

}  // namespace detail_editores

void Maiusculas(QLineEdit* editor) { editor->setValidator(new detail_editores::MaiusculasValidator(editor)); }

// Each letter that comes in is put back in upper case where it stands, so the cursor, the undo
// history and the rest of the text stay as they were.
void Maiusculas(QPlainTextEdit* editor) {
  QTextDocument* doc = editor->document();
  QObject::connect(doc, &QTextDocument::contentsChange, editor, [doc](int posicao, int, int inseridos) {
    for (int i = posicao; i < posicao + inseridos; ++i)
      if (const QChar c = doc->characterAt(i); c.isLower() && c.toUpper() != c) {
        QTextCursor cursor(doc);
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString(c.toUpper()));
      }
  });
}

void SoDigitosOuMascara(QLineEdit* editor) { editor->setValidator(new detail_editores::DigitosValidator(editor)); }

void AoDeixarEditor(QLineEdit* editor, std::function<void()> acao) { new detail_editores::AoDeixar(editor, std::move(acao)); }

namespace detail_editores {

// The layout that holds `w` among its items, searched from its parent's layout down.
QLayout* LayoutDe(QWidget* w, QLayout* l) {
  if (!l) return nullptr;
  for (int i = 0; i < l->count(); ++i) {
    QLayoutItem* item = l->itemAt(i);
    if (item->widget() == w) return l;
    if (QLayout* r = LayoutDe(w, item->layout())) return r;
  }
  return nullptr;
}
QLayout* LayoutDe(QWidget* w) { return w->parentWidget() ? LayoutDe(w, w->parentWidget()->layout()) : nullptr; }

bool EhNome(QWidget* w) {
  auto* e = qobject_cast<QLineEdit*>(w);
  return e && (e->isReadOnly() || e->focusPolicy() == Qt::NoFocus);
}

// What follows `w` in its layout: the next cells of its grid row or box (past search buttons), or
// the next row of its form when that row has no caption (the name under its code).
QWidget* Seguinte(QWidget* w, QLayout* l, bool* soBotoes) {
  *soBotoes = true;
  if (auto* f = qobject_cast<QFormLayout*>(l)) {
    *soBotoes = false;
    int linha = -1;
    QFormLayout::ItemRole papel{};
    f->getWidgetPosition(w, &linha, &papel);
    if (linha < 0 || papel == QFormLayout::LabelRole || linha + 1 >= f->rowCount()) return nullptr;
    QLayoutItem* rotulo = f->itemAt(linha + 1, QFormLayout::LabelRole);
    auto* legenda = rotulo ? qobject_cast<QLabel*>(rotulo->widget()) : nullptr;
    if (rotulo && !(legenda && legenda->text().trimmed().isEmpty())) return nullptr;
    QLayoutItem* campo = f->itemAt(linha + 1, QFormLayout::FieldRole);
    return campo ? campo->widget() : nullptr;
  }
  if (auto* g = qobject_cast<QGridLayout*>(l)) {
    const int i = g->indexOf(w);
    int r = 0, c = 0, rs = 0, cs = 0;
    g->getItemPosition(i, &r, &c, &rs, &cs);
    for (int k = c + cs; k < g->columnCount() && k <= c + cs + 1; ++k) {
      QLayoutItem* item = g->itemAtPosition(r, k);
      QWidget* x = item ? item->widget() : nullptr;
      if (qobject_cast<QToolButton*>(x)) continue;
      *soBotoes = false;
      return x;
    }
    return nullptr;
  }
  const int i = l->indexOf(w);
  for (int k = i + 1; k < l->count(); ++k) {
    QWidget* x = l->itemAt(k)->widget();
    if (!x) continue;
    if (qobject_cast<QToolButton*>(x)) continue;
    *soBotoes = false;
    return x;
  }
  for (int k = 0; k < i; ++k)
    if (l->itemAt(k)->widget() && !qobject_cast<QToolButton*>(l->itemAt(k)->widget())) *soBotoes = false;
  return nullptr;
}

// The caption before `w` in its layout, or its form row's caption.
QString RotuloAntes(QWidget* w, QLayout* l) {
  QWidget* antes = nullptr;
  if (auto* f = qobject_cast<QFormLayout*>(l)) {
    antes = f->labelForField(w);
  } else if (auto* g = qobject_cast<QGridLayout*>(l)) {
    int r = 0, c = 0, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(w), &r, &c, &rs, &cs);
    QLayoutItem* item = c > 0 ? g->itemAtPosition(r, c - 1) : nullptr;
    antes = item ? item->widget() : nullptr;
  } else if (const int i = l->indexOf(w); i > 0) {
    antes = l->itemAt(i - 1)->widget();
  }
  auto* legenda = qobject_cast<QLabel*>(antes);
  return legenda ? legenda->text() : QString();
}

// The caption a form gives the row `alvo` (a nested layout) makes up, searched from `raiz` down.
QString RotuloDaLinha(QLayout* raiz, QLayout* alvo) {
  if (!raiz) return {};
  if (auto* f = qobject_cast<QFormLayout*>(raiz))
    if (auto* legenda = qobject_cast<QLabel*>(f->labelForField(alvo))) return legenda->text();
  for (int i = 0; i < raiz->count(); ++i)
    if (QLayout* l = raiz->itemAt(i)->layout(); l && l != alvo)
      if (QString r = RotuloDaLinha(l, alvo); !r.isEmpty()) return r;
  return {};
}

// A caption as a message names its field: without its accelerator's "&" and its colon; the editor's
// accessible name, or `padrao`, where it has none.
QString LegendaLida(QString legenda, const QWidget* editor, const QString& padrao) {
  legenda = legenda.remove(QLatin1Char('&')).trimmed();
  while (legenda.endsWith(QLatin1Char(':'))) legenda.chop(1);
  if (legenda.isEmpty()) legenda = editor->accessibleName();
  return legenda.isEmpty() ? padrao : legenda;
}

// The read-only name shown beside (or under) a code box, and the caption that names its field: from
// the box's own row, or from the row of the box it sits in with its search button.
struct Vizinhos {
  QWidget* nome = nullptr;
  QString rotulo;
};
Vizinhos VizinhosDoCodigo(QLineEdit* editor) {
  Vizinhos v;
  if (auto* nome = editor->property("qvNomeDoCodigo").value<QObject*>()) v.nome = qobject_cast<QWidget*>(nome);
  for (const QLabel* l : editor->window()->findChildren<QLabel*>())
    if (l->buddy() == editor) v.rotulo = l->text();
  QWidget* w = editor;
  for (int nivel = 0; nivel < 3 && w && (!v.nome || v.rotulo.isEmpty()); ++nivel) {
    QLayout* l = LayoutDe(w);
    if (!l) break;
    bool soBotoes = false;
    QWidget* seguinte = Seguinte(w, l, &soBotoes);
    if (!v.nome && EhNome(seguinte)) v.nome = seguinte;
    if (v.rotulo.isEmpty()) v.rotulo = RotuloAntes(w, l);
    if (v.rotulo.isEmpty() && l->parentWidget() && l != l->parentWidget()->layout())
      v.rotulo = RotuloDaLinha(l->parentWidget()->layout(), l);
    // Up to the box holding the code and its button alone, as a form lays them in one row.
    if (!soBotoes || l->parentWidget() == editor->window()) break;
    w = l->parentWidget();
  }
  v.rotulo = LegendaLida(v.rotulo, editor, QStringLiteral("Código"));
  return v;
}

// Counts the boxes a look-up shows while it runs, passing each on to the service it stands in for:
// a look-up that said the code named no one is not told again.
class ContaMensagens final {
 public:
  // Stands in for the installed service until it goes out of scope.
  ContaMensagens() {
    qv::ui::service();
    auto contador = std::make_unique<Contador>(ditas);
    contador_ = contador.get();
    contador_->base = qv::ui::setService(std::move(contador));
  }
  ~ContaMensagens() { qv::ui::setService(std::move(contador_->base)); }
  ContaMensagens(const ContaMensagens&) = delete;
  ContaMensagens& operator=(const ContaMensagens&) = delete;
  int ditas = 0;

 private:
  // The installed stand-in: it counts what is said and passes everything on to the service it replaced.
  struct Contador final : qv::ui::UiService {
    explicit Contador(int& d) : ditas(d) {}
    bool message(qv::ui::MessageKind k, const QString& t) override {
      if (k != qv::ui::MessageKind::Question) ++ditas;
      return base->message(k, t);
    }
    int choice(qv::ui::MessageKind k, const QString& c, const QString& t, const QStringList& b) override {
      return base->choice(k, c, t, b);
    }
    bool input(const QString& c, const QString& l, QString& v) override { return base->input(c, l, v); }
    bool inputSecret(const QString& c, const QString& l, QString& v) override { return base->inputSecret(c, l, v); }
    void showWait(const QString& t, bool s) override { base->showWait(t, s); }
    void closeWait() override { base->closeWait(); }
    bool waitVisible() const override { return base->waitVisible(); }
    void balloon(const QString& t, const QString& p, qv::ui::MessageKind k) override { base->balloon(t, p, k); }
    int& ditas;
    std::unique_ptr<qv::ui::UiService> base;
  };
  Contador* contador_ = nullptr;  // owned by the service slot while installed
};

QString TextoDe(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  return {};
}

}  // namespace detail_editores

QString LegendaDoCampo(QWidget* editor, const QString& padrao) {
  QString legenda;
  for (const QLabel* l : editor->window()->findChildren<QLabel*>())
    if (l->buddy() == editor) legenda = l->text();
  if (QLayout* l = detail_editores::LayoutDe(editor); legenda.isEmpty() && l) {
    legenda = detail_editores::RotuloAntes(editor, l);
    if (legenda.isEmpty() && l->parentWidget() && l != l->parentWidget()->layout())
      legenda = detail_editores::RotuloDaLinha(l->parentWidget()->layout(), l);
  }
  return detail_editores::LegendaLida(legenda, editor, padrao);
}

bool TomaCodigo(QLineEdit* caixa, const std::function<void()>& acao) {
  // The look-up may close the window (and the box with it).
  QPointer<QLineEdit> editor(caixa);
  const QString digitado = editor->text().trimmed();
  editor->setProperty("qvCodigoRecusado", false);
  bool tomado = false, disse = false;
  {
    detail_editores::ContaMensagens conta;
    tomado = qv::ui::guarded(acao);
    disse = conta.ditas > 0;
  }
  // A look-up that failed, saying why (a plate no vehicle has), refused the code too.
  if (editor && !tomado) editor->setProperty("qvCodigoRecusado", true);
  // A number not above zero is no code: the user cleared the field, and the look-up clears it.
  bool numero = false;
  const qlonglong valor = digitado.toLongLong(&numero);
  if (!editor || digitado.isEmpty() || (numero && valor <= 0)) return tomado;
  const auto v = detail_editores::VizinhosDoCodigo(editor);
  if (!v.nome || !detail_editores::TextoDe(v.nome).trimmed().isEmpty()) return tomado;
  // The code named no row (or the search it opened was left with none chosen): the box keeps no
  // code the record would store for no one, and the user is told which field it was, unless the
  // look-up told it already.
  editor->clear();
  editor->setModified(false);
  if (auto* ligado = dynamic_cast<DbControl*>(editor.data()); ligado && ligado->Campo() && !ligado->Campo()->IsNull())
    qv::ui::guarded([&] {
      if (ligado->DataSet()->State() == DataSetState::dsBrowse) ligado->DataSet()->Edit();
      ligado->Campo()->SetValue(qv::data::Variant::Null());
    });
  editor->setProperty("qvCodigoRecusado", true);
  if (tomado && !disse)
    qv::ui::guarded([&] {
      throw AppError::Recusa(StdStr(v.rotulo + QStringLiteral(" não encontrado: ") + digitado + QStringLiteral(".")));
    });
  return false;
}

void AoInformarCodigo(QLineEdit* editor, std::function<void()> acao) {
  editor->setProperty("qvCaixaCodigo", true);
  // Enter takes the code even unchanged (to look it up again); the editing that ends with it is then
  // no change left to take on leaving.
  QObject::connect(editor, &QLineEdit::returnPressed, editor, [editor, acao] {
    editor->setModified(false);
    TomaCodigo(editor, acao);
  });
  AoDeixarEditor(editor, [editor, acao] { TomaCodigo(editor, acao); });
}

namespace detail_editores {

// Enter in a code box of a dialog: the code taken, and the key kept from the dialog.
class EnterDoCodigo final : public QObject {
 public:
  EnterDoCodigo(QLineEdit* editor, std::function<void()> acao) : QObject(editor), editor_(editor), acao_(std::move(acao)) {
    editor->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || editor_->isReadOnly()) return false;
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
    editor_->setModified(false);
    TomaCodigo(editor_, acao_);
    return true;
  }

 private:
  QLineEdit* editor_;
  std::function<void()> acao_;
};

}  // namespace detail_editores

void AoInformarCodigoNoDialogo(QLineEdit* editor, std::function<void()> acao) {
  new detail_editores::EnterDoCodigo(editor, acao);
  AoInformarCodigo(editor, std::move(acao));
}

void Sombreia(QLineEdit* editor, bool aberto) {
  editor->setReadOnly(!aberto);
  QPalette p = editor->palette();
  p.setColor(QPalette::Base, QApplication::palette().color(aberto ? QPalette::Base : QPalette::Window));
  editor->setPalette(p);
}

QWidget* CodigoComBotao(QLineEdit* codigo, const char* nomeBotao, std::function<void()> busca) {
  auto* botao = new QToolButton;
  botao->setObjectName(QString::fromLatin1(nomeBotao));
  botao->setText(QStringLiteral("…"));
  botao->setFocusPolicy(Qt::NoFocus);
  QObject::connect(botao, &QToolButton::clicked, botao, [busca = std::move(busca)] { qv::ui::guarded(busca); });
  auto* celula = new QWidget;
  auto* linha = new QHBoxLayout(celula);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(1);
  linha->addWidget(codigo, 1);
  linha->addWidget(botao);
  return celula;
}

void MostraComoDinheiro(QLineEdit* caixa) {
  caixa->setProperty("qvDinheiro", true);
  caixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const auto formata = [caixa] {
    // A figure being typed (a box the window opens for typing at times) is the user's until left.
    if (!caixa->isReadOnly() && caixa->hasFocus()) return;
    const QString t = caixa->text().trimmed();
    double valor = 0;
    if (t.isEmpty() || t.startsWith(QStringLiteral("R$")) || !qv::ui::parseNumber(t, valor)) return;
    const qsizetype virgula = t.lastIndexOf(u',');
    const int casas = virgula < 0 ? 2 : std::max(2, static_cast<int>(t.size() - virgula - 1));
    // Set again from within its own change: the money text starts with "R$" and is left as it is.
    caixa->setText(qv::ui::formatCurrency(valor, casas));
  };
  QObject::connect(caixa, &QLineEdit::textChanged, caixa, formata);
  formata();
}

void SoLeitura(QLineEdit* editor, const QString& porque) {
  Sombreia(editor, false);
  editor->setFocusPolicy(Qt::NoFocus);
  editor->setToolTip(porque);
  editor->setAccessibleDescription(porque);
}

}  // namespace qv::core::gui
