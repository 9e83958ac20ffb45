// The answer to events read through the bases alone, on a kind of its own whose message holds
// one event, and on NF-e's batch answer.
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeEventAnswerReader.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/tests/KindDeTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dfe;

namespace respostaevento {

const std::string kChave = "35240411222333000181910010000000011123456780";

// Builds one infEvento. The tag of the key is a parameter because it changes with the kind
// (chTSTe, chNFe). The status is repeated in proprio, so a value read by a callback can be traced
// to its result. dhRegEvento stands before nProt, and the bad-date test depends on that order.
std::string Resultado(const std::string& chaveTag, int cStat, const std::string& dhRegEvento = "2024-04-10T10:20:30-03:00") {
  return "<infEvento Id=\"ID135240000000001\"><tpAmb>2</tpAmb><verAplic>TST_1</verAplic><cOrgao>35</cOrgao><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>Evento registrado &amp; vinculado</xMotivo><" + chaveTag + ">" +
         kChave + "</" + chaveTag + "><tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento>"
         "<nSeqEvento>1</nSeqEvento><proprio>P" + std::to_string(cStat) + "</proprio><dhRegEvento>" + dhRegEvento +
         "</dhRegEvento><nProt>135240000000009</nProt></infEvento>";
}

TEST(DfeEventAnswerReader, OneEventAnswerOfAKindOfItsOwn) {
  TLeitor l;
  // This kind's answer holds infEvento directly under its root, with no batch element around it.
  l.Arquivo = "<retEventoTSTe versao=\"2.00\">" + Resultado("chTSTe", 135) + "</retEventoTSTe>";
  DfeEventAnswerReader leitor(kindteste::TesteKind);
  std::vector<std::string> proprios;
  int fins = 0;
  // The callback runs while the reader stands on the result's group, which is why rCampo finds
  // proprio, a field the shared item does not hold. The index starts at zero, so it equals the
  // number of values stored so far.
  leitor.OnResultado = [&](TLeitor& g, std::size_t i) {
    EXPECT_EQ(i, proprios.size());
    proprios.push_back(g.rCampo(dfeConversao::tcStr, "proprio").AsString());
  };
  leitor.OnResultadoFim = [&](TLeitor&, std::size_t) { ++fins; };
  DfeEventAnswer r;
  ASSERT_TRUE(leitor.Ler(l, r));
  EXPECT_TRUE(r.achou);
  EXPECT_EQ(r.versao, "2.00");
  ASSERT_EQ(r.resultados.size(), 1u);
  const DfeEventAnswerItem& item = r.resultados[0];
  EXPECT_EQ(item.Id, "ID135240000000001");
  EXPECT_EQ(item.chave, kChave);
  EXPECT_EQ(item.cStat, 135);
  EXPECT_EQ(item.cOrgao, 35);
  EXPECT_EQ(item.tpEvento, "110111");
  EXPECT_EQ(item.nSeqEvento, 1);
  EXPECT_EQ(item.nProt, "135240000000009");
  EXPECT_EQ(item.xMotivo, "Evento registrado & vinculado");
  EXPECT_NE(item.dhRegEvento, 0);
  // The item keeps its own group as a text of its own, with an XML declaration in front that the
  // answer itself does not have there.
  EXPECT_TRUE(item.XML.starts_with("<?xml")) << item.XML;
  EXPECT_NE(item.XML.find("<infEvento Id=\"ID135240000000001\">"), std::string::npos);
  EXPECT_EQ(proprios, (std::vector<std::string>{"P135"}));
  EXPECT_EQ(fins, 1);
}

TEST(DfeEventAnswerReader, EmptyAnswerMissingGroupAndABadDate) {
  DfeEventAnswerReader leitor(kindteste::TesteKind);
  {
    // An answer without results gives one empty result, unless the kind reads none then.
    TLeitor l;
    l.Arquivo = "<retEventoTSTe versao=\"2.00\"><cStat>215</cStat><xMotivo>Falha no schema</xMotivo></retEventoTSTe>";
    DfeEventAnswer r;
    ASSERT_TRUE(leitor.Ler(l, r));
    // The status 215 belongs to the answer as a whole and stays on r. The single empty result does
    // not inherit it and keeps 0, so a caller that looks only at the results would miss the
    // refusal.
    EXPECT_EQ(r.cStat, 215);
    ASSERT_EQ(r.resultados.size(), 1u);
    EXPECT_EQ(r.resultados[0].cStat, 0);
    EXPECT_TRUE(r.resultados[0].XML.empty());
    DfeEventAnswerReader semItem(kindteste::TesteKind);
    semItem.umItemVazio = false;
    DfeEventAnswer vazio;
    // The same TLeitor is read a second time, by another reader, and gives the answer again from
    // its start.
    ASSERT_TRUE(semItem.Ler(l, vazio));
    EXPECT_TRUE(vazio.resultados.empty());
  }
  {
    TLeitor l;
    l.Arquivo = "<outraCoisa><cStat>100</cStat></outraCoisa>";
    DfeEventAnswer r;
    // The root is not the kind's answer element, so nothing is read from it, not even the cStat
    // 100 inside.
    EXPECT_FALSE(leitor.Ler(l, r));
    EXPECT_FALSE(r.achou);
    EXPECT_TRUE(r.resultados.empty());
  }
  {
    // A date that does not convert stops the reading: the result read so far stays.
    TLeitor l;
    l.Arquivo = "<retEventoTSTe versao=\"2.00\">" + Resultado("chTSTe", 135, "2024-ab-10T10:20:30") + "</retEventoTSTe>";
    DfeEventAnswerReader comFim(kindteste::TesteKind);
    int fins = 0;
    comFim.OnResultadoFim = [&](TLeitor&, std::size_t) { ++fins; };
    DfeEventAnswer r;
    EXPECT_FALSE(comFim.Ler(l, r));
    // Ler returns false here as it does for a foreign root, but achou tells the two apart: the
    // answer was found and the reading failed part of the way through.
    EXPECT_TRUE(r.achou);
    ASSERT_EQ(r.resultados.size(), 1u);
    EXPECT_EQ(r.resultados[0].cStat, 135);
    // Fields are kept up to the point of failure: cStat was read before the date and holds 135,
    // while nProt is left empty. The end callback does not run for a result that was not read to
    // its end, so work that needs a complete result belongs there.
    EXPECT_TRUE(r.resultados[0].nProt.empty());
    EXPECT_EQ(fins, 0);
  }
}

TEST(DfeEventAnswerReader, BatchAnswerKeepsItsOrder) {
  TLeitor l;
  // The outer cStat 128 speaks for the batch, and the two retEvento carry 135 and 573. The checks
  // below keep these levels apart: a status of one event must not overwrite that of the batch.
  l.Arquivo = "<retEnvEvento versao=\"1.00\"><idLote>42</idLote><tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic>"
              "<cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\">" +
              Resultado("chNFe", 135) + "</retEvento><retEvento versao=\"1.00\">" + Resultado("chNFe", 573) +
              "</retEvento></retEnvEvento>";
  DfeEventAnswerReader leitor(NFeKind);
  DfeEventAnswer r;
  ASSERT_TRUE(leitor.Ler(l, r));
  EXPECT_EQ(r.idLote, 42);
  EXPECT_EQ(r.cStat, 128);
  EXPECT_EQ(r.verAplic, "SP_EVENTOS");
  ASSERT_EQ(r.resultados.size(), 2u);
  EXPECT_EQ(r.resultados[0].cStat, 135);
  EXPECT_EQ(r.resultados[1].cStat, 573);
  EXPECT_EQ(r.resultados[1].chave, kChave);
}

}  // namespace respostaevento
