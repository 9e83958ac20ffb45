/*
 * Lists recorded commissions, lets the user mark them for payment or deletion, and generates new
 * ones for a period. Two datasets carry the work: cdsPesquisa holds the recorded entries that
 * Pesquisar reads, and cdsPreview_ holds a calculation not yet recorded. A generation runs from
 * Novo through GerarPreview to Incluir, or ends in CancelaEdicao. Payment and deletion take their
 * entries from Marcadas, which reads the MARCADO column, and then search again. The marking
 * methods keep qtdSelecionados_ in step with that column, because Novo and ReimprimeRecibo refuse
 * to start while it is above zero.
 */
#include "finance/janelas/comissoes/Form_Movimento_ComissaoPagamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "finance/Recibo.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/janelas/comissoes/Form_Movimento_ReimpressaoRecibo.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;

// Both seller lists show the sellers read, and follow them: a seller registered while the window is
// open can be chosen once the user comes back to it.
void TForm_Movimento_ComissaoPagamento::MostraVendedores() {
  // Both boxes must exist and cdsVendedores_ must be loaded before this runs, which is why the
  // call made during construction sits in MontaGeracao, just after the second box is created.
  for (QComboBox* c : {cbVendedor_, cbVendedorGeracao_}) qv::core::gui::ListaNaCaixa(c, cdsVendedores_, "NOME");
}

