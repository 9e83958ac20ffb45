#include "app/cadastros/Usuario.h"

#include <algorithm>

#include "core/data/RegistroClasses.h"

namespace qv::app {

TUsuario::TUsuario() : TClasseBase("TUsuario") {
  std::erase_if(Campos(), [](const qv::core::TCampos& c) { return c.Sigiloso(); });
}

void TUsuario::Registra() { qv::core::TRegistroClasses::Registra<TUsuario>("TUsuario"); }

}  // namespace qv::app
