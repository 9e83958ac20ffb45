/*
 * Checks the Bradesco SICOOB arrangement of CNAB 400: titles are numbered and barcoded under bank
 * 237, while the files name bank 756. A fixture holds one engine with its beneficiary; tests add
 * titles to it, compare the remittance with a golden file and column by column, then read returns
 * that are built here or made by the fake bank from a remittance. A reading needs the file's
 * beneficiary in the engine, or LeCedenteRetorno set. The return builders count columns from 1,
 * while substr and replace count from 0.
 */
#include "bankslips/bancos/BancoBradescoSicoob.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/TabelaMotivos400.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "platform/text/Texto.h"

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

class BradescoSicoobTest : public ::testing::Test {
 protected:
  BradescoSicoobTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradescoSICOOB);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().Convenio = "12";
    boletos.DataArquivo = Date(2024, 3, 10);
  }

  // The first date is the due date. The returned reference is still used after more titles have
  // joined the list, so adding a title must not move the earlier ones.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2024, 3, 10), Date(2024, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  // Bound to the engine above, so boletos has to stay declared first: members are initialized in
  // declaration order.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(BradescoSicoobTest, ExtendedNumberDigitAndBarcode) {
  TTitulo& t = Titulo("345", Currency::FromInt(100));
  EXPECT_EQ(t.NossoNumero(), "000345");
  // This is 24, the agreement padded to 012, the six-digit number and its digit. The digit runs
  // over wallet 09 and the eleven digits before it, with weights 2 to 7 from the right: the sum is
  // 136, remainder 4 by 11, and 11 - 4 = 7.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "240120003457");
  const std::string barras = banco.MontarCodigoBarras(t);
  EXPECT_EQ(barras.substr(0, 3), "237");
  // The free field starts at offset 19: agency 1234, wallet 09, the eleven digits of the extended
  // number, account 0012345 and a closing zero.
  EXPECT_EQ(barras.substr(19, 6), "123409");
  EXPECT_EQ(barras.substr(25, 11), "24012000345");
  EXPECT_EQ(barras.substr(36, 8), "00123450");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234-5/0012345-6");
  // Remainder 1 is "P", remainder 0 is "0"; an agreement of more than three characters keeps its first three.
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("349", Currency::FromInt(1))), "P");
  // The last digit weighs 2, so 349 sums 136 + 8 = 144, remainder 1, and 343 sums 136 - 4 = 132,
  // remainder 0.
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("343", Currency::FromInt(1))), "0");
  boletos.Cedente().Convenio = "01234";
  // The first three characters of 01234 give the same 012 as the padded 12; the last three would
  // give 24234.
  EXPECT_EQ(banco.MontarCampoNossoNumero(t).substr(0, 5), "24012");
}

