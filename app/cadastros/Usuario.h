#pragma once
// TUsuario: a user of a company. Passwords are not fields of it: the server keeps only their
// hashes apart from the user row, so no statement the program composes reads or writes them; they
// are set through the login resource (TSenhaUsuario).

#include "core/data/ClasseBase.h"

namespace qv::app {

class TUsuario : public qv::core::TClasseBase {
 public:
  TUsuario();
  // Registers the class, so every TUsuario the program builds by name leaves the passwords out.
  static void Registra();
};

}  // namespace qv::app
