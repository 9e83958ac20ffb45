/*
 * Runs the church member window: a search page with filters and a grid, and a data page holding
 * one member with its relatives and activities. Typing goes into in-memory data sets; the database
 * is written when the member is saved or deleted, so detail rows added or removed wait for the
 * save. Two flags tell whether a member is open and whether it is new; one clean-up step empties
 * the sets and resets both before a member is opened and after it is saved or cancelled. Some
 * editors are not bound to a field and must be refreshed by hand. The window can also run modally
 * to include one member.
 */
#include "church/janelas/Form_Cadastro_Membros_Igreja.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "church/janelas/EditoresIgreja.h"
#include "church/records/Contribuicao.h"
#include "church/records/Igreja.h"
#include "church/records/Membro.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/BuscaCEP.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/PesquisaTipada.h"
#include "core/net/Cep.h"
#include "core/net/Sessao.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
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
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// Serves both as the window's object name and as the key of the permission checks, so changing it
// changes which permissions are asked for.
constexpr const char* kJanelaMembros = "Form_Cadastro_Membros_Igreja";
using namespace janelas;

}  // namespace

namespace janelas {

// Built on the first call and shared by every yes/no combo from then on. As a static it outlives
// the windows whose combos point to it, and a change to its rows would show in all of them.
qv::data::DataSet& ListaSimNao() {
  static const std::unique_ptr<qv::data::DataSet> lista = [] {
    auto ds = std::make_unique<qv::data::DataSet>();
    ds->AddFieldDef("CODIGO", qv::core::ftString, 1);
    ds->AddFieldDef("DESCRICAO", qv::core::ftString, 10);
    ds->CreateDataSet();
    for (const auto& [c, t] : {std::pair{"S", "Sim"}, std::pair{"N", "Não"}}) {
      ds->Append();
      ds->FieldByName("CODIGO").SetAsString(c);
      ds->FieldByName("DESCRICAO").SetAsString(t);
      ds->Post();
    }
    return ds;
  }();
  return *lista;
}

}  // namespace janelas

// The order matters: the data sets get their fields first, because the editors and grids built
// later bind to them by name; the pages come next; the mode is set last, as it touches widgets
// from all of them.
TForm_Cadastro_Membros_Igreja::TForm_Cadastro_Membros_Igreja(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(kJanelaMembros));
  setWindowTitle(QStringLiteral("Cadastro de Membros"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);
  using qv::core::ftInteger;
  using qv::core::ftString;
  // CODIGO is the key that editing and deleting read from the current row; CODEXTERNO is the code
  // the user sees and filters by. Both carry the caption "Código", but only the second is listed
  // for the grid.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                           {"CODEMPRESA", ftInteger, 0, "Empresa", false},
                                           {"CODEXTERNO", ftInteger, 0, "Código"},
                                           {"NOMECOMPLETO", ftString, 60, "Nome Completo"},
                                           {"APELIDO", ftString, 60, "Apelido"},
                                           {"CPF", ftString, 15, "CPF"},
                                           {"TELEFONE1", ftString, 15, "Telefone"},
                                           {"CELULAR1", ftString, 15, "Celular"},
                                           {"MEMBROIGREJA", ftString, 1, "Membro"}});
  if (!cdsPesquisa.Active()) cdsPesquisa.CreateDataSet();
  TMembro().CriaCamposCDS(cdsDados, true);
  cdsDados.CreateDataSet();
  TMembroFamiliar().CriaCamposCDS(cdsFamiliares, true);
  // Closed so that one more field can be defined before the set is created. TEXTOPARENTESCO exists
  // for the grid: this window fills it with the wording of the code in PARENTESCO.
  cdsFamiliares.Close();
  cdsFamiliares.AddFieldDef("TEXTOPARENTESCO", ftString, 30);
  cdsFamiliares.CreateDataSet();
  TMembroAtividade().CriaCamposCDS(cdsAtividades, true);
  cdsAtividades.CreateDataSet();
  // These two sets are members, not locals, because the combos keep using them as look-up lists
  // after the constructor ends.
  for (auto* ds : {&cdsEstadoCivil, &cdsParentesco}) {
    ds->AddFieldDef("CODIGO", ftString, 1);
    ds->AddFieldDef("DESCRICAO", ftString, 30);
    ds->CreateDataSet();
  }
  // Appends one row per code and wording. It must run after CreateDataSet, and once per set, since
  // it does not look for rows already there.
  auto enche = [](DataSet& ds, const std::vector<membro::CodigoTexto>& t) {
    for (const auto& c : t) {
      ds.Append();
      ds.FieldByName("CODIGO").SetAsString(c.codigo);
      ds.FieldByName("DESCRICAO").SetAsString(c.texto);
      ds.Post();
    }
  };
  enche(cdsEstadoCivil, membro::EstadosCivis());
  enche(cdsParentesco, membro::Parentescos());

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(4, 4, 4, 4);
  MontaFaixa();
  // Folds what a narrow window has no room for, as every ribbon does.
  raiz->addWidget(qv::ui::RibbonTab::wrap(findChild<QWidget*>(QStringLiteral("dxRibbon1"))));
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("cxPageControl1"));
  // With the tab bar hidden the user cannot change pages directly; ModoEdicao and Pesquisar choose
  // the page, so the ribbon groups stay in step with it.
  paginas_->tabBar()->hide();
  raiz->addWidget(paginas_, 1);
  MontaPesquisa();
  MontaDados();
  // Starts on the search page. It needs the ribbon groups, both pages and the inner tabs, so it
  // cannot move above the calls that build them.
  ModoEdicao(false);
  qv::core::gui::EnterComoTab(this);
}

// The data sets are members and die before the child widgets, which the QWidget base destroys
// later. Grid models and editors are therefore detached here, while the sets still exist.
TForm_Cadastro_Membros_Igreja::~TForm_Cadastro_Membros_Igreja() {
  for (auto* m : {mPesquisa_.get(), mFamiliares_.get(), mAtividades_.get()})
    if (m) m->Desliga();
  qv::core::gui::DesligaEditores(this);
}

