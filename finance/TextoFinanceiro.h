#pragma once
// Text helpers of the money records.

#include <string>
#include <string_view>

namespace qv::finance {

// The first `n` characters (not bytes) of a UTF-8 text.
std::string CortaCaracteres(std::string_view texto, std::size_t n);

}  // namespace qv::finance
