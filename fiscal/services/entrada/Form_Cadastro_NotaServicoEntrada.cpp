/*
 * Builds and runs the window for service notes received: search filters, header, lines and payable
 * titles, each on its own in-memory dataset bound to the editors. Lines and titles follow the same
 * cycle of opening a record, showing its editor, then posting or cancelling it. Posted lines feed
 * the header's totals, and the note's model decides how a line is entered and checked. Saving
 * passes through ConfereGravacao, and then InsereItem or AlteraItem copies both datasets into the
 * note object. The constructor must create the datasets before it builds the pages, because the
 * editors bind to them.
 */
#include "fiscal/services/entrada/Form_Cadastro_NotaServicoEntrada.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/EditorDataHora.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/configuracao/PapeisCadastro.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "fiscal/services/entrada/CamposNFSEntrada.h"
#include "fiscal/services/entrada/NFSEntrada.h"
#include "fiscal/services/entrada/RegrasNFSEntrada.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include "core/data/ClasseDeCima.h"
#include "fiscal/services/entrada/PapeisEntrada.h"

namespace qv::servicos {

using qv::core::AppError;
using qv::core::gui::API;
using qv::core::gui::DeQDate;
using qv::core::gui::QStr;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;
using enum qv::core::TMensagem;
using namespace entrada_detail;

namespace {

// Names the line class for creating the dataset's fields, for filling the note's lines and for the
// copy of the old lines, so the three must use the same name.
constexpr const char* kItem = "TNFSEntradaItem";
constexpr const char* kTitulo = PapelTituloPagar::kClasse;


// Gives 0 when there is no session object. No test in this window looks for 0, so the accounting
// plan is then not required and the natures use the list of the other regimes.
int Regime() { return qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->TipoImposto() : 0; }

// The object name is how the button can be found later with findChild; the caller connects the
// click.
QPushButton* Botao(QWidget* pai, QLayout* linha, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  linha->addWidget(b);
  return b;
}

// Creates a data editor, binds it to one field and adds it as a labelled row. The object name
// matters: EscreveLinha, CalculaLinha and MostraEditorLinha find their editors by it, so renaming
// one here silently ends its locking or hiding there.
template <class E>
E* Editor(QFormLayout* form, DataSet& ds, const char* nome, const char* campo, const char* legenda) {
  auto* e = new E;
  e->setObjectName(QString::fromLatin1(nome));
  e->SetDataBinding(&ds, campo);
  form->addRow(QString::fromUtf8(legenda), e);
  return e;
}

// A form row of an editor with its "..." look-up button beside it, and what it picks after both.
QToolButton* ComBotao(QFormLayout* f, const char* legenda, QWidget* editor, const char* botao,
                      QWidget* nome = nullptr) {
  auto* b = new QToolButton;
  b->setObjectName(QString::fromLatin1(botao));
  b->setText(QStringLiteral("..."));
  auto* linha = new QHBoxLayout;
  // The stretch factors give the code editor one part and the optional name three parts of the
  // width, while the button keeps its own size.
  linha->addWidget(editor, 1);
  linha->addWidget(b);
  if (nome) linha->addWidget(nome, 3);
  f->addRow(QString::fromUtf8(legenda), linha);
  return b;
}

}  // namespace

TForm_Cadastro_NotaServicoEntrada::TForm_Cadastro_NotaServicoEntrada(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_NotaServicoEntrada"));
  setWindowTitle(QStringLiteral("Entrada de Notas de Serviço"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The note classes must be registered before the base window or the datasets below create them
  // by name.
  RegistraClassesNFSEntrada();
  // The hook is a static member of the class and the lambda captures nothing, so it stays usable
  // after this window closes. True opens the waiting message, false closes it.
  TNFSEntrada::EsperaBaixaTitulos = [](bool abre) {
    if (abre) qv::ui::service().showWait(QStringLiteral("Atualizando dados de títulos a pagar, aguarde..."), false);
    else qv::ui::service().closeWait();
  };
  // ObjetoEdit is later cast to TNFSEntrada without a check, so this name and those casts must
  // stay in step.
  NomeClasse = "TNFSEntrada";
  NomeClasseItem = kItem;
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODNFS";
  SetExibePesquisa(true);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  cdsModelos.AddFieldDef("CODIGO", qv::core::ftInteger);
  cdsModelos.AddFieldDef("DESCRICAO", qv::core::ftString, 80);
  cdsModelos.CreateDataSet();
  // The list of models is copied into a dataset because the look-up combo reads its choices from
  // one.
  for (const auto& m : ModelosNFSEntrada()) {
    cdsModelos.Append();
    Poe(cdsModelos, "CODIGO", Variant(m.codigo));
    Poe(cdsModelos, "DESCRICAO", Variant(m.descricao));
    cdsModelos.Post();
  }
  CarregaListas();
  // The class describes its own fields, so they are added to the dataset before it is created and
  // before MontaLinhas binds editors to them.
  qv::core::TClasseBase(kItem).CriaCamposCDS(cdsItens, true);
  cdsItens.CreateDataSet();
  qv::core::TClasseDeCima<PapelTituloPagar>::Cria()->CriaCamposCDS(cdsContasPagar, true);
  cdsContasPagar.CreateDataSet();
  MontaFiltros();
  MontaDados();
  MontaLinhas();
  // The page builders run in this order because MontaDados adds the tabs that MontaLinhas and
  // MontaTitulos then fill, at indexes 1 and 3.
  MontaTitulos();
  // Leaving the lines or the titles with one open drops its changes.
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this](int pagina) {
    qv::ui::guarded([this, pagina] {
      if (pagina != 1 && editorLinha_->isVisible()) CancelaLinha();
      if (pagina != 3 && editorTitulo_->isVisible()) CancelaTitulo();
    });
  });
  // The lists' long descriptions (CFOPs, situations) must not widen the window past small screens.
  for (auto* lista : findChildren<QComboBox*>()) {
    // This runs after all pages are built, since the search above reaches only combos that already
    // exist. The minimum of 20 characters replaces the width of the longest entry.
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(20);
  }
  // The base's insert button becomes the "Inserir" menu: a note is entered by hand or from a CT-e file.
  if (auto* inserir = findChild<QToolButton*>(QStringLiteral("BT_INSERIR"))) {
    inserir->setText(QStringLiteral("Inserir"));
    auto* menu = new QMenu(inserir);
    auto* manual = menu->addAction(QStringLiteral("Entrada Manual"));
    manual->setObjectName(QStringLiteral("actEntradaManual"));
    connect(manual, &QAction::triggered, this, &TForm_Cadastro_NotaServicoEntrada::BT_INSERIRClick);
    auto* xml = menu->addAction(QStringLiteral("Importar XML Mod. 57 e 67"));
    xml->setObjectName(QStringLiteral("actImportarXml"));
    connect(xml, &QAction::triggered, this, [this] { qv::ui::guarded([this] { IncluirViaXML(); }); });
    inserir->setMenu(menu);
    // With an instant popup, a click on the button opens the menu at once, so the choice between
    // typing and importing always comes first.
    inserir->setPopupMode(QToolButton::InstantPopup);
  }
  // Called once the filter widgets and their handlers exist, because it relies on those handlers
  // to clear the texts and enable the dates.
  LimpaFiltroTela();
  PageControl()->setCurrentWidget(AbaPesquisa());
}

// The datasets are members and are destroyed right after this body, but Qt deletes the child
// widgets later, in the base destructor. Whatever still points to a dataset has to be detached
// here.
TForm_Cadastro_NotaServicoEntrada::~TForm_Cadastro_NotaServicoEntrada() {
  // The grids' models and the editors refer to the datasets and lists, which go first.
  if (gradeLinhas_) gradeLinhas_->setModel(nullptr);
  if (gradeTitulos_) gradeTitulos_->setModel(nullptr);
  qv::core::gui::DesligaEditores(this);
}

// ---------------------------------------------------------------- search

void TForm_Cadastro_NotaServicoEntrada::MontaFiltros() {
  auto* grade = new QGridLayout;
  chkNumero_ = new QCheckBox(QStringLiteral("Filtra Número"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltraNumero"));
  edtNumero_ = new QLineEdit;
  edtNumero_->setObjectName(QStringLiteral("edtNumero"));
  chkFornecedor_ = new QCheckBox(QStringLiteral("Filtra Fornecedor"));
  chkFornecedor_->setObjectName(QStringLiteral("chkFiltraFornecedor"));
  edtFornecedor_ = new QLineEdit;
  edtFornecedor_->setObjectName(QStringLiteral("edtFornecedor"));
  chkEmissao_ = new QCheckBox(QStringLiteral("Filtra Data Emissão"));
  chkEmissao_->setObjectName(QStringLiteral("chkFiltraEmissao"));
  chkEntrada_ = new QCheckBox(QStringLiteral("Filtra Data Entrada"));
  chkEntrada_->setObjectName(QStringLiteral("chkFiltraEntrada"));
  dtInicio_ = new qv::core::gui::DateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtInicio"));
  dtInicio_->setCalendarPopup(true);
  dtFim_ = new qv::core::gui::DateEdit;
  dtFim_->setObjectName(QStringLiteral("dtFim"));
  dtFim_->setCalendarPopup(true);
  for (auto [chk, edt] : {std::pair{chkNumero_, edtNumero_}, std::pair{chkFornecedor_, edtFornecedor_}}) {
    edt->setReadOnly(true);
    // The text is cleared on ticking and on unticking, so a filter that is off never keeps an old
    // text, and one just switched on starts empty.
    connect(chk, &QCheckBox::toggled, edt, [edt](bool marcado) {
      edt->setReadOnly(!marcado);
      edt->clear();
    });
  }
  // The two date boxes exclude each other; the dates are editable while either is ticked.
  auto datas = [this] {
    dtInicio_->setEnabled(chkEmissao_->isChecked() || chkEntrada_->isChecked());
    dtFim_->setEnabled(dtInicio_->isEnabled());
  };
  connect(chkEmissao_, &QCheckBox::toggled, this, [this, datas](bool marcado) {
    // Unticking the other box fires its own handler with false, which only refreshes the dates, so
    // the two handlers don't call each other in a loop.
    if (marcado) chkEntrada_->setChecked(false);
    datas();
  });
  connect(chkEntrada_, &QCheckBox::toggled, this, [this, datas](bool marcado) {
    if (marcado) chkEmissao_->setChecked(false);
    datas();
  });
  auto* gNumero = new QGroupBox(QStringLiteral("Número"));
  auto* l1 = new QVBoxLayout(gNumero);
  l1->addWidget(chkNumero_);
  l1->addWidget(edtNumero_);
  auto* gFornecedor = new QGroupBox(QStringLiteral("Fornecedor"));
  auto* l2 = new QVBoxLayout(gFornecedor);
  l2->addWidget(chkFornecedor_);
  l2->addWidget(edtFornecedor_);
  auto* gData = new QGroupBox(QStringLiteral("Data"));
  auto* l3 = new QGridLayout(gData);
  l3->addWidget(chkEmissao_, 0, 0);
  l3->addWidget(chkEntrada_, 0, 1);
  l3->addWidget(dtInicio_, 1, 0);
  l3->addWidget(dtFim_, 1, 1);
  grade->addWidget(gNumero, 0, 0);
  grade->addWidget(gFornecedor, 0, 1);
  grade->addWidget(gData, 0, 2);
  auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout());
  if (!caixa) caixa = new QVBoxLayout(PainelPesquisa());
  // Position 0 puts the filters above whatever the panel already holds.
  caixa->insertLayout(0, grade);
}

// Sets the default search: entry date from two days ago up to today, three calendar days in all.
// On the 10th that is the 8th to the 10th.
void TForm_Cadastro_NotaServicoEntrada::LimpaFiltroTela() {
  // Ticking this box also unticks the issue date through its handler, so that box needs no line of
  // its own here.
  chkEntrada_->setChecked(true);
  dtInicio_->setDate(QDate::currentDate().addDays(-2));
  dtFim_->setDate(QDate::currentDate());
  // Unticking these two empties their texts and makes them read-only through the handlers of
  // MontaFiltros.
  chkFornecedor_->setChecked(false);
  chkNumero_->setChecked(false);
}

// Stops a search whose ticked filter has no text before the base window runs it; AntesDePesquisar
// can then take the texts as filled.
bool TForm_Cadastro_NotaServicoEntrada::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando NFSe Entrada.");
  // The search page comes to the front first, so the edit that gets the focus when a text is
  // missing is one the user can see.
  PageControl()->setCurrentWidget(AbaPesquisa());
  auto falta = [](QLineEdit* e, const char* texto) {
    // A text of spaces alone counts as missing, in line with the trimmed text AntesDePesquisar
    // sends.
    if (!e->text().trimmed().isEmpty()) return;
    e->setFocus();
    throw AppError("Atenção", texto);
  };
  if (chkNumero_->isChecked()) falta(edtNumero_, "Digite o número da nota!");
  if (chkFornecedor_->isChecked()) falta(edtFornecedor_, "Digite o fornecedor!");
  return TForm_heranca_cadastro_Ribbon::Pesquisar();
}

// Adds to the search object one filter for each ticked box, all of them joined to whatever the
// base has set. With no box ticked it adds none and the search still goes on.
bool TForm_Cadastro_NotaServicoEntrada::AntesDePesquisar() {
  using namespace qv::core;
  auto& o = *ObjetoPesquisa;
  // Typed texts reach the statement only as filter values.
  if (chkNumero_->isChecked()) o.SetFiltro("NUMERO", tcIgual, Variant(edtNumero_->text().trimmed().toStdString()));
  if (chkFornecedor_->isChecked())
    o.SetFiltro("NOMEFORNECEDOR", tcLike, Variant(edtFornecedor_->text().trimmed().toStdString()));
  if (chkEmissao_->isChecked() || chkEntrada_->isChecked())
    o.SetFiltro(chkEmissao_->isChecked() ? "DATAEMISSAO" : "DATAENTRADA", tcBetween,
                Variant(DeQDate(dtInicio_->date())), Variant(DeQDate(dtFim_->date())));
  return true;
}

void TForm_Cadastro_NotaServicoEntrada::AposPesquisar() {
  // The columns are set only when the grid really shows a dataset model; with another model the
  // call does nothing.
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model()))
    m->SetColunas({"NUMERO", "NOMEFORNECEDOR", "DATAEMISSAO", "DATAENTRADA", "TOTALLIQUIDO"});
}

