#pragma once
// The MDF-e windows under their names, for the main window's "Emissão de MDF-e".

namespace qv::mdfe {

void RegistraJanelasMDFe();

}  // namespace qv::mdfe
