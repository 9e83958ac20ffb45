#include "server/Sessions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A flood of requests without a session, each of which makes an anonymous one, pushes out the oldest
// anonymous sessions only: a logged-in workstation keeps its session and its login.
TEST(Sessions, AFloodOfAnonymousSessionsLogsNobodyOut) {
  qvserver::Sessions s;
  const std::string logada = s.touch("");
  s.bind(logada, {7, 1});
  const std::string anonima = s.touch("");
  for (int i = 0; i < 101000; ++i) s.touch("");
  EXPECT_EQ(s.touch(logada), logada);
  ASSERT_TRUE(s.login(logada));
  EXPECT_EQ(s.login(logada)->usuario, 7);
  EXPECT_NE(s.touch(anonima), anonima) << "the oldest anonymous session made room";
  EXPECT_FALSE(s.login("nao-existe"));
}

}  // namespace
