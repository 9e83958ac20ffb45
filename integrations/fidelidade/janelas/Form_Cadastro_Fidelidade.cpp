/*
 * Builds a three-page dialog over the loyalty service: balances, one customer's movements and the
 * programme's settings. The first show runs Abre, which reads the settings and then page 1 of the
 * balances; afterwards a one-second timer asks for further pages as the grid is scrolled. Grid row
 * i shows saldos_[i], so a clicked row number leads straight to its customer. FNextPage carries
 * the paging from call to call, and pesquisaMostrada_ holds it back while search results are on
 * screen. Calls to the service run inside Guarda, except in Abre, which handles its own failures.
 */
#include "integrations/fidelidade/janelas/Form_Cadastro_Fidelidade.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "integrations/fidelidade/janelas/Form_Lista_Produtos_Fidelidade.h"
#include "integrations/fidelidade/janelas/Form_Pontos_Fidelidade.h"
#include "integrations/fidelidade/janelas/UtilJanelasFidelidade.h"
#include "platform/text/ChaveDeRede.h"

namespace qv::fidelidade {

namespace {

using cliente::TFidelizacaoClienteService;

// Index of the untitled fifth column of grdSaldos_, the one with the icon. It must follow the
// header list given to Grade in the constructor: a column added before it moves the icon, the
// tooltip and the click test.
constexpr int kColunaInfo = 4;


// The button's id in the group is the setting's own value, so Escolhe and Escolha need no table
// between them. "Por pedido" has id 2: a type of 2 read from the service ticks it, and ticking it
// sends 2.
QRadioButton* Opcao(QWidget* pai, QButtonGroup* grupo, const char* nome, const char* texto, int valor) {
  auto* b = new QRadioButton(QString::fromUtf8(texto), pai);
  b->setObjectName(nome);
  grupo->addButton(b, valor);
  return b;
}

// Ticks the button whose id is the value read. A value with no button leaves the group with
// nothing ticked, so a choice from the previous settings is not shown as if it had been read.
void Escolhe(QButtonGroup* grupo, long long valor) {
  if (auto* b = grupo->button(static_cast<int>(valor))) {
    b->setChecked(true);
    return;
  }
  // An exclusive group refuses to untick its checked button, so exclusivity is lifted for the loop
  // and put back afterwards.
  grupo->setExclusive(false);
  for (auto* b : grupo->buttons()) b->setChecked(false);
  grupo->setExclusive(true);
}

// The ids used here start at 0 and checkedId() gives -1 when nothing is ticked, so a negative id
// becomes an empty optional. Id 0 is a real choice and must not be taken for none.
template <class T>
std::optional<T> Escolha(const QButtonGroup* grupo) {
  return grupo->checkedId() < 0 ? std::nullopt : std::optional<T>(grupo->checkedId());
}




}  // namespace

TForm_Cadastro_Fidelidade::TForm_Cadastro_Fidelidade(QWidget* dono) : QDialog(dono) {
  setObjectName("Form_Cadastro_Fidelidade");
  setWindowTitle(QString::fromUtf8("Fidelização de cliente"));
  resize(1000, 600);
  paginas_ = new QStackedWidget(this);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(paginas_);

  // Balances.
  {
    const auto [pagina, barra, l] = Pagina(paginas_, "tabSaldos", "Fidelização de cliente");
    pagSaldos_ = pagina;
    auto* btnInserir = Botao(pagSaldos_, "btnInserirPontos", "Inserir pontos");
    auto* btnBaixar = Botao(pagSaldos_, "btnBaixarPontos", "Baixar pontos");
    auto* btnProdutos = Botao(pagSaldos_, "btnProdutos", "Produtos");
    auto* btnConfigurar = Botao(pagSaldos_, "btnConfigurar", "Configurações");
    for (auto* b : {btnInserir, btnBaixar, btnProdutos, btnConfigurar}) barra->addWidget(b);
    edtPesquisa_ = new QLineEdit(pagSaldos_);
    edtPesquisa_->setObjectName("edtPesquisa");
    edtPesquisa_->setPlaceholderText(QString::fromUtf8("Pesquisar por código, CPF/CNPJ ou nome do cliente"));
    l->addWidget(edtPesquisa_);
    grdSaldos_ = Grade(pagSaldos_, "grdSaldos", {"Código", "Nome", "Pontuação", "Qtd Registros", ""}, 1);
    grdSaldos_->horizontalHeaderItem(kColunaInfo)->setToolTip(QString::fromUtf8("Histórico de movimentações"));
    l->addWidget(grdSaldos_, 1);

    // AbrePontos takes ownership of the new window and deletes it after it closes.
    connect(btnInserir, &QPushButton::clicked, this, [this] { AbrePontos(new TForm_Cadastro_Pontos_Fidelidade(this)); });
    connect(btnBaixar, &QPushButton::clicked, this, [this] { AbrePontos(new TForm_Baixa_Pontos_Fidelidade(this)); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] {
      // Lives on the stack for the length of exec(). Unlike the points windows, closing it does
      // not reload the balances.
      TForm_Lista_Produtos_Fidelidade lista(this);
      lista.exec();
    });
    connect(btnConfigurar, &QPushButton::clicked, this, [this] {
      paginas_->setCurrentWidget(pagConfiguracao_);
      // Works out again which editors are enabled from the present ticks, since no toggle signal
      // fires just by showing the page.
      AjustaCamposConfiguracao();
    });
    connect(edtPesquisa_, &QLineEdit::returnPressed, this,
            [this] { Guarda([&] { PesquisaSaldos(cliente::MontaTextoPesquisa(edtPesquisa_->text().toStdString())); }); });
    // textEdited fires for typing and not for setText. PesquisaAoMudar decides whether the text
    // typed so far starts a search; for the rest the user presses Enter, which searches without
    // that test.
    connect(edtPesquisa_, &QLineEdit::textEdited, this, [this](const QString& t) {
      if (cliente::PesquisaAoMudar(t.toStdString()))
        Guarda([&] { PesquisaSaldos(cliente::MontaTextoPesquisa(t.toStdString())); });
    });
    // A single click opens the movements from the icon column alone, so that selecting a row
    // elsewhere does not leave the page. Activating a row, as with Enter, opens them from
    // whichever column.
    connect(grdSaldos_, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
      if (coluna == kColunaInfo) AbreSaldo(linha);
    });
    connect(grdSaldos_, &QTableWidget::activated, this, [this](const QModelIndex& i) { AbreSaldo(i.row()); });
  }

