/*
 * Checks how TProcNFe joins a signed NF-e and its protocol into one nfeProc text. The tests feed
 * it ready texts, a note file with an authority's answer, or a note file with the protocol's
 * fields set one by one. GerarXML does the work; the tests then look at its result, at the text
 * left in Gerador().ArquivoFormatoXML and at the alert list. Where a protocol or answer names a
 * key, that key has to be the note's, so the helpers build their texts around kChave.
 */
#include "engines/nfe/ProcNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"
#include "engines/nfe/tests/RespostasTestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace nfe::testes_procnfe {

constexpr const char* kChave = "35240511222333000181550010000043211401370578";
// Shares its first 35 digits with kChave and differs only in the last nine, so a comparison that
// stops at issuer, series and number would take the two for the same note.
constexpr const char* kOutraChave = "35240511222333000181550010000043211123456782";

// The signed NFe of the authorised golden file, as the signing step leaves it.
std::string NFeAssinada() {
  const std::string t = teste::Fixture("nfe55-autorizada.xml");
  const std::size_t ini = t.find("<NFe ");
  // The 6 is the length of the closing tag, which keeps that tag in the cut. With an empty fixture
  // ini is npos and substr throws, so a missing file cannot pass as an empty note.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t.substr(ini, t.find("</NFe>") + 6 - ini);
}

// The infProt carries no Id, which lets the tests tell a protocol copied as it stands from one
// built from fields, where an Id is written.
std::string Protocolo(const std::string& chave, const std::string& nProt, const std::string& extra = "") {
  return "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + chave +
         "</chNFe><dhRecbto>2024-05-17T10:31:00-03:00</dhRecbto><nProt>" + nProt +
         "</nProt><digVal>AAEC</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>" + extra +
         "</infProt></protNFe>";
}

std::string Gravar(const std::string& nome, const std::string& conteudo) {
  const std::string caminho = ::testing::TempDir() + "/procnfe-" + nome;
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // path is returned. A repeated name overwrites the earlier file.
  std::ofstream(caminho, std::ios::binary) << conteudo;
  return caminho;
}

std::string Alertas(TProcNFe& p) {
  std::string s;
  for (const auto& a : p.Gerador().ListaDeAlertas) s += a + "\n";
  return s;
}

bool Contem(const std::string& t, const std::string& parte) { return t.find(parte) != std::string::npos; }

TEST(ProcNFe, TextosProntosDaoODeclaracaoUmaVezORaizANFeEOProtocolo) {
  TProcNFe p;
  p.Versao = "4.00";
  p.XML_NFe = NFeAssinada();
  p.XML_prot = Protocolo(kChave, "135240000000001");
  ASSERT_TRUE(p.GerarXML()) << Alertas(p);
  const std::string& xml = p.Gerador().ArquivoFormatoXML;
  const std::string nfe = NFeAssinada().substr(NFeAssinada().find("<NFe "));
  // The whole text is compared: the note's own declaration is gone, one stands in front of
  // nfeProc, and note and protocol follow unchanged with nothing between them.
  EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                 "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + nfe + p.XML_prot + "</nfeProc>");
}

TEST(ProcNFe, ProtocoloDeOutraChaveERecusado) {
  TProcNFe p;
  p.Versao = "4.00";
  // Set beforehand to show that a refused call leaves the writer's earlier text alone.
  p.Gerador().ArquivoFormatoXML = "anterior";
  p.XML_NFe = NFeAssinada();
  p.XML_prot = Protocolo(kOutraChave, "135240000000001");
  EXPECT_FALSE(p.GerarXML());
  EXPECT_TRUE(Contem(Alertas(p), "Protocolo de outra NF-e")) << Alertas(p);
  EXPECT_EQ(p.Gerador().ArquivoFormatoXML, "anterior");
}

// Offsets by state, as the engine's time-zone setting gives them, for the tests that need them.
struct FusoPorUF {
  FusoPorUF() { dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN); }
  // Runs also when an ASSERT leaves the test early, so the global setting does not leak into later
  // tests. It sets tzSistema, not whatever mode was in force before.
  ~FusoPorUF() { dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzSistema); }
};

