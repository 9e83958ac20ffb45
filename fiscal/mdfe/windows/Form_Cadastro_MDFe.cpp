/*
 * Window that lists, edits, saves and transmits MDF-e manifests. The search tab fills cdsPesquisa
 * from a filtered query, while the data tabs edit the header in cdsDados and the items in one
 * dataset for each kind. Saving goes through Salvar, which checks the lists and renews the number
 * before the base window saves; InsereItem then moves the item datasets into the record. Sending,
 * closing and cancelling work on the manifest selected in the list, reread from the database
 * first, and search again afterwards so that the list shows the new status.
 */
#include "fiscal/mdfe/windows/Form_Cadastro_MDFe.h"
#include "fiscal/mdfe/windows/JanelasMDFe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "fiscal/mdfe/drivers/MDFeUtils.h"
#include "fiscal/mdfe/records/MDFe.h"
#include "fiscal/mdfe/windows/Form_ConsultaMDFe.h"
#include "fiscal/mdfe/windows/Form_Input_AdicionaNFeMDFe.h"
#include "fiscal/mdfe/engine/MDFeWebServices.h"
#include "fiscal/mdfe/engine/ZIRoMDFe.h"
#include "core/net/DAOConexao.h"
#include "fiscal/mdfe/windows/ValidacaoMDFe.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <algorithm>

namespace qv::mdfe {

using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// The MDF-e kind of the document numbering.
constexpr int kNumeracaoMDFe = 3;

// The cargo types, coded from 1 in this order.
constexpr const char* kTiposCarga[] = {"Granel Sólido",
                                       "Granel Líquido",
                                       "Frigorificada",
                                       "Conteinerizada",
                                       "Carga Geral",
                                       "Neogranel",
                                       "Perigosa (granel sólido)",
                                       "Perigosa (granel líquido)",
                                       "Perigosa (carga frigorificada)",
                                       "Perigosa (conteinerizada)",
                                       "Perigosa (carga geral)"};

// The loading and unloading places of a lotação: postal code, latitude and longitude.
constexpr const char* kLocaisLotacao[] = {"CEPCARREGAMENTO",    "LATITUDECARREGAMENTO",    "LONGITUDECARREGAMENTO",
                                          "CEPDESCARREGAMENTO", "LATITUDEDESCARREGAMENTO", "LONGITUDEDESCARREGAMENTO"};

// Normalises a one-letter flag for comparison: null gives an empty text and " s" gives "S".
std::string Letra(const qv::data::Field& f) {
  return f.IsNull() ? std::string() : qv::text::Maiusculas(std::string(qv::text::Apara(f.AsString())));
}

// Expects the letter as Letra returns it. Anything outside the four final states, an empty text
// included, is shown as not processed.
std::string TextoStatus(const std::string& letra) {
  if (letra == "C") return "Cancelado";
  if (letra == "A") return "Autorizado";
  if (letra == "X") return "Anulado";
  if (letra == "E") return "Encerrado";
  return "Não Processado";
}

// Colours the status text column only; an invalid QColor for the other columns means no colour of
// their own. The letter is read from the hidden STATUS column, so the colour does not depend on
// the wording shown.
QColor CorDaLinha(const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
  if (campo != "STATUS_STR") return QColor();
  const auto v = modelo.Valor(linha, "STATUS");
  const std::string l = v.IsEmptyOrNull() ? std::string() : qv::text::Maiusculas(v.AsString());
  if (l == "C") return QColor(Qt::red);
  if (l == "A") return QColor(Qt::darkGreen);
  if (l == "X") return QColor(128, 0, 0);
  if (l == "E") return QColor(Qt::blue);
  return QColor(Qt::black);
}

// The model is a child of the view, so it is freed together with it.
QTableView* GradeDe(qv::data::DataSet& ds, QWidget* pai, const QString& nome) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  g->setModel(new qv::core::gui::DataSetTableModel(ds, g));
  return g;
}

// Adds and posts one complete row. Fields not listed stay as Append leaves them, and the dataset
// ends positioned on the new row and out of insert mode.
void Acrescenta(qv::data::DataSet& ds, std::initializer_list<std::pair<const char*, Variant>> campos) {
  ds.Append();
  for (const auto& [k, v] : campos) ds.FieldByName(k).SetValue(v);
  ds.Post();
}

// A text made of blanks counts as not filled.
bool Preenchido(const qv::data::Field& f) {
  return !f.IsNull() && !qv::text::Apara(f.AsString()).empty();
}

// The ellipsis button at the end of an editor, which opens a look-up.
template <class F>
void BotaoPesquisa(QLineEdit* editor, QObject* dono, F acao) {
  auto* b = editor->addAction(editor->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  // The action is named after its editor, for example edtDescricaoProdutoBotao, so the editor must
  // have its object name before this is called.
  b->setObjectName(editor->objectName() + QStringLiteral("Botao"));
  // Qt does not support exceptions that leave a slot, and the actions of this window throw
  // AppError and SilentAbort, so its clicks are run through guarded.
  QObject::connect(b, &QAction::triggered, dono, [acao] { qv::ui::guarded(acao); });
}

}  // namespace

// The datasets get their fields first, because the grids and editors built afterwards bind to them
// by field name. The buttons come last, on top of the toolbar that the base window has already
// created.
TForm_Cadastro_MDFe::TForm_Cadastro_MDFe(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_MDFe"));
  setWindowTitle(QStringLiteral("Emissão de MDF-e"));
  // The window deletes itself when closed, so it must be created with new, and nobody may use its
  // pointer after that.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TMDFe";
  SetExibePesquisa(true);
  resize(1024, 640);
  CriaDataSets();
  MontaFiltros();
  MontaDados();
  // The window's save checks the lists before the base saves.
  if (auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar"))) {
    // Removes the base's own connection from the save button. Without this, one click would run
    // both the base's save and Salvar, and the first of them would skip the checks.
    disconnect(salvar, &QToolButton::clicked, this, nullptr);
    connect(salvar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Salvar(); }); });
  }
  btnEnvio_ = Barra(1)->addButton(QStringLiteral("btnEnvioSimplificado"), QStringLiteral("Envio Simplificado"));
  connect(btnEnvio_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EnvioSimplificado(); }); });
  connect(Barra(1)->addButton(QStringLiteral("btnEncerrar"), QStringLiteral("Encerrar")), &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { Encerrar(); }); });
  connect(Barra(1)->addButton(QStringLiteral("btnCancelarMDFe"), QStringLiteral("Cancelar MDF-e")),
          &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Cancelar(); }); });
  connect(Barra(1)->addButton(QStringLiteral("btnConsultarNaoEncerrados"), QStringLiteral("Consultar Não encerrados")),
          &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ConsultarNaoEncerrados(); }); });
  PageControl()->setCurrentWidget(AbaPesquisa());
}

