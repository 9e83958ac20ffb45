/*
 * Shows the movements of a cash box or bank account in a paged list with its totals, and takes
 * manual entries, transfers between accounts and reversals. A search keeps its SQL, row count and
 * signed total, which later feed the next pages, the total label and the printout, so these cover
 * the whole search even when part of it is on screen. New records go through one bound data set
 * shown on two alternative pages, and a flag raised before the insert starts decides which page
 * opens. A transfer is saved as two linked movements: the debit is the record being edited, its
 * code is taken before saving, and the credit is written from it before the commit.
 */
#include "finance/janelas/contas/Form_Cadastro_ContaMovimento.h"

#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/PaginaPesquisa.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/net/Sessao.h"
#include "finance/Conta.h"
#include "finance/ContaMovimento.h"
#include "finance/Estorno.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/janelas/contas/MovimentoContaFiltrados.h"
#include "finance/receber/TituloReceber.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;
using qv::data::Date;

namespace {

// Chart code that PlanoTransferencia looks up for the company. A company whose chart has no entry
// under this code cannot open or save a transfer.
constexpr const char* kPlanoTransferencia = "3.01.001";

QString ValorMovimento(Currency v) { return QString::fromStdString(v.Formata(2)); }
// An invalid editor date becomes a default Date instead of being split into year, month and day.
Date DataDoEditor(const QDate& d) { return d.isValid() ? Date(d.year(), d.month(), d.day()) : Date(); }

void PreencheContasMovimento(QComboBox* combo, qv::data::DataSet& cds) {
  combo->clear();
  qv::core::gui::ListaNaCaixa(combo, cds);
}

// Answers 0 when nothing is selected. Callers treat 0 or less as "no account", so this value must
// not become a real account code.
std::int64_t ContaEscolhida(const QComboBox* c) {
  return c->currentIndex() < 0 ? 0 : c->currentData().toLongLong();
}

}  // namespace

// Sums the rows in memory, credits positive and debits negative, leaving out reversed ones. With a
// credit of 100,00, a debit of 40,00 and a credit of 30,00 marked "S", the result is 60,00. A
// closed or empty data set gives zero. CarregaPesquisa applies the same rule in SQL, so a change
// to one must be made in the other.
Currency TotalConsultadoMovimentos(qv::data::DataSet& cds) {
  Currency total;
  if (!cds.Active() || cds.IsEmpty()) return total;
  const int atual = cds.RecNo();
  for (cds.First(); !cds.Eof(); cds.Next()) {
    // Whatever is not exactly "N" stays out of the total, an empty flag included.
    if (cds.FieldByName("ESTORNADO").AsString() != "N") continue;
    const Currency v = cds.FieldByName("VALOR").AsCurrency();
    if (cds.FieldByName("TIPO").AsString() == "C") total += v;
    else total -= v;
  }
  // The loop moves the data set's cursor, which is also the row selected on the list, so the
  // starting record is put back.
  cds.SetRecNo(atual);
  return total;
}

// Gives the message that refuses a reversal, or nullopt when it may go ahead. The reversed flag is
// tested first, so a transfer already marked "S" gets the message about the earlier reversal and
// not the one about transfers.
std::optional<std::string> RecusaEstornoMovimento(const std::string& tipoDocumento, const std::string& estornado) {
  if (estornado == "S")
    return "Este Movimento é um estorno ou foi estornado anteriormente! Não é possível concluir esta operação";
  if (tipoDocumento == "F") return "Não é possível estornar uma Transferência!";
  if (tipoDocumento == "M")
    return "Não é possível estornar um crédito pessoal manual. Favor excluir o crédito pessoal manual para gerar o "
           "estorno!";
  if (tipoDocumento == "P")
    return "Não é possível estornar um crédito de produto devolução. Favor excluir o produto devolução para gerar o "
           "estorno!";
  return std::nullopt;
}

