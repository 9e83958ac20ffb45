/*
 * Sends requests through TDFeSSL to HTTP and TLS servers running on loopback, then checks both the
 * answer the caller gets and what the server saw. Most cases share one TLS server, which keeps the
 * last request's method, headers and client certificate name under a mutex. The kept-connection
 * case starts its own server, and the certificate download uses a plain HTTP one that counts
 * requests. The CA file set through TDFeHttpCurl is static state, so a case that changes it has to
 * put it back before the shared server is used again.
 */
#include "engines/core/ssl/DFeHttpCurl.h"
#include "tests/support/Loopback.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Arquivo.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "use pkg-config cpp-httplib flags"
#endif
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <vector>
#include <chrono>
#include <filesystem>
#include <thread>

namespace httptest {

// A web service on loopback that asks for a client certificate and records what it received;
// "/lento" answers only when the server goes.
class ServidorTLS {
 public:
  // Handlers are registered before start(), so no request can arrive ahead of its route.
  // SetArquivoCA runs here once, which is why a test calls Servidor() before it sends anything.
  ServidorTLS() {
    const auto cert = ssltest::ServidorLoopback(9001);
    tls = std::make_unique<qvtest::LoopbackTls>(ssltest::PastaTemp() + "/servidor", cert.certPem, cert.chavePem,
                                                ssltest::Padrao().certPem);
    TDFeHttpCurl::SetArquivoCA(tls->caFile());
    auto* svr = &tls->server();
    svr->Post("/ws", [this](const httplib::Request& req, httplib::Response& res) {
      Registrar(req);
      res.set_content("<ret>" + req.body + "</ret>", "application/soap+xml");
    });
    svr->Get("/ws", [this](const httplib::Request& req, httplib::Response& res) {
      Registrar(req);
      res.set_content("<ret>get</ret>", "text/xml");
    });
    // The path chooses the answer: a POST to /status/203 gets status 203 with the body "corpo
    // 203".
    svr->Post(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("corpo " + std::string(req.matches[1]), "text/plain");
    });
    svr->Post("/vazio", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    svr->Post("/lento", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the handler until the destructor opens the gate, so within a test this answer does
      // not come.
      lento.wait();
      res.set_content("tarde", "text/plain");
    });
    tls->start();
  }
  // Opens the gate before any member is destroyed. Otherwise tls, which goes first as the last one
  // declared, could be left stopping a server whose handler is still blocked. The gate is declared
  // before tls so that it outlives those handlers.
  ~ServidorTLS() { lento.open(); }
  std::string Url(const std::string& caminho) const { return tls->url(caminho); }

  // Guards the recorded fields, which the server's threads write and the tests read. A test must
  // let go of it before its next send to /ws, or Registrar would block and the answer would not
  // come.
  std::mutex lock;
  std::string soapAction, contentType, authorization, metodo, clienteCN;
  // Tells a missing header from an empty one, since soapAction is "" in both cases.
  bool temSoapAction = false;

 private:
  // Each request overwrites the previous one, so a test sees only the last. The name is cleared
  // first so that a connection without a certificate does not show the one from an earlier
  // request.
  void Registrar(const httplib::Request& req) {
    std::lock_guard<std::mutex> g(lock);
    metodo = req.method;
    temSoapAction = req.has_header("SOAPAction");
    soapAction = req.get_header_value("SOAPAction");
    contentType = req.get_header_value("Content-Type");
    authorization = req.get_header_value("Authorization");
    clienteCN.clear();
    // The returned certificate is a reference owned by the caller, hence the X509_free below.
    if (X509* c = SSL_get_peer_certificate(req.ssl)) {
      char buf[256];
      X509_NAME_get_text_by_NID(X509_get_subject_name(c), NID_commonName, buf, sizeof buf);
      clienteCN = buf;
      X509_free(c);
    }
  }

  qvtest::Gate lento;
  std::unique_ptr<qvtest::LoopbackTls> tls;
};

