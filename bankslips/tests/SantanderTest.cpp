/*
 * Tests one bank's slips and files in both the 400-column and the 240-column layout, with the
 * layout set on the engine choosing number lengths, code tables and record structure. The fixture
 * fills an engine with titles, generates remittances and checks them against stored files and
 * single columns. Return files are assembled by small line builders, read back into titles and
 * also fed in damaged or foreign forms to check the refusals. A last test sends a remittance
 * through a fake bank and compares what returns with what was sent. Builder columns count from 1,
 * substr offsets from 0.
 */
#include "bankslips/bancos/BancoSantander.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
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

// The constructor leaves LayoutRemessa alone, and the tests that rely on the default get
// 400-column records. A test for the 240-column layout has to set it before it creates titles or
// generates files.
class SantanderTest : public ::testing::Test {
 protected:
  SantanderTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobSantander);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CodigoTransmissao = "123400004567890";
    boletos.Cedente().Modalidade = "101";
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Appends the title first and then fills it. SetNossoNumero checks the length against the
  // current layout, so LayoutRemessa must be set before this call; a number that is too long makes
  // the call fail. The returned reference stays usable while more titles are added, since the list
  // holds pointers.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view documento, Date vencimento, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("101");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    t.SeuNumero = "SEU-" + std::string(documento);
    t.SetVencimento(vencimento);
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "São Paulo";
    t.Sacado.UF = "SP";
    return t;
  }

  // A registration with fine, interest, discount and protest; a write-off; a registration with seven messages.
  void TresTitulos() {
    // The three amounts are 100.00, 50.25 and 1234.56, which add up to the 1384.81 expected in the
    // 400-column trailer. Protest falls 5 days after the due date, the value both layouts write as
    // days.
    TTitulo& a = Titulo("1", "NF-1001", Date(2025, 3, 10), Currency::FromInt(100));
    a.PercentualMulta = 2;
    a.DataMulta = Date(2025, 3, 11);
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.ValorDesconto = Currency::FromInt(5);
    a.DataDesconto = Date(2025, 3, 5);
    a.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
    a.SetDataProtesto(Date(2025, 3, 15));
    a.Mensagem = {"Referente a março"};
    a.RetornoWeb.DadosRet.TituloRet.TxId = "TXID0001ABCDEFGHIJKLMNOPQRSTUV";
    TTitulo& b = Titulo("2", "NF-1002", Date(2025, 3, 20), Currency::FromRaw(502500));
    b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    TTitulo& c = Titulo("10", "NF-1003", Date(2025, 4, 1), Currency::FromRaw(12345600));
    // Eight messages are more than a single record part takes, so they show how the layouts spread
    // them over their records.
    c.Mensagem = {"Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito"};
    c.Sacado.SacadoAvalista.NomeAvalista = "Maria Souza Comércio";
    c.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pJuridica;
    c.Sacado.SacadoAvalista.CNPJCPF = "11222333000181";
  }

  // Returns the file already split into records, so r[0] is the header and r.back() the trailer.
  // Tests that compare whole files call GerarRemessaStream themselves to keep the raw bytes.
  std::vector<std::string> Remessa(int numero = 1) {
    std::ostringstream saida;
    boletos.GerarRemessaStream(numero, saida);
    return Registros(saida.str());
  }

  TMotorBoleto boletos;
  // Depends on boletos being declared above it, as members are initialised in declaration order.
  TBancoBoleto& banco = boletos.Banco();
};

// The sums follow modulo 11 with weights 2 to 9 from the right, starting again at 2. For 1234567
// that is 14+18+20+20+18+14+8 = 112, remainder 2, digit 9. 991234567 adds 9x9 and 9x2 to reach
// 211, again remainder 2. Remainders 1 and 0 would give 10 and 11, and both become 0.
TEST_F(SantanderTest, NossoNumeroDigitFollowsTheLayout) {
  struct {
    TLayoutRemessa layout;
    const char* nn;
    const char* digito;
    int soma;
  } casos[] = {
      {TLayoutRemessa::c400, "1234567", "9", 112},
      {TLayoutRemessa::c240, "1234", "3", 30},
      {TLayoutRemessa::c240, "991234567", "9", 211},
      {TLayoutRemessa::c240, "6", "0", 12},   // remainder 1
      {TLayoutRemessa::c240, "0", "0", 0},    // remainder 0
  };
  for (const auto& c : casos) {
    boletos.LayoutRemessa = c.layout;
    // Runs after the layout is set, since nine digits are accepted for 240 columns and refused for
    // 400.
    TTitulo& t = Titulo(c.nn, "X", Date(2025, 3, 10), Currency::FromInt(100));
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.digito) << c.nn;
    // SomaDigitos is left over from the digit calculation just above, so this check has to follow
    // it directly. It tells apart sums that happen to end in the same digit, such as 112 and 211.
    EXPECT_EQ(banco.BancoClass().Modulo().SomaDigitos, c.soma) << c.nn;
  }
  // The bank's CNAB 400 detail registers seven digits and the digit (063-070): a longer number is refused, or
  // the slip would print a number the remittance does not register.
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(teste::Erro([&] { Titulo("991234567", "X", Date(2025, 3, 10), Currency::FromInt(100)); }),
            "Tamanho Máximo do Nosso Número é: 7");
  TTitulo& t = *boletos.ListadeBoletos()[0];
  t.SetCarteira("5");
  // Index 0 is the title of the first case, 1234567. The slip prints the number padded to 12
  // digits, a blank and the digit, and wallet 5 reads back as 101 afterwards.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "000001234567 9");
  EXPECT_EQ(t.Carteira(), "101");
  boletos.Configuracoes().WebService.VersaoDF = "V1";
  // With VersaoDF at V1 the same number is printed without the blank and the digit.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "000001234567");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/4567890");
}

