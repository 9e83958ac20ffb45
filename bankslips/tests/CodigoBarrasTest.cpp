/*
 * Checks how a slip's barcode and typed line are built, converted into each other and refused.
 * Known slips go from plain values to a 44-digit barcode, on to the 47-digit line and back again,
 * so a conversion error shows even where no expected line is given. Refusals go through a helper
 * that turns the exception into its text, so the tests look for words in the message.
 */
#include "bankslips/CodigoBarras.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qv::boleto::CalcularFatorVencimento;
using qv::boleto::EBoletoException;
using qv::data::Currency;
using qv::data::Date;

// Parse's result is dereferenced at once, so the text has to be a valid amount. Starting from text
// keeps ties such as 0.125 out of a binary double in the test.
Currency Reais(const char* texto) { return *Currency::Parse(texto); }

// Returns the text of the EBoletoException thrown by f, or "(nenhum)" when f returns normally. An
// exception of another type passes through and fails the test.
std::string ErroBoleto(const std::function<void()>& f) {
  try {
    f();
  } catch (const EBoletoException& e) {
    return e.what();
  }
  return "(nenhum)";
}

// The factor counts days from 7 October 1997, so the next day is 0001. After 9999 on 21 February
// 2025 it goes back to 1000, not to 0000; 10 March 2025 is 16 days past that restart and gives
// 1016. An empty date and dates before the base give 0000.
TEST(CodigoBarrasTest, TheDueDateFactorRestartsEvery9000Days) {
  struct {
    Date data;
    const char* fator;
  } casos[] = {
      {Date(), "0000"},           {Date(1997, 10, 7), "0000"}, {Date(1990, 1, 1), "0000"},
      {Date(1997, 10, 8), "0001"}, {Date(2000, 7, 2), "0999"},  {Date(2000, 7, 3), "1000"},
      {Date(2024, 2, 24), "9636"}, {Date(2025, 2, 21), "9999"}, {Date(2025, 2, 22), "1000"},
      {Date(2025, 3, 10), "1016"}, {Date(2025, 2, 22).AddDias(9000), "1000"},
  };
  for (const auto& c : casos) EXPECT_EQ(CalcularFatorVencimento(c.data), c.fator) << c.data.ToIso();
}

