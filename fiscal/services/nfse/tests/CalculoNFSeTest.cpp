// The note's taxes over the window's two datasets: the worked line of the tax table, the PIS and
// COFINS base a user typed under a rate of 0, the ISS in cents and the header that adds the lines as
// they print, and the totals with their key.
#include "fiscal/services/nfse/CalculoNFSe.h"

#include <string>

#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::TFieldType;
using qv::data::Variant;

class CalculoNFSeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* c : {"QUANTIDADE", "VALORSERVICO", "VALORDEDUCAO", "BASECALCULO", "ALIQUOTA", "VALORISS",
                          "BASEPIS", "ALIQUOTAPIS", "VALORPIS", "BASECOFINS", "ALIQUOTACOFINS", "VALORCOFINS",
                          "VALORINSS", "VALORLIQUIDO"})
      itens_.AddFieldDef(c, TFieldType::ftFloat);
    for (const char* c : {"DESCONTOINCONDICIONADO", "DESCONTOCONDICIONADO", "VALORIR", "VALORCSLL", "OUTRASRETENCOES"})
      itens_.AddFieldDef(c, TFieldType::ftCurrency);
    itens_.AddFieldDef("ISSRETIDO", TFieldType::ftString, 1);
    itens_.AddFieldDef("CODNOTA", TFieldType::ftInteger);
    itens_.CreateDataSet();
    for (const char* c : {"VALORSERVICO", "VALORDEDUCAO", "BASECALCULO", "ALIQUOTAISS", "VALORISS", "VALORPIS",
                          "VALORCOFINS", "BCPIS", "BCCOFINS", "VALORLIQUIDO"})
      dados_.AddFieldDef(c, TFieldType::ftFloat);
    dados_.AddFieldDef("ISSRETIDO", TFieldType::ftString, 1);
    dados_.AddFieldDef("CODIGO", TFieldType::ftInteger);
    dados_.CreateDataSet();
    dados_.Append();
    dados_.FieldByName("CODIGO").SetValue(Variant(0));
    dados_.Post();
  }
  // A new line in insert state, as the window's editors leave it.
  void Linha(double q, double s, double d, double u, double iss, double pis, double cofins, const char* retido) {
    itens_.Append();
    for (auto [c, v] : {std::pair{"QUANTIDADE", q}, {"VALORSERVICO", s}, {"VALORDEDUCAO", d}, {"ALIQUOTA", iss},
                        {"ALIQUOTAPIS", pis}, {"ALIQUOTACOFINS", cofins}})
      itens_.FieldByName(c).SetValue(Variant(v));
    itens_.FieldByName("DESCONTOINCONDICIONADO").SetValue(Variant(Currency::FromDouble(u)));
    itens_.FieldByName("ISSRETIDO").SetValue(Variant(std::string(retido)));
  }
  double I(const char* c) const { return itens_.FieldByName(c).AsFloat(); }
  double H(const char* c) const { return dados_.FieldByName(c).AsFloat(); }

  DataSet itens_, dados_;
};

TEST_F(CalculoNFSeTest, TheWorkedLineWithAndWithoutWithheldIss) {
  struct Caso {
    const char* retido;
    double liquido;
  } casos[] = {{"N", 188.2475}, {"S", 178.9975}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.retido);
    itens_.EmptyDataSet();
    Linha(2, 100.00, 10.00, 5.00, 5, 0.65, 3, c.retido);
    CalculaValorServicoNFSe(itens_);
    EXPECT_DOUBLE_EQ(I("BASECALCULO"), 185.00);
    EXPECT_DOUBLE_EQ(I("VALORISS"), 9.25);
    EXPECT_DOUBLE_EQ(I("BASEPIS"), 185.00);
    EXPECT_DOUBLE_EQ(I("VALORPIS"), 1.2025) << "PIS keeps four places";
    EXPECT_DOUBLE_EQ(I("BASECOFINS"), 185.00);
    EXPECT_DOUBLE_EQ(I("VALORCOFINS"), 5.55);
    EXPECT_DOUBLE_EQ(I("VALORLIQUIDO"), c.liquido);
    itens_.Post();
  }
}

// NBR 5891 (to the nearest, an exact half to the even digit) on the exact product: 2.5 % of 0.33 is
// 0.00825, which is 0.01 in cents and the tie 0.0082 at four places.
TEST_F(CalculoNFSeTest, TheIssRoundsToCentsWhilePisAndCofinsKeepFourPlaces) {
  Linha(1, 0.33, 0, 0, 2.5, 2.5, 2.5, "N");
  CalculaValorServicoNFSe(itens_);
  EXPECT_DOUBLE_EQ(I("VALORISS"), 0.01);
  EXPECT_DOUBLE_EQ(I("VALORPIS"), 0.0082);
  EXPECT_DOUBLE_EQ(I("VALORCOFINS"), 0.0082);
  // Money is read at four places: a unit value of 0.33333 counts as 0.3333.
  itens_.FieldByName("VALORSERVICO").SetValue(Variant(0.33333));
  CalculaValorServicoNFSe(itens_);
  EXPECT_DOUBLE_EQ(I("BASECALCULO"), 0.3333);
  EXPECT_DOUBLE_EQ(I("VALORLIQUIDO"), 0.3333 - 0.0083 - 0.0083);
}

