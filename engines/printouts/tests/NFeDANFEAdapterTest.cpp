/*
 * Checks the adapter that lets the NF-e component print through a printout object. SetDANFE on the
 * component links both ways: the component reaches the printout through the adapter, and the
 * printout gets the component as its source of notes. Printing then starts from the component's
 * own list. Clearing the link or destroying the adapter must undo both directions.
 */
#include "engines/printouts/NFeDANFEAdapter.h"

#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/NFeDANFCePdf.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "engines/printouts/tests/Documentos.h"
#include "platform/text/Documentos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace printouts;

bool ContemTexto(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }

// A component linked to a real printout prints its own documents: the printout is given nothing
// but the link, and finds the notes through the component.
TEST(NFeDANFEAdapterTest, ComponentPrintsItsDocumentsThroughTheLinkedPrintout) {
  struct Caso {
    const char* arquivo;
    bool nfce;
    const char* esperado;
  };
  for (const Caso& caso : {Caso{"nfe55-autorizada.xml", false, "JOSE DA SILVA"},
                           Caso{"nfce65-simples.xml", true, "Consulte pela Chave de Acesso em"}}) {
    SCOPED_TRACE(caso.arquivo);
    QTemporaryDir dir;
    std::unique_ptr<TDFeDANFeReport> relatorio;
    if (caso.nfce)
      relatorio = std::make_unique<TNFeDANFCePdf>();
    else
      relatorio = std::make_unique<TNFeDANFeRL>();
    relatorio->MostraPreview = false;
    relatorio->SetPathPDF(dir.path().toStdString() + "/");
    // The adapter works on the caller's printout, so settings made on relatorio apply to prints
    // started through danfe, and relatorio must outlive it.
    TNFeDANFEAdapter danfe(*relatorio);

    nfe::TMotorNFe c;
    ASSERT_TRUE(c.NotasFiscais().LoadFromFile(std::string(QV_NFE_GOLDEN) + "/" + caso.arquivo));
    c.SetDANFE(&danfe);
    // The cast compares the component as the base type that the printout holds, since a base
    // subobject may have a different address.
    EXPECT_EQ(relatorio->MotorNFe(), static_cast<TNFeImpressaoFonte*>(&c));
    EXPECT_EQ(danfe.TipoDANFE(), relatorio->TipoDANFE());

    c.NotasFiscais().ImprimirPDF();
    const nfe::TNFe& n = c.NotasFiscais()[0].NFe();
    // The path of the written file must read the same through the adapter and directly.
    EXPECT_EQ(danfe.ArquivoPDF(), relatorio->ArquivoPDF());
    const std::string t = teste::TextoPDF(danfe.ArquivoPDF());
    EXPECT_TRUE(ContemTexto(t, "EMPRESA DE TESTE LTDA"));
    EXPECT_TRUE(ContemTexto(t, caso.esperado));
    EXPECT_TRUE(ContemTexto(t, FormatarValor(n.Total.ICMSTot.vNF.ToDouble())));
    // The key is checked only for the NF-e, because a receipt that was never sent prints a notice
    // in its place.
    if (!caso.nfce) {
      EXPECT_TRUE(ContemTexto(t, FormatarChave(qv::text::CaracteresChave(n.infNFe.ID))));
    }

    // Passing null must also clear the source inside the printout, or it would keep pointing at
    // the component after c is destroyed.
    c.SetDANFE(nullptr);
    EXPECT_EQ(relatorio->MotorNFe(), nullptr);
  }
}

// Dropping the printout first must not leave the component pointing at it.
TEST(NFeDANFEAdapterTest, DestroyedAdapterUnlinksItself) {
  // The printout and the component are declared outside the block so that both outlive the adapter
  // and can be inspected after it is gone.
  TNFeDANFeRL relatorio;
  nfe::TMotorNFe c;
  {
    TNFeDANFEAdapter danfe(relatorio);
    c.SetDANFE(&danfe);
    ASSERT_EQ(c.DANFE(), &danfe);
  }
  EXPECT_EQ(c.DANFE(), nullptr);
  EXPECT_EQ(relatorio.MotorNFe(), nullptr);
  // Without a linked printout the request ends in an exception, not in a call through a dead
  // pointer.
  EXPECT_THROW(c.NotasFiscais().ImprimirPDF(), nfe::ENFeException);
}

}  // namespace
