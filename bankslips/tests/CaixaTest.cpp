/*
 * Checks two charging systems of one bank, each in CNAB 240 and CNAB 400: numbers, barcodes,
 * remittances, returns and code tables. The base fixture sets up the engine, a beneficiary and a
 * title factory; derived fixtures switch the layout, build return files or select the SICOB
 * system. Remittance tests generate the bytes, compare them with a golden file and then check
 * single columns, so that a mismatch can be traced to a field. Return tests build lines by column,
 * read them and inspect the list of titles. Round trips turn a remittance into a return and read
 * it with a second engine.
 */
#include "bankslips/bancos/BancoCaixa.h"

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

// The beneficiary of the engine's tests under Caixa: agency 01234, beneficiary code 123456 (its digit is 0).
class CaixaTest : public ::testing::Test {
 protected:
  CaixaTest() {
    // The helper runs before the code is assigned because it fills in a beneficiary of its own;
    // called afterwards, it could replace the 123456 on which the expected digits depend.
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobCaixaEconomica);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CodigoCedente = "123456";
    boletos.DataArquivo = Date(2025, 3, 5);
  }

  // The cast is to a reference, so it throws std::bad_cast when the engine's current bank class is
  // not a TCaixaEconomica. It gives tests access to DefineModalidade, which they call on the
  // concrete class.
  TCaixaEconomica& Caixa() { return dynamic_cast<TCaixaEconomica&>(boletos.Banco().BancoClass()); }

  // 150,50 due on 10 March 2025 (factor 1016).
  TTitulo& Titulo(std::string_view carteira, TCarteiraEnvio envio, std::string_view nossoNumero) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.CarteiraEnvio = envio;
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-" + std::string(nossoNumero);
    t.SeuNumero = "SEU-" + std::string(nossoNumero);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromDouble(150.50));
    // The helper fills in the payer first; city and state are set after it so that these values
    // are the ones written to the golden files.
    teste::PagadorTeste(t.Sacado);
    t.Sacado.Cidade = "Sao Paulo";
    t.Sacado.UF = "SP";
    return t;
  }

  std::string Remessa() {
    // Generates file number 1 in memory. In CNAB 240, offsets 151 to 156 (columns 152 to 157) are
    // overwritten with zeros, because otherwise two runs would differ and no golden comparison
    // could hold. The replacement has the same length, so the later columns stay in place.
    std::ostringstream saida;
    boletos.GerarRemessaStream(1, saida);
    std::string bytes = saida.str();
    // The CNAB 240 file header's time of writing is the clock's.
    if (boletos.LayoutRemessa == TLayoutRemessa::c240 && bytes.size() > 157) bytes.replace(151, 6, "000000");
    return bytes;
  }

  TMotorBoleto boletos;
};

// One case of input and expected output. The layout versions go with the length of the code: 50
// and 30 for six digits, 107 and 67 for seven. The last three fields are the printed number with
// its digit, the 44 digits of the barcode and the typed line reduced to digits.
struct Slip {
  const char* codigo;
  int versaoArquivo, versaoLote;
  const char* carteira;
  TCarteiraEnvio envio;
  const char* nossoNumero;
  const char* impresso;
  const char* barras;
  const char* linha;
};

// The Part's worked title first; the others weighed by hand from the same free-field layout.
constexpr Slip kSlips[] = {
    {"123456", 50, 30, "RG", TCarteiraEnvio::tceCedente, "42", "14000000000000042-1",
     "10492101600000150501234560000100040000000420", "10491234566000010004400000004200210160000015050"},
    {"123456", 50, 30, "RG", TCarteiraEnvio::tceBancoEmail, "42", "11000000000000042-6",
     "10497101600000150501234560000100010000000429", "10491234566000010001000000004291710160000015050"},
    {"123456", 50, 30, "SR", TCarteiraEnvio::tceBanco, "42", "21000000000000042-4",
     "10492101600000150501234560000200010000000422", "10491234566000020001800000004226210160000015050"},
    // Seven-digit code: the code leads the free field without a digit of its own.
    {"1234567", 107, 67, "SR", TCarteiraEnvio::tceCedente, "987654321", "24000000987654321-0",
     "10493101600000150501234567000200049876543215", "10491234566700020004798765432152310160000015050"},
};

TEST_F(CaixaTest, NumberBarcodeAndLinePerWalletAndCodeMode) {
  for (const Slip& s : kSlips) {
    SCOPED_TRACE(std::string(s.carteira) + "/" + s.nossoNumero + "/" + s.codigo);
    boletos.Cedente().CodigoCedente = s.codigo;
    boletos.Banco().SetLayoutVersaoArquivo(s.versaoArquivo);
    boletos.Banco().SetLayoutVersaoLote(s.versaoLote);
    // Code and versions are set before the title is made, since the number and the barcode are
    // both worked out for the current beneficiary. Titles of earlier rounds stay in the list,
    // which does no harm here because no file is generated.
    TTitulo& t = Titulo(s.carteira, s.envio, s.nossoNumero);
    EXPECT_EQ(t.NossoNumero().size(), 15u);
    EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), s.impresso);
    // The first case splits as 104, currency 9, check digit 2, factor 1016, value 0000015050, then
    // a free field of 25: 1234560 (code and digit), 000 (number, digits 1 to 3), 1 (wallet RG),
    // 000 (digits 4 to 6), 4 (issued by the beneficiary), 000000042 (the last nine) and the
    // field's own digit 0. A code of seven digits fills the first seven places by itself.
    const std::string barras = boletos.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras, s.barras);
    EXPECT_EQ(qv::text::SoDigitos(boletos.Banco().MontarLinhaDigitavel(barras, &t)), s.linha);
  }
}

