/*
 * Registers tyre maintenance per vehicle: a search page lists the entries, and a data page edits
 * one header, cdsCabecalho, with its tyres in cdsItens. Inserir or Alterar loads the datasets and
 * sets Incluindo or Alterando; items then go through IncluirItem or AlterarItem, a tyre look-up
 * and SalvarItem, which computes the km and the total. Salvar copies both datasets into a
 * TManutencaoPneuVeiculo, writes it and searches again. The set pneusNaEntrada mirrors the tyres
 * in the entry to refuse duplicates. An item must be saved or cancelled before the entry can be
 * saved.
 */
#include "fleet/janelas/Form_Movimento_Manutencao_Pneu.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/ItensGrade.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "fleet/records/ManutencaoPneuVeiculo.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/Veiculo.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::AppError;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::core::gui::TPesquisa;
using qv::data::DataSetState;
using qv::data::Date;
using qv::data::Variant;

namespace entrada_janela_detail {

// Returns 0 for text that is empty, not numeric or beyond 64 bits. The look-ups treat 0 as no code
// given.
std::int64_t CodigoTexto(const QString& texto) {
  bool ok = false;
  const auto n = texto.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

double NumeroTexto(const QString& texto) {
  bool ok = false;
  double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
  if (!ok) v = QLocale::c().toDouble(texto.trimmed(), &ok);
  return ok ? v : 0;
}

Date DaTela(const QDateEdit* e) {
  const QDate d = e->date();
  return Date(d.year(), d.month(), d.day());
}

// The company's vehicle with the plate typed, else the look-up window's pick (at once for the
// button); a bare mask names none.
std::unique_ptr<qv::core::TClasseBase> VeiculoDaPlaca(const std::string& placa, bool botao) {
  // QLineEdit leaves the mask's blanks out of text(), so an untouched plate editor reads "-".
  // Without this test, Enter on an empty plate would search for that dash and then open the
  // look-up window.
  if (!botao && placa == "-") return nullptr;
  if (!botao) {
    auto busca = std::make_unique<TVeiculo>();
    busca->SetFiltro("PLACA", qv::core::tcIgual, Variant(placa));
    if (busca->Read()) return busca;
  }
  return TPesquisa::PesquisaClasse(std::make_unique<TVeiculo>());
}

// Only a row at rest is put in edit. One being inserted or edited is left in its state, so callers
// can use this before any write to the header.
void EmEdicao(qv::data::DataSet& ds) {
  if (ds.State() == DataSetState::dsBrowse) ds.Edit();
}

}  // namespace entrada_janela_detail

using namespace entrada_janela_detail;

TForm_Movimento_Manutencao_Pneu::TForm_Movimento_Manutencao_Pneu(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Movimento_Manutencao_Pneu"));
  setWindowTitle(QStringLiteral("Manutenção de pneus por veículo"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);

  // The datasets get their fields before the widgets are built, because the editors and grids
  // below bind to those fields by name.
  TManutencaoPneuVeiculo().CriaCamposCDS(cdsCabecalho, true);
  cdsCabecalho.CreateDataSet();
  {
    // The condition and tread as people read them, beside the codes the item keeps.
    TManutencaoPneuVeiculoItem item;
    item.CriaCamposCDS(cdsItens, true);
    // The two text columns are added with the dataset closed and become real only at
    // CreateDataSet. They exist for the grid alone: TextosItem fills them from STATUSPNEU and
    // TIPOPNEU whenever those codes are loaded or change.
    cdsItens.Close();
    cdsItens.AddFieldDef("STATUSTEXTO", qv::core::ftString, 20);
    cdsItens.AddFieldDef("TIPOTEXTO", qv::core::ftString, 20);
    cdsItens.CreateDataSet();
    item.AplicaApresentacao(cdsItens);
  }
  cdsItens.FieldByName("REMOCAO").SimNao = true;
  cdsItens.FieldByName("STATUSTEXTO").DisplayLabel = "Status Pneu";
  cdsItens.FieldByName("TIPOTEXTO").DisplayLabel = "Tipo Pneu";
  // CODIGO, the entry's key, has to stay the first field: Alterar and Excluir read it as
  // Fields(0). The grid shows CODEXTERNO instead.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"DATALANCAMENTO", qv::core::ftDate, 0, "Lançamento"},
                                           {"DATAMOVIMENTO", qv::core::ftDate, 0, "Movimento"},
                                           {"PLACAVEICULO", qv::core::ftString, 10, "Placa"},
                                           {"DESCRICAOVEICULO", qv::core::ftString, 50, "Descrição"},
                                           {"KMVEICULO", qv::core::ftFloat, 0, "Km Veículo"},
                                           {"VALORTOTAL", qv::core::ftFloat, 0, "Valor Total"}});

