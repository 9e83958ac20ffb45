#pragma once
// A Brazilian telephone as the municipal layouts carry it, apart: the area code and the number. Pure
// functions over the digits; any thread may call.

#include <string>
#include <string_view>

namespace nfse::common {

struct TelefoneDividido {
  std::string ddd;
  std::string numero;
};

// The digits of `texto`, the country code 55 of a 12- or 13-digit number dropped, split as the national
// numbering plan writes them: "0" + area code + landline (11 digits starting with 0) keeps the three-digit
// prefix; area code + mobile (the other 11-digit numbers) or + landline (10 digits) has a two-digit area
// code; any other length is a number without area code, all its digits kept.
inline TelefoneDividido DividirTelefone(std::string_view texto) {
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d += c;
  if ((d.size() == 12 || d.size() == 13) && d.starts_with("55")) d.erase(0, 2);
  if (d.size() == 11 && d[0] == '0') return {d.substr(0, 3), d.substr(3)};
  if (d.size() == 11 || d.size() == 10) return {d.substr(0, 2), d.substr(2)};
  return {{}, d};
}

}  // namespace nfse::common
