// A title read from a bank return file as the slip records keep it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <cstdint>
#include <optional>

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "finance/boletos/Boleto.h"
#include "finance/boletos/Retorno.h"

namespace qv::finance::boletos {
namespace {

using enum qv::boleto::TTipoOcorrencia;

// The letter sorts occurrences by outcome: B written off, X refused, R settled, P for the rest
// listed here. A partial settlement and one without registration count as R just like a full one,
// while a write-off that is only requested, or manually confirmed, stays P.
TEST(RetornoTest, StatusLetterOfEachReturnOccurrence) {
  const std::pair<qv::boleto::TTipoOcorrencia, char> casos[] = {
      {toRetornoBaixaAutomatica, 'B'},      {toRetornoBaixaSimples, 'B'},
      {toRetornoBaixaOuLiquidacaoEstornada, 'B'}, {toRetornoBaixaTransferenciaParaDesconto, 'B'},
      {toRetornoBaixaRejeitada, 'X'},       {toRetornoComandoRecusado, 'X'},
      {toRetornoRegistroRecusado, 'X'},     {toRetornoLiquidado, 'R'},
      {toRetornoLiquidadoParcialmente, 'R'}, {toRetornoLiquidadoSemRegistro, 'R'},
      {toRetornoTituloJaBaixado, 'P'},      {toRetornoRegistroConfirmado, 'P'},
      {toRetornoBaixaSolicitada, 'P'},      {toRetornoBaixaManualConfirmada, 'P'},
      {toRemessaRegistrar, 'P'}};
  for (const auto& [tipo, letra] : casos) EXPECT_EQ(SituacaoRetornoDe(tipo), letra) << static_cast<int>(tipo);
}

// Line breaks are deleted, not turned into blanks, so "03\r\n14" closes up to "0314". In the
// second case the quote and the break go, the blanks left before c shrink to one and the ends are
// trimmed. Accented letters lose their accents, as in "Titulo nao encontrado".
TEST(RetornoTest, ReturnTextsLoseQuotesAndLineBreaksAndKeepOneBlank) {
  EXPECT_EQ(LimpaTextoRetorno("03\r\n14"), "0314");
  EXPECT_EQ(LimpaTextoRetorno("  a'b\r\n  c  "), "ab c");
  EXPECT_EQ(LimpaTextoRetorno("Título  não   encontrado"), "Titulo nao encontrado");
  EXPECT_EQ(LimpaTextoRetorno(""), "");
}

TEST(RetornoTest, AnEngineTitleBecomesAReturnItem) {
  qv::boleto::TMotorBoleto motor;
  motor.Banco().SetTipoCobranca(qv::boleto::TTipoCobranca::cobBradesco);
  auto& t = motor.CriarTituloNaLista();
  t.NumeroDocumento = " 123 ";
  t.SeuNumero = " 77 ";
  t.SetVencimento({2025, 3, 10});
  t.DataCredito = {2025, 3, 12};
  t.SetValorDocumento(*qv::data::Currency::Parse("102.50"));
  // A CNAB 240 return's amount paid (U 078-092) and net credited after the bank's tariff (U 093-107).
  t.ValorPago = *qv::data::Currency::Parse("103.10");
  t.ValorRecebido = *qv::data::Currency::Parse("100.60");
  t.ValorMoraJuros = 0.6;
  t.OcorrenciaOriginal.Tipo = toRetornoRegistroRecusado;
  // Two reason codes on purpose of the join: the item keeps them as one text with nothing between
  // them, "0314".
  t.MotivoRejeicaoComando = {"03", "14"};
  t.Sacado.CNPJCPF = "11144477735";

  const TRetorno r(t);
  EXPECT_EQ(r.NumeroDocumento, "123");
  EXPECT_EQ(r.SeuNumero, "77");
  EXPECT_EQ(r.Vencimento, qv::data::Date(2025, 3, 10));
  EXPECT_EQ(r.Pagamento, qv::data::Date(2025, 3, 12));
  EXPECT_EQ(r.SituacaoRetorno, 'X');
  EXPECT_EQ(r.MotivoRejeicaoComando, "0314");
  EXPECT_EQ(r.ValorDocumento, *qv::data::Currency::Parse("102.50"));
  // The names shift between the two types: the item's ValorRecebido comes from the title's
  // ValorPago, 103.10, and its ValorCreditado from the title's ValorRecebido, 100.60. Swapping
  // them would settle titles by the net amount.
  EXPECT_EQ(r.ValorRecebido, *qv::data::Currency::Parse("103.10"));
  EXPECT_EQ(r.ValorCreditado, *qv::data::Currency::Parse("100.60"));
  EXPECT_EQ(r.ValorAcrescimo, *qv::data::Currency::Parse("0.60"));
  EXPECT_EQ(r.SACADOCNPJCPF, "11144477735");
  EXPECT_FALSE(r.SituacaoRetornoDescricao.empty());

  // A layout of one amount (most CNAB 400 returns) gives it as both.
  t.ValorPago = {};
  // With ValorPago at zero the received amount falls back to the title's ValorRecebido, so both
  // fields read 100.60. The check at the end runs the other way: with only ValorPago filled, the
  // credited amount becomes 103.10.
  EXPECT_EQ(TRetorno(t).ValorRecebido, *qv::data::Currency::Parse("100.60"));
  EXPECT_EQ(TRetorno(t).ValorCreditado, *qv::data::Currency::Parse("100.60"));
  t.ValorPago = *qv::data::Currency::Parse("103.10");
  t.ValorRecebido = {};
  EXPECT_EQ(TRetorno(t).ValorCreditado, *qv::data::Currency::Parse("103.10"));

  const TRetorno vazio;
  // A default item carries the NUL character as its letter, which differs from the P that an
  // occurrence without a letter of its own gets.
  EXPECT_EQ(vazio.SituacaoRetorno, 0);
  EXPECT_EQ(vazio.ValorRecebido, 0);
}

TEST(RetornoTest, OnlyAPositiveWholeNumberNamesASlipOrTitle) {
  // The whole text must be a number: "12A" and "1 OR 1=1" give nothing instead of their leading
  // digits. Outer blanks and leading zeros are accepted, INT64_MAX is the largest value allowed,
  // and the twenty-digit text yields nullopt instead of wrapping around. Zero is refused, so
  // callers can use 0 for "no number".
  const std::pair<const char*, std::optional<std::int64_t>> casos[] = {
      {" 123 ", 123}, {"0000000123", 123}, {"9223372036854775807", INT64_MAX}, {"0", std::nullopt},
      {"", std::nullopt}, {"   ", std::nullopt}, {"-5", std::nullopt}, {"12A", std::nullopt},
      {"1 OR 1=1", std::nullopt}, {"99999999999999999999", std::nullopt}, {"1.5", std::nullopt}};
  for (const auto& [texto, numero] : casos) EXPECT_EQ(NumeroRetorno(texto), numero) << texto;
}

TEST(RetornoTest, WhatAnItemDoesToItsTitleByTheTitlesStatus) {
  const auto cem = *qv::data::Currency::Parse("100");
  // The reason texts are padded with blanks, yet the expected messages hold them trimmed, so the
  // table checks the trimming as well.
  auto item = [](char letra, const char* recebido) {
    TRetorno r;
    r.SituacaoRetorno = letra;
    r.ValorRecebido = *qv::data::Currency::Parse(recebido);
    r.MotivoRejeicaoComando = " 03 ";
    r.DescricaoMotivoRejeicaoComando = " CEP invalido ";
    return r;
  };
  const std::string recusa = "Status inválido, status atual título: Aberto. Motivo rejeição remessa: CEP invalido.";
  struct Caso {
    char status, letra;
    const char* recebido;
    bool liquida, nossoNumero;
    std::string conflito;
  };
  // Amounts are judged against a title of 100. Receiving 100.01 settles without conflict; 99.99
  // still settles but reports the shortfall; 0 neither settles nor stores the nosso número. A
  // title already in R is left alone whatever the letter, and its message joins the status with
  // the reason code, giving R03.
  const Caso casos[] = {
      {'A', 'R', "100", true, true, ""},
      {'P', 'R', "100.01", true, true, ""},
      {'A', 'R', "99.99", true, true, "Valor recebido menor que o valor do título."},
      {'A', 'R', "0", false, false, "Valor recebido não informado pelo banco."},
      {'A', 'P', "0", false, true, ""},
      {'P', 'X', "0", false, true, recusa},
      {'A', 'B', "0", false, true, recusa},
      {'R', 'R', "100", false, false, "Título Reprocessado, status atual:R03."},
      {'R', 'P', "0", false, false, "Título Reprocessado, status atual:R03."},
      {'B', 'R', "100", false, false,
       "Status inválido, status atual título: Baixado. Motivo rejeição remessa: CEP invalido."},
      {'C', 'R', "100", false, false, recusa},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(1, c.status) + c.letra + c.recebido);
    const auto a = AplicacaoDoRetorno(c.status, item(c.letra, c.recebido), cem);
    EXPECT_EQ(a.liquida, c.liquida);
    EXPECT_EQ(a.gravaNossoNumero, c.nossoNumero);
    EXPECT_EQ(a.conflito, c.conflito);
  }
  // Each function puts its sentence before the reason it receives, so nesting them reads from the
  // outermost problem inwards and ends with the bare code 03.
  EXPECT_EQ(MotivoTituloNaoLocalizado(MotivoNossoNumeroInvalido(" 03 ")), "Título não localizado.Nosso Número Inválido.03");
}

TEST(RetornoTest, TheFileRecordKeepsFromIEDOnAndAtMostAHundredCharacters) {
  EXPECT_EQ(ArquivoRetornoGravado("/home/ana/retornos/IED0503.RET"), "IED0503.RET");
  // The search for IED is case-sensitive: a folder named ied does not match, and the path is kept
  // from its start.
  EXPECT_EQ(ArquivoRetornoGravado("/home/ana/ied/CB0503.RET"), "/home/ana/ied/CB0503.RET");
  // The path has 1 + 150 + 8 = 159 characters, but ç and ã take two bytes each in UTF-8. The limit
  // keeps the end of the path, where the file name is.
  const std::string longo = "/" + std::string(150, 'x') + "/ção.RET";
  const auto guardado = ArquivoRetornoGravado(longo);
  // Continuation bytes have the form 10xxxxxx; skipping them counts characters instead of bytes,
  // so a cut through the middle of a letter or a limit in bytes would show up here.
  EXPECT_EQ(std::count_if(guardado.begin(), guardado.end(),
                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }),
            100);
  EXPECT_TRUE(guardado.ends_with("/ção.RET"));
  EXPECT_EQ(ArquivoRetornoGravado(""), "");
}

