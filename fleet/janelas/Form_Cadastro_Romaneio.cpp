/*
 * Runs one window with two stacked pages: a filtered list of romaneios and an edit page for one of
 * them. Pesquisar fills cdsPesquisa, and the other actions take their key from its current row.
 * Alterar loads that record into romaneio_, cdsDados, cdsItens and cdsPedidos; Salvar writes them
 * back and Cancelar drops them. Inserir never opens the edit page: it builds a record from chosen
 * orders, offers a driver and writes it at once. Successful writes and deletions run the search
 * again, so the list shows stored data.
 */
#include "fleet/janelas/Form_Cadastro_Romaneio.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "fleet/janelas/Form_Input_RemoverPedidoRomaneio.h"
#include "fleet/janelas/Form_Pesquisa_PedidoRomaneio.h"
#include "fleet/janelas/ImpressaoRomaneio.h"
#include "fleet/janelas/RomaneioJanelas.h"
#include "fleet/records/Frota.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::frota {

using qv::core::AppError;
using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::EditorLigado;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// A failure as the warning shows it: the message and, below it, what it names.
std::string TextoErro(const std::exception& e) {
  // The detail goes on a second line only when there is one, so the warning has no blank line at
  // its end. Exceptions that are not AppError show their what() text.
  if (const auto* a = dynamic_cast<const AppError*>(&e))
    return a->Detalhe().empty() ? a->Mensagem() : a->Mensagem() + "\n" + a->Detalhe();
  return e.what();
}

}  // namespace

