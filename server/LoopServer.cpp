#include "server/LoopServer.h"

#include "server/HttpForms.h"
#include "server/HttpServers.h"
#include "server/RequestTimes.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qvserver {

namespace loopdetail {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

// Headers past this without their end are no request the program sends.
constexpr std::size_t kMaxHead = 64 * 1024;
// An answer goes out in pieces of this size, each waited for: the memory a request holds.
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::size_t kReadChunk = 8 * 1024;

// The PROXY protocol v2 header's first bytes (haproxy's PROXY protocol, version 2, section 2.2), then
// its version and command, family and protocol, and the length of what follows.
const std::string kProxySignature("\r\n\r\n\0\r\nQUIT\n", 12);
constexpr std::size_t kProxyHead = 16;
// The addresses of TCP over IPv6 are the longest (36 bytes); what a balancer adds past them (its
// TLVs) is read and let go, up to this.
constexpr std::size_t kProxyMostAfterHead = 4096;

// Whether the text begins as a PROXY header does (as far as it goes).
bool proxyPrefix(const std::string& b) {
  const std::size_t n = std::min(b.size(), kProxySignature.size());
  return n > 0 && b.compare(0, n, kProxySignature, 0, n) == 0;
}

void logCut(const std::string& address) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
  const std::string line = std::string(when) + " - " + address + " cut: no whole request in time\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace loopdetail

using namespace loopdetail;

struct LoopServer::Core {
  class Connection;

  LoopServer& server;
  LoopLimits limits;
  std::optional<asio::ssl::context> tls;
  bool valid = true;

  // One event loop per thread; a connection lives on one of them for its whole life. The first takes
  // the connections and holds those of the addresses in good standing (`favoured`) alone; the others
  // hold every other connection, in turn.
  std::vector<std::unique_ptr<asio::io_context>> loops;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keep;
  std::optional<tcp::acceptor> acceptor;
  std::size_t next = 0;
  asio::thread_pool workers;
  // One per lane, with its requests taken and not yet answered and its 503. A lane holds its workers'
  // requests and `queue` more: counted from when a request is taken in, not from when a worker
  // takes it, so a burst that comes before the idle workers wake still finds every place.
  struct LaneWork {
    std::unique_ptr<asio::thread_pool> workers;
    int held = 0;
    int places = 0;
    std::string busy;
    // A lane served across addresses in turn: each address's requests in arrival order, and the
    // addresses with some waiting in the order their turn comes.
    int perAddress = 0;
    struct Waiting {
      std::shared_ptr<Connection> c;
      std::function<void()> work;
    };
    std::unordered_map<std::string, std::deque<Waiting>> waiting;
    std::deque<std::string> turn;
    // By standing, with the workers that serve any address and those kept for good standing: the
    // requests on workers, per address too, and the turns that found no worker they may take, each
    // taken up again as a request ends.
    std::function<std::vector<int>(const std::deque<std::string>&)> standings;
    int workersAny = 0;
    int onWorkers = 0;
    std::unordered_map<std::string, int> running;
    int deferred = 0;
    // The answer to an address past its own places in the lane (its `perAddress`, or the last place
    // it gives to an address that waits less): its budget, not the server's shortage, so 429.
    std::string own;
  };
  std::vector<LaneWork> lanes;

  std::mutex mutex;
  bool stopping = false;
  bool serving = false;
  std::unordered_map<std::string, int> perAddress;
  std::set<std::string> balancers;
  std::unordered_map<Connection*, std::weak_ptr<Connection>> open;
  std::condition_variable idle;
  int busy = 0;  // requests on the workers

