/*
 * Checks a bank that can issue slips by itself or through a correspondent, two modes that differ
 * in number, check digit, free field and remittance records. Each test first calls the fixture's
 * Banco to choose the mode and fill the beneficiary, then adds titles and generates lines, or
 * reads a return. Remittances are compared with stored files after the header's date is blanked
 * out, and with substrings that name single fields. The last test turns a generated remittance
 * into a return and reads it with a separate engine.
 */
#include "bankslips/bancos/BancoPine.h"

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
using T = TTipoOcorrencia;

// Unlike a fixture that sets everything up in its constructor, this one leaves the bank to each
// test, so Banco has to run before a title is printed or sent.
class PineTest : public ::testing::Test {
 protected:
  // May be called again on the same engine, as the return test does in its loop; it overwrites the
  // fields it sets and leaves the title list alone.
  void Banco(TTipoCobranca tipo) {
    boletos.Banco().SetTipoCobranca(tipo);
    TCedente& c = boletos.Cedente();
    c.Nome = "Empresa Teste Ltda";
    c.TipoInscricao = TPessoaBoleto::pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("123");
    c.AgenciaDigito = "4";
    c.SetConta("765");
    c.ContaDigito = "1";
    c.CodigoCedente = "PINE01";
    c.Operacao = "1234567";
  }
  // Portfolio and number are parameters because their widths depend on the mode: "112" with ten
  // digits directly, "09" with eleven through the correspondent.
  TTitulo& Titulo(std::string_view carteira, std::string_view nossoNumero) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = "NF-1";
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(100));
    t.Sacado.NomeSacado = "Joao";
    return t;
  }
  TMotorBoleto boletos;
};

TEST_F(PineTest, NossoNumeroBlockAndIssueLetterByWhoIssues) {
  Banco(TTipoCobranca::cobBancoPine);
  TTitulo& t = Titulo("112", "123");
  const std::string digito = boletos.Banco().CalcularDigitoVerificador(t);
  // The digit covers branch, portfolio and the number padded to ten digits; the account and the
  // operation code take no part.
  EXPECT_EQ(digito, CalculaDigito("0123" "112" "0000000123", TFamiliaDigito::F));
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "0000000123-" + digito);
  // 4 of branch, 3 of portfolio, 7 of operation code, 10 of number and the digit fill the 25
  // positions of the free field.
  EXPECT_EQ(boletos.Banco().BancoClass().DefineCampoLivreCodigoBarras(t), "0123" "112" "1234567" "0000000123" + digito);
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  std::vector<std::string> r = boletos.GerarLinhasRemessa(1);
  // When the beneficiary issues the slip, the number and its digit are sent, followed by 16
  // blanks.
  EXPECT_EQ(r[1].substr(62, 27), "0000000123" + digito + std::string(16, ' '));
  EXPECT_EQ(r[1].substr(107, 1), "D");
  EXPECT_EQ(r[1].substr(139, 3), "643");
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  r = boletos.GerarLinhasRemessa(1);
  // When the bank issues it, the eleven columns go as zeros even though the title has a number,
  // and the letter in column 108 changes from D to 1.
  EXPECT_EQ(r[1].substr(62, 11), std::string(11, '0'));
  EXPECT_EQ(r[1].substr(107, 1), "1");
  EXPECT_EQ(boletos.Banco().LocalPagamento(),
            "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL");
}

TEST_F(PineTest, FineMessagesAndGuarantor) {
  Banco(TTipoCobranca::cobBancoPine);
  TTitulo& t = Titulo("112", "1");
  t.PercentualMulta = 2;
  t.CodigoMulta = TCodigoMulta::cmPercentual;
  t.DataMulta = Date(2025, 3, 12);
  t.Instrucao2 = "94";
  t.Mensagem = {"linha um", "linha dois", "linha tres"};
  t.Sacado.SacadoAvalista.NomeAvalista = "Maria";
  // Seven digits, as when a postal code has lost its leading zero; the guarantor record must
  // restore it to eight.
  t.Sacado.SacadoAvalista.CEP = "1310100";
  std::vector<std::string> r = boletos.GerarLinhasRemessa(1);
  // Header, detail, message, guarantor, trailer.
  std::ostringstream arquivo;
  boletos.GerarRemessaStream(1, arquivo);
  // The header carries the day it is written.
  std::string bytes = arquivo.str();
  // Zeroes columns 95 to 100 so that the comparison does not depend on the day of the run; the
  // stored file has zeros there too. The size test keeps replace from throwing on output that is
  // too short, leaving the comparison to report it.
  if (bytes.size() > 102) bytes.replace(94, 6, "000000");
  EXPECT_EQ(bytes, teste::LeArquivo("pine-400.rem"));
  ASSERT_EQ(r.size(), 5u);
  // The 2 marks a percentage, written with four decimals: 2 % is 20000. The final 02 is the days
  // from the due date, 10 March, to the fine date, 12 March.
  EXPECT_EQ(r[1].substr(89, 16), "2" "0000000020000" "02");
  // The first message line travels in the detail itself, in 40 columns; the second and third go to
  // the message record.
  EXPECT_EQ(r[1].substr(351, 40), "LINHA UM" + std::string(32, ' '));
  EXPECT_EQ(r[2].substr(0, 12), "20LINHA DOIS");
  EXPECT_EQ(r[2].substr(71, 10), "LINHA TRES");
  EXPECT_EQ(r[3].substr(0, 1), "5");
  EXPECT_EQ(r[3].substr(189, 8), "01310100");
  // The sequence counts each record of the file, so the guarantor's is the fourth, after header,
  // detail and message.
  EXPECT_EQ(r[3].substr(394), "000004");
  t.Mensagem = {"so uma"};
  t.CodigoMulta = TCodigoMulta::cmValorFixo;
  t.PercentualMulta = 15.5;
  r = boletos.GerarLinhasRemessa(1);
  // With one message line the message record disappears, leaving header, detail, guarantor and
  // trailer.
  ASSERT_EQ(r.size(), 4u);
  // A fixed fine is marked 1 and has two decimals in the same 13 columns: 15.50 is 1550, where the
  // percentage used four.
  EXPECT_EQ(r[1].substr(89, 14), "1" "0000000001550");
}