// The datasets get their fields first, because the grids and bound editors made further down look
// those fields up by name. Nothing is searched here; the first showEvent does that.
TForm_Cadastro_Romaneio::TForm_Cadastro_Romaneio(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Romaneio"));
  setWindowTitle(QStringLiteral("Cadastro Romaneio"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);

  // A throwaway record supplies the header fields. Alterar later reads the loaded record by these
  // same field names.
  TRomaneio().CriaCamposCDS(cdsDados, true);
  romaneio::CriaGrades(cdsItens, cdsPedidos);
  // CODIGOROMANEIO has to stay the first column, since Selecionado reads the key as Fields(0).
  // STATUS_STR is not taken from the query result as it stands: Pesquisar writes it row by row
  // from STATUS.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGOROMANEIO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODEMPRESA", qv::core::ftInteger, 0, "Empresa", false},
                                           {"NUMEROROMANEIO", qv::core::ftInteger, 0, "Número"},
                                           {"DESCRICAOROMANEIO", qv::core::ftString, 60, "Descrição"},
                                           {"DATAEMISSAO", qv::core::ftDateTime, 0, "Emissão"},
                                           {"CODROTA", qv::core::ftInteger, 0, "Rota", false},
                                           {"NOMEROTA", qv::core::ftString, 50, "Rota"},
                                           {"TOTALPESOROMANEIO", qv::core::ftFloat, 0, "Total Peso Romaneio"},
                                           {"STATUS", qv::core::ftString, 1, "Status", false},
                                           {"STATUS_STR", qv::core::ftString, 10, "Status"}});
  cdsPesquisa.FieldByName("TOTALPESOROMANEIO").DisplayFormat = "#,##0.000";
  cdsDados.FieldByName("PESOTOTAL").DisplayFormat = "#,##0.000";

  auto* raiz = new QVBoxLayout(this);
  auto* faixa = new QWidget;
  faixa->setObjectName(QStringLiteral("rbAcoes"));
  // The groups go in before the closing stretch, in the order they are added.
  (new QHBoxLayout(faixa))->addStretch();
  auto* aba = qv::ui::RibbonTab::wrap(faixa);
  raiz->addWidget(aba);
  // The positions in grupos_ matter: the button helper below takes them as its first argument, and
  // MostraEdicao treats 1 as the editing group and 0, 2 and 3 as the browsing groups.
  grupos_[0] = aba->addGroup(QStringLiteral("grpAcoes"), QStringLiteral("Ações"));
  grupos_[1] = aba->addGroup(QStringLiteral("grpGravacao"), QStringLiteral("Gravação"));
  grupos_[2] = aba->addGroup(QStringLiteral("grpFiltrar"), QStringLiteral("Filtrar"));
  grupos_[3] = aba->addGroup(QStringLiteral("grpOpcoes"), QStringLiteral("Opções Romaneio"));
  // Ties a button to a member function. The pointer is captured by value because the connection
  // outlives this helper, and each click runs inside guarded, so the actions themselves need no
  // outer error handling.
  auto botao = [this](int g, const char* nome, const char* texto, void (TForm_Cadastro_Romaneio::*acao)()) {
    auto* b = grupos_[g]->addButton(QString::fromLatin1(nome), QString::fromUtf8(texto));
    connect(b, &QToolButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
  };
  botao(0, "btnInserir", "&Inserir", &TForm_Cadastro_Romaneio::Inserir);
  botao(0, "btnAlterar", "&Alterar", &TForm_Cadastro_Romaneio::Alterar);
  botao(0, "btnExcluir", "&Excluir", &TForm_Cadastro_Romaneio::Excluir);
  botao(1, "btnSalvar", "&Salvar", &TForm_Cadastro_Romaneio::Salvar);
  botao(1, "btnCancelar", "&Cancelar", &TForm_Cadastro_Romaneio::Cancelar);
  botao(2, "btnFiltrar", "Filtrar", &TForm_Cadastro_Romaneio::Pesquisar);
  botao(3, "btnImprimir", "Imprimir", &TForm_Cadastro_Romaneio::Imprimir);
  botao(3, "btnAlterarStatus", "Alterar status para entregue", &TForm_Cadastro_Romaneio::AlterarStatusEntregue);
  botao(3, "btnRemoverPedido", "Remover Pedido de Romaneio", &TForm_Cadastro_Romaneio::RemoverPedido);
  botao(3, "btnImpressaoConferencia", "Impressão Conf. Entrega", &TForm_Cadastro_Romaneio::ImprimirConferencia);

  paginas = new QStackedWidget;
  raiz->addWidget(paginas, 1);

  // ---- search ----
  tsPesquisa = new QWidget;
  tsPesquisa->setObjectName(QStringLiteral("tsPesquisa"));
  auto* pv = new QVBoxLayout(tsPesquisa);
  auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
  filtros->setObjectName(QStringLiteral("pnlFiltros"));
  auto* fg = new QGridLayout(filtros);
  auto* grpData = new QGroupBox(QStringLiteral("Data Emissão"));
  auto* dg = new QGridLayout(grpData);
  CriaPeriodo("Filtrar Data", chkData, edtInicio, edtFim);
  dg->addWidget(chkData, 0, 0, 1, 2);
  dg->addWidget(new QLabel(QStringLiteral("Início")), 1, 0);
  dg->addWidget(edtInicio, 1, 1);
  dg->addWidget(new QLabel(QStringLiteral("Fim")), 2, 0);
  dg->addWidget(edtFim, 2, 1);
  fg->addWidget(grpData, 0, 0);
  auto* grpRota = new QGroupBox(QStringLiteral("Rota"));
  auto* rg = new QGridLayout(grpRota);
  chkRota = new QCheckBox(QStringLiteral("Filtrar Rota"));
  chkRota->setObjectName(QStringLiteral("chkFiltrarRota"));
  CarregaRotas(cdsRota);
  cmbRota = ComboRotas(cdsRota);
  rg->addWidget(chkRota, 0, 0, 1, 2);
  rg->addWidget(new QLabel(QStringLiteral("Rotas")), 1, 0);
  rg->addWidget(cmbRota, 1, 1);
  fg->addWidget(grpRota, 0, 1);
  auto* grpStatus = new QGroupBox(QStringLiteral("Status"));
  auto* sg = new QVBoxLayout(grpStatus);
  cmbStatus = new QComboBox;
  cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
  cmbStatus->setAccessibleName(QStringLiteral("Status"));
  // Pesquisar tests these by position: 0 adds no status filter, 1 asks for open lists and 2 for
  // delivered ones. Reordering the texts would change what is searched.
  cmbStatus->addItems({QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Entregue")});
  sg->addWidget(cmbStatus);
  sg->addStretch();
  fg->addWidget(grpStatus, 0, 2);
  auto* grpFiltro = new QGroupBox(QStringLiteral("Filtro"));
  auto* tg = new QGridLayout(grpFiltro);
  cmbFiltrar = new QComboBox;
  cmbFiltrar->setObjectName(QStringLiteral("cmbFiltrar"));
  cmbFiltrar->setAccessibleName(QStringLiteral("Filtrar"));
  // Position 0 means no text filter and disables the text box; the position is also what Pesquisar
  // hands to FiltroLivre.
  cmbFiltrar->addItems({QStringLiteral("Sem Filtro"), QStringLiteral("Número Romaneio"), QStringLiteral("Descrição")});
  edtFiltro = new QLineEdit;
  edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
  edtFiltro->setAccessibleName(QStringLiteral("Texto do filtro"));
  tg->addWidget(new QLabel(QStringLiteral("Filtrar")), 0, 0);
  tg->addWidget(cmbFiltrar, 0, 1);
  tg->addWidget(edtFiltro, 1, 0, 1, 2);
  fg->addWidget(grpFiltro, 0, 3);
  fg->setColumnStretch(3, 1);
  pv->addWidget(filtros);
  auto* grade = EsticaColuna(qv::core::gui::GradeLeitura("grdPesquisa", cdsPesquisa, modeloPesquisa_,
                                                         {"NUMEROROMANEIO", "DESCRICAOROMANEIO", "DATAEMISSAO",
                                                          "NOMEROTA", "TOTALPESOROMANEIO", "STATUS_STR"}),
                             1);
  pv->addWidget(grade, 1);
  paginas->addWidget(tsPesquisa);
  // Connected after the items are added, so the change to item 0 that addItems causes does not
  // reach this handler. That is why the constructor disables edtFiltro itself at the end.
  connect(cmbFiltrar, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i == 0) edtFiltro->clear();
    edtFiltro->setEnabled(i != 0);
  });
  // Both ticking and unticking empty the route, so a route chosen earlier does not silently come
  // back with the tick.
  connect(chkRota, &QCheckBox::toggled, this, [this] { cmbRota->setCurrentIndex(-1); });
  // A double click goes through Alterar, so it meets the same permission and selection checks as
  // the button.
  connect(grade, &QTableView::doubleClicked, this, [this] { qv::ui::guarded([this] { Alterar(); }); });

  // ---- one list ----
  tsDados = new QWidget;
  tsDados->setObjectName(QStringLiteral("tsDados"));
  auto* dv = new QVBoxLayout(tsDados);
  auto* cab = new QGroupBox(QStringLiteral("Dados Romaneio"));
  cab->setObjectName(QStringLiteral("grpDadosRomaneio"));
  auto* cg = new QGridLayout(cab);
  auto rotulo = [](const char* t) { return new QLabel(QString::fromUtf8(t)); };
  auto* numero = EditorLigado<DbEdit>("edtNumeroRomaneio", cdsDados, "NUMEROROMANEIO");
  numero->setReadOnly(true);
  auto* emissao = EditorLigado<DbEdit>("edtDataEmissao", cdsDados, "DATAEMISSAO");
  emissao->setReadOnly(true);
  auto* descricao = EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO");
  // The same 60 characters that the search grid's DESCRICAOROMANEIO column holds.
  descricao->setMaxLength(60);
  auto* peso = EditorLigado<qv::core::gui::DbNumberEdit>("edtPesoRomaneio", cdsDados, "PESOTOTAL");
  peso->setReadOnly(true);
  // Unlike its neighbours, this editor is not bound to cdsDados. Its text is set by hand in
  // Alterar and DefineMotorista and emptied in LimpaDados, so code that changes CODEXMOTORISTA
  // must also update it.
  edtCodMotorista = new qv::core::gui::TButtonEdit;
  edtCodMotorista->setObjectName(QStringLiteral("edtCodMotorista"));
  edtCodMotorista->setAccessibleName(QStringLiteral("Código Motorista"));
  // Digits only, because PesquisaMotorista converts the text to an integer. The pattern also
  // accepts an empty text, which is how a driver is taken off the list, and puts no limit on the
  // length.
  edtCodMotorista->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodMotorista));
  auto* nome = EditorLigado<DbEdit>("edtNomeMotorista", cdsDados, "NOMEMOTORISTA");
  nome->setReadOnly(true);
  cg->addWidget(rotulo("Número Romaneio"), 0, 0);
  cg->addWidget(numero, 0, 1);
  cg->addWidget(rotulo("Data Emissão"), 0, 2);
  cg->addWidget(emissao, 0, 3);
  cg->addWidget(rotulo("Peso Romaneio"), 0, 4);
  cg->addWidget(peso, 0, 5);
  cg->addWidget(rotulo("Descrição"), 1, 0);
  cg->addWidget(descricao, 1, 1, 1, 5);
  cg->addWidget(rotulo("Código Motorista"), 2, 0);
  cg->addWidget(edtCodMotorista, 2, 1);
  cg->addWidget(rotulo("Nome"), 2, 2);
  cg->addWidget(nome, 2, 3, 1, 3);
  dv->addWidget(cab);
  auto* itens = new QGroupBox(QStringLiteral("Dados Itens"));
  auto* iv = new QVBoxLayout(itens);
  cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").DisplayLabel = "Código";
  cdsItens.FieldByName("NOMEPRODUTO").DisplayLabel = "Descrição";
  cdsItens.FieldByName("PESOTOTALITEM").DisplayLabel = "Peso Total";
  cdsItens.FieldByName("CONTROLE").DisplayLabel = "Controle";
  iv->addWidget(EsticaColuna(qv::core::gui::GradeLeitura("grdItens", cdsItens, modeloItens_,
                                                         {"CONTROLE", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO",
                                                          "QUANTIDADE", "PESOTOTALITEM"}),
                             2));
  dv->addWidget(itens, 1);
  paginas->addWidget(tsDados);
  // A typed code and the button share one method: false means look up what was typed, true means
  // open the list of employees whatever the box contains.
  qv::core::gui::AoInformarCodigo(edtCodMotorista, [this] { PesquisaMotorista(false); });
  connect(edtCodMotorista, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaMotorista(true); }); });

  // The filters as the window opens: none ticked, both dates today, every status, no text.
  cmbRota->setCurrentIndex(-1);
  edtFiltro->setEnabled(false);
  MostraEdicao(false);
  paginas->setCurrentWidget(tsPesquisa);
}

