/*
 * Runs the window in which contributions are searched, entered line by line, finalised and
 * printed. The search page lists them in cdsPesquisa; on the data page cdsDados holds the header,
 * cdsLinha the line being typed, cdsLista the stored lines and cdsTotais the sums worked out from
 * them. Lines are stored as they are added or deleted, the first line of a new contribution taking
 * the header with it, and Atualizar writes the header. The flags Alterando, Incluindo and
 * IncluindoItem decide which steps apply, and Limpa turns them off and empties the data page's
 * datasets.
 */
#include "church/janelas/Form_Movimento_Contribuicao_Igreja.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "church/janelas/EditoresIgreja.h"
#include "church/janelas/ImpressaoContribuicao.h"
#include "church/records/Contribuicao.h"
#include "church/records/Igreja.h"
#include "church/records/Membro.h"
#include "core/base/Erros.h"
#include "core/data/AvisoCadastro.h"
#include "core/data/GatewaySQL.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/PesquisaTipada.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "finance/Recibo.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/receber/Cartao.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::igreja {

using qv::core::AppError;
using qv::core::SilentAbort;
using qv::core::TmAdvertencia;
using qv::core::TmAviso;
using qv::core::TmConfirma;
using qv::core::TmErro;
using qv::core::gui::API;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::Variant;
using namespace janelas;

namespace {

// Serves both as the window's object name and as the name under which permissions are looked up,
// so changing it affects both.
constexpr const char* kJanelaContribuicao = "Form_Movimento_Contribuicao_Igreja";

// Answers 0 when the dataset has no row. Callers test keys with > 0, so "no row" and "nothing
// chosen" take the same path.
std::int64_t Inteiro(const DataSet& ds, const char* campo) {
  return TemLinha(ds) ? ds.FieldByName(campo).AsInteger() : 0;
}

// Refuses by exception, so nothing after the call runs without the permission. Callers therefore
// have to run inside qv::ui::guarded.
void Permite(const char* acao) {
  if (!qv::core::gui::VerificaPermissao(kJanelaContribuicao, acao, true)) throw SilentAbort();
}

QDateTime ParaQDateTime(const DateTime& d) {
  return QDateTime(qv::core::gui::ParaQDate(d.GetDate()), qv::core::gui::ParaQTime(d.GetTime()));
}
DateTime DeQDateTime(const QDateTime& d) {
  return DateTime(qv::core::gui::DeQDate(d.date()), qv::core::gui::DeQTime(d.time()));
}

}  // namespace

TForm_Movimento_Contribuicao_Igreja::TForm_Movimento_Contribuicao_Igreja(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(kJanelaContribuicao));
  setWindowTitle(QStringLiteral("Contribuições"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);
  using qv::core::ftDate;
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                           {"CODEXTERNO", ftInteger, 0, "Código"},
                                           {"CODEMPRESA", ftInteger, 0, "Empresa", false},
                                           {"DATACONTRIBUICAO", ftDate, 0, "Data"},
                                           {"DESCRICAO", ftString, 100, "Descrição"},
                                           {"SITTUACAO", ftString, 1, "Situação"},
                                           {"VALORAPRESENTADO", ftFloat, 0, "Valor Apresentado"},
                                           {"VALORAPURADO", ftFloat, 0, "Valor Apurado"},
                                           {"IMPRESSO", ftString, 1, "Impresso", false}});
  if (!cdsPesquisa.Active()) cdsPesquisa.CreateDataSet();
  TContribuicao().CriaCamposCDS(cdsDados, true);
  // The record's own fields come first; the dataset is then closed, given one more field for
  // display and created again. SIT_IMPRESSAO holds the state in words and is filled by
  // MostraNaoLigados.
  cdsDados.Close();
  cdsDados.AddFieldDef("SIT_IMPRESSAO", ftString, 30);
  cdsDados.CreateDataSet();
  // The typed line and the list get the same structure on purpose: AdicionarItem copies the one
  // into the other by field name, so a field added to cdsLista has to exist in cdsLinha too.
  for (auto* ds : {&cdsLinha, &cdsLista}) {
    TcontribuicaoMembro().CriaCamposCDS(*ds, true);
    ds->Close();
    ds->AddFieldDef("TIPOOFERTA_IMPRESSAO", ftString, 60);
    ds->AddFieldDef("FORMA_IMPRESSAO", ftString, 10);
    ds->CreateDataSet();
  }
  cdsTipoOferta.AddFieldDef("CODIGO", ftInteger, 0);
  cdsTipoOferta.AddFieldDef("DESCRICAO", ftString, 60);
  cdsTipoOferta.CreateDataSet();
  qv::core::gui::DefineGrade(cdsTotais, {{"CODIGO", ftInteger, 0, "Código", false},
                                         {"DESCRICAO", ftString, 90, "Descrição"},
                                         {"DESCRICAOFINANCEIRO", ftString, 60, "Tipo", false},
                                         {"VALOR", ftFloat, 0, "Valor"}});
  if (!cdsTotais.Active()) cdsTotais.CreateDataSet();
  // Money as people read it.
  cdsTotais.FieldByName("VALOR").DisplayFormat = "#,##0.00";
  cdsLista.FieldByName("VALORCONTRIBUICAO").DisplayFormat = "#,##0.00";
  for (const char* f : {"VALORAPRESENTADO", "VALORAPURADO"}) cdsPesquisa.FieldByName(f).DisplayFormat = "#,##0.00";
  // The company's offering types; one registered while the window is open is offered too.
  qv::core::ListaDoCadastro(cdsTipoOferta, "TTipoOferta", [](qv::data::DataSet& tipos) {
    // The list is emptied first because this loader runs again when a type is registered;
    // otherwise the earlier types would appear twice.
    tipos.EmptyDataSet();
    TTipoOferta t;
    for (const auto& o : t.BDToList()) {
      tipos.Append();
      tipos.FieldByName("CODIGO").SetValue(o->GetCampo("CODIGO"));
      tipos.FieldByName("DESCRICAO").SetValue(o->GetCampo("DESCRICAO"));
      tipos.Post();
    }
  });

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(4, 4, 4, 4);
  // Has to run before the ribbon is wrapped, since the wrapping finds it by the object name given
  // in MontaFaixa.
  MontaFaixa();
  // Folds what a narrow window has no room for, as every ribbon does.
  raiz->addWidget(qv::ui::RibbonTab::wrap(findChild<QWidget*>(QStringLiteral("dxRibbon1"))));
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("cxPageControl1"));
  // With the tab bar hidden the user cannot change pages by hand; ModoEdicao switches them
  // together with the ribbon groups that belong to each.
  paginas_->tabBar()->hide();
  raiz->addWidget(paginas_, 1);
  MontaPesquisa();
  MontaDados();
  // Needs the ribbon groups, the menu actions, both pages and the inner tabs, so it comes after
  // all the builders.
  ModoEdicao(false);
  qv::core::gui::EnterComoTab(this);
}

// Models and editors let go of the datasets here, because the child widgets are deleted by
// QWidget's destructor, after the members of this class are already gone.
TForm_Movimento_Contribuicao_Igreja::~TForm_Movimento_Contribuicao_Igreja() {
  for (auto* m : {mPesquisa_.get(), mLista_.get(), mTotais_.get()})
    if (m) m->Desliga();
  qv::core::gui::DesligaEditores(this);
}

