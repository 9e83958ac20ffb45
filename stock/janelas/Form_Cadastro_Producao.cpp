/*
 * Runs the production window: a search list of productions, and a data area that swaps between the
 * production's product rows and an editor for one row with its inputs. The rows sit in one
 * in-memory table and the inputs of all rows in a second one, tied by the number in CONTROLE; a
 * filter on that number narrows the inputs to the row being edited. Picking a product copies its
 * composition into the inputs, quantities then flow from row to inputs, and costs flow back from
 * inputs to row. On saving, both tables are rebuilt into the record object as rows holding their
 * inputs.
 */
#include "stock/janelas/Form_Cadastro_Producao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "app/sessao/DMAuxiliares.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"
#include "stock/Producao.h"
#include "stock/janelas/PainelItensContagem.h"

namespace qv::estoque {

using qv::core::TClasseBase;
using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSetState;
using qv::data::Date;
using enum qv::core::TMensagem;

namespace {

constexpr const char* kJanela = "Form_Cadastro_Producao";

// One handler for the whole process, shared by every window of this class and created on first
// use. SetAbreEtiquetas replaces it; until then it is empty, and ImprimeEtiqueta tests for that
// before calling it.
TForm_Cadastro_Producao::AbreEtiquetas& Etiquetas() {
  static TForm_Cadastro_Producao::AbreEtiquetas abre;
  return abre;
}

// Display text only: the locale is fixed to Brazil, so 1234.5 with 2 places gives 1.234,50
// whatever the system's settings are. Calculations read the tables' numeric fields and never parse
// this text back.
QString Br(double v, int casas) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas); }

QLineEdit* SoLeitura(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}

// The range starts at 0, so a negative quantity cannot be typed; zero can, and is dealt with by
// the methods that save or calculate. Three decimals is the default here, and the unit quantity
// editor raises it to six after creation.
QDoubleSpinBox* Quantidade(const char* nome) {
  auto* e = new QDoubleSpinBox;
  e->setObjectName(QString::fromLatin1(nome));
  e->setRange(0, 999999999);
  e->setDecimals(3);
  e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  e->setGroupSeparatorShown(true);
  return e;
}

// True only while a record is being edited or inserted. The editors' handlers and most of the row
// and input methods use this, through LinhaAberta and InsumoAberto, to decide whether there is a
// record to write into.
bool EmEdicao(const qv::data::DataSet& cds) {
  return cds.Active() && (cds.State() == DataSetState::dsEdit || cds.State() == DataSetState::dsInsert);
}

void Poe(qv::data::DataSet& cds, const char* campo, const Variant& v) { cds.FieldByName(campo).SetValue(v); }

// The text of a code in an auxiliary table (CODIGO → `texto`); empty when it is not there.
std::string Texto(qv::data::DataSet& tabela, std::int64_t codigo, const char* texto) {
  // The scan moves the table's own cursor and leaves it on the match or at the end, so do not call
  // this on a table that is being walked by the caller. The first match wins.
  if (!tabela.Active()) return {};
  for (tabela.First(); !tabela.Eof(); tabela.Next())
    if (tabela.FieldByName("CODIGO").AsInteger() == codigo) return tabela.FieldByName(texto).AsString();
  return {};
}

// Expects a capital letter, which is why Pesquisar converts the status before calling it. Anything
// other than C or A, including G and an empty status, reads as waiting.
std::string StatusTexto(const std::string& status) {
  if (status == "C") return "Cancelado";
  if (status == "A") return "Produzido";
  return "Aguardando";
}

// Zero is a real code here, so a value that is not a number falls back to -1 and reaches the
// default branch; falling back to 0 would label it "Produção". A null type, as a production typed
// in this window has, reads as "Normal".
std::string TipoDocumentoTexto(const Variant& tipo) {
  if (tipo.IsEmptyOrNull()) return "Normal";
  switch (tipo.TryInt64().value_or(-1)) {
    case 0: return "Produção";
    case 1: return "NFe";
    case 2: return "NFCe";
    case 3: return "Pedido";
    case 4: return "Nota Entrada";
    default: return "Normal";
  }
}

}  // namespace

void TForm_Cadastro_Producao::SetAbreEtiquetas(AbreEtiquetas abre) { Etiquetas() = std::move(abre); }

// The order matters: the tables get their columns first, then the lookup tables are loaded, and
// only then are the pages built, because the page builders bind grids to those tables and fill the
// stock combos from cdsLocalEstoque.
TForm_Cadastro_Producao::TForm_Cadastro_Producao(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QString::fromLatin1(kJanela));
  setWindowTitle(QStringLiteral("Produção"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TProducao";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODPRODUCAO";
  SetPesquisaAfterShow(false);
  SetExibePesquisa(true);
  resize(1024, 640);

  using namespace qv::core;
  gui::DefineGrade(cdsProducaoProduto,
                   {{"CODIGO", ftInteger, 0, "Chave", false},
                    {"CODPRODUCAO", ftInteger, 0, "Produção", false},
                    {"CODPRODUTO", ftInteger, 0, "Produto", false},
                    {"CODIGOEXTERNOPRODUTO", ftInteger, 0, "Código"},
                    {"NOMEPRODUTO", ftString, 120, "Descrição"},
                    {"CODUNIDADE", ftInteger, 0, "Unidade", false},
                    {"UNIDADE", ftString, 10, "UN"},
                    {"QUANTIDADE", ftFloat, 0, "Quant."},
                    {"CUSTOUNITARIO", ftFloat, 0, "Custo Unit."},
                    {"DIASVALIDADE", ftInteger, 0, "Dias Validade", false},
                    {"DATAFABRICACAO", ftDate, 0, "Data Fabricação", false},
                    {"DATAVALIDADE", ftDate, 0, "Validade"},
                    {"LOCALESTOQUE", ftInteger, 0, "Local", false},
                    {"NOMEESTOQUE", ftString, 60, "Estoque"},
                    {"LOTE", ftString, 20, "Lote"},
                    {"CONTROLE", ftInteger, 0, "Controle", false},
                    {"CUSTOTOTAL", ftFloat, 0, "Custo Total", false}});
  // Inputs carry two links to their row. CODIGOPRODUCAOPRODUTO holds the stored key of the row and
  // is empty for anything typed here and not yet saved; CONTROLE holds the row's position in the
  // window and exists for new rows too. Editing, filtering and saving rely on CONTROLE, while the
  // stored key is used just once, after loading, to work CONTROLE out.
  gui::DefineGrade(cdsProducaoProdutoItem,
                   {{"CODIGO", ftInteger, 0, "Chave", false},
                    {"CODIGOPRODUCAOPRODUTO", ftInteger, 0, "Linha", false},
                    {"CODPRODUTO", ftInteger, 0, "Produto", false},
                    {"CODIGOEXTERNOPRODUTO", ftInteger, 0, "Código"},
                    {"NOMEPRODUTO", ftString, 120, "Descrição"},
                    {"CODUNIDADE", ftInteger, 0, "Unidade", false},
                    {"UNIDADE", ftString, 10, "UN"},
                    {"QUANTIDADE", ftFloat, 0, "Quant."},
                    {"QUANTIDADEUNITARIA", ftFloat, 0, "Quant. Unitária", false},
                    {"CUSTOUNITARIO", ftFloat, 0, "Custo Unitário", false},
                    {"CUSTOTOTAL", ftFloat, 0, "Custo"},
                    {"TIPO", ftInteger, 0, "Tipo", false},
                    {"TIPOSTR", ftString, 60, "Tipo"},
                    {"GERAPRODUCAOAUTOMATICA", ftString, 1, "Produção Automática", false},
                    {"LOCALESTOQUE", ftInteger, 0, "Local", false},
                    {"NOMEESTOQUE", ftString, 60, "Estoque"},
                    {"PERMITEALTERAR", ftString, 1, "Permite Alterar", false},
                    {"CODLOTE", ftInteger, 0, "Cód. Lote", false},
                    {"LOTE", ftString, 20, "Lote"},
                    {"DATAFABRICACAO", ftDate, 0, "Fabricação", false},
                    {"DATAVALIDADE", ftDate, 0, "Validade", false},
                    {"NOMEFORNECEDOR", ftString, 60, "Fornecedor", false},
                    {"CONTROLE", ftInteger, 0, "Controle", false}});
  for (auto* cds : {&cdsProducaoProduto, &cdsProducaoProdutoItem}) {
    cds->FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
    cds->FieldByName("CUSTOTOTAL").DisplayFormat = "###,###,##0.00";
  }
  cdsProducaoProduto.FieldByName("CUSTOUNITARIO").DisplayFormat = "###,###,##0.00";
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsComboUnidadeMedida, "UNIDADE");
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsProduto_tipo, "PRODUTOTIPO");
  // Must come before MontaPaginaLinha, which copies the stock locations into its combos a single
  // time. Locations loaded into the table later would not show up in them.
  ComboGrid("TLocalEstoque", cdsLocalEstoque, Variant(qv::core::EmpresaLogada()), "CODEMPRESA");

  MontaPesquisa();
  paginas_ = new QStackedWidget;
  paginas_->setObjectName(QStringLiteral("cxPageControlDados"));
  tabDadosProducao_ = MontaPaginaLinhas();
  tabDadosProducaoItem_ = MontaPaginaLinha();
  paginas_->addWidget(tabDadosProducao_);
  paginas_->addWidget(tabDadosProducaoItem_);
  auto* pagina = new QVBoxLayout(PaginaDados());
  pagina->setContentsMargins(0, 0, 0, 0);
  pagina->addWidget(paginas_);
}

// C++ destroys a class's own members before the QWidget destructor deletes the child widgets, so
// what is on screen is unhooked here, while the widgets and the tables they show both still exist.
TForm_Cadastro_Producao::~TForm_Cadastro_Producao() { qv::core::gui::DesligaEditores(this); }

// ---------------------------------------------------------------- layout

