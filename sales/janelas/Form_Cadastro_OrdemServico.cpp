/*
 * Runs the service order window: a search tab over cdsPesquisa and a data tab over cdsDados, with
 * product lines in cdsProdutosOS and service lines in cdsServicosOS. Novo, Editar and Clonar fill
 * those datasets and open the editing; the bound editors, look-ups and line panels change them;
 * Incluir checks them, copies them into vOrdemServico and stores it in a batch. A line's panel
 * writes to its dataset and then CalculaTotais brings the order's totals up to date. The menu
 * actions work on the row chosen in the list and reload it afterwards. The datasets must exist
 * before the editors are built, and LimpaDados must run before lines are loaded, because it
 * empties them.
 */
#include "sales/janelas/Form_Cadastro_OrdemServico.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"
#include "sales/CalculoOrdemServico.h"
#include "sales/janelas/LinhaItemVenda.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/net/Sessao.h"
#include "sales/AcoesOrdemServico.h"
#include "sales/AcoesPedido.h"
#include "sales/OrdemServico.h"
#include "sales/janelas/Form_Recebimento.h"
#include "sales/janelas/ImpressaoOrdemServico.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::DeQDate;

namespace {

// The field starts read-only because its filter's box starts unticked; the box's toggled handler
// unlocks it. Being read-only stops the user alone: Filtrar still sets the dates through setDate.
QDateEdit* DataFiltro(const char* nome) {
  auto* d = new qv::core::gui::DateEdit;
  d->setObjectName(QString::fromLatin1(nome));
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setReadOnly(true);
  return d;
}

// Switches a filter off: its box unticked, its text emptied and read-only, its dates read-only.
void DesligaFiltro(QCheckBox* cb, QLineEdit* texto, QDateEdit* inicio = nullptr, QDateEdit* fim = nullptr) {
  // If the box was ticked, this emits toggled and runs that box's own handler, which for the
  // number, client and plate boxes calls this function again. The second call finds the box
  // already unticked, so nothing more is emitted and the recursion ends there.
  cb->setChecked(false);
  if (texto) {
    texto->clear();
    texto->setReadOnly(true);
  }
  // The text filters pass no dates and the date filters pass a null text, so either kind of filter
  // goes through this one function.
  for (auto* d : {inicio, fim})
    if (d) d->setReadOnly(true);
}

}  // namespace

// Builds the window in a fixed order: the datasets first, since MontaDados binds its editors and
// line models to them, then the list's columns, the filter panel, the data page and the options
// menu. The window deletes itself on closing, so nobody may keep a plain pointer to it after that.
TForm_Cadastro_OrdemServico::TForm_Cadastro_OrdemServico(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_OrdemServico"));
  setWindowTitle(QStringLiteral("Ordem de Serviço"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TOrdemServico";
  resize(1024, 640);
  CriaDataSets();
  // The list is PESQUISAORDEMSERVICO's, in its select order, then the two states as shown.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"NUMEROORDEMSERVICO", qv::core::ftInteger, 0, "Número"},
                                           {"DATAEMISSAO", qv::core::ftDate, 0, "Emissão"},
                                           {"DATAENTREGA", qv::core::ftDate, 0, "Entrega"},
                                           {"CODEXDESTINATARIO", qv::core::ftInteger, 0, "Cód.", false},
                                           {"NOMEDESTINATARIO", qv::core::ftString, 60, "Destinatário"},
                                           {"VALORPRODUTOS", qv::core::ftCurrency, 0, "Valor Produtos"},
                                           {"VALORSERVICO", qv::core::ftCurrency, 0, "Valor Serviços"},
                                           {"VALORDESCONTO", qv::core::ftCurrency, 0, "Desconto"},
                                           {"VALORLIQUIDO", qv::core::ftCurrency, 0, "Total"},
                                           {"STATUS", qv::core::ftString, 1, "Status", false},
                                           {"CODEMPRESA", qv::core::ftInteger, 0, "Empresa", false},
                                           {"STATUSFINANCEIRO", qv::core::ftString, 1, "Status Financeiro", false},
                                           {"PLACAVEICULOBEM", qv::core::ftString, 10, "Placa", false},
                                           {"CODNFEGERADA", qv::core::ftInteger, 0, "NF-e", false},
                                           {"CODNFSEGERADA", qv::core::ftInteger, 0, "NFS-e", false},
                                           {"STATUS_STR", qv::core::ftString, 20, "Status"},
                                           {"STATUSFINANCEIRO_STR", qv::core::ftString, 20, "Status Financeiro"}});
  MontaFiltros();
  MontaDados();
  MontaOpcoes();
  SetOrdenaGridAposPesquisa(false);
  // The ten columns take the list's own widths, which fit them to the window: a column sized to its
  // contents here would hold its room, and the client's name would get only what the others leave.
  Grid()->setItemDelegate(new qv::core::gui::TCoresGrade(
      Grid(), [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
        // An invalid QColor means the cell has no colour of its own. Only the delivery date can
        // turn red, when EntregaAtrasada finds it late from the date, the row's financial status
        // and today; a row without a delivery date is never marked.
        if (campo != "DATAENTREGA") return QColor();
        const auto entrega = modelo.Valor(linha, "DATAENTREGA");
        if (entrega.IsNull()) return QColor();
        return EntregaAtrasada(entrega.AsDate(), modelo.Valor(linha, "STATUSFINANCEIRO").AsString(),
                               qv::data::Date::Hoje())
                   ? QColor(Qt::red)
                   : QColor();
      }));
}

// The datasets and line models are members and are destroyed before the QWidget base deletes the
// child widgets. The models and the bound editors are therefore detached here, while the datasets
// still exist; without this, a grid or editor still alive could reach a dataset already gone.
TForm_Cadastro_OrdemServico::~TForm_Cadastro_OrdemServico() {
  for (auto* p : {&produtos_, &servicos_})
    if (p->modelo) p->modelo->Desliga();
  qv::core::gui::DesligaEditores(this);
}

// Builds the filter panel and the rules between its boxes. The number stands alone and switches
// every other box off; client and plate exclude each other; the issue and delivery dates combine
// with either of them and with the status. Each handler keeps its editors locked while its box is
// unticked, so FiltroDaTela can go by the boxes.
void TForm_Cadastro_OrdemServico::MontaFiltros() {
  painelFiltros_ = new QWidget(AbaPesquisa());
  painelFiltros_->setObjectName(QStringLiteral("gbFiltros"));
  auto* g = new QGridLayout(painelFiltros_);
  cmbStatus_ = new QComboBox;
  cmbStatus_->setObjectName(QStringLiteral("rgStatus"));
  cmbStatus_->addItems({QStringLiteral("Todos"), QStringLiteral("Abertas"), QStringLiteral("Finalizadas")});
  auto caixa = [](const char* nome, const char* texto) {
    auto* cb = new QCheckBox(QString::fromUtf8(texto));
    cb->setObjectName(QString::fromLatin1(nome));
    return cb;
  };
  // These editors begin read-only, in step with their unticked boxes. Capitals are asked for the
  // client's name and the plate, which FiltroDaTela also turns to upper case before searching.
  auto editor = [](const char* nome, bool maiusculas) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    if (maiusculas) qv::core::gui::Maiusculas(e);
    return e;
  };
  cbEmissao_ = caixa("cbFiltraDataEmissao", "Filtra Data Emissão");
  dtEmissaoInicio_ = DataFiltro("dtEmissaoInicio");
  dtEmissaoFim_ = DataFiltro("dtEmissaoFim");
  cbNumero_ = caixa("cbFiltraNumeroOrdemServico", "Filtra Número Ordem Serviço");
  edtNumero_ = editor("edtNumeroOrdemServico", false);
  // Digits only: the number reaches the filter as a number.
  edtNumero_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtNumero_));
  cbDestinatario_ = caixa("cbFiltraDestinatario", "Filtrar Destinatário");
  edtDestinatario_ = editor("edtDestinatario", true);
  cbEntrega_ = caixa("cbFiltraDataEntrega", "Filtra Data Entrega");
  dtEntregaInicio_ = DataFiltro("dtEntregaInicio");
  dtEntregaFim_ = DataFiltro("dtEntregaFim");
  cbPlaca_ = caixa("cbFiltraPlacaVeiculo", "Filtrar Placa Veículo");
  edtPlaca_ = editor("edtPlacaVeiculo", true);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("btnPesquisarFiltro"));
  pesquisar->setAutoDefault(false);
  auto* fecha = new QPushButton(QStringLiteral("X"));
  fecha->setObjectName(QStringLiteral("btnFechaFiltro"));
  fecha->setAutoDefault(false);
  g->addWidget(new QLabel(QStringLiteral("Status")), 0, 0);
  g->addWidget(cmbStatus_, 0, 1);
  g->addWidget(cbNumero_, 0, 2);
  g->addWidget(edtNumero_, 0, 3);
  g->addWidget(pesquisar, 0, 5);
  g->addWidget(fecha, 0, 6);
  g->addWidget(cbEmissao_, 1, 0);
  g->addWidget(dtEmissaoInicio_, 1, 1);
  g->addWidget(dtEmissaoFim_, 1, 2);
  g->addWidget(cbDestinatario_, 1, 3);
  g->addWidget(edtDestinatario_, 1, 4, 1, 3);
  g->addWidget(cbEntrega_, 2, 0);
  g->addWidget(dtEntregaInicio_, 2, 1);
  g->addWidget(dtEntregaFim_, 2, 2);
  g->addWidget(cbPlaca_, 2, 3);
  g->addWidget(edtPlaca_, 2, 4, 1, 3);
  g->setColumnStretch(4, 1);
  // The panel goes above everything else on the search tab. If the tab's layout were not a box
  // layout the cast would give null and the panel would stay a plain child without a place in the
  // layout.
  if (auto* coluna = qobject_cast<QBoxLayout*>(AbaPesquisa()->layout())) coluna->insertWidget(0, painelFiltros_);
  painelFiltros_->hide();
  // The register's quick filter has no place here: the panel above is the search.
  if (PainelPesquisa()) PainelPesquisa()->hide();
  if (auto* b = findChild<QToolButton*>(QStringLiteral("btnfechapesquisa"))) b->hide();

  // Ticking a date box opens both of its dates and drops the number filter, since a search by
  // number ignores the dates. Client and plate are left as they are, so "client X issued this
  // week" is a possible search.
  connect(cbEmissao_, &QCheckBox::toggled, this, [this](bool on) {
    for (auto* d : {dtEmissaoInicio_, dtEmissaoFim_}) d->setReadOnly(!on);
    if (on) DesligaFiltro(cbNumero_, edtNumero_);
  });
  connect(cbEntrega_, &QCheckBox::toggled, this, [this](bool on) {
    for (auto* d : {dtEntregaInicio_, dtEntregaFim_}) d->setReadOnly(!on);
    if (on) DesligaFiltro(cbNumero_, edtNumero_);
  });
  // Unticking also goes through DesligaFiltro, so the text is emptied and not merely locked: a
  // name typed earlier does not come back when the box is ticked again.
  connect(cbDestinatario_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return DesligaFiltro(cbDestinatario_, edtDestinatario_);
    edtDestinatario_->setReadOnly(false);
    DesligaFiltro(cbNumero_, edtNumero_);
    DesligaFiltro(cbPlaca_, edtPlaca_);
  });
  connect(cbPlaca_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return DesligaFiltro(cbPlaca_, edtPlaca_);
    edtPlaca_->setReadOnly(false);
    DesligaFiltro(cbNumero_, edtNumero_);
    DesligaFiltro(cbDestinatario_, edtDestinatario_);
  });
  // The number identifies the order by itself, so ticking it switches off client, plate and both
  // date filters. Their own handlers run in turn as their boxes change, and those find nothing
  // more to switch off.
  connect(cbNumero_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return DesligaFiltro(cbNumero_, edtNumero_);
    edtNumero_->setReadOnly(false);
    DesligaFiltro(cbDestinatario_, edtDestinatario_);
    DesligaFiltro(cbPlaca_, edtPlaca_);
    DesligaFiltro(cbEmissao_, nullptr, dtEmissaoInicio_, dtEmissaoFim_);
    DesligaFiltro(cbEntrega_, nullptr, dtEntregaInicio_, dtEntregaFim_);
  });
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(fecha, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Filtrar(); }); });
  // The ribbon's search button is "Filtrar" here: it opens and closes the panel.
  if (auto* filtrar = findChild<QToolButton*>(QStringLiteral("btnNovaPesquisa"))) {
    filtrar->setText(QStringLiteral("Filtrar"));
    // Drops whatever the button was already connected to on this window; otherwise a click would
    // run the inherited search step as well as Filtrar. The new handler acts only while the search
    // tab is the current one.
    disconnect(filtrar, nullptr, this, nullptr);
    connect(filtrar, &QToolButton::clicked, this, [this] {
      qv::ui::guarded([this] {
        if (PageControl()->currentWidget() == AbaPesquisa()) Filtrar();
      });
    });
  }
}