void TForm_Movimento_Contribuicao_Igreja::MontaFaixa() {
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(0, 0, 0, 0);
  // Connects without a guard because each handler passed here wraps its own body in
  // qv::ui::guarded. A handler that does not would let its exceptions out into Qt's event loop.
  auto botao = [&](qv::ui::RibbonGroup* g, const char* nome, const char* texto,
                   void (TForm_Movimento_Contribuicao_Igreja::*acao)()) {
    auto* b = g->addButton(QString::fromLatin1(nome), QString::fromUtf8(texto));
    connect(b, &QToolButton::clicked, this, [this, acao] { (this->*acao)(); });
    return b;
  };
  grpAcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Ações"), faixa);
  botao(grpAcoes_, "BT_INSERIR", "&Inserir", &TForm_Movimento_Contribuicao_Igreja::BT_INSERIRClick);
  botao(grpAcoes_, "BT_EDITAR", "&Alterar", &TForm_Movimento_Contribuicao_Igreja::BT_EDITARClick);
  botao(grpAcoes_, "BT_EXCLUIR", "&Excluir", &TForm_Movimento_Contribuicao_Igreja::BT_EXCLUIRClick);
  grpEdicao_ = new qv::ui::RibbonGroup(QStringLiteral("Edição"), faixa);
  btnAtualizar_ = botao(grpEdicao_, "btnAtualizar", "&Atualizar", &TForm_Movimento_Contribuicao_Igreja::btnAtualizarClick);
  btnCancelar_ = botao(grpEdicao_, "btnCancelar", "&Cancelar", &TForm_Movimento_Contribuicao_Igreja::btnCancelarClick);
  grpPesquisa_ = new qv::ui::RibbonGroup(QStringLiteral("Pesquisa"), faixa);
  auto* p = grpPesquisa_->addButton(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisar"));
  // The filters go back to their defaults whether the panel is being opened or folded, so a folded
  // panel leaves no hidden filter behind for the next search.
  connect(p, &QToolButton::clicked, this, [this] {
    ResetaPainelPesquisa();
    painelFiltro_->setVisible(!painelFiltro_->isVisible());
  });
  grpOpcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  auto* opcoes = grpOpcoes_->addButton(QStringLiteral("btnOpcoesContribuicao"), QStringLiteral("Opções Contribuição"));
  auto* menu = new QMenu(opcoes);
  menu->setObjectName(QStringLiteral("mnuOpcoesContribuicao"));
  menu->addSection(QStringLiteral("Impressão"));
  auto* imprimir = menu->addAction(QStringLiteral("Imprimir"));
  // ModoEdicao finds the menu's actions by object name and skips one it does not find, so a
  // renamed action would simply stop being enabled and disabled.
  imprimir->setObjectName(QStringLiteral("actImprimir"));
  connect(imprimir, &QAction::triggered, this, [this] { qv::ui::guarded([this] { Imprimir(); }); });
  // The receipt of the gift chosen in the lines of the contribution open on the data page, as the
  // lines' own right-click menu gives it.
  auto* recibo = menu->addAction(QStringLiteral("Imprimir Recibo"));
  recibo->setObjectName(QStringLiteral("actImprimirReciboOpcoes"));
  connect(recibo, &QAction::triggered, this, [this] { qv::ui::guarded([this] { EmiteReciboDasOpcoes(); }); });
  menu->addSection(QStringLiteral("Situação"));
  auto* finalizar = menu->addAction(QStringLiteral("Finalizar"));
  finalizar->setObjectName(QStringLiteral("actFinalizar"));
  connect(finalizar, &QAction::triggered, this, [this] { qv::ui::guarded([this] { Finalizar(); }); });
  opcoes->setMenu(menu);
  // The button does nothing by itself; a click opens the menu at once.
  opcoes->setPopupMode(QToolButton::InstantPopup);
  for (auto* g : {grpAcoes_, grpEdicao_, grpPesquisa_, grpOpcoes_}) linha->addWidget(g);
  linha->addStretch();
}

void TForm_Movimento_Contribuicao_Igreja::MontaPesquisa() {
  tsPesquisa_ = new QWidget(this);
  tsPesquisa_->setObjectName(QStringLiteral("tsPesquisa"));
  auto* v = new QVBoxLayout(tsPesquisa_);
  painelFiltro_ = new QWidget(tsPesquisa_);
  painelFiltro_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* g = new QGridLayout(painelFiltro_);
  cmbSituacao_ = new QComboBox(painelFiltro_);
  cmbSituacao_->setObjectName(QStringLiteral("cmbSituacao"));
  cmbSituacao_->addItems({QStringLiteral("Todos"), QStringLiteral("Em Andamento"), QStringLiteral("Finalizado")});
  g->addWidget(new QLabel(QStringLiteral("Situação"), painelFiltro_), 0, 0);
  g->addWidget(cmbSituacao_, 1, 0);
  cbFiltraCodigo_ = new QCheckBox(QStringLiteral("Filtrar Código"), painelFiltro_);
  cbFiltraCodigo_->setObjectName(QStringLiteral("cbFiltraCodigo"));
  edtFiltroCodigo_ = new QLineEdit(painelFiltro_);
  edtFiltroCodigo_->setObjectName(QStringLiteral("edtFiltroCodigo"));
  // Only a whole number reaches the numeric filter.
  edtFiltroCodigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")),
                                                                 edtFiltroCodigo_));
  cbFiltraData_ = new QCheckBox(QStringLiteral("Filtrar Data"), painelFiltro_);
  cbFiltraData_->setObjectName(QStringLiteral("cbFiltraData"));
  dtInicio_ = new qv::core::gui::DateEdit(painelFiltro_);
  dtInicio_->setObjectName(QStringLiteral("dtInicio"));
  dtFim_ = new qv::core::gui::DateEdit(painelFiltro_);
  dtFim_->setObjectName(QStringLiteral("dtFim"));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  cbFiltraDescricao_ = new QCheckBox(QStringLiteral("Filtrar Descrição"), painelFiltro_);
  cbFiltraDescricao_->setObjectName(QStringLiteral("cbFiltraDescricao"));
  edtFiltroDescricao_ = new QLineEdit(painelFiltro_);
  edtFiltroDescricao_->setObjectName(QStringLiteral("edtFiltroDescricao"));
  g->addWidget(cbFiltraCodigo_, 0, 1);
  g->addWidget(edtFiltroCodigo_, 1, 1);
  g->addWidget(cbFiltraData_, 0, 2, 1, 2);
  g->addWidget(dtInicio_, 1, 2);
  g->addWidget(dtFim_, 1, 3);
  g->addWidget(cbFiltraDescricao_, 0, 4);
  g->addWidget(edtFiltroDescricao_, 1, 4);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), painelFiltro_);
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaContribuicoes(); }); });
  auto* fecha = new QPushButton(QStringLiteral("X"), painelFiltro_);
  fecha->setObjectName(QStringLiteral("btnfechapesquisa"));
  fecha->setAccessibleName(QStringLiteral("Fechar pesquisa"));
  connect(fecha, &QPushButton::clicked, this, [this] {
    ResetaPainelPesquisa();
    painelFiltro_->hide();
  });
  g->addWidget(fecha, 0, 5);
  g->addWidget(pesquisar, 1, 5);
  // The code filter excludes the other two; dates, description and state combine.
  connect(cbFiltraCodigo_, &QCheckBox::toggled, this, [this](bool on) {
    // The boxes switch each other off through their own signals. Ticking the code unticks date and
    // description, whose handlers lock their editors; ticking the date later unticks the code,
    // which clears its text. The chain ends because toggled is sent only on a real change.
    edtFiltroCodigo_->setReadOnly(!on);
    if (!on) {
      edtFiltroCodigo_->clear();
      return;
    }
    cbFiltraData_->setChecked(false);
    cbFiltraDescricao_->setChecked(false);
  });
  connect(cbFiltraData_, &QCheckBox::toggled, this, [this](bool on) {
    // The editors are locked or unlocked before the early return, so an unticked filter keeps its
    // dates on show but read-only.
    dtInicio_->setReadOnly(!on);
    dtFim_->setReadOnly(!on);
    if (!on) return;
    // Each ticking starts again with the last fifteen days: on 20 March the range is 5 March to 20
    // March.
    dtInicio_->setDate(QDate::currentDate().addDays(-15));
    dtFim_->setDate(QDate::currentDate());
    cbFiltraCodigo_->setChecked(false);
  });
  connect(cbFiltraDescricao_, &QCheckBox::toggled, this, [this](bool on) {
    edtFiltroDescricao_->setReadOnly(!on);
    if (!on) {
      edtFiltroDescricao_->clear();
      return;
    }
    cbFiltraCodigo_->setChecked(false);
  });
  v->addWidget(painelFiltro_);
  // GradeLeitura also fills mPesquisa_, which is used just below for the state's text and detached
  // in the destructor.
  auto* grade = qv::core::gui::GradeLeitura("cxGrid1", cdsPesquisa, mPesquisa_,
                                            {"CODEXTERNO", "DATACONTRIBUICAO", "DESCRICAO", "VALORAPRESENTADO",
                                             "VALORAPURADO", "SITTUACAO"});
  grade->setParent(tsPesquisa_);
  // The state as a word, as the data page shows it; its letter is the record's.
  mPesquisa_->SetTextoDoCampo("SITTUACAO", [](const Variant& v) {
    return QString::fromStdString(contribuicao::TextoSituacao(v.AsString()));
  });
  // A double click takes the same path as the "Alterar" button, permission check included.
  connect(grade, &QTableView::doubleClicked, this, [this] { BT_EDITARClick(); });
  v->addWidget(grade, 1);
  paginas_->addTab(tsPesquisa_, QStringLiteral("Pesquisa"));
  ResetaPainelPesquisa();
  painelFiltro_->hide();
}

void TForm_Movimento_Contribuicao_Igreja::ResetaPainelPesquisa() {
  cmbSituacao_->setCurrentIndex(0);
  cbFiltraCodigo_->setChecked(false);
  cbFiltraDescricao_->setChecked(false);
  // Done by hand as well as in the handlers: when the boxes are already unticked, as on the first
  // call, setChecked(false) sends no signal and the editors would stay open for typing.
  edtFiltroCodigo_->setReadOnly(true);
  edtFiltroDescricao_->setReadOnly(true);
  edtFiltroCodigo_->clear();
  edtFiltroDescricao_->clear();
  // Unticked and then ticked so that toggled is certain to fire. If the box were already on,
  // ticking it alone would send nothing and dates changed by the user would survive the reset.
  cbFiltraData_->setChecked(false);
  cbFiltraData_->setChecked(true);
}

