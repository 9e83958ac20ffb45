// The INI form of an event batch through the bases alone, on a kind of its own whose key is
// chTSTe.
#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/DfeEventIni.h"
#include "engines/core/dfe/tests/KindDeTeste.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <unistd.h>
#include <vector>

namespace eventoini {

// Mixes what hand-written files bring: section and key names in either case, blanks around "=",
// two date forms and two decimal forms. EVENTO003 holds the sentinel FIM in place of a key, so
// EVENTO004 must not be read although its key is complete.
const char* kIni =
    "; batch of two\n"
    "[Evento]\n"
    "IDLOTE=12\n"
    "[CCE]\n"
    "idLote=3\n"
    "[evento001]\n"
    "chTSTe = 35240411222333000181910010000000011123456785\n"
    "cOrgao=35\n"
    "CNPJ=11222333000181\n"
    "dhEvento=10/04/2024 10:20:30\n"
    "tpEvento=110111\n"
    "xJust=Cancelado por erro de digitação\n"
    "vCarga=1.234,5\n"
    "[EVENTO002]\n"
    "chTSTe=35240411222333000181910010000000021123456780\n"
    "dhEvento=2024-04-11T08:00:00-03:00\n"
    "nSeqEvento=2\n"
    "versaoEvento=2.00\n"
    "vCarga=1.50\n"
    "[EVENTO003]\n"
    "chTSTe=FIM\n"
    "[EVENTO004]\n"
    "chTSTe=35240411222333000181910010000000041123456780\n";

TEST(DfeEventIni, EventsOfAKindUpToTheSentinel) {
  // Numbers never go through the process locale, whatever the user's.
  std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
  const dfe::DfeEventIni ini(kIni);
  // The number in [Evento] wins over the 3 in [CCE], which serves when [Evento] is absent, as the
  // next test shows.
  EXPECT_EQ(ini.IdLote(), 12);
  std::vector<std::string> secoes;
  std::vector<dfe::DfeEventoIniComum> eventos;
  const int n = ini.Eventos(kindteste::TesteKind, [&](const std::string& sec, const dfe::DfeEventoIniComum& c) {
    secoes.push_back(sec);
    eventos.push_back(c);
  });
  // Put back before the first ASSERT, since a failed ASSERT leaves the test at once and the
  // changed locale would reach the tests that follow.
  std::setlocale(LC_NUMERIC, "C");
  ASSERT_EQ(n, 2);
  // The section was written as [evento001]; the callback receives the name in upper case.
  EXPECT_EQ(secoes, (std::vector<std::string>{"EVENTO001", "EVENTO002"}));
  EXPECT_EQ(eventos[0].chave, "35240411222333000181910010000000011123456785");
  EXPECT_EQ(eventos[0].cOrgao, 35);
  EXPECT_EQ(eventos[0].CNPJ, "11222333000181");
  EXPECT_EQ(eventos[0].tpEvento, "110111");
  // EVENTO001 gives neither a sequence nor a version, so the defaults 1 and "1.00" apply.
  EXPECT_EQ(eventos[0].nSeqEvento, 1);
  EXPECT_EQ(eventos[0].versaoEvento, "1.00");
  // The day comes first in the slashed form: 10/04 is 10 April. In the ISO form below the offset
  // is not applied, and 08:00:00-03:00 stays 08:00:00.
  EXPECT_EQ(dfe::FormatDateTime("yyyy-mm-dd hh:nn:ss", eventos[0].dhEvento), "2024-04-10 10:20:30");
  EXPECT_EQ(dfe::FormatDateTime("yyyy-mm-dd hh:nn:ss", eventos[1].dhEvento), "2024-04-11 08:00:00");
  EXPECT_EQ(eventos[1].nSeqEvento, 2);
  EXPECT_EQ(eventos[1].versaoEvento, "2.00");
  // The kind's own fields, from the event's section.
  EXPECT_EQ(ini.Ler("evento001", "XJUST"), "Cancelado por erro de digitação");
  // With no comma the dot is the decimal mark, so 1.50 is one and a half. With a comma, as in
  // 1.234,5, the dot separates thousands.
  EXPECT_DOUBLE_EQ(ini.Decimal("EVENTO002", "vCarga"), 1.50);
  // A value typed as people write it keeps its thousands.
  EXPECT_DOUBLE_EQ(ini.Decimal("EVENTO001", "vCarga"), 1234.5);
  EXPECT_DOUBLE_EQ(ini.Decimal("EVENTO001", "CNPJ"), 11222333000181.0);
  EXPECT_DOUBLE_EQ(ini.Decimal("EVENTO001", "xJust"), 0);
  EXPECT_EQ(ini.Inteiro("EVENTO001", "cOrgao", 0), 35);
  // Fourteen digits do not fit in 32 bits, so the result needs a 64-bit type. For text that is no
  // number Inteiro returns the caller's default, here 7, while Decimal and DataHora return 0.
  EXPECT_EQ(ini.Inteiro("EVENTO001", "CNPJ", 7), 11222333000181);
  EXPECT_EQ(ini.Inteiro("EVENTO001", "xJust", 7), 7);
  EXPECT_EQ(ini.DataHora("EVENTO001", "xJust"), 0);
  EXPECT_FALSE(ini.TemSecao("EVENTO005"));
}

TEST(DfeEventIni, FromAFileAndWithoutEvents) {
  // The process id keeps two runs at the same time from sharing one file.
  const std::string arquivo = "/tmp/qv-dfe-evento-" + std::to_string(getpid()) + ".ini";
  qv::text::GravaArquivo(arquivo, kIni);
  const dfe::DfeEventIni doArquivo(arquivo);
  // The file can go at once because the constructor has already read it; the events below come
  // from memory.
  std::remove(arquivo.c_str());
  EXPECT_EQ(doArquivo.Eventos(kindteste::TesteKind, [](const std::string&, const dfe::DfeEventoIniComum&) {}), 2);

  const dfe::DfeEventIni vazio("[CCE]\nidLote=3\n");
  EXPECT_EQ(vazio.IdLote(), 3);
  EXPECT_EQ(vazio.Eventos(kindteste::TesteKind, [](const std::string&, const dfe::DfeEventoIniComum&) {
    ADD_FAILURE() << "no event section";
  }), 0);
}

}  // namespace eventoini
