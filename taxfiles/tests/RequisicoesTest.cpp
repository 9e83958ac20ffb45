// The tax-file requests against a scripted stand-in of the application server on loopback: the paths
// and segments each kind sends with the session header, the repeat on the direct address (Sintegra)
// or not (SPED Fiscal), the time-out, the answer written as the company's file or refused, the
// package's answers and notices, and the session's count of running generations. Texts, paths and
// CR LF come from the tax-file rules of the program (the notices' table, the path pattern).
#include "taxfiles/requests/ArquivoFiscal.h"
#include "taxfiles/requests/ServicoArquivoFiscal.h"
#include "taxfiles/requests/ThreadArquivoFiscal.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/sessao/Sistema.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "tests/support/Loopback.h"

namespace qv::arquivosfiscais {
namespace {

namespace fs = std::filesystem;
using qv::core::TServidor;

// The application server's stand-in: each GET takes the next scripted answer (the last one repeats)
// and is recorded with its session header. An answer may wait behind a gate.
class ServidorRoteiro {
 public:
  struct Resposta {
    int status = 200;
    std::string corpo;
    qvtest::Gate* espera = nullptr;
  };
  explicit ServidorRoteiro(std::vector<Resposta> respostas) : respostas_(respostas.begin(), respostas.end()) {
    http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Resposta r;
      {
        std::lock_guard l(m_);
        caminhos_.push_back(req.target);
        secoes_.push_back(req.get_header_value("SecaoID"));
        r = respostas_.front();
        if (respostas_.size() > 1) respostas_.pop_front();
      }
      if (r.espera) r.espera->wait();
      res.status = r.status;
      res.set_header("SecaoID", "secao-do-servidor");
      res.set_content(r.corpo, "text/plain");
    });
    porta = http.bind_to_any_port("127.0.0.1");
    fio_ = qvtest::serveInBackground(http);
  }
  ~ServidorRoteiro() {
    http.stop();
    fio_.join();
  }
  std::vector<std::string> Caminhos() {
    std::lock_guard l(m_);
    return caminhos_;
  }
  std::vector<std::string> Secoes() {
    std::lock_guard l(m_);
    return secoes_;
  }
  qvtest::LoopbackHttp http;
  int porta = 0;

 private:
  std::mutex m_;
  std::deque<Resposta> respostas_;
  std::vector<std::string> caminhos_, secoes_;
  std::thread fio_;
};

// A Sintegra file as the server writes it: type 10 first, every line 126 characters and CR LF.
std::string Sintegra() { return "10" + std::string(124, '0') + "\r\n" + "90" + std::string(124, ' ') + "\r\n"; }

class Requisicoes : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = qvnettest::Scratch("qv_arquivos_fiscais");
    qv::os::InstallRoot::SetCaminho(raiz_);
    sistema_ = std::make_unique<qv::app::TSistema>();
    qv::app::TSistema::SetInstancia(sistema_.get());
    // Each notice with its icon's kind: a failure "(erro)", a warning "(atenção)", a success plain.
    qv::core::SetExibidorBalao([this](qv::core::TMensagem t, const std::string& m, const std::string& p) {
      std::lock_guard l(m_);
      const std::string icone = t == qv::core::TmErro ? "(erro) " : t == qv::core::TmAdvertencia ? "(atenção) " : "";
      avisos_.push_back(icone + m + (p.empty() ? "" : " @" + p));
    });
    qv::core::SetNotificador([this](qv::core::TMensagem, const std::string& m, const std::string&) {
      std::lock_guard l(m_);
      avisos_.push_back("caixa: " + m);
    });
  }
  void TearDown() override {
    qv::core::SetExibidorBalao({});
    qv::core::SetNotificador({});
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    qv::os::InstallRoot::SetCaminho({});
    fs::remove_all(raiz_);
  }
  // The session's server answers on `url`; its direct address on `direto`.
  static TServidor Em(int url, int direto) {
    TServidor s;
    s.codigo = 1;
    s.url = "http://localhost";
    s.porta_url = url;
    s.ip = "127.0.0.1";
    s.porta_ip = direto;
    return s;
  }
  std::vector<std::string> Avisos() {
    std::lock_guard l(m_);
    return avisos_;
  }
  int Sintegras() const { return sistema_->Geracoes(qv::app::TSistema::TArquivoFiscal::Sintegra); }
  fs::path Arquivo(const char* nome) const { return raiz_ / nome; }

  fs::path raiz_;
  std::unique_ptr<qv::app::TSistema> sistema_;
  std::mutex m_;
  std::vector<std::string> avisos_;
};

