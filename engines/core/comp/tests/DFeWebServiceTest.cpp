/*
 * Runs a complete web service call, from the lookup of its address to the saved files, against a
 * TLS server inside the test process. AutoridadeFalsa plays the authority and records what it
 * received; Ambiente prepares a component whose service list points at that server's port.
 * TNFeStatusServico supplies the steps that depend on the service, while Executar in the base
 * class drives them. Some tests replace the network by setting OnTransmit, and others fail before
 * anything is sent. The server is shared by the tests, whereas each Ambiente has its own folder.
 */
#include "engines/core/comp/DFeWebService.h"
#include "tests/support/Loopback.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/ConsStatServ.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/text/Arquivo.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "use pkg-config cpp-httplib flags"
#endif
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace wstest {

const std::string kNsNFe = "http://www.portalfiscal.inf.br/nfe";

// The state authority on loopback: TLS with a required client certificate, SOAP 1.2 answers.
class AutoridadeFalsa {
 public:
  // The server takes its own certificate and, as the last argument, the one used for checking
  // clients. SetArquivoCA is a static call and therefore not tied to one component; it must come
  // before the first request so that the client accepts this server.
  AutoridadeFalsa() {
    const auto cert = ssltest::ServidorLoopback(7001);
    tls = std::make_unique<qvtest::LoopbackTls>(ssltest::PastaTemp() + "/autoridade", cert.certPem,
                                                                     cert.chavePem, ssltest::Padrao().certPem);
    TDFeHttpCurl::SetArquivoCA(tls->caFile());
    // The handler runs on a server thread, so what it records is written under the lock. The inner
    // block releases the lock before the answer is built.
    tls->server().Post("/ws/NFeStatusServico4", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> g(lock);
        corpo = req.body;
        contentType = req.get_header_value("Content-Type");
        clienteComCertificado = false;
        // SSL_get_peer_certificate returns null when the client sent none, and otherwise a counted
        // reference that must be given back with X509_free.
        if (X509* c = SSL_get_peer_certificate(req.ssl)) {
          clienteComCertificado = true;
          X509_free(c);
        }
      }
      // The request is recorded before this check, so a test can still look at a body that was
      // answered with 500.
      if (req.body.find("<xServ>STATUS</xServ>") == std::string::npos) {
        res.status = 500;
        return;
      }
      res.set_content(
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
          "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><retConsStatServ versao=\"4.00\" "
          "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
          "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
          "<dhRecbto>2024-03-15T10:20:30-03:00</dhRecbto><tMed>1</tMed></retConsStatServ></nfeResultMsg>"
          "</soap:Body></soap:Envelope>",
          "application/soap+xml; charset=utf-8");
    });
    tls->start();
    // Ambiente writes this port into the service addresses, so it is read once the server has
    // started.
    porta = tls->port();
  }

  // Guards corpo, contentType and clienteComCertificado. porta is set once in the constructor and
  // read without the lock.
  std::mutex lock;
  std::string corpo, contentType;
  bool clienteComCertificado = false;
  int porta = 0;

 private:
  // Declared last and so destroyed first, while the lock and the strings that its handler writes
  // to still exist.
  std::unique_ptr<qvtest::LoopbackTls> tls;
};

// Created on the first call and then kept, so the certificates and the server are set up once. The
// recorded fields hold the latest request, whichever test sent it.
AutoridadeFalsa& Autoridade() {
  static AutoridadeFalsa a;
  return a;
}

class TComponenteNFe : public TMotorDFe {
 public:
  std::string GetNomeModeloDFe() override { return "NFe"; }
  std::string GetNameSpaceURI() override { return kNsNFe; }
};

// The status service of a document kind, as the NF-e engine writes it.
class TNFeStatusServico : public TDFeWebService {
 public:
  using TDFeWebService::TDFeWebService;
  std::string ClassName() const override { return "TNFeStatusServico"; }

  TRetConsStatServ ret;
  std::string msgErro;

