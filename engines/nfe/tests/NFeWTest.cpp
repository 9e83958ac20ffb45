/*
 * Tests the XML writer of the NF-e and the NFC-e. A test fills a model through the fixtures, lets
 * TNFeW write it, and then compares the text with a golden file, validates it with libxml2 against
 * the schema, or searches it for fragments and the alert list for messages. Writing also completes
 * the model, with the key, its Id and the check digit, so later assertions read both sides. The
 * schema messages pass through one global string, so validations must run one after another.
 */
#include "engines/nfe/NFeW.h"

#include "engines/core/DFeException.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeR.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/tests/NFeFixtures.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace nfe::testes_writer {

using namespace nfe::teste;

// ---- Schema and golden files -------------------------------------------------------------------

std::string ErrosSchema;

// libxml2 calls this printf-style handler for errors and warnings, possibly several times in one
// validation, so the text is appended. No context pointer is used; the global string is the only
// way out.
void ColetarErro(void*, const char* formato, ...) {
  char texto[1024];
  va_list args;
  va_start(args, formato);
  // Longer messages are cut at 1023 characters plus the terminator.
  std::vsnprintf(texto, sizeof texto, formato, args);
  va_end(args);
  ErrosSchema += texto;
}

// Validates against the official schema file; answers the schema errors, empty when valid.
std::string ValidarSchema(const std::string& xml, const std::string& arquivoXsd) {
  // The buffer still holds the messages of the previous validation.
  ErrosSchema.clear();
  const std::string caminho = std::string(QV_NFE_SCHEMAS) + "/" + arquivoXsd;
  xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(caminho.c_str());
  xmlSchemaPtr schema = xmlSchemaParse(pctx);
  xmlSchemaFreeParserCtxt(pctx);
  // A schema that cannot be loaded answers with a text, so a caller that expects an empty string
  // fails instead of passing without any validation.
  if (schema == nullptr) return "schema not loaded: " + caminho;
  // XML_PARSE_NONET keeps the parser off the network; the name given here only labels its
  // messages.
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "nfe.xml", "UTF-8", XML_PARSE_NONET);
  std::string erros;
  if (doc == nullptr) {
    erros = "not well-formed";
  } else {
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidErrors(vctx, ColetarErro, ColetarErro, nullptr);
    // The result is zero only for a valid document. Should the validator fail without a message,
    // the fixed word keeps the answer from being empty, which would read as valid.
    if (xmlSchemaValidateDoc(vctx, doc) != 0) erros = ErrosSchema.empty() ? "invalid" : ErrosSchema;
    xmlSchemaFreeValidCtxt(vctx);
    xmlFreeDoc(doc);
  }
  // The validation context refers to the schema, so it is freed before it; the parser context was
  // no longer needed once the schema had been built.
  xmlSchemaFree(schema);
  return erros;
}

// Set QV_GRAVAR_GOLDEN=1 to rewrite the golden files from the current output.
void CompararGolden(const std::string& xml, const std::string& nome) {
  const std::string caminho = std::string(QV_NFE_TEST_DATA) + "/" + nome;
  // The temporary stream is closed at the end of this statement, so the comparison below reads the
  // complete new file. In this mode the test compares the output with itself. Binary mode keeps
  // the line ends as written.
  if (std::getenv("QV_GRAVAR_GOLDEN") != nullptr) std::ofstream(caminho, std::ios::binary) << xml;
  // A file that cannot be read counts as empty text and so fails the comparison.
  EXPECT_EQ(xml, qv::text::LeArquivo(caminho).value_or("")) << "golden file " << nome;
}

std::string Alertas(TNFeW& w) {
  std::string s;
  for (const auto& a : w.Gerador().ListaDeAlertas) s += a + "\n";
  return s;
}

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

std::string GerarSemAlertas(TNFe& n, TNFeW& w) {
  // The expectation does not stop the test, so the text is still returned and the schema and
  // golden checks of the caller report as well.
  EXPECT_TRUE(w.GerarXml()) << Alertas(w);
  return w.Gerador().ArquivoFormatoXML;
}

// ---- Golden documents ----------------------------------------------------------------------------

struct ItemICMS {
  // An item given as plain empty braces takes these defaults: CST 00, no CSOSN and no further
  // filling.
  TpcnCSTIcms cst = TpcnCSTIcms::cst00;
  TpcnCSOSNIcms csosn = TpcnCSOSNIcms::csosnVazio;
  std::function<void(TICMS&)> preencher;
};

// Numbers the items from 1 and fills them in a fixed order: fixture values, then the tax codes,
// then the callback, which has the last word on the ICMS fields. The totals come at the end, when
// the items are in place; a caller that changes an item afterwards has to call Totalizar again.
void MontarItens(TNFe& n, const std::vector<ItemICMS>& itens) {
  int nItem = 0;
  for (const ItemICMS& it : itens) {
    TDetCollectionItem& d = n.Det.New();
    PreencherItem(d, ++nItem);
    d.Imposto.ICMS.CST = it.cst;
    d.Imposto.ICMS.CSOSN = it.csosn;
    // Calling an empty std::function would throw, and many rows have none.
    if (it.preencher) it.preencher(d.Imposto.ICMS);
  }
  Totalizar(n);
}

// Ordinary taxation: 18% of 100.25 is 18.045, written as 18.05.
void Tributado(TICMS& i) {
  i.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
  i.vBC = Currency::FromDouble(100.25);
  i.pICMS = Currency::FromInt(18);
  i.vICMS = Currency::FromDouble(18.05);
}
// Substitution on top of the ordinary tax: a margin of 40% lifts 100.25 to 140.35, 18% of that is
// 25.263, and taking off the 18.05 already charged leaves 7.21.
void ComST(TICMS& i) {
  i.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
  i.pMVAST = Currency::FromInt(40);
  i.vBCST = Currency::FromDouble(140.35);
  i.pICMSST = Currency::FromInt(18);
  i.vICMSST = Currency::FromDouble(7.21);
}

// One item for each of nine CST codes of the normal regime. The numbers are consistent: FCP of 2%
// on 100.25 gives 2.01 and on 140.35 gives 2.81, and in CST 51 the whole 18.05 is deferred, so the
// tax due is 0. The empty braces give the CSOSN its zero value, which replaces the default of the
// member.
std::vector<ItemICMS> ItensRegimeNormal() {
  return {
      {TpcnCSTIcms::cst00, {}, [](TICMS& i) { Tributado(i); i.pFCP = Currency::FromInt(2); i.vFCP = Currency::FromDouble(2.01); }},
      {TpcnCSTIcms::cst10, {}, [](TICMS& i) { Tributado(i); ComST(i); i.vBCFCPST = Currency::FromDouble(140.35); i.pFCPST = Currency::FromInt(2); i.vFCPST = Currency::FromDouble(2.81); }},
      {TpcnCSTIcms::cst20, {}, [](TICMS& i) { Tributado(i); i.pRedBC = Currency::FromDouble(33.33); i.vICMSDeson = Currency::FromDouble(3.5); i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros; i.indDeduzDeson = TIndicadorEx::tieSim; }},
      {TpcnCSTIcms::cst30, {}, [](TICMS& i) { ComST(i); }},
      {TpcnCSTIcms::cst40, {}, [](TICMS& i) { i.vICMSDeson = Currency::FromDouble(18.05); i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros; }},
      {TpcnCSTIcms::cst51, {}, [](TICMS& i) { Tributado(i); i.vICMSOp = Currency::FromDouble(18.05); i.pDif = Currency::FromInt(100); i.vICMSDif = Currency::FromDouble(18.05); i.vICMS = Currency::FromInt(0); }},
      {TpcnCSTIcms::cst60, {}, [](TICMS& i) { i.vBCSTRet = Currency::FromInt(100); i.pST = Currency::FromInt(18); i.vICMSSubstituto = Currency::FromInt(10); i.vICMSSTRet = Currency::FromInt(8); }},
      {TpcnCSTIcms::cst70, {}, [](TICMS& i) { Tributado(i); i.pRedBC = Currency::FromInt(10); ComST(i); }},
      {TpcnCSTIcms::cst90, {}, [](TICMS& i) { Tributado(i); ComST(i); }},
  };
}