TEST_F(SantanderTest, BarcodeAndLineOfWallet101) {
  boletos.Cedente().CodigoCedente = "4690";
  TTitulo& t = Titulo("6", "X", Date(2025, 3, 10), Currency::FromInt(100));
  // The order matters: the loop leaves the layout at 240 columns, and the 12-digit number created
  // after it would be refused under the seven-digit limit of the other layout.
  for (const auto layout : {TLayoutRemessa::c400, TLayoutRemessa::c240}) {
    boletos.LayoutRemessa = layout;
    // The free field is 9, the beneficiary code padded to 0004690, the 12-digit number with its
    // digit, a 0 and wallet 101. Number 6 sums to 12, remainder 1, so its digit is 0 and the block
    // ends in 60.
    EXPECT_EQ(banco.BancoClass().DefineCampoLivreCodigoBarras(t), "9000469000000000000600101");
    const std::string barras = banco.MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "0339");
    // 1016 is the due date factor: the count restarted at 1000 on 22 February 2025, and 10 March
    // is 16 days later. Ten digits of value in cents follow, 0000010000 for 100.00, and then the
    // free field.
    EXPECT_EQ(barras.substr(5), "101600000100009000469000000000000600101");
    // The check digit sits at offset 4 and is computed over the other 43 digits, so it has to be
    // cut out before it is calculated again.
    EXPECT_EQ(barras.substr(4, 1), banco.BancoClass().CalcularDigitoCodigoBarras(barras.substr(0, 4) + barras.substr(5)));
    const std::string linha = banco.MontarLinhaDigitavel(barras, &t);
    EXPECT_EQ(LinhaDigitavelParaCodigoBarras(linha), barras);
  }
  // A 12-digit number prints its digit behind a blank; the barcode carries both.
  TTitulo& longo = Titulo("123456789012", "Y", Date(2025, 3, 10), Currency::FromInt(100));
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(banco.MontarCampoNossoNumero(longo), "123456789012 3");
  // Offset 8 skips the 9 and the seven-digit beneficiary code. The digit 3 comes from a sum of
  // 272, remainder 8.
  EXPECT_EQ(banco.BancoClass().DefineCampoLivreCodigoBarras(longo).substr(8, 13), "1234567890123");
}

// Compares the whole file first and then single columns, so a difference in the bytes also points
// to the field that moved. The records are header, then detail and message record for each title,
// then trailer: r[1], r[3] and r[5] are the details.
TEST_F(SantanderTest, GoldenCnab400Remittance) {
  TresTitulos();
  std::ostringstream saida;
  boletos.NomeArqRemessa = "SANT0301.REM";
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("santander-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, three details each followed by its message record, trailer.
  ASSERT_EQ(r.size(), 8u);
  const char tipos[] = {'0', '1', '2', '1', '2', '1', '2', '9'};
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    EXPECT_EQ(r[i][0], tipos[i]) << i;
    EXPECT_EQ(r[i].substr(394, 6), "00000" + std::to_string(i + 1)) << i;
  }
  // The 15-character transmission code fills 20 columns in two ways: zeros on the left in the
  // header, zeros on the right in the detail below. Swapping them would shift the agency out of
  // columns 18-21.
  EXPECT_EQ(r[0].substr(26, 20), "00000123400004567890");
  EXPECT_EQ(r[1].substr(17, 20), "12340000456789000000");
  // Seven digits and the check digit: number 1 sums to 2, and 11 - 2 = 9.
  EXPECT_EQ(r[1].substr(62, 8), "00000019");           // nosso número and digit
  EXPECT_EQ(r[1].substr(77, 5), "40200");              // 2 % fine
  EXPECT_EQ(r[1].substr(101, 9), "110325501");         // fine date, wallet 5, registration
  EXPECT_EQ(r[1].substr(142, 8), "1234501N");          // agency of wallet 5, species DM
  EXPECT_EQ(r[1].substr(156, 4), "0600");              // protest instruction set in Instrucao1
  EXPECT_EQ(r[1].substr(381, 4), " I56");
  EXPECT_EQ(r[1].substr(391, 2), "05");                // protest 5 days after the due date
  EXPECT_EQ(r[1].substr(234, 13), "JOAO DA SILVA");
  // Text goes out in capitals without accents, so the ç of março becomes C and the stored file
  // keeps one byte per column.
  EXPECT_EQ(r[2].substr(47, 20), "01REFERENTE A MARCO ");
  EXPECT_EQ(r[3].substr(108, 2), "02");
  EXPECT_EQ(r[6].substr(47, 3), "01U");
  EXPECT_EQ(r[6].substr(99, 6), "02DOIS");
  // Message parts are 52 columns apart, a two-digit code and 50 columns of text, hence offsets 47,
  // 99 and 151 for the first three messages.
  EXPECT_EQ(r[6].substr(151, 6), "02TRES");
  // Type 9, eight records in six digits, then 138481 cents in thirteen: 100.00 + 50.25 + 1234.56.
  // The write-off's value is part of the total.
  EXPECT_EQ(r[7].substr(0, 20), "90000080000000138481");  // records and the titles' total in cents
  EXPECT_EQ(r[7].substr(20, 374), std::string(374, '0'));
  // Generating the remittance changes the title: with a protest date and no instruction given, 06
  // is stored in Instrucao1. A second run over the same list therefore starts from a title that
  // already has it.
  EXPECT_EQ(boletos.ListadeBoletos()[0]->Instrucao1, "06");
}

