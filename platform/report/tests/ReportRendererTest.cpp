#include "platform/report/ReportRenderer.h"

#include "platform/report/DataReport.h"
#include "platform/report/Export.h"

#include "platform/text/tests/PastaRecusada.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace report;

std::string PdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

Report Listing(int rows) {
  Report r;
  Band& h = r.AddBand("head", BandKind::PageHeader, 30);
  h.Label("page", 0, 0, 300, 20, "fl. {PAGE}/{PAGES}");
  r.AddBand("title", BandKind::Title, 100).Label("t", 0, 0, 300, 20, "FIRST PAGE TITLE");
  r.AddBand("cols", BandKind::ColumnHeader, 20, Pages::Later).Label("c", 0, 0, 300, 20, "CONTINUATION");
  for (int i = 0; i < rows; ++i)
    r.AddBand("row", BandKind::Detail, 20).Label("r", 0, 0, 300, 20, "ROW " + std::to_string(i + 1));
  r.AddBand("foot", BandKind::PageFooter, 200, Pages::First).Label("f", 0, 0, 300, 20, "FOOTER ONE");
  return r;
}

TEST(ReportRendererTest, DetailsFlowOntoLaterPagesAboveFirstPageFooter) {
  const Report r = Listing(120);
  const auto pages = Paginate(r);
  ASSERT_GE(pages.size(), 3u);
  const double avail = r.pageHeight - MmToPx(8) - MmToPx(8);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const bool first = i == 0;
    int rows = 0;
    for (const auto& pb : pages[i].bands) {
      if (pb.band->kind == BandKind::Detail) {
        ++rows;
        EXPECT_LE(pb.y + pb.height, avail - (first ? 200 : 0) + 0.01);
      }
      if (pb.band->name == "title" || pb.band->name == "foot") {
        EXPECT_TRUE(first);
      }
      if (pb.band->name == "cols") {
        EXPECT_FALSE(first);
      }
    }
    EXPECT_GT(rows, 0);
  }
  QTemporaryDir dir;
  const QString file = dir.filePath("listing.pdf");
  RenderPdf({&r}, file.toStdString());
  const std::string text = PdfText(file);
  EXPECT_NE(text.find("fl. 1/" + std::to_string(pages.size())), std::string::npos);
  EXPECT_NE(text.find("ROW 120"), std::string::npos);
  EXPECT_NE(text.find("CONTINUATION"), std::string::npos);
}

// At Qt's own size (two thirds of the page) the preview's toolbar hid its page and print buttons
// behind an overflow arrow on a 1024x640 screen: the preview takes the screen's free area.
TEST(ReportRendererTest, PreviewOpensOverTheScreensWholeFreeArea) {
  const Report r = Listing(3);
  QRect aberta;
  QTimer procura;
  QObject::connect(&procura, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
        aberta = d->geometry();  // the platform may shift it by its frame, not shrink it
        d->reject();
      }
  });
  procura.start(20);
  Preview({&r}, "Prévia");
  EXPECT_EQ(aberta.size(), QGuiApplication::primaryScreen()->availableGeometry().size());
}

