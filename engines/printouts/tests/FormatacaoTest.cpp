/*
 * Pins the exact strings that the formatting functions give for numbers, tax ids, postal codes,
 * phones and keys, including empty and zero input.
 */
#include "engines/printouts/Formatacao.h"

#include <gtest/gtest.h>

namespace {

using namespace printouts;

// Halves round away from zero, so 2.5 gives 3 and -2.345 gives -2,35. An empty mask means two
// decimals, a leading sign is copied literally, and a mask of zeros pads: 4321 becomes
// 000.004.321.
TEST(FormatacaoTest, FloatMasksUseBrazilianSeparators) {
  struct Caso {
    const char* mascara;
    double valor;
    const char* esperado;
  } casos[] = {
      {",0.00", 1234.5, "1.234,50"},  {"", 0, "0,00"},           {"#,0.00", 1234567.891, "1.234.567,89"},
      {",0.000", 10.5, "10,500"},     {"0", 2.5, "3"},            {",0.00", -2.345, "-2,35"},
      {"-,0.00", 1, "-1,00"},         {"+,0.00", 3.5, "+3,50"},   {"000,000,000", 4321, "000.004.321"},
      {"#,0.000", 0.0005, "0,001"},   {",0.00", 0.005, "0,01"},   {",0.0000", 1.00005, "1,0001"},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatarFloat(c.mascara, c.valor), c.esperado) << c.mascara << " " << c.valor;
  EXPECT_EQ(MascaraDecimais(0), "0");
  EXPECT_EQ(MascaraDecimais(3), ",0.000");
}

TEST(FormatacaoTest, DocumentsPostalCodesPhonesAndNumbers) {
  EXPECT_EQ(FormatarCNPJouCPF("11222333000181"), "11.222.333/0001-81");
  EXPECT_EQ(FormatarCNPJouCPF("123.456.789-09"), "123.456.789-09");
  EXPECT_EQ(FormatarCNPJouCPF(""), "");
  EXPECT_EQ(FormatarCNPJouCPF("12ABC34501DE35"), "12.ABC.345/01DE-35");  // the alphanumeric CNPJ keeps its letters
  // The code arrives as a number and has lost its leading zero, so 1310100 is padded to eight
  // digits. Five digits are taken as the first part and get -000; zero means no code.
  EXPECT_EQ(FormatarCEP(1310100), "01310-100");
  EXPECT_EQ(FormatarCEP(13101), "13101-000");
  EXPECT_EQ(FormatarCEP(0), "");
  EXPECT_EQ(FormatarFone("(11) 3333-4444"), "(11)3333-4444");
  // Eleven digits split as 2, 5 and 4, ten as 2, 4 and 4.
  EXPECT_EQ(FormatarFone("11987654321"), "(11)98765-4321");
  EXPECT_EQ(FormatarFone("0"), "");
  EXPECT_EQ(FormatarNumeroNF(4321, true), "000.004.321");
  EXPECT_EQ(FormatarNumeroNF(4321, false), "4321");
  // The prefix is dropped before the 44 digits are cut into eleven groups of four.
  EXPECT_EQ(FormatarChave("NFe35240511222333000181550010000043211123456780"),
            "3524 0511 2223 3300 0181 5500 1000 0043 2111 2345 6780");
}

}  // namespace
