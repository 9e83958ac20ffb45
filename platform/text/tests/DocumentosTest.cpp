#include "platform/text/Documentos.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace qv::text;

struct Caso {
  const char* texto;
  bool valido;
};

// Every CNPJ check of the tree goes through this one; numeric CNPJs answer as they always did.
TEST(Documentos, TabelaDeCNPJs) {
  const Caso casos[] = {
      {"11222333000181", true},        // numeric, valid
      {"11.222.333/0001-81", true},    // with its mask
      {" 11 222 333 0001 81 ", true},  // spaces
      {"11222333000182", false},       // wrong second digit
      {"11222333000191", false},       // wrong first digit
      {"00000000000000", false},       // all equal digits
      {"11111111111111", false},
      {"1122233300018", false},   // short
      {"112223330001811", false},  // long
      {"", false},
      {"12ABC34501DE35", true},        // alphanumeric, valid
      {"12.ABC.345/01DE-35", true},    // alphanumeric with the mask
      {"12ABC34501DE36", false},       // alphanumeric, wrong digit
      {"12ABC34501DEA5", false},       // a letter in a check-digit position
      {"12ABC34501DE3A", false},
      {"12abc34501de35", false},       // lower case is no CNPJ
      {"12ABC34501dE35", false},
      {"11_222_333_0001_81", false},   // punctuation outside the mask
      {"11.222.333/0001-81!", false},
      {"12ÃBC34501DE35", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(ValidarCNPJ(c.texto), c.valido) << c.texto;
}

TEST(Documentos, SemMascaraFicamDigitosELetras) {
  EXPECT_EQ(SemMascaraDocumento("12.ABC.345/01DE-35"), "12ABC34501DE35");
  EXPECT_EQ(SemMascaraDocumento(" 123.456.789-09 "), "12345678909");
  EXPECT_EQ(SemMascaraDocumento("./- "), "");
  EXPECT_EQ(SemMascaraDocumento(""), "");
}

TEST(Documentos, CNPJFormatadoGuardaAsLetras) {
  const std::pair<const char*, const char*> casos[] = {
      {"12ABC34501DE35", "12.ABC.345/01DE-35"},
      {"12abc34501de35", "12.ABC.345/01DE-35"},      // typed in lower case
      {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},  // already masked
      {"11222333000181", "11.222.333/0001-81"},
      {"1222333000181", "01.222.333/0001-81"},       // a leading zero lost by a number
      {"", ""},
      {"./-", ""},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(FormatarCNPJ(texto), esperado) << texto;
}

TEST(Documentos, DigitosDoCNPJAlfanumerico) {
  EXPECT_EQ(DigitoModulo11("12ABC34501DE"), 3);
  EXPECT_EQ(DigitoModulo11("12ABC34501DE3"), 5);
  EXPECT_EQ(DigitoModulo11("112223330001"), 8);  // the values of digits are the digits
}

TEST(Documentos, CPF) {
  const Caso casos[] = {{"12345678909", true},  {"123.456.789-09", true}, {"123.456.789-08", false},
                        {"11111111111", false}, {"1234567890", false},    {"123456789O9", false},
                        {"", false}};
  for (const Caso& c : casos) EXPECT_EQ(ValidarCPF(c.texto), c.valido) << c.texto;
}

TEST(Documentos, ChaveComCNPJAlfanumerico) {
  // UF 35, 2607, CNPJ 12ABC34501DE35, model 55, series 1, number 123, tpEmis 1, code 12345678.
  const std::string chave43 = "352607" "12ABC34501DE35" "55" "001" "000000123" "1" "12345678";
  int digito = -1;
  ASSERT_TRUE(DigitoChave(chave43, digito));
  const std::string chave = chave43 + std::to_string(digito);
  EXPECT_TRUE(ChaveConfere(chave));
  EXPECT_FALSE(ChaveConfere(chave43 + std::to_string((digito + 1) % 10)));
  EXPECT_EQ(CaracteresChave("NFe" + chave), chave);
  EXPECT_EQ(CaracteresChave("3526 0712 ABC3 4501 DE35 5500 1000 0001 2311 2345 678" + std::to_string(digito)), chave);

  std::string minusculas = chave;
  minusculas[8] = 'a';  // "12aBC..."
  EXPECT_FALSE(ChaveConfere(CaracteresChave(minusculas)));
  std::string letraForaDoCNPJ = chave;
  letraForaDoCNPJ[20] = 'A';  // in the model
  EXPECT_FALSE(ChaveConfere(letraForaDoCNPJ));
  EXPECT_FALSE(ChaveConfere(std::string(44, '0')));
}

}  // namespace
