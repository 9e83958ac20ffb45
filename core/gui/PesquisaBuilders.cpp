/*
 * Each builder gathers its controls through chained setters, and Build then wires them once and
 * resets them. Ticking a box opens its fields and unticking shuts them, and either click puts the
 * fields back to their starting values. The code builder passes a typed code or a button press to
 * its use case and writes the answer back to the controls. Build needs the required controls set
 * beforehand and otherwise returns without doing anything.
 */
#include "core/gui/PesquisaBuilders.h"

#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/PapeisPesquisa.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/gui/QtConversao.h"
#include "core/gui/TokenEdit.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace qv::core::gui {

// ---- code and name ----

std::shared_ptr<TPesquisaBuilder> TPesquisaBuilder::New(std::shared_ptr<IPesquisaUseCase> useCase) {
  // The object must be owned by a shared_ptr from the start, because the setters and Build call
  // shared_from_this, which throws without such an owner.
  auto b = std::shared_ptr<TPesquisaBuilder>(new TPesquisaBuilder);
  b->useCase_ = std::move(useCase);
  return b;
}

std::shared_ptr<TPesquisaBuilder> TPesquisaBuilder::onCheckBox(QCheckBox* caixa) {
  caixa_ = caixa;
  return shared_from_this();
}

std::shared_ptr<TPesquisaBuilder> TPesquisaBuilder::andButtonEdit(TButtonEdit* codigo) {
  codigo_ = codigo;
  return shared_from_this();
}

std::shared_ptr<TPesquisaBuilder> TPesquisaBuilder::andTextEdit(QLineEdit* nome) {
  nome_ = nome;
  return shared_from_this();
}

void TPesquisaBuilder::Limpa() {
  // Tag carries the key of the chosen record, while the text shows its external code; 0 means no
  // record is chosen.
  codigo_->Tag = 0;
  codigo_->clear();
  if (nome_) nome_->clear();
}

void TPesquisaBuilder::Busca(bool peloCodigo) {
  TPesquisaOutput saida;
  bool ok = false;
  const qlonglong codigo = codigo_->text().trimmed().toLongLong(&ok);
  // Typing "12" looks up code 12. An empty text, "abc" or "0" goes straight to the search window,
  // as does the button whatever the text.
  if (peloCodigo && ok && codigo > 0) {
    useCase_->PesquisaPorCadigo(codigo, saida);
    if (saida.Codigo == 0) useCase_->AbreBusca(saida);
  } else {
    useCase_->AbreBusca(saida);
  }
  codigo_->Tag = saida.Codigo;
  if (saida.Codigo >= 1) codigo_->setText(QString::number(saida.CodigoExterno));
  if (nome_) nome_->setText(QStr(saida.Nome));
}

void TPesquisaBuilder::Build() {
  if (!caixa_ || !codigo_ || !useCase_) return;
  if (!ligado_) {
    ligado_ = true;
    // The controls own the wiring; the builder stays alive as long as they do.
    auto eu = shared_from_this();
    // clicked fires for the user's click but not for setChecked, so Build has to clear and shut
    // the fields itself.
    QObject::connect(caixa_, &QCheckBox::clicked, codigo_, [eu](bool marcado) {
      eu->codigo_->setReadOnly(!marcado);
      eu->codigo_->Botao()->setEnabled(marcado);
      eu->Limpa();
    });
    QObject::connect(codigo_, &TButtonEdit::botaoClicado, codigo_, [eu] { qv::ui::guarded([&] { eu->Busca(false); }); });
    qv::core::gui::AoInformarCodigo(codigo_, [eu] {
      // While the box is unticked the editor is read-only, and leaving it must not start a search.
      if (eu->codigo_->isReadOnly()) return;
      qv::ui::guarded([&] { eu->Busca(true); });
    });
  }
  caixa_->setChecked(false);
  Limpa();
  codigo_->setReadOnly(true);
  codigo_->Botao()->setEnabled(false);
}

// ---- period ----

std::shared_ptr<TPesquisaDataBuilder> TPesquisaDataBuilder::New(QCheckBox* caixa) {
  auto b = std::shared_ptr<TPesquisaDataBuilder>(new TPesquisaDataBuilder);
  b->caixa_ = caixa;
  return b;
}

std::shared_ptr<TPesquisaDataBuilder> TPesquisaDataBuilder::onStartDateEdit(QDateEdit* inicio) {
  inicio_ = inicio;
  return shared_from_this();
}

std::shared_ptr<TPesquisaDataBuilder> TPesquisaDataBuilder::andEndDateEdit(QDateEdit* fim) {
  fim_ = fim;
  return shared_from_this();
}

void TPesquisaDataBuilder::Abre(bool aberto) {
  inicio_->setReadOnly(!aberto);
  fim_->setReadOnly(!aberto);
}

void TPesquisaDataBuilder::Build() {
  if (!caixa_ || !inicio_ || !fim_) return;
  // Build may run again to reset the group; without this flag each run would add another set of
  // connections.
  if (!ligado_) {
    ligado_ = true;
    auto eu = shared_from_this();
    QObject::connect(caixa_, &QCheckBox::clicked, inicio_, [eu](bool marcado) {
      // A minimum still in force would clamp the new date: with a minimum of the 20th, setting the
      // 10th would give the 20th.
      eu->fim_->clearMinimumDate();
      eu->inicio_->setDate(QDate::currentDate());
      eu->fim_->setDate(QDate::currentDate());
      eu->Abre(marcado);
    });
    // Unlike clicked, dateChanged also fires when code changes the date, so the resets pass
    // through here too.
    QObject::connect(inicio_, &QDateEdit::dateChanged, fim_, [eu] { API::SetMinDateFinal(eu->inicio_, eu->fim_); });
  }
  caixa_->setChecked(false);
  fim_->clearMinimumDate();
  inicio_->setDate(QDate::currentDate());
  fim_->setDate(QDate::currentDate());
  Abre(false);
}

// ---- tags ----

std::shared_ptr<TPesquisaTagBuilder> TPesquisaTagBuilder::New(TTokenEdit* tags) {
  auto b = std::shared_ptr<TPesquisaTagBuilder>(new TPesquisaTagBuilder);
  b->tags_ = tags;
  return b;
}

std::shared_ptr<TPesquisaTagBuilder> TPesquisaTagBuilder::onCheckBox(QCheckBox* caixa) {
  caixa_ = caixa;
  return shared_from_this();
}

void TPesquisaTagBuilder::Abre(bool aberto) {
  tags_->clear();
  Sombreia(tags_, aberto);
}

void TPesquisaTagBuilder::Build() {
  if (!caixa_ || !tags_) return;
  if (!ligado_) {
    ligado_ = true;
    auto eu = shared_from_this();
    QObject::connect(caixa_, &QCheckBox::clicked, tags_, [eu](bool marcado) { eu->Abre(marcado); });
  }
  // The names are read again on every Build, limited to the session's company, so a repeated call
  // refreshes the list.
  auto tags = TClasseDeCima<PapelTags>::Cria();
  tags->SetFiltro("CODEMPRESA", tcIgual, Variant(SessaoAtiva().IDEmpresa()));
  QStringList nomes;
  for (const auto& t : tags->BDToList()) nomes.append(QStr(t->GetCampo("NOME").AsString()));
  tags_->SetLista(nomes);
  caixa_->setChecked(false);
  Abre(false);
}

}  // namespace qv::core::gui