// The order of construction matters: the grid's columns are defined and the account lists loaded
// before the combos that show them are filled, and the balance signals are connected last, when
// the labels and pages they touch already exist.
TForm_Cadastro_ContaMovimento::TForm_Cadastro_ContaMovimento(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_ContaMovimento"));
  setWindowTitle(QStringLiteral("Movimento de Conta"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TContaMovimento";
  SetExibePesquisa(true);
  // The rows are ordered by date, then code, below.
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The grid's columns, in the order the query answers; hidden ones keep their field name as caption.
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"DATA", ftDate, 0, "Data"},
      {"DESCRICAO", ftString, 60, "Descrição"},
      {"NOMECENTROCUSTO", ftString, 60, "Centro de Custo"},
      {"CODIGOPLANO", ftString, 20, "Cód. Plano"},
      {"NOMEPLANOCONTA", ftString, 60, "Plano de Conta"},
      {"TIPOIMPRESSAO", ftString, 10, "Tipo"},
      {"ESTORNADOIMPRESSAO", ftString, 5, "Estorno"},
      {"VALOR", ftCurrency, 0, "Valor"},
      {"CODIGOEXTERNO", ftInteger, 0, "CODIGOEXTERNO", false},
      {"TIPO", ftString, 1, "TIPO", false},
      {"ESTORNADO", ftString, 1, "ESTORNADO", false},
      {"TIPODOCUMENTO", ftString, 1, "TIPODOCUMENTO", false},
      {"CODDOCUMENTO", ftInteger, 0, "CODDOCUMENTO", false},
      {"CODCONTA", ftInteger, 0, "CODCONTA", false}});

  // The lists: every account (inactive ones too), cost centres.
  ComboGrid("TConta", cdsContas_, Variant(), "");
  // The accounts are loaded separately for the filter, for the lists bound to the record and for
  // the destination. The manual page's list and the transfer's origin share this set, since both
  // edit CODCONTA.
  ComboGrid("TConta", cdsContasOrigem_, Variant(), "");
  ComboGrid("TConta", cdsContasDestino_, Variant(), "");
  ComboGrid("TCentroCusto", cdsCentros_, Variant(), "");

  // The search panel: account, period and description.
  if (FiltroRapido()) FiltroRapido()->parentWidget()->hide();
  chkConta_ = new QCheckBox(QStringLiteral("Filtra por Conta"));
  chkConta_->setObjectName(QStringLiteral("CODCONTA"));
  chkConta_->setChecked(true);
  cbConta_ = new QComboBox;
  cbConta_->setObjectName(QStringLiteral("CODCONTA_VALOR"));
  cbConta_->setMinimumWidth(260);
  PreencheContasMovimento(cbConta_, cdsContas_);
  connect(chkConta_, &QCheckBox::toggled, cbConta_, &QComboBox::setEnabled);
  chkData_ = new QCheckBox(QStringLiteral("Filtra por Data"));
  chkData_->setObjectName(QStringLiteral("DATA"));
  chkData_->setChecked(true);
  // The period opens on the last 15 days up to today: on the 20th it starts on the 5th.
  dtInicio_ = EditorData(QStringLiteral("DATA_INICIO"), QDate::currentDate().addDays(-15));
  dtFim_ = EditorData(QStringLiteral("DATA_FIM"), QDate::currentDate());
  for (auto* d : {dtInicio_, dtFim_}) connect(chkData_, &QCheckBox::toggled, d, &QDateEdit::setEnabled);
  chkDescricao_ = new QCheckBox(QStringLiteral("Filtra por descrição"));
  chkDescricao_->setObjectName(QStringLiteral("DESCRICAO"));
  edDescricao_ = new QLineEdit;
  edDescricao_->setObjectName(QStringLiteral("DESCRICAO_VALOR"));
  edDescricao_->setReadOnly(true);
  qv::core::gui::Maiusculas(edDescricao_);
  // Switching the filter on or off clears the text, so a read-only box does not keep an old
  // description that the user can no longer change.
  connect(chkDescricao_, &QCheckBox::toggled, this, [this](bool ligado) {
    edDescricao_->clear();
    edDescricao_->setReadOnly(!ligado);
  });
  auto* linha1 = new QHBoxLayout;
  linha1->addWidget(chkConta_);
  linha1->addWidget(cbConta_);
  linha1->addSpacing(12);
  linha1->addWidget(chkData_);
  linha1->addWidget(new QLabel(QStringLiteral("Início")));
  linha1->addWidget(dtInicio_);
  linha1->addWidget(new QLabel(QStringLiteral("Fim")));
  linha1->addWidget(dtFim_);
  linha1->addStretch(1);
  auto* linha2 = new QHBoxLayout;
  linha2->addWidget(chkDescricao_);
  linha2->addWidget(edDescricao_, 1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) {
    caixa->addLayout(linha1);
    caixa->addLayout(linha2);
  }

  // The bar's button asks for the next page through MaisMovimentos, and CalculaTotalConsultado
  // keeps its counter up to date.
  barraPagina_ = new qv::core::forms::TBarraPagina(
      AbaPesquisa(), {QStringLiteral("movimento"), QStringLiteral("movimentos"), QStringLiteral("Movimentos")},
      [this] { qv::ui::guarded([this] { MaisMovimentos(); }); });

  // The window's ribbon: transfer, reversal, printout and the balances.
  if (auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"))) {
    auto* linha = qobject_cast<QHBoxLayout*>(faixa->layout());
    auto* acoes = new qv::ui::RibbonGroup(QStringLiteral("Movimento"), faixa);
    grupoMovimento_ = acoes;
    acoes->setObjectName(QStringLiteral("grpMovimento"));
    btnTranferencia_ = acoes->addButton(QStringLiteral("btnTranferencia"), QStringLiteral("&Transferência"));
    auto* estornar = acoes->addButton(QStringLiteral("btnEstornar"), QStringLiteral("E&stornar"));
    auto* imprimir = acoes->addButton(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Imprimir Filtrados"));
    auto* saldos = new QGroupBox(QStringLiteral("Saldos"), faixa);
    saldos->setObjectName(QStringLiteral("grpSaldos"));
    auto* valores = new QVBoxLayout(saldos);
    lblConta_ = new QLabel(QStringLiteral("Conta:"));
    lblConta_->setObjectName(QStringLiteral("cxBarEditItem3"));
    lblConsultado_ = new QLabel(QStringLiteral("Consultado: R$ 0,00"));
    lblConsultado_->setObjectName(QStringLiteral("cxBarEditItem1"));
    lblDisponivel_ = new QLabel(QStringLiteral("Disponível:   R$ 0,00"));
    lblDisponivel_->setObjectName(QStringLiteral("cxBarEditItem2"));
    for (auto* l : {lblConta_, lblConsultado_, lblDisponivel_}) {
      // The width is measured on a long negative amount, so the ribbon group keeps its size when a
      // small balance gives way to a large one.
      l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Disponível:   R$ -999.999.999,99")));
      valores->addWidget(l);
    }
    if (linha) {
      // The balances are placed using the count taken after the actions went in. In a ribbon of 3
      // items the actions take position 1, the count becomes 4 and the balances go to position 3,
      // just before the last item.
      linha->insertWidget(1, acoes);
      linha->insertWidget(linha->count() - 1, saldos);
    }
    // The actions refuse by throwing AppError, and Qt does not support exceptions leaving a slot,
    // so each handler runs its work inside guarded.
    connect(btnTranferencia_, &QToolButton::clicked, this,
            [this] { qv::ui::guarded([this] { btnTranferenciaClick(); }); });
    connect(estornar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { btnEstornarClick(); }); });
    connect(imprimir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { dxBarLargeButton1Click(); }); });
  }
  // Movements are neither edited nor deleted here.
  for (const char* nome : {"BT_EDITAR", "BT_EXCLUIR"})
    if (auto* b = findChild<QToolButton*>(QString::fromLatin1(nome))) {
      b->hide();
      b->setEnabled(false);
    }
  // Drops every receiver of the grid's double click, so a double click on a row does not open it
  // for editing; details are reached by the context menu.
  Grid()->disconnect(SIGNAL(doubleClicked(QModelIndex)));
  Grid()->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the point in viewport coordinates, so the viewport has to map it to the
  // screen; mapping from the grid itself would shift the menu by the height of the header.
  connect(Grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Visualizar Detalhes"), this,
                   [this] { qv::ui::guarded([this] { VisualizarDetalhes1Click(); }); });
    menu.exec(Grid()->viewport()->mapToGlobal(p));
  });
  if (auto* cancelar = findChild<QToolButton*>(QStringLiteral("btnCancelar"))) {
    // Only the base's own press is let go: every connection of the button would take with it the one
    // that tells the accessibility cache the button is gone, and a screen reader would then meet the
    // dead button in place of the next widget the program builds at its address.
    disconnect(cancelar, &QToolButton::clicked, this, nullptr);
    connect(cancelar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { btnCancelarClick(); }); });
  }

  // The data tab: the manual entry page and the transfer page, one shown at a time.
  paginas_ = new QStackedWidget(PaginaDados());
  auto* caixaDados = new QVBoxLayout(PaginaDados());
  caixaDados->addWidget(paginas_);
  using qv::core::gui::EditorLigado;
  // These helpers bind the editors of both pages to the same record in cdsDados, so a value typed
  // on either page lands in one field. Where a field has an editor on both pages, the object names
  // differ to keep searches by name unambiguous. A size of 0 sets no length limit.
  auto editor = [&](const char* nome, const char* campo, int tamanho = 0) {
    auto* e = EditorLigado<qv::core::gui::DbEdit>(nome, cdsDados, campo);
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  auto data = [&](const char* nome) { return EditorLigado<qv::core::gui::DbDateEdit>(nome, cdsDados, "DATA"); };
  auto valor = [&](const char* nome) { return EditorLigado<qv::core::gui::DbNumberEdit>(nome, cdsDados, "VALOR"); };
  auto lista = [&](const char* nome, const char* campo, qv::data::DataSet& cds) {
    auto* c = new qv::core::gui::DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&cds, "CODIGO", "DESCRICAO");
    c->SetDataBinding(&cdsDados, campo);
    return c;
  };
  // Balance labels start hidden and appear when MostraSaldo has a balance to write.
  auto saldo = [](const char* nome) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(nome));
    l->hide();
    return l;
  };
  auto comSaldo = [](QWidget* w, QLabel* l) {
    auto* h = new QHBoxLayout;
    h->addWidget(w, 1);
    h->addWidget(l);
    return h;
  };

  cxTabSheet1_ = new QWidget;
  cxTabSheet1_->setObjectName(QStringLiteral("cxTabSheet1"));
  {
    auto* form = new QFormLayout(cxTabSheet1_);
    auto* codigo = editor("CODIGOEXTERNO", "CODIGOEXTERNO");
    codigo->setReadOnly(true);
    form->addRow(QStringLiteral("Código"), codigo);
    auto* descricao = editor("DESCRICAO", "DESCRICAO", 60);
    qv::core::gui::Maiusculas(descricao);
    form->addRow(QStringLiteral("Descrição"), descricao);
    form->addRow(QStringLiteral("Data"), data("cxDBDateEdit1"));
    cbContaManual_ = lista("DBLookupComboBox1", "CODCONTA", cdsContasOrigem_);
    cxLabel4_ = saldo("cxLabel4");
    form->addRow(QStringLiteral("Conta"), comSaldo(cbContaManual_, cxLabel4_));
    auto* tipos = new QHBoxLayout;
    auto* entrada = new QRadioButton(QStringLiteral("Entrada"));
    entrada->setObjectName(QStringLiteral("rbEntrada"));
    auto* saida = new QRadioButton(QStringLiteral("Saída"));
    saida->setObjectName(QStringLiteral("rbSaida"));
    tipos->addWidget(entrada);
    tipos->addWidget(saida);
    tipos->addStretch(1);
    auto* grupoTipo = new QWidget;
    grupoTipo->setObjectName(QStringLiteral("cxDBRadioGroup1"));
    grupoTipo->setLayout(tipos);
    // Writes the type only while the record is being inserted or edited. The tab change handler
    // also checks these buttons on a record that is merely being viewed, and writing a field in
    // the browse state must be avoided.
    auto poeTipo = [this](const char* tipo) {
      if (cdsDados.Active() && cdsDados.State() != qv::data::DataSetState::dsBrowse)
        cdsDados.FieldByName("TIPO").SetValue(Variant(tipo));
    };
    // Going from one button to the other fires toggled twice, once for the button released.
    // Testing `on` makes the newly checked button alone write: "C" for Entrada, "D" for Saída.
    connect(entrada, &QRadioButton::toggled, this, [poeTipo](bool on) {
      if (on) poeTipo("C");
    });
    connect(saida, &QRadioButton::toggled, this, [poeTipo](bool on) {
      if (on) poeTipo("D");
    });
    form->addRow(QStringLiteral("Tipo"), grupoTipo);
    form->addRow(QStringLiteral("Valor"), valor("cxDBCurrencyEdit1"));
    auto* plano = new QHBoxLayout;
    auto* botaoPlano = new QPushButton(QStringLiteral("..."));
    botaoPlano->setObjectName(QStringLiteral("btnPesquisaPlanoContas"));
    auto* codigoPlano = editor("CODIGOPLANO", "CODIGOPLANO");
    // The code and name of the plan cannot be typed. SelecionaPlanoContas writes them together
    // with CODPLANOCONTAS, so the text shown agrees with the key that is saved.
    codigoPlano->setReadOnly(true);
    codigoPlano->setMaximumWidth(110);
    auto* nomePlano = editor("NOMEPLANOCONTA", "NOMEPLANOCONTA");
    nomePlano->setReadOnly(true);
    plano->addWidget(botaoPlano);
    plano->addWidget(codigoPlano);
    plano->addWidget(nomePlano, 1);
    connect(botaoPlano, &QPushButton::clicked, this,
            [this] { qv::ui::guarded([this] { btnPesquisaPlanoContasClick(); }); });
    form->addRow(QStringLiteral("Plano de Contas"), plano);
    form->addRow(QStringLiteral("Centro de Custo"), lista("DBLookupComboBox4", "CODCENTROCUSTO", cdsCentros_));
    form->addRow(QStringLiteral("Observação"), editor("OBS", "OBS"));
  }
  cxTabSheet2_ = new QWidget;
  cxTabSheet2_->setObjectName(QStringLiteral("cxTabSheet2"));
  {
    auto* grupo = new QGroupBox(QStringLiteral("Dados"), cxTabSheet2_);
    (new QVBoxLayout(cxTabSheet2_))->addWidget(grupo);
    auto* form = new QFormLayout(grupo);
    auto* codigo = editor("CODIGOEXTERNO2", "CODIGOEXTERNO");
    codigo->setReadOnly(true);
    form->addRow(QStringLiteral("Código"), codigo);
    form->addRow(QStringLiteral("Data"), data("cxDBDateEdit2"));
    // The origin is the record's own CODCONTA, because the record being edited is the debit side
    // of the transfer.
    cbOrigem_ = lista("DBLookupComboBox2", "CODCONTA", cdsContasOrigem_);
    lblSaldoConta_ = saldo("lblSaldoConta");
    form->addRow(QStringLiteral("Origem"), comSaldo(cbOrigem_, lblSaldoConta_));
    // The destination is a plain combo bound to no field: the debit record has room for one
    // account. ValidaTransferenciaConta and AntesDeComitar read the choice straight from here, so
    // it must stay untouched until the credit has been written.
    cbDestino_ = new QComboBox;
    cbDestino_->setObjectName(QStringLiteral("DBLookupComboBox3"));
    PreencheContasMovimento(cbDestino_, cdsContasDestino_);
    lblSaldoDestino_ = saldo("lblSaldoDestino");
    form->addRow(QStringLiteral("Destino"), comSaldo(cbDestino_, lblSaldoDestino_));
    form->addRow(QStringLiteral("Valor"), valor("cxDBCurrencyEdit2"));
    form->addRow(QStringLiteral("Centro de Custo"), lista("DBLookupComboBox5", "CODCENTROCUSTO", cdsCentros_));
    // Read-only because a transfer's plan is fixed: DepoisDeDeEditar fills it in and
    // ValidaTransferenciaConta sets its key again at saving.
    auto* plano = editor("NOMEPLANOCONTA2", "NOMEPLANOCONTA");
    plano->setReadOnly(true);
    form->addRow(QStringLiteral("Plano de Contas"), plano);
    form->addRow(QStringLiteral("Motivo"), editor("OBS2", "OBS"));
  }
  paginas_->addWidget(cxTabSheet1_);
  paginas_->addWidget(cxTabSheet2_);
  // Each balance follows its list.
  connect(cbOrigem_, &QComboBox::currentIndexChanged, this, [this] { AtualizaSaldoOrigem(); });
  connect(cbDestino_, &QComboBox::currentIndexChanged, this, [this] { AtualizaSaldoDestino(); });
  connect(cbContaManual_, &QComboBox::currentIndexChanged, this, [this] { AtualizaSaldoConta(); });
  // The type's radio buttons follow the record.
  connect(PageControl(), &QTabWidget::currentChanged, this, [this, cxTabSheet1 = cxTabSheet1_] {
    // The radio buttons are not bound to the data, so they are set from TIPO when the tab changes.
    // Anything other than "C", an empty type included, checks Saída.
    if (!cdsDados.Active() || !cdsDados.FindField("TIPO")) return;
    const bool credito = cdsDados.FieldByName("TIPO").AsString() == "C";
    cxTabSheet1->findChild<QRadioButton*>(credito ? QStringLiteral("rbEntrada") : QStringLiteral("rbSaida"))
        ->setChecked(true);
  });
}

