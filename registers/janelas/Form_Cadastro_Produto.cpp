// The product window's frame, search and life cycle: the look-up lists, the search panel over
// pesquisaprodutos, new, edit, save and the active flag in place of deletion.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QValidator>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/BarraPagina.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "registers/Pessoa.h"
#include "registers/Produto.h"
#include "registers/ProdutoRegras.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::SilentAbort;
using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The product types of the type filter, in the order of its items ("Todos" first).
constexpr int kTiposFiltro[] = {0, 1, 2, 4, 7, 8, 100};

}  // namespace

// Follows the product row: a new description renames the data page.
class TForm_Cadastro_Produto::Observador : public qv::data::DataSetObserver {
 public:
  // The window owns the observer through observador_, so the reference stays valid: the
  // constructor registers it as its last step and the destructor removes it before the members go.
  explicit Observador(TForm_Cadastro_Produto& j) : j_(j) {}
  void RecordChanged(DataSet& ds, int campo) override {
    // Ignores notices without a valid field index and changes made while the dataset is not being
    // edited, so merely loading or moving between rows triggers none of the reactions below.
    if (campo < 0 || campo >= ds.FieldCount() || !janelas::EmEdicao(ds)) return;
    const std::string& nome = ds.Fields(campo).FieldName();
    // Both datasets have fields named PRECO, DESCRICAO, TIPO and ATIVO. The return keeps a change
    // in the search list from reaching the product row's reactions; in the list just PRECO counts,
    // and just while prices are being updated there.
    if (&ds == &j_.cdsPesquisa) {
      if (nome == "PRECO" && j_.AtualizandoPreco()) j_.CalculaLucroLiquidoAlteracaoPreco();
      return;
    }
    // Tab 1 of the page control is the data page, the same one Novo and DepoisDeDeEditar rename.
    if (nome == "DESCRICAO")
      j_.PageControl()->setTabText(1, QStringLiteral("Produto: ") + Q(ds.Fields(campo).AsString()));
    else if (nome == "TIPO")
      j_.AplicaVisibilidade();
    else if (nome == "ATIVO")
      j_.PintaStatus();
    else if (nome == "PRECO")
      j_.CalculaCamposPromocao();
    else if (nome == "VENDAONLINE")
      j_.ExibeAbasVendaOnline();
  }

 private:
  TForm_Cadastro_Produto& j_;
};

// The order of the steps carries dependencies: datasets get their fields before anything reads
// them, the lists are loaded before the pages that offer them, the tab control is known before the
// Cria methods add pages to it, and the observer is attached once everything it calls exists.
TForm_Cadastro_Produto::TForm_Cadastro_Produto(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Produto"));
  setWindowTitle(QStringLiteral("Cadastro de Produtos"));
  NomeClasse = "TProduto";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODPRODUTO";
  SetExibePesquisa(true);
  SetPesquisaAfterShow(false);
  // Without a TSistema instance the tax regime keeps the value it was declared with.
  if (auto* s = qv::app::TSistema::Instancia()) RegimeTributario = s->TipoImposto();

  // The search dataset follows the select of pesquisaprodutos field by field.
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código interno", false},
                                     {"CODIGOEXTERNO", ftInteger, 0, "Código"},
                                     {"ATIVO", ftString, 1, "Ativo", false},
                                     {"DESCRICAO", ftString, 120, "Descrição"},
                                     {"UNIDADESAIDA", ftString, 6, "UN", false},
                                     {"PRECO", ftFloat, 0, "Preço"},
                                     {"PRECOATUAL", ftFloat, 0, "Preço atual", false},
                                     {"QUANTIDADEATUAL", ftFloat, 0, "Quant. Atual"},
                                     {"GRUPO", ftString, 50, "Grupo"},
                                     {"CODEMPRESA", ftInteger, 0, "Empresa", false},
                                     {"CODBARRAS", ftString, 15, "C Barras"},
                                     {"REFERENCIA", ftString, 20, "Referência"},
                                     {"TIPO", ftString, 60, "Tipo"},
                                     {"CODTIPOPRODUTO", ftInteger, 0, "Cód. Tipo", false},
                                     {"CUSTO", ftFloat, 0, "Custo"},
                                     {"PERCENTUALDESPESA", ftFloat, 0, "Percentual Despesa", false},
                                     {"LUCROLIQUIDO", ftFloat, 0, "Lucro Líquido", false},
                                     {"DESCRICAOMARCA", ftString, 60, "Marca", false}});

  // FieldByName needs the fields, so these formats can be set only after DefineGrade has created
  // them.
  for (const char* c : {"PRECO", "PRECOATUAL", "CUSTO"}) cdsPesquisa.FieldByName(c).Currency = true;
  cdsPesquisa.FieldByName("QUANTIDADEATUAL").DisplayFormat = "##,###,#0.000";
  cdsPesquisa.FieldByName("PERCENTUALDESPESA").DisplayFormat = "##,###,#0.00%";
  cdsPesquisa.FieldByName("LUCROLIQUIDO").DisplayFormat = "##,###,#0.00";
  CarregaListas();
  // Read after the lists: the configuration's version came with their request, so a kept row costs
  // no request of its own.
  try {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocEntradaNota);
    PermiteCodigoBarraExistente = cfg.EntradaNota().permitecodigobarraexistente();
  } catch (const std::exception&) {
    // Unreadable settings keep the default, which lets the user decide on each duplicate.
  }
  MontaPesquisa();
  // The data area's tab control comes from the base window, with one page already in it. That page
  // becomes "Gerais" and the further pages are added behind it.
  pcDadosProduto = PaginasDados();
  pcDadosProduto->setObjectName(QStringLiteral("pcDadosProduto"));
  tsGerais = PaginaDados();
  pcDadosProduto->setTabText(0, QStringLiteral("Gerais"));
  tsContabeis = new QWidget;
  tsContabeis->setObjectName(QStringLiteral("tsContabeis"));
  pcDadosProduto->addTab(tsContabeis, QStringLiteral("Contábeis"));
  MontaGerais(tsGerais);
  MontaContabeis(tsContabeis);
  CriaReformaTributaria();
  LigaRegras();
  CriaEstoque();
  CriaNutricional();
  CriaGrade();
  CriaComposicao();
  CriaComplementos();
  // This dataset needs its fields now because DepoisDeDeEditar loads the company's sector into it
  // and MostraSetor then shows it.
  qv::core::TRegistroClasses::CriaOuGenerica("TProdutoSetor")->CriaCamposCDS(cdsProdutoSetor, true);
  CriaFcp();
  CriaPromocoes();
  CriaCompras();
  CriaFormacaoPreco();
  CriaAtualizacaoPreco();
  CriaAlteracaoDados();
  CriaImagens();
  MontaOpcoes();
  // "Ativar/Inativar" takes the base delete button's place.
  for (auto* b : findChildren<QToolButton*>())
    if (b->objectName() == QStringLiteral("BT_EXCLUIR")) b->setText(QStringLiteral("Ativar/Inativar"));
  // Attached last, so that nothing done to the datasets while the window is being built calls into
  // pages that do not exist yet.
  observador_ = std::make_unique<Observador>(*this);
  cdsDados.AddObserver(observador_.get());
  cdsPesquisa.AddObserver(observador_.get());
}

