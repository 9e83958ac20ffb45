// Sales built in code against golden files written by hand from the layout: the bytes of each layout
// and the exact list of alerts the writer raises.
#include "engines/core/ssl/DFeSSL.h"
#include "engines/sat/CFe.h"
#include "engines/sat/CFeW.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace golden_teste {

using namespace sat;
using qv::data::Currency;

// The text must parse, as the result is dereferenced directly.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// Reads in binary so that line ends are compared as stored. A missing file fails the expectation
// with its name, but the test goes on with an empty string and the comparison fails as well.
std::string LerGolden(const std::string& nome) {
  std::ifstream in(std::string(QV_SAT_DADOS) + "/golden/" + nome, std::ios::binary);
  EXPECT_TRUE(in) << nome;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends an item and numbers it by the count after the insertion, so the first is 1. No discount
// is modelled: vItem takes the same amount as vProd. Callers finish filling the returned item
// before they add the next one.
TDetCollectionItem& Item(TCFe& cfe, const char* cProd, const char* cEAN, const char* xProd, const char* NCM,
                         const char* CFOP, const char* uCom, const char* qCom, double vUnCom, const char* vProd) {
  TDetCollectionItem& d = cfe.Det.New();
  d.nItem = cfe.Det.Count();
  d.Prod.cProd = cProd;
  d.Prod.cEAN = cEAN;
  d.Prod.xProd = xProd;
  d.Prod.NCM = NCM;
  d.Prod.CFOP = CFOP;
  d.Prod.uCom = uCom;
  d.Prod.qCom = C(qCom);
  d.Prod.vUnCom = vUnCom;
  d.Prod.vProd = C(vProd);
  d.Prod.vItem = C(vProd);
  return d;
}

// Layout 0.10 under the normal regime, one item for each row of the item-tax table and the
// formatting rows of the layout.
void Venda010(TCFe& cfe) {
  // The versions are plain decimals: 0.8 is written as 0.80, not 0.08, while 0.10 counts as later
  // than 0.09.
  cfe.infCFe.versao = C("0.8");
  cfe.infCFe.versaoDadosEnt = C("0.10");
  cfe.infCFe.versaoSB = 10000;
  cfe.infCFe.ID = "35240611222333000181599000001020001234567891";
  Tide& ide = cfe.ide;
  // A state code of zero is left out of the XML and raises an alert, which brings the alert file
  // into play for this sale.
  ide.cUF = 0;
  ide.cNF = 123456;
  ide.modelo = 59;
  ide.nserieSAT = 12345;
  ide.nCFe = 123;
  ide.dhEmi = dfe::EncodeDate(2024, 6, 25);  // midnight: no hEmi
  ide.cDV = 0;
  ide.tpAmb = taHomologacao;
  ide.CNPJ = "16716114000172";
  ide.signAC = std::string(344, 'S');
  ide.assinaturaQRCODE = std::string(344, 'Q');
  ide.numeroCaixa = 1;
  TEmit& e = cfe.Emit;
  e.CNPJ = "11222333000181";
  e.xNome = "Mercado Boa Vista Ltda";
  e.EnderEmit = {"Rua das Flores", "7", "", "Centro", "Sao Paulo", 1310100};
  e.IE = "123.456.789";
  e.IM = "12345";
  e.cRegTrib = RTRegimeNormal;
  e.cRegTribISSQN = RTISSMicroempresaMunicipal;
  e.indRatISSQN = irNao;
  cfe.Dest = {"11144477735", "Maria da Silva"};
  cfe.Entrega = {"Rua B", "12A", "", "Centro", "Sao Paulo", "SP"};

  // Taxed by rate on a base of 25: 18% gives 4.50 of ICMS, 0.65% gives 0.1625, held as 0.16, and
  // 3% gives 0.75. The last two fields, for taxing by quantity, stay empty.
  TDetCollectionItem& i1 = Item(cfe, "A1", "7891000100103", "Cafe torrado", "09012100", "5102", "UN", "2", 12.5, "25");
  i1.Imposto.ICMS = {oeNacional, cst00, csosnVazio, C("18"), C("4.50")};
  i1.Imposto.PIS = {pis01, C("25"), C("0.65"), C("0.16"), {}, {}};
  i1.Imposto.COFINS = {cof01, C("25"), C("3"), C("0.75"), {}, {}};

  // Taxed by quantity, with base and percentage empty: 2 times 0.10 gives 0.20 of PIS, and 0.5
  // times 2 gives 1 of COFINS.
  TDetCollectionItem& i2 = Item(cfe, "A2", "", "Agua mineral", "22011000", "5405", "UN", "1", 5.99, "5.99");
  i2.Imposto.ICMS = {oeNacional, cst60, csosnVazio, {}, {}};
  i2.Imposto.PIS = {pis03, {}, {}, C("0.20"), C("2"), C("0.10")};
  i2.Imposto.COFINS = {cof03, {}, {}, C("1"), C("0.5"), C("2")};

  // Only the codes are set. Under the normal regime CST 10 has no ICMS subgroup of its own and
  // gives an empty ICMS pair.
  TDetCollectionItem& i3 = Item(cfe, "A3", "7891000200207", "Refrigerante", "22021000", "5405", "UN", "1", 7, "7");
  i3.Imposto.ICMS.CST = cst10;
  i3.Imposto.PIS.CST = pis04;
  i3.Imposto.COFINS.CST = cof06;

  // A service: 5% of 50 is 2.50 of ISSQN, and the ISSQN group takes the place of ICMS.
  TDetCollectionItem& i4 = Item(cfe, "S1", "", "Instalacao", "99", "5933", "SV", "1", 50, "50");
  i4.Imposto.ISSQN = {{}, C("50"), C("5"), C("2.50"), 3550308, "14.01", "", 1, iiNao};
  i4.Imposto.PIS.CST = pis49;
  i4.Imposto.COFINS.CST = cof49;

  // A service with nothing but its cNatOp, for which neither an ISSQN nor an ICMS group is
  // written.
  TDetCollectionItem& i5 = Item(cfe, "S2", "", "Visita", "99", "5933", "SV", "1", 10, "10");
  i5.Imposto.ISSQN.cNatOp = 1;
  // Filled both by rate and by quantity, which the layout does not allow together: the writer
  // keeps the quantity pair and raises an alert.
  i5.Imposto.PIS = {pis99, C("10"), C("0.65"), C("0.10"), C("1"), C("0.1")};
  i5.Imposto.PISST = {C("10"), C("0.65"), {}, {}, C("0.07")};
  i5.Imposto.COFINS = {cof99, C("10"), C("3"), C("0.30"), {}, {}};

  TDetCollectionItem& i6 =
      Item(cfe, "GC", "7891000300306", "Gasolina comum", "27101259", "5656", "L", "10.5", 5.999, "62.99");
  // Marking the item as fuel makes the writer use the truncation rule, indRegra T. The unit price
  // of 5.999 keeps its third decimal.
  i6.Prod.EhCombustivel = true;
  i6.Imposto.ICMS = {oeNacional, cst20, csosnVazio, C("25"), C("15.75")};
  i6.Imposto.PIS = {pis05, C("62.99"), C("0.65"), C("0.41"), {}, {}};
  i6.Imposto.COFINS.CST = cof07;

  TTotal& t = cfe.Total;
  // Set by hand from the items, since nothing here sums them: ICMS is 4.50 + 15.75 = 20.25 and
  // COFINS is 0.75 + 1.00 + 0.30 = 2.05. The sale total is 160.97 less the subtotal discount of 1,
  // which is 159.97, and the payment below matches it.
  t.ICMSTot = {C("20.25"), C("160.97"), {}, C("0.94"), C("2.05"), C("0.07"), {}, {}};
  t.vCFe = C("159.97");
  t.ISSQNtot = {C("50"), C("2.50"), {}, {}, {}, {}};
  t.DescAcrEntr.vDescSubtot = C("1");
  t.vCFeLei12741 = C("3.45");
  TMPCollectionItem& mp = cfe.Pagto.New();
  mp = {mpCartaodeCredito, C("159.97"), 5, "A1"};
  // The double space and the line break exercise the text rules: the writer keeps repeated spaces
  // and drops line breaks.
  cfe.InfAdic.infCpl = "Volte  sempre\nobrigado";
  cfe.obsFisco.New() = {"lei", "12741"};
}

// A Simples Nacional bakery in layouts 0.07 to 0.09: the CSOSN subgroups and the pair without one,
// PISOutr by its rate, a registration with dots, a blank municipal one, CEST from 0.08, the
// card's authorisation from 0.09 and the observations moving out of infAdic from 0.08.
void Simples(TCFe& cfe, const char* versao) {
  // Both version fields get the same value, so one builder serves every Simples case. Fields that
  // a version does not know are filled all the same, and the golden files show whether the writer
  // leaves them out.
  cfe.infCFe.versao = C(versao);
  cfe.infCFe.versaoDadosEnt = C(versao);
  cfe.infCFe.versaoSB = 10000;
  cfe.infCFe.ID = "35240711222333000181599000001020000070000073";
  Tide& ide = cfe.ide;
  ide.cUF = 35;
  ide.cNF = 654321;
  ide.modelo = 59;
  ide.nserieSAT = 900000102;
  ide.nCFe = 7;
  ide.dhEmi = dfe::EncodeDateTime(2024, 7, 1, 9, 15, 0);
  ide.cDV = 3;
  ide.tpAmb = taProducao;
  ide.CNPJ = "16716114000172";
  ide.signAC = std::string(344, 'S');
  ide.assinaturaQRCODE = std::string(344, 'Q');
  ide.numeroCaixa = 2;
  TEmit& e = cfe.Emit;
  e.CNPJ = "11222333000181";
  e.xNome = "Padaria Boa Vista ME";
  e.xFant = "Padaria BV";
  e.EnderEmit = {"Rua das Flores", "120", "Fundos", "Centro", "Sao Paulo", 1310100};
  e.IE = "111.111.111.119";
  e.IM = "  ";
  e.cRegTrib = RTSimplesNacional;
  e.cRegTribISSQN = RTISSMicroempresaMunicipal;
  e.indRatISSQN = irNao;

  TDetCollectionItem& i1 = Item(cfe, "P1", "", "Pao frances", "", "5102", "UN", "4", 1.25, "5");
  i1.Prod.CEST = "1700100";
  i1.Prod.obsFiscoDet.New() = {"Cod.Balanca", "77"};
  i1.Imposto.ICMS.CSOSN = csosn102;
  i1.Imposto.PIS.CST = pis49;
  i1.Imposto.COFINS.CST = cof49;
  TDetCollectionItem& i2 = Item(cfe, "P2", "", "Bolo de milho", "19059090", "5102", "UN", "1", 10, "10");
  // Holds a CST and a CSOSN together. The issuer's regime decides which one counts, and under
  // Simples Nacional it is the CSOSN. The tax is 4% of 10, or 0.40.
  i2.Imposto.ICMS = {oeEstrangeiraAdquiridaBrasil, cst00, csosn900, C("4"), C("0.40")};
  i2.Imposto.PIS.CST = pis49;
  i2.Imposto.COFINS.CST = cof49;
  TDetCollectionItem& i3 = Item(cfe, "P3", "", "Cafe coado", "", "5102", "UN", "1", 5, "5");
  i3.Imposto.ICMS.CSOSN = csosn101;
  // Only the rate pair is filled, so this PISOutr raises no conflict: 0.65% of 5 is 0.0325, held
  // as 0.03.
  i3.Imposto.PIS = {pis99, C("5"), C("0.65"), C("0.03"), {}, {}};
  i3.Imposto.COFINS.CST = cof49;
  i3.infAdProd = "Copo 200 ml";

  // The products sum to 5 + 10 + 5 = 20; the ICMS comes from the second item alone and the PIS
  // from the third.
  cfe.Total.ICMSTot = {C("0.40"), C("20"), {}, C("0.03"), {}, {}, {}, {}};
  cfe.Total.vCFe = C("20");
  TMPCollectionItem& mp = cfe.Pagto.New();
  // A cash payment that carries an authorisation text all the same; the golden files fix what
  // becomes of it in each version.
  mp = {mpDinheiro, C("20"), 0, "X9"};
  cfe.InfAdic.infCpl = "Obrigado";
  (cfe.infCFe.versaoDadosEnt > C("0.07") ? cfe.obsFisco : cfe.InfAdic.obsFisco).New() = {"campo", "texto"};
}

// One sale in one layout. The name is the base of both golden files, .xml and .alertas, and also
// of the test's own name.
struct Caso {
  const char* nome;
  std::function<void(TCFe&)> preencher;
  bool apenasAplicacao;
};

class CFeGolden : public testing::TestWithParam<Caso> {};

// Writes the sale twice: through TCFeW to get at the alerts, which GerarXML does not return, and
// then through the model to get the final text with its XML declaration.
TEST_P(CFeGolden, BytesEAlertasDoArquivoDeReferencia) {
  const Caso& caso = GetParam();
  TCFe cfe;
  caso.preencher(cfe);
  TCFeW w(cfe);
  w.GerarXml(caso.apenasAplicacao);
  std::string alertas;
  // One alert to a line, in the order raised, so a changed order fails as well as a changed text.
  // A sale without alerts needs an empty .alertas file.
  for (const std::string& a : w.Gerador.ListaDeAlertas) alertas += a + "\n";
  EXPECT_EQ(alertas, LerGolden(std::string(caso.nome) + ".alertas"));

  const std::string xml = cfe.GerarXML(caso.apenasAplicacao);
  EXPECT_EQ(xml, LerGolden(std::string(caso.nome) + ".xml"));

  TDFeSSL ssl;
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  std::string erro;
  // The input layout has a schema of its own; the complete one would not describe it.
  const char* esquema = caso.apenasAplicacao ? "/CFeEntrada.xsd" : "/CFe.xsd";
  EXPECT_TRUE(ssl.Validar(xml, std::string(QV_CFE_SCHEMAS) + esquema, erro)) << erro;
  // A second opinion from a separate tool, and on the golden file, not on the generated text, so a
  // mistake made while editing a golden file by hand is caught too. A missing xmllint also gives a
  // nonzero status and fails.
  EXPECT_EQ(std::system(("xmllint --noout --schema " + std::string(QV_CFE_SCHEMAS) + esquema + " " +
                         std::string(QV_SAT_DADOS) + "/golden/" + caso.nome + ".xml >/dev/null 2>&1")
                            .c_str()),
            0);
}

// Every version is run in both layouts, because fields come and go by version and by layout
// independently.
INSTANTIATE_TEST_SUITE_P(Vendas, CFeGolden,
                         testing::Values(Caso{"venda-0.10-completo", Venda010, false},
                                         Caso{"venda-0.10-entrada", Venda010, true},
                                         Caso{"simples-0.07-completo", [](TCFe& c) { Simples(c, "0.07"); }, false},
                                         Caso{"simples-0.07-entrada", [](TCFe& c) { Simples(c, "0.07"); }, true},
                                         Caso{"simples-0.08-completo", [](TCFe& c) { Simples(c, "0.08"); }, false},
                                         Caso{"simples-0.08-entrada", [](TCFe& c) { Simples(c, "0.08"); }, true},
                                         Caso{"simples-0.09-completo", [](TCFe& c) { Simples(c, "0.09"); }, false},
                                         Caso{"simples-0.09-entrada", [](TCFe& c) { Simples(c, "0.09"); }, true}),
                         [](const testing::TestParamInfo<Caso>& i) {
                           // GoogleTest takes only letters, digits and underscores in a parameter
                           // name, so "venda-0.10-completo" becomes "venda_0_10_completo".
                           std::string n = i.param.nome;
                           for (char& c : n)
                             if (c == '-' || c == '.') c = '_';
                           return n;
                         });

// A registration without digits is written as an empty pair and raises no alert, as the layout
// rules say; the schema refuses it, as the device would.
TEST(CFeGolden, InscricaoSemDigitosDaUmParVazioQueOEsquemaRecusa) {
  TCFe cfe;
  Simples(cfe, "0.09");
  // No digit is left once the text is reduced to its digits, which is what empties the pair.
  cfe.Emit.IE = "ISENTO";
  TCFeW w(cfe);
  // GerarXml returns true when it raised no alert.
  EXPECT_TRUE(w.GerarXml(false)) << testing::PrintToString(w.Gerador.ListaDeAlertas);
  const std::string xml = w.Gerador.ArquivoFormatoXML;
  std::string golden = LerGolden("simples-0.09-completo.xml");
  // 21 is the length of the element with its twelve digits; the rest of the golden file must still
  // match byte for byte.
  golden.replace(golden.find("<IE>111111111119</IE>"), 21, "<IE></IE>");
  // The writer's own text has no XML declaration, unlike the golden file, so it is added before
  // comparing.
  EXPECT_EQ(qv::text::ComDeclaracaoXml(xml), golden);
  TDFeSSL ssl;
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  std::string erro;
  EXPECT_FALSE(ssl.Validar(xml, std::string(QV_CFE_SCHEMAS) + "/CFe.xsd", erro));
  // The message has to name the tag, or a refusal for some other reason would pass as this one.
  EXPECT_NE(erro.find("IE"), std::string::npos) << erro;
}

}  // namespace golden_teste
