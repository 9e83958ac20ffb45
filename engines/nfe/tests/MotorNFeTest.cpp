/*
 * Exercises the NF-e/NFC-e component end to end with Google Test: QR code and consultation
 * addresses, status and schema lookups, contingency keys, signing and checking, loading, saving
 * and printing. Most tests share a fixture whose component is configured from scratch before each
 * one. Notes are then added to its collection, signed, and checked through the note or the whole
 * collection. Signing has to come before the signature checks, and any change to the model has to
 * be signed again before it shows in the signed text. Files are written under the folder given by
 * ssltest::PastaTemp().
 */
#include "engines/nfe/MotorNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/tests/MotorNFeTestUtil.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nfe::teste_componente {

using namespace nfe::teste;

// The 44 digits read 35 (state), 2405 (year and month), 11222333000181 (CNPJ), 65 (model), 001
// (series), 000004321 (number), 1 (emission type), 12345678 (code) and 0 (check digit).
constexpr const char* kChave = "35240511222333000181650010000043211123456780";
constexpr const char* kCSC = "0123456789ABCDEF0123456789ABCDEF";
// Goes into the QR texts as the hex of its Base64 characters, not of the bytes they encode: "AAEC"
// becomes 41414543.
constexpr const char* kDigest = "AAECAwQFBgcICQoLDA0ODxAREhM=";
// Raw Currency counts ten-thousandths, so 1002500 is 100.25, 180500 is 18.05 and 10000 is 1.00.
constexpr Currency kVNF = Currency::FromRaw(1002500), kVICMS = Currency::FromRaw(180500), kUmReal = Currency::FromRaw(10000);

// Google Test builds a new fixture object for each test, so notes, callbacks and settings left on
// the component by one test don't reach the next.
class ComponenteNFe : public ::testing::Test {
 protected:
  // The zone is fixed by hand because the version-1 QR text holds the emission time with its
  // offset. With the machine's own zone the expected hex and hash would change from one computer
  // to another.
  void SetUp() override {
    ConfigurarComponente(c);
    c.Configuracoes().WebServices().TimeZoneConf.SetModoDeteccao(dfeAuxiliar::tzManual);
    c.Configuracoes().WebServices().TimeZoneConf.SetTimeZoneStr("-03:00");
  }
  TMotorNFe c;
};

// ---- QR code ----------------------------------------------------------------------------------

// Expected texts worked out by hand (SHA-1 over parameters + token id + CSC).
TEST_F(ComponenteNFe, QRCodeVersao2OnLineEOffLineConfereComOCalculoAMao) {
  // On line, the text is only key|2|2|1|hash: QR version 2, environment 2, token id 1. Date,
  // values and digest are passed in but leave no trace in it.
  const dfe::TDateTime emissao = dfe::EncodeDateTime(2024, 5, 17, 10, 30, 15);
  EXPECT_EQ(c.GetURLQRCode(35, taHomologacao, kChave, "", emissao, kVNF, kVICMS, kDigest, 4.00),
            "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35240511222333000181650010000043211123456780"
            "|2|2|1|B31B5FCB90C723D52E0848B1A99AEBE58791962D");
  // Index 34 of the key is the emission type, and 9 there selects the off-line form. That form
  // adds the day (17), the total (100.25) and the digest in hex before the token id; the ICMS
  // value stays out. The key's last digit is left as it was, so the call is expected to work
  // without a matching check digit.
  std::string offline = kChave;
  offline[34] = '9';
  EXPECT_EQ(c.GetURLQRCode(35, taHomologacao, offline, "", emissao, kVNF, kVICMS, kDigest, 4.00),
            "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35240511222333000181650010000043219123456780"
            "|2|2|17|100.25|41414543417751464267634943516f4c4441304f4478415245684d3d|1|"
            "3C27AE873D8DA913FD6E758D7C25A8EEBAFD55A3");
}

