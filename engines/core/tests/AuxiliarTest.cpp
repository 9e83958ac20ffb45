/*
 * Checks the dfeAuxiliar helpers for text, state codes and time zones against fixed expected
 * values. Text goes through FiltrarTexto, which escapes markup and may fold blanks, accents and
 * line breaks, and comes back through ReverterFiltroTexto. The time-zone tests take a
 * TTimeZoneConf through its modes and then hand it to the functions that write an offset after a
 * date. The last test changes TZ for the whole process and puts it back, so nothing else may read
 * local time meanwhile.
 */
#include "engines/core/DFeAuxiliar.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

using namespace dfeAuxiliar;

TEST(Auxiliar, TextFilter) {
  EXPECT_EQ(FiltrarTexto("Ação  &  Cia", true, true), "Acao &amp; Cia");
  // A carriage return with its line feed counts as one break, so four lines give three separators.
  EXPECT_EQ(FiltrarTexto("linha 1\r\nlinha 2\rlinha 3\nfim", true, true, true, "|"), "linha 1|linha 2|linha 3|fim");
  EXPECT_EQ(FiltrarTexto("a\r\nb", true, true, true, "\n"), "a\nb");
  EXPECT_EQ(FiltrarTexto("  Ñandú Über çà  ", false, true), "Nandu Uber ca");
  EXPECT_EQ(FiltrarTexto("Ação", false, false), "Ação");
  // Markup characters are escaped even with both options off.
  EXPECT_EQ(FiltrarTexto("<\"'>", false, false), "&lt;&quot;&#39;&gt;");
}

