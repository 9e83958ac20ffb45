// The primary lost with commits that did not wait for its standby, on the "failover-keys" fixture: a
// primary whose one standby streams asynchronously (the cluster names no synchronous standby, as when
// an engine dropped an unhealthy one), two servers that know both, and haproxy. Keys handed before
// the loss whose draws never reached the standby are never handed again by the promoted one, and a
// workstation that writes them afterwards meets no other row's key.

#include "platform/http/SendAgain.h"
#include "server/tests/ReplicasFixture.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvtest::replicas::logged;
using Clock = std::chrono::steady_clock;

// Sessions save without a break, each save a chain that takes a key step of two keys (writing the first
// and keeping the second, as a workstation keeps the keys of a document it is still typing) and a
// row whose key the database gives (its default); QV_FAILOVER_SESSIONS of them (12). Then the
// primary's WAL senders stop, the sessions go on saving for two seconds (every commit there told to
// its session but on the primary alone), the primary's postmaster and every process of it are killed
// at once, and the standby is promoted. The sessions go on saving on it, and then write the keys they
// kept. No key was handed to two saves, and none of those writes met another row's key (23505).
TEST(FailoverKeys, KeysHandedBeforeALossTheStandbyNeverSawAreNeverHandedAgain) {
  const auto env = qvtest::replicas::fixture(QV_FAILOVER_KEYS_ENV);
  ASSERT_FALSE(env.empty()) << "the failover-keys fixture did not run";
  const auto o = qvtest::replicas::owner(env);
  qvtest::ownerSql(o, "CREATE TABLE IF NOT EXISTS public.qv_falha_chave (fch_cd_chave bigserial PRIMARY KEY, "
                      "fch_cd_empresa bigint NOT NULL, fch_nr_sessao int NOT NULL)");
  // Given to the program's role while the servers run: its key is registered in the same step.
  qvtest::ownerSql(o, "SELECT public.concede_acesso_programa('quorvane_sql'); "
                      "SELECT public.restringe_acesso_programa('quorvane_sql')");
  const int balancer = std::stoi(env.at("BALANCER"));
  const int kSessions = std::getenv("QV_FAILOVER_SESSIONS") ? std::atoi(std::getenv("QV_FAILOVER_SESSIONS")) : 12;
  ASSERT_GT(kSessions, 0);
  constexpr int kAfter = 20;
  const auto pace = std::chrono::milliseconds(kSessions > 20 ? 300 : 20);
  const std::string runId = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());

  enum Phase { Saving, Stalled, Lost, Promoted };
  std::atomic<int> phase{Saving};
  std::atomic<int> savedBefore{0};
  struct Tally {
    std::vector<std::int64_t> handed;  // every key a save's answer handed, written or kept
    std::vector<std::int64_t> kept;
    std::map<int, std::vector<std::int64_t>> byPhase;  // the keys handed by the saves sent in each phase
    int savedAfter = 0, duplicates = 0, failed = 0;
    std::string error;
  };
  std::vector<Tally> tallies(static_cast<std::size_t>(kSessions));
  const auto chainOf = [&](int s, long i) {
    const std::string n = std::to_string(s);
    return nlohmann::json{
        {"empresa", 1}, {"maquina", 1}, {"usuario", 1}, {"modulo", "TTeste"},
        {"pedido", "chave-" + n + "-" + std::to_string(i) + "-" + runId},
        {"comandos",
         nlohmann::json::array(
             {{{"nome", "k"}, {"chaves", {{"tabela", "public.qv_falha_chave"}, {"quantas", 2}}}},
              {{"sql", "INSERT INTO public.qv_falha_chave (fch_cd_chave, fch_cd_empresa, fch_nr_sessao) VALUES ($1, 1, " + n + ")"},
               {"parametros", {"k[1].chave"}}},
              {{"sql", "INSERT INTO public.qv_falha_chave (fch_cd_empresa, fch_nr_sessao) VALUES (1, " + n + ") RETURNING fch_cd_chave"}}})}}
        .dump();
  };
  // What a save's answer handed: the step's two keys and the row's.
  const auto keysOf = [](const nlohmann::json& body) {
    std::vector<std::int64_t> keys;
    const auto& r = body["resultados"];
    for (const auto& row : r[0]["linhas"]) keys.push_back(row[0].get<std::int64_t>());
    keys.push_back(r[2]["linhas"][0][0].get<std::int64_t>());
    return keys;
  };
  // Sent as the workstation sends it (platform/http/SendAgain.h), with its identity.
  const auto send = [](qvtest::ServerClient& c, const std::string& resource, const std::string& body) {
    qv::platform::SendAgain again(qv::platform::ResendKind::IdentifiedSave);
    auto a = c.post(resource, body);
    while (const auto wait = again.after(a.status, a.retryAfter)) {
      std::this_thread::sleep_for(*wait);
      a = c.post(resource, body);
    }
    return a;
  };

  std::vector<std::thread> sessions;
  for (int s = 0; s < kSessions; ++s)
    sessions.emplace_back([&, s] {
      Tally& t = tallies[static_cast<std::size_t>(s)];
      std::this_thread::sleep_for(pace * s / kSessions);
      auto client = logged(env, balancer);
      if (!client) {
        t.error = "no login through the balancer";
        ++savedBefore;
        return;
      }
      for (long i = 1; t.savedAfter < kAfter && i < 100000; ++i) {
        const int sentIn = phase;
        const auto a = send(*client, "antigoservidor/cadeia", chainOf(s, i));
        if (a.status != 200) {
          if (a.body.is_object() && a.body.value("sqlstate", "") == "23505") ++t.duplicates;
          ++t.failed;
          t.error = "a save not answered: " + std::to_string(a.status) + " " + a.body.dump();
          if (sentIn == Promoted) return;
          continue;
        }
        const auto keys = keysOf(a.body);
        t.handed.insert(t.handed.end(), keys.begin(), keys.end());
        t.kept.push_back(keys[1]);
        auto& mine = t.byPhase[sentIn];
        mine.insert(mine.end(), keys.begin(), keys.end());
        if (sentIn == Saving) ++savedBefore;
        if (sentIn == Promoted && phase == Promoted) ++t.savedAfter;
        std::this_thread::sleep_for(pace);
      }
      // The kept keys written now, each in a save of its own, on whichever primary there is.
      for (std::size_t k = 0; k < t.kept.size(); ++k) {
        const std::string body =
            nlohmann::json{{"empresa", 1}, {"maquina", 1}, {"usuario", 1}, {"modulo", "TTeste"},
                           {"pedido", "guardada-" + std::to_string(s) + "-" + std::to_string(k) + "-" + runId},
                           {"comandos", nlohmann::json::array({{{"sql", "INSERT INTO public.qv_falha_chave (fch_cd_chave, "
                                                                        "fch_cd_empresa, fch_nr_sessao) VALUES (" +
                                                                            std::to_string(t.kept[k]) + ", 1, " +
                                                                            std::to_string(s) + ")"}}})}}
                .dump();
        const auto a = send(*client, "antigoservidor/executa", body);
        if (a.status == 200) continue;
        if (a.body.is_object() && a.body.value("sqlstate", "") == "23505") ++t.duplicates;
        else t.error = "a kept key not written: " + std::to_string(a.status) + " " + a.body.dump();
      }
    });

  for (int k = 0; k < 1200 && savedBefore < kSessions * 10; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The primary streams no more: its WAL senders stopped, its commits, which wait for no standby, go on.
  std::ifstream pidFile(env.at("PRIMARY_DATA") + "/postmaster.pid");
  std::string pid;
  std::getline(pidFile, pid);
  ASSERT_GT(std::atoi(pid.c_str()), 1);
  EXPECT_EQ(std::system(("pkill -STOP -P " + pid + " -f walsender").c_str()), 0) << "no WAL sender stopped";
  phase = Stalled;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // Its machine lost: the postmaster and every process of it at once; then the standby promoted.
  phase = Lost;
  EXPECT_EQ(std::system(("kill -9 " + pid + " $(pgrep -P " + pid + ") 2>/dev/null; true").c_str()), 0);
  EXPECT_EQ(std::system(("bash -c '. " + std::string(QV_PGCLUSTER_SH) + " && pg_as_owner \"$PGBIN/pg_ctl\" -D " +
                         env.at("STANDBY_DATA") + " -w -t 60 promote' >/dev/null")
                            .c_str()),
            0)
      << "the standby was not promoted";
  phase = Promoted;
  for (auto& t : sessions) t.join();

  std::map<std::int64_t, int> handed;
  int duplicates = 0, failed = 0;
  std::size_t before = 0, stalled = 0;
  for (int s = 0; s < kSessions; ++s) {
    const Tally& t = tallies[static_cast<std::size_t>(s)];
    EXPECT_EQ(t.error.find("kept key"), std::string::npos) << "session " << s << ": " << t.error;
    EXPECT_EQ(t.savedAfter, kAfter) << "session " << s << ": " << t.error;
    for (const auto k : t.handed) ++handed[k];
    duplicates += t.duplicates;
    failed += t.failed;
    for (const auto& [p, keys] : t.byPhase) {
      if (p == Saving) before += keys.size();
      if (p == Stalled) stalled += keys.size();
    }
  }
  int twice = 0;
  for (const auto& [k, n] : handed)
    if (n > 1) ++twice;
  EXPECT_GT(stalled, 0u) << "no save was answered while the standby received nothing";
  EXPECT_EQ(twice, 0) << "keys handed to two saves";
  EXPECT_EQ(duplicates, 0) << "writes that met another row's key (23505)";
  // The saves told of while the standby received nothing, lost with the primary (the replication's
  // loss, not the keys').
  const auto stored = qvtest::ownerSql(o, "SELECT count(*) FROM public.qv_falha_chave");
  std::cout << "[failover keys] " << kSessions << " sessions; keys handed " << handed.size() << " (" << before
            << " before the WAL senders stopped, " << stalled << " while they were stopped), " << twice
            << " handed twice, " << duplicates << " x 23505, " << failed << " saves refused; rows on the new primary "
            << stored[0][0] << std::endl;
  qvtest::ownerSql(o, "DROP TABLE public.qv_falha_chave");
}

}  // namespace
