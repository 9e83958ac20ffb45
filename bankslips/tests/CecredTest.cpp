/*
 * Checks bank CECRED end to end through one TMotorBoleto: titles put in its list yield the
 * number's digit, the barcode and the digitable line, then a remittance that is compared both with
 * a golden file and column by column. Returns go the other way, built by hand or derived from a
 * remittance, and are read back into the title list. The fixture's engine is the state shared
 * within a test: LayoutRemessa picks the remittance's record size and the occurrence and reason
 * tables, and the bank and the account must be set before a title gets its nosso número.
 */
#include "bankslips/bancos/BancoCecred.h"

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
using teste::Erro;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

// AILOS with account 12345-6 and agreement 123456.
class CecredTest : public ::testing::Test {
 protected:
  // The shared beneficiary comes before the account and the agreement, so the two values these
  // tests count on are the ones left standing. The account can't wait for later: a nosso número
  // set without it is refused. The file date is fixed so that the golden bytes don't change with
  // the day of the run.
  CecredTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoCECRED);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().SetConta("12345");
    boletos.Cedente().Convenio = "123456";
    boletos.DataArquivo = Date(2025, 3, 5);
  }

  // 150,50 due on 10 March 2025 (factor 1016), wallet 01.
  TTitulo& Titulo(std::string_view nossoNumero) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("01");
    t.SetNossoNumero(nossoNumero);
    // Refusals name the title by this text, so number 1 shows up in them as NF-1.
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromDouble(150.50));
    teste::PagadorTeste(t.Sacado);
    return t;
  }

  // Writes remittance number 1 in the engine's current layout and returns its bytes. An error
  // thrown while writing passes straight through, so Erro gets the bank's own text.
  std::string Remessa() {
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    std::string bytes = saida.str();
    // Columns 152-157 of the CNAB 240 file header hold the time of writing, which would differ
    // from the golden file on each run. CNAB 400 bytes are compared as written.
    if (boletos.LayoutRemessa == TLayoutRemessa::c240) bytes.replace(151, 6, "000000");
    return bytes;
  }

  TMotorBoleto boletos;
};

TEST_F(CecredTest, NumberDigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("1");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "00123456000000001");
  // Number 1 weighs to remainder 10, printed "1"; number 6 to remainder 0.
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(t), "1");
  // Weighing the 17 digits by 9 down to 2 from the right gives 142 for number 1 (12 × 11 + 10) and
  // 187 for number 6 (17 × 11 + 0).
  t.SetNossoNumero("6");
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(t), "0");
  t.SetNossoNumero("1");
  // Read in groups: 085, currency 9, general digit 9, factor 1016, amount 0000015050, then the
  // free field 123456, 00123456, 000000001 and 01.
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(barras, "08599101600000150501234560012345600000000101");
  // The free field is cut as 12345, 6001234560 and 0000000101, whose modulo 10 digits are 7, 3 and
  // 6; the general digit 9, the factor and the amount close the line.
  EXPECT_EQ(qv::text::SoDigitos(boletos.Banco().MontarLinhaDigitavel(barras, &t)),
            "08591234576001234560300000001016910160000015050");
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(t), "1234-5/12345-6");
  // This has to come last, since the number is built on the account and the engine has none from
  // here on.
  boletos.Cedente().SetConta("");
  EXPECT_EQ(Erro([&] { t.SetNossoNumero("2"); }), "Banco Cecred requer que a Conta seja informada.");
}

