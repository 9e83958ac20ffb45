// The report shown by the hub and the main window's report buttons on it: zoom, pages, exports,
// printing; the server PDF in its control; the report mailed.
#include "reports/framework/OpcoesExibicaoUseCase.h"

#include "core/net/Email.h"
#include "platform/report/PdfView.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FakeUiService.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/framework/SalvaRelatorio.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "standins/Fakes.h"

#include <QBuffer>
#include <QDir>
#include "reports/framework/tests/ApoioTeste.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QTimer>
#include <QTranslator>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace qv::reports;
using report::Value;
using teste::Ler;
using teste::PdfTexto;

// Builds a report of the given number of rows, the first half in Recife and the rest in Natal, so
// each city's rows are adjacent and form one group: 6 rows give 3 and 3, 3 rows give 1 and 2. Row
// 0's name holds a semicolon, quotes and a line break, the characters a CSV has to escape. The
// tables are shared with the result, so they outlive this function.
TRelatorio Clientes(int linhas) {
  auto t = std::make_shared<report::TableSource>(std::vector<std::string>{"CIDADE", "NOME", "LIMITE"});
  for (int i = 0; i < linhas; ++i)
    t->Add({Value::Text(i < linhas / 2 ? "Recife" : "Natal"),
            Value::Text(i == 0 ? "Ana; \"Cia\"\nFilial" : "Cliente " + std::to_string(i)), Value::Number(i * 10.5)});
  auto empresa = std::make_shared<report::TableSource>(std::vector<std::string>{"RAZAO", "CNPJ"});
  empresa->Add({Value::Text("Comercial Exemplo Ltda"), Value::Text("12.345.678/0001-95")});
  TRelatorio r;
  r.def = ppRelatorio("Relação de Clientes", {false, "18/12/2026 10:30:00", ""});
  Colunas(r.def, {{"Nome", "NOME", 3}, {"Limite", "LIMITE", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
  AdicionaGrupo(r.def, "CIDADE", "Cidade:");
  AlteraCorShape(r.def);
  r.linhas = t;
  r.empresa = empresa;
  return r;
}

// Stands in for the user at the save and print dialogs. A test puts its answer in proximoArquivo_
// before an action, and the actions leave what they asked for in filtros_, propostos_ and pedido_.
// Viewers are created as children of janela_, which owns them.
class SaidaRelatorioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anteriores_ = EscolhasSaida();
    // Records the request and answers with the file the test chose; an empty answer is a cancelled
    // dialog.
    EscolhasSaida().arquivo = [this](const TExtensao& e, const std::string& proposto) {
      filtros_.push_back(e.filtro);
      propostos_.push_back(proposto);
      return proximoArquivo_;
    };
    EscolhasSaida().impressora = [this](report::PrintOptions& o) {
      // The options are copied before they are changed, so pedido_ shows what the program
      // prepared. Printing then goes to a PDF file without a dialog, and returning true lets it
      // proceed.
      pedido_ = o;
      o.outputFile = impressora_.toStdString();
      o.showDialog = false;
      return true;
    };
    janela_.resize(900, 700);
    new QVBoxLayout(&janela_);
    janela_.show();
  }
  void TearDown() override { EscolhasSaida() = anteriores_; }

  QTemporaryDir dir_;
  TEscolhasSaida anteriores_;
  std::vector<std::string> filtros_;
  std::vector<std::string> propostos_;
  std::string proximoArquivo_;
  // Uses dir_ in its initialiser, so it has to be declared after it.
  QString impressora_ = dir_.filePath("impressora.pdf");
  report::PrintOptions pedido_;  // what the print dialog was opened with
  qv::ui::ScopedFakeUi ui_;
  // Declared last and so destroyed first: the viewers it owns are gone before the fake dialogs and
  // the temporary directory.
  QWidget janela_;
};

// A long report shows its first pages at once and goes on laying out the rest; the hub counts it
// as still generating until then (its confirm step refuses another report meanwhile) or until the
// user stops it, and a PDF saved meanwhile holds every page, the same ones the viewer then pages.
TEST_F(SaidaRelatorioTest, ALongReportShowsItsFirstPagesWhileTheRestFollowsAndASavedPdfHoldsThemAll) {
  // A separate copy of the same report, paginated in one go, gives the page count that the
  // step-by-step layout must reach.
  const TRelatorio inteiro = Clientes(4000);
  const int total = static_cast<int>(report::Paginate(inteiro.Montado()).size());
  // More than three steps' worth of pages guarantees that layout is still under way when Gera
  // returns.
  ASSERT_GT(total, 3 * report::ReportViewer::kPagesPerStep);

  auto* v = new TVisualizadorRelatorio(Clientes(4000), &janela_);
  janela_.layout()->addWidget(v);
  v->show();
  v->Gera();
  EXPECT_TRUE(v->Gerando());
  EXPECT_EQ(v->Viewer()->Page(), 1);
  EXPECT_LT(v->Viewer()->PageCount(), total);
  const QString pdf = dir_.filePath("longo.pdf");
  // The test runs no event loop between Gera and this call, so it is the save that lays out the
  // remaining pages. It works on the viewer's own report, which is why the viewer has the full
  // count afterwards.
  TSalvaRelatorio::SalvaExtensaoPDF(v->Relatorio(), pdf.toStdString());
  // pdftotext ends each page with a form feed, so counting them counts the pages.
  EXPECT_EQ(static_cast<int>(QString::fromStdString(PdfTexto(pdf)).count(QChar('\f'))), total);
  EXPECT_EQ(v->Viewer()->PageCount(), total);
  EXPECT_FALSE(v->Gerando());

  auto* parado = new TVisualizadorRelatorio(Clientes(4000), &janela_);
  parado->Gera();
  ASSERT_TRUE(parado->Gerando());
  // Stopping keeps the pages laid out so far; the count stays below the total and the viewer no
  // longer reports that it is generating.
  parado->CancelaGeracao();
  EXPECT_FALSE(parado->Gerando());
  EXPECT_LT(parado->Viewer()->PageCount(), total);
}

TEST_F(SaidaRelatorioTest, ViewerZoomsToThreeHundredInNineteenStepsAndMovesPages) {
  // Wide enough for an A4 page at 110 %.
  janela_.resize(1400, 900);
  auto* v = new TVisualizadorRelatorio(Clientes(150), &janela_);
  janela_.layout()->addWidget(v);
  v->show();
  v->Gera();
  report::ReportViewer* viewer = v->Viewer();
  EXPECT_EQ(viewer->Zoom(), 110);
  EXPECT_EQ(viewer->Page(), 1);
  ASSERT_GE(viewer->PageCount(), 3);
  // From 110 to 300 in steps of 10 is 190 / 10 = 19. The bound of 50 ends the loop if the zoom
  // ever stops moving short of 300.
  int passos = 0;
  while (viewer->Zoom() < 300 && passos < 50) v->ExecutaAcao(arZommIn), ++passos;
  EXPECT_EQ(passos, 19);
  v->ExecutaAcao(arZommIn);
  EXPECT_EQ(viewer->Zoom(), 300) << "then it stays";
  v->ExecutaAcao(arZommOut);
  EXPECT_EQ(viewer->Zoom(), 290);
  // From 290, 28 steps reach 10 and the other 12 have no effect.
  for (int i = 0; i < 40; ++i) v->ExecutaAcao(arZommOut);
  EXPECT_EQ(viewer->Zoom(), 10) << "clamped";
  v->ExecutaAcao(arZommAll);
  EXPECT_EQ(viewer->Zoom(), 10);

  v->ExecutaAcao(arNext);
  EXPECT_EQ(viewer->Page(), 2);
  v->ExecutaAcao(arLastPage);
  EXPECT_EQ(viewer->Page(), viewer->PageCount());
  v->ExecutaAcao(arPriorPage);
  EXPECT_EQ(viewer->Page(), viewer->PageCount() - 1);
  v->ExecutaAcao(arFirstPage);
  EXPECT_EQ(viewer->Page(), 1);
  // Page 1 is current and page 2 exists, so the unchanged page below is due to the viewer being
  // hidden.
  v->hide();
  v->ExecutaAcao(arNext);
  EXPECT_EQ(viewer->Page(), 1) << "page moves only while the viewer is visible";
}

TEST_F(SaidaRelatorioTest, ExportsAndPrintFromTheViewer) {
  auto* v = new TVisualizadorRelatorio(Clientes(6), &janela_);
  janela_.layout()->addWidget(v);
  v->show();
  v->Gera();

  proximoArquivo_ = dir_.filePath("clientes.csv").toStdString();
  v->ExecutaAcao(arExportCSV);
  // The group's field comes first as a column of its own. Every field is quoted and followed by a
  // semicolon, the last one too; inner quotes are doubled, the line break inside the name stays a
  // bare \n, and records end in \r\n.
  EXPECT_EQ(Ler(dir_.filePath("clientes.csv")),
            "\"Cidade\";\"Nome\";\"Limite\";\r\n"
            "\"Recife\";\"Ana; \"\"Cia\"\"\nFilial\";\"R$ 0,00\";\r\n"
            "\"Recife\";\"Cliente 1\";\"R$ 10,50\";\r\n"
            "\"Recife\";\"Cliente 2\";\"R$ 21,00\";\r\n"
            "\"Natal\";\"Cliente 3\";\"R$ 31,50\";\r\n"
            "\"Natal\";\"Cliente 4\";\"R$ 42,00\";\r\n"
            "\"Natal\";\"Cliente 5\";\"R$ 52,50\";\r\n");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Arquivo CSV gerado com sucesso!");

  proximoArquivo_ = dir_.filePath("clientes.xlsx").toStdString();
  v->ExecutaAcao(arExportXLS);
  // An XLSX file is a ZIP archive, whose first two bytes are "PK".
  EXPECT_EQ(Ler(dir_.filePath("clientes.xlsx")).substr(0, 2), "PK");
  // The file written is named to the user.
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Information);
  EXPECT_EQ(ui_->lastBox()->text, QStringLiteral("Arquivo salvo com sucesso em:\r\n") + dir_.filePath("clientes.xlsx"));
  proximoArquivo_ = dir_.filePath("clientes.pdf").toStdString();
  v->ExecutaAcao(arExportPDF);
  EXPECT_NE(PdfTexto(dir_.filePath("clientes.pdf")).find("Relação de Clientes"), std::string::npos);
  // One filter for each export, in the order of the actions, shows that each asked for a file once
  // and with its own type.
  EXPECT_EQ(filtros_, (std::vector<std::string>{"CSV|*.csv", "XLSX|*.xlsx", "PDF|*.pdf"}));

  proximoArquivo_.clear();
  v->ExecutaAcao(arExportPDF);  // a cancelled dialog does nothing
  v->ExecutaAcao(arPrint);
  // The dialog opens prepared for the printer: the report's title, the printer's own copies.
  EXPECT_EQ(pedido_.jobTitle, "Relação de Clientes");
  EXPECT_EQ(pedido_.copies, 0);
  EXPECT_FALSE(pedido_.duplexOff);
  // Preparing for the screen differs from the print request above in the copies, 1 against 0, and
  // names no output file.
  const auto tela = TSalvaRelatorio::PrepareImpressoraScreen(v->Relatorio());
  EXPECT_EQ(tela.jobTitle, "Relação de Clientes");
  EXPECT_EQ(tela.copies, 1);
  EXPECT_TRUE(tela.outputFile.empty());
  const std::string impresso = PdfTexto(impressora_);
  for (const char* t : {"Relação de Clientes", "Cidade:", "Recife", "Cliente 5", "Página 1 de 1"})
    EXPECT_NE(impresso.find(t), std::string::npos) << t;

  // A target the disk refuses names the file and why, whatever the kind.
  const std::string falta = dir_.filePath("falta/rel").toStdString();
  for (const TTipoExtensao tipo : {tePDF, teXLS, teDOC, teTXT, teCSV}) {
    try {
      TSalvaRelatorio::SalvaRelatorioExtensao(v->Relatorio(), tipo, falta);
      // Reached only if the save returned normally, so a kind that ignores the missing folder is
      // reported with its number.
      ADD_FAILURE() << tipo;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), ("Não foi possível gravar o arquivo " + falta + ": a pasta não existe.").c_str());
    }
  }
}

