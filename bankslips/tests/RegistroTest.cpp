#include "bankslips/Registro.h"

#include "bankslips/CodigoBarras.h"
#include "bankslips/tests/BancoTeste.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

TEST(RegistroTest, FieldsTakeTheirDeclaredWidths) {
  TRegistroCNAB r(30, "DOC-1");
  r.Constante(1, 1, "1")
      .Texto(2, 6, "JOÃO DA SILVA")   // cut to its first characters, counted as characters
      .TextoDireita(7, 9, "7")
      .Zeros(10, 14, "12345678")      // a code keeps its first characters
      .Numero(15, 17, 42, "Dias")
      .Valor(18, 23, Currency::FromRaw(101250), "Valor")  // 10.125 -> 1012 cents, half to even
      .Data(24, 29, Date(2025, 3, 10), "ddmmyy")
      .Brancos(30, 30);
  EXPECT_EQ(r.Linha(), "1JOÃO   712345042001012100325 ");
  TRegistroCNAB z(6);
  z.Data(1, 6, Date(), "ddmmyy");
  EXPECT_EQ(z.Linha(), "000000");
}

TEST(RegistroTest, ALayoutMustTileItsColumns) {
  TRegistroCNAB lacuna(10);
  lacuna.Texto(1, 4, "A").Texto(6, 10, "B");
  EXPECT_THROW(
      {
        try {
          lacuna.Linha();
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "registro de 10 colunas com a coluna 5 sem campo");
          throw;
        }
      },
      std::logic_error);
  TRegistroCNAB dupla(10);
  dupla.Texto(1, 5, "A").Texto(5, 10, "B");
  EXPECT_THROW(dupla.Linha(), std::logic_error);
  TRegistroCNAB fora(10);
  EXPECT_THROW(fora.Texto(8, 11, "A"), std::logic_error);
  EXPECT_THROW(fora.Constante(1, 3, "AB"), std::logic_error);
}

TEST(RegistroTest, QuantitiesThatDoNotFitAreRefusedNamingFieldAndTitle) {
  TRegistroCNAB r(20, "NF 123");
  EXPECT_EQ(teste::Erro([&] { r.Numero(1, 2, 120, "DiasDeProtesto"); }),
            "DiasDeProtesto não cabe em 2 dígitos no título NF 123: 120");
  EXPECT_EQ(teste::Erro([&] { r.Valor(3, 12, Currency::FromInt(100000000), "ValorDocumento"); }),
            "ValorDocumento não cabe em 10 dígitos no título NF 123: 100.000.000,00");
  EXPECT_EQ(teste::Erro([&] { r.Numero(1, 2, -1, "Sequência"); }),
            "Sequência não cabe em 2 dígitos no título NF 123: -1");
}

// An amount is kept in four decimal places in 64 bits: 92.233.720.368.547,75 is the largest a column of cents
// can give. A number past what its reader keeps is refused, naming the columns; 18 digits are the most a count
// takes, leading zeros aside.
TEST(RegistroTest, AColumnNumberThatDoesNotFitIsRefusedNamingItsColumns) {
  EXPECT_EQ(ValorColuna("92233720368547758", 1, 17), Currency::FromRaw(9223372036854775800));
  EXPECT_EQ(teste::Erro([] { ValorColuna("x92233720368547759", 2, 18); }),
            "colunas 2-18: o número 92233720368547759 não cabe num valor");
  EXPECT_EQ(NumeroColuna("000999999999999999999", 1, 21), 999999999999999999);
  EXPECT_EQ(teste::Erro([] { NumeroColuna(" 1000000000000000000 ", 1, 21); }),
            "colunas 1-21: o número 1000000000000000000 não cabe num valor");
  EXPECT_EQ(NumeroColuna("1000000000000000000X", 1, 20, -1), -1);
}

TEST(RegistroTest, ColumnReadsNeverPassTheLine) {
  const std::string linha = "1234567890";
  EXPECT_EQ(Coluna(linha, 3, 5), "345");
  EXPECT_EQ(Coluna(linha, 9, 15), "90");
  EXPECT_EQ(Coluna(linha, 11, 15), "");
  EXPECT_EQ(Coluna(linha, 0, 3), "");
  EXPECT_EQ(NumeroColuna(linha, 1, 3), 123);
  EXPECT_EQ(NumeroColuna("12A", 1, 3, -1), -1);
  EXPECT_EQ(NumeroColuna("   ", 1, 3, 7), 7);
  EXPECT_EQ(ValorColuna("0000012345", 1, 10), Currency::FromRaw(1234500));
  EXPECT_EQ(ValorColuna("ABC", 1, 3), Currency());
  EXPECT_EQ(DataColuna("100325", 1, 6), Date(2025, 3, 10));
  EXPECT_EQ(DataColuna("10032025", 1, 8), Date(2025, 3, 10));
  EXPECT_EQ(DataColuna("000000", 1, 6), Date());
  EXPECT_EQ(DataColuna("320125", 1, 6), Date());
  EXPECT_EQ(DataColuna("1003", 1, 6), Date());
  EXPECT_EQ(TextoColuna("JO\xC3O", 1, 4), "JOÃO");
}

}  // namespace
