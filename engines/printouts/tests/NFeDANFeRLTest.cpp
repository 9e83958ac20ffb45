/*
 * Prints invoices, events and number voidings through one TNFeDANFeRL and checks the result from
 * two sides. Some tests build the report layout directly with Retrato or Montar and look up bands
 * and elements by name; others write a real PDF, then read back its text and its barcodes. The
 * fixture supplies a temporary folder and an in-memory list as the source of notes, events and
 * voiding data. Print options live on the shared danfe object, so a test that changes one keeps it
 * for its own later prints unless it resets it.
 */
#include "engines/printouts/NFeDANFeRL.h"

#include "engines/nfe/MotorNFe.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/frlDANFeRL.h"
#include "engines/printouts/tests/Documentos.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Texto.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace printouts;
using teste::Chave;
using teste::CodigosPDF;
using teste::Documento;
using teste::TextoPDF;

class DANFeTest : public ::testing::Test {
 protected:
  // The preview is off so that printing runs unattended, and the path ends in "/" because file
  // names are expected directly after it. Tests that print without naming a note take their data
  // from fonte, which starts out empty.
  void SetUp() override {
    danfe.MostraPreview = false;
    danfe.SetPathPDF(dir.path().toStdString() + "/");
    danfe.SetMotorNFe(&fonte);
  }
  // Prints the one note given, not the list in fonte, and returns the path the component recorded
  // for it. A second call moves ArquivoPDF on to the newer print, so keep the returned string if
  // both files matter.
  std::string SalvarPDF(const nfe::TNFe& n) {
    danfe.ImprimirDANFEPDF(&n);
    return danfe.ArquivoPDF();
  }
  bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

  // Declaration order matters: danfe is given the address of fonte, and members are destroyed in
  // reverse order, so the printout goes first, then its source, then the folder with the files.
  QTemporaryDir dir;
  TNFeListaImpressao fonte;
  TNFeDANFeRL danfe;
};

TEST_F(DANFeTest, AuthorisedPortraitShowsCaptionsValuesAndReadableKey) {
  auto n = Documento(55, 3);
  n->Cobr.Fat.nFat = "4321";
  n->Cobr.Fat.vOrig = nfe::Currency::FromDouble(300.75);
  n->Cobr.Fat.vLiq = nfe::Currency::FromDouble(300.75);
  // Two duplicates due on 17/07/2024 and 17/08/2024, since the month is 6 + i. The later date is
  // looked for in the text below, which shows that the second entry is printed and not just the
  // first.
  for (int i = 1; i <= 2; ++i) {
    auto& d = n->Cobr.Dup.New();
    d.nDup = "00" + std::to_string(i);
    d.dVenc = dfe::EncodeDate(2024, 6 + i, 17);
    d.vDup = nfe::Currency::FromDouble(150.38);
  }
  const std::string arquivo = SalvarPDF(*n);
  EXPECT_EQ(QFileInfo(QString::fromStdString(arquivo)).fileName().toStdString(), Chave(*n) + "-nfe.pdf");
  const std::string t = TextoPDF(arquivo);
  // Three items fit on one sheet, hence "fl. 1/1", and the last of them is the one looked for. The
  // number 4321 is expected padded to nine digits in groups of three, the series to three digits,
  // and the document numbers with their punctuation.
  for (const char* s : {"DANFE", "DOCUMENTO AUXILIAR DA", "NOTA FISCAL ELETRÔNICA", "DESTINATÁRIO / REMETENTE",
                        "JOSE DA SILVA", "123.456.789-09", "CÁLCULO DO IMPOSTO", "VALOR TOTAL DA NOTA", "300,75",
                        "Nº 000.004.321", "SÉRIE 001", "fl. 1/1", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
                        "135240000012345 17/05/2024 10:31:00", "DADOS DO PRODUTO / SERVIÇOS", "PRODUTO DE TESTE 3",
                        "DUPLICATAS", "17/08/2024", "TRANSPORTADOR / VOLUMES TRANSPORTADOS", "0 - REMETENTE",
                        "DADOS ADICIONAIS", "PEDIDO 123", "11.222.333/0001-81"})
    EXPECT_TRUE(Contem(t, s)) << s;
  EXPECT_FALSE(Contem(t, "NF-e CANCELADA"));
  // Reading the bars back from the rendered page proves more than a text search, which would pass
  // on the key printed in digits even if the bars could not be scanned.
  EXPECT_TRUE(Contem(CodigosPDF(arquivo, "danfe-retrato-pdf"), "CODE-128:" + Chave(*n)));
}