// Built on the first call and kept until the process ends, so the tests share its recorded state
// and its open gate or closed gate alike.
ServidorTLS& Servidor() {
  static ServidorTLS s;
  return s;
}

void Configurar(TDFeSSL& ssl, TSSLHttpLib lib, bool legado = false) {
  const auto& c = ssltest::Padrao();
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetSSLHttpLib(lib);
  ssl.SetDadosPFX(legado ? c.pfxLegado : c.pfx);
  ssl.SetSenha(c.senha);
}

}  // namespace httptest
using namespace httptest;

TEST(DFeHttpCurl, PostsWithTheClientCertificateThroughEveryBackEnd) {
  auto& s = Servidor();
  // The second back end also gets the legacy form of the PFX, so that form is exercised in a real
  // handshake as well.
  struct Caso { TSSLHttpLib lib; bool legado; } casos[] = {
      {TSSLHttpLib::httpWinHttp, false}, {TSSLHttpLib::httpOpenSSL, true}, {TSSLHttpLib::httpIndy, false}};
  for (const auto& caso : casos) {
    TDFeSSL ssl;
    Configurar(ssl, caso.lib, caso.legado);
    SCOPED_TRACE(ssl.SSLHttpClass().ClassName());
    const std::string resposta = ssl.Enviar("<soap>corpo</soap>", s.Url("/ws"), "urn:acao", "", "Bearer abc");
    EXPECT_EQ(resposta, "<ret><soap>corpo</soap></ret>");
    EXPECT_EQ(ssl.HTTPResultCode(), 200);
    // Taken after the answer has arrived and released at the end of each turn, before the next
    // back end sends.
    std::lock_guard<std::mutex> g(s.lock);
    EXPECT_EQ(s.metodo, "POST");
    // The action is given without quotes and must reach the server inside double quotes.
    EXPECT_EQ(s.soapAction, "\"urn:acao\"");
    EXPECT_EQ(s.contentType, "application/soap+xml; charset=utf-8");
    EXPECT_EQ(s.authorization, "Bearer abc");
    EXPECT_EQ(s.clienteCN, "EMPRESA TESTE LTDA:11222333000181");
  }
}

