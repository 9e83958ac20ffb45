/*
 * Checks Banrisul's part of the slip engine from key digits to files: barcode and printed fields,
 * remittances in CNAB 400 and CNAB 240, and the reading of returns. The fixture holds one engine
 * with a fixed beneficiary and file date; tests add titles to its list, generate a file, compare
 * it with a stored one and then check single columns, so that a mismatch points to its field.
 * Returns are built column by column or derived from a remittance by the fake bank, then read into
 * titles. Offsets passed to substr count from 0 while layout columns count from 1: substr(62, 10)
 * is columns 63 to 72.
 */
#include "bankslips/bancos/Banrisul.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/ASBACE.h"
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

// The first digit is a modulo 10 with weights 2 and 1 from the right; the second is a modulo 11
// over the key followed by the first digit, with weights from 2 up. For 00000001, 1 x 2 = 2 gives
// 8; then 8 x 2 + 1 x 3 = 19 leaves 8, and 11 - 8 = 3, hence "83".
TEST(ChaveASBACETest, DigitsOfTheKey) {
  // The long case is the key of the barcode test below: product 2, a 1, agency 1234, code 4567890,
  // nosso número 00000001 and 40. Its digits, 61, are the last two of that barcode.
  struct {
    const char* chave;
    const char* digitos;
  } casos[] = {
      {"00000001", "83"},
      // Modulo 10 gives 6; the modulo-11 remainder of 1 raises it to 7 and the second digit is weighed again.
      {"00000016", "78"},
      // Modulo 10 gives 9; raised, it wraps to 0.
      {"00000265", "06"},
      {"21123445678900000000140", "61"},
  };
  for (const auto& c : casos) EXPECT_EQ(CalculaDigitosChaveASBACE(c.chave), c.digitos) << c.chave;
  // A blank inside the key must stop the calculation rather than be weighed as a zero, and the
  // message quotes the key so the bad field can be found.
  EXPECT_EQ(teste::Erro([] { CalculaDigitosChaveASBACE("0000 001"); }),
            "Chave ASBACE com caracteres que não são dígitos: \"0000 001\"");
  // teste::Erro answers "(nenhum)" when nothing is thrown, so this asks only that an empty key be
  // refused and leaves the wording of the message free.
  EXPECT_NE(teste::Erro([] { CalculaDigitosChaveASBACE(""); }), "(nenhum)");
}