// Builds the "Opções Ordem Serviço" menu. The entries refuse by throwing AppError, so each one
// runs inside guarded, and the layout or the member pointer is captured by value because the two
// helper lambdas are gone by the time an entry is clicked.
void TForm_Cadastro_OrdemServico::MontaOpcoes() {
  auto* opcoes = Barra(3)->addButton(QStringLiteral("btnOpcoesOrdemServico"), QStringLiteral("Opções Ordem Serviço"));
  auto* menu = new QMenu(opcoes);
  const auto imprime = [this, menu](const char* texto, const char* nome, TLayoutOrdemServico layout) {
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [this, layout] { qv::ui::guarded([this, layout] { ImprimeOrdemServico(*this, layout); }); });
  };
  // Takes a pointer to a member without parameters, so an action that needs arguments has to find
  // them itself; these read the chosen row from cdsPesquisa.
  const auto entrada = [this, menu](const char* texto, const char* nome, void (TForm_Cadastro_OrdemServico::*acao)()) {
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    return a;
  };
  menu->addSection(QStringLiteral("Impressão"));
  imprime("Imprimir", "btnImprimirOrdemServico", TLayoutOrdemServico::pprImpressao);
  imprime("Imprimir Via Dupla", "btnImprimirViaDuplaOrdemServico", TLayoutOrdemServico::pprImpressaoViaDupla);
  imprime("Imprimir Via Mecânico", "btnImprimirViaMecanicoOrdemServico", TLayoutOrdemServico::ViaMecanico);
  imprime("Lista de Verificação", "btnCheckListOrdemServico", TLayoutOrdemServico::pprImpressaoCheckList);
  menu->addSection(QStringLiteral("Clonar Ordem de Serviço"));
  entrada("Clonar", "btnClonarOrdemServico", &TForm_Cadastro_OrdemServico::Clonar);
  menu->addSection(QStringLiteral("Faturamento de Ordem Serviço"));
  entrada("Faturar", "btnFaturarOrdemServico", &TForm_Cadastro_OrdemServico::Faturar);
  entrada("Estornar", "btnEstornarOrdemServico", &TForm_Cadastro_OrdemServico::Estornar);
  menu->addSection(QStringLiteral("Status"));
  entrada("Finalizar Ordem Serviço", "btnFinalizarOrdemServico", &TForm_Cadastro_OrdemServico::FinalizarOrdemServico);
  entrada("Reabrir O.S não Faturadas", "btnReabrirOrdemServico", &TForm_Cadastro_OrdemServico::ReabrirOrdemServico);
  menu->addSection(QStringLiteral("Documentos Fiscais"));
  entrada("Gerar NF-e", "btnGerarNFeOrdemServico", &TForm_Cadastro_OrdemServico::GerarNFeOrdemServico);
  entrada("Gerar NFS-e", "btnGerarNFSeOrdemServico", &TForm_Cadastro_OrdemServico::GerarNFSeOrdemServico);
  opcoes->setMenu(menu);
  opcoes->setPopupMode(QToolButton::InstantPopup);
}

// Runs a status change on the chosen row and reloads the list whether it worked or not, so the row
// shows the status as stored even after a failure. With no row chosen it does nothing, without a
// message.
void TForm_Cadastro_OrdemServico::MudaStatusDaLinha(const char* espera, void (*acao)(std::int64_t)) {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // The key is copied before anything runs: Pesquisar refills the dataset and would leave a
  // reference to the field pointing at another row. Locate then puts the cursor back on the same
  // order, if the filters still list it.
  const Variant codigo = cdsPesquisa.FieldByName("CODIGO").Value();
  auto volta = [this, &codigo] {
    Pesquisar();
    cdsPesquisa.Locate("CODIGO", {codigo});
  };
  try {
    // The wait notice lives only inside the try block, so it is closed before the list is read
    // again, which opens a notice of its own.
    qv::ui::EsperaAberta aguarde(espera);
    acao(codigo.TryInt64().value_or(0));
  } catch (...) {
    volta();
    throw;
  }
  volta();
}

void TForm_Cadastro_OrdemServico::FinalizarOrdemServico() {
  MudaStatusDaLinha("Finalizando ordem de serviço, aguarde...", &FinalizaOrdemServico);
}

void TForm_Cadastro_OrdemServico::ReabrirOrdemServico() {
  MudaStatusDaLinha("Reabrindo ordem de serviço, aguarde...", &ReabreOrdemServico);
}

// Takes payment for the chosen order through the receipt window. It refuses, in this order, a
// missing order, one already received, one with a net total of zero and an incomplete cash
// configuration, and only then prepares the window.
void TForm_Cadastro_OrdemServico::Faturar() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // The guards look at the order as stored now, not at the row the list read earlier.
  TOrdemServico o;
  o.OSImportacao = true;
  if (codigo <= 0 || !o.Read(std::to_string(codigo))) throw AppError("Atenção", "Informe ordem serviço para continuar!");
  // Financial status "R" is the received one; the comparison is made in upper case, so a stored
  // "r" is refused too.
  if (qv::text::Maiusculas(o.GetCampo("STATUSFINANCEIRO").AsString()) == "R")
    throw AppError("Atenção", "Ordem serviço já recebido. Não é possível efetuar o faturamento.");
  if (o.GetCampo("VALORLIQUIDO").AsCurrency() == 0)
    throw AppError("Atenção", "Ordem serviço está zerada. Não é possível efetuar o faturamento.");
  // The window is created outside the block below, whose end closes the wait notice: the notice
  // must be gone before exec opens the modal window, yet the window must outlive the block.
  TForm_Recebimento_OrdemServico tela(this);
  {
    qv::ui::EsperaAberta espera("Obtendo dados.");
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocOrdemServico);
    const auto& c = cfg.OrdemServico();
    // RecusaRecebimentoDinheiro answers with the text of the refusal, empty when the three codes
    // of the cash configuration will do. The throw leaves before IniciaRecebimento, so nothing of
    // the receipt has begun.
    if (const auto r = RecusaRecebimentoDinheiro(c.codcontarecdinheiro(), c.codplanocontarecdinheiro(),
                                                 c.codcentrocustorecdinheiro(), kConfiguracaoDinheiroOrdemServico,
                                                 "Ordem de Serviço", "Configurações");
        !r.empty())
      throw AppError("Atenção", r);
    tela.IniciaRecebimento(codigo);
  }
  tela.exec();
  // The list is reloaded whatever the user did in the window, as the result of exec is not looked
  // at, and the cursor returns to the order just handled.
  Pesquisar();
  cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
}

// Reverses the billing of the chosen order. The refusals come before the question, so the user is
// not asked to confirm something that cannot be done.
void TForm_Cadastro_OrdemServico::Estornar() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // The refusals look at the order as stored now; the batch checks them once more.
  TOrdemServico o;
  o.OSImportacao = true;
  if (codigo <= 0 || !o.Read(std::to_string(codigo)))
    throw AppError("Atenção", "Informe Ordem de Serviço para continuar!");
  if (const auto recusa = RecusaEstornarOrdemServico(o); !recusa.empty()) throw AppError("Atenção", recusa);
  if (!qv::core::gui::API::Mensagem("Deseja realmente estornar a Ordem de Serviço? ", qv::core::TmConfirma)) return;
  // On failure the list is reloaded before the error goes on to the caller, so what the user sees
  // behind the message is the order as it is now stored. On success the notice comes first and the
  // list after it.
  try {
    qv::ui::EsperaAberta espera("Estornando Ordem de Serviço, aguarde...");
    EstornaOrdemServico(codigo);
  } catch (...) {
    Pesquisar();
    cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
    throw;
  }
  qv::core::gui::API::Mensagem("Ordem de Serviço estornada com sucesso", qv::core::TmAviso);
  Pesquisar();
  cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
}

// Deletes the chosen order. A refusal, for no row or for a finished order, is thrown; false means
// only that the user answered no to the question; true comes after the deletion and the reload. No
// Locate follows, since the row is gone.
bool TForm_Cadastro_OrdemServico::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty())
    throw AppError("Atenção", "Informe ordem de serviço para continuar!");
  if (qv::text::Maiusculas(cdsPesquisa.FieldByName("STATUS").AsString()) == "F")
    throw AppError("Atenção", "Ordem de serviço já finalizada. Exclusão não permitida.");
  if (!qv::core::gui::API::Mensagem("Confirma Exclusão?", qv::core::TmConfirma)) return false;
  {
    qv::ui::EsperaAberta espera("Excluindo Ordem de serviço...");
    ExcluiOrdemServico(cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0));
  }
  Pesquisar();
  return true;
}

// Asks isHidden and not isVisible: isHidden tells the panel's own state, while isVisible would
// also be false whenever the window or the search tab is not on screen.
bool TForm_Cadastro_OrdemServico::FiltroVisivel() const { return painelFiltros_ && !painelFiltros_->isHidden(); }

// Opens the panel when it is closed and closes it when open. Both ways it first puts the default
// filters back, so closing with "X" also discards the status and dates chosen.
void TForm_Cadastro_OrdemServico::Filtrar() {
  const QDate hoje = QDate::currentDate();
  cmbStatus_->setCurrentIndex(1);
  // Ticking the box runs its handler, which unlocks the dates and switches the number filter off.
  // On the 20th the issue dates become the 5th to the 20th.
  cbEmissao_->setChecked(true);
  dtEmissaoInicio_->setDate(hoje.addDays(-15));
  dtEmissaoFim_->setDate(hoje);
  // The delivery dates get a starting value only; their box is not touched here, so they take part
  // in the search only if the user has ticked it.
  dtEntregaInicio_->setDate(hoje.addDays(-2));
  dtEntregaFim_->setDate(hoje);
  painelFiltros_->setVisible(!FiltroVisivel());
  if (FiltroVisivel()) dtEmissaoInicio_->setFocus();
}

// Turns the panel into a filter, taking a value only where its box is ticked. A ticked text filter
// left empty gets the focus and throws, and the caller must call this before it touches the list.
FiltroOrdemServico TForm_Cadastro_OrdemServico::FiltroDaTela() const {
  FiltroOrdemServico f;
  if (cbNumero_->isChecked()) {
    if (edtNumero_->text().trimmed().isEmpty()) {
      edtNumero_->setFocus();
      throw AppError("Atenção", "Digite o número da ordem de serviço!");
    }
    f.numero = edtNumero_->text().trimmed().toLongLong();
    // With a number the rest of the panel is skipped, the status included: a finished order is
    // found by its number even while "Abertas" is chosen.
    return f;
  }
  if (cbDestinatario_->isChecked()) {
    if (edtDestinatario_->text().trimmed().isEmpty()) {
      edtDestinatario_->setFocus();
      throw AppError("Atenção", "Digite o nome do destinatário!");
    }
    f.destinatario = edtDestinatario_->text().trimmed().toUpper().toStdString();
  }
  if (cbPlaca_->isChecked()) {
    if (edtPlaca_->text().trimmed().isEmpty()) {
      edtPlaca_->setFocus();
      throw AppError("Atenção", "Digite a placa do veículo!");
    }
    f.placa = edtPlaca_->text().trimmed().toUpper().toStdString();
  }
  f.status = cmbStatus_->currentIndex() == 1 ? 'A' : cmbStatus_->currentIndex() == 2 ? 'F' : 0;
  if (cbEmissao_->isChecked()) {
    f.emissaoInicio = DeQDate(dtEmissaoInicio_->date());
    f.emissaoFim = DeQDate(dtEmissaoFim_->date());
  }
  if (cbEntrega_->isChecked()) {
    f.entregaInicio = DeQDate(dtEntregaInicio_->date());
    f.entregaFim = DeQDate(dtEntregaFim_->date());
  }
  return f;
}

// A filter without its value stops before the list is touched, so the previous list stays.
bool TForm_Cadastro_OrdemServico::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Ordem Serviço(s).");
  PageControl()->setCurrentWidget(AbaPesquisa());
  // The filter is complete before cdsPesquisa is refilled, and an exception here leaves the rows
  // and the cursor as they were, though the search tab has already been brought to the front.
  const FiltroOrdemServico filtro = FiltroDaTela();
  PesquisaOrdensServico(filtro, cdsPesquisa);
  // The controls are held off while each row is edited and posted; otherwise the grid would follow
  // the cursor through the whole list and repaint at every row.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    // The two text columns belong to the list alone: they are filled here from the one-letter
    // codes, which remain in their own hidden columns for the tests made by the actions and by the
    // grid's colours.
    cdsPesquisa.FieldByName("STATUS_STR")
        .SetValue(Variant(std::string(TextoStatusOrdemServico(cdsPesquisa.FieldByName("STATUS").AsString()))));
    cdsPesquisa.FieldByName("STATUSFINANCEIRO_STR")
        .SetValue(Variant(std::string(
            TextoStatusFinanceiroOrdemServico(cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString()))));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // The cursor ends on the last row of the list. Callers that must stay on a certain order call
  // Locate after this method, not before.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

}  // namespace qv::vendas

// ---------------------------------------------------------------------------------------------
// The data page
// ---------------------------------------------------------------------------------------------

