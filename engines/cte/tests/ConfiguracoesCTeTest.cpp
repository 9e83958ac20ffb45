/*
 * Checks the settings reached through a TMotorCTe: the folders its getters give by default, and a
 * write to an in-memory INI followed by a read into a second engine. The folder test runs under a
 * fixture that first points the install root at a temporary place, because the default folders
 * hang from that root.
 */
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/core/comp/MemIniFile.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/os/InstallRoot.h"

#include <gtest/gtest.h>

namespace cte {
namespace {

class PastasCTe : public ::testing::Test {
 protected:
  void SetUp() override { qv::os::InstallRoot::SetCaminho(ssltest::PastaTemp() + "/raiz"); }
  // The root is shared by the whole process, so a value left here would reach later tests.
  void TearDown() override { qv::os::InstallRoot::SetCaminho({}); }
  std::string Raiz(const std::string& resto) { return (qv::os::InstallRoot::DFe() / resto).string(); }
};

TEST_F(PastasCTe, PastasPadraoSobADaInstalacao) {
  TMotorCTe c;
  TArquivosConfCTe& a = c.Configuracoes().Arquivos();
  // rfind(prefix, 0) == 0 means "starts with": subfolders may follow, only the front is fixed.
  EXPECT_EQ(a.GetPathCTe().rfind(Raiz("CTe/XML/CTe"), 0), 0u) << a.GetPathCTe();
  // The last argument is the model; 67 moves the folder to the CTeOS branch.
  EXPECT_EQ(a.GetPathCTe(0, {}, {}, 67).rfind(Raiz("CTeOS/XML"), 0), 0u);
  EXPECT_EQ(a.GetPathInu().rfind(Raiz("CTe/XML"), 0), 0u);
  a.AdicionarLiteral = true;
  const std::string evento = a.GetPathEvento(dfeConversao::teCCe);
  EXPECT_EQ(evento.rfind(Raiz("CTe/XML"), 0), 0u);
  EXPECT_EQ(evento.substr(evento.size() - dfeConversao::TpEventoToDescStr(dfeConversao::teCCe).size()),
            dfeConversao::TpEventoToDescStr(dfeConversao::teCCe));
  a.PathCTe = "/outra/pasta";
  EXPECT_EQ(a.GetPathCTe().rfind("/outra/pasta", 0), 0u);
}

TEST(ConfiguracoesCTe, SecaoCTeNoIniComModeloEVersao) {
  TMotorCTe c;
  TConfiguracoesCTe& conf = c.Configuracoes();
  EXPECT_EQ(conf.SessaoIni, "CTe");
  EXPECT_EQ(conf.Geral().ModeloDFCodigo(), 57);
  EXPECT_EQ(conf.Geral().VersaoDF(), ve300);
  conf.Geral().SetModeloDF(moCTeOS);
  conf.Geral().SetVersaoDF(ve400);
  conf.Arquivos().PathEvento = "/eventos";
  conf.Arquivos().SalvarApenasCTeProcessados = true;
  TMemIniFile ini;
  conf.Geral().GravarIni(ini);
  conf.Arquivos().GravarIni(ini);
  TMotorCTe outro;
  outro.Configuracoes().Geral().LerIni(ini);
  outro.Configuracoes().Arquivos().LerIni(ini);
  // A fresh engine starts at 57 and ve300, as asserted above, so 67 and ve400 can only come from
  // the INI.
  EXPECT_EQ(outro.Configuracoes().Geral().ModeloDF(), moCTeOS);
  EXPECT_EQ(outro.Configuracoes().Geral().ModeloDFCodigo(), 67);
  EXPECT_EQ(outro.Configuracoes().Geral().VersaoDF(), ve400);
  EXPECT_EQ(outro.Configuracoes().Arquivos().PathEvento, "/eventos");
  EXPECT_TRUE(outro.Configuracoes().Arquivos().SalvarApenasCTeProcessados);
  EXPECT_EQ(outro.GetNomeModeloDFe(), "CTeOS");
}

}  // namespace
}  // namespace cte
