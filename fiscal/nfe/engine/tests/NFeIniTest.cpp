/*
 * Tests the INI form of a note in both directions. One case writes a full note, reads it back and
 * compares the XML of the two; another reads hand-written text with alternative key names and
 * left-out values; the last checks how bad input is refused. The fixture gives each test its own
 * configured component.
 */
#include "fiscal/nfe/engine/NFeIni.h"

#include "fiscal/engine/DFeException.h"
#include "fiscal/nfe/engine/tests/ZIRoNFeTestUtil.h"

#include <gtest/gtest.h>

namespace nfe::teste_ini {

using namespace nfe::teste;

class IniNFe : public ::testing::Test {
 protected:
  void SetUp() override { ConfigurarComponente(c); }

  // A document with references, transport, billing, several items and observations.
  NotaFiscal& Completa() {
    NotaFiscal& nota = NovaNota(c, 55, 3);
    TNFe& n = nota.NFe();
    PreencherTransporteCobrancaReferencias(n);
    n.Det[1].Prod.NVE.New().NVE = "AA0001";
    n.Det[1].Prod.rastro.New().nLote = "LOTE1";
    n.Det[1].Prod.rastro[0].qLote = 3.5;
    n.Det[1].Prod.rastro[0].dFab = dfe::EncodeDate(2024, 1, 2);
    n.Det[1].Prod.rastro[0].dVal = dfe::EncodeDate(2025, 1, 2);
    n.Det[2].Imposto.IPI.cEnq = "999";
    n.Det[2].Imposto.IPI.CST = TpcnCstIpi::ipi50;
    n.Det[2].Imposto.IPI.vBC = 100.25;
    n.Det[2].Imposto.IPI.pIPI = 10;
    n.Det[2].Imposto.IPI.vIPI = 10.03;
    n.Det[2].obsCont.xCampo = "CAMPO";
    n.Det[2].obsCont.xTexto = "TEXTO DO ITEM";
    n.autXML.New().CNPJCPF = kCPFDest;
    n.InfAdic.obsCont.New().xCampo = "PEDIDO";
    n.InfAdic.obsCont[0].xTexto = "123";
    n.pag.vTroco = 9.75;
    nota.GerarXML();
    return nota;
  }

