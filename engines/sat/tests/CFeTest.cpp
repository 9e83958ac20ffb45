/*
 * Checks the sale model TCFe together with its writer and its reader. PreencherVenda builds a
 * reference sale of one product and one service, and most tests write it, change a field or two,
 * or read it back, comparing fragments, whole texts or schema results. Smaller hand-written XML
 * texts pin what the reader does with lists, versions, odd values and encodings, and a table
 * covers the item-tax groups. Two layouts run through everything: the complete one, as a device
 * returns it, and the input one, with only what the application supplies. TCFeW is used directly
 * where the alerts matter, and GerarXML where the text is enough.
 */
#include "engines/core/ssl/DFeSSL.h"
#include "engines/sat/CFe.h"
#include "engines/sat/CFeW.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>

namespace {

using qv::data::Currency;
using namespace sat;

// The text must parse, as the result is dereferenced directly.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// A sale of goods and one of services, as the device returns it once issued.
void PreencherVenda(TCFe& cfe, const char* versao) {
  // The same version goes to both attributes: the complete layout writes the two of them, while
  // the input layout writes only versaoDadosEnt.
  cfe.infCFe.versao = C(versao);
  cfe.infCFe.versaoDadosEnt = C(versao);
  cfe.infCFe.versaoSB = 10000;
  cfe.infCFe.ID = "35240611222333000181599000001020001234567890";
  Tide& ide = cfe.ide;
  ide.cUF = 35;
  ide.cNF = 123456;
  ide.modelo = 59;
  ide.nserieSAT = 900000102;
  ide.nCFe = 123;
  // Date and time are set apart on purpose; both end up in dhEmi, each setter leaving the other
  // half alone.
  ide.SetdEmi(dfe::EncodeDate(2024, 6, 25));
  ide.SethEmi(dfe::EncodeTime(14, 30, 5));
  ide.cDV = 0;  // a check digit of 0 is left out, as the layout allows
  ide.tpAmb = taHomologacao;
  ide.CNPJ = "16716114000172";
  ide.signAC = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";
  ide.numeroCaixa = 1;
  TEmit& e = cfe.Emit;
  e.CNPJ = "11222333000181";
  e.xNome = "Mercado Boa Vista Ltda";
  e.xFant = "Boa Vista";
  // The number and the postal code are written padded, as 007 and 01310100.
  e.EnderEmit = {"Rua das Flores", "7", "Loja 2", "Centro", "Sao Paulo", 1310100};
  e.IE = "111.111.111.111";
  e.IM = "12345";
  e.cRegTrib = RTRegimeNormal;
  e.cRegTribISSQN = RTISSMicroempresaMunicipal;
  e.indRatISSQN = irNao;
  cfe.Dest.CNPJCPF = "11144477735";
  cfe.Dest.xNome = "Maria da Silva";

  TDetCollectionItem& i1 = cfe.Det.New();
  i1.nItem = 1;
  i1.Prod.cProd = "7891000100103";
  i1.Prod.cEAN = "7891000100103";
  // The accent is deliberate: the model removes accents by default when writing, so the text reads
  // "Cafe" from then on.
  i1.Prod.xProd = "Café torrado 500 g";
  i1.Prod.NCM = "09012100";
  i1.Prod.CFOP = "5102";
  i1.Prod.uCom = "UN";
  i1.Prod.qCom = C("2");
  i1.Prod.vUnCom = 12.5;
  // The amounts hang together: 25 less the discount of 1 is 24, 18% of that is 4.32 of ICMS, and
  // 24 times 0.0165 is 0.396, held as 0.40 of PIS.
  i1.Prod.vProd = C("25");
  i1.Prod.vDesc = C("1");
  i1.Prod.vItem = C("24");
  i1.Prod.obsFiscoDet.New() = {"Cod.Produto", "ABC"};
  i1.Imposto.vItem12741 = C("3.45");
  i1.Imposto.ICMS.orig = oeNacional;
  i1.Imposto.ICMS.CST = cst00;
  i1.Imposto.ICMS.pICMS = C("18");
  i1.Imposto.ICMS.vICMS = C("4.32");
  i1.Imposto.PIS.CST = pis01;
  i1.Imposto.PIS.vBC = C("24");
  i1.Imposto.PIS.pPIS = C("0.0165");
  i1.Imposto.PIS.vPIS = C("0.40");
  i1.Imposto.COFINS.CST = cof04;
  i1.infAdProd = "Lote 42";

  // The service has no EAN and no NCM, and its tax goes in the ISSQN group: 5% of 50 is 2.50.
  TDetCollectionItem& i2 = cfe.Det.New();
  i2.nItem = 2;
  i2.Prod.cProd = "S01";
  i2.Prod.xProd = "Instalacao";
  i2.Prod.CFOP = "5933";
  i2.Prod.uCom = "SV";
  i2.Prod.qCom = C("1");
  i2.Prod.vUnCom = 50;
  i2.Prod.vProd = C("50");
  i2.Prod.vItem = C("50");
  i2.Imposto.ISSQN.vDeducISSQN = C("0");
  i2.Imposto.ISSQN.vBC = C("50");
  i2.Imposto.ISSQN.vAliq = C("5");
  i2.Imposto.ISSQN.vISSQN = C("2.50");
  i2.Imposto.ISSQN.cMunFG = 3550308;
  i2.Imposto.ISSQN.cListServ = "14.01";
  i2.Imposto.ISSQN.cNatOp = 1;
  i2.Imposto.ISSQN.indIncFisc = iiNao;
  i2.Imposto.PIS.CST = pis49;
  i2.Imposto.COFINS.CST = cof49;

  // ICMSTot covers the product alone, so its vProd is 25, while vCFe adds both items: 24 + 50 =
  // 74. The payment of 80 then leaves 6 of change.
  cfe.Total.ICMSTot.vICMS = C("4.32");
  cfe.Total.ICMSTot.vProd = C("25");
  cfe.Total.ICMSTot.vDesc = C("1");
  cfe.Total.ICMSTot.vPIS = C("0.40");
  cfe.Total.vCFe = C("74");
  cfe.Total.ISSQNtot.vBC = C("50");
  cfe.Total.ISSQNtot.vISS = C("2.50");
  cfe.Total.vCFeLei12741 = C("3.45");
  TMPCollectionItem& mp = cfe.Pagto.New();
  mp.cMP = mpCartaodeCredito;
  mp.vMP = C("80");
  mp.cAdmC = 5;
  cfe.Pagto.vTroco = C("6");
  // Two spaces on purpose: they must reach the XML unreduced.
  cfe.InfAdic.infCpl = "Volte  sempre";
}

// One layout version, and whether the input layout (true) or the complete one is written.
struct Caso {
  const char* versao;
  bool apenasAplicacao;
};
// The case as its test is named: the same name in every build.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.versao << (c.apenasAplicacao ? " entrada" : " completo"); }

class CFeIdaEVolta : public testing::TestWithParam<Caso> {};

// A sale built in code, written, read back into a fresh model and written again gives the same bytes.
TEST_P(CFeIdaEVolta, LidoDeVoltaEscreveOsMesmosBytes) {
  const Caso caso = GetParam();
  TCFe origem;
  PreencherVenda(origem, caso.versao);
  const std::string xml = origem.GerarXML(caso.apenasAplicacao);

  // The input layout does not carry the issuer's regime: the component sets it from its configuration.
  TCFe lido;
  // The regime decides whether the ICMS group follows the CST or the CSOSN. With Simples Nacional,
  // the value a cleared model holds, the second write would not choose the first item's ICMS00
  // group again.
  lido.Emit.cRegTrib = RTRegimeNormal;
  lido.SetXMLString(xml);
  // The reader keeps the text it was given; it does not rebuild it.
  EXPECT_EQ(lido.XMLOriginal(), xml);
  ASSERT_EQ(lido.Det.Count(), 2);
  EXPECT_EQ(lido.Det[0].Prod.xProd, "Cafe torrado 500 g");
  // GerarXML writes from the fields, so a field the reader lost would show up here as missing
  // bytes.
  EXPECT_EQ(lido.GerarXML(caso.apenasAplicacao), xml);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CFeIdaEVolta,
                         testing::Values(Caso{"0.07", false}, Caso{"0.08", false}, Caso{"0.09", false},
                                         Caso{"0.10", false}, Caso{"0.07", true}, Caso{"0.08", true},
                                         Caso{"0.09", true}, Caso{"0.10", true}));

TEST(CFeW, CompletoFormataComoODispositivo) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  TCFeW w(cfe);
  // front() on an empty list is undefined, hence the test before the first alert goes into the
  // message.
  EXPECT_TRUE(w.GerarXml(false)) << (w.Gerador.ListaDeAlertas.empty() ? "" : w.Gerador.ListaDeAlertas.front());
  const std::string& xml = w.Gerador.ArquivoFormatoXML;
  // The numbers are padded to the width of their field: versaoSB 10000 becomes 010000, cAdmC 5
  // becomes 005, the rate becomes 005.00 and cNatOp becomes 01.
  for (const char* trecho :
       {"<CFe><infCFe versao=\"0.08\" versaoDadosEnt=\"0.08\" versaoSB=\"010000\" "
        "Id=\"CFe35240611222333000181599000001020001234567890\">",
        "<numeroCaixa>001</numeroCaixa>", "<cAdmC>005</cAdmC>", "<nro>007</nro>", "<CEP>01310100</CEP>",
        "<IE>111111111111</IE>", "<dEmi>20240625</dEmi><hEmi>143005</hEmi>", "<vAliq>005.00</vAliq>",
        "<cNatOp>01</cNatOp>", "<infCpl>Volte  sempre</infCpl>", "<ICMS00><Orig>0</Orig><CST>00</CST>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
  EXPECT_EQ(w.ObterNomeArquivo(), "35240611222333000181599000001020001234567890-cfe.xml");
}

// The fisco's observations name their field in an attribute: a quote, "&" or "<" there is
// escaped, so the coupon stays well-formed XML and reads back as it was written.
TEST(CFeW, CampoDasObservacoesDoFiscoEscapado) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  // This list belongs to the document; the next line changes the one already held by the first
  // item, so both attribute writers are covered.
  cfe.obsFisco.New() = {"Ref \"A&B\" <1>", "texto"};
  cfe.Det[0].Prod.obsFiscoDet[0].xCampoDet = "Cod&\"X\"";
  const std::string xml = cfe.GerarXML(false);
  EXPECT_NE(xml.find("<obsFisco xCampo=\"Ref &quot;A&amp;B&quot; &lt;1&gt;\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<obsFiscoDet xCampoDet=\"Cod&amp;&quot;X&quot;\">"), std::string::npos) << xml;
  // libxml2 is used directly so that well-formedness is judged by something other than the
  // engine's own reader. A malformed text gives a null document, which xmlFreeDoc accepts.
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr) << "well-formed";
  xmlFreeDoc(doc);
  TCFe lido;
  lido.SetXMLString(xml);
  ASSERT_EQ(lido.obsFisco.Count(), 1);
  EXPECT_EQ(lido.obsFisco[0].xCampo, "Ref \"A&B\" <1>");
  ASSERT_EQ(lido.Det.Count(), 2);
  ASSERT_EQ(lido.Det[0].Prod.obsFiscoDet.Count(), 1);
  EXPECT_EQ(lido.Det[0].Prod.obsFiscoDet[0].xCampoDet, "Cod&\"X\"");
  // Writing again gives the same text, so the escapes are neither lost nor doubled.
  EXPECT_EQ(lido.GerarXML(false), xml);
}