  // Movements.
  {
    const auto [pagina, barra, l] = Pagina(paginas_, "tabMovimentos", "Histórico de movimentações");
    pagMovimentos_ = pagina;
    auto* voltar = Botao(pagMovimentos_, "btnVoltarMovimentos", "Voltar");
    barra->addWidget(voltar);
    grdMovimentos_ = Grade(pagMovimentos_, "grdMovimentos",
                           {"Id Ped.", "Data Pedido", "Descrição", "Nome Cliente", "Data Expiração", "Valor (R$)",
                            "Pontos", "Usado"},
                           2);
    l->addWidget(grdMovimentos_, 1);
    connect(voltar, &QPushButton::clicked, this, [this] { Volta(); });
  }

  // Settings.
  {
    const auto [pagina, barra, l] = Pagina(paginas_, "tabConfiguracao", "Configurar fidelização");
    pagConfiguracao_ = pagina;
    auto* aplicar = Botao(pagConfiguracao_, "btnAplicar", "Aplicar");
    auto* voltar = Botao(pagConfiguracao_, "btnVoltarConfiguracao", "Voltar");
    barra->addWidget(aplicar);
    barra->addWidget(voltar);

    auto* colunas = new QHBoxLayout;
    auto* grpAtivo = new QGroupBox(QString::fromUtf8("Ativo por:"), pagConfiguracao_);
    grpAtivo->setObjectName("rgAtivoPor");
    rgAtivoPor_ = new QButtonGroup(this);
    {
      auto* g = new QGridLayout(grpAtivo);
      g->addWidget(Opcao(grpAtivo, rgAtivoPor_, "rbDesativado", "Desativado", 0), 0, 0);
      g->addWidget(Opcao(grpAtivo, rgAtivoPor_, "rbPorProduto", "Por produto", 1), 1, 0);
      g->addWidget(Dica(grpAtivo, "Pontos serão acumulados com base no valor dos produtos. \nSomente itens previamente "
                                  "selecionados no sistema participarão do programa de pontos."),
                   1, 1);
      g->addWidget(Opcao(grpAtivo, rgAtivoPor_, "rbPorPedido", "Por pedido", 2), 2, 0);
      g->addWidget(Dica(grpAtivo, "Os pontos serão creditados proporcionalmente ao valor das compras efetuadas pelo "
                                  "cliente, \nconforme as configurações do programa de fidelidade."),
                   2, 1);
      g->setColumnStretch(2, 1);
    }
    auto* grpPontos = new QGroupBox(QString::fromUtf8("Pontuação"), pagConfiguracao_);
    {
      auto* f = new QGridLayout(grpPontos);
      chkPontosExpiram_ = new QCheckBox(QString::fromUtf8("Pontos Expiram"), grpPontos);
      chkPontosExpiram_->setObjectName("chkPontosExpiram");
      f->addWidget(chkPontosExpiram_, 0, 0, 1, 2);
      edtDiasVencimento_ = EditorNumero(grpPontos, "edtDiasVencimento", true);
      f->addWidget(new QLabel(QString::fromUtf8("Dias Vencimento Pontuação"), grpPontos), 1, 0);
      f->addWidget(edtDiasVencimento_, 1, 1);
      f->addWidget(Dica(grpPontos, "Dias do vencimento para a validade dos pontos. Deixar zerado caso o prazo seja "
                                   "ilimitado."),
                   1, 2);
      edtMaxPontos_ = EditorNumero(grpPontos, "edtMaxPontos", false);
      f->addWidget(new QLabel(QString::fromUtf8("Valor Máximo de Pontos por Compra"), grpPontos), 2, 0);
      f->addWidget(edtMaxPontos_, 2, 1);
      f->addWidget(Dica(grpPontos, "Valor máximo de pontos que podem ser gerados em um pedido"), 2, 2);
      edtValorPontuacao_ = EditorNumero(grpPontos, "edtValorPontuacao", false);
      f->addWidget(new QLabel(QString::fromUtf8("Valor para Pontuação"), grpPontos), 3, 0);
      auto* valor = new QHBoxLayout;
      valor->addWidget(edtValorPontuacao_);
      valor->addWidget(new QLabel("X 1", grpPontos));
      f->addLayout(valor, 3, 1);
      f->addWidget(Dica(grpPontos, "Conversão de valor do pedido em Pontos: Por exemplo, para cada R$ 10,00 gastos, \no "
                                   "cliente receberá 1 ponto no programa de fidelidade."),
                   3, 2);
      f->setColumnStretch(3, 1);
    }
    auto* grpResgate = new QGroupBox(QString::fromUtf8("Resgate"), pagConfiguracao_);
    {
      auto* v = new QVBoxLayout(grpResgate);
      auto* grpTipo = new QGroupBox(QString::fromUtf8("Tipo"), grpResgate);
      // AjustaCamposConfiguracao finds this box through findChild with this very name. If the name
      // changes here alone, that lookup returns null and the setEnabled calls on it would crash.
      grpTipo->setObjectName("rgTipoResgate");
      rgTipoResgate_ = new QButtonGroup(this);
      auto* g = new QGridLayout(grpTipo);
      g->addWidget(Opcao(grpTipo, rgTipoResgate_, "rbListaProduto", "Lista Produto", 0), 0, 0);
      g->addWidget(Dica(grpTipo, "Somente os produtos selecionados estarão disponíveis para resgate\natravés dos pontos "
                                 "no sistema de fidelidade"),
                   0, 1);
      g->addWidget(Opcao(grpTipo, rgTipoResgate_, "rbConversaoPontos", "Conversão de pontos", 1), 1, 0);
      g->addWidget(Dica(grpTipo, "Os pontos acumulados podem ser convertidos em crédito e utilizados como \ndesconto "
                                 "em futuras compras em qualquer produto disponível."),
                   1, 1);
      g->setColumnStretch(2, 1);
      v->addWidget(grpTipo);
      auto* taxa = new QHBoxLayout;
      taxa->addWidget(new QLabel(QString::fromUtf8("Taxa de conversão de ponto:"), grpResgate));
      edtTaxaConversao_ = EditorNumero(grpResgate, "edtTaxaConversao", false);
      taxa->addWidget(edtTaxaConversao_);
      taxa->addStretch(1);
      v->addLayout(taxa);
      lblAvisoResgate_ = new QLabel(
          QString::fromUtf8("Lista de produtos resgatáveis disponível na tela principal do módulo de fidelização"),
          grpResgate);
      lblAvisoResgate_->setObjectName("lblAvisoResgate");
      lblAvisoResgate_->setWordWrap(true);
      v->addWidget(lblAvisoResgate_);
      v->addStretch(1);
    }
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(grpAtivo);
    esquerda->addWidget(grpPontos);
    esquerda->addStretch(1);
    colunas->addLayout(esquerda, 1);
    colunas->addWidget(grpResgate, 1);
    l->addLayout(colunas, 1);

    // Connected once the editors and the warning label exist, as the slot touches them. Moving
    // from one option to another emits idToggled twice, for the button unticked and the one
    // ticked; the second alone is acted on, when the group already has its new choice.
    for (auto* grupo : {rgAtivoPor_, rgTipoResgate_})
      connect(grupo, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado) AjustaCamposConfiguracao();
      });
    connect(chkPontosExpiram_, &QCheckBox::toggled, this, [this] { AjustaCamposConfiguracao(); });
    connect(aplicar, &QPushButton::clicked, this, [this] {
      Guarda([&] {
        // An exception here skips the page change, so the user stays on the settings with the
        // values typed.
        AplicaConfiguracao();
        paginas_->setCurrentWidget(pagSaldos_);
      });
    });
    connect(voltar, &QPushButton::clicked, this, [this] { Volta(); });
  }

  // Pages are chosen by pointer with setCurrentWidget, so their order in the stack has no meaning
  // for the rest of the code.
  paginas_->addWidget(pagSaldos_);
  paginas_->addWidget(pagConfiguracao_);
  paginas_->addWidget(pagMovimentos_);

  // Created stopped. CarregaPaginaSaldos starts it after its first request, so no tick can ask for
  // a page before page 1 has been tried.
  tmrPaginacao_ = new QTimer(this);
  tmrPaginacao_->setObjectName("tmrPaginacao");
  tmrPaginacao_->setInterval(1000);
  connect(tmrPaginacao_, &QTimer::timeout, this, [this] { tmrPaginacaoTimer(); });
}

