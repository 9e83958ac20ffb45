/*
 * Checks the Uniprime slip rules through the charging engine: check digits and barcode, the
 * 400-column remittance against a stored file, returns in 400 and 240 columns, and the occurrence
 * and reason tables. The fixture picks the bank, fills a beneficiary and pins the file date. Tests
 * then add titles, write them with Remessa() and cut the bytes into records, or build a return
 * column by column, give it to LerRetorno and read the engine's title list. Return lines are laid
 * out with columns counted from 1, while the substr checks on written records count from 0, so
 * substr(70, 12) is columns 71-82.
 */
#include "bankslips/bancos/BancoUniprime.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

class UniprimeTest : public ::testing::Test {
 protected:
  UniprimeTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobUniprime);
    teste::BeneficiarioTeste(boletos);
    // Pinned because the golden remittance is compared byte for byte, with no date masked out.
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // The due date, 10 March 2025, is built into expected values further down: the barcode's due
  // factor and the five protest days in the golden file both change if it moves.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  TBancoBoleto& banco = boletos.Banco();
};

// The digit runs over "09" followed by the number in eleven digits. The expected values fit
// weights 2 to 7 repeated from the right: the 9 always adds 63, and the last digit counts twice.
// So "1" gives 65, remainder 10, digit 1; "2" gives 67, remainder 1, which prints "P"; "7" gives
// 77, remainder 0, digit 0; "3" gives 69, remainder 3, digit 11 - 3 = 8.
TEST_F(UniprimeTest, DigitBarcodeAndPrintFields) {
  // Wallet "09" and the nosso número: remainders 10, 1 and 0 of the weighted sum.
  struct {
    const char* nossoNumero;
    const char* digito;
  } casos[] = {{"1", "1"}, {"2", "P"}, {"7", "0"}, {"3", "8"}};
  for (const auto& c : casos) {
    TTitulo& t = Titulo(c.nossoNumero, Currency::FromInt(1));
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), c.digito) << c.nossoNumero;
  }
  TTitulo& t = Titulo("2", Currency::FromInt(100));
  EXPECT_EQ(t.Carteira(), "09");
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "09/00000000002-P");
  const std::string barras = banco.MontarCodigoBarras(t);
  // Reads as bank 099, currency 9, check digit 1, due factor 1016, amount 0000010000, then the
  // free field: agency 1234, wallet 09, number 00000000002, account 0012345 and a closing 0. The
  // factor restarted at 1000 on 22 February 2025, and the due date is 16 days later.
  EXPECT_EQ(barras, "09991101600000100001234090000000000200123450");
  // The typed line carries its own field digits; turning it back into the barcode shows that
  // nothing was lost or moved on the way.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
}

