#pragma once
// The purchases windows and classes, registered by name at start-up.

namespace qv::compras {

void RegistraJanelasCompras();

}  // namespace qv::compras
