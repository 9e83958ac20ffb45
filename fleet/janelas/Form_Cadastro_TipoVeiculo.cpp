/*
 * Edits a vehicle type as master and its axles as detail rows, using the base window's datasets
 * and pages. The three axle buttons are rewired to steps that number a new axle, allow only the
 * last to go and hand the actual row work to the base click methods. A look-up fills the axle kind
 * into the open row. Both saves pass through the check for two axles before the base writes
 * anything.
 */
#include "fleet/janelas/Form_Cadastro_TipoVeiculo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "fleet/records/TipoVeiculo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

namespace qv::frota {

using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::data::DataSetState;
using qv::data::Variant;

TForm_Cadastro_TipoVeiculo::TForm_Cadastro_TipoVeiculo(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon_mestredetalhe(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_TipoVeiculo"));
  setWindowTitle(QStringLiteral("Cadastro de Tipo de Veículo"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TTipoVeiculo";
  NomeClasseItem = "TEixoVeiculo";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODTIPOVEICULO";
  // AposPesquisar sets the order of the search rows itself.
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"DESCRICAO", qv::core::ftString, 60, "Descrição"}});
  PreparaItens();
  // Hiding every column first and then showing three keeps the key columns, such as CODEIXO and
  // CODEMPRESA, out of the axle grid, along with any field the item record gains later.
  for (int i = 0; i < cdsItens.FieldCount(); ++i) cdsItens.Fields(i).Visible = false;
  const std::pair<const char*, const char*> colunas[] = {{"ORDEM", "Ordem"}, {"NOMEEIXO", "Eixo"}, {"TRACAO", "Tracionado"}};
  for (const auto& [campo, legenda] : colunas) {
    auto& f = cdsItens.FieldByName(campo);
    f.Visible = true;
    f.DisplayLabel = legenda;
  }

  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QStringLiteral("Descrição"), EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO"));

  // The axle's editors.
  auto* item = new QFormLayout;
  auto* ordem = EditorLigado<DbEdit>("edtOrdem", cdsItens, "ORDEM");
  ordem->setReadOnly(true);
  item->addRow(QStringLiteral("Ordem"), ordem);
  edtCodEixo = new TButtonEdit;
  edtCodEixo->setObjectName(QStringLiteral("edtCodEixo"));
  edtCodEixo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodEixo));
  auto* nomeEixo = EditorLigado<DbEdit>("edtNomeEixo", cdsItens, "NOMEEIXO");
  nomeEixo->setReadOnly(true);
  nomeEixo->setFocusPolicy(Qt::NoFocus);
  auto* eixo = new QHBoxLayout;
  eixo->addWidget(edtCodEixo);
  eixo->addWidget(nomeEixo, 1);
  item->addRow(QStringLiteral("Eixo"), eixo);
  chkTracao = EditorLigado<DbCheckBox>("chkTracao", cdsItens, "TRACAO");
  chkTracao->setText(QStringLiteral("Eixo Tracionado"));
  item->addRow(QString(), chkTracao);
  auto* painel = AbaDadosItem();
  // A widget holds one layout at a time, so the page's own box layout is extended when it has one,
  // and a new one is made only when the cast gives null.
  auto* caixa = qobject_cast<QBoxLayout*>(painel->layout());
  if (!caixa) caixa = new QVBoxLayout(painel);
  caixa->addLayout(item);
  caixa->addStretch();
  qv::core::gui::AoInformarCodigo(edtCodEixo, [this] { PesquisaTipoEixo(false); });
  connect(edtCodEixo, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaTipoEixo(true); }); });
  // The axle rows follow the steps of this window: their buttons are given its own.
  const std::pair<const char*, void (TForm_Cadastro_TipoVeiculo::*)()> passos[] = {
      {"dxBarLargeButton1", &TForm_Cadastro_TipoVeiculo::InserirEixo},
      {"dxBarLargeButton3", &TForm_Cadastro_TipoVeiculo::ExcluirEixo},
      {"dxBarLargeButton4", &TForm_Cadastro_TipoVeiculo::SalvarEixo}};
  for (const auto& [nome, passo] : passos)
    if (auto* b = BarraItens()->findChild<QToolButton*>(QString::fromLatin1(nome))) {
      // The base class's slots belong to this same object, so disconnecting the button from this
      // window removes them. Without it one click would run the base step as well as the step of
      // this window.
      b->disconnect(this);
      connect(b, &QToolButton::clicked, this, [this, passo] { qv::ui::guarded([this, passo] { (this->*passo)(); }); });
    }
}

void TForm_Cadastro_TipoVeiculo::Inserindo() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Inserindo();
  // Rows left from the type shown before would otherwise be taken as axles of the new one.
  if (cdsItens.Active()) cdsItens.EmptyDataSet();
}

