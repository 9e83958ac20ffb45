// The pieces every system with a layout of its own builds on: request templates that escape what they are
// given, numbers read with either decimal mark, and the element -> field reader.
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/JsonProprio.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

namespace {

using namespace nfse::provider::proprio;

TEST(LayoutProprio, TemplateEscapesEveryValueAndRefusesAHole) {
  EXPECT_EQ(PreencherModelo("<Login><Usuario>%Usuario%</Usuario><Senha>%Senha%</Senha></Login>",
                            {{"Usuario", "ana & cia"}, {"Senha", "<x>\"'"}}),
            "<Login><Usuario>ana &amp; cia</Usuario><Senha>&lt;x&gt;&quot;&#39;</Senha></Login>");
  // A value that looks like a mark is text, not a second substitution.
  EXPECT_EQ(PreencherModelo("<a>%A%</a><b>%B%</b>", {{"A", "%B%"}, {"B", "2"}}), "<a>%B%</a><b>2</b>");
  EXPECT_EQ(PreencherModelo("sem marcas", {}), "sem marcas");
  try {
    PreencherModelo("<a>%Numero%</a>", {{"Serie", "1"}});
    FAIL() << "a template with a mark nobody filled was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Modelo de pedido sem valor para %Numero%");
  }
}

TEST(LayoutProprio, NumbersWithEitherDecimalMark) {
  struct {
    const char* texto;
    double valor;
  } casos[] = {{"1500,25", 1500.25}, {"1.500,25", 1500.25}, {"1500.25", 1500.25}, {"1,500.25", 1500.25},
               {",50", 0.5},         {" 7 ", 7},            {"", 0},              {"abc", 0}};
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(NumeroDecimal(c.texto), c.valor) << c.texto;
  // Whatever the C library's numeric locale: a library the program loads may set it to the user's,
  // under which strtod and atof stop at the ".".
  const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"), nullptr) << "pt_BR.UTF-8 is not installed";
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(NumeroDecimal(c.texto), c.valor) << c.texto << " (pt_BR)";
  EXPECT_DOUBLE_EQ(NumeroJson(nlohmann::json{{"v", "12.5"}}, "v"), 12.5);
  EXPECT_DOUBLE_EQ(NumeroJson(nlohmann::json{{"v", 3.25}}, "v"), 3.25);
  std::setlocale(LC_NUMERIC, antes.c_str());
}

struct Campos {
  std::string numero, serie = "antes";
  double valor = 0;
};
constexpr TLeitura<Campos> kLeitura[] = {
    {"numero", [](Campos& c, const std::string& t) { c.numero = t; }},
    {"serie", [](Campos& c, const std::string& t) { c.serie = t; }},
    {"valor", [](Campos& c, const std::string& t) { c.valor = NumeroDecimal(t); }},
};

TEST(LayoutProprio, ReaderFillsWhatTheElementHoldsAndKeepsTheRest) {
  dfe::TXmlDocument doc;
  doc.LoadFromXml("<nfse xmlns:p=\"urn:x\"><p:numero> 42 </p:numero><valor>1,50</valor><outro>x</outro></nfse>");
  Campos c;
  LerElementos<Campos>(doc.Root(), kLeitura, c);
  EXPECT_EQ(c.numero, "42");
  EXPECT_EQ(c.serie, "antes");
  EXPECT_DOUBLE_EQ(c.valor, 1.5);
  LerElementos<Campos>(nullptr, kLeitura, c);  // a missing container reads nothing
  EXPECT_EQ(TextoFilho(nullptr, "numero"), "");
}

}  // namespace
