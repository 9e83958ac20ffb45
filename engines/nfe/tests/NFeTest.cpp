/*
 * Pins the behaviour of the document model: starting values, bounds of its lists, deep copying,
 * fuel descriptions and the rounding of Currency. Lists are grown with New or Add, which return a
 * reference to the item to fill in, and a whole document is copied with Assign. The copy tests
 * change or destroy one side and look at the other, so shared storage would show.
 */
#include "engines/nfe/NFe.h"

#include "engines/nfe/ProcNFe.h"
#include "engines/core/ssl/Signature.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace nfe::testes_modelo {

TEST(NFeModelo, DocumentoNovoTemOsPadroes) {
  TNFe n;
  EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(n.Emit.EnderEmit.xPais, "BRASIL");
  EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
  EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");
  EXPECT_EQ(n.Emit.CRT, TpcnCRT::crtRegimeNormal);
  EXPECT_EQ(n.Ide.indPag, TpcnIndicadorPagamento::ipVista);
  EXPECT_EQ(n.Ide.tpAmb, TpcnTipoAmbiente::taProducao);
  EXPECT_EQ(n.Dest.indIEDest, TpcnindIEDest::inContribuinte);
  // The country default belongs to the issuer and the recipient, not to the address types: a
  // pickup place, or a TenderEmit standing alone, starts at 0.
  EXPECT_EQ(n.Retirada.cPais, 0);
  EXPECT_EQ(TenderEmit().cPais, 0);
  // Counts cannot be negative, so a sum of zero proves that each of these lists is empty.
  EXPECT_EQ(n.Det.Count() + n.autXML.Count() + n.pag.Count() + n.Ide.NFref.Count() + n.Transp.Vol.Count(), 0);
  EXPECT_EQ(n.Total.ISSQNtot.cRegTrib, TpcnRegTribISSQN::RTISSMicroempresaMunicipal);
  EXPECT_EQ(n.Total.ICMSTot.vNF, Currency());
  EXPECT_EQ(n.procNFe().tpAmb, TpcnTipoAmbiente::taProducao);
}

TEST(NFeModelo, ItensNovosDasListasTemOsPadroes) {
  TNFe n;
  TNFrefCollectionItem& r1 = n.Ide.NFref.Add();
  TNFrefCollectionItem& r2 = n.Ide.NFref.New();
  EXPECT_EQ(n.Ide.NFref.Count(), 2);
  EXPECT_NE(&r1, &r2);
  // The first reference is read after a second item was added, so items must keep their address
  // while the list grows.
  EXPECT_EQ(r1.RefECF.modelo, TpcnECFModRef::ECFModRefVazio);

  const TDetCollectionItem& d = n.Det.New();
  EXPECT_EQ(d.Prod.indEscala, TpcnIndEscala::ieNenhum);
  EXPECT_EQ(d.Imposto.ICMS.CST, TpcnCSTIcms::cst00);
  EXPECT_EQ(d.Imposto.ICMS.CSOSN, TpcnCSOSNIcms::csosnVazio);
  EXPECT_EQ(d.Imposto.IPI.CST, TpcnCstIpi::ipi00);
  EXPECT_EQ(d.Imposto.PIS.CST, TpcnCstPis::pis01);
  EXPECT_EQ(d.Imposto.COFINS.CST, TpcnCstCofins::cof01);
  EXPECT_EQ(d.Imposto.ICMS.indDeduzDeson, TIndicadorEx::tieNenhum);
  EXPECT_EQ(d.Prod.nItem, 0);

  const TpagCollectionItem& p = n.pag.New();
  EXPECT_EQ(p.indPag, TpcnIndicadorPagamento::ipNenhum);
  EXPECT_EQ(p.tPag, TpcnFormaPagamento::fpDinheiro);
  EXPECT_EQ(p.tpIntegra, TtpIntegra::tiNaoInformado);
  // The card brand starts above bcOutros, so an unset brand cannot be taken for that value or for
  // one below it.
  EXPECT_GT(static_cast<int>(p.tBand), static_cast<int>(TpcnBandeiraCartao::bcOutros));
}

TEST(NFeModelo, IndiceForaDaListaFalha) {
  TNFe n;
  EXPECT_THROW(n.Det.GetItem(0), std::out_of_range);
  n.Det.New();
  EXPECT_NO_THROW(n.Det.GetItem(0));
  EXPECT_THROW(n.Det.GetItem(1), std::out_of_range);
  EXPECT_THROW(n.Det.GetItem(-1), std::out_of_range);
  // Writing at the position equal to the count fails as well; SetItem replaces and never appends.
  EXPECT_THROW(n.Det.SetItem(1, TDetCollectionItem()), std::out_of_range);
}

TEST(NFeModelo, SetItemTrocaOItem) {
  TNFe n;
  n.autXML.New().CNPJCPF = "1";
  TautXMLCollectionItem outro;
  outro.CNPJCPF = "2";
  n.autXML.SetItem(0, outro);
  EXPECT_EQ(n.autXML[0].CNPJCPF, "2");
  n.autXML.Clear();
  EXPECT_EQ(n.autXML.Count(), 0);
}