TEST_F(PineTest, ThroughBradescoTheSlipIsBradescos) {
  Banco(TTipoCobranca::cobBancoPineBradesco);
  TTitulo& t = Titulo("09", "2");
  // The digit agrees with modulo 11, weights 2 to 7 from the right, over "09" and eleven digits: 2
  // * 2 + 9 * 7 = 67, remainder 1, which is written "P".
  EXPECT_EQ(boletos.Banco().CalcularDigitoVerificador(t), "P");
  EXPECT_EQ(boletos.Banco().MontarCampoNossoNumero(t), "09/00000000002-P");
  // Same 25 positions, divided differently: 4 of branch, 2 of portfolio, 11 of number, 7 of
  // account and a closing zero. The number's digit is not part of it.
  EXPECT_EQ(boletos.Banco().BancoClass().DefineCampoLivreCodigoBarras(t), "0123" "09" "00000000002" "0000765" "0");
  const std::string barras = boletos.Banco().MontarCodigoBarras(t);
  // The barcode names the correspondent, 237, while the remittance header further down still names
  // 643: the file goes to one bank and the slip is collected by the other.
  EXPECT_EQ(barras.substr(0, 3), "237");
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(boletos.Banco().MontarLinhaDigitavel(barras, &t)), barras);
  t.Sacado.SacadoAvalista.NomeAvalista = "Maria";
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  std::vector<std::string> r = boletos.GerarLinhasRemessa(1);
  ASSERT_EQ(r.size(), 3u);  // no guarantor record through the correspondent
  std::ostringstream arquivo;
  boletos.GerarRemessaStream(1, arquivo);
  // The header carries the day it is written.
  std::string bytes = arquivo.str();
  if (bytes.size() > 102) bytes.replace(94, 6, "000000");
  EXPECT_EQ(bytes, teste::LeArquivo("pine-bradesco-400.rem"));
  EXPECT_EQ(r[0].substr(76, 13), "643BANCO PINE");
  // With the bank issuing, the number columns are zeros here too, but 24 of them and then three
  // blanks, against eleven zeros in the direct mode.
  EXPECT_EQ(r[1].substr(62, 27), std::string(24, '0') + "   ");
  EXPECT_EQ(r[1].substr(107, 1), "7");
  EXPECT_EQ(r[1].substr(139, 3), "237");
  boletos.Cedente().ResponEmissao = TResponEmissao::tbCliEmite;
  r = boletos.GerarLinhasRemessa(1);
  // Eleven zeros, the number in twelve digits with its check digit, and three blanks: 11 + 13 + 3
  // = 27 columns.
  EXPECT_EQ(r[1].substr(62, 27), std::string(11, '0') + "000000000002P" "   ");
  EXPECT_EQ(r[1].substr(107, 1), "4");
  EXPECT_EQ(boletos.Banco().LocalPagamento(), "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso");
}

