/*
 * Checks how the printout settings reach the print options, margins, target file, logo and fitted
 * texts. Each test calls the static helpers of TDFeReportPdf directly on small elements or a fresh
 * configuration, without drawing a whole document. The file tests work in temporary folders, and
 * Png supplies image bytes where a logo has to load.
 */
#include "engines/printouts/DFeReportPdf.h"

#include "engines/printouts/DFeReport.h"
#include "platform/report/ReportRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace printouts;

// Encodes a small red square in memory, so the logo tests need no image file in the source tree.
std::string Png() {
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes.toStdString();
}

TEST(DFeReportPdfTest, PrintSettings) {
  TDFeReport c;
  c.Impressora = "HP";
  c.SetNumCopias(2);
  report::PrintOptions o;
  TDFeReportPdf::AjustarReport(o, c);
  EXPECT_EQ(o.printer, "HP");
  EXPECT_EQ(o.copies, 2);
  EXPECT_FALSE(o.showDialog);  // preview on: no dialog even with MostraSetup
  c.MostraSetup = true;
  c.MostraPreview = false;
  // Zero copies must pass through as zero and not become one. The printer was left set to "HP"
  // above, yet the options now come back without a printer, because the dialog is to be shown.
  c.SetNumCopias(0);
  report::PrintOptions o2;
  TDFeReportPdf::AjustarReport(o2, c);
  EXPECT_TRUE(o2.showDialog);
  EXPECT_EQ(o2.copies, 0);
  EXPECT_TRUE(o2.printer.empty());

  report::Report r;
  c.SetMargemEsquerda(10);
  TDFeReportPdf::AjustarMargem(r, c);
  EXPECT_DOUBLE_EQ(r.margins.left, 10);
  // Only the left margin was set, so the right one keeps its default.
  EXPECT_DOUBLE_EQ(r.margins.right, 5.1);
}

TEST(DFeReportPdfTest, PdfTargetFile) {
  TDFeReport c;
  try {
    // A blank name has to throw; without an exception, FAIL ends the test here.
    TDFeReportPdf::AjustarFiltroPDF(c, "   ");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Erro ao gerar PDF. Arquivo não informado");
  }
  EXPECT_EQ(TDFeReportPdf::AjustarFiltroPDF(c, "nota.pdf"), TDFeReport::PastaAplicacao() + "nota.pdf");
  QTemporaryDir dir;
  // Neither "a" nor "a/b" exists yet, so the call has to create the whole chain of folders and
  // return the path unchanged.
  const std::string alvo = dir.path().toStdString() + "/a/b/nota.pdf";
  EXPECT_EQ(TDFeReportPdf::AjustarFiltroPDF(c, alvo), alvo);
  EXPECT_TRUE(QDir(dir.path() + "/a/b").exists());
  try {
    // Folders cannot be created under /proc, which makes the failure repeatable whatever user runs
    // the test.
    TDFeReportPdf::AjustarFiltroPDF(c, "/proc/nao/pode/nota.pdf");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Erro ao gerar PDF. Diretório: /proc/nao/pode não pode ser criado");
  }
}

TEST(DFeReportPdfTest, LogoFromFileOrDataOrNothing) {
  report::Element img;
  // CarregarLogo takes either a path or the image's own bytes in the same string. Blank text and a
  // path to nothing answer false and leave the element without data.
  EXPECT_FALSE(TDFeReportPdf::CarregarLogo(img, " "));
  EXPECT_FALSE(TDFeReportPdf::CarregarLogo(img, "/nao/existe/logo.png"));
  EXPECT_TRUE(img.imageData.empty());
  EXPECT_TRUE(TDFeReportPdf::CarregarLogo(img, Png()));
  EXPECT_FALSE(img.imageData.empty());
  QTemporaryDir dir;
  const QString arq = dir.filePath("logo.png");
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromStdString(Png()));
  f.close();
  EXPECT_TRUE(TDFeReportPdf::CarregarLogo(img, arq.toStdString()));
}

TEST(DFeReportPdfTest, FittingLoopsEnd) {
  report::Element memo;
  // Three hundred letters cannot fit a width of 50 at any size, so the shrinking has to stop at
  // its floor of 1 point instead of looping on.
  memo.text = std::string(300, 'W');
  memo.w = 50;
  memo.font.pt = 12;
  TDFeReportPdf::DiminuirFonteSeNecessario(memo, 0);
  EXPECT_DOUBLE_EQ(memo.font.pt, 1);
  memo.text = "ok";
  memo.font.pt = 12;
  TDFeReportPdf::DiminuirFonteSeNecessario(memo, 5);
  EXPECT_DOUBLE_EQ(memo.font.pt, 12);

  report::Font f;
  f.pt = 7;
  EXPECT_EQ(TDFeReportPdf::EspacejarTextoGrafico("sem separador", 500, f), "sem separador");
  EXPECT_EQ(TDFeReportPdf::EspacejarTextoGrafico("a|b", 0, f), "a b");
  // The separators become blanks that spread the captions: the result must stay under the 200
  // asked for but come within 20 of it.
  const std::string largo = TDFeReportPdf::EspacejarTextoGrafico("#|Cód|Descrição|Qtd", 200, f);
  EXPECT_LT(report::TextWidth(largo, f), 200);
  EXPECT_GT(report::TextWidth(largo, f), 180);
  EXPECT_EQ(largo.find('|'), std::string::npos);
}

TEST(DFeReportPdfTest, ExpandedLogoPosition) {
  report::Element img;
  img.x = img.y = 9;
  TExpandeLogoMarcaConfig c;
  TDFeReportPdf::AjustarLogo(img, c);
  EXPECT_EQ(img.x, 9);
  // One value set is enough for the whole box to come from the configuration, so x drops from 9 to
  // 0. With nothing set, the element kept its place.
  c.Topo = 5;
  TDFeReportPdf::AjustarLogo(img, c);
  EXPECT_EQ(img.y, 5);
  EXPECT_EQ(img.x, 0);
  EXPECT_EQ(img.w, 0);
}

}  // namespace
