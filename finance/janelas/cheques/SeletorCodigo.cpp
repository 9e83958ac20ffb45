/*
 * Finds records by typed code or through the search window, and builds the form pieces that use
 * them. A filter row joins a check box, a code, a button and a name, and keeps the chosen record's
 * key, with zero meaning no choice. The person fields of a cheque work on the caller's dataset,
 * where the person type decides the document's mask. The lookup function is handed to the filter
 * row, which treats a null result as nothing chosen and an exception as a failed search.
 */
#include "finance/janelas/cheques/SeletorCodigo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::finance {

using qv::core::Variant;

// Tries an exact read by code first and opens the search window when the code is empty or finds
// nothing. The search gets a fresh object, so the code that failed does not narrow it.
std::unique_ptr<qv::core::TClasseBase> PorCodigoOuPesquisa(const char* classe, const char* campo, const Variant& codigo,
                                                           const char* filtro) {
  auto nova = [&] {
    auto o = std::make_unique<qv::core::TClasseBase>(classe);
    // Fixed, so the picker keeps it whatever the user searches by.
    if (filtro) o->SetFiltro(filtro, qv::core::tcIgual, Variant("S"), {}, true);
    return o;
  };
  if (!codigo.IsEmptyOrNull()) {
    auto o = nova();
    o->SetFiltro(campo, qv::core::tcIgual, codigo);
    if (o->Read()) return o;
  }
  return qv::core::gui::TPesquisa::PesquisaClasse(nova());
}

// A typed code that matches no supplier is an error here and does not fall back to the search
// window; only blank text opens it. " 15 " is trimmed and looked up as the number 15.
std::unique_ptr<qv::core::TClasseBase> FornecedorPorCodigo(const QString& digitado) {
  const QString codigo = digitado.trimmed();
  if (codigo.isEmpty()) return PorCodigoOuPesquisa("TPessoa", "CODIGOEXTERNO", Variant(), "FORNECEDOR");
  auto p = std::make_unique<qv::core::TClasseBase>("TPessoa");
  p->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
  p->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(static_cast<std::int64_t>(codigo.toLongLong())));
  if (!p->Read()) throw qv::core::AppError("Atenção", "Fornecedor não encontrado");
  return p;
}

SeletorFiltro::SeletorFiltro(const char* nomeMarca, const QString& texto, const char* nomeEditor, Busca busca,
                             const char* campoMostrado, const char* campoNome)
    : busca_(std::move(busca)), campoMostrado_(campoMostrado), campoNome_(campoNome) {
  // Neither the row nor its widgets have a parent yet; Qt gives the widgets one when the row is
  // placed in a window's layout.
  linha_ = new QHBoxLayout;
  marca_ = new QCheckBox(texto);
  marca_->setObjectName(QString::fromLatin1(nomeMarca));
  codigo_ = new QLineEdit;
  codigo_->setObjectName(QString::fromLatin1(nomeEditor));
  codigo_->setMaximumWidth(90);
  codigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo_));
  botao_ = new QToolButton;
  botao_->setObjectName(QString::fromLatin1(nomeEditor) + QStringLiteral("_BOTAO"));
  botao_->setText(QStringLiteral("..."));
  nome_ = new QLineEdit;
  nome_->setObjectName(QString::fromLatin1(nomeEditor) + QStringLiteral("_NOME"));
  nome_->setReadOnly(true);
  nome_->setFocusPolicy(Qt::NoFocus);
  nome_->setMinimumWidth(180);
  linha_->addWidget(marca_);
  linha_->addWidget(codigo_);
  linha_->addWidget(botao_);
  linha_->addWidget(nome_, 1);
  auto trava = [this](bool ligado) {
    codigo_->setReadOnly(!ligado);
    botao_->setEnabled(ligado);
    if (!ligado) Limpa();
  };
  QObject::connect(marca_, &QCheckBox::toggled, codigo_, trava);
  // The box starts unchecked and toggled fires only on a change, so the locked state has to be set
  // once by hand.
  trava(false);
  // Enter on an empty code opens the picker; a code cleared and left filters by nothing.
  qv::core::gui::AoInformarCodigo(codigo_, [this] {
    const QString digitado = codigo_->text().trimmed();
    if (digitado.isEmpty() && !codigo_->hasFocus()) Limpa();
    else Escolhe(digitado);
  });
  // The empty text asks for a new choice whatever code is in the field. Escolhe rethrows lookup
  // errors, which must not leave a Qt slot, hence the guard.
  QObject::connect(botao_, &QToolButton::clicked, botao_, [this] { qv::ui::guarded([this] { Escolhe(QString()); }); });
}

// Ends in one of three ways: a record fills key, code and name; a null result clears all three; an
// exception drops key and name but leaves the typed code in place, with the focus on it, for
// correction.
void SeletorFiltro::Escolhe(const QString& digitado) {
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  try {
    escolhido = busca_(digitado);
  } catch (...) {
    chave_ = 0;
    nome_->clear();
    codigo_->setFocus();
    throw;
  }
  if (!escolhido) {
    Limpa();
    return;
  }
  // The key comes from CODIGO, while the field shows campoMostrado_, so the two numbers may
  // differ. A key that cannot be read as an integer becomes zero, the same as no choice.
  chave_ = escolhido->GetCampo("CODIGO").TryInt64().value_or(0);
  codigo_->setText(QString::fromStdString(escolhido->GetCampo(campoMostrado_).AsString()));
  nome_->setText(QString::fromStdString(escolhido->GetCampo(campoNome_).AsString()));
}