TEST(NFeWGolden, NFeRegimeNormalComVolumesDuplicatasPagamentosEReferencias) {
  TNFe n;
  PreencherDocumento(n, 55);
  PreencherTransporteCobrancaReferencias(n);
  MontarItens(n, ItensRegimeNormal());
  TNFeW w(n);
  // The id and the code together make the writer add the CSRT hash. The hash depends on the code
  // and on the key, so changing either of them changes the golden file.
  w.IdCSRT = 1;
  w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
  const std::string xml = GerarSemAlertas(n, w);
  EXPECT_EQ(ValidarSchema(xml, "nfe_v4.00.xsd"), "");
  CompararGolden(xml, "nfe55-icms-normal.xml");
}

TEST(NFeWGolden, NFePartilhaERepasse) {
  TNFe n;
  PreencherDocumento(n, 55);
  PreencherTransporteCobrancaReferencias(n);
  // The shared items differ in the share of the base, 100 and 50, and in the state. In cstRep60
  // the 5 of the substitute and the 13 withheld make 18, which is 18% of the base of 100.
  MontarItens(n, {
      {TpcnCSTIcms::cstPart10, {}, [](TICMS& i) { Tributado(i); ComST(i); i.pBCOp = Currency::FromInt(100); i.UFST = "RJ"; }},
      {TpcnCSTIcms::cstPart90, {}, [](TICMS& i) { Tributado(i); ComST(i); i.pBCOp = Currency::FromInt(50); i.UFST = "MG"; }},
      {TpcnCSTIcms::cstRep41, {}, [](TICMS& i) { i.vBCSTRet = Currency::FromInt(100); i.vICMSSTRet = Currency::FromInt(18); i.vBCSTDest = Currency::FromInt(100); i.vICMSSTDest = Currency::FromInt(12); }},
      {TpcnCSTIcms::cstRep60, {}, [](TICMS& i) { i.vBCSTRet = Currency::FromInt(100); i.pST = Currency::FromInt(18); i.vICMSSubstituto = Currency::FromInt(5); i.vICMSSTRet = Currency::FromInt(13); i.vBCSTDest = Currency::FromInt(90); i.vICMSSTDest = Currency::FromInt(10); }},
  });
  TNFeW w(n);
  const std::string xml = GerarSemAlertas(n, w);
  EXPECT_EQ(ValidarSchema(xml, "nfe_v4.00.xsd"), "");
  CompararGolden(xml, "nfe55-icms-partilha-repasse.xml");
}

// One item for each of six CSOSN codes. The credit of 2.56% on 100.25 gives 2.57; in CSOSN 500 the
// tax of 18% on 80 is 14.40, split into 4 and 10.40. The CST is left at its zero value by the
// braces, since a CST such as 02 would win over the CSOSN.
std::vector<ItemICMS> ItensSimples() {
  return {
      {{}, TpcnCSOSNIcms::csosn101, [](TICMS& i) { i.pCredSN = Currency::FromDouble(2.56); i.vCredICMSSN = Currency::FromDouble(2.57); }},
      {{}, TpcnCSOSNIcms::csosn102, {}},
      {{}, TpcnCSOSNIcms::csosn201, [](TICMS& i) { ComST(i); i.pCredSN = Currency::FromDouble(2.56); i.vCredICMSSN = Currency::FromDouble(2.57); }},
      {{}, TpcnCSOSNIcms::csosn202, [](TICMS& i) { ComST(i); }},
      {{}, TpcnCSOSNIcms::csosn500, [](TICMS& i) { i.vBCSTRet = Currency::FromInt(80); i.pST = Currency::FromInt(18); i.vICMSSubstituto = Currency::FromInt(4); i.vICMSSTRet = Currency::FromDouble(10.4); }},
      {{}, TpcnCSOSNIcms::csosn900, [](TICMS& i) { Tributado(i); ComST(i); i.pCredSN = Currency::FromDouble(1.5); i.vCredICMSSN = Currency::FromDouble(1.5); }},
  };
}

TEST(NFeWGolden, NFeSimplesNacional) {
  TNFe n;
  PreencherDocumento(n, 55);
  PreencherTransporteCobrancaReferencias(n);
  // The regime of the issuer is what makes the writer use the CSOSN, so it must be set before
  // writing.
  n.Emit.CRT = TpcnCRT::crtSimplesNacional;
  MontarItens(n, ItensSimples());
  TNFeW w(n);
  const std::string xml = GerarSemAlertas(n, w);
  EXPECT_EQ(ValidarSchema(xml, "nfe_v4.00.xsd"), "");
  CompararGolden(xml, "nfe55-icms-simples.xml");
}

TEST(NFeWGolden, NFeMonofasicoCombustiveis) {
  TNFe n;
  PreencherDocumento(n, 55);
  PreencherTransporteCobrancaReferencias(n);
  // Here the tax is a quantity times a fixed rate: 1000 x 1.2345 is 1234.50, 500 x 1.2 is 600, and
  // 500 x 0.5 withheld is 250. CST 53 owes 100, defers half and keeps 50; CST 61 records 100 x 1.1
  // as 110 withheld earlier.
  MontarItens(n, {
      {TpcnCSTIcms::cst02, {}, [](TICMS& i) { i.qBCMono = Currency::FromInt(1000); i.adRemICMS = Currency::FromDouble(1.2345); i.vICMSMono = Currency::FromDouble(1234.5); }},
      {TpcnCSTIcms::cst15, {}, [](TICMS& i) { i.qBCMono = Currency::FromInt(500); i.adRemICMS = Currency::FromDouble(1.2); i.vICMSMono = Currency::FromInt(600); i.qBCMonoReten = Currency::FromInt(500); i.adRemICMSReten = Currency::FromDouble(0.5); i.vICMSMonoReten = Currency::FromInt(250); i.pRedAdRem = Currency::FromInt(10); i.motRedAdRem = TmotRedAdRem::motOutros; }},
      {TpcnCSTIcms::cst53, {}, [](TICMS& i) { i.qBCMono = Currency::FromInt(100); i.adRemICMS = Currency::FromInt(1); i.vICMSMonoOp = Currency::FromInt(100); i.pDif = Currency::FromInt(50); i.vICMSMonoDif = Currency::FromInt(50); i.vICMSMono = Currency::FromInt(50); }},
      {TpcnCSTIcms::cst61, {}, [](TICMS& i) { i.qBCMonoRet = Currency::FromInt(100); i.adRemICMSRet = Currency::FromDouble(1.1); i.vICMSMonoRet = Currency::FromInt(110); }},
  });
  // Entered by hand after MontarItens: 1000 + 500 + 100 is 1600, and 1234.50 + 600 + 50 is
  // 1884.50. The quantity of CST 61 stays out, being kept in the fields for tax already withheld.
  n.Total.ICMSTot.qBCMono = Currency::FromInt(1600);
  n.Total.ICMSTot.vICMSMono = Currency::FromDouble(1884.5);
  TNFeW w(n);
  const std::string xml = GerarSemAlertas(n, w);
  EXPECT_EQ(ValidarSchema(xml, "nfe_v4.00.xsd"), "");
  CompararGolden(xml, "nfe55-icms-monofasico.xml");
}