// Builds the three button groups that ModoEdicao shows or hides: actions and search while
// browsing, save and cancel while a member is open.
void TForm_Cadastro_Membros_Igreja::MontaFaixa() {
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(0, 0, 0, 0);
  // Takes the handler as a pointer to member and copies it into the connection, since the
  // parameter is gone by the time the button is clicked.
  auto botao = [&](qv::ui::RibbonGroup* g, const char* nome, const char* texto, void (TForm_Cadastro_Membros_Igreja::*acao)()) {
    auto* b = g->addButton(QString::fromLatin1(nome), QString::fromUtf8(texto));
    connect(b, &QToolButton::clicked, this, [this, acao] { (this->*acao)(); });
  };
  grpAcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Ações"), faixa);
  botao(grpAcoes_, "BT_INSERIR", "&Inserir", &TForm_Cadastro_Membros_Igreja::BT_INSERIRClick);
  botao(grpAcoes_, "BT_EDITAR", "&Alterar", &TForm_Cadastro_Membros_Igreja::BT_EDITARClick);
  botao(grpAcoes_, "BT_EXCLUIR", "&Excluir", &TForm_Cadastro_Membros_Igreja::BT_EXCLUIRClick);
  grpEdicao_ = new qv::ui::RibbonGroup(QStringLiteral("Edição"), faixa);
  botao(grpEdicao_, "btnSalvar", "&Salvar", &TForm_Cadastro_Membros_Igreja::btnSalvarClick);
  botao(grpEdicao_, "btnCancelar", "&Cancelar", &TForm_Cadastro_Membros_Igreja::btnCancelarClick);
  grpPesquisa_ = new qv::ui::RibbonGroup(QStringLiteral("Pesquisa"), faixa);
  auto* p = grpPesquisa_->addButton(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisar"));
  // painelFiltro_ does not exist yet at this point; the lambda reads it at the click, when
  // MontaPesquisa has long created it.
  connect(p, &QToolButton::clicked, this, [this] { MostraPainelPesquisa(!painelFiltro_->isVisible()); });
  for (auto* g : {grpAcoes_, grpEdicao_, grpPesquisa_}) linha->addWidget(g);
  linha->addStretch();
}

// Creates the filter panel, hidden at first, and the result grid. The filter widgets are kept in
// members because Pesquisar reads them directly; they are bound to no data set.
void TForm_Cadastro_Membros_Igreja::MontaPesquisa() {
  tsPesquisa_ = new QWidget(this);
  tsPesquisa_->setObjectName(QStringLiteral("tsPesquisa"));
  auto* v = new QVBoxLayout(tsPesquisa_);
  painelFiltro_ = new QWidget(tsPesquisa_);
  painelFiltro_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* g = new QGridLayout(painelFiltro_);
  cmbMembro_ = new QComboBox(painelFiltro_);
  cmbMembro_->setObjectName(QStringLiteral("cmbMembro"));
  cmbMembro_->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
  g->addWidget(new QLabel(QStringLiteral("Membro"), painelFiltro_), 0, 0);
  g->addWidget(cmbMembro_, 0, 1);
  auto filtro = [&](const char* nomeCb, const char* texto, const char* nomeEdt, QCheckBox*& cb, QLineEdit*& edt, int col) {
    cb = new QCheckBox(QString::fromUtf8(texto), painelFiltro_);
    cb->setObjectName(QString::fromLatin1(nomeCb));
    edt = new QLineEdit(painelFiltro_);
    edt->setObjectName(QString::fromLatin1(nomeEdt));
    edt->setReadOnly(true);
    // The connection needs its own copy of the pointer: `edt` is a reference parameter of this
    // helper and must not be used after it returns.
    QLineEdit* e = edt;
    connect(cb, &QCheckBox::toggled, edt, [e](bool marcado) {
      // Box and check mark go together: unchecked means locked and empty. MostraPainelPesquisa
      // relies on this, unchecking the marks to wipe the texts too.
      e->setReadOnly(!marcado);
      if (!marcado) e->clear();
    });
    g->addWidget(cb, 0, col);
    g->addWidget(edt, 1, col);
  };
  filtro("cbFiltraCodigo", "Filtrar Código", "edtFiltroCodigo", cbFiltraCodigo_, edtFiltroCodigo_, 2);
  filtro("cbFiltraNome", "Filtrar Nome", "edtFiltroNome", cbFiltraNome_, edtFiltroNome_, 3);
  filtro("cbFiltraApelido", "Filtrar Apelido", "edtFiltroApelido", cbFiltraApelido_, edtFiltroApelido_, 4);
  filtro("cbFiltraCPF", "Filtrar CPF", "edtFiltroCPF", cbFiltraCPF_, edtFiltroCPF_, 5);
  // A code is a whole number; letters never reach the numeric filter.
  edtFiltroCodigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")),
                                                                 edtFiltroCodigo_));
  // With this mask the text of an empty box still holds the dots and the dash, so Pesquisar strips
  // the mask before deciding whether a CPF was typed.
  edtFiltroCPF_->setInputMask(QStringLiteral("999.999.999-99;_"));
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), painelFiltro_);
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  auto* fecha = new QPushButton(QStringLiteral("X"), painelFiltro_);
  fecha->setObjectName(QStringLiteral("btnfechapesquisa"));
  fecha->setAccessibleName(QStringLiteral("Fechar pesquisa"));
  connect(fecha, &QPushButton::clicked, this, [this] { MostraPainelPesquisa(false); });
  g->addWidget(pesquisar, 1, 6);
  g->addWidget(fecha, 0, 6);
  painelFiltro_->hide();
  v->addWidget(painelFiltro_);
  // Fills mPesquisa_ with the grid's model, which the destructor has to detach from cdsPesquisa.
  auto* grade = qv::core::gui::GradeLeitura("cxGrid1", cdsPesquisa, mPesquisa_,
                                            {"CODEXTERNO", "NOMECOMPLETO", "APELIDO", "CPF", "TELEFONE1", "CELULAR1",
                                             "MEMBROIGREJA"});
  grade->setParent(tsPesquisa_);
  // A double click takes the same path as the Alterar button, so the permission check applies to
  // it as well.
  connect(grade, &QTableView::doubleClicked, this, [this] { BT_EDITARClick(); });
  v->addWidget(grade, 1);
  paginas_->addTab(tsPesquisa_, QStringLiteral("Pesquisa"));
}

