// The two printouts of an inbound invoice written to PDF and read back with pdftotext: the simple
// one with its items, the complete one with its titles below and the gross profit of an item
// without cost left empty.
#include "purchases/ImpressaoNotaEntrada.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include "platform/report/ReportRenderer.h"

#include "purchases/tests/NotaEntradaTeste.h"

namespace qv::compras {
namespace {

using namespace qv::compras::teste;
using ImpressaoNotaEntradaTest = NotaEntradaDbTest;

std::string Texto(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  if (!p.waitForFinished(20000)) return {};
  return p.readAllStandardOutput().toStdString();
}

TEST_F(ImpressaoNotaEntradaTest, BothLayoutsPrintTheInvoiceAndTheCompleteOneItsTitles) {
  Item(1, a_, 2);
  Item(2, b_, 1);
  Titulo("7", 6);
  Titulo("8", 4.5);
  const auto codigo = Insere();
  const std::string dir = QDir::tempPath().toStdString() + "/qv_nota_entrada_" + std::to_string(getpid());
  QDir().mkpath(QString::fromStdString(dir));

  const auto simples = RelatorioNotaEntrada(codigo);

  SalvaPdf(simples, dir + "/simples.pdf");
  const std::string s = Texto(dir + "/simples.pdf");
  for (const char* t : {"Dados Fornecedor", "FORNECEDOR NE", "Totalizadores Nota", "Dados Produtos", "ARROZ", "FEIJAO",
                        "Valor Total", "4321"})
    EXPECT_NE(s.find(t), std::string::npos) << t << "\n" << s;
  EXPECT_EQ(s.find("Dados Títulos"), std::string::npos);

  const auto completa = RelatorioNotaEntradaCompleta(codigo);
  SalvaPdf(completa, dir + "/completa.pdf");
  const std::string c = Texto(dir + "/completa.pdf");
  // Cost 5 and price 7.50 give 50 %; the other product has no cost and shows no profit.
  for (const char* t : {"Dados Produto", "Lucro (%)", "50,00%", "Dados Títulos", "Número do Título", "Quant. Registros:",
                        "R$10,50"})
    EXPECT_NE(c.find(t), std::string::npos) << t << "\n" << c;
  QDir(QString::fromStdString(dir)).removeRecursively();
#ifdef QV_PURCHASES_ARTEFACTS
  // For a person to look at.
  QDir().mkpath(QV_PURCHASES_ARTEFACTS);
  for (const auto& [r, nome] : {std::pair{&simples, "nota_entrada_simples"}, std::pair{&completa, "nota_entrada_completa"}})
    report::RenderImages(r->Montado(), 96).front().save(QString(QV_PURCHASES_ARTEFACTS) + "/" + nome + ".png");
#endif
}

}  // namespace
}  // namespace qv::compras
