/*
 * Runs the certificate facade with OpenSSL chosen as its crypto library: opening PKCS#12 content,
 * reading the holder's data, hashing, signing and HMAC. A test picks cryOpenSSL, hands over
 * content and password, and the certificate is then opened either by CarregarCertificado or by the
 * first getter or signature that needs it. Certificates come from the ssltest helpers, which
 * generate them with a chosen subject, extension, key size, serial or iteration count. Errors are
 * compared by their text, so the wording shown to the user is part of what is fixed here.
 */
#include "engines/core/ssl/DFeOpenSSL.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/OpenSSLUtil.h"
#include "engines/core/ssl/tests/TestCertificado.h"

#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include <chrono>

namespace openssltest {

// Configures without loading, so that the caller decides what triggers the load. An empty pfx
// stands for the content in c; passing another one tries a different container under the same
// password.
void ComPFX(TDFeSSL& ssl, const ssltest::Certificado& c, const std::string& pfx = {}) {
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetDadosPFX(pfx.empty() ? c.pfx : pfx);
  ssl.SetSenha(c.senha);
}

}  // namespace openssltest
using namespace openssltest;

TEST(DFeOpenSSL, LoadsPkcs12AndReadsTheCertificateFields) {
  const auto& c = ssltest::Padrao();
  // Both containers carry the same certificate, so one set of expected values serves for the two.
  for (const std::string* pfx : {&c.pfx, &c.pfxLegado}) {
    TDFeSSL ssl;
    ComPFX(ssl, c, *pfx);
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");  // loads on first read
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.CertRazaoSocial(), "EMPRESA TESTE LTDA");
    EXPECT_EQ(ssl.CertNumeroSerie(), c.serial);
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
    EXPECT_EQ(ssl.CertSubjectName(), "C=BR, O=EMPRESA TESTE LTDA, CN=EMPRESA TESTE LTDA:11222333000181");
    EXPECT_EQ(ssl.DadosCertificado().DERBase64, DFeSSLUtil::EncodeBase64(c.certDer));
    // Forty characters are 20 bytes in hexadecimal, the length of a SHA-1 digest.
    EXPECT_EQ(ssl.DadosCertificado().ThumbPrint.size(), 40u);
    // The cast to hours and the division both drop the fraction. With 30 days less one second left
    // there are 719 whole hours, and 719 / 24 gives 29, which is why 29 and 30 are both accepted.
    const auto dias = std::chrono::duration_cast<std::chrono::hours>(ssl.CertDataVenc() -
                                                                      std::chrono::system_clock::now()).count() / 24;
    EXPECT_GE(dias, 29);
    EXPECT_LE(dias, 30);
  }
}

// In Portuguese, what was wrong with the file: the password the file's MAC does not confirm, or a file that is no
// certificate; OpenSSL's English never reaches the user.
TEST(DFeOpenSSL, WrongPasswordOrContentGiveTheLoadMessageWithItsReason) {
  const auto& c = ssltest::Padrao();
  for (const auto& [pfx, motivo] :
       {std::pair<std::string, const char*>{c.pfx, "A senha informada não abre o arquivo do certificado: a conferência "
                                                   "de integridade do arquivo falhou."},
        {std::string("not pkcs12"), "O arquivo não é um certificado A1 (PFX, PKCS#12) legível."}}) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetDadosPFX(pfx);
    // Wrong for the first content. The second cannot be read under any password, so the reason
    // after the two fixed lines must speak of the file instead.
    ssl.SetSenha("errada");
    try {
      ssl.CarregarCertificado();
      // FAIL records the failure and returns from the test; it throws nothing, so the catch below
      // cannot hide a load that succeeded.
      FAIL();
    } catch (const EDFeException& e) {
      const std::string msg = e.what();
      EXPECT_EQ(msg, std::string("Erro ao ler informações do Certificado.\nProvavelmente a senha está errada\n") + motivo);
    }
    EXPECT_FALSE(ssl.CertificadoLido());
  }
}

// Loads on a new TDFeSSL for each call, so nothing from an earlier load can influence the answer.
// It gives back the text of the error, or "(nada)" when the load succeeds.
std::string Carga(const std::string& pfx, const std::string& senha) {
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetDadosPFX(pfx);
  ssl.SetSenha(senha);
  return ssltest::Mensagem([&] { ssl.CarregarCertificado(); });
}