// The data sets are members and are destroyed before Qt deletes the child widgets. The editors
// hold pointers to them, so they are detached here, while both sides still exist.
TForm_Cadastro_ContaMovimento::~TForm_Cadastro_ContaMovimento() { qv::core::gui::DesligaEditores(this); }

// The group is created only when the ribbon is found, hence the null test.
void TForm_Cadastro_ContaMovimento::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  // Transfer, reversal and printout act on the list, as the insert button does.
  if (grupoMovimento_) grupoMovimento_->setVisible(PageControl()->currentWidget() == AbaPesquisa());
}

// Answers the account chosen in the filter list even when the account filter is unchecked.
// Pesquisar uses it for the available balance and DepoisDeDeEditar as the account of a new
// movement.
std::int64_t TForm_Cadastro_ContaMovimento::ContaDoFiltro() const { return ContaEscolhida(cbConta_); }

// The origin list and the manual page's list are bound to the record's account.
std::int64_t TForm_Cadastro_ContaMovimento::ContaDoRegistro() const {
  // Read from the record and not from a combo, since two lists are bound to the same field. A
  // closed data set, a missing field or a null account gives 0, which ends up hiding the balance.
  auto* f = cdsDados.Active() ? cdsDados.FindField("CODCONTA") : nullptr;
  return f ? f->Value().TryInt64().value_or(0) : 0;
}

