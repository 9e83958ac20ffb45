// Descriptions of movements as the 60-character column holds them.
#include <gtest/gtest.h>

#include "finance/ContaMovimento.h"
#include "finance/TextoFinanceiro.h"

using qv::finance::CortaCaracteres;
using qv::finance::TContaMovimento;

namespace {
std::size_t Caracteres(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

TEST(TextoFinanceiroTest, DescriptionsAreCutByCharactersNotBytes) {
  EXPECT_EQ(CortaCaracteres("REC. DO TÍTULO", 9), "REC. DO T");
  EXPECT_EQ(CortaCaracteres("ÇÃÕ", 2), "ÇÃ");
  EXPECT_EQ(CortaCaracteres("abc", 10), "abc");

  const std::string longa = "CRÉDITO GERADO REC. DO TÍT. 4512-1/3 DE JOSÉ DA SILVA E FILHOS LTDA ME";
  const std::string gravavel = TContaMovimento::DescricaoGravavel(longa);
  EXPECT_EQ(Caracteres(gravavel), 60u);

  const std::string estorno = TContaMovimento::DescricaoEstorno(longa);
  EXPECT_EQ(Caracteres(estorno), 60u);
  EXPECT_TRUE(estorno.ends_with(" : ESTORNO"));
  EXPECT_EQ(TContaMovimento::DescricaoEstorno("MANUAL"), "MANUAL : ESTORNO");
}
