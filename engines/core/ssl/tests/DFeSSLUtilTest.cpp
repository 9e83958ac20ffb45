/*
 * Checks the helpers that work without opening a certificate: CNPJ validation, Base64, and the
 * fields taken from subject and issuer names.
 */
#include "engines/core/ssl/DFeSSLUtil.h"

#include "engines/core/ssl/DadosCertificado.h"

#include <gtest/gtest.h>

TEST(DFeSSLUtil, CnpjMessageAndBase64) {
  // An empty message means a valid number. Fourteen zeros satisfy the check-digit arithmetic and
  // still have to be refused.
  EXPECT_EQ(DFeSSLUtil::MensagemCNPJInvalido("11222333000181"), "");
  EXPECT_NE(DFeSSLUtil::MensagemCNPJInvalido("11222333000182"), "");
  EXPECT_NE(DFeSSLUtil::MensagemCNPJInvalido("00000000000000"), "");
  EXPECT_NE(DFeSSLUtil::MensagemCNPJInvalido("1122233300018"), "");
  // Lengths 0 to 3 cover each padding case; the explicit size keeps the zero byte in the last
  // text.
  for (std::string s : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                        std::string("\x00\xff\x10", 3)})
    EXPECT_EQ(DFeSSLUtil::DecodeBase64(DFeSSLUtil::EncodeBase64(s)), s);
  // White space is skipped, but a character outside the alphabet empties the whole result.
  EXPECT_EQ(DFeSSLUtil::DecodeBase64("YW Jj\n"), "abc");
  EXPECT_EQ(DFeSSLUtil::DecodeBase64("not base64!"), "");
}

TEST(DadosCertificado, NamesGiveRazaoSocialCnpjAndCertificadora) {
  // The CN is split at the colon. A number with wrong check digits leaves CNPJ empty while the
  // name is kept, and a valid CPF goes into the same field.
  struct Caso { std::string subject, razao, cnpj; } casos[] = {
      {"C=BR, O=ICP-Brasil, CN=EMPRESA TESTE LTDA:11222333000181", "EMPRESA TESTE LTDA", "11222333000181"},
      {"C=BR, CN=FULANO DE TAL:52998224725", "FULANO DE TAL", "52998224725"},
      {"C=BR, CN=EMPRESA:11222333000182", "EMPRESA", ""},
      {"CN=SEM DOCUMENTO, O=X", "SEM DOCUMENTO", ""},
      {"O=SEM CN", "", ""},
  };
  for (const auto& c : casos) {
    TDadosCertificado d;
    d.SetSubjectName(c.subject);
    EXPECT_EQ(d.RazaoSocial, c.razao) << c.subject;
    EXPECT_EQ(d.CNPJ, c.cnpj) << c.subject;
  }
  TDadosCertificado d;
  // The closing "RFB" of the CN is dropped; a CN without it is taken whole.
  d.SetIssuerName("C=BR, O=ICP-Brasil, CN=AC SOLUTI Multipla v5 RFB, OU=x");
  EXPECT_EQ(d.Certificadora, "AC SOLUTI Multipla v5");
  d.SetIssuerName("CN=AC TESTE, O=X");
  EXPECT_EQ(d.Certificadora, "AC TESTE");
  d.Clear();
  EXPECT_EQ(d.SubjectName(), "");
  EXPECT_EQ(d.Tipo, TSSLTipoCertificado::tpcDesconhecido);
}
