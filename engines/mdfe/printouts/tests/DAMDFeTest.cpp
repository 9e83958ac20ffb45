// The DAMDFE and the MDF-e event printout read back as people and scanners read them: pdftotext for
// the captions, values and marks, pdftoppm + zbarimg for the key barcode and the QR code, pdfinfo
// for pages and title. The manifests come from the MDF-e engine's goldens.
#include "engines/mdfe/printouts/DAMDFeRLRetrato.h"
#include "engines/mdfe/printouts/MDFeComponenteImpressao.h"
#include "engines/mdfe/printouts/MDFeDAEventoRLRetrato.h"
#include "engines/mdfe/printouts/MDFeDAMDFeRL.h"

#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/MDFeR.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MotorMDFe.h"
#include "engines/printouts/Formatacao.h"
#include "platform/report/Report.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace dc = dfeConversao;
using printouts::TMDFeDAMDFeRL;

// Only standard output comes back. The exit code and the error output are dropped, so a program
// that is not installed shows up as empty text in the expectations. The wait ends after 60
// seconds.
std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// Squeezes each run of spaces to one, since the -layout option of pdftotext pads columns: "PESO
// TOTAL" becomes "PESO TOTAL". Line breaks stay, so a caption split over two lines is still not
// found. The empty() test must come before back().
std::string UmBranco(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

std::string Texto(const std::string& pdf) {
  return UmBranco(Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}));
}

// Takes the rest of the line after "campo:" and its padding, so "Pages:      2" gives "2". A field
// that pdfinfo does not list gives an empty string.
std::string Info(const std::string& pdf, const std::string& campo) {
  const std::string info = Roda("pdfinfo", {QString::fromStdString(pdf)});
  const auto p = info.find(campo + ":");
  if (p == std::string::npos) return {};
  const auto ini = info.find_first_not_of(' ', p + campo.size() + 1);
  return info.substr(ini, info.find('\n', ini) - ini);
}

// Reads the codes of page 1 only. With -singlefile pdftoppm adds no page number, so the image is
// exactly png + ".png", the name zbarimg is given.
std::string Codigos(const std::string& pdf, const std::string& png) {
  Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-singlefile", "-png", QString::fromStdString(pdf),
                    QString::fromStdString(png)});
  return Roda("zbarimg", {"-q", QString::fromStdString(png + ".png")});
}

// Leaves page images in the artefact folder to be looked at; nothing is checked here. Without
// -singlefile there is one numbered image per page.
void Artefato(const std::string& pdf, const std::string& nome) {
  fs::create_directories(QV_MDFE_ARTEFACTS);
  Roda("pdftoppm", {"-r", "100", "-png", QString::fromStdString(pdf),
                    QString::fromStdString(std::string(QV_MDFE_ARTEFACTS) + "/" + nome)});
}

// A file that cannot be opened gives an empty string, not an error; the callers notice when the
// XML fails to load.
std::string Ler(const std::string& nome) {
  std::ifstream in(std::string(QV_MDFE_GOLDEN) + "/" + nome);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// EXPECT is used because the fatal ASSERT forms need a function returning void. After a failed
// read the test therefore goes on with whatever was loaded.
std::unique_ptr<pmdfeMDFe::TMDFe> Golden(const std::string& nome) {
  std::stringstream ss;
  ss << Ler(nome);
  auto m = std::make_unique<pmdfeMDFe::TMDFe>();
  mdfe::TMDFeR r(*m);
  r.Arquivo = ss.str();
  EXPECT_TRUE(r.LerXml()) << nome;
  return m;
}

// Drops the four-character prefix of the Id and leaves the key. An Id shorter than four characters
// would make substr throw.
std::string Chave(const pmdfeMDFe::TMDFe& m) { return m.infMDFe.Id.substr(4); }

class DAMDFe : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give every test its own folder, so parallel runs do not
    // overwrite or delete each other's PDFs.
    pasta_ = fs::temp_directory_path() / ("qv-damdfe-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(pasta_);
    d_.SetPathPDF(pasta_.string());
    d_.MostraPreview = false;
    d_.Sistema = "Quorvane Teste";
    // The link is set for all tests, but most pass their manifest to the call; the event test is
    // the one that fills fonte_.
    d_.SetMotorMDFe(&fonte_);
  }
  void TearDown() override { fs::remove_all(pasta_); }
  // The path is asked for after printing, because it is the print call that names the file.
  std::string PDF(const pmdfeMDFe::TMDFe& m) {
    d_.ImprimirDAMDFePDF(&m);
    return d_.ArquivoPDF();
  }
  std::string Arquivo(const std::string& nome) const { return (pasta_ / nome).string(); }

  fs::path pasta_;
  TMDFeDAMDFeRL d_;
  printouts::TMDFeListaImpressao fonte_;
};

