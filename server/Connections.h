#pragma once
// The clients' connections as the server's own code sees them: the HTTP library hands neither the
// accepted socket nor a request's socket to its handlers, so a connection is known by its two ends
// (the client's address and port) and found among the process's descriptors. On that: the
// deadline of a whole request, which the library lacks (its time-outs count silence, so a client
// that sends one byte every few seconds is never cut).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qvserver {

struct ClientSocket {
  int fd = -1;
  std::string address;  // the client's, as text
  int port = 0;         // the client's
  int localPort = 0;    // this server's
  std::string localAddress;  // this server's, as text
};

// The ends of a connected socket; nullopt when `fd` is not one.
std::optional<ClientSocket> socketEnds(int fd);

// The clients' connections to this server's port.
std::vector<ClientSocket> clientSockets(int serverPort);

// A connection must finish its TLS handshake and send its request's headers within `requestTime`
// of the moment a worker takes it up (the time it waited for a worker is not the client's), and
// its body at no less than a slow link's rate; the next request on a kept-alive connection within
// `keepAlive` plus `requestTime` of the last answer. A connection past its deadline is shut, which
// frees its worker. While a request is served it has no deadline: the statement time-out bounds it.
class RequestDeadlines {
 public:
  // The slowest body accepted: a 32 MiB batch may take about 35 minutes, a small one seconds.
  static constexpr std::uint64_t kSlowestBodyBytesPerSecond = 16 * 1024;

  RequestDeadlines(std::chrono::seconds requestTime, std::chrono::seconds keepAlive);
  ~RequestDeadlines();
  RequestDeadlines(const RequestDeadlines&) = delete;
  RequestDeadlines& operator=(const RequestDeadlines&) = delete;

  // A worker took the connection up: handshake and headers from now.
  void taken(const ClientSocket& s);
  // The headers are in; the body of `bodyBytes` follows.
  void headersRead(const std::string& address, int port, std::uint64_t bodyBytes);
  // The request is complete and served: no deadline until it is answered.
  void serving(const std::string& address, int port);
  // Answered: the next request may come on the same connection.
  void answered(const std::string& address, int port);

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    ClientSocket socket;
    std::optional<Clock::time_point> deadline;
  };
  void set(const std::string& address, int port, std::optional<Clock::time_point> deadline);
  void watch();

  const std::chrono::seconds requestTime_, keepAlive_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::unordered_map<std::string, Entry> byEnds_;
  std::thread watcher_;
};

}  // namespace qvserver