// The child widgets are deleted by the QWidget base, after this class's own datasets are gone.
// Editors and grid models are therefore detached here, while the datasets still exist.
TForm_Cadastro_Romaneio::~TForm_Cadastro_Romaneio() {
  qv::core::gui::DesligaEditores(this);
  if (modeloPesquisa_) modeloPesquisa_->Desliga();
  if (modeloItens_) modeloItens_->Desliga();
}

// Searches on the first show only; mostrada_ keeps later shows, such as after hiding the window,
// from repeating it. The zero timer puts the search off until control is back in the event loop,
// and with this as its context it does not fire if the window is destroyed first.
void TForm_Cadastro_Romaneio::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) return;
  mostrada_ = true;
  QTimer::singleShot(0, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
}

// Asks only while a record is open for editing. Refusing ignores the event and keeps the window;
// otherwise it closes and, through WA_DeleteOnClose, is deleted along with the unsaved changes.
void TForm_Cadastro_Romaneio::closeEvent(QCloseEvent* e) {
  if (Editando && !API::Mensagem("Deseja realmente cancelar a operação?", TMensagem::TmConfirma)) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}

// The two sets of groups are never shown together. While editing, only save and cancel remain, so
// no search, deletion or printing can be started from the ribbon over the open record.
void TForm_Cadastro_Romaneio::MostraEdicao(bool edicao) {
  grupos_[0]->setVisible(!edicao);
  grupos_[2]->setVisible(!edicao);
  grupos_[3]->setVisible(!edicao);
  grupos_[1]->setVisible(edicao);
}

