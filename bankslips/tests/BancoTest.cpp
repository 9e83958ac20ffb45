#include "bankslips/Banco.h"

#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/BancoTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

TEST(BancoTest, TheEnginesFactoryKnowsEveryKindAndBuildsTheBuiltOnes) {
  const auto fabrica = FabricaBancos();
  ASSERT_EQ(fabrica.size(), static_cast<std::size_t>(kQtdTiposCobranca));
  for (std::size_t i = 0; i < fabrica.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(fabrica[i].tipo), i);
  EXPECT_EQ(kQtdTiposCobranca, 57);

  TREVuRirovu boletos;
  EXPECT_EQ(boletos.Banco().Numero(), 0);
  EXPECT_EQ(boletos.Banco().Nome(), "Não definido");
  for (const auto& linha : fabrica) {
    if (linha.tipo == TZIRoTipoCobranca::cobNenhum) continue;
    if (linha.criar) {
      boletos.Banco().SetTipoCobranca(linha.tipo);
      EXPECT_EQ(boletos.Banco().TipoCobranca(), linha.tipo) << linha.classe;
    } else {
      EXPECT_EQ(teste::Erro([&] { boletos.Banco().SetTipoCobranca(linha.tipo); }),
                "Banco não definido ou não implementado no REVuRirovu!")
          << linha.classe;
    }
  }
}

TEST(BancoTest, TheSameKindKeepsItsClassAnotherResetsIt) {
  TREVuRirovu boletos{teste::kFabricaTeste};
  TZIRoBanco& banco = boletos.Banco();
  banco.SetTipoCobranca(TZIRoTipoCobranca::cobItau);
  EXPECT_EQ(banco.Numero(), 341);
  banco.SetLayoutVersaoArquivo(40);
  banco.SetTamanhoMaximoNossoNum(9);
  banco.SetTipoCobranca(TZIRoTipoCobranca::cobItau);
  EXPECT_EQ(banco.LayoutVersaoArquivo(), 40);
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 9);

  banco.SetTipoCobranca(TZIRoTipoCobranca::cobBradesco);
  EXPECT_EQ(banco.Numero(), 237);
  EXPECT_EQ(banco.LayoutVersaoArquivo(), 84);
  banco.SetTipoCobranca(TZIRoTipoCobranca::cobItau);
  EXPECT_EQ(banco.LayoutVersaoArquivo(), 0);

  // A kind without a class leaves the bank as it was.
  EXPECT_EQ(teste::Erro([&] { banco.SetTipoCobranca(TZIRoTipoCobranca::cobSicred); }),
            "Banco não definido ou não implementado no REVuRirovu!");
  EXPECT_EQ(banco.TipoCobranca(), TZIRoTipoCobranca::cobItau);
  banco.SetTipoCobranca(TZIRoTipoCobranca::cobNenhum);
  EXPECT_EQ(banco.Nome(), "Não definido");
}

TEST(BancoTest, LocalOfPaymentFollowsTheBankUnlessSet) {
  TREVuRirovu boletos{teste::kFabricaTeste};
  TZIRoBanco& banco = boletos.Banco();
  banco.SetTipoCobranca(TZIRoTipoCobranca::cobItau);
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agencias do BANCO TESTE");
  banco.SetTipoCobranca(TZIRoTipoCobranca::cobBradesco);
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agencias do OUTRO TESTE");
  banco.SetLocalPagamento("  Em qualquer banco   ");
  EXPECT_EQ(banco.LocalPagamento(), "  Em qualquer banco");
  banco.SetTipoCobranca(TZIRoTipoCobranca::cobItau);
  EXPECT_EQ(banco.LocalPagamento(), "  Em qualquer banco");
}

TEST(BancoTest, AnEmptyBeneficiaryFailsEachCheckWithItsText) {
  TREVuRirovu boletos;
  const TZIRoBancoClass& base = boletos.Banco().BancoClass();
  struct {
    void (TZIRoBancoClass::*checa)() const;
    const char* texto;
  } casos[] = {
      {&TZIRoBancoClass::EhObrigatorioAgencia, "Agência não informada"},
      {&TZIRoBancoClass::EhObrigatorioAgenciaDV, "Dígito da agência não informado"},
      {&TZIRoBancoClass::EhObrigatorioConta, "Conta não informada"},
      {&TZIRoBancoClass::EhObrigatorioContaDV, "Dígito da conta não informado"},
      {&TZIRoBancoClass::EhObrigatorioNomeBeneficiario, "Nome do cedente não informado"},
  };
  for (const auto& c : casos) EXPECT_EQ(teste::Erro([&] { (base.*c.checa)(); }), c.texto);
  TZIRoCedente& cedente = boletos.Cedente();
  cedente.SetAgencia("1");
  cedente.AgenciaDigito = "2";
  cedente.SetConta("3");
  cedente.ContaDigito = "4";
  cedente.Nome = "EMPRESA";
  for (const auto& c : casos) EXPECT_EQ(teste::Erro([&] { (base.*c.checa)(); }), "(nenhum)") << c.texto;
}

