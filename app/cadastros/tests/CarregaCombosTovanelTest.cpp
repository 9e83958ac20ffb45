// The Tovanel kind lists from an installed provider.
#include "app/cadastros/CarregaCombosTovanel.h"

#include <gtest/gtest.h>

#include "platform/data/DataSet.h"

using qv::app::TCarregaCombosTovanel;
using qv::app::TTipoTovanel;

namespace {

// Covers four kinds of answer: a list the test can change, a fixed one, an empty one and a
// failure.
class Provedor : public qv::app::IProvedorTiposTovanel {
 public:
  std::vector<TTipoTovanel> multa;
  std::vector<TTipoTovanel> CarregaComboMulta() override { return multa; }
  std::vector<TTipoTovanel> CarregaComboJuros() override { return {{3, "Juros"}}; }
  std::vector<TTipoTovanel> CarregaComboReducao() override { return {}; }
  std::vector<TTipoTovanel> CarregaComboDesconto() override { throw std::runtime_error("fora do ar"); }
};

// Lists the descriptions in dataset order and leaves the cursor at the end.
std::vector<std::string> Itens(qv::data::DataSet& ds) {
  std::vector<std::string> r;
  for (ds.First(); !ds.Eof(); ds.Next()) r.push_back(ds.FieldByName("DESCRICAO").AsString());
  return r;
}

}  // namespace

// Codes are padded to at least two digits: 1 gives "01", 12 stays as it is and 105 is not cut. The
// provider is process-wide, so the previous one is kept and put back; the last check counts on
// there having been none.
TEST(CarregaCombosTovanel, ListsTheProvidersKindsAsTwoDigitItems) {
  auto p = std::make_shared<Provedor>();
  p->multa = {{1, "Valor fixo"}, {12, "Percentual"}, {105, "Outro"}};
  auto anterior = qv::app::SetProvedorTiposTovanel(p);
  qv::data::DataSet multa, juros, reducao, desconto;
  TCarregaCombosTovanel().Multa(multa).Juros(juros).Reducao(reducao);
  EXPECT_EQ(Itens(multa), (std::vector<std::string>{"01 Valor fixo", "12 Percentual", "105 Outro"}));
  EXPECT_EQ(Itens(juros), (std::vector<std::string>{"03 Juros"}));
  EXPECT_TRUE(Itens(reducao).empty());
  // Filled again: only the second list; a failing provider leaves the list emptied.
  p->multa = {{2, "Isento"}};
  TCarregaCombosTovanel().Multa(multa);
  EXPECT_EQ(Itens(multa), (std::vector<std::string>{"02 Isento"}));
  // The dataset is built by hand with one old row, so that the empty list after the exception
  // shows that the row was removed before the provider was asked or when it failed.
  desconto.AddFieldDef("CODIGO", qv::data::TFieldType::ftString, 250);
  desconto.AddFieldDef("DESCRICAO", qv::data::TFieldType::ftString, 250);
  desconto.CreateDataSet();
  desconto.Append();
  desconto.FieldByName("DESCRICAO").SetAsString("velho");
  desconto.Post();
  EXPECT_THROW(TCarregaCombosTovanel().Desconto(desconto), std::runtime_error);
  EXPECT_TRUE(Itens(desconto).empty());
  qv::app::SetProvedorTiposTovanel(anterior);
  // Without a provider the lists stay empty.
  TCarregaCombosTovanel().Multa(multa);
  EXPECT_TRUE(Itens(multa).empty());
}