  Core(LoopServer& s, LoopLimits l)
      : server(s),
        limits(l),
        workers(static_cast<std::size_t>(std::max(1, l.workers))) {
    for (const auto& lane : l.lanes) {
      const std::string body = nlohmann::json{{"erro", lane.busy}}.dump();
      const int workers = std::max(1, lane.workers) + std::max(0, lane.reserve);
      const auto answer = [&](const char* status) {
        return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/json; charset=utf-8\r\n"
               "Retry-After: 5\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      };
      LaneWork w;
      w.workers = std::make_unique<asio::thread_pool>(static_cast<std::size_t>(workers));
      // The reserve's workers take from the same places: they add none.
      w.places = std::max(1, lane.workers) + lane.queue;
      w.busy = answer("503 Service Unavailable");
      w.perAddress = lane.perAddress;
      w.own = answer("429 Too Many Requests");
      w.standings = lane.standings;
      w.workersAny = std::max(1, lane.workers);
      lanes.push_back(std::move(w));
    }
    for (const auto& b : l.balancers) {
      error_code ec;
      const auto a = asio::ip::make_address(b, ec);
      balancers.insert(ec ? b : a.to_string());
    }
    const unsigned n = 1 + std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u);
    for (unsigned i = 0; i < n; ++i) {
      loops.push_back(std::make_unique<asio::io_context>(1));
      keep.push_back(asio::make_work_guard(*loops.back()));
    }
  }

  void accept();
  void served(const std::shared_ptr<Connection>& c, std::string request);
  void takeTurn(int lane);
  // Counts a connection against its client address: false (nothing counted) past `perAddress`.
  bool admit(const std::string& address);
  void release(Connection* c, const std::string& address, bool counted);
};

// One client's connection, on its loop's thread alone (the workers post to it).
class LoopServer::Core::Connection : public std::enable_shared_from_this<LoopServer::Core::Connection> {
 public:
  // `counted`: against its address already; a balancer's connection is counted once its header
  // names the client.
  Connection(Core& core, asio::io_context& loop, tcp::socket socket, std::string address, int port, bool counted)
      : core_(core), loop_(loop), timer_(loop), address_(std::move(address)), port_(port), counted_(counted) {
    error_code ec;
    local_ = socket.local_endpoint(ec);
    socket.set_option(tcp::no_delay(true), ec);
    if (core.tls) tls_.emplace(std::move(socket), *core.tls);
    else plain_.emplace(std::move(socket));
  }
  ~Connection() { core_.release(this, address_, counted_); }

  asio::io_context& loop() { return loop_; }
  const std::string& address() const { return address_; }
  int port() const { return port_; }
  std::string localAddress() const { return local_.address().to_string(); }
  int localPort() const { return local_.port(); }
  int fd() { return static_cast<int>(lowest().native_handle()); }
  SSL* ssl() { return tls_ ? tls_->native_handle() : nullptr; }

  // A new connection has `keepAlive` for its first request to start, as a kept-alive one.
  void start() {
    deadline_ = Clock::now() + core_.limits.requestTimeout;
    idle_ = true;
    if (!counted_) return readProxyHeader();
    begin();
  }

 private:
  // A balancer's connection: its header, read exactly (the TLS handshake that follows is the
  // stream's own), then the client it names.
  void readProxyHeader() {
    armSilence(core_.limits.readTimeout);
    proxy_.assign(kProxyHead, '\0');
    asio::async_read(lowest(), asio::buffer(proxy_), [self = shared_from_this()](const error_code& ec, std::size_t) {
      if (ec || self->closed_) return self->close();
      const auto& h = self->proxy_;
      const std::size_t length = static_cast<unsigned char>(h[14]) << 8 | static_cast<unsigned char>(h[15]);
      if (h.compare(0, kProxySignature.size(), kProxySignature) != 0 || (static_cast<unsigned char>(h[12]) >> 4) != 2 ||
          length > kProxyMostAfterHead)
        return self->close();
      self->proxy_.resize(kProxyHead + length);
      asio::async_read(self->lowest(), asio::buffer(self->proxy_.data() + kProxyHead, length),
                       [self](const error_code& ec2, std::size_t) {
                         if (ec2 || self->closed_) return self->close();
                         self->proxied();
                       });
    });
  }