class BancoClassTest : public ::testing::Test {
 protected:
  BancoClassTest() {
    titulo.SetVencimento(Date(2025, 3, 10));
    titulo.SetValorDocumento(Currency::FromInt(100));
  }
  TREVuRirovu boletos{teste::kFabricaTeste};
  bool itau = (boletos.Banco().SetTipoCobranca(TZIRoTipoCobranca::cobItau), true);
  TZIRoTitulo& titulo = boletos.CriarTituloNaLista();
  TZIRoBancoClass& banco = boletos.Banco().BancoClass();
};

TEST_F(BancoClassTest, BarcodeAndLineOfATitle) {
  const std::string codigo = boletos.Banco().MontarCodigoBarras(titulo);
  EXPECT_EQ(codigo, "34191101600000100001234567890000000000054321");
  const std::string linha = boletos.Banco().MontarLinhaDigitavel(codigo, &titulo);
  EXPECT_EQ(linha, "34191.23454 67890.000002 00000.543215 1 10160000010000");
  EXPECT_EQ(boletos.Banco().ConverterCodigoBarrasITF25ParaLinhaDigitavel(codigo),
            "34191234546789000000200000543215110160000010000");

  static_cast<teste::TBancoTeste&>(banco).CampoLivre = "123456789000000000005432";
  titulo.NumeroDocumento = "NF 77";
  const std::string erro = teste::Erro([&] { boletos.Banco().MontarCodigoBarras(titulo); });
  EXPECT_NE(erro.find("código de barras inválido"), std::string::npos) << erro;
  EXPECT_NE(erro.find("NF 77"), std::string::npos) << erro;
  const std::string linha43 = teste::Erro([&] { boletos.Banco().MontarLinhaDigitavel(codigo.substr(1), &titulo); });
  EXPECT_NE(linha43.find("código de barras inválido (banco 341, título NF 77)"), std::string::npos) << linha43;

  static_cast<teste::TBancoTeste&>(banco).CampoLivre = "1234567890000000000054321";
  titulo.SetValorDocumento(*Currency::Parse("100000000"));
  const std::string valor = teste::Erro([&] { boletos.Banco().MontarCodigoBarras(titulo); });
  EXPECT_NE(valor.find("ValorDocumento (banco 341, título NF 77)"), std::string::npos) << valor;
}

TEST_F(BancoClassTest, NossoNumeroDigitAndPrintedFields) {
  titulo.SetCarteira("9");
  titulo.SetNossoNumero("123");
  // Modulo 11, weights 2 to 9 over wallet and nosso número: "00900000000123".
  EXPECT_EQ(banco.DefineComposicaoNossoNumero(titulo), "00900000000123");
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(titulo), CalculaDigito("00900000000123", TZIRoFamiliaDigito::C));
  banco.ModuloMultiplicadorFinal = 7;
  // Weights 2 to 7: 3x2 + 2x3 + 1x4 + 9x7 = 79, remainder 2.
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(titulo), "9");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(titulo), "00000000123");
  EXPECT_EQ(boletos.Banco().MontarCampoCarteira(titulo), "009");
  boletos.Cedente().SetAgencia("123");
  boletos.Cedente().AgenciaDigito = "4";
  boletos.Cedente().SetConta("5678");
  boletos.Cedente().ContaDigito = "9";
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(titulo), "0123-4/00005678-9");
}

TEST_F(BancoClassTest, InterestAndFine) {
  titulo.ValorMoraJuros = 1.5;
  EXPECT_EQ(banco.MontarValorMoraJuros(15, titulo), "000000000000150");
  banco.CasasDecimaisMoraJuros = 0;
  EXPECT_EQ(banco.MontarValorMoraJuros(15, titulo), "000000000000002");
  titulo.ValorMoraJuros = 2.5;
  EXPECT_EQ(banco.MontarValorMoraJuros(15, titulo), "000000000000002");
  titulo.ValorMoraJuros = 123;
  EXPECT_NE(teste::Erro([&] { banco.MontarValorMoraJuros(2, titulo); }).find("ValorMoraJuros"), std::string::npos);

  // 0.125 % of 100.00 is 0.125: to the even cent.
  titulo.ValorMoraJuros = 0.125;
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 0.12);
  titulo.CodigoMoraJuros = TZIRoCodigoJuros::cjTaxaMensal;
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 0.125);
  titulo.CodigoMoraJuros = TZIRoCodigoJuros::cjValorDia;
  titulo.SetCodigoMora("2");
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 0.125);

  titulo.PercentualMulta = 10;
  titulo.MultaValorFixo = true;
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoMulta(titulo), 1000);
  titulo.PercentualMulta = 2;
  titulo.MultaValorFixo = false;
  EXPECT_DOUBLE_EQ(banco.CalcularPadraoMulta(titulo), 2);
}

}  // namespace