  auto* raiz = new QVBoxLayout(this);
  auto* faixa = new QWidget;
  faixa->setObjectName(QStringLiteral("rbAcoes"));
  new QHBoxLayout(faixa);
  auto* aba = qv::ui::RibbonTab::wrap(faixa);
  raiz->addWidget(aba);
  grupos_[0] = aba->addGroup(QStringLiteral("grpEdicao"), QStringLiteral("Ações"));
  grupos_[1] = aba->addGroup(QStringLiteral("grpGravacao"), QStringLiteral("Gravação"));
  grupos_[2] = aba->addGroup(QStringLiteral("grpPesquisa"), QStringLiteral("Pesquisa"));
  // Ties a ribbon button to one of the window's methods. These actions throw AppError, and Qt does
  // not support exceptions passing through its signal dispatch, so the call runs inside guarded; a
  // new button needs the same wrapping.
  auto botao = [this](int g, const char* nome, const char* texto, void (TForm_Movimento_Manutencao_Pneu::*acao)()) {
    auto* b = grupos_[g]->addButton(QString::fromLatin1(nome), QString::fromUtf8(texto));
    connect(b, &QToolButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
  };
  botao(0, "btnInserir", "&Inserir", &TForm_Movimento_Manutencao_Pneu::Inserir);
  botao(0, "btnAlterar", "&Alterar", &TForm_Movimento_Manutencao_Pneu::Alterar);
  botao(0, "btnExcluir", "&Excluir", &TForm_Movimento_Manutencao_Pneu::Excluir);
  botao(1, "btnSalvar", "&Salvar", &TForm_Movimento_Manutencao_Pneu::Salvar);
  botao(1, "btnCancelar", "&Cancelar", &TForm_Movimento_Manutencao_Pneu::Cancelar);
  botao(2, "btnPesquisar", "Pesquisar", &TForm_Movimento_Manutencao_Pneu::AlternaFiltros);

  paginas = new QStackedWidget;
  raiz->addWidget(paginas, 1);

  // ---- search ----
  tsPesquisa = new QWidget;
  tsPesquisa->setObjectName(QStringLiteral("tsPesquisa"));
  auto* pv = new QVBoxLayout(tsPesquisa);
  auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
  pnlFiltros = filtros;
  filtros->setObjectName(QStringLiteral("pnlFiltros"));
  auto* fg = new QGridLayout(filtros);
  auto marca = [](const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto));
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  // Builds one date range on a grid row. The two editors come back through reference parameters,
  // and the lambda below copies the pointers, not the references, since it runs long after this
  // call has ended.
  auto periodo = [&](int linha, QCheckBox* c, QDateEdit*& de, QDateEdit*& ate, const char* nomeDe, const char* nomeAte) {
    de = API::EditorData(nomeDe);
    ate = API::EditorData(nomeAte);
    fg->addWidget(c, linha, 0);
    fg->addWidget(de, linha, 1);
    fg->addWidget(new QLabel(QStringLiteral("até")), linha, 2);
    fg->addWidget(ate, linha, 3);
    // A range ticked off is read-only and back to the last fortnight.
    connect(c, &QCheckBox::toggled, this, [de, ate](bool on) {
      for (auto* d : {de, ate}) d->setReadOnly(!on);
      if (on) return;
      de->setDate(QDate::currentDate().addDays(-15));
      ate->setDate(QDate::currentDate());
    });
  };
  chkDataLancamento = marca("chkDataLancamento", "Filtrar Data de Lançamento");
  periodo(0, chkDataLancamento, edtLancamentoInicio, edtLancamentoFim, "edtLancamentoInicio", "edtLancamentoFim");
  chkDataMovimento = marca("chkDataMovimento", "Filtrar Data de Movimento");
  periodo(1, chkDataMovimento, edtMovimentoInicio, edtMovimentoFim, "edtMovimentoInicio", "edtMovimentoFim");
  auto codigoENome = [&](int linha, QCheckBox* c, TButtonEdit*& codigo, QLineEdit*& nome, const char* nomeCodigo,
                         const char* nomeNome) {
    codigo = new TButtonEdit;
    codigo->setObjectName(QString::fromLatin1(nomeCodigo));
    nome = new QLineEdit;
    nome->setObjectName(QString::fromLatin1(nomeNome));
    nome->setReadOnly(true);
    nome->setFocusPolicy(Qt::NoFocus);
    fg->addWidget(c, linha, 0);
    fg->addWidget(codigo, linha, 1);
    fg->addWidget(nome, linha, 2, 1, 3);
    // The box starts unticked and toggled fires only on a change, so the editor must be disabled
    // by hand to match. From then on the connection keeps the two in step.
    codigo->setEnabled(false);
    connect(c, &QCheckBox::toggled, codigo, &QWidget::setEnabled);
  };
  chkVeiculo = marca("chkVeiculo", "Filtrar Veículo");
  codigoENome(2, chkVeiculo, edtPlacaFiltro, edtDescricaoVeiculoFiltro, "edtPlacaFiltro", "edtDescricaoVeiculoFiltro");
  edtPlacaFiltro->setInputMask(QStringLiteral(">AAA-9A99;_"));
  chkMotorista = marca("chkMotorista", "Filtrar Motorista");
  codigoENome(3, chkMotorista, edtCodMotoristaFiltro, edtNomeMotoristaFiltro, "edtCodMotoristaFiltro",
              "edtNomeMotoristaFiltro");
  edtCodMotoristaFiltro->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodMotoristaFiltro));
  // Ticked off, the vehicle or driver chosen is forgotten.
  connect(chkVeiculo, &QCheckBox::toggled, this, [this](bool on) {
    if (on) return;
    veiculoFiltro_ = 0;
    edtPlacaFiltro->clear();
    edtDescricaoVeiculoFiltro->clear();
  });
  connect(chkMotorista, &QCheckBox::toggled, this, [this](bool on) {
    if (on) return;
    motoristaFiltro_ = 0;
    edtCodMotoristaFiltro->clear();
    edtNomeMotoristaFiltro->clear();
  });
  auto* btnFiltrar = new QPushButton(QStringLiteral("Pesquisar"));
  btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
  auto* btnFechaFiltros = new QPushButton(QStringLiteral("X"));
  btnFechaFiltros->setObjectName(QStringLiteral("btnFechaFiltros"));
  btnFechaFiltros->setMaximumWidth(32);
  fg->addWidget(btnFiltrar, 3, 5);
  fg->addWidget(btnFechaFiltros, 0, 6, Qt::AlignTop);
  fg->setColumnStretch(4, 1);
  pv->addWidget(filtros);
  pv->addWidget(qv::core::gui::GradeLeitura("grdPesquisa", cdsPesquisa, modeloPesquisa_,
                                            {"CODEXTERNO", "DATALANCAMENTO", "DATAMOVIMENTO", "PLACAVEICULO",
                                             "DESCRICAOVEICULO", "KMVEICULO", "VALORTOTAL"}),
                1);
  connect(btnFiltrar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(btnFechaFiltros, &QPushButton::clicked, this, [this] { AlternaFiltros(); });
  // A code or plate changed by hand names nothing until it is looked up again.
  connect(edtPlacaFiltro, &QLineEdit::textEdited, this, [this] { veiculoFiltro_ = 0; });
  connect(edtCodMotoristaFiltro, &QLineEdit::textEdited, this, [this] { motoristaFiltro_ = 0; });
  qv::core::gui::AoInformarCodigo(edtPlacaFiltro, [this] { PesquisaVeiculoFiltro(false); });
  connect(edtPlacaFiltro, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaVeiculoFiltro(true); }); });
  qv::core::gui::AoInformarCodigo(edtCodMotoristaFiltro, [this] { PesquisaMotoristaFiltro(false); });
  connect(edtCodMotoristaFiltro, &TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaMotoristaFiltro(true); }); });
  paginas->addWidget(tsPesquisa);

  // ---- one entry ----
  tsDados = new QWidget;
  tsDados->setObjectName(QStringLiteral("tsDados"));
  auto* dv = new QVBoxLayout(tsDados);
  auto* cab = new QGroupBox(QStringLiteral("Dados Veículo"));
  cab->setObjectName(QStringLiteral("grpDadosVeiculo"));
  auto* cg = new QGridLayout(cab);
  auto rotulo = [](const char* t) { return new QLabel(QString::fromUtf8(t)); };
  // This editor, like the driver's and the tyre's, is not bound to a dataset. Its text has to be
  // set when a record is loaded or picked and cleared when the entry is dropped; otherwise it
  // would show the previous record's code.
  edtPlaca = new TButtonEdit;
  edtPlaca->setObjectName(QStringLiteral("edtPlaca"));
  edtPlaca->setInputMask(QStringLiteral(">AAA-9A99;_"));
  auto* descricao = EditorLigado<DbEdit>("edtDescricaoVeiculo", cdsCabecalho, "DESCRICAO");
  descricao->setReadOnly(true);
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsCabecalho, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  cg->addWidget(rotulo("Placa"), 0, 0);
  cg->addWidget(edtPlaca, 0, 1);
  cg->addWidget(descricao, 0, 2, 1, 2);
  cg->addWidget(rotulo("Código"), 0, 4);
  cg->addWidget(codigo, 0, 5);
  cg->addWidget(rotulo("Movimento"), 1, 0);
  cg->addWidget(EditorLigado<DbDateEdit>("edtDataMovimento", cdsCabecalho, "DATAMOVIMENTO"), 1, 1);
  edtKmAtual = EditorLigado<DbEdit>("edtKmAtual", cdsCabecalho, "KMATUALVEICULO");
  cg->addWidget(rotulo("Km Atual"), 1, 2);
  cg->addWidget(edtKmAtual, 1, 3);
  auto* lancamento = EditorLigado<DbDateEdit>("edtDataLancamento", cdsCabecalho, "DATALANCAMENTO");
  lancamento->setEnabled(false);
  cg->addWidget(rotulo("Lançamento"), 1, 4);
  cg->addWidget(lancamento, 1, 5);
  edtCodMotorista = new TButtonEdit;
  edtCodMotorista->setObjectName(QStringLiteral("edtCodMotorista"));
  edtCodMotorista->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodMotorista));
  auto* nomeMotorista = EditorLigado<DbEdit>("edtNomeMotorista", cdsCabecalho, "NOMEMOTORISTA");
  nomeMotorista->setReadOnly(true);
  cg->addWidget(rotulo("Motorista"), 2, 0);
  cg->addWidget(edtCodMotorista, 2, 1);
  cg->addWidget(nomeMotorista, 2, 2, 1, 2);
  auto* total = EditorLigado<DbEdit>("edtValorTotal", cdsCabecalho, "VALORTOTAL");
  total->setReadOnly(true);
  cg->addWidget(rotulo("Valor Total"), 2, 4);
  cg->addWidget(total, 2, 5);
  dv->addWidget(cab);
  qv::core::gui::AoInformarCodigo(edtPlaca, [this] { PesquisaVeiculo(false); });
  connect(edtPlaca, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaVeiculo(true); }); });
  qv::core::gui::AoInformarCodigo(edtCodMotorista, [this] { PesquisaMotorista(false); });
  connect(edtCodMotorista, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaMotorista(true); }); });

  grpDadosPneu = new QGroupBox(QStringLiteral("Dados Pneu"));
  grpDadosPneu->setObjectName(QStringLiteral("grpDadosPneu"));
  auto* ig = new QGridLayout(grpDadosPneu);
  edtCodPneu = new TButtonEdit;
  edtCodPneu->setObjectName(QStringLiteral("edtCodPneu"));
  edtCodPneu->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodPneu));
  auto* referencia = EditorLigado<DbEdit>("edtReferenciaPneu", cdsItens, "REFERENCIAPNEU");
  referencia->setReadOnly(true);
  auto* remocao = new QGroupBox(QStringLiteral("Remoção"));
  remocao->setObjectName(QStringLiteral("rgRemocao"));
  auto* rl = new QHBoxLayout(remocao);
  rl->setContentsMargins(4, 0, 4, 0);
  rbRemocaoNao = new QRadioButton(QStringLiteral("Não"));
  rbRemocaoNao->setObjectName(QStringLiteral("rbRemocaoNao"));
  rbRemocaoSim = new QRadioButton(QStringLiteral("Sim"));
  rbRemocaoSim->setObjectName(QStringLiteral("rbRemocaoSim"));
  rbRemocaoNao->setChecked(true);
  rl->addWidget(rbRemocaoNao);
  rl->addWidget(rbRemocaoSim);
  edtValor = EditorLigado<DbEdit>("edtValorPneu", cdsItens, "VALOR");
  edtPesquisaReferencia = new QLineEdit;
  edtPesquisaReferencia->setObjectName(QStringLiteral("edtPesquisaReferencia"));
  auto* salvarItem = new QPushButton(QStringLiteral("Salvar"));
  salvarItem->setObjectName(QStringLiteral("btnSalvarItem"));
  auto* cancelarItem = new QPushButton(QStringLiteral("Cancelar"));
  cancelarItem->setObjectName(QStringLiteral("btnCancelarItem"));
  ig->addWidget(rotulo("Pesquisa Referência"), 0, 0);
  ig->addWidget(edtPesquisaReferencia, 0, 1, 1, 2);
  ig->addWidget(remocao, 0, 3, 2, 1);
  ig->addWidget(rotulo("Pneu"), 1, 0);
  ig->addWidget(edtCodPneu, 1, 1);
  ig->addWidget(referencia, 1, 2);
  ig->addWidget(rotulo("Valor"), 1, 4);
  ig->addWidget(edtValor, 1, 5);
  ig->addWidget(salvarItem, 1, 6);
  ig->addWidget(cancelarItem, 1, 7);
  ig->setColumnStretch(2, 1);
  dv->addWidget(grpDadosPneu);
  qv::core::gui::AoInformarCodigo(edtCodPneu, [this] { PesquisaPneu(false); });
  connect(edtCodPneu, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaPneu(true); }); });
  connect(edtPesquisaReferencia, &QLineEdit::returnPressed, this,
          [this] { qv::ui::guarded([this] { PesquisaPneuReferencia(); }); });
  // The two radio buttons exclude each other, so listening to Sim alone reports each change once:
  // true for a removal, false for a fitting.
  connect(rbRemocaoSim, &QRadioButton::toggled, this,
          [this](bool remocao) { qv::ui::guarded([this, remocao] { RemocaoAlterada(remocao); }); });
  connect(salvarItem, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { SalvarItem(); }); });
  connect(cancelarItem, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { CancelarItem(); }); });

  auto* itemBotoes = new QHBoxLayout;
  btnIncluirItem = new QPushButton(QStringLiteral("I&ncluir Item"));
  btnIncluirItem->setObjectName(QStringLiteral("btnIncluirItem"));
  btnAlterarItem = new QPushButton(QStringLiteral("A&lterar Item"));
  btnAlterarItem->setObjectName(QStringLiteral("btnAlterarItem"));
  btnExcluirItem = new QPushButton(QStringLiteral("E&xcluir Item"));
  btnExcluirItem->setObjectName(QStringLiteral("btnExcluirItem"));
  for (auto* b : {btnIncluirItem, btnAlterarItem, btnExcluirItem}) itemBotoes->addWidget(b);
  itemBotoes->addStretch();
  dv->addLayout(itemBotoes);
  connect(btnIncluirItem, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { IncluirItem(); }); });
  connect(btnAlterarItem, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AlterarItem(); }); });
  connect(btnExcluirItem, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluirItem(); }); });
  dv->addWidget(qv::core::gui::GradeLeitura("grdItens", cdsItens, modeloItens_,
                                            {"CONTROLE", "CODEXPNEU", "REFERENCIAPNEU", "STATUSTEXTO", "TIPOTEXTO",
                                             "REMOCAO", "KMINICIOUSO", "KMFIMUSO", "KMRODADO", "VALOR"}),
                1);
  paginas->addWidget(tsDados);

  // These calls come after both pages are in the window: MostraPainelItem finds the vehicle group
  // and the item grid by object name, and findChild sees only widgets already parented below this
  // one.
  MostraBotoes(false);
  MostraPainelItem(false);
  PadroesFiltro();
  paginas->setCurrentWidget(tsPesquisa);
}

