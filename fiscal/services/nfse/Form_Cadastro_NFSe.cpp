/*
 * Window where service invoices are searched, typed, saved, sent and cancelled. The search fills
 * cdsPesquisa a page at a time, and the fiscal actions read the selected record again from the
 * database before handing it to the driver. A note being typed lives in cdsDados (header) and
 * cdsItens (lines): a changed line is recalculated, "Gravar" posts it, and the header is then
 * summed from the posted lines. Saving goes through Salvar(), which settles pending codes and
 * totals before the base window takes over, and the base's hooks then move the lines and mark the
 * note's origin. Service orders and receivable titles reach the same window through
 * JanelaNFSeDocumento, with a note already built.
 */
#include "fiscal/services/nfse/Form_Cadastro_NFSe.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include <algorithm>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/forms/BarraPagina.h"
#include "core/forms/ModeloMontado.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/services/nfse/CalculoNFSe.h"
#include "fiscal/services/nfse/JanelaNFSeTitulo.h"
#include "fiscal/services/nfse/NFSe.h"
#include "fiscal/services/nfse/NFSeEmMontagem.h"
#include "fiscal/services/nfse/NotaNFSe.h"
#include "fiscal/services/nfse/PainelIbsCbsNFSe.h"
#include "fiscal/services/nfse/AcoesNFSe.h"
#include "fiscal/services/nfse/RegrasNFSe.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

#include <QCheckBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace qv::servicos {

using qv::core::AppError;
using qv::core::SilentAbort;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbMemo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::data::DataSetState;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// The NFS-e kind of the document numbering.
constexpr int kNumeracaoNFSe = 1;
// The code of "OPERAÇÃO COM EXTERIOR" in cdsLocal_; the two must change together, as this value
// decides which place fields the header shows.
constexpr int kLocalExterior = 3;

// Null reads as 0, which is why the callers test keys with "<= 0" to mean that there is none.
std::int64_t Inteiro(const qv::data::Field& f) { return f.IsNull() ? 0 : f.AsInteger(); }
// The same reading for a record: a value that cannot be taken as an integer also gives 0 and
// raises nothing.
std::int64_t Inteiro(const qv::core::TClasseBase& o, const char* campo) {
  return o.GetCampo(campo).TryInt64().value_or(0);
}
// Trimmed, so a field holding just blanks counts as empty in the checks made before a line is
// saved.
std::string Texto(const qv::data::Field& f) {
  return f.IsNull() ? std::string() : std::string(qv::text::Apara(f.AsString()));
}

// True for a row being changed and for one being inserted; both can take values without another
// Edit().
bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.State() == DataSetState::dsEdit || ds.State() == DataSetState::dsInsert;
}
// Opens the row for editing where it is merely being browsed. A row in insert state is left as it
// is, so that the values go into the new row and its insertion is not disturbed.
qv::data::Field& Campo(qv::data::DataSet& ds, const char* nome) {
  if (ds.State() == DataSetState::dsBrowse) ds.Edit();
  return ds.FieldByName(nome);
}
// An empty value is written as null and not as a zero or an empty text. A company without a
// municipality code, for example, passes Variant() and leaves CODMUNICIPIO null.
void Poe(qv::data::DataSet& ds, const char* nome, const Variant& v) {
  if (v.IsEmptyOrNull()) Campo(ds, nome).Clear();
  else Campo(ds, nome).SetValue(v);
}
// Sets the named fields to null on the current row, opening it for editing first if needed. It is
// how a person or a service is taken off the note together with the texts that came with it.
void Limpa(qv::data::DataSet& ds, std::initializer_list<const char*> nomes) {
  for (const char* n : nomes) Campo(ds, n).Clear();
}

// A code list of a combo: code and text.
void Lista(qv::data::DataSet& ds, qv::core::TFieldType tipoChave,
           std::initializer_list<std::pair<Variant, const char*>> linhas) {
  // The key's type has to suit the field the combo edits: "S" and "N" are kept as text, while the
  // other lists have integer codes. The combos find their entries by these two column names.
  qv::core::gui::DefineGrade(ds, {{"CODIGO", tipoChave, 1, "Código"}, {"DESCRICAO", qv::core::ftString, 60, "Descrição"}});
  ds.CreateDataSet();
  for (const auto& [codigo, texto] : linhas) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(codigo);
    ds.FieldByName("DESCRICAO").SetValue(Variant(std::string(texto)));
    ds.Post();
  }
}

// Binds a combo to a field of the note and shows the text of its code. The combo keeps a pointer
// to `lista`, so the list must outlive it; the lists passed here are members of the window.
DbLookupCombo* Combo(const char* nome, qv::data::DataSet& ds, const char* campo, qv::data::DataSet& lista) {
  auto* c = EditorLigado<DbLookupCombo>(nome, ds, campo);
  c->SetLookup(&lista, "CODIGO", "DESCRICAO");
  // Its longest text no longer sets the note's width (the page did not fit 1024 px); the box takes the
  // column's width and its list opens as wide as its texts.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Twelve characters is the starting width; callers with longer or shorter usual texts set their
  // own after this.
  c->setMinimumContentsLength(12);
  return c;
}

// A code typed and not taken yet, taken by its look-up: false where it named no one.
bool TomaCodigoDigitado(QLineEdit* editor, const std::function<void(bool)>& acao) {
  // An empty or blank box returns true without a look-up, since it names no one on purpose;
  // otherwise the answer is that of the look-up. GravarItem() and Salvar() stop when it is false,
  // so that a code nobody recognised does not pass for the one shown before it.
  editor->setModified(false);
  return editor->text().trimmed().isEmpty() || qv::core::gui::TomaCodigo(editor, [&] { acao(false); });
}

// A code editor that takes digits only, with its search button at its end. A code typed is taken by
// Enter, and by leaving the box (Tab, a click elsewhere) once changed, as every code box takes it.
QWidget* ComBotao(QLineEdit* editor, const char* nomeBotao, std::function<void(bool)> acao) {
  // The pattern also admits the empty text, so the box can be cleared. The action receives false
  // when a code was typed and true when the search button was pressed, which lets one look-up
  // method serve both.
  editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editor));
  qv::core::gui::AoInformarCodigo(editor, [acao] { acao(false); });
  return qv::core::gui::CodigoComBotao(editor, nomeBotao, [acao] { acao(true); });
}

// Returns the editor itself so that the call can sit inside addRow().
QWidget* SoLeitura(QLineEdit* e) {
  e->setReadOnly(true);
  return e;
}

}  // namespace

// A window the registry builds while a built note is handed over holds that note (AbreComModelo).
TForm_Cadastro_NFSe::TForm_Cadastro_NFSe(QWidget* parent)
    : TForm_Cadastro_NFSe(parent, qv::core::forms::ModeloEntregue<TNotaNFSe>()) {}

// The base is initialised before nota_ takes the note over, so `nota` still owns the datasets
// whose addresses are given to it; it must not be null. From then on nota_ keeps them alive, and
// they go with the window's members before the base is destroyed.
TForm_Cadastro_NFSe::TForm_Cadastro_NFSe(QWidget* parent, std::unique_ptr<TNotaNFSe> nota)
    : TForm_heranca_cadastro_Ribbon_mestredetalhe(parent, {nota->cdsDados, &nota->cdsItens, &nota->cdsItensOld}),
      nota_(std::move(nota)) {
  setObjectName(QStringLiteral("Form_Cadastro_NFSe"));
  setWindowTitle(QStringLiteral("Emissão Nota Fiscal Serviço"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TNFSe";
  NomeClasseItem = "TNFSeItem";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODNOTA";
  SetExibePesquisa(true);
  resize(1024, 640);
  // The order matters: the editors made by the next three calls are bound by field name and the
  // combos to their code lists, so the datasets need their fields and the lists their rows first.
  CriaDataSets();
  MontaFiltros();
  MontaCabecalho();
  MontaItens();
  // The window's save refuses an open line and totals the note before the base saves.
  if (auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar"))) {
    // Without this, the slots the base had tied to the button would still run beside Salvar(), and
    // a click could save a note with a line still open. Salvar() itself ends in btnSalvarClick(),
    // so the base's save is not lost.
    disconnect(salvar, &QToolButton::clicked, this, nullptr);
    connect(salvar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Salvar(); }); });
  }
  auto* ferramentas = new qv::ui::RibbonGroup(QStringLiteral("Ferramentas"), Barra(1)->parentWidget());
  ferramentas->setObjectName(QStringLiteral("dxBarFerramentas"));
  // Places the new group right after the search page's bar, in the same row; the group's
  // visibility is then decided in cxPageControl1Change().
  if (auto* linha = qobject_cast<QBoxLayout*>(Barra(1)->parentWidget()->layout()))
    linha->insertWidget(linha->indexOf(Barra(1)) + 1, ferramentas);
  btnEnvio_ = ferramentas->addButton(QStringLiteral("btnEnvioSimplificado"), QStringLiteral("Envio Simplificado"));
  connect(btnEnvio_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EnvioSimplificado(); }); });
  btnOpcoes_ = ferramentas->addButton(QStringLiteral("btnOpcoesNFSe"), QStringLiteral("Opções NFS-e"));
  btnOpcoes_->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(btnOpcoes_);
  // Makes one menu entry that calls a member function. A null `onde` means the main menu,
  // otherwise the submenu given. The call runs inside guarded(), so the AppError and SilentAbort
  // thrown by the actions are dealt with there and do not run out through Qt's signal handling.
  auto acao = [this, menu](QMenu* onde, const char* nome, const char* legenda, void (TForm_Cadastro_NFSe::*f)()) {
    auto* a = (onde ? onde : menu)->addAction(QString::fromUtf8(legenda));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); });
  };
  acao(nullptr, "actConsultar", "Consultar", &TForm_Cadastro_NFSe::Consultar);
  acao(nullptr, "actImprimir", "Imprimir NFSe", &TForm_Cadastro_NFSe::ImprimirNFSe);
  acao(nullptr, "actSalvarPDF", "Salvar PDF", &TForm_Cadastro_NFSe::SalvarPDF);
  acao(nullptr, "actEnviarEmail", "Enviar Email", &TForm_Cadastro_NFSe::EnviarEmail);
  acao(menu->addMenu(QStringLiteral("Cancelamento")), "actCancelarNFSe", "Cancelar", &TForm_Cadastro_NFSe::CancelarNFSe);
  acao(menu->addMenu(QStringLiteral("Substituição")), "actSubstituicao", "Incluir", &TForm_Cadastro_NFSe::Substituicao);
  acao(menu->addMenu(QStringLiteral("Integração Domínio")), "actIntegraDominio",
       "Integra NFS-e's Filtradas (Autorizadas/Canceladas)", &TForm_Cadastro_NFSe::IntegraDominio);
  btnOpcoes_->setMenu(menu);
  // Checked silently: without the grant the fiscal actions are there but disabled.
  const bool fiscais = qv::core::gui::VerificaPermissao("Form_Cadastro_NFSe", "Opções Fiscais", false);
  btnEnvio_->setEnabled(fiscais);
  btnOpcoes_->setEnabled(fiscais);
  // The bar shows how many notes are listed out of the total and calls MaisNFSe() for the next
  // page. Pesquisar() uses it without a check, so no search may run before this point of the
  // constructor.
  barraPagina_ = new qv::core::forms::TBarraPagina(
      AbaPesquisa(), {QStringLiteral("NFS-e"), QStringLiteral("NFS-e"), QStringLiteral("NFSe")},
      [this] { MaisNFSe(); });
  barraPagina_->LeAoRolar(Grid());
  PageControl()->setCurrentWidget(AbaPesquisa());
  LimpaFiltroTela();
  // Called by hand because Qt signals no page change when the search page was already the current
  // one; this gives the bars their first state.
  cxPageControl1Change();
}

// The editors and grids let go of the note before it goes with the window's members.
TForm_Cadastro_NFSe::~TForm_Cadastro_NFSe() { qv::core::gui::DesligaEditores(this); }

