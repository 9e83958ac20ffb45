/*
 * Checks the facade's own behaviour: its defaults, the class that answers for each chosen library,
 * which certificate source is in force, and what it refuses before passing work on. Setters record
 * a value and may drop the loaded certificate, while the loading itself happens on request or when
 * a getter needs it. Tests that need a real certificate choose cryOpenSSL and take one from
 * ssltest. Most errors are caught through ssltest::Mensagem and compared as text.
 */
#include "engines/core/ssl/DFeSSL.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSLCryptClass.h"
#include "engines/core/ssl/DFeSSLXmlSignClass.h"
#include "engines/core/ssl/tests/TestCertificado.h"

#include <gtest/gtest.h>


TEST(DFeSSL, DefaultsAndLibraryChoices) {
  TDFeSSL ssl;
  EXPECT_EQ(ssl.SSLType(), TSSLType::LT_TLSv1_2);
  EXPECT_EQ(ssl.TimeOut(), 5000);
  EXPECT_EQ(ssl.StoreName(), "My");
  EXPECT_TRUE(ssl.UseCertificateHTTP());
  // With no library chosen the base classes answer, and their operations raise a message that
  // names the class, so a missing choice is reported when the facade is used.
  EXPECT_EQ(ssl.SSLCryptClass().ClassName(), "TDFeSSLCryptClass");
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.CalcHash(std::string("x"), TSSLDgst::dgstSHA1); }),
            "\"CalcHash\" não suportado em: TDFeSSLCryptClass");
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.Assinar("<a/>", "a", "a"); }), "TDFeSSLXmlSignClass.Assinar, não implementado");

  // A refused library must leave the earlier choice standing, both here and for the XML signer
  // below.
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.SetSSLCryptLib(TSSLCryptLib::cryCapicom); }),
            "Suporte a libCapicom foi desativado por compilação {$DEFINE DFE_SEM_CAPICOM}");
  EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryNone);
  EXPECT_THROW(ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec), EDFeException);
  EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsNone);
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  EXPECT_EQ(ssl.SSLXmlSignClass().ClassName(), "TDFeSSLXmlSignLibXml2");

  // The same value keeps the loaded certificate; another one loses it.
  const auto& c = ssltest::Padrao();
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetDadosPFX(c.pfx);
  ssl.SetSenha(c.senha);
  ssl.CarregarCertificado();
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  EXPECT_TRUE(ssl.CertificadoLido());
  // This choice raises nothing, unlike cryCapicom above; the change of value is what drops the
  // certificate.
  ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
  EXPECT_FALSE(ssl.CertificadoLido());

  ssl.Clear();
  EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsNone);
  EXPECT_EQ(ssl.DadosPFX(), "");
  EXPECT_EQ(ssl.Senha(), "");
}

// A file and a URL may stand together, but a serial number clears both, and content clears the
// serial number. The order of the setters therefore decides which source remains.
TEST(DFeSSL, CertificateSourcesExcludeEachOther) {
  TDFeSSL ssl;
  ssl.SetArquivoPFX("/tmp/a.pfx");
  ssl.SetURLPFX("http://x/a.pfx");
  EXPECT_EQ(ssl.ArquivoPFX(), "/tmp/a.pfx");  // the local copy of the download
  // Blanks are removed wherever they are and letters become capitals, so " ab 12 cd " is kept as
  // AB12CD.
  ssl.SetNumeroSerie(" ab 12 cd ");
  EXPECT_EQ(ssl.NumeroSerie(), "AB12CD");
  EXPECT_EQ(ssl.ArquivoPFX(), "");
  EXPECT_EQ(ssl.URLPFX(), "");
  ssl.SetDadosPFX("bytes");
  EXPECT_EQ(ssl.NumeroSerie(), "");
  // The serial number was already cleared by the content, so emptying the content leaves no source
  // at all. The getter then tries to load and raises the error.
  ssl.SetDadosPFX("");
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.CertCNPJ(); }), "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
}

