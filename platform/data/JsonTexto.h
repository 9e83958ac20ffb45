#pragma once
// JSON string literals written by hand, for peers that read escapes nlohmann does not write: the
// pure-ASCII form (the solidus escaped, every character outside 32..127 as \uXXXX of its UTF-16
// code units, upper-case hex) and the readable form of the same text for logs (only what JSON
// requires escaped, the letters as they are).

#include <string>
#include <string_view>

namespace qv::data {

// The quotation mark, backslash and solidus escaped, \b \t \n \f \r, and every other character
// below U+0020 or above U+007F as \u and four upper-case hex digits (a character above U+FFFF as
// its surrogate pair). Quotes included.
std::string TextoJsonAscii(std::string_view utf8);

// The quotation mark and backslash escaped, \b \t \n \f \r and the other control characters as
// \u00XX; everything else, the solidus and non-ASCII letters included, as it is. Quotes included.
std::string TextoJsonLegivel(std::string_view utf8);

}  // namespace qv::data
