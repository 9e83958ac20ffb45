// The keys the tests draw for their rows, against the fixture's database.
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Many sessions at once, as the test processes of a run are, some taking blocks of consecutive
// numbers: no number is handed out twice, inside a block or across them.
TEST(UniqueNumber, BlocksDrawnFromManySessionsAtOnceNeverShareANumber) {
  QV_REQUIRE_SERVER(env);
  constexpr int kSessions = 8, kDraws = 25;
  std::vector<std::vector<std::pair<std::int64_t, int>>> blocks(kSessions);
  std::vector<std::string> errors(kSessions);
  std::vector<std::thread> sessions;
  for (int s = 0; s < kSessions; ++s)
    sessions.emplace_back([&, s] {
      try {
        for (int v = 0; v < kDraws; ++v) {
          const int count = 1 + (s + v) % 4;
          blocks[s].emplace_back(qvtest::uniqueNumber(count), count);
        }
      } catch (const std::exception& e) {
        errors[s] = e.what();
      }
    });
  for (auto& t : sessions) t.join();
  for (const auto& e : errors) ASSERT_EQ(e, "");

  std::map<std::int64_t, int> owner;  // number -> session that drew it
  for (int s = 0; s < kSessions; ++s)
    for (const auto& [first, count] : blocks[s]) {
      EXPECT_GT(first, 0);
      for (std::int64_t n = first; n < first + count; ++n) {
        const auto [it, fresh] = owner.emplace(n, s);
        EXPECT_TRUE(fresh) << n << " drawn by sessions " << it->second << " and " << s;
      }
    }
}

}  // namespace