// The child widgets are destroyed by QWidget's destructor, which runs after the dataset members
// are gone. The editors have to be detached here, while their datasets still exist.
TForm_Cadastro_MDFe::~TForm_Cadastro_MDFe() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_MDFe::CriaDataSets() {
  using qv::core::ftInteger;
  using qv::core::ftString;
  using qv::core::ftDateTime;
  // Columns marked false are kept for the code but hidden from the user. STATUS_STR and
  // FORMAEMISSAO_STR do not come from the query: LegendaPesquisa works them out from STATUS and
  // FORMAEMISSAO.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"NUMERO", ftInteger, 0, "Número"},
                                           {"CHAVEACESSO", ftString, 44, "Chave"},
                                           {"DATAHORAEMISSAO", ftDateTime, 0, "Emissão"},
                                           {"SERIE", ftInteger, 0, "Série"},
                                           {"STATUS", ftString, 1, "STATUS", false},
                                           {"NOMEMOTORISTA", ftString, 60, "Motorista"},
                                           {"PLACAPRINCIPAL", ftString, 10, "Placa"},
                                           {"NOMEEMBARCACAO", ftString, 60, "Embarcação"},
                                           {"TIPOEMBARCACAO", ftInteger, 0, "TIPOEMBARCACAO", false},
                                           {"NUMEROVIAGEM", ftInteger, 0, "Viagem"},
                                           {"FORMAEMISSAO", ftInteger, 0, "FORMAEMISSAO", false},
                                           {"STATUS_STR", ftString, 20, "Status"},
                                           {"FORMAEMISSAO_STR", ftString, 20, "Forma Emissão"}});
  const std::pair<const char*, qv::data::DataSet*> itens[] = {
      {"TMDFeVeiculo", &cdsVeiculo},   {"TMDFeMotorista", &cdsMotorista},
      {"TMDFeNFe", &cdsNFe},           {"TMDFeCTe", &cdsCTe},
      {"TMDFeSeguro", &cdsSeguro},     {"TMDFeSeguroAverbacao", &cdsSeguroAverbacao},
      {"TMDFePercurso", &cdsPercurso}, {"TMDFeProdutoPredominante", &cdsProdPredominante}};
  // The fields come from the record classes themselves, so InsereItem can hand these datasets back
  // to the manifest with the field names that it expects.
  for (auto [classe, ds] : itens) qv::core::TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(*ds, true);
}

// Builds the search filters above the results and hides the base's quick filter, which they
// replace.
void TForm_Cadastro_MDFe::MontaFiltros() {
  auto* grade = new QGridLayout;
  chkNumero_ = new QCheckBox(QStringLiteral("Filtrar Numero MDFe"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltrarNumero"));
  edNumero_ = new QLineEdit;
  edNumero_->setObjectName(QStringLiteral("edtFiltroNumeroMdfe"));
  // Accepts up to nine digits, none of them required, and fills the unused places with blanks;
  // this is why Pesquisar trims the text before converting it.
  edNumero_->setInputMask(QStringLiteral("000000000;"));
  chkData_ = new QCheckBox(QStringLiteral("Filtrar Data Emissão"));
  chkData_->setObjectName(QStringLiteral("chkFiltrarDataEmissao"));
  dtInicio_ = new QDateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtpFiltroEmissaoInicio"));
  dtFim_ = new QDateEdit;
  dtFim_->setObjectName(QStringLiteral("dtpFiltroEmissaoFim"));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  cbStatus_ = new QComboBox;
  cbStatus_->setObjectName(QStringLiteral("cmbFiltroStatus"));
  // Pesquisar turns the chosen position into status letters through kStatus, so the order here and
  // the order of that table have to change together.
  cbStatus_->addItems({QStringLiteral("Todos"), QStringLiteral("Não Processado"), QStringLiteral("Autorizado"),
                       QStringLiteral("Cancelado"), QStringLiteral("Anulado"), QStringLiteral("Encerrado")});
  grade->addWidget(chkNumero_, 0, 0);
  grade->addWidget(edNumero_, 0, 1, 1, 2);
  grade->addWidget(chkData_, 1, 0);
  grade->addWidget(new QLabel(QStringLiteral("Início")), 1, 1);
  grade->addWidget(dtInicio_, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("Fim")), 1, 3);
  grade->addWidget(dtFim_, 1, 4);
  grade->addWidget(new QLabel(QStringLiteral("Status")), 2, 0);
  grade->addWidget(cbStatus_, 2, 1, 1, 2);
  grade->setColumnStretch(5, 1);
  auto* painel = PainelPesquisa();
  // A panel that already has a box layout gets the filters inserted at its top; otherwise the grid
  // becomes the panel's layout.
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertLayout(0, grade);
  else painel->setLayout(grade);
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();
  // A number stands alone: status and dates go back to their start and wait.
  connect(chkNumero_, &QCheckBox::toggled, this, [this](bool on) {
    // IniciaFiltros also unticks this box, so the state just chosen is saved first and put back
    // afterwards. Signals are blocked for that, or setting the box would call this handler again
    // without end.
    const bool numero = on;
    IniciaFiltros();
    chkNumero_->blockSignals(true);
    chkNumero_->setChecked(numero);
    chkNumero_->blockSignals(false);
    for (QWidget* w : std::initializer_list<QWidget*>{chkData_, dtInicio_, dtFim_, cbStatus_}) w->setEnabled(!numero);
  });
  // Raising the minimum also pushes the end date forward: with the end on the 5th, choosing the
  // 10th as start moves the end to the 10th. It is connected before the first IniciaFiltros so
  // that the first dates already obey it.
  connect(dtInicio_, &QDateEdit::dateChanged, this, [this](const QDate& d) { dtFim_->setMinimumDate(d); });
  IniciaFiltros();
}

void TForm_Cadastro_MDFe::IniciaFiltros() {
  // Blocked because the box's handler calls this method.
  chkNumero_->blockSignals(true);
  chkNumero_->setChecked(false);
  chkNumero_->blockSignals(false);
  edNumero_->setText(QStringLiteral("1"));
  cbStatus_->setCurrentIndex(0);
  // The start goes before the end. If the user had picked a start in the future, the end's minimum
  // would still be that date, and setting the end to today first would be refused by it.
  dtInicio_->setDate(QDate::currentDate().addDays(-2));
  dtFim_->setDate(QDate::currentDate());
  chkData_->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{chkData_, dtInicio_, dtFim_, cbStatus_}) w->setEnabled(true);
}

// The base clears its own filters first, then this window's go back to their start: no number,
// every status and the last two days up to today.
void TForm_Cadastro_MDFe::LimpaFiltroTela() {
  TForm_heranca_cadastro_Ribbon::LimpaFiltroTela();
  IniciaFiltros();
}

