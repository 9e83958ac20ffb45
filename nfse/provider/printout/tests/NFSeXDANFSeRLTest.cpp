// The provider engine's DANFSe read back from the PDF it writes: pdftotext for the texts, zbarimg on the page
// rendered by pdftoppm for the QR code, pdfinfo for the pages of a job; the banners and the rules that
// depend on the note read from the report the layout builds.
#include "nfse/provider/printout/NFSeXDANFSeRL.h"

#include "nfse/common/danfse/DANFSeFolha.h"
#include "nfse/common/danfse/DANFSeSaida.h"
#include "nfse/common/danfse/tests/LeituraPDF.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/printout/tests/NotaDourada.h"
#include "platform/report/Report.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace nfsex_danfse_test {

using namespace nfse::provider;
using nfse::provider::danfse::TNFSeXDANFSeRL;
namespace fs = std::filesystem;
using namespace nfse::danfse::teste;
using nfsex_dourada::kLink;
using nfsex_dourada::NotaDourada;

// Each test gets a new engine and a new printout joined by SetUp, so a provider, scale or heading
// set in one test does not reach the next.
class DANFSeX : public ::testing::Test {
 public:
  void SetUp() override {
    // The folder takes the name of the running test and is emptied first, since a PDF left by an
    // earlier run would satisfy the fs::exists checks.
    pasta = std::string(QV_DANFSE_TMP) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    comp.Selecionar();
    // With proNenhum the portrait layout prints; tests of another layout change the provider
    // afterwards.
    comp.Configuracoes().Geral().Provedor = proNenhum;
    danfse.SetComponenteNFSe(&comp);
    danfse.SetPathPDF(pasta);
    danfse.MostraPreview = false;
    danfse.Sistema = "Quorvane";
  }
  // The note goes into the engine's list, so it also counts for list printing and, when first, for
  // the provider block. The reference points into that list: after Clear() a new one is needed.
  TNFSe& Nova(const std::string& numero = "123") {
    TNFSe& n = comp.NotasFiscais().New().NFSe();
    NotaDourada(n, numero);
    return n;
  }
  // An element the report lacks gives "<ausente>", which keeps it apart from an element that is
  // there with empty text; the expectation of "" in the SimplISS test depends on that.
  std::string Texto(const report::Report& r, const std::string& nome) {
    const report::Element* e = r.Find(nome);
    return e ? e->text : "<ausente>";
  }
  // Declared before danfse, so it is destroyed after the printout that is linked to it.
  nfsex_base::ComponenteBase comp;
  TNFSeXDANFSeRL danfse;
  std::string pasta;
};

