/*
 * Covers Itaú: check digits, barcodes and code tables first, then CNAB 400 and 240 remittances,
 * then returns. ItauTest prepares the bank, beneficiary and titles; RemessaItauTest adds a set of
 * three titles that together produce the record kinds, and RetornoItauTest adds builders for
 * return lines. Many code tables depend on LayoutRemessa, which stays on the component until
 * changed, so tests set it before asking. Generated files are compared whole with a stored one
 * after the clock's fields are cleared, then by column, with substr offsets one below the column
 * number.
 */
#include "bankslips/bancos/BancoItau.h"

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

class ItauTest : public ::testing::Test {
 protected:
  // The bank is chosen and the beneficiary filled before a test body runs. The agency and account
  // set here enter the check digit of most wallets and are compared with the header of a return.
  ItauTest() {
    banco.SetTipoCobranca(TTipoCobranca::cobItau);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.SetAgencia("0057");
    c.SetConta("12345");
    c.ContaDigito = "6";
    c.SetCNPJCPF("11222333000181");
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // The returned title belongs to the component's list, and tests hold the reference while adding
  // more. The defaults, due 10 March 2025 and 100.00, are the source of the dates and amounts
  // expected below.
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero, std::string_view documento,
                      Date vencimento = Date(2025, 3, 10), Currency valor = Currency::FromInt(100)) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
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

  // The header's date is the day the file is written.
  static std::string SemDataHeader400(std::string bytes) {
    // Clears columns 95-100. A text too short to hold them is returned as it is, for the caller's
    // comparison to report.
    if (bytes.size() > 100) bytes.replace(94, 6, "000000");
    return bytes;
  }

  TBancoItau& Itau() { return dynamic_cast<TBancoItau&>(banco.BancoClass()); }

  TMotorBoleto boletos;
  // Bound to the bank inside boletos, so it has to stay declared after it: members are initialised
  // in the order of their declaration.
  TBancoBoleto& banco = boletos.Banco();
};

// The text under the check digit is agency, account, wallet and number for wallet 109, but wallet
// and number alone for wallet 112.
TEST_F(ItauTest, NossoNumeroDigitWeighsAgencyAndAccountOutsideTheWalletList) {
  boletos.Cedente().ContaDigito = "8";
  TTitulo& t = Titulo("109", "123", "X");
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.DefineComposicaoNossoNumero(t), "00571234510900000123");
  EXPECT_EQ(banco.CalcularDigitoVerificador(t), "8");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "109/00000123-8");
  // Wallet, number, its digit 8, agency, account, account digit and 000. The account digit is
  // copied from the beneficiary, not calculated: modulo 10 of 005712345 would give 7, and the 8
  // set above is what appears.
  EXPECT_EQ(b.DefineCampoLivreCodigoBarras(t), "1090000012380057123458000");
  t.SetCarteira("112");
  EXPECT_EQ(b.DefineComposicaoNossoNumero(t), "11200000123");
  // A number longer than eight digits keeps its first eight: 123456789 becomes 12345678.
  EXPECT_EQ(itau::ComposicaoNossoNumero("0057", "12345", "175", "123456789"), "005712345175" "12345678");
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0057/12345-8");
  EXPECT_EQ(b.Numero, 341);
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agências do BANCO ITAU SA");
}

TEST_F(ItauTest, ModuloTenDigitsOfEachRemainder) {
  // Products of two digits count as their digit sum; a sum that is a multiple of ten gives 0.
  struct {
    const char* documento;
    int soma;
    const char* digito;
  } casos[] = {{"0", 0, "0"}, {"9", 9, "1"}, {"5", 1, "9"}, {"19", 10, "0"}, {"00571234510900000123", 52, "8"}};
  TCalcDigito c;
  for (const auto& caso : casos) {
    // The calculator is reused, so its weights and mode are set again for each case before the
    // document goes in.
    ConfiguraFamilia(c, TFamiliaDigito::F);
    c.Documento = caso.documento;
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos, caso.soma) << caso.documento;
    EXPECT_EQ(DigitoDaFamilia(c, TFamiliaDigito::F), caso.digito) << caso.documento;
  }
}

