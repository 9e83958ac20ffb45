/*
 * Maintains the company's commission tables, as a search page and a data page whose editors are
 * bound to cdsDados. The kind in CODCOMISSAOTIPO decides what the data page shows: kind 1 uses the
 * two header percentages, kind 2 the product rows in cdsProdutos. Product rows are read by
 * PesquisaProdutosComissao and changed by typing in the grid or by Replicar, which also logs each
 * replication in replicacoes_. Incluir and Gravar hand these sets to the sales functions and then
 * empty them. The product rows and the log belong together, so the steps that start, save or
 * cancel an edit clear both.
 */
#include "sales/janelas/Form_Cadastro_Comissao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "core/gui/ListasCadastro.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/net/Sessao.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "sales/Comissao.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using enum qv::core::TMensagem;

namespace {

constexpr const char* kPercentual = "##,###,#0.00";

QLabel* Rotulo(const char* texto) { return new QLabel(QString::fromUtf8(texto)); }

// A check box that makes its editor writable, cleared either way.
void LigaFiltro(QCheckBox* caixa, QWidget* editor, std::function<void(bool)> extra = {}) {
  // The editor is the connection's context object, so the link ends when the editor is destroyed.
  // Qt emits toggled only on a change, so the starting read-only or disabled state has to be set
  // by the caller.
  QObject::connect(caixa, &QCheckBox::toggled, editor, [editor, extra](bool marcado) {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
      e->clear();
      e->setReadOnly(!marcado);
    } else {
      editor->setEnabled(marcado);
    }
    // Runs after the editor has changed, so the callback may select a value in a box that has just
    // been enabled.
    if (extra) extra(marcado);
  });
}

}  // namespace