// ---------------------------------------------------------------- header

void TForm_Cadastro_NotaServicoEntrada::MontaDados() {
  using namespace qv::core::gui;
  auto* raiz = new QHBoxLayout(PaginaDados());
  auto* form = new QFormLayout;
  raiz->addLayout(form, 2);
  auto* modelo = new DbLookupCombo;
  modelo->setObjectName(QStringLiteral("lcbModelo"));
  modelo->SetLookup(&cdsModelos, "CODIGO", "DESCRICAO");
  modelo->SetDataBinding(&cdsDados, "MODELO");
  form->addRow(QStringLiteral("Modelo"), modelo);
  modelo_ = modelo;
  // currentIndexChanged also fires when the record changes the combo, so the municipalities follow
  // a loaded note. The activated signal below fires only when the user picks an entry.
  connect(modelo, &QComboBox::currentIndexChanged, this, [this] { qv::ui::guarded([this] { ModeloMudou(); }); });
  // The natures follow the company's regime until the user picks a service note or an energy bill.
  connect(modelo, &QComboBox::activated, this, [this] {
    // Model 0 loads the first list of FiltraNaturezas and model 6 the second; picking another
    // model leaves the current filter as it is.
    if (Modelo() == 0 || Modelo() == 6) FiltraNaturezas(Modelo() == 0);
  });
  Editor<DbEdit>(form, cdsDados, "edtNumeroNota", "NUMERO", "Número nota");
  Editor<DbEdit>(form, cdsDados, "edtSerie", "SERIE", "Série");
  Editor<DbEdit>(form, cdsDados, "edtSubSerie", "SUBSERIE", "Sub Série");
  Editor<DbDateEdit>(form, cdsDados, "edtDataEmissao", "DATAEMISSAO", "Data Emissão");
  Editor<DbDateEdit>(form, cdsDados, "edtDataEntrada", "DATAENTRADA", "Data Entrada");
  auto* fornecedor = new QHBoxLayout;
  auto* codigo = new DbEdit;
  codigo->setObjectName(QStringLiteral("edtCodFornecedor"));
  codigo->SetDataBinding(&cdsDados, "CODEXFORNECEDOR");
  // Entering a code searches for it directly, while the button further down passes true and opens
  // the look-up window at once.
  qv::core::gui::AoInformarCodigo(codigo, [this] { BuscaFornecedor(); });
  auto* nome = new DbEdit;
  nome->setObjectName(QStringLiteral("edtNomeFornecedor"));
  nome->SetDataBinding(&cdsDados, "NOMEFORNECEDOR");
  // The name is read-only because BuscaFornecedor fills it along with the key; typed by hand, it
  // could name a supplier other than the one saved.
  nome->setReadOnly(true);
  auto* busca = new QToolButton;
  busca->setObjectName(QStringLiteral("btnFornecedor"));
  busca->setText(QStringLiteral("..."));
  connect(busca, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { BuscaFornecedor(true); }); });
  fornecedor->addWidget(codigo, 1);
  fornecedor->addWidget(busca);
  fornecedor->addWidget(nome, 3);
  form->addRow(QStringLiteral("Fornecedor"), fornecedor);
  auto* cfop = Editor<DbLookupCombo>(form, cdsDados, "lcbCfop", "CODCFOP", "CFOP");
  cfop->SetLookup(&cdsCfop, "CODIGO", "CFOPDESCRICAO");
  // Connected to the user's choice and not to each index change: CfopMudou clears the accounting
  // plan, and loading a saved note must not wipe the plan it was saved with.
  connect(cfop, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { CfopMudou(); }); });
  auto* chave = Editor<DbEdit>(form, cdsDados, "edtChave", "CHAVE", "Chave do documento:");
  connect(chave, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      const std::string c = Txt(cdsDados, "CHAVE");
      // An empty key passes here, so the user can leave the field and come back. ConfereGravacao
      // tests the key of transport models again on saving, whether it is filled or not.
      if (ModeloTransporte(Modelo()) && !c.empty() && !qv::core::API::ValidaChaveNFE(c))
        throw AppError("Chave Inválida\rVerifique a chave!");
    });
  });
  // A code edit, its look-up button and the read-only name of what it picks.
  auto comBusca = [this](QFormLayout* f, const char* legenda, QLineEdit* codigo, const char* botao, QLineEdit* nome,
                      const QString& permitidos, auto buscar) {
    // The validator limits what can be typed, such as digits and points for a plan code or digits
    // alone for a municipality.
    codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(permitidos), codigo));
    // The search function is captured by value, because these handlers run long after MontaDados
    // has returned.
    qv::core::gui::AoInformarCodigo(codigo, [buscar] { buscar(false); });
    nome->setReadOnly(true);
    connect(ComBotao(f, legenda, codigo, botao, nome), &QToolButton::clicked, this,
            [buscar] { qv::ui::guarded([buscar] { buscar(true); }); });
  };
  comBusca(form, "Plano de Contas Contábil", EditorLigado<DbEdit>("edtPlanoContas", cdsDados, "PLANOCONTAS"),
        "btnPlanoContas", EditorLigado<DbEdit>("edtDescPlanoContas", cdsDados, "DESCPLANOCONTAS"),
        QStringLiteral("[0-9.]*"), [this](bool pesquisa) { BuscaPlanoContas(pesquisa); });
  // Both municipalities sit in one widget, so ModeloMudou can enable or disable the two with their
  // buttons in a single call.
  municipios_ = new QWidget;
  auto* fm = new QFormLayout(municipios_);
  fm->setContentsMargins(0, 0, 0, 0);
  for (const bool fim : {false, true}) {
    // The flag doubles as the index: 0 is the place of collection and 1 the place of delivery.
    // These are plain edits without a dataset field, so BuscaMunicipio and MostraMunicipios must
    // fill them.
    nomeMunicipio_[fim] = new QLineEdit;
    nomeMunicipio_[fim]->setObjectName(fim ? QStringLiteral("edtNomeMunFim") : QStringLiteral("edtNomeMunIni"));
    comBusca(fm, fim ? "Local de entrega" : "Local de coleta",
          EditorLigado<DbNumberEdit>(fim ? "edtMunFim" : "edtMunIni", cdsDados, fim ? "CODMUNFIM" : "CODMUNINI"),
          fim ? "btnMunFim" : "btnMunIni", nomeMunicipio_[fim], QStringLiteral("[0-9]*"),
          [this, fim](bool pesquisa) { BuscaMunicipio(fim, pesquisa); });
  }
  form->addRow(municipios_);

  auto* totais = new QGroupBox(QStringLiteral("Totais"));
  auto* ft = new QFormLayout(totais);
  const std::pair<const char*, const char*> campos[] = {
      {"TOTALBRUTOSERVICO", "Total Bruto"}, {"TOTALDESCONTO", "Total Desconto"}, {"TOTALLIQUIDO", "Total Líquido"},
      {"TOTALBCISS", "Base ISS"},           {"TOTALISS", "Total ISS"},          {"TOTALBCICMS", "Base ICMS"},
      {"TOTALICMS", "Total ICMS"},          {"TOTALBCPIS", "Base PIS"},         {"TOTALPIS", "Total PIS"},
      {"TOTALBCCOFINS", "Base COFINS"},     {"TOTALCOFINS", "Total COFINS"}};
  for (const auto& [campo, legenda] : campos) {
    // The joined name is a temporary that lives only until the end of this statement, which is
    // long enough because Editor copies it into the object name.
    auto* e = Editor<DbNumberEdit>(ft, cdsDados, (std::string("edt") + campo).c_str(), campo, legenda);
    e->setReadOnly(true);
  }
  raiz->addWidget(totais, 1);

  auto* obs = new QWidget;
  auto* lo = new QVBoxLayout(obs);
  auto* memo = new DbMemo;
  memo->setObjectName(QStringLiteral("mmObservacao"));
  memo->SetDataBinding(&cdsDados, "OBSERVACAO");
  lo->addWidget(memo);
  PaginasDados()->setTabText(0, QStringLiteral("Dados"));
  // The order of these tabs is fixed by the code that uses their indexes: 1 for the item and 3 for
  // the payables. A tab inserted between them would send the lines or titles to the wrong page.
  PaginasDados()->addTab(new QWidget, QStringLiteral("Dados do Item"));
  PaginasDados()->addTab(obs, QStringLiteral("Observações"));
  PaginasDados()->addTab(new QWidget, QStringLiteral("Contas Pagar"));
}

