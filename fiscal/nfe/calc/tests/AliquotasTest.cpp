#include "fiscal/nfe/calc/Aliquotas.h"

#include "fiscal/nfe/calc/tests/Casos.h"

namespace qv::nfe::calc {
namespace {

using teste::C;

TEST(AliquotasTest, InterstateRateByOriginAndStates) {
  struct Caso {
    int origem;
    const char* de;
    const char* para;
    const char* taxa;
  };
  const Caso casos[] = {
      {0, "SP", "RJ", "12"},
      {0, "SP", "BA", "7"},
      {1, "SP", "RJ", "4"},
      {0, "BA", "SP", "12"},
      {0, "SP", "SP", "18"},
      {0, "RJ", "RJ", "20"},
      {0, " SP", "ES ", "7"},
      {2, "SP", "SP", "4"},
      {3, "MG", "AM", "4"},
      {8, "SP", "RJ", "4"},
      // Origins 4 to 7 are goods made here or without a national similar: the states decide, not the 4 %.
      {4, "SP", "RJ", "12"},
      {5, "SP", "RJ", "12"},
      {6, "SP", "BA", "7"},
      {7, "PR", "SC", "12"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(SelecionaAliquotaInterEstadual(c.origem, c.de, c.para), C(c.taxa)) << c.origem << c.de << c.para;
}

TEST(AliquotasTest, InternalRateOfTheDestination) {
  const std::pair<const char*, const char*> casos[] = {{"SP", "18"}, {"RJ", "20"},   {"RO", "17.5"}, {"PR", "17"},
                                                       {"", "17"},   {" BA ", "18"}, {"SC", "17"}};
  for (const auto& [uf, taxa] : casos) EXPECT_EQ(SelecionaAliquotaInternaDestinatario(uf), C(taxa)) << uf;
}

TEST(AliquotasTest, AStatesTableOverridesOnlyWhatItHolds) {
  TabelaAliquotasUF t;
  EXPECT_TRUE(t.DefineEstado(" ES ", C("17.5"), C("2")));
  EXPECT_TRUE(t.DefineInterestadual("ES", "SP", C("4")));
  EXPECT_FALSE(t.DefineEstado("XX", C("30"), C("0")));
  EXPECT_FALSE(t.DefineInterestadual("SP", "SP", C("1")));  // one state: its internal rate
  EXPECT_EQ(SelecionaAliquotaInternaDestinatario("ES", t), C("17.5"));
  EXPECT_EQ(t.Fcp("ES"), C("2"));
  EXPECT_EQ(SelecionaAliquotaInterEstadual(0, "ES", "ES", t), C("17.5"));
  EXPECT_EQ(SelecionaAliquotaInterEstadual(0, "ES", "SP", t), C("4"));
  EXPECT_EQ(SelecionaAliquotaInterEstadual(1, "SP", "ES", t), C("4"));  // imported goods by origin
  // Everything else keeps the built-in rates.
  EXPECT_EQ(SelecionaAliquotaInterEstadual(0, "SP", "ES", t), C("7"));
  EXPECT_EQ(SelecionaAliquotaInternaDestinatario("RJ", t), C("20"));
  EXPECT_EQ(t.Fcp("RJ"), C("0"));
  EXPECT_EQ(SelecionaAliquotaInternaDestinatario("", t), C("17"));
  EXPECT_EQ(SelecionaAliquotaInterEstadual(0, "SP", "??", t), C("12"));
}

TEST(AliquotasTest, CfopSetsHaveTheirSizesAndTheAdjustmentClause) {
  const auto conta = [](auto teste) {
    int n = 0;
    for (int k = 1; k <= 530; ++k) n += teste(k) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(conta([](int k) { return CfopReferenciado(k, 1); }), 78);
  EXPECT_EQ(conta([](int k) { return CfopEspecialSimples(k); }), 74);
  EXPECT_EQ(conta([](int k) { return CfopSemPagamento(k, 1); }), 45);
  EXPECT_EQ(conta([](int k) { return CfopParSemPagamento(k, 1); }), 8);
  EXPECT_EQ(conta([](int k) { return CfopAgrupaCupom(k); }), 2);
  EXPECT_TRUE(CfopReferenciado(243, 3));
  EXPECT_TRUE(CfopSemPagamento(243, 3));
  EXPECT_FALSE(CfopEspecialSimples(372));
  EXPECT_TRUE(CfopEspecialSimples(18));
  EXPECT_FALSE(CfopReferenciado(0, 1));
  EXPECT_FALSE(CfopReferenciado(9999, 1));
}

// The CFOPs of a sale taken back, which the shipped table keys by their own numbers (1.202 under 1202:
// server/schema/pos/0256), are the returns the sets name by the national numbering's keys: a return of
// a sale references its sale and keeps its purpose at the save, as 1.202 does under 19. A code keyed so
// that no set names stays outside them.
TEST(AliquotasTest, AReturnCfopKeyedByItsOwnNumberIsTheSetsReturn) {
  for (const auto& [proprio, nacional] : {std::pair{1201, 18}, std::pair{1202, 19}, std::pair{1204, 21},
                                          std::pair{1410, 52}, std::pair{1411, 53}, std::pair{2202, 128},
                                          std::pair{2411, 162}}) {
    EXPECT_EQ(ChaveNacionalCfop(proprio), nacional) << proprio;
    EXPECT_TRUE(CfopReferenciado(proprio, 1)) << proprio;
    EXPECT_TRUE(CfopDevolucaoNotaEntrada(proprio)) << proprio;
  }
  EXPECT_EQ(ChaveNacionalCfop(5949), 5949);
  EXPECT_FALSE(CfopReferenciado(5949, 1));
  EXPECT_EQ(ChaveNacionalCfop(243), 243);
}

}  // namespace
}  // namespace qv::nfe::calc
