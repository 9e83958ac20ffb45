/*
 * Converts between calendar parts and a day count from 1899-12-30 whose fraction is the time of
 * day. The Try functions check ranges and answer false, and the Encode functions wrap them and
 * throw EConversao. Decoding rounds to the millisecond before splitting, and DatePart, TimePart
 * and FormatDateTime all go through it, so they agree on which day a value belongs to.
 */
#include "fiscal/engine/DFeDateTime.h"

#include <cmath>
#include <ctime>

namespace dfe {

namespace detail_datetime {

// Days from 1970-01-01 of a Gregorian date (valid for every year the engine meets).
long long DiasDesdeEpoca(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the year's end.
  y -= m <= 2;
  // The Gregorian calendar repeats every 400 years (146097 days). The adjustment makes the
  // division round down for negative years.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Day of the March-based year, from 0: for 1 December, (153 * 9 + 2) / 5 + 1 - 1 = 275.
  const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

// Inverse of DiasDesdeEpoca; both must keep the same March-based year and the same offset.
void DataDeDias(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes out the leap days before dividing by 365, which keeps the year within 0 to 399 even on
  // the last day of the era.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 1899-12-30 counted from 1970-01-01.
constexpr long long kBaseDelphi = -25569;

bool Bissexto(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table directly, so it must already be 1 to 12.
int DiasNoMes(int y, int m) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Bissexto(y) ? 29 : dias[m - 1];
}

// The width counts digits only: Pad(-5, 4) gives "-0005". Longer numbers are not cut.
std::string Pad(long long v, int largura) {
  std::string s = std::to_string(v < 0 ? -v : v);
  while (static_cast<int>(s.size()) < largura) s.insert(s.begin(), '0');
  return v < 0 ? "-" + s : s;
}

}  // namespace detail_datetime

bool TryEncodeDate(int ano, int mes, int dia, TDateTime& out) {
  using namespace detail_datetime;
  // The month is tested before DiasNoMes uses it as an index. A refused date leaves out untouched.
  if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1 || dia > DiasNoMes(ano, mes)) return false;
  // The base is negative, so subtracting it adds 25569: 1970-01-01 becomes 25569.
  out = static_cast<double>(DiasDesdeEpoca(ano, mes, dia) - kBaseDelphi);
  return true;
}

bool TryEncodeTime(int hora, int minuto, int segundo, int milissegundo, TDateTime& out) {
  if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 || milissegundo < 0 ||
      milissegundo > 999)
    return false;
  // Milliseconds of the day over the whole day: 12:00 gives 0.5.
  out = (((hora * 60.0 + minuto) * 60.0 + segundo) * 1000.0 + milissegundo) / 86400000.0;
  return true;
}

TDateTime EncodeDate(int ano, int mes, int dia) {
  TDateTime r = 0;
  if (!TryEncodeDate(ano, mes, dia, r))
    throw EConversao("Data inválida: " + std::to_string(ano) + "-" + std::to_string(mes) + "-" + std::to_string(dia));
  return r;
}

TDateTime EncodeTime(int hora, int minuto, int segundo, int milissegundo) {
  TDateTime r = 0;
  if (!TryEncodeTime(hora, minuto, segundo, milissegundo, r))
    throw EConversao("Hora inválida: " + std::to_string(hora) + ":" + std::to_string(minuto) + ":" +
                     std::to_string(segundo));
  return r;
}

TDateTime EncodeDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo, int milissegundo) {
  return EncodeDate(ano, mes, dia) + EncodeTime(hora, minuto, segundo, milissegundo);
}

DataHoraPartes DecodeDateTime(TDateTime v) {
  using namespace detail_datetime;
  DataHoraPartes p;
  // Rounds down, not toward zero, so the time always runs forward from midnight: -0.25 is 18:00 of
  // 1899-12-29.
  double dias = std::floor(v);
  long long ms = std::llround((v - dias) * 86400000.0);
  // Rounding can reach a full day just before midnight; it is carried to the next date, otherwise
  // the hour would be 24.
  if (ms >= 86400000) {
    dias += 1;
    ms -= 86400000;
  }
  DataDeDias(static_cast<long long>(dias) + kBaseDelphi, p.ano, p.mes, p.dia);
  p.milissegundo = static_cast<int>(ms % 1000);
  ms /= 1000;
  p.segundo = static_cast<int>(ms % 60);
  ms /= 60;
  p.minuto = static_cast<int>(ms % 60);
  p.hora = static_cast<int>(ms / 60);
  return p;
}

TDateTime DatePart(TDateTime v) {
  const DataHoraPartes p = DecodeDateTime(v);
  TDateTime r = 0;
  // r stays 0 when the decoded year is outside 1 to 9999.
  TryEncodeDate(p.ano, p.mes, p.dia, r);
  return r;
}

TDateTime TimePart(TDateTime v) { return v - DatePart(v); }

std::string FormatDateTime(std::string_view formato, TDateTime v) {
  using detail_datetime::Pad;
  const DataHoraPartes p = DecodeDateTime(v);
  std::string r;
  for (std::size_t i = 0; i < formato.size();) {
    // Tokens are lower case, "mm" is always the month and "nn" the minutes. "yyyy" must be tried
    // before "yy", and anything unmatched is copied as it stands.
    auto tem = [&](std::string_view token) { return formato.substr(i, token.size()) == token; };
    if (tem("yyyy")) { r += Pad(p.ano, 4); i += 4; }
    else if (tem("yy")) { r += Pad(p.ano % 100, 2); i += 2; }
    else if (tem("mm")) { r += Pad(p.mes, 2); i += 2; }
    else if (tem("dd")) { r += Pad(p.dia, 2); i += 2; }
    else if (tem("hh")) { r += Pad(p.hora, 2); i += 2; }
    else if (tem("nn")) { r += Pad(p.minuto, 2); i += 2; }
    else if (tem("ss")) { r += Pad(p.segundo, 2); i += 2; }
    else if (tem("zzz")) { r += Pad(p.milissegundo, 3); i += 3; }
    else r += formato[i++];
  }
  return r;
}

TDateTime Agora() {
  std::timespec ts{};
  std::timespec_get(&ts, TIME_UTC);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  // The C library may report second 60 for a leap second, which EncodeTime refuses, so it is held
  // at 59.
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

}  // namespace dfe