TEST_F(CaixaTest, PrintedBeneficiaryAndModalities) {
  TTitulo& t = Titulo("RG", TCarteiraEnvio::tceCedente, "42");
  // The digit agrees with modulus 11 and weights rising from 2 at the right: 6*2 + 5*3 + 4*4 + 3*5
  // + 2*6 + 1*7 = 77, remainder 0, written as 0.
  EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(t), "1234/123456-0");
  EXPECT_EQ(boletos.Banco().LocalPagamento(), "Preferencialmente nas Casas Lotéricas até o valor limite");
  struct Caso {
    const char* carteira;
    TCarteiraEnvio envio;
    const char* modalidade;
  };
  // The modality has two digits: the first comes from the wallet, 1 for RG and 2 for SR, the
  // second from the issuer, 4 for the beneficiary and 1 for the bank, whether or not the bank
  // sends the slip by e-mail.
  for (const Caso& c : {Caso{"RG", TCarteiraEnvio::tceCedente, "14"}, Caso{"RG", TCarteiraEnvio::tceBanco, "11"},
                        Caso{"RG", TCarteiraEnvio::tceBancoEmail, "11"},
                        Caso{"SR", TCarteiraEnvio::tceCedente, "24"}, Caso{"SR", TCarteiraEnvio::tceBanco, "21"}}) {
    t.SetCarteira(c.carteira);
    t.CarteiraEnvio = c.envio;
    EXPECT_EQ(Caixa().DefineModalidade(t), c.modalidade) << c.carteira << static_cast<int>(c.envio);
  }
  // Remainder 10 prints "0" (number 9); remainder 0 prints "0" too (number 3).
  t.SetCarteira("RG");
  t.CarteiraEnvio = TCarteiraEnvio::tceCedente;
  // The digit covers modality and number, 17 digits, with weights 2 to 9 repeating from the right.
  // The prefix 14 adds 4*9 + 1*2 = 38. Number 9 gives 18 + 38 = 56, remainder 1, and 11 - 1 = 10
  // becomes 0. Number 3 gives 6 + 38 = 44, remainder 0, and 11 becomes 0 as well.
  t.SetNossoNumero("9");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "14000000000000009-0");
  t.SetNossoNumero("3");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "14000000000000003-0");
}

TEST_F(CaixaTest, WalletOtherThanRGOrSRIsRefusedEverywhere) {
  // Lower case is enough to be refused, so the wallet is compared exactly, unlike the document
  // species, where "dm" is accepted. The check has to hold on each path that uses the wallet:
  // barcode, printed number, digit and both remittance layouts.
  TTitulo& t = Titulo("rg", TCarteiraEnvio::tceCedente, "42");
  const std::string esperado = "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"";
  EXPECT_EQ(Erro([&] { boletos.Banco().MontarCodigoBarras(t); }), esperado);
  EXPECT_EQ(Erro([&] { boletos.Banco().MontarCampoNossoNumero(t); }), esperado);
  EXPECT_EQ(Erro([&] { boletos.Banco().CalcularDigitoVerificador(t); }), esperado);
  for (const TLayoutRemessa layout : {TLayoutRemessa::c240, TLayoutRemessa::c400}) {
    boletos.LayoutRemessa = layout;
    EXPECT_EQ(Erro([&] { Remessa(); }), esperado);
  }
}

class Caixa240Test : public CaixaTest {
 protected:
  Caixa240Test() { boletos.LayoutRemessa = TLayoutRemessa::c240; }

  // Two titles: the first with interest, discount, fine and a protest; the second with three message lines.
  void DoisTitulos() {
    // The two titles differ so that both branches of the optional fields are written. The first is
    // protested on 20 March, 10 days after it is due. The second has no protest but a write-off
    // after 30 days, and no number of its own, so its document number NF-43 is written instead.
    TTitulo& a = Titulo("RG", TCarteiraEnvio::tceCedente, "42");
    a.ValorMoraJuros = 0.33;
    a.DataMoraJuros = Date(2025, 3, 11);
    a.ValorDesconto = Currency::FromDouble(5);
    a.DataDesconto = Date(2025, 3, 1);
    a.PercentualMulta = 2;
    a.EspecieDoc = "dm";
    a.Sacado.Email = "joao@exemplo.com.br";
    a.SetDataProtesto(Date(2025, 3, 20));
    TTitulo& b = Titulo("SR", TCarteiraEnvio::tceBanco, "43");
    b.Mensagem = {"Primeira", "Segunda", "Terceira"};
    b.DataBaixa = b.Vencimento().AddDias(30);
    b.SeuNumero.clear();
  }
};