// Texts one character away from passing through unchanged, with each option on and off.
TEST(Auxiliar, TextFilterNearlyPlainTexts) {
  // A tab is trimmed at the end of the text but kept between letters, and the euro sign stays
  // although accents are being removed.
  struct Caso { const char* texto; bool espacos, acentos; const char* esperado; } casos[] = {
      {"Produto 1 - UN", true, true, "Produto 1 - UN"},
      {"a  b", false, true, "a  b"},
      {"a  b", true, true, "a b"},
      {" a", true, true, "a"},
      {"a\t", true, true, "a"},
      {"a\tb", true, true, "a\tb"},
      {"a\nb", true, true, "a;b"},
      {"x&y", true, true, "x&amp;y"},
      {"S\xC3\xA3o", true, true, "Sao"},
      {"S\xC3\xA3o", true, false, "S\xC3\xA3o"},
      {"\xE2\x82\xAC 5", true, true, "\xE2\x82\xAC 5"},
      {"", true, true, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FiltrarTexto(c.texto, c.espacos, c.acentos, true, ";"), c.esperado) << c.texto;
}

TEST(Auxiliar, ReverseFilterDecodesOnce) {
  // Only the ampersand is decoded; a second pass would turn the rest into a less-than sign.
  EXPECT_EQ(ReverterFiltroTexto("A &amp;lt; B"), "A &lt; B");
  EXPECT_EQ(ReverterFiltroTexto("&#x41;BC"), "ABC");
  EXPECT_EQ(ReverterFiltroTexto("&#xe7;&#xE3;o"), "ção");
  EXPECT_EQ(ReverterFiltroTexto("<![CDATA[x &amp; y]]>"), "x &amp; y");
  EXPECT_EQ(ReverterFiltroTexto(" &quot;a&#39;&gt; "), "\"a'>");
  EXPECT_EQ(ReverterFiltroTexto("a & b &#xZZ; &#x41"), "a & b &#xZZ; &#x41");  // nothing lost
  // The round trip is tried with both options off, since dropped accents and blanks cannot be
  // recovered.
  for (const std::string texto : {"Ação & <Cia> \"x\" 'y'", "a &amp; b"})
    EXPECT_EQ(ReverterFiltroTexto(FiltrarTexto(texto, false, false)), texto);
}

TEST(Auxiliar, SmallHelpers) {
  EXPECT_EQ(PreencherZeros(42, 5), "00042");
  // A number wider than the field loses its leading digits.
  EXPECT_EQ(PreencherZeros(1234567, 3), "567");
  EXPECT_EQ(CodigoParaUF(35), "SP");
  EXPECT_EQ(CodigoParaUF(91), "DF");
  EXPECT_EQ(CodigoParaUF(99), "");
  // Positions count from 1 and 0 means not found: banana has its letters a at 2, 4 and 6, so a
  // search from 3 answers 4.
  EXPECT_EQ(PosicaoAPartirDe("a", "banana", 1), 2u);
  EXPECT_EQ(PosicaoAPartirDe("a", "banana", 3), 4u);
  EXPECT_EQ(PosicaoAPartirDe("a", "banana", 7), 0u);
  EXPECT_EQ(IIf(true, std::string("s"), std::string("n")), "s");
  // The copies of the access-key routines answer the same.
  EXPECT_TRUE(dfeAuxiliar::ValidarChave("35240311222333000181550010000001231123456796"));
}

TEST(Auxiliar, TimeZoneSetting) {
  TTimeZoneConf tz;
  EXPECT_EQ(tz.ModoDeteccao(), tzSistema);
  tz.SetTimeZoneStr("-03:00");
  EXPECT_EQ(tz.TimeZoneStr(), "");  // only kept in manual mode
  tz.SetModoDeteccao(tzManual);
  // Entering manual mode without a stored offset starts from the system's one.
  EXPECT_EQ(tz.TimeZoneStr(), FusoHorarioSistema());
  for (const char* valido : {"-03:00", "+14:00", "-11:00", "+05:45"}) {
    tz.SetTimeZoneStr(valido);
    EXPECT_EQ(tz.TimeZoneStr(), valido);
  }
  struct Erro {
    const char* valor;
    const char* mensagem;
  };
  // Each value breaks one rule and has to produce that rule's message. An hour that is no number
  // is reported as out of range.
  const Erro erros[] = {{"03:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
                        {"*03:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
                        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
                        {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
                        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
                        {"-0x:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
                        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"}};
  for (const Erro& e : erros) {
    try {
      tz.SetTimeZoneStr(e.valor);
      ADD_FAILURE() << e.valor;
    } catch (const std::runtime_error& ex) {
      EXPECT_STREQ(ex.what(), e.mensagem) << e.valor;
    }
  }
  // A refused value leaves the last accepted offset in place.
  EXPECT_EQ(tz.TimeZoneStr(), "+05:45");
  tz.SetTimeZoneStr("  ");
  EXPECT_EQ(tz.TimeZoneStr(), FusoHorarioSistema());

  TTimeZoneConf copia;
  copia.Assign(tz);
  EXPECT_EQ(copia.ModoDeteccao(), tzManual);
  tz.SetModoDeteccao(tzSistema);
  EXPECT_EQ(tz.TimeZoneStr(), "");
}

TEST(Auxiliar, OffsetOfWrittenDateTimes) {
  TTimeZoneConf tz;
  tz.SetModoDeteccao(tzPCN);
  const auto momento = dfe::EncodeDateTime(2024, 5, 1, 10, 20, 30);
  // Only the suffix depends on the state; the clock digits are written as given, without
  // conversion.
  EXPECT_EQ(DataHoraComFuso(momento, "SP", tz), "2024-05-01T10:20:30-03:00");
  EXPECT_EQ(DataHoraComFuso(momento, "AC", tz), "2024-05-01T10:20:30-05:00");
  EXPECT_EQ(DataHoraComFuso(momento, "MT", tz), "2024-05-01T10:20:30-04:00");
  EXPECT_EQ(DataHoraComFuso(momento, "", tz), "2024-05-01T10:20:30-03:00");
  tz.SetModoDeteccao(tzManual);
  tz.SetTimeZoneStr("-02:00");
  // A manual offset takes precedence over the state's.
  EXPECT_EQ(DataHoraComFuso(momento, "AC", tz), "2024-05-01T10:20:30-02:00");
  TTimeZoneConf sistema;
  EXPECT_EQ(FusoHorario("AC", sistema), FusoHorarioSistema());
  EXPECT_EQ(FusoHorarioSistema().size(), 6u);
}

TEST(Auxiliar, StateOffsetsAndUnknownState) {
  const std::pair<const char*, const char*> casos[] = {{"SP", "-03:00"}, {"AC", "-05:00"}, {"AM", "-04:00"},
                                                       {"MS", "-04:00"}, {"DF", "-03:00"}};
  for (const auto& [uf, fuso] : casos) EXPECT_EQ(dfeAuxiliar::FusoHorarioUF(uf), fuso) << uf;
  EXPECT_THROW(dfeAuxiliar::FusoHorarioUF("XX"), EDFeException);
  EXPECT_THROW(dfeAuxiliar::FusoHorarioUF(""), EDFeException);
}

// The state's clock comes from UTC, whatever zone the machine runs in: a server kept in UTC or a
// workstation set to Tokyo stamps São Paulo's time for a São Paulo company.
TEST(Auxiliar, NowOnAStatesClockIsIndependentOfTheMachinesZone) {
  const char* anterior = std::getenv("TZ");
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::string guardado = anterior ? anterior : "";
  for (const char* zona : {"UTC", "Asia/Tokyo", "America/Sao_Paulo"}) {
    SCOPED_TRACE(zona);
    setenv("TZ", zona, 1);
    tzset();
    // The clock as a count of days: epoch seconds over 86400, moved by 25569 so that it fits the
    // scale AgoraNaUF answers in.
    const double utc = 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0;
    const double umMinuto = 1.0 / (24 * 60);
    EXPECT_NEAR(dfeAuxiliar::AgoraNaUF("SP"), utc - 3.0 / 24, umMinuto);
    EXPECT_NEAR(dfeAuxiliar::AgoraNaUF("AC"), utc - 5.0 / 24, umMinuto);
    // Without a known state, the machine's own clock.
    EXPECT_NEAR(dfeAuxiliar::AgoraNaUF(""), dfe::Agora(), umMinuto);
  }
  // A TZ that was unset must be unset again, since an empty value is a different setting.
  if (anterior) setenv("TZ", guardado.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}
