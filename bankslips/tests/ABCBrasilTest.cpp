/*
 * Checks the ABC Brasil slip support: check digit and barcode, remittance files of 240 and 400
 * columns, bank return files and the code tables. The fixture holds one engine with this bank
 * selected; its helpers add titles to the engine's list and turn that list into remittance text in
 * memory. Remittances are compared with stored golden files and then cut at zero-based offsets, so
 * that a failure names the field that moved. Two free functions build return files with one-based,
 * inclusive columns, and the engine reads them into its list. The layout set on the engine decides
 * the remittance format and the answers of the code tables.
 */
#include "bankslips/bancos/BancoABCBrasil.h"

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

// Agency 1234-5, operation 1234567, agreement and transmission code of the bank.
class ABCBrasilTest : public ::testing::Test {
 protected:
  // The values set here reappear in the golden files and in literal expectations: the operation
  // 1234567 in the barcode, Modalidade 121 in segment P, CodigoTransmissao in the CNAB 400 header.
  // Changing one of them means changing those as well.
  ABCBrasilTest() {
    banco.SetTipoCobranca(TTipoCobranca::cobBancoABCBrasil);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.SetAgencia("1234");
    c.AgenciaDigito = "5";
    c.SetConta("12345");
    c.ContaDigito = "6";
    c.CodigoCedente = "4567890";
    c.CodigoTransmissao = "12340001234567890123";
    c.Convenio = "0001234567";
    c.Modalidade = "121";
    c.Operacao = "1234567";
    c.SetCNPJCPF("11222333000181");
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Appends a title to the engine's list and returns a reference into it, so the order of calls is
  // the order of the records. NumeroDocumento and SeuNumero are derived from the number ("1" gives
  // "NF-1" and "SEU-1"). The due date equals the file date, 10 March 2025, and tests count protest
  // and write-off days from it.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("110");
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "São Paulo";
    t.Sacado.UF = "SP";
    return t;
  }

  // Note i has the number NFi, the value 10 times i, the date i February and a key of 43 times the
  // digit i plus a 9, which makes 44 characters. One character stands for i, so quantas must stay
  // below 10. Numbering restarts at 1 in each call, and the notes add to those already in the
  // title.
  static void TresNotas(TTitulo& t, int quantas = 3) {
    for (int i = 1; i <= quantas; ++i) {
      TDadosNFeBoleto& n = t.CriarNFeNaLista();
      n.NumNFe = "NF" + std::to_string(i);
      n.ValorNFe = Currency::FromInt(10 * i);
      n.EmissaoNFe = Date(2025, 2, i);
      n.ChaveNFe = std::string(43, static_cast<char>('0' + i)) + "9";
    }
  }

  // Writes the titles now in the list and returns the whole file as one string. In a 240 file,
  // offsets 151 to 156 are overwritten with zeros, because the time of day there would make the
  // golden comparison fail from one run to the next.
  std::string Remessa(int numero = 1) {
    std::ostringstream saida;
    boletos.GerarRemessaStream(numero, saida);
    std::string bytes = saida.str();
    // The CNAB 240 header's time of writing is the clock's.
    if (boletos.LayoutRemessa == TLayoutRemessa::c240 && bytes.size() > 157) bytes.replace(151, 6, "000000");
    return bytes;
  }

  TMotorBoleto boletos;
  // A reference into boletos, so it must stay declared after it: members are initialised in
  // declaration order.
  TBancoBoleto& banco = boletos.Banco();
};

