#include "fiscal/services/entrada/Form_Cadastro_NotaServicoEntrada.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "fiscal/services/entrada/NFSEntrada.h"
#include "fiscal/services/entrada/RegrasNFSEntrada.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"

namespace qv::servicos {

using qv::core::AppError;
using qv::core::gui::API;
using qv::core::gui::DeQDate;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

constexpr const char* kItem = "TNFSEntradaItem";
constexpr const char* kTitulo = "TTituloPagar";

double Num(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
std::int64_t Int(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
std::string Txt(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f ? f->AsString() : std::string();
}
void Poe(DataSet& ds, const char* campo, const Variant& v) { ds.FieldByName(campo).SetValue(v); }
void Dinheiro(DataSet& ds, const char* campo, double v) { Poe(ds, campo, Variant(Currency::FromDouble(v))); }
bool EmEdicao(const DataSet& ds) {
  return ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert;
}

int Regime() { return qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->TipoImposto() : 0; }
double AliquotaPis() { return qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->AliquotaPis() : 0; }
double AliquotaCofins() {
  return qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->AliquotaCofins() : 0;
}

QPushButton* Botao(QWidget* pai, QLayout* linha, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  linha->addWidget(b);
  return b;
}

template <class E>
E* Editor(QFormLayout* form, DataSet& ds, const char* nome, const char* campo, const char* legenda) {
  auto* e = new E;
  e->setObjectName(QString::fromLatin1(nome));
  e->SetDataBinding(&ds, campo);
  form->addRow(QString::fromUtf8(legenda), e);
  return e;
}

}  // namespace

TForm_Cadastro_NotaServicoEntrada::TForm_Cadastro_NotaServicoEntrada(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_NotaServicoEntrada"));
  setWindowTitle(QStringLiteral("Entrada de Notas de Serviço"));
  setAttribute(Qt::WA_DeleteOnClose);
  RegistraClassesNFSEntrada();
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
  for (const auto& m : ModelosNFSEntrada()) {
    cdsModelos.Append();
    Poe(cdsModelos, "CODIGO", Variant(m.codigo));
    Poe(cdsModelos, "DESCRICAO", Variant(m.descricao));
    cdsModelos.Post();
  }
  qv::core::TClasseBase(kItem).CriaCamposCDS(cdsItens, true);
  cdsItens.CreateDataSet();
  qv::core::TClasseBase(kTitulo).CriaCamposCDS(cdsContasPagar, true);
  cdsContasPagar.CreateDataSet();
  MontaFiltros();
  MontaDados();
  MontaLinhas();
  MontaTitulos();
  // Leaving the lines or the titles with one open drops its changes.
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this](int pagina) {
    qv::ui::guarded([this, pagina] {
      if (pagina != 1 && editorLinha_->isVisible()) CancelaLinha();
      if (pagina != 3 && editorTitulo_->isVisible()) CancelaTitulo();
    });
  });
  LimpaFiltroTela();
  PageControl()->setCurrentWidget(AbaPesquisa());
}

TForm_Cadastro_NotaServicoEntrada::~TForm_Cadastro_NotaServicoEntrada() {
  // The grids' models refer to the datasets, which go first.
  if (gradeLinhas_) gradeLinhas_->setModel(nullptr);
  if (gradeTitulos_) gradeTitulos_->setModel(nullptr);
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
  dtInicio_ = new QDateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtInicio"));
  dtInicio_->setCalendarPopup(true);
  dtFim_ = new QDateEdit;
  dtFim_->setObjectName(QStringLiteral("dtFim"));
  dtFim_->setCalendarPopup(true);
  for (auto [chk, edt] : {std::pair{chkNumero_, edtNumero_}, std::pair{chkFornecedor_, edtFornecedor_}}) {
    edt->setReadOnly(true);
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
    if (marcado) chkEntrada_->setChecked(false);
    datas();
  });
  connect(chkEntrada_, &QCheckBox::toggled, this, [this, datas](bool marcado) {
    if (marcado) chkEmissao_->setChecked(false);
    datas();
  });
  auto* gNumero = new QGroupBox(QStringLiteral("Número "));
  auto* l1 = new QVBoxLayout(gNumero);
  l1->addWidget(chkNumero_);
  l1->addWidget(edtNumero_);
  auto* gFornecedor = new QGroupBox(QStringLiteral("Fornecedor"));
  auto* l2 = new QVBoxLayout(gFornecedor);
  l2->addWidget(chkFornecedor_);
  l2->addWidget(edtFornecedor_);
  auto* gData = new QGroupBox(QStringLiteral("Data "));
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
  caixa->insertLayout(0, grade);
}

