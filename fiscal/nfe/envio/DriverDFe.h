#pragma once
// What the drivers of the fiscal-document engines (NF-e, CT-e, CT-e OS) do alike when they talk
// to the user about a document they send.

#include <string>

namespace qv::nfe::driver {

// Asks for the justification of an event under `titulo` until the user gives one of at least 15
// characters once trimmed (the layout's minimum, counted in characters), warning with `aviso`
// after each shorter one; false when the user leaves the box. The wait text is closed while the
// box is up.
bool PedeJustificativa(const std::string& titulo, const std::string& aviso, std::string& justificativa);

}  // namespace qv::nfe::driver
