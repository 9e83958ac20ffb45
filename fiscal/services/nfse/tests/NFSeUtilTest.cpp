// The classic driver's files under the install root and what "Envio Simplificado" asks of a send.
#include "fiscal/services/nfse/NFSeUtil.h"

#include <filesystem>

#include "fiscal/nfe/envio/DriverDFe.h"
#include "platform/os/InstallRoot.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

namespace fs = std::filesystem;

TEST(NFSeUtilTest, FoldersUnderTheInstallRoot) {
  // The process id keeps parallel runs apart. Nothing is created on disk yet, and the first PDF
  // checks depend on that.
  const fs::path raiz = fs::temp_directory_path() / ("qv_nfse_pastas_" + std::to_string(::getpid()));
  qv::os::InstallRoot::SetCaminho(raiz);
  const auto p = PastasNFSe::DaInstalacao();
  EXPECT_EQ(p.arqIni, raiz / "DFe" / "NFSe" / "ArqINI");
  EXPECT_EQ(p.arquivos, raiz / "DFe" / "NFSe" / "Arquivos");
  EXPECT_EQ(p.xml, raiz / "DFe" / "NFSe" / "XML");
  EXPECT_EQ(p.log, raiz / "DFe" / "NFSe" / "XML" / "Log");
  EXPECT_EQ(p.logoPrefeitura, raiz / "Imagens" / "LogoPrefeitura.png");
  // The schema folder is compared as text because its closing slash is part of what is expected.
  EXPECT_EQ(p.Schemas("GINFES").string(), (raiz / "DFe" / "Schemas" / "NFSe" / "GINFES").string() + "/");
  // The configured PDF folder only when it is there.
  const fs::path propria = raiz / "MeusPDF";
  // The configured folder does not exist yet, so the default is given, just as for an empty
  // setting. Once created, the same setting is honoured.
  EXPECT_EQ(p.PastaPDF(propria.string()), raiz / "DFe" / "NFSe" / "PDF");
  EXPECT_EQ(p.PastaPDF(""), raiz / "DFe" / "NFSe" / "PDF");
  fs::create_directories(propria);
  EXPECT_EQ(p.PastaPDF(propria.string()), propria);
  fs::remove_all(raiz);
  // The root is shared by the whole process, so it is put back for the tests that follow.
  qv::os::InstallRoot::SetCaminho({});
}

TEST(NFSeUtilTest, SimplifiedSendOptions) {
  // Options count only after the semicolon, 0 for printing and 1 for mail: ";0,1" turns on both,
  // while "0" without a semicolon turns on neither.
  struct Caso {
    const char* configuracao;
    bool imprime, email;
  } casos[] = {{";0,1", true, true}, {";1", false, true}, {";0", true, false}, {"", false, false},
               {";", false, false}, {"0", false, false}};
  for (const auto& c : casos) {
    const auto e = qv::nfe::driver::OpcoesEnvioSimplificado(c.configuracao);
    EXPECT_EQ(e.imprime, c.imprime) << c.configuracao;
    EXPECT_EQ(e.enviaEmail, c.email) << c.configuracao;
  }
}

TEST(NFSeUtilTest, RpsStatusAndTheStatusABatchQueryLeaves) {
  struct Caso {
    int situacao;
    nfse::classic::TnfseStatusRPS rps;
  } casos[] = {{0, nfse::classic::srNormal}, {1, nfse::classic::srNormal}, {2, nfse::classic::srNormal},
               {3, nfse::classic::srCancelado}, {4, nfse::classic::srNormal}};
  for (const auto& c : casos) EXPECT_EQ(TNFSeUtil::StatusRps(c.situacao), c.rps) << c.situacao;
  // Only status 3 maps to a cancelled RPS and comes back as 3. The others map to normal, so a note
  // at 0, 1 or 4 would come back as 2.
  EXPECT_EQ(TNFSeUtil::SituacaoDaConsulta(nfse::classic::srNormal), 2);
  EXPECT_EQ(TNFSeUtil::SituacaoDaConsulta(nfse::classic::srCancelado), 3);
}

}  // namespace
}  // namespace qv::servicos