// The sums agree with weights 2 and 1 alternating from the right over agency, wallet and ten-digit
// number, adding the digits of a two-digit product. Agency 0001, wallet 110 and number 1 give 1 +
// 3 + 2 = 6, and the digit is 10 - 6 = 4. Agency 1234 and number 12345 give 14 + 3 + 15 = 32, and
// the digit is 8.
TEST_F(ABCBrasilTest, DigitBarcodeAndPrintedFields) {
  struct {
    const char* agencia;
    const char* nn;
    const char* digito;
    int soma;
  } casos[] = {{"0001", "1", "4", 6}, {"1234", "12345", "8", 32}};
  for (const auto& c : casos) {
    boletos.Cedente().SetAgencia(c.agencia);
    TTitulo& t = Titulo(c.nn, Currency::FromInt(100));
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.digito) << c.nn;
    // The sum is what the digit calculation just above left in the module, so no other calculation
    // may come between the two lines.
    EXPECT_EQ(banco.BancoClass().Modulo().SomaDigitos, c.soma) << c.nn;
  }
  // The second title, number 12345. The loop ended with agency 1234 in the beneficiary, and the
  // barcode is built with that one.
  const TTitulo& t = *boletos.ListadeBoletos()[1];
  const std::string barras = banco.MontarCodigoBarras(t);
  // Bank 246, currency 9, check digit 6, due factor 1016, value 0000010000 for 100.00, then the 25
  // digits of the free field: agency 1234, wallet 110, operation 1234567, number 0000012345 and
  // its digit 8. The factor is 1000 plus the 16 days from 22 February 2025 to the due date.
  EXPECT_EQ(barras, "24696101600000100001234110123456700000123458");
  // The typed line must turn back into the same 44 digits, which checks its reordering without a
  // second literal.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "12345/110/0000012345-8");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "12345/4567890");
  EXPECT_EQ(banco.BancoClass().GetLocalPagamento(), "Pagável em toda rede bancária");
  EXPECT_EQ(banco.Nome(), "ABC Brasil");
}

TEST_F(ABCBrasilTest, GoldenCnab240RemittanceCountsSimpleTitles) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& a = Titulo("1", Currency::FromInt(10));
  a.SetDataProtesto(Date(2025, 3, 20));
  a.ValorMoraJuros = 0.05;
  a.DataMoraJuros = Date(2025, 3, 11);
  a.PercentualMulta = 2;
  a.DataMulta = Date(2025, 3, 11);
  a.Mensagem = {"Não receber após o vencimento", "Segunda linha"};
  // Raw currency counts ten-thousandths: 25000 is 2.50, which with the 10.00 of the first title
  // makes the 12.50 of the lot trailer.
  TTitulo& b = Titulo("2", Currency::FromRaw(25000));
  b.DataBaixa = Date(2025, 4, 9);
  b.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  b.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pJuridica;
  b.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("abc-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File header, lot header, four segments for each of the two titles, lot trailer and file
  // trailer: 1 + 1 + 8 + 1 + 1. The first title is therefore in r[2] to r[5] and the second in
  // r[6] to r[9].
  ASSERT_EQ(r.size(), 12u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  EXPECT_EQ(r[0].substr(72, 60), "EMPRESA TESTE LTDA            BANCO ABC BRASIL              ");
  EXPECT_EQ(r[1].substr(0, 17), "24600011R01  030 ");
  // The sequence runs on across titles while the letters repeat: i = 0 expects "00001P", i = 4
  // "00005P" and i = 7 "00008S".
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(r[i + 2].substr(8, 6), std::string(5 - n.size(), '0') + n + "PQRS"[i % 4]) << i;
  }
  // Protest 10 days after the due date without instructions: code 1, days 10, write-off code 2.
  EXPECT_EQ(r[2].substr(220, 7), "1102000");
  // Modalidade 121, the number in ten digits, its check digit 1 (agency 14, wallet 3 and number 2
  // add up to 19) and four one-digit codes.
  EXPECT_EQ(r[2].substr(43, 18), "121000000000111122");
  EXPECT_EQ(r[2].substr(117, 9), "111032025");
  EXPECT_EQ(r[6].substr(220, 7), "3002030");  // no protest; write-off 30 days after
  // Segment R of the first title: fine code 2, the date 11032025 and the 2 % in fifteen digits
  // with four implied decimals, hence 20000.
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000020000");
  // The guarantor's CNPJ loses its punctuation and is padded to fifteen digits, after a 2 for a
  // company.
  EXPECT_EQ(r[7].substr(153, 16), "2011444777000161");
  // In capitals without accents, as every CNAB layout takes its texts.
  EXPECT_EQ(r[5].substr(20, 29), "NAO RECEBER APOS O VENCIMENTO");
  EXPECT_EQ(r[5].substr(90, 13), "SEGUNDA LINHA");
  // The lot counts 8 segments and its two simple titles, 12.50; the file 12 records.
  EXPECT_EQ(r[10].substr(17, 29), "000010" "000002" "00000000000001250");
  // The 000010 records of the lot are its 8 segments plus its own header and trailer. The counters
  // after the simple titles stay at zero.
  EXPECT_EQ(r[10].substr(46, 69), std::string(69, '0'));
  EXPECT_EQ(r[11].substr(17, 12), "000001000012");
  // Both instructions were empty before. Writing the remittance stores the codes it derived from
  // the dates in the title itself, so a later remittance of the same title starts from them.
  EXPECT_EQ(a.Instrucao1, "1");
  EXPECT_EQ(a.Instrucao2, "2");
  // Registered wallet and client issue are now the beneficiary's.
  EXPECT_EQ(boletos.Cedente().TipoCarteira, TTipoCarteira::tctRegistrada);
  EXPECT_EQ(boletos.Cedente().ResponEmissao, TResponEmissao::tbCliEmite);

  struct {
    const char* instrucao1;
    const char* instrucao2;
    const char* erro;
  } recusas[] = {{"5", "", "Código de protesto informado incorretamente!"},
                 {"", "7", "Código de Baixa/Devolução informado incorretamente!"}};
  for (const auto& c : recusas) {
    // Both fields are set in each case, since the first remittance left "1" and "2" in them and
    // the wrong "5" of the first case would otherwise hide the error expected in the second.
    a.Instrucao1 = c.instrucao1;
    a.Instrucao2 = c.instrucao2;
    EXPECT_EQ(teste::Erro([&] { Remessa(3); }), c.erro);
  }

  // The next remittance counts only its own titles.
  boletos.LimparTitulos();
  Titulo("3", Currency::FromInt(10));
  const std::vector<std::string> outra = Registros(Remessa(2));
  // Two headers, four segments and two trailers. The lot trailer then has 4 + 2 = 6 records and
  // one title of 10.00, so neither the golden run nor the two refused ones leave anything in the
  // counters.
  ASSERT_EQ(outra.size(), 8u);
  EXPECT_EQ(outra[6].substr(17, 29), "000006" "000001" "00000000000001000");
}