namespace qv::vendas {

namespace {

constexpr const char* kJanela = "Form_Cadastro_OrdemServico";

using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSetState;
using enum qv::core::TMensagem;

QString Q(const std::string& s) { return QString::fromStdString(s); }
// True while a record is being inserted or edited. The handlers test it first, because editors and
// buttons can fire while no order or line is open for change.
bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.Active() && (ds.State() == DataSetState::dsEdit || ds.State() == DataSetState::dsInsert);
}
// A field the dataset does not have is skipped without an error, so code shared by products and
// services can name fields of only one of them. A misspelt name is therefore also silent.
void Poe(qv::data::DataSet& ds, std::string_view campo, const Variant& v) {
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}
// A line's quantity when its product or service is chosen: the one typed before it stays, or 1.
void PropoeQuantidade(qv::data::DataSet& ds) {
  const auto* f = ds.FindField("QUANTIDADE");
  if (f && (f->IsNull() || f->AsFloat() <= 0)) Poe(ds, "QUANTIDADE", Variant(1.0));
}
void Limpa(qv::data::DataSet& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (auto* f = ds.FindField(c)) f->Clear();
}
// A missing field and a null one both read as zero, so amounts can be summed and compared without
// testing each of them.
Currency Moeda(const qv::data::DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return !f || f->IsNull() ? Currency() : f->AsCurrency();
}
// A code typed: the whole number it is, 0 when it is none or below 1.
std::int64_t CodigoDigitado(const QString& texto) {
  // Surrounding spaces are dropped and the whole text must be a number that fits 64 bits: "007"
  // gives 7, while "0", "12a" and a number too long all give 0. Callers treat 0 as no code typed.
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n > 0 ? n : 0;
}
// Reads a field as text for the hints; a field that the class does not have or that holds nothing
// gives an empty string and no error.
std::string Texto(const qv::core::TClasseBase& c, const char* campo) {
  if (!c.CampoExiste(campo)) return {};
  const auto v = c.GetCampo(campo);
  return v.IsEmptyOrNull() ? std::string() : v.AsString();
}
// The lines numbered 1, 2, 3 ... in their order, the cursor on the one that took number `ordem`.
void Renumera(qv::data::DataSet& ds, int ordem) {
  int n = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ds.Edit();
    Poe(ds, "ORDEMITEM", Variant(++n));
    ds.Post();
  }
  // After a deletion the cursor goes to the line that moved into the gap. With 4 lines, deleting
  // number 2 leaves 3 and the cursor stands on the new 2, the old 3; deleting number 4 gives
  // min(4, 3) = 3, the new last line.
  if (!ds.IsEmpty()) ds.SetRecNo(std::min(ordem, ds.RecordCount()));
}
// The dataset's cursor on the grid's chosen row.
void Seleciona(QTableView* grade, qv::data::DataSet& ds) {
  // The grid counts rows from 0 and the dataset counts records from 1, so row 2 of the grid is
  // record 3. With no row chosen the dataset keeps its own cursor.
  if (auto i = grade->currentIndex(); i.isValid() && !ds.IsEmpty()) ds.SetRecNo(i.row() + 1);
}
// A null object counts as not found, as does one whose CODIGO is empty or not above zero, so both
// a cancelled search window and a failed read end here.
bool Encontrado(const qv::core::TClasseBase* c) { return c && c->GetCampo("CODIGO").TryInt64().value_or(0) > 0; }

// The look-up of a register with its fixed filters: the search window when `botao`, else the record
// of the external code typed; nothing when none was found or chosen.
std::unique_ptr<qv::core::TClasseBase> Procura(
    std::unique_ptr<qv::core::TClasseBase> objeto, bool botao, std::int64_t codigo,
    std::unique_ptr<qv::core::TClasseBase> (*janela)(std::unique_ptr<qv::core::TClasseBase>) = nullptr) {
  // The caller gives the object with its fixed filters already set and hands over its ownership;
  // what comes back is the record found or null. A special search window can be passed in, as the
  // product look-up does; without one the general window is used.
  if (botao) {
    objeto = janela ? janela(std::move(objeto)) : qv::core::gui::TPesquisa::PesquisaClasse(std::move(objeto));
  } else {
    qv::ui::EsperaAberta espera("Pesquisando ...");
    objeto->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (!objeto->Read()) objeto.reset();
  }
  if (!Encontrado(objeto.get())) objeto.reset();
  return objeto;
}


// Copies a line of the dataset into the form the calculation functions take. Null amounts become
// zero. The maximum discount percentage is read for products only; a service line keeps the
// default of the structure.
TLinhaOrdemServico LinhaDe(const qv::data::DataSet& ds, bool produto) {
  TLinhaOrdemServico l;
  l.Produto = produto;
  l.Quantidade = Currency::FromDouble(ds.FieldByName("QUANTIDADE").AsFloat());
  l.ValorUnitario = Moeda(ds, "VALORUNITARIO");
  l.Desconto = Moeda(ds, "DESCONTO");
  l.DescontoOS = Moeda(ds, "DESCONTOOS");
  if (produto) l.PercDescMxm = Currency::FromDouble(ds.FieldByName("PERCDESCMXM").AsFloat());
  return l;
}

// The lines' grids show an empty next replacement date as " - ".
class ModeloLinhas : public qv::core::gui::DataSetTableModel {
 public:
  using DataSetTableModel::DataSetTableModel;
  QVariant data(const QModelIndex& i, int role) const override {
    const QVariant v = DataSetTableModel::data(i, role);
    // Only the displayed text is replaced. Under any other role the cell still answers with its
    // real, empty value, so the dash never reaches the data.
    if (role == Qt::DisplayRole && CampoDaColuna(i.column()) == "DATAPROXIMATROCA" && v.toString().isEmpty())
      return QStringLiteral(" - ");
    return v;
  }
};

QPushButton* BotaoLinha(QBoxLayout* l, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  l->addWidget(b);
  return b;
}

// A code editor: digits only; Enter runs the typed look-up, its button the search window.
QLineEdit* EditorCodigo(const char* nome, qv::data::DataSet& ds, const char* campo) {
  auto* e = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>(nome, ds, campo);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  return e;
}

}  // namespace

// Creates the three editing datasets with the fields of their classes. This has to come before
// MontaDados, whose editors and models attach to these datasets by field name.
void TForm_Cadastro_OrdemServico::CriaDataSets() {
  TOrdemServico().CriaCamposCDS(cdsDados, true);
  cdsDados.CreateDataSet();
  for (const char* c : {"VALORPRODUTOS", "VALORSERVICOS", "VALORBRUTO", "VALORDESCONTO", "VALORDESCONTOITEM",
                        "VALORLIQUIDO"})
    if (auto* f = cdsDados.FindField(c)) f->Currency = true;
  qv::core::TClasseBase("TOrdemServicoProduto").CriaCamposCDS(cdsProdutosOS, true);
  cdsProdutosOS.CreateDataSet();
  qv::core::TClasseBase("TOrdemServicoServico").CriaCamposCDS(cdsServicosOS, true);
  cdsServicosOS.CreateDataSet();
  for (auto* ds : {&cdsProdutosOS, &cdsServicosOS}) {
    // Amounts read as money, "R$ 1.234,56", as every window shows them.
    for (const char* c : {"VALORUNITARIO", "VALORLIQUIDO", "DESCONTO", "DESCONTOOS"})
      if (auto* f = ds->FindField(c)) f->Currency = true;
    // The grids' captions.
    const std::pair<const char*, const char*> legendas[] = {
        {"ORDEMITEM", "Ordem"},         {"CODIGOEXTERNOPRODUTO", "Cód. Produto"},
        {"CODIGOEXTERNOSERVICO", "Cód. Serviço"}, {"NOMEPRODUTO", "Descrição"},
        {"DESCRICAOSERVICO", "Descrição"}, {"DATAPROXIMATROCA", "Data Próx. Troca"},
        {"QUANTIDADE", "Quantidade"},   {"VALORUNITARIO", "Valor Unitário"},
        {"DESCONTO", "Desc. Item"},     {"DESCONTOOS", "Desc. OS"},
        {"VALORLIQUIDO", "Valor Líquido"}};
    // The list mixes the names of product and service fields; each dataset takes the captions of
    // the fields it has and the others are skipped.
    for (const auto& [campo, legenda] : legendas)
      if (auto* f = ds->FindField(campo)) f->DisplayLabel = legenda;
  }
}

// Builds the header, the three memos and the two pages of lines. Most editors are bound to
// cdsDados and need no code to load or store; the totals are read-only, since CalculaTotais writes
// them.
void TForm_Cadastro_OrdemServico::MontaDados() {
  using qv::core::gui::DbDateEdit;
  using qv::core::gui::DbEdit;
  using qv::core::gui::DbMemo;
  using qv::core::gui::DbNumberEdit;
  using qv::core::gui::EditorLigado;
  PaginasDados()->setTabText(0, QStringLiteral("Dados Ordem Serviço"));
  auto* coluna = new QVBoxLayout(PaginaDados());
  coluna->setContentsMargins(4, 4, 4, 4);
  coluna->setSpacing(4);
  auto* cabecalho = new QGroupBox;
  cabecalho->setObjectName(QStringLiteral("gbDadosOrdemServico"));
  auto* g = new QGridLayout(cabecalho);
  g->setVerticalSpacing(3);
  auto somenteLeitura = [](QLineEdit* e) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
  };
  auto rotulo = [](const char* t) { return new QLabel(QString::fromUtf8(t)); };
  auto imagem = [this](const char* nome) {
    auto* l = new QLabel;
    l->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    l->setObjectName(QString::fromLatin1(nome));
    return l;
  };
  auto* numero = somenteLeitura(EditorLigado<DbEdit>("edtNumeroOS", cdsDados, "NUMEROORDEMSERVICO"));
  auto* emissao = EditorLigado<DbDateEdit>("dtDataEmissao", cdsDados, "DATAEMISSAO");
  emissao->setReadOnly(true);
  auto* entrega = EditorLigado<DbDateEdit>("dtDataEntrega", cdsDados, "DATAENTREGA");
  auto* garantia = EditorLigado<DbDateEdit>("dtDataGarantia", cdsDados, "DATAGARANTIA");
  edtCliente_ = EditorCodigo("edtbtnCodCliente", cdsDados, "CODIGOEXTERNO");
  auto* nomeCliente = somenteLeitura(EditorLigado<DbEdit>("edtNomeCliente", cdsDados, "NOMEDESTINATARIO"));
  edtResponsavel_ = EditorCodigo("edtbtnCodResponsavel", cdsDados, "CODRESPONSAVELEXTERNO");
  auto* nomeResp = somenteLeitura(EditorLigado<DbEdit>("edtNomeResponsavel", cdsDados, "NOMERESPONSAVEL"));
  edtBem_ = EditorCodigo("edtbtnCodBem", cdsDados, "CODIGOBEMEXTERNO");
  auto* nomeBem = somenteLeitura(EditorLigado<DbEdit>("edtDescricaoBem", cdsDados, "DESCRICAOBEM"));
  auto* km = EditorLigado<DbNumberEdit>("edtKmVeiculo", cdsDados, "KMVEICULO");
  imgCliente_ = imagem("imgInfoCliente");
  imgBem_ = imagem("imgInfoBem");
  auto total = [&](const char* nome, const char* campo) {
    return somenteLeitura(EditorLigado<DbNumberEdit>(nome, cdsDados, campo));
  };
  // This editor is not bound to VALORDESCONTO. What is typed has to be checked and spread over the
  // lines by AplicaDescontoOS before it may become the order's discount, so the text travels by
  // hand both ways.
  edtDescontoOS_ = new QLineEdit;
  edtDescontoOS_->setObjectName(QStringLiteral("edtDescontoOS"));
  edtDescontoOS_->setAlignment(Qt::AlignRight);

  auto botao = [this](QLineEdit* editor, const char* nome, std::function<void()> acao) {
    return qv::core::gui::CodigoComBotao(editor, nome, std::move(acao));
  };
  g->addWidget(rotulo("Número O.S"), 0, 0);
  g->addWidget(numero, 0, 1);
  g->addWidget(rotulo("Data Emissão"), 0, 2);
  g->addWidget(emissao, 0, 3);
  g->addWidget(rotulo("Data Entrega"), 0, 4);
  g->addWidget(entrega, 0, 5);
  g->addWidget(rotulo("Data Garantia"), 0, 6);
  g->addWidget(garantia, 0, 7);
  g->addWidget(rotulo("Cliente"), 1, 0);
  g->addWidget(botao(edtCliente_, "btnPesquisaCliente", [this] { PesquisaDestinatario(true); }), 1, 1);
  g->addWidget(nomeCliente, 1, 2, 1, 4);
  g->addWidget(imgCliente_, 1, 6);
  g->addWidget(rotulo("Técnico/Responsável"), 2, 0);
  g->addWidget(botao(edtResponsavel_, "btnPesquisaResponsavel", [this] { PesquisaResponsavel(true); }), 2, 1);
  g->addWidget(nomeResp, 2, 2, 1, 4);
  g->addWidget(rotulo("Bem"), 3, 0);
  g->addWidget(botao(edtBem_, "btnPesquisaBem", [this] { PesquisaBem(true); }), 3, 1);
  g->addWidget(nomeBem, 3, 2, 1, 4);
  g->addWidget(imgBem_, 3, 6);
  g->addWidget(rotulo("Km"), 3, 7);
  g->addWidget(km, 3, 8);
  g->addWidget(rotulo("Total Produtos Bruto"), 4, 0);
  g->addWidget(total("edtTotalProdutos", "VALORPRODUTOS"), 4, 1);
  g->addWidget(rotulo("Total Serviço Bruto"), 4, 2);
  g->addWidget(total("edtTotalServicos", "VALORSERVICOS"), 4, 3);
  g->addWidget(rotulo("Total Ordem Serviço"), 4, 4);
  g->addWidget(total("edtTotalBruto", "VALORBRUTO"), 4, 5);
  g->addWidget(rotulo("Desc. Ordem Serviço"), 5, 0);
  g->addWidget(edtDescontoOS_, 5, 1);
  g->addWidget(rotulo("Desc. Produto/Serviço"), 5, 2);
  g->addWidget(total("edtDescontoItens", "VALORDESCONTOITEM"), 5, 3);
  g->addWidget(rotulo("Total Líquido O.S"), 5, 4);
  g->addWidget(total("edtTotalLiquido", "VALORLIQUIDO"), 5, 5);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(5, 1);
  coluna->addWidget(cabecalho);

  auto* memos = new QHBoxLayout;
  auto memo = [&](const char* nome, const char* campo, const char* titulo) {
    auto* gb = new QGroupBox(QString::fromUtf8(titulo));
    auto* l = new QVBoxLayout(gb);
    l->setContentsMargins(2, 2, 2, 2);
    auto* m = EditorLigado<DbMemo>(nome, cdsDados, campo);
    m->setMaximumHeight(52);
    l->addWidget(m);
    memos->addWidget(gb);
    return m;
  };
  mmDefeito_ = memo("mmDefeitoApresentado", "DEFEITOAPRESENTADO", "Defeito Apresentado");
  memo("mmSolucaoEncontrada", "SOLUCAOENCONTRADA", "Solução Encontrada");
  memo("mmObservacao", "OBSERVACAO", "Observações Adicionais");
  coluna->addLayout(memos);

  paginasLinhas_ = new QTabWidget;
  paginasLinhas_->setObjectName(QStringLiteral("pgcItens"));
  // Both pages are built before currentChanged is connected further down. The handler looks at
  // both panels, and adding the first page already changes the current one, at a moment when the
  // service panel does not exist.
  paginasLinhas_->addTab(MontaLinhas(true), QStringLiteral("Produtos Ordem Serviço"));
  paginasLinhas_->addTab(MontaLinhas(false), QStringLiteral("Serviços Ordem Serviço"));
  coluna->addWidget(paginasLinhas_, 1);

  // The typed code and the button lead to the same look-up methods: false for the code typed, true
  // for the search window.
  auto enter = [](QLineEdit* e, std::function<void()> acao) { qv::core::gui::AoInformarCodigo(e, std::move(acao)); };
  enter(edtCliente_, [this] { PesquisaDestinatario(false); });
  enter(edtResponsavel_, [this] { PesquisaResponsavel(false); });
  enter(edtBem_, [this] { PesquisaBem(false); });
  // The discount is applied when the user leaves the field, not at each key, because applying it
  // may ask a question and rewrites every line.
  qv::core::gui::AoDeixarEditor(edtDescontoOS_, [this] { AplicaDescontoOS(); });
  for (auto* d : {entrega, garantia})
    connect(d, &QDateEdit::editingFinished, this, [this] { qv::ui::guarded([this] { ConfereDatas(); }); });
  // A panel left open by a change of page is the panel's "&Cancelar".
  connect(paginasLinhas_, &QTabWidget::currentChanged, this, [this] {
    qv::ui::guarded([this] {
      if (!produtos_.painel->isHidden()) CancelarProduto();
      if (!servicos_.painel->isHidden()) CancelarServico();
    });
  });
  // Coming back to the first tab works the totals out again, but only while an order is being
  // edited; otherwise CalculaTotais could open the record for editing by itself.
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 0 && EmEdicao(cdsDados)) qv::ui::guarded([this] { CalculaTotais(); });
  });
}

