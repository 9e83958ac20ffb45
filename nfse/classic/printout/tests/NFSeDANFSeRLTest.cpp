// The classic engine's DANFSe read back from the PDF it writes (pdftotext, and zbarimg on the page rendered
// by pdftoppm), and the field rules of its portrait page read from the report it builds.
#include "nfse/classic/printout/NFSeDANFSeRL.h"

#include "nfse/classic/NotasFiscais.h"
#include "nfse/common/danfse/DANFSeSaida.h"
#include "nfse/common/danfse/tests/LeituraPDF.h"
#include "platform/report/Report.h"
#include "platform/text/Arquivo.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace nfse_danfse_classico_test {

using namespace nfse::classic;
using nfse::classic::danfse::TNFSeDANFSeRL;
namespace fs = std::filesystem;
using namespace nfse::danfse::teste;

// Each test links one printout to one engine component, starts from the same base note and changes
// only the fields its rule needs. The page's field rules are checked on the report that Relatorio
// builds, which needs no file. What the reader of a PDF gets is checked on files written into a
// folder of the test's own. This link is also the text expected back from the QR code, so the note
// and the check share one constant.
const char* const kLink = "http://nfse.exemplo.gov.br/nota?n=123&cv=XY9Z";

// The values here are what the PDF test looks for, so a change has to be made in both places. No
// municipality name is set: the printed "Vitoria/ES" has to come from the service's municipality
// code.
void NotaDourada(TNFSe& n, const std::string& numero) {
  n.Numero = numero;
  n.CodigoVerificacao = "XY9Z";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 17, 10, 31, 0);
  n.Competencia = "202405";
  n.IdentificacaoRps.Numero = "77";
  n.Servico.CodigoMunicipio = "3205309";
  n.PrestadorServico.RazaoSocial = "Oficina Clássica Ltda";
  n.PrestadorServico.IdentificacaoPrestador.Cnpj = "12345678000195";
  n.Tomador.RazaoSocial = "Cliente Tomador SA";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909";
  n.Servico.ItemListaServico = "01.07";
  n.Servico.xItemListaServico = "Suporte técnico";
  // The bar must reach the page unchanged; the PDF test looks for the text with it.
  n.Servico.Discriminacao = "Manutenção|mensal";
  n.Servico.Valores.ValorServicos = Currency::FromDouble(1234.5);
  n.Servico.Valores.ValorLiquidoNfse = Currency::FromDouble(1234.5);
  n.Link = kLink;
}

class DANFSeClassico : public ::testing::Test {
 public:
  void SetUp() override {
    // The test's name makes the folder its own, and emptying it first keeps a PDF left by an
    // earlier run from satisfying a check that a file exists.
    pasta = std::string(QV_DANFSE_TMP) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    danfse.SetComponenteNFSe(&comp);
    danfse.SetPathPDF(pasta);
    danfse.MostraPreview = false;
  }
  // The note is added to the component's own list, so calls that pass no note print it too. The
  // reference lets the test adjust it afterwards.
  TNFSe& Nova(const std::string& numero = "123") {
    TNFSe& n = comp.NotasFiscais().Add().NFSe();
    NotaDourada(n, numero);
    return n;
  }
  // A missing element gives a marker instead of a null access, so the comparison fails with a
  // readable text and stays distinct from an element that is there but empty.
  static std::string Texto(const report::Report& r, const std::string& nome) {
    const report::Element* e = r.Find(nome);
    return e ? e->text : "<ausente>";
  }
  TMotorNFSeClassico comp;
  // Declared after the component, the printout is destroyed first, while the component it is
  // linked to still exists.
  TNFSeDANFSeRL danfse;
  std::string pasta;
};