bool TForm_Cadastro_ContaMovimento::PaginaTransferencia() const { return paginas_->currentWidget() == cxTabSheet2_; }

QString TForm_Cadastro_ContaMovimento::TextoConsultado() const { return lblConsultado_->text(); }
QString TForm_Cadastro_ContaMovimento::TextoDisponivel() const { return lblDisponivel_->text(); }
QString TForm_Cadastro_ContaMovimento::TextoConta() const { return lblConta_->text(); }

// ---------------------------------------------------------------- search

namespace {
// A search with 1,200 movements reads 500 at first, 500 on the next request and 200 on the last;
// after that MaisMovimentos stops, as the rows read equal the count. The code in the page order
// separates movements of the same date, so a page that ends in the middle of a day can be
// continued without repeating or skipping rows.
constexpr int kMovimentosPorPagina = 500;
// Latest first: the page a statement opens on holds the newest movements.
const std::vector<std::string> kOrdemPagina{"DATA DESC", "CODIGO DESC"};
}  // namespace

// Fills the two text columns shown on the list and the printout from the one-letter codes. It must
// run on every set of rows read by a query, before they are shown or appended. It leaves the
// cursor at the end, so callers that need a certain row must position it afterwards.
void TForm_Cadastro_ContaMovimento::PreparaLinhas(qv::data::DataSet& linhas) {
  if (!linhas.Active() || linhas.IsEmpty()) return;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    linhas.Edit();
    linhas.FieldByName("TIPOIMPRESSAO").SetValue(Variant(linhas.FieldByName("TIPO").AsString() == "C" ? "Crédito" : "Débito"));
    linhas.FieldByName("ESTORNADOIMPRESSAO")
        .SetValue(Variant(linhas.FieldByName("ESTORNADO").AsString() == "S" ? "Sim" : "Não"));
    linhas.Post();
  }
}