void TForm_Cadastro_NotaServicoEntrada::CarregaListas() {
  using qv::core::ftInteger;
  using qv::core::ftString;
  for (auto* cds : {&cdsCfop, &cdsCfopItens})
    qv::core::gui::DefineGrade(*cds, {{"CODIGO", ftInteger}, {"TIPO", ftString, 1}, {"CFOP", ftString, 5},
                                      {"DESCRICAO", ftString, 500}, {"CFOPDESCRICAO", ftString, 600},
                                      {"FIMVIGENCIA", qv::core::ftDate}});
  qv::reports::TConsulta().ListaCfop(cdsCfop);
  // The header and the line each get their own CFOP dataset, and a copy fills the second without
  // running the query again.
  cdsCfopItens.CopyFrom(cdsCfop);
  for (auto* cds : {&cdsCfop, &cdsCfopItens}) {
    // Only CFOPs of type "E" are offered, in the header as well as in the line.
    cds->SetFilter([](const qv::data::Registro& r) { return r["TIPO"].AsString() == "E"; });
    cds->SetFiltered(true);
  }
  for (auto [cds, tabela] : {std::pair{&cdsCstOrigem, "CSTORIGEM"}, std::pair{&cdsCst, "CST"},
                             std::pair{&cdsCstPis, "CSTPIS"}, std::pair{&cdsCstCofins, "CSTCOFINS"}}) {
    qv::core::gui::DefineGrade(*cds, {{"CODIGO", ftInteger}, {"DESCRICAO", ftString, 300}});
    // DefineGrade declares only CODIGO and DESCRICAO, so the direction field tested below exists
    // only if loading the table adds it. The test must therefore come after the load.
    qv::app::TDMAuxiliares::CriaClientDataSet(*cds, tabela);
    // Only the entry situations, where the table tells the direction.
    if (cds->FindField("ENTRADASAIDA")) {
      cds->SetFilter([](const qv::data::Registro& r) { return r["ENTRADASAIDA"].AsString() == "E"; });
      cds->SetFiltered(true);
    }
  }
  qv::core::gui::DefineGrade(cdsNatureza, {{"CODIGO", ftInteger}, {"DESCRICAO", ftString, 100}});
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsNatureza, "NATUREZAOPERACAO");
  // If the auxiliary table gives no rows, the natures are read from their class. This comes before
  // the filter is set, so the test looks at the whole list.
  if (cdsNatureza.IsEmpty()) ComboGrid("TNaturezaoperacao", cdsNatureza, Variant::Null(), "");
  // Regime 3 starts with the first list of natures, each other value with the second. The combo
  // doesn't exist yet at this point, which FiltraNaturezas allows for.
  FiltraNaturezas(Regime() == 3);
  qv::core::gui::DefineGrade(cdsCentroCusto, {{"CODIGO", ftInteger}, {"DESCRICAO", ftString, 60}});
  // Only the active cost centres of the logged company are loaded. IncluiTitulo relies on this
  // when it picks a sole cost centre by itself.
  ComboGrid(qv::core::TClasseDeCima<qv::app::PapelCentroCusto>::Cria(), cdsCentroCusto, {"CODEMPRESA", "ATIVO"},
            {Variant(qv::core::EmpresaLogada()), Variant("S")});
}

