/*
 * Takes three Unicred bank kinds through the same circuit: titles are put in a motor's list, a
 * remittance is written from the whole list, and its bytes are compared with a stored file. Return
 * files are then made from those bytes or built column by column, read back, and compared with
 * what was sent. The fixture starts on cobUnicredRS, and the tests for the other two switch the
 * bank before they create titles, because field widths and code tables come from the bank. The
 * layout is also motor state, so changing it alters what later calls write and answer.
 */
#include "bankslips/bancos/BancoUnicredES.h"
#include "bankslips/bancos/BancoUnicredRS.h"
#include "bankslips/bancos/BancoUnicredSC.h"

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

// The motor, its titles, the beneficiary and the layout are shared by the helpers below, so a
// change made halfway through a test stays in force for the later Remessa() calls.
class UnicredTest : public ::testing::Test {
 protected:
  // The bank is chosen before the beneficiary is filled in. The file date is fixed because the
  // remittances are compared byte for byte with stored files.
  UnicredTest() {
    banco.SetTipoCobranca(TTipoCobranca::cobUnicredRS);
    teste::BeneficiarioTeste(boletos);
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Adds a title to the motor's list and returns it there, so callers can go on changing it before
  // they call Remessa(). Texts are derived from the number, "NF-1" and "S-1" for "1", which lets
  // titles be told apart when read back. Wallet and number go through the current bank's rules, so
  // a test must select its bank first.
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero, Currency valor) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "S-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(valor);
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Porto Alegre";
    t.Sacado.UF = "RS";
    return t;
  }

  // Writes all the titles now in the list. Nothing is used up, so a test can change one field and
  // call it again to see the effect.
  std::string Remessa(int numero = 1) {
    std::ostringstream saida;
    boletos.GerarRemessaStream(numero, saida);
    std::string bytes = saida.str();
    // Columns 152-157 of the CNAB 240 file header hold the time of generation, which would differ
    // on each run, so zeros take its place. The size test keeps replace from starting beyond the
    // end of a short output, which would throw.
    if (boletos.LayoutRemessa == TLayoutRemessa::c240 && bytes.size() > 157) bytes.replace(151, 6, "000000");
    return bytes;
  }

  TMotorBoleto boletos;
  // Declared after the motor because it is initialised from it. It stays usable after
  // SetTipoCobranca, but the object behind BancoClass() depends on the bank chosen.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(UnicredTest, Wallet009ComposesTheNossoNumero) {
  TTitulo& t = Titulo("9", "1", Currency::FromInt(100));
  EXPECT_EQ(t.Carteira(), "009");
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "0");  // sum 56, remainder 1
  // The digit is worked out over the wallet's last two digits and ten digits of the number. With
  // weights 2 to 7 from the right, 1×2 + 9×6 = 56, and 56 leaves 1 when divided by 11.
  EXPECT_EQ(banco.BancoClass().Modulo().Documento, "090000000001");
  EXPECT_EQ(banco.BancoClass().Modulo().SomaDigitos, 56);
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/0000000001-0");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
  const std::string barras = banco.MontarCodigoBarras(t);
  // The free field's 25 digits are the agency (4), the account with its digit filled to ten, and
  // the number with its check digit (11). The checks below take it apart in that order.
  EXPECT_EQ(barras.substr(19), "1234000012345600000000010");
  EXPECT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(19, 4), "1234");
  EXPECT_EQ(barras.substr(23, 10), "0000123456");
  EXPECT_EQ(barras.substr(33), "00000000010");
  // The typed line rearranges the bar code and adds check digits; turning it back must give the
  // same 44 digits.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  // Offsets in substr start at zero while layouts count columns from one, so substr(21, 3) is
  // columns 22-24.
  const std::vector<std::string> r = Registros(Remessa());
  EXPECT_EQ(r[1].substr(21, 3), "009");
  EXPECT_EQ(r[1].substr(67, 15), "000000000000010");
  EXPECT_EQ(r[1].substr(192, 11), "00000000010");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // Segment P's two-position wallet code is the wallet, 09, not the first two of 009.
  EXPECT_EQ(Registros(Remessa())[2].substr(56, 2), "09");
}

