#include "engines/core/ssl/Signature.h"

#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/core/ssl/DFeSSLUtil.h"

#include <gtest/gtest.h>

TEST(Signature, EmptyBlockWritesEveryElement) {
  TSignature s;
  s.URI = "#NFe1";
  EXPECT_TRUE(s.GerarXML());
  EXPECT_EQ(s.Gerador.ArquivoFormatoXML,
            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
            "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
            "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
            "<Reference URI=\"#NFe1\"><Transforms>"
            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
            "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
            "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
            "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
            "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
}

TEST(Signature, LongCertificateGivesOneAlertAndIsStillWritten) {
  TSignature curta, longa;
  for (TSignature* s : {&curta, &longa}) {
    s->URI = "#NFe1";
    s->DigestValue = "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=";
    s->SignatureValue = "c2ln";
  }
  curta.X509Certificate = "Y2VydA==";
  longa.X509Certificate = DFeSSLUtil::EncodeBase64(ssltest::Padrao().certDer);
  ASSERT_GT(longa.X509Certificate.size(), 999u);
  EXPECT_TRUE(curta.GerarXML());
  EXPECT_FALSE(longa.GerarXML());
  ASSERT_EQ(longa.Gerador.ListaDeAlertas.size(), 1u);
  EXPECT_NE(longa.Gerador.ListaDeAlertas[0].find("XS21"), std::string::npos);
  std::string esperado = curta.Gerador.ArquivoFormatoXML;
  esperado.replace(esperado.find("Y2VydA=="), 8, longa.X509Certificate);
  EXPECT_EQ(longa.Gerador.ArquivoFormatoXML, esperado);

  TSignature copia;
  copia.Assign(longa);
  EXPECT_EQ(copia.URI, longa.URI);
  EXPECT_EQ(copia.DigestValue, longa.DigestValue);
  EXPECT_EQ(copia.SignatureValue, longa.SignatureValue);
  EXPECT_EQ(copia.X509Certificate, longa.X509Certificate);
  copia.Clear();
  EXPECT_EQ(copia.X509Certificate, "");
}

TEST(Signature, ValuesReadFromADocumentAreEscapedAndAlertsDoNotCarryOver) {
  TSignature s;
  s.X509Certificate = std::string(1000, 'A');
  EXPECT_FALSE(s.GerarXML());
  s.X509Certificate = "a<b";
  s.URI = "#NFe1&x";
  EXPECT_TRUE(s.GerarXML()) << "the alert of the previous writing is gone";
  EXPECT_NE(s.Gerador.ArquivoFormatoXML.find("<Reference URI=\"#NFe1&amp;x\">"), std::string::npos);
  EXPECT_NE(s.Gerador.ArquivoFormatoXML.find("<X509Certificate>a&lt;b</X509Certificate>"), std::string::npos);
}

// A block written again and again, as a document is regenerated before each signing, gives the
// same text and the same alert every time.
TEST(Signature, WritingAgainGivesTheSameTextAndAlert) {
  TSignature s;
  s.URI = "#NFe1";
  s.DigestValue = "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=";
  s.SignatureValue = "c2ln";
  s.X509Certificate = std::string(1000, 'A');
  EXPECT_FALSE(s.GerarXML());
  const std::string texto = s.Gerador.ArquivoFormatoXML;
  const auto alertas = s.Gerador.ListaDeAlertas;
  ASSERT_EQ(alertas.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(s.GerarXML());
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML, texto);
    EXPECT_EQ(s.Gerador.ListaDeAlertas, alertas);
  }
}
