#include "engines/core/dfe/ContingencyKey.h"

#include "engines/core/dfe/DfeKind.h"

#include <gtest/gtest.h>

#include <string>

using namespace dfe;
using qv::data::Currency;

namespace {

// The check digit worked out by hand: weights 4 3 2 9 8 ... over the 35 characters, each worth
// its ASCII code minus 48.
char DigitoPorPesos(const std::string& corpo) {
  const std::string pesos = "43298765432987654329876543298765432";
  int soma = 0;
  for (std::size_t i = 0; i < corpo.size(); ++i) soma += (corpo[i] - '0') * (pesos[i] - '0');
  return static_cast<char>('0' + (soma % 11 <= 1 ? 0 : 11 - soma % 11));
}

}  // namespace

// The NF-e recipient and the CT-e taker in São Paulo, FS-DA, CNPJ 11.222.333/0001-81, 1,234.56,
// own ICMS, no second tax, day 15: both kinds give the same key.
TEST(ContingencyKey, OneKeyForNFeAndCTe) {
  for (const DfeKind* kind : {&NFeKind, &NFCeKind, &CTeKind, &CTeOSKind}) {
    const std::string chave = ContingencyKey({.cMun = 3550308,
                                              .emissionDigit = kind->ContingencyDigit(dfeConversao::teFSDA),
                                              .document = "11.222.333/0001-81",
                                              .value = Currency::FromDouble(1234.56),
                                              .ownTax = true,
                                              .otherTax = false,
                                              .day = 15});
    EXPECT_EQ(chave, "355112223330001810000000012345612150") << kind->modelName;
  }
}

TEST(ContingencyKey, AlphanumericCNPJAbroadAndRefusals) {
  ContingencyKeyParts p{.cMun = 3550308, .emissionDigit = '5', .document = "12.ABC.345/01DE-35",
                        .value = Currency::FromDouble(100.25), .otherTax = true, .day = 7};
  const std::string chave = ContingencyKey(p);
  ASSERT_EQ(chave.size(), 36u);
  EXPECT_EQ(chave.substr(0, 35), "35512ABC34501DE35000000000100252107");
  EXPECT_EQ(chave.back(), DigitoPorPesos(chave.substr(0, 35)));
  EXPECT_NE(chave.back(), '0') << "the digit of a CNPJ with letters is never the all-digits fallback";

  // A CPF is padded to 14; abroad the document is left out whatever it holds.
  p.document = "123.456.789-09";
  EXPECT_EQ(ContingencyKey(p).substr(3, 14), "00012345678909");
  p.abroad = true;
  p.document = "PASSAPORTE X1";
  EXPECT_EQ(ContingencyKey(p).substr(0, 17), "995" + std::string(14, '0'));

  // Lower case is no CNPJ: no key rather than a key with a wrong digit.
  p.abroad = false;
  for (const char* doc : {"12abc34501de35", "12.ABC.345/01de-35"}) {
    p.document = doc;
    EXPECT_EQ(ContingencyKey(p), "") << doc;
  }
}
