// The two printouts of an inbound invoice written to PDF and read back with pdftotext: the simple
// one with its items, the complete one with its titles below and the gross profit of an item
// without cost left empty.
#include "purchases/ImpressaoNotaEntrada.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QProcess>

#include "core/net/Email.h"
#include "platform/report/ReportRenderer.h"
#include "standins/Fakes.h"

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
                        "R$ 10,50"})
    EXPECT_NE(c.find(t), std::string::npos) << t << "\n" << c;
  QDir(QString::fromStdString(dir)).removeRecursively();
#ifdef QV_PURCHASES_ARTEFACTS
  // For a person to look at.
  QDir().mkpath(QV_PURCHASES_ARTEFACTS);
  for (const auto& [r, nome] : {std::pair{&simples, "nota_entrada_simples"}, std::pair{&completa, "nota_entrada_completa"}})
    report::RenderImages(r->Montado(), 96).front().save(QString(QV_PURCHASES_ARTEFACTS) + "/" + nome + ".png");
#endif
}

TEST_F(ImpressaoNotaEntradaTest, TheCompletePrintoutIsMailedAsItsPdf) {
  Item(1, a_, 2);
  Titulo("7", 4);
  const auto codigo = Insere();
  QTemporaryDir dir;
  qvfakes::FakeSmtp smtp(dir.filePath("caixa").toStdString());
  const int porta = smtp.start();
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "compras@empresa.test";
    return c;
  });
  EXPECT_TRUE(EnviaNotaEntradaCompletaPorEmail(codigo, "fornecedor@empresa.test", dir.path().toStdString()));
  ASSERT_EQ(smtp.messages().size(), 1u);
  QFile f(QString::fromStdString(smtp.messages()[0]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string eml = f.readAll().toStdString();
  for (const char* parte : {"RCPT TO:<fornecedor@empresa.test>", "NotaEntrada.4321-FORNECEDOR NE.pdf",
                            "Segue em Anexo a nota de entrada de N=C3=BAmero: 4321"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  EXPECT_THROW(EnviaNotaEntradaCompletaPorEmail(codigo + 100000000, "x@empresa.test", dir.path().toStdString()),
               qv::core::AppError);
  smtp.stop();
  qv::core::SetContaEmailEmpresa({});
  // A supplier's name never leaves the folder it is written to.
  EXPECT_EQ(ArquivoNotaEntrada(12, "../A/B:C"), "NotaEntrada.12-_A_B_C.pdf");
}

}  // namespace
}  // namespace qv::compras