void SeletorFiltro::Limpa() {
  chave_ = 0;
  codigo_->clear();
  nome_->clear();
}

qv::core::gui::DbEdit* EditorFicha(qv::data::DataSet& ds, const char* nome, const char* campo, int tamanho) {
  auto* e = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>(nome, ds, campo);
  // Zero means no length limit is set.
  if (tamanho) e->setMaxLength(tamanho);
  return e;
}

// Returns the layout still open for more rows, so a caller can append its own fields below these,
// as PessoaCheque does.
QFormLayout* AbreFichaCheque(QWidget* pagina, qv::data::DataSet& ds) {
  using qv::core::gui::EditorLigado;
  auto* form = new QFormLayout(pagina);
  auto* codigo = EditorFicha(ds, "edtCodigo", "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Data de Movimento"), EditorLigado<qv::core::gui::DbDateEdit>("edtMovimento", ds, "MOVIMENTO"));
  form->addRow(QStringLiteral("Bom para"), EditorLigado<qv::core::gui::DbDateEdit>("edtBomPara", ds, "BOMPARA"));
  return form;
}

// Keeps a reference to the dataset, which therefore has to outlive this object. The combo reads
// its two choices from tipos_, filled before it is linked: it stores "F" or "J" and shows the
// description.
PessoaCheque::PessoaCheque(QFormLayout* form, qv::data::DataSet& ds) : ds_(ds) {
  tipos_.AddFieldDef("CODIGO", qv::core::ftString, 1);
  tipos_.AddFieldDef("DESCRICAO", qv::core::ftString, 10);
  tipos_.CreateDataSet();
  for (const auto& [codigo, nome] : {std::pair<const char*, const char*>{"F", "Física"}, {"J", "Jurídica"}}) {
    tipos_.Append();
    tipos_.FieldByName("CODIGO").SetValue(Variant(codigo));
    tipos_.FieldByName("DESCRICAO").SetValue(Variant(nome));
    tipos_.Post();
  }
  tipo_ = new qv::core::gui::DbLookupCombo;
  tipo_->setObjectName(QStringLiteral("cbTipoPessoa"));
  tipo_->SetLookup(&tipos_, "CODIGO", "DESCRICAO");
  tipo_->SetDataBinding(&ds, "TIPOPESSOA");
  documento_ = EditorFicha(ds, "edtCnpjCpf", "CNPJ_CPF");
  form->addRow(QStringLiteral("Tipo de Pessoa"), tipo_);
  form->addRow(QStringLiteral("CPF/CNPJ"), documento_);
  // The record shown decides the mask; the user's own choice also empties the document, which the
  // other kind's mask could not hold.
  QObject::connect(tipo_, &QComboBox::currentIndexChanged, tipo_, [this] { AplicaMascara(); });
  QObject::connect(tipo_, &QComboBox::activated, tipo_, [this] {
    qv::ui::guarded([this] {
      if (!ds_.Active()) return;
      if (auto* f = ds_.FindField("CNPJ_CPF")) {
        // Only a record being browsed needs Edit; one already being inserted or edited takes the
        // value as it is.
        if (ds_.State() == qv::data::DataSetState::dsBrowse) ds_.Edit();
        f->SetValue(Variant::Null());
      }
      AplicaMascara();
    });
  });
}

// Takes the type from the dataset, not from the combo. "J" gets the CNPJ mask and anything else,
// an empty type included, the CPF one. With the mask already right it returns early, so repeated
// calls cost no redraw.
void PessoaCheque::AplicaMascara() {
  auto* f = ds_.Active() ? ds_.FindField("CNPJ_CPF") : nullptr;
  auto* t = ds_.Active() ? ds_.FindField("TIPOPESSOA") : nullptr;
  if (!f || !t) return;
  const std::string mascara = t->AsString() == "J" ? kMascaraCnpj : kMascaraCpf;
  if (f->EditMask == mascara) return;
  f->EditMask = mascara;
  documento_->Atualiza();
}

// Copies type and document from the person and locks both fields; null resets the type to "F",
// empties the document and unlocks them. It does not call Edit, so the dataset's state is the
// caller's concern.
void PessoaCheque::Poe(const qv::core::TClasseBase* p) {
  auto poe = [this](const char* campo, const Variant& v) {
    if (auto* f = ds_.FindField(campo)) f->SetValue(v);
  };
  const std::string tipo = p ? p->GetCampo("TIPOPESSOA").AsString() : std::string();
  poe("TIPOPESSOA", Variant(tipo.empty() ? "F" : tipo));
  // Runs between the two writes because it reads the type just stored, and the document should
  // arrive under its own mask.
  AplicaMascara();
  // A person with type "J" gives the CNPJ; one with "F" or no type gives the CPF, matching the "F"
  // stored above.
  poe("CNPJ_CPF", p ? p->GetCampo(tipo == "F" || tipo.empty() ? "CPF" : "CNPJ") : Variant());
  Trava(p != nullptr);
}

void PessoaCheque::Trava(bool travado) {
  // A Qt combo box has no read-only mode, so it is disabled, while the document can still be
  // selected and copied.
  tipo_->setEnabled(!travado);
  documento_->setReadOnly(travado);
}

}  // namespace qv::finance
