/*
 * Checks the municipality table and the two conversions built over it, the provider's
 * (NFSeXConversao) and the classic one (pnfsConversao). The first test pins the table itself, the
 * second counts rows state by state in both views, and the third takes each code there and back.
 * The expected figures are constants, so a row added or removed has to be matched in kEstados and
 * in the totals of the tests.
 */
#include "nfse/common/Municipios.h"
#include "nfse/common/NFSeXConversao.h"
#include "nfse/common/pnfsConversao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nfse::common {
namespace {

// Each state's IBGE range and its rows: names in the classic view, four-digit codes in the classic view,
// four-digit codes in the provider view (every municipality).
struct Estado {
  std::string UF;
  int prefixo;
  // Lowest and highest code that has a classic name, not of the whole state: SC ends at 4219853
  // because 4220000 has no name in that view.
  std::int32_t primeiro, ultimo;
  int nomes, codigosClassico, codigosProvedor;
};
// The last three numbers differ only where the classic view leaves something out. PA has 143 names
// against 144 provider codes because of 1504752, and SC lacks two, 4212650 and 4220000. RS has 497
// names but 496 classic codes, since 4314548 keeps its name and loses only its code.
const std::vector<Estado> kEstados{
    {"RO", 11, 1100015, 1101807, 52, 52, 52},   {"AC", 12, 1200013, 1200807, 22, 22, 22},
    {"AM", 13, 1300029, 1304401, 62, 62, 62},   {"RR", 14, 1400027, 1400704, 15, 15, 15},
    {"PA", 15, 1500107, 1508407, 143, 143, 144}, {"AP", 16, 1600055, 1600808, 16, 16, 16},
    {"TO", 17, 1700251, 1722107, 139, 139, 139}, {"MA", 21, 2100055, 2114007, 217, 217, 217},
    {"PI", 22, 2200053, 2211704, 223, 223, 224}, {"CE", 23, 2300101, 2314102, 184, 184, 184},
    {"RN", 24, 2400109, 2415008, 167, 167, 167}, {"PB", 25, 2500106, 2517407, 223, 223, 223},
    {"PE", 26, 2600054, 2616506, 185, 185, 185}, {"AL", 27, 2700102, 2709400, 102, 102, 102},
    {"SE", 28, 2800100, 2807600, 75, 75, 75},    {"BA", 29, 2900108, 2933604, 417, 417, 417},
    {"MG", 31, 3100104, 3172202, 853, 853, 853}, {"ES", 32, 3200102, 3205309, 78, 78, 78},
    {"RJ", 33, 3300100, 3306305, 92, 92, 92},    {"SP", 35, 3500105, 3557303, 645, 645, 645},
    {"PR", 41, 4100103, 4128807, 399, 399, 399}, {"SC", 42, 4200051, 4219853, 293, 293, 295},
    {"RS", 43, 4300034, 4323804, 497, 496, 497}, {"MS", 50, 5000203, 5008404, 79, 79, 79},
    {"MT", 51, 5100102, 5108956, 141, 141, 141}, {"GO", 52, 5200050, 5222302, 246, 246, 246},
    {"DF", 53, 5300108, 5300108, 1, 1, 1}};
// The five municipalities the classic view leaves out, and their four-digit codes.
const std::map<std::int32_t, std::string> kSoNoProvedor{
    {1504752, "1190"}, {2206720, "1180"}, {4212650, "1194"}, {4220000, "1192"}, {4314548, "1160"}};

TEST(Municipios, OsArquivosDaoUmaLinhaPorMunicipio) {
  const auto& m = Municipios();
  ASSERT_EQ(m.size(), 5570u);
  EXPECT_TRUE(std::is_sorted(m.begin(), m.end(),
                             [](const Municipio& a, const Municipio& b) { return a.codigoIBGE < b.codigoIBGE; }));
  const Municipio* sp = MunicipioPorIBGE(3550308);
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->nome, "São Paulo");
  EXPECT_EQ(sp->UF, "SP");
  EXPECT_EQ(sp->codigo4, 7107);
  // The compilation gives Porteirão its neighbour's code; each keeps its own.
  EXPECT_EQ(MunicipioPorIBGE(5218052)->codigo4, 1060);
  EXPECT_EQ(MunicipioPorIBGE(5218102)->codigo4, 9557);
  EXPECT_EQ(MunicipioPorCodigo4(9557)->codigoIBGE, 5218102);
  // The one municipality the file lacks takes the one code no other holds.
  EXPECT_EQ(MunicipioPorIBGE(1101005)->codigo4, 693);
  EXPECT_EQ(MunicipioPorCodigo4(693)->codigoIBGE, 1101005);
  std::set<int> codigos;
  for (const Municipio& x : m) {
    // Zero is how the classic view says "no code", so a row holding it would look like one without
    // a code.
    EXPECT_GT(x.codigo4, 0) << x.codigoIBGE;
    // insert() answers false in `second` for a code already seen; a shared code would leave the
    // way back to the IBGE code ambiguous.
    EXPECT_TRUE(codigos.insert(x.codigo4).second) << "two municipalities with " << x.codigo4;
  }
  EXPECT_EQ(codigos.size(), 5570u);
}