  // The client's address of the header: a PROXY command's TCP source (IPv4 or IPv6); a LOCAL one (the
  // balancer's own checks) keeps the balancer's. Counted against it from here.
  void proxied() {
    const auto* h = reinterpret_cast<const unsigned char*>(proxy_.data());
    const std::size_t length = proxy_.size() - kProxyHead;
    const int command = h[12] & 0x0F, family = h[13];
    std::string address = address_;
    if (command == 1) {
      if (family == 0x11 && length >= 12) {
        asio::ip::address_v4::bytes_type b;
        std::copy(h + kProxyHead, h + kProxyHead + 4, b.begin());
        address = asio::ip::make_address_v4(b).to_string();
      } else if (family == 0x21 && length >= 36) {
        asio::ip::address_v6::bytes_type b;
        std::copy(h + kProxyHead, h + kProxyHead + 16, b.begin());
        const auto v6 = asio::ip::make_address_v6(b);
        address = v6.is_v4_mapped() ? asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string() : v6.to_string();
      } else if (family != 0x00) {  // an unspecified one names no client: the balancer's address stays
        return close();
      }
    } else if (command != 0) {
      return close();
    }
    proxy_.clear();
    proxy_.shrink_to_fit();
    disarm();
    if (!core_.admit(address)) return close();
    address_ = std::move(address);
    counted_ = true;
    begin();
  }

  void begin() {
    if (!tls_) return readRequest();
    armSilence(core_.limits.readTimeout);
    tls_->async_handshake(asio::ssl::stream_base::server, [self = shared_from_this()](const error_code& ec) {
      if (ec) return self->close();
      self->readRequest();
    });
  }

 public:

  // From a worker: sends `piece` and answers once it went out (false: it could not).
  std::future<bool> send(std::string piece) {
    auto done = std::make_shared<std::promise<bool>>();
    auto f = done->get_future();
    asio::post(loop_, [self = shared_from_this(), piece = std::move(piece), done]() mutable {
      self->write(std::move(piece), [done](bool ok) { done->set_value(ok); });
    });
    return f;
  }

  // From a worker: the answer is out; the next request may come, or the connection ends.
  void answered(bool close) {
    asio::post(loop_, [self = shared_from_this(), close] {
      self->serving_ = false;
      if (close || self->closed_) return self->finish();
      self->idle_ = true;
      self->deadline_ = Clock::now() + self->core_.limits.keepAlive + self->core_.limits.requestTimeout;
      self->readRequest();
    });
  }

  // Ends the connection at once (the server stopping, a cut, a failed read or write).
  void close() {
    if (closed_) return;
    closed_ = true;
    error_code ec;
    timer_.cancel();
    lowest().shutdown(tcp::socket::shutdown_both, ec);
    lowest().close(ec);
  }

 private:
  tcp::socket& lowest() { return tls_ ? tls_->next_layer() : *plain_; }

  template <class Fn>
  void readSome(Fn fn) {
    if (!chunk_) chunk_ = std::make_unique<char[]>(kReadChunk);
    auto b = asio::buffer(chunk_.get(), kReadChunk);
    if (tls_) tls_->async_read_some(b, std::move(fn));
    else plain_->async_read_some(b, std::move(fn));
  }

  // The silence allowed from now, within the request's deadline: whichever comes first ends the
  // connection (the deadline with a line on the log).
  void armSilence(std::chrono::seconds silence, bool withDeadline = true) {
    const auto now = Clock::now();
    const bool byDeadline = withDeadline && deadline_ <= now + silence;
    timer_.expires_at(byDeadline ? deadline_ : now + silence);
    timer_.async_wait([self = shared_from_this(), byDeadline, gen = ++timerGen_](const error_code& ec) {
      if (ec || gen != self->timerGen_ || self->closed_) return;
      if (byDeadline) logCut(self->address_);
      self->close();
    });
  }
  void disarm() {
    ++timerGen_;
    timer_.cancel();
  }