// A web service's client sends one request after another with its certificate: the TLS connection is
// made once per certificate and kept for it (the server tells its connections apart by the client's
// port), and a connection made with one certificate never carries a request of another.
TEST(DFeHttpCurl, ACertificatesConnectionIsKeptForItAlone) {
  const auto& a = ssltest::Padrao();
  ssltest::Opcoes o;
  o.subject = "/C=BR/O=OUTRA EMPRESA LTDA/CN=OUTRA EMPRESA LTDA:44555666000190";
  o.serial = 0x2B3C4D;
  const auto b = ssltest::Gerar(o);
  const auto servidor = ssltest::ServidorLoopback(9003);
  // Both client certificates go in the last argument because this server has to accept A and B
  // alike.
  qvtest::LoopbackTls tls(ssltest::PastaTemp() + "/mantida", servidor.certPem, servidor.chavePem,
                          a.certPem + b.certPem);
  std::mutex m;
  std::vector<std::pair<std::string, int>> vistos;  // client's common name, client's port
  tls.server().Post("/ws", [&](const httplib::Request& req, httplib::Response& res) {
    std::string cn;
    if (X509* c = SSL_get_peer_certificate(req.ssl)) {
      char buf[256];
      X509_NAME_get_text_by_NID(X509_get_subject_name(c), NID_commonName, buf, sizeof buf);
      cn = buf;
      X509_free(c);
    }
    std::lock_guard g(m);
    vistos.emplace_back(cn, req.remote_port);
    res.set_content("<ret/>", "application/soap+xml");
  });
  tls.start();
  // Kept for restoring below: the shared server sets its CA file only when built, so later tests
  // would otherwise check it against this server's file.
  const std::string caAntes = TDFeHttpCurl::ArquivoCA();
  TDFeHttpCurl::SetArquivoCA(tls.caFile());
  // The counters cover the whole process, so only the difference between two readings belongs to
  // this test.
  const auto antes = qv::platform::httpTrafego();
  // A and B are interleaved on purpose. Six requests should cost two handshakes; if each change of
  // certificate dropped the connection, the runs AA, B, A, B, A would cost five.
  const std::string ordem = "AABABA";
  for (char quem : ordem) {
    // A new object for each request, so the connection has to be kept somewhere that outlives the
    // TDFeSSL that opened it.
    TDFeSSL ssl;
    Configurar(ssl, TSSLHttpLib::httpOpenSSL);
    if (quem == 'B') {
      ssl.SetDadosPFX(b.pfx);
      ssl.SetSenha(b.senha);
    }
    EXPECT_EQ(ssl.Enviar("<soap/>", tls.url("/ws"), "urn:acao"), "<ret/>");
  }
  const auto gasto = qv::platform::httpTrafego() - antes;
  TDFeHttpCurl::SetArquivoCA(caAntes);
  EXPECT_EQ(gasto.requisicoes, ordem.size());
  EXPECT_EQ(gasto.handshakes, 2u);
  std::lock_guard g(m);
  // Stops the test here on a mismatch, because the loop below indexes vistos by position in ordem.
  ASSERT_EQ(vistos.size(), ordem.size());
  std::map<char, std::set<int>> portas;
  for (std::size_t i = 0; i < ordem.size(); ++i) {
    EXPECT_EQ(vistos[i].first, ordem[i] == 'A' ? "EMPRESA TESTE LTDA:11222333000181" : "OUTRA EMPRESA LTDA:44555666000190")
        << "request " << i;
    portas[ordem[i]].insert(vistos[i].second);
  }
  // One port per certificate shows that its requests shared a connection; different ports show
  // that A and B did not share one.
  EXPECT_EQ(portas['A'].size(), 1u);
  EXPECT_EQ(portas['B'].size(), 1u);
  EXPECT_NE(*portas['A'].begin(), *portas['B'].begin());
}

TEST(DFeHttpCurl, EmptyBodyIsAGetWithoutSoapAction) {
  auto& s = Servidor();
  TDFeSSL ssl;
  Configurar(ssl, TSSLHttpLib::httpWinHttp);
  EXPECT_EQ(ssl.Enviar("", s.Url("/ws"), ""), "<ret>get</ret>");
  std::lock_guard<std::mutex> g(s.lock);
  EXPECT_EQ(s.metodo, "GET");
  EXPECT_FALSE(s.temSoapAction);
}

// 202 is accepted and 203 is an error although both are 2xx. The internal code stays 0 because the
// transport worked, and the status can still be read after the exception. With the last argument
// false, even a 500 returns its body.
TEST(DFeHttpCurl, StatusCheck) {
  auto& s = Servidor();
  TDFeSSL ssl;
  Configurar(ssl, TSSLHttpLib::httpWinHttp);
  EXPECT_EQ(ssl.Enviar("x", s.Url("/status/202"), ""), "corpo 202");
  const std::string msg = ssltest::Mensagem([&] { ssl.Enviar("x", s.Url("/status/203"), ""); });
  EXPECT_EQ(msg, "Erro Interno: 0\r\nErro HTTP: 203\r\nURL: " + s.Url("/status/203") + "\n\ncorpo 203");
  EXPECT_EQ(ssl.HTTPResultCode(), 203);
  EXPECT_EQ(ssl.Enviar("x", s.Url("/status/500"), "", "", "", false), "corpo 500");
}

TEST(DFeHttpCurl, TransportFailuresCarryTheCodesAndDescription) {
  auto& s = Servidor();
  TDFeSSL ssl;
  Configurar(ssl, TSSLHttpLib::httpOpenSSL);
  ssl.SetUseCertificateHTTP(false);
  // The service demands a client certificate; none is presented or even loaded.
  const std::string msg = ssltest::Mensagem([&] { ssl.Enviar("x", s.Url("/ws"), ""); });
  // Only the prefix is compared, and the code just has to be nonzero: the exact number is left
  // open.
  EXPECT_EQ(msg.rfind("Erro Interno: ", 0), 0u) << msg;
  EXPECT_NE(ssl.InternalErrorCode(), 0);
  EXPECT_FALSE(ssl.CertificadoLido());

  ssl.SetSSLType(TSSLType::LT_SSLv3);
  EXPECT_NE(ssltest::Mensagem([&] { ssl.Enviar("x", s.Url("/ws"), ""); }).find("não suporta LT_SSLv3"), std::string::npos);
}