void TForm_Cadastro_Producao::MontaPesquisa() {
  // The quick-filter line gives way to the window's own filters.
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  // The base window's widgets are found by object name, and the caption below by its exact text,
  // so renaming either in the base window would leave it visible here.
  for (auto* b : PainelPesquisa()->findChildren<QToolButton*>(QStringLiteral("btnFiltrar"))) b->hide();
  for (auto* l : PainelPesquisa()->findChildren<QLabel*>())
    if (l->text() == QStringLiteral("Consultar por")) l->hide();

  auto* linha = new QHBoxLayout;
  auto* status = new QGroupBox(QStringLiteral("Status"));
  rdgFiltroSITUACAO_ = status;
  status->setObjectName(QStringLiteral("rdgFiltroSITUACAO"));
  // Two rows of two, so that the filter line fits a 1024-pixel screen.
  auto* ls = new QGridLayout(status);
  ls->setVerticalSpacing(2);
  auto* grupo = new QButtonGroup(status);
  int posicao = 0;
  // Each tuple holds the address of the member that will point to the button, so one loop both
  // creates the buttons and fills the members Pesquisar reads. The position gives the cell: the
  // fourth button has position 3, so 3 / 2 = 1 and 3 % 2 = 1, second row and second column.
  for (auto [botao, texto, nome] : {std::tuple{&rdgTodas_, "Todas", "rdgTodas"},
                                   std::tuple{&rdgG_, "Não Processado", "rdgNaoProcessado"},
                                   std::tuple{&rdgA_, "Autorizado", "rdgAutorizado"},
                                   std::tuple{&rdgC_, "Cancelado", "rdgCancelado"}}) {
    *botao = new QRadioButton(QString::fromUtf8(texto));
    (*botao)->setObjectName(QString::fromLatin1(nome));
    grupo->addButton(*botao);
    ls->addWidget(*botao, posicao / 2, posicao % 2);
    ++posicao;
  }
  rdgTodas_->setChecked(true);
  linha->addWidget(status);

  auto* numero = new QGroupBox(QStringLiteral("Número Produção"));
  auto* ln = new QHBoxLayout(numero);
  chkFiltrarNumero_ = new QCheckBox(QStringLiteral("Filtra Código"));
  chkFiltrarNumero_->setObjectName(QStringLiteral("chkFiltrarNumero"));
  edtFiltroNumero_ = new QLineEdit;
  edtFiltroNumero_->setObjectName(QStringLiteral("edtFiltroNumero"));
  edtFiltroNumero_->setMaximumWidth(110);
  edtFiltroNumero_->setEnabled(false);
  SoDigitos(edtFiltroNumero_);
  ln->addWidget(chkFiltrarNumero_);
  ln->addWidget(edtFiltroNumero_);
  linha->addWidget(numero);

  grupoData_ = new QGroupBox(QStringLiteral("Data Produção"));
  auto* ld = new QHBoxLayout(grupoData_);
  chkFiltrarEmissao_ = new QCheckBox(QStringLiteral("Filtro Ativo"));
  chkFiltrarEmissao_->setObjectName(QStringLiteral("chkFiltrarEmissao"));
  chkFiltrarEmissao_->setChecked(true);
  dtpInicio_ = API::EditorData("dtpFiltroEmissaoInicio");
  dtpFim_ = API::EditorData("dtpFiltroEmissaoFim");
  ld->addWidget(chkFiltrarEmissao_);
  ld->addWidget(new QLabel(QStringLiteral("Início")));
  ld->addWidget(dtpInicio_);
  ld->addWidget(new QLabel(QStringLiteral("Fim")));
  ld->addWidget(dtpFim_);
  linha->addWidget(grupoData_);
  auto* pesquisar = Botao("btnPesquisarProducao", "Pesquisar");
  linha->addWidget(pesquisar, 0, Qt::AlignBottom);
  linha->addStretch(1);
  // The cast is not checked at run time: the base window's search panel has to keep a vertical box
  // layout for the filter line to be added below what it already holds.
  static_cast<QVBoxLayout*>(PainelPesquisa()->layout())->addLayout(linha);
  connect(pesquisar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  // Connected to clicked and not to toggled, so the method runs for the user's click and not when
  // code changes the box.
  connect(chkFiltrarNumero_, &QCheckBox::clicked, this, [this] { chkFiltrarNumeroClick(); });
  connect(edtFiltroNumero_, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });

  // "Ferramentas": the actions on the production selected in the list, beside the base window's groups.
  auto* faixa = Barra(1)->parentWidget();
  auto* grupoFerramentas = new qv::ui::RibbonGroup(QStringLiteral("Ferramentas"), faixa);
  grupoFerramentas->setObjectName(QStringLiteral("dxBarFerramentas"));
  ferramentas_ = grupoFerramentas;
  auto* produzir = grupoFerramentas->addButton(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Produzir"));
  auto* opcoes = grupoFerramentas->addButton(QStringLiteral("btnOpcoesProducao"), QStringLiteral("Opções Produção"));
  auto* menu = new QMenu(opcoes);
  // Builds one menu entry under a section title of its own. The member function pointer is copied
  // into the slot, so it outlives this local lambda; adding an action takes one more call with a
  // method that has no parameters.
  auto item = [this, menu](const char* secao, const char* texto, const char* nome, void (TForm_Cadastro_Producao::*f)()) {
    menu->addSection(QString::fromUtf8(secao));
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); });
  };
  item("Cancelamento", "Cancelar", "dxBarButton3", &TForm_Cadastro_Producao::CancelaProducao);
  item("Etiqueta", "Gerar Etiqueta", "blbGerarEtiqueta", &TForm_Cadastro_Producao::ImprimeEtiqueta);
  item("Clonar Produção", "Clonar", "blbClonarProducao", &TForm_Cadastro_Producao::ClonarProducao);
  opcoes->setMenu(menu);
  opcoes->setPopupMode(QToolButton::InstantPopup);
  auto* caixa = static_cast<QHBoxLayout*>(faixa->layout());
  // Placed right after the base window's third bar, by looking up that bar's index in the ribbon
  // layout. The layout is cast to a horizontal box, which the base window must keep.
  caixa->insertWidget(caixa->indexOf(Barra(3)) + 1, grupoFerramentas);
  connect(produzir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { GeraProducao(); }); });
}

// Builds the page with the production's header and its rows. The header fields are plain read-only
// texts that MostraCabecalho fills, not bound editors, while the grid reads cdsProducaoProduto
// directly through its model.
QWidget* TForm_Cadastro_Producao::MontaPaginaLinhas() {
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabDadosProducao"));
  auto* coluna = new QVBoxLayout(pagina);
  auto* cabecalho = new QGroupBox(QStringLiteral("Produção"));
  auto* g = new QGridLayout(cabecalho);
  edtCodigo_ = SoLeitura("edtCodigo");
  edtDataProducao_ = SoLeitura("edtDataProducao");
  edtDataAutorizacao_ = SoLeitura("edtDataAutorizacao");
  edtStatus_ = SoLeitura("edtStatus");
  lblDataAutorizacao_ = new QLabel(QStringLiteral("Data Autorização"));
  g->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
  g->addWidget(edtCodigo_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Data Produção")), 0, 2);
  g->addWidget(edtDataProducao_, 0, 3);
  g->addWidget(lblDataAutorizacao_, 0, 4);
  g->addWidget(edtDataAutorizacao_, 0, 5);
  g->addWidget(new QLabel(QStringLiteral("Status")), 0, 6);
  g->addWidget(edtStatus_, 0, 7);
  g->setColumnStretch(8, 1);
  coluna->addWidget(cabecalho);
  gbCancelado_ = new QGroupBox(QStringLiteral("Cancelamento"));
  gbCancelado_->setObjectName(QStringLiteral("gbCancelado"));
  auto* lc = new QHBoxLayout(gbCancelado_);
  edtDataCancelamento_ = SoLeitura("edtDataCancelamento");
  edtDataCancelamento_->setMaximumWidth(110);
  edtMotivo_ = SoLeitura("edtMotivo");
  lc->addWidget(new QLabel(QStringLiteral("Data Cancelamento")));
  lc->addWidget(edtDataCancelamento_);
  lc->addWidget(new QLabel(QStringLiteral("Motivo")));
  lc->addWidget(edtMotivo_, 1);
  // Hidden at the start; Editando shows it for a cancelled production, and Inserindo and
  // ClonarProducao hide it again.
  gbCancelado_->hide();
  coluna->addWidget(gbCancelado_);

  cxGrid2_ = new QTableView;
  cxGrid2_->setObjectName(QStringLiteral("cxGrid2"));
  auto* modelo = new qv::core::gui::DataSetTableModel(cdsProducaoProduto, cxGrid2_);
  modelo->SetColunas({"CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "UNIDADE", "QUANTIDADE", "CUSTOUNITARIO",
                      "DATAVALIDADE", "NOMEESTOQUE", "LOTE"});
  qv::core::gui::LigaGrid(cxGrid2_, modelo);
  // Cells cannot be edited in place. A row changes through AlteraProduto and the editor page,
  // which keep its inputs, cost and expiry date in step with it.
  cxGrid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid2_->verticalHeader()->hide();
  cxGrid2_->horizontalHeader()->setStretchLastSection(true);
  cxGrid2_->setColumnWidth(1, 360);
  coluna->addWidget(cxGrid2_, 1);
  auto* botoes = new QHBoxLayout;
  auto* incluir = Botao("btnIncluirProduto", "I&ncluir");
  auto* alterar = Botao("btnAlterarProduto", "A&lterar");
  auto* excluir = Botao("btnExcluirProduto", "E&xcluir");
  for (auto* b : {incluir, alterar, excluir}) botoes->addWidget(b);
  botoes->addStretch(1);
  coluna->addLayout(botoes);
  connect(incluir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { IncluiProduto(); }); });
  connect(alterar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AlteraProduto(); }); });
  connect(excluir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluiProduto(); }); });
  connect(cxGrid2_, &QTableView::doubleClicked, this, [this] { qv::ui::guarded([this] { AlteraProduto(); }); });
  return pagina;
}

