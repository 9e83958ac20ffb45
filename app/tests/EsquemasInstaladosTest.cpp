// The NF-e schema package is installed beside the program, where the engine looks when nothing
// else is configured: a signed NF-e validates against that copy, and a broken one is refused by it.
#include "fiscal/nfe/engine/tests/ZIRoNFeTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace nfe;
using namespace nfe::teste;

TEST(EsquemasInstalados, NFeDosTestesValidaContraACopiaAoLadoDoPrograma) {
  TZIRoNFe c;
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
  EXPECT_THROW(ruim.Validar(), EZIRoNFeException);
}

}  // namespace