// Gives the datasets their fields and fills the combos' code lists. It runs once, before an editor
// exists.
void TForm_Cadastro_NFSe::CriaDataSets() {
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The columns marked false are not for the user but for the code: SITUACAO and EMISSAOSITE give
  // the text of STATUS, CODIGO identifies the note for the actions, and the two NFSEVIA columns
  // tell OrigensDaLista() which documents the note came from. A search result is copied in by
  // name, so a column missing here is dropped.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"NUMERO", ftInteger, 0, "Número"},
                                           {"SERIE", ftString, 5, "Série"},
                                           {"NUMERONFSE", ftString, 20, "Número Nfse"},
                                           {"NOMETOMADOR", ftString, 80, "Nome Tomador"},
                                           {"DATAEMISSAO", qv::core::ftDate, 0, "Data Emissão"},
                                           {"VALORSERVICO", qv::core::ftCurrency, 0, "Valor Serviço"},
                                           {"STATUS", ftString, 20, "Status"},
                                           {"SITUACAO", ftInteger, 0, "SITUACAO", false},
                                           {"EMISSAOSITE", ftInteger, 0, "EMISSAOSITE", false},
                                           {"NFSEVIAORDEMSERVICO", ftString, 1, "NFSEVIAORDEMSERVICO", false},
                                           {"NFSEVIATITULORECEBER", ftString, 1, "NFSEVIATITULORECEBER", false}});
  Lista(cdsSimNao_, ftString, {{Variant("S"), "Sim"}, {Variant("N"), "Não"}});
  Lista(cdsNatureza_, ftInteger,
        {{Variant(1), "TRIBUTAÇÃO NO MUNICÍPIO"}, {Variant(2), "TRIBUTAÇÃO FORA DO MUNICÍPIO"}, {Variant(3), "ISENÇÃO"},
         {Variant(4), "EXPORTAÇÃO"}, {Variant(5), "IMUNIDADE"}, {Variant(6), "SUSPENSA POR DECISÃO JUDICIAL"},
         {Variant(7), "SUSPENSA POR PROCEDIMENTO ADMINISTRATIVO"}});
  // These codes are not interchangeable with those of the nature list, though some texts agree.
  // Code 2 is "NÃO INCIDÊNCIA" here and "TRIBUTAÇÃO FORA DO MUNICÍPIO" there, and code 8 exists in
  // this list alone.
  Lista(cdsExigibilidade_, ftInteger,
        {{Variant(1), "EXIGÍVEL"}, {Variant(2), "NÃO INCIDÊNCIA"}, {Variant(3), "ISENÇÃO"}, {Variant(4), "EXPORTAÇÃO"},
         {Variant(5), "IMUNIDADE"}, {Variant(6), "EXIGIBILIDADE SUSPENSA POR DECISÃO JUDICIAL"},
         {Variant(7), "EXIGIBILIDADE SUSPENSA POR PROCESSO ADMINISTRATIVO"}, {Variant(8), "ISS FIXO"}});
  Lista(cdsLocal_, ftInteger,
        {{Variant(1), "OPERAÇÃO INTERNA"}, {Variant(2), "OPERAÇÃO INTERESTADUAL"}, {Variant(3), "OPERAÇÃO COM EXTERIOR"}});
  Lista(cdsTipo_, ftInteger, {{Variant(0), "Normal"}, {Variant(1), "Substituição"}});
  // A built note the window came holding has its fields and rows already: made again they would go.
  if (!cdsDados.HasFields()) qv::core::TRegistroClasses::CriaOuGenerica("TNFSe")->CriaCamposCDS(cdsDados, true);
  if (!cdsItens.HasFields()) qv::core::TRegistroClasses::CriaOuGenerica("TNFSeItem")->CriaCamposCDS(cdsItens, true);
  // Has to come after cdsItens has its fields, because it takes its own from there. It holds the
  // lines as they were, which AlteraItem() hands to the record along with the new ones.
  if (!cdsItensOld.HasFields()) cdsItensOld.CopyFrom(cdsItens, false);
}

// ---- searching ----

void TForm_Cadastro_NFSe::MontaFiltros() {
  // Builds the search page's filters. The date, status and type filters combine freely, whereas a
  // number filter excludes the others, which MarcaFiltroNumero() enforces.
  auto* painel = PainelPesquisa();
  auto* grupo = new QGroupBox(QStringLiteral("Dados Fiscais"));
  grupo->setObjectName(QStringLiteral("grpDadosFiscais"));
  auto* g = new QGridLayout(grupo);
  auto* data = new QGroupBox(QStringLiteral("Data Emissão"));
  data->setObjectName(QStringLiteral("grpDataEmissao"));
  {
    auto* l = new QHBoxLayout(data);
    chkData_ = new QCheckBox(QStringLiteral("Filtro Ativo"));
    chkData_->setObjectName(QStringLiteral("chkFiltroData"));
    dtInicio_ = API::EditorData("dtInicio");
    dtFim_ = API::EditorData("dtFim");
    l->addWidget(chkData_);
    l->addWidget(new QLabel(QStringLiteral("Início")));
    l->addWidget(dtInicio_);
    l->addWidget(new QLabel(QStringLiteral("Fim")));
    l->addWidget(dtFim_);
    // Each change of the start date sets the limit of the end date again, including the changes
    // made in code when the filters are reset.
    connect(dtInicio_, &QDateEdit::dateChanged, this, [this] { API::SetMinDateFinal(dtInicio_, dtFim_); });
  }
  auto* status = new QGroupBox(QStringLiteral("Status NFS-e"));
  status->setObjectName(QStringLiteral("grpStatus"));
  {
    auto* l = new QHBoxLayout(status);
    cbStatus_ = new QComboBox;
    cbStatus_->setObjectName(QStringLiteral("cmbStatus"));
    // The value travels as the item's data, and Pesquisar() reads that and not the position: "Não
    // Processado" is the fifth entry but carries 0. "Todas" (-1) must stay first, since the resets
    // select index 0.
    for (auto [texto, valor] : std::initializer_list<std::pair<const char*, int>>{
             {"Todas", -1}, {"Enviado", 1}, {"Autorizado", 2}, {"Cancelado", 3}, {"Não Processado", 0},
             {"Gerado pelo SITE", 4}})
      cbStatus_->addItem(QString::fromUtf8(texto), valor);
    l->addWidget(cbStatus_);
  }
  auto* tipo = new QGroupBox(QStringLiteral("Tipo NFS-e"));
  tipo->setObjectName(QStringLiteral("grpTipo"));
  {
    auto* l = new QHBoxLayout(tipo);
    cbTipo_ = new QComboBox;
    cbTipo_->setObjectName(QStringLiteral("cmbTipo"));
    for (auto [texto, valor] :
         std::initializer_list<std::pair<const char*, int>>{{"Todas", -1}, {"Normal", 0}, {"Substituição", 1}})
      cbTipo_->addItem(QString::fromUtf8(texto), valor);
    l->addWidget(cbTipo_);
  }
  g->addWidget(data, 0, 0, 1, 3);
  g->addWidget(status, 0, 3);
  g->addWidget(tipo, 0, 4);
  // These three arrays, chkNumero_, edNumero_ and the list of targets in Pesquisar() share one
  // index: 0 is the internal number, 1 the NFS-e number and 2 the RPS number. A change of order
  // has to be made in each of them.
  const char* titulos[3] = {"Número", "Número NFS-e", "Número Rps"};
  const char* rotulos[3] = {"Nº", "Nº NFS-e", "Rps"};
  const char* nomes[3] = {"Numero", "NumeroNFSe", "NumeroRps"};
  for (int i = 0; i < 3; ++i) {
    auto* caixa = new QGroupBox(QString::fromUtf8(titulos[i]));
    caixa->setObjectName(QStringLiteral("grp%1").arg(QString::fromLatin1(nomes[i])));
    auto* l = new QHBoxLayout(caixa);
    chkNumero_[i] = new QCheckBox(QStringLiteral("Filtro Ativo"));
    chkNumero_[i]->setObjectName(QStringLiteral("chkFiltro%1").arg(QString::fromLatin1(nomes[i])));
    edNumero_[i] = new QLineEdit;
    edNumero_[i]->setObjectName(QStringLiteral("edtFiltro%1").arg(QString::fromLatin1(nomes[i])));
    edNumero_[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edNumero_[i]));
    l->addWidget(chkNumero_[i]);
    l->addWidget(new QLabel(QString::fromUtf8(rotulos[i])));
    l->addWidget(edNumero_[i]);
    g->addWidget(caixa, 1, i);
    // toggled also fires when the box is changed by code, hence the signal blockers wherever these
    // boxes are reset.
    connect(chkNumero_[i], &QCheckBox::toggled, this, [this, i](bool on) { MarcaFiltroNumero(i, on); });
  }
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertWidget(0, grupo);
  else (new QVBoxLayout(painel))->addWidget(grupo);
  // The quick filter inherited from the base gives way to the filters above. Its label has no name
  // to go by here and is found by its caption, so a change of that text in the base would leave it
  // showing.
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model()))
    m->SetColunas({"NUMERO", "SERIE", "NUMERONFSE", "NOMETOMADOR", "DATAEMISSAO", "VALORSERVICO", "STATUS"});
}

// Reacts to a number filter being switched on or off. On, it resets the other filters and disables
// their groups, leaving just its own; off, it enables the groups again but does not bring back the
// earlier choices.
void TForm_Cadastro_NFSe::MarcaFiltroNumero(int qual, bool marcado) {
  if (marcado) {
    // A number stands alone: every other filter goes back to its start and waits.
    for (int i = 0; i < 3; ++i) {
      if (i == qual) continue;
      // Without the blocker, unticking a neighbour would call this method again with `marcado`
      // false and enable the groups in the middle of the change.
      const QSignalBlocker b(chkNumero_[i]);
      chkNumero_[i]->setChecked(false);
    }
    cbStatus_->setCurrentIndex(0);
    cbTipo_->setCurrentIndex(0);
    dtInicio_->setDate(QDate::currentDate().addDays(-2));
    dtFim_->setDate(QDate::currentDate());
    // Clears the box of the chosen filter too, so its number is typed after the filter is ticked.
    for (auto* e : edNumero_) e->clear();
    chkData_->setChecked(false);
  }
  for (auto* grupo : PainelPesquisa()->findChildren<QGroupBox*>()) {
    // The outer group is skipped because disabling a parent in Qt disables its children, and the
    // chosen number's own box would go with it.
    if (grupo->objectName() == QStringLiteral("grpDadosFiscais")) continue;
    grupo->setEnabled(!marcado || grupo->isAncestorOf(chkNumero_[qual]));
  }
}

// Puts the filters back to their starting state without searching. The period becomes the last two
// days and today: on the 10th, from the 8th to the 10th.
void TForm_Cadastro_NFSe::LimpaFiltroTela() {
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker b(chkNumero_[i]);
    chkNumero_[i]->setChecked(false);
    edNumero_[i]->clear();
  }
  cbStatus_->setCurrentIndex(0);
  cbTipo_->setCurrentIndex(0);
  dtInicio_->setDate(QDate::currentDate().addDays(-2));
  dtFim_->setDate(QDate::currentDate());
  // The date filter is switched on the first time alone, remembered by a property on the box
  // itself. Later resets renew the dates but leave the tick as the user had it.
  if (!chkData_->property("iniciado").toBool()) {
    chkData_->setChecked(true);
    chkData_->setProperty("iniciado", true);
  }
  for (auto* grupo : PainelPesquisa()->findChildren<QGroupBox*>()) grupo->setEnabled(true);
}

namespace {
// A search shows this many notes at once, the rest a page at a time as the user asks, by number.
constexpr int kNFSePorPagina = 500;
// Numbers can repeat between series, so the key breaks the tie. Without it, notes of equal number
// would have no fixed order, and a page could repeat or miss one at its edge.
const std::vector<std::string> kOrdemPesquisa{"NUMERO", "CODIGO"};
}  // namespace

