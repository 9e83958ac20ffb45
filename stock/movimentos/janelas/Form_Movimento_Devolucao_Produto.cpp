/*
 * Lists product returns, records new ones from sold documents and turns marked ones into a return
 * NF-e or a stock movement. The search page works on cdsPesquisa, with the marks kept in selecao_;
 * the data page works on cdsItens, where the user types the quantity to return per document item.
 * btnSalvarClick passes those items, with an optional customer credit, to devolucoes::Incluir and
 * then goes back to a refreshed list. GerarDevolucao takes the marked codes from there.
 * vTipoDevolucaoEmpresa, set once in the constructor, selects captions, document query and the way
 * a return is generated.
 */
#include "stock/movimentos/janelas/Form_Movimento_Devolucao_Produto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"
#include "stock/movimentos/janelas/Form_Input_Devolucao_Recibo.h"
#include "stock/movimentos/janelas/ImpressaoReciboDevolucao.h"

namespace qv::estoque {

using qv::core::ftBoolean;
using qv::core::ftDateTime;
using qv::core::ftFloat;
using qv::core::ftInteger;
using qv::core::ftString;
using qv::data::Currency;

namespace {

// Also the name under which VerificaPermissao looks up the rights, so changing it changes which
// permission applies.
constexpr const char* kJanelaDevolucao = "Form_Movimento_Devolucao_Produto";
using qv::core::gui::DeQDate;

QString Reais(Currency v) { return QStringLiteral("R$ ") + QString::fromStdString(v.Formata(2)); }

// Appends one entry per record, with the chosen field as text and CODIGO as item data, which
// btnSalvarClick reads back through currentData. It does not clear the combo; GerarCredito does
// that first.
void Lista(QComboBox* combo, const char* classe, std::vector<qv::core::TClasseBase::Filtro> filtros, const char* texto) {
  qv::core::TClasseBase o(classe);
  for (const auto& f : filtros) o.SetFiltro(f);
  for (const auto& r : o.BDToList())
    combo->addItem(QString::fromStdString(r->GetCampo(texto).AsString()),
                   QVariant::fromValue<qlonglong>(r->GetCampo("CODIGO").AsInt64()));
}

}  // namespace

TForm_Movimento_Devolucao_Produto::TForm_Movimento_Devolucao_Produto(QWidget* parent)
    : JanelaMovimento(QString::fromLatin1(kJanelaDevolucao), QStringLiteral("Cadastro de devolução por produto"), parent) {
  // Must be read before anything is built, because the menu caption, the grid title, the search
  // box and the visibility of the document type below all depend on it.
  vTipoDevolucaoEmpresa = EmpresaLogadaNFe().tipoImposto == 4;
  auto* inserir = Botao(QStringLiteral("BT_INSERIR"), QStringLiteral("&Inserir"), [this] { BT_INSERIRClick(); });
  auto* excluir = Botao(QStringLiteral("BT_EXCLUIR"), QStringLiteral("&Excluir"), [this] { BT_EXCLUIRClick(); });
  auto* pesquisar = Botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"), [this] {
    // The filter panel belongs to the search page, so on the data page the button does nothing.
    if (!NaPaginaDados()) filtros_->setVisible(!filtros_->isVisible());
  });
  // The handler is empty because InstantPopup, set below, opens the menu on the click itself.
  btnOpcoes_ = Botao(QStringLiteral("btnOpcoesDevolucao"), QStringLiteral("Opções Devolução"), [] {});
  auto* menu = new QMenu(btnOpcoes_);
  // Menu actions are connected directly through addAction, so their handlers are wrapped here to
  // run under guarded.
  auto guardada = [](std::function<void()> f) { return [f = std::move(f)] { qv::ui::guarded(f); }; };
  acaoGerar_ = menu->addAction(vTipoDevolucaoEmpresa ? QStringLiteral("Retornar Estoque") : QStringLiteral("Gerar Devolução"),
                               this, guardada([this] { GerarDevolucao(); }));
  acaoGerar_->setObjectName(QStringLiteral("blbOperacaoModulo"));
  menu->addAction(QStringLiteral("Marcar Todos"), this, guardada([this] { MarcarTodos(); }));
  menu->addAction(QStringLiteral("Desmarcar Todos"), this, guardada([this] { DesmarcarTodos(); }));
  menu->addAction(QStringLiteral("Reimpressão Recibo"), this, guardada([this] { ReimpressaoRecibo(); }))
      ->setObjectName(QStringLiteral("dxBarLargeButton1"));
  btnOpcoes_->setMenu(menu);
  btnOpcoes_->setPopupMode(QToolButton::InstantPopup);
  auto* salvar = Botao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), [this] { btnSalvarClick(); });
  auto* cancelar = Botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), [this] { Cancelar(); });
  const QString gerouTitulo = vTipoDevolucaoEmpresa ? QStringLiteral("Alterou Estoque") : QStringLiteral("Gerou NF-e");

  // MARCADO, GEROUNFETEXTO and NUMERONFETEXTO are display columns that PesquisaDevolucao fills row
  // by row after the query. CODNFE is kept beside them because marking and deletion test the
  // number, not its text.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                           {"DATADEVOLUCAO", ftDateTime, 0, "Data Devolução"},
                                           {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                           {"CODEXPRODUTO", ftInteger, 0, "Código"},
                                           {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                           {"QUANTIDADE", ftFloat, 0, "Quantidade"},
                                           {"CODNFE", ftInteger, 0, "NF-e", false},
                                           {"CHAVEACESSO", ftString, 44, "Chave", false},
                                           {"CODIGODOCUMENTO", ftInteger, 0, "Documento", false},
                                           {"TIPODOCUMENTO", ftInteger, 0, "Tipo", false},
                                           {"NUMERONFE", ftInteger, 0, "Número", false},
                                           {"FISCAL", ftString, 3, "Fiscal"},
                                           {"VALORDEVOLVIDO", qv::core::ftCurrency, 0, "Valor Dev."},
                                           {"MARCADO", ftBoolean, 0, "Sel."},
                                           {"GEROUNFETEXTO", ftString, 3, gerouTitulo.toStdString()},
                                           {"NUMERONFETEXTO", ftString, 12, "Nº NF-e"}});
  // One row per document item. The user edits QUANTIDADEDEV alone; columns such as CHAVEACESSO and
  // CONTROLEDOCITEM are carried along because btnSalvarClick copies them into the item to be
  // stored.
  qv::core::gui::DefineGrade(cdsItens, {{"SERIEDOCUMENTO", ftInteger, 0, "Série"},
                                        {"NUMERODOCUMENTO", ftInteger, 0, "Documento"},
                                        {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                        {"CODIGOEXTERNO", ftInteger, 0, "Código"},
                                        {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                        {"QUANTIDADETOTALVENDIDA", ftFloat, 0, "Vendida", false},
                                        {"QUANTIDADEDOC", ftFloat, 0, "Qt. Docum."},
                                        {"QUANTIDADEDEV", ftFloat, 0, "Qt. Devolução"},
                                        {"CHAVEACESSO", ftString, 44, "Chave", false},
                                        {"CODIGODOCUMENTO", ftInteger, 0, "Cód. Documento", false},
                                        {"TIPODOCUMENTO", ftInteger, 0, "Tipo", false},
                                        {"CONTROLEDOCITEM", ftInteger, 0, "Item", false},
                                        {"VALORUNITARIO", qv::core::ftCurrency, 0, "Unitário", false},
                                        {"TOTALITEM", qv::core::ftCurrency, 0, "V. Tot. Item."},
                                        {"CODPEDIDO", ftInteger, 0, "Pedido", false},
                                        {"VENDEDOR", ftString, 60, "Vendedor"},
                                        {"UNIDADEMEDIDA", ftInteger, 0, "Unid."},
                                        {"LOCALIZADOR", ftString, 15, "Localizador", false}});

  // ---- search page ----
  auto* lp = new QVBoxLayout(PaginaPesquisa());
  filtros_ = new QGroupBox(PaginaPesquisa());
  filtros_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* lf = new QHBoxLayout(filtros_);
  const auto periodo = FiltroPeriodo(filtros_, QStringLiteral("Data Devolução"), QStringLiteral("Filtrar Data da Devolução"));
  cbData_ = periodo.marca;
  inicio_ = periodo.inicio;
  fim_ = periodo.fim;
  auto* gNfe = new QGroupBox(gerouTitulo, filtros_);
  auto* ln = new QHBoxLayout(gNfe);
  gerouNFe_ = new QComboBox(gNfe);
  gerouNFe_->setObjectName(QStringLiteral("cmbGerouNFe"));
  gerouNFe_->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
  ln->addWidget(gerouNFe_);
  auto* gProd = new QGroupBox(QStringLiteral("Produto"), filtros_);
  auto* gp = new QGridLayout(gProd);
  int k = 0;
  // The order of these four names is shared with the arrays campos and avisos in
  // PesquisaDevolucao, which are read by position, so a new filter must take the same place in all
  // three. Each filter uses two grid cells, two filters to a row: the third, with k = 2, lands in
  // row 1, columns 0 and 1.
  for (const auto& nome : {QStringLiteral("Nome Produto"), QStringLiteral("Código Produto"),
                           QStringLiteral("Código Barras Produto"), QStringLiteral("Referência Produto")}) {
    auto* cb = new QCheckBox(nome, gProd);
    auto* campo = new QLineEdit(gProd);
    campo->setReadOnly(true);
    gp->addWidget(cb, k / 2, (k % 2) * 2);
    gp->addWidget(campo, k / 2, (k % 2) * 2 + 1);
    filtrosProduto_.emplace_back(cb, campo);
    ++k;
  }
  for (auto& [cb, campo] : filtrosProduto_) {
    // Makes the four filters exclusive while still allowing none. Ticking one unticks the others,
    // which enters this handler again with v false; that call clears its field and returns before
    // the loop, so the recursion ends there.
    connect(cb, &QCheckBox::toggled, this, [this, cb = cb, campo = campo](bool v) {
      campo->setReadOnly(!v);
      if (!v) campo->clear();
      if (!v) return;
      for (auto& [outro, seu] : filtrosProduto_)
        if (outro != cb) outro->setChecked(false);
    });
  }
  auto* bf = new QVBoxLayout;
  bf->addWidget(BotaoSimples(filtros_, QStringLiteral("btnPesquisarFiltro"), QStringLiteral("Pesquisar"),
                             [this] { PesquisaDevolucao(); }));
  bf->addWidget(BotaoSimples(filtros_, QStringLiteral("btnFecharFiltro"), QStringLiteral("X"), [this] { filtros_->hide(); }));
  lf->addWidget(periodo.grupo);
  lf->addWidget(gNfe);
  lf->addWidget(gProd, 1);
  lf->addLayout(bf);
  lp->addWidget(filtros_);
  gradePesquisa_ = Grade(PaginaPesquisa(), QStringLiteral("cxGridPesquisa"), cdsPesquisa,
                         {"MARCADO", "DATADEVOLUCAO", "CODEXPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "VALORDEVOLVIDO",
                          "GEROUNFETEXTO", "NUMERONFETEXTO", "FISCAL"});
  MarcaComEspaco(gradePesquisa_, [this] { AlternaMarca(); });
  lp->addWidget(gradePesquisa_, 1);
  auto* rodape = new QHBoxLayout;
  lblSelecionado_ = new QLabel(QStringLiteral("Total Selecionado R$ 0,00"), PaginaPesquisa());
  lblSelecionado_->setObjectName(QStringLiteral("lblTotalSelecionado"));
  lblTotal_ = new QLabel(QStringLiteral("Vl. Total R$ 0,00"), PaginaPesquisa());
  lblTotal_->setObjectName(QStringLiteral("lblTotal"));
  rodape->addWidget(lblSelecionado_);
  rodape->addStretch(1);
  rodape->addWidget(lblTotal_);
  lp->addLayout(rodape);

  // ---- data page ----
  auto* ld = new QVBoxLayout(PaginaDados());
  auto* busca = new QGroupBox(vTipoDevolucaoEmpresa ? QStringLiteral("Dados Pesquisa Pedido") : QStringLiteral("Dados Pesquisa"),
                              PaginaDados());
  busca->setObjectName(vTipoDevolucaoEmpresa ? QStringLiteral("tbsPesquisaMEI") : QStringLiteral("tbsPesquisaFiscal"));
  auto* lb = new QHBoxLayout(busca);
  rotuloTipo_ = new QLabel(QStringLiteral("Tipo"), busca);
  tipoDocumento_ = new QComboBox(busca);
  tipoDocumento_->setObjectName(QStringLiteral("cmbTipo"));
  // The item data, not the position, is the type used in the query: PesquisaDocumento reads it
  // with currentData and SetTipoDocumento finds the entry by it.
  tipoDocumento_->addItem(QStringLiteral("NFe"), 1);
  tipoDocumento_->addItem(QStringLiteral("NFCe"), 3);
  tipoDocumento_->addItem(QStringLiteral("Pedido"), 4);
  // Hidden when vTipoDevolucaoEmpresa is set, because PesquisaDocumento then searches orders only
  // and does not read this combo.
  rotuloTipo_->setVisible(!vTipoDevolucaoEmpresa);
  tipoDocumento_->setVisible(!vTipoDevolucaoEmpresa);
  tipoFiltro_ = new QComboBox(busca);
  tipoFiltro_->setObjectName(QStringLiteral("cmbTipoFiltro"));
  tipoFiltro_->addItems({QStringLiteral("Data"), QStringLiteral("Número"), QStringLiteral("Localizador")});
  paginasFiltro_ = new QStackedWidget(busca);
  auto* pData = new QWidget(paginasFiltro_);
  auto* lpd = new QHBoxLayout(pData);
  lpd->setContentsMargins(0, 0, 0, 0);
  docInicio_ = new qv::core::gui::DateEdit(pData);
  docFim_ = new qv::core::gui::DateEdit(pData);
  for (auto* d : {docInicio_, docFim_}) d->setCalendarPopup(true), d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  destino_ = new QLineEdit(pData);
  destino_->setObjectName(QStringLiteral("edtDestinatario"));
  destino_->setMaximumWidth(80);
  nomeDestino_ = new QLabel(pData);
  nomeDestino_->setObjectName(QStringLiteral("lblNomeDestinatario"));
  nomeDestino_->setMinimumWidth(160);
  lpd->addWidget(new QLabel(QStringLiteral("Início"), pData));
  lpd->addWidget(docInicio_);
  lpd->addWidget(new QLabel(QStringLiteral("Fim"), pData));
  lpd->addWidget(docFim_);
  lpd->addWidget(new QLabel(QStringLiteral("Destinatário"), pData));
  lpd->addWidget(destino_);
  lpd->addWidget(nomeDestino_, 1);
  auto* pNum = new QWidget(paginasFiltro_);
  auto* lpn = new QHBoxLayout(pNum);
  lpn->setContentsMargins(0, 0, 0, 0);
  numeroDoc_ = new QLineEdit(pNum);
  numeroDoc_->setObjectName(QStringLiteral("edtNumeroDocumento"));
  lpn->addWidget(new QLabel(QStringLiteral("Número Documento"), pNum));
  lpn->addWidget(numeroDoc_, 1);
  auto* pLoc = new QWidget(paginasFiltro_);
  auto* lpl = new QHBoxLayout(pLoc);
  lpl->setContentsMargins(0, 0, 0, 0);
  localizador_ = new QLineEdit(pLoc);
  localizador_->setObjectName(QStringLiteral("edtLocalizador"));
  // textEdited comes from typing and not from setText, so writing the upper-case text back does
  // not call this handler again. For the same reason a value set by SetTipoFiltro stays as given.
  connect(localizador_, &QLineEdit::textEdited, localizador_, [this](const QString& t) { localizador_->setText(t.toUpper()); });
  lpl->addWidget(new QLabel(QStringLiteral("Localizador Documento"), pLoc));
  lpl->addWidget(localizador_, 1);
  paginasFiltro_->addWidget(pData);
  paginasFiltro_->addWidget(pNum);
  paginasFiltro_->addWidget(pLoc);
  lb->addWidget(rotuloTipo_);
  lb->addWidget(tipoDocumento_);
  lb->addWidget(new QLabel(QStringLiteral("Tipo Filtro"), busca));
  lb->addWidget(tipoFiltro_);
  lb->addWidget(paginasFiltro_, 1);
  lb->addWidget(BotaoSimples(busca, QStringLiteral("btnPesquisaDocumento"), QStringLiteral("Pesquisar"),
                             [this] { PesquisaDocumento(); }));
  ld->addWidget(busca);
  auto* gradeItens = Grade(PaginaDados(), QStringLiteral("cxGridItens"), cdsItens,
                           {"SERIEDOCUMENTO", "NUMERODOCUMENTO", "CODIGOEXTERNO", "NOMEPRODUTO", "UNIDADEMEDIDA",
                            "QUANTIDADEDOC", "QUANTIDADEDEV", "TOTALITEM", "VENDEDOR"});
  // The cast is unchecked and relies on Grade having put a DataSetTableModel behind the view.
  auto* modelo = static_cast<qv::core::gui::DataSetTableModel*>(gradeItens->model());
  modelo->SetCamposEditaveis({"QUANTIDADEDEV"});
  gradeItens->setEditTriggers(QAbstractItemView::AllEditTriggers);
  connect(modelo, &QAbstractItemModel::dataChanged, this, [this, modelo](const QModelIndex& i) {
    if (modelo->CampoDaColuna(i.column()) != "QUANTIDADEDEV") return;
    // The value is read now and handled in the next turn of the event loop, since
    // SetQuantidadeDevolucao moves the current record and may write to the same data set, which
    // should not happen while the model is still reporting its change. Row and quantity are
    // captured by value because the index may no longer be valid by then.
    const double q = modelo->Valor(i.row(), "QUANTIDADEDEV").AsDouble();
    QTimer::singleShot(0, this, [this, linha = i.row(), q] { SetQuantidadeDevolucao(linha, q); });
  });
  ld->addWidget(gradeItens, 1);
  rodapeItens_ = new QLabel(PaginaDados());
  rodapeItens_->setObjectName(QStringLiteral("lblRodapeItens"));
  ld->addWidget(rodapeItens_);
  auto* credito = new QGroupBox(QStringLiteral("Crédito"), PaginaDados());
  auto* lc = new QVBoxLayout(credito);
  gerarCredito_ = new QCheckBox(QStringLiteral("Gerar Crédito"), credito);
  gerarCredito_->setObjectName(QStringLiteral("cbGerarCreditoCliente"));
  camposCredito_ = new QWidget(credito);
  auto* gc = new QGridLayout(camposCredito_);
  gc->setContentsMargins(0, 0, 0, 0);
  cliente_ = new QLineEdit(camposCredito_);
  cliente_->setObjectName(QStringLiteral("edtClienteCredito"));
  cliente_->setMaximumWidth(80);
  nomeCliente_ = new QLabel(camposCredito_);
  contas_ = new QComboBox(camposCredito_);
  contas_->setObjectName(QStringLiteral("lcbConta"));
  centros_ = new QComboBox(camposCredito_);
  centros_->setObjectName(QStringLiteral("lcbCentroCusto"));
  planos_ = new QComboBox(camposCredito_);
  planos_->setObjectName(QStringLiteral("lcbPlanoConta"));
  Rotulo(gc, 0, 0, QStringLiteral("Cliente"), cliente_);
  gc->addWidget(nomeCliente_, 0, 2, 1, 4);
  Rotulo(gc, 1, 0, QStringLiteral("Cliente Crédito"), contas_);
  Rotulo(gc, 1, 2, QStringLiteral("Centro de Custo"), centros_);
  Rotulo(gc, 1, 4, QStringLiteral("Plano de Contas"), planos_);
  lc->addWidget(gerarCredito_);
  lc->addWidget(camposCredito_);
  camposCredito_->hide();
  ld->addWidget(credito);
  connect(gerarCredito_, &QCheckBox::toggled, this, [this](bool v) { qv::ui::guarded([this, v] { GerarCredito(v); }); });
  // Turns the typed external code into clienteCredito_, which is what the save uses; the text in
  // the field alone is not enough.
  qv::core::gui::AoInformarCodigo(cliente_, [this] { SetClienteCredito(cliente_->text()); });
  // A filter of the list: a code nobody has, left behind (Tab, Escape back through the fields), filters
  // by no recipient and shows no name, without the message Enter gives.
  qv::core::gui::AoInformarCodigo(destino_, [this] {
    QString nome;
    // destinatario_ holds the internal code and 0 means no recipient. ClienteDoCodigo writes the
    // name only on success, so nome stays empty for an unknown code and the label is cleared with
    // it.
    destinatario_ = destino_->text().isEmpty() ? 0 : ClienteDoCodigo(destino_->text(), &nome, destino_->hasFocus());
    nomeDestino_->setText(nome);
  });
  // Connected after the entries were added, so filling the combo does not trigger it. The combo
  // counts from 0 and SetTipoFiltro from 1, hence the + 1.
  connect(tipoFiltro_, &QComboBox::currentIndexChanged, this, [this](int i) { SetTipoFiltro(i + 1); });

  cbData_->setChecked(true);
  inicio_->setDate(QDate::currentDate().addDays(-2));
  fim_->setDate(QDate::currentDate());
  // Entry 2 is "Não": the list opens on returns without NF-e, the ones that can still be deleted
  // or processed.
  gerouNFe_->setCurrentIndex(2);
  filtros_->hide();
  // The buttons are given in two groups, those of the list first and those of the entry page
  // second, before ModoEdicao selects the list.
  DefineModos({inserir, excluir, pesquisar, btnOpcoes_}, {salvar, cancelar});
  PesquisaAoMostrar([this] { PesquisaDevolucao(); });
  ModoEdicao(false);
}

TForm_Movimento_Devolucao_Produto::~TForm_Movimento_Devolucao_Produto() = default;



// Converts a customer's external code into the internal CODIGO. Returns 0 for a blank or unknown
// code and leaves *nome untouched, so callers pass in an empty string. A blank code is decided
// without a query, and avisa false suppresses the message.
std::int64_t TForm_Movimento_Devolucao_Produto::ClienteDoCodigo(const QString& codigo, QString* nome, bool avisa) const {
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  pessoa->SetFiltro("CLIENTE", qv::core::tcIgual, "S");
  pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, codigo.trimmed().toStdString());
  if (codigo.trimmed().isEmpty() || !pessoa->Read()) {
    if (avisa) Aviso(QStringLiteral("Cliente não encontrado!"));
    return 0;
  }
  *nome = QString::fromStdString(pessoa->GetCampo("NOME").AsString());
  return pessoa->GetCampo("CODIGO").AsInt64();
}