// A receipt roll printed from its preview to a PDF file, through the print dialog as a user without a
// printer does: Qt's dialog gave the printer its own default paper (US Letter, 612 x 792 points) and
// the 80 mm extract came out on it; the page keeps the report's paper.
TEST(ReportRendererTest, PrintingFromThePreviewKeepsTheReportsPaper) {
  Report r;
  r.pageWidth = MmToPx(80);
  r.unlimitedHeight = true;
  r.AddBand("cupom", BandKind::Detail, 200).Label("t", 0, 0, 200, 20, "EXTRATO DA BOBINA");
  QTemporaryDir dir;
  const QString arquivo = dir.filePath("bobina.pdf");
  bool imprimiu = false;
  QTimer procura;
  QObject::connect(&procura, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) {
        // The dialog's printer list offers the PDF file as its last entry; the file named as a user types it.
        if (auto* impressoras = d->findChild<QComboBox*>(QStringLiteral("printers")))
          impressoras->setCurrentIndex(impressoras->count() - 1);
        if (auto* nome = d->findChild<QLineEdit*>(QStringLiteral("filename"))) nome->setText(arquivo);
        d->accept();
        return;
      }
      // Without a print system the preview asks for the PDF file's name alone.
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        d->selectFile(arquivo);
        static_cast<QDialog*>(d)->accept();
        return;
      }
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
        if (imprimiu) {
          d->reject();
          return;
        }
        for (QAction* a : d->findChildren<QAction*>())
          if (a->text() == QStringLiteral("Print") || a->text() == QStringLiteral("Imprimir")) {
            imprimiu = true;
            // Later, out of this timer's call: the print dialog runs inside the press.
            QTimer::singleShot(0, a, &QAction::trigger);
            return;
          }
      }
  });
  procura.start(20);
  Preview({&r}, "Bobina");
  ASSERT_TRUE(imprimiu);
  ASSERT_TRUE(QFile::exists(arquivo));
  QProcess info;
  info.start("pdfinfo", {arquivo});
  info.waitForFinished(30000);
  const std::string saida = info.readAllStandardOutput().toStdString();
  const auto tamanho = saida.find("Page size:");
  ASSERT_NE(tamanho, std::string::npos) << saida;
  double largura = 0;
  ASSERT_EQ(std::sscanf(saida.c_str() + tamanho, "Page size: %lf", &largura), 1) << saida;
  // 80 mm is 226.77 points (pdfinfo rounds to the point).
  EXPECT_NEAR(largura, 226.77, 0.5) << saida;
}

