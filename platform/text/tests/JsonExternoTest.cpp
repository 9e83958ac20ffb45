#include "platform/text/JsonExterno.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using qv::text::EJsonExterno;
using qv::text::JsonExternoOuDescartado;
using qv::text::kJsonProfundidadeMaxima;
using qv::text::LeJsonExterno;

std::string Aninhado(int niveis, char abre = '[', char fecha = ']') {
  return std::string(static_cast<std::size_t>(niveis), abre) + std::string(static_cast<std::size_t>(niveis), fecha);
}

std::string Refusal(std::string_view texto, std::size_t maximo = qv::text::kJsonExternoMaximo) {
  try {
    LeJsonExterno(texto, "A resposta do serviço de CEP", maximo);
  } catch (const EJsonExterno& e) {
    return e.what();
  }
  return "(lido)";
}

// Nesting to the bound reads, and a walk of it (dump, a copy) runs; one level more, or 200,000 (which
// overflowed the stack of whatever walked it), is refused before anything is built, in Portuguese naming
// the document; so are a text past the size bound and one that is no JSON, never with nlohmann's English.
TEST(JsonExternoTest, DepthSizeAndSyntaxAreRefusedNamingTheDocument) {
  const auto fundo = LeJsonExterno(Aninhado(kJsonProfundidadeMaxima), "x");
  EXPECT_EQ(fundo.dump(), Aninhado(kJsonProfundidadeMaxima));
  const auto copia = fundo;
  EXPECT_EQ(copia, fundo);
  std::string objetos;
  for (int i = 0; i < kJsonProfundidadeMaxima - 1; ++i) objetos += "{\"a\":";
  objetos += "{}" + std::string(kJsonProfundidadeMaxima - 1, '}');
  EXPECT_TRUE(LeJsonExterno<nlohmann::ordered_json>(objetos, "x").is_object());

  const std::string funda =
      "A resposta do serviço de CEP não é um JSON válido: aninha mais de 128 níveis de "
      "objetos e listas.";
  EXPECT_EQ(Refusal(Aninhado(kJsonProfundidadeMaxima + 1)), funda);
  EXPECT_EQ(Refusal(Aninhado(200'000)), funda);
  EXPECT_EQ(Refusal("{\"a\":" + Aninhado(200'000) + "}"), funda);
  EXPECT_EQ(Refusal("[1,2,3]", 6),
            "A resposta do serviço de CEP não é um JSON válido: tem 7 bytes, mais que os 6 aceitos.");
  // The fourth byte is where RFC 8259's grammar stops taking the text: a value after the comma.
  EXPECT_EQ(Refusal("[1,]"), "A resposta do serviço de CEP não é um JSON válido: erro de sintaxe perto do byte 4.");
  EXPECT_EQ(Refusal("  "), "A resposta do serviço de CEP não é um JSON válido: está vazio.");
  // RFC 8259 takes any number; one past a double's range nlohmann raises apart, as out_of_range.
  EXPECT_EQ(Refusal("{\"valor\": 8e888}"),
            "A resposta do serviço de CEP não é um JSON válido: tem um número fora do limite de um número.");
  EXPECT_TRUE(JsonExternoOuDescartado("[8e888]").is_discarded());
  EXPECT_EQ(Refusal("Start tag expected"),
            "A resposta do serviço de CEP não é um JSON válido: erro de sintaxe perto do byte 1.");

  EXPECT_TRUE(JsonExternoOuDescartado(Aninhado(200'000)).is_discarded());
  EXPECT_TRUE(JsonExternoOuDescartado<nlohmann::ordered_json>("<html>").is_discarded());
  EXPECT_EQ(JsonExternoOuDescartado("{\"cep\":\"01001-000\"}")["cep"], "01001-000");
  EXPECT_FALSE(qv::text::EhJsonExterno(Aninhado(200'000)));
  EXPECT_TRUE(qv::text::EhJsonExterno("[{\"a\":1}]"));
  // A deeper bound for a text of the program's own making.
  EXPECT_TRUE(LeJsonExterno(Aninhado(1000), "A árvore", qv::text::kJsonSemLimiteDeTamanho, 1000).is_array());
}

}  // namespace
