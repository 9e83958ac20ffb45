/*
 * Tests the request that voids a range of CT-e numbers, from filling to reading the processed
 * document. Preencher gives a valid request that each test takes as it is or changes in one point,
 * and GerarXML then sets the Id, shortens the year and collects alerts. The last test signs that
 * text, joins it to a fixed answer and checks what the reader takes from each half.
 */
#include "engines/cte/InutCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/ssl/DFeSSL.h"

#include <gtest/gtest.h>

namespace cte {
namespace {

namespace dc = dfeConversao;

// Puts the alerts into one string, one per line, so a test can look for part of a message or print
// them all.
std::string AlertasInut(TinutCTe& i) {
  std::string s;
  for (const std::string& a : i.Gerador().ListaDeAlertas) s += a + "\n";
  return s;
}

// Returns the object it was given, so a call can go straight on to GerarXML or to changing a
// single field.
TinutCTe& Preencher(TinutCTe& i) {
  i.cUF = 35;
  i.CNPJ = "11.222.333/0001-81";
  i.modelo = 57;
  i.serie = 1;
  i.nCTIni = 10;
  i.nCTFin = 20;
  i.ano = 2026;
  i.xJust = "Numeracao pulada por falha no sistema";
  return i;
}

TEST(InutCTe, IdEMensagem) {
  TinutCTe inut;
  ASSERT_TRUE(Preencher(inut).GerarXML()) << AlertasInut(inut);
  // "ID", state 35, the 14 digits of the CNPJ, model 57, then series 1 as 001 and the numbers 10
  // and 20 padded to nine digits: 2 + 2 + 14 + 2 + 3 + 9 + 9 = 41. The year is not part of it.
  EXPECT_EQ(inut.ID, "ID351122233300018157001000000010000000020");
  // GerarXML changes the object itself: 2026 becomes 26, the form that is also written.
  EXPECT_EQ(inut.ano, 26);
  const std::string xml = inut.Gerador().ArquivoFormatoXML;
  EXPECT_EQ(xml,
            "<inutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><infInut "
            "Id=\"ID351122233300018157001000000010000000020\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF>"
            "<ano>26</ano><CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie><nCTIni>10</nCTIni><nCTFin>20"
            "</nCTFin><xJust>Numeracao pulada por falha no sistema</xJust></infInut></inutCTe>");
}

TEST(InutCTe, AlertasAnoEJustificativa) {
  // Each case changes one field of a valid request. Where alerta is null GerarXML must return
  // true, otherwise false; trecho must appear in either case, because the text is written even
  // when there are alerts. Year 5 becomes 05, each line break becomes one semicolon, repeated
  // blanks shrink to one, and the ampersand is escaped.
  struct {
    const char* nome;
    void (*mudar)(TinutCTe&);
    const char* alerta;  // nullptr: none
    const char* trecho;
  } casos[] = {
      {"ano 2000", [](TinutCTe& i) { i.ano = 2000; }, "Tamanho maior que o máximo permitido", "<ano>2000</ano>"},
      {"ano 5", [](TinutCTe& i) { i.ano = 5; }, nullptr, "<ano>05</ano>"},
      {"final menor", [](TinutCTe& i) { i.nCTFin = 9; }, "O número final não pode ser menor que o inicial",
       "<nCTFin>9</nCTFin>"},
      {"14 caracteres", [](TinutCTe& i) { i.xJust = "Quatorze letra"; }, "Tamanho menor que o mínimo permitido",
       "<xJust>Quatorze letra</xJust>"},
      {"quebra e acento", [](TinutCTe& i) { i.xJust = "Numeração   pulada\r\npor falha\nno sistema"; }, nullptr,
       "<xJust>Numeracao pulada;por falha;no sistema</xJust>"},
      {"e comercial", [](TinutCTe& i) { i.xJust = "Falha de energia & rede local"; }, nullptr,
       "<xJust>Falha de energia &amp; rede local</xJust>"},
      {"CPF", [](TinutCTe& i) { i.CNPJ = "123.456.789-09"; }, "ID de inutilização inválido",
       "Id=\"ID3512345678909"},
  };
  for (const auto& c : casos) {
    // A new object for each case, so neither the changed field nor the alerts carry over to the
    // next.
    TinutCTe inut;
    c.mudar(Preencher(inut));
    const bool ok = inut.GerarXML();
    EXPECT_EQ(ok, c.alerta == nullptr) << c.nome << "\n" << AlertasInut(inut);
    if (c.alerta) EXPECT_NE(AlertasInut(inut).find(c.alerta), std::string::npos) << c.nome << AlertasInut(inut);
    EXPECT_NE(inut.Gerador().ArquivoFormatoXML.find(c.trecho), std::string::npos)
        << c.nome << "\n" << inut.Gerador().ArquivoFormatoXML;
  }
  TinutCTe cpf;
  Preencher(cpf).CNPJ = "12345678909";
  cpf.GerarXML();
  // An 11-digit number in place of the 14-digit one makes the Id three characters shorter: 41 - 3
  // = 38.
  EXPECT_EQ(cpf.ID.size(), 38u);
}

// Has neither an Id nor an xJust, and no namespace of its own: it takes that from the element it
// is placed in.
const char* kRetInut =
    "<retInutCTe versao=\"3.00\"><infInut><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cStat>102</cStat><xMotivo>"
    "Inutilizacao de numero homologado</xMotivo><cUF>35</cUF><ano>26</ano><CNPJ>11222333000181</CNPJ><mod>57</mod>"
    "<serie>1</serie><nCTIni>10</nCTIni><nCTFin>20</nCTFin><dhRecbto>2026-12-02T10:00:00-03:00</dhRecbto><nProt>"
    "135260000000400</nProt></infInut></retInutCTe>";

// The signed request and its answer together read back whole; a refusal keeps the range empty.
TEST(InutCTe, ProcessadoERecusaLidos) {
  TMotorCTe comp;
  teste::Configurar(comp);
  TinutCTe inut;
  Preencher(inut).GerarXML();
  const std::string assinado = comp.SSL().Assinar(inut.Gerador().ArquivoFormatoXML, "inutCTe", "infInut");
  if (teste::TemXmlsec()) EXPECT_TRUE(teste::XmlsecVerifica(assinado, "infInut"));
  const std::string proc = "<procInutCTe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">" + assinado +
                           kRetInut + "</procInutCTe>";
  TinutCTe lido;
  ASSERT_TRUE(lido.LerXMLFromString(proc));
  EXPECT_EQ(lido.ID, inut.ID);
  EXPECT_EQ(lido.Versao, "3.00");
  EXPECT_EQ(lido.CNPJ, "11222333000181");
  EXPECT_EQ(lido.nCTFin, 20);
  EXPECT_EQ(lido.xJust, "Numeracao pulada por falha no sistema");
  EXPECT_EQ(lido.signature().URI, "#" + inut.ID);
  EXPECT_FALSE(lido.signature().SignatureValue.empty());
  // The answer carries no Id, so this value, like xJust below, can only have come from the request
  // in the same document.
  EXPECT_EQ(lido.RetInutCTe().Id, inut.ID);
  EXPECT_EQ(lido.RetInutCTe().cStat, 102);
  EXPECT_EQ(lido.RetInutCTe().nProt, "135260000000400");
  EXPECT_EQ(lido.RetInutCTe().xJust, "Numeracao pulada por falha no sistema");
  EXPECT_EQ(dfe::FormatDateTime("yyyy-mm-dd hh:nn:ss", lido.RetInutCTe().dhRecbto), "2026-12-02 10:00:00");

  TRetInutCTe recusa;
  // A marker set before reading. The refusal contains nProt 1, but with status 241 it is not
  // taken, and the old value stays: a reused object can keep data from before.
  recusa.nProt = "antes";
  recusa.Leitor().Arquivo =
      "<retInutCTe versao=\"3.00\"><infInut><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>241</cStat><xMotivo>"
      "Rejeicao: Um numero da faixa ja foi utilizado</xMotivo><cUF>35</cUF><nProt>1</nProt></infInut></retInutCTe>";
  // Reading succeeds although the request was refused; the refusal shows only in cStat. A
  // different root, as below, is what makes LerXml return false.
  ASSERT_TRUE(recusa.LerXml());
  EXPECT_EQ(recusa.cStat, 241);
  EXPECT_EQ(recusa.nProt, "antes");
  EXPECT_EQ(recusa.xJust, "");

  TRetInutCTe nada;
  nada.Leitor().Arquivo = "<retConsSitCTe/>";
  EXPECT_FALSE(nada.LerXml());
}

}  // namespace
}  // namespace cte