// Limits the natures to one of two fixed lists of codes. With simples, code 5 is shown and code 2
// is not; without it, the reverse; code 13 is in both lists.
void TForm_Cadastro_NotaServicoEntrada::FiltraNaturezas(bool simples) {
  // The flag is captured by value because the dataset keeps the filter and runs it after this
  // method has returned.
  cdsNatureza.SetFilter([simples](const qv::data::Registro& r) {
    static constexpr int kSimples[] = {3, 5, 6, 7, 13, 15};
    static constexpr int kOutros[] = {1, 2, 4, 13};
    // A row with a null code reads as 0, which neither list contains, so it is hidden.
    const auto codigo = r["CODIGO"].TryInt64().value_or(0);
    const auto& lista = simples ? std::span<const int>(kSimples) : std::span<const int>(kOutros);
    return std::find(lista.begin(), lista.end(), codigo) != lista.end();
  });
  cdsNatureza.SetFiltered(true);
  // The combo has to reload its entries after the filter changes. During the constructor it isn't
  // built yet, and the search then simply finds nothing.
  if (auto* natureza = findChild<qv::core::gui::DbLookupCombo*>(QStringLiteral("lcbNatureza"))) natureza->RecarregaLista();
}

// Replaces the header's accounting plan with the one registered for the chosen CFOP and the logged
// company. The three fields are emptied first, so a CFOP without a registered plan leaves none,
// even if the user had typed one.
void TForm_Cadastro_NotaServicoEntrada::CfopMudou() {
  if (!EmEdicao(cdsDados)) return;
  // The CFOP's accounting plan, when the company's CFOP register names one.
  Poe(cdsDados, "CODPLANOCONTAS", Variant());
  Poe(cdsDados, "DESCPLANOCONTAS", Variant(""));
  Poe(cdsDados, "PLANOCONTAS", Variant(""));
  const auto codigo = Int(cdsDados, "CODCFOP");
  if (codigo <= 0) return;
  qv::core::TClasseBase c("TCfopCliente");
  c.SetFiltro("CODIGOCFOP", qv::core::tcIgual, Variant(codigo));
  c.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // A register without a plan is treated like no register at all.
  if (!c.Read() || c.GetCampo("CODIGOPLANOCONTAS").TryInt64().value_or(0) == 0) return;
  Poe(cdsDados, "CODPLANOCONTAS", c.GetCampo("CODIGOPLANOCONTAS"));
  Poe(cdsDados, "DESCPLANOCONTAS", c.GetCampo("DESCRICAOPLANOCONTAS"));
  Poe(cdsDados, "PLANOCONTAS", c.GetCampo("CODIGOEXTERNOPLANOCONTAS"));
}

// Finds an accounting plan of the logged company by its typed code, or through the look-up window
// when asked for or when the code isn't found.
void TForm_Cadastro_NotaServicoEntrada::BuscaPlanoContas(bool pesquisa) {
  if (!EmEdicao(cdsDados)) return;
  const std::string codigo(qv::text::Apara(Txt(cdsDados, "PLANOCONTAS")));
  if (!pesquisa && codigo.empty()) return;
  // The typed code was copied above, before this clears its field; in the other order the search
  // would have nothing to look for. A closed look-up leaves all three fields empty.
  for (const char* campo : {"CODPLANOCONTAS", "DESCPLANOCONTAS", "PLANOCONTAS"}) cdsDados.FieldByName(campo).Clear();
  auto novo = [] {
    auto c = std::make_unique<qv::core::TClasseBase>("TPlanoContaContabil");
    c->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
    return c;
  };
  auto c = novo();
  if (!pesquisa) {
    c->SetFiltro("CODIGOPLANO", qv::core::tcIgual, Variant(codigo));
    if (!c->Read() || c->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
      // A new query without the code filter, so the window lists all of the company's plans and
      // not just the code that had no match.
      c = novo();
      pesquisa = true;
    }
  }
  if (pesquisa) c = qv::core::gui::TPesquisa::PesquisaClasse(std::move(c));
  if (!c) return;
  Poe(cdsDados, "CODPLANOCONTAS", c->GetCampo("CODIGO"));
  Poe(cdsDados, "DESCPLANOCONTAS", c->GetCampo("DESCRICAO"));
  Poe(cdsDados, "PLANOCONTAS", c->GetCampo("CODIGOPLANO"));
}

QString TForm_Cadastro_NotaServicoEntrada::NomeMunicipio(bool fim) const { return nomeMunicipio_[fim]->text(); }

// Shows the names for the codes already in the header. Unlike BuscaMunicipio it opens no look-up
// and changes no field, so it can run while a note is being loaded.
void TForm_Cadastro_NotaServicoEntrada::MostraMunicipios() {
  for (const bool fim : {false, true}) {
    nomeMunicipio_[fim]->clear();
    const auto codigo = Int(cdsDados, fim ? "CODMUNFIM" : "CODMUNINI");
    qv::core::TClasseBase m("TMunicipio");
    // A code of 0 or less, or one the table lacks, leaves the name empty.
    if (codigo > 0 && m.Read(std::to_string(codigo))) nomeMunicipio_[fim]->setText(QStr(m.GetCampo("NOME").AsString()));
  }
}

// Prepares a new note after the base has done its part: no lines, no titles, model 0, today's
// dates and the logged company.
void TForm_Cadastro_NotaServicoEntrada::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // The datasets belong to the window and not to a note, so without this the lines and titles of
  // the note shown before would be saved with the new one.
  cdsItens.EmptyDataSet();
  cdsContasPagar.EmptyDataSet();
  const auto hoje = qv::data::Date::Hoje();
  Poe(cdsDados, "MODELO", Variant(0));
  Poe(cdsDados, "DATAEMISSAO", Variant(hoje));
  Poe(cdsDados, "DATAENTRADA", Variant(hoje));
  Poe(cdsDados, "CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  // No hint while no supplier is set.
  if (auto* e = PaginaDados()->findChild<QLineEdit*>(QStringLiteral("edtCodFornecedor"))) e->setToolTip({});
  // With no lines left, this resets the header's totals and leaves the header open for typing.
  SomaTotais();
  MostraMunicipios();
  // This must follow the setting of MODELO, because the editor's state depends on the model.
  MostraEditorLinha(false);
  MostraEditorTitulo(false);
}

bool TForm_Cadastro_NotaServicoEntrada::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  PaginasDados()->setCurrentIndex(0);
  // A new note has nothing to load; Inserindo has already emptied its datasets.
  if (!Incluindo && ObjetoEdit) {
    auto& n = static_cast<TNFSEntrada&>(*ObjetoEdit);
    // The edit's read fills the header row only: the lines and titles are read here.
    n.DepoisDoRead();
    qv::core::TClasseBase::ListToClientDataSet(n.ListNFSEntradaItem, cdsItens);
    qv::core::TClasseBase::ListToClientDataSet(n.ListContasPagar, cdsContasPagar);
    // The old-item list is emptied and filled again from the datasets just loaded, so it holds the
    // lines and titles as they were before the user's changes. Filling it later would mix the
    // changes in.
    n.ItensOldNFSEntrada.clear();
    n.preencheItensOld(kItem, cdsItens);
    n.preencheItensOld(kTitulo, cdsContasPagar);
  }
  // The model can change only while the note has no lines, because each line was entered and
  // checked under the rules of that model.
  modelo_->setEnabled(cdsItens.IsEmpty());
  ModeloMudou();
  MostraMunicipios();
  MostraEditorLinha(false);
  MostraEditorTitulo(false);
  if (auto* numero = PaginaDados()->findChild<QLineEdit*>(QStringLiteral("edtNumeroNota"))) numero->setFocus();
  return r;
}