// Builds the main tab without a parent; addTab in MontaDados takes it over. Most boxes are bound
// to cdsDados, but the look-up codes, the CEP, the blood type and the gender are not: their
// handlers write the field, and MostraNaoLigados reads it back.
QWidget* TForm_Cadastro_Membros_Igreja::MontaPrincipal() {
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("tsPrincipal"));
  area->setWidgetResizable(true);
  auto* w = new QWidget;
  area->setWidget(w);
  auto* v = new QVBoxLayout(w);

  auto* pessoais = new QGroupBox(QStringLiteral("Dados Pessoais"), w);
  auto* gp = new QGridLayout(pessoais);
  // The label goes into column c and the field into c + 1, across `span` columns: the name, with c
  // = 2 and span = 3, has its label in column 2 and its box in columns 3 to 5.
  auto rotulo = [](QGridLayout* g, const char* texto, QWidget* campo, int l, int c, int span = 1) {
    g->addWidget(new QLabel(QString::fromUtf8(texto)), l, c);
    g->addWidget(campo, l, c + 1, 1, span);
  };
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  rotulo(gp, "Código", codigo, 0, 0);
  auto* nome = EditorLigado<DbEdit>("edtNome", cdsDados, "NOME");
  nome->setMaxLength(60);
  rotulo(gp, "Nome", nome, 0, 2, 3);
  auto* apelido = EditorLigado<DbEdit>("edtApelido", cdsDados, "APELIDO");
  apelido->setMaxLength(60);
  rotulo(gp, "Apelido", apelido, 1, 0, 3);
  auto* nascimento = EditorLigado<DbDateEdit>("edtDataNascimento", cdsDados, "DATANASCIMENTO");
  rotulo(gp, "Data Nascimento", nascimento, 1, 4);
  // Pairs an unbound code box with a read-only name bound to the data set. Leaving the code box or
  // its button runs `busca`, which writes both code and name; the name takes no focus, so Tab
  // passes over it.
  auto codigoNome = [&](const char* nomeCodigo, const char* nomeNome, const char* campoNome,
                        void (TForm_Cadastro_Membros_Igreja::*busca)(bool)) {
    auto* h = new QHBoxLayout;
    h->addWidget(EditorCodigo(this, nomeCodigo, [this, busca](bool b) { (this->*busca)(b); }));
    auto* n = EditorLigado<DbEdit>(nomeNome, cdsDados, campoNome);
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    h->addWidget(n, 1);
    auto* box = new QWidget;
    box->setLayout(h);
    h->setContentsMargins(0, 0, 0, 0);
    return box;
  };
  rotulo(gp, "Nacionalidade", codigoNome("edtCodNacionalidade", "edtNomeNacionalidade", "NOMENACIONALIDADE",
                                          &TForm_Cadastro_Membros_Igreja::PesquisaNacionalidade), 2, 0, 3);
  rotulo(gp, "Naturalidade", codigoNome("edtCodNaturalidade", "edtNomeNaturalidade", "NOMENATURALIDADE",
                                         &TForm_Cadastro_Membros_Igreja::PesquisaNaturalidade), 3, 0, 3);
  auto* tipo = new QComboBox;
  tipo->setObjectName(QStringLiteral("cmbTipoSanguineo"));
  // The blank first entry stands for no blood type, which is what a new member starts with. The
  // entries are added before the signal is connected, so filling the list writes nothing.
  tipo->addItem(QString());
  for (const char* t : {"O-", "O+", "A-", "A+", "B-", "B+", "AB-", "AB+"}) tipo->addItem(QString::fromLatin1(t));
  connect(tipo, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    // Ignored unless a member is open: otherwise EmEdicao would append a row to the empty set
    // while the search page is showing.
    if (!cdsDados.Active() || !Alterando) return;
    EmEdicao(cdsDados);
    cdsDados.FieldByName("TIPOSANGUINEO").SetAsString(t.toStdString());
  });
  rotulo(gp, "Tipo Sanguíneo", tipo, 2, 4);
  rotulo(gp, "Doador de sangue", SimNao("cmbDoadorSangue", cdsDados, "DOADORSANGUE"), 3, 4);
  auto* profissao = EditorLigado<DbEdit>("edtProfissao", cdsDados, "PROFISSAO");
  rotulo(gp, "Profissão", profissao, 4, 0, 3);
  auto* genero = new QComboBox;
  genero->setObjectName(QStringLiteral("cmbGenero"));
  genero->addItems({QString(), QStringLiteral("Masculino"), QStringLiteral("Feminino")});
  connect(genero, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!cdsDados.Active() || !Alterando) return;
    EmEdicao(cdsDados);
    // Position 1 is stored as "M", 2 as "F" and the blank entry as an empty text; MostraNaoLigados
    // applies the same mapping in reverse, so the two must change together.
    cdsDados.FieldByName("GENERO").SetAsString(i == 1 ? "M" : i == 2 ? "F" : "");
  });
  rotulo(gp, "Gênero", genero, 4, 4);
  auto* cpf = EditorLigado<DbEdit>("edtCPF", cdsDados, "CPF");
  cpf->setInputMask(QStringLiteral("999.999.999-99;_"));
  rotulo(gp, "CPF", cpf, 5, 0);
  auto* rg = EditorLigado<DbEdit>("edtRG", cdsDados, "RG");
  rg->setMaxLength(10);
  rotulo(gp, "RG", rg, 5, 2);
  auto* civil = EditorLigado<DbLookupCombo>("cmbEstadoCivil", cdsDados, "ESTADOCIVIL");
  civil->SetLookup(&cdsEstadoCivil, "CODIGO", "DESCRICAO");
  rotulo(gp, "Estado Civil", civil, 5, 4);
  rotulo(gp, "Membro", SimNao("cmbMembroIgreja", cdsDados, "MEMBRO"), 6, 0);
  rotulo(gp, "Membro Diretoria", SimNao("cmbMembroDiretoria", cdsDados, "MEMBRODIRETORIA"), 6, 2);
  v->addWidget(pessoais);

  auto* endereco = new QGroupBox(QStringLiteral("Dados Endereço"), w);
  auto* ge = new QGridLayout(endereco);
  auto* cep = new TButtonEdit;
  cep->setObjectName(QStringLiteral("edtCEP"));
  cep->setInputMask(QStringLiteral("99999-999;_"));
  cep->setMaximumWidth(120);
  // textEdited comes from the user's typing and not from setText, so MostraNaoLigados can refresh
  // the box without writing the field again.
  connect(cep, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (!cdsDados.Active()) return;
    EmEdicao(cdsDados);
    cdsDados.FieldByName("CEP").SetAsString(t.toStdString());
  });
  connect(cep, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { PesquisaCEP(); }); });
  // A cancelled search returns nothing and changes nothing. A chosen address gives only its CEP
  // here; PesquisaCEP then asks for confirmation and fills in the rest.
  connect(cep, &TButtonEdit::botaoClicado, this, [this] {
    qv::ui::guarded([this] {
      auto e = qv::core::gui::TForm_BuscaCEP::BuscaCEP();
      if (!e) return;
      EmEdicao(cdsDados);
      cdsDados.FieldByName("CEP").SetAsString(e->CEP);
      PesquisaCEP();
    });
  });
  rotulo(ge, "CEP", cep, 0, 0);
  rotulo(ge, "Logradouro", EditorLigado<DbEdit>("edtLogradouro", cdsDados, "LOGRADOURO"), 0, 2, 3);
  rotulo(ge, "Número", EditorLigado<DbEdit>("edtNumero", cdsDados, "NUMERO"), 1, 0);
  rotulo(ge, "Bairro", EditorLigado<DbEdit>("edtBairro", cdsDados, "BAIRRO"), 1, 2);
  rotulo(ge, "Complemento", EditorLigado<DbEdit>("edtComplemento", cdsDados, "COMPLEMENTOENDERECO"), 1, 4);
  auto* municipio = codigoNome("edtCodMunicipio", "edtNomeMunicipio", "NOMEMUNICIPIO",
                               &TForm_Cadastro_Membros_Igreja::PesquisaMunicipio);
  auto* uf = EditorLigado<DbEdit>("edtUF", cdsDados, "UF");
  uf->setReadOnly(true);
  uf->setFocusPolicy(Qt::NoFocus);
  uf->setMaximumWidth(40);
  // codigoNome returns a box with its own layout, so the state can be added to the right of the
  // city name. PesquisaMunicipio fills the two together.
  municipio->layout()->addWidget(uf);
  rotulo(ge, "Município", municipio, 2, 0, 3);
  rotulo(ge, "País", codigoNome("edtCodPais", "edtNomePais", "NOMEPAIS", &TForm_Cadastro_Membros_Igreja::PesquisaPais),
         2, 4);
  v->addWidget(endereco);

  auto* contato = new QGroupBox(QStringLiteral("Dados de Contato"), w);
  auto* gc = new QGridLayout(contato);
  // The masks differ by one digit: nine after the area code for a mobile, eight for a landline.
  auto fone = [&](const char* nome, const char* campo, bool celular) {
    auto* e = EditorLigado<DbEdit>(nome, cdsDados, campo);
    e->setInputMask(celular ? QStringLiteral("(99)99999-9999; ") : QStringLiteral("(99)9999-9999; "));
    return e;
  };
  // The first of each pair is named by its caption; the second, with no caption of its own, is told
  // apart for a screen reader.
  auto* telefones = new QHBoxLayout;
  telefones->addWidget(fone("edtTelefone1", "TELEFONE1", false));
  telefones->addWidget(fone("edtTelefone2", "TELEFONE2", false));
  telefones->itemAt(1)->widget()->setAccessibleName(QStringLiteral("Segundo telefone"));
  auto* celulares = new QHBoxLayout;
  celulares->addWidget(fone("edtCelular1", "CELULAR1", true));
  celulares->addWidget(fone("edtCelular2", "CELULAR2", true));
  celulares->itemAt(1)->widget()->setAccessibleName(QStringLiteral("Segundo celular"));
  gc->addWidget(new QLabel(QStringLiteral("Telefones")), 0, 0);
  gc->addLayout(telefones, 0, 1);
  gc->addWidget(new QLabel(QStringLiteral("Celulares")), 0, 2);
  gc->addLayout(celulares, 0, 3);
  gc->addWidget(new QLabel(QStringLiteral("E-mail")), 1, 0);
  gc->addWidget(EditorLigado<DbEdit>("edtEmail", cdsDados, "EMAIL"), 1, 1, 1, 3);
  v->addWidget(contato);
  v->addStretch();

  return area;
}

namespace {

// The five buttons of a detail tab: Incluir, Alterar, Excluir, Adicionar, Cancelar.
std::vector<QPushButton*> BotoesDetalhe(QWidget* dono, QHBoxLayout* linha, const char* sufixo,
                                        std::vector<std::function<void()>> acoes) {
  // The order of the buttons is a contract: the actions come in the same order, and EditorFamiliar
  // and EditorAtividade address the buttons by index, 0 to 2 for the closed editor and 3 and 4 for
  // the open one. `acoes` needs at least five entries.
  const char* nomes[] = {"btnIncluir", "btnAlterar", "btnExcluir", "btnAdicionar", "btnCancelar"};
  const char* textos[] = {"&Incluir", "&Alterar", "&Excluir", "A&dicionar", "&Cancelar"};
  std::vector<QPushButton*> r;
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(textos[i]), dono);
    // The suffix keeps names apart between the two detail tabs: "btnIncluir" with "Familiar"
    // becomes "btnIncluirFamiliar".
    b->setObjectName(QString::fromLatin1(nomes[i]) + QString::fromLatin1(sufixo));
    // Copied so that the connection owns its action; the vector is destroyed when this function
    // returns.
    auto acao = acoes[static_cast<std::size_t>(i)];
    QObject::connect(b, &QPushButton::clicked, dono, [acao] { qv::ui::guarded(acao); });
    linha->addWidget(b);
    r.push_back(b);
  }
  linha->addStretch();
  return r;
}

}  // namespace

