// The usage-policy gate: when it is needed, the document fetched with a time-out, the accept button
// held until the end is reached, and the close question.
#include "app/principal/Form_PoliticasUso.h"

#include <fstream>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/configuracao/tests/GatewayFalso.h"
#include "app/sessao/Sistema.h"
#include "datamodel/Mapeamento.h"
#include "core/data/ClasseBase.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/ui/FakeUiService.h"
#include "tests/support/Loopback.h"

using qv::app::TForm_PoliticasUso;

// The fixture gives each test a real HTTP server on the loopback and a session over a scratch
// install root. The gate and the window then read their settings from a Sistema.ini that the test
// writes through Configura.
class PoliticasUsoTest : public ::testing::Test {
 protected:
  // The root is set before the session is built, because the TSistema constructor writes and reads
  // files under Conf. A session built first would work in whatever root was set before.
  void SetUp() override {
    root_ = qvnettest::Scratch("qv_politica");
    qv::os::InstallRoot::SetCaminho(root_);
    std::filesystem::create_directories(root_ / "Conf");
    sistema_ = std::make_unique<qv::app::TSistema>();
    qv::app::TSistema::SetInstancia(sistema_.get());
    sistema_->SetIDUsuario(7);
    // The user object starts with no reading stored, which the gate tests take as "never
    // accepted". Setting the ID alone would leave Usuario() null.
    sistema_->SetUsuario(std::make_shared<qv::core::TClasseBase>("TUsuario"));
    // Four hundred paragraphs make the text taller than the window, so the scroll bar has a range
    // to travel. The last one, "Cláusula 399", tells the tests that the whole document has
    // arrived.
    http_.Get("/politica-v2.html", [](const httplib::Request&, httplib::Response& res) {
      std::string corpo = "<html><body>";
      for (int i = 0; i < 400; ++i) corpo += "<p>Cláusula " + std::to_string(i) + "</p>";
      res.set_content(corpo + "</body></html>", "text/html; charset=utf-8");
    });
    http_.Get("/lenta.html", [this](const httplib::Request&, httplib::Response& res) {
      lenta_.wait();
      res.set_content("tarde", "text/html");
    });
    porta_ = http_.bind_to_any_port("127.0.0.1");
    servidor_ = qvtest::serveInBackground(http_);
  }
  // The gate opens first: a handler still blocked in lenta_.wait() would keep the server from
  // finishing, and join() would hang. The session is unpublished before it is destroyed, and the
  // folder goes last.
  void TearDown() override {
    lenta_.open();
    http_.stop();
    servidor_.join();
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    qv::os::InstallRoot::SetCaminho({});
    std::filesystem::remove_all(root_);
  }
  // Replaces the whole file, including the one the session's constructor wrote. The temporary
  // stream closes at the end of the statement, so the settings are on disk when this returns.
  void Configura(const std::string& pagina, int limite = 20) {
    std::ofstream(root_ / "Conf" / "Sistema.ini")
        << "[Politica]\nUrl=" << Url(pagina) << "\nTempoLimite=" << limite << "\n";
  }
  std::string Url(const std::string& pagina) const {
    return "http://127.0.0.1:" + std::to_string(porta_) + "/" + pagina;
  }
  // Runs the event loop by hand until the condition holds or the time is up. It does not say which
  // of the two happened, so the caller must assert the result afterwards.
  static void Espera(const std::function<bool()>& pronto, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  std::filesystem::path root_;
  std::unique_ptr<qv::app::TSistema> sistema_;
  qvtest::Gate lenta_;  // "lenta.html" answers only once the test is over
  qvtest::LoopbackHttp http_;
  int porta_ = 0;
  std::thread servidor_;
};

TEST_F(PoliticasUsoTest, NeededOnlyWhenAPolicyIsPublishedAndTheUserHasNotAcceptedIt) {
  EXPECT_FALSE(TForm_PoliticasUso::Necessaria()) << "no policy address configured";
  Configura("politica-v2.html");
  EXPECT_TRUE(TForm_PoliticasUso::Necessaria()) << "a user who never accepted";
  // The user object is still set here; the zero ID by itself must be enough to answer no.
  sistema_->SetIDUsuario(0);
  EXPECT_FALSE(TForm_PoliticasUso::Necessaria()) << "nobody logged";
}

TEST_F(PoliticasUsoTest, AcceptWaitsForTheEndOfTheDocumentAndClosingAsks) {
  Configura("politica-v2.html");
  qv::ui::ScopedFakeUi ui;
  TForm_PoliticasUso janela(nullptr, false);
  janela.show();
  auto* aceito = janela.findChild<QPushButton*>("btnAceito");
  auto* texto = janela.findChild<QTextBrowser*>("wbPolitica");
  EXPECT_FALSE(janela.findChild<QPushButton*>("btnFechar")->isVisible());
  Espera([&] { return texto->toPlainText().contains("Cláusula 399"); }, 5000);
  // One more pass handles the events queued by the arrival of the text before the button is
  // checked.
  QApplication::processEvents();
  EXPECT_FALSE(aceito->isEnabled()) << "not read to the end yet";
  // A scroll bar signals a change of value at once, so the button is expected to be enabled
  // without another pass of the event loop.
  texto->verticalScrollBar()->setValue(texto->verticalScrollBar()->maximum());
  EXPECT_TRUE(aceito->isEnabled());
  EXPECT_EQ(aceito->text(), "Li e Concordo com a Política de Privacidade");

  // The answer is queued before close(), since the question is put and answered inside that call.
  ui->answer(false);
  janela.close();
  EXPECT_TRUE(janela.isVisible()) << "No keeps the window";
  ASSERT_NE(ui->lastBox(), nullptr);
  EXPECT_EQ(ui->lastBox()->text, "O fechamento desse formulário sem a confirmação de leitura acarretará o "
                                 "fechamento do sistema.\r\nDeseja realmente fechar ?");
  ui->answer(true);
  janela.close();
  EXPECT_FALSE(janela.isVisible());
  EXPECT_TRUE(janela.EncerraAplicacao());
}

// The reading is stored with the address as its version; a quote in the address stays a quote.
TEST_F(PoliticasUsoTest, AcceptStoresTheReadingOfThisVersion) {
  qv::datamodel::RegistraMapeamento();
  // The server picks the handler by the path alone, so the query part still gets the same document
  // while it puts a quote into the stored version.
  Configura("politica-v2.html?o'brien");
  qvconfigtest::GatewayFalso gw;
  qv::ui::ScopedFakeUi ui;
  TForm_PoliticasUso janela(nullptr, false);
  janela.show();
  auto* texto = janela.findChild<QTextBrowser*>("wbPolitica");
  Espera([&] { return texto->toPlainText().contains("Cláusula 399"); }, 5000);
  QApplication::processEvents();
  texto->verticalScrollBar()->setValue(texto->verticalScrollBar()->maximum());
  janela.findChild<QPushButton*>("btnAceito")->click();
  EXPECT_FALSE(janela.isVisible());
  EXPECT_FALSE(janela.EncerraAplicacao());
  // Asserted, not merely expected, because the next line reads element 0.
  ASSERT_EQ(gw.enviados.size(), 1u);
  const std::string& sql = gw.enviados[0];
  EXPECT_NE(sql.find("usu_fl_politica_lida = 'S'"), std::string::npos) << sql;
  // Inside the SQL literal the quote must be doubled: o'brien is sent as o''brien.
  EXPECT_NE(sql.find("usu_ds_versao_politica_lida = '" + Url("politica-v2.html?o''brien") + "'"), std::string::npos)
      << sql;
  EXPECT_NE(sql.find("WHERE usu_cd_usuario = 7"), std::string::npos) << sql;
  // The answer changes without a new login, so accepting must also update the user object held by
  // the session.
  EXPECT_FALSE(TForm_PoliticasUso::Necessaria()) << "the session's user has read it now";
}

// The handler stays blocked until TearDown, so the text can only come from the window giving up.
// The 15000 ms wait is a ceiling for a slow machine, not the limit under test.
TEST_F(PoliticasUsoTest, ADocumentThatDoesNotArriveInTimeKeepsAcceptOff) {
  Configura("lenta.html", 1);
  qv::ui::ScopedFakeUi ui;
  TForm_PoliticasUso janela(nullptr, false);
  janela.show();
  auto* texto = janela.findChild<QTextBrowser*>("wbPolitica");
  Espera([&] { return texto->toPlainText().startsWith("Não foi possível"); }, 15000);
  EXPECT_TRUE(texto->toPlainText().startsWith("Não foi possível")) << texto->toPlainText().toStdString();
  EXPECT_FALSE(janela.findChild<QPushButton*>("btnAceito")->isEnabled());
}

// Configura is not called and no events are processed, so the text must be in place by the time
// show() returns.
TEST_F(PoliticasUsoTest, WithoutAPublishedPolicyTheWindowSaysSoAtOnce) {
  qv::ui::ScopedFakeUi ui;
  TForm_PoliticasUso janela(nullptr, true);
  janela.show();
  EXPECT_TRUE(janela.findChild<QTextBrowser*>("wbPolitica")->toPlainText().startsWith("Nenhuma Política"));
}

TEST_F(PoliticasUsoTest, ReadOnlyClosesWithoutAsking) {
  Configura("politica-v2.html");
  qv::ui::ScopedFakeUi ui;
  TForm_PoliticasUso janela(nullptr, true);
  janela.show();
  EXPECT_FALSE(janela.findChild<QPushButton*>("btnAceito")->isVisible());
  // The click comes right after show(), without waiting for the document: read-only mode must
  // close at any moment, with no question and without asking for the program to end.
  janela.findChild<QPushButton*>("btnFechar")->click();
  EXPECT_FALSE(janela.isVisible());
  EXPECT_TRUE(ui->boxes().empty());
  EXPECT_FALSE(janela.EncerraAplicacao());
}