// Reads the first page under the filters on the screen and returns whether a note was found. It
// keeps the SQL, the totals and the reading position, from which MaisNFSe() continues.
bool TForm_Cadastro_NFSe::Pesquisar() {
  FiltrosPesquisaNFSe f;
  if (chkData_->isChecked()) {
    const QDate i = dtInicio_->date(), t = dtFim_->date();
    f.emissao = {{qv::data::Date(i.year(), i.month(), i.day()), qv::data::Date(t.year(), t.month(), t.day())}};
  }
  // -1 stands for "Todas" in both the status and the type.
  f.status = cbStatus_->currentData().toInt();
  f.tipo = cbTipo_->currentData().toInt();
  // A ticked filter passes its text on even when empty; it is FiltraPesquisaNFSe() that answers
  // with a warning. An unticked one leaves the optional without a value.
  std::optional<std::string>* numeros[3] = {&f.numero, &f.numeroNFSe, &f.numeroRps};
  for (int i = 0; i < 3; ++i)
    if (chkNumero_[i]->isChecked()) *numeros[i] = edNumero_[i]->text().toStdString();
  TNFSe pesquisa;
  // A search refused below leaves nothing to read on.
  sqlPesquisa_.clear();
  if (const auto aviso = FiltraPesquisaNFSe(pesquisa, f)) {
    API::Mensagem(*aviso, TmAdvertencia);
    // Takes the user to the number that cannot be searched: an empty box, or one with 0, converts
    // to 0.
    for (int i = 0; i < 3; ++i)
      if (chkNumero_[i]->isChecked() && edNumero_[i]->text().toLongLong() <= 0) edNumero_[i]->setFocus();
    return false;
  }
  SetStatus(QStringLiteral("Pesquisando"));
  {
    qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
    PageControl()->setCurrentWidget(AbaPesquisa());
    // The page is read into a dataset of its own, so that the list on the screen is replaced after
    // the reading has succeeded and not before.
    qv::data::DataSet lido;
    const std::string sql = pesquisa.SqlPesquisa();
    // The position belongs to the former search and must go back to the start before the first
    // page is read.
    posicaoPagina_.Reinicia();
    const auto total = qv::reports::TConsulta().ExecutaPagina(lido, sql, kOrdemPesquisa, kNFSePorPagina, posicaoPagina_);
    // Kept after the reading and not before it: if the query throws, sqlPesquisa_ stays empty and
    // MaisNFSe() has nothing to continue.
    sqlPesquisa_ = sql;
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
    // A list row left open is given up first, as the rows are about to be emptied.
    if (EmEdicao(cdsPesquisa)) cdsPesquisa.Cancel();
    cdsPesquisa.EmptyDataSet();
    AcrescentaLinhas(lido);
    barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
    if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  }
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// Adds the next page to the list. It does nothing without a search, or once the rows listed reach
// a final total; while the total is partial, reaching it does not prove the end, so another
// reading is tried.
void TForm_Cadastro_NFSe::MaisNFSe() {
  if (sqlPesquisa_.empty() || !cdsPesquisa.Active() ||
      (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return;
  qv::data::DataSet lido;
  {
    qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
    const auto total =
        qv::reports::TConsulta().ExecutaPagina(lido, sqlPesquisa_, kOrdemPesquisa, kNFSePorPagina, posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  if (EmEdicao(cdsPesquisa)) cdsPesquisa.Cancel();
  const int antes = cdsPesquisa.RecordCount();
  AcrescentaLinhas(lido);
  // The cursor goes to the first of the added rows: with 500 listed and more arriving, to row 501.
  // When nothing came, it stays where it was.
  if (cdsPesquisa.RecordCount() > antes) cdsPesquisa.SetRecNo(antes + 1);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
}

QString TForm_Cadastro_NFSe::TextoPagina() const { return barraPagina_->Texto(); }

// Appends a page to the list, matching columns by name. Both the first page and the following ones
// pass through here, so their rows are treated alike.
void TForm_Cadastro_NFSe::AcrescentaLinhas(qv::data::DataSet& lido) {
  if (!lido.Active()) return;
  // The grid is held still while the rows go in, so that it does not follow the cursor through
  // each append.
  cdsPesquisa.DisableControls();
  for (lido.First(); !lido.Eof(); lido.Next()) {
    cdsPesquisa.Append();
    for (int i = 0; i < lido.FieldCount(); ++i)
      if (auto* c = cdsPesquisa.FindField(lido.Fields(i).FieldName())) c->SetValue(lido.Fields(i).Value());
    // The text is written after the copy because it is derived from two columns: the situation
    // alone does not tell a note issued on the municipality's site. Estreito names the field in
    // question if the number does not fit an int.
    cdsPesquisa.FieldByName("STATUS").SetValue(Variant(std::string(TextoStatusNFSe(
        qv::text::Estreito<int>(Inteiro(lido.FieldByName("SITUACAO")), "SITUACAO"), qv::text::Estreito<int>(Inteiro(lido.FieldByName("EMISSAOSITE")), "EMISSAOSITE")))));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
}

// Searches again with the filters as they stand and returns to the note. A note whose new status
// no longer meets the filters will not be among the rows.
void TForm_Cadastro_NFSe::Relocaliza(std::int64_t codigo) {
  Pesquisar();
  PosicionaGrid(codigo);
}

// ---- the note ----

void TForm_Cadastro_NFSe::MontaCabecalho() {
  // Builds the header in three columns of editors bound to cdsDados, with the totals beneath them.
  // What the handlers below change is written to the dataset and not to the boxes, so the editors
  // show what will be saved.
  auto* pagina = PaginaDados();
  auto* grade = new QGridLayout;
  auto* esquerda = new QFormLayout;
  auto* meio = new QFormLayout;
  auto* direita = new QFormLayout;
  edSerie_ = EditorLigado<DbEdit>("edtSerie", cdsDados, "SERIE");
  edSerie_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edSerie_));
  // A new note's series can be changed, and its number then has to follow, since the numbering is
  // per series. Text that is no number asks for series -1, and both the series and the number are
  // written back as GeraSerieNumero() returns them. Outside an insertion, or with the box locked,
  // nothing happens.
  connect(edSerie_, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      if (!Incluindo || edSerie_->isReadOnly() || !EmEdicao(cdsDados)) return;
      bool ok = false;
      const int serie = edSerie_->text().toInt(&ok);
      const auto n = TNFSe::GeraSerieNumero(ok ? serie : -1);
      Poe(cdsDados, "SERIE", Variant(std::to_string(n[0])));
      Poe(cdsDados, "NUMERO", Variant(n[1]));
    });
  });
  esquerda->addRow(QStringLiteral("Número Interno"), SoLeitura(EditorLigado<DbEdit>("edtNumero", cdsDados, "NUMERO")));
  esquerda->addRow(QStringLiteral("Série"), edSerie_);
  auto* site = EditorLigado<DbCheckBox>("chkEmissaoSite", cdsDados, "EMISSAOSITE");
  site->setText(QStringLiteral("Emitida pelo site da Prefeitura"));
  auto* numeroNFSe = EditorLigado<DbEdit>("edtNumeroNFSe", cdsDados, "NUMERONFSE");
  auto* protocolo = EditorLigado<DbEdit>("edtProtocolo", cdsDados, "PROTOCOLO");
  // The NFS-e number and the verification code are typed by hand for a note issued on the
  // municipality's site and are read-only otherwise. The call below gives the unticked state
  // before the first signal.
  auto sitePoe = [numeroNFSe, protocolo](bool on) {
    numeroNFSe->setReadOnly(!on);
    protocolo->setReadOnly(!on);
  };
  connect(site, &QCheckBox::toggled, this, sitePoe);
  sitePoe(false);
  esquerda->addRow(QString(), site);
  esquerda->addRow(QStringLiteral("Número NFSE"), numeroNFSe);
  esquerda->addRow(QStringLiteral("Cód. Verificação / Chave"), protocolo);
  auto* finalidade = Combo("cmbFinalidade", cdsDados, "TIPONFSE", cdsTipo_);
  // Shown but not chosen here: a note becomes a substitution through NovaSubstituta(), which also
  // records the note it replaces.
  finalidade->setEnabled(false);
  esquerda->addRow(QStringLiteral("Finalidade da Emissão"), finalidade);
  meio->addRow(QStringLiteral("Data Emissão"), EditorLigado<qv::core::gui::DbDateEdit>("edtDataEmissao", cdsDados, "DATAEMISSAO"));
  // The nature and the place take the room of their usual texts ("TRIBUTAÇÃO NO MUNICÍPIO",
  // "OPERAÇÃO INTERESTADUAL"), which were cut; the longer ones show whole in the open list.
  auto* natureza = Combo("cmbNatureza", cdsDados, "NATUREZA", cdsNatureza_);
  natureza->setMinimumContentsLength(18);
  meio->addRow(QStringLiteral("Natureza da Emissão"), natureza);
  auto* local = Combo("cmbLocalPrestacao", cdsDados, "LOCALDESTINOOPER", cdsLocal_);
  local->setMinimumContentsLength(18);
  meio->addRow(QStringLiteral("Local da Prestação"), local);
  auto* uf = EditorLigado<DbEdit>("edtUF", cdsDados, "UF");
  qv::core::gui::Maiusculas(uf);
  auto* municipio = EditorLigado<DbEdit>("edtCodMunicipio", cdsDados, "CODMUNICIPIO");
  auto* pais = EditorLigado<DbEdit>("edtCodPais", cdsDados, "CODPAIS");
  auto* nomeMunicipio = EditorLigado<DbEdit>("edtMunicipio", cdsDados, "MUNICIPIO");
  qv::core::gui::Maiusculas(nomeMunicipio);
  meio->addRow(QStringLiteral("UF da Prestação"), uf);
  meio->addRow(QStringLiteral("Município da Prest."), municipio);
  meio->addRow(QStringLiteral("País"), pais);
  meio->addRow(QStringLiteral("Município"), nomeMunicipio);
  // Swaps two pairs of fields: state and municipality code for a service within the country,
  // country code and municipality name for one abroad. The labels are hidden along with their
  // editors, or they would stay alone on their rows.
  auto mostraLocal = [uf, municipio, pais, nomeMunicipio, meio](int local) {
    const bool exterior = local == kLocalExterior;
    for (QWidget* w : {static_cast<QWidget*>(uf), static_cast<QWidget*>(municipio)}) {
      w->setVisible(!exterior);
      if (auto* r = meio->labelForField(w)) r->setVisible(!exterior);
    }
    for (QWidget* w : {static_cast<QWidget*>(pais), static_cast<QWidget*>(nomeMunicipio)}) {
      w->setVisible(exterior);
      if (auto* r = meio->labelForField(w)) r->setVisible(exterior);
    }
  };
  // activated answers a choice made by the user and not a change made by code, so loading a stored
  // note does not overwrite its place with the company's.
  connect(local, &QComboBox::activated, this, [this, mostraLocal] {
    qv::ui::guarded([this, mostraLocal] {
      const int valor = qv::text::Estreito<int>(Inteiro(cdsDados.FieldByName("LOCALDESTINOOPER")), "LOCALDESTINOOPER");
      mostraLocal(valor);
      if (valor == 1 || valor == 2) Poe(cdsDados, "CODPAIS", Variant(1058));
      // Code 1 takes the state and municipality of the company. Code 2 just sets the country and
      // leaves the place as it is, for the user to fill in.
      if (valor == 1) {
        auto* dao = qv::core::TDAOConexao::Instancia();
        Poe(cdsDados, "UF", Variant(dao ? dao->CampoEmpresa("UF") : std::string()));
        // The code is reduced to its digits before the conversion; with no digits left, or no
        // connection object, the field becomes null and not 0.
        const auto codigo = dao ? qv::text::SoDigitos(dao->CampoEmpresa("CODMUNICIPIO")) : std::string();
        Poe(cdsDados, "CODMUNICIPIO",
            codigo.empty() ? Variant() : Variant(qv::text::InteiroCampo<std::int64_t>(codigo, "CODMUNICIPIO")));
      }
    });
  });
  mostraLocal(1);

  // The user types the external code (CODEXTOMADOR), but the note is tied to the person by
  // CODTOMADOR, which is what Salvar() checks. The look-up is what keeps the two in step.
  edTomador_ = EditorLigado<DbEdit>("edtCodTomador", cdsDados, "CODEXTOMADOR");
  direita->addRow(QStringLiteral("Tomador"), ComBotao(edTomador_, "btnPesquisaTomador", [this](bool botao) {
                    PesquisaTomador(Variant(edTomador_->text().toStdString()), botao);
                  }));
  direita->addRow(QString(), SoLeitura(EditorLigado<DbEdit>("edtNomeTomador", cdsDados, "NOMETOMADOR")));
  edIntermediario_ = EditorLigado<DbEdit>("edtCodIntermediario", cdsDados, "CODEXINTERMEDIARIO");
  direita->addRow(QStringLiteral("Intermediário"),
                  ComBotao(edIntermediario_, "btnPesquisaIntermediario", [this](bool botao) {
                    PesquisaIntermediario(Variant(edIntermediario_->text().toStdString()), botao);
                  }));
  direita->addRow(QString(), SoLeitura(EditorLigado<DbEdit>("edtNomeIntermediario", cdsDados, "NOMEINTERMEDIARIO")));
  // A code typed away leaves no person behind it: what is saved is what is seen.
  connect(edTomador_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) qv::ui::guarded([this] { Limpa(cdsDados, {"CODTOMADOR", "CODEXTOMADOR", "NOMETOMADOR"}); });
  });
  connect(edIntermediario_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.trimmed().isEmpty())
      qv::ui::guarded([this] { Limpa(cdsDados, {"CODINTERMEDIARIO", "CODEXINTERMEDIARIO", "NOMEINTERMEDIARIO"}); });
  });
  auto* rps = new QGroupBox(QStringLiteral("RPS (Recibo Provisório de Serviço)"));
  {
    auto* l = new QFormLayout(rps);
    l->addRow(QStringLiteral("Número"), EditorLigado<DbEdit>("edtNumeroRps", cdsDados, "NUMERORPS"));
    l->addRow(QStringLiteral("Série"), EditorLigado<DbEdit>("edtSerieRps", cdsDados, "SERIERPS"));
  }
  direita->addRow(rps);
  auto* valores = new QGroupBox(QStringLiteral("Valores da NFS-e"));
  {
    auto* l = new QGridLayout(valores);
    // Six to a row: the totals and the ISS withholding take two rows across the page at 1024 px.
    constexpr int kPorLinha = 6;
    // Each value takes two grid columns, label and editor: row n / 6, columns (n % 6) * 2 and the
    // next. "Valor PIS", with n = 6, opens the second row at columns 0 and 1; the withholding,
    // with n = 10, lands on that row at columns 8 and 9.
    int n = 0;
    for (auto [rotulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Valor Serviço", "VALORSERVICO"}, {"Deduções", "VALORDEDUCAO"}, {"Base Cálculo", "BASECALCULO"},
             {"Aliq. ISS", "ALIQUOTAISS"}, {"Valor ISS", "VALORISS"}, {"Base PIS", "BCPIS"},
             {"Valor PIS", "VALORPIS"}, {"Base COFINS", "BCCOFINS"}, {"Valor COFINS", "VALORCOFINS"},
             {"Valor Líquido", "VALORLIQUIDO"}}) {
      auto* e = EditorLigado<DbNumberEdit>((std::string("edtTotal") + campo).c_str(), cdsDados, campo);
      // Read-only because these are sums: CalculaTotalNFSe() rewrites them from the lines, and a
      // typed value would be lost.
      e->setReadOnly(true);
      l->addWidget(new QLabel(QString::fromUtf8(rotulo)), n / kPorLinha, (n % kPorLinha) * 2);
      l->addWidget(e, n / kPorLinha, (n % kPorLinha) * 2 + 1);
      ++n;
    }
    auto* retido = Combo("cmbIssRetido", cdsDados, "ISSRETIDO", cdsSimNao_);
    // Also derived: the header says "S" as soon as one line withholds the ISS.
    retido->setEnabled(false);
    // "Sim" or "Não": as wide as that, leaving the width to the values beside it.
    retido->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    retido->setMinimumContentsLength(4);
    l->addWidget(new QLabel(QStringLiteral("ISS Retido")), n / kPorLinha, (n % kPorLinha) * 2);
    l->addWidget(retido, n / kPorLinha, (n % kPorLinha) * 2 + 1);
    // The boxes share the width alike, so that none cuts a value a wider one would show whole.
    for (int c = 0; c < kPorLinha; ++c) l->setColumnStretch(c * 2 + 1, 1);
  }
  grade->addLayout(esquerda, 0, 0);
  grade->addLayout(meio, 0, 1);
  grade->addLayout(direita, 0, 2);
  grade->addWidget(valores, 1, 0, 1, 3);
  if (auto* caixa = qobject_cast<QBoxLayout*>(pagina->layout())) caixa->insertLayout(0, grade);
  else pagina->setLayout(grade);
  // The reform's group of a note of the national standard, on a page of its own beside the header's.
  if (auto* paginas = PaginasDados()) {
    // The panel exists only where the base offers the header's pages, so its uses elsewhere check
    // the pointer first.
    painelIbsCbs_ = new TPainelIbsCbsNFSe(*this, paginas);
    paginas->addTab(painelIbsCbs_, QStringLiteral("IBS/CBS"));
  }
}

