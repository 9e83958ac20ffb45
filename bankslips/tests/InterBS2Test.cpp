/*
 * Checks Banco Inter and BS2 from both ends: the numbers, barcodes and CNAB 400 remittances the
 * component writes, and the returns it reads. The fixture holds one component; a test picks the
 * bank with Banco, adds titles with Titulo and then generates or reads. Output is compared whole
 * with a stored file and again by column, where substr counts from 0 and so starts one below the
 * column number. The round trip tests turn a generated remittance into a return through a column
 * map and read it with a second component.
 */
#include "bankslips/bancos/BancoBS2.h"
#include "bankslips/bancos/BancoInter.h"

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

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using T = TTipoOcorrencia;

// A component of one of the two banks, its beneficiary and its titles.
class InterBS2Test : public ::testing::Test {
 protected:
  // Call this first in a test: it selects the bank and fills the beneficiary that the numbers,
  // barcodes and records below are built from. The account has eight digits here and appears with
  // nine in Inter's records, 012345678 followed by its digit 9.
  void Banco(TTipoCobranca tipo) {
    boletos.Banco().SetTipoCobranca(tipo);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.SetAgencia("0001");
    c.AgenciaDigito = "5";
    c.SetConta("12345678");
    c.ContaDigito = "9";
    c.CodigoCedente = "1234567";
    c.SetCNPJCPF("11222333000181");
  }
  // Adds a title to the component's list and returns a reference to it. The list holds its titles
  // through pointers, and the tests go on using the reference after adding more. The wallet is set
  // before the number because the number's length depends on it. SeuNumero and NumeroDocumento
  // differ (SEU-NF-1 and NF-1), so columns that swapped them would show.
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero, std::string_view documento) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string(documento);
    t.SeuNumero = "SEU-" + std::string(documento);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(100));
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "São Paulo";
    t.Sacado.UF = "SP";
    return t;
  }
  // GoogleTest builds a new fixture for each test, so the bank, the layout version and the titles
  // start afresh.
  TMotorBoleto boletos;
};

// Wallet 110 numbers have ten digits and wallet 112 numbers eleven. Both titles sit in one
// component, so the length has to come from the title at hand and not from the last one set.
TEST_F(InterBS2Test, InterEachWalletKeepsItsOwnLength) {
  Banco(TTipoCobranca::cobBancoInter);
  TTitulo& dez = Titulo("110", "123", "NF-1");
  TTitulo& onze = Titulo("112", "5", "NF-2");
  EXPECT_EQ(dez.NossoNumero(), "0000000123");
  EXPECT_EQ(onze.NossoNumero(), "00000000005");
  // The wallet-112 title set last does not lend its length to the one before it.
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(dez), "6");
  // Agency 0001 and its digit 5 run together as 00015; then come the wallet, the ten digits and
  // the calculated digit 6.
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(dez), "00015/110/0000000123-6");
  // In wallet 112 the eleventh digit takes the check digit's place: 00000000005 is shown as
  // 0000000000 and 5.
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(onze), "00015/112/0000000000-5");
  const std::string barras = boletos.Banco().MontarCodigoBarras(onze);
  EXPECT_EQ(barras.size(), 44u);
  // The free field is the barcode's last 25 digits, from offset 19: agency 0001, wallet 112, code
  // 1234567 and the eleven-digit number, 4 + 3 + 7 + 11.
  EXPECT_EQ(barras.substr(19), "0001112123456700000000005");
  // The typed line rearranges the barcode and adds digits of its own; converting it back must give
  // the same 44 digits.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(boletos.Banco().MontarLinhaDigitavel(barras, &onze)), barras);
  // A ten-digit wallet's free field carries the number's ten digits and its digit, as the remittance registers
  // them at 90-100: agency 0001, wallet 110, code 1234567, 0000000123 and 6.
  const std::string barrasDez = boletos.Banco().MontarCodigoBarras(dez);
  EXPECT_EQ(barrasDez.substr(19), "0001110123456700000001236");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(boletos.Banco().MontarLinhaDigitavel(barrasDez, &dez)), barrasDez);
  // A number of zero is allowed on the title itself but refused when a barcode is asked for, since
  // the barcode would identify no slip.
  TTitulo& semNumero = Titulo("112", "0", "NF-3");
  EXPECT_EQ(teste::Erro([&] { boletos.Banco().MontarCodigoBarras(semNumero); }),
            "Banco INTER Nosso Número não Informado");
}