TForm_Cadastro_Produto::~TForm_Cadastro_Produto() {
  // Has to happen in the destructor's body: members are destroyed after it, and a dataset must not
  // keep a pointer to an observer that is already gone.
  cdsDados.RemoveObserver(observador_.get());
  cdsPesquisa.RemoveObserver(observador_.get());
  // The child widgets are deleted by the QWidget base, which runs after this class's members,
  // datasets included, are destroyed. The editors are therefore detached from their data here,
  // while both sides still exist.
  gui::DesligaEditores(this);
}

// Runs before any page is built. The fixed code tables come first, then the lists read in one
// batch, and last the CFOP split, which needs the answer of that batch.
void TForm_Cadastro_Produto::CarregaListas() {
  using qv::app::TDMAuxiliares;
  TDMAuxiliares::CriaClientDataSet(cdsUnidade, "UNIDADE");
  TDMAuxiliares::CriaClientDataSet(cdsProdutoTipo, "PRODUTOTIPO");
  // The code tables' lists show each code before its wording, so that a code is read and typed.
  TDMAuxiliares::CriaListaComCodigo(cdsCstOrigem, "CSTORIGEM", "ORIGEM");
  TDMAuxiliares::CriaListaComCodigo(cdsCst, "CST", "CST");
  TDMAuxiliares::CriaListaComCodigo(cdsCsosn, "CSOSN", "CSOSN");
  TDMAuxiliares::CriaListaComCodigo(cdsCstPis, "CSTPIS", "CSTPIS");
  TDMAuxiliares::CriaListaComCodigo(cdsCstCofins, "CSTCOFINS", "CSTCOFINS");
  // Each PIS and COFINS picker offers the codes of its direction: an exit's (01 to 49, 99) or an
  // entry's (50 to 98), the table's own column saying which.
  const auto sentido = [](const DataSet& de, DataSet& para, const char* excluido) {
    if (!de.Active()) return;
    para.CopyFrom(de, true);
    if (!para.FindField("ENTRADASAIDA")) return;
    // The filter outlives this method, so it may capture the pointer only because the callers pass
    // string literals, which exist for the whole run.
    para.SetFilter([excluido](const qv::data::Registro& r) { return r["ENTRADASAIDA"].AsString() != excluido; });
    para.SetFiltered(true);
  };
  // The letter is the excluded one: the exit list drops "E" and the entry list drops "S". Both are
  // copies, so neither filter touches the other list or cdsCstPis.
  sentido(cdsCstPis, cdsCstPisSaida, "E");
  sentido(cdsCstPis, cdsCstPisEntrada, "S");
  sentido(cdsCstCofins, cdsCstCofinsSaida, "E");
  sentido(cdsCstCofins, cdsCstCofinsEntrada, "S");
  // A product's IPI is the one of its exits (50 to 99); the entry CSTs are the inbound invoice's.
  TDMAuxiliares::CriaListaComCodigo(cdsCstIpi, "CSTIPI", "CSTIPI");
  // Unlike the PIS and COFINS tables, this one is filtered in place and by the wanted value, since
  // a single direction is needed.
  if (cdsCstIpi.Active() && cdsCstIpi.FindField("SAIDAENTRADA")) {
    cdsCstIpi.SetFilter([](const qv::data::Registro& r) { return r["SAIDAENTRADA"].AsString() == "S"; });
    cdsCstIpi.SetFiltered(true);
  }
  TDMAuxiliares::CriaListaComCodigo(cdsNaturezaReceita, "NATUREZARECEITA", "NATUREZARECEITA");
  TDMAuxiliares::CriaClientDataSet(cdsNcm, "NCM");
  TDMAuxiliares::CriaClientDataSet(cdsCest, "CEST");
  TDMAuxiliares::CriaClientDataSet(cdsAnp, "ANP");
  // Keeps the rows of one direction whose IDDESTINO is "1". A list that failed to load is inactive
  // and is left alone. As above, the captured text must be a literal.
  auto direcao = [](DataSet& cds, const char* tipo) {
    if (!cds.Active()) return;
    cds.SetFilter([tipo](const qv::data::Registro& r) {
      return r["TIPO"].AsString() == tipo && r["IDDESTINO"].AsString() == "1";
    });
    cds.SetFiltered(true);
  };
  // The lists the server keeps go in one request, answered before any page is built on them.
  auto le = [](const char* classe, DataSet& ds, const char* campo, const Variant& valor) {
    qv::ui::guarded([&] {
      auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(classe);
      objeto->CriaCamposCDS(ds, true);
      if (campo) objeto->SetFiltro(campo, qv::core::tcIgual, valor, {}, true);
      objeto->BDToClientDataset(ds);
    });
  };
  qv::ui::guarded([&] {
    qv::core::EmUmPedido([&] {
      // Both CFOP lists are the company's (national rows with its overrides), which follows the
      // company's CFOP version; each offers its own direction inside the state.
      qv::ui::guarded([this] { qv::reports::TConsulta().ComboGridCfop(cdsCfopSaida); });
      qv::ui::guarded([this] { ComboGrid("TServicoTipo", cdsServicoTipo, Variant(), ""); });
      // Every price table, for the promotions' picker and the grid's table names.
      le("TProdutoPreco", cdsComboProdutoPreco, nullptr, {});
      // The data changes page's own lists.
      le("TGrupo", cdsAltGrupo, nullptr, {});
      le("TSubGrupo", cdsAltSubGrupo, nullptr, {});
      le("TMarca", cdsAltMarca, nullptr, {});
      // The sectors belong to a company, so without a session there is no filter value and the
      // list is not read.
      if (const auto* s = qv::core::Sessao()) le("TSetor", cdsAltSetor, "CODEMPRESA", Variant(s->IDEmpresa()));
      le("TTags", cdsTags, nullptr, {});
      // The company row the window's showing reads (whether the stock may be edited).
      LeEdicaoEstoqueAntes();
    });
  });
  // The copy must be taken while cdsCfopSaida still holds both directions. Filtering comes
  // afterwards, "E" on the copy and "S" on the original.
  if (cdsCfopSaida.Active()) cdsCfopEntrada.CopyFrom(cdsCfopSaida, true);
  direcao(cdsCfopEntrada, "E");
  direcao(cdsCfopSaida, "S");
}

