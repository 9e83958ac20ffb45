/*
 * Tests the text and value builders shared by the printouts, mostly without rendering anything. A
 * printout object carries the options, a note from Documento carries the data, and each builder
 * returns the exact string or number to print. Options and note fields are changed step by step on
 * the same objects, so a check depends on the settings made above it. The last tests cover options
 * that exclude each other and entry points that a class does not implement.
 */
#include "engines/printouts/NFeDANFEClass.h"

#include "engines/printouts/NFeDANFCEClass.h"
#include "engines/printouts/NFeDANFCePdf.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "engines/printouts/tests/Documentos.h"

#include <gtest/gtest.h>

namespace {

using namespace printouts;
using printouts::teste::Documento;

TEST(DFeDANFeReportTest, ItemTexts) {
  TNFeDANFEClass d;
  EXPECT_EQ(d.ManterCodigo("  SEM GTIN ", "A1"), "A1");
  EXPECT_EQ(d.ManterCodigo("7891234567895", "A1"), "A1");
  // The bar code replaces the product code only with this option on, and only if there is a real
  // one: "SEM GTIN", even with spaces around it, falls back to the product code.
  d.ImprimeCodigoEan = true;
  EXPECT_EQ(d.ManterCodigo("  SEM GTIN ", "A1"), "A1");
  EXPECT_EQ(d.ManterCodigo("7891234567895", "A1"), "7891234567895");
  // A second quantity of zero adds no line.
  EXPECT_EQ(d.ManterQuantidades(2, 0), "2,00");
  EXPECT_EQ(d.ManterQuantidades(2, 24), "2,00\r\n24,00");
  EXPECT_EQ(d.ManterUnidades(" UN ", " CX "), "UN\r\nCX");
  EXPECT_EQ(d.TrataDocumento("11222333000181"), " CNPJ: 11.222.333/0001-81");
  EXPECT_EQ(d.TrataDocumento("12345678909"), " CPF: 123.456.789-09");
  // Under Simples Nacional the CSOSN is printed, except that CST 61 wins over it; under the normal
  // regime the CST is printed and the CSOSN ignored.
  EXPECT_EQ(d.ManterCst(crtSimplesNacional, csosn500, cst60), "500");
  EXPECT_EQ(d.ManterCst(crtSimplesNacional, csosn500, cst61), "61");
  EXPECT_EQ(d.ManterCst(crtRegimeNormal, csosn500, cst60), "60");
  EXPECT_EQ(d.ManterdvTotTrib(5), "0,00");
  // The product value now has its discount taken off: 100 - 10 = 90.
  d.ImprimeTotalLiquido = true;
  EXPECT_EQ(d.ManterVprod(100, 10), "90,00");

  auto n = Documento(55, 1);
  n->Det[0].infAdProd = "lote 1;val 2";
  // With line breaks off, details are joined by " - ", and the semicolon inside the text becomes
  // the same separator.
  d.QuebraLinhaEmDetalhamentos = false;
  EXPECT_EQ(d.TDFeDANFeReport::ManterinfAdProd(*n, 0), " - lote 1 - val 2");
  // Item indexes start at 0, so for a one-item note both -1 and 1 are out of range and give an
  // empty text.
  EXPECT_EQ(d.ManterXProd(*n, -1), "");
  EXPECT_EQ(d.ManterXProd(*n, 1), "");
  n->Det[0].Prod.xPed = "PED9";
  d.ImprimeXPedNItemPed = true;
  // An order number alone is enough to print both labels; the item number is simply left blank.
  EXPECT_EQ(d.ManterXPedNItemPed(*n, 0), " - N.Pedido = PED9  N.Item = ");
}

TEST(DFeDANFeReportTest, AdditionalDataBuilders) {
  TNFeDANFEClass d;
  auto n = Documento(55, 1);
  auto& obs = n->InfAdic.obsCont;
  obs.New() = {"A", "x"};
  obs.New() = {"B", "y"};
  // Every entry ends in a separator, the last one too, so more text can be appended directly.
  EXPECT_EQ(d.ManterInfContr(*n), "A: x;B: y; ");
  d.ImprimeInfContr = false;
  EXPECT_EQ(d.ManterInfContr(*n), "");
  for (int i = 0; i < 3; ++i) n->InfAdic.procRef.New().nProc = "P" + std::to_string(i);
  const std::string proc = d.ManterProcreferenciado(*n);
  EXPECT_EQ(proc.substr(proc.size() - 2), "; ");
  EXPECT_EQ(std::count(proc.begin(), proc.end(), ';'), 3);
  // A text that already ends in a semicolon is left as it is; otherwise "; " is added, which
  // avoids a doubled separator.
  n->InfAdic.infAdFisco = "FISCO;";
  EXPECT_EQ(d.ManterInfAdFisco(*n), "FISCO;");
  n->InfAdic.infAdFisco = "FISCO";
  EXPECT_EQ(d.ManterInfAdFisco(*n), "FISCO; ");

  auto m = Documento(55, 1);
  m->InfAdic.infCpl = "PARTE 1;PARTE 2";
  EXPECT_EQ(d.ManterInformacoesDadosAdicionais(*m), "PARTE 1\r\nPARTE 2");
  EXPECT_EQ(d.ManterContingencia(*m), "");
  m->Ide.tpEmis = teDPEC;
  // Documento sets no contingency start, so the label is followed by a blank where the date would
  // be.
  EXPECT_NE(d.ManterContingencia(*m).find("DATA/HORA INÍCIO:  ;"), std::string::npos);

  // Payments appear in the additional data only as one bracketed list: cash of 60,00 with a comma
  // after it, then the card of 50,00 closing the bracket.
  d.ExibeCampoDePagamento = dfeConversaoNFe::eipAdicionais;
  const std::string pag = d.ManterPagamentos(*m);
  EXPECT_EQ(pag.rfind("Pagamento(s): (", 0), 0u);
  EXPECT_NE(pag.find(" R$60,00, "), std::string::npos);
  EXPECT_NE(pag.find(" R$50,00)"), std::string::npos);
}

TEST(DFeDANFeReportTest, ReferencedDocuments) {
  TNFeDANFEClass d;
  d.QuebraLinhaEmDetalhamentos = false;
  auto n = Documento(55, 1);
  auto k = Documento(55, 1);
  n->Ide.NFref.New().refNFe = teste::Chave(*k);
  n->Ide.NFref.New().refNFe = teste::Chave(*k);
  n->Ide.NFref.New().refCTe = teste::Chave(*k);
  const std::string f = FormatarChave(teste::Chave(*k));
  // References of the same kind share one label and are separated by commas; the CTe opens a label
  // of its own, and " - " closes the list because line breaks are off.
  EXPECT_EQ(d.ManterDocreferenciados(*n), "NFe Ref.:(" + f + "), (" + f + "), CTe Ref.:(" + f + ") - ");
}

TEST(DFeDANFeReportTest, ValueCalculations) {
  TNFeDANFEClass d;
  auto n = Documento(55, 1);
  auto& p = n->Det[0].Prod;
  p.vProd = nfe::Currency::FromInt(100);
  p.vDesc = nfe::Currency::FromInt(10);
  p.vFrete = nfe::Currency::FromInt(5);
  p.vSeg = nfe::Currency::FromInt(1);
  p.vOutro = nfe::Currency::FromInt(2);
  // With no parts named, all of them count: 100 - 10 + 5 + 1 + 2 = 98.
  EXPECT_DOUBLE_EQ(d.CalcularValorLiquidoItem(*n, 0), 98);
  EXPECT_DOUBLE_EQ(d.CalcularValorLiquidoItem(*n, 0, {TVLDesconto}), 90);
  // The 96 is 100 - 10 + 5 + 1, so the insurance is counted along with the freight.
  EXPECT_DOUBLE_EQ(d.CalcularValorLiquidoItem(*n, 0, {TVLFrete, TVLDesconto}), 96);
  EXPECT_DOUBLE_EQ(d.CalcularValorLiquidoItem(*n, -1), 0);
  EXPECT_DOUBLE_EQ(d.CalcularValorDescontoItem(*n, 5), 0);
  n->Det[0].Imposto.ICMS.vICMSDeson = nfe::Currency::FromInt(3);
  d.ExibeICMSDesoneradoComoDesconto = true;
  // The exempted ICMS is added to the item's discount: 10 + 3 = 13.
  EXPECT_DOUBLE_EQ(d.CalcularValorDescontoItem(*n, 0), 13);
  d.ImprimeDescPorPercentual = true;
  // As a percentage, 10 off 2 x 50 = 100 is 10%. A zero quantity leaves no gross value to divide
  // by, and the result is 0.
  EXPECT_DOUBLE_EQ(d.ManterVDesc(2, 50, 10), 10);
  EXPECT_DOUBLE_EQ(d.ManterVDesc(0, 50, 10), 0);
  d.ImprimeDescAcrescItem = idaiComValor;
  // The discount column takes room only when there is a discount to show.
  EXPECT_FALSE(d.ManterColunaDesconto(0));
  EXPECT_TRUE(d.ManterColunaDesconto(1));
}

TEST(NFeDANFEClassTest, SpecificDetails) {
  TNFeDANFEClass d;
  EXPECT_EQ(d.DetVeiculos, (std::set<TDetVeiculo>{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab}));
  auto n = Documento(55, 1);
  n->Det[0].Prod.veicProd.xCor = "AZUL";
  // The chassis decides whether there is a vehicle block at all; a colour alone prints nothing.
  EXPECT_EQ(d.ManterVeiculos(*n, 0), "");
  n->Det[0].Prod.veicProd.chassi = "9BW";
  EXPECT_NE(d.ManterVeiculos(*n, 0).find("CHASSI: 9BW\r\n"), std::string::npos);

  d.QuebraLinhaEmDetalhamentos = false;
  auto& c = n->Det[0].Prod.comb;
  c.cProdANP = 210203001;
  c.CIDE.vCIDE = nfe::Currency::FromInt(5);
  const std::string comb = d.ManterCombustivel(*n, 0);
  EXPECT_EQ(comb.rfind(" - CÓD. PRODUTO ANP: 210203001 - ", 0), 0u);
  // The CIDE value is filled in but is not among the fuel details shown by default; the batch
  // number of the medicine below is left out in the same way.
  EXPECT_EQ(comb.find("CIDE"), std::string::npos);

  auto& med = n->Det[0].Prod.med.New();
  med.cProdANVISA = "1234567890123";
  med.nLote = "L1";
  const std::string m = d.ManterMedicamentos(*n, 0);
  EXPECT_NE(m.find("C.P. ANVISA 1234567890123"), std::string::npos);
  EXPECT_EQ(m.find("LOTE: "), std::string::npos);

  d.ExibeTotalTributosItem = true;
  // With a product value of zero there is nothing to take a percentage of, so only the amount is
  // printed; with 100 the same 10,00 also shows 10,00%.
  n->Det[0].Prod.vProd = nfe::Currency::FromInt(0);
  n->Det[0].Imposto.vTotTrib = nfe::Currency::FromInt(10);
  EXPECT_EQ(d.ManterValAprox(*n, 0), " - Val Aprox Tributos: 10,00");
  n->Det[0].Prod.vProd = nfe::Currency::FromInt(100);
  EXPECT_EQ(d.ManterValAprox(*n, 0), " - Val Aprox Tributos: 10,00 (10,00%)");

  d.SetTributosPercentual(ptPersonalizado);
  d.SetTributosPercentualPersonalizado(7);
  // In the custom mode the three arguments are ignored and the fixed 7 is returned. Going back to
  // ptValorNF resets that figure to 0.
  EXPECT_DOUBLE_EQ(d.ManterVTribPerc(1, 1, 1), 7);
  d.SetTributosPercentual(ptValorNF);
  EXPECT_DOUBLE_EQ(d.TributosPercentualPersonalizado(), 0);
}

TEST(NFeDANFEClassTest, DanfceLineModesExcludeEachOther) {
  TNFeDANFCEClass d;
  d.SetImprimeEmDuasLinhas(true);
  // The mode turned on last wins and switches the other off; turning it off again does not bring
  // the earlier one back.
  d.SetImprimeEmUmaLinha(true);
  EXPECT_TRUE(d.ImprimeEmUmaLinha());
  EXPECT_FALSE(d.ImprimeEmDuasLinhas());
  d.SetImprimeEmUmaLinha(false);
  EXPECT_FALSE(d.ImprimeEmDuasLinhas());
  auto n = Documento(65, 1);
  d.DescricaoPagamentos.insert(icaAutorizacao);
  // The second payment is the card, the one that Documento gives an authorisation code.
  EXPECT_NE(d.ManterDescricaoPagamentos(n->pag[1]).find("- Aut: AUT123"), std::string::npos);
}

TEST(NFeDANFEClassTest, EntryPointsNotImplementedRaiseWithTheirNames) {
  TNFeDANFeRL danfe;
  try {
    danfe.ImprimirDANFEResumido();
    FAIL();
  } catch (const ENFeException& e) {
    // The message names both the entry point and the concrete class, so it must come from the
    // object's real type and not from the base.
    EXPECT_STREQ(e.what(), "ImprimirDANFEResumido não implementado em: TNFeDANFeRL");
  }
  TNFeDANFCePdf danfce;
  try {
    danfce.ImprimirINUTILIZACAO();
    FAIL();
  } catch (const ENFeException& e) {
    EXPECT_STREQ(e.what(), "ImprimirINUTILIZACAO não implementado em: TNFeDANFCePdf");
  }
  TNFeDANFEClass base;
  EXPECT_THROW(base.ImprimirDANFECancelado(), ENFeException);
  // The flag must be false after the failed call, or the next ordinary print from this object
  // would come out as cancelled.
  EXPECT_FALSE(base.Cancelada);
}

}  // namespace