// Builds the search side first and the generation page last. Signals are connected after the
// widgets have their starting values, so states that depend on a switch are set by hand where the
// signal did not fire.
TForm_Movimento_ComissaoPagamento::TForm_Movimento_ComissaoPagamento(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Movimento_ComissaoPagamento"));
  setWindowTitle(QStringLiteral("Movimentação de comissão"));
  // Qt deletes the window when it closes, so it has to be created with new and pointers to it are
  // invalid afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TComissaoPagamento";
  SetExibePesquisa(true);
  SetPesquisaAfterShow(false);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // Some columns serve the code more than the reader: Marcadas takes CODIGO, CODPEDIDO and
  // TIPOCOMISSAOGERADA from the row, and MarcaAtual tests COMISSAOPAGA and groups by NUMEROPEDIDO.
  // MARCADO holds "S" or "N". NUMEROPEDIDO_STR does not come from the query; Pesquisar composes
  // it.
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"MARCADO", ftString, 1, "Sel."},
      {"NOMEVENDEDOR", ftString, 60, "Vendedor"},
      {"NUMEROPEDIDO_STR", ftString, 20, "Documento"},
      {"DATAEMISSAO", ftDate, 0, "Emissão"},
      {"DATAPAGAMENTO", ftDate, 0, "Pagamento"},
      {"CODEXTPRODUTO", ftInteger, 0, "Código"},
      {"NOMEPRODUTO", ftString, 120, "Descrição"},
      {"VALORLIQUIDO", ftCurrency, 0, "Valor Líquido"},
      {"PERCETCOMISSAO", ftFloat, 0, "% Comissão"},
      {"VALORCOMISSAO", ftCurrency, 0, "Valor Comissão"},
      {"CODPEDIDO", ftInteger, 0, "CODPEDIDO", false},
      {"NUMEROPEDIDO", ftInteger, 0, "NUMEROPEDIDO", false},
      {"COMISSAOPAGA", ftString, 1, "Comissão Paga", false},
      {"TIPOCOMISSAOGERADA", ftInteger, 0, "Tipo Comissão Gerada", false}});

  // Inserting is generating a period's commissions; an entry is never edited.
  if (auto* b = findChild<QToolButton*>(QStringLiteral("BT_INSERIR"))) b->setText(QStringLiteral("&Gerar Comissão"));
  if (auto* b = findChild<QToolButton*>(QStringLiteral("BT_EDITAR"))) {
    b->hide();
    // Disabled as well as hidden, so that a click() made from code has no effect either.
    b->setEnabled(false);
  }
  // Drops whatever is connected to the grid's double click at this point, including what the base
  // constructor connected. A connection made later would not be affected.
  Grid()->disconnect(SIGNAL(doubleClicked(QModelIndex)));

  // Filters: seller, issue dates (this month), status.
  EscondeFiltroRapido(*this);
  // One seller list serves the search filter, the generation filter and the receipt reprint
  // window, which is handed this same dataset.
  ComboGrid("TPessoa", cdsVendedores_, Variant("S"), "FUNCIONARIO");
  cbVendedor_ = new QComboBox;
  cbVendedor_->setObjectName(QStringLiteral("cbVendedor"));
  cbVendedor_->setMinimumWidth(200);
  const QDate hoje = QDate::currentDate();
  chkEmissao_ = new QCheckBox(QStringLiteral("Filtra Data Emissão"));
  chkEmissao_->setChecked(true);
  dtInicio_ = EditorData(QString(), QDate(hoje.year(), hoje.month(), 1));
  // daysInMonth gives the true last day, so the range in a leap-year February runs from 1 to 29.
  dtFim_ = EditorData(QString(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  for (auto* d : {dtInicio_, dtFim_}) connect(chkEmissao_, &QCheckBox::toggled, d, &QDateEdit::setEnabled);
  cbStatus_ = new QComboBox;
  cbStatus_->setObjectName(QStringLiteral("cbStatusComissao"));
  // The item data, not the caption, is what Pesquisar compares with COMISSAOPAGA. The first item
  // added to an empty box becomes the current one, so the window starts on the open entries.
  cbStatus_->addItem(QStringLiteral("Abertas"), QStringLiteral("N"));
  cbStatus_->addItem(QStringLiteral("Pagas"), QStringLiteral("S"));
  auto* linha = new QHBoxLayout;
  auto* grupoVendedor = new QGroupBox(QStringLiteral("Filtro Vendedor"));
  grupoVendedor->setObjectName(QStringLiteral("gbFiltroVendedor"));
  (new QHBoxLayout(grupoVendedor))->addWidget(cbVendedor_);
  // A period's group: its switch, then "Início" and "Fim".
  const auto grupoPeriodo = [](const QString& titulo, const QString& nome, QCheckBox* liga, QDateEdit* inicio,
                               QDateEdit* fim) {
    // Adding the switch and the dates to the layout makes them children of the group, so hiding
    // the group hides them too.
    auto* g = new QGroupBox(titulo);
    g->setObjectName(nome);
    auto* l = new QHBoxLayout(g);
    l->addWidget(liga);
    l->addWidget(new QLabel(QStringLiteral("Início")));
    l->addWidget(inicio);
    l->addWidget(new QLabel(QStringLiteral("Fim")));
    l->addWidget(fim);
    return g;
  };
  auto* grupoEmissao = grupoPeriodo(QStringLiteral("Filtro Data Emissão"), QStringLiteral("gbFiltroDataEmissao"),
                                    chkEmissao_, dtInicio_, dtFim_);
  auto* grupoStatus = new QGroupBox(QStringLiteral("Filtro Status Comissão"));
  grupoStatus->setObjectName(QStringLiteral("gbFiltroStatusComissao"));
  (new QHBoxLayout(grupoStatus))->addWidget(cbStatus_);
  for (auto* g : {grupoVendedor, grupoEmissao, grupoStatus}) linha->addWidget(g);
  // The payment dates narrow the paid entries only; off, and on this month, at first.
  chkPagamento_ = new QCheckBox(QStringLiteral("Filtra Data Pagamento"));
  chkPagamento_->setObjectName(QStringLiteral("chkFiltraDataPagamento"));
  dtPagInicio_ = EditorData(QString(), QDate(hoje.year(), hoje.month(), 1));
  dtPagFim_ = EditorData(QString(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  auto* pagamento = grupoPeriodo(QStringLiteral("Filtro Data Pagamento"), QStringLiteral("gbFiltroDataPagamento"),
                                 chkPagamento_, dtPagInicio_, dtPagFim_);
  grpPagamento_ = pagamento;
  for (auto* d : {dtPagInicio_, dtPagFim_}) {
    // The switch starts unchecked and toggled fires on a change alone, so the dates are disabled
    // by hand to match it.
    d->setEnabled(false);
    connect(chkPagamento_, &QCheckBox::toggled, d, &QDateEdit::setEnabled);
  }
  // The status box was filled before its signal is connected below, so the first selection
  // triggers nothing and the group is hidden here.
  pagamento->setVisible(false);
  connect(cbStatus_, &QComboBox::currentIndexChanged, this, [this] {
    const bool pagas = cbStatus_->currentData().toString() == QStringLiteral("S");
    grpPagamento_->setVisible(pagas);
    if (pagas) return;
    // Pesquisar applies the payment dates whenever this box is checked, without looking at the
    // status. Unchecking it on the way back to the open entries keeps a filter the user can no
    // longer see from emptying the list.
    chkPagamento_->setChecked(false);
    for (auto* d : {dtPagInicio_, dtPagFim_}) d->setDate(QDate::currentDate());
  });
  linha->addStretch(1);
  // On a line of its own: beside the others it would widen the window past a 1024-pixel screen.
  auto* linhaPagamento = new QHBoxLayout;
  linhaPagamento->addWidget(pagamento);
  linhaPagamento->addStretch(1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) {
    caixa->addLayout(linha);
    caixa->addLayout(linhaPagamento);
  }

  const auto faixa = MontaFaixa(*this, QStringLiteral("Opções Comissão"), QStringLiteral("grpOpcoesComissao"),
                                QStringLiteral("Totalizadores"), QStringLiteral("Selecionado: R$ 999.999.999,99"));
  if (faixa.acoes) {
    auto* pagar = faixa.acoes->addButton(QStringLiteral("dxBarLargeButton2"), QStringLiteral("Pagar Comissão"));
    auto* todos = faixa.acoes->addButton(QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar Todos"));
    auto* nenhum = faixa.acoes->addButton(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    // AtualizaTotais writes to these two labels, and MostraGruposGeracao later hides the two
    // groups while a generation is open.
    lblSelecionado_ = faixa.total1;
    lblConsultado_ = faixa.total2;
    grpOpcoes_ = faixa.acoes;
    grpTotais_ = faixa.totais;
    auto* reimpressao =
        faixa.acoes->addButton(QStringLiteral("dxBarLargeButton6"), QStringLiteral("Reimpressão de Recibo"));
    // The actions run inside guarded because they can throw, and Qt does not support an exception
    // leaving a slot into its event loop.
    connect(reimpressao, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ReimprimeRecibo(); }); });
    connect(pagar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PagarComissao(); }); });
    connect(todos, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { MarcaTodos(); }); });
    connect(nenhum, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { DesmarcaTodos(); }); });
  }
  MarcaComEspaco(Grid(), [this] { MarcaAtual(); });
  AtualizaTotais();
  // Has to come after cbVendedor_ is created and the sellers are loaded, since it calls
  // MostraVendedores, which fills both seller boxes.
  MontaGeracao();
}