// Adds up the list and its marked part by walking the data set, then returns to the record that
// was current. What counts as marked comes from selecao_ and not from the MARCADO column, so
// callers must update selecao_ first.
void TForm_Movimento_Devolucao_Produto::AtualizaTotais() {
  Currency total, marcado;
  const int atual = cdsPesquisa.RecNo();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    const Currency v = cdsPesquisa.FieldByName("VALORDEVOLVIDO").AsCurrency();
    total += v;
    if (selecao_.Marcado(cdsPesquisa.FieldByName("CODIGO").AsInteger())) marcado += v;
  }
  // Record numbers start at 1; with an empty list there is no position to restore.
  if (atual > 0) cdsPesquisa.SetRecNo(atual);
  // A negative sum of marked rows is shown as zero; the total of the list is shown as it is.
  if (marcado < 0) marcado = Currency();
  lblSelecionado_->setText(QStringLiteral("Total Selecionado ") + Reais(marcado));
  lblTotal_->setText(QStringLiteral("Vl. Total ") + Reais(total));
}

QString TForm_Movimento_Devolucao_Produto::TotalSelecionado() const { return lblSelecionado_->text(); }
QString TForm_Movimento_Devolucao_Produto::TotalLista() const { return lblTotal_->text(); }

// Runs the list query from the filter panel. The filters are checked before the list is touched,
// so a ticked but empty product filter warns, takes the focus and leaves rows and marks as they
// were.
void TForm_Movimento_Devolucao_Produto::PesquisaDevolucao() {
  static const char* const campos[] = {"NOMEPRODUTO", "CODEXPRODUTO", "CODBARRAS", "REFERENCIA"};
  static const char* const avisos[] = {"Digite o nome do produto!", "Digite o código do produto!",
                                       "Digite o código de barras(EAN) do produto!", "Digite a referência do produto!"};
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, qv::core::EmpresaLogada());
  if (cbData_->isChecked())
    c.SetFiltroView("DATADEVOLUCAO", ftDateTime, qv::core::tcBetween,
                    qv::data::DateTime(DeQDate(inicio_->date()), qv::data::Time(0, 0, 0)),
                    qv::data::DateTime(DeQDate(fim_->date()), qv::data::Time(23, 59, 59)));
  if (gerouNFe_->currentIndex() == 1) c.SetFiltroView("CODNFE", ftInteger, qv::core::tcDiferente, 0);
  if (gerouNFe_->currentIndex() == 2) c.SetFiltroView("CODNFE", ftInteger, qv::core::tcIsNull, {});
  for (std::size_t i = 0; i < filtrosProduto_.size(); ++i) {
    auto [cb, campo] = filtrosProduto_[i];
    if (!cb->isChecked()) continue;
    if (campo->text().trimmed().isEmpty()) {
      campo->setFocus();
      qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Atenção\n") + QString::fromUtf8(avisos[i]));
      return;
    }
    // The position decides how the text is compared: 0, the name, with like; 1, the product code,
    // as an integer; bar code and reference as exact text.
    c.SetFiltroView(campos[i], i == 1 ? ftInteger : ftString, i == 0 ? qv::core::tcLike : qv::core::tcIgual,
                    campo->text().trimmed().toStdString());
  }
  qv::ui::EsperaAberta espera("Pesquisando Produto(s) Devolução(s).");
  MostraPesquisa();
  cdsPesquisa.EmptyDataSet();
  c.PesquisaProdutoDevolucao(cdsPesquisa);
  // Keeps the grid from following the cursor while each row is edited below.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(false);
    const auto nfe = cdsPesquisa.FieldByName("CODNFE").AsInteger();
    cdsPesquisa.FieldByName("GEROUNFETEXTO").SetValue(std::string(nfe != 0 ? "Sim" : "Não"));
    const std::string numero = cdsPesquisa.FieldByName("NUMERONFE").AsString();
    cdsPesquisa.FieldByName("NUMERONFETEXTO").SetValue(numero.empty() ? std::string(" - ") : numero);
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // GerarDevolucao reads the codes from selecao_ and not from the list, so marks left from the
  // previous result could send returns that are no longer shown. It has to come before
  // AtualizaTotais, which counts the marks.
  selecao_.Limpa();
  AtualizaTotais();
  cdsPesquisa.Last();
}

