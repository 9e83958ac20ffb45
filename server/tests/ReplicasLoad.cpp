// A bounded load on a "replicas" fixture (tests/support/testreplicas): workstations saving orders
// through the balancer, with and then without heavy reports running beside them. Prints the p50 and
// p99 of an order's save and of a report. Loopback only; run by scripts/bench-replicas.
//   quorvane-replicas-load ENVFILE WORKSTATIONS REPORTS SECONDS
// Servers started with `server_timing` say where each answer's time went: the slowest saves' time
// is then split into its parts, the reports counted by the database they ran on, and the primary's
// backends sampled every 50 ms (what each was doing or waiting on) with its WAL counters.
// QV_REPORT_NETNS (a network namespace's file) and QV_REPORT_TASKS (a cpuset's tasks file) or
// QV_REPORT_CPUS (a processor list): the report clients' threads run on a host of their own there,
// apart from the workstations'.
// QV_HOST_CGROUP (the hosts' cpuset folder): each phase also says, per host, the processor time its
// tasks used and the time they waited for a processor (their schedstat), to tell a host short of
// processors from one that is not.
// QV_LOAD_SOAK=SECONDS: a soak instead, the workstations and the reports together for the whole
// SECONDS, each window of that many seconds printed as it ends (saves' and reports' p50 and p99,
// failures by kind), then the last window's save p99 against the first's.
// Each save carries its identity and is sent again as the program sends it (platform/http/SendAgain.h:
// no answer or 502-504, again with the same identity, waiting longer each time; 429, after the wait
// the server asks for; within 30 s): a save fails when the user would see it fail, its time runs from
// the first send to the last answer, and the saves sent again are counted apart.

#include "platform/http/SendAgain.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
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

// One answer: its time at the client, and the parts the server's Server-Timing header names.
struct Sample {
  double total = 0;
  double at = 0;  // when it was sent, ms from the phase's start
  std::map<std::string, double> parts;
  std::string place;
};

Sample timed(double total, const std::string& header) {
  Sample s;
  s.total = total;
  std::size_t at = 0;
  while (at < header.size()) {
    std::size_t end = header.find(',', at);
    // A quoted description may hold anything but a quote.
    const std::size_t quote = header.find('"', at);
    if (quote != std::string::npos && quote < end) end = header.find(',', header.find('"', quote + 1));
    if (end == std::string::npos) end = header.size();
    std::string item = header.substr(at, end - at);
    at = end + 1;
    while (!item.empty() && item.front() == ' ') item.erase(0, 1);
    const auto semi = item.find(';');
    if (semi == std::string::npos) continue;
    const std::string name = item.substr(0, semi), value = item.substr(semi + 1);
    if (value.rfind("dur=", 0) == 0) s.parts[name] = std::atof(value.c_str() + 4);
    if (value.rfind("desc=\"", 0) == 0) s.place = value.substr(6, value.size() - 7);
  }
  if (!s.parts.empty()) {
    // What the server did not see: the client, the balancer, the loop reading and writing.
    s.parts["fora"] = total - s.parts["fila"] - s.parts["servidor"];
    double inside = 0;
    for (const char* p : {"posicao", "verifica", "chaves", "pool", "abertura", "comandos", "commit"}) inside += s.parts[p];
    s.parts["resto"] = s.parts["servidor"] - inside;
  }
  return s;
}

// total = fora + fila + servidor; servidor = posicao + verifica + chaves + pool + abertura + comandos +
// commit + resto, and of it the worker thread's time on a processor (cpu) and waiting for one (espera_cpu).
const char* kParts[] = {"fora", "fila", "servidor", "posicao", "verifica", "chaves", "pool", "abertura", "comandos", "commit", "resto", "cpu",
                        "espera_cpu"};

// A cashier's pace: an order every half second or so, each workstation its own.
std::chrono::milliseconds paceOf(int w) { return std::chrono::milliseconds(400 + (w * 37) % 200); }

