/*
 * Tests a collection type whose printed number and barcode use wallet 09 and bank 237, while its
 * 400-column files name bank 422. The fixture owns a slip engine with a test beneficiary; tests
 * append titles to the engine's list, generate a remittance into a string and compare it with a
 * stored file and with chosen columns. Return files are built column by column and read back into
 * an engine. Builder positions count from 1 and substr offsets from 0, so column 392 is offset
 * 391.
 */
#include "bankslips/bancos/BancoSafraBradesco.h"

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

// The company code the bank gives: agency 1234-5, account 0012345, "0" and the account's digit.
constexpr const char* kEmpresaSafra = "12345001234506";

// GoogleTest builds a new fixture for each test, so changes to titles, beneficiary or layout do
// not reach another test. Within one test they accumulate, because each remittance is generated
// from the current list.
class SafraBradescoTest : public ::testing::Test {
 protected:
  SafraBradescoTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobSafraBradesco);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CodigoCedente = kEmpresaSafra;
    boletos.DataArquivo = Date(2024, 3, 10);
  }

  // Appends a title and returns a reference to it, so a test can alter it before Remessa reads the
  // list. The document date of 20 February 2024 supplies the 24 in the printed number and the
  // barcode.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2024, 3, 10), Date(2024, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  std::string Remessa(int numero = 1) {
    std::ostringstream saida;
    boletos.GerarRemessaStream(numero, saida);
    return saida.str();
  }

  TMotorBoleto boletos;
  // Bound to boletos, so boletos has to stay declared above it: members are initialised in
  // declaration order.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(SafraBradescoTest, DigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("1", Currency::FromInt(100));
  EXPECT_EQ(t.Carteira(), "09");
  EXPECT_EQ(t.NossoNumero(), "000000001");
  // The bank's examples: wallet 09, a document of 2024.
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "2");
  // The three digits agree with modulo 11 over wallet, year and nine-digit number, weights 2 to 7
  // from the right. 0924000000001 sums to 97, remainder 9, digit 11 - 9 = 2. Number 2 sums to 99,
  // remainder 0, digit 0. Number 8 sums to 111, remainder 1, and the resulting 10 is written P.
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("2", Currency::FromInt(1))), "0");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("8", Currency::FromInt(1))), "P");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/24 000000001-2");
  const std::string barras = banco.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 4), "2379");
  // The 25 free digits are agency 1234, wallet 09, year 24, number 000000001, account 0012345 and
  // a closing 0. The number's check digit is not among them.
  EXPECT_EQ(barras.substr(19), "1234092400000000100123450");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
  // A title without a document date goes by the zero date's year.
  t.DataDocumento = Date();
  EXPECT_EQ(banco.MontarCampoNossoNumero(t).substr(0, 6), "09/99 ");
  // Offset 25 skips the 19 leading digits, the agency and the wallet. Printed field and barcode
  // must take the same year, or one slip would show two different numbers.
  EXPECT_EQ(banco.MontarCodigoBarras(t).substr(25, 2), "99");
}