TEST_F(Requisicoes, EachKindSendsItsSegmentsWithTheSessionHeader) {
  ServidorRoteiro servidor({{200, Sintegra()}});
  qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta));
  sessao.SetSecaoID("secao-da-estacao");
  std::string retorno, zip;
  TControleSintegra().GeraSintegra(1, 3, 2024, 1, 0, 7, 3, retorno);
  TControleSpedFiscal().GeraSpedFiscal(1, 2, 2024, 1, 45, 1, 7, 3, retorno);
  TControleSpedContribuicoes().GeraSpedContribuicoes(1, 3, 2024, 2, 7, 3, retorno);
  TPedidoPacoteMensal p;
  p.pEmpresa = 1;
  p.pDataInicio = "20240301";
  p.pDataFim = "20240331";
  p.pAmbiente = 1;
  p.pTipoRetorno = 0;
  p.pUsuario = 7;
  p.pMaquina = 3;
  p.pGeraNFe = p.pGeraNFCe = p.pGeraEntradas = true;
  p.pEmail = "contador+fiscal@exemplo.com.br";
  TControleFechamentoMensal().Gerar(p, zip);
  p.pTipoRetorno = 1;
  TControleFechamentoMensal().Gerar(p, zip);
  EXPECT_EQ(servidor.Caminhos(),
            (std::vector<std::string>{
                "/quorvane/srv1/sintegra/1/3/2024/1/0/7/3", "/quorvane/srv1/SpedFiscal/1/2/2024/1/45/1/7/3",
                "/quorvane/srv1/Spedcontribuicoes/1/3/2024/2/7/3",
                "/quorvane/srv1/fechamentomensal/1/20240301/20240331/1/0/1/0/7/3/True/True/False/False/True/False/"
                "False/False?email=contador%2Bfiscal%40exemplo.com.br",
                "/quorvane/srv1/fechamentomensal/1/20240301/20240331/1/1/1/0/7/3/True/True/False/False/True/False/"
                "False/False"}));
  const auto secoes = servidor.Secoes();
  EXPECT_EQ(secoes.front(), "secao-da-estacao");
  EXPECT_EQ(secoes.back(), "secao-do-servidor") << "the id the answer brought goes with the next request";
}

// The paths of the tax-file rules: folder, CNPJ digits, the legal name without special characters
// and with "_" for blanks, the month in capitals without accents, the year as typed.
TEST_F(Requisicoes, FilesLandInTheCompanysFolderUnderItsName) {
  const fs::path arquivos = qv::os::InstallRoot::Arquivos();
  EXPECT_EQ(CaminhoArquivoFiscal(TTipoArquivoFiscal::Sintegra, "12.345.678/0001-90", "Padaria São João Ltda", 3, "2024"),
            arquivos / "Sintegra/12345678000190/Padaria_Sao_Joao_Ltda_MARCO_2024.txt");
  EXPECT_EQ(CaminhoArquivoFiscal(TTipoArquivoFiscal::SpedFiscal, "12.345.678/0001-90", "Padaria São João Ltda", 3, "2024"),
            arquivos / "SpedFiscal/12345678000190/SPEDFISCAL_Padaria_Sao_Joao_Ltda_MARCO_2024.txt");
  EXPECT_EQ(CaminhoArquivoFiscal(TTipoArquivoFiscal::FechamentoMensal, "12.345.678/0001-90", "Padaria São João Ltda", 3,
                                 "2024"),
            arquivos / "ArquivoXML/12345678000190/Padaria_Sao_Joao_Ltda_MARCO_2024.zip");
  EXPECT_EQ(CaminhoPacotePeriodo("12.345.678/0001-90", "Padaria São João Ltda", qv::data::Date(2024, 3, 1),
                                 qv::data::Date(2024, 3, 15)),
            arquivos / "ArquivoXML/12345678000190/Padaria_Sao_Joao_Ltda_01-03-2024_15-03-2024.zip");
  // A legal name with a folder separator stays in its folder.
  const fs::path comBarra =
      CaminhoArquivoFiscal(TTipoArquivoFiscal::Sintegra, "12345678000190", "Pão/Cia ..\\Filial", 12, "2023");
  EXPECT_EQ(comBarra.parent_path(), arquivos / "Sintegra/12345678000190");
  EXPECT_EQ(comBarra.filename(), "Pao_Cia_.._Filial_DEZEMBRO_2023.txt");
}

