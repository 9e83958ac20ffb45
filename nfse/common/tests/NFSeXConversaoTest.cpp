/*
 * Pins the provider view's conversions: IBGE code to four-digit code, the way back from text, and
 * country codes against two-letter abbreviations. Lookups that find nothing answer with a fixed
 * value ("", "-1", "ZZ" or 0), and only a text that is no whole number raises an error.
 */
#include "nfse/common/NFSeXConversao.h"

#include "nfse/common/tests/ErroConversao.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nfsex_conversao_comum_test {

using namespace NFSeXConversao;

TEST(NFSeXCodigoIBGEToCodigo4, CodigosEOTextoDoProprioCodigoDe1a9999) {
  // A municipality's code is padded to four digits (33 becomes "0033"), while a number from 1 to
  // 9999 comes back as its plain text, "33". Zero, negatives and larger numbers without a row give
  // the empty text; the classic view differs here, answering "-1" for -1.
  const std::vector<std::pair<std::int32_t, std::string>> casos{
      {3550308, "7107"}, {3304557, "6001"}, {5300108, "9701"}, {1100015, "0033"}, {1100106, "0001"},
      {5003157, "9997"}, {2201919, "2287"}, {1721000, "9733"}, {2111300, "0921"}, {2211001, "1219"},
      {2304400, "1389"}, {5002704, "9051"}, {2701506, "2729"},
      // The rows the classic view leaves out.
      {4314548, "1160"}, {2206720, "1180"}, {1504752, "1190"}, {4220000, "1192"}, {4212650, "1194"},
      {1, "1"}, {33, "33"}, {999, "999"}, {1000, "1000"}, {9999, "9999"},
      {0, ""}, {-1, ""}, {INT32_MIN, ""}, {10000, ""}, {1100014, ""}, {1100016, ""}, {1101808, ""}, {1800000, ""},
      {9999999, ""}, {INT32_MAX, ""}, {25300, ""}};
  for (const auto& [codigo, texto] : casos) EXPECT_EQ(CodigoIBGEToCodigo4(codigo), texto) << codigo;
}

TEST(NFSeXCodigo4ToCodigoIBGE, TextoAteOCodigoIBGE) {
  // The text is compared as a number, so "33", "0033", "+33" and " 33" all reach 1100015. A number
  // that no municipality holds gives "-1", even one too large for 32 bits such as 99999999999.
  const std::vector<std::pair<std::string, std::string>> casos{
      {"7107", "3550308"}, {"6001", "3304557"}, {"9701", "5300108"}, {"0033", "1100015"}, {"33", "1100015"},
      {"+33", "1100015"}, {" 33", "1100015"}, {"0000000033", "1100015"}, {"21", "1100080"}, {"0001", "1100106"},
      {"9997", "5003157"}, {"0031", "5204557"}, {"31", "5204557"}, {"1192", "4220000"}, {"1194", "4212650"},
      {"1160", "4314548"}, {"1178", "5003900"}, {"1184", "5104526"}, {"1186", "5104542"}, {"1060", "5218052"},
      {"9557", "5218102"}, {"6055", "4305871"}, {"0063", "5203939"}, {"0061", "5203962"}, {"2287", "2201919"},
      {"0", "-1"}, {"0000", "-1"}, {"-0", "-1"}, {"0319", "-1"}, {"9998", "-1"}, {"9999", "-1"}, {"10000", "-1"},
      {"99999999999", "-1"}, {"9223372036854775807", "-1"}, {"-1", "-1"}, {"-33", "-1"}, {"7229", "-1"},
      {"6253", "-1"}};
  for (const auto& [texto, ibge] : casos) EXPECT_EQ(Codigo4ToCodigoIBGE(texto), ibge) << '"' << texto << '"';
  const auto converte = [](const std::string& t) { return Codigo4ToCodigoIBGE(t); };
  // The last text is one above the 64-bit maximum, so it fails as a number instead of giving "-1".
  for (const std::string texto : {"", "abc", "33 ", "3.0", "9223372036854775808"})
    nfse_test::EsperaErroDeConversao(converte, texto);
}

TEST(NFSeXPaises, AsDuasDirecoesDa248Linhas) {
  EXPECT_EQ(CodigoPaisToSiglaISO2(1058), "BR");
  EXPECT_EQ(SiglaISO2ToCodigoPais("BR"), 1058);
  EXPECT_EQ(CodigoPaisToSiglaISO2(981), "BA");
  EXPECT_EQ(CodigoPaisToSiglaISO2(990), "BQ");
  EXPECT_EQ(CodigoPaisToSiglaISO2(6971), "SM");
  EXPECT_EQ(CodigoPaisToSiglaISO2(8702), "FJ");
  EXPECT_EQ(CodigoPaisToSiglaISO2(132), "AF");
  EXPECT_EQ(CodigoPaisToSiglaISO2(8907), "ZM");
  for (const int codigo : {0, -1, 76, 1057, INT32_MIN}) {
    EXPECT_EQ(CodigoPaisToSiglaISO2(codigo), "ZZ") << codigo;
  }
  // The match is exact: lower case or a blank on either side finds nothing. "ZZ", the answer for
  // an unknown country, has no code of its own either.
  for (const std::string sigla : {"br", "BR ", "", "ZZ", "AX", " BR"}) {
    EXPECT_EQ(SiglaISO2ToCodigoPais(sigla), 0) << sigla;
  }
  // Every row both ways: neither column repeats and every letter pair is two capitals.
  std::set<std::string> siglas;
  int linhas = 0;
  for (int codigo = 0; codigo <= 9999; ++codigo) {
    const std::string sigla = CodigoPaisToSiglaISO2(codigo);
    if (sigla == "ZZ") continue;
    ++linhas;
    // Stops here on a wrong length, because the next check indexes both letters.
    ASSERT_EQ(sigla.size(), 2u);
    EXPECT_TRUE(sigla[0] >= 'A' && sigla[0] <= 'Z' && sigla[1] >= 'A' && sigla[1] <= 'Z') << sigla;
    EXPECT_TRUE(siglas.insert(sigla).second) << sigla;
    EXPECT_EQ(SiglaISO2ToCodigoPais(sigla), codigo) << sigla;
  }
  EXPECT_EQ(linhas, 248);
}

}  // namespace nfsex_conversao_comum_test