TEST_F(Caixa240Test, GoldenRemittanceCountsTheMessageSegment) {
  DoisTitulos();
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("caixa-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Two headers, segments P, Q and R for the first title, P, Q, R and S for the second, and two
  // trailers make eleven. Segment S appears only for the title with messages.
  ASSERT_EQ(r.size(), 11u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  const char* segmentos = "PQRPQRS";
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(r[i + 2].substr(8, 6), "0000" + std::to_string(i + 1) + segmentos[i]) << i;
  // The batch trailer counts its own header and trailer with the details: 7 + 2 = 9 records,
  // followed by 2 titles. The total is 2 * 150.50 = 301.00, written in cents. The file trailer
  // counts all eleven records.
  EXPECT_EQ(r[9].substr(17, 12), "000009000002");
  EXPECT_EQ(r[9].substr(29, 17), "00000000000030100");
  EXPECT_EQ(r[10].substr(23, 6), "000011");
  // Headers: the code filled on the right to seven, version 050, production; the batch's code of six.
  EXPECT_EQ(r[0].substr(58, 14), "12345600000000");
  EXPECT_EQ(r[0].substr(163, 3), "050");
  EXPECT_EQ(r[0].substr(191, 20), "REMESSA-PRODUCAO    ");
  EXPECT_EQ(r[1].substr(33, 7), "1234560");
  EXPECT_EQ(r[1].substr(59, 6), "123456");
  // Segment P: modality and number, species compared without case, interest, discount, protest and write-off.
  EXPECT_EQ(r[2].substr(40, 17), "14000000000000042");
  EXPECT_EQ(r[2].substr(60, 2), "20");
  EXPECT_EQ(r[2].substr(106, 2), "02");
  // A kind, a date as ddmmyyyy and fifteen digits of value: 1, 11032025 and 33 cents. The discount
  // below has the same shape, with 500 cents on 1 March.
  EXPECT_EQ(r[2].substr(117, 24), "111032025000000000000033");
  EXPECT_EQ(r[2].substr(141, 24), "101032025000000000000500");
  // Protest kind 1 after 10 days, write-off kind 2 with 000 days, then 09. The second title
  // reverses it: kind 3 with 00 days for the protest, kind 1 with 030 days for the write-off.
  EXPECT_EQ(r[2].substr(220, 9), "110200009");
  EXPECT_EQ(r[5].substr(195, 25), "NF-43                    ");
  EXPECT_EQ(r[5].substr(220, 9), "300103009");
  // Segment Q's version-050 blanks, segment R's fine on the next day and e-mail.
  EXPECT_EQ(r[3].substr(209, 3), "   ");
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");
  EXPECT_EQ(r[4].substr(179, 19), "JOAO@EXEMPLO.COM.BR");
  // Segment S of three lines: kind 3 with the third line only.
  EXPECT_EQ(r[8].substr(17, 41), "3TERCEIRA                                ");
}

// The number of message lines selects the form of segment S. One or two lines give kind 2, with
// the text on one line joined by " / ". From three lines on it is kind 3, which starts at the
// third line and holds five of them; with eight lines, the eighth is not written here.
TEST_F(Caixa240Test, SegmentSByNumberOfLines) {
  struct Caso {
    std::vector<std::string> linhas;
    std::string inicio;  // columns 18 on
  };
  // Each one-character line is filled to 40 columns, hence the 39 blanks of substr(1). Kind, 5 *
  // 40 columns and 22 blanks make 223, which is exactly what remains of 240 after column 17.
  const std::string quarenta(40, ' ');
  const Caso casos[] = {
      {{"Uma"}, "200UMA "},
      {{"Uma", "Duas"}, "200UMA / DUAS "},
      {{"1", "2", "3", "4", "5", "6", "7", "8"},
       "3" + ("3" + quarenta.substr(1)) + ("4" + quarenta.substr(1)) + ("5" + quarenta.substr(1)) +
           ("6" + quarenta.substr(1)) + ("7" + quarenta.substr(1)) + std::string(22, ' ')},
  };
  for (const Caso& c : casos) {
    // The list is cleared so that each case produces the same eight records: two headers, P, Q, R,
    // S and two trailers.
    boletos.LimparTitulos();
    TTitulo& t = Titulo("RG", TCarteiraEnvio::tceCedente, "42");
    t.Mensagem = c.linhas;
    const std::vector<std::string> r = Registros(Remessa());
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[5].substr(13, 1), "S");
    EXPECT_EQ(r[5].substr(17, c.inicio.size()), c.inicio) << c.linhas.size();
  }
}

TEST_F(Caixa240Test, SevenDigitCodeAndEveryHeaderRestartsTheCount) {
  boletos.Cedente().CodigoCedente = "1234567";
  boletos.Banco().SetLayoutVersaoArquivo(107);
  boletos.Banco().SetLayoutVersaoLote(67);
  boletos.Homologacao = true;
  Titulo("RG", TCarteiraEnvio::tceCedente, "42");
  // The bad wallet makes the first attempt fail with a valid title ahead of it. Once corrected,
  // the same engine must produce a complete file numbered from 1, with no count left over from the
  // failed attempt; r[2] and the trailers check this.
  TTitulo& ruim = Titulo("XX", TCarteiraEnvio::tceCedente, "43");
  EXPECT_NE(Erro([&] { Remessa(); }), "(nenhum)");
  ruim.SetCarteira("RG");
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("caixa-240-7.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[0].substr(58, 7), "1234567");
  EXPECT_EQ(r[0].substr(191, 13), "REMESSA-TESTE");
  // A seven-digit code does not fit the six columns that hold 123456 in version 050, so they are
  // zeros here. Segment Q likewise writes zeros in version 107 where version 050 leaves blanks.
  EXPECT_EQ(r[1].substr(59, 6), "000000");
  EXPECT_EQ(r[3].substr(209, 3), "000");
  EXPECT_EQ(r[2].substr(8, 6), "00001P");
  EXPECT_EQ(r[8].substr(17, 6), "000008");
  EXPECT_EQ(r[9].substr(23, 6), "000010");
}

TEST_F(CaixaTest, Cnab400GoldenWithMessageRecord) {
  TTitulo& a = Titulo("RG", TCarteiraEnvio::tceCedente, "42");
  a.ValorMoraJuros = 0.33;
  a.DataMoraJuros = Date(2025, 3, 11);
  // The discount date is left out on purpose, to reach the branch that writes a marker in its
  // place.
  a.ValorDesconto = Currency::FromDouble(5);
  a.PercentualMulta = 2;
  a.EspecieDoc = "DM";
  a.SetDataProtesto(Date(2025, 3, 20));
  TTitulo& b = Titulo("RG", TCarteiraEnvio::tceBanco, "43");
  b.Mensagem = {"Linha um", "Linha dois"};
  b.PercentualMulta = 2;
  b.DataBaixa = b.Vencimento().AddDias(30);
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("caixa-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 5u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(26, 11), "1234123456 ");
  EXPECT_EQ(r[0].substr(76, 18), "104C ECON FEDERAL ");
  EXPECT_EQ(r[0].substr(100, 3), "   ");
  EXPECT_EQ(r[0].substr(389, 11), "00001000001");
  // Detail: agency and code, modality 14 and its number, discount without a date as 777777, fine of 2 % as
  // 301 cents on the interest date, instructions and protest days.
  EXPECT_EQ(r[1].substr(17, 12), "123412345620");
  EXPECT_EQ(r[1].substr(56, 17), "14000000000000042");
  EXPECT_EQ(r[1].substr(77, 7), "1103251");
  EXPECT_EQ(r[1].substr(147, 2), "01");
  EXPECT_EQ(r[1].substr(156, 4), "0100");
  // The protest date also shows up as an instruction on the title itself, not just in the record,
  // so the title differs from what the test filled in.
  EXPECT_EQ(a.Instrucao1, "01");
  EXPECT_EQ(r[1].substr(173, 6), "777777");
  // Six digits of date and ten of value: 2 % of 150.50 is 3.01, so this layout carries the fine as
  // an amount, not as a rate.
  EXPECT_EQ(r[1].substr(351, 16), "1103250000000301");
  // The days, one more digit and the record's sequence number: 10, 1 and 000002. The second detail
  // has no protest and puts the 30 days of its write-off in the same columns.
  EXPECT_EQ(r[1].substr(391, 9), "101000002");
  // Modality 11: the bank numbers, so zeros; its fine date repeats the interest date's zeros.
  EXPECT_EQ(r[2].substr(56, 17), "11000000000000000");
  EXPECT_EQ(r[2].substr(27, 2), "20");
  EXPECT_EQ(r[2].substr(351, 6), "000000");
  EXPECT_EQ(r[2].substr(391, 9), "301000003");
  EXPECT_EQ(r[3].substr(0, 1), "2");
  // Each message line takes 40 columns. The message record has its own sequence number, 4, which
  // moves the trailer to 5.
  EXPECT_EQ(r[3].substr(142, 80), "LINHA UM" + std::string(32, ' ') + "LINHA DOIS" + std::string(30, ' '));
  EXPECT_EQ(r[3].substr(394, 6), "000004");
  EXPECT_EQ(r[4].substr(394, 6), "000005");
}

TEST_F(CaixaTest, TablesByLayout) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // The reference is kept while the layout is switched further down, because the tables are chosen
  // from the engine's layout at each call: settlement is code 06 in CNAB 240 and 21 in CNAB 400.
  TBancoBoleto& b = boletos.Banco();
  EXPECT_EQ(b.CodOcorrenciaToTipo(6), T::toRetornoLiquidado);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoLiquidado), "06");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoBaixado), "09-Baixa");
  // Code 17 is translated in one direction only: it gives a type on reading, but that type has
  // neither code nor description in this layout.
  EXPECT_EQ(b.CodOcorrenciaToTipo(17), T::toRetornoLiquidadoAposBaixaOuNaoRegistro);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoLiquidadoAposBaixaOuNaoRegistro), "");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoAposBaixaOuNaoRegistro), "");
  EXPECT_EQ(b.CodOcorrenciaToTipo(98), T::toTipoOcorrenciaNenhum);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 1), "01-Código do Banco Inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 8), "08-Nosso número inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, 60),
            "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" "
            "ou\r\n\"Agência Cedente não cadastrada ou desativada\"");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, 4),
            "04-Código do Movimento não Permitido p/ Carteira");
  // An unknown reason gives "70 - Outros Motivos" when the occurrence has a table, and an empty
  // string when it has none, as the protest case below shows. The same number means different
  // things by occurrence: 1 is a bank code error in a refusal and a statement fee among the
  // charges.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 70), "70 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 3), "03-Agências CAIXA");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 15), "15 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 45),
            "45-Emissão de 2ª via de Bloqueto Cobrança Registrada");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 42), "42 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 1), "01-Tarifa de Extrato de Posição");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 17),
            "17-Entrega Aviso Disp Bloqueto via e-e-mail ao sacado (s/ emissão Bloqueto)");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaPorProtesto, 1), "");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarValorTitulo), "47");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(48), T::toRemessaAlterarValorMinimo);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(1), T::toRemessaRegistrar);

  boletos.LayoutRemessa = TLayoutRemessa::c400;
  EXPECT_EQ(b.CodOcorrenciaToTipo(21), T::toRetornoLiquidado);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoLiquidado), "21");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRegistroRecusado), "99-Rejeição do Título");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 2), "02-Unidade Lotérica");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 7), "07-Correspondente CAIXAqui");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 5), "05 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 57), "Identificação inválida da empresa na CAIXA");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoTarifaDeManutencaoDeTitulosVencidos, 10),
            "10-Alt de dados c/ emissão / emissão de bloqueto");
  EXPECT_EQ(TCaixaEconomica::CodigoLiquidacao_Descricao(14), "Protestado");
  EXPECT_EQ(TCaixaEconomica::CodigoLiquidacao_Descricao(1), "");
}