 protected:
  // Looks the service up by kind, state and environment. URL is filled directly, while the service
  // name and the action wait in FServico and FAcao for DefinirServicoEAction, which depends on
  // this step having run before it.
  void DefinirURL() override {
    double versao = 4.00;
    auto& ws = FPConfiguracoes.WebServices();
    FPDFeOwner.LerServicoDeParams("NFe", ws.UF(), ws.Ambiente, "NfeStatusServico", versao, URL, FServico, FAcao);
    VersaoServico = "4.00";
  }
  void DefinirServicoEAction() override {
    Servico = FServico;
    SoapAction = FAcao;
  }
  // Builds the request from the current configuration, so a state changed after construction still
  // counts. ArqEnv and ArqResp become the endings of the saved files, as in "-ped-sta.xml" and
  // "-sta.xml".
  void DefinirDadosMsg() override {
    TConsStatServ cons("4.00", "xmlns=\"" + kNsNFe + "\"", "", true);
    cons.tpAmb = FPConfiguracoes.WebServices().Ambiente;
    cons.cUF = FPConfiguracoes.WebServices().UFCodigo();
    DadosMsg = cons.GerarXML();
    ArqEnv = "ped-sta";
    ArqResp = "sta";
  }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + VersaoServico + "</versaoDados>"; }
  // Cuts the answer element out of the SOAP envelope and parses just that part. The result, which
  // Executar hands on, is true for status 107 and false for any other.
  bool TratarResposta() override {
    const auto ini = RetornoWS.find("<retConsStatServ");
    const auto fim = RetornoWS.find("</retConsStatServ>");
    // Both tags must be present. 18 is the length of "</retConsStatServ>", added so that the
    // closing tag is part of the cut.
    if (ini != std::string::npos && fim != std::string::npos)
      RetWS = RetornoWS.substr(ini, fim + 18 - ini);
    VerificarSemResposta();
    ret.XmlRetorno = RetWS;
    ret.LerXml();
    Msg = ret.xMotivo;
    return ret.cStat == 107;
  }
  std::string GerarMsgLog() override { return "Status: " + std::to_string(ret.cStat); }
  // This text is put in front of the errors raised later in the call, followed by a line break, as
  // the tests below expect.
  std::string GerarMsgErro(const std::exception&) override { return "WebService Consulta Status serviço:"; }

 private:
  std::string FServico, FAcao;
};

// A component configured for the local authority, saving into its own folder.
struct Ambiente {
  // The certificate is a parameter so that a test can pass an expired one. Autoridade() is called
  // first because the service file needs its port.
  explicit Ambiente(const std::string& nome, const ssltest::Certificado& cert = ssltest::Padrao()) {
    auto& a = Autoridade();
    pasta = ssltest::PastaTemp() + "/" + nome + "/";
    std::string ini = qv::text::LeArquivo(std::string(QV_COMP_TEST_DATA) + "/NFeServicos.ini").value_or("");
    // {PORTA} has seven characters and is replaced everywhere it occurs, as the port is known only
    // at run time.
    for (auto p = ini.find("{PORTA}"); p != std::string::npos; p = ini.find("{PORTA}"))
      ini.replace(p, 7, std::to_string(a.porta));
    ssltest::GravarArquivo(pasta + "servicos.ini", ini);
    auto& cfg = comp.Configuracoes();
    cfg.WebServices().ResourceName = "NFeServicos";
    cfg.Arquivos().SetIniServicos(pasta + "servicos.ini");
    cfg.Arquivos().SetPathSalvar(pasta + "docs");
    cfg.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    cfg.Certificados().SetDadosPFX(cert.pfx);
    cfg.Certificados().SetSenha(cert.senha);
    // Needed for Salvos(), which lists the files that the call leaves in the docs folder.
    cfg.WebServices().Salvar = true;
    cfg.WebServices().SetTimeOut(10000);
  }
  std::vector<std::string> Salvos() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta + "docs")) r.push_back(e.path().filename().string());
    // The order of a directory listing is unspecified, so the names are sorted to give a stable
    // result.
    std::sort(r.begin(), r.end());
    return r;
  }
  std::string pasta;
  TComponenteNFe comp;
};

}  // namespace wstest
using namespace wstest;

