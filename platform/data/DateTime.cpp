/*
 * Calendar arithmetic here rests on two plain integers: a date is a count of days from 1899-12-30
 * and a time is a count of milliseconds since midnight. Calendar fields are converted to a day
 * number on construction and recovered from it on each request, so adding days and comparing dates
 * are integer operations. The text readers share one digit reader that advances an index, and they
 * check ranges before calling the throwing constructors, so bad fields come back as nullopt. Day 0
 * doubles as the zero date, which some methods treat apart.
 */
#include "platform/data/DateTime.h"

#include "platform/text/Texto.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace qv::data {

namespace detail_datetime {

// Days from 1970-01-01 of a civil date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day last and keeps it from shifting the
  // other months. January and February therefore belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to get the floor; yoe then
  // stays within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
  // 719468 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: it finds the 400-year era, the year within it, then the day in a year
// starting on 1 March. The two must keep the same constants, or a date would not return the fields
// it was built from.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Needs m already computed: January and February go back to the following civil year.
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// 1899-12-30 is day 0 of the serial numbering.
constexpr std::int64_t kDeslocamento = -25569;

int DiasNoMes(int ano, int mes) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
  // The index is unchecked, so mes must be 1 to 12. Valida tests the month before it calls this.
  return dias[mes - 1];
}

bool Valida(int ano, int mes, int dia) {
  return ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= DiasNoMes(ano, mes);
}

// Reads 1..maxDigitos digits at `i`; -1 when there is none.
int LeNumero(std::string_view s, std::size_t& i, int maxDigitos) {
  int v = 0;
  int n = 0;
  // The index stops just after the last digit taken, which lets callers tell how many digits were
  // read and test the separator that follows.
  while (i < s.size() && n < maxDigitos && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i] - '0');
    ++i;
    ++n;
  }
  return n == 0 ? -1 : v;
}

std::tm Local() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r fills the caller's struct instead of the static buffer that localtime shares
  // between calls.
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace detail_datetime

Date::Date(int ano, int mes, int dia) {
  if (!detail_datetime::Valida(ano, mes, dia)) throw std::invalid_argument("data inválida");
  // Subtracting the negative offset adds 25569, so 1970-01-01 is stored as serial 25569.
  serial_ = static_cast<std::int32_t>(detail_datetime::DaysFromCivil(ano, mes, dia) -
                                      detail_datetime::kDeslocamento);
}

bool Date::Valida(int ano, int mes, int dia) { return detail_datetime::Valida(ano, mes, dia); }

// Takes the number as it is, without the year range check of the three-part constructor; AddDias
// goes through here too.
Date Date::FromSerial(std::int32_t dias) {
  Date d;
  d.serial_ = dias;
  return d;
}