// Builds the relatives tab: the five buttons, an editor shown only while a row is being typed, and
// the grid below it. Editor and grid work on the same cdsFamiliares, so the row in the editor is
// the grid's current row.
QWidget* TForm_Cadastro_Membros_Igreja::MontaFamiliares() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("tsFamiliares"));
  auto* v = new QVBoxLayout(w);
  auto* botoes = new QHBoxLayout;
  botoesFamiliar_ = BotoesDetalhe(w, botoes, "Familiar",
                                  {[this] { IncluirFamiliar(); }, [this] { AlterarFamiliar(); },
                                   [this] { ExcluirFamiliar(); }, [this] { AdicionarFamiliar(); },
                                   [this] { CancelarFamiliar(); }});
  v->addLayout(botoes);
  editorFamiliar_ = new QGroupBox(QStringLiteral("Familiar"), w);
  editorFamiliar_->setObjectName(QStringLiteral("grpFamiliar"));
  auto* f = new QFormLayout(editorFamiliar_);
  auto* nome = EditorLigado<DbEdit>("edtNomeFamiliar", cdsFamiliares, "NOMEFAMILIAR");
  nome->setMaxLength(60);
  f->addRow(QStringLiteral("Nome"), nome);
  auto* parentesco = EditorLigado<DbLookupCombo>("cmbParentesco", cdsFamiliares, "PARENTESCO");
  parentesco->SetLookup(&cdsParentesco, "CODIGO", "DESCRICAO");
  f->addRow(QStringLiteral("Parentesco"), parentesco);
  f->addRow(QStringLiteral("Membro"), SimNao("cmbFamiliarMembro", cdsFamiliares, "MEMBRO"));
  auto* casamento = EditorLigado<DbDateEdit>("edtDataCasamento", cdsFamiliares, "DATACASAMENTO");
  auto* rotuloCasamento = new QLabel(QStringLiteral("Data Casamento"));
  rotuloCasamento->setObjectName(QStringLiteral("lblDataCasamento"));
  f->addRow(rotuloCasamento, casamento);
  // Only a wife or a husband keeps a wedding date.
  connect(parentesco, &QComboBox::currentIndexChanged, this, [this, casamento, rotuloCasamento] {
    // The combo also changes when the current row does; leaving at once in browse state keeps that
    // from clearing a stored wedding date.
    if (!cdsFamiliares.Active() || cdsFamiliares.State() == DataSetState::dsBrowse) return;
    const bool mostra = membro::ParentescoComCasamento(cdsFamiliares.FieldByName("PARENTESCO").AsString());
    casamento->setVisible(mostra);
    rotuloCasamento->setVisible(mostra);
    // Hiding the date also clears it, so a row changed from a spouse to another relation does not
    // carry an unseen date into the save.
    if (!mostra) cdsFamiliares.FieldByName("DATACASAMENTO").Clear();
  });
  v->addWidget(editorFamiliar_);
  gridFamiliares_ = qv::core::gui::GradeLeitura("grdFamiliares", cdsFamiliares, mFamiliares_,
                                               {"NOMEFAMILIAR", "TEXTOPARENTESCO", "MEMBRO", "DATACASAMENTO"});
  cdsFamiliares.FieldByName("TEXTOPARENTESCO").DisplayLabel = "Grau Parentesco";
  cdsFamiliares.FieldByName("MEMBRO").DisplayLabel = "Membro";
  gridFamiliares_->setParent(w);
  v->addWidget(gridFamiliares_, 1);
  // Starts closed. The call uses the buttons, the editor group and the grid, so it has to follow
  // all three.
  EditorFamiliar(false);
  return w;
}

// Same layout as the relatives tab, but the only input is the code: the description is read-only
// and is filled by PesquisaAtividade, so an activity can be chosen but not made up here.
QWidget* TForm_Cadastro_Membros_Igreja::MontaAtividades() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("tsAtividades"));
  auto* v = new QVBoxLayout(w);
  auto* botoes = new QHBoxLayout;
  botoesAtividade_ = BotoesDetalhe(w, botoes, "Atividade",
                                   {[this] { IncluirAtividade(); }, [this] { AlterarAtividade(); },
                                    [this] { ExcluirAtividade(); }, [this] { AdicionarAtividade(); },
                                    [this] { CancelarAtividade(); }});
  v->addLayout(botoes);
  editorAtividade_ = new QGroupBox(QStringLiteral("Atividade"), w);
  editorAtividade_->setObjectName(QStringLiteral("grpAtividade"));
  auto* h = new QHBoxLayout(editorAtividade_);
  h->addWidget(new QLabel(QStringLiteral("Código")));
  h->addWidget(EditorCodigo(this, "edtCodAtividade", [this](bool b) { PesquisaAtividade(b); }));
  auto* descricao = EditorLigado<DbEdit>("edtDescricaoAtividade", cdsAtividades, "DESCRICAO");
  descricao->setReadOnly(true);
  descricao->setFocusPolicy(Qt::NoFocus);
  h->addWidget(descricao, 1);
  v->addWidget(editorAtividade_);
  gridAtividades_ = qv::core::gui::GradeLeitura("grdAtividades", cdsAtividades, mAtividades_, {"CODEXATIVIDADE", "DESCRICAO"});
  cdsAtividades.FieldByName("CODEXATIVIDADE").DisplayLabel = "Código";
  cdsAtividades.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  gridAtividades_->setParent(w);
  v->addWidget(gridAtividades_, 1);
  // The tab is not yet part of the window, so the search for the code box inside this call finds
  // nothing; the null test in EditorAtividade lets it through.
  EditorAtividade(false);
  return w;
}

void TForm_Cadastro_Membros_Igreja::MontaDados() {
  tsDados_ = new QWidget(this);
  tsDados_->setObjectName(QStringLiteral("tsDados"));
  auto* v = new QVBoxLayout(tsDados_);
  v->setContentsMargins(0, 0, 0, 0);
  abas_ = new QTabWidget(tsDados_);
  abas_->setObjectName(QStringLiteral("pcDados"));
  // This tab must stay first: ModoEdicao and Salvar go to it by index 0.
  abas_->addTab(MontaPrincipal(), QStringLiteral("Principal"));
  abas_->addTab(MontaFamiliares(), QStringLiteral("Familiares"));
  abas_->addTab(MontaAtividades(), QStringLiteral("Atividades"));
  // Leaving a tab with its editor open drops what was typed there.
  connect(abas_, &QTabWidget::currentChanged, this, [this] {
    qv::ui::guarded([this] {
      if (editorFamiliar_->isVisible() || !editorFamiliar_->isHidden()) {
        if (abas_->currentWidget()->objectName() != QStringLiteral("tsFamiliares") && !editorFamiliar_->isHidden())
          CancelarFamiliar();
      }
      // isHidden is the test that counts here: once its tab is left, an open editor is no longer
      // visible, but it is not hidden either until EditorAtividade(false) hides it.
      if (abas_->currentWidget()->objectName() != QStringLiteral("tsAtividades") && !editorAtividade_->isHidden())
        CancelarAtividade();
    });
  });
  v->addWidget(abas_);
  paginas_->addTab(tsDados_, QStringLiteral("Dados"));
}

