#include "platform/http/HttpClient.h"
#include "platform/http/Multipart.h"
#include "tests/support/Loopback.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qv::platform;

namespace {

// A loopback server on its own thread. "/lento" answers only once `lento` is opened.
struct LocalServer {
  explicit LocalServer(std::unique_ptr<httplib::Server> s) : http(std::move(s)) {
    http->Get("/eco", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Recebido", req.get_header_value("X-Teste"));
      res.set_content("auth=" + req.get_header_value("Authorization"), "text/plain");
    });
    http->Post("/eco", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_content(req.body, "application/octet-stream");
    });
    // What arrived: the method, its Content-Type (or "-") and its body's length.
    const auto recebido = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + " " + (req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "-") +
                          " " + std::to_string(req.body.size()) + " " + req.get_header_value("Content-Length"),
                      "text/plain");
    };
    http->Post("/recebido", recebido);
    // Each part of a form as the server's parser read it: name, file name, type and bytes.
    http->Post("/formulario", [](const httplib::Request& req, httplib::Response& res) {
      std::string out;
      for (const auto& [nome, parte] : req.files)
        out += nome + "|" + parte.filename + "|" + parte.content_type + "|" + parte.content + "\n";
      res.set_content(out, "text/plain");
    });
    http->Put("/recebido", recebido);
    http->Delete("/recebido", recebido);
    // 3000 bytes, with their length declared ("/grande") or sent in chunks of 500 without one.
    http->Get("/grande", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3000, 'x'), "text/plain");
    });
    http->Get("/aos-pedacos", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t feitos, httplib::DataSink& sink) {
        if (feitos >= 3000) {
          sink.done();
          return true;
        }
        const std::string pedaco(500, 'y');
        return sink.write(pedaco.data(), pedaco.size());
      });
    });
    http->Get("/lento", [this](const httplib::Request&, httplib::Response& res) {
      lento.wait();
      res.set_content("tarde", "text/plain");
    });
    port = http->bind_to_any_port("127.0.0.1");
    thread = qvtest::serveInBackground(*http);
  }
  ~LocalServer() {
    lento.open();
    http->stop();
    thread.join();
  }
  qvtest::Gate lento;
  std::unique_ptr<httplib::Server> http;
  std::thread thread;
  int port = 0;
};

}  // namespace

class HttpsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = std::filesystem::temp_directory_path() / ("qvhttp_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 1 -subj /CN=quorvane.test "
                            "-addext subjectAltName=DNS:quorvane.test,IP:127.0.0.1 -keyout " + dir + "/key.pem -out " +
                            dir + "/cert.pem 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
  static std::string dir;
};
std::string HttpsTest::dir;

TEST(HttpClient, SendsHeadersBodyAndBasicAuthentication) {
  LocalServer s(std::make_unique<qvtest::LoopbackHttp>());
  const std::string base = "http://127.0.0.1:" + std::to_string(s.port);

  const auto antes = httpTrafego();
  HttpRequest get{.url = base + "/eco", .user = "ana", .password = "s:e:g"};
  get.headers.emplace("X-Teste", "valor");
  auto a = httpPerform(get);
  ASSERT_TRUE(a.ok()) << a.error;
  EXPECT_EQ(a.body, "auth=Basic YW5hOnM6ZTpn");
  EXPECT_EQ(a.header("x-recebido"), "valor") << "header names ignore case";

  std::string binary("a\0b'\\\n\"", 7);
  auto p = httpPerform(HttpRequest{.method = "POST", .url = base + "/eco", .body = binary});
  EXPECT_EQ(p.status, 201);
  EXPECT_EQ(p.body, binary) << "the body travels byte for byte";

  // Both transfers counted, headers and bodies each way.
  const auto gasto = httpTrafego() - antes;
  EXPECT_EQ(gasto.requisicoes, 2u);
  EXPECT_GT(gasto.bytesEnviados, binary.size() + get.headers.begin()->second.size());
  EXPECT_GT(gasto.bytesRecebidos, a.body.size() + p.body.size());
  EXPECT_FALSE(httpPerform(HttpRequest{.url = "http://127.0.0.1:1/"}).ok());
  EXPECT_EQ((httpTrafego() - antes).requisicoes, 3u) << "a transfer that found no server was still tried";
}

// A body is labelled as its caller says, never as libcurl's default web form, and a DELETE without
// a body sends none.
TEST(HttpClient, ABodyTravelsWithTheTypeItsCallerGaveOrNone) {
  LocalServer s(std::make_unique<httplib::Server>());
  const std::string url = "http://127.0.0.1:" + std::to_string(s.port) + "/recebido";
  struct Caso {
    const char* metodo;
    const char* tipo;  // nullptr: none given
    const char* corpo;
    const char* chega;
  } casos[] = {
      {"POST", nullptr, "{\"a\":1}", "POST - 7 7"},
      {"POST", "application/json", "{\"a\":1}", "POST application/json 7 7"},
      {"POST", nullptr, "", "POST - 0 0"},
      {"PUT", "text/xml", "<a/>", "PUT text/xml 4 4"},
      {"DELETE", nullptr, "", "DELETE - 0 "},
  };
  for (const auto& c : casos) {
    HttpRequest r{.method = c.metodo, .url = url, .body = c.corpo};
    if (c.tipo) r.headers.emplace("content-type", c.tipo);
    const auto resposta = httpPerform(r);
    ASSERT_TRUE(resposta.ok()) << resposta.error;
    EXPECT_EQ(resposta.body, c.chega) << c.metodo << " " << (c.tipo ? c.tipo : "-");
  }
}

