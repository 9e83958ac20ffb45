/*
 * Checks how TRetEventoNFe reads events and the authority's results for them. One LerXml call
 * takes either a batch answer, whose results land in retEvento in document order, or a
 * procEventoNFe, which also fills InfEvento and the signature. Each result keeps its own XML
 * beside the parsed fields.
 */
#include "engines/nfe/RetEventoNFe.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/Leitor.h"
#include "engines/nfe/InfEvento.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/tests/RespostasTestUtil.h"

#include <gtest/gtest.h>

namespace nfe::testes_reteventonfe {

using nfe::teste::Fixture;

TEST(RetEventoNFe, LoteComTresResultadosEmOrdem) {
  TRetEventoNFe r;
  r.Leitor().Arquivo = Fixture("retEnvEvento-tres.xml");
  ASSERT_TRUE(r.LerXml());
  // This batch number does not fit in 32 bits, so idLote needs a 64-bit type.
  EXPECT_EQ(r.idLote, 202405180001);
  EXPECT_EQ(r.cStat, 128);
  EXPECT_EQ(r.cOrgao, 35);
  EXPECT_EQ(r.versao, "1.00");
  ASSERT_EQ(r.retEvento.Count(), 3);
  const TRetInfEvento& a = r.retEvento[0].RetInfEvento;
  const TRetInfEvento& b = r.retEvento[1].RetInfEvento;
  const TRetInfEvento& c = r.retEvento[2].RetInfEvento;
  EXPECT_EQ(a.Id, "ID135240000000010");
  EXPECT_EQ(a.tpEvento, teCCe);
  EXPECT_EQ(a.CNPJDest, "99999999000191");
  EXPECT_EQ(a.emailDest, "compras@example.com");
  EXPECT_EQ(a.dhRegEvento, dfe::EncodeDateTime(2024, 5, 18, 9, 31, 0));
  EXPECT_EQ(b.cStat, 573);
  // CNPJDest also takes a CPF: this 11-digit value comes from the CPFDest element that the check
  // on b.XML looks for.
  EXPECT_EQ(b.CNPJDest, "12345678909");
  EXPECT_EQ(b.nProt, "");
  // An event type without a mapping gives teNaoMapeado and does not make LerXml fail.
  EXPECT_EQ(c.tpEvento, teNaoMapeado);
  ASSERT_EQ(c.chNFePend.Count(), 2);
  EXPECT_EQ(c.chNFePend[1].ChavePend, "35240511222333000181550010000043251123456787");
  for (int i = 0; i < 3; ++i) {
    const std::string& xml = r.retEvento[i].RetInfEvento.XML;
    // Each result's XML starts with a declaration followed directly by its infEvento, so it can be
    // parsed as a document of its own.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><infEvento", 0), 0u) << xml;
  }
  EXPECT_NE(b.XML.find("CPFDest"), std::string::npos);
}

TEST(RetEventoNFe, EventoAssinadoComDoisAutXML) {
  // The event and its answer both contain an infEvento with a tpEvento, so the reader has to keep
  // the two apart: cOrgao 91 belongs to the event, cStat 135 to the answer.
  const std::string proc =
      "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID1101503524051122233300018155001000004321140137057801\">"
      "<cOrgao>91</cOrgao><tpAmb>2</tpAmb><CPF>12345678909</CPF><chNFe>35240511222333000181550010000043211401370578</chNFe>"
      "<dhEvento>2024-05-18T09:30:00-03:00</dhEvento><tpEvento>110150</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.0</verEvento>"
      "<detEvento versao=\"1.00\"><descEvento>Ator interessado na NF-e</descEvento><cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor>"
      "<verAplic>Q 1.0</verAplic><autXML><CNPJ>11222333000181</CNPJ></autXML><autXML><CPF>12345678909</CPF></autXML>"
      "<tpAutorizacao>1</tpAutorizacao><xCondUso>Texto proprio</xCondUso></detEvento></infEvento>"
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#ID110150\"><DigestValue>DV</DigestValue>"
      "</Reference></SignedInfo><SignatureValue>SV</SignatureValue><KeyInfo><X509Data><X509Certificate>CERT</X509Certificate>"
      "</X509Data></KeyInfo></Signature></evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat>"
      "<tpEvento>110150</tpEvento></infEvento></retEvento></procEventoNFe>";
  TRetEventoNFe r;
  r.Leitor().Arquivo = proc;
  ASSERT_TRUE(r.LerXml());
  const TInfEvento& e = r.InfEvento;
  // The event names its author by CPF, and the one CNPJ field receives it; the two autXML entries
  // share CNPJCPF in the same way.
  EXPECT_EQ(e.CNPJ, "12345678909");
  EXPECT_EQ(e.cOrgao(), 91);
  EXPECT_EQ(e.tpEvento, teAtorInteressadoNFe);
  // The versao attributes say 1.00 while verEvento says 1.0; the longer form is expected.
  EXPECT_EQ(e.versaoEvento, "1.00");
  EXPECT_EQ(e.detEvento.tpAutorizacao, TAutorizacao::taPermite);
  // The event's own wording is returned as read.
  EXPECT_EQ(e.detEvento.xCondUso(), "Texto proprio");
  ASSERT_EQ(e.detEvento.autXML.Count(), 2);
  EXPECT_EQ(e.detEvento.autXML[0].CNPJCPF, "11222333000181");
  EXPECT_EQ(e.detEvento.autXML[1].CNPJCPF, "12345678909");
  // The reference keeps its leading # sign.
  EXPECT_EQ(r.signature().URI, "#ID110150");
  EXPECT_EQ(r.signature().DigestValue, "DV");
  EXPECT_EQ(r.signature().SignatureValue, "SV");
  EXPECT_EQ(r.signature().X509Certificate, "CERT");
  ASSERT_EQ(r.retEvento.Count(), 1);
  EXPECT_EQ(r.retEvento[0].RetInfEvento.cStat, 135);
}

TEST(RetEventoNFe, SemEventoNemRespostaEValorInvalido) {
  TRetEventoNFe r;
  r.Leitor().Arquivo = "<outra><cStat>1</cStat></outra>";
  EXPECT_FALSE(r.LerXml());
  EXPECT_EQ(r.retEvento.Count(), 0);

  TRetEventoNFe s;
  // The structure is right here, but a status that is not a number makes LerXml return false
  // instead of passing as 0.
  s.Leitor().Arquivo = "<retEvento><infEvento><cStat>abc</cStat></infEvento></retEvento>";
  EXPECT_FALSE(s.LerXml());
}

}  // namespace nfe::testes_reteventonfe
