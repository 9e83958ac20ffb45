/*
 * Builds and runs the window that searches, edits and clones assets, which are either general
 * goods or vehicles. The constructor declares the result list, loads the lookups and then creates
 * the widgets, which are bound to cdsDados. A search goes from Pesquisar, which checks the input,
 * through the base class to CarregaPesquisa, which turns the filter widgets into query filters and
 * fills cdsPesquisa. TIPOBEM in the edited row decides which page of fields shows. Changes to the
 * row outside the bound editors are made while it is being edited or inserted.
 */
#include "sales/janelas/Form_Cadastro_Bem_OrdemServico.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::Variant;

namespace {

// These values are stored in TIPOBEM and also equal the page positions in paginasTipo_, general
// first and vehicle second.
constexpr int kBemGeral = 0;
constexpr int kBemVeiculo = 1;
// The fields that belong to one kind alone; AlteraTabTipoBem blanks one list when the other kind
// is chosen.
constexpr const char* kCamposGeral[] = {"MARCAGERAL", "MODELOGERAL", "NUMEROSERIEGERAL", "ACESSORIOSGERAL"};
constexpr const char* kCamposVeiculo[] = {"PLACAVEICULO", "FABRICANTEVEICULO", "MODELOVEICULO", "CHASSIVEICULO",
                                          "ANOVEICULO", "KMVEICULO", "CODCOMBUSTIVELVEICULO", "CORVEICULO"};
// What a clone keeps of the asset it copies: the description and the kind's data, never the owner or code.
constexpr const char* kCamposClone[] = {"DESCRICAO", "TIPOBEM", "MARCAGERAL", "MODELOGERAL", "NUMEROSERIEGERAL",
                                        "ACESSORIOSGERAL", "PLACAVEICULO", "FABRICANTEVEICULO", "MODELOVEICULO",
                                        "ANOVEICULO", "CHASSIVEICULO", "KMVEICULO", "CODCOMBUSTIVELVEICULO",
                                        "DESCCOMBUSTIVELVEICULO", "CORVEICULO"};

// A field the dataset lacks is skipped silently, so a misspelt name here shows up as a value that
// never arrives, not as an error.
void PoeBem(qv::data::DataSet& cds, const char* campo, const Variant& v) {
  if (auto* f = cds.FindField(campo)) f->SetValue(v);
}

// An open dataset in any state but browse counts as being edited, so inserting passes as well as
// editing.
bool EditandoBem(const qv::data::DataSet& cds) {
  return cds.Active() && cds.State() != qv::data::DataSetState::dsBrowse;
}

// The pattern must match the whole text, so signs, points and spaces are refused, while an empty
// box is accepted. The editor is the validator's parent and deletes it.
void SoDigitosBem(QLineEdit* e) {
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// Returns a fresh query object on each call, owned by the caller and already limited to clients.
// PesquisaCliente relies on this: it narrows one object by code and takes a second, unnarrowed one
// for the picker.
std::unique_ptr<qv::core::TClasseBase> ClientesBem() {
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  pessoa->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
  return pessoa;
}

}  // namespace

TForm_Cadastro_Bem_OrdemServico::TForm_Cadastro_Bem_OrdemServico(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  // btnClonarClick passes this object name to the permission check, so renaming the window changes
  // which permission is asked for.
  setObjectName(QStringLiteral("Form_Cadastro_Bem_OrdemServico"));
  setWindowTitle(QStringLiteral("Cadastro de Bem"));
  // Qt deletes the window when it closes, so it must be created with new and not used after
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TBem";
  SetExibePesquisa(true);
  resize(1024, 640);

  // The search list is PESQUISABEM's, declared in its select order.
  struct ColunaBem {
    const char* nome;
    qv::core::TFieldType tipo;
    int tamanho;
    const char* titulo;  // nullptr: not shown
  };
  // Columns with a null title stay in the dataset though hidden: CODIGO is one of them, and
  // btnClonarClick reads it to find the asset to copy.
  static constexpr ColunaBem kColunasBem[] = {
      {"CODIGO", qv::core::ftInteger, 0, nullptr},
      {"CODEXBEM", qv::core::ftInteger, 0, "Código"},
      {"DESCRICAOBEM", qv::core::ftString, 60, "Descrição"},
      {"CODEXCLIENTE", qv::core::ftInteger, 0, "Cód. Cliente"},
      {"NOMECLIENTE", qv::core::ftString, 60, "Cliente"},
      {"TIPOBEM", qv::core::ftInteger, 0, nullptr},
      {"MARCAGERAL", qv::core::ftString, 30, "Marca"},
      {"MODELOGERAL", qv::core::ftString, 30, "Modelo"},
      {"NUMEROSERIE", qv::core::ftString, 30, "Número Série"},
      {"ACESSORIOGERAL", qv::core::ftString, 60, nullptr},
      {"PLACAVEICULO", qv::core::ftString, 10, "Placa"},
      {"FABRICANTEVEICULO", qv::core::ftString, 30, "Fabricante"},
      {"MODELOVEICULO", qv::core::ftString, 30, "Modelo Veículo"},
      {"ANOVEICULO", qv::core::ftInteger, 0, "Ano"},
      {"CHASSIVEICULO", qv::core::ftString, 30, nullptr},
      {"CODEMPRESA", qv::core::ftInteger, 0, nullptr},
  };
  // The table is walked twice: definitions go in before CreateDataSet, captions and visibility are
  // set on the created fields after it.
  for (const auto& c : kColunasBem) cdsPesquisa.AddFieldDef(c.nome, c.tipo, c.tamanho);
  cdsPesquisa.CreateDataSet();
  for (const auto& c : kColunasBem) {
    auto& f = cdsPesquisa.FieldByName(c.nome);
    f.Visible = c.titulo != nullptr;
    if (c.titulo) f.DisplayLabel = c.titulo;
  }

  // Must come before the search panel is built, because the loop that fills cmbCombustivel_ reads
  // this dataset.
  ComboGrid("TCombustivel", cdsTipoCombustivel, Variant(), "");
  cdsTiposBem.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsTiposBem.AddFieldDef("DESCRICAO", qv::core::ftString, 20);
  cdsTiposBem.CreateDataSet();
  // The two kinds are fixed rows rather than a query; rgTipoBem shows the text and writes the code
  // 0 or 1 to TIPOBEM.
  for (const auto& [codigo, texto] : {std::pair{kBemGeral, "Geral"}, std::pair{kBemVeiculo, "Veículo"}}) {
    cdsTiposBem.Append();
    cdsTiposBem.FieldByName("CODIGO").SetValue(Variant(std::int64_t{codigo}));
    cdsTiposBem.FieldByName("DESCRICAO").SetValue(Variant(texto));
    cdsTiposBem.Post();
  }

  // ---- search panel ----
  if (FiltroRapido()) FiltroRapido()->parentWidget()->hide();
  auto* painel = new QVBoxLayout;
  auto* linha = new QHBoxLayout;
  cmbFiltros_ = new QComboBox;
  cmbFiltros_->setObjectName(QStringLiteral("cmbFiltros"));
  // The order matters: Pesquisar, CarregaPesquisa and cmbFiltrosPropertiesEditValueChanged test
  // these entries by index, from 0 for no filter to 3 for the plate.
  cmbFiltros_->addItems({QStringLiteral("Sem Filtro"), QStringLiteral("Código Bem"), QStringLiteral("Descrição"),
                         QStringLiteral("Placa Veículo")});
  edtFiltro_ = new QLineEdit;
  edtFiltro_->setObjectName(QStringLiteral("edtFiltro"));
  // The combo starts at index 0 and its signal is not connected yet, so the matching disabled
  // state is set by hand.
  edtFiltro_->setEnabled(false);
  qv::core::gui::Maiusculas(edtFiltro_);
  linha->addWidget(new QLabel(QStringLiteral("Filtro")));
  linha->addWidget(cmbFiltros_);
  linha->addWidget(edtFiltro_, 1);
  painel->addLayout(linha);
  auto* opcionais = new QHBoxLayout;
  // Takes the member pointer by reference, so the new box is stored in it. The editor starts
  // disabled to match a box that starts unticked.
  auto caixa = [&](QCheckBox*& cb, const char* nome, const char* texto, QWidget* editor) {
    cb = new QCheckBox(QString::fromUtf8(texto));
    cb->setObjectName(QString::fromLatin1(nome));
    editor->setEnabled(false);
    opcionais->addWidget(cb);
    opcionais->addWidget(editor, 1);
  };
  edtKm_ = new QLineEdit;
  edtKm_->setObjectName(QStringLiteral("edtFiltraKmVeiculo"));
  SoDigitosBem(edtKm_);
  caixa(cbKm_, "cbFiltraKmVeiculo", "Filtrar Km Veículo", edtKm_);
  cmbCombustivel_ = new QComboBox;
  cmbCombustivel_->setObjectName(QStringLiteral("cmbFiltraTipoCombustivel"));
  for (cdsTipoCombustivel.First(); !cdsTipoCombustivel.Eof(); cdsTipoCombustivel.Next())
    cmbCombustivel_->addItem(QString::fromStdString(cdsTipoCombustivel.FieldByName("DESCRICAO").AsString()),
                             QVariant::fromValue<qlonglong>(cdsTipoCombustivel.FieldByName("CODIGO").AsInteger()));
  // Adding the first item to an empty combo selects it, so the selection is removed again;
  // CarregaPesquisa takes -1 as no fuel chosen.
  cmbCombustivel_->setCurrentIndex(-1);
  caixa(cbCombustivel_, "cbFiltraTipoCombustivel", "Filtrar Tipo Combustível", cmbCombustivel_);
  edtCor_ = new QLineEdit;
  edtCor_->setObjectName(QStringLiteral("edtFiltraCorVeiculo"));
  qv::core::gui::Maiusculas(edtCor_);
  caixa(cbCor_, "cbFiltraCorVeiculo", "Filtrar Cor Veículo", edtCor_);
  edtCliente_ = new QLineEdit;
  edtCliente_->setObjectName(QStringLiteral("edtbtnFiltroClienteBem"));
  // The name comes from the client picker and is not typed, since CarregaPesquisa filters by this
  // text.
  edtCliente_->setReadOnly(true);
  caixa(cbCliente_, "cbFiltraClienteBem", "Filtrar Cliente", edtCliente_);
  auto* botaoFiltroCliente = new QToolButton;
  botaoFiltroCliente->setObjectName(QStringLiteral("btnFiltroClienteBem"));
  botaoFiltroCliente->setText(QStringLiteral("..."));
  botaoFiltroCliente->setEnabled(false);
  btnCliente_ = botaoFiltroCliente;
  opcionais->addWidget(botaoFiltroCliente);
  painel->addLayout(opcionais);
  if (auto* l = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) l->addLayout(painel);

  connect(cmbFiltros_, &QComboBox::currentIndexChanged, this,
          [this] { qv::ui::guarded([this] { cmbFiltrosPropertiesEditValueChanged(); }); });
  // Each optional filter's editor follows its box and starts empty on every change.
  connect(cbKm_, &QCheckBox::toggled, this, [this](bool on) { edtKm_->setEnabled(on); edtKm_->clear(); });
  connect(cbCombustivel_, &QCheckBox::toggled, this, [this](bool on) {
    cmbCombustivel_->setEnabled(on);
    cmbCombustivel_->setCurrentIndex(-1);
  });
  connect(cbCor_, &QCheckBox::toggled, this, [this](bool on) { edtCor_->setEnabled(on); edtCor_->clear(); });
  connect(cbCliente_, &QCheckBox::toggled, this, [this](bool on) {
    edtCliente_->setEnabled(on);
    btnCliente_->setEnabled(on);
    edtCliente_->clear();
  });
  connect(botaoFiltroCliente, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // When the picker returns nothing, the name chosen before stays.
      if (auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(ClientesBem()))
        edtCliente_->setText(QString::fromStdString(escolhida->GetCampo("NOME").AsString()));
    });
  });

  // ---- data page ----
  auto* raiz = new QVBoxLayout(PaginaDados());
  // A length of 0 means no limit is set here and the editor keeps its own.
  auto editor = [this](const char* nome, const char* campo, int tamanho = 0) {
    auto* e = new qv::core::gui::DbEdit;
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    e->SetDataBinding(&cdsDados, campo);
    return e;
  };
  auto maiusculo = [&](const char* nome, const char* campo, int tamanho) {
    auto* e = editor(nome, campo, tamanho);
    qv::core::gui::Maiusculas(e);
    return e;
  };
  auto numero = [this](const char* nome, const char* campo) {
    auto* e = new qv::core::gui::DbEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataBinding(&cdsDados, campo);
    SoDigitosBem(e);
    return e;
  };
  auto* gerais = new QGroupBox(QStringLiteral("Dados Gerais"));
  auto* formGerais = new QFormLayout(gerais);
  auto* codigo = editor("edtCodigoBem", "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  formGerais->addRow(QStringLiteral("Código"), codigo);
  formGerais->addRow(QStringLiteral("Descrição"), maiusculo("edtDescricaoBem", "DESCRICAO", 60));
  auto* cliente = new QHBoxLayout;
  edtCodCliente_ = editor("edtbtnCodClienteBem", "CODEXCLIENTE");
  // PesquisaCliente converts this text with toLongLong, which would give 0 for letters.
  SoDigitosBem(edtCodCliente_);
  edtCodCliente_->setMaximumWidth(120);
  auto* botaoCliente = new QToolButton;
  botaoCliente->setObjectName(QStringLiteral("btnCodClienteBem"));
  botaoCliente->setText(QStringLiteral("..."));
  auto* nomeCliente = editor("edtNomeClienteBem", "NOMECLIENTE");
  // Filled together with the client's codes by the picker or the code search, so it cannot be
  // typed to differ from them.
  nomeCliente->setReadOnly(true);
  cliente->addWidget(edtCodCliente_);
  cliente->addWidget(botaoCliente);
  cliente->addWidget(nomeCliente, 1);
  formGerais->addRow(QStringLiteral("Cliente"), cliente);
  auto* tipo = new qv::core::gui::DbLookupCombo;
  tipo->setObjectName(QStringLiteral("rgTipoBem"));
  tipo->SetLookup(&cdsTiposBem, "CODIGO", "DESCRICAO");
  tipo->SetDataBinding(&cdsDados, "TIPOBEM");
  formGerais->addRow(QStringLiteral("Tipo do Bem"), tipo);
  raiz->addWidget(gerais);

  paginasTipo_ = new QStackedWidget;
  paginasTipo_->setObjectName(QStringLiteral("pcTipoBem"));
  auto* geral = new QGroupBox(QStringLiteral("Dados Gerais"));
  geral->setObjectName(QStringLiteral("tsGeral"));
  auto* formGeral = new QFormLayout(geral);
  formGeral->addRow(QStringLiteral("Marca"), maiusculo("edtMarcaGeral", "MARCAGERAL", 30));
  formGeral->addRow(QStringLiteral("Modelo"), maiusculo("edtModeloGeral", "MODELOGERAL", 30));
  formGeral->addRow(QStringLiteral("Número Série"), maiusculo("edtNumeroSerieGeral", "NUMEROSERIEGERAL", 30));
  formGeral->addRow(QStringLiteral("Acessórios"), maiusculo("edtAcessoriosGeral", "ACESSORIOSGERAL", 60));
  auto* veiculo = new QGroupBox(QStringLiteral("Dados Veículo"));
  veiculo->setObjectName(QStringLiteral("tsVeiculo"));
  auto* formVeiculo = new QFormLayout(veiculo);
  formVeiculo->addRow(QStringLiteral("Placa do Veículo"), maiusculo("edtPlacaVeiculo", "PLACAVEICULO", 10));
  formVeiculo->addRow(QStringLiteral("Fabricante"), maiusculo("edtFabricanteVeiculo", "FABRICANTEVEICULO", 30));
  formVeiculo->addRow(QStringLiteral("Modelo"), maiusculo("edtModeloVeiculo", "MODELOVEICULO", 30));
  auto* ano = numero("edtAnoVeiculo", "ANOVEICULO");
  ano->setMaxLength(4);
  formVeiculo->addRow(QStringLiteral("Ano"), ano);
  formVeiculo->addRow(QStringLiteral("Chassi"), maiusculo("edtChassiVeiculo", "CHASSIVEICULO", 30));
  auto* kmVeiculo = new qv::core::gui::DbNumberEdit;
  kmVeiculo->setObjectName(QStringLiteral("edtKmVeiculo"));
  kmVeiculo->SetDataBinding(&cdsDados, "KMVEICULO");
  formVeiculo->addRow(QStringLiteral("Km"), kmVeiculo);
  auto* combustivel = new qv::core::gui::DbLookupCombo;
  combustivel->setObjectName(QStringLiteral("cmbCombustivelVeiculo"));
  combustivel->SetLookup(&cdsTipoCombustivel, "CODIGO", "DESCRICAO");
  combustivel->SetDataBinding(&cdsDados, "CODCOMBUSTIVELVEICULO");
  formVeiculo->addRow(QStringLiteral("Combustível"), combustivel);
  formVeiculo->addRow(QStringLiteral("Cor"), maiusculo("edtCorVeiculo", "CORVEICULO", 50));
  // Keep this order: the pages are selected by index, 0 for general and 1 for vehicle.
  paginasTipo_->addWidget(geral);
  paginasTipo_->addWidget(veiculo);
  raiz->addWidget(paginasTipo_);
  raiz->addStretch(1);

  // After the combo has written the chosen kind into the row.
  connect(tipo, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { AlteraTabTipoBem(); }); });
  qv::core::gui::AoInformarCodigo(edtCodCliente_, [this] { PesquisaCliente(edtCodCliente_->text()); });
  connect(botaoCliente, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // The button stays clickable while browsing, so the row's state is checked before the picker
      // opens.
      if (!EditandoBem(cdsDados)) return;
      if (auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(ClientesBem())) {
        // The internal code, the external code and the name are written together so that the row
        // describes one client.
        PoeBem(cdsDados, "CODCLIENTE", escolhida->GetCampo("CODIGO"));
        PoeBem(cdsDados, "CODEXCLIENTE", escolhida->GetCampo("CODIGOEXTERNO"));
        PoeBem(cdsDados, "NOMECLIENTE", escolhida->GetCampo("NOME"));
      }
    });
  });

  // ---- bar 3: "Opções Bem" › "Clonar" ----
  auto* opcoes = Barra(3)->addButton(QStringLiteral("btnOpcoesBem"), QStringLiteral("Opções Bem"));
  auto* menu = new QMenu(opcoes);
  auto* clonar = menu->addAction(QStringLiteral("Clonar"));
  clonar->setObjectName(QStringLiteral("btnClonar"));
  opcoes->setMenu(menu);
  // A click opens the menu at once; the button has no action of its own.
  opcoes->setPopupMode(QToolButton::InstantPopup);
  connect(clonar, &QAction::triggered, this, [this] { qv::ui::guarded([this] { btnClonarClick(); }); });
}

