#include "server/Sessions.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace qvserver {

const char* const kSessionHeader = "SecaoID";

namespace sessionsdetail {

const std::size_t kMaxSessions = 100000;
const std::chrono::hours kSessionIdle{12};

std::string newSessionId() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("RAND_bytes failed");
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

}  // namespace sessionsdetail

std::string Sessions::touch(const std::string& id) {
  using namespace sessionsdetail;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  while (!order_.empty() && (now - order_.front().used > kSessionIdle || order_.size() >= kMaxSessions)) {
    byId_.erase(order_.front().id);
    order_.pop_front();
  }
  auto it = id.empty() ? byId_.end() : byId_.find(id);
  if (it != byId_.end()) {
    order_.splice(order_.end(), order_, it->second);
    it->second->used = now;
    return id;
  }
  std::string fresh = newSessionId();
  order_.push_back(Entry{fresh, now, std::nullopt});
  byId_[fresh] = std::prev(order_.end());
  return fresh;
}

void Sessions::bind(const std::string& id, SessionLogin login) {
  std::lock_guard lock(mutex_);
  if (auto it = byId_.find(id); it != byId_.end()) it->second->login = login;
}

std::optional<SessionLogin> Sessions::login(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = byId_.find(id);
  return it == byId_.end() ? std::nullopt : it->second->login;
}

std::string sessionOf(const httplib::Response& res) { return res.get_header_value(kSessionHeader); }

}  // namespace qvserver
