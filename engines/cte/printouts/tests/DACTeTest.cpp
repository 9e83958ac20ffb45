// The DACTE, its event and voiding printouts read back as people and scanners read them: pdftotext
// for the captions and values, pdftoppm + zbarimg for the key, the contingency key and the QR
// code, pdfinfo for pages, title and keywords. The documents come from the CT-e engine's goldens.
#include "engines/cte/printouts/CTeComponenteImpressao.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "engines/cte/printouts/CTeDAEventoRLRetrato.h"
#include "engines/cte/printouts/DACTeRL.h"
#include "engines/cte/printouts/DACTeRLRetrato.h"

#include "engines/cte/CTe.h"
#include "engines/cte/CTeR.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"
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
using printouts::TCTeDACTeRL;

// Runs a tool directly, with no shell in between, so paths need no quoting. Only its standard
// output comes back: a missing tool or one that outlasts the 60 seconds shows up as empty or short
// text, not as an error. A check that some text is absent therefore says something only beside one
// that finds text in the same output.
std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// Page 0 reads the whole document, pages counting from 1. The final "-" sends the text to standard
// output, where Roda picks it up.
std::string Texto(const std::string& pdf, int pagina = 0) {
  QStringList a{"-layout"};
  if (pagina > 0) a << "-f" << QString::number(pagina) << "-l" << QString::number(pagina);
  a << QString::fromStdString(pdf) << "-";
  return Roda("pdftotext", a);
}

// pdftotext keeps runs of blanks as they fall on the page: labels are compared with one blank.
std::string UmBranco(const std::string& s) {
  // Blanks alone are folded, "a   b" to "a b"; line breaks stay, so a label split over two lines
  // still does not match.
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

// Takes the rest of the line after the first "campo:". A missing field and a field with nothing
// after the colon both give an empty string, which the event tests use to tell that a PDF has no
// title.
std::string Info(const std::string& pdf, const std::string& campo) {
  const std::string info = Roda("pdfinfo", {QString::fromStdString(pdf)});
  const auto p = info.find(campo + ":");
  if (p == std::string::npos) return {};
  auto ini = info.find_first_not_of(' ', p + campo.size() + 1);
  return info.substr(ini, info.find('\n', ini) - ini);
}

// The leading zero makes a missing page count read as 0 instead of making stoi throw; "02" still
// reads as 2.
int Paginas(const std::string& pdf) { return std::stoi("0" + Info(pdf, "Pages")); }

// Every code zbarimg reads on the page, one per line, "CODE-128:..." or "QR-Code:...".
std::string Codigos(const std::string& pdf, const std::string& png, int pagina = 1) {
  // With -singlefile the image is named png + ".png", without a page number, so pass the path
  // without its extension. 300 dpi keeps the narrow bars apart for the reader.
  Roda("pdftoppm", {"-r", "300", "-f", QString::number(pagina), "-l", QString::number(pagina), "-singlefile", "-png",
                    QString::fromStdString(pdf), QString::fromStdString(png)});
  return Roda("zbarimg", {"-q", QString::fromStdString(png + ".png")});
}

// The PNG kept for people to look at.
void Artefato(const std::string& pdf, const std::string& nome) {
  // Not asserted on. Without -singlefile, pdftoppm adds the page number to the name and writes one
  // image a page.
  fs::create_directories(QV_CTE_ARTEFACTS);
  Roda("pdftoppm", {"-r", "100", "-png", QString::fromStdString(pdf), QString::fromStdString(std::string(QV_CTE_ARTEFACTS) + "/" + nome)});
}

// The reader fills the object it was given by reference, so the document is allocated first and
// returned afterwards. A fatal assertion cannot be used in a function that returns a value; a file
// that fails to load marks the test as failed and the test goes on with what was read.
std::unique_ptr<cte::TCTe> Golden(const std::string& nome) {
  std::ifstream in(std::string(QV_CTE_GOLDEN) + "/" + nome);
  std::stringstream ss;
  ss << in.rdbuf();
  auto c = std::make_unique<cte::TCTe>();
  cte::TCTeR r(*c);
  r.Arquivo = ss.str();
  EXPECT_TRUE(r.LerXml()) << nome;
  return c;
}

// Drops the three letters "CTe" that precede the key in the Id. A shorter Id would make substr
// throw.
std::string Chave(const cte::TCTe& c) { return c.infCTe.Id.substr(3); }

// Keys that differ only in a number padded to eight digits, 1 giving 00000001. The fixed width
// means no key is contained in another, so finding one on a page identifies one document.
std::string ChaveNFe(int i) {
  std::string n = std::to_string(100000000 + i).substr(1);
  return "3524041122233300018155001" + n + "1123456789";
}

// Gives each test a fresh printout, an empty document source and a folder of its own, so settings
// such as the paper size do not reach the next test.
class DACTe : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keep tests that run at the same time out of each other's folders.
    pasta_ = fs::temp_directory_path() / ("qv-dacte-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(pasta_);
    d_.SetPathPDF(pasta_.string());
    d_.MostraPreview = false;
    d_.Sistema = "Quorvane Teste";
    d_.SetMotorCTE(&fonte_);
  }
  void TearDown() override { fs::remove_all(pasta_); }

  // The PDF of one document, through the component.
  std::string PDF(const cte::TCTe& c) {
    // The document is passed explicitly, so the list in fonte_ plays no part. The result is a
    // single path only because one document is printed; several would come back joined by line
    // breaks.
    d_.ImprimirDACTePDF(&c);
    return d_.ArquivoPDF();
  }
  std::string Arquivo(const std::string& nome) const { return (pasta_ / nome).string(); }

  fs::path pasta_;
  TCTeDACTeRL d_;
  printouts::TCTeListaImpressao fonte_;
};

