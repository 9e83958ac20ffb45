/*
 * Checks the conversions between enum values and the text codes of the bank services, in which
 * letter case does not matter on reading. Readers report success through ok and return a fallback
 * value for unknown text.
 */
#include "bankslips/Conversao.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;

TEST(ConversaoTest, CodesBothWaysWithTheTablesTieAndFallbackRules) {
  bool ok = false;
  EXPECT_EQ(StrToOperacao(ok, "gera_ticket"), TOperacao::tpTicket);
  EXPECT_TRUE(ok);
  EXPECT_EQ(OperacaoToStr(TOperacao::tpConsultaDetalhe), "CONSULTA_BOLETO_DETALHE");
  EXPECT_EQ(OperacaoToStr(TOperacao::tpTicket), "GERA_TICKET");
  EXPECT_EQ(StrToCodigoNegativacao(ok, "DEVOLVER"), TCodigoNegativacao::cnNaoProtestar);
  EXPECT_TRUE(ok);
  // Unknown text gives the fallback and sets ok to false; the next successful read has to set it
  // back to true.
  EXPECT_EQ(StrToCodigoNegativacao(ok, "SUSTAR"), TCodigoNegativacao::cnNenhum);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToAceite(ok, "n"), TAceiteTitulo::atNao);
  EXPECT_TRUE(ok);
  for (const char* fora : {"", " S"}) {
    // The fallback atSim is an ordinary answer, so only ok tells a failed read apart. Leading
    // space is not trimmed: " S" fails.
    EXPECT_EQ(StrToAceite(ok, fora), TAceiteTitulo::atSim) << fora;
    EXPECT_FALSE(ok) << fora;
  }
  EXPECT_EQ(MetodoHTTPToStr(TMetodoHTTP::htDELETE), "DELETE");
  EXPECT_EQ(CodigoJurosToStr(TCodigoJuros::cjTaxaDiaria), "TAXA_DIARIA");
  EXPECT_EQ(StrToCodigoJuros(ok, "Taxa_Mensal"), TCodigoJuros::cjTaxaMensal);
  EXPECT_EQ(TipoPagamentoToStr(TTipo_Pagamento::tpSomente_Valor_Minimo), "SOMENTE_VALOR_MINIMO");
  EXPECT_EQ(StrToTipoPagamento(ok, "nao_aceita_valor_divergente"), TTipo_Pagamento::tpNao_Aceita_Valor_Divergente);
}

}  // namespace
