/*
 * Checks what the beneficiary's setters do with a tax number, an account and an agency: clean the
 * text, validate it, and store it punctuated or zero-filled. The setters depend on state set
 * earlier, the person kind for the tax number and the chosen bank for the sizes, so both come
 * first. A refused value throws and leaves the previous one in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/tests/BancoTeste.h"

namespace {

using namespace qv::boleto;

class CedenteTest : public ::testing::Test {
 protected:
  TMotorBoleto boletos{teste::kFabricaTeste};
  // The flag exists for its initializer, which picks Itaú before a test body runs. It must stay
  // below boletos, because members are initialised in the order they are declared.
  bool itau = (boletos.Banco().SetTipoCobranca(TTipoCobranca::cobItau), true);
  TCedente& cedente = boletos.Cedente();
};

TEST_F(CedenteTest, TaxNumberIsCheckedByPersonKindAndKeptPunctuated) {
  struct {
    TPessoaBoleto pessoa;
    const char* dado;
    const char* guardado;
  } casos[] = {
      {TPessoaBoleto::pJuridica, "11222333000181", "11.222.333/0001-81"},
      {TPessoaBoleto::pJuridica, "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},  // alphanumeric: letters kept
      {TPessoaBoleto::pJuridica, "529.982.247-25", "529.982.247-25"},          // 11 characters: a CPF
      {TPessoaBoleto::pFisica, "52998224725", "529.982.247-25"},
      {TPessoaBoleto::pFisica, "00052998224725", "529.982.247-25"},  // its last 11
      {TPessoaBoleto::pJuridica, "./-", ""},
  };
  for (const auto& c : casos) {
    cedente.TipoInscricao = c.pessoa;
    // Input with nothing left once the punctuation is gone clears the field without an error.
    cedente.SetCNPJCPF(c.dado);
    EXPECT_EQ(cedente.CNPJCPF(), c.guardado) << c.dado;
  }
  cedente.TipoInscricao = TPessoaBoleto::pJuridica;
  cedente.SetCNPJCPF("11222333000181");
  // The right check digits are 81, so a last digit of 2 fails. For the CPF below, the second digit
  // is 11 − 347 % 11 = 5, and 4 fails.
  EXPECT_NE(teste::Erro([&] { cedente.SetCNPJCPF("11222333000182"); }).find("CNPJ do cedente inválido"),
            std::string::npos);
  cedente.TipoInscricao = TPessoaBoleto::pFisica;
  EXPECT_NE(teste::Erro([&] { cedente.SetCNPJCPF("52998224724"); }).find("CPF do cedente inválido"), std::string::npos);
  // Both refusals left the last accepted number, even though the person kind has changed since.
  EXPECT_EQ(cedente.CNPJCPF(), "11.222.333/0001-81");
}

TEST_F(CedenteTest, AgencyAndAccountTakeTheBanksSizes) {
  struct {
    const char* dado;
    const char* conta;
  } casos[] = {{"1234", "00001234"}, {" 0042 ", "00000042"}, {"0", "0"}, {"12-34", "12-34"}, {"", ""}};
  // Digits are trimmed and filled to Itaú's eight, but a lone 0, a text with a hyphen and an empty
  // one are kept as given.
  for (const auto& c : casos) {
    cedente.SetConta(c.dado);
    EXPECT_EQ(cedente.Conta(), c.conta) << c.dado;
  }
  cedente.SetConta("1234");
  EXPECT_EQ(teste::Erro([&] { cedente.SetConta("123456789"); }), "Conta do cedente com mais de 8 dígitos: 123456789");
  // The nine digits were neither cut nor stored.
  EXPECT_EQ(cedente.Conta(), "00001234");
  cedente.SetAgencia("12");
  EXPECT_EQ(cedente.Agencia(), "0012");
  EXPECT_EQ(teste::Erro([&] { cedente.SetAgencia("12345"); }), "Agência do cedente com mais de 4 dígitos: 12345");
}

}  // namespace