// The beneficiary of these tests: agency 1234, code 456789012 (seven digits and the bank's two).
class BanrisulTest : public ::testing::Test {
 protected:
  BanrisulTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBanrisul);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CodigoCedente = "456789012";
    // The file date is pinned because the headers carry it; with the day's date the stored files
    // would match on one day only.
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // The title belongs to the engine's list, which holds its titles by pointer, so a test can keep
  // this reference while it adds others. It is gone once LimparTitulos empties the list.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view documento, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("1");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    // The prefix keeps this number different from the document number, so a swap of their two
    // columns would change the file.
    t.SeuNumero = "SEU-" + std::string(documento);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.DataProcessamento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Porto Alegre";
    t.Sacado.UF = "RS";
    return t;
  }

  // A title with protest, interest and a fine; a write-off; a plain title whose user instruction gives way.
  void TresTitulos() {
    TTitulo& a = Titulo("1", "NF-1001", Currency::FromInt(100));
    // Five days after the due date of 10 March; the files carry the distance in days, "05", not
    // this date.
    a.SetDataProtesto(Date(2025, 3, 15));
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.PercentualMulta = 2;
    a.DataMulta = Date(2025, 3, 11);
    a.ValorDesconto = Currency::FromInt(5);
    a.DataDesconto = Date(2025, 3, 5);
    a.Mensagem = {"Referente a março"};
    // Raw currency values count ten-thousandths: 502500 is 50.25, and goes into the files as 5025
    // cents.
    TTitulo& b = Titulo("2", "NF-1002", Currency::FromRaw(502500));
    b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    b.DataBaixa = Date(2025, 3, 20);
    // Number 265 is the key whose first digit wraps from 9 to 0, so the files carry that edge case
    // too, with the digits 06.
    TTitulo& c = Titulo("265", "NF-1003", Currency::FromRaw(12345600));
    // The remittance must replace this instruction with its own; the CNAB 400 test looks for "23"
    // both in the record and in the title.
    c.Instrucao1 = "05";
    c.DataDocumento = Date();
    c.CaracTitulo = TCaracTitulo::tcDescontada;
  }

  // This must stay above banco: members are initialised in the order of declaration, and banco
  // binds to the bank that this engine holds.
  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BanrisulTest, BarcodeLineAndPrintedFields) {
  TTitulo& t = Titulo("1", "X", Currency::FromInt(100));
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "00000001.83");
  const std::string barras = banco.MontarCodigoBarras(t);
  // After 041, currency 9 and check digit 8 come the due factor 1016, the value 0000010000 and the
  // 25-digit free field. The factor began again at 1000 on 22 February 2025, and 10 March is 16
  // days later.
  EXPECT_EQ(barras, "04198101600000100002112344567890000000014061");
  // The free field starts at offset 19, and product (1), the 1, agency (4) and code (7) fill its
  // first 13 digits, so the nosso número comes next.
  EXPECT_EQ(barras.substr(19 + 13, 8), "00000001");
  const std::string linha = banco.MontarLinhaDigitavel(barras, &t);
  // Turning the typed line back into a barcode checks that regrouping the digits and adding the
  // field check digits lost nothing.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(linha), barras);
  // The older layout prints the agency with its digit and cuts the nine-digit code as 456789, 0
  // and 12.
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/456789.0.12");
  EXPECT_EQ(banco.OrientacoesBanco(),
            std::vector<std::string>{"SAC BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200"});

  // The bank issuing the slip is product 1.
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  EXPECT_EQ(banco.BancoClass().DefineCampoLivreCodigoBarras(t).substr(0, 2), "11");
  // Put back so that the barcodes below start their free field with product 2 again.
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;

  // In the newer layout a 13-character code gives its characters 5 to 11 and is printed as it stands.
  banco.SetLayoutVersaoArquivo(103);
  boletos.Cedente().CodigoCedente = "0000678901299";
  // Characters 5 to 11 of 0000678901299 are 6789012, which take the place of 4567890 in the free
  // field; the key digits become 49 and the barcode's check digit 4.
  EXPECT_EQ(banco.MontarCodigoBarras(t), "04194101600000100002112346789012000000014049");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "0000678901299");
  boletos.Cedente().CodigoCedente = "456789012";
  // With nine digits the newer layout prints agency and code run together, 13 characters like the
  // longer code.
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234456789012");

  // A key that is not 25 digits never reaches a slip.
  boletos.Cedente().SetAgencia("12A4");
  EXPECT_NE(teste::Erro([&] { banco.MontarCodigoBarras(t); }), "(nenhum)");
}

