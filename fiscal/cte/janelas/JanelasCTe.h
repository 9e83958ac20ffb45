#pragma once
// Registers the CT-e windows by the names the main window's entries open.

namespace qv::cte {

void RegistraJanelasCTe();

}  // namespace qv::cte
