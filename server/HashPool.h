#pragma once
// The password hash's threads, apart from the request workers: three quarters of the processors by
// default, at a lower priority than the workers, so a burst of logins keeps most cores on the hash
// (its cost is what protects a stolen password table) and never takes them from the other requests,
// while the workers that wait for it cost no processor. Work is taken by the standing of its client
// address first: an address with fewer wrong logins lately goes before one with more, so a flood of
// wrong passwords waits behind everyone else's logins, its own last. Among addresses of the same
// standing the companies' turns go round, and within a company its client addresses', so a flood from
// many addresses of one company delays another company's login by one hash, and another address's
// by one hash per address. Beside them a small reserve of threads, at the workers' priority, takes
// only an address in good standing (a right login lately, no wrong one since) that has no other hash
// running: a flood, which never had that standing or loses it at its first wrong password, never
// fills it, so a right login's hash starts at once however many wait, from the flood's first moment. The logins that may wait at all are bounded before they reach a worker (the loop's slow
// lane, which serves by the same standing).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qvserver {

class HashPool {
 public:
  // `threads` 0: three quarters of the processors, one at least; `reserve`: the threads for the
  // addresses in good standing.
  explicit HashPool(int threads, int reserve = 2);
  ~HashPool();
  HashPool(const HashPool&) = delete;
  HashPool& operator=(const HashPool&) = delete;

  // Runs `work` on one of the pool's threads, in the turn of this thread's setHashTurn, and returns
  // when it is done (its exception rethrown here).
  void run(const std::function<void()>& work);

  // A login from `address` got its password wrong (or its user does not exist), or right.
  void failed(const std::string& address);
  void succeeded(const std::string& address);
  // The address's wrong logins lately, each counted whole for a minute and then fading (halved every
  // minute); with none, -1 for an address with a right login in the last quarter of an hour (good
  // standing, the reserve's), 0 for one not seen lately.
  int standing(const std::string& address);
  // Those of `addresses`, in their order, under one look.
  std::vector<int> standings(const std::deque<std::string>& addresses);

  int threads() const { return main_; }
  int reserve() const { return static_cast<int>(threads_.size()) - main_; }

 private:
  struct Job;
  struct Company {
    std::map<std::string, std::deque<Job*>> addresses;
    std::deque<std::string> turns;
  };
  struct Standing {
    double wrong = 0;
    std::chrono::steady_clock::time_point at{};
    bool right = false;
    std::chrono::steady_clock::time_point rightAt{};
  };
  struct Place {
    std::size_t company, address;
  };
  void loop(bool reserve);
  bool pick(bool reserve, Place& place);
  Job* take(Place place);
  int standingLocked(const std::string& address, std::chrono::steady_clock::time_point now);
  Standing& standingOf(const std::string& address, std::chrono::steady_clock::time_point now);

  std::mutex mutex_;
  std::condition_variable ready_, reserveReady_;
  std::map<std::string, Company> companies_;
  std::deque<std::string> companyTurns_;
  std::unordered_map<std::string, int> running_;  // hashes running per address
  // Apart from the work's lock: the loop's lane asks for standings while it holds its own.
  std::mutex standingsMutex_;
  std::unordered_map<std::string, Standing> standings_;
  std::size_t nextSweep_ = 0;
  bool stopping_ = false;
  int main_ = 0;
  std::vector<std::thread> threads_;
};

// Whose turn this thread's next hash work takes: the company and the client address of the
// request it serves (set at the guess bounds' gate, before any password work).
void setHashTurn(const std::string& company, const std::string& address);

// The pool the logins' password checks run on, set by the server for its life; without one they
// run on the calling thread (tools, tests of the hash alone).
void setLoginHashPool(HashPool* pool);
// Clears it where it is still `pool` (another server of the process may have set its own since).
void clearLoginHashPool(HashPool* pool);
HashPool* loginHashPool();

}  // namespace qvserver
