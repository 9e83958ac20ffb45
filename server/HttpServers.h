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

#include <cstddef>
#include <functional>

namespace qvserver {

// Sends at once what the current thread's connection has gathered of its answer; nothing outside a
// request of these servers. For work done after an answer that the client need not wait for.
void flushAnswer();
// Queues `fn` to run once the current thread's answer has gone out, and answers true; false (and
// nothing queued) outside a request of these servers. For work the client need not wait for.
bool afterAnswer(std::function<void()> fn);

namespace httpdetail {
// A connection's stream whose request's answer the handler may send itself (StreamedAnswer).
class OwnAnswerStream {
 public:
  virtual ~OwnAnswerStream() = default;
  // Written past what the library writes, and sent now; false when the peer cannot take it.
  virtual bool sendThrough(const char* data, std::size_t size) = 0;
  bool own = false;       // the handler's answer has begun: the library's writes are dropped
  bool ownEnded = false;  // and ended
  bool last = false;      // the connection closes after this request
  // After each request: false when the handler's answer was begun and not ended (cut), which must
  // close the connection.
  bool answeredWhole() {
    const bool whole = !own || ownEnded;
    own = ownEnded = false;
    return whole;
  }
};
}  // namespace httpdetail

// While it lives, the current thread serves a request whose answer `flush` sends as far as it is
// written (flushAnswer calls it); what afterAnswer queued runs at answered() and at its end. With
// `own`, the handler may send its answer itself (StreamedAnswer).
class AnswerScope {
 public:
  explicit AnswerScope(std::function<bool()> flush, httpdetail::OwnAnswerStream* own = nullptr);
  ~AnswerScope();
  AnswerScope(const AnswerScope&) = delete;
  AnswerScope& operator=(const AnswerScope&) = delete;
  void answered();
};

// An answer the handler sends itself while it is still being made, in HTTP/1.1's chunked framing
// (RFC 9112 7.1), for answers whose length is not known when their first bytes are ready. Once it
// has begun, its status and headers have left: what the library writes for the request afterwards
// is dropped, and an answer not ended closes the connection, so its client sees it cut and never
// takes it for whole.
class StreamedAnswer {
 public:
  // Sends the status line and `res`'s headers; throws outside a request of these servers, for a
  // second answer to one request, or when the peer cannot take them.
  explicit StreamedAnswer(const httplib::Response& res);
  // One piece, sent at once; false when the peer cannot take it in time.
  bool write(const char* data, std::size_t size);
  // The last piece: the answer is whole.
  bool end();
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
