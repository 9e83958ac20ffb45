#pragma once
// A file read or written whole, as bytes: no text-mode conversion and NUL bytes kept, so what
// comes back is what is on disk. A file that readers may open at any time (an installer, the logo
// the reports print) is written beside its place and renamed over it, so it is replaced whole or
// not at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::text {

// The bytes of `arquivo`; nullopt when it cannot be opened or a read fails (a folder among them).
std::optional<std::string> LeArquivo(const std::filesystem::path& arquivo);

// Writes `dados` to `arquivo` through `arquivo` + ".part"; false when it could not (the partial
// file is removed and an existing `arquivo` stays as it was).
bool GravaInteiro(const std::filesystem::path& arquivo, std::string_view dados);

}  // namespace qv::text
