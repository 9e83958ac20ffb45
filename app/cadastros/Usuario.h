#pragma once
// TUsuario: a user of a company. Passwords are not fields of it: the server keeps only their
// hashes apart from the user row, so no statement the program composes reads or writes them; they
// are set through the login resource (TSenhaUsuario).

#include <cstdint>

#include "core/data/ClasseBase.h"
#include "platform/data/DataSet.h"

namespace qv::app {

class TUsuario : public qv::core::TClasseBase {
 public:
  TUsuario();
  // Registers the class, so every TUsuario the program builds by name leaves the passwords out.
  static void Registra();

  // The companies registered before their first login that ask to join the session's network and
  // wait for a user of it to accept, into an empty dataset: CODIGO (the request), RAZAO, CNPJ, DATA, oldest first.
  static void PedidosAdesaoRede(qv::data::DataSet& pedidos);
  // Accepts one of them: the company moves into the session's network. The server holds the
  // right (a user of the network who may change users) and refuses a request of another network.
  static void AceitaAdesaoRede(std::int64_t pedido);
};

}  // namespace qv::app