TForm_Cadastro_Comissao::TForm_Cadastro_Comissao(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Comissao"));
  setWindowTitle(QStringLiteral("Cadastro de Comissão"));
  // Closing the window deletes the form, so it must be created with new and not be used after it
  // closes.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TComissaoDados";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  RegistraClassesComissao();

  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The field order is a contract with Pesquisar, which copies the query's columns into these by
  // position. Moving a field here without moving it in the query puts values under the wrong
  // heading.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"CODEXTERNO", ftInteger, 0, "Código"},
                                           {"DESCRICAO", ftString, 60, "Descrição"},
                                           {"TIPOCOMISSAO", ftString, 60, "Tipo Comissão"},
                                           {"CODEMPRESA", ftInteger, 0, "CODEMPRESA", false}});
  // Keeps the results in external code order, so the Last call in Pesquisar lands on the highest
  // code.
  cdsPesquisa.SetIndexFieldNames("CODEXTERNO");
  // ALTERADO is a one-letter mark per row. The grid's dataChanged handler sets it to "D" when a
  // percentage is typed.
  qv::core::gui::DefineGrade(cdsProdutos, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"CODCOMISSAODADOS", ftInteger, 0, "CODCOMISSAODADOS", false},
                                           {"CODPRODUTOCOMISSAODADOS", ftInteger, 0, "CODPRODUTO", false},
                                           {"CODIGOEXTERNOPRODUTO", ftInteger, 0, "Código"},
                                           {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                           {"PERCENTCOMISSAOAVISTA", ftFloat, 0, "Perc. Comis. À Vista"},
                                           {"PERCENTCOMISSAOAPRAZO", ftFloat, 0, "Perc. Comis. À Prazo"},
                                           {"CODGRUPO", ftInteger, 0, "CODGRUPO", false},
                                           {"ALTERADO", ftString, 1, "ALTERADO", false}});
  cdsProdutos.FieldByName("PERCENTCOMISSAOAVISTA").DisplayFormat = kPercentual;
  cdsProdutos.FieldByName("PERCENTCOMISSAOAPRAZO").DisplayFormat = kPercentual;
  // The look-up lists are filled before the combos below are attached to them or built from them.
  ComboGrid("TFuncao", cdsFuncao, Variant(), "");
  ComboGrid("TComissaoTipo", cdsTipo, Variant(), "");
  ComboGrid("TGrupo", cdsGrupo, Variant(), "");

  // ---- search panel ----
  auto* filtros = new QHBoxLayout;
  cbFiltraCodigoComissao = new QCheckBox(QStringLiteral("Filtra Código Comissão"));
  cbFiltraCodigoComissao->setObjectName(QStringLiteral("cbFiltraCodigoComissao"));
  edtFiltroCodigo = new QLineEdit;
  edtFiltroCodigo->setObjectName(QStringLiteral("edtFiltroCodigo"));
  edtFiltroCodigo->setReadOnly(true);
  cbFiltraDescricao = new QCheckBox(QStringLiteral("Filtrar Descrição"));
  cbFiltraDescricao->setObjectName(QStringLiteral("cbFiltraDescricao"));
  edtFiltroDescricao = new QLineEdit;
  edtFiltroDescricao->setObjectName(QStringLiteral("edtFiltroDescricao"));
  edtFiltroDescricao->setReadOnly(true);
  qv::core::gui::Maiusculas(edtFiltroDescricao);
  // The two filters exclude each other: ticking one unticks the other, whose own toggled signal
  // then empties and locks its box. The callback ignores unticking, so the pair cannot loop and
  // both may be off.
  LigaFiltro(cbFiltraCodigoComissao, edtFiltroCodigo, [this](bool m) { if (m) cbFiltraDescricao->setChecked(false); });
  LigaFiltro(cbFiltraDescricao, edtFiltroDescricao, [this](bool m) { if (m) cbFiltraCodigoComissao->setChecked(false); });
  for (QWidget* w : std::initializer_list<QWidget*>{cbFiltraCodigoComissao, edtFiltroCodigo, cbFiltraDescricao,
                                                    edtFiltroDescricao})
    filtros->addWidget(w);
  filtros->addStretch(1);
  // The filter row goes above whatever the inherited panel already holds; a panel without a layout
  // takes the row as its layout.
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) caixa->insertLayout(0, filtros);
  else PainelPesquisa()->setLayout(filtros);

  // ---- data page ----
  auto* coluna = new QVBoxLayout(PaginaDados());
  auto* gerais = new QGroupBox(QStringLiteral("Informações Gerais"));
  gerais->setObjectName(QStringLiteral("gbInformacoesGerais"));
  auto* g = new QGridLayout(gerais);
  // The external code is shown but not typed: it is read-only and the Tab key skips it.
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  auto* descricao = EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO");
  qv::core::gui::Maiusculas(descricao);
  cmbFuncao_ = EditorLigado<DbLookupCombo>("cmbFuncao", cdsDados, "CODFUNCAO");
  cmbFuncao_->SetLookup(&cdsFuncao, "CODIGO", "DESCRICAO");
  cmbTipo_ = EditorLigado<DbLookupCombo>("cmbTipoComissao", cdsDados, "CODCOMISSAOTIPO");
  cmbTipo_->SetLookup(&cdsTipo, "CODIGO", "DESCRICAO");
  g->addWidget(Rotulo("Código"), 0, 0);
  g->addWidget(codigo, 0, 1);
  g->addWidget(Rotulo("Descrição"), 0, 2);
  g->addWidget(descricao, 0, 3, 1, 3);
  g->addWidget(Rotulo("Função"), 1, 0);
  g->addWidget(cmbFuncao_, 1, 1, 1, 2);
  g->addWidget(Rotulo("Tipo Comissão"), 1, 3);
  g->addWidget(cmbTipo_, 1, 4, 1, 2);
  // The percentages share one container so that MostraPercentuais can show or hide them in a
  // single call. It stays hidden until a kind is known.
  percentuais_ = new QWidget;
  percentuais_->setObjectName(QStringLiteral("pnlPercentuais"));
  auto* lp = new QHBoxLayout(percentuais_);
  lp->setContentsMargins(0, 0, 0, 0);
  auto* avista = EditorLigado<DbNumberEdit>("edtPercentualAVista", cdsDados, "PERCENTCOMISSAOAVISTA");
  auto* aprazo = EditorLigado<DbNumberEdit>("edtPercentualAPrazo", cdsDados, "PERCENTCOMISSAOAPRAZO");
  lp->addWidget(Rotulo("Percentual à vista"));
  lp->addWidget(avista);
  lp->addWidget(Rotulo("%"));
  lp->addWidget(Rotulo("Percentual a prazo"));
  lp->addWidget(aprazo);
  lp->addWidget(Rotulo("%"));
  lp->addStretch(1);
  g->addWidget(percentuais_, 2, 0, 1, 6);
  percentuais_->hide();
  coluna->addWidget(gerais);

  auto* abas = abasProdutos_ = new QTabWidget;
  abas->setObjectName(QStringLiteral("pcProdutoIndividual"));
  paginaProdutos_ = new QWidget;
  paginaProdutos_->setObjectName(QStringLiteral("tsProdutoIndividual"));
  abas->addTab(paginaProdutos_, QStringLiteral("Produto Individual"));
  auto* lprod = new QVBoxLayout(paginaProdutos_);
  auto* linha = new QHBoxLayout;
  cbFiltrarGrupo = new QCheckBox(QStringLiteral("Filtrar Grupo"));
  cbFiltrarGrupo->setObjectName(QStringLiteral("cbFiltrarGrupo"));
  cmbGrupo = new QComboBox;
  cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
  cmbGrupo->setMinimumWidth(180);
  qv::core::gui::ListaNaCaixa(cmbGrupo, cdsGrupo);
  cmbGrupo->setEnabled(false);
  cmbGrupo->setCurrentIndex(-1);
  // Ticking selects the first group when there is one. Unticking, or an empty list, leaves the
  // index at -1, which PesquisaProdutosComissao refuses while the filter is on.
  LigaFiltro(cbFiltrarGrupo, cmbGrupo, [this](bool m) { cmbGrupo->setCurrentIndex(m && cmbGrupo->count() ? 0 : -1); });
  btnPesquisarProdutos = new QPushButton(QStringLiteral("Pesquisar"));
  btnPesquisarProdutos->setObjectName(QStringLiteral("btnPesquisarProdutos"));
  edtReplicaAVista = new QLineEdit;
  edtReplicaAVista->setObjectName(QStringLiteral("edtReplicaAVista"));
  edtReplicaAPrazo = new QLineEdit;
  edtReplicaAPrazo->setObjectName(QStringLiteral("edtReplicaAPrazo"));
  for (auto* e : {edtReplicaAVista, edtReplicaAPrazo}) {
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    // Leaving the box rewrites its text with two decimals, and text that is not a number becomes
    // zero. Replicar reads the box again through NumeroDe, so the formatted text must stay
    // readable by it.
    connect(e, &QLineEdit::editingFinished, e, [this, e] {
      e->setText(QString::fromStdString(report::FormatNumber(NumeroDe(e), "###,###,##0.00")));
    });
  }
  auto* replicar = new QPushButton(QStringLiteral("Replicar"));
  replicar->setObjectName(QStringLiteral("btnReplicar"));
  linha->addWidget(cbFiltrarGrupo);
  linha->addWidget(cmbGrupo);
  linha->addWidget(btnPesquisarProdutos);
  linha->addSpacing(16);
  linha->addWidget(Rotulo("Percentual à vista"));
  linha->addWidget(edtReplicaAVista);
  linha->addWidget(Rotulo("%"));
  linha->addWidget(Rotulo("Percentual a prazo"));
  linha->addWidget(edtReplicaAPrazo);
  linha->addWidget(Rotulo("%"));
  linha->addWidget(replicar);
  linha->addStretch(1);
  lprod->addLayout(linha);
  gridProdutos = new QTableView;
  gridProdutos->setObjectName(QStringLiteral("cxGridProdutos"));
  modeloProdutos_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsProdutos);
  // This order fixes the column numbers used for the header below: 1 is the product name, 2 and 3
  // are the percentages.
  modeloProdutos_->SetColunas({"CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "PERCENTCOMISSAOAVISTA", "PERCENTCOMISSAOAPRAZO"});
  modeloProdutos_->SetCamposEditaveis({"PERCENTCOMISSAOAVISTA", "PERCENTCOMISSAOAPRAZO"});
  gridProdutos->setModel(modeloProdutos_.get());
  qv::core::gui::LigaGrid(gridProdutos, modeloProdutos_.get());
  gridProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  for (int c : {2, 3}) gridProdutos->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  lprod->addWidget(gridProdutos, 1);
  coluna->addWidget(abas, 1);
  abasProdutos_->hide();

  // A percentage typed in the grid marks its row "D", so the save stores it as shown.
  connect(modeloProdutos_.get(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& i) {
    const auto campo = modeloProdutos_->CampoDaColuna(i.column());
    if (campo != "PERCENTCOMISSAOAVISTA" && campo != "PERCENTCOMISSAOAPRAZO") return;
    // A row already marked needs no second Edit and Post. The check also ends the handler at once
    // if writing the mark makes the model signal the same row again.
    if (modeloProdutos_->Valor(i.row(), "ALTERADO").AsString() == "D") return;
    // Model rows count from 0 and record numbers from 1, so row 0 is record 1.
    cdsProdutos.SetRecNo(i.row() + 1);
    cdsProdutos.Edit();
    cdsProdutos.FieldByName("ALTERADO").SetValue(Variant("D"));
    cdsProdutos.Post();
  });
  // The activated signal comes only from the user's choice, not from a value set by code, so
  // loading a saved table does not blank its percentages. It also fires when the same item is
  // chosen again.
  connect(cmbTipo_, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { AjustaTipoComissao(); }); });
  // The guard is needed because the search throws AppError when the group is missing, and Qt does
  // not support exceptions that leave a slot.
  connect(btnPesquisarProdutos, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaProdutosComissao(); }); });
  connect(replicar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Replicar(); }); });
}

