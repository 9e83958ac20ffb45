/*
 * Checks the TXT form of the document, whose records are lines of fields separated by bars. The
 * layout tables are looked up by version, and the text itself comes out of the XML writer as a
 * second product of the same run. A version without a layout gives empty text instead of an error.
 */
#include "engines/nfe/NFeTXT.h"

#include "engines/core/Gerador.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/tests/NFeFixtures.h"

#include <gtest/gtest.h>

namespace nfe::testes_txt {

using namespace nfe::teste;

TEST(NFeTXT, TamanhoDosLayoutsPorVersao) {
  EXPECT_EQ(LinhasLayoutTXT("4.00").size(), 130u);
  EXPECT_EQ(LinhasLayoutTXT("3.10").size(), 118u);
  EXPECT_EQ(LinhasLayoutTXT("2.00").size(), 105u);
  EXPECT_EQ(LinhasLayoutTXT("1.10").size(), 87u);
  EXPECT_TRUE(LinhasLayoutTXT("3.00").empty());
  EXPECT_TRUE(LayoutTXT("").empty());
  EXPECT_EQ(LinhasLayoutTXT("4.00")[2].find("<B01>"), 0u);
  EXPECT_NE(LinhasLayoutTXT("4.00")[2].find("B|CUF¨|CNF¨|NATOP¨"), std::string::npos);
}

// The text exists only after GerarXml has run with the option on, so the option is set first.
std::string GerarTXT(TNFe& n) {
  TNFeW w(n);
  w.Opcoes().GerarTXTSimultaneamente = true;
  w.GerarXml();
  return w.Gerador().ArquivoFormatoTXT;
}

TEST(NFeTXT, RegistrosDoDocumento) {
  TNFe n;
  PreencherDocumento(n, 55);
  PreencherItem(n.Det.New(), 1);
  const std::string txt = GerarTXT(n);
  // Position 0 means the text starts with this record; the searches below begin with a line feed,
  // so a record name matches only at the start of a line.
  EXPECT_EQ(txt.find("NOTA FISCAL|1\r\n"), 0u) << txt;
  EXPECT_NE(txt.find("\nA|4.00|" + n.infNFe.ID + "\r\n"), std::string::npos) << txt;
  EXPECT_NE(txt.find("\nB|35|40137057|VENDA DE MERCADORIA|55|1|4321|2024-05-17T10:30:15-03:00|"), std::string::npos) << txt;
  EXPECT_NE(txt.find("\nC02|11222333000181"), std::string::npos) << txt;
  // An empty optional field keeps its place.
  EXPECT_NE(txt.find("\nC|EMPRESA DE TESTE LTDA|TESTE|110042490114||||3"), std::string::npos) << txt;
  EXPECT_NE(txt.find("\nH|1|"), std::string::npos) << txt;
  EXPECT_NE(txt.find("\nN02|0|00|"), std::string::npos) << txt;
  EXPECT_NE(txt.find("\nYA01|0|01|60.00"), std::string::npos) << txt;
  EXPECT_NE(txt.find("\nYA09|9.75"), std::string::npos) << txt;
  EXPECT_EQ(txt.find("JA|"), std::string::npos);
  // The mark that follows field names in the layout lines must not leak into the generated text.
  EXPECT_EQ(txt.find("¨"), std::string::npos);
  EXPECT_NE(txt.find("\nC05|RUA DAS FLORES|100||CENTRO|3550308|"), std::string::npos) << txt;
}

TEST(NFeTXT, Versao300NaoGeraTXT) {
  TNFe n;
  PreencherDocumento(n, 55);
  // There is no layout for 3.00, so even a filled document yields nothing.
  n.infNFe.Versao = 3.00;
  PreencherItem(n.Det.New(), 1);
  EXPECT_EQ(GerarTXT(n), "");
}

}  // namespace nfe::testes_txt