// One golden is printed under three statuses to show that the status alone changes the protocol
// caption, and the OS document goes through the same checks.
TEST_F(DACTe, TitleProtocolCaptionsKeyAndQrOfACTeAndACTeOS) {
  struct Caso {
    const char* golden;
    int cStat;
    const char* titulo;
    const char* legenda;
  } casos[] = {
      {"cte400-rodo.xml", 100, "DACTE", "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
      {"cte400-rodo.xml", 101, "DACTE", "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO"},
      {"cte400-rodo.xml", 110, "DACTE", "PROTOCOLO DE DENEGAÇÃO DE USO"},
      {"cteos400.xml", 100, "DACTE OS", "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.golden) + " " + std::to_string(k.cStat));
    auto c = Golden(k.golden);
    c->procCTe.cStat = k.cStat;
    c->procCTe.nProt = "135240000000123";
    // The address to encode contains the document's own key, so a code read back from another
    // document could not match.
    c->infCTeSupl.qrCodCTe = "https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" + Chave(*c) + "&tpAmb=2";
    const std::string pdf = PDF(*c);
    const std::string t = Texto(pdf);
    EXPECT_NE(t.find(std::string(k.titulo) + " "), std::string::npos) << t;
    EXPECT_NE(t.find(k.legenda), std::string::npos) << t;
    EXPECT_NE(t.find("135240000000123"), std::string::npos);
    EXPECT_NE(t.find(printouts::FormatarChave(Chave(*c))), std::string::npos);
    // The OS layout has no list of originating documents and shows the PIS among its taxes.
    if (c->ide.modelo == 67) {
      EXPECT_EQ(t.find("DOCUMENTOS ORIGINÁRIOS"), std::string::npos);
      EXPECT_NE(t.find("VALOR DO PIS"), std::string::npos);
    }
    const std::string codigos = Codigos(pdf, Arquivo("p"));
    // The line break in the expected text matters: it shows the code ends with the key, with
    // nothing appended.
    EXPECT_NE(codigos.find("CODE-128:" + Chave(*c) + "\n"), std::string::npos) << codigos;
    EXPECT_NE(codigos.find("QR-Code:" + c->infCTeSupl.qrCodCTe + "\n"), std::string::npos) << codigos;
    // Of the four cases two have status 100, one for each model, so each image is written once.
    if (k.cStat == 100) Artefato(pdf, c->ide.modelo == 67 ? "dacte-os-a4" : "dacte-a4");
  }
}

// Takes one document through three states: not sent, issued in contingency, then authorised. Each
// step builds on the changes of the one before, so the order counts.
TEST_F(DACTe, HomologationMarkPadsTheObservationsAndContingencyPrintsItsKey) {
  auto c = Golden("cte400-rodo.xml");
  c->Compl.xObs = "PRIMEIRA LINHA;SEGUNDA LINHA";
  report::Report r = printouts::TfrmDACTeRLRetrato::Montar(d_, *c);
  const report::Element* obs = r.Find("rlmObs");
  ASSERT_NE(obs, nullptr);
  // The observation set above has no line break of its own; the five come from building the
  // layout, which makes room for the mark.
  EXPECT_EQ(std::count(obs->text.begin(), obs->text.end(), '\n'), 5) << obs->text;
  EXPECT_EQ(r.Find("rllMsgTeste")->text, "CT-e NÃO ENVIADO, SEM VALOR FISCAL - HOMOLOGAÇÃO");

  // Issued on security paper and not yet authorised: the 36-digit key replaces the protocol.
  c->ide.tpEmis = dfeConversao::teFSDA;
  // Computed after tpEmis is set, because the function works from the document as it stands.
  const std::string chave = printouts::ChaveContingenciaCTe(*c);
  ASSERT_EQ(chave.size(), 36u);
  const std::string pdf = PDF(*c);
  const std::string t = Texto(pdf);
  EXPECT_NE(t.find("DADOS DO CT-E"), std::string::npos) << t;
  EXPECT_NE(t.find(printouts::FormatarChave(chave)), std::string::npos) << t;
  EXPECT_NE(t.find("DACTE em Contingência"), std::string::npos);
  const std::string codigos = Codigos(pdf, Arquivo("c"));
  EXPECT_NE(codigos.find("CODE-128:" + chave + "\n"), std::string::npos) << codigos;

  // Authorised afterwards: the normal protocol area again.
  c->procCTe.cStat = 100;
  // Prints to the same file name, as the key has not changed. The texts and codes of the
  // contingency print had to be read before this line.
  const std::string t2 = Texto(PDF(*c));
  EXPECT_EQ(t2.find("DADOS DO CT-E"), std::string::npos);
  EXPECT_NE(t2.find("PROTOCOLO DE AUTORIZAÇÃO DE USO"), std::string::npos);
}

TEST_F(DACTe, AnnulmentWordAndTheCargoQuantityColumns) {
  auto a = Golden("cte300-anulacao.xml");
  const report::Report r = printouts::TfrmDACTeRLRetrato::Montar(d_, *a);
  const report::Element* titulo = r.Find("rllTituloAnuSub1");
  ASSERT_NE(titulo, nullptr);
  // Compares the last ten characters, two blanks and an eight-letter word, and asks for more than
  // ten so that something must stand before them.
  EXPECT_TRUE(titulo->text.size() > 10 && titulo->text.substr(titulo->text.size() - 10) == "  ANUALADO") << titulo->text;
  EXPECT_NE(Texto(PDF(*a)).find("ANUALADO"), std::string::npos);

  auto c = Golden("cte400-rodo.xml");
  auto& q = c->infCTeNorm.infCarga.infQ;
  // Empties what the golden brought, so the columns hold only the five entries added below.
  q.Clear();
  auto add = [&](dfeConversao::TUnidMed u, const char* med, double v) {
    auto& e = q.New();
    e.cUnid = u, e.tpMed = med, e.qCarga = v;
  };
  // Tonnes are expected in the kilogram column: 2.5 prints as 2.500,0000.
  add(dfeConversao::uTON, "PESO BRUTO", 2.5);
  // Lower case and the trailing blank are deliberate: the entry must still be recognised and land
  // in the second column.
  add(dfeConversao::uKG, "peso bc ", 1200);
  add(dfeConversao::uKG, "PESO AFERIDO", 980.25);
  add(dfeConversao::uM3, "CUBAGEM", 3.75);
  // Goes to the fifth column, which keeps the measure's name and unit, unlike the other four that
  // print the bare figure.
  add(dfeConversao::uLITROS, "VOLUME", 10);
  const report::Report rc = printouts::TfrmDACTeRLRetrato::Montar(d_, *c);
  EXPECT_EQ(rc.Find("rlmQtdUnidMedida1")->text, "2.500,0000");
  EXPECT_EQ(rc.Find("rlmQtdUnidMedida2")->text, "1.200,0000");
  EXPECT_EQ(rc.Find("rlmQtdUnidMedida3")->text, "980,2500");
  EXPECT_EQ(rc.Find("rlmQtdUnidMedida4")->text, "3,7500");
  EXPECT_EQ(rc.Find("rlmQtdUnidMedida5")->text, "VOLUME: 10,0000 LT");
  const std::string t = Texto(PDF(*c));
  for (const char* s : {"PESO BRUTO (Kg)", "CUBAGEM (M3)", "2.500,0000", "VOLUME: 10,0000 LT"})
    EXPECT_NE(t.find(s), std::string::npos) << s;
}

TEST_F(DACTe, RetainedIcmsByLayoutStubsAndNewVehicles) {
  for (const char* golden : {"cte400-rodo.xml", "cte200-rodo.xml"}) {
    SCOPED_TRACE(golden);
    auto c = Golden(golden);
    c->imp.ICMS.SituTrib = dfeConversao::cst60;
    // Raw currency counts ten-thousandths: 10000000 is 1.000,00, 120000 is 12 per cent and 1200000
    // is 120,00, which is 12 per cent of the base.
    c->imp.ICMS.ICMS60.vBCSTRet = qv::data::Currency::FromRaw(10000000);
    c->imp.ICMS.ICMS60.pICMSSTRet = qv::data::Currency::FromRaw(120000);
    c->imp.ICMS.ICMS60.vICMSSTRet = qv::data::Currency::FromRaw(1200000);
    const report::Report r = printouts::TfrmDACTeRLRetrato::Montar(d_, *c);
    // The layout version decides where the retained tax goes. From 3 on it prints in the ordinary
    // ICMS cell and the ST cell does not exist; before that the ordinary cell is blank and the ST
    // cell holds the 120,00. The base prints the same in both.
    const bool v3 = c->infCTe.versao >= 3;
    EXPECT_EQ(r.Find("rllVlrICMS")->text, v3 ? "120,00" : "");
    EXPECT_EQ(r.Find("rllICMS_ST") != nullptr, !v3);
    if (!v3) EXPECT_EQ(r.Find("rllICMS_ST")->text, "120,00");
    EXPECT_EQ(r.Find("rllBaseCalc")->text, "1.000,00");
  }

  auto c = Golden("cte400-rodo.xml");
  d_.PosCanhoto = dfeConversao::prRodape;
  d_.PosCanhotoLayout = dfeConversao::prlBarra;
  report::Report r = printouts::TfrmDACTeRLRetrato::Montar(d_, *c);
  // These pointers look into r.bands, so they serve only until r is assigned again further down.
  const report::Band* corte = r.FindBand("rlb_DivisaoRecibo");
  const report::Band* barra = r.FindBand("rlb_01_ReciboBarra");
  EXPECT_EQ(corte->kind, report::BandKind::PageFooter);
  EXPECT_EQ(barra->kind, report::BandKind::PageFooter);
  EXPECT_TRUE(barra->visible);
  EXPECT_FALSE(r.FindBand("rlb_01_Recibo")->visible);
  // Compares positions in the band list: the cut line must come before the stub to print above it.
  EXPECT_LT(corte - &r.bands[0], barra - &r.bands[0]) << "the cut line above the stub";
  const std::string pdf = PDF(*c);
  // The stub's own barcode, read from the foot of the page alone (a scanner reports one key once).
  Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-singlefile", "-png", "-x", "0", "-y", "3200", "-W", "2480", "-H",
                    "308", QString::fromStdString(pdf), QString::fromStdString(Arquivo("canhoto"))});
  // Equality, not a search: the cropped strip must yield this one code and nothing else. An A4
  // page at 300 dpi is 2480 by 3508 pixels, so the crop from 3200 with height 308 is exactly its
  // foot.
  EXPECT_EQ(Roda("zbarimg", {"-q", QString::fromStdString(Arquivo("canhoto.png"))}), "CODE-128:" + Chave(*c) + "\n");

  auto& v = c->infCTeNorm.veicNovos.New();
  v.chassi = "9BWZZZ377VT004251", v.vUnit = qv::data::Currency::FromRaw(850000000);
  v.vFrete = qv::data::Currency::FromRaw(12345000);
  r = printouts::TfrmDACTeRLRetrato::Montar(d_, *c);
  // Vehicle amounts print without thousands separators or padded decimals: raw 850000000 is 85000
  // and raw 12345000 is 1234,5.
  EXPECT_EQ(r.Find("rlmVeic4")->text, "85000");
  EXPECT_EQ(r.Find("rlmVeic5")->text, "1234,5");
}

