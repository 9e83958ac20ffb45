#include "server/HttpServers.h"

#include "server/Connections.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <string>
#include <vector>

namespace qvserver {

namespace httpdetail {

using Clock = std::chrono::steady_clock;

// Whether `fd` becomes ready for `events` within `timeout`; a signal does not cut the wait short.
bool ready(int fd, short events, std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  for (;;) {
    pollfd p{fd, events, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    const int n = poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

std::chrono::milliseconds millis(time_t sec, time_t usec) {
  return std::chrono::seconds(sec) + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(usec));
}

// The server's side of a TLS handshake, each wait on the client bounded by `timeout` (the whole
// handshake by the request deadline, which shuts the socket).
bool acceptTls(SSL* ssl, int fd, std::chrono::milliseconds timeout) {
  for (;;) {
    const int r = SSL_accept(ssl);
    if (r == 1) return true;
    const int e = SSL_get_error(ssl, r);
    const short events = e == SSL_ERROR_WANT_READ ? POLLIN : e == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
    if (events == 0 || !ready(fd, events, timeout)) return false;
  }
}

// A blocking call on the socket (the TLS library's reads and writes) gives up after the time-out.
void limitBlockingCalls(int fd, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout) {
  for (auto [option, t] : {std::pair{SO_RCVTIMEO, readTimeout}, std::pair{SO_SNDTIMEO, writeTimeout}}) {
    timeval tv{static_cast<time_t>(t.count() / 1000), static_cast<suseconds_t>(t.count() % 1000 * 1000)};
    setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
  }
}

class ConnectionStream : public httplib::Stream, public OwnAnswerStream {
 public:
  // `ssl`: the connection's TLS session, or null for plain HTTP.
  ConnectionStream(int fd, SSL* ssl, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
      : fd_(fd), ssl_(ssl), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {
    if (auto ends = socketEnds(fd)) ends_ = std::move(*ends);
  }

  bool is_readable() const override { return readAhead() || ready(fd_, POLLIN, readTimeout_); }
  bool is_writable() const override { return ready(fd_, POLLOUT, writeTimeout_); }

  ssize_t read(char* ptr, size_t size) override {
    if (readPos_ == readLen_) {
      // Whatever was written goes out before waiting on the peer, which may be waiting for it
      // (an interim "100 Continue").
      if (!flush()) return -1;
      if (size >= sizeof buffer_) return receive(ptr, size);
      const ssize_t n = receive(buffer_, sizeof buffer_);
      if (n <= 0) return n;
      readPos_ = 0;
      readLen_ = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, readLen_ - readPos_);
    std::memcpy(ptr, buffer_ + readPos_, n);
    readPos_ += n;
    return static_cast<ssize_t>(n);
  }

  // What the library writes; dropped once the handler has sent the request's answer itself.
  ssize_t write(const char* ptr, size_t size) override {
    if (own) return static_cast<ssize_t>(size);
    return writeThrough(ptr, size);
  }
  bool sendThrough(const char* ptr, std::size_t size) override { return writeThrough(ptr, size) >= 0 && flush(); }

  // Small pieces wait for the rest of the answer; a large one (a long body) goes out at once with
  // what waits before it, in one call and without being copied.
  ssize_t writeThrough(const char* ptr, size_t size) {
    if (pending_.size() + size <= kGathered) {
      pending_.append(ptr, size);
      return static_cast<ssize_t>(size);
    }
    if (ssl_) return flush() && sendTls(ptr, size) ? static_cast<ssize_t>(size) : -1;
    for (;;) {
      iovec v[2] = {{pending_.data() + pendingSent_, pending_.size() - pendingSent_},
                    {const_cast<char*>(ptr), size}};
      msghdr m{};
      m.msg_iov = pendingSent_ < pending_.size() ? v : v + 1;
      m.msg_iovlen = pendingSent_ < pending_.size() ? 2 : 1;
      const ssize_t n = sendmsg(fd_, &m, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) {
        if (errno == EINTR) continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && ready(fd_, POLLOUT, writeTimeout_)) continue;
        return -1;
      }
      const std::size_t fromPending = std::min(static_cast<std::size_t>(n), pending_.size() - pendingSent_);
      pendingSent_ += fromPending;
      if (pendingSent_ == pending_.size() && static_cast<std::size_t>(n) > fromPending) {
        pending_.clear();
        pendingSent_ = 0;
        return n - static_cast<ssize_t>(fromPending);
      }
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = ends_.address;
    port = ends_.port;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = ends_.localAddress;
    port = ends_.localPort;
  }
  socket_t socket() const override { return fd_; }

  // Sends what was written and waits; false when the peer cannot take it in time.
  bool flush() {
    if (ssl_) {
      const bool sent = sendTls(pending_.data() + pendingSent_, pending_.size() - pendingSent_);
      pending_.clear();
      pendingSent_ = 0;
      return sent;
    }
    while (pendingSent_ < pending_.size()) {
      const ssize_t n =
          send(fd_, pending_.data() + pendingSent_, pending_.size() - pendingSent_, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n >= 0) {
        pendingSent_ += static_cast<std::size_t>(n);
      } else if (errno != EINTR && !((errno == EAGAIN || errno == EWOULDBLOCK) && ready(fd_, POLLOUT, writeTimeout_))) {
        return false;
      }
    }
    pending_.clear();
    pendingSent_ = 0;
    return true;
  }

  // Waits up to `keepAlive` for the next request, looking every few milliseconds whether the server
  // is stopping; a request already read ahead needs no wait.
  bool nextRequest(std::chrono::seconds keepAlive, const std::atomic<socket_t>& serverSocket) const {
    if (readAhead()) return true;
    const auto until = Clock::now() + keepAlive;
    while (serverSocket != INVALID_SOCKET) {
      if (ready(fd_, POLLIN, std::chrono::milliseconds(10))) return true;
      if (Clock::now() >= until) return false;
    }
    return false;
  }

 private:
  static constexpr std::size_t kGathered = 64 * 1024;

  // Bytes of the request already here: in our buffer, or decrypted and waiting in the TLS session.
  bool readAhead() const { return readPos_ < readLen_ || (ssl_ && SSL_pending(ssl_) > 0); }

  // A read that waits only when nothing has arrived: the request's bytes usually have.
  ssize_t receive(char* ptr, std::size_t size) {
    if (ssl_) return receiveTls(ptr, size);
    for (;;) {
      const ssize_t n = recv(fd_, ptr, size, MSG_DONTWAIT);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && ready(fd_, POLLIN, readTimeout_)) continue;
      return -1;
    }
  }

  ssize_t receiveTls(char* ptr, std::size_t size) {
    for (;;) {
      if (SSL_pending(ssl_) == 0 && !ready(fd_, POLLIN, readTimeout_)) return -1;
      const int n = SSL_read(ssl_, ptr, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
      if (n > 0) return n;
      const int e = SSL_get_error(ssl_, n);
      if (e == SSL_ERROR_ZERO_RETURN) return 0;
      // A record that was not data (a key update) or a read the socket's time-out cut: wait again.
      if (e == SSL_ERROR_WANT_READ || (e == SSL_ERROR_SYSCALL && errno == EINTR)) continue;
      return -1;
    }
  }

  // Everything, in records of the TLS library's size; false when the peer cannot take it in time.
  bool sendTls(const char* ptr, std::size_t size) {
    while (size > 0) {
      const int n = SSL_write(ssl_, ptr, static_cast<int>(std::min<std::size_t>(size, INT_MAX / 2)));
      if (n > 0) {
        ptr += n;
        size -= static_cast<std::size_t>(n);
        continue;
      }
      const int e = SSL_get_error(ssl_, n);
      if (e == SSL_ERROR_WANT_WRITE && ready(fd_, POLLOUT, writeTimeout_)) continue;
      if (e == SSL_ERROR_SYSCALL && errno == EINTR) continue;
      return false;
    }
    return true;
  }

  int fd_;
  SSL* ssl_;
  std::chrono::milliseconds readTimeout_, writeTimeout_;
  ClientSocket ends_;
  char buffer_[4096];
  std::size_t readPos_ = 0, readLen_ = 0;
  std::string pending_;
  std::size_t pendingSent_ = 0;
};

thread_local std::function<bool()> current;
thread_local OwnAnswerStream* currentStream = nullptr;
thread_local std::vector<std::function<void()>> waiting;

// What waited for the answer; each runs, whatever another one does.
void runAfterAnswer() {
  while (!waiting.empty()) {
    auto fns = std::move(waiting);
    waiting.clear();
    for (auto& fn : fns) {
      try {
        fn();
      } catch (...) {
      }
    }
  }
}

}  // namespace httpdetail

void flushAnswer() {
  if (!httpdetail::current) return;
  httpdetail::current();
  httpdetail::runAfterAnswer();
}

AnswerScope::AnswerScope(std::function<bool()> flush, httpdetail::OwnAnswerStream* own) {
  httpdetail::current = std::move(flush);
  httpdetail::currentStream = own;
}

AnswerScope::~AnswerScope() {
  httpdetail::current = nullptr;
  httpdetail::currentStream = nullptr;
  httpdetail::runAfterAnswer();
}

void AnswerScope::answered() { httpdetail::runAfterAnswer(); }

bool afterAnswer(std::function<void()> fn) {
  if (!httpdetail::current) return false;
  httpdetail::waiting.push_back(std::move(fn));
  return true;
}

StreamedAnswer::StreamedAnswer(const httplib::Response& res) {
  auto* s = httpdetail::currentStream;
  if (!s || s->own) throw std::runtime_error("no answer of a request to send");
  std::string head = "HTTP/1.1 " + std::to_string(res.status) + (res.status == 200 ? " OK" : " ") + "\r\n";
  for (const auto& [name, value] : res.headers) {
    if (name == "Content-Length" || name == "Transfer-Encoding" || name == "Connection") continue;
    head += name + ": " + value + "\r\n";
  }
  head += s->last ? "Connection: close\r\n" : "";
  head += "Transfer-Encoding: chunked\r\n\r\n";
  s->own = true;
  s->ownEnded = false;
  if (!s->sendThrough(head.data(), head.size())) throw std::runtime_error("answer not sent");
}

bool StreamedAnswer::write(const char* data, std::size_t size) {
  auto* s = httpdetail::currentStream;
  if (!s || !s->own || s->ownEnded) return false;
  if (size == 0) return true;  // an empty piece would end the answer
  // The piece's length line and its end go with it, in one send.
  std::string piece(24 + size, '\0');
  const int n = std::snprintf(piece.data(), 24, "%zx\r\n", size);
  piece.resize(static_cast<std::size_t>(n));
  piece.append(data, size);
  piece += "\r\n";
  return s->sendThrough(piece.data(), piece.size());
}

bool StreamedAnswer::end() {
  auto* s = httpdetail::currentStream;
  if (!s || !s->own || s->ownEnded) return false;
  s->ownEnded = true;
  return s->sendThrough("0\r\n\r\n", 5);
}

template <class Base>
bool GatheringServer<Base>::serveConnection(socket_t sock, SSL* ssl) {
  httpdetail::ConnectionStream strm(sock, ssl, httpdetail::millis(this->read_timeout_sec_, this->read_timeout_usec_),
                                     httpdetail::millis(this->write_timeout_sec_, this->write_timeout_usec_));
  AnswerScope scope([&strm] { return strm.flush(); }, &strm);
  const auto tls = [ssl](httplib::Request& req) { req.ssl = ssl; };
  bool ret = false;
  for (std::size_t left = this->keep_alive_max_count_; left > 0; --left) {
    if (!strm.nextRequest(std::chrono::seconds(this->keep_alive_timeout_sec_), this->svr_sock_)) break;
    bool closed = false;
    strm.last = left == 1;
    ret = this->process_request(strm, left == 1, closed, tls);
    // An answer the handler sent itself and did not end was cut: the connection closes, so its
    // client sees it cut and never takes what came for the whole of it.
    if (!strm.answeredWhole()) ret = false;
    // An answer the library gave up on midway (a refusal that closes the connection) is still
    // sent as far as it was written.
    if (!strm.flush()) ret = false;
    scope.answered();
    if (!ret || closed) break;
  }
  return ret;
}

template class GatheringServer<httplib::Server>;
template class GatheringServer<httplib::SSLServer>;

namespace httpdetail {

// The admission's answer for the connection, and its release when the scope ends.
class Admitted {
 public:
  Admitted(const ConnectionAdmission& a, socket_t sock) : a_(a), sock_(sock), ok_(!a.admit || a.admit(sock)) {}
  ~Admitted() {
    if (ok_ && a_.release) a_.release(sock_);
  }
  Admitted(const Admitted&) = delete;
  Admitted& operator=(const Admitted&) = delete;
  bool ok() const { return ok_; }

 private:
  const ConnectionAdmission& a_;
  socket_t sock_;
  bool ok_;
};

}  // namespace httpdetail

bool PlainHttpServer::process_and_close_socket(socket_t sock) {
  bool ret = false;
  if (const httpdetail::Admitted admitted(admission, sock); admitted.ok()) ret = serveConnection(sock, nullptr);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ret;
}

bool TlsHttpServer::process_and_close_socket(socket_t sock) {
  bool ret = false;
  if (const httpdetail::Admitted admitted(admission, sock); admitted.ok()) {
    const auto readTimeout = httpdetail::millis(read_timeout_sec_, read_timeout_usec_);
    httpdetail::limitBlockingCalls(sock, readTimeout, httpdetail::millis(write_timeout_sec_, write_timeout_usec_));
    SSL_CTX* ctx = ssl_context();
    if (SSL* ssl = ctx ? SSL_new(ctx) : nullptr) {
      if (SSL_set_fd(ssl, sock) == 1 && httpdetail::acceptTls(ssl, sock, readTimeout)) {
        ret = serveConnection(sock, ssl);
        // The close notice, for a client that waits on it; nothing is read back.
        if (ret) SSL_shutdown(ssl);
      }
      SSL_free(ssl);
    }
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ret;
}

}  // namespace qvserver
