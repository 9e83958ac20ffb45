/*
 * Tests the consumer receipt in two ways. Some checks print a PDF and read back its text and QR
 * code; others call MontarVenda and look up bands and elements by name, which reaches heights and
 * missing parts that text cannot show. The fixture supplies a printout writing to a temporary
 * folder, and Documento supplies the notes. Options set on the printout stay in force until the
 * test ends, so the order of steps within a test matters.
 */
#include "engines/printouts/NFeDANFCePdf.h"

#include "engines/printouts/Formatacao.h"
#include "engines/printouts/tests/Documentos.h"
#include "platform/report/ReportRenderer.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace printouts;
using teste::Chave;
using teste::Documento;
using teste::TextoPDF;

// Each test gets its own printout and folder, and the folder is removed with the fixture. Preview
// is turned off so that no test waits for a window.
class DANFCeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    danfce.MostraPreview = false;
    danfce.SetPathPDF(dir.path().toStdString() + "/");
  }
  bool Contem(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }
  QTemporaryDir dir;
  TNFeDANFCePdf danfce;
};

TEST_F(DANFCeTest, SaleReceiptPdfWithExactQrText) {
  auto n = Documento(65, 2);
  // The discount goes on the item and on the total, because changing one does not update the other
  // in the note.
  n->Det[0].Prod.vDesc = nfe::Currency::FromInt(1);
  n->Total.ICMSTot.vDesc = nfe::Currency::FromInt(1);
  danfce.ImprimirDANFEPDF(n.get());
  // With no name set, the file is named after the key.
  EXPECT_EQ(QFileInfo(QString::fromStdString(danfce.ArquivoPDF())).fileName().toStdString(), Chave(*n) + "-nfe.pdf");
  const std::string t = TextoPDF(danfce.ArquivoPDF());
  for (const char* s : {"DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR", "CNPJ: 11.222.333/0001-81",
                        "QTD. TOTAL DE ITENS", "VALOR TOTAL R$", "200,50", "FORMA DE PAGAMENTO", "Troco R$", "9,75",
                        "Desconto", "-1,00", "Valor Líquido", "CONSUMIDOR NÃO IDENTIFICADO", "NFC-e nº 000004321",
                        "Série 001", "Protocolo de Autorização: 135240000012345", "Consulte pela Chave de Acesso em",
                        "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 24,68"})
    EXPECT_TRUE(Contem(t, s)) << s;
  EXPECT_TRUE(Contem(t, FormatarChave(Chave(*n))));
  const std::string codigos = teste::CodigosPDF(danfce.ArquivoPDF(), "danfce");
  EXPECT_TRUE(Contem(codigos, "QR-Code:" + n->infNFeSupl.qrCode)) << codigos;
  // Builds the report without writing a file, so the QR element can be compared with the note
  // before any rendering.
  const report::Report r = danfce.MontarVenda(*n, false);
  EXPECT_EQ(r.Find("imgQRCode")->text, n->infNFeSupl.qrCode);
  EXPECT_TRUE(report::RenderImages(r, 150).front().save(teste::Artefatos() + "/danfce.png"));
}