TEST_F(BradescoSicoobTest, GoldenRemittance) {
  TTitulo& a = Titulo("349", Currency::FromInt(100));
  // Five days after the due date, which the record writes as 06 followed by 05.
  a.SetDataProtesto(Date(2024, 3, 15));
  a.ValorMoraJuros = 0.33;
  a.Mensagem = {"Pagável em qualquer banco", "Após o vencimento, multa de 2%"};
  a.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pJuridica;
  a.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
  a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
  TTitulo& b = Titulo("345", Currency::FromRaw(502500));
  b.SeuNumero.clear();
  // A species of no code is written as given, when it fits; a wider one is refused naming the field.
  b.EspecieDoc = "XYZ";
  // The refused attempt runs on the same engine as the golden one below, so the sequence numbers
  // checked there also show that a failure leaves nothing in the count.
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Espécie do título não cabe em 2 caracteres no título NF-345: XYZ");
  b.EspecieDoc = "XY";
  b.Sacado.Pessoa = TPessoaBoleto::pOutras;
  b.Sacado.SacadoAvalista.Pessoa = TPessoaBoleto::pNenhum;
  b.OcorrenciaOriginal.Tipo = T::toRemessaOutrasOcorrencias;
  TTitulo& c = Titulo("343", Currency::FromInt(50));
  c.NumeroDocumento.clear();
  c.EspecieDoc = "OU";
  c.OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("bradesco-sicoob-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  ASSERT_EQ(r.size(), 6u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), 400u) << i;
  // The header names the correspondent, though the slip's barcode starts with 237.
  EXPECT_EQ(r[0].substr(0, 26), "01REMESSA01COBRANCA       ");
  EXPECT_EQ(r[0].substr(26, 20), "00000000123454567890");
  EXPECT_EQ(r[0].substr(76, 18), "756BANCOOB        ");
  EXPECT_EQ(r[0].substr(100, 17), "        SX0000001");
  EXPECT_EQ(r[1].substr(0, 37), "1" + std::string(19, '0') + "0000012345" "4567890");
  EXPECT_EQ(r[1].substr(70, 12), "24012000349P");
  EXPECT_EQ(r[1].substr(92, 2), "2N");
  EXPECT_EQ(r[1].substr(156, 4), "0605");
  EXPECT_EQ(r[1].substr(192, 13), std::string(13, '0'));
  // The first message travels in the title's own record, in capitals and without accents; the
  // second goes to the type 2 record that follows.
  EXPECT_EQ(r[1].substr(314, 12), "PAGAVEL EM Q");
  // The guarantor's CNPJ loses its punctuation and is followed by 02 for a legal entity. Title b,
  // whose guarantor is pNenhum, has 00 in those two columns.
  EXPECT_EQ(r[1].substr(335, 16), "1122233300018102");
  EXPECT_EQ(r[1].substr(351, 13), "AVALISTA LTDA");
  ASSERT_EQ(r[2][0], '2');
  EXPECT_EQ(r[2].substr(1, 30), "APOS O VENCIMENTO, MULTA DE 2%");
  EXPECT_EQ(r[2].substr(366, 34), "009" + std::string(25, '0') + "000003");
  // Without its own number the title goes by its document number, and the other way round.
  EXPECT_EQ(r[3].substr(37, 25), "NF-345" + std::string(19, ' '));
  EXPECT_EQ(r[3].substr(108, 12), "31NF-345    ");
  EXPECT_EQ(r[3].substr(147, 2), "XY");
  EXPECT_EQ(r[3].substr(156, 4), "9999");
  EXPECT_EQ(r[3].substr(218, 2), "00");
  EXPECT_EQ(r[3].substr(349, 2), "00");
  EXPECT_EQ(r[4].substr(37, 25), "SEU-343" + std::string(18, ' '));
  EXPECT_EQ(r[4].substr(108, 12), "02SEU-343   ");
  // OU has a code, 99, while XY above has none and goes out as typed.
  EXPECT_EQ(r[4].substr(147, 2), "99");
  EXPECT_EQ(r[5], "9" + std::string(393, ' ') + "000006");
}

// Wraps the details in a header and a trailer, with CRLF after each record. Columns 101-113 of the
// header hold agency 1234, digit 5, account 0012345 and digit 6, which the reading takes over or
// compares with the engine's beneficiary.
std::string ArquivoSicoob(const std::vector<teste::TLinhaRetorno>& detalhes) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(47, 76, "EMPRESA TESTE LTDA").Coloca(77, 94, "756BANCOOB")
      .Coloca(95, 100, "110324").Coloca(101, 113, "1234500123456");
  std::string arquivo = h.Linha() + "\r\n";
  for (const auto& d : detalhes) arquivo += d.Linha() + "\r\n";
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return arquivo + t.Linha() + "\r\n";
}

// A detail of one fixed title in which only the occurrence and the reasons vary. Amounts are in
// cents: 10033 is 100.33, read back as raw 1003300. The reasons fill ten columns with
// two-character codes, so 0016000000 is 00, 16 and three zero pairs.
teste::TLinhaRetorno DetalheSicoob(std::string_view ocorrencia, std::string_view motivos) {
  teste::TLinhaRetorno d(400);
  d.Coloca(1, 17, "10211222333000181").Coloca(38, 62, "SEU-1").Coloca(71, 81, "24012000345").Coloca(108, 108, "9")
      .Coloca(109, 110, ocorrencia).Coloca(111, 116, "110324").Coloca(117, 126, "NF-1").Coloca(147, 152, "100324")
      .Numero(153, 165, 10000).Numero(254, 266, 10033).Coloca(319, 328, motivos);
  return d;
}