// Prepares the generation page once, during construction, and leaves it hidden;
// MostraGruposGeracao brings it up and puts it away. The preview's fields are defined first
// because the grid's model is built over that dataset.
void TForm_Movimento_ComissaoPagamento::MontaGeracao() {
  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // GerarPreview copies the query's columns by these names, except TIPO, which it derives from
  // AVISTAAPRAZO. The percentage is PERCENTCOMISSAO here but PERCETCOMISSAO in the search list, so
  // the two field lists are not interchangeable.
  qv::core::gui::DefineGrade(cdsPreview_, {
      {"CODIGOPEDIDO", ftInteger, 0, "CODIGOPEDIDO", false},
      {"CODVENDEDOR", ftInteger, 0, "CODVENDEDOR", false},
      {"NOMEVENDEDOR", ftString, 60, "Vendedor"},
      {"NUMEROPEDIDO", ftInteger, 0, "Número"},
      {"DATAEMISSAO", ftDate, 0, "Emissão"},
      {"CODEXTPRODUTO", ftInteger, 0, "Código"},
      {"NOMEPRODUTO", ftString, 120, "Descrição"},
      {"VALORLIQUIDOITEM", ftCurrency, 0, "Val. Líquido"},
      {"TIPO", ftString, 10, "Tipo"},
      {"PERCENTCOMISSAO", ftFloat, 0, "% Comissão"},
      {"COMISSAO", ftCurrency, 0, "Comissão"},
      {"AVISTAAPRAZO", ftString, 1, "AVISTAAPRAZO", false}});

  // The ribbon group of a generation, in the totals' place while it runs.
  if (auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"))) {
    // This group and its labels exist only if the ribbon is found, which is why their later uses
    // test for null.
    auto* grupo = new QGroupBox(QStringLiteral("Comissão Gerada"), faixa);
    grupo->setObjectName(QStringLiteral("grpComissaoGerada"));
    auto* valores = new QVBoxLayout(grupo);
    lblTotalLiquido_ = new QLabel;
    lblTotalComissao_ = new QLabel;
    for (auto* l : {lblTotalLiquido_, lblTotalComissao_}) {
      // The width is measured from a long sample amount, so the group does not change size as
      // ordinary totals come and go.
      l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Total Comissão: R$ 999.999.999,99")));
      valores->addWidget(l);
    }
    // Goes in before the layout's last item: with 4 items the group takes index 3 and the former
    // last one moves to 4. On an empty layout the index is -1, which Qt treats as append.
    if (auto* linha = qobject_cast<QHBoxLayout*>(faixa->layout())) linha->insertWidget(linha->count() - 1, grupo);
    grupo->hide();
    grpGerada_ = grupo;
  }

  // Owned by the window until the data tab takes it as a page.
  auto* pagina = new QWidget(this);
  pagina->setObjectName(QStringLiteral("tsGeracao"));
  paginaGeracao_ = pagina;
  auto* coluna = new QVBoxLayout(pagina);
  auto* topo = new QHBoxLayout;
  auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
  auto* f = new QHBoxLayout(filtros);
  const QDate hoje = QDate::currentDate();
  dtInicialGeracao_ = EditorData(QStringLiteral("edtDataInicial"), hoje);
  dtFinalGeracao_ = EditorData(QStringLiteral("edtDataFinal"), hoje);
  auto* lblInicial = new QLabel(QStringLiteral("Data Inicial"));
  auto* lblFinal = new QLabel(QStringLiteral("Data Final"));
  chkMensal_ = new QCheckBox(QStringLiteral("Mensal"));
  chkMensal_->setObjectName(QStringLiteral("cbMensal"));
  cbMes_ = new QComboBox;
  cbMes_->setObjectName(QStringLiteral("cbxMes"));
  for (const char* mes : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                          "Outubro", "Novembro", "Dezembro"})
    cbMes_->addItem(QString::fromUtf8(mes));
  spAno_ = new QSpinBox;
  spAno_->setObjectName(QStringLiteral("edtAno"));
  // The range must come before the value: a QSpinBox starts with a maximum of 99 and would cut the
  // year down to it.
  spAno_->setRange(2000, 2100);
  spAno_->setValue(hoje.year());
  auto* lblMes = new QLabel(QStringLiteral("Mês"));
  auto* lblAno = new QLabel(QStringLiteral("Ano"));
  chkFiltrarVendedor_ = new QCheckBox(QStringLiteral("Filtrar Vendedor"));
  chkFiltrarVendedor_->setObjectName(QStringLiteral("cbFiltrarVendedor"));
  cbVendedorGeracao_ = new QComboBox;
  cbVendedorGeracao_->setObjectName(QStringLiteral("cbVendedorGeracao"));
  cbVendedorGeracao_->setMinimumWidth(200);
  MostraVendedores();
  auto* lblVendedor = new QLabel(QStringLiteral("Vendedor"));
  using Widgets = std::initializer_list<QWidget*>;
  for (QWidget* w : Widgets{lblInicial, dtInicialGeracao_, lblFinal, dtFinalGeracao_, chkMensal_, lblMes, cbMes_,
                            lblAno, spAno_, chkFiltrarVendedor_, lblVendedor, cbVendedorGeracao_})
    f->addWidget(w);
  f->addStretch(1);
  // Both switches start unchecked and have sent no signal, so the widgets they reveal are hidden
  // by hand.
  for (QWidget* w : Widgets{lblMes, cbMes_, lblAno, spAno_, lblVendedor, cbVendedorGeracao_})
    w->hide();
  // The label pointers are captured by value because the local variables are gone by the time the
  // user clicks; the labels themselves live on as children of the filter group. Leaving the
  // monthly mode shows the two dates again with the month's range still in them.
  connect(chkMensal_, &QCheckBox::toggled, this, [=, this](bool mensal) {
    for (QWidget* w : Widgets{lblInicial, dtInicialGeracao_, lblFinal, dtFinalGeracao_})
      w->setVisible(!mensal);
    for (QWidget* w : Widgets{lblMes, cbMes_, lblAno, spAno_})
      w->setVisible(mensal);
    if (mensal) {
      cbMes_->setCurrentIndex(QDate::currentDate().month() - 1);
      // Needed even though a change of month already calls AplicaMes. In January the box is
      // already on index 0, so setCurrentIndex(0) emits nothing and the dates would keep their old
      // values.
      AplicaMes();
    }
  });
  connect(cbMes_, &QComboBox::currentIndexChanged, this, [this] { AplicaMes(); });
  connect(spAno_, &QSpinBox::valueChanged, this, [this] { AplicaMes(); });
  // Hiding the box does not clear its choice. GerarPreview and Incluir test the switch as well, so
  // a seller left selected has no effect while the filter is off.
  connect(chkFiltrarVendedor_, &QCheckBox::toggled, this, [=, this](bool filtra) {
    lblVendedor->setVisible(filtra);
    cbVendedorGeracao_->setVisible(filtra);
  });

  auto* tipo = new QGroupBox(QStringLiteral("Tipo Comissão"));
  auto* t = new QHBoxLayout(tipo);
  rbPedido_ = new QRadioButton(QStringLiteral("Pedido"));
  rbAluguel_ = new QRadioButton(QStringLiteral("Aluguel"));
  rbPedido_->setObjectName(QStringLiteral("rbPedido"));
  rbAluguel_->setObjectName(QStringLiteral("rbAluguel"));
  // The two buttons exclude each other because they end up under the same parent. Novo does not
  // touch them, so the kind last chosen stays for the next generation.
  rbPedido_->setChecked(true);
  t->addWidget(rbPedido_);
  t->addWidget(rbAluguel_);

  auto* operacoes = new QGroupBox(QStringLiteral("Operações"));
  auto* o = new QHBoxLayout(operacoes);
  auto* gerar = new QPushButton(QStringLiteral("Gerar"));
  gerar->setObjectName(QStringLiteral("btnGerarComissao"));
  auto* remover = new QPushButton(QStringLiteral("Remover Dados"));
  remover->setObjectName(QStringLiteral("btnRemoverDados"));
  o->addWidget(gerar);
  o->addWidget(remover);
  // Fills the preview and records nothing; recording is done by Incluir.
  connect(gerar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { GerarPreview(); }); });
  connect(remover, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { RemoverDados(); }); });

  topo->addWidget(filtros, 1);
  topo->addWidget(tipo);
  topo->addWidget(operacoes);
  coluna->addLayout(topo);
  gridPreview_ = new QTableView;
  gridPreview_->setObjectName(QStringLiteral("cxGridGeracao"));
  modeloPreview_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsPreview_);
  // A view does not take ownership of its model, so modeloPreview_ keeps it alive for as long as
  // the grid uses it.
  gridPreview_->setModel(modeloPreview_.get());
  qv::core::gui::LigaGrid(gridPreview_, modeloPreview_.get());
  coluna->addWidget(gridPreview_, 1);
  // The grid's footer: the sums of the whole preview, under the columns they add up.
  auto* rodape = new QHBoxLayout;
  lblRodapeComissao_ = new QLabel;
  lblRodapeComissao_->setObjectName(QStringLiteral("lblRodapeTotalComissao"));
  lblRodapeLiquido_ = new QLabel;
  lblRodapeLiquido_->setObjectName(QStringLiteral("lblRodapeTotalValorLiquido"));
  rodape->addStretch(1);
  rodape->addWidget(lblRodapeLiquido_);
  rodape->addSpacing(24);
  rodape->addWidget(lblRodapeComissao_);
  coluna->addLayout(rodape);
  pagina->hide();
  // Comes after the ribbon and footer labels are built, to give them their first text.
  AtualizaTotaisGeracao();
}