// Runs two queries over the same search: one counts and totals everything it finds, the other
// reads the first page. The reversed rows fall out of the sum because the outer CASE gives null
// for them, and COALESCE turns the null sum of an empty search into 0. The stored SQL is reused by
// MaisMovimentos and ImprimeFiltrados, so these follow the filters of the last search even if the
// panel has changed since.
void TForm_Cadastro_ContaMovimento::CarregaPesquisa(qv::core::TClasseBase& objeto) {
  sqlPesquisa_ = qv::core::SqlPesquisa(objeto, cdsPesquisa);
  qv::data::DataSet totais;
  qv::core::GatewaySQL().Consulta(
      qv::core::SqlSobrePesquisa("count(*), COALESCE(sum(CASE WHEN ESTORNADO = 'N' THEN CASE WHEN TIPO = 'C' THEN "
                                 "VALOR ELSE -VALOR END END), 0)",
                                 sqlPesquisa_, cdsPesquisa),
      qv::core::DestinoSQL(totais), "TContaMovimento");
  quantidadePesquisa_ = totais.Active() && !totais.IsEmpty() ? totais.Fields(0).AsInteger() : 0;
  totalPesquisa_ = totais.Active() && !totais.IsEmpty() ? totais.Fields(1).AsCurrency() : Currency();
  // The empty position asks for the first page.
  qv::core::GatewaySQL().Consulta(
      qv::core::SqlPaginaApos(sqlPesquisa_, cdsPesquisa, kOrdemPagina, {}, kMovimentosPorPagina),
      qv::core::DestinoSQL(cdsPesquisa), "TContaMovimento");
  // The position of the previous search is dropped before advancing over the new page; otherwise
  // the next request would continue from a row of another search.
  posicaoPagina_.Reinicia();
  posicaoPagina_.Avanca(cdsPesquisa, kOrdemPagina);
}

bool TForm_Cadastro_ContaMovimento::Pesquisar() {
  // With no account selected, the first one is taken before the base search runs, so the filter
  // and the balance below have an account to work with.
  if (cbConta_->currentIndex() < 0 && cbConta_->count() > 0) cbConta_->setCurrentIndex(0);
  const bool achou = TForm_heranca_cadastro_Ribbon::Pesquisar();
  if (cdsPesquisa.Active()) {
    PreparaLinhas(cdsPesquisa);
    // The page is read newest first but shown in ascending order like a statement, so the cursor
    // goes to the last row, where the latest movement is.
    cdsPesquisa.SetIndexFieldNames("DATA;CODIGOEXTERNO");
    if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  }
  CalculaTotalConsultado();
  // The available balance comes from the account itself and does not depend on the period or the
  // rows listed. The name written here is also what btnCancelarClick reads back to restore the
  // filter.
  if (const auto conta = ContaDoFiltro(); conta > 0) {
    lblConta_->setText(QStringLiteral("Conta: ") + cbConta_->currentText());
    lblDisponivel_->setText(QStringLiteral("Disponível:   R$ ") + ValorMovimento(TConta::GetSaldoConta(conta)));
  }
  return achou;
}

// Reads the next page and appends it to the list. It does nothing before the first search or when
// the rows on the list already reach the count taken by that search.
void TForm_Cadastro_ContaMovimento::MaisMovimentos() {
  if (sqlPesquisa_.empty() || !cdsPesquisa.Active()) return;
  const int lidos = cdsPesquisa.RecordCount();
  if (lidos >= quantidadePesquisa_) return;
  qv::data::DataSet pagina;
  // Takes the columns without the rows, so the new page has the same fields, the two text columns
  // included, and can be appended.
  pagina.CopyFrom(cdsPesquisa, false);
  {
    const qv::core::gui::EsperaAberta espera("Pesquisando movimentos.");
    qv::core::GatewaySQL().Consulta(
        qv::core::SqlPaginaApos(sqlPesquisa_, cdsPesquisa, kOrdemPagina, posicaoPagina_, kMovimentosPorPagina),
        qv::core::DestinoSQL(pagina), "TContaMovimento");
  }
  // The position advances on the page as the query ordered it, newest to oldest. Taking it from
  // cdsPesquisa after the append would be wrong, because that set is sorted ascending and its last
  // row is the newest.
  posicaoPagina_.Avanca(pagina, kOrdemPagina);
  PreparaLinhas(pagina);
  // When nothing was appended the total and the page bar are left as they were.
  if (!qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina)) return;
  CalculaTotalConsultado();
}

QString TForm_Cadastro_ContaMovimento::TextoPagina() const { return barraPagina_ ? barraPagina_->Texto() : QString(); }

// With no stored SQL there is no total from the database, so the rows in memory are summed
// instead. The page bar gets both numbers, for example 500 rows read out of 1,200.
void TForm_Cadastro_ContaMovimento::CalculaTotalConsultado() {
  // The whole search's total, not only the rows read so far.
  lblConsultado_->setText(QStringLiteral("Consultado: R$ ") +
                          ValorMovimento(sqlPesquisa_.empty() ? TotalConsultadoMovimentos(cdsPesquisa) : totalPesquisa_));
  if (barraPagina_)
    barraPagina_->Mostra(cdsPesquisa.Active() ? cdsPesquisa.RecordCount() : 0, quantidadePesquisa_);
}

// After cancelling, puts the account filter back to the one last searched, which is kept in the
// label's text. Removing the 7 characters of "Conta: " from "Conta: CAIXA" leaves "CAIXA" to look
// up in the list. The prefix must stay equal to the one Pesquisar writes. With the account filter
// off, nothing is restored.
void TForm_Cadastro_ContaMovimento::btnCancelarClick() {
  CancelaEdicao();
  if (!chkConta_->isChecked()) return;
  const QString nome = lblConta_->text().mid(QStringLiteral("Conta: ").size());
  const int i = cbConta_->findText(nome);
  // When the name is found no new search is made, since the rows listed already belong to that
  // account. Before the first search the label has no name, so the code falls through to the first
  // account and searches.
  if (i >= 0) {
    cbConta_->setCurrentIndex(i);
    return;
  }
  if (cbConta_->count() > 0) cbConta_->setCurrentIndex(0);
  Pesquisar();
}

// ---------------------------------------------------------------- balances