TEST_F(DACTe, EveryDocumentAndEveryComponentPrints) {
  auto c = Golden("cte400-rodo.xml");
  auto& nfe = c->infCTeNorm.infDoc.infNFe;
  nfe.Clear();
  // 25 is chosen to pass the 20 documents that fit on the first portrait page, leaving five for
  // the second.
  for (int i = 1; i <= 25; ++i) nfe.New().chave = ChaveNFe(i);
  c->vPrest.Comp.Clear();
  for (int k = 1; k <= 15; ++k) {
    auto& comp = c->vPrest.Comp.New();
    comp.xNome = "COMP" + std::to_string(k);
    // Component k is worth k units, so COMP15 must print 15,00.
    comp.vComp = qv::data::Currency::FromRaw(k * 10000);
  }
  const report::Report r = printouts::TfrmDACTeRLRetrato::Montar(d_, *c);
  // Components are dealt over three columns in turn, so the first gets every third one starting
  // from 1.
  EXPECT_EQ(r.Find("rlmCompNome1")->text, "COMP1\nCOMP4\nCOMP7\nCOMP10\nCOMP13");
  EXPECT_EQ(r.Find("rlmCompNome3")->text, "COMP3\nCOMP6\nCOMP9\nCOMP12\nCOMP15");
  const std::string pdf = PDF(*c);
  ASSERT_EQ(Paginas(pdf), 2);
  const std::string p1 = Texto(pdf, 1), p2 = Texto(pdf, 2);
  for (int i = 1; i <= 25; ++i) {
    const std::string k = printouts::FormatarChave(ChaveNFe(i));
    // Checks both ways: each key is on its own page and not repeated on the other.
    EXPECT_EQ(p1.find(k) != std::string::npos, i <= 20) << i;
    EXPECT_EQ(p2.find(k) != std::string::npos, i > 20) << i;
  }
  EXPECT_NE(p2.find("DOCUMENTOS ORIGINÁRIOS"), std::string::npos);
  EXPECT_NE(p1.find("COMP15"), std::string::npos);
  EXPECT_NE(p1.find("15,00"), std::string::npos);
}