void TForm_Movimento_ComissaoPagamento::AplicaMes() {
  // The month and year boxes can also change while the monthly mode is off, and must not overwrite
  // dates typed by hand. An index of -1 means no month is selected and would turn into month 0.
  if (!chkMensal_->isChecked() || cbMes_->currentIndex() < 0) return;
  SetMesAno(cbMes_->currentIndex() + 1, spAno_->value());
}

// Sets the boxes and the dates together: month 2 of 2024 gives 1 to 29 February. The month must be
// from 1 to 12, or the QDate is invalid. The dates are set whether or not the monthly mode is on.
void TForm_Movimento_ComissaoPagamento::SetMesAno(int mes, int ano) {
  // Without the blockers, changing the month would run AplicaMes with the new month and the old
  // year before the year is set. They release the signals when the method returns.
  const QSignalBlocker bloqueiaMes(cbMes_), bloqueiaAno(spAno_);
  cbMes_->setCurrentIndex(mes - 1);
  spAno_->setValue(ano);
  const QDate primeiro(ano, mes, 1);
  dtInicialGeracao_->setDate(primeiro);
  dtFinalGeracao_->setDate(QDate(ano, mes, primeiro.daysInMonth()));
}

// Writes the two dates directly and leaves the month and year boxes alone. While the monthly mode
// is on, the next change in those boxes replaces this period.
void TForm_Movimento_ComissaoPagamento::SetPeriodo(qv::data::Date inicio, qv::data::Date fim) {
  dtInicialGeracao_->setDate(qv::core::gui::ParaQDate(inicio));
  dtFinalGeracao_->setDate(qv::core::gui::ParaQDate(fim));
}