// One final line break is taken off the answer, then CR LF ends the file: the last line ends with one
// CR LF whatever the answer ended with, and its last character is kept.
TEST_F(Requisicoes, TheAnswerEndsWithExactlyOneCrLf) {
  const struct {
    const char* corpo;
    const char* arquivo;
  } casos[] = {{"", "\r\n"}, {"A\r\nB\n", "A\r\nB\r\n"}, {"A\r\nB\r\n", "A\r\nB\r\n"}, {"A\r\nB", "A\r\nB\r\n"}};
  for (const auto& c : casos) EXPECT_EQ(TextoArquivo(c.corpo), c.arquivo) << c.corpo;
}

TEST_F(Requisicoes, SintegraRepeatsOnceOnTheDirectAddressWritesTheFileAndCountsOut) {
  ServidorRoteiro nome({{503, "indisponível"}}), direto({{200, Sintegra()}});
  qvnettest::FakeSessao sessao(Em(nome.porta, direto.porta));
  const fs::path caminho = Arquivo("Sintegra.txt");
  auto pronto = TThreadArquivoFiscal::Inicia(std::make_unique<TThreadSintegra>(3, 2024, 1, 0, caminho.string()));
  pronto.wait();
  EXPECT_EQ(nome.Caminhos().size(), 1u);
  EXPECT_EQ(direto.Caminhos().size(), 1u) << "one repeat, on the direct address";
  EXPECT_EQ(qv::text::LeArquivo(caminho), Sintegra());
  // The success names the file it wrote, and a click opens its folder.
  EXPECT_EQ(Avisos(), (std::vector<std::string>{
                          "Sintegra gerado com sucesso. \r\n\r\nClique para abrir a localização do arquivo.\r\n\r\n" +
                          caminho.string() + " @" + caminho.string()}));
  EXPECT_EQ(Sintegras(), 0);
}

TEST_F(Requisicoes, SpedFiscalFailsAtOnceOn503AndTheCountGoesBack) {
  ServidorRoteiro nome({{503, "indisponível"}}), direto({{200, "|0000|\r\n|9999|1|\r\n"}});
  qvnettest::FakeSessao sessao(Em(nome.porta, direto.porta));
  TThreadArquivoFiscal::Inicia(std::make_unique<TThreadSpedFiscal>(2, 2024, 1, 0, 1, Arquivo("sped.txt").string())).wait();
  EXPECT_TRUE(direto.Caminhos().empty()) << "no repeat";
  EXPECT_EQ(Avisos(), std::vector<std::string>{"(erro) Falha ao gerar o SpedFiscal"});
  EXPECT_FALSE(fs::exists(Arquivo("sped.txt")));
  EXPECT_FALSE(sistema_->GerandoSpedFiscal());
}

// A file the server refuses tells the user why, as the server said it, with the failure's icon.
TEST_F(Requisicoes, TheServersReasonForARefusalReachesTheNotice) {
  const std::string motivo = "O SPED Fiscal precisa do contador da empresa (registro 0100): cadastre-o na empresa.";
  ServidorRoteiro servidor({{422, "{\"erro\":\"" + motivo + "\"}"}});
  qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta));
  TThreadArquivoFiscal::Inicia(std::make_unique<TThreadSpedFiscal>(2, 2024, 1, 0, 1, Arquivo("sped.txt").string())).wait();
  EXPECT_EQ(Avisos(), std::vector<std::string>{"(erro) Falha ao gerar o SpedFiscal\r\n\r\n" + motivo});
  EXPECT_EQ(MotivoDaFalha(""), "O servidor não respondeu.");
  EXPECT_EQ(MotivoDaFalha("<html>proxy</html>"), "");
}

TEST_F(Requisicoes, AnAnswerLaterThanTheTimeOutIsAFailure) {
  qvtest::Gate retido;
  ServidorRoteiro servidor({{200, Sintegra(), &retido}});
  qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta));
  TControleSintegra c;
  c.Servico().SetTempoLimite(200);
  std::string retorno;
  EXPECT_FALSE(c.GeraSintegra(1, 3, 2024, 1, 0, 7, 3, retorno));
  retido.open();
}

