#pragma once
// The keys a server hands to a network's saves, from blocks of its tables' counts it holds in memory
// (hi/lo): a block is drawn in one short transaction of its own (public.bloco_de_chaves, which makes it
// the database's for good before it is handed) and its keys go to the network's saves one run after
// another without the database, so one network's saves never take turns on its count. While one
// save draws a block of a table, the network's other saves of that table wait for that draw, not for
// one each. A block grows with the network's pace: a block spent within a second is followed by one
// twice as long (up to kMaxBlock), one that lasts past a minute by one half as long. A run longer than
// the block is drawn alone, exactly as asked (a key step of 100,000 counts what it takes). What a
// server holds when it stops is never handed: gaps, not keys twice.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace qvserver {

struct KeyRun {
  std::int64_t first = 0;  // the run's keys are first .. first + count - 1
  long long count = 0;
  std::uint32_t table = 0;  // the table's oid, which names its run in the save's transaction
};

class KeyBlocks {
 public:
  static constexpr long long kFirstBlock = 16;
  static constexpr long long kMaxBlock = 4096;
  // A block's draw: `count` keys of the table as named, for the session's network; the block's first key
  // and the table's oid, or nothing for a table whose keys are no network's count (drawn elsewhere).
  using Draw = std::function<std::optional<std::pair<std::int64_t, std::uint32_t>>(long long count)>;
  using Clock = std::chrono::steady_clock;

  // `count` consecutive keys of `table` for network `rede`, from this server's block or a block drawn
  // now; nothing for a table whose keys are not drawn in blocks.
  std::optional<KeyRun> take(std::int64_t rede, const std::string& table, long long count, const Draw& draw);

 private:
  struct Entry {
    std::mutex m;
    std::condition_variable drawn;
    bool drawing = false;
    bool unblocked = false;  // the table's keys are no network's count
    std::int64_t next = 0, end = 0;  // the block's keys still to hand: next .. end - 1
    std::uint32_t table = 0;
    long long size = kFirstBlock;
    Clock::time_point since{};  // when the block was drawn
  };
  std::mutex m_;
  std::map<std::pair<std::int64_t, std::string>, std::shared_ptr<Entry>> entries_;
};

}  // namespace qvserver
