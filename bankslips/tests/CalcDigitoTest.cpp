#include "bankslips/CalcDigito.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using qv::boleto::TCalcDigFormula;
using qv::boleto::TCalcDigito;
using qv::boleto::TFamiliaDigito;

TCalcDigito Calcula(const char* documento, int inicial, int final, int atual, TCalcDigFormula formula) {
  TCalcDigito c;
  c.Documento = documento;
  c.MultiplicadorInicial = inicial;
  c.MultiplicadorFinal = final;
  c.MultiplicadorAtual = atual;
  c.FormulaDigito = formula;
  c.Calcular();
  return c;
}

TEST(CalcDigitoTest, TheCalculatorWeighsFromTheRightAsTheBanksRelyOn) {
  for (auto formula : {TCalcDigFormula::frModulo11, TCalcDigFormula::frModulo10PIS, TCalcDigFormula::frModulo10}) {
    const auto vazio = Calcula("", 2, 9, 0, formula);
    EXPECT_EQ(vazio.SomaDigitos + vazio.ModuloFinal, 0);
    EXPECT_EQ(vazio.DigitoFinal, 0);
  }
  // The digitable line's settings: weights 2,1,2… from the right, a two-digit product as the sum of its digits.
  EXPECT_EQ(Calcula("7", 1, 2, 2, TCalcDigFormula::frModulo10).SomaDigitos, 5) << "14 adds 5";
  EXPECT_EQ(Calcula("9", 1, 2, 2, TCalcDigFormula::frModulo10).SomaDigitos, 9) << "18 adds 9";
  const auto s26 = Calcula("499", 1, 2, 2, TCalcDigFormula::frModulo10);
  EXPECT_EQ(s26.SomaDigitos, 26);
  EXPECT_EQ(s26.ModuloFinal, 6);
  EXPECT_EQ(s26.DigitoFinal, 4);
  const auto s30 = Calcula("3999", 1, 2, 2, TCalcDigFormula::frModulo10);
  EXPECT_EQ(s30.SomaDigitos, 30);
  EXPECT_EQ(s30.DigitoFinal, 0);
  // The standard: modulo 11 with weights 2 to 9; remainders 0 and 1 give 0, remainder 2 gives 9.
  TCalcDigito padrao;
  padrao.MultiplicadorInicial = 5;
  padrao.FormulaDigito = TCalcDigFormula::frModulo10;
  padrao.CalculoPadrao();
  EXPECT_EQ(padrao.MultiplicadorInicial, 2);
  EXPECT_EQ(padrao.FormulaDigito, TCalcDigFormula::frModulo11);
  for (const auto& [doc, resto, digito] : {std::tuple{"00014", 0, 0}, std::tuple{"00006", 1, 0}, std::tuple{"1", 2, 9}}) {
    padrao.Documento = doc;
    padrao.Calcular();
    EXPECT_EQ(padrao.ModuloFinal, resto) << doc;
    EXPECT_EQ(padrao.DigitoFinal, digito) << doc;
  }
  // A character that is no digit still takes its weight.
  EXPECT_EQ(Calcula("1-1", 2, 9, 0, TCalcDigFormula::frModulo11).SomaDigitos, 1 * 4 + 1 * 2);
  // Weights that run down restart at the initial one: 9, 8, …, 2, 9.
  EXPECT_EQ(Calcula("100000000", 9, 2, 0, TCalcDigFormula::frModulo11).SomaDigitos, 9);
  // The PIS variant gives 11 − remainder, and 0 past 9.
  EXPECT_EQ(Calcula("00006", 2, 9, 0, TCalcDigFormula::frModulo10PIS).DigitoFinal, 0);
  EXPECT_EQ(Calcula("1", 2, 9, 0, TCalcDigFormula::frModulo10PIS).DigitoFinal, 9);
}

// Each family's character for the remainders that tell them apart: 0, 1 and 10 (modulo 10 has no 10).
TEST(CalcDigitoTest, EachFamilyPrintsItsCharacterForRemainders0110) {
  struct Caso {
    TFamiliaDigito familia;
    const char *resto0, *resto1, *resto10;  // documents whose remainder is 0, 1 and 10 under the family
    const char *d0, *d1, *d10;
  } casos[] = {
      {TFamiliaDigito::A, "00014", "00006", "00005", "0", "P", "1"},
      {TFamiliaDigito::B, "00014", "00006", "00005", "0", "0", "1"},
      {TFamiliaDigito::C, "00014", "00006", "00005", "0", "0", "1"},
      {TFamiliaDigito::D, "00014", "00006", "00005", "1", "0", "1"},
      {TFamiliaDigito::EX, "00014", "00005", "00006", "0", "1", "X"},
      {TFamiliaDigito::E0, "00014", "00005", "00006", "0", "1", "0"},
      {TFamiliaDigito::E1, "00014", "00005", "00006", "0", "1", "1"},
      {TFamiliaDigito::F, "00019", "00005", nullptr, "0", "9", nullptr},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(qv::boleto::CalculaDigito(c.resto0, c.familia), c.d0) << static_cast<int>(c.familia);
    EXPECT_EQ(qv::boleto::CalculaDigito(c.resto1, c.familia), c.d1) << static_cast<int>(c.familia);
    if (c.resto10) {
      EXPECT_EQ(qv::boleto::CalculaDigito(c.resto10, c.familia), c.d10) << static_cast<int>(c.familia);
    }
  }
}

}  // namespace