// Builds the page of products or of services with the same code. Object names, field names and
// captions are chosen by the flag, and the widgets are kept in produtos_ or servicos_ so that
// MostraPainel and the line actions can reach them.
QWidget* TForm_Cadastro_OrdemServico::MontaLinhas(bool produtos) {
  using qv::core::gui::DbDateEdit;
  using qv::core::gui::DbEdit;
  using qv::core::gui::DbNumberEdit;
  using qv::core::gui::EditorLigado;
  auto& p = produtos ? produtos_ : servicos_;
  auto& ds = produtos ? cdsProdutosOS : cdsServicosOS;
  auto* pagina = new QWidget;
  pagina->setObjectName(produtos ? QStringLiteral("tsProdutosOS") : QStringLiteral("tsServicosOS"));
  auto* coluna = new QVBoxLayout(pagina);
  coluna->setContentsMargins(2, 2, 2, 2);
  p.grade = new QTableView;
  p.grade->setObjectName(produtos ? QStringLiteral("cxGridProdutos") : QStringLiteral("cxGridServicos"));
  p.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  p.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  p.grade->verticalHeader()->hide();
  // The view does not take ownership of a model given by setModel, so the unique_ptr keeps it; the
  // destructor detaches it from the dataset before both go away.
  p.modelo = std::make_unique<ModeloLinhas>(ds);
  p.modelo->SetColunas({"ORDEMITEM", produtos ? "CODIGOEXTERNOPRODUTO" : "CODIGOEXTERNOSERVICO",
                        produtos ? "NOMEPRODUTO" : "DESCRICAOSERVICO", "DATAPROXIMATROCA", "QUANTIDADE",
                        "VALORUNITARIO", "DESCONTO", "DESCONTOOS", "VALORLIQUIDO"});
  p.grade->setModel(p.modelo.get());
  p.grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Column 2 is the description, by the order given to SetColunas above: it takes the width that
  // the others, sized to their contents, leave free. Inserting a column before it means changing
  // this index.
  p.grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  coluna->addWidget(p.grade, 1);

  p.painel = new QGroupBox(produtos ? QStringLiteral("Dados Produto") : QStringLiteral("Dados Serviço"));
  p.painel->setObjectName(produtos ? QStringLiteral("gbDadosProduto") : QStringLiteral("gbDadosServico"));
  auto* g = new QGridLayout(p.painel);
  g->setVerticalSpacing(2);
  auto rotulo = [](const char* t) { return new QLabel(QString::fromUtf8(t)); };
  auto nome = [produtos](const char* prod, const char* serv) { return produtos ? prod : serv; };
  p.codigo = EditorCodigo(nome("edtbtnCodProduto", "edtbtnCodServico"), ds,
                          produtos ? "CODIGOEXTERNOPRODUTO" : "CODIGOEXTERNOSERVICO");
  p.nome = EditorLigado<DbEdit>(nome("edtNomeProduto", "edtDescricaoServico"), ds,
                                produtos ? "NOMEPRODUTO" : "DESCRICAOSERVICO");
  qv::core::gui::Maiusculas(p.nome);
  p.quantidade = EditorLigado<DbNumberEdit>(nome("edtQuantidadeProduto", "edtQuantidadeServico"), ds, "QUANTIDADE");
  auto* unitario = EditorLigado<DbNumberEdit>(nome("edtValorUnitarioProduto", "edtValorUnitarioServico"), ds,
                                              "VALORUNITARIO");
  auto* liquido = EditorLigado<DbNumberEdit>(nome("edtValorTotalProduto", "edtValorTotalServico"), ds, "VALORLIQUIDO");
  liquido->setReadOnly(true);
  liquido->setFocusPolicy(Qt::NoFocus);
  auto* troca = EditorLigado<DbDateEdit>(nome("dtDataProxTrocaProduto", "dtDataProxTrocaServico"), ds,
                                         "DATAPROXIMATROCA");
  p.responsavel = EditorCodigo(nome("edtbtnCodRespProduto", "edtbtnCodRespServico"), ds,
                               produtos ? "CODRESPPRODUTOEXTERNO" : "CODRESPSERVICOEXTERNO");
  auto* nomeResp = EditorLigado<DbEdit>(nome("edtNomeRespProduto", "edtNomeRespServico"), ds,
                                        produtos ? "NOMERESPPRODUTO" : "NOMERESPSERVICO");
  nomeResp->setReadOnly(true);
  nomeResp->setFocusPolicy(Qt::NoFocus);
  p.desconto = EditorLigado<DbNumberEdit>(nome("edtDescontoProduto", "edtDescontoServico"), ds, "DESCONTO");
  // The first branch is wrapped in std::function because two lambdas have different types, and the
  // conditional operator needs one common type for both.
  auto* botoesBusca =
      qv::core::gui::CodigoComBotao(p.codigo, nome("btnPesquisaProduto", "btnPesquisaServico"),
               produtos ? std::function<void()>([this] { PesquisaProdutoOS(true); }) : [this] { PesquisaServicoOS(true); });
  // Connects one person's code field in both ways, by the code typed and by the search button, to
  // PesquisaPessoaLinha; the enumerator tells that method which fields to read and write.
  auto buscaResp = [this](QLineEdit* editor, const char* objeto, PessoaLinha qual) {
    qv::core::gui::AoInformarCodigo(editor, [this, qual] { PesquisaPessoaLinha(qual, false); });
    return qv::core::gui::CodigoComBotao(editor, objeto, [this, qual] { PesquisaPessoaLinha(qual, true); });
  };
  g->addWidget(rotulo(produtos ? "Produto" : "Serviço"), 0, 0);
  g->addWidget(botoesBusca, 0, 1);
  g->addWidget(p.nome, 0, 2, 1, 5);
  g->addWidget(rotulo(produtos ? "Quant." : "Quantidade"), 1, 0);
  g->addWidget(p.quantidade, 1, 1);
  g->addWidget(rotulo(produtos ? "Vl Unit." : "Valor Unitário"), 1, 2);
  g->addWidget(unitario, 1, 3);
  g->addWidget(rotulo(produtos ? "Vl. Desc." : "Valor Desconto"), 1, 4);
  g->addWidget(p.desconto, 1, 5);
  g->addWidget(rotulo("Valor Total"), 1, 6);
  g->addWidget(liquido, 1, 7);
  g->addWidget(rotulo("Técnico/Responsável"), 2, 0);
  g->addWidget(buscaResp(p.responsavel, nome("btnPesquisaRespProduto", "btnPesquisaRespServico"),
                         produtos ? PessoaLinha::ResponsavelProduto : PessoaLinha::ResponsavelServico),
               2, 1);
  g->addWidget(nomeResp, 2, 2, 1, 3);
  g->addWidget(rotulo(produtos ? "Data Próx. Troca" : "Data próx. Troca"), 2, 5);
  g->addWidget(troca, 2, 6, 1, 2);
  QList<QLineEdit*> recalculam{p.quantidade, unitario, p.desconto};
  if (produtos) {
    edtRecebedor_ = EditorCodigo("edtbtnCodRecebedor", ds, "CODRECEBPRODUTOEXTERNO");
    auto* nomeReceb = EditorLigado<DbEdit>("edtNomeRecebedor", ds, "NOMERECEBPRODUTO");
    nomeReceb->setReadOnly(true);
    nomeReceb->setFocusPolicy(Qt::NoFocus);
    // The stock is a plain editor, not a bound one: ConsultaEstoque writes its text, and
    // SalvarProduto reads that text back for the stock check.
    edtEstoque_ = new QLineEdit(QStringLiteral("0,00"));
    edtEstoque_->setObjectName(QStringLiteral("edtEstoque"));
    edtEstoque_->setReadOnly(true);
    edtEstoque_->setFocusPolicy(Qt::NoFocus);
    auto* kmTroca = EditorLigado<DbNumberEdit>("edtKmProxTroca", ds, "KMPROXIMATROCA");
    g->addWidget(rotulo("Recebedor"), 3, 0);
    g->addWidget(buscaResp(edtRecebedor_, "btnPesquisaRecebedor", PessoaLinha::RecebedorProduto), 3, 1);
    g->addWidget(nomeReceb, 3, 2, 1, 3);
    g->addWidget(rotulo("Estoque"), 3, 5);
    g->addWidget(edtEstoque_, 3, 6);
    g->addWidget(rotulo("Km Próx. Troca"), 4, 0);
    g->addWidget(kmTroca, 4, 1);
    recalculam << kmTroca;
  }
  g->setColumnStretch(2, 1);
  g->setColumnStretch(4, 1);
  auto* botoes = new QHBoxLayout;
  p.salvar = BotaoLinha(botoes, nome("btnSalvarProduto", "btnSalvarServico"), "&Salvar");
  p.cancelar = BotaoLinha(botoes, nome("btnCancelarProduto", "btnCancelarServico"), "&Cancelar");
  p.incluir = BotaoLinha(botoes, nome("btnIncluirProduto", "btnIncluirServico"), "&Incluir");
  p.excluir = BotaoLinha(botoes, nome("btnExcluirProduto", "btnExcluirServico"), "&Excluir");
  p.alterar = BotaoLinha(botoes, nome("btnAlterarProduto", "btnAlterarServico"), "&Alterar");
  botoes->addStretch(1);
  coluna->addWidget(p.painel);
  coluna->addLayout(botoes);

  // Every button goes through guarded, since the line actions may throw AppError, as SalvarProduto
  // does when the stock or the discount is refused.
  auto liga = [this](QPushButton* b, void (TForm_Cadastro_OrdemServico::*acao)()) {
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
  };
  if (produtos) {
    liga(p.salvar, &TForm_Cadastro_OrdemServico::SalvarProduto);
    liga(p.cancelar, &TForm_Cadastro_OrdemServico::CancelarProduto);
    liga(p.incluir, &TForm_Cadastro_OrdemServico::IncluirProduto);
    liga(p.excluir, &TForm_Cadastro_OrdemServico::ExcluirProduto);
    liga(p.alterar, &TForm_Cadastro_OrdemServico::AlterarProduto);
    qv::core::gui::AoInformarCodigo(p.codigo, [this] { PesquisaProdutoOS(false); });
  } else {
    liga(p.salvar, &TForm_Cadastro_OrdemServico::SalvarServico);
    liga(p.cancelar, &TForm_Cadastro_OrdemServico::CancelarServico);
    liga(p.incluir, &TForm_Cadastro_OrdemServico::IncluirServico);
    liga(p.excluir, &TForm_Cadastro_OrdemServico::ExcluirServico);
    liga(p.alterar, &TForm_Cadastro_OrdemServico::AlterarServico);
    qv::core::gui::AoInformarCodigo(p.codigo, [this] { PesquisaServicoOS(false); });
  }
  // The captured ds refers to the member dataset chosen at the top, not to a local copy, so the
  // handlers stay valid after this method returns. RecalculaLinha also depends on this, as it
  // tells products from services by the dataset's address.
  for (auto* e : recalculam)
    connect(e, &QLineEdit::editingFinished, this,
            [this, &ds] { qv::ui::guarded([this, &ds] { RecalculaLinha(ds); }); });
  // The page starts with its panel closed. The call must come after the buttons are created,
  // because MostraPainel uses all of them.
  MostraPainel(produtos, false);
  return pagina;
}