TEST(CFeW, EntradaTemSoOsCamposDoAplicativo) {
  TCFe cfe;
  PreencherVenda(cfe, "0.07");
  const std::string xml = cfe.GerarXML(true);
  // The input layout opens with versaoDadosEnt alone: no versao, no versaoSB and no Id.
  EXPECT_NE(xml.find("<CFe><infCFe versaoDadosEnt=\"0.07\"><ide><CNPJ>16716114000172</CNPJ><signAC>"),
            std::string::npos)
      << xml;
  // The model holds values for these totals, change, product amount and tax, so their absence is
  // the writer's choice and not a lack of data.
  for (const char* ausente : {"<ICMSTot>", "<vCFe>", "<ISSQNtot>", "<vTroco>", "<Signature", "<vProd>", "<vICMS>"})
    EXPECT_EQ(xml.find(ausente), std::string::npos) << ausente;
}

// The model holds the bare 44 digits whether the prefix came as "CFe" or "cfe".
TEST(CFeR, IdPerdeOPrefixoEmQualquerCaixa) {
  for (const char* id : {"CFe35240611222333000181599000001020001234567890",
                         "cfe35240611222333000181599000001020001234567890"}) {
    TCFe cfe;
    cfe.SetXMLString(std::string("<CFe><infCFe versao=\"0.08\" Id=\"") + id +
                     "\"><ide><nserieSAT>1</nserieSAT></ide></infCFe></CFe>");
    EXPECT_EQ(cfe.infCFe.ID, "35240611222333000181599000001020001234567890");
    EXPECT_EQ(cfe.infCFe.versao, C("0.08"));
  }
}

