#pragma once
// TRota: a delivery route of the logged company. Persons are given a route through their main
// address and sales orders carry one; load lists are made per route. A route still named by a
// person (active or not) or an order is not deleted: the register says which, and the server
// refuses the delete whichever program asks.

#include <cstdint>
#include <string>

#include "core/data/ClasseBase.h"

namespace qv::frota {

class TRota : public qv::core::TClasseBase {
 public:
  TRota();
  // The network filter of the base class, and the logged company's routes only.
  void AntesDePesquisar() override;
};

namespace rota {

// Why the route cannot be deleted, as the register shows it; empty when nothing names it. The
// persons come first ("Existe(m) n pessoa(s) com a rota informada." with the first four listed),
// then the orders ("Existe(m) n pedido(s) com a rota informada.Exclusão não permitida!").
std::string MotivoNaoExclusao(std::int64_t codigoRota);

}  // namespace rota

}  // namespace qv::frota