// Builds the data tabs: the header, the documents, vehicles and drivers, the insurance and the
// predominant product. It also chooses the columns and colours of the result grid.
void TForm_Cadastro_MDFe::MontaDados() {
  auto* abas = PaginasDados();
  // Header.
  auto* cabecalho = PaginaDados();
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("Série"), EditorLigado<DbEdit>("edtSerie", cdsDados, "SERIE"));
  f->addRow(QStringLiteral("Número"), EditorLigado<DbEdit>("edtNumero", cdsDados, "NUMERO"));
  f->addRow(QStringLiteral("Tipo Emitente"), EditorLigado<DbEdit>("cmbTipoEmitente", cdsDados, "TIPOEMITENTE"));
  f->addRow(QStringLiteral("Modal"), EditorLigado<DbEdit>("cbModal", cdsDados, "TIPOMODALIDATE"));
  f->addRow(QStringLiteral("Local de coleta"), EditorLigado<DbEdit>("dbedtCODMUNINI", cdsDados, "CODMUNINI"));
  f->addRow(QStringLiteral("Local de entrega"), EditorLigado<DbEdit>("dbedtCODMUNFIM", cdsDados, "CODMUNFIM"));
  f->addRow(QStringLiteral("Valor Carga"), EditorLigado<DbNumberEdit>("edtValorCarga", cdsDados, "VALORCARGA"));
  f->addRow(QStringLiteral("Peso Carga"), EditorLigado<DbNumberEdit>("edtPesoCarga", cdsDados, "QUANTIDADECARGA"));
  // The header fields go above whatever the base already has on that page.
  if (auto* caixa = qobject_cast<QBoxLayout*>(cabecalho->layout())) caixa->insertLayout(0, f);
  else cabecalho->setLayout(f);

  auto pagina = [abas](const QString& nome, const QString& titulo) {
    auto* p = new QWidget;
    p->setObjectName(nome);
    abas->addTab(p, titulo);
    return p;
  };
  // Makes one entry panel: a row of labelled editors with an add button, over the grid of the
  // dataset that the button fills. The editors it creates are stored through the pointers
  // received, so the action can read them later. The layout is returned for the caller to add to
  // it, and the widget received must not have a layout yet.
  auto painel = [this](QWidget* p, std::initializer_list<std::pair<QString, QLineEdit**>> campos, const QString& botao,
                       void (TForm_Cadastro_MDFe::*acao)(), qv::data::DataSet& ds, const QString& grade) {
    auto* v = new QVBoxLayout(p);
    auto* linha = new QHBoxLayout;
    for (const auto& [rotulo, ed] : campos) {
      linha->addWidget(new QLabel(rotulo));
      *ed = new QLineEdit;
      linha->addWidget(*ed);
    }
    auto* b = new QPushButton(QStringLiteral("Adicionar"));
    b->setObjectName(botao);
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    linha->addWidget(b);
    v->addLayout(linha);
    v->addWidget(GradeDe(ds, p, grade), 1);
    return v;
  };
  auto* docs = pagina(QStringLiteral("tabdocumentos"), QStringLiteral("Documentos"));
  painel(docs, {{QStringLiteral("Chave NF-e"), &edChaveNFe_}}, QStringLiteral("btnAdicionarNFe"),
         &TForm_Cadastro_MDFe::AdicionaNFe, cdsNFe, QStringLiteral("grdNFe"));
  {
    auto* varias = new QPushButton(QStringLiteral("Adicionar Varias NF-e's"));
    varias->setObjectName(QStringLiteral("btnAdicionarVariasNFe"));
    connect(varias, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionaVariasNFe(); }); });
    // Item 0 of the page's layout is the entry row, the first thing that the panel helper adds, so
    // the second button ends up beside the first.
    if (auto* linha = qobject_cast<QBoxLayout*>(docs->layout()->itemAt(0)->layout())) linha->addWidget(varias);
  }
  auto* veic = pagina(QStringLiteral("tabVeiculos"), QStringLiteral("Dados Veículo/Motorista"));
  auto* v = painel(veic, {{QStringLiteral("Veículo"), &edVeiculo_}}, QStringLiteral("btnAdicionarVeiculo"),
                   &TForm_Cadastro_MDFe::AdicionaVeiculo, cdsVeiculo, QStringLiteral("grdVeiculo"));
  // The drivers need a widget of their own inside the vehicles page, because a widget can have
  // just one layout and the page's is already taken by the vehicle panel.
  auto* motorista = new QWidget;
  v->addWidget(motorista, 1);
  painel(motorista, {{QStringLiteral("Motorista"), &edMotorista_}}, QStringLiteral("btnAdicionarMotorista"),
         &TForm_Cadastro_MDFe::AdicionaMotorista, cdsMotorista, QStringLiteral("grdMotorista"));
  auto* seg = pagina(QStringLiteral("tabDadosSeguro"), QStringLiteral("Dados Seguro"));
  auto* s = painel(seg,
                   {{QStringLiteral("Seguradora"), &edSeguradora_},
                    {QStringLiteral("CNPJ"), &edCnpjSeguradora_},
                    {QStringLiteral("Apólice"), &edApolice_},
                    {QStringLiteral("Averbação"), &edAverbacao_}},
                   QStringLiteral("btnAdicionarSeguro"), &TForm_Cadastro_MDFe::AdicionaSeguro, cdsSeguro,
                   QStringLiteral("grdSeguro"));
  // Both grids share the page. An endorsement belongs to the insurance with the same CONTROLE, and
  // AdicionaSeguro fills the two together.
  s->addWidget(GradeDe(cdsSeguroAverbacao, seg, QStringLiteral("grdAverbacao")), 1);
  MontaProdutoPredominante();

  // The vessel and voyage columns stay in the dataset but are not among those shown. STATUS_STR
  // must keep this name, as CorDaLinha looks for it.
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model()))
    m->SetColunas({"SERIE", "NUMERO", "DATAHORAEMISSAO", "CHAVEACESSO", "NOMEMOTORISTA", "PLACAPRINCIPAL",
                   "STATUS_STR", "FORMAEMISSAO_STR"});
  Grid()->setItemDelegate(new qv::core::gui::TCoresGrade(Grid(), &CorDaLinha));
}