// Builds the editor page for one row. The product box and the input box take turns on it, switched
// by ExibeEdicaoInsumo, with the row's inputs listed below. Signals are connected at the end,
// after the combos are filled, so filling them triggers no handler.
QWidget* TForm_Cadastro_Producao::MontaPaginaLinha() {
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabDadosProducaoItem"));
  auto* coluna = new QVBoxLayout(pagina);

  gbProduto_ = new QGroupBox(QStringLiteral("Produto"));
  gbProduto_->setObjectName(QStringLiteral("gbProduto"));
  auto* g = new QGridLayout(gbProduto_);
  edtProduto_ = new QLineEdit;
  edtProduto_->setObjectName(QStringLiteral("edtProduto"));
  edtProduto_->setMaximumWidth(100);
  SoDigitos(edtProduto_);
  btnPesquisaProduto_ = new QToolButton;
  btnPesquisaProduto_->setObjectName(QStringLiteral("edtProdutoBotao"));
  btnPesquisaProduto_->setText(QStringLiteral("..."));
  edtNomeProduto_ = SoLeitura("edtNomeProduto");
  edtCustoUnitario_ = SoLeitura("edtCustoUnitario");
  edtCustoTotal_ = SoLeitura("edtCustoTotal");
  for (auto* e : {edtCustoUnitario_, edtCustoTotal_}) qv::core::gui::MostraComoDinheiro(e);
  dbEditQuantidadeProduto_ = Quantidade("dbEditQuantidadeProduto");
  dtpFabricacao_ = API::EditorData("dtpDataFabricacao");
  cmbEstoque_ = new QComboBox;
  cmbEstoque_->setObjectName(QStringLiteral("cmbEstoque"));
  edtDiasValidade_ = new QSpinBox;
  edtDiasValidade_->setObjectName(QStringLiteral("edtDiasValidade"));
  edtDiasValidade_->setRange(0, 99999);
  edtLote_ = new QLineEdit;
  edtLote_->setObjectName(QStringLiteral("edtLote"));
  // Same length as the LOTE column of the row table, so what the user types fits the field.
  edtLote_->setMaxLength(20);
  edtDataValidade_ = SoLeitura("edtDataValidade");
  // The combo carries the location's key as item data, and that key, not the text, is what goes to
  // LOCALESTOQUE. Adding the first item also selects it, which gives LocalPrincipal its fallback.
  for (cdsLocalEstoque.First(); !cdsLocalEstoque.Eof(); cdsLocalEstoque.Next()) {
    const auto texto = QString::fromStdString(cdsLocalEstoque.FieldByName("DESCRICAO").AsString());
    const auto chave = QVariant::fromValue<qlonglong>(cdsLocalEstoque.FieldByName("CODIGO").AsInteger());
    cmbEstoque_->addItem(texto, chave);
  }
  auto* produto = new QHBoxLayout;
  produto->addWidget(edtProduto_);
  produto->addWidget(btnPesquisaProduto_);
  produto->addWidget(edtNomeProduto_, 1);
  g->addWidget(new QLabel(QStringLiteral("Produto")), 0, 0);
  g->addLayout(produto, 0, 1, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Custo Unitário")), 1, 0);
  g->addWidget(edtCustoUnitario_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Custo Total")), 1, 2);
  g->addWidget(edtCustoTotal_, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Quantidade")), 1, 4);
  g->addWidget(dbEditQuantidadeProduto_, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Data Fabricação")), 2, 0);
  g->addWidget(dtpFabricacao_, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Estoque")), 2, 2);
  g->addWidget(cmbEstoque_, 2, 3);
  g->addWidget(new QLabel(QStringLiteral("Dias Validade")), 2, 4);
  g->addWidget(edtDiasValidade_, 2, 5);
  g->addWidget(new QLabel(QStringLiteral("Lote")), 3, 0);
  g->addWidget(edtLote_, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("Data Validade")), 3, 2);
  g->addWidget(edtDataValidade_, 3, 3);
  g->setColumnStretch(3, 1);
  coluna->addWidget(gbProduto_);
  gbProdutoBotoes_ = new QWidget;
  gbProdutoBotoes_->setObjectName(QStringLiteral("gbProdutoBotoes"));
  auto* lb = new QHBoxLayout(gbProdutoBotoes_);
  lb->setContentsMargins(0, 0, 0, 0);
  auto* salvar = Botao("btnSalvarProduto", "Sal&var");
  auto* cancelar = Botao("btnCancelarProduto", "Ca&ncelar");
  lb->addStretch(1);
  lb->addWidget(salvar);
  lb->addWidget(cancelar);
  coluna->addWidget(gbProdutoBotoes_);

  gbItem_ = new QGroupBox(QStringLiteral("Insumo"));
  gbItem_->setObjectName(QStringLiteral("gbItem"));
  auto* gi = new QGridLayout(gbItem_);
  edtCodigoProdutoInsumo_ = new QLineEdit;
  edtCodigoProdutoInsumo_->setObjectName(QStringLiteral("edtCodigoProdutoInsumo"));
  edtCodigoProdutoInsumo_->setMaximumWidth(100);
  SoDigitos(edtCodigoProdutoInsumo_);
  btnPesquisaInsumo_ = new QToolButton;
  btnPesquisaInsumo_->setObjectName(QStringLiteral("edtCodigoProdutoInsumoBotao"));
  btnPesquisaInsumo_->setText(QStringLiteral("..."));
  edtNomeInsumo_ = SoLeitura("edtNomeInsumo");
  dblEstoqueInsumo_ = new QComboBox;
  dblEstoqueInsumo_->setObjectName(QStringLiteral("dblEstoqueInsumo"));
  // Copies texts and keys from the row's combo, so both offer the same locations in the same order
  // without walking the table again.
  for (int i = 0; i < cmbEstoque_->count(); ++i)
    dblEstoqueInsumo_->addItem(cmbEstoque_->itemText(i), cmbEstoque_->itemData(i));
  cbQuantidade_ = new QCheckBox(QStringLiteral("Quant. Total"));
  cbQuantidade_->setObjectName(QStringLiteral("cbQuantidade"));
  cbQuantidadeUnitaria_ = new QCheckBox(QStringLiteral("Quant. unitária"));
  cbQuantidadeUnitaria_->setObjectName(QStringLiteral("cbQuantidadeUnitaria"));
  dbEditQuantidade_ = Quantidade("dbEditQuantidade");
  dbEditQuantidadeUnitaria_ = Quantidade("dbEditQuantidadeUnitaria");
  // Unit quantities need finer steps than totals: 0.0005 per unit is a usable 0.5 in a row of
  // 1000, but with three decimals it could not be typed.
  dbEditQuantidadeUnitaria_->setDecimals(6);
  edtCustoInsumo_ = SoLeitura("edtCustoInsumo");
  edtCustoTotalInsumo_ = SoLeitura("edtCustoTotalInsumo");
  edtQuantidadeEstoque_ = SoLeitura("edtQuantidadeEstoque");
  edtQuantidadeEstoque_->setText(QStringLiteral("0,00"));
  edtProdutoloteitem_ = SoLeitura("edtProdutoloteitem");
  auto* btnLote = new QToolButton;
  btnLote->setObjectName(QStringLiteral("edtProdutoloteitemBotao"));
  btnLote->setText(QStringLiteral("..."));
  edtFornecedorLote_ = SoLeitura("edtFornecedorLote");
  edtFabricacaoLote_ = SoLeitura("edtFabricacaoLote");
  edtValidadeLote_ = SoLeitura("edtValidadeLote");
  auto* insumo = new QHBoxLayout;
  insumo->addWidget(edtCodigoProdutoInsumo_);
  insumo->addWidget(btnPesquisaInsumo_);
  insumo->addWidget(edtNomeInsumo_, 1);
  gi->addWidget(new QLabel(QStringLiteral("Insumo")), 0, 0);
  gi->addLayout(insumo, 0, 1, 1, 5);
  gi->addWidget(new QLabel(QStringLiteral("Estoque")), 1, 0);
  gi->addWidget(dblEstoqueInsumo_, 1, 1);
  gi->addWidget(cbQuantidade_, 1, 2);
  gi->addWidget(dbEditQuantidade_, 1, 3);
  gi->addWidget(cbQuantidadeUnitaria_, 1, 4);
  gi->addWidget(dbEditQuantidadeUnitaria_, 1, 5);
  gi->addWidget(new QLabel(QStringLiteral("Custo Unitário")), 2, 0);
  gi->addWidget(edtCustoInsumo_, 2, 1);
  gi->addWidget(new QLabel(QStringLiteral("Custo Total")), 2, 2);
  gi->addWidget(edtCustoTotalInsumo_, 2, 3);
  gi->addWidget(new QLabel(QStringLiteral("Quant. Estoque")), 2, 4);
  gi->addWidget(edtQuantidadeEstoque_, 2, 5);
  auto* lote = new QHBoxLayout;
  lote->addWidget(edtProdutoloteitem_, 1);
  lote->addWidget(btnLote);
  gi->addWidget(new QLabel(QStringLiteral("Lote")), 3, 0);
  gi->addLayout(lote, 3, 1);
  gi->addWidget(new QLabel(QStringLiteral("Fornecedor do lote")), 3, 2);
  gi->addWidget(edtFornecedorLote_, 3, 3, 1, 3);
  gi->addWidget(new QLabel(QStringLiteral("Data Fabricação")), 4, 0);
  gi->addWidget(edtFabricacaoLote_, 4, 1);
  gi->addWidget(new QLabel(QStringLiteral("Data Validade")), 4, 2);
  gi->addWidget(edtValidadeLote_, 4, 3);
  gi->setColumnStretch(3, 1);
  gbItem_->hide();
  coluna->addWidget(gbItem_);
  gbItemBotoes_ = new QWidget;
  gbItemBotoes_->setObjectName(QStringLiteral("gbItemBotoes"));
  auto* lib = new QHBoxLayout(gbItemBotoes_);
  lib->setContentsMargins(0, 0, 0, 0);
  auto* salvarItem = Botao("btnSalvarItem", "Sal&var Insumo");
  auto* cancelarItem = Botao("btnCancelarItem", "Ca&ncelar Insumo");
  lib->addStretch(1);
  lib->addWidget(salvarItem);
  lib->addWidget(cancelarItem);
  gbItemBotoes_->hide();
  coluna->addWidget(gbItemBotoes_);

  gbInsumos_ = new QGroupBox(QStringLiteral("Insumos"));
  gbInsumos_->setObjectName(QStringLiteral("gbInsumos"));
  auto* li = new QVBoxLayout(gbInsumos_);
  auto* bi = new QHBoxLayout;
  auto* incluirItem = Botao("btnIncluirItem", "I&ncluir");
  auto* alterarItem = Botao("btnAlterarItem", "A&lterar");
  auto* excluirItem = Botao("btnExcluirItem", "E&xcluir");
  for (auto* b : {incluirItem, alterarItem, excluirItem}) bi->addWidget(b);
  bi->addStretch(1);
  li->addLayout(bi);
  cxGrid3_ = new QTableView;
  cxGrid3_->setObjectName(QStringLiteral("cxGrid3"));
  auto* modelo = new qv::core::gui::DataSetTableModel(cdsProducaoProdutoItem, cxGrid3_);
  modelo->SetColunas(
      {"CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "UNIDADE", "QUANTIDADE", "CUSTOTOTAL", "TIPOSTR", "NOMEESTOQUE", "LOTE"});
  qv::core::gui::LigaGrid(cxGrid3_, modelo);
  cxGrid3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid3_->verticalHeader()->hide();
  cxGrid3_->horizontalHeader()->setStretchLastSection(true);
  cxGrid3_->setColumnWidth(1, 320);
  li->addWidget(cxGrid3_, 1);
  coluna->addWidget(gbInsumos_, 1);

  // Turns a method without parameters into a slot run inside guarded. Qt does not support an
  // exception leaving a slot, and several of these methods throw to report a refusal or to stop.
  auto guarda = [this](void (TForm_Cadastro_Producao::*f)()) {
    return [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); };
  };
  connect(salvar, &QToolButton::clicked, this, guarda(&TForm_Cadastro_Producao::SalvaProduto));
  connect(cancelar, &QToolButton::clicked, this, guarda(&TForm_Cadastro_Producao::CancelaProduto));
  connect(incluirItem, &QToolButton::clicked, this, guarda(&TForm_Cadastro_Producao::IncluiInsumo));
  connect(alterarItem, &QToolButton::clicked, this, guarda(&TForm_Cadastro_Producao::AlteraInsumo));
  connect(excluirItem, &QToolButton::clicked, this, guarda(&TForm_Cadastro_Producao::ExcluiInsumo));
  connect(salvarItem, &QToolButton::clicked, this, guarda(&TForm_Cadastro_Producao::SalvaInsumo));
  connect(cancelarItem, &QToolButton::clicked, this, guarda(&TForm_Cadastro_Producao::CancelaInsumo));
  connect(btnLote, &QToolButton::clicked, this, guarda(&TForm_Cadastro_Producao::PesquisaLoteInsumo));
  connect(cxGrid3_, &QTableView::doubleClicked, this, guarda(&TForm_Cadastro_Producao::AlteraInsumo));
  // An empty code is ignored here because an empty argument means something else to
  // PesquisaProdutoComposto: it opens the search window, as the button next to the field does.
  // Without the test, leaving the field blank would open that window.
  qv::core::gui::AoInformarCodigo(edtProduto_, [this] {
    if (!edtProduto_->text().trimmed().isEmpty()) PesquisaProdutoComposto(edtProduto_->text());
  });
  connect(btnPesquisaProduto_, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaProdutoComposto(QString()); }); });
  qv::core::gui::AoInformarCodigo(edtCodigoProdutoInsumo_, [this] {
    if (!edtCodigoProdutoInsumo_->text().trimmed().isEmpty()) PesquisaInsumo(edtCodigoProdutoInsumo_->text());
  });
  connect(btnPesquisaInsumo_, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaInsumo(QString()); }); });
  // The quantity has two handlers. This one recalculates the inputs once the user has finished
  // typing; the one on valueChanged only updates the row and its total, so the inputs are not
  // rewritten at each keystroke.
  connect(dbEditQuantidadeProduto_, &QDoubleSpinBox::editingFinished, this,
          [this] { qv::ui::guarded([this] { RecalculaQuantidadeInsumos(); }); });
  // The row's editors write into the row being edited as the user types.
  connect(dbEditQuantidadeProduto_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    // lendo_ is set while LeLinha fills the editors from the row. Without this test, filling the
    // first editor would already write back into the row and recalculate it while the remaining
    // editors still show the previous row's values.
    if (lendo_ || !LinhaAberta()) return;
    Poe(cdsProducaoProduto, "QUANTIDADE", Variant(v));
    CalculaLinha();
  });
  connect(dtpFabricacao_, &QDateEdit::dateChanged, this, [this](QDate d) {
    if (lendo_ || !LinhaAberta()) return;
    Poe(cdsProducaoProduto, "DATAFABRICACAO", Variant(qv::core::gui::DeQDate(d)));
    CalculaLinha();
  });
  connect(edtDiasValidade_, &QSpinBox::valueChanged, this, [this](int v) {
    if (lendo_ || !LinhaAberta()) return;
    Poe(cdsProducaoProduto, "DIASVALIDADE", Variant(static_cast<std::int64_t>(v)));
    CalculaLinha();
  });
  connect(edtLote_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (lendo_ || !LinhaAberta()) return;
    Poe(cdsProducaoProduto, "LOTE", Variant(t.trimmed().toStdString()));
  });
  connect(cmbEstoque_, &QComboBox::currentIndexChanged, this, [this](int) {
    if (lendo_ || !LinhaAberta()) return;
    // Key and name are written together, because the grid shows NOMEESTOQUE and the key is what
    // identifies the location. Changing one alone would show a location other than the one stored.
    Poe(cdsProducaoProduto, "LOCALESTOQUE", Variant(static_cast<std::int64_t>(cmbEstoque_->currentData().toLongLong())));
    Poe(cdsProducaoProduto, "NOMEESTOQUE", Variant(cmbEstoque_->currentText().toStdString()));
  });
  // Unticking one box selects the other mode, so one of the two is chosen after any click. The
  // methods called here change the boxes with setChecked, which does not emit clicked, so the two
  // handlers do not set each other off.
  connect(cbQuantidade_, &QCheckBox::clicked, this, [this](bool marcado) {
    marcado ? SelecionaQuantidadeTotal() : SelecionaQuantidadeUnitaria();
  });
  connect(cbQuantidadeUnitaria_, &QCheckBox::clicked, this, [this](bool marcado) {
    marcado ? SelecionaQuantidadeUnitaria() : SelecionaQuantidadeTotal();
  });
  // Writes the typed total and lets CalculaQuantidadeInsumo work out the other quantity and the
  // cost. That method puts values back into both editors, and the lendo_ test is what keeps this
  // from calling itself again.
  connect(dbEditQuantidade_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (lendo_ || !InsumoAberto()) return;
    Poe(cdsProducaoProdutoItem, "QUANTIDADE", Variant(v));
    CalculaQuantidadeInsumo();
  });
  connect(dbEditQuantidadeUnitaria_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (lendo_ || !InsumoAberto()) return;
    Poe(cdsProducaoProdutoItem, "QUANTIDADEUNITARIA", Variant(v));
    CalculaQuantidadeInsumo();
  });
  // Besides storing the location, this shows the balance the input has there, taken from the
  // balances already loaded for the product, with no new query.
  connect(dblEstoqueInsumo_, &QComboBox::currentIndexChanged, this, [this](int) {
    if (lendo_ || !InsumoAberto()) return;
    Poe(cdsProducaoProdutoItem, "LOCALESTOQUE",
        Variant(static_cast<std::int64_t>(dblEstoqueInsumo_->currentData().toLongLong())));
    Poe(cdsProducaoProdutoItem, "NOMEESTOQUE", Variant(dblEstoqueInsumo_->currentText().toStdString()));
    MostraEstoqueInsumo();
  });
  return pagina;
}

