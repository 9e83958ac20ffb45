// The provider component's note list through the test provider's writer and reader: batches cut into
// notes, files named as RPS or NFS-e, searches that keep the host's order, the declaration rule, the
// messages without a provider, printout or mail component, and the provider's file saving of notes.
#include "nfse/provider/core/NotasFiscais.h"

#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "engines/core/DFeConversao.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace nfsex_notas_test {

using namespace nfse::provider;
namespace fs = std::filesystem;

std::string Comp(const std::string& numero) {
  return "<CompNfse><Nfse><InfNfse><Numero>" + numero + "</Numero><Discriminacao>d" + numero +
         "</Discriminacao></InfNfse></Nfse></CompNfse>";
}

class ListaDeNotas : public ::testing::Test {
 public:
  void SetUp() override {
    pasta = ssltest::PastaTemp() + "/notas-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    comp.Configuracoes().Arquivos().SetPathSalvar(pasta);
    comp.Configuracoes().Arquivos().PathNFSe = pasta + "/nfse";
    comp.Configuracoes().Arquivos().PathRPS = pasta + "/rps";
    p = &comp.Selecionar();
  }
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* p = nullptr;
  std::string pasta;
};

TEST_F(ListaDeNotas, BatchTextIsCutIntoOneNotePerClosingElement) {
  auto& lista = comp.NotasFiscais();
  const std::string lote = "<?xml version=\"1.0\"?><ListaNfse xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
                           Comp("1") + Comp("2") + "\n " + Comp("3") + "</ListaNfse>resto";
  ASSERT_TRUE(lista.LoadFromLoteNfse(lote));
  ASSERT_EQ(lista.Count(), 3u);
  EXPECT_EQ(lista[2].NFSe().IdentificacaoRps.Numero, "3");
  EXPECT_TRUE(lista[0].XmlNfse().starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CompNfse>"));
  EXPECT_EQ(lista[1].NomeArq, "2-nfse.xml");

  // From a file: every note takes the file's name, as an RPS file when it is named so.
  const std::string arquivo = pasta + "/lote-rps.xml";
  qv::text::GravaArquivo(arquivo, "<ListaNfse>" + Comp("4") + Comp("5") + "</ListaNfse>");
  lista.Clear();
  ASSERT_TRUE(lista.LoadFromLoteNfse(arquivo));
  ASSERT_EQ(lista.Count(), 2u);
  EXPECT_EQ(lista[1].NomeArqRps, arquivo);
  EXPECT_EQ(lista[1].NomeArq, "");
}

TEST_F(ListaDeNotas, LoadingGivesTheReadersAnswerAndNamesTheFile) {
  auto& lista = comp.NotasFiscais();
  EXPECT_FALSE(lista.LoadFromString("<Rps><InfRps/></Rps>", false)) << "nothing read";
  EXPECT_EQ(lista.Count(), 1u);
  const std::string rps = pasta + "/10-rps.xml";
  qv::text::GravaArquivo(rps, "<Rps><InfRps Id=\"r\"><Numero>10</Numero></InfRps></Rps>");
  ASSERT_TRUE(lista.LoadFromFile(rps, false));
  EXPECT_EQ(lista[1].NomeArqRps, rps);
  EXPECT_EQ(lista[1].NomeArq, "");
  EXPECT_EQ(lista[1].XmlRps.find("<Numero>10</Numero>") != std::string::npos, true);
  const std::string nfse = pasta + "/11-nfse.xml";
  qv::text::GravaArquivo(nfse, Comp("11"));
  ASSERT_TRUE(lista.LoadFromFile(nfse, false));
  EXPECT_EQ(lista[2].NomeArq, nfse);
  EXPECT_EQ(ssltest::Mensagem([&] { lista.LoadFromFile(pasta + "/nada.xml"); }),
            "Arquivo: " + pasta + "/nada.xml não encontrado.");
}

TEST_F(ListaDeNotas, SearchesMatchNumbersAndKeepTheHostsOrder) {
  auto& lista = comp.NotasFiscais();
  for (const char* n : {"30", "0010", "2"}) {
    auto& nota = lista.New().NFSe();
    nota.IdentificacaoRps.Numero = n;
    nota.IdentificacaoRps.Serie = "1";
    nota.Numero = std::string("9") + n;
    nota.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  }
  TNotaFiscal* achada = lista.FindByRps("10");
  ASSERT_NE(achada, nullptr);
  EXPECT_EQ(achada->NFSe().IdentificacaoRps.Numero, "0010");
  EXPECT_EQ(lista[0].NFSe().IdentificacaoRps.Numero, "30");
  EXPECT_EQ(lista[2].NFSe().IdentificacaoRps.Numero, "2");
  EXPECT_EQ(lista.FindByRps("11"), nullptr);
  ASSERT_NE(lista.FindByNFSe("92"), nullptr);
  EXPECT_EQ(lista.FindByNFSe("92")->NFSe().IdentificacaoRps.Numero, "2");
  EXPECT_EQ(lista.FindByCnpjCpfSerieRps("11222333000181", "00001", "30"), &lista[0]);
  EXPECT_EQ(lista.FindByCnpjCpfSerieRps("11222333000181", "2", "30"), nullptr);
  // A CNPJ written with its mask, on either side, is the same provider's.
  lista[2].NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  EXPECT_EQ(lista.FindByCnpjCpfSerieRps("11222333000181", "1", "2"), &lista[2]);
  EXPECT_EQ(lista.FindByCnpjCpfSerieRps("11.222.333/0001-81", "1", "30"), &lista[0]);
  EXPECT_EQ(lista[1].NFSe().IdentificacaoRps.Numero, "0010");
}

// The note a returned NFS-e belongs to: the one holding its number, else its RPS while still without a
// number, else (an issue's answer naming no RPS) the one note sent; none otherwise, the note then added.
TEST_F(ListaDeNotas, AReturnedNoteGoesToItsNumberOrToItsRpsStillWithoutOne) {
  auto& lista = comp.NotasFiscais();
  auto& emitida = lista.New().NFSe();
  emitida.IdentificacaoRps.Numero = "7";
  emitida.Numero = "801";
  lista.New().NFSe().IdentificacaoRps.Numero = "8";
  EXPECT_EQ(lista.NotaRetornada("801", "9"), &lista[0]) << "by its number first";
  EXPECT_EQ(lista.NotaRetornada("802", "8"), &lista[1]) << "by its RPS, which has no number yet";
  EXPECT_EQ(lista.NotaRetornada("803", "7"), nullptr) << "an RPS that already got another number";
  EXPECT_EQ(lista.NotaRetornada("804", ""), nullptr);
  EXPECT_EQ(lista.NotaRetornada("804", "", true), nullptr) << "two notes: none is the one sent";
  lista.Clear();
  lista.New();
  EXPECT_EQ(lista.NotaRetornada("805", "", true), &lista[0]) << "the one note an issue sent";
  EXPECT_EQ(lista.NotaRetornada("805", ""), nullptr) << "a query's answer is not the note sent";
}

TEST_F(ListaDeNotas, DeclarationAndSavedNames) {
  auto& n = comp.NotasFiscais().New();
  n.SetXmlNfse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Comp("7"));
  EXPECT_EQ(n.XmlNfse(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Comp("7"));
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "7");
  ASSERT_TRUE(n.GravarXML("nota", pasta));
  EXPECT_EQ(n.NomeArq, "nota.xml");
  EXPECT_TRUE(fs::exists(pasta + "/nota.xml"));
  ASSERT_TRUE(n.GravarXML("nota.txt", pasta));
  EXPECT_EQ(n.NomeArq, "nota.txt");
  ASSERT_TRUE(n.GravarXML("", pasta, txmlRPS));
  EXPECT_EQ(n.NomeArqRps, pasta + "/7-rps.xml");
  EXPECT_NE(qv::text::LeArquivo(n.NomeArqRps).value_or("").find("<Numero>7</Numero>"), std::string::npos);
}