TEST_F(PineTest, ReturnOfBank643) {
  // The same file is read in both modes, so the differences asserted at the end of the loop come
  // from the mode alone.
  for (const auto tipo : {TTipoCobranca::cobBancoPine, TTipoCobranca::cobBancoPineBradesco}) {
    Banco(tipo);
    teste::TLinhaRetorno h(400);
    h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(27, 46, "PINE01").Coloca(77, 79, "643").Coloca(95, 100, "110325");
    // The details differ only in the occurrence, placed in columns 109 and 110 after a fixed 1.
    // They all carry the reason columns, which is what lets the settlement below show that its
    // reasons are ignored.
    const auto detalhe = [](std::string_view ocorrencia) {
      teste::TLinhaRetorno d(400);
      d.Coloca(1, 17, "10211222333000181").Coloca(38, 62, "NF-1").Coloca(63, 72, "0000000123")
          .Coloca(83, 85, "009").Coloca(95, 105, "12345678901").Coloca(108, 110, std::string("1") + std::string(ocorrencia))
          .Coloca(111, 116, "110325").Coloca(147, 152, "100325").Numero(153, 165, 10000).Numero(254, 266, 10000)
          .Numero(267, 279, 50).Coloca(174, 175, "12").Coloca(378, 387, "0100480000");
      return d.Linha();
    };
    teste::TLinhaRetorno t(400);
    t.Coloca(1, 1, "9");
    const std::string arquivo = teste::RetornoInteiro(h.Linha() + "\r\n" + detalhe("03") + "\r\n" + detalhe("06") +
                                                      "\r\n" + detalhe("01") + "\r\n" + t.Linha() + "\r\n");
    EXPECT_EQ(arquivo, teste::LeArquivo("pine-400.ret"));
    boletos.LerRetorno(arquivo);
    const auto& lista = boletos.ListadeBoletos();
    // Holds on the second pass as well, so reading a return must replace the titles of the
    // previous one, not add to them.
    ASSERT_EQ(lista.size(), 3u);
    // "0100480000" is read in pairs, 01 00 48 00 00, and the 00 pairs are skipped.
    EXPECT_EQ(lista[0]->MotivoRejeicaoComando, (std::vector<std::string>{"01", "48"}));
    EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"01 - Outros Motivos", "48 - Outros Motivos"}));
    EXPECT_TRUE(lista[1]->MotivoRejeicaoComando.empty());
    // 100.00 paid plus 0.50 from columns 267 to 279 is 100.50, or 1005000 in raw units of four
    // decimals.
    EXPECT_EQ(lista[1]->ValorRecebido, Currency::FromRaw(1005000));
    EXPECT_EQ(lista[1]->EspecieDoc, "DS");
    EXPECT_EQ(lista[2]->OcorrenciaOriginal.Tipo, T::toRetornoRegistroConfirmado);
    EXPECT_EQ(lista[2]->OcorrenciaOriginal.Descricao(), "Entrada Confirmada");
    // An occurrence type without a code in this bank gives an empty text.
    EXPECT_EQ(boletos.Banco().BancoClass().TipoOcorrenciaToCod(T::toRetornoProtestado), "");
    if (tipo == TTipoCobranca::cobBancoPineBradesco) {
      // The same ten digits are widened to eleven in this mode, and columns 95 to 105 are kept
      // apart as the correspondent's own number.
      EXPECT_EQ(lista[1]->NossoNumero(), "00000000123");
      EXPECT_EQ(lista[1]->NossoNumeroCorrespondente, "12345678901");
    } else {
      EXPECT_EQ(lista[1]->NossoNumero(), "0000000123");
    }
    // Reuses the header line after the valid file was built from it. The shorter name must replace
    // the whole field: a leftover 1 from PINE01 would appear in the message.
    h.Coloca(27, 46, "OUTRO");
    EXPECT_EQ(teste::Erro([&] {
                boletos.LerRetorno(teste::RetornoInteiro(h.Linha() + "\r\n" + detalhe("06") + "\r\n" + t.Linha()));
              }),
              "Código da Empresa do arquivo inválido OUTRO c:PINE01");
  }
}

TEST_F(PineTest, RoundTripToSettled) {
  Banco(TTipoCobranca::cobBancoPine);
  Titulo("112", "1");
  // 50.25, so that cents are carried through the round trip too.
  Titulo("112", "2").SetValorDocumento(Currency::FromRaw(502500));
  std::ostringstream remessa;
  boletos.GerarRemessaStream(1, remessa);
  // Daycoval's layout with the whole number at 63-72, the credit dated at 386-391 and the beneficiary's
  // document and code taken back from the remittance.
  teste::TMapaBanco400 m = teste::MapaDaycoval400();
  m.numero = "643";
  m.nome = "BANCO PINE";
  m.remessa.nossoNumero = {63, 72};
  m.retorno.nossoNumero = {63, 72};
  m.retorno.dataCredito = {386, 391};
  m.copiaDaRemessa = {2, 37};
  // Columns the map does not take from the remittance: the portfolio both titles use, and the 1
  // that precedes the occurrence.
  m.constantes = {{{83, 85}, "112"}, {{108, 108}, "1"}};
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoPine);
  // The code has to match the one in the return's header, or the reading stops with the company
  // error tested above.
  lidos.Cedente().CodigoCedente = "PINE01";
  lidos.Cedente().SetCNPJCPF("11222333000181");
  lidos.LerRetorno(teste::RetornoDaRemessa400(remessa.str(), m, "06", Date(2025, 3, 12)));
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [&](const TTitulo& t, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(t.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(t.Carteira(), enviado.Carteira());
                             EXPECT_EQ(t.ValorPago, enviado.ValorDocumento());
                             EXPECT_EQ(t.CaracTitulo, TCaracTitulo::tcSimples);
                             // The document number is compared trimmed because it comes back from
                             // a fixed-width column; the remittance's single value returns in both
                             // fields.
                             EXPECT_EQ(qv::text::Apara(t.NumeroDocumento), enviado.NumeroDocumento);
                             EXPECT_EQ(qv::text::Apara(t.SeuNumero), enviado.NumeroDocumento);
                             EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
                           });
}

}  // namespace
