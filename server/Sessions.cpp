#include "server/Sessions.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <openssl/rand.h>

#include "platform/text/Texto.h"

#include <algorithm>
#include <stdexcept>

namespace qvserver {

const char* const kSessionHeader = "SecaoID";
const char* const kPositionHeader = "SecaoPosicao";

namespace sessionsdetail {

const std::size_t kMaxAnonymous = 100000;
const std::chrono::minutes kAnonymousIdle{30};
const std::size_t kMaxLogged = 100000;
constexpr auto kLoggedIdle = Sessions::kLoggedIdle;

// How often a session in use tells the store so, which keeps its idle time there close to the memory's.
const std::chrono::minutes kStoreEvery{5};

// Only what this server hands out is looked up in the store: 32 lower-case hexadecimal digits.
bool wellFormed(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string hashOf(const std::string& id) { return sessionHash(id); }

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
  bool known = false, tellStore = false;
  {
    std::lock_guard lock(mutex_);
    purge(anonymous_, now, kAnonymousIdle, kMaxAnonymous);
    purge(logged_, now, kLoggedIdle, kMaxLogged);
    auto it = id.empty() ? byId_.end() : byId_.find(id);
    if (it != byId_.end()) {
      known = true;
      Lista& lista = it->second->login ? logged_ : anonymous_;
      lista.splice(lista.end(), lista, it->second);
      it->second->used = now;
      if (it->second->login && now - it->second->stored >= kStoreEvery) {
        it->second->stored = now;
        tellStore = true;
      }
    }
  }
  if (known) {
    if (tellStore && store_.used) {
      // The request goes on without it: its session is known here.
      try {
        store_.used(hashOf(id));
      } catch (const std::exception&) {
      }
    }
    return id;
  }
  if (recall(id, now)) return id;
  std::lock_guard lock(mutex_);
  // Room for the new one first: the anonymous list never passes its limit.
  purge(anonymous_, now, kAnonymousIdle, kMaxAnonymous - 1);
  std::string fresh = newSessionId();
  anonymous_.push_back(Entry{fresh, now, std::nullopt, now});
  byId_[fresh] = std::prev(anonymous_.end());
  return fresh;
}

bool Sessions::recall(const std::string& id, std::chrono::steady_clock::time_point now) {
  using namespace sessionsdetail;
  if (!store_.find || !wellFormed(id)) return false;
  std::optional<SessionLogin> login;
  try {
    login = store_.find(hashOf(id), std::chrono::duration_cast<std::chrono::seconds>(kLoggedIdle));
  } catch (const std::exception&) {
    return false;  // the database is out of reach: the request meets that itself
  }
  if (!login) return false;
  std::lock_guard lock(mutex_);
  if (byId_.count(id)) return true;  // another request of the same workstation took it in meanwhile
  purge(logged_, now, kLoggedIdle, kMaxLogged - 1);
  // Its use is told to the store at its next request: the stored time may be hours old.
  logged_.push_back(Entry{id, now, login, {}});
  byId_[id] = std::prev(logged_.end());
  return true;
}

void Sessions::bind(const std::string& id, SessionLogin login) {
  {
    std::lock_guard lock(mutex_);
    if (!byId_.count(id)) return;
  }
  // Stored before it counts: a login the store did not take fails instead of lasting only until a restart.
  if (store_.save) store_.save(sessionsdetail::hashOf(id), login);
  std::lock_guard lock(mutex_);
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  if (!it->second->login) logged_.splice(logged_.end(), anonymous_, it->second);
  it->second->login = login;
  it->second->stored = std::chrono::steady_clock::now();
}

std::optional<SessionLogin> Sessions::login(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = byId_.find(id);
  return it == byId_.end() ? std::nullopt : it->second->login;
}

void Sessions::end(const std::string& id) {
  {
    std::lock_guard lock(mutex_);
    auto it = byId_.find(id);
    if (it != byId_.end()) {
      (it->second->login ? logged_ : anonymous_).erase(it->second);
      byId_.erase(it);
    }
  }
  if (store_.forget && !id.empty()) store_.forget(sessionsdetail::hashOf(id));
}

std::string sessionHash(const std::string& id) { return qv::text::Sha256Hex(id); }

std::string sessionOf(const httplib::Response& res) { return res.get_header_value(kSessionHeader); }

}  // namespace qvserver