// Requests in a row on one thread: nothing of one (credentials, headers, a cancelled or timed-out
// transfer) is left for the next.
TEST(HttpClient, ARequestTakesNothingFromThePreviousOne) {
  LocalServer s(std::make_unique<qvtest::LoopbackHttp>());
  const std::string base = "http://127.0.0.1:" + std::to_string(s.port);
  HttpRequest comTudo{.url = base + "/eco", .user = "ana", .password = "segredo"};
  comTudo.headers.emplace("X-Teste", "primeiro");
  ASSERT_EQ(httpPerform(comTudo).body, "auth=Basic YW5hOnNlZ3JlZG8=");
  const auto nada = httpPerform(HttpRequest{.url = base + "/eco"});
  EXPECT_EQ(nada.body, "auth=");
  EXPECT_EQ(nada.header("X-Recebido"), "");

  std::atomic<bool> cancelado{true};
  EXPECT_FALSE(httpPerform(HttpRequest{.url = base + "/lento", .cancel = &cancelado}).ok());
  EXPECT_FALSE(httpPerform(HttpRequest{.url = base + "/lento", .timeoutMs = 200}).ok());
  s.lento.open();
  const auto depois = httpPerform(HttpRequest{.url = base + "/lento"});
  EXPECT_TRUE(depois.ok()) << depois.error;
  EXPECT_EQ(depois.body, "tarde");
}