// ---------------------------------------------------------------- search

void TForm_Cadastro_Producao::FormShow() {
  // The dates are set before the base class's FormShow and before the search, which reads them:
  // the last 15 days up to today. The search itself is queued, so it runs when control is back in
  // the event loop and the show handler has returned.
  dtpInicio_->setDate(QDate::currentDate().addDays(-15));
  dtpFim_->setDate(QDate::currentDate());
  TForm_heranca_cadastro_Ribbon::FormShow();
  QMetaObject::invokeMethod(
      this, [this] { qv::ui::guarded([this] { Pesquisar(); }); }, Qt::QueuedConnection);
}

// Searching by number turns the other filters off, so that a production is found whatever its
// status or date. Ticking the box selects "Todas", unticks the date filter and disables both
// groups. Unticking it enables the groups again but leaves the date filter unticked until the user
// sets it.
void TForm_Cadastro_Producao::chkFiltrarNumeroClick() {
  const bool numero = chkFiltrarNumero_->isChecked();
  rdgTodas_->setChecked(true);
  rdgFiltroSITUACAO_->setEnabled(!numero);
  if (numero) chkFiltrarEmissao_->setChecked(false);
  grupoData_->setEnabled(!numero);
  edtFiltroNumero_->setEnabled(numero);
  if (numero) edtFiltroNumero_->setFocus();
}

// Rebuilds the list from the filters and returns whether it found anything. It also brings the
// search tab to the front and puts the cursor on the key in ValorCampoChaveMasterEmEdicao, which
// is how the actions below return to the production they have just changed.
bool TForm_Cadastro_Producao::Pesquisar() {
  SetStatus(QStringLiteral("Pesquisando"));
  const qv::core::gui::EsperaAberta espera("Pesquisando, aguarde...");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::reports::TConsulta c;
  using namespace qv::core;
  // The letters are the stored status codes. With "Todas" checked the pointer stays null and no
  // status filter is added.
  const char* status = rdgG_->isChecked() ? "G" : rdgA_->isChecked() ? "A" : rdgC_->isChecked() ? "C" : nullptr;
  if (status) c.SetFiltroView("SITUACAO", ftString, tcIgual, Variant(status));
  if (chkFiltrarNumero_->isChecked())
    c.SetFiltroView("CODIGOEXTERNO", ftInteger, tcIgual, Variant(edtFiltroNumero_->text().trimmed().toLongLong()));
  if (chkFiltrarEmissao_->isChecked())
    c.SetFiltroView("DATACADASTRO", ftDate, tcBetween, Variant(gui::DeQDate(dtpInicio_->date())),
                    Variant(gui::DeQDate(dtpFim_->date())));
  // Added whatever the user picked, so the list is limited to the company that is logged in.
  c.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, Variant(EmpresaLogada()));
  // Columns and colours are set up on the first search alone; later searches find the table
  // active, empty it and reuse the grid's set-up and delegate.
  if (!cdsPesquisa.Active()) {
    gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Chave", false},
                                   {"CODIGOEXTERNO", ftInteger, 0, "Código"},
                                   {"STATUS", ftString, 1, "Status Letra", false},
                                   {"DATACADASTRO", ftDate, 0, "Data Cadastro"},
                                   {"DATAAUTORIZACAO", ftDate, 0, "Data Produção"},
                                   {"NUMERODOCUMENTO", ftInteger, 0, "Número Doc"},
                                   {"TIPODOCUMENTO", ftInteger, 0, "Tipo Documento", false},
                                   {"STATUSSTR", ftString, 20, "Status"},
                                   {"TIPODOCUMENTOSTR", ftString, 20, "Tipo Doc. Gerador"}});
    auto* modelo = static_cast<gui::DataSetTableModel*>(Grid()->model());
    modelo->SetColunas({"CODIGOEXTERNO", "DATACADASTRO", "DATAAUTORIZACAO", "STATUSSTR", "TIPODOCUMENTOSTR",
                        "NUMERODOCUMENTO"});
    // Only the status is coloured: red cancelled, green produced or waiting.
    Grid()->setItemDelegate(new gui::TCoresGrade(Grid(), [](const std::string& campo,
                                                             const gui::DataSetTableModel& m, int linha) -> QColor {
      if (campo != "STATUSSTR") return {};
      const auto s = m.Valor(linha, "STATUS").AsString();
      if (s == "C") return QColor(Qt::red);
      if (s == "A" || s == "G") return QColor(0, 128, 0);
      return QColor(Qt::black);
    }));
  }
  cdsPesquisa.EmptyDataSet();
  qv::data::DataSet lidos;
  c.PesquisaProducao(lidos);
  std::vector<std::vector<Variant>> linhas;
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    // Converted to capitals once, so the stored letter compares equal in StatusTexto, in the
    // grid's colouring and in CancelaProducao, which tests for "A".
    const std::string s = qv::text::Maiusculas(lidos.FieldByName("STATUS").AsString());
    linhas.push_back({lidos.FieldByName("CODIGO").Value(), lidos.FieldByName("CODIGOEXTERNO").Value(), Variant(s),
                      lidos.FieldByName("DATACADASTRO").Value(), lidos.FieldByName("DATAAUTORIZACAO").Value(),
                      lidos.FieldByName("NUMERODOCUMENTO").Value(), lidos.FieldByName("TIPODOCUMENTO").Value(),
                      Variant(StatusTexto(s)), Variant(TipoDocumentoTexto(lidos.FieldByName("TIPODOCUMENTO").Value()))});
  }
  // The lines are collected first and appended in one call instead of one by one. Their values
  // must follow the order of the columns defined above, since they are matched by position and not
  // by name.
  if (!linhas.empty()) cdsPesquisa.AppendRecords(std::move(linhas));
  if (OrdenaGridAposPesquisa()) cdsPesquisa.SetIndexFieldNames("CODIGOEXTERNO");
  PosicionaGrid(ValorCampoChaveMasterEmEdicao);
  Grid()->resizeColumnsToContents();
  Grid()->setFocus();
  AposPesquisar();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// The key of the production the ribbon actions work on, or 0 when the list is closed, empty or has
// no current line. Callers treat anything not above 0 as no selection.
std::int64_t TForm_Cadastro_Producao::LinhaSelecionadaPesquisa() const {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return 0;
  return cdsPesquisa.FieldByName("CODIGO").AsInteger();
}

// The "Ferramentas" actions work on the line selected in the list, so the group is shown only
// while the search tab is in front.
void TForm_Cadastro_Producao::cxPageControl1Change() {
  ferramentas_->setVisible(PageControl()->currentWidget() == AbaPesquisa());
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
}

// ---------------------------------------------------------------- record

bool TForm_Cadastro_Producao::ValidaStatus() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return true;
  const auto recusa = TProducao::ValidaStatus(cdsPesquisa.FieldByName("STATUS").AsString());
  if (recusa.empty()) return true;
  API::Mensagem(recusa, TmAdvertencia);
  return false;
}

// The base class goes first, and the defaults are then written into the new record it has
// prepared: waiting status and today's date. Rows and inputs left from the production seen before
// are emptied, with the inputs' filter turned off so the last row edited no longer limits them.
void TForm_Cadastro_Producao::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  lblDataAutorizacao_->hide();
  edtDataAutorizacao_->hide();
  gbCancelado_->hide();
  Poe(cdsDados, "STATUS", Variant("G"));
  Poe(cdsDados, "DATACADASTRO", Variant(Date::Hoje()));
  cdsProducaoProduto.EmptyDataSet();
  cdsProducaoProdutoItem.SetFiltered(false);
  cdsProducaoProdutoItem.EmptyDataSet();
  MostraCabecalho();
  MostraPaginaLinhas();
}

// For a new production it goes straight to the first row's editor, since one cannot be saved
// without rows. For a stored one it reads rows and inputs and then numbers them; AtualizaControle
// has to follow CarregaDaProducao, because it matches the stored keys that were just loaded.
bool TForm_Cadastro_Producao::DepoisDeDeEditar() {
  TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  if (Incluindo) {
    IncluiProduto();
    return true;
  }
  TProducao producao;
  producao.SetCampo("CODIGO", cdsDados.FieldByName("CODIGO").Value());
  producao.CarregaProdutos();
  CarregaDaProducao(producao);
  AtualizaControle();
  MostraCabecalho();
  MostraPaginaLinhas();
  return true;
}

// A cancelled production shows the authorisation date as well as the cancellation box, since
// CancelaProducao only accepts one that had been produced. A waiting one shows neither.
void TForm_Cadastro_Producao::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  const std::string s = cdsDados.FieldByName("STATUS").AsString();
  gbCancelado_->setVisible(s == "C");
  lblDataAutorizacao_->setVisible(s == "C" || s == "A");
  edtDataAutorizacao_->setVisible(s == "C" || s == "A");
}

// Copies the values once, so it has to be called again after cdsDados changes; the fields do not
// follow the record by themselves.
void TForm_Cadastro_Producao::MostraCabecalho() {
  edtCodigo_->setText(QString::fromStdString(cdsDados.FieldByName("CODIGOEXTERNO").AsString()));
  edtDataProducao_->setText(QString::fromStdString(cdsDados.FieldByName("DATACADASTRO").AsDate().ToString()));
  edtDataAutorizacao_->setText(QString::fromStdString(cdsDados.FieldByName("DATAAUTORIZACAO").AsDate().ToString()));
  edtStatus_->setText(QString::fromStdString(StatusTexto(cdsDados.FieldByName("STATUS").AsString())));
  edtDataCancelamento_->setText(
      QString::fromStdString(cdsDados.FieldByName("DATACANCELAMENTO").AsDate().ToString()));
  edtMotivo_->setText(QString::fromStdString(cdsDados.FieldByName("MOTIVO").AsString()));
}