// An answer that is not the tax file (a proxy's page, characters its readers would take for others)
// is refused: the earlier file stays as it was.
TEST_F(Requisicoes, AnAnswerThatIsNoTaxFileLeavesTheEarlierFile) {
  const fs::path caminho = Arquivo("Sintegra.txt");
  qv::text::GravaArquivo(caminho, "anterior");
  for (const std::string corpo : {std::string("<html><body>Proxy</body></html>"),
                                  "10" + std::string(120, '0') + "€ago" + "\r\n"}) {
    ServidorRoteiro servidor({{200, corpo}});
    qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta));
    TThreadArquivoFiscal::Inicia(std::make_unique<TThreadSintegra>(3, 2024, 1, 0, caminho.string())).wait();
    EXPECT_EQ(qv::text::LeArquivo(caminho), "anterior") << corpo;
  }
  EXPECT_EQ(Avisos(), (std::vector<std::string>{
                          "(erro) Falha ao gerar o Sintegra\r\n\r\nA resposta do servidor não é o arquivo: a linha 1 tem "
                          "31 caracteres, e não 126.",
                          "(erro) Falha ao gerar o Sintegra\r\n\r\nA resposta do servidor não é o arquivo: a resposta traz "
                          "caracteres que o Windows-1252 e o ISO-8859-1 não escrevem igual."}));
  EXPECT_EQ(RecusaResposta(TTipoArquivoFiscal::Sintegra, "10" + std::string(120, '0') + "€ago\r\n"),
            "a resposta traz caracteres que o Windows-1252 e o ISO-8859-1 não escrevem igual");
  EXPECT_EQ(RecusaResposta(TTipoArquivoFiscal::Sintegra, "10" + std::string(124, '0') + "\r\n99\r\n"),
            "a linha 2 tem 2 caracteres, e não 126");
  EXPECT_EQ(RecusaResposta(TTipoArquivoFiscal::SpedFiscal, "|0000|x|\r\n|9999|2|\r\n"), "");
  EXPECT_NE(RecusaResposta(TTipoArquivoFiscal::SpedFiscal, "|0000|x|\r\n|9900|2|\r\n"), "");
}

TEST_F(Requisicoes, ThePackagesAnswersEachTellTheirNotice) {
  const fs::path caminho = Arquivo("pacote.zip");
  const std::string zip = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  const auto pede = [&](int retorno, std::vector<ServidorRoteiro::Resposta> respostas) {
    ServidorRoteiro servidor(std::move(respostas));
    qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta));
    TThreadFechamentoMensal::Documentos d;
    d.pGeranfe = true;
    TThreadArquivoFiscal::Inicia(std::make_unique<TThreadFechamentoMensal>(
                                     qv::data::Date(2024, 3, 1), qv::data::Date(2024, 3, 31), 1, retorno, 1, 0, d,
                                     "contador@exemplo.com.br", caminho.string()))
        .wait();
  };
  pede(1, {{200, zip}});
  EXPECT_EQ(qv::text::LeArquivo(caminho), zip);
  pede(1, {{204, ""}});
  pede(1, {{500, "{\"erro\":\"x\"}"}});
  EXPECT_EQ(qv::text::LeArquivo(caminho), zip) << "the older package stays";
  pede(0, {{200, ""}});
  pede(0, {{503, "{\"erro\":\"O servidor não tem conta de e-mail para enviar o pacote.\"}"}});
  {
    // No answer: the connection ends before one comes.
    ServidorRoteiro mudo({{200, ""}});
    const int porta = mudo.porta;
    mudo.http.stop();
    qvnettest::FakeSessao sessao(Em(porta, porta));
    TThreadFechamentoMensal::Documentos d;
    TThreadArquivoFiscal::Inicia(std::make_unique<TThreadFechamentoMensal>(qv::data::Date(2024, 3, 1),
                                                                            qv::data::Date(2024, 3, 31), 1, 0, 1, 0, d,
                                                                            "contador@exemplo.com.br", caminho.string()))
        .wait();
  }
  EXPECT_EQ(Avisos(), (std::vector<std::string>{
                          "Pacote arquivos XML gerado com sucesso. \r\n\r\nClique para abrir a localização do arquivo.\r\n\r\n" +
                              caminho.string() + " @" + caminho.string(),
                          "(atenção) Não há Arquivos XML para o período informado.", "(erro) Falha ao gerar o FechamentoMensal",
                          "Pacote arquivos XML gerado e enviado para o email solicitado com sucesso.",
                          "(erro) Falha ao gerar o FechamentoMensal",
                          "caixa: O servidor não respondeu: o pacote pode não ter sido enviado para o email solicitado."}));
}

}  // namespace
}  // namespace qv::arquivosfiscais
