#include "bankslips/Tabelas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qv::boleto;

TEST(TabelasTest, TheFebrabanReasonsInEachBanksStyle) {
  EXPECT_EQ(MotivoFebraban240(1, TPrefixoMotivo::Hifen), "01-Codigo do banco invalido");
  EXPECT_EQ(MotivoFebraban240(1, TPrefixoMotivo::HifenEspacado), "01 - Codigo do banco invalido");
  EXPECT_EQ(MotivoFebraban240(48, TPrefixoMotivo::Nenhum), "CEP invalido");
  // Texts are kept as the banks write them, a trailing blank included.
  EXPECT_EQ(MotivoFebraban240(29, TPrefixoMotivo::Hifen), "29-Valor do desconto maior ou igual ao valor do titulo ");
  EXPECT_EQ(MotivoFebraban240(99, TPrefixoMotivo::Hifen), "99-Contrato inexistente");
  EXPECT_EQ(MotivoFebraban240(101, TPrefixoMotivo::Hifen), "Rejeição da alteração do número controle do participante");
  EXPECT_EQ(MotivoFebraban240(109, TPrefixoMotivo::HifenEspacado), "Não autoriza pagamento parcial");
  EXPECT_EQ(MotivoFebraban240(68, TPrefixoMotivo::Hifen), std::nullopt);
  constexpr TMotivoFebraban proprios[] = {{48, "48 - CEP inválido para o banco"}, {70, "70 - Próprio do banco"}};
  EXPECT_EQ(MotivoFebraban240(48, TPrefixoMotivo::HifenEspacado, proprios), "48 - CEP inválido para o banco");
  EXPECT_EQ(MotivoFebraban240(70, TPrefixoMotivo::HifenEspacado, proprios), "70 - Próprio do banco");
  EXPECT_EQ(MotivoFebraban240(2, TPrefixoMotivo::HifenEspacado, proprios), "02 - Codigo do registro detalhe invalido");
}

}  // namespace
