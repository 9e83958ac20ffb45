/*
 * Pins how the value objects for postal codes, descriptions, CPF/CNPJ numbers and e-mails clean
 * and judge their input. Valido answers with a flag, while Valida throws an AppError whose message
 * is compared word for word. The FAIL() after a Valida turns a missing throw into a test failure.
 */
#include "core/base/ValueObjects.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"

using namespace qv::core;
using namespace qv::core::vo;

TEST(ValueObjectsTest, CepAndDescricao) {
  EXPECT_EQ(TCep("01310-100").Value(), "01310100");
  EXPECT_NO_THROW(TCep("01310-100").Valida());
  try {
    // The message quotes the cleaned value, not the typed one: 1310-10 loses its hyphen and shows
    // as 131010, six digits.
    TCep("1310-10").Valida();
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "CEP 131010 inválido!");
  }
  EXPECT_EQ(TDescricao("  Café  ").Value(), "Café");
  EXPECT_TRUE(TDescricao(std::string(200, 'x')).Valido());
  // 199 + 1 makes 200 characters, though ç takes two bytes in UTF-8 and brings the string to 201
  // bytes.
  EXPECT_NO_THROW(TDescricao(std::string(199, 'x') + "ç").Valida("Nome"));  // characters, not bytes
  try {
    // Three blanks trim to nothing, so the length counted is 0.
    TDescricao("   ").Valida("Nome");
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Nome deve ter no mínimo 1");
  }
  try {
    TDescricao(std::string(201, 'x')).Valida("Descrição");
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Descrição deve ter no máximo 200");
  }
}

TEST(ValueObjectsTest, CpfCnpjAndEmail) {
  for (const char* ok : {"529.982.247-25", "52998224725", "11.222.333/0001-81", "11222333000181"})
    EXPECT_TRUE(TCpfCnpj::Create(ok).Valido()) << ok;
  // 111.111.111-11 satisfies the check-digit arithmetic, so refusing it takes a rule of its own
  // against repeated digits.
  for (const char* ruim : {"", "111.111.111-11", "529.982.247-24", "11.222.333/0001-80", "5299822472a", "123"})
    EXPECT_FALSE(TCpfCnpj::Create(ruim).Valido()) << ruim;
  EXPECT_EQ(TCpfCnpj("11.222.333/0001-81").ApenasDigitos(), "11222333000181");
  // Letters in the base of a CNPJ (issued since July 2026), never in its check digits nor in lower case.
  for (const char* ok : {"12.ABC.345/01DE-35", "12ABC34501DE35"}) EXPECT_TRUE(TCpfCnpj::Create(ok).Valido()) << ok;
  for (const char* ruim : {"12.abc.345/01de-35", "12.ABC.345/01DE-3A", "12.ABC.345/01DE-36"})
    EXPECT_FALSE(TCpfCnpj::Create(ruim).Valido()) << ruim;
  EXPECT_EQ(TCpfCnpj("12.ABC.345/01DE-35").ApenasDigitos(), "12ABC34501DE35");
  try {
    TCpfCnpj("123").Valida();
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "CPF/CNPJ inválido!");
  }

  for (const char* ok : {"Fulano.Tal@Empresa.COM.br", "\"a b\"@x.com", "n@[192.168.0.1]", " x+y@d-1.io "})
    EXPECT_TRUE(TEmail(ok).Valido()) << ok;
  for (const char* ruim : {"", "a@b", "a@b.c", "a..b@x.com", "a@[300.1.1.1]", "a@-x.com", "a b@x.com"})
    EXPECT_FALSE(TEmail(ruim).Valido()) << ruim;
  EXPECT_EQ(TEmail(" Fulano@Empresa.COM ").Value(), "fulano@empresa.com");
}