TEST_F(UnicredTest, Cnab240NumbersTheRecordsWritten) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // A guarantor of each kind: a person by its CPF, a company.
  TSacadoAvalista& pessoa = Titulo("21", "1", Currency::FromInt(150)).Sacado.SacadoAvalista;
  pessoa.NomeAvalista = "Maria Souza";
  pessoa.Pessoa = TPessoaBoleto::pFisica;
  pessoa.CNPJCPF = "123.456.789-09";
  // The first title is still changed through pessoa after this one is added: the list holds its
  // titles by pointer, so growing it does not move them.
  TTitulo& multa = Titulo("21", "2", Currency::FromInt(150));
  multa.PercentualMulta = 2;
  multa.CodigoMulta = TCodigoMulta::cmValorFixo;
  multa.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  multa.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pJuridica;
  multa.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("unicred-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // File header, lot header, P and Q for the first title, P, Q and R for the second, lot trailer
  // and file trailer. ASSERT stops the test here, since the indexes below rely on nine records.
  ASSERT_EQ(r.size(), 9u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  EXPECT_EQ(r[0].substr(58, 14), "00000004567890");  // the beneficiary code in the account's place
  // Columns 9-13 are the record's number in the lot and column 14 is the segment letter.
  EXPECT_EQ(r[2].substr(8, 6), "00001P");
  EXPECT_EQ(r[3].substr(8, 6), "00002Q");
  // Unicred's CNAB 240 segment Q as FEBRABAN's 240 (v. 10.x) lays it out: the guarantor's kind at 154, its
  // document at 155-169.
  EXPECT_EQ(r[3].substr(153, 16), "1000012345678909");
  EXPECT_EQ(r[5].substr(153, 16), "2011222333000181");
  // A named guarantor without a document is of no kind.
  pessoa.CNPJCPF.clear();
  EXPECT_EQ(Registros(Remessa())[3].substr(153, 16), "0000000000000000");
  // Restores the guarantor for the later remittances. The checks that follow still read r, which
  // was taken from the first file.
  pessoa.CNPJCPF = "123.456.789-09";
  // FEBRABAN's "Nº Seqüencial do Registro no Lote" numbers the records written: the first title has no R, and
  // the second's P is the lot's third record.
  EXPECT_EQ(r[4].substr(8, 6), "00003P");
  EXPECT_EQ(r[5].substr(8, 6), "00004Q");
  EXPECT_EQ(r[6].substr(8, 6), "00005R");
  EXPECT_EQ(r[6].substr(65, 1), "1");
  EXPECT_EQ(r[6].substr(74, 15), "000000000000300");  // 2 % of 150.00 as an amount
  // The trailers count the records written: the lot's 7 (its header, five segments, its trailer), the file's 9.
  EXPECT_EQ(r[7].substr(17, 6), "000007");
  EXPECT_EQ(r[8].substr(23, 6), "000009");
  multa.CodigoMulta = TCodigoMulta::cmPercentual;
  // With the percentage code the same columns carry the rate with two decimals, so 2 % is 200
  // where the amount was 300.
  EXPECT_EQ(Registros(Remessa())[6].substr(74, 15), "000000000000200");
}

TEST_F(UnicredTest, Cnab400RemittanceAndItsReturn) {
  // Two message lines make the writer add a type 2 record after this title's detail, which puts
  // the second title's detail at r[3].
  TTitulo& a = Titulo("9", "1", Currency::FromInt(100));
  a.Mensagem = {"Primeira", "Segunda"};
  a.SetDataProtesto(Date(2025, 3, 15));
  Titulo("9", "2", Currency::FromRaw(502500)).OcorrenciaOriginal.Tipo = T::toRemessaNaoProtestar;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("unicred-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 5u);  // header, detail and messages, detail, trailer
  EXPECT_EQ(r[0].substr(76, 10), "091UNICRED");
  EXPECT_EQ(r[0].substr(107, 3), "113");
  // From column 21 on this reads 0, wallet 009, agency 01234, account 0012345 and digit 6. The
  // return map below uses these same columns.
  EXPECT_EQ(r[1].substr(0, 37), "1012345000000012345600090123400123456");
  // The closing 05 is the protest count: the date set above lies five days after the due date of
  // 10 March.
  EXPECT_EQ(r[1].substr(156, 4), "0605");
  EXPECT_EQ(r[1].substr(173, 6), "000000");
  EXPECT_EQ(r[2][0], '2');
  EXPECT_EQ(r[3].substr(108, 2), "10");

  // The map tells the helper where each field stands in the remittance and where to put it in the
  // return. Columns count from one and include both ends.
  teste::TMapaBanco400 m;
  m.numero = "091";
  m.nome = "UNICRED";
  // The remittance holds fifteen digits at 68-82, ending in the check digit. Columns 72-81 are the
  // ten digits before it, 0000000001 for the first title, and the return carries them one column
  // earlier.
  m.remessa.nossoNumero = {72, 81};
  m.remessa.seuNumero = {38, 62};
  m.remessa.numeroDocumento = {111, 120};
  m.remessa.vencimento = {121, 126};
  m.remessa.valor = {127, 139};
  m.remessa.carteira = {22, 24};
  m.retorno.nossoNumero = {71, 80};
  m.retorno.seuNumero = {38, 62};
  m.retorno.numeroDocumento = {117, 126};
  m.retorno.ocorrencia = {109, 110};
  m.retorno.dataOcorrencia = {111, 116};
  m.retorno.vencimento = {147, 152};
  m.retorno.valor = {153, 165};
  m.retorno.valorPago = {254, 266};
  m.retorno.dataCredito = {296, 301};
  m.retorno.carteira = {22, 24};
  // The company's identification at 021-037 as the remittance writes it: agency at 025-029, account at
  // 030-036, its digit at 037; the seu número follows at 038-062.
  m.retorno.agencia = {25, 29};
  m.retorno.conta = {30, 36};
  m.retorno.contaDigito = {37, 37};
  m.retorno.motivos = {319, 328};
  TMotorBoleto leitor;
  leitor.Banco().SetTipoCobranca(TTipoCobranca::cobUnicredRS);
  // This motor has no beneficiary of its own, so it is told to take one from the file; the account
  // checks after the loop depend on that.
  leitor.LeCedenteRetorno = true;
  const std::string retorno = teste::RetornoInteiro(teste::RetornoDaRemessa400(bytes, m, "06", Date(2025, 3, 12)));
  EXPECT_EQ(retorno, LeArquivo("unicred-400.ret"));
  leitor.LerRetorno(retorno);
  ASSERT_EQ(leitor.ListadeBoletos().size(), 2u);
  // Titles are read in the order of the file, so index i pairs each with the one sent. The size is
  // asserted first because both lists are indexed.
  for (std::size_t i = 0; i < 2; ++i) {
    const TTitulo& lido = *leitor.ListadeBoletos()[i];
    EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal") << i;
    EXPECT_EQ(lido.NossoNumero(), boletos.ListadeBoletos()[i]->NossoNumero()) << i;
    EXPECT_EQ(lido.Carteira(), "009") << i;
    EXPECT_EQ(lido.ValorPago, boletos.ListadeBoletos()[i]->ValorDocumento()) << i;
    EXPECT_EQ(lido.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"00-Título pago com dinheiro"}) << i;
  }
  EXPECT_EQ(leitor.Cedente().Conta(), "0012345");
  EXPECT_EQ(leitor.Cedente().ContaDigito, "6");
  // The beneficiary's own file passes its check with the seu número beside the account.
  TMotorBoleto conferido;
  conferido.Banco().SetTipoCobranca(TTipoCobranca::cobUnicredRS);
  teste::BeneficiarioTeste(conferido);
  conferido.LerRetorno(retorno);
  EXPECT_EQ(conferido.ListadeBoletos().size(), 2u);
}

// The fixture's default layout is CNAB 400, so the first group of answers is for that width. The
// same object is asked again after the switch to 240, and the cancel-protest instruction changes
// from 18 to 25.
TEST_F(UnicredTest, CodeTablesFollowTheLayout) {
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(5), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoParcialmente), "02-Entrada Confirmada");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtestoBaixa), "18");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 44), "44-Agência cedente não prevista");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixadoViaArquivo, 10), "10=Baixa comandada pelo cliente");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDesagendamentoDebitoAutomatico, 0), "00 - Outros Motivos");
  // The fallback text depends on layout and kind: here an unlisted code yields "Outros Motivos",
  // while code 99 of toRetornoLiquidado under CNAB 240 yields an empty text.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoVencimentoAlterado, 3), "03 - Outros Motivos");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtestoBaixa), "25");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 99), "99 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 27), "27–Valor de juros inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 150), "15 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 99), "");
  TTitulo& t = Titulo("9", "1", Currency::FromInt(100));
  t.CodigoMoraJuros = TCodigoJuros::cjIsento;
  EXPECT_EQ(b.DefineCodigoMoraJuros(t), "5");
}

