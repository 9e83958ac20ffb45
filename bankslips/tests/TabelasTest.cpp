#include "bankslips/Tabelas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qv::boleto;

TEST(TabelasTest, TheFebrabanReasonsInEachBanksStyle) {
  EXPECT_EQ(MotivoFebraban240(1, TPrefixoMotivo::Hifen), "01-Código do banco inválido");
  EXPECT_EQ(MotivoFebraban240(1, TPrefixoMotivo::HifenEspacado), "01 - Código do banco inválido");
  EXPECT_EQ(MotivoFebraban240(48, TPrefixoMotivo::Nenhum), "CEP inválido");
  // Texts are kept as the banks write them, a trailing blank included.
  EXPECT_EQ(MotivoFebraban240(29, TPrefixoMotivo::Hifen), "29-Valor do desconto maior ou igual ao valor do título ");
  EXPECT_EQ(MotivoFebraban240(99, TPrefixoMotivo::Hifen), "99-Contrato inexistente");
  EXPECT_EQ(MotivoFebraban240(101, TPrefixoMotivo::Hifen), "Rejeição da alteração do número controle do participante");
  EXPECT_EQ(MotivoFebraban240(109, TPrefixoMotivo::HifenEspacado), "Não autoriza pagamento parcial");
  EXPECT_EQ(MotivoFebraban240(68, TPrefixoMotivo::Hifen), std::nullopt);
  constexpr TMotivoFebraban proprios[] = {{48, "48 - CEP inválido para o banco"}, {70, "70 - Próprio do banco"}};
  EXPECT_EQ(MotivoFebraban240(48, TPrefixoMotivo::HifenEspacado, proprios), "48 - CEP inválido para o banco");
  EXPECT_EQ(MotivoFebraban240(70, TPrefixoMotivo::HifenEspacado, proprios), "70 - Próprio do banco");
  EXPECT_EQ(MotivoFebraban240(2, TPrefixoMotivo::HifenEspacado, proprios), "02 - Código do registro detalhe inválido");
}

// A bank's table built from the common rows reads as the one table it stands for: its own rows and the common
// codes it names, in code order, and nothing of the common rows it does not name.
TEST(TabelasTest, ABanksOccurrencesStartFromTheCommonRowsAndReadAsOneTable) {
  using T = TTipoOcorrencia;
  constexpr auto tabela = OcorrenciasComuns240({2, 6, 13}, {{3, T::toRetornoRegistroRecusado, "03-Entrada Recusada"},
                                                            {17, T::toRetornoTituloEmSer, "17-Outro"}});
  ASSERT_EQ(tabela.size(), 5u);
  const int codigos[] = {2, 3, 6, 13, 17};
  for (std::size_t i = 0; i < tabela.size(); ++i) EXPECT_EQ(tabela[i].codigo, codigos[i]);
  EXPECT_EQ(TextoDoCodigo("2", {tabela}), "02-Entrada Confirmada");
  EXPECT_EQ(TextoDoCodigo("03", {tabela}), "03-Entrada Recusada");
  EXPECT_EQ(TipoDoCodigo(13, {tabela}, T::toRetornoOutrasOcorrencias), T::toRetornoAbatimentoCancelado);
  // 12 is a common code the table does not name: the bank's default, not the common row.
  EXPECT_EQ(TipoDoCodigo(12, {tabela}, T::toRetornoOutrasOcorrencias), T::toRetornoOutrasOcorrencias);
  EXPECT_EQ(CodigoDoTipo(T::toRetornoAbatimentoConcedido, {tabela}, "02"), "02");
  constexpr auto soComuns = OcorrenciasComuns240({9, 28});
  EXPECT_EQ(soComuns[1].texto, "28-Débito de tarifas/custas");
}

}  // namespace
