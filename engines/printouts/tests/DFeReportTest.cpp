/*
 * Pins down the defaults and setters of TDFeReport, along with its number formatting. Each test
 * starts from a fresh object and then changes it step by step, so later expectations in a test
 * rest on the calls before them.
 */
#include "engines/printouts/DFeReport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace printouts;

TEST(DFeReportTest, Defaults) {
  TDFeReport r;
  EXPECT_DOUBLE_EQ(r.MargemSuperior(), 8.0);
  EXPECT_DOUBLE_EQ(r.MargemInferior(), 8.0);
  EXPECT_DOUBLE_EQ(r.MargemEsquerda(), 6.0);
  EXPECT_DOUBLE_EQ(r.MargemDireita(), 5.1);
  EXPECT_EQ(r.NumCopias(), 1);
  EXPECT_TRUE(r.MostraPreview);
  EXPECT_TRUE(r.MostraStatus);
  EXPECT_FALSE(r.MostraSetup);
  EXPECT_EQ(r.NovaEscala, 96);
  EXPECT_FALSE(r.Sistema.empty());
  EXPECT_EQ(r.CasasDecimais().qCom(), 2);
  EXPECT_EQ(r.CasasDecimais().vUnCom(), 2);
  EXPECT_EQ(r.CasasDecimais().Aliquota(), 2);
  EXPECT_EQ(r.CasasDecimais().MaskqCom, ",0.00");
  EXPECT_TRUE(r.ExpandeLogoMarcaConfig().Esticar);
}

TEST(DFeReportTest, PdfFolderAndDocumentName) {
  TDFeReport r;
  EXPECT_EQ(r.PathPDF(), TDFeReport::PastaAplicacao() + "pdf/");
  QTemporaryDir dir;
  const std::string pasta = dir.path().toStdString();
  // A path ending in a file name is split: the folder goes to PathPDF and the name to
  // NomeDocumento.
  r.SetPathPDF(pasta + "/nota.pdf");
  EXPECT_EQ(r.PathPDF(), pasta + "/");
  EXPECT_EQ(r.NomeDocumento(), "nota.pdf");
  // A name without an extension gains ".pdf", and one with a folder also moves PathPDF. A blank
  // name is ignored, so "x.pdf" stays.
  r.SetNomeDocumento("nota2");
  EXPECT_EQ(r.NomeDocumento(), "nota2.pdf");
  r.SetNomeDocumento(pasta + "/sub/x.pdf");
  EXPECT_EQ(r.PathPDF(), pasta + "/sub/");
  EXPECT_EQ(r.NomeDocumento(), "x.pdf");
  r.SetNomeDocumento("  ");
  EXPECT_EQ(r.NomeDocumento(), "x.pdf");
}

TEST(DFeReportTest, CopiesAndDecimalsAreClamped) {
  TDFeReport r;
  // A negative count becomes 1, while 0 is a valid value and is kept.
  r.SetNumCopias(-1);
  EXPECT_EQ(r.NumCopias(), 1);
  r.SetNumCopias(0);
  EXPECT_EQ(r.NumCopias(), 0);
  // Out-of-range decimals go to the nearest limit: 7 becomes 4 for quantities, 12 becomes 10 for
  // unit values and -1 becomes 0 for rates.
  r.CasasDecimais().SetqCom(7);
  r.CasasDecimais().SetvUnCom(12);
  r.CasasDecimais().SetAliquota(-1);
  EXPECT_EQ(r.CasasDecimais().qCom(), 4);
  EXPECT_EQ(r.CasasDecimais().vUnCom(), 10);
  EXPECT_EQ(r.CasasDecimais().Aliquota(), 0);
}

TEST(DFeReportTest, NumberFormatters) {
  TDFeReport r;
  // With the flag off, a whole quantity loses its decimals and 2.5 keeps two; with it on, even 3
  // is printed with all its decimals.
  EXPECT_EQ(r.FormatarQuantidade(3, false), "3");
  EXPECT_EQ(r.FormatarQuantidade(1500, false), "1500");
  EXPECT_EQ(r.FormatarQuantidade(2.5, false), "2,50");
  EXPECT_EQ(r.FormatarQuantidade(1234.5, true), "1.234,50");
  r.CasasDecimais().SetqCom(3);
  EXPECT_EQ(r.FormatarQuantidade(3, true), "3,000");
  r.CasasDecimais().Formato = dfeConversao::tdetMascara;
  // The mask writes the comma for thousands and the point for decimals, but the output swaps them:
  // "10,000" is ten with three decimals.
  r.CasasDecimais().MaskvUnCom = ",0.000";
  EXPECT_EQ(r.FormatarValorUnitario(10), "10,000");
  EXPECT_EQ(r.FormatarAliquota(18), "18,00");
}

}  // namespace