// Every layout version of the complete CF-e, and the same text read back and written again.
TEST(CFeSchema, CompletoValidoContraOEsquema) {
  const std::string esquema = std::string(QV_CFE_SCHEMAS) + "/CFe.xsd";
  // Stops here if the schema is missing, so that is not mistaken for a document that failed
  // validation.
  ASSERT_TRUE(std::filesystem::exists(esquema)) << esquema;
  for (const char* versao : {"0.07", "0.08", "0.09", "0.10"}) {
    TCFe cfe;
    PreencherVenda(cfe, versao);
    // The reference sale leaves the service's NCM empty; it is filled before validating.
    cfe.Det[1].Prod.NCM = "99";
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    std::string erro;
    // The same model is written in both layouts, each checked against its own schema.
    const std::string xml = cfe.GerarXML(false);
    EXPECT_TRUE(ssl.Validar(xml, esquema, erro)) << versao << ": " << erro << "\n" << xml;
    EXPECT_EQ(xml.find("<cANP>"), std::string::npos) << versao;
    const std::string entrada = cfe.GerarXML(true);
    EXPECT_TRUE(ssl.Validar(entrada, std::string(QV_CFE_SCHEMAS) + "/CFeEntrada.xsd", erro))
        << versao << ": " << erro << "\n" << entrada;
  }
}

