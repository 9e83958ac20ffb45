#include "server/PasswordHash.h"
#include "server/ServerConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace qvserver;

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
  const std::string stored = hashPassword("s3nh@ forte", 1000);
  EXPECT_EQ(stored.rfind("pbkdf2-sha256$1000$", 0), 0u);
  EXPECT_TRUE(verifyPassword("s3nh@ forte", stored));
  EXPECT_FALSE(verifyPassword("s3nh@ forte ", stored));
  EXPECT_FALSE(verifyPassword("", stored));
  EXPECT_NE(hashPassword("x", 1000), hashPassword("x", 1000)) << "salted";
  for (const char* bad : {"", "plain", "pbkdf2-sha256$x$00$00", "pbkdf2-sha256$10$zz$00", "md5$1$00$00"})
    EXPECT_FALSE(verifyPassword("x", bad)) << bad;
}

TEST(ServerConfig, RefusesPlainHttpOffLoopbackAndMissingSecrets) {
  const std::string path = ::testing::TempDir() + "qv_server_config.json";
  auto write = [&](const std::string& text) { std::ofstream(path) << text; };
  write(R"({"listen":"0.0.0.0","auth":{"user":"u","password_hash":"h"},"database":"d"})");
  EXPECT_THROW(ServerConfig::load(path), std::runtime_error);
  write(R"({"listen":"127.0.0.1","database":"d"})");
  EXPECT_THROW(ServerConfig::load(path), std::runtime_error);
  write("{oops");
  EXPECT_THROW(ServerConfig::load(path), std::runtime_error);
  write(R"({"listen":"0.0.0.0","tls":{"certificate":"c","key":"k"},"auth":{"user":"u","password_hash":"h"},"database":"d"})");
  EXPECT_TRUE(ServerConfig::load(path).tls());
  std::remove(path.c_str());
}