  // Reads until a whole request is in, then hands it to a worker.
  void readRequest() {
    if (closed_) return;
    // A PROXY header from an address that is no balancer of this server names no client: refused.
    const bool proxy = !tls_ && proxyPrefix(buffer_);
    if (proxy && buffer_.size() >= 5) return refuseProxy();
    if (!proxy && complete()) return dispatch();
    // The interim answer's write goes on reading once it is out.
    if (continuing_) return;
    if (buffer_.size() > kMaxHead && !head_) return refuseHead();
    // An idle kept-alive connection waits `keepAlive` for the next request to start.
    armSilence(idle_ && buffer_.empty() ? core_.limits.keepAlive : core_.limits.readTimeout);
    readSome([self = shared_from_this()](const error_code& ec, std::size_t n) {
      if (ec || self->closed_) return self->close();
      self->buffer_.append(self->chunk_.get(), n);
      self->idle_ = false;
      // A connection that reads nothing more gives its buffer back.
      self->readRequest();
    });
  }

  void refuseProxy() {
    static const std::string kBody = R"({"erro":"cabeçalho PROXY de um endereço que não é balanceador deste servidor"})";
    static const std::string kAnswer = "HTTP/1.1 400 Bad Request\r\nContent-Type: application/json; charset=utf-8\r\n"
                                       "Content-Length: " + std::to_string(kBody.size()) +
                                       "\r\nConnection: close\r\n\r\n" + kBody;
    refuse(kAnswer);
  }

  // Headers past the limit without their end: the client is told so (RFC 6585, 431) before the
  // connection is shut, rather than left without an answer.
  void refuseHead() {
    static const std::string kBody = R"({"erro":"os cabeçalhos da requisição passam de 64 KiB"})";
    static const std::string kAnswer = "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: application/json; "
                                       "charset=utf-8\r\nContent-Length: " + std::to_string(kBody.size()) +
                                       "\r\nConnection: close\r\n\r\n" + kBody;
    refuse(kAnswer);
  }

 public:
  // A whole request its lane has no room for: answered at once (503, or 429 past its address's own
  // places, with when to come back), and
  // the connection shut, instead of waiting longer than its client would.
  void refuseBusy(const std::string& answer) {
    serving_ = false;
    refuse(answer);
  }

 private:
  void refuse(const std::string& answer) {
    buffer_.clear();
    write(answer, [self = shared_from_this()](bool ok) {
      if (!ok) return self->close();
      if (self->tls_) return self->finish();
      // The rest of what the client sends is read and let go for a moment: a connection shut with
      // bytes unread is reset, and the reset would take the answer with it.
      error_code ec;
      self->lowest().shutdown(tcp::socket::shutdown_send, ec);
      self->deadline_ = Clock::now() + std::chrono::seconds(1);
      self->drain();
    });
  }
  void drain() {
    if (closed_) return;
    armSilence(std::chrono::seconds(1));
    readSome([self = shared_from_this()](const error_code& ec, std::size_t) {
      if (ec || self->closed_) return self->close();
      self->drain();
    });
  }

  // Whether the buffer holds a whole request; on the way, the headers' end found and the body's
  // deadline set, and the interim answer sent to a client that waits for it.
  bool complete() {
    if (!head_) {
      const std::size_t from = scanned_ >= 3 ? scanned_ - 3 : 0;
      std::size_t end = buffer_.find("\r\n\r\n", from);
      if (end != std::string::npos) {
        end += 4;
      } else if ((end = buffer_.find("\n\n", from)) != std::string::npos) {
        end += 2;
      } else {
        scanned_ = buffer_.size();
        return false;
      }
      head_ = readRequestHead(buffer_, end, core_.limits.maxBody);
      scanned_ = 0;
      if (head_->body > 0)
        deadline_ = Clock::now() + core_.limits.requestTimeout +
                    std::chrono::seconds(head_->body / core_.limits.slowestBodyBytesPerSecond);
      if (head_->expectContinue && buffer_.size() < head_->end + head_->body) {
        static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        continuing_ = true;
        write(kContinue, [self = shared_from_this()](bool ok) {
          self->continuing_ = false;
          if (!ok) return self->close();
          self->readRequest();
        });
        return false;
      }
    }
    return buffer_.size() >= head_->end + head_->body;
  }

  void dispatch() {
    disarm();
    serving_ = true;
    std::string request = std::move(head_->withoutExpect);
    request.append(buffer_, head_->end, head_->body);
    buffer_.erase(0, head_->end + head_->body);
    head_.reset();
    if (buffer_.empty()) {
      buffer_.shrink_to_fit();
      chunk_.reset();
    }
    core_.served(shared_from_this(), std::move(request));
  }

