/*
 * Checks how TretEnvNFe reads the answer to a sent batch: LerXml parses the text in
 * Leitor().Arquivo and fills the status fields and, for a received batch, the receipt in infRec.
 */
#include "engines/nfe/RetEnvNFe.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/Leitor.h"
#include "engines/nfe/tests/RespostasTestUtil.h"

#include <gtest/gtest.h>

namespace nfe::testes_retenvnfe {

using nfe::teste::Fixture;

TEST(RetEnvNFe, LoteRecebidoTrazORecibo) {
  TretEnvNFe r;
  r.Leitor().Arquivo = Fixture("retEnviNFe-103.xml");
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.versao, "4.00");
  EXPECT_EQ(r.tpAmb, TpcnTipoAmbiente::taHomologacao);
  EXPECT_EQ(r.cStat, 103);
  EXPECT_EQ(r.cUF, 35);
  EXPECT_EQ(r.verAplic, "SP_NFE_PL009_V4");
  EXPECT_EQ(r.infRec().nRec, "351000123456789");
  EXPECT_EQ(r.infRec().tMed, 1);
  EXPECT_EQ(r.infRec().dhRecbto, dfe::EncodeDateTime(2024, 5, 17, 10, 30, 20));
}

TEST(RetEnvNFe, RejeicaoDentroDoEnvelopeSOAPNaoTemRecibo) {
  TretEnvNFe r;
  r.Leitor().Arquivo = Fixture("retEnviNFe-225-soap.xml");
  // The answer is found inside the SOAP envelope, so callers need not unwrap it first.
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 225);
  EXPECT_EQ(r.infRec().nRec, "");
  EXPECT_EQ(r.infRec().tMed, 0);
  // The literal <det> shows that the reason's entities are decoded on reading.
  EXPECT_NE(r.xMotivo.find("lote de NFe <det>"), std::string::npos) << r.xMotivo;
}

TEST(RetEnvNFe, SemRespostaOuComValorInvalidoDaFalso) {
  // In turn: another answer's root, the right root behind a namespace prefix, and the right root
  // with month and day 99, where one bad date fails the whole reading.
  const std::string casos[] = {
      "<retConsReciNFe><cStat>104</cStat></retConsReciNFe>",
      "<ns2:retEnviNFe><cStat>103</cStat></ns2:retEnviNFe>",
      "<retEnviNFe><cStat>103</cStat><dhRecbto>2024-99-99T10:00:00</dhRecbto></retEnviNFe>",
  };
  for (const std::string& c : casos) {
    TretEnvNFe r;
    r.Leitor().Arquivo = c;
    EXPECT_FALSE(r.LerXml()) << c;
  }
}

}  // namespace nfe::testes_retenvnfe