// Loading moves the bytes into DadosPFX and empties the path, so a later load works from memory
// and no longer depends on the file.
TEST(DFeSSL, LoadingAFileLeavesItsContentAsTheSource) {
  const auto& c = ssltest::Padrao();
  const std::string arq = ssltest::PastaTemp() + "/facade/cert.pfx";
  ssltest::GravarArquivo(arq, c.pfx);
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetArquivoPFX(arq);
  ssl.SetSenha(c.senha);
  ssl.CarregarCertificado();
  EXPECT_EQ(ssl.ArquivoPFX(), "");
  EXPECT_EQ(ssl.DadosPFX(), c.pfx);
  EXPECT_TRUE(ssl.CertificadoLido());

  // Naming a new file must replace the content in memory. If that content stayed in force, this
  // load would succeed with the old certificate.
  ssl.SetArquivoPFX(ssltest::PastaTemp() + "/nao-existe.pfx");
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.CarregarCertificado(); }),
            "Arquivo: " + ssltest::PastaTemp() + "/nao-existe.pfx não encontrado");
}

TEST(DFeSSL, PasswordIsKeptScrambledAndANewOneUnloads) {
  const auto& c = ssltest::Padrao();
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetDadosPFX(c.pfx);
  ssl.SetSenha(c.senha);
  EXPECT_EQ(ssl.Senha(), c.senha);
  ssl.CarregarCertificado();
  // Setting the same password again is no change and keeps the certificate; a different one drops
  // it even before anyone tries to open the content with it.
  ssl.SetSenha(c.senha);
  EXPECT_TRUE(ssl.CertificadoLido());
  ssl.SetSenha("outra");
  EXPECT_FALSE(ssl.CertificadoLido());
  EXPECT_EQ(ssl.Senha(), "outra");
}

TEST(DFeSSL, AntesDeAssinarAndTheUtf8Declaration) {
  const auto& c = ssltest::Padrao();
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  ssl.SetDadosPFX(c.pfx);
  ssl.SetSenha(c.senha);
  const std::string xml = "<?xml version='1.0' encoding='utf-8'?><a><b Id=\"B1\">x</b></a>";

  int chamadas = 0;
  ssl.AntesDeAssinar = [&](std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&) { ++chamadas; };
  const std::string assinado = ssl.Assinar(xml, "a", "b");
  EXPECT_EQ(chamadas, 1);
  // The declaration comes back exactly as it was given, single quotes included.
  EXPECT_EQ(assinado.rfind("<?xml version='1.0' encoding='utf-8'?><a>", 0), 0u) << assinado;
  EXPECT_NE(assinado.find("<DigestValue>"), std::string::npos);

  // The hook receives the text by reference. When it changes the text, the facade takes the
  // signing as done and returns that text as it stands, without adding a signature.
  ssl.AntesDeAssinar = [](std::string& x, const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&) { x = "assinado por fora"; };
  EXPECT_EQ(ssl.Assinar(xml, "a", "b"), "assinado por fora");
}

TEST(DFeSSL, ValidarCNPJCertificado) {
  const auto& c = ssltest::Padrao();  // CNPJ 11222333000181
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetDadosPFX(c.pfx);
  ssl.SetSenha(c.senha);
  // The punctuation is removed before the comparison. Only the first eight digits, 11222333 here,
  // have to agree, which is why the branch below passes too.
  EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("11.222.333/0001-81"));
  EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("11222333000262"));  // a branch of the same company
  EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("52998224725"));     // not a CNPJ: nothing checked
  // The last digit breaks the check digits. The first eight still agree with the certificate, so
  // this must be caught before the two numbers are compared.
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.ValidarCNPJCertificado("11222333000182"); }).rfind("Erro CNPJ Documento: ", 0), 0u);
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.ValidarCNPJCertificado("11444777000161"); }),
            "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");

  // This certificate carries a CPF, so there is no CNPJ to compare with, and the document refused
  // just above is accepted.
  ssltest::Opcoes pessoa;
  pessoa.subject = "/C=BR/CN=FULANO DE TAL:52998224725";
  const auto cpf = ssltest::Gerar(pessoa);
  TDFeSSL ssl2;
  ssl2.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl2.SetDadosPFX(cpf.pfx);
  ssl2.SetSenha(cpf.senha);
  EXPECT_NO_THROW(ssl2.ValidarCNPJCertificado("11444777000161"));
}

// The schema's path is checked first. Both failures are raised as exceptions and do not come back
// through msg.
TEST(DFeSSL, ValidarNeedsAnExistingSchema) {
  TDFeSSL ssl;
  std::string msg;
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.Validar("<a/>", "", msg); }), "Arquivo de Schema não especificado");
  EXPECT_EQ(ssltest::Mensagem([&] { ssl.Validar("<a/>", "/nao/existe.xsd", msg); }),
            "Arquivo \n/nao/existe.xsd\nNão encontrado");
}