// Back from the settings or the movements: the settings as the service holds them, unsent edits
// left behind, and the balances.
void TForm_Cadastro_Fidelidade::Volta() {
  // The page change stands outside the guarded call, so it does not hang on the settings having
  // been read.
  Guarda([&] { CarregaConfiguracao(); });
  paginas_->setCurrentWidget(pagSaldos_);
}

// Loads on the first show only. Hiding and showing the same dialog again keeps its rows, page and
// edits.
void TForm_Cadastro_Fidelidade::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (aberta_) return;
  aberta_ = true;
  Abre();
}

// Reads the settings first and the balances second, so a failure of the settings means no balances
// are requested and the paging timer stays stopped.
void TForm_Cadastro_Fidelidade::Abre() {
  FNextPage = 1;
  paginas_->setCurrentWidget(pagSaldos_);
  try {
    CarregaConfiguracao();
    CarregaPaginaSaldos();
  } catch (...) {
    // A failure of either read leaves the user on the settings page, with the fields adjusted to
    // whatever the editors hold, and the exception goes to the application's handler instead of
    // leaving showEvent.
    paginas_->setCurrentWidget(pagConfiguracao_);
    AjustaCamposConfiguracao();
    qv::core::gui::API::ApplicationEvents1Exception(std::current_exception());
  }
}

