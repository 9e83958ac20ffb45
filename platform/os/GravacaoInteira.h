#pragma once
// A file that readers may open at any time (an installer, the logo the reports print) is written
// beside its place and renamed over it, so it is replaced whole or not at all.

#include <filesystem>
#include <string_view>

namespace qv::os {

// Writes `dados` to `arquivo` through `arquivo` + ".part"; false when it could not (the partial
// file is removed and an existing `arquivo` stays as it was).
bool GravaInteiro(const std::filesystem::path& arquivo, std::string_view dados);

}  // namespace qv::os