// Covers the two places a protest instruction can go. The first title has no protest date and
// writes 0000; the second already uses Instrucao1, so 06 goes to Instrucao2 and the first
// instruction is kept.
TEST_F(SantanderTest, Cnab400TwoTitlesTotalAndProtestInstructions) {
  TTitulo& a = Titulo("1", "A", Date(2025, 3, 10), Currency::FromInt(100));
  TTitulo& b = Titulo("2", "B", Date(2025, 3, 10), Currency::FromRaw(502500));
  b.Instrucao1 = "02";
  b.SetDataProtesto(Date(2025, 3, 15));
  const std::vector<std::string> r = Remessa();
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[1].substr(394), "000002");
  EXPECT_EQ(r[2].substr(394), "000003");
  EXPECT_EQ(r[3].substr(394), "000004");
  EXPECT_EQ(r[4].substr(394), "000005");
  // Six records, and 100.00 + 50.25 as 15025 cents.
  EXPECT_EQ(r[5].substr(0, 20), "90000060000000015025");
  EXPECT_EQ(r[5].substr(394), "000006");
  // No message lines: the message record is still written, blank.
  EXPECT_EQ(r[2].substr(49, 50), std::string(50, ' '));
  EXPECT_EQ(r[1].substr(156, 4), "0000");
  EXPECT_EQ(r[1].substr(70, 6), "000000");  // no rebate date
  EXPECT_EQ(r[3].substr(156, 4), "0206");
  EXPECT_EQ(b.Instrucao2, "06");
  // A protest 120 days after the due date does not fit the two digits: refused, nothing written.
  a.SetDataProtesto(Date(2025, 7, 8));
  // From 10 March to 8 July is 21 + 30 + 31 + 30 + 8 = 120 days, three digits for a two-column
  // field. The error names the title by its document number, A.
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "DiasDeProtesto não cabe em 2 dígitos no título A: 120");
}

