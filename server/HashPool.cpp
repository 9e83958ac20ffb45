#include "server/HashPool.h"

#include "server/RequestTimes.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <exception>

namespace qvserver {

struct HashPool::Job {
  const std::function<void()>* work;
  std::string address;
  std::exception_ptr failure;
  bool done = false;
  std::condition_variable finished;
  std::chrono::steady_clock::time_point taken{};  // when a pool thread took it
};

namespace {

thread_local std::string turnCompany, turnAddress;

int defaultThreads() {
  // A quarter of the processors (one at least) stays with the other requests.
  const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  return std::max(1, cores - std::max(1, cores / 4));
}

// A wrong login weighs on its address for a minute at full weight, then halves every minute.
constexpr std::chrono::seconds kHalfLife{60};
// A right login keeps its address in good standing this long (with no wrong one since).
constexpr std::chrono::minutes kRightFor{15};
// Past these many addresses remembered, the ones back in good standing are forgotten.
constexpr std::size_t kStandingsKept = 4096;

// Past these many, every standing is forgotten: a flood from more addresses than that loses its
// places behind the others, never the server its memory.
constexpr std::size_t kStandingsAtMost = 16 * kStandingsKept;

// A standing's wrong logins `since` its last: whole for the first minute, then halved every minute.
double faded(double wrong, std::chrono::steady_clock::duration since) {
  if (since < kHalfLife) return wrong;
  return wrong * std::exp2(-std::chrono::duration<double>(since - kHalfLife).count() /
                           static_cast<double>(kHalfLife.count()));
}

}  // namespace

void setHashTurn(const std::string& company, const std::string& address) {
  turnCompany = company;
  turnAddress = address;
}

HashPool::HashPool(int threads, int reserve) {
  main_ = threads > 0 ? threads : defaultThreads();
  const int n = main_ + std::max(0, reserve);
  threads_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) threads_.emplace_back([this, i] { loop(i >= main_); });
}

HashPool::~HashPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  reserveReady_.notify_all();
  for (auto& t : threads_) t.join();
}

void HashPool::run(const std::function<void()>& work) {
  const auto queued = std::chrono::steady_clock::now();
  Job job{&work, turnAddress, nullptr};
  std::unique_lock lock(mutex_);
  auto& company = companies_[turnCompany];
  if (company.addresses.empty()) companyTurns_.push_back(turnCompany);
  auto& line = company.addresses[turnAddress];
  if (line.empty()) company.turns.push_back(turnAddress);
  line.push_back(&job);
  ready_.notify_one();
  reserveReady_.notify_one();
  job.finished.wait(lock, [&] { return job.done; });
  auto& times = requestTimes();
  times.hashQueue += job.taken - queued;
  times.hash += std::chrono::steady_clock::now() - job.taken;
  if (job.failure) std::rethrow_exception(job.failure);
}

// The address's standing, made where there is none. (Under the standings' lock.)
HashPool::Standing& HashPool::standingOf(const std::string& address, std::chrono::steady_clock::time_point now) {
  // Swept when it has doubled since the last sweep: a sweep's cost spread over the logins before it.
  if (standings_.size() >= nextSweep_) {
    for (auto it = standings_.begin(); it != standings_.end();)
      it = faded(it->second.wrong, now - it->second.at) < 0.5 && (!it->second.right || now - it->second.rightAt >= kRightFor)
               ? standings_.erase(it)
               : std::next(it);
    if (standings_.size() >= kStandingsAtMost) standings_.clear();
    nextSweep_ = std::max(kStandingsKept, 2 * standings_.size());
  }
  return standings_[address];
}

void HashPool::failed(const std::string& address) {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(standingsMutex_);
  auto& s = standingOf(address, now);
  s.wrong = faded(s.wrong, now - s.at) + 1;
  s.at = now;
}

void HashPool::succeeded(const std::string& address) {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(standingsMutex_);
  auto& s = standingOf(address, now);
  s.right = true;
  s.rightAt = now;
}

int HashPool::standing(const std::string& address) {
  std::lock_guard lock(standingsMutex_);
  return standingLocked(address, std::chrono::steady_clock::now());
}

std::vector<int> HashPool::standings(const std::deque<std::string>& addresses) {
  const auto now = std::chrono::steady_clock::now();
  std::vector<int> out;
  out.reserve(addresses.size());
  std::lock_guard lock(standingsMutex_);
  for (const auto& a : addresses) out.push_back(standingLocked(a, now));
  return out;
}

int HashPool::standingLocked(const std::string& address, std::chrono::steady_clock::time_point now) {
  const auto s = standings_.find(address);
  if (s == standings_.end()) return 0;
  const double wrong = faded(s->second.wrong, now - s->second.at);
  if (wrong >= 0.5) return static_cast<int>(std::lround(std::min(wrong, static_cast<double>(INT_MAX / 2))));
  return s->second.right && now - s->second.rightAt < kRightFor ? -1 : 0;
}

// The next job's place: the first address in turn of the best standing; for the reserve, of those
// in good standing with no hash running. (Under the lock.)
bool HashPool::pick(bool reserve, Place& place) {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard standings(standingsMutex_);
  int best = INT_MAX;
  for (std::size_t c = 0; c < companyTurns_.size(); ++c) {
    const auto& company = companies_.find(companyTurns_[c])->second;
    for (std::size_t a = 0; a < company.turns.size(); ++a) {
      const std::string& address = company.turns[a];
      if (reserve && running_.count(address)) continue;
      const int s = standingLocked(address, now);
      if (s >= best || (reserve && s >= 0)) continue;
      best = s;
      place = {c, a};
      if (s < 0) return true;
    }
  }
  return best != INT_MAX;
}

// Takes the job at `place`: its address and its company go to the back of their turns while they
// have more work. (Under the lock.)
HashPool::Job* HashPool::take(Place place) {
  const std::string companyKey = std::move(companyTurns_[place.company]);
  companyTurns_.erase(companyTurns_.begin() + static_cast<std::ptrdiff_t>(place.company));
  auto c = companies_.find(companyKey);
  auto& company = c->second;
  const std::string addressKey = std::move(company.turns[place.address]);
  company.turns.erase(company.turns.begin() + static_cast<std::ptrdiff_t>(place.address));
  auto a = company.addresses.find(addressKey);
  Job* job = a->second.front();
  a->second.pop_front();
  if (a->second.empty()) company.addresses.erase(a);
  else company.turns.push_back(addressKey);
  if (company.addresses.empty()) companies_.erase(c);
  else companyTurns_.push_back(companyKey);
  ++running_[job->address];
  return job;
}

void HashPool::loop(bool reserve) {
  // Below the request workers: a flood of logins takes the processors the others leave, not theirs.
  // The reserve serves a right login as urgently as any other request.
  if (!reserve) setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
  std::unique_lock lock(mutex_);
  for (;;) {
    Place place{};
    if (reserve) {
      // An address comes back to good standing with time alone: looked at again every second.
      while (!stopping_ && !pick(true, place)) reserveReady_.wait_for(lock, std::chrono::seconds(1));
      if (stopping_) return;
    } else {
      // Queued work is finished before the pool stops: its callers wait for it.
      ready_.wait(lock, [&] { return stopping_ || !companyTurns_.empty(); });
      if (companyTurns_.empty()) return;
      pick(false, place);
    }
    Job* job = take(place);
    job->taken = std::chrono::steady_clock::now();
    lock.unlock();
    std::exception_ptr failure;
    try {
      (*job->work)();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (auto r = running_.find(job->address); r != running_.end() && --r->second == 0) {
      running_.erase(r);
      reserveReady_.notify_one();
    }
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