TEST(RetornoTest, TheSummaryLinesUpItsValuesInColumnTwenty) {
  TotaisRetorno t;
  t.titulosRetorno = 7;
  t.titulos = 5;
  t.conflitos = 3;
  t.processados = 2;
  t.naoEncontrados = 2;
  t.registrados = 5;
  t.valorTitulos = *qv::data::Currency::Parse("1234.5");
  t.valorRecebido = *qv::data::Currency::Parse("9.99");
  // The last line of the summary, labelled Valor Recebido, prints this amount and not
  // valorRecebido; 0.05 and 9.99 differ so that a mix-up fails the test.
  t.creditado = *qv::data::Currency::Parse("0.05");
  EXPECT_EQ(ResumoRetorno(t),
            "Total Títulos:     7\n"
            "Encontrados:       5\n"
            "Conflitos:         3\n"
            "Processados:       2\n"
            "Não Processados:   3\n"
            "Não Encontrados:   2\n"
            "Registrados:       5\n"
            "Não Registrados:   0\n"
            "Valor dos Títulos: 1.234,50\n"
            "Valor Recebido:    0,05");
  // A file processed before says what the earlier processings did, apart.
  t.processadosAntes = 4;
  EXPECT_TRUE(ResumoRetorno(t).ends_with("Valor Recebido:    0,05\nJá Processados:    4")) << ResumoRetorno(t);
}

