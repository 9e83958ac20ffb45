/*
 * Drives the engine with Sicoob (bank 756) selected and checks what it writes and reads: check
 * digit, barcode, CNAB 400 and 240 remittances, returns and code tables. The fixture holds one
 * engine with a fixed beneficiary and file date, and titles pile up in its list in creation order,
 * so tests find them by index. Remittance tests compare the whole output with a stored file and
 * then check single fields by zero-based offset. Return tests build lines by one-based columns,
 * read them into the same engine and check the titles, or the error when the beneficiary differs.
 * The last test joins both directions through a simulated bank and a second engine.
 */
#include "bankslips/bancos/Bancoob.h"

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

class BancoobTest : public ::testing::Test {
 protected:
  // The bank is chosen before the beneficiary is filled in, because BeneficiarioTeste asks the
  // current bank for its agency length and cuts "1234" to fit. The file date is fixed so that the
  // remittance bytes can be compared with a stored file.
  BancoobTest() {
    banco.SetTipoCobranca(TTipoCobranca::cobBancoob);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().Modalidade = "01";
    boletos.Cedente().Convenio = "123456";
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Appends a title to the engine's list on each call and returns a reference into it, so a test
  // that calls this in a loop keeps all the earlier titles. City and state are set here because
  // PagadorTeste leaves them out. The instalment is left at its default, which the layouts write
  // as 1.
  TTitulo& Titulo(std::string_view nossoNumero, std::string_view documento, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("1");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    t.SeuNumero = "SEU-" + std::string(documento);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "São Paulo";
    t.Sacado.UF = "SP";
    return t;
  }

  // A registration with fine, interest, discount and protest; a write-off; a registration with messages.
  void TresTitulos() {
    // The fine and interest start on 11 March, the day after the due date, while the discount ends
    // on 5 March, before it.
    TTitulo& a = Titulo("1", "NF-1001", Currency::FromInt(100));
    a.PercentualMulta = 2;
    a.DataMulta = Date(2025, 3, 11);
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.ValorDesconto = Currency::FromInt(5);
    a.DataDesconto = Date(2025, 3, 5);
    a.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
    // Five days after the due date of 10 March. The remittances carry the distance and not the
    // date: "05" in CNAB 400, and code 1 followed by "05" in CNAB 240.
    a.SetDataProtesto(Date(2025, 3, 15));
    // Raw currency counts ten-thousandths, so 502500 is 50.25 and the 12345600 of the next title
    // is 1234.56. With the first title's 100.00 they add up to 1384.81, the total checked in the
    // CNAB 240 lot trailer.
    TTitulo& b = Titulo("2", "NF-1002", Currency::FromRaw(502500));
    b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    TTitulo& c = Titulo("10", "NF-1003", Currency::FromRaw(12345600));
    c.SetParcela(2);
    c.Mensagem = {"Referente a março", "Não receber após 30 dias", "Juros de 1% ao mês"};
    // Fourteen digits replace the CPF while Pessoa still says natural person. The CNAB 240 test
    // relies on this mismatch.
    c.Sacado.CNPJCPF = "11.222.333/0001-81";
  }

  std::vector<std::string> Remessa() {
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    return Registros(saida.str());
  }

  TMotorBoleto boletos;
  // A reference into boletos, so it must stay declared after it: members are initialised in
  // declaration order.
  TBancoBoleto& banco = boletos.Banco();
};

// The sum runs over agency (4 digits), code (10) and nosso número (7), with the weights 3, 1, 9, 7
// repeating from the left. Agency 3069 gives 126 and code 0000123456 gives 81. The last digit of
// the number weighs 3, so number 2 adds 6 and the sum is 213. 213 mod 11 is 4, and 11 - 4 gives
// digit 7.
TEST_F(BancoobTest, NossoNumeroDigitWeighsAgencyCodeAndNumber) {
  boletos.Cedente().SetAgencia("3069");
  boletos.Cedente().CodigoCedente = "123456";
  struct {
    const char* nn;
    const char* digito;
    int soma;
  } casos[] = {{"2", "7", 213}, {"3", "4", 216}, {"1", "0", 210}, {"8", "0", 231}};
  // Numbers 1 and 8 cover the remainders that have no digit of their own: 210 leaves 1, which
  // would give 10, and 231 leaves 0, which would give 11. Both become "0".
  for (const auto& c : casos) {
    TTitulo& t = Titulo(c.nn, "X", Currency::FromInt(100));
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.digito) << c.nn;
    // The sum is state left behind by the last calculation, so it has to be read right after the
    // digit and before the next title is computed.
    EXPECT_EQ(banco.BancoClass().Modulo().SomaDigitos, c.soma) << c.nn;
  }
  EXPECT_EQ(banco.MontarCampoNossoNumero(*boletos.ListadeBoletos()[0]), "0000002-7");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(*boletos.ListadeBoletos()[0]), "3069/12345-6");
  // A letter in the code must raise an engine error instead of entering the sum. Only the fact of
  // the error is checked, not its text.
  boletos.Cedente().CodigoCedente = "12A456";
  EXPECT_NE(teste::Erro([&] { banco.CalcularDigitoVerificador(*boletos.ListadeBoletos()[0]); }), "(nenhum)");
}

