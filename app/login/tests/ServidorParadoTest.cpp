// The login window when the application server fails or is stopped, page by page: the user reads
// "Servidor Inoperante!" or another Portuguese message, never the transport library's text, and
// the window stays on the page it was on.
#include "app/login/Form_Tela_Login.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "app/login/ListaEmpresas.h"
#include "app/sessao/Sistema.h"
#include "core/net/tests/NetTestSupport.h"
#include "tests/support/Loopback.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"

using qv::app::TForm_Tela_Login;

namespace {

// Waits by processing events in slices of at most 20 ms, since sleeping would stop the window's
// own work. The condition is asked once more at the end, so one that came true in the last slice
// still counts.
bool Espera(const std::function<bool()>& pronto, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!pronto() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return pronto();
}

// Nothing a user reads may come from the transport library.
bool Portugues(const QString& texto) {
  // The search heeds case and looks for whole fragments, so "Servidor Inoperante!" passes: it
  // holds neither "server" nor "Service".
  for (const char* ingles : {"Failed", "connect", "Couldn't", "Connection", "timed out", "server", "Service"})
    if (texto.contains(QLatin1String(ingles))) return false;
  // An empty or blank text fails too, as it would tell the user nothing.
  return !texto.trimmed().isEmpty();
}

// Runs the window against a small HTTP server in this process that can fail in two ways: it
// answers 503, or Para() stops it and connections find nobody. The tests choose the opening page
// through the number of companies Lista() saves: none leads to the registration, one to the login
// and two to the choice of company.
class ServidorParadoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = qvnettest::Scratch("qv_servidor_parado");
    qv::os::InstallRoot::SetCaminho(root_);
    std::filesystem::create_directories(root_ / "Conf");
    // The status resource answers while `vivo`; every other request fails as a broken server does.
    http_.Get(R"(.*/servidor)", [this](const httplib::Request&, httplib::Response& res) {
      // Read at each request on the server's side while the test thread may write it, hence the
      // atomic.
      res.status = vivo_ ? 200 : 503;
      res.set_content("{}", "application/json");
    });
    auto falha = [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("Service Unavailable", "text/plain");
    };
    // The catch-all patterns come after the status route because the server takes the first
    // handler that matches; registered earlier, this one would swallow the status request.
    http_.Get(R"(.*)", falha);
    http_.Post(R"(.*)", falha);
    // Binding before the thread starts makes the port known here, for the addresses built below.
    porta_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = qvtest::serveInBackground(http_);