TEST_F(ABCBrasilTest, NFeSegmentAndRecords) {
  TTitulo& t = Titulo("1", Currency::FromInt(10));
  TresNotas(t);
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  std::vector<std::string> r = Registros(Remessa());
  // As for one plain title, 8 records, plus a Y segment after P, Q, R and S, which is why its
  // sequence is 5.
  ASSERT_EQ(r.size(), 9u);
  const std::string& y = r[6];
  EXPECT_EQ(y.substr(8, 6), "00005Y");
  EXPECT_EQ(y.substr(17, 2), "52");
  // A slot takes 82 bytes: number in 15, value in 15, date in 8 and key in 44. The slots start at
  // 19 and 101 and the rest from 183 is blank, so this layout sends the first two of the three
  // notes.
  EXPECT_EQ(y.substr(19, 38), "NF1            00000000000100001022025");
  EXPECT_EQ(y.substr(57, 44), std::string(43, '1') + "9");
  EXPECT_EQ(y.substr(101, 38), "NF2            00000000000200002022025");
  EXPECT_EQ(y.substr(183), std::string(57, ' '));
  EXPECT_EQ(r[7].substr(17, 6), "000007");

  boletos.LayoutRemessa = TLayoutRemessa::c400;
  r = Registros(Remessa());
  // Header, detail, one record of type 4 and trailer. Here a record has three slots of 80 bytes,
  // at offsets 1, 81 and 161, so the third note fits.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[2][0], '4');
  EXPECT_EQ(r[2].substr(161, 15), "NF3            ");
  EXPECT_EQ(r[2].substr(394), "000003");

  // A fourth invoice goes to a second record with two empty slots.
  TresNotas(t, 1);
  r = Registros(Remessa());
  ASSERT_EQ(r.size(), 5u);
  // The added note is numbered NF1 again because the helper restarts its count, so this is the
  // fourth note and not a repeat of the first.
  EXPECT_EQ(r[3].substr(1, 15), "NF1            ");
  // An empty slot has blanks in the 15 bytes of the number and zeros in the remaining 65.
  const std::string semNota = std::string(15, ' ') + std::string(65, '0');
  EXPECT_EQ(r[3].substr(81, 160), semNota + semNota);
  EXPECT_EQ(r[3].substr(394), "000004");
}

