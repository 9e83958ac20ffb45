#pragma once

// Bar patterns of the linear barcodes the printouts use, as module widths alternating bar and
// space (starting with a bar), and the module matrix of a QR code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// Code 128 subset C of the digits of `data` (other characters are ignored); an odd count ends
// with its last digit in subset B. Start, check symbol and stop included.
std::vector<int> Code128C(std::string_view data);
// Code 128 of the printable ASCII text of `data`: all digits give exactly Code128C; a text with
// letters (an access key of an alphanumeric CNPJ) goes in subset B, its digit runs in subset C.
std::vector<int> Code128(std::string_view data);

// Interleaved 2 of 5 (wide = 3 modules) of the digits of `data`; an odd count gets a leading 0.
std::vector<int> Interleaved2of5(std::string_view data);

// Code 39 (wide = 3 modules, a narrow space between characters) of `data` between its "*" start
// and stop; lower-case letters print as capitals, characters outside the symbology are dropped.
std::vector<int> Code39(std::string_view data);
// EAN-13 of 12 digits (the check digit computed) or 13; empty for any other text or a wrong check
// digit, so the caller can print it another way.
std::vector<int> Ean13(std::string_view data);

// Error-correction level of a QR code: L recovers 7 % of the symbol, M 15 %, Q 25 %, H 30 %.
enum class QrLevel : std::uint8_t { L, M, Q, H };

// QR code of the bytes of `data`, taken as they are (8-bit mode, so a byte-order mark or any
// code page passes unchanged): `size` × `size` modules, row
// by row, true for dark. Empty when the text cannot be encoded (too long).
struct QrMatrix {
  int size = 0;
  std::vector<bool> modules;
  bool Dark(int x, int y) const { return modules[static_cast<std::size_t>(y * size + x)]; }
};
QrMatrix EncodeQr(std::string_view data, QrLevel level = QrLevel::M);

}  // namespace report