// ---------------------------------------------------------------- search panel

void TForm_Cadastro_Produto::MontaPesquisa() {
  // Creates the filters, lays them out and connects them last. Pesquisar reads the widgets
  // directly, so the positions of the combo items are part of its logic.
  auto* painel = PainelPesquisa();
  auto* grade = new QGridLayout;
  cmbFiltroGeral = new QComboBox(painel);
  cmbFiltroGeral->setObjectName(QStringLiteral("cmbFiltroGeral"));
  // The positions are used as numbers elsewhere: FiltroGeralMudou tests 0 and 6, Pesquisar
  // switches on 1 to 6, and InsereItem selects 0. A new entry belongs at the end unless all of
  // these are changed too.
  cmbFiltroGeral->addItems({QStringLiteral("Sem Filtro"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                            QStringLiteral("Cód Barras"), QStringLiteral("Referência"),
                            QStringLiteral("Cód. Fornecedor"), QStringLiteral("Intervalo Códigos")});
  // The change handler is not connected yet, so this selection does not run FiltroGeralMudou. That
  // is why the accessible name is set by hand just below and the two range boxes are created
  // hidden.
  cmbFiltroGeral->setCurrentIndex(2);
  edtbtnGeral = new QLineEdit(painel);
  edtbtnGeral->setObjectName(QStringLiteral("edtbtnGeral"));
  edtbtnGeral->setAccessibleName(cmbFiltroGeral->currentText());
  janelas::Maiusculas(edtbtnGeral);
  auto inteiro = [painel](const char* nome) {
    auto* s = new QSpinBox(painel);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(1, 999999999);
    s->setVisible(false);
    return s;
  };
  edtCodinicioPesquisa = inteiro("edtCodinicioPesquisa");
  edtCodFimPesquisa = inteiro("edtCodFimPesquisa");
  cmbFiltroStatus = new QComboBox(painel);
  cmbFiltroStatus->setObjectName(QStringLiteral("cmbFiltroStatus"));
  // Pesquisar turns item 0 into "S" and item 1 into "N"; item 2 adds no status filter.
  cmbFiltroStatus->addItems({QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Todos")});
  cmbFiltroTipoProduto = new QComboBox(painel);
  cmbFiltroTipoProduto->setObjectName(QStringLiteral("cmbFiltroTipoProduto"));
  cmbFiltroTipoProduto->addItems({QStringLiteral("Todos"), QStringLiteral("Prod. Revenda"),
                                  QStringLiteral("Matéria-Prima"), QStringLiteral("Embalagem"),
                                  QStringLiteral("Prod. Acabado(Composto)"), QStringLiteral("Uso e Consumo"),
                                  QStringLiteral("Ativo Imobilizado"), QStringLiteral("Combo")});
  // Creates a check box with its edit and stores both in the members passed by reference. The edit
  // starts disabled to match the unchecked box, since no toggled signal is fired for the initial
  // state.
  auto filtro = [painel](QCheckBox*& cb, QLineEdit*& ed, const char* nomeCb, const char* texto, const char* nomeEd) {
    cb = new QCheckBox(QString::fromUtf8(texto), painel);
    cb->setObjectName(QString::fromLatin1(nomeCb));
    ed = new QLineEdit(painel);
    ed->setObjectName(QString::fromLatin1(nomeEd));
    // Named by its check box: laid in the grid under the "Status" caption, it would take that name.
    ed->setAccessibleName(cb->text());
    ed->setEnabled(false);
  };
  filtro(cbFiltroGrupo, edtbtnGrupo, "cbFiltroGrupo", "Filtrar Grupo", "edtbtnGrupo");
  filtro(cbFiltraAplicacao, edtPesquisaAplicacao, "cbFiltraAplicacao", "Filtrar Aplicação", "edtPesquisaAplicacao");
  filtro(cbFiltroFornecedor, edtbtnFiltroFornecedor, "cbFiltroFornecedor", "Filtrar Fornecedor",
         "edtbtnFiltroFornecedor");
  filtro(cbFiltrarMarca, edtbtnFiltroMarca, "cbFiltrarMarca", "Filtrar Marca", "edtbtnFiltroMarca");
  filtro(cbFiltroTags, tedtPesquisaTags, "cbFiltroTags", "Filtrar Tags", "tedtPesquisaTags");
  janelas::Maiusculas(edtPesquisaAplicacao);
  janelas::Maiusculas(edtbtnGrupo);
  janelas::Maiusculas(edtbtnFiltroMarca);
  janelas::Maiusculas(tedtPesquisaTags);
  // The supplier is given by a numeric code, while the other optional filters take text and are
  // set up with Maiusculas.
  edtbtnFiltroFornecedor->setValidator(new QIntValidator(0, 999999999, edtbtnFiltroFornecedor));

  grade->addWidget(cmbFiltroGeral, 0, 0);
  grade->addWidget(edtbtnGeral, 0, 1, 1, 3);
  auto* intervalo = new QHBoxLayout;
  intervalo->addWidget(edtCodinicioPesquisa);
  intervalo->addWidget(edtCodFimPesquisa);
  grade->addLayout(intervalo, 0, 4);
  grade->addWidget(new QLabel(QStringLiteral("Status"), painel), 0, 5);
  grade->addWidget(cmbFiltroStatus, 0, 6);
  grade->addWidget(new QLabel(QStringLiteral("Tipo"), painel), 0, 7);
  grade->addWidget(cmbFiltroTipoProduto, 0, 8);
  grade->addWidget(cbFiltroGrupo, 1, 0);
  grade->addWidget(edtbtnGrupo, 1, 1);
  grade->addWidget(cbFiltraAplicacao, 1, 2);
  grade->addWidget(edtPesquisaAplicacao, 1, 3);
  grade->addWidget(cbFiltroFornecedor, 1, 4);
  grade->addWidget(edtbtnFiltroFornecedor, 1, 5);
  auto* fornecedor = new QHBoxLayout;
  auto* lupaFornecedor = new QPushButton(QStringLiteral("..."), painel);
  lupaFornecedor->setObjectName(QStringLiteral("btnFiltroFornecedor"));
  lupaFornecedor->setFixedWidth(28);
  lupaFornecedor->setEnabled(false);
  imgFiltroFornecedor = new QLabel(QStringLiteral("(?)"), painel);
  imgFiltroFornecedor->setObjectName(QStringLiteral("imgFiltroFornecedor"));
  fornecedor->addWidget(lupaFornecedor);
  fornecedor->addWidget(imgFiltroFornecedor);
  fornecedor->addStretch(1);
  grade->addLayout(fornecedor, 1, 6);
  // This box gets a second handler from liga further down. That one enables and clears the edit,
  // this one takes care of the lookup button and of the supplier data shown beside it.
  connect(cbFiltroFornecedor, &QCheckBox::toggled, this, [this, lupaFornecedor](bool marcado) {
    lupaFornecedor->setEnabled(marcado);
    if (!marcado) LimpaDadosFornecedor();
  });
  qv::core::gui::AoInformarCodigo(edtbtnFiltroFornecedor, [this] {
    const std::string codigo = edtbtnFiltroFornecedor->text().trimmed().toStdString();
    if (!codigo.empty()) qv::ui::guarded([this, codigo] { PesquisaFornecedorFiltro(codigo, false); });
  });
  connect(lupaFornecedor, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaFornecedorFiltro({}, true); }); });
  // Called once by hand so that the supplier's state and its label match the unchecked box, for
  // which no signal has fired.
  LimpaDadosFornecedor();
  grade->addWidget(cbFiltrarMarca, 2, 0);
  grade->addWidget(edtbtnFiltroMarca, 2, 1);
  grade->addWidget(cbFiltroTags, 2, 2);
  grade->addWidget(tedtPesquisaTags, 2, 3, 1, 4);
  grade->setColumnStretch(1, 1);
  grade->setColumnStretch(3, 2);
  if (auto* box = qobject_cast<QBoxLayout*>(painel->layout())) box->addLayout(grade);

  // The paging bar belongs to the search page and asks for further rows through MaisProdutos. It
  // must exist before the first Pesquisar, which uses it without a check.
  barraPagina_ = new qv::core::forms::TBarraPagina(
      AbaPesquisa(), {QStringLiteral("produto"), QStringLiteral("produtos"), QStringLiteral("Produtos")},
      [this] { MaisProdutos(); });

  // The panel replaces the base's quick filter, which this search does not read.
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  // The caption beside the base's quick filter is found by its text. The search is limited to
  // direct children, so labels deeper in the panel are not considered.
  for (auto* rotulo : FiltroRapido()->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();

  connect(cmbFiltroGeral, &QComboBox::currentIndexChanged, this, [this] { FiltroGeralMudou(); });
  connect(edtCodinicioPesquisa, &QSpinBox::valueChanged, this, [this] { IntervaloMudou(); });
  // The upper bound is checked when its editing ends and not at each value. With a start of 100,
  // typing 150 passes through 1 and 15, and a check on every change would replace the half-typed
  // number with 100.
  connect(edtCodFimPesquisa, &QSpinBox::editingFinished, this, [this] { IntervaloMudou(); });
  connect(edtbtnGeral, &QLineEdit::returnPressed, this, [this] {
    if (!edtbtnGeral->text().trimmed().isEmpty()) qv::ui::guarded([this] { Pesquisar(); });
  });
  // The edit is cleared on both changes, so a filter switched on starts empty and one switched off
  // leaves no old text behind.
  auto liga = [this](QCheckBox* cb, QLineEdit* ed) {
    connect(cb, &QCheckBox::toggled, this, [ed](bool marcado) {
      ed->setEnabled(marcado);
      ed->clear();
    });
  };
  for (auto [cb, ed] : {std::pair{cbFiltroGrupo, edtbtnGrupo}, std::pair{cbFiltraAplicacao, edtPesquisaAplicacao},
                        std::pair{cbFiltroFornecedor, edtbtnFiltroFornecedor},
                        std::pair{cbFiltrarMarca, edtbtnFiltroMarca}, std::pair{cbFiltroTags, tedtPesquisaTags}})
    liga(cb, ed);
}

// The bar "Opções" with the drop-down "Opções Produto", under its group captions.
void TForm_Cadastro_Produto::MontaOpcoes() {
  // The new group is placed in the same ribbon strip that holds the base's bar 1.
  auto* faixa = Barra(1)->parentWidget();
  barraOpcoes = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  barraOpcoes->setObjectName(QStringLiteral("dxBarManager1BarOpcoes"));
  auto* botao = barraOpcoes->addButton(QStringLiteral("btnOpcoesProduto"), QStringLiteral("Opções Produto"));
  auto* menu = new QMenu(botao);
  menu->setObjectName(QStringLiteral("pmOpcoesProduto"));
  // Holds the group of the action added last. It is shared because the lambda keeps its captures
  // as constant copies, and through the pointer it can still update the text between calls.
  auto ultimo = std::make_shared<std::string>();
  auto acao = [this, menu, ultimo](const char* grupo, const char* nome, const char* texto, std::function<void()> f) {
    // A caption is added only when the group changes, so the two "Atualizar Preço" actions stand
    // under one heading. Actions of one group must therefore be added one after the other.
    if (*ultimo != grupo) menu->addSection(QString::fromUtf8(grupo));
    *ultimo = grupo;
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [f] { qv::ui::guarded(f); });
  };
  acao("Formação de Preço", "actFormacaoPreco", "Inserir", [this] { GerarDadosIniciaisFormacaoPreco(); });
  acao("Alterações de Dados", "dxBarLargeButton10", "Alterar Dados Gerais", [this] { CarregaDadosAlteracaoDados(); });
  acao("Alterações de Estoque", "actAlterarEstoqueGerais", "Alterar Estoque Gerais",
       [this] { AlterarEstoqueGerais(); });
  acao("Clonar Produto", "actClonarProduto", "Clonar", [this] {
    // While this is set, DepoisDeDeEditar neither offers to reuse the last product nor writes the
    // default values, which would overwrite the cloned data. Fim resets it when the action ends,
    // also when Clonar throws.
    clonando_ = true;
    struct Fim {
      bool& f;
      ~Fim() { f = false; }
    } fim{clonando_};
    Clonar();
  });
  acao("Atualizar Preço", "actAtualizaPrecoVenda", "Atualizar Preço Venda", [this] { EntraAtualizacaoPreco(); });
  acao("Atualizar Preço", "actAtualizaPrecoRapida", "Atualizar Preço Venda (Rápida)", [this] {
    // The quick sale-price dialog is its own window, opened by name.
    const auto janela = gui::TRegistroJanelas::Busca("TForm_Input_Atualiza_ValorVendaProduto");
    if (!janela) throw AppError(gui::TRegistroJanelas::kIndisponivel);
    // The unique_ptr destroys the dialog once exec returns. A registered window that is not a
    // QDialog would be created and destroyed without being shown.
    std::unique_ptr<QWidget> dialogo(janela->fabrica(this));
    if (auto* d = qobject_cast<QDialog*>(dialogo.get())) d->exec();
  });
  botao->setMenu(menu);
  botao->setPopupMode(QToolButton::InstantPopup);
  // Inserting at count - 1 puts the group in front of the layout's last item, which stays last.
  if (auto* box = qobject_cast<QBoxLayout*>(faixa->layout())) box->insertWidget(box->count() - 1, barraOpcoes);
}