// AILOS's nosso número has 17 digits, the beneficiary's account with its digit in 8 and the title's sequence in 9:
// so its slips print it and its returns give it back. A title that holds all 17 takes them whole to the CNAB 400
// detail's 064-080 and segment P's 038-054, and its sequence to the barcode's 33-41; the 17 never leave as their
// first 9. A number of more than nine digits not led by the account names no sequence: refused, naming it.
TEST_F(CecredTest, TheWholeNossoNumeroGoesToTheRemittanceAndTheBarcode) {
  TTitulo& t = Titulo("00123456000000123");
  // Replaces the name the fixture derived from the 17 digits, so that the refusals below read
  // NF-123.
  t.NumeroDocumento = "NF-123";
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "00123456000000123");
  // The free field from the barcode's 20th digit: the agreement, the account and its digit, the sequence.
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(barras.substr(19, 6), "123456");
  EXPECT_EQ(barras.substr(25, 8), "00123456");
  EXPECT_EQ(barras.substr(33, 9), "000000123");
  // Without a layout set the remittance is CNAB 400, where the first detail follows the header
  // directly. In CNAB 240 it is record 2, behind the file header and the lot header.
  EXPECT_EQ(Registros(Remessa())[1].substr(63, 17), "00123456000000123");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(Registros(Remessa())[2].substr(37, 17), "00123456000000123");
  // Eleven digits that don't start with 00123456. The setter takes them; the refusal comes when
  // the barcode or the remittance needs the nine-digit sequence.
  t.SetNossoNumero("98765432101");
  EXPECT_EQ(Erro([&] { boletos.Banco().MontarCodigoBarras(t); }),
            "Nosso Número não cabe em 9 dígitos no título NF-123: 98765432101");
  // The layout is still CNAB 240 here, so this covers that writer.
  EXPECT_EQ(Erro([&] { Remessa(); }), "Nosso Número não cabe em 9 dígitos no título NF-123: 98765432101");
}

TEST_F(CecredTest, Cnab240GoldenCountsTheRecordsWritten) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& a = Titulo("1");
  // The fine gives the first title a third segment, R. The second title has none and gets just P
  // and Q.
  a.PercentualMulta = 2;
  a.DataMoraJuros = Date(2025, 3, 11);
  a.EspecieDoc = "DM";
  Titulo("2").EspecieDoc = "NP";
  boletos.Cedente().DigitoVerificadorAgenciaConta = "7";
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("cecred-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File header, lot header, P, Q and R of the first title, P and Q of the second, lot trailer and
  // file trailer.
  ASSERT_EQ(r.size(), 9u);
  // Ailos's CNAB 240 (file layout 087, lot 045): the agency-account digit at 72 of the file header and 73 of the
  // lot's, after the account's digit.
  EXPECT_EQ(r[0].substr(70, 2), "67");
  EXPECT_EQ(r[1].substr(71, 2), "67");
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  // Columns 9-13 number the segments through the lot without restarting at each title, and column
  // 14 holds the letter. The expected text is built with four fixed zeros, so it holds up to nine
  // segments.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(r[i + 2].substr(8, 6), "0000" + std::to_string(i + 1) + "PQRPQ"[i]);
  // The lot trailer counts the lot's records written (its header, five segments, its trailer), not three a title.
  EXPECT_EQ(r[7].substr(17, 12), "000007000002");
  // Two titles of 150,50 make 301,00, written in cents.
  EXPECT_EQ(r[7].substr(29, 17), "00000000000030100");
  EXPECT_EQ(r[8].substr(23, 12), "000009000000");
  // The 17 digits stand at the left of a 20-column field, and blanks fill the rest.
  EXPECT_EQ(r[2].substr(37, 20), "00123456000000001   ");
  // DM goes out as 02 and NP as 04. The second title's segment P is record 5 because the first
  // title takes three records.
  EXPECT_EQ(r[2].substr(106, 2), "02");
  EXPECT_EQ(r[5].substr(106, 2), "04");
  // A fixed fine is 2 % of the face value: 3,01.
  EXPECT_EQ(r[4].substr(65, 24), "111032025000000000000301");
}

TEST_F(CecredTest, Cnab400GoldenWithFineRecordAndProtest) {
  TTitulo& a = Titulo("1");
  a.PercentualMulta = 2;
  a.DataMoraJuros = Date(2025, 3, 11);
  // Five days after the due date of 10 March, hence the 05 at columns 392-393 of the detail, next
  // to instruction 06 at 157-158.
  a.SetDataProtesto(Date(2025, 3, 15));
  Titulo("2").OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("cecred-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, first detail, its fine record, second detail and trailer.
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(76, 18), "085AILOS          ");
  EXPECT_EQ(r[0].substr(129, 7), "0123456");
  EXPECT_EQ(r[1].substr(0, 1), "7");
  EXPECT_EQ(r[1].substr(63, 17), "00123456000000001");
  EXPECT_EQ(r[1].substr(156, 2), "06");
  EXPECT_EQ(r[1].substr(391, 2), "05");
  // Here the fine goes as a percentage, 2,00 written as 000000000200 after the date 110325,
  // whereas the CNAB 240 segment carries the amount of 3,01.
  EXPECT_EQ(r[2].substr(0, 22), "5992110325000000000200");
  EXPECT_EQ(r[2].substr(394, 6), "000003");
  // The write-off is record 3 because the fine record sits between the details. It carries command
  // 02 and instruction 44, and its protest days stay blank.
  EXPECT_EQ(r[3].substr(108, 2), "02");
  EXPECT_EQ(r[3].substr(156, 2), "44");
  EXPECT_EQ(r[3].substr(391, 2), "  ");
}