TEST_F(BradescoSicoobTest, ReturnOccurrencesAndReasons) {
  teste::TLinhaRetorno pago = DetalheSicoob("06", "0000000000");
  pago.Coloca(296, 301, "130324");
  const std::string arquivo =
      teste::RetornoInteiro(ArquivoSicoob({DetalheSicoob("02", "0000000000"), DetalheSicoob("99", "0500000000"), pago,
                                           DetalheSicoob("10", "0016000000"), DetalheSicoob("03", "0400000000")}));
  EXPECT_EQ(arquivo, LeArquivo("bradesco-sicoob-400.ret"));
  // An agency unlike the file's shows after the reading whether the file's 1234 has replaced it.
  boletos.Cedente().SetAgencia("9999");
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(arquivo);
  // The beneficiary always takes the file's.
  EXPECT_EQ(boletos.Cedente().Agencia(), "1234");
  EXPECT_EQ(boletos.Cedente().ContaDigito, "6");
  EXPECT_EQ(boletos.Cedente().TipoInscricao, TPessoaBoleto::pJuridica);
  EXPECT_EQ(boletos.DataArquivo, Date(2024, 3, 11));
  const auto& l = boletos.ListadeBoletos();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0]->OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
  // Occurrence 99 is read as the rejection type, whose own code is 03, so the description names
  // 03. Of the reasons 0500000000 only 05 is kept; the zero pairs after it are dropped.
  EXPECT_EQ(l[1]->OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
  EXPECT_EQ(l[1]->OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
  EXPECT_EQ(l[1]->MotivoRejeicaoComando, (std::vector<std::string>{"05"}));
  const TTitulo& p = *l[2];
  // Columns 71-81 hold 24012000345, and only the last six digits come back as the title's number.
  EXPECT_EQ(p.NossoNumero(), "000345");
  EXPECT_EQ(p.Carteira(), "09");
  EXPECT_EQ(p.ValorRecebido, Currency::FromRaw(1003300));
  EXPECT_EQ(p.DataCredito, Date(2024, 3, 13));
  // Code 16 of an agency write-off is in the shared table but not among this arrangement's.
  EXPECT_EQ(l[3]->DescricaoMotivoRejeicaoComando,
            (std::vector<std::string>{"00-Baixa Comandada", "16 - Outros Motivos"}));
  EXPECT_EQ(l[4]->DescricaoMotivoRejeicaoComando[0],
            CodMotivoRejeicaoToDescricao400(T::toRetornoRegistroRecusado, 4));

  std::string outro = arquivo;
  // Offset 76 is column 77, where the header has its bank number. A return that says 237 is
  // refused here, although the barcodes begin with 237.
  outro.replace(76, 3, "237");
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(outro); }).find("não é um arquivo de retorno do Bradesco"),
            std::string::npos);
  boletos.LeCedenteRetorno = false;
  boletos.Cedente().SetConta("7654321");
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(arquivo); }).find("não correspondem aos dados do Cedente"),
            std::string::npos);
}

TEST_F(BradescoSicoobTest, RoundTripToSettled) {
  Titulo("345", Currency::FromInt(100));
  Titulo("349", Currency::FromRaw(502500));
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "756";
  m.nome = "BANCOOB";
  // The fake bank finds the title's own number in columns 76-81, after the prefix 24012 in columns
  // 71-75.
  m.remessa.nossoNumero = {76, 81};
  m.remessa.carteira = {22, 22};
  m.retorno.nossoNumero = {76, 81};
  m.retorno.carteira = {108, 108};
  std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2024, 3, 12));
  // The bank's header carries the beneficiary's agency and account, its details the beneficiary's document.
  retorno.replace(100, 13, "1234500123456");
  // One record of 400 columns plus CRLF is 402, and 3 more reaches column 4 of the first detail.
  // Both replacements keep the length, so the records after them stay in place.
  retorno.replace(402 + 3, 14, "11222333000181");
  TMotorBoleto lidos;
  // The reader gets the sender's bank and beneficiary, because a return whose account differs is
  // refused.
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBradescoSICOOB);
  teste::BeneficiarioTeste(lidos);
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2024, 3, 12), [](const TTitulo& lido, const TTitulo& enviado,
                                                                 std::size_t) {
    EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
    EXPECT_EQ(qv::text::Apara(lido.SeuNumero), enviado.SeuNumero);
  });
}

TEST_F(BradescoSicoobTest, CodeTables) {
  TBancoClass& b = banco.BancoClass();
  // The tables are not mirror images: 99 and 03 are both read as a rejection, which is written
  // back as 03.
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoRegistroRecusado);
  EXPECT_EQ(b.CodOcorrenciaToTipo(73), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRegistroRecusado), "03");
  EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoChequeDevolvido), "02");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarValorTitulo), "01");
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(19), T::toRemessaCancelarInstrucaoProtesto);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(7), T::toRemessaRegistrar);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 0), "00 - Outros Motivos");
}

}  // namespace