// Goes through the check box so that its handler swaps the visible fields and applies the month.
// If the box is already in that state, no signal fires and nothing changes.
void TForm_Movimento_ComissaoPagamento::SetMensal(bool mensal) { chkMensal_->setChecked(mensal); }

// Switches the window between searching and generating. The ribbon groups may be null when the
// ribbon was not built, while the page always exists after construction.
void TForm_Movimento_ComissaoPagamento::MostraGruposGeracao(bool gerando) {
  if (grpOpcoes_) grpOpcoes_->setVisible(!gerando);
  if (grpTotais_) grpTotais_->setVisible(!gerando);
  if (grpGerada_) grpGerada_->setVisible(gerando);
  if (gerando) {
    MostraPaginaRecebimento(*this, paginaGeracao_, QStringLiteral("Gerar Comissão"));
  } else {
    EscondePaginaRecebimento(*this, paginaGeracao_);
    // Keeps the page out of sight between generations; it is reused by the next Novo, not rebuilt.
    paginaGeracao_->hide();
  }
}

void TForm_Movimento_ComissaoPagamento::Novo() {
  // Tested before the base class does anything, so a refusal leaves the window as it was. The
  // exception, unlike a plain return, also stops the caller from going on as if an insertion had
  // started.
  if (qtdSelecionados_ > 0) {
    API::Mensagem("Desmarque todas as comissões para continuar!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  TForm_heranca_cadastro_Ribbon::Novo();
  const QDate hoje = QDate::currentDate();
  // Turned off before the dates are set: its handler brings the date fields back, and AplicaMes
  // then ignores the month boxes, so today's date stays in both.
  chkMensal_->setChecked(false);
  dtInicialGeracao_->setDate(hoje);
  dtFinalGeracao_->setDate(hoje);
  chkFiltrarVendedor_->setChecked(false);
  RemoverDados(false);
  MostraGruposGeracao(true);
}

// Runs the query for the chosen kind and copies its rows into the preview. The old rows are
// cleared first, so if the query fails the preview is left empty and does not show figures for
// another period.
void TForm_Movimento_ComissaoPagamento::GerarPreview() {
  const qv::core::gui::EsperaAberta espera("Calculando Comissão");
  RemoverDados(false);
  using qv::core::gui::DeQDate;
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  c.SetFiltroView("DATAEMISSAO", qv::core::ftDate, qv::core::tcBetween, Variant(DeQDate(dtInicialGeracao_->date())),
                  Variant(DeQDate(dtFinalGeracao_->date())));
  const bool aluguel = rbAluguel_->isChecked();
  // Order lines need a net value above zero to enter the preview; the rental query runs without
  // this condition.
  if (!aluguel)
    c.SetFiltroView("VALORLIQUIDOITEM", qv::core::ftCurrency, qv::core::tcMaiorQue, Variant(Currency()));
  // An index of -1 means no seller is chosen, and the query then covers them all even with the
  // switch on. Incluir repeats this same condition, and the two must stay alike for the recorded
  // entries to match the preview.
  if (chkFiltrarVendedor_->isChecked() && cbVendedorGeracao_->currentIndex() >= 0)
    c.SetFiltroView("CODVENDEDOR", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(static_cast<std::int64_t>(cbVendedorGeracao_->currentData().toLongLong())));
  qv::data::DataSet lidos;
  if (aluguel)
    c.PagamentoComissaoAluguel(lidos);
  else
    c.PagamentoComissao(lidos);
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPreview_.Append();
    for (const char* campo : {"CODIGOPEDIDO", "CODVENDEDOR", "NOMEVENDEDOR", "NUMEROPEDIDO", "DATAEMISSAO",
                              "CODEXTPRODUTO", "NOMEPRODUTO", "VALORLIQUIDOITEM", "PERCENTCOMISSAO", "COMISSAO",
                              "AVISTAAPRAZO"})
      cdsPreview_.FieldByName(campo).SetValue(lidos.FieldByName(campo).Value());
    const std::string prazo = lidos.FieldByName("AVISTAAPRAZO").AsString();
    // "A" becomes "À vista", "P" becomes "À prazo", and anything else, an empty value included,
    // becomes " - ".
    cdsPreview_.FieldByName("TIPO").SetValue(Variant(prazo == "A" ? "À vista" : prazo == "P" ? "À prazo" : " - "));
    cdsPreview_.Post();
  }
  cdsPreview_.First();
  AtualizaTotaisGeracao();
}

// Clears the preview alone; recorded commissions are not touched. The calls made while opening,
// recalculating, saving or cancelling pass false, so that the user is asked only on pressing the
// button.
void TForm_Movimento_ComissaoPagamento::RemoverDados(bool pergunta) {
  if (pergunta && !API::Mensagem("Deseja remover os dados?", TmConfirma)) return;
  if (cdsPreview_.Active()) cdsPreview_.EmptyDataSet();
  AtualizaTotaisGeracao();
}

// Adds up from zero on each call, so it can follow any change to the preview. Two lines of 100,00
// and 50,00 with commissions of 5,00 and 2,50 give 150,00 and 7,50. It does not keep the current
// row: the grid goes back to the first one.
void TForm_Movimento_ComissaoPagamento::AtualizaTotaisGeracao() {
  totalLiquido_ = Currency();
  totalComissao_ = Currency();
  if (cdsPreview_.Active())
    for (cdsPreview_.First(); !cdsPreview_.Eof(); cdsPreview_.Next()) {
      totalLiquido_ += cdsPreview_.FieldByName("VALORLIQUIDOITEM").AsCurrency();
      totalComissao_ += cdsPreview_.FieldByName("COMISSAO").AsCurrency();
    }
  if (cdsPreview_.Active()) cdsPreview_.First();
  if (lblTotalLiquido_) lblTotalLiquido_->setText(TextoTotalLiquido());
  if (lblTotalComissao_) lblTotalComissao_->setText(TextoTotalComissao());
  if (lblRodapeComissao_) lblRodapeComissao_->setText(QStringLiteral("Total Comissão: ") + Reais(totalComissao_));
  if (lblRodapeLiquido_) lblRodapeLiquido_->setText(QStringLiteral("Total Valor Líquido: ") + Reais(totalLiquido_));
}

QString TForm_Movimento_ComissaoPagamento::TextoTotalLiquido() const {
  return QStringLiteral("Total Líquido: ") + Reais(totalLiquido_);
}
QString TForm_Movimento_ComissaoPagamento::TextoTotalComissao() const {
  return QStringLiteral("Total Comissão: ") + Reais(totalComissao_);
}

// Records the commissions of the chosen period. An empty preview is refused with an exception,
// which keeps the caller from treating the save as done and leaves the page open.
void TForm_Movimento_ComissaoPagamento::Incluir() {
  if (!cdsPreview_.Active() || cdsPreview_.IsEmpty()) {
    API::Mensagem("Favor gerar comissão antes de salvar!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  {
    const qv::core::gui::EsperaAberta espera("Inserindo dados.");
    using qv::core::gui::DeQDate;
    // Zero stands for no seller filter in the calls below.
    const std::int64_t vendedor = chkFiltrarVendedor_->isChecked() && cbVendedorGeracao_->currentIndex() >= 0
                                      ? cbVendedorGeracao_->currentData().toLongLong()
                                      : 0;
    // The server computes the period again and records it; the preview is only what the user saw.
    qv::reports::TConsulta consulta;
    if (rbAluguel_->isChecked())
      consulta.InsereComissaoPagamentoAluguel(qv::core::EmpresaLogada(), qv::core::UsuarioLogado(),
                                              DeQDate(dtInicialGeracao_->date()), DeQDate(dtFinalGeracao_->date()),
                                              vendedor);
    else
      consulta.InsereComissaoPagamento(qv::core::EmpresaLogada(), qv::core::UsuarioLogado(),
                                       DeQDate(dtInicialGeracao_->date()), DeQDate(dtFinalGeracao_->date()), vendedor);
  }
  // Reached only if the server call did not throw, so a failed recording leaves the preview and
  // the insertion mode in place for another try. The base class's save is not called here, which
  // is why its state is closed by hand.
  Incluindo = false;
  ObjetoEdit.reset();
  // The entries were recorded by the server call, so a row still being inserted or edited in
  // cdsDados is discarded, not posted.
  if (cdsDados.Active() && cdsDados.State() != qv::data::DataSetState::dsBrowse) cdsDados.Cancel();
  MostraGruposGeracao(false);
  PageControl()->setCurrentWidget(AbaPesquisa());
  RemoverDados(false);
  SetStatus(QStringLiteral("Sem Operação"));
}

// The base class undoes its own editing state first; then the preview is emptied and the search
// groups return to the ribbon.
void TForm_Movimento_ComissaoPagamento::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  Incluindo = false;
  RemoverDados(false);
  MostraGruposGeracao(false);
}

// Qt deletes the child widgets in the QWidget destructor, after this class's own members, such as
// cdsPreview_ and its model, are gone. The editors are therefore detached here, while those
// members still exist.
TForm_Movimento_ComissaoPagamento::~TForm_Movimento_ComissaoPagamento() { qv::core::gui::DesligaEditores(this); }

// Reads the entries that match the filters and rebuilds the list, which drops the user's marks.
// Returns whether anything was found.
bool TForm_Movimento_ComissaoPagamento::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando Comissões geradas");
  qv::reports::TConsulta c;
  using qv::core::gui::DeQDate;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // With no seller chosen the index is -1 and the search covers them all.
  if (cbVendedor_->currentIndex() >= 0)
    c.SetFiltroView("CODVENDEDOR", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(static_cast<std::int64_t>(cbVendedor_->currentData().toLongLong())));
  if (chkEmissao_->isChecked())
    c.SetFiltroView("DATAEMISSAO", qv::core::ftDate, qv::core::tcBetween, Variant(DeQDate(dtInicio_->date())),
                    Variant(DeQDate(dtFim_->date())));
  if (chkPagamento_->isChecked())
    c.SetFiltroView("DATAPAGAMENTO", qv::core::ftDate, qv::core::tcBetween, Variant(DeQDate(dtPagInicio_->date())),
                    Variant(DeQDate(dtPagFim_->date())));
  // The status is always part of the filter, so a list holds either open entries or paid ones, not
  // a mix. MarcaTodos relies on this when it tests the first row alone.
  c.SetFiltroView("COMISSAOPAGA", qv::core::ftString, qv::core::tcIgual,
                  Variant(cbStatus_->currentData().toString().toStdString()));
  qv::data::DataSet lidos;
  c.pesquisaComissaoPagamento(lidos);
  // Emptied only after the query has returned: if the query throws, the previous list and its
  // marks remain.
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    for (const char* campo : {"CODIGO", "CODPEDIDO", "NOMEVENDEDOR", "NUMEROPEDIDO", "DATAEMISSAO", "DATAPAGAMENTO",
                              "CODEXTPRODUTO", "NOMEPRODUTO", "VALORLIQUIDO", "PERCETCOMISSAO", "VALORCOMISSAO",
                              "COMISSAOPAGA", "TIPOCOMISSAOGERADA"})
      cdsPesquisa.FieldByName(campo).SetValue(lidos.FieldByName(campo).Value());
    // Type 0 is an order and any other value is shown as a rental, so number 45 reads "Ped - 45"
    // or "Alug - 45".
    const bool pedido = lidos.FieldByName("TIPOCOMISSAOGERADA").AsInteger() == 0;
    cdsPesquisa.FieldByName("NUMEROPEDIDO_STR")
        .SetValue(Variant((pedido ? "Ped - " : "Alug - ") + lidos.FieldByName("NUMEROPEDIDO").AsString()));
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant("N"));
    cdsPesquisa.Post();
  }
  cdsPesquisa.FieldByName("DATAPAGAMENTO").Visible = cbStatus_->currentData().toString() == QStringLiteral("S");
  cdsPesquisa.First();
  // Each row was just written with "N", so the counter has to restart too, or Novo would go on
  // refusing to open.
  qtdSelecionados_ = 0;
  AtualizaTotais();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// Recalculates both sums from the list. Entries of 10,00, 20,00 and 30,00 with the second marked