// Fetches page FNextPage and appends it to saldos_. Page 1 starts the list over and ends a search;
// a number below 1 means there is nothing more to fetch. With FNextPage at 1 and an answer naming
// 2 as next, the following call appends page 2 below the first rows.
void TForm_Cadastro_Fidelidade::CarregaPaginaSaldos() {
  if (FNextPage < 1) return;
  if (FNextPage == 1) {
    saldos_.clear();
    pesquisaMostrada_ = false;
  }
  // Stopped during the request so that no tick starts a second one for the same page. The restart
  // also gives a full interval between the end of one request and the next tick.
  tmrPaginacao_->stop();
  // Taken before the grid is refilled. If the list becomes shorter, the scroll bar limits the
  // restored value to its new range.
  const int topo = grdSaldos_->verticalScrollBar()->value();
  // The timer runs again and the grid keeps its place whether the page came or not: a failed page
  // is asked again at the next tick.
  struct Retoma {
    TForm_Cadastro_Fidelidade* j;
    int topo;
    // Runs on a normal return and while an exception passes through. As a destructor is noexcept
    // by default, nothing called in it may let an exception out, or the program ends.
    ~Retoma() {
      j->MostraSaldos();
      j->grdSaldos_->verticalScrollBar()->setValue(topo);
      j->tmrPaginacao_->start();
    }
  } retoma{this, topo};
  auto pagina = TFidelizacaoClienteService::New().pointBalance(FNextPage);
  for (auto& p : pagina.data) saldos_.push_back(std::move(p));
  // Changed only after the page's rows are in saldos_. A request that throws leaves the old
  // number, so no page is skipped.
  FNextPage = pagina.pagination.nextPage;
}

