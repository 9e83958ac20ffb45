// The dialogs of the reports the maker's web API renders, through their windows: the request each
// filter makes, the PDF that comes back in the hub's PDF view, the service's refusals, and the
// checks that keep a request from being sent.
#include "core/gui/ButtonEdit.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "datamodel/Mapeamento.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/PdfView.h"
#include "platform/ui/FakeUiService.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/OpcoesExibicaoUseCase.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/EntradasRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "standins/Fakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace qv::reports;
using qv::data::Variant;
using Linhas = std::vector<std::vector<Variant>>;
using Answer = qvfakes::FakeWebApi::ReportAnswer;

namespace {

// Cancels every search window that opens while it lives, and counts them.
struct CancelaPesquisa {
  // Qt still runs timers inside a modal window's own event loop, so this poll can act while the
  // code that opened the window is blocked waiting for it. A modal window of another type fails
  // the cast and is left alone. The count goes up once per tick that finds a search window, so a
  // window gone by the next tick counts once. The slot captures this, which is sound because the
  // timer that fires it is a member and dies with the object.
  CancelaPesquisa() {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto* j = qobject_cast<qv::core::gui::TForm_Pesquisa_v2*>(QApplication::activeModalWidget())) {
        ++abertas;
        j->Cancelar();
      }
    });
    timer.start();
  }
  QTimer timer;
  int abertas = 0;
};

}  // namespace