// Switches the whole window between browsing and editing a member. It only moves widgets; the data
// sets and the Alterando and Incluindo flags are set by the callers.
void TForm_Cadastro_Membros_Igreja::ModoEdicao(bool dados) {
  grpAcoes_->setVisible(!dados);
  grpPesquisa_->setVisible(!dados);
  grpEdicao_->setVisible(dados);
  paginas_->setCurrentWidget(dados ? tsDados_ : tsPesquisa_);
  // Each member opens on the main tab; the change of tab also cancels a detail editor left open.
  if (dados) abas_->setCurrentIndex(0);
}

// Copies cdsDados into the editors that are not bound to it. It has to run whenever those fields
// change from code: after opening or clearing a member and after a CEP look-up. With no row, all
// of them go blank.
void TForm_Cadastro_Membros_Igreja::MostraNaoLigados() {
  auto texto = [&](const char* editor, const char* campo) {
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(editor))) {
      const auto v = cdsDados.Active() && !cdsDados.IsEmpty() ? cdsDados.FieldByName(campo).AsString() : std::string();
      // A stored code of 0 means none was chosen, so the box is left empty instead of showing "0".
      e->setText(v == "0" ? QString() : QString::fromStdString(v));
    }
  };
  texto("edtCodNacionalidade", "CODNACIONALIDADE");
  texto("edtCodNaturalidade", "CODNATURALIDADE");
  texto("edtCodMunicipio", "CODMUNICIPIO");
  texto("edtCodPais", "CODPAIS");
  texto("edtCEP", "CEP");
  const bool linha = cdsDados.Active() && !cdsDados.IsEmpty();
  if (auto* t = findChild<QComboBox*>(QStringLiteral("cmbTipoSanguineo"))) {
    // Without the blocker, showing the value would run the handler that writes the field and puts
    // the data set into editing.
    QSignalBlocker b(t);
    t->setCurrentText(linha ? QString::fromStdString(cdsDados.FieldByName("TIPOSANGUINEO").AsString()) : QString());
  }
  if (auto* g = findChild<QComboBox*>(QStringLiteral("cmbGenero"))) {
    QSignalBlocker b(g);
    const std::string s = linha ? cdsDados.FieldByName("GENERO").AsString() : std::string();
    // Anything other than "M" or "F", an empty text included, selects the blank entry.
    g->setCurrentIndex(s == "M" ? 1 : s == "F" ? 2 : 0);
  }
}

// Queues the first search once in the window's life; showing it again later does not repeat the
// search.
void TForm_Cadastro_Membros_Igreja::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) return;
  mostrada_ = true;
  // The first search once the window is up, unless a new member was started meanwhile.
  QTimer::singleShot(0, this, [this] {
    // The test is made when the timer fires, not when the window is shown: IncluiNovo calls show
    // and starts the new member right after, and a search would switch back to the search page.
    if (!Incluindo) qv::ui::guarded([this] { Pesquisar(); });
  });
}

// Closing with a member open goes through the cancel question, and a "no" keeps the window. After
// a save or a cancel, Limpa has already reset Alterando, so nothing is asked.
void TForm_Cadastro_Membros_Igreja::closeEvent(QCloseEvent* e) {
  if (Alterando && !Cancelar()) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
  // Ends the local loop of IncluiNovo, which would otherwise keep its caller waiting for a closed
  // window.
  if (laco_) laco_->quit();
}

// Both showing and hiding reset the filters, so a hidden panel never narrows a search. Unchecking
// a mark also empties and locks its box.
void TForm_Cadastro_Membros_Igreja::MostraPainelPesquisa(bool mostra) {
  cmbMembro_->setCurrentIndex(0);
  for (auto* cb : {cbFiltraCodigo_, cbFiltraNome_, cbFiltraApelido_, cbFiltraCPF_}) cb->setChecked(false);
  painelFiltro_->setVisible(mostra);
}

// Builds the filters from the panel and refills the grid. It can leave by SilentAbort, so callers
// run it inside guarded.
void TForm_Cadastro_Membros_Igreja::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Membro(s).");
  paginas_->setCurrentWidget(tsPesquisa_);
  qv::reports::TConsulta q;
  // Always applied: only members of the logged-in company are listed, whatever the panel says.
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  if (cmbMembro_->currentText() == QStringLiteral("Sim"))
    q.SetFiltroView("MEMBROIGREJA", qv::core::ftString, qv::core::tcIgual, Variant("S"));
  else if (cmbMembro_->currentText() == QStringLiteral("Não"))
    q.SetFiltroView("MEMBROIGREJA", qv::core::ftString, qv::core::tcIgual, Variant("N"));
  if (cbFiltraCodigo_->isChecked()) {
    const auto codigo = qv::data::ParseInteiro(Aparado(edtFiltroCodigo_->text()));
    // A checked code filter with no number stops the search, unlike the text filters, which are
    // skipped when their box is empty.
    if (!codigo) {
      edtFiltroCodigo_->setFocus();
      // The waiting notice opened at the top is taken down first, so that it does not stand over
      // the message.
      API::TelaEspera(false);
      API::Mensagem("Digite o código do membro!", TmAdvertencia);
      throw SilentAbort();
    }
    q.SetFiltroView("CODEXTERNO", qv::core::ftInteger, qv::core::tcIgual, Variant(*codigo));
  }
  auto like = [&](QCheckBox* cb, QLineEdit* e, const char* coluna) {
    if (!cb->isChecked()) return;
    const std::string t = Aparado(e->text());
    if (!t.empty()) q.SetFiltroView(coluna, qv::core::ftString, qv::core::tcLike, Variant(t));
  };
  like(cbFiltraNome_, edtFiltroNome_, "NOMECOMPLETO");
  like(cbFiltraApelido_, edtFiltroApelido_, "APELIDO");
  if (cbFiltraCPF_->isChecked() && !qv::core::API::RemoveMascara(edtFiltroCPF_->text().toStdString()).empty())
    like(cbFiltraCPF_, edtFiltroCPF_, "CPF");
  // Emptied only after the filters are accepted, so a search stopped by a missing code leaves the
  // previous rows in the grid.
  cdsPesquisa.EmptyDataSet();
  q.PesquisaMembro(cdsPesquisa);
  // Leaves the cursor on the last row found, which is then the row that Alterar and Excluir act on
  // until the user picks another.
  cdsPesquisa.Last();
}

// Returns the window to "no member open". Starting, opening, saving and cancelling a member all
// pass through here. incluido_ is left alone, because IncluiNovo reads it after the save has
// cleaned up.
void TForm_Cadastro_Membros_Igreja::Limpa() {
  for (auto* ds : {&cdsDados, &cdsFamiliares, &cdsAtividades}) {
    // A row still being typed is cancelled before its set is emptied, so that the set is back in
    // browse state.
    if (ds->State() != DataSetState::dsBrowse) ds->Cancel();
    ds->EmptyDataSet();
  }
  EditorFamiliar(false);
  EditorAtividade(false);
  vMembro.reset();
  Alterando = Incluindo = false;
  // Last, when the sets are already empty, so the unbound editors go blank with them.
  MostraNaoLigados();
}

void TForm_Cadastro_Membros_Igreja::BT_INSERIRClick() {
  qv::ui::guarded([this] {
    if (!qv::core::gui::VerificaPermissao(kJanelaMembros, "Inserir", true)) throw SilentAbort();
    // Must come before the append and the flags, since it empties cdsDados and resets both flags.
    // It also drops vMembro, so a new member has no earlier record behind it.
    Limpa();
    cdsDados.Append();
    cdsDados.FieldByName("MEMBRO").SetAsString("S");
    cdsDados.FieldByName("MEMBRODIRETORIA").SetAsString("N");
    Alterando = Incluindo = true;
    ModoEdicao(true);
    MostraNaoLigados();
    if (auto* n = findChild<QWidget*>(QStringLiteral("edtNome"))) n->setFocus();
  });
}