// A CNAB 240 return of the beneficiary above, version 050.
class CaixaRetorno240Test : public CaixaTest {
 protected:
  // Starts a detail line with the columns shared by the segments: bank, record type 3, segment
  // letter and occurrence. Tests add their own columns to the copy returned.
  static teste::TLinhaRetorno Segmento(const char* letra, const char* ocorrencia) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 3, "104").Coloca(8, 8, "3").Coloca(14, 14, letra).Coloca(16, 17, ocorrencia);
    return l;
  }
  // The wallet is not a field of its own in this segment; the reader takes it from the modality in
  // columns 40 and 41, so most of these tests vary only that.
  static teste::TLinhaRetorno SegmentoT(const char* ocorrencia, const char* modalidade, long long nossoNumero) {
    teste::TLinhaRetorno t = Segmento("T", ocorrencia);
    t.Coloca(40, 41, modalidade).Numero(42, 56, nossoNumero);
    return t;
  }
  std::string Arquivo(const std::vector<teste::TLinhaRetorno>& detalhes, const char* versao = "050") {
    teste::TLinhaRetorno h(240);
    h.Coloca(1, 3, "104").Coloca(18, 18, "2").Coloca(19, 32, "11222333000181").Coloca(53, 57, "01234")
        .Coloca(59, 65, std::string(versao) == "047" ? "0123456" : "1234560").Coloca(143, 143, "2")
        .Numero(158, 163, 42).Coloca(164, 166, versao).Coloca(73, 102, "EMPRESA TESTE LTDA");
    teste::TLinhaRetorno lote(240);
    lote.Coloca(1, 3, "104").Coloca(8, 8, "1").Coloca(18, 18, "2").Coloca(19, 33, "011222333000181")
        .Coloca(192, 199, "11032025").Coloca(200, 207, "00000000");
    std::string texto = h.Linha() + "\r\n" + lote.Linha() + "\r\n";
    for (const auto& d : detalhes) texto += d.Linha() + "\r\n";
    teste::TLinhaRetorno trailer(240);
    trailer.Coloca(1, 3, "104").Coloca(8, 8, "9");
    return teste::RetornoInteiro(texto + trailer.Linha() + "\r\n");
  }
};

