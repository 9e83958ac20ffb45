/*
 * Turns text into the bar and space widths of linear barcodes, and bytes into the module matrix of
 * a QR code. The Code 128 encoders first collect symbol values, which Finish completes and expands
 * into widths. Code 39 and Interleaved 2 of 5 append widths directly, while EAN-13 builds a string
 * of single modules and then measures its runs. Characters a linear code cannot hold are dropped,
 * except in EAN-13, which refuses the whole text. The functions share constant tables only, so no
 * call depends on an earlier one.
 */
#include "platform/report/Barcode.h"

#include <qrencode.h>

#include <memory>

namespace report {

namespace detail_barcode {

// Widths of the 107 Code 128 symbols (ISO/IEC 15417, values 0..105 and the stop).
constexpr const char* kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kCodeB = 100;
// A value's meaning depends on the subset in force: 99 switches to subset C when read in subset B,
// but within C it is the digit pair "99".
constexpr int kCodeC = 99;
constexpr int kStop = 106;

// The value indexes the table directly, so it must lie in 0..106. The stop has seven widths where
// the others have six, which makes the whole pattern end on a bar.
void AppendSymbol(std::vector<int>& out, int value) {
  for (const char* p = kCode128[value]; *p; ++p) out.push_back(*p - '0');
}

// Narrow/wide pattern of each digit for Interleaved 2 of 5.
constexpr const char* kITF[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Counts the digits from i on; 0 when i is at the end or on another character.
std::size_t DigitRun(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && Digit(s[i + n])) ++n;
  return n;
}

// Check symbol and stop after the values, as bar widths.
std::vector<int> Finish(std::vector<int> values) {
  // The start symbol and the first value after it both weigh 1, the next value 2, and so on. For
  // the digits "1234" the values are 105, 12, 34: 105 + 12 + 2 * 34 = 185, and 185 % 103 gives
  // check symbol 82. The list must hold at least the start symbol.
  int sum = values[0];
  for (std::size_t k = 1; k < values.size(); ++k) sum += static_cast<int>(k) * values[k];
  values.push_back(sum % 103);
  values.push_back(kStop);
  std::vector<int> out;
  for (int v : values) AppendSymbol(out, v);
  return out;
}

}  // namespace detail_barcode

std::vector<int> Code128(std::string_view data) {
  using namespace detail_barcode;
  std::string text;
  for (char c : data)
    if (c >= ' ' && c <= '~') text += c;
  // Empty text also takes this path, as its run of 0 equals its size; the result is a start, check
  // symbol and stop with no data.
  if (DigitRun(text, 0) == text.size()) return Code128C(text);
  // Runs of at least four digits (six inside the text) go in subset C, two digits a symbol; the
  // rest in subset B, one character a symbol.
  auto worthC = [&](std::size_t i) {
    const std::size_t run = DigitRun(text, i);
    return run >= 6 || (run >= 4 && (i == 0 || i + run == text.size()));
  };
  bool c = worthC(0);
  std::vector<int> values{c ? kStartC : kStartB};
  std::size_t i = 0;
  // "A12345" gives 104, 33, 17, 99, 23, 45: the "1" is spent in subset B before the switch.
  // "12345A" begins in subset C and gives 105, 12, 34, 100, 21, 33, so there the last digit of the
  // odd run is the one left to subset B.
  while (i < text.size()) {
    if (c) {
      if (DigitRun(text, i) >= 2) {
        values.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
        i += 2;
        continue;
      }
      // Fewer than two digits are left here, so worthC below is false and the character goes out
      // in subset B.
      values.push_back(kCodeB);
      c = false;
    }
    if (worthC(i)) {
      // An odd run keeps its first digit in subset B so that the rest pairs up.
      if (DigitRun(text, i) % 2 != 0) values.push_back(text[i++] - ' ');
      values.push_back(kCodeC);
      c = true;
      continue;
    }
    values.push_back(text[i++] - ' ');
  }
  return Finish(std::move(values));
}

std::vector<int> Code128C(std::string_view data) {
  using namespace detail_barcode;
  std::string digits;
  for (char c : data)
    if (c >= '0' && c <= '9') digits += c;
  std::vector<int> values{kStartC};
  std::size_t i = 0;
  for (; i + 1 < digits.size(); i += 2) values.push_back((digits[i] - '0') * 10 + (digits[i + 1] - '0'));
  if (i < digits.size()) {
    // "123" gives 105, 12, 100, 19: the switch must come before the single digit, or 19 would be
    // read as a pair.
    values.push_back(kCodeB);
    values.push_back(digits[i] - ' ');
  }
  return Finish(std::move(values));
}

std::vector<int> Interleaved2of5(std::string_view data) {
  using namespace detail_barcode;
  std::string digits;
  for (char c : data)
    if (c >= '0' && c <= '9') digits += c;
  // Digits are drawn two at a time, so an odd count would leave the last one without a partner and
  // read past the text.
  if (digits.size() % 2 != 0) digits.insert(digits.begin(), '0');
  std::vector<int> out{1, 1, 1, 1};
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    // The first digit of a pair sets the five bars and the second the five spaces between them.
    // "05" gives 1 3 1 1 3 3 3 1 1 1.
    const char* bars = kITF[digits[i] - '0'];
    const char* spaces = kITF[digits[i + 1] - '0'];
    for (int k = 0; k < 5; ++k) {
      out.push_back(bars[k] == 'w' ? 3 : 1);
      out.push_back(spaces[k] == 'w' ? 3 : 1);
    }
  }
  // A wide bar, a narrow space and a narrow bar: the stop differs from the four narrow elements of
  // the start, so the reading direction can be told.
  out.insert(out.end(), {3, 1, 1});
  return out;
}