TEST_F(DANFCeTest, SummaryCancellationAndStatusTexts) {
  auto n = Documento(65, 3);
  danfce.ImprimeItens = false;
  // The second argument asks for the summary form: the legend and item bands disappear while the
  // payments stay.
  report::Report r = danfce.MontarVenda(*n, !danfce.ImprimeItens);
  EXPECT_FALSE(r.FindBand("rlbLegenda"));
  EXPECT_FALSE(r.FindBand("rlbDetItem"));
  EXPECT_TRUE(r.FindBand("rlbPagamento"));

  // No protocol and no status make the note unsent. What the receipt then says depends on tpEmis:
  // offline issue prints the contingency notice and the company copy mark, normal issue prints the
  // not-sent text in place of the key.
  n->procNFe().nProt.clear();
  n->procNFe().cStat = 0;
  n->Ide.tpEmis = teOffLine;
  r = danfce.MontarVenda(*n, false);
  EXPECT_NE(r.Find("lMsgContingencia")->text.find("EMITIDA EM CONTINGÊNCIA\nPendente de Autorização"), std::string::npos);
  EXPECT_NE(r.Find("lNumeroSerie")->text.find(" Via Empresa"), std::string::npos);
  EXPECT_FALSE(r.Find("lProtocolo"));
  n->Ide.tpEmis = teNormal;
  r = danfce.MontarVenda(*n, false);
  EXPECT_EQ(r.Find("lChaveDeAcesso")->text, "NFC-E NÃO ENVIADA PARA SEFAZ");

  auto c = Documento(65, 1);
  c->Dest.CNPJCPF = "12345678909";
  c->Dest.xNome = "MARIA";
  // A cancelled print has its own file ending, "-cancelado-nfe.pdf", so it does not replace the
  // sale receipt of the same key.
  danfce.Cancelada = true;
  danfce.ImprimirEVENTOPDF(c.get());
  EXPECT_EQ(QFileInfo(QString::fromStdString(danfce.ArquivoPDF())).fileName().toStdString(),
            Chave(*c) + "-cancelado-nfe.pdf");
  const std::string t = TextoPDF(danfce.ArquivoPDF());
  for (const char* s : {"DOCUMENTO CANCELADO", "NFC-e CANCELADA", "CONSUMIDOR CPF: 123.456.789-09 MARIA",
                        "Consulta via leitor de QR Code"})
    EXPECT_TRUE(Contem(t, s)) << s;
  EXPECT_TRUE(Contem(teste::CodigosPDF(danfce.ArquivoPDF(), "danfce-cancelada"), "QR-Code:" + c->infNFeSupl.qrCode));
}

TEST_F(DANFCeTest, ItemLinesAndAdjustments) {
  auto n = Documento(65, 1);
  auto& p = n->Det[0].Prod;
  p.qCom = nfe::Currency::FromInt(2);
  p.vUnCom = 5;
  p.vProd = nfe::Currency::FromInt(10);
  p.vDesc = nfe::Currency::FromInt(1);
  p.vFrete = nfe::Currency::FromInt(2);
  // The printout's own change amount is used when the note has zero, hence 3,50 below.
  danfce.vTroco = nfe::Currency::FromDouble(3.5);
  n->pag.vTroco = nfe::Currency::FromInt(0);
  report::Report r = danfce.MontarVenda(*n, false);
  EXPECT_NE(r.Find("mLinhaTotalItem")->text.find("2"), std::string::npos);
  EXPECT_NE(r.Find("mLinhaTotalItem")->text.find("UN X 5,00"), std::string::npos);
  EXPECT_EQ(r.FindBand("rlbDescItem")->height, 12);  // the freight band carries the net value
  // Net value of the item: 10 - 1 discount + 2 freight = 11.
  EXPECT_EQ(r.Find("lFreteItemValLiq")->text, "11,00");
  EXPECT_EQ(r.Find("lTroco")->text, "3,50");
  // In one-line mode quantity, unit price and total join the description in mLinhaItem, and the
  // separate totals element is no longer created.
  danfce.SetImprimeEmUmaLinha(true);
  r = danfce.MontarVenda(*n, false);
  EXPECT_FALSE(r.Find("mLinhaTotalItem"));
  EXPECT_NE(r.Find("mLinhaItem")->text.find(" X 5,00 10,00"), std::string::npos);
}

TEST_F(DANFCeTest, PaperWidthAndLinkRules) {
  EXPECT_EQ(danfce.LarguraPapelMM(), 80);
  // LarguraBobina is not in millimetres: 200 comes back as 53 mm.
  danfce.LarguraBobina = 200;
  EXPECT_EQ(danfce.LarguraPapelMM(), 53);
  try {
    // Called without a note, the printout has to get its notes from the linked source, and with
    // none linked it must throw. FAIL returns from the test, so a call that does not throw ends it
    // here.
    danfce.ImprimirDANFEPDF();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Componente MotorNFe não atribuído");
  }
  TNFeListaImpressao fonte;
  auto n = Documento(65, 1);
  // Notas takes plain pointers; n keeps ownership and must live until printing is done.
  fonte.Notas = {n.get()};
  danfce.SetMotorNFe(&fonte);
  std::ostringstream s;
  danfce.ImprimirDANFEResumidoPDF(&s);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // stream begins as a PDF.
  EXPECT_EQ(s.str().rfind("%PDF", 0), 0u);
}

}  // namespace