// Opens the member of the grid's current row. The record is read again by its key rather than
// taken from the grid, which holds just a few columns. If it no longer exists, the error leaves
// the window on the search page with no member open.
void TForm_Cadastro_Membros_Igreja::BT_EDITARClick() {
  qv::ui::guarded([this] {
    if (!qv::core::gui::VerificaPermissao(kJanelaMembros, "Alterar", true)) throw SilentAbort();
    if (!TemLinha(cdsPesquisa)) {
      API::Mensagem("Informe um membro para continuar!", TmAdvertencia);
      return;
    }
    qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
    Limpa();
    vMembro = std::make_unique<TMembro>();
    if (!vMembro->Read(cdsPesquisa.FieldByName("CODIGO").AsString()))
      throw AppError("Registro não localizado", cdsPesquisa.FieldByName("CODIGO").AsString());
    vMembro->ObjectToClientDataSet(cdsDados);
    EmEdicao(cdsDados);
    // Stamps the row with the logged-in user, so the save records who changed it last.
    cdsDados.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
    // The two lists into their grids, and their snapshot.
    qv::core::TClasseBase::ListToClientDataSet(vMembro->ListaDadosFamiliar, cdsFamiliares);
    // The relation's wording is filled in row by row, because the grid shows TEXTOPARENTESCO while
    // the record carries the code.
    for (cdsFamiliares.First(); !cdsFamiliares.Eof(); cdsFamiliares.Next()) {
      cdsFamiliares.Edit();
      cdsFamiliares.FieldByName("TEXTOPARENTESCO")
          .SetAsString(membro::TextoParentesco(cdsFamiliares.FieldByName("PARENTESCO").AsString()));
      cdsFamiliares.Post();
    }
    qv::core::TClasseBase::ListToClientDataSet(vMembro->ListaDadosAtividade, cdsAtividades);
    // The old items are cleared and taken again from the two sets before the user can touch them,
    // so ItensOldMembro holds the detail rows as they were read. vMembro keeps them until the
    // save.
    vMembro->LimpaItens();
    vMembro->ItensOldMembro.clear();
    vMembro->preencheItensOld("TMembroFamiliar", cdsFamiliares);
    vMembro->preencheItensOld("TMembroAtividade", cdsAtividades);
    Alterando = true;
    Incluindo = false;
    ModoEdicao(true);
    MostraNaoLigados();
  });
}

void TForm_Cadastro_Membros_Igreja::BT_EXCLUIRClick() {
  qv::ui::guarded([this] {
    if (!qv::core::gui::VerificaPermissao(kJanelaMembros, "Excluir", true)) throw SilentAbort();
    if (!TemLinha(cdsPesquisa)) {
      API::Mensagem("Informe membro para continuar!", TmAdvertencia);
      return;
    }
    if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return;
    {
      // The inner block ends the notice before Pesquisar opens its own.
      qv::ui::EsperaAberta espera("Excluindo membro...");
      TMembro m;
      if (!m.Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw AppError("Registro não localizado");
      try {
        m.Apagar();
      } catch (const std::exception& e) {
        // Any failure of the deletion is reported as a record in use, with the original text
        // passed along as the detail.
        throw AppError("Registro já utilizado, não é possível excluir esse registro", e.what());
      }
    }
    Pesquisar();
  });
}

void TForm_Cadastro_Membros_Igreja::btnSalvarClick() {
  qv::ui::guarded([this] { Salvar(); });
}

// Saves in a fixed order: close the detail editors, post the row, check, write, clean up. If the
// check or the write fails, the row goes back into editing and the window stays open with what was
// typed.
void TForm_Cadastro_Membros_Igreja::Salvar() {
  // Coming from a detail tab, this runs the tab-change handler, which cancels an open detail
  // editor: a row not confirmed with Adicionar or, for an edit, its changes are not saved.
  abas_->setCurrentIndex(0);
  if (auto* n = findChild<QWidget*>(QStringLiteral("edtNome"))) n->setFocus();
  if (cdsDados.State() != DataSetState::dsBrowse) cdsDados.Post();
  TMembro checa;
  // The check works on an object of its own, so a refusal leaves vMembro as it was read.
  checa.ClientDatasetToObjeto(cdsDados);
  if (const auto itens = membro::ChecaMembro(checa); !itens.empty()) {
    EmEdicao(cdsDados);
    Avisa(itens);
    return;
  }
  try {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    // A new member is written from a fresh object, and the result kept for IncluiNovo. An existing
    // one must go through vMembro, which carries the detail rows as they were first read.
    if (Incluindo || !vMembro) {
      TMembro novo;
      novo.ClientDatasetToObjeto(cdsDados);
      incluido_ = membro::Grava(novo, cdsFamiliares, cdsAtividades, true);
    } else {
      vMembro->ClientDatasetToObjeto(cdsDados);
      membro::Grava(*vMembro, cdsFamiliares, cdsAtividades, false);
    }
  } catch (const SilentAbort&) {
    // Passed on without a message of its own; only the editing state is restored.
    EmEdicao(cdsDados);
    throw;
  } catch (const std::exception& e) {
    API::TelaEspera(false);
    EmEdicao(cdsDados);
    API::Mensagem(e.what(), TmErro);
    // The message has been shown, so the caller gets the silent exception and the clean-up below
    // is not reached.
    throw SilentAbort();
  }
  // Before close: it resets Alterando, and closeEvent would otherwise ask whether to cancel a
  // member just saved.
  Limpa();
  ModoEdicao(false);
  // Included for a look-up: the window has done its part.
  if (laco_) {
    close();
    return;
  }
  Pesquisar();
}

// Returns false only when the user declines to cancel; closeEvent then keeps the window open. The
// question is asked on the data page alone.
bool TForm_Cadastro_Membros_Igreja::Cancelar() {
  if (paginas_->currentWidget() == tsDados_ && !API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma))
    return false;
  Limpa();
  ModoEdicao(false);
  return true;
}

// Shows the window modally, starts a new member and waits until it closes. Returns what the save
// gave, or 0 when the inclusion was cancelled or never started.
qlonglong TForm_Cadastro_Membros_Igreja::IncluiNovo() {
  incluido_ = 0;
  setWindowModality(Qt::ApplicationModal);
  QEventLoop laco;
  laco_ = &laco;
  show();
  BT_INSERIRClick();
  // Waits only if the inclusion really started: without permission to insert, Incluindo stays
  // false and no loop is run.
  if (isVisible() && Incluindo) laco.exec();
  // The loop is a local variable, so the pointer is cleared before it goes out of scope; a null
  // laco_ also tells Salvar and the cancel button that nobody is waiting.
  laco_ = nullptr;
  return incluido_;
}

void TForm_Cadastro_Membros_Igreja::btnCancelarClick() {
  qv::ui::guarded([this] {
    // Included for a look-up: nothing was, and the window has done its part.
    if (Cancelar() && laco_) close();
  });
}

// Shared by the country and city look-ups. A typed code is read directly; if it is not found, or
// the button was used, the look-up window opens. The record's CODIGO goes into `campoCodigo`, and
// each pair in `campos` copies one property into one field.
void TForm_Cadastro_Membros_Igreja::PesquisaAuxiliar(const char* classe, const char* editor, const char* espera,
                                                      const char* campoCodigo,
                                                      std::vector<std::pair<const char*, const char*>> campos,
                                                      bool botao, const char* proximo) {
  // A code box also reports when it merely loses the focus, so nothing is done unless a member is
  // open.
  if (!cdsDados.Active() || !Alterando) return;
  auto* e = findChild<QLineEdit*>(QString::fromLatin1(editor));
  const std::string texto = e ? Aparado(e->text()) : std::string();
  EmEdicao(cdsDados);
  auto limpa = [&] {
    cdsDados.FieldByName(campoCodigo).Clear();
    for (const auto& [campo, prop] : campos) cdsDados.FieldByName(campo).Clear();
    if (e) e->clear();
  };
  // Confirming an empty box removes the choice, with code and names cleared together; the button
  // with an empty box opens the look-up instead.
  if (!botao && texto.empty()) {
    limpa();
    return;
  }
  std::unique_ptr<qv::core::TClasseBase> achado;
  {
    qv::ui::EsperaAberta aguarde(espera);
    auto o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    // A successful read is not enough: the record must also have a CODIGO above 0.
    if (!botao && o->Read(texto) && o->GetCampo("CODIGO").TryInt64().value_or(0) > 0) achado = std::move(o);
  }
  // Not found, or the button: the look-up window; cancelling it changes nothing.
  if (!achado) achado = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica(classe));
  // Cancelled: the fields keep the previous choice, although the box still shows the code just
  // typed.
  if (!achado) return;
  cdsDados.FieldByName(campoCodigo).SetValue(achado->GetCampo("CODIGO"));
  for (const auto& [campo, prop] : campos) cdsDados.FieldByName(campo).SetValue(achado->GetCampo(prop));
  // The box is not bound, so the code found has to be written into it as well, for instance after
  // a choice made in the window.
  if (e) e->setText(QString::fromStdString(achado->GetCampo("CODIGO").AsString()));
  if (proximo)
    if (auto* p = findChild<QWidget*>(QString::fromLatin1(proximo))) p->setFocus();
}

