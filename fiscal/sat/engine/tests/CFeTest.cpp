/*
 * Tests the CF-e model, its writer and its reader on one sample sale filled in by PreencherVenda.
 * The sale is written in the complete layout or with the application's fields only, then compared
 * as text, read back into a new model, or validated against the XSD schema. Its values agree with
 * one another and are chosen to exercise padding, accents and punctuation, so a change to the
 * sample can break the expected fragments further down.
 */
#include "fiscal/engine/ssl/DFeSSL.h"
#include "fiscal/sat/engine/CFe.h"
#include "fiscal/sat/engine/CFeW.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using qv::data::Currency;
using namespace sat;

// Dereferences the parse result unchecked, so it is meant for well-formed literals only.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// A sale of goods and one of services, as the device returns it once issued.
void PreencherVenda(TCFe& cfe, const char* versao) {
  cfe.infCFe.versao = C(versao);
  cfe.infCFe.versaoDadosEnt = C(versao);
  cfe.infCFe.versaoSB = 10000;
  // Stored without the "CFe" prefix, which the writer puts in front for the Id attribute. The
  // state 35, the issuer's CNPJ, model 59, serial 900000102 and number 123 set below reappear
  // inside it.
  cfe.infCFe.ID = "35240611222333000181599000001020001234567890";
  Tide& ide = cfe.ide;
  ide.cUF = 35;
  ide.cNF = 123456;
  ide.modelo = 59;
  ide.nserieSAT = 900000102;
  ide.nCFe = 123;
  // Date and time fill the two halves of the same dhEmi and come out as 20240625 and 143005.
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
  // The number "7" and the postal code 1310100 are short on purpose: the complete layout must
  // write "007" and "01310100".
  e.EnderEmit = {"Rua das Flores", "7", "Loja 2", "Centro", "Sao Paulo", 1310100};
  // The dots must disappear in the XML, which is expected to hold 111111111111.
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
  // The accent tests the text conversion: the round trip expects "Cafe" after reading back.
  i1.Prod.xProd = "Café torrado 500 g";
  i1.Prod.NCM = "09012100";
  i1.Prod.CFOP = "5102";
  i1.Prod.uCom = "UN";
  i1.Prod.qCom = C("2");
  i1.Prod.vUnCom = 12.5;
  i1.Prod.vProd = C("25");
  i1.Prod.vDesc = C("1");
  // 25 less the discount of 1 gives 24, the base of the taxes below: 18% is 4.32 of ICMS, and
  // 0.0165 x 24 = 0.396 rounds to 0.40 of PIS.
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

  // The service line has ISSQN instead of ICMS: 5% of 50 is 2.50. It has no NCM, which the schema
  // test adds for itself.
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

  cfe.Total.ICMSTot.vICMS = C("4.32");
  cfe.Total.ICMSTot.vProd = C("25");
  cfe.Total.ICMSTot.vDesc = C("1");
  cfe.Total.ICMSTot.vPIS = C("0.40");
  // The goods at 24 plus the service at 50. The card pays 80, hence the change of 6.
  cfe.Total.vCFe = C("74");
  cfe.Total.ISSQNtot.vBC = C("50");
  cfe.Total.ISSQNtot.vISS = C("2.50");
  cfe.Total.vCFeLei12741 = C("3.45");
  TMPCollectionItem& mp = cfe.Pagto.New();
  mp.cMP = mpCartaodeCredito;
  mp.vMP = C("80");
  mp.cAdmC = 5;
  cfe.Pagto.vTroco = C("6");
  // The double space is deliberate: the complete layout must keep it.
  cfe.InfAdic.infCpl = "Volte  sempre";
}

// One run of the round trip: the layout version, and whether only the application's fields are
// written.
struct Caso {
  const char* versao;
  bool apenasAplicacao;
};

class CFeIdaEVolta : public testing::TestWithParam<Caso> {};

// A sale built in code, written, read back into a fresh model and written again gives the same bytes.
TEST_P(CFeIdaEVolta, LidoDeVoltaEscreveOsMesmosBytes) {
  const Caso caso = GetParam();
  TCFe origem;
  PreencherVenda(origem, caso.versao);
  const std::string xml = origem.GerarXML(caso.apenasAplicacao);

  // The input layout does not carry the issuer's regime: the component sets it from its configuration.
  TCFe lido;
  lido.Emit.cRegTrib = RTRegimeNormal;
  lido.SetXMLString(xml);
  // The model must keep the text it was given byte for byte.
  EXPECT_EQ(lido.XMLOriginal(), xml);
  // Stops the test here if the count is wrong, since the next line indexes the first item.
  ASSERT_EQ(lido.Det.Count(), 2);
  EXPECT_EQ(lido.Det[0].Prod.xProd, "Cafe torrado 500 g");
  // Calls GerarXML because AsXMLString would just return the stored input and the comparison would
  // prove nothing.
  EXPECT_EQ(lido.GerarXML(caso.apenasAplicacao), xml);
}

