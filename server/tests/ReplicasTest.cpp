// Reads on hot standbys through the application server, on the "replicas" fixture: a primary, two
// standbys (the second replays every commit late), three servers and haproxy in front of them.

#include "server/Replicas.h"

#include "server/Database.h"

#include "server/tests/ReplicasFixture.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <signal.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::map<std::string, std::string> fixture() { return qvtest::replicas::fixture(QV_REPLICAS_ENV); }
using qvtest::replicas::ensureTable;
using qvtest::replicas::integer;
using qvtest::replicas::logged;
using qvtest::replicas::newSerie;
using qvtest::replicas::owner;

// WAL positions as PostgreSQL writes them: two hexadecimal halves of 32 bits.
TEST(Replicas, WalPositionsReadAndWriteAsPostgresDoes) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> lsn;
  };
  const Case cases[] = {
      {"0/0", 0},
      {"0/16B3748", 0x16B3748},
      {"16/B374D848", (std::uint64_t{0x16} << 32) | 0xB374D848},
      {"FFFFFFFF/FFFFFFFF", ~std::uint64_t{0}},
      {"", std::nullopt},
      {"16B374D848", std::nullopt},
      {"/1", std::nullopt},
      {"1/", std::nullopt},
      {"1/2/3", std::nullopt},
      {"G/1", std::nullopt},
      {"100000000/0", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qvserver::parseLsn(c.text), c.lsn) << c.text;
    if (c.lsn) EXPECT_EQ(qvserver::lsnText(*c.lsn), c.text);
  }
}

// An insert position just past a page's header (24 bytes, 40 on a segment's first page) is the end
// of the page before as far as replay goes; any other position is itself.
TEST(Replicas, AnInsertPositionPastAPageHeaderIsTheEndOfThePageBefore) {
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {
      {8192 + 24, 8192},           {16 * 8192 + 24, 16 * 8192}, {16777216 + 40, 16777216},
      {8192 + 32, 8192 + 32},      {8192 + 40, 8192 + 40},
      {0x16B3748, 0x16B3748},
  };
  for (const auto& [insert, end] : cases) EXPECT_EQ(qvserver::replayable(insert), end) << insert;
}

// A session's read that lasts longer than the server remembers an idle session (a second) leaves the
// session known: its next read needs what the session itself wrote or saw, not the primary's position
// of that moment, which a standby under writes is always a little short of. A session idle that long
// is held to the primary's position again.
TEST(Replicas, ASessionWhoseReadOutlastsASecondKeepsItsOwnPosition) {
  const auto env = fixture();
  ASSERT_FALSE(env.empty()) << "the replicas fixture did not run";
  std::ifstream settings(env.at("DIR") + "/server1.json");
  const auto config = nlohmann::json::parse(settings, nullptr, false);
  ASSERT_TRUE(config.is_object() && config.contains("database_replicas"));
  qvserver::Replicas replicas(env.at("PGDSN"), config["database_replicas"].get<std::vector<std::string>>(),
                              std::chrono::seconds(5));
  std::uint64_t head = 1000;
  const auto now = [&] { return head; };
  EXPECT_EQ(replicas.choose("leitura longa", std::nullopt, now).needed, 1000u);  // first seen here: the primary's position
  head = 5000;
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the read runs past the server's memory
  replicas.read("leitura longa");
  EXPECT_EQ(replicas.choose("leitura longa", std::nullopt, now).needed, 1000u);
  replicas.read("leitura longa");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // idle as long: forgotten
  EXPECT_EQ(replicas.choose("leitura longa", std::nullopt, now).needed, 5000u);
  replicas.read("leitura longa");
}

