#pragma once
// The justification a write-off asks for: at most 120 characters once trimmed.

#include <optional>

#include <QString>

namespace qv::finance {

// Asks in an input box titled `titulo` until the trimmed text fits 120 characters, warning with
// `aviso` each time it does not; nothing when the user cancels. The text comes back trimmed.
std::optional<QString> PedeJustificativa(const QString& titulo, const char* aviso);

}  // namespace qv::finance