// Starts a new return with an empty item list, the first document type and the date filter.
// SetTipoFiltro also forgets the recipient, so the next credit does not propose the one from an
// earlier entry.
void TForm_Movimento_Devolucao_Produto::BT_INSERIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanelaDevolucao, "Inserir", false)) return;
  cdsItens.EmptyDataSet();
  tipoDocumento_->setCurrentIndex(0);
  SetTipoFiltro(1);
  gerarCredito_->setChecked(false);
  // setChecked signals only when the state changes. If the box was already clear, GerarCredito
  // would not run, so it is called here to empty the credit fields in either case.
  GerarCredito(false);
  ModoEdicao(true);
  AtualizaRodapeItens();
}

// tipo is the item data: 4 selects "Pedido", the third entry. A value not in the combo gives index
// -1 and leaves nothing selected.
void TForm_Movimento_Devolucao_Produto::SetTipoDocumento(int tipo) {
  tipoDocumento_->setCurrentIndex(tipoDocumento_->findData(tipo));
}

// filtro counts from 1: date, number, locator. Changing the combo signals and enters here again
// without a value, which clears the field; the outer call then writes valor, so the text must be
// set after the index. For SetTipoFiltro(3, "ABC") the inner call empties the locator and the
// outer one puts "ABC" there.
void TForm_Movimento_Devolucao_Produto::SetTipoFiltro(int filtro, const QString& valor) {
  if (tipoFiltro_->currentIndex() != filtro - 1) tipoFiltro_->setCurrentIndex(filtro - 1);
  paginasFiltro_->setCurrentIndex(filtro - 1);
  if (filtro == 1) {
    const QDate hoje = QDate::currentDate();
    docInicio_->setDate(QDate(hoje.year(), hoje.month(), 1));
    docFim_->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    destino_->clear();
    nomeDestino_->clear();
    // Reset together with the two visible fields, because PesquisaDocumento filters by this code
    // and GerarCredito copies it: a leftover value would act with nothing shown on screen.
    destinatario_ = 0;
  } else {
    (filtro == 2 ? numeroDoc_ : localizador_)->setText(valor);
  }
}

