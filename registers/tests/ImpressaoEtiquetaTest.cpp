// The built-in label to PDF: one page per label, a fraction of a label printing whole, in the
// list's order; the text a reader finds on the pages (description, price, promotion, an empty
// entry date) and the barcodes read back to the product's CODIGOBARRAS.
#include "registers/janelas/ImpressaoEtiqueta.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "platform/data/DataSet.h"
#include "platform/report/ModeloEtiqueta.h"
#include "platform/report/ReportRenderer.h"
#include "registers/janelas/ControleEtiqueta.h"

namespace qv::registers {
namespace {

using qv::core::Variant;

std::string Executa(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

void Linha(qv::data::DataSet& lista, std::int64_t codigo, const char* descricao, double preco, const char* barras,
           double quantidade, double promocao) {
  lista.Append();
  lista.FieldByName("CODIGO").SetValue(Variant(codigo));
  lista.FieldByName("CODIGOEXTERNO").SetValue(Variant(codigo));
  lista.FieldByName("DESCRICAO").SetAsString(descricao);
  lista.FieldByName("PRECO").SetValue(Variant(preco));
  lista.FieldByName("CODIGOBARRAS").SetAsString(barras);
  lista.FieldByName("QUANTIDADETIQUETA").SetValue(Variant(quantidade));
  lista.FieldByName("VALORPROMOCIONAL").SetValue(Variant(promocao));
  lista.Post();
}

TEST(ImpressaoEtiquetaTest, EveryLabelIsAPageInTheListOrderWithItsTextAndABarcodeThatReadsBack) {
  qv::data::DataSet lista;
  TControleEtiqueta::CriaListaEtiqueta(lista);
  Linha(lista, 20, "DETERGENTE NEUTRO 500ML", 2.35, "LOTE-20", 2.6, 0);
  Linha(lista, 10, "LEITE INTEGRAL 1L", 5.49, "7891000100103", 3, 4.99);
  Linha(lista, 30, "SEM ETIQUETA", 1, "", 0, 0);

  qv::data::DataSet dbImpressao;
  MontaDadosImpressao(lista, dbImpressao);
  EXPECT_EQ(dbImpressao.RecordCount(), 6) << "3 labels and 2.6 printed as 3; none for 0";

  report::TableSource empresa({"RAZAO"});
  empresa.Add({report::Value::Text("MERCADO EXEMPLO LTDA")});
  const report::Report r = MontaEtiquetas(lista, &empresa);
  QDir().mkpath(QStringLiteral(QV_REGISTERS_ARTEFACTS));
  const QString pdf = QStringLiteral(QV_REGISTERS_ARTEFACTS "/Etiquetas.pdf");
  report::RenderPdf({&r}, pdf.toStdString());
  const std::string info = Executa("pdfinfo", {pdf});
  const auto paginas = info.find("Pages:");
  ASSERT_NE(paginas, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(paginas + 6)), 6) << info;
  EXPECT_NE(info.find("283 x 198 pts"), std::string::npos) << "100 x 70 mm: " << info;

  for (int pagina = 1; pagina <= 6; ++pagina) {
    SCOPED_TRACE(pagina);
    const std::string texto =
        Executa("pdftotext", {"-layout", "-f", QString::number(pagina), "-l", QString::number(pagina), pdf, "-"});
    const bool detergente = pagina <= 3;  // the list's order
    EXPECT_NE(texto.find(detergente ? "DETERGENTE NEUTRO 500ML" : "LEITE INTEGRAL 1L"), std::string::npos) << texto;
    EXPECT_NE(texto.find(detergente ? "2,35" : "5,49"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("4,99") != std::string::npos, !detergente) << "the promotion only where there is one";
    EXPECT_NE(texto.find("MERCADO EXEMPLO LTDA"), std::string::npos);
    const auto entrada = texto.find("Entrada:");
    ASSERT_NE(entrada, std::string::npos);
    EXPECT_EQ(texto.substr(entrada + 8, texto.find('\n', entrada) - entrada - 8).find_first_not_of(' '),
              std::string::npos)
        << "an empty entry date prints nothing";
  }

  const auto imagens = report::RenderImages(r, 300);
  ASSERT_EQ(imagens.size(), 6u);
  for (const auto& [pagina, barras] : {std::pair{0, "LOTE-20"}, std::pair{3, "7891000100103"}}) {
    const QString png = QStringLiteral(QV_REGISTERS_ARTEFACTS "/Etiqueta_pagina%1.png").arg(pagina + 1);
    ASSERT_TRUE(imagens[static_cast<std::size_t>(pagina)].save(png));
    const std::string lido = Executa("zbarimg", {"-q", png});
    EXPECT_NE(lido.find(std::string(pagina == 0 ? "CODE-39:" : "EAN-13:") + barras), std::string::npos) << lido;
  }
}

// A template of ours keeps the label: saved and read back, it prints what the built-in one prints.
// A template of another engine (or any other file) is refused with its reason.
TEST(ImpressaoEtiquetaTest, ATemplateFileReadsBackTheLabelAndAForeignOneIsRefused) {
  QDir().mkpath(QStringLiteral(QV_REGISTERS_ARTEFACTS));
  const std::string arquivo = QV_REGISTERS_ARTEFACTS "/EtiquetaPadrao.json";
  report::GravaModeloEtiqueta(EtiquetaPadrao(), arquivo);
  const report::DataReport lido = ModeloOuPadrao(arquivo);
  EXPECT_NEAR(lido.frame.pageWidth, report::MmToPx(100), 0.01);
  EXPECT_NEAR(lido.frame.pageHeight, report::MmToPx(70), 0.01);
  ASSERT_EQ(lido.detail.elements.size(), EtiquetaPadrao().detail.elements.size());
  const report::Element* preco = lido.detail.Find("Preco");
  ASSERT_NE(preco, nullptr);
  EXPECT_EQ(preco->field, "PRECO");
  EXPECT_EQ(preco->format, "#,0.00");
  EXPECT_EQ(preco->align, report::Align::Right);
  EXPECT_TRUE(lido.detail.Find("Empresa")->companyField);
  EXPECT_EQ(lido.detail.Find("CodigoBarras")->kind, report::ElementKind::Barcode39);

  qv::data::DataSet lista;
  TControleEtiqueta::CriaListaEtiqueta(lista);
  Linha(lista, 10, "LEITE INTEGRAL 1L", 5.49, "LOTE-10", 2, 0);
  const report::Report r = MontaEtiquetas(lista, nullptr, lido);
  const std::string texto = report::LaidOutText(r);
  EXPECT_NE(texto.find("LEITE INTEGRAL 1L"), std::string::npos) << texto;
  EXPECT_NE(texto.find("5,49"), std::string::npos) << texto;

  const std::string rtm = QV_REGISTERS_ARTEFACTS "/Etiqueta.rtm";
  {
    QFile f(QString::fromStdString(rtm));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TPF0\x0bTppReport\x0appReport1");
  }
  try {
    ModeloOuPadrao(rtm);
    ADD_FAILURE() << "a foreign template should be refused";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(std::string(e.what()).find("não é um modelo de etiqueta deste sistema"), std::string::npos) << e.what();
  }
  EXPECT_THROW(ModeloOuPadrao(QV_REGISTERS_ARTEFACTS "/nao-existe.json"), qv::core::AppError);
  EXPECT_EQ(ModeloOuPadrao("").detail.Find("Preco")->field, "PRECO") << "no file: the built-in label";
}

}  // namespace
}  // namespace qv::registers
