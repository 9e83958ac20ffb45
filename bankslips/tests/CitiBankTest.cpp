/*
 * Checks CitiBank's printed fields, barcode and CNAB 240 remittance through one engine. Titles go
 * into its list, Remessa writes them all as one file, and the records are compared with a golden
 * file and then by column. The list stays between calls, so a second remittance holds whatever
 * titles are still in it. CNAB 400 is refused by this bank, which is why the fixture sets CNAB 240
 * at once.
 */
#include "bankslips/bancos/BancoCitiBank.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

class CitiBankTest : public ::testing::Test {
 protected:
  CitiBankTest() {
    banco.SetTipoCobranca(TTipoCobranca::cobCitiBank);
    teste::BeneficiarioTeste(boletos);
    // Set after the shared beneficiary so that these values prevail; ten digits are printed filled
    // to twelve, as 000123456789.
    boletos.Cedente().SetConta("0123456789");
    boletos.Cedente().ContaDigito = "7";
    boletos.Cedente().Modalidade = "1";
    boletos.LayoutRemessa = TLayoutRemessa::c240;
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("100");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    return t;
  }

  // The replaced bytes are columns 152-157, and the size test keeps replace from running on a
  // shorter output.
  std::string Remessa(int numero) {
    std::ostringstream saida;
    boletos.GerarRemessaStream(numero, saida);
    std::string bytes = saida.str();
    // The file header's time of writing is the clock's.
    if (bytes.size() > 157) bytes.replace(151, 6, "000000");
    return bytes;
  }

  TMotorBoleto boletos;
  // Bound to the engine above, so it must stay declared after it.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(CitiBankTest, NossoNumeroBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("1", Currency::FromInt(100));
  // This agrees with modulo 11: the last digit 1 weighs 2, and 11 − 2 is 9.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "9");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "00000000001-9");
  const std::string barras = banco.MontarCodigoBarras(t);
  // The last twelve digits are the number in eleven, 00000000001, followed by its digit 9.
  EXPECT_EQ(barras.substr(19), "3100001234567000000000019");
  EXPECT_EQ(barras.substr(0, 4), "7459");
  // Turning the line back into the barcode shows that no digit was lost or moved between the two.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "01234-5/000123456789-7");
  // Without an agency digit its hyphen must go too.
  boletos.Cedente().AgenciaDigito.clear();
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "01234/000123456789-7");
}

TEST_F(CitiBankTest, GoldenCnab240RemittanceAndATotalPerRemittance) {
  TTitulo& a = Titulo("1", Currency::FromInt(100));
  // Lower case on purpose: it must still be found and written as 03.
  a.EspecieDoc = "dmi";
  a.SetDataProtesto(Date(2025, 3, 15));
  a.Sacado.SacadoAvalista.CNPJCPF = "12345678909";
  a.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pFisica;
  a.Sacado.SacadoAvalista.NomeAvalista = "Maria Souza";
  // Raw amounts have four decimals, so 502500 is 50,25 and 12345600 further down is 1234,56.
  TTitulo& b = Titulo("2", Currency::FromRaw(502500));
  b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
  b.EspecieDoc = "DS";
  b.DataBaixa = Date(2025, 3, 20);
  // Without a house number the street stands alone in its 40 columns, with no separator left
  // behind.
  b.Sacado.Numero.clear();
  Titulo("3", Currency::FromRaw(12345600)).ValorDesconto = Currency::FromInt(5);
  const std::string bytes = Remessa(1);
  EXPECT_EQ(bytes, LeArquivo("citibank-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Two headers, P and Q for each of three titles, and two trailers.
  ASSERT_EQ(r.size(), 10u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(r[i + 2].substr(8, 6), "0000" + std::to_string(i + 1) + "PQ"[i % 2]) << i;
  EXPECT_EQ(r[2].substr(37, 12), "000000000019");
  EXPECT_EQ(r[2].substr(106, 2), "03");
  EXPECT_EQ(r[2].substr(220, 4), "1052");           // protest 5 days, no write-off
  // FEBRABAN's segment Q 154-169: the guarantor's kind, its document right-aligned and zero-filled.
  EXPECT_EQ(r[3].substr(153, 16), "1000012345678909");
  EXPECT_EQ(r[4].substr(106, 2), "99");
  EXPECT_EQ(r[4].substr(220, 4), "3001");           // written off after the due date
  EXPECT_EQ(r[5].substr(73, 40), "RUA DAS FLORES" + std::string(26, ' '));
  EXPECT_EQ(r[5].substr(153, 16), "0000000000000000");
  EXPECT_EQ(r[6].substr(142, 8), "10032025");      // a discount is dated at the due date
  // Eight records in the lot, three titles, and 100,00 + 50,25 + 1234,56 = 1384,81 in cents.
  EXPECT_EQ(r[8].substr(17, 29), "00000800000300000000000138481");
  EXPECT_EQ(r[9].substr(23, 6), "000010");

  // The next remittance of the same component totals only its own titles.
  boletos.ListadeBoletos().erase(boletos.ListadeBoletos().begin(), boletos.ListadeBoletos().begin() + 2);
  // The third title alone: segment numbers start again at 1, and the total is 1234,56.
  const std::vector<std::string> s = Registros(Remessa(2));
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[2].substr(8, 6), "00001P");
  EXPECT_EQ(s[4].substr(17, 29), "00000400000100000000000123456");
  EXPECT_EQ(s[5].substr(23, 6), "000006");
}

TEST_F(CitiBankTest, ProtestDaysThatDoNotFitAndTheLayoutItRefuses) {
  // From 10 March to 8 July is 120 days, one digit too many for the field. It is refused, not cut
  // to 12 or 20.
  Titulo("1", Currency::FromInt(100)).SetDataProtesto(Date(2025, 7, 8));
  EXPECT_EQ(teste::Erro([&] { Remessa(1); }), "DiasDeProtesto não cabe em 2 dígitos no título NF-1: 120");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  // The title still has its 120 days, yet the layout's message is the one that comes out.
  EXPECT_EQ(teste::Erro([&] { Remessa(1); }), "Não permitido para o layout deste banco.");
}

}  // namespace