// Three titles with different charges: a has a daily interest amount and a percentage fine, b a
// monthly rate and a fixed fine, and the third has neither. The same remittance is generated
// twice, as separate lines for the column checks and as a stream for the stored file.
TEST_F(InterBS2Test, InterRemittance) {
  Banco(TTipoCobranca::cobBancoInter);
  TTitulo& a = Titulo("110", "123", "NF-1");
  a.DataLimitePagto = a.Vencimento().AddDias(30);
  a.ValorMoraJuros = 1.5;
  a.DataMoraJuros = Date(2025, 3, 11);
  a.PercentualMulta = 2;
  a.DataMulta = Date(2025, 3, 11);
  a.Mensagem = {"Primeira linha", "Segunda"};
  // The given number 999 matters: it has to be gone after the remittance.
  TTitulo& b = Titulo("112", "999", "NF-2");
  b.DataLimitePagto = b.Vencimento().AddDias(45);
  b.ValorMoraJuros = 1.5;
  b.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  b.PercentualMulta = 2.5;
  b.MultaValorFixo = true;
  Titulo("110", "124", "NF-3");
  const std::vector<std::string> r = boletos.GerarLinhasRemessa(7);
  std::ostringstream arquivo;
  boletos.GerarRemessaStream(7, arquivo);
  // The header carries the day it is written.
  std::string bytes = arquivo.str();
  // Blanks out the six date digits at columns 95-100, which change daily. The size test keeps
  // replace from throwing on an output that is too short, which then fails in the comparison
  // instead.
  if (bytes.size() > 102) bytes.replace(94, 6, "000000");
  EXPECT_EQ(bytes, teste::LeArquivo("inter-400.rem"));
  // Header, three titles and trailer; messages and charges add no record.
  ASSERT_EQ(r.size(), 5u);
  for (const auto& l : r) EXPECT_EQ(l.size(), 400u);
  EXPECT_EQ(r[0].substr(76, 18), "077INTER          ");
  EXPECT_EQ(r[0].substr(110, 7), "0000007");
  EXPECT_EQ(r[1].substr(20, 17), "1100001" "0123456789");
  // A percentage fine is type 2: the 13-digit amount stays zero, the rate 2.00 goes as 0200 and
  // the start date follows.
  EXPECT_EQ(r[1].substr(65, 24), "2" + std::string(13, '0') + "0200" "110325");
  EXPECT_EQ(r[1].substr(89, 11), "00000001236");
  // The payment limit lies 30 days after the due date and goes as "30". Title b's 45 days go as
  // "00" further down, so the field is not a plain count of days.
  EXPECT_EQ(r[1].substr(139, 2), "30");
  // Interest as an amount is type 1: 1.50 becomes 150 in the 13-digit field, the rate stays 0000
  // and the date is filled.
  EXPECT_EQ(r[1].substr(159, 24), "1" "0000000000150" "0000" "110325");
  // The two message lines are joined by a blank, in capitals.
  EXPECT_EQ(r[1].substr(324, 23), "PRIMEIRA LINHA SEGUNDA ");
  // Street, number, complement, district and city share 40 columns; what does not fit is cut, here
  // the last letter of SAO PAULO.
  EXPECT_EQ(r[1].substr(276, 40), "RUA DAS FLORES 100 AP 12 CENTRO SAO PAUL");
  // Wallet 112: the bank numbers it, so eleven zeros go and the title keeps them.
  EXPECT_EQ(r[2].substr(89, 11), "00000000000");
  EXPECT_EQ(b.NossoNumero(), "00000000000");
  EXPECT_EQ(r[2].substr(139, 2), "00");
  // The same 1.5 as a monthly rate is type 2 and moves from the amount to the rate, 0150. Title b
  // has no interest date, so the date is six zeros.
  EXPECT_EQ(r[2].substr(159, 24), "2" + std::string(13, '0') + "0150" "000000");
  // MultaValorFixo turns the fine into type 1: 2.50 is written as an amount and the rate is 0000.
  EXPECT_EQ(r[2].substr(65, 18), "1" "0000000000250" "0000");
  // The trailer counts titles after its 9, three here; its last six columns count records, five
  // with the header and trailer.
  EXPECT_EQ(r[4].substr(0, 7), "9000003");
  EXPECT_EQ(r[4].substr(394), "000005");
  // Inter has CNAB 400 alone, so asking for 240 throws before a remittance is returned. The layout
  // stays at c240 afterwards, and the file name checked next still says CI400.
  EXPECT_EQ(teste::Erro([&] {
              boletos.LayoutRemessa = TLayoutRemessa::c240;
              boletos.GerarLinhasRemessa(1);
            }),
            "Não permitido para o layout deste banco.");
  boletos.DirArqRemessa = "remessas";
  boletos.NumeroArquivo = 7;
  EXPECT_EQ(boletos.Banco().BancoClass().CalcularNomeArquivoRemessa(), "remessas/CI400_001_0000007.rem");
}