// Replaces the list by the service's matches for the text. The old rows go first, so a failed
// search shows an empty grid and not the rows of the previous one.
void TForm_Cadastro_Fidelidade::PesquisaSaldos(const std::string& texto) {
  saldos_.clear();
  // An empty text is no search, so it lets the paging timer act again.
  pesquisaMostrada_ = !texto.empty();
  const int topo = grdSaldos_->verticalScrollBar()->value();
  // Declared before the request so that the grid is redrawn even if it throws. The timer is left
  // alone here, because its ticks return at once while a search is shown.
  struct Retoma {
    TForm_Cadastro_Fidelidade* j;
    int topo;
    ~Retoma() {
      j->MostraSaldos();
      j->grdSaldos_->verticalScrollBar()->setValue(topo);
    }
  } retoma{this, topo};
  for (auto& p : TFidelizacaoClienteService::New().filterBalance(texto).data) saldos_.push_back(std::move(p));
}

void TForm_Cadastro_Fidelidade::tmrPaginacaoTimer() {
  if (pesquisaMostrada_ || !isVisible()) return;
  // rowAt(0) is the row at the top edge of the visible area, or -1 when the grid has no row there.
  // The -1 is turned into 0, so an empty grid counts as standing at its first row.
  const int topo = grdSaldos_->rowAt(0);
  if (!cliente::CarregaProximaPagina(topo < 0 ? 0 : topo, FNextPage)) return;
  Guarda([&] { CarregaPaginaSaldos(); });
}

// Redraws the whole grid from saldos_, in the same order. Sorting the grid by itself would break
// the match between row and index that AbreSaldo needs.
void TForm_Cadastro_Fidelidade::MostraSaldos() {
  grdSaldos_->setRowCount(static_cast<int>(saldos_.size()));
  const QIcon info = style()->standardIcon(QStyle::SP_MessageBoxInformation);
  for (int i = 0; i < static_cast<int>(saldos_.size()); ++i) {
    const auto& s = saldos_[static_cast<std::size_t>(i)];
    Celula(grdSaldos_, i, 0, QString::number(s.personCode), Qt::AlignRight);
    Celula(grdSaldos_, i, 1, QString::fromStdString(s.personName));
    Celula(grdSaldos_, i, 2, Pontos(static_cast<double>(s.points), false), Qt::AlignRight);
    Celula(grdSaldos_, i, 3, QString::number(s.registerCount), Qt::AlignRight);
    auto* icone = new QTableWidgetItem(info, {});
    icone->setToolTip(QString::fromUtf8("Histórico de movimentações"));
    grdSaldos_->setItem(i, kColunaInfo, icone);
  }
}