// Finds the document items that can be returned. A blank number or locator is refused before
// cdsItens is emptied, so quantities already typed survive the warning; a search that does run
// discards them.
void TForm_Movimento_Devolucao_Produto::PesquisaDocumento() {
  qv::reports::TConsulta c;
  const int filtro = tipoFiltro_->currentIndex() + 1;
  if (filtro == 2 && numeroDoc_->text().trimmed().isEmpty()) {
    numeroDoc_->setFocus();
    // The comma with void() lets a function without result show the message and leave in one
    // statement, whatever message returns.
    return qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Atenção\nDigite o número do documento!")),
           void();
  }
  if (filtro == 3 && localizador_->text().trimmed().isEmpty()) {
    localizador_->setFocus();
    return qv::ui::service().message(qv::ui::MessageKind::Warning,
                                     QStringLiteral("Atenção\nDigite o localizador do documento!")),
           void();
  }
  // Two sources with different conditions. Here only orders of the logged company are searched and
  // the company is a filter; in the other branch the type comes from the combo and the company is
  // passed to the query as an argument.
  if (vTipoDevolucaoEmpresa) {
    c.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, qv::core::EmpresaLogada());
    c.SetFiltroView("STATUSFINANCEIRO", ftString, qv::core::tcIgual, "R");
    c.SetFiltroView("STATUS", ftString, qv::core::tcIgual, "N");
    c.SetFiltroView("TIPODOCUMENTOPEDIDO", ftInteger, qv::core::tcIgual, 0);
    c.SetFiltroView("TIPOPEDIDO", ftInteger, qv::core::tcIgual, 0);
  } else {
    const int tipo = tipoDocumento_->currentData().toInt();
    // Orders, type 4, are looked up with STATUS "N", and the other two types with "A".
    c.SetFiltroView("STATUS", ftString, qv::core::tcIgual, tipo == 4 ? "N" : "A");
    c.SetFiltroView("TIPODOCUMENTO", ftInteger, qv::core::tcIgual, tipo);
  }
  // Leaves out items whose document quantity is zero, for which SetQuantidadeDevolucao would
  // accept nothing but 0.
  c.SetFiltroView("QUANTIDADEDOC", ftFloat, qv::core::tcMaiorQue, 0);
  if (filtro == 1) {
    c.SetFiltroView("DATADOCUMENTO", qv::core::ftDate, qv::core::tcBetween, DeQDate(docInicio_->date()),
                    DeQDate(docFim_->date()));
    // Without a recipient the period alone decides. The code is not applied to searches by number
    // or locator.
    if (destinatario_ > 0) c.SetFiltroView("CODDESTINATARIO", ftInteger, qv::core::tcIgual, destinatario_);
  } else if (filtro == 2) {
    c.SetFiltroView("NUMERODOCUMENTO", ftInteger, qv::core::tcIgual, numeroDoc_->text().trimmed().toLongLong());
  } else {
    c.SetFiltroView("LOCALIZADOR", ftString, qv::core::tcIgual, localizador_->text().trimmed().toStdString());
  }
  qv::ui::EsperaAberta espera("Pesquisando ...");
  cdsItens.EmptyDataSet();
  if (vTipoDevolucaoEmpresa)
    c.PesquisaDocumentoProdutoDevolucaoMEI(cdsItens);
  else
    c.PesquisaDocumentoProdutoDevolucao(cdsItens, qv::core::EmpresaLogada());
  AtualizaRodapeItens();
}

