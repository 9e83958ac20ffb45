// A test dialog on the base filter dialog, through the hub: the report it hands over is shown,
// kept and cleared as users expect, and the base's keys, busy guard and helpers hold.
#include "reports/framework/Form_Heranca_Diag.h"

#include "core/data/GatewaySQL.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/TokenEdit.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/net/DAOConexao.h"
#include "datamodel/Mapeamento.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FakeUiService.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "standins/Fakes.h"
#include "core/net/Authorization.h"
#include "reports/framework/BuscaRelatorioUseCase.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace qv::reports;

namespace dialogotest {

// The dialog counts its queries, filter clearings and constructions here, and gLinhas sets how
// many rows the next query yields. They are globals because the hub creates the dialog through the
// registry; SetUp resets them for each fixture test.
int gConsultas = 0;
int gLimpezas = 0;
int gCriados = 0;
int gLinhas = 3;

// The test dialog: a name filter, a token edit and a grouped list of its rows.
class TForm_Rel_Teste : public TForm_Heranca_Diag {
 public:
  explicit TForm_Rel_Teste(QWidget* dono) : TForm_Heranca_Diag(dono) {
    // Dialogo() looks the dialog up by this object name.
    setObjectName(QStringLiteral("Form_Rel_RelacaoFuncionario"));
    ++gCriados;
    // The name field is created before the city field, and Qt's default tab order follows
    // creation; the focus test moves between these two.
    auto* nome = new QLineEdit(Corpo());
    nome->setObjectName(QStringLiteral("edtNome"));
    auto* cidade = new QLineEdit(Corpo());
    cidade->setObjectName(QStringLiteral("edtCidade"));
    Label1->setText(QStringLiteral("Relação de Clientes"));
    auto* tags = new qv::core::gui::TTokenEdit(Corpo());
    tags->setObjectName(QStringLiteral("edtTags"));
    for (QWidget* w : {static_cast<QWidget*>(nome), static_cast<QWidget*>(cidade), static_cast<QWidget*>(tags)})
      Corpo()->layout()->addWidget(w);
    // The columns and the group below refer to these field names, so the three definitions and the
    // names used there must stay in step.
    cdsRelatorio.AddFieldDef("CIDADE", qv::data::ftString, 40);
    cdsRelatorio.AddFieldDef("NOME", qv::data::ftString, 60);
    cdsRelatorio.AddFieldDef("LIMITE", qv::data::ftCurrency);
    cdsRelatorio.CreateDataSet();
    Colunas(ppRelatorio, {{"Nome", "NOME", 3}, {"Limite", "LIMITE", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
    AdicionaGrupo(ppRelatorio, "CIDADE", "Cidade:");
  }
  void LimpaFiltro() override { ++gLimpezas; }
  void Consultar() override {
    ++gConsultas;
    // Rows of an earlier confirm are dropped, so a second query does not add to them.
    cdsRelatorio.EmptyDataSet();
    for (int i = 0; i < gLinhas; ++i) {
      cdsRelatorio.Append();
      // Rows of one city must be adjacent to form one group. With three rows, Recife gets clients
      // 1 and 2 and Natal gets client 3, whose limit is 100 * 3 = 300.
      cdsRelatorio.FieldByName("CIDADE").SetAsString(i < 2 ? "Recife" : "Natal");
      cdsRelatorio.FieldByName("NOME").SetAsString("Cliente " + std::to_string(i + 1));
      cdsRelatorio.FieldByName("LIMITE").SetAsString(std::to_string(100 * (i + 1)));
      cdsRelatorio.Post();
    }
    // With gLinhas at 0 this warns and returns before PrintReport, so the hub is not touched.
    if (cdsRelatorio.IsEmpty()) {
      qv::core::gui::API::Mensagem("Dados Insuficientes!", qv::core::TmAdvertencia);
      return;
    }
    ppRelatorio.labels["ppLabelTituloRelatorio"] = "Relação de Clientes";
    // Period 0 and type 0 give "COM MOVIMENTO ENTRE 01/12/2026 E 18/12/2026", the line the first
    // test looks for in the page.
    ppRelatorio.labels["ppLabelFiltrosRelatorio"] = MontaTextoPeriodo("01/12/2026", "18/12/2026", 0, 0);
    PrintReport("Relação de Clientes");
  }
};

// Stands in for the program's permission check and gives the answer held in permite, whatever
// window or caption is asked about.
struct PermissoesDialogo : qv::core::gui::IPermissao {
  bool permite = true;
  int pedidos = 0;
  bool VerificaPermissao(std::string_view, std::string_view, bool) override {
    ++pedidos;
    return permite;
  }
};

// A viewer that stays busy for its whole life, so the busy state ends when the hub deletes it.
class Ocupado : public QWidget, public IVisualizadorRelatorio {
 public:
  void ExecutaAcao(TAcoesRelatorio) override {}
  bool Gerando() const override { return true; }
};

}  // namespace dialogotest

using namespace dialogotest;

class DialogoRelatorioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must precede the hub: its bar decides at construction which entries are enabled, and click()
    // on a disabled button does nothing.
    qv::core::gui::TRegistroJanelas::Registra<TForm_Rel_Teste>("TForm_Rel_RelacaoFuncionario", false);
    anterior_ = qv::core::gui::SetPermissao(permissoes_);
    dao_.cdsEmpresa.AddFieldDef("RAZAO", qv::data::ftString, 60);
    dao_.cdsEmpresa.AddFieldDef("CNPJ", qv::data::ftString, 20);
    // The row below never sets this field to "S", so the church group stays hidden.
    dao_.cdsEmpresa.AddFieldDef("IGREJA", qv::data::ftString, 1);
    dao_.cdsEmpresa.CreateDataSet();
    dao_.cdsEmpresa.Append();
    dao_.cdsEmpresa.FieldByName("RAZAO").SetAsString("Comercial Exemplo Ltda");
    dao_.cdsEmpresa.FieldByName("CNPJ").SetAsString("12.345.678/0001-95");
    dao_.cdsEmpresa.Post();
    // Set before hub->show(), whose show event asks the connection for the company's IGREJA field.
    // The pointer refers to a fixture member, so TearDown clears it.
    qv::core::TDAOConexao::SetInstancia(&dao_);
    gConsultas = gLimpezas = gCriados = 0;
    gLinhas = 3;
    hub = std::make_unique<TForm_Base_Relatorio>();
    hub->resize(1100, 700);
    hub->show();
  }
  void TearDown() override {
    // The hub goes first, while the connection, the permission check and the registered class it
    // uses are still in place.
    hub.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    qv::core::gui::SetPermissao(anterior_);
    qv::core::gui::TRegistroJanelas::Remove("TForm_Rel_RelacaoFuncionario");
  }
  // Searches the hub's descendants, so it returns null for a dialog that was made but refused,
  // because that one has no parent yet.
  QWidget* Dialogo() { return hub->findChild<QWidget*>("Form_Rel_RelacaoFuncionario"); }
  // Also works while a dialog covers the bar, since click() does not need a visible button.
  void Abre() { hub->findChild<QPushButton*>("nbiForm_Rel_RelacaoFuncionario")->click(); }
  // The dialog must be docked and have the named button; neither pointer is checked.
  void Botao(const char* nome) { Dialogo()->findChild<QPushButton*>(nome)->click(); }