// The mean of each part over the answers from percentile `from` to `to` of their total time.
void split(const char* what, std::vector<Sample> v, double from, double to) {
  if (v.empty() || v.front().parts.empty()) return;
  std::sort(v.begin(), v.end(), [](const Sample& a, const Sample& b) { return a.total < b.total; });
  const auto b = static_cast<std::size_t>(from * static_cast<double>(v.size()));
  const auto e = std::max(b + 1, std::min(v.size(), static_cast<std::size_t>(to * static_cast<double>(v.size()))));
  std::map<std::string, double> sum;
  double total = 0;
  for (std::size_t i = b; i < e; ++i) {
    total += v[i].total;
    for (const auto& [k, x] : v[i].parts) sum[k] += x;
  }
  const double n = static_cast<double>(e - b);
  std::printf("  %-34s n=%-5zu total=%8.1f", what, e - b, total / n);
  for (const char* p : kParts) std::printf(" %s=%.1f", p, sum[p] / n);
  std::printf("  (ms)\n");
}

// The saves by when they were sent, in 250 ms steps: the steps holding the slowest, each with the
// longest of its parts and the most backends the primary's samples found waiting on the WAL then.
void timeline(const std::vector<Sample>& saves, const std::vector<std::pair<double, int>>& walWaits) {
  if (saves.empty() || saves.front().parts.empty()) return;
  struct Step {
    int n = 0;
    double total = 0;
    std::map<std::string, double> most;
    int wal = 0;
  };
  std::map<int, Step> steps;
  for (const auto& s : saves) {
    auto& st = steps[static_cast<int>(s.at / 250)];
    ++st.n;
    st.total = std::max(st.total, s.total);
    for (const auto& [k, x] : s.parts) st.most[k] = std::max(st.most[k], x);
  }
  for (const auto& [at, n] : walWaits) {
    auto it = steps.find(static_cast<int>(at / 250));
    if (it != steps.end()) it->second.wal = std::max(it->second.wal, n);
  }
  std::vector<std::pair<double, int>> worst;
  for (const auto& [k, st] : steps) worst.emplace_back(st.total, k);
  std::sort(worst.rbegin(), worst.rend());
  worst.resize(std::min<std::size_t>(worst.size(), 6));
  std::sort(worst.begin(), worst.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  std::printf("  slowest 250 ms steps (by send time; the longest of each part among the step's saves, ms):\n");
  for (const auto& [total, k] : worst) {
    const auto& st = steps[k];
    std::printf("    t=%5.2fs n=%-3d total=%7.1f", k * 0.25, st.n, total);
    for (const char* p : {"fila", "pool", "commit", "abertura", "espera_cpu"}) std::printf(" %s=%.1f", p, st.most.at(p));
    std::printf(" wal_waiters=%d\n", st.wal);
  }
}

// The primary, as the owner: its backends sampled while a phase runs, its counters around it.
class Primary {
 public:
  explicit Primary(const std::string& dsn) : conn_(PQconnectdb(dsn.c_str())) {}
  ~Primary() { PQfinish(conn_); }
  std::vector<std::vector<std::string>> rows(const char* sql) {
    std::vector<std::vector<std::string>> out;
    PGresult* r = PQexec(conn_, sql);
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
      for (int i = 0; i < PQntuples(r); ++i) {
        out.emplace_back();
        for (int f = 0; f < PQnfields(r); ++f) out.back().push_back(PQgetvalue(r, i, f));
      }
    PQclear(r);
    return out;
  }

 private:
  PGconn* conn_;
};

const char* kActivity =
    "SELECT CASE WHEN backend_type <> 'client backend' THEN backend_type "
    "WHEN query LIKE '%qv_carga_movimento%' THEN 'relatorio' WHEN usename = 'quorvane_sql' THEN 'programa' "
    "ELSE coalesce(usename::text, '?') END, coalesce(state, '-'), "
    "coalesce(wait_event_type || ':' || wait_event, 'CPU') FROM pg_stat_activity "
    "WHERE pid <> pg_backend_pid() AND (state IS NULL OR state <> 'idle')";
const char* kWal =
    "SELECT w.wal_records, w.wal_bytes, w.wal_buffers_full, w.wal_write, w.wal_sync, w.wal_write_time, "
    "w.wal_sync_time, d.xact_commit, d.blks_read, d.blk_read_time, d.temp_bytes FROM pg_stat_wal w, "
    "pg_stat_database d WHERE d.datname = current_database()";

// The calling thread moves to the report clients' host, if one is given: its network (every socket
// it opens from now on is there) and its processors.
void joinReportHost() {
  if (const char* ns = std::getenv("QV_REPORT_NETNS")) {
    const int fd = ::open(ns, O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::setns(fd, CLONE_NEWNET) != 0) {
      std::perror(ns);
      std::exit(1);
    }
    ::close(fd);
  }
  if (const char* tasks = std::getenv("QV_REPORT_TASKS")) {
    std::ofstream out(tasks);
    out << ::gettid() << std::flush;
    if (!out) {
      std::perror(tasks);
      std::exit(1);
    }
  } else if (const char* cpus = std::getenv("QV_REPORT_CPUS")) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const char* p = cpus; *p;) {  // "0-3,7"
      char* end = nullptr;
      const long from = std::strtol(p, &end, 10);
      long to = from;
      if (*end == '-') to = std::strtol(end + 1, &end, 10);
      for (long c = from; c <= to; ++c) CPU_SET(static_cast<int>(c), &set);
      p = *end == ',' ? end + 1 : end;
      if (end == p && *p) break;
    }
    if (::sched_setaffinity(0, sizeof set, &set) != 0) {
      std::perror("sched_setaffinity");
      std::exit(1);
    }
  }
}