TEST_F(CaixaRetorno240Test, SegmentsTUAndW) {
  // A segment U with no T before it belongs to no title. Its 999.99 must not be assigned to the
  // title that follows, nor create one.
  teste::TLinhaRetorno uSolto = Segmento("U", "06");
  uSolto.Numero(78, 92, 99999);
  teste::TLinhaRetorno pago = SegmentoT("06", "14", 42);
  // T opens a title and the U after it completes the same title, so their order in the file
  // matters. The figures agree with each other: 150.83 paid less the 2.50 charge is 148.33
  // received.
  pago.Coloca(59, 69, "NF-42").Coloca(74, 81, "10032025").Numero(82, 96, 15050).Coloca(97, 104, "00001234")
      .Coloca(106, 130, "SEU-42").Coloca(133, 133, "1").Coloca(149, 188, "JOAO DA SILVA").Numero(199, 213, 250)
      .Coloca(214, 217, "0301");
  teste::TLinhaRetorno u = Segmento("U", "06");
  u.Numero(18, 32, 33).Numero(78, 92, 15083).Numero(93, 107, 14833).Coloca(138, 145, "12032025")
      .Coloca(146, 153, "13032025");
  teste::TLinhaRetorno recusado = SegmentoT("03", "21", 43);
  recusado.Coloca(214, 215, "08");
  teste::TLinhaRetorno w = Segmento("W", "03");
  w.Coloca(29, 30, "09");
  teste::TLinhaRetorno semMotivo = SegmentoT("03", "00", 44);
  semMotivo.Coloca(214, 215, "00");
  // The golden return (also a seed of the readers' fuzz target) is this file.
  const std::string arquivo = teste::RetornoInteiro(Arquivo({uSolto, pago, u, recusado, w, semMotivo}));
  EXPECT_EQ(arquivo, LeArquivo("caixa-240.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& lista = boletos.ListadeBoletos();
  // Six segments give three titles, one for each T.
  ASSERT_EQ(lista.size(), 3u);
  const TTitulo& t = *lista[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(t.Carteira(), "RG");
  EXPECT_EQ(t.NossoNumero(), "000000000000042");
  EXPECT_EQ(t.SeuNumero, "SEU-42");
  EXPECT_EQ(t.Vencimento(), Date(2025, 3, 10));
  EXPECT_EQ(t.ValorDocumento(), Currency::FromDouble(150.50));
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromDouble(2.50));
  EXPECT_EQ(t.Liquidacao.Banco, 104);
  // On a settlement, columns 214 to 217 tell where and how it was paid, 03 and 01, and are not
  // taken as reasons; the reason list stays empty. On a refusal the same columns hold reasons.
  EXPECT_EQ(t.CodigoLiquidacao, "03");
  EXPECT_EQ(t.CodigoLiquidacaoDescricao, "Agências CAIXA");
  EXPECT_EQ(t.Liquidacao.FormaPagto, "Dinheiro");
  EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
  EXPECT_EQ(t.Sacado.Pessoa, TPessoaBoleto::pFisica);
  EXPECT_EQ(t.ValorPago, Currency::FromDouble(150.83));
  EXPECT_EQ(t.ValorRecebido, Currency::FromDouble(148.33));
  EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 0.33);
  EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 12));
  EXPECT_EQ(t.DataCredito, Date(2025, 3, 13));
  const TTitulo& r = *lista[1];
  EXPECT_EQ(r.Carteira(), "SR");
  EXPECT_EQ(r.Liquidacao.Banco, -1);
  // The reason from segment T loses its leading zero while the one added by segment W keeps it.
  // Both are described with two digits, so the code lists cannot be compared as plain text.
  EXPECT_EQ(r.MotivoRejeicaoComando, (std::vector<std::string>{"8", "09"}));
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"08-Nosso número inválido", "09-Nosso número duplicado"}));
  // Modality 00 leaves the wallet empty without an error, whereas an unknown one such as 15 stops
  // the read. Reason 00 adds nothing.
  EXPECT_EQ(lista[2]->Carteira(), "");
  EXPECT_TRUE(lista[2]->MotivoRejeicaoComando.empty());
}

TEST_F(CaixaRetorno240Test, ARefusedFileGivesNoTitle) {
  boletos.Cedente().CodigoCedente = "999999";
  EXPECT_EQ(Erro([&] { boletos.LerRetorno(Arquivo({SegmentoT("02", "14", 1)})); }),
            "Agencia: 01234 \\ Conta: 123456 do arquivo não correspondem aos dados do Cedente!");
  // Restored first, otherwise the reads below would run into the beneficiary check again.
  boletos.Cedente().CodigoCedente = "123456";

  teste::TLinhaRetorno w = Segmento("W", "03");
  w.Coloca(29, 30, "X1");
  EXPECT_EQ(Erro([&] { boletos.LerRetorno(Arquivo({SegmentoT("03", "14", 1), w})); }),
            "Linha 4 do retorno: motivo do segmento W não numérico nas colunas 29-30: \"X1\"");
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
  EXPECT_EQ(Erro([&] { boletos.LerRetorno(Arquivo({SegmentoT("02", "14", 1), SegmentoT("02", "15", 2)})); }),
            "Linha 4 do retorno: Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\"");
  EXPECT_TRUE(boletos.ListadeBoletos().empty());

  // Version 047 carries a code of six and its digit at 065.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(Arquivo({SegmentoT("02", "14", 1)}, "047"));
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "0123456");
  EXPECT_EQ(boletos.Cedente().ContaDigito, "6");
}

TEST_F(CaixaTest, Cnab400ReturnReadsTypesOneAndSeven) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(27, 30, "1234").Coloca(31, 37, "123456").Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 79, "104").Coloca(95, 100, "110325").Numero(390, 394, 7);
  teste::TLinhaRetorno pago(400);
  pago.Coloca(1, 1, "7").Coloca(32, 56, "SEU-42").Coloca(57, 58, "24").Numero(59, 73, 42).Coloca(109, 110, "21")
      .Coloca(111, 116, "120325").Coloca(117, 126, "NF-42").Coloca(147, 152, "100325").Numero(153, 165, 15050)
      .Numero(254, 266, 15083).Coloca(294, 299, "130325");
  // A record of type 9 in the middle, with a settlement code in the usual columns. Only types 1
  // and 7 become titles, so the list has two entries, and the settlement after it is not cut off.
  teste::TLinhaRetorno outro(400);
  outro.Coloca(1, 1, "9").Coloca(109, 110, "21");
  teste::TLinhaRetorno recusado(400);
  recusado.Coloca(1, 1, "1").Coloca(57, 58, "11").Numero(59, 73, 43).Coloca(80, 81, "57").Coloca(109, 110, "99")
      .Coloca(294, 299, "000000");
  teste::TLinhaRetorno trailer(400);
  trailer.Coloca(1, 1, "9");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + pago.Linha() + "\r\n" + outro.Linha() +
                                                    "\r\n" + recusado.Linha() + "\r\n" + trailer.Linha() + "\r\n");
  EXPECT_EQ(arquivo, LeArquivo("caixa-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 7);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "21-Liquidação");
  EXPECT_EQ(lista[0]->Carteira(), "SR");
  EXPECT_EQ(lista[0]->NossoNumero(), "000000000000042");
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromDouble(150.83));
  EXPECT_EQ(lista[0]->DataCredito, Date(2025, 3, 13));
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, std::vector<std::string>{"57"});
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando,
            std::vector<std::string>{"Identificação inválida da empresa na CAIXA"});
  // A credit date of six zeros is read as no date, not as an error.
  EXPECT_TRUE(lista[1]->DataCredito.IsZero());
}