// Covers both ways into version 1. The long dhEmi value is the hex of the text
// 2024-05-17T10:30:15-03:00, the recipient is trimmed of its spaces, and the configured token id
// "1" is written as 000001, whereas version 2 writes it as 1.
TEST_F(ComponenteNFe, QRCodeVersao1ParaLayout310EParaVersaoConfigurada) {
  const dfe::TDateTime emissao = dfe::EncodeDateTime(2024, 5, 17, 10, 30, 15);
  // Layout 3.10 always takes the version-1 form, whatever is configured; SP writes hex in lower case.
  EXPECT_EQ(c.GetURLQRCode(35, taHomologacao, kChave, " 12345678909 ", emissao, kVNF, kVICMS, kDigest, 3.10),
            "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode310?chNFe="
            "35240511222333000181650010000043211123456780&nVersao=100&tpAmb=2&cDest=12345678909&dhEmi="
            "323032342d30352d31375431303a33303a31352d30333a3030&vNF=100.25&vICMS=18.05&digVal="
            "41414543417751464267634943516f4c4441304f4478415245684d3d&cIdToken=000001&cHashQRCode="
            "F13CAC41D5F46D0B28AF37306394FAFACA8D12C6");
  // Layout 4.00 with version 0 configured uses version 1; RJ keeps upper-case hex; no recipient.
  c.Configuracoes().Geral().VersaoQrCode = veqr000;
  // Both the key and the state argument are changed to 33 so that they agree. An empty recipient
  // drops the whole cDest parameter instead of leaving it blank.
  std::string chaveRJ = kChave;
  chaveRJ.replace(0, 2, "33");
  EXPECT_EQ(c.GetURLQRCode(33, taHomologacao, chaveRJ, "", emissao, kVNF, kVICMS, kDigest, 4.00),
            "http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode?chNFe="
            "33240511222333000181650010000043211123456780&nVersao=100&tpAmb=2&dhEmi="
            "323032342D30352D31375431303A33303A31352D30333A3030&vNF=100.25&vICMS=18.05&digVal="
            "41414543417751464267634943516F4C4441304F4478415245684D3D&cIdToken=000001&cHashQRCode="
            "1828BDC0A9CD630330A053165F3765315ED53B8F");
}

// The PR addresses in the test table already contain a question mark: one ends in "?p=" and the
// other in "?x=1". The first must take the key directly, without a second "?p=", and the second
// must continue with "&".
TEST_F(ComponenteNFe, QRCodeNaoRepeteSeparadoresDaURLBase) {
  const dfe::TDateTime emissao = dfe::EncodeDateTime(2024, 5, 17, 10, 30, 15);
  const std::string v2 = c.GetURLQRCode(41, taHomologacao, kChave, "", emissao, kUmReal, Currency(), kDigest, 4.00);
  EXPECT_EQ(v2.rfind("http://www.fazenda.pr.gov.br/nfce/qrcode?p=3524", 0), 0u) << v2;
  // With version 1 configured, layout 4.00 takes the address of the URL-QRCode_1.00 entry,
  // recognisable by its x=1.
  c.Configuracoes().Geral().VersaoQrCode = veqr100;
  const std::string v1 = c.GetURLQRCode(41, taHomologacao, kChave, "", emissao, kUmReal, Currency(), kDigest, 4.00);
  EXPECT_EQ(v1.rfind("http://www.fazenda.pr.gov.br/nfce/qrcode?x=1&chNFe=", 0), 0u) << v1;
  // The token never appears in the text.
  EXPECT_EQ(v1.find(kCSC), std::string::npos);
}

TEST_F(ComponenteNFe, SemCSCNaoHaQRCode) {
  const dfe::TDateTime emissao = dfe::EncodeDateTime(2024, 5, 17, 10, 30, 15);
  c.Configuracoes().Geral().SetCSC("");
  EXPECT_THROW(c.GetURLQRCode(35, taHomologacao, kChave, "", emissao, kUmReal, Currency(), kDigest, 4.00), ENFeException);
  // The CSC is put back before the id is cleared, so the second exception can only come from the
  // missing id.
  c.Configuracoes().Geral().SetCSC(kCSC);
  c.Configuracoes().Geral().SetIdCSC("");
  EXPECT_THROW(c.GetURLQRCode(35, taHomologacao, kChave, "", emissao, kUmReal, Currency(), kDigest, 4.00), ENFeException);
}