TEST(ProcNFe, ProtocoloDosCamposEscapadoComIdEFusoPorVersao) {
  FusoPorUF fuso;
  struct Caso {
    std::string versao, verAplic, nProt, id, dhRecbto;
  };
  // The second case shows that a number already starting with ID gets no second prefix. The AM
  // cases use the same SP note, yet 3.10 expects -04:00: the state comes from the start of
  // verAplic, and from the key only for an SV authority.
  const Caso casos[] = {
      {"4.00", "SP_NFE_PL009_V4", "135240000000001", "ID135240000000001", "2024-05-17T10:31:00-03:00"},
      {"4.00", "SP_NFE_PL009_V4", "ID135240000000001", "ID135240000000001", "2024-05-17T10:31:00-03:00"},
      // A contingency authority ("SV..."): the state is the key's (35, SP), not "SV".
      {"4.00", "SVRS202401", "135240000000001", "ID135240000000001", "2024-05-17T10:31:00-03:00"},
      {"2.00", "AM_NFE", "135240000000001", "ID135240000000001", "2024-05-17T10:31:00</dhRecbto>"},
      {"3.10", "AM_NFE", "135240000000001", "ID135240000000001", "2024-05-17T10:31:00-04:00"},
  };
  for (const Caso& c : casos) {
    TProcNFe p;
    p.Versao = c.versao;
    p.PathNFe = Gravar("nfe.xml", NFeAssinada());
    p.verAplic = c.verAplic;
    p.nProt = c.nProt;
    p.dhRecbto = dfe::EncodeDateTime(2024, 5, 17, 10, 31, 0);
    p.cStat = 100;
    // Markup characters go in raw, since escaping is the writer's task: <sem> has to come out as
    // &lt;sem&gt;.
    p.xMotivo = "Autorizado <sem> & ressalvas";
    p.xMsg = "Aviso \"importante\"";
    ASSERT_TRUE(p.GerarXML()) << Alertas(p);
    const std::string& xml = p.Gerador().ArquivoFormatoXML;
    EXPECT_TRUE(Contem(xml, "<infProt Id=\"" + c.id + "\">")) << xml;
    // For version 2.00 the expected text includes the closing tag right after the seconds, which
    // proves that no offset was written.
    EXPECT_TRUE(Contem(xml, "<dhRecbto>" + c.dhRecbto)) << xml;
    // No key was set on p, so this one can only come from the note's file.
    EXPECT_TRUE(Contem(xml, std::string("<chNFe>") + kChave + "</chNFe>"));
    EXPECT_TRUE(Contem(xml, "<xMotivo>Autorizado &lt;sem&gt; &amp; ressalvas</xMotivo>")) << xml;
    EXPECT_TRUE(Contem(xml, "<xMsg>Aviso &quot;importante&quot;</xMsg>")) << xml;
  }
}

TEST(ProcNFe, RespostaDoReciboTomaSoOProtocoloDaChave) {
  // The note's protocol stands in the middle, so taking either the first or the last one would
  // fail. The batch's own cStat 104 differs from the 100 inside each protocol.
  const std::string resposta = "<retConsReciNFe versao=\"4.00\"><cStat>104</cStat>" +
                               Protocolo("35240511222333000181550010000043221123456781", "111111111111111") +
                               Protocolo(kChave, "222222222222222") +
                               Protocolo("35240511222333000181550010000043231123456783", "333333333333333") +
                               "</retConsReciNFe>";
  TProcNFe p;
  p.Versao = "4.00";
  p.PathNFe = Gravar("nfe-recibo.xml", NFeAssinada());
  p.PathRetConsReciNFe = Gravar("recibo.xml", resposta);
  ASSERT_TRUE(p.GerarXML()) << Alertas(p);
  // GerarXML also writes the number it found back into the object.
  EXPECT_EQ(p.nProt, "222222222222222");
  EXPECT_TRUE(Contem(p.Gerador().ArquivoFormatoXML, Protocolo(kChave, "222222222222222")));

  // A protocol number already set does not make the first protocol (another key) the answer.
  TProcNFe q;
  q.Versao = "4.00";
  q.nProt = "999";
  q.PathNFe = p.PathNFe;
  q.PathRetConsReciNFe = Gravar("recibo-outra.xml", "<retConsReciNFe>" + Protocolo(kOutraChave, "1") + "</retConsReciNFe>");
  EXPECT_FALSE(q.GerarXML());
  // The alert concerns the protocol number even though q.nProt held 999 when the call began.
  EXPECT_TRUE(Contem(Alertas(q), "Número do protocolo")) << Alertas(q);
}

