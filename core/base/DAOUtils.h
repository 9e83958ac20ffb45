#pragma once
// TDAOUtils: renderers of dates, time stamps and numbers as the server's SQL expects them, and
// the decoder of Base64 blob text.

#include <string>
#include <string_view>

#include "core/base/Tipos.h"

namespace qv::core {

struct TDAOUtils {
  // 'd.m.yyyy' quoted, without leading zeros; the zero date gives Null (unquoted).
  static std::string MontaData(const Date& data);
  static std::string MontaData(const DateTime& data) { return MontaData(data.GetDate()); }
  // dd.mm.yyyy hh:nn:ss, unquoted.
  static std::string MontaTimeStamp(const DateTime& dt);
  // C-locale text with 15 significant digits; never a comma.
  static std::string FloatToSQL(double x);
  // Base64 (characters outside the alphabet skipped) whose bytes are Windows-1252 text; returns UTF-8.
  static std::string DecodificaBlobString(std::string_view texto);
  // A stored document's XML as the program keeps it, plain or as Base64 of its bytes: the text itself,
  // decoded when it is Base64 of UTF-8, else read as a stored blob.
  static std::string DecodificaXML(std::string_view base64);
};

}  // namespace qv::core
