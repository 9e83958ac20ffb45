// The shared frames on kinds of their own, known to no engine: what passes here passes through
// the bases alone, whatever NF-e, CT-e or MDF-e add on top.
#include "engines/core/DFeException.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeDocument.h"
#include "engines/core/dfe/DfeDocumentList.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeReaderFrame.h"
#include "engines/core/dfe/ProcEnvelope.h"
#include "engines/core/dfe/tests/KindDeTeste.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace dfe;

namespace conformidade {

using kindteste::kFamilia;
using kindteste::TesteKind;
using kindteste::TesteOSKind;

const std::string kChave = "35240411222333000181910010000000011123456780";
const std::string kChaveOS = "35240411222333000181920010000000021123456781";

std::string Documento(const std::string& tag, const std::string& chave, const std::string& corpo = "<x>1</x>") {
  return "<" + tag + " xmlns=\"urn:quorvane:teste\"><infTSTe Id=\"TSTe" + chave + "\" versao=\"1.00\">" + corpo +
         "</infTSTe></" + tag + ">";
}

std::string Protocolo(const std::string& chave, const std::string& xMotivo) {
  return "<protTSTe versao=\"1.00\"><infProt><tpAmb>2</tpAmb><chTSTe>" + chave +
         "</chTSTe><dhRecbto>2024-04-10T10:20:30-03:00</dhRecbto><nProt>135240000000001</nProt><cStat>100</cStat>"
         "<xMotivo>" + xMotivo + "</xMotivo></infProt></protTSTe>";
}

class Lista;

// A document of the family as little as a kind needs: its text, its key and its protocol.
class Doc : public DfeDocument {
 public:
  explicit Doc(Lista& lista) : lista_(lista) {}
  const DfeKind& Kind() const override { return *kind_; }
  std::string IdDocumento() const override { return id_; }
  int cStat() const override { return protocolo_ ? protocolo_->cStat : 0; }
  void AssumirKind(const DfeKind& k) { kind_ = &k; }

  bool LerXML(const std::string& xml) {
    SetXMLOriginal(xml);
    const DfeReaderFrame quadro(*kind_, XMLOriginal());
    id_ = quadro.Id();
    protocolo_ = quadro.Protocolo();
    return true;
  }
  bool GravarXML(const std::string& nome, const std::string& pasta) {
    SetNomeArq(CalcularNomeArquivoCompleto(nome, pasta));
    qv::text::GravaArquivo(NomeArq(), XMLOriginal());
    return true;
  }
  void GerarXML() {}
  const std::optional<DfeProtocoloLido>& Protocolo() const { return protocolo_; }

 protected:
  std::string PastaPadrao() override;

 private:
  Lista& lista_;
  const DfeKind* kind_ = &TesteKind;
  std::string id_;
  std::optional<DfeProtocoloLido> protocolo_;
};

class Lista : public DfeDocumentList<Lista, Doc, EDFeException> {
 public:
  explicit Lista(std::string pasta) : DfeDocumentList(kFamilia), pasta_(std::move(pasta)) {}
  std::string pasta_;
};

std::string Doc::PastaPadrao() { return lista_.pasta_; }

std::string PastaTemporaria() {
  const auto p = std::filesystem::temp_directory_path() / ("qv-dfe-conformidade-" + std::to_string(::getpid()));
  std::filesystem::create_directories(p);
  return p.string();
}

}  // namespace conformidade

using namespace conformidade;

