#include "core/base/DAOUtils.h"

#include "platform/data/Base64.h"
#include "platform/data/Utf8.h"

namespace qv::core {

namespace detail_daoutils {

// Windows-1252 code points for 0x80..0x9F; the rest of the byte range is Latin-1.
constexpr char32_t kCp1252[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace detail_daoutils

std::string TDAOUtils::MontaData(const Date& data) {
  if (data.IsZero()) return "Null";
  return "'" + data.Formata("d.m.yyyy") + "'";
}

std::string TDAOUtils::MontaTimeStamp(const DateTime& dt) {
  return dt.GetDate().Formata("dd.mm.yyyy") + " " + dt.GetTime().ToString();
}

std::string TDAOUtils::FloatToSQL(double x) {
  std::string s = qv::data::FormataDouble(x);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

std::string TDAOUtils::DecodificaBlobString(std::string_view texto) {
  const std::string bytes = qv::data::base64::DecodeLenient(texto);
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const char32_t cp = b >= 0x80 && b <= 0x9F ? detail_daoutils::kCp1252[b - 0x80] : b;
    qv::data::utf8::Append(out, cp);
  }
  return out;
}

}  // namespace qv::core