void TForm_Cadastro_ContaMovimento::MostraSaldo(QLabel* rotulo, std::optional<Currency> saldo) {
  // No balance hides the label, so the amount of the account chosen before does not linger.
  if (!saldo) {
    rotulo->hide();
    return;
  }
  rotulo->setText(QStringLiteral("Saldo Atual: R$ ") + ValorMovimento(*saldo));
  // Zero counts as no funds: 0,00 is shown in red and 0,01 in blue.
  rotulo->setStyleSheet(*saldo > Currency() ? QStringLiteral("color: rgb(62, 109, 181);")
                                            : QStringLiteral("color: red;"));
  rotulo->show();
}

namespace {
// Reads the account again at each call, so the balance reflects movements saved meanwhile. No
// account, or one that cannot be read, gives nullopt and not zero, which would show as a red
// balance.
std::optional<Currency> SaldoContaMovimento(std::int64_t conta) {
  if (conta <= 0) return std::nullopt;
  TConta c;
  if (!c.Read(std::to_string(conta))) return std::nullopt;
  return c.GetCampo("SALDOATUAL").AsCurrency();
}
}  // namespace

void TForm_Cadastro_ContaMovimento::AtualizaSaldoOrigem() {
  MostraSaldo(lblSaldoConta_, SaldoContaMovimento(ContaDoRegistro()));
}

// The destination is not part of the record, so its account comes from the combo, unlike the other
// two balances.
void TForm_Cadastro_ContaMovimento::AtualizaSaldoDestino() { MostraSaldo(lblSaldoDestino_, SaldoContaMovimento(ContaEscolhida(cbDestino_))); }

void TForm_Cadastro_ContaMovimento::AtualizaSaldoConta() {
  // The manual page keeps its balance hidden.
  if (paginas_->currentWidget() == cxTabSheet1_) {
    cxLabel4_->hide();
    return;
  }
  MostraSaldo(cxLabel4_, SaldoContaMovimento(ContaDoRegistro()));
}

// ---------------------------------------------------------------- entry and transfer

std::pair<std::int64_t, std::string> TForm_Cadastro_ContaMovimento::PlanoTransferencia() const {
  // Finds the company's chart entry for transfers and answers its internal key and its
  // description. It throws when there is none, which stops a transfer both when it is opened and
  // when it is saved.
  qv::core::TClasseBase plano("TPlanoConta");
  plano.SetFiltro("CODIGOPLANO", qv::core::tcIgual, Variant(kPlanoTransferencia));
  // Other companies may use the same chart code, so the search is limited to the session's
  // company; with no session it goes by the code alone.
  if (const auto* s = qv::core::Sessao()) plano.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(s->IDEmpresa()));
  if (!plano.Read())
    throw AppError("Plano de contas de transferência não encontrado",
                   std::string("Cadastre no plano de contas da empresa a conta ") + kPlanoTransferencia +
                       " para as transferências entre contas.");
  return {plano.GetCampo("CODIGO").AsInt64(), plano.GetCampo("DESCRICAO").AsString()};
}

// Prepares a new record as a transfer or a manual entry, then shows the matching page. Records not
// being inserted go straight to the base.
bool TForm_Cadastro_ContaMovimento::DepoisDeDeEditar() {
  if (!Incluindo) return TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  const qv::core::gui::EsperaAberta espera("Abrindo Edição ...");
  // The flag is copied and cleared at once. If something below throws, such as a missing transfer
  // plan, the next ordinary insert still opens the manual page.
  const bool transferencia = IsTranferencia;
  IsTranferencia = false;
  // Fields absent from the record are skipped and raise no error.
  auto poe = [&](const char* campo, const Variant& v) {
    if (auto* f = cdsDados.FindField(campo)) f->SetValue(v);
  };
  // Both kinds start as a debit on the filter's account, dated today. For a transfer this stays
  // so, since the record is the side the money leaves.
  poe("TIPO", Variant("D"));
  poe("CODDOCUMENTO", Variant(std::int64_t{0}));
  poe("CODCONTA", Variant(ContaDoFiltro()));
  poe("DATA", Variant(Date::Hoje()));
  if (transferencia) {
    // The index can be carried over because both combos are filled from the same account list.
    // Origin and destination therefore start equal, and ValidaTransferenciaConta refuses the
    // transfer until one of them is changed.
    cbDestino_->setCurrentIndex(cbConta_->currentIndex());
    poe("TIPODOCUMENTO", Variant("F"));
    const auto [codigo, descricao] = PlanoTransferencia();
    poe("CODPLANOCONTAS", Variant(codigo));
    poe("NOMEPLANOCONTA", Variant(descricao));
    poe("CODIGOPLANO", Variant(kPlanoTransferencia));
  } else {
    poe("TIPODOCUMENTO", Variant("I"));
  }
  paginas_->setCurrentWidget(transferencia ? cxTabSheet2_ : cxTabSheet1_);
  cxLabel4_->hide();
  // Called directly because a list whose index did not change sends no signal, and its balance
  // would stay as the previous record left it.
  AtualizaSaldoOrigem();
  AtualizaSaldoDestino();
  TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  // Puts the radio button in step with the "D" written above, as the buttons do not follow the
  // field by themselves.
  if (auto* saida = cxTabSheet1_->findChild<QRadioButton*>(QStringLiteral("rbSaida"))) saida->setChecked(true);
  if (transferencia) cxTabSheet2_->findChild<QWidget*>(QStringLiteral("cxDBDateEdit2"))->setFocus();
  return true;
}

void TForm_Cadastro_ContaMovimento::btnTranferenciaClick() { IniciaTransferencia(); }

void TForm_Cadastro_ContaMovimento::IniciaTransferencia() {
  // The permission is asked before the flag is raised, so a refusal leaves nothing to undo.
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Transferir", true)) return;
  // Must come before Novo, as DepoisDeDeEditar reads it to choose the page. If Novo throws the
  // flag is cleared, or the next manual entry would open as a transfer.
  IsTranferencia = true;
  try {
    Novo();
  } catch (...) {
    IsTranferencia = false;
    throw;
  }
}

