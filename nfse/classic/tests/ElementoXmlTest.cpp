#include "nfse/classic/ElementoXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Character references as XML 1.0 defines them (section 4.1: a Char, so at most U+10FFFF and no surrogate):
// one that names no character stays as it was written, never bytes that are no UTF-8.
TEST(ElementoXmlTest, ReferencesToNoCharacterStayAsWritten) {
  using nfse::classic::elementoxml::DecodificarEntidades;
  struct {
    const char* texto;
    std::string lido;
  } casos[] = {
      {"&#65;&#x41;&#X61;", "AAa"},
      {"&#233;", "\xC3\xA9"},
      {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
      {"&#x110000;", "&#x110000;"},
      {"&#xD800;", "&#xD800;"},
      {"&#99999999;", "&#99999999;"},
      {"&#xFFFFFFFF;", "&#xFFFFFFFF;"},
      {"&#-1;", "&#-1;"},
      {"&# 65;", "&# 65;"},
      {"&#x;", "&#x;"},
      {"&amp;lt;", "&lt;"},
  };
  for (const auto& c : casos) EXPECT_EQ(DecodificarEntidades(c.texto), c.lido) << c.texto;
}

}  // namespace
