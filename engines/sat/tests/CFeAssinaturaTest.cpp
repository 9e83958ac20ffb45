// A complete CF-e signed as a device signs it (enveloped signature over infCFe) reads back with its
// signature and is written again byte for byte, still verifiable by xmlsec1.
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/sat/CFe.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

using namespace sat;
using qv::data::Currency;

// Returns the command's exit status, or -1 if it did not end normally, so 0 means success alone.
// The command's output is discarded.
int Executar(const std::string& cmd) {
  const int r = std::system((cmd + " >/dev/null 2>&1").c_str());
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// Signs with the engine but verifies with the external xmlsec1 program, so a mistake shared by the
// engine's writing and reading cannot hide itself. The certificate is also written as a PEM file,
// which xmlsec1 takes as its trust anchor.
class CFeAssinado : public testing::Test {
 protected:
  void SetUp() override {
    const auto& c = ssltest::Padrao();
    pasta = ssltest::PastaTemp() + "/cfe";
    ssltest::GravarArquivo(pasta + "/cert.pem", c.certPem);
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetSSLDgst(TSSLDgst::dgstSHA256);
    ssl.SetDadosPFX(c.pfx);
    ssl.SetSenha(c.senha);
  }

  // Returns 0 when the signature verifies. Without a DTD xmlsec1 does not know that Id on infCFe
  // is an identifier; the id-attr option tells it, and without it the signature's reference would
  // not resolve.
  int Verificar(const std::string& xml, const std::string& nome) {
    const std::string arq = pasta + "/" + nome;
    ssltest::GravarArquivo(arq, xml);
    return Executar("xmlsec1 --verify --trusted-pem " + pasta + "/cert.pem --id-attr:Id infCFe " + arq);
  }

  std::string Assinado() {
    TCFe cfe;
    cfe.infCFe.versao = *Currency::Parse("0.08");
    cfe.infCFe.versaoDadosEnt = cfe.infCFe.versao;
    cfe.infCFe.versaoSB = 10000;
    // The 44-digit key agrees with the fields below: it begins with cUF 35, holds the issuer's
    // CNPJ from the 7th digit and the serial number 900000102 from the 23rd. Change them together.
    cfe.infCFe.ID = "35240611222333000181599000001020001234567890";
    cfe.ide.cUF = 35;
    cfe.ide.nserieSAT = 900000102;
    cfe.ide.CNPJ = "16716114000172";
    cfe.ide.signAC = "ASSINATURA";
    cfe.ide.numeroCaixa = 1;
    cfe.Emit.CNPJ = "11222333000181";
    cfe.Emit.IE = "111111111111";
    TDetCollectionItem& d = cfe.Det.New();
    d.nItem = 1;
    d.Prod.cProd = "1";
    d.Prod.xProd = "Pao";
    d.Prod.CFOP = "5102";
    d.Prod.uCom = "UN";
    // One unit at 1.5, so the product, item, coupon total and payment all come to 1.5.
    d.Prod.qCom = *Currency::Parse("1");
    d.Prod.vUnCom = 1.5;
    d.Prod.vProd = *Currency::Parse("1.5");
    d.Prod.vItem = d.Prod.vProd;
    cfe.Total.vCFe = *Currency::Parse("1.5");
    cfe.Pagto.New().vMP = *Currency::Parse("1.5");
    return ssl.Assinar(cfe.GerarXML(false), "CFe", "infCFe");
  }

  TDFeSSL ssl;
  std::string pasta;
};

TEST_F(CFeAssinado, LidoEEscritoDeNovoDaOsMesmosBytesEAindaVerifica) {
  const std::string assinado = Assinado();
  // Fatal, because comparing bytes with a document that does not verify would prove nothing.
  ASSERT_EQ(Verificar(assinado, "assinado.xml"), 0) << assinado;
  std::string erro;
  EXPECT_TRUE(ssl.Validar(assinado, std::string(QV_CFE_SCHEMAS) + "/CFe.xsd", erro)) << erro;

  TCFe lido;
  lido.SetXMLString(assinado);
  // The reference is "#" plus the Id attribute, which is "CFe" followed by the key.
  EXPECT_EQ(lido.signature.URI, "#CFe35240611222333000181599000001020001234567890");
  EXPECT_FALSE(lido.signature.DigestValue.empty());
  EXPECT_FALSE(lido.signature.SignatureValue.empty());
  EXPECT_FALSE(lido.signature.X509Certificate.empty());

  const std::string reescrito = lido.GerarXML(false);
  // Stricter than verification: canonicalisation forgives differences such as attribute order,
  // byte equality does not.
  EXPECT_EQ(reescrito, assinado);
  EXPECT_EQ(Verificar(reescrito, "reescrito.xml"), 0);
}

TEST_F(CFeAssinado, UmDigitoTrocadoNoTotalInvalidaAAssinatura) {
  std::string assinado = Assinado();
  const auto p = assinado.find("<vCFe>1.50</vCFe>");
  ASSERT_NE(p, std::string::npos);
  // 17 is the length of the element found, 6 + 4 + 7. The replacement is equally long and well
  // formed, so what breaks is the digest and not the parsing.
  assinado.replace(p, 17, "<vCFe>1.51</vCFe>");
  EXPECT_NE(Verificar(assinado, "alterado.xml"), 0);
}

// Binary mode keeps line ends as they are in the file. A file that cannot be opened reads as an
// empty string, without an error.
std::string LerDado(const std::string& nome) {
  std::ifstream in(std::string(QV_SAT_DADOS) + "/" + nome, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds a parameter, the name of a data file, to the signing fixture.
class CFeDoDispositivo : public CFeAssinado, public testing::WithParamInterface<const char*> {};

// A coupon of each layout as a device returns it, written by hand from the layout and signed over
// infCFe with the tests' certificate: valid, verified, read with its signature and written back
// byte for byte, still verified.
TEST_P(CFeDoDispositivo, AssinadoValidoLidoEReescritoIgual) {
  const std::string assinado = ssl.Assinar(LerDado(GetParam()), "CFe", "infCFe");
  // The parameter is part of the file name, so each layout writes its own file; the schema check
  // with xmllint below reads this same file.
  ASSERT_EQ(Verificar(assinado, std::string("fixture-") + GetParam()), 0) << assinado;
  std::string erro;
  EXPECT_TRUE(ssl.Validar(assinado, std::string(QV_CFE_SCHEMAS) + "/CFe.xsd", erro)) << erro;
  // A second opinion on the schema, from a program independent of ssl.Validar.
  EXPECT_EQ(Executar("xmllint --noout --schema " + std::string(QV_CFE_SCHEMAS) + "/CFe.xsd " + pasta + "/fixture-" +
                     GetParam()),
            0);

  TCFe lido;
  lido.SetXMLString(assinado);
  EXPECT_EQ(lido.signature.URI, "#CFe" + lido.infCFe.ID);
  EXPECT_FALSE(lido.signature.DigestValue.empty());
  EXPECT_FALSE(lido.signature.SignatureValue.empty());
  EXPECT_FALSE(lido.signature.X509Certificate.empty());
  EXPECT_EQ(lido.Det.Count(), 2);

  // Parsed into a fresh object, so the checks made on the first one have no part in what is
  // written.
  TCFe outro;
  outro.SetXMLString(assinado);
  const std::string reescrito = outro.GerarXML(false);
  EXPECT_EQ(reescrito, assinado);
  EXPECT_EQ(Verificar(reescrito, std::string("reescrito-") + GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Leiautes, CFeDoDispositivo,
                         testing::Values("cfe-0.07-mercadorias.xml", "cfe-0.08-servicos.xml",
                                         "cfe-0.09-combustivel-simples.xml"));

// A batch file of coupons: each cut at its closing tag, signed as the device signs, verified and
// loaded into the batch list with its items and signature.
TEST_F(CFeAssinado, LoteDeCuponsCadaUmAssinadoELido) {
  std::string texto = LerDado("lote-cfe.xml");
  const std::size_t ini = texto.find("<LoteCFe>");
  ASSERT_NE(ini, std::string::npos);
  // 9 is the length of the opening tag: the text kept starts right after it and ends before the
  // closing one.
  texto = texto.substr(ini + 9, texto.find("</LoteCFe>") - ini - 9);
  TLoteCFeCollection lote;
  // Each round cuts one coupon off the front, so the next search starts at the coupon after it;
  // the loop ends when no closing tag is left.
  for (std::size_t fim = texto.find("</CFe>"); fim != std::string::npos; fim = texto.find("</CFe>")) {
    // 6 is the length of the closing tag, which belongs to the document. Trimming drops the blanks
    // and line breaks between coupons.
    const std::string documento(qv::text::Apara(texto.substr(0, fim + 6)));
    texto.erase(0, fim + 6);
    const std::string assinado = ssl.Assinar(documento, "CFe", "infCFe");
    // Count is read before New adds the coupon, so the files are numbered from 0.
    ASSERT_EQ(Verificar(assinado, "lote-" + std::to_string(lote.Count()) + ".xml"), 0);
    lote.New().SetXMLString(assinado);
  }
  // Fatal, since the checks below index both entries.
  ASSERT_EQ(lote.Count(), 2);
  EXPECT_EQ(lote[0].ide.nCFe, 124);
  EXPECT_EQ(lote[1].ide.nCFe, 125);
  EXPECT_TRUE(lote[1].Det[0].Prod.EhCombustivel);
  EXPECT_EQ(lote[1].Pagto[0].cAut, "123456");
  EXPECT_FALSE(lote[1].signature.SignatureValue.empty());
}

}  // namespace