TEST_F(SafraBradescoTest, GoldenRemittance) {
  TTitulo& a = Titulo("1", Currency::FromInt(100));
  a.EspecieDoc = "dm";
  a.Instrucao2 = "10";
  a.SetDataProtesto(Date(2024, 3, 20));
  a.PercentualMulta = 2;
  a.DataMulta = Date(2024, 3, 11);
  a.ValorAbatimento = Currency::FromInt(5);
  a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  TTitulo& b = Titulo("2", Currency::FromRaw(502500));
  b.EspecieDoc = "DMI";
  // Three characters do not fit the two species columns, so generation fails and names the title
  // by its document number. The list survives the failure: the same title is corrected and sent
  // below.
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Espécie do título não cabe em 2 caracteres no título NF-2: DMI");
  b.EspecieDoc = "XY";
  b.Instrucao2 = "06";
  b.SetDataProtesto(Date(2024, 3, 20));
  b.CaracTitulo = TCaracTitulo::tcVinculada;
  b.Sacado.Pessoa = TPessoaBoleto::pOutras;
  b.Sacado.CEP = "80010-1";
  b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("safra-bradesco-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 4u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(0, 46), "01REMESSA01COBRANCA       12345001234506      ");
  EXPECT_EQ(r[0].substr(46, 54), "EMPRESA TESTE LTDA            422BANCO SAFRA    100324");
  EXPECT_EQ(r[0].substr(391), "001000001");
  EXPECT_EQ(r[1].substr(0, 31), "101" "11222333000181" "12345001234506");
  EXPECT_EQ(r[1].substr(62, 9), "000000001");
  // Ten protest days with instruction 10; a lower-case "dm" is a duplicate.
  EXPECT_EQ(r[1].substr(101, 9), "000 10101");
  EXPECT_EQ(r[1].substr(139, 11), "2371234501N");
  EXPECT_EQ(r[1].substr(156, 4), "0010");
  // This title has both a rebate of 5 and a fine, and columns 206-218 carry the fine: date 110324,
  // 2 % as 0200, then 000. Columns 219-220 hold the payer's kind, 01 here and 03 for pOutras
  // below.
  EXPECT_EQ(r[1].substr(192, 28), std::string(13, '0') + "110324" "0200" "000" "01");
  EXPECT_EQ(r[1].substr(274, 20), "RUA DAS FLORES 100  ");
  EXPECT_EQ(r[1].substr(326, 8), "01310100");
  EXPECT_EQ(r[1].substr(351, 13), "AVALISTA LTDA");
  EXPECT_EQ(r[1].substr(388), "422001000002");
  // Instruction 06 writes no protest days; a bound title is wallet type 2, an unknown species goes as given.
  EXPECT_EQ(r[2].substr(101, 9), "000 00202");
  EXPECT_EQ(r[2].substr(147, 2), "XY");
  EXPECT_EQ(r[2].substr(158, 2), "06");
  EXPECT_EQ(r[2].substr(218, 2), "03");
  // 80010-1 has the digits 800101; zeros are added on the right to fill eight columns, which keeps
  // the leading digits in place.
  EXPECT_EQ(r[2].substr(326, 8), "80010100");
  // FromRaw counts ten-thousandths, so 502500 is 50.25. The total is 100.00 + 50.25, written as
  // 15025 cents, after the count of two titles and before file number 001 and record number 4.
  EXPECT_EQ(r[3], "9" + std::string(367, ' ') + "00000002" "000000000015025" "001000004");
}

TEST_F(SafraBradescoTest, FileNumberOfFourDigitsAndRefusals) {
  Titulo("1", Currency::FromInt(100));
  const std::vector<std::string> r = Registros(Remessa(1000));
  ASSERT_EQ(r.size(), 3u);
  // Three columns hold the file number, and the last three digits are kept: 1000 gives 000 and
  // 1234 gives 234.
  for (const auto& l : r) EXPECT_EQ(l.substr(391, 3), "000");
  EXPECT_EQ(Registros(Remessa(1234))[1].substr(391, 3), "234");

  boletos.ListadeBoletos()[0]->CaracTitulo = TCaracTitulo::tcCaucionada;
  const std::string erro = teste::Erro([&] { Remessa(); });
  EXPECT_NE(erro.find("Característica do título NF-1"), std::string::npos) << erro;
  boletos.ListadeBoletos()[0]->CaracTitulo = TCaracTitulo::tcSimples;
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_FALSE(teste::Erro([&] { Remessa(); }).empty());
}

// Builds a header, three details and a trailer. The details are a refusal with reason 011, a
// settlement with reason 000 and a zero due date, and code 99, which the reader files under other
// occurrences. Amounts are in cents. The two parameters fill columns 2-3 and 4-17 of the details.
std::string ArquivoSafra(std::string_view tipoInscricao, std::string_view documento) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(27, 40, kEmpresaSafra).Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 90, "422BANCO SAFRA").Coloca(95, 100, "110324").Coloca(392, 394, "007");
  const auto d = [&](std::string_view ocorrencia, std::string_view motivo, std::string_view vencimento) {
    teste::TLinhaRetorno l(400);
    l.Coloca(1, 3, "1" + std::string(tipoInscricao)).Coloca(4, 17, documento).Coloca(38, 62, "SEU-1")
        .Coloca(63, 71, "000000001").Coloca(105, 107, motivo).Coloca(108, 110, "1" + std::string(ocorrencia))
        .Coloca(111, 116, "110324").Coloca(117, 126, "NF-1").Coloca(147, 152, vencimento).Numero(153, 165, 10000)
        .Numero(254, 266, 10033).Numero(267, 279, 33).Coloca(296, 301, "120324");
    return l.Linha();
  };
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return teste::RetornoInteiro(h.Linha() + "\r\n" + d("03", "011", "100324") + "\r\n" + d("06", "000", "000000") +
                               "\r\n" + d("99", "115", "100324") + "\r\n" + t.Linha() + "\r\n");
}