// Builds the predominant product tab. The fields edit the single row of cdsProdPredominante, and
// the checkbox that shows or hides them is a header field in cdsDados.
void TForm_Cadastro_MDFe::MontaProdutoPredominante() {
  qv::core::gui::DefineGrade(cdsTipoCarga, {{"CODIGO", qv::core::ftInteger, 0, "Código"},
                                            {"TEXTO", qv::core::ftString, 40, "Tipo de Carga"}});
  int codigo = 0;
  // The code is raised before use, so the first text gets 1, "Carga Geral" gets 5 and the last one
  // gets 11. Inserting a text in the middle would change the meaning of codes already saved.
  for (const char* t : kTiposCarga) cdsTipoCarga.AppendRecords({{Variant(++codigo), Variant(t)}});
  cdsTipoCarga.First();

  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("tabProdutoPredominante"));
  PaginasDados()->addTab(p, QStringLiteral("Produto Predominante"));
  auto* v = new QVBoxLayout(p);
  auto* incluir = EditorLigado<DbCheckBox>("cbProdutoPredominante", cdsDados, "POSSUEPRODUTOPREDOMINANTE");
  incluir->setText(QStringLiteral("Incluir Produdo Predominante"));
  // Connected to clicked and not to toggled, so only the user's action runs it. Loading a record
  // also changes the box, and must not rewrite the lotação of that record.
  connect(incluir, &QCheckBox::clicked, this,
          [this](bool on) { qv::ui::guarded([this, on] { IncluiProdutoPredominante(on); }); });
  v->addWidget(incluir);

  gbProduto_ = new QGroupBox(QStringLiteral("Produto Predominante"));
  gbProduto_->setObjectName(QStringLiteral("gbProdutoPredominante"));
  auto* f = new QFormLayout(gbProduto_);
  auto* tipo = EditorLigado<DbLookupCombo>("lcbTipoCarga", cdsProdPredominante, "TIPOCARGA");
  // The combo shows the text and stores the code in TIPOCARGA.
  tipo->SetLookup(&cdsTipoCarga, "CODIGO", "TEXTO");
  f->addRow(QStringLiteral("Tipo de Carga"), tipo);
  auto* descricao = EditorLigado<DbEdit>("edtDescricaoProduto", cdsProdPredominante, "DESCRICAOPRODUTO");
  BotaoPesquisa(descricao, this, [this] { PesquisaProdutoPredominante(); });
  f->addRow(QStringLiteral("Descrição do Produto"), descricao);
  auto* ncm = EditorLigado<DbEdit>("edtbtnNcmProduto", cdsProdPredominante, "NCM");
  BotaoPesquisa(ncm, this, [this] { PesquisaNcmProduto(); });
  f->addRow(QStringLiteral("NCM"), ncm);
  f->addRow(QStringLiteral("Código de Barras"), EditorLigado<DbEdit>("edtCEANProduto", cdsProdPredominante, "CEAN"));

  auto* lotacao = new QGroupBox(QStringLiteral("MDF-e Lotação"));
  lotacao->setObjectName(QStringLiteral("rgMDFeLotacao"));
  auto* opcoes = new QHBoxLayout(lotacao);
  // These two buttons are not bound to a field. MDFeLotacao writes the choice to INFORMALOTACAO,
  // and MostraProdutoPredominante sets the buttons from it.
  rbLotacaoSim_ = new QRadioButton(QStringLiteral("Sim"));
  rbLotacaoSim_->setObjectName(QStringLiteral("rbLotacaoSim"));
  rbLotacaoNao_ = new QRadioButton(QStringLiteral("Não"));
  rbLotacaoNao_->setObjectName(QStringLiteral("rbLotacaoNao"));
  for (auto* r : {rbLotacaoSim_, rbLotacaoNao_}) {
    opcoes->addWidget(r);
    // Here too clicked matters: MostraProdutoPredominante calls setChecked on these buttons, and
    // with toggled that would enter MDFeLotacao again.
    connect(r, &QRadioButton::clicked, this, [this, r] { qv::ui::guarded([this, r] { MDFeLotacao(r == rbLotacaoSim_); }); });
  }
  opcoes->addStretch(1);
  f->addRow(lotacao);

  // Builds one group of postal code, latitude and longitude from three neighbouring entries of
  // kLocaisLotacao: starting at 0 for loading and at 3 for unloading. The array must keep that
  // order, which Salvar also relies on.
  auto local = [this, f](const char* nome, const QString& titulo, int primeiro) {
    auto* g = new QGroupBox(titulo);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(g);
    const char* rotulos[] = {"CEP", "Latitude", "Longitude"};
    for (int i = 0; i < 3; ++i) {
      const char* campo = kLocaisLotacao[primeiro + i];
      const std::string editor = std::string("edt") + campo;
      l->addWidget(new QLabel(QString::fromLatin1(rotulos[i])));
      if (i == 0) l->addWidget(EditorLigado<DbEdit>(editor.c_str(), cdsProdPredominante, campo));
      else l->addWidget(EditorLigado<DbNumberEdit>(editor.c_str(), cdsProdPredominante, campo));
    }
    f->addRow(g);
    return g;
  };
  gbCarregamento_ = local("gbCarregamentoLotacao", QStringLiteral("Dados Carregamento Lotação"), 0);
  gbDescarregamento_ = local("gbDescarregamentoLotacao", QStringLiteral("Dados Descarregamento Lotação"), 3);
  v->addWidget(gbProduto_);
  v->addStretch(1);
  // Sets the first visibility of the groups, which by now all exist; calling it earlier would use
  // pointers not yet assigned.
  MostraProdutoPredominante();
}

// Returns the product dataset ready to be written, whatever its state: with no row it adds one
// that has "N" for lotação, in browse it starts an edit, and if it is already being changed it is
// left alone. The row is not posted here; Salvar does that.
qv::data::DataSet& TForm_Cadastro_MDFe::ProdutoEmEdicao() {
  auto& p = cdsProdPredominante;
  if (p.IsEmpty()) {
    p.Append();
    p.FieldByName("INFORMALOTACAO").SetValue(Variant("N"));
  } else if (p.State() == qv::data::DataSetState::dsBrowse) {
    p.Edit();
  }
  return p;
}

// Brings the tab in line with the data and changes no field. The group follows the header's flag
// and the two places follow INFORMALOTACAO; a closed or empty dataset counts as no.
void TForm_Cadastro_MDFe::MostraProdutoPredominante() {
  const bool incluir = cdsDados.Active() && Letra(cdsDados.FieldByName("POSSUEPRODUTOPREDOMINANTE")) == "S";
  const bool lotacao = cdsProdPredominante.Active() && !cdsProdPredominante.IsEmpty() &&
                       Letra(cdsProdPredominante.FieldByName("INFORMALOTACAO")) == "S";
  gbProduto_->setVisible(incluir);
  // Both buttons are set because Qt ignores unchecking the checked button of an exclusive pair.
  // When going from yes to no, the first call does nothing and it is the second, checking the
  // other button, that makes the change.
  rbLotacaoSim_->setChecked(lotacao);
  rbLotacaoNao_->setChecked(!lotacao);
  gbCarregamento_->setVisible(lotacao);
  gbDescarregamento_->setVisible(lotacao);
}

// The click's value is not used, since the display follows the header field. While editing,
// ticking or unticking decides the lotação again from the CT-e count: 0 or 1 gives "S", while 2
// gives "N" and clears the places.
void TForm_Cadastro_MDFe::IncluiProdutoPredominante(bool) {
  const auto estado = cdsDados.State();
  if (estado == qv::data::DataSetState::dsEdit || estado == qv::data::DataSetState::dsInsert) {
    // A single CT-e carries the whole cargo: a lotação, whose places must then be given.
    MDFeLotacao(cdsCTe.RecordCount() <= 1);
    return;
  }
  MostraProdutoPredominante();
}

