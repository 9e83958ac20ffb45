/*
 * Pins the wording CodMotivoRejeicaoToDescricao400 gives for a pair of occurrence kind and reason
 * code. The kind matters as much as the code: 15 reads "15-Título pago com cheque" for
 * toRetornoLiquidado but "15-Pago com cheque" for toRetornoLiquidadoEmCartorio. Some rows expect
 * the "NN - Outros Motivos" text, with spaces round the hyphen, such as 70 for
 * toRetornoBaixaRejeitada.
 */
#include "bankslips/bancos/TabelaMotivos400.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using T = TTipoOcorrencia;

// Texts are compared exactly, so uneven spellings are part of what is held: "10=" with an equals
// sign, a reason without its number for code 9, and "de ocorrência" against "da ocorrência" for
// code 5 under two kinds.
TEST(TabelaMotivos400Test, ReasonsByKindAndCode) {
  struct {
    T tipo;
    int codigo;
    const char* texto;
  } casos[] = {
      {T::toRetornoRegistroConfirmado, 0, "00-Ocorrência aceita"},
      {T::toRetornoAlteracaoOutrosDadosRejeitada, 0, "00 - Outros Motivos"},
      {T::toRetornoAlteracaoOutrosDadosRejeitada, 1, "01-Código do Banco inválido"},
      {T::toRetornoAlteracaoOutrosDadosRejeitada, 88, "88-E-mail Sacado não lido no prazo 5 dias"},
      {T::toRetornoLiquidado, 0, "00-Título pago com dinheiro"},
      {T::toRetornoLiquidado, 15, "15-Título pago com cheque"},
      {T::toRetornoLiquidado, 16, "16 - Outros Motivos"},
      {T::toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
      {T::toRetornoBaixaRejeitada, 77, "77-Transferência para desconto não permitido para a carteira"},
      {T::toRetornoBaixaRejeitada, 70, "70 - Outros Motivos"},
      {T::toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
      {T::toRetornoRegistroRecusado, 9, "Nosso número duplicado"},
      {T::toRetornoRegistroRecusado, 2, "02-Código do registro detalhe inválido"},
      {T::toRetornoBaixado, 5, "05 - Outros Motivos"},
      {T::toRetornoComandoRecusado, 60, "60-Movimento para Título não cadastrado"},
      {T::toRetornoAlteracaoOutrosDadosRejeitada, 60, "60-Movimento para Título não cadastrado"},
      {T::toRetornoComandoRecusado, 5, "05-Código de ocorrência não numérico"},
      {T::toRetornoAlteracaoOutrosDadosRejeitada, 5, "05-Código da ocorrência não numérico"},
      {T::toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
      {T::toRetornoDebitoTarifas, 33, "33-Tarifa reg/pgto – guichê caixa"},
      {T::toRetornoDebitoTarifas, 100, "100-Arquivo Retorno Antecipado"},
      {T::toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
      {T::toRetornoDesagendamentoDebitoAutomatico, 81, "81-Tentativas esgotadas, baixado"},
      {T::toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
      {T::toRetornoRegistroConfirmado, 53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
      {T::toRetornoRegistroConfirmado, 48, "48-CEP inválido"},
      {T::toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP inválido"},
  };
  // A mismatch does not stop the loop. Codes such as 0 and 5 repeat in the table, so read the
  // printed code together with the expected text.
  for (const auto& c : casos)
    EXPECT_EQ(CodMotivoRejeicaoToDescricao400(c.tipo, c.codigo), c.texto) << c.codigo;
}

}  // namespace
