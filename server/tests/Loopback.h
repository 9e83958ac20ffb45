#pragma once
// Raw connections to a server on loopback, from another loopback address where a test needs one
// (what the server counts per client address), with a send that finishes and a bounded read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/Base64.h"

namespace qvtest {

// A connection to the server on 127.0.0.1, from another loopback address when `from` is given.
inline int connectLoopback(int port, const char* from = nullptr) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  if (from) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    if (bind(s, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
      close(s);
      return -1;
    }
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
  if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(s);
    return -1;
  }
  return s;
}

inline void sendAll(int s, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    auto n = send(s, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Reads what arrives until the peer closes, `wait` passes or, when given, `enough` has arrived;
// `closed` tells whether the peer closed.
inline std::string receive(int s, std::chrono::milliseconds wait, bool* closed = nullptr, const char* enough = nullptr) {
  std::string out;
  const auto until = std::chrono::steady_clock::now() + wait;
  if (closed) *closed = false;
  while (std::chrono::steady_clock::now() < until && !(enough && out.find(enough) != std::string::npos)) {
    pollfd p{s, POLLIN, 0};
    const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
    if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
    char buf[4096];
    auto n = recv(s, buf, sizeof buf, 0);
    if (n <= 0) {
      if (closed) *closed = true;
      break;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

// A POST of `body` to `path` (the whole path) of the plain server on 127.0.0.1:`port`, from the
// loopback address `from`, with the credential "user:password" and `headers` (whole lines); the
// status (0: that address cannot be taken, -1: no answer) and the body as JSON.
struct LoopbackAnswer {
  int status = 0;
  nlohmann::json body;
  std::string retryAfter;
  std::string serverTiming;  // where the server says the answer's time went (its `server_timing` setting)
};

// The value of header `name` (as the server writes it) in a raw answer; empty when absent.
inline std::string headerOf(const std::string& answer, const std::string& name) {
  const auto head = answer.substr(0, answer.find("\r\n\r\n"));
  const auto at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  const auto from = at + 4 + name.size();
  return head.substr(from, head.find("\r\n", from) - from);
}
inline LoopbackAnswer postFrom(int port, const std::string& from, const std::string& path, const std::string& body,
                               const std::string& credential, const std::string& headers = {}) {
  const int s = connectLoopback(port, from.c_str());
  if (s < 0) return {};
  sendAll(s, "POST " + path + " HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " + qv::data::base64::Encode(credential) +
                 "\r\n" + headers + "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body);
  const std::string r = receive(s, std::chrono::seconds(30));
  close(s);
  const auto inicio = r.find("\r\n\r\n");
  if (r.size() < 12 || inicio == std::string::npos) return {-1, nlohmann::json()};
  return {std::atoi(r.substr(9, 3).c_str()), nlohmann::json::parse(r.substr(inicio + 4), nullptr, false),
          headerOf(r, "Retry-After"), headerOf(r, "Server-Timing")};
}

// The `k`th of many loopback addresses under 127.`b`.0.0 (all of 127/8 is this machine's), each a
// client of its own to the server.
inline std::string loopbackAddress(int b, std::int64_t k) {
  return "127." + std::to_string(b) + "." + std::to_string(k / 250 % 250 + 1) + "." + std::to_string(k % 250 + 1);
}

}  // namespace qvtest