// A pending insert or edit is cancelled before the sets are emptied; Alterar leaves cdsDados in
// that state until it is posted. romaneio_ is left alone on purpose of its callers' order:
// MontaRomaneio creates the record first and then calls this.
void TForm_Cadastro_Romaneio::LimpaDados() {
  if (cdsDados.State() != DataSetState::dsBrowse) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  cdsItens.EmptyDataSet();
  cdsPedidos.EmptyDataSet();
  edtCodMotorista->clear();
}

// Gives the key of the current row in the search list, or 0 when the list is closed, empty or has
// no current row. Callers treat anything not above zero as no selection.
std::int64_t TForm_Cadastro_Romaneio::Selecionado() const {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return 0;
  return cdsPesquisa.Fields(0).AsInteger();
}

// Each filter is added only if chosen, while the company filter always applies. With status at
// position 2 and both boxes unticked, for example, the view is filtered by STATUS equal to
// kEntregue and CODEMPRESA equal to the logged company, plus the free text if one is selected.
void TForm_Cadastro_Romaneio::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Romaneio(s).");
  paginas->setCurrentWidget(tsPesquisa);
  qv::reports::TConsulta q;
  FiltroLivre(q, cmbFiltrar->currentIndex(), edtFiltro, "NUMEROROMANEIO", "Digite o número do romaneio!",
              "DESCRICAOROMANEIO", "Digite uma descrição!");
  if (cmbStatus->currentIndex() == 1)
    q.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, Variant(std::string(romaneio::kAberto)));
  else if (cmbStatus->currentIndex() == 2)
    q.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, Variant(std::string(romaneio::kEntregue)));
  if (chkData->isChecked()) FiltroPeriodo(q, edtInicio, edtFim);
  if (chkRota->isChecked())
    q.SetFiltroView("CODROTA", qv::core::ftInteger, qv::core::tcIgual, Variant(RotaEscolhida(cmbRota)));
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // The result is read into a set of its own and then copied, so cdsPesquisa keeps the columns,
  // labels and formats that the grid was built on.
  qv::data::DataSet lidos;
  q.pesquisaRomaneio(lidos);
  PreenchePorPosicao(lidos, cdsPesquisa, false);
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    // Everything other than kEntregue reads as "Aberto", a blank status included.
    cdsPesquisa.FieldByName("STATUS_STR")
        .SetValue(Variant(cdsPesquisa.FieldByName("STATUS").AsString() == romaneio::kEntregue ? "Entregue" : "Aberto"));
    cdsPesquisa.Post();
  }
  // Leaves the last row current. Callers that want a particular list selected must call Locate
  // after this method, not before.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
}

