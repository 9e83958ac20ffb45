/*
 * Lets the user search, create and change a grid together with its allowed values, on top of the
 * master-detail base form. The constructor binds the grid's description to cdsDados and the values
 * panel to cdsItens, and mudaStatusBotoesItens switches between the list of values and the panel.
 * A value goes from the panel into cdsItens through GravarValor. The base form's Incluir and
 * Gravar then save the grid, after ExigeValores has refused one without values. For a new grid,
 * Incluir also obtains the key before calling the base.
 */
#include "registers/janelas/Form_Cadastro_Grade.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <string>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using namespace qv::core;
using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::EditorLigado;
using qv::data::DataSetState;

TForm_Cadastro_Grade::TForm_Cadastro_Grade(QWidget* parent) : TForm_heranca_cadastro_Ribbon_mestredetalhe(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Grade"));
  setWindowTitle(QStringLiteral("Cadastro Grade"));
  // Closing the window deletes it, so it has to be created with new and no pointer to it may be
  // used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TGrade";
  NomeClasseItem = "TGradeItem";
  // A value belongs to the grid whose CODIGO equals its CODGRADE, which is why Incluir needs the
  // grid's key before the values are saved.
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODGRADE";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código interno", false},
                                     {"DESCRICAO", ftString, 50, "Descrição"},
                                     {"VALORES", ftString, 500, "Valores"}});
  PreparaItens();
  for (const char* oculto : {"CODIGO", "CODGRADE", "TIPO"})
    if (auto* f = cdsItens.FindField(oculto)) f->Visible = false;
  if (auto* f = cdsItens.FindField("DESCRICAO")) f->DisplayLabel = "Valores Permitidos";

  // The values panel replaces the item bar: its own buttons sit beside the values.
  BarraItens()->hide();
  auto* form = new QFormLayout(PaginaDados());
  form->addRow(QStringLiteral("Tipo"), EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO"));

  btnAdicionar = new QPushButton(QStringLiteral("Adicionar"));
  btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
  btnAlterar = new QPushButton(QStringLiteral("Alterar"));
  btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
  btnExcluir = new QPushButton(QStringLiteral("Excluir"));
  btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
  auto* botoesItens = new QHBoxLayout;
  for (auto* b : {btnAdicionar, btnAlterar, btnExcluir}) botoesItens->addWidget(b);
  botoesItens->addStretch();
  // A page that already has a box layout gets the buttons at index 0, above its content. A page
  // without one gets a new column here, and the values' list then has to be added by hand under
  // the buttons.
  if (auto* caixa = qobject_cast<QBoxLayout*>(AbaItens()->layout())) {
    caixa->insertLayout(0, botoesItens);
  } else {
    auto* nova = new QVBoxLayout(AbaItens());
    nova->addLayout(botoesItens);
    nova->addWidget(GridItens());
  }
  connect(btnAdicionar, &QPushButton::clicked, this, &TForm_Cadastro_Grade::dxBarLargeButton1Click);
  connect(btnAlterar, &QPushButton::clicked, this, &TForm_Cadastro_Grade::dxBarLargeButton2Click);
  connect(btnExcluir, &QPushButton::clicked, this, &TForm_Cadastro_Grade::dxBarLargeButton3Click);

  auto* painel = AbaDadosItem();
  PaginasItens()->setTabText(PaginasItens()->indexOf(painel), QStringLiteral("Valores"));
  auto* valores = new QFormLayout;
  auto* descricao = EditorLigado<DbEdit>("edtValorDescricao", cdsItens, "DESCRICAO");
  auto* sigla = EditorLigado<DbEdit>("edtSigla", cdsItens, "SIGLA");
  sigla->setMaxLength(3);
  valores->addRow(QStringLiteral("Valores Permitidos (exemplo: Grande, número 38, Azul )"), descricao);
  valores->addRow(QStringLiteral("Sigla (exemplo: GR, 38, AZ )"), sigla);
  btnGravarValor = new QPushButton(QStringLiteral("Gravar"));
  btnGravarValor->setObjectName(QStringLiteral("btnGravarValor"));
  btnCancelarValor = new QPushButton(QStringLiteral("Cancelar"));
  btnCancelarValor->setObjectName(QStringLiteral("btnCancelarValor"));
  auto* botoesValor = new QHBoxLayout;
  botoesValor->addStretch();
  botoesValor->addWidget(btnGravarValor);
  botoesValor->addWidget(btnCancelarValor);
  auto* caixaPainel = qobject_cast<QBoxLayout*>(painel->layout());
  if (!caixaPainel) caixaPainel = new QVBoxLayout(painel);
  caixaPainel->addLayout(valores);
  caixaPainel->addLayout(botoesValor);
  caixaPainel->addStretch();
  connect(btnGravarValor, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { GravarValor(); }); });
  connect(btnCancelarValor, &QPushButton::clicked, this, &TForm_Cadastro_Grade::dxBarLargeButton5Click);
  // Starts with the panel closed. This has to come after both panel buttons exist, because
  // mudaStatusBotoesItens uses them as soon as btnAdicionar is set.
  mudaStatusBotoesItens(false);
}