void TForm_Cadastro_NotaServicoEntrada::LimpaFiltroTela() {
  chkEntrada_->setChecked(true);
  dtInicio_->setDate(QDate::currentDate().addDays(-2));
  dtFim_->setDate(QDate::currentDate());
  chkFornecedor_->setChecked(false);
  chkNumero_->setChecked(false);
}

bool TForm_Cadastro_NotaServicoEntrada::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando NFSe Entrada.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  auto falta = [](QLineEdit* e, const char* texto) {
    if (!e->text().trimmed().isEmpty()) return;
    e->setFocus();
    throw AppError("Atenção", texto);
  };
  if (chkNumero_->isChecked()) falta(edtNumero_, "Digite o numero da nota!");
  if (chkFornecedor_->isChecked()) falta(edtFornecedor_, "Digite o fornecedor!");
  return TForm_heranca_cadastro_Ribbon::Pesquisar();
}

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
  connect(modelo, &QComboBox::currentIndexChanged, this, [this] { qv::ui::guarded([this] { ModeloMudou(); }); });
  Editor<DbEdit>(form, cdsDados, "edtNumeroNota", "NUMERO", "Numero nota");
  Editor<DbEdit>(form, cdsDados, "edtSerie", "SERIE", "Serie");
  Editor<DbEdit>(form, cdsDados, "edtSubSerie", "SUBSERIE", "Sub Serie");
  Editor<DbDateEdit>(form, cdsDados, "edtDataEmissao", "DATAEMISSAO", "Data Emissão");
  Editor<DbDateEdit>(form, cdsDados, "edtDataEntrada", "DATAENTRADA", "Data Entrada");
  auto* fornecedor = new QHBoxLayout;
  auto* codigo = new DbEdit;
  codigo->setObjectName(QStringLiteral("edtCodFornecedor"));
  codigo->SetDataBinding(&cdsDados, "CODEXFORNECEDOR");
  connect(codigo, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { BuscaFornecedor(); }); });
  auto* nome = new DbEdit;
  nome->setObjectName(QStringLiteral("edtNomeFornecedor"));
  nome->SetDataBinding(&cdsDados, "NOMEFORNECEDOR");
  nome->setReadOnly(true);
  auto* busca = new QToolButton;
  busca->setObjectName(QStringLiteral("btnFornecedor"));
  busca->setText(QStringLiteral("..."));
  connect(busca, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { BuscaFornecedor(true); }); });
  fornecedor->addWidget(codigo, 1);
  fornecedor->addWidget(busca);
  fornecedor->addWidget(nome, 3);
  form->addRow(QStringLiteral("Fornecedor"), fornecedor);
  auto* cfop = Editor<DbNumberEdit>(form, cdsDados, "edtCfop", "CODCFOP", "CFOP");
  connect(cfop, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { CfopMudou(); }); });
  auto* chave = Editor<DbEdit>(form, cdsDados, "edtChave", "CHAVE", "Chave do documento:");
  connect(chave, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      const std::string c = Txt(cdsDados, "CHAVE");
      if (ModeloTransporte(Modelo()) && !c.empty() && !qv::core::API::ValidaChaveNFE(c))
        throw AppError("Chave Invalida\rVerifique a chave!");
    });
  });
  Editor<DbNumberEdit>(form, cdsDados, "edtPlanoContas", "CODPLANOCONTAS", "Plano de Contas Contabil");
  municipios_ = new QWidget;
  auto* fm = new QFormLayout(municipios_);
  fm->setContentsMargins(0, 0, 0, 0);
  Editor<DbNumberEdit>(fm, cdsDados, "edtMunIni", "CODMUNINI", "Local de coleta");
  Editor<DbNumberEdit>(fm, cdsDados, "edtMunFim", "CODMUNFIM", "Local de entrega");
  form->addRow(municipios_);

  auto* totais = new QGroupBox(QStringLiteral("Totais"));
  auto* ft = new QFormLayout(totais);
  const std::pair<const char*, const char*> campos[] = {
      {"TOTALBRUTOSERVICO", "Total Bruto"}, {"TOTALDESCONTO", "Total Desconto"}, {"TOTALLIQUIDO", "Total Liquido"},
      {"TOTALBCISS", "Base ISS"},           {"TOTALISS", "Total ISS"},          {"TOTALBCICMS", "Base ICMS"},
      {"TOTALICMS", "Total ICMS"},          {"TOTALBCPIS", "Base PIS"},         {"TOTALPIS", "Total PIS"},
      {"TOTALBCCOFINS", "Base COFINS"},     {"TOTALCOFINS", "Total COFINS"}};
  for (const auto& [campo, legenda] : campos) {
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
  PaginasDados()->addTab(new QWidget, QStringLiteral("Dados do Item"));
  PaginasDados()->addTab(obs, QStringLiteral("Observações"));
  PaginasDados()->addTab(new QWidget, QStringLiteral("Contas Pagar"));
}