TEST_F(ABCBrasilTest, GoldenCnab400RemittanceWithItsRecords) {
  // A guarantor and a fine; a message of six lines; a title with neither.
  TTitulo& a = Titulo("1", Currency::FromInt(100));
  a.PercentualMulta = 2;
  a.SetDataProtesto(Date(2025, 3, 15));
  // A guarantor changes two things. Offsets 1 to 16 of the detail carry 03 and his CPF padded to
  // 14 digits, where the title without one has 02 and the beneficiary's CNPJ, and a record of type
  // 5 with his address follows the detail.
  TSacadoAvalista& g = a.Sacado.SacadoAvalista;
  g.NomeAvalista = "Maria Souza";
  g.Pessoa = TPessoaBoleto::pFisica;
  g.CNPJCPF = "123.456.789-09";
  g.Logradouro = "Avenida São João";
  g.Numero = "50";
  g.Bairro = "Centro";
  g.CEP = "01035-000";
  g.Cidade = "São Paulo";
  g.UF = "SP";
  TTitulo& b = Titulo("2", Currency::FromRaw(502500));
  b.Mensagem = {"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5", "Linha 6"};
  b.EspecieDoc = "DS";
  b.SetCarteira("6");
  Titulo("3", Currency::FromInt(1)).EspecieDoc = "XY";
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("abc-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, detail and guarantor record of the first title, detail and message record of the
  // second, detail of the third, trailer. The extra records move the indexes of those after them.
  ASSERT_EQ(r.size(), 7u);
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    EXPECT_EQ(std::stoi(r[i].substr(394)), static_cast<int>(i + 1)) << i;
  }
  EXPECT_EQ(r[0].substr(26, 20), "12340001234567890123");
  EXPECT_EQ(r[0].substr(76, 13), "246ABC BRASIL");
  // The guarantor's CPF in the detail; fine 2 % as 20000; protest in 5 days.
  EXPECT_EQ(r[1].substr(1, 16), "0300012345678909");
  EXPECT_EQ(r[1].substr(89, 16), "2000000002000001");
  EXPECT_EQ(r[1].substr(107, 3), "401");
  EXPECT_EQ(r[1].substr(156, 2), "00");
  // The name ends at the right edge of its 30 bytes: 19 blanks and 11 letters.
  EXPECT_EQ(r[1].substr(351, 30), std::string(19, ' ') + "MARIA SOUZA");
  EXPECT_EQ(r[1].substr(391, 3), "050");
  EXPECT_EQ(r[2].substr(0, 1), "5");
  EXPECT_EQ(r[2].substr(121, 16), "0300012345678909");
  EXPECT_EQ(r[2].substr(137, 40), std::string("AVENIDA SAO JOAO 50 ") + std::string(20, ' '));
  // Five of the six lines; the next title's species and wallet; no message record for the last.
  EXPECT_EQ(r[3].substr(1, 16), "0211222333000181");
  // Wallet 6 goes out as it is, while the 110 of the other two titles goes out as 4.
  EXPECT_EQ(r[3].substr(107, 1), "6");
  // Species "DS" is translated to 12. The unknown "XY" of the third title is written unchanged.
  EXPECT_EQ(r[3].substr(147, 2), "12");
  EXPECT_EQ(r[3].substr(156, 2), "10");
  EXPECT_EQ(r[4].substr(0, 9), "20LINHA 1");
  // Lines take 69 bytes from offset 2, so the fifth starts at 2 + 4 * 69 = 278 and ends before
  // 347. The sixth line has no place and is dropped, leaving blanks up to the sequence number.
  EXPECT_EQ(r[4].substr(278, 7), "LINHA 5");
  EXPECT_EQ(r[4].substr(347, 47), std::string(47, ' '));
  EXPECT_EQ(r[5].substr(0, 1), "1");
  EXPECT_EQ(r[5].substr(147, 2), "XY");
  EXPECT_EQ(r[5].substr(107, 1), "4");
  EXPECT_EQ(r[6], std::string(1, '9') + std::string(393, ' ') + "000007");

  // The informative text goes in place of the message.
  b.Informativo = {"Informativo"};
  // Mensagem is still filled in, so this also shows that Informativo wins when both are present.
  EXPECT_EQ(Registros(Remessa())[4].substr(0, 13), "20INFORMATIVO");
}

