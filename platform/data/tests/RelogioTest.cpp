#include "platform/data/Relogio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/data/DateTime.h"

namespace {

using qv::data::DateTime;

// Minutes since the epoch of a date and time read as UTC.
long long MinutosUtc(const DateTime& d) {
  std::tm tm{};
  tm.tm_year = d.GetDate().Ano() - 1900;
  tm.tm_mon = d.GetDate().Mes() - 1;
  tm.tm_mday = d.GetDate().Dia();
  tm.tm_hour = d.GetTime().Hora();
  tm.tm_min = d.GetTime().Minuto();
  return static_cast<long long>(timegm(&tm)) / 60;
}

long long AgoraUtcEmMinutos() {
  using namespace std::chrono;
  return duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
}

// The legal offsets since 2019 (Decreto 9.772/2019 ended daylight saving time): Acre five hours behind
// UTC, Amazonas, Rondônia, Roraima and both Mato Grosso four, every other state and the DF three.
TEST(RelogioTest, EachStateHasItsLegalOffset) {
  const struct {
    const char* uf;
    int minutos;
  } casos[] = {{"AC", -300}, {"AM", -240}, {"RO", -240}, {"RR", -240}, {"MT", -240}, {"MS", -240},
               {"SP", -180}, {"DF", -180}, {"RS", -180}, {"BA", -180}, {"PA", -180}, {"TO", -180}};
  for (const auto& c : casos) EXPECT_EQ(qv::data::FusoDaUF(c.uf), c.minutos) << c.uf;
  for (const char* nao : {"", "sp", "XX", "EX", "SPX"}) EXPECT_FALSE(qv::data::FusoDaUF(nao)) << nao;
}

// Followed by the program, the clock of Date, Time and DateTime reads the state's legal time whatever
// zone the machine keeps; an unknown state puts back the machine's zone.
TEST(RelogioTest, TheProgramsClockReadsTheStatesLegalTime) {
  qv::data::PreparaRelogio();
  const auto machine = [] { return MinutosUtc(DateTime::Agora()) - AgoraUtcEmMinutos(); };
  const long long daMaquina = machine();
  for (const auto& [uf, fuso] : {std::pair{"AC", -300}, {"SP", -180}, {"AM", -240}}) {
    qv::data::UsaRelogioDaUF(uf);
    // A minute may turn between the two readings.
    const long long visto = MinutosUtc(DateTime::Agora()) - AgoraUtcEmMinutos();
    EXPECT_GE(visto, fuso - 1) << uf;
    EXPECT_LE(visto, fuso) << uf;
    EXPECT_EQ(DateTime::Agora().GetDate(), qv::data::Date::Hoje()) << uf;
  }
  qv::data::UsaRelogioDaUF("XX");
  const long long devolta = machine();
  EXPECT_GE(devolta, daMaquina - 1);
  EXPECT_LE(devolta, daMaquina + 1);
}

}  // namespace