TEST(ProcNFe, RespostaDaConsultaDeNotaCanceladaUsaOCancelamento) {
  // Two numbers compete here: 135240000000001 of the authorisation and 135240000000099 of the
  // cancellation. The status 101, its reason and the key stand outside both blocks.
  const std::string resposta =
      std::string("<retConsSitNFe versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP_NFE</verAplic><cStat>101</cStat>") +
      "<xMotivo>Cancelamento de NF-e homologado &amp; ok</xMotivo><chNFe>" + kChave + "</chNFe>" +
      "<protNFe><infProt><dhRecbto>2024-05-17T10:31:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
      "<digVal>AAEC</digVal></infProt></protNFe>"
      "<retCancNFe><infCanc><dhRecbto>2024-05-18T09:00:00-03:00</dhRecbto><nProt>135240000000099</nProt>"
      "</infCanc></retCancNFe></retConsSitNFe>";
  TProcNFe p;
  p.Versao = "4.00";
  p.PathNFe = Gravar("nfe-sit.xml", NFeAssinada());
  p.PathRetConsSitNFe = Gravar("sit.xml", resposta);
  ASSERT_TRUE(p.GerarXML()) << Alertas(p);
  const std::string& xml = p.Gerador().ArquivoFormatoXML;
  // Id, date and number come from the cancellation, while tpAmb, verAplic, cStat and xMotivo come
  // from the answer's top level.
  EXPECT_TRUE(Contem(xml, "<infProt Id=\"ID135240000000099\"><tpAmb>1</tpAmb><verAplic>SP_NFE</verAplic>")) << xml;
  EXPECT_TRUE(Contem(xml, "<dhRecbto>2024-05-18T09:00:00-03:00</dhRecbto><nProt>135240000000099</nProt>")) << xml;
  // The ampersand has to appear escaped once; escaping the answer's raw text again would give
  // &amp;amp;.
  EXPECT_TRUE(Contem(xml, "<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado &amp; ok</xMotivo>")) << xml;

  // The same answer for another NF-e is refused.
  TProcNFe q;
  q.Versao = "4.00";
  std::string outra = NFeAssinada();
  // Replaces the first occurrence of the key only; 44 is the length of both keys.
  outra.replace(outra.find(kChave), 44, kOutraChave);
  q.PathNFe = Gravar("nfe-sit-outra.xml", outra);
  q.PathRetConsSitNFe = p.PathRetConsSitNFe;
  EXPECT_FALSE(q.GerarXML());
}

TEST(ProcNFe, NadaInformadoDaTresAlertas) {
  TProcNFe p;
  // One call reports all three gaps, so the checks do not stop at the first one.
  EXPECT_FALSE(p.GerarXML());
  const std::string a = Alertas(p);
  EXPECT_TRUE(Contem(a, "ID:XR04")) << a;
  EXPECT_TRUE(Contem(a, "ID:XR01")) << a;
  EXPECT_TRUE(Contem(a, "ID:XR06")) << a;

  TProcNFe q;
  q.PathNFe = Gravar("nfe-so.xml", NFeAssinada());
  // Both answer files exist and can be read but hold no protocol; their presence alone must not
  // count as success.
  q.PathRetConsReciNFe = Gravar("r.xml", "x");
  q.PathRetConsSitNFe = Gravar("s.xml", "x");
  EXPECT_FALSE(q.GerarXML()) << "an nfeProc without protocol is no success";
}

TEST(ProcNFe, AssignCopiaOsValoresENaoOEscritor) {
  TProcNFe a;
  a.nProt = "1";
  a.XML_prot = "<protNFe/>";
  a.Gerador().ArquivoFormatoXML = "x";
  TProcNFe b;
  b.Assign(a);
  EXPECT_EQ(b.nProt, "1");
  EXPECT_EQ(b.XML_prot, "<protNFe/>");
  // b has generated nothing itself, so an empty text here shows that Assign left the source's
  // output behind.
  EXPECT_EQ(b.Gerador().ArquivoFormatoXML, "");
}

}  // namespace nfe::testes_procnfe