// Recomputes the footer from all item rows and puts the cursor back where it was, so it can run
// after each edit without moving the user's row.
void TForm_Movimento_Devolucao_Produto::AtualizaRodapeItens() {
  double doc = 0, dev = 0;
  Currency valor;
  const int atual = cdsItens.RecNo();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    const double qd = cdsItens.FieldByName("QUANTIDADEDOC").AsFloat();
    const double q = cdsItens.FieldByName("QUANTIDADEDEV").AsFloat();
    doc += qd;
    dev += q;
    // The value needs the document quantity as its base, so a row where that is zero adds nothing
    // to it.
    if (qd > 0) valor += devolucoes::ValorDevolvido(cdsItens.FieldByName("TOTALITEM").AsCurrency(), qd, q);
  }
  if (atual > 0) cdsItens.SetRecNo(atual);
  // Fixed to Brazilian format whatever the system's locale: 1234.5 appears as 1.234,500.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  rodapeItens_->setText(QStringLiteral("Qt. Docum.: %1    Qt. Devolução: %2    Valor: %3")
                            .arg(br.toString(doc, 'f', 3), br.toString(dev, 'f', 3), Reais(valor)));
}

// Stores the quantity to return for one grid row. linha counts from 0 and record numbers from 1.
// The whole document quantity is allowed, and so is 0, which means that the item is not returned.
bool TForm_Movimento_Devolucao_Produto::SetQuantidadeDevolucao(int linha, double quantidade) {
  cdsItens.SetRecNo(linha + 1);
  bool aceita = quantidade <= cdsItens.FieldByName("QUANTIDADEDOC").AsFloat() && quantidade >= 0;
  if (!aceita) Aviso(QStringLiteral("Quantidade inválida!"));
  // A refused quantity becomes 0 and does not go back to the previous one: with 5 in the document,
  // typing 7 warns, stores 0 and returns false.
  const double valor = aceita ? quantidade : 0;
  // Writing only a different value also ends the chain with the grid: if this write is reported as
  // a change, the next call finds the same value and does not write again.
  if (cdsItens.FieldByName("QUANTIDADEDEV").AsFloat() != valor) {
    cdsItens.Edit();
    cdsItens.FieldByName("QUANTIDADEDEV").SetValue(valor);
    cdsItens.Post();
  }
  AtualizaRodapeItens();
  return aceita;
}