TEST_F(DANFSeClassico, GoldenNoteToPdfWithItsLinkAsQrCode) {
  TNFSe& n = Nova();
  danfse.ImprimirDANFSePDF(&n);
  const std::string pdf = pasta + "/123-nfse.pdf";
  ASSERT_EQ(danfse.ArquivoPDF(), pdf);
  const std::string t = TextoPDF(pdf);
  // The number is padded to eleven digits, 123 giving 00000000123. The document masks follow the
  // length: fourteen digits print as a CNPJ, eleven as a CPF.
  for (const char* s : {"00000000123", "XY9Z", "Oficina Clássica Ltda", "12.345.678/0001-95", "Cliente Tomador SA",
                        "123.456.789-09", "01.07 - Suporte técnico", "Manutenção|mensal", "05/2024",
                        "VALOR TOTAL DA NOTA = R$ 1.234,50", "Vitoria/ES"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  // zbarimg ends each code with a line break, so equality also shows that no second code was
  // found.
  EXPECT_EQ(CodigosPDF(pdf, QV_DANFSE_ARTEFACTS, "danfse-classico"), std::string(kLink) + "\n");
}

TEST_F(DANFSeClassico, FieldRulesOfThePortraitPage) {
  TNFSe& n = Nova("A1");
  // A number with a letter in it raises no error and prints as eleven zeros.
  EXPECT_EQ(Texto(danfse.Relatorio(n), "rlbCabecalho.numero11"), "00000000000");

  // Month and year are found in each of these shapes, with or without a day, and an empty
  // competence leaves just the slash.
  const std::pair<const char*, const char*> competencias[] = {
      {"202405", "05/2024"}, {"05/2024", "05/2024"}, {"17/05/2024", "05/2024"}, {"2024-05-17", "05/2024"}, {"", "/"}};
  for (const auto& [c, esperado] : competencias) {
    n.Competencia = c;
    EXPECT_EQ(Texto(danfse.Relatorio(n), "rlbCabecalho.competencia"), esperado) << c;
  }

  EXPECT_EQ(danfse.Relatorio(n).Find("rllMsgTeste.texto"), nullptr);
  n.Producao = snNao;
  EXPECT_EQ(Texto(danfse.Relatorio(n), "rllMsgTeste.texto"), "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
  // Producao is still snNao here, so this shows that the cancellation text takes precedence over
  // the test-environment text in the same element.
  n.NfseCancelamento.DataHora = dfe::EncodeDate(2024, 6, 1);
  EXPECT_EQ(Texto(danfse.Relatorio(n), "rllMsgTeste.texto"), "NFS-e CANCELADA");

  // A link whose scheme is in capitals still gives the QR code, from where the scheme stands.
  n.Link = "Consulte: HTTP://Nfse.Exemplo/x";
  // The report is kept in a variable because Find returns a pointer into it.
  const report::Report r = danfse.Relatorio(n);
  ASSERT_NE(r.Find("rbOutrasInformacoes.qr"), nullptr);
  EXPECT_EQ(r.Find("rbOutrasInformacoes.qr")->text, "HTTP://Nfse.Exemplo/x");
  n.Link.clear();
  EXPECT_EQ(danfse.Relatorio(n).Find("rbOutrasInformacoes.qr"), nullptr);

  // The user and the developer in the footer.
  danfse.Usuario = "maria";
  // Only the end is compared, so what stands before the user's name is left open.
  EXPECT_TRUE(Texto(danfse.Relatorio(n), "rllDataHoraImpressao").ends_with("   USUÁRIO: maria"));
  danfse.Sistema = "Quorvane";
  EXPECT_EQ(Texto(danfse.Relatorio(n), "rllSistema"), "Desenvolvido por Quorvane");
  danfse.Sistema.clear();
  // Without a developer the element stays in the report but is hidden, unlike the test message,
  // which is then absent.
  EXPECT_FALSE(danfse.Relatorio(n).Find("rllSistema")->visible);
}

TEST_F(DANFSeClassico, DetailedItemWithoutTotalPrintsAndKeepsQuantityTimesValue) {
  TNFSe& n = Nova();
  danfse.DetalharServico = true;
  auto& it = n.Servico.ItemServico.New();
  it.Descricao = "Visita";
  it.Quantidade = Currency::FromInt(2);
  it.ValorUnitario = Currency::FromInt(10);
  const report::Report r = danfse.Relatorio(n);
  EXPECT_EQ(Texto(r, "subItens.3"), "20,00");
  // Building the report writes 2 x 10 = 20 back into the note, so Relatorio is not a read-only
  // call.
  EXPECT_EQ(it.ValorTotal, Currency::FromInt(20));
  EXPECT_EQ(r.FindBand("rlbItens"), nullptr);
}

TEST_F(DANFSeClassico, ThreeNotesMakeOneJobAndAPdfEach) {
  Nova("1");
  Nova("2");
  Nova("3");
  const std::string job = pasta + "/job.pdf";
  // Job without an argument takes the three loaded notes in list order and gives one report for
  // each.
  qv::text::GravaArquivo(job, nfse::danfse::BytesPDF(danfse.Job()));
  EXPECT_EQ(Paginas(job), 3);
  for (int p = 1; p <= 3; ++p) {
    const std::string t = TextoPDF(job, p);
    EXPECT_NE(t.find("0000000000" + std::to_string(p)), std::string::npos) << t;
    // Page numbering restarts with each note: every page says 1/1, not 1/3.
    EXPECT_NE(t.find("1/1"), std::string::npos) << t;
  }
  danfse.ImprimirDANFSePDF();
  for (const char* n : {"1", "2", "3"}) EXPECT_TRUE(fs::exists(pasta + "/" + n + "-nfse.pdf")) << n;
  // One file is written per note, and ArquivoPDF keeps the name of the last.
  EXPECT_EQ(danfse.ArquivoPDF(), pasta + "/3-nfse.pdf");
}

TEST_F(DANFSeClassico, FaultsAreReportedBeforeAnyPageIsMade) {
  // No note was added in this test, so the loaded list is empty.
  EXPECT_EQ(Erro([&] { danfse.ImprimirDANFSe(); }), "Nenhuma NFS-e carregada para impressão.");
  EXPECT_EQ(Erro([&] { danfse.VisualizarDANFSe(); }), "VisualizarDANFSe");
  dfe::TComponent outro;
  EXPECT_EQ(Erro([&] { danfse.SetComponenteNFSe(&outro); }), "DANFSe.NFSe deve ser do tipo TMotorNFSeClassico");
  EXPECT_EQ(danfse.ComponenteNFSe(), &comp);

  // Linking a second component clears the first one's printout.
  TMotorNFSeClassico segundo;
  danfse.SetComponenteNFSe(&segundo);
  EXPECT_EQ(comp.DANFSE(), nullptr);
  EXPECT_EQ(segundo.DANFSE(), &danfse);
  // The link is dropped while the second component is still alive; it ends with this test body,
  // before the fixture's printout does.
  danfse.SetComponenteNFSe(nullptr);
  EXPECT_EQ(Erro([&] { danfse.ImprimirDANFSePDF(); }), "Componente NFS-e não associado.");
}

TEST_F(DANFSeClassico, PrintoutTextsFillWhatTheNoteLeavesEmpty) {
  TNFSe& n = Nova();
  n.PrestadorServico.RazaoSocial.clear();
  n.PrestadorServico.IdentificacaoPrestador.Cnpj.clear();
  danfse.RazaoSocial = "Razão da Impressão";
  // Eleven digits in the CNPJ field still get the CPF mask, as the length decides.
  danfse.CNPJ_Prestador = "12345678909";
  danfse.T_Fone = "2733334444";
  // The outer spaces must be gone on the page, and the semicolon in the next text must become a
  // line break.
  danfse.Endereco = "  Rua de Reserva  ";
  danfse.Prefeitura = "Prefeitura de Vitória;Secretaria da Fazenda";
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  const std::string arquivoLogo = pasta + "/logo.png";
  ASSERT_TRUE(logo.save(QString::fromStdString(arquivoLogo)));
  danfse.Logo = arquivoLogo;
  const report::Report r = danfse.Relatorio(n);
  EXPECT_EQ(Texto(r, "rlbPrestador.prest.nome"), "Razão da Impressão");
  EXPECT_EQ(Texto(r, "rlbPrestador.prest.cnpj"), "123.456.789-09");
  EXPECT_EQ(Texto(r, "rlbPrestador.prest.endereco"), "Rua de Reserva");
  EXPECT_EQ(Texto(r, "rlbTomador.tom.fone"), "(27)3333-4444");
  EXPECT_EQ(Texto(r, "rlbCabecalho.prefeitura"), "Prefeitura de Vitória\nSecretaria da Fazenda");
  ASSERT_NE(r.Find("rlbCabecalho.logo"), nullptr);
  // The image may be carried as data or as text; the check fails only when both are empty.
  EXPECT_FALSE(r.Find("rlbCabecalho.logo")->imageData.empty() && r.Find("rlbCabecalho.logo")->text.empty());
  danfse.Logo.clear();
  EXPECT_EQ(danfse.Relatorio(n).Find("rlbCabecalho.logo"), nullptr);
}

}  // namespace nfse_danfse_classico_test