// Members are destroyed before the QWidget base deletes the child widgets. The editors and grid
// models are therefore detached here, while the datasets still exist, or they would be left
// pointing at destroyed ones.
TForm_Movimento_Manutencao_Pneu::~TForm_Movimento_Manutencao_Pneu() {
  qv::core::gui::DesligaEditores(this);
  if (modeloPesquisa_) modeloPesquisa_->Desliga();
  if (modeloItens_) modeloItens_->Desliga();
}

// Either the editing and search groups show or the save group does, never both, so a search or a
// second entry cannot be started from the ribbon while one is open.
void TForm_Movimento_Manutencao_Pneu::MostraBotoes(bool edicao) {
  grupos_[0]->setVisible(!edicao);
  grupos_[2]->setVisible(!edicao);
  grupos_[1]->setVisible(edicao);
}

// While an item is open, the header and the grid are locked. SalvarItem reads the vehicle and its
// km from the header, and the grid's current row is the one being edited, so neither may change
// underneath it. The panel's visibility also serves as a flag: Salvar refuses to run while it
// shows.
void TForm_Movimento_Manutencao_Pneu::MostraPainelItem(bool mostra) {
  grpDadosPneu->setVisible(mostra);
  for (auto* b : {btnIncluirItem, btnAlterarItem, btnExcluirItem}) b->setVisible(!mostra);
  findChild<QGroupBox*>(QStringLiteral("grpDadosVeiculo"))->setEnabled(!mostra);
  findChild<QTableView*>(QStringLiteral("grdItens"))->setEnabled(!mostra);
}