TEST_F(ComponenteNFe, URLConsultaNFCe) {
  EXPECT_EQ(c.GetURLConsultaNFCe(35, taHomologacao, 4.00), "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
}

// ---- Status, schemas, contingency ------------------------------------------------------------

TEST(NFeClasses, StatusEIdentificacaoDeSchema) {
  // Code 101 is in the second and third lists: a cancellation code counts as cancelled but not as
  // processed. The value streamed after each check tells which code of the loop failed.
  for (int s : {100, 110, 150, 301, 302, 303}) EXPECT_TRUE(TMotorNFe::CstatConfirmada(s)) << s;
  for (int s : {101, 135, 151, 155}) EXPECT_TRUE(TMotorNFe::CstatCancelada(s)) << s;
  for (int s : {0, 101, 204, 999}) EXPECT_FALSE(TMotorNFe::CstatProcessado(s)) << s;
  EXPECT_FALSE(TMotorNFe::CstatCancelada(100));

  // The arguments are layout version, model and state code. Layout 3.10 with model 65 gives
  // different answers for states 13 and 35, so the state takes part in the decision as well as the
  // version.
  EXPECT_TRUE(TMotorNFe::EhAutorizacao(4.00, 55, 35));
  EXPECT_FALSE(TMotorNFe::EhAutorizacao(2.00, 55, 35));
  EXPECT_FALSE(TMotorNFe::EhAutorizacao(3.10, 65, 13));
  EXPECT_TRUE(TMotorNFe::EhAutorizacao(3.10, 65, 35));

  // Notes and number voidings are told apart by their elements, events by the number in tpEvento.
  // The spaces around 210210 must be ignored for the lookup to find its schema.
  EXPECT_EQ(TMotorNFe::IdentificaSchema("<NFe><infNFe Id=\"x\"/></NFe>"), TSchemaNFe::schNfe);
  EXPECT_EQ(TMotorNFe::IdentificaSchema("<inutNFe><infInut/></inutNFe>"), TSchemaNFe::schInutNFe);
  EXPECT_EQ(TMotorNFe::IdentificaSchema("<evento><infEvento><tpEvento> 210210 </tpEvento></infEvento></evento>"),
            TSchemaNFe::schEnvConfRecebto);
  EXPECT_EQ(TMotorNFe::IdentificaSchema("<evento><infEvento><tpEvento>110111</tpEvento></infEvento></evento>"),
            TSchemaNFe::schEnvEventoCancNFe);
  EXPECT_EQ(TMotorNFe::IdentificaSchema("<evento><infEvento><tpEvento>110110</tpEvento></infEvento></evento>"),
            TSchemaNFe::schEnvCCe);
}

// An unknown service, a layout with no schema and an event version of 0 all give an empty name,
// not an exception. Only the file name is compared where one is expected, so the schema folder may
// be anywhere.
TEST_F(ComponenteNFe, NomesDeArquivoDeSchema) {
  EXPECT_EQ(c.NomeServicoToNomeSchema("NfeRetRecepcao"), "consReciNFe");
  EXPECT_EQ(c.NomeServicoToNomeSchema("NfeAutorizacao"), "Nfe");
  EXPECT_EQ(c.NomeServicoToNomeSchema("Desconhecido"), "");
  EXPECT_EQ(std::filesystem::path(c.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00)).filename(),
            "nfe_v4.00.xsd");
  EXPECT_EQ(c.GerarNomeArqSchema(TLayOut::LayNFeURLQRCode, 4.00), "");
  EXPECT_EQ(c.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvCCe, 0), "");
  EXPECT_EQ(std::filesystem::path(c.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1)).filename(),
            "e110140NFe_v1.00.xsd");
  EXPECT_EQ(std::filesystem::path(c.GerarNomeArqSchemaEvento(TSchemaNFe::schManifDestCiencia, 1)).filename(),
            "e210210_v1.00.xsd");
}