// With 12345678 the digit sum is 80, a multiple of ten, so the number's digit is 0.
TEST_F(ItauTest, BarcodeAndLineAgreeWithThePublishedFreeField) {
  boletos.Cedente().ContaDigito = "7";
  TTitulo& t = Titulo("109", "12345678", "X");
  EXPECT_EQ(banco.BancoClass().DefineCampoLivreCodigoBarras(t), "1091234567800057123457000");
  const std::string barras = banco.MontarCodigoBarras(t);
  // Reads as bank 341, currency 9, check digit 2, due date factor 1016, amount 0000010000 and the
  // free field. The factor restarted at 1000 on 22 February 2025, and 10 March is 16 days later.
  EXPECT_EQ(barras, "34192101600000100001091234567800057123457000");
  const std::string linha = banco.MontarLinhaDigitavel(barras, &t);
  // 47 digits plus three points and four blanks.
  EXPECT_EQ(linha.size(), 54u);
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(linha), barras);
}

// The free field has one place for the account digit. Two digits would shift what follows and none
// would leave it short, so both are refused with the bank, the title and the length found in the
// message.
TEST_F(ItauTest, AnAccountOfAnotherLengthIsRefusedBeforeTheBarcode) {
  TTitulo& t = Titulo("109", "123", "NF-9");
  boletos.Cedente().ContaDigito = "12";
  EXPECT_EQ(teste::Erro([&] { banco.MontarCodigoBarras(t); }),
            "código de barras inválido (banco 341, título NF-9): Dígito da conta do beneficiário tem 2 dígitos, e "
            "devem ser 1");
  boletos.Cedente().ContaDigito.clear();
  EXPECT_EQ(teste::Erro([&] { banco.MontarCodigoBarras(t); }),
            "código de barras inválido (banco 341, título NF-9): Dígito da conta do beneficiário tem 0 dígitos, e "
            "devem ser 1");
  // Without the agency digit the beneficiary is still complete for Itaú.
  boletos.Cedente().ContaDigito = "6";
  boletos.Cedente().AgenciaDigito.clear();
  EXPECT_NO_THROW(banco.BancoClass().EhObrigatorioAgenciaDV());
}

TEST_F(ItauTest, SpeciesAndProtestCodesFollowTheLayout) {
  TTitulo& t = Titulo("109", "1", "X");
  TBancoClass& b = banco.BancoClass();
  // The two layouts look the species up differently. CNAB 240 ignores case but not blanks ("dm" is
  // 01, " DM " is 99); CNAB 400 ignores blanks but not case. CTR has a code in 240 alone and PS in
  // 400 alone, and 99 stands for a species not found.
  struct {
    const char* especie;
    const char* c240;
    const char* c400;
  } especies[] = {{"dm", "01", "99"}, {" DM ", "99", "01"}, {"CTR", "06", "99"}, {"PS", "99", "17"}};
  for (const auto& e : especies) {
    t.EspecieDoc = e.especie;
    boletos.LayoutRemessa = TLayoutRemessa::c240;
    EXPECT_EQ(b.DefineEspecieDoc(t), e.c240) << e.especie;
    boletos.LayoutRemessa = TLayoutRemessa::c400;
    EXPECT_EQ(b.DefineEspecieDoc(t), e.c400) << e.especie;
  }
  EXPECT_EQ(b.MontarInstrucoesProtestoBaixa(t), "");
  // A protest on the due date itself is zero days and gives no instruction.
  t.SetDataProtesto(t.Vencimento());
  EXPECT_EQ(b.MontarInstrucoesProtestoBaixa(t), "");
  t.SetDataNegativacao(Date(2025, 3, 20));
  EXPECT_EQ(b.MontarInstrucoesProtestoBaixa(t), "66");
  // With both dates set, the protest wins over the negative listing: 81 replaces 66. Counting in
  // business days then changes it to 82.
  t.SetDataProtesto(Date(2025, 3, 15));
  EXPECT_EQ(b.MontarInstrucoesProtestoBaixa(t), "81");
  t.SetTipoDiasProtesto(TTipoDiasIntrucao::diUteis);
  EXPECT_EQ(b.MontarInstrucoesProtestoBaixa(t), "82");
}