// Runs when a new note is opened, typed here or handed over already built. It empties the former
// lines, numbers the note, fills in the defaults and shows the list of lines.
void TForm_Cadastro_NFSe::Inserindo() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Inserindo();
  edSerie_->setReadOnly(false);
  // A built note the window came holding is the new one, with its lines.
  const bool montada = NovoMontado();
  if (cdsItens.Active() && !montada) cdsItens.EmptyDataSet();
  bool primeira = false;
  // The callback is called when the company has no numbering to continue and asks the user for the
  // first number; `primeira` remembers that it ran. An empty result means that the user gave up.
  const auto numeros = NumeraNovaNFSe([this, &primeira](int serie) {
    primeira = true;
    return qv::nfe::NumeracaoInicial(this, kNumeracaoNFSe, serie);
  });
  // Giving up the first note's numbering gives up the note.
  if (!numeros) {
    // The insertion just begun is undone before leaving; SilentAbort then stops the caller without
    // a further message.
    CancelaEdicao();
    throw SilentAbort();
  }
  const auto serie = Variant(std::to_string(numeros->serie));
  Poe(cdsDados, "SERIE", serie);
  Poe(cdsDados, "NUMERO", Variant(numeros->numero));
  // The NFS-e number starts out equal to the internal one. It is kept as text, as are the series,
  // while NUMERO and NUMERORPS are written as numbers.
  Poe(cdsDados, "NUMERONFSE", Variant(std::to_string(numeros->numero)));
  Poe(cdsDados, "SERIERPS", Variant(std::to_string(numeros->serieRps)));
  Poe(cdsDados, "NUMERORPS", Variant(numeros->numeroRps));
  // Where the first number was just asked, its series was settled in that window and is locked
  // here. Otherwise it can be changed, and the box's handler fetches the matching number.
  edSerie_->setReadOnly(primeira);
  // A note built elsewhere came with its header's defaults and its origin's values.
  if (!montada)
    PreencheCabecalhoNovaNFSe(cdsDados, LePadroesNovaNFSe(origem.codigo > 0 ? origem.tipo : nullptr));
  // A regular note, of no government purchase, as the reform's group starts.
  for (const char* campo : {"FINALIDADEIBSCBS", "ENTEGOVERNAMENTAL", "TIPOOPERACAOIBSCBS"})
    if (cdsDados.FieldByName(campo).IsNull()) Poe(cdsDados, campo, Variant(std::int64_t{0}));
  // A built note takes its reform codes from its first service, as a line typed here gives them.
  if (montada && painelIbsCbs_ && cdsItens.Active() && !cdsItens.IsEmpty()) {
    // The codes come from the service's register and not from the line. If the service cannot be
    // read, the note goes on without them.
    cdsItens.First();
    auto servico = qv::core::TRegistroClasses::CriaOuGenerica("TServico");
    if (Inteiro(cdsItens.FieldByName("CODSERVICO")) > 0 && servico->Read(cdsItens.FieldByName("CODSERVICO").AsString()))
      painelIbsCbs_->DoServico(servico->GetCampo("CINDOP").AsString(), servico->GetCampo("CSTIBSCBS").AsString(),
                               servico->GetCampo("CCLASSTRIB").AsString());
  }
  MostraBotoesItens(false);
}

// Opens a stored note. Its series is locked because its number was drawn from it, and a pending
// origin is dropped so that saving this note does not mark a document that belonged to another
// insertion.
void TForm_Cadastro_NFSe::Editando() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Editando();
  edSerie_->setReadOnly(true);
  origem.codigo = 0;
  MostraBotoesItens(false);
}

// Finds the taker by typed code or by the search button and writes it to the header. Empty or
// non-numeric text is looked up as 0. The result may be null, and is passed on as such.
void TForm_Cadastro_NFSe::PesquisaTomador(const Variant& codigo, bool botao) {
  const auto n = codigo.IsEmptyOrNull() ? 0 : qv::data::ParseInteiro(codigo.AsString()).value_or(0);
  auto pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("CLIENTE", n, botao);
  GravaTomadorNFSe(cdsDados, pessoa.get());
}

// Works as PesquisaTomador() does, but writes the three fields here. When nobody is found or
// chosen, they are cleared together, so that no key remains under an empty name.
void TForm_Cadastro_NFSe::PesquisaIntermediario(const Variant& codigo, bool botao) {
  const auto n = codigo.IsEmptyOrNull() ? 0 : qv::data::ParseInteiro(codigo.AsString()).value_or(0);
  auto pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("CLIENTE", n, botao);
  if (!pessoa) return Limpa(cdsDados, {"CODINTERMEDIARIO", "CODEXINTERMEDIARIO", "NOMEINTERMEDIARIO"});
  Poe(cdsDados, "CODINTERMEDIARIO", pessoa->GetCampo("CODIGO"));
  Poe(cdsDados, "CODEXINTERMEDIARIO", pessoa->GetCampo("CODIGOEXTERNO"));
  Poe(cdsDados, "NOMEINTERMEDIARIO", pessoa->GetCampo("NOME"));
}

// ---- the lines ----

namespace {
// Captions and their editors in `colunas` pairs side by side, filled across and then down: a long
// page of fields kept short. Each caption names the editor after it on its row, as the grid's
// pairing of captions and inputs reads it.
class EmColunas {
 public:
  // The grid is given to the page on creation and belongs to it. This object just counts positions
  // and can be destroyed once the rows are in.
  EmColunas(QWidget* pagina, int colunas) : grade_(new QGridLayout(pagina)), colunas_(colunas) {}
  void addRow(const QString& rotulo, QWidget* campo) {
    auto* legenda = new QLabel(rotulo);
    // With three columns, the fifth field (n_ = 4) goes to row 1, its caption in grid column 2 and
    // its editor in column 3.
    const int linha = n_ / colunas_, coluna = (n_ % colunas_) * 2;
    grade_->addWidget(legenda, linha, coluna);
    grade_->addWidget(campo, linha, coluna + 1);
    grade_->setColumnStretch(coluna + 1, 1);
    grade_->setRowStretch(linha, 0);
    // The spare height is moved to the row after the last one, so the filled rows stay together at
    // the top. The row that held it before gets 0 back on the line above when it is filled.
    grade_->setRowStretch(linha + 1, 1);
    ++n_;
  }

 private:
  QGridLayout* grade_;
  int colunas_;
  int n_ = 0;
};
}  // namespace