  TZIRoNFe c;
};

TEST_F(IniNFe, EscritaELeituraDevolvemOMesmoDocumento) {
  NotaFiscal& original = Completa();
  const std::string ini = original.GerarNFeIni();
  ASSERT_FALSE(ini.empty());
  EXPECT_NE(ini.find("[Identificacao]\r\n"), std::string::npos);
  // Section numbers count from 1: the sixth reference, NFref[5], becomes NFRef006.
  EXPECT_NE(ini.find("[NFRef006]\r\nTipo=ECF\r\n"), std::string::npos);
  EXPECT_NE(ini.find("tpemis=1\r\n"), std::string::npos);
  // Decimals use a comma: 100.25 is written as 100,25.
  EXPECT_NE(ini.find("vNF=100,25\r\n"), std::string::npos);
  EXPECT_EQ(ini.substr(ini.size() - 2), "\r\n");

  ASSERT_TRUE(c.NotasFiscais().LoadFromIni(ini));
  // The note just read is the last in the list; original must stay valid while the list grows, as
  // it is used again below.
  NotaFiscal& lida = c.NotasFiscais()[c.NotasFiscais().Count() - 1];
  // Not carried back by the format: the model of an ECF reference.
  original.NFe().Ide.NFref[5].RefECF.modelo = static_cast<TpcnECFModRef>(0);
  // The original is generated again here, after its ECF model was reset, so neither side carries
  // that value.
  EXPECT_EQ(lida.XMLOriginal(), original.GerarXML());
  EXPECT_EQ(lida.NFe().infNFe.ID, original.NFe().infNFe.ID);
  EXPECT_EQ(lida.NFe().pag.vTroco, Currency(9.75));
  EXPECT_EQ(lida.NFe().Det[1].Prod.rastro[0].nLote, "LOTE1");
}

TEST_F(IniNFe, NomesAntigosEPadroes) {
  // Numbered sections are read until a number is missing: Produto003 and NFref003 are absent, so
  // Produto004 and NFref004 are left out and both counts are 2. Produto002 still counts with an
  // empty cProd, and NFref002 with an unknown Tipo.
  const std::string ini =
      "; comentario\r\n"
      "[ide]\r\nCodigo=10293847\r\nNaturezaOperacao=VENDA\r\nNumero=7\r\nEmissao=17/05/2024 10:30:15\r\n"
      "[emit]\r\nCNPJ=11222333000181\r\nRazao=EMPRESA\r\nLogradouro=RUA A\r\nNumero=100\r\nCidade=SAO PAULO\r\n"
      "CidadeCod=3550308\r\nUF=SP\r\n"
      "[dest]\r\nCPF=12345678909\r\nNomeRazao=JOSE\r\n"
      "[Produto001]\r\nCodigo=X1\r\nDescricao=PRODUTO\r\nQuantidade=2\r\nValorUnitario=1,5\r\nValorTotal=3\r\n"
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
  // The text gives no model, series, program version, environment or purpose, so these five come
  // from defaults or the component's set-up.
  EXPECT_EQ(n.Ide.modelo, 65);
  EXPECT_EQ(n.Ide.serie, 1);
  EXPECT_EQ(n.Ide.verProc, "ZIRoNFe");
  EXPECT_EQ(n.Ide.tpAmb, taHomologacao);
  EXPECT_EQ(n.Ide.finNFe, fnNormal);
  // The text has no key for this code: 35 stands for SP and starts the issuer's CidadeCod,
  // 3550308.
  EXPECT_EQ(n.Ide.cUF, 35);
  EXPECT_EQ(n.Ide.cMunFG, 3550308);
  EXPECT_EQ(n.Ide.dEmi, dfe::EncodeDateTime(2024, 5, 17, 10, 30, 15));
  EXPECT_EQ(n.Emit.xNome, "EMPRESA");
  EXPECT_EQ(n.Emit.EnderEmit.nro, "100");
  EXPECT_EQ(n.Dest.CNPJCPF, "12345678909");
  ASSERT_EQ(n.Det.Count(), 2);
  EXPECT_EQ(n.Det[0].Prod.cProd, "X1");
  EXPECT_EQ(n.Det[0].Prod.uTrib, n.Det[0].Prod.uCom);
  EXPECT_EQ(n.Det[0].Prod.vUnTrib, 1.5);
  EXPECT_EQ(n.Det[1].Prod.cProd, "");
  ASSERT_EQ(n.Ide.NFref.Count(), 2);
  EXPECT_EQ(n.Ide.NFref[0].refNFe, "123");
  // The zero vTroco of pag002 does not replace the 5 of pag001.
  EXPECT_EQ(n.pag.vTroco, Currency(5));
  EXPECT_FALSE(nota.XMLOriginal().empty());
}

TEST_F(IniNFe, EntradaInvalidaEChaveInvalida) {
  NotaFiscal& nota = c.NotasFiscais().Add();
  try {
    nota.LerArqIni("");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "String INI informada não é válida.");
  }
  try {
    // Text that is no INI is taken as a file path, hence the different message.
    nota.LerArqIni("/nao/existe.ini");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Arquivo: /nao/existe.ini não encontrado.");
  }
  EXPECT_THROW(nota.LerArqIni("[ide]\r\nEmissao=31/02/2024\r\n"), dfe::EConversao);
  try {
    // No read has succeeded on this note, so it has no valid key to write under.
    nota.GerarNFeIni();
    FAIL();
  } catch (const EZIRoNFeException& e) {
    EXPECT_STREQ(e.what(), "NFe Inconsistente para gerar INI. Chave Inválida.");
  }
  // An empty list gives an empty text, with no exception.
  EXPECT_EQ(TNotasFiscais(c).GerarIni(), "");
}

}  // namespace nfe::teste_ini