TEST(HttpClient, TransportFailuresAreClassified) {
  LocalServer s(std::make_unique<qvtest::LoopbackHttp>());
  const int closedPort = [] {  // bound, then closed: nothing listens there
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return static_cast<int>(ntohs(addr.sin_port));
  }();
  const std::atomic<bool> cancelled{true};
  struct Case {
    HttpRequest req;
    HttpFailure failure;
  } cases[] = {
      {{.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/"}, HttpFailure::Unreachable},
      {{.url = "http://127.0.0.1:" + std::to_string(s.port) + "/lento", .timeoutMs = 300}, HttpFailure::Timeout},
      {{.url = "http://127.0.0.1:" + std::to_string(s.port) + "/lento", .cancel = &cancelled}, HttpFailure::Cancelled},
      {{.url = "http://example.com/"}, HttpFailure::Refused},
      // Loopback is the address connected to, not a name that starts like one: a name pinned to
      // an outside address is refused before its socket connects (the documentation network).
      {{.url = "http://127.servidor.example:" + std::to_string(s.port) + "/", .pinnedAddress = "127.0.0.1"},
       HttpFailure::Refused},
      {{.url = "http://localhost:" + std::to_string(s.port) + "/", .connectTimeoutMs = 300,
        .pinnedAddress = "192.0.2.1"},
       HttpFailure::Refused},
      {{.url = "ftp://127.0.0.1/"}, HttpFailure::Refused},
      {{.url = "nada"}, HttpFailure::Refused},
  };
  for (const auto& c : cases) {
    auto r = httpPerform(c.req);
    EXPECT_EQ(r.failure, c.failure) << c.req.url << ": " << r.error;
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
  }
  auto notFound = httpPerform({.url = "http://127.0.0.1:" + std::to_string(s.port) + "/nada"});
  EXPECT_EQ(notFound.failure, HttpFailure::None);
  EXPECT_EQ(notFound.status, 404);
  EXPECT_FALSE(notFound.ok());
}

// A peer that answers more than the caller will hold fails the transfer, whether it declared the
// length or streams chunks without one; an answer within the cap arrives whole.
TEST(HttpClient, AnAnswerPastTheBodyCapFailsInsteadOfGrowingWithoutEnd) {
  LocalServer s(std::make_unique<qvtest::LoopbackHttp>());
  const std::string base = "http://127.0.0.1:" + std::to_string(s.port);
  for (const char* caminho : {"/grande", "/aos-pedacos"}) {
    SCOPED_TRACE(caminho);
    auto r = httpPerform({.url = base + caminho, .maxBodyBytes = 1000});
    EXPECT_EQ(r.failure, HttpFailure::Other);
    EXPECT_NE(r.error.find("limite de 1000 bytes"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.ok());
    auto inteiro = httpPerform({.url = base + caminho, .maxBodyBytes = 3000});
    ASSERT_TRUE(inteiro.ok()) << inteiro.error;
    EXPECT_EQ(inteiro.body.size(), 3000u);
  }
}

// The client keeps every origin it tried, answered or not, once each: what tests read to see that an
// action reached only the services configured. A request refused before any socket reached nothing.
TEST(HttpClient, EveryOriginTriedIsListedOnce) {
  LocalServer s(std::make_unique<qvtest::LoopbackHttp>());
  const std::string aqui = "http://127.0.0.1:" + std::to_string(s.port);
  httpPerform({.url = aqui + "/nada"});
  httpPerform({.url = aqui + "/outra"});
  httpPerform({.url = "http://localhost:" + std::to_string(s.port) + "/"});
  httpPerform({.url = "http://example.com/"});
  const auto destinos = httpDestinos();
  EXPECT_EQ(std::count(destinos.begin(), destinos.end(), aqui), 1);
  EXPECT_EQ(std::count(destinos.begin(), destinos.end(), "http://localhost:" + std::to_string(s.port)), 1);
  EXPECT_EQ(std::count_if(destinos.begin(), destinos.end(),
                          [](const std::string& d) { return d.find("example.com") != std::string::npos; }),
            0);
}

TEST_F(HttpsTest, VerifiesTheCertificateAndKeepsTheHostNameWhenPinned) {
  LocalServer s(std::make_unique<qvserver::TlsHttpServer>((dir + "/cert.pem").c_str(), (dir + "/key.pem").c_str()));
  const std::string port = std::to_string(s.port);

  auto untrusted = httpPerform({.url = "https://127.0.0.1:" + port + "/eco"});
  EXPECT_EQ(untrusted.failure, HttpFailure::Tls) << untrusted.error;

  auto trusted = httpPerform({.url = "https://127.0.0.1:" + port + "/eco", .caFile = dir + "/cert.pem"});
  EXPECT_TRUE(trusted.ok()) << trusted.error;

  // The direct-address retry: the name stays in the URL, so the certificate is checked against it.
  auto pinned = httpPerform(
      {.url = "https://quorvane.test:" + port + "/eco", .caFile = dir + "/cert.pem", .pinnedAddress = "127.0.0.1"});
  EXPECT_TRUE(pinned.ok()) << pinned.error;
  auto wrongName = httpPerform(
      {.url = "https://outro.test:" + port + "/eco", .caFile = dir + "/cert.pem", .pinnedAddress = "127.0.0.1"});
  EXPECT_EQ(wrongName.failure, HttpFailure::Tls) << "a name the certificate does not hold is refused";
}

TEST(HttpClient, UrlHelpers) {
  UrlParts p;
  ASSERT_TRUE(parseUrl("https://user@h.example:8443/a/b?c=1", p));
  EXPECT_EQ(p.scheme, "https");
  EXPECT_EQ(p.host, "h.example");
  EXPECT_EQ(p.port, 8443);
  EXPECT_EQ(p.path, "/a/b?c=1");
  ASSERT_TRUE(parseUrl("http://[::1]/", p));
  EXPECT_EQ(p.host, "[::1]");
  EXPECT_EQ(p.port, 80);
  EXPECT_TRUE(isLoopbackHost(p.host));
  for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) EXPECT_TRUE(isLoopbackHost(host)) << host;
  for (const char* host : {"127.servidor.example", "127.0.0.1.example", "128.0.0.1", "[::2]"})
    EXPECT_FALSE(isLoopbackHost(host)) << host;
  EXPECT_FALSE(parseUrl("https://h:99999999/", p));
  EXPECT_FALSE(parseUrl("://x", p));
  EXPECT_EQ(urlEncode("11.222.333/0001-81 ç"), "11.222.333%2F0001-81%20%C3%A7");
}

TEST(HttpClient, AFormCarriesItsFilesByteForByteUnderNamesThatCannotBreakTheirHeader) {
  LocalServer srv(std::make_unique<httplib::Server>());
  const std::string base = "http://127.0.0.1:" + std::to_string(srv.port);
  // Bytes that look like a boundary and header lines, and a zero byte: the parts as the server read them.
  std::string bytes = "a\r\n--x\r\nContent-Type: y\r\n\r\n";
  bytes += '\0';
  bytes += '\xff';
  HttpRequest req{.method = "POST", .url = base + "/formulario"};
  SetMultipartBody(req, {{"file", "extrato maio.ofx", "", bytes}, {"csv", "a.csv", "text/csv", "1;2"}});
  auto r = httpPerform(req);
  ASSERT_EQ(r.status, 200) << r.error;
  EXPECT_EQ(r.body, "csv|a.csv|text/csv|1;2\nfile|extrato maio.ofx||" + bytes + "\n");
  EXPECT_EQ(req.headers.count("Content-Type"), 1u);

  // A name holding a quote or a line break stays inside its parameter.
  HttpRequest eco{.method = "POST", .url = base + "/eco"};
  SetMultipartBody(eco, {{"file", "x\".ofx\r\nContent-Type: text/html", "", "b"}});
  // The body as written, not as this server's form reader would take it.
  eco.headers.erase("Content-Type");
  eco.headers.emplace("Content-Type", "application/octet-stream");
  r = httpPerform(eco);
  ASSERT_EQ(r.status, 201) << r.error;
  EXPECT_NE(r.body.find("; filename=\"x%22.ofx%0D%0AContent-Type: text/html\"\r\n\r\nb\r\n"), std::string::npos) << r.body;
}
