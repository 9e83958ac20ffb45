/*
 * Checks the conversions of pnfsConversao against expected values written out by hand:
 * municipality code to name, to four-digit code and back, and service item to description. Tables
 * of pairs pin single answers, among them odd spellings, misses and the ends of the integer range.
 * Two sweeps then go through whole key ranges and compare totals, so a row lost or added shows up
 * even if no pair names it. The tests share just the list of special codes and can run in any
 * order.
 */
#include "nfse/common/pnfsConversao.h"

#include "nfse/common/Municipios.h"
#include "nfse/common/tests/ErroConversao.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace pnfs_conversao_test {

using namespace pnfsConversao;

// Short codes that have a name but no four-digit code: 25300 gives "Goiânia/GO" from
// CodigoIBGEToNomeUF and an empty text from CodigoIBGEToCodigo4.
const std::vector<std::int32_t> kEspeciais{25300, 28800, 33800, 530020};

// Names are compared to the letter, so the double blank of 4317103 and the "Doeste" of 1100130 are
// part of the contract. A code without a row gives an empty text, even a small one: 9999 is empty
// here, while CodigoIBGEToCodigo4 returns "9999" for it.
TEST(CodigoIBGEToNomeUF, NomesEscritosPelaRegraEAsExcecoes) {
  const std::vector<std::pair<std::int32_t, std::string>> casos{
      {1100015, "Alta Floresta D Oeste/RO"}, {1100205, "Porto Velho/RO"}, {1101807, "Vale Do Paraiso/RO"},
      {1100106, "Guajara-Mirim/RO"}, {1100130, "Machadinho Doeste/RO"}, {4317103, "Sant  Ana Do Livramento/RS"},
      {4314548, "Pinto Bandeira/RS"}, {5222302, "Vila Propicio/GO"}, {5300108, "Brasilia/DF"},
      {25300, "Goiânia/GO"}, {28800, "Trindade/GO"}, {33800, "Aparecida de Goiânia/GO"}, {530020, "Brazlandia/DF"},
      {5208707, "Goiania/GO"}, {5201405, "Aparecida De Goiania/GO"}, {5221403, "Trindade/GO"},
      {2408409, "Olho-D Agua Do Borges/RN"}, {3145455, "Olhos-D Agua/MG"}, {3150539, "Pingo-D Agua/MG"},
      {1505551, "Pau D Arco/PA"}, {2107407, "Olho D Agua Das Cunhas/MA"}, {3549300, "Sao Joao Do Pau D Alho/SP"},
      {3515004, "Embu/SP"}, {2919553, "Luis Eduardo Magalhaes/BA"}, {5103361, "Conquista D Oeste/MT"},
      {2201919, "Bom Principio Do Piaui/PI"},
      // No row: the special range, between ranges, above them, the four municipalities it never knew.
      {0, ""}, {9999, ""}, {10000, ""}, {1100014, ""}, {1100016, ""}, {1101808, ""}, {5222303, ""},
      {-1, ""}, {INT32_MIN, ""}, {INT32_MAX, ""}, {9999999, ""},
      {1504752, ""}, {2206720, ""}, {4212650, ""}, {4220000, ""}};
  for (const auto& [codigo, nome] : casos) EXPECT_EQ(CodigoIBGEToNomeUF(codigo), nome) << codigo;
}