TEST(CFeSchema, EntradaSemNumeroDoCaixaERecusada) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  std::string xml = cfe.GerarXML(true);
  const auto a = xml.find("<numeroCaixa>");
  // Erases from the opening tag to the end of the closing one, whose length is 14.
  xml.erase(a, xml.find("</numeroCaixa>") + 14 - a);
  TDFeSSL ssl;
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  std::string erro;
  EXPECT_FALSE(ssl.Validar(xml, std::string(QV_CFE_SCHEMAS) + "/CFeEntrada.xsd", erro));
  // The refusal has to be about the missing tag and not about something else in the text.
  EXPECT_NE(erro.find("numeroCaixa"), std::string::npos) << erro;
}

TEST(CFeSchema, EsquemaRecusaUmCFeSemTotal) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  std::string xml = cfe.GerarXML(false);
  // The closing bracket matters: the search must not stop at the vCFeLei12741 element. The 7 below
  // is the length of the closing tag.
  const auto a = xml.find("<vCFe>");
  xml.erase(a, xml.find("</vCFe>") + 7 - a);
  TDFeSSL ssl;
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  std::string erro;
  EXPECT_FALSE(ssl.Validar(xml, std::string(QV_CFE_SCHEMAS) + "/CFe.xsd", erro));
  EXPECT_NE(erro.find("vCFe"), std::string::npos) << erro;
}

}  // namespace