// give 20,00 selected and 60,00 consulted.
void TForm_Movimento_ComissaoPagamento::AtualizaTotais() {
  selecionado_ = Currency();
  consultado_ = Currency();
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) {
    // The loop moves the dataset's current row, which is also the grid's, so the position is saved
    // here and restored afterwards.
    const int atual = cdsPesquisa.RecNo();
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      const Currency v = cdsPesquisa.FieldByName("VALORCOMISSAO").AsCurrency();
      consultado_ += v;
      if (cdsPesquisa.FieldByName("MARCADO").AsString() == "S") selecionado_ += v;
    }
    cdsPesquisa.SetRecNo(atual);
  }
  lblSelecionado_->setText(TextoSelecionado());
  lblConsultado_->setText(TextoConsultado());
}

QString TForm_Movimento_ComissaoPagamento::TextoSelecionado() const {
  return QStringLiteral("Selecionado: ") + Reais(selecionado_);
}
QString TForm_Movimento_ComissaoPagamento::TextoConsultado() const {
  return QStringLiteral("Consultado: ") + Reais(consultado_);
}

// Toggles the mark on the current row and on the rows that share its document number, then moves
// past the last of them so that repeated key presses walk down the list.
void TForm_Movimento_ComissaoPagamento::MarcaAtual() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (cdsPesquisa.FieldByName("COMISSAOPAGA").AsString() == "S") {
    API::Mensagem("Só é permitido selecionar comissões em aberto", TmAviso);
    // A paid entry is skipped over, but the last row stays current so that the dataset does not
    // run to its end.
    if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
    return;
  }
  // The whole document goes together.
  const std::int64_t documento = cdsPesquisa.FieldByName("NUMEROPEDIDO").AsInteger();
  // The current row decides the direction for the whole document, and must be read before the loop
  // moves away from it.
  const bool marca = cdsPesquisa.FieldByName("MARCADO").AsString() != "S";
  int ultimo = cdsPesquisa.RecNo();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (cdsPesquisa.FieldByName("NUMEROPEDIDO").AsInteger() != documento) continue;
    // Rows already in the wanted state are passed over, so the counter changes once per row that
    // really changes and keeps matching the marks.
    if ((cdsPesquisa.FieldByName("MARCADO").AsString() == "S") != marca) {
      PoeMarca(cdsPesquisa, marca);
      qtdSelecionados_ += marca ? 1 : -1;
    }
    ultimo = cdsPesquisa.RecNo();
  }
  if (qtdSelecionados_ < 0) qtdSelecionados_ = 0;
  // If the document is on rows 2, 3 and 5 of 6, the current row becomes 6; in a list of 5 rows it
  // stays on 5.
  cdsPesquisa.SetRecNo(std::min(ultimo + 1, cdsPesquisa.RecordCount()));
  AtualizaTotais();
}