void TForm_Cadastro_NFSe::MontaItens() {
  // The lines have their own buttons on their page, not the item bar.
  if (BarraItens()) BarraItens()->hide();
  auto* itens = AbaItens();
  auto* botoes = new QHBoxLayout;
  // Captions, names and actions share the index of botoesItem_. MostraBotoesItens() relies on the
  // order as well: the first three belong to the list, the last two to an open line.
  const char* legendas[5] = {"Adicionar", "Alterar", "Excluir", "Gravar", "Cancelar"};
  const char* nomes[5] = {"btnAdicionarItem", "btnAlterarItem", "btnExcluirItem", "btnGravarItem", "btnCancelarItem"};
  void (TForm_Cadastro_NFSe::*acoes[5])() = {&TForm_Cadastro_NFSe::AdicionarItem, &TForm_Cadastro_NFSe::AlterarItem,
                                             &TForm_Cadastro_NFSe::ExcluirItem, &TForm_Cadastro_NFSe::GravarItem,
                                             &TForm_Cadastro_NFSe::CancelarItem};
  for (int i = 0; i < 5; ++i) {
    botoesItem_[i] = new QPushButton(QString::fromUtf8(legendas[i]));
    botoesItem_[i]->setObjectName(QString::fromLatin1(nomes[i]));
    auto f = acoes[i];
    connect(botoesItem_[i], &QPushButton::clicked, this, [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); });
    botoes->addWidget(botoesItem_[i]);
  }
  botoes->addStretch(1);
  // Above the line's pages, so "Gravar" and "Cancelar" are at hand on whichever page is open.
  if (auto* caixa = qobject_cast<QBoxLayout*>(AbaDados()->layout()))
    caixa->insertLayout(caixa->indexOf(PaginasItens()), botoes);
  else if (auto* pagina = qobject_cast<QBoxLayout*>(itens->layout()))
    pagina->insertLayout(0, botoes);
  // The base's double click is taken off, so a line is opened by "Alterar", with the checks made
  // there.
  disconnect(GridItens(), &QTableView::doubleClicked, this, nullptr);
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(GridItens()->model()))
    m->SetColunas({"CONTROLE", "CODIGOEXTERNOSERVICO", "DESCRICAOSERVICO", "CODFEDERAL", "VALORLIQUIDO"});

  auto* editor = new QTabWidget(AbaDadosItem());
  editor->setObjectName(QStringLiteral("pgcItem"));
  (new QVBoxLayout(AbaDadosItem()))->addWidget(editor);
  // Held by pointer so that `dados` and `deducoes` stay valid while the vector grows. The helpers
  // go at the end of the method; the pages they filled belong to the tab widget.
  std::vector<std::unique_ptr<EmColunas>> paginas;
  auto pagina = [editor, &paginas](const char* nome, const char* titulo, int colunas) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(nome));
    editor->addTab(p, QString::fromUtf8(titulo));
    return paginas.emplace_back(std::make_unique<EmColunas>(p, colunas)).get();
  };
  // Recalculates the line when the box is left or Enter is pressed. The state is tested first
  // because CalculaValorServicoNFSe() opens a line that is not being edited, and merely passing
  // through a box must not do that.
  auto calcula = [this](QLineEdit* e) {
    connect(e, &QLineEdit::editingFinished, this, [this] {
      qv::ui::guarded([this] {
        if (EmEdicao(cdsItens)) CalculaValorServicoNFSe();
      });
    });
    return e;
  };
  // For values that come from the service's register or from the calculation, which a typed value
  // would contradict.
  auto leitura = [](QLineEdit* e) {
    e->setReadOnly(true);
    return e;
  };
  // The line's pages in three columns: at 1024×640 the tallest of them sets the lines' height, and
  // in one column it pushed the form past the window's foot.
  auto* dados = pagina("tsItemDados", "Dados", 3);
  edServico_ = EditorLigado<DbEdit>("edtCodigoServico", cdsItens, "CODIGOEXTERNOSERVICO");
  dados->addRow(QStringLiteral("Serviço"), ComBotao(edServico_, "btnPesquisaServico", [this](bool botao) {
                  PesquisaServico(Variant(edServico_->text().toStdString()), botao);
                }));
  dados->addRow(QStringLiteral("Descrição"), leitura(EditorLigado<DbEdit>("edtDescricaoServico", cdsItens, "DESCRICAOSERVICO")));
  dados->addRow(QStringLiteral("Complemento"), EditorLigado<DbEdit>("edtDescricaoComplementar", cdsItens, "DESCRICAOCOMPLEMENTAR"));
  dados->addRow(QStringLiteral("CNAE"), leitura(EditorLigado<DbEdit>("edtCnae", cdsItens, "CNAECODIGO")));
  dados->addRow(QStringLiteral("Cód. Municipal"), leitura(EditorLigado<DbEdit>("edtCodMunicipal", cdsItens, "CODMUNICIPAL")));
  dados->addRow(QStringLiteral("Cód. Federal"), leitura(EditorLigado<DbEdit>("edtCodFederal", cdsItens, "CODFEDERAL")));
  dados->addRow(QStringLiteral("Quantidade"), calcula(EditorLigado<DbNumberEdit>("edtQuantidade", cdsItens, "QUANTIDADE")));
  dados->addRow(QStringLiteral("Valor Unitário"), calcula(EditorLigado<DbNumberEdit>("edtValorServico", cdsItens, "VALORSERVICO")));
  dados->addRow(QStringLiteral("Base ISS"), leitura(EditorLigado<DbNumberEdit>("edtBaseCalculo", cdsItens, "BASECALCULO")));
  dados->addRow(QStringLiteral("Alíquota ISS"), calcula(EditorLigado<DbNumberEdit>("edtAliquota", cdsItens, "ALIQUOTA")));
  dados->addRow(QStringLiteral("Valor ISS"), leitura(EditorLigado<DbNumberEdit>("edtValorIss", cdsItens, "VALORISS")));
  dados->addRow(QStringLiteral("Valor Líquido"), leitura(EditorLigado<DbNumberEdit>("edtValorLiquido", cdsItens, "VALORLIQUIDO")));
  auto* retido = Combo("cmbItemIssRetido", cdsItens, "ISSRETIDO", cdsSimNao_);
  // The withheld ISS leaves the net value, so the choice alone has to recalculate the line. With
  // 100.00 of service, 5.00 of ISS and nothing else deducted, the net is 95.00 with "Sim" and
  // 100.00 with "Não".
  connect(retido, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { CalculaValorServicoNFSe(); }); });
  dados->addRow(QStringLiteral("Iss Retido"), retido);
  // The service's NBS, as its register names it (the national standard's cNBS).
  dados->addRow(QStringLiteral("NBS"), leitura(EditorLigado<DbEdit>("edtCodigoNbs", cdsItens, "CODIGONBS")));
  auto* deducoes = pagina("tsItemDeducoes", "Deduções", 3);
  for (auto [rotulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Deduções", "VALORDEDUCAO"}, {"IR", "VALORIR"}, {"INSS", "VALORINSS"},
           {"Desc. Incondicionado", "DESCONTOINCONDICIONADO"}, {"Desc. Condicionado", "DESCONTOCONDICIONADO"},
           {"Outras Retenções", "OUTRASRETENCOES"}, {"CSLL", "VALORCSLL"}})
    deducoes->addRow(QString::fromUtf8(rotulo),
                     calcula(EditorLigado<DbNumberEdit>((std::string("edt") + campo).c_str(), cdsItens, campo)));
  deducoes->addRow(QStringLiteral("CST PIS"), calcula(EditorLigado<DbNumberEdit>("edtCstPis", cdsItens, "CSTPIS")));
  // The base can be typed but holds just while the rate is 0 or less. With a rate above 0 it is
  // worked out again: quantity 2 at 100.00, less 10.00 of deductions, gives 190.00 whatever was
  // typed. The COFINS base below follows the same rule.
  deducoes->addRow(QStringLiteral("Base PIS"), calcula(EditorLigado<DbNumberEdit>("edtBasePis", cdsItens, "BASEPIS")));
  deducoes->addRow(QStringLiteral("Alíquota PIS"), calcula(EditorLigado<DbNumberEdit>("edtAliquotaPis", cdsItens, "ALIQUOTAPIS")));
  deducoes->addRow(QStringLiteral("Valor PIS"), leitura(EditorLigado<DbNumberEdit>("edtValorPis", cdsItens, "VALORPIS")));
  deducoes->addRow(QStringLiteral("CST COFINS"), calcula(EditorLigado<DbNumberEdit>("edtCstCofins", cdsItens, "CSTCOFINS")));
  deducoes->addRow(QStringLiteral("Base COFINS"), calcula(EditorLigado<DbNumberEdit>("edtBaseCofins", cdsItens, "BASECOFINS")));
  deducoes->addRow(QStringLiteral("Alíquota COFINS"),
                   calcula(EditorLigado<DbNumberEdit>("edtAliquotaCofins", cdsItens, "ALIQUOTACOFINS")));
  deducoes->addRow(QStringLiteral("Valor COFINS"), leitura(EditorLigado<DbNumberEdit>("edtValorCofins", cdsItens, "VALORCOFINS")));
  auto* adicionais = pagina("tsItemAdicionais", "Inf Adicionais Item", 1);
  adicionais->addRow(QStringLiteral("Discriminação do conteúdo da NFS-e"),
                     EditorLigado<DbMemo>("memDescricao", cdsItens, "DESCRICAO"));
  adicionais->addRow(QStringLiteral("Exigibilidade Iss"),
                     Combo("cmbExigibilidade", cdsItens, "EXIGIBILIDADEISS", cdsExigibilidade_));
  auto* ufIncidencia = EditorLigado<DbEdit>("edtUFIncidencia", cdsItens, "UFINCIDENCIA");
  qv::core::gui::Maiusculas(ufIncidencia);
  // The municipality belonged to the former state, so it is cleared as soon as the user types in
  // the state box; the code must then be given again.
  connect(ufIncidencia, &QLineEdit::textEdited, this, [this] {
    qv::ui::guarded([this] {
      if (EmEdicao(cdsItens)) Campo(cdsItens, "CODMUNINCIDENCIA").Clear();
    });
  });
  adicionais->addRow(QStringLiteral("UF de incidência"), ufIncidencia);
  adicionais->addRow(QStringLiteral("Mun de incidência"),
                     EditorLigado<DbEdit>("edtMunIncidencia", cdsItens, "CODMUNINCIDENCIA"));
  // The lines' pages count only while shown: the line's editors, kept behind their tab while the list
  // shows, would otherwise set the lines' height and push the form past the window's foot at 1024×640.
  qv::ui::sizeToCurrentPage(PaginasItens());
  MostraBotoesItens(false);
}

bool TForm_Cadastro_NFSe::ItemAberto() const { return EmEdicao(cdsItens); }

// Switches between the list of lines and the editor of one line: buttons, grid, tab and header
// pages change together. Each method that opens or closes a line must end here, or the buttons
// would no longer match the state of cdsItens.
void TForm_Cadastro_NFSe::MostraBotoesItens(bool editando) {
  for (int i = 0; i < 3; ++i) botoesItem_[i]->setVisible(!editando);
  for (int i = 3; i < 5; ++i) botoesItem_[i]->setVisible(editando);
  GridItens()->setEnabled(!editando);
  PaginasItens()->setCurrentWidget(editando ? AbaDadosItem() : AbaItens());
  PaginasItens()->setTabVisible(PaginasItens()->indexOf(AbaDadosItem()), editando);
  // While a line is open the header's pages stay out of reach, and the line's editors take their room.
  if (PaginasDados()) PaginasDados()->setVisible(!editando);
}

// The base decides on its bars at each change of page, so the item bar is hidden again after it.
// The group with the fiscal actions appears on the search page alone, as they work on the note
// selected there; the pointer is null until the constructor has made the button.
void TForm_Cadastro_NFSe::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::cxPageControl1Change();
  if (BarraItens()) BarraItens()->hide();
  if (btnEnvio_) btnEnvio_->parentWidget()->setVisible(PageControl()->currentWidget() == AbaPesquisa());
}