// Every 3-byte iteration count of 65,536 (02 03 01 00 00 in the DER, outside what is encrypted) raised to one
// of 4,194,303, the MAC's and each encryption's alike: the file's size and structure stay.
std::string ComIteracoes(std::string pfx) {
  // The length 5 has to be given because the first text contains zero bytes: built from the
  // literal alone it would end after 02 03 01. The new value also fits in three bytes with its top
  // bit clear, so it stays a positive DER integer and no enclosing length has to change.
  const std::string de("\x02\x03\x01\x00\x00", 5), para("\x02\x03\x3F\xFF\xFF", 5);
  int trocas = 0;
  for (std::size_t p = pfx.find(de); p != std::string::npos; p = pfx.find(de, p + 5), ++trocas) pfx.replace(p, 5, para);
  // Fewer replacements would mean that the file no longer holds the encoding searched for, and the
  // caller would be testing a file that is partly or wholly unchanged.
  EXPECT_GE(trocas, 3);
  return pfx;
}

// A file's counts of iterations are read and bounded before the password is derived once: 4,194,303 of the
// MAC's (and of each encryption's) took seconds each to fail as a wrong password, 2^31-1 minutes; a file at
// 65,536 each still opens. A file cut short is said to be truncated, not a wrong password.
TEST(DFeOpenSSL, IterationsAreBoundedBeforeTheParseAndATruncatedFileIsSaidToBeTruncated) {
  ssltest::Opcoes o;
  // ComIteracoes looks for the encoding of exactly 65,536, so these two counts and its pattern
  // must change together.
  o.iteracoes = 65536;
  o.iteracoesMac = 65536;
  const auto c = ssltest::Gerar(o);
  EXPECT_EQ(Carga(c.pfx, c.senha), "(nada)");
  const std::string muitas = ComIteracoes(c.pfx);
  // The right and the wrong password must give the same message, which shows that the count is
  // judged before the password matters.
  for (const std::string& senha : {c.senha, std::string("errada")}) {
    const std::string msg = Carga(muitas, senha);
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(msg.rfind("O certificado pede mais de 3000000 iterações da senha para ser aberto (o arquivo pede "
                        "4194303 numa só)", 0),
              0u)
        << msg;
  }
  // The length at the start of the file still states the full size. A file of 2,500 bytes would be
  // reported as having 2,400 where the certificate has 2,500.
  const std::string cortado = c.pfx.substr(0, c.pfx.size() - 100);
  EXPECT_EQ(Carga(cortado, c.senha), "O arquivo do certificado está truncado: tem " + std::to_string(cortado.size()) +
                                          " bytes, e o certificado que começa nele tem " +
                                          std::to_string(c.pfx.size()) + ".");
  // The store's listing takes either as a file the password does not open.
  EXPECT_EQ(DFeOpenSSLUtil::LerCertificadoPFX(muitas, c.senha), nullptr);
  EXPECT_EQ(DFeOpenSSLUtil::LerCertificadoPFX(cortado, c.senha), nullptr);
  // The intact file has to open, or the two null results above would say nothing about their
  // causes.
  EXPECT_NE(DFeOpenSSLUtil::LerCertificadoPFX(c.pfx, c.senha), nullptr);
}

// Neither subject has a document number after a colon in its CN, so the number expected here can
// come only from the subjectAltName entry.
TEST(DFeOpenSSL, CnpjOrCpfFromTheIcpBrasilOtherNames) {
  ssltest::Opcoes empresa;
  empresa.subject = "/C=BR/CN=EMPRESA SEM CNPJ NO NOME";
  empresa.extensoes = {"subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181"};
  ssltest::Opcoes pessoa;
  pessoa.subject = "/C=BR/CN=FULANO DE TAL";
  // The CPF is a slice of this text: eight digits (01011980) come first, then the eleven of
  // 52998224725, then twelve zeros. Reading from the wrong offset would give another number.
  pessoa.extensoes = {"subjectAltName=otherName:2.16.76.1.3.1;OCTETSTRING:0101198052998224725000000000000"};
  struct Caso { ssltest::Opcoes o; std::string doc; } casos[] = {{empresa, "11222333000181"}, {pessoa, "52998224725"}};
  for (const auto& caso : casos) {
    const auto c = ssltest::Gerar(caso.o);
    TDFeSSL ssl;
    ComPFX(ssl, c);
    EXPECT_EQ(ssl.CertCNPJ(), caso.doc);
  }
}