// Done here while the datasets still exist: Qt deletes the child editors in QWidget's destructor,
// which runs after this class's members are gone.
TForm_Cadastro_Bem_OrdemServico::~TForm_Cadastro_Bem_OrdemServico() { qv::core::gui::DesligaEditores(this); }

// Keeps the text box and the four optional filters in step with the chosen main filter. Going from
// description to plate, for example, clears the text, unticks the four boxes and disables them.
void TForm_Cadastro_Bem_OrdemServico::cmbFiltrosPropertiesEditValueChanged() {
  const int escolha = cmbFiltros_->currentIndex();
  edtFiltro_->setEnabled(escolha != 0);
  if (escolha != 2) edtFiltro_->clear();
  // By code or plate the asset is one: the optional filters would only hide it.
  const bool opcionais = escolha == 0 || escolha == 2;
  for (QCheckBox* cb : {cbKm_, cbCombustivel_, cbCor_, cbCliente_}) {
    // Unticking fires the toggled handlers, which empty and disable the editors, so no hidden
    // value reaches the query.
    if (!opcionais) cb->setChecked(false);
    cb->setEnabled(opcionais);
  }
}

// A search that lacks its text is refused before the list is touched, so the previous result stays.
bool TForm_Cadastro_Bem_OrdemServico::Pesquisar() {
  const QString texto = edtFiltro_->text().trimmed();
  const char* falta = nullptr;
  switch (cmbFiltros_->currentIndex()) {
    case 1:
      // toLongLong gives 0 for text that is not a number, so "ABC" is refused just like "0" and
      // "-3".
      if (texto.isEmpty() || texto.toLongLong() <= 0) falta = "Digite o código do bem!";
      break;
    case 2:
      if (texto.isEmpty()) falta = "Digite a descrição do bem!";
      break;
    case 3:
      if (texto.isEmpty()) falta = "Digite a placa do veículo do bem!";
      break;
    default:
      break;
  }
  if (falta) {
    // The focus moves before the throw, which leaves the method; the wait screen has not been
    // opened yet.
    edtFiltro_->setFocus();
    throw AppError("Atenção", falta);
  }
  qv::core::gui::API::TelaEspera(true, "Pesquisando Bem.");
  // The destructor closes the wait screen after the base search returns, and also when it throws.
  struct Fecha {
    ~Fecha() { qv::core::gui::API::TelaEspera(false); }
  } fecha;
  return TForm_heranca_cadastro_Ribbon::Pesquisar();
}