// Switches a page between its two states: panel open with "Salvar" and "Cancelar", or closed with
// "Incluir", "Alterar" and "Excluir". While the panel is open the grid is disabled, so the
// dataset's cursor cannot be moved away from the line being edited.
void TForm_Cadastro_OrdemServico::MostraPainel(bool produtos, bool aberto) {
  auto& p = produtos ? produtos_ : servicos_;
  p.painel->setVisible(aberto);
  p.salvar->setVisible(aberto);
  p.cancelar->setVisible(aberto);
  p.incluir->setVisible(!aberto);
  p.alterar->setVisible(!aberto);
  p.excluir->setVisible(!aberto);
  // A finished order keeps its grid disabled even with the panel closed. The value is read only
  // here, so whoever changes alteracaoPermitida_ must call this method again for the grid to
  // follow.
  p.grade->setEnabled(!aberto && alteracaoPermitida_);
  // The line's Salvar lies under its editors, below the fold of a 1024×640 screen: the form scrolls to
  // show it once the opened panel has made the form taller (its scroll bar's next range), or at once
  // when the form's height does not change (the code field above stays in sight).
  if (!aberto) return;
  QScrollArea* area = nullptr;
  // Climbs from the buttons' parent until a scroll area is met; a page that stands in none needs
  // no scrolling.
  for (QWidget* w = p.salvar->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
  if (!area) return;
  // The scroll runs in a later turn of the event loop, when the area or the button may already be
  // destroyed, hence the guarded pointers. A panel closed in the meantime is recognised by its
  // invisible button.
  auto mostra = [area = QPointer<QScrollArea>(area), salvar = QPointer<QWidget>(p.salvar)] {
    if (area && salvar && salvar->isVisible()) area->ensureWidgetVisible(salvar, 0, 6);
  };
  // The handler must disconnect itself, but its connection is known only after connect returns.
  // The shared pointer gives it a place to find the connection and keeps that place alive after
  // this method has ended.
  auto conexao = std::make_shared<QMetaObject::Connection>();
  // The range changes as the form is resized, before its layout has moved the panel down: the
  // scroll waits for that turn to end.
  *conexao = connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, area, [conexao, mostra, area] {
    disconnect(*conexao);
    QTimer::singleShot(0, area, mostra);
  });
  QTimer::singleShot(0, area, mostra);
}

// ---- the order ----

void TForm_Cadastro_OrdemServico::LimpaDados() {
  for (auto* ds : {&cdsProdutosOS, &cdsServicosOS}) {
    // A line still open is cancelled before its dataset is emptied, so no half-typed record is
    // pending when the rows go.
    if (EmEdicao(*ds)) ds->Cancel();
    ds->EmptyDataSet();
  }
  cdsEstoqueProdutoOS.Close();
  quantidades_.clear();
  destinatario_ = {};
  bem_ = {};
  produtoIncluido_ = produtoAlterado_ = servicoIncluido_ = false;
  quantidadeAntesAlterar_ = 0;
  MostraPainel(true, false);
  MostraPainel(false, false);
  imgCliente_->setToolTip({});
  imgBem_->setToolTip({});
}

// The last step of opening an order, shared by Novo, Editar and Clonar. It needs cdsDados,
// destinatario_ and bem_ already filled, because the discount text and both hints are taken from
// them.
void TForm_Cadastro_OrdemServico::AbreEdicao() {
  paginasLinhas_->setCurrentIndex(0);
  PaginasDados()->setCurrentIndex(0);
  // Brings the stored discount into the unbound editor; without this the field would still show
  // the discount of the order opened before.
  edtDescontoOS_->setText(Q(Moeda(cdsDados, "VALORDESCONTO").Formata(2)));
  edtDescontoOS_->setModified(false);
  imgCliente_->setToolTip(HintDestinatario());
  imgBem_->setToolTip(HintBem());
  DepoisDeDeEditar();
}

// Opens an empty order. The configuration is read before anything is cleared, so an exception
// there leaves the window as it was.
void TForm_Cadastro_OrdemServico::Novo() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocOrdemServico);
  vOrdemServico = std::make_unique<TOrdemServico>();
  Incluindo = true;
  // Set before LimpaDados, whose calls to MostraPainel enable the grids according to this flag; a
  // finished order viewed earlier would otherwise leave them disabled.
  alteracaoPermitida_ = true;
  LimpaDados();
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  Inserindo();
  cdsDados.Append();
  const Variant hoje(qv::data::Date::Hoje());
  // All three dates start as today, which also satisfies ConfereDatas: a delivery on the day of
  // issue is accepted.
  for (const char* d : {"DATAEMISSAO", "DATAENTREGA", "DATAGARANTIA"}) Poe(cdsDados, d, hoje);
  Poe(cdsDados, "STATUS", Variant("A"));
  Poe(cdsDados, "STATUSFINANCEIRO", Variant("N"));
  Poe(cdsDados, "USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  const std::string observacao = cfg.OrdemServico().observacao();
  if (!observacao.empty()) Poe(cdsDados, "OBSERVACAO", Variant(observacao));
  // The totals start at zero and not null, so the fields show an amount from the beginning, before
  // any line exists.
  for (const char* v : {"VALORPRODUTOS", "VALORSERVICOS", "VALORBRUTO", "VALORDESCONTO", "VALORDESCONTOITEM",
                        "VALORLIQUIDO"})
    Poe(cdsDados, v, Variant(Currency()));
  AbreEdicao();
  SetStatus(QStringLiteral("Inserindo"));
  edtCliente_->setFocus();
}

// Opens the chosen order as it is stored now, read by its key and not taken from the list. A
// finished order opens too, but for viewing: Incluir refuses to save it.
void TForm_Cadastro_OrdemServico::Editar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty())
    throw AppError("Atenção", "Informe uma ordem de serviço para continuar!");
  {
    qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
    // The order is read into a local object and becomes the window's own only once the reading has
    // succeeded, so a failed read does not replace vOrdemServico. cdsDados, however, has already
    // been emptied by then.
    auto ordem = std::make_unique<TOrdemServico>();
    if (EmEdicao(cdsDados)) cdsDados.Cancel();
    cdsDados.EmptyDataSet();
    const std::string chave = cdsPesquisa.FieldByName("CODIGO").AsString();
    if (!ordem->Read(cdsDados, chave)) throw AppError("Registro não localizado", chave);
    // A read into a dataset runs no read hook: the lines come with it here.
    ordem->DepoisDoRead();
    vOrdemServico = std::move(ordem);
    Incluindo = false;
    // Must stand between the reading and the copying of the lines: it empties the line datasets,
    // so after the copy it would throw the lines away.
    LimpaDados();
    cdsDados.Edit();
    Poe(cdsDados, "USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
    qv::core::TClasseBase::ListToClientDataSet(vOrdemServico->ListaProdutosOS, cdsProdutosOS);
    qv::core::TClasseBase::ListToClientDataSet(vOrdemServico->ListaServicosOS, cdsServicosOS);
    // From here on the lines live in the datasets and the object's lists are emptied. The old
    // lists are filled at once, before the user can change anything, and so hold the lines as
    // read; Incluir fills the current lists from the datasets when it saves.
    vOrdemServico->LimpaItens();
    vOrdemServico->LimpaItensOld();
    vOrdemServico->preencheItensOld("TOrdemServicoProduto", cdsProdutosOS);
    vOrdemServico->preencheItensOld("TOrdemServicoServico", cdsServicosOS);
    // The three calls depend on one another's order: the quantities need the lines loaded, the
    // client's and the asset's details need the codes in cdsDados, and AbreEdicao shows the hints
    // built from those details.
    PreencheQuantidades();
    CarregaInformacoes();
    AbreEdicao();
    Editando();
  }
  alteracaoPermitida_ = qv::text::Maiusculas(cdsDados.FieldByName("STATUS").AsString()) != "F";
  if (!alteracaoPermitida_) API::Mensagem("Ordem de serviço já Finalizada.\r\nAlteração não permitida.", TmAdvertencia);
  // LimpaDados has already closed the panels, but with the permission of the order opened before;
  // they are set again so the grids are enabled or disabled by this order's status.
  MostraPainel(true, false);
  MostraPainel(false, false);
}

// Copies the chosen order into a new one, not yet stored. Header and lines are read from the
// source, then everything that identifies the source is cleared and the status starts again as
// open. The result is saved by Incluir as an insertion.
void TForm_Cadastro_OrdemServico::Clonar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty())
    throw AppError("Atenção", "Informe uma ordem de serviço para continuar!");
  qv::ui::EsperaAberta espera("Clonando ordem de serviço, aguarde...");
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  TOrdemServico origem;
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  const std::string chave = cdsPesquisa.FieldByName("CODIGO").AsString();
  if (!origem.Read(cdsDados, chave)) throw AppError("Registro não localizado", chave);
  origem.DepoisDoRead();
  // A fresh object takes the place of the source, which stays local, so the copy carries no old
  // lines: all of its lines are new ones.
  vOrdemServico = std::make_unique<TOrdemServico>();
  Incluindo = true;
  alteracaoPermitida_ = true;
  LimpaDados();
  Inserindo();
  qv::core::TClasseBase::ListToClientDataSet(origem.ListaProdutosOS, cdsProdutosOS);
  qv::core::TClasseBase::ListToClientDataSet(origem.ListaServicosOS, cdsServicosOS);
  for (auto* ds : {&cdsProdutosOS, &cdsServicosOS}) {
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ds->Edit();
      // Each line loses its own key and its order's key. Kept, they would point at the source
      // order's lines; cleared, a source with 3 lines gives 3 new lines with the same products,
      // quantities and prices.
      Limpa(*ds, {"CODIGO", "CODIGOORDEMSERVICO"});
      ds->Post();
    }
    ds->First();
  }
  cdsDados.Edit();
  // The number, the keys of the fiscal documents, the receipt date and the three texts belong to
  // the source alone. Client, technician, asset and amounts come over with the copy.
  Limpa(cdsDados, {"CODIGO", "NUMEROORDEMSERVICO", "CODNFEGERADA", "CODNFSEGERADA", "DEFEITOAPRESENTADO",
                   "SOLUCAOENCONTRADA", "OBSERVACAO", "DATARECEBIMENTO"});
  const Variant hoje(qv::data::Date::Hoje());
  Poe(cdsDados, "DATAEMISSAO", hoje);
  Poe(cdsDados, "DATAENTREGA", hoje);
  Poe(cdsDados, "STATUS", Variant("A"));
  Poe(cdsDados, "STATUSFINANCEIRO", Variant("N"));
  Poe(cdsDados, "USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  PreencheQuantidades();
  CarregaInformacoes();
  AbreEdicao();
  SetStatus(QStringLiteral("Inserindo"));
  findChild<QDateEdit*>(QStringLiteral("dtDataEntrega"))->setFocus();
}