// Per host (a folder of the cpuset), its tasks' processor time and run-queue wait, in ns, summed
// from /proc/TID/schedstat.
std::map<std::string, std::pair<double, double>> hostTimes(const char* cgroup) {
  std::map<std::string, std::pair<double, double>> out;
  if (!cgroup) return out;
  std::error_code ec;
  for (const auto& dir : std::filesystem::directory_iterator(cgroup, ec)) {
    std::ifstream tasks(dir.path() / "tasks");
    if (!dir.is_directory() || !tasks) continue;
    auto& t = out[dir.path().filename().string()];
    for (std::string tid; std::getline(tasks, tid);) {
      std::ifstream st("/proc/" + tid + "/schedstat");
      double cpu = 0, wait = 0;
      if (st >> cpu >> wait) t.first += cpu, t.second += wait;
    }
  }
  return out;
}

// A failed answer's status and the start of its message, to count failures by their kind.
std::string failure(const qvtest::ServerClient::Answer& a) {
  const std::string text = a.body.is_object() && a.body.contains("erro") && a.body["erro"].is_string()
                               ? a.body["erro"].get<std::string>()
                               : std::string();
  return std::to_string(a.status) + (text.empty() ? "" : " " + text.substr(0, 60));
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
  const auto seconds = std::chrono::seconds(std::stoi(argv[4]));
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
  qvtest::ownerSql(owner, "SELECT public.concede_acesso_programa('quorvane_sql'); SELECT public.restringe_acesso_programa('quorvane_sql')");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the standbys replay the fill

  const int port = std::stoi(env.at("BALANCER"));
  auto login = [&] {
    auto c = std::make_unique<qvtest::ServerClient>(env.at("HOST"), port, 1, env.at("USER"), env.at("PASSWORD"),
                                                    env.count("TLS_CA") ? env.at("TLS_CA") : std::string());
    c->post("login/verifica", nlohmann::json{{"empresa", 1}, {"login", "ADMIN"}, {"senha", env.at("ADMINPASSWORD")}}.dump());
    return c;
  };
  // The report clients log in from their own threads, on their host, while the workstations warm up.
  std::vector<std::unique_ptr<qvtest::ServerClient>> clients(static_cast<std::size_t>(workstations));
  for (auto& c : clients) c = login();
  Primary primary(env.at("PGDSN"));
  // QV_REPORT=sleep: a report that holds its worker and connection as long as a heavy one but spends
  // no processor, to tell what the reports' processor time costs the saves from what holding costs.
  const bool sleeping = std::getenv("QV_REPORT") && std::string(std::getenv("QV_REPORT")) == "sleep";
  const std::string report = sleeping ? "SELECT pg_sleep(0.6), 'qv_carga_movimento'"
                                      : "SELECT mov_cd_produto, count(*), sum(mov_nr_valor), avg(mov_nr_valor) "
                                        "FROM public.qv_carga_movimento GROUP BY 1 ORDER BY 3 DESC LIMIT 20";

  struct Phase {
    std::vector<Sample> saves, reports;
    int failed = 0;
    int sentAgain = 0;  // saves answered only when sent again
    std::map<std::string, int> failures;  // by status and text ("-1": no answer)
    std::map<std::string, int> retried;  // what the first answer of those was
    std::map<std::string, int> activity;  // kind | state | wait, counted over the samples
    int samples = 0;
    std::vector<std::string> walBefore, walAfter;
    // The primary's backends of the program waiting on the WAL (write lock, flush), by sample time.
    std::vector<std::pair<double, int>> walWaits;
    double start = 0;  // ms from the run's start
    std::vector<double> flushes;  // the disk's flush times alone (ms)
    std::map<std::string, std::pair<double, double>> hostsBefore, hostsAfter;
    double length = 0;  // s
  };
  const char* hostCgroup = std::getenv("QV_HOST_CGROUP");
  // The workstations save orders without a break from the start to the end: first a warm-up, then
  // `seconds` without reports, then `seconds` with them. Each starts at its own moment of its pace,
  // as cashiers do, and the reports at moments of their first second: none of them all at once.
  // A save counts in the phase it was sent in.
  const int soakWindow = std::getenv("QV_LOAD_SOAK") ? std::atoi(std::getenv("QV_LOAD_SOAK")) : 0;
  const int windows = soakWindow > 0 ? static_cast<int>((seconds.count() + soakWindow - 1) / soakWindow) : 0;
  std::vector<Phase> phases(static_cast<std::size_t>(std::max(3, 1 + windows)));
  Phase &warm = phases[0], &quiet = phases[1], &busy = phases[2];
  std::atomic<int> current{0};
  std::atomic<bool> running{true};
  std::mutex m;
  const auto begun = Clock::now();
  // The saves' identities are this run's own.
  const std::string runId = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
  auto since = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - begun).count(); };
  std::vector<std::thread> threads;
  for (int w = 0; w < workstations; ++w)
    threads.emplace_back([&, w] {
      auto& c = *clients[static_cast<std::size_t>(w)];
      std::vector<std::string> order;
      long sent = 0;
      for (int i = 1; i <= 5; ++i)
        order.push_back("INSERT INTO public.qv_carga_pedido (ped_cd_empresa, ped_cd_estacao, ped_nr_item, ped_nr_valor) "
                        "VALUES (1, " + std::to_string(w) + ", " + std::to_string(i) + ", " + std::to_string(i * 100) + ")");
      // A cashier's pace: an order every half second or so.
      const auto pace = paceOf(w);
      std::this_thread::sleep_for(pace * w / std::max(1, workstations));
      while (running) {
        const auto t0 = Clock::now();
        const int at = current;
        const std::string pedido = "carga-" + std::to_string(w) + "-" + std::to_string(++sent) + "-" + runId;
        qv::platform::SendAgain again(qv::platform::ResendKind::IdentifiedSave);
        auto a = c.executa(order, pedido);
        const std::string first = a.status == 200 ? std::string() : failure(a);
        // As the workstation does (platform/http/SendAgain.h).
        while (const auto wait = again.after(a.status, a.retryAfter)) {
          std::this_thread::sleep_for(*wait);
          a = c.executa(order, pedido);
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        {
          std::lock_guard lock(m);
          Phase& out = phases[static_cast<std::size_t>(at)];
          if (a.status == 200 && !first.empty()) {
            ++out.sentAgain;
            ++out.retried[first];
          }
          if (a.status == 200) {
            out.saves.push_back(timed(ms, a.timing));
            out.saves.back().at = since(t0) - out.start;
          } else {
            ++out.failed;
            ++out.failures[failure(a)];
          }
        }
        std::this_thread::sleep_for(pace);
      }
    });
  // The disk the databases write their WAL to, alone: 8 KiB written and flushed (fdatasync) every
  // 20 ms in the fixture's folder, each flush's time kept in its phase.
  std::thread prober([&] {
    const std::string path = env.at("DIR") + "/sonda-fsync";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    const std::string block(8192, 'x');
    for (std::size_t k = 0; running; ++k) {
      const auto t0 = Clock::now();
      if (::pwrite(fd, block.data(), block.size(), static_cast<off_t>((k % 128) * block.size())) < 0 || ::fdatasync(fd) != 0) break;
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      {
        std::lock_guard lock(m);
        phases[static_cast<std::size_t>(current.load())].flushes.push_back(ms);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(fd);
    ::unlink(path.c_str());
  });
  auto sample = [&](Phase& out, std::chrono::seconds length) {
    out.start = since(Clock::now());
    out.length = static_cast<double>(length.count());
    out.hostsBefore = hostTimes(hostCgroup);
    if (auto w = primary.rows(kWal); !w.empty()) out.walBefore = w[0];
    const auto until = Clock::now() + length;
    while (Clock::now() < until) {
      int wal = 0;
      const double at = since(Clock::now()) - out.start;
      for (const auto& row : primary.rows(kActivity)) {
        ++out.activity[row[0] + " | " + row[1] + " | " + row[2]];
        if (row[0] == "programa" && (row[2] == "LWLock:WALWrite" || row[2] == "IO:WALSync")) ++wal;
      }
      out.walWaits.emplace_back(at, wal);
      ++out.samples;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (auto w = primary.rows(kWal); !w.empty()) out.walAfter = w[0];
    out.hostsAfter = hostTimes(hostCgroup);
  };
  std::atomic<bool> reporting{true};
  std::atomic<bool> reportsGo{false};
  std::vector<std::thread> reporters;
  for (int r = 0; r < reports; ++r)
    reporters.emplace_back([&, r] {
      joinReportHost();
      const auto own = login();
      auto& c = *own;
      c.lane = "longa";  // as the program's report dialogs ask
      while (!reportsGo && reporting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::this_thread::sleep_for(std::chrono::milliseconds(1000 * r / std::max(1, reports)));
      while (reporting) {
        const auto t0 = Clock::now();
        qv::platform::SendAgain again(qv::platform::ResendKind::Read);
        auto a = c.consulta({report});
        while (const auto wait = again.after(a.status, a.retryAfter)) {
          std::this_thread::sleep_for(*wait);
          a = c.consulta({report});
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::lock_guard lock(m);
        Phase& out = phases[static_cast<std::size_t>(current.load())];
        if (a.status == 200) {
          out.reports.push_back(timed(ms, a.timing));
        } else {
          ++out.failed;
          ++out.failures["relatório " + failure(a)];
        }
      }
    });
  // Not counted: every session's first requests, and the standbys still replaying the fill.
  sample(warm, std::chrono::seconds(3));
  auto totals = [](const std::vector<Sample>& v) {
    std::vector<double> t;
    for (const auto& s : v) t.push_back(s.total);
    return t;
  };
  if (windows > 0) {
    reportsGo = true;
    for (int k = 1; k <= windows; ++k) {
      {
        std::lock_guard lock(m);
        current = k;
      }
      const auto left = seconds.count() - static_cast<long>(k - 1) * soakWindow;
      sample(phases[static_cast<std::size_t>(k)], std::chrono::seconds(std::min<long>(soakWindow, left)));
      std::lock_guard lock(m);
      const Phase& p = phases[static_cast<std::size_t>(k)];
      const auto sv = totals(p.saves), rv = totals(p.reports);
      std::printf("window %d (%ld-%ld s): saves n=%zu p50=%.1f ms p99=%.1f ms; reports n=%zu p50=%.1f ms p99=%.1f ms; failed=%d sent again=%d\n",
                  k, static_cast<long>(k - 1) * soakWindow, static_cast<long>(k - 1) * soakWindow + std::min<long>(soakWindow, left),
                  sv.size(), percentile(sv, 0.5), percentile(sv, 0.99), rv.size(), percentile(rv, 0.5), percentile(rv, 0.99),
                  p.failed, p.sentAgain);
      for (const auto& [what, n] : p.failures) std::printf("  failed: %d x %s\n", n, what.c_str());
      for (const auto& [what, n] : p.retried) std::printf("  sent again, first answered: %d x %s\n", n, what.c_str());
      std::fflush(stdout);
    }
  } else {
    current = 1;
    sample(quiet, seconds);
    reportsGo = true;
    current = 2;
    sample(busy, seconds);
  }
  running = false;
  reporting = false;
  for (auto& t : threads) t.join();
  for (auto& t : reporters) t.join();
  prober.join();
  // A refused save or report fails the run, the warm-up's too (CI runs it small): the figures of a
  // run whose saves were refused measure the refusals.
  int refused = 0;
  std::size_t answered = 0;
  for (const Phase& p : phases) {
    refused += p.failed;
    answered += p.saves.size();
  }
  const auto verdict = [&] {
    if (refused == 0 && answered > 0) return 0;
    std::fprintf(stderr, "quorvane-replicas-load: %d request(s) refused, %zu save(s) answered: the run fails\n", refused, answered);
    for (const Phase& p : phases)
      for (const auto& [what, n] : p.failures) std::fprintf(stderr, "  %d x %s\n", n, what.c_str());
    return 1;
  };
  if (windows > 0) {
    const auto first = totals(phases[1].saves), last = totals(phases[static_cast<std::size_t>(windows)].saves);
    int failed = 0, again = 0;
    for (int k = 1; k <= windows; ++k) {
      failed += phases[static_cast<std::size_t>(k)].failed;
      again += phases[static_cast<std::size_t>(k)].sentAgain;
    }
    std::printf("soak: %d window(s) of %d s; failed requests %d; save p99 last window %.1f ms, first %.1f ms, ratio %.2f;"
                " saves sent again %d\n",
                windows, soakWindow, failed, percentile(last, 0.99), percentile(first, 0.99),
                percentile(first, 0.99) > 0 ? percentile(last, 0.99) / percentile(first, 0.99) : 0.0, again);
    return verdict();
  }
  auto describe = [&](const char* name, const Phase& p) {
    std::printf("-- %s: primary's backends over %d samples (mean busy per sample; kind | state | wait)\n", name, p.samples);
    std::vector<std::pair<int, std::string>> a;
    for (const auto& [k, n] : p.activity) a.emplace_back(n, k);
    std::sort(a.rbegin(), a.rend());
    for (std::size_t i = 0; i < std::min<std::size_t>(a.size(), 14); ++i)
      std::printf("  %6.2f  %s\n", a[i].first / static_cast<double>(std::max(1, p.samples)), a[i].second.c_str());
    if (p.walBefore.size() == 11 && p.walAfter.size() == 11) {
      const char* names[] = {"wal_records", "wal_bytes", "wal_buffers_full", "wal_write", "wal_sync", "wal_write_time_ms",
                             "wal_sync_time_ms", "commits", "blks_read", "blk_read_time_ms", "temp_bytes"};
      std::printf("  primary over the phase:");
      for (int i = 0; i < 11; ++i)
        std::printf(" %s=%.0f", names[i], std::atof(p.walAfter[static_cast<std::size_t>(i)].c_str()) -
                                              std::atof(p.walBefore[static_cast<std::size_t>(i)].c_str()));
      std::printf("\n");
    }
    for (const auto& [host, after] : p.hostsAfter) {
      const auto before = p.hostsBefore.count(host) ? p.hostsBefore.at(host) : std::pair{0.0, 0.0};
      const double cpu = (after.first - before.first) / 1e9, wait = (after.second - before.second) / 1e9;
      std::printf("  host %-11s processors busy %.2f, waiting for one %.2f (tasks' mean per second; %.0f ms waited per s of processor)\n",
                  host.c_str(), cpu / p.length, wait / p.length, cpu > 0 ? 1000 * wait / cpu : 0.0);
    }
    if (!p.flushes.empty())
      std::printf("  the disk alone: 8 KiB fdatasync n=%zu p50=%.1f ms p99=%.1f ms most=%.1f ms\n", p.flushes.size(),
                  percentile(p.flushes, 0.5), percentile(p.flushes, 0.99), percentile(p.flushes, 1));
    timeline(p.saves, p.walWaits);
    split("saves p0-p50", p.saves, 0, 0.5);
    split("saves p50-p99", p.saves, 0.5, 0.99);
    split("saves slowest 1% (p99-p100)", p.saves, 0.99, 1);
    if (!p.reports.empty()) {
      std::map<std::string, std::vector<double>> byPlace;
      for (const auto& r : p.reports) byPlace[r.place.empty() ? "primario" : r.place].push_back(r.total);
      for (const auto& [place, t] : byPlace)
        std::printf("  reports on %-30s n=%-4zu p50=%.1f ms p99=%.1f ms\n", place.c_str(), t.size(), percentile(t, 0.5),
                    percentile(t, 0.99));
      split("reports", p.reports, 0, 1);
    }
  };
  const auto q = totals(quiet.saves), b = totals(busy.saves), r = totals(busy.reports);
  std::printf("saves without reports: n=%zu p50=%.1f ms p99=%.1f ms failed=%d sent again=%d\n", q.size(),
              percentile(q, 0.5), percentile(q, 0.99), quiet.failed, quiet.sentAgain);
  std::printf("saves with %d reports: n=%zu p50=%.1f ms p99=%.1f ms failed=%d sent again=%d\n", reports, b.size(),
              percentile(b, 0.5), percentile(b, 0.99), busy.failed, busy.sentAgain);
  for (const Phase* p : {&quiet, &busy}) {
    for (const auto& [what, n] : p->failures)
      std::printf("  failed %s: %d x %s\n", p == &quiet ? "without reports" : "with reports", n, what.c_str());
    for (const auto& [what, n] : p->retried)
      std::printf("  sent again %s, first answered: %d x %s\n", p == &quiet ? "without reports" : "with reports", n,
                  what.c_str());
  }
  std::printf("reports: n=%zu p50=%.1f ms p99=%.1f ms\n", r.size(), percentile(r, 0.5), percentile(r, 0.99));
  std::printf("p99 ratio with/without reports: %.2f\n", percentile(q, 0.99) > 0 ? percentile(b, 0.99) / percentile(q, 0.99) : 0.0);
  // What the workstations offered (each an order every its pace, as if answered at once) against what
  // was answered, a second, in each phase.
  double offered = 0;
  for (int w = 0; w < workstations; ++w) offered += 1000.0 / static_cast<double>(paceOf(w).count());
  std::printf("saves a second (one network): %.0f without reports, %.0f with them; offered %.0f\n",
              static_cast<double>(q.size()) / std::max(1.0, quiet.length), static_cast<double>(b.size()) / std::max(1.0, busy.length),
              offered);
  if (!std::getenv("QV_LOAD_QUIET")) {
    describe("without reports", quiet);
    describe("with reports", busy);
  }
  return verdict();
}
