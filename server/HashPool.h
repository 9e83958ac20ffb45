#pragma once
// The password hash's threads: as many as the processors, apart from the request workers, so that a
// burst of logins keeps every core on the hash (its cost is what protects a stolen password table)
// while the workers that wait for it cost no processor. Work is taken in arrival order; the logins
// that may wait at all are bounded before they reach a worker (the loop's slow lane).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qvserver {

class HashPool {
 public:
  // `threads` 0: one per processor.
  explicit HashPool(int threads);
  ~HashPool();
  HashPool(const HashPool&) = delete;
  HashPool& operator=(const HashPool&) = delete;

  // Runs `work` on one of the pool's threads and returns when it is done (its exception rethrown
  // here).
  void run(const std::function<void()>& work);

  int threads() const { return static_cast<int>(threads_.size()); }

 private:
  struct Job;
  void loop();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The pool the logins' password checks run on, set by the server for its life; without one they
// run on the calling thread (tools, tests of the hash alone).
void setLoginHashPool(HashPool* pool);
// Clears it where it is still `pool` (another server of the process may have set its own since).
void clearLoginHashPool(HashPool* pool);
HashPool* loginHashPool();

}  // namespace qvserver
