#include "server/Replicas.h"

#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <poll.h>
#include <utility>

namespace qvserver {

namespace replicadetail {

// A session not served here for this long may have written through another server meanwhile.
constexpr auto kForgetAfter = std::chrono::seconds(1);
constexpr auto kPollEvery = std::chrono::milliseconds(200);
constexpr std::size_t kMaxSessions = 100000;
// What the primary tells every server when sessions end there (server/schema's trigger on the sessions).
constexpr const char* kEndedChannel = "quorvane_sessoes_encerradas";
// Asked of each standby: one that was promoted answers no position, and is read as a standby no more.
constexpr const char* kReplayedSql =
    "SELECT CASE WHEN pg_catalog.pg_is_in_recovery() THEN pg_catalog.pg_last_wal_replay_lsn() END";

// host:port of a connection string, for the log and the status answer: never its password.
std::string nameOf(const std::string& dsn) {
  std::string host = "localhost", port = "5432";
  char* err = nullptr;
  if (PQconninfoOption* opts = PQconninfoParse(dsn.c_str(), &err)) {
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
      if (!o->val || !*o->val) continue;
      if (std::string_view(o->keyword) == "host" || (std::string_view(o->keyword) == "hostaddr" && host == "localhost"))
        host = o->val;
      if (std::string_view(o->keyword) == "port") port = o->val;
    }
    PQconninfoFree(opts);
  }
  if (err) PQfreemem(err);
  return host + ":" + port;
}

std::string now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

void log(const std::string& line) {
  const std::string text = now() + " " + line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// One connection of the watcher's own, opened again when it breaks; a standby that does not answer
// within two seconds counts as down. Given a channel, the connection listens on it.
class Probe {
 public:
  explicit Probe(std::string dsn, std::string channel = {}) : conninfo_(std::move(dsn)), channel_(std::move(channel)) {}
  ~Probe() {
    if (conn_) PQfinish(conn_);
  }
  std::optional<std::uint64_t> ask(const char* sql, std::string& error) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      if (conn_) PQfinish(conn_);
      const char* keys[] = {"dbname", "connect_timeout", nullptr};
      const char* values[] = {conninfo_.c_str(), "2", nullptr};
      conn_ = PQconnectdbParams(keys, values, 1);
      if (PQstatus(conn_) != CONNECTION_OK) {
        error = trimmed(PQerrorMessage(conn_));
        return std::nullopt;
      }
      if (!channel_.empty()) {
        PGresult* l = PQexec(conn_, ("LISTEN " + channel_).c_str());
        const bool listening = PQresultStatus(l) == PGRES_COMMAND_OK;
        PQclear(l);
        if (!listening) {
          error = trimmed(PQerrorMessage(conn_));
          PQfinish(conn_);
          conn_ = nullptr;
          return std::nullopt;
        }
        // Whatever was told while it did not listen is lost: it counts as heard. Before the first
        // connection there was nothing to hear: every session a server holds it found on the primary.
        reopened_ = listened_;
        listened_ = true;
      }
    }
    PGresult* r = PQexec(conn_, sql);
    std::optional<std::uint64_t> lsn;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
      lsn = parseLsn(PQgetvalue(r, 0, 0));
    else
      error = PQresultStatus(r) == PGRES_TUPLES_OK ? "não está em recuperação (não é uma réplica)" : PQerrorMessage(conn_);
    PQclear(r);
    error = trimmed(error);
    return lsn;
  }
  // The connection's socket, to wait on for notices; -1 while it is not open.
  int socket() const { return conn_ && PQstatus(conn_) == CONNECTION_OK ? PQsocket(conn_) : -1; }
  // Whether a notice came on the channel since the last call (or the connection was opened again).
  bool heard() {
    bool any = std::exchange(reopened_, false);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) return any;
    PQconsumeInput(conn_);
    while (PGnotify* n = PQnotifies(conn_)) {
      any = true;
      PQfreemem(n);
    }
    return any;
  }

 private:
  static std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  std::string conninfo_, channel_;
  PGconn* conn_ = nullptr;
  bool reopened_ = false, listened_ = false;
};

}  // namespace replicadetail

std::optional<std::uint64_t> parseLsn(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 >= text.size()) return std::nullopt;
  std::uint32_t hi = 0, lo = 0;
  const char* b = text.data();
  auto [e1, c1] = std::from_chars(b, b + slash, hi, 16);
  auto [e2, c2] = std::from_chars(b + slash + 1, b + text.size(), lo, 16);
  if (c1 != std::errc() || c2 != std::errc() || e1 != b + slash || e2 != b + text.size()) return std::nullopt;
  return (std::uint64_t{hi} << 32) | lo;
}

std::string lsnText(std::uint64_t lsn) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%X/%X", static_cast<unsigned>(lsn >> 32), static_cast<unsigned>(lsn & 0xffffffffu));
  return buf;
}

std::uint64_t replayable(std::uint64_t lsn) {
  constexpr std::uint64_t kPage = 8192, kSegment = 16u * 1024u * 1024u;
  if (lsn % kSegment == 40) return lsn - 40;  // a segment's first page carries the long header
  if (lsn % kPage == 24) return lsn - 24;
  return lsn;
}

