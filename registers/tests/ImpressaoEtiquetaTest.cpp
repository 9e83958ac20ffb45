// The built-in label to PDF: one page per label, a fraction of a label printing whole, in the
// list's order; the text a reader finds on the pages (description, price, promotion, an empty
// entry date) and the barcodes read back to the product's CODIGOBARRAS.
#include "registers/janelas/ImpressaoEtiqueta.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/base/Erros.h"
#include "core/base/Tipos.h"
#include "platform/data/DataSet.h"
#include "platform/report/ModeloEtiqueta.h"
#include "platform/report/ReportRenderer.h"
#include "registers/janelas/ControleEtiqueta.h"

namespace qv::registers {
namespace {

using qv::core::Variant;

// Runs a command-line tool and returns its standard output. A tool that is not installed, or is
// still running after 60 seconds, raises no error here: the text comes back empty or incomplete
// and the caller's search in it fails.
std::string Executa(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// Appends and posts one product row; codigo fills both the internal and the external code. A
// promocao of 0 means no promotion, and a quantidade of 0 means that no label is printed.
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

// The codes are entered as 20, 10, 30, so an output sorted by code would differ from the list's
// order and fail the page checks.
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
  // The count starts 6 characters on, after "Pages:"; stoi skips the blanks in front of the
  // number.
  EXPECT_EQ(std::stoi(info.substr(paginas + 6)), 6) << info;
  // At 72 points to the inch, 100 mm is 283.5 points and 70 mm is 198.4, which pdfinfo is expected
  // to show as 283 x 198.
  EXPECT_NE(info.find("283 x 198 pts"), std::string::npos) << "100 x 70 mm: " << info;

  for (int pagina = 1; pagina <= 6; ++pagina) {
    SCOPED_TRACE(pagina);
    // The same number as first and last page limits the text to one label, so a match cannot come
    // from a neighbouring one.
    const std::string texto =
        Executa("pdftotext", {"-layout", "-f", QString::number(pagina), "-l", QString::number(pagina), pdf, "-"});
    // Pages 1 to 3 are the 2.6 labels of the first row rounded up, and pages 4 to 6 are the 3 of
    // the second.
    const bool detergente = pagina <= 3;  // the list's order
    EXPECT_NE(texto.find(detergente ? "DETERGENTE NEUTRO 500ML" : "LEITE INTEGRAL 1L"), std::string::npos) << texto;
    EXPECT_NE(texto.find(detergente ? "2,35" : "5,49"), std::string::npos) << texto;
    // Compares two conditions, so it fails both when the promotion is missing on a milk label and
    // when it appears on a detergent one.
    EXPECT_EQ(texto.find("4,99") != std::string::npos, !detergente) << "the promotion only where there is one";
    EXPECT_NE(texto.find("MERCADO EXEMPLO LTDA"), std::string::npos);
    const auto entrada = texto.find("Entrada:");
    ASSERT_NE(entrada, std::string::npos);
    // Takes what stands between "Entrada:", 8 characters long, and the end of its line, and
    // requires that nothing but blanks is found there.
    EXPECT_EQ(texto.substr(entrada + 8, texto.find('\n', entrada) - entrada - 8).find_first_not_of(' '),
              std::string::npos)
        << "an empty entry date prints nothing";
  }

  const auto imagens = report::RenderImages(r, 300);
  ASSERT_EQ(imagens.size(), 6u);
  // Image indexes count from 0: 0 is the first detergent label and 3 the first milk label. The
  // code with letters must read back as Code 39 and the 13 digits as EAN-13, so the symbology
  // follows the value.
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
  // The built-in label is written out and read back, so the checks below compare the file format's
  // result with the layout that it came from.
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
  // The template names Code 39 even though the same label prints a 13-digit code as EAN-13: the
  // kind stored here is not what finally decides the symbology.
  EXPECT_EQ(lido.detail.Find("CodigoBarras")->kind, report::ElementKind::Barcode39);

  qv::data::DataSet lista;
  TControleEtiqueta::CriaListaEtiqueta(lista);
  Linha(lista, 10, "LEITE INTEGRAL 1L", 5.49, "LOTE-10", 2, 0);
  // Null stands for no company source; the label is still laid out with its product fields.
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
  // A plain try block instead of EXPECT_THROW, because the text of the error is checked too.
  // ADD_FAILURE covers the case where nothing is thrown.
  try {
    ModeloOuPadrao(rtm);
    ADD_FAILURE() << "a foreign template should be refused";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(std::string(e.what()).find("não é um modelo de etiqueta deste sistema"), std::string::npos) << e.what();
  }
  // A named file that does not exist is an error; it does not fall back to the built-in label.
  EXPECT_THROW(ModeloOuPadrao(QV_REGISTERS_ARTEFACTS "/nao-existe.json"), qv::core::AppError);
  EXPECT_EQ(ModeloOuPadrao("").detail.Find("Preco")->field, "PRECO") << "no file: the built-in label";
}

// A roll three labels across: the labels of the list fill each line left to right, a short last
// line leaves its places empty, and the template keeps its columns when saved again.
TEST(ImpressaoEtiquetaTest, LabelsAcrossFillEachLineInTheListOrder) {
  QDir().mkpath(QStringLiteral(QV_REGISTERS_ARTEFACTS));
  const std::string arquivo = QV_REGISTERS_ARTEFACTS "/EtiquetaTresColunas.json";
  {
    QFile f(QString::fromStdString(arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sizes are in millimetres. The paper is 106 wide with side margins of 2 and gaps of 2 between
    // three columns, so one label is (106 - 4 - 4) / 3 = 32.67 wide and holds the 32 mm elements.
    f.write(R"({"formato": "quorvane-etiqueta", "versao": 1,
      "papel": {"largura": 106, "altura": 25, "colunas": 3, "espacoColunas": 2},
      "margens": {"superior": 1, "inferior": 1, "esquerda": 2, "direita": 2},
      "elementos": [
        {"tipo": "texto", "nome": "Descricao", "campo": "DESCRICAO", "x": 0, "y": 0, "largura": 32, "altura": 5},
        {"tipo": "texto", "nome": "Preco", "campo": "PRECO", "formato": "#,0.00", "x": 0, "y": 6, "largura": 32,
         "altura": 5},
        {"tipo": "code39", "nome": "CodigoBarras", "campo": "CODIGOBARRAS", "x": 1, "y": 12, "largura": 30,
         "altura": 10}]})");
  }
  const report::DataReport modelo = ModeloOuPadrao(arquivo);
  EXPECT_EQ(modelo.across, 3);
  // The step is one label plus one gap, 32.67 + 2 = 34.67 mm. The + 2 in the formula stands for
  // the gap that the last column does not have.
  EXPECT_NEAR(modelo.acrossStep, report::MmToPx(104.0 / 3), 0.01) << "(106 - 2 - 2 + 2) / 3 mm from one label to the next";

  qv::data::DataSet lista;
  TControleEtiqueta::CriaListaEtiqueta(lista);
  // The quantities 2, 4 and 1 make 7 labels. They fall as ARROZ, ARROZ, FEIJAO on the first line,
  // three times FEIJAO on the second and SEM CODIGO alone on the third. Each line is a page of the
  // PDF.
  Linha(lista, 1, "ARROZ", 21.9, "A-1", 2, 0);
  Linha(lista, 2, "FEIJAO", 8.5, "F-2", 4, 0);
  Linha(lista, 3, "SEM CODIGO", 1, "", 1, 0);
  const report::Report r = MontaEtiquetas(lista, nullptr, modelo);
  const QString pdf = QStringLiteral(QV_REGISTERS_ARTEFACTS "/EtiquetasTresColunas.pdf");
  report::RenderPdf({&r}, pdf.toStdString());
  const std::string info = Executa("pdfinfo", {pdf});
  ASSERT_NE(info.find("Pages:"), std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(info.find("Pages:") + 6)), 3) << "7 labels, 3 across: 3 lines";
  auto pagina = [&](int n) {
    return Executa("pdftotext", {"-layout", "-f", QString::number(n), "-l", QString::number(n), pdf, "-"});
  };
  const std::string primeira = pagina(1), segunda = pagina(2), terceira = pagina(3);
  // The first line of text holds the descriptions of all three labels side by side, so positions
  // within it show their order. Differing first and last positions of ARROZ mean that it is
  // printed twice.
  const auto linha = primeira.substr(0, primeira.find('\n'));
  EXPECT_LT(linha.find("ARROZ"), linha.rfind("ARROZ")) << primeira;
  EXPECT_LT(linha.rfind("ARROZ"), linha.find("FEIJAO")) << "the list's order, left to right: " << primeira;
  EXPECT_NE(segunda.find("FEIJAO"), std::string::npos);
  EXPECT_EQ(segunda.find("ARROZ"), std::string::npos) << segunda;
  EXPECT_NE(terceira.find("SEM CODIGO"), std::string::npos) << "the short last line: " << terceira;
  const auto imagens = report::RenderImages(r, 300);
  ASSERT_EQ(imagens.size(), 3u);
  const QString png = QStringLiteral(QV_REGISTERS_ARTEFACTS "/EtiquetasTresColunas_pagina1.png");
  ASSERT_TRUE(imagens[0].save(png));
  const std::string lido = Executa("zbarimg", {"-q", png});
  // Both codes are read from the one image, so neighbouring barcodes in adjacent columns stay
  // separate enough to be told apart.
  EXPECT_NE(lido.find("CODE-39:A-1"), std::string::npos) << lido;
  EXPECT_NE(lido.find("CODE-39:F-2"), std::string::npos) << lido;

  const std::string copia = QV_REGISTERS_ARTEFACTS "/EtiquetaTresColunasCopia.json";
  report::GravaModeloEtiqueta(modelo, copia);
  const report::DataReport relido = ModeloOuPadrao(copia);
  EXPECT_EQ(relido.across, 3);
  EXPECT_NEAR(relido.acrossStep, modelo.acrossStep, 0.01);
}

// A template's nutrition column lists the facts of each label's own product, line under line; the
// key list names only the products that have facts, once each.
TEST(ImpressaoEtiquetaTest, NutritionElementsListTheFactsOfEachLabelsProduct) {
  QDir().mkpath(QStringLiteral(QV_REGISTERS_ARTEFACTS));
  const std::string arquivo = QV_REGISTERS_ARTEFACTS "/EtiquetaNutricional.json";
  {
    QFile f(QString::fromStdString(arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"formato": "quorvane-etiqueta", "versao": 1, "papel": {"largura": 60, "altura": 40},
      "elementos": [
        {"tipo": "texto", "nome": "Descricao", "campo": "DESCRICAO", "x": 0, "y": 0, "largura": 50, "altura": 5},
        {"tipo": "texto", "nome": "Nutriente", "campo": "DESCRICAO", "nutricional": true, "x": 0, "y": 6,
         "largura": 30, "altura": 4},
        {"tipo": "texto", "nome": "Quanto", "campo": "VALORNUTRICIONAL", "nutricional": true, "x": 31, "y": 6,
         "largura": 19, "altura": 4}]})");
  }
  report::DataReport modelo = ModeloOuPadrao(arquivo);
  // An element marked as nutritional gets a prefix on its field name. That sets it apart from a
  // product field of the same name: DESCRICAO is used both ways in this template.
  EXPECT_EQ(modelo.detail.Find("Quanto")->field, std::string(report::kCampoNutricional) + "VALORNUTRICIONAL");

  qv::data::DataSet lista;
  TControleEtiqueta::CriaListaEtiqueta(lista);
  // Product 10 is listed twice with another product in between, to show that its facts are
  // repeated on both labels while its key is listed once.
  Linha(lista, 10, "IOGURTE", 3.5, "", 1, 0);
  Linha(lista, 20, "AGUA", 2, "", 1, 0);
  Linha(lista, 10, "IOGURTE", 3.5, "", 1, 0);
  // Linha leaves this flag alone, so it is set afterwards, for product 10 only. ChavesNutricionais
  // picks its keys by it.
  for (lista.First(); !lista.Eof(); lista.Next()) {
    lista.Edit();
    lista.FieldByName("EXISTEINFNUTRICIOANAL").SetValue(Variant(lista.FieldByName("CODIGO").AsInteger() == 10));
    lista.Post();
  }
  EXPECT_EQ(ChavesNutricionais(lista), "(10)");

  // CODPRODUTO ties each fact to the label's product. Both facts belong to product 10, so AGUA has
  // none.
  report::TableSource nutricional({"CODPRODUTO", "DESCRICAO", "VALORNUTRICIONAL", "VALORPERCENTNUTRICIONAL"});
  nutricional.Add({report::Value::Number(10), report::Value::Text("PROTEINAS"), report::Value::Text("3 G"),
                   report::Value::Number(4)});
  nutricional.Add({report::Value::Number(10), report::Value::Text("SODIO"), report::Value::Text("50 MG"),
                   report::Value::Number(2)});
  // The model receives a shared copy of the facts. The link has to be made before MontaEtiquetas,
  // which fills the nutritional elements from it.
  LigaNutricional(modelo, std::make_shared<report::TableSource>(nutricional));
  const report::Report r = MontaEtiquetas(lista, nullptr, modelo);
  std::vector<std::string> etiquetas;
  // Each label becomes one band, flattened here to its texts from top to bottom. The stable sort
  // keeps elements of equal height in their existing order, so a nutrient stays ahead of its
  // amount on the same line.
  for (const report::Band& b : r.bands) {
    std::string t;
    std::vector<const report::Element*> ordem;
    for (const report::Element& e : b.elements) ordem.push_back(&e);
    std::stable_sort(ordem.begin(), ordem.end(), [](auto* a, auto* b) { return a->y < b->y; });
    for (const report::Element* e : ordem) t += e->text + "|";
    etiquetas.push_back(t);
  }
  // The two nutritional elements of the template have grown into one pair per fact: PROTEINAS with
  // 3 G, SODIO with 50 MG. AGUA shows neither facts nor empty placeholders.
  EXPECT_EQ(etiquetas, (std::vector<std::string>{"IOGURTE|PROTEINAS|3 G|SODIO|50 MG|", "AGUA|",
                                                 "IOGURTE|PROTEINAS|3 G|SODIO|50 MG|"}));

  const std::string copia = QV_REGISTERS_ARTEFACTS "/EtiquetaNutricionalCopia.json";
  // The template is read afresh from its file, so the copy is made from a model without the facts
  // linked above, and what survives is the field binding itself.
  report::GravaModeloEtiqueta(ModeloOuPadrao(arquivo), copia);
  EXPECT_EQ(ModeloOuPadrao(copia).detail.Find("Nutriente")->field, std::string(report::kCampoNutricional) + "DESCRICAO")
      << "the binding survives a save";
}

}  // namespace
}  // namespace qv::registers