// Checks and stores the order being edited, new or existing. A refusal ends in SilentAbort after
// its own message, so the steps that follow the save do not run. On success the object and the
// lines are released and only the key remains.
void TForm_Cadastro_OrdemServico::Incluir() {
  if (!alteracaoPermitida_) throw qv::core::SilentAbort();
  // The new line an item's "Salvar" opens for the next, left untouched, is no item being edited: it goes.
  const auto emBranco = [](DataSet& ds, const char* codigo) {
    // Blank means a line being inserted whose product or service was never chosen. A line being
    // altered, or one with its code already filled, is not blank and makes the save stop with a
    // warning below.
    return ds.State() == qv::data::DataSetState::dsInsert && ds.FieldByName(codigo).AsInteger() == 0;
  };
  if (!produtos_.painel->isHidden() && emBranco(cdsProdutosOS, "CODPRODUTO")) CancelarProduto();
  if (!servicos_.painel->isHidden() && emBranco(cdsServicosOS, "CODSERVICO")) CancelarServico();
  if (!produtos_.painel->isHidden() || !servicos_.painel->isHidden()) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  // The totals are worked out once more from the lines, so what is stored matches them even if a
  // value changed after the last calculation.
  CalculaTotais();
  // The missing fields are gathered into one text, header first and then the lines, so the user
  // sees all of them in a single message and not one at each attempt.
  std::string faltam;
  if (cdsDados.FieldByName("CODDESTINATARIO").AsInteger() < 1) faltam += " - Cliente. \r\n";
  if (cdsDados.FieldByName("CODRESPONSAVEL").AsInteger() < 1) faltam += " - Técnico/Responsável. \r\n";
  if (cdsDados.FieldByName("CODBEM").AsInteger() < 1) faltam += " - Bem. \r\n";
  if (cdsDados.FieldByName("DATAENTREGA").IsNull()) faltam += " - Data Entrega. \r\n";
  // A line without its technician (one kept from before the rule) is named with its tab.
  for (const auto& [ds, campo, aba] : {std::tuple{&cdsProdutosOS, "CODRESPPRODUTO", "Produtos Ordem Serviço"},
                                       std::tuple{&cdsServicosOS, "CODRESPSERVICO", "Serviços Ordem Serviço"}}) {
    if (!ds->Active()) continue;
    for (ds->First(); !ds->Eof(); ds->Next())
      if (ds->FieldByName(campo).AsInteger() < 1)
        faltam += " - Técnico/Responsável da linha " + ds->FieldByName("ORDEMITEM").AsString() + " da aba \"" + aba +
                  "\". \r\n";
  }
  if (!faltam.empty()) {
    API::Mensagem("Campo(s) não informado(s). Favor informar para prosseguir:\r" + faltam, TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  qv::ui::EsperaAberta espera("Gravando, aguarde...");
  // The record is posted first, so that the object below is filled from values already accepted.
  // If the save fails, the catch block opens it for editing again.
  cdsDados.Post();
  const bool novo = Incluindo;
  if (!vOrdemServico) vOrdemServico = std::make_unique<TOrdemServico>();
  try {
    // The order is a member: the number the server gives it is read after the commit.
    qv::core::EmLote("TOrdemServico", [&] {
      vOrdemServico->ClientDatasetToObjeto(cdsDados);
      vOrdemServico->preencheItens("TOrdemServicoProduto", cdsProdutosOS);
      vOrdemServico->preencheItens("TOrdemServicoServico", cdsServicosOS);
      if (novo) vOrdemServico->Insere();
      else vOrdemServico->Atualiza();
      // Insere and Atualiza can report problems through Erro without throwing. They are turned
      // into an exception here, so that the batch is left by an error and not as if it had
      // succeeded.
      if (!vOrdemServico->Erro().empty()) {
        std::string detalhe;
        for (const auto& e : vOrdemServico->Erro()) detalhe += (detalhe.empty() ? "" : "\r") + e;
        throw AppError(novo ? "Erro ao Incluir" : "Erro ao Alterar", detalhe);
      }
    });
  } catch (...) {
    // Only an insertion needs its keys taken back; an order that already existed keeps its own,
    // which are still those of its stored rows.
    if (novo) {
      // The keys handed out belong to no row now; a new attempt takes fresh ones.
      vOrdemServico->SetCampo("CODIGO", Variant());
      for (auto* ds : {&cdsProdutosOS, &cdsServicosOS})
        for (ds->First(); !ds->Eof(); ds->Next()) {
          ds->Edit();
          Limpa(*ds, {"CODIGO", "CODIGOORDEMSERVICO"});
          ds->Post();
        }
    }
    // Puts the header back into editing, so the window stays open with everything typed and the
    // user can correct it and save again.
    cdsDados.Edit();
    throw;
  }
  // The key is taken from the object before the object is released on the next line; for a new
  // order this is the key it received while being stored.
  ValorCampoChaveMasterEmEdicao = vOrdemServico->GetCampo("CODIGO").TryInt64().value_or(0);
  vOrdemServico.reset();
  LimpaDados();
}

// Throws the editing away and goes back to the list. The state is completely reset before
// Pesquisar is called, since that can throw on an incomplete filter and must not leave a
// half-cancelled order behind.
void TForm_Cadastro_OrdemServico::CancelaEdicao() {
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  vOrdemServico.reset();
  LimpaDados();
  Incluindo = false;
  alteracaoPermitida_ = true;
  SetStatus(QStringLiteral("Sem Operação"));
  PageControl()->setCurrentWidget(AbaPesquisa());
  Pesquisar();
}

// Keeps the delivery from coming before the issue: with an issue on the 10th, a delivery typed as
// the 8th becomes the 10th, with a warning. The same day is accepted, and nothing is checked while
// either date is empty.
void TForm_Cadastro_OrdemServico::ConfereDatas() {
  if (!EmEdicao(cdsDados)) return;
  const auto& emissao = cdsDados.FieldByName("DATAEMISSAO");
  const auto& entrega = cdsDados.FieldByName("DATAENTREGA");
  if (emissao.IsNull() || entrega.IsNull() || !(entrega.AsDate() < emissao.AsDate())) return;
  Poe(cdsDados, "DATAENTREGA", emissao.Value());
  findChild<QDateEdit*>(QStringLiteral("dtDataEntrega"))->setFocus();
  API::Mensagem("Data de entrega não pode ser menor que a data de emissão!", TmAdvertencia);
}

// Adds up all lines together with the order's discount and writes the five totals to cdsDados. It
// reads the lines as they stand in the datasets, so a line must be recalculated and posted before
// this is called.
void TForm_Cadastro_OrdemServico::CalculaTotais() {
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && !EmEdicao(cdsDados))) return;
  std::vector<TLinhaOrdemServico> linhas;
  for (auto* ds : {&cdsProdutosOS, &cdsServicosOS}) {
    // The loop walks the dataset the grid shows, so the position is remembered and restored;
    // otherwise each new total would move the user to another line.
    const int rec = ds->RecNo();
    for (ds->First(); !ds->Eof(); ds->Next()) linhas.push_back(LinhaDe(*ds, ds == &cdsProdutosOS));
    if (rec > 0) ds->SetRecNo(rec);
  }
  // The qualified name is needed: inside the class, CalculaTotais alone means this method, which
  // takes no arguments, and hides the free function that does the arithmetic.
  const auto t = qv::vendas::CalculaTotais(linhas, Moeda(cdsDados, "VALORDESCONTO"));
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  Poe(cdsDados, "VALORPRODUTOS", Variant(t.ValorProdutos));
  Poe(cdsDados, "VALORSERVICOS", Variant(t.ValorServicos));
  Poe(cdsDados, "VALORDESCONTOITEM", Variant(t.ValorDescontoItem));
  Poe(cdsDados, "VALORBRUTO", Variant(t.ValorBruto));
  Poe(cdsDados, "VALORLIQUIDO", Variant(t.ValorLiquido));
}

// Takes the discount typed for the whole order, checks it, spreads it over the lines and
// recalculates. A refused value becomes zero after its warning, and the editor is rewritten at the
// end with what was really kept.
void TForm_Cadastro_OrdemServico::AplicaDescontoOS() {
  if (!EmEdicao(cdsDados)) return;
  QString texto = edtDescontoOS_->text().trimmed();
  // The dot is taken as the thousands separator and removed, so "1.234,56" reaches Parse as
  // "1234,56". An empty text, or one that cannot be read, counts as no discount.
  texto.remove(QLatin1Char('.'));
  Currency d = texto.isEmpty() ? Currency() : Currency::Parse(texto.toStdString()).value_or(Currency());
  // Brings VALORBRUTO up to date before the discount is compared with it. A discount equal to the
  // gross total is accepted; only a larger one is refused.
  CalculaTotais();
  auto zera = [&](const char* aviso) {
    API::Mensagem(aviso, TmAdvertencia);
    d = Currency();
  };
  if (d < 0) zera("Valor de desconto deve ser maior que zero!");
  else if (d > Moeda(cdsDados, "VALORBRUTO")) zera("Valor de desconto maior que o valor bruto do pedido!");
  Poe(cdsDados, "VALORDESCONTO", Variant(d));
  if (!cdsProdutosOS.IsEmpty() || !cdsServicosOS.IsEmpty()) {
    std::vector<TLinhaOrdemServico> linhas;
    for (auto* ds : {&cdsProdutosOS, &cdsServicosOS})
      for (ds->First(); !ds->Eof(); ds->Next()) linhas.push_back(LinhaDe(*ds, ds == &cdsProdutosOS));
    // The question is asked only when it makes a difference: with no discount, or with no services
    // on the order, the answer is taken as yes without asking.
    const bool somenteProdutos =
        d == 0 || cdsServicosOS.IsEmpty() ||
        API::Mensagem("Deseja aplicar desconto rateado somente nos produtos?", TmConfirma);
    if (const auto recusa = RateiaDescontoOS(linhas, d, somenteProdutos)) {
      API::Mensagem(*recusa, TmAviso);
      Poe(cdsDados, "VALORDESCONTO", Variant(Currency()));
    } else {
      // RateiaDescontoOS has written each share into the vector. The index runs on across both
      // datasets, so this loop must visit products and then services in the same order as the loop
      // that filled the vector; otherwise shares would land on other lines.
      std::size_t i = 0;
      for (auto* ds : {&cdsProdutosOS, &cdsServicosOS}) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
          ds->Edit();
          Poe(*ds, "DESCONTOOS", Variant(linhas[i++].DescontoOS));
          // Must come between Edit and Post: RecalculaLinha does nothing on a line that is not
          // being edited, and the net value has to follow the new share.
          RecalculaLinha(*ds);
          ds->Post();
        }
        ds->First();
      }
    }
  }
  edtDescontoOS_->setText(Q(Moeda(cdsDados, "VALORDESCONTO").Formata(2)));
  CalculaTotais();
}

// ---- information and hints ----

void TForm_Cadastro_OrdemServico::InformacaoDestinatario(const qv::core::TClasseBase& p) {
  auto& d = destinatario_;
  d = {};
  // The presence of a CNPJ decides between company and individual: it selects which state
  // registration is taken, and HintDestinatario uses the same test to choose the document it
  // shows.
  if (!Texto(p, "CNPJ").empty()) {
    d.Cnpj = Texto(p, "CNPJ");
    d.IE = Texto(p, "IEJURIDICA");
  } else {
    d.Cpf = Texto(p, "CPF");
    d.IE = Texto(p, "IEFISICA");
  }
  d.Fone = Texto(p, "TELEFONE1");
  d.CEP = Texto(p, "CEP");
  d.Logradouro = Texto(p, "LOGRADOURO");
  d.Numero = Texto(p, "NUMERO");
  d.Complemento = Texto(p, "COMPLEMENTOENDERECO");
  d.Bairro = Texto(p, "BAIRRO");
  d.CodMunicipio = Texto(p, "CODMUNICIPIO");
  d.Municipio = Texto(p, "MUNICIPIO");
  d.UF = Texto(p, "UF");
  d.CodPais = Texto(p, "CODPAIS");
  d.Pais = Texto(p, "NOMEPAIS");
  imgCliente_->setToolTip(HintDestinatario());
}

// Keeps the details of the asset according to its type, 0 for general and 1 for a vehicle; a type
// that is empty becomes -1 and fills nothing. As with the client, CODBEM must be set before the
// call, because the hint is built from it.
void TForm_Cadastro_OrdemServico::InformacaoBem(const qv::core::TClasseBase& b) {
  bem_ = {};
  bem_.Tipo = b.GetCampo("TIPOBEM").TryInt64().value_or(-1);
  if (bem_.Tipo == 0) {
    bem_.Nome = "Geral";
    bem_.Marca = Texto(b, "MARCAGERAL");
    bem_.Modelo = Texto(b, "MODELOGERAL");
    bem_.NumeroSerie = Texto(b, "NUMEROSERIEGERAL");
    bem_.Acessorios = Texto(b, "ACESSORIOSGERAL");
  } else if (bem_.Tipo == 1) {
    bem_.Nome = "Veículo";
    bem_.Placa = Texto(b, "PLACAVEICULO");
    bem_.Fabricante = Texto(b, "FABRICANTEVEICULO");
    bem_.Modelo = Texto(b, "MODELOVEICULO");
    bem_.Ano = Texto(b, "ANOVEICULO");
    bem_.Chassi = Texto(b, "CHASSIVEICULO");
  }
  imgBem_->setToolTip(HintBem());
}

// Reads the client and the asset again from the codes in cdsDados. It serves the cases where only
// the codes came along: an order opened or cloned, and a client brought in by its asset. A code of
// zero, or a record not found, leaves the details as they were.
void TForm_Cadastro_OrdemServico::CarregaInformacoes() {
  const auto cliente = cdsDados.FieldByName("CODDESTINATARIO").AsInteger();
  const auto codBem = cdsDados.FieldByName("CODBEM").AsInteger();
  qv::core::TClasseBase pessoa("TPessoa"), bem("TBem");
  if (cliente > 0) {
    pessoa.SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"), {}, true);
    pessoa.SetFiltro("CODIGO", qv::core::tcIgual, Variant(cliente));
    if (pessoa.Read()) InformacaoDestinatario(pessoa);
  }
  if (codBem > 0) {
    bem.SetFiltro("CODIGO", qv::core::tcIgual, Variant(codBem));
    if (bem.Read()) InformacaoBem(bem);
  }
}

// Builds the text from destinatario_ without reading the database, and gives an empty one while
// the order has no client. Every label appears even when its value is empty.
QString TForm_Cadastro_OrdemServico::HintDestinatario() const {
  if (!cdsDados.Active() || cdsDados.FieldByName("CODDESTINATARIO").AsInteger() < 1) return {};
  const auto& d = destinatario_;
  std::string h = " Dados do Destinatário:\r\n";
  h += d.Cnpj.empty() ? " - CPF: " + d.Cpf : " - CNPJ: " + d.Cnpj;
  const std::pair<const char*, const std::string*> linhas[] = {
      {" - IE: ", &d.IE},           {" - Fone: ", &d.Fone},
      {" - CEP: ", &d.CEP},         {" - Logradouro: ", &d.Logradouro},
      {" - Complemento: ", &d.Complemento}, {" - Número: ", &d.Numero},
      {" - Bairro: ", &d.Bairro},   {" - Código Município: ", &d.CodMunicipio},
      {" - Município: ", &d.Municipio}, {" - UF: ", &d.UF},
      {" - Código País: ", &d.CodPais}, {" - País: ", &d.Pais},
  };
  for (const auto& [rotulo, valor] : linhas) h += std::string("\r\n") + rotulo + *valor;
  return Q(h);
}

// The lines shown depend on the asset's type, since each type fills its own members of bem_:
// brand, model, serial number and accessories for 0; plate, maker, model, year and chassis for 1.
QString TForm_Cadastro_OrdemServico::HintBem() const {
  if (!cdsDados.Active() || cdsDados.FieldByName("CODBEM").AsInteger() < 1) return {};
  if (bem_.Tipo != 0 && bem_.Tipo != 1) return imgBem_->toolTip();
  std::string h = " Dados do Bem:\r\n - Tipo Bem: " + bem_.Nome;
  std::vector<std::pair<const char*, const std::string*>> linhas;
  if (bem_.Tipo == 0)
    linhas = {{" - Marca: ", &bem_.Marca}, {" - Modelo: ", &bem_.Modelo}, {" - Número Série: ", &bem_.NumeroSerie},
              {" - Acessórios: ", &bem_.Acessorios}};
  else
    linhas = {{" - Placa: ", &bem_.Placa}, {" - Fabricante: ", &bem_.Fabricante}, {" - Modelo: ", &bem_.Modelo},
              {" - Ano: ", &bem_.Ano}, {" - Chassi: ", &bem_.Chassi}};
  for (const auto& [rotulo, valor] : linhas) h += std::string("\r\n") + rotulo + *valor;
  return Q(h);
}

// ---- look-ups ----