// The same code or type is asked under both layouts, because each has its own table. The layout is
// left at c240 for the rest of the test, reasons included.
TEST_F(ItauTest, CodeTables) {
  TBancoClass& b = banco.BancoClass();
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.CodOcorrenciaToTipo(7), T::toRetornoLiquidadoParcialmente);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoParcialmente),
            "07-Liquidação Parcial – Cobrança Inteligente");
  EXPECT_EQ(b.CodOcorrenciaToTipo(94), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaProtestar), "09");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaRegistrar), "01");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaHibrido), "71");
  // CNAB 400 has no code for this type here and falls back to 01, the registration; in 240 it has
  // its own, 10. The protest is the other way round, 09 in 400 and 01 in 240.
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtesto), "01");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(7), T::toRetornoOutrasOcorrencias);
  // Code 07 is no partial settlement in CNAB 240, so the description falls back to that of code
  // 02.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoParcialmente), "02-Entrada Confirmada");
  EXPECT_EQ(b.CodOcorrenciaToTipo(94), T::toRetornoConfirmaRecebimentoInstrucaoNaoNegativar);
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaProtestar), "01");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtesto), "10");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidado), "06-Liquidação Normal");
  // Movement codes read back, not the exact inverse of the writing.
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(18), T::toRemessaCancelarInstrucaoProtestoBaixa);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(37), T::toRemessaAlterarVencimentoSustarProtesto);
  // An unknown movement is read as a registration.
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(99), T::toRemessaRegistrar);

  struct {
    TTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  } motivos[] = {
      {T::toRetornoBaixaRejeitada, 99, "99 - Outros Motivos"},
      {T::toRetornoBaixaRejeitada, 3, "03 - Outros Motivos"},
      {T::toRetornoBaixaRejeitada, 5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
      {T::toRetornoAlegacaoDoSacado, 1999, "19 - Outros Motivos"},
      {T::toRetornoAlegacaoDoSacado, 1339, "NÃO RECEBEU A MERCADORIA"},
      {T::toRetornoRegistroRecusado, 92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
      {T::toRetornoEntradaRejeitadaCarne, 7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
      // Rows Itaú lists by code alone: as the banks sharing its tables word them, else in the FEBRABAN words.
      {T::toRetornoRegistroRecusado, 9, "AGÊNCIA/CONTA -AGÊNCIA ENCERRADA"},
      {T::toRetornoAlteracaoDadosRejeitados, 2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
      {T::toRetornoRegistroRecusado, 62, "TIPO DE IMPRESSÃO INVÁLIDO"},
      {T::toRetornoLiquidado, 9, "09 - Outros Motivos"},
  };
  for (const auto& m : motivos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto) << m.codigo;

  // The channel code is found despite blanks and lower case; an unknown one gives an empty text.
  EXPECT_EQ(TBancoItau::CodigoLiquidacao_Descricao(" bl "), "ITAÚ BANKLINE");
  EXPECT_EQ(TBancoItau::CodigoLiquidacao_Descricao("B1"), "OUTROS BANCOS – PELO CÓDIGO DE BARRAS");
  EXPECT_EQ(TBancoItau::CodigoLiquidacao_Descricao("ZZ"), "");
}

// Titles of every record kind: a registration with fine, e-mail and a protest; a write-off with a guarantor; a
// title of the direct layout with three message lines.
class RemessaItauTest : public ItauTest {
 protected:
  // The golden files depend on these values, so changing one means changing them too. Each title
  // leads to its own records: a fine and an e-mail, a guarantor with an instruction already in
  // place, and wallet 102 with its messages.
  void TresTitulos() {
    TTitulo& a = Titulo("109", "123", "NF-1001");
    a.PercentualMulta = 2;
    a.DataMulta = Date(2025, 3, 11);
    a.Sacado.Email = "joao@example.com";
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.ValorDesconto = Currency::FromInt(5);
    a.DataDesconto = Date(2025, 3, 5);
    // Five days after the due date; the record carries both the protest code and this count.
    a.SetDataProtesto(Date(2025, 3, 15));
    TTitulo& b = Titulo("109", "124", "NF-1002", Date(2025, 3, 20), Currency::FromRaw(502500));
    b.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    // Occupies the first instruction, so the protest code of this title must not overwrite it.
    b.Instrucao1 = "05";
    b.SetDataProtesto(Date(2025, 3, 25));
    TSacadoAvalista& g = b.Sacado.SacadoAvalista;
    g.NomeAvalista = "Maria Souza Comércio";
    g.Pessoa = TPessoaBoleto::pJuridica;
    g.CNPJCPF = "11.444.777/0001-61";
    g.Logradouro = "Av Paulista";
    g.Numero = "1000";
    g.Bairro = "Bela Vista";
    g.CEP = "01310-100";
    g.Cidade = "São Paulo";
    g.UF = "SP";
    // The wallet has a blank in front and still has to be recognised: it leads to records 61 and
    // 62, which carry it as 102.
    TTitulo& c = Titulo(" 102", "125", "NF-1003", Date(2025, 4, 1), Currency::FromRaw(12345600));
    // The guarantor's record gives the seu número 10 columns (Itaú's CNAB 400 record 5).
    c.SeuNumero = "S-NF-1003";
    c.Mensagem = {"Referente a março", "Não receber após 30 dias", "Juros de 1% ao mês"};
    c.LocalPagamento = "Pagável em qualquer banco";
  }
};

TEST_F(RemessaItauTest, GoldenCnab400Remittance) {
  TresTitulos();
  std::ostringstream saida;
  boletos.NomeArqRemessa = "CB100301.REM";
  boletos.GerarRemessaStream(1, saida);
  const std::string bytes = SemDataHeader400(saida.str());
  EXPECT_EQ(bytes, LeArquivo("itau-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header; 1, 2, 5; 1, 5; 61, 62; trailer.
  const char* tipos[] = {"0", "1", "2", "5", "1", "5", "61", "62", "9"};
  ASSERT_EQ(r.size(), 9u);
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].size(), 400u) << i;
    EXPECT_EQ(r[i].substr(0, std::string_view(tipos[i]).size()), tipos[i]) << i;
    // The sequence number is built with five fixed zeros, which fits while the file has at most
    // nine records, as here.
    EXPECT_EQ(r[i].substr(394, 6), "00000" + std::to_string(i + 1)) << i;
  }
  // Agency 0057, two zeros, account 12345 and its digit 6.
  EXPECT_EQ(r[0].substr(26, 12), "005700123456");
  EXPECT_EQ(r[1].substr(0, 17), "10211222333000181");
  EXPECT_EQ(r[1].substr(62, 8), "00000123");
  EXPECT_EQ(r[1].substr(83, 3), "109");
  EXPECT_EQ(r[1].substr(107, 3), "I01");
  EXPECT_EQ(r[1].substr(156, 4), "8100");          // the protest code took the empty first instruction
  EXPECT_EQ(r[1].substr(391, 2), "05");            // five days after the due date
  // Fine record: type 2, fine by percentage 2, the start date and the rate 2.00 as thirteen digits
  // ending in 200.
  EXPECT_EQ(r[2].substr(0, 23), "2211032025000000000020" "0");
  EXPECT_EQ(r[3].substr(1, 16), "JOAO@EXAMPLE.COM");
  // The guarantor's CNPJ takes the company's place; its own instruction stays.
  EXPECT_EQ(r[4].substr(0, 17), "10411444777000161");
  EXPECT_EQ(r[4].substr(108, 2), "02");
  EXPECT_EQ(r[4].substr(156, 4), "0500");
  EXPECT_EQ(r[5].substr(121, 16), "0211444777000161");
  // Wallet 102, number 00000125 and its check digit 8.
  EXPECT_EQ(r[6].substr(14, 12), "102000001258");
  EXPECT_EQ(r[6].substr(236, 25), "PAGAVEL EM QUALQUER BANCO");
  EXPECT_EQ(r[7].substr(2, 17), "REFERENTE A MARCO");
  EXPECT_EQ(r[7].substr(209, 138), std::string(138, ' '));
  EXPECT_EQ(r[8], "9" + std::string(393, ' ') + "000009");
}

TEST_F(RemessaItauTest, ThePixRecordKeepsItsCase) {
  Titulo("109", "123", "NF-1");
  boletos.Cedente().PIX.Chave = "chave@Empresa.com.br";
  TBoletoPIXQRCode& qr = boletos.ListadeBoletos()[0]->QrCode();
  qr.emv = "000201";
  qr.txId = "TxId0001abc";
  const std::vector<std::string> r = boletos.GerarLinhasRemessa(1);
  // Header, title, the title's Pix record and trailer.
  ASSERT_EQ(r.size(), 4u);
  // A Pix key and a txId are sensitive to case, so this record must escape the conversion to
  // capitals.
  EXPECT_EQ(r[2].substr(0, 21), "3chave@Empresa.com.br");
  EXPECT_EQ(r[2].substr(78, 11), "TxId0001abc");
  EXPECT_EQ(r[2].substr(394), "000003");
  // The rest of the file in capitals without accents.
  EXPECT_EQ(r[1].substr(234, 13), "JOAO DA SILVA");
}

TEST_F(RemessaItauTest, GoldenCnab240Remittance) {
  TresTitulos();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& baixa = *boletos.ListadeBoletos()[1];
  // The write-off is given a fine as well, so the missing R segment comes from the movement and
  // not from the lack of a fine.
  baixa.PercentualMulta = 1;
  baixa.DataBaixa = baixa.Vencimento().AddDias(30);
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string bytes = saida.str();
  ASSERT_GT(bytes.size(), 200u);
  // The header's day and time are the clock's.
  bytes.replace(143, 14, "00000000000000");
  // A line takes 242 bytes with its line end, so this is the second line, the batch header, at
  // columns 192-199.
  bytes.replace(242 + 191, 8, "00000000");
  EXPECT_EQ(bytes, LeArquivo("itau-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // P, Q, R (fine); P, Q (a write-off sends no R); P, Q.
  const char* segmentos = "PQRPQPQ";
  // File header, batch header, seven segments, batch trailer and file trailer.
  ASSERT_EQ(r.size(), 11u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  // Segments are numbered through the batch and not per title: five digits from column 9, then the
  // letter.
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(r[i + 2].substr(8, 6), std::string("0000") + std::to_string(i + 1) + segmentos[i]) << i;
  EXPECT_EQ(r[0].substr(58, 14), "000000012345 6");
  EXPECT_EQ(r[0].substr(32, 20), std::string(20, ' '));
  EXPECT_EQ(r[2].substr(37, 12), "109000001238");
  EXPECT_EQ(r[2].substr(220, 6), "005000");
  EXPECT_EQ(r[5].substr(15, 2), "02");
  EXPECT_EQ(r[5].substr(223, 3), "130");            // written off 30 days after the due date
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");
  // Nine records in the batch (its header, seven segments, its trailer), three titles, and the sum
  // 100.00 + 50.25 + 1234.56 = 1384.81 in cents.
  EXPECT_EQ(r[9].substr(17, 29), "000009" "000003" "00000000000138481");
  EXPECT_EQ(r[10].substr(23, 6), "000011");
}

TEST_F(RemessaItauTest, OneTitleGivesBatchFourAndFileSix) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  Titulo("109", "1", "NF-1");
  const std::vector<std::string> linhas = boletos.GerarLinhasRemessa(1);
  // The last entry holds both trailers joined by a line end, hence the 242 added to reach the file
  // trailer. The batch has its header, P, Q and trailer, four records; the file adds two.
  const std::string& trailers = linhas.back();
  EXPECT_EQ(trailers.substr(17, 12), "000004000001");
  EXPECT_EQ(trailers.substr(242 + 23, 6), "000006");
}

TEST_F(RemessaItauTest, DayCountsWiderThanTheirFieldAreRefused) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& t = Titulo("109", "1", "NF-1");
  t.DataBaixa = t.Vencimento().AddDias(100);
  // 100 days need three digits. The remittance is refused instead of carrying a cut number, which
  // would name another day.
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "Dias para baixa não cabe em 2 dígitos no título NF-1: 100");
  // The date is cleared so that the next refusal is about the protest days.
  t.DataBaixa = Date();
  t.SetDiasDeProtesto(120);
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "DiasDeProtesto não cabe em 2 dígitos no título NF-1: 120");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "DiasDeProtesto não cabe em 2 dígitos no título NF-1: 120");
  // The refused remittance left no counts behind.
  t.SetDiasDeProtesto(5);
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // Four records and one title again: had the refused attempts left their counts, these would be
  // higher.
  EXPECT_EQ(boletos.GerarLinhasRemessa(2).back().substr(17, 12), "000004000001");
}

