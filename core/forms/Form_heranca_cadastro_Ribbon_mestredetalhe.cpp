/*
 * Adds a second editing level to the record window: a grid page and an editors page inside the
 * record's data tab, plus a bar of five buttons. The state of cdsItens drives it: while a row is
 * in insert or edit, the editors page is held in front and just save and cancel are enabled.
 * Button presses run inside qv::ui::guarded, and a step that can't go on throws SilentAbort before
 * touching the rows. cdsItensOld keeps the items as they were loaded, so it is refilled or emptied
 * whenever the record changes.
 */
#include "core/forms/Form_heranca_cadastro_Ribbon_mestredetalhe.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

#include <QHeaderView>
#include <QLayout>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv::core::forms {

using gui::API;
using qv::data::DataSetState;

TForm_heranca_cadastro_Ribbon_mestredetalhe::TForm_heranca_cadastro_Ribbon_mestredetalhe(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  MontaAbaItens();
}

TForm_heranca_cadastro_Ribbon_mestredetalhe::TForm_heranca_cadastro_Ribbon_mestredetalhe(QWidget* parent,
                                                                                         DadosDoModelo modelo)
    : TForm_heranca_cadastro_Ribbon(parent, modelo) {
  MontaAbaItens();
}

// Runs from both constructors, so the virtual calls at its end reach this class's versions, not
// those of a derived window.
void TForm_heranca_cadastro_Ribbon_mestredetalhe::MontaAbaItens() {
  setObjectName(QStringLiteral("Form_heranca_cadastro_Ribbon_mestredetalhe"));

  cxPageControl3_ = new QTabWidget(AbaDados());
  cxPageControl3_->setObjectName(QStringLiteral("cxPageControl3"));
  tsItens_ = new QWidget;
  tsItens_->setObjectName(QStringLiteral("tsItens"));
  tsDadosItem_ = new QWidget;
  tsDadosItem_->setObjectName(QStringLiteral("tsDadosItem"));
  cxPageControl3_->addTab(tsItens_, QStringLiteral("Itens"));
  cxPageControl3_->addTab(tsDadosItem_, QStringLiteral("Dados Item"));
  cxGridItens_ = new QTableView(tsItens_);
  cxGridItens_->setObjectName(QStringLiteral("cxGridItens"));
  cxGridItens_->horizontalHeader()->setStretchLastSection(true);
  cxGridItens_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  modeloItens_ = std::make_unique<gui::DataSetTableModel>(cdsItens);
  gui::LigaGrid(cxGridItens_, modeloItens_.get());
  (new QVBoxLayout(tsItens_))->addWidget(cxGridItens_);
  AbaDados()->layout()->addWidget(cxPageControl3_);
  // Connected after the pages are added: the first addTab already emits currentChanged, and the
  // slot would then use botoes_ while its pointers are still null.
  connect(cxPageControl3_, &QTabWidget::currentChanged, this,
          &TForm_heranca_cadastro_Ribbon_mestredetalhe::cxPageControl3Change);
  connect(cxGridItens_, &QTableView::doubleClicked, this,
          &TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton2Click);

  // The item bar sits beside the record's bar.
  barraItens_ = new qv::ui::RibbonGroup(QStringLiteral("Itens"), Barra(2)->parentWidget());
  barraItens_->setObjectName(QStringLiteral("dxBarManager1Bar4"));
  ComandosDoRegistro(barraItens_);
  // Placed right after Barra(3). If that bar isn't in this layout, indexOf gives -1 and the group
  // goes to position 0.
  if (auto* linha = qobject_cast<QBoxLayout*>(Barra(2)->parentWidget()->layout()))
    linha->insertWidget(linha->indexOf(Barra(3)) + 1, barraItens_);
  const char* legendas[5] = {"Inserir Item", "Alterar Item", "Excluir Item", "Salvar Item", "Cancelar Item"};
  void (TForm_heranca_cadastro_Ribbon_mestredetalhe::*acoes[5])() = {
      &TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton1Click,
      &TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton2Click,
      &TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton3Click,
      &TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton4Click,
      &TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton5Click};
  // One index ties name, caption and slot together: i = 0 gives dxBarLargeButton1, "Inserir Item"
  // and dxBarLargeButton1Click. mudaStatusBotoesItens relies on the same order.
  for (int i = 0; i < 5; ++i) {
    botoes_[i] = barraItens_->addButton(QStringLiteral("dxBarLargeButton%1").arg(i + 1), QString::fromUtf8(legendas[i]));
    connect(botoes_[i], &QToolButton::clicked, this, acoes[i]);
  }
  mudaStatusBotoesItens(false);
  cxPageControl1Change();
}