// Picks the orders in a dialog and passes them on. Cancelling, or accepting with no order, ends
// here before Inserindo is set.
void TForm_Cadastro_Romaneio::Inserir() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  std::vector<std::int64_t> pedidos;
  std::string numeros;
  {
    // The choices are copied out because the dialog is destroyed at the end of this block, before
    // the list is assembled.
    TForm_Pesquisa_PedidoRomaneio dialogo(this);
    if (dialogo.exec() != QDialog::Accepted) return;
    pedidos = dialogo.CodigosPedidos;
    numeros = dialogo.NumerosPedidos;
  }
  if (pedidos.empty()) return;
  Inserindo = true;
  MontaRomaneio(pedidos, numeros);
}

// Assembles, completes and writes a new list in one go. cdsDados stays empty throughout, and
// DefineMotorista relies on that to put the driver straight into romaneio_.
void TForm_Cadastro_Romaneio::MontaRomaneio(const std::vector<std::int64_t>& pedidos, const std::string& numeros) {
  romaneio_ = std::make_unique<TRomaneio>();
  {
    qv::ui::EsperaAberta espera("Montando Romaneio, aguarde...");
    LimpaDados();
    romaneio::Monta(*romaneio_, cdsItens, cdsPedidos, pedidos, numeros);
  }
  // Asked after assembly, when romaneio_ exists to receive the driver, and before Grava, so the
  // driver goes into the same write. Declining, or closing the look-up without a choice, still
  // writes the list.
  if (API::Mensagem("Deseja adicionar motorista?", TMensagem::TmConfirma)) PesquisaMotorista(true);
  try {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    // The last argument is true for a list being created; the edit and the removal of orders pass
    // false.
    romaneio::Grava(*romaneio_, cdsItens, cdsPedidos, true);
  } catch (const std::exception& e) {
    // A failed write ends the insertion: the assembled lines are cleared, and the user starts
    // again from the choice of orders.
    Inserindo = false;
    LimpaDados();
    API::Mensagem(TextoErro(e), TMensagem::TmAdvertencia);
    return;
  }
  Inserindo = false;
  // The key must be taken before the record is released, as it is needed to find the new row after
  // the search.
  const auto chave = Inteiro(*romaneio_, "CODIGO");
  romaneio_.reset();
  LimpaDados();
  Pesquisar();
  // Finds the new list only if the filters on the page let it through.
  cdsPesquisa.Locate("CODIGOROMANEIO", {Variant(chave)});
}

