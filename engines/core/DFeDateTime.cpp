/*
 * Converts between calendar parts and a day count whose fraction is the time of day, working in
 * whole milliseconds. The Try functions check ranges and do the arithmetic, and the throwing ones
 * wrap them. DecodeDateTime is the way back, and both the formatting and the split into date and
 * time rest on it.
 */
#include "engines/core/DFeDateTime.h"

#include "platform/data/DateTime.h"

#include <cmath>
#include <cstdint>

namespace dfe {

namespace detail_datetime {

// The sign is put on after the padding and does not count in the width: -5 with width 2 gives
// "-05".
std::string Pad(long long v, int largura) {
  std::string s = std::to_string(v < 0 ? -v : v);
  while (static_cast<int>(s.size()) < largura) s.insert(s.begin(), '0');
  return v < 0 ? "-" + s : s;
}

}  // namespace detail_datetime

// The day count is the platform's date serial (day 0 is 1899-12-30); the calendar is the platform's.
bool TryEncodeDate(int ano, int mes, int dia, TDateTime& out) {
  if (!qv::data::Date::Valida(ano, mes, dia)) return false;
  out = static_cast<double>(qv::data::Date(ano, mes, dia).Serial());
  return true;
}

bool TryEncodeTime(int hora, int minuto, int segundo, int milissegundo, TDateTime& out) {
  if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 || milissegundo < 0 ||
      milissegundo > 999)
    return false;
  // For 06:30:00 this is 23400000 / 86400000 = 0.2708333. The .0 constants keep the arithmetic in
  // double.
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
  DataHoraPartes p;
  // floor keeps the fraction positive before day 0: -0.25 is day -1 at 18:00.
  double dias = std::floor(v);
  long long ms = std::llround((v - dias) * 86400000.0);
  // A fraction just below 1 can round to a full 86400000 ms; without this carry the hour would
  // come out as 24.
  if (ms >= 86400000) {
    dias += 1;
    ms -= 86400000;
  }
  const qv::data::Date data = qv::data::Date::FromSerial(static_cast<std::int32_t>(dias));
  p.ano = data.Ano();
  p.mes = data.Mes();
  p.dia = data.Dia();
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
  TryEncodeDate(p.ano, p.mes, p.dia, r);
  return r;
}

TDateTime TimePart(TDateTime v) { return v - DatePart(v); }

std::string FormatDateTime(std::string_view formato, TDateTime v) {
  using detail_datetime::Pad;
  const DataHoraPartes p = DecodeDateTime(v);
  std::string r;
  for (std::size_t i = 0; i < formato.size();) {
    auto tem = [&](std::string_view token) { return formato.substr(i, token.size()) == token; };
    // Longer tokens come first, or "yyyy" would be read as two "yy". Months are "mm" and minutes
    // "nn"; a character that starts no token is copied as it is.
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
  const qv::data::DateTime agora = qv::data::DateTime::Agora();
  return agora.GetDate().Serial() + agora.GetTime().Ms() / 86400000.0;
}

}  // namespace dfe