  qv::ui::ScopedFakeUi ui_;
  std::shared_ptr<PermissoesDialogo> permissoes_ = std::make_shared<PermissoesDialogo>();
  std::shared_ptr<qv::core::gui::IPermissao> anterior_;
  qv::core::TDAOConexao dao_;
  std::unique_ptr<TForm_Base_Relatorio> hub;
};

TEST_F(DialogoRelatorioTest, ReportGoesToTheHubStaysOnEmptyResultsAndVoltarClearsIt) {
  auto* barra = hub->findChild<QScrollArea*>("dxNavBarRelatorio");
  // The refused opening still constructs the dialog and leaves it undocked; the permitted one
  // docks that same object, hence one construction.
  permissoes_->permite = false;
  Abre();
  EXPECT_TRUE(barra->isVisible()) << "a refusal leaves the bar";
  permissoes_->permite = true;
  Abre();
  ASSERT_NE(Dialogo(), nullptr);
  EXPECT_EQ(gCriados, 1) << "the refused dialog is the one shown now";
  EXPECT_FALSE(barra->isVisible());
  for (const char* nome : {"grpCabecario", "Label1", "cxScrollBoxCorpo", "grpRodape"})
    EXPECT_NE(Dialogo()->findChild<QWidget*>(nome), nullptr) << nome;
  EXPECT_EQ(Dialogo()->findChild<QPushButton*>("cxButton1")->text(), "Voltar");
  EXPECT_EQ(Dialogo()->findChild<QPushButton*>("cxButton2")->size(), QSize(100, 28));

  // The confirm button runs Consultar, whose PrintReport ends in the hub.
  Botao("cxButton2");
  auto* viewer = dynamic_cast<TVisualizadorRelatorio*>(hub->Report());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(hub->ReportName(), "Relação de Clientes");
  EXPECT_EQ(viewer->parentWidget()->objectName(), "pnlRelatorio");
  // The page opens across the hub's panel without scrolling sideways: at 110 %, or smaller where
  // the panel is narrower, as at 1024 px.
  QApplication::processEvents();
  const int zoom = viewer->Viewer()->Zoom();
  EXPECT_LE(zoom, 110);
  EXPECT_EQ(viewer->Viewer()->horizontalScrollBar()->maximum(), 0) << zoom;
  EXPECT_EQ(viewer->Viewer()->Page(), 1);
  // The expected pieces follow from the three rows: the total of 2 is the Recife group, client 3
  // has 300, and the company line comes from the record filled in SetUp.
  const std::string texto = report::LaidOutText(viewer->Relatorio().Montado());
  for (const char* t : {"Relação de Clientes", "COM MOVIMENTO ENTRE 01/12/2026 E 18/12/2026", "Cidade: | Recife",
                        "Cliente 3 | R$ 300,00", "Total Registros: | 2", "Comercial Exemplo Ltda | 12.345.678/0001-95"})
    EXPECT_NE(texto.find(t), std::string::npos) << t;
  // One step adds 10 points, so a page opened at 110 goes to 120.
  hub->AcoesRelatorio(arZommIn);
  EXPECT_EQ(viewer->Viewer()->Zoom(), zoom + 10) << "the report buttons reach the viewer";

  gLinhas = 0;
  Botao("cxButton2");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(hub->Report(), viewer) << "the hub keeps what it showed";
  // This overload returns on an empty report before it clears anything, unlike the one that takes
  // a widget.
  hub->PrintReport("Vazio", TRelatorio{});
  EXPECT_EQ(hub->Report(), viewer) << "a report without rows leaves the hub as it was";
  // The PDF control is made while the argument is evaluated, so the exception leaves before
  // LimpaReport can run.
  EXPECT_THROW(hub->PrintReportPdf("Quebrado", "não é PDF"), std::runtime_error);
  EXPECT_EQ(hub->Report(), viewer) << "so does a server answer that is not a PDF";

  Abre();
  EXPECT_EQ(gCriados, 1) << "reused";
  Botao("cxButton1");
  // Deferred deletions wait for an event loop that is not running here, so they are delivered by
  // hand before the dialog is expected to be gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(gLimpezas, 1);
  EXPECT_EQ(hub->Report(), nullptr) << "Voltar clears the report";
  EXPECT_EQ(Dialogo(), nullptr);
  EXPECT_TRUE(barra->isVisible());
}

TEST_F(DialogoRelatorioTest, ConfirmWhileTheViewerIsStillGeneratingIsRefused) {
  Abre();
  // Goes through the widget overload, which hands ownership to the hub and starts no generation.
  hub->PrintReport("Anterior", new Ocupado);
  ASSERT_TRUE(hub->Gerando());
  Botao("cxButton2");
  // The guard must act before Consultar, not merely before printing, so the query counter is what
  // proves it.
  EXPECT_EQ(gConsultas, 0) << "no query";
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Information);
  EXPECT_EQ(ui_->lastBox()->text, "Relatório anterior em processamento!\nAguarde e tente novamente em breve");
  // Deletes the busy viewer; with nothing shown Gerando is false, and the next confirm queries
  // once.
  hub->LimpaReport();
  EXPECT_FALSE(hub->Gerando()) << "cancel and reset ends the busy state";
  Botao("cxButton2");
  EXPECT_EQ(gConsultas, 1);
}