// Gathers the special codes and those of Municipios(), then counts the ones that have a name. The
// four special codes supply 4 of the 5570 rows, which leaves 5566 for the municipality table.
TEST(CodigoIBGEToNomeUF, ATabelaTem5570LinhasNaFormaQueOsEscritoresCortam) {
  std::vector<std::int32_t> codigos = kEspeciais;
  for (const nfse::common::Municipio& m : nfse::common::Municipios()) codigos.push_back(m.codigoIBGE);
  // Plain ASCII words joined by one blank or one hyphen, then a slash and two capitals. "Olho-D
  // Agua Do Borges/RN" fits; an accent, an apostrophe or two blanks in a row do not.
  const std::regex forma("[A-Za-z]+([ -][A-Za-z]+)*/[A-Z]{2}");
  int linhas = 0, elisoes = 0;
  std::map<std::string, int> vezes;
  for (const std::int32_t codigo : codigos) {
    const std::string nome = CodigoIBGEToNomeUF(codigo);
    // A code without a name is no failure in itself; the totals below catch a missing row. It has
    // to leave here, because size() - 3 would wrap around on an empty text. For "Porto Velho/RO"
    // the check below expects the slash at 14 - 3 = 11.
    if (nome.empty()) continue;
    ++linhas;
    ++vezes[nome];
    // The name alone, however a writer cuts it.
    EXPECT_EQ(nome.find('/'), nome.size() - 3) << nome;
    // 4317103 is exempt for its double blank, 25300 and 33800 for the "â" of Goiânia. The special
    // codes 28800 and 530020 are plain ASCII and stay under the check.
    if (codigo != 4317103 && codigo != 25300 && codigo != 33800) {
      EXPECT_TRUE(std::regex_match(nome, forma)) << codigo << " " << nome;
    }
    // Adds 1 for a name with a lone D, after a blank as in "Pau D Arco" or after a hyphen as in
    // "Pingo-D Agua". The "or" counts a name once even if both forms occur in it.
    elisoes += nome.find(" D ") != std::string::npos || nome.find("-D ") != std::string::npos;
  }
  EXPECT_EQ(linhas, 5570);
  EXPECT_EQ(elisoes, 45);
  // One value for each key, but Trindade's two codes.
  EXPECT_EQ(vezes.size(), 5569u);
  // Codes 28800 and 5221403 share this name. The subscript would insert a missing key, so the size
  // of the map has to be checked before it.
  EXPECT_EQ(vezes["Trindade/GO"], 2);
}

// Up to 9999, negatives included, the answer is the number's own text without padding: 33 gives
// "33", whereas the row of 1100015 gives "0033". From 10000 on a row is needed, and a miss is
// empty. Having a name is not enough: 4314548 is "Pinto Bandeira/RS" above and empty here.
TEST(CodigoIBGEToCodigo4, CodigosEOTextoDoProprioCodigoAte9999) {
  const std::vector<std::pair<std::int32_t, std::string>> casos{
      {1100015, "0033"}, {1100106, "0001"}, {1100205, "0003"}, {1101807, "0979"}, {3550308, "7107"},
      {5222302, "1068"}, {5300108, "9701"}, {2201919, "2287"}, {5218052, "1060"}, {5218102, "9557"},
      {0, "0"}, {-1, "-1"}, {INT32_MIN, "-2147483648"}, {33, "33"}, {9999, "9999"},
      {10000, ""}, {1100014, ""}, {1101808, ""}, {5222303, ""}, {9999999, ""}, {INT32_MAX, ""},
      {25300, ""}, {28800, ""}, {33800, ""}, {530020, ""},
      {4314548, ""}, {1504752, ""}, {2206720, ""}, {4212650, ""}, {4220000, ""}};
  for (const auto& [codigo, texto] : casos) EXPECT_EQ(CodigoIBGEToCodigo4(codigo), texto) << codigo;
}

// The text is read as an integer first, so zeros, a plus sign, a leading blank and hexadecimal all
// reach the same row: "$21" is 2 * 16 + 1 = 33, hence 1100015, while decimal "21" is 1100080.
// Zero, negatives and unknown codes answer "-1". The largest 64-bit integer still reads as a
// number, so it is a miss and not an error.
TEST(Codigo4ToCodigoIBGE, TextoAteOCodigoIBGE) {
  const std::vector<std::pair<std::string, std::string>> casos{
      {"0033", "1100015"}, {"33", "1100015"}, {"+33", "1100015"}, {" 33", "1100015"}, {"$21", "1100015"},
      {"0x21", "1100015"}, {"21", "1100080"}, {"1", "1100106"}, {"0002", "1100379"}, {"0255", "1302603"},
      {"1196", "5006275"}, {"1389", "2304400"}, {"2531", "2611606"}, {"3849", "2927408"}, {"4196", "3102704"},
      {"5238", "3125507"}, {"6001", "3304557"}, {"7107", "3550308"}, {"9003", "5000203"}, {"9207", "1700400"},
      {"9701", "5300108"}, {"9733", "1721000"}, {"9997", "5003157"}, {"6885", "3539202"}, {"7535", "4106902"},
      {"8105", "4205407"}, {"8801", "4314902"}, {"9051", "5002704"}, {"9067", "5103403"}, {"9373", "5208707"},
      {"0031", "5204557"}, {"31", "5204557"}, {"2959", "3557303"}, {"2287", "2201919"}, {"2247", "2202251"},
      {"0284", "2201988"}, {"2637", "2611533"}, {"0590", "3117836"}, {"0692", "3152131"}, {"6055", "4305871"},
      {"0063", "5203939"}, {"0061", "5203962"},
      {"0", "-1"}, {"-0", "-1"}, {"-1", "-1"}, {"-33", "-1"}, {"9998", "-1"}, {"0319", "-1"}, {"6884", "-1"},
      {"9223372036854775807", "-1"}, {"1160", "-1"}, {"1192", "-1"}, {"1194", "-1"}, {"1180", "-1"},
      {"1190", "-1"}};
  for (const auto& [texto, ibge] : casos) EXPECT_EQ(Codigo4ToCodigoIBGE(texto), ibge) << '"' << texto << '"';
}