// The window's filters go to PESQUISABEM; after a save the list shows the saved asset alone.
void TForm_Cadastro_Bem_OrdemServico::CarregaPesquisa(qv::core::TClasseBase&) {
  using qv::core::ftInteger;
  using qv::core::ftString;
  using qv::core::tcIgual;
  using qv::core::tcLike;
  qv::reports::TConsulta q;
  // Set before the cases split, so both the filtered search and the one for a saved asset stay
  // within the logged company.
  q.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, Variant(qv::core::EmpresaLogada()));
  // With a key here the window's filters are ignored, so a saved asset appears even when it does
  // not match them. PesquisaAfterShow() being true sends the search back to the filters.
  if (ValorCampoChaveMasterEmEdicao != 0 && !PesquisaAfterShow()) {
    q.SetFiltroView("CODIGO", ftInteger, tcIgual, Variant(ValorCampoChaveMasterEmEdicao));
  } else {
    // The main filter and the optional ones are added to the same query. Index 0 adds nothing, so
    // with no box ticked the company is the sole condition.
    const std::string texto = edtFiltro_->text().trimmed().toStdString();
    switch (cmbFiltros_->currentIndex()) {
      case 1:
        q.SetFiltroView("CODEXBEM", ftInteger, tcIgual,
                        Variant(static_cast<std::int64_t>(edtFiltro_->text().trimmed().toLongLong())));
        break;
      case 2:
        q.SetFiltroView("DESCRICAOBEM", ftString, tcLike, Variant(texto));
        break;
      case 3:
        q.SetFiltroView("PLACAVEICULO", ftString, tcLike, Variant(texto));
        break;
      default:
        break;
    }
    // The km editor takes digits only, so the value reaches the filter as a number.
    if (cbKm_->isChecked() && !edtKm_->text().isEmpty())
      q.SetFiltroView("KMVEICULO", ftInteger, tcIgual, Variant(static_cast<std::int64_t>(edtKm_->text().toLongLong())));
    // A ticked box without a chosen fuel adds no filter; the item's data carries the fuel code,
    // not its text.
    if (cbCombustivel_->isChecked() && cmbCombustivel_->currentIndex() >= 0)
      q.SetFiltroView("CODCOMBUSTIVELVEICULO", ftInteger, tcIgual,
                      Variant(static_cast<std::int64_t>(cmbCombustivel_->currentData().toLongLong())));
    if (cbCor_->isChecked() && !edtCor_->text().trimmed().isEmpty())
      q.SetFiltroView("CORVEICULO", ftString, tcIgual, Variant(edtCor_->text().trimmed().toStdString()));
    if (cbCliente_->isChecked() && !edtCliente_->text().isEmpty())
      q.SetFiltroView("NOMECLIENTE", ftString, tcLike, Variant(edtCliente_->text().toStdString()));
  }
  q.PesquisaBem(cdsPesquisa);
}

