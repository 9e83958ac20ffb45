/*
 * Checks the INI form of an NF-e in both directions. The round-trip tests build a note in code,
 * generate its XML, write it as INI, load that text into the same component and compare the XML of
 * the note read with the first one. Other tests feed hand-written INI text to LerArqIni to pin
 * down what the reader accepts: older section and key names, defaults, gaps in numbered sections
 * and malformed values. LoadFromIni puts the note it reads at the end of the component's list,
 * which is why the tests look for it at Count() - 1.
 */
#include "engines/nfe/NFeIni.h"

#include "engines/core/DFeException.h"
#include "engines/nfe/tests/MotorNFeTestUtil.h"
#include "tests/support/LocaleBrasil.h"

#include <gtest/gtest.h>

namespace nfe::teste_ini {

using namespace nfe::teste;

// Googletest builds a new fixture for each test, so each one starts with its own component and no
// notes left from another.
class IniNFe : public ::testing::Test {
 protected:
  void SetUp() override { ConfigurarComponente(c); }

  // A document with references, transport, billing, several items and observations.
  NotaFiscal& Completa() {
    NotaFiscal& nota = NovaNota(c, 55, 3);
    TNFe& n = nota.NFe();
    PreencherTransporteCobrancaReferencias(n);
    // The extras are spread over the items: item 1 stays plain, item 2 gets the NVE code and a
    // lot, item 3 the IPI and the item's observation. A value read into the wrong item then shows
    // up in the XML comparison.
    n.Det[1].Prod.NVE.New().NVE = "AA0001";
    n.Det[1].Prod.rastro.New().nLote = "LOTE1";
    n.Det[1].Prod.rastro[0].qLote = Currency::FromDouble(3.5);
    n.Det[1].Prod.rastro[0].dFab = dfe::EncodeDate(2024, 1, 2);
    n.Det[1].Prod.rastro[0].dVal = dfe::EncodeDate(2025, 1, 2);
    n.Det[2].Imposto.IPI.cEnq = "999";
    n.Det[2].Imposto.IPI.CST = TpcnCstIpi::ipi50;
    n.Det[2].Imposto.IPI.vBC = Currency::FromDouble(100.25);
    n.Det[2].Imposto.IPI.pIPI = Currency::FromInt(10);
    // 10 % of 100.25 is 10.025, rounded up to 10.03.
    n.Det[2].Imposto.IPI.vIPI = Currency::FromDouble(10.03);
    n.Det[2].obsCont.xCampo = "CAMPO";
    n.Det[2].obsCont.xTexto = "TEXTO DO ITEM";
    n.autXML.New().CNPJCPF = kCPFDest;
    n.InfAdic.obsCont.New().xCampo = "PEDIDO";
    n.InfAdic.obsCont[0].xTexto = "123";
    n.pag.vTroco = Currency::FromDouble(9.75);
    // GerarNFeIni refuses a note whose access key is not valid, as EntradaInvalidaEChaveInvalida
    // shows, so the writing tests here generate the XML before the INI.
    nota.GerarXML();
    return nota;
  }