// The first title takes five segments, the write-off one and the last title four. They share one
// sequence that does not restart with a title, so the segment of record r[i + 2] must carry number
// i + 1.
TEST_F(SantanderTest, GoldenCnab240RemittanceNumbersEverySegmentOnce) {
  TresTitulos();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TCedente& c = boletos.Cedente();
  c.PIX.TipoChavePIX = TPIXTipoChave::tchEmail;
  c.PIX.Chave = "pix@empresa.com.br";
  // Ten days after the second title's due date of 20 March; the P segment below writes this
  // distance as 010.
  boletos.ListadeBoletos()[1]->DataBaixa = Date(2025, 3, 30);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  EXPECT_EQ(bytes, LeArquivo("santander-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // P,Q,R,Y,S for the title with a fine; P alone for the write-off; P,Q,Y,S; one running sequence.
  const std::string segmentos = "PQRYSPPQYS";
  // The four extra records are the file header, the batch header, the batch trailer and the file
  // trailer. With ten segments that makes 14.
  ASSERT_EQ(r.size(), segmentos.size() + 4);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  for (std::size_t i = 0; i < segmentos.size(); ++i) {
    // Columns 9-13 hold the sequence in five digits and column 14 the segment letter. From the
    // tenth segment on the number has two digits, so one zero fewer is put before it.
    EXPECT_EQ(r[i + 2].substr(8, 6), (i < 9 ? "0000" : "000") + std::to_string(i + 1) + segmentos[i]) << i;
  }
  EXPECT_EQ(r[0].substr(32, 15), "123400004567890");
  EXPECT_EQ(r[0].substr(163, 3), "040");
  EXPECT_EQ(r[1].substr(13, 3), "030");
  // Agency 1234 with digit 5 takes five columns; each account block is nine digits of account and
  // the digit 6, 0000123456.
  EXPECT_EQ(r[2].substr(17, 25), "1234500001234560000123456");  // agency block, account block twice
  EXPECT_EQ(r[2].substr(44, 13), "0000000000019");
  EXPECT_EQ(r[2].substr(106, 2), "02");
  EXPECT_EQ(r[2].substr(117, 9), "111032025");                  // interest code and date
  // Read as code 1, days 05 and write-off code 2. The write-off title further down has 0, 00, 2
  // and three digits of days, 010.
  EXPECT_EQ(r[2].substr(220, 4), "1052");                       // protest in calendar days, 5; write-off code 2
  EXPECT_EQ(r[3].substr(17, 1), "1");
  EXPECT_EQ(r[3].substr(128, 8), "01310100");
  // Code 2, the date 11032025 and the rate in 15 digits with two decimals, so 2 % is 200.
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");   // fine 2 %
  EXPECT_EQ(r[4].substr(99, 17), "REFERENTE A MARCO");
  EXPECT_EQ(r[5].substr(17, 2), "03");
  // The key type 4 stands directly before the key; the transaction id follows at offset 158 with
  // its 30 characters.
  EXPECT_EQ(r[5].substr(80, 19), "4pix@empresa.com.br");
  EXPECT_EQ(r[5].substr(158, 30), "TXID0001ABCDEFGHIJKLMNOPQRSTUV");
  EXPECT_EQ(r[6].substr(17, 1), "2");
  // The title's one message went into segment R, and S leaves its 200 columns of text blank. In
  // the title with eight messages S begins with the third.
  EXPECT_EQ(r[6].substr(18, 200), std::string(200, ' '));
  EXPECT_EQ(r[7].substr(15, 2), "02");
  EXPECT_EQ(r[7].substr(117, 9), "300000000");                  // no interest
  EXPECT_EQ(r[7].substr(220, 7), "0002010");                    // written off 10 days after the due date
  // Person type 2 and the guarantor's CNPJ, filled to 15 digits with a leading zero.
  EXPECT_EQ(r[9].substr(153, 16), "2011222333000181");
  EXPECT_EQ(r[11].substr(18, 40), "TRES" + std::string(36, ' '));
  EXPECT_EQ(r[11].substr(218, 2), "  ");
  // The batch trailer counts the ten segments plus the batch's own header and trailer, 12. The
  // file trailer below adds the two file records, 14.
  EXPECT_EQ(r[12].substr(17, 6), "000012");
  EXPECT_EQ(r[13].substr(23, 6), "000014");
}

// With no fine and no PIX key a title takes the segments P, Q and S. Three titles give 9 segments,
// so the batch counts 11 records and the file 13.
TEST_F(SantanderTest, Cnab240ThreeRegistrationsCount11And13) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  for (const char* nn : {"1", "2", "3"}) Titulo(nn, nn, Date(2025, 3, 10), Currency::FromInt(100));
  const std::vector<std::string> r = Remessa();
  ASSERT_EQ(r.size(), 13u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r[static_cast<std::size_t>(i) + 2].substr(8, 6),
                                        "0000" + std::to_string(i + 1) + "PQS"[i % 3]) << i;
  EXPECT_EQ(r[11].substr(17, 6), "000011");
  EXPECT_EQ(r[12].substr(23, 6), "000013");
  // A second remittance starts its own count.
  boletos.ListadeBoletos().pop_back();
  // Two titles are left: 6 segments, 8 batch records and 10 file records. A counter kept from the
  // first run would show here as larger totals.
  const std::vector<std::string> s = Remessa(2);
  EXPECT_EQ(s[8].substr(17, 6), "000008");
  EXPECT_EQ(s[9].substr(23, 6), "000010");
}

// The layouts differ in how they treat unknown codes. With 240 columns an unknown species raises
// an error, while with 400 columns XX goes out as given.
TEST_F(SantanderTest, CodesTheBankRefuses) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& t = Titulo("1", "X", Date(2025, 3, 10), Currency::FromInt(100));
  TBancoClass& b = banco.BancoClass();
  struct {
    const char* especie;
    const char* codigo;
  } especies[] = {{"DM", "02"}, {" NP ", "12"}, {"ND", "98"}, {"17", "17"}, {"FAT", ""}, {"01", ""}};
  for (const auto& e : especies) {
    t.EspecieDoc = e.especie;
    // The first character of the expected code selects the branch: a row with a code compares it,
    // a row without one must raise the error. Blanks around a species are ignored, as in the NP
    // row, and 17 is accepted as a code already.
    if (*e.codigo)
      EXPECT_EQ(b.DefineEspecieDoc(t), e.codigo) << e.especie;
    else
      EXPECT_EQ(teste::Erro([&] { b.DefineEspecieDoc(t); }), "Espécie de documento informada incorretamente!");
  }
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  t.EspecieDoc = "BCC";
  EXPECT_EQ(b.DefineEspecieDoc(t), "19");
  t.EspecieDoc = "XX";
  EXPECT_EQ(b.DefineEspecieDoc(t), "XX");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  t.EspecieDoc = "DM";
  t.Instrucao2 = "5";
  // The title still has Instrucao2 at 5 while the species is valid again, so the refusal comes
  // from the write-off code.
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Código de Baixa/Devolução informado incorretamente!");
  t.Instrucao2 = " 3 ";
  // Blanks are ignored here as well. The result has protest code 0, days 00 and write-off code 3.
  EXPECT_EQ(b.MontarInstrucoesProtestoBaixa(t), "0003");

  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "10");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(98), T::toRemessaNaoProtestar);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  // The same kind gives 10 with 240 columns and 01, the code of a registration, with 400. Changing
  // the layout on a live engine changes the table at once.
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "01");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarValorMaximo), "49");
}

