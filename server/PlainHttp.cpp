#include "server/PlainHttp.h"

#include "server/Connections.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace qvserver {

namespace plaindetail {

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

class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(int fd, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
      : fd_(fd), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {
    if (auto ends = socketEnds(fd)) ends_ = std::move(*ends);
  }

  bool is_readable() const override { return readPos_ < readLen_ || ready(fd_, POLLIN, readTimeout_); }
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

  // Small pieces wait for the rest of the answer; a large one (a long body) goes out at once with
  // what waits before it, in one call and without being copied.
  ssize_t write(const char* ptr, size_t size) override {
    if (pending_.size() + size <= kGathered) {
      pending_.append(ptr, size);
      return static_cast<ssize_t>(size);
    }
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
    if (readPos_ < readLen_) return true;
    const auto until = Clock::now() + keepAlive;
    while (serverSocket != INVALID_SOCKET) {
      if (ready(fd_, POLLIN, std::chrono::milliseconds(10))) return true;
      if (Clock::now() >= until) return false;
    }
    return false;
  }

 private:
  static constexpr std::size_t kGathered = 64 * 1024;

  // A read that waits only when nothing has arrived: the request's bytes usually have.
  ssize_t receive(char* ptr, std::size_t size) {
    for (;;) {
      const ssize_t n = recv(fd_, ptr, size, MSG_DONTWAIT);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && ready(fd_, POLLIN, readTimeout_)) continue;
      return -1;
    }
  }

  int fd_;
  std::chrono::milliseconds readTimeout_, writeTimeout_;
  ClientSocket ends_;
  char buffer_[4096];
  std::size_t readPos_ = 0, readLen_ = 0;
  std::string pending_;
  std::size_t pendingSent_ = 0;
};

thread_local ConnectionStream* current = nullptr;
thread_local std::vector<std::function<void()>> afterAnswer;

// What waited for the answer; each runs, whatever another one does.
void runAfterAnswer() {
  while (!afterAnswer.empty()) {
    auto fns = std::move(afterAnswer);
    afterAnswer.clear();
    for (auto& fn : fns) {
      try {
        fn();
      } catch (...) {
      }
    }
  }
}

}  // namespace plaindetail

void flushAnswer() {
  if (!plaindetail::current) return;
  plaindetail::current->flush();
  plaindetail::runAfterAnswer();
}

bool afterAnswer(std::function<void()> fn) {
  if (!plaindetail::current) return false;
  plaindetail::afterAnswer.push_back(std::move(fn));
  return true;
}

bool PlainHttpServer::process_and_close_socket(socket_t sock) {
  plaindetail::ConnectionStream strm(sock, plaindetail::millis(read_timeout_sec_, read_timeout_usec_),
                                     plaindetail::millis(write_timeout_sec_, write_timeout_usec_));
  plaindetail::current = &strm;
  struct Forget {
    ~Forget() {
      plaindetail::current = nullptr;
      plaindetail::runAfterAnswer();
    }
  } forget;
  bool ret = false;
  for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
    if (!strm.nextRequest(std::chrono::seconds(keep_alive_timeout_sec_), svr_sock_)) break;
    bool closed = false;
    ret = process_request(strm, left == 1, closed, nullptr);
    // An answer the library gave up on midway (a refusal that closes the connection) is still
    // sent as far as it was written.
    if (!strm.flush()) ret = false;
    plaindetail::runAfterAnswer();
    if (!ret || closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ret;
}

}  // namespace qvserver
