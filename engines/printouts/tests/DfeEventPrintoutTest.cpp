// The event and voiding printouts through the bases alone, for a kind no engine prints. The event: its title,
// the document's key in groups of four and as a Code 128 bar code that decodes to the key, the
// event's registration, a party, the description in columns and the system line; the voiding: its
// title, range, status and justification.
#include "engines/printouts/dfe/DfeEventPrintout.h"

#include "engines/printouts/DFeReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A key of 44 digits, which the printed page must show as eleven groups of four.
const std::string kChave = "35240411222333000181910010000000011123456785";

// Runs an external tool for up to 60 seconds and answers what it wrote to standard output. A tool
// that cannot start yields an empty string, so the searches in that output fail instead of passing
// unnoticed.
std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// The pointer refers into `r` and is valid only while that report lives. Null means no band has
// the name.
const report::Band* Banda(const report::Report& r, const std::string& nome) {
  for (const report::Band& b : r.bands)
    if (b.name == nome) return &b;
  return nullptr;
}

}  // namespace

TEST(DfeEventPrintout, AnEventOfAKindOfItsOwn) {
  printouts::TDFeReport config;
  config.Sistema = "Quorvane Teste";
  printouts::DfeEventoImpressao ev;
  ev.tituloRelatorio = kChave;
  ev.titulo = "CANCELAMENTO DE TST-E";
  ev.documento = "DOCUMENTO DE TESTE ELETRÔNICO";
  // The printed key and the bar code have separate fields; both get the same key here, so the text
  // and the decoded bars can be checked against one value.
  ev.chave = ev.chaveBarras = kChave;
  ev.cOrgao = 35;
  ev.tpAmb = dfeConversao::taHomologacao;
  ev.tipoEvento = "110111";
  ev.descEvento = "Cancelamento";
  ev.nSeqEvento = 1;
  ev.versaoEvento = "2.00";
  ev.cStat = 135;
  ev.xMotivo = "Evento registrado e vinculado";
  ev.nProt = "135240000000009";
  ev.comJustificativa = true;
  ev.justificativa = "Erro na digitação do tomador";
  // The party names its own band, which is how the test finds it in the report afterwards.
  ev.partes.push_back({.banda = "rlbTomador", .prefixo = "rllTomador", .titulo = "TOMADOR", .xNome = "TOMADOR LTDA",
                       .documento = "11.222.333/0001-81", .uf = "SP"});
  ev.comCondicoes = true;
  ev.tituloCondicoes = "DESCRIÇÃO";
  // The blanks before the colon in the next text line up its columns, hence the tabulated form.
  ev.condicoesTabuladas = true;
  ev.condicoes = "Valor da Carga  : 1.234,50";

  const report::Report r = printouts::DfeEventPrintout::Retrato(config, {.familia = "Arial"}, ev);
  EXPECT_EQ(r.title, kChave);
  // An ASSERT, since a missing party band ends the test before anything is rendered.
  ASSERT_NE(Banda(r, "rlbTomador"), nullptr);
  // The correction band is still in the report when unused, only hidden, so its visibility can be
  // read directly.
  EXPECT_FALSE(Banda(r, "rlbCorrecao")->visible);
  EXPECT_TRUE(Banda(r, "rlbJustificativa")->visible);
  EXPECT_TRUE(Banda(r, "rlbCondUso")->visible);

  // The process id keeps test processes running at the same time out of each other's folder.
  const auto pasta = std::filesystem::temp_directory_path() / ("qv-dfe-evento-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  const std::string pdf = (pasta / "evento.pdf").string();
  report::RenderPdf({&r}, pdf);
  // The final "-" sends the text to standard output, and "-layout" keeps words placed as on the
  // page, so captions and values on one line stay together.
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // Code and reason are expected joined, as in "135 - Evento registrado e vinculado". Each failure
  // prints the whole extracted text, which shows what the page really held.
  for (const char* esperado :
       {"CANCELAMENTO DE TST-E", "DOCUMENTO DE TESTE ELETRÔNICO", "3524 0411 2223 3300 0181 9100 1000 0000 0111 2345 6785",
        "HOMOLOGAÇÃO - SEM VALOR FISCAL", "135 - Evento registrado e vinculado", "135240000000009",
        "Erro na digitação do tomador", "TOMADOR LTDA", "11.222.333/0001-81", "Valor da Carga", "1.234,50",
        "Quorvane Teste"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  const QString png = QString::fromStdString((pasta / "evento").string());
  // Renders only the first page, at 300 dpi so the narrow bars stay readable. The tool adds the
  // page number to the prefix, which is why the next step opens "evento-1.png".
  Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf), png});
  // All symbologies are switched off and then Code 128 alone switched on, so a match also proves
  // the kind of bar code. "--raw" leaves out the type prefix.
  const std::string barras = Roda("zbarimg", {"--raw", "-q", "-Sdisable", "-Scode128.enable", png + "-1.png"});
  EXPECT_NE(barras.find(kChave), std::string::npos) << barras;
  // The EXPECT checks above do not stop the test, so the folder is removed even when one of them
  // fails.
  std::filesystem::remove_all(pasta);
}

TEST(DfeVoidingPrintout, AVoidingOfAKindOfItsOwn) {
  printouts::TDFeReport config;
  config.Sistema.clear();  // the line still names the program
  // The voiding's data goes in as one aggregate with no document behind it. The first and last
  // numbers, 10 and 12, must come out as the single range "10 a 12".
  const report::Report r = printouts::DfeVoidingPrintout::Retrato(
      config, {.familia = "Arial"},
      {.titulo = "INUTILIZAÇÃO DE NUMERAÇÃO DO TST-E", .cUF = 35, .modelo = 91, .serie = 1, .ano = 24,
       .numeroInicial = 10, .numeroFinal = 12, .cStat = 102, .tpAmb = dfeConversao::taHomologacao,
       .nProt = "135240000000010", .xMotivo = "Inutilização de número homologado", .xJust = "Falha na numeração"});
  const auto pasta = std::filesystem::temp_directory_path() / ("qv-dfe-inut-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  const std::string pdf = (pasta / "inutilizacao.pdf").string();
  report::RenderPdf({&r}, pdf);
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // The last text expected shows that the system line falls back to the program's name, as
  // `Sistema` was emptied above.
  for (const char* esperado : {"INUTILIZAÇÃO DE NUMERAÇÃO DO TST-E", "91", "10 a 12", "102 - Inutilização de número homologado",
                               "Falha na numeração", "HOMOLOGAÇÃO - SEM VALOR FISCAL", "Impresso pelo Quorvane"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  std::filesystem::remove_all(pasta);
}
