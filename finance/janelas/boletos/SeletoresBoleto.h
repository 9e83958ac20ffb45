#pragma once
// The slip operations' questions as windows: the issuing account and the printout layout.

namespace qv::finance::boletos {

// Installs the account picker and the layout question, and the slip check of the receivables.
void RegistraSeletoresBoleto();

}  // namespace qv::finance::boletos
