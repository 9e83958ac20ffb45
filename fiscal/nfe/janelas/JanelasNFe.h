#pragma once
// Registers the NF-e windows by their class names, for the main window and for other modules.

namespace qv::nfe {

void RegistraJanelasNFe();

}  // namespace qv::nfe