// An Itaú CNAB 400 return as the bank lays it out.
class RetornoItauTest : public ItauTest {
 protected:
  // Matches the fixture's beneficiary: agency 0057 and account 12345-6 at 27-38. 00042 is the file
  // number, and the second date is the credit date.
  static teste::TLinhaRetorno Header() {
    teste::TLinhaRetorno h(400);
    h.Coloca(1, 26, "02RETORNO01COBRANCA").Coloca(27, 38, "005700123456").Coloca(47, 76, "EMPRESA TESTE LTDA")
        .Coloca(77, 94, "341BANCO ITAU SA").Coloca(95, 100, "110325").Coloca(109, 113, "00042")
        .Coloca(114, 119, "120325").Numero(395, 400, 1);
    return h;
  }
  // A settled title: 100.00 due, 100.33 received, 0.33 of interest and 1.90 of charges. It returns
  // the line object and not the text, so a test can overwrite columns with further Coloca calls.
  static teste::TLinhaRetorno Detalhe(std::string_view ocorrencia, std::string_view nossoNumero, int sequencia) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 3, "102").Coloca(4, 17, "11222333000181").Coloca(38, 62, "SEU-1").Coloca(63, 70, nossoNumero)
        .Coloca(83, 85, "109").Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325").Coloca(117, 126, "NF-1001")
        .Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(166, 172, "3410057").Coloca(174, 175, "01")
        .Numero(176, 188, 190).Numero(254, 266, 10033).Numero(267, 279, 33).Coloca(296, 301, "120325")
        .Coloca(325, 354, "JOAO DA SILVA").Coloca(393, 394, "BL").Numero(395, 400, sequencia);
    return d;
  }
  static std::string Arquivo(const std::vector<std::string>& detalhes) {
    std::string s = Header().Linha() + "\r\n";
    for (const auto& d : detalhes) s += d + "\r\n";
    teste::TLinhaRetorno t(400);
    // The sequence of the trailer counts the header and itself besides the details.
    t.Coloca(1, 7, "9201341").Numero(395, 400, static_cast<long long>(detalhes.size()) + 2);
    return teste::RetornoInteiro(s + t.Linha() + "\r\n");
  }
};