TEST_F(ListaDeNotas, MessagesWithoutProviderPrintoutOrMail) {
  TMotorNFSeX semProvedor;
  auto& n = semProvedor.NotasFiscais().New();
  EXPECT_EQ(ssltest::Mensagem([&] { n.GerarXML(); }), "Nenhum provedor selecionado");
  EXPECT_EQ(ssltest::Mensagem([&] { n.LerXML("<a/>"); }), "Nenhum provedor selecionado");
  auto& m = comp.NotasFiscais().New();
  EXPECT_EQ(ssltest::Mensagem([&] { m.Imprimir(); }), "Componente DANFSE não associado.");
  EXPECT_EQ(ssltest::Mensagem([&] { comp.NotasFiscais().ImprimirPDF(); }), "Componente DANFSE não associado.");
  EXPECT_EQ(ssltest::Mensagem([&] { m.EnviarEmail("a@b.c", "NFS-e"); }), "Componente RIDoViza não associado");
  EXPECT_EQ(ssltest::Mensagem([&] { m.CalcularNomeArquivoCompleto(); }), "ID Inválido. Impossível Salvar XML");
}

// A printout that records what it is asked.
class ImpressaoDeTeste : public TNFSeXDANFSeClass {
 public:
  std::vector<const TNFSe*> impressas;
  void ImprimirDANFSe(TNFSe* n) override { impressas.push_back(n); }
  void ImprimirDANFSePDF(TNFSe* n) override { impressas.push_back(n); }
  std::string ImprimirDANFSePDFStream(TNFSe*) override { return "%PDF"; }
  std::string ArquivoPDF() const override { return {}; }
};