// A transfer is a debit and a credit that must agree; changing one of them alone would leave the
// other with the old value, date or account. The test looks at the row selected on the list.
void TForm_Cadastro_ContaMovimento::Editar() {
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && cdsPesquisa.FieldByName("TIPODOCUMENTO").AsString() == "F")
    throw AppError("Alerta", "Não é possível alterar uma Transferência!");
  TForm_heranca_cadastro_Ribbon::Editar();
}

void TForm_Cadastro_ContaMovimento::btnPesquisaPlanoContasClick() { SelecionaPlanoContas(); }

void TForm_Cadastro_ContaMovimento::SelecionaPlanoContas() {
  const std::string tipo = cdsDados.Active() ? cdsDados.FieldByName("TIPO").AsString() : std::string();
  // The type decides which side of the chart is offered: "D" asks for "S" and "C" asks for "E".
  // Without a type there is no way to choose, so the search is refused.
  if (tipo != "D" && tipo != "C")
    throw AppError("Atenção", "Informe o tipo de operação para selecione o plano de contas");
  TForm_Pesquisa_PlanoConta::ShowForm(tipo == "D" ? "S" : "E", [this](const TPesquisaPlanoContas& r) {
    // A key of 0 or less means nothing was picked, and the plan already on the record is kept.
    if (r.CodigoPlanoConta <= 0) return;
    cdsDados.FieldByName("CODPLANOCONTAS").SetValue(Variant(r.CodigoPlanoConta));
    cdsDados.FieldByName("CODIGOPLANO").SetValue(Variant(r.DsCodigoPlanoConta));
    cdsDados.FieldByName("NOMEPLANOCONTA").SetValue(Variant(r.DescricaoPlanoConta));
  });
}

// Checks a transfer and completes its record; other documents pass untouched. It writes fields, so
// the record must be in edit state, which Incluir sees to. Each refusal moves the focus to the
// list to correct before throwing.
void TForm_Cadastro_ContaMovimento::ValidaTransferenciaConta() {
  if (cdsDados.FieldByName("TIPODOCUMENTO").AsString() != "F") return;
  const std::int64_t origem = cdsDados.FieldByName("CODCONTA").Value().TryInt64().value_or(0);
  const std::int64_t destino = ContaEscolhida(cbDestino_);
  if (origem <= 0) {
    cbOrigem_->setFocus();
    throw AppError("Erro de validação", "Selecione a conta de origem!");
  }
  if (destino <= 0) {
    cbDestino_->setFocus();
    throw AppError("Erro de validação", "Selecione a conta de destino!");
  }
  if (origem == destino) {
    cbOrigem_->setFocus();
    throw AppError("Erro de validação", "Selecione contas diferentes para realizar a transferência!");
  }
  // The plan is looked up again and overwrites the key on the record, so what is saved does not
  // depend on what was loaded when the form opened.
  cdsDados.FieldByName("CODPLANOCONTAS").SetValue(Variant(PlanoTransferencia().first));
  cdsDados.FieldByName("DESCRICAO")
      .SetValue(Variant(TContaMovimento::DescricaoGravavel("TRANSFERÊNCIA PARA A CONTA " +
                                                           cbDestino_->currentText().toStdString())));
  // The credit points to the debit, so the debit's code is taken before either is written.
  if (cdsDados.FieldByName("CODIGO").Value().TryInt64().value_or(0) == 0)
    cdsDados.FieldByName("CODIGO").SetValue(Variant(TContaMovimento().PegaFaixaGenerator(1).front()));
}

// The first Post closes the edit in progress, Edit reopens the record so that
// ValidaTransferenciaConta can write to it, and the second Post hands the completed record to the
// base. When the validation throws, neither the second Post nor the base insert runs and the
// record stays open for correction.
void TForm_Cadastro_ContaMovimento::Incluir() {
  if (cdsDados.State() != qv::data::DataSetState::dsBrowse) cdsDados.Post();
  cdsDados.Edit();
  ValidaTransferenciaConta();
  cdsDados.Post();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

// Writes the credit side of a new transfer; other records pass with true. For 500,00 from account
// A to B whose debit has code 812, the debit is "D" on A with document 0, and this adds a "C" of
// 500,00 on B with document 812.
bool TForm_Cadastro_ContaMovimento::AntesDeComitar() {
  if (!Incluindo || !ObjetoEdit || ObjetoEdit->GetCampo("TIPODOCUMENTO").AsString() != "F") return true;
  TContaMovimento credito;
  credito.SetCampo("DESCRICAO", TContaMovimento::DescricaoGravavel("TRANSFERÊNCIA DA CONTA " +
                                                                   cbOrigem_->currentText().toStdString()));
  credito.SetCampo("VALOR", ObjetoEdit->GetCampo("VALOR"));
  credito.SetCampo("TIPO", "C");
  credito.SetCampo("DATA", ObjetoEdit->GetCampo("DATA"));
  credito.SetCampo("CODCONTA", Variant(ContaEscolhida(cbDestino_)));
  credito.SetCampo("TIPODOCUMENTO", "F");
  // This is the link between the two sides, and it works because ValidaTransferenciaConta gave the
  // debit its code before saving.
  credito.SetCampo("CODDOCUMENTO", ObjetoEdit->GetCampo("CODIGO"));
  credito.SetCampo("CODCENTROCUSTO", ObjetoEdit->GetCampo("CODCENTROCUSTO"));
  credito.SetCampo("CODPLANOCONTAS", ObjetoEdit->GetCampo("CODPLANOCONTAS"));
  credito.Insere();
  // An insert that failed leaves its messages in Ferro and does not stop the method by itself.
  // Without this throw the method would answer true with the credit missing.
  if (!credito.Ferro().empty()) throw AppError("Erro ao Incluir", credito.Ferro().front());
  return true;
}

// ---------------------------------------------------------------- reversal, details, printout

void TForm_Cadastro_ContaMovimento::btnEstornarClick() { EstornaMovimentoSelecionado(); }

// Goes from the cheapest test to the most final: empty list, permission, document type, then the
// user's confirmation. Nothing is written before all of them have passed.
void TForm_Cadastro_ContaMovimento::EstornaMovimentoSelecionado() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Estornar", true)) return;
  const std::string tipo = cdsPesquisa.FieldByName("TIPODOCUMENTO").AsString();
  if (const auto recusa = RecusaEstornoMovimento(tipo, cdsPesquisa.FieldByName("ESTORNADO").AsString()))
    throw AppError("Alerta", *recusa);
  if (!API::Mensagem("Confirma o Estorno?", TmConfirma)) return;
  // Both codes are read before the reversal, because the search that follows it refills the data
  // set and may leave another row selected.
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const std::int64_t documento = cdsPesquisa.FieldByName("CODDOCUMENTO").AsInteger();
  // Searches again when the method ends, by return or by exception, so the list shows the real
  // state even after a reversal that failed halfway. The search's own errors are swallowed because
  // an exception leaving a destructor ends the program, and they would also hide the reversal's
  // error.
  struct Repesquisa {
    TForm_Cadastro_ContaMovimento* j;
    ~Repesquisa() {
      try {
        j->Pesquisar();
      } catch (...) {
      }
    }
  } repesquisa{this};
  // Type "N" is reversed through the receivable title, identified by the document code; the other
  // types that were not refused are reversed through the movement's own code.
  if (tipo == "N") TTituloReceber::Estorna(documento);
  else TEstorno::ContaMovimento(codigo);
}

