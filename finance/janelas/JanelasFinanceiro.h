#pragma once
// The windows of accounts and their companions, put in the window registry by name so the main
// window and other modules open them without linking to their code.

namespace qv::finance {

// Registers the money classes as well. The program calls it at start-up: a static library's
// self-registration alone is dropped by the linker when nothing else uses the window.
void RegistraJanelasFinanceiro();

}  // namespace qv::finance
