#pragma once
// Compressed answers of web services and cached files inflated with a cap, for every client: gzip and zlib
// streams, and the first entry of a zip archive; and data written as a gzip stream. A damaged stream raises
// EDescompactar; one that would inflate past the cap raises EDescompactadoGrande (an EDescompactar), so a small
// answer cannot fill the memory. Both are std::runtime_error with a Portuguese text, as every reader's refusal.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::platform {

class EDescompactar : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EDescompactadoGrande : public EDescompactar {
 public:
  using EDescompactar::EDescompactar;
};

// gzip or zlib data, told apart by their headers.
std::string DescompactarGZip(std::string_view dados, std::size_t limite);
// `dados` as one gzip stream (RFC 1952) at zlib's `nivel` (1 fastest, 9 smallest, -1 zlib's default).
std::string CompactarGZip(std::string_view dados, int nivel = -1);
// The first entry of a zip archive (stored or deflated).
std::string DescompactarZip(std::string_view dados, std::size_t limite);
// An answer as a bank sends it: inflated when it starts with the gzip (1F 8B 08), zlib (78 9C) or zip
// (50 4B 03 04) signature, otherwise the bytes themselves.
std::string DescompactarSeCompactado(std::string_view dados, std::size_t limite);

}  // namespace qv::platform