void MontarNFCe(TNFe& n) {
  PreencherDocumento(n, 65);
  n.Emit.CRT = TpcnCRT::crtSimplesNacional;
  MontarItens(n, {{{}, TpcnCSOSNIcms::csosn102, {}}, {{}, TpcnCSOSNIcms::csosn500, {}}});
  // The first item switches to CST 49 with zero values while the second keeps the PIS of the
  // fixture.
  n.Det[0].Imposto.PIS.CST = TpcnCstPis::pis49;
  n.Det[0].Imposto.PIS.vBC = Currency::FromInt(0);
  n.Det[0].Imposto.PIS.pPIS = Currency::FromInt(0);
  n.Det[0].Imposto.PIS.vPIS = Currency::FromInt(0);
  n.infNFeSupl.qrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35240511222333000181650010000043211401370570|2|1|1|0123456789ABCDEF0123456789ABCDEF01234567";
  n.infNFeSupl.urlChave = "https://www.nfce.fazenda.sp.gov.br/consulta";
  // The totals made inside MontarItens date from before the PIS change, so they are made again.
  Totalizar(n);
}

TEST(NFeWGolden, NFCeSemDestinatarioComQRCodeETroco) {
  TNFe n;
  MontarNFCe(n);
  TNFeW w(n);
  const std::string xml = GerarSemAlertas(n, w);
  EXPECT_FALSE(Contem(xml, "<dest>"));
  EXPECT_FALSE(Contem(xml, "dhSaiEnt"));
  // The closing tag belongs to the fragment: the change due has to be the last field of the
  // payment group.
  EXPECT_TRUE(Contem(xml, "<vTroco>9.75</vTroco></pag>"));
  EXPECT_EQ(ValidarSchema(xml, "nfe_v4.00.xsd"), "");
  CompararGolden(xml, "nfce65-simples.xml");
}

