/*
 * Prints notes loaded from XML and checks that the PDF shows the values that were read. Ler turns
 * a file into a note, the printout writes it to a temporary folder, and the helpers bring back its
 * text and its codes. Expected strings come from the loaded note through the same formatting
 * functions, so the documents can change without editing most checks.
 */
#include "engines/core/Leitor.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeR.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/NFeDANFCePdf.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "engines/printouts/tests/Documentos.h"
#include "platform/text/Documentos.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The NF-e engine's golden documents, read back by its reader and printed.
namespace {

using namespace printouts;

// Reads a file from the golden folder into a new note owned by the caller. The reader fills the
// note it was constructed on, so the note must exist first, and the file must be loaded before
// LerXml.
std::unique_ptr<nfe::TNFe> Ler(const std::string& nome) {
  auto n = std::make_unique<nfe::TNFe>();
  nfe::TNFeR leitor(*n);
  leitor.Leitor().CarregarArquivo(std::string(QV_NFE_GOLDEN) + "/" + nome);
  leitor.LerXml();
  return n;
}

bool Contem(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }

TEST(DocumentosGoldenTest, EveryNFeGoldenDocumentPrintsItsKeyAndValues) {
  QTemporaryDir dir;
  for (const char* nome : {"nfe55-autorizada.xml", "nfe55-icms-normal.xml", "nfe55-icms-simples.xml",
                           "nfe55-icms-monofasico.xml", "nfe55-icms-partilha-repasse.xml"}) {
    SCOPED_TRACE(nome);
    auto n = Ler(nome);
    TNFeDANFeRL danfe;
    danfe.SetPathPDF(dir.path().toStdString() + "/");
    danfe.ImprimirDANFEPDF(n.get());
    // Removes the "NFe" prefix; the 44 characters are required before going on, since the text and
    // bar code checks both depend on the key.
    const std::string chave = qv::text::CaracteresChave(n->infNFe.ID);
    ASSERT_EQ(chave.size(), 44u);
    const std::string t = teste::TextoPDF(danfe.ArquivoPDF());
    EXPECT_TRUE(Contem(t, "EMPRESA DE TESTE LTDA"));
    EXPECT_TRUE(Contem(t, FormatarChave(chave)));
    // Sixteen characters are enough to recognise the product and leave room for a long description
    // to wrap.
    EXPECT_TRUE(Contem(t, n->Det[0].Prod.xProd.substr(0, 16)));
    EXPECT_TRUE(Contem(t, FormatarValor(n->Total.ICMSTot.vNF.ToDouble())));
    // Status 100 means authorised, so the protocol number must appear; with other statuses the
    // page must say that the note was not sent.
    if (n->procNFe().cStat == 100) {
      EXPECT_TRUE(Contem(t, n->procNFe().nProt));
    } else {
      EXPECT_TRUE(Contem(t, "NF-E NÃO ENVIADA PARA SEFAZ"));
    }
    const QString png = "golden-" + QFileInfo(nome).baseName();
    // The bar code holds the key without the spaces that FormatarChave puts in the printed text.
    EXPECT_TRUE(Contem(teste::CodigosPDF(danfe.ArquivoPDF(), png), "CODE-128:" + chave));
  }
}

TEST(DocumentosGoldenTest, NFCeGoldenDocumentPrintsItsExactQrText) {
  QTemporaryDir dir;
  auto n = Ler("nfce65-simples.xml");
  // With an empty text the last check would accept whatever QR code was decoded.
  ASSERT_FALSE(n->infNFeSupl.qrCode.empty());
  TNFeDANFCePdf danfce;
  danfce.SetPathPDF(dir.path().toStdString() + "/");
  danfce.ImprimirDANFEPDF(n.get());
  const std::string t = teste::TextoPDF(danfce.ArquivoPDF());
  // Never sent: the receipt says so in place of the key.
  EXPECT_TRUE(Contem(t, n->procNFe().cStat == 0 ? "NFC-E NÃO ENVIADA PARA SEFAZ" : FormatarChave(qv::text::CaracteresChave(n->infNFe.ID))));
  EXPECT_TRUE(Contem(t, "Consulte pela Chave de Acesso em"));
  EXPECT_TRUE(Contem(teste::CodigosPDF(danfce.ArquivoPDF(), "golden-nfce65"), "QR-Code:" + n->infNFeSupl.qrCode));
}

}  // namespace
