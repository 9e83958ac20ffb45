// The price-table adjustment kinds: each from the current price or cost, repeatable, never below 0.
#include "registers/TabelaPreco.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"

namespace qv::registers {
namespace {

TEST(TabelaPrecoTest, EachKindFromThePriceOrTheCost) {
  struct Caso {
    int tipo;
    double v, esperado;
  };
  // A product priced 10,00 that costs 5,00.
  for (const Caso c : {Caso{1, 20, 8.0}, Caso{2, 20, 12.0}, Caso{3, 20, 6.0}, Caso{4, 2, 12.0}, Caso{5, 2, 8.0},
                       Caso{6, 2, 7.0}, Caso{4, 1500, 1510.0}, Caso{1, 100, 0.0}, Caso{5, 10, 0.0}})
    EXPECT_DOUBLE_EQ(CalculaAjustePreco(c.tipo, 10.0, 5.0, c.v), c.esperado) << c.tipo << " " << c.v;
  // The same adjustment twice gives the same price: it starts from the product, not the table.
  EXPECT_DOUBLE_EQ(CalculaAjustePreco(1, 10.0, 5.0, 10), CalculaAjustePreco(1, 10.0, 5.0, 10));
  EXPECT_EQ(std::string(TiposAjustePreco()[4].textoLista), "Decréscimo Fixo Sobre o Preço. Em Valor (R$).");
}

TEST(TabelaPrecoTest, NoKindLeavesAPriceBelowZero) {
  for (auto [tipo, v] : {std::pair{1, 100.01}, std::pair{5, 10.01}, std::pair{0, 1.0}, std::pair{7, 1.0},
                         std::pair{2, -1.0}})
    EXPECT_THROW(CalculaAjustePreco(tipo, 10.0, 5.0, v), qv::core::AppError) << tipo << " " << v;
}

}  // namespace
}  // namespace qv::registers