// Outside an edit nothing is written, and the refresh at the end puts the radio buttons back to
// the stored value.
void TForm_Cadastro_MDFe::MDFeLotacao(bool sim) {
  const auto estado = cdsDados.State();
  if (estado == qv::data::DataSetState::dsEdit || estado == qv::data::DataSetState::dsInsert) {
    auto& p = ProdutoEmEdicao();
    p.FieldByName("INFORMALOTACAO").SetValue(Variant(sim ? "S" : "N"));
    // Without a lotação the six place fields are emptied, so values typed before and now hidden
    // are not saved. Answering yes leaves them as they are.
    if (!sim)
      for (const char* campo : kLocaisLotacao) p.FieldByName(campo).Clear();
  }
  MostraProdutoPredominante();
}

void TForm_Cadastro_MDFe::PesquisaProdutoPredominante() {
  auto o = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TProduto"));
  // Both no object and an object without a positive code mean that nothing was chosen.
  const bool escolhido = o && o->GetCampo("CODIGO").TryInt64().value_or(0) > 0;
  auto& p = ProdutoEmEdicao();
  // Leaving the search without a choice clears the three fields that it fills, including what had
  // been typed by hand.
  if (!escolhido) {
    for (const char* campo : {"DESCRICAOPRODUTO", "NCM", "CEAN"}) p.FieldByName(campo).Clear();
    return;
  }
  p.FieldByName("DESCRICAOPRODUTO").SetValue(o->GetCampo("DESCRICAO"));
  // The register keeps the NCM with its dots and the barcode a digit longer than the manifest's.
  p.FieldByName("NCM").SetValue(Variant(qv::text::SoDigitos(o->GetCampo("NCM").AsString()).substr(0, 8)));
  p.FieldByName("CEAN").SetValue(Variant(qv::text::SoDigitos(o->GetCampo("CODIGOBARRAS").AsString()).substr(0, 14)));
}

void TForm_Cadastro_MDFe::PesquisaNcmProduto() {
  qv::data::DataSet ncms;
  qv::app::TDMAuxiliares::CriaClientDataSet(ncms, "NCM");
  // The search works over the local NCM table loaded just above, so that dataset has to live until
  // the search returns.
  auto o = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TNcm"), &ncms);
  auto& p = ProdutoEmEdicao();
  if (!o || o->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
    p.FieldByName("NCM").Clear();
    return;
  }
  // Keeps the digits alone, at most eight: "1006.30.21" becomes "10063021".
  p.FieldByName("NCM").SetValue(Variant(qv::text::SoDigitos(o->GetCampo("NCM").AsString()).substr(0, 8)));
}

// Reads the filters, runs the query and rebuilds the list. The company and the environment are
// applied in every search, also when looking for one number. The list ends on its last row.
bool TForm_Cadastro_MDFe::Pesquisar() {
  // An empty box converts to 0 and is refused like a typed zero. The abort after the message
  // leaves the previous results in place.
  if (chkNumero_->isChecked() && edNumero_->text().trimmed().toLongLong() <= 0) {
    API::Mensagem("Preenchimento do Número da Nota obrigatório!", TmAdvertencia);
    edNumero_->setFocus();
    throw qv::core::SilentAbort();
  }
  qv::ui::EsperaAberta espera("Pesquisando MDFe.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::reports::TConsulta consulta;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // One entry for each item of the status combo, in the same order. The empty one means no filter,
  // and the second gathers the three letters that are listed as not processed.
  static const std::vector<std::vector<std::string>> kStatus = {{}, {"G", "N", "F"}, {"A"}, {"C"}, {"X"}, {"E"}};
  // A combo with nothing selected answers -1, which is taken as the first entry.
  const auto& letras = kStatus[std::max(0, cbStatus_->currentIndex())];
  if (chkNumero_->isChecked()) {
    consulta.SetFiltroView("NUMERO", ftInteger, qv::core::tcIgual, Variant(edNumero_->text().trimmed().toLongLong()));
  } else {
    // One letter is compared for equality and several go as a list: "Autorizado" asks for A, while
    // "Não Processado" asks for any of G, N and F.
    if (letras.size() == 1) consulta.SetFiltroView("STATUS", ftString, qv::core::tcIgual, Variant(letras.front()));
    else if (!letras.empty()) {
      std::vector<Variant> valores(letras.begin(), letras.end());
      consulta.SetFiltroViewLista("STATUS", ftString, qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(valores, ftString));
    }
    if (chkData_->isChecked()) {
      const QDate i = dtInicio_->date(), f = dtFim_->date();
      // The range covers whole days, from 00:00:00 of the first to 23:59:59 of the last. With the
      // same day in both boxes, the whole of that day is searched.
      consulta.SetFiltroView("DATAHORAEMISSAO", qv::core::ftDateTime, qv::core::tcBetween,
                             Variant(qv::data::DateTime(qv::data::Date(i.year(), i.month(), i.day()), qv::data::Time(0, 0, 0))),
                             Variant(qv::data::DateTime(qv::data::Date(f.year(), f.month(), f.day()), qv::data::Time(23, 59, 59))));
    }
  }
  consulta.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  consulta.SetFiltroView("AMBIENTE", ftInteger, qv::core::tcIgual,
                         Variant(qv::reports::TConsulta::Ambiente(qv::reports::adMDFe)));
  // A row left in edit or insert is dropped before the list is emptied.
  if (cdsPesquisa.State() != qv::data::DataSetState::dsBrowse) cdsPesquisa.Cancel();
  cdsPesquisa.EmptyDataSet();
  qv::data::DataSet lido;
  consulta.pesquisaMDFE(lido);
  for (lido.First(); !lido.Eof(); lido.Next()) {
    cdsPesquisa.Append();
    // Copied by field name, so a query field with no column in the grid is skipped and the order
    // of the query does not matter.
    for (int i = 0; i < lido.FieldCount(); ++i)
      if (auto* c = cdsPesquisa.FindField(lido.Fields(i).FieldName())) c->SetValue(lido.Fields(i).Value());
    cdsPesquisa.Post();
  }
  // Must come after the copy, since the two text columns are still blank in the rows just added.
  LegendaPesquisa();
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  return false;
}

void TForm_Cadastro_MDFe::LegendaPesquisa() {
  // The views are held still during the pass, or each posted row would make them refresh and
  // follow the cursor.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("STATUS_STR").SetValue(Variant(TextoStatus(Letra(cdsPesquisa.FieldByName("STATUS")))));
    const auto& forma = cdsPesquisa.FieldByName("FORMAEMISSAO");
    // Emission form 2 is contingency; null and any other value read as normal.
    cdsPesquisa.FieldByName("FORMAEMISSAO_STR")
        .SetValue(Variant(!forma.IsNull() && forma.AsInteger() == 2 ? "Contingência" : "Normal"));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
}

// Prepares a new manifest: the base starts the insert, the lists of the previous manifest are
// emptied, and the header gets its number and the defaults from the company's configuration.
void TForm_Cadastro_MDFe::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  for (auto* ds : {&cdsVeiculo, &cdsMotorista, &cdsNFe, &cdsCTe, &cdsSeguro, &cdsSeguroAverbacao, &cdsPercurso,
                   &cdsProdPredominante})
    ds->EmptyDataSet();
  // The insurance list is empty again, so its control numbers can restart from 1.
  controleSeguro_ = 0;
  // Read once, so that emission and departure get exactly the same time.
  const auto agora = qv::data::DateTime::Agora();
  // -1 asks for the next number of the highest series in use. It is provisional: Salvar asks again
  // just before saving.
  auto par = TMDFe::GeraSerieNumero(-1);
  if (par.size() == 2 && par[1] == 1) {
    // The first manifest of the company: the user confirms where the numbering starts.
    const auto inicial = qv::nfe::NumeracaoInicial(this, kNumeracaoMDFe, par[0]);
    // Giving up the confirmation abandons the new manifest without an error message.
    if (!inicial) throw qv::core::SilentAbort();
    par = {inicial->first, inicial->second};
  }
  auto campo = [this](const char* n, const Variant& v) { cdsDados.FieldByName(n).SetValue(v); };
  if (par.size() == 2) {
    campo("SERIE", Variant(par[0]));
    campo("NUMERO", Variant(par[1]));
  }
  campo("DATAHORAEMISSAO", Variant(agora));
  campo("DATAHORASAIDA", Variant(agora));
  campo("MODELO", Variant(TMDFe::kModelo));
  campo("TIPOEMITENTE", Variant(0));
  campo("TIPOTRANSPORTADOR", Variant(0));
  campo("FORMAEMISSAO", Variant(0));
  campo("UNIDADE", Variant(1));
  campo("VERSAOPROC", Variant("Quorvane " + (qv::app::TSistema::Instancia()
                                                  ? qv::app::TSistema::Instancia()->VersaoEXE()
                                                  : std::string())));
  // The environment and the modal come from the MDF-e settings of the company in use, not from
  // fixed values.
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
  campo("AMBIENTE", Variant(static_cast<int>(cfg.MDFe().ambiente())));
  campo("TIPOMODALIDATE", Variant(static_cast<int>(cfg.MDFe().modal())));
  campo("TOTALIZADORMANUAL", Variant("N"));
  // A road manifest, modal 1, starts with the predominant product included; the others start
  // without it.
  campo("POSSUEPRODUTOPREDOMINANTE", Variant(cfg.MDFe().modal() == 1 ? "S" : "N"));
  campo("STATUS", Variant("N"));
  // Starts with a product row in place so that the tab's editors have a record to write to. If its
  // description stays blank, InsereItem does not save it.
  Acrescenta(cdsProdPredominante, {{"INFORMALOTACAO", Variant("N")}});
  MostraProdutoPredominante();
}

