/*
 * Runs the CrediSIS bank through the slip engine in both directions, with CNAB 240 and CNAB 400
 * files. The fixture sets up bank, beneficiary and agreement, tests add titles to the engine's
 * list, and the remittance is compared byte for byte with stored files. Returns are either derived
 * from a remittance and read by a second engine, or built column by column. The layout and the
 * length of the agreement decide the record format, so both have to be set before a file is
 * generated.
 */
#include "bankslips/bancos/BancoCredisis.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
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

// CrediSIS, agency 1234-5, agreement 123456.
class CredisisTest : public ::testing::Test {
 protected:
  // The agreement is set after BeneficiarioTeste, so the value here is the one that stands. The
  // fixed file date keeps the output the same from day to day.
  CredisisTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobCrediSIS);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().Convenio = "123456";
    boletos.DataArquivo = Date(2025, 3, 5);
  }

  // Adds a title to the engine's list and returns a reference to it for further changes. Both
  // document numbers are derived from nossoNumero ("1" gives NF-1 and SEU-1), so a round trip can
  // tell the titles apart.
  TTitulo& Titulo(std::string_view nossoNumero) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("18");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromDouble(150.50));
    teste::PagadorTeste(t.Sacado);
    return t;
  }

  std::string Remessa() {
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    std::string bytes = saida.str();
    // The CNAB 240 file header carries the generation time in columns 152-157. It changes from run
    // to run, so it is zeroed before the comparison with the stored file; the header is the first
    // record, so the offset in the file is the offset in the record.
    if (boletos.LayoutRemessa == TLayoutRemessa::c240) bytes.replace(151, 6, "000000");
    return bytes;
  }

  // GoogleTest builds a new fixture for each test, so titles and settings do not carry over
  // between tests.
  TMotorBoleto boletos;
};

TEST_F(CredisisTest, DigitFieldAndBarcode) {
  TTitulo& t = Titulo("123");
  // The 20 characters are 097, a 6, agency 1234, agreement 123456 and the number padded to six
  // digits, 000123. In the barcode they follow five zeros to fill the 25 digits of the free field.
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "09761234123456000123");
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(barras, "09795101600000150500000009761234123456000123");
  EXPECT_EQ(qv::text::SoDigitos(boletos.Banco().MontarLinhaDigitavel(barras, &t)),
            "09790000070976123412034560001231510160000015050");
  // Remainder 0 prints "1" (number 14), remainder 1 prints "0" (number 6).
  t.SetNossoNumero("14");
  // With weights 2, 3 and so on from the right, 14 gives 4x2 + 1x3 = 11, remainder 0, while 6
  // gives 12, remainder 1.
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(t), "1");
  t.SetNossoNumero("6");
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(t), "0");
  boletos.Cedente().Modalidade = "019";
  EXPECT_EQ(boletos.Banco().MontarCampoCarteira(t), "18/019");
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(t), "1234-5/12345-6");
}