TForm_Cadastro_Comissao::~TForm_Cadastro_Comissao() {
  // Child widgets are deleted by the QWidget destructor, after the dataset members are gone. The
  // model and the bound editors are therefore detached from their datasets first.
  if (modeloProdutos_) modeloProdutos_->Desliga();
  qv::core::gui::DesligaEditores(this);
}

double TForm_Cadastro_Comissao::NumeroDe(QLineEdit* e) const {
  QString t = e->text().trimmed();
  t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  // "inf" and "nan" read as numbers too; they are no percentage.
  return ok && std::isfinite(v) ? v : 0;
}

bool TForm_Cadastro_Comissao::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando Comissões.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::reports::TConsulta c;
  // This filter applies to every search, whichever check box is ticked.
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  if (cbFiltraCodigoComissao->isChecked()) {
    const auto codigo = edtFiltroCodigo->text().trimmed();
    if (codigo.isEmpty()) {
      edtFiltroCodigo->setFocus();
      throw AppError("Atenção", "Digite o código da comissão!");
    }
    c.SetFiltroView("CODEXTERNO", qv::core::ftInteger, qv::core::tcIgual, Variant(codigo.toLongLong()));
  } else if (cbFiltraDescricao->isChecked()) {
    const auto texto = edtFiltroDescricao->text().trimmed();
    if (texto.isEmpty()) {
      edtFiltroDescricao->setFocus();
      throw AppError("Atenção", "Digite a descrição da comissão");
    }
    c.SetFiltroView("DESCRICAO", qv::core::ftString, qv::core::tcLike, Variant(texto.toStdString()));
  }
  // The query fills a local set first, so if it throws, the previous results stay on screen and
  // cdsPesquisa keeps its own fields and index.
  qv::data::DataSet lidos;
  c.pesquisaComissaoDados(lidos);
  cdsPesquisa.DisableControls();
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    // Copies by position up to the shorter of the two field lists, so a surplus query column is
    // ignored.
    for (int i = 0; i < cdsPesquisa.FieldCount() && i < lidos.FieldCount(); ++i)
      cdsPesquisa.Fields(i).SetValue(lidos.Fields(i).Value());
    cdsPesquisa.Post();
  }
  cdsPesquisa.Last();
  cdsPesquisa.EnableControls();
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Comissao::MostraPercentuais(bool tipo1) {
  percentuais_->setVisible(tipo1);
  abasProdutos_->setVisible(!tipo1);
  // Unticking signals only if the box was ticked, so the combo is also reset directly in the next
  // two lines.
  cbFiltrarGrupo->setChecked(false);
  cmbGrupo->setCurrentIndex(-1);
  cmbGrupo->setEnabled(false);
}