// Points the process-wide gateway, session, permission, company data and network settings at
// members of the fixture, so the dialogs run against scripted answers and a loopback web API. A
// test opens a dialog with Abre, sets its widgets by object name, and then compares Pedido with
// the expected request or clicks through with Confirma. Fecha must come before the same dialog
// class is opened again.
class RelatoriosWebTest : public ::testing::Test {
 protected:
  // The order matters: the API is started first because its port goes into the URL, the settings
  // are installed before the session is created, and the reports are registered before the hub is
  // built. The company row is in place before any dialog opens.
  void SetUp() override {
    ASSERT_TRUE(raiz_.isValid());
    qv::os::InstallRoot::SetCaminho(raiz_.path().toStdString());
    qv::datamodel::RegistraMapeamento();
    qv::core::SetGatewaySQL(&gw);
    qv::core::SetSessao(&sessao_);
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    dao_.cdsEmpresa.AddFieldDef("RAZAO", qv::data::ftString, 60);
    dao_.cdsEmpresa.AddFieldDef("TIPOIMPOSTO", qv::data::ftInteger);
    dao_.cdsEmpresa.CreateDataSet();
    dao_.cdsEmpresa.Append();
    dao_.cdsEmpresa.FieldByName("RAZAO").SetAsString("Comercial Exemplo Ltda");
    // Tax type 1 is the default for each test. A test that needs another one calls TipoImposto
    // before it opens the dialog.
    dao_.cdsEmpresa.FieldByName("TIPOIMPOSTO").SetValue(Variant(1));
    dao_.cdsEmpresa.Post();
    qv::core::TDAOConexao::SetInstancia(&dao_);
    // Kept so that TearDown can put the settings back. Only a copy gets the test URL, which leaves
    // the other network settings as they were.
    rede_ = qv::core::ConfiguracaoRedeAtual();
    auto rede = rede_;
    rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api_.start());
    qv::core::SetConfiguracaoRede(rede);
    // These three values must match the account api_ is built with further down, since this is the
    // session the report requests run under.
    qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    RegistraRelatorios();
    hub = std::make_unique<TForm_Base_Relatorio>();
    hub->resize(1280, 800);
    hub->show();
  }
  // The hub goes first, while the gateway, session and API its dialogs use are still alive. The
  // globals that hold addresses of fixture members are then set to null, so none is left pointing
  // at a destroyed object when the next test starts.
  void TearDown() override {
    hub.reset();
    api_.stop();
    qv::core::SetConfiguracaoRede(rede_);
    qv::core::TDAOConexao::SetInstancia(nullptr);
    qv::core::SetSessao(nullptr);
    qv::core::SetGatewaySQL(nullptr);
    qv::os::InstallRoot::SetCaminho({});
  }

  // Edits the single company row in place. The SAT CF-e test calls it before Abre and then finds
  // its labels already worded for the new type.
  void TipoImposto(int tipo) {
    dao_.cdsEmpresa.Edit();
    dao_.cdsEmpresa.FieldByName("TIPOIMPOSTO").SetValue(Variant(tipo));
    dao_.cdsEmpresa.Post();
  }

  // The dialog as its hub entry opens it, the lists it reads answered by `listas` in order.
  TForm_Rel_Declarativo* Abre(const std::string& cls, std::vector<Linhas> listas = {}) {
    // Answers left over from an earlier dialog would be handed to this one's first queries and
    // shift its lists, so the queue is emptied first. For the same reason an answer meant for a
    // later look-up has to be pushed after Abre, not before.
    gw.respostas.clear();
    for (auto& l : listas) gw.respostas.push_back(std::move(l));
    for (const auto& e : EntradasRelatorio())
      if (e.dialogo == cls) hub->AbreRelatorio(e);
    // The object name is the class name without its leading T, so "TForm_Rel_SatCfe" is looked up
    // as "Form_Rel_SatCfe". A miss is recorded here but does not stop the test, which is why
    // callers assert on the returned pointer.
    auto* d = hub->findChild<TForm_Rel_Declarativo*>(QString::fromStdString(cls.substr(1)));
    EXPECT_NE(d, nullptr) << cls;
    return d;
  }
  // Deferred deletions are flushed at once. Otherwise the closed dialog could still be a child of
  // the hub and the next Abre of the same class might find it instead of the new one. The pointer
  // must not be used after this call.
  void Fecha(TForm_Rel_Declarativo* d) {
    d->findChild<QPushButton*>("cxButton1")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Builds the request text from the dialog's current variant and widgets without sending it. The
  // variant must have a web part, as it is dereferenced unchecked.
  static std::string Pedido(TForm_Rel_Declarativo& d) { return RequisicaoWeb(*d.Variante()->web, d); }
  void Confirma(TForm_Rel_Declarativo& d) { d.findChild<QPushButton*>("cxButton2")->click(); }

  template <class T>
  static T* W(QWidget& d, const char* nome) {
    T* w = d.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  static void Marca(QWidget& d, const char* caixa, bool on = true) { W<QCheckBox>(d, caixa)->setChecked(on); }
  static void Radio(QWidget& d, const char* botao) { W<QRadioButton>(d, botao)->setChecked(true); }
  static void Datas(QWidget& d, QDate a, QDate b, const char* ini = "dedtDataInicial",
                    const char* fim = "dedtDataFinal") {
    // Qt keeps a date field within its minimum, so the end's lower limit is moved back to 2000
    // before an older date is put in it. setDate changes the day and leaves the field's time of
    // day alone; cases that want the time fixed too call setDateTime themselves.
    W<QDateTimeEdit>(d, fim)->setMinimumDate(QDate(2000, 1, 1));
    W<QDateTimeEdit>(d, ini)->setDate(a);
    W<QDateTimeEdit>(d, fim)->setDate(b);
  }
  // A pick made in the look-up: its key, the code shown and the name.
  static void Escolhe(QWidget& d, const char* codigo, const char* nome, qint64 chave, const QString& texto) {
    // Sets the state directly, with no key press, so no look-up query is triggered. The key goes
    // into Tag and also serves as the visible code: with chave 77 the tag is 77 and the text "77".
    // Dialogs differ in which of key and name they send, so all three values are filled.
    auto* c = W<qv::core::gui::TButtonEdit>(d, codigo);
    c->Tag = chave;
    c->setText(QString::number(chave));
    W<QLineEdit>(d, nome)->setText(texto);
  }

  // Serves as the install root, so auxiliary files written by one test are gone before the next.
  // GoogleTest builds a new fixture object for each test.
  QTemporaryDir raiz_;
  qv::core::gui::teste::GatewayRoteiro gw;
  qv::core::gui::teste::SessaoTeste sessao_;
  qv::ui::ScopedFakeUi ui_;
  qv::core::TDAOConexao dao_;
  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  qv::core::ConfiguracaoRede rede_;
  std::unique_ptr<TForm_Base_Relatorio> hub;
};

// One case per dialog with its filters filled: every parameter form reaches the query string in
// the dialog's order, names and values encoded, operator prefixes kept.
TEST_F(RelatoriosWebTest, FilledFiltersMakeEachDialogsQueryString) {
  const QDate mar1(2024, 3, 1), mar31(2024, 3, 31), jun1(2024, 6, 1), jun30(2024, 6, 30);
  // The cached state list the opening writes.
  {
    // Has to be on disk before a dialog that reads it opens. The rows are saved with SP first on
    // purpose: the picker sorts by name, so Pernambuco is item 0 and São Paulo item 1, and
    // choosing item 1 must give uf=SP.
    qv::data::DataSet estados;
    estados.AddFieldDef("CODIGO", qv::data::ftInteger);
    estados.AddFieldDef("UF", qv::data::ftString, 2);
    estados.AddFieldDef("NOME", qv::data::ftString, 60);
    estados.CreateDataSet();
    for (const auto& [c, uf, nome] : {std::tuple{35, "SP", "São Paulo"}, std::tuple{26, "PE", "Pernambuco"}}) {
      estados.Append();
      estados.FieldByName("CODIGO").SetValue(Variant(c));
      estados.FieldByName("UF").SetAsString(uf);
      estados.FieldByName("NOME").SetAsString(nome);
      estados.Post();
    }
    std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
    estados.SaveToFile(qv::os::InstallRoot::Auxiliares() / "ESTADO.XML");
  }
  struct Caso {
    const char* cls;
    std::vector<Linhas> listas;
    // Fills the open dialog and may also check its state on the way, such as which groups are
    // visible after a radio button changes.
    std::function<void(TForm_Rel_Declarativo&)> preenche;
    std::string pedido;
  };
  const std::vector<Caso> casos = {
      {"TForm_Rel_RelacaoAniversariante", {},
       [](TForm_Rel_Declarativo& d) {
         Radio(d, "rgFiltrar_2");
         EXPECT_FALSE(W<QGroupBox>(d, "grpMes")->isVisible());
         Radio(d, "rgPeriodo_1");
         EXPECT_TRUE(W<QGroupBox>(d, "grpMes")->isVisible()) << "shown for a chosen month only";
         Radio(d, "rgPeriodo_0");
         EXPECT_FALSE(W<QGroupBox>(d, "grpMes")->isVisible());
         W<QComboBox>(d, "cbMes")->setCurrentIndex(2);  // hidden under "Mês Atual", still sent
       },
       "/report/birthdays?type=FUNCIONARIOS&period=ATUAL&month=MARCO"},
      {"TForm_Rel_CreditoCliente", {},
       [&](TForm_Rel_Declarativo& d) {
         // Both limits travel under the same parameter name, with the operator inside the value:
         // date=gte=... and then date=lte=.... The operator's equals sign stays as it is while the
         // colons of the time become %3A.
         Datas(d, mar1, mar31);
         Radio(d, "rgTipoData_1");
         Marca(d, "cbFiltrarBeneficiario");  // nobody chosen: key 0
         Marca(d, "cbFiltraDocumentoOrigem");
         Radio(d, "rgTipoTransacao_2");
         Radio(d, "rgOrdenar_3");
       },
       "/report/customer-credit?typeDocument=MOVEMENT&date=gte=2024-03-01T00%3A00%3A00&date=lte=2024-03-31T23%3A59%3A59"
       "&personId=0&typeDocumentOrigin=1&typeTransaction=2&sort=value"},
      {"TForm_Rel_RelacaoCarteirasDigitais",
       {{{5, 1, "loja"}, {4, 2, "escritorio"}}, {{11, "3.1.1", "Vendas"}, {12, "3.1.2", "Serviços"}}},
       [&](TForm_Rel_Declarativo& d) {
         Radio(d, "rgTipoCarteira_1");
         Radio(d, "rgTipoData_2");
         Datas(d, mar1, mar31);
         Radio(d, "rgStatus_2");
         Marca(d, "cbFiltrarCentroCusto");
         EXPECT_EQ(W<QComboBox>(d, "cmbCentroCusto")->currentText(), "ESCRITORIO") << "upper case, sorted";
         // After sorting, ESCRITORIO (key 4) is item 0 and LOJA (key 5) is item 1. Item 1
         // therefore sends custCenter=5: the key column, not the second column or the position.
         W<QComboBox>(d, "cmbCentroCusto")->setCurrentIndex(1);
         Marca(d, "cbFiltrarPlanoConta");
         auto* g = W<QListWidget>(d, "grdPlanoConta");
         EXPECT_TRUE(g->isVisible());
         // Ticked in reverse on purpose. The request still lists 11,12, so the order comes from
         // the grid's rows and not from the order of the clicks.
         g->item(1)->setCheckState(Qt::Checked);
         g->item(0)->setCheckState(Qt::Checked);
       },
       "/report/digital-wallet?typeFilterDate=REMESSA&date=gte=2024-03-01T00%3A00%3A00&date=lte=2024-03-31T23%3A59%3A59"
       "&type=PICPAY&status=RECEBIDO&custCenter=5&accountPlanId=in=11,12"},
      {"TForm_Rel_RelacaoCarteirasDigitais", {{}, {{11, "3.1.1", "Vendas"}}},
       [](TForm_Rel_Declarativo& d) {
         Marca(d, "cbFiltrarPlanoConta");
         W<QListWidget>(d, "grdPlanoConta")->item(0)->setCheckState(Qt::Checked);
         // The filter box stays ticked but no row is, and accountPlanId is then left out
         // altogether rather than sent empty. The other widgets are untouched, so this case also
         // pins the opening defaults: transaction date, and the first to the last day of the
         // current month.
         W<QPushButton>(d, "btnDesmarcargrdPlanoConta")->click();
       },
       "/report/digital-wallet?typeFilterDate=TRANSACAO&date=gte=" +
           QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).toString("yyyy-MM-dd").toStdString() +
           "T00%3A00%3A00&date=lte=" +
           QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)
               .addMonths(1)
               .addDays(-1)
               .toString("yyyy-MM-dd")
               .toStdString() +
           "T23%3A59%3A59"},
      {"TForm_Rel_RelacaoCliente", {{}},
       [](TForm_Rel_Declarativo& d) {
         // The customer box starts ticked, which is why CLIENTES leads the list although it is not
         // marked here; the next case unticks it and gets an empty classification=in=. The commas
         // of this list are encoded as %2C, unlike those of the account plan grid.
         for (const char* c : {"cbFuncionario", "cbFabricante", "cbFornecedor", "cbTransportador"}) Marca(d, c);
         Radio(d, "rgTipoPessoa_2");
         Radio(d, "rgOrdenar_1");
         Radio(d, "rgTipoImpressao_1");
         Marca(d, "cbFiltrarEstado");
         auto* uf = W<QComboBox>(d, "cmbEstado");
         EXPECT_EQ(uf->itemText(0), "Pernambuco") << "by name";
         uf->setCurrentIndex(1);
         Marca(d, "cbFiltrarTags");
         // The outer blanks are trimmed, while the inner comma, blanks, accents and ampersand are
         // encoded. A raw ampersand would end the parameter early.
         W<QLineEdit>(d, "edtTags")->setText(" VIP, Açaí & Cia ");
       },
       "/report/customer-relationship?classification=in=CLIENTES%2CFUNCIONARIOS%2CFABRICANTES%2CFORNECEDORES%2C"
       "TRANSPORTADORES&typePerson=J&orderBy=NAME&typeReport=DETAILED&uf=SP&tags=<@VIP%2C%20A%C3%A7a%C3%AD%20%26%20Cia"},
      {"TForm_Rel_RelacaoCliente", {{}},
       [](TForm_Rel_Declarativo& d) { Marca(d, "cbCliente", false); },
       "/report/customer-relationship?classification=in=&orderBy=CODE&typeReport=SIMPLE"},
      {"TForm_Cliente_nao_retornaram", {{}},
       [&](TForm_Rel_Declarativo& d) {
         Datas(d, mar1, mar31, "dedtDataInicialSemRecompra", "dedtDataFinalSemRecompra");
         Datas(d, QDate(2024, 2, 1), QDate(2024, 2, 29), "dedtDataInicialUltimoPedido", "dedtDataFinalUltimoPedido");
         Marca(d, "cbFiltrarPessoa");
         // This report filters by name, so key 77 does not appear in the request. The customer
         // name is trimmed and put in upper case, giving MARIA%20JOS%C3%89, whereas the product
         // and group names keep their case.
         Escolhe(d, "edtCodCliente", "edtNomeCliente", 77, " maria josé ");
         Marca(d, "cbFiltrarProduto");
         Escolhe(d, "edtCodProduto", "edtDescProduto", 9, "Arroz 5kg");
         Marca(d, "cbFiltrarGrupo");
         Escolhe(d, "edtCodGrupo", "edtDescGrupo", 4, "Grãos");
         Marca(d, "cbFiltrarTags");
         W<QLineEdit>(d, "edtTags")->setText("VIP");
       },
       "/report/consumed-again?dateReturn=gte=2024-03-01T00%3A00%3A00&dateReturn=lte=2024-03-31T23%3A59%3A59"
       "&datePurchase=gte=2024-02-01T00%3A00%3A00&datePurchase=lte=2024-02-29T23%3A59%3A59"
       "&clientName=<@MARIA%20JOS%C3%89&productName=<@Arroz%205kg&groupName=<@Gr%C3%A3os&tags=<@VIP"},
      {"TForm_Rel_Devolucoes_Por_Vendedor", {},
       [&](TForm_Rel_Declarativo& d) {
         Datas(d, jun1, jun30);
         Radio(d, "rgTipoRelatorio_1");
         Marca(d, "cbFiltrarVendedor");
         // The code is set as text with no pick from the look-up, and sellerCode must still be 15.
         W<QLineEdit>(d, "edtCodVendedor")->setText("15");
       },
       "/report/return-by-seller?date=gte=2024-06-01T00%3A00%3A00&date=lte=2024-06-30T23%3A59%3A59"
       "&typeDocument=DETAILED&sellerCode=15"},
      {"TForm_Pedidos_Ultimos_3_Meses", {},
       [](TForm_Rel_Declarativo& d) {
         Marca(d, "cbFiltrarProduto");
         // The same pair of fields as in the lapsed customers' dialog, but here the keys are sent:
         // productCode=9 and group=4, with no names.
         Escolhe(d, "edtCodProduto", "edtDescProduto", 9, "Arroz");
         Marca(d, "cbFiltrarGrupo");
         Escolhe(d, "edtCodGrupo", "edtDescGrupo", 4, "Grãos");
       },
       "/report/sales-last-3months?productCode=9&group=4"},
      {"TForm_Rel_Ultimas_Compras", {},
       [](TForm_Rel_Declarativo& d) { Radio(d, "rgStatus_0"); },
       "/report/latest-purchases"},
      {"TForm_Rel_Ultimas_Compras", {},
       [&](TForm_Rel_Declarativo& d) {
         // In this dialog the dates count only with their box ticked. The case before leaves it
         // unticked with status 0, and the request has no query string at all, not even a question
         // mark.
         Marca(d, "cbFiltraDataEmissao");
         W<QDateTimeEdit>(d, "dedtDataEmissaoInicial")->setDateTime(QDateTime(jun1, QTime(0, 0)));
         W<QDateTimeEdit>(d, "dedtDataEmissaoFinal")->setDateTime(QDateTime(jun30, QTime(23, 59, 59)));
         Marca(d, "cbFiltraFornecedor");  // no pick: key 0, no check
         Radio(d, "rgStatus_2");
       },
       "/report/latest-purchases?issuanceDate=gte=2024-06-01T00%3A00%3A00&issuanceDate=lte=2024-06-30T23%3A59%3A59"
       "&supplierId=0&status=N"},
      {"TForm_Rel_SatCfe",
       {{}, {{1, "Tributada", "00"}, {2, "Isenta", "40"}}},
       [&](TForm_Rel_Declarativo& d) {
         W<QDateTimeEdit>(d, "dedtDataInicial")->setDateTime(QDateTime(jun1, QTime(0, 0)));
         W<QDateTimeEdit>(d, "dedtDataFinal")->setDateTime(QDateTime(jun30, QTime(23, 59, 59)));
         Radio(d, "rgTipoRelatorio_3");
         Marca(d, "cbFiltrarStatus");
         W<QComboBox>(d, "cmbStatus")->setCurrentIndex(1);
         Marca(d, "cbFiltrarClientes");
         Escolhe(d, "edtCodCliente", "edtNomeCliente", 8, "Ana");
         Marca(d, "cbFiltrarTurno");
         W<QSpinBox>(d, "edtTurno")->setValue(2);
         // Ticked without choosing a row: the picker already stands on the first one, so its code
         // 00 is sent, with both zeros.
         Marca(d, "cbFiltrarCST");
       },
       "/report/relation-sat?date=gte=2024-06-01T00%3A00%3A00&date=lte=2024-06-30T23%3A59%3A59"
       "&typeDocument=DETAILED_BY_DATE&status=<@C&clientId=in=8&shiftId=in=2&cstId=00"},
      {"TForm_Rel_CTeOS", {{}},
       [&](TForm_Rel_Declarativo& d) {
         Datas(d, jun1, jun30);
         // Status option 5 adds nothing to the expected request.
         Radio(d, "rgStatus_5");
         Marca(d, "cbFiltrarTomador");
         Escolhe(d, "edtCodTomador", "edtNomeTomador", 21, "Transportes Sul");
         Marca(d, "cbFiltrarPlaca");
         Escolhe(d, "edtPlaca", "edtDescVeiculo", 3, "Truck");
         Marca(d, "cbFiltrarLocalColeta");
         Escolhe(d, "edtCodMunicipioColeta", "edtNomeMunicipioColeta", 2611606, "Recife");
       },
       "/report/cteos?date=gte=2024-06-01T00%3A00%3A00&date=lte=2024-06-30T23%3A59%3A59&takerId=21"
       "&vehicleId=3&cityInitialId=2611606"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pedido);
    TForm_Rel_Declarativo* d = Abre(c.cls, c.listas);
    ASSERT_NE(d, nullptr);
    c.preenche(*d);
    EXPECT_EQ(Pedido(*d), c.pedido);
    // What "Confirmar" sends is that request.
    const int antes = api_.reportRequests();
    // The counters are read right after the click, so the request must be finished by the time the
    // click returns. If none was sent, the failure message shows the text of the last box, which
    // usually names the check that refused it.
    Confirma(*d);
    EXPECT_EQ(api_.reportRequests(), antes + 1) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
    EXPECT_EQ(api_.lastReportTarget(), c.pedido);
    Fecha(d);
  }
}