// Opens the movements of the customer in that row. The bounds test covers a row number that no
// longer has an entry in saldos_.
void TForm_Cadastro_Fidelidade::AbreSaldo(int linha) {
  if (linha < 0 || linha >= static_cast<int>(saldos_.size())) return;
  Guarda([&] {
    // The service is asked by personId, not by the personCode shown in the first column. The page
    // changes after the load, so a failure leaves the balances on screen.
    CarregaMovimentos(saldos_[static_cast<std::size_t>(linha)].personId);
    paginas_->setCurrentWidget(pagMovimentos_);
  });
}

void TForm_Cadastro_Fidelidade::CarregaMovimentos(long long personId) {
  // Emptied before the request, so that if it fails the grid does not keep another customer's
  // movements.
  movimentos_.clear();
  grdMovimentos_->setRowCount(0);
  movimentos_ = TFidelizacaoClienteService::New().findMovimentsPoints(personId).data;
  grdMovimentos_->setRowCount(static_cast<int>(movimentos_.size()));
  for (int i = 0; i < static_cast<int>(movimentos_.size()); ++i) {
    const auto& m = movimentos_[static_cast<std::size_t>(i)];
    // The sale's number as the service knows it; a key of the register, never.
    Celula(grdMovimentos_, i, 0, qv::text::ChaveDeRede(m.saleId) ? QString() : QString::number(m.saleId), Qt::AlignRight);
    Celula(grdMovimentos_, i, 1, DataServico(m.saleDate));
    Celula(grdMovimentos_, i, 2, QString::fromStdString(m.description));
    Celula(grdMovimentos_, i, 3, QString::fromStdString(m.personName));
    Celula(grdMovimentos_, i, 4, DataServico(m.expiryDay));
    Celula(grdMovimentos_, i, 5, Dinheiro(m.value), Qt::AlignRight);
    auto* pontos = Celula(grdMovimentos_, i, 6, Pontos(m.points, true), Qt::AlignRight);
    // Negative points are drawn in red to set them apart from points gained; zero keeps the normal
    // colour.
    if (m.points < 0) pontos->setForeground(QColor(Qt::red));
    Celula(grdMovimentos_, i, 7, m.used ? QString::fromUtf8("Sim") : QString::fromUtf8("Não"));
  }
}

// Appends what the service returns and refreshes the editors. An empty answer leaves the last
// settings read earlier in place, and the editors go back to those, which is how Volta drops
// unsent edits. FNextPage goes along as the argument, raised to 1 when it is lower.
void TForm_Cadastro_Fidelidade::CarregaConfiguracao() {
  auto lidas = TFidelizacaoClienteService::New().findConfigRetention(FNextPage < 1 ? 1 : FNextPage);
  for (auto& c : lidas) configuracoes_.push_back(std::move(c));
  MostraConfiguracao();
}

void TForm_Cadastro_Fidelidade::MostraConfiguracao() {
  // Before any settings have been read the editors stay as they are.
  if (configuracoes_.empty()) return;
  const auto& c = configuracoes_.back();
  Escolhe(rgAtivoPor_, c.type);
  Escolhe(rgTipoResgate_, c.typeWithdraw);
  chkPontosExpiram_->setChecked(c.expiry);
  edtDiasVencimento_->setText(QString::number(c.daysToExpiry));
  edtMaxPontos_->setText(NumeroEditor(c.MaxPointsPurchase));
  edtValorPontuacao_->setText(NumeroEditor(static_cast<double>(c.valueTo1Point), 2));
  edtTaxaConversao_->setText(NumeroEditor(c.pointConversionTax));
  // Called explicitly because setChecked emits nothing when the state does not change: settings
  // equal to the ticks already shown would otherwise leave the enabled state unrefreshed.
  AjustaCamposConfiguracao();
}