TEST(DFeHttpCurl, ThreadModeDeadlineIsInMilliseconds) {
  auto& s = Servidor();
  {
    TDFeSSL ssl;
    Configurar(ssl, TSSLHttpLib::httpWinHttp);
    ssl.SetTimeOutPorThread(true);
    ssl.SetTimeOut(4000);
    EXPECT_EQ(ssl.Enviar("<a/>", s.Url("/ws"), "x"), "<ret><a/></ret>");

    // Read as seconds, the deadline would outlast the slow answer's gate and the answer would come.
    ssl.SetTimeOut(1000);
    EXPECT_EQ(ssltest::Mensagem([&] { ssl.Enviar("<a/>", s.Url("/lento"), "x"); }),
              "Tempo esgotado - Não foi possível obter a resposta do servidor");

    // In this mode an empty 200 answer gives the same message as an expired deadline, while an
    // HTTP error keeps its own text behind "Erro no envio: ".
    EXPECT_EQ(ssltest::Mensagem([&] { ssl.Enviar("<a/>", s.Url("/vazio"), "x"); }),
              "Tempo esgotado - Não foi possível obter a resposta do servidor");
    EXPECT_EQ(ssltest::Mensagem([&] { ssl.Enviar("<a/>", s.Url("/status/500"), "x"); })
                  .rfind("Erro no envio: Erro Interno: 0\r\nErro HTTP: 500", 0),
              0u);
    // An empty body, which is a GET in direct mode, is refused here.
    EXPECT_EQ(ssltest::Mensagem([&] { ssl.Enviar("", s.Url("/ws"), "x"); }), "TDFeSendThread, parâmetros inválidos");
    ssl.SetTimeOut(300);
    EXPECT_THROW(ssl.Enviar("<a/>", s.Url("/lento"), "x"), EDFeException);
    // The facade goes away while the late send still runs: it must abort and wait for it.
  }
  // Reaching this line is the check: the destructor above returned although the slow answer was
  // still held back.
  SUCCEED();
}

// A time-out left at 0 is the default one, not none: a service that never answers fails the send
// with the transport's time-out instead of holding it for ever.
TEST(DFeHttpCurl, ATimeOutOfZeroStillEndsASendThatGetsNoAnswer) {
  auto& s = Servidor();
  TDFeSSL ssl;
  Configurar(ssl, TSSLHttpLib::httpOpenSSL);
  ssl.SetTimeOut(0);
  const std::string msg = ssltest::Mensagem([&] { ssl.Enviar("<a/>", s.Url("/lento"), "x"); });
  EXPECT_EQ(msg.rfind("Erro Interno: 28\r\n", 0), 0u) << msg;  // libcurl's CURLE_OPERATION_TIMEDOUT
}

// Certificate downloaded from an address, with a local copy renewed near expiry.
namespace httptest {
// pedidos and status are atomic because the server's thread uses them while the test does.
// conteudo is a plain string, so it may be changed only between requests.
struct ServidorCertificados {
  ServidorCertificados() {
    svr.Get("/cert.pfx", [this](const httplib::Request&, httplib::Response& res) {
      ++pedidos;
      res.status = status;
      res.set_content(conteudo, "application/x-pkcs12");
    });
    // The port is bound before the thread starts, so Url() is already valid when the constructor
    // returns.
    porta = svr.bind_to_any_port("127.0.0.1");
    thread = qvtest::serveInBackground(svr);
  }
  // stop() makes the serving thread return and join() waits for it; destroying a thread that is
  // still joinable would end the process.
  ~ServidorCertificados() {
    svr.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(porta) + "/cert.pfx"; }