// A session's write and then its immediate read, many times over, with one standby replaying each
// commit 400 ms late: the read always sees the write. Another session's reads meanwhile go to the
// standbys, both of them, as the status answer counts.
TEST(Replicas, ASessionReadsItsOwnWriteAtOnceAndOthersReadTheStandbys) {
  const auto env = fixture();
  ASSERT_FALSE(env.empty()) << "the replicas fixture did not run";
  const auto o = owner(env);
  ensureTable(o);
  const int port = std::stoi(env.at("PORT"));
  auto writer = logged(env, port);
  auto reader = logged(env, port);
  ASSERT_TRUE(writer && reader);
  auto status = [&] { return writer->get("servidor").body; };
  const auto before = status();
  ASSERT_EQ(before["replicas"].size(), 2u) << before.dump();

  const std::int64_t serie = newSerie(o);
  const std::int64_t base = serie * 1000;
  std::atomic<bool> writing{true};
  std::atomic<int> readerReads{0};
  std::thread other([&] {
    while (writing) {
      const auto a = reader->consulta({"SELECT count(*) FROM public.qv_replica_lancamento WHERE lan_cd_serie = " +
                                       std::to_string(serie)});
      if (a.status == 200) ++readerReads;
    }
  });
  for (int i = 1; i <= 300; ++i) {
    const auto w = writer->executa({"INSERT INTO public.qv_replica_lancamento VALUES (" + std::to_string(base + i) +
                                    ", 1, " + std::to_string(serie) + ", " + std::to_string(i) + ")"});
    ASSERT_EQ(w.status, 200) << w.body.dump();
    const auto r = writer->consulta({"SELECT count(*), coalesce(sum(lan_nr_valor), 0) FROM public.qv_replica_lancamento "
                                     "WHERE lan_cd_serie = " + std::to_string(serie)});
    ASSERT_EQ(r.status, 200) << r.body.dump();
    const auto& row = r.body["resultados"][0]["linhas"][0];
    ASSERT_EQ(integer(row[0]), i) << "write " << i << " not seen by the session that made it";
    ASSERT_EQ(integer(row[1]), i * (i + 1) / 2);
  }
  writing = false;
  other.join();
  const auto after = status();
  ASSERT_GT(readerReads, 0);
  for (std::size_t k = 0; k < 2; ++k) {
    const auto& s = after["replicas"][k];
    if (s["estado"] == "fora do ar") continue;  // stopped by the load test
    EXPECT_GT(s["leituras"].get<std::int64_t>(), before["replicas"][k]["leituras"].get<std::int64_t>())
        << "standby " << s["nome"] << " served no read: " << after.dump();
  }
  EXPECT_GT(after["primario"]["leituras"].get<std::int64_t>(), before["primario"]["leituras"].get<std::int64_t>())
      << "a read right after its own write is the primary's until a standby has replayed it";
}