TEST_F(BancoobTest, BarcodeOfWallet1AndItsInstalment) {
  boletos.Cedente().SetAgencia("4321");
  boletos.Cedente().CodigoCedente = "1234";
  TTitulo& t = Titulo("1", "X", Currency::FromInt(100));
  const std::string barras = banco.MontarCodigoBarras(t);
  // The free field fills the last 25 of the 44 positions: wallet 1, agency 4321, modality 01, code
  // 0001234, nosso número 0000001 with digit 9, instalment 001. The digit comes from the sum 79,
  // which leaves 2 when divided by 11.
  ASSERT_EQ(barras.size(), 44u);
  // Instalment 0 is the first.
  EXPECT_EQ(barras.substr(19), "1432101000123400000019001");
  // Position 5 is left out because it holds the barcode's own check digit. The rest is bank 756,
  // currency 9, due factor 1016 and 100.00 in cents. The factor restarted at 1000 on 22 February
  // 2025, and 10 March is 16 days later.
  EXPECT_EQ(barras.substr(0, 4) + barras.substr(5, 14), "756910160000010000");
  // Converting the typed line back must give the same barcode, which checks both directions at
  // once.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  t.SetParcela(12);
  EXPECT_EQ(banco.MontarCodigoBarras(t).substr(41), "012");
  t.SetCarteira("2");
  EXPECT_EQ(teste::Erro([&] { banco.MontarCodigoBarras(t); }), "Carteira Inválida.\r\nUtilize \"1\" ou \"3\".");
}

