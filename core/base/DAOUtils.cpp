#include "core/base/DAOUtils.h"

#include "platform/data/Base64.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

namespace qv::core {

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

// Stored XML kept as Base64 is UTF-8 text; a blob that is not (an old CP-1252 one) is read as such.
std::string TDAOUtils::DecodificaXML(std::string_view base64) {
  std::string bytes = qv::data::base64::DecodeLenient(base64);
  if (qv::data::utf8::Valid(bytes)) return bytes;
  return DecodificaBlobString(base64);
}

std::string TDAOUtils::DecodificaBlobString(std::string_view texto) {
  return qv::text::Windows1252ParaUtf8(qv::data::base64::DecodeLenient(texto));
}

}  // namespace qv::core