enum class Estado { EmUso, Atrasada, ForaDoAr };

const char* estadoTexto(Estado e) {
  switch (e) {
    case Estado::EmUso: return "em uso";
    case Estado::Atrasada: return "atrasada";
    default: return "fora do ar";
  }
}

struct Replicas::Standby {
  explicit Standby(const std::string& dsn) : name(replicadetail::nameOf(dsn)), probe(dsn) {}
  std::string name;
  replicadetail::Probe probe;  // the watcher's only
  std::atomic<Estado> estado{Estado::ForaDoAr};
  std::atomic<std::uint64_t> replayed{0};
  std::atomic<std::int64_t> lagMs{0};
  std::atomic<std::uint64_t> reads{0}, behindCount{0};
  std::string lastError;  // under the set's mutex
};

Replicas::Replicas(std::string primaryDsn, const std::vector<std::string>& dsns, std::chrono::milliseconds maxLag)
    : primaryProbe_(std::make_unique<replicadetail::Probe>(std::move(primaryDsn), replicadetail::kEndedChannel)),
      maxLag_(maxLag) {
  for (const auto& d : dsns) standbys_.push_back(std::make_unique<Standby>(d));
  poll();
  watcher_ = std::thread([this] { watch(); });
}

Replicas::~Replicas() {
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopCv_.notify_all();
  if (watcher_.joinable()) watcher_.join();
}

// Polls the positions every 200 ms and, in between, waits on the primary's connection for the
// notice of sessions ended, so that it is heard as soon as it comes.
void Replicas::watch() {
  using clock = std::chrono::steady_clock;
  auto next = clock::now() + replicadetail::kPollEvery;
  for (;;) {
    {
      std::lock_guard lock(stopMutex_);
      if (stopping_) return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - clock::now()).count();
    const int wait = static_cast<int>(std::clamp<long long>(left, 0, 50));
    if (const int fd = primaryProbe_->socket(); fd >= 0) {
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, wait);
    } else {
      std::unique_lock lock(stopMutex_);
      stopCv_.wait_for(lock, std::chrono::milliseconds(wait), [this] { return stopping_; });
    }
    if (primaryProbe_->heard()) heardEnded();
    if (clock::now() >= next) {
      poll();
      if (primaryProbe_->heard()) heardEnded();
      next = clock::now() + replicadetail::kPollEvery;
    }
  }
}

// Sessions ended on the primary, now or while the watcher did not listen: the primary's position of
// now is past the deletion, and a standby must pass it before it serves another read.
void Replicas::heardEnded() {
  std::string error;
  if (const auto head = primaryProbe_->ask("SELECT pg_current_wal_insert_lsn()", error)) {
    const auto at = replayable(*head);
    for (auto seen = ended_.load(); seen < at && !ended_.compare_exchange_weak(seen, at);) {
    }
  } else {
    // Not known how far: no standby serves until the primary answers again.
    ended_ = ~std::uint64_t{0};
    endedUnknown_ = true;
  }
}

void Replicas::poll() {
  using clock = std::chrono::steady_clock;
  std::string error;
  const auto at = clock::now();
  const auto head = primaryProbe_->ask("SELECT pg_current_wal_insert_lsn()", error);
  const auto keep = std::max(maxLag_ * 2, std::chrono::milliseconds(2000));
  {
    std::lock_guard lock(mutex_);
    if (head) samples_.emplace_back(at, replayable(*head));
    if (head && endedUnknown_.exchange(false)) ended_ = replayable(*head);
    while (!samples_.empty() && at - samples_.front().first > keep) samples_.erase(samples_.begin());
    for (auto it = sessions_.begin(); it != sessions_.end();)
      it = it->second.reading == 0 && at - it->second.used > replicadetail::kForgetAfter ? sessions_.erase(it)
                                                                                         : std::next(it);
  }
  for (auto& s : standbys_) {
    std::string why;
    const auto replayed = s->probe.ask(replicadetail::kReplayedSql, why);
    Estado estado = Estado::ForaDoAr;
    std::int64_t lag = 0;
    if (replayed) {
      s->replayed = std::max(s->replayed.load(), *replayed);
      // Behind since the oldest position of the primary it has not replayed; behind past what is
      // kept, it counts as past the bound.
      std::lock_guard lock(mutex_);
      auto first = std::find_if(samples_.begin(), samples_.end(), [&](const auto& p) { return p.second > *replayed; });
      if (first != samples_.end()) lag = std::chrono::duration_cast<std::chrono::milliseconds>(at - first->first).count();
      estado = lag > maxLag_.count() ? Estado::Atrasada : Estado::EmUso;
      if (estado == Estado::Atrasada) why = "réplica " + std::to_string(lag) + " ms atrás do primário";
    }
    s->lagMs = lag;
    const Estado before = s->estado.exchange(estado);
    {
      std::lock_guard lock(mutex_);
      s->lastError = estado == Estado::EmUso ? std::string() : why;
    }
    if (before != estado)
      replicadetail::log("réplica " + s->name + ": " + estadoTexto(estado) +
                         (estado == Estado::EmUso ? std::string() : " (" + why + "); suas leituras vão ao primário"));
  }
}