void TForm_Cadastro_Comissao::AjustaTipoComissao() {
  if (!cdsDados.Active() || !cdsDados.FindField("CODCOMISSAOTIPO")) return;
  // An empty dataset is accepted only in insert state, where the new record has not been posted
  // yet.
  if (cdsDados.IsEmpty() && cdsDados.State() != qv::data::DataSetState::dsInsert) return;
  const auto tipo = cdsDados.FieldByName("CODCOMISSAOTIPO").Value().TryInt64().value_or(0);
  // A null kind reads as 0 and returns here too, leaving the screen and the percentages as they
  // were.
  if (tipo != 1 && tipo != 2) return;
  const bool editando = cdsDados.State() != qv::data::DataSetState::dsBrowse;
  if (!editando) cdsDados.Edit();
  // Percentages typed under the previous kind must not carry over. The record is left in edit
  // state, to be posted by the save.
  cdsDados.FieldByName("PERCENTCOMISSAOAVISTA").SetValue(Variant());
  cdsDados.FieldByName("PERCENTCOMISSAOAPRAZO").SetValue(Variant());
  MostraPercentuais(tipo == 1);
  // Kind 1 has no product rows. For kind 2 the list is not read here; the search button does that.
  if (tipo == 1 && cdsProdutos.Active()) cdsProdutos.EmptyDataSet();
}

