// The tyre positions a vehicle type's axles offer, as a table of cases.
#include "fleet/records/TipoVeiculo.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"

namespace qv::frota {
namespace {

using Posicoes = std::vector<std::string>;

// A position is the axle order followed by a side code, so a double axle puts its EI and DI pair
// between EE and DE, and kEstepe has that pair alone. An unknown kind, 7 here, gives an empty list
// and no exception.
TEST(PosicoesPneusTest, EachAxleKindOffersItsSidesAfterTheAxleOrder) {
  const struct {
    int ordem, tipo;
    Posicoes esperado;
  } casos[] = {
      {1, TTipoEixo::kSimples, {"1EE", "1DE"}},
      {2, TTipoEixo::kSimples, {"2EE", "2DE"}},
      {1, TTipoEixo::kDuplo, {"1EE", "1EI", "1DI", "1DE"}},
      {2, TTipoEixo::kEstepe, {"2EI", "2DI"}},
      {12, TTipoEixo::kDuplo, {"12EE", "12EI", "12DI", "12DE"}},
      {99, TTipoEixo::kSimples, {"99EE", "99DE"}},
      {3, 7, {}},
  };
  for (const auto& c : casos) EXPECT_EQ(PosicoesDoEixo(c.ordem, c.tipo), c.esperado) << c.ordem << "/" << c.tipo;
}

TEST(PosicoesPneusTest, ATypeListsItsAxlesFromTheFrontAndRefusesAnOrderPastTwoDigits) {
  // The axles go in as 3, 1, 2 and come out as 1, 2, 3, so the order number decides and not the
  // caller's sequence.
  EXPECT_EQ(PosicoesDoTipo({{3, TTipoEixo::kEstepe}, {1, TTipoEixo::kSimples}, {2, TTipoEixo::kDuplo}}),
            (Posicoes{"1EE", "1DE", "2EE", "2EI", "2DI", "2DE", "3EI", "3DI"}));
  EXPECT_TRUE(PosicoesDoTipo(std::vector<EixoDoTipo>{}).empty());
  // A position is kept in four characters.
  EXPECT_THROW(PosicoesDoEixo(100, TTipoEixo::kSimples), qv::core::AppError);
  // Zero is refused like 100; 1 and 99 above are the ends accepted.
  EXPECT_THROW(PosicoesDoEixo(0, TTipoEixo::kSimples), qv::core::AppError);
}

}  // namespace
}  // namespace qv::frota