void TForm_Cadastro_ContaMovimento::VisualizarDetalhes1Click() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // The movement is read whole from the database, as the list lacks some of the fields shown here,
  // such as the note and the account's name.
  TContaMovimento m;
  {
    // The wait message lives in its own block so that it closes before the dialog opens.
    const qv::core::gui::EsperaAberta espera("Obtendo Dados");
    if (!m.Read(std::to_string(cdsPesquisa.FieldByName("CODIGO").AsInteger())))
      throw AppError("Registro não localizado");
  }
  QDialog dialogo(this);
  dialogo.setObjectName(QStringLiteral("Form_Input_Detalhamento_Conta_Movimento"));
  dialogo.setWindowTitle(QStringLiteral("Detalhes do movimento de conta"));
  auto* form = new QFormLayout(&dialogo);
  auto linha = [&](const char* rotulo, const std::string& texto) {
    auto* e = new QLineEdit(QString::fromStdString(texto));
    e->setReadOnly(true);
    e->setMinimumWidth(380);
    form->addRow(QString::fromUtf8(rotulo), e);
  };
  const Currency valor = m.GetCampo("VALOR").AsCurrency();
  linha("Código", m.GetCampo("CODIGO").AsString());
  linha("Data", m.GetCampo("DATA").AsDate().ToString());
  linha("Tipo", m.GetCampo("TIPO").AsString() == "C" ? "Entrada" : "Saída");
  linha("Plano de contas", m.GetCampo("CODPLANOCONTAS").AsString() + " - " + m.GetCampo("NOMEPLANOCONTA").AsString());
  linha("Observação", m.GetCampo("OBS").AsString());
  linha("Centro de Custo", m.GetCampo("NOMECENTROCUSTO").AsString());
  // The sign goes before the currency symbol: -12,50 becomes "-R$ 12,50". Negating the value first
  // keeps a second sign out of the number.
  linha("Valor", (valor < Currency() ? "-R$ " + (-valor).Formata(2) : "R$ " + valor.Formata(2)));
  linha("Descrição", m.GetCampo("DESCRICAO").AsString());
  linha("Conta", m.GetCampo("NOMECONTA").AsString());
  auto* fechar = new QPushButton(QStringLiteral("Fechar"));
  connect(fechar, &QPushButton::clicked, &dialogo, &QDialog::accept);
  form->addRow(QString(), fechar);
  dialogo.exec();
}

// Builds the printout's heading from the search panel, with a fixed text for a filter that is off.
// The total is copied from the label, so the paper shows the same amount as the screen.
TForm_Cadastro_ContaMovimento::Impressao TForm_Cadastro_ContaMovimento::CabecalhoImpressao() const {
  Impressao r;
  r.descricao = chkDescricao_->isChecked() ? QStringLiteral("Descrição: ") + edDescricao_->text()
                                           : QStringLiteral("Descrição: Todos");
  r.conta = chkConta_->isChecked() ? QStringLiteral("Conta: ") + cbConta_->currentText() : QStringLiteral("Conta: Todas");
  r.data = chkData_->isChecked() ? QStringLiteral("Data: ") +
                                       QString::fromStdString(DataDoEditor(dtInicio_->date()).ToString()) +
                                       QStringLiteral(" a ") + QString::fromStdString(DataDoEditor(dtFim_->date()).ToString())
                                 : QStringLiteral("Data: Sem Período Selecionado");
  r.total = lblConsultado_->text();
  return r;
}

void TForm_Cadastro_ContaMovimento::dxBarLargeButton1Click() { ImprimeFiltrados(); }

void TForm_Cadastro_ContaMovimento::ImprimeFiltrados() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Sem dados filtrados para impressão!", TmAdvertencia);
    return;
  }
  // Declared outside the block below so that the wait message is gone before the preview opens,
  // while the finished report is still alive.
  report::Report relatorio;
  {
    const qv::core::gui::EsperaAberta espera("Imprimindo dados ...");
    const auto c = CabecalhoImpressao();
    // Every movement of the search, not only the pages read onto the list.
    qv::data::DataSet linhas;
    // The rows are copied from the list only when there is no stored search to run again;
    // otherwise just the columns are taken and the query fills them.
    linhas.CopyFrom(cdsPesquisa, sqlPesquisa_.empty());
    if (!sqlPesquisa_.empty()) {
      // With no starting position and the largest possible limit, the paging query returns the
      // whole search at once. The order is ascending, as on the list, and not the newest-first
      // order used for paging.
      qv::core::GatewaySQL().Consulta(qv::core::SqlPaginaApos(sqlPesquisa_, cdsPesquisa, {"DATA", "CODIGOEXTERNO"}, {},
                                                              std::numeric_limits<int>::max()),
                                      qv::core::DestinoSQL(linhas), "TContaMovimento");
      // Rows fresh from the query still lack the type and reversal texts; those copied from the
      // list already have them from Pesquisar.
      PreparaLinhas(linhas);
    }
    relatorio = MontaMovimentoContaFiltrados(linhas, {c.descricao.toStdString(), c.conta.toStdString(),
                                                      c.data.toStdString(), c.total.toStdString()});
  }
  report::Preview({&relatorio}, "Movimento de Conta Filtrados");
}

}  // namespace qv::finance
