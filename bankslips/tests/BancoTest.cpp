/*
 * Tests what the banks have in common: the factory that turns a kind or a bank number into a
 * bank's class, the TBancoBoleto that holds the current class, and the shared code for barcodes,
 * digits, interest and required fields. Part of the tests use the engine's own factory; the others
 * give the engine kFabricaTeste, whose classes have plain, known settings. TBancoBoleto stays the
 * same object while the class inside it changes with the kind, so a reference to the class has to
 * be taken after the bank is chosen. The last test sends one 240-column return through several
 * real banks.
 */
#include "bankslips/Banco.h"

#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

TEST(BancoTest, TheEnginesFactoryKnowsEveryKindAndBuildsTheBuiltOnes) {
  const auto fabrica = FabricaBancos();
  ASSERT_EQ(fabrica.size(), static_cast<std::size_t>(kQtdTiposCobranca));
  // Row i describes kind i, so a row's place is part of the table's meaning. A new kind needs its
  // row at the matching place, and the 57 below has to follow.
  for (std::size_t i = 0; i < fabrica.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(fabrica[i].tipo), i);
  EXPECT_EQ(kQtdTiposCobranca, 57);

  TMotorBoleto boletos;
  EXPECT_EQ(boletos.Banco().Numero(), 0);
  EXPECT_EQ(boletos.Banco().Nome(), "Não definido");
  for (const auto& linha : fabrica) {
    if (linha.tipo == TTipoCobranca::cobNenhum) continue;
    if (linha.criar) {
      boletos.Banco().SetTipoCobranca(linha.tipo);
      EXPECT_EQ(boletos.Banco().TipoCobranca(), linha.tipo) << linha.classe;
    } else {
      // A row without a criar is a kind that is known but has no class; choosing it must fail with
      // this text. cobNenhum is left out of the loop and is seen above as the state of a new
      // engine.
      EXPECT_EQ(teste::Erro([&] { boletos.Banco().SetTipoCobranca(linha.tipo); }),
                "Banco não definido ou não implementado no MotorBoleto!")
          << linha.classe;
    }
  }
}

// A bank's number (with the wallet, where two kinds share it) reaches its own row: the factory's numbers are
// the one map from a bank to its kind, and no two rows claim a number without a wallet to tell them apart.
TEST(BancoTest, EachNumberOfTheFactoryPicksItsRowsKind) {
  for (const auto& linha : FabricaBancos())
    for (const int numero : linha.numeros) {
      if (numero == 0) continue;
      // Two kinds may share a bank number, and the row's wallet then decides between them. A row
      // without a wallet is looked up with "0".
      const std::string carteira = linha.carteira ? std::to_string(linha.carteira) : "0";
      EXPECT_EQ(TipoCobrancaDoNumero(numero, carteira), linha.tipo) << linha.classe << " " << numero;
    }
  // A number without a row fails and is repeated in the message; no kind is taken as a default.
  EXPECT_EQ(teste::Erro([] { TipoCobrancaDoNumero(2); }),
            "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 2");
}

TEST(BancoTest, TheSameKindKeepsItsClassAnotherResetsIt) {
  TMotorBoleto boletos{teste::kFabricaTeste};
  TBancoBoleto& banco = boletos.Banco();
  banco.SetTipoCobranca(TTipoCobranca::cobItau);
  EXPECT_EQ(banco.Numero(), 341);
  // Both values are changed from outside, so a class built anew would show itself by losing them
  // when Itaú is chosen again.
  banco.SetLayoutVersaoArquivo(40);
  banco.SetTamanhoMaximoNossoNum(9);
  banco.SetTipoCobranca(TTipoCobranca::cobItau);
  EXPECT_EQ(banco.LayoutVersaoArquivo(), 40);
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 9);

  banco.SetTipoCobranca(TTipoCobranca::cobBradesco);
  EXPECT_EQ(banco.Numero(), 237);
  EXPECT_EQ(banco.LayoutVersaoArquivo(), 84);
  banco.SetTipoCobranca(TTipoCobranca::cobItau);
  // Coming back to Itaú after another bank gives a new class: the layout is 0 again, not the 40
  // set before.
  EXPECT_EQ(banco.LayoutVersaoArquivo(), 0);

  // A kind without a class leaves the bank as it was.
  EXPECT_EQ(teste::Erro([&] { banco.SetTipoCobranca(TTipoCobranca::cobSicred); }),
            "Banco não definido ou não implementado no MotorBoleto!");
  EXPECT_EQ(banco.TipoCobranca(), TTipoCobranca::cobItau);
  banco.SetTipoCobranca(TTipoCobranca::cobNenhum);
  EXPECT_EQ(banco.Nome(), "Não definido");
}