// Searches only the session's network. A blank quick filter adds no condition on the description,
// so it lists the network's grids. The cursor ends on the last row found, and the result tells
// whether there was one.
bool TForm_Cadastro_Grade::Pesquisar() {
  janelas::Espera espera("Pesquisando Grade.");
  qv::reports::TConsulta q;
  q.SetFiltroView("CODIGOREDE", ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
  const std::string texto = TextoFiltroRapido()->text().trimmed().toStdString();
  if (!texto.empty()) q.SetFiltroView("DESCRICAO", ftString, tcLike, Variant(texto));
  q.pesquisaGrade(cdsPesquisa);
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// The values of the grid shown before are emptied first, or the new grid would start with them. A
// value still being typed is cancelled, not posted.
void TForm_Cadastro_Grade::Novo() {
  if (cdsItens.Active()) {
    if (cdsItens.State() != DataSetState::dsBrowse) cdsItens.Cancel();
    cdsItens.EmptyDataSet();
  }
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Novo();
}

// The bar is hidden again after the base handler, so whatever that does to it, only the panel's
// own buttons remain.
void TForm_Cadastro_Grade::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::cxPageControl1Change();
  BarraItens()->hide();
}

void TForm_Cadastro_Grade::mudaStatusBotoesItens(bool editando) {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::mudaStatusBotoesItens(editando);
  // The base can call this before the constructor has made the buttons; btnAdicionar is null until
  // then.
  if (!btnAdicionar) return;
  // While a value is being typed the list and its three buttons are locked, so the current row of
  // cdsItens cannot change under the panel.
  for (QWidget* w : {static_cast<QWidget*>(btnAdicionar), static_cast<QWidget*>(btnAlterar),
                     static_cast<QWidget*>(btnExcluir), static_cast<QWidget*>(GridItens())})
    w->setEnabled(!editando);
  btnGravarValor->setVisible(editando);
  btnCancelarValor->setVisible(editando);
  AbaDadosItem()->setEnabled(editando);
}

// Does nothing unless a value is being inserted or edited. With only the sigla missing, the
// message lists " - Sigla." and the row stays open for correction.
void TForm_Cadastro_Grade::GravarValor() {
  if (cdsItens.State() != DataSetState::dsInsert && cdsItens.State() != DataSetState::dsEdit) return;
  std::string faltam;
  if (cdsItens.FieldByName("DESCRICAO").AsString().empty()) faltam += " - Descrição. \n";
  if (cdsItens.FieldByName("SIGLA").AsString().empty()) faltam += " - Sigla. \n";
  if (!faltam.empty()) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltam, TmAdvertencia);
    return;
  }
  // Read before confirmaItem, which ends the insert; afterwards a new value could not be told from
  // a changed one. Only a new one opens the next.
  const bool novo = cdsItens.State() == DataSetState::dsInsert;
  confirmaItem();
  if (novo) dxBarLargeButton1Click();
}

// A value typed but not recorded with the panel's "Gravar" is dropped before the check, so it does
// not count: a grid with just that one is refused. SilentAbort then stops the caller, the user
// having already seen the message.
void TForm_Cadastro_Grade::ExigeValores() {
  if (cdsItens.State() != DataSetState::dsBrowse) cdsItens.Cancel();
  if (!cdsItens.Active() || cdsItens.IsEmpty()) {
    API::Mensagem("Valores da grade não informados!", TmAdvertencia);
    throw SilentAbort();
  }
}

void TForm_Cadastro_Grade::Incluir() {
  // Checked before the key is drawn, so a grid refused for lack of values uses up no number of the
  // sequence.
  ExigeValores();
  // The values need the grid's key before the insert to point at their grid, so it is drawn first,
  // from the table's own sequence. "Highest plus one" saw only this network's grids (the others'
  // are hidden from its session) and gave a key another network's grid, or the next row the table
  // numbered itself, already had.
  if (cdsDados.FieldByName("CODIGO").Value().TryInt64().value_or(0) <= 0) {
    auto grade = TRegistroClasses::CriaOuGenerica(NomeClasse);
    const Variant chave = grade->ChaveNova();
    if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
    cdsDados.FieldByName("CODIGO").SetValue(chave);
    cdsDados.Post();
  }
  try {
    TForm_heranca_cadastro_Ribbon_mestredetalhe::Incluir();
  } catch (...) {
    // A refused save is typed again: the next try takes a fresh key.
    if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
    // An empty CODIGO reads as 0 in the test above, which is what makes the next try draw a key.
    // The exception goes on to the caller, so the save still counts as failed.
    cdsDados.FieldByName("CODIGO").SetValue(Variant());
    throw;
  }
}

// Changing a grid follows the same rule as creating one: it cannot be saved with its last value
// removed.
void TForm_Cadastro_Grade::Gravar() {
  ExigeValores();
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Gravar();
}

}  // namespace qv::registers