TEST(Codigo4ToCodigoIBGE, TextoQueNaoEhInteiroLevantaOErroDeConversao) {
  const auto converte = [](const std::string& t) { return Codigo4ToCodigoIBGE(t); };
  // A trailing blank is refused although a leading one is accepted. The last text is one above the
  // largest signed 64-bit integer, so it fails as a conversion, not as a look-up.
  for (const std::string texto : {"33 ", "", "abc", "9223372036854775808"})
    nfse_test::EsperaErroDeConversao(converte, texto);
}

// Unlike Codigo4ToCodigoIBGE, this conversion raises nothing for text that is not an integer:
// "abc", "101 " and "01.01" give an empty description. Hexadecimal is read here too, "$65" being 6
// * 16 + 5 = 101.
TEST(CodigoItemServicoToDescricao, OsTextosDaListaEOsBytesDoCodePage) {
  // The conversion returns Windows-1252 bytes, so they are turned into UTF-8 before they meet the
  // accented literals of the table.
  const auto utf8 = [](std::string_view codigo) {
    return qv::text::Windows1252ParaUtf8(CodigoItemServicoToDescricao(codigo));
  };
  // Texts that look alike are not interchangeable: 421 has a comma after "movel" that 507 lacks,
  // and 4030 drops the final stop of 401.
  const std::vector<std::pair<std::string, std::string>> casos{
      {"101", "Analise e desenvolvimento de sistemas."}, {"0101", "Analise e desenvolvimento de sistemas."},
      {" 101", "Analise e desenvolvimento de sistemas."}, {"+101", "Analise e desenvolvimento de sistemas."},
      {"$65", "Analise e desenvolvimento de sistemas."},
      {"102", "Programacao."}, {"704", "Demolicao."}, {"1402", "Assistencia tecnica."},
      {"105", "Licenciamento ou cessao de direito de uso de programas de computacao."},
      {"418", "Inseminacao artificial, fertilizacao in vitro e congeneres."},
      {"504", "Inseminacao artificial, fertilizacao in vitro e congeneres."},
      {"420", "Coleta de sangue, leite, tecidos, semen, orgaos e materiais biologicos de qualquer especie."},
      {"506", "Coleta de sangue, leite, tecidos, semen, orgaos e materiais biologicos de qualquer especie."},
      {"507", "Unidade de atendimento, assistencia ou tratamento movel e congeneres."},
      {"421", "Unidade de atendimento, assistencia ou tratamento movel, e congeneres."},
      {"701", "Engenharia, agronomia, agrimensura, arquitetura, geologia, urbanismo, paisagismo e congeneres."},
      {"401", "Medicina e biomedicina."}, {"4030", "Medicina e biomedicina"},
      {"1705", "Fornecimento de mao-de-obra, mesmo em carater temporario, inclusive de empregados ou "
               "trabalhadores, avulsos ou temporarios, contratados pelo prestador de servico."},
      {"6491", "Fornecimento de mão-de-obra, mesmo em caráter temporário, inclusive de empregados ou "
               "trabalhadores, avulsos ou temporários, contratados pelo prestador de serviço."},
      {"1520", "Engenharia, agronomia, arquitetura, urbanismo e congêneres."},
      {"2798", "Licenciamento ou cessão de direito de uso de programas de computação, inclusive distribuição."},
      {"1102", "Vigilancia, seguranca ou monitoramento de bens, pessoas e semoventes"},
      {"1304", "Reprografia, Microfilmagem e digitalizacao."}, {"1717", "Analise de Organizacao e Metodos."},
      {"301", "(VETADO)"}, {"714", "(VETADO)"}, {"715", "(VETADO)"}, {"1301", "(VETADO)"}, {"1707", "(VETADO)"},
      {"1519", ""}, {"", ""}, {"0", ""}, {"-101", ""}, {"101 ", ""}, {"1,01", ""}, {"01.01", ""}, {"abc", ""}};
  for (const auto& [codigo, texto] : casos) EXPECT_EQ(utf8(codigo), texto) << '"' << codigo << '"';
  // One byte a letter: ê, ã, ç and á as Windows-1252 writes them.
  EXPECT_EQ(CodigoItemServicoToDescricao("1520"), "Engenharia, agronomia, arquitetura, urbanismo e cong\xEAneres.");
  // Searches the raw bytes, where "ã" is the single byte E3; UTF-8 would hold C3 A3 and fail. A
  // hexadecimal escape runs on through any hex digit, so these literals work because the letter
  // after each escape is not one.
  EXPECT_NE(CodigoItemServicoToDescricao("2798").find("cess\xE3o"), std::string::npos);
  EXPECT_NE(CodigoItemServicoToDescricao("6491").find("car\xE1ter"), std::string::npos);
  EXPECT_NE(CodigoItemServicoToDescricao("6491").find("servi\xE7o."), std::string::npos);
}

