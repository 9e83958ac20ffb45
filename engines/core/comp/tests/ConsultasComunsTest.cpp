/*
 * Checks the small query messages the document kinds share: service status, batch receipt and
 * taxpayer registration. Request classes are filled through their fields and their XML is compared
 * as exact text, so element order and namespace count too. Answer classes get their XML first,
 * then the read method is called, and its result says whether the expected answer was found.
 * Nothing is sent over a network.
 */
#include "engines/core/comp/ConsCad.h"
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/core/comp/ConsStatServ.h"

#include <gtest/gtest.h>

TEST(ConsStatServ, RequestFormsOfTheDocumentKinds) {
  TConsStatServ nfe("4.00", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "", true);
  nfe.tpAmb = dfeConversao::taHomologacao;
  nfe.cUF = 35;
  EXPECT_EQ(nfe.GerarXML(),
            "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
            "<xServ>STATUS</xServ></consStatServ>");
  // The kind "MDFe" is appended to the root element's name, and the final false leaves cUF out.
  // tpAmb was not set here and comes out as 1.
  TConsStatServ mdfe("3.00", "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"", "MDFe", false);
  EXPECT_EQ(mdfe.GerarXML(),
            "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>1</tpAmb>"
            "<xServ>STATUS</xServ></consStatServMDFe>");
  // Only the ending is compared, as the part before it is not fixed by this test.
  EXPECT_TRUE(nfe.ObterNomeArquivo().ends_with("-ped-sta.xml"));
}

TEST(RetConsStatServ, PrefixedAnswerReadsTheSame) {
  TRetConsStatServ a, b;
  a.XmlRetorno = "<retConsStatServ versao=\"4.00\"><cStat>107</cStat><tMed>2</tMed><xObs>ok</xObs></retConsStatServ>";
  b.XmlRetorno = "<n:retConsStatServ xmlns:n=\"urn:x\" versao=\"4.00\"><n:cStat>107</n:cStat><n:tMed>2</n:tMed>"
                 "<n:xObs>ok</n:xObs></n:retConsStatServ>";
  // Both answers go through the same checks, so a namespace prefix must make no difference to the
  // values read.
  for (auto* r : {&a, &b}) {
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->versao, "4.00");
    EXPECT_EQ(r->cStat, 107);
    EXPECT_EQ(r->tMed, 2);
    EXPECT_EQ(r->xObs, "ok");
  }
  // Empty and malformed XML are reported by a false result, not by an exception.
  TRetConsStatServ vazio, ruim;
  EXPECT_FALSE(vazio.LerXml());
  ruim.XmlRetorno = "<a><b></a>";
  EXPECT_FALSE(ruim.LerXml());
}

TEST(ConsReciDFe, RequestAndItsAlerts) {
  TConsReciDFe c("4.00", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "NFe");
  c.tpAmb = dfeConversao::taHomologacao;
  c.nRec = "351000000000001";
  EXPECT_TRUE(c.GerarXML());
  EXPECT_EQ(c.Gerador.ArquivoFormatoXML,
            "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<nRec>351000000000001</nRec></consReciNFe>");
  // The receipt number itself names the file.
  EXPECT_EQ(c.ObterNomeArquivo(), "351000000000001-ped-rec.xml");
  c.nRec.clear();
  EXPECT_FALSE(c.GerarXML());
  bool semValor = false;
  // Field code and message must be found in the same alert; two separate alerts that hold one each
  // would not do.
  for (const auto& a : c.Gerador.ListaDeAlertas) semValor |= a.find("BP04") != std::string::npos &&
                                                            a.find("Nenhum valor informado") != std::string::npos;
  EXPECT_TRUE(semValor);
}