// The same number can mean different things in the two layouts: 17 is a settlement after write-off
// in one and a settlement at a notary's office in the other. Each row therefore sets its layout
// before asking.
TEST_F(SantanderTest, OccurrenceTablesFollowTheLayout) {
  TBancoClass& b = banco.BancoClass();
  struct {
    TLayoutRemessa layout;
    int codigo;
    TTipoOcorrencia tipo;
    const char* texto;
  } casos[] = {
      {TLayoutRemessa::c240, 17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liq. Após Baixa/Liq. Tít. não Registrado"},
      {TLayoutRemessa::c240, 26, T::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
      {TLayoutRemessa::c240, 51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido Pelo Sacado"},
      {TLayoutRemessa::c240, 91, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, ""},
      {TLayoutRemessa::c400, 17, T::toRetornoLiquidadoEmCartorio, "17-Liquidado em Cartório"},
      {TLayoutRemessa::c400, 37, T::toRetornoTituloDDARecusadoCIP, "37-Título DDA Recusado Pela CIP"},
      {TLayoutRemessa::c400, 6, T::toRetornoLiquidado, "06-Liquidação"},
      {TLayoutRemessa::c400, 38, T::toRetornoRecebimentoInstrucaoNaoProtestar,
       "38-Recebimento da Instrução Não Protestar"},
  };
  for (const auto& c : casos) {
    boletos.LayoutRemessa = c.layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
    // Converts the kind back and expects two digits, so 6 must return as 06.
    EXPECT_EQ(b.TipoOcorrenciaToCod(c.tipo), (c.codigo < 10 ? "0" : "") + std::to_string(c.codigo)) << c.codigo;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(c.tipo), c.texto) << c.codigo;
  }
  // A kind without a code of its own reads as an entry, as the bank's texts have it.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoEmCartorio), "02-Entrada Tít. Confirmada");
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 29),
            "Valor do desconto maior ou igual ao valor do título ");
  // Reason tables depend on the occurrence too, so a reason number has no text of its own without
  // the kind it came with.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, 90),
            "Identificador/Quantidade de Parcelas de carnê inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 88), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidadoPorConta, 9), "09-Pagamento Parcial");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 10), "");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 261), "261-VL.OUTROS INV.P.CÓD.MORA = 1(D3P)");
  // With 400 columns reasons have three digits, and one without a text under this occurrence gets
  // a general wording with the number filled up to 023.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 23), "023 - Outros Motivos");
  EXPECT_EQ(TBancoSantander::CodEspecieDocToTipo("08"), "BDP");
  EXPECT_EQ(TBancoSantander::CodEspecieDocToTipo("04"), "");
}

// A Santander CNAB 240 return: file header, segments, trailers.
class RetornoSantanderTest : public SantanderTest {
 protected:
  // Builds the file header. The first eight columns are bank 033, batch 0000 and record type 0.
  // Agency, account and tax number match the test beneficiary, which the reader compares before it
  // accepts the file.
  teste::TLinhaRetorno Header240() {
    teste::TLinhaRetorno h(240);
    h.Coloca(1, 8, "03300000").Coloca(17, 17, "2").Coloca(19, 32, "11222333000181").Coloca(33, 37, "12345")
        .Coloca(38, 46, "000012345").Coloca(47, 47, "6").Coloca(53, 61, "004567890")
        .Coloca(73, 102, "EMPRESA TESTE LTDA").Coloca(143, 151, "211032025").Coloca(158, 163, "000042");
    return h;
  }
  // Common start of a detail record: bank 033, batch 0001, type 3, then the sequence in columns
  // 9-13 and the segment letter in column 14. The other segment builders write on top of it.
  static teste::TLinhaRetorno Segmento(char s, int n) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 8, "03300013").Numero(9, 13, n).Coloca(14, 14, std::string(1, s));
    return l;
  }
  // Columns 41-53 take the 12-digit number followed by its digit. Columns 209-218 are five reason
  // codes of two digits, and amounts are in cents, so the fee of 190 is 1.90.
  static teste::TLinhaRetorno SegT(int n, std::string_view ocorrencia, std::string_view nossoNumero,
                                std::string_view motivos) {
    teste::TLinhaRetorno t = Segmento('T', n);
    t.Coloca(16, 17, ocorrencia).Coloca(41, 53, nossoNumero).Coloca(54, 54, "5").Coloca(55, 69, "NF-1001")
        .Coloca(70, 77, "10032025").Numero(78, 92, 10000).Coloca(101, 125, "SEU-1").Coloca(128, 128, "1")
        .Coloca(133, 143, "12345678909").Coloca(144, 183, "JOAO DA SILVA").Numero(194, 208, 190)
        .Coloca(209, 218, motivos);
    return t;
  }
  // Joins the lines in the order given, each with CR LF, and adds the file trailer. No batch
  // header or batch trailer is written, so these files show that the reader can do without them.
  static std::string Arquivo(const std::vector<teste::TLinhaRetorno>& linhas) {
    std::string s;
    for (const auto& l : linhas) s += l.Linha() + "\r\n";
    teste::TLinhaRetorno trailer(240);
    trailer.Coloca(1, 8, "03399999");
    return teste::RetornoInteiro(s + trailer.Linha() + "\r\n", {78, 92});
  }
};