TEST(BancoTest, LocalOfPaymentFollowsTheBankUnlessSet) {
  TMotorBoleto boletos{teste::kFabricaTeste};
  TBancoBoleto& banco = boletos.Banco();
  banco.SetTipoCobranca(TTipoCobranca::cobItau);
  // With no text set, the place of payment is built from the current bank's name and changes with
  // it.
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agências do BANCO TESTE");
  banco.SetTipoCobranca(TTipoCobranca::cobBradesco);
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agências do OUTRO TESTE");
  banco.SetLocalPagamento("  Em qualquer banco   ");
  // Spaces are cut at the end and kept at the start. Once set, the text also outlives a change of
  // bank.
  EXPECT_EQ(banco.LocalPagamento(), "  Em qualquer banco");
  banco.SetTipoCobranca(TTipoCobranca::cobItau);
  EXPECT_EQ(banco.LocalPagamento(), "  Em qualquer banco");
}

TEST(BancoTest, AnEmptyBeneficiaryFailsEachCheckWithItsText) {
  TMotorBoleto boletos;
  const TBancoClass& base = boletos.Banco().BancoClass();
  // Pairs each check with its message. The checks are const methods called through a pointer, so
  // one table serves both the empty and the filled beneficiary.
  struct {
    void (TBancoClass::*checa)() const;
    const char* texto;
  } casos[] = {
      {&TBancoClass::EhObrigatorioAgencia, "Agência não informada"},
      {&TBancoClass::EhObrigatorioAgenciaDV, "Dígito da agência não informado"},
      {&TBancoClass::EhObrigatorioConta, "Conta não informada"},
      {&TBancoClass::EhObrigatorioContaDV, "Dígito da conta não informado"},
      {&TBancoClass::EhObrigatorioNomeBeneficiario, "Nome do cedente não informado"},
  };
  for (const auto& c : casos) EXPECT_EQ(teste::Erro([&] { (base.*c.checa)(); }), c.texto);
  TCedente& cedente = boletos.Cedente();
  cedente.SetAgencia("1");
  cedente.AgenciaDigito = "2";
  cedente.SetConta("3");
  cedente.ContaDigito = "4";
  cedente.Nome = "EMPRESA";
  // The same five checks through the same reference now pass: they look at the engine's
  // beneficiary when called, not at a copy from before. "(nenhum)" is what Erro returns when
  // nothing is thrown.
  for (const auto& c : casos) EXPECT_EQ(teste::Erro([&] { (base.*c.checa)(); }), "(nenhum)") << c.texto;
}

class BancoClassTest : public ::testing::Test {
 protected:
  BancoClassTest() {
    titulo.SetVencimento(Date(2025, 3, 10));
    titulo.SetValorDocumento(Currency::FromInt(100));
  }
  TMotorBoleto boletos{teste::kFabricaTeste};
  // Chooses the bank in the middle of member initialisation; the comma expression's true is there
  // to give the member a value. It must stand after boletos and before titulo and banco, so that
  // the title is created under Itaú and banco refers to Itaú's class.
  bool itau = (boletos.Banco().SetTipoCobranca(TTipoCobranca::cobItau), true);
  TTitulo& titulo = boletos.CriarTituloNaLista();
  TBancoClass& banco = boletos.Banco().BancoClass();
};