// Countries serve both here and in PesquisaPais, but into different fields. When something is
// found, the focus moves on to the place of birth.
void TForm_Cadastro_Membros_Igreja::PesquisaNacionalidade(bool botao) {
  PesquisaAuxiliar("TPais", "edtCodNacionalidade", "Pesquisando Nacionalidade", "CODNACIONALIDADE",
                   {{"NOMENACIONALIDADE", "NOME"}}, botao, "edtCodNaturalidade");
}

void TForm_Cadastro_Membros_Igreja::PesquisaNaturalidade(bool botao) {
  PesquisaAuxiliar("TMunicipio", "edtCodNaturalidade", "Pesquisando Naturalidade", "CODNATURALIDADE",
                   {{"NOMENATURALIDADE", "NOME"}}, botao, "edtCPF");
}

// Brings the state along with the name, so the two cannot disagree after a look-up. No next editor
// is named, and the focus is not moved.
void TForm_Cadastro_Membros_Igreja::PesquisaMunicipio(bool botao) {
  PesquisaAuxiliar("TMunicipio", "edtCodMunicipio", "Pesquisando Município", "CODMUNICIPIO",
                   {{"NOMEMUNICIPIO", "NOME"}, {"UF", "UF"}}, botao, nullptr);
}

void TForm_Cadastro_Membros_Igreja::PesquisaPais(bool botao) {
  PesquisaAuxiliar("TPais", "edtCodPais", "Pesquisando País", "CODPAIS", {{"NOMEPAIS", "NOME"}}, botao, nullptr);
}

// Fills the address from the CEP in the data set. An empty CEP clears the address; otherwise the
// user confirms first, since the answer overwrites what was typed.
void TForm_Cadastro_Membros_Igreja::PesquisaCEP() {
  if (!cdsDados.Active() || !Alterando) return;
  EmEdicao(cdsDados);
  const std::string cep = qv::core::API::RemoveMascara(cdsDados.FieldByName("CEP").AsString());
  if (cep.empty()) {
    // Number and complement go too, and the country, so nothing of the old address remains.
    for (const char* f : {"CEP", "LOGRADOURO", "NUMERO", "BAIRRO", "COMPLEMENTOENDERECO", "CODMUNICIPIO",
                          "NOMEMUNICIPIO", "UF", "CODPAIS", "NOMEPAIS"})
      cdsDados.FieldByName(f).Clear();
    MostraNaoLigados();
    return;
  }
  if (!API::Mensagem("Deseja buscar o endereço para o CEP informado?", TmConfirma)) return;
  qv::core::TCep busca;
  {
    qv::ui::EsperaAberta espera("Pesquisando CEP...");
    busca.BuscaCEP(cep);
  }
  // An answer without a street counts as not found, even if it names a city: nothing is copied and
  // the user types the address.
  if (busca.Endereco.empty() || busca.Endereco.front()->Logradouro.empty()) {
    API::Mensagem("CEP " + cdsDados.FieldByName("CEP").AsString() +
                      " não encontrado, ou sem logradouro.\nPreencha o endereço manualmente.",
                  TmAviso);
    return;
  }
  const auto& a = *busca.Endereco.front();
  // The CEP is stored as the service returned it. Number and complement are not in the answer and
  // keep their values.
  cdsDados.FieldByName("CEP").SetAsString(a.CEP);
  cdsDados.FieldByName("LOGRADOURO").SetAsString(qv::text::Maiusculas(a.Logradouro));
  cdsDados.FieldByName("BAIRRO").SetAsString(qv::text::Maiusculas(a.Bairro));
  cdsDados.FieldByName("NOMEMUNICIPIO").SetAsString(qv::text::Maiusculas(a.Municipio));
  const std::string uf = qv::text::Maiusculas(a.UF);
  cdsDados.FieldByName("UF").SetAsString(uf);
  // A city code that is no number is stored as 0, which MostraNaoLigados shows as an empty box.
  cdsDados.FieldByName("CODMUNICIPIO").SetValue(Variant(qv::data::ParseInteiro(a.CodigoMunicipio).value_or(0)));
  // "EX" is abroad: the country stays as it was.
  if (uf != "EX") {
    cdsDados.FieldByName("CODPAIS").SetValue(Variant(1058));
    cdsDados.FieldByName("NOMEPAIS").SetAsString("BRASIL");
  }
  // The city and country codes and the CEP are in unbound boxes, which would still show the
  // earlier values.
  MostraNaoLigados();
  // The number is the next thing to type, as the look-up does not supply it.
  if (auto* n = findChild<QWidget*>(QStringLiteral("edtNumero"))) n->setFocus();
}

// ---- relatives ----

void TForm_Cadastro_Membros_Igreja::EditorFamiliar(bool aberto) {
  // Opens or closes the editor. While it is open, Adicionar and Cancelar replace the other three
  // buttons and the grid is disabled, so the current row cannot change under the row being typed.
  editorFamiliar_->setVisible(aberto);
  botoesFamiliar_[0]->setVisible(!aberto);
  botoesFamiliar_[1]->setVisible(!aberto);
  botoesFamiliar_[2]->setVisible(!aberto);
  botoesFamiliar_[3]->setVisible(aberto);
  botoesFamiliar_[4]->setVisible(aberto);
  gridFamiliares_->setEnabled(!aberto);
  if (aberto) {
    // Sets the wedding date's visibility for the row just opened, as the combo need not change
    // when a row is opened. A new row has no relation yet.
    const bool mostra = membro::ParentescoComCasamento(cdsFamiliares.FieldByName("PARENTESCO").AsString());
    findChild<QWidget*>(QStringLiteral("edtDataCasamento"))->setVisible(mostra);
    findChild<QWidget*>(QStringLiteral("lblDataCasamento"))->setVisible(mostra);
  }
}

// A new relative starts as not being a member. The row exists only as an unposted insert until
// Adicionar posts it or Cancelar drops it.
void TForm_Cadastro_Membros_Igreja::IncluirFamiliar() {
  cdsFamiliares.Append();
  cdsFamiliares.FieldByName("MEMBRO").SetAsString("N");
  EditorFamiliar(true);
  findChild<QWidget*>(QStringLiteral("edtNomeFamiliar"))->setFocus();
}

void TForm_Cadastro_Membros_Igreja::AlterarFamiliar() {
  if (!TemLinha(cdsFamiliares)) return;
  cdsFamiliares.Edit();
  EditorFamiliar(true);
}

// Checks and posts the typed row, new or altered. With a name or relation missing it only warns,
// leaving the editor open and the row unposted.
void TForm_Cadastro_Membros_Igreja::AdicionarFamiliar() {
  std::vector<std::string> itens;
  if (qv::text::Apara(cdsFamiliares.FieldByName("NOMEFAMILIAR").AsString()).empty())
    itens.emplace_back(" - Nome do Familiar. ");
  if (qv::text::Apara(cdsFamiliares.FieldByName("PARENTESCO").AsString()).empty()) itens.emplace_back(" - Parentesco. ");
  if (!itens.empty()) {
    Avisa(itens);
    return;
  }
  // Written before the post, so the grid shows the wording at once; an altered relation gets its
  // new wording the same way.
  cdsFamiliares.FieldByName("TEXTOPARENTESCO")
      .SetAsString(membro::TextoParentesco(cdsFamiliares.FieldByName("PARENTESCO").AsString()));
  cdsFamiliares.Post();
  EditorFamiliar(false);
}