// Rows and inputs of a production read by the record layer into the window's tables.
void TForm_Cadastro_Producao::CarregaDaProducao(const TClasseBase& producao) {
  // The cast is unchecked: callers must pass a TProducao whose CarregaProdutos has already run,
  // otherwise there are no rows to copy.
  const auto& p = static_cast<const TProducao&>(producao);
  cdsProducaoProduto.EmptyDataSet();
  cdsProducaoProdutoItem.SetFiltered(false);
  cdsProducaoProdutoItem.EmptyDataSet();
  // Copies by field name whatever the source has, leaving the window's own columns empty, then
  // looks up unit and location names from their keys. The target stays in insert state, so the
  // caller can complete the record and must post it.
  auto copia = [this](const TClasseBase& de, qv::data::DataSet& para) {
    para.Append();
    for (int i = 0; i < para.FieldCount(); ++i) {
      auto& f = para.Fields(i);
      if (de.CampoExiste(f.FieldName())) f.SetValue(de.GetCampo(f.FieldName()));
    }
    Poe(para, "UNIDADE", Variant(Texto(cdsComboUnidadeMedida, para.FieldByName("CODUNIDADE").AsInteger(), "UNIDADE")));
    Poe(para, "NOMEESTOQUE",
        Variant(Texto(cdsLocalEstoque, para.FieldByName("LOCALESTOQUE").AsInteger(), "DESCRICAO")));
  };
  for (const auto& linha : p.ListaProducaoProduto) {
    copia(*linha, cdsProducaoProduto);
    CalculaLinha();
    cdsProducaoProduto.Post();
    for (const auto& i : linha->Itens()) {
      copia(*i, cdsProducaoProdutoItem);
      // The supplier of the lot has another name in the stored input, so the copy by name misses
      // it and it is carried over by hand.
      if (i->CampoExiste("FORNECEDOR")) Poe(cdsProducaoProdutoItem, "NOMEFORNECEDOR", i->GetCampo("FORNECEDOR"));
      CalculaInsumo();
      cdsProducaoProdutoItem.Post();
    }
  }
  cdsProducaoProduto.First();
}

// Numbers the rows from 1 in table order and gives each input its row's number, found through the
// stored key. Rows with keys 70 and 85 become 1 and 2, and an input whose CODIGOPRODUCAOPRODUTO is
// 85 gets 2. It works only straight after loading: rows not yet saved have no key to tell them
// apart, so ExcluiProduto renumbers in another way.
void TForm_Cadastro_Producao::AtualizaControle() {
  cdsProducaoProdutoItem.SetFiltered(false);
  int posicao = 0;
  for (cdsProducaoProduto.First(); !cdsProducaoProduto.Eof(); cdsProducaoProduto.Next()) {
    ++posicao;
    const auto chave = cdsProducaoProduto.FieldByName("CODIGO").AsInteger();
    cdsProducaoProduto.Edit();
    Poe(cdsProducaoProduto, "CONTROLE", Variant(static_cast<std::int64_t>(posicao)));
    cdsProducaoProduto.Post();
    for (cdsProducaoProdutoItem.First(); !cdsProducaoProdutoItem.Eof(); cdsProducaoProdutoItem.Next())
      if (cdsProducaoProdutoItem.FieldByName("CODIGOPRODUCAOPRODUTO").AsInteger() == chave) {
        cdsProducaoProdutoItem.Edit();
        Poe(cdsProducaoProdutoItem, "CONTROLE", Variant(static_cast<std::int64_t>(posicao)));
        cdsProducaoProdutoItem.Post();
      }
  }
  cdsProducaoProduto.First();
}

// The production's rows, each with its inputs tied by CONTROLE, from the window's tables.
void TForm_Cadastro_Producao::PreencheRegistro() {
  auto* p = dynamic_cast<TProducao*>(ObjetoEdit.get());
  if (!p) throw qv::core::AppError("Produção não carregada");
  p->ListaProducaoProduto.clear();
  p->LimpaItens();
  p->LimpaItensOld();
  // The inputs of every row are needed here, while the filter may still be set to the last row
  // edited. With it on, the other rows would be saved without inputs.
  cdsProducaoProdutoItem.SetFiltered(false);
  for (cdsProducaoProduto.First(); !cdsProducaoProduto.Eof(); cdsProducaoProduto.Next()) {
    auto linha = std::make_shared<TClasseBase>("TProducaoProduto");
    linha->ClientDatasetToObjeto(cdsProducaoProduto);
    const auto controle = cdsProducaoProduto.FieldByName("CONTROLE").AsInteger();
    for (cdsProducaoProdutoItem.First(); !cdsProducaoProdutoItem.Eof(); cdsProducaoProdutoItem.Next()) {
      if (cdsProducaoProdutoItem.FieldByName("CONTROLE").AsInteger() != controle) continue;
      auto insumo = std::make_shared<TClasseBase>("TProducaoProdutoItem");
      insumo->ClientDatasetToObjeto(cdsProducaoProdutoItem);
      // No lot is stored as null and not as 0, so that the input does not point to a lot with key
      // 0.
      if (cdsProducaoProdutoItem.FieldByName("CODLOTE").AsInteger() <= 0) insumo->SetCampo("CODLOTE", Variant::Null());
      linha->AddItem(std::move(insumo));
    }
    p->ListaProducaoProduto.push_back(std::move(linha));
  }
  p->SubstituiProdutos = true;
}

void TForm_Cadastro_Producao::InsereItem() { PreencheRegistro(); }
void TForm_Cadastro_Producao::AlteraItem() { PreencheRegistro(); }