void TForm_Cadastro_OrdemServico::PesquisaDestinatario(bool botao) {
  if (!EmEdicao(cdsDados)) return;
  auto limpa = [this] {
    Limpa(cdsDados, {"CODDESTINATARIO", "CODIGOEXTERNO", "NOMEDESTINATARIO"});
    destinatario_ = {};
    imgCliente_->setToolTip({});
  };
  const std::int64_t codigo = CodigoDigitado(edtCliente_->text());
  if (!botao && codigo == 0) return limpa();
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  pessoa->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"), {}, true);
  destinatario_ = {};
  pessoa = Procura(std::move(pessoa), botao, codigo);
  if (!pessoa) {
    Limpa(cdsDados, {"CODDESTINATARIO", "NOMEDESTINATARIO"});
    imgCliente_->setToolTip({});
    edtCliente_->setFocus();
    if (!botao) return void(API::Mensagem("Destinatário não encontrado", TmAdvertencia));
    Limpa(cdsDados, {"CODIGOEXTERNO"});
    return;
  }
  // The former client is read before the field is overwritten, because the check of the asset
  // below needs both. If client 10 is replaced by 25, an asset owned by 10 leaves the order
  // together with its Km; choosing 10 again changes nothing and reads nothing.
  const auto anterior = cdsDados.FieldByName("CODDESTINATARIO").AsInteger();
  Poe(cdsDados, "CODDESTINATARIO", pessoa->GetCampo("CODIGO"));
  Poe(cdsDados, "CODIGOEXTERNO", pessoa->GetCampo("CODIGOEXTERNO"));
  Poe(cdsDados, "NOMEDESTINATARIO", pessoa->GetCampo("NOME"));
  InformacaoDestinatario(*pessoa);
  // An asset of another client does not stay on the order.
  if (anterior != pessoa->GetCampo("CODIGO").AsInt64() && cdsDados.FieldByName("CODBEM").AsInteger() > 0) {
    qv::core::TClasseBase bem("TBem");
    bem.SetFiltro("CODIGO", qv::core::tcIgual, cdsDados.FieldByName("CODBEM").Value());
    if (!bem.Read() || bem.GetCampo("CODCLIENTE").AsInt64() != pessoa->GetCampo("CODIGO").AsInt64()) {
      Limpa(cdsDados, {"CODBEM", "CODIGOBEMEXTERNO", "DESCRICAOBEM", "KMVEICULO"});
      bem_ = {};
      imgBem_->setToolTip({});
    }
  }
  edtResponsavel_->setFocus();
}

// Chooses the order's technician among the employees. Unlike the client's field, a code that
// amounts to zero does not clear the technician but opens the search window; only an empty field
// clears. New lines take this person as their default technician.
void TForm_Cadastro_OrdemServico::PesquisaResponsavel(bool botao) {
  if (!EmEdicao(cdsDados)) return;
  const std::int64_t codigo = CodigoDigitado(edtResponsavel_->text());
  if (!botao && edtResponsavel_->text().trimmed().isEmpty())
    return Limpa(cdsDados, {"CODRESPONSAVEL", "CODRESPONSAVELEXTERNO", "NOMERESPONSAVEL"});
  qv::ui::EsperaAberta espera("Pesquisando...");
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  pessoa->SetFiltro("FUNCIONARIO", qv::core::tcIgual, Variant("S"), {}, true);
  if (botao || codigo < 1) {
    pessoa = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
  } else {
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (!pessoa->Read()) {
      pessoa.reset();
      API::Mensagem("Responsável não encontrado", TmAdvertencia);
    }
  }
  if (Encontrado(pessoa.get())) {
    Poe(cdsDados, "CODRESPONSAVEL", pessoa->GetCampo("CODIGO"));
    Poe(cdsDados, "CODRESPONSAVELEXTERNO", pessoa->GetCampo("CODIGOEXTERNO"));
    Poe(cdsDados, "NOMERESPONSAVEL", pessoa->GetCampo("NOME"));
  } else {
    // Nothing found and nothing chosen end the same way: the technician is removed from the order,
    // and Incluir will then ask for one.
    Limpa(cdsDados, {"CODRESPONSAVEL", "CODRESPONSAVELEXTERNO", "NOMERESPONSAVEL"});
  }
  edtResponsavel_->setFocus();
}

// Chooses the asset. If the order already has a client, only that client's assets are offered or
// accepted; if it has none, any asset may be taken and its owner becomes the client.
void TForm_Cadastro_OrdemServico::PesquisaBem(bool botao) {
  if (!EmEdicao(cdsDados)) return;
  const bool comCliente = cdsDados.FieldByName("CODDESTINATARIO").AsInteger() >= 1;
  auto limpaBem = [this] {
    Limpa(cdsDados, {"CODBEM", "CODIGOBEMEXTERNO", "DESCRICAOBEM", "KMVEICULO"});
    bem_ = {};
    imgBem_->setToolTip({});
  };
  const std::int64_t codigo = CodigoDigitado(edtBem_->text());
  if (!botao && codigo == 0) {
    limpaBem();
    if (!comCliente) {
      Limpa(cdsDados, {"CODDESTINATARIO", "CODIGOEXTERNO", "NOMEDESTINATARIO"});
      destinatario_ = {};
      imgCliente_->setToolTip({});
    }
    edtBem_->setFocus();
    return;
  }
  auto bem = std::make_unique<qv::core::TClasseBase>("TBem");
  if (comCliente) bem->SetFiltro("CODCLIENTE", qv::core::tcIgual, cdsDados.FieldByName("CODDESTINATARIO").Value(), {}, true);
  bem_ = {};
  bem = Procura(std::move(bem), botao, codigo);
  if (!bem) {
    limpaBem();
    edtBem_->setFocus();
    if (!botao) API::Mensagem("Bem não encontrado", TmAdvertencia);
    return;
  }
  Poe(cdsDados, "CODBEM", bem->GetCampo("CODIGO"));
  Poe(cdsDados, "CODIGOBEMEXTERNO", bem->GetCampo("CODIGOEXTERNO"));
  Poe(cdsDados, "DESCRICAOBEM", bem->GetCampo("DESCRICAO"));
  // The Km comes from the asset's register as a starting value; the field stays open, so the
  // current reading can be typed over it.
  Poe(cdsDados, "KMVEICULO", bem->GetCampo("KMVEICULO"));
  InformacaoBem(*bem);
  if (!comCliente) {
    // The codes go into cdsDados first, because CarregaInformacoes looks the client up by them and
    // HintDestinatario gives nothing without them.
    Poe(cdsDados, "CODDESTINATARIO", bem->GetCampo("CODCLIENTE"));
    Poe(cdsDados, "CODIGOEXTERNO", bem->GetCampo("CODEXCLIENTE"));
    Poe(cdsDados, "NOMEDESTINATARIO", bem->GetCampo("NOMECLIENTE"));
    CarregaInformacoes();
  }
  mmDefeito_->setFocus();
}

// Puts a product on the line being edited, among the active ones only. Price, cost and maximum
// discount are copied from the register at this moment, so choosing the product again replaces a
// price typed by hand.
void TForm_Cadastro_OrdemServico::PesquisaProdutoOS(bool botao) {
  if (!EmEdicao(cdsProdutosOS)) return;
  const std::int64_t codigo = CodigoDigitado(produtos_.codigo->text());
  if (!botao && codigo == 0) {
    Limpa(cdsProdutosOS, {"CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "VALORUNITARIO",
                          "VALORLIQUIDO", "CUSTOUNITARIO", "VALORCUSTOTAL"});
    produtos_.codigo->setFocus();
    return;
  }
  auto produto = std::make_unique<qv::core::TClasseBase>("TProduto");
  produto->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
  produto = Procura(std::move(produto), botao, codigo, &qv::core::gui::TPesquisa::PesquisaClasseProdutoOs);
  if (!produto) {
    // The line keeps what it had: the code typed goes back to its product's.
    const auto* f = cdsProdutosOS.FindField("CODPRODUTO");
    if (f && f->IsNull()) Limpa(cdsProdutosOS, {"CODIGOEXTERNOPRODUTO"});
    produtos_.codigo->setFocus();
    if (!botao) API::Mensagem("Produto não encontrado", TmAdvertencia);
    return;
  }
  Poe(cdsProdutosOS, "CODPRODUTO", produto->GetCampo("CODIGO"));
  Poe(cdsProdutosOS, "CODIGOEXTERNOPRODUTO", produto->GetCampo("CODIGOEXTERNO"));
  Poe(cdsProdutosOS, "NOMEPRODUTO", produto->GetCampo("DESCRICAO"));
  // The quantity must be in place before RecalculaLinha, or a new line would get a net value
  // worked out on no quantity. The stock is consulted last, once CODPRODUTO holds the new product.
  PropoeQuantidade(cdsProdutosOS);
  Poe(cdsProdutosOS, "VALORUNITARIO", Variant(Currency::FromDouble(produto->GetCampo("PRECO").AsDouble())));
  Poe(cdsProdutosOS, "CUSTOUNITARIO", Variant(Currency::FromDouble(produto->GetCampo("CUSTO").AsDouble())));
  Poe(cdsProdutosOS, "PERCDESCMXM", Variant(produto->GetCampo("PERCDESCMXM").AsDouble()));
  RecalculaLinha(cdsProdutosOS);
  ConsultaEstoque();
  produtos_.nome->setFocus();
}

// The counterpart of PesquisaProdutoOS for services: there is no filter by active records, and no
// cost, maximum discount or stock to bring.
void TForm_Cadastro_OrdemServico::PesquisaServicoOS(bool botao) {
  if (!EmEdicao(cdsServicosOS)) return;
  const std::int64_t codigo = CodigoDigitado(servicos_.codigo->text());
  if (!botao && codigo == 0) {
    Limpa(cdsServicosOS, {"CODSERVICO", "CODIGOEXTERNOSERVICO", "DESCRICAOSERVICO", "QUANTIDADE", "VALORUNITARIO",
                          "VALORLIQUIDO"});
    servicos_.codigo->setFocus();
    return;
  }
  auto servico = Procura(std::make_unique<qv::core::TClasseBase>("TServico"), botao, codigo);
  if (!servico) {
    const auto* f = cdsServicosOS.FindField("CODSERVICO");
    if (f && f->IsNull()) Limpa(cdsServicosOS, {"CODIGOEXTERNOSERVICO"});
    servicos_.codigo->setFocus();
    if (!botao) API::Mensagem("Serviço não encontrado", TmAdvertencia);
    return;
  }
  Poe(cdsServicosOS, "CODSERVICO", servico->GetCampo("CODIGO"));
  Poe(cdsServicosOS, "CODIGOEXTERNOSERVICO", servico->GetCampo("CODIGOEXTERNO"));
  Poe(cdsServicosOS, "DESCRICAOSERVICO", servico->GetCampo("DESCRICAO"));
  PropoeQuantidade(cdsServicosOS);
  Poe(cdsServicosOS, "VALORUNITARIO", Variant(Currency::FromDouble(servico->GetCampo("VALOR").AsDouble())));
  RecalculaLinha(cdsServicosOS);
  servicos_.nome->setFocus();
}

// One look-up for three people: the technician of a product line, its receiver and the technician
// of a service line. The table below says which dataset, editor and fields belong to each.
void TForm_Cadastro_OrdemServico::PesquisaPessoaLinha(PessoaLinha qual, bool botao) {
  struct Campos {
    qv::data::DataSet* ds;
    QLineEdit* editor;
    const char *chave, *externo, *nome, *aviso;
  };
  // The receiver has no warning text, and that null also marks its different treatment below: when
  // its code is not found the search window opens, where the technicians only get a message.
  const Campos c = qual == PessoaLinha::ResponsavelProduto
                       ? Campos{&cdsProdutosOS, produtos_.responsavel, "CODRESPPRODUTO", "CODRESPPRODUTOEXTERNO",
                                "NOMERESPPRODUTO", "Responsável pelos Produtos não encontrado"}
                   : qual == PessoaLinha::RecebedorProduto
                       ? Campos{&cdsProdutosOS, edtRecebedor_, "CODRECEBPRODUTO", "CODRECEBPRODUTOEXTERNO",
                                "NOMERECEBPRODUTO", nullptr}
                       : Campos{&cdsServicosOS, servicos_.responsavel, "CODRESPSERVICO", "CODRESPSERVICOEXTERNO",
                                "NOMERESPSERVICO", "Responsável pelos Serviços não encontrado"};
  if (!EmEdicao(*c.ds)) return;
  const std::int64_t codigo = CodigoDigitado(c.editor->text());
  if (!botao && codigo == 0) return Limpa(*c.ds, {c.chave, c.externo, c.nome});
  auto comPapel = [] {
    auto p = std::make_unique<qv::core::TClasseBase>("TPessoa");
    p->SetFiltro("FUNCIONARIO", qv::core::tcIgual, Variant("S"), {}, true);
    return p;
  };
  auto pessoa = Procura(comPapel(), botao, codigo);
  // The receiver not found by its code is chosen in the search window.
  if (!pessoa && !botao && !c.aviso) pessoa = Procura(comPapel(), true, 0);
  if (!pessoa) {
    Limpa(*c.ds, {c.chave, c.nome});
    // After a technician's code is not found, the typed code stays in the field to be corrected.
    // It is cleared when the search window was used, and always for the receiver.
    if (!c.aviso || botao) Limpa(*c.ds, {c.externo});
    c.editor->setFocus();
    if (c.aviso && !botao) API::Mensagem(c.aviso, TmAdvertencia);
    return;
  }
  Poe(*c.ds, c.chave, pessoa->GetCampo("CODIGO"));
  Poe(*c.ds, c.externo, pessoa->GetCampo("CODIGOEXTERNO"));
  Poe(*c.ds, c.nome, pessoa->GetCampo("NOME"));
}

// ---- lines ----