TEST_F(UnicredTest, UnicredScIssuesThroughBradesco) {
  banco.SetTipoCobranca(TTipoCobranca::cobUnicredSC);
  EXPECT_EQ(banco.Numero(), 237);
  TTitulo& t = Titulo("109", "2", Currency::FromInt(100));
  // Remainder 1 prints "0", not Bradesco's "P".
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "0");
  // The number has eleven digits at this bank, which shifts the wallet by one weight: 2×2 + 9×7 =
  // 67, again with remainder 1.
  EXPECT_EQ(banco.BancoClass().Modulo().SomaDigitos, 67);
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/00000000002-0");
  const std::string barras = banco.MontarCodigoBarras(t);
  // Agency 1234, wallet 09, number 00000000002, account 0012345 and a closing 0. Here the wallet
  // is part of the field and the account comes after the number.
  EXPECT_EQ(barras.substr(19), "1234090000000000200123450");
  t.EspecieDoc = " NP ";
  t.Mensagem = {"Mensagem de exemplo"};
  const std::vector<std::string> r = Registros(Remessa());
  ASSERT_EQ(r.size(), 3u);  // one message line: no type 2 record
  EXPECT_EQ(r[0].substr(76, 11), "237BRADESCO");
  EXPECT_EQ(r[0].substr(107, 3), " MX");
  // Columns 21-37 carry wallet 109 as 009, followed by agency 01234, account 0012345 and digit 6.
  EXPECT_EQ(r[1].substr(20, 17), "00090123400123456");
  EXPECT_EQ(r[1].substr(70, 12), "000000000020");
  // " NP " is trimmed before it is looked up, so the blanks do not prevent the code 02.
  EXPECT_EQ(r[1].substr(147, 2), "02");
  EXPECT_EQ(r[1].substr(314, 12), "MENSAGEM DE ");
  EXPECT_EQ(r[1].substr(173, 6), "000000");
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  // When the bank issues the slip, the number and its digit are sent as zeros, even though the
  // title has a number.
  EXPECT_EQ(Registros(Remessa())[1].substr(70, 12), "000000000000");
}

