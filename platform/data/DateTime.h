#pragma once
// Date, Time and DateTime: calendar values with the pt-BR texts the program shows
// ("dd/mm/yyyy", "hh:nn:ss") and a zero date that stands for "no date".

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::data {

class Date {
 public:
  // The zero date: SQL renderers write it as Null.
  constexpr Date() = default;
  // Throws std::invalid_argument for a day that does not exist.
  Date(int ano, int mes, int dia);
  // Whether the day exists (years 1 to 9999).
  static bool Valida(int ano, int mes, int dia);
  static Date FromSerial(std::int32_t dias);  // days since 1899-12-30, the old run-time's day 0
  static Date Hoje();
  // "dd/mm/yyyy", "d/m/yyyy" or ISO "yyyy-mm-dd"; nullopt for anything else or an impossible day.
  static std::optional<Date> Parse(std::string_view texto);
  // The full year of a two-digit one (0-99) in the century window around `referencia`'s year (today for the zero
  // date): from 50 years before it to 49 after, so in 2026 "76" is 1976 and "75" is 2075.
  static int AnoDeDoisDigitos(int aa, Date referencia);
  static int AnoDeDoisDigitos(int aa);
  // A date written as digits "ddmmyy" or "ddmmyyyy" (the two-digit year through the window); nullopt for other
  // text and for an impossible day.
  static std::optional<Date> DeDigitos(std::string_view digitos, Date referencia);
  static std::optional<Date> DeDigitos(std::string_view digitos);

  bool IsZero() const { return serial_ == 0; }
  std::int32_t Serial() const { return serial_; }
  int Ano() const;
  int Mes() const;
  int Dia() const;
  int DiaDaSemana() const;  // 1 = Sunday ... 7 = Saturday
  Date AddDias(int n) const { return FromSerial(serial_ + n); }
  Date AddMeses(int n) const;  // clamps the day to the month's last day
  // Business days are Monday to Friday (no holiday calendar). Each of the n steps moves a day forward and then
  // past a weekend; 0 steps moves a Saturday or a Sunday to the Monday and leaves other days alone.
  Date AddDiasUteis(int n) const;
  // The business days after this date up to and including `ate`; 0 for the zero date or an `ate` not later.
  int DiasUteisAte(Date ate) const;

  std::string ToString() const;  // "dd/mm/yyyy"; empty for the zero date
  std::string ToIso() const;     // "yyyy-mm-dd"
  // Delphi-style pattern: d, dd, m, mm, yy, yyyy; other characters copied.
  std::string Formata(std::string_view padrao) const;

  auto operator<=>(const Date&) const = default;

 private:
  std::int32_t serial_ = 0;
};

class Time {
 public:
  constexpr Time() = default;
  // Throws std::invalid_argument outside 00:00:00.000-23:59:59.999.
  Time(int hora, int minuto, int segundo = 0, int milissegundo = 0);
  static Time FromMs(std::int32_t ms);
  static Time Agora();
  // "hh:nn", "hh:nn:ss", "hh:nn:ss.zzz" or "hh:nn:ss:zzz".
  static std::optional<Time> Parse(std::string_view texto);

  std::int32_t Ms() const { return ms_; }
  int Hora() const { return ms_ / 3600000; }
  int Minuto() const { return ms_ / 60000 % 60; }
  int Segundo() const { return ms_ / 1000 % 60; }
  int Milissegundo() const { return ms_ % 1000; }

  std::string ToString() const;  // "hh:nn:ss"
  std::string ToStringMs() const;  // "hh:nn:ss.zzz"

  auto operator<=>(const Time&) const = default;

 private:
  std::int32_t ms_ = 0;
};

class DateTime {
 public:
  constexpr DateTime() = default;
  DateTime(Date d, Time t) : data_(d), hora_(t) {}
  static DateTime Agora();
  // A date text optionally followed by a blank or "T" and a time text.
  static std::optional<DateTime> Parse(std::string_view texto);

  Date GetDate() const { return data_; }
  Time GetTime() const { return hora_; }
  bool IsZero() const { return data_.IsZero() && hora_.Ms() == 0; }

  std::string ToString() const;  // "dd/mm/yyyy hh:nn:ss"
  std::string ToIso() const;      // "yyyy-mm-ddThh:nn:ss.zzz"
  // "_dd_mm_yyyy_hh_nn_ss": the moment in the names of exchange logs and saved answers.
  std::string CarimboArquivo() const;

  auto operator<=>(const DateTime&) const = default;

 private:
  Date data_;
  Time hora_;
};

}  // namespace qv::data
