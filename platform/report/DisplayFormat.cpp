/*
 * Turns stored values into the text a report shows. FormatValue is the way in: it blanks nulls and
 * key-sized whole numbers, sends numbers to FormatNumber and dates to FormatDate, and tries a
 * digit mask on text that is wholly a number. The TableSource lookups chain from field name to
 * column to cell, and a miss at any step ends as a default Value.
 */
#include "platform/report/DisplayFormat.h"

#include "platform/text/ChaveDeRede.h"
#include "platform/text/MascaraNumero.h"
#include "platform/text/Numero.h"

#include <cmath>

namespace report {

std::string Value::Plain() const {
  if (kind != Kind::Number) return text;
  return qv::text::NumeroGeral(number);
}

Value TableSource::At(int row, const std::string& field) const {
  const Value* v = Cell(row, Column(field));
  return v ? *v : Value{};
}

int TableSource::Column(const std::string& field) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] == field) return static_cast<int>(i);
  return -1;
}

// A row may hold fewer cells than there are fields; a column beyond its end gives null, as an
// index out of range does.
const Value* TableSource::Cell(int row, int column) const {
  if (row < 0 || row >= Count() || column < 0) return nullptr;
  const auto& linha = rows_[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < linha.size() ? &linha[static_cast<std::size_t>(column)] : nullptr;
}

std::string FormatNumber(double value, const std::string& mask) {
  if (mask.empty()) {
    // Without a mask the text has no thousands separators, so swapping the decimal point is
    // enough: 1234.5 gives "1234,5".
    std::string t = Value::Number(value).Plain();
    for (char& c : t)
      if (c == '.') c = ',';
    return t;
  }
  return qv::text::NumeroMascara(value, mask);
}

std::string FormatDate(const std::string& iso, const std::string& mask) {
  // Text too short to hold a full date is returned as it came, which also keeps the substr calls
  // below in range.
  if (iso.size() < 10) return iso;
  const std::string y = iso.substr(0, 4), mo = iso.substr(5, 2), d = iso.substr(8, 2);
  const std::string h = iso.size() >= 13 ? iso.substr(11, 2) : "00";
  const std::string mi = iso.size() >= 16 ? iso.substr(14, 2) : "00";
  const std::string s = iso.size() >= 19 ? iso.substr(17, 2) : "00";
  auto noZero = [](const std::string& t) { return t[0] == '0' ? t.substr(1) : t; };
  std::string out;
  bool afterHour = false;
  for (std::size_t i = 0; i < mask.size();) {
    // Longer tokens are tested before their prefixes; with "d" first, "dd" would print the day
    // twice.
    auto at = [&](const char* tok) { return mask.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
    if (at("yyyy"))
      out += y, i += 4;
    else if (at("yy"))
      out += y.substr(2), i += 2;
    else if (at("dd"))
      out += d, i += 2, afterHour = false;
    else if (at("d"))
      out += noZero(d), i += 1, afterHour = false;
    else if (at("hh"))
      out += h, i += 2, afterHour = true;
    else if (at("nn"))
      out += mi, i += 2, afterHour = false;
    else if (at("mm"))
      out += afterHour ? mi : mo, i += 2, afterHour = false;
    else if (at("ss"))
      out += s, i += 2;
    else
      out += mask[i++];
  }
  return out;
}

std::string FormatValue(const Value& v, const std::string& mask) {
  switch (v.kind) {
    case Value::Kind::Null:
      return {};
    case Value::Kind::Number:
      // A record's key, which a field printed with no decimals would show, is no one's to read.
      if (mask.find('.') == std::string::npos && v.number == std::floor(v.number) &&
          v.number >= static_cast<double>(qv::text::kMenorChaveDeRede))
        return {};
      return FormatNumber(v.number, mask);
    case Value::Kind::Date:
      return FormatDate(v.text, mask.empty() ? "dd/mm/yyyy" : mask);
    case Value::Kind::DateTime:
      return FormatDate(v.text, mask.empty() ? "dd/mm/yyyy hh:nn:ss" : mask);
    case Value::Kind::Text: {
      // Codes kept as text still take a digit mask ("0000000").
      if (mask.empty() || mask.find_first_of("0#") == std::string::npos) return v.text;
      std::size_t fim = 0;
      // The number must reach the end of the text: "123" under "00000" is masked, while "123A"
      // stops at 3 of 4 characters and stays as it is.
      const auto n = qv::text::LeNumeroInicio(v.text, &fim);
      return n && fim == v.text.size() ? FormatNumber(*n, mask) : v.text;
    }
  }
  return {};
}

}  // namespace report