TEST_F(DialogoRelatorioTest, EnterAndEscMoveTheFocusButNotInATokenEdit) {
  Abre();
  auto* nome = Dialogo()->findChild<QLineEdit*>("edtNome");
  auto* cidade = Dialogo()->findChild<QLineEdit*>("edtCidade");
  auto* tags = Dialogo()->findChild<QLineEdit*>("edtTags");
  // Qt gives keyboard focus to widgets of the active window, so without this focusWidget() would
  // not follow setFocus().
  QApplication::setActiveWindow(hub.get());
  nome->setFocus();
  // Return moves on to the next field and Escape moves back to the one before.
  QTest::keyClick(nome, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), cidade);
  QTest::keyClick(cidade, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), nome);
  tags->setFocus();
  // Key_Enter is the keypad key. In the token edit the focus has to stay where it is.
  QTest::keyClick(tags, Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), tags);
}

TEST(Form_Heranca_DiagTest, MontaTextoPeriodoByKindAndPeriodType) {
  // Indexed by type and then period, the reverse of the argument order in the call. Type 1 with
  // period 2 gives "A RECEBER ENTRE 01/12/2026 E 31/12/2026".
  const char* esperado[3][3] = {
      {"COM MOVIMENTO ENTRE ", "COM VENCIMENTO ENTRE ", "RECEBIDOS ENTRE "},
      {"A RECEBER COM MOVIMENTO ENTRE ", "A RECEBER COM VENCIMENTO ENTRE ", "A RECEBER ENTRE "},
      {"RECEBIDOS COM MOVIMENTO ENTRE ", "RECEBIDOS COM VENCIMENTO ENTRE ", "RECEBIDOS ENTRE "},
  };
  for (int tipo = 0; tipo < 3; ++tipo)
    for (int periodo = 0; periodo < 3; ++periodo)
      EXPECT_EQ(TForm_Heranca_Diag::MontaTextoPeriodo("01/12/2026", "31/12/2026", periodo, tipo),
                std::string(esperado[tipo][periodo]) + "01/12/2026 E 31/12/2026");
  // Period 3 and type -1 lie outside the table, and the last argument comes back unchanged.
  EXPECT_EQ(TForm_Heranca_Diag::MontaTextoPeriodo("a", "b", 3, 0, "antes"), "antes");
  EXPECT_EQ(TForm_Heranca_Diag::MontaTextoPeriodo("a", "b", 0, -1, "antes"), "antes");
}