TEST_F(BancoClassTest, BarcodeAndLineOfATitle) {
  const std::string codigo = boletos.Banco().MontarCodigoBarras(titulo);
  // The fifth digit is the check digit, modulo 11 with weights 2 to 9 from the right over the
  // other 43: they add up to 430, remainder 1, and 11 - 1 = 10 is written as 1. The last 25 digits
  // are the test bank's CampoLivre.
  EXPECT_EQ(codigo, "34191101600000100001234567890000000000054321");
  const std::string linha = boletos.Banco().MontarLinhaDigitavel(codigo, &titulo);
  // The 25 free digits are spread over three fields of 5, 10 and 10, each closed by a modulo 10
  // digit. For 341912345 the sum is 36, and 4 more reach 40. The barcode's check digit, the factor
  // and the value follow.
  EXPECT_EQ(linha, "34191.23454 67890.000002 00000.543215 1 10160000010000");
  // The same 47 digits without dots and spaces.
  EXPECT_EQ(boletos.Banco().ConverterCodigoBarrasITF25ParaLinhaDigitavel(codigo),
            "34191234546789000000200000543215110160000010000");

  // One digit short: 24 free positions would give a barcode of 43. The cast holds because this
  // factory builds a TBancoTeste for Itaú.
  static_cast<teste::TBancoTeste&>(banco).CampoLivre = "123456789000000000005432";
  titulo.NumeroDocumento = "NF 77";
  const std::string erro = teste::Erro([&] { boletos.Banco().MontarCodigoBarras(titulo); });
  EXPECT_NE(erro.find("código de barras inválido"), std::string::npos) << erro;
  EXPECT_NE(erro.find("NF 77"), std::string::npos) << erro;
  const std::string linha43 = teste::Erro([&] { boletos.Banco().MontarLinhaDigitavel(codigo.substr(1), &titulo); });
  EXPECT_NE(linha43.find("código de barras inválido (banco 341, título NF 77)"), std::string::npos) << linha43;

  // Back to 25 digits, so that the value is the one thing left to fail.
  static_cast<teste::TBancoTeste&>(banco).CampoLivre = "1234567890000000000054321";
  // 100,000,000.00 is 10000000000 in cents, eleven digits for the barcode's ten. The largest value
  // that fits is 99,999,999.99.
  titulo.SetValorDocumento(*Currency::Parse("100000000"));
  const std::string valor = teste::Erro([&] { boletos.Banco().MontarCodigoBarras(titulo); });
  EXPECT_NE(valor.find("ValorDocumento (banco 341, título NF 77)"), std::string::npos) << valor;
}

TEST_F(BancoClassTest, NossoNumeroDigitAndPrintedFields) {
  titulo.SetCarteira("9");
  titulo.SetNossoNumero("123");
  // Modulo 11, weights 2 to 9 over wallet and nosso número: "00900000000123".
  EXPECT_EQ(banco.DefineComposicaoNossoNumero(titulo), "00900000000123");
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(titulo), CalculaDigito("00900000000123", TFamiliaDigito::C));
  // The wallet's 9 stands twelfth from the right. Under weights 2 to 9 it is multiplied by 5,
  // under 2 to 7 by 7, so this one setting takes the sum from 61 to 79.
  banco.ModuloMultiplicadorFinal = 7;
  // Weights 2 to 7: 3x2 + 2x3 + 1x4 + 9x7 = 79, remainder 2.
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(titulo), "9");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(titulo), "00000000123");
  EXPECT_EQ(boletos.Banco().MontarCampoCarteira(titulo), "009");
  boletos.Cedente().SetAgencia("123");
  boletos.Cedente().AgenciaDigito = "4";
  boletos.Cedente().SetConta("5678");
  boletos.Cedente().ContaDigito = "9";
  // Agency and account are filled with zeros to the test bank's sizes, four and eight digits.
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(titulo), "0123-4/00005678-9");
}

