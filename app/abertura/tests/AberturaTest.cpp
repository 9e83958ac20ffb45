// The opening run headless from the program's entry against the local application server: the
// bar's texts, the cache files, a second start, a stopped server and a second instance.
#include "app/abertura/Entrada.h"

#include <fstream>

#include <QApplication>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "app/abertura/SplashForm.h"
#include "app/sessao/DMAuxiliares.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstanciaUnica.h"
#include "platform/os/SettingsStore.h"
#include "platform/ui/FakeUiService.h"

using namespace qv::app;
namespace fs = std::filesystem;

namespace {

// Gives each test its own scratch install folder, so the settings and cache files left by one run
// are seen only by later runs in the same test.
class AberturaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    env_ = env;
    root_ = qvnettest::Scratch("qv_abertura");
    qv::os::InstallRoot::SetCaminho(root_);
    EscreveServicos(env_->port);
    GaranteNcm();
  }
  void TearDown() override {
    qv::os::InstallRoot::SetCaminho({});
    fs::remove_all(root_);
  }

  // Opening the stream truncates Servicos.ini, so a second call replaces the whole file. Tests use
  // this to move from the live port to a dead one between two runs over the same folder.
  void EscreveServicos(int porta) {
    fs::create_directories(root_ / "Conf");
    std::ofstream(root_ / "Conf" / "Servicos.ini")
        << "[Servidor]\nUrl=http://" << env_->host << ":" << porta << "\nIp=127.0.0.2\nUsuario=" << env_->user
        << "\nSenha=" << env_->password << "\n";
  }

  // Puts up to 7000 rows in the table, with codes zero-padded to eight digits (42 becomes
  // 00000042). Rows already there are kept, so every test can repeat the call; TearDown removes
  // only the folder, not the rows.
  void GaranteNcm() {
    // Reference data, the owner's to write.
    qvtest::ownerSql(*env_,
                     "INSERT INTO auxiliares.ncm (ncm_cd_ncm, ncm_ds_ncm, ncm_tx_descricao) "
                     "SELECT g, lpad(g::text, 8, '0'), 'NCM ' || g FROM generate_series(1, 7000) g ON CONFLICT DO NOTHING");
    // The helper connection puts the defaults back when it goes.
    qv::os::InstallRoot::SetCaminho(root_);
  }

  // The defaults mark a run whose aposAbertura hook was never called: concluiu stays false, textos
  // empty and both numbers -1.
  struct Resultado {
    int codigo = -1;
    bool concluiu = false;
    QStringList textos;
    int posicaoFinal = -1;
    int unidades = -1;
  };

  // Runs the whole entry once over the current root_. The first hook keeps the splash's address
  // and the second reads its texts and bar position, which has to happen inside the hook, while
  // the splash still exists.
  Resultado Executa() {
    Resultado r;
    TForm_Splash* splash = nullptr;
    OpcoesEntrada o;
    o.pastaTrava = root_ / "trava";
    o.aoCriarSplash = [&](TForm_Splash& s) { splash = &s; };
    o.aposAbertura = [&] {
      r.concluiu = true;
      r.textos = splash->TextosExibidos();
      r.posicaoFinal = splash->ProgressBar()->value();
      if (TDMAuxiliares* dm = TDMAuxiliares::Instancia()) r.unidades = dm->cdsUnidadeMedida.RecordCount();
      return 0;
    };
    // The splash is gone when a failed opening returns; its last texts are read from the box.
    r.codigo = ExecutaEntrada(o);
    return r;
  }

  // Position of the first text that starts with the prefix, case-sensitive, or -1 when none does.
  // "Atualizando Ncm" therefore does not match "Atualizando NCM : 0% - 100%".
  static int Indice(const QStringList& textos, const QString& inicio) {
    for (int i = 0; i < textos.size(); ++i)
      if (textos[i].startsWith(inicio)) return i;
    return -1;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  fs::path root_;
};

