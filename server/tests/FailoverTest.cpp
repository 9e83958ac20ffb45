// The primary lost while sessions save, on the "failover" fixture: a primary whose one standby is
// synchronous, both watched by pg_auto_failover, two servers that know both and haproxy in front of
// them. The engine promotes the standby, and the servers open their connections again on it by
// themselves.

#include "platform/http/SendAgain.h"
#include "server/tests/ReplicasFixture.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using qvtest::replicas::ensureTable;
using qvtest::replicas::integer;
using qvtest::replicas::logged;
using qvtest::replicas::newSerie;

// What a command writes on its standard output.
std::string output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Sessions save through the balancer without a break (eight; QV_FAILOVER_SESSIONS others, as
// scripts/failover-run's 200 workstations); the primary's postmaster and every process of it are
// killed at once (kill -9), as when its machine is lost, and the synchronous standby is promoted. A
// save is a plain insert of a key of the session's own (the table has no unique key), so a save run
// twice would be seen. Each save carries its identity and is sent again as the program sends it
// (platform/http/SendAgain.h): with no answer or a 502-504 (the connection lost at the commit, the
// server busy), again with the same identity, waiting longer each time, and refused for its network's
// share (429) after the wait the server asks for, within 30 s. Then: every save was
// answered within its 30 s, every one is on the new primary and none twice, no request sent after
// the promotion failed but by the server being busy, and saves were back within 30 s of the loss.
TEST(Failover, ThePrimaryKilledWhileSessionsSaveLosesNoSaveDoublesNoneAndTheyGoOnWithinTheRetryWindow) {
  // QV_FAILOVER_ENVFILE: a fixture started by hand (scripts/failover-run) in place of the suite's.
  const auto env = qvtest::replicas::fixture(std::getenv("QV_FAILOVER_ENVFILE") ? std::getenv("QV_FAILOVER_ENVFILE") : QV_FAILOVER_ENV);
  ASSERT_FALSE(env.empty()) << "the failover fixture did not run";
  const auto o = qvtest::replicas::owner(env);
  ensureTable(o);
  qvtest::ownerSql(o, "CREATE TABLE IF NOT EXISTS public.qv_failover_gravacao (gra_cd_empresa bigint NOT NULL, "
                      "gra_cd_chave bigint NOT NULL, gra_nr_valor bigint NOT NULL)");
  qvtest::ownerSql(o, "SELECT public.concede_acesso_programa('quorvane_sql'); "
                      "SELECT public.restringe_acesso_programa('quorvane_sql')");
  const std::int64_t base = newSerie(o) * 10000000;
  const int balancer = std::stoi(env.at("BALANCER"));
  const int kSessions = std::getenv("QV_FAILOVER_SESSIONS") ? std::atoi(std::getenv("QV_FAILOVER_SESSIONS")) : 8;
  ASSERT_GT(kSessions, 0);
  ASSERT_LT(kSessions, 1000);  // a session's keys are 10000 of the series' 10^7
  constexpr int kBefore = 25, kAfter = 25;
  // Many sessions save at a cashier's pace; a few as fast as they are answered.
  const auto pace = std::chrono::milliseconds(kSessions > 20 ? 400 : 0);

  enum Phase { Saving, Lost, Promoted };
  std::atomic<int> phase{Saving};
  std::atomic<int> savedBefore{0};
  using Clock = std::chrono::steady_clock;
  std::atomic<Clock::rep> firstBack{0};  // the first save sent after the loss and answered, since the loss
  Clock::time_point lostAt;
  struct Tally {
    std::vector<std::int64_t> saved;
    int sentAgain = 0, failedAfterPromotion = 0, busyAfterPromotion = 0, savedAfter = 0;
    double longest = 0;  // ms from a save's first send to its answer
    std::string error;
  };
  std::vector<Tally> tallies(static_cast<std::size_t>(kSessions));
  // Busy: the whole pool's (503) or the network's own share's (429), both sent again.
  const auto busy = [](const qvtest::ServerClient::Answer& a) {
    return (a.status == 503 || a.status == 429) && a.body.is_object() &&
           a.body.value("erro", "").find("servidor ocupado") != std::string::npos;
  };

  std::vector<std::thread> sessions;
  for (int s = 0; s < kSessions; ++s) {
    sessions.emplace_back([&, s] {
      Tally& t = tallies[static_cast<std::size_t>(s)];
      std::this_thread::sleep_for(pace * s / kSessions);
      auto client = logged(env, balancer);
      if (!client) {
        t.error = "no login through the balancer";
        ++savedBefore;  // not to hold the others
        return;
      }
      for (int i = 1; t.savedAfter < kAfter && i < 10000; ++i) {
        const std::int64_t key = base + s * 10000 + i;
        const std::string save = "INSERT INTO public.qv_failover_gravacao VALUES (1, " + std::to_string(key) + ", " +
                                 std::to_string(i) + ")";
        const std::string body =
            nlohmann::json{{"empresa", 1}, {"maquina", 1}, {"usuario", 1}, {"modulo", "TTeste"},
                           {"pedido", "falha-" + std::to_string(key) + "-" + std::to_string(base)},
                           {"comandos", nlohmann::json::array({{{"sql", save}}})}}
                .dump();
        const auto t0 = Clock::now();
        const int sentIn = phase;
        int sent = sentIn;
        qv::platform::SendAgain resend(qv::platform::ResendKind::IdentifiedSave);
        auto w = client->post("antigoservidor/executa", body);
        bool again = false;
        while (const auto wait = resend.after(w.status, w.retryAfter)) {
          if (sent == Promoted) ++(busy(w) ? t.busyAfterPromotion : t.failedAfterPromotion);
          std::this_thread::sleep_for(*wait);
          again = true;
          ++t.sentAgain;
          sent = phase;
          w = client->post("antigoservidor/executa", body);
        }
        if (w.status != 200 && sent == Promoted) ++t.failedAfterPromotion;
        t.longest = std::max(t.longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (w.status != 200) {
          t.error = "a save not answered within 30 s: " + std::to_string(w.status) + " " + w.body.dump();
          return;
        }
        t.saved.push_back(key);
        if (phase != Saving && (sentIn != Saving || again)) {
          Clock::rep none = 0;
          firstBack.compare_exchange_strong(none, (Clock::now() - lostAt).count());
        }
        if (phase == Promoted && sentIn == Promoted)
          ++t.savedAfter;
        else if (sentIn == Saving)
          ++savedBefore;
        std::this_thread::sleep_for(pace);
      }
    });
  }

  for (int k = 0; k < 1200 && savedBefore < kSessions * kBefore; ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The primary's machine lost: its keeper, its postmaster and every process of it at once (kill
  // -9), so nothing of it goes on serving, streaming or restarting it. Nobody promotes the standby:
  // pg_auto_failover's monitor sees the primary gone and has the synchronous standby take over.
  std::ifstream pidFile(env.at("PRIMARY_DATA") + "/postmaster.pid");
  std::string pid;
  std::getline(pidFile, pid);
  ASSERT_FALSE(pid.empty());
  lostAt = Clock::now();
  std::ifstream keeperFile(env.at("PRIMARY_KEEPER_PIDFILE"));
  std::string keeper;
  std::getline(keeperFile, keeper);
  ASSERT_GT(std::atoi(keeper.c_str()), 1) << "the primary's keeper's pid";
  EXPECT_EQ(std::system(("pkill -9 -s " + keeper + "; kill -9 " + pid + " $(pgrep -P " + pid + ") 2>/dev/null; true").c_str()),
            0);
  phase = Lost;
  // Back when the owner's connection, which names both databases and takes the one out of
  // recovery, reaches a primary again.
  bool primaryAgain = false;
  while (!primaryAgain && Clock::now() - lostAt < std::chrono::seconds(30)) {
    try {
      primaryAgain = qvtest::ownerSql(o, "SELECT NOT pg_is_in_recovery()")[0][0] == "t";
    } catch (const std::exception&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
  EXPECT_TRUE(primaryAgain) << "no primary 30 s after the old one was lost";
  phase = Promoted;
  const double promotedAfter = std::chrono::duration<double>(Clock::now() - lostAt).count();
  for (auto& t : sessions) t.join();

  int sentAgain = 0, busyAfter = 0;
  double longest = 0;
  std::size_t saves = 0;
  for (int s = 0; s < kSessions; ++s) {
    const Tally& t = tallies[static_cast<std::size_t>(s)];
    EXPECT_EQ(t.error, "") << "session " << s;
    EXPECT_EQ(t.failedAfterPromotion, 0) << "session " << s << ": a request sent after the promotion failed";
    sentAgain += t.sentAgain;
    busyAfter += t.busyAfterPromotion;
    longest = std::max(longest, t.longest);
    saves += t.saved.size();
  }
  const double back = std::chrono::duration<double>(Clock::duration(firstBack.load())).count();
  EXPECT_GT(firstBack.load(), 0) << "no save answered after the loss";
  EXPECT_LT(back, 30) << "saves back only " << back << " s after the primary's loss";
  // What the owner reads now is the promoted standby's: it takes writes.
  const auto where = qvtest::ownerSql(o, "SELECT pg_is_in_recovery(), current_setting('port')");
  EXPECT_EQ(where[0][0], "f");
  EXPECT_EQ(where[0][1], env.at("STANDBY_PORT"));
  std::map<std::int64_t, int> stored;
  for (const auto& row : qvtest::ownerSql(o, "SELECT gra_cd_chave, count(*) FROM public.qv_failover_gravacao WHERE "
                                             "gra_cd_chave BETWEEN " + std::to_string(base) + " AND " +
                                             std::to_string(base + 9999999) + " GROUP BY 1"))
    stored[std::stoll(row[0])] = std::stoi(row[1]);
  int lost = 0, doubled = 0;
  for (const auto& [key, n] : stored)
    if (n > 1) ++doubled;
  for (const Tally& t : tallies)
    for (const auto key : t.saved)
      if (!stored.count(key)) ++lost;
  EXPECT_EQ(lost, 0) << "saves the sessions were told of are not on the new primary";
  EXPECT_EQ(doubled, 0) << "saves stored twice";
  std::cout << "[failover] " << kSessions << " sessions, " << saves << " saves answered, " << lost << " lost, " << doubled
            << " doubled; a primary again " << promotedAfter << " s after the loss, saves back after " << back
            << " s; sent again " << sentAgain << " times (" << busyAfter << " busy after the promotion); longest save "
            << longest / 1000 << " s" << std::endl;

  // The engine's own account of the promotion.
  const std::string events = output(std::string(QV_REPLICAS_SCRIPT) + " events " + env.at("ENVDIR"));
  EXPECT_NE(events.find("node2"), std::string::npos) << events;
  EXPECT_NE(events.find("\"primary\""), std::string::npos) << events;

  // The old primary's keeper started again: it comes back as the new primary's standby.
  EXPECT_EQ(std::system((std::string(QV_REPLICAS_SCRIPT) + " rejoin " + env.at("ENVDIR")).c_str()), 0);
  std::string streaming;
  for (int k = 0; k < 240 && streaming != "1"; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // The owner sees the standby's row, not its state (that takes the statistics' reader role).
    streaming = qvtest::ownerSql(o, "SELECT count(*) FROM pg_stat_replication")[0][0];
  }
  EXPECT_EQ(streaming, "1") << "the old primary did not come back as a standby";

  // The promoted standby is one no more: the servers read on it only as their primary.
  qvtest::ServerClient status(env.at("HOST"), std::stoi(env.at("PORT")), 1, env.at("USER"), env.at("PASSWORD"));
  nlohmann::json st;
  for (int k = 0; k < 50; ++k) {
    st = status.get("servidor").body;
    if (st.is_object() && st["replicas"][0]["estado"] == "fora do ar") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(st["status"], "ok") << st.dump();
  EXPECT_EQ(st["replicas"][0]["estado"], "fora do ar") << st.dump();
  EXPECT_EQ(st["replicas"][0].value("motivo", ""), "não está em recuperação (não é uma réplica)") << st.dump();
}

}  // namespace