// Shows or hides the credit fields and empties them in both cases, so a customer chosen earlier
// cannot remain behind a cleared box. When shown, the combos are loaded afresh from the database.
void TForm_Movimento_Devolucao_Produto::GerarCredito(bool gerar) {
  camposCredito_->setVisible(gerar);
  contas_->clear();
  centros_->clear();
  planos_->clear();
  clienteCredito_ = 0;
  nomeClienteCredito_.clear();
  cliente_->clear();
  nomeCliente_->clear();
  if (!gerar) return;
  Lista(contas_, "TConta", {}, "DESCRICAO");
  Lista(centros_, "TCentroCusto", {{"ATIVO", qv::core::tcIgual, "S"}}, "DESCRICAO");
  // Only accounts with NIVEL 3 and TIPO "E" are offered.
  Lista(planos_, "TPlanoConta", {{"NIVEL", qv::core::tcIgual, 3}, {"TIPO", qv::core::tcIgual, "E"}}, "DESCRICAO");
  // Proposes the recipient of the document filter as the customer to credit. Both codes come from
  // ClienteDoCodigo, so the internal one can be copied without another lookup.
  if (destinatario_ > 0) {
    clienteCredito_ = destinatario_;
    nomeClienteCredito_ = nomeDestino_->text();
    cliente_->setText(destino_->text());
    nomeCliente_->setText(nomeClienteCredito_);
  }
}