// The body runs while the inherited cdsItens and the child widgets still exist. modeloItens_ is
// destroyed right after it, but the grid only later, by QWidget's destructor.
TForm_heranca_cadastro_Ribbon_mestredetalhe::~TForm_heranca_cadastro_Ribbon_mestredetalhe() {
  gui::DesligaEditores(this);
  if (modeloItens_) modeloItens_->Desliga();
}

// Can be called repeatedly, since each step is skipped once done. The order matters: cdsItensOld
// takes its fields from cdsItens, which must have them first.
void TForm_heranca_cadastro_Ribbon_mestredetalhe::PreparaItens() {
  if (NomeClasseItem.empty()) return;
  if (!cdsItens.HasFields()) TRegistroClasses::CriaOuGenerica(NomeClasseItem)->CriaCamposCDS(cdsItens, true);
  if (!cdsItens.Active()) cdsItens.CreateDataSet();
  if (!cdsItensOld.HasFields()) cdsItensOld.CopyFrom(cdsItens, false);
  if (!cdsItensOld.Active()) cdsItensOld.CreateDataSet();
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::FormShow() {
  PreparaItens();
  TForm_heranca_cadastro_Ribbon::FormShow();
}

bool TForm_heranca_cadastro_Ribbon_mestredetalhe::ItemEmEdicao() const {
  return cdsItens.State() == DataSetState::dsEdit || cdsItens.State() == DataSetState::dsInsert;
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::Inserindo() {
  PreparaItens();
  // A pending row is dropped before the page changes below; otherwise cxPageControl3Change would
  // bring the editors page back.
  if (ItemEmEdicao()) cdsItens.Cancel();
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // A new record has no stored items to compare with.
  if (cdsItensOld.Active()) cdsItensOld.EmptyDataSet();
  cxPageControl3_->setCurrentWidget(tsItens_);
  mudaStatusBotoesItens(false);
}

// The base's result is returned unchanged, whether or not items are loaded.
bool TForm_heranca_cadastro_Ribbon_mestredetalhe::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  if (Incluindo || NomeClasseItem.empty() || CampoLigacaoDetalhe.empty()) return r;
  // The items of the stored record, and the copy they are compared with when saved.
  PreparaItens();
  if (ItemEmEdicao()) cdsItens.Cancel();
  Variant chave;
  // The first field of the current search row is the fallback key; the record's own link field
  // wins when present. With 7 in the list and 42 in CampoLigacaoMaster, ComboGrid gets 42.
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) chave = cdsPesquisa.Fields(0).Value();
  if (!CampoLigacaoMaster.empty() && cdsDados.FindField(CampoLigacaoMaster))
    chave = cdsDados.FieldByName(CampoLigacaoMaster).Value();
  ComboGrid(NomeClasseItem, cdsItens, chave, CampoLigacaoDetalhe);
  cdsItensOld.CopyFrom(cdsItens, true);
  cdsItens.First();
  cxPageControl3_->setCurrentWidget(tsItens_);
  mudaStatusBotoesItens(false);
  return r;
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  // barraItens_ is null until MontaAbaItens creates it.
  if (barraItens_) barraItens_->setVisible(PageControl()->currentWidget() == AbaDados());
}