// Builds a CNAB 240 return for the given beneficiary document: headers, a U with no T before it, a
// rejected title (03), a settled one (06) with its U, a refused DDA title (53) and the trailer.
// Amounts are in cents, so 1000 is 10.00.
std::string Retorno240(std::string_view documento) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 8, "24600000").Coloca(18, 18, "2").Coloca(19, 32, documento).Coloca(33, 52, "0001234567")
      .Coloca(73, 102, "EMPRESA TESTE LTDA").Coloca(143, 151, "211032025").Coloca(158, 163, "000042");
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 9, "24600011T");
  const auto t = [](std::string_view ocorrencia, std::string_view nn, std::string_view motivos) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 17, "2460001300001T " + std::string(ocorrencia)).Coloca(47, 56, nn).Coloca(58, 58, "1")
        .Coloca(59, 73, "SEU-1").Coloca(74, 81, "10032025").Numero(82, 96, 1000).Numero(199, 213, 150)
        .Coloca(133, 148, "1000012345678909").Coloca(149, 188, "JOAO DA SILVA").Coloca(214, 223, motivos);
    return l.Linha();
  };
  teste::TLinhaRetorno u(240);
  // Interest 0.05, paid 12.34, received 11.84, then the occurrence and credit dates side by side.
  // The same line serves as the stray U and as the one that completes the settled title.
  u.Coloca(1, 14, "2460001300002U").Numero(18, 32, 5).Numero(78, 92, 1234).Numero(93, 107, 1184).Coloca(138, 153, "1103202512032025");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 8, "24699999");
  return teste::RetornoInteiro(h.Linha() + "\r\n" + lote.Linha() + "\r\n" + u.Linha() + "\r\n" +
                               t("03", "0000000001", "0800  AA00") + "\r\n" + t("06", "0000000002", "03") + "\r\n" +
                               u.Linha() + "\r\n" + t("53", "0000000003", "A1B2C3D4") + "\r\n" + fim.Linha() + "\r\n");
}

TEST_F(ABCBrasilTest, Cnab240ReturnOccurrencesAndReasons) {
  const std::string arquivo = teste::RetornoInteiro(Retorno240("11222333000181"));
  EXPECT_EQ(arquivo, LeArquivo("abc-240.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  // The code comes from header columns 33 to 52 and replaces the fixture's 4567890 even without
  // LeCedenteRetorno. Its trailing blanks are kept.
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "0001234567          ");
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);  // the U before any T is skipped
  const TTitulo& recusado = *lista[0];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  // The reason field "0800  AA00" is read in pairs, and both "00" and blank pairs are skipped.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (std::vector<std::string>{"08", "AA"}));
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO", "SERVIÇO DE COBRANÇA INVÁLIDO"}));
  EXPECT_EQ(recusado.NossoNumero(), "0000000001");
  EXPECT_EQ(recusado.SeuNumero, recusado.NumeroDocumento);
  EXPECT_EQ(recusado.Sacado.CNPJCPF, "000012345678909");
  EXPECT_EQ(recusado.Sacado.Pessoa, TPessoaBoleto::pFisica);
  EXPECT_EQ(recusado.ValorDespesaCobranca, Currency::FromRaw(15000));
  const TTitulo& pago = *lista[1];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  // The meaning of a reason depends on the occurrence: for a settlement, 03 tells where it was
  // paid.
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"No Próprio Banco"});
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(123400));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(118400));
  EXPECT_EQ(pago.DataOcorrencia, Date(2025, 3, 11));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));
  const TTitulo& dda = *lista[2];
  EXPECT_EQ(dda.OcorrenciaOriginal.Tipo, T::toRetornoTituloDDARecusadoCIP);
  // For occurrence 53 the eight characters stay together as one reason, not cut in pairs, and the
  // text is the code itself.
  EXPECT_EQ(dda.MotivoRejeicaoComando, std::vector<std::string>{"A1B2C3D4"});
  EXPECT_EQ(dda.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"A1B2C3D4"});

  // A file for another document is refused. With LeCedenteRetorno set, the same file is accepted
  // and its document replaces the beneficiary's.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Retorno240("11444777000161")); }), "CNPJ\\CPF do arquivo inválido");
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(Retorno240("11444777000161"));
  EXPECT_EQ(boletos.Cedente().CNPJCPF(), "11.444.777/0001-61");
  boletos.NomeArqRetorno = "ret.txt";
  const std::vector<std::string> outro = Registros(teste::RetornoInteiro(std::string(240, '0') + "\r\n"));
  EXPECT_EQ(teste::Erro([&] { banco.LerRetorno240(outro); }),
            "ret.txt não é um arquivo de retorno do banco\r\nBanco ABC Brasil");
}

