#pragma once
// UTF-8 helpers: text limits and character tables work on code points, never on bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::data::utf8 {

// Invalid sequences decode as U+FFFD so that a stray byte never stops a loop.
std::u32string Decode(std::string_view texto);
std::string Encode(std::u32string_view texto);
void Append(std::string& destino, char32_t cp);
std::size_t Length(std::string_view texto);
// The byte length of the well-formed sequence that starts at `i`; 0 when the bytes there are not one.
std::size_t ValidSequenceLength(std::string_view texto, std::size_t i);
// Whether the whole text is well-formed UTF-8.
bool Valid(std::string_view texto);
// The first `maximo` code points of the text.
std::string Truncate(std::string_view texto, std::size_t maximo);

}  // namespace qv::data::utf8