TEST_F(UniprimeTest, GoldenRemittance) {
  TTitulo& a = Titulo("2", Currency::FromInt(100));
  a.SetDataProtesto(Date(2025, 3, 15));
  // Competes with the protest date set just before: both would fill the same instruction columns,
  // and the check on "0605" shows that the protest wins.
  a.Instrucao1 = "7";
  a.PercentualMulta = 2.5;
  a.ValorMoraJuros = 0.33;
  a.Mensagem = {"Referente a março"};
  a.DataDesconto = Date(1999, 12, 31);
  // FromRaw counts ten-thousandths, so 502500 is 50.25.
  TTitulo& b = Titulo("7", Currency::FromRaw(502500));
  b.Instrucao1 = "2";
  b.EspecieDoc = "dm";
  // Three lines are one more than needed to force a message record: the first stays in the title's
  // own record, the other two go to the record after it.
  b.Mensagem = {"linha um", "linha dois", "linha três"};
  TTitulo& c = Titulo("3", Currency::FromInt(50));
  c.OcorrenciaOriginal.Tipo = T::toRemessaOutrasOcorrencias;
  c.EspecieDoc = "NP";
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("uniprime-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, title a, title b, b's message record, title c and trailer. The fixed indexes used
  // below depend on this count, hence the ASSERT.
  ASSERT_EQ(r.size(), 6u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(0, 26), "01REMESSA01COBRANCA       ");
  EXPECT_EQ(r[0].substr(26, 20), "00000000000004567890");
  EXPECT_EQ(r[0].substr(76, 18), "099UNIPRIME       ");
  EXPECT_EQ(r[0].substr(100, 17), "        MX0000001");
  // A protest five days after the due date, whatever the instructions.
  EXPECT_EQ(r[1].substr(156, 4), "0605");
  // A leading 0, the wallet in three digits (009), the agency in five (01234), the account in
  // seven (0012345) and its digit 6.
  EXPECT_EQ(r[1].substr(20, 17), "00090123400123456");
  // A flag 2 followed by the penalty rate with two implied decimals: 2.5 becomes "0250".
  EXPECT_EQ(r[1].substr(65, 5), "20250");
  EXPECT_EQ(r[1].substr(70, 12), "00000000002P");
  EXPECT_EQ(r[1].substr(147, 2), "01");
  EXPECT_EQ(r[1].substr(173, 6), "000000");  // a discount date before 2000 is none
  // Daily interest goes out in cents over thirteen digits: 0.33 is 33.
  EXPECT_EQ(r[1].substr(160, 13), "0000000000033");
  EXPECT_EQ(r[1].substr(334, 17), "REFERENTE A MARCO");  // one line: no message record follows
  EXPECT_EQ(r[1].substr(394), "000002");
  // Without a protest date the title's own instruction is used, "2" padded to "02", and the unused
  // second one is "00".
  EXPECT_EQ(r[2].substr(156, 4), "0200");
  EXPECT_EQ(r[2].substr(147, 2), "DM");  // lower case is no known kind; the line's upper-casing writes it
  EXPECT_EQ(r[2].substr(70, 12), "000000000070");
  ASSERT_EQ(r[3][0], '2');
  EXPECT_EQ(r[3].substr(1, 80), "LINHA DOIS" + std::string(70, ' '));
  EXPECT_EQ(r[3].substr(81, 10), "LINHA TRES");
  // The record has four message slots of 80 columns; the two that b does not fill stay blank.
  EXPECT_EQ(r[3].substr(161, 160), std::string(160, ' '));
  // The message record repeats the key of the title it belongs to, wallet 009, agency 01234,
  // account 0012345-6 and number 00000000007-0, then takes its own place in the sequence, 000004.
  // That pushes title c to the fifth record.
  EXPECT_EQ(r[3].substr(366, 34), "0090123400123456000000000070000004");
  EXPECT_EQ(r[4].substr(108, 2), "31");
  EXPECT_EQ(r[4].substr(156, 4), "9999");
  EXPECT_EQ(r[4].substr(147, 2), "02");
  // The trailer also counts itself, so its sequence equals the number of records.
  EXPECT_EQ(r[5], "9" + std::string(393, ' ') + "000006");
}

// Who issues the slip makes no difference to these columns: an empty number goes out as twelve
// zeros, and a filled one keeps its own digit, "3" giving 8 as in the digit test. Both modes are
// written from the same two titles.
TEST_F(UniprimeTest, BankIssuedNumbers) {
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  Titulo("", Currency::FromInt(10));
  Titulo("3", Currency::FromInt(10));
  std::vector<std::string> r = Registros(Remessa());
  EXPECT_EQ(r[1].substr(70, 12), "000000000000");
  EXPECT_EQ(r[2].substr(70, 12), "000000000038");
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  r = Registros(Remessa());
  EXPECT_EQ(r[1].substr(70, 12), "000000000000");  // an empty nosso número has digit "0"
  EXPECT_EQ(r[2].substr(70, 12), "000000000038");
}

// One paid-title line of 400 columns. Amounts are in cents: 10000 is the face value of 100.00,
// 10033 the 100.33 received and 33 the 0.33 of interest. Reasons fill 319-328 as five pairs of
// digits.
teste::TLinhaRetorno Detalhe(std::string_view ocorrencia, std::string_view motivos) {
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 17, "10211222333000181").Coloca(22, 37, "0090123400123456").Coloca(38, 62, "SEU-1")
      .Coloca(71, 81, "00000000002").Coloca(109, 110, ocorrencia).Coloca(111, 116, "110325")
      .Coloca(117, 126, "NF-1").Coloca(147, 152, "100325").Numero(153, 165, 10000).Numero(254, 266, 10033)
      .Numero(267, 279, 33).Coloca(319, 328, motivos);
  return d;
}