// ---------------------------------------------------------------- lines

void TForm_Cadastro_NotaServicoEntrada::MontaLinhas() {
  using namespace qv::core::gui;
  auto* pagina = PaginasDados()->widget(1);
  auto* v = new QVBoxLayout(pagina);
  gradeLinhas_ = GradeLeitura("grItens", cdsItens, modeloLinhas_,
                              {"CONTROLE", "DESCRICAO", "CODCFOP", "VALORFRETE", "DESCONTO", "VALORTOTAL"});
  v->addWidget(gradeLinhas_, 1);
  botoesLinha_ = new QWidget;
  auto* lb = new QHBoxLayout(botoesLinha_);
  connect(Botao(botoesLinha_, lb, "btnAdicionarItem", "Adicionar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { AdicionaLinha(); }); });
  connect(Botao(botoesLinha_, lb, "btnAlterarItem", "Alterar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { AlteraLinha(); }); });
  connect(Botao(botoesLinha_, lb, "btnExcluirItem", "Excluir"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { ExcluiLinha(); }); });
  v->addWidget(botoesLinha_);
  editorLinha_ = new QWidget;
  auto* le = new QVBoxLayout(editorLinha_);
  auto* abas = new QTabWidget;
  auto* dados = new QWidget;
  auto* fd = new QFormLayout(dados);
  // The service code and the description are two ways into a line. MostraEditorLinha opens one and
  // closes the other according to the model.
  auto* servico = EditorLigado<DbEdit>("edtCodigoLst", cdsItens, "CODIGOLSTEX");
  qv::core::gui::AoInformarCodigo(servico, [this] { BuscaServico(); });
  connect(ComBotao(fd, "Código", servico, "btnCodigoLst"), &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaServico(true); }); });
  connect(ComBotao(fd, "Descrição", EditorLigado<DbEdit>("edtDescricaoItem", cdsItens, "DESCRICAO"), "btnDescricaoItem"),
          &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaServico(false); }); });
  // The values in two columns under the service: in one, the line's editor left its "Gravar" under the
  // status bar of a 1024×640 screen.
  auto* colunas = new QHBoxLayout;
  auto* valores = new QFormLayout;
  auto* fiscais = new QFormLayout;
  colunas->addLayout(valores, 1);
  colunas->addLayout(fiscais, 1);
  fd->addRow(colunas);
  for (auto [nome, campo, legenda] : {std::tuple{"edtValorBruto", "VALORBRUTO", "Valor Bruto"},
                                      std::tuple{"edtValorFrete", "VALORFRETE", "Valor Frete"},
                                      std::tuple{"edtOutrosValores", "OUTROSVALORES", "Outros Valores"},
                                      std::tuple{"edtDesconto", "DESCONTO", "Valor Desconto"}}) {
    auto* e = Editor<DbNumberEdit>(valores, cdsItens, nome, campo, legenda);
    // Leaving a value field recalculates the whole line, as the total and the taxes depend on the
    // four values.
    connect(e, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { CalculaLinha(); }); });
  }
  Editor<DbNumberEdit>(fiscais, cdsItens, "edtValorTotal", "VALORTOTAL", "Valor do Total")->setReadOnly(true);
  Editor<DbLookupCombo>(fiscais, cdsItens, "lcbCfopItem", "CODCFOP", "CFOP")->SetLookup(&cdsCfopItens, "CODIGO",
                                                                                         "CFOPDESCRICAO");
  Editor<DbLookupCombo>(fiscais, cdsItens, "lcbNatureza", "NATUREZAOPERACAO", "Natureza Operação")
      ->SetLookup(&cdsNatureza, "CODIGO", "DESCRICAO");
  abas->addTab(dados, QStringLiteral("Dados"));
  auto* impostos = new QWidget;
  auto* gi = new QGridLayout(impostos);
  // One row for each tax group. A null situation field means the group has no situation combo,
  // which is the case of ISS.
  const struct {
    const char* grupo;
    const char* cst;
    DataSet* lista;
    const char *base, *aliquota, *valor;
  } grupos[] = {{"Informações de ISS", nullptr, nullptr, "BCISS", "ALIQUOTAISS", "VALORISS"},
                {"Informações de ICMS", "CSTICMS", &cdsCst, "BCICMS", "ALIQUOTAICMS", "VALORICMS"},
                {"Informações de PIS", "CSTPIS", &cdsCstPis, "BCPIS", "ALIQUOTAPIS", "VALORPIS"},
                {"Informações de COFINS", "CSTCOFINS", &cdsCstCofins, "BCCOFINS", "ALIQUOTACOFINS", "VALORCOFINS"}};
  // Picking a situation recalculates at once, because the situation also decides whether the base
  // and the rate can be edited.
  auto situacao = [this](QFormLayout* f, const char* campo, DataSet& lista, const char* legenda) {
    auto* e = Editor<DbLookupCombo>(f, cdsItens, (std::string("lcb") + campo).c_str(), campo, legenda);
    e->SetLookup(&lista, "CODIGO", "DESCRICAO");
    connect(e, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { CalculaLinha(); }); });
  };
  int n = 0;
  for (const auto& g : grupos) {
    auto* caixa = new QGroupBox(QString::fromUtf8(g.grupo));
    auto* f = new QFormLayout(caixa);
    // The list's address marks the ICMS group, the only one that also has an origin.
    if (g.lista == &cdsCst) situacao(f, "CSTICMSORIGEM", cdsCstOrigem, "Origem");
    if (g.cst) situacao(f, g.cst, *g.lista, "Situação");
    // The base, the rate and the tax on one line: one under the other, the taxes' page held the line's
    // editor taller than a 1024×640 screen shows.
    auto* valores = new QHBoxLayout;
    for (auto [campo, legenda] : {std::pair{g.base, "Base"}, std::pair{g.aliquota, "Alíquota"}, std::pair{g.valor, "Valor"}}) {
      auto* coluna = new QFormLayout;
      // The names made here, such as "edtBCICMS", are the ones EscreveLinha looks for when it
      // locks a base or a rate.
      auto* e = Editor<DbNumberEdit>(coluna, cdsItens, (std::string("edt") + campo).c_str(), campo, legenda);
      // Comparing the pointers is enough, as campo is a copy of the very pointer kept in g.valor.
      // The tax value is always computed, so it can't be typed.
      if (campo == g.valor) e->setReadOnly(true);
      valores->addLayout(coluna, 1);
    }
    // Adding the row gives the edits the group box as their parent. It must come before the search
    // below, which would otherwise find none of them and leave them without recalculation.
    f->addRow(valores);
    for (auto* e : caixa->findChildren<QLineEdit*>())
      connect(e, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { CalculaLinha(); }); });
    // Two groups to a row: numbers 0 and 1 (ISS and ICMS) on top, 2 and 3 (PIS and COFINS) below.
    gi->addWidget(caixa, n / 2, n % 2);
    ++n;
  }
  abas->addTab(impostos, QStringLiteral("Impostos"));
  qv::ui::sizeToCurrentPage(abas);
  le->addWidget(abas);
  auto* lg = new QHBoxLayout;
  connect(Botao(editorLinha_, lg, "btnGravarItem", "Gravar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { GravaLinha(); }); });
  connect(Botao(editorLinha_, lg, "btnCancelarItem", "Cancelar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CancelaLinha(); }); });
  le->addLayout(lg);
  v->addWidget(editorLinha_);
  editorLinha_->hide();
}

// Looks up the typed service number and fills the line with it. Unlike the other searches by code,
// a miss only warns and opens no look-up window.
void TForm_Cadastro_NotaServicoEntrada::BuscaServico() {
  if (!EmEdicao(cdsItens)) return;
  const std::string numero(qv::text::Apara(Txt(cdsItens, "CODIGOLSTEX")));
  qv::core::TClasseBase s("TServicoTipo");
  s.SetFiltro("NUMERO", qv::core::tcIgual, Variant(numero));
  // The empty test stands first, so no query runs without a number.
  if (numero.empty() || !s.Read()) {
    API::Mensagem("Produto não encontrado", TmAviso);
    return;
  }
  PoeServico(s, true);
}

// With tudo, the line takes the service's key, number and description. Without it only the
// description is copied, for models whose lines are described and not tied to the service list.
void TForm_Cadastro_NotaServicoEntrada::PoeServico(const qv::core::TClasseBase& s, bool tudo) {
  if (tudo) {
    Poe(cdsItens, "CODIGOLST", s.GetCampo("CODIGO"));
    Poe(cdsItens, "CODIGOLSTEX", s.GetCampo("NUMERO"));
  }
  // The cut to 60 is made on a QString, which counts characters. On the UTF-8 bytes it could split
  // an accented letter, which takes two bytes, and leave a broken text.
  Poe(cdsItens, "DESCRICAO", Variant(QString::fromStdString(s.GetCampo("DESCRICAO").AsString()).left(60).toStdString()));
}

void TForm_Cadastro_NotaServicoEntrada::PesquisaServico(bool tudo) {
  if (!EmEdicao(cdsItens)) return;
  auto s = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TServicoTipo"));
  // A closed window or a record without a key leaves the line as it was.
  if (s && s->GetCampo("CODIGO").TryInt64().value_or(0) > 0) PoeServico(*s, tudo);
}

// Switches between the list and the line's editor. While the editor is open the grid and its
// buttons are out of reach, so the current record can't move away from the line being edited.
void TForm_Cadastro_NotaServicoEntrada::MostraEditorLinha(bool aberto) {
  // A service note's line comes from the service list by its code; the others' is described.
  const bool servico = Modelo() == 0;
  if (auto* e = editorLinha_->findChild<QLineEdit*>(QStringLiteral("edtCodigoLst"))) e->setReadOnly(!servico);
  if (auto* e = editorLinha_->findChild<QLineEdit*>(QStringLiteral("edtDescricaoItem"))) e->setReadOnly(servico);
  if (auto* b = editorLinha_->findChild<QToolButton*>(QStringLiteral("btnCodigoLst"))) b->setEnabled(servico);
  if (auto* b = editorLinha_->findChild<QToolButton*>(QStringLiteral("btnDescricaoItem"))) b->setEnabled(!servico);
  editorLinha_->setVisible(aberto);
  botoesLinha_->setVisible(!aberto);
  gradeLinhas_->setEnabled(!aberto);
}

// Opens a new line with zero values, default situations and the header's CFOP, which is also what
// ConfereGravacao later looks for among the lines.
void TForm_Cadastro_NotaServicoEntrada::AdicionaLinha() {
  cdsItens.Append();
  Poe(cdsItens, "CODIGO", Variant(0));
  Poe(cdsItens, "CONTROLE", Variant(cdsItens.RecordCount() + 1));
  for (const char* campo : {"VALORBRUTO", "OUTROSVALORES", "DESCONTO", "VALORFRETE", "VALORTOTAL"})
    Dinheiro(cdsItens, campo, 0);
  Poe(cdsItens, "CSTICMSORIGEM", Variant(1));
  Poe(cdsItens, "CSTICMS", Variant(1));
  Poe(cdsItens, "CSTPIS", Variant(11));
  Poe(cdsItens, "CSTCOFINS", Variant(11));
  Poe(cdsItens, "CODCFOP", Variant(Int(cdsDados, "CODCFOP")));
  // Calculating before the editor is shown fills the taxes and sets the locks for the default
  // situations.
  CalculaLinha();
  MostraEditorLinha(true);
}

void TForm_Cadastro_NotaServicoEntrada::AlteraLinha() {
  if (cdsItens.IsEmpty()) return;
  // Grid rows count from 0 and records from 1, so the third row, index 2, is record 3. Without a
  // selected row the dataset's current record is used.
  if (auto i = gradeLinhas_->currentIndex(); i.isValid()) cdsItens.SetRecNo(i.row() + 1);
  cdsItens.Edit();
  MostraEditorLinha(true);
}

// Deletes the chosen line without asking, numbers the rest again and updates the totals.
void TForm_Cadastro_NotaServicoEntrada::ExcluiLinha() {
  if (cdsItens.IsEmpty()) return;
  if (auto i = gradeLinhas_->currentIndex(); i.isValid()) cdsItens.SetRecNo(i.row() + 1);
  cdsItens.Delete();
  int controle = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    Poe(cdsItens, "CONTROLE", Variant(++controle));
    cdsItens.Post();
  }
  SomaTotais();
  // Once the last line is gone, the model can be chosen again.
  modelo_->setEnabled(cdsItens.IsEmpty());
}

// Recalculates, checks and posts the open line. It returns true only when the line was posted; on
// each false after the first test the editor stays open with the user's values.
bool TForm_Cadastro_NotaServicoEntrada::GravaLinha() {
  if (!EmEdicao(cdsItens)) return false;
  if (Modelo() == 66)
    if (const auto avisos = AvisosModelo66(LeLinha()); !avisos.empty()) API::Mensagem(avisos, TmAdvertencia);
  CalculaLinha();
  if (!API::Valida(editorLinha_, cdsItens)) return false;
  // The line is read again here, after the recalculation, so the rules judge the values that will
  // be posted.
  const auto regra = ConfereLinha(Modelo(), Regime(), LeLinha());
  if (!regra.ok()) {
    if (regra.pergunta) {
      // A yes to the question keeps the line open, and a no goes on to the post. A rule that isn't
      // a question always stops the line.
      if (API::Mensagem(regra.texto, TmConfirma)) return false;
    } else {
      API::Mensagem(regra.texto, TmAviso);
      return false;
    }
  }
  cdsItens.Post();
  // The totals are added from the dataset's records, so the line has to be posted before this.
  SomaTotais();
  MostraEditorLinha(false);
  modelo_->setEnabled(false);
  return true;
}

void TForm_Cadastro_NotaServicoEntrada::CancelaLinha() {
  // Cancelling an added line drops it, and cancelling a changed one restores its former values.
  // The totals need no update, since they count only posted lines.
  if (EmEdicao(cdsItens)) cdsItens.Cancel();
  MostraEditorLinha(false);
}

// ---------------------------------------------------------------- titles

void TForm_Cadastro_NotaServicoEntrada::MontaTitulos() {
  using namespace qv::core::gui;
  auto* pagina = PaginasDados()->widget(3);
  auto* v = new QVBoxLayout(pagina);
  auto* grupo = new QGroupBox(QStringLiteral("Dados Conta a Pagar"));
  auto* vg = new QVBoxLayout(grupo);
  gradeTitulos_ = GradeLeitura("grContasPagar", cdsContasPagar, modeloTitulos_,
                               {"NUMEROTITULO", "VENCIMENTO", "VALOR", "PARCELA", "CODIGOPLANO", "CODCENTROCUSTO"});
  vg->addWidget(gradeTitulos_, 1);
  botoesTitulo_ = new QWidget;
  auto* lb = new QHBoxLayout(botoesTitulo_);
  connect(Botao(botoesTitulo_, lb, "btnIncluirConta", "I&ncluir"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { IncluiTitulo(); }); });
  connect(Botao(botoesTitulo_, lb, "btnAlterarConta", "A&lterar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { AlteraTitulo(); }); });
  connect(Botao(botoesTitulo_, lb, "btnExcluirConta", "E&xcluir"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { ExcluiTitulo(); }); });
  vg->addWidget(botoesTitulo_);
  editorTitulo_ = new QWidget;
  auto* le = new QVBoxLayout(editorTitulo_);
  auto* f = new QFormLayout;
  Editor<DbEdit>(f, cdsContasPagar, "edtNumeroTitulo", "NUMEROTITULO", "Número NF");
  Editor<DbNumberEdit>(f, cdsContasPagar, "edtValorTitulo", "VALOR", "V. Total Nota");
  Editor<DbDateEdit>(f, cdsContasPagar, "edtVencimento", "VENCIMENTO", "Data Vencimento");
  Editor<DbNumberEdit>(f, cdsContasPagar, "edtParcela", "PARCELA", "Parcela");
  Editor<DbNumberEdit>(f, cdsContasPagar, "edtNumParcelas", "NUMPARCELAS", "Nº Parcelas");
  Editor<DbLookupCombo>(f, cdsContasPagar, "lcbCentroCusto", "CODCENTROCUSTO", "Centro Custo")
      ->SetLookup(&cdsCentroCusto, "CODIGO", "DESCRICAO");
  {
    auto* linha = new QHBoxLayout;
    auto* plano = new DbNumberEdit;
    // The three plan editors share one choice: EscolhePlanoTitulo writes the key, the code and the
    // name together.
    plano->setObjectName(QStringLiteral("edtPlanoConta"));
    plano->SetDataBinding(&cdsContasPagar, "CODPLANOCONTA");
    linha->addWidget(plano);
    auto* escolhe = new QToolButton;
    escolhe->setObjectName(QStringLiteral("btnPlanoConta"));
    escolhe->setText(QStringLiteral("..."));
    connect(escolhe, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EscolhePlanoTitulo(); }); });
    linha->addWidget(escolhe);
    // The chosen account's description, read-only: the choice fills it.
    auto* nomePlano = EditorLigado<DbEdit>("edtNomePlanoConta", cdsContasPagar, "NOMEPLANOCONTA");
    nomePlano->setReadOnly(true);
    linha->addWidget(nomePlano, 1);
    f->addRow(QStringLiteral("Plano de Contas"), linha);
  }
  le->addLayout(f);
  auto* lg = new QHBoxLayout;
  connect(Botao(editorTitulo_, lg, "btnSalvarConta", "Sal&var"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { SalvaTitulo(); }); });
  connect(Botao(editorTitulo_, lg, "btnCancelarConta", "Ca&ncelar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CancelaTitulo(); }); });
  connect(Botao(editorTitulo_, lg, "btnCapturarDados", "Capturar Dados"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CapturaDados(); }); });
  le->addLayout(lg);
  vg->addWidget(editorTitulo_);
  v->addWidget(grupo);
  editorTitulo_->hide();
}

