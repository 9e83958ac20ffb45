#include "engines/core/ssl/DFeWinCrypt.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace storetest {

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz = ssltest::PastaTemp() + "/stores";
    std::filesystem::remove_all(raiz);
    TDFeWinCrypt::SetPastaRaiz(raiz);
    const auto& c = ssltest::Padrao();
    ssltest::Opcoes o;
    o.subject = "/C=BR/CN=OUTRA EMPRESA:11444777000161";
    o.serial = 0xAB12;
    o.senha = c.senha;
    outro = ssltest::Gerar(o);
    const std::string pasta = raiz + "/CurrentUser/My/";
    ssltest::GravarArquivo(pasta + c.serial + ".pfx", c.pfx);
    ssltest::GravarArquivo(pasta + "ab12.p12", outro.pfx);
    ssltest::GravarArquivo(pasta + "leia-me.txt", "not a certificate");
    ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    ssl.SetSenha(c.senha);
  }
  void TearDown() override { TDFeWinCrypt::SetPastaRaiz(""); }

  std::string raiz;
  ssltest::Certificado outro;
  TDFeSSL ssl;
};

}  // namespace storetest
using namespace storetest;

TEST_F(Store, LoadsBySerialNumberTypedAnyHow) {
  ssl.SetNumeroSerie("a b 1 2");
  EXPECT_EQ(ssl.CertCNPJ(), "11444777000161");
  EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
  // The store file is the content presented to web services.
  EXPECT_EQ(ssl.SSLCryptClass().CertPFXData(), outro.pfx);
  const std::string sig = ssl.CalcHash(std::string("x"), TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary, true);
  EXPECT_EQ(sig.size(), 256u);

  ssl.SetNumeroSerie("FFFF");
  try {
    ssl.CarregarCertificado();
    FAIL();
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "Certificado Série: \"FFFF\", não encontrado!");
  }
}

TEST_F(Store, ListsTheStoreWithoutKeyType) {
  ssl.LerCertificadosStore();
  auto& lista = ssl.ListaCertificados();
  ASSERT_EQ(lista.Count(), 2u);
  EXPECT_EQ(lista[0].NumeroSerie, ssltest::Padrao().serial);
  EXPECT_EQ(lista[1].NumeroSerie, "AB12");
  EXPECT_EQ(lista[1].RazaoSocial, "OUTRA EMPRESA");
  EXPECT_EQ(lista[1].Tipo, TSSLTipoCertificado::tpcDesconhecido);
}

TEST_F(Store, MissingStoreAndChooser) {
  ssl.SetStoreName("Outra");
  try {
    ssl.LerCertificadosStore();
    FAIL();
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "TDFeWinCrypt. Erro ao abrir StoreName: Outra Location: 2");
  }
  ssl.SetStoreName("../My");
  EXPECT_THROW(ssl.LerCertificadosStore(), EDFeException);
  ssl.SetStoreName("My");

  EXPECT_THROW(ssl.SelecionarCertificado(), EDFeException);  // no chooser installed
  std::string titulo;
  TDFeWinCrypt::SetSeletor([&](const TListaCertificados& l, const std::string& t, const std::string&) {
    titulo = t;
    return l[1].NumeroSerie;
  });
  EXPECT_EQ(ssl.SelecionarCertificado(), "AB12");
  EXPECT_EQ(titulo, "Selecione um Certificado");
  EXPECT_EQ(ssl.NumeroSerie(), "AB12");
  EXPECT_TRUE(ssl.CertificadoLido());
  TDFeWinCrypt::SetSeletor(nullptr);
}
