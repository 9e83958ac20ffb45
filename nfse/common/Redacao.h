#pragma once
// What the NFS-e engines save of a request: the same text with every configured secret (passwords,
// secret phrases, access keys, tokens) masked, as typed and as written inside XML, so that request and
// envelope files on disk never show what was sent to the municipality to authenticate.

#include <string>
#include <vector>

namespace nfse::common {

inline constexpr const char* kSegredoMascarado = "********";

// `texto` with every occurrence of each secret (and of its XML-escaped form) replaced by the mask;
// empty secrets are ignored.
std::string Redigido(std::string texto, const std::vector<std::string>& segredos);

}  // namespace nfse::common