TEST_F(UnicredTest, UnicredScRemittanceGoesRoundTheBankToSettled) {
  banco.SetTipoCobranca(TTipoCobranca::cobUnicredSC);
  TTitulo& a = Titulo("109", "1", Currency::FromInt(100));
  a.Mensagem = {"Referente a março"};
  a.PercentualMulta = 2;
  Titulo("109", "2", Currency::FromRaw(502500)).EspecieDoc = "NP";
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("unicred-sc-400.rem"));

  // Bradesco answers on Unicred's reader: the beneficiary's document, agency and account as the remittance sent
  // them at 2-37, the number's last ten digits at 71-80.
  teste::TMapaBanco400 m;
  // Columns not named here keep the map's defaults; the seu número, for example, is still compared
  // below.
  m.numero = "237";
  m.nome = "BRADESCO";
  m.remessa.nossoNumero = {72, 81};
  m.remessa.carteira = {22, 24};
  m.retorno.nossoNumero = {71, 80};
  m.retorno.carteira = {22, 24};
  m.retorno.dataCredito = {296, 301};
  m.retorno.motivos = {319, 328};
  m.retorno.agencia = {26, 29};
  m.retorno.conta = {30, 36};
  m.retorno.contaDigito = {37, 37};
  // Copied unchanged from the remittance, so document, agency and account come back as they were
  // sent.
  m.copiaDaRemessa = {2, 37};
  // The reader's twelve-digit account runs into the seu número: the beneficiary is taken from the file, as for
  // Unicred RS.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobUnicredSC);
  lidos.LeCedenteRetorno = true;
  lidos.LerRetorno(teste::RetornoDaRemessa400(bytes, m, "06", Date(2025, 3, 12)));
  // The helper pairs read and sent titles and runs this lambda for the bank's own checks. Apara is
  // needed because text fields come back filled with blanks to their fixed width.
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             // The title was sent with wallet 109, but the file carries 009, so
                             // that is what can be read back.
                             EXPECT_EQ(t.Carteira(), "009");
                             EXPECT_EQ(t.ValorPago, enviado.ValorDocumento());
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                           });
  EXPECT_EQ(lidos.Cedente().Agencia(), "1234");
}