TEST_F(AberturaTest, OpensWritesTheCacheAndASecondStartFetchesNothing) {
  qv::ui::ScopedFakeUi ui;
  const Resultado primeira = Executa();
  EXPECT_EQ(primeira.codigo, 0);
  ASSERT_TRUE(primeira.concluiu) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : std::string());
  EXPECT_TRUE(ui->boxes().empty()) << ui->lastBox()->text.toStdString();

  const QStringList marcos = {"Inicializando do sistema ...",
                              "Verificando versão do executável",
                              "Verificando Servidores",
                              "Verificando versão dos arquivos servidor",
                              "Atualizando Cest",
                              "Atualizando Ncm",
                              "Atualizando NCM : 0% - 100%",
                              "Atualizando Tipo Embarcação",
                              "Criando componentes principais"};
  // Starting at -1 lets the first marker sit at index 0. A missing marker also yields -1, which is
  // never greater than anterior, so absence and wrong order fail the same check.
  int anterior = -1;
  for (const auto& m : marcos) {
    const int i = Indice(primeira.textos, m);
    EXPECT_GT(i, anterior) << m.toStdString() << " out of order or missing";
    anterior = i;
  }
  EXPECT_EQ(primeira.textos.last(), "Criando componentes principais");
  EXPECT_EQ(primeira.posicaoFinal, 99);
  EXPECT_TRUE(fs::exists(root_ / "Auxiliares" / "VERSAO.XML"));
  EXPECT_TRUE(fs::exists(root_ / "Auxiliares" / "NCM.XML"));
  EXPECT_TRUE(fs::exists(root_ / "Auxiliares" / "UNIDADE.XML"));
  EXPECT_TRUE(fs::exists(root_ / "Conf" / "Sistema.ini"));
  EXPECT_GE(primeira.unidades, 1) << "the auxiliary module loaded the units";
  EXPECT_TRUE(qv::os::SettingsStore().Le("MVS").has_value()) << "the server list was cached";

  // Same root_ as the first run, so this start finds the cache files that one wrote.
  const Resultado segunda = Executa();
  ASSERT_TRUE(segunda.concluiu);
  EXPECT_EQ(Indice(segunda.textos, "Atualizando"), -1) << "nothing is fetched on a second start";
  // Shows that the file version step did run, so the missing "Atualizando" texts mean nothing
  // needed fetching.
  EXPECT_GE(Indice(segunda.textos, "Verificando versão dos arquivos"), 0);
}

TEST_F(AberturaTest, StoppedServerWithoutCacheEndsWithServidorInoperante) {
  EscreveServicos(1);  // nothing listens there
  qv::ui::ScopedFakeUi ui;
  QString textoBarra;
  // The bar must be read while the box is up, because the splash is gone once Executa returns. Its
  // pointer is local to Executa, hence the search through the top-level widgets.
  ui->onBox = [&](const qv::ui::FakeUiService::Box&) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<TForm_Splash*>(w)) textoBarra = s->ProgressBar()->format();
  };
  const Resultado r = Executa();
  // A failed opening also exits with 0, so only concluiu tells it apart from a completed one.
  EXPECT_EQ(r.codigo, 0);
  EXPECT_FALSE(r.concluiu);
  ASSERT_EQ(ui->boxes().size(), 1u);
  EXPECT_EQ(ui->boxes()[0].kind, qv::ui::MessageKind::Error);
  EXPECT_TRUE(ui->boxes()[0].text.startsWith("Servidor Inoperante")) << ui->boxes()[0].text.toStdString();
  EXPECT_EQ(textoBarra, "Servidor Inoperante") << "the bar shows the error while the box is up";
}

TEST_F(AberturaTest, StoppedServerWithACachedListGoesOnWithTheCachedTables) {
  qv::ui::ScopedFakeUi ui;
  // This run against the live server fills the cache that the second run falls back on.
  ASSERT_TRUE(Executa().concluiu);
  EscreveServicos(1);
  const Resultado r = Executa();
  EXPECT_TRUE(r.concluiu) << "the cached list stands in and the refresh is skipped";
  EXPECT_EQ(Indice(r.textos, "Verificando versão dos arquivos"), -1);
  EXPECT_TRUE(ui->boxes().empty());
}

TEST_F(AberturaTest, SecondInstanceEndsSilently) {
  // Holds the lock in the same folder the entry is given below, and must stay alive until
  // ExecutaEntrada returns.
  qv::os::InstanciaUnica primeira("Quorvane", root_ / "trava");
  ASSERT_TRUE(primeira.Adquire());
  qv::ui::ScopedFakeUi ui;
  bool splash = false;
  OpcoesEntrada o;
  o.pastaTrava = root_ / "trava";
  o.aoCriarSplash = [&](TForm_Splash&) { splash = true; };
  // Returns 1 so that the expected 0 cannot have come from this hook.
  o.aposAbertura = [] { return 1; };
  EXPECT_EQ(ExecutaEntrada(o), 0);
  EXPECT_FALSE(splash);
  EXPECT_TRUE(ui->boxes().empty());
}

}  // namespace
