/*
 * Checks how TRetConsSitNFe reads the answer about one NF-e's situation. The text goes into
 * Leitor().Arquivo, LerXml parses it, and the results appear in the reader's own fields, in
 * protNFe, in retCancNFe and in the event list. The tests also fix what a reused reader keeps and
 * what it drops.
 */
#include "engines/nfe/RetConsSitNFe.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/Leitor.h"
#include "engines/nfe/InfEvento.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/RetEventoNFe.h"
#include "engines/nfe/tests/RespostasTestUtil.h"

#include <gtest/gtest.h>

namespace nfe::testes_retconssitnfe {

using nfe::teste::Fixture;

TEST(RetConsSitNFe, AutorizadaComProtocoloEDoisEventos) {
  TRetConsSitNFe r;
  r.Leitor().Arquivo = Fixture("retConsSitNFe-100.xml");
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 100);
  EXPECT_EQ(r.chNfe, "35240511222333000181550010000043211401370578");
  EXPECT_EQ(r.dhRecbto, dfe::EncodeDateTime(2024, 5, 20, 8, 0, 0));
  const TProcNFe& p = r.protNFe();
  EXPECT_EQ(p.nProt, "135240000000001");
  EXPECT_EQ(p.cStat, 100);
  EXPECT_EQ(p.cMsg, 7);
  EXPECT_EQ(p.xMsg, "Aviso <importante>");
  // rfind with position 0 tests only the start of the text: the protocol is kept as raw XML,
  // opening tag included.
  EXPECT_EQ(r.XMLprotNFe.rfind("<protNFe versao=\"4.00\">", 0), 0u);
  EXPECT_EQ(r.retCancNFe.cStat, 0);
  ASSERT_EQ(r.procEventoNFe.Count(), 2);
  // This reference and ciencia below belong to entries of the list that the second LerXml empties,
  // so they are used only before it.
  TRetEventoNFe& cce = r.procEventoNFe[0].RetEventoNFe();
  EXPECT_EQ(cce.InfEvento.tpEvento, teCCe);
  EXPECT_EQ(cce.InfEvento.detEvento.xCorrecao, "Endereco de entrega correto");
  ASSERT_EQ(cce.retEvento.Count(), 1);
  EXPECT_EQ(cce.retEvento[0].RetInfEvento.nProt, "135240000000010");
  TRetEventoNFe& ciencia = r.procEventoNFe[1].RetEventoNFe();
  EXPECT_EQ(ciencia.InfEvento.tpEvento, teManifDestCiencia);
  EXPECT_EQ(ciencia.retEvento[0].RetInfEvento.nProt, "891240000000020");

  // A second answer replaces the events of the first.
  r.Leitor().Arquivo =
      "<retConsSitNFe versao=\"4.00\"><cStat>217</cStat><xMotivo>NF-e nao consta na base</xMotivo></retConsSitNFe>";
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.procEventoNFe.Count(), 0);
  EXPECT_EQ(r.cStat, 217);
  // Unlike the events, the protocol of the first answer stays when the second brings none; check
  // cStat before using protNFe on a reused reader.
  EXPECT_EQ(r.protNFe().nProt, "135240000000001");
}

TEST(RetConsSitNFe, CanceladaTrazOCancelamentoENaoOProtocoloDeOutraChave) {
  TRetConsSitNFe r;
  r.Leitor().Arquivo = Fixture("retConsSitNFe-101.xml");
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.retCancNFe.cStat, 101);
  EXPECT_EQ(r.retCancNFe.nProt, "135240000000099");
  EXPECT_EQ(r.retCancNFe.chNFE, "35240511222333000181550010000043211401370578");
  EXPECT_EQ(r.retCancNFe.dhRecbto, dfe::EncodeDateTime(2024, 5, 18, 9, 0, 0));
  // The cancellation fills retCancNFe alone; protNFe stays empty both as object and as raw text.
  EXPECT_EQ(r.protNFe().nProt, "");
  EXPECT_EQ(r.XMLprotNFe, "");
}

TEST(RetConsSitNFe, SemRespostaDaFalsoEMantemValores) {
  TRetConsSitNFe r;
  // A preset value shows that a refused answer changes nothing: the 107 of the foreign root must
  // not reach cStat.
  r.cStat = 55;
  r.Leitor().Arquivo = "<retConsStatServ><cStat>107</cStat></retConsStatServ>";
  EXPECT_FALSE(r.LerXml());
  EXPECT_EQ(r.cStat, 55);
}

}  // namespace nfe::testes_retconssitnfe
