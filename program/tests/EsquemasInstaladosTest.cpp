// The NF-e schema package is installed beside the program, where the engine looks when nothing
// else is configured: a signed NF-e validates against that copy, and a broken one is refused by it.
#include "engines/nfe/tests/MotorNFeTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace nfe;
using namespace nfe::teste;

TEST(EsquemasInstalados, NFeDosTestesValidaContraACopiaAoLadoDoPrograma) {
  TMotorNFe c;
  ConfigurarComponente(c, 55);
  // Back to the default: the folder "Schemas" beside the running program.
  c.Configuracoes().Arquivos().SetPathSchemas("");
  const std::filesystem::path pasta = c.Configuracoes().Arquivos().PathSchemas();
  EXPECT_EQ(pasta.parent_path().parent_path(), std::filesystem::path(QV_PASTA_PROGRAMA));
  ASSERT_TRUE(std::filesystem::exists(pasta / "nfe_v4.00.xsd")) << pasta;

  NotaFiscal& nota = NovaNota(c, 55);
  nota.Assinar();
  EXPECT_NO_THROW(nota.Validar());

  NotaFiscal& ruim = NovaNota(c, 55);
  ruim.NFe().Emit.xNome.clear();
  ruim.GerarXML();
  EXPECT_THROW(ruim.Validar(), ENFeException);
}

// Events are checked against the generic envelope and then against their own detail schema: both
// must be beside the program too, or every cancellation and correction letter would be refused.
TEST(EsquemasInstalados, OsEsquemasDosEventosEstaoAoLadoDoPrograma) {
  const std::filesystem::path pasta = std::filesystem::path(QV_PASTA_PROGRAMA) / "Schemas";
  for (const char* xsd : {"envEvento_v1.00.xsd", "leiauteEvento_v1.00.xsd", "tiposBasico_v1.03.xsd",
                          "e110111_v1.00.xsd", "e110110_v1.00.xsd"})
    EXPECT_TRUE(std::filesystem::exists(pasta / xsd)) << xsd;
}

}  // namespace
