#include "platform/os/InstallRoot.h"
#include "platform/os/NomesAnteriores.h"
#include "platform/os/Versao.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace qv::os;
namespace fs = std::filesystem;

TEST(InstallRootTest, RootIsASettingWithSubfoldersUnderIt) {
  const auto dir = fs::path(testing::TempDir()) / ("qv_root_" + std::to_string(getpid()));
  fs::remove_all(dir);
  InstallRoot::SetCaminho(dir);
  EXPECT_EQ(InstallRoot::Caminho(), dir);
  EXPECT_EQ(InstallRoot::Conf(), dir / "Conf");
  EXPECT_EQ(InstallRoot::Log(), dir / "Log");
  EXPECT_TRUE(InstallRoot::CriaPastas().empty());
  for (const char* p : {"Conf/Grid", "Log/Pix", "Auxiliares", "Atualizacao", "Imagens", "Boleto", "DFe/NFe/XML/Log",
                        "DFe/CTeOS/XML/CTEOs", "Arquivos/Orçamento/PDF", "Tray/Log/Retorno"}) {
    EXPECT_TRUE(fs::is_directory(dir / p)) << p;
  }
  // Parents always come before their children.
  const auto& pastas = InstallRoot::Pastas();
  for (std::size_t i = 0; i < pastas.size(); ++i) {
    const auto pai = fs::path(pastas[i]).parent_path();
    if (pai.empty()) continue;
    bool antes = false;
    for (std::size_t j = 0; j < i; ++j) antes = antes || fs::path(pastas[j]) == pai;
    EXPECT_TRUE(antes) << pastas[i];
  }

  InstallRoot::SetCaminho({});
  setenv("QUORVANE_ROOT", "/tmp/qv_env_root", 1);
  EXPECT_EQ(InstallRoot::Caminho(), fs::path("/tmp/qv_env_root"));
  unsetenv("QUORVANE_ROOT");
  EXPECT_EQ(InstallRoot::Caminho().filename(), "Quorvane");
  fs::remove_all(dir);
}

TEST(InstallRootTest, VersionTexts) {
  EXPECT_EQ(Versao::Normaliza("1.2"), "1.2.0.0");
  EXPECT_EQ(Versao::Normaliza("4.3.2.1\n"), "4.3.2.1");
  for (const char* ruim : {"", "x", "1..2", "1.2.3.4.5", "1.99999", "1.2a"}) EXPECT_EQ(Versao::Normaliza(ruim), "") << ruim;
  EXPECT_FALSE(Versao::Programa().empty());
  EXPECT_EQ(Versao::DoArquivo("/proc/self/exe"), Versao::Programa());

  const auto dir = fs::path(testing::TempDir()) / ("qv_versao_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "pacote.exe") << "x";
  EXPECT_EQ(Versao::DoArquivo(dir / "pacote.exe"), "");
  std::ofstream(dir / "pacote.exe.version") << "2.5.1\n";
  EXPECT_EQ(Versao::DoArquivo(dir / "pacote.exe"), "2.5.1.0");
  fs::remove_all(dir);
}

// An install made by an earlier version holds its service tables, its NFS-e key and its CA under the
// old names: the first start moves each to the name the program now opens, once, and a file already
// under the current name is never overwritten by the old one.
TEST(InstallRootTest, TheConfFilesOfAnEarlierVersionAreTakenOver) {
  const auto dir = fs::path(testing::TempDir()) / ("qv_anteriores_" + std::to_string(getpid()));
  fs::remove_all(dir);
  InstallRoot::SetCaminho(dir);
  fs::create_directories(dir / "Conf");
  std::set<std::string> atuais;
  for (const NomeAnterior& n : kConfAnteriores) {
    std::ofstream(dir / "Conf" / n.anterior) << "antigo " << n.anterior;
    atuais.insert(std::string(n.atual));
  }
  // The files the program opens (the NF-e and NFS-e service tables, the NFS-e key) are among them.
  for (const char* f : {"NFeServicos.ini", "NFSeXServicos.ini", "MotorNFSeX.chave", "NFeServicos-ca.pem"})
    EXPECT_TRUE(atuais.count(f)) << f;
  const NomeAnterior& ja = kConfAnteriores[0];
  std::ofstream(dir / "Conf" / ja.atual) << "atual";

  EXPECT_TRUE(InstallRoot::CriaPastas().empty());
  auto le = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const NomeAnterior& n : kConfAnteriores) {
    if (&n == &ja) {
      EXPECT_EQ(le(dir / "Conf" / n.atual), "atual");
      EXPECT_TRUE(fs::exists(dir / "Conf" / n.anterior)) << n.anterior;
      continue;
    }
    EXPECT_EQ(le(dir / "Conf" / n.atual), "antigo " + std::string(n.anterior));
    EXPECT_FALSE(fs::exists(dir / "Conf" / n.anterior)) << n.anterior;
  }
  // A second start finds nothing to take over and changes nothing.
  InstallRoot::AssumeNomesAnteriores();
  EXPECT_EQ(le(dir / "Conf" / ja.atual), "atual");
  InstallRoot::SetCaminho({});
  fs::remove_all(dir);
}