// Builds a return by column, reads it, and then questions the bank's code tables directly. Coloca
// takes the first and last column, counted from 1 and both included; Numero does the same for a
// number, with amounts in cents.
TEST_F(InterBS2Test, InterReturnAndTables) {
  Banco(TTipoCobranca::cobBancoInter);
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "077")
      .Coloca(95, 100, "110325");
  teste::TLinhaRetorno pago(400);
  // One Coloca can fill neighbouring fields: 11206 at 87-91 is wallet 112 and occurrence 06.
  pago.Coloca(1, 1, "1").Coloca(24, 37, "00011234567890").Coloca(38, 62, "SEU-1").Coloca(71, 81, "00000000005")
      .Coloca(87, 91, "11206").Coloca(92, 97, "110325").Coloca(98, 107, "NF-1").Coloca(119, 124, "100325")
      .Numero(125, 137, 10000).Numero(160, 172, 10050).Coloca(173, 178, "120325").Coloca(182, 221, "JOAO DA SILVA")
      .Coloca(227, 240, "12345678909");
  teste::TLinhaRetorno recusado(400);
  // A wallet 110 number takes ten columns, 71-80, where wallet 112 takes eleven, 71-81. The reader
  // therefore needs the wallet to know how long the number is.
  recusado.Coloca(1, 1, "1").Coloca(71, 80, "0000000123").Coloca(87, 91, "11003")
      .Coloca(241, 380, "CEP INVALIDO");
  teste::TLinhaRetorno trailer(400);
  trailer.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + pago.Linha() + "\r\n" + recusado.Linha() +
                                                    "\r\n" + trailer.Linha() + "\r\n");
  // Ties the columns built above to the stored file, so that the two cannot drift apart.
  EXPECT_EQ(arquivo, teste::LeArquivo("inter-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->NossoNumero(), "00000000005");
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  // 10050 cents is 100.50, and raw currency has four decimals: 1005000.
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromRaw(1005000));
  EXPECT_EQ(lista[0]->DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(lista[0]->EspecieDoc, "DM");
  EXPECT_EQ(lista[1]->NossoNumero(), "0000000123");
  // The reason comes as free text from columns 241-380 and keeps its padding, so it is trimmed
  // before comparing.
  EXPECT_EQ(qv::text::Apara(lista[1]->DescricaoMotivoRejeicaoComando.at(0)), "CEP INVALIDO");

  TBancoClass& b = boletos.Banco().BancoClass();
  // A simple write-off and a partial settlement share the code 07, so the code cannot be turned
  // back into one type.
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoBaixaSimples), "07");
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoLiquidadoParcialmente), "07");
  // The tables answer an unmapped value in different ways: this type has an empty text, the "none"
  // type gets the text of code 02, and code 8 gives the "none" type.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoTituloEmSer), "");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toTipoOcorrenciaNenhum), "02-Entrada Confirmada");
  EXPECT_EQ(b.CodOcorrenciaToTipo(8), T::toTipoOcorrenciaNenhum);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, 9), "09 - Outros Motivos");
  // A reason not in the table is shown as a two-digit number and "Outros Motivos"; of a four-digit
  // one the first two digits remain, 1999 giving 19.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoAlegacaoDoSacado, 1999), "19 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 5), "05 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoChequeDevolvido, 35).substr(0, 15), "CHEQUE FRAUDADO");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(47), T::toRemessaCedenteSolicitaDispensaJuros);
  EXPECT_EQ(teste::Erro([&] { b.LerRetorno240({}); }), "Não permitido para o layout deste banco.");
}