TEST_F(UnicredTest, UnicredDoBrasilRemittances) {
  banco.SetTipoCobranca(TTipoCobranca::cobUnicredES);
  // Has to come after the bank is selected, because the account takes the width of the current
  // bank and the fixture filled it in for another.
  boletos.Cedente().SetConta("12345");  // ten digits at this bank
  boletos.Cedente().UF = "SC";
  TTitulo& t = Titulo("21", "1", Currency::FromInt(150));
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "0000000001-9");
  t.NumeroDocumento = "12345678901234";
  t.PercentualMulta = 2;
  t.MultaValorFixo = true;
  t.CodigoMulta = TCodigoMulta::cmPercentual;
  t.CodigoNegativacao = TCodigoNegativacao::cnNegativar;
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // cnNegativar requires a day count and none is set, so writing stops. The title has been altered
  // by then: of fourteen characters the first ten are kept, right-aligned in fifteen.
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Informar a propriedade DiasDeNegativacao !");
  EXPECT_EQ(t.NumeroDocumento, "     1234567890");  // kept by the title, as the bank has it
  t.CodigoNegativacao = TCodigoNegativacao::cnNaoProtestar;
  const std::string cnab240 = Remessa();
  EXPECT_EQ(cnab240, LeArquivo("unicred-es-240.rem"));
  std::vector<std::string> r = Registros(cnab240);
  // One title with a fine gives P, Q and R between two headers and two trailers.
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0].substr(102, 17), "UNICRED DO BRASIL");
  EXPECT_EQ(r[0].substr(163, 28), "08500000000REMESSA-PRODUCAO ");
  EXPECT_EQ(r[1].substr(13, 3), "044");
  EXPECT_EQ(r[2].substr(62, 15), "     1234567890");
  // cnNaoProtestar is written as code 3 with 00 days.
  EXPECT_EQ(r[2].substr(220, 3), "300");
  EXPECT_EQ(r[4].substr(8, 6), "00003R");
  EXPECT_EQ(r[4].substr(65, 1), "2");
  // In this layout the fine follows CodigoMulta: code 2 and a rate of 2.00, although
  // MultaValorFixo is set.
  EXPECT_EQ(r[4].substr(74, 15), "000000000000200");
  boletos.Banco().SetLayoutVersaoLote(944);
  r = Registros(Remessa());
  // Version 944 shortens the bank's name in the file header, while the lot header goes on showing
  // 044.
  EXPECT_EQ(r[0].substr(102, 17), "UNICRED          ");
  EXPECT_EQ(r[1].substr(13, 3), "044");
  // The version stays in the motor, so it is put back before the next file is compared.
  boletos.Banco().SetLayoutVersaoLote(44);

  boletos.LayoutRemessa = TLayoutRemessa::c400;
  t.CodigoMoraJuros = TCodigoJuros::cjValorMensal;
  t.ValorMoraJuros = 1;
  t.ValorAbatimento = Currency::FromInt(3);
  const std::string cnab400 = Remessa();
  EXPECT_EQ(cnab400, LeArquivo("unicred-es-400.rem"));
  r = Registros(cnab400);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].substr(76, 18), "136UNICRED DO BRAS");
  EXPECT_EQ(r[0].substr(107, 3), "000");
  EXPECT_EQ(r[1].substr(92, 14), "0100000003003N");  // fine as an amount, 3.00; monthly interest
  EXPECT_EQ(r[1].substr(205, 13), std::string(13, '0'));  // a rebate goes only with its own instruction
  // Generation has written to the title itself: its fine code was cmPercentual when set above.
  // Code that reuses a title after a remittance must allow for this.
  EXPECT_EQ(t.CodigoMulta, TCodigoMulta::cmValorFixo);
}