// The base class runs first, then the defaults go into the row. TIPOBEM must be set before
// AlteraTabTipoBem, which reads it to pick the page and returns early on a null.
void TForm_Cadastro_Bem_OrdemServico::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  PoeBem(cdsDados, "CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  PoeBem(cdsDados, "TIPOBEM", Variant(std::int64_t{kBemGeral}));
  AlteraTabTipoBem();
  // Looked up by object name because the constructor keeps no member for this editor; renaming it
  // there would lose the focus silently.
  if (auto* d = findChild<QWidget*>(QStringLiteral("edtDescricaoBem"))) d->setFocus();
}

// Shows the page of the stored kind, taking a null as general, and returns the base class's
// result. The page is set directly because AlteraTabTipoBem would also write to the row, blanking
// fields merely because it was opened.
bool TForm_Cadastro_Bem_OrdemServico::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  const auto tipo = cdsDados.FieldByName("TIPOBEM").Value().TryInt64().value_or(kBemGeral);
  paginasTipo_->setCurrentIndex(tipo == kBemVeiculo ? 1 : 0);
  if (auto* d = findChild<QWidget*>(QStringLiteral("edtDescricaoBem"))) d->setFocus();
  return r;
}

// Makes the row hold the data of one kind and shows that kind's page. Changing a vehicle to
// general blanks its plate, chassis and the other vehicle fields; changing back does not restore
// them. Choosing the same kind again keeps that kind's own fields.
void TForm_Cadastro_Bem_OrdemServico::AlteraTabTipoBem() {
  if (!EditandoBem(cdsDados)) return;
  const auto tipo = cdsDados.FieldByName("TIPOBEM").Value().TryInt64();
  // A null or unknown kind blanks nothing and leaves the page as it is.
  if (!tipo || (*tipo != kBemGeral && *tipo != kBemVeiculo)) return;
  if (*tipo == kBemGeral)
    for (const char* c : kCamposVeiculo) PoeBem(cdsDados, c, Variant());
  else
    for (const char* c : kCamposGeral) PoeBem(cdsDados, c, Variant());
  // The fuel's description is not in kCamposVeiculo, so it is blanked apart, or it would outlive
  // its code.
  if (*tipo == kBemGeral) PoeBem(cdsDados, "DESCCOMBUSTIVELVEICULO", Variant());
  paginasTipo_->setCurrentIndex(*tipo == kBemVeiculo ? 1 : 0);
}

