// The event message through the bases alone: a kind of its own that sends one event without a
// batch wrapper, and NF-e's batch; the shared rows and rules write and alert as the layout says.
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeWriterFrame.h"
#include "engines/core/dfe/tests/KindDeTeste.h"

#include <gtest/gtest.h>

#include <string>

using namespace dfe;

namespace loteevento {

const std::string kChave = "35240411222333000181910010000000011123456785";

// Starts from the NF-e layout and replaces just the rows in which this kind differs, all at
// compile time. A row left alone keeps the NF-e alert code. nSeqEvento takes up to three digits,
// in line with the three-digit sequence that ends the Ids of this kind at 2.00.
inline constexpr DfeEventoLayout kLayoutTeste = [] {
  DfeEventoLayout l = kEventoLayoutNFe;
  l.idAlerta = "EP04";
  l.chave = {"EP10", "chTSTe", dfeConversao::tcStr, 44, 44, 1, "Chave do TSTe"};
  l.nSeqEvento = {"EP13", "nSeqEvento", dfeConversao::tcInt, 1, 3, 1};
  l.chaveInvalida = "Chave de TSTe inválida";
  return l;
}();

// Joins the alerts, one to a line, so an empty string means that none was raised.
std::string Alertas(const TGerador& g) {
  std::string s;
  for (const auto& a : g.ListaDeAlertas) s += a + "\n";
  return s;
}

// The Id is built from the same key, type and sequence as the fields, so the event agrees with
// itself unless a test changes it afterwards. The initializers are designated and must stay in the
// order in which the struct declares its members.
DfeEventoComum Cancelamento(const std::string& autor, const std::string& chave, int nSeq) {
  return {.id = DfeEventId(kindteste::TesteKind, 2.00, "110111", chave, nSeq),
          .cOrgao = 35,
          .tpAmb = "2",
          .autor = autor,
          .chave = chave,
          .dhEvento = "2024-04-10T10:20:30-03:00",
          .tpEvento = 110111,
          .nSeqEvento = nSeq,
          .verEvento = "2.00",
          .descEvento = "Cancelamento"};
}

TEST(DfeEventBatch, OneEventOfAKindWithoutBatch) {
  TGerador g;
  DfeEventBatch lote(kindteste::TesteKind, kLayoutTeste, g);
  // For a kind without a batch the wrapper calls write nothing: the batch number 7 does not appear
  // in the expected text.
  lote.AbrirLote("2.00", 7);
  int assinaturas = 0;
  // The first callback writes the kind's own fields inside detEvento, after descEvento. The second
  // runs once infEvento is closed and before the event element closes, which is where the
  // signature has to stand.
  lote.Evento(
      "2.00", Cancelamento("11222333000181", kChave, 1), [&] { g.wCampo(dfeConversao::tcStr, "EP20", "nProt", 15, 15, 1, "135240000000001"); },
      [&] {
        ++assinaturas;
        g.wTexto("<Signature/>");
      });
  lote.FecharLote();
  EXPECT_EQ(g.ArquivoFormatoXML,
            "<eventoTSTe xmlns=\"urn:quorvane:teste\" versao=\"2.00\"><infEvento Id=\"ID110111" + kChave +
                "001\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chTSTe>" + kChave +
                "</chTSTe><dhEvento>2024-04-10T10:20:30-03:00</dhEvento><tpEvento>110111</tpEvento>"
                "<nSeqEvento>1</nSeqEvento><verEvento>2.00</verEvento><detEvento versao=\"2.00\">"
                "<descEvento>Cancelamento</descEvento><nProt>135240000000001</nProt></detEvento></infEvento>"
                "<Signature/></eventoTSTe>");
  EXPECT_EQ(Alertas(g), "");
  EXPECT_EQ(assinaturas, 1);
}

TEST(DfeEventBatch, BatchWrapperAndTheSharedAlerts) {
  TGerador g;
  DfeEventBatch lote(NFeKind, kEventoLayoutNFe, g);
  lote.AbrirLote("1.00", 42);
  // Three faults on purpose. The CPF has wrong check digits (123456789 calls for 09, not 00), the
  // key's last digit goes from 5 to 1 and no longer checks, and the Id is cut to its first eight
  // characters.
  DfeEventoComum e = Cancelamento("12345678900", kChave.substr(0, 43) + "1", 1);
  e.id = "ID110111";
  // Both callbacks may be empty. The alerts do not stop the writing: the bad CPF is still in the
  // text and the batch is closed as usual.
  lote.Evento("1.00", e, {}, {});
  lote.FecharLote();
  const std::string& xml = g.ArquivoFormatoXML;
  EXPECT_TRUE(xml.starts_with("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>42"
                              "</idLote><evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"))
      << xml;
  EXPECT_TRUE(xml.ends_with("</evento></envEvento>")) << xml;
  EXPECT_NE(xml.find("<CPF>12345678900</CPF><chNFe>"), std::string::npos) << xml;
  const std::string alertas = Alertas(g);
  EXPECT_NE(alertas.find("ID de Evento inválido"), std::string::npos) << alertas;
  EXPECT_NE(alertas.find("Chave de NFe inválida"), std::string::npos) << alertas;
  EXPECT_NE(alertas.find("CPF"), std::string::npos) << alertas;
}

TEST(DfeWriterRows, RowsAndRules) {
  static constexpr DfeCampo kCNPJ{"X10", "CNPJ", dfeConversao::tcStr, 14, 14, 1, "CNPJ(MF)"};
  static constexpr DfeCampo kCPF{"X11", "CPF", dfeConversao::tcStr, 11, 11, 1, "CPF"};
  static constexpr DfeCampo kItens{"X20", "det", dfeConversao::tcStr, 0, 3, 0, "Itens"};
  struct Caso {
    const char* documento;
    const char* xml;
    bool alerta;
  };
  // The length picks the element: 14 characters give CNPJ, 11 give CPF. A wrong check digit raises
  // an alert but the value is written all the same. A text of another length, such as "123",
  // writes nothing and raises nothing here.
  const Caso casos[] = {
      {"11222333000181", "<CNPJ>11222333000181</CNPJ>", false},
      {"11222333000182", "<CNPJ>11222333000182</CNPJ>", true},
      {"12ABC34501DE35", "<CNPJ>12ABC34501DE35</CNPJ>", false},  // an alphanumeric CNPJ checks
      {"52998224725", "<CPF>52998224725</CPF>", false},
      {"52998224726", "<CPF>52998224726</CPF>", true},
      {"123", "", false},
  };
  for (const Caso& c : casos) {
    TGerador g;
    regras::CNPJouCPF(g, kCNPJ, kCPF, c.documento, "Conteúdo inválido");
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.documento;
    EXPECT_EQ(!g.ListaDeAlertas.empty(), c.alerta) << c.documento << Alertas(g);
  }
  TGerador g;
  // The maximum is inclusive: three occurrences pass and the fourth raises one alert, which names
  // the limit and the row's code.
  regras::Ocorrencias(g, kItens, 3);
  EXPECT_TRUE(g.ListaDeAlertas.empty());
  regras::Ocorrencias(g, kItens, 4);
  ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
  EXPECT_NE(g.ListaDeAlertas[0].find("Máximo 3"), std::string::npos) << g.ListaDeAlertas[0];
  EXPECT_NE(g.ListaDeAlertas[0].find("X20"), std::string::npos) << g.ListaDeAlertas[0];
}

}  // namespace loteevento