// The barcodes and lines of slips: ours from the rules, and examples published for the banks, through the same
// plain-value calls; every line converts back to its barcode.
TEST(CodigoBarrasTest, BarcodeAndLineOfKnownSlips) {
  struct {
    int banco;
    Date vencimento;
    const char *valor, *campoLivre, *codigo, *linha;
  } casos[] = {
      {237, Date(2025, 3, 10), "100.00", "1234090000000000100123450", "23795101600000100001234090000000000100123450",
       "23791234059000000000101001234507510160000010000"},
      // Its 43 characters weigh to remainder 1: check digit "1".
      {341, Date(2025, 3, 10), "100.00", "1234567890000000000054321", "34191101600000100001234567890000000000054321",
       "34191234546789000000200000543215110160000010000"},
      {1, Date(2024, 2, 24), "12.34", "0012345678901234567890123", "00199963600000012340012345678901234567890123", nullptr},
      {104, Date(2025, 3, 10), "150.50", "1234560000100040000000420", "10492101600000150501234560000100040000000420", nullptr},
      {748, Date(2025, 3, 10), "100.00", "1124200123701000212345100", "74898101600000100001124200123701000212345100", nullptr},
  };
  for (const auto& c : casos) {
    // The barcode is bank (3 digits), a 9, check digit, factor (4), cents (10) and free field
    // (25). The first slip gives 237, 9, 5, 1016, 0000010000 and then its free field unchanged.
    const std::string codigo = qv::boleto::MontarCodigoBarras(c.banco, c.vencimento, Reais(c.valor), c.campoLivre);
    EXPECT_EQ(codigo, c.codigo);
    const std::string linha = qv::boleto::ConverterCodigoBarrasITF25ParaLinhaDigitavel(codigo);
    // A null linha only skips this comparison; the length and the way back are still checked.
    if (c.linha) {
      EXPECT_EQ(linha, c.linha);
    }
    // The 44 digits of the barcode plus one check digit for each of the line's first three fields.
    EXPECT_EQ(linha.size(), 47u);
    EXPECT_EQ(qv::boleto::LinhaDigitavelParaCodigoBarras(linha), codigo);
  }
  // A peer's published pair, barcode to line.
  EXPECT_EQ(qv::boleto::ConverterCodigoBarrasITF25ParaLinhaDigitavel("00191963600001234001234567890123456789012345"),
            "00191234546789012345767890123457196360000123400");

  const std::string impressa = qv::boleto::MontarLinhaDigitavel("34191101600000100001234567890000000000054321");
  EXPECT_EQ(impressa, "34191.23454 67890.000002 00000.543215 1 10160000010000");
  for (std::size_t p : {11u, 24u, 37u, 39u}) EXPECT_EQ(impressa[p], ' ') << p;
  for (std::size_t p : {5u, 17u, 30u}) EXPECT_EQ(impressa[p], '.') << p;
  // The way back also takes the printed form, with its dots and spaces.
  EXPECT_EQ(qv::boleto::LinhaDigitavelParaCodigoBarras(impressa), "34191101600000100001234567890000000000054321");

  // The value field: cents, half to even; a value of zero is ten zeros.
  EXPECT_EQ(qv::boleto::MontarCodigoBarras(237, Date(), Reais("1234.56"), "1234090000000000100123450").substr(5, 14),
            "00000000123456");
  EXPECT_EQ(qv::boleto::MontarCodigoBarras(237, Date(), Reais("0"), "1234090000000000100123450").substr(9, 10),
            "0000000000");
  // 12.5 cents goes to the even 12 and, below, 13.5 goes to 14; rounding half up would give 13
  // here.
  EXPECT_EQ(qv::boleto::MontarCodigoBarras(237, Date(), Reais("0.125"), "1234090000000000100123450").substr(9, 10),
            "0000000012");
  EXPECT_EQ(qv::boleto::MontarCodigoBarras(237, Date(), Reais("0.135"), "1234090000000000100123450").substr(9, 10),
            "0000000014");
}

// What a bank could not pay is refused with the field, the bank and the title; nothing is printed.
TEST(CodigoBarrasTest, AnUnpayableBarcodeIsRefused) {
  // This free field has 24 digits, one short of the 25 needed.
  const auto curto = ErroBoleto([] { qv::boleto::MontarCodigoBarras(237, Date(2025, 3, 10), Reais("10"), "123409000000000010012345", "T-7"); });
  EXPECT_NE(curto.find("código de barras inválido"), std::string::npos) << curto;
  EXPECT_NE(curto.find("banco 237"), std::string::npos) << curto;
  EXPECT_NE(curto.find("título T-7"), std::string::npos) << curto;
  const auto caro = ErroBoleto([] {
    qv::boleto::MontarCodigoBarras(237, Date(2025, 3, 10), Reais("100000000.00"), "1234090000000000100123450", "T-8");
  });
  EXPECT_NE(caro.find("ValorDocumento"), std::string::npos) << caro;
  EXPECT_NE(caro.find("T-8"), std::string::npos) << caro;
  // One cent below the refused amount: 9999999999 cents fills the ten digits, while 100000000.00
  // needs eleven.
  EXPECT_EQ(ErroBoleto([] { qv::boleto::MontarCodigoBarras(237, Date(), Reais("99999999.99"), "1234090000000000100123450"); }),
            "(nenhum)");
  EXPECT_NE(ErroBoleto([] { qv::boleto::MontarLinhaDigitavel("2379510160000010000123409000000000010012345"); }).find("44"),
            std::string::npos);
  // Only the last digit of the amount differs from the first known slip. The three field digits
  // still match, so it is the barcode's own check digit, 5, that no longer fits.
  EXPECT_NE(ErroBoleto([] { qv::boleto::LinhaDigitavelParaCodigoBarras("23791234059000000000101001234507510160000010001"); })
                .find("não confere"),
            std::string::npos)
      << "a wrong check digit in the line is caught";
}

}  // namespace
