#include "server/KeyBlocks.h"

#include <algorithm>

namespace qvserver {

std::optional<KeyRun> KeyBlocks::take(std::int64_t rede, const std::string& table, long long count, const Draw& draw) {
  std::shared_ptr<Entry> e;
  {
    std::lock_guard lock(m_);
    auto& slot = entries_[{rede, table}];
    if (!slot) slot = std::make_shared<Entry>();
    e = slot;
  }
  std::unique_lock lock(e->m);
  if (e->unblocked) return std::nullopt;
  // A run longer than a block the network's pace asks for is drawn alone: what it takes, it counts.
  if (count > std::max(e->size, kFirstBlock) / 2) {
    lock.unlock();
    const auto got = draw(count);
    if (!got) return std::nullopt;
    return KeyRun{got->first, count, got->second};
  }
  for (;;) {
    if (e->unblocked) return std::nullopt;
    if (e->end - e->next >= count) {
      const KeyRun run{e->next, count, e->table};
      e->next += count;
      return run;
    }
    if (!e->drawing) break;
    e->drawn.wait(lock);
  }
  // This save draws the next block; the network's others of this table wait for it.
  const auto now = Clock::now();
  if (e->table != 0) {
    const auto lasted = now - e->since;
    if (lasted < std::chrono::seconds(1)) e->size = std::min(e->size * 2, kMaxBlock);
    else if (lasted > std::chrono::minutes(1)) e->size = std::max(e->size / 2, kFirstBlock);
  }
  const long long size = std::max(e->size, count);
  e->drawing = true;
  lock.unlock();
  std::optional<std::pair<std::int64_t, std::uint32_t>> got;
  try {
    got = draw(size);
  } catch (...) {
    lock.lock();
    e->drawing = false;
    e->drawn.notify_all();
    throw;
  }
  lock.lock();
  e->drawing = false;
  e->drawn.notify_all();
  if (!got) {
    e->unblocked = true;
    return std::nullopt;
  }
  e->table = got->second;
  e->since = now;
  const KeyRun run{got->first, count, got->second};
  e->next = got->first + count;
  e->end = got->first + size;
  return run;
}

}  // namespace qvserver