TEST_F(DAMDFe, AnUnsentManifestItsWeightKeyAndQr) {
  auto m = Golden("mdfe-rodo-300.xml");
  m->tot.cUnid = dc::uTON;
  // Unit and weight replace the golden's own, so the caption and the number format are both
  // pinned: 1234.5 tonnes must read 1.234,5000, with four decimals.
  m->tot.qCarga = 1234.5;
  // The text carries this manifest's key, so the value decoded from the image can be compared
  // whole further down.
  m->infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + Chave(*m) + "&tpAmb=2";
  const std::string pdf = PDF(*m);
  EXPECT_EQ(pdf, Arquivo(Chave(*m) + "-mdfe.pdf"));
  const std::string t = Texto(pdf);
  for (const char* s : {"DAMDFE", "MDF-E NÃO ENVIADO PARA SEFAZ", "PESO TOTAL (Ton)", "1.234,5000", "MODAL RODOVIÁRIO DE CARGA",
                        "Consulte em:", "dfe-portal.svrs.rs.gov.br/MDFe/consulta", "Relação dos Documentos Fiscais Eletrônicos"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  EXPECT_NE(t.find(printouts::FormatarChave(Chave(*m))), std::string::npos);
  EXPECT_EQ(t.find("AMBIENTE DE HOMOLOGAÇÃO"), std::string::npos) << "no second mark for an unsent manifest";
  EXPECT_EQ(Info(pdf, "Title"), "DAMDFe - MDFe nº 000.000.123");
  const std::string codigos = Codigos(pdf, Arquivo("p"));
  // The line break in the expected text closes the match, so a barcode with extra digits after the
  // key would fail.
  EXPECT_NE(codigos.find("CODE-128:" + Chave(*m) + "\n"), std::string::npos) << codigos;
  EXPECT_NE(codigos.find("QR-Code:" + m->infMDFeSupl.qrCodMDFe + "\n"), std::string::npos) << codigos;
  Artefato(pdf, "damdfe");
}

TEST_F(DAMDFe, SevenDocumentsOfAMunicipalityInTwoColumnsAndNoQrWhenEmpty) {
  auto m = Golden("mdfe-rodo-300.xml");
  auto& mun = m->infDoc.infMunDescarga[0];
  mun.infCTe.Clear();
  mun.infNFe.Clear();
  // The three-digit numbers 101 to 107 keep each key at 44 digits: 31 in front, 3 here and 10
  // behind.
  for (int i = 1; i <= 7; ++i) mun.infNFe.New().chNFe = "3524041122233300018155001000000" + std::to_string(100 + i) + "1123456789";
  m->infMDFeSupl.qrCodMDFe.clear();
  d_.ExibirMunicipioDescarregamento = true;
  // Montar gives the report before it becomes a PDF, so the text of each item band can be compared
  // exactly, spaces included.
  const report::Report r = printouts::TfrlDAMDFeRLRetrato::Montar(d_, *m);
  std::vector<std::string> linhas;
  for (const report::Band& b : r.bands)
    if (b.name == "rlbItens") linhas.push_back(b.elements.front().text);
  // Seven keys at two a line fill three lines and half of a fourth; a line holding one space
  // closes the municipality, which makes five.
  ASSERT_EQ(linhas.size(), 5u);
  auto chave = [&](int i) { return printouts::FormatarChave(mun.infNFe[i - 1].chNFe); };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(linhas[i].rfind("NF-e", 0), 0u);
    EXPECT_NE(linhas[i].find(chave(2 * i + 1)), std::string::npos) << i;
    if (i < 3) {
      EXPECT_NE(linhas[i].find(std::string(9, ' ') + "NF-e          " + chave(2 * i + 2)), std::string::npos) << i;
    }
  }
  // Comparing the whole line proves that nothing follows the odd last key, which the search above
  // would miss.
  EXPECT_EQ(linhas[3], "NF-e          " + chave(7));
  EXPECT_EQ(linhas[4], " ");
  EXPECT_EQ(r.Find("rllMunicipio")->text, "Município de Descarregamento: RIO DE JANEIRO ");
  EXPECT_FALSE(r.Find("imgQRCode")->visible);
  const std::string pdf = PDF(*m);
  EXPECT_EQ(Codigos(pdf, Arquivo("q")).find("QR-Code:"), std::string::npos);
  const std::string t = Texto(pdf);
  for (int i = 1; i <= 7; ++i) EXPECT_NE(t.find(chave(i)), std::string::npos) << i;
}

TEST_F(DAMDFe, StatusMarks) {
  // An empty mark means that the label is hidden or has no text. The rows also show precedence:
  // the cancelled flag turns status 100 into CANCELADO, but with status 132 the reason text from
  // xMotivo is printed although the flag is set.
  struct Caso {
    int cStat;
    bool cancelada, encerrado;
    dc::TpcnTipoAmbiente amb;
    const char *marca1, *marca2;
  } casos[] = {
      {100, false, true, dc::taProducao, "", "MDF-e ENCERRADO"},
      {101, false, false, dc::taProducao, "", "MDF-e CANCELADO"},
      {100, true, false, dc::taProducao, "", "MDF-e CANCELADO"},
      {110, false, false, dc::taProducao, "", "MDF-e DENEGADO"},
      {132, true, false, dc::taProducao, "", "Rejeição: teste"},
      {100, false, false, dc::taHomologacao, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", ""},
  };
  auto m = Golden("mdfe-rodo-300.xml");
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.cStat);
    // The same manifest and printout serve every row, so each field a row depends on is set again
    // here; otherwise one case would leak into the next.
    m->procMDFe.cStat = k.cStat;
    m->procMDFe.xMotivo = "Rejeição: teste";
    m->Ide.tpAmb = k.amb;
    d_.Cancelada = k.cancelada;
    d_.Encerrado = k.encerrado;
    const report::Report r = printouts::TfrlDAMDFeRLRetrato::Montar(d_, *m);
    EXPECT_EQ(r.Find("rllMsg1")->visible ? r.Find("rllMsg1")->text : "", k.marca1);
    EXPECT_EQ(r.Find("rllMsg2")->visible ? r.Find("rllMsg2")->text : "", k.marca2);
  }
  // Returns to an authorised, closed manifest in production after the last row, this time to find
  // the mark in the finished PDF.
  m->procMDFe.cStat = 100, m->Ide.tpAmb = dc::taProducao, d_.Cancelada = false, d_.Encerrado = true;
  EXPECT_NE(Texto(PDF(*m)).find("MDF-e ENCERRADO"), std::string::npos);

  // In contingency: the notice on its black panel until the protocol comes, then the protocol.
  m->Ide.tpEmis = dc::teContingencia;
  // An empty protocol is what brings up the notice. The date in it is not set by the test, so it
  // is the golden's.
  m->procMDFe.nProt.clear();
  report::Report r = printouts::TfrlDAMDFeRLRetrato::Montar(d_, *m);
  EXPECT_EQ(r.Find("rlmProtocolo")->text,
            "EMISSÃO EM CONTINGÊNCIA. Obrigatória a autorização em 168 horas após esta Emissão (10/04/2024 10:20)");
  m->procMDFe.nProt = "958240000000001";
  r = printouts::TfrlDAMDFeRLRetrato::Montar(d_, *m);
  // Only the start is compared: the protocol number and three spaces. What is printed after them
  // is left open.
  EXPECT_EQ(r.Find("rlmProtocolo")->text.rfind("958240000000001   ", 0), 0u) << r.Find("rlmProtocolo")->text;
}

