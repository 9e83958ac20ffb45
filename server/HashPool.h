#pragma once
// The password hash's threads, apart from the request workers: three quarters of the processors by
// default, at a lower priority than the workers, so a burst of logins keeps most cores on the hash
// (its cost is what protects a stolen password table) and never takes them from the other requests,
// while the workers that wait for it cost no processor. Work is taken in turns: the companies' go
// round, and within a company its client addresses', so a flood from many addresses of one company
// delays another company's login by one hash, and another address's by one hash per address. The
// logins that may wait at all are bounded before they reach a worker (the loop's slow lane).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvserver {

class HashPool {
 public:
  // `threads` 0: three quarters of the processors, one at least.
  explicit HashPool(int threads);
  ~HashPool();
  HashPool(const HashPool&) = delete;
  HashPool& operator=(const HashPool&) = delete;

  // Runs `work` on one of the pool's threads, in the turn of this thread's setHashTurn, and returns
  // when it is done (its exception rethrown here).
  void run(const std::function<void()>& work);

  int threads() const { return static_cast<int>(threads_.size()); }

 private:
  struct Job;
  struct Company {
    std::map<std::string, std::deque<Job*>> addresses;
    std::deque<std::string> turns;
  };
  void loop();
  Job* next();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::map<std::string, Company> companies_;
  std::deque<std::string> companyTurns_;
  bool stopping_ = false;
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
