#include "bankslips/Registro.h"

#include "bankslips/CodigoBarras.h"
#include "bankslips/tests/BancoTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

TEST(RegistroTest, FieldsTakeTheirDeclaredWidths) {
  TRegistroCNAB r(30, "DOC-1");
  r.Constante(1, 1, "1")
      .Abreviado(2, 6, "João da Silva", "Nome do pagador")  // a name keeps its first characters
      .TextoDireita(7, 9, "7")
      .Zeros(10, 14, "0001234")                              // a code loses only its zeros on the left
      .Numero(15, 17, 42, "Dias")
      .Valor(18, 23, Currency::FromRaw(101250), "Valor")  // 10.125 -> 1012 cents, half to even
      .Data(24, 29, Date(2025, 3, 10), "ddmmyy")
      .Brancos(30, 30);
  EXPECT_EQ(r.Linha(), "1JOAO   701234042001012100325 ");
  TRegistroCNAB z(6);
  z.Data(1, 6, Date(), "ddmmyy");
  EXPECT_EQ(z.Linha(), "000000");
}

// FEBRABAN's CNAB 240 layout (and every bank's CNAB 400 manual) takes its alphanumeric fields in capitals, without
// accents or the cedilla ("Em caixa alta, sem acentuação e sem cedilha", Banco do Brasil's manual for Sicoob): a
// record holds printable ASCII alone, every character one column. A Pix key keeps its case: in another it is
// another key. A line break in a field would split the record.
TEST(RegistroTest, TextsAreWrittenInTheCharacterSetOfTheLayouts) {
  TRegistroCNAB r(60);
  r.Texto(1, 20, "Conceição Ávila")
      .Texto(21, 30, "r. sé\n12")
      .Texto(31, 40, "a\r\nb€ºª")
      .TextoCaixa(41, 60, "chave@Empresa.com");
  const std::string linha = r.Linha();
  EXPECT_EQ(linha, "CONCEICAO AVILA     R. SE 12  A  B      chave@Empresa.com   ");
  for (const char c : linha) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(static_cast<unsigned char>(c));
}

// A value wider than its field is refused naming it, never cut: a part of a code, a key or an amount is another
// one. Only a descriptive text is abbreviated, and not when what would go holds one of the title's keys.
TEST(RegistroTest, AValueThatDoesNotFitIsRefusedNamingItsField) {
  struct Caso {
    std::function<void(TRegistroCNAB&)> escreve;
    const char* erro;
  };
  const Caso casos[] = {
      {[](TRegistroCNAB& r) { r.Texto(1, 5, "ABCDEF", "Carteira"); }, "Carteira não cabe em 5 caracteres no título T-1: ABCDEF"},
      {[](TRegistroCNAB& r) { r.Texto(38, 40, "ABCD"); }, "Campo 038-040 não cabe em 3 caracteres no título T-1: ABCD"},
      {[](TRegistroCNAB& r) { r.Zeros(1, 4, "0012345", "Convênio"); }, "Convênio não cabe em 4 dígitos no título T-1: 12345"},
      {[](TRegistroCNAB& r) { r.TextoDireita(1, 2, "DMI", "Espécie do título"); },
       "Espécie do título não cabe em 2 caracteres no título T-1: DMI"},
      {[](TRegistroCNAB& r) { r.TextoCaixa(1, 3, "chave", "Chave Pix"); }, "Chave Pix não cabe em 3 caracteres no título T-1: chave"},
      {[](TRegistroCNAB& r) { r.Abreviado(1, 20, "Pedido PED-2025/0001234 de março", "Mensagem"); },
       "Seu Número não cabe em 20 caracteres no título T-1: PEDIDO PED-2025/0001234 DE MARCO"},
  };
  const TValoresDigitados chaves(std::vector<TValoresDigitados::Valor>{{"Seu Número", "PED-2025/0001234"}});
  for (const Caso& c : casos) {
    TRegistroCNAB r(40, "T-1");
    EXPECT_EQ(teste::Erro([&] { c.escreve(r); }), c.erro);
  }
  TRegistroCNAB r(40, "T-1");
  r.Abreviado(1, 40, "Pedido PED-2025/0001234 de março de dois mil e vinte e cinco", "Mensagem");
  EXPECT_EQ(r.Linha(), "PEDIDO PED-2025/0001234 DE MARCO DE DOIS");
}

// A state is one of the 27: another would be refused by the bank with the whole title.
TEST(RegistroTest, AFieldOfADomainRefusesAValueOutsideIt) {
  TRegistroCNAB r(4, "T-1");
  EXPECT_EQ(teste::Erro([&] { r.Texto(1, 2, "XX", "UF do pagador").Dominio(kUFsCNAB); }),
            "UF do pagador \"XX\" não é um valor do leiaute no título T-1 (admite AC, AL, AM, AP, BA, CE, DF, ES, GO, MA, "
            "MG, MS, MT, PA, PB, PE, PI, PR, RJ, RN, RO, RR, RS, SC, SE, SP, TO)");
  TRegistroCNAB s(4, "T-1");
  s.Texto(1, 2, "sp", "UF do pagador").Dominio(kUFsCNAB).Texto(3, 4, "", "UF do avalista").Dominio(kUFsCNAB);
  EXPECT_EQ(s.Linha(), "SP  ");
  const std::vector<TCampoCNAB> campos = s.Campos();
  ASSERT_EQ(campos.size(), 2u);
  EXPECT_EQ(campos[0].Nome(), "UF do pagador");
  EXPECT_EQ(campos[0].dominio.size(), 27u);
}

// The file is checked against the descriptions its records were written by: a record no description wrote, or
// one changed after it was written, refuses the file; so does a number left to be written last that never was.
TEST(RegistroTest, TheFileIsCheckedAgainstTheDescriptionsOfItsRecords) {
  const auto registro = [](std::string_view nome) {
    TRegistroCNAB r(20);
    r.Constante(1, 1, "3").Constante(2, 6, "?????").NumeradoDepois().Abreviado(7, 20, nome, "Nome do pagador");
    return r.Linha();
  };
  TRegistrosEscritos escritos;
  std::string a = registro("Ana"), b = registro("Bia");
  EXPECT_EQ(teste::Erro([&] { ConfereRemessa({a, b}, escritos.Registros()); }),
            "Registro 1 da remessa, Campo 002-006: campo numérico com não dígitos: \"?????\"");
  a.replace(1, 5, "00001");
  b.replace(1, 5, "00002");
  const TConferenciaRemessa conferencia = ConfereRemessa({a + "\r\n" + b}, escritos.Registros());
  EXPECT_EQ(conferencia.registros.size(), 2u);
  EXPECT_EQ(conferencia.campos, 6u);
  EXPECT_EQ(conferencia.registros[1].linha, b);
  b[10] = 'X';
  EXPECT_EQ(teste::Erro([&] { ConfereRemessa({a, b}, escritos.Registros()); }),
            "Registro 2 da remessa não foi escrito pela descrição do seu leiaute: a remessa não é gerada");
  EXPECT_EQ(teste::Erro([&] { ConfereRemessa({a, a}, escritos.Registros()); }),
            "Registro 2 da remessa não foi escrito pela descrição do seu leiaute: a remessa não é gerada");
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
