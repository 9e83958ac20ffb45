#include "server/Sessions.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <openssl/rand.h>

#include "platform/text/Texto.h"

#include <stdexcept>

namespace qvserver {

const char* const kSessionHeader = "SecaoID";

namespace sessionsdetail {

const std::size_t kMaxAnonymous = 100000;
const std::chrono::minutes kAnonymousIdle{30};
const std::size_t kMaxLogged = 100000;
const std::chrono::hours kLoggedIdle{12};

std::string newSessionId() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("RAND_bytes failed");
  return qv::text::Hex(std::string_view(reinterpret_cast<const char*>(b), sizeof b));
}

}  // namespace sessionsdetail

void Sessions::purge(Lista& lista, std::chrono::steady_clock::time_point now, std::chrono::steady_clock::duration idle,
                     std::size_t max) {
  while (!lista.empty() && (now - lista.front().used > idle || lista.size() > max)) {
    byId_.erase(lista.front().id);
    lista.pop_front();
  }
}

std::string Sessions::touch(const std::string& id) {
  using namespace sessionsdetail;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  purge(anonymous_, now, kAnonymousIdle, kMaxAnonymous);
  purge(logged_, now, kLoggedIdle, kMaxLogged);
  auto it = id.empty() ? byId_.end() : byId_.find(id);
  if (it != byId_.end()) {
    Lista& lista = it->second->login ? logged_ : anonymous_;
    lista.splice(lista.end(), lista, it->second);
    it->second->used = now;
    return id;
  }
  // Room for the new one first: the anonymous list never passes its limit.
  purge(anonymous_, now, kAnonymousIdle, kMaxAnonymous - 1);
  std::string fresh = newSessionId();
  anonymous_.push_back(Entry{fresh, now, std::nullopt});
  byId_[fresh] = std::prev(anonymous_.end());
  return fresh;
}

void Sessions::bind(const std::string& id, SessionLogin login) {
  std::lock_guard lock(mutex_);
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  if (!it->second->login) logged_.splice(logged_.end(), anonymous_, it->second);
  it->second->login = login;
}

std::optional<SessionLogin> Sessions::login(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = byId_.find(id);
  return it == byId_.end() ? std::nullopt : it->second->login;
}

std::string sessionOf(const httplib::Response& res) { return res.get_header_value(kSessionHeader); }

}  // namespace qvserver
