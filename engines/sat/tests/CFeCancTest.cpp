/*
 * Checks the CF-e cancellation in both directions: a model filled in code is written by TCFeCancW
 * and compared with expected XML, and XML texts are read into TCFeCanc and written again.
 * Preencher supplies the common model, and each test then adds what its own layout needs. The
 * writer leaves its text and its alerts in Gerador, so GerarXml has to run before either is looked
 * at. The last test signs a document, reads it back and rewrites it, with outside command-line
 * tools judging the result. Data files and schemas are found through the QV_SAT_DADOS and
 * QV_CFE_SCHEMAS macros.
 */
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/sat/CFeCanc.h"
#include "engines/sat/CFeCancW.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace canc_teste {

using namespace sat;
using qv::data::Currency;

// Dereferences the parse result directly, so the text must be a readable number.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The key of the cancellation itself, held without the "CFe" prefix that the writer puts in the Id
// attribute. It differs from chCanc, the key of the sale being cancelled, which Preencher stores
// with its prefix.
const std::string kChave = "35240711222333000181599000001020001240001239";
const std::string kSignAC(344, 'S');

// Binary mode keeps the bytes as they are on disk, which the exact comparisons need. A file that
// cannot be opened gives an empty string, not an error.
std::string LerDado(const std::string& nome) {
  std::ifstream in(std::string(QV_SAT_DADOS) + "/" + nome, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A cancellation as the component fills it from the last sale.
void Preencher(TCFeCanc& c, const char* versao) {
  c.infCFe.versao = C(versao);
  c.infCFe.ID = kChave;
  c.infCFe.chCanc = "CFe35240611222333000181599000001020001234567890";
  c.ide.CNPJ = "16716114000172";
  c.ide.signAC = kSignAC;
  c.ide.numeroCaixa = 1;
  // Punctuated on purpose: where the consumer is written, the 0.06 case expects the bare digits
  // inside a CPF tag.
  c.Dest.CNPJCPF = "111.444.777-35";
}

// One layout version and the exact content expected between the dest tags for it.
struct CasoAplicacao {
  const char* versao;
  const char* esperado;
};
// The case as its test is named: the same name in every build.
void PrintTo(const CasoAplicacao& c, std::ostream* os) { *os << c.versao; }

class CFeCancAplicacao : public testing::TestWithParam<CasoAplicacao> {};

// What the application sends: the key, its CNPJ, signature and till; the consumer only before 0.07.
TEST_P(CFeCancAplicacao, SoAsTagsDoAplicativo) {
  TCFeCanc c;
  Preencher(c, GetParam().versao);
  // The name and the total are filled so that the empty emit and total pairs below prove the
  // application layout drops them; left blank, they would prove nothing.
  c.Emit.xNome = "nunca enviado";
  c.Total.vCFe = C("74");
  TCFeCancW w(c);
  EXPECT_TRUE(w.GerarXml(true)) << testing::PrintToString(w.Gerador.ListaDeAlertas);
  // The whole text is compared, so an extra tag, a changed order or a till number not padded to
  // 001 fails the test.
  const std::string esperado = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"CFe") +
                               "35240611222333000181599000001020001234567890\"><ide><CNPJ>16716114000172</CNPJ><signAC>" +
                               kSignAC + "</signAC><numeroCaixa>001</numeroCaixa></ide><emit></emit><dest>" +
                               GetParam().esperado + "</dest><total></total></infCFe></CFeCanc>";
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML, esperado);
  std::string erro;
  TDFeSSL ssl;
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  // The schema is applied to the expected text, which also guards the expectation against being
  // wrong in the same way as the writer.
  EXPECT_TRUE(ssl.Validar(esperado, std::string(QV_CFE_SCHEMAS) + "/CFeCancEntrada.xsd", erro)) << erro;
}

// 0.08 expects an empty dest although the consumer is filled, and 0.06 still expects it: one case
// on each side of 0.07.
INSTANTIATE_TEST_SUITE_P(Versoes, CFeCancAplicacao,
                         testing::Values(CasoAplicacao{"0.08", ""}, CasoAplicacao{"0.06", "<CPF>11144477735</CPF>"}));