void TForm_Cadastro_MDFe::AdicionaVeiculo() {
  const QString t = edVeiculo_->text().trimmed();
  if (t.isEmpty()) throw qv::core::AppError("Atenção", "Informe o veículo");
  // The first vehicle added becomes the principal one and those after it do not. The list is
  // tested before the new row exists, as the arguments are evaluated before the call.
  Acrescenta(cdsVeiculo, {{"CODVEICULO", Variant(t.toLongLong())}, {"PRINCIPAL", Variant(cdsVeiculo.IsEmpty() ? "S" : "N")}});
  edVeiculo_->clear();
}

void TForm_Cadastro_MDFe::AdicionaMotorista() {
  const QString t = edMotorista_->text().trimmed();
  if (t.isEmpty()) throw qv::core::AppError("Atenção", "Informe o motorista");
  // The driver is stored by code alone; the rest of the row stays as the append leaves it.
  Acrescenta(cdsMotorista, {{"CODMOTORISTA", Variant(t.toLongLong())}});
  edMotorista_->clear();
}

void TForm_Cadastro_MDFe::AdicionaNFe() {
  const std::string chave = qv::text::SoDigitos(edChaveNFe_->text().toStdString());
  // Spaces and punctuation pasted with the key are dropped before its length is checked. The check
  // digit is not verified here.
  if (chave.size() != 44) throw qv::core::AppError("Atenção", "A chave da NF-e deve ter 44 dígitos.");
  // A typed key goes to CHAVENFETERCEIROS and the row has no CODNFe, unlike the documents picked
  // in AdicionaVariasNFe.
  Acrescenta(cdsNFe, {{"EMISSAO", Variant(0)}, {"CHAVENFETERCEIROS", Variant(chave)}});
  edChaveNFe_->clear();
}

void TForm_Cadastro_MDFe::AdicionaVariasNFe() {
  TForm_Input_AdicionaNFeMDFe seletor(this);
  // Set to false before opening so that closing the selector in any other way than confirming adds
  // nothing.
  seletor.ExportaDados = false;
  seletor.exec();
  if (!seletor.ExportaDados) return;
  qv::ui::EsperaAberta espera("Adicionando dados");
  auto& s = seletor.cdsNFe;
  for (s.First(); !s.Eof(); s.Next()) {
    if (!s.FieldByName("MARCADO").AsBoolean()) continue;
    const Variant codigo = s.FieldByName("CODIGO").Value();
    bool presente = false;
    // Looks for the code among the documents already listed, which include those added in earlier
    // turns of this loop. Rows with a typed key have no code and are passed over.
    for (cdsNFe.First(); !presente && !cdsNFe.Eof(); cdsNFe.Next()) {
      const auto& c = cdsNFe.FieldByName("CODNFe");
      presente = !c.IsNull() && c.AsString() == codigo.AsString();
    }
    if (presente) continue;
    Acrescenta(cdsNFe, {{"CODNFe", codigo},
                        {"NUMERONFE", s.FieldByName("NUMERONFE").Value()},
                        {"CHAVENFE", s.FieldByName("CHAVEACESSO").Value()},
                        {"EMISSAO", Variant(1)}});
  }
}

void TForm_Cadastro_MDFe::AdicionaSeguro() {
  if (edSeguradora_->text().trimmed().isEmpty())
    throw qv::core::AppError("Atenção", "Informe a seguradora");
  // Raised before use, so the insurance and its endorsement share a new number. The first insurer
  // gets 1 and its endorsement 1; a second one without an endorsement gets 2 and adds no row to
  // the other list.
  ++controleSeguro_;
  Acrescenta(cdsSeguro, {{"RESPONSAVELSEGURO", Variant(1)},
                         {"TIPOPESSOARESPSEGURO", Variant(0)},
                         {"NOMESEGURADORA", Variant(edSeguradora_->text().trimmed().toStdString())},
                         {"CNPJSEGURADORA", Variant(qv::text::SoDigitos(edCnpjSeguradora_->text().toStdString()))},
                         {"APOLICESEGURADORA", Variant(edApolice_->text().trimmed().toStdString())},
                         {"CONTROLE", Variant(controleSeguro_)}});
  if (!edAverbacao_->text().trimmed().isEmpty())
    Acrescenta(cdsSeguroAverbacao, {{"NUMEROAVERBACAO", Variant(edAverbacao_->text().trimmed().toStdString())},
                                    {"CONTROLE", Variant(controleSeguro_)}});
  for (auto* e : {edSeguradora_, edCnpjSeguradora_, edApolice_, edAverbacao_}) e->clear();
}