void TForm_Cadastro_Produto::cxPageControl1Change() {
  // The base goes first, so that whatever it does to its own bars is settled before the lines
  // below hide them.
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  QWidget* atual = PageControl()->currentWidget();
  // The bars and pages are created step by step in the constructor, and a tab change may arrive
  // before that is finished, hence the null checks.
  if (barraOpcoes) barraOpcoes->setVisible(atual == AbaPesquisa());
  if (barraFormacao && atual != tsFormacaoPreco) barraFormacao->setVisible(false);
  if (barraOperacoes && atual != tsAlteraEstoque) barraOperacoes->setVisible(false);
  if (bmalterardados && atual != tsalteradados) bmalterardados->setVisible(false);
  // The pages for price formation, stock changes and data changes work with bars of their own, so
  // the base's bars 1 to 3 are hidden there.
  if (atual == tsFormacaoPreco || atual == tsAlteraEstoque || atual == tsalteradados)
    for (int i = 1; i <= 3; ++i) Barra(i)->setVisible(false);
}

void TForm_Cadastro_Produto::FiltroGeralMudou() {
  const int i = cmbFiltroGeral->currentIndex();
  const bool intervalo = i == 6;
  // The search text is named by the field the chooser beside it searches.
  edtbtnGeral->setAccessibleName(cmbFiltroGeral->currentText());
  // Text typed for one field means nothing for another, such as a description under "Código", so
  // it is dropped at each change of the chooser.
  edtbtnGeral->clear();
  edtbtnGeral->setEnabled(i != 0);
  edtbtnGeral->setVisible(!intervalo);
  edtCodinicioPesquisa->setVisible(intervalo);
  edtCodFimPesquisa->setVisible(intervalo);
}