int TForm_Cadastro_NotaServicoEntrada::Modelo() const { return static_cast<int>(Int(cdsDados, "MODELO")); }

void TForm_Cadastro_NotaServicoEntrada::ModeloMudou() {
  if (!cdsDados.Active()) return;
  municipios_->setEnabled(ModeloTransporte(Modelo()));
}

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
  if (!c.Read() || c.GetCampo("CODIGOPLANOCONTAS").TryInt64().value_or(0) == 0) return;
  Poe(cdsDados, "CODPLANOCONTAS", c.GetCampo("CODIGOPLANOCONTAS"));
  Poe(cdsDados, "DESCPLANOCONTAS", c.GetCampo("DESCRICAOPLANOCONTAS"));
  Poe(cdsDados, "PLANOCONTAS", c.GetCampo("CODIGOEXTERNOPLANOCONTAS"));
}

void TForm_Cadastro_NotaServicoEntrada::BuscaFornecedor(bool pesquisa) {
  const std::string codigo(qv::text::Apara(Txt(cdsDados, "CODEXFORNECEDOR")));
  auto novo = [] {
    auto p = std::make_unique<qv::core::TClasseBase>("TPessoa");
    p->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"), {}, true);
    return p;
  };
  auto p = novo();
  if (!pesquisa) {
    if (codigo.empty()) return;
    p->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (!p->Read() || p->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
      p = novo();
      pesquisa = true;
    }
  }
  // Not found, or asked for: the look-up window over the suppliers; cancelled, nothing changes.
  if (pesquisa) p = qv::core::gui::TPesquisa::PesquisaClasse(std::move(p));
  if (!p || p->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return;
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  Poe(cdsDados, "CODFORNECEDOR", p->GetCampo("CODIGO"));
  Poe(cdsDados, "CODEXFORNECEDOR", Variant(p->GetCampo("CODIGOEXTERNO").AsString()));
  Poe(cdsDados, "NOMEFORNECEDOR", p->GetCampo("NOME"));
  if (auto* uf = cdsDados.FindField("UFFORNECEDOR")) uf->SetValue(p->GetCampo("UF"));
}

void TForm_Cadastro_NotaServicoEntrada::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  cdsItens.EmptyDataSet();
  cdsContasPagar.EmptyDataSet();
  const auto hoje = qv::data::Date::Hoje();
  Poe(cdsDados, "MODELO", Variant(0));
  Poe(cdsDados, "DATAEMISSAO", Variant(hoje));
  Poe(cdsDados, "DATAENTRADA", Variant(hoje));
  Poe(cdsDados, "CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  SomaTotais();
  MostraEditorLinha(false);
  MostraEditorTitulo(false);
}

bool TForm_Cadastro_NotaServicoEntrada::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  PaginasDados()->setCurrentIndex(0);
  if (!Incluindo && ObjetoEdit) {
    auto& n = static_cast<TNFSEntrada&>(*ObjetoEdit);
    // The edit's read fills the header row only: the lines and titles are read here.
    n.DepoisDoRead();
    qv::core::TClasseBase::ListToClientDataSet(n.ListNFSEntradaItem, cdsItens);
    qv::core::TClasseBase::ListToClientDataSet(n.ListContasPagar, cdsContasPagar);
    n.ItensOldNFSEntrada.clear();
    n.preencheItensOld(kItem, cdsItens);
    n.preencheItensOld(kTitulo, cdsContasPagar);
  }
  modelo_->setEnabled(cdsItens.IsEmpty());
  ModeloMudou();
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
  auto* servico = Editor<DbEdit>(fd, cdsItens, "edtCodigoLst", "CODIGOLSTEX", "Codigo");
  connect(servico, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { BuscaServico(); }); });
  Editor<DbEdit>(fd, cdsItens, "edtDescricaoItem", "DESCRICAO", "Descrição");
  for (auto [nome, campo, legenda] : {std::tuple{"edtValorBruto", "VALORBRUTO", "Valor Bruto"},
                                      std::tuple{"edtValorFrete", "VALORFRETE", "Valor Frete"},
                                      std::tuple{"edtOutrosValores", "OUTROSVALORES", "Outros Valores"},
                                      std::tuple{"edtDesconto", "DESCONTO", "Valor Desconto"}}) {
    auto* e = Editor<DbNumberEdit>(fd, cdsItens, nome, campo, legenda);
    connect(e, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { CalculaLinha(); }); });
  }
  Editor<DbNumberEdit>(fd, cdsItens, "edtValorTotal", "VALORTOTAL", "Valor do Total")->setReadOnly(true);
  Editor<DbNumberEdit>(fd, cdsItens, "edtCfopItem", "CODCFOP", "CFOP");
  Editor<DbNumberEdit>(fd, cdsItens, "edtNatureza", "NATUREZAOPERACAO", "Natureza Operacao");
  abas->addTab(dados, QStringLiteral("Dados"));
  auto* impostos = new QWidget;
  auto* gi = new QGridLayout(impostos);
  const struct {
    const char* grupo;
    const char *cst, *base, *aliquota, *valor;
  } grupos[] = {{"Informações de ISS", nullptr, "BCISS", "ALIQUOTAISS", "VALORISS"},
                {"Informações de ICMS", "CSTICMS", "BCICMS", "ALIQUOTAICMS", "VALORICMS"},
                {"Informações de PIS", "CSTPIS", "BCPIS", "ALIQUOTAPIS", "VALORPIS"},
                {"Informações de COFINS", "CSTCOFINS", "BCCOFINS", "ALIQUOTACOFINS", "VALORCOFINS"}};
  int n = 0;
  for (const auto& g : grupos) {
    auto* caixa = new QGroupBox(QString::fromUtf8(g.grupo));
    auto* f = new QFormLayout(caixa);
    if (g.cst) Editor<DbNumberEdit>(f, cdsItens, (std::string("edt") + g.cst).c_str(), g.cst, "Situação");
    Editor<DbNumberEdit>(f, cdsItens, (std::string("edt") + g.base).c_str(), g.base, "Base");
    Editor<DbNumberEdit>(f, cdsItens, (std::string("edt") + g.aliquota).c_str(), g.aliquota, "Alíquota");
    Editor<DbNumberEdit>(f, cdsItens, (std::string("edt") + g.valor).c_str(), g.valor, "Valor")->setReadOnly(true);
    for (auto* e : caixa->findChildren<QLineEdit*>())
      connect(e, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { CalculaLinha(); }); });
    gi->addWidget(caixa, n / 2, n % 2);
    ++n;
  }
  abas->addTab(impostos, QStringLiteral("Impostos"));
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