TEST_F(BancoClassTest, InterestAndFine) {
  titulo.ValorMoraJuros = 1.5;
  EXPECT_EQ(banco.MontarValorMoraJuros(15, titulo), "000000000000150");
  banco.CasasDecimaisMoraJuros = 0;
  EXPECT_EQ(banco.MontarValorMoraJuros(15, titulo), "000000000000002");
  titulo.ValorMoraJuros = 2.5;
  // 1.5 and 2.5 both give 2: halves go to the even neighbour. Rounding halves up would give 3
  // here.
  EXPECT_EQ(banco.MontarValorMoraJuros(15, titulo), "000000000000002");
  titulo.ValorMoraJuros = 123;
  // 123 does not fit two columns, and the call fails and names the field; cutting it would put
  // another amount in the file.
  EXPECT_NE(teste::Erro([&] { banco.MontarValorMoraJuros(2, titulo); }).find("ValorMoraJuros"), std::string::npos);

  // 0.125 % of 100.00 is 0.125: to the even cent.
  titulo.ValorMoraJuros = 0.125;
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 0.12);
  titulo.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  // A monthly rate is passed on as it is, with no share of the title's value worked out and no
  // rounding to cents.
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 0.125);
  titulo.CodigoMoraJuros = TCodigoJuros::cjValorDia;
  titulo.SetCodigoMora("2");
  // The kind is back to an amount per day, but the code "2" also makes the 0.125 count as a rate.
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 0.125);

  titulo.PercentualMulta = 10;
  titulo.MultaValorFixo = true;
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoMulta(titulo), 1000);
  titulo.PercentualMulta = 2;
  titulo.MultaValorFixo = false;
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoMulta(titulo), 2);
}

// Banks whose CNAB 240 return reader takes these fields where FEBRABAN's layout 240 (v. 10.x, segments T and U
// of charging returns) puts them; what a bank reads elsewhere is not asked of it. Caixa's layout (SIGCB) and
// Banese's keep the document to 59-69, which the fixture's document fits.
struct Febraban240 {
  // One bank of the table below. The flags are true unless a row says otherwise, and a false one
  // skips the check of that field, as for the company's number with HSBC and the credit date with
  // Banestes.
  TTipoCobranca banco;
  const char* numero;
  bool seuNumero = true, dataCredito = true;
};

constexpr Febraban240 kFebraban240[] = {
    {TTipoCobranca::cobBancoDoBrasil, "001"}, {TTipoCobranca::cobHSBC, "399", false},
    {TTipoCobranca::cobBancoob, "756"},        {TTipoCobranca::cobSicred, "748"},
    {TTipoCobranca::cobBanestes, "021", true, false}, {TTipoCobranca::cobBanrisul, "041"},
    {TTipoCobranca::cobCaixaEconomica, "104"}, {TTipoCobranca::cobBanese, "047"},
};

