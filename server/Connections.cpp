/*
 * Lists the process's connected sockets by walking its own descriptor table, keeping those whose
 * local end is the server's port. The descriptors are only borrowed: nothing here duplicates or
 * closes them.
 */
#include "server/Connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <filesystem>

namespace qvserver {

std::optional<ClientSocket> socketEnds(int fd) {
  sockaddr_storage peer{}, local{};
  socklen_t peerLen = sizeof peer, localLen = sizeof local;
  // getpeername fails for files, pipes and listening sockets, so those give nullopt.
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0)
    return std::nullopt;
  const auto text = [](const sockaddr_storage& a, std::string& address, int& port) {
    char buf[INET6_ADDRSTRLEN] = {0};
    if (a.ss_family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&a)->sin_addr, buf, sizeof buf);
      port = ntohs(reinterpret_cast<const sockaddr_in*>(&a)->sin_port);
    } else if (a.ss_family == AF_INET6) {
      // On a dual-stack socket an IPv4 client comes here and its text starts with ::ffff:.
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
  // If the directory cannot be opened, ec takes the error and the list is empty.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    const std::string name = entry.path().filename().string();
    if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
    auto s = socketEnds(fd);
    // Drops outgoing connections: with serverPort 8080, a socket from local port 51514 to a
    // database on 5432 is skipped.
    if (s && s->localPort == serverPort) out.push_back(std::move(*s));
  }
  return out;
}

}  // namespace qvserver
