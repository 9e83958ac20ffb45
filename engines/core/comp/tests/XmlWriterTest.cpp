/*
 * Drives the XML writer and reader through small subclasses that supply their overrides. The
 * writer test builds one tree field by field, then compares the alert list and the serialised text
 * as whole values, so an alert too many fails it as surely as a missing one.
 */
#include "engines/core/comp/XmlWriter.h"

#include "engines/core/comp/XmlReader.h"

#include <gtest/gtest.h>

namespace xmlwritertest {

class TEscritor : public TXmlWriter {
 public:
  bool GerarXml() override { return ListaDeAlertas.empty(); }
  std::string ObterNomeArquivo() override { return "x.xml"; }
  TDFeXmlWriterOptions& Op() { return Opcoes(); }

 protected:
  std::unique_ptr<TDFeXmlWriterOptions> CriarOpcoes() override { return std::make_unique<TDFeXmlWriterOptions>(); }
};

class TLeitorTeste : public TXmlReader {
 public:
  bool LerXml() override {
    Document().LoadFromXml(Arquivo);
    return true;
  }
};

}  // namespace xmlwritertest
using namespace xmlwritertest;
using namespace XmlBase;

TEST(XmlWriter, FieldsAlertsAndSerialisation) {
  using enum TTipoCampo;
  TEscritor w;
  w.Op().FormatoAlerta = "%ID%/%TAG% %MSG%";
  auto raiz = w.CriarElemento("Raiz");
  // Taken before the move, because `raiz` gives up the node while the later appends still need it.
  TXmlNode* r = raiz.get();
  w.Document().SetRoot(std::move(raiz));

  // The sixth argument decides what happens to an empty value: 1 keeps the element and raises an
  // alert, 0 yields nullptr silently, and -1 yields nullptr even for the filled "x".
  r->AppendChild(w.AdicionarCampo(tcStr, "1", "Vazio", 1, 10, 1, dfe::Variant("")));
  EXPECT_EQ(w.AdicionarCampo(tcStr, "2", "Opcional", 1, 10, 0, dfe::Variant("")), nullptr);
  EXPECT_EQ(w.AdicionarCampo(tcStr, "3", "Nada", 1, 10, -1, dfe::Variant("x")), nullptr);
  // One character under a minimum of 2 raises no alert, while "ab" under a minimum of 3 does.
  r->AppendChild(w.AdicionarCampo(tcStr, "4", "Um", 2, 10, 1, dfe::Variant("a")));
  r->AppendChild(w.AdicionarCampo(tcStr, "5", "Dois", 3, 10, 1, dfe::Variant("ab")));
  r->AppendChild(w.AdicionarCampo(tcDe7, "6", "Dec", 1, 15, 1, dfe::Variant(1.5)));
  // Accents are dropped, double spaces become one and markup is escaped.
  r->AppendChild(w.AdicionarCampo(tcStr, "7", "Texto", 1, 60, 1, dfe::Variant("Ação  &  <teste>")));
  r->AppendChild(w.AdicionarCampo(tcInt, "8", "Num", 3, 5, 1, dfe::Variant(7)));
  r->AppendChild(w.AdicionarCampo(tcStr, "9", "Attr", 1, 5, 1, dfe::Variant("v"), "", true, "tipo=\"x\""));

  EXPECT_EQ(w.ListaDeAlertas,
            (std::vector<std::string>{"1/Vazio Nenhum valor informado",
                                      "5/Dois Tamanho menor que o mínimo permitido [ab]"}));
  EXPECT_EQ(w.Document().Xml(),
            "<Raiz><Vazio></Vazio><Um>a</Um><Dois>ab</Dois><Dec>1.5000000</Dec><Texto>Acao &amp; &lt;teste&gt;"
            "</Texto><Num>007</Num><Attr tipo=\"x\">v</Attr></Raiz>\n");

  TEscritor p;
  p.PrefixoPadrao = "ns2";
  EXPECT_EQ(p.CriarElemento("Numero")->Name(), "ns2:Numero");
}

TEST(XmlReader, CNPJOrCPF) {
  TLeitorTeste l;
  // The CNPJ is present but empty, so the CPF must be returned.
  l.Arquivo = "<t><CNPJ></CNPJ><CPF>12345678909</CPF></t>";
  ASSERT_TRUE(l.LerXml());
  EXPECT_EQ(l.ObterCNPJCPF(l.Document().Root()), "12345678909");
}
