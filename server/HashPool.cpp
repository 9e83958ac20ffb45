#include "server/HashPool.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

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

namespace {

thread_local std::string turnCompany, turnAddress;

int defaultThreads() {
  // A quarter of the processors (one at least) stays with the other requests.
  const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  return std::max(1, cores - std::max(1, cores / 4));
}

}  // namespace

void setHashTurn(const std::string& company, const std::string& address) {
  turnCompany = company;
  turnAddress = address;
}

HashPool::HashPool(int threads) {
  const int n = threads > 0 ? threads : defaultThreads();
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
  auto& company = companies_[turnCompany];
  if (company.addresses.empty()) companyTurns_.push_back(turnCompany);
  auto& line = company.addresses[turnAddress];
  if (line.empty()) company.turns.push_back(turnAddress);
  line.push_back(&job);
  ready_.notify_one();
  job.finished.wait(lock, [&] { return job.done; });
  if (job.failure) std::rethrow_exception(job.failure);
}

// The next job in turn: the companies' turns go round, and within a company its addresses' turns;
// a company or an address with more work goes to the back of its line. (Under the lock.)
HashPool::Job* HashPool::next() {
  const std::string companyKey = std::move(companyTurns_.front());
  companyTurns_.pop_front();
  auto c = companies_.find(companyKey);
  auto& company = c->second;
  const std::string addressKey = std::move(company.turns.front());
  company.turns.pop_front();
  auto a = company.addresses.find(addressKey);
  Job* job = a->second.front();
  a->second.pop_front();
  if (a->second.empty()) company.addresses.erase(a);
  else company.turns.push_back(addressKey);
  if (company.addresses.empty()) companies_.erase(c);
  else companyTurns_.push_back(companyKey);
  return job;
}

void HashPool::loop() {
  // Below the request workers: a flood of logins takes the processors the others leave, not theirs.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
  std::unique_lock lock(mutex_);
  for (;;) {
    // Queued work is finished before the pool stops: its callers wait for it.
    ready_.wait(lock, [&] { return stopping_ || !companyTurns_.empty(); });
    if (companyTurns_.empty()) return;
    Job* job = next();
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