TEST(NFeWGolden, NFeAutorizadaEmNfeProc) {
  TNFe n;
  PreencherDocumento(n, 55);
  MontarItens(n, {{TpcnCSTIcms::cst00, {}, Tributado}});
  // Filling the protocol makes the writer wrap the note in nfeProc, so the result is validated
  // against the schema of the authorized document and not that of the bare note.
  TProcNFe& p = n.procNFe();
  p.tpAmb = TpcnTipoAmbiente::taProducao;
  p.verAplic = "SP_NFE_PL009_V4";
  p.chNFe = "35240511222333000181550010000043211401370578";
  p.dhRecbto = dfe::EncodeDateTime(2024, 5, 17, 10, 31, 0);
  p.nProt = "135240000000001";
  p.digVal = "AAECAwQFBgcICQoLDA0ODxAREhM=";
  p.cStat = 100;
  p.xMotivo = "Autorizado o uso da NF-e";
  TNFeW w(n);
  const std::string xml = GerarSemAlertas(n, w);
  EXPECT_TRUE(Contem(xml, "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
  EXPECT_FALSE(Contem(xml, "<cMsg>"));
  EXPECT_EQ(ValidarSchema(xml, "procNFe_v4.00.xsd"), "");
  CompararGolden(xml, "nfe55-autorizada.xml");
}


// ---- Rules of the writer ------------------------------------------------------------------------

// A small valid NF-e with one item of the given ICMS situation.
void MontarSimples(TNFe& n, int modelo = 55, TpcnCSTIcms cst = TpcnCSTIcms::cst00) {
  PreencherDocumento(n, modelo);
  MontarItens(n, {{cst, {}, {}}});
}

// Documents of these tests that carry no deliberate fault must pass the official schema too.
void EsperarValido(TNFeW& w, const char* xsd = "nfe_v4.00.xsd") {
  // A failed check prints the whole XML, since the messages of the validator alone rarely show
  // where the fault lies.
  EXPECT_EQ(ValidarSchema(w.Gerador().ArquivoFormatoXML, xsd), "") << w.Gerador().ArquivoFormatoXML;
}

bool TemAlerta(TNFeW& w, const std::string& parte) { return Contem(Alertas(w), parte); }

TEST(NFeW, ChaveIdCNFECDVCompletadosEEstaveis) {
  TNFe n;
  MontarSimples(n);
  // A zero code asks the writer to choose one; the value chosen is stored in the model and is
  // unknown here, so the test checks relations between fields, not fixed numbers.
  n.Ide.cNF = 0;
  TNFeW w(n);
  w.GerarXml();
  const std::string id = n.infNFe.ID;
  // The Id is the prefix NFe and the 44 characters of the key. The assertion stops the test here
  // because the positions used below depend on that length.
  ASSERT_EQ(id.size(), 47u);
  EXPECT_EQ(id.substr(0, 3), "NFe");
  EXPECT_EQ(w.ChaveNFe(), id.substr(3));
  EXPECT_NE(n.Ide.cNF, 0);
  // Subtracting the character 0 turns the last digit of the key into a number.
  EXPECT_EQ(n.Ide.cDV, id.back() - '0');
  char cnf[16];
  // The tag shows the code with leading zeros to eight digits, so 42 would appear as 00000042.
  std::snprintf(cnf, sizeof cnf, "%08d", n.Ide.cNF);
  EXPECT_TRUE(Contem(w.Gerador().ArquivoFormatoXML, std::string("<cNF>") + cnf + "</cNF>"));
  // A second writing must reuse the stored code. Drawing another would change the key, and with it
  // the Id and the file name.
  w.GerarXml();
  EXPECT_EQ(n.infNFe.ID, id);
  EXPECT_EQ(w.ObterNomeArquivo(), id.substr(3) + "-nfe.xml");
  EsperarValido(w);
}

// Since July 2026 a CNPJ may hold letters: the key carries it as text and its check digit
// values each character as its ASCII code minus 48.
TEST(NFeW, EmitenteComCNPJAlfanumerico) {
  // The key reads as 35 for the state, 2405 for year and month, 12ABC34501DE35, model 55, series
  // 001, number 000004321, emission type 1, code 40137057 and check digit 9.
  const std::string chave = "35240512ABC34501DE35550010000043211401370579";
  TNFe n;
  MontarSimples(n);
  // The punctuation is typed on purpose: the key and the tag must both carry the bare 14
  // characters.
  n.Emit.CNPJCPF = "12.ABC.345/01DE-35";
  TNFeW w(n);
  const std::string xml = GerarSemAlertas(n, w);
  EXPECT_EQ(w.ChaveNFe(), chave);
  EXPECT_EQ(n.infNFe.ID, "NFe" + chave);
  EXPECT_EQ(n.Ide.cDV, 9);
  EXPECT_EQ(w.ObterNomeArquivo(), chave + "-nfe.xml");
  EXPECT_TRUE(Contem(xml, "<CNPJ>12ABC34501DE35</CNPJ>"));
  EXPECT_TRUE(Contem(xml, "URI=\"#NFe" + chave + "\""));
  EsperarValido(w);

  EXPECT_TRUE(DFeUtil::ValidarChave(chave));
  EXPECT_TRUE(DFeUtil::ValidarCNPJouCPF("12.ABC.345/01DE-35"));  // by its length, a CNPJ
  EXPECT_EQ(DFeUtil::ExtrairCNPJCPFChaveAcesso(chave), "12ABC34501DE35");
  EXPECT_EQ(DFeUtil::ExtrairUFChaveAcesso(chave), 35);
  EXPECT_EQ(DFeUtil::ExtrairModeloChaveAcesso(chave), "55");
  EXPECT_EQ(DFeUtil::ExtrairSerieChaveAcesso(chave), 1);
  EXPECT_EQ(DFeUtil::ExtrairTipoEmissaoChaveAcesso(chave), 1);
  // The extraction accepts the Id form too, with its prefix in front of the key.
  EXPECT_EQ(DFeUtil::ExtrairCodigoChaveAcesso("NFe" + chave), 40137057);
  EXPECT_EQ(DFeUtil::ExtrairDigitoChaveAcesso(chave), 9);
  EXPECT_EQ(DFeUtil::FormatarChaveAcesso(chave), "3524 0512 ABC3 4501 DE35 5500 1000 0043 2114 0137 0579");

  // The text is read into an empty model, which shows that the letters survive the way back as
  // well.
  TNFe lida;
  TNFeR r(lida);
  r.Leitor().Arquivo = xml;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(lida.infNFe.ID, "NFe" + chave);
  EXPECT_EQ(lida.Emit.CNPJCPF, "12ABC34501DE35");
}

TEST(NFeW, CNPJQueAChaveNaoCarregaFalhaAGeracao) {
  // Lower-case letters and signs have no place in the key, so the writer throws instead of adding
  // an alert.
  for (const char* cnpj : {"12abc34501de35", "12ABC34501DE3_"}) {
    TNFe n;
    MontarSimples(n);
    n.Emit.CNPJCPF = cnpj;
    TNFeW w(n);
    try {
      w.GerarXml();
      // Reached only when nothing was thrown; without it the test would pass with no check made.
      ADD_FAILURE() << cnpj;
    } catch (const EDFeException& e) {
      EXPECT_TRUE(Contem(e.what(), "inválido para a chave de acesso")) << e.what();
    }
  }
}

TEST(NFeW, CNPJAlfanumericoEmMinusculasNoDestinatarioEhRecusado) {
  TNFe n;
  MontarSimples(n);
  n.Dest.CNPJCPF = "12ABC34501DE35";
  TNFeW w(n);
  EXPECT_TRUE(w.GerarXml()) << Alertas(w);
  // The recipient is not part of the key, so the same spelling here costs an alert and a false
  // result, not an exception. The upper-case form was accepted just before by the same writer.
  n.Dest.CNPJCPF = "12abc34501de35";
  EXPECT_FALSE(w.GerarXml());
  EXPECT_TRUE(TemAlerta(w, "CNPJ")) << Alertas(w);
}

TEST(NFeW, AvulsaUsaOCNPJDoOrgaoNaChave) {
  TNFe n;
  MontarSimples(n);
  n.Avulsa.CNPJ = "33000167000101";
  TNFeW w(n);
  w.GerarXml();
  // Position 9 skips the 3 letters of the prefix, 2 digits of the state and 4 of the year and
  // month; the next 14 are the CNPJ.
  EXPECT_EQ(n.infNFe.ID.substr(9, 14), "33000167000101");
}

TEST(NFeW, DestinatarioDaNFCeSoQuandoIdentificado) {
  TNFe nfce;
  MontarSimples(nfce, 65);
  TNFeW w65(nfce);
  w65.GerarXml();
  EXPECT_FALSE(Contem(w65.Gerador().ArquivoFormatoXML, "<dest>"));
  // The same writer keeps a reference to the model, so setting the CPF and writing again is enough
  // to bring the group in, still without an address.
  nfce.Dest.CNPJCPF = kCPFDest;
  w65.GerarXml();
  EXPECT_TRUE(Contem(w65.Gerador().ArquivoFormatoXML, "<dest><CPF>12345678909</CPF>"));
  EXPECT_FALSE(Contem(w65.Gerador().ArquivoFormatoXML, "<enderDest>"));
  EsperarValido(w65);

  TNFe nfe;
  MontarSimples(nfe, 55);
  // An NF-e gets the group even when the recipient is blank, unlike the NFC-e above.
  nfe.Dest = TDest();
  TNFeW w55(nfe);
  w55.GerarXml();
  EXPECT_TRUE(Contem(w55.Gerador().ArquivoFormatoXML, "<dest>"));
  // An NF-e whose buyer is left blank breaks the schema on purpose; only its shape is checked.
}

TEST(NFeW, HomologacaoTrocaNomesDoDestinatarioEDoPrimeiroItemDaNFCe) {
  TNFe n;
  PreencherDocumento(n, 65);
  n.Dest.CNPJCPF = kCPFDest;
  n.Ide.tpAmb = TpcnTipoAmbiente::taHomologacao;
  // Two items are needed: the first gets the test phrase as its name and the second must keep its
  // own.
  MontarItens(n, {{}, {}});
  TNFeW w(n);
  w.GerarXml();
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml, "<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"));
  EXPECT_TRUE(Contem(xml, "<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"));
  EXPECT_TRUE(Contem(xml, "<xProd>PRODUTO DE TESTE 2"));
  EsperarValido(w);
}

TEST(NFeW, DestinatarioEstrangeiroVaiParaOExterior) {
  TNFe n;
  MontarSimples(n);
  // With no document number and a country other than Brazil, the writer puts an empty
  // idEstrangeiro and replaces city and state by the fixed values for abroad, whatever the address
  // held.
  n.Dest.CNPJCPF.clear();
  n.Dest.EnderDest.cPais = 249;
  n.Dest.EnderDest.xPais = "ESTADOS UNIDOS";
  TNFeW w(n);
  w.GerarXml();
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml, "<dest><idEstrangeiro/>"));
  EXPECT_TRUE(Contem(xml, "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"));
}