namespace {

// A minimal complete document. The %s is a marker that Completo replaces, not a printf format. The
// origin 9, the CEST and the observation outside infAdic are there for the version and value
// checks in ValoresDoDispositivo.
const char* kCompleto =
    "<CFe><infCFe versao=\"0.08\" versaoDadosEnt=\"0.08\" versaoSB=\"010000\" Id=\"CFe3524\"><ide>"
    "<nserieSAT>900000102</nserieSAT></ide><det nItem=\"1\"><prod><cProd>A</cProd><CEST>1234567</CEST></prod>"
    "<imposto><ICMS><ICMS00><Orig>9</Orig><CST>00</CST></ICMS00></ICMS></imposto></det><total><vCFe>%s</vCFe></total>"
    "<obsFisco xCampo=\"a\"><xTexto>b</xTexto></obsFisco></infCFe></CFe>";

std::string Completo(const std::string& vCFe) {
  std::string s = kCompleto;
  // Replaces the two characters of the marker with the amount under test.
  s.replace(s.find("%s"), 2, vCFe);
  return s;
}

// Reading a complete document replaces the items held: two become one. Reading an input document
// appends to them: two held plus two read make four, and index 3 is the last one read. A caller
// that reuses a model for input texts has to clear it first.
TEST(CFeR, CompletoSubstituiItensEEntradaAcrescenta) {
  TCFe cfe;
  cfe.Det.New().nItem = 7;
  cfe.Det.New().nItem = 8;
  cfe.SetXMLString(Completo("1.00"));
  ASSERT_EQ(cfe.Det.Count(), 1);
  EXPECT_EQ(cfe.Det[0].nItem, 1);

  TCFe entrada;
  entrada.Det.New().nItem = 7;
  entrada.Det.New().nItem = 8;
  entrada.SetXMLString("<CFe><infCFe versaoDadosEnt=\"0.08\"><det nItem=\"1\"><prod><cProd>A</cProd></prod></det>"
                       "<det nItem=\"2\"><prod><cProd>B</cProd></prod></det><total/></infCFe></CFe>");
  ASSERT_EQ(entrada.Det.Count(), 4);
  EXPECT_EQ(entrada.Det[3].Prod.cProd, "B");
}

TEST(CFeR, ValoresDoDispositivo) {
  struct Caso {
    const char* vCFe;
    const char* esperado;
  };
  // An amount is read with either decimal sign, and a text that is no number gives zero without an
  // error.
  for (const Caso& c : {Caso{"1.234,56", "1234.56"}, Caso{"1234.56", "1234.56"}, Caso{"abc", "0"}}) {
    TCFe cfe;
    cfe.SetXMLString(Completo(c.vCFe));
    EXPECT_EQ(cfe.Total.vCFe, C(c.esperado)) << c.vCFe;
  }
  TCFe cfe;
  cfe.SetXMLString(Completo("1"));
  // An origin code outside the known ones becomes the reserved value.
  EXPECT_EQ(cfe.Det[0].Imposto.ICMS.orig, oeReservadoParaUsoFuturo);
  EXPECT_EQ(cfe.Det[0].Prod.CEST, "1234567");
  EXPECT_EQ(cfe.obsFisco.Count(), 1);
  EXPECT_EQ(cfe.InfAdic.obsFisco.Count(), 0);

  std::string sem = Completo("1");
  // 14 is the length of the origin element and 13, below, that of the version attribute. Only
  // versao goes down to 0.07, while versaoDadosEnt stays at 0.08.
  sem.erase(sem.find("<Orig>9</Orig>"), 14);
  sem.replace(sem.find("versao=\"0.08\""), 13, "versao=\"0.07\"");
  cfe.SetXMLString(sem);
  // A missing origin is read as empty, not as national.
  EXPECT_EQ(cfe.Det[0].Imposto.ICMS.orig, oeVazio);
  // The CEST and the document-level observations are still in the text, but the reader ignores
  // them because versao is below 0.08.
  EXPECT_EQ(cfe.Det[0].Prod.CEST, "");
  EXPECT_EQ(cfe.obsFisco.Count(), 0);
}

// At 0.07 the observations sit inside infAdic, and the reader fills both lists from there, so code
// can use the document's own list whatever the version.
TEST(CFeR, ObservacoesDa007FicamNasDuasListas) {
  TCFe cfe;
  cfe.SetXMLString("<CFe><infCFe versao=\"0.07\"><ide><nserieSAT>1</nserieSAT></ide><infAdic><infCpl>x</infCpl>"
                   "<obsFisco xCampo=\"c1\"><xTexto>t1</xTexto></obsFisco><obsFisco xCampo=\"c2\"><xTexto>t2</xTexto>"
                   "</obsFisco></infAdic></infCFe></CFe>");
  ASSERT_EQ(cfe.InfAdic.obsFisco.Count(), 2);
  ASSERT_EQ(cfe.obsFisco.Count(), 2);
  EXPECT_EQ(cfe.obsFisco[1].xCampo, "c2");
  EXPECT_EQ(cfe.obsFisco[1].xTexto, "t2");
}

// An item number must be an integer, unlike an amount, which falls back to zero. The failed text
// does not replace the one kept before.
TEST(CFeR, NumeroDeItemQueNaoEInteiroFalha) {
  TCFe cfe;
  const std::string antes = cfe.XMLOriginal();
  EXPECT_ANY_THROW(cfe.SetXMLString("<CFe><infCFe versaoDadosEnt=\"0.08\"><det nItem=\"x\"><prod/></det><total/>"
                                    "</infCFe></CFe>"));
  EXPECT_EQ(cfe.XMLOriginal(), antes);
}

TEST(CFeW, FormatacaoDoLeiaute) {
  TCFe cfe;
  PreencherVenda(cfe, "0.09");
  // Written as 0.80: the version is a number with two decimals, not a label.
  cfe.infCFe.versao = C("0.8");
  cfe.ide.cUF = 0;
  // The sale keeps just the nine digits, whereas the cancellation pads them with spaces to twelve.
  cfe.Emit.IE = "123.456.789";
  cfe.Emit.EnderEmit.nro = "12A";
  // The line break is dropped without a space in its place, giving "linha umlinha  dois", and the
  // double space stays.
  cfe.InfAdic.infCpl = "linha um\r\nlinha  dois";
  cfe.Det[0].Prod.EhCombustivel = true;
  cfe.Det[0].Prod.vUnCom = 5.999;
  cfe.Det[1].Prod.cEAN = "";
  TCFeW w(cfe);
  // False because of a single alert, the one for the state code; the text is written in full all
  // the same.
  EXPECT_FALSE(w.GerarXml(false));
  const std::string& xml = w.Gerador.ArquivoFormatoXML;
  for (const char* trecho : {"versao=\"0.80\"", "<IE>123456789</IE>", "<nro>12A</nro>",
                             "<infCpl>linha umlinha  dois</infCpl>", "<vUnCom>5.999</vUnCom><vProd>25.00</vProd><indRegra>T",
                             "<CNPJ>16716114000172</CNPJ>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
  EXPECT_EQ(xml.find("<cUF>"), std::string::npos);
  // An empty EAN is not replaced by a placeholder text.
  EXPECT_EQ(xml.find("SEM GTIN"), std::string::npos);
  // The writer changes the model it is given: for a fuel item it sets the truncation rule on the
  // product itself.
  EXPECT_EQ(cfe.Det[0].Prod.indRegra, irTruncamento);
  ASSERT_EQ(w.Gerador.ListaDeAlertas.size(), 1u);
  EXPECT_NE(w.Gerador.ListaDeAlertas[0].find("B02/cUF(Código IBGE da UF) - Conteúdo inválido"), std::string::npos)
      << w.Gerador.ListaDeAlertas[0];
}

TEST(CFeW, MaisDe500ItensDaoOAlertaH02) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  // Adds 499 items to the two of the reference sale, for 501 in all, one more than the limit.
  for (int i = 3; i <= 501; ++i) {
    TDetCollectionItem& d = cfe.Det.New();
    d.nItem = i;
    d.Prod = cfe.Det[0].Prod;
    d.Imposto = cfe.Det[0].Imposto;
  }
  TCFeW w(cfe);
  EXPECT_FALSE(w.GerarXml(false));
  // The limit cuts nothing off: item 501 is written, and one alert covers the excess.
  EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<det nItem=\"501\">"), std::string::npos);
  ASSERT_EQ(w.Gerador.ListaDeAlertas.size(), 1u);
  EXPECT_NE(w.Gerador.ListaDeAlertas[0].find(
                "H02/nItem(Número do item) - Número de ocorrências maior que o máximo permitido - Máximo 500"),
            std::string::npos)
      << w.Gerador.ListaDeAlertas[0];
}