Date Date::Hoje() {
  const std::tm tm = detail_datetime::Local();
  // tm_year counts from 1900 and tm_mon from 0.
  return Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int Date::Ano() const {
  int y, m, d;
  detail_datetime::CivilFromDays(serial_ + detail_datetime::kDeslocamento, y, m, d);
  return y;
}
int Date::Mes() const {
  int y, m, d;
  detail_datetime::CivilFromDays(serial_ + detail_datetime::kDeslocamento, y, m, d);
  return m;
}
int Date::Dia() const {
  int y, m, d;
  detail_datetime::CivilFromDays(serial_ + detail_datetime::kDeslocamento, y, m, d);
  return d;
}

int Date::DiaDaSemana() const {
  // Serial day 0 (1899-12-30) was a Saturday.
  const int r = ((serial_ % 7) + 7 + 6) % 7;
  // The added 7 keeps the remainder positive for dates before day 0. Serial 0 gives r = 6 and
  // returns 7, serial 1 returns 1, and serial -1 returns 6, a Friday.
  return r + 1;
}

Date Date::AddMeses(int n) const {
  int y = Ano();
  int m = Mes();
  int d = Dia();
  // Months are counted as one running number so that the year carries by itself. For 2024-01-31
  // plus 1, total is 24289, giving year 2024 and month 2, and the day drops from 31 to 29. A
  // result past year 9999 makes the constructor throw.
  int total = y * 12 + (m - 1) + n;
  y = total / 12;
  m = total % 12 + 1;
  d = std::min(d, detail_datetime::DiasNoMes(y, m));
  return Date(y, m, d);
}

namespace {
bool FimDeSemana(Date d) { return d.DiaDaSemana() == 1 || d.DiaDaSemana() == 7; }
}  // namespace

Date Date::AddDiasUteis(int n) const {
  Date d = *this;
  // A negative n acts like 0, since the loop below then makes no step.
  if (n <= 0)
    while (FimDeSemana(d)) d = d.AddDias(1);
  for (int i = 0; i < n; ++i) {
    d = d.AddDias(1);
    while (FimDeSemana(d)) d = d.AddDias(1);
  }
  return d;
}

int Date::DiasUteisAte(Date ate) const {
  if (IsZero() || ate <= *this) return 0;
  // Whole weeks hold five business days each; only the last partial week is walked.
  const int dias = ate.Serial() - serial_;
  // From a Friday to the Monday 10 days later, dias is 10: one whole week counts 5, then days 8 to
  // 10 are walked and only the Monday adds one, giving 6.
  int uteis = dias / 7 * 5;
  for (Date d = AddDias(dias / 7 * 7 + 1); d <= ate; d = d.AddDias(1))
    if (!FimDeSemana(d)) ++uteis;
  return uteis;
}

std::optional<Date> Date::Parse(std::string_view texto) {
  const std::string_view s = qv::text::Apara(texto);
  std::size_t i = 0;
  int a, m, d;
  // The length test comes first so that s[4] exists; the shortest ISO form taken, such as
  // "2026-1-5", has 8 characters.
  if (s.size() >= 8 && s[4] == '-') {
    a = detail_datetime::LeNumero(s, i, 4);
    // Stopping anywhere but at index 4 means the year did not have four digits.
    if (i != 4 || s[i++] != '-') return std::nullopt;
    m = detail_datetime::LeNumero(s, i, 2);
    if (i >= s.size() || s[i++] != '-') return std::nullopt;
    d = detail_datetime::LeNumero(s, i, 2);
  } else {
    d = detail_datetime::LeNumero(s, i, 2);
    if (i >= s.size() || s[i++] != '/') return std::nullopt;
    m = detail_datetime::LeNumero(s, i, 2);
    if (i >= s.size() || s[i++] != '/') return std::nullopt;
    const std::size_t ini = i;
    a = detail_datetime::LeNumero(s, i, 4);
    if (i - ini != 4) return std::nullopt;
  }
  // Leftover text is refused here, and so is a missing number, because LeNumero's -1 fails Valida.
  if (i != s.size() || !detail_datetime::Valida(a, m, d)) return std::nullopt;
  return Date(a, m, d);
}

int Date::AnoDeDoisDigitos(int aa, Date referencia) {
  const int base = (referencia.IsZero() ? Hoje() : referencia).Ano() - 50;
  // Puts aa in the century of the window's first year, then moves it on if it falls before the
  // window. With a reference in 2080, base is 2030: 30 stays 2030, while 29 gives 2029 and becomes
  // 2129.
  int ano = base / 100 * 100 + aa % 100;
  if (ano < base) ano += 100;
  return ano;
}

int Date::AnoDeDoisDigitos(int aa) { return AnoDeDoisDigitos(aa, Date()); }

std::optional<Date> Date::DeDigitos(std::string_view digitos) { return DeDigitos(digitos, Date()); }

std::optional<Date> Date::DeDigitos(std::string_view digitos, Date referencia) {
  if ((digitos.size() != 6 && digitos.size() != 8) || !qv::text::TodosDigitos(digitos)) return std::nullopt;
  std::size_t i = 0;
  const int d = detail_datetime::LeNumero(digitos, i, 2);
  const int m = detail_datetime::LeNumero(digitos, i, 2);
  // With six digits only two are left to read, so the same call serves both lengths.
  int a = detail_datetime::LeNumero(digitos, i, 4);
  if (digitos.size() == 6) a = AnoDeDoisDigitos(a, referencia);
  if (!detail_datetime::Valida(a, m, d)) return std::nullopt;
  return Date(a, m, d);
}

// The pattern is read as runs of one letter, upper or lower case alike, and the run's length picks
// the width: "d/m/yy" for 5 March 2026 gives "5/3/26".
std::string Date::Formata(std::string_view p) const {
  int y, m, d;
  detail_datetime::CivilFromDays(serial_ + detail_datetime::kDeslocamento, y, m, d);
  std::string out;
  char buf[16];
  for (std::size_t i = 0; i < p.size();) {
    const char c = p[i];
    std::size_t n = 1;
    while (i + n < p.size() && (p[i + n] | 0x20) == (c | 0x20)) ++n;
    const char l = static_cast<char>(c | 0x20);
    if (l == 'd') {
      std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", d);
      out += buf;
    } else if (l == 'm') {
      std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", m);
      out += buf;
    } else if (l == 'y') {
      std::snprintf(buf, sizeof buf, n >= 4 ? "%04d" : "%02d", n >= 4 ? y : y % 100);
      out += buf;
    } else {
      out.append(n, c);
    }
    i += n;
  }
  return out;
}

std::string Date::ToString() const { return IsZero() ? std::string() : Formata("dd/mm/yyyy"); }
// Unlike ToString, this has no empty form: the zero date comes out as "1899-12-30".
std::string Date::ToIso() const { return Formata("yyyy-mm-dd"); }

Time::Time(int h, int mi, int s, int ms) {
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
    throw std::invalid_argument("hora inválida");
  // The largest value is 86399999, well within 32 bits.
  ms_ = ((h * 60 + mi) * 60 + s) * 1000 + ms;
}

Time Time::FromMs(std::int32_t ms) {
  Time t;
  // Wraps around midnight in both directions: -1 becomes 86399999, which is 23:59:59.999.
  t.ms_ = ((ms % 86400000) + 86400000) % 86400000;
  return t;
}

Time Time::Agora() {
  using namespace std::chrono;
  const auto agora = system_clock::now();
  const std::tm tm = detail_datetime::Local();
  const int ms = static_cast<int>(duration_cast<milliseconds>(agora.time_since_epoch()).count() % 1000);
  // tm_sec may be 60 on a leap second, which the constructor would reject.
  return Time(tm.tm_hour, tm.tm_min, tm.tm_sec == 60 ? 59 : tm.tm_sec, ms);
}

std::optional<Time> Time::Parse(std::string_view texto) {
  const std::string_view s = qv::text::Apara(texto);
  std::size_t i = 0;
  const int h = detail_datetime::LeNumero(s, i, 2);
  if (h < 0 || i >= s.size() || s[i++] != ':') return std::nullopt;
  const int mi = detail_datetime::LeNumero(s, i, 2);
  int sec = 0;
  int ms = 0;
  if (mi < 0) return std::nullopt;
  if (i < s.size() && s[i] == ':') {
    ++i;
    sec = detail_datetime::LeNumero(s, i, 2);
    if (sec < 0) return std::nullopt;
    if (i < s.size() && (s[i] == '.' || s[i] == ':')) {
      ++i;
      const std::size_t ini = i;
      ms = detail_datetime::LeNumero(s, i, 3);
      if (ms < 0) return std::nullopt;
      // Scales a short fraction to milliseconds by the digits read: ".5" gives 500 and ".05" gives
      // 50.
      for (std::size_t k = i - ini; k < 3; ++k) ms *= 10;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;  // finer fractions are dropped
    }
  }
  if (i != s.size() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  return Time(h, mi, sec, ms);
}

std::string Time::ToString() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", Hora(), Minuto(), Segundo());
  return buf;
}

std::string Time::ToStringMs() const {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", Hora(), Minuto(), Segundo(), Milissegundo());
  return buf;
}

DateTime DateTime::Agora() {
  // Read the clock once so date and time belong to the same instant.
  using namespace std::chrono;
  const auto agora = system_clock::now();
  const std::time_t t = system_clock::to_time_t(agora);
  std::tm tm{};
  localtime_r(&t, &tm);
  const int ms = static_cast<int>(duration_cast<milliseconds>(agora.time_since_epoch()).count() % 1000);
  return DateTime(Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                  Time(tm.tm_hour, tm.tm_min, tm.tm_sec == 60 ? 59 : tm.tm_sec, ms));
}

std::optional<DateTime> DateTime::Parse(std::string_view texto) {
  const std::string_view s = qv::text::Apara(texto);
  // Without a separator the whole text must be a date and the time is midnight; with one, both
  // halves must parse.
  const auto sep = s.find_first_of(" T");
  if (sep == std::string_view::npos) {
    auto d = Date::Parse(s);
    if (!d) return std::nullopt;
    return DateTime(*d, Time());
  }
  auto d = Date::Parse(s.substr(0, sep));
  auto t = Time::Parse(s.substr(sep + 1));
  if (!d || !t) return std::nullopt;
  return DateTime(*d, *t);
}

std::string DateTime::ToString() const { return data_.ToString() + ' ' + hora_.ToString(); }
std::string DateTime::ToIso() const { return data_.ToIso() + 'T' + hora_.ToStringMs(); }
std::string DateTime::CarimboArquivo() const {
  char buf[32];
  // Underscores replace the slashes and colons of the display form, which file names cannot hold
  // on some systems. A four-digit year makes 20 characters plus the terminator.
  std::snprintf(buf, sizeof buf, "_%02d_%02d_%04d_%02d_%02d_%02d", data_.Dia(), data_.Mes(), data_.Ano(), hora_.Hora(),
                hora_.Minuto(), hora_.Segundo());
  return buf;
}

}  // namespace qv::data