std::string Retorno400(std::string_view codigo, std::string_view caracteristica) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "246")
      .Coloca(95, 100, "110325").Numero(395, 400, 1);
  const auto d = [&](std::string_view ocorrencia, std::string_view especie, std::string_view motivos) {
    teste::TLinhaRetorno l(400);
    l.Coloca(1, 17, "10211222333000181").Coloca(18, 37, codigo).Coloca(38, 62, "SEU-1").Coloca(63, 72, "0000000001")
        .Coloca(83, 85, "110").Coloca(108, 108, caracteristica).Coloca(109, 110, ocorrencia)
        .Coloca(111, 116, "110325").Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000)
        .Coloca(174, 175, especie).Numero(176, 188, 250).Numero(254, 266, 10000).Coloca(378, 383, motivos)
        .Coloca(386, 391, "120325");
    return l.Linha();
  };
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9").Numero(395, 400, 4);
  return teste::RetornoInteiro(h.Linha() + "\r\n" + d("03", "12", "0A0008") + "\r\n" + d("06", "07", "000000") +
                               "\r\n" + t.Linha() + "\r\n");
}

TEST_F(ABCBrasilTest, Cnab400ReturnOccurrencesAndReasons) {
  // The reader compares this code with columns 18 to 37 of the details, so it must match the file
  // until LeCedenteRetorno is set.
  boletos.Cedente().CodigoCedente = "12340001234567890123";
  const std::string arquivo = teste::RetornoInteiro(Retorno400("12340001234567890123", "3"));
  EXPECT_EQ(arquivo, LeArquivo("abc-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  const TTitulo& recusado = *lista[0];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (std::vector<std::string>{"0A", "08"}));
  // 0A has no text in the table, yet it keeps an empty entry so that descriptions and codes stay
  // aligned by index.
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"}));
  // Species are translated back on reading: 12 becomes "DS", and 07 below becomes "DM".
  EXPECT_EQ(recusado.EspecieDoc, "DS");
  EXPECT_EQ(recusado.CaracTitulo, TCaracTitulo::tcCaucionada);
  EXPECT_EQ(recusado.Carteira(), "110");
  const TTitulo& pago = *lista[1];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_TRUE(pago.MotivoRejeicaoComando.empty());
  EXPECT_EQ(pago.EspecieDoc, "DM");
  EXPECT_EQ(pago.ValorRecebido, Currency::FromInt(100));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(pago.Vencimento(), Date(2025, 3, 10));

  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Retorno400("99999999999999999999", "1")); }),
            "O Código de cedente do arquivo 99999999999999999999 não é o mesmo do componente 12340001234567890123.");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Retorno400("12340001234567890123", "X")); }),
            "Linha 2 do retorno: característica do título não numérica na coluna 108: \"X\"");
  // Taking the beneficiary from the file.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(Retorno400("55550001234567890123", "1"));
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "55550001234567890123");
  EXPECT_EQ(qv::text::Apara(boletos.Cedente().Nome), "EMPRESA TESTE LTDA");
}

// The same numeric code can mean different things in the two layouts: 17 is a settlement after
// write-off in 240 and one at the notary's in 400. The bank class looks at the engine's layout at
// the time of the call, so the layout must be set before asking.
TEST_F(ABCBrasilTest, CodeTablesFollowTheLayout) {
  TBancoClass& b = banco.BancoClass();
  struct {
    TLayoutRemessa layout;
    int codigo;
    T tipo;
  } codigos[] = {
      {TLayoutRemessa::c240, 17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
      {TLayoutRemessa::c400, 17, T::toRetornoLiquidadoEmCartorio},
      {TLayoutRemessa::c240, 37, T::toRetornoTituloDDARecusadoCIP},
      {TLayoutRemessa::c400, 37, T::toRetornoOutrasOcorrencias},
      {TLayoutRemessa::c400, 53, T::toRetornoTituloDDARecusadoCIP},
      {TLayoutRemessa::c240, 53, T::toRetornoTituloDDARecusadoCIP},
      {TLayoutRemessa::c400, 22, T::toRetornoRetiradoDeCartorio},
      {TLayoutRemessa::c240, 94, T::toRemessaAlterarVencSustarProtesto},
      {TLayoutRemessa::c240, 99, T::toRetornoOutrasOcorrencias},
  };
  for (const auto& c : codigos) {
    boletos.LayoutRemessa = c.layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
  }
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRetiradoDeCartorio), "24");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoInstrucaoRejeitada), "26-Instrução Rejeitada");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoTituloDDARecusadoCIP), "53-Título DDA recusado pela CIP");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRecebimentoInstrucaoProtestar),
            "19-Confirmação Recebimento Instrução de Protesto");
  // Reasons end in one of three ways: a text from the occurrence's table, an empty string for a
  // code missing from it, such as 77, or an error when the occurrence takes no reasons.
  // TituloEmSer falls back to "Outros Motivos".
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "13"),
            "Tarifa Sobre Registro Cobrada na Baixa/Liquidação");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaAutomatica, "15"), "Título Excluído");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoTituloEmSer, "05"), "05 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "01"), "BANCO INVÁLIDO");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "09"), "NOSSO NÚMERO DUPLICADO");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, "77"), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, "14"), "");
  EXPECT_EQ(teste::Erro([&] { b.TipoOcorrenciaToDescricao(T::toRetornoProtestado); }),
            "Tipo de Ocorrência de Retorno não suportada!");
  EXPECT_EQ(teste::Erro([&] { b.CodMotivoRejeicaoToDescricao(T::toRetornoProtestado, "01"); }),
            "Tipo de Ocorrência de Retorno não suportada!");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoProtestar), "25");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoTituloDDARecusadoCIP), "53-Título DDA recusado pela CIP");
  // The tables are not inverses of each other. Code 22 reads as this type in the 400 layout, but
  // the type has no code there, while in 240 it gives 24.
  EXPECT_EQ(teste::Erro([&] { b.TipoOcorrenciaToCod(T::toRetornoRetiradoDeCartorio); }),
            "Tipo de Ocorrência de Retorno não suportada!");
}