TEST_F(BancoobTest, GoldenCnab400Remittance) {
  TresTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = saida.str();
  // The whole file is compared first. The field checks after it tell which column moved when the
  // bytes differ.
  EXPECT_EQ(bytes, LeArquivo("sicoob-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    // Columns 395-400 number the records from 1, with header and trailer counted.
    EXPECT_EQ(r[i].substr(394, 6), "00000" + std::to_string(i + 1)) << i;
  }
  EXPECT_EQ(r[0].substr(0, 19), "01REMESSA01COBRANC" "A");
  // Agency 1234 with its digit 5, then the beneficiary code filled to nine digits. The detail has
  // the account with its digit in the same shape, 000123456.
  EXPECT_EQ(r[0].substr(26, 14), "12345004567890");
  EXPECT_EQ(r[0].substr(76, 18), "756BANCOOBCED     ");
  EXPECT_EQ(r[1].substr(17, 14), "12345000123456");
  // The digit 6 follows from agency 1234 and code 4567890: the sum is 258, which leaves 5 when
  // divided by 11, and 11 - 5 is 6.
  EXPECT_EQ(r[1].substr(62, 14), "00000000001601");   // nosso número, digit and instalment 1
  EXPECT_EQ(r[1].substr(105, 5), "20101");           // beneficiary issues, modality, registration
  EXPECT_EQ(r[1].substr(160, 13), "0033000200002");  // interest and fine in four decimals, sent by the company
  EXPECT_EQ(r[1].substr(391, 2), "05");
  EXPECT_EQ(r[2].substr(108, 2), "02");
  EXPECT_EQ(r[3].substr(74, 2), "02");
  // The messages are joined without a separator, in capitals and without accents. The first two
  // take 17 + 24 = 41 characters, so the 40 columns lose the final S of "DIAS".
  EXPECT_EQ(r[3].substr(351, 40), "REFERENTE A MARCONAO RECEBER APOS 30 DIA");
}

TEST_F(BancoobTest, GoldenCnab240Remittance) {
  TresTitulos();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  boletos.Cedente().Operacao = "01.234-5";
  boletos.ListadeBoletos()[0]->DataLimitePagto = Date(2025, 3, 25);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  // The file header's time of writing is the clock's.
  ASSERT_GT(bytes.size(), 157u);
  // Same length as what it replaces, so no later column shifts. Without it the comparison would
  // depend on the second at which the test runs.
  bytes.replace(151, 6, "000000");
  EXPECT_EQ(bytes, LeArquivo("sicoob-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File header, lot header, four segments (P, Q, R, S) for each of three titles, lot trailer,
  // file trailer. Title k, counted from 0, therefore has its P segment at index 2 + 4k.
  ASSERT_EQ(r.size(), 16u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  for (std::size_t i = 0; i < 12; ++i)
    EXPECT_EQ(r[i + 2].substr(8, 6), (i < 9 ? "0000" : "000") + std::to_string(i + 1) + "PQRS"[i % 4]) << i;
  EXPECT_EQ(r[0].substr(163, 3), "081");
  EXPECT_EQ(r[1].substr(13, 3), "040");
  EXPECT_EQ(r[2].substr(37, 15), "000000001601014");  // nosso número and digit, instalment, modality, "4"
  // Interest code 1, the start date 11032025, then 0.33 in cents over 15 digits. The fine in
  // segment R has the same shape, with code 2 and 2.00 percent.
  EXPECT_EQ(r[2].substr(117, 24), "111032025000000000000033");
  EXPECT_EQ(r[2].substr(220, 3), "105");
  // Sicoob's CNAB 240 (file layout 081, lot 040): the beneficiary's operation by its digits at P 230-239, the
  // payment limit at R 200-207 (zeros for a title without one).
  EXPECT_EQ(r[2].substr(229, 10), "0000012345");
  EXPECT_EQ(r[4].substr(199, 8), "25032025");
  EXPECT_EQ(r[6].substr(220, 3), "300");               // no protest
  EXPECT_EQ(r[10].substr(47, 2), "02");
  EXPECT_EQ(r[11].substr(17, 1), "2");                 // 14 digits: a company, whatever Pessoa said
  // Writing the remittance also corrects the title itself: Pessoa was natural person before the
  // file was generated.
  EXPECT_EQ(boletos.ListadeBoletos()[2]->Sacado.Pessoa, TPessoaBoleto::pJuridica);
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");
  EXPECT_EQ(r[13].substr(18, 40), "REFERENTE A MARCONAO RECEBER APOS 30 DIA");
  // The lot counts 14 records, its own header and trailer included, and 3 titles. The file trailer
  // counts all 16.
  EXPECT_EQ(r[14].substr(17, 12), "000014000003");
  EXPECT_EQ(r[14].substr(29, 17), "00000000000138481");
  EXPECT_EQ(r[15].substr(23, 6), "000016");
  // Interest code "1" without interest is written as none, and stays so on the title.
  boletos.ListadeBoletos()[1]->SetCodigoMora("1");
  const std::vector<std::string> s = Registros([&] {
    std::ostringstream o;
    boletos.GerarRemessaStream(2, o);
    return o.str();
  }());
  EXPECT_EQ(s[6].substr(117, 24), std::string(24, '0'));
  EXPECT_EQ(boletos.ListadeBoletos()[1]->CodigoMora(), "0");
  EXPECT_EQ(s[14].substr(17, 12), "000014000003");
}

// A Sicoob CNAB 240 return.
class RetornoBancoobTest : public BancoobTest {
 protected:
  // Columns are one-based and inclusive. The agency sits in 53-57, the account in 59-70 with its
  // digit in 71, the file date in 144-151 and the file number in 158-163. The beneficiary's CNPJ
  // is not placed here but in the lot header.
  static teste::TLinhaRetorno Header() {
    teste::TLinhaRetorno h(240);
    h.Coloca(1, 8, "75600000").Coloca(53, 57, "01234").Coloca(59, 70, "000000012345").Coloca(71, 71, "6")
        .Coloca(73, 102, "EMPRESA TESTE LTDA").Coloca(143, 151, "211032025").Coloca(158, 163, "000042");
    return h;
  }
  // Columns 18-33 hold the registration type 2 and the CNPJ filled to 15 digits, which the reader
  // compares with the configured beneficiary. Columns 200-207 become DataCreditoLanc.
  static teste::TLinhaRetorno Lote() {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 9, "75600011R").Coloca(18, 33, "2011222333000181").Coloca(200, 207, "12032025");
    return l;
  }
  static teste::TLinhaRetorno Segmento(char s, int n, std::string_view ocorrencia) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 8, "75600013").Numero(9, 13, n).Coloca(14, 14, std::string(1, s)).Coloca(16, 17, ocorrencia);
    return l;
  }
  // Amounts are in cents, so 10000 is 100.00. Columns 133-148 hold type 1 and the CPF filled to 15
  // digits. The reasons in 214-223 are five codes of two digits, where "00" means an unused place.
  static teste::TLinhaRetorno SegT(int n, std::string_view ocorrencia, std::string_view nn, std::string_view motivos) {
    teste::TLinhaRetorno t = Segmento('T', n, ocorrencia);
    t.Coloca(40, 46, nn).Coloca(58, 58, "1").Coloca(59, 73, "NF-1001").Coloca(74, 81, "10032025")
        .Numero(82, 96, 10000).Coloca(106, 130, "SEU-1").Coloca(133, 148, "1000012345678909")
        .Coloca(149, 188, "JOAO DA SILVA").Numero(199, 213, 190).Coloca(214, 223, motivos);
    return t;
  }
  // Ends the lines with CRLF and adds the file trailer, so a test lists only what comes before it.
  static std::string Arquivo(const std::vector<teste::TLinhaRetorno>& linhas) {
    std::string s;
    for (const auto& l : linhas) s += l.Linha() + "\r\n";
    teste::TLinhaRetorno trailer(240);
    trailer.Coloca(1, 8, "75699999");
    return teste::RetornoInteiro(s + trailer.Linha() + "\r\n");
  }
};

TEST_F(RetornoBancoobTest, Cnab240SegmentsTUAndW) {
  // U and W add to the title opened by the T before them. These two come before any T and must be
  // ignored: otherwise 999.99 or reason 08 would show up in the first title.
  teste::TLinhaRetorno uSolto = Segmento('U', 1, "06");
  uSolto.Numero(78, 92, 99999);
  teste::TLinhaRetorno wSolto = Segmento('W', 2, "03");
  wSolto.Coloca(29, 30, "08");
  teste::TLinhaRetorno u = Segmento('U', 4, "06");
  // Interest 0.33, amount paid and amount credited 100.33, then the date of the occurrence and, a
  // day later, the date of the credit.
  u.Numero(18, 32, 33).Numero(78, 92, 10033).Numero(93, 107, 10033).Coloca(138, 145, "12032025")
      .Coloca(146, 153, "13032025");
  teste::TLinhaRetorno w = Segmento('W', 6, "03");
  w.Coloca(29, 30, "09");
  const std::string arquivo =
      teste::RetornoInteiro(Arquivo({Header(), Lote(), uSolto, wSolto, SegT(3, "06", "0000001", "0300000000"), u,
                                     SegT(5, "03", "0000002", "0008000000"), w}));
  EXPECT_EQ(arquivo, LeArquivo("sicoob-240.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& lista = boletos.ListadeBoletos();
  // Two T segments give two titles. The U and W lines create none.
  ASSERT_EQ(lista.size(), 2u);
  const TTitulo& pago = *lista[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-LIQUIDAÇÃO NORMAL");
  EXPECT_EQ(pago.NossoNumero(), "0000001");
  EXPECT_EQ(pago.Carteira(), "1");
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromInt(100));
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(1003300));  // the loose U before it is not added
  EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.33);
  EXPECT_EQ(pago.DataOcorrencia, Date(2025, 3, 12));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 13));
  EXPECT_EQ(pago.CodigoLiquidacao, "03");
  EXPECT_EQ(pago.Sacado.Pessoa, TPessoaBoleto::pFisica);
  EXPECT_EQ(pago.Sacado.CNPJCPF, "12345678909");
  EXPECT_EQ(pago.MotivoRejeicaoComando, std::vector<std::string>{"03"});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando,
            std::vector<std::string>{"Liquidação no Guichê de Caixa em Dinheiro"});
  const TTitulo& recusado = *lista[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  // Two sources in file order: 08 from the second pair of the T segment, whose first pair "00" is
  // skipped, and 09 from the W segment that follows it.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (std::vector<std::string>{"08", "09"}));
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"Nosso Número Inválido", "Nosso Número Duplicado"}));

  // Another beneficiary's file, before anything changes.
  boletos.Cedente().SetCNPJCPF("11444777000161");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "CNPJ\\CPF do arquivo inválido");
  boletos.Cedente().SetCNPJCPF("11222333000181");
  boletos.Cedente().SetAgencia("4321");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Agência do arquivo 01234 inválida, config 4321");
  // Each wrong value is put right before the next one is set, so that every error has a single
  // cause.
  boletos.Cedente().SetAgencia("1234");
  boletos.Cedente().ContaDigito = "7";
  // The digit is part of the comparison. Both sides are shown as 12 account digits plus the digit,
  // so 0012345 with 7 becomes 0000000123457.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }),
            "Conta do arquivo 0000000123456 inválida, config 0000000123457");
  // A reason segment whose code is not a number stops the reading at its line, and the file gives no title.
  boletos.Cedente().ContaDigito = "6";
  w.Coloca(29, 30, "X9");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Arquivo({Header(), Lote(), SegT(3, "06", "0000001", ""), w})); }),
            "Linha 4 do retorno: motivo não numérico nas colunas 29-30 do segmento W: \"X9\"");
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
  // An agency that is no number is refused by name.
  teste::TLinhaRetorno h = Header();
  h.Coloca(53, 57, "12A34");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Arquivo({h, Lote()})); }),
            "Linha 1 do retorno: agência não numérica nas colunas 53-57: \"12A34\"");
}