void TForm_Cadastro_TipoVeiculo::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::cxPageControl1Change();
  // Coming back to the data page shows the list of axles again, even if the axle's editors were
  // open when the page was left.
  if (PageControl()->currentWidget() == AbaDados()) PaginasItens()->setCurrentWidget(AbaItens());
  update();
}

void TForm_Cadastro_TipoVeiculo::AposPesquisar() {
  if (cdsPesquisa.Active() && cdsPesquisa.FindField("CODIGOEXTERNO")) {
    cdsPesquisa.SetIndexFieldNames("CODIGOEXTERNO");
    // The rows are in ascending order of CODIGOEXTERNO, so the cursor lands on the highest code.
    if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  }
}

void TForm_Cadastro_TipoVeiculo::InserirEixo() {
  PreparaItens();
  // An open row is dropped before counting, so that only posted axles count: with two posted and a
  // third half typed, eixos is 2 and the new axle becomes number 3.
  if (cdsItens.State() == DataSetState::dsInsert || cdsItens.State() == DataSetState::dsEdit) cdsItens.Cancel();
  const int eixos = cdsItens.RecordCount();
  dxBarLargeButton1Click();
  // The base step may end without opening a new row; writing the fields then would touch another
  // axle or fail.
  if (cdsItens.State() != DataSetState::dsInsert) return;
  cdsItens.FieldByName("ORDEM").SetValue(Variant(eixos + 1));
  cdsItens.FieldByName("TRACAO").SetValue(Variant("N"));
  // Items are checked before the record stamps them.
  cdsItens.FieldByName("CODEMPRESA").SetValue(Variant(qv::core::EmpresaLogada()));
  edtCodEixo->clear();
  edtCodEixo->setFocus();
}

void TForm_Cadastro_TipoVeiculo::ExcluirEixo() {
  if (!cdsItens.Active() || cdsItens.IsEmpty()) return;
  // Taking out a middle axle would break the numbering: of axles 1, 2 and 3, removing 2 leaves 1
  // and 3, and the next insert would count two rows and give out 3 again.
  if (cdsItens.RecNo() != cdsItens.RecordCount()) {
    API::Mensagem("Só é possível remover o último registro", TMensagem::TmAviso);
    return;
  }
  dxBarLargeButton3Click();
}

void TForm_Cadastro_TipoVeiculo::SalvarEixo() {
  // The check box's value is posted when the focus reaches it.
  chkTracao->setFocus();
  dxBarLargeButton4Click();
}

void TForm_Cadastro_TipoVeiculo::PesquisaTipoEixo(bool botao) {
  const std::string texto = edtCodEixo->text().trimmed().toStdString();
  std::unique_ptr<TClasseBase> tipo;
  // A typed code is read directly; an empty editor, an unknown code or a click on the button leads
  // to the pick window.
  if (!botao && !texto.empty()) {
    auto busca = std::make_unique<TTipoEixo>();
    if (busca->Read(texto)) tipo = std::move(busca);
  }
  if (!tipo) tipo = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<TTipoEixo>());
  // A posted row has to be put in edit before its fields are written; a row being inserted is
  // already open.
  if (cdsItens.State() == DataSetState::dsBrowse) cdsItens.Edit();
  // Leaving the pick window without a choice also clears the axle kind the row had, so code and
  // name never stand for different kinds.
  if (!tipo || tipo->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    cdsItens.FieldByName("CODEIXO").SetValue(Variant::Null());
    cdsItens.FieldByName("NOMEEIXO").SetValue(Variant::Null());
    edtCodEixo->setFocus();
    return;
  }
  cdsItens.FieldByName("CODEIXO").SetValue(tipo->GetCampo("CODIGO"));
  cdsItens.FieldByName("NOMEEIXO").SetValue(tipo->GetCampo("DESCRICAO"));
  edtCodEixo->setText(QString::fromStdString(tipo->GetCampo("CODIGO").AsString()));
}

void TForm_Cadastro_TipoVeiculo::ExigeDoisEixos() {
  // An axle still open does not count: one posted axle plus one being typed gives 1, and the save
  // is refused. The exception is what keeps the base save from running once the message has been
  // shown.
  if (cdsItens.State() == DataSetState::dsInsert || cdsItens.State() == DataSetState::dsEdit) cdsItens.Cancel();
  if (cdsItens.Active() && cdsItens.RecordCount() >= 2) return;
  API::Mensagem("Os Tipos de Veículo devem conter no mínimo 2 eixos !", TMensagem::TmAviso);
  throw qv::core::SilentAbort();
}

void TForm_Cadastro_TipoVeiculo::Incluir() {
  ExigeDoisEixos();
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Incluir();
}

void TForm_Cadastro_TipoVeiculo::Gravar() {
  ExigeDoisEixos();
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Gravar();
}

}  // namespace qv::frota