// Starts a new asset prefilled from the one selected in the search list. The copy stays in the
// edited row; this method does not save it.
void TForm_Cadastro_Bem_OrdemServico::btnClonarClick() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // A clone is a new record, so it asks for the insert permission.
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  qv::core::gui::API::TelaEspera(true, "Clonando Bem, aguarde...");
  struct Fecha {
    ~Fecha() { qv::core::gui::API::TelaEspera(false); }
  } fecha;
  // Read again by its key, because the list lacks some of the fields to copy, such as the km and
  // the colour.
  qv::core::TClasseBase origem("TBem");
  origem.SetFiltro("CODIGO", qv::core::tcIgual, cdsPesquisa.FieldByName("CODIGO").Value());
  // Checked before the insert starts, so an asset that is no longer found leaves no half-begun
  // record.
  if (!origem.Read()) throw AppError("Atenção", "Bem não encontrado.");
  BT_INSERIRClick();
  // The insert may not have started; copying then would write to a row that is not being edited.
  if (!EditandoBem(cdsDados)) return;
  // Runs after the insert, whose defaults set TIPOBEM to general; the source's kind replaces that
  // here.
  for (const char* c : kCamposClone) PoeBem(cdsDados, c, origem.GetCampo(c));
  const auto tipo = cdsDados.FieldByName("TIPOBEM").Value().TryInt64().value_or(kBemGeral);
  // Set directly, since writing TIPOBEM from code does not go through the combo's activated
  // signal.
  paginasTipo_->setCurrentIndex(tipo == kBemVeiculo ? 1 : 0);
}