TEST(ReportRendererTest, ChainedReportsRestartPageNumbersAndStreamsWork) {
  const Report a = Listing(120);
  const Report b = Listing(1);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  RenderPdf({&a, &b}, buf);
  buf.close();
  ASSERT_TRUE(bytes.startsWith("%PDF"));
  QTemporaryDir dir;
  QFile f(dir.filePath("chain.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  const std::string text = PdfText(f.fileName());
  EXPECT_NE(text.find("fl. 1/1"), std::string::npos);
}

// A book's sheets: the number starts at firstPage and turns back to it after pageCycle pages, the
// same in the laid-out text, the TXT export, the HTML and the PDF.
TEST(ReportRendererTest, SheetNumbersFollowOneRuleInEveryTarget) {
  Report r;
  r.AddBand("head", BandKind::PageHeader, 20).Label("folha", 0, 0, 300, 20, "FOLHA: {PAGE}");
  for (int i = 0; i < 5; ++i) r.AddBand("row", BandKind::Detail, 20).newPageBefore = i > 0;
  r.firstPage = 2;
  r.pageCycle = 3;
  const std::vector<std::string> sheets = {"2", "3", "4", "2", "3"};
  EXPECT_EQ(PageNumber(r, 1), 2);
  EXPECT_EQ(PageNumber(r, 4), 2);

  const std::string laidOut = LaidOutText(r);
  const std::string txt = PlainText(r);
  const std::string html = RenderHtml({&r});
  QTemporaryDir dir;
  const QString file = dir.filePath("livro.pdf");
  RenderPdf({&r}, file.toStdString());
  const std::string pdf = PdfText(file);
  std::size_t l = 0, t = 0, h = 0, p = 0;
  for (const std::string& n : sheets) {
    const std::string folha = "FOLHA: " + n;
    l = laidOut.find("head: " + folha + "\n", l);
    t = txt.find(folha + "\r\n", t);
    h = html.find(">" + folha + "<", h);
    p = pdf.find(folha, p);
    ASSERT_NE(l, std::string::npos) << n << "\n" << laidOut;
    ASSERT_NE(t, std::string::npos) << n << "\n" << txt;
    ASSERT_NE(h, std::string::npos) << n;
    ASSERT_NE(p, std::string::npos) << n << "\n" << pdf;
    ++l, ++t, ++h, ++p;
  }
  // The TXT export numbered from 1 whatever the first sheet was.
  r.pageCycle = 0;
  r.firstPage = 7;
  EXPECT_EQ(PlainText(r).substr(0, 10), "FOLHA: 7\r\n");
  EXPECT_NE(PlainText(r).find("FOLHA: 11\r\n"), std::string::npos);
}

// The writer sets no keywords: they go in as an incremental update that pdfinfo reads with the
// title, the pages untouched.
TEST(ReportRendererTest, TitleAndKeywordsReachTheDocumentInformation) {
  Report a = Listing(120);
  a.title = "DACTE - Conhecimento nº 000.000.001";
  a.keywords = "Número:000.000.001; Destinatário: JOÃO & CIA <LTDA>";
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("info.pdf").toStdString();
  RenderPdf({&a}, pdf);
  QProcess p;
  p.start("pdfinfo", {QString::fromStdString(pdf)});
  p.waitForFinished(30000);
  const std::string info = p.readAllStandardOutput().toStdString();
  EXPECT_NE(info.find("Title:           DACTE - Conhecimento nº 000.000.001\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Keywords:        Número:000.000.001; Destinatário: JOÃO & CIA <LTDA>\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_NE(PdfText(QString::fromStdString(pdf)).find("ROW 120"), std::string::npos);
}

TEST(ReportRendererTest, MemoWrapsGrowsBandAndKeepsWholeLines) {
  Font f;
  const std::string text = "uma linha;duas palavras bem longas que nao cabem numa linha so de sessenta pixels";
  const auto lines = WrapText(text, f, 60);
  EXPECT_GT(lines.size(), 3u);
  for (const auto& l : lines) EXPECT_LE(TextWidth(l, f), 60.5) << l;
  // A word with no break point is split rather than overflowing or looping.
  const auto broken = WrapText(std::string(200, 'W'), f, 30);
  EXPECT_GT(broken.size(), 5u);
  EXPECT_TRUE(WrapText("x", f, 0).size() >= 1);

  Band b;
  b.height = 20;
  Element& m = b.Memo("m", 0, 0, 60, 10, text, f);
  EXPECT_EQ(BandHeight(b), 20);
  m.autoGrow = true;
  EXPECT_GE(BandHeight(b), lines.size() * LineHeight(f));
}

TEST(ReportRendererTest, UnlimitedHeightIsOnePageAsTallAsItsContent) {
  Report r = Listing(120);
  r.unlimitedHeight = true;
  const auto pages = Paginate(r);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GT(pages[0].pageHeight, 120 * 20);
  const auto images = RenderImages(r, 96);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_GE(images[0].height(), 120 * 20);
}

// A PDF export that cannot reach the disk says so, naming the file and why, and the PDF the name
// held before is still whole: the user's earlier printout is not traded for half of a new one.
TEST(ReportRendererTest, AnExportThatCannotBeWrittenFailsAndKeepsTheEarlierFile) {
  using qv::text::teste::PastaRecusada;
  const Report r = Listing(400);
  const auto raiz = std::filesystem::temp_directory_path() / ("qv_pdf_recusado_" + std::to_string(::getpid()));
  int feitos = 0;
  for (const auto tipo : {PastaRecusada::Tipo::DiscoCheio, PastaRecusada::Tipo::SomenteLeitura}) {
    PastaRecusada pasta(raiz, tipo);
    if (!pasta.Pronta()) continue;
    ++feitos;
    const std::string alvo = pasta.Anterior().string();
    PrintOptions paraArquivo;
    paraArquivo.outputFile = alvo;
    paraArquivo.showDialog = false;
    for (const bool impressao : {false, true}) {
      try {
        if (impressao)
          Print({&r}, paraArquivo);
        else
          RenderPdf({&r}, alvo);
        ADD_FAILURE() << PastaRecusada::Motivo(tipo);
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Não foi possível gravar o arquivo " + alvo + ": " + PastaRecusada::Motivo(tipo) + ".");
      }
      std::ifstream in(alvo, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), PastaRecusada::kAnterior);
      EXPECT_EQ(pasta.Sobras(), "");
    }
  }
  EXPECT_THROW(RenderPdf({&r}, std::string("/proc/nao/existe.pdf")), std::runtime_error);
  if (feitos < 2) GTEST_SKIP() << "sem permissão para montar um tmpfs: o disco cheio não foi testado";
}

}  // namespace

namespace {

// Two bands printed at the page bottom after a short one: they stack up from the bottom margin; a
// third run that no longer fits goes to the next page, at its bottom too.
TEST(ReportRendererTest, BandsAtThePageBottomStackUpFromIt) {
  Report r;
  r.margins = {10, 10, 10, 10};
  const double avail = r.pageHeight - MmToPx(20);
  r.AddBand("head", BandKind::Detail, 100);
  for (const char* nome : {"recibo", "ficha"}) r.AddBand(nome, BandKind::Detail, 200).alignToBottom = true;
  r.AddBand("head2", BandKind::Detail, 600);
  r.AddBand("ficha2", BandKind::Detail, 300).alignToBottom = true;
  const auto pages = Paginate(r);
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].bands.size(), 3u);
  EXPECT_DOUBLE_EQ(pages[0].bands[0].y, 0);
  EXPECT_NEAR(pages[0].bands[1].y, avail - 400, 0.01);
  EXPECT_NEAR(pages[0].bands[2].y, avail - 200, 0.01);
  ASSERT_EQ(pages[1].bands.size(), 2u);
  EXPECT_EQ(pages[1].bands[1].band->name, "ficha2");
  EXPECT_NEAR(pages[1].bands[1].y, avail - 300, 0.01);
}

// The HTML pages: texts where they print (escaped), frames, and the barcode embedded as a PNG whose bars
// keep the element's own quiet margin.
TEST(ReportRendererTest, HtmlPlacesTextsAndEmbedsBarcodes) {
  Report r;
  Band& b = r.AddBand("d", BandKind::Detail, 200);
  b.Label("l", 10, 20, 200, 14, "Valor <R$> & mais");
  b.Box(400, 5, 100, 100);
  Element e;
  e.kind = ElementKind::BarcodeITF;
  e.x = 10;
  e.y = 40;
  e.w = MmToPx(105);
  e.h = MmToPx(13);
  e.barQuietMm = 1;
  e.text = "23795101600000100001234090000000000100123450";
  b.Add(e);
  r.AddBand("d2", BandKind::Detail, 200).newPageBefore = true;
  r.FindBand("d2")->Label("p2", 0, 0, 100, 14, "segunda");
  const std::string html = RenderHtml({&r});
  EXPECT_NE(html.find("Valor &lt;R$&gt; &amp; mais"), std::string::npos);
  EXPECT_NE(html.find("border:"), std::string::npos);
  EXPECT_NE(html.find("<img style=\"left:"), std::string::npos);
  EXPECT_NE(html.find("data:image/png;base64,"), std::string::npos);
  std::size_t paginas = 0;
  for (std::size_t p = html.find("class=\"page\""); p != std::string::npos; p = html.find("class=\"page\"", p + 1)) ++paginas;
  EXPECT_EQ(paginas, 2u);
  EXPECT_LT(html.find("Valor"), html.find("segunda"));

  // Painted at 300 dpi, the bars start 1 mm (about 12 px) in from the element's left edge.
  const QImage img = RenderImages(r, 300).front();
  const int y = static_cast<int>((MmToPx(8) + 40 + MmToPx(6)) * 300 / 96);
  int first = -1;
  for (int x = 0; x < img.width() && first < 0; ++x)
    if (qGray(img.pixel(x, y)) < 128) first = x;
  const double left = (MmToPx(6) + 10) * 300 / 96;
  EXPECT_NEAR(first - left, 1.0 / 25.4 * 300, 2.0);
}

}  // namespace