TEST_F(CaixaTest, Cnab400RoundTripToSettled) {
  for (const char* n : {"42", "43"}) {
    TTitulo& t = Titulo("RG", TCarteiraEnvio::tceCedente, n);
    t.SeuNumero = std::string("SEU-") + n;
  }
  const std::string remessa = Remessa();
  // A second engine reads the answer, so what is compared can only come from the file. It needs
  // the same bank and code as the sender, because the reader checks the beneficiary.
  TMotorBoleto banco;
  banco.Banco().SetTipoCobranca(TTipoCobranca::cobCaixaEconomica);
  teste::BeneficiarioTeste(banco);
  banco.Cedente().CodigoCedente = "123456";
  banco.LerRetorno(teste::RetornoDaRemessa400(remessa, teste::MapaCaixa400(), "21", Date(2025, 3, 12)));
  teste::ConfereLiquidados(banco, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(t.Carteira(), "RG");
                             // The fields come back with the filling of their columns, so just the
                             // length of the original is compared: 6 characters of SEU-42 and 5 of
                             // NF-42.
                             EXPECT_EQ(t.SeuNumero.substr(0, 6), enviado.SeuNumero);
                             EXPECT_EQ(t.NumeroDocumento.substr(0, 5), enviado.NumeroDocumento);
                             EXPECT_EQ(t.ValorDocumento(), enviado.ValorDocumento());
                           });
}

// Caixa's SICOB charging: agency 01234, beneficiary code 12345678901.
class CaixaSicobTest : public CaixaTest {
 protected:
  CaixaSicobTest() {
    // The base constructor has already selected the other system and set a six-digit code. Bank,
    // beneficiary and code are therefore set again in the same order, while the file date of 5
    // March is kept.
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobCaixaSicob);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CodigoCedente = "12345678901";
    boletos.Cedente().Convenio = "123456";
  }
};

// The agreement and the kind of wallet together decide the form of the number. tamanho is the
// length of the number stored in the title, which can be longer than the printed one: the second
// case stores 15 digits and prints ten.
struct SlipSicob {
  const char* convenio;
  TTipoCarteira tipoCarteira;
  const char* carteira;
  std::size_t tamanho;
  const char* impresso;
  const char* barras;
  const char* linha;
};

// Number 42 in each wallet and agreement shape, weighed by hand from the free-field layouts.
constexpr SlipSicob kSlipsSicob[] = {
    {"870123", TTipoCarteira::tctEletronica, "SR", 15, "800000000000042-8",
     "10497101600000150507890112348700000000000042", "10497890171234870000100000000422710160000015050"},
    {"870123", TTipoCarteira::tctSimples, "SR", 15, "8200000042-0", "10494101600000150508200000042123412345678901",
     "10498200020004212341423456789017410160000015050"},
    {"123456", TTipoCarteira::tctEletronica, "SR", 10, "8200000042-0",
     "10494101600000150508200000042123412345678901", "10498200020004212341423456789017410160000015050"},
    {"123456", TTipoCarteira::tctSimples, "CS", 10, "0000000042-6", "10495101600000150500000000042123412345678901",
     "10490000010004212341423456789017510160000015050"},
    {"123456", TTipoCarteira::tctSimples, "CR", 10, "9000000042-1", "10499101600000150509000000042123412345678901",
     "10499000020004212341423456789017910160000015050"},
};

TEST_F(CaixaSicobTest, NumberBarcodeAndLinePerWalletAndAgreement) {
  for (const SlipSicob& s : kSlipsSicob) {
    SCOPED_TRACE(std::string(s.convenio) + "/" + s.carteira);
    // Agreement and wallet kind are in place before the title receives its number, since the
    // length checked below follows from the agreement.
    boletos.Cedente().Convenio = s.convenio;
    boletos.Cedente().TipoCarteira = s.tipoCarteira;
    TTitulo& t = Titulo(s.carteira, TCarteiraEnvio::tceCedente, "42");
    EXPECT_EQ(t.NossoNumero().size(), s.tamanho);
    EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), s.impresso);
    // In the long form the free field is 78901 (end of the code), 1234 (agency), 87 and the last
    // 14 digits of the number. In the short form it is the ten-digit number, the agency and the
    // whole code of eleven: 10 + 4 + 11 = 25. The wallet shows in the number's prefix: 82 for SR,
    // 9 for CR, 00 for CS.
    const std::string barras = boletos.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras, s.barras);
    EXPECT_EQ(qv::text::SoDigitos(boletos.Banco().MontarLinhaDigitavel(barras, &t)), s.linha);
    EXPECT_EQ(boletos.Banco().MontarCampoCodigoCedente(t), "1234.123.45678901-5");
  }
  EXPECT_EQ(TCaixaEconomicaSICOB::DefineCodigoCarteira("DE"), 41);
  // An unknown wallet is not refused here; it gets 11, the number that the CNAB 400 test below
  // finds for CS.
  EXPECT_EQ(TCaixaEconomicaSICOB::DefineCodigoCarteira("XX"), 11);
}