TEST_F(DANFSeX, EachLayoutPrintsTheGoldenNoteAndItsLinkAsQrCode) {
  struct Caso {
    const char* nome;
    TnfseProvedor provedor;
    const char* numero;
    const char* legendaCodigo;
    std::vector<const char*> textos;
  };
  // The number 123 is expected padded to eleven digits in the first three layouts and plain in
  // ISSnet, and the caption beside the verification code changes with the layout.
  const Caso casos[] = {
      {"retrato", proNenhum, "00000000123", "Código de Verificação:",
       {"Nota Fiscal de Serviço Eletrônica - NFS-e", "Natureza da Operação", "VALOR TOTAL DA NOTA = R$ 1.234,50",
        "(=) Valor Líquido", "01.07 - Suporte técnico em informática", "1.234,50"}},
      {"nacional", proPadraoNacional, "00000000123", "Chave de Acesso:", {"Opção Simples Nacional", "1.234,50"}},
      {"simpliss", proSimplISS, "00000000123", "Certificação:",
       {"NOTA FISCAL DE SERVIÇOS ELETRÔNICA - NFS-E", "VALOR LÍQUIDO DA NOTA", "1.234,50",
        "01.07 - Suporte técnico em informática"}},
      {"issnet", proISSNet, "123", "Cód de Autenticidade",
       {"Detalhamento dos Tributos", "R$ 1.234,50", "Item da LC116/2003", "01.07"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The provider block is taken from the first note of the list, so the note of the previous
    // layout has to go before the new one is made.
    comp.NotasFiscais().Clear();
    TNFSe& n = Nova();
    // The layout is chosen when the note is printed, so one printout object serves the four cases.
    comp.Configuracoes().Geral().Provedor = c.provedor;
    danfse.ImprimirDANFSePDF(&n);
    const std::string pdf = danfse.ArquivoPDF();
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    const std::string t = TextoPDF(pdf);
    EXPECT_NE(t.find(c.numero), std::string::npos) << t;
    EXPECT_NE(t.find(c.legendaCodigo), std::string::npos) << t;
    for (const char* s : {"AB12-CD34", "Oficina Quorvane Serviços Ltda", "12.345.678/0001-95", "Cliente Tomador SA",
                          "11.222.333/0001-81", "Manutenção mensal do sistema"})
      EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    for (const char* s : c.textos) EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    // The national layout leaves out these two captions, the first of which the portrait case
    // above requires.
    if (c.provedor == proPadraoNacional) {
      EXPECT_EQ(t.find("Natureza da Operação"), std::string::npos);
      EXPECT_EQ(t.find("Incentivador Cultural"), std::string::npos);
    }
    // The decoded text has one line per code, hence the line break after the link. Comparing the
    // whole text also proves that the page carries no second code.
    EXPECT_EQ(CodigosPDF(pdf, QV_DANFSE_ARTEFACTS, std::string("danfse-") + c.nome), std::string(kLink) + "\n");
  }
}

TEST_F(DANFSeX, NoteWithoutLinkHasNoQrAndAFullWidthMemo) {
  TNFSe& n = Nova();
  // Without a link the QR element is not created and the memo takes its room: wider than 700,
  // against 643 once the link is back.
  n.Link.clear();
  n.OutrasInformacoes = "Linha um";
  const report::Report r = danfse.Relatorio(n);
  EXPECT_EQ(r.Find("rbOutrasInformacoes.qr"), nullptr);
  ASSERT_NE(r.Find("rbOutrasInformacoes.memo"), nullptr);
  EXPECT_GT(r.Find("rbOutrasInformacoes.memo")->w, 700);
  EXPECT_EQ(r.Find("rbOutrasInformacoes.memo")->text, "Linha um");
  n.Link = kLink;
  EXPECT_EQ(danfse.Relatorio(n).Find("rbOutrasInformacoes.memo")->w, 643);
  // A scale of its own for the page.
  danfse.AlterarEscalaPadrao = true;
  // The memo goes from 643 to 1286, exactly double, so 192 is twice the scale the report uses by
  // default and the element widths follow it.
  danfse.NovaEscala = 192;
  EXPECT_EQ(danfse.Relatorio(n).Find("rbOutrasInformacoes.memo")->w, 1286);
}

TEST_F(DANFSeX, BannersAndTheRulesThatDependOnTheNote) {
  TNFSe& n = Nova();
  // The banner is tried in order of strength: none in production, the homologation text outside
  // it, and the cancelled text, which replaces the homologation one while Producao is still snNao.
  danfse.Producao = snSim;
  EXPECT_EQ(danfse.Relatorio(n).Find("rllMsgTeste.texto"), nullptr);
  danfse.Producao = snNao;
  EXPECT_EQ(Texto(danfse.Relatorio(n), "rllMsgTeste.texto"), "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
  n.StatusRps = srCancelado;
  EXPECT_EQ(Texto(danfse.Relatorio(n), "rllMsgTeste.texto"), "NFS-e CANCELADA");

  // ISSnet: a note cancelled in production prints the construction band with the banner.
  comp.Configuracoes().Geral().Provedor = proISSNet;
  danfse.Producao = snSim;
  report::Report r = danfse.Relatorio(n);
  EXPECT_NE(r.FindBand("rbConstrucao"), nullptr);
  EXPECT_EQ(Texto(r, "rllMsgTeste.texto"), "NFS-e CANCELADA");
  n.StatusRps = srNormal;
  EXPECT_EQ(danfse.Relatorio(n).FindBand("rbConstrucao"), nullptr);

  // A city-hall heading of four parts prints its first three, one per line.
  danfse.Prefeitura = "Prefeitura de Vitória;Secretaria da Fazenda;Nota Eletrônica;Sobra";
  EXPECT_EQ(Texto(danfse.Relatorio(n), "rlbCabecalho.prefeitura"),
            "Prefeitura de Vitória\nSecretaria da Fazenda\nNota Eletrônica");

  // The receipt stub only when asked; ISSnet pads the number there, not in its header.
  EXPECT_EQ(danfse.Relatorio(n).FindBand("rlbCanhoto"), nullptr);
  danfse.ImprimeCanhoto = true;
  r = danfse.Relatorio(n);
  EXPECT_EQ(Texto(r, "rlbCabecalho.numero"), "123");
  EXPECT_EQ(Texto(r, "rlbCanhoto.numero11"), "00000000123");
  // The stub line carries the issue date with a two-digit year, the taker's name and the total,
  // joined by hyphens without spaces.
  EXPECT_EQ(Texto(r, "rlbCanhoto.canhoto.linha"), "Emissão:17/05/24-Tomador:Cliente Tomador SA-Total:1.234,50");

  // A foreign taker and one with a NIF.
  comp.Configuracoes().Geral().Provedor = proNenhum;
  // State "EX" makes the taker foreign: the printed address keeps the street and adds the country,
  // dropping the number 500 and the district Praia that the note still holds.
  n.Tomador.Endereco.UF = "EX";
  n.Tomador.Endereco.xPais = "ARGENTINA";
  n.Tomador.IdentificacaoTomador.Nif = "NIF-998";
  // Both documents are filled in to show that the NIF wins over the CPF in this layout.
  n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909";
  r = danfse.Relatorio(n);
  EXPECT_EQ(Texto(r, "rlbTomador.tom.endereco"), "Av. Brasil, Pais: ARGENTINA");
  EXPECT_EQ(Texto(r, "rlbTomador.tom.doc"), "NIF-998");

  // The tourism tax in the total line.
  n.Servico.Valores.ValorTaxaTurismo = Currency::FromInt(5);
  // The line shows the total as the note gives it: 105,00 with the tax of 5,00 beside it, not
  // 110,00.
  n.Servico.Valores.ValorTotalNotaFiscal = Currency::FromInt(105);
  EXPECT_EQ(Texto(danfse.Relatorio(n), "rllValorTotal.texto"),
            "VALOR TOTAL DA NOTA + (Taxa Turismo 5,00) = R$ 105,00");
}

// A municipality's answer gives the taker's municipality by its IBGE code alone (ABRASF's
// CodigoMunicipio): the DANFSe prints the name the IBGE list gives that code; a name the note carries is
// printed as it stands.
TEST_F(DANFSeX, ATakersMunicipalityKnownByItsCodeAlonePrintsItsIbgeName) {
  TNFSe& n = Nova();
  struct Caso {
    const char* codigo;
    const char* nome;
    const char* impresso;
  };
  // The third case pairs São Paulo's code with another name to show that the name wins even when
  // the two disagree. The last has a code outside the list and prints nothing, not the bare code.
  for (const auto& c : {Caso{"3550308", "", "São Paulo"}, Caso{"3163201", "", "São José do Alegre"},
                        Caso{"3550308", "Vila Velha", "Vila Velha"}, Caso{"", "", ""}, Caso{"9999999", "", ""}}) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.nome);
    // Both fields are set on each pass because the same note is reused and would otherwise keep
    // the previous case's values.
    n.Tomador.Endereco.CodigoMunicipio = c.codigo;
    n.Tomador.Endereco.xMunicipio = c.nome;
    EXPECT_EQ(Texto(danfse.Relatorio(n), "rlbTomador.tom.municipio"), c.impresso);
  }
}

TEST_F(DANFSeX, DetailedItemWithoutTotalPrintsAndKeepsQuantityTimesValue) {
  TNFSe& n = Nova();
  // The portrait layout takes this setting from the provider's configuration; the printout's own
  // DetalharServico is for SimplISS.
  comp.provedor->ConfigGeral().DetalharServico = true;
  auto& it = n.Servico.ItemServico.New();
  it.Descricao = "Visita técnica";
  it.Quantidade = 2;
  it.ValorUnitario = Currency::FromInt(10);
  const report::Report r = danfse.Relatorio(n);
  EXPECT_EQ(Texto(r, "subItens.3"), "20,00");
  // Building the report also changes the note: the missing total is stored in the item as 2 x 10 =
  // 20, so code that reads the item after printing sees it filled in.
  EXPECT_EQ(it.ValorTotal, Currency::FromInt(20));
  EXPECT_EQ(r.FindBand("rlbItens"), nullptr);
}

TEST_F(DANFSeX, ListPrintsAsOneJobOfReportsNumberedFromOneAndOnePdfPerNote) {
  Nova("1");
  Nova("2");
  Nova("3");
  // Called without a note, the printout takes the whole list of the engine.
  const std::string bytes = danfse.ImprimirDANFSePDFStream();
  const std::string job = pasta + "/job.pdf";
  qv::text::GravaArquivo(job, bytes);
  EXPECT_EQ(Paginas(job), 3);
  for (int p = 1; p <= 3; ++p) {
    const std::string t = TextoPDF(job, p);
    EXPECT_NE(t.find("0000000000" + std::to_string(p)), std::string::npos) << t;
    // The page count is restarted for each note, so the three pages of the job say 1/1 and not
    // 1/3, 2/3 and 3/3.
    EXPECT_NE(t.find("1/1"), std::string::npos) << t;
  }

  danfse.ImprimirDANFSePDF();
  for (int i = 0; i < 3; ++i) {
    const std::string nome = pasta + "/" + comp.GetNumID(&comp.NotasFiscais()[i].NFSe()) + "-nfse.pdf";
    EXPECT_TRUE(fs::exists(nome)) << nome;
    // ArquivoPDF() holds one name, that of the last note written.
    if (i == 2) {
      EXPECT_EQ(danfse.ArquivoPDF(), nome);
    }
  }
}

TEST_F(DANFSeX, FaultsAreReportedBeforeAnyPageIsMade) {
  EXPECT_EQ(Erro([&] { danfse.ImprimirDANFSePDF(); }), "Nenhuma NFS-e carregada para impressão.");
  // The printout class has no preview of its own, so the call reaches the base method, whose
  // message is just the method's name.
  EXPECT_EQ(Erro([&] { danfse.VisualizarDANFSe(); }), "VisualizarDANFSe");

  dfe::TComponent outro;
  EXPECT_EQ(Erro([&] { danfse.SetComponenteNFSe(&outro); }), "DANFSeX.ComponenteNFSe deve ser do tipo TMotorNFSeX");
  // The refused component must leave the link whole in both directions: printout to engine and
  // engine to printout.
  EXPECT_EQ(danfse.ComponenteNFSe(), &comp);
  EXPECT_EQ(comp.DANFSE(), &danfse);

  EXPECT_EQ(Erro([&] { nfse::danfse::GravarPDF(report::Report{}, danfse, ""); }),
            "Erro ao gerar PDF. Arquivo não informado");

  TNFSeXDANFSeRL solto;
  EXPECT_EQ(Erro([&] { solto.ImprimirDANFSe(); }), "Componente NFS-e não associado.");

  // The engine freed: the link goes with it.
  {
    // The inner block frees the engine while the printout lives on; a pointer kept after that
    // would dangle, so the link must read null.
    nfsex_base::ComponenteBase efemero;
    solto.SetComponenteNFSe(&efemero);
    EXPECT_EQ(efemero.DANFSE(), &solto);
  }
  EXPECT_EQ(solto.ComponenteNFSe(), nullptr);
}

TEST_F(DANFSeX, ProviderBlockComesFromTheFirstNoteOrTheConfiguredIssuer) {
  comp.Configuracoes().Geral().Emitente.RazSocial = "Emitente Configurado ME";
  TNFSe& primeira = Nova("1");
  TNFSe& segunda = Nova("2");
  segunda.Prestador.RazaoSocial = "Outro Prestador";
  // A value set by hand does not last: the block is filled again before the report is built.
  danfse.Prestador.RazaoSocial = "Posto à mão";
  // The second note is the one printed, yet the provider's name comes from the first of the list.
  // Once that first name is empty, the configured issuer's takes its place.
  EXPECT_EQ(Texto(danfse.Relatorio(segunda), "rlbPrestador.prest.nome"), "Oficina Quorvane Serviços Ltda");
  primeira.Prestador.RazaoSocial.clear();
  EXPECT_EQ(Texto(danfse.Relatorio(segunda), "rlbPrestador.prest.nome"), "Emitente Configurado ME");
  EXPECT_EQ(danfse.Prestador.RazaoSocial, "Emitente Configurado ME");
}

TEST_F(DANFSeX, SimplISSRulesOfItsOwn) {
  comp.Configuracoes().Geral().Provedor = proSimplISS;
  TNFSe& n = Nova();
  // Both texts are present so that the memo shows which one wins: the note's own.
  n.OutrasInformacoes = "Da nota";
  danfse.OutrasInformacaoesImp = "Da impressão";
  // With stNenhum the collection field is printed but stays empty.
  n.Servico.Valores.IssRetido = stNenhum;
  // Unlike the portrait layout, SimplISS keeps printing the taker's CNPJ when a NIF is present.
  n.Tomador.IdentificacaoTomador.Nif = "NIF-1";
  danfse.DetalharServico = true;
  auto& it = n.Servico.ItemServico.New();
  it.Descricao = "Isento";
  it.Tributavel = snNao;
  it.Quantidade = 1;
  it.ValorUnitario = Currency::FromInt(3);
  const report::Report r = danfse.Relatorio(n);
  EXPECT_EQ(Texto(r, "rbOutrasInformacoes.memo"), "Da nota");
  EXPECT_EQ(Texto(r, "rlbOutrasInformacoesGrade.recolhimento"), "");
  EXPECT_EQ(Texto(r, "rlbTomador.tom.cpfcnpj"), "11.222.333/0001-81");
  EXPECT_EQ(Texto(r, "subItens.1"), "Não");
  EXPECT_EQ(Texto(r, "subItens.4"), "3,00");
  EXPECT_EQ(r.FindBand("rlbConstrucao"), nullptr);
}

TEST_F(DANFSeX, PdfFolderAndNameSettings) {
  Nova("1");
  Nova("2");
  // The two settings together add the folder NFSe below the configured one, and the file is named
  // after the number of the note.
  danfse.UsaSeparadorPathPDF = true;
  comp.Configuracoes().Arquivos().AdicionarLiteral = true;
  danfse.ImprimirDANFSePDF(&comp.NotasFiscais()[0].NFSe());
  EXPECT_EQ(danfse.ArquivoPDF(), pasta + "/NFSe/1-nfse.pdf");
  EXPECT_TRUE(fs::exists(danfse.ArquivoPDF()));

  // A document name makes every note of the list go to that one file, the last one staying.
  danfse.UsaSeparadorPathPDF = false;
  danfse.SetNomeDocumento(pasta + "/unica.pdf");
  danfse.ImprimirDANFSePDF();
  EXPECT_EQ(danfse.ArquivoPDF(), pasta + "/unica.pdf");
  EXPECT_NE(TextoPDF(danfse.ArquivoPDF()).find("00000000002"), std::string::npos);
}

TEST_F(DANFSeX, TheEngineListPrintsThroughThePrintoutInItsEnvironment) {
  Nova();
  // Printing starts from the engine's note here and reaches the printout through the link made in
  // SetUp.
  comp.NotasFiscais()[0].ImprimirPDF();
  EXPECT_EQ(danfse.ArquivoPDF(), pasta + "/123-nfse.pdf");
  const std::string t = TextoPDF(danfse.ArquivoPDF());
  // Producao is left unset, so the banner must follow the environment of the engine: present for a
  // code other than 1, absent for 1.
  EXPECT_EQ(t.find("AMBIENTE DE HOMOLOGAÇÃO") != std::string::npos, comp.Configuracoes().WebServices().AmbienteCodigo() != 1);
}

// The print time stands on the legal clock of the issuer's state, as the note's issue time does, whatever zone
// the machine runs in: São Paulo UTC-3, Amazonas UTC-4, Acre UTC-5 (no daylight saving since 2019), and
// Brasília's for a state the note does not name.
TEST(DANFSeHoraDaImpressao, OnTheIssuersStateClockWhateverTheMachinesZone) {
  // The value is copied into a string because the pointer from getenv may stop being valid once
  // setenv changes the variable.
  const char* anterior = std::getenv("TZ");
  const std::string guardado = anterior ? anterior : "";
  // Shifts the UTC time and formats it with gmtime_r, so the expected text does not depend on the
  // TZ under test: 15:00 UTC with -3 gives 12:00.
  const auto legal = [](int horas) {
    const std::time_t t = std::time(nullptr) + horas * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char texto[32];
    std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M", &tm);
    return "IMPRESSO: " + std::string(texto);
  };
  for (const char* zona : {"UTC", "Asia/Tokyo"}) {
    setenv("TZ", zona, 1);
    // setenv alone changes just the variable; tzset makes the C library take the new zone.
    tzset();
    for (const auto& [uf, horas] : {std::pair{"SP", -3}, {"AM", -4}, {"AC", -5}, {"", -3}, {"XX", -3}}) {
      SCOPED_TRACE(std::string(zona) + " " + uf);
      // Read before the call, so that a text differing from it can be explained by the minute
      // having turned and compared with a second reading.
      const std::string antes = legal(horas);
      const std::string texto = nfse::danfse::TextoImpressao("IMPRESSO: ", "", uf);
      // A minute may turn between the readings.
      if (texto != antes) EXPECT_EQ(texto, legal(horas));
    }
  }
  // The zone belongs to the whole process, so later tests would run in Asia/Tokyo if it were not
  // put back; a variable that was not set is removed, not left empty.
  if (anterior) setenv("TZ", guardado.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace nfsex_danfse_test