TEST_F(DAMDFe, ASecondPageRepeatsOnlyTheManifestDataAndTheDocumentTitles) {
  auto m = Golden("mdfe-rodo-300.xml");
  auto& nfe = m->infDoc.infMunDescarga[0].infNFe;
  // Five-digit numbers from 10000 to 10149 keep the keys at 44 digits, 29 + 5 + 10. At two keys a
  // line, 150 more documents add 75 lines, enough to run over to a second page.
  for (int i = 0; i < 150; ++i) nfe.New().chNFe = "35240411222333000181550010000" + std::to_string(10000 + i) + "1123456789";
  const std::string pdf = PDF(*m);
  // The leading zero lets stoi work on an empty answer: it gives 0 and a failed assertion instead
  // of an exception, while "02" still reads as 2.
  ASSERT_EQ(std::stoi("0" + Info(pdf, "Pages")), 2);
  // Equal first and last page numbers limit the text to one page, so a caption can be shown to be
  // missing from page 2.
  auto pagina = [&](int p) {
    return UmBranco(Roda("pdftotext", {"-layout", "-f", QString::number(p), "-l", QString::number(p),
                                       QString::fromStdString(pdf), "-"}));
  };
  const std::string p1 = pagina(1), p2 = pagina(2);
  for (const char* s : {"DAMDFE", "Controle do Fisco", "Veículo", "Observação", "Relação dos Documentos"})
    EXPECT_NE(p1.find(s), std::string::npos) << s;
  EXPECT_NE(p2.find("DAMDFE"), std::string::npos);
  EXPECT_NE(p2.find("Relação dos Documentos"), std::string::npos);
  for (const char* s : {"Controle do Fisco", "Veículo", "Observação"}) EXPECT_EQ(p2.find(s), std::string::npos) << s;
  // The counter on page 1 already shows the total, so the page count has to be known when that
  // page is drawn.
  EXPECT_NE(p1.find("01/02"), std::string::npos);
  EXPECT_NE(p2.find("02/02"), std::string::npos);
}