// Opens the selected list for editing. With no row selected it returns silently, unlike the other
// ribbon actions on a row, which show a warning.
void TForm_Cadastro_Romaneio::Alterar() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Alterar", true)) return;
  const auto codigo = Selecionado();
  if (codigo <= 0) return;
  qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
  LimpaDados();
  romaneio_ = std::make_unique<TRomaneio>();
  // The flags, the ribbon and the page change only after this read, so if it throws the window is
  // still in browsing mode.
  romaneio::Le(*romaneio_, codigo, cdsItens, cdsPedidos);
  // The header is copied field by field into one appended row, which stays in insert state until
  // GravaEdicao posts it.
  cdsDados.Append();
  for (int i = 0; i < cdsDados.FieldCount(); ++i)
    cdsDados.Fields(i).SetValue(romaneio_->GetCampo(cdsDados.Fields(i).FieldName()));
  // A list without a driver has no positive CODMOTORISTA, and the box then stays empty as
  // LimpaDados left it instead of showing a zero.
  if (cdsDados.FieldByName("CODMOTORISTA").AsInteger() > 0)
    edtCodMotorista->setText(QString::fromStdString(cdsDados.FieldByName("CODEXMOTORISTA").AsString()));
  Editando = true;
  Inserindo = false;
  MostraEdicao(true);
  paginas->setCurrentWidget(tsDados);
  // The description editor is a local of the constructor, so it is found here by object name;
  // renaming it there would quietly lose the initial focus.
  if (auto* d = findChild<QLineEdit*>(QStringLiteral("edtDescricao"))) {
    d->setFocus();
    d->selectAll();
  }
}

// Posts the row, then copies back only what the user can change: the description and the three
// driver fields. The rest of romaneio_ keeps the values that were read. Needs romaneio_ set, which
// Salvar checks, and lets failures pass up to it.
void TForm_Cadastro_Romaneio::GravaEdicao() {
  if (cdsDados.State() != DataSetState::dsBrowse) cdsDados.Post();
  for (const char* f : {"DESCRICAO", "CODMOTORISTA", "CODEXMOTORISTA", "NOMEMOTORISTA"})
    romaneio_->SetCampo(f, cdsDados.FieldByName(f).Value());
  romaneio::Grava(*romaneio_, cdsItens, cdsPedidos, false);
}

// Writes the open record and returns to the list. If the write fails, Editando, the ribbon and the
// page stay as they are, so the user can correct the data and save again.
void TForm_Cadastro_Romaneio::Salvar() {
  if (!romaneio_) return;
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Pedido sem itens!", TMensagem::TmAdvertencia);
    return;
  }
  try {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    GravaEdicao();
  } catch (const std::exception& e) {
    // GravaEdicao may have posted the row before failing, so it is put back into edit state for
    // the bound editors.
    if (cdsDados.State() == DataSetState::dsBrowse && !cdsDados.IsEmpty()) cdsDados.Edit();
    API::Mensagem(TextoErro(e), TMensagem::TmAdvertencia);
    return;
  }
  const auto chave = Inteiro(*romaneio_, "CODIGO");
  romaneio_.reset();
  LimpaDados();
  // Edit mode ends before the search runs, so a failing search does not leave the window asking to
  // cancel an edit that is already stored.
  Editando = Inserindo = false;
  MostraEdicao(false);
  Pesquisar();
  cdsPesquisa.Locate("CODIGOROMANEIO", {Variant(chave)});
}

// Drops the changes in memory only; nothing is written and no search is run, so the list keeps its
// rows and its current position.
void TForm_Cadastro_Romaneio::Cancelar() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TMensagem::TmConfirma)) return;
  romaneio_.reset();
  LimpaDados();
  Editando = Inserindo = false;
  MostraEdicao(false);
  paginas->setCurrentWidget(tsPesquisa);
}

// The delivered check comes before the confirmation, so the user is not asked about a deletion
// that would be refused.
void TForm_Cadastro_Romaneio::Excluir() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Excluir", true)) return;
  const auto codigo = SelecionadoOuAvisa();
  if (codigo <= 0) return;
  if (Entregue(codigo)) {
    API::Mensagem("Romaneio já entregue. Exclusão não permitida.", TMensagem::TmAdvertencia);
    return;
  }
  {
    qv::ui::EsperaAberta espera("Excluindo pedido...");
    if (!API::Mensagem("Confirma Exclusão?", TMensagem::TmConfirma)) return;
    romaneio::Exclui(codigo);
  }
  Pesquisar();
}