QWidget* TForm_Movimento_Contribuicao_Igreja::MontaCabecalho() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("tsDadosContribuicao"));
  auto* g = new QGridLayout(w);
  // Builds a code box with the name beside it. Only the name is bound to the dataset; the code box
  // belongs to the look-up, so MostraNaoLigados has to fill it when the row changes.
  auto codigoNome = [&](const char* editor, const char* nome, const char* campoNome, std::function<void(bool)> busca) {
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(EditorCodigo(this, editor, std::move(busca)));
    auto* n = EditorLigado<DbEdit>(nome, cdsDados, campoNome);
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    h->addWidget(n, 1);
    return h;
  };
  auto* rotuloResponsavel = new QLabel(QStringLiteral("Responsável"));
  g->addWidget(rotuloResponsavel, 0, 0);
  g->addLayout(codigoNome("edtCodResponsavel", "edtNomeResponsavel", "NOMERESPONSAVEL",
                          [this](bool b) { PesquisaResponsavel(b); }),
               0, 1, 1, 3);
  // The caption names the code box (the name beside it is read-only).
  rotuloResponsavel->setBuddy(w->findChild<QLineEdit*>(QStringLiteral("edtCodResponsavel")));
  // Stays empty for a new contribution until its first line is stored, when AdicionarItem reads
  // the number back from the stored header.
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  g->addWidget(new QLabel(QStringLiteral("Código")), 1, 0);
  g->addWidget(codigo, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Data Contribuição")), 1, 2);
  g->addWidget(EditorLigado<DbDateEdit>("edtDataContribuicao", cdsDados, "DATACONTRIBUICAO"), 1, 3);
  auto* descricao = EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO");
  descricao->setMaxLength(100);
  g->addWidget(new QLabel(QStringLiteral("Descrição")), 2, 0);
  g->addWidget(descricao, 2, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Total Apresentado")), 3, 0);
  g->addWidget(EditorLigado<DbNumberEdit>("edtValorApresentado", cdsDados, "VALORAPRESENTADO"), 3, 1);
  // Not typed: CalculaValorApurado writes it from the lines.
  auto* apurado = EditorLigado<DbNumberEdit>("edtValorApurado", cdsDados, "VALORAPURADO");
  apurado->setReadOnly(true);
  apurado->setFocusPolicy(Qt::NoFocus);
  g->addWidget(new QLabel(QStringLiteral("Total Apurado")), 3, 2);
  g->addWidget(apurado, 3, 3);
  // Shows the words in SIT_IMPRESSAO, not the letter in SITUACAO on which the code decides.
  auto* situacao = EditorLigado<DbEdit>("edtSituacao", cdsDados, "SIT_IMPRESSAO");
  situacao->setReadOnly(true);
  situacao->setFocusPolicy(Qt::NoFocus);
  g->addWidget(new QLabel(QStringLiteral("Situação")), 4, 0);
  g->addWidget(situacao, 4, 1);
  auto* testemunhas = new QGroupBox(QStringLiteral("Testemunhas"));
  auto* gt = new QGridLayout(testemunhas);
  gt->addWidget(new QLabel(QStringLiteral("1ª Testemunha")), 0, 0);
  gt->addLayout(codigoNome("edtCodTestemunha1", "edtNomeTestemunha1", "NOMETESTEMUNHA1",
                           [this](bool b) { PesquisaTestemunha(1, b); }),
                0, 1);
  gt->addWidget(new QLabel(QStringLiteral("2ª Testemunha")), 1, 0);
  gt->addLayout(codigoNome("edtCodTestemunha2", "edtNomeTestemunha2", "NOMETESTEMUNHA2",
                           [this](bool b) { PesquisaTestemunha(2, b); }),
                1, 1);
  g->addWidget(testemunhas, 5, 0, 1, 4);
  g->setRowStretch(6, 1);
  return w;
}

QWidget* TForm_Movimento_Contribuicao_Igreja::MontaLinhas() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("tsDadosMembros"));
  auto* v = new QVBoxLayout(w);
  auto* botoes = new QHBoxLayout;
  // Guards the call here, unlike the ribbon's buttons, because the line methods are plain methods
  // that may throw.
  auto novoBotao = [&](const char* nome, const char* texto, void (TForm_Movimento_Contribuicao_Igreja::*acao)()) {
    auto* b = new QPushButton(QString::fromUtf8(texto), w);
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    botoes->addWidget(b);
    return b;
  };
  btnIncluirItem_ = novoBotao("btnIncluirItem", "&Incluir", &TForm_Movimento_Contribuicao_Igreja::IncluirItem);
  btnAdicionarItem_ = novoBotao("btnAdicionarItem", "A&dicionar", &TForm_Movimento_Contribuicao_Igreja::AdicionarItem);
  btnCancelarItem_ = novoBotao("btnCancelarItem", "&Cancelar", &TForm_Movimento_Contribuicao_Igreja::CancelarItem);
  btnExcluirItem_ = novoBotao("btnExcluirItem", "&Excluir", &TForm_Movimento_Contribuicao_Igreja::ExcluirItem);
  botoes->addStretch();
  v->addLayout(botoes);

  auto* corpo = new QHBoxLayout;
  auto* esquerda = new QVBoxLayout;
  editorLinha_ = new QGroupBox(QStringLiteral("Dados"), w);
  editorLinha_->setObjectName(QStringLiteral("grpDados"));
  auto* f = new QGridLayout(editorLinha_);
  auto* membro = new QHBoxLayout;
  membro->addWidget(EditorCodigo(this, "edtCodMembro", [this](bool b) { PesquisaMembro(b); }));
  auto* nome = EditorLigado<DbEdit>("edtNomeMembro", cdsLinha, "NOMEMEMBRO");
  nome->setReadOnly(true);
  nome->setFocusPolicy(Qt::NoFocus);
  membro->addWidget(nome, 1);
  f->addWidget(new QLabel(QStringLiteral("Membro")), 0, 0);
  f->addLayout(membro, 0, 1, 1, 3);
  cmbTipoOferta_ = new QComboBox(editorLinha_);
  cmbTipoOferta_->setObjectName(QStringLiteral("cmbTipoOferta"));
  // The blank entry with key 0 stands for "no type chosen" and must be first, since IncluirItem
  // selects index 0 for each new line.
  cmbTipoOferta_->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  qv::core::gui::ListaNaCaixa(cmbTipoOferta_, cdsTipoOferta);
  connect(cmbTipoOferta_, &QComboBox::currentIndexChanged, this, [this] {
    // Only a line being typed may take the choice. At other times, such as when the list of types
    // is refilled with no line open, the change is ignored.
    if (!IncluindoItem || cdsLinha.State() == DataSetState::dsBrowse) return;
    cdsLinha.FieldByName("CODTIPOOFERTA").SetValue(Variant(cmbTipoOferta_->currentData().toLongLong()));
    // The type's name is stored beside its key so that the list and the totals can show it without
    // another look-up.
    cdsLinha.FieldByName("TIPOOFERTA_IMPRESSAO").SetAsString(cmbTipoOferta_->currentText().toStdString());
  });
  f->addWidget(new QLabel(QStringLiteral("Tipo Oferta")), 1, 0);
  f->addWidget(cmbTipoOferta_, 1, 1);
  edtValor_ = EditorLigado<DbNumberEdit>("edtValorContribuicao", cdsLinha, "VALORCONTRIBUICAO");
  f->addWidget(new QLabel(QStringLiteral("Valor Contribuição")), 1, 2);
  f->addWidget(edtValor_, 1, 3);
  cmbTipoPagamento_ = new QComboBox(editorLinha_);
  cmbTipoPagamento_->setObjectName(QStringLiteral("cmbTipoPagamento"));
  // The order counts: TipoPagamentoMudou treats index 1 as card and any other as cash.
  cmbTipoPagamento_->addItems({QStringLiteral("Dinheiro"), QStringLiteral("Cartão")});
  connect(cmbTipoPagamento_, &QComboBox::currentIndexChanged, this, [this] { qv::ui::guarded([this] { TipoPagamentoMudou(); }); });
  f->addWidget(new QLabel(QStringLiteral("Tipo Pagamento")), 2, 0);
  f->addWidget(cmbTipoPagamento_, 2, 1);
  grupoCartao_ = new QGroupBox(QStringLiteral("Dados do Cartão"), editorLinha_);
  grupoCartao_->setObjectName(QStringLiteral("grpDadosCartao"));
  auto* gc = new QGridLayout(grupoCartao_);
  auto* adm = new QHBoxLayout;
  adm->addWidget(EditorCodigo(this, "edtCodAdministradora", [this](bool b) { PesquisaAdministradora(b); }));
  edtNomeAdministradora_ = new QLineEdit(grupoCartao_);
  edtNomeAdministradora_->setObjectName(QStringLiteral("edtNomeAdministradora"));
  edtNomeAdministradora_->setReadOnly(true);
  edtNomeAdministradora_->setFocusPolicy(Qt::NoFocus);
  adm->addWidget(edtNomeAdministradora_, 1);
  gc->addWidget(new QLabel(QStringLiteral("Administradora")), 0, 0);
  gc->addLayout(adm, 0, 1, 1, 3);
  dtMovimento_ = new qv::core::gui::DateTimeEdit(grupoCartao_);
  dtMovimento_->setObjectName(QStringLiteral("dtMovimento"));
  dtBomPara_ = new qv::core::gui::DateTimeEdit(grupoCartao_);
  dtBomPara_->setObjectName(QStringLiteral("dtBomPara"));
  for (auto* d : {dtMovimento_, dtBomPara_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
  }
  gc->addWidget(new QLabel(QStringLiteral("Movimento")), 1, 0);
  gc->addWidget(dtMovimento_, 1, 1);
  gc->addWidget(new QLabel(QStringLiteral("Bom Para")), 1, 2);
  gc->addWidget(dtBomPara_, 1, 3);
  edtAutorizacao_ = new QLineEdit(grupoCartao_);
  edtAutorizacao_->setObjectName(QStringLiteral("edtAutorizacao"));
  edtAutorizacao_->setMaxLength(10);
  edtParcelas_ = new QLineEdit(grupoCartao_);
  edtParcelas_->setObjectName(QStringLiteral("edtParcelas"));
  // Up to two digits, so 99 is the highest number that can be typed. An empty text is also
  // accepted here and is left for ChecaCartao to judge.
  edtParcelas_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtParcelas_));
  gc->addWidget(new QLabel(QStringLiteral("Autorização")), 2, 0);
  gc->addWidget(edtAutorizacao_, 2, 1);
  gc->addWidget(new QLabel(QStringLiteral("Nº Parcelas")), 2, 2);
  gc->addWidget(edtParcelas_, 2, 3);
  f->addWidget(grupoCartao_, 3, 0, 1, 4);
  esquerda->addWidget(editorLinha_);
  gridLista_ = qv::core::gui::GradeLeitura("grdLista", cdsLista, mLista_,
                                          {"CODEXMEMBRO", "NOMEMEMBRO", "TIPOOFERTA_IMPRESSAO", "VALORCONTRIBUICAO",
                                           "FORMA_IMPRESSAO"},
                                          true);
  cdsLista.FieldByName("CODEXMEMBRO").DisplayLabel = "Código";
  cdsLista.FieldByName("NOMEMEMBRO").DisplayLabel = "Membro";
  cdsLista.FieldByName("TIPOOFERTA_IMPRESSAO").DisplayLabel = "Tipo Oferta";
  cdsLista.FieldByName("VALORCONTRIBUICAO").DisplayLabel = "Valor Contribuição";
  cdsLista.FieldByName("FORMA_IMPRESSAO").DisplayLabel = "Forma Pagamento";
  gridLista_->setParent(w);
  // With this policy Qt builds the right-click menu from the actions added to the grid, so no slot
  // is needed to open it.
  gridLista_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* recibo = new QAction(QStringLiteral("Imprimir Recibo"), gridLista_);
  recibo->setObjectName(QStringLiteral("actImprimirRecibo"));
  connect(recibo, &QAction::triggered, this, [this] { qv::ui::guarded([this] { EmiteRecibo(); }); });
  gridLista_->addAction(recibo);
  esquerda->addWidget(gridLista_, 1);
  corpo->addLayout(esquerda, 5);
  auto* totais = new QGroupBox(QStringLiteral("Totalizadores por Tipo de Oferta"), w);
  auto* vt = new QVBoxLayout(totais);
  auto* gradeTotais = qv::core::gui::GradeLeitura("grdTotais", cdsTotais, mTotais_, {"DESCRICAO", "VALOR"}, true);
  gradeTotais->setParent(totais);
  vt->addWidget(gradeTotais);
  corpo->addWidget(totais, 3);
  v->addLayout(corpo, 1);
  return w;
}