TEST_F(CredisisTest, Cnab240GoldenSplitsTheCep) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& a = Titulo("1");
  a.ValorMoraJuros = 1.5;
  a.DataMoraJuros = Date(2025, 3, 11);
  a.PercentualMulta = 2;
  a.DataMulta = Date(2025, 3, 11);
  a.EspecieDoc = "NE";
  Titulo("2").OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("credisis-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File header, batch header, three segments for each of the two titles, batch trailer and file
  // trailer: title 1 is in records 2 to 4 and title 2 in records 5 to 7, counting from 0.
  ASSERT_EQ(r.size(), 10u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  // The batch trailer counts the batch's own records, headers and trailer of the batch included
  // (8); the file trailer counts all 10.
  EXPECT_EQ(r[8].substr(17, 6), "000008");
  EXPECT_EQ(r[9].substr(23, 6), "000010");
  EXPECT_EQ(r[3].substr(128, 8), "01310100");
  EXPECT_EQ(r[3].substr(128, 5), "01310");
  EXPECT_EQ(r[3].substr(133, 3), "100");
  EXPECT_EQ(r[2].substr(106, 2), "21");
  // The interest of 1.5 is written with four implied decimals, as 15000.
  EXPECT_EQ(r[2].substr(126, 15), "000000000015000");
  // Title 2 asks for a write-off, and its first segment carries that movement as code 50.
  EXPECT_EQ(r[5].substr(15, 2), "50");
  // Fine code 2, the date 11032025, then 2 percent with four implied decimals, 20000.
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000020000");
}

TEST_F(CredisisTest, Cnab400GoldenOfBothAgreementLayouts) {
  // An account of nine digits: the layout keeps its last eight.
  boletos.Cedente().SetConta("912345678");
  TTitulo& a = Titulo("123");
  a.SetDataProtesto(Date(2025, 3, 13));
  a.Mensagem = {"NAO RECEBER APOS 30 DIAS", "SEGUNDA LINHA"};
  Titulo("124").SetDataProtesto(Date(2025, 3, 20));
  const std::string seis = Remessa();
  EXPECT_EQ(seis, LeArquivo("credisis-400.rem"));
  std::vector<std::string> r = Registros(seis);
  // Header, two records for each title and trailer. The details are records 1 and 3; record 2 is
  // the type 5 record that follows the first detail.
  ASSERT_EQ(r.size(), 6u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  // CrediSIS's CNAB 400 (Banco do Brasil's layout of agreements of six and seven digits): the account's last
  // eight characters at 32-39 of the header and 23-30 of the detail, the first message line at 352-391.
  EXPECT_EQ(r[0].substr(31, 9), "123456786");
  EXPECT_EQ(r[1].substr(22, 9), "123456786");
  EXPECT_EQ(r[1].substr(351, 40), "NAO RECEBER APOS 30 DIAS                ");
  EXPECT_EQ(r[3].substr(351, 40), std::string(40, ' '));
  EXPECT_EQ(r[1].substr(0, 1), "1");
  // Agreement 123456, the number cut to five digits, 00123, and its check digit: 3x2 + 2x3 + 1x4 =
  // 16, remainder 5, and 11 - 5 = 6.
  EXPECT_EQ(r[1].substr(62, 12), "123456001236");
  // The digit weighs the six-digit number.
  EXPECT_EQ(r[1].substr(156, 4), "0300");
  EXPECT_EQ(r[1].substr(391, 2), "  ");
  EXPECT_EQ(r[3].substr(156, 4), "0600");
  EXPECT_EQ(r[3].substr(391, 2), "10");
  EXPECT_EQ(r[2].substr(0, 4), "5999");

  // The same titles are generated again; only the agreement's length changes, and it turns the
  // detail from type 1 into type 7.
  boletos.Cedente().Convenio = "1234567";
  const std::string sete = Remessa();
  EXPECT_EQ(sete, LeArquivo("credisis-400-7.rem"));
  r = Registros(sete);
  EXPECT_EQ(r[0].substr(129, 7), "1234567");
  EXPECT_EQ(r[1].substr(0, 1), "7");
  // Four zeros, the seven-digit agreement and the number in six digits, with no check digit among
  // these 17 characters.
  EXPECT_EQ(r[1].substr(63, 17), "00001234567000123");
}

// Both agreement layouts through the bank: each reader keeps the number at the length of its layout.
TEST_F(CredisisTest, Cnab400RoundTripToSettled) {
  struct Caso {
    const char* convenio;
    const teste::TMapaBanco400& mapa;
    const char* golden;
    const char* nossoNumero;  // of title 1; title 2 ends in 2
  };
  // With six digits the number read back is the agreement plus five digits. With seven, the last
  // ten digits of the 17 sent (00001234567000001 gives 4567000001) come back padded with zeros to
  // 20.
  for (const Caso& c : {Caso{"123456", teste::MapaCredisis400Convenio6(), "credisis-400.ret", "12345600001"},
                        Caso{"1234567", teste::MapaCredisis400Convenio7(), "credisis-400-7.ret",
                             "00000000004567000001"}}) {
    SCOPED_TRACE(c.convenio);
    // The engine is shared by both cases, so without this the second remittance would hold four
    // titles.
    boletos.LimparTitulos();
    boletos.Cedente().Convenio = c.convenio;
    for (const char* n : {"1", "2"}) Titulo(n);
    const std::string retorno = teste::RetornoDaRemessa400(Remessa(), c.mapa, "06", Date(2025, 3, 12));
    // The bank's answer is also a seed of the readers' fuzz target.
    EXPECT_EQ(retorno, LeArquivo(c.golden));
    // A second engine reads the return, so what it holds can only come from the file and the few
    // settings made here.
    TMotorBoleto banco;
    banco.Banco().SetTipoCobranca(TTipoCobranca::cobCrediSIS);
    teste::BeneficiarioTeste(banco);
    banco.Cedente().Convenio = c.convenio;
    banco.LerRetorno(retorno);
    teste::ConfereLiquidados(banco, boletos, Date(2025, 3, 12),
                             [&](const TTitulo& t, const TTitulo& enviado, std::size_t i) {
                               std::string nossoNumero = c.nossoNumero;
                               // Title i ends in the digit i + 1, which works for up to nine
                               // titles.
                               nossoNumero.back() = static_cast<char>('1' + i);
                               EXPECT_EQ(t.NossoNumero(), nossoNumero);
                               EXPECT_EQ(t.Carteira(), "18");
                               // Fixed-width columns come back padded, so the text is trimmed
                               // before it is compared.
                               EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                               EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                             });
  }
}

// CrediSIS's CNAB 240 segment U, on FEBRABAN's columns: interest 18-32, discount 33-47, rebate 48-62, IOF
// 63-77, the amount paid 78-92 (which CrediSIS's reader keeps as the amount received), other expenses 108-122,
// other credits 123-137, the occurrence's date 138-145 and the credit's 146-153, amounts with two implied
// decimals; segment T's seu número at 106-130, document at 59-73, due date 74-81 and face value 82-96.
TEST_F(CredisisTest, SegmentsTAndUGiveTheTitleItsAmountsAndDates) {
  // Coloca and Numero take first and last columns counted from 1, as bank layouts do; Numero takes
  // the amount in cents.
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "097").Coloca(18, 18, "2").Coloca(19, 32, "11222333000181").Coloca(143, 143, "2")
      .Coloca(144, 151, "11032025");
  teste::TLinhaRetorno t(240);
  t.Coloca(1, 3, "097").Coloca(8, 8, "3").Coloca(14, 14, "T").Coloca(16, 17, "06").Coloca(52, 57, "000123")
      .Coloca(58, 58, "1").Coloca(59, 73, "NF-123").Coloca(74, 81, "10032025").Numero(82, 96, 15050)
      .Coloca(106, 130, "SEU-123");
  teste::TLinhaRetorno u(240);
  // All the amounts differ, so a reader that swaps two columns fails. Columns 78-92 (15251) arrive
  // in ValorPago and 93-107 (15001) in ValorRecebido.
  u.Coloca(1, 3, "097").Coloca(8, 8, "3").Coloca(14, 14, "U").Coloca(16, 17, "06").Numero(18, 32, 101)
      .Numero(33, 47, 202).Numero(48, 62, 303).Numero(63, 77, 404).Numero(78, 92, 15251).Numero(93, 107, 15001).Numero(108, 122, 505)
      .Numero(123, 137, 606).Coloca(138, 145, "12032025").Coloca(146, 153, "13032025");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 3, "097").Coloca(8, 8, "9");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  boletos.LerRetorno(
      teste::RetornoInteiro(h.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() + "\r\n" + fim.Linha() + "\r\n"));
  const auto& lista = boletos.ListadeBoletos();
  // Segments T and U describe the same title, so the two records give one entry.
  ASSERT_EQ(lista.size(), 1u);
  const TTitulo& titulo = *lista[0];
  EXPECT_EQ(qv::text::Apara(titulo.SeuNumero), "SEU-123");
  EXPECT_EQ(qv::text::Apara(titulo.NumeroDocumento), "NF-123");
  EXPECT_EQ(titulo.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(titulo.ValorDocumento(), Currency::FromDouble(150.50));
  // The interest is a double and gets a tolerant comparison; the Currency amounts are compared
  // exactly.
  EXPECT_DOUBLE_EQ(titulo.ValorMoraJuros, 1.01);
  EXPECT_EQ(titulo.ValorDesconto, Currency::FromDouble(2.02));
  EXPECT_EQ(titulo.ValorAbatimento, Currency::FromDouble(3.03));
  EXPECT_EQ(titulo.ValorIOF, Currency::FromDouble(4.04));
  EXPECT_EQ(titulo.ValorPago, Currency::FromDouble(152.51));
  EXPECT_EQ(titulo.ValorRecebido, Currency::FromDouble(150.01));
  EXPECT_EQ(titulo.ValorOutrasDespesas, Currency::FromDouble(5.05));
  EXPECT_EQ(titulo.ValorOutrosCreditos, Currency::FromDouble(6.06));
  EXPECT_EQ(titulo.DataOcorrencia, Date(2025, 3, 12));
  EXPECT_EQ(titulo.DataCredito, Date(2025, 3, 13));
}

TEST_F(CredisisTest, ReturnsAndTables) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "097").Coloca(18, 18, "2").Coloca(19, 32, "11222333000181").Coloca(143, 143, "2")
      .Coloca(144, 151, "11032025");
  teste::TLinhaRetorno t(240);
  // The reasons field holds two-digit codes side by side: 0114 is read as 01 and 14. The document
  // columns 59-73 stay blank on purpose for the check on NumeroDocumento below.
  t.Coloca(1, 3, "097").Coloca(8, 8, "3").Coloca(14, 14, "T").Coloca(16, 17, "09").Coloca(52, 57, "000123")
      .Coloca(58, 58, "1").Coloca(74, 81, "10032025").Numero(82, 96, 15050).Coloca(214, 217, "0114");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 3, "097").Coloca(8, 8, "9");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + t.Linha() + "\r\n" + fim.Linha() + "\r\n"));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "09 – Baixa");
  // With no document number in the record, the title shows the digits of columns 52-57 instead.
  EXPECT_EQ(lista[0]->NumeroDocumento, "000123");
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando, (std::vector<std::string>{"Por saldo", "14-Protestado"}));

  teste::TLinhaRetorno h4(400);
  h4.Coloca(1, 9, "02RETORNO").Coloca(27, 30, "1234").Coloca(32, 39, "00012345").Coloca(41, 46, "123456")
      .Coloca(77, 79, "097").Coloca(95, 100, "110325");
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 1, "1").Coloca(63, 73, "12345600123").Coloca(81, 82, "00").Coloca(107, 108, "18")
      .Coloca(109, 110, "06").Numero(153, 165, 15050);
  teste::TLinhaRetorno sustado(400);
  sustado.Coloca(1, 1, "1").Coloca(63, 73, "12345600124").Coloca(109, 110, "97");
  teste::TLinhaRetorno fim4(400);
  fim4.Coloca(1, 1, "9");
  boletos.LerRetorno(teste::RetornoInteiro(h4.Linha() + "\r\n" + d.Linha() + "\r\n" + sustado.Linha() + "\r\n" +
                                           fim4.Linha() + "\r\n"));
  // Two titles, not three: a new read replaces those of the one before. The reference lista still
  // follows the engine's list.
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->CodigoLiquidacao, "6");
  EXPECT_EQ(lista[0]->CodigoLiquidacaoDescricao, "06-Liquidação Normal");
  EXPECT_EQ(lista[0]->NossoNumero(), "12345600123");
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, T::toRetornoProtestoSustado);
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Descricao(), "24-Sustar Protesto");
  // This limit is for the number without its agreement, while the title just read keeps all eleven
  // digits, 12345600123.
  EXPECT_EQ(boletos.Banco().TamanhoMaximoNossoNum(), 6);

  TBancoBoleto& b = boletos.Banco();
  // Codes depend on the current layout. It was c240 before the reads, yet these answers differ
  // from those after c240 is set again below, so reading the 400-column file has moved it.
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), T::toRetornoComandoRecusado);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRegistroRecusado), "03");
  // The two directions are not mirror images: 97 was read above as toRetornoProtestoSustado, yet
  // this other type is also written as 97. In the same way, 03 is written for a refused
  // registration but read as a refused command.
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoDespesasSustacaoProtesto), "97");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaSolicitada, 15), "15-Protestado");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // The same codes under CNAB 240: 3 becomes a refused registration, and write-off reason 15
  // changes its text.
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), T::toRetornoRegistroRecusado);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaSolicitada, 15), "15-Título Excluído");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 88), "Arquivo em duplicidade");
}

}  // namespace