TEST_F(ComponenteNFe, ChaveDeContingencia) {
  TNFe n;
  PreencherDocumento(n, 55);
  n.Ide.tpEmis = teFSDA;
  // 35 | 5 | recipient without its mask | 100.25 in cents | ICMS | ST | day 17 | check digit,
  // every character worth its ASCII code minus 48 ('A' is 17): 6 for the alphanumeric CNPJ.
  struct Caso {
    const char* destinatario;
    double vICMS;
    const char* corpo;
    char digito;
  };
  // In the first case the 11-digit CPF is padded with zeros to 14 places. The flag after the value
  // is 1 when there is ICMS and 2 when it is zero; the one after it, for ST, is 2 in both cases.
  const Caso casos[] = {
      {"123.456.789-09", 18.05, "35500012345678909000000000100251217", '0'},
      {"12.ABC.345/01DE-35", 0, "35512ABC34501DE35000000000100252217", '6'},
  };
  for (const auto& [destinatario, vICMS, corpo, digito] : casos) {
    n.Total.ICMSTot.vICMS = Currency::FromDouble(vICMS);
    n.Dest.CNPJCPF = destinatario;
    const std::string chave = c.GerarChaveContingencia(n);
    ASSERT_EQ(chave.size(), 36u) << destinatario;
    EXPECT_EQ(chave.substr(0, 35), corpo);
    // The check digit is worked out again here, independently of the component: weights 2 to 9
    // repeat from the right and the sum is taken modulo 11. The CPF case sums to 419, remainder 1,
    // which gives 0. The CNPJ case sums to 808, remainder 5, which gives 11 - 5 = 6. Remainders 0
    // and 1 both give 0, as 11 or 10 would not fit in one digit.
    int soma = 0;
    const std::string pesos = "43298765432987654329876543298765432";
    for (int i = 0; i < 35; ++i) soma += (chave[i] - '0') * (pesos[i] - '0');
    const int dv = soma % 11 <= 1 ? 0 : 11 - soma % 11;
    EXPECT_EQ(chave.back() - '0', dv) << destinatario;
    EXPECT_EQ(chave.back(), digito) << destinatario;
  }
  // A lower-case letter is no CNPJ: no key rather than one with a wrong digit.
  n.Dest.CNPJCPF = "12abc34501de35";
  EXPECT_THROW(c.GerarChaveContingencia(n), ENFeException);

  // The recipient's number is still the one just refused. A foreign recipient gets state code 99
  // and fourteen zeros in its place, so the number is not used and no exception comes.
  n.Dest.EnderDest.UF = "EX";
  const std::string ex = c.GerarChaveContingencia(n);
  EXPECT_EQ(ex.substr(0, 2), "99");
  EXPECT_EQ(ex.substr(3, 14), std::string(14, '0'));
}

// Of the three calls, the second repeats the current status and must stay silent, hence two
// notifications.
TEST_F(ComponenteNFe, StatusDisparaEventoSoNaMudanca) {
  int vezes = 0;
  c.OnStatusChange = [&](TMotorDFe&) { ++vezes; };
  c.SetStatus(TStatusMotorNFe::stNFeEmail);
  c.SetStatus(TStatusMotorNFe::stNFeEmail);
  c.SetStatus(TStatusMotorNFe::stIdle);
  EXPECT_EQ(vezes, 2);
}

// ---- Container: sign, validate, verify --------------------------------------------------------

std::string ExecutarXmlsec(const std::string& xml) {
  // The file name is fixed, so each call overwrites the text of the one before. xmlsec1 needs
  // --id-attr to treat Id on infNFe as an identifier, or the "#..." reference of the signature
  // would not resolve; --insecure lets it accept the test certificate without a known issuer. Only
  // the exit status is used, so a missing program would also give "FALHOU", which is why callers
  // look for the command first.
  const std::string pasta = ssltest::PastaTemp();
  const std::string arq = pasta + "/xmlsec-nfe.xml";
  ssltest::GravarArquivo(arq, xml);
  const std::string cmd = "xmlsec1 --verify --id-attr:Id infNFe --insecure " + arq + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0 ? "OK" : "FALHOU";
}