// Resolves a typed client code. A client found by that code is taken directly; otherwise the
// picker opens over all clients.
void TForm_Cadastro_Bem_OrdemServico::PesquisaCliente(const QString& codigo) {
  if (!EditandoBem(cdsDados)) return;
  const QString texto = codigo.trimmed();
  // An emptied box ends here, leaving the client's internal code and name in the row unchanged.
  if (texto.isEmpty()) return;
  auto pessoa = ClientesBem();
  pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(static_cast<std::int64_t>(texto.toLongLong())));
  std::unique_ptr<qv::core::TClasseBase> escolhida;
  if (pessoa->Read()) {
    escolhida = std::move(pessoa);
  } else {
    escolhida = qv::core::gui::TPesquisa::PesquisaClasse(ClientesBem());
  }
  // Nothing was picked, so the three client fields are not written.
  if (!escolhida) return;
  PoeBem(cdsDados, "CODCLIENTE", escolhida->GetCampo("CODIGO"));
  // Writes back the code of the client actually chosen, which differs from the typed one when it
  // came from the picker.
  PoeBem(cdsDados, "CODEXCLIENTE", escolhida->GetCampo("CODIGOEXTERNO"));
  PoeBem(cdsDados, "NOMECLIENTE", escolhida->GetCampo("NOME"));
}

}  // namespace qv::vendas