// The same session through both servers by turns, as a program behind a balancer that deals its
// connections anew: each write through one server, the read right after through the other, 200
// rounds, with one standby replaying each commit 400 ms late. The program sends back the position
// each write's answer brought, so the read sees the write wherever it lands; a server that knew the
// session only from its own last turn would read on a standby short of the other server's write.
TEST(Replicas, ASessionWhoseRequestsAlternateBetweenTwoServersReadsItsOwnWriteEveryTime) {
  const auto env = fixture();
  ASSERT_FALSE(env.empty()) << "the replicas fixture did not run";
  ASSERT_FALSE(env.at("PORT2").empty());
  const auto o = owner(env);
  ensureTable(o);
  auto first = logged(env, std::stoi(env.at("PORT")));
  ASSERT_TRUE(first);
  // The second server takes the session the first handed out, and the position travels with it.
  qvtest::ServerClient second(env.at("HOST"), std::stoi(env.at("PORT2")), 1, env.at("USER"), env.at("PASSWORD"));
  second.session = first->session;
  const auto before = second.get("servidor").body;

  const std::int64_t serie = newSerie(o);
  const std::int64_t base = serie * 1000;
  std::int64_t sum = 0;
  for (int i = 1; i <= 200; ++i) {
    qvtest::ServerClient& writer = i % 2 ? *first : second;
    qvtest::ServerClient& reader = i % 2 ? second : *first;
    reader.position = writer.position;
    const auto w = writer.executa({"INSERT INTO public.qv_replica_lancamento VALUES (" + std::to_string(base + i) +
                                   ", 1, " + std::to_string(serie) + ", " + std::to_string(i) + ")"});
    ASSERT_EQ(w.status, 200) << w.body.dump();
    ASSERT_FALSE(writer.position.empty()) << "a write's answer brings the session's position";
    sum += i;
    reader.position = writer.position;
    const auto r = reader.consulta({"SELECT count(*), coalesce(sum(lan_nr_valor), 0) FROM public.qv_replica_lancamento "
                                    "WHERE lan_cd_serie = " + std::to_string(serie)});
    ASSERT_EQ(r.status, 200) << r.body.dump();
    const auto& row = r.body["resultados"][0]["linhas"][0];
    ASSERT_EQ(integer(row[0]), i) << "write " << i << " through one server not seen through the other";
    ASSERT_EQ(integer(row[1]), sum);
  }
  // The reads went to the standbys, which served them where they had replayed the write and sent them
  // to the primary where not: not to the primary throughout. (With the first standby stopped by the
  // load test, the late one alone is left, and it is always behind a write just made.)
  const auto after = second.get("servidor").body;
  std::int64_t standbyReads = 0;
  for (std::size_t k = 0; k < after["replicas"].size(); ++k)
    for (const char* count : {"leituras", "leituras_adiadas"})
      standbyReads += after["replicas"][k][count].get<std::int64_t>() - before["replicas"][k][count].get<std::int64_t>();
  EXPECT_GT(standbyReads, 0) << after.dump();
}