void TForm_Cadastro_Comissao::PesquisaProdutosComissao() {
  const qv::core::gui::EsperaAberta espera("Pesquisando Produtos.");
  std::optional<std::int64_t> grupo;
  if (cbFiltrarGrupo->isChecked()) {
    if (cmbGrupo->currentIndex() < 0) {
      cmbGrupo->setFocus();
      throw AppError("Atenção", "Selecione o grupo!");
    }
    grupo = cmbGrupo->currentData().toLongLong();
  }
  // A table without a key yet is passed as 0.
  const auto tabela = cdsDados.Active() && !cdsDados.IsEmpty()
                          ? cdsDados.FieldByName("CODIGO").Value().TryInt64().value_or(0)
                          : std::int64_t{0};
  ListaProdutosComissao(cdsProdutos, qv::core::EmpresaLogada(), tabela, grupo);
  // The log describes replications over the list just replaced, so it starts again with the new
  // one.
  replicacoes_.clear();
}

void TForm_Cadastro_Comissao::Replicar() {
  std::optional<std::int64_t> grupo;
  if (cbFiltrarGrupo->isChecked() && cmbGrupo->currentIndex() >= 0) grupo = cmbGrupo->currentData().toLongLong();
  // The result is declared outside the block so that the wait ends before the message box opens.
  TResultadoReplicacao r;
  {
    const qv::core::gui::EsperaAberta espera("Replicando comissões");
    r = ReplicaComissoes(cdsProdutos, NumeroDe(edtReplicaAVista), NumeroDe(edtReplicaAPrazo), grupo);
  }
  // Only a replication that returns a record is logged, in the order made, for Gravar to pass on.
  if (r.replicacao) replicacoes_.push_back(*r.replicacao);
  API::Mensagem(r.mensagem, r.aviso ? TmAdvertencia : TmAviso);
  // The boxes are emptied only after rows have changed, so a refused replication keeps the typed
  // percentages for another try.
  if (!r.aviso && r.linhas > 0) {
    edtReplicaAVista->clear();
    edtReplicaAPrazo->clear();
  }
}

void TForm_Cadastro_Comissao::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  cdsProdutos.EmptyDataSet();
  replicacoes_.clear();
  // Both areas stay hidden until AjustaTipoComissao learns the kind. The controls enabled below
  // may still be locked from an earlier Editando.
  percentuais_->hide();
  abasProdutos_->hide();
  cmbFuncao_->setEnabled(true);
  cmbTipo_->setEnabled(true);
  btnPesquisarProdutos->setEnabled(true);
  if (auto* d = findChild<QLineEdit*>(QStringLiteral("edtDescricao"))) d->setFocus();
}

void TForm_Cadastro_Comissao::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // Function and kind are fixed once a table is saved; only Inserindo unlocks them.
  cmbFuncao_->setEnabled(false);
  cmbTipo_->setEnabled(false);
  const auto tipo = cdsDados.FieldByName("CODCOMISSAOTIPO").Value().TryInt64().value_or(0);
  // Must run before the product search below: it unticks the group filter, so the list is read for
  // all groups.
  MostraPercentuais(tipo == 1);
  cdsProdutos.EmptyDataSet();
  replicacoes_.clear();
  if (tipo == 2) {
    cdsDados.FieldByName("PERCENTCOMISSAOAVISTA").SetValue(Variant(0.0));
    cdsDados.FieldByName("PERCENTCOMISSAOAPRAZO").SetValue(Variant(0.0));
    PesquisaProdutosComissao();
    // The list is already loaded, and pressing the button would read it again and clear
    // replicacoes_.
    btnPesquisarProdutos->setEnabled(false);
  }
}

void TForm_Cadastro_Comissao::Incluir() {
  ValorCampoChaveMasterEmEdicao = IncluiComissao(cdsDados, cdsProdutos);
  ObjetoEdit.reset();
  // Reached only if the insertion did not throw, so after a failure the product rows are still
  // there to retry.
  cdsProdutos.EmptyDataSet();
  replicacoes_.clear();
}

void TForm_Cadastro_Comissao::Gravar() {
  // ObjetoEdit must hold the object being edited, because it is dereferenced here. Its key is read
  // back before the reset.
  GravaComissao(*ObjetoEdit, cdsDados, cdsProdutos, replicacoes_);
  ValorCampoChaveMasterEmEdicao = ObjetoEdit->GetCampo("CODIGO").TryInt64().value_or(0);
  ObjetoEdit.reset();
  cdsProdutos.EmptyDataSet();
  replicacoes_.clear();
}

void TForm_Cadastro_Comissao::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  cdsProdutos.EmptyDataSet();
  replicacoes_.clear();
}

}  // namespace qv::vendas
