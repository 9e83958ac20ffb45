/*
 * Checks the ini form of a document: numbers and money written by Escritor and read back by
 * Leitor, then the small helpers for padding, list ends, alternative keys and dates. The number
 * test runs under Brazilian numeric conventions, so a reader or writer that leaned on the C
 * library's locale would give a wrong value.
 */
#include "engines/core/dfe/DfeIniForm.h"

#include "engines/core/DFeException.h"
#include "tests/support/LocaleBrasil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace dfe::iniForm;
using qv::data::Currency;

// Under the users' numeric conventions the C library reads "1.50" as 1 (and "1,50" as 1.5); the
// form reads both as one and a half, and writes what it reads back.
TEST(DfeIniForm, NumbersIgnoreTheProcessLocale) {
  const qvtest::LocaleBrasil brasil(LC_NUMERIC);
  ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed (scripts/setup makes it)";
  struct Caso {
    const char* texto;
    double valor;
  };
  // In " 1.234,56 " the dot groups thousands and the comma marks the decimals; empty or unreadable
  // text gives the default, 7 here.
  for (const auto& [texto, valor] : {Caso{"1.50", 1.5}, Caso{"1,50", 1.5}, Caso{" 1.234,56 ", 1234.56},
                                      Caso{"-0.25", -0.25}, Caso{"", 7}, Caso{"abc", 7}})
    EXPECT_DOUBLE_EQ(LerDecimal(texto, 7), valor) << "'" << texto << "'";

  Escritor w;
  w.D("Produto001", "Quantidade", 1.5);
  w.C("Produto001", "ValorTotal", Currency::FromDouble(2.25));
  EXPECT_EQ(w.ini.ReadString("Produto001", "Quantidade", ""), "1,5");
  // The ini goes through its text into a second object, so the values compared are the parsed
  // ones.
  TMemIniFile lido;
  lido.SetText(w.ini.GetText());
  const Leitor r(lido);
  EXPECT_DOUBLE_EQ(r.D("Produto001", {"Quantidade"}), 1.5);
  EXPECT_EQ(r.C("Produto001", {"ValorTotal"}), Currency::FromDouble(2.25));
}

TEST(DfeIniForm, ListsKeysAndDates) {
  EXPECT_EQ(Num(7, 3), "007");
  EXPECT_EQ(Maximo(2), 99);
  EXPECT_TRUE(Parar("FIM") && Parar("") && !Parar("0"));

  TMemIniFile ini;
  ini.SetText("[ide]\r\nNumero=12\r\nnNF=13\r\nSerie=x\r\nEmissao=2024-05-17T10:30:15-03:00\r\nFim=FIM\r\n");
  const Leitor r(ini);
  EXPECT_EQ(r.I("ide", {"Numero", "nNF"}, 0), 13) << "the later key wins";
  // "x" is no number: the lenient read falls back to its default, the strict one throws.
  EXPECT_EQ(r.I("ide", {"Serie"}, 1), 1);
  EXPECT_THROW(r.IEstrito("ide", "Serie"), dfe::EConversao);
  EXPECT_FALSE(r.Preenchido("ide", "Fim"));
  // The -03:00 offset does not shift the hour.
  EXPECT_EQ(DataTexto(r.Dt("ide", {"Emissao"}), true), "17/05/2024 10:30:15");
  EXPECT_EQ(dfe::iniForm::LerData(""), 0);
  EXPECT_THROW(dfe::iniForm::LerData("17 de maio"), dfe::EConversao);
}
