// The product's fiscal rule tables and price rules, without a window or a server.
#include "registers/ProdutoRegras.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qv::registers::produto_regras {
namespace {

// Sizes P, M and colours A, B, C: six variants, one item of each grid, the colour (the grid taken
// last) first; no grid, no variants.
TEST(ProdutoRegrasTest, GridsCombineOneItemOfEach) {
  const std::vector<std::vector<std::string>> grades{{"P", "M"}, {"A", "B", "C"}};
  EXPECT_EQ(GeraCombinacoesGrade(grades), (std::vector<std::vector<std::string>>{
                                              {"A", "P"}, {"A", "M"}, {"B", "P"}, {"B", "M"}, {"C", "P"}, {"C", "M"}}));
  EXPECT_EQ(GeraCombinacoesGrade(std::vector<std::vector<std::string>>{{"U"}}),
            (std::vector<std::vector<std::string>>{{"U"}}));
  EXPECT_TRUE(GeraCombinacoesGrade(std::vector<std::vector<std::string>>{}).empty());
  EXPECT_TRUE(GeraCombinacoesGrade(std::vector<std::vector<std::string>>{{"P"}, {}}).empty());
}

TEST(ProdutoRegrasTest, ExitCstDecidesTheIcmsEditors) {
  struct Caso {
    int cst;
    bool muda, reducaoZero, aliquotaEditavel, segueZero, zeraAliquota, zeraReducao;
  };
  const Caso casos[] = {
      {1, true, false, true, false, false, true},  {2, true, false, true, false, false, true},
      {3, true, true, true, true, false, false},    {10, true, true, true, true, false, false},
      {11, true, true, true, true, false, false},   {4, true, false, false, false, true, true},
      {9, true, false, false, false, true, true},   {7, false, false, false, false, false, false},
      {12, false, false, false, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cst);
    const auto e = EfeitoCstSaida(c.cst);
    ASSERT_EQ(e.has_value(), c.muda);
    if (!e) continue;
    EXPECT_EQ(e->reducaoZeroHabilitada, c.reducaoZero);
    EXPECT_EQ(e->aliquotaEditavel, c.aliquotaEditavel);
    EXPECT_EQ(e->reducaoSeguiReducaoZero, c.segueZero);
    EXPECT_EQ(e->zeraAliquota, c.zeraAliquota);
    EXPECT_EQ(e->zeraReducao, c.zeraReducao);
  }
}

TEST(ProdutoRegrasTest, CsosnDependsOnTheExitCfop) {
  // A CFOP of the list: only CSOSN 10 keeps the rate; the reduction is always off.
  EXPECT_TRUE(EfeitoCsosn(18, 10).aliquotaEditavel);
  EXPECT_FALSE(EfeitoCsosn(18, 10).zeraAliquota);
  EXPECT_TRUE(EfeitoCsosn(524, 2).zeraAliquota);
  EXPECT_TRUE(EfeitoCsosn(456, 4).zeraReducao);
  EXPECT_FALSE(EfeitoCsosn(456, 4).reducaoZeroHabilitada);
  // Another CFOP (5.102's key 243): rate 0; CSOSN 4 and 5 let "Redução a Zero" decide.
  const auto e = EfeitoCsosn(243, 4);
  EXPECT_TRUE(e.zeraAliquota);
  EXPECT_FALSE(e.aliquotaEditavel);
  EXPECT_TRUE(e.reducaoZeroHabilitada);
  EXPECT_FALSE(e.zeraReducao);
  EXPECT_TRUE(EfeitoCsosn(243, 2).zeraReducao);
  EXPECT_FALSE(EfeitoCsosn(243, 2).reducaoZeroHabilitada);
}

TEST(ProdutoRegrasTest, LucroRealEntryCfopSetsTypeAndCsts) {
  const auto ativo = EfeitoCfopEntradaLucroReal(48);
  ASSERT_TRUE(ativo);
  EXPECT_EQ(ativo->tipo, 8);
  EXPECT_EQ(ativo->cstEntrada, 11);
  EXPECT_EQ(ativo->cstPisCofinsEntrada, 26);
  for (int k : {58, 62, 172, 235}) EXPECT_EQ(EfeitoCfopEntradaLucroReal(k)->tipo, 8) << k;
  for (int k : {49, 64, 309, 458, 524}) EXPECT_EQ(EfeitoCfopEntradaLucroReal(k)->tipo, 7) << k;
  const auto pis = EfeitoCfopEntradaLucroReal(195);
  ASSERT_TRUE(pis);
  EXPECT_FALSE(pis->tipo);
  EXPECT_FALSE(pis->cstEntrada);
  EXPECT_EQ(pis->cstPisCofinsEntrada, 26);
  for (int k : {1, 47, 57, 65, 525}) EXPECT_FALSE(EfeitoCfopEntradaLucroReal(k)) << k;
}

TEST(ProdutoRegrasTest, VisibilityByTypeAndRegime) {
  const auto revenda = VisibilidadePorTipo(0, 1);
  EXPECT_TRUE(revenda.cstSaida);
  EXPECT_FALSE(revenda.csosn);
  EXPECT_TRUE(revenda.icms);
  EXPECT_FALSE(revenda.servico);
  const auto simples = VisibilidadePorTipo(0, 3);
  EXPECT_FALSE(simples.cstSaida);
  EXPECT_TRUE(simples.csosn);
  const auto servico = VisibilidadePorTipo(9, 3);
  EXPECT_FALSE(servico.cstSaida);
  EXPECT_FALSE(servico.csosn);
  EXPECT_FALSE(servico.icms);
  EXPECT_TRUE(servico.servico);
  EXPECT_TRUE(VisibilidadePorTipo(4, 1).baixaAutomatica);
  EXPECT_TRUE(VisibilidadePorTipo(4, 1).composicao);
  EXPECT_TRUE(VisibilidadePorTipo(100, 1).composicao);
  EXPECT_TRUE(VisibilidadePorTipo(100, 1).vendaFracionada);
  EXPECT_FALSE(VisibilidadePorTipo(100, 1).baixaAutomatica);
  // What each regime's documents state (the NF-e's CRT: 1 Simples Nacional and 4 MEI with the CSOSN, 2
  // over the sublimit and 3 the others with the CST) and whether it keeps the EFD-Contribuições, whose
  // natures of revenue the Simples Nacional's companies do not state.
  const struct {
    int regime;
    bool csosn, natureza;
  } regimes[] = {{1, false, true}, {2, false, true}, {3, true, false}, {4, true, false}, {5, false, true},
                 {6, false, false}};
  for (const auto& r : regimes) {
    const auto v = VisibilidadePorTipo(0, r.regime);
    EXPECT_EQ(v.csosn, r.csosn) << r.regime;
    EXPECT_EQ(v.cstSaida, !r.csosn) << r.regime;
    EXPECT_EQ(v.naturezaReceita, r.natureza) << r.regime;
  }
}

TEST(ProdutoRegrasTest, RefusedCombinations) {
  struct Caso {
    int regime;
    int cfop, csosn, cst;
    const char* erro;
  };
  const Caso casos[] = {
      {3, 242, 9, 0, "Combinação entre CFOP 5.101 ou 5.102 com csosn 500 inválida"},
      {3, 242, 2, 0, ""},
      {1, 243, 0, 9, "Combinação entre CFOP 5.101 ou 5.102 com CTS 60 inválida"},
      {1, 243, 9, 1, ""},
      {3, 302, 2, 0, "Combinação entre CFOP 5.403 e 5.405 e CSOSN 102 inválida"},
      {2, 303, 0, 1, "Combinação entre CFOP 5.403 e 5.405 e CST 00 inválida"},
      {2, 303, 0, 9, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(CombinacaoCfopSaida(c.regime, c.cfop, c.csosn, c.cst), c.erro) << c.cfop;
  EXPECT_EQ(CombinacaoCfopEntrada("S", 2, 9), "Combinação entre CFOP 1.101 ou 1.102 com CTS 60 inválida");
  EXPECT_EQ(CombinacaoCfopEntrada("S", 46, 1), "Combinação entre CFOP 1.401 ou 1.403 com CTS 00 inválida");
  EXPECT_EQ(CombinacaoCfopEntrada("N", 2, 9), "");
  EXPECT_EQ(CombinacaoCfopEntrada("S", 2, 1), "");
}

TEST(ProdutoRegrasTest, BaseReductionAndNatureOfRevenue) {
  EXPECT_FALSE(ReducaoValida(100, "N"));
  EXPECT_FALSE(ReducaoValida(0, "N"));
  EXPECT_TRUE(ReducaoValida(0, "S"));
  EXPECT_TRUE(ReducaoValida(33.33, "N"));
  EXPECT_FALSE(ReducaoValida(-1, "S"));
  EXPECT_TRUE(CstComReducao(3));
  EXPECT_TRUE(CstComReducao(10));
  EXPECT_FALSE(CstComReducao(11));
  EXPECT_FALSE(CstPedeNaturezaReceita(1));
  EXPECT_TRUE(CstPedeNaturezaReceita(2));
  EXPECT_TRUE(CstPedeNaturezaReceita(9));
  EXPECT_FALSE(CstPedeNaturezaReceita(10));
}

TEST(ProdutoRegrasTest, MarkupAndPrice) {
  EXPECT_DOUBLE_EQ(*MarkupPorPreco(80, 100), 25);
  EXPECT_DOUBLE_EQ(*PrecoPorMarkup(80, 50), 120);
  EXPECT_FALSE(MarkupPorPreco(0, 100));
  EXPECT_FALSE(MarkupPorPreco(80, 0));
  EXPECT_FALSE(PrecoPorMarkup(80, 0));
}

TEST(ProdutoRegrasTest, GeneratedReferenceIsAnEan13) {
  // The 5th at 10:07:03.045 of December 2026: "051226" turns into "451226", then 07, 03, 45.
  const std::string r = GeraReferencia(5, 12, 2026, 7, 3, 45);
  ASSERT_EQ(r.size(), 13u);
  EXPECT_EQ(r.substr(0, 12), "451226070345");
  int soma = 0;
  for (int i = 0; i < 12; ++i) soma += (r[i] - '0') * (i % 2 ? 3 : 1);
  EXPECT_EQ(r[12] - '0', (10 - soma % 10) % 10);
  // On the 15th the first digits stay; a 2 becomes a 4; milliseconds beyond two digits are cut
  // with the thirteenth character.
  EXPECT_EQ(GeraReferencia(15, 1, 2027, 0, 0, 5).substr(0, 12), "150127000005");
  EXPECT_EQ(GeraReferencia(25, 1, 2027, 0, 0, 5).substr(0, 2), "45");
  EXPECT_EQ(GeraReferencia(15, 1, 2027, 59, 59, 999).substr(0, 12), "150127595999");
}

TEST(ProdutoRegrasTest, NcmPaddingAndCestPrefix) {
  EXPECT_EQ(NcmPesquisa("2202100"), "02202100");
  EXPECT_EQ(NcmPesquisa("22021000"), "22021000");
  const std::set<std::string> cest{"2202", "22021000", "3401"};
  auto existe = [&](const std::string& p) { return cest.count(p) > 0; };
  EXPECT_EQ(PrefixoCest("22021000", existe), "22021000");
  EXPECT_EQ(PrefixoCest("22029900", existe), "2202");
  EXPECT_EQ(PrefixoCest("34011190", existe), "3401");
  EXPECT_EQ(PrefixoCest("99999999", existe), "");
  // A one-character prefix is never looked up.
  EXPECT_EQ(PrefixoCest("3", [](const std::string&) { return true; }), "");
  // A CEST of the convênio's annex covers a list of NCMs and prefixes (CEST 01.001.00: 38151210 and
  // 38151290; 01.002.00: position 3917), each whole.
  EXPECT_TRUE(CestCobre("38151210,38151290", "38151290"));
  EXPECT_TRUE(CestCobre("3917", "3917"));
  EXPECT_FALSE(CestCobre("3917", "39"));
  EXPECT_FALSE(CestCobre("38151210,38151290", "3815121"));
  EXPECT_FALSE(CestCobre("", ""));
}

}  // namespace
}  // namespace qv::registers::produto_regras