// Gathers a summary of the lists for ValidaListasMDFe, shows what it finds and, if nothing stops
// it, goes on to the base's save. When a message is shown it returns with nothing saved and the
// data still open for editing.
void TForm_Cadastro_MDFe::Salvar() {
  // The steps below may write to the header, which needs an edit or insert state.
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  // A null header field counts as 0 for the validation.
  auto inteiro = [this](const char* n) {
    const auto& f = cdsDados.FieldByName(n);
    return f.IsNull() ? 0 : static_cast<int>(f.AsInteger());
  };
  TListasMDFe t;
  t.modal = inteiro("TIPOMODALIDATE");
  t.tipoEmitente = inteiro("TIPOEMITENTE");
  t.ctes = cdsCTe.RecordCount();
  t.nfes = cdsNFe.RecordCount();
  t.veiculos = cdsVeiculo.RecordCount();
  // One vehicle marked "S" is enough, at any position.
  for (cdsVeiculo.First(); !cdsVeiculo.Eof(); cdsVeiculo.Next())
    t.temPrincipal = t.temPrincipal || Letra(cdsVeiculo.FieldByName("PRINCIPAL")) == "S";
  t.motoristas = cdsMotorista.RecordCount();
  for (cdsSeguro.First(); !cdsSeguro.Eof(); cdsSeguro.Next()) {
    // An insurance has an endorsement if at least one row of the other list carries its control
    // number, so the whole endorsement list is scanned again for each insurance.
    TSeguroNaTela s;
    s.responsavel = static_cast<int>(cdsSeguro.FieldByName("RESPONSAVELSEGURO").AsInteger());
    const auto controle = cdsSeguro.FieldByName("CONTROLE").AsInteger();
    for (cdsSeguroAverbacao.First(); !cdsSeguroAverbacao.Eof(); cdsSeguroAverbacao.Next())
      s.temAverbacao = s.temAverbacao || cdsSeguroAverbacao.FieldByName("CONTROLE").AsInteger() == controle;
    t.seguros.push_back(s);
  }
  t.possuiProduto = Letra(cdsDados.FieldByName("POSSUEPRODUTOPREDOMINANTE"));
  // Ends the edit that ProdutoEmEdicao or the editors left open, so the values checked are those
  // of a posted row.
  if (cdsProdPredominante.State() != qv::data::DataSetState::dsBrowse) cdsProdPredominante.Post();
  if (!cdsProdPredominante.IsEmpty()) {
    auto& p = cdsProdPredominante;
    p.First();
    const auto& tipo = p.FieldByName("TIPOCARGA");
    t.tipoCarga = tipo.IsNull() ? 0 : static_cast<int>(tipo.AsInteger());
    t.descricao = p.FieldByName("DESCRICAOPRODUTO").AsString();
    t.informaLotacao = Letra(p.FieldByName("INFORMALOTACAO"));
    // One filled field among the three is enough for a place to count as given: a postal code
    // alone, or just a latitude.
    auto algum = [&p](int primeiro) {
      return std::any_of(kLocaisLotacao + primeiro, kLocaisLotacao + primeiro + 3,
                         [&p](const char* c) { return Preenchido(p.FieldByName(c)); });
    };
    t.localCarregamento = algum(0);
    t.localDescarregamento = algum(3);
  }
  const auto v = ValidaListasMDFe(t);
  // Finds the tab by its visible title. The page names used by the validation therefore have to
  // match the titles set in MontaDados and MontaProdutoPredominante; an unknown name leaves the
  // current tab as it is.
  auto mostraPagina = [this](const std::string& nome) {
    for (int i = 0; i < PaginasDados()->count(); ++i)
      if (PaginasDados()->tabText(i).toStdString() == nome) PaginasDados()->setCurrentIndex(i);
  };
  // All the problems found are shown in one message, one on each line, on the tab they belong to.
  if (!v.linhas.empty()) {
    mostraPagina(v.pagina);
    std::string texto;
    for (const auto& l : v.linhas) texto += l + "\r\n";
    API::Mensagem(texto, TmAdvertencia);
    return;
  }
  if (!v.avisoProduto.empty()) {
    mostraPagina(v.pagina);
    API::Mensagem(v.avisoProduto, TmAdvertencia);
    return;
  }
  // The validation concluded that there is no predominant product, so the flag is turned off
  // before the save.
  if (v.semProdutoPredominante) cdsDados.FieldByName("POSSUEPRODUTOPREDOMINANTE").SetValue(Variant("N"));
  if (Incluindo) {
    // The number free now: others may have been saved since this one was started.
    const auto par = TMDFe::GeraSerieNumero(-1);
    // When the answer is 1 nothing has been issued yet, and the series and number that the user
    // confirmed in Inserindo must stand. Above 1, the fresh pair replaces what the window was
    // showing.
    if (par.size() == 2 && par[1] > 1) {
      cdsDados.FieldByName("SERIE").SetValue(Variant(par[0]));
      cdsDados.FieldByName("NUMERO").SetValue(Variant(par[1]));
    }
  }
  btnSalvarClick();
}

// Fills the manifest being edited with the contents of the item datasets.
void TForm_Cadastro_MDFe::InsereItem() {
  auto* m = dynamic_cast<TMDFe*>(ObjetoEdit.get());
  if (!m) throw qv::core::AppError("O MDF-e em edição não pôde ser lido.");
  // The items refer to the manifest by its key, so a new one draws it before they are filled. A
  // manifest that already has a key keeps it.
  if (m->GetCampo("CODIGO").TryInt64().value_or(0) == 0) m->RodaGenerator();
  for (auto [classe, ds] : std::initializer_list<std::pair<const char*, qv::data::DataSet*>>{
           {"TMDFePercurso", &cdsPercurso}, {"TMDFeNFe", &cdsNFe}, {"TMDFeVeiculo", &cdsVeiculo},
           {"TMDFeMotorista", &cdsMotorista}})
    m->preencheItens(classe, *ds);
  if (!cdsProdPredominante.IsEmpty()) {
    cdsProdPredominante.First();
    // The row created by Inserindo may still be blank; without a description it is not passed on.
    if (Preenchido(cdsProdPredominante.FieldByName("DESCRICAOPRODUTO")))
      m->preencheItens("TMDFeProdutoPredominante", cdsProdPredominante);
  }
  // The endorsements travel as objects beside the insurance grid and keep their CONTROLE, by which
  // each finds its insurance.
  qv::core::TListaObjetos averbacoes;
  for (cdsSeguroAverbacao.First(); !cdsSeguroAverbacao.Eof(); cdsSeguroAverbacao.Next()) {
    auto a = qv::core::TRegistroClasses::CriaOuGenerica("TMDFeSeguroAverbacao");
    a->ClientDatasetToObjeto(cdsSeguroAverbacao);
    averbacoes.push_back(std::move(a));
  }
  const std::vector<qv::core::TListaObjetos> filhos = {averbacoes};
  m->preencheItensSeguro("TMDFeSeguro", cdsSeguro, filhos);
  m->preencheItensCTE("TMDFeCTe", cdsCTe, filhos);
}