// Opens a new line with its defaults and, where the company has set one, its usual service. It
// needs the header in edit and no other line open; otherwise it ends without a message.
void TForm_Cadastro_NFSe::AdicionarItem() {
  if (!cdsItens.Active() || !EmEdicao(cdsDados) || ItemAberto()) throw SilentAbort();
  // Counted before Append(), so that the new row does not enter the count: with three lines, the
  // new one gets number 4. RenumeraItens() keeps the numbers without gaps, which is what makes
  // this number free.
  const int linhas = cdsItens.RecordCount();
  cdsItens.Append();
  try {
    Poe(cdsItens, "CONTROLE", Variant(linhas + 1));
    Poe(cdsItens, "QUANTIDADE", Variant(1));
    Poe(cdsItens, "ALIQUOTA", Variant(5.0));
    Poe(cdsItens, "EXIGIBILIDADEISS", Variant(1));
    // The place of incidence starts as the header's place of service and can be changed on the
    // line's last page.
    Poe(cdsItens, "UFINCIDENCIA", cdsDados.FieldByName("UF").Value());
    Poe(cdsItens, "CODMUNINCIDENCIA", cdsDados.FieldByName("CODMUNICIPIO").Value());
    Poe(cdsItens, "CSTPIS", Variant(1));
    Poe(cdsItens, "CSTCOFINS", Variant(1));
    Poe(cdsItens, "ISSRETIDO", Variant("N"));
    // Amounts start at zero and not null: GravarItem() treats a null unit value as missing, and
    // the boxes show a figure from the start.
    for (const char* v : {"VALORSERVICO", "VALORDEDUCAO", "BASECALCULO", "VALORISS", "VALORLIQUIDO", "VALORPIS",
                          "VALORCOFINS", "VALORINSS", "VALORIR", "VALORCSLL", "OUTRASRETENCOES",
                          "DESCONTOINCONDICIONADO", "DESCONTOCONDICIONADO", "ALIQUOTAPIS", "ALIQUOTACOFINS", "BASEPIS",
                          "BASECOFINS"})
      Poe(cdsItens, v, Variant(0.0));
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocNFSE);
    // The settings hold the service's key, while PesquisaServico() looks up by external code,
    // hence the reading in between. A company without a usual service starts the line with none.
    if (cfg.NFSe().codigoservico() > 0) {
      qv::core::TClasseBase servico("TServico");
      if (servico.Read(std::to_string(cfg.NFSe().codigoservico()))) {
        PesquisaServico(servico.GetCampo("CODIGOEXTERNO"), false);
        CalculaValorPIS();
        CalculaValorCofins();
      }
    }
  } catch (const std::exception&) {
    // A failure while the defaults are filled in drops the whole new row, so no half-filled line
    // is left open behind the message.
    cdsItens.Cancel();
    throw AppError("Verifique o Código CNAE da empresa!");
  }
  MostraBotoesItens(true);
  // The quantity is selected so that typing replaces the 1 placed there.
  if (auto* q = findChild<QLineEdit*>(QStringLiteral("edtQuantidade"))) {
    q->setFocus();
    q->selectAll();
  }
}

// Opens the selected line for editing, provided the note itself is being edited and no line is
// open yet.
void TForm_Cadastro_NFSe::AlterarItem() {
  if (!cdsItens.Active() || cdsItens.IsEmpty() || ItemAberto() || !EmEdicao(cdsDados)) throw SilentAbort();
  cdsItens.Edit();
  MostraBotoesItens(true);
}

void TForm_Cadastro_NFSe::RenumeraItens() {
  int n = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    cdsItens.FieldByName("CONTROLE").SetValue(Variant(++n));
    cdsItens.Post();
  }
}

void TForm_Cadastro_NFSe::ExcluirItem() {
  if (!cdsItens.Active() || cdsItens.IsEmpty() || ItemAberto()) throw SilentAbort();
  const auto controle = Inteiro(cdsItens.FieldByName("CONTROLE"));
  cdsItens.Delete();
  RenumeraItens();
  if (!cdsItens.Locate("CONTROLE", {Variant(controle)})) cdsItens.Last();
  // The header still includes the deleted line until it is summed again.
  CalculaTotalNFSe();
}

// Checks and posts the open line, then totals the note. The order is fixed: first the pending
// code, then the calculation, then the checks on its results, and the totals last.
void TForm_Cadastro_NFSe::GravarItem() {
  if (!ItemAberto()) throw SilentAbort();
  // A service code typed but not yet looked up is resolved now; otherwise the line would be saved
  // with the new code over the former service's data.
  if (edServico_->isModified() &&
      !TomaCodigoDigitado(edServico_, [this](bool b) { PesquisaServico(Variant(edServico_->text().toStdString()), b); }))
    throw SilentAbort();
  // Recalculated here so that the checks below see figures that match the latest quantity, rates
  // and deductions.
  CalculaValorServicoNFSe();
  if (!EmEdicao(cdsItens)) cdsItens.Edit();
  // The line needs a service from the register, with its municipal code, and a unit value. A zero
  // unit value passes this test but is stopped by the net value below.
  if (Texto(cdsItens.FieldByName("CODMUNICIPAL")).empty() || cdsItens.FieldByName("VALORSERVICO").IsNull() ||
      Inteiro(cdsItens.FieldByName("CODSERVICO")) <= 0) {
    API::Valida(AbaDadosItem(), cdsItens);
    throw AppError("Atenção", "Informe o serviço e o valor unitário do item.");
  }
  // The net value must be above zero: deductions or withholdings that use up the service are
  // refused. The line stays open for correction.
  if (cdsItens.FieldByName("VALORLIQUIDO").AsFloat() <= 0) {
    API::Mensagem("Valor do item inválido\r\nInforme um valor positivo!", TmAviso);
    return;
  }
  // A new note may not have its key yet; the line is then tied to it in CalculaTotalNFSe(), which
  // draws the key and writes it to the lines.
  if (auto* f = cdsItens.FindField("CODNOTA"); f && !cdsDados.FieldByName("CODIGO").IsNull())
    f->SetValue(cdsDados.FieldByName("CODIGO").Value());
  // Posted before the totals, which walk through the lines and must find this one with its final
  // values.
  cdsItens.Post();
  CalculaTotalNFSe();
  MostraBotoesItens(false);
}

// Gives up what was typed since the line was opened: a new line disappears, a changed one returns
// to its former values. The header needs no new sum, since an open line enters it on "Gravar".
void TForm_Cadastro_NFSe::CancelarItem() {
  if (ItemAberto()) cdsItens.Cancel();
  MostraBotoesItens(false);
}

// Puts a service on the open line, with its codes, rates and price. A typed code is looked up
// directly, and the search window opens if it is not found; the button goes straight to that
// window. With no service chosen, the line loses the former one's data.
void TForm_Cadastro_NFSe::PesquisaServico(const Variant& codigo, bool botao) {
  if (!ItemAberto()) cdsItens.Edit();
  const auto n = codigo.IsEmptyOrNull() ? 0 : qv::data::ParseInteiro(codigo.AsString()).value_or(0);
  std::unique_ptr<qv::core::TClasseBase> servico;
  if (!botao) {
    servico = std::make_unique<qv::core::TClasseBase>("TServico");
    // The typed code is the external one. A match without a valid key counts as none and leads to
    // the search window.
    servico->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(n));
    if (!servico->Read() || Inteiro(*servico, "CODIGO") <= 0) servico.reset();
  }
  if (!servico) {
    servico = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TServico"));
    if (servico && Inteiro(*servico, "CODIGO") <= 0) servico.reset();
  }
  if (!servico) {
    // Clearing CODSERVICO is what matters for the rules: GravarItem() refuses a line without it.
    Limpa(cdsItens, {"CODSERVICO", "ALIQUOTA", "DESCRICAOSERVICO", "CODFEDERAL", "VALORSERVICO", "ALIQUOTAPIS",
                     "ALIQUOTACOFINS", "BASEPIS", "BASECOFINS", "VALORPIS", "VALORCOFINS"});
    // The line's own figures only: the note's totals pass over every line and would post this one,
    // still open, past its "Gravar" (and past its "Cancelar", which then left it half made). "Gravar"
    // totals the note.
    CalculaValorServicoNFSe();
    return;
  }
  const auto* sistema = qv::app::TSistema::Instancia();
  // The service's own rate counts if it is above 0; a null or a zero falls back to the company's.
  // With 0.65 for the company, a service at 1.65 keeps 1.65 and one at 0 gets 0.65, so a zero in
  // the register does not exempt the service.
  auto taxa = [&](const char* campo, double daEmpresa) {
    const double v = servico->GetCampo(campo).IsEmptyOrNull() ? 0 : servico->GetCampo(campo).AsDouble();
    return v > 0 ? v : daEmpresa;
  };
  // A missing or zero code becomes 1, the same value a new line starts with.
  auto cst = [&](const char* campo) { return std::max<std::int64_t>(Inteiro(*servico, campo), 1); };
  Poe(cdsItens, "CODSERVICO", servico->GetCampo("CODIGO"));
  Poe(cdsItens, "CODIGOEXTERNOSERVICO", servico->GetCampo("CODIGOEXTERNO"));
  Poe(cdsItens, "CODMUNICIPAL", servico->GetCampo("CODMUNICIPAL"));
  Poe(cdsItens, "CODFEDERAL", servico->GetCampo("CODFEDERAL"));
  Poe(cdsItens, "DESCRICAOSERVICO", servico->GetCampo("DESCRICAO"));
  Poe(cdsItens, "DESCRICAOSERVICOFEDERAL", servico->GetCampo("NOMESERVICO"));
  Poe(cdsItens, "ALIQUOTA", servico->GetCampo("ALIQUOTAISS"));
  Poe(cdsItens, "ALIQUOTAPIS", Variant(taxa("ALIQUOTAPIS", sistema ? sistema->AliquotaPis() : 0)));
  Poe(cdsItens, "ALIQUOTACOFINS", Variant(taxa("ALIQUOTACOFINS", sistema ? sistema->AliquotaCofins() : 0)));
  Poe(cdsItens, "CSTPIS", Variant(cst("CSTPIS")));
  Poe(cdsItens, "CSTCOFINS", Variant(cst("CSTCOFINS")));
  Poe(cdsItens, "VALORSERVICO", servico->GetCampo("VALOR"));
  Poe(cdsItens, "CNAE", servico->GetCampo("CNAE"));
  Poe(cdsItens, "CNAECODIGO", servico->GetCampo("CNAETIPO"));
  Poe(cdsItens, "CNAEDESCRICAO", servico->GetCampo("CNAEDESCRICAO"));
  Poe(cdsItens, "CODIGONBS", servico->GetCampo("NBS"));
  Poe(cdsItens, "CINDOPSERVICO", servico->GetCampo("CINDOP"));
  Poe(cdsItens, "CSTIBSCBSSERVICO", servico->GetCampo("CSTIBSCBS"));
  Poe(cdsItens, "CCLASSTRIBSERVICO", servico->GetCampo("CCLASSTRIB"));
  // The note takes its reform codes from its first service, where it has none of its own.
  if (painelIbsCbs_)
    painelIbsCbs_->DoServico(servico->GetCampo("CINDOP").AsString(), servico->GetCampo("CSTIBSCBS").AsString(),
                             servico->GetCampo("CCLASSTRIB").AsString());
  Poe(cdsItens, "ISSRETIDO", servico->GetCampo("ISSRETIDO"));
  const Variant valor = servico->GetCampo("VALOR");
  // The unit price is a provisional base: with a rate above 0 the calculation below replaces it,
  // taking in quantity and deductions. Without a rate the base is cleared, so that the former
  // service's base does not stay on the line.
  Poe(cdsItens, "BASEPIS", cdsItens.FieldByName("ALIQUOTAPIS").AsFloat() > 0 ? valor : Variant());
  Poe(cdsItens, "BASECOFINS", cdsItens.FieldByName("ALIQUOTACOFINS").AsFloat() > 0 ? valor : Variant());
  CalculaValorServicoNFSe();
  if (auto* u = findChild<QLineEdit*>(QStringLiteral("edtValorServico"))) u->setFocus();
}