TEST(CFe, DataEHoraSaoVistasDeDhEmi) {
  Tide ide;
  ide.SetdEmi(dfe::EncodeDate(2024, 6, 25));
  ide.SethEmi(dfe::EncodeTime(14, 30, 5));
  EXPECT_DOUBLE_EQ(ide.dhEmi, dfe::EncodeDateTime(2024, 6, 25, 14, 30, 5));
  // Changing the date has to keep the time already set.
  ide.SetdEmi(dfe::EncodeDate(2025, 1, 2));
  // Date and time share one double, so taking the time back out costs a little precision and exact
  // equality is not asked for.
  EXPECT_NEAR(ide.hEmi(), dfe::EncodeTime(14, 30, 5), 1e-9);
}

// ClearSessao drops what belongs to one sale, such as its number, items and payments, and keeps
// the version, the till and the issuer. Clear resets those as well and brings back the defaults:
// test environment, Simples Nacional and accent removal on.
TEST(CFe, ClearSessaoGuardaAConfiguracao) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  cfe.ClearSessao();
  EXPECT_EQ(cfe.infCFe.versao, C("0.08"));
  EXPECT_EQ(cfe.ide.numeroCaixa, 1);
  EXPECT_EQ(cfe.Emit.xNome, "Mercado Boa Vista Ltda");
  EXPECT_EQ(cfe.ide.nCFe, 0);
  EXPECT_EQ(cfe.Det.Count(), 0);
  EXPECT_EQ(cfe.Pagto.vTroco, C("0"));
  cfe.Clear();
  EXPECT_EQ(cfe.Emit.xNome, "");
  EXPECT_EQ(cfe.ide.tpAmb, taHomologacao);
  EXPECT_EQ(cfe.Emit.cRegTrib, RTSimplesNacional);
  EXPECT_TRUE(cfe.RetirarAcentos);
}