void TForm_Cadastro_Produto::IntervaloMudou() {
  // Lifts the upper bound to the lower one: with 50 and 10, the end becomes 50. The call does not
  // come back here, because the end box is connected through editingFinished, which setValue does
  // not emit.
  if (edtCodFimPesquisa->value() < edtCodinicioPesquisa->value())
    edtCodFimPesquisa->setValue(edtCodinicioPesquisa->value());
}

bool TForm_Cadastro_Produto::Pesquisar() {
  using qv::core::ftInteger;
  using qv::core::ftString;
  using qv::core::tcIgual;
  using qv::core::tcLike;
  janelas::Espera espera("Pesquisando Produto(s).");
  // The old result is dropped before the filters are checked. A filter left blank therefore ends
  // with an empty list and no stored query, so the paging bar cannot append rows of the previous
  // search.
  if (cdsPesquisa.Active()) cdsPesquisa.EmptyDataSet();
  ExibeAbaPesquisa(true);
  PageControl()->setCurrentWidget(AbaPesquisa());
  consultaPesquisa_.reset();
  totalPesquisa_ = 0;
  totalParcial_ = false;
  barraPagina_->Mostra(0, 0);
  // Built in a local and moved to consultaPesquisa_ after the first page has been read. If a check
  // or the query throws, there is no half-made search to continue.
  auto consulta = std::make_unique<qv::reports::TConsulta>();
  auto& q = *consulta;
  // Tells whether the general, type, group or application filter has selected something. While it
  // is false, a known product key narrows the search further down.
  bool algum = false;
  const std::string valor = edtbtnGeral->text().trimmed().toStdString();
  // Stops the search with a message when a condition fails. The focus is set before the throw, so
  // the cursor is already in the edit concerned when the caller shows the error.
  auto exige = [this](bool falta, const char* mensagem, QWidget* foco) {
    if (!falta) return;
    if (foco) foco->setFocus();
    throw AppError("Atenção", mensagem);
  };
  switch (cmbFiltroGeral->currentIndex()) {
    case 1: {
      exige(valor.empty(), "Digite o código do produto!", edtbtnGeral);
      // The result may hold no number, so it is read only after the check below has thrown for
      // that case.
      const auto codigo = qv::data::ParseInteiro(valor);
      exige(!codigo, "O código do produto deve ser um número!", edtbtnGeral);
      q.SetFiltroView("CODIGOEXTERNO", ftInteger, tcIgual, Variant(*codigo));
      algum = true;
      break;
    }
    case 2:
      exige(valor.empty(), "Digite a descrição do produto!", edtbtnGeral);
      // Counts characters and not bytes: "pã" takes 3 bytes in UTF-8 but is 2 characters long, and
      // the length of the std::string would let it through.
      exige(QString::fromStdString(valor).size() < 3, "A descrição do produto deve conter pelo menos 3 dígitos!",
            edtbtnGeral);
      q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "DESCRICAO", valor);
      algum = true;
      break;
    case 3:
      exige(valor.empty(), "Digite o código de barras do produto!", edtbtnGeral);
      q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "CODBARRAS", valor);
      algum = true;
      break;
    case 4:
      exige(valor.empty(), "Digite a referência do produto!", edtbtnGeral);
      q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "REFERENCIA", valor);
      algum = true;
      break;
    // No check for a missing value is needed: the boxes cannot go below 1 and IntervaloMudou
    // raises the end when it falls below the start.
    case 6:
      q.SetFiltroView("CODIGOEXTERNO", ftInteger, qv::core::tcBetween, Variant(std::int64_t{edtCodinicioPesquisa->value()}),
                      Variant(std::int64_t{edtCodFimPesquisa->value()}));
      algum = true;
      break;
    // Covers "Sem Filtro" and also item 5, the supplier's product code, which is not a filter of
    // the view and is handled after the others.
    default: break;
  }
  // The first item means no filter, so the lookup is shifted by one: "Matéria-Prima" is item 2 and
  // takes kTiposFiltro[1], which is 1.
  if (const int tipo = cmbFiltroTipoProduto->currentIndex(); tipo > 0) {
    q.SetFiltroView("CODTIPOPRODUTO", ftInteger, tcIgual, Variant(std::int64_t{kTiposFiltro[tipo - 1]}));
    algum = true;
  }
  if (cbFiltroGrupo->isChecked()) {
    const std::string grupo = edtbtnGrupo->text().trimmed().toStdString();
    exige(grupo.empty(), "Digite o nome do grupo!", edtbtnGrupo);
    q.SetFiltroView("GRUPO", ftString, tcLike, grupo);
    algum = true;
  }
  if (cbFiltraAplicacao->isChecked()) {
    const std::string aplicacao = edtPesquisaAplicacao->text().trimmed().toStdString();
    exige(aplicacao.empty(), "Digite a aplicação!", edtPesquisaAplicacao);
    q.SetFiltroView("APLICACAO", ftString, tcLike, aplicacao);
    algum = true;
  }
  // The key left by a save comes before the one last put into edit, and it is cleared at once so
  // that it serves a single search. PosicionaGrid receives the same value at the end to find the
  // row again.
  const std::int64_t chave = chaveSalva_ != 0 ? chaveSalva_ : ValorCampoChaveMasterEmEdicao;
  chaveSalva_ = 0;
  // This is how the list shows the product just saved: InsereItem sets the general filter to none,
  // and if no other selection is active the key becomes the filter.
  if (!algum && chave != 0) q.SetFiltroView("CODIGO", ftInteger, tcIgual, Variant(chave));
  if (const int status = cmbFiltroStatus->currentIndex(); status < 2)
    q.SetFiltroView("ATIVO", ftString, tcIgual, status == 0 ? "S" : "N");
  std::int64_t fornecedor = 0;
  if (cbFiltroFornecedor->isChecked()) {
    // The key comes from the "codigo" property set for the chosen supplier and not from the text,
    // so a typed code that was not resolved is refused here.
    fornecedor = edtbtnFiltroFornecedor->property("codigo").toLongLong();
    exige(fornecedor <= 0, "Informar o Fornecedor!", edtbtnFiltroFornecedor);
  }
  // Added whatever the user chose, so the list is limited to the products of the session's
  // network.
  q.SetFiltroView("REDE", ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
  if (cbFiltrarMarca->isChecked()) {
    const std::string marca = edtbtnFiltroMarca->text().trimmed().toStdString();
    exige(marca.empty(), "Digite o nome da marca!", edtbtnFiltroMarca);
    q.SetFiltroView("DESCRICAOMARCA", ftString, tcLike, marca);
  }
  if (cbFiltroTags->isChecked()) {
    const std::string tags = tedtPesquisaTags->text().trimmed().toStdString();
    exige(tags.empty(), "Digite o nome das tags!", tedtPesquisaTags);
    // The column expression splits the stored tags at the commas, so the comparison is made
    // between two arrays and not on the raw text.
    q.SetFiltroView("string_to_array(Tags, ',')", ftString, qv::core::tcinArray, janelas::ArrayDeTags(tags));
  }
  std::string codigoFornecedor;
  if (cmbFiltroGeral->currentIndex() == 5) {
    exige(valor.empty(), "Digite o código do produto fornecedor!", edtbtnGeral);
    codigoFornecedor = valor;
  }
  // The paging position is moved by each read, so a new search has to start it afresh before
  // asking for its first page.
  posicaoPagina_.Reinicia();
  const auto total = q.PaginaProduto(cdsPesquisa, codigoFornecedor, fornecedor, kProdutosPorPagina, posicaoPagina_);
  totalPesquisa_ = total.quantidade;
  totalParcial_ = total.parcial;
  // Keeps the query together with the two supplier values it was run with. Further pages then
  // follow the search as it was made, even if the user has changed the filters on screen since.
  consultaPesquisa_ = std::move(consulta);
  codigoFornecedorPesquisa_ = codigoFornecedor;
  fornecedorPesquisa_ = fornecedor;
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
  PosicionaGrid(chave);
  // The rows are new, so the buttons of the price update mode go back to their state without
  // pending changes.
  if (atualizandoPreco_) HabilitaBotoesAtualizaPreco(false);
  OrdenaColunas();
  Grid()->resizeColumnsToContents();
  SetStatus(QStringLiteral("Sem Operação"));
  return cdsPesquisa.Active() && !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Produto::MaisProdutos() {
  // Nothing is read without a finished search or when all rows are already there. A partial total
  // is not the final count, so with 100 rows loaded and a partial total of 100 the next page is
  // still asked for.
  if (!consultaPesquisa_ || !cdsPesquisa.Active() ||
      (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return;
  DataSet pagina;
  // Takes over the fields without the rows, so that the page read has the same layout as the list
  // it is appended to.
  pagina.CopyFrom(cdsPesquisa, false);
  {
    // The inner block ends the wait notice as soon as the page has been read, before the rows are
    // appended.
    janelas::Espera espera("Pesquisando Produto(s).");
    const auto total = consultaPesquisa_->PaginaProduto(pagina, codigoFornecedorPesquisa_, fornecedorPesquisa_,
                                                        kProdutosPorPagina, posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  // Reached only after a successful read; if the query throws, the rows already listed stay as
  // they are and the bar is not redrawn.
  qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
}

QString TForm_Cadastro_Produto::TextoPagina() const { return barraPagina_->Texto(); }

// ---------------------------------------------------------------- new, edit, save

void TForm_Cadastro_Produto::Novo() {
  // Child rows kept from an earlier clone must not be saved with the product that starts here.
  filhasClone_.clear();
  TForm_heranca_cadastro_Ribbon::Novo();
  PageControl()->setTabText(1, QStringLiteral("Dados"));
  // Rates that are negative in the new row are raised to zero before the user sees them; zero and
  // positive values stay as the base set them.
  for (const char* c : {"ALIQUOTAICMS", "ALIQUOTAICMSST", "ALIQUOTAINTERESTADUAL"})
    if (Num(c) < 0) cdsDados.FieldByName(c).SetValue(Variant(0.0));
  PintaStatus();
}

void TForm_Cadastro_Produto::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  // The promotion being edited lives in a dataset of its own, which the base's cancel of the
  // product row does not cover, so its panel is closed and its pending row cancelled here.
  ExibeEdicaoPromocao(false);
  if (janelas::EmEdicao(cdsDadosPromocionais)) cdsDadosPromocionais.Cancel();
}

bool TForm_Cadastro_Produto::DepoisDeDeEditar() {
  // Runs each time a product is opened, for insertion or for editing. The base prepares ObjetoEdit
  // and the data row, then the child lists are read, copied into their datasets, and the pages are
  // refreshed from them.
  TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  pcDadosProduto->setCurrentWidget(tsGerais);
  // The cast is not checked at run time. It relies on NomeClasse being "TProduto", so the class
  // named in the constructor cannot be changed alone.
  auto& produto = static_cast<TProduto&>(*ObjetoEdit);
  if (!Incluindo) {
    // The record was read into the data row alone; its child lists come with a read of their own,
    // and a failed one does not leave the product open (nor locked) with lists missing.
    try {
      // Reads the whole product into a second object and takes over just its lists. ObjetoEdit
      // keeps its own fields and its lock, and nothing is assigned if the read fails.
      TProduto lido;
      if (!lido.Read(std::to_string(Int("CODIGO")))) throw AppError("Registro não localizado");
      produto.ListaDadosFcp = lido.ListaDadosFcp;
      produto.ListaDadosPromocionais = lido.ListaDadosPromocionais;
      produto.ListaDadosProdutoSetor = lido.ListaDadosProdutoSetor;
      produto.ListaDadosProdutoPrecoItem = lido.ListaDadosProdutoPrecoItem;
      produto.ListaDadosProdutoTabelaNutricional = lido.ListaDadosProdutoTabelaNutricional;
      produto.ListaDadosGrade = lido.ListaDadosGrade;
      produto.ListaDadosInsumos = lido.ListaDadosInsumos;
      produto.ListaDadosGradeItem = lido.ListaDadosGradeItem;
      produto.ListaDadosGradeEstoque = lido.ListaDadosGradeEstoque;
      produto.ListaDadosProdutoVendaOnline = lido.ListaDadosProdutoVendaOnline;
      produto.ListaDadosProdutoImagem = lido.ListaDadosProdutoImagem;
      produto.ListaDadosGrupoComplementos = lido.ListaDadosGrupoComplementos;
      produto.ListaDadosComplementos = lido.ListaDadosComplementos;
    } catch (...) {
      // The order counts: the lock flag is cleared while the object still exists, because produto
      // refers to the object that reset destroys. Nothing may use produto after that, and the
      // rethrow leaves the method.
      produto.SetBloqueado(false);
      ObjetoEdit.reset();
      if (janelas::EmEdicao(cdsDados)) cdsDados.Cancel();
      PageControl()->setCurrentWidget(AbaPesquisa());
      throw;
    }
  }
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosFcp, cdsDadosFcp);
  ExibeEdicaoFcp(false);
  // A promotion still in edit from the previous product is cancelled before its dataset is
  // refilled. The insumos and complement datasets below are treated the same way.
  if (janelas::EmEdicao(cdsDadosPromocionais)) cdsDadosPromocionais.Cancel();
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosPromocionais, cdsDadosPromocionais);
  ExibeEdicaoPromocao(false);
  CalculaCamposPromocao();
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosProdutoPrecoItem, cdsProdutoPrecoItem);
  ExibeEdicaoTabelaPreco(false);
  // Only the logged company's sector is edited here.
  {
    // Builds a shorter list for the dataset and leaves the product's own list untouched. Null
    // entries are skipped, and an entry whose company cannot be read as a number counts as company
    // 0.
    TListaObjetos setores;
    const auto empresa = qv::core::SessaoAtiva().IDEmpresa();
    for (const auto& s : produto.ListaDadosProdutoSetor)
      if (s && s->GetCampo("CODEMPRESA").TryInt64().value_or(0) == empresa) setores.push_back(s);
    qv::core::TClasseBase::ListToClientDataSet(setores, cdsProdutoSetor);
    // Must follow the load, since it shows what cdsProdutoSetor holds now.
    MostraSetor();
  }
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosProdutoTabelaNutricional, cdsProdutoTabelaNutricional);
  ExibeEdicaoNutricional(false);
  if (janelas::EmEdicao(cdsInsumos)) cdsInsumos.Cancel();
  CarregaInsumos(produto.ListaDadosInsumos);
  // Filters left by the previous product are switched off, so that the three grid datasets are
  // loaded and first shown without them. FiltraEstoqueGrade is called near the end, once all rows
  // are in place.
  for (auto* ds : {&cdsProduto_Grade, &cdsProduto_GradeItem, &cdsProduto_GradeEstoque}) ds->SetFiltered(false);
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosGrade, cdsProduto_Grade);
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosGradeItem, cdsProduto_GradeItem);
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosGradeEstoque, cdsProduto_GradeEstoque);
  gbTiposGrade->setVisible(false);
  AtualizaBotoesGrade();
  for (auto* ds : {&cdsGrupoComplemento, &cdsComplementos})
    if (janelas::EmEdicao(*ds)) ds->Cancel();
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosGrupoComplementos, cdsGrupoComplemento);
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosComplementos, cdsComplementos);
  ExibeEdicaoGrupoComplemento(false);
  ExibeEdicaoComplemento(false);
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosProdutoVendaOnline, cdsVendaOnline);
  qv::core::TClasseBase::ListToClientDataSet(produto.ListaDadosProdutoImagem, cdsproduto_imagem);
  // The pictures are fetched again the first time "Imagens" shows.
  cxImageCollection.clear();
  imagemAtual = 0;
  if (Incluindo) {
    // The network's first product has no last one to reuse: nothing is asked.
    const std::int64_t ultimo = !clonando_ && !AbreEmInsercao() ? qv::reports::TConsulta().MaxProduto() : 0;
    const bool reaproveita =
        ultimo > 0 &&
        gui::API::Mensagem("Deseja reaproveitar dados do último produto cadastrado?", qv::core::TmConfirma);
    // A new product starts in one of three ways: with the data of the last one, as a clone whose
    // data must not be touched, or with the default values below.
    if (reaproveita) {
      ClonaProduto(ultimo);
    } else if (!clonando_) {
      const std::pair<const char*, Variant> padroes[] = {
          {"GRADE", Variant("N")},        {"FATORMULTDIV", Variant("M")}, {"FATOR", Variant(1.0)},
          {"PERCDESCMXM", Variant(100.0)}, {"PERCACRECMXM", Variant(100.0)}, {"TIPO", Variant(std::int64_t{0})},
          {"CODCSTSAIDA", Variant(std::int64_t{1})}, {"CODORIGEMCSTSAIDA", Variant(std::int64_t{1})}};
      for (const auto& [c, v] : padroes) cdsDados.FieldByName(c).SetValue(v);
    }
    // Required, but its box shows only for compositions: a product that did not set it writes
    // nothing off by itself.
    if (cdsDados.FieldByName("GERAPRODUCAOAUTOMATICA").AsString().empty())
      cdsDados.FieldByName("GERAPRODUCAOAUTOMATICA").SetAsString("N");
    // Set after any copying, so a product made from another one gets its own registration time and
    // starts active, whatever the source's state was.
    cdsDados.FieldByName("DATACADASTRO").SetValue(Variant(qv::data::DateTime::Agora()));
    cdsDados.FieldByName("ATIVO").SetAsString("S");
    // A product not yet saved has no stock rows of its own, so those of the product opened before
    // are removed.
    if (janelas::EmEdicao(cdsEstoque)) cdsEstoque.Cancel();
    cdsEstoque.EmptyDataSet();
    btnestoquefiscal->setVisible(false);
  } else {
    // The observer renames the tab only for changes made while editing, so a product that has just
    // been opened needs its title set here.
    PageControl()->setTabText(1, QStringLiteral("Produto: ") + Q(cdsDados.FieldByName("DESCRICAO").AsString()));
    AtualizaEstoqueProduto(Int("CODIGO"));
    HabilitaEdicaoEstoque();
    CompletaLocaisEstoqueGrade();
    // The purchases belong to the product opened before. They are cleared, not reloaded, and the
    // filters go back to their defaults until the user presses "Pesquisar".
    if (janelas::EmEdicao(cdsUltimasCompras)) cdsUltimasCompras.Cancel();
    cdsUltimasCompras.EmptyDataSet();
    LimpaFiltrosUltimasCompras();
  }
  // Keeps the unit and the trimmed bar code as they were on opening, for later comparison with
  // what the user enters. A new product starts with an empty bar code, even when its data came
  // from another one.
  unidadeSaidaAnterior_ = Int("CODUNIDADESAIDA");
  codigoBarrasLido_ = Incluindo ? std::string() : std::string(qv::text::Apara(cdsDados.FieldByName("CODIGOBARRAS").AsString()));
  FiltraEstoqueGrade();
  ExibeAbaGrade();
  ExibeDadosFracao();
  // The calls from here on derive what is visible from the row and the child datasets, so they
  // have to stay behind all the loading above.
  AplicaVisibilidade();
  ExibeAbasVendaOnline();
  MostraVendaOnline();
  CarregaTokensTagsProduto();
  FiltraNaturezaReceita();
  AbreReformaTributaria();
  PintaStatus();
  if (auto* d = findChild<QWidget*>(QStringLiteral("edtDescricaoProduto"))) d->setFocus();
  return true;
}