// BS2 calculates the check digit by one of two rules, chosen by the layout version on the bank
// object. That version stays set between calls, so each check sets it first.
TEST_F(InterBS2Test, BS2DigitFollowsTheLayoutVersion) {
  Banco(TTipoCobranca::cobBS2);
  TBancoBoleto& banco = boletos.Banco();
  struct {
    const char* nn;
    const char* v1;
    const char* v6;
  } casos[] = {{"6", "1", "0"}, {"14", "1", "0"}, {"1", "9", "9"}};
  // The cases agree with modulo 11, weights 2, 3 and so on from the right. 6 gives 12, remainder
  // 1, and 14 gives 4x2 + 1x3 = 11, remainder 0: these are the remainders where version 1 answers
  // 1 and version 6 answers 0. 1 gives 2, and 11 - 2 = 9 in both.
  for (const auto& c : casos) {
    TTitulo& t = Titulo("09", c.nn, "X");
    banco.SetLayoutVersaoArquivo(1);
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.v1) << c.nn;
    banco.SetLayoutVersaoArquivo(6);
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.v6) << c.nn;
  }
  // The loop left version 6 behind; the values below are those of version 1.
  banco.SetLayoutVersaoArquivo(1);
  // Eleven digits where BS2 has room for ten: the leading 9 is dropped and the last ten are kept.
  TTitulo& longo = Titulo("09", "90000000006", "Y");
  EXPECT_EQ(banco.MontarCampoNossoNumero(longo).substr(0, 10), "0000000006");
  // 13 fixed and beneficiary digits, the ten-digit number, its check digit and a closing 8 make
  // the 25 digits of the free field.
  EXPECT_EQ(banco.BancoClass().DefineCampoLivreCodigoBarras(longo), "0010001234567" "0000000006" +
                                                                        banco.CalcularDigitoVerificador(longo) + "8");
  EXPECT_EQ(banco.MontarCodigoBarras(longo).size(), 44u);
  EXPECT_EQ(banco.BancoClass().TipoOcorrenciaToCod(T::toRetornoBaixaSimples), "09");
  EXPECT_EQ(banco.BancoClass().TipoOcorrenciaToDescricao(T::toRetornoBaixaSimples), "");
}

// The layout version changes what the same columns mean, so one pair of titles is generated under
// version 1 and again under version 2. Title b has an e-mail, which gives it a second record.
TEST_F(InterBS2Test, BS2RemittanceByVersionAndWallet41) {
  Banco(TTipoCobranca::cobBS2);
  TTitulo& a = Titulo("09", "6", "NF-1");
  a.PercentualMulta = 2;
  a.DataLimitePagto = Date(2025, 4, 9);
  a.ValorAbatimento = Currency::FromInt(3);
  TTitulo& b = Titulo("41", "7", "NF-2");
  b.Sacado.Email = "joao@example.com";
  std::vector<std::string> r = boletos.GerarLinhasRemessa(3);
  std::ostringstream arquivo;
  boletos.GerarRemessaStream(3, arquivo);
  // The header carries the day it is written.
  std::string bytes = arquivo.str();
  // BS2 writes the date with a four-digit year, so eight columns are cleared, 95-102, against
  // Inter's six.
  if (bytes.size() > 102) bytes.replace(94, 8, "00000000");
  EXPECT_EQ(bytes, teste::LeArquivo("bs2-400.rem"));
  // Header, title a, title b, b's e-mail record of type 2, and trailer.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].substr(286, 3), "001");
  EXPECT_EQ(r[0].substr(389, 5), "00003");
  // Number 6 as ten digits and then its version 1 check digit, 1.
  EXPECT_EQ(r[1].substr(59, 11), "00000000061");
  EXPECT_EQ(r[1].substr(147, 1), "0");
  // Version 1 puts the fine (2.00 as 200) and the payment limit in columns 195-218.
  EXPECT_EQ(r[1].substr(194, 24), "00000000200" "09042025" "00000");
  EXPECT_EQ(r[3].substr(0, 17), "2JOAO@EXAMPLE.COM");
  EXPECT_EQ(r[3].substr(350, 50), std::string(44, '0') + "000004");
  EXPECT_EQ(r[4], "9" + std::string(393, ' ') + "000005");
  boletos.Banco().SetLayoutVersaoArquivo(2);
  r = boletos.GerarLinhasRemessa(3);
  EXPECT_EQ(r[1].substr(147, 1), "M");
  // Version 2 leaves the first eleven of those columns blank and puts the rebate of 3.00 in the
  // other thirteen.
  EXPECT_EQ(r[1].substr(194, 24), std::string(11, ' ') + "0000000000300");

  // Unnamed remittances of one day take the next free suffix.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv-bs2-remessas";
  // Files left by an interrupted run would move the suffix on from 00, so the folder starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  boletos.DirArqRemessa = dir.string();
  const std::string dia = Date::Hoje().Formata("ddmmyyyy");
  const std::string primeiro = boletos.Banco().BancoClass().CalcularNomeArquivoRemessa();
  EXPECT_EQ(primeiro, (dir / ("BS2_REM_" + dia + "_00.rem")).string());
  // Puts a file under the first name. The temporary stream closes at the end of the statement, so
  // the file exists before the next name is calculated.
  std::ofstream(primeiro) << "x";
  EXPECT_EQ(boletos.Banco().BancoClass().CalcularNomeArquivoRemessa(), (dir / ("BS2_REM_" + dia + "_01.rem")).string());
  std::filesystem::remove_all(dir);
}