TEST_F(CecredTest, ReturnsOfBothLayouts) {
  // Coloca and Numero take the first and last column, counted from 1 as the bank's layouts do,
  // while substr in the other tests counts from 0.
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "085").Coloca(18, 18, "2").Coloca(19, 32, "11222333000181").Coloca(143, 143, "2")
      .Coloca(144, 151, "11032025").Numero(158, 163, 3);
  // What the T and U lines have in common. Each call hands back a new line, which the caller then
  // fills with the segment's own columns.
  const auto segmento = [](const char* letra, const char* ocorrencia) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 3, "085").Coloca(8, 8, "3").Coloca(14, 14, letra).Coloca(16, 17, ocorrencia);
    return l;
  };
  // The reasons at 214-217 are codes of two digits side by side, so 0004 must come back as 00 and
  // 04.
  teste::TLinhaRetorno t = segmento("T", "02");
  t.Coloca(38, 57, "00123456000000001").Coloca(58, 58, "1").Coloca(74, 81, "10032025").Numero(82, 96, 15050)
      .Coloca(214, 217, "0004");
  teste::TLinhaRetorno u = segmento("U", "02");
  // FEBRABAN's segment U: the amount paid, the net credited, the other charges and the other credits.
  u.Numero(78, 92, 15050).Numero(93, 107, 14800).Numero(108, 122, 66).Numero(123, 137, 77).Coloca(146, 153, "12032025");
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 3, "085").Coloca(8, 8, "5");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 3, "085").Coloca(8, 8, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() + "\r\n" +
                                                    lote.Linha() + "\r\n" + fim.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("cecred-240.ret"));
  boletos.LerRetorno(arquivo);
  const auto& lista = boletos.ListadeBoletos();
  // T and U describe one title between them: T brings the number and the reasons, U the amounts
  // and the credit date.
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
  EXPECT_EQ(lista[0]->NossoNumero(), "00123456000000001");
  EXPECT_EQ(lista[0]->MotivoRejeicaoComando, (std::vector<std::string>{"00", "04"}));
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"Ocorrência (02,03,26)- retorno não mapeado",
                                      "04-Código de Movimento Não Permitido para Carteira"}));
  // The four amounts all differ, so a value read from a neighbour's columns can't go unnoticed.
  EXPECT_EQ(lista[0]->ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromDouble(148.00));
  EXPECT_EQ(lista[0]->ValorOutrasDespesas, Currency::FromDouble(0.66));
  EXPECT_EQ(lista[0]->ValorOutrosCreditos, Currency::FromDouble(0.77));
  EXPECT_EQ(boletos.Banco().TamanhoMaximoNossoNum(), 17);

  teste::TLinhaRetorno h4(400);
  // The test sets no layout before either read: the same engine takes the 240-column file above
  // and now a 400-column one.
  h4.Coloca(1, 9, "02RETORNO").Coloca(27, 30, "1234").Coloca(31, 31, "5").Coloca(32, 39, "00012345")
      .Coloca(40, 40, "6").Coloca(41, 46, "000777").Coloca(77, 79, "085").Coloca(95, 100, "110325");
  teste::TLinhaRetorno pago(400);
  pago.Coloca(1, 1, "7").Coloca(64, 80, "00123456000000001").Coloca(87, 88, "  ").Coloca(107, 108, "01")
      .Coloca(109, 110, "06").Coloca(147, 152, "100325").Numero(153, 165, 15050).Numero(280, 292, 88)
      .Numero(306, 318, 15050).Coloca(176, 181, "120325");
  teste::TLinhaRetorno recusado(400);
  recusado.Coloca(1, 1, "7").Coloca(64, 80, "00123456000000002").Coloca(87, 88, "80").Coloca(109, 110, "03");
  teste::TLinhaRetorno fim4(400);
  fim4.Coloca(1, 1, "9");
  pago.Coloca(87, 88, "00");
  boletos.LerRetorno(teste::RetornoInteiro(h4.Linha() + "\r\n" + pago.Linha() + "\r\n" + recusado.Linha() + "\r\n" +
                                           fim4.Linha() + "\r\n"));
  // Read from columns 41-46 of the return's header; the reader writes it into the beneficiary.
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "000777");
  // Two titles and not three: the second read replaces what the first left in the list. The
  // reference taken above still serves, as it refers to the engine's list itself.
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->CodigoLiquidacao, "06");
  EXPECT_EQ(lista[0]->CodigoLiquidacaoDescricao, "06-Liquidação Normal");
  // Reason 00 has no entry for a settled title, so a general text without a code stands in for it.
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"Liquidado, retorno não mapeado"});
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromDouble(150.50));
  EXPECT_EQ(lista[0]->DataCredito, Date(2025, 3, 12));
  // Ailos's CNAB 400 return: other credits at 280-292.
  EXPECT_EQ(lista[0]->ValorOutrosCreditos, Currency::FromDouble(0.88));
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Descricao(), "03-Comando recusado (Motivo indicado na posição 087/088)");
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"80-Nosso número inválido"});
  recusado.Coloca(87, 88, "X0");
  EXPECT_EQ(Erro([&] {
              boletos.LerRetorno(
                  teste::RetornoInteiro(h4.Linha() + "\r\n" + recusado.Linha() + "\r\n" + fim4.Linha() + "\r\n"));
            }),
            "Linha 2 do retorno: motivo \"X0\" não numérico nas colunas 87-88");
}

