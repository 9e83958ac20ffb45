/*
 * Checks two rules of the settings types: clearing a query filter brings back its defaults, and
 * assigning log settings leaves the receiver's callback in place.
 */
#include "bankslips/Configuracoes.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Date;

TEST(ConfiguracoesTest, ClearingTheFilterLeavesEveryFieldAtItsDefault) {
  TBoletoWSFiltroConsulta f;
  f.indicadorSituacao = TIndicadorSituacaoBoleto::isbBaixado;
  f.contaCaucao = 1;
  f.cnpjCpfPagador = "52998224725";
  f.dataVencimento = {Date(2025, 1, 1), Date(2025, 1, 31)};
  f.dataRegistro.DataFinal = Date(2025, 2, 1);
  f.dataMovimento.DataInicio = Date(2025, 3, 1);
  f.codigoEstadoTituloCobranca = 6;
  f.boletoVencido = TIndicadorBoletoVencido::ibvSim;
  f.indiceContinuidade = 300;
  f.modalidadeCobranca = f.carteira = f.carteiraVariacao = 17;
  f.Clear();
  // A fresh filter supplies the expected enum values, so the test need not repeat which ones are
  // the defaults.
  const TBoletoWSFiltroConsulta padrao;
  EXPECT_EQ(f.indicadorSituacao, padrao.indicadorSituacao);
  EXPECT_EQ(f.boletoVencido, padrao.boletoVencido);
  EXPECT_EQ(f.cnpjCpfPagador, "");
  for (const TDataPeriodo* p : {&f.dataVencimento, &f.dataRegistro, &f.dataMovimento}) {
    EXPECT_TRUE(p->DataInicio.IsZero());
    EXPECT_TRUE(p->DataFinal.IsZero());
  }
  // The five fields were set to positive numbers, so a single one left uncleared makes the sum
  // differ from zero.
  EXPECT_EQ(f.contaCaucao + f.codigoEstadoTituloCobranca + f.modalidadeCobranca + f.carteira + f.carteiraVariacao, 0);
  EXPECT_EQ(f.indiceContinuidade, 0);
}

TEST(ConfiguracoesTest, CopyingLogSettingsKeepsTheReceiversHandler) {
  int chamadas = 0;
  TArquivos origem, destino;
  origem.LogNivel = TNivelLog::logParanoico;
  origem.NomeArquivoLog = "boleto.log";
  origem.PathGravarRegistro = "/var/log/quorvane";
  origem.OnGravarLog = [](const std::string&, bool&) {};
  // Unlike the source's handler, this one counts its calls and sets tratado, so the call after
  // Assign shows which of the two is installed. Had the source's been copied, chamadas would stay
  // 0 and tratado false.
  destino.OnGravarLog = [&](const std::string&, bool& tratado) { ++chamadas, tratado = true; };
  destino.Assign(origem);
  EXPECT_EQ(destino.LogNivel, TNivelLog::logParanoico);
  EXPECT_EQ(destino.NomeArquivoLog, "boleto.log");
  EXPECT_EQ(destino.PathGravarRegistro, "/var/log/quorvane");
  bool tratado = false;
  destino.OnGravarLog("linha", tratado);
  EXPECT_EQ(chamadas, 1);
  EXPECT_TRUE(tratado);
}

}  // namespace
