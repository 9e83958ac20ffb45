// The slips of a generation as the payer reads them: the PDF's text by pdftotext, its barcode by zbarimg.
#include <QProcess>

#include <filesystem>

#include "bankslips/Banco.h"
#include "bankslips/MotorBoleto.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/tests/ImpressaoTeste.h"
#include "platform/os/InstallRoot.h"

namespace qv::finance::boletos {
namespace {

// Gives back standard output alone: error output and the exit code are not looked at. A program
// that can't start, or runs past 60 seconds, yields an empty string, so the text searches below
// fail instead of the test hanging.
std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

using PdfBoletoTest = teste::ImpressaoBoletoDbTest;

TEST_F(PdfBoletoTest, EachTitleGetsAPdfOfTheGenerationsSlipsThatReadsBackWithItsBarcode) {
  const auto conta = ContaBoleto();
  const auto ana = Cliente("ANA SOUZA", "111.444.777-35"), bia = Cliente("BIA LIMA", "529.982.247-25");
  const auto t1 = NovoTitulo(ana, "100", "NF-1"), t2 = NovoTitulo(bia, "50", "NF-2");
  auto titulos = Titulos({t1, t2});
  TBoletoUtil driver(conta);
  driver.GeraBoleto(titulos);
  // The driver made its folders under the install root.
  for (const char* pasta : {"Logos/Colorido", "Retorno", "PDF", "Remessa", "TMP"})
    EXPECT_TRUE(std::filesystem::is_directory(qv::os::InstallRoot::Boleto() / pasta)) << pasta;

  const auto arquivos = driver.GeraPDFBoletosGerados();
  // Stops here on a wrong count, because both entries are indexed below.
  ASSERT_EQ(arquivos.size(), 2u);
  // The engine writes the extension its own way.
  EXPECT_EQ(std::filesystem::path(arquivos[0]).stem().string(), "Boleto" + std::to_string(t1));
  EXPECT_EQ(std::filesystem::path(arquivos[1]).stem().string(), "Boleto" + std::to_string(t2));
  EXPECT_EQ(std::filesystem::path(arquivos[1]).parent_path(), qv::os::InstallRoot::Boleto() / "PDF");
  // The trailing "-" sends the text to standard output, where Roda picks it up. The second title's
  // file is the one read, yet both payers and both amounts are sought in it: 100 and 50, each with
  // the 2,50 issue fee.
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(arquivos[1]), "-"});
  for (const std::string esperado : {std::string("ANA SOUZA"), std::string("BIA LIMA"), std::string("102,50"),
                                     std::string("52,50"), std::string("31/03/2025"),
                                     titulos[0]->GetCampo("NOSSONUMERO").AsString()})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;

  // No extension here: with -singlefile pdftoppm adds ".png" and no page number, hence png +
  // ".png" for zbarimg.
  const std::string png = (qv::os::InstallRoot::Boleto() / "TMP" / "pagina").string();
  Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-singlefile", "-png", QString::fromStdString(arquivos[0]),
                    QString::fromStdString(png)});
  const std::string lido = Roda("zbarimg", {"--raw", "-q", QString::fromStdString(png + ".png")});
  auto& motor = driver.Motor();
  const std::string barras = motor.Banco().MontarCodigoBarras(*motor.ListadeBoletos()[0]);
  // Must precede the search: an empty barcode would be found in any text.
  ASSERT_EQ(barras.size(), 44u);
  // Searched for, not compared whole, since zbarimg ends each symbol it reads with a line break.
  EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}

}  // namespace
}  // namespace qv::finance::boletos
