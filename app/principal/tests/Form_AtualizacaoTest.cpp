// The beta update dialog against the cloud-storage stand-in: an installer that matches the digest
// published for it becomes installable; a refused, missing or later altered one never runs.
#include "app/principal/Form_Atualizacao.h"

#include "app/abertura/AtualizacaoVersao.h"
#include "app/sessao/Sistema.h"
#include "core/net/Configuracao.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/FakeUiService.h"
#include "standins/Fakes.h"
#include "tests/support/AssinaturaDesenvolvimento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

using namespace qv::app;
namespace fs = std::filesystem;

// Gives each test its own install root, a storage server on the loopback address and a TSistema
// that announces version 1019. The usual order in a test is Publica, then Objeto, then the dialog
// with its Abre and Encerra replaced, then Baixa.
class Form_AtualizacaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qvtest::ChaveDesenvolvimentoDisponivel()) GTEST_SKIP() << "built without the development key";
    root_ = qvnettest::Scratch("qv_form_atualizacao");
    qv::os::InstallRoot::SetCaminho(root_);
    fs::create_directories(root_ / "s3" / "instaladores");
    s3_ = std::make_unique<qvfakes::FakeS3>((root_ / "s3").string(), "AKIDTESTE", "segredo-s3");
    qv::core::ConfiguracaoRede cfg;
    // The port is known only once the server has started, so start() runs while the settings are
    // being filled and before they are installed.
    cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3_->start());
    cfg.s3AccessKey = "AKIDTESTE";
    cfg.s3SecretKey = "segredo-s3";
    cfg.s3BucketInstaladores = "instaladores";
    qv::core::SetConfiguracaoRede(cfg);
    sistema_ = std::make_unique<TSistema>();
    sistema_->SetVersaoEXEDisponivel("1019");
    TSistema::SetInstancia(sistema_.get());
  }
  void TearDown() override {
    // TearDown runs even after a skip. An empty s3_ then means that SetUp stopped at its first
    // check, so there is no global state to undo and root_ was never set.
    if (!s3_) return;  // skipped
    // The global pointer is cleared while sistema_ is still alive; the fixture destroys the object
    // only after TearDown.
    TSistema::SetInstancia(nullptr);
    s3_->stop();
    qv::core::SetConfiguracaoRede({});
    qv::os::InstallRoot::SetCaminho({});
    fs::remove_all(root_);
  }

  // The stand-in keeps each object in one file named after its encoded key; an installer and the
  // version file go with their signature by the development key, which this development build takes.
  void Objeto(const std::string& chave, const std::string& conteudo, bool assina = true) {
    const fs::path p = root_ / "s3" / "instaladores" / qvfakes::awsUriEncode(chave, false);
    std::ofstream(p.string() + ".meta") << R"({"content-type":"binary/octet-stream","acl":"private"})";
    std::ofstream(p, std::ios::binary | std::ios::trunc) << conteudo;
    // The signature is stored as an object of its own, with assina false, so the recursion stops
    // after one level: x gets x.sig, but x.sig gets no x.sig.sig.
    if (assina) Objeto(chave + ".sig", qvtest::AssinaDesenvolvimento(conteudo), false);
  }
  // Takes the content whose digest is to be published, not the digest itself. A test can thus
  // publish the digest of one content and store another under the installer's key.
  void Publica(const std::string& digestDe) {
    Objeto(TAtualizacaoVersao::kChaveControle,
           R"({"versao_beta_release":{"versao":"1.0.1.9","sha256":")" + Sha256Hex(digestDe) + "\"}}");
  }

  // Presses the button and waits for the download to end.
  static void Baixa(TForm_Atualizacao& d) {
    auto* b = d.findChild<QPushButton*>("btnAtualizar");
    b->click();
    EXPECT_EQ(b->text(), "Baixando Versão");
    EXPECT_FALSE(b->isEnabled());
    d.AguardaDownload();
    // The button's text is polled while events are processed, since the dialog needs the event
    // loop to show the outcome. The 10 s limit makes a text that never changes fail the caller's
    // checks instead of looping forever.
    QElapsedTimer t;
    t.start();
    while (b->text() == "Baixando Versão" && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  fs::path root_;
  std::unique_ptr<qvfakes::FakeS3> s3_;
  std::unique_ptr<TSistema> sistema_;
};

TEST_F(Form_AtualizacaoTest, CheckedInstallerIsHandedOverAndTheProgramEnds) {
  qv::ui::ScopedFakeUi ui;
  const std::string instalador = "instalador beta";
  Publica(instalador);
  Objeto("Quorvane/Beta/Atualizacao_QuorvaneBeta.exe", instalador);

  TForm_Atualizacao d;
  std::vector<fs::path> abertos;
  int encerrou = 0;
  // Both actions are replaced before the first click, so the test records the path and the request
  // to end without launching a program or closing the test process.
  d.Abre = [&](const fs::path& p) { abertos.push_back(p); return true; };
  d.Encerra = [&] { ++encerrou; };
  EXPECT_EQ(d.size(), QSize(183, 94));
  EXPECT_EQ(d.findChild<QLabel*>("lblVersaoAtual")->text().toStdString(), sistema_->VersaoEXE());
  EXPECT_EQ(d.findChild<QLabel*>("lblVersaoUltima")->text(), "1019");

  Baixa(d);
  auto* b = d.findChild<QPushButton*>("btnAtualizar");
  EXPECT_EQ(b->text(), "Instalar Atualização");
  EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(d.Atualizou());
  EXPECT_TRUE(ui->boxes().empty()) << ui->lastBox()->text.toStdString();
  const fs::path arquivo = root_ / "Atualizacao" / "Atualizacao_QuorvaneBeta.exe";
  EXPECT_TRUE(fs::exists(arquivo));

  // The same button now installs: the second click hands over the downloaded file once and then
  // asks the program to end once.
  b->click();
  EXPECT_EQ(abertos, std::vector<fs::path>{arquivo});
  EXPECT_EQ(encerrou, 1);
}

// Each case starts with a new dialog and a new fake UI, so the single expected error box belongs
// to that case alone. The button must return to its first text, enabled, with no installer left on
// disk.
TEST_F(Form_AtualizacaoTest, RefusedOrMissingInstallerIsNotInstallableAndCanBeRetried) {
  struct Caso {
    const char* nome;
    bool publicaObjeto;
    const char* trecho;  // of the error shown
  } casos[] = {
      {"digest differs", true, "recusada"},
      {"object missing", false, ""},
  };
  for (const auto& c : casos) {
    qv::ui::ScopedFakeUi ui;
    Publica("o instalador verdadeiro");
    // The storage folder is shared by both cases. Without this removal, the second one would still
    // find the object stored by the first and would not test a missing installer.
    fs::remove(root_ / "s3" / "instaladores" / qvfakes::awsUriEncode("Quorvane/Beta/Atualizacao_QuorvaneBeta.exe", false));
    // This content is correctly signed but differs from the one whose digest was published, so the
    // refusal comes from the digest and not from the signature.
    if (c.publicaObjeto) Objeto("Quorvane/Beta/Atualizacao_QuorvaneBeta.exe", "um instalador trocado");

    TForm_Atualizacao d;
    int abertos = 0;
    d.Abre = [&](const fs::path&) { return ++abertos, true; };
    d.Encerra = [] {};
    Baixa(d);
    auto* b = d.findChild<QPushButton*>("btnAtualizar");
    EXPECT_EQ(b->text(), "Atualizar") << c.nome;
    EXPECT_TRUE(b->isEnabled()) << c.nome;
    EXPECT_FALSE(d.Atualizou()) << c.nome;
    ASSERT_EQ(ui->boxes().size(), 1u) << c.nome;
    EXPECT_EQ(ui->lastBox()->kind, qv::ui::MessageKind::Error);
    EXPECT_TRUE(ui->lastBox()->text.contains(QString::fromUtf8(c.trecho))) << ui->lastBox()->text.toStdString();
    EXPECT_FALSE(fs::exists(root_ / "Atualizacao" / "Atualizacao_QuorvaneBeta.exe")) << c.nome;
    EXPECT_EQ(abertos, 0);
  }
}

// A good download is not enough: the file is checked again at the moment of installing, because it
// can change on disk between the two clicks.
TEST_F(Form_AtualizacaoTest, InstallerChangedAfterTheDownloadIsNotRun) {
  qv::ui::ScopedFakeUi ui;
  const std::string instalador = "instalador beta";
  Publica(instalador);
  Objeto("Quorvane/Beta/Atualizacao_QuorvaneBeta.exe", instalador);
  TForm_Atualizacao d;
  int abertos = 0, encerrou = 0;
  d.Abre = [&](const fs::path&) { return ++abertos, true; };
  d.Encerra = [&] { ++encerrou; };
  Baixa(d);
  // Overwrites the verified file in place, keeping its name, so only a new look at its content can
  // tell the difference.
  std::ofstream(root_ / "Atualizacao" / "Atualizacao_QuorvaneBeta.exe", std::ios::trunc) << "outro programa";
  d.findChild<QPushButton*>("btnAtualizar")->click();
  EXPECT_EQ(abertos, 0);
  EXPECT_EQ(encerrou, 0);
  // The button goes back to the download step, so the user can fetch the installer again.
  EXPECT_EQ(d.findChild<QPushButton*>("btnAtualizar")->text(), "Atualizar");
  ASSERT_NE(ui->lastBox(), nullptr);
  EXPECT_EQ(ui->lastBox()->kind, qv::ui::MessageKind::Error);
}
