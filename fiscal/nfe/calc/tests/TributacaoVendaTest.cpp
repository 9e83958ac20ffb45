#include "fiscal/nfe/calc/TributacaoVenda.h"

#include "fiscal/nfe/calc/tests/Casos.h"

#include <map>
#include <string>
#include <tuple>

namespace qv::nfe::calc {
namespace {

using teste::C;

// The register keys of the NF-e layout's ICMS codes, as the shared code tables number them
// (auxiliares.cst and auxiliares.csosn: CST 00 is key 1, 10 key 2, 20 key 3, 70 key 10; CSOSN 102
// key 2, 202 key 5).
const std::map<std::string, int> kCst = {{"00", 1}, {"10", 2}, {"20", 3}, {"40", 5}, {"70", 10}};
const std::map<std::string, int> kCsosn = {{"101", 1}, {"102", 2}, {"202", 5}};

// Goods with ST charged, CFOP 5.405 (key 300) of its own, CST 00 and CSOSN 101 on the product.
ItemDeVenda ItemST() {
  ItemDeVenda i;
  i.tipoProduto = 0;
  i.valorIcmsSt = C("12.50");
  i.cfop = 300;
  i.cfopTexto = "5.405";
  i.cst = kCst.at("00");
  i.csosn = kCsosn.at("101");
  i.mva = C("40");
  return i;
}

const CfopsDosItens kSemLista;

// The ST question's answer and the base's reduction decide the CST (layout: 10 taxed with ST, 70
// reduced base with ST, 20 reduced base), the CSOSN (202 without credit and with ST, 102 without
// credit) and whether the product's MVA goes with it; the order NF-e's choice table sets CST 10 for
// the no-ST answers without reduction as well.
TEST(TributacaoVendaTest, AnSTItemTakesTheRowOfTheConfirmedCfop) {
  struct Linha {
    std::int64_t escolhido;
    bool zerada;
    const char* reducao;
    const char* cst;
    const char* csosn;
    bool mva;
  };
  const Linha linhas[] = {
      {300, false, "10", "70", "202", true}, {302, false, "0", "10", "202", true},
      {300, true, "0", "70", "202", true},   {242, false, "10", "20", "102", false},
      {243, false, "0", "10", "102", false}, {243, true, "0", "20", "102", false},
  };
  for (const auto& l : linhas) {
    ItemDeVenda item = ItemST();
    item.reducaoZerada = l.zerada;
    item.percentualReducao = C(l.reducao);
    const auto t = TributacaoItemDeVenda(item, l.escolhido, false, Destino::Interna, kSemLista);
    SCOPED_TRACE(std::to_string(l.escolhido) + " zerada " + (l.zerada ? "S" : "N") + " redução " + l.reducao);
    EXPECT_EQ(t.cfop, l.escolhido);
    EXPECT_EQ(t.cst, kCst.at(l.cst));
    EXPECT_EQ(t.csosn, kCsosn.at(l.csosn));
    EXPECT_EQ(t.mva, l.mva ? C("40") : C("0"));
  }
}

// An item without ST, a service and an ST item of an order nobody was asked about keep the product's
// CFOP, CST and CSOSN, and no MVA.
TEST(TributacaoVendaTest, OtherItemsKeepTheirProductsCodes) {
  const TributacaoDoItem proprio{300, kCst.at("00"), kCsosn.at("101"), C("0")};
  ItemDeVenda semST = ItemST();
  semST.valorIcmsSt = C("0");
  EXPECT_FALSE(ItemComSubstituicao(semST));
  EXPECT_EQ(TributacaoItemDeVenda(semST, 242, false, Destino::Interna, kSemLista), proprio);

  ItemDeVenda servico = ItemST();
  servico.tipoProduto = 9;
  EXPECT_FALSE(ItemComSubstituicao(servico));
  EXPECT_EQ(TributacaoItemDeVenda(servico, 242, false, Destino::Interna, kSemLista), proprio);

  ItemDeVenda zerada = ItemST();
  zerada.valorIcmsSt = C("0");
  zerada.reducaoZerada = true;
  EXPECT_TRUE(ItemComSubstituicao(zerada));
  EXPECT_EQ(TributacaoItemDeVenda(ItemST(), 0, false, Destino::Interna, kSemLista), proprio);
}

// Several orders: nobody is asked, every item keeps its own CFOP, and an ST item's row follows it.
TEST(TributacaoVendaTest, SeveralOrdersFollowEachItemsOwnCfop) {
  ItemDeVenda revenda = ItemST();
  revenda.cfop = 243;
  revenda.cfopTexto = "5.102";
  EXPECT_EQ(TributacaoItemDeVenda(revenda, 300, true, Destino::Interna, kSemLista),
            (TributacaoDoItem{243, kCst.at("10"), kCsosn.at("102"), C("0")}));
  EXPECT_EQ(TributacaoItemDeVenda(ItemST(), 242, true, Destino::Interna, kSemLista),
            (TributacaoDoItem{300, kCst.at("10"), kCsosn.at("202"), C("40")}));
}

// A recipient in another state or abroad: the CFOP's first digit of that destination (the annex of the
// Convênio s/nº de 1970: 5 within the state, 6 to another, 7 abroad; 1, 2, 3 for entries), when the list
// has it; otherwise the CFOP stays.
TEST(TributacaoVendaTest, AnotherStateOrAbroadTakesTheTwinOfItsDestinationWhenListed) {
  EXPECT_EQ(CfopDoDestino("5.102", Destino::Interestadual), "6.102");
  EXPECT_EQ(CfopDoDestino("5.102", Destino::Exterior), "7.102");
  EXPECT_EQ(CfopDoDestino("6.102", Destino::Interna), "5.102");
  EXPECT_EQ(CfopDoDestino("2.102", Destino::Interna), "1.102");
  EXPECT_EQ(CfopDoDestino("1.102", Destino::Exterior), "3.102");
  EXPECT_EQ(CfopDoDestino("5.4", Destino::Interestadual), "6.4");
  EXPECT_EQ(CfopDoDestino("5.", Destino::Interestadual), "");
  EXPECT_EQ(CfopDoDestino("4.102", Destino::Interestadual), "");
  EXPECT_EQ(DestinoDaOperacao("SP", "ex"), Destino::Exterior);
  EXPECT_EQ(DestinoDaOperacao("SP", "RJ"), Destino::Interestadual);
  EXPECT_EQ(DestinoDaOperacao("SP", " sp"), Destino::Interna);
  EXPECT_EQ(DestinoDaOperacao("SP", ""), Destino::Interna);
  CfopsDosItens lista;
  lista.texto = {{243, "5.102"}, {300, "5.405"}, {301, "6.102"}, {303, "6.404"}, {400, "7.102"}};
  for (const auto& [k, t] : lista.texto) lista.codigo.emplace(t, k);

  ItemDeVenda plano = ItemST();
  plano.valorIcmsSt = C("0");
  plano.cfop = 243;
  plano.cfopTexto = "5.102";
  EXPECT_EQ(TributacaoItemDeVenda(plano, 0, false, Destino::Interestadual, lista).cfop, 301);
  EXPECT_EQ(TributacaoItemDeVenda(plano, 0, false, Destino::Exterior, lista).cfop, 400);
  EXPECT_EQ(TributacaoItemDeVenda(plano, 0, false, Destino::Interna, lista).cfop, 243);
  // 6.405 is not listed: the chosen 5.405 stays.
  EXPECT_EQ(TributacaoItemDeVenda(ItemST(), 300, false, Destino::Interestadual, lista).cfop, 300);
  // A CFOP missing from the list is read from the product's own text.
  plano.cfop = 999;
  EXPECT_EQ(TributacaoItemDeVenda(plano, 0, false, Destino::Interestadual, lista).cfop, 301);
}

// A service order's item with the zeroed reduction is taxed with ST (CST 70, CSOSN 202, its MVA);
// any other keeps its product's codes.
TEST(TributacaoVendaTest, AServiceOrdersZeroedReductionIsTaxedWithST) {
  ItemDeVenda item = ItemST();
  item.reducaoZerada = true;
  EXPECT_EQ(TributacaoItemDeOrdemServico(item), (TributacaoDoItem{300, kCst.at("70"), kCsosn.at("202"), C("40")}));
  item.reducaoZerada = false;
  EXPECT_EQ(TributacaoItemDeOrdemServico(item), (TributacaoDoItem{300, kCst.at("00"), kCsosn.at("101"), C("0")}));
}

// Consignment remittance: CFOP 5.917 inside the state, 6.917 to another; a rental's goods (of either
// kind) go out under the rental contract's 5.908 and 6.908 (CFOP table: "Remessa de bem por conta de
// contrato de comodato ou locação").
TEST(TributacaoVendaTest, AConsignmentIsRemittedUnderCfop917AndARentalUnder908) {
  for (const auto& [tipo, outro, texto, codigo] :
       {std::tuple{"C", false, "5.917", 360}, std::tuple{"C", true, "6.917", 0}, std::tuple{"", false, "5.917", 360},
        std::tuple{"L", false, "5.908", 0}, std::tuple{"L", true, "6.908", 0}, std::tuple{"A", false, "5.908", 0},
        std::tuple{"A", true, "6.908", 0}}) {
    EXPECT_EQ(CfopRemessaConsignacao(tipo, outro).texto, texto) << tipo << outro;
    EXPECT_EQ(CfopRemessaConsignacao(tipo, outro).codigo, codigo) << tipo << outro;
  }
}

}  // namespace
}  // namespace qv::nfe::calc