void TForm_Cadastro_Produto::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // The child rows as they stand now, so the save can tell added, changed and removed rows apart.
  auto& produto = static_cast<TProduto&>(*ObjetoEdit);
  // Emptied first because the calls below add to it; otherwise rows remembered from an earlier
  // edit would count as rows of this product.
  produto.ItensOldProduto.clear();
  produto.preencheItensOld("TProdutoFCP", cdsDadosFcp);
  produto.preencheItensOld("TProdutoPrecoPromocional", cdsDadosPromocionais);
  produto.preencheItensOld("TProdutoPrecoItem", cdsProdutoPrecoItem);
  produto.preencheItensOld("TProdutoSetor", cdsProdutoSetor);
  produto.preencheItensOld("TProdutoTabelaNutricional", cdsProdutoTabelaNutricional);
  produto.preencheItensOld("TProdutoInsumo", cdsInsumos);
  produto.preencheItensOld("TGrupoComplemento", cdsGrupoComplemento);
  produto.preencheItensOld("TProdutoComplemento", cdsComplementos);
  produto.preencheItensOld("TProdutoVendaOnline", cdsVendaOnline);
  produto.preencheItensOld("TProdutoImagem", cdsproduto_imagem);
  // The grid is remembered together with its items and its stock rows, which are passed along as
  // two further lists.
  produto.preencheItensOldGrade(cdsProduto_Grade,
                                {ObjetosDasLinhas("TProdutoGradeItem", cdsProduto_GradeItem, true), ListaEstoqueGrade(true)});
  // Remembers the product's key: DepoisDeComitar hands it on as chaveSalva_, and Pesquisar falls
  // back on it to find the row again.
  ValorCampoChaveMasterEmEdicao = Int("CODIGO");
  pcDadosProduto->setCurrentWidget(tsGerais);
}