TEST_F(CaixaSicobTest, Cnab240GoldenNumbersEveryRecordWritten) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo& a = Titulo("CR", TCarteiraEnvio::tceCedente, "42");
  a.ValorMoraJuros = 0.33;
  a.PercentualMulta = 2;
  a.SetDataProtesto(Date(2025, 3, 20));
  TTitulo& b = Titulo("CS", TCarteiraEnvio::tceCedente, "43");
  b.DataBaixa = b.Vencimento().AddDias(30);
  b.Sacado.Pessoa = TPessoaBoleto::pNenhum;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("sicob-240.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 10u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 240u) << i;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(r[i + 2].substr(8, 6), "0000" + std::to_string(i + 1) + "PQRPQR"[i]);
  EXPECT_EQ(r[8].substr(17, 6), "000008");
  EXPECT_EQ(r[9].substr(23, 6), "000010");
  // Beneficiary digits: with agency 5, without 4, agency and code 7 (0 in segment P's long form).
  EXPECT_EQ(r[0].substr(32, 16), "1234123456789015");
  EXPECT_EQ(r[0].substr(58, 14), "00004567890147");
  EXPECT_EQ(r[2].substr(23, 14), "00004567890140");
  // Number and digit together. With weights 2 to 9 repeating from the right, 9000000042 gives 2*2
  // + 4*3 + 9*3 = 43, remainder 10, and 11 - 10 = 1.
  EXPECT_EQ(r[2].substr(46, 11), "90000000421");
  // Interest on the next day without its date; protest after 10 days, write-off by default.
  EXPECT_EQ(r[2].substr(117, 24), "111032025000000000000033");
  EXPECT_EQ(r[2].substr(220, 9), "110200009");
  EXPECT_EQ(r[5].substr(220, 9), "300103009");
  // Segment Q writes the payer's kind twice; segment R the fine on the next day.
  EXPECT_EQ(r[3].substr(17, 1), "1");
  EXPECT_EQ(r[3].substr(153, 1), "1");
  EXPECT_EQ(r[6].substr(17, 1), "9");
  EXPECT_EQ(r[6].substr(153, 1), " ");
  EXPECT_EQ(r[4].substr(65, 24), "211032025000000000000200");
}

TEST_F(CaixaSicobTest, Cnab400GoldenRecordTypeAndBankNumberedWallets) {
  // An agreement of eleven digits makes the details type 7; the last check goes back to six digits
  // and expects type 1 from the same titles.
  boletos.Cedente().Convenio = "12345678901";
  TTitulo& a = Titulo("CR", TCarteiraEnvio::tceCedente, "42");
  a.PercentualMulta = 2;
  a.ValorMoraJuros = 0.33;
  a.DataMoraJuros = Date(2025, 3, 11);
  a.Mensagem = {"Pagavel em qualquer banco"};
  Titulo("CS", TCarteiraEnvio::tceCedente, "43");
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("sicob-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // The message fits in the detail itself, so it adds no record: header, two details and trailer.
  ASSERT_EQ(r.size(), 4u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(26, 16), "1234123456789015");
  EXPECT_EQ(r[1].substr(0, 1), "7");
  EXPECT_EQ(r[1].substr(17, 16), "1234123456789015");
  EXPECT_EQ(r[1].substr(62, 11), "90000000421");
  EXPECT_EQ(r[1].substr(76, 25), "PAGAVEL EM QUALQUER BANCO");
  EXPECT_EQ(r[1].substr(106, 4), "1201");
  EXPECT_EQ(r[1].substr(156, 4), "0700");
  EXPECT_EQ(r[1].substr(351, 16), "1103250000000301");
  // For wallet CS the title's number 43 is not sent: ten zeros and a blank digit take its place.
  EXPECT_EQ(r[2].substr(62, 11), "0000000000 ");
  EXPECT_EQ(r[2].substr(106, 2), "11");
  boletos.Cedente().Convenio = "123456";
  EXPECT_EQ(Registros(Remessa())[1].substr(0, 1), "1");
}

TEST_F(CaixaSicobTest, ReturnsOfBothLayouts) {
  const auto segmento = [](const char* letra, const char* ocorrencia) {
    teste::TLinhaRetorno l(240);
    l.Coloca(1, 3, "104").Coloca(8, 8, "3").Coloca(14, 14, letra).Coloca(16, 17, ocorrencia);
    return l;
  };
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "104").Coloca(53, 57, "01234").Coloca(63, 70, "0012345").Coloca(72, 72, "6").Coloca(143, 143, "1")
      .Coloca(144, 151, "11032025").Numero(158, 163, 9);
  teste::TLinhaRetorno lote(240);
  lote.Coloca(1, 8, "10400011").Coloca(18, 18, "2").Coloca(19, 33, "011222333000181").Coloca(200, 207, "12032025");
  teste::TLinhaRetorno pago = segmento("T", "06");
  // FEBRABAN's segment T: the document at 59-69 (SICOB's eleven of 59-73), the company's own number
  // ("Identificação do Título na Empresa") at 106-130, where the remittance's segment P put it at 196-220.
  pago.Coloca(47, 56, "9000000042").Coloca(59, 69, "NF-42").Coloca(74, 81, "10032025").Numero(82, 96, 15050)
      .Coloca(106, 130, "SEU-42").Coloca(214, 215, "03");
  teste::TLinhaRetorno u = segmento("U", "06");
  u.Numero(78, 92, 15050).Numero(93, 107, 14800).Coloca(146, 153, "13032025");
  teste::TLinhaRetorno recusado = segmento("T", "03");
  recusado.Coloca(47, 56, "9000000043").Coloca(214, 215, "  ");
  teste::TLinhaRetorno fim(240);
  fim.Coloca(1, 3, "104").Coloca(8, 8, "9");
  // The lines are captured by reference, so each call uses their current content. That is how the
  // first read fails on column 143 and the second succeeds after only that column is changed.
  const auto arquivo = [&] {
    return teste::RetornoInteiro(h.Linha() + "\r\n" + lote.Linha() + "\r\n" + pago.Linha() + "\r\n" + u.Linha() +
                                 "\r\n" + recusado.Linha() + "\r\n" + fim.Linha() + "\r\n");
  };
  // A header whose column 143 is not "2" is no return, whatever bank it names.
  EXPECT_EQ(Erro([&] { boletos.LerRetorno(arquivo()); }),
            "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240");
  h.Coloca(143, 143, "2");
  boletos.LerRetorno(arquivo());
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "06-Liquidação");
  EXPECT_EQ(lista[0]->NossoNumero(), "9000000042");
  EXPECT_EQ(qv::text::Apara(lista[0]->SeuNumero), "SEU-42");
  EXPECT_EQ(qv::text::Apara(lista[0]->NumeroDocumento), "NF-42");
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"03-Liquidação no próprio Banco."});
  EXPECT_EQ(lista[0]->ValorPago, Currency::FromDouble(150.50));
  EXPECT_EQ(lista[0]->ValorRecebido, Currency::FromDouble(148.00));
  EXPECT_EQ(lista[0]->DataCredito, Date(2025, 3, 13));
  // Two blanks are kept as a reason with an empty description, so the two lists stay the same
  // length and can be read side by side.
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, std::vector<std::string>{"  "});
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{""});

  teste::TLinhaRetorno h4(400);
  h4.Coloca(1, 9, "02RETORNO").Coloca(27, 30, "1234").Coloca(31, 31, "5").Coloca(32, 39, "00012345")
      .Coloca(40, 40, "6").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "104").Coloca(95, 100, "110325")
      .Numero(101, 107, 8).Coloca(150, 156, "4567890");
  teste::TLinhaRetorno d(400);
  // Columns 63 to 73 hold the ten-digit number followed by its digit; the reader drops the digit
  // and keeps 9000000042.
  d.Coloca(1, 1, "7").Coloca(39, 62, "SEU-42").Coloca(63, 73, "90000000421").Coloca(87, 88, "  ")
      .Coloca(107, 108, "CR").Coloca(109, 110, "21").Coloca(147, 152, "100325").Numero(153, 165, 15050)
      .Numero(176, 181, 120325).Numero(182, 188, 310).Numero(189, 201, 275).Coloca(294, 299, "130325");
  teste::TLinhaRetorno baixa(400);
  baixa.Coloca(1, 1, "1").Coloca(63, 73, "00000000437").Coloca(87, 88, "09").Coloca(107, 108, "CR")
      .Coloca(109, 110, "02");
  teste::TLinhaRetorno fim4(400);
  fim4.Coloca(1, 1, "9");
  boletos.LerRetorno(
      teste::RetornoInteiro(h4.Linha() + "\r\n" + d.Linha() + "\r\n" + baixa.Linha() + "\r\n" + fim4.Linha() + "\r\n"));
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "4567890");
  EXPECT_EQ(boletos.NumeroArquivo, 8);
  // lista still refers to the engine's list, which the second read has replaced: two titles again,
  // not four.
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->OcorrenciaOriginal.Descricao(), "21-Liquidação");
  EXPECT_EQ(lista[0]->Carteira(), "CR");
  EXPECT_EQ(lista[0]->NossoNumero(), "9000000042");
  EXPECT_EQ(lista[0]->DataCredito, Date(2025, 3, 13));
  // Caixa's SICOB CNAB 400 return: the charge at 182-188 and the other charges at 189-201, in cents.
  EXPECT_EQ(lista[0]->ValorDespesaCobranca, Currency::FromDouble(3.10));
  EXPECT_EQ(lista[0]->ValorOutrasDespesas, Currency::FromDouble(2.75));
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, T::toRetornoBaixado);
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"09-Comandada Banco."});
  EXPECT_EQ(boletos.Banco().TamanhoMaximoNossoNum(), 10);
  baixa.Coloca(87, 88, "X9");
  EXPECT_EQ(
      Erro([&] {
        boletos.LerRetorno(teste::RetornoInteiro(h4.Linha() + "\r\n" + baixa.Linha() + "\r\n" + fim4.Linha() + "\r\n"));
      }),
      "Linha 2 do retorno: motivo não numérico nas colunas 87-88: \"X9\"");
}