// Every dialog against the web API: the PDF in the hub's PDF view names its path and parameters;
// no data keeps the report shown; an expired session is renewed once; a refusal is the service's.
TEST_F(RelatoriosWebTest, EveryDialogShowsTheServicesPdfAndItsRefusals) {
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  const std::vector<std::pair<std::string, std::string>> dialogos = {
      {"TForm_Rel_RelacaoAniversariante", "birthdays"},     {"TForm_Rel_CreditoCliente", "customer-credit"},
      {"TForm_Rel_RelacaoCarteirasDigitais", "digital-wallet"}, {"TForm_Rel_RelacaoCliente", "customer-relationship"},
      {"TForm_Cliente_nao_retornaram", "consumed-again"},   {"TForm_Rel_Devolucoes_Por_Vendedor", "return-by-seller"},
      {"TForm_Pedidos_Ultimos_3_Meses", "sales-last-3months"}, {"TForm_Rel_Ultimas_Compras", "latest-purchases"},
      {"TForm_Rel_SatCfe", "relation-sat"},                 {"TForm_Rel_CTeOS", "cteos"},
  };
  for (const auto& [cls, caminho] : dialogos) {
    SCOPED_TRACE(cls);
    // The hub's button for a report is named "nbi" plus the class name without its T, as in
    // "nbiForm_Rel_CTeOS".
    EXPECT_TRUE(hub->findChild<QPushButton*>(QString::fromStdString("nbi" + cls.substr(1)))->isEnabled());
    TForm_Rel_Declarativo* d = Abre(cls);
    ASSERT_NE(d, nullptr);
    // Cleared after opening, so the box count checked below covers the confirmation alone.
    ui_->clear();
    Confirma(*d);
    // The cast fails both when no report is shown and when the hub holds a different kind of
    // viewer.
    auto* v = dynamic_cast<TVisualizadorPdf*>(hub->Report());
    ASSERT_NE(v, nullptr) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "");
    EXPECT_EQ(v->Pdf()->Zoom(), 110);
    EXPECT_EQ(hub->ReportName(), d->Variante()->titulo);
    const QString arquivo = pasta + "/" + QString::fromStdString(cls) + ".pdf";
    {
      // The inner block closes the file, and so flushes it, before the external program reads it.
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(v->Pdf()->Bytes());
    }
    QProcess pt;
    // Needs pdftotext on the path; if it cannot start, waitForFinished returns false and the test
    // stops here. The dash sends the text to standard output, and simplified() then turns line
    // breaks into single blanks, so the title is found even if it wraps.
    pt.start("pdftotext", {arquivo, "-"});
    ASSERT_TRUE(pt.waitForFinished(10000));
    const std::string texto = QString::fromUtf8(pt.readAllStandardOutput()).simplified().toStdString();
    EXPECT_NE(texto.find("Relatorio " + caminho), std::string::npos) << texto;
    const std::string alvo = api_.lastReportTarget();
    // Takes the first parameter's name. In "/report/cteos?date=gte=..." the question mark is at 13
    // and the next equals sign at 18, so 18 - 13 - 1 = 4 characters give "date". A request without
    // parameters, as from a dialog with no filter ticked, skips the check.
    if (const auto q = alvo.find('?'); q != std::string::npos) {
      const std::string primeiro = alvo.substr(q + 1, alvo.find('=', q) - q - 1);
      EXPECT_NE(texto.find(primeiro + "="), std::string::npos) << primeiro << "\n" << texto;
    }
    EXPECT_EQ(ui_->boxes().size(), 0u);
    EXPECT_FALSE(ui_->waitVisible());

    // No data: said once, the PDF shown stays.
    QWidget* antes = hub->Report();
    ui_->clear();
    // The queued answer serves the next request only; once it is used the API goes back to
    // returning a PDF.
    api_.queueReportAnswers({{204, ""}});
    Confirma(*d);
    ASSERT_EQ(ui_->boxes().size(), 1u);
    EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
    EXPECT_EQ(hub->Report(), antes);
    EXPECT_FALSE(ui_->waitVisible());
    Fecha(d);
  }

  // An expired session: renewed once, then the PDF.
  TForm_Rel_Declarativo* d = Abre("TForm_Rel_CreditoCliente");
  // Read before the run because the count is cumulative. The queued 401 meets the first attempt
  // and the retry gets the normal answer, so exactly one renewal and no message box are expected.
  const int renovadas = api_.refreshCount();
  api_.queueReportAnswers({{401, R"({"statusCode":401,"message":"Token expirado"})"}});
  ui_->clear();
  Confirma(*d);
  EXPECT_EQ(api_.refreshCount(), renovadas + 1);
  EXPECT_NE(dynamic_cast<TVisualizadorPdf*>(hub->Report()), nullptr);
  EXPECT_TRUE(ui_->boxes().empty());

  // The service's error, as it sent it; the report shown stays and the wait screen is gone.
  QWidget* antes = hub->Report();
  // The box text is put together from the fields of the JSON body: status code 500, a dash, then
  // the message. The list of boxes was empty just above, so the last box belongs to this run.
  api_.queueReportAnswers({{500, R"({"statusCode":500,"message":"Falha interna"})"}});
  Confirma(*d);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Erro ao gerar relatório: \r\n500 - Falha interna");
  EXPECT_EQ(hub->Report(), antes);
  EXPECT_FALSE(ui_->waitVisible());

  // Two runs share nothing: a filter of the first is not in the second.
  Marca(*d, "cbFiltrarBeneficiario");
  Confirma(*d);
  EXPECT_NE(api_.lastReportTarget().find("personId=0"), std::string::npos);
  Marca(*d, "cbFiltrarBeneficiario", false);
  Confirma(*d);
  // Searches for the bare name, so a leftover personId with any value would fail the check. Both
  // runs use the same open dialog.
  EXPECT_EQ(api_.lastReportTarget().find("personId"), std::string::npos) << api_.lastReportTarget();

  // The PDF view's own outputs: no spreadsheet, the document saved as it came.
  const QByteArray pdf = dynamic_cast<TVisualizadorPdf*>(hub->Report())->Pdf()->Bytes();
  for (const TAcoesRelatorio acao : {arExportXLS, arExportCSV}) {
    // Without clearing in each pass, the message of the first export would satisfy the check for
    // the second.
    ui_->clear();
    hub->AcoesRelatorio(acao);
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text, "Opção indisponível para este relatório");
  }
  QTemporaryDir saida;
  // A copy of the current choices, put back right after the export. The handler set below refers
  // to the local folder, so it must not stay installed once this test has ended.
  auto escolhas = EscolhasSaida();
  // A file is asked for, its name proposed: the save step names it, the user may rename it.
  EscolhasSaida().arquivo = [&](const TExtensao&, const std::string& proposto) {
    return saida.filePath(QString::fromStdString(proposto)).toStdString();
  };
  hub->AcoesRelatorio(arExportPDF);
  EscolhasSaida() = escolhas;
  const QStringList salvos = QDir(saida.path()).entryList({"REL*.pdf"}, QDir::Files);
  ASSERT_EQ(salvos.size(), 1);
  // Only the length is compared, since the digits in the name are not fixed: 3 letters, 12 digits
  // and 4 for the extension make 19 characters.
  EXPECT_EQ(salvos[0].size(), QStringLiteral("REL300624123456.pdf").size());
  QFile f(saida.filePath(salvos[0]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), pdf);
}