TEST(NFeW, Versao310MudaOsGrupos) {
  TNFe nfe;
  MontarSimples(nfe, 55);
  // In 3.10 the payment indicator sits in the identification and an NF-e has no payment group; the
  // groups and fields that came with 4.00 have to disappear.
  nfe.infNFe.Versao = 3.10;
  TNFeW w(nfe);
  w.GerarXml();
  const std::string xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml, "<indPag>0</indPag>"));
  EXPECT_FALSE(Contem(xml, "<pag>"));
  EXPECT_FALSE(Contem(xml, "<infRespTec>"));
  EXPECT_FALSE(Contem(xml, "<vFCP>"));
  EXPECT_FALSE(Contem(xml, "SEM GTIN"));
  EsperarValido(w, "nfe_v3.10.xsd");

  TNFe nfce;
  MontarSimples(nfce, 65);
  nfce.infNFe.Versao = 3.10;
  TNFeW w65(nfce);
  w65.GerarXml();
  const std::string xml65 = w65.Gerador().ArquivoFormatoXML;
  // An NFC-e repeats the whole pag group for each payment here, where 4.00 nests detPag groups in
  // a single one.
  EXPECT_TRUE(Contem(xml65, "<pag><tPag>01</tPag><vPag>60.00</vPag></pag><pag><tPag>03</tPag>"));
  EXPECT_FALSE(Contem(xml65, "detPag"));
  EXPECT_FALSE(Contem(xml65, "vTroco"));
  EsperarValido(w65, "nfe_v3.10.xsd");
}

TEST(NFeW, QRCodeSemParametroPVaiEmCDATA) {
  TNFe n;
  MontarSimples(n, 65);
  // This address has no parameter p, so it goes out in a CDATA section where the ampersands stay
  // bare.
  n.infNFeSupl.qrCode = "https://nfce.example/qrcode?chNFe=1&nVersao=100&tpAmb=2&x=" + std::string(80, 'A') + "]]>fim";
  n.infNFeSupl.urlChave = "https://nfce.example/consulta";
  TNFeW w(n);
  w.GerarXml();
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml, "<qrCode><![CDATA[https://nfce.example/qrcode?chNFe=1&nVersao=100"));
  // The text holds "]]>", which may not end the section early.
  EXPECT_TRUE(Contem(xml, "]]]]><![CDATA[>fim]]></qrCode>"));
  // Parsing confirms that the split sections form a well-formed document: the two brackets close
  // one section and the greater-than sign opens the next.
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "x.xml", "UTF-8", XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr);
  xmlFreeDoc(doc);
}

TEST(NFeW, AssinaturaConformeAOpcao) {
  TNFe n;
  MontarSimples(n);
  // The signature is emptied first, and with the option untouched no block is written for it.
  n.signature().Clear();
  TNFeW w(n);
  w.GerarXml();
  EXPECT_FALSE(Contem(w.Gerador().ArquivoFormatoXML, "<Signature"));
  w.Opcoes().GerarTagAssinatura = TpcnTagAssinatura::taSomenteParaNaoAssinada;
  // Under this option an unsigned note gets an empty signature block, and the block goes away once
  // Assinar has filled the signature.
  w.GerarXml();
  EXPECT_TRUE(Contem(w.Gerador().ArquivoFormatoXML, "<DigestValue></DigestValue>"));
  Assinar(n);
  w.GerarXml();
  EXPECT_FALSE(Contem(w.Gerador().ArquivoFormatoXML, "<Signature"));
}

TEST(NFeW, ProtocoloComMensagemETextoEscapado) {
  TNFe n;
  MontarSimples(n);
  TProcNFe& p = n.procNFe();
  p.verAplic = "SP_NFE_PL009_V4";
  p.chNFe = "35240511222333000181550010000043211123456782";
  p.dhRecbto = dfe::EncodeDateTime(2024, 5, 17, 10, 31, 0);
  p.digVal = "AAECAwQFBgcICQoLDA0ODxAREhM=";
  p.cStat = 100;
  p.xMotivo = "Autorizado o uso da NF-e";
  p.nProt = "135240000000001";
  p.cMsg = 7;
  // The message holds the characters that XML reserves, so it has to come out escaped, next to its
  // code.
  n.procNFe().xMsg = "Aviso <importante> & cia";
  TNFeW w(n);
  w.GerarXml();
  EXPECT_TRUE(Contem(w.Gerador().ArquivoFormatoXML, "<cMsg>7</cMsg><xMsg>Aviso &lt;importante&gt; &amp; cia</xMsg>"));
  EsperarValido(w, "procNFe_v4.00.xsd");
}

TEST(NFeW, AlertasDeContagemNaoCortamAsListas) {
  TNFe n;
  PreencherDocumento(n, 55);
  n.pag.Clear();
  // Each list goes exactly one past its limit: 991 items for 990, 121 instalments for 120, 101
  // payments for 100 and 11 authorized readers for 10.
  for (int i = 0; i < 991; ++i) PreencherItem(n.Det.New(), i + 1);
  for (int i = 0; i < 121; ++i) {
    TDupCollectionItem& d = n.Cobr.Dup.New();
    d.nDup = std::to_string(i + 1);
    d.dVenc = dfe::EncodeDate(2024, 6, 1);
    d.vDup = Currency::FromInt(1);
  }
  for (int i = 0; i < 101; ++i) n.pag.New().vPag = Currency::FromInt(1);
  for (int i = 0; i < 11; ++i) n.autXML.New().CNPJCPF = kCNPJEmit;
  TNFeW w(n);
  EXPECT_FALSE(w.GerarXml());
  const std::string ocorrencias = "Número de ocorrências maior que o máximo permitido - Máximo ";
  EXPECT_TRUE(TemAlerta(w, "ID:H02/nItem(Número do item) - " + ocorrencias + "990."));
  EXPECT_TRUE(TemAlerta(w, "ID:Y07/dup"));
  EXPECT_TRUE(TemAlerta(w, ocorrencias + "120."));
  EXPECT_TRUE(TemAlerta(w, "ID:YA01/pag() - " + ocorrencias + "100."));
  EXPECT_TRUE(TemAlerta(w, "ID:G50/autXML() - " + ocorrencias + "10."));
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  // The surplus entries are still written; the alert and the false result are the only signs of
  // the excess.
  EXPECT_TRUE(Contem(xml, "<det nItem=\"991\">"));
  EXPECT_TRUE(Contem(xml, "<nDup>121</nDup>"));
  std::size_t detPag = 0;
  // Counts the opening tags, restarting one character after each hit so that the same one is not
  // found twice.
  for (std::size_t p = xml.find("<detPag>"); p != std::string::npos; p = xml.find("<detPag>", p + 1)) ++detPag;
  EXPECT_EQ(detPag, 101u);
  // The schema does reject these counts, so only the well-formedness of the document is asserted.
  EXPECT_EQ(ValidarSchema(xml, "nfe_v4.00.xsd").find("not well-formed"), std::string::npos);
}