void TForm_Cadastro_NotaServicoEntrada::EscolhePlanoTitulo() {
  // The payables' chart, outflows only; cancelling leaves the title without a plan, as the search answers none.
  // The search is finance's window, above this one: it is opened by the name finance registers at start.
  using qv::core::gui::TRegistroJanelas;
  // Looking the window up by name keeps this code free of a dependency on the class that
  // implements it; if nothing is registered under the name, the factory isn't called.
  const auto entrada = TRegistroJanelas::Busca("TForm_Pesquisa_PlanoConta");
  // The pointer owns the window, which is destroyed on leaving this method. Its properties must
  // therefore be read before that, and Qt takes it off its parent's list of children when it is
  // deleted.
  std::unique_ptr<QWidget> janela(entrada ? entrada->fabrica(this) : nullptr);
  // The method is called by its name at run time, so a window without it makes the call fail and
  // shows the same message as a missing window.
  if (!janela || !QMetaObject::invokeMethod(janela.get(), "PesquisaTipo", Q_ARG(QString, QStringLiteral("S")))) {
    API::Mensagem(TRegistroJanelas::kIndisponivel, TmAviso);
    return;
  }
  if (auto* dialogo = qobject_cast<QDialog*>(janela.get())) dialogo->exec();
  // A property that isn't set reads as 0, which the test below takes as no choice.
  const qlonglong codigo = janela->property("codigoPlanoConta").toLongLong();
  const bool escolhido = codigo >= 1;
  Poe(cdsContasPagar, "CODPLANOCONTA", escolhido ? Variant(static_cast<std::int64_t>(codigo)) : Variant());
  Poe(cdsContasPagar, "CODIGOPLANO",
      Variant(escolhido ? janela->property("codigoPlano").toString().toStdString() : std::string()));
  Poe(cdsContasPagar, "NOMEPLANOCONTA",
      Variant(escolhido ? janela->property("descricaoPlanoConta").toString().toStdString() : std::string()));
}

