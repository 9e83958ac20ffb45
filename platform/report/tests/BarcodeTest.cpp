/*
 * Checks barcode encoders in two ways: by the bar widths they return, and by drawing a code into a
 * PNG and reading it back with the external zbarimg program. Decode does the whole round trip, so
 * tests that use it need that program installed and a writable artefacts folder, where the images
 * stay under the names given.
 */
#include "platform/report/Barcode.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <numeric>

namespace {

int Modules(const std::vector<int>& w) { return std::accumulate(w.begin(), w.end(), 0); }

// Renders one code alone on a small page and reads it back with zbarimg.
std::string Decode(report::ElementKind kind, const std::string& data, const std::string& file) {
  report::Report r;
  r.pageWidth = 500;
  r.pageHeight = 300;
  r.margins = {};
  report::Band& b = r.AddBand("b", report::BandKind::Title, 260);
  report::Element e;
  e.kind = kind;
  e.text = data;
  e.x = 20;
  e.y = 20;
  e.w = kind == report::ElementKind::QRCode ? 200 : 440;
  e.h = kind == report::ElementKind::QRCode ? 200 : 60;
  b.Add(e);
  QDir().mkpath(QV_REPORT_ARTEFACTS);
  const QString path = QString(QV_REPORT_ARTEFACTS) + "/" + QString::fromStdString(file);
  // The 260-high band fits the 300-high page with zero margins, so front() is the page holding the
  // code.
  report::RenderImages(r, 300).front().save(path);
  QProcess p;
  p.start("zbarimg", {"--raw", "-q", path});
  // Should zbarimg be absent or read nothing, the output is empty and the caller's comparison
  // fails. trimmed() drops the line end it prints, so test data must not start or end with a
  // blank.
  p.waitForFinished(30000);
  return p.readAllStandardOutput().trimmed().toStdString();
}

TEST(BarcodeTest, Code128CSymbolsAndCheckDigit) {
  // Start C (105) + "12" + "34": check = (105 + 1*12 + 2*34) % 103 = 82.
  const auto w = report::Code128C("1234");
  // Start, "12", "34" and check take six widths apiece and the stop takes seven. In modules that
  // is 4 * 11 + 13 = 57.
  ASSERT_EQ(w.size(), 6u * 4 + 7);
  EXPECT_EQ(Modules(w), 11 * 4 + 13);
  EXPECT_EQ(std::vector<int>(w.begin(), w.begin() + 6), (std::vector<int>{2, 1, 1, 2, 3, 2}));
  // Offset 18 skips three symbols of six widths, landing on the check symbol: 105 + 12 + 68 = 185,
  // less 103 is 82.
  EXPECT_EQ(std::vector<int>(w.begin() + 18, w.begin() + 24), (std::vector<int>{1, 2, 1, 2, 4, 1}));  // 82
}

TEST(BarcodeTest, LinearCodesAndQrDecodeBack) {
  const std::string key = "35240511222333000181550010000043211123456780";
  EXPECT_EQ(Decode(report::ElementKind::Barcode128C, key, "code128c.png"), key);
  // Subset C carries digits in pairs; five digits must still come back as five, with no zero
  // added.
  EXPECT_EQ(Decode(report::ElementKind::Barcode128C, "12345", "code128c-odd.png"), "12345");
  EXPECT_EQ(Decode(report::ElementKind::BarcodeITF, "23791234500000100001234567890123456789012345", "itf.png"),
            "23791234500000100001234567890123456789012345");
  const std::string url = "https://www.example.gov.br/qrcode?p=35240511222333000181650010000043211123456780|2|1|1|ABC";
  EXPECT_EQ(Decode(report::ElementKind::QRCode, url, "qr.png"), url);
}

// A key that carries an alphanumeric CNPJ cannot be subset C; digits alone keep exactly subset C.
TEST(BarcodeTest, Code128OfAKeyWithLettersDecodesBack) {
  const std::string numerica = "35240511222333000181550010000043211123456780";
  EXPECT_EQ(report::Code128(numerica), report::Code128C(numerica));
  for (const std::string chave : {"35260712ABC34501DE35550010000001231123456786", "A1", "AB12345678CD", "x123"}) {
    EXPECT_NE(report::Code128(chave), report::Code128C(chave)) << chave;
    EXPECT_EQ(Decode(report::ElementKind::Barcode128, chave, "code128-" + chave + ".png"), chave);
  }
}

TEST(BarcodeTest, QrOfTooLongTextIsEmpty) {
  // 8000 bytes exceed what the largest QR symbol holds, and size 0 is how the encoder reports
  // that.
  EXPECT_EQ(report::EncodeQr(std::string(8000, 'x')).size, 0);
  EXPECT_GT(report::EncodeQr("abc").size, 0);
}

}  // namespace

// Shelf labels print Code 39 and EAN-13; both read back, and EAN-13 refuses what it cannot carry.
TEST(BarcodeTest, Code39AndEan13DecodeBack) {
  EXPECT_EQ(Decode(report::ElementKind::Barcode39, "ABC-123 $/+%.", "code39.png"), "ABC-123 $/+%.");
  // Code 39 has no lower-case letters, so the text comes back in capitals.
  EXPECT_EQ(Decode(report::ElementKind::Barcode39, "lote7", "code39-lower.png"), "LOTE7");
  EXPECT_EQ(Decode(report::ElementKind::BarcodeEAN13, "7891000100103", "ean13.png"), "7891000100103");
  // Twelve digits get their check digit added: the weighted sum is 89, and 1 brings it to 90.
  EXPECT_EQ(Decode(report::ElementKind::BarcodeEAN13, "400638133393", "ean13-12.png"), "4006381333931");
  // Guards 3 + 5 + 3 and twelve digits of 7 modules: 11 + 84 = 95.
  EXPECT_EQ(Modules(report::Ean13("7891000100103")), 95);
  EXPECT_TRUE(report::Ean13("7891000100104").empty()) << "a wrong check digit";
  EXPECT_TRUE(report::Ean13("78910001001").empty());
  EXPECT_TRUE(report::Ean13("789100010010A").empty());
}