  void write(std::string piece, std::function<void(bool)> done) {
    if (closed_) return done(false);
    auto data = std::make_shared<std::string>(std::move(piece));
    // Only the write's own silence counts, never the request's deadline.
    armSilence(core_.limits.readTimeout, false);
    auto handler = [self = shared_from_this(), data, done = std::move(done)](const error_code& ec, std::size_t) {
      self->disarm();
      if (ec) self->close();
      done(!ec && !self->closed_);
    };
    if (tls_) asio::async_write(*tls_, asio::buffer(*data), std::move(handler));
    else asio::async_write(*plain_, asio::buffer(*data), std::move(handler));
  }

  // The end after an answer that closes or a keep-alive past its wait: on TLS the close notice
  // first, for a client that waits on it, bounded by a second.
  void finish() {
    if (closed_ || !tls_) return close();
    deadline_ = Clock::now() + std::chrono::seconds(1);
    armSilence(std::chrono::seconds(1));
    tls_->async_shutdown([self = shared_from_this()](const error_code&) { self->close(); });
  }

  Core& core_;
  asio::io_context& loop_;
  asio::steady_timer timer_;
  std::uint64_t timerGen_ = 0;
  std::optional<asio::ssl::stream<tcp::socket>> tls_;
  std::optional<tcp::socket> plain_;
  std::string address_;
  int port_;
  bool counted_;
  std::string proxy_;
  tcp::endpoint local_;
  Clock::time_point deadline_;
  std::string buffer_;
  std::unique_ptr<char[]> chunk_;
  std::size_t scanned_ = 0;
  std::optional<RequestHead> head_;
  bool idle_ = false, serving_ = false, continuing_ = false, closed_ = false;
};

namespace loopdetail {

// The request as the library reads it, from the bytes the loop gathered; the answer as it writes
// it, sent in pieces through the loop, each waited for.
template <class Connection>
class WorkerStream : public httplib::Stream, public httpdetail::OwnAnswerStream {
 public:
  WorkerStream(std::shared_ptr<Connection> c, std::string request) : c_(std::move(c)), in_(std::move(request)) {}

  bool is_readable() const override { return at_ < in_.size(); }
  bool is_writable() const override { return ok_; }