TEST(NFeW, OutrosAlertasDeContagem) {
  TNFe n;
  MontarSimples(n);
  for (int i = 0; i < 6; ++i) n.Transp.Reboque.New().placa = "ABC1234";
  for (int i = 0; i < 11; ++i) {
    auto& o = n.InfAdic.obsCont.New();
    o.xCampo = "CAMPO";
    o.xTexto = "TEXTO";
  }
  n.InfAdic.procRef.New().nProc = "1";
  // The count equals 1 in just one pass, so one reference holds the text 1 and the other 999 are
  // empty. That single entry provokes the alert for invalid content, while the total of 1000
  // exceeds the limit of 999.
  for (int i = 0; i < 1000; ++i) n.Ide.NFref.New().refNFe = n.Ide.NFref.Count() == 1 ? "1" : "";
  TNFeW w(n);
  EXPECT_FALSE(w.GerarXml());
  EXPECT_TRUE(TemAlerta(w, "ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5."));
  EXPECT_TRUE(TemAlerta(w, "ID:Z04/obsCont(Observações de interesse do Contribuinte) - Número de ocorrências maior que o máximo permitido - Máximo 10."));
  EXPECT_TRUE(TemAlerta(w, "ID:B12a/NFref(Quantidade de Documento Fiscal) - Número de ocorrências maior que o máximo permitido - Máximo 999."));
  EXPECT_TRUE(TemAlerta(w, "ID:BA02/refNFe(Chave de acesso das NF-e referenciadas) - Conteúdo inválido."));
}

// Cuts out the first ICMS group with both tags; 7 is the length of the closing tag. The group must
// exist, because substr throws when the start was not found.
std::string ICMSDoPrimeiroItem(TNFeW& w) {
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  const std::size_t ini = xml.find("<ICMS>");
  return xml.substr(ini, xml.find("</ICMS>", ini) + 7 - ini);
}

TEST(NFeW, Rejeicao938ForcaOsCamposRetidos) {
  // Each row pairs an option with an environment: the two restricted options force the fields in
  // their own environment and not in the other one.
  const struct {
    TForcarGeracaoTag opcao;
    TpcnTipoAmbiente amb;
    bool forca;
  } casos[] = {
      {TForcarGeracaoTag::fgtNunca, TpcnTipoAmbiente::taProducao, false},
      {TForcarGeracaoTag::fgtSempre, TpcnTipoAmbiente::taHomologacao, true},
      {TForcarGeracaoTag::fgtSomenteProducao, TpcnTipoAmbiente::taProducao, true},
      {TForcarGeracaoTag::fgtSomenteProducao, TpcnTipoAmbiente::taHomologacao, false},
      {TForcarGeracaoTag::fgtSomenteHomologacao, TpcnTipoAmbiente::taHomologacao, true},
      {TForcarGeracaoTag::fgtSomenteHomologacao, TpcnTipoAmbiente::taProducao, false},
  };
  for (const auto& c : casos) {
    // The rule is tried in both regimes, as CST 60 and as CSOSN 500, which reach different groups.
    for (bool simples : {false, true}) {
      TNFe n;
      MontarSimples(n, 55, TpcnCSTIcms::cst60);
      n.Ide.tpAmb = c.amb;
      if (simples) {
        n.Emit.CRT = TpcnCRT::crtSimplesNacional;
        n.Det[0].Imposto.ICMS.CSOSN = TpcnCSOSNIcms::csosn500;
      }
      TNFeW w(n);
      w.Opcoes().ForcarGerarTagRejeicao938 = c.opcao;
      w.GerarXml();
      const std::string icms = ICMSDoPrimeiroItem(w);
      const char* esperado =
          "<vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST><vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet>";
      EXPECT_EQ(Contem(icms, esperado), c.forca) << icms;
      // The fragment above is missing even if just one field changes, so this line also proves
      // that the withheld base is wholly absent when nothing is forced.
      EXPECT_EQ(Contem(icms, "vBCSTRet"), c.forca) << icms;
      EsperarValido(w);
    }
  }
}

// Even with the option set to force always, the effective fields appear only for a final consumer.
// They are written with zeros, since the item has no values for them.
TEST(NFeW, Rejeicao906ForcaOBlocoEfetivoSoParaConsumidorFinal) {
  for (TpcnConsumidorFinal indFinal : {TpcnConsumidorFinal::cfConsumidorFinal, TpcnConsumidorFinal::cfNao}) {
    TNFe n;
    MontarSimples(n, 55, TpcnCSTIcms::cst60);
    n.Ide.indFinal = indFinal;
    TNFeW w(n);
    w.Opcoes().ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtSempre;
    w.GerarXml();
    const bool esperado = indFinal == TpcnConsumidorFinal::cfConsumidorFinal;
    EXPECT_EQ(Contem(ICMSDoPrimeiroItem(w),
                     "<pRedBCEfet>0.0000</pRedBCEfet><vBCEfet>0.00</vBCEfet><pICMSEfet>0.0000</pICMSEfet><vICMSEfet>0.00</vICMSEfet>"),
              esperado);
    EXPECT_EQ(ValidarSchema(w.Gerador().ArquivoFormatoXML, "nfe_v4.00.xsd"), "");
  }
}

