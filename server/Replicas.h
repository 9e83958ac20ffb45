#pragma once
// Reads on PostgreSQL hot standbys, with read-your-writes. A logged session's `consulta` goes to a
// standby only once that standby has replayed the session's last commit (its WAL position, kept per
// session here); otherwise, or when every standby is down or lags past the bound, it runs on the
// primary. The position a session must see is checked by the standby itself in the round trip that
// sets the session's settings, so a read never waits on a position known only from the last poll.
// The program sends its session's last commit position with every request (each write's answer
// brings it), so a session whose requests go to several servers, or back to one that knows an older
// position, is held to what it wrote without asking the primary. A request without it (an older
// program) is held, the first time this server sees its session lately, to the primary's position.
// A session ended on the primary (its user blocked) ends on every server: each server hears of it on
// the primary and sends no read to a standby that has not replayed that far.

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qvserver {

namespace replicadetail {
class Probe;
}

// WAL positions as PostgreSQL writes them ("16/B374D848"); nullopt for any other text.
std::optional<std::uint64_t> parseLsn(const std::string& text);
std::string lsnText(std::uint64_t lsn);
// The primary's insert position as a standby's replay reaches it: an insert position just past a
// page's header stands for the end of the page's last record, which is where replay stops.
std::uint64_t replayable(std::uint64_t insertLsn);

class Replicas {
 public:
  // `primaryDsn` is asked for its WAL position, `dsns` are the standbys (as the program's role). The
  // set watches them and says where a read goes; the database above it keeps their pools, in the same
  // order, and runs the read.
  Replicas(std::string primaryDsn, const std::vector<std::string>& dsns, std::chrono::milliseconds maxLag);
  ~Replicas();
  Replicas(const Replicas&) = delete;
  Replicas& operator=(const Replicas&) = delete;

  struct Choice {
    bool standby = false;         // false: the primary
    std::size_t index = 0;        // the standby's, in the order of `dsns`
    std::uint64_t needed = 0;     // the position the standby must have replayed
  };
  // Where the session's next read goes. `committed` is the position the program says the session's
  // last commit reached; without it, `primaryNow` answers the primary's current position, asked only
  // for a session not served here lately.
  Choice choose(const std::string& sessao, std::optional<std::uint64_t> committed,
                const std::function<std::uint64_t()>& primaryNow);
  // The last commit position this server knows of the session (0: none), for its answer.
  std::uint64_t position(const std::string& sessao) const;
  // The session committed up to `lsn` (on the primary).
  void wrote(const std::string& sessao, std::uint64_t lsn);
  // A read `choose` placed ended: the session is still served here, however long the read took.
  void read(const std::string& sessao);
  // What became of a read sent to a standby.
  void served(std::size_t index);
  void behind(std::size_t index);
  void failed(std::size_t index, const std::string& why);
  void onPrimary();

  // {"primario":{"leituras","sessoes_encerradas"}, "replicas":[{"nome","estado","atraso_ms","leituras"}, ...]}
  nlohmann::json status() const;

 private:
  struct Standby;
  struct Seen {
    std::uint64_t lsn = 0;
    std::chrono::steady_clock::time_point used;
    int reading = 0;  // its reads in flight here: a session being served is not forgotten
  };
  void watch();
  void poll();
  void heardEnded();

  std::unique_ptr<replicadetail::Probe> primaryProbe_;  // the watcher's only
  std::chrono::milliseconds maxLag_;
  std::vector<std::unique_ptr<Standby>> standbys_;
  std::atomic<std::uint64_t> primaryReads_{0};
  std::atomic<std::size_t> next_{0};
  // Where the primary was when a session last ended there: no standby short of it serves a read.
  std::atomic<std::uint64_t> ended_{0};
  std::atomic<bool> endedUnknown_{false};

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Seen> sessions_;
  // The primary's position as polled, oldest first: how far behind a standby is, in time.
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::uint64_t>> samples_;

  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace qvserver