  TMotorNFe c;
};

TEST_F(IniNFe, EscritaELeituraDevolvemOMesmoDocumento) {
  NotaFiscal& original = Completa();
  const std::string ini = original.GerarNFeIni();
  ASSERT_FALSE(ini.empty());
  EXPECT_NE(ini.find("[Identificacao]\r\n"), std::string::npos);
  // References are numbered in the order they were added, and
  // PreencherTransporteCobrancaReferencias adds the ECF one sixth.
  EXPECT_NE(ini.find("[NFRef006]\r\nTipo=ECF\r\n"), std::string::npos);
  EXPECT_NE(ini.find("tpemis=1\r\n"), std::string::npos);
  // Decimals are written with a comma, whereas the XML has a point.
  EXPECT_NE(ini.find("vNF=100,25\r\n"), std::string::npos);
  // The text ends with a line break, yet no blank line stands between sections; both are part of
  // the exact form.
  EXPECT_EQ(ini.substr(ini.size() - 2), "\r\n");
  EXPECT_EQ(ini.find("\r\n\r\n"), std::string::npos);

  ASSERT_TRUE(c.NotasFiscais().LoadFromIni(ini));
  NotaFiscal& lida = c.NotasFiscais()[c.NotasFiscais().Count() - 1];
  // Not carried back by the format: the model of an ECF reference.
  original.NFe().Ide.NFref[5].RefECF.modelo = static_cast<TpcnECFModRef>(0);
  // The original is generated again here because its ECF model was just cleared; its earlier XML
  // would still hold the model and differ.
  EXPECT_EQ(lida.XMLOriginal(), original.GerarXML());
  EXPECT_EQ(lida.NFe().infNFe.ID, original.NFe().infNFe.ID);
  EXPECT_EQ(lida.NFe().pag.vTroco, Currency::FromDouble(9.75));
  EXPECT_EQ(lida.NFe().Det[1].Prod.rastro[0].nLote, "LOTE1");
}

// Import, export, vehicle, fuel, presumed credit and sugar cane, each in a form the reader has to
// bring back whole: two declarations with additions, a third-party import, fuel with every sub-group.
TEST_F(IniNFe, GruposDeImportacaoExportacaoVeiculoCombustivelCreditoECana) {
  // Item 1 carries the import, export, vehicle and credit groups and item 2 the fuel, so the item
  // number inside each section name is tested with both 001 and 002.
  NotaFiscal& original = NovaNota(c, 55, 2);
  TNFe& n = original.NFe();
  TProd& p = n.Det[0].Prod;
  TDICollectionItem& d1 = p.DI.New();
  d1.nDi = "2401234567";
  d1.dDi = dfe::EncodeDate(2024, 3, 4);
  d1.xLocDesemb = "SANTOS";
  d1.UFDesemb = "SP";
  d1.dDesemb = dfe::EncodeDate(2024, 3, 6);
  d1.cExportador = "EXP1";
  d1.vAFRMM = Currency::FromDouble(12.34);
  d1.adi.New().nAdicao = 1;
  d1.adi[0].nSeqAdi = 1;
  d1.adi[0].cFabricante = "FAB1";
  d1.adi[0].vDescDI = Currency::FromDouble(1.5);
  d1.adi.New().nAdicao = 2;
  // Deliberately not 2, the position of this addition. The reader falls back to the position when
  // nSeqAdi is absent, so just an odd value proves that the written one was read.
  d1.adi[1].nSeqAdi = 7;
  d1.adi[1].nDraw = "20240000001";
  TDICollectionItem& d2 = p.DI.New();
  d2.nDi = "2409999999";
  // Road transport and a third-party import make the writer take the other branch for both fields:
  // no vAFRMM line, but the CNPJ of the third party after tpIntermedio. The first declaration
  // leaves both at their defaults and gets the opposite.
  d2.tpViaTransp = TpcnTipoViaTransp::tvRodoviaria;
  d2.tpIntermedio = TpcnTipoIntermedio::tiContaOrdem;
  d2.CNPJ = "11222333000181";
  d2.UFTerceiro = "RJ";
  d2.cExportador = "EXP2";
  d2.adi.New().nAdicao = 3;
  d2.adi[0].nSeqAdi = 1;
  d2.adi[0].cFabricante = "FAB2";
  p.detExport.New().nDraw = "20230000002";
  p.detExport[0].nRE = "123456789012";
  p.detExport[0].chNFe = std::string(44, '3');
  p.detExport[0].qExport = Currency::FromDouble(2.5);
  p.CredPresumido.New().cCredPresumido = "SP000001";
  // More than four decimal places on purpose, so a passage through a four-place amount would lose
  // digits and fail the comparison made after reading.
  p.CredPresumido[0].pCredPresumido = 1.23456;
  p.CredPresumido[0].vCredPresumido = 0.1234567;
  TveicProd& v = p.veicProd;
  v.tpOP = TpcnTipoOperacao::toFaturamentoDireto;
  v.chassi = "9BWZZZ377VT004251";
  v.cCor = "01";
  v.xCor = "BRANCO";
  v.pot = "100";
  v.Cilin = "1600";
  v.pesoL = "1000";
  v.pesoB = "1100";
  v.nSerie = "S1";
  v.tpComb = "16";
  v.nMotor = "M1";
  v.CMT = "1500";
  v.dist = "2500";
  v.anoMod = 2024;
  v.anoFab = 2023;
  v.tpPint = "S";
  v.tpVeic = 6;
  v.espVeic = 1;
  v.VIN = "R";
  v.condVeic = TpcnCondicaoVeiculo::cvInacabado;
  v.cMod = "123456";
  v.cCorDENATRAN = "02";
  v.lota = 5;
  v.tpRest = 0;
  TComb& cb = n.Det[1].Prod.comb;
  cb.cProdANP = 320102001;
  cb.descANP = "GASOLINA C COMUM";
  cb.pGLP = Currency::FromDouble(1.1);
  cb.pGNn = Currency::FromDouble(2.2);
  cb.pGNi = Currency::FromDouble(3.3);
  cb.vPart = Currency::FromDouble(4.4);
  cb.CODIF = "123";
  cb.qTemp = Currency::FromDouble(10.5);
  cb.UFcons = "SP";
  cb.pBio = Currency::FromInt(12);
  cb.CIDE.qBCProd = Currency::FromInt(10);
  cb.CIDE.vAliqProd = Currency::FromDouble(0.1);
  cb.CIDE.vCIDE = Currency::FromInt(1);
  cb.encerrante.nBico = 3;
  cb.encerrante.nBomba = 2;
  cb.encerrante.nTanque = 1;
  cb.encerrante.vEncIni = Currency::FromDouble(1000.5);
  cb.encerrante.vEncFin = Currency::FromDouble(1010.5);
  cb.ICMSInter.vBCICMSSTDest = Currency::FromInt(50);
  cb.ICMSInter.vICMSSTDest = Currency::FromInt(6);
  cb.ICMSCons.vBCICMSSTCons = Currency::FromInt(40);
  cb.ICMSCons.vICMSSTCons = Currency::FromDouble(4.8);
  cb.ICMSCons.UFcons = "MG";
  cb.origComb.New().indImport = TindImport::iiImportado;
  cb.origComb[0].cUFOrig = 35;
  cb.origComb[0].pOrig = Currency::FromInt(60);
  // The two origins share the fuel 60 to 40, which adds up to 100.
  cb.origComb.New().cUFOrig = 33;
  cb.origComb[1].pOrig = Currency::FromInt(40);
  n.cana.safra = "2023/2024";
  n.cana.ref = "03/2024";
  n.cana.qTotMes = 1234.5678901;
  n.cana.qTotAnt = 10;
  // The figures agree with each other: 1234.5678901 + 10 for the total, and 500 - 20 = 480 for the
  // net value.
  n.cana.qTotGer = 1244.5678901;
  n.cana.vFor = Currency::FromInt(500);
  n.cana.vTotDed = Currency::FromInt(20);
  n.cana.vLiqFor = Currency::FromInt(480);
  n.cana.fordia.New().dia = 1;
  n.cana.fordia[0].qtde = Currency::FromDouble(100.25);
  n.cana.fordia.New().dia = 2;
  n.cana.fordia[1].qtde = Currency::FromInt(200);
  n.cana.deduc.New().xDed = "FRETE";
  n.cana.deduc[0].vDed = Currency::FromInt(20);
  const std::string xml = original.GerarXML();
  // Needed because the later comparison of two XMLs would also pass if a group were missing from
  // both. The tag forDia is left open as it carries the day as an attribute.
  for (const char* grupo : {"<DI>", "<adi>", "<detExport>", "<veicProd>", "<comb>", "<origComb>", "<gCred>",
                            "<cana>", "<forDia", "<deduc>"})
    EXPECT_NE(xml.find(grupo), std::string::npos) << grupo;

  const std::string ini = original.GerarNFeIni();
  // The names join zero-padded positions. LADI001001002 is item 1, declaration 1, addition 2. The
  // last part varies in width: origComb00202 is item 002 with origin 02, and gCred0011 is item 001
  // with credit 1.
  for (const char* secao : {"[DI001001]", "[LADI001001002]", "[DI001002]", "[LADI001002001]", "[detExport001001]",
                            "[Veiculo001]", "[gCred0011]", "[Combustivel002]", "[origComb00202]", "[CIDE002]",
                            "[encerrante002]", "[ICMSComb002]", "[ICMSInter002]", "[ICMSCons002]", "[cana]",
                            "[forDia002]", "[deduc001]"})
    EXPECT_NE(ini.find(std::string(secao) + "\r\n"), std::string::npos) << secao;
  // Own-account and maritime fields only where they apply.
  EXPECT_NE(ini.find("vAFRMM=12,34\r\ntpIntermedio=1\r\n[LADI"), std::string::npos);
  // Searching for adjacent lines also proves what is not between them: here no vAFRMM after the
  // road transport code.
  EXPECT_NE(ini.find("tpViaTransp=7\r\ntpIntermedio=2\r\nCNPJ=11222333000181"), std::string::npos);
  // An item without the group gets no section at all, not an empty one.
  EXPECT_EQ(ini.find("[Veiculo002]"), std::string::npos);
  EXPECT_EQ(ini.find("[Combustivel001]"), std::string::npos);

  ASSERT_TRUE(c.NotasFiscais().LoadFromIni(ini));
  NotaFiscal& lida = c.NotasFiscais()[c.NotasFiscais().Count() - 1];
  // The XML must match to the byte. The field checks below name the value that went wrong and also
  // catch digits that the XML would round away.
  EXPECT_EQ(lida.XMLOriginal(), xml);
  const TProd& lp = lida.NFe().Det[0].Prod;
  ASSERT_EQ(lp.DI.Count(), 2);
  ASSERT_EQ(lp.DI[0].adi.Count(), 2);
  EXPECT_EQ(lp.DI[0].adi[1].nSeqAdi, 7);
  EXPECT_EQ(lp.DI[0].adi[1].nDraw, "20240000001");
  EXPECT_EQ(lp.DI[1].tpIntermedio, TpcnTipoIntermedio::tiContaOrdem);
  EXPECT_EQ(lp.DI[1].UFTerceiro, "RJ");
  EXPECT_EQ(lp.detExport[0].nRE, "123456789012");
  EXPECT_EQ(lp.veicProd.condVeic, TpcnCondicaoVeiculo::cvInacabado);
  EXPECT_EQ(lp.veicProd.tpOP, TpcnTipoOperacao::toFaturamentoDireto);
  EXPECT_EQ(lp.veicProd.anoMod, 2024);
  // Presumed credit and cane totals keep full precision.
  ASSERT_EQ(lp.CredPresumido.Count(), 1);
  // The comparison of doubles allows a few units in the last place, far less than a rounding to
  // four decimals would change.
  EXPECT_DOUBLE_EQ(lp.CredPresumido[0].vCredPresumido, 0.1234567);
  EXPECT_DOUBLE_EQ(lida.NFe().cana.qTotMes, 1234.5678901);
  const TComb& lc = lida.NFe().Det[1].Prod.comb;
  EXPECT_EQ(lc.cProdANP, 320102001);
  ASSERT_EQ(lc.origComb.Count(), 2);
  EXPECT_EQ(lc.origComb[0].indImport, TindImport::iiImportado);
  EXPECT_EQ(lc.origComb[1].cUFOrig, 33);
  EXPECT_EQ(lc.encerrante.vEncFin, Currency::FromDouble(1010.5));
  EXPECT_EQ(lc.ICMSCons.UFcons, "MG");
  EXPECT_EQ(lc.ICMSInter.vICMSSTDest, Currency::FromInt(6));
  ASSERT_EQ(lida.NFe().cana.fordia.Count(), 2);
  EXPECT_EQ(lida.NFe().cana.fordia[1].dia, 2);
  EXPECT_EQ(lida.NFe().cana.deduc[0].xDed, "FRETE");
}

// An export detail without a drawback number is skipped but keeps its number, so the reader stops
// at the gap: what follows it is written and not read back.
TEST_F(IniNFe, DetalheDeExportacaoSemDrawbackDeixaLacuna) {
  NotaFiscal& nota = NovaNota(c, 55, 1);
  TProd& p = nota.NFe().Det[0].Prod;
  p.detExport.New().nDraw = "D1";
  // Has an export registration but no drawback number, which is what makes the writer pass over it
  // while still counting it as number 2.
  p.detExport.New().nRE = "R2";
  p.detExport.New().nDraw = "D3";
  nota.GerarXML();
  const std::string ini = nota.GerarNFeIni();
  EXPECT_NE(ini.find("[detExport001001]"), std::string::npos);
  EXPECT_EQ(ini.find("[detExport001002]"), std::string::npos);
  EXPECT_NE(ini.find("[detExport001003]"), std::string::npos);
  NotaFiscal& lida = c.NotasFiscais().Add();
  ASSERT_TRUE(lida.LerArqIni(ini));
  // Reading stops at the absent 001002, so D3 is lost although its section is in the text.
  ASSERT_EQ(lida.NFe().Det[0].Prod.detExport.Count(), 1);
  EXPECT_EQ(lida.NFe().Det[0].Prod.detExport[0].nDraw, "D1");
}

// The reader's own stop tests and legacy names for these groups.
TEST_F(IniNFe, ImportacaoExportacaoECanaNaLeitura) {
  // Each numbered list has an entry placed past its end, to show where reading stops. Additions 1
  // and 2 are read and 4 is not, because 3 is missing; export detail 3 and credit 3 lie behind a
  // missing 2; supply day 3 follows the end mark FIM. The first addition uses the older section
  // name adi and older keys, and the second the current ones.
  const std::string base =
      "[Identificacao]\r\nnatOp=VENDA\r\nnNF=9\r\n[Emitente]\r\nCNPJCPF=11222333000181\r\nUF=SP\r\n"
      "[Produto001]\r\ncProd=1\r\n"
      "[DI001001]\r\nNumeroDI=77\r\nDataRegistroDI=04/03/2024\r\nLocalDesembaraco=SANTOS\r\n"
      "[adi001001001]\r\nNumeroAdicao=5\r\nCodigoFabricante=F\r\nDescontoADI=1,5\r\n"
      "[LADI001001002]\r\nnAdicao=6\r\n"
      "[LADI001001004]\r\nnAdicao=8\r\n"
      "[detExport001001]\r\nnRE=R1\r\n"
      "[detExport001003]\r\nnDraw=D3\r\n"
      "[veicProd001]\r\nChassi=CH1\r\nCM3=1000\r\nCMKG=900\r\nanoFab=x\r\n"
      "[comb001]\r\ncProdANP=210203001\r\n[origComb00101]\r\ncUFOrig=ab\r\npOrig=100\r\n"
      "[gCred0011]\r\ncCredPresumido=C1\r\npCredPresumido=1.5\r\n[gCred0013]\r\ncCredPresumido=C3\r\n"
      "[forDia001]\r\ndia=3\r\nqtde=1,5\r\n[forDia002]\r\ndia=FIM\r\n[forDia003]\r\ndia=4\r\n"
      "[deduc001]\r\nxDed=TAXA\r\nvDed=2\r\n";
  NotaFiscal& nota = c.NotasFiscais().Add();
  ASSERT_TRUE(nota.LerArqIni(base));
  const TProd& p = nota.NFe().Det[0].Prod;
  ASSERT_EQ(p.DI.Count(), 1);
  EXPECT_EQ(p.DI[0].nDi, "77");
  EXPECT_EQ(p.DI[0].dDi, dfe::EncodeDate(2024, 3, 4));
  EXPECT_EQ(p.DI[0].xLocDesemb, "SANTOS");
  // The text gives no transport route, and the reader then takes the maritime one.
  EXPECT_EQ(p.DI[0].tpViaTransp, TpcnTipoViaTransp::tvMaritima);
  ASSERT_EQ(p.DI[0].adi.Count(), 2);
  EXPECT_EQ(p.DI[0].adi[0].nAdicao, 5);
  // Neither addition states nSeqAdi, so each takes its position in the list: 1 and 2.
  EXPECT_EQ(p.DI[0].adi[0].nSeqAdi, 1);
  EXPECT_EQ(p.DI[0].adi[0].cFabricante, "F");
  EXPECT_EQ(p.DI[0].adi[0].vDescDI, Currency::FromDouble(1.5));
  EXPECT_EQ(p.DI[0].adi[1].nSeqAdi, 2);
  // The reader accepts a detail that has just nRE, although the writer would skip the same detail.
  // The two conditions are not mirror images.
  ASSERT_EQ(p.detExport.Count(), 1);
  EXPECT_EQ(p.detExport[0].nRE, "R1");
  EXPECT_EQ(p.veicProd.chassi, "CH1");
  EXPECT_EQ(p.veicProd.Cilin, "1000");
  EXPECT_EQ(p.veicProd.CMT, "900");
  // Not every bad number is refused: the year "x" and the state "ab" of the fuel origin below read
  // as 0, unlike the strict fields tested at the end.
  EXPECT_EQ(p.veicProd.anoFab, 0);
  EXPECT_EQ(p.veicProd.tpOP, TpcnTipoOperacao::toOutros);
  EXPECT_EQ(p.veicProd.condVeic, TpcnCondicaoVeiculo::cvAcabado);
  EXPECT_EQ(p.comb.cProdANP, 210203001);
  ASSERT_EQ(p.comb.origComb.Count(), 1);
  EXPECT_EQ(p.comb.origComb[0].cUFOrig, 0);
  ASSERT_EQ(p.CredPresumido.Count(), 1);
  // A decimal point is accepted here, and a decimal comma in the supply quantity below.
  EXPECT_DOUBLE_EQ(p.CredPresumido[0].pCredPresumido, 1.5);
  ASSERT_EQ(nota.NFe().cana.fordia.Count(), 1);
  EXPECT_EQ(nota.NFe().cana.fordia[0].qtde, Currency::FromDouble(1.5));
  ASSERT_EQ(nota.NFe().cana.deduc.Count(), 1);

  // Strict numbers: an addition or a supply day that is not an integer stops the reading.
  for (const char* ruim : {"[DI001001]\r\nnDi=1\r\n[LADI001001001]\r\nnAdicao=1a\r\n",
                           "[forDia001]\r\ndia=x\r\nqtde=1\r\n"}) {
    // A note of its own for each text, so nothing left behind by one failed reading can affect the
    // next.
    NotaFiscal& outra = c.NotasFiscais().Add();
    EXPECT_THROW(outra.LerArqIni("[Produto001]\r\ncProd=1\r\n" + std::string(ruim)), dfe::EConversao) << ruim;
  }
}

// Reads a text with older names and few fields, to fix both the aliases and the defaults. The same
// key can mean different things by section: Numero is the note's number under ide and the street
// number under emit.
TEST_F(IniNFe, NomesAntigosEPadroes) {
  const std::string ini =
      "; comentario\r\n"
      "[ide]\r\nCodigo=10293847\r\nNaturezaOperacao=VENDA\r\nNumero=7\r\nEmissao=17/05/2024 10:30:15\r\n"
      "[emit]\r\nCNPJ=11222333000181\r\nRazao=EMPRESA\r\nLogradouro=RUA A\r\nNumero=100\r\nCidade=SAO PAULO\r\n"
      "CidadeCod=3550308\r\nUF=SP\r\n"
      "[dest]\r\nCPF=12345678909\r\nNomeRazao=JOSE\r\n"
      "[Produto001]\r\nCodigo=X1\r\nDescricao=CAF\\xC9 \\x26 P\\xc3O\r\nQuantidade=2\r\nValorUnitario=1,5\r\nValorTotal=3\r\n"
      "[Produto002]\r\ncProd=\r\n"
      "[Produto004]\r\ncProd=NAO LIDO\r\n"
      "[NFref001]\r\nTipo=sat\r\nrefNFe=123\r\n[NFref002]\r\nTipo=XYZ\r\n[NFref004]\r\nTipo=NFe\r\n"
      "[pag001]\r\ntPag=01\r\nvPag=3\r\nvTroco=5\r\n[pag002]\r\ntPag=03\r\nvPag=1\r\nvTroco=0\r\n";
  NotaFiscal& nota = c.NotasFiscais().Add();
  ASSERT_TRUE(nota.LerArqIni(ini));
  const TNFe& n = nota.NFe();
  EXPECT_EQ(n.Ide.cNF, 10293847);
  EXPECT_EQ(n.Ide.natOp, "VENDA");
  EXPECT_EQ(n.Ide.nNF, 7);
  // None of the values from here to finNFe is in the text; a bare INI is therefore read as a model
  // 65 note, series 1, in the test environment.
  EXPECT_EQ(n.Ide.modelo, 65);
  EXPECT_EQ(n.Ide.serie, 1);
  EXPECT_EQ(n.Ide.verProc, "MotorNFe");
  EXPECT_EQ(n.Ide.tpAmb, taHomologacao);
  EXPECT_EQ(n.Ide.finNFe, fnNormal);
  // These are not given under ide either. They follow the issuer's section: the city code 3550308
  // is copied, and 35 is the state code of SP.
  EXPECT_EQ(n.Ide.cUF, 35);
  EXPECT_EQ(n.Ide.cMunFG, 3550308);
  EXPECT_EQ(n.Ide.dEmi, dfe::EncodeDateTime(2024, 5, 17, 10, 30, 15));
  EXPECT_EQ(n.Emit.xNome, "EMPRESA");
  EXPECT_EQ(n.Emit.EnderEmit.nro, "100");
  EXPECT_EQ(n.Dest.CNPJCPF, "12345678909");
  // Product 2 counts although its cProd is empty, since the key is there. Product 3 is missing,
  // which ends the list before product 4.
  ASSERT_EQ(n.Det.Count(), 2);
  EXPECT_EQ(n.Det[0].Prod.cProd, "X1");
  // "\xHH" is the character of that code (É is 0xC9, Ã 0xC3 in ISO 8859-1), in the UTF-8 of the document.
  EXPECT_EQ(n.Det[0].Prod.xProd, "CAFÉ & PÃO");
  EXPECT_EQ(n.Det[0].Prod.uTrib, n.Det[0].Prod.uCom);
  // With no taxable unit price given, the commercial one of 1,5 is used, just as the taxable unit
  // follows the commercial unit.
  EXPECT_EQ(n.Det[0].Prod.vUnTrib, 1.5);
  EXPECT_EQ(n.Det[1].Prod.cProd, "");
  // An unknown Tipo such as XYZ still takes a place in the list, but the missing NFref003 ends it,
  // so the fourth is not read. The lower-case "sat" is accepted.
  ASSERT_EQ(n.Ide.NFref.Count(), 2);
  EXPECT_EQ(n.Ide.NFref[0].refNFe, "123");
  // The change belongs to the note, not to one payment: the 0 in the second payment section does
  // not wipe out the 5 of the first.
  EXPECT_EQ(n.pag.vTroco, Currency::FromInt(5));
  EXPECT_FALSE(nota.XMLOriginal().empty());
}

// Decimais com ponto ou vírgula leem o mesmo valor com o locale do usuário, qualquer que seja o da biblioteca C.
TEST_F(IniNFe, DecimaisLidosIgualEmPtBr) {
  // The locale has to stay in force while the text is read, so the object lives until the end of
  // the test.
  const qvtest::LocaleBrasil brasil;
  // Stops here when the locale is absent, because the checks below would then pass without proving
  // anything.
  ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed";
  const std::string ini =
      "[ide]\r\nCodigo=10293847\r\nNaturezaOperacao=VENDA\r\nNumero=7\r\nEmissao=17/05/2024 10:30:15\r\n"
      "[emit]\r\nCNPJ=11222333000181\r\nRazao=EMPRESA\r\nCidadeCod=3550308\r\nUF=SP\r\n"
      "[Produto001]\r\nCodigo=X1\r\nDescricao=PRODUTO\r\nQuantidade=1.50\r\nValorUnitario=1,5\r\nValorTotal=2.25\r\n";
  NotaFiscal& nota = c.NotasFiscais().Add();
  ASSERT_TRUE(nota.LerArqIni(ini));
  ASSERT_EQ(nota.NFe().Det.Count(), 1);
  // A conversion that follows the C locale would stop at the point in "1.50" under pt_BR and give
  // 1.
  EXPECT_EQ(nota.NFe().Det[0].Prod.qCom.ToDouble(), 1.5);
  EXPECT_EQ(nota.NFe().Det[0].Prod.vUnCom, 1.5);
}

TEST_F(IniNFe, EntradaInvalidaEChaveInvalida) {
  NotaFiscal& nota = c.NotasFiscais().Add();
  // A try block instead of EXPECT_THROW, so that the exact message can be compared. FAIL() records
  // the failure and returns from the test; it does not reach the catch.
  try {
    nota.LerArqIni("");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Texto INI informado não é válido.");
  }
  try {
    // Text that is no INI content is taken for a file path, hence the message about a file.
    nota.LerArqIni("/nao/existe.ini");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Arquivo: /nao/existe.ini não encontrado.");
  }
  // Well formed as day, month and year, but February has no day 31: the date is checked, not just
  // its shape.
  EXPECT_THROW(nota.LerArqIni("[ide]\r\nEmissao=31/02/2024\r\n"), dfe::EConversao);
  try {
    nota.GerarNFeIni();
    FAIL();
  } catch (const ENFeException& e) {
    EXPECT_STREQ(e.what(), "NFe Inconsistente para gerar INI. Chave Inválida.");
  }
  // An empty list gives an empty text and does not throw.
  EXPECT_EQ(TNotasFiscais(c).GerarIni(), "");
}

}  // namespace nfe::teste_ini