void TForm_Movimento_Contribuicao_Igreja::MontaDados() {
  tsDados_ = new QWidget(this);
  tsDados_->setObjectName(QStringLiteral("tsDados"));
  auto* v = new QVBoxLayout(tsDados_);
  v->setContentsMargins(0, 0, 0, 0);
  abas_ = new QTabWidget(tsDados_);
  abas_->setObjectName(QStringLiteral("pcDados"));
  abas_->addTab(MontaCabecalho(), QStringLiteral("Dados Contribuição"));
  abas_->addTab(MontaLinhas(), QStringLiteral("Dados Membros"));
  // Connected only after both tabs were added, since adding the first one already changes the
  // current tab and would run AbaMudou too early.
  connect(abas_, &QTabWidget::currentChanged, this, [this] { qv::ui::guarded([this] { AbaMudou(); }); });
  v->addWidget(abas_);
  paginas_->addTab(tsDados_, QStringLiteral("Dados"));
  // Starts with the line editor closed. It touches the buttons, the grid and the card group, so it
  // must follow MontaLinhas.
  EditorLinha(false);
}

void TForm_Movimento_Contribuicao_Igreja::ModoEdicao(bool dados) {
  grpAcoes_->setVisible(!dados);
  grpPesquisa_->setVisible(!dados);
  // The options stay on the data page for the receipt of the gift chosen in its lines; what works over
  // the list's contribution waits for the list.
  grpOpcoes_->setVisible(true);
  // Printing and finalising work on the row chosen in the search list, while the receipt needs a
  // line on the data page, so the two sets are enabled in turn.
  for (const char* nome : {"actImprimir", "actFinalizar"})
    if (auto* a = findChild<QAction*>(QString::fromLatin1(nome))) a->setEnabled(!dados);
  if (auto* a = findChild<QAction*>(QStringLiteral("actImprimirReciboOpcoes"))) a->setEnabled(dados);
  grpEdicao_->setVisible(dados);
  paginas_->setCurrentWidget(dados ? tsDados_ : tsPesquisa_);
  // The data page opens on the header tab. If the lines tab was current, this also runs AbaMudou.
  if (dados) abas_->setCurrentIndex(0);
}

void TForm_Movimento_Contribuicao_Igreja::MostraNaoLigados() {
  auto texto = [&](const char* editor, const DataSet& ds, const char* campo) {
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(editor))) {
      const auto n = Inteiro(ds, campo);
      // A missing key shows as an empty box instead of "0", which would look like a typed code.
      // After Limpa there is no row, so all three boxes are blanked.
      e->setText(n > 0 ? QString::number(n) : QString());
    }
  };
  texto("edtCodResponsavel", cdsDados, "CODEXRESPONSAVEL");
  texto("edtCodTestemunha1", cdsDados, "CODEXTESTEMUNHA1");
  texto("edtCodTestemunha2", cdsDados, "CODEXTESTEMUNHA2");
  if (TemLinha(cdsDados)) {
    // Writing the state's words puts the header in edit and leaves it there. With the letter
    // unchanged, only the display field is affected.
    EmEdicao(cdsDados);
    cdsDados.FieldByName("SIT_IMPRESSAO").SetAsString(contribuicao::TextoSituacao(cdsDados.FieldByName("SITUACAO").AsString()));
  }
}

void TForm_Movimento_Contribuicao_Igreja::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A window can be shown many times, for instance after being minimised; the starting state and
  // the first search belong to the first time only.
  if (mostrada_) return;
  mostrada_ = true;
  ModoEdicao(false);
  // Deferred so that the window is shown before the search starts.
  QTimer::singleShot(0, this, [this] {
    // A new contribution may have been started before the timer fired. Searching then would switch
    // to the search page and take the user away from it.
    if (Incluindo) return;
    ResetaPainelPesquisa();
    painelFiltro_->hide();
    qv::ui::guarded([this] { PesquisaContribuicoes(); });
  });
}

// Without changes in progress the window closes without asking. A "Yes" discards what is open on
// the screen, but lines already added stay stored, since Limpa only empties the datasets held
// here.
void TForm_Movimento_Contribuicao_Igreja::closeEvent(QCloseEvent* e) {
  // "No" keeps the window and what was typed.
  if (Alterando && !Cancelar()) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}

// ---- search ----

void TForm_Movimento_Contribuicao_Igreja::PesquisaContribuicoes() {
  // A ticked code filter with an empty box is refused before anything is touched, so the previous
  // result stays in the grid.
  if (cbFiltraCodigo_->isChecked() && Aparado(edtFiltroCodigo_->text()).empty()) {
    edtFiltroCodigo_->setFocus();
    API::Mensagem("Atenção\nDigite o código da contribuição!", TmAdvertencia);
    throw SilentAbort();
  }
  // The wait notice lasts until this object goes out of scope, here the end of the method, also
  // when the search throws.
  qv::ui::EsperaAberta espera("Pesquisando Contribuições.");
  paginas_->setCurrentWidget(tsPesquisa_);
  qv::reports::TConsulta q;
  // Set for each search, whatever the other filters: only the contributions of the logged-in
  // company are listed.
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  if (cbFiltraCodigo_->isChecked()) {
    // The code replaces the other filters, including the state combo, which stays selectable but
    // is ignored. Text that cannot be read as a number is searched as 0.
    q.SetFiltroView("CODEXTERNO", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(qv::data::ParseInteiro(Aparado(edtFiltroCodigo_->text())).value_or(0)));
  } else {
    if (cmbSituacao_->currentText() == QStringLiteral("Em Andamento"))
      q.SetFiltroView("SITTUACAO", qv::core::ftString, qv::core::tcIgual, Variant("A"));
    else if (cmbSituacao_->currentText() == QStringLiteral("Finalizado"))
      q.SetFiltroView("SITTUACAO", qv::core::ftString, qv::core::tcIgual, Variant("F"));
    // The range covers whole days, from 00:00:00 on the first to 23:59:59 on the last. With an end
    // date of 20 March, a row dated that day at 18:30 is still found.
    if (cbFiltraData_->isChecked())
      q.SetFiltroView("DATACONTRIBUICAO", qv::core::ftDateTime, qv::core::tcBetween,
                      Variant(DateTime(qv::core::gui::DeQDate(dtInicio_->date()), qv::data::Time(0, 0, 0))),
                      Variant(DateTime(qv::core::gui::DeQDate(dtFim_->date()), qv::data::Time(23, 59, 59))));
    // A ticked description left empty is ignored, unlike the code, which is refused.
    if (cbFiltraDescricao_->isChecked() && !Aparado(edtFiltroDescricao_->text()).empty())
      q.SetFiltroView("DESCRICAO", qv::core::ftString, qv::core::tcLike,
                      Variant(Aparado(edtFiltroDescricao_->text())));
  }
  cdsPesquisa.EmptyDataSet();
  q.PesquisaContribuicao(cdsPesquisa);
  // Leaves the cursor on the last row, which is therefore the one that edit, delete, print and
  // finalise act on until another is chosen.
  cdsPesquisa.Last();
}

// ---- the contribution ----