// The IBS and the CBS the document carries print in their row under the ICMS's, as pdftotext reads them:
// the CT-e of 2026 (CST 000 / 000001, base 1.086,41, IBS UF 0,1000 % 1,09, CBS 0,9000 % 9,78, total the
// service's 1.234,56), the reduced classification of 2027 at its effective rates (0,0300 % and 5,2800 %,
// total 1.292,58) and the CT-e OS; a document without the group prints no such row. The A5 layout shows
// the values too.
TEST_F(DACTe, TheIbsAndTheCbsPrintUnderTheIcms) {
  // The expected texts are looked for one by one, without regard to their place on the page.
  struct Caso {
    const char* golden;
    std::vector<std::string> textos;
  };
  const Caso casos[] = {
      {"cte400-ibscbs.xml",
       {"INFORMAÇÕES RELATIVAS AO IBS E À CBS", "CST / CLASSIF. TRIB.", "000 / 000001", "BASE CÁLC. IBS/CBS", "1.086,41",
        "ALÍQ. IBS UF", "0,1000", "VALOR IBS UF", "1,09", "VALOR CBS", "9,78", "TOTAL C/ IBS E CBS", "1.234,56"}},
      {"cte400-aereo-ibscbs-reduzida.xml", {"200 / 200050", "0,0300", "0,33", "5,2800", "57,36", "1.292,58"}},
      {"cteos400-ibscbs.xml", {"INFORMAÇÕES RELATIVAS AO IBS E À CBS", "000 / 000001", "1.086,41", "9,78"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.golden);
    auto c = Golden(k.golden);
    const std::string texto = UmBranco(Texto(PDF(*c)));
    for (const std::string& t : k.textos) EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  }
  Artefato(PDF(*Golden("cte400-ibscbs.xml")), "dacte-ibscbs");
  EXPECT_EQ(UmBranco(Texto(PDF(*Golden("cte400-rodo.xml")))).find("IBS E À CBS"), std::string::npos);
  // Changes the fixture's printout for the rest of this test only. The same document now prints
  // over its portrait file.
  d_.TamanhoPapel = dfeConversao::tpA5;
  const std::string a5 = UmBranco(Texto(PDF(*Golden("cte400-ibscbs.xml"))));
  for (const char* t : {"VALOR IBS UF", "1,09", "VALOR CBS", "9,78", "TOTAL C/ IBS E CBS", "1.234,56"})
    EXPECT_NE(a5.find(t), std::string::npos) << t << "\n" << a5;
}

TEST_F(DACTe, TheA5LayoutBreaksAfterFourRows) {
  auto c = Golden("cte400-rodo.xml");
  auto& nfe = c->infCTeNorm.infDoc.infNFe;
  nfe.Clear();
  // Two documents share a row and four rows fill a page, so eight fit and the ninth has to open
  // page 2.
  for (int i = 1; i <= 9; ++i) nfe.New().chave = ChaveNFe(i);
  d_.TamanhoPapel = dfeConversao::tpA5;
  const std::string pdf = PDF(*c);
  Artefato(pdf, "dacte-a5");
  ASSERT_EQ(Paginas(pdf), 2);
  // In points: 210 by 148 mm, the A5 sheet lying on its side.
  EXPECT_NE(Info(pdf, "Page size").find("595 x 419"), std::string::npos) << Info(pdf, "Page size");
  const std::string p1 = Texto(pdf, 1), p2 = Texto(pdf, 2);
  for (int i = 1; i <= 9; ++i) {
    const std::string k = printouts::FormatarChave(ChaveNFe(i));
    EXPECT_EQ(p1.find(k) != std::string::npos, i <= 8) << i;
    EXPECT_EQ(p2.find(k) != std::string::npos, i == 9) << i;
  }
  EXPECT_NE(p2.find("TP DOC."), std::string::npos);
  EXPECT_NE(p1.find("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), std::string::npos);
  // The stream is always the portrait layout.
  std::ostringstream out;
  // The paper setting is still A5 here, which is what makes the portrait size below worth
  // checking.
  d_.ImprimirDACTePDF(&out, c.get());
  const std::string stream = Arquivo("stream.pdf");
  std::ofstream(stream, std::ios::binary) << out.str();
  // The height is cut short at "84" so that rounding to 841 or 842 both pass.
  EXPECT_NE(Info(stream, "Page size").find("595 x 84"), std::string::npos);
}

TEST_F(DACTe, ChainedDocumentsOneStreamAndDistinctFileNames) {
  auto a = Golden("cte400-rodo.xml"), b = Golden("cte400-duto.xml"), c = Golden("cte400-aquav.xml");
  // The source takes plain pointers while the documents stay owned by the local variables, which
  // must live through the printing.
  fonte_.Conhecimentos = {a.get(), b.get(), c.get()};
  std::ostringstream out;
  d_.ImprimirDACTePDF(&out);
  const std::string pdf = Arquivo("tres.pdf");
  std::ofstream(pdf, std::ios::binary) << out.str();
  ASSERT_EQ(Paginas(pdf), 3);
  // Within one stream the page count starts again for each document, so the third page also reads
  // 01/01.
  for (int p = 1; p <= 3; ++p) EXPECT_NE(Texto(pdf, p).find("01/01"), std::string::npos) << p;
  EXPECT_EQ(Info(pdf, "Title"), "DACTE - Conhecimento nº 000.000.001");

  d_.ImprimirDACTePDF(a.get());
  // With no name set, the file takes the document's key plus "-cte.pdf".
  EXPECT_EQ(d_.ArquivoPDF(), Arquivo(Chave(*a) + "-cte.pdf"));

  d_.SetNomeDocumento("lote.pdf");
  fonte_.Conhecimentos = {a.get(), b.get()};
  d_.ImprimirDACTePDF();
  // A name set by the caller goes to the first document, and the second gets "-2" before the
  // extension. ArquivoPDF lists both paths, separated by CR and LF.
  EXPECT_EQ(d_.ArquivoPDF(), Arquivo("lote.pdf") + "\r\n" + Arquivo("lote-2.pdf"));
  EXPECT_TRUE(fs::exists(Arquivo("lote.pdf")) && fs::exists(Arquivo("lote-2.pdf")));
  EXPECT_EQ(Info(Arquivo("lote.pdf"), "Title"), "DACTE - Conhecimento nº " + printouts::TfrmDACTeRL::FormatarNumero(a->ide.nCT));
  EXPECT_EQ(Info(Arquivo("lote.pdf"), "Keywords"),
            "Número:000.000.001; Data de emissão: 10/04/2024; Destinatário: " + a->dest.xNome + "; CNPJ: " + a->dest.CNPJCPF);
  EXPECT_EQ(Paginas(Arquivo("lote.pdf")), 1);
}

TEST_F(DACTe, EventTitlesDescriptionsAndAnAlphanumericKey) {
  namespace dc = dfeConversao;
  auto c = Golden("cte400-rodo.xml");
  struct Caso {
    dc::TpcnTpEvento tipo;
    const char* titulo;
    const char* linha;
  } casos[] = {
      {dc::teCCe, "CARTA DE CORREÇÃO ELETRÔNICA", "III - a data de emissão ou de saída."},
      {dc::teCancelamento, "CANCELAMENTO", "Motivo do Cancelamento:     Erro no valor"},
      {dc::teComprEntrega, "COMPROVANTE DE ENTREGA", "Latitude : -23,500000"},
      {dc::teCancComprEntrega, "CANCELAMENTO DO COMPROVANTE DE ENTREGA", "Protocolo do Evento Cancelado: 135"},
      {dc::teInsucessoEntregaCTe, "INSUCESSO NA ENTREGA", "Tentativa          : 2"},
      {dc::teCancInsucessoEntregaCTe, "CANCELAMENTO DO INSUCESSO NA ENTREGA", "Protocolo do Evento Cancelado: 136"},
      {dc::teGTV, "INFORMAÇÕES DA GTV", "INFORMAÇÕES DO GTV"},
  };
  // A single event is filled with the data of all types at once, so each case shows that its type
  // picks out the right part. The expected lines are folded like the PDF text because some contain
  // runs of blanks.
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.titulo);
    cte::TInfEventoCollectionItem ev;
    ev.InfEvento.tpEvento = k.tipo;
    ev.InfEvento.chCTe = Chave(*c);
    ev.InfEvento.nSeqEvento = 1;
    ev.InfEvento.tpAmb = dc::taProducao;
    ev.InfEvento.Id = "ID110110" + Chave(*c) + "001";
    auto& det = ev.InfEvento.detEvento;
    det.xJust = "Erro no valor";
    // Coordinates print with six decimals and a comma: -23.5 becomes -23,500000.
    det.latitude = -23.5;
    det.nProtCE = "135";
    det.nProtIE = "136";
    det.nTentativa = 2;
    auto& corr = det.infCorrecao.New();
    corr.grupoAlterado = "ide", corr.campoAlterado = "natOp", corr.valorAlterado = "FRETE";
    ev.RetInfEvento.cStat = 135;
    ev.RetInfEvento.xMotivo = "Evento registrado e vinculado a CT-e";
    const std::string pdf = Arquivo("evento.pdf");
    printouts::TfrmCTeDAEventoRLRetrato::SalvarPDF(d_, ev, pdf, c.get());
    const std::string t = UmBranco(Texto(pdf));
    EXPECT_NE(t.find(k.titulo), std::string::npos) << t;
    EXPECT_NE(t.find(UmBranco(k.linha)), std::string::npos) << t;
    EXPECT_NE(t.find("Não possui valor fiscal, simples representação do evento indicado abaixo."), std::string::npos);
    EXPECT_NE(t.find("CONSULTE A AUTENTICIDADE DO EVENTO NO SITE DA SEFAZ AUTORIZADORA."), std::string::npos);
    // The failed-delivery data is filled in here too, so its absence shows that a correction
    // letter leaves that section out.
    if (k.tipo == dc::teCCe) {
      EXPECT_NE(t.find("natOp"), std::string::npos);
      EXPECT_EQ(t.find("INSUCESSO"), std::string::npos);
      Artefato(pdf, "cte-evento-cce");
    }
    EXPECT_EQ(Info(pdf, "Title"), "DACTE - Conhecimento nº 000.000.001");
  }
  // An event of a key whose CNPJ holds letters, printed without its document.
  const std::string alfa = "35240412ABC3450001955700100000000111234567" "89";
  // Makes sure the literal, written in two pieces, has the full 44 characters of a key.
  ASSERT_EQ(alfa.size(), 44u);
  cte::TInfEventoCollectionItem ev;
  ev.InfEvento.tpEvento = dc::teCancelamento;
  ev.InfEvento.chCTe = alfa;
  const std::string pdf = Arquivo("alfa.pdf");
  printouts::TfrmCTeDAEventoRLRetrato::SalvarPDF(d_, ev, pdf, nullptr);
  // Without a document there is nothing to take the title from, and the document's band stays
  // hidden.
  EXPECT_TRUE(Info(pdf, "Title").empty());
  EXPECT_NE(UmBranco(Texto(pdf)).find("Chave do CTe Cancelado: " + alfa), std::string::npos);
  const report::Report r = printouts::TfrmCTeDAEventoRLRetrato::Montar(d_, ev, nullptr);
  EXPECT_FALSE(r.FindBand("rlbNFe")->visible);
}

TEST_F(DACTe, EventsTakeTheDocumentOfTheirKey) {
  auto a = Golden("cte400-rodo.xml"), b = Golden("cte400-aereo.xml");
  fonte_.Conhecimentos = {a.get(), b.get()};
  // The keys are out of step with the list on purpose: the first event belongs to the second
  // document, the second to none and the third to the first. Matching by position instead of key
  // would fail.
  const std::string chaves[] = {Chave(*b), "35240411222333000181570010000000991000000990", Chave(*a)};
  for (int i = 0; i < 3; ++i) {
    auto& ev = fonte_.Eventos.New();
    ev.InfEvento.tpEvento = dfeConversao::teCancelamento;
    ev.InfEvento.chCTe = chaves[i];
    ev.InfEvento.Id = "ID110111" + chaves[i] + "00" + std::to_string(i + 1);
    ev.InfEvento.detEvento.xJust = "Erro na emissão";
  }
  d_.ImprimirEVENTOPDF();
  std::vector<std::string> arquivos;
  for (int i = 0; i < 3; ++i)
    arquivos.push_back(Arquivo("110111" + chaves[i] + "00" + std::to_string(i + 1) + "-procEventoCTe.pdf"));
  // The files follow the order of the events, each named after its Id without the "ID" prefix.
  EXPECT_EQ(d_.ArquivoPDF(), arquivos[0] + "\r\n" + arquivos[1] + "\r\n" + arquivos[2]);
  EXPECT_EQ(Info(arquivos[0], "Title"), "DACTE - Conhecimento nº " + printouts::TfrmDACTeRL::FormatarNumero(b->ide.nCT));
  EXPECT_TRUE(Info(arquivos[1], "Title").empty()) << "an event of no loaded document prints without one";
  EXPECT_EQ(Texto(arquivos[1]).find("EMITENTE"), std::string::npos);
  // The cancellation's labels are aligned exactly as the layout writes them.
  const report::Report r = printouts::TfrmCTeDAEventoRLRetrato::Montar(d_, fonte_.Eventos[2], a.get());
  // Read from the report rather than the PDF, because pdftotext would not keep the exact runs of
  // blanks.
  EXPECT_EQ(r.Find("rlmCondUso")->text, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL\nProtocolo do CTe Cancelado: \nMotivo do Cancelamento:     Erro na emissão\n"
                                        "Chave do CTe Cancelado:     " + chaves[2]);

  // The printout class itself prints nothing: each operation names itself.
  printouts::TCTeDACTEClass base;
  EXPECT_THROW(
      try { base.ImprimirDACTePDF(); } catch (const std::exception& e) {
        // EXPECT_THROW sees only the type, so the message is checked in an inner handler that
        // throws again to let the outer check succeed.
        EXPECT_STREQ(e.what(), "ImprimirDACTEPDF");
        throw;
      },
      std::exception);
}

TEST_F(DACTe, AlphanumericKeyOnTheDacteAndTheVoiding) {
  auto c = Golden("cte400-rodo.xml");
  const std::string alfa = "35240412ABC345000195570010000000011123456789";
  // The prefix has to be put back, since Chave and the layouts expect an Id that starts with it.
  c->infCTe.Id = "CTe" + alfa;
  const std::string pdf = PDF(*c);
  EXPECT_EQ(pdf, Arquivo(alfa + "-cte.pdf"));
  EXPECT_NE(Texto(pdf).find(printouts::FormatarChave(alfa)), std::string::npos);
  const std::string codigos = Codigos(pdf, Arquivo("alfa"));
  EXPECT_NE(codigos.find("CODE-128:" + alfa + "\n"), std::string::npos) << codigos;

  // A reference into the source, so the fields set through it are the ones printed.
  auto& ret = fonte_.Inut.RetInutCTe();
  fonte_.Inut.tpAmb = dfeConversao::taHomologacao;
  ret.cStat = 102, ret.xMotivo = "Inutilização de número homologado", ret.nCTIni = 15, ret.nCTFin = 20, ret.Serie = 1;
  ret.Modelo = 57, ret.cUF = 35, ret.ano = 24, ret.xJust = "Falha no sistema de numeração";
  ret.Id = "ID35112223330001815700100000001500000020";
  d_.ImprimirINUTILIZACAOPDF();
  // Named after the Id without its "ID" prefix, as with the events.
  EXPECT_EQ(d_.ArquivoPDF(), Arquivo("35112223330001815700100000001500000020-procInutCTe.pdf"));
  const std::string t = Texto(d_.ArquivoPDF());
  // The range 15 to 20 is printed as one text, and the status and its reason are joined by a dash.
  for (const char* s : {"INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E", "15 a 20", "102 - Inutilização de número homologado",
                        "HOMOLOGAÇÃO - SEM VALOR FISCAL", "Falha no sistema de numeração"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
}

// Linked to the CT-e component: its loaded documents print, each PDF in the sub-folder of its
// issuer and model when the printout separates its folders.
TEST_F(DACTe, ThroughTheCTeComponent) {
  std::ifstream in(std::string(QV_CTE_GOLDEN) + "/cte400-rodo.xml");
  std::stringstream ss;
  ss << in.rdbuf();
  cte::TMotorCTe componente;
  ASSERT_TRUE(componente.Conhecimentos().LoadFromString(ss.str()));
  // These two switches produce the folders expected below: the issuer's CNPJ first, then the
  // literal, which is CTe for model 57.
  componente.Configuracoes().Arquivos().SepararPorCNPJ = true;
  componente.Configuracoes().Arquivos().AdicionarLiteral = true;
  printouts::TCTeComponenteImpressao fonte(componente);
  d_.SetMotorCTE(&fonte);
  // The component's settings take effect only when the printout itself asks for separated folders.
  d_.UsaSeparadorPathPDF = true;
  d_.ImprimirDACTePDF();
  const std::string chave = Chave(componente.Conhecimentos()[0].CTe());
  EXPECT_EQ(d_.ArquivoPDF(), Arquivo("11222333000181/CTe/" + chave + "-cte.pdf"));
  // Neither sub-folder was there before, so the file's presence shows that printing created them.
  EXPECT_TRUE(fs::exists(d_.ArquivoPDF()));
}

}  // namespace
