/*
 * Checks one bank's slip from printing to settlement: the fields and barcode, the 400-column
 * remittance, the reading of a return file and a full round trip. The fixture prepares an engine
 * with a bank and a beneficiary, and each test adds titles or changes the beneficiary before
 * generating or reading. Whole files are compared byte for byte with stored ones, while substring
 * checks name the columns that matter, so a failure points at a field. Substrings count from 0 and
 * the column helpers from 1: substr(62, 12) is columns 63 to 74.
 */
#include "bankslips/bancos/BancoPefisa.h"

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

#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using teste::LeArquivo;
using teste::Registros;
using T = TTipoOcorrencia;

// Each test gets a fresh engine, so changes to the beneficiary or the layout do not leak between
// tests.
class PefisaTest : public ::testing::Test {
 protected:
  PefisaTest() {
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoPefisa);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.CodigoTransmissao = "00123456";
    c.Logradouro = "Av. Brasil";
    c.NumeroRes = "500";
    c.Cidade = "Curitiba";
    c.UF = "PR";
    c.CEP = "80010-000";
    c.ResponEmissao = TResponEmissao::tbCliEmite;
    boletos.DataArquivo = Date(2025, 3, 10);
  }

  // Adds a title to the engine's list with fixed dates, which keeps the stored files reproducible.
  // The returned reference has to survive later additions: the remittance test goes on using its
  // first title after creating the second.
  TTitulo& Titulo(std::string_view nossoNumero, Currency valor) {
    TTitulo& t = teste::TituloTeste(boletos, nossoNumero, valor, Date(2025, 3, 10), Date(2025, 2, 20));
    t.Sacado.Cidade = "Curitiba";
    t.Sacado.UF = "PR";
    return t;
  }

  std::string Remessa() { return teste::RemessaTeste(boletos); }

  TMotorBoleto boletos;
  // Refers into boletos, so it must stay declared after it; members are initialised in declaration
  // order.
  TBancoBoleto& banco = boletos.Banco();
};

TEST_F(PefisaTest, DigitBarcodeAndPrintedFields) {
  TTitulo& t = Titulo("123", Currency::FromInt(100));
  // The expected digits agree with modulo 11, weights 2 to 7 from the right, over "09" and the
  // ten-digit number. For 123: 6 + 6 + 4 + 54 = 70, remainder 4, digit 11 - 4 = 7. For 1: 2 + 54 =
  // 56, remainder 1, which would give 10 and is written "P".
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "0090000000123 7");
  EXPECT_EQ(banco.CalcularDigitoVerificador(Titulo("1", Currency::FromInt(1))), "P");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1234/4567890");
  EXPECT_EQ(banco.BancoClass().GetLocalPagamento(), "Pagável em toda rede bancária");
  const std::string barras = banco.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 4), "1749");
  // The free field fills the last 25 positions: 12 of account, 10 of number, 2 of portfolio and 1
  // that tells who issues the slip, 4 for the beneficiary and 3 for the bank.
  EXPECT_EQ(barras.substr(19), "000004567890" "0000000123" "09" "4");
  // Converting the typed line back must restore the same 44 digits, which checks the rearrangement
  // of the free field as well as its content.
  EXPECT_EQ(LinhaDigitavelParaCodigoBarras(banco.MontarLinhaDigitavel(barras, &t)), barras);
  boletos.Cedente().ResponEmissao = TResponEmissao::tbBancoEmite;
  EXPECT_EQ(banco.MontarCodigoBarras(t).substr(43), "3");
}

