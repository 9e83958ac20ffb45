/*
 * Checks BicBanco through the slip engine: check digits, barcode, the CNAB 400 remittance and its
 * return. The fixture gives each test an engine with a fixed beneficiary and date; a test adds
 * titles, writes them with Remessa and reads the columns, and the return test feeds the written
 * file to the fake bank and on to a second engine. The number travels with two different check
 * digits, one printed on the slip and one sent in the file, and the tests keep them apart.
 */
#include "bankslips/bancos/BancoBic.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/TabelaMotivos400.h"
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

class BicTest : public ::testing::Test {
 protected:
  BicTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBicBanco);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CodigoCedente = "456";
    boletos.Cedente().Modalidade = "123";
    boletos.Cedente().CodigoTransmissao = "1234567890";
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  // Declared before banco, which is initialised from it.
  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BicTest, DigitsBarcodeAndPrintFields) {
  TTitulo& t = Titulo("14", Currency::FromInt(100));
  EXPECT_EQ(t.Carteira(), "09");
  // Remainder 1 on the slip is "P"; the remittance's own digit of the same number is "1" (remainder 0).
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/23456000014-P");
  auto& bic = dynamic_cast<TBancoBic&>(banco.BancoClass());
  // The file's digit covers the number alone: for 14, 4 x 2 + 1 x 3 = 11 leaves 0 and gives "1".
  // For 6 the sum 12 leaves 1 and gives "0"; for 2, 11 - 4 = 7.
  EXPECT_EQ(bic.CalcularDigitoVerificadorArquivo(t), "1");
  EXPECT_EQ(bic.CalcularDigitoVerificadorArquivo(Titulo("6", Currency::FromInt(1))), "0");
  EXPECT_EQ(bic.CalcularDigitoVerificadorArquivo(Titulo("2", Currency::FromInt(1))), "7");
  const std::string barras = banco.MontarCodigoBarras(t);
  // The slip carries bank 237, while the remittance header below names 320.
  EXPECT_EQ(barras.substr(0, 4), "2379");
  // Agency 1234, wallet 09, the number 23456000014 without its digit, account 0012345 and a
  // closing 0 make up the 25 digits.
  EXPECT_EQ(barras.substr(19), "1234092345600001400123450");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
}

TEST_F(BicTest, GoldenRemittance) {
  TTitulo& a = Titulo("14", Currency::FromInt(100));
  a.SetDataProtesto(Date(2025, 3, 20));
  a.PercentualMulta = 2;
  a.Sacado.SetAvalista("11.222.333/0001-81");
  TTitulo& b = Titulo("2", Currency::FromRaw(502500));
  b.OcorrenciaOriginal.Tipo = T::toRemessaOutrasOcorrencias;
  b.EspecieDoc = "NP";
  b.Sacado.SetAvalista("123.456.789-09");
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("bic-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Both titles have a guarantor, which adds a type 2 record after the detail: header, two pairs
  // and trailer.
  ASSERT_EQ(r.size(), 6u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(0, 46), "01REMESSA02COBRANCA       1234567890       123");
  EXPECT_EQ(r[0].substr(76, 39), "320BICBANCO       10032501600BPI0000001");
  EXPECT_EQ(r[1].substr(0, 28), "102011222333000181" "1234567890");
  // Seven columns of number and then the file's digit, "1", not the "P" of the slip.
  EXPECT_EQ(r[1].substr(62, 8), "00000141");
  // Wallet 09 goes as "4"; a protest ten days after the due date as "0700" and "10".
  EXPECT_EQ(r[1].substr(107, 3), "401");
  EXPECT_EQ(r[1].substr(156, 4), "0700");
  EXPECT_EQ(r[1].substr(275, 20), "RUA DAS FLORES100   ");
  // Code 2, the date 110325 and 200 in 13 columns, a fine of 2.00 per cent.
  EXPECT_EQ(r[1].substr(352, 20), "21103250000000000200");
  EXPECT_EQ(r[1].substr(391, 9), "109000002");
  EXPECT_EQ(r[2].substr(0, 1), "2");
  // The guarantor's document goes without punctuation, in 15 columns after its type: 02 for a CNPJ
  // here, 01 for the CPF of the other title.
  EXPECT_EQ(r[2].substr(147, 17), "02011222333000181");
  EXPECT_EQ(r[2].substr(394), "000003");
  EXPECT_EQ(r[3].substr(108, 2), "31");
  EXPECT_EQ(r[3].substr(147, 2), "02");
  // Without a protest the instructions are "9999", and the two columns for its days stay blank.
  EXPECT_EQ(r[3].substr(156, 4), "9999");
  EXPECT_EQ(r[3].substr(391, 3), "  9");
  EXPECT_EQ(r[4].substr(147, 17), "01000012345678909");
  EXPECT_EQ(r[5], "9" + std::string(393, ' ') + "000006");
}

TEST_F(BicTest, OtherWalletsAreRefused) {
  TTitulo& t = Titulo("3", Currency::FromInt(10));
  t.SetCarteira("17");
  const std::string erro = teste::Erro([&] { Remessa(); });
  // Only the part naming the wallet and the title is checked, so the rest of the message may
  // change.
  EXPECT_NE(erro.find("Carteira \"17\" do título NF-3"), std::string::npos) << erro;
}

TEST_F(BicTest, ReturnThroughTheEngineReader) {
  Titulo("14", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  // A copy of Bradesco's map, changed below where this bank's columns differ; the shared one is
  // left as it was.
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.cabecalhoBeneficiario = "00000000000000000456";
  // Six digits only: the field at 63 to 70 also holds a leading zero and the check digit, which
  // the read title must not carry.
  m.remessa.nossoNumero = {64, 69};
  m.remessa.seuNumero = {111, 120};
  m.remessa.numeroDocumento = {111, 120};
  m.remessa.carteira = {108, 108};
  m.retorno.nossoNumero = {71, 76};
  std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12));
  // The bank's details carry the beneficiary's agency and account.
  retorno.replace(402 + 25, 12, "123400123456");
  // A fresh engine, so its titles come from the return alone and can be compared with those sent.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBicBanco);
  teste::BeneficiarioTeste(lidos);
  lidos.Cedente().CodigoCedente = "456";
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
                           });
  TBancoClass& b = banco.BancoClass();
  // Code 99 is read as a refusal, but the refusal is written back as 03, so the two tables are not
  // inverses of each other.
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoRegistroRecusado);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRegistroRecusado), "03");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoChequeDevolvido), "");
  // Reasons come from the CNAB 400 table shared between banks: the text "77" must give what that
  // table gives for the number 77.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, std::string_view("77")),
            CodMotivoRejeicaoToDescricao400(T::toRetornoBaixaRejeitada, 77));
}

// The seu número is the title's key, and the return finds the title by it: the ten columns of the layout
// take a key of ten digits whole, and one of eleven is refused, naming the field, instead of being cut.
TEST_F(BicTest, ASeuNumeroWiderThanItsFieldIsRefusedNotCut) {
  Titulo("14", Currency::FromInt(100)).SeuNumero = "3000000001";
  const std::vector<std::string> r = Registros(Remessa());
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[1].substr(110, 10), "3000000001");
  // One digit more than the ten columns 111 to 120; cutting it would leave the key of some other
  // title.
  boletos.ListadeBoletos().front()->SeuNumero = "30000000001";
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Seu Número não cabe em 10 dígitos no título NF-14: 30000000001");
}

}  // namespace