// The member hides the free function of the same name, hence the full qualification; without it
// the method would call itself. This wrapper and the next two make sure the line is open, since
// the calculation writes into it.
void TForm_Cadastro_NFSe::CalculaValorServicoNFSe() {
  if (!EmEdicao(cdsItens)) cdsItens.Edit();
  qv::servicos::CalculaValorServicoNFSe(cdsItens);
}
// Unlike the calculation of the whole line, the free PIS and COFINS functions do not open the row
// themselves, so it has to be done here.
void TForm_Cadastro_NFSe::CalculaValorPIS() {
  if (!EmEdicao(cdsItens)) cdsItens.Edit();
  qv::servicos::CalculaValorPIS(cdsItens);
}
void TForm_Cadastro_NFSe::CalculaValorCofins() {
  if (!EmEdicao(cdsItens)) cdsItens.Edit();
  qv::servicos::CalculaValorCofins(cdsItens);
}
// Sums the lines into the header. The free function posts the header, and each line as it passes,
// so this method puts the editing states back afterwards.
void TForm_Cadastro_NFSe::CalculaTotalNFSe() {
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  const bool aberta = ItemAberto();
  // The key is drawn from the generator just when the header has none and there is at least one
  // line to tie to it. An empty note therefore uses up no key.
  qv::servicos::CalculaTotalNFSe(cdsDados, cdsItens, [] { return TNFSe().RodaGenerator(); });
  if (aberta && !ItemAberto()) cdsItens.Edit();
  // The totals end by posting the header; it is opened again so that the user can go on typing and
  // the save finds it in edit.
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
}

// ---- saving ----

void TForm_Cadastro_NFSe::Salvar() {
  // An open line is not in the totals yet. The save stops and brings its page to the front, so the
  // user can choose between "Gravar" and "Cancelar".
  if (ItemAberto()) {
    PaginasItens()->setCurrentWidget(AbaDadosItem());
    throw AppError("Favor Confirmar lançamento do item");
  }
  // A new note's row is still being typed (not posted) until the save: it counts as the note.
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && cdsDados.State() != qv::data::DataSetState::dsInsert))
    throw AppError("Atenção", "Nenhuma NFS-e em edição para salvar.");
  // "Salvar" clicked with a code still being typed in its box: the code is taken first.
  if (edTomador_->isModified() &&
      !TomaCodigoDigitado(edTomador_, [this](bool b) { PesquisaTomador(Variant(edTomador_->text().toStdString()), b); }))
    throw SilentAbort();
  if (edIntermediario_->isModified() &&
      !TomaCodigoDigitado(edIntermediario_,
                          [this](bool b) { PesquisaIntermediario(Variant(edIntermediario_->text().toStdString()), b); }))
    throw SilentAbort();
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  // Totals once more right before saving, so the stored header matches the lines whatever was
  // changed since the last sum. The reform panel follows, when the totals are ready.
  CalculaTotalNFSe();
  if (painelIbsCbs_) painelIbsCbs_->AntesDeSalvar();
  // Checked after the pending code has been taken, so a taker just typed counts. It is the key
  // that is tested, as a code on the screen does not prove that a person was found.
  if (Inteiro(cdsDados.FieldByName("CODTOMADOR")) <= 0) {
    API::Valida(PaginaDados(), cdsDados);
    edTomador_->setFocus();
    throw AppError("Atenção", "Informe o Tomador da NFS-e.");
  }
  // From here the base saves; it calls back through InsereItem() or AlteraItem() and the hooks
  // around the commit.
  btnSalvarClick();
}

// Moves the lines on the screen into the record about to be inserted. The record gets its key
// first if it has none, and its list is emptied so that a second attempt after a failure does not
// hold the lines twice.
void TForm_Cadastro_NFSe::InsereItem() {
  auto* n = dynamic_cast<TNFSe*>(ObjetoEdit.get());
  if (!n) throw AppError("A NFS-e em edição não pôde ser lida.");
  if (Inteiro(*n, "CODIGO") == 0) n->RodaGenerator();
  n->LimpaItens();
  n->preencheItens("TNFSeItem", cdsItens);
}

// The same for a stored note, except that the record also receives its former lines from
// cdsItensOld next to the present ones. The lists are emptied first for the same reason.
void TForm_Cadastro_NFSe::AlteraItem() {
  auto* n = dynamic_cast<TNFSe*>(ObjetoEdit.get());
  if (!n) throw AppError("A NFS-e em edição não pôde ser lida.");
  n->LimpaItens();
  n->LimpaItensOld();
  n->ItensOldNFSe.clear();
  n->preencheItensOld("TNFSeItem", cdsItensOld);
  n->preencheItens("TNFSeItem", cdsItens);
}

// Marks the service order or title the note came from, using the key of the note being saved.
// Without an origin there is nothing to mark, and the save goes on; otherwise the result of the
// marking is returned to the base.
bool TForm_Cadastro_NFSe::AntesDeComitar() {
  if (!origem.tipo || origem.codigo <= 0) return true;
  const bool ok = MarcaOrigemNFSe(origem, ValorCampoChaveMasterEmEdicao);
  // Cleared so that a later save does not mark the origin twice. The origin's type stays, since
  // closeEvent() needs it to reopen the window the note came from.
  origem.codigo = 0;
  return ok;
}

void TForm_Cadastro_NFSe::DepoisDeComitar() {
  // Another workstation may have taken the number meanwhile: the row holds the one it got.
  if (auto* n = dynamic_cast<TNFSe*>(ObjetoEdit.get())) n->LeNumerosGravados();
}

// ---- status, deleting ----

int TForm_Cadastro_NFSe::Situacao(const TNFSe& n) const { return qv::text::Estreito<int>(Inteiro(n, "SITUACAO"), "SITUACAO"); }

// Reads the selected note from the database and does not rely on the list, whose values may be
// old. It returns null for an empty list and throws when the record is no longer there.
std::unique_ptr<TNFSe> TForm_Cadastro_NFSe::NotaDaLista() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return nullptr;
  auto n = std::make_unique<TNFSe>();
  if (!n->Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw AppError("Registro não localizado");
  return n;
}

// Tells whether the selected note may be changed or sent, showing the reason if not. An empty list
// passes, as there is nothing to refuse. On success it also sets the key being edited, which
// EnvioSimplificado() has to undo.
bool TForm_Cadastro_NFSe::ValidaStatus() {
  // Read with the record: another workstation may have sent it since the list was read.
  auto n = NotaDaLista();
  if (!n) return true;
  if (const auto recusa = BloqueioAlteracaoNFSe(Situacao(*n), qv::text::Estreito<int>(Inteiro(*n, "EMISSAOSITE"), "EMISSAOSITE"))) {
    API::Mensagem(*recusa, TmAviso);
    return false;
  }
  ValorCampoChaveMasterEmEdicao = Inteiro(*n, "CODIGO");
  return true;
}

// Tells from the marks in the list's current row which kinds of document the note came from. It
// must be called while the cursor is still on that note, before a new search.
std::vector<TipoOrigemNFSe> TForm_Cadastro_NFSe::OrigensDaLista() {
  std::vector<TipoOrigemNFSe> marcadas;
  for (TipoOrigemNFSe o : OrigensNFSe())
    if (o->marcaNaNota && cdsPesquisa.FindField(o->marcaNaNota) && Texto(cdsPesquisa.FieldByName(o->marcaNaNota)) == "S")
      marcadas.push_back(o);
  return marcadas;
}

// Deletes the selected note and frees the documents it was issued from, so they can be invoiced
// again. It returns false when there is no note, when its status forbids the deletion, or when the
// user declines.
bool TForm_Cadastro_NFSe::Excluir() {
  auto n = NotaDaLista();
  if (!n) return false;
  if (const auto recusa = BloqueioExclusaoNFSe(Situacao(*n), qv::text::Estreito<int>(Inteiro(*n, "EMISSAOSITE"), "EMISSAOSITE"))) {
    API::Mensagem(*recusa, TmAviso);
    return false;
  }
  const std::int64_t codigo = Inteiro(*n, "CODIGO");
  // The marks as the list read them, before the search read again leaves it on another note.
  const auto marcadas = OrigensDaLista();
  if (!API::Mensagem("Confirma exclusão?", TmConfirma)) return false;
  {
    qv::ui::EsperaAberta espera("Excluindo nota...");
    n->Apagar();
  }
  Pesquisar();
  // Done after the deletion, with the key kept in `codigo`: the note is gone from the list by
  // then.
  for (TipoOrigemNFSe o : marcadas) LiberaOrigemNFSe(o, codigo);
  return true;
}

// ---- the fiscal actions ----


void TForm_Cadastro_NFSe::EnvioSimplificado() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (!API::Mensagem("Deseja gerar NFS-e?", TmConfirma)) return;
  if (!ValidaStatus()) return;
  auto n = NotaDaLista();
  const std::int64_t codigo = Inteiro(*n, "CODIGO");
  // Its destructor refreshes the list on every way out from here on, a throw from the driver
  // included, since the note's status may have changed even in a failed send. The search runs
  // inside guarded() because an exception leaving a destructor would end the program.
  struct Volta {
    TForm_Cadastro_NFSe* j;
    std::int64_t codigo;
    ~Volta() { qv::ui::guarded([this] { j->Relocaliza(codigo); }); }
  } volta{this, codigo};
  // ValidaStatus() has just set this key as if the note were to be edited; a send edits nothing in
  // the window, so it is cleared.
  ValorCampoChaveMasterEmEdicao = 0;
  CriaDriverNFSe()->Enviar(*n);
}

// Asks the driver about the selected note whatever its status, which is how a send with an unread
// outcome gets settled. The list is read again afterwards, as in the send.
void TForm_Cadastro_NFSe::Consultar() {
  auto n = NotaDaLista();
  if (!n) return;
  struct Volta {
    TForm_Cadastro_NFSe* j;
    std::int64_t codigo;
    ~Volta() { qv::ui::guarded([this] { j->Relocaliza(codigo); }); }
  } volta{this, Inteiro(*n, "CODIGO")};
  CriaDriverNFSe()->Consultar(*n);
}

// An authorised note is cancelled through the driver and its origins are freed. One issued on the
// site and not processed here is merely marked as cancelled. In other situations nothing happens.
void TForm_Cadastro_NFSe::CancelarNFSe() {
  auto n = NotaDaLista();
  if (!n) return;
  const std::int64_t codigo = Inteiro(*n, "CODIGO");
  if (Situacao(*n) == kNFSeAutorizada) {
    // Refreshes the list if the method leaves early, by a refusal or an exception. On success the
    // list has already been read before the message, and `feita` spares a second search.
    struct Volta {
      TForm_Cadastro_NFSe* j;
      std::int64_t codigo;
      bool feita = false;
      ~Volta() {
        if (!feita) qv::ui::guarded([this] { j->Relocaliza(codigo); });
      }
    } volta{this, codigo};
    if (!CriaDriverNFSe()->Cancelar(*n)) return;
    // The marks come from the list's current row, so this loop has to run before Relocaliza()
    // rebuilds the list.
    for (TipoOrigemNFSe o : OrigensDaLista()) LiberaOrigemNFSe(o, codigo);
    // The list says the note is cancelled under the message that says so.
    Relocaliza(codigo);
    volta.feita = true;
    API::Mensagem("NFS-e Cancelada com sucesso!", TmAviso);
  } else if (Situacao(*n) == kNFSeNaoProcessada && Inteiro(*n, "EMISSAOSITE") == 1) {
    // Issued on the municipality's site: only recorded here, so cancelled here alone.
    n->SetCampo("SITUACAO", Variant(static_cast<int>(kNFSeCancelada)));
    n->Atualiza();
    Relocaliza(codigo);
  }
}

void TForm_Cadastro_NFSe::ImprimirNFSe() {
  auto n = NotaDaLista();
  if (!n) return;
  if (Situacao(*n) != kNFSeAutorizada) {
    API::Mensagem("Somente NFSe(s) Autorizada(s) pode(m) ser Impressa(s).", TmAdvertencia);
    return;
  }
  CriaDriverNFSe()->Imprimir(Inteiro(*n, "CODIGO"));
}

