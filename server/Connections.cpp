#include "server/Connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace qvserver {

namespace connectionsdetail {

std::string key(const std::string& address, int port) { return address + " " + std::to_string(port); }

// A line on the server's log for a connection cut, in the form of the request lines.
void logCut(const ClientSocket& s) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
  const std::string line = std::string(when) + " - " + s.address + " cut: no whole request in time\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace connectionsdetail

std::optional<ClientSocket> socketEnds(int fd) {
  sockaddr_storage peer{}, local{};
  socklen_t peerLen = sizeof peer, localLen = sizeof local;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0)
    return std::nullopt;
  const auto text = [](const sockaddr_storage& a, std::string& address, int& port) {
    char buf[INET6_ADDRSTRLEN] = {0};
    if (a.ss_family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&a)->sin_addr, buf, sizeof buf);
      port = ntohs(reinterpret_cast<const sockaddr_in*>(&a)->sin_port);
    } else if (a.ss_family == AF_INET6) {
      inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&a)->sin6_addr, buf, sizeof buf);
      port = ntohs(reinterpret_cast<const sockaddr_in6*>(&a)->sin6_port);
    } else {
      return false;
    }
    address = buf;
    return true;
  };
  ClientSocket s;
  s.fd = fd;
  if (!text(peer, s.address, s.port) || !text(local, s.localAddress, s.localPort)) return std::nullopt;
  return s;
}

std::vector<ClientSocket> clientSockets(int serverPort) {
  std::vector<ClientSocket> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    const std::string name = entry.path().filename().string();
    if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
    auto s = socketEnds(fd);
    if (s && s->localPort == serverPort) out.push_back(std::move(*s));
  }
  return out;
}

RequestDeadlines::RequestDeadlines(std::chrono::seconds requestTime, std::chrono::seconds keepAlive)
    : requestTime_(requestTime), keepAlive_(keepAlive), watcher_([this] { watch(); }) {}

RequestDeadlines::~RequestDeadlines() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  watcher_.join();
}

void RequestDeadlines::taken(const ClientSocket& s) {
  std::lock_guard lock(mutex_);
  byEnds_[connectionsdetail::key(s.address, s.port)] = Entry{s, Clock::now() + requestTime_};
}

void RequestDeadlines::headersRead(const std::string& address, int port, std::uint64_t bodyBytes) {
  set(address, port, Clock::now() + requestTime_ + std::chrono::seconds(bodyBytes / kSlowestBodyBytesPerSecond));
}

void RequestDeadlines::serving(const std::string& address, int port) { set(address, port, std::nullopt); }

void RequestDeadlines::answered(const std::string& address, int port) {
  set(address, port, Clock::now() + keepAlive_ + requestTime_);
}

void RequestDeadlines::set(const std::string& address, int port, std::optional<Clock::time_point> deadline) {
  std::lock_guard lock(mutex_);
  auto it = byEnds_.find(connectionsdetail::key(address, port));
  if (it != byEnds_.end()) it->second.deadline = deadline;
}

// Looks a few times a second. A connection is shut only while its descriptor still has the same two
// ends: a descriptor closed and reused for anything else is left alone, and its entry forgotten.
void RequestDeadlines::watch() {
  auto lastSweep = Clock::now();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::milliseconds(100));
    const auto now = Clock::now();
    const bool sweep = now - lastSweep > std::chrono::seconds(5);
    if (sweep) lastSweep = now;
    for (auto it = byEnds_.begin(); it != byEnds_.end();) {
      const Entry& e = it->second;
      const bool due = e.deadline && *e.deadline <= now;
      if (!due && !sweep) {
        ++it;
        continue;
      }
      auto ends = socketEnds(e.socket.fd);
      const bool same = ends && ends->address == e.socket.address && ends->port == e.socket.port &&
                        ends->localPort == e.socket.localPort;
      if (same && !due) {
        ++it;
        continue;
      }
      if (same) {
        ::shutdown(e.socket.fd, SHUT_RDWR);
        connectionsdetail::logCut(e.socket);
      }
      it = byEnds_.erase(it);
    }
  }
}

}  // namespace qvserver