// Wraps the details between a header and a trailer. The header supplies what the reader checks or
// keeps: beneficiary code at 27-46, bank at 77-79, file date at 95-100, file number at 109-113 and
// credit date at 380-385.
std::string Arquivo(const std::vector<teste::TLinhaRetorno>& detalhes) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(27, 46, "00000000000004567890").Coloca(47, 76, "EMPRESA TESTE LTDA")
      .Coloca(77, 94, "099UNIPRIME").Coloca(95, 100, "110325").Coloca(109, 113, "00042").Coloca(380, 385, "120325");
  std::string arquivo = h.Linha() + "\r\n";
  for (const auto& d : detalhes) arquivo += d.Linha() + "\r\n";
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return teste::RetornoInteiro(arquivo + t.Linha() + "\r\n");
}

TEST_F(UniprimeTest, ReturnOccurrencesAndReasons) {
  teste::TLinhaRetorno pago = Detalhe("06", "0000000000");
  pago.Coloca(296, 301, "130325");
  teste::TLinhaRetorno protesto = Detalhe("19", "0000000000");
  // Column 295 answers a protest request; its letter yields the description instead of the numeric
  // reasons, which are all zero here.
  protesto.Coloca(295, 295, "A");
  const std::string arquivo =
      teste::RetornoInteiro(Arquivo({Detalhe("02", "0000000000"), Detalhe("03", "0000000000"),
                                     Detalhe("03", "0039000000"), pago, protesto, Detalhe("28", "1300000000")}));
  EXPECT_EQ(arquivo, LeArquivo("uniprime-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  EXPECT_EQ(boletos.DataCreditoLanc, Date(2025, 3, 12));
  const auto& l = boletos.ListadeBoletos();
  ASSERT_EQ(l.size(), 6u);
  // Five "00" pairs leave a single entry: the first pair is kept even when zero, later zero pairs
  // add nothing. By the same rule "0039000000" gives "00" and "39".
  EXPECT_EQ(l[0]->MotivoRejeicaoComando, (std::vector<std::string>{"00"}));
  EXPECT_EQ(l[0]->DescricaoMotivoRejeicaoComando, (std::vector<std::string>{"00-Ocorrência aceita"}));
  EXPECT_EQ(l[1]->OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  // The same "00" that means acceptance on an entry means no reason on a refusal: the text depends
  // on the occurrence as well as on the code.
  EXPECT_EQ(l[1]->DescricaoMotivoRejeicaoComando, (std::vector<std::string>{"Sem Motivo"}));
  EXPECT_EQ(l[2]->MotivoRejeicaoComando, (std::vector<std::string>{"00", "39"}));
  EXPECT_EQ(l[2]->DescricaoMotivoRejeicaoComando[1], banco.BancoClass().CodMotivoRejeicaoToDescricao(
                                                           T::toRetornoRegistroRecusado, 39));
  const TTitulo& p = *l[3];
  EXPECT_EQ(p.OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(p.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  EXPECT_EQ(p.DataCredito, Date(2025, 3, 13));
  EXPECT_EQ(p.ValorRecebido, Currency::FromRaw(1003300));
  EXPECT_EQ(p.NossoNumero(), "00000000002");
  EXPECT_EQ(p.Carteira(), "09");
  EXPECT_EQ(l[4]->DescricaoMotivoRejeicaoComando, (std::vector<std::string>{"A - Aceito"}));
  EXPECT_EQ(l[5]->OcorrenciaOriginal.Tipo, T::toRetornoDebitoTarifas);
  EXPECT_EQ(l[5]->DescricaoMotivoRejeicaoComando, (std::vector<std::string>{"13-Tarifa título pago no Uniprime"}));

  // A reason that is no number stops the reading at its line.
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(Arquivo({Detalhe("03", "  00000000")})); }), "(nenhum)");
  boletos.Cedente().CodigoCedente = "999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Código da Empresa do arquivo inválido");
  // With this flag the file's code replaces the configured one instead of being compared with it,
  // and it is stored at full width, zeros included.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "00000000000004567890");
  std::string outro = arquivo;
  // Offset 76 is column 77, the bank number in the header. The beneficiary code adopted above
  // still matches the file, so the bank is the only difference.
  outro.replace(76, 3, "237");
  boletos.LeCedenteRetorno = false;
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(outro); }), "Arquivo de retorno de banco diferente do Cedente");
}