TEST_F(ComponenteNFe, AssinaValidaEVerificaNFe) {
  NotaFiscal& nota = NovaNota(c, 55);
  nota.GerarXML();
  // Generating the XML alone doesn't sign it: NovaNota cleared the signature from the model, and
  // Assinar fills it in.
  EXPECT_FALSE(nota.EstaAssinada());
  nota.Assinar();
  const std::string xml = nota.XMLAssinado();
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  EXPECT_NE(xml.find("<Signature"), std::string::npos);
  EXPECT_EQ(nota.XMLOriginal(), xml);
  EXPECT_FALSE(nota.NFe().signature().DigestValue.empty());
  // The reference must point to the Id of infNFe, which is the element the digest covers.
  EXPECT_EQ(nota.NFe().signature().URI, "#" + nota.NFe().infNFe.ID);
  EXPECT_NO_THROW(nota.Validar());
  EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
  std::string erros;
  EXPECT_TRUE(c.NotasFiscais().VerificarAssinatura(erros)) << erros;
  // The outside check runs only where xmlsec1 is installed; elsewhere the component's own
  // verification stands alone.
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") == 0) {
    EXPECT_EQ(ExecutarXmlsec(xml), "OK");
  }
  // Written again from the signed model, the text carries the signature and counts as signed.
  EXPECT_NE(nota.GerarXML().find("<Signature"), std::string::npos);
  EXPECT_TRUE(nota.EstaAssinada());
}

TEST_F(ComponenteNFe, NFCeAssinadaUmaVezComQRCodeForaDoTrechoAssinado) {
  // SetUp has already configured the component for model 55. Configuring it again switches the
  // model and leaves the fixed time zone as it was.
  ConfigurarComponente(c, 65);
  NotaFiscal& nota = NovaNota(c, 65);
  nota.Assinar();
  const std::string xml = nota.XMLAssinado();
  // The supplement with the QR code has to sit after the close of infNFe and before the signature.
  // Inside infNFe it would become part of the signed content.
  const auto supl = xml.find("<infNFeSupl>");
  ASSERT_NE(supl, std::string::npos);
  EXPECT_LT(xml.find("</infNFe>"), supl);
  EXPECT_LT(supl, xml.find("<Signature"));
  EXPECT_NE(nota.NFe().infNFeSupl.qrCode.find("|2|2|"), std::string::npos);
  EXPECT_EQ(nota.NFe().infNFeSupl.urlChave, "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
  EXPECT_NO_THROW(nota.Validar());
  EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") == 0) {
    EXPECT_EQ(ExecutarXmlsec(xml), "OK");
  }
}

// The CSC is cleared after the configuration call because that call sets it. The refusal comes
// while signing, which is when an NFC-e gets its QR code.
TEST_F(ComponenteNFe, NFCeSemCSCERecusada) {
  ConfigurarComponente(c, 65);
  c.Configuracoes().Geral().SetCSC("");
  NotaFiscal& nota = NovaNota(c, 65);
  EXPECT_THROW(nota.Assinar(), ENFeException);
}

TEST_F(ComponenteNFe, AssinaturaAlteradaNaoVerificaEValidacaoFalhaComMensagem) {
  NotaFiscal& nota = NovaNota(c, 55);
  nota.Assinar();
  std::string xml = nota.XMLAssinado();
  // Putting a 9 in front of the amount keeps the XML well formed, so the note still loads and
  // counts as signed. Only the comparison with the digest can reveal the change.
  const auto p = xml.find("<vNF>");
  xml.replace(p, 5, "<vNF>9");
  NotaFiscal& outra = c.NotasFiscais().Add();
  outra.LerXML(xml);
  EXPECT_TRUE(outra.EstaAssinada());
  EXPECT_FALSE(outra.VerificarAssinatura());
  EXPECT_EQ(outra.ErroValidacao().rfind("Falha na validação da assinatura da nota: 4321\r\n", 0), 0u);
  std::string erros;
  // The first note is intact, so one bad note is enough to make the whole collection fail.
  EXPECT_FALSE(c.NotasFiscais().VerificarAssinatura(erros));

  // An issuer without a name must be refused by validation. The exception is caught rather than
  // merely expected because its text, which has to start with the message and the note number
  // 4321, is also under test; FAIL covers the case where nothing is thrown.
  NotaFiscal& ruim = NovaNota(c, 55);
  ruim.NFe().Emit.xNome.clear();
  ruim.GerarXML();
  try {
    ruim.Validar();
    FAIL() << "sem exceção";
  } catch (const ENFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Falha na validação dos dados da nota: 4321", 0), 0u) << e.what();
  }
}