TEST_F(BanrisulTest, GoldenCnab400Remittance) {
  TresTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  // The whole file is compared first; the checks below repeat its telling columns so that a change
  // can be traced to one field.
  EXPECT_EQ(bytes, LeArquivo("banrisul-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // A header, three details and a trailer. This is an ASSERT because the indexes below would run
  // past the end of a shorter list.
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    EXPECT_EQ(r[i].substr(394), "00000" + std::to_string(i + 1)) << i;
  }
  // The 13 columns of the beneficiary are agency 1234 followed by code 456789012, the same form
  // the return header is checked against.
  EXPECT_EQ(r[0].substr(26, 13), "1234456789012");
  EXPECT_EQ(r[0].substr(76, 11), "041BANRISUL");
  const std::string& a = r[1];
  EXPECT_EQ(a.substr(62, 10), "0000000183");
  // Only ASCII letters are upper-cased: "março" keeps its ç (Windows-1252 0xE7).
  EXPECT_EQ(a.substr(72, 17), "REFERENTE A MARCO");
  EXPECT_EQ(a.substr(156, 4), "0918");  // protest instruction and the fine's
  // The daily interest of 0.33 goes as 33 cents, padded with zeros to 13 columns.
  EXPECT_EQ(a.substr(160, 13), "0000000000033");
  EXPECT_EQ(a.substr(321, 5), "02001");  // fine 2.0 %, interest from 1 day after the due date
  EXPECT_EQ(a.substr(326, 8), "01310100");
  EXPECT_EQ(a.substr(369, 2), "05");
  const std::string& b = r[2];
  EXPECT_EQ(b.substr(108, 2), "02");
  // A write-off uses the instruction columns for its own code, 15, and the days column below for
  // its delay: 20 March less 10 March is 10.
  EXPECT_EQ(b.substr(156, 2), "15");
  EXPECT_EQ(b.substr(369, 2), "10");
  EXPECT_EQ(b.substr(161, 12), std::string(12, ' '));  // no interest: blanks
  // Without protest or write-off the instruction is "23" whatever the user set; an unset date is day zero.
  const std::string& c = r[3];
  EXPECT_EQ(c.substr(156, 2), "23");
  // Day zero of the date type is 30 December 1899, written as day, month and two-digit year.
  EXPECT_EQ(c.substr(150, 6), "301299");
  EXPECT_EQ(c.substr(107, 1), "F");
  EXPECT_EQ(c.substr(369, 2), "  ");
  // Generating changes the title itself: the instruction "05" set by the user is overwritten, so
  // code that reads the title after a remittance sees "23".
  EXPECT_EQ(boletos.ListadeBoletos()[2]->Instrucao1, "23");
  EXPECT_EQ(r[4].substr(27, 13), "0000000138481");  // 100.00 + 50.25 + 1,234.56

  // A second remittance totals only its own titles.
  boletos.LimparTitulos();
  Titulo("7", "NF-7", Currency::FromInt(10));
  const std::vector<std::string> outra = boletos.GerarLinhasRemessa(2);
  // The total is 1000 cents, the 10.00 of the one new title; a sum carried over from the first
  // remittance would add 138481.
  EXPECT_EQ(outra.back().substr(27, 13), "0000000001000");
}

TEST_F(BanrisulTest, GoldenCnab240Remittance) {
  TresTitulos();
  // The layout is switched after the titles are made, so both formats are written from the same
  // three titles.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // The time is patched by position, so the file must first be known to reach past columns 152 to
  // 157.
  ASSERT_GT(bytes.size(), 157u);
  bytes.replace(151, 6, "000000");  // the header's time of writing is the clock's
  EXPECT_EQ(bytes, LeArquivo("banrisul-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File and lot headers; P, Q, R (fine); P, Q; P, Q; lot and file trailers.
  ASSERT_EQ(r.size(), 11u);
  // One letter for each segment of the lot in order: the first title has P, Q and R, the other two
  // only P and Q. Two headers come before them, hence the i + 2 below.
  const char* segmentos = "PQRPQPQ";
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(r[i + 2].substr(8, 6), "0000" + std::to_string(i + 1) + segmentos[i]) << i;
  EXPECT_EQ(r[2].substr(37, 10), "0000000183");
  // Code 1, the date 11032025 and 33 cents in 15 columns: interest as an amount per day.
  EXPECT_EQ(r[2].substr(117, 24), "111032025000000000000033");
  EXPECT_EQ(r[2].substr(220, 7), "105    ");  // protest in 5 days, no write-off
  EXPECT_EQ(r[5].substr(220, 7), "0001010");  // written off 10 days after the due date
  // Code 2, the date and 200, which is the fine of 2.00 per cent with two decimals.
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");
  // The third title is the discounted one, and its P segment shows that in the wallet column.
  EXPECT_EQ(r[7].substr(57, 1), "4");
  // The lot's records written (its header, seven segments, its trailer); three titles.
  EXPECT_EQ(r[9].substr(17, 12), "000009000003");
  // The same 138481 cents as in the CNAB 400 trailer, here in 17 columns.
  EXPECT_EQ(r[9].substr(29, 17), "00000000000138481");
  // The file's count takes in all 11 records, its own header and trailer too, where the lot's
  // stops at 9.
  EXPECT_EQ(r[10].substr(23, 6), "000011");

  // Without a fine a title has no R segment.
  boletos.ListadeBoletos()[0]->PercentualMulta = 0;
  const std::vector<std::string> semMulta = boletos.GerarLinhasRemessa(2);
  // The lot's count drops from 9 to 8 with the R segment gone. It is read from the last element
  // returned, which therefore begins with the lot trailer.
  EXPECT_EQ(semMulta.back().substr(17, 6), "000008");
}

// Banrisul's CNAB 240 after file layout 102 (here 103, lot layout 060): the lot header has blanks at 12-13 and
// 200-207 and the name on the left; segment P carries "1" at 60, the distribution at 62, the wallet's contract
// at 230-239 and "1" at 240; segment R ends in FEBRABAN's zeros and blanks.
TEST_F(BanrisulTest, GoldenCnab240RemittanceOfTheNewerLayout) {
  TresTitulos();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // File and lot layouts are set separately: the first drives the newer fields, and the tests of
  // the lot header and lot trailer depend on the second as well.
  banco.SetLayoutVersaoArquivo(103);
  banco.SetLayoutVersaoLote(60);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  ASSERT_GT(bytes.size(), 157u);
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("banrisul-240-103.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 11u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  EXPECT_EQ(r[0].substr(163, 3), "103");
  // Operation R, service 01, two blanks and the lot layout, which the setter took as 60 and the
  // file writes in three digits.
  EXPECT_EQ(r[1].substr(8, 8), "R01  060");
  EXPECT_EQ(r[1].substr(73, 30), "EMPRESA TESTE LTDA            ");
  EXPECT_EQ(r[1].substr(191, 16), "10032025        ");
  // The beneficiary issues and distributes its slips.
  EXPECT_EQ(r[2].substr(59, 3), "122");
  // The contract is 0000805076 and the closing "1" is column 240. The discounted title below
  // carries another contract, 0000603015, because the contract follows the wallet.
  EXPECT_EQ(r[2].substr(229, 11), "00008050761");
  EXPECT_EQ(r[7].substr(229, 11), "00006030151");
  EXPECT_EQ(r[4].substr(179, 61), std::string(20, ' ') + std::string(16, '0') + " " + std::string(12, '0') + "  0" +
                                      std::string(9, ' '));
  // Lot layouts after 059 close the lot with FEBRABAN's trailer.
  EXPECT_EQ(r[9].substr(46, 194), std::string(69, '0') + std::string(125, ' '));
}

TEST_F(BanrisulTest, Cnab240RefusesAnUnknownWriteOffCodeAndStartsAfreshAfterIt) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& a = Titulo("1", "NF-1", Currency::FromInt(100));
  a.PercentualMulta = 2;
  TTitulo& b = Titulo("2", "NF-2", Currency::FromInt(100));
  // The second title carries the bad code so that the first has already been written, with its R
  // segment, when the error comes.
  b.Instrucao2 = "7";
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "Código de Baixa/Devolução informado incorretamente!");
  b.Instrucao2.clear();
  // The R segment of the failed remittance is not counted in this one.
  EXPECT_EQ(boletos.GerarLinhasRemessa(2).back().substr(17, 6), "000007");
}

// The bank's CNAB 400 return columns, for the fake bank.
const teste::TMapaBanco400& MapaBanrisul400() {
  // Columns are counted from 1 and include both ends. The map is built on first use and lives
  // until the program ends, so the returned reference stays valid.
  static const teste::TMapaBanco400 mapa = [] {
    teste::TMapaBanco400 m;
    m.numero = "041";
    m.nome = "BANRISUL";
    m.remessa.nossoNumero = {63, 72};
    m.remessa.seuNumero = {38, 62};
    m.remessa.numeroDocumento = {111, 120};
    m.remessa.vencimento = {121, 126};
    m.remessa.valor = {127, 139};
    m.remessa.carteira = {108, 108};
    m.retorno.nossoNumero = {63, 72};
    m.retorno.seuNumero = {38, 62};
    // In the return the document number sits at 117 to 126, not at 111 as in the remittance,
    // because the date of the occurrence takes columns 111 to 116.
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    m.retorno.valorPago = {254, 266};
    m.retorno.dataCredito = {296, 301};
    m.retorno.carteira = {108, 108};
    m.retorno.agencia = {18, 22};
    m.retorno.conta = {23, 29};
    m.retorno.contaDigito = {30, 30};
    m.retorno.motivos = {383, 392};
    return m;
  }();
  return mapa;
}

TEST_F(BanrisulTest, RoundTripToSettled) {
  TresTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  // The fake bank answers the three titles with code 06, paid, on 12 March, the written-off one
  // included.
  const std::string retorno =
      teste::RetornoInteiro(teste::RetornoDaRemessa400(saida.str(), MapaBanrisul400(), "06", Date(2025, 3, 12)));
  EXPECT_EQ(retorno, LeArquivo("banrisul-400.ret"));
  // A second engine reads the file, so what it shows can come only from the return and the
  // beneficiary set here, not from the titles that were sent.
  TMotorBoleto lido;
  lido.Banco().SetTipoCobranca(TTipoCobranca::cobBanrisul);
  teste::BeneficiarioTeste(lido);
  lido.Cedente().CodigoCedente = "456789012";
  lido.LerRetorno(retorno);
  const auto& lista = lido.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  const TTitulo& t = *lista[1];
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  // The title read keeps all ten columns: number 00000002 and its digits 64.
  EXPECT_EQ(t.NossoNumero(), "0000000264");
  EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), "NF-1002");
  EXPECT_EQ(t.ValorRecebido, Currency::FromRaw(502500));
  EXPECT_EQ(t.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(lido.Cedente().Conta(), "000456789012");
  EXPECT_TRUE(lido.Cedente().ContaDigito.empty());
  // The bank's own nosso-número size comes back after the read.
  EXPECT_EQ(lido.Banco().TamanhoMaximoNossoNum(), 8);
}

TEST_F(BanrisulTest, Cnab400ReturnHeaderAndReasons) {
  // Builds a three-line return in which only the beneficiary, the occurrence and its reasons vary,
  // so each case below differs in those fields alone.
  const auto arquivo = [](std::string_view contaHeader, std::string_view ocorrencia, std::string_view motivos) {
    teste::TLinhaRetorno h(400);
    h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(27, 39, contaHeader).Coloca(47, 76, "EMPRESA TESTE LTDA")
        .Coloca(77, 87, "041BANRISUL").Coloca(95, 100, "110325").Coloca(386, 394, "000000042").Numero(395, 400, 1);
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 1, "1").Coloca(63, 72, "0000000183").Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325")
        .Coloca(147, 152, "000000").Coloca(383, 392, motivos).Numero(395, 400, 2);
    teste::TLinhaRetorno t(400);
    t.Coloca(1, 1, "9").Numero(395, 400, 3);
    return h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n";
  };
  boletos.LerRetorno(arquivo("1234456789012", "03", "0102  37XY"));
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  // The date in the header, 11 March, replaces the 10 March set by the fixture.
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& t = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  // A due date of zeros is read as no date, not refused as an invalid one.
  EXPECT_TRUE(t.Vencimento().IsZero());
  // The ten columns are read as pairs and the blank pair is dropped, so 01, 02, 37 and XY remain;
  // XY, which is not a number, is described as reason 00 below.
  EXPECT_EQ(t.MotivoRejeicaoComando, (std::vector<std::string>{"01", "02", "37", "XY"}));
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"01-Código do Banco inválido",
                                      "02-Agência/Conta/Número de controle - Inválido cobrança partilhada",
                                      "37-Código para protesto inválido - rejeita o título se o campo for diferente "
                                      "de branco,0,1 ou 3",
                                      "00 - Outros Motivos"}));

  // A header whose agency and account digits number 12 is re-cut: a three-digit agency and nine-digit account.
  boletos.Cedente().SetAgencia("0123");
  boletos.Cedente().CodigoCedente = "123456789";
  // The text has 12 digits and a blank: cut 4 and 9 it would give agency 1231, cut 3 and 9 it
  // gives 123 and 123456789, which match the beneficiary.
  boletos.LerRetorno(arquivo("123123456789 ", "06", ""));
  EXPECT_EQ(boletos.Cedente().Agencia(), "0123");
  EXPECT_EQ(boletos.Cedente().Conta(), "000123456789");
  // The title at index 0 has no reasons although the one from the first read had four, so a new
  // read replaces the list.
  EXPECT_TRUE(boletos.ListadeBoletos()[0]->MotivoRejeicaoComando.empty());

  // The same header now meets another code, and the file is refused instead of being credited to
  // the wrong beneficiary.
  boletos.Cedente().CodigoCedente = "999999999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo("123123456789 ", "06", "")); }),
            "Agência\\Conta do arquivo inválido");
}