// Builds the query from the ticked filters, always limited to the logged-in company, then replaces
// the list. Inserting, editing and deleting do not patch the grid; they end up here to reload it.
void TForm_Movimento_Manutencao_Pneu::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Manutenção(ões) de Pneu(s)");
  paginas->setCurrentWidget(tsPesquisa);
  // Cleared before the filters are checked. If a missing plate or driver stops the search, the old
  // rows stay listed, but none of them matches 0 and Excluir refuses them.
  vCodUltimoRegistroPesquisa = 0;
  qv::reports::TConsulta q;
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // A day's entries up to its last second.
  auto periodo = [&q](const char* campo, const QDateEdit* de, const QDateEdit* ate) {
    // From 1 to 15 March the filter runs from 00:00:00 on the 1st to 23:59:59 on the 15th. With a
    // bare date as the upper limit, entries made during the 15th would fall out.
    q.SetFiltroView(campo, qv::core::ftDateTime, qv::core::tcBetween,
                    Variant(qv::data::DateTime(DaTela(de), qv::data::Time(0, 0, 0))),
                    Variant(qv::data::DateTime(DaTela(ate), qv::data::Time(23, 59, 59))));
  };
  if (chkDataLancamento->isChecked()) periodo("DATALANCAMENTO", edtLancamentoInicio, edtLancamentoFim);
  if (chkDataMovimento->isChecked()) periodo("DATAMOVIMENTO", edtMovimentoInicio, edtMovimentoFim);
  if (chkVeiculo->isChecked()) {
    // The mask's dash is part of the text even when nothing was typed, so it is removed before the
    // test for empty.
    if (edtPlacaFiltro->text().remove(QLatin1Char('-')).trimmed().isEmpty()) {
      edtPlacaFiltro->setFocus();
      throw AppError("Atenção", "Digite a placa do veículo!");
    }
    // A plate typed without Enter still names its vehicle.
    if (veiculoFiltro_ <= 0) {
      TVeiculo v;
      v.SetFiltro("PLACA", qv::core::tcIgual, Variant(edtPlacaFiltro->text().toStdString()));
      if (v.Read()) veiculoFiltro_ = v.GetCampo("CODIGO").TryInt64().value_or(0);
    }
    // When the plate matches no vehicle the key is still 0, and the condition goes in all the
    // same. Leaving it out would list the entries of all vehicles under a plate filter.
    q.SetFiltroView("CODVEICULO", qv::core::ftInteger, qv::core::tcIgual, Variant(veiculoFiltro_));
  }
  if (chkMotorista->isChecked()) {
    if (edtCodMotoristaFiltro->text().trimmed().isEmpty()) {
      edtCodMotoristaFiltro->setFocus();
      throw AppError("Atenção", "Informe o motorista!");
    }
    if (motoristaFiltro_ <= 0) {
      qv::core::TClasseBase p("TPessoa");
      // The typed number is the user code, while the view is filtered by the internal key, hence
      // this read. It accepts only people flagged as employees, the same role the look-up window
      // is opened with.
      p.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(CodigoTexto(edtCodMotoristaFiltro->text())));
      p.SetFiltro("FUNCIONARIO", qv::core::tcIgual, Variant("S"));
      if (p.Read()) motoristaFiltro_ = p.GetCampo("CODIGO").TryInt64().value_or(0);
    }
    q.SetFiltroView("CODMOTORISTA", qv::core::ftInteger, qv::core::tcIgual, Variant(motoristaFiltro_));
  }
  // The old list is emptied only when all filters have been accepted, so an error message above
  // leaves it on screen.
  cdsPesquisa.EmptyDataSet();
  q.PesquisaManutencaoPneuVeiculo(cdsPesquisa);
  if (!cdsPesquisa.IsEmpty()) {
    // The key of the last row returned is the only one Excluir accepts. This depends on the order
    // in which the query delivers its rows, so a change to that order changes which entry can be
    // deleted.
    cdsPesquisa.Last();
    vCodUltimoRegistroPesquisa = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  }
}

