#pragma once
// The XML namespaces of the layouts and systems, by role ("abrasf.v2", "abrasf.v2.ws"), from the engine's
// namespace file: the values are data, what a message does with them is code.

#include <string>
#include <string_view>

namespace nfse::provider {

// The namespace of that role; a role the file does not hold is a fault of the build and raises.
const std::string& NameSpaceDoPapel(std::string_view papel);

}  // namespace nfse::provider