// Also called when the tab is left. The state is tested so that closing the editor without a
// pending row is harmless.
void TForm_Cadastro_Membros_Igreja::CancelarFamiliar() {
  if (cdsFamiliares.State() != DataSetState::dsBrowse) cdsFamiliares.Cancel();
  EditorFamiliar(false);
}

void TForm_Cadastro_Membros_Igreja::ExcluirFamiliar() {
  if (!TemLinha(cdsFamiliares)) return;
  if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return;
  // Removes the row from the in-memory set only; the save hands that set to membro::Grava, and
  // cancelling the member undoes the removal.
  cdsFamiliares.Delete();
}

// ---- activities ----

void TForm_Cadastro_Membros_Igreja::EditorAtividade(bool aberto) {
  // The same switch as EditorFamiliar, with the buttons in the same index order.
  editorAtividade_->setVisible(aberto);
  botoesAtividade_[0]->setVisible(!aberto);
  botoesAtividade_[1]->setVisible(!aberto);
  botoesAtividade_[2]->setVisible(!aberto);
  botoesAtividade_[3]->setVisible(aberto);
  botoesAtividade_[4]->setVisible(aberto);
  gridAtividades_->setEnabled(!aberto);
  // The code box is not bound, so it is loaded here: the row's code when altering, and blank for a
  // new row or a closed editor.
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtCodAtividade")))
    e->setText(aberto && TemLinha(cdsAtividades) && cdsAtividades.FieldByName("CODEXATIVIDADE").AsInteger() > 0
                   ? QString::fromStdString(cdsAtividades.FieldByName("CODEXATIVIDADE").AsString())
                   : QString());
}

void TForm_Cadastro_Membros_Igreja::IncluirAtividade() {
  cdsAtividades.Append();
  EditorAtividade(true);
  findChild<QWidget*>(QStringLiteral("edtCodAtividade"))->setFocus();
}

// Puts the current row into editing first, because EditorAtividade reads the code from it.
void TForm_Cadastro_Membros_Igreja::AlterarAtividade() {
  if (!TemLinha(cdsAtividades)) return;
  cdsAtividades.Edit();
  EditorAtividade(true);
}

// The typed number is the activity's user-facing code, the one the grid shows.
void TForm_Cadastro_Membros_Igreja::PesquisaAtividade(bool botao) {
  // The box also reports when it loses the focus, perhaps after the row was posted or cancelled;
  // with no row being typed there is nothing to fill.
  if (cdsAtividades.State() == DataSetState::dsBrowse) return;
  auto* e = findChild<QLineEdit*>(QStringLiteral("edtCodAtividade"));
  const std::string texto = Aparado(e->text());
  auto limpa = [&] {
    for (const char* f : {"CODIGOATIVIDADE", "CODEXATIVIDADE", "DESCRICAO"}) cdsAtividades.FieldByName(f).Clear();
  };
  // An emptied box clears both codes and the description, so AdicionarAtividade will refuse the
  // row.
  if (!botao && texto.empty()) {
    limpa();
    return;
  }
  std::unique_ptr<qv::core::TClasseBase> achado;
  {
    qv::ui::EsperaAberta espera("Pesquisando Atividade...");
    qv::core::gui::TPesquisaTipada<TAtividade> busca;
    achado = busca.PesquisaClass(Variant(texto), botao, {});
    // A cancelled search leaves the row as it was.
    if (busca.FStatuPesquisa == qv::core::rfCancelar) return;
  }
  // A result without a CODIGO above 0 means the typed code matched nothing, so the look-up window
  // is offered; cancelling that one changes nothing either.
  if (achado->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    achado = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<TAtividade>());
    if (!achado) return;
  }
  // Two codes are kept: CODIGOATIVIDADE is the key used to spot repeats, and CODEXATIVIDADE is the
  // number typed and shown in the grid.
  cdsAtividades.FieldByName("CODIGOATIVIDADE").SetValue(achado->GetCampo("CODIGO"));
  cdsAtividades.FieldByName("CODEXATIVIDADE").SetValue(achado->GetCampo("CODIGOEXTERNO"));
  cdsAtividades.FieldByName("DESCRICAO").SetValue(achado->GetCampo("DESCRICAO"));
  e->setText(QString::fromStdString(achado->GetCampo("CODIGOEXTERNO").AsString()));
}

// Posts the typed activity unless the member already has it. The check has to walk the set, which
// moves the cursor, so the typed row is cancelled first and typed again afterwards.
void TForm_Cadastro_Membros_Igreja::AdicionarAtividade() {
  if (cdsAtividades.FieldByName("CODEXATIVIDADE").AsInteger() <= 0 ||
      qv::text::Apara(cdsAtividades.FieldByName("DESCRICAO").AsString()).empty()) {
    Avisa({" - Nome da Atividade. "});
    return;
  }
  // Copied now, because Cancel below throws away the values typed.
  const auto atividade = cdsAtividades.FieldByName("CODIGOATIVIDADE").AsInteger();
  const Variant codex = cdsAtividades.FieldByName("CODEXATIVIDADE").Value();
  const Variant descricao = cdsAtividades.FieldByName("DESCRICAO").Value();
  // Already in the grid: the typed row goes, a new one is started and the editor stays open.
  bool repetida = false;
  // Position and state are also taken before Cancel, which resets the state and may move the
  // cursor.
  const int atual = cdsAtividades.RecNo();
  const bool nova = cdsAtividades.State() == DataSetState::dsInsert;
  cdsAtividades.Cancel();
  // An altered row is not compared with itself. Altering row 2 and keeping activity 7 is accepted
  // if only row 2 has it, but refused if row 3 has it too; a new row is compared with every row.
  for (cdsAtividades.First(); !cdsAtividades.Eof(); cdsAtividades.Next())
    if (cdsAtividades.FieldByName("CODIGOATIVIDADE").AsInteger() == atividade && (nova || cdsAtividades.RecNo() != atual))
      repetida = true;
  if (repetida) {
    // This also applies to an alteration: the altered row keeps its stored values, and the editor
    // goes on with a new row.
    cdsAtividades.Append();
    EditorAtividade(true);
    API::Mensagem("Atividade já existe no cadastro!", TmAdvertencia);
    findChild<QWidget*>(QStringLiteral("edtCodAtividade"))->setFocus();
    return;
  }
  // Not repeated: the row is typed again with what was found and posted.
  if (nova) cdsAtividades.Append();
  else {
    // The walk ended past the last row, so the cursor is put back on the altered row before
    // editing it.
    cdsAtividades.SetRecNo(atual);
    cdsAtividades.Edit();
  }
  cdsAtividades.FieldByName("CODIGOATIVIDADE").SetValue(Variant(atividade));
  cdsAtividades.FieldByName("CODEXATIVIDADE").SetValue(codex);
  cdsAtividades.FieldByName("DESCRICAO").SetValue(descricao);
  cdsAtividades.Post();
  EditorAtividade(false);
}

// Also called when the tab is left or another member is opened; a new row disappears and an
// altered one returns to its stored values.
void TForm_Cadastro_Membros_Igreja::CancelarAtividade() {
  if (cdsAtividades.State() != DataSetState::dsBrowse) cdsAtividades.Cancel();
  EditorAtividade(false);
}

void TForm_Cadastro_Membros_Igreja::ExcluirAtividade() {
  if (!TemLinha(cdsAtividades)) return;
  if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return;
  // As with the relatives, the row leaves only the in-memory set until the member is saved.
  cdsAtividades.Delete();
}

}  // namespace qv::igreja