TEST_F(PefisaTest, GoldenRemittanceOf400Characters) {
  TTitulo& a = Titulo("1", Currency::FromInt(1000));
  a.Mensagem = {"não vai", "Linha dois", "Linha três"};
  a.PercentualMulta = 2.5;
  a.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  a.ValorMoraJuros = 3;
  // Lower case on purpose: the species is still recognised and goes out as 01, whereas the unknown
  // "XX" of the second title is passed through.
  a.EspecieDoc = "dm";
  a.Sacado.NomeSacado = "João da Silva";
  TTitulo& b = Titulo("123", Currency::FromInt(200));
  b.Mensagem = {"Só uma"};
  b.PercentualMulta = 10;
  b.MultaValorFixo = true;
  b.EspecieDoc = "XX";
  b.DataDesconto2 = Date();
  b.OcorrenciaOriginal.Tipo = T::toRemessaOutrasAlteracoes;
  const std::string bytes = Remessa();
  EXPECT_EQ(bytes, LeArquivo("pefisa-400.rem"));
  const std::vector<std::string> r = Registros(bytes);
  // Header, first title, its message record, second title, trailer.
  ASSERT_EQ(r.size(), 5u);
  for (const std::size_t i : {0u, 1u, 2u, 3u, 4u}) EXPECT_EQ(r[i].size(), 400u) << i;
  EXPECT_EQ(r[0].substr(0, 46), "01REMESSA01COBRANCA       000004567890        ");
  EXPECT_EQ(r[0].substr(76, 3), "174");
  EXPECT_EQ(r[0].substr(386), "00000001000001");
  EXPECT_EQ(r[1].substr(0, 29), "102" "11222333000181" "00123456    ");
  EXPECT_EQ(r[1].substr(62, 12), "0" "0000000001" "P");
  // Portfolio 09 followed by occurrence 01; the second title carries 31 in the same occurrence
  // columns because its type asks for other changes.
  EXPECT_EQ(r[1].substr(106, 4), "0901");
  EXPECT_EQ(r[1].substr(147, 3), "01N");
  // Interest goes as an amount per day: 3 % a month on 1000.00 is 30.00, over 30 days 1.00,
  // written as 100 cents.
  EXPECT_EQ(r[1].substr(160, 13), "0000000000100");
  // In capitals without accents, as every CNAB layout takes its texts.
  EXPECT_EQ(r[1].substr(234, 13), "JOAO DA SILVA");
  // The fine has two whole digits after the leading 2, so 2.5 % is sent as 02.
  EXPECT_EQ(r[1].substr(351, 34), std::string(30, ' ') + "202 ");
  EXPECT_EQ(r[1].substr(394, 6), "000002");
  // The message record carries lines 2 and 3; the first is not sent.
  ASSERT_EQ(r[2][0], '2');
  EXPECT_EQ(r[2].substr(1, 10), "LINHA DOIS");
  EXPECT_EQ(r[2].substr(81, 10), "LINHA TRES");
  EXPECT_EQ(r[2].substr(161, 160), std::string(160, ' '));
  EXPECT_EQ(r[2].substr(394), "000003");
  // A fixed fine of 10.00 on 200.00 is 5 %; an unknown species stays; one message line writes no record.
  EXPECT_EQ(r[3].substr(108, 2), "31");
  EXPECT_EQ(r[3].substr(147, 2), "XX");
  EXPECT_EQ(r[3].substr(381, 3), "205");
  // One character, 393 blanks and the six-digit sequence make the 400 columns.
  EXPECT_EQ(r[4], "9" + std::string(393, ' ') + "000005");

  // The layout has no columns for a payment range, so the title is refused by name rather than
  // sent without it.
  a.PercentualMinPagamento = Currency::FromInt(10);
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "O título NF-1 pede uma faixa de valores para o pagamento divergente, que o "
                                            "registro de 400 posições da remessa CNAB 400 do Pefisa não leva");
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  // The title still has the percentage refused just above, yet the layout is what is reported: it
  // is checked before the titles are written.
  EXPECT_EQ(teste::Erro([&] { Remessa(); }), "Não implementado CNAB240");
}

// Builds a return file with one detail per pair of occurrence code and reason columns. Everything
// else is the same in each detail, so differences between the titles read come from the pair
// alone. Amounts are in cents: 10000 is 100.00.
std::string ArquivoPefisa(const std::vector<std::pair<std::string, std::string>>& detalhes) {
  teste::TLinhaRetorno h(400);
  h.Coloca(1, 19, "02RETORNO01COBRANCA").Coloca(27, 38, "000001234560").Coloca(39, 50, "4567890")
      .Coloca(51, 76, "EMPRESA TESTE LTDA").Coloca(77, 79, "174").Coloca(95, 100, "110325")
      .Coloca(109, 113, "00042");
  std::string arquivo = h.Linha() + "\r\n";
  for (const auto& [ocorrencia, motivos] : detalhes) {
    teste::TLinhaRetorno d(400);
    d.Coloca(1, 17, "10211222333000181").Coloca(22, 24, "009").Coloca(38, 62, "SEU-1")
        .Coloca(71, 80, "0000000123").Coloca(109, 116, ocorrencia + "110325").Coloca(117, 126, "NF-1")
        .Coloca(147, 152, "100325").Numero(153, 165, 10000).Coloca(166, 172, "2370123").Numero(254, 266, 10000)
        .Coloca(295, 295, "A").Coloca(296, 301, "120325").Coloca(319, 328, motivos);
    arquivo += d.Linha() + "\r\n";
  }
  teste::TLinhaRetorno t(400);
  t.Coloca(1, 1, "9");
  return arquivo + t.Linha() + "\r\n";
}

