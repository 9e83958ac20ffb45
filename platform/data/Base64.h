#pragma once
// Standard Base64 (RFC 4648) for blobs, cached files and compressed settings.

#include <optional>
#include <string>
#include <string_view>

namespace qv::data::base64 {

// `largura` > 0 breaks the output with CR LF every `largura` characters.
std::string Encode(std::string_view bytes, int largura = 0);
// Strict: whitespace is skipped, any other character outside the alphabet gives nullopt.
std::optional<std::string> Decode(std::string_view texto);
// Lenient: characters outside the alphabet are skipped, as the old blob decoder did.
std::string DecodeLenient(std::string_view texto);

}  // namespace qv::data::base64