// The first call generates the text and later calls return it unchanged, so an edit made
// afterwards does not show; GerarXML writes from the current fields.
TEST(CFe, AsXMLStringGuardaOUltimoTexto) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  const std::string primeiro = cfe.AsXMLString();
  EXPECT_EQ(primeiro.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>", 0), 0u);
  cfe.Det[0].Prod.xProd = "Outro";
  EXPECT_EQ(cfe.AsXMLString(), primeiro);
}

// A declared UTF-8 text is taken as it is. Without a declaration the bytes are read as
// Windows-1252, so the single byte E9 becomes the two bytes C3 A9.
TEST(CFe, TextoUtf8DeclaradoEWindows1252) {
  TCFe utf8;
  utf8.SetXMLString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe><emit><xNome>Caf\xC3\xA9</xNome></emit>"
                    "</infCFe></CFe>");
  EXPECT_EQ(utf8.Emit.xNome, "Caf\xC3\xA9");
  TCFe cp;
  cp.SetXMLString("<CFe><infCFe><emit><xNome>Caf\xE9</xNome></emit></infCFe></CFe>");
  EXPECT_EQ(cp.Emit.xNome, "Caf\xC3\xA9");
}

}  // namespace

namespace {

// The item-tax groups, one case per row: what is set on the item and what its imposto group holds.
struct CasoImposto {
  // More than a label: GruposDeImpostoDoItem compares it for two of the rows, so renaming those
  // here changes what is checked.
  const char* nome;
  // Runs on the reference sale after the item's taxes were emptied, so it sets only what its row
  // is about. The sale is passed too because the issuer's regime decides the ICMS group.
  void (*preparar)(TCFe&, TDetCollectionItem&);
  const char* imposto;  // the whole imposto element of the item, complete layout
  const char* alerta;   // a text of the one alert expected, or empty
};

// The expected text is looked for inside the imposto element, so a row needs to give only the
// group it is about.
const CasoImposto kImpostos[] = {
    {"ICMS40", [](TCFe& c, TDetCollectionItem& d) { c.Emit.cRegTrib = RTRegimeNormal; d.Imposto.ICMS.CST = cst40; },
     "<ICMS><ICMS40><Orig>0</Orig><CST>40</CST></ICMS40></ICMS>", ""},
    {"par vazio", [](TCFe& c, TDetCollectionItem& d) { c.Emit.cRegTrib = RTRegimeNormal; d.Imposto.ICMS.CST = cst10; },
     "<ICMS></ICMS>", ""},
    {"ICMSSN102",
     [](TCFe& c, TDetCollectionItem& d) {
       // The reference sale is under the normal regime, which would ignore the CSOSN set next.
       c.Emit.cRegTrib = RTSimplesNacional;
       d.Imposto.ICMS.CSOSN = csosn102;
     },
     "<ICMS><ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>", ""},
    {"ICMSSN900",
     [](TCFe& c, TDetCollectionItem& d) {
       c.Emit.cRegTrib = RTSimplesNacional;
       d.Imposto.ICMS.CSOSN = csosn900;
       d.Imposto.ICMS.pICMS = C("7");
       d.Imposto.ICMS.vICMS = C("0.70");
     },
     "<ICMS><ICMSSN900><Orig>0</Orig><CSOSN>900</CSOSN><pICMS>7.00</pICMS><vICMS>0.70</vICMS></ICMSSN900></ICMS>", ""},
    {"servico sem valores", [](TCFe&, TDetCollectionItem& d) { d.Imposto.ISSQN.cNatOp = 1; }, "<PIS>", ""},
    {"PISQtde",
     [](TCFe&, TDetCollectionItem& d) {
       // 2 times 0.5 gives 1; quantity and unit rate are written with four decimals, the amount
       // with two.
       d.Imposto.PIS.CST = pis03;
       d.Imposto.PIS.qBCProd = C("2");
       d.Imposto.PIS.vAliqProd = C("0.5");
       d.Imposto.PIS.vPIS = C("1");
     },
     "<PIS><PISQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>1.00</vPIS></PISQtde></PIS>",
     ""},
    {"PISNT", [](TCFe&, TDetCollectionItem& d) { d.Imposto.PIS.CST = pis07; }, "<PIS><PISNT><CST>07</CST></PISNT></PIS>",
     ""},
    {"PISSN", [](TCFe&, TDetCollectionItem& d) { d.Imposto.PIS.CST = pis49; }, "<PIS><PISSN><CST>49</CST></PISSN></PIS>",
     ""},
    {"PISOutr em conflito",
     [](TCFe&, TDetCollectionItem& d) {
       // A base and a quantity together: the quantity pair is the one written, the amount that was
       // never set comes out as 0.00, and one alert reports the clash.
       d.Imposto.PIS.CST = pis99;
       d.Imposto.PIS.vBC = C("10");
       d.Imposto.PIS.qBCProd = C("1");
       d.Imposto.PIS.vAliqProd = C("1");
     },
     "<PIS><PISOutr><CST>99</CST><qBCProd>1.0000</qBCProd><vAliqProd>1.0000</vAliqProd><vPIS>0.00</vPIS></PISOutr></PIS>",
     "Q06/PISOutr(Grupo PIS outras operações) - As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG "
     "<qBCProd> e <vAliqProd>"},
    {"PISST acima de zero", [](TCFe&, TDetCollectionItem& d) { d.Imposto.PISST.vBc = C("1"); },
     "<PISST><vBC>1.00</vBC><vPIS>0.00</vPIS></PISST>", ""},
};

TEST(CFeW, GruposDeImpostoDoItem) {
  for (const CasoImposto& c : kImpostos) {
    SCOPED_TRACE(c.nome);
    TCFe cfe;
    PreencherVenda(cfe, "0.08");
    // Index 1 is the service, the item numbered 2, which the search below relies on.
    TDetCollectionItem& d = cfe.Det[1];
    d.Imposto = TImposto();
    c.preparar(cfe, d);
    TCFeW w(cfe);
    w.GerarXml(false);
    const std::string& xml = w.Gerador.ArquivoFormatoXML;
    // The search starts at the second det, because the first item has an imposto element of its
    // own that would be found first.
    const auto ini = xml.find("<imposto>", xml.find("<det nItem=\"2\">"));
    const std::string imposto = xml.substr(ini, xml.find("</imposto>", ini) - ini);
    EXPECT_NE(imposto.find(c.imposto), std::string::npos) << imposto;
    // An item with a cNatOp but no service values gets neither group, which a search for the
    // expected text alone would not reveal.
    if (std::string(c.nome) == "servico sem valores") {
      EXPECT_EQ(imposto.find("<ICMS>"), std::string::npos);
      EXPECT_EQ(imposto.find("<ISSQN>"), std::string::npos);
    }
    // The PISST group appears only once one of its values is above zero, so every other row must
    // be without it.
    if (std::string(c.nome) != "PISST acima de zero") EXPECT_EQ(imposto.find("<PISST>"), std::string::npos);
    std::string alertas;
    for (const std::string& a : w.Gerador.ListaDeAlertas) alertas += a + "\n";
    // A row that expects an alert must get exactly one; a row with an empty text must get none.
    if (*c.alerta) {
      ASSERT_EQ(w.Gerador.ListaDeAlertas.size(), 1u) << alertas;
      EXPECT_NE(alertas.find(c.alerta), std::string::npos) << alertas;
    } else {
      EXPECT_TRUE(w.Gerador.ListaDeAlertas.empty()) << alertas;
    }
  }
}

}  // namespace

namespace {

// An empty name makes SaveToFile return true and leaves NomeArquivo empty. A real name is
// remembered by the model that saved and by the one that loaded, and both hold the same text.
TEST(CFe, ArquivoGravadoELidoDeVolta) {
  const std::string pasta = testing::TempDir();
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  EXPECT_TRUE(cfe.SaveToFile(""));
  EXPECT_EQ(cfe.NomeArquivo, "");

  const std::string arquivo = pasta + "/cfe-ida-e-volta.xml";
  ASSERT_TRUE(cfe.SaveToFile(arquivo));
  EXPECT_EQ(cfe.NomeArquivo, arquivo);
  TCFe lido;
  ASSERT_TRUE(lido.LoadFromFile(arquivo));
  EXPECT_EQ(lido.NomeArquivo, arquivo);
  EXPECT_EQ(lido.XMLOriginal(), cfe.XMLOriginal());
  EXPECT_EQ(lido.Total.vCFe, C("74"));

  TCFe outro;
  // A load that fails throws and must not leave the missing file's name in the model.
  EXPECT_ANY_THROW(outro.LoadFromFile(pasta + "/nao-existe.xml"));
  EXPECT_EQ(outro.NomeArquivo, "");
}

}  // namespace