// Gathers the editors into one request. An editor that yields no number, or a group with nothing
// ticked, leaves its field unset instead of sending 0. Whether an editor is enabled is not looked
// at here, so values in greyed-out fields are read as well.
void TForm_Cadastro_Fidelidade::AplicaConfiguracao() {
  cliente::TConfiguracaoEnvio envio;
  if (const auto dias = LeNumeroEditor(edtDiasVencimento_)) envio.daysToExpiry = static_cast<long long>(*dias);
  envio.expiry = chkPontosExpiram_->isChecked();
  envio.type = Escolha<long long>(rgAtivoPor_);
  envio.valueTo1Point = LeNumeroEditor(edtValorPontuacao_);
  envio.MaxPointsPurchase = LeNumeroEditor(edtMaxPontos_);
  envio.typeWithdraw = Escolha<long long>(rgTipoResgate_);
  envio.pointConversionTax = LeNumeroEditor(edtTaxaConversao_);
  // The settings without an editor go back as they were read.
  if (!configuracoes_.empty()) {
    envio.MinValuePurchase = configuracoes_.back().MinValuePurchase;
    envio.DiscountNextPurchase = configuracoes_.back().DiscountNextPurchase;
  }
  TFidelizacaoClienteService::New().configRetention(cliente::CorpoConfiguracao(envio));
}

// Sets which editors can be changed, in three steps whose order matters, as a later step may
// overrule an earlier one: the expiry tick, what the programme is active by, then the kind of
// redemption.
void TForm_Cadastro_Fidelidade::AjustaCamposConfiguracao() {
  edtDiasVencimento_->setEnabled(chkPontosExpiram_->isChecked());
  auto habilita = [](std::initializer_list<QWidget*> ws, bool sim) {
    for (auto* w : ws) w->setEnabled(sim);
  };
  auto* grpTipo = findChild<QWidget*>("rgTipoResgate");
  switch (rgAtivoPor_->checkedId()) {
    case 0:
      // Runs after the expiry tick has been applied, so the days editor ends disabled even with
      // that tick on. Disabling grpTipo also disables the radio buttons inside it.
      habilita({edtValorPontuacao_, chkPontosExpiram_, edtDiasVencimento_, edtMaxPontos_, edtTaxaConversao_, grpTipo},
               false);
      break;
    case 1:
      // By product, the value per point and the maximum per purchase are closed. The days editor
      // is not listed, so it keeps the state the expiry tick gave it.
      habilita({edtValorPontuacao_, edtMaxPontos_}, false);
      habilita({chkPontosExpiram_, edtTaxaConversao_, grpTipo}, true);
      break;
    case 2:
      habilita({edtValorPontuacao_, chkPontosExpiram_, edtMaxPontos_, grpTipo}, true);
      break;
    default:
      break;
  }
  // Last, as redemption settles the conversion rate. With "Por produto" (1) and "Lista Produto"
  // (0), the step above enables the rate and this one disables it again. With neither option
  // ticked, the rate and the warning stay as they were.
  switch (rgTipoResgate_->checkedId()) {
    case 0:
      edtTaxaConversao_->setEnabled(false);
      lblAvisoResgate_->setVisible(true);
      break;
    case 1:
      edtTaxaConversao_->setEnabled(true);
      lblAvisoResgate_->setVisible(false);
      break;
    default:
      break;
  }
}

void TForm_Cadastro_Fidelidade::AbrePontos(QDialog* janela) {
  // Owns the window from here on, so it is deleted even if exec() throws. Deleting it also takes
  // it out of its parent's children, so the dialog will not delete it a second time.
  std::unique_ptr<QDialog> dono(janela);
  janela->exec();
  // The points window is destroyed before the balances are requested, not at the end of the
  // method.
  dono.reset();
  // Page 1 makes CarregaPaginaSaldos drop the old rows and leave search mode; a later number would
  // append to balances that may have changed.
  FNextPage = 1;
  Guarda([&] { CarregaPaginaSaldos(); });
}

}  // namespace qv::fidelidade
