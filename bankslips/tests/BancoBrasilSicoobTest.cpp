/*
 * Checks the slips of a cooperative that charges through another bank's barcode: the number, free
 * field and digit of a title, the CNAB 240 remittance and the CNAB 240 return. The fixture fixes
 * the agreement, transmission code and file date, and titles are then added that differ by number.
 * Barcodes start with 001 while file records start with 756, so the two bank codes must not be
 * mixed. CNAB 400 generation is refused, so the layout must be set to CNAB 240 before a remittance
 * is generated.
 */
#include "bankslips/bancos/BancoBrasilSicoob.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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

// A Sicoob cooperative through Banco do Brasil, agreement 1234567890.
class BancoBrasilSicoobTest : public ::testing::Test {
 protected:
  BancoBrasilSicoobTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoBrasilSICOOB);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().Convenio = "1234567890";
    boletos.Cedente().CodigoTransmissao = "765";
    boletos.DataArquivo = Date(2025, 3, 5);
  }

  // The document number and the seu número get different prefixes because the round trip brings
  // them back swapped; with equal texts that test could not tell the two fields apart.
  TTitulo& Titulo(std::string_view nossoNumero) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("17");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataProcessamento = Date(2025, 3, 5);
    t.SetValorDocumento(Currency::FromDouble(150.50));
    teste::PagadorTeste(t.Sacado);
    return t;
  }

  TMotorBoleto boletos;
};

// Sicoob's charging through Banco do Brasil goes in CNAB 240 files: the bank describes no CNAB 400 detail, and
// a CNAB 400 file of it would be a header and a trailer that register nothing while looking sent. It is refused
// whole, and no file is left.
TEST_F(BancoBrasilSicoobTest, ACnab400RemittanceIsRefusedWholeForItHasNoDetail) {
  Titulo("1");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "Não permitido para o layout deste banco.");
  // The process id keeps parallel runs apart, and a directory left by an earlier run is cleared
  // first.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bbsicoob-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  boletos.DirArqRemessa = dir.string();
  EXPECT_EQ(teste::Erro([&] { boletos.GerarRemessa(1); }), "Não permitido para o layout deste banco.");
  // is_empty throws when the path does not exist, so this also needs GerarRemessa to have made the
  // directory before refusing.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

TEST_F(BancoBrasilSicoobTest, FreeFieldOfAgreementNumberAndWallet) {
  TTitulo& t = Titulo("1");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "12345678900000001");
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  // Free field: 000000, the agreement, the number and the wallet.
  EXPECT_EQ(barras.substr(19), "0000001234567890000000117");
  // 001, currency 9, check digit 5, factor 1016 and 0000015050 cents stand before the free field.
  EXPECT_EQ(barras, "00195101600000150500000001234567890000000117");
  EXPECT_EQ(qv::text::SoDigitos(boletos.Banco().MontarLinhaDigitavel(barras, &t)),
            "00190000090123456789700000001172510160000015050");
  // Weights run from 9 down to 2 from the right, and the remainder itself is the digit:
  // 12345678900000001 sums to 302, remainder 5. Ending in 4 instead, it sums to 329, remainder 10,
  // which is given as 0 and not as X.
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(t), "5");
  t.SetNossoNumero("4");  // remainder 10
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(t), "0");
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(t), "1234-5/00012345-6");
}

TEST_F(BancoBrasilSicoobTest, Cnab240GoldenOfTwoTitles) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& a = Titulo("1");
  a.PercentualMulta = 2;
  a.ValorMoraJuros = 1;
  a.SetDataProtesto(Date(2025, 3, 15));
  // A protest on the due date itself leaves no days to count, hence 000 below, against 105 for the
  // first title, whose protest comes five days later.
  Titulo("2").SetDataProtesto(Date(2025, 3, 10));
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  EXPECT_EQ(saida.str(), LeArquivo("bbsicoob-240.rem"));
  const std::vector<std::string> r = Registros(saida.str());
  // One header, segments P and Q for each of the two titles, and one trailer. There are no
  // separate batch records, so the trailer's count of 6 covers the whole file.
  ASSERT_EQ(r.size(), 6u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  EXPECT_EQ(r[0].substr(0, 3), "756");
  // Agency, transmission code and account with its digit.
  EXPECT_EQ(r[0].substr(18, 22), "1234000076500000123456");
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r[i + 1].substr(8, 6), "0000" + std::to_string(i + 1) + "PQPQ"[i]);
  // Six records, then seventeen digits of cents: 150.50 twice is 301.00.
  EXPECT_EQ(r[5].substr(17, 23), "00000600000000000030100");
  EXPECT_EQ(r[1].substr(40, 17), "12345678900000001");
  EXPECT_EQ(r[1].substr(117, 16), "3000000000000200");
  EXPECT_EQ(r[1].substr(220, 3), "105");
  EXPECT_EQ(r[3].substr(220, 3), "000");
  EXPECT_EQ(r[2].substr(128, 8), "01310100");
}