void TForm_Cadastro_NotaServicoEntrada::MostraEditorTitulo(bool aberto) {
  editorTitulo_->setVisible(aberto);
  botoesTitulo_->setVisible(!aberto);
  gradeTitulos_->setEnabled(!aberto);
}

// Opens a new title filled from the header: supplier, description, company and accounting plan.
// The note's number is needed first, because the description quotes it.
void TForm_Cadastro_NotaServicoEntrada::IncluiTitulo() {
  if (qv::text::Apara(Txt(cdsDados, "NUMERO")).empty()) {
    PaginasDados()->setCurrentIndex(0);
    API::Mensagem("Obrigatório preencher o número da nota!", TmAdvertencia);
    return;
  }
  // This must be asked before the append, which makes the dataset no longer empty.
  const bool primeiro = cdsContasPagar.IsEmpty();
  cdsContasPagar.Append();
  const auto hoje = qv::data::Date::Hoje();
  Poe(cdsContasPagar, "CODIGO", Variant(0));
  Poe(cdsContasPagar, "VENCIMENTO", Variant(hoje));
  Poe(cdsContasPagar, "TIPODOCUMENTO", Variant(3));
  Poe(cdsContasPagar, "CODFORNECEDOR", Variant(Int(cdsDados, "CODFORNECEDOR")));
  Poe(cdsContasPagar, "DESCRICAO", Variant("REFERENTE À NOTA FISCAL DE NÚMERO:" + Txt(cdsDados, "NUMERO")));
  Poe(cdsContasPagar, "PAGO", Variant("N"));
  Poe(cdsContasPagar, "STATUS", Variant("A"));
  Poe(cdsContasPagar, "DATATITULO", Variant(hoje));
  Poe(cdsContasPagar, "CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  if (const auto plano = Int(cdsDados, "CODPLANOCONTAS"); plano > 0) {
    Poe(cdsContasPagar, "CODPLANOCONTA", Variant(plano));
    Poe(cdsContasPagar, "CODIGOPLANO", Variant(Txt(cdsDados, "PLANOCONTAS")));
    Poe(cdsContasPagar, "NOMEPLANOCONTA", Variant(Txt(cdsDados, "DESCPLANOCONTAS")));
  }
  // With a single cost centre there is nothing to choose, so it is filled in; with several the
  // user has to pick.
  if (cdsCentroCusto.RecordCount() == 1) {
    cdsCentroCusto.First();
    Poe(cdsContasPagar, "CODCENTROCUSTO", cdsCentroCusto.FieldByName("CODIGO").Value());
  }
  // Only the first title gets instalment 1 of 1 by default. On later ones the count stays null,
  // which SalvaTitulo reads as 0 and saves as a single title unless the user types another.
  if (primeiro) {
    Poe(cdsContasPagar, "PARCELA", Variant(1));
    Poe(cdsContasPagar, "NUMPARCELAS", Variant(1));
  }
  // SalvaTitulo splits a title into instalments only when this is set, so it must be right before
  // the editor opens.
  tituloNovo_ = true;
  MostraEditorTitulo(true);
}

void TForm_Cadastro_NotaServicoEntrada::AlteraTitulo() {
  if (cdsContasPagar.IsEmpty()) return;
  if (auto i = gradeTitulos_->currentIndex(); i.isValid()) cdsContasPagar.SetRecNo(i.row() + 1);
  cdsContasPagar.Edit();
  // A title that already exists is saved as it is. Without this, opening instalment 2 of 3 and
  // saving it would split it in three again.
  tituloNovo_ = false;
  MostraEditorTitulo(true);
}

void TForm_Cadastro_NotaServicoEntrada::ExcluiTitulo() {
  if (cdsContasPagar.IsEmpty()) return;
  if (auto i = gradeTitulos_->currentIndex(); i.isValid()) cdsContasPagar.SetRecNo(i.row() + 1);
  if (API::Mensagem("Deseja excluir a conta selecionada?", TmConfirma)) cdsContasPagar.Delete();
}

// Copies the note's number and net total into the open title, to save the user from typing them. A
// missing number or a net total of 0 leaves the title unchanged.
void TForm_Cadastro_NotaServicoEntrada::CapturaDados() {
  if (qv::text::Apara(Txt(cdsDados, "NUMERO")).empty()) {
    API::Mensagem("Número da nota não preenchido!", TmAdvertencia);
    return;
  }
  if (Num(cdsDados, "TOTALLIQUIDO") == 0) {
    API::Mensagem("Valor da nota não preenchido!", TmAdvertencia);
    return;
  }
  Poe(cdsContasPagar, "NUMEROTITULO", Variant(Txt(cdsDados, "NUMERO")));
  Poe(cdsContasPagar, "VALOR", Variant(cdsDados.FieldByName("TOTALLIQUIDO").AsCurrency()));
}