// Reads one settled title and checks that the beneficiary set on the component is left as it was.
TEST_F(InterBS2Test, BS2ReturnTakesTitlesOnly) {
  Banco(TTipoCobranca::cobBS2);
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(77, 79, "218").Coloca(95, 102, "11032025");
  teste::TLinhaRetorno d(400);
  // 0906 at 108-111 is wallet 09 and occurrence 06. The document is placed with blanks on both
  // sides, and the title must hold it trimmed, both as SeuNumero and as NumeroDocumento.
  d.Coloca(1, 1, "1").Coloca(60, 70, "00000000006").Coloca(81, 88, "12032025").Coloca(108, 111, "0906")
      .Coloca(112, 119, "11032025").Coloca(120, 129, "  NF-1    ").Coloca(146, 153, "10032025").Numero(154, 166, 10000)
      .Coloca(175, 175, "1").Numero(253, 265, 10000);
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  // A different document from the fixture's; no column above carries one, and it has to be
  // unchanged after the reading.
  boletos.Cedente().SetCNPJCPF("11444777000161");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + d.Linha() + "\r\n" + t.Linha() + "\r\n");
  EXPECT_EQ(arquivo, teste::LeArquivo("bs2-400.ret"));
  boletos.LerRetorno(arquivo);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& pago = *boletos.ListadeBoletos()[0];
  // "0000000000" and the check digit "6" at 60-70: number 0, in the eleven digits the bank numbers in.
  EXPECT_EQ(pago.NossoNumero(), "00000000000");
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(pago.SeuNumero, "NF-1");
  EXPECT_EQ(pago.NumeroDocumento, "NF-1");
  EXPECT_EQ(pago.EspecieDoc, "DS");
  EXPECT_EQ(pago.ValorRecebido, Currency::FromInt(100));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  EXPECT_EQ(boletos.Cedente().CNPJCPF(), "11.444.777/0001-61");
}