// A Sicoob CNAB 400 return: header, details, trailer.
std::string Retorno400(std::string_view documento, std::string_view conta, std::string_view ocorrencia) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(32, 39, "04567890").Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 79, "756").Coloca(95, 100, "110325").Coloca(101, 107, "0000042").Numero(395, 400, 1);
  // The three parameters all go into this detail, since it carries the document and account that
  // are checked. Agency and account include their digits, 12345 and 000123456. Columns 319-328
  // stay unfilled, which is why the title read back has no reasons.
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 3, "102").Coloca(4, 17, documento).Coloca(18, 22, "12345").Coloca(23, 31, conta)
      .Coloca(38, 62, "SEU-1").Coloca(63, 73, "00000000001").Coloca(86, 88, "001").Coloca(109, 110, ocorrencia)
      .Coloca(111, 116, "120325").Coloca(117, 126, "NF-1001").Coloca(147, 152, "100325").Numero(153, 165, 10000)
      .Coloca(176, 181, "130325").Numero(182, 188, 190).Numero(254, 266, 10033).Numero(267, 279, 33)
      .Numero(395, 400, 2);
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9").Numero(395, 400, 3);
  return teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n");
}

TEST_F(BancoobTest, Cnab400ReturnIsCheckedAgainstTheBeneficiary) {
  const std::string arquivo = teste::RetornoInteiro(Retorno400("11222333000181", "000123456", "06"));
  EXPECT_EQ(arquivo, LeArquivo("sicoob-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  // Matches the occurrence date in the detail's columns 111-116, not the credit date of 13 March
  // in columns 176-181.
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& t = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-LIQUIDAÇÃO NORMAL");
  // The file has eleven digits, 00000000001, and the title keeps the seven that the bank uses.
  // Wallet 001 likewise becomes "1".
  EXPECT_EQ(t.NossoNumero(), "0000001");
  EXPECT_EQ(t.Carteira(), "1");
  EXPECT_EQ(t.ValorRecebido, Currency::FromRaw(1003300));
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromRaw(19000));
  EXPECT_EQ(t.DataCredito, Date(2025, 3, 13));
  EXPECT_TRUE(t.MotivoRejeicaoComando.empty());

  // Another beneficiary's return is refused as a CNAB 240 one is, unless the file's beneficiary is taken.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Retorno400("11444777000161", "000123456", "06")); }),
            "CNPJ\\CPF do arquivo inválido");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Retorno400("11222333000181", "009999996", "06")); }),
            "Conta do arquivo 009999996 inválida, config 000123456");
  // The title from the earlier successful reading is gone too, so a refused file does not leave
  // old results behind.
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
  // With this flag the two checks above no longer refuse the file. Its beneficiary overwrites the
  // configured one instead: the CNPJ is stored with its punctuation, and the code keeps the
  // leading zero of the header's eight columns.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(Retorno400("11444777000161", "009999996", "02"));
  EXPECT_EQ(boletos.Cedente().CNPJCPF(), "11.444.777/0001-61");
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "04567890");
  EXPECT_EQ(boletos.Cedente().TipoInscricao, TPessoaBoleto::pJuridica);  // "01" in columns 2-3 is no CPF
  EXPECT_EQ(boletos.ListadeBoletos()[0]->OcorrenciaOriginal.Descricao(), "02-CONFIRMAÇÃO ENTRADA TÍTULO");
  // Header and trailer only: no titles.
  const std::vector<std::string> linhas = Registros(arquivo);
  // The flag is still on here, so this also covers taking the beneficiary from a file without any
  // detail. The title of the previous reading must disappear.
  boletos.LerRetorno(teste::RetornoInteiro(linhas[0] + "\r\n" + linhas[2] + "\r\n"));
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
}

