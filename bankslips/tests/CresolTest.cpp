/*
 * Checks the Cresol bank, code 133, mainly in CNAB 240, from the printed number to a return read
 * back as settled. The fixture starts the engine in the 240 layout and gives each title the
 * species DMI, which only that layout takes; the one test that writes CNAB 400 has to change both.
 * Writing is where missing or contradictory title data comes to light, so the error checks wrap
 * the remittance and not the setters.
 */
#include "bankslips/bancos/BancoCresol.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

class CresolTest : public ::testing::Test {
 protected:
  CresolTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoCresol);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().Convenio = "4567890";
    boletos.DataArquivo = Date(2025, 3, 10);
    boletos.LayoutRemessa = TLayoutRemessa::c240;
  }

  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    t.EspecieDoc = "DMI";
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(CresolTest, OwnNumberOnTheParentsRules) {
  TTitulo& t = Titulo("2", Currency::FromInt(100));
  // The wallet is not printed but still counts for the digit: 9*7 + 2*2 = 67 leaves remainder 1,
  // hence P. The number alone would sum to 4 and give 7.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "00000000002-P");
  const std::string barras = banco.MontarCodigoBarras(t);
  EXPECT_EQ(barras.substr(0, 4), "1339");
  EXPECT_EQ(barras.substr(19), "1234090000000000200123450");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  t.SetCodigoMora("0");
  EXPECT_EQ(t.CodigoMora(), "0");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  // The parent's CNAB 400 species table has no DMI, and its two columns no room for it.
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Espécie do título não cabe em 2 caracteres no título NF-2: DMI");
  // The refused title is still in the list, so changing its species is enough for the second
  // attempt to go through.
  t.EspecieDoc = "DM";
  const std::vector<std::string> r = Registros(Remessa());
  EXPECT_EQ(r[0].substr(76, 18), "133CRESOL         ");
}

TEST_F(CresolTest, GoldenCnab240Remittance) {
  TTitulo& a = Titulo("2", Currency::FromInt(200));
  a.PercentualMulta = 2.5;
  a.ValorMoraJuros = 0.33;
  a.DataMoraJuros = Date(2025, 3, 11);
  a.SetDiasDeProtesto(5);
  TTitulo& b = Titulo("0", Currency::FromRaw(502500));
  b.EspecieDoc = "DSI";
  // The punctuation is deliberate: fourteen digits must be recognised behind it. Writing also
  // stores the payer's kind on the title itself, which is checked after the remittance.
  b.Sacado.CNPJCPF = "11.222.333/0001-81";
  b.OcorrenciaOriginal.Tipo = T::toRemessaCancelarInstrucaoProtesto;
  std::string bytes = Remessa();
  // Overwrites columns 152 to 157 of the file header with as many zeros, so every later offset
  // still holds. The file date needs no mask because the fixture fixes it.
  bytes.replace(151, 6, "000000");  // the time of writing
  EXPECT_EQ(bytes, LeArquivo("cresol-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File header, batch header, segments P, Q and R of the first title, P and Q of the second,
  // batch trailer, file trailer.
  ASSERT_EQ(r.size(), 9u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  EXPECT_EQ(r[0].substr(0, 3), "133");
  EXPECT_EQ(r[0].substr(102, 30), "CRESOL CONFEDERACAO" + std::string(11, ' '));
  EXPECT_EQ(r[0].substr(163, 8), "08400000");
  EXPECT_EQ(r[1].substr(13, 3), "042");
  // Segments P, Q and R of the first title, numbered from 1.
  EXPECT_EQ(r[2].substr(0, 17), "1330001300001P 01");
  // FEBRABAN's wallet code at 58: simple charge (the first character of wallet 09 named none).
  EXPECT_EQ(r[2].substr(45, 13), "00000000002P1");
  // DMI is written as 02 here and the second title's DSI as 04; the N after it is the acceptance
  // column.
  EXPECT_EQ(r[2].substr(106, 3), "02N");
  EXPECT_EQ(r[2].substr(117, 9), "111032025");  // the interest code from its kind, and its date
  // Protest code 1 with the 05 days set above. The second title, which cancels its protest, gets
  // code 3 and 00 days.
  EXPECT_EQ(r[2].substr(220, 3), "105");
  EXPECT_EQ(r[3].substr(13, 5), "Q 011");
  EXPECT_EQ(r[4].substr(13, 5), "R 010");
  // Fine kind 2, its date, and 2.5 with two implied decimals in fifteen columns: 000000000000250.
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000250");
  // The second: a number of zeros goes without a digit; a CNPJ makes the payer a company; no segment R.
  EXPECT_EQ(r[5].substr(8, 9), "00004P 11");
  EXPECT_EQ(r[5].substr(45, 12), "000000000000");
  EXPECT_EQ(r[5].substr(106, 2), "04");
  EXPECT_EQ(r[5].substr(220, 3), "300");
  EXPECT_EQ(r[6].substr(13, 5), "Q 112");
  EXPECT_EQ(boletos.ListadeBoletos()[1]->Sacado.Pessoa, TPessoaBoleto::pJuridica);
  // The batch counts its own header and trailer: 1 + 5 segments + 1 = 7. The file trailer counts
  // all nine records.
  EXPECT_EQ(r[7].substr(17, 6), "000007");
  EXPECT_EQ(r[8].substr(23, 6), "000009");
  // A second file numbers its segments from 1 again.
  EXPECT_EQ(Registros(Remessa())[2].substr(8, 5), "00001");
}

TEST_F(CresolTest, InterestWithoutCodeOfAKindTheBankHasNot) {
  TTitulo& t = Titulo("2", Currency::FromInt(100));
  t.ValorMoraJuros = 1;
  // An interest amount on a title marked as exempt leaves no interest code to derive, so the
  // remittance stops with a message.
  t.CodigoMoraJuros = TCodigoJuros::cjIsento;
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !");
}

TEST_F(CresolTest, Cnab240RoundTripToSettled) {
  Titulo("2", Currency::FromInt(100));
  Titulo("7", Currency::FromRaw(502500));
  teste::TMapaBanco240 m;
  // Columns count from 1 with both ends included. The number stops at 56, which leaves its digit
  // at 57 out.
  m.p.nossoNumero = {46, 56};
  m.p.carteira = {58, 58};
  m.p.numeroDocumento = {63, 77};
  m.p.vencimento = {78, 85};
  m.p.valor = {86, 100};
  m.p.seuNumero = {196, 220};
  // The same fields in segment T of the return. Each range is as wide as its partner in segment P,
  // so a value fits when it is carried over.
  m.t.nossoNumero = {38, 48};
  m.t.carteira = {58, 58};
  m.t.numeroDocumento = {59, 73};
  m.t.vencimento = {74, 81};
  m.t.valor = {82, 96};
  m.t.seuNumero = {106, 130};
  const std::string retorno = teste::RetornoDaRemessa240(Remessa(), m, "06", Date(2025, 3, 12));
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoCresol);
  teste::BeneficiarioTeste(lidos);
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             // The return pads this field to 25 columns, so it is trimmed before
                             // comparing.
                             EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero);
                             EXPECT_TRUE(lido.MotivoRejeicaoComando.empty());
                           });
}

}  // namespace