void TForm_Movimento_Manutencao_Pneu::LimpaDados() {
  cdsCabecalho.EmptyDataSet();
  cdsItens.EmptyDataSet();
  // The set has to be emptied together with the items. A tyre left in it from the previous entry
  // would be refused as already inserted in the next one.
  pneusNaEntrada.clear();
  edtPlaca->clear();
  edtCodMotorista->clear();
}

void TForm_Movimento_Manutencao_Pneu::Inserir() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  // The clean-up comes before Append because it empties the header dataset and would take the new
  // row with it.
  LimpaDados();
  Incluindo = true;
  Alterando = false;
  MostraBotoes(true);
  paginas->setCurrentWidget(tsDados);
  cdsCabecalho.Append();
  cdsCabecalho.FieldByName("DATALANCAMENTO").SetValue(Variant(Date::Hoje()));
  cdsCabecalho.FieldByName("DATAMOVIMENTO").SetValue(Variant(Date::Hoje()));
  cdsCabecalho.FieldByName("VALORTOTAL").SetValue(Variant(0.0));
}

// Loads the stored entry picked in the grid. The mode flags are set only after the read has
// succeeded, so a record that no longer exists leaves the window in search mode with its normal
// buttons.
void TForm_Movimento_Manutencao_Pneu::Alterar() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Alterar", true)) return;
  if (cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) {
    API::Mensagem("Informe uma manutenção de pneu para continuar!", TMensagem::TmAdvertencia);
    return;
  }
  qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
  LimpaDados();
  TManutencaoPneuVeiculo e;
  if (!e.Read(cdsCabecalho, cdsPesquisa.Fields(0).AsString())) throw AppError("Registro não localizado");
  cdsCabecalho.Edit();
  // The header is in edit from here on, and the user who opened it replaces the stored one. Salvar
  // writes that name together with the other changes.
  cdsCabecalho.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
  Alterando = true;
  Incluindo = false;
  e.DepoisDoRead();
  qv::core::TClasseBase::ListToClientDataSet(e.ListItem(), cdsItens);
  // One pass does two jobs: it registers each stored tyre, so that it cannot be added a second
  // time, and it fills the two text columns, which the loaded items do not bring. Each row needs
  // its own Edit and Post.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    pneusNaEntrada.insert(cdsItens.FieldByName("CODPNEU").AsInteger());
    cdsItens.Edit();
    TextosItem();
    cdsItens.Post();
  }
  cdsItens.First();
  edtPlaca->setText(QString::fromStdString(cdsCabecalho.FieldByName("PLACA").AsString()));
  edtCodMotorista->setText(QString::fromStdString(cdsCabecalho.FieldByName("CODEXMOTORISTA").AsString()));
  MostraBotoes(true);
  paginas->setCurrentWidget(tsDados);
}

void TForm_Movimento_Manutencao_Pneu::Excluir() {
  if (cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0 || cdsPesquisa.FieldByName("CODIGO").AsInteger() <= 0) {
    API::Mensagem("Informe uma manutenção de pneu para continuar!", TMensagem::TmAdvertencia);
    return;
  }
  // If the search returned keys 10, 11 and 12 in that order, only 12 can be deleted; 10 and 11 get
  // this warning.
  if (cdsPesquisa.FieldByName("CODIGO").AsInteger() != vCodUltimoRegistroPesquisa) {
    API::Mensagem("Somente o último registro lançado pode ser excluído!", TMensagem::TmAdvertencia);
    return;
  }
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Excluir", true)) return;
  {
    qv::ui::EsperaAberta espera("Excluindo manutenção de pneu...");
    if (!API::Mensagem("Confirma Exclusão?", TMensagem::TmConfirma)) return;
    TManutencaoPneuVeiculo e;
    if (!e.Read(cdsPesquisa.Fields(0).AsString())) throw AppError("Registro não localizado");
    e.Apagar();
  }
  // Called outside the block, so the deletion's waiting message has already been closed when the
  // search opens its own.
  Pesquisar();
}

// Refuses an entry with no items or with one still open, then posts the header, copies both
// datasets into the record object and inserts or updates. Only a full success leaves edit mode;
// after a failure the user is still on the same entry with the data as typed.
void TForm_Movimento_Manutencao_Pneu::Salvar() {
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Manutenção sem pneus lançados!", TMensagem::TmAdvertencia);
    return;
  }
  if (grpDadosPneu->isVisible() || cdsItens.State() != DataSetState::dsBrowse) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TMensagem::TmAdvertencia);
    return;
  }
  {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    // The header is posted first, so that the values typed last are in the row when it is copied
    // to the object.
    if (cdsCabecalho.State() != DataSetState::dsBrowse) cdsCabecalho.Post();
    TManutencaoPneuVeiculo e;
    e.ClientDatasetToObjeto(cdsCabecalho);
    try {
      // The items carry the entry's key before anything is written.
      if (Incluindo) qv::core::ChaveSeFalta(e);
      e.preencheItens(cdsItens);
      if (Incluindo) {
        e.Insere();
        // A failed write is also reported as text in Ferro. Turning it into an exception sends it
        // through the same recovery as the other failures.
        if (!e.Ferro().empty()) throw AppError("Erro ao Incluir");
      } else {
        // The items as stored when the entry was opened: the update pairs the saved ones with them.
        TManutencaoPneuVeiculo gravada;
        gravada.Read(cdsCabecalho.FieldByName("CODIGO").AsString());
        for (const auto& item : gravada.ListItem()) e.AddItemOld(item);
        e.SetCamposCarregados(true);
        e.Atualiza();
        if (!e.Ferro().empty()) throw AppError("Erro ao Alterar");
      }
    } catch (...) {
      // The header goes back to edit before the error is passed on. Incluindo and Alterando still
      // hold their values, so the user can correct the data and press save again in the same mode.
      cdsCabecalho.Edit();
      throw;
    }
  }
  // The flags go down before the datasets are emptied and the search runs, so the window is back
  // in its resting state even if the search fails.
  Incluindo = Alterando = false;
  MostraBotoes(false);
  LimpaDados();
  Pesquisar();
}

void TForm_Movimento_Manutencao_Pneu::Cancelar() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TMensagem::TmConfirma)) return;
  // The open item is cancelled first, which takes its dataset out of insert or edit before
  // LimpaDados empties it. Hiding the item panel also unlocks the header group and the grid for
  // the next entry.
  if (cdsItens.State() != DataSetState::dsBrowse) cdsItens.Cancel();
  MostraPainelItem(false);
  Incluindo = Alterando = false;
  MostraBotoes(false);
  LimpaDados();
  paginas->setCurrentWidget(tsPesquisa);
}