TEST_F(RetornoItauTest, DetailsBecomeTitlesWithReasonsAndChannels) {
  // A type 3 line makes no title of its own: it hands its code to the detail before it. That is
  // why the next detail is number 4.
  teste::TLinhaRetorno pix(400);
  pix.Coloca(1, 1, "3").Coloca(2, 60, "00020101021226870014br.gov.bcb.pix");
  boletos.LerRetorno(teste::RetornoInteiro(
      Arquivo({Detalhe("06", "00000123", 2).Linha(), pix.Linha(),
               Detalhe("03", "00000124", 4).Coloca(378, 385, "00050012").Linha(),
               Detalhe("25", "00000125", 5).Coloca(302, 305, "1339").Coloca(378, 381, "0102").Linha(),
               Detalhe("07", "00000126", 6)
                   .Coloca(393, 394, "  ")
                   .Coloca(296, 301, "000000")
                   .Coloca(174, 175, "99")
                   .Linha()})));
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& lista = boletos.ListadeBoletos();
  // Five lines between header and trailer, four titles.
  ASSERT_EQ(lista.size(), 4u);
  TTitulo& pago = *lista[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  EXPECT_EQ(pago.NossoNumero(), "00000123");
  EXPECT_EQ(pago.Carteira(), "109");
  EXPECT_EQ(pago.EspecieDoc, "DM");
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromInt(100));
  // 10033 cents, 100.33, in raw currency of four decimals.
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1003300));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(19000));
  EXPECT_EQ(pago.DataCredito, Date(2025, 3, 12));
  EXPECT_EQ(pago.DataBaixa, Date(2025, 3, 11));
  // 3410057 at 166-172 is split into bank 341 and agency 0057.
  EXPECT_EQ(pago.Liquidacao.Banco, 341);
  EXPECT_EQ(pago.Liquidacao.Agencia, "0057");
  EXPECT_EQ(pago.CodigoLiquidacao, "BL");
  EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "ITAÚ BANKLINE");
  EXPECT_EQ(qv::text::Apara(pago.Sacado.NomeSacado), "JOAO DA SILVA");
  // The Pix line belongs to the title before it.
  EXPECT_EQ(pago.QrCode().emv, "00020101021226870014br.gov.bcb.pix");
  EXPECT_TRUE(pago.MotivoRejeicaoComando.empty());

  // Columns 378-385 hold up to four reasons of two digits. 00050012 gives 05 and 12; the 00 pairs
  // are empty places and are skipped.
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, (std::vector<std::string>{"05", "12"}));
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO",
                                      "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"}));
  // An allegation carries one reason of four digits.
  EXPECT_EQ(lista[2]->MotivoRejeicaoComando, std::vector<std::string>{"1339"});
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"NÃO RECEBEU A MERCADORIA"});
  EXPECT_EQ(lista[3]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidadoParcialmente);
  EXPECT_EQ(lista[3]->EspecieDoc, "DV");
  EXPECT_EQ(lista[3]->CodigoLiquidacaoDescricao, "");
  // Six zeros at 296-301 mean no credit date and not an invalid one.
  EXPECT_TRUE(lista[3]->DataCredito.IsZero());

  // The beneficiary is taken from the file once it matched.
  EXPECT_EQ(boletos.Cedente().Nome, "EMPRESA TESTE LTDA");
  EXPECT_EQ(boletos.Cedente().AgenciaDigito, "0");
}