// Only the child lists this window edits (and a clone's) are handed to the save; the others stay
// as stored.
void TForm_Cadastro_Produto::InsereItem() {
  // After the save the search lists the new product alone.
  cmbFiltroGeral->setCurrentIndex(0);
  if (!ValidaDados()) throw SilentAbort();
  // The order matters: validation may abort while the object is still untouched, then the lists
  // read from the database are emptied, and last PreencheFilhas fills them from the datasets.
  // Without the emptying, rows would be there twice.
  ObjetoEdit->LimpaItens();
  ObjetoEdit->LimpaItensOld();
  PreencheFilhas();
}

void TForm_Cadastro_Produto::AlteraItem() {
  // The same steps as for an insertion, but the user's general filter is kept, so the list after
  // the save still follows it.
  if (!ValidaDados()) throw SilentAbort();
  ObjetoEdit->LimpaItens();
  ObjetoEdit->LimpaItensOld();
  PreencheFilhas();
}

void TForm_Cadastro_Produto::DepoisDeComitar() {
  // Stored for the next Pesquisar, which uses it once and resets it to zero.
  chaveSalva_ = ValorCampoChaveMasterEmEdicao;
  filhasClone_.clear();
  if (Incluindo && AoIncluirProduto) {
    // The callback is taken out and the member emptied before the call, so it fires for one
    // product only and may itself set a new callback. A moved-from function is not guaranteed to
    // be empty, hence the explicit reset.
    const auto avisa = std::move(AoIncluirProduto);
    AoIncluirProduto = {};
    avisa(chaveSalva_);
  }
}