// For an unknown code clienteCredito_ becomes 0 and the name empty, and btnSalvarClick then
// refuses to save while the credit is ticked.
void TForm_Movimento_Devolucao_Produto::SetClienteCredito(const QString& codigoExterno) {
  cliente_->setText(codigoExterno);
  QString nome;
  clienteCredito_ = ClienteDoCodigo(codigoExterno, &nome);
  nomeClienteCredito_ = nome;
  nomeCliente_->setText(nome);
}

void TForm_Movimento_Devolucao_Produto::btnSalvarClick() {
  // Taking the focus from the grid closes a cell editor that is still open, so that the number
  // being typed reaches the data set before the rows are read.
  tipoFiltro_->setFocus();
  if (gerarCredito_->isChecked() && clienteCredito_ <= 0) {
    cliente_->setFocus();
    qv::ui::service().message(qv::ui::MessageKind::Error, QStringLiteral("Cliente Crédito não informado"));
    return;
  }
  std::vector<ItemDevolucao> itens;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    auto f = [&](const char* c) -> const qv::data::Field& { return cdsItens.FieldByName(c); };
    // Rows without a returned quantity are not part of the return; if none is left, the save stops
    // below with a message and the page stays open.
    if (f("QUANTIDADEDEV").AsFloat() <= 0) continue;
    // The values are matched to the members by position, so their order must follow the
    // declaration of ItemDevolucao. TOTALITEM is the total of the whole document item, not of the
    // returned part, which is why both quantities go with it.
    itens.push_back({f("CODPRODUTO").AsInteger(), f("CODIGOEXTERNO").AsInteger(), f("NOMEPRODUTO").AsString(),
                     f("QUANTIDADETOTALVENDIDA").AsFloat(), f("QUANTIDADEDOC").AsFloat(), f("QUANTIDADEDEV").AsFloat(),
                     f("CHAVEACESSO").AsString(), f("CODIGODOCUMENTO").AsInteger(),
                     qv::text::Estreito<int>(f("TIPODOCUMENTO").AsInteger(), "TIPODOCUMENTO"), f("CONTROLEDOCITEM").AsInteger(),
                     f("TOTALITEM").AsCurrency(), f("CODPEDIDO").AsInteger()});
  }
  if (itens.empty())
    return qv::ui::service().message(qv::ui::MessageKind::Error,
                                     QStringLiteral("Nenhum produto com quantidade maior que zero!")),
           void();
  // Built in any case, but passed only when the box is ticked; a null pointer means no credit. A
  // combo without entries gives code 0.
  const CreditoDevolucao credito{clienteCredito_, nomeClienteCredito_.toStdString(), contas_->currentData().toLongLong(),
                                 centros_->currentData().toLongLong(), planos_->currentData().toLongLong()};
  devolucoes::Gravacao g;
  {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    // If this throws, nothing below runs: the typed items and the entry page remain, and the user
    // can correct and save again.
    g = devolucoes::Incluir(itens, gerarCredito_->isChecked() ? &credito : nullptr);
  }
  cdsItens.EmptyDataSet();
  ModoEdicao(false);
  PesquisaDevolucao();
  // The receipt is offered last, when the return is stored and the list refreshed, so declining or
  // failing to print does not affect the save. A total of zero offers nothing.
  if (g.recibo.total > 0) OfereceImpressaoRecibo(this, g.recibo, arquivoPdfRecibo);
}

// Asks for confirmation only while the data page is open, where typed quantities would be lost.
void TForm_Movimento_Devolucao_Produto::Cancelar() {
  if (NaPaginaDados() && !ConfirmaCancelamento()) return;
  cdsItens.EmptyDataSet();
  ModoEdicao(false);
}