TEST(Municipios, CadaEstadoTemAsLinhasEOsLimitesDasDuasVisoes) {
  for (const Estado& e : kEstados) {
    SCOPED_TRACE(e.UF);
    int nomes = 0, classico = 0, provedor = 0;
    // Starting from the opposite extremes lets the first named row replace both; a state with no
    // names would keep them and fail the comparison.
    std::int32_t primeiro = INT32_MAX, ultimo = 0;
    for (const Municipio& m : Municipios()) {
      // The first two of the seven digits are the state: 3550308 / 100000 = 35, SP.
      if (m.codigoIBGE / 100000 != e.prefixo) continue;
      EXPECT_EQ(m.UF, e.UF) << m.codigoIBGE;
      const std::string nome = pnfsConversao::CodigoIBGEToNomeUF(m.codigoIBGE);
      if (!nome.empty()) {
        ++nomes;
        primeiro = std::min(primeiro, m.codigoIBGE);
        ultimo = std::max(ultimo, m.codigoIBGE);
        EXPECT_EQ(nome.substr(nome.size() - 3), "/" + e.UF);
      }
      // Adds 1 for a four-character code such as "0033". A municipality without one gives the
      // empty text, since its seven-digit IBGE code is above 9999 and isn't echoed back.
      classico += pnfsConversao::CodigoIBGEToCodigo4(m.codigoIBGE).size() == 4;
      provedor += NFSeXConversao::CodigoIBGEToCodigo4(m.codigoIBGE).size() == 4;
    }
    EXPECT_EQ(nomes, e.nomes);
    EXPECT_EQ(primeiro, e.primeiro);
    EXPECT_EQ(ultimo, e.ultimo);
    EXPECT_EQ(classico, e.codigosClassico);
    EXPECT_EQ(provedor, e.codigosProvedor);
  }
}

TEST(Municipios, IdaEVoltaEmCadaVisaoEAClassicaEhAdoProvedorMenosCinco) {
  int classico = 0, provedor = 0;
  for (const Municipio& m : Municipios()) {
    const std::string ibge = std::to_string(m.codigoIBGE);
    const std::string p4 = NFSeXConversao::CodigoIBGEToCodigo4(m.codigoIBGE);
    const std::string c4 = pnfsConversao::CodigoIBGEToCodigo4(m.codigoIBGE);
    ASSERT_EQ(p4.size(), 4u) << ibge;
    ++provedor;
    EXPECT_EQ(NFSeXConversao::Codigo4ToCodigoIBGE(p4), ibge);
    // The same code without its leading zeros, "33" for "0033", must find the same municipality.
    EXPECT_EQ(NFSeXConversao::Codigo4ToCodigoIBGE(std::to_string(m.codigo4)), ibge);
    if (const auto so = kSoNoProvedor.find(m.codigoIBGE); so != kSoNoProvedor.end()) {
      EXPECT_EQ(p4, so->second);
      EXPECT_EQ(c4, "") << ibge;
      EXPECT_EQ(pnfsConversao::Codigo4ToCodigoIBGE(p4), "-1") << ibge;
      continue;
    }
    ++classico;
    EXPECT_EQ(c4, p4) << ibge;
    EXPECT_EQ(pnfsConversao::Codigo4ToCodigoIBGE(c4), ibge);
  }
  // The classic table's 5,569 rows count its four keys below the first municipality, which hold no code.
  EXPECT_EQ(classico, 5565);
  EXPECT_EQ(provedor, 5570);
  // Sweeps the whole four-digit range and one number past it, so codes that no municipality holds
  // are compared in both views too.
  for (int c = 0; c <= 10000; ++c) {
    const std::string p = NFSeXConversao::Codigo4ToCodigoIBGE(std::to_string(c));
    const std::string k = pnfsConversao::Codigo4ToCodigoIBGE(std::to_string(c));
    if (k != p) {
      // The views may differ in one way only: the classic one answers "-1" where the provider
      // finds one of the five. As k != p, a classic "-1" means `p` is a real IBGE code by the time
      // std::stoi reads it.
      EXPECT_TRUE(k == "-1" && kSoNoProvedor.count(std::stoi(p))) << c;
    }
  }
}

}  // namespace
}  // namespace nfse::common