TEST(NFeW, VariantesDoICMS) {
  struct Caso {
    const char* nome;
    double versao;
    TpcnCRT crt;
    TpcnCSTIcms cst;
    TpcnCSOSNIcms csosn;
    std::function<void(TICMS&)> preencher;
    const char* esperado;
    // Where the writer's rule and the official schema disagree the rule is kept, and the
    // document is not held to the schema.
    bool foraDoSchema = false;
  };
  // Most rows expect neighbouring tags together with the field, which pins the order and the
  // absence of anything between them. A rate of 18 shows the number of decimals by version:
  // 18.0000 in 3.10 and 18.00 in 2.00.
  const Caso casos[] = {
      {"SN com CST 00 usa CSOSN", 4.00, TpcnCRT::crtSimplesNacional, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn102, {},
       "<ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"},
      {"SN com CST 02 usa o monofasico", 4.00, TpcnCRT::crtSimplesNacional, TpcnCSTIcms::cst02, TpcnCSOSNIcms::csosn102, {},
       "<ICMS02><orig>0</orig><CST>02</CST><adRemICMS>0.0000</adRemICMS><vICMSMono>0.00</vICMSMono></ICMS02>"},
      {"00 em 3.10 com 4 casas", 3.10, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst00, {}, Tributado, "<pICMS>18.0000</pICMS>"},
      {"00 em 2.00 com 2 casas", 2.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst00, {}, Tributado, "<pICMS>18.00</pICMS>"},
      {"10 com pFCP so escreve o trio", 4.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst10, {}, [](TICMS& i) { i.pFCP = Currency::FromInt(2); },
       "<vICMS>0.00</vICMS><vBCFCP>0.00</vBCFCP><pFCP>2.0000</pFCP><vFCP>0.00</vFCP><modBCST>"},
      {"90 zerado", 4.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst90, {}, {}, "<ICMS90><orig>0</orig><CST>90</CST></ICMS90>"},
      {"Rep60 em 3.10 e ICMS60", 3.10, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cstRep60, {}, {},
       "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet><vBCSTDest>",
       /* the transfer fields of ICMS60 below 4.00 are not in the 3.10 schema */ true},
      {"Rep60 em 4.00 e ICMSST", 4.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cstRep60, {}, {}, "<ICMSST><orig>0</orig><CST>60</CST>"},
      {"40 em 2.00", 2.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst40, {}, [](TICMS& i) { i.vICMS = Currency::FromInt(5); },
       "<ICMS40><orig>0</orig><CST>40</CST><vICMS>5.00</vICMS><motDesICMS>1</motDesICMS></ICMS40>"},
      {"41 em 4.00 sem desoneracao", 4.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst41, {}, [](TICMS& i) { i.vICMS = Currency::FromInt(5); },
       "<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"},
      {"51 zerado", 4.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst51, {}, {},
       "<CST>51</CST><modBC>0</modBC><pRedBC>0.0000</pRedBC><vBC>0.00</vBC><pICMS>0.0000</pICMS><vICMSOp>0.00</vICMSOp><pDif>0.0000</pDif><vICMSDif>0.00</vICMSDif><vICMS>0.00</vICMS></ICMS51>"},
      {"51 sem modBC", 4.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst51, {}, [](TICMS& i) { i.modBC = TpcnDeterminacaoBaseIcms::dbiNenhum; },
       "<CST>51</CST><pRedBC>"},
      {"Part10 sem UFST", 4.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cstPart10, {}, {}, "<vICMSST>0.00</vICMSST></ICMSPart>",
       /* the schema requires pBCOp and UFST in ICMSPart; the writer leaves both out when empty */ true},
      {"15 sem reducao", 4.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst15, {}, {}, "<vICMSMonoReten>0.00</vICMSMonoReten></ICMS15>"},
      {"70 em 3.00 com desoneracao", 3.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst70, {}, [](TICMS& i) { i.vICMSDeson = Currency::FromInt(1); },
       "<vICMSDeson>1.00</vICMSDeson><motDesICMS>1</motDesICMS></ICMS70>"},
      {"20 em 3.00 sem desoneracao", 3.00, TpcnCRT::crtRegimeNormal, TpcnCSTIcms::cst20, {}, [](TICMS& i) { i.vICMSDeson = Currency::FromInt(1); },
       "<vICMS>0.00</vICMS></ICMS20>"},
  };
  for (const Caso& c : casos) {
    TNFe n;
    PreencherDocumento(n, 55);
    n.infNFe.Versao = c.versao;
    n.Emit.CRT = c.crt;
    // The model has one item, so the group cut out below is the one under test.
    MontarItens(n, {{c.cst, c.csosn, c.preencher}});
    TNFeW w(n);
    w.GerarXml();
    EXPECT_TRUE(Contem(ICMSDoPrimeiroItem(w), c.esperado)) << c.nome << "\n" << ICMSDoPrimeiroItem(w);
    if (c.foraDoSchema) continue;
    // Rows of 4.00 and 3.10 are also validated, each with its own schema; those of 2.00 and 3.00
    // rest on the fragment alone. The comparison is exact because both sides come from the same
    // literal.
    if (c.versao == 4.00) EsperarValido(w);
    if (c.versao == 3.10) EsperarValido(w, "nfe_v3.10.xsd");
  }
}

TEST(NFeW, OutrosImpostosDoItem) {
  TNFe n;
  MontarSimples(n, 55);
  TDetCollectionItem& d = n.Det[0];
  // The IPI is given both by rate and by unit. The writer raises an alert, returns false and
  // writes the form by unit.
  d.Imposto.IPI.vBC = Currency::FromInt(100);
  d.Imposto.IPI.pIPI = Currency::FromInt(10);
  d.Imposto.IPI.qUnid = Currency::FromInt(1);
  d.Imposto.IPI.vUnid = Currency::FromInt(2);
  d.Imposto.PISST.vPIS = Currency::FromInt(3);
  // 3102 is an import CFOP, and the II group is expected although its values are zero.
  d.Prod.SetCFOP("3102");
  TNFeW w(n);
  EXPECT_FALSE(w.GerarXml());
  // The empty framing code was completed in the model too, not just in the text.
  EXPECT_EQ(d.Imposto.IPI.cEnq, "999");
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml, "<cEnq>999</cEnq><IPITrib><CST>00</CST><qUnid>1.0000</qUnid><vUnid>2.0000</vUnid><vIPI>0.00</vIPI></IPITrib>"));
  EXPECT_TRUE(TemAlerta(w, "ID:O07/IPITrib(IPI Tributável) - As TAG <vBC> e <pIPI> não podem ser informadas em conjunto"));
  EXPECT_TRUE(Contem(xml, "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"));
  EXPECT_FALSE(Contem(xml, "<PISST>"));

  TNFe nfce;
  MontarSimples(nfce, 65);
  // A default PIS leaves no group in an NFC-e, while COFINS 07 is written with its code alone.
  nfce.Det[0].Imposto.PIS = TPIS();
  nfce.Det[0].Imposto.COFINS.CST = TpcnCstCofins::cof07;
  TNFeW w65(nfce);
  w65.GerarXml();
  EXPECT_FALSE(Contem(w65.Gerador().ArquivoFormatoXML, "<PIS>"));
  EXPECT_TRUE(Contem(w65.Gerador().ArquivoFormatoXML, "<COFINSNT><CST>07</CST></COFINSNT>"));
  EXPECT_FALSE(Contem(w65.Gerador().ArquivoFormatoXML, "<IPI>"));
  EsperarValido(w65);
}

TEST(NFeW, ItemDeServicoTemIPIEISSQNEmVezDeICMS) {
  for (double versao : {4.00, 3.00}) {
    TNFe n;
    MontarSimples(n);
    n.infNFe.Versao = versao;
    // Filling ISSQN turns the item into a service. Above 3.00 it takes the place of ICMS; at 3.00
    // the ICMS group stays and ISSQN is not written. IPI appears in both.
    TISSQN& iss = n.Det[0].Imposto.ISSQN;
    iss.cListServ = "14.01";
    iss.vBC = Currency::FromInt(100);
    iss.vAliq = Currency::FromInt(5);
    iss.vISSQN = Currency::FromInt(5);
    iss.cMunFG = kMunicipioSP;
    n.Det[0].Imposto.IPI.vBC = Currency::FromInt(1);
    TNFeW w(n);
    w.GerarXml();
    const std::string& xml = w.Gerador().ArquivoFormatoXML;
    EXPECT_EQ(Contem(xml, "<ISSQN>"), versao > 3.0) << versao;
    EXPECT_EQ(Contem(xml, "<ICMS>"), versao <= 3.0) << versao;
    EXPECT_TRUE(Contem(xml, "<IPI>")) << versao;
    if (versao == 4.00) EsperarValido(w);
  }
}

TEST(NFeW, AlertaDeCampoDoICMSTrazADescricao) {
  TNFe n;
  MontarSimples(n, 55, TpcnCSTIcms::cstPart10);
  // Three letters where a state has two: the alert must carry the field id, its description and
  // the value found.
  n.Det[0].Imposto.ICMS.UFST = "SPX";
  TNFeW w(n);
  EXPECT_FALSE(w.GerarXml());
  EXPECT_TRUE(TemAlerta(w, "ID:N24/UFST(UF para qual é devido o ICMS ST) - Tamanho maior que o máximo permitido [SPX]."))
      << Alertas(w);
}