// Each check line alone and several together, in the dialog's box and order; nothing is sent.
TEST_F(RelatoriosWebTest, MissingValuesAreRefusedInOneBoxAndNothingIsSent) {
  struct Caso {
    const char* cls;
    std::function<void(TForm_Rel_Declarativo&)> preenche;
    QString caixa;
    QString texto;
  };
  const QDate hoje = QDate::currentDate();
  const std::vector<Caso> casos = {
      {"TForm_Rel_RelacaoCliente", [](TForm_Rel_Declarativo& d) { Marca(d, "cbFiltrarEstado"); }, "Cliente",
       "??Estado não informado!"},
      {"TForm_Rel_RelacaoCliente",
       [](TForm_Rel_Declarativo& d) {
         Marca(d, "cbFiltrarEstado");
         Marca(d, "cbFiltrarTags");
         // Blanks alone count as missing, the same as an empty field.
         W<QLineEdit>(d, "edtTags")->setText("  ");
       },
       "Cliente", "??Estado não informado!\n??Tags não informadas!"},
      {"TForm_Cliente_nao_retornaram",
       [](TForm_Rel_Declarativo& d) {
         // Ticked in a different order from the expected lines, which shows that the messages
         // follow the dialog's own order: product, customer, tags, group.
         for (const char* c : {"cbFiltrarGrupo", "cbFiltrarTags", "cbFiltrarPessoa", "cbFiltrarProduto"}) Marca(d, c);
       },
       "Cliente que não Retornaram",
       "??Produto não informado!\n??Nome do cliente não informado!\n??Tags não informadas!\n??Grupo não informado!"},
      {"TForm_Pedidos_Ultimos_3_Meses", [](TForm_Rel_Declarativo& d) { Marca(d, "cbFiltrarGrupo"); },
       "Produtos vendidos nos últimos 3 meses", "??Grupo não informado!"},
      {"TForm_Pedidos_Ultimos_3_Meses",
       [](TForm_Rel_Declarativo& d) {
         Marca(d, "cbFiltrarGrupo");
         Marca(d, "cbFiltrarProduto");
       },
       "Produtos vendidos nos últimos 3 meses", "??Produto não informado!\n??Grupo não informado!"},
      {"TForm_Rel_Devolucoes_Por_Vendedor", [](TForm_Rel_Declarativo& d) { Marca(d, "cbFiltrarVendedor"); },
       "Devoluções por Vendedor", "??Vendedor não informado!"},
      {"TForm_Rel_SatCfe",
       [&](TForm_Rel_Declarativo& d) {
         Marca(d, "cbFiltrarClientes");
         // The first day of the current month is at most 30 days back, so 40 days back always
         // falls in an earlier month. The start date is left as the dialog opened with it.
         W<QDateTimeEdit>(d, "dedtDataFinal")->setDate(hoje.addDays(-40));
       },
       "SAT-CFe", "??Nome do cliente não informado!\n??A data inicial é maior que a data final!"},
      {"TForm_Rel_SatCfe",
       [](TForm_Rel_Declarativo& d) {
         // The kind is chosen before the boxes because changing it can untick them: kind 0 clears
         // the fiscal boxes and kind 2 the seller, as the SAT CF-e test shows.
         Radio(d, "rgTipoRelatorio_4");
         for (const char* c : {"cbFiltrarCST", "cbFiltrarCFOP", "cbFiltrarPdv", "cbFiltrarVendedor", "cbFiltrarStatus"})
           Marca(d, c);
         // Index -1 leaves the picker with no choice. Without it the status would have a value and
         // its line would be missing from the message.
         W<QComboBox>(d, "cmbStatus")->setCurrentIndex(-1);
       },
       "SAT-CFe",
       "??Status não informado!\n??Vendedor não informado!\n??Pdv não informado!\n??CFOP não informado!\n"
       "??CST não informado!"},
      {"TForm_Rel_CTeOS",
       [](TForm_Rel_Declarativo& d) {
         for (const char* c :
              {"cbFiltrarLocalColeta", "cbFiltrarLocalEntrega", "cbFiltrarCFOP", "cbFiltrarPlaca", "cbFiltrarTomador"})
           Marca(d, c);
       },
       "Relação CT-e OS",
       "Tomador não informado!\nPlaca do Veículo não informado!\nCFOP não informadas!\nLocal de entrega não "
       "informado!\nLocal de Coleta não informado!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    TForm_Rel_Declarativo* d = Abre(c.cls);
    ASSERT_NE(d, nullptr);
    c.preenche(*d);
    ui_->clear();
    const int antes = api_.reportRequests();
    Confirma(*d);
    EXPECT_EQ(api_.reportRequests(), antes) << "nothing sent";
    ASSERT_EQ(ui_->boxes().size(), 1u);
    EXPECT_EQ(ui_->lastBox()->caption, c.caixa);
    EXPECT_EQ(ui_->lastBox()->text, c.texto);
    EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
    Fecha(d);
  }

  // An unknown customer code in the credit report: refused by name, nothing sent.
  TForm_Rel_Declarativo* d = Abre("TForm_Rel_CreditoCliente");
  Marca(*d, "cbFiltrarBeneficiario");
  // The empty result is the answer to the customer query that Enter sends. It is pushed after
  // Abre, which empties the queue.
  gw.respostas.push_back({});
  auto* codigo = W<QLineEdit>(*d, "edtCodCliente");
  codigo->setText("999");
  ui_->clear();
  const int antes = api_.reportRequests();
  QTest::keyClick(codigo, Qt::Key_Return);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_NE(ui_->lastBox()->text.indexOf("Cliente não encontrado"), -1) << ui_->lastBox()->text.toStdString();
  EXPECT_TRUE(ui_->lastBox()->text.startsWith("Atenção")) << ui_->lastBox()->text.toStdString();
  // The rejected code is removed from the field, so it cannot be taken for a chosen customer
  // later.
  EXPECT_TRUE(codigo->text().isEmpty());
  EXPECT_EQ(api_.reportRequests(), antes);
  Fecha(d);

  // The lapsed customers' look-up does not fail on such a code: it opens the search window.
  d = Abre("TForm_Cliente_nao_retornaram", {{}});
  Marca(*d, "cbFiltrarPessoa");
  // Must exist before the key press, which does not return while the search window is open.
  // Without it the test would hang there.
  CancelaPesquisa janelas;
  gw.respostas.push_back({});
  codigo = W<QLineEdit>(*d, "edtCodCliente");
  codigo->setText("999");
  ui_->clear();
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_EQ(janelas.abertas, 1);
  EXPECT_TRUE(ui_->boxes().empty());
  // The typed 999 is not enough to make a key; only a pick sets one.
  EXPECT_EQ(d->Chave("cbFiltrarPessoa"), 0) << "no choice, no customer";
}

// The SAT CF-e dialog: its fiscal filter follows the company's tax type, the report kind turns
// filters off, and Enter on a blank client code opens the look-up.
TEST_F(RelatoriosWebTest, SatDialogFollowsTaxTypeAndReportKind) {
  {
    qv::data::DataSet csosn;
    csosn.AddFieldDef("CODIGO", qv::data::ftInteger);
    csosn.AddFieldDef("CSOSN", qv::data::ftString, 3);
    csosn.AddFieldDef("DESCRICAO", qv::data::ftString, 200);
    csosn.CreateDataSet();
    csosn.Append();
    csosn.FieldByName("CODIGO").SetValue(Variant(1));
    csosn.FieldByName("CSOSN").SetAsString("102");
    csosn.FieldByName("DESCRICAO").SetAsString("Sem permissão de crédito");
    csosn.Post();
    std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
    csosn.SaveToFile(qv::os::InstallRoot::Auxiliares() / "CSOSN.XML");
  }
  // Done before Abre, since the labels checked next depend on the tax type: with 3 the box reads
  // CSOSN, and its list comes from the file written above.
  TipoImposto(3);
  TForm_Rel_Declarativo* d = Abre("TForm_Rel_SatCfe", {{}});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(W<QCheckBox>(*d, "cbFiltrarCST")->text(), "Filtrar CSOSN");
  EXPECT_EQ(W<QRadioButton>(*d, "rgTipoRelatorio_2")->text(), "CFOP e CSOSN");
  EXPECT_FALSE(W<QCheckBox>(*d, "cbFiltrarCST")->isEnabled()) << "the first kind has no fiscal filter";
  Radio(*d, "rgTipoRelatorio_2");
  EXPECT_FALSE(W<QCheckBox>(*d, "cbFiltrarVendedor")->isEnabled());
  Marca(*d, "cbFiltrarCST");
  EXPECT_EQ(W<QComboBox>(*d, "cmbCST")->currentText().left(3), "102");
  const std::string pedido = Pedido(*d);
  // Searching for both parameters as one string also proves that nothing is sent between them. The
  // value is the code 102 from the CSOSN column, not the row's CODIGO 1.
  EXPECT_NE(pedido.find("typeDocument=CFOP_AND_CSOSN&cstId=102"), std::string::npos) << pedido;

  // Back to a synthetic kind: both fiscal boxes off and unticked; the seller back on.
  Marca(*d, "cbFiltrarCFOP");
  // The CST box is still ticked from before and the CFOP box was ticked just now, so this switch
  // has two boxes to clear.
  Radio(*d, "rgTipoRelatorio_0");
  for (const char* c : {"cbFiltrarCST", "cbFiltrarCFOP"}) {
    EXPECT_FALSE(W<QCheckBox>(*d, c)->isChecked()) << c;
    EXPECT_FALSE(W<QCheckBox>(*d, c)->isEnabled()) << c;
  }
  EXPECT_TRUE(W<QCheckBox>(*d, "cbFiltrarVendedor")->isEnabled());
  Radio(*d, "rgTipoRelatorio_1");
  // Ticked under kind 1, where the seller filter is available, so that the switch to kind 2 has
  // something to undo.
  Marca(*d, "cbFiltrarVendedor");
  Radio(*d, "rgTipoRelatorio_2");
  EXPECT_FALSE(W<QCheckBox>(*d, "cbFiltrarVendedor")->isChecked()) << "the CFOP kind unticks the seller";

  // Enter on a blank client code: the look-up window, cancelled, leaves the filter as it was.
  Marca(*d, "cbFiltrarClientes");
  CancelaPesquisa janelas;
  // An empty answer for the query made by the look-up, so the window opens with no rows.
  gw.respostas.push_back({});
  QTest::keyClick(W<QLineEdit>(*d, "edtCodCliente"), Qt::Key_Return);
  EXPECT_EQ(janelas.abertas, 1);
  EXPECT_EQ(d->Chave("cbFiltrarClientes"), 0);
}

// Every dialog fits the hub's filter column at the smaller size (no sideways scrolling, so no
// filter is cut); the customer list and the SAT CF-e dialogs docked with their PDFs are kept for a
// person to look at.
TEST_F(RelatoriosWebTest, DialogsFitTheColumnAndScreenshotsWithTheirPdfs) {
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  hub->resize(1024, 640);
  for (const ReportDef* def : TRegistroRelatorios::Todos()) {
    // Goes through the registry rather than a fixed list, so a newly registered web report is
    // covered without touching this test. Only a report's first variant decides whether it counts
    // as one.
    if (def->variantes.empty() || !def->variantes.front().web) continue;
    TForm_Rel_Declarativo* d = Abre(def->cls, {{}});
    ASSERT_NE(d, nullptr);
    // With every box ticked, what each shows fits too.
    for (QCheckBox* c : d->findChildren<QCheckBox*>())
      if (c->isEnabled()) c->setChecked(true);
    // Ticking boxes shows more widgets, and Qt applies the new layout through posted events. They
    // have to run before the scroll bar's range means anything.
    QApplication::processEvents();
    auto* corpo = d->findChild<QScrollArea*>("cxScrollBoxCorpo");
    ASSERT_NE(corpo, nullptr);
    // A maximum of 0 means the content is no wider than the visible area.
    EXPECT_EQ(corpo->horizontalScrollBar()->maximum(), 0) << def->cls;
    Fecha(d);
  }
  for (const char* cls : {"TForm_Rel_RelacaoCliente", "TForm_Rel_SatCfe"}) {
    TForm_Rel_Declarativo* d = Abre(cls, {{}});
    ASSERT_NE(d, nullptr);
    Confirma(*d);
    ASSERT_NE(dynamic_cast<TVisualizadorPdf*>(hub->Report()), nullptr);
    QTest::qWait(600);  // the PDF view renders its pages on a worker thread
    EXPECT_TRUE(hub->grab().save(pasta + "/" + cls + "_1024.png"));
    Fecha(d);
  }
}

// A list from a cached auxiliary file feeds a picker and a check grid with the file's keys, codes
// with their zeros; with the file missing the register on the server fills them instead.
TEST_F(RelatoriosWebTest, AuxiliaryFileListsFeedPickersAndGridsAndTheServerStandsInForAMissingFile) {
  // Builds the same report definition afresh on each call: once with CST.XML absent and once after
  // it is written.
  auto def = [] {
    FiltroDef combo = ComboClasse("cbCst", "Filtrar CST", "cmbCst", {});
    combo.fonte = FonteAuxiliar("CST.XML", "TCst", "CST", {"CST", "DESCRICAO"});
    // Preselects item 0, which is why ticking the box further down is enough to show a value.
    combo.padrao = 0;
    FiltroDef grade = Grade("cbCsts", "Filtrar CSTs", "grdCst", {});
    // Shares the picker's source, and must be copied before the picker's definition is moved into
    // the report below.
    grade.fonte = combo.fonte;
    return DefRelatorio("TForm_Rel_TesteAuxiliar", "Teste")
        .filtro(std::move(combo))
        .filtro(std::move(grade))
        .variante(VarianteWeb("/report/cteos", "Teste",
                              {Web(FormaWeb::Equal, "cst", ChaveCombo("cbCst"), Marcado("cbCst")),
                               WebLista("csts", TextosMarcados("cbCsts"), Marcado("cbCsts"))}))
        .build();
  };
  const ReportDef semArquivo = def();
  gw.respostas.clear();
  const std::size_t antes = gw.consultas.size();
  {
    TForm_Rel_Declarativo d(semArquivo);
    // The two filters have the same source but each one runs its own query, hence two. They run
    // while the dialog is constructed: the count was taken after the definition was built.
    EXPECT_EQ(gw.consultas.size(), antes + 2) << "the register, once per list";
    EXPECT_NE(gw.consultas.back().find("cst"), std::string::npos) << gw.consultas.back();
  }
  qv::data::DataSet cst;
  cst.AddFieldDef("CODIGO", qv::data::ftInteger);
  cst.AddFieldDef("DESCRICAO", qv::data::ftString, 200);
  cst.AddFieldDef("CST", qv::data::ftString, 3);
  cst.CreateDataSet();
  // Saved with code 40 first, so the order seen below must come from sorting by code and not from
  // the file.
  for (const auto& [c, d, codigo] : {std::tuple{2, "Isenta", "40"}, std::tuple{1, "Tributada integralmente", "00"}}) {
    cst.Append();
    cst.FieldByName("CODIGO").SetValue(Variant(c));
    cst.FieldByName("DESCRICAO").SetAsString(d);
    cst.FieldByName("CST").SetAsString(codigo);
    cst.Post();
  }
  std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
  cst.SaveToFile(qv::os::InstallRoot::Auxiliares() / "CST.XML");
  const ReportDef comArquivo = def();
  const std::size_t depois = gw.consultas.size();
  TForm_Rel_Declarativo d(comArquivo);
  EXPECT_EQ(gw.consultas.size(), depois) << "the file, without asking the server";
  Marca(d, "cbCst");
  // The text joins the two display columns, code and description. The key sent is the code as
  // well, so cst=00 keeps its zeros where the CODIGO column would give 1.
  EXPECT_EQ(W<QComboBox>(d, "cmbCst")->currentText(), "00 - Tributada integralmente") << "by code";
  Marca(d, "cbCsts");
  auto* grade = W<QListWidget>(d, "grdCst");
  ASSERT_EQ(grade->count(), 2);
  // Row 1 is ticked before row 0, yet the request must read 00,40, in the order of the rows.
  grade->item(1)->setCheckState(Qt::Checked);
  grade->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(Pedido(d), "/report/cteos?cst=00&csts=in=00,40");
}