// The key is kept in a local because Pesquisar refills the list and moves to its last row; Locate
// then brings the same list back.
void TForm_Cadastro_Romaneio::AlterarStatusEntregue() {
  const auto codigo = SelecionadoOuAvisa();
  if (codigo <= 0) return;
  if (!API::Mensagem("Confirma alteração de status?", TMensagem::TmConfirma)) return;
  {
    qv::ui::EsperaAberta espera("Atualizando Status, aguarde...");
    romaneio::MarcaEntregue(codigo);
  }
  Pesquisar();
  cdsPesquisa.Locate("CODIGOROMANEIO", {Variant(codigo)});
}

// Refuses a delivered list, then lets the dialog decide which orders leave. The dialog gives both
// the keys to remove and the numbers of the orders that stay, and RemovePedidos needs both.
void TForm_Cadastro_Romaneio::RemoverPedido() {
  const auto codigo = SelecionadoOuAvisa();
  if (codigo <= 0) return;
  if (Entregue(codigo)) {
    API::Mensagem("Romaneio já entregue, não é possível remover pedido!", TMensagem::TmErro);
    return;
  }
  std::vector<std::int64_t> remover;
  std::string ficam;
  {
    TForm_Input_RemoverPedidoRomaneio dialogo(codigo, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    remover = dialogo.CodigosRemover;
    ficam = dialogo.NumerosFicam;
  }
  if (remover.empty()) return;
  Inserindo = false;
  RemovePedidos(remover, ficam);
}

// Takes its key from the current row, so the selection must not move between the dialog and this
// call. It reads, reduces and writes the list in local objects, leaving the edit page's sets
// untouched. A failure while reading or reducing stops before Grava, and the search is not
// repeated.
void TForm_Cadastro_Romaneio::RemovePedidos(const std::vector<std::int64_t>& remover,
                                            const std::string& numerosFicam) {
  const auto codigo = Selecionado();
  try {
    qv::ui::EsperaAberta espera("Remontando Romaneio, aguarde...");
    TRomaneio r;
    qv::data::DataSet itens, pedidos;
    romaneio::Le(r, codigo, itens, pedidos);
    romaneio::RemovePedidos(r, itens, pedidos, remover, numerosFicam);
    romaneio::Grava(r, itens, pedidos, false);
  } catch (const std::exception& e) {
    API::Mensagem(TextoErro(e), TMensagem::TmAdvertencia);
    return;
  }
  Pesquisar();
  cdsPesquisa.Locate("CODIGOROMANEIO", {Variant(codigo)});
}

// Puts the driver in one of two places: the open row of cdsDados when a list is being edited, or
// romaneio_ when one is being made. A null person changes nothing, and the pointer is not kept.
void TForm_Cadastro_Romaneio::DefineMotorista(const TClasseBase* pessoa) {
  if (!pessoa) return;
  if (!cdsDados.Active() || cdsDados.IsEmpty()) {
    // A list being made: the record takes the driver before it is written.
    if (romaneio_) {
      romaneio_->SetCampo("CODMOTORISTA", pessoa->GetCampo("CODIGO"));
      romaneio_->SetCampo("CODEXMOTORISTA", pessoa->GetCampo("CODIGOEXTERNO"));
      romaneio_->SetCampo("NOMEMOTORISTA", pessoa->GetCampo("NOME"));
    }
    return;
  }
  // After Alterar the row is already in insert state and is left so; only a row at rest needs Edit
  // before its fields are set.
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName("CODMOTORISTA").SetValue(pessoa->GetCampo("CODIGO"));
  cdsDados.FieldByName("CODEXMOTORISTA").SetValue(pessoa->GetCampo("CODIGOEXTERNO"));
  cdsDados.FieldByName("NOMEMOTORISTA").SetValue(pessoa->GetCampo("NOME"));
  edtCodMotorista->setText(QString::fromStdString(pessoa->GetCampo("CODIGOEXTERNO").AsString()));
}

// Chooses the driver by code or from a list. Typing 12 reads the employee whose CODIGOEXTERNO is
// 12 and, if there is none, opens the look-up; an emptied box removes the driver; the button goes
// straight to the look-up.
void TForm_Cadastro_Romaneio::PesquisaMotorista(bool botao) {
  const std::string codigo = edtCodMotorista->text().trimmed().toStdString();
  // Builds a fresh employee query each time. Reusing the one for the typed code would carry its
  // CODIGOEXTERNO filter into the look-up and leave out everyone else.
  auto funcionarios = [] {
    auto p = std::make_unique<TClasseBase>("TPessoa");
    p->SetFiltro("FUNCIONARIO", qv::core::tcIgual, Variant("S"), {}, true);
    return p;
  };
  // Clears all three driver fields together, so no name is left beside a missing code. With no row
  // open there is nothing to clear.
  if (!botao && codigo.empty()) {
    if (cdsDados.Active() && !cdsDados.IsEmpty()) {
      if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
      for (const char* f : {"CODMOTORISTA", "CODEXMOTORISTA", "NOMEMOTORISTA"}) cdsDados.FieldByName(f).Clear();
    }
    return;
  }
  std::unique_ptr<TClasseBase> pessoa;
  if (!botao) {
    auto busca = funcionarios();
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual,
                     Variant(qv::text::InteiroCampo<std::int64_t>(codigo, "Código do motorista")));
    // Ownership moves only when a row was read; otherwise pessoa stays null and the look-up below
    // opens.
    if (busca->Read()) pessoa = std::move(busca);
  }
  // The company's employees listed as the look-up opens: the driver is picked, not searched for.
  if (!pessoa) pessoa = qv::core::gui::TPesquisa::PesquisaClasse(funcionarios(), nullptr, {}, false, true);
  // No person, or one without a positive key, leaves the current driver as it was.
  if (pessoa && Inteiro(*pessoa, "CODIGO") > 0) DefineMotorista(pessoa.get());
}

