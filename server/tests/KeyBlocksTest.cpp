// A server's blocks of its networks' counts: the keys it hands from them are each handed once, in
// runs of consecutive keys, and a network's saves that find its block spent wait for one draw, not
// for one each; a draw that fails leaves the next save to draw again.

#include "server/KeyBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using qvserver::KeyBlocks;

// A count of the database's, as public.bloco_de_chaves draws it: each draw the next `count` keys,
// slow as a commit that waits for a standby.
struct Count {
  std::mutex m;
  std::int64_t next = 1;
  std::atomic<int> draws{0}, atOnce{0}, mostAtOnce{0};
  KeyBlocks::Draw draw(std::chrono::milliseconds slow = std::chrono::milliseconds(0)) {
    return [this, slow](long long count) -> std::optional<std::pair<std::int64_t, std::uint32_t>> {
      const int now = ++atOnce;
      for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
      }
      std::this_thread::sleep_for(slow);
      std::lock_guard lock(m);
      ++draws;
      --atOnce;
      const std::int64_t first = next;
      next += count;
      return std::pair{first, 4242u};
    };
  }
};

TEST(KeyBlocks, SixtyFourSavesOfOneNetworkTakeEachKeyOnceAndWaitForOneDrawAtATime) {
  KeyBlocks blocks;
  Count count;
  const auto draw = count.draw(std::chrono::milliseconds(5));
  std::mutex m;
  std::set<std::int64_t> handed;
  std::atomic<int> twice{0}, takes{0};
  std::vector<std::thread> saves;
  for (int s = 0; s < 64; ++s)
    saves.emplace_back([&, s] {
      for (int i = 0; i < 200; ++i) {
        const long long n = 1 + (s + i) % 5;  // a save's rows: one to five
        const auto run = blocks.take(7, "public.pedido", n, draw);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->count, n);
        EXPECT_EQ(run->table, 4242u);
        ++takes;
        std::lock_guard lock(m);
        for (std::int64_t k = run->first; k < run->first + n; ++k)
          if (!handed.insert(k).second) ++twice;
      }
    });
  for (auto& t : saves) t.join();
  EXPECT_EQ(twice.load(), 0) << "a key handed to two saves";
  EXPECT_EQ(count.mostAtOnce.load(), 1) << "saves of one network's table drew blocks at once";
  // 38,400 keys: blocks grown to the largest within a few draws, not a draw a save.
  EXPECT_LT(count.draws.load(), takes.load() / 20) << count.draws.load() << " draws for " << takes.load() << " saves";
  // Another network's or table's keys are of their own blocks.
  const auto other = blocks.take(8, "public.pedido", 1, draw);
  ASSERT_TRUE(other);
  EXPECT_EQ(handed.count(other->first), 0u);
}

TEST(KeyBlocks, ARunLongerThanHalfABlockIsDrawnAloneAndAFailedDrawIsDrawnAgain) {
  KeyBlocks blocks;
  Count count;
  auto first = blocks.take(1, "t", 1, count.draw());
  ASSERT_TRUE(first);
  EXPECT_EQ(count.next, 1 + KeyBlocks::kFirstBlock) << "the first block";
  const auto longRun = blocks.take(1, "t", 1000, count.draw());
  ASSERT_TRUE(longRun);
  EXPECT_EQ(longRun->first, 1 + KeyBlocks::kFirstBlock);
  EXPECT_EQ(count.next, 1 + KeyBlocks::kFirstBlock + 1000) << "a long run drew more than it asked";
  // The block's rest serves the next save.
  EXPECT_EQ(blocks.take(1, "t", 1, count.draw())->first, first->first + 1);

  KeyBlocks fresh;
  const KeyBlocks::Draw fails = [](long long) -> std::optional<std::pair<std::int64_t, std::uint32_t>> {
    throw std::runtime_error("o banco caiu");
  };
  EXPECT_THROW(fresh.take(1, "t", 1, fails), std::runtime_error);
  const auto after = fresh.take(1, "t", 1, count.draw());
  ASSERT_TRUE(after) << "a failed draw left the table without blocks";
  // A table whose keys are no network's count is drawn elsewhere, and asked no more.
  int asked = 0;
  const KeyBlocks::Draw none = [&asked](long long) -> std::optional<std::pair<std::int64_t, std::uint32_t>> {
    ++asked;
    return std::nullopt;
  };
  EXPECT_FALSE(fresh.take(1, "public.usuario", 1, none));
  EXPECT_FALSE(fresh.take(1, "public.usuario", 1, none));
  EXPECT_EQ(asked, 1);
}

}  // namespace