TEST_F(BancoobTest, CodeTables) {
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoRegistroRecusado);
  EXPECT_EQ(b.CodOcorrenciaToTipo(21), T::toRetornoRecebimentoInstrucaoProtestar);
  // A code outside the table falls back to the general type instead of raising an error.
  EXPECT_EQ(b.CodOcorrenciaToTipo(44), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoDebitoEmConta), "20");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-CONFIRMAÇÃO ENTRADA TÍTULO");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoAposBaixaOuNaoRegistro), "");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(34), T::toRemessaBaixaporPagtoDiretoCedente);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 150), "15 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 0), "Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 48), "CEP inválido");
  // The text depends on the occurrence type as well as on the code. Under a type that has a table,
  // an unlisted code such as 90 keeps its number in front of a general text. Under a type without
  // one, such as the changed due date below, the result is empty.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 90), "90 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 7), "Tarifa de Envio de Duplicata ao Pagador");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaSimples, 37),
            "Liquidado por meio de Central de Atendimento (Telefone)");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 20), "20 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoVencimentoAlterado, 1), "");
}

teste::TMapaBanco400 MapaSicoob400() {
  teste::TMapaBanco400 m;
  m.numero = "756";
  m.nome = "BANCOOBCED";
  // Only the eleven digits of the number: its check digit follows in column 74 and the instalment
  // in 75-76. The return keeps the number, the SeuNumero and the wallet in the same columns, but
  // moves other fields, such as the due date from 121-126 to 147-152 and the value from 127-139 to
  // 153-165.
  m.remessa.nossoNumero = {63, 73};
  m.remessa.seuNumero = {38, 62};
  m.remessa.numeroDocumento = {111, 120};
  m.remessa.vencimento = {121, 126};
  m.remessa.valor = {127, 139};
  m.remessa.carteira = {86, 88};
  m.retorno.nossoNumero = {63, 73};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {153, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.dataCredito = {176, 181};
  m.retorno.carteira = {86, 88};
  m.retorno.agencia = {18, 22};
  m.retorno.conta = {23, 29};
  m.retorno.contaDigito = {31, 31};
  m.retorno.motivos = {319, 328};
  return m;
}

TEST_F(BancoobTest, RoundTripThroughTheFakeBank) {
  TresTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  // The fake bank names no beneficiary: its details get ours, which the reader checks.
  std::string pagos;
  for (std::string linha :
       Registros(teste::RetornoDaRemessa400(saida.str(), MapaSicoob400(), "06", Date(2025, 3, 12)))) {
    // Columns 4-31 of a detail: CNPJ in 14, agency with digit in 5, account with digit in 9. The
    // 28 characters replace 28, so the record keeps its width. Without this the reader would
    // refuse the file.
    if (linha.starts_with('1')) linha.replace(3, 28, "1122233300018112345000123456");
    if (!linha.empty()) pagos += linha + "\r\n";
  }
  // A second engine starts with an empty list, so what is compared below can only come from the
  // file.
  TMotorBoleto leitor;
  leitor.Banco().SetTipoCobranca(TTipoCobranca::cobBancoob);
  teste::BeneficiarioTeste(leitor);
  leitor.LerRetorno(pagos);
  const auto& lista = leitor.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const TTitulo& enviado = *boletos.ListadeBoletos()[i];
    const TTitulo& lido = *lista[i];
    // Every title is answered with 06, so even the second one, sent as a write-off, comes back as
    // settled at its face value.
    EXPECT_EQ(lido.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado) << i;
    EXPECT_EQ(lido.ValorDocumento(), enviado.ValorDocumento()) << i;
    EXPECT_EQ(lido.ValorRecebido, enviado.ValorDocumento()) << i;
    EXPECT_EQ(lido.Vencimento(), enviado.Vencimento()) << i;
    // The SeuNumero comes from a column field wider than its text, so the padding is trimmed
    // before comparing.
    EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero) << i;
    EXPECT_EQ(lido.DataCredito, Date(2025, 3, 12)) << i;
  }
}

}  // namespace
