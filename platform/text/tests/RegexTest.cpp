#include "platform/text/Regex.h"
#include "tests/support/TextoRepetido.h"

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
  const qv::text::Alvo alvo(xml);
  EXPECT_EQ(mensagem.Procura(alvo, todos[0].Fim())->Inicio(), todos[1].Inicio());
  EXPECT_EQ(mensagem.Procura(alvo, todos[1].Fim()), std::nullopt);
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

// The budget is the text's, over every start position: a lazy group before a close that never comes, tried
// again from each of 8,192 opens (64 KiB), took 4 s under a limit counted per start position and never met
// it; it meets the budget now. The same pattern over an 8 MiB element that closes (the existing test above)
// stays within it, and so does a dozen patterns over one answer. The budget is drawn by every search of one
// Alvo together: a reader's loop cannot renew it by searching again from where it stopped.
TEST(RegexTest, TheBudgetIsTheWholeTexts) {
  const Regex retorno("<([A-Za-z0-9_.-]+:)?return[^>]*>([\\s\\S]*?)</([A-Za-z0-9_.-]+:)?return>", true);
  const std::string abertos = qvteste::TextoRepetido("<return>", 64u << 10);
  EXPECT_THROW(retorno.Procura(abertos), qv::text::ERegexLimite);
  try {
    retorno.Procura(abertos);
  } catch (const qv::text::ERegexLimite& e) {
    EXPECT_STREQ(e.what(), "O texto recebido é complexo demais para ser lido (limite de busca atingido).");
  }

  const std::string resposta = "<r><return>" + std::string(1 << 20, 'x') + "</return></r>";
  const qv::text::Alvo alvo(resposta);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(retorno.Procura(alvo)) << i;
  const auto antes = alvo.Restante();
  ASSERT_TRUE(retorno.Procura(alvo));
  const auto gasto = antes - alvo.Restante();
  EXPECT_GT(gasto, resposta.size());       // every character counted...
  EXPECT_LT(gasto, 4 * resposta.size());   // ...about twice, not once per start position
  EXPECT_THROW(
      {
        for (;;) retorno.Procura(alvo);
      },
      qv::text::ERegexLimite);
}

// A text that is no UTF-8 (ISO-8859-1, as some services answer) is matched byte by byte: its accented
// letters are bytes a class takes, not a wall no pattern crosses; UTF-8 stays matched by character.
TEST(RegexTest, TextsThatAreNoUtf8MatchByteByByte) {
  const auto m = Regex("<a>([^<]*)</a>").Procura("<r><a>N\xE3o h\xE1</a></r>");
  ASSERT_TRUE(m);
  EXPECT_EQ((*m)[1], "N\xE3o h\xE1");
  EXPECT_TRUE(Regex("^.{3}$").Casa("ção"));
  EXPECT_TRUE(Regex("^.{3}$").Casa("\xE7\xE3o"));
  EXPECT_EQ(Regex("x").SubstituiTodos("\xE7x\xE3", "y"), "\xE7y\xE3");
}

}  // namespace