TEST_F(UnicredTest, UnicredDoBrasilReturns) {
  banco.SetTipoCobranca(TTipoCobranca::cobUnicredES);
  boletos.Cedente().SetConta("12345");  // ten digits at this bank
  // Must follow the switch of bank: a reference cast throws if BancoClass() is another class. The
  // cast gives access to the members of this bank's class.
  TBancoUnicredES& b = dynamic_cast<TBancoUnicredES&>(banco.BancoClass());
  // Coloca puts text in the columns from first to last and Numero puts a number there, so each
  // line is built from layout positions. Column 143 holds 2 for a return, followed by the file
  // date.
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 8, "13600000").Coloca(18, 32, "211222333000181").Coloca(143, 151, "211032025")
      .Coloca(158, 163, "000042");
  teste::TLinhaRetorno t(240);
  t.Coloca(1, 17, "1360001300001T 06").Coloca(39, 57, "0000000000000000019").Coloca(58, 58, "1")
      .Coloca(59, 73, "NF-1").Coloca(74, 81, "10032025").Numero(82, 96, 10000).Coloca(214, 221, "101");
  teste::TLinhaRetorno u(240);
  u.Coloca(1, 14, "1360001300002U").Numero(78, 92, 10000).Coloca(108, 110, "999").Numero(108, 110, 999)
      .Coloca(138, 145, "12032025");
  teste::TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "13699999");
  const std::string cnab240 =
      teste::RetornoInteiro(h.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() + "\r\n" + trailer.Linha() + "\r\n");
  EXPECT_EQ(cnab240, LeArquivo("unicred-es-240.ret"));
  // LayoutRemessa is left alone before both readings in this test, so the reader tells 240 from
  // 400 by the file itself.
  boletos.LerRetorno(cnab240);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& pago = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(pago.NossoNumero(), "0000000000000000019");
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  // The reason fills three columns and is read as one three-digit code, not as pairs.
  EXPECT_EQ(pago.MotivoRejeicaoComando, std::vector<std::string>{"101"});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando,
            std::vector<std::string>{"101 - Data da apresentação inferior à data de vencimento"});
  EXPECT_EQ(pago.CodigoLiquidacao, "999");
  // A settlement code without a text leaves the description empty, while the code itself is kept.
  // Compare 333 further down, which has one.
  EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "");
  // The reader accepted a nineteen-digit number although this bank's limit is ten. The limit must
  // read ten again afterwards, or later titles would be given the wrong width.
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10);

  teste::TLinhaRetorno h4(400);
  h4.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "136")
      .Coloca(95, 100, "110325").Coloca(101, 107, "0000007").Coloca(108, 121, "00000004567890").Numero(395, 400, 1);
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 3, "102").Coloca(4, 17, "11222333000181").Coloca(18, 31, "12345000123456").Coloca(46, 62, "00000000000000019")
      .Coloca(109, 110, "02").Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000)
      .Coloca(166, 172, "1360123").Coloca(280, 305, "SEU-1").Coloca(319, 328, "  A50012" "02");
  teste::TLinhaRetorno t4(400);
  t4.Coloca(1, 1, "9").Numero(395, 400, 3);
  const std::string cnab400 = teste::RetornoInteiro(h4.Linha() + "\r\n" + d.Linha() + "\r\n" + t4.Linha() + "\r\n");
  EXPECT_EQ(cnab400, LeArquivo("unicred-es-400.ret"));
  boletos.LerRetorno(cnab400);
  // One title again, not two: each reading starts a new list, so pago must not be used from here
  // on.
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& baixa = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, T::toRemessaBaixar);  // the instruction it answers
  // Columns 319-328 hold "  A5001202". The first four pairs are reasons, with the blank one read
  // as 00, and the last pair, 02, is the instruction behind toRemessaBaixar. Only A5 and 12 get a
  // description, since 00 adds none.
  EXPECT_EQ(baixa.MotivoRejeicaoComando, (std::vector<std::string>{"00", "A5", "00", "12"}));
  EXPECT_EQ(baixa.DescricaoMotivoRejeicaoComando.size(), 2u);
  EXPECT_EQ(baixa.DescricaoMotivoRejeicaoComando[0], "A5 - Título Liquidado");
  EXPECT_EQ(baixa.NossoNumero(), "00000000000000019");
  EXPECT_EQ(baixa.Liquidacao.Banco, 136);
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10);
  // The header holds 4567890 in columns 108-121. With another code on the beneficiary, the file
  // that was just accepted is refused.
  boletos.Cedente().CodigoCedente = "999";
  EXPECT_EQ(teste::Erro([&] {
              boletos.LerRetorno(teste::RetornoInteiro(h4.Linha() + "\r\n" + d.Linha() + "\r\n" + t4.Linha()));
            }),
            "Código da Empresa do arquivo inválido");

  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 26), "26 – Protesto automático");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 77), "77 – Evento Não Mapeado");
  EXPECT_EQ(TBancoUnicredES::CodComplementoMovimento("00"), "00 - Sem Complemento a informar");
  EXPECT_EQ(TBancoUnicredES::CodComplementoMovimento("E25"),
            "E25 - Modelo de cálculo inválido para título com pagamentos parciais");
  // An unknown complement gives an empty text, whereas an unknown reason above gives "Evento Não
  // Mapeado".
  EXPECT_EQ(TBancoUnicredES::CodComplementoMovimento("ZZ"), "");
  EXPECT_EQ(TBancoUnicredES::CodigoLiquidacaoDescricao(333), "333 Pix");
  // The description is looked up for the layout in force at the call, so the same kind has two
  // texts.
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRemessaProtestoAutomatico), "26-Protesto automático");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRemessaProtestoAutomatico), "02-Instrução Confirmada");
}