  qvtest::LoopbackHttp svr;
  int porta = 0;
  std::thread thread;
  std::atomic<int> pedidos{0};
  std::atomic<int> status{200};
  std::string conteudo;
};

// Loading comes last because it needs the address, the path of the local copy and the password
// already set.
void CarregarDaUrl(TDFeSSL& ssl, const std::string& url, const std::string& arquivo, const std::string& senha) {
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
  ssl.SetURLPFX(url);
  ssl.SetArquivoPFX(arquivo);
  ssl.SetSenha(senha);
  ssl.CarregarCertificado();
}
}  // namespace httptest
using namespace httptest;

// The request count shows where each certificate came from: 1 after the first download, still 1
// while the copy is used, 2 once it is renewed.
TEST(DFeSSLCryptClass, DownloadedCertificateAndItsLocalCopy) {
  namespace fs = std::filesystem;
  const auto& c = ssltest::Padrao();  // expires in 30 days
  ssltest::Opcoes curto;
  curto.diasValidade = 10;
  curto.serial = 4242;
  const auto proximo = ssltest::Gerar(curto);

  ServidorCertificados srv;
  srv.conteudo = c.pfx;
  const std::string copia = ssltest::PastaTemp() + "/download/sub/cert.pfx";
  // Starts without the folder, so the first load has to download and also create the missing
  // directories.
  fs::remove_all(ssltest::PastaTemp() + "/download");
  {
    TDFeSSL ssl;
    CarregarDaUrl(ssl, srv.Url(), copia, c.senha);
    EXPECT_EQ(srv.pedidos, 1);
    EXPECT_EQ(qv::text::LeArquivo(copia).value_or(""), c.pfx);
    EXPECT_EQ(ssl.CertNumeroSerie(), c.serial);
    EXPECT_TRUE(ssl.UseCertificateHTTP());
  }
  {
    TDFeSSL ssl;  // far from expiry: the copy is used without a request
    CarregarDaUrl(ssl, srv.Url(), copia, c.senha);
    EXPECT_EQ(srv.pedidos, 1);
  }

  // A copy 10 days from expiry written today is used; one written yesterday is renewed.
  ssltest::GravarArquivo(copia, proximo.pfx);
  srv.conteudo = c.pfx;
  {
    TDFeSSL ssl;
    CarregarDaUrl(ssl, srv.Url(), copia, c.senha);
    EXPECT_EQ(srv.pedidos, 1);
  }
  // Two full days back, so the file counts as written before today at whatever hour the test runs.
  fs::last_write_time(copia, fs::file_time_type::clock::now() - std::chrono::hours(48));
  {
    TDFeSSL ssl;
    CarregarDaUrl(ssl, srv.Url(), copia, c.senha);
    EXPECT_EQ(srv.pedidos, 2);
    EXPECT_EQ(qv::text::LeArquivo(copia).value_or(""), c.pfx);
  }

  // Failed downloads leave the copy as it was.
  fs::remove(copia);
  // With the copy removed a download is unavoidable, and any status but 200 would not do: 203 is
  // refused even with a valid PFX in the body.
  srv.status = 203;
  {
    TDFeSSL ssl;
    EXPECT_EQ(ssltest::Mensagem([&] { CarregarDaUrl(ssl, srv.Url(), copia, c.senha); }),
              "Http erro 203, baixando Certificado de " + srv.Url());
  }
  srv.status = 200;
  srv.conteudo = "isto não é um certificado";
  {
    TDFeSSL ssl;
    EXPECT_EQ(ssltest::Mensagem([&] { CarregarDaUrl(ssl, srv.Url(), copia, c.senha); }),
              "Certificado obtido de " + srv.Url() + " é inválido");
    // The download succeeded with 200, yet content that is not a certificate must not be left
    // behind as the local copy.
    EXPECT_FALSE(fs::exists(copia));
  }
}