TEST_F(BanrisulTest, Cnab240ReturnSegmentsTAndU) {
  // The file, lot and credit dates are the 11th, 12th and 13th of March, all different, so a date
  // taken from the wrong record or column fails a check.
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "041").Coloca(18, 18, "2").Coloca(73, 102, "EMPRESA TESTE LTDA").Coloca(143, 151, "211032025")
      .Coloca(158, 163, "000042");
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 9, "041000111").Coloca(20, 33, "11222333000181").Coloca(54, 58, "01234").Coloca(60, 71, "000000012345")
      .Coloca(72, 72, "6").Coloca(200, 207, "12032025");
  // The nosso número gets eight characters in a field of ten, and the read title must hold just
  // those eight, without the blanks.
  const auto t = [](std::string_view ocorrencia, std::string_view nn, std::string_view motivos) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 8, "04100013").Coloca(14, 14, "T").Coloca(16, 17, ocorrencia).Coloca(38, 47, nn).Coloca(58, 58, "1")
        .Coloca(59, 73, "NF-1001").Coloca(74, 81, "10032025").Numero(82, 96, 10000).Coloca(133, 133, "1")
        .Coloca(134, 148, "000012345678909").Coloca(149, 188, "JOAO DA SILVA").Numero(199, 213, 190)
        .Coloca(214, 223, motivos);
    return l.Linha();
  };
  // Both titles share this U segment; it names no title, so its values go to the T segment read
  // just before it.
  teste::TLinhaRetorno u(240);
  u.Coloca(1, 8, "04100013").Coloca(14, 14, "U").Numero(78, 92, 10033).Numero(93, 107, 10033)
      .Coloca(138, 145, "12032025").Coloca(146, 153, "13032025");
  teste::TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "04199999");
  const std::string arquivo = teste::RetornoInteiro(
      h.Linha() + "\r\n" + lote.Linha() + "\r\n" + t("AB", "00000001", "") + "\r\n" + u.Linha() + "\r\n" +
      t("09", "00000002", "AA00") + "\r\n" + u.Linha() + "\r\n" + trailer.Linha() + "\r\n" + trailer.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("banrisul-240.ret"));
  // No layout is set beforehand: the fixture's engine reads CNAB 240 here and CNAB 400 in the test
  // above, going by the file.
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  const TTitulo& transito = *lista[0];
  EXPECT_EQ(transito.OcorrenciaOriginal.Tipo, T::toRetornoEmTransito);
  EXPECT_EQ(transito.OcorrenciaOriginal.CodigoBanco(), "999");
  EXPECT_EQ(transito.OcorrenciaOriginal.Descricao(), "AB – Cobrança a Creditar (em trânsito)*");
  EXPECT_EQ(transito.NossoNumero(), "00000001");
  EXPECT_EQ(transito.Sacado.CNPJCPF, "12345678909");
  // The U segment's 10033 cents are 100.33, or 1003300 in raw ten-thousandths.
  EXPECT_EQ(transito.ValorPago, Currency::FromRaw(1003300));
  EXPECT_EQ(transito.DataCredito, Date(2025, 3, 13));
  const TTitulo& baixado = *lista[1];
  EXPECT_EQ(baixado.OcorrenciaOriginal.Tipo, T::toRetornoBaixado);
  EXPECT_EQ(baixado.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"Baixa por pagamento", "00 - Outros Motivos"}));
  EXPECT_EQ(boletos.Cedente().Conta(), "000000012345");

  // Another bank's file, and a beneficiary the file does not name.
  boletos.NomeArqRetorno = "ret.txt";
  // The bank class is called directly with lines already split, which reaches its own check of the
  // bank number in the first three columns.
  TBancoClass& b = banco.BancoClass();
  std::vector<std::string> outro = {std::string("237") + std::string(237, ' ')};
  EXPECT_EQ(teste::Erro([&] { b.LerRetorno240(outro); }), "\"ret.txt\" não é um arquivo de retorno do(a) BANRISUL");
  // The lot header still names the other document, so the same file that was read above is now
  // refused.
  boletos.Cedente().SetCNPJCPF("11444777000161");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }),
            "Não foi possível realizar a leitura do arquivo de retorno \"ret.txt\" do(a) BANRISUL");
}