bool TForm_Cadastro_Produto::VerificaPermissaoAlteracao() {
  // While prices are edited in the list a double click does not open the product.
  if (atualizandoPreco_) return false;
  const std::string nome = objectName().toStdString();
  // Either permission is enough to open the product. Both are asked with false and the method
  // gives its own message when neither is held, so the user reads a single refusal.
  if (gui::VerificaPermissao(nome, "Alterar", false) || gui::VerificaPermissao(nome, "Visualizar Dados", false))
    return true;
  gui::API::Mensagem("Este Usuário não tem permissão para Alterar!", qv::core::TmAviso);
  return false;
}

bool TForm_Cadastro_Produto::ValidaStatus() {
  // Stricter than opening a product: viewing rights are not enough to change its status.
  return gui::VerificaPermissao(objectName().toStdString(), "Alterar", true);
}

// "Ativar/Inativar" switches the selected product's active state instead of deleting it.
bool TForm_Cadastro_Produto::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  // Works on the row selected in the search list, not on the product open in the data page.
  AlteraStatusProduto(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  // No row is deleted, so the answer is false even after the status has been switched.
  return false;
}

void TForm_Cadastro_Produto::PintaStatus() {
  // The label belongs to a page built later than some callers may run, so a missing one is simply
  // skipped.
  if (!lblStatus) return;
  // Anything but "N" counts as active, which covers an empty field as well as a dataset that is
  // closed or has no row.
  const bool ativo = !cdsDados.Active() || cdsDados.IsEmpty() || cdsDados.FieldByName("ATIVO").AsString() != "N";
  lblStatus->setText(ativo ? QStringLiteral("ATIVO") : QStringLiteral("INATIVO"));
  lblStatus->setStyleSheet(ativo ? QStringLiteral("color: green; font-weight: bold")
                                 : QStringLiteral("color: red; font-weight: bold"));
}

}  // namespace qv::registers