void TForm_Cadastro_OrdemServico::RecalculaLinha(qv::data::DataSet& ds) {
  if (!EmEdicao(ds)) return;
  // The kind of line is recognised by the dataset's address, so the members themselves must be
  // passed; a copy of cdsProdutosOS would be treated as services.
  const bool produto = &ds == &cdsProdutosOS;
  const auto l = LinhaDe(ds, produto);
  Poe(ds, "VALORLIQUIDO", Variant(ValorLiquidoLinha(l)));
  if (produto) Poe(ds, "VALORCUSTOTAL", Variant((Moeda(ds, "CUSTOUNITARIO") * l.Quantidade).Arredonda(2)));
}

// A product not on the order counts as zero. The search uses find, since operator[] would add an
// entry and is not available in a const method.
double TForm_Cadastro_OrdemServico::QuantidadeNaOrdem(std::int64_t produto) const {
  const auto i = quantidades_.find(produto);
  return i == quantidades_.end() ? 0 : i->second;
}

// Rebuilds the quantity of each product from the lines. A product on two lines, with 3 and 2
// units, counts as 5. From then on the line actions keep the sum up to date by themselves.
void TForm_Cadastro_OrdemServico::PreencheQuantidades() {
  quantidades_.clear();
  for (cdsProdutosOS.First(); !cdsProdutosOS.Eof(); cdsProdutosOS.Next())
    quantidades_[cdsProdutosOS.FieldByName("CODPRODUTO").AsInteger()] += cdsProdutosOS.FieldByName("QUANTIDADE").AsFloat();
  cdsProdutosOS.First();
}

// Shows the stock available for the line's product, passing on what the order's other lines
// already hold. While a line is being altered its own quantity must be out of quantidades_, which
// is why AlterarProduto subtracts it before calling.
void TForm_Cadastro_OrdemServico::ConsultaEstoque() {
  const auto produto = cdsProdutosOS.FieldByName("CODPRODUTO").AsInteger();
  cdsEstoqueProdutoOS.Close();
  cdsEstoqueProdutoOS.ClearFieldDefs();
  std::optional<double> livre;
  if (produto > 0) {
    qv::reports::TConsulta().EstoqueProduto(produto, cdsEstoqueProdutoOS);
    livre = EstoquePrincipalVenda(cdsEstoqueProdutoOS, QuantidadeNaOrdem(produto));
  }
  edtEstoque_->setText(livre ? Q(Currency::FromDouble(*livre).Formata(2)) : QStringLiteral("0,00"));
}

// Opens a new product line. It is also called by SalvarProduto, so that lines can be entered one
// after another until the user cancels or saves the order.
void TForm_Cadastro_OrdemServico::IncluirProduto() {
  if (!EmEdicao(cdsDados)) return;
  produtoIncluido_ = true;
  produtoAlterado_ = false;
  // Counted before Append, so the new line cannot be counted itself. The next number is free
  // because Renumera keeps the lines numbered without gaps after a deletion.
  const int linhas = cdsProdutosOS.RecordCount();
  cdsProdutosOS.Append();
  Poe(cdsProdutosOS, "ORDEMITEM", Variant(linhas + 1));
  Poe(cdsProdutosOS, "DESCONTO", Variant(Currency()));
  Poe(cdsProdutosOS, "DESCONTOOS", Variant(Currency()));
  const bool temTecnico = cdsDados.FieldByName("CODRESPONSAVEL").AsInteger() > 0;
  if (temTecnico) {
    Poe(cdsProdutosOS, "CODRESPPRODUTO", cdsDados.FieldByName("CODRESPONSAVEL").Value());
    Poe(cdsProdutosOS, "CODRESPPRODUTOEXTERNO", cdsDados.FieldByName("CODRESPONSAVELEXTERNO").Value());
    Poe(cdsProdutosOS, "NOMERESPPRODUTO", cdsDados.FieldByName("NOMERESPONSAVEL").Value());
  }
  // With the technician already filled in, the Tab key passes over the field and only a click
  // enters it; without one, Tab stops there, as the line cannot be saved without a technician.
  produtos_.responsavel->setFocusPolicy(temTecnico ? Qt::ClickFocus : Qt::StrongFocus);
  edtEstoque_->setText(QStringLiteral("0,00"));
  MostraPainel(true, true);
  produtos_.codigo->setFocus();
}

// Opens the chosen line for alteration. Its quantity is taken out of the product's sum while the
// panel is open: SalvarProduto adds the new one, CancelarProduto puts the old one back.
void TForm_Cadastro_OrdemServico::AlterarProduto() {
  if (!EmEdicao(cdsDados)) return;
  if (cdsProdutosOS.IsEmpty()) return void(API::Mensagem("Não existe produtos para alteração!", TmAviso));
  Seleciona(produtos_.grade, cdsProdutosOS);
  cdsProdutosOS.Edit();
  produtoAlterado_ = true;
  produtoIncluido_ = false;
  quantidadeAntesAlterar_ = cdsProdutosOS.FieldByName("QUANTIDADE").AsFloat();
  // With lines of 3 and 2 units of one product the sum is 5. Altering the first leaves 2; saving
  // it with 4 units gives 6, and cancelling gives 5 again. This has to precede ConsultaEstoque,
  // which reads the sum.
  quantidades_[cdsProdutosOS.FieldByName("CODPRODUTO").AsInteger()] -= quantidadeAntesAlterar_;
  MostraPainel(true, true);
  ConsultaEstoque();
  produtos_.codigo->setFocus();
}

// Checks the line and posts it. Stock comes first, then the maximum discount, then the missing
// fields; any refusal leaves the panel open and the line in editing, with quantidades_ not yet
// touched.
void TForm_Cadastro_OrdemServico::SalvarProduto() {
  if (!EmEdicao(cdsProdutosOS)) return;
  RecalculaLinha(cdsProdutosOS);
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocOrdemServico);
  // The stock counts only if the configuration asks for it. The quantity is compared with the
  // figure shown, two decimal places included, so the user is refused by the same number that is
  // on the screen.
  if (cfg.OrdemServico().validaestoque() == "S") {
    QString estoque = edtEstoque_->text();
    estoque.remove(QLatin1Char('.'));
    estoque.replace(QLatin1Char(','), QLatin1Char('.'));
    if (cdsProdutosOS.FieldByName("QUANTIDADE").AsFloat() > estoque.toDouble()) {
      produtos_.quantidade->setFocus();
      throw AppError("Atenção", "Não é possível gravar item, pois o estoque está ou ficará negativo.\r\nEstoque Atual do produto " +
                                    edtEstoque_->text().toStdString());
    }
  }
  if (const auto recusa = VerificaDescontoMaximo(LinhaDe(cdsProdutosOS, true))) {
    produtos_.desconto->selectAll();
    produtos_.desconto->setFocus();
    throw AppError("Atenção", *recusa);
  }
  std::string faltam;
  if (cdsProdutosOS.FieldByName("CODPRODUTO").AsInteger() == 0) faltam += " - Código do produto. \r\n";
  if (cdsProdutosOS.FieldByName("NOMEPRODUTO").AsString().empty()) faltam += " - Nome do produto. \r\n";
  if (cdsProdutosOS.FieldByName("QUANTIDADE").AsFloat() == 0) faltam += " - Quantidade do produto. \r\n";
  if (Moeda(cdsProdutosOS, "VALORUNITARIO") == 0) faltam += " - Valor Unitário do produto. \r\n";
  // The order's save needs every line's technician: the line is refused here, where it is typed.
  if (cdsProdutosOS.FieldByName("CODRESPPRODUTO").AsInteger() == 0) faltam += " - Técnico/Responsável do produto. \r\n";
  if (!faltam.empty()) {
    produtos_.codigo->setFocus();
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltam, TmAdvertencia);
    return;
  }
  // The sum is changed only after every check has passed. Earlier, a refused attempt would count
  // the quantity once and the next attempt would count it again.
  quantidades_[cdsProdutosOS.FieldByName("CODPRODUTO").AsInteger()] += cdsProdutosOS.FieldByName("QUANTIDADE").AsFloat();
  cdsProdutosOS.Post();
  // Cleared once the line is posted, so that a later CancelarProduto does not give back a quantity
  // that belonged to an alteration already finished.
  produtoAlterado_ = false;
  CalculaTotais();
  // A line that was being included opens the next blank one; an altered line closes the panel. The
  // blank line left at the end is the one Incluir removes.
  if (produtoIncluido_) return IncluirProduto();
  MostraPainel(true, false);
}

void TForm_Cadastro_OrdemServico::CancelarProduto() {
  // The line is put back before its quantity is: the product is the one it had.
  if (EmEdicao(cdsProdutosOS)) cdsProdutosOS.Cancel();
  if (produtoAlterado_) quantidades_[cdsProdutosOS.FieldByName("CODPRODUTO").AsInteger()] += quantidadeAntesAlterar_;
  produtoAlterado_ = produtoIncluido_ = false;
  MostraPainel(true, false);
}

// Removes the chosen line after asking. The quantity and the number are read before Delete, as
// afterwards the cursor stands on another line; the remaining lines are then renumbered and the
// totals redone.
void TForm_Cadastro_OrdemServico::ExcluirProduto() {
  if (!EmEdicao(cdsDados)) return;
  if (cdsProdutosOS.IsEmpty()) return void(API::Mensagem("Não existe itens para exclusão!", TmAviso));
  Seleciona(produtos_.grade, cdsProdutosOS);
  if (!API::Mensagem("Deseja excluir o item selecionado?", TmConfirma)) return;
  quantidades_[cdsProdutosOS.FieldByName("CODPRODUTO").AsInteger()] -= cdsProdutosOS.FieldByName("QUANTIDADE").AsFloat();
  const int ordem = qv::text::Estreito<int>(cdsProdutosOS.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  cdsProdutosOS.Delete();
  Renumera(cdsProdutosOS, ordem);
  CalculaTotais();
}

// The same steps as IncluirProduto, without stock and without a quantity sum per product, as
// services have neither.
void TForm_Cadastro_OrdemServico::IncluirServico() {
  if (!EmEdicao(cdsDados)) return;
  servicoIncluido_ = true;
  const int linhas = cdsServicosOS.RecordCount();
  cdsServicosOS.Append();
  Poe(cdsServicosOS, "ORDEMITEM", Variant(linhas + 1));
  Poe(cdsServicosOS, "DESCONTO", Variant(Currency()));
  Poe(cdsServicosOS, "DESCONTOOS", Variant(Currency()));
  const bool temTecnico = cdsDados.FieldByName("CODRESPONSAVEL").AsInteger() > 0;
  if (temTecnico) {
    Poe(cdsServicosOS, "CODRESPSERVICO", cdsDados.FieldByName("CODRESPONSAVEL").Value());
    Poe(cdsServicosOS, "CODRESPSERVICOEXTERNO", cdsDados.FieldByName("CODRESPONSAVELEXTERNO").Value());
    Poe(cdsServicosOS, "NOMERESPSERVICO", cdsDados.FieldByName("NOMERESPONSAVEL").Value());
  }
  servicos_.responsavel->setFocusPolicy(temTecnico ? Qt::ClickFocus : Qt::StrongFocus);
  MostraPainel(false, true);
  servicos_.codigo->setFocus();
}

void TForm_Cadastro_OrdemServico::AlterarServico() {
  if (!EmEdicao(cdsDados)) return;
  if (cdsServicosOS.IsEmpty()) return void(API::Mensagem("Não existe serviços para alteração!", TmAviso));
  Seleciona(servicos_.grade, cdsServicosOS);
  cdsServicosOS.Edit();
  // Tells SalvarServico to close the panel after posting and not to open another blank line.
  servicoIncluido_ = false;
  MostraPainel(false, true);
  servicos_.codigo->setFocus();
}

// Checks and posts a service line. There is no test of stock or maximum discount, and the unit
// value is not demanded, so a service without charge can be entered; code, description, quantity
// and technician are.
void TForm_Cadastro_OrdemServico::SalvarServico() {
  if (!EmEdicao(cdsServicosOS)) return;
  RecalculaLinha(cdsServicosOS);
  std::string faltam;
  if (cdsServicosOS.FieldByName("CODSERVICO").AsInteger() == 0) faltam += " - Código do serviço. \r\n";
  if (cdsServicosOS.FieldByName("DESCRICAOSERVICO").AsString().empty()) faltam += " - Descrição do serviço. \r\n";
  if (cdsServicosOS.FieldByName("QUANTIDADE").AsFloat() == 0) faltam += " - Quantidade do serviço. \r\n";
  if (cdsServicosOS.FieldByName("CODRESPSERVICO").AsInteger() == 0)
    faltam += " - Responsável pela prestação do serviço. \r\n";
  if (!faltam.empty()) {
    servicos_.codigo->setFocus();
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltam, TmAdvertencia);
    return;
  }
  cdsServicosOS.Post();
  CalculaTotais();
  if (servicoIncluido_) return IncluirServico();
  MostraPainel(false, false);
}

// Drops what was typed: an inserted line disappears and an altered one returns to its former
// values. No quantity has to be given back, unlike with products.
void TForm_Cadastro_OrdemServico::CancelarServico() {
  if (EmEdicao(cdsServicosOS)) cdsServicosOS.Cancel();
  servicoIncluido_ = false;
  MostraPainel(false, false);
}

void TForm_Cadastro_OrdemServico::ExcluirServico() {
  if (!EmEdicao(cdsDados)) return;
  if (cdsServicosOS.IsEmpty()) return void(API::Mensagem("Não existe itens para exclusão!", TmAviso));
  Seleciona(servicos_.grade, cdsServicosOS);
  if (!API::Mensagem("Deseja excluir o item selecionado?", TmConfirma)) return;
  // The number is read before the line is deleted; Renumera uses it to place the cursor on the
  // line that took its position.
  const int ordem = qv::text::Estreito<int>(cdsServicosOS.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  cdsServicosOS.Delete();
  Renumera(cdsServicosOS, ordem);
  CalculaTotais();
}

}  // namespace qv::vendas