namespace nfe::teste_ini {

// The tax-group tables both ways: II, PIS ST, COFINS ST and PIS Outr come back from the INI and from
// the XML as they were written.
TEST_F(IniNFe, GruposDeImpostoPorTabelaIdaEVolta) {
  // Sets different groups on the two items, each with amounts that agree: 1.65 % of 10.50 is 0.17,
  // 7.6 % of 3 is 0.23, and 4 units at 0.50 are 2.00.
  NotaFiscal& nota = NovaNota(c, 55, 2);
  TImposto& imp = nota.NFe().Det[0].Imposto;
  // A CFOP that starts with 3 is an entry from abroad, the case in which import tax arises.
  nota.NFe().Det[0].Prod.CFOP = "3.102";
  imp.II.vBc = Currency::FromDouble(50.5);
  imp.II.vDespAdu = Currency::FromDouble(1.25);
  imp.II.vII = Currency::FromDouble(7.5);
  imp.II.vIOF = Currency::FromDouble(0.75);
  imp.PISST.vBc = Currency::FromDouble(10.5);
  imp.PISST.pPis = Currency::FromDouble(1.65);
  imp.PISST.vPIS = Currency::FromDouble(0.17);
  imp.PISST.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
  TImposto& imp2 = nota.NFe().Det[1].Imposto;
  imp2.COFINSST.vBC = Currency::FromInt(3);
  imp2.COFINSST.pCOFINS = Currency::FromDouble(7.6);
  imp2.COFINSST.vCOFINS = Currency::FromDouble(0.23);
  imp2.PIS.CST = TpcnCstPis::pis99;
  imp2.PIS.qBCProd = Currency::FromInt(4);
  imp2.PIS.vAliqProd = Currency::FromDouble(0.5);
  imp2.PIS.vPIS = Currency::FromInt(2);
  const std::string xml = nota.GerarXML();
  EXPECT_NE(xml.find("<II><vBC>50.50</vBC><vDespAdu>1.25</vDespAdu><vII>7.50</vII><vIOF>0.75</vIOF></II>"),
            std::string::npos);
  EXPECT_NE(xml.find("<PISST><vBC>10.50</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS><indSomaPISST>1</indSomaPISST>"
                     "</PISST>"),
            std::string::npos);
  // PIS by quantity: qBCProd and vAliqProd take the place of the base and percentage, which must
  // not appear beside them. Quantities and rates have four places, amounts two.
  EXPECT_NE(xml.find("<PISOutr><CST>99</CST><qBCProd>4.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
                     "<vPIS>2.00</vPIS></PISOutr>"),
            std::string::npos);

  ASSERT_TRUE(c.NotasFiscais().LoadFromIni(nota.GerarNFeIni()));
  EXPECT_EQ(c.NotasFiscais()[c.NotasFiscais().Count() - 1].XMLOriginal(), xml);
  ASSERT_TRUE(c.NotasFiscais().LoadFromString(xml));
  // Generated anew from the fields read, so the check covers the XML reader and the writer
  // together, not just the text that was loaded.
  EXPECT_EQ(c.NotasFiscais()[c.NotasFiscais().Count() - 1].GerarXML(), xml);
}

}  // namespace nfe::teste_ini
