#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"
#include "server/ServerConfig.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

// The derivation against keys computed elsewhere: RFC 7914's two PBKDF2-HMAC-SHA256 vectors (64 bytes,
// two blocks), and the edges where a loop of its own could go wrong, their keys computed with Python's
// hashlib.pbkdf2_hmac: a password longer than the HMAC block (hashed first) and one exactly as long (not
// hashed), an empty password and salt, a salt whose block number crosses into a second SHA-256 block,
// a length that ends inside a block, and two iterations.
TEST(PasswordHash, DerivesTheKeysOfThePublishedVectorsAndOfTheEdges) {
  struct Case {
    std::string password, salt;
    int iterations;
    std::size_t length;
    const char* hex;
  } cases[] = {
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e3"
       "0bd509112041d3a19783"},
      {"Password", "NaCl", 80000, 64,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d0"
       "78478f62b397f33c8d"},
      {std::string(65, 'a'), "sal", 1000, 32, "6961ba4326a2171cde4988fcd0e61dec23a42fdff8748fbc5a9860066357bd63"},
      {std::string(64, 'b'), "sal", 1000, 32, "ddf37979e97233dc789b688aaa67941b3d39b769b74154db2dbc0796fc53ed84"},
      {"", "", 3, 32, "b372796454d37ac042a195b62eeb7cfed38ddd92f757e2fee04210df03ac1d2e"},
      {"senha", std::string(61, 'x'), 10, 32, "3b2e211db5e25266c8e0d34f785032e2f6ab5bb73bda745c96577045ae20ec53"},
      {"Pässwörd çom acentos", std::string("NaCl\0salt", 9), 4096, 40,
       "bc24f60f9a416af10fb9ad7d80ec753bedb9776062ea0b5b39d7c19a22b315c58b948f3f1f4cf193"},
      {"p", "s", 2, 32, "1998f3d3f22119b7f9a77c8ae8b1df0d6e5dde8ae44a6adea8bd836734ca3673"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qv::text::Hex(qv::text::pbkdf2Sha256(c.password, c.salt, c.iterations, c.length)), c.hex)
        << c.password.size() << " bytes of password, " << c.salt.size() << " of salt, " << c.iterations;
}

namespace {

// Python's hashlib.pbkdf2_hmac says whether `stored` is the house's hash of `password`: the derivation
// checked by a tool of its own, reading the stored text as the house writes it.
bool pythonAgrees(const std::string& password, const std::string& stored) {
  const std::string in = ::testing::TempDir() + "qv_pbkdf2_in.txt";
  std::ofstream(in, std::ios::binary) << password << '\n' << stored;
  const std::string cmd =
      "python3 -c 'import hashlib,sys\n"
      "p,s=sys.stdin.buffer.read().rsplit(b\"\\n\",1)\n"
      "k,n,salt,h=s.decode().split(\"$\")\n"
      "ok=k==\"pbkdf2-sha256\" and hashlib.pbkdf2_hmac(\"sha256\",p,bytes.fromhex(salt),int(n)).hex()==h\n"
      "sys.exit(0 if ok else 1)' < " + in;
  const int rc = std::system(cmd.c_str());
  std::remove(in.c_str());
  return rc == 0;
}

}  // namespace

// Hashes stored before the derivation had a loop of its own still verify (two written by the former
// server's `hash-password`, at the full 200,000 iterations), and what is stored now is the standard
// function: a new hash and the fresh database's own user's row, each recomputed by Python's hashlib.
TEST(PasswordHash, StoredHashesAreTheStandardFunctionBeforeAndNow) {
  struct Stored {
    const char *password, *hash;
  } before[] = {
      {"Velha-senha-1",
       "pbkdf2-sha256$200000$164d56983751b387bfb1e302914bdf83$34b5ba769730e383ee49435dbabd48f55fad4229c8fff6001387d8ee9ebd343d"},
      {"senha com acentuação ç",
       "pbkdf2-sha256$200000$463d17ca57c5b0f63c86e4df22559426$22f6bc7c28f726e5ad6c0fd09e9c562cf9a6b29adb84638419ce97816968b37a"},
  };
  for (const auto& b : before) {
    EXPECT_TRUE(qv::text::verifyPassword(b.password, b.hash)) << b.password;
    EXPECT_FALSE(qv::text::verifyPassword(std::string(b.password) + "x", b.hash)) << b.password;
    EXPECT_TRUE(pythonAgrees(b.password, b.hash)) << b.password;
  }
  const std::string now = qv::text::hashPassword("Nova-senha-2 ç");
  EXPECT_EQ(now.rfind("pbkdf2-sha256$200000$", 0), 0u) << now;
  EXPECT_TRUE(pythonAgrees("Nova-senha-2 ç", now)) << now;
  EXPECT_FALSE(pythonAgrees("Nova-senha-2 c", now)) << "the tool tells a wrong password";

  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture's user has no password";
  const auto row = qvtest::ownerSql(*env, "SELECT c.cre_ds_hash FROM sigilo.usuario_credencial c JOIN public.usuario u "
                                          "USING (usu_cd_usuario) WHERE u.usu_cd_empresa = 1 AND u.usu_ds_login = 'ADMIN'");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_TRUE(pythonAgrees(env->adminPassword, row[0][0])) << row[0][0];
  EXPECT_TRUE(qv::text::verifyPassword(env->adminPassword, row[0][0]));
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