Replicas::Choice Replicas::choose(const std::string& sessao, std::optional<std::uint64_t> committed,
                                  const std::function<std::uint64_t()>& primaryNow) {
  Choice c;
  if (standbys_.empty() || sessao.empty()) return c;
  const auto at = std::chrono::steady_clock::now();
  std::optional<std::uint64_t> needed;
  {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(sessao);
    if (it != sessions_.end() && (it->second.reading > 0 || at - it->second.used <= replicadetail::kForgetAfter)) {
      it->second.used = at;
      ++it->second.reading;
      needed = std::max(it->second.lsn, committed.value_or(0));
    } else if (committed) {
      // The program says how far the session wrote, through whichever server: nothing to ask.
      if (sessions_.size() >= replicadetail::kMaxSessions) sessions_.clear();
      auto& seen = sessions_[sessao];
      seen.used = at;
      ++seen.reading;
      needed = std::max(seen.lsn, *committed);
    }
  }
  if (!needed) {
    // Whatever it wrote elsewhere committed before this request came: the primary is past it now.
    const std::uint64_t head = primaryNow();
    std::lock_guard lock(mutex_);
    if (sessions_.size() >= replicadetail::kMaxSessions) sessions_.clear();
    auto& seen = sessions_[sessao];
    seen.lsn = std::max(seen.lsn, head);
    seen.used = at;
    ++seen.reading;
    needed = seen.lsn;
  }
  // A session ended meanwhile must not be found on a standby that has not replayed its end.
  needed = std::max(*needed, ended_.load());
  c.needed = *needed;
  // The first standby in turn that is in use, preferring one already known to be past the position.
  const std::size_t n = standbys_.size(), start = next_++ % n;
  std::optional<std::size_t> any;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (start + k) % n;
    auto& s = *standbys_[i];
    if (s.estado != Estado::EmUso) continue;
    if (s.replayed >= c.needed) {
      any = i;
      break;
    }
    if (!any) any = i;
  }
  if (any) {
    c.standby = true;
    c.index = *any;
  }
  return c;
}

void Replicas::wrote(const std::string& sessao, std::uint64_t lsn) {
  if (sessao.empty()) return;
  std::lock_guard lock(mutex_);
  if (sessions_.size() >= replicadetail::kMaxSessions && !sessions_.count(sessao)) sessions_.clear();
  auto& seen = sessions_[sessao];
  // A session first seen now still needs the primary's position at its next read: the write may
  // follow others it made through another server.
  const bool fresh = seen.used == std::chrono::steady_clock::time_point{};
  seen.lsn = std::max(seen.lsn, lsn);
  if (!fresh) seen.used = std::chrono::steady_clock::now();
}

std::uint64_t Replicas::position(const std::string& sessao) const {
  std::lock_guard lock(mutex_);
  const auto it = sessions_.find(sessao);
  return it == sessions_.end() ? 0 : it->second.lsn;
}

void Replicas::read(const std::string& sessao) {
  std::lock_guard lock(mutex_);
  if (auto it = sessions_.find(sessao); it != sessions_.end()) {
    it->second.used = std::chrono::steady_clock::now();
    if (it->second.reading > 0) --it->second.reading;
  }
}

void Replicas::served(std::size_t index) { ++standbys_[index]->reads; }
void Replicas::behind(std::size_t index) {
  ++standbys_[index]->behindCount;
  ++primaryReads_;
}
void Replicas::onPrimary() { ++primaryReads_; }

void Replicas::failed(std::size_t index, const std::string& why) {
  auto& s = *standbys_[index];
  ++primaryReads_;
  if (s.estado.exchange(Estado::ForaDoAr) != Estado::ForaDoAr)
    replicadetail::log("réplica " + s.name + ": fora do ar (" + why + "); suas leituras vão ao primário");
  std::lock_guard lock(mutex_);
  s.lastError = why;
}

nlohmann::json Replicas::status() const {
  nlohmann::json list = nlohmann::json::array();
  std::lock_guard lock(mutex_);
  for (const auto& s : standbys_) {
    nlohmann::json r{{"nome", s->name},
                     {"estado", estadoTexto(s->estado)},
                     {"atraso_ms", s->lagMs.load()},
                     {"leituras", s->reads.load()},
                     {"leituras_adiadas", s->behindCount.load()}};
    if (!s->lastError.empty()) r["motivo"] = s->lastError;
    list.push_back(std::move(r));
  }
  nlohmann::json primario{{"leituras", primaryReads_.load()}};
  // Where the primary was when this server last heard of sessions ended there.
  if (const auto ended = ended_.load(); ended != 0) primario["sessoes_encerradas"] = lsnText(ended);
  return {{"primario", primario}, {"replicas", list}};
}

}  // namespace qvserver