void TForm_Movimento_Contribuicao_Igreja::Limpa() {
  // Brings the data page back to "nothing open" without touching storage. A row still in edit or
  // insert is cancelled before its dataset is emptied, so nothing half-typed is kept.
  for (auto* ds : {&cdsDados, &cdsLinha, &cdsLista, &cdsTotais}) {
    if (ds->State() != DataSetState::dsBrowse) ds->Cancel();
    ds->EmptyDataSet();
  }
  IncluindoItem = false;
  EditorLinha(false);
  vContribuicao.reset();
  // Callers that open a contribution must set these flags after calling Limpa, not before, or they
  // are lost here.
  Alterando = Incluindo = false;
  // Comes last because it reads cdsDados: with the rows gone it blanks the code boxes, which are
  // not bound to the dataset.
  MostraNaoLigados();
}

void TForm_Movimento_Contribuicao_Igreja::BT_INSERIRClick() {
  qv::ui::guarded([this] {
    Permite("Inserir");
    Limpa();
    cdsDados.Append();
    // The key is taken before anything is stored because each line refers to it through
    // CODIGOCONTRIBUICAO, and the first line is stored together with the header.
    cdsDados.FieldByName("CODIGO").SetValue(Variant(TContribuicao().ChaveNova()));
    cdsDados.FieldByName("DATACONTRIBUICAO").SetValue(Variant(Date::Hoje()));
    // Neither "A" nor "F", the letters the state combo searches for.
    cdsDados.FieldByName("SITUACAO").SetAsString("I");
    cdsDados.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
    cdsDados.FieldByName("VALORAPRESENTADO").SetValue(Variant(0.0));
    Alterando = Incluindo = true;
    ModoEdicao(true);
    MostraNaoLigados();
    // Editing an earlier contribution may have left this box read-only and, if it was finalised,
    // the buttons below disabled, so both are reset here.
    findChild<QLineEdit*>(QStringLiteral("edtValorApresentado"))->setReadOnly(false);
    for (QWidget* b : std::initializer_list<QWidget*>{btnAtualizar_, btnIncluirItem_, btnExcluirItem_}) b->setEnabled(true);
    HabilitaCancelamentoContribuicao();
    findChild<QWidget*>(QStringLiteral("edtCodResponsavel"))->setFocus();
  });
}

// Fills the list from the stored lines. Fields are matched by name and those the record lacks are
// skipped, so the display fields have to be worked out for each line afterwards.
void TForm_Movimento_Contribuicao_Igreja::PoeLinhasNaLista(const qv::core::TListaObjetos& linhas) {
  cdsLista.EmptyDataSet();
  for (const auto& l : linhas) {
    cdsLista.Append();
    for (int i = 0; i < cdsLista.FieldCount(); ++i) {
      const std::string nome = cdsLista.Fields(i).FieldName();
      if (l->CampoExiste(nome)) cdsLista.Fields(i).SetValue(l->GetCampo(nome));
    }
    // A gift may have no member; it is stored with no key and shown under the fixed name for
    // unidentified givers.
    if (Inteiro(cdsLista, "CODMEMBRO") <= 0)
      cdsLista.FieldByName("NOMEMEMBRO").SetAsString(std::string(contribuicao::kNaoIdentificado));
    // A type that is not in the loaded list leaves the name as it is, and the line is still shown.
    if (cdsTipoOferta.Locate("CODIGO", {Variant(Inteiro(cdsLista, "CODTIPOOFERTA"))}))
      cdsLista.FieldByName("TIPOOFERTA_IMPRESSAO").SetValue(cdsTipoOferta.FieldByName("DESCRICAO").Value());
    cdsLista.FieldByName("FORMA_IMPRESSAO")
        .SetAsString(Inteiro(cdsLista, "FORMAPAGAMENTO") == TcontribuicaoMembro::kCartao ? "Cartão" : "Dinheiro");
    cdsLista.Post();
  }
}