TEST(RetConsReciDFe, ProtocolsOnlyForAProcessedBatch) {
  // Template for one protocol. protN puts a number in place of each {n}, so protocol 2 has the key
  // K2 and the number P2, which lets the loop below check the order as well.
  const std::string prot = "<protNFe versao=\"4.00\"><infProt Id=\"ID1\"><tpAmb>2</tpAmb><chNFe>K{n}</chNFe>"
                           "<nProt>P{n}</nProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>";
  auto protN = [&](int n) {
    std::string s = prot;
    for (auto p = s.find("{n}"); p != std::string::npos; p = s.find("{n}")) s.replace(p, 3, std::to_string(n));
    return s;
  };
  const std::string corpo = protN(1) + protN(2) + protN(3);
  TRetConsReciDFe r("NFe");
  r.Leitor.Arquivo = "<retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><nRec>1</nRec><cStat>104</cStat>"
                     "<xMotivo>Lote processado</xMotivo><cUF>35</cUF>" + corpo + "</retConsReciNFe>";
  ASSERT_TRUE(r.LerXML());
  ASSERT_EQ(r.ProtDFe.Count(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(r.ProtDFe[static_cast<std::size_t>(i)].XMLprotDFe.starts_with("<protNFe"));
    EXPECT_EQ(r.ProtDFe[static_cast<std::size_t>(i)].chDFe, "K" + std::to_string(i + 1));
    EXPECT_EQ(r.ProtDFe[static_cast<std::size_t>(i)].cStat, 100);
  }
  TRetConsReciDFe emAndamento("NFe");
  // These are the same three protocols, but under status 103 instead of 104. The answer is still
  // read successfully, yet its protocols are ignored.
  emAndamento.Leitor.Arquivo = "<retConsReciNFe versao=\"4.00\"><cStat>103</cStat>" + corpo + "</retConsReciNFe>";
  ASSERT_TRUE(emAndamento.LerXML());
  EXPECT_EQ(emAndamento.ProtDFe.Count(), 0u);
  TRetConsReciDFe outra("NFe");
  // Well-formed XML with another root element is refused with false.
  outra.Leitor.Arquivo = "<outra/>";
  EXPECT_FALSE(outra.LerXML());
}

TEST(ConsCad, OneIdentificationElement) {
  TConsCad c;
  c.UF = "SP";
  c.Versao = "2.00";
  c.IE = "123";
  c.CNPJ = "11222333000181";
  // Just one identification element is written. IE goes before CNPJ when both are filled.
  EXPECT_EQ(c.GerarXML(),
            "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
            "<UF>SP</UF><IE>123</IE></infCons></ConsCad>");
  c.IE.clear();
  c.CNPJ.clear();
  // With IE and CNPJ both empty the request falls through to CPF, which is written even without a
  // value.
  EXPECT_NE(c.GerarXML().find("<CPF></CPF>"), std::string::npos);
}

TEST(RetConsCad, RegistrationsAndPadding) {
  TRetConsCad r;
  r.XmlRetorno =
      "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>111</cStat><UF>SP</UF><CNPJ>123</CNPJ>"
      "<infCad><IE>1</IE><CNPJ>123</CNPJ><cSit>1</cSit><xNome>A</xNome><ender><xLgr>Rua</xLgr><cMun>3550308</cMun>"
      "<CEP>1001000</CEP></ender></infCad><infCad><IE>2</IE><CPF>191</CPF></infCad></infCons></retConsCad>";
  ASSERT_TRUE(r.LerXML());
  // Leading zeros lost in the answer are put back: "123" grows to the 14 digits of a CNPJ, and
  // "191" below to the 11 digits of a CPF.
  EXPECT_EQ(r.CNPJ, "00000000000123");
  EXPECT_EQ(r.cStat, 111);
  ASSERT_EQ(r.InfCad.Count(), 2u);
  EXPECT_EQ(r.InfCad[0].xLgr, "Rua");
  EXPECT_EQ(r.InfCad[0].cMun, 3550308);
  EXPECT_EQ(r.InfCad[1].CPF, "00000000191");
  // The second registration has no address, so the street of the first must not carry over to it.
  EXPECT_EQ(r.InfCad[1].xLgr, "");
}