// The known digests of "abc" fix the form as well as the value: hexadecimal in upper case, Base64
// with its padding, and binary as the 20 raw bytes.
TEST(DFeOpenSSL, CalcHashOutputForms) {
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  EXPECT_EQ(ssl.CalcHash(std::string("abc"), TSSLDgst::dgstSHA1, TSSLHashOutput::outHexa),
            "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(ssl.CalcHash(std::string("abc"), TSSLDgst::dgstSHA1, TSSLHashOutput::outBase64),
            "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  EXPECT_EQ(ssl.CalcHash(std::string("abc"), TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary).size(), 20u);
  EXPECT_EQ(ssl.CalcHash(std::string("abc"), TSSLDgst::dgstRMD160, TSSLHashOutput::outHexa),
            "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC");
  // A list is hashed as lines, each followed by CR LF, the last one included: "a" and "b" become
  // six bytes.
  EXPECT_EQ(ssl.CalcHash(std::vector<std::string>{"a", "b"}, TSSLDgst::dgstSHA256, TSSLHashOutput::outHexa),
            ssl.CalcHash(std::string("a\r\nb\r\n"), TSSLDgst::dgstSHA256, TSSLHashOutput::outHexa));
  // Empty input is refused, although SHA-1 does define a digest for zero bytes.
  try {
    ssl.CalcHash(std::string(), TSSLDgst::dgstSHA1);
    FAIL();
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "Fluxo de dados vazio");
  }
  // The cast selects the stream overload. A null stream, like the empty expected hash on the next
  // line, raises an error instead of answering false.
  EXPECT_THROW(ssl.CalcHash(static_cast<std::istream*>(nullptr), TSSLDgst::dgstSHA1), EDFeException);
  EXPECT_THROW(ssl.ValidarHash(std::string("abc"), TSSLDgst::dgstSHA1, ""), EDFeException);
  // Comparison is exact: the digest inside a longer text is not a match.
  const std::string bin = ssl.CalcHash(std::string("abc"), TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary);
  EXPECT_TRUE(ssl.ValidarHash(std::string("abc"), TSSLDgst::dgstSHA1, bin));
  EXPECT_FALSE(ssl.ValidarHash(std::string("abc"), TSSLDgst::dgstSHA1, "x" + bin));
}

// An RSA signature is as long as the modulus: 256 bytes for 2048 bits and 512 for 4096. One whose
// value begins with a zero byte must keep that byte, and the twenty texts give twenty different
// values to measure.
TEST(DFeOpenSSL, SignaturesAreModulusLongAndVerify) {
  ssltest::Opcoes o4096;
  o4096.bits = 4096;
  o4096.serial = 77;
  struct Caso { ssltest::Certificado c; size_t tamanho; } casos[] = {{ssltest::Padrao(), 256},
                                                                     {ssltest::Gerar(o4096), 512}};
  for (const auto& caso : casos) {
    TDFeSSL ssl;
    ComPFX(ssl, caso.c);
    for (int i = 0; i < 20; ++i) {
      const std::string dados = "documento " + std::to_string(i);
      // The last argument asks for a signature with the certificate's private key in place of the
      // plain digest; ValidarHash takes the same flag to check it.
      const std::string sig = ssl.CalcHash(dados, TSSLDgst::dgstSHA256, TSSLHashOutput::outBinary, true);
      ASSERT_EQ(sig.size(), caso.tamanho);
      EXPECT_TRUE(ssl.ValidarHash(dados, TSSLDgst::dgstSHA256, sig, true));
      EXPECT_FALSE(ssl.ValidarHash(dados + ".", TSSLDgst::dgstSHA256, sig, true));
    }
  }
}