// Shared start of both printouts: checks the permission, then runs the caller's query. The caller
// adds its own filters and returns whether it got data; false from here means the user was already
// told, so callers just stop.
bool TForm_Cadastro_Romaneio::LinhasImpressao(const std::function<bool(qv::reports::TConsulta&)>& consulta) {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Imprimir", true)) return false;
  qv::ui::EsperaAberta espera("Imprimindo.");
  qv::reports::TConsulta q;
  if (consulta(q)) return true;
  API::Mensagem("Dados Insuficientes!", TMensagem::TmAdvertencia);
  return false;
}

void TForm_Cadastro_Romaneio::Imprimir() {
  const auto codigo = SelecionadoOuAvisa();
  if (codigo <= 0) return;
  qv::data::DataSet linhas;
  // The lambda captures by reference, which holds because LinhasImpressao calls it before
  // returning; the rows land in linhas, which outlives the query object.
  if (!LinhasImpressao([&](qv::reports::TConsulta& q) {
        q.SetFiltro("TRomaneio.CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
        q.SetFiltro("TRomaneio.CODIGO", qv::core::tcIgual, Variant(codigo));
        return q.ImprimirRomaneio(linhas);
      }))
    return;
  // The note printed with the list comes from the logged company's settings, read only once there
  // are rows to print.
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocRomaneio);
  const std::string observacao(qv::text::Apara(cfg.Romaneio().observacaopadrao()));
  SaidaImpressaoRomaneio()(ImpressaoRomaneio(linhas, observacao));
}

void TForm_Cadastro_Romaneio::ImprimirConferencia() {
  const auto codigo = SelecionadoOuAvisa();
  if (codigo <= 0) return;
  qv::data::DataSet linhas;
  if (!LinhasImpressao([&](qv::reports::TConsulta& q) {
        // This printout filters a view by the list's key alone and, unlike Imprimir, uses no
        // company note.
        q.SetFiltroView("CODIGOROMANEIO", qv::core::ftInteger, qv::core::tcIgual, Variant(codigo));
        return q.ImprimirRomaneioConferencia(linhas);
      }))
    return;
  SaidaImpressaoRomaneio()(ImpressaoConferenciaEntrega(linhas));
}

// Warns when nothing is selected but still returns the value, so each caller must test it and
// stop.
std::int64_t TForm_Cadastro_Romaneio::SelecionadoOuAvisa() {
  const auto codigo = Selecionado();
  if (codigo <= 0) API::Mensagem("Informe um romaneio para continuar!", TMensagem::TmAdvertencia);
  return codigo;
}

bool TForm_Cadastro_Romaneio::Entregue(std::int64_t codigo) {
  // Judged on the list as stored now, not on the row listed earlier.
  TRomaneio atual;
  // A list that can no longer be read counts as not delivered, so false does not prove that it
  // exists.
  return atual.Read(std::to_string(codigo)) && atual.GetCampo("STATUS").AsString() == romaneio::kEntregue;
}

}  // namespace qv::frota