void TForm_Movimento_Contribuicao_Igreja::BT_EDITARClick() {
  qv::ui::guarded([this] {
    Permite("Alterar");
    if (!TemLinha(cdsPesquisa)) {
      API::Mensagem("Informe uma contribuição para continuar!", TmAdvertencia);
      return;
    }
    {
      // The wait notice ends with this block, so it is gone before the message about a finalised
      // contribution appears.
      qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
      Limpa();
      vContribuicao = std::make_unique<TContribuicao>();
      // If the contribution can no longer be read, the exception leaves before Alterando is set
      // and before the page changes, so the user stays on the list.
      if (!vContribuicao->Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw AppError("Registro não localizado");
      vContribuicao->ObjectToClientDataSet(cdsDados);
      EmEdicao(cdsDados);
      // Whoever opens the contribution becomes the user on its header, which is stored if the
      // header is saved.
      cdsDados.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
      PoeLinhasNaLista(vContribuicao->ListaDadosContribuicaoMembro);
      // Set only now because Limpa above turned it off. From here on, closing the window asks
      // first.
      Alterando = true;
      // A presented value above zero can no longer be typed over: 150,00 is locked, while 0,00
      // stays open until an amount is given.
      findChild<QLineEdit*>(QStringLiteral("edtValorApresentado"))
          ->setReadOnly(cdsDados.FieldByName("VALORAPRESENTADO").AsCurrency() > Currency());
      // Total and sums are worked out again from the lines just loaded instead of being taken from
      // the stored header.
      CalculaValorApurado();
      CalculaTotaisTipoOferta();
      ModoEdicao(true);
      MostraNaoLigados();
    }
    // A finalised contribution still opens for reading, but saving, adding and deleting lines are
    // switched off.
    const bool finalizada = cdsDados.FieldByName("SITUACAO").AsString() == TContribuicao::kFinalizada;
    for (QWidget* b : std::initializer_list<QWidget*>{btnAtualizar_, btnIncluirItem_, btnExcluirItem_})
      b->setEnabled(!finalizada);
    if (finalizada) API::Mensagem("Contribuição já finalizada, alteração não permitida!", TmAviso);
    HabilitaCancelamentoContribuicao();
  });
}

void TForm_Movimento_Contribuicao_Igreja::BT_EXCLUIRClick() {
  qv::ui::guarded([this] {
    Permite("Excluir");
    if (!TemLinha(cdsPesquisa)) {
      API::Mensagem("Informe contribuição para continuar!", TmAdvertencia);
      return;
    }
    if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return;
    {
      // The notice covers only the deletion. If that throws, the search below is skipped and the
      // list stays as it was.
      qv::ui::EsperaAberta espera("Excluindo Contribuição...");
      contribuicao::Exclui(cdsPesquisa.FieldByName("CODIGO").AsInteger());
    }
    // Searches again with the filters as they stand, so the deleted row leaves the list.
    PesquisaContribuicoes();
  });
}

bool TForm_Movimento_Contribuicao_Igreja::Cancelar() {
  // Answering "No" returns before anything changes. closeEvent relies on this to keep both the
  // window and the typed data.
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return false;
  Limpa();
  // A finalised contribution had these disabled; they must be usable for the next one opened.
  for (QWidget* b : std::initializer_list<QWidget*>{btnAtualizar_, btnIncluirItem_, btnExcluirItem_}) b->setEnabled(true);
  ModoEdicao(false);
  return true;
}

void TForm_Movimento_Contribuicao_Igreja::btnCancelarClick() {
  qv::ui::guarded([this] { Cancelar(); });
}

void TForm_Movimento_Contribuicao_Igreja::HabilitaCancelamentoContribuicao() {
  const bool vazia = cdsLista.IsEmpty();
  const bool andamento = TemLinha(cdsDados) && cdsDados.FieldByName("SITUACAO").AsString() == TContribuicao::kAndamento;
  // Cancelling is offered only while no line exists and the contribution is not yet in progress. A
  // new one shows the button; once its first line is stored, the button goes away, because part of
  // the contribution is already saved.
  btnCancelar_->setVisible(vazia && !andamento);
}

void TForm_Movimento_Contribuicao_Igreja::AbaMudou() {
  // Leaving the lines tab with a line half typed drops that line, so an open editor is not left
  // behind on a tab out of sight.
  if (abas_->currentWidget()->objectName() != QStringLiteral("tsDadosMembros") && IncluindoItem) CancelarItem();
  // Limited to editing because the calculation puts the header in edit.
  if (Alterando) CalculaValorApurado();
  CalculaTotaisTipoOferta();
}

// Adds up the lines and writes the sum to the header, which stays in edit and is not stored by
// this. Lines of 50,00, 30,00 and 20,00 give 100,00; an empty list gives zero. The loop leaves the
// list's cursor past the last line.
void TForm_Movimento_Contribuicao_Igreja::CalculaValorApurado() {
  qv::ui::EsperaAberta espera("Calculando valor apurado!");
  Currency total;
  for (cdsLista.First(); !cdsLista.Eof(); cdsLista.Next())
    total = total + cdsLista.FieldByName("VALORCONTRIBUICAO").AsCurrency();
  if (!TemLinha(cdsDados)) return;
  EmEdicao(cdsDados);
  cdsDados.FieldByName("VALORAPURADO").SetValue(Variant(total));
}

void TForm_Movimento_Contribuicao_Igreja::CalculaTotaisTipoOferta() {
  // An empty list returns before the old sums are removed, which is why ExcluirItem empties
  // cdsTotais itself after deleting the last line.
  if (cdsLista.IsEmpty()) return;
  qv::ui::EsperaAberta espera("Calculando valor apurado!");
  std::vector<contribuicao::Linha> linhas;
  for (cdsLista.First(); !cdsLista.Eof(); cdsLista.Next()) {
    contribuicao::Linha l;
    l.codTipoOferta = Inteiro(cdsLista, "CODTIPOOFERTA");
    l.tipoOferta = cdsLista.FieldByName("TIPOOFERTA_IMPRESSAO").AsString();
    // Tells apart gifts from an identified member and gifts without one; a key of 0 counts as
    // without.
    l.comMembro = Inteiro(cdsLista, "CODMEMBRO") > 0;
    l.valor = cdsLista.FieldByName("VALORCONTRIBUICAO").AsCurrency();
    l.formaPagamento = qv::text::Estreito<int>(Inteiro(cdsLista, "FORMAPAGAMENTO"), "FORMAPAGAMENTO");
    linhas.push_back(std::move(l));
  }
  // The sums are rebuilt from nothing each time, so a type whose last line was deleted disappears
  // from the grid.
  cdsTotais.EmptyDataSet();
  for (const auto& t : contribuicao::TotaisTipoOferta(linhas)) {
    cdsTotais.Append();
    cdsTotais.FieldByName("CODIGO").SetValue(Variant(t.codigo));
    cdsTotais.FieldByName("DESCRICAO").SetAsString(t.descricao);
    cdsTotais.FieldByName("DESCRICAOFINANCEIRO").SetAsString(t.descricaoFinanceiro);
    cdsTotais.FieldByName("VALOR").SetValue(Variant(t.valor));
    cdsTotais.Post();
  }
  cdsTotais.First();
}

void TForm_Movimento_Contribuicao_Igreja::Atualizar() {
  // If the lines tab was current, this runs AbaMudou, which drops a half-typed line and brings the
  // counted total up to date before it is used below.
  abas_->setCurrentIndex(0);
  if (!TemLinha(cdsDados)) return;
  EmEdicao(cdsDados);
  // Offered only when no value was presented and there are lines to count. With 0,00 presented and
  // 100,00 counted, "Yes" copies the 100,00; "No" goes on with zero.
  if (cdsDados.FieldByName("VALORAPRESENTADO").AsCurrency() <= Currency() && !cdsLista.IsEmpty() &&
      API::Mensagem("Deseja preencher o valor apresentado com o total apurado?", TmConfirma))
    cdsDados.FieldByName("VALORAPRESENTADO").SetValue(cdsDados.FieldByName("VALORAPURADO").Value());
  // The header is checked on a temporary record, so a refusal leaves both the row and
  // vContribuicao untouched, with the editing still open.
  TContribuicao checa;
  checa.ClientDatasetToObjeto(cdsDados);
  if (const auto itens = contribuicao::ChecaCabecalho(checa); !itens.empty()) {
    Avisa(itens);
    return;
  }
  // One missing witness is enough to ask. Here "Yes" means that the user wants to fill them in, so
  // saving stops; "No" saves without them.
  if ((Inteiro(cdsDados, "CODTESTEMUNHA1") <= 0 || Inteiro(cdsDados, "CODTESTEMUNHA2") <= 0) &&
      API::Mensagem("Contribuição está sendo gravada sem testemunhas. Deseja informar?", TmConfirma))
    return;
  try {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    // The first save moves a contribution from starting to in progress. A contribution in another
    // state keeps it.
    if (cdsDados.FieldByName("SITUACAO").AsString() == TContribuicao::kIniciando)
      cdsDados.FieldByName("SITUACAO").SetAsString(std::string(TContribuicao::kAndamento));
    cdsDados.Post();
    // A new contribution saved before any line was added has no record object yet; otherwise the
    // one already read is filled again from the row.
    if (!vContribuicao) vContribuicao = std::make_unique<TContribuicao>();
    vContribuicao->ClientDatasetToObjeto(cdsDados);
    vContribuicao->SetCamposCarregados(true);
    contribuicao::GravaCabecalho(*vContribuicao);
  } catch (const SilentAbort&) {
    // Posting took the row out of edit, so it is reopened for the user to go on. This clause
    // stands before the general one so that an abort already explained is passed on without a
    // second message.
    EmEdicao(cdsDados);
    throw;
  } catch (const std::exception& e) {
    // The wait notice is taken down before the error is shown. The failure then goes on as
    // SilentAbort, since its text has already been displayed.
    API::TelaEspera(false);
    EmEdicao(cdsDados);
    API::Mensagem(e.what(), TmErro);
    throw SilentAbort();
  }
  // Reached only after a successful save: the data page is emptied, the list comes back and is
  // searched again so that it shows the new values.
  Limpa();
  ModoEdicao(false);
  PesquisaContribuicoes();
}

void TForm_Movimento_Contribuicao_Igreja::btnAtualizarClick() {
  qv::ui::guarded([this] { Atualizar(); });
}

// ---- lines ----

void TForm_Movimento_Contribuicao_Igreja::EditorLinha(bool aberto) {
  // Swaps the two sets of buttons: Adicionar and Cancelar while a line is typed, Incluir and
  // Excluir otherwise. The grid is disabled meanwhile, so the chosen line cannot change under the
  // editor.
  editorLinha_->setVisible(aberto);
  btnAdicionarItem_->setVisible(aberto);
  btnCancelarItem_->setVisible(aberto);
  btnIncluirItem_->setVisible(!aberto);
  btnExcluirItem_->setVisible(!aberto);
  gridLista_->setEnabled(!aberto);
  // Opening does not show the card group here; TipoPagamentoMudou decides that from the payment
  // type.
  if (!aberto) grupoCartao_->hide();
}

void TForm_Movimento_Contribuicao_Igreja::IncluirItem() {
  if (!TemLinha(cdsDados)) return;
  abas_->setCurrentIndex(1);
  // Must be on before TipoPagamentoMudou is called below, which returns at once when no line is
  // being typed.
  IncluindoItem = true;
  EditorLinha(true);
  cdsLinha.EmptyDataSet();
  cdsLinha.Append();
  // Ties the line to its contribution by key, which a new contribution has from the start even
  // though its header is not stored yet.
  cdsLinha.FieldByName("CODIGOCONTRIBUICAO").SetValue(cdsDados.FieldByName("CODIGO").Value());
  cdsLinha.FieldByName("FORMAPAGAMENTO").SetValue(Variant(0));
  {
    // The combos go back to their first entry without running their handlers, one of which would
    // write to the new row. TipoPagamentoMudou is then called once, directly, to reset the card
    // fields.
    QSignalBlocker b1(cmbTipoOferta_), b2(cmbTipoPagamento_);
    cmbTipoOferta_->setCurrentIndex(0);
    cmbTipoPagamento_->setCurrentIndex(0);
  }
  // This box is not bound to cdsLinha, so emptying the dataset does not clear the last member's
  // code from it.
  findChild<QLineEdit*>(QStringLiteral("edtCodMembro"))->clear();
  TipoPagamentoMudou();
  findChild<QWidget*>(QStringLiteral("edtCodMembro"))->setFocus();
}

void TForm_Movimento_Contribuicao_Igreja::CancelarItem() {
  // Only the unsaved row is dropped. Lines already in the list are stored and stay.
  if (cdsLinha.State() != DataSetState::dsBrowse) cdsLinha.Cancel();
  IncluindoItem = false;
  EditorLinha(false);
  HabilitaCancelamentoContribuicao();
}

void TForm_Movimento_Contribuicao_Igreja::TipoPagamentoMudou() {
  if (!IncluindoItem) return;
  const bool cartao = cmbTipoPagamento_->currentIndex() == 1;
  if (cdsLinha.State() != DataSetState::dsBrowse)
    cdsLinha.FieldByName("FORMAPAGAMENTO").SetValue(Variant(cartao ? 1 : 0));
  // The card data are cleared on each change, so going from card to cash and back starts from
  // empty fields instead of bringing back another payment's details.
  findChild<QLineEdit*>(QStringLiteral("edtCodAdministradora"))->clear();
  edtNomeAdministradora_->clear();
  edtAutorizacao_->clear();
  edtParcelas_->clear();
  codAdministradora_ = 0;
  // Both dates start at the present moment; choosing the card company later replaces them with its
  // own payment term.
  dtMovimento_->setDateTime(QDateTime::currentDateTime());
  dtBomPara_->setDateTime(QDateTime::currentDateTime());
  grupoCartao_->setVisible(cartao);
}

void TForm_Movimento_Contribuicao_Igreja::AdicionarItem() {
  if (!IncluindoItem || cdsLinha.State() == DataSetState::dsBrowse) return;
  TcontribuicaoMembro linha;
  linha.ClientDatasetToObjeto(cdsLinha);
  // The line is checked before anything else, so a refusal leaves the editor open with what was
  // typed.
  if (const auto itens = contribuicao::ChecaLinha(linha); !itens.empty()) {
    Avisa(itens);
    return;
  }
  if (Inteiro(cdsLinha, "CODMEMBRO") <= 0)
    cdsLinha.FieldByName("NOMEMEMBRO").SetAsString(std::string(contribuicao::kNaoIdentificado));
  // Stays empty for cash. Its presence is also what decides between "Cartão" and "Dinheiro" for
  // the list further down.
  std::optional<contribuicao::DadosCartao> cartao;
  if (Inteiro(cdsLinha, "FORMAPAGAMENTO") == TcontribuicaoMembro::kCartao) {
    contribuicao::DadosCartao c{codAdministradora_, DeQDateTime(dtMovimento_->dateTime()),
                                DeQDateTime(dtBomPara_->dateTime()), Aparado(edtAutorizacao_->text()),
                                Aparado(edtParcelas_->text())};
    // The key is kept apart from the box. If the user wiped the code without running the look-up,
    // the old key would still be there, so an empty box counts as no company.
    if (findChild<QLineEdit*>(QStringLiteral("edtCodAdministradora"))->text().trimmed().isEmpty()) c.codAdministradora = 0;
    if (const auto itens = contribuicao::ChecaCartao(c); !itens.empty()) {
      Avisa(itens);
      return;
    }
    cartao = c;
  }
  // True only for a new contribution whose header is not stored yet. An existing one opened
  // without lines has Incluindo off and takes the ordinary path.
  const bool primeira = cdsLista.IsEmpty() && Incluindo;
  if (primeira) {
    // The header is about to be stored along with the line, so it must pass its own check first.
    TContribuicao checa;
    checa.ClientDatasetToObjeto(cdsDados);
    if (const auto itens = contribuicao::ChecaCabecalho(checa); !itens.empty()) {
      // The line is closed before the tab changes, so AbaMudou finds nothing left to cancel. The
      // typed line is lost and has to be entered again once the header is right.
      CancelarItem();
      abas_->setCurrentIndex(0);
      Avisa(itens);
      return;
    }
  }
  // Loaded a second time because the name of an unidentified giver may have been written to the
  // row after the first load.
  linha.ClientDatasetToObjeto(cdsLinha);
  try {
    qv::ui::EsperaAberta espera("Inserindo Contribuição Membro");
    if (primeira) {
      if (cdsDados.State() != DataSetState::dsBrowse) cdsDados.Post();
      auto cab = std::make_unique<TContribuicao>();
      cab->ClientDatasetToObjeto(cdsDados);
      // With a single line the counted total is that line's value: a first gift of 50,00 stores a
      // header with 50,00 counted.
      cab->SetCampo("VALORAPURADO", Variant(linha.GetCampo("VALORCONTRIBUICAO").AsCurrency()));
      contribuicao::IncluiLinha(*cab, true, linha, cartao);
      // From here on the header exists, so the next line takes the other branch and does not store
      // it again.
      Incluindo = false;
      // The stored header from now on: its number and state.
      vContribuicao = std::make_unique<TContribuicao>();
      // Only the header is wanted; its one line is added to the list from cdsLinha below.
      vContribuicao->SetCarregaSubClasses(false);
      DataSet lido;
      vContribuicao->Read(std::to_string(cab->GetCampo("CODIGO").AsInt64()));
      EmEdicao(cdsDados);
      // These fields are taken from the stored header, while what the user typed in the others
      // stays as it is on the screen.
      for (const char* f : {"CODIGOEXTERNO", "CODEMPRESA", "SITUACAO", "IMPRESSO"})
        cdsDados.FieldByName(f).SetValue(vContribuicao->GetCampo(f));
    } else {
      TContribuicao cab;
      cab.ClientDatasetToObjeto(cdsDados);
      contribuicao::IncluiLinha(cab, false, linha, cartao);
    }
  } catch (const std::exception& e) {
    // On failure the method returns with the editor still open and the list unchanged, so the user
    // can correct the line and try again.
    API::TelaEspera(false);
    API::Mensagem(e.what(), TmErro);
    return;
  }
  // The stored line's key goes back to the row because ExcluirItem later needs it to delete the
  // line.
  cdsLinha.FieldByName("CODIGO").SetValue(linha.GetCampo("CODIGO"));
  cdsLinha.FieldByName("FORMA_IMPRESSAO").SetAsString(cartao ? "Cartão" : "Dinheiro");
  cdsLinha.Post();
  cdsLista.Append();
  // Copied by name, not by position, from the row just posted.
  for (int i = 0; i < cdsLista.FieldCount(); ++i)
    cdsLista.Fields(i).SetValue(cdsLinha.FieldByName(cdsLista.Fields(i).FieldName()).Value());
  cdsLista.Post();
  // The new line has to be in the list by now, as both calculations read only cdsLista.
  CalculaValorApurado();
  CalculaTotaisTipoOferta();
  MostraNaoLigados();
  IncluindoItem = false;
  HabilitaCancelamentoContribuicao();
  // Opens an empty editor straight away so that gifts can be entered one after another until the
  // user presses Cancelar.
  IncluirItem();
}

void TForm_Movimento_Contribuicao_Igreja::ExcluirItem() {
  if (!TemLinha(cdsLista)) return;
  if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return;
  {
    qv::ui::EsperaAberta espera("Excluindo Contribuição...");
    // Deleted from storage first and from the screen afterwards: if this throws, the line stays in
    // the list.
    contribuicao::ExcluiLinha(cdsLista.FieldByName("CODIGO").AsInteger());
  }
  cdsLista.Delete();
  CalculaValorApurado();
  CalculaTotaisTipoOferta();
  // The calculation above leaves the old sums in place when the list is empty, so they are removed
  // here.
  if (cdsLista.IsEmpty()) cdsTotais.EmptyDataSet();
  HabilitaCancelamentoContribuicao();
}

// ---- look-ups ----

void TForm_Movimento_Contribuicao_Igreja::PesquisaMembroDiretoria(
    const char* editor, const char* espera, const char* naoAchado, const char* codigo, const char* codex,
    const char* nome, bool botao, const char* proximo, const std::function<bool(std::int64_t)>& aceita) {
  // Shared by the responsible, the witnesses and a line's member. It finds a member by typed code
  // or through the search window, lets `aceita` refuse the choice, and then writes key, visible
  // number and name together. Each exit either leaves the three fields as they were or clears or
  // fills all of them.
  auto* e = findChild<QLineEdit*>(QString::fromLatin1(editor));
  // The name of the key field tells which dataset is meant: CODMEMBRO belongs to the line being
  // typed, any other to the header. string_view makes this compare the text and not the pointers.
  const bool linha = std::string_view(codigo) == "CODMEMBRO";
  DataSet& ds = linha ? cdsLinha : cdsDados;
  if (!TemLinha(ds) || (linha && !IncluindoItem)) return;
  EmEdicao(ds);
  auto limpa = [&] {
    for (const char* f : {codigo, codex, nome}) ds.FieldByName(f).Clear();
  };
  const std::string texto = Aparado(e->text());
  // Confirming an empty box is how a person is removed: the fields are cleared without a message.
  if (!botao && texto.empty()) {
    limpa();
    return;
  }
  qv::core::gui::TPesquisaTipada<TMembro> busca;
  if (!linha) {
    // The responsible and the witnesses are of the board: the look-up says it lists them alone.
    busca.AddFiltro("MEMBRODIRETORIA", qv::core::tcIgual, true, Variant("S"));
    busca.FDescricao = "Membros da diretoria";
  }
  std::unique_ptr<qv::core::TClasseBase> achado;
  {
    qv::ui::EsperaAberta aguarde(espera);
    achado = busca.PesquisaClass(Variant(texto), botao, {});
  }
  // Closing the search window without choosing keeps the person already there.
  if (botao && busca.FStatuPesquisa == qv::core::rfCancelar) return;
  // A missing key counts as 0 and so as not found.
  const std::int64_t chave = achado->GetCampo("CODIGO").TryInt64().value_or(0);
  if (chave <= 0) {
    limpa();
    e->clear();
    API::Mensagem(naoAchado, TmAdvertencia);
    e->setFocus();
    return;
  }
  // The callback has already told the user why. Nothing is written, so the row keeps the earlier
  // person while the box keeps the refused text.
  if (!aceita(chave)) {
    e->setFocus();
    return;
  }
  ds.FieldByName(codigo).SetValue(Variant(chave));
  ds.FieldByName(codex).SetValue(achado->GetCampo("CODIGOEXTERNO"));
  ds.FieldByName(nome).SetValue(achado->GetCampo("NOME"));
  // The box shows the number people use, whatever was typed; the internal key goes only to the
  // row.
  e->setText(QString::fromStdString(achado->GetCampo("CODIGOEXTERNO").AsString()));
  if (proximo)
    if (auto* p = findChild<QWidget*>(QString::fromLatin1(proximo))) p->setFocus();
}

void TForm_Movimento_Contribuicao_Igreja::PesquisaResponsavel(bool botao) {
  PesquisaMembroDiretoria("edtCodResponsavel", "Pesquisando Responsável", "Responsável não encontrado", "CODRESPONSAVEL",
                          "CODEXRESPONSAVEL", "NOMERESPONSAVEL", botao, "edtDataContribuicao", [this](std::int64_t c) {
                            // An empty witness reads as 0 and a found key is always above 0, so
                            // blanks do not clash. With witnesses 7 and none, member 12 is
                            // accepted and member 7 is refused.
                            if (c == Inteiro(cdsDados, "CODTESTEMUNHA1") || c == Inteiro(cdsDados, "CODTESTEMUNHA2")) {
                              API::Mensagem("Responsável deve ser diferente das testemunhas!", TmAdvertencia);
                              return false;
                            }
                            return true;
                          });
}

void TForm_Movimento_Contribuicao_Igreja::PesquisaTestemunha(int qual, bool botao) {
  // 1 means the first witness and any other value the second. The flag picks the editor, the three
  // fields and, in the check below, the other witness to compare with.
  const bool primeira = qual == 1;
  PesquisaMembroDiretoria(primeira ? "edtCodTestemunha1" : "edtCodTestemunha2", "Pesquisando Testemunha",
                          "Testemunha não encontrada", primeira ? "CODTESTEMUNHA1" : "CODTESTEMUNHA2",
                          primeira ? "CODEXTESTEMUNHA1" : "CODEXTESTEMUNHA2",
                          primeira ? "NOMETESTEMUNHA1" : "NOMETESTEMUNHA2", botao,
                          primeira ? "edtCodTestemunha2" : nullptr, [this, primeira](std::int64_t c) {
                            if (c == Inteiro(cdsDados, "CODRESPONSAVEL")) {
                              API::Mensagem("Testemunha não pode ser igual ao responsável!", TmAdvertencia);
                              return false;
                            }
                            if (c == Inteiro(cdsDados, primeira ? "CODTESTEMUNHA2" : "CODTESTEMUNHA1")) {
                              API::Mensagem("Já existe uma testemunha com esse código!", TmAdvertencia);
                              return false;
                            }
                            return true;
                          });
}

void TForm_Movimento_Contribuicao_Igreja::PesquisaMembro(bool botao) {
  // Any member may give, so the callback accepts all and the search is not limited to the board.
  // Leaving the code empty is allowed and makes the gift unidentified.
  PesquisaMembroDiretoria("edtCodMembro", "Pesquisando Membro", "Membro não encontrado", "CODMEMBRO", "CODEXMEMBRO",
                          "NOMEMEMBRO", botao, "cmbTipoOferta", [](std::int64_t) { return true; });
}

void TForm_Movimento_Contribuicao_Igreja::PesquisaAdministradora(bool botao) {
  auto* e = findChild<QLineEdit*>(QStringLiteral("edtCodAdministradora"));
  const std::string texto = Aparado(e->text());
  if (!botao && texto.empty()) {
    // The key is held in the window and not in cdsLinha, so it has to be cleared along with the
    // name; otherwise the previous company would be used for the payment.
    codAdministradora_ = 0;
    edtNomeAdministradora_->clear();
    return;
  }
  qv::core::gui::TPesquisaTipada<qv::finance::TAdministradora> busca;
  // Only active companies can be chosen for a new payment.
  busca.AddFiltro("ATIVO", qv::core::tcIgual, true, Variant("S"));
  std::unique_ptr<qv::core::TClasseBase> achado;
  {
    qv::ui::EsperaAberta aguarde("Pesquisando administradora.");
    achado = busca.PesquisaClass(Variant(texto), botao, {});
  }
  // Giving up the search keeps the company, dates and instalments already filled in.
  if (botao && busca.FStatuPesquisa == qv::core::rfCancelar) return;
  if (achado->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    e->clear();
    edtNomeAdministradora_->clear();
    codAdministradora_ = 0;
    API::Mensagem("Atenção\nAdministradora não encontrada", TmAdvertencia);
    throw SilentAbort();
  }
  codAdministradora_ = achado->GetCampo("CODIGO").AsInt64();
  e->setText(QString::fromStdString(achado->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeAdministradora_->setText(QString::fromStdString(achado->GetCampo("DESCRICAO").AsString()));
  // Taken once so that both dates start from the same instant; the second is then moved by the
  // company's payment days, with 0 used when none are registered.
  const auto agora = DateTime::Agora();
  dtMovimento_->setDateTime(ParaQDateTime(agora));
  dtBomPara_->setDateTime(ParaQDateTime(
      contribuicao::BomPara(agora, qv::text::Estreito<int>(achado->GetCampo("DIASPAGAMENTO").TryInt64().value_or(0), "DIASPAGAMENTO"))));
  // Each company starts with one instalment. Only a card of type "C" that also has PARCELADO "S"
  // lets the number be changed; for the others it stays at 1 and the box is left out of the tab
  // order.
  edtParcelas_->setText(QStringLiteral("1"));
  const bool parcelado =
      achado->GetCampo("TIPOCARTAO").AsString() == "C" && achado->GetCampo("PARCELADO").AsString() == "S";
  edtParcelas_->setReadOnly(!parcelado);
  edtParcelas_->setFocusPolicy(parcelado ? Qt::StrongFocus : Qt::NoFocus);
  edtAutorizacao_->setFocus();
}

// ---- finalising, printing, receipts ----

bool TForm_Movimento_Contribuicao_Igreja::FinalizarContribuicao() {
  Permite("Imprimir");
  if (!TemLinha(cdsPesquisa)) {
    API::Mensagem("Informe contribuição para continuar!", TmAdvertencia);
    return false;
  }
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // Cleans up on each way out from here on, whether success, refusal or an exception not caught
  // below: the wait notice goes and the data page is emptied.
  struct Fim {
    TForm_Movimento_Contribuicao_Igreja* j;
    ~Fim() {
      API::TelaEspera(false);
      j->Limpa();
    }
  } fim{this};
  try {
    qv::ui::EsperaAberta espera("Finalizando contribuição...");
    contribuicao::Finaliza(codigo);
  } catch (const AppError& e) {
    API::TelaEspera(false);
    // The detail goes on a second line when there is one. A refusal by the rules is shown as a
    // warning, any other failure as an error.
    API::Mensagem(e.Mensagem() + (e.Detalhe().empty() ? "" : "\n" + e.Detalhe()),
                  e.EhRecusa() ? TmAdvertencia : TmErro);
    return false;
  }
  return true;
}

void TForm_Movimento_Contribuicao_Igreja::Finalizar() {
  // An already finalised row is answered at once, without asking for confirmation, from the state
  // held in the search list.
  if (TemLinha(cdsPesquisa) && cdsPesquisa.FieldByName("SITTUACAO").AsString() == TContribuicao::kFinalizada) {
    API::Mensagem(std::string(contribuicao::kJaFinalizada), TmAviso);
    return;
  }
  if (!API::Mensagem("Deseja realmente finalizar a contribuição?", TmConfirma)) return;
  if (!FinalizarContribuicao()) return;
  API::Mensagem("Contribuição finalizada com sucesso!", TmAviso);
  // The list still holds the old state, so it is searched again to show the row as finalised.
  PesquisaContribuicoes();
}

bool TForm_Movimento_Contribuicao_Igreja::ImprimirPara(const std::string& arquivoPdf) {
  Permite("Imprimir");
  if (!TemLinha(cdsPesquisa)) {
    API::Mensagem("Informe contribuição para continuar!", TmAdvertencia);
    return false;
  }
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // Key and printed mark are read before printing, as the search at the end replaces the rows they
  // come from.
  const bool impresso = cdsPesquisa.FieldByName("IMPRESSO").AsString() == "S";
  bool mostrou = false;
  {
    qv::ui::EsperaAberta espera("Preparando Impressão...");
    // Also passes on whether the counted value is above zero. The inner block ends the wait notice
    // before the result is looked at.
    mostrou = impressao::ImprimeContribuicao(codigo, cdsPesquisa.FieldByName("VALORAPURADO").AsCurrency() > Currency(),
                                             arquivoPdf);
  }
  // Without a report on show, the contribution is neither marked as printed nor searched again.
  if (!mostrou) return false;
  // The mark is written only at the first printing; later ones leave it alone.
  if (!impresso) {
    qv::ui::EsperaAberta espera("Atualizando Status de Impressão.");
    contribuicao::MarcaImpresso(codigo);
  }
  Limpa();
  PesquisaContribuicoes();
  return true;
}

void TForm_Movimento_Contribuicao_Igreja::Imprimir() { ImprimirPara({}); }

std::string TForm_Movimento_Contribuicao_Igreja::DescricaoReciboLinha() const {
  return contribuicao::DescricaoRecibo(cdsLista.FieldByName("TIPOOFERTA_IMPRESSAO").AsString(),
                                       qv::text::Estreito<int>(Inteiro(cdsLista, "FORMAPAGAMENTO"), "FORMAPAGAMENTO"));
}

void TForm_Movimento_Contribuicao_Igreja::EmiteReciboDasOpcoes() {
  // The menu asks for more than the grid's own action does: an open contribution, a line in its
  // list and the data page in front, since from the menu it may not be clear which gift is meant.
  if (!TemLinha(cdsDados) || !TemLinha(cdsLista) || paginas_->currentWidget() != tsDados_) {
    API::Mensagem("Abra a contribuição e escolha na lista de membros a linha do recibo!", TmAdvertencia);
    return;
  }
  EmiteRecibo();
}

void TForm_Movimento_Contribuicao_Igreja::EmiteRecibo() {
  if (!TemLinha(cdsLista)) return;
  qv::finance::TRecibo r;
  r.Valor = cdsLista.FieldByName("VALORCONTRIBUICAO").AsCurrency();
  // The giver's name comes from the line as shown; an empty one is replaced by the text for
  // unidentified givers, so the receipt is not left nameless.
  r.NomeCliente = cdsLista.FieldByName("NOMEMEMBRO").AsString();
  if (r.NomeCliente.empty()) r.NomeCliente = std::string(contribuicao::kNaoIdentificado);
  // The number the user knows the contribution by: a line's own is a key, which no paper shows.
  r.Numero = TemLinha(cdsDados) ? cdsDados.FieldByName("CODIGOEXTERNO").AsInteger() : 0;
  r.Descricao = DescricaoReciboLinha();
  r.SetRecebimento(true);
  auto* janela = new qv::finance::TForm_EmiteRecibo(this);
  // The receipt window is a child of this one but opens as a window of its own and blocks the
  // others. show() returns at once, so the window frees itself when closed, and the receipt has to
  // be handed over before it.
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowFlag(Qt::Window);
  janela->setWindowModality(Qt::ApplicationModal);
  janela->SetRecibo(r);
  janela->show();
}

}  // namespace qv::igreja
