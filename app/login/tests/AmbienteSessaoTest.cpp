// The environment of each fiscal document kind reaches the query catalogue once a login takes
// effect: without it every NF-e list and numbering query raised in the running program.
#include <gtest/gtest.h>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/login/ControleLogin.h"
#include "datamodel/Mapeamento.h"
#include "reports/Consulta.h"

namespace {

using qv::reports::TConsulta;
using namespace qv::reports;

TEST(AmbienteSessaoTest, TheLoggedConfigurationGivesEachKindItsEnvironment) {
  qv::datamodel::RegistraMapeamento();
  TConsulta::SetFonteAmbiente({});
  EXPECT_ANY_THROW(TConsulta::Ambiente(adNFe)) << "no login yet";

  qv::app::TSessaoLogin sessao;
  sessao.Configuracao = std::make_unique<qv::app::TEmpresaConfiguracao>();
  sessao.Configuracao->NFe().Setambiente(2);
  sessao.Configuracao->CTe().Setambiente(1);
  sessao.Configuracao->MDFe().Setambiente(2);
  sessao.Configuracao->NFSe().Setambiente(1);
  sessao.Configuracao->NFCe().Setambiente(2);
  qv::app::TControleLogin::Efetiva(sessao);

  EXPECT_EQ(TConsulta::Ambiente(adNFe), 2);
  EXPECT_EQ(TConsulta::Ambiente(adCTe), 1);
  EXPECT_EQ(TConsulta::Ambiente(adMDFe), 2);
  EXPECT_EQ(TConsulta::Ambiente(adNFSe), 1);
  EXPECT_EQ(TConsulta::Ambiente(adNFCe), 2);

  // A change of the configuration in force is seen without a new login.
  qv::app::TControleLogin::ConfiguracaoEmpresa()->NFe().Setambiente(1);
  EXPECT_EQ(TConsulta::Ambiente(adNFe), 1);
  TConsulta::SetFonteAmbiente({});
}

}  // namespace