void TForm_Cadastro_Producao::Incluir() {
  // A row still open in the editor is not yet posted, so the user is taken back to it to save or
  // cancel it first. The exception leaves before the base class's Incluir runs.
  if (LinhaAberta()) {
    API::Mensagem("Confirme o lançamento do produto!", TmAviso);
    MostraPaginaLinha();
    throw qv::core::SilentAbort();
  }
  if (cdsProducaoProduto.IsEmpty()) {
    API::Mensagem("Insira pelo menos um produto!", TmAviso);
    throw qv::core::SilentAbort();
  }
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_Producao::Gravar() {
  if (LinhaAberta()) {
    API::Mensagem("Confirme o lançamento do produto!", TmAviso);
    MostraPaginaLinha();
    throw qv::core::SilentAbort();
  }
  if (cdsProducaoProduto.IsEmpty()) {
    API::Mensagem("Insira pelo menos um produto!", TmAviso);
    throw qv::core::SilentAbort();
  }
  // Checked again at saving, in addition to the same two checks on rows that Incluir makes,
  // because here the production already exists and its status may no longer allow changes.
  if (!ValidaStatus()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

bool TForm_Cadastro_Producao::Excluir() {
  if (!ValidaStatus()) return false;
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

// The open input is cancelled before the row it belongs to, and the product box is put back so
// that the next row opened does not find the page showing the input editor.
void TForm_Cadastro_Producao::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  if (InsumoAberto()) cdsProducaoProdutoItem.Cancel();
  if (LinhaAberta()) cdsProducaoProduto.Cancel();
  ExibeEdicaoInsumo(false);
  MostraPaginaLinhas();
}

// ---------------------------------------------------------------- row editor

bool TForm_Cadastro_Producao::LinhaAberta() const { return EmEdicao(cdsProducaoProduto); }
bool TForm_Cadastro_Producao::InsumoAberto() const { return EmEdicao(cdsProducaoProdutoItem); }
bool TForm_Cadastro_Producao::EditandoLinha() const { return paginas_->currentWidget() == tabDadosProducaoItem_; }
bool TForm_Cadastro_Producao::EditandoInsumo() const { return !gbItem_->isHidden(); }

// The open-row test matters for the first row of a production: while it is being inserted it has a
// number although the table may still count as empty. Returns 0 when there is no row, a number no
// row uses because numbering starts at 1.
std::int64_t TForm_Cadastro_Producao::LinhaControle() const {
  return cdsProducaoProduto.Active() && (LinhaAberta() || !cdsProducaoProduto.IsEmpty())
             ? cdsProducaoProduto.FieldByName("CONTROLE").AsInteger()
             : 0;
}

double TForm_Cadastro_Producao::QuantidadeLinha() const {
  return cdsProducaoProduto.FieldByName("QUANTIDADE").AsFloat();
}

void TForm_Cadastro_Producao::MostraPaginaLinhas() {
  paginas_->setCurrentWidget(tabDadosProducao_);
  PaginasDados()->setCurrentWidget(PaginaDados());
}

void TForm_Cadastro_Producao::MostraPaginaLinha() {
  PageControl()->setCurrentWidget(AbaDados());
  PaginasDados()->setCurrentWidget(PaginaDados());
  paginas_->setCurrentWidget(tabDadosProducaoItem_);
}

// Leaves visible just the inputs of one row. The loops over the inputs in the row editor, such as
// recalculating, adding up costs or deleting, depend on this filter being set to the open row;
// without it they would touch the other rows' inputs. An input without a number counts as 0.
void TForm_Cadastro_Producao::FiltraInsumos(std::int64_t controle) {
  cdsProducaoProdutoItem.SetFilter(
      [controle](const qv::data::Registro& r) { return r["CONTROLE"].TryInt64().value_or(0) == controle; });
  cdsProducaoProdutoItem.SetFiltered(true);
  cdsProducaoProdutoItem.First();
}

// The first location marked as main, else the one selected in the row's combo, else 0. It moves
// the cursor of cdsLocalEstoque.
std::int64_t TForm_Cadastro_Producao::LocalPrincipal() {
  for (cdsLocalEstoque.First(); !cdsLocalEstoque.Eof(); cdsLocalEstoque.Next())
    if (cdsLocalEstoque.FieldByName("PRINCIPAL").AsString() == "S") return cdsLocalEstoque.FieldByName("CODIGO").AsInteger();
  return cmbEstoque_->currentIndex() >= 0 ? cmbEstoque_->currentData().toLongLong() : 0;
}

void TForm_Cadastro_Producao::SelecionaLocal(QComboBox* combo, std::int64_t local) {
  // findData returns -1 for a location that is not in the combo, and index -1 leaves it with
  // nothing selected instead of showing a wrong location. The key is wrapped as qlonglong, the
  // type the items were added with.
  combo->setCurrentIndex(combo->findData(QVariant::fromValue<qlonglong>(local)));
}

// The row editor's fields from the row.
void TForm_Cadastro_Producao::LeLinha() {
  // From here to the end the editors' handlers ignore changes, so filling the fields does not
  // write to the row. Any early return added in between must switch lendo_ off again, or the
  // user's typing would stop reaching the tables.
  lendo_ = true;
  auto& r = cdsProducaoProduto;
  edtProduto_->setText(r.FieldByName("CODIGOEXTERNOPRODUTO").IsNull()
                           ? QString()
                           : QString::fromStdString(r.FieldByName("CODIGOEXTERNOPRODUTO").AsString()));
  edtNomeProduto_->setText(QString::fromStdString(r.FieldByName("NOMEPRODUTO").AsString()));
  dbEditQuantidadeProduto_->setValue(r.FieldByName("QUANTIDADE").AsFloat());
  edtCustoUnitario_->setText(Br(r.FieldByName("CUSTOUNITARIO").AsFloat(), 2));
  edtCustoTotal_->setText(Br(r.FieldByName("CUSTOTOTAL").AsFloat(), 2));
  const Date fabricacao = r.FieldByName("DATAFABRICACAO").AsDate();
  dtpFabricacao_->setDate(fabricacao.IsZero() ? QDate::currentDate() : qv::core::gui::ParaQDate(fabricacao));
  SelecionaLocal(cmbEstoque_, r.FieldByName("LOCALESTOQUE").AsInteger());
  edtDiasValidade_->setValue(qv::text::Estreito<int>(r.FieldByName("DIASVALIDADE").AsInteger(), "DIASVALIDADE"));
  edtLote_->setText(QString::fromStdString(r.FieldByName("LOTE").AsString()));
  edtDataValidade_->setText(QString::fromStdString(r.FieldByName("DATAVALIDADE").AsDate().ToString()));
  lendo_ = false;
}

// Works out the row's total and expiry date, and has to run while the row is open because it
// writes to it. 10 units at 2.50 give 25.00; made on 10 March with 30 days of validity, it expires
// on 9 April. With no days or no manufacture date the expiry is cleared, so an old date does not
// remain.
void TForm_Cadastro_Producao::CalculaLinha() {
  auto& r = cdsProducaoProduto;
  Poe(r, "CUSTOTOTAL", Variant(r.FieldByName("QUANTIDADE").AsFloat() * r.FieldByName("CUSTOUNITARIO").AsFloat()));
  const auto dias = r.FieldByName("DIASVALIDADE").AsInteger();
  const Date fabricacao = r.FieldByName("DATAFABRICACAO").AsDate();
  if (dias >= 1 && !fabricacao.IsZero())
    Poe(r, "DATAVALIDADE", Variant(fabricacao.AddDias(static_cast<int>(dias))));
  else
    r.FieldByName("DATAVALIDADE").Clear();
  if (edtDataValidade_) edtDataValidade_->setText(QString::fromStdString(r.FieldByName("DATAVALIDADE").AsDate().ToString()));
}

// Writes the cost and the type's text into the current input, which must be open. CUSTOTOTAL is
// what CalculaCustoProduto later adds up, so call this after any change to quantity or unit cost.
void TForm_Cadastro_Producao::CalculaInsumo() {
  auto& i = cdsProducaoProdutoItem;
  Poe(i, "CUSTOTOTAL", Variant(i.FieldByName("QUANTIDADE").AsFloat() * i.FieldByName("CUSTOUNITARIO").AsFloat()));
  Poe(i, "TIPOSTR", Variant(Texto(cdsProduto_tipo, i.FieldByName("TIPO").AsInteger(), "DESCRICAO")));
}

void TForm_Cadastro_Producao::IncluiProduto() {
  // One row at a time: the open one is saved or cancelled first.
  if (LinhaAberta()) return;
  edtProduto_->setReadOnly(false);
  btnPesquisaProduto_->show();
  ExibeEdicaoInsumo(false);
  MostraPaginaLinha();
  // Taken before the append, so with three rows the new one gets 4. This stays unique because
  // ExcluiProduto closes the gaps in the numbering.
  const auto posicao = static_cast<std::int64_t>(cdsProducaoProduto.RecordCount() + 1);
  cdsProducaoProduto.Append();
  Poe(cdsProducaoProduto, "CONTROLE", Variant(posicao));
  const auto principal = LocalPrincipal();
  Poe(cdsProducaoProduto, "LOCALESTOQUE", Variant(principal));
  Poe(cdsProducaoProduto, "NOMEESTOQUE", Variant(Texto(cdsLocalEstoque, principal, "DESCRICAO")));
  Poe(cdsProducaoProduto, "CUSTOUNITARIO", Variant(0.0));
  // No input has the new number yet, so the list starts empty instead of showing those of the row
  // edited before.
  FiltraInsumos(posicao);
  LeLinha();
  edtProduto_->setFocus();
}

// Puts a product into the open row and replaces its inputs with the product's composition. A typed
// code that finds nothing does not fail: the search window opens, as it does for an empty code.
// Leaving that window without a choice keeps the row as it was.
void TForm_Cadastro_Producao::PesquisaProdutoComposto(const QString& codigo) {
  if (!LinhaAberta()) return;
  std::unique_ptr<TClasseBase> produto;
  {
    const qv::core::gui::EsperaAberta espera("Obtendo dados.");
    auto busca = std::make_unique<TClasseBase>("TProduto");
    busca->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
    busca->SetFiltro("TIPO", qv::core::tcIgual, Variant(std::int64_t{4}), {}, true);
    busca->SetFiltro("GERAPRODUCAOAUTOMATICA", qv::core::tcIgual, Variant("N"), {}, true);
    if (!codigo.trimmed().isEmpty()) {
      busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo.trimmed().toLongLong()));
      if (busca->Read() && busca->GetCampo("CODIGO").TryInt64().value_or(0) > 0) produto = std::move(busca);
      else busca->LimpaFiltro();
    }
    if (!produto) {
      // The wait screen is closed before the search window opens, since the user has to work in
      // that window.
      API::TelaEspera(false);
      produto = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
    }
  }
  if (!produto || produto->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  const auto chave = produto->GetCampo("CODIGO").TryInt64().value_or(0);
  auto& r = cdsProducaoProduto;
  const auto controle = r.FieldByName("CONTROLE").AsInteger();
  const auto principal = LocalPrincipal();
  Poe(r, "CODPRODUTO", Variant(chave));
  Poe(r, "NOMEPRODUTO", produto->GetCampo("DESCRICAO"));
  Poe(r, "CODIGOEXTERNOPRODUTO", produto->GetCampo("CODIGOEXTERNO"));
  Poe(r, "LOCALESTOQUE", Variant(principal));
  Poe(r, "NOMEESTOQUE", Variant(Texto(cdsLocalEstoque, principal, "DESCRICAO")));
  Poe(r, "DIASVALIDADE", produto->GetCampo("DIASVALIDADE"));
  Poe(r, "DATAFABRICACAO", Variant(Date::Hoje()));
  Poe(r, "CODUNIDADE", produto->GetCampo("CODUNIDADESAIDA"));
  Poe(r, "UNIDADE", Variant(Texto(cdsComboUnidadeMedida, produto->GetCampo("CODUNIDADESAIDA").TryInt64().value_or(0),
                                  "UNIDADE")));
  // The row starts with 1 unit, so each input's total quantity equals its unit quantity, and the
  // sum of the inputs' costs is already the cost of one unit. Inputs of 0.5 at 10.00 and 2 at 3.00
  // give 5.00 + 6.00 = 11.00.
  Poe(r, "QUANTIDADE", Variant(1.0));

  // The composition replaces whatever inputs the row had.
  FiltraInsumos(controle);
  // Deletes from the front until the filtered list is empty, which avoids moving forward over
  // records that are disappearing. The filter set just above is what keeps the other rows' inputs
  // out of this.
  while (!cdsProducaoProdutoItem.IsEmpty()) {
    cdsProducaoProdutoItem.First();
    cdsProducaoProdutoItem.Delete();
  }
  TClasseBase composicao("TProdutoInsumo");
  composicao.SetFiltro("CODPRODUTO", qv::core::tcIgual, Variant(chave));
  auto linhas = composicao.BDToList();
  // Sorted by key, so the inputs appear in the same order each time the product is picked.
  std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("CODIGO").TryInt64().value_or(0) < b->GetCampo("CODIGO").TryInt64().value_or(0);
  });
  double custo = 0;
  for (const auto& c : linhas) {
    auto& i = cdsProducaoProdutoItem;
    i.Append();
    Poe(i, "CONTROLE", Variant(controle));
    Poe(i, "CODPRODUTO", c->GetCampo("CODPRODUTOINSUMO"));
    Poe(i, "CODIGOEXTERNOPRODUTO", c->GetCampo("CODIGOEXTERNOPRODUTO"));
    Poe(i, "NOMEPRODUTO", c->GetCampo("NOMEPRODUTO"));
    Poe(i, "CODUNIDADE", c->GetCampo("UNIDADE"));
    Poe(i, "UNIDADE", Variant(Texto(cdsComboUnidadeMedida, c->GetCampo("UNIDADE").TryInt64().value_or(0), "UNIDADE")));
    Poe(i, "TIPO", c->GetCampo("TIPO"));
    Poe(i, "QUANTIDADE", c->GetCampo("QUANTIDADE"));
    Poe(i, "QUANTIDADEUNITARIA", c->GetCampo("QUANTIDADE"));
    Poe(i, "PERMITEALTERAR", c->GetCampo("PERMITEALTERAR"));
    Poe(i, "CUSTOUNITARIO", Variant(c->GetCampo("CUSTO").TryDouble().value_or(0)));
    Poe(i, "LOCALESTOQUE", Variant(principal));
    Poe(i, "NOMEESTOQUE", Variant(Texto(cdsLocalEstoque, principal, "DESCRICAO")));
    CalculaInsumo();
    custo += i.FieldByName("CUSTOTOTAL").AsFloat();
    i.Post();
  }
  Poe(r, "CUSTOUNITARIO", Variant(qv::core::API::Arredonda(custo)));
  CalculaLinha();
  LeLinha();
  // Once a product is set its code is locked. The search button stays visible on a new row, and
  // another choice replaces the inputs again.
  edtProduto_->setReadOnly(true);
  cdsProducaoProdutoItem.First();
  dbEditQuantidadeProduto_->setFocus();
}

// Opens the current row for editing with its product fixed: the code is read-only and the search
// button hidden. The filter is set before the page is shown, so the grid lists this row's inputs.
void TForm_Cadastro_Producao::AlteraProduto() {
  if (cdsProducaoProduto.IsEmpty()) return;
  cdsProducaoProduto.Edit();
  edtProduto_->setReadOnly(true);
  btnPesquisaProduto_->hide();
  FiltraInsumos(cdsProducaoProduto.FieldByName("CONTROLE").AsInteger());
  ExibeEdicaoInsumo(false);
  LeLinha();
  MostraPaginaLinha();
  cxGrid3_->setFocus();
}

// The unit quantity is the reference and the total follows it: 0.25 per unit in a row of 10 gives
// 2.5, and changing the row to 20 gives 5. A row quantity of zero or less leaves the inputs as
// they are. The position in the list is put back afterwards, because the loop moves it and the
// user may have an input selected.
void TForm_Cadastro_Producao::RecalculaQuantidadeInsumos() {
  if (!LinhaAberta()) return;
  const double q = QuantidadeLinha();
  if (q <= 0) return;
  const int atual = cdsProducaoProdutoItem.RecNo();
  for (cdsProducaoProdutoItem.First(); !cdsProducaoProdutoItem.Eof(); cdsProducaoProdutoItem.Next()) {
    cdsProducaoProdutoItem.Edit();
    Poe(cdsProducaoProdutoItem, "QUANTIDADE",
        Variant(q * cdsProducaoProdutoItem.FieldByName("QUANTIDADEUNITARIA").AsFloat()));
    CalculaInsumo();
    cdsProducaoProdutoItem.Post();
  }
  if (atual > 0) cdsProducaoProdutoItem.SetRecNo(atual);
  CalculaLinha();
}

// The inputs are recalculated first, because the quantity may have been typed without its editing
// having been finished. A refusal leaves the row open with the cursor on the field to correct.
// After posting, CalculaCustoProduto derives the row's cost from those updated inputs.
void TForm_Cadastro_Producao::SalvaProduto() {
  if (!LinhaAberta()) return;
  RecalculaQuantidadeInsumos();
  if (cdsProducaoProduto.FieldByName("CODPRODUTO").AsInteger() <= 0) {
    API::Mensagem("Selecione um produto.", TmAviso);
    edtProduto_->setFocus();
    return;
  }
  if (QuantidadeLinha() <= 0) {
    API::Mensagem("Quantidade inválida.", TmAviso);
    dbEditQuantidadeProduto_->setFocus();
    return;
  }
  CalculaLinha();
  cdsProducaoProduto.Post();
  CalculaCustoProduto();
  MostraPaginaLinhas();
}

void TForm_Cadastro_Producao::CancelaProduto() {
  if (InsumoAberto()) cdsProducaoProdutoItem.Cancel();
  ExibeEdicaoInsumo(false);
  // The state has to be read before the row is cancelled, since cancelling changes it. Inputs of a
  // row that was never posted are removed; otherwise they would stay behind with its number, and
  // the next new row would receive that number and those inputs.
  if (cdsProducaoProduto.State() == DataSetState::dsInsert) {
    while (!cdsProducaoProdutoItem.IsEmpty()) {
      cdsProducaoProdutoItem.First();
      cdsProducaoProdutoItem.Delete();
    }
  }
  if (LinhaAberta()) cdsProducaoProduto.Cancel();
  MostraPaginaLinhas();
}