void TForm_Cadastro_NotaServicoEntrada::BuscaServico() {
  if (!EmEdicao(cdsItens)) return;
  const std::string numero(qv::text::Apara(Txt(cdsItens, "CODIGOLSTEX")));
  qv::core::TClasseBase s("TServicoTipo");
  s.SetFiltro("NUMERO", qv::core::tcIgual, Variant(numero));
  if (numero.empty() || !s.Read()) {
    API::Mensagem("Produto não encontrado", TmAviso);
    return;
  }
  Poe(cdsItens, "CODIGOLST", s.GetCampo("CODIGO"));
  Poe(cdsItens, "CODIGOLSTEX", s.GetCampo("NUMERO"));
  Poe(cdsItens, "DESCRICAO", Variant(QString::fromStdString(s.GetCampo("DESCRICAO").AsString()).left(60).toStdString()));
}

void TForm_Cadastro_NotaServicoEntrada::MostraEditorLinha(bool aberto) {
  // A service note's line comes from the service list by its code; the others' is described.
  const bool servico = Modelo() == 0;
  if (auto* e = editorLinha_->findChild<QLineEdit*>(QStringLiteral("edtCodigoLst"))) e->setReadOnly(!servico);
  if (auto* e = editorLinha_->findChild<QLineEdit*>(QStringLiteral("edtDescricaoItem"))) e->setReadOnly(servico);
  editorLinha_->setVisible(aberto);
  botoesLinha_->setVisible(!aberto);
  gradeLinhas_->setEnabled(!aberto);
}