TEST_F(UnicredTest, UnicredDoBrasilCnab240RoundTripToSettled) {
  banco.SetTipoCobranca(TTipoCobranca::cobUnicredES);
  boletos.Cedente().SetConta("12345");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  Titulo("21", "1", Currency::FromInt(150));
  Titulo("21", "2", Currency::FromRaw(502500));
  const std::string remessa = Remessa();
  teste::TMapaBanco240 m = teste::MapaFebraban240();
  // Ten digits and the check digit make eleven columns in the remittance. The return places the
  // same eleven one column further on.
  m.p.nossoNumero = {38, 48};
  m.carteira = "1";  // column 58 of T is the title's characteristic: simple
  m.t.nossoNumero = {39, 49};
  TMotorBoleto lidos;
  // LeCedenteRetorno stays off for this motor, so it needs the beneficiary that the file is
  // checked against.
  teste::BeneficiarioTeste(lidos);
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobUnicredES);
  lidos.LayoutRemessa = TLayoutRemessa::c240;
  lidos.LerRetorno(teste::RetornoDaRemessa240(remessa, m, "06", Date(2025, 3, 12)));
  EXPECT_EQ(lidos.DataArquivo, Date(2025, 3, 12));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             // The number comes back with its digit, zero-filled to the nineteen the reader takes.
                             const std::string impresso = qv::text::SoDigitos(banco.MontarCampoNossoNumero(enviado));
                             // SoDigitos drops the hyphen, so "0000000001-9" leaves eleven digits
                             // and eight zeros go in front.
                             EXPECT_EQ(t.NossoNumero(), std::string(19 - impresso.size(), '0') + impresso);
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                             EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
                             EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 12));
                           });
}

}  // namespace