    qv::core::ConfiguracaoRede c;
    c.servidorUrl = "http://127.0.0.1:" + std::to_string(porta_);
    c.servidorUsuario = "quorvane";
    c.servidorSenha = "segredo";
    qv::core::SetConfiguracaoRede(c);
    qv::core::TServidor s;
    // The same server as in servidorUrl above, with address and port held apart; both must lead to
    // porta_.
    s.url = "http://127.0.0.1";
    s.porta_url = porta_;
    sistema_ = std::make_unique<qv::app::TSistema>();
    sistema_->SetServidor(s);
    qv::app::TSistema::SetInstancia(sistema_.get());
    qv::core::SetSessao(sistema_.get());
    dao_ = std::make_unique<qv::core::TDAOConexao>();
    qv::core::TDAOConexao::SetInstancia(dao_.get());
    // The server list read at the opening: tenant 1 on this server.
    auto& l = dao_->cdsServidor;
    l.Append();
    l.FieldByName("codigo").SetValue(qv::data::Variant(std::int64_t{1}));
    l.FieldByName("ip").SetAsString("127.0.0.1");
    l.FieldByName("nome_exibicao").SetAsString("Servidor local");
    // This is not the test server's port. TCarregadorSessao::SetaServidor takes the row's address
    // and port just when the configuration names a direct address, and none is set here.
    l.FieldByName("porta").SetValue(qv::data::Variant(std::int64_t{9030}));
    l.FieldByName("codigo_tenante").SetValue(qv::data::Variant(std::int64_t{1}));
    l.Post();
  }
  void TearDown() override {
    // The server stops first, because its handlers reach into this fixture. Each shared pointer is
    // then cleared before the object behind it is destroyed.
    Para();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    dao_.reset();
    qv::core::SetSessao(nullptr);
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    qv::core::SetConfiguracaoRede({});
    qv::os::InstallRoot::SetCaminho({});
    std::filesystem::remove_all(root_);
  }
  void Para() {
    // A test may already have stopped the server before TearDown calls this again; after the join
    // the thread is no longer joinable and the second call does nothing.
    if (!thread_.joinable()) return;
    http_.stop();
    thread_.join();
  }
  // With 0 it still writes a file, one with fields and no rows, which differs from having no file
  // at all: then the list is asked of the server.
  void Lista(int empresas) {
    qv::data::DataSet lista;
    qv::app::TListaEmpresas::CriaCampos(lista);
    for (int i = 0; i < empresas; ++i) {
      lista.Append();
      lista.FieldByName("CODIGO").SetValue(qv::data::Variant(std::int64_t{1}));
      // The companies are numbered from 10, so Lista(2) saves 10 and 11.
      lista.FieldByName("EMPRESA").SetValue(qv::data::Variant(std::int64_t{10 + i}));
      lista.FieldByName("RAZAO").SetAsString(i ? "SEGUNDA LTDA" : "PRIMEIRA LTDA");
      lista.FieldByName("FANTASIA").SetAsString(i ? "SEGUNDA" : "PRIMEIRA");
      lista.FieldByName("CNPJ").SetAsString(i ? "22.333.444/0001-05" : "11.222.333/0001-81");
      lista.FieldByName("TENANTE").SetValue(qv::data::Variant(std::int64_t{1}));
      lista.Post();
    }
    lista.SaveToFile(qv::app::TListaEmpresas::Arquivo());
  }
  static QString Pagina(TForm_Tela_Login& t) {
    return t.findChild<QStackedWidget*>("pgPrincipal")->currentWidget()->objectName();
  }
  static QString Rotulo(TForm_Tela_Login& t, const char* nome) {
    auto* l = t.findChild<QLabel*>(nome);
    // A hidden label gives an empty text, so a message set but not shown does not pass as one the
    // user can read.
    return l->isVisible() ? l->text() : QString();
  }

  std::filesystem::path root_;
  httplib::Server http_;
  std::thread thread_;
  int porta_ = 0;
  // False at the start, so even the status request fails until a test sets it.
  std::atomic<bool> vivo_{false};
  std::unique_ptr<qv::app::TSistema> sistema_;  // made once the install root is the scratch one
  std::unique_ptr<qv::core::TDAOConexao> dao_;
};

TEST_F(ServidorParadoTest, CompanyPageWithTheServerDownSaysSoAndStays) {
  qv::ui::ScopedFakeUi ui;
  Lista(2);
  TForm_Tela_Login tela;
  tela.show();
  ASSERT_TRUE(Espera([&] { return Pagina(tela) == "tabEmpresa"; }));
  tela.findChild<QPushButton*>("btnProximo")->click();
  EXPECT_EQ(Pagina(tela), "tabEmpresa");
  EXPECT_EQ(Rotulo(tela, "lblErroEmpresa"), "Servidor Inoperante!");
  // The message belongs in the page's label; a message box on top of it would tell the user twice.
  EXPECT_TRUE(ui->boxes().empty());
}

// A change of user on a workstation without its own list: the list comes from the server, which
// is stopped. That is not "no company yet": the registration page is not offered in its place.
TEST_F(ServidorParadoTest, NoListBecauseTheServerIsDownIsNotTheRegistrationPage) {
  qv::ui::ScopedFakeUi ui;
  Para();
  TForm_Tela_Login tela;
  // Lista() is not called here, so there is no file to read, and the flag is set before the window
  // opens.
  tela.TrocaUsuario = true;
  tela.show();
  // Waits for any page but the waiting one, so that a wrong page is reported by name below and not
  // as a timeout.
  ASSERT_TRUE(Espera([&] { return Pagina(tela) != "tabEspera"; }));
  EXPECT_EQ(Pagina(tela), "tabEmpresa");
  EXPECT_EQ(Rotulo(tela, "lblErroEmpresa"), "Servidor Inoperante!");
}

