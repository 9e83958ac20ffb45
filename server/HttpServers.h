#pragma once
// The HTTP servers (plain on loopback, TLS elsewhere) with connections served by a stream of our
// own. The library's streams send every piece of an answer apart (the headers, then the body), ask
// the socket whether it is writable and alive before each piece, and read the connection's two
// ends again for every request. Ours gathers an answer and sends it whole in one call (one TLS
// record when it fits one), reads the ends once per connection and waits on the socket only when
// nothing has arrived yet.

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>

#include <functional>

namespace qvserver {

// Sends at once what the current thread's connection has gathered of its answer; nothing outside a
// request of these servers. For work done after an answer that the client need not wait for.
void flushAnswer();
// Queues `fn` to run once the current thread's answer has gone out, and answers true; false (and
// nothing queued) outside a request of these servers. For work the client need not wait for.
bool afterAnswer(std::function<void()> fn);

// While it lives, the current thread serves a request whose answer `flush` sends as far as it is
// written (flushAnswer calls it); what afterAnswer queued runs at answered() and at its end.
class AnswerScope {
 public:
  explicit AnswerScope(std::function<bool()> flush);
  ~AnswerScope();
  AnswerScope(const AnswerScope&) = delete;
  AnswerScope& operator=(const AnswerScope&) = delete;
  void answered();
};

// Who may take a worker: asked by the worker that takes a connection up, before anything is read from
// it; false shuts the connection at once. `release` runs for every admitted connection when its worker
// lets it go. Unset, every connection is served. The accepted socket is known here and only here: the
// library hands its handlers neither it nor its ends.
struct ConnectionAdmission {
  std::function<bool(socket_t)> admit;
  std::function<void(socket_t)> release;
};

// The keep-alive loop of one connection over our stream; `ssl` is the connection's TLS session
// after its handshake, or null on plain HTTP.
template <class Base>
class GatheringServer : public Base {
 public:
  using Base::Base;
  ConnectionAdmission admission;

 protected:
  bool serveConnection(socket_t sock, SSL* ssl);
};

class PlainHttpServer : public GatheringServer<httplib::Server> {
 private:
  bool process_and_close_socket(socket_t sock) override;
};

// The TLS context is the library's (certificate, key, and what the caller sets on ssl_context()).
class TlsHttpServer : public GatheringServer<httplib::SSLServer> {
 public:
  using GatheringServer::GatheringServer;

 private:
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace qvserver
