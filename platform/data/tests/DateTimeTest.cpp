/*
 * Pins down the calendar rules of Date, Time and DateTime by comparing them with fixed,
 * hand-checked values. Text goes through Parse or DeDigitos, which yield an empty optional for bad
 * input, and the result is compared with a value built directly or with its formatted text. The
 * tests share no state, so they can run in any order.
 */
#include "platform/data/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using qv::data::Date;
using qv::data::DateTime;
using qv::data::Time;

TEST(DateTimeTest, ParsesPtBrAndIsoDates) {
  struct Caso {
    const char* texto;
    int a, m, d;
  };
  const Caso validos[] = {{"05/03/2024", 2024, 3, 5}, {"5/3/2024", 2024, 3, 5}, {"2024-03-05", 2024, 3, 5},
                          {"29/02/2024", 2024, 2, 29}, {" 31/12/1999 ", 1999, 12, 31}};
  for (const auto& c : validos) {
    auto d = Date::Parse(c.texto);
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(d) << c.texto;
    EXPECT_EQ(*d, Date(c.a, c.m, c.d)) << c.texto;
  }
  // Two-digit years are refused here; only DeDigitos resolves a century. Trailing characters also
  // fail the whole text.
  for (const char* ruim : {"", "29/02/2023", "32/01/2024", "01/13/2024", "1/1/24", "ab/cd/efgh", "05/03/2024x",
                           "2024-3-5x"}) {
    EXPECT_FALSE(Date::Parse(ruim)) << ruim;
  }
  // The constructor throws on an impossible date, where Parse returns empty.
  EXPECT_THROW(Date(2023, 2, 29), std::invalid_argument);
}

TEST(DateTimeTest, SerialsAndCalendarMatchTheOldRunTime) {
  const Date d(2024, 3, 5);
  EXPECT_EQ(d.Serial(), 45356);
  EXPECT_EQ(Date::FromSerial(45356), d);
  // Days count from Sunday as 1, so Tuesday is 3.
  EXPECT_EQ(d.DiaDaSemana(), 3);  // Tuesday
  EXPECT_EQ(d.ToString(), "05/03/2024");
  EXPECT_EQ(d.Formata("d.m.yyyy"), "5.3.2024");
  // The day is clamped to the end of the shorter month instead of spilling into March.
  EXPECT_EQ(Date(2024, 1, 31).AddMeses(1), Date(2024, 2, 29));
  EXPECT_EQ(Date(2024, 12, 31).AddDias(1), Date(2025, 1, 1));
  EXPECT_TRUE(Date().IsZero());
  EXPECT_EQ(Date().ToString(), "");
}

TEST(DateTimeTest, BusinessDaysSkipWeekends) {
  const Date sexta(2025, 3, 7), sabado(2025, 3, 8), domingo(2025, 3, 9), segunda(2025, 3, 10);
  struct {
    Date de;
    int n;
    Date esperado;
  } somas[] = {{sexta, 0, sexta},           {sabado, 0, segunda},        {domingo, 0, segunda},
               {sexta, 1, segunda},         {sexta, 5, Date(2025, 3, 14)}, {sabado, 1, segunda},
               {segunda, 10, Date(2025, 3, 24)}};
  for (const auto& c : somas) EXPECT_EQ(c.de.AddDiasUteis(c.n), c.esperado) << c.de.ToIso() << " + " << c.n;
  struct {
    Date de, ate;
    // The start is excluded and the end included. From Saturday the 8th to the 31st there are
    // three full weeks plus one Monday: 16. A reversed range or a zero date counts 0.
    int uteis;
  } contagens[] = {{sexta, Date(2025, 3, 14), 5}, {sexta, domingo, 0},         {sexta, segunda, 1},
                   {sexta, sexta, 0},             {segunda, sexta, 0},         {Date(), segunda, 0},
                   {sabado, Date(2025, 3, 31), 16}, {segunda, Date(2025, 3, 24), 10}};
  for (const auto& c : contagens) EXPECT_EQ(c.de.DiasUteisAte(c.ate), c.uteis) << c.de.ToIso() << " " << c.ate.ToIso();
}

TEST(DateTimeTest, TwoDigitYearsFallInTheCenturyWindow) {
  const Date ref2026(2026, 12, 29);
  // The window runs from 50 years before the reference year to 49 after: for 2026, 1976 to 2075.
  EXPECT_EQ(Date::AnoDeDoisDigitos(76, ref2026), 1976);
  EXPECT_EQ(Date::AnoDeDoisDigitos(75, ref2026), 2075);
  EXPECT_EQ(Date::AnoDeDoisDigitos(0, ref2026), 2000);
  EXPECT_EQ(Date::AnoDeDoisDigitos(99, ref2026), 1999);
  EXPECT_EQ(Date::AnoDeDoisDigitos(48, Date(1999, 1, 1)), 2048);
  EXPECT_EQ(Date::AnoDeDoisDigitos(49, Date(1999, 1, 1)), 1949);
  EXPECT_EQ(Date::AnoDeDoisDigitos(50, Date(2000, 1, 1)), 1950);
  EXPECT_EQ(Date::DeDigitos("100325", ref2026), Date(2025, 3, 10));
  EXPECT_EQ(Date::DeDigitos("10031999"), Date(1999, 3, 10));
  EXPECT_EQ(Date::DeDigitos("310225"), std::nullopt);
  EXPECT_EQ(Date::DeDigitos("000000"), std::nullopt);
  EXPECT_EQ(Date::DeDigitos("10 325"), std::nullopt);
  EXPECT_EQ(Date::DeDigitos("1003251"), std::nullopt);
}

TEST(DateTimeTest, TimesAndDateTimes) {
  EXPECT_EQ(Time::Parse("07:08")->ToString(), "07:08:00");
  // Digits after a point are a fraction, so .5 is 500 ms; after a third colon, 013 is 13 ms.
  EXPECT_EQ(Time::Parse("23:59:59.5")->Milissegundo(), 500);
  EXPECT_EQ(Time::Parse("10:11:12:013")->ToStringMs(), "10:11:12.013");
  EXPECT_FALSE(Time::Parse("24:00"));
  EXPECT_FALSE(Time::Parse("10:60"));
  EXPECT_FALSE(Time::Parse("10"));
  const auto dt = DateTime::Parse("2024-03-05T13:14:15.016");
  ASSERT_TRUE(dt);
  EXPECT_EQ(dt->ToString(), "05/03/2024 13:14:15");
  EXPECT_EQ(dt->ToIso(), "2024-03-05T13:14:15.016");
  EXPECT_EQ(DateTime::Parse("05/03/2024 13:14")->GetTime(), Time(13, 14));
  EXPECT_FALSE(DateTime::Parse("05/03/2024 25:00"));
}
