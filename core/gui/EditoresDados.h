#pragma once
// Editors bound to a dataset field, in place of the old data-aware editors: each shows the current
// record's value, writes what the user types straight into the field (starting an edit when the
// dataset is browsing) and applies the field's mask or display format. API::Valida and the
// register windows find them through DbControl.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <functional>
#include <string>
#include <vector>

#include "core/gui/EditorDataHora.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Masks.h"

namespace qv::core::gui {

// The binding shared by every editor: it follows the dataset and writes into its field.
class DbControl : private qv::data::DataSetObserver {
 public:
  virtual ~DbControl();
  DbControl(const DbControl&) = delete;
  DbControl& operator=(const DbControl&) = delete;

  // The dataset must outlive the binding, or be unbound first with SetDataBinding(nullptr, "").
  void SetDataBinding(qv::data::DataSet* ds, std::string campo);
  qv::data::DataSet* DataSet() const { return ds_; }
  const std::string& FieldName() const { return campo_; }
  // nullptr while unbound, the dataset inactive or the field missing.
  qv::data::Field* Campo() const;
  // Whether the bound field holds nothing (Null or blank text): what API::Valida checks.
  bool Vazio() const;
  virtual QWidget* Widget() = 0;
  // Shows the field's current value.
  void Atualiza();

 protected:
  DbControl() = default;
  virtual void Mostra(const qv::data::Field* campo) = 0;
  // The record the editor showed is gone (cancelled, saved, another one current, the rows read again):
  // what was being typed for it, and not yet taken, goes with it.
  virtual void RegistroTrocado() {}
  // Writes from the user's typing; errors go to the error guard, naming the field by the caption the
  // user reads beside the editor.
  void Escreve(const qv::data::Variant& valor);
  bool Escrevendo() const { return escrevendo_; }
  // The caption the user reads for the editor, as a refusal names it.
  QString Legenda();

 private:
  void DataSetChanged(qv::data::DataSet&) override;
  void RecordChanged(qv::data::DataSet&, int campo) override;
  void StateChanged(qv::data::DataSet&) override;
  void Scrolled(qv::data::DataSet&) override;

  qv::data::DataSet* ds_ = nullptr;
  std::string campo_;
  bool escrevendo_ = false;
};

namespace detail_editores {
class RecusaDeTeclas;
}

// Text with the field's edit mask (literals kept or not, as the mask says). Typing stops at the field's
// size, and a box bound to a whole number (a code) takes digits only: a key or a paste past that is
// refused at once, said beside the box by its caption, with no box to answer (the run of typing goes on).
class DbEdit : public QLineEdit, public DbControl {
 public:
  explicit DbEdit(QWidget* parent = nullptr);
  QWidget* Widget() override { return this; }

 protected:
  void Mostra(const qv::data::Field* campo) override;

 private:
  std::string mascaraAplicada_;
  qv::ui::InputMask mascara_;
  detail_editores::RecusaDeTeclas* recusa_;
};

// Numbers and money: the field's display format while not being typed into; Brazilian typing. A letter
// is refused as DbEdit refuses one in a code.
class DbNumberEdit : public QLineEdit, public DbControl {
 public:
  explicit DbNumberEdit(QWidget* parent = nullptr);
  QWidget* Widget() override { return this; }

 protected:
  void Mostra(const qv::data::Field* campo) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  detail_editores::RecusaDeTeclas* recusa_;
};

// Dates; Null shows blank until a date is typed or picked, and a date erased leaves the field Null.
class DbDateEdit : public DateEdit, public DbControl {
 public:
  explicit DbDateEdit(QWidget* parent = nullptr);
  QWidget* Widget() override { return this; }
  bool Nulo() const { return EmBranco(); }

 protected:
  void Mostra(const qv::data::Field* campo) override;
  void RegistroTrocado() override { DescartaDigitacao(); }
};

// Times; an empty field shows 00:00, and 00:00 typed into it is stored.
class DbTimeEdit : public TimeEdit, public DbControl {
 public:
  explicit DbTimeEdit(QWidget* parent = nullptr);
  QWidget* Widget() override { return this; }

 protected:
  void Mostra(const qv::data::Field* campo) override;
  void RegistroTrocado() override { DescartaDigitacao(); }
  void ValorDigitado() override;

 private:
  void EscreveHora();
};

// Whole numbers between the spin box's limits (setRange); an empty field shows `ValorVazio`
// (clamped to the limits) and stays empty until the user changes the number.
class DbSpinEdit : public QSpinBox, public DbControl {
 public:
  explicit DbSpinEdit(QWidget* parent = nullptr);
  QWidget* Widget() override { return this; }
  int ValorVazio = 0;

 protected:
  void Mostra(const qv::data::Field* campo) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// "S"/"N" text fields (or Boolean fields).
class DbCheckBox : public QCheckBox, public DbControl {
 public:
  explicit DbCheckBox(const QString& texto = {}, QWidget* parent = nullptr);
  QWidget* Widget() override { return this; }
  std::string ValorMarcado = "S";
  std::string ValorDesmarcado = "N";

