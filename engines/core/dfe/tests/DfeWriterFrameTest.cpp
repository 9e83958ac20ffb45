// The writer frame on a kind of its own: key written back, wrapper, root, signed group,
// supplement and protocol in their places, the protocol's values escaped.
#include "engines/core/dfe/DfeWriterFrame.h"

#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeReaderFrame.h"
#include "engines/core/dfe/tests/KindDeTeste.h"
#include "engines/core/ssl/Signature.h"

#include <gtest/gtest.h>

#include <string>

namespace escrita {

constexpr const dfe::DfeKind& EscritaKind = kindteste::TesteKind;

// 44 digits: the last, 0, is the check digit that comes back as cDV, and the eight before it,
// 12345678, come back as codigo. The model digits, 91, are those of the test kind.
const std::string kChaveEscrita = "35240411222333000181910010000000011123456780";

}  // namespace escrita

using namespace escrita;

TEST(DfeWriterFrame, KeyFramePlacesAndEscapedProtocol) {
  dfe::TGerador g;
  dfe::DfeWriterFrame quadro(EscritaKind, g);
  const dfe::DfeChaveEscrita chave = quadro.Chave(kChaveEscrita);
  EXPECT_EQ(chave.id, "TSTe" + kChaveEscrita);
  EXPECT_TRUE(chave.completa);
  EXPECT_EQ(chave.cDV, 0);
  EXPECT_EQ(chave.codigo, 12345678);
  // A key of the wrong length is reported through completa, not by an exception.
  EXPECT_FALSE(quadro.Chave("123").completa);

  // Fields left unset, such as verAplic and digVal, are still written as empty elements, and with
  // no message set none is written.
  const std::string prot = quadro.Protocolo(
      "4.00", {.tpAmb = "2", .chave = kChaveEscrita, .nProt = "1", .cStat = 100, .xMotivo = "Autorizado & <ok>"});
  EXPECT_EQ(prot, "<protTSTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic></verAplic><chTSTe>" + kChaveEscrita +
                      "</chTSTe><dhRecbto></dhRecbto><nProt>1</nProt><digVal></digVal><cStat>100</cStat>"
                      "<xMotivo>Autorizado &amp; &lt;ok&gt;</xMotivo></infProt></protTSTe>");

  for (const bool processado : {false, true}) {
    g.ArquivoFormatoXML.clear();
    // The first callback fills the signed group, the second follows it inside the root, and the
    // last comes after the root inside the wrapper. The protocol callback is passed on both
    // rounds, but its text appears only when processado is true.
    quadro.Escrever(
        "4.00", chave.id, processado, [&] { g.wTexto("<x>1</x>"); }, [&] { g.wTexto("<infTSTeSupl/>"); },
        [] {}, [&] { g.wTexto(prot); });
    const std::string doc = "<TSTe xmlns=\"urn:quorvane:teste\"><infTSTe versao=\"4.00\" Id=\"" + chave.id +
                            "\"><x>1</x></infTSTe><infTSTeSupl/></TSTe>";
    EXPECT_EQ(g.ArquivoFormatoXML,
              processado ? "<tsteProc versao=\"4.00\" xmlns=\"urn:quorvane:teste\">" + doc + prot + "</tsteProc>" : doc);
    // What the writer frame writes the reader frame reads back.
    const dfe::DfeReaderFrame lido(EscritaKind, g.ArquivoFormatoXML);
    EXPECT_EQ(lido.Chave(), kChaveEscrita);
    // An assertion, since the value is dereferenced below and an empty optional must not be.
    ASSERT_EQ(lido.Protocolo().has_value(), processado);
    if (processado) {
      EXPECT_EQ(lido.Protocolo()->xMotivo, "Autorizado & <ok>");
    }
  }

  // A kind whose message stands in a group of its own beside infProt, written and read there.
  constexpr dfe::DfeKind comGrupo = [] {
    // A copy with one field changed, so any difference in the output comes from protMsgGroup
    // alone.
    dfe::DfeKind k = kindteste::TesteKind;
    k.protMsgGroup = "infFisco";
    return k;
  }();
  dfe::TGerador gm;
  dfe::DfeWriterFrame comMensagem(comGrupo, gm);
  const std::string protFisco = comMensagem.Protocolo(
      "3.00", {.tpAmb = "2", .chave = kChaveEscrita, .nProt = "1", .cStat = 100, .xMotivo = "Ok", .cMsg = 7, .xMsg = "A & B"});
  EXPECT_TRUE(protFisco.ends_with("<xMotivo>Ok</xMotivo></infProt><infFisco><cMsg>7</cMsg><xMsg>A &amp; B</xMsg>"
                                  "</infFisco></protTSTe>"))
      << protFisco;
  comMensagem.Escrever("3.00", chave.id, true, [&] { gm.wTexto("<x>1</x>"); }, [] {}, [] {}, [&] { gm.wTexto(protFisco); });
  // The reader gets the same kind as the writer, whose protMsgGroup names the element that holds
  // the message.
  const dfe::DfeReaderFrame lidoFisco(comGrupo, gm.ArquivoFormatoXML);
  ASSERT_TRUE(lidoFisco.Protocolo().has_value());
  EXPECT_EQ(lidoFisco.Protocolo()->cMsg, 7);
  EXPECT_EQ(lidoFisco.Protocolo()->xMsg, "A & B");

  // The signature block only as the setting says.
  dfe::TSignature vazia;
  // With an empty signature, the settings "only if signed" and "never" return false; "only for
  // unsigned" returns true, writes the block and sets the signature's URI to "#" plus the
  // document's id.
  EXPECT_FALSE(quadro.Assinatura(dfeConversao::taSomenteSeAssinada, vazia, chave.id));
  EXPECT_FALSE(quadro.Assinatura(dfeConversao::taNunca, vazia, chave.id));
  // Cleared so that the "<Signature" found below can only come from the next call.
  g.ArquivoFormatoXML.clear();
  EXPECT_TRUE(quadro.Assinatura(dfeConversao::taSomenteParaNaoAssinada, vazia, chave.id));
  EXPECT_EQ(vazia.URI, "#TSTe" + kChaveEscrita);
  EXPECT_NE(g.ArquivoFormatoXML.find("<Signature"), std::string::npos);
}