TEST(DFeWebService, StatusQueryAgainstTheLocalAuthority) {
  Ambiente amb("status");
  TNFeStatusServico ws(amb.comp);
  std::vector<std::string> log;
  amb.comp.OnGerarLog = [&](const std::string& l, bool&) { log.push_back(l); };
  ASSERT_TRUE(ws.Executar());
  EXPECT_EQ(ws.ret.cStat, 107);
  EXPECT_EQ(ws.ret.xMotivo, "Serviço em Operação");
  EXPECT_EQ(ws.ret.versao, "4.00");
  EXPECT_EQ(ws.ret.tpAmb, XmlBase::TTipoAmbiente::taHomologacao);
  EXPECT_EQ(ws.ret.cUF, 35);
  EXPECT_GT(ws.ret.dhRecbto, 45000);
  EXPECT_EQ(ws.SoapAction, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
  ASSERT_GE(log.size(), 2u);
  // The log opens with the class name and closes with the text of GerarMsgLog, which needs the
  // answer already read.
  EXPECT_EQ(log.front(), "Inicio TNFeStatusServico");
  EXPECT_EQ(log.back(), "Status: 107");

  auto& a = Autoridade();
  {
    // The server thread writes these fields, so the test reads them under the same lock.
    std::lock_guard<std::mutex> g(a.lock);
    EXPECT_TRUE(a.clienteComCertificado);
    EXPECT_EQ(a.contentType, "application/soap+xml; charset=utf-8");
    // The whole envelope is compared as text. The header carries the state code and the result of
    // GerarVersaoDadosSoap, and the body holds the request without an XML declaration of its own.
    EXPECT_EQ(a.corpo,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Header><nfeCabecMsg "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><cUF>35</cUF><versaoDados>4.00"
              "</versaoDados></nfeCabecMsg></soap12:Header><soap12:Body><nfeDadosMsg "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><consStatServ "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS"
              "</xServ></consStatServ></nfeDadosMsg></soap12:Body></soap12:Envelope>");
  }

  // Request and answer, each as document and as envelope, in the configured folder.
  const auto salvos = amb.Salvos();
  ASSERT_EQ(salvos.size(), 4u);
  int pedDoc = 0, pedSoap = 0, staDoc = 0, staSoap = 0;
  for (const auto& n : salvos) {
    // Fourteen characters come before the ending, which therefore starts at index 14 with its
    // dash.
    ASSERT_EQ(n[14], '-') << n;
    const std::string sufixo = n.substr(14);
    pedDoc += sufixo == "-ped-sta.xml";
    pedSoap += sufixo == "-ped-sta-soap.xml";
    staDoc += sufixo == "-sta.xml";
    staSoap += sufixo == "-sta-soap.xml";
    const std::string conteudo = qv::text::LeArquivo(amb.pasta + "docs/" + n).value_or("");
    EXPECT_EQ(conteudo.find("<?xml"), 0u) << n;
    // One XML declaration, at the very start: a second would mean that one was put before a text
    // that already had it.
    EXPECT_EQ(conteudo.find("<?xml", 1), std::string::npos) << n;
  }
  EXPECT_EQ(pedDoc + pedSoap + staDoc + staSoap, 4);
  // The product is 1 only if every counter is exactly 1, so two files of one kind cannot hide a
  // missing one.
  EXPECT_EQ(pedDoc * pedSoap * staDoc * staSoap, 1);
}

TEST(DFeWebService, FailuresBeforeTheRequestIsBuilt) {
  Ambiente amb("semurl");
  amb.comp.Configuracoes().WebServices().SetUF("MG");
  TNFeStatusServico ws(amb.comp);
  // The service file has no section for this state. The lookup error arrives without the service's
  // own prefix, unlike the errors raised further on.
  EXPECT_EQ(ssltest::Mensagem([&] { ws.Executar(); }), "Sessão \"NFe_XX_H\", não encontrada no arquivo \"NFeServicos\"");

  class TSemUrl : public TNFeStatusServico {
   public:
    using TNFeStatusServico::TNFeStatusServico;
    std::string ClassName() const override { return "TSemUrl"; }
    // Leaves URL empty on purpose; the error then names the class through ClassName.
    void DefinirURL() override {}
  } semUrl(amb.comp);
  EXPECT_EQ(ssltest::Mensagem([&] { semUrl.Executar(); }), "URL não definida para: TSemUrl");
}

TEST(DFeWebService, ExpiredCertificateIsRefusedUnlessNotChecked) {
  ssltest::Opcoes o;
  // A negative validity makes a certificate that has already expired when the test starts.
  o.diasValidade = -2;
  o.serial = 7002;
  const auto vencido = ssltest::Gerar(o);
  Ambiente amb("vencido", vencido);
  TNFeStatusServico ws(amb.comp);
  // No log handler is set yet, so the error is raised to the caller.
  const std::string m = ssltest::Mensagem([&] { ws.Executar(); });
  EXPECT_TRUE(m.starts_with("WebService Consulta Status serviço:\r\nData de Validade do Certificado já expirou: "))
      << m;
  std::string log;
  amb.comp.OnGerarLog = [&](const std::string& l, bool& t) {
    log = l;
    // Setting the flag marks the error as handled, and Executar then returns false instead of
    // throwing.
    t = l.starts_with("ERRO: ");
  };
  EXPECT_FALSE(ws.Executar());
  EXPECT_TRUE(log.starts_with("ERRO: WebService Consulta Status serviço:")) << log;
}

TEST(DFeWebService, HostRetriesThenHandlesTheTransmitError) {
  Ambiente amb("retentar");
  int envios = 0, chamadasErro = 0;
  // Takes the place of the network and reports failure through the codes, with no HTTP status and
  // internal error 12.
  amb.comp.OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&,
                            std::string&, int& http, int& interno) {
    ++envios;
    http = 0;
    interno = 12;
  };
  amb.comp.OnTransmitError = [&](int, int interno, const std::string&, const std::string&, const std::string&,
                                 bool& retentar, bool& tratado) {
    EXPECT_EQ(interno, 12);
    ++chamadasErro;
    // Calls 1 and 2 ask for another try and call 3 declares the error handled, which makes three
    // sends in all.
    retentar = chamadasErro < 3;
    tratado = chamadasErro == 3;
  };
  TNFeStatusServico ws(amb.comp);
  const std::string m = ssltest::Mensagem([&] { ws.Executar(); });
  EXPECT_EQ(envios, 3);
  // Handling the transmit error does not make the call succeed: there is still no answer, and that
  // raises its own error.
  EXPECT_EQ(m, "WebService Consulta Status serviço:\r\nErro ao obter resposta do webservice.");
}