void TForm_Movimento_Manutencao_Pneu::PesquisaVeiculo(bool botao) {
  EmEdicao(cdsCabecalho);
  auto v = VeiculoDaPlaca(edtPlaca->text().toStdString(), botao);
  // The old vehicle is wiped after the look-up and before the result is tested. A cancelled
  // look-up therefore leaves the entry without a vehicle, not with the former one.
  // PesquisaMotorista treats the driver the same way.
  for (const char* c : {"CODVEICULO", "PLACA", "DESCRICAO"}) cdsCabecalho.FieldByName(c).SetValue(Variant::Null());
  if (!v) return;
  cdsCabecalho.FieldByName("CODVEICULO").SetValue(v->GetCampo("CODIGO"));
  cdsCabecalho.FieldByName("PLACA").SetValue(v->GetCampo("PLACA"));
  cdsCabecalho.FieldByName("DESCRICAO").SetValue(v->GetCampo("DESCRICAO"));
  edtPlaca->setText(QString::fromStdString(v->GetCampo("PLACA").AsString()));
  edtKmAtual->setFocus();
}

void TForm_Movimento_Manutencao_Pneu::PesquisaMotorista(bool botao) {
  EmEdicao(cdsCabecalho);
  auto p = TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", CodigoTexto(edtCodMotorista->text()), botao);
  for (const char* c : {"CODMOTORISTA", "CODEXMOTORISTA", "NOMEMOTORISTA"}) cdsCabecalho.FieldByName(c).SetValue(Variant::Null());
  if (!p) return;
  cdsCabecalho.FieldByName("CODMOTORISTA").SetValue(p->GetCampo("CODIGO"));
  cdsCabecalho.FieldByName("CODEXMOTORISTA").SetValue(p->GetCampo("CODIGOEXTERNO"));
  cdsCabecalho.FieldByName("NOMEMOTORISTA").SetValue(p->GetCampo("NOME"));
  edtCodMotorista->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
}

// An item is opened only when the header's vehicle and current km pass ValidaKmAtualEntrada, since
// the item's km are worked out from them. A refusal becomes a warning, and no row is appended.
void TForm_Movimento_Manutencao_Pneu::IncluirItem() {
  EmEdicao(cdsCabecalho);
  const auto veiculo = cdsCabecalho.FieldByName("CODVEICULO").AsInteger();
  const double km = cdsCabecalho.FieldByName("KMATUALVEICULO").AsFloat();
  try {
    ValidaKmAtualEntrada(veiculo, km);
  } catch (const AppError& e) {
    API::Mensagem(e.Mensagem(), TMensagem::TmAdvertencia);
    return;
  }
  AlterandoItem = false;
  MostraPainelItem(true);
  cdsItens.Append();
  // A new item starts as a fitting. The field and the radio buttons are set separately because
  // MostraRemocao changes only what is shown.
  cdsItens.FieldByName("REMOCAO").SetValue(Variant("N"));
  MostraRemocao(false);
  for (auto* r : {rbRemocaoNao, rbRemocaoSim}) r->setEnabled(true);
  edtCodPneu->setReadOnly(false);
  edtCodPneu->Botao()->setEnabled(true);
  edtCodPneu->clear();
  edtPesquisaReferencia->clear();
  edtPesquisaReferencia->setFocus();
}

// In an entry not saved yet, the tyre, the kind and the value can all be changed. In a stored one
// the tyre editor, its button and the radios are locked, and the focus goes straight to the value.
void TForm_Movimento_Manutencao_Pneu::AlterarItem() {
  if (cdsItens.IsEmpty()) return;
  MostraPainelItem(true);
  AlterandoItem = true;
  cdsItens.Edit();
  // A stored entry keeps its items' tyres and kinds: only the value changes.
  MostraRemocao(cdsItens.FieldByName("REMOCAO").AsString() != "N");
  for (auto* r : {rbRemocaoNao, rbRemocaoSim}) r->setEnabled(!Alterando);
  edtCodPneu->setReadOnly(Alterando);
  edtCodPneu->Botao()->setEnabled(!Alterando);
  edtCodPneu->setText(QString::fromStdString(cdsItens.FieldByName("CODEXPNEU").AsString()));
  if (Alterando) edtValor->setFocus();
  else edtCodPneu->setFocus();
}

void TForm_Movimento_Manutencao_Pneu::MostraRemocao(bool remocao) {
  // Without the blockers, showing the kind would run RemocaoAlterada as if the user had chosen it.
  // Opening a fitting worth 350.00 after a removal would then reset its value to 0. Both buttons
  // are blocked because checking one unchecks the other.
  const QSignalBlocker nao(rbRemocaoNao), sim(rbRemocaoSim);
  (remocao ? rbRemocaoSim : rbRemocaoNao)->setChecked(true);
  edtValor->setReadOnly(remocao);
  edtValor->setFocusPolicy(remocao ? Qt::NoFocus : Qt::StrongFocus);
}

// A removal has no value of its own and looks among the vehicle's tyres: a tyre already chosen
// among the loose ones is looked up again there, when the user gives it up; else the item stays a
// fitting.
void TForm_Movimento_Manutencao_Pneu::RemocaoAlterada(bool remocao) {
  // The radios can change with no item open; there is no row to write then.
  if (cdsItens.State() == DataSetState::dsBrowse) return;
  const bool escolhido = cdsItens.FieldByName("CODPNEU").AsInteger() > 0;
  if (remocao && escolhido && !API::Mensagem("Deseja realmente cancelar a operação?", TMensagem::TmConfirma)) {
    // The click has already moved the radio to Sim, so a refusal has to put it back. MostraRemocao
    // does so with signals blocked, and this method is not entered again.
    MostraRemocao(false);
    return;
  }
  // The value is reset whichever way the kind changes, since it belonged to the former kind. The
  // field and the radios must both be right before the search below: BuscaPneu picks the tyres to
  // offer by the radio and the value by REMOCAO.
  cdsItens.FieldByName("REMOCAO").SetValue(Variant(remocao ? "S" : "N"));
  cdsItens.FieldByName("VALOR").SetValue(Variant(0.0));
  MostraRemocao(remocao);
  if (remocao && escolhido) PesquisaPneu(false);
}