// The driver is created before the status check because it decides whether the export is limited
// to authorised notes; with one that sets no such limit, a cancelled note can be exported too.
void TForm_Cadastro_NFSe::SalvarPDF() {
  auto n = NotaDaLista();
  if (!n) return;
  const auto driver = CriaDriverNFSe();
  if (driver->ExportaSoAutorizada() && Situacao(*n) != kNFSeAutorizada) {
    API::Mensagem("Não é possível exportar NFS-e cancelada.", TmAdvertencia);
    return;
  }
  driver->ExportarPDF(Inteiro(*n, "CODIGO"));
}

void TForm_Cadastro_NFSe::EnviarEmail() {
  auto n = NotaDaLista();
  if (!n) return;
  if (Situacao(*n) != kNFSeAutorizada) {
    API::Mensagem("Somente NFSe(s) Autorizada(s) pode(m) ser enviada(s) por email.", TmAdvertencia);
    return;
  }
  CriaDriverNFSe()->EnviaEmail(*n);
}

// Starts a note that replaces the selected one. The driver is asked first, as not every one
// supports it. The original must be authorised, in situation 4 or issued on the site; otherwise
// the method ends without a message.
void TForm_Cadastro_NFSe::Substituicao() {
  if (!CriaDriverNFSe()->Substitui()) {
    API::Mensagem(std::string(TDriverNFSe::kSubstituicaoIndisponivel), TmAdvertencia);
    return;
  }
  auto n = NotaDaLista();
  if (!n) return;
  const auto situacao = Situacao(*n);
  if (situacao != kNFSeAutorizada && situacao != 4 && Inteiro(*n, "EMISSAOSITE") != 1) return;
  NovaSubstituta(*n);
}

// A new note copying the one it substitutes, its lines included, under numbers of its own.
void TForm_Cadastro_NFSe::NovaSubstituta(const TNFSe& original) {
  qv::ui::EsperaAberta espera("Carregando Dados, aguarde...");
  // Goes through the normal insertion, so the new note gets its numbers and defaults from
  // Inserindo(). If the user gives up there, no note is in edit and nothing is copied.
  BT_INSERIRClick();
  if (!NotaEmEdicao()) return;
  // Fields the copy must not take from the original: its identity, its numbers, its status and its
  // transmission data. A new column of that kind has to be added here, because fields not listed
  // are copied by name.
  static constexpr std::string_view kProprios[] = {
      "CODIGO", "NUMERO", "SERIE", "NUMERONFSE", "NUMERORPS", "SERIERPS", "SITUACAO", "LOTE", "XML", "PROTOCOLO",
      "TIPONFSE", "DATAEMISSAO", "EMISSAOSITE", "CONSULTADA", "AMBIENTE", "CODEMPRESA", "CODNFSESUBSTITUIDA"};
  for (int i = 0; i < cdsDados.FieldCount(); ++i) {
    const std::string nome = cdsDados.Fields(i).FieldName();
    if (std::find(std::begin(kProprios), std::end(kProprios), nome) != std::end(kProprios)) continue;
    const auto v = original.GetCampo(nome);
    // Empty fields of the original are passed over, so the defaults set by the insertion remain in
    // those places.
    if (!v.IsEmptyOrNull()) Poe(cdsDados, nome.c_str(), v);
  }
  // The RPS fields get the original's internal number and series, replacing those drawn by the
  // insertion: replacing note 120 of series 1 writes 120 and 1.
  Poe(cdsDados, "NUMERORPS", original.GetCampo("NUMERO"));
  Poe(cdsDados, "SERIERPS", Variant(original.GetCampo("SERIE").AsString()));
  Poe(cdsDados, "TIPONFSE", Variant(1));
  // The RPS pair above is the note's own once saved (a company's RPS numbers never repeat): the
  // replaced note is kept by its key.
  Poe(cdsDados, "CODNFSESUBSTITUIDA", original.GetCampo("CODIGO"));
  if (EmEdicao(cdsDados)) cdsDados.Post();
  edSerie_->setReadOnly(true);
  for (const auto& item : original.ListNFSeItem) {
    cdsItens.Append();
    for (int i = 0; i < cdsItens.FieldCount(); ++i) {
      auto& f = cdsItens.Fields(i);
      // The copied line leaves both keys out, or it would still point to the original. The new
      // note's key is written to it when the totals are made.
      if (f.FieldName() == "CODIGO" || f.FieldName() == "CODNOTA") continue;
      const auto v = item->GetCampo(f.FieldName());
      if (!v.IsEmptyOrNull()) f.SetValue(v);
    }
    cdsItens.Post();
  }
}

// Sends the XML of the authorised and cancelled notes in the current search to the accounting
// integration. It goes beyond the rows on the screen, since the whole search is run again for its
// keys.
void TForm_Cadastro_NFSe::IntegraDominio() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma nota para continuar!", TmAviso);
    return;
  }
  if (!qv::app::TDominio::UsaDominio()) {
    API::Mensagem(qv::app::kDominioNaoConfigurado, TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) return;
  // The configuration is tested again after the question, which may have stayed open for some
  // time.
  if (!qv::app::TDominio::UsaDominio()) return;
  // Kept so that the grid can return to the note the user was on.
  const std::int64_t atual = Inteiro(cdsPesquisa.FieldByName("CODIGO"));
  // The whole search's notes, the pages not read yet too, taken on the server.
  std::vector<std::int64_t> codigos;
  if (!sqlPesquisa_.empty()) {
    qv::data::DataSet filtradas;
    // The stored search becomes a subquery, so the filters are those of the last search and not
    // those now on the screen, which may have been changed since. The reading is by number, with
    // the key for ties.
    qv::core::TDAOConexao::Instancia()->SQLOpenExecute(
        "SELECT CODIGO FROM (" + sqlPesquisa_ + ") AS pesquisa WHERE SITUACAO IN (" +
            std::to_string(kNFSeAutorizada) + ", " + std::to_string(kNFSeCancelada) + ") ORDER BY NUMERO, CODIGO",
        filtradas, "TNFSe");
    for (filtradas.First(); !filtradas.Eof(); filtradas.Next()) codigos.push_back(filtradas.Fields(0).AsInteger());
  }
  // A note without its XML is skipped; one the integration refuses is counted and told at the end.
  int enviadas = 0, recusadas = 0;
  {
    const qv::ui::EsperaAberta espera("Integrando NFe Aguarde...");
    for (const auto codigo : codigos) {
      qv::ui::service().showWait(QString::fromStdString("Integrando NFSe com domínio " + std::to_string(enviadas + 1) +
                                                        " de " + std::to_string(codigos.size())),
                                 false);
      const auto xml = qv::reports::TConsulta().GetXMLNFSe(codigo, true);
      // A note without XML enters neither count. Of ten notes, one without XML and two refused,
      // the final message says 2 of 9.
      if (!xml || xml->Valor().IsEmptyOrNull() || xml->Valor().AsString().empty()) continue;
      if (qv::nfe::driver::EnviaContabilidade(qv::app::kModuloNFSe, codigo, xml->Valor().AsString())) ++enviadas;
      else ++recusadas;
    }
  }
  PosicionaGrid(atual);
  if (codigos.empty())
    API::Mensagem("Nenhuma NFS-e autorizada ou cancelada filtrada no período!", TmAdvertencia);
  else if (recusadas > 0)
    API::Mensagem(std::to_string(recusadas) + " de " + std::to_string(enviadas + recusadas) + " notas não integradas",
                  TmAdvertencia);
  else
    API::Mensagem("Procedimento finalizado", TmAviso);
}

// The base decides first whether the window may close; if it refuses, the origin is kept and
// nothing else happens.
void TForm_Cadastro_NFSe::closeEvent(QCloseEvent* e) {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::closeEvent(e);
  if (!e->isAccepted()) return;
  // Taken before `origem` is reset. If the note came from another document, that document's window
  // is opened again, provided it is registered. The lambda captures this pointer and not the
  // window, which is set to be deleted on closing.
  const char* janelaOrigem = origem.tipo ? origem.tipo->janela : nullptr;
  origem = {};
  if (!janelaOrigem || !qv::core::gui::TRegistroJanelas::Registrada(janelaOrigem)) return;
  qv::ui::guarded([janelaOrigem] {
    QWidget* janela = nullptr;
    API::CriaForm(janela, janelaOrigem);
  });
}

namespace {

// The window as the service orders and the receivable titles fill it: a new one holding the built
// note itself, an open one let go first.
class JanelaNFSeDocumento : public IJanelaNFSeTitulo {
 public:
  void ConfereNovaNFSe() override {
    if (!qv::core::gui::VerificaPermissao("Form_Cadastro_NFSe", "Inserir", true)) throw SilentAbort();
  }
  void AbreNaMontagem(TNFSeEmMontagem& nota) override {
    ConfereNovaNFSe();
    // Read before the next line, which moves the built note out of `nota`.
    const bool temTomador = nota.TemTomador();
    janela_ = qv::core::forms::AbreComModelo<TForm_Cadastro_NFSe>(std::move(nota.nota), "TForm_Cadastro_NFSe");
    // The open window kept its note, or the new one could not be opened (said there).
    if (!janela_) throw SilentAbort();
    auto& j = Janela();
    // The origin is set before the insertion begins, so it is there when the save marks it in
    // AntesDeComitar().
    j.origem = nota.origem;
    // The window numbers the note it holds (the company's first number asked there); given up, it
    // holds none.
    j.InsereMontado();
    // Incluindo is false when the numbering was given up; the caller is then stopped as well,
    // without another message.
    if (!j.Incluindo) throw SilentAbort();
    // A note built without its taker has it looked up by external code, as if the code had been
    // typed.
    if (!temTomador) j.PesquisaTomador(Variant(nota.codExTomador), false);
    // The built lines get the header's key here, and the header its totals.
    j.CalculaTotalNFSe();
  }
  void Mostra() override {
    // Showing is a step of its own, so the caller can finish its work on the note before the
    // window comes to the front.
    auto& j = Janela();
    j.show();
    j.raise();
    j.activateWindow();
  }

 private:
  TForm_Cadastro_NFSe& Janela() const {
    // The window deletes itself when closed, and the caller may still hold this object. The
    // QPointer becomes null then, so a later call ends in this message and does not touch a
    // deleted window.
    if (!janela_) throw AppError("Atenção", "A janela da NFS-e foi fechada.");
    return *janela_;
  }
  QPointer<TForm_Cadastro_NFSe> janela_;
};

}  // namespace

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {770, "tabDocumentoFiscais", "Saída Emissão", "NFS-e", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_NFSe"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Documentos Fiscais", 506, "Emissão NFS-e", "Form_Cadastro_NFSe", 1, "Consultar"},
    {"Documentos Fiscais", 506, "Emissão NFS-e", "Form_Cadastro_NFSe", 2, "Inserir"},
    {"Documentos Fiscais", 506, "Emissão NFS-e", "Form_Cadastro_NFSe", 3, "Alterar"},
    {"Documentos Fiscais", 506, "Emissão NFS-e", "Form_Cadastro_NFSe", 4, "Excluir"},
    {"Documentos Fiscais", 506, "Emissão NFS-e", "Form_Cadastro_NFSe", 5, "Opções Fiscais"},
};

}  // namespace

// Makes this part known to the program: ribbon button, permissions, record classes, the factory
// used by other documents, and the window itself. Call it before a user can open a window or a
// permission is checked.
void RegistraJanelasNFSe() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesNFSe();
  // Each request gets a new object with no window yet, so AbreNaMontagem() has to come before
  // Mostra().
  SetFabricaJanelaNFSe([] { return std::make_unique<JanelaNFSeDocumento>(); });
  // The name has to match the one in kComandosDaSala and in AbreNaMontagem(), as windows are found
  // by this text. The permissions use "Form_Cadastro_NFSe", without the T.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NFSe>("TForm_Cadastro_NFSe");
  // An item needs a registered service: one not registered yet is registered from its look-up
  // ("Incluir Novo") and then picked.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TServico", "TForm_Cadastro_Servico");
}

}  // namespace qv::servicos