namespace detail_barcode {

// Bar, space, bar, ... of each character: n narrow, w wide.
struct Car39 {
  char c;
  const char* padrao;
};
constexpr Car39 k39[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"},
};

// Gives null for a character without a pattern, which the caller has to test before use.
const char* Padrao39(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const auto& x : k39)
    if (x.c == c) return x.padrao;
  return nullptr;
}

// EAN-13: the left-hand sets A (odd parity) and B by the first digit, and set C on the right.
constexpr const char* kEanA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr const char* kEanB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                   "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr const char* kEanC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                   "1001110", "1010000", "1000100", "1001000", "1110100"};
constexpr const char* kParidade[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                       "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

}  // namespace detail_barcode

std::vector<int> Code39(std::string_view data) {
  using namespace detail_barcode;
  std::vector<int> out;
  auto anexa = [&out](const char* padrao) {
    // Each pattern begins and ends with a bar, so without this space two bars would meet and the
    // alternation would be lost.
    if (!out.empty()) out.push_back(1);  // the gap between characters
    for (int k = 0; k < 9; ++k) out.push_back(padrao[k] == 'w' ? 3 : 1);
  };
  anexa(Padrao39('*'));
  // An asterisk in the data is skipped, since it would read as the stop and end the symbol early.
  for (char c : data)
    if (const char* p = Padrao39(c); p && c != '*') anexa(p);
  anexa(Padrao39('*'));
  return out;
}

std::vector<int> Ean13(std::string_view data) {
  using namespace detail_barcode;
  std::string d(data);
  if (d.size() != 12 && d.size() != 13) return {};
  for (char c : d)
    if (c < '0' || c > '9') return {};
  int soma = 0;
  // Weights alternate 1 and 3 from the left. "123456789012" sums to 92, so the check digit is 8;
  // the outer % 10 turns a 10 into 0 when the sum is a multiple of ten.
  for (int i = 0; i < 12; ++i) soma += (d[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
  const char verificador = static_cast<char>('0' + (10 - soma % 10) % 10);
  if (d.size() == 12) d += verificador;
  // Can fail only for a 13-digit text, as a 12-digit one has just been given this digit.
  if (d[12] != verificador) return {};
  std::string bits = "101";
  // The first digit has no bars of its own: it is carried by the choice of set A or B for the six
  // digits after it.
  const char* paridade = kParidade[d[0] - '0'];
  for (int i = 1; i <= 6; ++i)
    bits += (paridade[i - 1] == 'A' ? kEanA : kEanB)[d[static_cast<std::size_t>(i)] - '0'];
  bits += "01010";
  for (int i = 7; i <= 12; ++i) bits += kEanC[d[static_cast<std::size_t>(i)] - '0'];
  bits += "101";
  // Runs of equal modules, starting with a bar.
  std::vector<int> out;
  // The guard opens with a dark module, so the first run counted is a bar. A full symbol has 95
  // modules and comes out as 59 widths.
  char atual = '1';
  int n = 0;
  for (char b : bits) {
    if (b == atual) {
      ++n;
      continue;
    }
    out.push_back(n);
    atual = b;
    n = 1;
  }
  // The loop stores a run only when the next one starts, so the last bar is added here.
  out.push_back(n);
  return out;
}

QrMatrix EncodeQr(std::string_view data, QrLevel level) {
  QrMatrix m;
  if (data.empty()) return m;
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0,
                        level == QrLevel::L   ? QR_ECLEVEL_L
                        : level == QrLevel::Q ? QR_ECLEVEL_Q
                        : level == QrLevel::H ? QR_ECLEVEL_H
                                              : QR_ECLEVEL_M),
      QRcode_free);
  // The library returns null when it cannot encode the data; the matrix then keeps size 0.
  if (!code) return m;
  m.size = code->width;
  m.modules.resize(static_cast<std::size_t>(m.size * m.size));
  // The lowest bit of each library byte is the module's colour; the other bits hold flags about
  // its role and are masked off.
  for (int k = 0; k < m.size * m.size; ++k) m.modules[static_cast<std::size_t>(k)] = (code->data[k] & 1) != 0;
  return m;
}

}  // namespace report
