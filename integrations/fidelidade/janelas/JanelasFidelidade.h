#pragma once
// Registers the loyalty windows by name, so the main window's "Fidelização de cliente" opens them.

namespace qv::fidelidade {

void RegistraJanelasFidelidade();

}  // namespace qv::fidelidade
