#include "platform/text/Regex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using qv::text::Regex;

// The groups of a match, an unset group, matches one after another and the whole-text forms.
TEST(RegexTest, GroupsMatchesAndWholeTextForms) {
  const Regex mensagem("<([A-Za-z0-9_]+:)?mensagem(\\s[^>]*)?>([^<]*)</([A-Za-z0-9_]+:)?mensagem>", true);
  const std::string xml = "<r><MENSAGEM>Lote recebido</MENSAGEM><ns:mensagem id=\"2\">Segunda</ns:mensagem></r>";
  const auto m = mensagem.Procura(xml);
  ASSERT_TRUE(m);
  EXPECT_EQ((*m)[3], "Lote recebido");
  EXPECT_FALSE(m->Participou(1));
  EXPECT_EQ((*m)[1], "");
  const auto todos = mensagem.Todos(xml);
  ASSERT_EQ(todos.size(), 2u);
  EXPECT_EQ(todos[1][1], "ns:");
  EXPECT_EQ(todos[1][3], "Segunda");
  EXPECT_EQ(mensagem.Procura(xml, todos[1].Fim()), std::nullopt);
  EXPECT_EQ(Regex("a*").Todos("bab").size(), 4u);  // before b, "a", before b... and at the end
  EXPECT_EQ(Regex("x*").Todos("ção").size(), 4u);  // one a character, never inside one
  const Regex data(R"((\d\d)(\d\d)(\d{4}))");
  EXPECT_EQ(data.FormataInteiro("31122024", "$1/$2/$3"), "31/12/2024");
  EXPECT_EQ(data.FormataInteiro("31122024x", "$1/$2/$3"), std::nullopt);
  EXPECT_TRUE(data.Casa("31122024"));
  EXPECT_FALSE(data.Casa("x31122024"));
  EXPECT_TRUE(data.Contem("x31122024"));
  EXPECT_EQ(Regex("Bearer[^<&]*").SubstituiTodos("a Bearer xyz<b", ""), "a <b");
  EXPECT_THROW(Regex("(a"), std::invalid_argument);
}

// Text as long as answers come (several megabytes in one element) matches without recursion per character,
// and a pattern that backtracks without end over a crafted text stops at the limits in the readers' error.
TEST(RegexTest, LongTextsMatchAndRunawayBacktrackingStopsAtTheLimit) {
  const std::string longo = "<return>" + std::string(8 << 20, 'x') + "</return>";
  const auto m = Regex("<([A-Za-z0-9_.-]+:)?return[^>]*>([\\s\\S]*?)</([A-Za-z0-9_.-]+:)?return>", true).Procura(longo);
  ASSERT_TRUE(m);
  EXPECT_EQ((*m)[2].size(), 8u << 20);
  EXPECT_TRUE(Regex("<a>([^<]*)</a>").Contem("<a>" + std::string(4 << 20, 'y') + "</a>"));
  const std::string armadilha = std::string(40, 'a') + "b";
  EXPECT_THROW(Regex("(a+)+$").Contem(armadilha), qv::text::ERegexLimite);
}

}  // namespace