TEST_F(DAMDFe, EventTitlesAndDescriptions) {
  auto m = Golden("mdfe-rodo-300.xml");
  // All five types get the same filled detail, so linha checks that the layout picks the fields
  // belonging to the type.
  struct Caso {
    dc::TpcnTpEvento tipo;
    const char* titulo;
    const char* linha;
  } casos[] = {
      {dc::teCancelamento, "CANCELAMENTO", "Motivo do Cancelamento: Erro de digitação"},
      {dc::teEncerramento, "ENCERRAMENTO", "Código do Município: 3304557"},
      {dc::teInclusaoCondutor, "INCLUSÃO DE CONDUTOR", "Nome: JOSE DA SILVA"},
      {dc::teInclusaoDFe, "INCLUSÃO DE DOCUMENTOS FISCAIS ELETRÔNICOS", "Local de Carregamento: SAO PAULO"},
      {dc::tePagamentoOperacao, "PAGAMENTO DA OPERAÇÃO DE TRANSPORTE", "Protocolo do MDFe Pago: 958"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.titulo);
    // Clearing first leaves one event per pass. The list borrows the manifest from m, which must
    // live until the loop ends.
    fonte_.Eventos.Clear();
    fonte_.Manifestos = {m.get()};
    auto& ev = fonte_.Eventos.New();
    ev.InfEvento.tpEvento = k.tipo;
    ev.InfEvento.chMDFe = Chave(*m);
    // The Id says 110112 for every type. The file is named from the Id and not from tpEvento, so
    // each pass writes the same file again.
    ev.InfEvento.Id = "ID110112" + Chave(*m) + "01";
    ev.InfEvento.tpAmb = dc::taHomologacao;
    auto& det = ev.InfEvento.detEvento;
    det.nProt = "958", det.xJust = "Erro de digitação", det.cMun = 3304557, det.xNome = "JOSE DA SILVA";
    det.xMunCarrega = "SAO PAULO";
    ev.RetInfEvento.chMDFe = Chave(*m);
    ev.RetInfEvento.cStat = 135;
    d_.ImprimirEVENTOPDF();
    // Arquivo gives folder/key01-procEventoMDFe.pdf; inserting one place past the folder's length,
    // behind the separator, turns that into folder/110112key01-procEventoMDFe.pdf.
    ASSERT_EQ(d_.ArquivoPDF(), Arquivo(Chave(*m) + "01-procEventoMDFe.pdf").insert(pasta_.string().size() + 1, "110112"));
    const std::string t = Texto(d_.ArquivoPDF());
    EXPECT_NE(t.find(k.titulo), std::string::npos) << t;
    EXPECT_NE(t.find(k.linha), std::string::npos) << t;
    EXPECT_NE(t.find("Não possui valor fiscal, simples representação"), std::string::npos) << t;
    EXPECT_NE(t.find("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), std::string::npos);
    // The event carries no issuer name, so finding it proves that the event was paired with its
    // manifest.
    EXPECT_NE(t.find("TRANSPORTES TESTE & FILHOS LTDA"), std::string::npos);
    EXPECT_EQ(Info(d_.ArquivoPDF(), "Title"), "DAMDFe EVENTO - MDFe " + Chave(*m));
    if (k.tipo == dc::teEncerramento) Artefato(d_.ArquivoPDF(), "mdfe-evento-encerramento");
  }
}

// Linked to the MDF-e component: its loaded manifests print, each PDF in the sub-folder of its
// issuer when the printout separates its folders.
TEST_F(DAMDFe, ThroughTheMDFeComponent) {
  mdfe::TMotorMDFe componente;
  ASSERT_TRUE(componente.Manifestos().LoadFromString(Ler("mdfe-rodo-300.xml")));
  // This setting belongs to the component, and UsaSeparadorPathPDF below to the printout. The test
  // turns on both, and the issuer's CNPJ becomes the sub-folder.
  componente.Configuracoes().Arquivos().SepararPorCNPJ = true;
  printouts::TMDFeComponenteImpressao fonte(componente);
  d_.SetMotorMDFe(&fonte);
  d_.UsaSeparadorPathPDF = true;
  d_.ImprimirDAMDFePDF();
  const std::string chave = componente.Manifestos()[0].MDFe().infMDFe.Id.substr(4);
  EXPECT_EQ(d_.ArquivoPDF(), Arquivo("11222333000181/" + chave + "-mdfe.pdf"));
  EXPECT_TRUE(fs::exists(d_.ArquivoPDF()));
}

}  // namespace