// Segment T opens a title, and the U and Y records after it complete that same title, so the order
// of lines decides where their values land. The file has four T segments and must give four
// titles.
TEST_F(RetornoSantanderTest, Cnab240SegmentsBecomeTitlesWithReasons) {
  // This U comes before the first T and has no title to belong to. Its 999.99 must not appear in
  // any amount checked below.
  teste::TLinhaRetorno uSolto = Segmento('U', 1);
  uSolto.Numero(93, 107, 99999);
  teste::TLinhaRetorno u = Segmento('U', 3);
  u.Numero(18, 32, 33).Numero(78, 92, 10033).Numero(93, 107, 10033).Coloca(138, 145, "12032025")
      .Coloca(146, 153, "13032025");
  teste::TLinhaRetorno y = Segmento('Y', 4);
  y.Coloca(18, 19, "03").Coloca(82, 158, "pix.santander.com.br/qr/v2/cobv/9b1").Coloca(159, 193, "TXIDSANTANDER0001");
  boletos.Cedente().Cidade = "SAO PAULO";
  const std::string arquivo =
      teste::RetornoInteiro(Arquivo({Header240(), uSolto, SegT(2, "06", "0000000000011", "03        "), u, y,
                                     SegT(5, "03", "0000000000020", "080045    "), SegT(6, "09", "0000000000038", "01"),
                                     SegT(7, "51", "0000000000046", "")}),
                            {78, 92});
  EXPECT_EQ(arquivo, LeArquivo("santander-240.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 4u);
  const TTitulo& pago = *lista[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-Liquidação");
  // The last of the 13 digits is the check digit and is cut off, leaving 12.
  EXPECT_EQ(pago.NossoNumero(), "000000000001");
  EXPECT_EQ(pago.Carteira(), "005");
  EXPECT_EQ(qv::text::Apara(pago.NumeroDocumento), "NF-1001");
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromInt(100));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(19000));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1003300));  // the loose U before it is not added
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(1003300));
  // 33 cents in columns 18-32 of segment U, the difference between 100.33 received and 100.00 due.
  EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.33);
  EXPECT_EQ(pago.DataOcorrencia, Date(2025, 3, 12));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 13));
  EXPECT_EQ(pago.Sacado.Pessoa, TPessoaBoleto::pFisica);
  EXPECT_EQ(pago.Sacado.CNPJCPF, "12345678909");
  EXPECT_EQ(pago.Sacado.NomeSacado, "JOAO DA SILVA");
  EXPECT_EQ(pago.MotivoRejeicaoComando, std::vector<std::string>{"03"});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"03-No próprio banco"});
  TTitulo& comPix = *lista[0];
  EXPECT_EQ(comPix.QrCode().txId, "TXIDSANTANDER0001");
  EXPECT_NE(comPix.QrCode().emv.find("pix.santander.com.br/qr/v2/cobv/9b1"), std::string::npos);
  const TTitulo& recusado = *lista[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  // 080045 is read in pairs as 08, 00 and 45; the 00 stands for no reason and is dropped, as are
  // the blanks.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (std::vector<std::string>{"08", "45"}));
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"Nosso número inválido", "Nome do pagador não informado"}));
  EXPECT_EQ(lista[2]->OcorrenciaOriginal.Tipo, T::toRetornoBaixaAutomatica);
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"01 - Outros Motivos"});
  EXPECT_EQ(lista[3]->OcorrenciaOriginal.Tipo, T::toRetornoTituloDDAReconhecidoPagador);
  EXPECT_EQ(lista[3]->OcorrenciaOriginal.Descricao(), "51-Título DDA Reconhecido Pelo Sacado");
  EXPECT_TRUE(lista[3]->MotivoRejeicaoComando.empty());
  // The reader takes the file's beneficiary after checking it.
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "004567890");
  EXPECT_EQ(qv::text::Apara(boletos.Cedente().Nome), "EMPRESA TESTE LTDA");
  EXPECT_EQ(boletos.Cedente().Conta(), "00000012345");
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 12);
}

