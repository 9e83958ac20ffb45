#pragma once

namespace qv::amostra {

// The room's window, its ribbon button and its rights, as every room gives its own.
void RegistraJanelasAmostra();

}  // namespace qv::amostra