// A key that holds the letters of an alphanumeric CNPJ cannot be Code 128 C: its barcode must still
// read back as the exact key.
TEST_F(DANFeTest, AlphanumericIssuerKeyReadsBackFromTheBarcode) {
  auto n = Documento(55);
  n->Emit.CNPJCPF = "12ABC34501DE35";
  const std::string chave = DFeUtil::GerarChaveAcesso(35, n->Ide.dEmi, n->Emit.CNPJCPF, 1, 4321, 1, 12345678, 55);
  // The key is built from 35, 2405 for year and month, the 14 characters of the CNPJ, model 55,
  // series 001, number 000004321, emission type 1, code 12345678 and check digit 0: 44 characters.
  // ASSERT stops here, because the later checks mean nothing with a wrong key.
  ASSERT_EQ(chave, "35240512ABC34501DE35550010000043211123456780");
  // The key is stored twice, in the note's ID behind the "NFe" prefix and in the protocol, and
  // both must agree after the issuer changes.
  n->infNFe.ID = "NFe" + chave;
  n->procNFe().chNFe = chave;
  const std::string arquivo = SalvarPDF(*n);
  EXPECT_EQ(QFileInfo(QString::fromStdString(arquivo)).fileName().toStdString(), chave + "-nfe.pdf");
  const std::string t = TextoPDF(arquivo);
  EXPECT_TRUE(Contem(t, "12.ABC.345/01DE-35"));
  EXPECT_TRUE(Contem(t, "3524 0512 ABC3 4501 DE35 5500 1000 0043 2111 2345 6780"));
  // The line break after the key makes the match end there, so a code with extra characters behind
  // the key does not pass.
  EXPECT_TRUE(Contem(CodigosPDF(arquivo, "danfe-cnpj-alfanumerico"), "CODE-128:" + chave + "\n"));
}

// A recipient with an alphanumeric CNPJ on a note printed in contingency: the CNPJ printed with its
// letters, and the contingency data, whose check digit takes each character as its ASCII code minus
// 48 ('A' is 17), read back from their barcode.
TEST_F(DANFeTest, ContingencyDataOfAnAlphanumericRecipientReadBackFromTheBarcode) {
  auto n = Documento(55);
  n->Dest.CNPJCPF = "12ABC34501DE35";
  n->Dest.xNome = "MERCADO ALFA LTDA";
  n->Dest.EnderDest.cMun = teste::kMunicipioSP;
  n->Total.ICMSTot.vICMS = nfe::Currency::FromInt(0);
  // The contingency type together with a zero status and an empty protocol number makes this a
  // note that has not been authorised, the case in which the contingency data are expected on the
  // page.
  n->Ide.tpEmis = teFSDA;
  n->procNFe().cStat = 0;
  n->procNFe().nProt.clear();
  nfe::TMotorNFe componente;
  // This component replaces fonte as the printout's source, and it is also the one that calculates
  // the expected value on the next line.
  danfe.SetMotorNFe(&componente);
  const std::string chave = componente.GerarChaveContingencia(*n);
  // Reads as 35, emission type 5, the recipient's CNPJ, 00000000010025 for a total of 100.25 in
  // cents, 2 and 2 for no ICMS and no ICMS-ST, day 17 and check digit 6. With weights 2 to 9
  // repeating from the right, the 35 characters add up to 808; 808 mod 11 is 5, and 11 - 5 gives
  // 6.
  ASSERT_EQ(chave, "35512ABC34501DE350000000001002522176");
  const std::string arquivo = SalvarPDF(*n);
  const std::string t = TextoPDF(arquivo);
  EXPECT_TRUE(Contem(t, "MERCADO ALFA LTDA"));
  EXPECT_TRUE(Contem(t, "12.ABC.345/01DE-35"));
  EXPECT_TRUE(Contem(t, "3551 2ABC 3450 1DE3 5000 0000 0010 0252 2176")) << t;
  EXPECT_TRUE(Contem(CodigosPDF(arquivo, "danfe-contingencia-cnpj-alfanumerico"), "CODE-128:" + chave + "\n"));
}