TEST(NFeW, HashCSRTSoComIdECodigoEMudaComAChave) {
  TNFe n;
  MontarSimples(n);
  TNFeW w(n);
  w.GerarXml();
  EXPECT_FALSE(Contem(w.Gerador().ArquivoFormatoXML, "hashCSRT"));
  w.IdCSRT = 1;
  // The code serves to compute the hash and must never show up in the XML.
  w.CSRT = "SEGREDO";
  w.GerarXml();
  const std::string xml1 = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml1, "<idCSRT>01</idCSRT><hashCSRT>"));
  EXPECT_FALSE(Contem(xml1, "SEGREDO"));
  // Another note number gives another key, so the hash has to change although the code is the
  // same.
  n.Ide.nNF = 999;
  w.GerarXml();
  // Skips the 10 characters of the opening tag and takes the 28 that a 20-byte hash fills in
  // Base64.
  const auto hash = [](const std::string& x) { return x.substr(x.find("<hashCSRT>") + 10, 28); };
  EXPECT_NE(hash(xml1), hash(w.Gerador().ArquivoFormatoXML));
  EsperarValido(w);
}

TEST(NFeW, NormatizarMunicipiosCompletaPelaTabela) {
  TNFe n;
  MontarSimples(n);
  // The two addresses lack opposite things: the issuer has the city name without its code, and the
  // recipient the code without name and state.
  n.Emit.EnderEmit.cMun = 0;
  n.Dest.EnderDest.xMun.clear();
  n.Dest.EnderDest.UF.clear();
  n.Dest.EnderDest.cMun = 3304557;
  n.Retirada.xLgr = "RUA X";
  n.Retirada.nro = "1";
  n.Retirada.xBairro = "CENTRO";
  n.Retirada.CNPJCPF = kCNPJEmit;
  n.Retirada.cMun = 3304557;
  TNFeW w(n);
  w.Opcoes().NormatizarMunicipios = true;
  // The look-up rewrites its cache file in the folder it is given when the shipped table is installed, so it
  // works on a copy: the checked-in fixture must stay as it is.
  namespace fs = std::filesystem;
  // The process id in the name keeps test programs running side by side out of each other's
  // folder; a leftover of the same name is removed first.
  const fs::path pasta = fs::temp_directory_path() / ("nfew_municipios_" + std::to_string(::getpid()));
  fs::remove_all(pasta);
  fs::create_directories(pasta);
  fs::copy_file(fs::path(QV_NFE_TEST_DATA) / "municipios" / "CacheIBGE.txt", pasta / "CacheIBGE.txt");
  w.Opcoes().PathArquivoMunicipios = pasta.string();
  w.GerarXml();
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml, "<enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"));
  EXPECT_TRUE(Contem(xml, "<cMun>3304557</cMun><xMun>RIO DE JANEIRO</xMun><UF>RJ</UF>"));

  // Abroad is never looked up; without the option nothing is completed.
  n.Dest.EnderDest.cPais = 249;
  w.GerarXml();
  EXPECT_TRUE(Contem(w.Gerador().ArquivoFormatoXML, "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"));
  // With the option off the missing code stays zero in the text, which also shows that the earlier
  // look-up did not write its result into the model.
  w.Opcoes().NormatizarMunicipios = false;
  w.GerarXml();
  EXPECT_TRUE(Contem(w.Gerador().ArquivoFormatoXML, "<enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>0000000</cMun>"));
  fs::remove_all(pasta);
}

TEST(NFeW, Layout200PoeReferenciasAposMunicipioEDatasSemFuso) {
  TNFe n;
  MontarSimples(n);
  // Layout 2.00 writes date and exit time in separate tags without an offset, and places the
  // references after the municipality.
  n.infNFe.Versao = 2.00;
  n.Ide.NFref.New().refNFe = "1";
  n.Ide.hSaiEnt = dfe::EncodeTime(11, 0, 0);
  TNFeW w(n);
  w.GerarXml();
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml, "<dEmi>2024-05-17</dEmi><dSaiEnt>2024-05-17</dSaiEnt><hSaiEnt>11:00:00</hSaiEnt>"));
  EXPECT_TRUE(Contem(xml, "<cMunFG>3550308</cMunFG><NFref><refNFe>"));
  EXPECT_FALSE(Contem(xml, "<indIEDest>"));
  // The indicator is left out of the text of this layout, yet the model must keep its value.
  EXPECT_EQ(n.Dest.indIEDest, TpcnindIEDest::inContribuinte);
}

TEST(NFeW, TextoComAspasEApostrofoEscapadoNosAtributos) {
  TNFe n;
  MontarSimples(n);
  // Inside an attribute the double quote must be escaped as well, or it would end the value.
  n.Det[0].obsCont.xCampo = "A\"B<C";
  n.Det[0].obsCont.xTexto = "texto";
  auto& o = n.InfAdic.obsCont.New();
  // The name is too long and padded with spaces: it is reported, but written whole, neither cut
  // nor trimmed.
  o.xCampo = "  CAMPO COM MAIS DE VINTE LETRAS ";
  o.xTexto = "x";
  TNFeW w(n);
  w.GerarXml();
  const std::string& xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_TRUE(Contem(xml, "<obsCont xCampo=\"A&quot;B&lt;C\">"));
  EXPECT_TRUE(Contem(xml, "<obsCont xCampo=\"  CAMPO COM MAIS DE VINTE LETRAS \">"));
  EXPECT_TRUE(TemAlerta(w, "ID:Z05/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido."));
}

// A model written again and again, as it is before each signing, gives the same text, and the
// tag path the writer keeps for its alerts does not grow from one writing to the next.
TEST(NFeW, EscreverDeNovoDaOMesmoTextoSemAcumularCaminho) {
  TNFe n;
  PreencherDocumento(n, 55);
  PreencherTransporteCobrancaReferencias(n);
  MontarItens(n, ItensRegimeNormal());
  // The signature is filled and the option set to always, so the signature block takes part in
  // each writing; it has its own generator and therefore its own tag path.
  Assinar(n);
  TNFeW w(n);
  w.Opcoes().GerarTagAssinatura = TpcnTagAssinatura::taSempre;
  w.GerarXml();
  const std::string texto = w.Gerador().ArquivoFormatoXML;
  // The paths are recorded after the first writing and compared after three more: a level that is
  // opened and not closed would lengthen them each time.
  const std::string caminho = w.Gerador().TagNivel;
  const std::string caminhoAssinatura = n.signature().Gerador.TagNivel;
  for (int i = 0; i < 3; ++i) {
    w.GerarXml();
    EXPECT_EQ(w.Gerador().ArquivoFormatoXML, texto);
    EXPECT_EQ(w.Gerador().TagNivel, caminho);
    EXPECT_EQ(n.signature().Gerador.TagNivel, caminhoAssinatura);
  }
}

}  // namespace nfe::testes_writer