// Sends the same return, with just the bank number changed, through each bank of the table. Every
// amount differs from the others, so a reader taking a neighbouring column gives a value that
// fails.
TEST(BancoTest, Cnab240ReturnsGiveTheTitleFebrabansSegmentTAndUColumns) {
  for (const Febraban240& caso : kFebraban240) {
    SCOPED_TRACE(caso.numero);
    const std::string banco(caso.numero);
    teste::TLinhaRetorno h(240);
    h.Coloca(1, 8, banco + "00000").Coloca(18, 18, "2").Coloca(19, 32, "11222333000181").Coloca(33, 52, "001234567")
        .Coloca(53, 57, "00012")
        .Coloca(59, 71, "0000000123456").Coloca(73, 102, "EMPRESA").Coloca(143, 151, "211032025")
        .Coloca(158, 163, "000007");
    // A charging lot of a return: operation "T", service "01".
    teste::TLinhaRetorno lote(240);
    lote.Coloca(1, 11, banco + "00011T01").Coloca(18, 33, "2011222333000181");
    // Filled with zeros instead of blanks, so numeric columns left unset read as zero; the reason
    // columns from 214 on are then blanked, or they would hold codes of 00.
    teste::TLinhaRetorno t(240, '0');
    // T: 38-57 nosso número, 58 wallet, 59-73 document, 74-81 due date, 82-96 face value, 97-104 paying bank and
    // agency, 106-130 the company's number for the title, 133-188 payer, 199-213 charges, 214-223 reasons.
    t.Coloca(1, 17, banco + "00013" "00001T 06").Coloca(58, 58, "1").Coloca(59, 73, "DOC-4711")
        .Coloca(74, 81, "15032025").Numero(82, 96, 12345).Coloca(106, 130, "SEU-4711").Coloca(133, 133, "2")
        .Coloca(134, 148, "011222333000181").Coloca(149, 188, "PAGADOR").Numero(199, 213, 250)
        .Coloca(214, 240, "");
    // U: 18-32 interest and fine, 33-47 discount, 48-62 rebate, 63-77 IOF, 78-92 paid, 93-107 net credited,
    // 108-122 other charges, 123-137 other credits, 138-145 occurrence date, 146-153 credit date.
    teste::TLinhaRetorno u(240, '0');
    u.Coloca(1, 17, banco + "00013" "00002U 06").Numero(18, 32, 111).Numero(33, 47, 222).Numero(48, 62, 333)
        .Numero(63, 77, 44).Numero(78, 92, 12000).Numero(93, 107, 11750).Numero(108, 122, 55)
        .Numero(123, 137, 66).Coloca(138, 153, "1703202518032025").Coloca(154, 240, "");
    teste::TLinhaRetorno fim(240);
    fim.Coloca(1, 8, banco + "99999");
    TMotorBoleto boletos;
    boletos.Banco().SetTipoCobranca(caso.banco);
    teste::BeneficiarioTeste(boletos);
    // The header's agency, 00012, is not the test beneficiary's 1234, and this has to be set
    // before the file is read.
    boletos.LeCedenteRetorno = true;
    // An ASSERT ends the whole test, so banks further down the table are not tried after a failure
    // here. SCOPED_TRACE adds the number of the bank at fault.
    ASSERT_EQ(teste::Erro([&] {
                boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + lote.Linha() + "\r\n" + t.Linha() +
                                                         "\r\n" + u.Linha() + "\r\n" + fim.Linha() + "\r\n"));
              }),
              "(nenhum)");
    ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
    const TTitulo& p = *boletos.ListadeBoletos()[0];
    EXPECT_EQ(qv::text::Apara(p.NumeroDocumento), "DOC-4711");
    if (caso.seuNumero) {
      EXPECT_EQ(qv::text::Apara(p.SeuNumero), "SEU-4711");
    }
    EXPECT_EQ(p.Vencimento(), Date(2025, 3, 15));
    // Amounts are written in cents, and Currency counts ten-thousandths: 12345 becomes 123.45.
    EXPECT_EQ(p.ValorDocumento(), Currency::FromDouble(123.45));
    EXPECT_EQ(p.ValorDespesaCobranca, Currency::FromDouble(2.50));
    EXPECT_DOUBLE_EQ(p.ValorMoraJuros, 1.11);
    EXPECT_EQ(p.ValorDesconto, Currency::FromDouble(2.22));
    EXPECT_EQ(p.ValorAbatimento, Currency::FromDouble(3.33));
    EXPECT_EQ(p.ValorIOF, Currency::FromDouble(0.44));
    EXPECT_EQ(p.ValorPago, Currency::FromDouble(120.00));
    // The net credited, 117.50, is the 120.00 paid less the 2.50 of charges. Paid and received
    // come from separate columns and must not be swapped.
    EXPECT_EQ(p.ValorRecebido, Currency::FromDouble(117.50));
    EXPECT_EQ(p.ValorOutrasDespesas, Currency::FromDouble(0.55));
    EXPECT_EQ(p.ValorOutrosCreditos, Currency::FromDouble(0.66));
    EXPECT_EQ(p.DataOcorrencia, Date(2025, 3, 17));
    if (caso.dataCredito) {
      EXPECT_EQ(p.DataCredito, Date(2025, 3, 18));
    }
  }
}

}  // namespace