TEST_F(RetornoItauTest, GoldenReturnFile) {
  boletos.LerRetorno(LeArquivo("itau-400.ret"));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(lista[0]->QrCode().emv, "00020101021226870014br.gov.bcb.pix");
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, (std::vector<std::string>{"05", "12"}));
  EXPECT_EQ(lista[2]->MotivoRejeicaoComando, std::vector<std::string>{"1339"});
}

TEST_F(RetornoItauTest, ShortOrForeignReturnsAreRefused) {
  // A header alone, without the type 9 record, is taken as a file cut short and refused.
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Header().Linha() + "\r\n"); }),
            "Arquivo de retorno incompleto: o arquivo termina na linha 1 sem o trailer (registro 9)");
  // Header and trailer only: no titles, the beneficiary still checked.
  boletos.LerRetorno(Arquivo({}));
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
  // The account is compared with the file's before titles are accepted. It is put back further
  // down so that the next refusal is about the document.
  boletos.Cedente().SetConta("54321");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Arquivo({Detalhe("02", "00000001", 2).Linha()})); }),
            "Agencia: 0057 \\ Conta: 12345 do arquivo não correspondem aos dados do Cedente!");
  boletos.Cedente().SetConta("12345");
  boletos.Cedente().SetCNPJCPF("11444777000161");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(Arquivo({Detalhe("02", "00000001", 2).Linha()})); }),
            "CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!");
  // Now the file wins: the difference that was refused a moment ago is accepted, and the component
  // takes the document from the file.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(Arquivo({Detalhe("02", "00000001", 2).Linha()}));
  EXPECT_EQ(boletos.Cedente().CNPJCPF(), "11.222.333/0001-81");
}