  ssize_t read(char* ptr, size_t size) override {
    const std::size_t n = std::min(size, in_.size() - at_);
    std::memcpy(ptr, in_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }

  // What the library writes; dropped once the handler has sent the request's answer itself.
  ssize_t write(const char* ptr, size_t size) override {
    if (own) return ok_ ? static_cast<ssize_t>(size) : -1;
    if (!ok_) return -1;
    out_.append(ptr, size);
    if (out_.size() >= kPiece && !flush()) return -1;
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = c_->address();
    port = c_->port();
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = c_->localAddress();
    port = c_->localPort();
  }
  socket_t socket() const override { return c_->fd(); }

  // A piece of an answer the handler streams leaves while the handler makes the next one (reads the
  // next rows of PostgreSQL): the worker waits for a piece only when the one after it is ready, so the
  // loop's writing and the handler's work go on at once, one piece on its way at most (the loop writes
  // one at a time). A client that cannot take a piece is then known at the next one.
  bool sendThrough(const char* ptr, std::size_t size) override {
    if (!ok_) return false;
    out_.append(ptr, size);
    return flush(false);
  }

  // What was written goes out; false once the client cannot take it. With `settle` (the answer's
  // end, or before the worker reads on) it has left when this returns; without it, it is on its way.
  bool flush(bool settle = true) {
    if (!out_.empty() && arrives()) {
      std::string piece;
      piece.swap(out_);
      leaving_ = c_->send(std::move(piece));
    }
    return settle ? arrives() : ok_;
  }

 private:
  // The piece on its way has left (true), or the client could not take it.
  bool arrives() {
    if (leaving_.valid()) {
      try {
        ok_ = leaving_.get() && ok_;
      } catch (const std::future_error&) {
        ok_ = false;
      }
    }
    return ok_;
  }

  std::shared_ptr<Connection> c_;
  std::string in_;
  std::size_t at_ = 0;
  std::string out_;
  std::future<bool> leaving_;
  bool ok_ = true;
};

}  // namespace loopdetail

void LoopServer::Core::accept() {
  acceptor->async_accept(*loops[0], [this](const error_code& ec, tcp::socket accepted) {
    if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
    if (!ec) {
      error_code e;
      const auto peer = accepted.remote_endpoint(e);
      if (!e) {
        std::string address = peer.address().is_v6() && peer.address().to_v6().is_v4_mapped()
                                  ? asio::ip::make_address_v4(asio::ip::v4_mapped, peer.address().to_v6()).to_string()
                                  : peer.address().to_string();
        // An address in good standing stays on the first loop; any other goes to the others in turn (a
        // balancer's, whose clients are known only once its header is read, among them).
        const bool favoured = limits.favoured && !balancers.count(address) && limits.favoured(address);
        auto& loop = favoured || loops.size() == 1 ? *loops[0] : *loops[1 + next++ % (loops.size() - 1)];
        tcp::socket socket(loop);
        if (&loop == loops[0].get()) {
          socket = std::move(accepted);
        } else {
          const auto protocol = peer.protocol();
          const auto fd = accepted.release(e);
          if (!e) socket.assign(protocol, fd, e);
          if (e) return accept();
        }
        // A balancer's connection counts against the client its header names, once read.
        const bool balancer = balancers.count(address) > 0;
        std::shared_ptr<Connection> c;
        const bool admitted = !balancer && admit(address);
        if (balancer || admitted) {
          std::lock_guard lock(mutex);
          if (!stopping) {
            c = std::make_shared<Connection>(*this, loop, std::move(socket), address, peer.port(), !balancer);
            open[c.get()] = c;
          }
        }
        if (c) {
          asio::post(loop, [c] { c->start(); });
        } else {
          if (admitted) release(nullptr, address, true);
          socket.shutdown(tcp::socket::shutdown_both, e);
          socket.close(e);
        }
      }
      return accept();
    }
    // Out of descriptors or the like: a moment's pause instead of a loop that spins.
    auto pause = std::make_shared<asio::steady_timer>(*loops[0], std::chrono::milliseconds(50));
    pause->async_wait([this, pause](const error_code&) {
      if (acceptor->is_open()) accept();
    });
  });
}

bool LoopServer::Core::admit(const std::string& address) {
  std::lock_guard lock(mutex);
  int& held = perAddress[address];
  if (stopping || held >= limits.perAddress) {
    if (held <= 0) perAddress.erase(address);
    return false;
  }
  ++held;
  return true;
}

void LoopServer::Core::release(Connection* c, const std::string& address, bool counted) {
  std::lock_guard lock(mutex);
  if (c) open.erase(c);
  if (!counted) return;
  if (auto it = perAddress.find(address); it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
}

void LoopServer::Core::served(const std::shared_ptr<Connection>& c, std::string request) {
  const std::string_view line(request.data(), std::min(request.find('\n'), request.size()));
  int lane = -1;
  for (std::size_t i = 0; i < limits.lanes.size() && lane < 0; ++i)
    if (limits.lanes[i].picks && limits.lanes[i].picks(line)) lane = static_cast<int>(i);
  bool full = false, ownPlaces = false;
  std::shared_ptr<Connection> dropped;
  {
    std::lock_guard lock(mutex);
    full = lane >= 0 && lanes[lane].held >= lanes[lane].places;
    if (lane >= 0 && lanes[lane].perAddress > 0) {
      auto& l = lanes[lane];
      const auto w = l.waiting.find(c->address());
      const std::size_t mine = w == l.waiting.end() ? 0 : w->second.size();
      if (mine >= static_cast<std::size_t>(l.perAddress)) {
        full = true;
        ownPlaces = true;
      } else if (full) {
        // A full lane: the address that waits most gives its last place to one that waits less, so
        // a flood from many addresses never leaves another without a place.
        auto longest = l.waiting.end();
        for (auto it = l.waiting.begin(); it != l.waiting.end(); ++it)
          if (longest == l.waiting.end() || it->second.size() > longest->second.size()) longest = it;
        if (longest != l.waiting.end() && longest->second.size() > mine + 1) {
          dropped = std::move(longest->second.back().c);
          longest->second.pop_back();
          --l.held;
          --busy;
          full = false;
        }
      }
    }
    if (!full) {
      if (lane >= 0) ++lanes[lane].held;
      ++busy;
    }
  }
  if (dropped) asio::post(dropped->loop(), [dropped, answer = lanes[lane].own] { dropped->refuseBusy(answer); });
  if (full) return c->refuseBusy(ownPlaces ? lanes[lane].own : lanes[lane].busy);
  std::function<void()> work = [this, c, lane, request = std::move(request), posted = std::chrono::steady_clock::now()]() mutable {
    if (limits.timing)
      requestTimes().begin(posted);
    else
      requestTimes() = RequestTimes{};
    WorkerStream<Connection> strm(c, std::move(request));
    bool closed = false, ok = false;
    {
      AnswerScope scope([&strm] { return strm.flush(); }, &strm);
      try {
        bool stop;
        {
          std::lock_guard lock(mutex);
          stop = stopping;
        }
        SSL* ssl = nullptr;
        // The TLS session is the loop's; a handler only reads its peer's certificate.
        ssl = c->ssl();
        strm.last = stop;
        ok = server.process_request(strm, stop, closed, [ssl](httplib::Request& req) { req.ssl = ssl; });
      } catch (...) {
        ok = false;
      }
      // An answer the handler sent itself and did not end was cut: the connection closes.
      if (!strm.answeredWhole()) ok = false;
      if (!strm.flush()) ok = false;
      c->answered(!ok || closed);
    }
    std::lock_guard lock(mutex);
    if (lane >= 0) --lanes[lane].held;
    if (--busy == 0) idle.notify_all();
  };
  if (lane < 0 || lanes[lane].perAddress == 0) return asio::post(lane >= 0 ? *lanes[lane].workers : workers, std::move(work));
  // Queued under its address; each worker that comes takes the next address's first request.
  {
    std::lock_guard lock(mutex);
    auto& waiting = lanes[lane].waiting[c->address()];
    if (waiting.empty()) lanes[lane].turn.push_back(c->address());
    waiting.push_back({c, std::move(work)});
  }
  // One turn for each request taken in; a turn whose request gave its place away finds none.
  asio::post(*lanes[lane].workers, [this, lane] { takeTurn(lane); });
}

// A worker of a lane served by address takes the next request: the first address in turn of the
// lowest standing while a worker for any address is free, else the first in good standing (below 0)
// with none of its own on a worker; with neither, the turn waits for a request of the lane to end.
void LoopServer::Core::takeTurn(int lane) {
  std::function<void()> next;
  std::string address;
  {
    std::lock_guard lock(mutex);
    auto& l = lanes[lane];
    if (l.turn.empty()) return;
    const bool anyFree = l.onWorkers < l.workersAny;
    const std::size_t none = l.turn.size();
    std::size_t best = none, spare = none;
    // Standing below 0 is good (the best there is); a lane without standings has all at 0.
    const std::vector<int> standings = l.standings ? l.standings(l.turn) : std::vector<int>();
    const int least = l.standings ? -1 : 0;
    int lowest = 0;
    for (std::size_t i = 0; i < l.turn.size(); ++i) {
      const int s = l.standings ? standings[i] : 0;
      if (best == none || s < lowest) best = i, lowest = s;
      if (spare == none && s < 0 && !l.running.count(l.turn[i])) spare = i;
      if (lowest == least && (anyFree || spare != none)) break;
    }
    const std::size_t chosen = anyFree ? best : spare;
    if (chosen == none) {
      ++l.deferred;
      return;
    }
    address = std::move(l.turn[chosen]);
    l.turn.erase(l.turn.begin() + static_cast<std::ptrdiff_t>(chosen));
    auto& waiting = l.waiting[address];
    next = std::move(waiting.front().work);
    waiting.pop_front();
    if (waiting.empty()) l.waiting.erase(address);
    else l.turn.push_back(address);
    ++l.onWorkers;
    ++l.running[address];
  }
  next();
  std::lock_guard lock(mutex);
  auto& l = lanes[lane];
  --l.onWorkers;
  if (auto r = l.running.find(address); r != l.running.end() && --r->second == 0) l.running.erase(r);
  if (l.deferred > 0) {
    --l.deferred;
    asio::post(*l.workers, [this, lane] { takeTurn(lane); });
  }
}

LoopServer::LoopServer(LoopLimits limits, const std::string& certificate, const std::string& key,
                       const std::function<void(SSL_CTX*)>& tlsSetup)
    : core_(std::make_unique<Core>(*this, limits)) {
  if (certificate.empty()) return;
  try {
    auto& ctx = core_->tls.emplace(asio::ssl::context::tls_server);
    ctx.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_compression |
                    asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 | asio::ssl::context::single_dh_use);
    ctx.use_certificate_chain_file(certificate);
    ctx.use_private_key_file(key, asio::ssl::context::pem);
    if (tlsSetup) tlsSetup(ctx.native_handle());
  } catch (const std::exception&) {
    core_->valid = false;
  }
}

LoopServer::~LoopServer() {
  stopLoop();
  core_->workers.join();
  for (auto& lane : core_->lanes) lane.workers->join();
  // Whatever a loop still holds goes before the registry it reports to.
  core_->acceptor.reset();
  core_->loops.clear();
}

bool LoopServer::is_valid() const { return core_->valid; }

int LoopServer::listenOn(const std::string& host, int port) {
  try {
    error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) return -1;
    tcp::endpoint where(address, static_cast<unsigned short>(port));
    auto& a = core_->acceptor.emplace(*core_->loops[0]);
    a.open(where.protocol());
    a.set_option(tcp::acceptor::reuse_address(true));
    a.bind(where);
    a.listen(core_->limits.backlog);
    // The library's answers that come from a provider are written while it holds a listening
    // socket (it stops writing them once the server is shutting down).
    svr_sock_ = a.native_handle();
    return a.local_endpoint().port();
  } catch (const std::exception&) {
    core_->acceptor.reset();
    return -1;
  }
}

void LoopServer::serveLoop() {
  {
    std::lock_guard lock(core_->mutex);
    if (core_->stopping || !core_->acceptor) return;
    core_->serving = true;
  }
  asio::post(*core_->loops[0], [this] { core_->accept(); });
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < core_->loops.size(); ++i) threads.emplace_back([this, i] { core_->loops[i]->run(); });
  core_->loops[0]->run();
  for (auto& t : threads) t.join();
}