// The schema's identity constraint holds on a signed document validated as it came from signing:
// two items with one number are refused, naming the constraint.
TEST_F(ComponenteNFe, ItensComOMesmoNumeroSaoRecusadosPeloSchema) {
  // Three items numbered 1, 2 and 3 become 1, 2 and 2. The signature still verifies, as it covers
  // exactly this text: validation and verification answer different questions.
  NotaFiscal& nota = NovaNota(c, 55, 3);
  nota.NFe().Det[2].Prod.nItem = 2;
  nota.Assinar();
  EXPECT_THROW(nota.Validar(), ENFeException);
  EXPECT_NE(nota.ErroValidacaoCompleto().find("pk_nItem"), std::string::npos) << nota.ErroValidacaoCompleto();
  EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
  nota.NFe().Det[2].Prod.nItem = 3;
  // The corrected number reaches the validated text only through a new signature.
  nota.Assinar();
  EXPECT_NO_THROW(nota.Validar());
}

// Validation and verification read the tree signing made only while the document's text is the one
// signed: a text put in its place afterwards is the one checked.
TEST_F(ComponenteNFe, TextoPostoNoLugarDoAssinadoEOQueSeConfere) {
  for (int modelo : {55, 65}) {
    ConfigurarComponente(c, modelo);
    NotaFiscal& nota = NovaNota(c, modelo);
    nota.Assinar();
    // Verifying successfully first matters: if the result or the tree of the signed text were used
    // again after the text is replaced, the next check would wrongly succeed.
    ASSERT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
    std::string alterado = nota.XMLAssinado();
    alterado.replace(alterado.find("<vNF>"), 5, "<vNF>9");
    nota.SetXMLOriginal(alterado);
    EXPECT_FALSE(nota.VerificarAssinatura()) << modelo;
    EXPECT_NE(nota.ErroValidacao().find("DigestValue não confere"), std::string::npos) << nota.ErroValidacao();
    // The amount now starts with "x9", which is not a number, so the schema itself must refuse it.
    alterado.replace(alterado.find("<vNF>"), 5, "<vNF>x");
    nota.SetXMLOriginal(alterado);
    EXPECT_THROW(nota.Validar(), ENFeException) << modelo;
  }
}

// A text given as the document: taken as UTF-8 when it declares so or is well-formed UTF-8 (what
// the writers give, accents kept or not), as Latin-1 otherwise; signed when it holds a signature
// start tag in any letter case.
TEST_F(ComponenteNFe, TextoDadoComoDocumentoFicaEmUTF8EAssinaturaEmQualquerCaixa) {
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  // Bytes are written as escapes so the cases don't depend on the encoding of the source. An \x
  // escape takes in every hex digit that follows it; here each one is followed by a backslash or
  // the letter o, which ends it.
  struct Caso { std::string texto, original; bool assinada; } casos[] = {
      {"<NFe><xNome>Sa\xE7\xE3o &amp; Cia</xNome></NFe>", decl + "<NFe><xNome>Sa\xC3\xA7\xC3\xA3o &amp; Cia</xNome></NFe>",
       false},
      {decl + "<NFe><xNome>Sa\xC3\xA7\xC3\xA3o</xNome></NFe>", decl + "<NFe><xNome>Sa\xC3\xA7\xC3\xA3o</xNome></NFe>", false},
      {"<NFe><xNome>Sa\xC3\xA7\xC3\xA3o</xNome></NFe>", decl + "<NFe><xNome>Sa\xC3\xA7\xC3\xA3o</xNome></NFe>", false},
      // Another declaration: Latin-1 is converted once; UTF-8 that calls itself Latin-1 is not encoded again.
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NFe><xNome>Sa\xE7\xE3o</xNome></NFe>",
       decl + "<NFe><xNome>Sa\xC3\xA7\xC3\xA3o</xNome></NFe>", false},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NFe><xNome>Sa\xC3\xA7\xC3\xA3o</xNome></NFe>",
       decl + "<NFe><xNome>Sa\xC3\xA7\xC3\xA3o</xNome></NFe>", false},
      {"<NFe><Signature xmlns=\"x\"/></NFe>", decl + "<NFe><Signature xmlns=\"x\"/></NFe>", true},
      {"<NFe><SIGNATURE/></NFe>", decl + "<NFe><SIGNATURE/></NFe>", true},
      {"<NFe><Signatur", decl + "<NFe><Signatur", false},
  };
  // One note serves all the cases, so each text must replace the state of the previous one. The
  // last case shows it: after two signed texts, the cut-off "<Signatur" has to turn the signed
  // mark off again. It also shows that a text which isn't well-formed XML is still accepted here.
  NotaFiscal& nota = c.NotasFiscais().Add();
  for (const auto& caso : casos) {
    nota.SetXMLOriginal(caso.texto);
    EXPECT_EQ(nota.XMLOriginal(), caso.original) << caso.texto;
    EXPECT_EQ(nota.EstaAssinada(), caso.assinada) << caso.texto;
    // Given back its own text, the note keeps it byte for byte.
    nota.SetXMLOriginal(nota.XMLOriginal());
    EXPECT_EQ(nota.XMLOriginal(), caso.original) << caso.texto;
  }
}