TEST_F(CecredTest, Cnab400RoundTripToSettled) {
  for (const char* n : {"1", "2"}) Titulo(n);
  // Turns the remittance just written into the bank's reply, with each title under occurrence 06
  // and 12 March 2025 as the date.
  const std::string retorno =
      teste::RetornoInteiro(teste::RetornoDaRemessa400(Remessa(), teste::MapaCecred400(), "06", Date(2025, 3, 12)));
  // The bank's answer is also a seed of the readers' fuzz target.
  EXPECT_EQ(retorno, LeArquivo("cecred-400.ret"));
  // A second engine with no titles of its own, so whatever the checks find in it came from the
  // return.
  TMotorBoleto banco;
  banco.Banco().SetTipoCobranca(TTipoCobranca::cobBancoCECRED);
  teste::BeneficiarioTeste(banco);
  banco.Cedente().SetConta("12345");
  banco.LerRetorno(retorno);
  teste::ConfereLiquidados(banco, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t i) {
                             // The remittance had the short numbers 1 and 2; the return gives all
                             // 17 digits, account first. The last digit comes from the index,
                             // which fits up to nine titles.
                             EXPECT_EQ(t.NossoNumero(), "00123456" + std::string("00000000") + std::to_string(i + 1));
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             // The text field comes back padded to its width, so it is trimmed
                             // before the comparison.
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                           });
}

TEST_F(CecredTest, TablesByLayout) {
  TBancoBoleto& b = boletos.Banco();
  // The lookups read the layout when they are called. Switching it on the same bank object is
  // enough to change tables.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoInclusaoNegativacao), "93-Inclusão Negativação via Serasa");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 90), "90-e-mail devolvido - caixa postal cheia");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 8), "08-Nosso número inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 7), "07-Tarifa de Envio de Duplicata ao Sacado");
  // Code 21 is missing from the charges' table and gives the general text, which carries no
  // number.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 21), "Tarifas, retorno não mapeado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 37),
            "37-Liquidado por meio de Central de Atendimento (Telefone)");
  // An occurrence without a code in CNAB 240 gives an empty text and no error.
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoComandoRecusado), "");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  // This text has an en dash after 28, where the CNAB 240 one above has a hyphen; the comparison
  // is byte by byte.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoDebitoTarifas), "28–Débito de tarifas/custas");
  EXPECT_EQ(b.CodOcorrenciaToTipo(25), T::toRetornoProtestado);
  // The same code depends on the occurrence: 90 is a returned e-mail for a refused record in CNAB
  // 240 and an automatic write-off here.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixado, 90), "90-Baixa automática");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(10), T::toRemessaCancelarInstrucaoProtestoBaixa);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(32), T::toRemessaCancelarDesconto);
}

}  // namespace