TEST(RetornoTest, TheReferenceBanksReturnBecomesItemsWithTheirLettersAndNumbers) {
  for (const char* nome : {"bradesco-itens.ret", "bradesco-vazio.ret"}) {
    SCOPED_TRACE(nome);
    std::ifstream f(std::string(QV_FINANCE_RETORNO_DATA) + "/" + nome, std::ios::binary);
    std::stringstream bytes;
    bytes << f.rdbuf();
    // A new engine for each file keeps the titles of the first out of the list read from the
    // second.
    qv::boleto::TMotorBoleto motor;
    motor.Banco().SetTipoCobranca(qv::boleto::TTipoCobranca::cobBradesco);
    motor.Cedente().SetAgencia("1234");
    motor.Cedente().SetConta("0012345");
    motor.LeCedenteRetorno = true;
    motor.LerRetorno(bytes.str());
    std::string lido;
    for (const auto& t : motor.ListadeBoletos()) {
      const TRetorno r(*t);
      // Each title is written as letter:seu número:nosso número:amount, with 0 where NumeroRetorno
      // finds no usable number. Comparing one joined string also checks the order and the number
      // of titles.
      lido += std::string(1, r.SituacaoRetorno) + ":" + std::to_string(NumeroRetorno(r.SeuNumero).value_or(0)) + ":" +
              std::to_string(NumeroRetorno(r.NossoNumero).value_or(0)) + ":" + r.ValorRecebido.Formata(2) + " ";
    }
    // Settled, confirmed, refused, written off, a zero-padded seu número, no nosso número, a seu
    // número that names no title.
    EXPECT_EQ(lido, std::string(nome) == "bradesco-vazio.ret"
                        ? ""
                        : "R:123:42:100,00 P:124:43:0,00 X:125:44:0,00 B:126:45:0,00 R:127:46:25,00 P:128:0:0,00 "
                          "R:0:48:10,00 ");
  }
}

}  // namespace
}  // namespace qv::finance::boletos