LinhaNFSEntrada TForm_Cadastro_NotaServicoEntrada::LeLinha() const {
  LinhaNFSEntrada l;
  l.bruto = Num(cdsItens, "VALORBRUTO");
  l.frete = Num(cdsItens, "VALORFRETE");
  l.outros = Num(cdsItens, "OUTROSVALORES");
  l.desconto = Num(cdsItens, "DESCONTO");
  l.total = Num(cdsItens, "VALORTOTAL");
  l.origem = static_cast<int>(Int(cdsItens, "CSTICMSORIGEM"));
  l.codigoLst = Int(cdsItens, "CODIGOLST");
  l.natureza = Int(cdsItens, "NATUREZAOPERACAO");
  l.iss = {0, Num(cdsItens, "BCISS"), Num(cdsItens, "ALIQUOTAISS"), Num(cdsItens, "VALORISS")};
  l.icms = {static_cast<int>(Int(cdsItens, "CSTICMS")), Num(cdsItens, "BCICMS"), Num(cdsItens, "ALIQUOTAICMS"),
            Num(cdsItens, "VALORICMS")};
  l.pis = {static_cast<int>(Int(cdsItens, "CSTPIS")), Num(cdsItens, "BCPIS"), Num(cdsItens, "ALIQUOTAPIS"),
           Num(cdsItens, "VALORPIS")};
  l.cofins = {static_cast<int>(Int(cdsItens, "CSTCOFINS")), Num(cdsItens, "BCCOFINS"), Num(cdsItens, "ALIQUOTACOFINS"),
              Num(cdsItens, "VALORCOFINS")};
  return l;
}

void TForm_Cadastro_NotaServicoEntrada::EscreveLinha(const LinhaNFSEntrada& l) {
  Dinheiro(cdsItens, "VALORTOTAL", l.total);
  const std::tuple<const ImpostoLinha&, const char*, const char*, const char*> impostos[] = {
      {l.iss, "BCISS", "ALIQUOTAISS", "VALORISS"},
      {l.icms, "BCICMS", "ALIQUOTAICMS", "VALORICMS"},
      {l.pis, "BCPIS", "ALIQUOTAPIS", "VALORPIS"},
      {l.cofins, "BCCOFINS", "ALIQUOTACOFINS", "VALORCOFINS"}};
  for (const auto& [i, base, aliquota, valor] : impostos) {
    Dinheiro(cdsItens, base, i.base);
    Poe(cdsItens, aliquota, Variant(i.aliquota));
    Dinheiro(cdsItens, valor, i.valor);
  }
  // A situation without base or rate locks them.
  for (auto [imposto, campos] : {std::pair{&l.icms, std::pair{"edtBCICMS", "edtALIQUOTAICMS"}},
                                 std::pair{&l.pis, std::pair{"edtBCPIS", "edtALIQUOTAPIS"}},
                                 std::pair{&l.cofins, std::pair{"edtBCCOFINS", "edtALIQUOTACOFINS"}}})
    for (const char* nome : {campos.first, campos.second})
      if (auto* e = editorLinha_->findChild<QLineEdit*>(QString::fromLatin1(nome))) e->setReadOnly(!imposto->editavel);
}