TEST_F(BancoBrasilSicoobTest, Cnab240RoundTripToSettled) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  for (const char* n : {"1", "2"}) Titulo(n);
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // The pair {83, 97} gives the columns of the amount in this bank's segment T, one to the right
  // of the 82-96 used by the other banks' return tests.
  const std::string retorno = teste::RetornoInteiro(
      teste::RetornoDaRemessa240(remessa.str(), teste::MapaBancoBrasilSicoob240(), "06", Date(2025, 3, 12)), {83, 97});
  // The bank's answer is also a seed of the readers' fuzz target.
  EXPECT_EQ(retorno, LeArquivo("bbsicoob-240.ret"));
  TMotorBoleto banco;
  banco.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoBrasilSICOOB);
  teste::BeneficiarioTeste(banco);
  banco.Cedente().Convenio = "1234567890";
  banco.LerRetorno(retorno);
  EXPECT_EQ(banco.DataArquivo, Date(2025, 3, 12));
  teste::ConfereLiquidados(banco, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t i) {
                             // The twenty-digit number comes back whole: three zeros, the
                             // ten-digit agreement and the seven-digit sequence.
                             EXPECT_EQ(t.NossoNumero(), "0001234567890000000" + std::to_string(i + 1));
                             EXPECT_EQ(t.Carteira(), "17");
                             // The bank hands back the remittance's document field, which carries the seu número, and its company field.
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.NumeroDocumento);
                           });
}

TEST_F(BancoBrasilSicoobTest, Cnab240ReturnAndTables) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "756").Coloca(71, 100, "EMPRESA TESTE LTDA").Coloca(143, 143, "2").Coloca(189, 196, "11032025");
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 3, "756").Coloca(8, 8, "1").Coloca(134, 135, "02").Coloca(136, 149, "11222333000181");
  teste::TLinhaRetorno t(240);
  t.Coloca(1, 3, "756").Coloca(8, 8, "3").Coloca(14, 14, "T").Coloca(16, 17, "03").Coloca(38, 57, "12345678900000001")
      .Coloca(58, 59, "17").Coloca(60, 74, "NF-1").Coloca(75, 82, "10032025").Numero(83, 97, 15050)
      .Coloca(215, 218, "0260");
  teste::TLinhaRetorno u(240);
  u.Coloca(1, 3, "756").Coloca(8, 8, "3").Coloca(14, 14, "U").Numero(78, 92, 15050).Numero(93, 107, 14800).Coloca(146, 153, "12032025");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 3, "756").Coloca(8, 8, "9");
  boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + lote.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() +
                                           "\r\n" + fim.Linha() + "\r\n", {83, 97}));
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "03-Comando recusado");
  EXPECT_EQ(lista[0]->NossoNumero(), "00012345678900000001");
  // The columns 0260 are split into the pairs 02 and 60, each with its own text.
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"02 – Código do registro detalhe inválido",
                                      "60 – Movimento para título não cadastrado"}));
  EXPECT_EQ(lista[0]->ValorPago, Currency::FromDouble(150.50));
  // The amount received has its own columns, 93-107; it is not worked out from the amount paid.
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromDouble(148.00));
  EXPECT_EQ(lista[0]->DataCredito, Date(2025, 3, 12));
  // Seven digits are what the free field leaves for the sequence: 25 less six zeros, ten of the
  // agreement and two of the wallet.
  EXPECT_EQ(boletos.Banco().TamanhoMaximoNossoNum(), 7);

  TBancoBoleto& b = boletos.Banco();
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, 8), "08 – Nosso número inválido");
  // A code without a text gives an empty string.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, 70), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, 17), "17-Por alteração da variação");
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoTituloPagoEmCheque), "46");
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoChequeDevolvido), "02");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(7), T::toRemessaConcederDesconto);
}

}  // namespace
