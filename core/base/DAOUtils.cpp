#include "core/base/DAOUtils.h"

#include "platform/data/Base64.h"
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

std::string TDAOUtils::DecodificaBlobString(std::string_view texto) {
  return qv::text::Windows1252ParaUtf8(qv::data::base64::DecodeLenient(texto));
}

}  // namespace qv::core