TEST_F(CaixaSicobTest, Cnab400RoundTripToSettled) {
  boletos.Cedente().Convenio = "12345678901";
  for (const char* n : {"42", "43"}) Titulo("CR", TCarteiraEnvio::tceCedente, n);
  // The second engine must have the eleven-digit agreement as well as the code. The remittance
  // contains type 7 details because of that agreement, and the answer is derived from them.
  const std::string retorno =
      teste::RetornoInteiro(teste::RetornoDaRemessa400(Remessa(), teste::MapaSicob400(), "21", Date(2025, 3, 12)));
  // The bank's answer is also a seed of the readers' fuzz target.
  EXPECT_EQ(retorno, LeArquivo("sicob-400.ret"));
  TMotorBoleto banco;
  banco.Banco().SetTipoCobranca(TTipoCobranca::cobCaixaSicob);
  teste::BeneficiarioTeste(banco);
  banco.Cedente().CodigoCedente = "12345678901";
  banco.Cedente().Convenio = "12345678901";
  banco.LerRetorno(retorno);
  teste::ConfereLiquidados(banco, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t i) {
                             // The wallet's prefix is part of the number the bank returns.
                             EXPECT_EQ(t.NossoNumero(), "900000004" + std::to_string(2 + i));
                             // The bank answers with the wallet's number, as the remittance wrote it.
                             EXPECT_EQ(t.Carteira(), "12");
                             // The reader's seu número ends on the column where the nosso número starts.
                             EXPECT_EQ(t.SeuNumero, enviado.SeuNumero + std::string(18, ' ') + "9");
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                           });
}

TEST_F(CaixaSicobTest, TablesOfBothLayouts) {
  TBancoBoleto& b = boletos.Banco();
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoLiquidado), "06");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoAposBaixaOuNaoRegistro),
            "17-Liquidação Após Baixa ou Liquidação Título Não Registrado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 2), "02-Código do registro inválido.");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 8), "08-Nosso número inválido");
  // In this system a reason outside the table gives an empty string, where the other one answers
  // with the code and "Outros Motivos".
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 17), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 74),
            "74-Cedente não pertence a cobrança eletrônica/apelido não confere com cedente.");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 11), "11-Custas de Edital");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 12), "");
  boletos.LayoutRemessa = TLayoutRemessa::c400;
  // As in the other system, the layout is looked up at each call, so the reference taken at the
  // top now answers with CNAB 400 codes.
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoLiquidado), "21");
  EXPECT_EQ(b.CodOcorrenciaToTipo(24), T::toRetornoBaixadoFrancoPagamento);
  EXPECT_EQ(b.CodOcorrenciaToTipo(98), T::toTipoOcorrenciaNenhum);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(32), T::toRemessaCancelarDesconto);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 2), "02-Casas Lotéricas.");
}

}  // namespace