void TForm_Cadastro_NotaServicoEntrada::CalculaLinha() {
  if (!EmEdicao(cdsItens)) return;
  LinhaNFSEntrada l = LeLinha();
  CalculaTotal(l);
  CalculaICMS(l);
  CalculaISS(l);
  CalculaPisCofins(l.pis, l.total, AliquotaPis());
  CalculaPisCofins(l.cofins, l.total, AliquotaCofins());
  EscreveLinha(l);
  if (auto* natureza = editorLinha_->findChild<QLineEdit*>(QStringLiteral("edtNatureza")))
    natureza->setVisible(NaturezaVisivel(Modelo(), l));
  if (!MantemNatureza(Modelo(), l) && !NaturezaVisivel(Modelo(), l)) Poe(cdsItens, "NATUREZAOPERACAO", Variant());
}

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
  CalculaLinha();
  MostraEditorLinha(true);
}

void TForm_Cadastro_NotaServicoEntrada::AlteraLinha() {
  if (cdsItens.IsEmpty()) return;
  if (auto i = gradeLinhas_->currentIndex(); i.isValid()) cdsItens.SetRecNo(i.row() + 1);
  cdsItens.Edit();
  MostraEditorLinha(true);
}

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
  modelo_->setEnabled(cdsItens.IsEmpty());
}

bool TForm_Cadastro_NotaServicoEntrada::GravaLinha() {
  if (!EmEdicao(cdsItens)) return false;
  if (Modelo() == 66)
    if (const auto avisos = AvisosModelo66(LeLinha()); !avisos.empty()) API::Mensagem(avisos, TmAdvertencia);
  CalculaLinha();
  if (!API::Valida(editorLinha_, cdsItens)) return false;
  const auto regra = ConfereLinha(Modelo(), Regime(), LeLinha());
  if (!regra.ok()) {
    if (regra.pergunta) {
      if (API::Mensagem(regra.texto, TmConfirma)) return false;
    } else {
      API::Mensagem(regra.texto, TmAviso);
      return false;
    }
  }
  cdsItens.Post();
  SomaTotais();
  MostraEditorLinha(false);
  modelo_->setEnabled(false);
  return true;
}

void TForm_Cadastro_NotaServicoEntrada::CancelaLinha() {
  if (EmEdicao(cdsItens)) cdsItens.Cancel();
  MostraEditorLinha(false);
}

void TForm_Cadastro_NotaServicoEntrada::SomaTotais() {
  std::vector<LinhaNFSEntrada> linhas;
  const int atual = cdsItens.RecNo();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) linhas.push_back(LeLinha());
  if (atual > 0 && !cdsItens.IsEmpty()) cdsItens.SetRecNo(atual);
  const auto t = qv::servicos::SomaTotais(linhas);
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  const std::pair<const char*, Currency> totais[] = {
      {"TOTALBRUTOSERVICO", t.bruto}, {"TOTALDESCONTO", t.desconto}, {"TOTALLIQUIDO", t.liquido},
      {"TOTALBCISS", t.bcIss},        {"TOTALISS", t.iss},           {"TOTALBCICMS", t.bcIcms},
      {"TOTALICMS", t.icms},          {"TOTALBCPIS", t.bcPis},       {"TOTALPIS", t.pis},
      {"TOTALBCCOFINS", t.bcCofins},  {"TOTALCOFINS", t.cofins}};
  for (const auto& [campo, valor] : totais) Poe(cdsDados, campo, Variant(valor));
  cdsDados.Post();
  cdsDados.Edit();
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
  Editor<DbNumberEdit>(f, cdsContasPagar, "edtCentroCusto", "CODCENTROCUSTO", "Centro Custo");
  Editor<DbNumberEdit>(f, cdsContasPagar, "edtPlanoConta", "CODPLANOCONTA", "Plano de Contas");
  le->addLayout(f);
  auto* lg = new QHBoxLayout;
  connect(Botao(editorTitulo_, lg, "btnSalvarConta", "Sal&var"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { SalvaTitulo(); }); });
  connect(Botao(editorTitulo_, lg, "btnCancelarConta", "Ca&ncelar"), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CancelaTitulo(); }); });
  connect(Botao(editorTitulo_, lg, "btnCapturarDados", "Capturar Dados "), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CapturaDados(); }); });
  le->addLayout(lg);
  vg->addWidget(editorTitulo_);
  v->addWidget(grupo);
  editorTitulo_->hide();
}