TEST_F(SafraBradescoTest, ReturnOccurrencesAndReasons) {
  const std::string arquivo = teste::RetornoInteiro(ArquivoSafra("02", "11222333000181"));
  EXPECT_EQ(arquivo, LeArquivo("safra-bradesco-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 7);
  EXPECT_EQ(boletos.DataArquivo, Date(2024, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  // A reason is read whatever the occurrence, and "000" is none.
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  EXPECT_EQ(lista[0]->MotivoRejeicaoComando, std::vector<std::string>{"011"});
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"011-Nosso Número Fora da Faixa"});
  EXPECT_EQ(lista[0]->Vencimento(), Date(2024, 3, 10));
  EXPECT_EQ(lista[0]->NossoNumero(), "000000001");
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  EXPECT_TRUE(lista[1]->MotivoRejeicaoComando.empty());
  EXPECT_TRUE(lista[1]->Vencimento().IsZero());
  EXPECT_EQ(lista[1]->ValorRecebido, Currency::FromRaw(1003300));
  EXPECT_EQ(lista[1]->DataCredito, Date(2024, 3, 12));
  EXPECT_EQ(qv::text::Apara(lista[1]->SeuNumero), "SEU-1");
  EXPECT_EQ(lista[2]->OcorrenciaOriginal.Tipo, T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando,
            std::vector<std::string>{"115-Espécie Doc Inválido Para Modal/Ramo de Atividade (Reservador Cto)"});

  // A person's return header takes the tax number from column 7 when the beneficiary is read from the file.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(ArquivoSafra("01", "00012345678909"));
  EXPECT_EQ(boletos.Cedente().TipoInscricao, TPessoaBoleto::pFisica);
  EXPECT_EQ(qv::text::SoDigitos(boletos.Cedente().CNPJCPF()), "12345678909");
  boletos.LeCedenteRetorno = false;

  boletos.Cedente().CodigoCedente = "999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Código da Empresa do arquivo inválido.");
  std::string outro = arquivo;
  outro.replace(76, 3, "237");
  // The company code is still the wrong 999 here, so getting this message also shows that the bank
  // number is checked before the company code.
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(outro); }).find("não é um arquivo de retorno do Banco Safra"),
            std::string::npos);

  TBancoClass& c = banco.BancoClass();
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoProtestado), "02-Entrada Confirmada");
  EXPECT_EQ(c.TipoOcorrenciaToCod(T::toRetornoDespesasProtesto), "43");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 150), "150 - Outros Motivos");
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(11), T::toRemessaDispensarJuros);
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(16), T::toRemessaRegistrar);
}

TEST_F(SafraBradescoTest, RoundTripToSettled) {
  Titulo("1", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  // Starts from the shared column map and moves the fields that differ here. The number takes nine
  // columns, 63-71, without its digit, and the remittance's 111-120 come back in 117-126 of the
  // return.
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "422";
  m.nome = "BANCO SAFRA";
  m.remessa.nossoNumero = m.retorno.nossoNumero = {63, 71};
  m.remessa.seuNumero = m.remessa.numeroDocumento = {111, 120};
  m.retorno.numeroDocumento = {117, 126};
  m.remessa.carteira = m.retorno.carteira = {108, 108};
  const std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2024, 3, 12));
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobSafraBradesco);
  teste::BeneficiarioTeste(lidos);
  lidos.Cedente().CodigoCedente = kEmpresaSafra;
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2024, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             // Columns 111-120 carry the sent SeuNumero, so it is read back as
                             // NumeroDocumento, padded with blanks that Apara removes.
                             EXPECT_EQ(qv::text::Apara(lido.NumeroDocumento), enviado.SeuNumero);
                           });
}

}  // namespace