// Gives the bytes of a three-page PDF, as if a server had sent it. The renderer takes the address
// of the assembled report, so r has to live until RenderPdf returns.
QByteArray PdfDoServidor() {
  TRelatorio r = Clientes(150);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  report::RenderPdf({&r.Montado()}, b);
  return bytes;
}

// A page wider at 110 % than its view opens smaller, across the view, and zooms from there; a
// wider view opens it at 110 % again.
TEST_F(SaidaRelatorioTest, APageOpensAcrossANarrowViewWithoutScrollingSideways) {
  janela_.resize(700, 600);
  auto* v = new TVisualizadorRelatorio(Clientes(150), &janela_);
  janela_.layout()->addWidget(v);
  v->show();
  v->Gera();
  // The resize reaches the viewer through the event loop, so the fitted zoom can be read only
  // after the events are processed.
  QApplication::processEvents();
  report::ReportViewer* viewer = v->Viewer();
  const int zoom = viewer->Zoom();
  EXPECT_LT(zoom, 110);
  EXPECT_EQ(viewer->horizontalScrollBar()->maximum(), 0) << zoom;
  v->ExecutaAcao(arZommIn);
  EXPECT_EQ(viewer->Zoom(), zoom + 10);
  janela_.resize(1400, 900);
  QApplication::processEvents();
  EXPECT_EQ(viewer->Zoom(), zoom + 10) << "a zoom the user chose stays";
  // Generating again drops the zoom the user chose and fits the page anew, at 110 as the window is
  // now wide enough.
  v->Gera();
  QApplication::processEvents();
  EXPECT_EQ(viewer->Zoom(), 110);

  TVisualizadorPdf* pdf = TExibePDFUseCase::executar(PdfDoServidor(), &janela_);
  pdf->show();
  // The control was opened in a wide window and nobody has zoomed it, so narrowing the window
  // makes it fit again.
  janela_.resize(700, 600);
  QApplication::processEvents();
  EXPECT_LT(pdf->Pdf()->Zoom(), 110);
}