void TForm_Cadastro_NotaServicoEntrada::MostraEditorTitulo(bool aberto) {
  editorTitulo_->setVisible(aberto);
  botoesTitulo_->setVisible(!aberto);
  gradeTitulos_->setEnabled(!aberto);
}

void TForm_Cadastro_NotaServicoEntrada::IncluiTitulo() {
  if (qv::text::Apara(Txt(cdsDados, "NUMERO")).empty()) {
    PaginasDados()->setCurrentIndex(0);
    API::Mensagem("Obrigatório preencher o número da nota!", TmAdvertencia);
    return;
  }
  const bool primeiro = cdsContasPagar.IsEmpty();
  cdsContasPagar.Append();
  const auto hoje = qv::data::Date::Hoje();
  Poe(cdsContasPagar, "CODIGO", Variant(0));
  Poe(cdsContasPagar, "VENCIMENTO", Variant(hoje));
  Poe(cdsContasPagar, "TIPODOCUMENTO", Variant(3));
  Poe(cdsContasPagar, "CODFORNECEDOR", Variant(Int(cdsDados, "CODFORNECEDOR")));
  Poe(cdsContasPagar, "DESCRICAO", Variant("REFERÊNTE A NOTA FISCAL DE NUMERO:" + Txt(cdsDados, "NUMERO")));
  Poe(cdsContasPagar, "PAGO", Variant("N"));
  Poe(cdsContasPagar, "STATUS", Variant("A"));
  Poe(cdsContasPagar, "DATATITULO", Variant(hoje));
  Poe(cdsContasPagar, "CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  if (const auto plano = Int(cdsDados, "CODPLANOCONTAS"); plano > 0) Poe(cdsContasPagar, "CODPLANOCONTA", Variant(plano));
  qv::core::TClasseBase centros("TCentroCusto");
  centros.SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
  if (const auto ativos = centros.BDToList(); ativos.size() == 1)
    Poe(cdsContasPagar, "CODCENTROCUSTO", ativos.front()->GetCampo("CODIGO"));
  if (primeiro) {
    Poe(cdsContasPagar, "PARCELA", Variant(1));
    Poe(cdsContasPagar, "NUMPARCELAS", Variant(1));
  }
  tituloNovo_ = true;
  MostraEditorTitulo(true);
}

void TForm_Cadastro_NotaServicoEntrada::AlteraTitulo() {
  if (cdsContasPagar.IsEmpty()) return;
  if (auto i = gradeTitulos_->currentIndex(); i.isValid()) cdsContasPagar.SetRecNo(i.row() + 1);
  cdsContasPagar.Edit();
  tituloNovo_ = false;
  MostraEditorTitulo(true);
}

void TForm_Cadastro_NotaServicoEntrada::ExcluiTitulo() {
  if (cdsContasPagar.IsEmpty()) return;
  if (auto i = gradeTitulos_->currentIndex(); i.isValid()) cdsContasPagar.SetRecNo(i.row() + 1);
  if (API::Mensagem("Deseja excluir a conta selecionada?", TmConfirma)) cdsContasPagar.Delete();
}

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

bool TForm_Cadastro_NotaServicoEntrada::SalvaTitulo() {
  if (!EmEdicao(cdsContasPagar)) return false;
  const Currency valor = cdsContasPagar.FieldByName("VALOR").IsNull() ? Currency()
                                                                      : cdsContasPagar.FieldByName("VALOR").AsCurrency();
  if (const auto pergunta = CamposInvalidosTitulo(Txt(cdsContasPagar, "NUMEROTITULO"), valor); !pergunta.empty()) {
    if (!API::Mensagem(pergunta, TmConfirma)) return false;
    // Yes goes on without this title, as the question says.
    cdsContasPagar.Cancel();
    MostraEditorTitulo(false);
    return true;
  }
  const int parcelas = static_cast<int>(Int(cdsContasPagar, "NUMPARCELAS"));
  if (!tituloNovo_ || parcelas < 2) {
    cdsContasPagar.Post();
    MostraEditorTitulo(false);
    return true;
  }
  // The typed value is split over the instalments, each a calendar month after the one before.
  const auto divididas = GeraParcelas(valor, parcelas, cdsContasPagar.FieldByName("VENCIMENTO").AsDate(),
                                      static_cast<int>(Int(cdsContasPagar, "PARCELA")));
  std::vector<std::pair<std::string, Variant>> campos;
  for (int i = 0; i < cdsContasPagar.FieldCount(); ++i)
    campos.emplace_back(cdsContasPagar.Fields(i).FieldName(), cdsContasPagar.Fields(i).Value());
  for (std::size_t k = 0; k < divididas.size(); ++k) {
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
  if (EmEdicao(cdsDados)) cdsDados.Post();
  const int regime = Regime();
  if (Int(cdsDados, "CODPLANOCONTAS") == 0 && (regime == 1 || regime == 2)) {
    API::Mensagem("Plano de Contas Contábil deve ser preenchido.", TmAdvertencia);
    cdsDados.Edit();
    return false;
  }
  std::vector<std::string> erros;
  const int modelo = Modelo();
  if (EmEdicao(cdsItens)) {
    erros.emplace_back("Favor Confirmar lançamento do item !");
    PaginasDados()->setCurrentIndex(1);
  } else if (ModeloTransporte(modelo)) {
    if (Int(cdsDados, "CODMUNINI") <= 0 || Int(cdsDados, "CODMUNFIM") <= 0)
      erros.emplace_back("Favor inserir município de inicio e fim do Transporte !");
    else if (!qv::core::API::ValidaChaveNFE(Txt(cdsDados, "CHAVE")))
      erros.emplace_back("Chave Invalida\rVerifique a chave!");
  }
  bool cfop = false;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) cfop = cfop || Int(cdsItens, "CODCFOP") == Int(cdsDados, "CODCFOP");
  if (!cfop) erros.emplace_back("Cfop da nota não esta presente em nenhum dos itens!");
  if (!erros.empty()) {
    std::string texto;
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
  if (!ConfereGravacao()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_NotaServicoEntrada::Gravar() {
  if (!ConfereGravacao()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

void TForm_Cadastro_NotaServicoEntrada::InsereItem() {
  auto& n = static_cast<TNFSEntrada&>(*ObjetoEdit);
  n.LimpaItens();
  if (n.GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
    const auto chave = n.PegaFaixaGenerator(1);
    if (!chave.empty()) n.SetCampo("CODIGO", Variant(chave.front()));
  }
  n.preencheItens(kItem, cdsItens);
  n.preencheContasPagar(kTitulo, cdsContasPagar);
}

void TForm_Cadastro_NotaServicoEntrada::AlteraItem() {
  auto& n = static_cast<TNFSEntrada&>(*ObjetoEdit);
  n.LimpaItens();
  n.LimpaItensOld();
  n.preencheItens(kItem, cdsItens);
  n.preencheContasPagar(kTitulo, cdsContasPagar);
}

void RegistraJanelasEntrada() {
  RegistraClassesNFSEntrada();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NotaServicoEntrada>("TForm_Cadastro_NotaServicoEntrada");
}

}  // namespace qv::servicos