TEST_F(ServidorParadoTest, RegistrationPageSearchFailsInPortuguese) {
  qv::ui::ScopedFakeUi ui;
  Lista(0);
  // The first round meets a server that answers 503, the second one that is stopped; each opens a
  // new window.
  for (bool parado : {false, true}) {
    if (parado) Para();
    TForm_Tela_Login tela;
    tela.show();
    ASSERT_TRUE(Espera([&] { return Pagina(tela) == "tabEmpresaCadastro"; }));
    // Drops the boxes of the previous round and of the opening, so the count of one below belongs
    // to the search.
    ui->clear();
    auto* cnpj = tela.findChild<QLineEdit*>("edtCNPJ");
    cnpj->setText("11.222.333/0001-81");
    // setText() clears the modified flag, so it is set by hand to make the number look typed
    // before the end of editing is announced.
    cnpj->setModified(true);
    emit cnpj->editingFinished();
    EXPECT_EQ(Pagina(tela), "tabEmpresaCadastro") << parado;
    ASSERT_EQ(ui->boxes().size(), 1u) << parado;
    EXPECT_EQ(ui->boxes()[0].text, "Servidor Inoperante!") << parado;
  }
}

TEST_F(ServidorParadoTest, LoginAndRecoveryPagesFailInPortugueseAndStay) {
  qv::ui::ScopedFakeUi ui;
  Lista(1);
  // The status must answer for the window to get as far as the login page; every other request,
  // the password check included, still gets 503.
  vivo_ = true;
  TForm_Tela_Login tela;
  tela.show();
  ASSERT_TRUE(Espera([&] { return Pagina(tela) == "tabLogin"; }));
  // By "Entrar", or by Enter in the password box.
  auto entra = [&](bool enter) {
    tela.findChild<QLineEdit*>("edtUsuario")->setText("ANA");
    tela.findChild<QLineEdit*>("edtSenha")->setText("SENHA");
    if (enter) {
      // Wipes the message of the attempt by button, which reads the same, so that Enter has to
      // bring up its own.
      tela.findChild<QLabel*>("lblErroLogin")->clear();
      QTest::keyClick(tela.findChild<QLineEdit*>("edtSenha"), Qt::Key_Return);
    } else {
      tela.findChild<QPushButton*>("btnEntrar")->click();
    }
    EXPECT_EQ(Pagina(tela), "tabLogin");
    return Rotulo(tela, "lblErroLogin");
  };
  auto recupera = [&] {
    tela.findChild<QLabel*>("lnkEsqueciSenha")->linkActivated({});
    tela.findChild<QLineEdit*>("edtRecUsuario")->setText("ANA");
    tela.findChild<QPushButton*>("btnAvancar")->click();
    EXPECT_EQ(Pagina(tela), "tabRecuperaSenha");
    // Read before going back, while the recovery page and its label are still visible.
    const QString texto = Rotulo(tela, "lblErroRecUsuario");
    // The next attempt starts from the login page, so the helper has to return there.
    tela.findChild<QPushButton*>("btnVoltarRecupera")->click();
    return texto;
  };
  // A braced list is evaluated from left to right, so the attempts run in the order written, on
  // one window.
  const QString falhando[] = {entra(false), entra(true), recupera()};
  Para();
  // The same three attempts on the same window, now with the connection refused instead of
  // answered with 503.
  const QString parado[] = {entra(false), entra(true), recupera()};
  for (const QString& t : falhando) EXPECT_EQ(t, "Servidor Inoperante!");
  for (const QString& t : parado) EXPECT_EQ(t, "Servidor Inoperante!");
  for (const auto& b : ui->boxes()) EXPECT_TRUE(Portugues(b.text)) << b.text.toStdString();
}

}  // namespace