void TForm_Cadastro_Producao::ExcluiProduto() {
  if (LinhaAberta() || cdsProducaoProduto.IsEmpty()) return;
  const auto lembrado = cdsProducaoProduto.FieldByName("CONTROLE").AsInteger();
  // The inputs go before the row, while its number is still known and can be filtered on.
  FiltraInsumos(lembrado);
  while (!cdsProducaoProdutoItem.IsEmpty()) {
    cdsProducaoProdutoItem.First();
    cdsProducaoProdutoItem.Delete();
  }
  cdsProducaoProduto.Delete();
  // The rows after it move up one place, and their inputs follow them.
  std::int64_t posicao = 0;
  for (cdsProducaoProduto.First(); !cdsProducaoProduto.Eof(); cdsProducaoProduto.Next()) {
    ++posicao;
    const auto anterior = cdsProducaoProduto.FieldByName("CONTROLE").AsInteger();
    // Going in ascending order, the number a row moves to is already free. After deleting row 2 of
    // 4, row 3 becomes 2 and then row 4 becomes 3; in the opposite order 4 would become 3 first
    // and its inputs would mix with those of the row still numbered 3.
    if (anterior == posicao) continue;
    cdsProducaoProduto.Edit();
    Poe(cdsProducaoProduto, "CONTROLE", Variant(posicao));
    cdsProducaoProduto.Post();
    // The filter still selects the deleted row's number, so it must be off for the inputs of the
    // rows that move to be found.
    cdsProducaoProdutoItem.SetFiltered(false);
    for (cdsProducaoProdutoItem.First(); !cdsProducaoProdutoItem.Eof(); cdsProducaoProdutoItem.Next())
      if (cdsProducaoProdutoItem.FieldByName("CONTROLE").AsInteger() == anterior) {
        cdsProducaoProdutoItem.Edit();
        Poe(cdsProducaoProdutoItem, "CONTROLE", Variant(posicao));
        cdsProducaoProdutoItem.Post();
      }
  }
  cdsProducaoProdutoItem.SetFiltered(false);
  // Selects the row that took the deleted one's place. When the last row was deleted no row has
  // that number, and the cursor goes to the first.
  if (!cdsProducaoProduto.Locate("CONTROLE", {Variant(lembrado)})) cdsProducaoProduto.First();
}

// Adds up the costs of the filtered inputs and derives the row's unit cost from that total and its
// quantity. The filter must be on this row. The row is always posted at the end, even if it was
// open on entry, so a caller that wants to go on editing has to open it again.
void TForm_Cadastro_Producao::CalculaCustoProduto() {
  if (!cdsProducaoProduto.Active() || (cdsProducaoProduto.IsEmpty() && !LinhaAberta())) return;
  double total = 0;
  for (cdsProducaoProdutoItem.First(); !cdsProducaoProdutoItem.Eof(); cdsProducaoProdutoItem.Next())
    total += cdsProducaoProdutoItem.FieldByName("CUSTOTOTAL").AsFloat();
  if (!LinhaAberta()) cdsProducaoProduto.Edit();
  // A row quantity of 0 has no unit cost to derive: the cost stays as it was.
  Poe(cdsProducaoProduto, "CUSTOUNITARIO",
      Variant(TProducao::CustoLinha(total, QuantidadeLinha(), cdsProducaoProduto.FieldByName("CUSTOUNITARIO").AsFloat())));
  CalculaLinha();
  cdsProducaoProduto.Post();
  edtCustoUnitario_->setText(Br(cdsProducaoProduto.FieldByName("CUSTOUNITARIO").AsFloat(), 2));
  edtCustoTotal_->setText(Br(cdsProducaoProduto.FieldByName("CUSTOTOTAL").AsFloat(), 2));
}

// ---------------------------------------------------------------- input editor

void TForm_Cadastro_Producao::ExibeEdicaoInsumo(bool exibe) {
  gbProduto_->setVisible(!exibe);
  gbProdutoBotoes_->setVisible(!exibe);
  gbItem_->setVisible(exibe);
  gbItemBotoes_->setVisible(exibe);
  cxGrid3_->setEnabled(!exibe);
}

// Fills the input editors with the handlers silenced by lendo_, as LeLinha does for the row.
// Missing quantities are shown as 1, but only on screen: the record is not changed here.
void TForm_Cadastro_Producao::LeInsumo() {
  lendo_ = true;
  auto& i = cdsProducaoProdutoItem;
  edtCodigoProdutoInsumo_->setText(i.FieldByName("CODIGOEXTERNOPRODUTO").IsNull()
                                       ? QString()
                                       : QString::fromStdString(i.FieldByName("CODIGOEXTERNOPRODUTO").AsString()));
  edtNomeInsumo_->setText(QString::fromStdString(i.FieldByName("NOMEPRODUTO").AsString()));
  SelecionaLocal(dblEstoqueInsumo_, i.FieldByName("LOCALESTOQUE").AsInteger());
  dbEditQuantidade_->setValue(i.FieldByName("QUANTIDADE").IsNull() ? 1 : i.FieldByName("QUANTIDADE").AsFloat());
  dbEditQuantidadeUnitaria_->setValue(
      i.FieldByName("QUANTIDADEUNITARIA").IsNull() ? 1 : i.FieldByName("QUANTIDADEUNITARIA").AsFloat());
  edtCustoInsumo_->setText(Br(i.FieldByName("CUSTOUNITARIO").AsFloat(), 2));
  edtCustoTotalInsumo_->setText(Br(i.FieldByName("CUSTOTOTAL").AsFloat(), 2));
  edtProdutoloteitem_->setText(QString::fromStdString(i.FieldByName("LOTE").AsString()));
  edtFornecedorLote_->setText(QString::fromStdString(i.FieldByName("NOMEFORNECEDOR").AsString()));
  edtFabricacaoLote_->setText(QString::fromStdString(i.FieldByName("DATAFABRICACAO").AsDate().ToString()));
  edtValidadeLote_->setText(QString::fromStdString(i.FieldByName("DATAVALIDADE").AsDate().ToString()));
  lendo_ = false;
}

// Shows 0 when no balances are loaded or the product has none at the chosen location.
void TForm_Cadastro_Producao::MostraEstoqueInsumo() {
  double saldo = 0;
  const auto local = dblEstoqueInsumo_->currentData().toLongLong();
  if (cdsLocalEstoqueInsumo.Active())
    for (cdsLocalEstoqueInsumo.First(); !cdsLocalEstoqueInsumo.Eof(); cdsLocalEstoqueInsumo.Next())
      if (cdsLocalEstoqueInsumo.FieldByName("CODLOCALESTOQUE").AsInteger() == local)
        saldo = cdsLocalEstoqueInsumo.FieldByName("QUANTIDADE").AsFloat();
  edtQuantidadeEstoque_->setText(Br(saldo, 3));
}

void TForm_Cadastro_Producao::IncluiInsumo() {
  // Without a product the row has no composition to add to, so nothing happens until one is
  // chosen.
  if (cdsProducaoProduto.FieldByName("CODPRODUTO").AsInteger() <= 0) return;
  if (!LinhaAberta()) cdsProducaoProduto.Edit();
  ExibeEdicaoInsumo(true);
  SelecionaQuantidadeUnitaria();
  auto& i = cdsProducaoProdutoItem;
  i.Append();
  Poe(i, "CONTROLE", Variant(LinhaControle()));
  // Inputs added by hand may be changed and removed later; AlteraInsumo and ExcluiInsumo refuse
  // any that do not hold "S" here. The input starts at the row's own stock location.
  Poe(i, "PERMITEALTERAR", Variant("S"));
  Poe(i, "LOCALESTOQUE", cdsProducaoProduto.FieldByName("LOCALESTOQUE").Value());
  Poe(i, "NOMEESTOQUE", cdsProducaoProduto.FieldByName("NOMEESTOQUE").Value());
  // Drops the balances of the last input's product, so choosing a location before a product does
  // not show another product's stock.
  cdsLocalEstoqueInsumo.Close();
  edtCodigoProdutoInsumo_->setReadOnly(false);
  btnPesquisaInsumo_->show();
  LeInsumo();
  edtQuantidadeEstoque_->setText(Br(0, 3));
  edtCodigoProdutoInsumo_->setFocus();
}

// Puts a product into the open input. Unlike the search for the row's product, a typed code that
// is not found raises an error instead of opening the search window. The same filters apply to
// both ways in.
void TForm_Cadastro_Producao::PesquisaInsumo(const QString& codigo) {
  if (!InsumoAberto()) return;
  auto busca = std::make_unique<TClasseBase>("TProduto");
  busca->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
  std::vector<Variant> excluidos{Variant(std::int64_t{7}), Variant(std::int64_t{8}), Variant(std::int64_t{100})};
  busca->SetFiltroLista("TIPO", qv::core::tcNotIn, qv::core::TFiltro::GeraArrayFiltro(excluidos, qv::core::ftInteger),
                        true);
  // Leaves out the row's own product, so that a product cannot be an input of itself.
  busca->SetFiltro("CODIGO", qv::core::tcDiferente, cdsProducaoProduto.FieldByName("CODPRODUTO").Value(), {}, true);
  std::unique_ptr<TClasseBase> produto;
  if (codigo.trimmed().isEmpty()) {
    produto = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  } else {
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo.trimmed().toLongLong()));
    if (!busca->Read() || busca->GetCampo("CODIGO").TryInt64().value_or(0) <= 0)
      throw qv::core::AppError("Atenção\nProduto não encontrado");
    produto = std::move(busca);
  }
  if (!produto || produto->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  auto& i = cdsProducaoProdutoItem;
  Poe(i, "CODPRODUTO", produto->GetCampo("CODIGO"));
  Poe(i, "NOMEPRODUTO", produto->GetCampo("DESCRICAO"));
  Poe(i, "CODIGOEXTERNOPRODUTO", produto->GetCampo("CODIGOEXTERNO"));
  Poe(i, "CUSTOUNITARIO", Variant(produto->GetCampo("CUSTO").TryDouble().value_or(0)));
  Poe(i, "TIPO", produto->GetCampo("TIPO"));
  Poe(i, "GERAPRODUCAOAUTOMATICA", produto->GetCampo("GERAPRODUCAOAUTOMATICA"));
  Poe(i, "CODUNIDADE", produto->GetCampo("CODUNIDADESAIDA"));
  Poe(i, "UNIDADE", Variant(Texto(cdsComboUnidadeMedida, produto->GetCampo("CODUNIDADESAIDA").TryInt64().value_or(0),
                                  "UNIDADE")));
  Poe(i, "LOCALESTOQUE", cdsProducaoProduto.FieldByName("LOCALESTOQUE").Value());
  Poe(i, "NOMEESTOQUE", cdsProducaoProduto.FieldByName("NOMEESTOQUE").Value());
  Poe(i, "QUANTIDADE", Variant(1.0));
  // Run before LeInsumo so the editors show final values. In unit mode it replaces the 1 just
  // written with row quantity times unit quantity: in a row of 10, a new input gets 1 per unit and
  // 10 in total.
  CalculaQuantidadeInsumo();
  ComboGrid("TEstoque", cdsLocalEstoqueInsumo, produto->GetCampo("CODIGO"), "CODPRODUTO");
  LeInsumo();
  MostraEstoqueInsumo();
}

void TForm_Cadastro_Producao::AlteraInsumo() {
  if (cdsProducaoProdutoItem.IsEmpty() || InsumoAberto()) return;
  if (cdsProducaoProdutoItem.FieldByName("PERMITEALTERAR").AsString() != "S") {
    API::Mensagem("Produto não pode ser alterado da composição.\nCaso necessário habilite a opção \"Permite Alterar "
                  "Quantidade\" no cadastro do produto composto.",
                  TmAviso);
    return;
  }
  const qv::core::gui::EsperaAberta espera("Obtendo Dados.");
  ComboGrid("TEstoque", cdsLocalEstoqueInsumo, cdsProducaoProdutoItem.FieldByName("CODPRODUTO").Value(), "CODPRODUTO");
  // The row must be open as well, because saving the input changes the row's cost. On this page it
  // normally is already.
  if (!LinhaAberta()) cdsProducaoProduto.Edit();
  ExibeEdicaoInsumo(true);
  SelecionaQuantidadeUnitaria();
  cdsProducaoProdutoItem.Edit();
  edtCodigoProdutoInsumo_->setReadOnly(false);
  btnPesquisaInsumo_->show();
  LeInsumo();
  MostraEstoqueInsumo();
  edtCodigoProdutoInsumo_->setFocus();
}

// Makes the total quantity the one typed and locks the unit quantity. CalculaQuantidadeInsumo
// reads the check box to know which quantity to derive, so the boxes and the read-only flags must
// change together, here and in SelecionaQuantidadeUnitaria.
void TForm_Cadastro_Producao::SelecionaQuantidadeTotal() {
  cbQuantidade_->setChecked(true);
  cbQuantidadeUnitaria_->setChecked(false);
  dbEditQuantidade_->setReadOnly(false);
  dbEditQuantidadeUnitaria_->setReadOnly(true);
  dbEditQuantidade_->setFocus();
  dbEditQuantidade_->selectAll();
}