TEST_F(BanrisulTest, CodeTablesFollowTheLayout) {
  TBancoClass& b = banco.BancoClass();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // Code 9 is a write-off in CNAB 240 but falls among other occurrences in CNAB 400 below: the
  // tables are chosen by LayoutRemessa at the time of the call.
  EXPECT_EQ(b.CodOcorrenciaToTipo(9), T::toRetornoBaixado);
  // Code 07 reads as a partial payment, but that kind has no code of its own to give back.
  EXPECT_EQ(b.CodOcorrenciaToTipo(7), T::toRetornoLiquidadoParcialmente);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoParcialmente), "02–Entrada Confirmada");
  // Code 06 has a kind that maps both ways, unlike the partial payment above, which falls back to
  // the text of code 02.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidado), "06–Liquidação");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoSaldoRestante), "02–Entrada Confirmada");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.CodOcorrenciaToTipo(9), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(8), T::toRetornoLiquidadoSaldoRestante);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoPagadorDDA), "47");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRegistroConfirmado), "02–Confirmação de entrada");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoEmTransito), "Outras ocorrências");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(16), T::toRemessaAlterarNumeroDiasProtesto);
  // A remittance code without an entry of its own falls back to plain registration.
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(12), T::toRemessaRegistrar);
  // A reason has meaning only together with its occurrence: AA is a payment under a write-off and
  // a form's fee under a debit of fees. These cases run with the CNAB 400 layout set above.
  struct {
    T tipo;
    const char* codigo;
    const char* texto;
  } motivos[] = {
      {T::toRetornoBaixado, "AA", "Baixa por pagamento"},
      {T::toRetornoBaixado, "00", "00 - Outros Motivos"},
      {T::toRetornoBaixado, "12", "Decurso prazo - cliente"},
      {T::toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
      {T::toRetornoDebitoTarifas, "11", "Reservado"},
      {T::toRetornoLiquidado, "8", "Em Cartório"},
      {T::toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
      {T::toRetornoTituloEmSer, "70", "Título não selecionado por erro no CNPJ/CPF ou endereço"},
      {T::toRetornoInstrucaoRejeitada, "86", "86-Seu número inválido (para retorno de alteração)"},
      {T::toRetornoRegistroRecusado, "48", "48-CEP inválido"},
      // 03 is a standard reason the bank does not use.
      {T::toRetornoRegistroRecusado, "03", "03 - Outros Motivos"},
      {T::toRetornoVencimentoAlterado, "01", "01 - Outros Motivos"},
  };
  for (const auto& m : motivos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto) << m.codigo;
}

}  // namespace
