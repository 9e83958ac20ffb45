// Descriptions of movements as the 60-character column holds them.
#include <gtest/gtest.h>

#include "finance/ContaMovimento.h"
#include "platform/data/Utf8.h"

using qv::data::utf8::Length;
using qv::data::utf8::Truncate;
using qv::finance::TContaMovimento;

// The suffix " : ESTORNO" takes 10 of the 60 characters, so of the 70-character text at most its
// first 50 stay in front of it. "MANUAL" fits and is neither cut nor padded. "ÇÃÕ" cut at 2 keeps
// two letters, which are four bytes.
TEST(TextoFinanceiroTest, DescriptionsAreCutByCharactersNotBytes) {
  EXPECT_EQ(Truncate("REC. DO TÍTULO", 9), "REC. DO T");
  EXPECT_EQ(Truncate("ÇÃÕ", 2), "ÇÃ");
  EXPECT_EQ(Truncate("abc", 10), "abc");

  const std::string longa = "CRÉDITO GERADO REC. DO TÍT. 4512-1/3 DE JOSÉ DA SILVA E FILHOS LTDA ME";
  const std::string gravavel = TContaMovimento::DescricaoGravavel(longa);
  EXPECT_EQ(Length(gravavel), 60u);

  const std::string estorno = TContaMovimento::DescricaoEstorno(longa);
  EXPECT_EQ(Length(estorno), 60u);
  EXPECT_TRUE(estorno.ends_with(" : ESTORNO"));
  EXPECT_EQ(TContaMovimento::DescricaoEstorno("MANUAL"), "MANUAL : ESTORNO");
}