TEST_F(DANFeTest, HundredTwentyItemsContinueOnLaterPages) {
  auto n = Documento(55, 120);
  const std::string arquivo = SalvarPDF(*n);
  // The layout is built a second time, apart from the PDF, to learn its page count. The "fl. 2/"
  // check below then compares the total printed in the file with this pagination, so the two must
  // break pages alike.
  const report::Report r = TfrlDANFeRL::Retrato(danfe, *n, 10);
  const auto paginas = report::Paginate(r);
  ASSERT_GE(paginas.size(), 3u);
  const std::string t = TextoPDF(arquivo);
  EXPECT_TRUE(Contem(t, "CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
  EXPECT_TRUE(Contem(t, "PRODUTO DE TESTE 120"));
  EXPECT_TRUE(Contem(t, "fl. 2/" + std::to_string(paginas.size())));
  // The key barcode repeats on every page.
  EXPECT_TRUE(Contem(CodigosPDF(arquivo, "danfe-120itens-p2", 2), "CODE-128:" + Chave(*n)));
  // The receipt stub and the additional data print on page 1 only.
  int canhotos = 0;
  // Goes through the bands placed on every page, not those defined in the report, because a band
  // defined once could still be repeated. One stub and one additional data band make 2.
  for (const auto& p : paginas)
    for (const auto& pb : p.bands)
      if (pb.band->name == "rlbReciboHeader" || pb.band->name == "rlbDadosAdicionais") ++canhotos;
  EXPECT_EQ(canhotos, 2);
}

TEST_F(DANFeTest, StatusMarks) {
  // An empty faixa means that the mark band must be hidden. An empty legenda means that the
  // protocol caption must be hidden and the notice of an unprotocolled note shown instead. The
  // first case has the authorised status 100 with the Cancelada flag set: the flag alone must turn
  // the print into a cancelled one, as status 135 does without it.
  struct Caso {
    int cStat;
    bool cancelada;
    const char* status;
    const char* faixa;
    const char* legenda;
  } casos[] = {
      {100, true, "NF-e CANCELADA", "NF-e CANCELADA", "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO"},
      {135, false, "NF-e CANCELADA", "NF-e CANCELADA", "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO"},
      {205, false, "NF-e DENEGADA", "NF-e DENEGADA", "PROTOCOLO DE DENEGAÇÃO DE USO"},
      {0, false, "NF-E NÃO ENVIADA PARA SEFAZ", "", ""},
  };
  for (const auto& c : casos) {
    auto n = Documento(55, 1);
    n->procNFe().cStat = c.cStat;
    danfe.Cancelada = c.cancelada;
    const report::Report r = TfrlDANFeRL::Retrato(danfe, *n, 0);
    const auto* xmot = r.Find("rllXmotivo");
    ASSERT_TRUE(xmot);
    EXPECT_TRUE(xmot->visible);
    EXPECT_EQ(xmot->text, c.status);
    const auto* faixa = r.FindBand("rlbCanceladaDenegada");
    EXPECT_EQ(faixa->visible, *c.faixa != 0) << c.cStat;
    const auto* leg = r.Find("rllDadosVariaveis3_Descricao");
    if (*c.legenda) {
      EXPECT_EQ(leg->text, c.legenda);
    } else {
      EXPECT_FALSE(leg->visible);
      EXPECT_EQ(r.Find("rllHomologacao")->text, "NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL");
    }
  }
  // The cancelled print keeps its barcode readable and shows the mark on the PDF.
  auto n = Documento(55, 1);
  // Either outcome is accepted, with or without a printer. What counts is the next check: the flag
  // was false after the last case of the loop, and it must be false again even if printing threw.
  try {
    danfe.ImprimirDANFECancelado(n.get());  // preview off: straight to a printer, which a test machine may lack
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(danfe.Cancelada);
  // Set by hand this time, so that the cancelled layout goes to a PDF that can be read back, and
  // cleared afterwards.
  danfe.Cancelada = true;
  const std::string arquivo = SalvarPDF(*n);
  danfe.Cancelada = false;
  EXPECT_TRUE(Contem(TextoPDF(arquivo), "NF-e CANCELADA"));
  EXPECT_TRUE(Contem(CodigosPDF(arquivo, "danfe-cancelada"), "CODE-128:" + Chave(*n)));
}

TEST_F(DANFeTest, SimplesNacionalItemsAndServiceItems) {
  auto n = Documento(55, 2);
  n->Emit.CRT = crtSimplesNacional;
  // Under the Simples Nacional the item prints its CSOSN with the origin digit in front, so origin
  // 0 and code 102 give the "0102" expected below.
  n->Det[0].Imposto.ICMS.CSOSN = csosn102;
  n->Det[1].Imposto.ISSQN.cListServ = "14.01";
  // Has the additional product text printed in a band of its own, RLBandInfAd, where each ";"
  // becomes a line break.
  danfe.ExibeInforAdicProduto = infSeparadamente;
  n->Det[0].infAdProd = "LOTE 7;VALIDADE 2025";
  const report::Report r = TfrlDANFeRL::Retrato(danfe, *n, 0);
  const std::string t = TextoPDF(SalvarPDF(*n));
  EXPECT_TRUE(Contem(t, "CSOSN")) << t;
  EXPECT_TRUE(Contem(t, "0102"));
  EXPECT_TRUE(Contem(t, "VALIDADE 2025"));
  int csts = 0;
  for (const auto& b : r.bands)
    if (b.name == "rlbItens") {
      const auto* cst = b.Find("txtCST");
      // The counter is compared before it grows, so only the second item, the service, is checked
      // for an empty CST. The total of 2 afterwards shows that both items got a band.
      if (csts++ == 1) {
        EXPECT_EQ(cst->text, "");
      }
    }
  EXPECT_EQ(csts, 2);
  ASSERT_TRUE(r.FindBand("RLBandInfAd"));
  EXPECT_EQ(r.Find("rlmObsItem")->text, "LOTE 7\nVALIDADE 2025");
}

TEST_F(DANFeTest, ContingencyShowsNoticeOnEveryPage) {
  auto n = Documento(55, 1);
  n->Ide.tpEmis = teFSDA;
  n->Ide.dhCont = dfe::EncodeDateTime(2024, 5, 17, 9, 0, 0);
  n->Ide.xJust = "SEFAZ FORA DO AR";
  // Only the layout is examined, without a PDF. The notice band must be visible, the protocol
  // caption gives way to the one for the note's own data, and the entry time and the reason are
  // joined into one line.
  const report::Report r = TfrlDANFeRL::Retrato(danfe, *n, 0);
  EXPECT_TRUE(r.FindBand("rlbAvisoContingencia")->visible);
  EXPECT_EQ(r.Find("rllDadosVariaveis3_Descricao")->text, "DADOS DA NF-E");
  EXPECT_EQ(r.Find("rllDadosContingencia")->text,
            "Data / Hora da entrada em contingência: 17/05/2024 09:00:00 Motivo contingência: SEFAZ FORA DO AR");
}

TEST_F(DANFeTest, StubVariantsAndPositions) {
  auto n = Documento(55, 1);
  // With the bar layout, the usual stub band is hidden and another takes its place. Both exist in
  // the report, so the test looks at their visibility and not at whether they are found.
  danfe.PosCanhotoLayout = prlBarra;
  report::Report r = TfrlDANFeRL::Retrato(danfe, *n, 0);
  EXPECT_FALSE(r.FindBand("rlbReciboHeader")->visible);
  EXPECT_TRUE(r.FindBand("rlbReciboHeaderBarra")->visible);
  EXPECT_EQ(r.FindBand("rlbReciboHeaderBarra")->height, 85);
  const std::string arquivo = SalvarPDF(*n);
  EXPECT_TRUE(Contem(TextoPDF(arquivo), "RECEBEMOS DE EMPRESA DE TESTE LTDA"));

  danfe.PosCanhotoLayout = prlPadrao;
  danfe.PosCanhoto = prRodape;
  r = TfrlDANFeRL::Retrato(danfe, *n, 0);
  const auto paginas = report::Paginate(r);
  const auto& bandas = paginas.front().bands;
  // Both positions start at -1, so a page without the stub cannot pass: -1 is greater neither than
  // -1 nor than a real position on the page.
  double yDados = -1, yCanhoto = -1;
  for (const auto& pb : bandas) {
    if (pb.band->name == "rlbDadosAdicionais") yDados = pb.y;
    if (pb.band->name == "rlbReciboHeader") yCanhoto = pb.y;
  }
  EXPECT_GT(yCanhoto, yDados);
  // Position alone could come from the order of the bands; the kind shows that the stub is tied to
  // the foot of the page.
  EXPECT_EQ(r.FindBand("rlbReciboHeader")->kind, report::BandKind::PageFooter);
}

TEST_F(DANFeTest, ManyDuplicatesAndLongAdditionalDataAreNeverCut) {
  auto n = Documento(55, 2);
  // With 61 entries at five to a row, 12 rows hold 60 and the last one needs a 13th. The expected
  // band height counts those 13 rows: 27 + 13 * 15 + 17 = 239.
  for (int i = 1; i <= 61; ++i) {
    auto& d = n->Cobr.Dup.New();
    d.nDup = "D" + std::to_string(i);
    d.vDup = nfe::Currency::FromInt(1);
  }
  std::string inf;
  // Numbered words make each part of the text distinct, so a word lost or repeated where the text
  // is split shows up in the comparison.
  for (int i = 0; i < 400; ++i) inf += "PALAVRA" + std::to_string(i) + " ";
  n->InfAdic.infCpl = inf + "FIM";
  const report::Report r = TfrlDANFeRL::Retrato(danfe, *n, 0);
  EXPECT_TRUE(r.Find("rllFat0_61"));
  EXPECT_EQ(r.FindBand("rlbFatura")->height, 27 + 13 * 15 + 17);
  const auto* visivel = r.Find("rlmDadosAdicionais");
  const auto* cont = r.Find("rlmContinuacaoDadosAdicionais");
  EXPECT_TRUE(r.FindBand("rlbContinuacaoInformacoesComplementares")->visible);
  // The text is cut at a blank, which neither half keeps. Joining the halves with one blank must
  // give back the whole input, so nothing is dropped at the break.
  EXPECT_EQ(visivel->text + " " + cont->text, n->InfAdic.infCpl);
  const std::string arquivo = SalvarPDF(*n);
  const std::string t = TextoPDF(arquivo);
  EXPECT_TRUE(Contem(t, "D61"));
  EXPECT_TRUE(Contem(t, "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
  EXPECT_TRUE(Contem(t, "FIM"));
}

TEST_F(DANFeTest, OneFilePerDocumentAndStreamHoldsAll) {
  auto a = Documento(55, 1), b = Documento(55, 1), c = Documento(55, 1);
  b->Ide.nNF = 4322;
  // Notes from Documento start with the same key, and the file name comes from the key. Without
  // new IDs the three prints would write to one file.
  b->infNFe.ID = "NFe" + DFeUtil::GerarChaveAcesso(35, b->Ide.dEmi, teste::kCNPJEmit, 1, 4322, 1, 12345678, 55);
  c->Ide.nNF = 4323;
  c->infNFe.ID = "NFe" + DFeUtil::GerarChaveAcesso(35, c->Ide.dEmi, teste::kCNPJEmit, 1, 4323, 1, 12345678, 55);
  // The list holds plain pointers; the three locals own the notes and must outlive every print
  // below.
  fonte.Notas = {a.get(), b.get(), c.get()};
  danfe.ImprimirDANFEPDF();
  std::istringstream linhas(danfe.ArquivoPDF());
  std::vector<std::string> arquivos;
  // ArquivoPDF holds one path to a line after a list print. Each is trimmed, as a leftover line
  // ending character would make the file look missing.
  for (std::string l; std::getline(linhas, l);) arquivos.push_back(std::string(qv::text::Apara(l)));
  ASSERT_EQ(arquivos.size(), 3u);
  EXPECT_EQ(danfe.IndexImpressaoIndividual, 0);
  for (const auto& f : arquivos) EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(f))) << f;

  // A fixed name would have the three notes overwrite one another. The names are collected in a
  // set, which drops repeats, so a size of 3 proves that they differ; one of them must be the
  // plain danfe.pdf.
  danfe.SetNomeDocumento("danfe.pdf");
  danfe.ImprimirDANFEPDF();
  std::istringstream l2(danfe.ArquivoPDF());
  std::set<std::string> nomes;
  for (std::string l; std::getline(l2, l);) nomes.insert(std::string(qv::text::Apara(l)));
  EXPECT_EQ(nomes.size(), 3u);
  for (const auto& f : nomes) EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(f))) << f;
  EXPECT_TRUE(nomes.count(dir.path().toStdString() + "/danfe.pdf"));

  std::ostringstream stream;
  danfe.ImprimirDANFEPDF(&stream);
  const std::string todos = dir.path().toStdString() + "/todos.pdf";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(todos, std::ios::binary) << stream.str();
  const std::string t = TextoPDF(todos);
  EXPECT_TRUE(Contem(t, "Nº 000.004.321"));
  EXPECT_TRUE(Contem(t, "Nº 000.004.323"));
  // The cast selects the stream overload; a bare nullptr would also fit the one that takes a note.
  EXPECT_THROW(danfe.ImprimirDANFEPDF(static_cast<std::ostream*>(nullptr)), ENFeException);
}

TEST_F(DANFeTest, LandscapeAndSimplifiedLayouts) {
  auto n = Documento(55, 2);
  for (int i = 1; i <= 6; ++i) n->Cobr.Dup.New().nDup = "DP" + std::to_string(i);
  danfe.SetTipoDANFE(tiPaisagem);
  danfe.SetExibeEAN(true);
  EXPECT_TRUE(danfe.ExibeEAN());
  report::Report r = TfrlDANFeRL::Montar(danfe, *n, 0);
  // A4 at 96 units to the inch is 1123 by 794, so the width tells landscape from portrait. Montar
  // picks the layout from the type set on danfe, whereas Retrato is always asked for the portrait
  // one by name.
  EXPECT_DOUBLE_EQ(r.pageWidth, 1123);
  EXPECT_TRUE(r.Find("txtEAN"));
  EXPECT_TRUE(r.Find("txtValorICMSST"));
  std::string t = TextoPDF(SalvarPDF(*n));
  for (const char* s : {"FL. 1/", "BASE CÁLC. ICMS SUBSTITUIÇÃO", "OUTRAS DESPESAS ACESSÓRIAS", "DUPLICATA", "SÉRIE 1"})
    EXPECT_TRUE(Contem(t, s)) << s;

  danfe.ImprimeTotalLiquido = true;
  danfe.ImprimeDescPorPercentual = true;
  t = TextoPDF(SalvarPDF(*n));
  EXPECT_TRUE(Contem(t, "PERC.(%)"));
  // Both options were switched on before the print, and the net total one is off after it: the
  // percentage discount wins, and the print changes the caller's setting.
  EXPECT_FALSE(danfe.ImprimeTotalLiquido);
  danfe.ImprimeDescPorPercentual = false;

  danfe.SetTipoDANFE(tiRetrato);
  // Going back to portrait also turns the EAN column off, so set the type first and the EAN after
  // it.
  EXPECT_FALSE(danfe.ExibeEAN());
  danfe.SetTipoDANFE(tiSimplificado);
  const std::string simp = SalvarPDF(*n);
  t = TextoPDF(simp);
  for (const char* s : {"DANFE Simplificado da NF-e", "CHAVE DE ACESSO", "DESTINATÁRIO", "Valor Total", "Informações Adicionais:"})
    EXPECT_TRUE(Contem(t, s)) << s;
  EXPECT_TRUE(Contem(CodigosPDF(simp, "danfe-simplificado"), "CODE-128:" + Chave(*n)));
  danfe.Etiqueta = true;
  // The label is a variant of the simplified layout, not a type of its own: the flag swaps the
  // totals band and changes the title.
  r = TfrlDANFeRL::Montar(danfe, *n, 0);
  EXPECT_FALSE(r.FindBand("rlb06a_Totais")->visible);
  EXPECT_TRUE(r.FindBand("rlb06a_Totais_Etiqueta")->visible);
  EXPECT_EQ(r.Find("rllTitulo")->text, "DANFE Simplificado - Etiqueta");
  danfe.SetTipoDANFE(tiNFCe);
  EXPECT_DOUBLE_EQ(TfrlDANFeRL::Montar(danfe, *n, 0).pageWidth, 794);
}

TEST_F(DANFeTest, EventPrintouts) {
  auto n = Documento(55, 1);
  fonte.Notas = {n.get()};
  auto& cce = fonte.Eventos.New();
  // An event ID is "ID", the event type 110110, the key and a two-digit sequence. The file name
  // expected below is this ID without its first two letters, followed by "-procEventoNFe.pdf".
  cce.InfEvento.id = "ID110110" + Chave(*n) + "01";
  cce.InfEvento.chNFe = Chave(*n);
  cce.InfEvento.tpEvento = teCCe;
  cce.InfEvento.nSeqEvento = 1;
  cce.InfEvento.dhEvento = dfe::EncodeDateTime(2024, 5, 18, 8, 0, 0);
  // The ";" separates lines in the correction text as well as in the conditions of use.
  cce.InfEvento.detEvento.xCorrecao = "ONDE SE LE A;LEIA-SE B";
  cce.InfEvento.detEvento.SetxCondUso("A Carta de Correcao e disciplinada pelo art. 1o: I - as variaveis;II - a correcao");
  cce.RetInfEvento.cStat = 135;
  cce.RetInfEvento.xMotivo = "Evento registrado e vinculado a NF-e";
  cce.RetInfEvento.nProt = "135240000099999";
  auto& canc = fonte.Eventos.New();
  canc.InfEvento.id = "ID110111" + Chave(*n) + "01";
  canc.InfEvento.chNFe = "35000000000000000000550010000000011000000010";  // matches no loaded note
  canc.InfEvento.tpEvento = teCancelamento;
  canc.InfEvento.tpAmb = taHomologacao;
  canc.InfEvento.detEvento.xJust = "CANCELADA A PEDIDO DO CLIENTE";
  // Prints every event in the list, one file each and in list order, which is why arquivos[0] is
  // the correction letter and arquivos[1] the cancellation.
  danfe.ImprimirEVENTOPDF();
  std::istringstream linhas(danfe.ArquivoPDF());
  std::vector<std::string> arquivos;
  for (std::string l; std::getline(linhas, l);) arquivos.push_back(std::string(qv::text::Apara(l)));
  ASSERT_EQ(arquivos.size(), 2u);
  EXPECT_NE(arquivos[0].find("110110" + Chave(*n) + "01-procEventoNFe.pdf"), std::string::npos);
  const std::string t1 = TextoPDF(arquivos[0]);
  for (const char* s : {"CARTA DE CORREÇÃO ELETRÔNICA", "CONDIÇÕES DE USO", "CORREÇÃO", "LEIA-SE B", "EMITENTE",
                        "EMPRESA DE TESTE LTDA", "135 - Evento registrado", "Não possui valor fiscal"})
    EXPECT_TRUE(Contem(t1, s)) << s;
  EXPECT_TRUE(Contem(CodigosPDF(arquivos[0], "evento-cce"), "CODE-128:" + Chave(*n)));
  const std::string t2 = TextoPDF(arquivos[1]);
  EXPECT_TRUE(Contem(t2, "CANCELAMENTO DE NF-E"));
  EXPECT_TRUE(Contem(t2, "HOMOLOGAÇÃO - SEM VALOR FISCAL"));
  EXPECT_TRUE(Contem(t2, "CANCELADA A PEDIDO DO CLIENTE"));
  EXPECT_FALSE(Contem(t2, "EMITENTE"));  // no note found for its key
  EXPECT_TRUE(Contem(t2, "35"));          // the state code comes from the key when cOrgao is 0
}

TEST_F(DANFeTest, VoidingPrintout) {
  // After "ID" come 35, year 24, the CNPJ 11222333000181, model 55, series 001 and the range
  // 000000010 to 000000015. The file name uses all of it except the "ID".
  fonte.Inutilizacao.IDInutilizacao = "ID35241122233300018155001000000010000000015";
  fonte.Inutilizacao.cUF = 35;
  fonte.Inutilizacao.ano = 24;
  fonte.Inutilizacao.serie = 1;
  fonte.Inutilizacao.nNFIni = 10;
  fonte.Inutilizacao.nNFFin = 15;
  fonte.Inutilizacao.tpAmb = taHomologacao;
  fonte.Inutilizacao.cStat = 102;
  fonte.Inutilizacao.xMotivo = "Inutilizacao de numero homologado";
  fonte.Inutilizacao.nProt = "135240000077777";
  fonte.Inutilizacao.xJust = "FALHA NA NUMERACAO DO SISTEMA";
  danfe.Sistema = "X";
  danfe.Usuario = "Y";
  danfe.ImprimirINUTILIZACAOPDF();
  EXPECT_NE(danfe.ArquivoPDF().find("35241122233300018155001000000010000000015-procInutNFe.pdf"), std::string::npos);
  const std::string t = TextoPDF(danfe.ArquivoPDF());
  for (const char* s : {"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E", "10 a 15", "HOMOLOGAÇÃO - SEM VALOR FISCAL",
                        "102 - Inutilizacao de numero homologado", "FALHA NA NUMERACAO DO SISTEMA"})
    EXPECT_TRUE(Contem(t, s)) << s;
  // The report is a temporary, so the text found in it has to be read within the same statement.
  // System and user are joined with " - "; with both empty, a fixed default text takes their
  // place.
  EXPECT_EQ(TfrmNFeDAInutRL::Retrato(danfe, fonte.Inutilizacao, nullptr).Find("rllSistema")->text, "X - Y");
  EXPECT_FALSE(Contem(t, "EMITENTE"));
  danfe.Sistema.clear();
  danfe.Usuario.clear();
  EXPECT_EQ(TfrmNFeDAInutRL::Retrato(danfe, fonte.Inutilizacao, nullptr).Find("rllSistema")->text, "Impresso pelo Quorvane");
}

TEST_F(DANFeTest, PngArtefactForAPerson) {
  auto n = Documento(55, 5);
  n->Cobr.Fat.nFat = "4321";
  const report::Report r = TfrlDANFeRL::Retrato(danfe, *n, 0);
  // Only the existence of a page and the saving of the image are checked here; how it looks is
  // left to the person who opens it.
  const auto imgs = report::RenderImages(r, 110);
  ASSERT_FALSE(imgs.empty());
  EXPECT_TRUE(imgs.front().save(teste::Artefatos() + "/danfe-retrato.png"));
  danfe.SetTipoDANFE(tiPaisagem);
  EXPECT_TRUE(report::RenderImages(TfrlDANFeRL::Montar(danfe, *n, 0), 110).front().save(teste::Artefatos() + "/danfe-paisagem.png"));
}

}  // namespace