void LoopServer::stopLoop() {
  std::vector<std::shared_ptr<Core::Connection>> open;
  {
    std::lock_guard lock(core_->mutex);
    if (core_->stopping) return;
    core_->stopping = true;
    svr_sock_ = INVALID_SOCKET;
    for (auto& [p, w] : core_->open)
      if (auto c = w.lock()) open.push_back(std::move(c));
  }
  bool serving;
  {
    std::lock_guard lock(core_->mutex);
    serving = core_->serving;
  }
  if (core_->acceptor && serving) {
    // The acceptor is its loop's: closed there.
    auto closed = std::make_shared<std::promise<void>>();
    asio::post(*core_->loops[0], [this, closed] {
      error_code ec;
      core_->acceptor->close(ec);
      closed->set_value();
    });
    closed->get_future().wait();
  } else if (core_->acceptor) {
    error_code ec;
    core_->acceptor->close(ec);
  }
  for (auto& c : open) asio::post(c->loop(), [c] { c->close(); });
  open.clear();
  // The requests being served end (their writes fail on the closed connections); then the loops
  // run out of work and return.
  {
    std::unique_lock lock(core_->mutex);
    core_->idle.wait(lock, [this] { return core_->busy == 0; });
  }
  core_->keep.clear();
}

}  // namespace qvserver