TEST(Form_Heranca_DiagTest, ComboGridFiltersByRangeOrEqualityAndFillsThePicker) {
  qv::datamodel::RegistraMapeamento();
  qv::core::gui::teste::GatewayRoteiro gw;
  qv::core::SetGatewaySQL(&gw);
  using qv::data::Variant;
  // One scripted answer serves the first query, whose two rows are counted; for the later queries
  // the SQL text alone is examined.
  gw.respostas.push_back({{Variant(1), Variant("Bebidas")}, {Variant(2), Variant("Frios")}});
  qv::data::DataSet cds;
  // Two bounds make a range; the next call leaves the upper one empty and gets an equality
  // instead.
  TForm_Heranca_Diag::ComboGrid("TGrupoEmbalagem", cds, "CODIGO", Variant(1), Variant(5));
  ASSERT_EQ(gw.consultas.size(), 1u);
  EXPECT_NE(gw.consultas[0].find("BETWEEN 1 AND 5"), std::string::npos) << gw.consultas[0];
  EXPECT_EQ(cds.RecordCount(), 2);
  qv::data::DataSet cds2;
  TForm_Heranca_Diag::ComboGrid("TGrupoEmbalagem", cds2, "CODIGO", Variant(7), Variant());
  EXPECT_NE(gw.consultas[1].find("= 7"), std::string::npos) << gw.consultas[1];
  // Names and values pair up by position. The blank second name drops its value 9, so that digit
  // must appear nowhere in the SQL, while 3 and 'Frios' both filter.
  TForm_Heranca_Diag::ComboGrid("TGrupoEmbalagem", cds2, std::vector<std::string>{"CODIGO", "", "DESCRICAO"},
                                std::vector<Variant>{Variant(3), Variant(9), Variant("Frios")});
  EXPECT_NE(gw.consultas[2].find("= 3"), std::string::npos) << gw.consultas[2];
  EXPECT_NE(gw.consultas[2].find("'Frios'"), std::string::npos) << gw.consultas[2];
  EXPECT_EQ(gw.consultas[2].find("9"), std::string::npos) << "an empty name adds no filter";
  // The gateway is a local object, so the global pointer is cleared before it goes out of scope.
  qv::core::SetGatewaySQL(nullptr);
}

TEST_F(DialogoRelatorioTest, ScreenshotsOfTheHubWithAReportAndWithAServerPdf) {
  hub->resize(1280, 800);
  // Sixty rows make a longer report for the picture: two for Recife and 58 for Natal.
  gLinhas = 60;
  Abre();
  Botao("cxButton2");
  ASSERT_NE(dynamic_cast<TVisualizadorRelatorio*>(hub->Report()), nullptr);
  QDir().mkpath(QV_REPORT_ARTEFACTS);
  // Lets pending layout and paint events run, so the picture shows the docked viewer.
  QApplication::processEvents();
  EXPECT_TRUE(hub->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/hub_relatorio_viewer.png")));

  // Accepts exactly the credentials that CreateSession sends below; start() supplies the port for
  // the session's address.
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  qv::core::TAuthorization sessao("http://127.0.0.1:" + std::to_string(api.start()));
  sessao.CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  const auto pdf = TBuscaRelatorioUseCase(sessao).Equal("CODEMPRESA", "5").Executar("/report/customer-credit");
  // Stops here if the server gave no document, because the optional is dereferenced next.
  ASSERT_TRUE(pdf.has_value());
  hub->PrintReportPdf("Crédito Cliente", QByteArray::fromStdString(*pdf));
  // The PDF control has replaced the client report's viewer, which the hub deleted on the way.
  ASSERT_NE(dynamic_cast<TVisualizadorPdf*>(hub->Report()), nullptr);
  QTest::qWait(800);  // QtPdf renders its pages on a worker thread
  EXPECT_TRUE(hub->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/hub_relatorio_pdf.png")));
  api.stop();
}
