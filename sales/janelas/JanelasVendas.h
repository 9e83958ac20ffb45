#pragma once
// The sales windows and classes, registered by name at start-up.

namespace qv::vendas {

void RegistraJanelasVendas();

}  // namespace qv::vendas