void TForm_Movimento_ComissaoPagamento::MarcaTodos() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Não há comissões para marcar!", TmAdvertencia);
    return;
  }
  // One row is enough for the test below, since a search returns entries of a single status.
  cdsPesquisa.First();
  if (cdsPesquisa.FieldByName("COMISSAOPAGA").AsString() == "S") {
    API::Mensagem("Só é permitido selecionar comissões em aberto", TmAviso);
    return;
  }
  const qv::core::gui::EsperaAberta espera("Marcando registros.");
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) PoeMarca(cdsPesquisa, true);
  cdsPesquisa.First();
  // After the loop every row is marked, so the count is the size of the list, whatever was marked
  // before.
  qtdSelecionados_ = cdsPesquisa.RecordCount();
  AtualizaTotais();
}

void TForm_Movimento_ComissaoPagamento::DesmarcaTodos() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Não há comissões para remover da seleção!", TmAdvertencia);
    return;
  }
  DesmarcaRecebiveis(cdsPesquisa);
  // The counter is not touched by the call above, so it is cleared here to let Novo and
  // ReimprimeRecibo run again.
  qtdSelecionados_ = 0;
  AtualizaTotais();
}

// Copies the marked rows out of the list, so the result stays valid when a later search empties
// it. Reading moves the current row to the end and does not restore it. Paid entries do not
// appear, because the marking methods refuse them.
std::vector<ComissaoMarcada> TForm_Movimento_ComissaoPagamento::Marcadas() {
  std::vector<ComissaoMarcada> v;
  if (!cdsPesquisa.Active()) return v;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (cdsPesquisa.FieldByName("MARCADO").AsString() == "S")
      v.push_back({cdsPesquisa.FieldByName("CODIGO").AsInteger(), cdsPesquisa.FieldByName("CODPEDIDO").AsInteger(),
                   qv::text::Estreito<int>(cdsPesquisa.FieldByName("TIPOCOMISSAOGERADA").AsInteger(), "TIPOCOMISSAOGERADA"),
                   cdsPesquisa.FieldByName("VALORCOMISSAO").AsCurrency(),
                   cdsPesquisa.FieldByName("NOMEVENDEDOR").AsString()});
  return v;
}