void TForm_Movimento_Manutencao_Pneu::ExcluirItem() {
  if (cdsItens.IsEmpty()) return;
  if (!API::Mensagem("Deseja excluir o pneu selecionado?", TMensagem::TmConfirma)) return;
  // Read before the delete, because afterwards the dataset stands on another row or on none.
  const auto pneu = cdsItens.FieldByName("CODPNEU").AsInteger();
  const auto controle = cdsItens.FieldByName("CONTROLE").AsInteger();
  cdsItens.Delete();
  int n = 0;
  // CONTROLE is kept as an unbroken run from 1. Deleting item 2 of 3 leaves 1 and 3, and this pass
  // makes them 1 and 2, so the number SalvarItem gives to the next item cannot repeat one in use.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    cdsItens.FieldByName("CONTROLE").SetValue(Variant(++n));
    cdsItens.Post();
  }
  // Once out of the set, the tyre can be added to this entry again.
  pneusNaEntrada.erase(pneu);
  cdsItens.Locate("CONTROLE", {Variant(controle)});
  CalculaTotal();
}

void TForm_Movimento_Manutencao_Pneu::CancelarItem() {
  // Cancelling drops a row just appended or restores one being edited. The tyre set needs no
  // change, because a new tyre enters it only when SalvarItem accepts the item.
  if (cdsItens.State() != DataSetState::dsBrowse) cdsItens.Cancel();
  MostraPainelItem(false);
  AlterandoItem = false;
}

void TForm_Movimento_Manutencao_Pneu::PesquisaPneu(bool botao) {
  if (!botao && edtCodPneu->text().trimmed().isEmpty()) return RecomecaItem(edtCodPneu);
  BuscaPneu("CODIGOEXTERNO", Variant(CodigoTexto(edtCodPneu->text())), botao);
}

void TForm_Movimento_Manutencao_Pneu::PesquisaPneuReferencia() {
  const auto texto = edtPesquisaReferencia->text().trimmed();
  if (texto.isEmpty()) return RecomecaItem(edtPesquisaReferencia);
  BuscaPneu("REFERENCIA", Variant(texto.toStdString()), false);
}

void TForm_Movimento_Manutencao_Pneu::RecomecaItem(QLineEdit* foco) {
  if (cdsItens.State() == DataSetState::dsBrowse) return;
  // The kind the radio shows goes with the new row, so that it cannot read as a removal unseen.
  const bool remocao = rbRemocaoSim->isChecked();
  cdsItens.Cancel();
  cdsItens.Append();
  cdsItens.FieldByName("REMOCAO").SetValue(Variant(remocao ? "S" : "N"));
  edtCodPneu->clear();
  foco->setFocus();
}

// Tries an exact match of the given field first, unless the button was pressed, and falls back to
// the look-up window. Both the code and the reference editors end here, so the two follow the same
// rules on which tyres can be used.
void TForm_Movimento_Manutencao_Pneu::BuscaPneu(const char* campo, const Variant& valor, bool botao) {
  if (cdsItens.State() == DataSetState::dsBrowse) return;
  // A removal takes one of the vehicle's tyres, a fitting a loose one; both active.
  auto oferecidos = [this] {
    auto busca = std::make_unique<TPneu>();
    if (rbRemocaoSim->isChecked()) {
      busca->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
      busca->SetFiltro("CODVEICULO", qv::core::tcIgual, cdsCabecalho.FieldByName("CODVEICULO").Value(), {}, true);
    } else {
      TPneu::FiltraSoltosAtivos(*busca);
    }
    return busca;
  };
  std::unique_ptr<qv::core::TClasseBase> pneu;
  if (!botao) {
    auto busca = oferecidos();
    busca->SetFiltro(campo, qv::core::tcIgual, valor);
    if (busca->Read()) pneu = std::move(busca);
  }
  if (!pneu) pneu = TPesquisa::PesquisaClasse(oferecidos());
  // Cleared once the look-up is over, so closing it without a choice leaves the item with no tyre
  // and no value.
  for (const char* c : {"CODPNEU", "CODEXPNEU", "REFERENCIAPNEU", "VALOR"}) cdsItens.FieldByName(c).SetValue(Variant::Null());
  if (!pneu) return;
  cdsItens.FieldByName("CODPNEU").SetValue(pneu->GetCampo("CODIGO"));
  cdsItens.FieldByName("CODEXPNEU").SetValue(pneu->GetCampo("CODIGOEXTERNO"));
  cdsItens.FieldByName("REFERENCIAPNEU").SetValue(pneu->GetCampo("REFERENCIA"));
  cdsItens.FieldByName("STATUSPNEU").SetValue(pneu->GetCampo("STATUS"));
  cdsItens.FieldByName("TIPOPNEU").SetValue(pneu->GetCampo("TIPO"));
  TextosItem();
  const bool remocao = cdsItens.FieldByName("REMOCAO").AsString() == "S";
  // A fitting starts from the tyre's registered value, which the user may change. A removal is
  // fixed at 0, and as its value editor is read-only, the focus skips to the save button.
  cdsItens.FieldByName("VALOR").SetValue(remocao ? Variant(0.0) : pneu->GetCampo("VALOR"));
  edtCodPneu->setText(QString::fromStdString(pneu->GetCampo("CODIGOEXTERNO").AsString()));
  if (remocao) findChild<QPushButton*>(QStringLiteral("btnSalvarItem"))->setFocus();
  else edtValor->setFocus();
}

// Any code outside the lists reads "Nenhum".
void TForm_Movimento_Manutencao_Pneu::TextosItem() {
  const auto status = cdsItens.FieldByName("STATUSPNEU").AsString();
  const auto texto = TextoStatusPneu(status);
  // A text equal to the code is taken to mean that the code has no description, and "Nenhum" is
  // shown in its place.
  cdsItens.FieldByName("STATUSTEXTO").SetValue(Variant(texto == status ? std::string("Nenhum") : texto));
  cdsItens.FieldByName("TIPOTEXTO").SetValue(Variant(TextoTipoPneu(cdsItens.FieldByName("TIPOPNEU").AsString(), true)));
}