// Tells whether the selected manifest may still be changed, and shows the reason when it may not.
// With an empty list, or a record that cannot be read, the letter stays empty and the answer is
// true; EnvioSimplificado deals with both cases by itself.
bool TForm_Cadastro_MDFe::ValidaStatus() {
  std::string letra;
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) {
    // Read with the record: another workstation may have sent it since the list was read.
    TMDFe m;
    if (m.Read(cdsPesquisa.FieldByName("CODIGO").AsString()))
      letra = qv::text::Maiusculas(std::string(qv::text::Apara(m.GetCampo("STATUS").AsString())));
  }
  // Cancelled, authorised, annulled and closed are refused. The letters of a manifest not yet
  // processed, such as N, get no text and so pass.
  const char* recusa = letra == "C"   ? "Este MDF-e está Cancelado, não é possível realizar alterações."
                       : letra == "A" ? "Este MDF-e está Autorizado, não é possível realizar alterações. "
                       : letra == "X" ? "Este MDF-e está Anulado, não é possível realizar alterações. "
                       : letra == "E" ? "Este MDF-e está Encerrado, não é possível realizar alterações. "
                                      : nullptr;
  if (!recusa) return true;
  API::Mensagem(recusa, TmAdvertencia);
  return false;
}

void TForm_Cadastro_MDFe::EnvioSimplificado() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (!ValidaStatus()) return;
  // The code is copied because the list is rebuilt later, and its current row will then be
  // another.
  const std::string codigo = cdsPesquisa.FieldByName("CODIGO").AsString();
  TMDFe m;
  {
    // The wait window covers the reading alone and closes with this block, before the sending
    // starts.
    qv::ui::EsperaAberta espera("Carregando Dados do MDFe");
    if (!m.Read(codigo)) throw qv::core::AppError("Registro não localizado");
  }
  EnviaMDFe(m, false);
  Relocaliza(codigo);
}

// Searches again and goes back to the given manifest, since Pesquisar leaves the list on its last
// row. The manifest may no longer match the filters: one just closed does not appear under
// "Autorizado", and then the list ends past its last row.
void TForm_Cadastro_MDFe::Relocaliza(const std::string& codigo) {
  Pesquisar();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (cdsPesquisa.FieldByName("CODIGO").AsString() == codigo) break;
}

// Returns the selected manifest if it is authorised now, judged by the record just read and not by
// the list. Null means an empty list or another status, and the callers then do nothing; a record
// that no longer exists raises an error.
std::unique_ptr<TMDFe> TForm_Cadastro_MDFe::AutorizadoDaLista() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return nullptr;
  auto m = std::make_unique<TMDFe>();
  if (!m->Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw qv::core::AppError("Registro não localizado");
  if (qv::text::Maiusculas(std::string(qv::text::Apara(m->GetCampo("STATUS").AsString()))) != "A") return nullptr;
  return m;
}

void TForm_Cadastro_MDFe::Encerrar() {
  auto m = AutorizadoDaLista();
  // The question is asked only when there is an authorised manifest, and declining it leaves the
  // list untouched.
  if (!m || !API::Mensagem("Deseja realmente ENCERRAR o MDF-e?", TmConfirma)) return;
  const std::string codigo = m->GetCampo("CODIGO").AsString();
  // Refreshes the list when the method ends, also when the closing throws, as the status may have
  // changed before the error.
  struct Volta {
    TForm_Cadastro_MDFe* j;
    std::string codigo;
    // Guarded because an exception leaving a destructor while another is in flight would end the
    // program.
    ~Volta() { qv::ui::guarded([this] { j->Relocaliza(codigo); }); }
  } volta{this, codigo};
  // Declared after volta and so destroyed before it: this wait closes first, then the new search
  // opens its own.
  qv::ui::EsperaAberta espera("Finalizando MDF-e, aguarde...");
  TMDFeUtils(false).Finaliza(*m, true);
}

void TForm_Cadastro_MDFe::Cancelar() {
  auto m = AutorizadoDaLista();
  if (!m || !API::Mensagem("Deseja realmente CANCELAR o MDF-e?", TmConfirma)) return;
  // Does the same job as in Encerrar. The code is copied into the structure, which therefore does
  // not depend on the manifest when it runs.
  struct Volta {
    TForm_Cadastro_MDFe* j;
    std::string codigo;
    ~Volta() { qv::ui::guarded([this] { j->Relocaliza(codigo); }); }
  } volta{this, m->GetCampo("CODIGO").AsString()};
  TMDFeUtils(false).Cancelar(*m);
}

// Asks the tax authority which manifests of the company's CNPJ are still open and lists them in a
// window, completed with local data where the manifest is known here.
void TForm_Cadastro_MDFe::ConsultarNaoEncerrados() {
  struct Volta {
    TForm_Cadastro_MDFe* j;
    // Runs on all exits, the early return and errors included, so the wait never stays on the
    // screen and the list is searched again.
    ~Volta() {
      API::TelaEspera(false);
      qv::ui::guarded([this] { j->Pesquisar(); });
    }
  } volta{this};
  API::TelaEspera(true, "Pesquisando MDFe não encerrado na Sefaz");
  TMDFeUtils utils(false);
  auto* dao = qv::core::TDAOConexao::Instancia();
  // With no connection object the CNPJ goes as an empty text.
  const auto& r = utils.MDFe().ConsultarMDFeNaoEnc(dao ? dao->CampoEmpresa("CNPJ") : std::string());
  if (r.InfMDFe.Count() == 0) {
    // The wait is taken down before the message; the second call, made at the end by Volta, finds
    // it already closed.
    API::TelaEspera(false);
    API::Mensagem("Não existe MDFe não encerrado na Sefaz!", TmAviso);
    return;
  }
  TForm_ConsultaMDFe janela(this);
  for (int i = 0; i < r.InfMDFe.Count(); ++i) {
    const auto& aberto = r.InfMDFe[i];
    TMDFe m;
    // A manifest found by its access key shows its own protocol and unloading municipality. One
    // that exists just at the authority, for example issued from another system, is listed with
    // the key and protocol received and municipality 0.
    if (LeMDFePorChave(m, aberto.chMDFe))
      janela.Acrescenta(m.GetCampo("CHAVEACESSO").AsString(), m.GetCampo("PROTOCOLO").AsString(),
                        static_cast<int>(m.GetCampo("CODMUNFIM").TryInt64().value_or(0)));
    else
      janela.Acrescenta(aberto.chMDFe, aberto.nProt, 0);
  }
  // The wait must be gone before the dialog opens, because exec does not return until the dialog
  // is closed.
  API::TelaEspera(false);
  janela.exec();
}

void RegistraJanelasMDFe() {
  // Registers the window under its class name, the text by which it is then looked up.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_MDFe>("TForm_Cadastro_MDFe");
}

}  // namespace qv::mdfe