// Pays the marked entries, reports those left out of the payment and offers a receipt for the
// rest.
void TForm_Movimento_ComissaoPagamento::PagarComissao() {
  const auto marcadas = Marcadas();
  if (marcadas.empty()) {
    API::Mensagem("Selecione pelo menos um registro para continuar!", TmAdvertencia);
    return;
  }
  // Its destructor searches again however the method ends: after an error, after a "no" to the
  // receipt, or after the receipt window opens. The list thus reflects what was recorded. It
  // catches everything because an exception leaving a destructor ends the program.
  struct Repesquisa {
    TForm_Movimento_ComissaoPagamento* j;
    ~Repesquisa() {
      try {
        j->Pesquisar();
      } catch (...) {
      }
    }
  } repesquisa{this};
  PagamentoComissoes pagamento;
  {
    const qv::core::gui::EsperaAberta espera("Inserindo dados de pagamento.");
    // The inner block closes the waiting notice before the messages below ask for the user's
    // attention.
    pagamento = PagaComissoes(marcadas);
  }
  if (const auto aviso = AvisoForaDoPagamento(pagamento.foraDoPagamento); !aviso.empty())
    API::Mensagem(aviso, TmAviso);
  if (!API::Mensagem("Deseja imprimir recibo?", TmConfirma)) return;
  // The receipt is for what was paid now, not for what the list showed.
  TRecibo recibo;
  recibo.Valor = pagamento.total;
  recibo.NomeCliente = pagamento.pagas.back().vendedor;
  recibo.Numero = pagamento.movimento;
  recibo.Descricao = "PAGAMENTO DE COMISSÃO";
  // The company paid the seller.
  recibo.SetRecebimento(false);
  // show() returns at once, so the window must outlive this method; it is created with new, has no
  // parent, and is deleted by Qt on closing.
  auto* janela = new TForm_EmiteRecibo;
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowModality(Qt::ApplicationModal);
  janela->SetRecibo(recibo);
  janela->show();
}

// Returns the window it opened, or null when marks are still set. The pointer is valid only until
// the user closes the window, because Qt then deletes it.
TForm_Movimento_ReimpressaoRecibo* TForm_Movimento_ComissaoPagamento::ReimprimeRecibo() {
  if (qtdSelecionados_ > 0) {
    API::Mensagem("Desmarque todas as comissões para continuar!", TmAdvertencia);
    return nullptr;
  }
  // Being a child of this window, it is destroyed along with it if it is still open.
  auto* janela = new TForm_Movimento_ReimpressaoRecibo(cdsVendedores_, this);
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowModality(Qt::ApplicationModal);
  janela->show();
  return janela;
}

// Deletes the marked entries and returns false when there are none. If the deletion throws, the
// search below is skipped and the list keeps its rows and marks.
bool TForm_Movimento_ComissaoPagamento::Excluir() {
  const auto marcadas = Marcadas();
  if (marcadas.empty()) return false;
  {
    const qv::core::gui::EsperaAberta espera("Excluindo Comissões geradas!");
    ExcluiComissoes(marcadas);
  }
  Pesquisar();
  return true;
}

}  // namespace qv::finance
