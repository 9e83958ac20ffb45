// The situation query of one key and the receipt of an asynchronous batch.
#include "engines/cte/ConsSitCTe.h"
#include "engines/cte/RetEnvCTe.h"
#include "engines/core/DFeDateTime.h"

#include <gtest/gtest.h>

namespace cte {
namespace {

// Forty-four digits, the last being the check digit: the cases below expect no alert for it as it
// stands, and EP05 once the final 6 becomes 7.
const std::string kChave = "35240411222333000181570010000000011123456786";

// The key is written as its digits; a wrong check digit is written as given with its one alert.
TEST(ConsSitCTe, ChaveComoDigitosEAlertas) {
  struct {
    std::string chave;
    // What chCTe must hold in the XML: eleven groups of four digits parted by blanks come out as
    // the 44 digits alone.
    std::string escrita;
    std::vector<std::string> alertas;
  } casos[] = {
      {"3524 0411 2223 3300 0181 5700 1000 0000 0111 2345 6786", kChave, {}},
      {kChave.substr(0, 43) + "7", kChave.substr(0, 43) + "7", {"EP05"}},
  };
  for (const auto& c : casos) {
    TConsSitCTe cons;
    cons.chCTe = c.chave;
    cons.Versao = "4.00";
    // GerarXML answers true only where no alert is expected, yet the XML is compared in both
    // cases: an alert does not keep the key from being written.
    EXPECT_EQ(cons.GerarXML(), c.alertas.empty()) << c.chave;
    const std::string& xml = cons.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("<consSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                       "<xServ>CONSULTAR</xServ><chCTe>" + c.escrita + "</chCTe></consSitCTe>"),
              std::string::npos)
        << xml;
    // This assertion ends the test on a mismatch, because the loop below indexes ListaDeAlertas up
    // to the expected count and would read past a shorter list.
    ASSERT_EQ(cons.Gerador.ListaDeAlertas.size(), c.alertas.size()) << c.chave;
    for (std::size_t i = 0; i < c.alertas.size(); ++i) {
      EXPECT_NE(cons.Gerador.ListaDeAlertas[i].find(c.alertas[i]), std::string::npos);
      EXPECT_NE(cons.Gerador.ListaDeAlertas[i].find("Chave do CTe inválida"), std::string::npos);
    }
  }
  // Versao is left unset here; the attribute is still written and the result stays true.
  TConsSitCTe vazia;
  vazia.chCTe = kChave;
  EXPECT_TRUE(vazia.GerarXML());
  EXPECT_NE(vazia.Gerador.ArquivoFormatoXML.find("versao=\"\""), std::string::npos);
}

// Both spellings of the receipt's root, a refusal without receipt, and a receipt without tMed.
TEST(TretEnvCTe, RaizesERecusa) {
  const std::string ns = " xmlns=\"http://www.portalfiscal.inf.br/cte\"";
  struct {
    std::string texto;
    // Tells whether the root was recognised, not whether the batch was accepted: the 225 refusal
    // still reads as true, and only outraCoisa gives false.
    bool lido;
    int cStat;
    std::string nRec;
    int tMed;
  } casos[] = {
      {"<retEnviCte versao=\"3.00\"" + ns + "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SP</verAplic><cStat>103</cStat>"
       "<xMotivo>Lote recebido com sucesso</xMotivo><infRec><nRec>351000000000001</nRec><dhRecbto>2024-04-10T10:30:00"
       "-03:00</dhRecbto><tMed>2</tMed></infRec></retEnviCte>",
       true, 103, "351000000000001", 2},
      {"<retEnviCTe versao=\"3.00\"" + ns + "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SP</verAplic><cStat>103</cStat>"
       "<xMotivo>Lote recebido com sucesso</xMotivo><infRec><nRec>351000000000002</nRec></infRec></retEnviCTe>",
       true, 103, "351000000000002", 0},
      {"<retEnviCte versao=\"3.00\"" + ns + "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SP</verAplic><cStat>225</cStat>"
       "<xMotivo>Rejeição: Falha no Schema XML</xMotivo></retEnviCte>",
       true, 225, "", 0},
      {"<outraCoisa/>", false, 0, "", 0},
  };
  for (const auto& c : casos) {
    // A fresh object per case, so that no value of one receipt can pass for one read from the
    // next.
    TretEnvCTe r;
    r.Leitor().Arquivo = c.texto;
    EXPECT_EQ(r.LerXml(), c.lido) << c.texto;
    EXPECT_EQ(r.cStat, c.cStat);
    EXPECT_EQ(r.infRec.nRec, c.nRec);
    EXPECT_EQ(r.infRec.tMed, c.tMed);
    if (c.lido) EXPECT_EQ(r.versao, "3.00");
    // Covers the refusal without infRec and the unknown root alike: with no receipt number, the
    // date must be zero.
    if (c.nRec.empty()) EXPECT_EQ(r.infRec.dhRecbto, 0);
  }
}

}  // namespace
}  // namespace cte
