// Every bank's slips over several numbers and wallets, against the FEBRABAN layout worked here without the
// engine: the barcode's bank, currency 9, general check digit (modulo 11 over the other 43 digits, weights 2 to
// 9 from the right, 0, 10 and 11 as 1), due-date factor (days since 7 October 1997, restarting at 1000 on 22
// February 2025: 10 March 2025 is 1016) and amount, and the digitable line (the free field in three fields
// each closed by its modulo 10 digit, weights 2 and 1 from the right, products summed digit by digit). Two
// titles of one beneficiary never share a barcode. Where a bank's own layout is written below, its free field,
// nosso número and digit are worked from it too.
#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/BancoTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace codigo_barras_bancos {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using Cob = TTipoCobranca;

// ---- the FEBRABAN frame, worked by the test

std::string DigitoGeral(const std::string& c43) {
  // Takes the barcode without its fifth digit. CecredTest's slip for number 1 weighs 486 here,
  // which leaves 2 and gives digit 9.
  int soma = 0, peso = 2;
  for (auto it = c43.rbegin(); it != c43.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  // d runs from 1 to 11. Remainder 0 makes it 11 and remainder 1 makes it 10, and neither fits the
  // barcode's single position, so both print as 1.
  const int d = 11 - soma % 11;
  return d == 0 || d == 10 || d == 11 ? "1" : std::to_string(d);
}

// Serves the three fields of the digitable line and also Itaú's own digits. For 005712345 the
// products, from the right, add 1 + 4 + 6 + 2 + 2 + 7 + 1 = 23, so the digit is 7.
std::string Modulo10(const std::string& campo) {
  int soma = 0, peso = 2;
  for (auto it = campo.rbegin(); it != campo.rend(); ++it) {
    const int p = (*it - '0') * peso;
    // A product is at most 18, so the tens and the units are all there is to add: 14 counts as 5.
    soma += p / 10 + p % 10;
    peso = peso == 2 ? 1 : 2;
  }
  // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
  return std::to_string((10 - soma % 10) % 10);
}

// Expects a barcode of 44 digits; on a shorter one substr could throw or return less. The result
// has 47 digits: fields of 10, 11 and 11 with their closing digits, the general digit, and the 14
// of factor and amount, which get no digit of their own.
std::string LinhaFebraban(const std::string& b) {
  const std::string c1 = b.substr(0, 4) + b.substr(19, 5), c2 = b.substr(24, 10), c3 = b.substr(34, 10);
  return c1 + Modulo10(c1) + c2 + Modulo10(c2) + c3 + Modulo10(c3) + b.substr(4, 1) + b.substr(5, 14);
}

// Written here and not borrowed from the engine's text helpers, so the expected side stays
// independent. It strips the line's punctuation and also shows whether a barcode holds anything
// but digits.
std::string SoDigitosTeste(const std::string& s) {
  std::string d;
  for (const char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// The barcode of a free field on 10 March 2025 for 150,50.
std::string BarrasFebraban(const std::string& banco, const std::string& livre) {
  // The free field must have 25 digits to make 43 with the bank's 3, the currency, the factor's 4
  // and the amount's 10. The general digit then goes in after the fourth.
  const std::string c43 = banco + "9" + "1016" + "0000015050" + livre;
  return c43.substr(0, 4) + DigitoGeral(c43) + c43.substr(4);
}

// ---- the banks

struct CasoBarras {
  // One way of issuing slips. Several rows open with the same bank number, since a bank may issue
  // on another's rules, so the type and not the number identifies a row.
  Cob tipo;
  const char* banco;  // the number the barcode opens with
  std::function<void(TCedente&)> beneficiario;
  std::vector<const char*> carteiras;
  std::vector<const char*> numeros;
};

// For banks content with the data that BeneficiarioTeste fills in.
void SemAjuste(TCedente&) {}

// The table sits inside a function so that it is built on first use. The suite's range asks for
// its size during static initialisation, before main, and the running tests index the same vector
// through the reference.
const std::vector<CasoBarras>& CasosBarras() {
  static const std::vector<CasoBarras> casos = [] {
    // The returned function keeps a pointer, not a copy of the text. That holds here because each
    // argument is a string literal, which lives as long as the program.
    const auto convenio = [](const char* c) { return [c](TCedente& b) { b.Convenio = c; }; };
    // Agency 0001, account 1234567 and operation 7654321, under the bank's own beneficiary code.
    const auto operacao = [](const char* codigo) {
      return [codigo](TCedente& b) {
        b.SetAgencia("0001");
        b.SetConta("1234567");
        b.CodigoCedente = codigo;
        b.Operacao = "7654321";
      };
    };
    // Rows can be added freely, as the range follows the vector's size, but a test is known by its
    // row's index, so inserting one renames those after it. Banco do Brasil comes first with
    // agreements of 7, 6 and 4 digits, each with numbers short enough for its form.
    std::vector<CasoBarras> v = {
        {Cob::cobBancoDoBrasil, "001", convenio("1234567"), {"17", "18"}, {"1", "12345", "8877665544"}},
        {Cob::cobBancoDoBrasil, "001", convenio("123456"), {"11", "18"}, {"1", "12345"}},
        {Cob::cobBancoDoBrasil, "001", convenio("1234"), {"18"}, {"1", "55", "1234567"}},
        {Cob::cobSantander, "033", [](TCedente& c) { c.Modalidade = "101"; }, {"101", "102"}, {"1", "1234567"}},
        {Cob::cobCaixaEconomica, "104", [](TCedente& c) { c.CodigoCedente = "123456"; }, {"RG", "SR"}, {"1", "42"}},
        {Cob::cobCaixaSicob, "104", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBradesco, "237", SemAjuste, {"09", "02"}, {"1", "2", "10", "12345678901"}},
        {Cob::cobItau, "341", SemAjuste, {"109", "112"}, {"1", "123", "12345678"}},
        {Cob::cobBancoMercantil, "389", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobSicred, "748", [](TCedente& c) { c.CodigoCedente = "45678"; }, {"1"}, {"1", "123"}},
        {Cob::cobBancoob,
         "756",
         [](TCedente& c) {
           c.Modalidade = "01";
           c.Convenio = "123456";
         },
         {"1"},
         {"1", "123"}},
        {Cob::cobBanrisul, "041", [](TCedente& c) { c.SetAgencia("123"); }, {"1"}, {"1", "123"}},
        {Cob::cobBanestes,
         "021",
         [](TCedente& c) {
           // Replaces the shared beneficiary's agency and account, which Prepara has filled in by
           // the time this runs.
           c.SetAgencia("123");
           c.SetConta("00012345678");
         },
         {"11"},
         {"1", "123"}},
        {Cob::cobHSBC,
         "399",
         [](TCedente& c) {
           c.Convenio = "12345";
           c.CodigoCedente = "1234567";
         },
         {"CNR", "CSB"},
         {"1", "123"}},
        {Cob::cobBancoDoNordeste, "004", SemAjuste, {"21"}, {"1", "123"}},
        {Cob::cobBRB, "070", [](TCedente& c) { c.Modalidade = "1"; }, {"1"}, {"1", "123"}},
        {Cob::cobBicBanco, "237", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBradescoSICOOB, "237", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoSafra, "422", SemAjuste, {"1"}, {"1", "123"}},
        {Cob::cobSafraBradesco, "237", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoCECRED, "085", [](TCedente& c) { c.Convenio = "123456"; }, {"01"}, {"1", "123"}},
        {Cob::cobBancoDaAmazonia, "003", convenio("1234"), {"09"}, {"1", "123"}},
        {Cob::cobBancoDoBrasilSICOOB,
         "001",
         [](TCedente& c) {
           c.Convenio = "1234567890";
           c.CodigoTransmissao = "765";
         },
         {"17"},
         {"1", "123"}},
        {Cob::cobUniprime, "099", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobUnicredRS, "091", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBanese,
         "047",
         [](TCedente& c) {
           c.SetAgencia("12");
           c.SetConta("12345678");
           c.CodigoCedente = "123456";
         },
         {"11"},
         {"1", "123"}},
        {Cob::cobCrediSIS, "097", convenio("123456"), {"18"}, {"1", "123"}},
        {Cob::cobUnicredES, "136", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoCresolSCRS, "237", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobCitiBank, "745", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoABCBrasil, "246", SemAjuste, {"110"}, {"1", "123"}},
        {Cob::cobDaycoval, "707", operacao("CED123"), {"121"}, {"1", "123"}},
        {Cob::cobUniprimeNortePR, "084", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoPine, "643", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoPineBradesco, "237", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobUnicredSC, "237", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoAlfa, "025", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoCresol, "133", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobMoneyPlus, "274", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoC6, "336", SemAjuste, {"10"}, {"1", "123"}},
        {Cob::cobBancoRendimento, "633", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoInter,
         "077",
         [](TCedente& c) {
           c.SetAgencia("0001");
           c.SetConta("12345678");
           c.CodigoCedente = "1234567";
         },
         {"110"},
         {"1", "123"}},
        {Cob::cobBancoSofisaSantander, "033", [](TCedente& c) { c.Modalidade = "101"; }, {"101"}, {"1", "123"}},
        {Cob::cobBS2, "218", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobPenseBankAPI, "001", convenio("1234567"), {"17"}, {"1", "123"}},
        {Cob::cobBTGPactual, "208", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoOriginal, "212", operacao("ORIG1"), {"109"}, {"1", "123"}},
        {Cob::cobBancoVotorantim, "655", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoPefisa, "174", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoFibra, "224", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoSofisaItau, "341", SemAjuste, {"109"}, {"1", "123"}},
        {Cob::cobBancoIndustrialBrasil, "604", operacao("IND001"), {"121", "110"}, {"1", "123"}},
        {Cob::cobBancoAthenaBradesco, "237", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoQITechSCD, "329", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoUY3, "457", SemAjuste, {"09"}, {"1", "123"}},
        {Cob::cobBancoBocomBBM, "237", SemAjuste, {"09"}, {"1", "123"}},
    };
    return v;
  }();
  return casos;
}

// The parameter is the row's index and not the row itself, which holds a function and would say
// little in a failure message.
class CodigoBarrasBancosTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  const CasoBarras& caso() const { return CasosBarras()[GetParam()]; }
  // The order matters: the bank is chosen before the beneficiary's data, since agency and account
  // take the sizes of the bank in force, and the row's function comes last so that its values win.
  void Prepara(TMotorBoleto& b) const {
    b.Banco().SetTipoCobranca(caso().tipo);
    teste::BeneficiarioTeste(b);
    caso().beneficiario(b.Cedente());
  }
  TTitulo& Titulo(TMotorBoleto& b, const char* carteira, const char* numero) const {
    TTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(numero);
    t.NumeroDocumento = std::string("NF-") + numero;
    t.SetVencimento(Date(2025, 3, 10));
    // Four decimals, so this is 150,50, the 0000015050 expected in the barcode.
    t.SetValorDocumento(Currency::FromRaw(1505000));
    return t;
  }
};

TEST_P(CodigoBarrasBancosTest, TheFrameAndTheLineAreFebrabansAndEachTitleItsOwn) {
  TMotorBoleto b;
  Prepara(b);
  for (const char* carteira : caso().carteiras) {
    // Starts anew for each wallet, so a barcode shared by two wallets isn't reported; one shared
    // by two numbers of a wallet is.
    std::set<std::string> vistos;
    for (const char* numero : caso().numeros) {
      SCOPED_TRACE(std::string(carteira) + "/" + numero);
      // Titles pile up in the engine over both loops, which also shows that a barcode depends on
      // the title passed in and not on the list.
      TTitulo& t = Titulo(b, carteira, numero);
      const std::string barras = b.Banco().MontarCodigoBarras(t);
      // Stops the test at a wrong length, because the positions cut out below mean nothing without
      // all 44 digits.
      ASSERT_EQ(barras.size(), 44u);
      // Holds only if stripping takes nothing away, so a letter or a blank from the wallet or the
      // number would show.
      EXPECT_EQ(SoDigitosTeste(barras), barras);
      EXPECT_EQ(barras.substr(0, 3), caso().banco);
      EXPECT_EQ(barras.substr(3, 1), "9");
      // The digit is worked over the other 43, hence the cut around the fifth position.
      EXPECT_EQ(barras.substr(4, 1), DigitoGeral(barras.substr(0, 4) + barras.substr(5)));
      EXPECT_EQ(barras.substr(5, 4), "1016");
      EXPECT_EQ(barras.substr(9, 10), "0000015050");
      // The engine's line is punctuated and the expected one is bare digits.
      EXPECT_EQ(SoDigitosTeste(b.Banco().MontarLinhaDigitavel(barras, &t)), LinhaFebraban(barras));
      EXPECT_TRUE(vistos.insert(barras).second) << "another title's barcode: " << barras;
    }
  }
}

// The range's upper end is left out, so the last index is the last row.
INSTANTIATE_TEST_SUITE_P(CadaBanco, CodigoBarrasBancosTest, ::testing::Range<std::size_t>(0, CasosBarras().size()));

// ---- banks whose own layout is written here

// Bradesco and the banks that issue on its rules: agency (4), wallet (2), nosso número (11), account (7) and
// "0"; the number's digit modulo 11 over wallet and number, weights 2 to 7 from the right, 11 − remainder, "P"
// for remainder 1 and "0" for remainder 0.
std::string DigitoBradesco(const std::string& carteiraENumero) {
  // For wallet 09 the 9 falls on weight 7 and adds 63 whatever the number is; number 1 adds 2
  // more, which makes 65.
  int soma = 0, peso = 2;
  for (auto it = carteiraENumero.rbegin(); it != carteiraENumero.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 7 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  // Remainders 1 and 0 would give 10 and 11. A letter and a zero replace them, so the result is
  // one character for any input.
  return r == 1 ? "P" : r == 0 ? "0" : std::to_string(11 - r);
}

TEST(CodigoBarrasBancos, BradescosLayoutForItsFamily) {
  // The first pair is spelled out so that the type of the list can be deduced; the rest can then
  // be plain braces.
  for (const auto& [tipo, banco] : {std::pair{Cob::cobBradesco, "237"}, {Cob::cobBancoAthenaBradesco, "237"},
                                    {Cob::cobBancoQITechSCD, "329"}, {Cob::cobBancoUY3, "457"},
                                    {Cob::cobBancoBocomBBM, "237"}, {Cob::cobUniprime, "099"},
                                    {Cob::cobMoneyPlus, "274"}, {Cob::cobBancoRendimento, "633"}}) {
    for (const char* numero : {"1", "2", "10", "12345678901"}) {
      SCOPED_TRACE(std::string(banco) + " " + numero);
      // A new engine for each combination, so nothing set for one bank reaches the next.
      TMotorBoleto b;
      b.Banco().SetTipoCobranca(tipo);
      teste::BeneficiarioTeste(b);  // agency 1234, account 0012345
      TTitulo& t = b.CriarTituloNaLista();
      t.SetCarteira("09");
      t.SetNossoNumero(numero);
      t.SetVencimento(Date(2025, 3, 10));
      t.SetValorDocumento(Currency::FromRaw(1505000));
      // Fills to 11 digits. The subtraction is unsigned, so a longer number in the list above
      // would ask for an enormous string and throw.
      const std::string nn = std::string(11 - std::string(numero).size(), '0') + numero;
      const std::string digito = DigitoBradesco("09" + nn);
      // The digit is checked apart from the barcode, which has no place for it: 4 + 2 + 11 + 7 + 1
      // make the 25 of the free field. So a P never ends up among the barcode's digits.
      EXPECT_EQ(b.Banco().CalcularDigitoVerificador(t), digito);
      // Neighbouring literals join before the plus signs apply: 1234 and 09 become 123409.
      EXPECT_EQ(b.Banco().MontarCodigoBarras(t), BarrasFebraban(banco, "1234" "09" + nn + "0012345" "0"));
    }
  }
  // The rule's own examples: 00000000001 weighs 65 (remainder 10, digit 1), 00000000002 weighs 67 (1, "P"),
  // 00000000010 weighs 66 (0, "0").
  EXPECT_EQ(DigitoBradesco("0900000000001"), "1");
  EXPECT_EQ(DigitoBradesco("0900000000002"), "P");
  EXPECT_EQ(DigitoBradesco("0900000000010"), "0");
}

// Itaú: wallet (3), nosso número (8), its digit (modulo 10 over agency, account, wallet and number), agency
// (4), account (5), the account's digit (modulo 10 over agency and account) and "000".
TEST(CodigoBarrasBancos, ItausLayout) {
  for (const auto& [carteira, numero] : {std::pair{"109", "123"}, {"109", "12345678"}, {"109", "1"}}) {
    SCOPED_TRACE(std::string(carteira) + "/" + numero);
    TMotorBoleto b;
    b.Banco().SetTipoCobranca(Cob::cobItau);
    TCedente& c = b.Cedente();
    // Set by hand instead of through BeneficiarioTeste, because both digits below are worked from
    // exactly this agency and account.
    c.SetAgencia("0057");
    c.SetConta("12345");
    // The products add up to 23, so the account's digit is 7.
    c.ContaDigito = Modulo10("005712345");
    TTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(numero);
    t.SetVencimento(Date(2025, 3, 10));
    t.SetValorDocumento(Currency::FromRaw(1505000));
    // Numbers of up to eight digits; the second case fills the field with no zeros to add.
    const std::string nn = std::string(8 - std::string(numero).size(), '0') + numero;
    // Weighs 20 digits in this order: 4 of the agency, 5 of the account without its digit, 3 of
    // the wallet and 8 of the number.
    const std::string dac = Modulo10("0057" "12345" + std::string(carteira) + nn);
    // For number 123 this is 109/00000123-8.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), std::string(carteira) + "/" + nn + "-" + dac);
    // The parts make 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25 digits.
    EXPECT_EQ(b.Banco().MontarCodigoBarras(t),
              BarrasFebraban("341", std::string(carteira) + nn + dac + "0057" "12345" + Modulo10("005712345") + "000"));
  }
  // The worked example: wallet 109, agency 0057, account 12345, number 123 weigh to digit 8.
  EXPECT_EQ(Modulo10("00571234510900000123"), "8");
}

// Santander: "9", the beneficiary's code (7), the nosso número (12) and its digit (modulo 11 over the number,
// weights 2 to 9 from the right, 11 − remainder, 0 for remainders 0 and 1), the IOS "0" and the wallet's
// modality (3).
TEST(CodigoBarrasBancos, SantandersLayout) {
  // Number 6 is there for the special case: 6 × 2 = 12 leaves 1, so its digit is 0. Numbers 1 and
  // 1234567 weigh 2 and 112, both leave 2, and both get 9.
  for (const char* numero : {"1", "1234567", "6"}) {
    SCOPED_TRACE(numero);
    TMotorBoleto b;
    b.Banco().SetTipoCobranca(Cob::cobSantander);
    teste::BeneficiarioTeste(b);  // code 4567890
    // The modality closes the free field and the shared beneficiary is given it here, after the
    // bank's type is set.
    b.Cedente().Modalidade = "101";
    TTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("101");
    t.SetNossoNumero(numero);
    t.SetVencimento(Date(2025, 3, 10));
    t.SetValorDocumento(Currency::FromRaw(1505000));
    const std::string nn = std::string(12 - std::string(numero).size(), '0') + numero;
    int soma = 0, peso = 2;
    for (auto it = nn.rbegin(); it != nn.rend(); ++it) {
      soma += (*it - '0') * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    // Remainder 1 would give 10 and remainder 0 would give 11, neither of which fits the single
    // position, so both become 0.
    const std::string digito = soma % 11 > 1 ? std::to_string(11 - soma % 11) : "0";
    // Printed with a blank before the digit, where Itaú prints a hyphen.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), nn + " " + digito);
    // The number's digit does go into this free field, unlike Bradesco's: 1 + 7 + 12 + 1 + 1 + 3 =
    // 25.
    EXPECT_EQ(b.Banco().MontarCodigoBarras(t), BarrasFebraban("033", "9" "4567890" + nn + digito + "0" "101"));
  }
}

}  // namespace codigo_barras_bancos