// Sends two titles, answers both as settled and compares what is read with what was sent. The
// amounts differ, 100.00 and 50.25, so mixed-up titles would not pass.
TEST_F(InterBS2Test, InterRoundTripToSettled) {
  Banco(TTipoCobranca::cobBancoInter);
  Titulo("110", "123", "NF-1");
  Titulo("110", "124", "NF-2").SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // The remittance's number at 90-99 and its digit at 100; the wallet, agency and account at 21-37, which the
  // return repeats.
  teste::TMapaBanco400 m;
  // The map pairs columns, counted from 1: under remessa where a value is found in the generated
  // file, under retorno where the answer puts it.
  m.numero = "077";
  m.nome = "INTER";
  m.remessa.seuNumero = {38, 62};
  m.remessa.nossoNumero = {90, 99};
  m.remessa.numeroDocumento = {111, 120};
  m.remessa.vencimento = {121, 126};
  m.remessa.valor = {127, 139};
  m.remessa.carteira = {21, 23};
  m.retorno.seuNumero = {38, 62};
  m.retorno.nossoNumero = {71, 80};
  m.retorno.carteira = {87, 89};
  m.retorno.ocorrencia = {90, 91};
  m.retorno.dataOcorrencia = {92, 97};
  m.retorno.numeroDocumento = {98, 107};
  m.retorno.vencimento = {119, 124};
  m.retorno.valor = {125, 137};
  m.retorno.valorPago = {160, 172};
  m.retorno.dataCredito = {173, 178};
  // Columns the reader leaves alone.
  m.retorno.agencia = {2, 6};
  m.retorno.conta = {7, 13};
  m.retorno.contaDigito = {14, 14};
  m.retorno.motivos = {381, 390};
  m.copiaDaRemessa = {21, 37};
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoInter);
  // The reading component has been given no beneficiary. This makes it take the agency and account
  // from the file, and the last checks look at them.
  lidos.LeCedenteRetorno = true;
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  // The callback receives the title read and then the title sent, and adds Inter's own
  // comparisons.
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             EXPECT_EQ(t.ValorDocumento(), enviado.ValorDocumento());
                             EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
                             // Inter's reader keeps the blanks that fill the column, so both texts
                             // are trimmed here; the BS2 test compares them as they are.
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                           });
  EXPECT_EQ(lidos.Cedente().Agencia(), "0001");
  // Columns 28-37 hold the account (nine digits, the bank's length) and then its digit, as the remittance
  // writes them at the same columns: 012345678 and 9.
  EXPECT_EQ(lidos.Cedente().Conta(), "012345678");
  EXPECT_EQ(lidos.Cedente().ContaDigito, "9");
}

// The same journey for BS2. SeuNumero has no column of its own here, so SEU-NF-1 does not travel:
// both map entries point at the document, and the title read has NF-1 in both fields.
TEST_F(InterBS2Test, BS2RoundTripToSettled) {
  Banco(TTipoCobranca::cobBS2);
  Titulo("09", "6", "NF-1");
  Titulo("09", "7", "NF-2").SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // Dates of eight digits both ways; the document at 112-121 comes back as the seu número at 120-129.
  teste::TMapaBanco400 m;
  m.numero = "218";
  m.nome = "BS2";
  m.formatoData = "ddmmyyyy";
  m.remessa.nossoNumero = {60, 70};
  m.remessa.seuNumero = {112, 121};
  m.remessa.numeroDocumento = {112, 121};
  m.remessa.vencimento = {122, 129};
  m.remessa.valor = {130, 142};
  m.remessa.carteira = {108, 109};
  m.retorno.nossoNumero = {60, 70};
  m.retorno.dataCredito = {81, 88};
  m.retorno.carteira = {108, 109};
  m.retorno.ocorrencia = {110, 111};
  m.retorno.dataOcorrencia = {112, 119};
  m.retorno.seuNumero = {120, 129};
  m.retorno.vencimento = {146, 153};
  m.retorno.valor = {154, 166};
  m.retorno.valorPago = {253, 265};
  // Columns the reader leaves alone.
  m.retorno.numeroDocumento = {30, 39};
  m.retorno.agencia = {2, 6};
  m.retorno.conta = {7, 13};
  m.retorno.contaDigito = {14, 14};
  m.retorno.motivos = {381, 390};
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBS2);
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  // The file's date is the one given to the helper above, which shows that the header was read
  // with the eight-digit format.
  EXPECT_EQ(lidos.DataArquivo, Date(2025, 3, 12));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             // Columns 60-70 carry the number's ten digits and then its check digit: the title
                             // read is the title sent.
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             EXPECT_EQ(t.ValorDocumento(), enviado.ValorDocumento());
                             EXPECT_EQ(t.SeuNumero, enviado.NumeroDocumento);
                             EXPECT_EQ(t.NumeroDocumento, enviado.NumeroDocumento);
                           });
}

}  // namespace
