#include "platform/text/XmlExterno.h"

#include <gtest/gtest.h>

namespace qv::text {

TEST(XmlExterno, FindsElementsByLocalNameInDocumentOrder) {
  const NoXml r = LeXmlExterno(
      "<?xml version=\"1.0\"?><s:Env xmlns:s=\"urn:x\"><s:Body><a>1</a><b><a>2<![CDATA[<3>]]></a></b></s:Body></s:Env>");
  EXPECT_EQ(r.nome, "s:Env");
  ASSERT_NE(r.Primeiro("a"), nullptr);
  EXPECT_EQ(r.Primeiro("a")->texto, "1");
  const auto todos = r.Todos("a");
  ASSERT_EQ(todos.size(), 2u);
  EXPECT_EQ(todos[1]->texto, "2<3>");
  EXPECT_EQ(r.Filho(0)->Local(), "Body");
  EXPECT_EQ(r.Filho(1), nullptr);
  EXPECT_EQ(r.Primeiro("nada"), nullptr);
}

// Entity tricks (expansion bombs, local files, network DTDs) and oversized or broken texts are
// refused before any value is read.
TEST(XmlExterno, RefusesDoctypeBrokenAndOversizedTexts) {
  const char* casos[] = {
      "<!DOCTYPE d [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><d>&b;</d>",
      "<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><d>&x;</d>",
      "<!DOCTYPE d SYSTEM \"http://127.0.0.1:1/d.dtd\"><d/>",
      "<d><e></d>",
      "",
      "texto solto",
  };
  for (const char* c : casos) EXPECT_THROW(LeXmlExterno(c), XmlExternoInvalido) << c;
  EXPECT_THROW(LeXmlExterno("<d>" + std::string(100, 'x') + "</d>", 50), XmlExternoInvalido);
  EXPECT_NO_THROW(LeXmlExterno("<d>" + std::string(40, 'x') + "</d>", 50));
}

}  // namespace qv::text
