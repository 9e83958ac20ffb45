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

std::unique_ptr<qv::core::TClasseBase> PorCodigoOuPesquisa(const char* classe, const char* campo, const Variant& codigo,
                                                           const char* filtro) {
  auto nova = [&] {
    auto o = std::make_unique<qv::core::TClasseBase>(classe);
    if (filtro) o->SetFiltro(filtro, qv::core::tcIgual, Variant("S"));
    return o;
  };
  if (!codigo.IsEmptyOrNull()) {
    auto o = nova();
    o->SetFiltro(campo, qv::core::tcIgual, codigo);
    if (o->Read()) return o;
  }
  return qv::core::gui::TPesquisa::PesquisaClasse(nova());
}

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
  trava(false);
  QObject::connect(codigo_, &QLineEdit::returnPressed, codigo_,
                   [this] { qv::ui::guarded([this] { Escolhe(codigo_->text().trimmed()); }); });
  QObject::connect(botao_, &QToolButton::clicked, botao_, [this] { qv::ui::guarded([this] { Escolhe(QString()); }); });
}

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
  if (tamanho) e->setMaxLength(tamanho);
  return e;
}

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

}  // namespace qv::finance