TEST_F(PefisaTest, ReturnOccurrencesAndReasons) {
  // Must equal columns 27 to 38 of the header built above, or the file is refused as another
  // company's, as the "999" case below shows.
  boletos.Cedente().CodigoTransmissao = "000001234560";
  boletos.Cedente().ContaDigito = "0";
  boletos.Cedente().SetConta("123456");
  const std::string arquivo =
      teste::RetornoInteiro(ArquivoPefisa({{"19", "          "}, {"06", "          "}, {"03", "  00000000"}}));
  // Ties the builder to the stored file: a change in either one has to be made in both.
  EXPECT_EQ(arquivo, LeArquivo("pefisa-400.ret"));
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.NumeroArquivo, 42);
  const auto& lista = boletos.ListadeBoletos();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0]->NossoNumero(), "0000000123");
  EXPECT_EQ(lista[0]->Carteira(), "09");
  // Occurrence 19 takes its reason from the single letter in column 295, not from the reason
  // columns, which are blank here.
  EXPECT_EQ(lista[0]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"A - Aceito"});
  // A settlement's first reason is kept though blank, and words nothing; a refusal's is "Sem Motivo".
  EXPECT_EQ(lista[1]->MotivoRejeicaoComando, std::vector<std::string>{"00"});
  EXPECT_EQ(lista[1]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{""});
  EXPECT_EQ(lista[1]->ValorPago, Currency::FromInt(100));
  // Columns 166 to 172 hold "2370123": three digits of bank, then four of branch.
  EXPECT_EQ(lista[1]->Liquidacao.Banco, 237);
  EXPECT_EQ(lista[1]->Liquidacao.Agencia, "0123");
  EXPECT_EQ(lista[2]->DescricaoMotivoRejeicaoComando, std::vector<std::string>{"Sem Motivo"});

  TBancoClass& c = banco.BancoClass();
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaPorProtesto, 9203), "9203-Baixa protestado");
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaPorProtesto, 9036), "9036-Agência inválida");
  // A code outside the table gives an empty text, not an error.
  EXPECT_EQ(c.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaPorProtesto, 1234), "");
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoProtestado), "02-Entrada Confirmada");
  EXPECT_EQ(c.TipoOcorrenciaToDescricao(T::toRetornoBaixaAutomatica), "");
  EXPECT_EQ(c.CodOcorrenciaToTipoRemessa(31), T::toRemessaOutrasAlteracoes);

  boletos.Cedente().CodigoTransmissao = "999";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(arquivo); }), "Código da Empresa do arquivo inválido");
  // With this on, the mismatch is no longer refused: the beneficiary's codes and name are taken
  // from the header instead.
  boletos.LeCedenteRetorno = true;
  boletos.LerRetorno(arquivo);
  EXPECT_EQ(boletos.Cedente().CodigoTransmissao, "000001234560");
  EXPECT_EQ(boletos.Cedente().CodigoCedente, "4567890");
  EXPECT_EQ(boletos.Cedente().Nome, "EMPRESA TESTE LTDA");
  std::string letras = arquivo;
  // A line is 400 columns plus CR and LF, so 2 * 402 + 318 is column 319 of the third line, the
  // settlement. Letters in its reason code must produce an error that names the line.
  letras.replace(2 * 402 + 318, 2, "AB");
  EXPECT_NE(teste::Erro([&] { boletos.LerRetorno(letras); }).find("Linha 3 do retorno"), std::string::npos);
}

TEST_F(PefisaTest, RoundTripToSettled) {
  boletos.Cedente().CodigoTransmissao = "000000123456";
  Titulo("123", Currency::FromInt(100));
  // Raw values have four decimal places: 502500 is 50.25. The cents check that amounts are not
  // rounded on the way.
  Titulo("2", Currency::FromRaw(502500));
  teste::TMapaBanco400 m = teste::MapaBradesco400();
  m.numero = "174";
  m.nome = "PEFISA";
  // Twelve digits equal to the transmission code set above, then the beneficiary's code; the
  // reader compares the first part before accepting the file.
  m.cabecalhoBeneficiario = "00000012345" "6" "4567890";
  // The number and the portfolio sit in different columns in each direction, so the map needs both
  // ranges to move them from remittance to return.
  m.remessa.nossoNumero = {64, 73};
  m.retorno.nossoNumero = {71, 80};
  m.remessa.carteira = {107, 108};
  m.retorno.carteira = {23, 24};
  const std::string retorno = teste::RetornoDaRemessa400(Remessa(), m, "06", Date(2025, 3, 12));
  // A second engine with no titles of its own, so whatever is compared below can only have come
  // from the file.
  TMotorBoleto lidos;
  lidos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoPefisa);
  teste::BeneficiarioTeste(lidos);
  lidos.Cedente().CodigoTransmissao = "000000123456";
  lidos.LerRetorno(retorno);
  teste::ConfereLiquidados(lidos, boletos, Date(2025, 3, 12),
                           [](const TTitulo& lido, const TTitulo& enviado, std::size_t) {
                             EXPECT_EQ(lido.NossoNumero(), enviado.NossoNumero());
                             EXPECT_EQ(lido.Carteira(), enviado.Carteira());
                             EXPECT_EQ(lido.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
                           });
}

}  // namespace
