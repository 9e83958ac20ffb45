#pragma once
// The sessions of the server's clients (the `SecaoID` header): each is anonymous until a password
// check of the login resource succeeds on it, and from then on belongs to that user and company.
// Sessions idle for half a day, and the oldest past a limit, are forgotten.

#include <chrono>
#include <cstdint>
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

struct SessionLogin {
  std::int64_t usuario = 0;
  std::int64_t empresa = 0;
  std::int64_t rede = 0;  // the company's network when the login was made
};

class Sessions {
 public:
  // The caller's id when it is known and alive, otherwise a new (anonymous) one.
  std::string touch(const std::string& id);
  // The session now belongs to that user of that company.
  void bind(const std::string& id, SessionLogin login);
  // Whom the session belongs to; nullopt while anonymous (or unknown).
  std::optional<SessionLogin> login(const std::string& id) const;

 private:
  struct Entry {
    std::string id;
    std::chrono::steady_clock::time_point used;
    std::optional<SessionLogin> login;
  };
  mutable std::mutex mutex_;
  // In order of last use: looking one up and forgetting the oldest take constant time, however
  // many there are.
  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> byId_;
};

// The session of the request being answered: the server names it in the answer's header before
// any resource runs.
std::string sessionOf(const httplib::Response& res);

}  // namespace qvserver