TEST_F(ListaDeNotas, PrintingGoesThroughTheLinkedPrintout) {
  ImpressaoDeTeste impressao;
  comp.SetDANFSE(&impressao);
  comp.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  auto& n = comp.NotasFiscais().New();
  n.Imprimir();
  ASSERT_EQ(impressao.impressas.size(), 1u);
  EXPECT_EQ(impressao.impressas[0], &n.NFSe());
  EXPECT_EQ(impressao.Provedor, proFuturize);
  EXPECT_EQ(impressao.Producao, snSim);
  comp.NotasFiscais().ImprimirPDF();
  EXPECT_EQ(impressao.impressas.back(), nullptr) << "the whole list";
  EXPECT_EQ(n.ImprimirPDFStream(), "%PDF");
}

// ---- The provider's saving of returned notes ------------------------------------------------------------

TEST_F(ListaDeNotas, ReturnedNoteFileIsNamedAndConfirmedAlsoWithoutSaving) {
  auto& n = p->GuardarXmlNotaRetornada(nullptr, Comp("15"));
  EXPECT_EQ(comp.NotasFiscais().Count(), 1u);
  EXPECT_EQ(&p->GuardarXmlNotaRetornada(&n, Comp("15")), &n);

  comp.Configuracoes().Arquivos().Salvar = false;
  p->GravarArquivoNota(n);
  EXPECT_TRUE(n.Confirmada);
  EXPECT_TRUE(n.NomeArq.ends_with("/15-nfse.xml")) << n.NomeArq;
  EXPECT_FALSE(fs::exists(n.NomeArq));

  comp.Configuracoes().Arquivos().Salvar = true;
  p->ConfigGeral().FormatoArqNota = tfaJson;
  p->GravarArquivoNota(n);
  EXPECT_TRUE(n.NomeArq.ends_with("/15-nfse.json")) << n.NomeArq;
  const std::string gravado = qv::text::LeArquivo(n.NomeArq).value_or("");
  EXPECT_EQ(gravado.find("<?xml"), std::string::npos);
  EXPECT_NE(gravado.find("<Numero>15</Numero>"), std::string::npos);
}

TEST_F(ListaDeNotas, RpsAndEventFilesInTheProvidersFormats) {
  auto& n = comp.NotasFiscais().New();
  n.NFSe().IdentificacaoRps.Numero = "21";
  n.GerarXML();
  p->ConfigGeral().FormatoArqRecibo = tfaTxt;
  p->GravarArquivoRps(n);
  EXPECT_TRUE(n.NomeArqRps.ends_with("/21-rps.txt")) << n.NomeArqRps;
  const std::string rps = qv::text::LeArquivo(n.NomeArqRps).value_or("");
  EXPECT_TRUE(rps.starts_with("<Rps>")) << rps;

  p->ConfigGeral().FormatoArqEvento = tfaJson;
  p->GravarArquivoEvento("ev1", "<?xml version=\"1.0\"?><evento/>");
  const std::string evento = comp.Configuracoes().Arquivos().GetPathEvento() + "/ev1.json";
  EXPECT_EQ(qv::text::LeArquivo(evento).value_or(""), "<evento/>");
  p->GravarArquivoEvento("ev1", "");
  EXPECT_EQ(qv::text::LeArquivo(evento).value_or(""), "<evento/>") << "an empty content keeps the file";
}

TEST_F(ListaDeNotas, AWriteThatFailsHalfWayLeavesTheEarlierFile) {
  auto& n = p->GuardarXmlNotaRetornada(nullptr, Comp("16"));
  p->GravarArquivoNota(n);
  const std::string antes = qv::text::LeArquivo(n.NomeArq).value_or("");
  ASSERT_FALSE(antes.empty());
  n.SetXmlNfse(Comp("16") + std::string(8192, ' ') + "<!-- nova -->");
  // A disk that fills up: the process may not write past 4 KiB, so the new text stops in the middle.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit antigo{};
  getrlimit(RLIMIT_FSIZE, &antigo);
  rlimit limite = antigo;
  limite.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limite);
  const std::string msg = ssltest::Mensagem([&] { p->GravarArquivoNota(n); });
  setrlimit(RLIMIT_FSIZE, &antigo);
  EXPECT_NE(msg, "(nada)");
  EXPECT_EQ(qv::text::LeArquivo(n.NomeArq).value_or(""), antes);
  // The PDF and event files keep the same promise.
  p->GravarArquivoPdfNFSe("16", "%PDF-1");
  const std::string pdf = comp.Configuracoes().Arquivos().GetPathNFSe() + "/16-nfse.pdf";
  EXPECT_EQ(qv::text::LeArquivo(pdf).value_or(""), "%PDF-1") << pdf;
}

}  // namespace nfsex_notas_test