void TForm_Cadastro_Producao::SelecionaQuantidadeUnitaria() {
  cbQuantidadeUnitaria_->setChecked(true);
  cbQuantidade_->setChecked(false);
  dbEditQuantidadeUnitaria_->setReadOnly(false);
  dbEditQuantidade_->setReadOnly(true);
  dbEditQuantidadeUnitaria_->setFocus();
  dbEditQuantidadeUnitaria_->selectAll();
}

// Derives one quantity from the other according to the mode, then the cost. In unit mode, 0.25 in
// a row of 10 gives 2.5; in total mode the unit quantity comes from the total and the row's
// quantity. A quantity of 0 in the one being typed is replaced with 1.
void TForm_Cadastro_Producao::CalculaQuantidadeInsumo() {
  if (!InsumoAberto()) return;
  auto& i = cdsProducaoProdutoItem;
  const double linha = QuantidadeLinha();
  if (cbQuantidade_->isChecked()) {
    if (i.FieldByName("QUANTIDADE").AsFloat() == 0) Poe(i, "QUANTIDADE", Variant(1.0));
    // A row quantity of 0 gives no unit quantity: it stays as it was.
    Poe(i, "QUANTIDADEUNITARIA",
        Variant(TProducao::QuantidadeUnitaria(i.FieldByName("QUANTIDADE").AsFloat(), linha,
                                              i.FieldByName("QUANTIDADEUNITARIA").AsFloat())));
  } else {
    if (i.FieldByName("QUANTIDADEUNITARIA").AsFloat() == 0) Poe(i, "QUANTIDADEUNITARIA", Variant(1.0));
    Poe(i, "QUANTIDADE", Variant(linha * i.FieldByName("QUANTIDADEUNITARIA").AsFloat()));
  }
  CalculaInsumo();
  // The editors round to their own decimals, and lendo_ keeps that rounding out of the table. In a
  // row of 3 with 0.333333 per unit, the field shows 1,000 while the table keeps 0.999999.
  lendo_ = true;
  dbEditQuantidade_->setValue(i.FieldByName("QUANTIDADE").AsFloat());
  dbEditQuantidadeUnitaria_->setValue(i.FieldByName("QUANTIDADEUNITARIA").AsFloat());
  edtCustoTotalInsumo_->setText(Br(i.FieldByName("CUSTOTOTAL").AsFloat(), 2));
  lendo_ = false;
}

void TForm_Cadastro_Producao::PesquisaLoteInsumo() {
  if (!InsumoAberto()) return;
  if (cdsProducaoProdutoItem.FieldByName("CODPRODUTO").AsInteger() <= 0) {
    API::Mensagem("Selecione o produto primeiramente", TmAviso);
    return;
  }
  auto busca = std::make_unique<TClasseBase>("TEstoqueLote");
  // Offers only lots with a balance, of the input's product and at the input's location, so the
  // location should be chosen before the lot.
  busca->SetFiltro("QUANTIDADE", qv::core::tcMaiorQue, Variant(0.0), {}, true);
  busca->SetFiltro("CODPRODUTO", qv::core::tcIgual, cdsProducaoProdutoItem.FieldByName("CODPRODUTO").Value(), {}, true);
  busca->SetFiltro("CODLOCALESTOQUE", qv::core::tcIgual, cdsProducaoProdutoItem.FieldByName("LOCALESTOQUE").Value(), {},
                   true);
  const auto lote = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  if (!lote || lote->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  auto& i = cdsProducaoProdutoItem;
  Poe(i, "CODLOTE", lote->GetCampo("CODIGO"));
  Poe(i, "LOTE", lote->GetCampo("LOTE"));
  Poe(i, "DATAFABRICACAO", lote->GetCampo("DATAFABRICACAO"));
  Poe(i, "DATAVALIDADE", lote->GetCampo("DATAVALIDADE"));
  Poe(i, "NOMEFORNECEDOR", lote->GetCampo("NOMEFORNECEDOR"));
  LeInsumo();
}

void TForm_Cadastro_Producao::SalvaInsumo() {
  if (!InsumoAberto()) return;
  // Has to run before the switch to unit mode below: the calculation depends on the ticked box,
  // and switching first would work the total out from the old unit quantity and lose a total the
  // user had typed.
  CalculaQuantidadeInsumo();
  SelecionaQuantidadeUnitaria();
  auto& i = cdsProducaoProdutoItem;
  if (i.FieldByName("CODPRODUTO").AsInteger() <= 0 || i.FieldByName("QUANTIDADEUNITARIA").AsFloat() <= 0) {
    edtCodigoProdutoInsumo_->setFocus();
    return;
  }
  Poe(i, "CONTROLE", Variant(LinhaControle()));
  CalculaInsumo();
  i.Post();
  ExibeEdicaoInsumo(false);
  // Runs after the post, so the sum includes this input.
  CalculaCustoProduto();
  // The row stays open in the editor until it is saved.
  cdsProducaoProduto.Edit();
  LeLinha();
}

void TForm_Cadastro_Producao::CancelaInsumo() {
  ExibeEdicaoInsumo(false);
  if (InsumoAberto()) cdsProducaoProdutoItem.Cancel();
}

void TForm_Cadastro_Producao::ExcluiInsumo() {
  if (cdsProducaoProdutoItem.IsEmpty() || InsumoAberto()) return;
  if (cdsProducaoProdutoItem.FieldByName("PERMITEALTERAR").AsString() != "S") {
    API::Mensagem("Produto não pode ser excluído da composição.\nCaso necessário habilite a opção \"Permite Alterar "
                  "Quantidade\" no cadastro do produto composto.",
                  TmAviso);
    return;
  }
  cdsProducaoProdutoItem.Delete();
  // Remembered because CalculaCustoProduto posts the row. If it was open in the editor it is
  // opened again, so the user can go on editing it.
  const bool aberta = LinhaAberta();
  CalculaCustoProduto();
  if (aberta) cdsProducaoProduto.Edit();
  LeLinha();
}

// ---------------------------------------------------------------- actions

void TForm_Cadastro_Producao::GeraProducao() {
  const auto codigo = LinhaSelecionadaPesquisa();
  if (codigo <= 0 || !ValidaStatus()) return;
  bool produzida = false;
  {
    const qv::core::gui::EsperaAberta espera("Gerando Produção");
    produzida = TProducao::Produzir(codigo, [](const std::string& faltas) {
      API::TelaEspera(false);
      return API::Mensagem("Produtos sem estoque ou negativos, os seguintes produtos ficarão com estoque negativo:" +
                               faltas + "\r\nDeseja confirmar operação?",
                           TmConfirma);
    });
  }
  if (!produzida) return;
  // Set only around the search, so the refreshed list comes back to this production; cleared
  // afterwards so that later searches do not jump to it.
  ValorCampoChaveMasterEmEdicao = codigo;
  Pesquisar();
  ValorCampoChaveMasterEmEdicao = 0;
  API::Mensagem("Produção gerada com sucesso!", TmAviso);
}

void TForm_Cadastro_Producao::CancelaProducao() {
  const auto codigo = LinhaSelecionadaPesquisa();
  // Only a produced one can be cancelled here; any other status is ignored without a message.
  if (codigo <= 0 || cdsPesquisa.FieldByName("STATUS").AsString() != "A") return;
  // Declared outside the loop, so a justification that is refused is still held when the question
  // is asked again. The loop ends with an accepted text or when the user gives up, which leaves
  // the production untouched.
  QString justificativa;
  for (;;) {
    if (!qv::ui::service().input(QStringLiteral("Cancelamento da Produção:"),
                                 QStringLiteral("Justificativa\r\n(Mínimo 15 caracteres)"), justificativa))
      return;
    const auto recusa = TProducao::RecusaJustificativa(justificativa.toStdString());
    if (recusa.empty()) break;
    API::Mensagem(recusa, TmAdvertencia);
  }
  bool cancelada = false;
  {
    const qv::core::gui::EsperaAberta espera("Cancelando Produção!");
    cancelada = TProducao::Cancelar(codigo, justificativa.toStdString());
  }
  if (!cancelada) return;
  ValorCampoChaveMasterEmEdicao = codigo;
  Pesquisar();
  ValorCampoChaveMasterEmEdicao = 0;
  API::Mensagem("Produção cancelada com sucesso!", TmAviso);
}

// Builds a new, unsaved production from the selected one and leaves it open in the data tab;
// nothing is stored until the user saves. The original is only read.
void TForm_Cadastro_Producao::ClonarProducao() {
  const auto codigo = LinhaSelecionadaPesquisa();
  if (codigo <= 0) {
    API::Mensagem("Informe uma produção para continuar!", TmAdvertencia);
    return;
  }
  const qv::core::gui::EsperaAberta espera("Clonando produção, aguarde...");
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  if (cdsPesquisa.FieldByName("TIPODOCUMENTO").AsInteger() == 3 && !cdsPesquisa.FieldByName("TIPODOCUMENTO").IsNull()) {
    API::TelaEspera(false);
    if (!API::Mensagem("Produção efetuada anteriormente por um pedido. Deseja realmente clonar?", TmConfirma)) return;
  }
  TProducao origem;
  if (!origem.Read(std::to_string(codigo))) throw qv::core::AppError("Registro não localizado");
  origem.CarregaProdutos();

  ObjetoEdit = std::make_unique<TProducao>();
  PreparaDados(*ObjetoEdit);
  Incluindo = true;
  cdsDados.Append();
  for (int i = 0; i < cdsDados.FieldCount(); ++i) {
    auto& f = cdsDados.Fields(i);
    if (origem.CampoExiste(f.FieldName())) f.SetValue(origem.GetCampo(f.FieldName()));
  }
  // What belongs to the original's own history is cleared: its keys, dates, cancellation reason
  // and source document type. Status and date are then set as for a new production.
  for (const char* limpo : {"CODIGO", "CODIGOEXTERNO", "DATAAUTORIZACAO", "DATACANCELAMENTO", "MOTIVO", "TIPODOCUMENTO"})
    cdsDados.FieldByName(limpo).Clear();
  Poe(cdsDados, "DATACADASTRO", Variant(Date::Hoje()));
  Poe(cdsDados, "STATUS", Variant("G"));
  // The original keys are still needed at this point, because AtualizaControle uses them to tie
  // inputs to rows. They can be cleared, in the loops below, only once CONTROLE holds that link.
  CarregaDaProducao(origem);
  AtualizaControle();
  // The copy's rows and inputs get keys of their own when it is saved.
  for (auto [cds, campos] : {std::pair{&cdsProducaoProduto, std::vector<const char*>{"CODIGO", "CODPRODUCAO"}},
                             std::pair{&cdsProducaoProdutoItem, std::vector<const char*>{"CODIGO", "CODIGOPRODUCAOPRODUTO"}}}) {
    // The inputs' filter is off after AtualizaControle, so this reaches the inputs of all rows and
    // not just one row's.
    for (cds->First(); !cds->Eof(); cds->Next()) {
      cds->Edit();
      for (const char* c : campos) cds->FieldByName(c).Clear();
      cds->Post();
    }
    cds->First();
  }
  // Calls the base class's version on purpose: this window's own Inserindo would empty the rows
  // and inputs just copied and reset the fields.
  TForm_heranca_cadastro_Ribbon::Inserindo();
  lblDataAutorizacao_->hide();
  edtDataAutorizacao_->hide();
  gbCancelado_->hide();
  MostraCabecalho();
  PageControl()->setCurrentWidget(AbaDados());
  MostraPaginaLinhas();
}

// Passes the production's key to the handler registered with SetAbreEtiquetas, so this window does
// not depend on the label window directly. With none registered the user gets an error, and an
// empty std::function is never called.
void TForm_Cadastro_Producao::ImprimeEtiqueta() {
  const auto codigo = LinhaSelecionadaPesquisa();
  if (codigo <= 0) {
    API::Mensagem("Informe a produção para continuar!", TmAdvertencia);
    return;
  }
  if (!Etiquetas()) throw qv::core::AppError("A emissão de etiquetas não está disponível nesta instalação.");
  Etiquetas()(codigo);
}

}  // namespace qv::estoque