// A plain document, a processed one and one of the family's second kind in one text come out as
// three documents, each of its own kind; markup in a comment or CDATA is no document.
TEST(DfeConformidade, OneTextManyDocumentsEachOfItsKind) {
  const std::string texto = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + Documento("TSTe", kChave) +
                            "<!-- <TSTe> comentado --><tsteProc versao=\"1.00\" xmlns=\"urn:quorvane:teste\">" +
                            Documento("TSTe", kChave, "<x><![CDATA[</TSTe>]]></x>") +
                            Protocolo(kChave, "Autorizado o uso") + "</tsteProc>\n" + Documento("TSTeOS", kChaveOS);
  Lista lista(PastaTemporaria());
  ASSERT_TRUE(lista.LoadFromString(texto));
  ASSERT_EQ(lista.Count(), 3);
  EXPECT_EQ(&lista[0].Kind(), &TesteKind);
  EXPECT_EQ(&lista[1].Kind(), &TesteKind);
  EXPECT_EQ(&lista[2].Kind(), &TesteOSKind);
  EXPECT_EQ(lista[0].NumID(), kChave);
  EXPECT_EQ(lista[2].NumID(), kChaveOS);
  EXPECT_FALSE(lista[0].Confirmada());
  EXPECT_TRUE(lista[1].Confirmada());
  EXPECT_TRUE(lista[1].XMLOriginal().starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><tsteProc"));
  EXPECT_TRUE(lista[1].XMLOriginal().ends_with("</tsteProc>"));

  // Each document goes to a file of its own, under one name or under its key.
  const std::string pasta = PastaTemporaria();
  ASSERT_TRUE(lista.GravarXML(pasta + "/lote.xml"));
  for (const char* nome : {"lote.xml", "lote-2.xml", "lote-3.xml"})
    EXPECT_TRUE(std::filesystem::exists(pasta + "/" + nome)) << nome;
  ASSERT_TRUE(lista.GravarXML());
  EXPECT_EQ(lista[2].NomeArq(), pasta + "/" + kChaveOS + "-tste.xml");
  EXPECT_TRUE(std::filesystem::exists(lista[2].NomeArq()));
  std::filesystem::remove_all(pasta);

  EXPECT_THROW(lista.LoadFromFile(pasta + "/nao-existe.xml"), EDFeException);

  // Two documents inside one processed envelope are two documents, not one processed.
  Lista duas(pasta);
  ASSERT_TRUE(duas.LoadFromString("<tsteProc>" + Documento("TSTe", kChave) + Documento("TSTe", kChaveOS) +
                                  Protocolo(kChave, "x") + "</tsteProc>"));
  ASSERT_EQ(duas.Count(), 2);
  EXPECT_EQ(duas[1].NumID(), kChaveOS);
  EXPECT_FALSE(duas[0].Confirmada());
}

// The document is cut out of a larger text byte for byte and wrapped with its protocol; a
// protocol of another key is refused.
TEST(DfeConformidade, EnvelopeCutAndWrap) {
  const std::string doc = Documento("TSTe", kChave, "<x>a  b</x>\r\n<y/>");
  const std::string prot = Protocolo(kChave, "Autorizado o uso");
  TGerador g;
  ASSERT_TRUE(ProcEnvelope::Gerar(TesteKind, "<lote><idLote>1</idLote>" + doc + "</lote>", prot, "1.00", g));
  EXPECT_EQ(g.ArquivoFormatoXML, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tsteProc versao=\"1.00\" "
                                 "xmlns=\"urn:quorvane:teste\">" + doc + prot + "</tsteProc>");

  TGerador outro;
  EXPECT_FALSE(ProcEnvelope::Gerar(TesteKind, doc, Protocolo(kChaveOS, "x"), "1.00", outro));
  ASSERT_EQ(outro.ListaDeAlertas.size(), 1u);
  EXPECT_NE(outro.ListaDeAlertas[0].find("Protocolo de outra TST-e"), std::string::npos) << outro.ListaDeAlertas[0];
  TGerador vazio;
  EXPECT_FALSE(ProcEnvelope::Gerar(TesteKind, "<lote/>", prot, "1.00", vazio));
  EXPECT_NE(vazio.ListaDeAlertas.at(0).find("TST-e não encontrada no XML"), std::string::npos);
}

// An answer's xMotivo holding escaped "&" and "<" stays escaped in the processed file, which
// parses, and reads back decoded once.
TEST(DfeConformidade, EscapedTextInTheProtocolKeepsTheFileWellFormed) {
  const std::string motivo = "Autorizado &amp; conferido &lt;lote 1&gt; &amp;lt;";
  TGerador g;
  ASSERT_TRUE(ProcEnvelope::Gerar(TesteKind, Documento("TSTe", kChave), Protocolo(kChave, motivo), "1.00", g));
  const DfeXmlTree arvore(g.ArquivoFormatoXML);
  ASSERT_TRUE(arvore) << g.ArquivoFormatoXML;
  Lista lista(PastaTemporaria());
  ASSERT_TRUE(lista.LoadFromString(g.ArquivoFormatoXML));
  ASSERT_EQ(lista.Count(), 1);
  ASSERT_TRUE(lista[0].Protocolo());
  EXPECT_EQ(lista[0].Protocolo()->xMotivo, "Autorizado & conferido <lote 1> &lt;");
  std::filesystem::remove_all(PastaTemporaria());
}

TEST(DfeConformidade, ReaderFrameChecksAndLooksUp) {
  struct Caso {
    std::string texto;
    const char* mensagem;
  };
  const Caso casos[] = {
      // A text that is no XML is said so, naming the document, not reported as a document without its key.
      {"isto não é XML", "O documento TST-e não é um XML válido: esperada uma marca de abertura, '<' não encontrado."},
      {"<TSTe><infTSTe versao=\"1.00\"/></TSTe>", "Não encontrei o atributo: Id"},
      {"<TSTe><infTSTe Id=\"TSTe" + kChave + "\" versao=\"um\"/></TSTe>", "Não encontrei o atributo: versao"},
      // A document type is refused before anything is read from it, so no declared entity is ever expanded.
      {"<!DOCTYPE TSTe [<!ENTITY e \"x\">]>" + Documento("TSTe", kChave, "<x>&e;</x>"),
       "O documento TST-e traz uma declaração de tipo de documento (DOCTYPE), que não se aceita num XML recebido: "
       "nenhuma entidade é declarada nem expandida."},
  };
  for (const auto& [texto, mensagem] : casos) {
    try {
      DfeReaderFrame quadro(TesteKind, texto);
      ADD_FAILURE() << texto;
    } catch (const EDFeException& e) {
      EXPECT_STREQ(e.what(), mensagem) << texto;
    }
  }

  // Inside a SOAP answer; by path a group of another parent is never taken.
  const std::string corpo = "<modal><seg><resp>MODAL</resp></seg></modal><norm><seg><resp>NORMAL</resp></seg></norm>";
  const DfeReaderFrame quadro(TesteKind, "<soap><body>" + Documento("TSTe", kChave, corpo) + "</body></soap>x");
  EXPECT_EQ(quadro.Chave(), kChave);
  EXPECT_DOUBLE_EQ(quadro.Versao(), 1.00);
  EXPECT_EQ(quadro.Inf().g("seg").s("resp"), "MODAL");
  EXPECT_EQ(quadro.Inf().caminho("norm/seg").s("resp"), "NORMAL");
  EXPECT_FALSE(quadro.Inf().caminho("seg"));
  EXPECT_FALSE(quadro.Protocolo());
}