// Sends two titles, turns the remittance into a return that settles them and reads it with a fresh
// engine, so nothing can match merely because the sender still held it.
TEST_F(ABCBrasilTest, RoundTripsToSettled) {
  Titulo("1", Currency::FromInt(100));
  Titulo("2", Currency::FromRaw(502500));
  const auto confere = [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
    EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
    EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
  };
  {
    SCOPED_TRACE("CNAB 400");
    const std::string remessa = Remessa();
    teste::TMapaBanco400 m;
    m.numero = "246";
    m.nome = "ABC BRASIL";
    m.remessa = {{63, 72}, {38, 62}, {111, 120}, {121, 126}, {127, 139}, {108, 108}};
    m.retorno.nossoNumero = {63, 72};
    m.retorno.seuNumero = {38, 62};
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    m.retorno.valorPago = {254, 266};
    m.retorno.dataCredito = {386, 391};
    m.retorno.carteira = {83, 85};
    m.retorno.motivos = {378, 383};
    // Columns the reader leaves alone.
    m.retorno.agencia = {300, 304};
    m.retorno.conta = {305, 311};
    m.retorno.contaDigito = {312, 312};
    std::vector<std::string> linhas = Registros(teste::RetornoDaRemessa400(remessa, m, "06", Date(2025, 3, 12)));
    // The bank names the beneficiary by its document and code in each detail, a simple title at 108.
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
      // Columns 2 to 37: document type 02 and CNPJ, then the code padded to the 20 characters of
      // its field. It has to agree with the code given to the reading engine below.
      linhas[i].replace(1, 36, "0211222333000181" "4567890             ");
      // Replaces the 4 that the remittance wrote for wallet 110.
      linhas[i][107] = '1';
    }
    std::string retorno;
    for (const auto& l : linhas)
      if (!l.empty()) retorno += l + "\r\n";
    TMotorBoleto lidos;
    lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoABCBrasil);
    lidos.Cedente().CodigoCedente = "4567890";
    lidos.LerRetorno(retorno);
    teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12), confere);
  }
  {
    SCOPED_TRACE("CNAB 240");
    boletos.LayoutRemessa = TLayoutRemessa::c240;
    teste::TMapaBanco240 m = teste::MapaFebraban240();
    // The number follows the three digits of Modalidade, so it sits at columns 47 to 56 in
    // segments P and T alike.
    m.p.nossoNumero = m.t.nossoNumero = {47, 56};
    TMotorBoleto lidos;
    lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoABCBrasil);
    // The 240 reader checks the beneficiary's document where the 400 reader checks its code, so
    // this engine needs the CNPJ instead.
    lidos.Cedente().SetCNPJCPF("11222333000181");
    lidos.LerRetorno(teste::RetornoDaRemessa240(Remessa(), m, "06", Date(2025, 3, 12)));
    teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12), confere);
  }
}

}  // namespace
