#include "server/HashPool.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace qvserver {

struct HashPool::Job {
  const std::function<void()>* work;
  std::exception_ptr failure;
  bool done = false;
  std::condition_variable finished;
};

HashPool::HashPool(int threads) {
  const int n = threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  threads_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) threads_.emplace_back([this] { loop(); });
}

HashPool::~HashPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& t : threads_) t.join();
}

void HashPool::run(const std::function<void()>& work) {
  Job job{&work, nullptr};
  std::unique_lock lock(mutex_);
  queue_.push_back(&job);
  ready_.notify_one();
  job.finished.wait(lock, [&] { return job.done; });
  if (job.failure) std::rethrow_exception(job.failure);
}

void HashPool::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Queued work is finished before the pool stops: its callers wait for it.
    ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Job* job = queue_.front();
    queue_.pop_front();
    lock.unlock();
    std::exception_ptr failure;
    try {
      (*job->work)();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    job->failure = failure;
    job->done = true;
    job->finished.notify_one();
  }
}

namespace {
std::atomic<HashPool*> loginPool{nullptr};
}

void setLoginHashPool(HashPool* pool) { loginPool.store(pool); }
void clearLoginHashPool(HashPool* pool) { loginPool.compare_exchange_strong(pool, nullptr); }
HashPool* loginHashPool() { return loginPool.load(); }

}  // namespace qvserver
