// The company logo copied from the files bucket to Imagens/Logo.png: replaced whole on success, the
// old file kept on any failure.
#include "app/principal/LogoEmpresa.h"

#include "core/net/Configuracao.h"
#include "core/net/S3.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "standins/Fakes.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The steps build on each other: the blank name runs while no logo exists, one fetch then creates
// it, and both later failures are compared with that same content.
TEST(LogoEmpresaTest, FetchedLogoReplacesTheFileAndFailuresKeepTheOldOne) {
  const fs::path root = qvnettest::Scratch("qv_logo");
  qv::os::InstallRoot::SetCaminho(root);
  qvfakes::FakeS3 s3((root / "s3").string(), "AKIDTESTE", "segredo-s3");
  qv::core::ConfiguracaoRede cfg;
  cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3.start());
  cfg.s3AccessKey = "AKIDTESTE";
  cfg.s3SecretKey = "segredo-s3";
  cfg.s3BucketArquivos = "arquivos";
  // The address used below is this prefix followed by the key, so both forms name the same stored
  // object.
  cfg.s3UrlPublica = "https://arquivos.exemplo.test";
  qv::core::SetConfiguracaoRede(cfg);
  // The length is given explicitly: 8 bytes of PNG signature plus 9 of "logo-novo" make 17.
  const std::string png("\x89PNG\r\n\x1a\nlogo-novo", 17);
  ASSERT_TRUE(qv::core::TS3().Enviar(png, "11222333000181/Imagens/Logo/a.png", ".png"));

  const fs::path logo = root / "Imagens" / "Logo.png";
  EXPECT_FALSE(qv::app::BaixaLogoEmpresa("   ")) << "no logo: nothing to do";
  EXPECT_FALSE(fs::exists(logo));

  // The mapped value may be a key or the public address, with blanks around it.
  EXPECT_TRUE(qv::app::BaixaLogoEmpresa(" https://arquivos.exemplo.test/11222333000181/Imagens/Logo/a.png "));
  EXPECT_EQ(qv::text::LeArquivo(logo).value_or(""), png);

  EXPECT_FALSE(qv::app::BaixaLogoEmpresa("11222333000181/Imagens/Logo/nao-existe.png"));
  EXPECT_EQ(qv::text::LeArquivo(logo).value_or(""), png) << "nothing stored: the old file stays";
  s3.stop();
  // This key was fetched successfully above in its address form, so only the stopped server can
  // make it fail now.
  EXPECT_FALSE(qv::app::BaixaLogoEmpresa("11222333000181/Imagens/Logo/a.png"));
  EXPECT_EQ(qv::text::LeArquivo(logo).value_or(""), png) << "storage unreachable: the old file stays";
  // No partly written file may stay beside the logo after the success and the failures.
  EXPECT_FALSE(fs::exists(root / "Imagens" / "Logo.png.part"));

  // Settings and install root are global to the process and would otherwise reach the tests that
  // run next.
  qv::core::SetConfiguracaoRede({});
  qv::os::InstallRoot::SetCaminho({});
  fs::remove_all(root);
}
