#pragma once
// The sessions of the server's clients (the `SecaoID` header): each is anonymous until a password
// check of the login resource succeeds on it, and from then on belongs to that user and company.
// Anonymous sessions are cheap to make (every request without an id makes one), so they are kept
// apart: forgotten after half an hour idle, and the oldest of them past a limit. A flood of them
// never costs a logged-in session its place; those are forgotten after half a day idle. Logged-in
// sessions are also kept in the database, by the hash of their id only, so a server restart (or a
// session pushed out of memory) logs no one out: an id the memory does not know is looked up there.

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace httplib {
struct Response;
}  // namespace httplib

namespace qvserver {

extern const char* const kSessionHeader;
// The session's last commit position ("16/B374D848"): answered to every write of a server with
// standbys, kept by the program and sent back with its next requests, whichever server they reach.
extern const char* const kPositionHeader;

struct SessionLogin {
  std::int64_t usuario = 0;
  std::int64_t empresa = 0;
  std::int64_t rede = 0;  // the company's network when the login was made
  std::int64_t espaco = 0;  // that network's key space (0: none), which every key it writes is of
};

// Where logged-in sessions outlive the process, keyed by the SHA-256 of their id. `find` answers a
// session used within `idle`; `used` tells that it is still in use (at most every few minutes).
struct SessionStore {
  std::function<void(const std::string& hash, const SessionLogin& login)> save;
  std::function<std::optional<SessionLogin>(const std::string& hash, std::chrono::seconds idle)> find;
  std::function<void(const std::string& hash)> used;
  std::function<void(const std::string& hash)> forget;
};

class Sessions {
 public:
  static constexpr std::chrono::hours kLoggedIdle{12};  // a logged-in session idle this long is forgotten

  void setStore(SessionStore store) { store_ = std::move(store); }
  // The caller's id when it is known and alive, otherwise a new (anonymous) one.
  std::string touch(const std::string& id);
  // The session now belongs to that user of that company.
  void bind(const std::string& id, SessionLogin login);
  // Whom the session belongs to; nullopt while anonymous (or unknown).
  std::optional<SessionLogin> login(const std::string& id) const;
  // Forgets the session here and in the store: its id is never honoured again.
  void end(const std::string& id);

 private:
  struct Entry {
    std::string id;
    std::chrono::steady_clock::time_point used;
    std::optional<SessionLogin> login;
    std::chrono::steady_clock::time_point stored;  // when the store last heard of it
  };
  using Lista = std::list<Entry>;
  // Forgets, from the front of `lista`, what has been idle longer than `idle` or stands past `max`.
  void purge(Lista& lista, std::chrono::steady_clock::time_point now, std::chrono::steady_clock::duration idle,
             std::size_t max);
  // Takes a logged-in session the store knows into memory; false when it does not know it.
  bool recall(const std::string& id, std::chrono::steady_clock::time_point now);
  SessionStore store_;
  mutable std::mutex mutex_;
  // Each in order of last use: looking one up and forgetting the oldest take constant time, however
  // many there are.
  Lista anonymous_;
  Lista logged_;
  std::unordered_map<std::string, Lista::iterator> byId_;
};

// The key the store knows a session by.
std::string sessionHash(const std::string& id);

// The session of the request being answered: the server names it in the answer's header before
// any resource runs.
std::string sessionOf(const httplib::Response& res);

}  // namespace qvserver