// With nothing to check the answer is false and a message, not success by default.
TEST_F(ComponenteNFe, ColecaoVaziaNaoVerifica) {
  std::string erros;
  EXPECT_FALSE(c.NotasFiscais().VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhuma NFe carregada");
}

// ---- Loading and saving -----------------------------------------------------------------------

TEST_F(ComponenteNFe, CarregaProcessadaSeguidaDeNFeSoltaEAnexa) {
  NotaFiscal& a = NovaNota(c, 55);
  a.Assinar();
  const std::string assinado = a.XMLAssinado();
  // The declaration is cut off because XML allows one only at the very start, and this text is
  // placed inside nfeProc and after another document.
  const std::string semDecl = assinado.substr(assinado.find("?>") + 2);
  const std::string proc = "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + semDecl +
                           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" +
                           a.NumID() +
                           "</chNFe><dhRecbto>2024-05-17T10:31:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
                           "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                           "</nfeProc>";

  // Two documents one after the other: a text of documents, not an XML file.
  const std::string arquivo = ssltest::PastaTemp() + "/duas.txt";
  // No declaration in the file: it is read as UTF-8.
  ssltest::GravarArquivo(arquivo, proc + "\n" + semDecl);
  // Loading appends: the note created above stays at index 0 and the two from the file follow in
  // file order. The reference to it is used again after the load, so the collection must not move
  // its notes in memory as it grows.
  ASSERT_EQ(c.NotasFiscais().Count(), 1);
  ASSERT_TRUE(c.NotasFiscais().LoadFromFile(arquivo));
  ASSERT_EQ(c.NotasFiscais().Count(), 3);
  EXPECT_EQ(c.NotasFiscais()[0].NomeArq(), "");
  EXPECT_EQ(c.NotasFiscais()[1].NomeArq(), arquivo);
  EXPECT_EQ(c.NotasFiscais()[2].NomeArq(), arquivo);
  EXPECT_FALSE(c.NotasFiscais()[1].NFe().procNFe().nProt.empty());
  // The protocol's cStat of 100 is what makes this note confirmed.
  EXPECT_TRUE(c.NotasFiscais()[1].Confirmada());
  EXPECT_NE(c.NotasFiscais()[1].XMLOriginal().find("<protNFe"), std::string::npos);
  // The loose note was written without a declaration; its kept text has one.
  EXPECT_EQ(c.NotasFiscais()[2].XMLOriginal().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  EXPECT_TRUE(c.NotasFiscais()[2].EstaAssinada());
  EXPECT_EQ(c.NotasFiscais()[2].NumID(), a.NumID());
  EXPECT_TRUE(c.NotasFiscais()[2].VerificarAssinatura());

  // This fails only if the load reports success and the count has changed. A refusal passes, and
  // so does a success that adds nothing.
  EXPECT_FALSE(c.NotasFiscais().LoadFromString("<semNota/>") && c.NotasFiscais().Count() != 3);
}

TEST_F(ComponenteNFe, GravacaoDeVariasNaoSobrescreveENomesDeArquivo) {
  NovaNota(c, 55);
  NotaFiscal& b = NovaNota(c, 55);
  // The different number makes the two files differ; GerarNFe then writes it into the XML before
  // saving.
  b.NFe().Ide.nNF = 4322;
  c.NotasFiscais().GerarNFe();
  const std::string pasta = ssltest::PastaTemp() + "/gravar";
  // With a file name for several notes, the first takes it as given and the second gets "-2"
  // before the extension.
  ASSERT_TRUE(c.NotasFiscais().GravarXML(pasta + "/lote.xml"));
  EXPECT_TRUE(std::filesystem::exists(pasta + "/lote.xml"));
  EXPECT_TRUE(std::filesystem::exists(pasta + "/lote-2.xml"));
  // An unreadable file counts as empty text, so two failed reads would compare equal and fail the
  // test.
  EXPECT_NE(qv::text::LeArquivo(pasta + "/lote.xml").value_or(""),
            qv::text::LeArquivo(pasta + "/lote-2.xml").value_or(""));

  // A path ending in a slash is a folder, and each file is named after its note's key.
  ASSERT_TRUE(c.NotasFiscais().GravarXML(pasta + "/"));
  EXPECT_TRUE(std::filesystem::exists(pasta + "/" + b.NumID() + "-nfe.xml"));

  // A name with a folder ignores the folder argument.
  EXPECT_EQ(b.CalcularNomeArquivoCompleto("/x/y.xml", "/outra"), "/x/y.xml");
  EXPECT_EQ(b.CalcularNomeArquivoCompleto("y.xml", "/outra"), "/outra/y.xml");
  // A note just added has no key to build a name from, so asking for one must throw.
  NotaFiscal& vazia = c.NotasFiscais().Add();
  try {
    vazia.CalcularNomeArquivoCompleto();
    FAIL();
  } catch (const ENFeException& e) {
    EXPECT_STREQ(e.what(), "ID Inválido. Impossível Salvar XML");
  }
}

TEST_F(ComponenteNFe, GravarTXTDeColecaoVaziaNaoEscreve) {
  const std::string arq = ssltest::PastaTemp() + "/vazio.txt";
  // A file left by an earlier run would make the last check fail; removing one that doesn't exist
  // is no error.
  std::filesystem::remove(arq);
  EXPECT_FALSE(c.NotasFiscais().GravarTXT(arq));
  EXPECT_FALSE(std::filesystem::exists(arq));
}

// Nothing in the fixture attaches a printer, so all three ways to print, by note, by collection
// and by event, must throw.
TEST_F(ComponenteNFe, SemImpressoraVinculadaImprimirFalha) {
  NotaFiscal& nota = NovaNota(c, 55);
  try {
    nota.Imprimir();
    FAIL();
  } catch (const ENFeException& e) {
    EXPECT_STREQ(e.what(), "Componente DANFe não associado.");
  }
  EXPECT_THROW(c.NotasFiscais().Imprimir(), ENFeException);
  EXPECT_THROW(c.ImprimirEvento(), ENFeException);
}

TEST_F(ComponenteNFe, ComponenteServeDeFonteParaImpressao) {
  NovaNota(c, 55);
  // Binding the component to the interface type means that the calls below go through what a
  // printout sees, with notes counted from 0.
  const printouts::TNFeImpressaoFonte& fonte = c;
  EXPECT_EQ(fonte.NotasCount(), 1);
  EXPECT_EQ(fonte.Nota(0).Ide.nNF, 4321);
  EXPECT_EQ(fonte.GetNomeModeloDFe(), "NFe");
}

TEST(ConfiguracoesNFeArvore, SecaoNFeEFabricasDaArvore) {
  TMotorNFe c;
  EXPECT_EQ(c.Configuracoes().SessaoIni, "NFe");
  // The sections are reached through the base type on purpose. If the tree had created plain base
  // sections, dynamic_cast would give null and the NF-e settings would be unreachable.
  TConfiguracoes& base = c.Configuracoes();
  EXPECT_NE(dynamic_cast<TGeralConfNFe*>(&base.Geral()), nullptr);
  EXPECT_NE(dynamic_cast<TArquivosConfNFe*>(&base.Arquivos()), nullptr);
}

}  // namespace nfe::teste_componente
