// The version model: its keys, the comparison by four numbers and the JSON form.
#include "app/abertura/Versao.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"

using namespace qv::app;

TEST(VersaoTest, BaseAndFinalKeys) {
  struct Caso {
    const char* versao;
    const char* base;
    const char* final_;
  } casos[] = {{"1.0.1.8", "1018", "8000"}, {"1.0.0.246", "1002", "2460"}, {"1.0.1.1234", "1011", "1234"},
               {"0.0.0.0", "0000", "0000"}};
  for (const auto& c : casos) {
    TVersao v;
    v.Versao = c.versao;
    EXPECT_EQ(v.versaoBase(), c.base) << c.versao;
    EXPECT_EQ(v.versaoFinal(), c.final_) << c.versao;
  }
}

TEST(VersaoTest, ComparesFourNumbers) {
  struct Caso {
    const char* a;
    const char* b;
    int esperado;
  } casos[] = {
      {"1.0.1.8", "1.0.1.8", 0},   {"1.0.1.9", "1.0.1.8", 1},  {"1.0.1.10", "1.0.1.9", 1},
      {"1.0.2.1", "1.0.1.85", 1},  {"1.0.1.80", "1.0.1.85", -1}, {"2.0", "1.9.9.9", 1},
      {"1.0.0.0", "1", 0},         {"x.1.0.0", "0.1.0.0", 0},   {"", "0.0.0.0", 0},
      {" 1.2.3.4 ", "1.2.3.4", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(ComparaVersoes(c.a, c.b), c.esperado) << c.a << " vs " << c.b;
}

// Member names differ in case from the fields on purpose, and the unknown members "outro" and
// "desconhecido" must be passed over without an error.
TEST(VersaoTest, JsonFormKeepsDefaultsMatchesNamesIgnoringCaseAndLeavesAbsentEntriesOut) {
  const auto c = TControle_Versao::FromJsonString(
      R"({"VERSAO_RELEASE":{"Versao":"1.0.2.0","SHA256":"ab"},"versao_NFe":{"versao":"4.0.0.1",)"
      R"("caminho_Atualizador":"Quorvane/NFe/x.exe","outro":1},"desconhecido":{}})");
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->versao_release);
  EXPECT_EQ(c->versao_release->Versao, "1.0.2.0");
  EXPECT_EQ(c->versao_release->Sha256, "ab");
  EXPECT_EQ(c->versao_release->Nome_Exe, "Atualizacao_Quorvane.exe") << "defaults stay where no member overrides";
  EXPECT_EQ(c->versao_release->Caminho_Atualizador, "Quorvane/Release/Atualizacao_Quorvane.exe");
  ASSERT_TRUE(c->versao_NFe);
  EXPECT_EQ(c->versao_NFe->Caminho_Atualizador, "Quorvane/NFe/x.exe");
  EXPECT_FALSE(c->versao_CTe);
  EXPECT_FALSE(c->versao_beta_release);

  // An entry absent from the input must also be absent after writing and reading back, not return
  // as one filled with defaults.
  const auto volta = TControle_Versao::FromJsonString(c->ToJsonString());
  ASSERT_TRUE(volta && volta->versao_NFe);
  EXPECT_EQ(volta->versao_NFe->Versao, "4.0.0.1");
  EXPECT_FALSE(volta->versao_CTe);

  // A JSON null gives an empty result, while text that is not JSON, or JSON that is not an object,
  // throws. Callers have both outcomes to handle.
  EXPECT_FALSE(TControle_Versao::FromJsonString("null"));
  EXPECT_THROW(TControle_Versao::FromJsonString("<html>erro</html>"), qv::core::AppError);
  EXPECT_THROW(TControle_Versao::FromJsonString("[1,2]"), qv::core::AppError);
}

// The digest is expected as 64 lower-case hexadecimal digits.
TEST(VersaoTest, Sha256OfKnownText) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