// Going back to the editors page emits the signal again; the nested call finds that page current
// and stops there.
void TForm_heranca_cadastro_Ribbon_mestredetalhe::cxPageControl3Change() {
  // Leaving the item's editors keeps the row being typed: it is saved or cancelled by its buttons.
  if (ItemEmEdicao() && cxPageControl3_->currentWidget() != tsDadosItem_)
    cxPageControl3_->setCurrentWidget(tsDadosItem_);
  mudaStatusBotoesItens(ItemEmEdicao());
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::mudaStatusBotoesItens(bool editando) {
  botoes_[0]->setEnabled(!editando);
  botoes_[1]->setEnabled(!editando);
  botoes_[2]->setEnabled(!editando);
  botoes_[3]->setEnabled(editando);
  botoes_[4]->setEnabled(editando);
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton1Click() {
  qv::ui::guarded([this] {
    PreparaItens();
    // With no NomeClasseItem, PreparaItens opens nothing, so the dataset may still be closed here.
    if (!cdsItens.Active()) throw SilentAbort();
    // An unfinished row is discarded, not saved, before the new one starts.
    if (ItemEmEdicao()) cdsItens.Cancel();
    cdsItens.Append();
    cxPageControl3_->setCurrentWidget(tsDadosItem_);
    mudaStatusBotoesItens(true);
  });
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton2Click() {
  qv::ui::guarded([this] { editandoItem(); });
}

// Throws when there is no row, so callers need a guard. A row already in insert or edit keeps its
// state and is just shown again.
void TForm_heranca_cadastro_Ribbon_mestredetalhe::editandoItem() {
  if (!cdsItens.Active() || cdsItens.IsEmpty()) throw SilentAbort();
  if (!ItemEmEdicao()) cdsItens.Edit();
  cxPageControl3_->setCurrentWidget(tsDadosItem_);
  mudaStatusBotoesItens(true);
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton3Click() {
  qv::ui::guarded([this] {
    // Checked before the question, so the user isn't asked to confirm a deletion that can't
    // happen.
    if (!cdsItens.Active() || cdsItens.IsEmpty() || ItemEmEdicao()) throw SilentAbort();
    if (!API::Mensagem("Confirma Exclusão do Item", TmConfirma)) throw SilentAbort();
    cdsItens.Delete();
  });
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton4Click() {
  qv::ui::guarded([this] { confirmaItem(); });
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::confirmaItem() {
  if (!ItemEmEdicao()) throw SilentAbort();
  if (!CampoLigacaoMaster.empty() && !CampoLigacaoDetalhe.empty() && cdsDados.FindField(CampoLigacaoMaster)) {
    // Set before Post, while the row still accepts changes, and replaces whatever the field held.
    // With 42 in the record's link field, the item gets 42, the same key DepoisDeDeEditar loads
    // by.
    if (auto* f = cdsItens.FindField(CampoLigacaoDetalhe)) f->SetValue(cdsDados.FieldByName(CampoLigacaoMaster).Value());
  }
  // If Post throws, the lines below don't run: the editors page stays and save and cancel remain
  // enabled.
  cdsItens.Post();
  cxPageControl3_->setCurrentWidget(tsItens_);
  mudaStatusBotoesItens(false);
}

void TForm_heranca_cadastro_Ribbon_mestredetalhe::dxBarLargeButton5Click() {
  qv::ui::guarded([this] { CancelaItem(); });
}

// With no pending row this just returns to the list.
void TForm_heranca_cadastro_Ribbon_mestredetalhe::CancelaItem() {
  if (ItemEmEdicao()) cdsItens.Cancel();
  cxPageControl3_->setCurrentWidget(tsItens_);
  mudaStatusBotoesItens(false);
}

}  // namespace qv::core::forms