// The complete layout pads to fixed widths: " 7 " is trimmed to 007, the CEP 1310100 gains a
// leading zero, and the nine digits of the IE are followed by three spaces to make twelve.
TEST(CFeCancW, CompletoFormataComoODispositivo) {
  TCFeCanc c;
  Preencher(c, "0.08");
  c.Emit.CNPJ = "11222333000181";
  c.Emit.xNome = "Mercado";
  c.Emit.EnderEmit = {"Rua das Flores", " 7 ", "", "Centro", "Sao Paulo", 1310100};
  c.Emit.IE = "123.456.789";
  c.Total.vCFe = C("74");
  TCFeCancW w(c);
  w.GerarXml(false);
  const std::string& xml = w.Gerador.ArquivoFormatoXML;
  EXPECT_NE(xml.find("<infCFe versao=\"0.08\" Id=\"CFe" + kChave + "\" chCanc=\"CFe"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<nro>007</nro>"), std::string::npos);
  EXPECT_NE(xml.find("<CEP>01310100</CEP>"), std::string::npos);
  EXPECT_NE(xml.find("<IE>123456789   </IE>"), std::string::npos);
  EXPECT_NE(xml.find("<vCFe>74.00</vCFe>"), std::string::npos);
  EXPECT_EQ(w.ObterNomeArquivo(), kChave + "-can-cfe.xml");

  // A street number containing a letter is written as it is, without zero padding.
  c.Emit.EnderEmit.nro = "12A";
  TCFeCancW letras(c);
  letras.GerarXml(false);
  EXPECT_NE(letras.Gerador.ArquivoFormatoXML.find("<nro>12A</nro>"), std::string::npos);
}

// Eleven observations are all read and all written; the writer says once that ten is the most.
TEST(CFeCancW, OnzeObservacoesLidasEEscritasComUmAlerta) {
  std::string obs;
  // The same text serves as input and as expected output, so it must be spelled exactly as the
  // writer spells it.
  for (int i = 1; i <= 11; ++i)
    obs += "<obsFisco xCampo=\"c" + std::to_string(i) + "\"><xTexto>t" + std::to_string(i) + "</xTexto></obsFisco>";
  TCFeCanc c;
  c.SetXMLString("<CFeCanc><infCFe versao=\"0.08\" Id=\"CFe" + kChave + "\"><infAdic>" + obs +
                 "</infAdic></infCFe></CFeCanc>");
  ASSERT_EQ(c.InfAdic.obsFisco.Count(), 11);
  // Index 10 is the eleventh observation, the one past the limit.
  EXPECT_EQ(c.InfAdic.obsFisco[10].xCampo, "c11");
  EXPECT_EQ(c.InfAdic.obsFisco[10].xTexto, "t11");
  TCFeCancW w(c);
  w.GerarXml(false);
  EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<infAdic>" + obs + "</infAdic>"), std::string::npos);
  // Only the alert about the limit is counted, because this sparse document may raise others for
  // its missing fields.
  int maximo = 0;
  for (const std::string& a : w.Gerador.ListaDeAlertas)
    if (a.find("Número de ocorrências maior que o máximo permitido - Máximo 10") != std::string::npos) ++maximo;
  EXPECT_EQ(maximo, 1) << testing::PrintToString(w.Gerador.ListaDeAlertas);

  TCFeCanc sem;
  sem.SetXMLString("<CFeCanc><infCFe versao=\"0.08\"></infCFe></CFeCanc>");
  EXPECT_EQ(sem.InfAdic.obsFisco.Count(), 0);
}

// The single quotes, the decimal comma and the lower-case "cfe" are forms the writer does not
// produce, so getting them back proves that the loaded text itself is returned. Clear drops that
// text, and the next AsXMLString is generated from the empty model, with version 0.00.
TEST(CFeCanc, TextoCarregadoVoltaIgualEClearGeraDeNovo) {
  const std::string texto = "<CFeCanc><infCFe versao='0,08' Id='cfe" + kChave + "'></infCFe></CFeCanc>";
  TCFeCanc c;
  c.SetXMLString(texto);
  EXPECT_EQ(c.AsXMLString(), texto);
  EXPECT_EQ(c.infCFe.ID, kChave);
  EXPECT_EQ(c.infCFe.versao, C("0.08"));
  c.Clear();
  // Calling rfind with position 0 tests the start of the string only.
  EXPECT_EQ(c.AsXMLString().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe versao=\"0.00\"", 0), 0u);

  // The issue moment is one value seen as a date and a time.
  c.ide.SetdEmi(dfe::EncodeDate(2024, 6, 25));
  c.ide.SethEmi(dfe::EncodeTime(14, 30, 0));
  EXPECT_DOUBLE_EQ(c.ide.dhEmi, dfe::EncodeDateTime(2024, 6, 25, 14, 30, 0));

  // A coupon number that is not an integer makes the read throw; it is not taken as zero.
  EXPECT_THROW(c.SetXMLString("<CFeCanc><infCFe><ide><nCFe>x</nCFe></ide></infCFe></CFeCanc>"), std::exception);
}

// An empty name makes SaveToFile return true, while loading a missing file throws. Saving and
// loading keep the document's bytes, and loading records the file name.
TEST(CFeCanc, ArquivoVazioOuInexistente) {
  const std::string pasta = ssltest::PastaTemp();
  TCFeCanc c;
  EXPECT_TRUE(c.SaveToFile(""));
  EXPECT_THROW(c.LoadFromFile(pasta + "/nao-existe.xml"), std::exception);
  c.SetXMLString(LerDado("cfe-canc-0.08.xml"));
  ASSERT_TRUE(c.SaveToFile(pasta + "/c.xml"));
  TCFeCanc d;
  d.LoadFromFile(pasta + "/c.xml");
  EXPECT_EQ(d.AsXMLString(), LerDado("cfe-canc-0.08.xml"));
  EXPECT_EQ(d.NomeArquivo, pasta + "/c.xml");

  TLoteCFeCancCollection lote;
  lote.New().SetXMLString(LerDado("cfe-canc-0.08.xml"));
  // The second entry stays empty and still counts; the first must keep its content after the list
  // grows.
  lote.New();
  EXPECT_EQ(lote.Count(), 2);
  EXPECT_EQ(lote[0].ide.nCFe, 124);
}

// Returns the command's exit code, or -1 when it did not end normally. A tool that is not
// installed gives the shell's 127, so it cannot pass for success.
int Executar(const std::string& cmd) {
  const int r = std::system((cmd + " >/dev/null 2>&1").c_str());
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// The device's cancellation, signed over infCFe as a device signs, is read with its signature and
// written again byte for byte; xmlsec1 still verifies it, and not once a digit of the total changes.
TEST(CFeCancAssinado, DoDispositivoLidoEReescritoAindaVerifica) {
  const auto& cert = ssltest::Padrao();
  const std::string pasta = ssltest::PastaTemp() + "/canc";
  ssltest::GravarArquivo(pasta + "/cert.pem", cert.certPem);
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  ssl.SetSSLDgst(TSSLDgst::dgstSHA256);
  ssl.SetDadosPFX(cert.pfx);
  ssl.SetSenha(cert.senha);
  const std::string assinado = ssl.Assinar(LerDado("cfe-canc-0.08.xml"), "CFeCanc", "infCFe");
  auto verificar = [&](const std::string& xml, const char* nome) {
    ssltest::GravarArquivo(pasta + "/" + nome, xml);
    // The document has no DTD to say which attribute is an ID, so xmlsec1 is told that Id on
    // infCFe is one; otherwise it could not resolve the signature's "#CFe..." reference.
    return Executar("xmlsec1 --verify --trusted-pem " + pasta + "/cert.pem --id-attr:Id infCFe " + pasta + "/" + nome);
  };
  ASSERT_EQ(verificar(assinado, "assinado.xml"), 0) << assinado;
  std::string erro;
  EXPECT_TRUE(ssl.Validar(assinado, std::string(QV_CFE_SCHEMAS) + "/CFeCanc.xsd", erro)) << erro;
  EXPECT_EQ(Executar("xmllint --noout --schema " + std::string(QV_CFE_SCHEMAS) + "/CFeCanc.xsd " + pasta + "/assinado.xml"), 0);

  TCFeCanc c;
  c.SetXMLString(assinado);
  EXPECT_EQ(c.signature.URI, "#CFe" + kChave);
  EXPECT_FALSE(c.signature.DigestValue.empty());
  EXPECT_FALSE(c.signature.SignatureValue.empty());
  EXPECT_FALSE(c.signature.X509Certificate.empty());
  EXPECT_EQ(c.ide.nCFe, 124);
  EXPECT_EQ(c.Emit.IE, "111111111");
  EXPECT_EQ(c.Dest.CNPJCPF, "11144477735");
  EXPECT_EQ(c.Total.vCFe, C("74"));
  EXPECT_DOUBLE_EQ(c.infCFe.dhEmi, dfe::EncodeDateTime(2024, 6, 25, 15, 10, 2));

  // Clearing and reading again into the same model shows that nothing of the first read is left to
  // disturb the output.
  c.Clear();
  c.SetXMLString(assinado);
  TCFeCancW w(c);
  w.GerarXml(false);
  // Equality must be exact, because the signature's digest covers the bytes of infCFe and one
  // changed digit or space there would break it.
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML, assinado);
  EXPECT_EQ(verificar(w.Gerador.ArquivoFormatoXML, "reescrito.xml"), 0);

  std::string alterado = assinado;
  const auto p = alterado.find("<vCFe>74.00</vCFe>");
  ASSERT_NE(p, std::string::npos);
  // 18 is the length of the replaced element, so only the amount changes.
  alterado.replace(p, 18, "<vCFe>74.01</vCFe>");
  // The counter-proof: a verification that also accepted 74.01 would make the zeros above
  // meaningless.
  EXPECT_NE(verificar(alterado, "alterado.xml"), 0);
}

}  // namespace canc_teste