// Three lines of 0.33 at 5 %: each ISS is 0.0165, printed 0,02; the header says 0,06, the sum of
// what the lines print (the unrounded sum, 0.0495, would print 0,05 under three lines of 0,02).
TEST_F(CalculoNFSeTest, TheHeaderIssIsTheSumOfTheLinesAsPrinted) {
  for (int i = 0; i < 3; ++i) {
    Linha(1, 0.33, 0, 0, 5, 0, 0, "N");
    CalculaValorServicoNFSe(itens_);
    EXPECT_EQ(Currency::FromDouble(I("VALORISS")).Formata(2), "0,02");
    itens_.Post();
  }
  CalculaTotalNFSe(dados_, itens_, [] { return std::int64_t{7}; });
  EXPECT_EQ(Currency::FromDouble(H("VALORISS")).Formata(2), "0,06");
  EXPECT_DOUBLE_EQ(H("VALORISS"), 0.06);
  EXPECT_DOUBLE_EQ(H("VALORSERVICO"), 0.99);
  EXPECT_DOUBLE_EQ(H("BASECALCULO"), 0.99);
}

TEST_F(CalculoNFSeTest, ARateOfZeroKeepsATypedBaseUntilAPositiveRateRecomputesIt) {
  Linha(2, 100.00, 10.00, 5.00, 5, 0, 0, "N");
  itens_.FieldByName("BASEPIS").SetValue(Variant(50.0));
  CalculaValorPIS(itens_);
  EXPECT_DOUBLE_EQ(I("BASEPIS"), 50.0);
  EXPECT_DOUBLE_EQ(I("VALORPIS"), 0.0);
  itens_.FieldByName("ALIQUOTAPIS").SetValue(Variant(1.0));
  CalculaValorPIS(itens_);
  EXPECT_DOUBLE_EQ(I("BASEPIS"), 185.0);
  EXPECT_DOUBLE_EQ(I("VALORPIS"), 1.85);
  itens_.FieldByName("BASECOFINS").SetValue(Variant(40.0));
  CalculaValorCofins(itens_);
  EXPECT_DOUBLE_EQ(I("BASECOFINS"), 40.0);
}

TEST_F(CalculoNFSeTest, TotalsAddTheLinesTheLastRateWinsAndTheKeyIsTakenOnce) {
  int chaves = 0;
  auto nova = [&] { return std::int64_t{++chaves + 40}; };
  CalculaTotalNFSe(dados_, itens_, nova);
  EXPECT_EQ(chaves, 0) << "no line, no key";
  for (const char* c : {"VALORSERVICO", "BASECALCULO", "ALIQUOTAISS", "VALORLIQUIDO"}) EXPECT_EQ(H(c), 0) << c;
  EXPECT_EQ(dados_.FieldByName("ISSRETIDO").AsString(), "N");

  Linha(2, 100.00, 10.00, 5.00, 2, 0.65, 3, "N");
  CalculaValorServicoNFSe(itens_);
  itens_.Post();
  Linha(1, 50.00, 0, 0, 5, 0, 0, "S");
  CalculaValorServicoNFSe(itens_);
  itens_.Post();
  CalculaTotalNFSe(dados_, itens_, nova);
  EXPECT_EQ(chaves, 1);
  EXPECT_EQ(dados_.FieldByName("CODIGO").AsInteger(), 41);
  for (itens_.First(); !itens_.Eof(); itens_.Next()) EXPECT_EQ(itens_.FieldByName("CODNOTA").AsInteger(), 41);
  EXPECT_DOUBLE_EQ(H("VALORSERVICO"), 250.0) << "quantity x value, deductions and discounts counted in";
  EXPECT_DOUBLE_EQ(H("VALORDEDUCAO"), 10.0);
  EXPECT_DOUBLE_EQ(H("BASECALCULO"), 235.0);
  EXPECT_DOUBLE_EQ(H("VALORISS"), 3.7 + 2.5);
  EXPECT_DOUBLE_EQ(H("VALORPIS"), 1.2025);
  EXPECT_DOUBLE_EQ(H("BCCOFINS"), 185.0);
  EXPECT_DOUBLE_EQ(H("ALIQUOTAISS"), 5.0);
  EXPECT_DOUBLE_EQ(H("VALORLIQUIDO"), (200 - 1.2025 - 5.55 - 5) + (50 - 2.5));
  EXPECT_EQ(dados_.FieldByName("ISSRETIDO").AsString(), "S");
  CalculaTotalNFSe(dados_, itens_, nova);
  EXPECT_EQ(chaves, 1) << "a header with a key keeps it";
}

}  // namespace
}  // namespace qv::servicos
