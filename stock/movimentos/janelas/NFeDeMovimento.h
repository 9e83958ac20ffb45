#pragma once
// The NF-e of a loss or of a return goes to the NF-e window through its one building protocol.

namespace qv::estoque {

// Installs the NF-e window as the opener of the notes the loss and return windows prepare.
void InstalaNFeDeMovimento();

}  // namespace qv::estoque