TEST_F(RetornoItauTest, Cnab240ReturnReadsItauColumns) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 8, "34100000").Coloca(18, 32, "211222333000181").Coloca(53, 57, "00057")
      .Coloca(73, 102, "EMPRESA TESTE LTDA").Coloca(143, 151, "211032025").Coloca(158, 163, "000007");
  // The T segment names the title and the U segment after it brings the amounts; the two lines
  // make one title. 38-48 holds wallet 109 and number 00000123 together.
  teste::TLinhaRetorno t(240);
  t.Coloca(1, 8, "34100013").Numero(9, 13, 1).Coloca(14, 14, "T").Coloca(16, 17, "94").Coloca(38, 48, "10900000123")
      .Coloca(58, 58, "1").Coloca(74, 81, "10032025").Numero(82, 96, 10000);
  teste::TLinhaRetorno u(240);
  u.Coloca(1, 8, "34100013").Numero(9, 13, 2).Coloca(14, 14, "U").Numero(78, 92, 10000).Numero(93, 107, 9750);
  teste::TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "34199999");
  const std::string arquivo =
      teste::RetornoInteiro(h.Linha() + "\r\n" + t.Linha() + "\r\n" + u.Linha() + "\r\n" + trailer.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("itau-240.ret"));
  boletos.LerRetorno(arquivo);
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& titulo = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(titulo.NossoNumero(), "00000123");
  EXPECT_EQ(titulo.Carteira(), "109");
  // The test sets no layout, yet 94 gets the meaning CodeTables shows for CNAB 240 and not that of
  // 400.
  EXPECT_EQ(titulo.OcorrenciaOriginal.Tipo, T::toRetornoConfirmaRecebimentoInstrucaoNaoNegativar);
  EXPECT_EQ(titulo.ValorPago, Currency::FromInt(100));
  // Paid and received come from different columns: 78-92 has 100.00, and 93-107 has the 97.50 left
  // for the beneficiary.
  EXPECT_EQ(titulo.ValorRecebido, Currency::FromDouble(97.50));
}

