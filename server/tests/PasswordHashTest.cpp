#include "platform/text/PasswordHash.h"
#include "server/ServerConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace qvserver;

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
  const std::string stored = qv::text::hashPassword("s3nh@ forte", 1000);
  EXPECT_EQ(stored.rfind("pbkdf2-sha256$1000$", 0), 0u);
  EXPECT_TRUE(qv::text::verifyPassword("s3nh@ forte", stored));
  EXPECT_FALSE(qv::text::verifyPassword("s3nh@ forte ", stored));
  EXPECT_FALSE(qv::text::verifyPassword("", stored));
  EXPECT_NE(qv::text::hashPassword("x", 1000), qv::text::hashPassword("x", 1000)) << "salted";
  for (const char* bad : {"", "plain", "pbkdf2-sha256$x$00$00", "pbkdf2-sha256$10$zz$00", "md5$1$00$00"})
    EXPECT_FALSE(qv::text::verifyPassword("x", bad)) << bad;
}

TEST(ServerConfig, RefusesPlainHttpOffLoopbackAndMissingSecrets) {
  const std::string path = ::testing::TempDir() + "qv_server_config.json";
  auto write = [&](const std::string& text) { std::ofstream(path) << text; };
  const std::string rest = R"("auth":{"user":"u","password_hash":"h"},"database":"d","database_sql":"s","database_login":"l")";
  struct Case {
    std::string text;
    bool loads;
  } cases[] = {
      {R"({"listen":"127.0.0.1",)" + rest + "}", true},
      {R"({"listen":"127.9.8.7",)" + rest + "}", true},
      {R"({"listen":"::1",)" + rest + "}", true},
      {R"({"listen":"0.0.0.0",)" + rest + "}", false},
      // Loopback is an address, not a name that looks like one.
      {R"({"listen":"127.attacker.example",)" + rest + "}", false},
      {R"({"listen":"localhost",)" + rest + "}", false},
      {R"({"listen":"0.0.0.0","tls":{"certificate":"c","key":"k"},)" + rest + "}", true},
      {R"({"listen":"127.0.0.1","database":"d","database_sql":"s"})", false},
      {R"({"listen":"127.0.0.1","auth":{"user":"u","password_hash":"h"},"database":"d"})", false},  // no SQL role
      {R"({"listen":"127.0.0.1","auth":{"user":"u","password_hash":"h"},"database":"d","database_sql":"s"})",
       false},  // no role for the sessions before login
      {"{oops", false},
      // One company's share of the program's pool is within the pool.
      {R"({"listen":"127.0.0.1","pool":8,"pool_per_company":8,)" + rest + "}", true},
      {R"({"listen":"127.0.0.1","pool":8,"pool_per_company":9,)" + rest + "}", false},
      {R"({"listen":"127.0.0.1","pool_per_company":-1,)" + rest + "}", false},
      // Standbys are connection strings, in a list; how far behind one may be is a whole number of seconds.
      {R"({"listen":"127.0.0.1","database_replicas":["host=a","host=b"],"replica_lag":1,)" + rest + "}", true},
      {R"({"listen":"127.0.0.1","database_replicas":[],)" + rest + "}", true},
      {R"({"listen":"127.0.0.1","database_replicas":"host=a",)" + rest + "}", false},
      {R"({"listen":"127.0.0.1","database_replicas":["host=a",""],)" + rest + "}", false},
      {R"({"listen":"127.0.0.1","database_replicas":[5],)" + rest + "}", false},
      {R"({"listen":"127.0.0.1","replica_lag":0,)" + rest + "}", false},
  };
  for (const auto& c : cases) {
    write(c.text);
    if (c.loads) EXPECT_NO_THROW(ServerConfig::load(path)) << c.text;
    else EXPECT_THROW(ServerConfig::load(path), std::runtime_error) << c.text;
  }
  write(R"({"listen":"127.0.0.1","database_replicas":["host=a port=1","host=b port=2"],)" + rest + "}");
  const auto config = ServerConfig::load(path);
  EXPECT_EQ(config.databaseReplicas, (std::vector<std::string>{"host=a port=1", "host=b port=2"}));
  EXPECT_EQ(config.replicaLag, 5) << "the bound unset";
  std::remove(path.c_str());
}

// Unset, a network may hold three quarters of the pool, a quarter of it stays for networks that hold
// none, and a client address before its login may hold all of the login pool but one connection:
// another network's work and another address's login window always find one.
TEST(ServerConfig, ThePoolsAreSharedSoAnotherNetworkAlwaysFindsAConnection) {
  struct Case {
    int pool, porRede, login, share, reserve, loginShare;
  } cases[] = {{8, 0, 2, 6, 2, 1}, {1, 0, 1, 1, 0, 1}, {2, 0, 4, 1, 0, 3}, {20, 0, 2, 15, 5, 1}, {8, 8, 2, 8, 2, 1},
               {8, 3, 2, 3, 2, 1}};
  for (const auto& c : cases) {
    ServerConfig s;
    s.poolSize = c.pool;
    s.poolPerNetwork = c.porRede;
    s.poolLogin = c.login;
    EXPECT_EQ(s.poolShare(), c.share) << c.pool << " " << c.porRede;
    EXPECT_EQ(s.poolReserve(), c.reserve) << c.pool;
    EXPECT_EQ(s.poolLoginShare(), c.loginShare) << c.login;
  }
}

TEST(ServerConfig, LoopbackIsAnAddressOfTheLoopbackNetwork) {
  for (const char* yes : {"127.0.0.1", "127.255.0.3", "::1"}) EXPECT_TRUE(qvserver::isLoopback(yes)) << yes;
  for (const char* no : {"127.attacker.example", "127.0.0.1.nip.io", "localhost", "128.0.0.1", "::2", "", "0.0.0.0"})
    EXPECT_FALSE(qvserver::isLoopback(no)) << no;
}