 protected:
  void Mostra(const qv::data::Field* campo) override;
};

class DbMemo : public QPlainTextEdit, public DbControl {
 public:
  explicit DbMemo(QWidget* parent = nullptr);
  QWidget* Widget() override { return this; }

 protected:
  void Mostra(const qv::data::Field* campo) override;
};

// A choice from another dataset: shows `campoLista`, stores `campoChave` (ComboGrid fills it). The
// list's hidden rows (a code no longer in force) are not offered, but the record's own value among
// them is shown, as the last item, while the record holds it.
class DbLookupCombo : public QComboBox, public DbControl {
 public:
  explicit DbLookupCombo(QWidget* parent = nullptr);
  ~DbLookupCombo() override;
  QWidget* Widget() override { return this; }
  void SetLookup(qv::data::DataSet* lista, std::string campoChave, std::string campoLista);
  void RecarregaLista();

 protected:
  void Mostra(const qv::data::Field* campo) override;

 private:
  class Observador;
  std::unique_ptr<Observador> observador_;
  qv::data::DataSet* lista_ = nullptr;
  std::string campoChave_;
  std::string campoLista_;
  std::vector<qv::data::Variant> chaves_;
  qv::data::Variant oculta_;  // the hidden row's key listed for the record, Null when none
  bool preenchendo_ = false;
};

// Unbinds every bound editor and grid model under `raiz` (look-up lists included). A window whose
// datasets are members calls it in its destructor: the members die before Qt deletes the child
// editors and grids, which would otherwise unregister from datasets that are gone. The children's
// signals to the window are cut too: the focus that leaves a field as the window closes calls none
// of its handlers.
void DesligaEditores(QWidget* raiz);

// What is typed or pasted becomes upper case.
void Maiusculas(QLineEdit* editor);
void Maiusculas(QPlainTextEdit* editor);

// An editor open to typing, or shut: read-only and in the window's colour instead of the white of a
// field to type in.
void Sombreia(QLineEdit* editor, bool aberto);
// An editor the user reads and never types in (a value other work records): shut, left out of the Tab
// order, with `porque` as its hint.
void SoLeitura(QLineEdit* editor, const QString& porque);

// `caixa` shows an amount the user does not type (a computed total, a product's cost or price beside
// an item): whatever figure the window puts in it reads as money, "R$ 1.234,56", keeping the decimals
// it came with (two at least), as the money editors and the grids show an amount. The box is marked
// (property "qvDinheiro").
void MostraComoDinheiro(QLineEdit* caixa);
// Only digits are typed or pasted, unless the editor shows a mask when it is bound: the mask then
// keeps the digits and its own separators (a field's mask comes with its dataset, after the editor
// is made, so the rule is read at each key).
void SoDigitosOuMascara(QLineEdit* editor);

// The caption a user reads for `editor`, as a message names its field: the label it is the buddy of, the
// caption before it in its row or its form row's; its accessible name, or `padrao`, where it has none.
QString LegendaDoCampo(QWidget* editor, const QString& padrao);

// Runs `acao` (inside the error guard) when the user leaves `editor` after changing its text. Focus
// taken by another window (a question over the window being closed, a message, a search window) is no
// leaving: the text stays changed, and `acao` runs once the user comes back and leaves the field.
void AoDeixarEditor(QLineEdit* editor, std::function<void()> acao);

// A code box with its search button "…" (named `nomeBotao`, taking no focus) at its end, as one cell,
// so the name beside the cell is the code's; the button runs `busca` inside the error guard.
QWidget* CodigoComBotao(QLineEdit* codigo, const char* nomeBotao, std::function<void()> busca);

// A code typed in `editor` is taken (`acao`, inside the error guard) on Enter, and on leaving the
// editor (Tab, a click elsewhere) once the code changed: every code field with a name beside it uses
// it, so that a code is never left typed with no name and nothing stored.
// The box is marked as a code box (property "qvCaixaCodigo"). A code that names no row (the name
// beside or under the box stays empty once `acao` ran) is said by the field's caption ("Intermediário
// não encontrado") and cleared from the box and its field: nothing is kept for no one.
void AoInformarCodigo(QLineEdit* editor, std::function<void()> acao);

// AoInformarCodigo for a box of a dialog, whose Enter would go on to press the dialog's default button:
// Enter takes the code and goes no further (the look-up puts the cursor where it wants it).
void AoInformarCodigoNoDialogo(QLineEdit* editor, std::function<void()> acao);

// Takes the code typed in `editor` by `acao` now, as Enter does, and checks it as AoInformarCodigo
// does; false where the code was refused (the box then holds property "qvCodigoRecusado"). The name
// is found by the layout, or set as property "qvNomeDoCodigo" where it lies elsewhere.
bool TomaCodigo(QLineEdit* editor, const std::function<void()>& acao);

// A new editor of kind E named `nome` (the name tests and the validation find it by) and bound to
// `campo` of `ds`; the register windows lay out their sheets with it.
template <class E>
E* EditorLigado(const char* nome, qv::data::DataSet& ds, const char* campo) {
  auto* e = new E;
  e->setObjectName(QString::fromLatin1(nome));
  e->SetDataBinding(&ds, campo);
  return e;
}

}  // namespace qv::core::gui