TEST_F(SaidaRelatorioTest, ServerPdfIsShownSavedUnchangedAndRefusesSpreadsheets) {
  janela_.resize(1400, 900);
  const QByteArray bytes = PdfDoServidor();
  TVisualizadorPdf* v = TExibePDFUseCase::executar(bytes, &janela_);
  ASSERT_EQ(v->parentWidget(), &janela_);
  v->show();
  report::PdfView* pdf = v->Pdf();
  EXPECT_EQ(pdf->Zoom(), 110);
  ASSERT_GE(pdf->PageCount(), 3);
  int passos = 0;
  while (pdf->Zoom() < 300 && passos < 50) v->ExecutaAcao(arZommIn), ++passos;
  EXPECT_EQ(passos, 19);
  v->ExecutaAcao(arZommIn);
  EXPECT_EQ(pdf->Zoom(), 300);
  v->ExecutaAcao(arLastPage);
  EXPECT_EQ(pdf->Page(), pdf->PageCount());
  v->ExecutaAcao(arFirstPage);
  v->ExecutaAcao(arNext);
  EXPECT_EQ(pdf->Page(), 2);
  v->ExecutaAcao(arPriorPage);
  EXPECT_EQ(pdf->Page(), 1);

  for (auto acao : {arExportXLS, arExportCSV}) {
    // Clearing first makes sure the box checked below belongs to this action and not to the one
    // before.
    ui_->clear();
    v->ExecutaAcao(acao);
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
    EXPECT_EQ(ui_->lastBox()->text, "Opção indisponível para este relatório");
  }

  // A save dialog for a PDF file, with the name REL<ddMMyyHHmmss>.pdf proposed; the file the user
  // names is the one written, and a cancel writes nothing.
  QDir(dir_.path()).mkdir("saida");
  filtros_.clear();
  propostos_.clear();
  proximoArquivo_.clear();
  v->ExecutaAcao(arExportPDF);
  ASSERT_EQ(propostos_.size(), 1u);
  EXPECT_EQ(filtros_.front(), "PDF|*.pdf");
  // Twelve digits are two each for day, month, year, hour, minute and second: 18/12/2026 at
  // 10:30:05 gives REL181226103005.pdf.
  EXPECT_TRUE(QRegularExpression("^REL\\d{12}\\.pdf$").match(QString::fromStdString(propostos_.front())).hasMatch())
      << propostos_.front();
  EXPECT_TRUE(QDir(dir_.filePath("saida")).isEmpty()) << "cancelled";
  proximoArquivo_ = dir_.filePath("saida/clientes.pdf").toStdString();
  v->ExecutaAcao(arExportPDF);
  EXPECT_EQ(Ler(dir_.filePath("saida/clientes.pdf")), bytes.toStdString()) << "the server's bytes, unchanged";
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Arquivo salvo com sucesso em:\r\n" + proximoArquivo_);
  // The program's own dialog: a file to save, named already; kept for a person to look at at 1024x640.
  {
    const TEscolhasSaida nossas = EscolhasSaida();
    EscolhasSaida().arquivo = anteriores_.arquivo;
    // Qt's own texts in Portuguese, as the program installs them.
    QTranslator qtbase;
    if (qtbase.load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(&qtbase);
    // Declared after the translator, so it runs first on leaving the block and takes the
    // translator out while it still exists.
    const auto semTraducao = qScopeGuard([&] { QCoreApplication::removeTranslator(&qtbase); });
    QString proposto, titulo;
    bool salvando = false;
    // The dialog blocks ExecutaAcao in its own event loop, so the timer has to be armed beforehand
    // and fires inside that loop. The values it reads are kept in locals and checked once the
    // dialog has closed.
    QTimer::singleShot(300, [&] {
      if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        titulo = d->windowTitle();
        salvando = d->acceptMode() == QFileDialog::AcceptSave;
        if (auto* nome = d->findChild<QLineEdit*>("fileNameEdit")) proposto = nome->text();
        d->resize(1024, 640);
        QDir().mkpath(QStringLiteral(QV_REPORT_ARTEFACTS "/reports"));
        d->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/salvar_pdf_do_servidor.png"));
        // Closes the dialog as a cancel; without it the call that opened it would not return.
        d->reject();
      }
    });
    v->ExecutaAcao(arExportPDF);
    EscolhasSaida() = nossas;
    EXPECT_EQ(titulo, "Salvar");
    EXPECT_TRUE(salvando);
    EXPECT_TRUE(QRegularExpression("^REL\\d{12}\\.pdf$").match(proposto).hasMatch()) << proposto.toStdString();
  }
  proximoArquivo_ = dir_.filePath("nao/existe/clientes.pdf").toStdString();
  // The inner handler checks the message and throws again, so the outer check still sees the
  // exception and its type.
  EXPECT_THROW(
      {
        try {
          v->ExecutaAcao(arExportPDF);
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find(": a pasta não existe."), std::string::npos) << e.what();
          throw;
        }
      },
      std::runtime_error);

  v->ExecutaAcao(arPrint);
  QProcess info;
  info.start("pdfinfo", {impressora_});
  info.waitForFinished(30000);
  // The word boundary after the 3 keeps a count such as 30 from matching.
  EXPECT_TRUE(QRegularExpression("Pages:\\s+3\\b").match(info.readAllStandardOutput()).hasMatch())
      << "printed page by page";
  EXPECT_THROW(TExibePDFUseCase::executar("não é PDF", &janela_), std::runtime_error);
}

TEST_F(SaidaRelatorioTest, MailedAsAPdfAttachment) {
  qvfakes::FakeSmtp smtp(dir_.filePath("caixa").toStdString());
  const int porta = smtp.start();
  // The account is supplied through a function that holds the port by value. It stays set for the
  // whole process, so the test ends by clearing it.
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "relatorios@empresa.test";
    return c;
  });
  TSalvaRelatorio::EnviaPorEmail(Clientes(3), "gerente@empresa.test", "Relação de Clientes",
                                 {"<p>Segue o relatório</p>"});
  ASSERT_EQ(smtp.messages().size(), 1u);
  const std::string eml = Ler(QString::fromStdString(smtp.messages()[0]));
  // The last text stops before the accented letter of "relatório", so it matches however that
  // letter is encoded in the message.
  for (const char* parte : {"RCPT TO:<gerente@empresa.test>", "Arquivo Anexo: Relatorio.pdf", "Segue o relat"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  smtp.stop();
  // With the server stopped, the failed delivery has to reach the caller as an exception.
  EXPECT_THROW(TSalvaRelatorio::EnviaPorEmail(Clientes(3), "gerente@empresa.test", "x", {}), std::runtime_error);
  qv::core::SetContaEmailEmpresa({});
}

}  // namespace