// Saves the open title, splitting a new one when two or more instalments are asked for. It returns
// false only if no title is open or the user answers no and goes back to correct it.
bool TForm_Cadastro_NotaServicoEntrada::SalvaTitulo() {
  if (!EmEdicao(cdsContasPagar)) return false;
  // A null value becomes a default Currency, so the field check gets a proper amount and not a
  // null.
  const Currency valor = cdsContasPagar.FieldByName("VALOR").IsNull() ? Currency()
                                                                      : cdsContasPagar.FieldByName("VALOR").AsCurrency();
  if (const auto pergunta = CamposInvalidosTitulo(Txt(cdsContasPagar, "NUMEROTITULO"), valor); !pergunta.empty()) {
    if (!API::Mensagem(pergunta, TmConfirma)) return false;
    // Yes goes on without this title, as the question says.
    cdsContasPagar.Cancel();
    MostraEditorTitulo(false);
    return true;
  }
  const int parcelas = qv::text::Estreito<int>(Int(cdsContasPagar, "NUMPARCELAS"), "NUMPARCELAS");
  if (!tituloNovo_ || parcelas < 2) {
    cdsContasPagar.Post();
    MostraEditorTitulo(false);
    return true;
  }
  // The typed value is split over the instalments, each a calendar month after the one before.
  const auto divididas = GeraParcelas(valor, parcelas, cdsContasPagar.FieldByName("VENCIMENTO").AsDate(),
                                      qv::text::Estreito<int>(Int(cdsContasPagar, "PARCELA"), "PARCELA"));
  // All fields are copied before the first post, so each further instalment starts with the same
  // number, supplier, plan and cost centre. The loop then replaces only due date, instalment and
  // value.
  std::vector<std::pair<std::string, Variant>> campos;
  for (int i = 0; i < cdsContasPagar.FieldCount(); ++i)
    campos.emplace_back(cdsContasPagar.Fields(i).FieldName(), cdsContasPagar.Fields(i).Value());
  for (std::size_t k = 0; k < divididas.size(); ++k) {
    // The open record becomes the first instalment and the others are appended. With three
    // instalments, k = 0 fills the open record, and k = 1 and k = 2 add one each.
    if (k > 0) {
      cdsContasPagar.Append();
      for (const auto& [nome, v] : campos) cdsContasPagar.FieldByName(nome).SetValue(v);
    }
    Poe(cdsContasPagar, "VENCIMENTO", Variant(divididas[k].vencimento));
    Poe(cdsContasPagar, "PARCELA", Variant(divididas[k].parcela));
    Poe(cdsContasPagar, "VALOR", Variant(divididas[k].valor));
    cdsContasPagar.Post();
  }
  MostraEditorTitulo(false);
  return true;
}

void TForm_Cadastro_NotaServicoEntrada::CancelaTitulo() {
  if (EmEdicao(cdsContasPagar)) cdsContasPagar.Cancel();
  MostraEditorTitulo(false);
}

// ---------------------------------------------------------------- saving

bool TForm_Cadastro_NotaServicoEntrada::ConfereGravacao() {
  // Posting first puts what was typed last into the record that the checks below read.
  if (EmEdicao(cdsDados)) cdsDados.Post();
  const int regime = Regime();
  // Only regimes 1 and 2 need an accounting plan. This check ends the method alone, while the next
  // ones are collected and shown together.
  if (Int(cdsDados, "CODPLANOCONTAS") == 0 && (regime == 1 || regime == 2)) {
    API::Mensagem("Plano de Contas Contábil deve ser preenchido.", TmAdvertencia);
    cdsDados.Edit();
    return false;
  }
  std::vector<std::string> erros;
  const int modelo = Modelo();
  // A line still open isn't confirmed, so the user is taken to its page. The transport checks wait
  // for the next attempt.
  if (EmEdicao(cdsItens)) {
    erros.emplace_back("Favor Confirmar lançamento do item !");
    PaginasDados()->setCurrentIndex(1);
  } else if (ModeloTransporte(modelo)) {
    if (Int(cdsDados, "CODMUNINI") <= 0 || Int(cdsDados, "CODMUNFIM") <= 0)
      erros.emplace_back("Favor inserir município de início e fim do Transporte !");
    else if (!qv::core::API::ValidaChaveNFE(Txt(cdsDados, "CHAVE")))
      erros.emplace_back("Chave Inválida\rVerifique a chave!");
  }
  bool cfop = false;
  // One line with the header's CFOP is enough. A note without lines never enters the loop, so it
  // is refused by the message below.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) cfop = cfop || Int(cdsItens, "CODCFOP") == Int(cdsDados, "CODCFOP");
  if (!cfop) erros.emplace_back("Cfop da nota não está presente em nenhum dos itens!");
  if (!erros.empty()) {
    std::string texto;
    // The messages are joined with a line break between them and none before the first.
    for (const auto& e : erros) texto += (texto.empty() ? "" : "\n") + e;
    cdsDados.Edit();
    API::Mensagem(texto, TmErro);
    return false;
  }
  if (qv::text::Apara(Txt(cdsDados, "SERIE")).empty()) {
    cdsDados.Edit();
    API::Mensagem("Obrigatório preencher a série!", TmAdvertencia);
    return false;
  }
  // For model 57 a filled key is compared with the typed number and series. The function returns
  // the differences as text, so an empty answer means there are none.
  if (modelo == 57 && !Txt(cdsDados, "CHAVE").empty()) {
    if (const auto linhas = ConfereChaveCTe(Txt(cdsDados, "CHAVE"), Txt(cdsDados, "NUMERO"), Txt(cdsDados, "SERIE"));
        !linhas.empty()) {
      cdsDados.Edit();
      API::Mensagem(kCabecalhoChaveCTe + linhas, TmAdvertencia);
      return false;
    }
  }
  return true;
}

void TForm_Cadastro_NotaServicoEntrada::Incluir() {
  // ConfereGravacao has already told the user what is wrong, so the save is stopped with an
  // exception that carries no further message. Returning normally would look like a finished save.
  if (!ConfereGravacao()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_NotaServicoEntrada::Gravar() {
  if (!ConfereGravacao()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

// Moves the window's lines and titles into a new note. The object's own items are emptied first,
// so a second attempt after a failed save doesn't add them twice.
void TForm_Cadastro_NotaServicoEntrada::InsereItem() {
  auto& n = static_cast<TNFSEntrada&>(*ObjetoEdit);
  n.LimpaItens();
  // The key is drawn before the lines and titles are filled in, and a note that already has one
  // keeps it.
  if (n.GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
    const auto chave = n.PegaFaixaGenerator(1);
    if (!chave.empty()) n.SetCampo("CODIGO", Variant(chave.front()));
  }
  n.preencheItens(kItem, cdsItens);
  n.preencheContasPagar(kTitulo, cdsContasPagar);
}

// Does the same for a note that already exists, which has its key, so none is drawn.
void TForm_Cadastro_NotaServicoEntrada::AlteraItem() {
  auto& n = static_cast<TNFSEntrada&>(*ObjetoEdit);
  n.LimpaItens();
  n.LimpaItensOld();
  n.preencheItens(kItem, cdsItens);
  n.preencheContasPagar(kTitulo, cdsContasPagar);
}

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {720, "tabDocumentoFiscais", "Entrada", "Nota fiscal (Serviços)", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_NotaServicoEntrada"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Documentos Fiscais", 502, "Entrada NFS-e", "Form_Cadastro_NotaServicoEntrada", 1, "Consultar"},
    {"Documentos Fiscais", 502, "Entrada NFS-e", "Form_Cadastro_NotaServicoEntrada", 2, "Inserir"},
    {"Documentos Fiscais", 502, "Entrada NFS-e", "Form_Cadastro_NotaServicoEntrada", 3, "Alterar"},
    {"Documentos Fiscais", 502, "Entrada NFS-e", "Form_Cadastro_NotaServicoEntrada", 4, "Excluir"},
};

}  // namespace

// Makes the window reachable: its ribbon command, its rights, its data classes and its factory.
// The name registered last must equal the one in the command's entry, as the ribbon opens the
// window by it.
void RegistraJanelasEntrada() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesNFSEntrada();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NotaServicoEntrada>("TForm_Cadastro_NotaServicoEntrada");
}

}  // namespace qv::servicos
