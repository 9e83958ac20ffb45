#pragma once
// Slows the guessing of passwords: failed attempts are counted per key (a client address, a
// company's login); past a few free ones each failure makes the key wait twice as long as the last
// before it may try again, and past a limit the key is locked for a while. A key that has to wait
// is answered at once (429) instead of being held, so guessing cannot occupy the server's workers.
// Given a database, the counts live there (sigilo.tentativa), shared by every server over it and
// kept across restarts; without one, in this process's memory.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qvserver {

class Database;

class GuessGuard {
 public:
  struct Rules {
    int free = 5;                                       // failures before the first wait
    int lockAfter = 10;                                 // failures that lock the key
    std::chrono::seconds firstWait{1};                  // doubled at every failure past `free`
    std::chrono::seconds longestWait{60};
    std::chrono::minutes lockTime{15};                  // also how long a quiet key keeps its count
  };
  explicit GuessGuard(Rules rules) : rules_(rules) {}
  // `db`: the schema owner's; `kind` keeps this guard's keys apart from other guards' there.
  GuessGuard(Rules rules, Database& db, std::string kind) : rules_(rules), db_(&db), kind_(std::move(kind)) {}

  // Zero when the key may try now; otherwise how long it still has to wait.
  std::chrono::seconds wait(const std::string& key);
  void failed(const std::string& key);
  void succeeded(const std::string& key);

 private:
  struct Entry {
    int failures = 0;
    std::chrono::steady_clock::time_point last{};
    std::chrono::steady_clock::time_point until{};
  };
  void forgetQuiet(std::chrono::steady_clock::time_point now);
  std::string stored(const std::string& key) const;

  Rules rules_;
  Database* db_ = nullptr;
  std::string kind_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  std::chrono::steady_clock::time_point swept_{};
};

// The answer to a key that has to wait: 429 with Retry-After and a text for the user.
std::string waitMessage(std::chrono::seconds wait);

}  // namespace qvserver