TEST(DFeWebService, SoapActionStarAndNoHeader) {
  Ambiente amb("estrela");
  class TCadastro : public TNFeStatusServico {
   public:
    using TNFeStatusServico::TNFeStatusServico;
    void DefinirURL() override {
      double v = 4.00;
      std::string s, a;
      FPDFeOwner.LerServicoDeParams("NFe", "SP", dfeConversao::taHomologacao, "NfeConsultaCadastro", v, URL, s, a);
      Servico = s;
      acao = a;
    }
    // Servico was already set by DefinirURL in this class, so just the action is left to pass on.
    void DefinirServicoEAction() override { SoapAction = acao; }
    std::string acao;
  } ws(amb.comp);
  // Without a header element the envelope is written with no Header at all.
  ws.HeaderElement.clear();
  std::string enviado, acaoEnviada = "?";
  amb.comp.OnTransmit = [&](const std::string& dados, const std::string&, const std::string& acao,
                            const std::string&, std::string& resp, int&, int&) {
    enviado = dados;
    acaoEnviada = acao;
    // A bare answer without an envelope is enough, since TratarResposta searches for the element
    // by its tags. The codes are left untouched, which counts as success.
    resp = "<retConsStatServ versao=\"4.00\"><cStat>107</cStat></retConsStatServ>";
  };
  EXPECT_TRUE(ws.Executar());
  // The action reaches the callback as empty text. acaoEnviada starts as "?", so an empty value
  // also proves that the callback ran.
  EXPECT_EQ(acaoEnviada, "");
  EXPECT_EQ(enviado.find("Header"), std::string::npos);
}
