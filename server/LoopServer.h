#pragma once
// The application server's HTTP(S) front on an event loop: a few loop threads hold every
// connection (its TLS handshake, its keep-alive wait, a request's headers and body however slowly
// they come) on non-blocking sockets, so an idle or slow client costs a buffer and no thread. Only a
// request that is in whole reaches a worker, of a pool as large as the database can serve at once;
// the worker runs the library's request processing (routes, handlers, the answer's form) over the
// bytes the loop gathered and hands the answer back in pieces, waiting for each to go out, so an
// answer of any size holds a piece of memory at a time.

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace qvserver {

struct LoopLimits {
  // Silence a client may keep inside a request or a TLS handshake.
  std::chrono::seconds readTimeout{10};
  // Idle time on a kept-alive connection before its next request starts.
  std::chrono::seconds keepAlive{5};
  // From its accept (or the last answer, after `keepAlive`): the handshake and the headers in whole;
  // from the headers: the body at `slowestBodyBytesPerSecond` at least, plus this again.
  std::chrono::seconds requestTimeout{10};
  std::uint64_t slowestBodyBytesPerSecond = 16 * 1024;
  // Connections one client address may hold at once; past that a connection is shut at its accept.
  int perAddress = 200;
  // The balancers' addresses: a connection from one starts with a PROXY protocol v2 header (the
  // balancer's own, haproxy's `send-proxy-v2`), whose source address is the client's from then on
  // (counted against `perAddress` then; the balancer's own port stays the connection's). A
  // connection from a balancer without one, or from anyone else with one, is refused.
  std::vector<std::string> balancers;
  int backlog = 1024;
  std::size_t maxBody = 32u * 1024u * 1024u;
  // Requests served at once.
  int workers = 8;
  // Lanes of their own: the requests a lane picks (the first that does) go to its workers, so that a
  // burst of them (logins, whose password hash is costly by design; the actions before a login,
  // which anyone holding the workstations' credential may ask) never queues the other requests
  // behind it. They wait for those workers in arrival order, `queue` at most; past that one is
  // answered 503 at once with `busy` (its text) and when to come back, and its connection shut.
  // With `perAddress`, a lane's requests wait per client address and are served across the
  // addresses in turn, so a flood from some addresses holds no other address's request behind it;
  // an address with that many waiting, or that gives its last place to an address that waits less,
  // is answered 429 with the same text: its own budget, where a full lane is the server's (503).
  // With `standings` too, the address of the lowest standing is served first, the turns going round
  // among those alike; and `reserve` workers more serve only an address in good standing (below 0)
  // with none of its requests on a worker, so a flood, which has not that standing, never holds
  // every worker from a right login.
  struct Lane {
    std::function<bool(std::string_view requestLine)> picks;
    int workers = 2;
    int queue = 4096;
    std::string busy;
    int perAddress = 0;
    // The standing of each address given, in their order.
    std::function<std::vector<int>(const std::deque<std::string>& addresses)> standings;
    int reserve = 0;
  };
  std::vector<Lane> lanes;
  // Whether a client address is in good standing (a right login lately, none wrong since): its
  // connections are accepted and their TLS handshakes made on a loop of their own, which no other
  // address's connection reaches, so a flood of new connections (each a handshake the loops must
  // make) never holds a right login's handshake behind its own. Accepting runs on that loop too.
  std::function<bool(const std::string& address)> favoured;
  // Each request's times are recorded for its thread (RequestTimes.h), the worker's processor time too.
  bool timing = false;
};

class LoopServer : public httplib::Server {
 public:
  // With `certificate` and `key` (PEM files) the front speaks TLS only; `tlsSetup` then adjusts the
  // context (versions, ciphers) before the first handshake.
  explicit LoopServer(LoopLimits limits, const std::string& certificate = {}, const std::string& key = {},
                      const std::function<void(SSL_CTX*)>& tlsSetup = {});
  ~LoopServer() override;
  LoopServer(const LoopServer&) = delete;
  LoopServer& operator=(const LoopServer&) = delete;

  // False when the TLS certificate or key could not be loaded.
  bool is_valid() const override;
  // Listens on `host`:`port` (0: any free port); the port, or -1.
  int listenOn(const std::string& host, int port);
  // Serves until stopLoop(); the connections still open are closed then.
  void serveLoop();
  // Ends the serving: no new connection, every open one closed, the requests being served finished.
  void stopLoop();

 private:
  struct Core;
  std::unique_ptr<Core> core_;
};

}  // namespace qvserver
