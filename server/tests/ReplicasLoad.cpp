// A bounded load on a "replicas" fixture (tests/support/testreplicas): workstations saving orders
// through the balancer, with and then without heavy reports running beside them. Prints the p50 and
// p99 of an order's save and of a report. Loopback only; run by scripts/bench-replicas.
//   quorvane-replicas-load ENVFILE WORKSTATIONS REPORTS SECONDS

#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s ENVFILE WORKSTATIONS REPORTS SECONDS\n", argv[0]);
    return 2;
  }
  std::map<std::string, std::string> env;
  std::ifstream in(argv[1]);
  for (std::string line; std::getline(in, line);)
    if (const auto eq = line.find('='); eq != std::string::npos) env[line.substr(0, eq)] = line.substr(eq + 1);
  const int workstations = std::stoi(argv[2]), reports = std::stoi(argv[3]);
  auto seconds = std::chrono::seconds(std::stoi(argv[4]));
  qvtest::ServerEnv owner;
  owner.pgDsn = env.at("PGDSN");
  qvtest::ownerSql(owner, "CREATE TABLE IF NOT EXISTS public.qv_carga_pedido (ped_cd_pedido bigserial PRIMARY KEY, "
                          "ped_cd_empresa bigint NOT NULL, ped_cd_estacao int NOT NULL, ped_nr_item int NOT NULL, "
                          "ped_nr_valor bigint NOT NULL)");
  qvtest::ownerSql(owner, "CREATE TABLE IF NOT EXISTS public.qv_carga_movimento (mov_cd_empresa bigint NOT NULL, "
                          "mov_cd_produto int NOT NULL, mov_nr_valor bigint NOT NULL)");
  if (qvtest::ownerSql(owner, "SELECT count(*) FROM public.qv_carga_movimento")[0][0] == "0") {
    qvtest::ownerSql(owner, "INSERT INTO public.qv_carga_movimento SELECT 1, g % 5000, g % 997 FROM generate_series(1, 3000000) g");
    qvtest::ownerSql(owner, "ANALYZE public.qv_carga_movimento");
  }
  qvtest::ownerSql(owner, "SELECT public.concede_acesso_programa('quorvane_sql')");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the standbys replay the fill

  const int port = std::stoi(env.at("BALANCER"));
  auto login = [&] {
    auto c = std::make_unique<qvtest::ServerClient>(env.at("HOST"), port, 1, env.at("USER"), env.at("PASSWORD"));
    c->post("login/verifica", nlohmann::json{{"empresa", 1}, {"login", "ADMIN"}, {"senha", env.at("ADMINPASSWORD")}}.dump());
    return c;
  };
  std::vector<std::unique_ptr<qvtest::ServerClient>> clients(static_cast<std::size_t>(workstations + reports));
  for (auto& c : clients) c = login();

  // One phase: the workstations save orders for `seconds`, with `withReports` reports running.
  auto phase = [&](int withReports, std::vector<double>& saves, std::vector<double>& reportTimes, int& failed) {
    std::atomic<bool> running{true};
    std::mutex m;
    failed = 0;
    std::vector<std::thread> threads;
    for (int r = 0; r < withReports; ++r)
      threads.emplace_back([&, r] {
        auto& c = *clients[static_cast<std::size_t>(workstations + r)];
        while (running) {
          const auto t0 = Clock::now();
          const auto a = c.consulta({"SELECT mov_cd_produto, count(*), sum(mov_nr_valor), avg(mov_nr_valor) "
                                     "FROM public.qv_carga_movimento GROUP BY 1 ORDER BY 3 DESC LIMIT 20"});
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
          std::lock_guard lock(m);
          if (a.status == 200) reportTimes.push_back(ms); else ++failed;
        }
      });
    for (int w = 0; w < workstations; ++w)
      threads.emplace_back([&, w] {
        auto& c = *clients[static_cast<std::size_t>(w)];
        std::vector<std::string> order;
        for (int i = 1; i <= 5; ++i)
          order.push_back("INSERT INTO public.qv_carga_pedido (ped_cd_empresa, ped_cd_estacao, ped_nr_item, ped_nr_valor) "
                          "VALUES (1, " + std::to_string(w) + ", " + std::to_string(i) + ", " + std::to_string(i * 100) + ")");
        while (running) {
          const auto t0 = Clock::now();
          const auto a = c.executa(order);
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
          {
            std::lock_guard lock(m);
            if (a.status == 200) saves.push_back(ms); else ++failed;
          }
          // A cashier's pace: an order every half second or so.
          std::this_thread::sleep_for(std::chrono::milliseconds(400 + (w * 37) % 200));
        }
      });
    std::this_thread::sleep_for(seconds);
    running = false;
    for (auto& t : threads) t.join();
  };
  std::vector<double> quiet, busy, reportTimes, none, warm;
  int f0 = 0, f1 = 0, f2 = 0;
  // Not counted: every session's first requests, and the standbys still replaying the fill.
  {
    const auto measured = seconds;
    seconds = std::chrono::seconds(3);
    phase(0, warm, none, f0);
    seconds = measured;
  }
  phase(0, quiet, none, f1);
  phase(reports, busy, reportTimes, f2);
  std::printf("saves without reports: n=%zu p50=%.1f ms p99=%.1f ms failed=%d\n", quiet.size(), percentile(quiet, 0.5),
              percentile(quiet, 0.99), f1);
  std::printf("saves with %d reports: n=%zu p50=%.1f ms p99=%.1f ms failed=%d\n", reports, busy.size(),
              percentile(busy, 0.5), percentile(busy, 0.99), f2);
  std::printf("reports: n=%zu p50=%.1f ms p99=%.1f ms\n", reportTimes.size(), percentile(reportTimes, 0.5),
              percentile(reportTimes, 0.99));
  std::printf("p99 ratio with/without reports: %.2f\n",
              percentile(quiet, 0.99) > 0 ? percentile(busy, 0.99) / percentile(quiet, 0.99) : 0.0);
  return 0;
}
