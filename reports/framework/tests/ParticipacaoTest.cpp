// Shares and running shares down a ranking, computed on the rows a report's query answered.
#include "reports/framework/RelatorioDeclarativo.h"

#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using qv::data::DataSet;
using qv::data::Variant;
using namespace qv::reports;

// Rows of (external code, value) in the answer's order.
void Carrega(DataSet& d, const std::vector<std::pair<int, Variant>>& linhas) {
  d.AddFieldDef("CODIEXPESSOA", qv::data::ftInteger);
  d.AddFieldDef("VALOR", qv::data::ftFloat);
  d.AddFieldDef("PERCENTUAL", qv::data::ftFloat);
  d.AddFieldDef("ACUMULADO", qv::data::ftFloat);
  d.CreateDataSet();
  for (const auto& [codigo, valor] : linhas) {
    d.Append();
    d.FieldByName("CODIEXPESSOA").SetValue(Variant(codigo));
    d.FieldByName("VALOR").SetValue(valor);
    d.Post();
  }
}

// (code, share, running share) of each row in the order the report prints them.
std::vector<std::tuple<int, double, double>> Linhas(DataSet& d) {
  std::vector<std::tuple<int, double, double>> r;
  for (d.First(); !d.Eof(); d.Next())
    r.emplace_back(static_cast<int>(d.FieldByName("CODIEXPESSOA").AsInteger()), d.FieldByName("PERCENTUAL").AsFloat(),
                   d.FieldByName("ACUMULADO").AsFloat());
  return r;
}

struct Caso {
  const char* nome;
  std::vector<std::pair<int, Variant>> linhas;
  std::string desempate;
  std::vector<std::tuple<int, double, double>> esperado;
};

TEST(ParticipacaoTest, SharesAndRunningSharesDownTheRanking) {
  const std::vector<Caso> casos = {
      {"three values", {{1, 600.0}, {2, 300.0}, {3, 100.0}}, "", {{1, 60, 60}, {2, 30, 90}, {3, 10, 100}}},
      // Equal values rank by the tie column ascending, whatever order they came in; a larger value
      // that came last moves up.
      {"ties by code",
       {{9, 100.0}, {4, 100.0}, {7, 200.0}},
       "CODIEXPESSOA",
       {{7, 50, 50}, {4, 25, 75}, {9, 25, 100}}},
      // Without a tie column the answer's order is kept, even when not ranked.
      {"answer order", {{2, 100.0}, {1, 300.0}}, "", {{2, 25, 25}, {1, 75, 100}}},
      {"single row", {{5, 0.01}}, "", {{5, 100, 100}}},
      // Only zero-value sales: the division has no meaning, every share is 0 and the rows stay.
      {"zero total", {{1, 0.0}, {2, 0.0}}, "CODIEXPESSOA", {{1, 0, 0}, {2, 0, 0}}},
      // A null value counts as 0.
      {"null value", {{1, 50.0}, {2, Variant::Null()}}, "", {{1, 100, 100}, {2, 0, 100}}},
      // A return larger than the sales leaves a negative total: shares keep their signs.
      {"negative total", {{1, 100.0}, {2, -300.0}}, "", {{1, -50, -50}, {2, 150, 100}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DataSet d;
    Carrega(d, c.linhas);
    AplicaParticipacao(d, {"VALOR", c.desempate});
    const auto r = Linhas(d);
    ASSERT_EQ(r.size(), c.esperado.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(std::get<0>(r[i]), std::get<0>(c.esperado[i])) << i;
      EXPECT_NEAR(std::get<1>(r[i]), std::get<1>(c.esperado[i]), 1e-9) << i;
      EXPECT_NEAR(std::get<2>(r[i]), std::get<2>(c.esperado[i]), 1e-9) << i;
    }
  }
}

TEST(ParticipacaoTest, AnEmptyAnswerStaysEmpty) {
  DataSet d;
  Carrega(d, {});
  AplicaParticipacao(d, {"VALOR", "CODIEXPESSOA"});
  EXPECT_TRUE(d.IsEmpty());
}

}  // namespace