// HMAC pads a key up to the block size and hashes a longer one first, so the lengths tried lie
// below, at and just above that limit: 5, 128 and 129 bytes for SHA-512. OpenSSL's own HMAC
// function supplies the expected value.
TEST(DFeOpenSSL, HmacMatchesRfc2104ForKeysAroundTheBlockSize) {
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  struct Caso { TSSLDgst d; const EVP_MD* md; size_t bloco; } casos[] = {
      {TSSLDgst::dgstSHA1, EVP_sha1(), 64}, {TSSLDgst::dgstSHA256, EVP_sha256(), 64},
      {TSSLDgst::dgstSHA512, EVP_sha512(), 128}, {TSSLDgst::dgstMD5, EVP_md5(), 64}};
  for (const auto& c : casos) {
    for (size_t tam : {size_t(5), c.bloco, c.bloco + 1}) {
      const std::string chave(tam, 'k');
      const std::string dados = "mensagem";
      unsigned char out[EVP_MAX_MD_SIZE];
      unsigned int n = 0;
      HMAC(c.md, chave.data(), static_cast<int>(chave.size()), reinterpret_cast<const unsigned char*>(dados.data()),
           dados.size(), out, &n);
      // The buffer has room for the largest digest, and n tells how much of it was filled, 20
      // bytes for SHA-1.
      EXPECT_EQ(ssl.CalcHMAC(dados, chave, c.d), std::string(reinterpret_cast<char*>(out), n))
          << NomeDgst(c.d) << " key " << tam;
    }
  }
}

TEST(DFeOpenSSL, StoreOperationsAreNotSupported) {
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  // With no PFX content, file or URL set, the serial number is the only source, so loading has to
  // turn to the store operation.
  ssl.SetNumeroSerie("ab 12");
  try {
    ssl.CarregarCertificado();
    FAIL();
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "\"CarregarCertificadoDeNumeroSerie\" não suportado em: TDFeOpenSSL");
  }
  EXPECT_THROW(ssl.LerCertificadosStore(), EDFeException);
}

// Opening the same content again after an unload is cheap, but whatever is loaded must always be
// what the current content and password give, and a public certificate read from a signature
// must never stand in for the private one.
TEST(DFeOpenSSL, ReloadsFollowTheCurrentContentPasswordAndPublicCertificate) {
  const auto& a = ssltest::Padrao();
  ssltest::Opcoes outro;
  // The serial is what tells the two certificates apart in the checks below.
  outro.serial = 78;
  const auto b = ssltest::Gerar(outro);
  TDFeSSL ssl;
  ComPFX(ssl, a);
  const std::string dados = "documento";
  // Signs with whatever ssl holds, loading it if need be, and verifies on a second TDFeSSL
  // configured with c. A true answer therefore means that the private key in use belongs to c's
  // certificate.
  auto assinaCom = [&](const ssltest::Certificado& c) {
    const std::string sig = ssl.CalcHash(dados, TSSLDgst::dgstSHA256, TSSLHashOutput::outBinary, true);
    TDFeSSL conferir;
    ComPFX(conferir, c);
    return conferir.ValidarHash(dados, TSSLDgst::dgstSHA256, sig, true);
  };
  // The second round begins after an unload, so it opens again content that was already opened
  // once.
  for (int volta = 0; volta < 2; ++volta) {
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.CertNumeroSerie(), a.serial);
    EXPECT_TRUE(assinaCom(a));
    // The public certificate changes from b to a and back to b. Ending on b leaves a foreign
    // certificate in place when the signature below asks for a's private key.
    for (const auto* publico : {&b, &a, &b}) {
      ASSERT_TRUE(ssl.CarregarCertificadoPublico(DFeSSLUtil::EncodeBase64(publico->certDer)));
      EXPECT_EQ(ssl.DadosCertificado().NumeroSerie, publico->serial);
      EXPECT_EQ(ssl.DadosCertificado().DERBase64, DFeSSLUtil::EncodeBase64(publico->certDer));
    }
    // Signing after a public certificate loads the private key of the configured content again.
    EXPECT_TRUE(assinaCom(a));
    EXPECT_EQ(ssl.CertNumeroSerie(), a.serial);
    ssl.DescarregarCertificado();
  }

  // Only the content changes here; b opens with the password already set. The change alone must
  // drop the certificate loaded before.
  ssl.SetDadosPFX(b.pfx);
  EXPECT_EQ(ssl.CertNumeroSerie(), b.serial);
  EXPECT_TRUE(assinaCom(b));

  // This content was opened earlier with the right password, and that earlier success must not let
  // the wrong one through.
  ssl.SetDadosPFX(a.pfx);
  ssl.SetSenha("errada");
  EXPECT_THROW(ssl.CarregarCertificado(), EDFeException);
  EXPECT_FALSE(ssl.CertificadoLido());
  // Correcting the password is enough: the getter below loads again without an explicit call.
  ssl.SetSenha(a.senha);
  EXPECT_EQ(ssl.CertNumeroSerie(), a.serial);
  EXPECT_TRUE(assinaCom(a));
}
