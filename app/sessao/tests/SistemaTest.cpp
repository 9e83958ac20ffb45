// The session's start: install tree, default files, command line and settings.
#include "app/sessao/Sistema.h"

#include <fstream>

#include <gtest/gtest.h>

#include "core/net/tests/NetTestSupport.h"
#include "platform/os/IniFile.h"

using namespace qv::app;
namespace fs = std::filesystem;

namespace {

// Points the install root at a scratch tree, so that each test starts without any Conf files and
// may write its own.
class SistemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = qvnettest::Scratch("qv_sistema") / "Mervo" / "Quorvane";
    qv::os::InstallRoot::SetCaminho(root_);
  }
  void TearDown() override {
    qv::os::InstallRoot::SetCaminho({});
    // The root lies two folders below the scratch folder, so two steps up reach it and the whole
    // tree is removed, not just the innermost folder.
    fs::remove_all(root_.parent_path().parent_path());
  }
  fs::path root_;
};

TEST_F(SistemaTest, TestModeOnlyForTheExactWord) {
  // The word counts at any position among the arguments, but only in capitals: "teste" and an
  // empty list both leave test mode off.
  struct Caso {
    std::vector<std::string> args;
    bool teste;
  } casos[] = {{{"TESTE"}, true}, {{"TESTE", "OTHER"}, true}, {{"OTHER", "TESTE"}, true}, {{"teste"}, false}, {{}, false}};
  for (const auto& c : casos) {
    TSistema s(c.args);
    EXPECT_EQ(s.Teste(), c.teste) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST_F(SistemaTest, FirstStartCreatesTheTreeAndDefaultFilesAndKeepsAnEditedSistemaIni) {
  {
    // The first start runs in a block of its own, so the object is gone before the files it made
    // are inspected and replaced.
    TSistema s;
    EXPECT_FALSE(s.GeraLogBanco());
    EXPECT_TRUE(s.SecaoID().empty());
    EXPECT_TRUE(s.ListaDasClasses() != nullptr);
  }
  EXPECT_TRUE(fs::is_directory(root_ / "DFe" / "NFe" / "XML" / "Log"));
  EXPECT_TRUE(fs::is_directory(root_ / "Auxiliares"));
  EXPECT_TRUE(fs::is_directory(root_ / "Tray" / "Log" / "Retorno"));
  const qv::os::IniFile ptbr(root_ / "Conf" / "ptbr.ini");
  EXPECT_TRUE(ptbr.SectionExists("1046"));
  EXPECT_EQ(ptbr.ReadString("1046", "QDialogButtonBox_No"), "Não");
  const qv::os::IniFile sistema(root_ / "Conf" / "Sistema.ini");
  EXPECT_EQ(sistema.ReadString("Sistema", "WEB"), "1");
  EXPECT_EQ(sistema.ReadString("Sistema", "LOGBANCO"), "0");
  EXPECT_TRUE(sistema.ValueExists("Sistema", "CAMINHOBANCO"));

  // LOGBANCO=1 is the opposite of the default checked above, so a true answer below can only come
  // from the edited file.
  std::ofstream(root_ / "Conf" / "Sistema.ini") << "[Sistema]\nWEB=1\nLOGBANCO=1\nCAMINHOBANCO=\n";
  std::ofstream(root_ / "Conf" / "ptbr.ini") << "[1046]\nvelho=\"x\"\n";
  // Two starts are needed: the second shows that the first did not put the default back into the
  // file.
  for (int i = 0; i < 2; ++i) {
    TSistema s;
    EXPECT_TRUE(s.GeraLogBanco()) << "start " << i;
  }
  EXPECT_FALSE(qv::os::IniFile(root_ / "Conf" / "ptbr.ini").ValueExists("1046", "velho")) << "ptbr.ini is rewritten";
}

TEST_F(SistemaTest, IsMervoMatchesTheMakersRootAndCheckDigitsWhole) {
  fs::create_directories(root_ / "Conf");
  // The settings are written before the object is built, as a start reads Sistema.ini and would
  // create a default one if none were there.
  std::ofstream(root_ / "Conf" / "Sistema.ini") << "[Sistema]\nLOGBANCO=0\n[Mervo]\nCNPJRAIZ=11.222.333\nCNPJDV=81\n";
  TSistema s;
  // Root 11.222.333 and digits 81 must match with their punctuation, while the four branch digits
  // are free: 0002 matches as 0001 does. Bare digits, a leading x or a branch of three digits do
  // not.
  struct Caso {
    const char* cnpj;
    bool mervo;
  } casos[] = {{"11.222.333/0001-81", true},  {"11.222.333/0002-81", true}, {"11.222.333/0001-82", false},
               {"11222333000181", false},     {"x11.222.333/0001-81", false}, {"11.222.333/001-81", false}};
  for (const auto& c : casos) {
    s.SetEmpresaCNPJ(c.cnpj);
    EXPECT_EQ(s.IsMervo(), c.mervo) << c.cnpj;
  }
}

TEST_F(SistemaTest, ConfiguredServerAddressMayCarryItsPort) {
  qv::core::ConfiguracaoRede cfg;
  cfg.servidorUrl = "https://servidor.exemplo.test:9443";
  // This configuration is global: it is set before the object is built and reset at the end, so
  // that the address does not reach later tests.
  qv::core::SetConfiguracaoRede(cfg);
  TSistema s;
  EXPECT_EQ(s.Servidor().url, "https://servidor.exemplo.test");
  EXPECT_EQ(s.Servidor().porta_url, 9443);
  qv::core::SetConfiguracaoRede({});
}

}  // namespace
