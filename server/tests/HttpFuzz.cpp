// Fuzz target of the server's HTTP layer itself: any bytes as a client sends them on one connection, one
// request after another. Each head is read as the event loop reads it (its end, the body's length, the
// interim answer), the request then goes through the HTTP library's reading of the request line, headers,
// parameters and body as a worker runs it, and its handler reads what the server reads of the headers itself:
// the coding the client takes for a search's answer, the Basic credential, the session the request names (in
// a session store of the request's own) and the replica position it has seen, whose text must read back as
// the server writes it. Refusing a request is the
// server's right (an error status, a closed connection); crashing, reading out of bounds or leaking is not.
#include "server/HttpForms.h"
#include "server/Replicas.h"
#include "server/Sessions.h"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The bytes of one request, as the loop hands them to a worker; what the library answers is dropped.
class Fluxo : public httplib::Stream {
 public:
  explicit Fluxo(std::string pedido) : pedido_(std::move(pedido)) {}
  bool is_readable() const override { return lido_ < pedido_.size(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const std::size_t n = std::min(size, pedido_.size() - lido_);
    std::memcpy(ptr, pedido_.data() + lido_, n);
    lido_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char*, size_t size) override { return static_cast<ssize_t>(size); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 40000;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 9030;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  std::string pedido_;
  std::size_t lido_ = 0;
};

// The library's request processing with handlers that read the headers as the server's do, set up once.
class Servidor : public httplib::Server {
 public:
  Servidor() {
    const auto le = [](const httplib::Request& req, httplib::Response& res) {
      const qvserver::Coding coding = qvserver::chosenCoding(req.get_header_value("Accept-Encoding"));
      const auto credencial = qvserver::basicCredential(req.get_header_value("Authorization"));
      qvserver::Sessions sessoes;
      const std::string sessao = sessoes.touch(req.get_header_value(qvserver::kSessionHeader));
      (void)sessoes.login(sessao);
      if (const auto lsn = qvserver::parseLsn(req.get_header_value(qvserver::kPositionHeader))) {
        if (qvserver::parseLsn(qvserver::lsnText(*lsn)) != lsn) {
          std::fprintf(stderr, "the replica position %s does not read back\n", qvserver::lsnText(*lsn).c_str());
          std::abort();
        }
        (void)qvserver::replayable(*lsn);
      }
      res.status = credencial ? 200 : 401;
      res.set_content(std::string(coding == qvserver::Coding::None ? "-" : "z") + req.body.substr(0, 16),
                      "application/json");
    };
    Get(".*", le);
    Post(".*", le);
    Put(".*", le);
    Delete(".*", le);
    Options(".*", le);
    set_payload_max_length(kCorpoMaximo);
  }
  void Processa(std::string pedido) {
    Fluxo fluxo(std::move(pedido));
    bool fechada = false;
    process_request(fluxo, false, fechada, nullptr);
  }
  static constexpr std::size_t kCorpoMaximo = 1 << 20;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  static Servidor servidor;
  std::string buffer(reinterpret_cast<const char*>(dados), tamanho);
  // A connection's requests, as far as the bytes hold whole heads; a few at most, as keep-alive would serve.
  for (int i = 0; i < 8; ++i) {
    const std::size_t fim = buffer.find("\r\n\r\n");
    if (fim == std::string::npos || fim > 64 * 1024) return 0;
    const qvserver::RequestHead cabeca = qvserver::readRequestHead(buffer, fim + 4, Servidor::kCorpoMaximo);
    const std::size_t corpo = std::min<std::size_t>(cabeca.body, buffer.size() - cabeca.end);
    std::string pedido = cabeca.withoutExpect;
    pedido.append(buffer, cabeca.end, corpo);
    servidor.Processa(std::move(pedido));
    buffer.erase(0, cabeca.end + corpo);
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