// A user blocked on the primary ends their sessions on every server at once, standbys included: the
// second standby still holds the sessions for 400 ms, but once a server has heard of the block it
// sends no read to a standby that has not replayed it. Four sessions of the user, each of whose first
// read after the block through each server is refused as ended (a standby that has replayed the block
// sends the read to the primary, which alone says a session has ended).
TEST(Replicas, ABlockedUsersReadsStopOnEveryServer) {
  const auto env = fixture();
  ASSERT_FALSE(env.empty()) << "the replicas fixture did not run";
  ASSERT_FALSE(env.at("PORT2").empty());
  const auto o = owner(env);
  ensureTable(o);
  const std::string login = "BLOQ" + std::to_string(newSerie(o));
  // A user of the development company with the administrator's password.
  qvtest::ownerSql(o, "INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa) VALUES ('" + login + "', '" +
                          login + "', 1)");
  qvtest::ownerSql(o, "INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash, cre_dt_alteracao) "
                      "SELECT u.usu_cd_usuario, c.cre_ds_hash, now() FROM public.usuario u, sigilo.usuario_credencial c "
                      "WHERE u.usu_ds_login = '" + login + "' AND c.usu_cd_usuario = 1");
  const int ports[] = {std::stoi(env.at("PORT")), std::stoi(env.at("PORT2"))};
  std::vector<std::unique_ptr<qvtest::ServerClient>> sessions[2];
  for (int k = 0; k < 4; ++k) {
    auto c = logged(env, ports[0], login);
    ASSERT_TRUE(c) << "login of " << login;
    auto other = std::make_unique<qvtest::ServerClient>(env.at("HOST"), ports[1], 1, env.at("USER"), env.at("PASSWORD"));
    other->session = c->session;
    sessions[0].push_back(std::move(c));
    sessions[1].push_back(std::move(other));
  }
  const std::string read = "SELECT count(*) FROM public.empresa";
  // Each session read through both servers by turns for a while before the block, so that each server
  // holds it as one it serves and both standbys, the late one too, are past what it has seen.
  for (int round = 0; round < 8; ++round) {
    for (auto& side : sessions)
      for (auto& c : side) ASSERT_EQ(c->consulta({read}).status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  const std::string from = qvtest::ownerSql(o, "SELECT pg_current_wal_insert_lsn()")[0][0];
  qvtest::ownerSql(o, "UPDATE public.usuario SET usu_fl_status = 'N' WHERE usu_ds_login = '" + login + "'");
  // Each server says when it heard: sessions ended past where the primary was before the block.
  auto past = [&](const std::string& a) {
    const auto x = qvserver::parseLsn(a), y = qvserver::parseLsn(from);
    return x && y && *x > *y;
  };
  for (int side = 0; side < 2; ++side) {
    nlohmann::json st;
    for (int t = 0; t < 200; ++t) {
      st = qvtest::ServerClient(env.at("HOST"), ports[side], 1, env.at("USER"), env.at("PASSWORD")).get("servidor").body;
      if (past(st["primario"].value("sessoes_encerradas", ""))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(past(st["primario"].value("sessoes_encerradas", ""))) << st.dump();
  }
  for (int side = 0; side < 2; ++side)
    for (auto& c : sessions[side]) {
      const auto r = c->consulta({read});
      EXPECT_EQ(r.status, 401) << "server " << side + 1 << " read for a blocked user: " << r.body.dump();
      EXPECT_EQ(r.body.value("sessao", ""), "expirada") << r.body.dump();
    }
}

// The counts of guesses live in the database: a recovery code's wrong guesses from one address, made
// through both servers by turns, are one count, and the sixth is refused by either.
TEST(Replicas, WrongGuessesThroughEitherServerAreOneCount) {
  const auto env = fixture();
  ASSERT_FALSE(env.empty()) << "the replicas fixture did not run";
  ASSERT_FALSE(env.at("PORT2").empty());
  const auto o = owner(env);
  ensureTable(o);
  const std::string login = "PALP" + std::to_string(newSerie(o));
  qvtest::ownerSql(o, "INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_ds_email) VALUES ('" +
                          login + "', '" + login + "', 1, '" + login + "@exemplo.test')");
  const int ports[] = {std::stoi(env.at("PORT")), std::stoi(env.at("PORT2"))};
  const auto pede = [&](int side, const char* recurso, const nlohmann::json& corpo) {
    return qvtest::ServerClient(env.at("HOST"), ports[side], 1, env.at("USER"), env.at("PASSWORD")).post(recurso, corpo.dump());
  };
  ASSERT_EQ(pede(0, "login/recupera", {{"empresa", 1}, {"usuario", login}}).status, 200);
  for (int k = 0; k < 5; ++k) {
    const auto r = pede(k % 2, "login/recupera/confere", {{"empresa", 1}, {"usuario", login}, {"codigo", "0000000"}});
    EXPECT_EQ(r.body.value("motivo", ""), "incorreto") << k << " " << r.body.dump();
  }
  for (int side = 0; side < 2; ++side)
    EXPECT_EQ(pede(side, "login/recupera/confere", {{"empresa", 1}, {"usuario", login}, {"codigo", "0000000"}}).status, 429)
        << "server " << side + 1;
}

// Clients through the balancer write and read back their own rows while one standby and one server
// are stopped: a request that fails is one the program's retry passes (an unanswered connection or
// 503), a write retried is never doubled (the row's key), and at the end the database holds every row
// once, with the sum of what was written.
TEST(Replicas, StoppingAStandbyAndAServerMidLoadLosesAndDoublesNothing) {
  const auto env = fixture();
  ASSERT_FALSE(env.empty()) << "the replicas fixture did not run";
  const auto o = owner(env);
  ensureTable(o);
  const int balancer = std::stoi(env.at("BALANCER"));
  constexpr int kClients = 8, kRows = 120;
  const std::int64_t serie = newSerie(o);
  std::atomic<int> retried{0}, failures{0};
  std::atomic<int> done{0};
  std::mutex errorsMutex;
  std::vector<std::string> errors;
  auto fail = [&](const std::string& what) {
    ++failures;
    std::lock_guard lock(errorsMutex);
    if (errors.size() < 5) errors.push_back(what);
  };
  // What the program does again on its own: a request that got no answer, a 503, or a 429 for the
  // network's share.
  auto retryable = [](int status) { return status <= 0 || status == 503 || status == 429; };
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      std::unique_ptr<qvtest::ServerClient> client;
      for (int t = 0; t < 50 && !client; ++t) {
        client = logged(env, balancer);
        if (!client) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      if (!client) return fail("no login through the balancer");
      std::int64_t sum = 0;
      for (int i = 1; i <= kRows; ++i) {
        const std::int64_t key = (serie * 100 + c) * 1000 + i;
        const std::string insert = "INSERT INTO public.qv_replica_lancamento VALUES (" + std::to_string(key) + ", 1, " +
                                   std::to_string(serie) + ", " + std::to_string(i) +
                                   ") ON CONFLICT (lan_cd_lancamento) DO NOTHING";
        qvtest::ServerClient::Answer w;
        for (int t = 0; t < 40; ++t) {
          w = client->executa({insert});
          if (!retryable(w.status)) break;
          ++retried;
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (w.status != 200) return fail("write: " + std::to_string(w.status) + " " + w.body.dump());
        sum += i;
        const std::string read = "SELECT count(*), coalesce(sum(lan_nr_valor), 0) FROM public.qv_replica_lancamento "
                                 "WHERE lan_cd_lancamento BETWEEN " + std::to_string((serie * 100 + c) * 1000) +
                                 " AND " + std::to_string((serie * 100 + c) * 1000 + 999);
        qvtest::ServerClient::Answer r;
        for (int t = 0; t < 40; ++t) {
          r = client->consulta({read});
          if (!retryable(r.status)) break;
          ++retried;
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (r.status != 200) return fail("read: " + std::to_string(r.status) + " " + r.body.dump());
        const auto& row = r.body["resultados"][0]["linhas"][0];
        if (integer(row[0]) != i || integer(row[1]) != sum)
          return fail("client " + std::to_string(c) + " read " + row.dump() + " after its write " + std::to_string(i));
        ++done;
      }
    });
  }
  // A third of the way in, the first standby stops at once and the last server is told to stop.
  while (done < kClients * kRows / 3 && failures == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string pgctl = std::string(getuid() == 0 ? "runuser -u postgres -- " : "") +
                            "/usr/lib/postgresql/15/bin/pg_ctl -D " + env.at("STANDBY_DATA") + " -m immediate -w stop >/dev/null";
  EXPECT_EQ(std::system(pgctl.c_str()), 0);
  EXPECT_EQ(::kill(std::stoi(env.at("LAST_SERVER_PID")), SIGTERM), 0);
  for (auto& t : clients) t.join();
  EXPECT_EQ(failures, 0) << (errors.empty() ? "" : errors.front());

  const auto rows = qvtest::ownerSql(o, "SELECT count(*), count(DISTINCT lan_cd_lancamento), coalesce(sum(lan_nr_valor), 0) "
                                        "FROM public.qv_replica_lancamento WHERE lan_cd_serie = " + std::to_string(serie));
  EXPECT_EQ(rows[0][0], std::to_string(kClients * kRows));
  EXPECT_EQ(rows[0][1], std::to_string(kClients * kRows));
  EXPECT_EQ(rows[0][2], std::to_string(kClients * kRows * (kRows + 1) / 2));

  // The server that stayed says the stopped standby is down and reads on the other.
  auto survivor = logged(env, std::stoi(env.at("PORT")));
  ASSERT_TRUE(survivor);
  nlohmann::json st;
  for (int t = 0; t < 30; ++t) {
    st = survivor->get("servidor").body;
    if (st["replicas"][0]["estado"] == "fora do ar") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(st["status"], "ok");
  EXPECT_EQ(st["replicas"][0]["estado"], "fora do ar") << st.dump();
  EXPECT_EQ(st["replicas"][1]["estado"], "em uso") << st.dump();
  std::ifstream log(env.at("DIR") + "/server1.err");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("réplica " + st["replicas"][0]["nome"].get<std::string>() + ": fora do ar"), std::string::npos);
}

}  // namespace