// The same file is read twice to compare both ways of taking the number: 12 digits by default, 13
// with LerNossoNumeroCompleto. The maximum length is 12 again afterwards, so titles created later
// are not affected.
TEST_F(RetornoSantanderTest, Cnab240FullNossoNumeroAndRefusals) {
  const std::string arquivo = Arquivo({Header240(), SegT(2, "02", "1234567890123", "")});
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.ListadeBoletos()[0]->NossoNumero(), "123456789012");
  boletos.LerNossoNumeroCompleto = true;
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.ListadeBoletos()[0]->NossoNumero(), "1234567890123");
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 12);
  EXPECT_EQ(boletos.ListadeBoletos()[0]->OcorrenciaOriginal.Descricao(), "02-Entrada Tít. Confirmada");

  // Lines of 241 characters are no CNAB 240 file.
  std::string longo;
  // One blank per record makes 241 characters, so the length matches neither layout and the reader
  // refuses the file.
  for (const auto& l : Registros(arquivo)) longo += l + " \r\n";
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(longo); }).find("Retorno de cobrança CNAB240 ou CNAB400"),
            std::string::npos);
  // Another beneficiary's file is refused before anything changes.
  boletos.Cedente().SetConta("54321");
  // The engine now holds account 54321 and the file 12345. The account is checked again after the
  // failure, to show that the file's data was not taken over.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }),
            "Agencia: 1234 \\ Conta: 00000012345 do arquivo não correspondem aos dados do Cedente!");
  EXPECT_EQ(boletos.Cedente().Conta(), "00000054321");
  // Another bank's file, handed to the reader.
  std::vector<std::string> outro = Registros(arquivo);
  outro[0].replace(0, 3, "237");
  boletos.NomeArqRetorno = "ret.txt ";
  // Calls the 240-column reader directly with records. The trailing blank in the file name is
  // removed in the message.
  EXPECT_EQ(teste::Erro([&] { banco.LerRetorno240(outro); }),
            "ret.txt não é um arquivo de retorno do banco\r\nBANCO SANTANDER");
}

// A Santander CNAB 400 return.
teste::TLinhaRetorno Header400(std::string_view banco) {
  // Builds the 400-column header. The bank number is a parameter because one test reads files of
  // bank 353 as well; the last six columns are record number 1.
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, banco)
      .Coloca(80, 94, "SANTANDER").Coloca(95, 100, "110325").Coloca(109, 117, "004567890").Coloca(392, 394, "007")
      .Numero(395, 400, 1);
  return h;
}

teste::TLinhaRetorno Detalhe400(std::string_view ocorrencia, std::string_view nossoNumero, std::string_view motivos,
                                int sequencia) {
  // The motivos text starts with a two-digit count in columns 135-136, followed by three slots of
  // three digits up to column 145. The caller passes the record number, starting at 2 since the
  // header is 1.
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 3, "102").Coloca(4, 17, "11222333000181").Coloca(18, 21, "1234").Coloca(22, 29, "00001234")
      .Coloca(38, 62, "SEU-1").Coloca(63, 69, nossoNumero).Coloca(108, 108, "5").Coloca(109, 110, ocorrencia)
      .Coloca(111, 116, "110325").Coloca(117, 126, "NF-1001").Coloca(135, 145, motivos).Coloca(147, 152, "100325")
      .Numero(153, 165, 10000).Coloca(174, 175, "01").Numero(176, 188, 190).Numero(202, 214, 150)
      .Numero(254, 266, 10200).Numero(267, 279, 50).Coloca(294, 294, "N").Coloca(296, 301, "120325")
      .Coloca(302, 337, "JOAO DA SILVA").Coloca(384, 385, "56").Numero(395, 400, sequencia);
  return d;
}

// The trailer's record number is the details plus header and trailer, 4 for two details.
std::string Arquivo400(std::string_view banco, const std::vector<teste::TLinhaRetorno>& detalhes) {
  std::string s = Header400(banco).Linha() + "\r\n";
  for (const auto& d : detalhes) s += d.Linha() + "\r\n";
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 7, "9201033").Numero(395, 400, static_cast<long long>(detalhes.size()) + 2);
  return teste::RetornoInteiro(s + t.Linha() + "\r\n");
}