// Checks the item step by step and posts it only at the end. Each refusal, whether thrown or shown
// as a message, leaves the row open and the panel visible for the user to correct it.
void TForm_Movimento_Manutencao_Pneu::SalvarItem() {
  if (cdsItens.State() == DataSetState::dsBrowse) return;
  const auto pneu = cdsItens.FieldByName("CODPNEU").AsInteger();
  if (!AlterandoItem) {
    // Only a new item is compared with the set, because one being altered is already in it and
    // would be refused as its own duplicate. A missing tyre passes here so that it gets the more
    // fitting message below.
    if (pneusNaEntrada.contains(pneu) && pneu > 0) {
      edtCodPneu->setFocus();
      throw AppError("Pneu já inserido. Não é possível inserir novamente!");
    }
    // The row being inserted is not yet in the count: with two items posted, the third gets 2 + 1
    // = 3.
    cdsItens.FieldByName("CONTROLE").SetValue(Variant(cdsItens.RecordCount() + (cdsItens.State() == DataSetState::dsInsert ? 1 : 0)));
  }
  if (pneu <= 0) {
    edtCodPneu->selectAll();
    edtCodPneu->setFocus();
    throw AppError("Pneu não encontrado!");
  }
  const bool remocao = cdsItens.FieldByName("REMOCAO").AsString() != "N";
  // A value is demanded of fittings only; a removal keeps the 0 set when its kind was chosen.
  if (!remocao && cdsItens.FieldByName("VALOR").AsFloat() <= 0) {
    API::Mensagem("Valor do Pneu deve ser maior que zero!", TMensagem::TmAviso);
    edtValor->selectAll();
    edtValor->setFocus();
    return;
  }
  const auto veiculo = cdsCabecalho.FieldByName("CODVEICULO").AsInteger();
  const double km = cdsCabecalho.FieldByName("KMATUALVEICULO").AsFloat();
  double inicio = 0;
  if (remocao) {
    // An empty result means no fitting on record, which differs from a fitting recorded at 0 km.
    // Only the first case asks the user, and both go on with a start of 0.
    const auto achado = KmInicioRemocao(veiculo, pneu);
    // Never fitted on this vehicle: its use would start at 0, the vehicle's whole km.
    if (!achado && !API::Mensagem("Não há registro de colocação deste pneu no veículo.\rConfirma o início de uso em 0 km?",
                                  TMensagem::TmConfirma))
      return;
    inicio = achado.value_or(0);
  }
  KmItemPneu k;
  try {
    // Worked out before any km field is written, so a refusal leaves the three fields untouched
    // and the item open.
    k = CalculaKmItem(remocao, km, inicio);
  } catch (const AppError& e) {
    API::Mensagem(e.Mensagem(), TMensagem::TmAviso);
    return;
  }
  cdsItens.FieldByName("KMINICIOUSO").SetValue(Variant(k.inicio));
  cdsItens.FieldByName("KMFIMUSO").SetValue(Variant(k.fim));
  cdsItens.FieldByName("KMRODADO").SetValue(Variant(k.rodado));
  if (!AlterandoItem) pneusNaEntrada.insert(pneu);
  // Posting has to come before CalculaTotal, which does nothing while an item is open; in the
  // other order the total would miss this item.
  cdsItens.Post();
  MostraPainelItem(false);
  AlterandoItem = false;
  CalculaTotal();
  btnIncluirItem->setFocus();
}

void TForm_Movimento_Manutencao_Pneu::PesquisaVeiculoFiltro(bool botao) {
  auto v = VeiculoDaPlaca(edtPlacaFiltro->text().toStdString(), botao);
  // The key, plate and description are replaced together, so a plate not found or a cancelled
  // look-up empties all three, and the filter never pairs one vehicle's name with another's key.
  veiculoFiltro_ = v ? v->GetCampo("CODIGO").TryInt64().value_or(0) : 0;
  edtPlacaFiltro->setText(v ? QString::fromStdString(v->GetCampo("PLACA").AsString()) : QString());
  edtDescricaoVeiculoFiltro->setText(v ? QString::fromStdString(v->GetCampo("DESCRICAO").AsString()) : QString());
}

void TForm_Movimento_Manutencao_Pneu::PesquisaMotoristaFiltro(bool botao) {
  const auto codigo = CodigoTexto(edtCodMotoristaFiltro->text());
  // Enter with no valid code searches nothing and simply clears the filter's driver. The button
  // opens the look-up even with the editor empty.
  auto p = botao || codigo > 0 ? TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", codigo, botao) : nullptr;
  motoristaFiltro_ = p ? p->GetCampo("CODIGO").TryInt64().value_or(0) : 0;
  edtCodMotoristaFiltro->setText(p ? QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()) : QString());
  edtNomeMotoristaFiltro->setText(p ? QString::fromStdString(p->GetCampo("NOME").AsString()) : QString());
}

void TForm_Movimento_Manutencao_Pneu::AlternaFiltros() {
  if (paginas->currentWidget() != tsPesquisa) return;
  // isVisibleTo reports the panel's own setting even while the window itself is hidden, which
  // isVisible would not. The date filters return to their defaults on showing and on hiding alike.
  pnlFiltros->setVisible(!pnlFiltros->isVisibleTo(this));
  PadroesFiltro();
}

// The last fortnight by launch date; no movement date, vehicle or driver.
void TForm_Movimento_Manutencao_Pneu::PadroesFiltro() {
  chkDataLancamento->setChecked(true);
  // The read-only state is set by hand because toggled does not fire when a box already has the
  // wanted value, as with the movement box the first time this runs.
  for (auto* d : {edtLancamentoInicio, edtLancamentoFim}) d->setReadOnly(false);
  edtLancamentoInicio->setDate(QDate::currentDate().addDays(-15));
  edtLancamentoFim->setDate(QDate::currentDate());
  chkDataMovimento->setChecked(false);
  for (auto* d : {edtMovimentoInicio, edtMovimentoFim}) d->setReadOnly(true);
  edtMovimentoInicio->setDate(QDate::currentDate().addDays(-15));
  edtMovimentoFim->setDate(QDate::currentDate());
}

// Opened, the window lists the last fortnight's entries, unless an entry is already being typed.
void TForm_Movimento_Manutencao_Pneu::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A window can receive several show events, for instance when it is restored after being
  // minimised. The flag keeps a later one from resetting the dates and replacing the list.
  if (pesquisouAoMostrar_) return;
  pesquisouAoMostrar_ = true;
  PadroesFiltro();
  // The zero timer runs the search once control is back in the event loop, so the window does not
  // wait for it to appear. Whoever opened it may have called Inserir or Alterar by then, hence the
  // test inside. With this as the context, the call is dropped if the window has been destroyed.
  QTimer::singleShot(0, this, [this] {
    if (!Incluindo && !Alterando) qv::ui::guarded([this] { Pesquisar(); });
  });
}

// In fixed point with four places, each value rounded to 1/10000 before it is added.
void TForm_Movimento_Manutencao_Pneu::CalculaTotal() {
  // The sum walks the cursor through the items, so it is done only with none of them open.
  if (cdsItens.State() != DataSetState::dsBrowse || !cdsCabecalho.Active()) return;
  // Three items of 0.10 add up to exactly 0.3000 here, while the same sum in doubles gives
  // 0.30000000000000004.
  qv::data::Currency total;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    total = total + qv::data::Currency::FromDouble(cdsItens.FieldByName("VALOR").AsFloat());
  // The total goes into the header row, which may be at rest at this point and must be in edit to
  // take it.
  EmEdicao(cdsCabecalho);
  cdsCabecalho.FieldByName("VALORTOTAL").SetValue(Variant(total));
}

}  // namespace qv::frota