TEST_F(UniprimeTest, Cnab240Return) {
  teste::TLinhaRetorno h(240);
  h.Coloca(1, 3, "099").Coloca(18, 32, "211222333000181").Coloca(73, 102, "EMPRESA TESTE LTDA")
      .Coloca(143, 151, "211032025").Numero(158, 163, 7);
  const auto segmento = [](char letra) {
    teste::TLinhaRetorno s(240);
    s.Coloca(1, 8, "09900013").Coloca(14, 14, std::string(1, letra));
    return s;
  };
  // A U segment with no T before it belongs to no title. It must neither create one nor lend its
  // 999.99 to the next, which the list size and ValorPago below confirm.
  teste::TLinhaRetorno uSolto = segmento('U');
  uSolto.Numero(78, 92, 99999);
  teste::TLinhaRetorno t = segmento('T');
  // Reasons are pairs here too, but may hold letters: "00  A1" splits into "00", a blank pair that
  // is skipped, and "A1". The single wallet digit 9 comes back as "09".
  t.Coloca(16, 17, "20").Coloca(38, 48, "00000000002").Coloca(58, 58, "9").Coloca(59, 73, "NF-2")
      .Coloca(74, 81, "10032025").Numero(82, 96, 10000).Coloca(106, 130, "SEU-2").Coloca(214, 223, "00  A1");
  teste::TLinhaRetorno u = segmento('U');
  // Two amounts: 100.33 paid at 78-92 and 97.83 net at 93-107, which becomes ValorRecebido. The
  // dates are the occurrence first, then the credit.
  u.Numero(78, 92, 10033).Numero(93, 107, 9783).Coloca(138, 145, "12032025").Coloca(146, 153, "13032025");
  teste::TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "09999999");
  const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + uSolto.Linha() + "\r\n" + t.Linha() + "\r\n" +
                                                    u.Linha() + "\r\n" + trailer.Linha() + "\r\n");
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 7);
  EXPECT_EQ(boletos.DataArquivo, Date(2025, 3, 11));
  const auto& l = boletos.ListadeBoletos();
  ASSERT_EQ(l.size(), 1u);
  const TTitulo& p = *l[0];
  // Code 20 reads as the protest withdrawal, worded as the layout's own code 46.
  EXPECT_EQ(p.OcorrenciaOriginal.Descricao(), "46-Instrução para Cancelar Protesto Confirmada");
  EXPECT_EQ(p.NossoNumero(), "00000000002");
  EXPECT_EQ(p.Carteira(), "09");
  EXPECT_EQ(p.ValorPago, Currency::FromRaw(1003300));
  EXPECT_EQ(p.ValorRecebido, Currency::FromRaw(978300));
  EXPECT_EQ(p.DataOcorrencia, Date(2025, 3, 12));
  EXPECT_EQ(p.DataCredito, Date(2025, 3, 13));
  EXPECT_EQ(p.MotivoRejeicaoComando, (std::vector<std::string>{"00", "A1"}));
  // Another valid-looking CNPJ is enough for refusal: this layout is matched to the beneficiary by
  // registration number, where the 400-column one uses the company code.
  boletos.Cedente().SetCNPJCPF("11444777000161");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "CNPJ\\CPF do arquivo inválido");
}

TEST_F(UniprimeTest, RoundTripToSettled) {
  Titulo("2", Currency::FromInt(100));
  Titulo("7", Currency::FromRaw(502500));
  // The Bradesco column map serves for this bank once the number and name are replaced.
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "099";
  m.nome = "UNIPRIME";
  boletos.LerRetorno(teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12)));
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[1]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
  EXPECT_EQ(lista[1]->NossoNumero(), "00000000007");
  EXPECT_EQ(lista[1]->ValorRecebido, Currency::FromRaw(502500));
  EXPECT_EQ(lista[1]->DataCredito, Date(2025, 3, 12));
}

TEST_F(UniprimeTest, CodeTables) {
  TBancoClass& b = banco.BancoClass();
  EXPECT_EQ(b.CodOcorrenciaToTipo(10), T::toRetornoBaixadoInstAgencia);
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, 42), "42-Código para baixa/devolução inválido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 110), "110-Tarifa reg/pagto Uniprime");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 98), "98 - Outros Motivos");
  // The two remittance tables are not inverses of each other: a change of value is written as 20,
  // yet 20 read back is a registration.
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarValorTitulo), "20");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(20), T::toRemessaRegistrar);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(22), T::toRemessaTransfCessaoCreditoIDProd10);
  // The tables depend on the layout, so switching it must come after the 400-column checks. Code
  // 10, a write-off by the agency above, is merely another occurrence in 240 columns.
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(20), T::toRetornoRecebimentoInstrucaoSustarProtesto);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "46");
  EXPECT_EQ(b.CodOcorrenciaToTipo(10), T::toRetornoOutrasOcorrencias);
}

}  // namespace