TEST(NFeModelo, AssignCopiaTudoSemCompartilhar) {
  // The source lives on the heap so that it can be destroyed before the copy is examined.
  auto a = std::make_unique<TNFe>();
  a->infNFe.ID = "NFe123";
  a->Ide.natOp = "VENDA";
  a->Emit.EnderEmit.xLgr = "RUA A";
  for (int i = 0; i < 3; ++i) {
    TDetCollectionItem& d = a->Det.New();
    d.Prod.nItem = i + 1;
    TDICollectionItem& di = d.Prod.DI.New();
    di.nDi = "DI" + std::to_string(i);
    // Three levels of lists, item, DI and adi, with a different number in each pass, so a shallow
    // or misplaced copy is noticed.
    di.adi.New().nAdicao = i + 10;
  }
  a->Transp.Vol.New().Lacres.New().nLacre = "L1";
  a->pag.vTroco = Currency::FromInt(5);
  a->pag.New().vPag = Currency::FromInt(10);
  a->signature().DigestValue = "dig";
  a->procNFe().nProt = "123";
  a->infRespTec.CNPJ = "11222333000181";

  TNFe b;
  b.Assign(*a);
  // The address is kept for a comparison and is never followed after the reset.
  TDetCollectionItem* primeiroDeA = &a->Det[0];
  a.reset();

  ASSERT_EQ(b.Det.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(b.Det[i].Prod.nItem, i + 1);
    EXPECT_EQ(b.Det[i].Prod.DI[0].nDi, "DI" + std::to_string(i));
    EXPECT_EQ(b.Det[i].Prod.DI[0].adi[0].nAdicao, i + 10);
  }
  EXPECT_NE(&b.Det[0], primeiroDeA);
  EXPECT_EQ(b.infNFe.ID, "NFe123");
  EXPECT_EQ(b.Emit.EnderEmit.xLgr, "RUA A");
  EXPECT_EQ(b.Transp.Vol[0].Lacres[0].nLacre, "L1");
  EXPECT_EQ(b.pag.vTroco, Currency::FromInt(5));
  EXPECT_EQ(b.pag[0].vPag, Currency::FromInt(10));
  EXPECT_EQ(b.signature().DigestValue, "dig");
  EXPECT_EQ(b.procNFe().nProt, "123");
  EXPECT_EQ(b.infRespTec.CNPJ, "11222333000181");
}

TEST(NFeModelo, AlterarCopiaNaoAlteraOriginal) {
  TNFe a;
  a.Det.New().Prod.xProd = "ORIGINAL";
  TNFe b;
  b.Assign(a);
  b.Det[0].Prod.xProd = "ALTERADO";
  // The copy also grows, to show that the lists themselves are separate and not just their items.
  b.Det.New();
  EXPECT_EQ(a.Det[0].Prod.xProd, "ORIGINAL");
  EXPECT_EQ(a.Det.Count(), 1);
}

TEST(NFeModelo, CopiaDePagamentosLevaOTroco) {
  TpagCollection origem;
  origem.vTroco = Currency::FromInt(5);
  TpagCollection destino;
  // The target starts with one item and must end with none: Assign replaces the content. The
  // change due is a field of the collection, so it has to travel even when there are no payments.
  destino.New();
  destino.Assign(origem);
  EXPECT_EQ(destino.Count(), 0);
  EXPECT_EQ(destino.vTroco, Currency::FromInt(5));
}

TEST(NFeModelo, DescricaoDoCombustivel) {
  // A single digit is padded before the look-up, so 2 finds the entry of 02. A code outside the
  // table, such as 19 or ABC, comes back as it was given.
  const struct {
    const char* tpComb;
    const char* esperado;
  } casos[] = {{"02", "02 - GASOLINA"}, {"2", "02 - GASOLINA"},   {"18", "18 - GASOLINA/ELETRICO"},
               {"19", "19"},            {"ABC", "ABC"},          {"", ""}};
  for (const auto& c : casos) {
    TveicProd v;
    v.tpComb = c.tpComb;
    EXPECT_EQ(v.CombDescricao(), c.esperado) << c.tpComb;
  }
}

TEST(NFeModelo, CurrencyArredondaEmQuatroCasas) {
  // Raw counts ten-thousandths: 1.23456 becomes 12346, and -1.23455 goes away from zero to -12346.
  // Since 0.1 and 0.2 are held as 1000 and 2000, their sum is exactly 3000.
  EXPECT_EQ(Currency::FromDouble(1.23456).Raw(), 12346);
  EXPECT_EQ(Currency::FromDouble(-1.23455).Raw(), -12346);
  EXPECT_EQ((Currency::FromDouble(0.1) + Currency::FromDouble(0.2)).Raw(), 3000);
  EXPECT_TRUE(Currency::FromDouble(0.0001) > 0);
  EXPECT_FALSE(Currency::FromInt(-1) > 0);
}

}  // namespace nfe::testes_modelo