// Marks or unmarks the current row. selecao_ decides from the code, the NF-e and the FISCAL value,
// and answers with an empty text when it accepts or with the reason when it refuses.
void TForm_Movimento_Devolucao_Produto::AlternaMarca() {
  if (cdsPesquisa.IsEmpty()) return;
  const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const std::string recusa = selecao_.Alterna(codigo, cdsPesquisa.FieldByName("CODNFE").AsInteger(),
                                              cdsPesquisa.FieldByName("FISCAL").AsString());
  if (!recusa.empty()) {
    Aviso(QString::fromStdString(recusa));
    // The wording matters here: a refusal that starts with "Registro" moves on to the next row,
    // while another one stays on this row.
    if (recusa.rfind("Registro", 0) == 0) cdsPesquisa.Next();
    return;
  }
  cdsPesquisa.Edit();
  // The column copies the state from selecao_, so the grid and the codes to be processed agree.
  cdsPesquisa.FieldByName("MARCADO").SetValue(selecao_.Marcado(codigo));
  cdsPesquisa.Post();
  AtualizaTotais();
  // Moving on lets the user mark consecutive rows by repeating the key.
  cdsPesquisa.Next();
}

// Marks the rows without NF-e from the first one on. With a row that has an NF-e, one already
// marked and one free, the first is skipped, the second stays marked and the third is added. The
// cursor is not put back.
void TForm_Movimento_Devolucao_Produto::MarcarTodos() {
  bool algum = false;
  qv::ui::EsperaAberta espera("Marcando registros.");
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (cdsPesquisa.FieldByName("CODNFE").AsInteger() != 0) continue;
    // Set before the test for an existing mark, so the notice below appears only when no row lacks
    // an NF-e and not when they are all marked already.
    algum = true;
    const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
    // Alterna would remove the mark of a row that has one.
    if (selecao_.Marcado(codigo)) continue;
    // The first refusal ends the run without showing its reason; the rows marked until then stay
    // marked.
    if (!selecao_.Alterna(codigo, 0, cdsPesquisa.FieldByName("FISCAL").AsString()).empty()) break;
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(true);
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  if (!algum) Aviso(QStringLiteral("Nenhum registro sem nfe encontrado!"));
  AtualizaTotais();
}

void TForm_Movimento_Devolucao_Produto::DesmarcarTodos() {
  qv::ui::EsperaAberta espera("Desmarcando registros.");
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(false);
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // The column and the selection must be cleared together, and the totals computed only
  // afterwards, because they count by selecao_.
  selecao_.Limpa();
  AtualizaTotais();
}

// Deletes the return on the current row, not the marked ones. That is why a remaining mark refuses
// the operation: the user has to point at one row. A return with NF-e is refused before the
// question is asked.
void TForm_Movimento_Devolucao_Produto::BT_EXCLUIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanelaDevolucao, "Excluir", false)) return;
  if (cdsPesquisa.IsEmpty()) return Aviso(QStringLiteral("Informe devolução para continuar!"));
  if (cdsPesquisa.FieldByName("CODNFE").AsInteger() != 0)
    return Aviso(QStringLiteral("Devolução já gerou NF-e.Exclusão não permitida."));
  if (selecao_.Quantidade() > 0)
    return Aviso(QStringLiteral("Desmarque os registros e posicione no que deseja excluir!"));
  if (!Pergunta(QStringLiteral("Confirma Exclusão?"))) return;
  {
    qv::ui::EsperaAberta espera("Excluindo devolução...");
    devolucoes::Excluir(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  }
  PesquisaDevolucao();
}

// Processes the marked returns in one of two ways. Fiscal ones, unless vTipoDevolucaoEmpresa is
// set, become an NF-e that opens in its own window while this one closes; the others go back to
// stock directly and the list is reloaded.
void TForm_Movimento_Devolucao_Produto::GerarDevolucao() {
  if (selecao_.Quantidade() == 0) return Aviso(QStringLiteral("É necessário marcar ao menos 1 registro!"));
  std::vector<std::int64_t> codigos;
  for (const auto& [codigo, fiscal] : selecao_.Marcados()) codigos.push_back(codigo);
  // The first mark answers for all of them, so the selection must not mix "Sim" with other FISCAL
  // values; Alterna receives that field for this decision. front() is valid because an empty
  // selection has already returned.
  const bool fiscal = selecao_.Marcados().front().second == "Sim";
  if (fiscal && !vTipoDevolucaoEmpresa) {
    const auto& abre = AbridorNFeOrigem();
    // Checked before the NF-e is put together, so that work is not done without a window to
    // receive it, and the marks are kept.
    if (!abre) return Aviso(QStringLiteral("A janela de NF-e não está disponível nesta instalação."));
    NFeOrigem nfe;
    {
      // The block closes the wait notice before the NF-e window opens.
      qv::ui::EsperaAberta espera("Montando NF-e de devolução, Aguarde...");
      nfe = MontaNFeDevolucao(codigos, EmpresaLogadaNFe());
    }
    DesmarcarTodos();
    abre(nfe);
    close();
    return;
  }
  try {
    qv::ui::EsperaAberta espera("Alterando estoque, Aguarde...");
    devolucoes::RetornaEstoque(codigos, vTipoDevolucaoEmpresa);
  } catch (...) {
    // The list is reloaded after a failure too, so it shows what is stored however far the
    // operation got. The wait notice has already closed by then, and throw passes the original
    // error on to be reported.
    PesquisaDevolucao();
    throw;
  }
  PesquisaDevolucao();
}

void TForm_Movimento_Devolucao_Produto::ReimpressaoRecibo() {
  if (!qv::core::gui::VerificaPermissao(kJanelaDevolucao, "Reimprimir Recibo", true)) return;
  TForm_Input_Devolucao_Recibo d(this);
  // Hands on the PDF path used when saving, so a reprint goes to the same kind of output as the
  // first receipt.
  d.arquivoPdf = arquivoPdfRecibo;
  d.exec();
}

}  // namespace qv::estoque
