// What the program entry reads of the installation before the first window.
#include <fstream>

#include <gtest/gtest.h>

#include "app/abertura/Entrada.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/configuracao/SegredoConfiguracao.h"
#include "core/base/Erros.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/os/InstallRoot.h"

namespace {

// A company's certificate password is stored under the install's own key: without the entry
// reading it, the configuration window could never save one.
TEST(Entrada, TheInstallsKeyOfTheConfigurationSecretsIsReadAtStart) {
  const auto root = qvnettest::Scratch("qv_entrada");
  qv::os::InstallRoot::SetCaminho(root);
  std::filesystem::create_directories(root / "Conf");
  qv::app::SetPadroesConfiguracao({});
  EXPECT_THROW(qv::app::segredo::Cifra("1234"), qv::core::AppError);

  std::ofstream(root / "Conf" / "Servicos.ini") << "[Tovanel]\nUrl=http://127.0.0.1:1/\n\n"
                                                   "[Configuracao]\nChaveSegredos=chave-da-instalacao\n";
  qv::app::CarregaConfiguracaoRede();
  EXPECT_EQ(qv::app::PadroesConfiguracaoAtual().chaveSegredos, "chave-da-instalacao");
  const auto cifrado = qv::app::segredo::Cifra("1234");
  EXPECT_TRUE(qv::app::segredo::Cifrado(cifrado));
  EXPECT_EQ(qv::app::segredo::Decifra(cifrado), "1234");
  std::filesystem::remove_all(root);
}

}  // namespace
