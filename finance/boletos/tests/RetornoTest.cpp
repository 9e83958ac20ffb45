// A title read from a bank return file as the slip records keep it.
#include <gtest/gtest.h>

#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"
#include "finance/boletos/Boleto.h"

namespace qv::finance::boletos {
namespace {

using enum qv::boleto::TZIRoTipoOcorrencia;

TEST(RetornoTest, StatusLetterOfEachReturnOccurrence) {
  const std::pair<qv::boleto::TZIRoTipoOcorrencia, char> casos[] = {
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

TEST(RetornoTest, ReturnTextsLoseQuotesAndLineBreaksAndKeepOneBlank) {
  EXPECT_EQ(LimpaTextoRetorno("03\r\n14"), "0314");
  EXPECT_EQ(LimpaTextoRetorno("  a'b\r\n  c  "), "ab c");
  EXPECT_EQ(LimpaTextoRetorno("Título  não   encontrado"), "Titulo nao encontrado");
  EXPECT_EQ(LimpaTextoRetorno(""), "");
}

TEST(RetornoTest, AnEngineTitleBecomesAReturnItem) {
  qv::boleto::TREVuRirovu motor;
  motor.Banco().SetTipoCobranca(qv::boleto::TZIRoTipoCobranca::cobBradesco);
  auto& t = motor.CriarTituloNaLista();
  t.NumeroDocumento = " 123 ";
  t.SeuNumero = " 77 ";
  t.SetVencimento({2025, 3, 10});
  t.DataCredito = {2025, 3, 12};
  t.SetValorDocumento(*qv::data::Currency::Parse("102.50"));
  t.ValorRecebido = *qv::data::Currency::Parse("103.10");
  t.ValorMoraJuros = 0.6;
  t.OcorrenciaOriginal.Tipo = toRetornoRegistroRecusado;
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
  EXPECT_EQ(r.ValorAcrescimo, *qv::data::Currency::Parse("0.60"));
  EXPECT_EQ(r.SACADOCNPJCPF, "11144477735");
  EXPECT_FALSE(r.SituacaoRetornoDescricao.empty());

  const TRetorno vazio;
  EXPECT_EQ(vazio.SituacaoRetorno, 0);
  EXPECT_EQ(vazio.ValorRecebido, 0);
}

}  // namespace
}  // namespace qv::finance::boletos