TEST_F(RemessaItauTest, RoundTripThroughTheBankToSettled) {
  TresTitulos();
  std::ostringstream saida;
  boletos.GerarRemessaStream(1, saida);
  std::string retorno = teste::RetornoDaRemessa400(saida.str(), teste::MapaItau400(), "06", Date(2025, 3, 12));
  // The bank names the beneficiary in each detail.
  for (std::size_t i = 402; i + 400 < retorno.size(); i += 402) retorno.replace(i + 1, 16, "0211222333000181");
  TMotorBoleto lido;
  lido.Banco().SetTipoCobranca(TTipoCobranca::cobItau);
  // The agency, account and document must equal those in the file, as LeCedenteRetorno is not
  // switched on here.
  lido.Cedente().SetAgencia("0057");
  lido.Cedente().SetConta("12345");
  lido.Cedente().SetCNPJCPF("11222333000181");
  lido.LerRetorno(retorno);
  // The direct layout's title is no type 1 detail: the bank answers the other two.
  ASSERT_EQ(lido.ListadeBoletos().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TTitulo& enviado = *boletos.ListadeBoletos()[i];
    const TTitulo& t = *lido.ListadeBoletos()[i];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
    EXPECT_EQ(t.Carteira(), enviado.Carteira());
    EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.SeuNumero);
    EXPECT_EQ(t.Vencimento(), enviado.Vencimento());
    // The answer pays each title in full, so what is received equals the amount sent: 100.00 and
    // 50.25.
    EXPECT_EQ(t.ValorRecebido, enviado.ValorDocumento());
    EXPECT_EQ(t.DataCredito, Date(2025, 3, 12));
  }
}

}  // namespace