TEST_F(SantanderTest, Cnab400ReturnReadsReasonsBehindACount) {
  const std::string arquivo = teste::RetornoInteiro(
      Arquivo400("033", {Detalhe400("03", "0000001", "01001   092", 2), Detalhe400("06", "0000002", "00001", 3)}),
      {78, 92});
  EXPECT_EQ(arquivo, LeArquivo("santander-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 7);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  // This date comes from the file header, 11 March, while each title has its own credit date of 12
  // March.
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  const TTitulo& recusado = *lista[0];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Descricao(), "03-Entrada Tít. Rejeitada");
  // In 01001   092 the count is 01, the slots are 001, blank and 092. Both filled slots are read
  // although the count is 1: the count only switches reading on, and blank slots are skipped.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (std::vector<std::string>{"001", "092"}));
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"001-NOSSO NÚMERO NÃO NUMÉRICO", "092-NOSSO NÚMERO JÁ CADASTRADO"}));
  const TTitulo& pago = *lista[1];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_TRUE(pago.MotivoRejeicaoComando.empty());  // a count of 0 reads no reasons
  EXPECT_EQ(pago.NossoNumero(), "0000002");  // the seven digits of 063-069
  EXPECT_EQ(pago.Carteira(), "005");
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromInt(100));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromInt(102));
  // Two fields are added together: 150 cents from columns 202-214 and 50 cents from columns
  // 267-279.
  EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 2.0);
  EXPECT_EQ(pago.EspecieDoc, "DM");
  EXPECT_EQ(pago.Aceite, TAceiteTitulo::atNao);
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(qv::text::Apara(pago.Sacado.NomeSacado), "JOAO DA SILVA");
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "004567890");
  // Columns 22-29 hold 00001234, and the last account digit, 5, comes from column 384.
  EXPECT_EQ(boletos.Cedente().Conta(), "00000012345");

  // Files of Santander's other number are read too; another bank's are refused.
  std::vector<std::string> linhas = Registros(Arquivo400("353", {Detalhe400("02", "0000003", "", 2)}));
  banco.LerRetorno400(linhas);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  linhas[0].replace(76, 3, "341");
  EXPECT_EQ(teste::Erro([&] { banco.LerRetorno400(linhas); }), "não é um arquivo de retorno do BANCO SANTANDER");
  // A header alone has no record of type 9, so a file cut off in transfer is reported with its
  // last line instead of being read as an empty return.
  EXPECT_EQ(teste::Erro([&] { banco.LerRetorno400({Header400("033").Linha()}); }),
            "Arquivo de retorno incompleto: o arquivo termina na linha 1 sem o trailer (registro 9)");
  boletos.Cedente().SetCNPJCPF("11444777000161");
  // The engine's tax number now differs from the one in the details, 11222333000181, and the whole
  // file is refused.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Arquivo400("033", {Detalhe400("02", "1", "", 2)})); }),
            "CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!");
}

// Tells the fake bank where fields sit in the remittance and where to put them in the return. The
// number takes its seven digits from columns 63-69, without the digit in 70. Reasons point to the
// count in columns 135-136.
teste::TMapaBanco400 MapaSantander400() {
  teste::TMapaBanco400 m;
  m.numero = "033";
  m.nome = "SANTANDER";
  m.remessa.nossoNumero = {63, 69};
  m.remessa.seuNumero = {38, 62};
  m.remessa.numeroDocumento = {111, 120};
  m.remessa.vencimento = {121, 126};
  m.remessa.valor = {127, 139};
  m.remessa.carteira = {108, 108};
  m.retorno.nossoNumero = {63, 69};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {153, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.dataCredito = {296, 301};
  m.retorno.carteira = {108, 108};
  m.retorno.agencia = {18, 21};
  m.retorno.conta = {22, 29};
  m.retorno.contaDigito = {385, 385};
  m.retorno.motivos = {135, 136};
  return m;
}

// Writes with one engine and reads with another, so no value can pass the check by still being in
// memory. Numbers, amounts and dates have to travel through the file's columns.
TEST_F(SantanderTest, RoundTripThroughTheFakeBank) {
  TresTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string pagos = teste::RetornoDaRemessa400(saida.str(), MapaSantander400(), "06", Date(2025, 3, 12));
  TMotorBoleto leitor;
  leitor.Banco().SetTipoCobranca(TTipoCobranca::cobSantander);
  // The fake bank writes no beneficiary of its own: the reader takes the file's.
  leitor.LeCedenteRetorno = true;
  leitor.LerRetorno(pagos);
  const auto& lista = leitor.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const TTitulo& enviado = *boletos.ListadeBoletos()[i];
    const TTitulo& lido = *lista[i];
    EXPECT_EQ(lido.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado) << i;
    EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero()) << i;
    EXPECT_EQ(lido.ValorDocumento(), enviado.ValorDocumento()) << i;
    // The fake bank settles each title at its document value, so the amount received equals the
    // amount sent, the write-off included.
    EXPECT_EQ(lido.ValorRecebido, enviado.ValorDocumento()) << i;
    EXPECT_EQ(lido.Vencimento(), enviado.Vencimento()) << i;
    EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero) << i;
    EXPECT_EQ(lido.DataCredito, Date(2025, 3, 12)) << i;
  }
  // The same remittance answered with occurrence 02. The reader replaces its list, so three titles
  // remain instead of six.
  leitor.LerRetorno(teste::RetornoDaRemessa400(saida.str(), MapaSantander400(), "02", Date(2025, 3, 11)));
  ASSERT_EQ(leitor.ListadeBoletos().size(), 3u);
  EXPECT_EQ(leitor.ListadeBoletos()[2]->OcorrenciaOriginal.Descricao(), "02-Entrada Tít. Confirmada");
}

}  // namespace