TEST(CodigoItemServicoToDescricao, TemAs208ChavesDaTabela) {
  std::vector<int> esperadas;
  // Both ends are inclusive, and a lone code is a range of one. 1520 stands apart from 1501 to
  // 1518 because 1519 has no row. The ranges must stay in ascending order, since the final
  // comparison is by position.
  const std::vector<std::pair<int, int>> faixas{
      {101, 109}, {201, 201}, {301, 305}, {401, 423}, {501, 509}, {601, 606}, {701, 722}, {801, 802},
      {901, 903}, {1001, 1010}, {1101, 1104}, {1201, 1217}, {1301, 1305}, {1401, 1414}, {1501, 1518},
      {1520, 1520}, {1601, 1602}, {1701, 1725}, {1801, 1801}, {1901, 1901}, {2001, 2003}, {2101, 2101},
      {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2505}, {2601, 2601}, {2701, 2701}, {2798, 2798},
      {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301}, {3401, 3401},
      {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}, {4030, 4030},
      {6491, 6491}};
  for (const auto& [de, ate] : faixas)
    for (int k = de; k <= ate; ++k) esperadas.push_back(k);
  // Guards the list above: a mistyped range stops the test here, before it can pass for a fault of
  // the table.
  ASSERT_EQ(esperadas.size(), 208u);
  std::vector<int> achadas;
  // Goes beyond the listed ranges on both sides and through the gaps, so a description under an
  // unexpected code fails as well as a missing one.
  for (int k = -1; k <= 10000; ++k) {
    const std::string d = CodigoItemServicoToDescricao(std::to_string(k));
    if (d.empty()) continue;
    achadas.push_back(k);
    // The descriptions of 1102 and 4030 end without a stop, and "(VETADO)" ends in its bracket.
    if (d != "(VETADO)" && k != 1102 && k != 4030) {
      EXPECT_EQ(d.back(), '.') << k;
    }
    EXPECT_TRUE((d[0] >= 'A' && d[0] <= 'Z') || d[0] == '(') << k;
    // These three carry accented letters, so they hold bytes from 0x80 up. The cast matters: where
    // char is signed, such a byte is negative and would pass as less than 0x80.
    if (k != 1520 && k != 2798 && k != 6491) {
      for (const char c : d) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << k;
    }
  }
  EXPECT_EQ(achadas, esperadas);
}

}  // namespace pnfs_conversao_test