// Four layout versions, each in the complete and the application-only form, make eight runs.
INSTANTIATE_TEST_SUITE_P(Layouts, CFeIdaEVolta,
                         testing::Values(Caso{"0.07", false}, Caso{"0.08", false}, Caso{"0.09", false},
                                         Caso{"0.10", false}, Caso{"0.07", true}, Caso{"0.08", true},
                                         Caso{"0.09", true}, Caso{"0.10", true}));

// Checks fixed widths and formats piece by piece: version 10000 becomes "010000", cash register 1
// becomes "001", card administrator 5 becomes "005" and a rate of 5 becomes "005.00".
TEST(CFeW, CompletoFormataComoODispositivo) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  TCFeW w(cfe);
  // On failure the first alert is shown; the list is tested for emptiness because front() on an
  // empty one is undefined.
  EXPECT_TRUE(w.GerarXml(false)) << (w.Gerador.ListaDeAlertas.empty() ? "" : w.Gerador.ListaDeAlertas.front());
  const std::string& xml = w.Gerador.ArquivoFormatoXML;
  for (const char* trecho :
       {"<CFe><infCFe versao=\"0.08\" versaoDadosEnt=\"0.08\" versaoSB=\"010000\" "
        "Id=\"CFe35240611222333000181599000001020001234567890\">",
        "<numeroCaixa>001</numeroCaixa>", "<cAdmC>005</cAdmC>", "<nro>007</nro>", "<CEP>01310100</CEP>",
        "<IE>111111111111</IE>", "<dEmi>20240625</dEmi><hEmi>143005</hEmi>", "<vAliq>005.00</vAliq>",
        "<cNatOp>01</cNatOp>", "<infCpl>Volte  sempre</infCpl>", "<ICMS00><Orig>0</Orig><CST>00</CST>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
  EXPECT_EQ(w.ObterNomeArquivo(), "35240611222333000181599000001020001234567890-cfe.xml");
}

// The sample fills in totals, change and item taxes, so their absence shows that the writer leaves
// them out rather than that they were never set. The version appears only as versaoDadosEnt, and
// the CNPJ comes straight after the ide tag.
TEST(CFeW, EntradaTemSoOsCamposDoAplicativo) {
  TCFe cfe;
  PreencherVenda(cfe, "0.07");
  const std::string xml = cfe.GerarXML(true);
  EXPECT_NE(xml.find("<CFe><infCFe versaoDadosEnt=\"0.07\"><ide><CNPJ>16716114000172</CNPJ><signAC>"),
            std::string::npos)
      << xml;
  for (const char* ausente : {"<ICMSTot>", "<vCFe>", "<ISSQNtot>", "<vTroco>", "<Signature", "<vProd>", "<vICMS>"})
    EXPECT_EQ(xml.find(ausente), std::string::npos) << ausente;
}

// Both spellings of the prefix must be removed, leaving the bare 44-digit key in the model.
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
  // A missing schema file ends the test at once with its path, instead of as a validation error
  // for every version.
  ASSERT_TRUE(std::filesystem::exists(esquema)) << esquema;
  for (const char* versao : {"0.07", "0.08", "0.09", "0.10"}) {
    TCFe cfe;
    PreencherVenda(cfe, versao);
    // Gives the service line the NCM that the shared sample leaves empty.
    cfe.Det[1].Prod.NCM = "99";
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    std::string erro;
    const std::string xml = cfe.GerarXML(false);
    EXPECT_TRUE(ssl.Validar(xml, esquema, erro)) << versao << ": " << erro << "\n" << xml;
    // The sample sets no cANP, so not even an empty tag may be written.
    EXPECT_EQ(xml.find("<cANP>"), std::string::npos) << versao;
  }
}

TEST(CFeSchema, EsquemaRecusaUmCFeSemTotal) {
  TCFe cfe;
  PreencherVenda(cfe, "0.08");
  std::string xml = cfe.GerarXML(false);
  const auto a = xml.find("<vCFe>");
  // Removes the element from its opening tag through its closing one; 7 is the length of
  // "</vCFe>". The search text ends in ">", so it does not match vCFeLei12741.
  xml.erase(a, xml.find("</vCFe>") + 7 - a);
  TDFeSSL ssl;
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  std::string erro;
  EXPECT_FALSE(ssl.Validar(xml, std::string(QV_CFE_SCHEMAS) + "/CFe.xsd", erro));
  // The message must name the missing element, so a refusal for some unrelated reason does not
  // pass.
  EXPECT_NE(erro.find("vCFe"), std::string::npos) << erro;
}

}  // namespace
