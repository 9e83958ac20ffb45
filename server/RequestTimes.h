#pragma once
// Where one request's time went on this server: waiting for a worker, for a database connection,
// the transaction's opening and the session's settings, the statements, the commit; and on which
// database its reads ran. Filled by the thread that serves the request; sent back in a
// Server-Timing header when the settings ask for it (`server_timing`), so a load run can tell a slow
// answer's parts apart.

#include <chrono>
#include <cstdint>
#include <string>

namespace qvserver {

struct RequestTimes {
  using Duration = std::chrono::steady_clock::duration;
  Duration queue{};       // whole in the loop until a worker took it
  Duration position{};    // asking the primary's WAL position for a session new to this server
  Duration pool{};        // waiting for a connection of a pool (and opening one)
  Duration check{};       // the statement check (the parser, the tables' key columns)
  Duration keys{};        // drawing a block of keys (or waiting for another save's draw of it), a prelude's step
  Duration opening{};     // BEGIN and the session's settings (with a standby's replay check)
  Duration statements{};  // the request's own statements, answers read
  Duration commit{};      // COMMIT and the commit's position
  Duration hashQueue{};   // a password check waiting for its turn on the hash's threads
  Duration hash{};        // the password hash itself, on one of them
  // Where the reads ran: "" none, "primario", "replica N"; a read a standby could not take reads
  // "replica N atrasada -> primario" (short of the session's commit) or "replica N -> primario".
  std::string place;
  std::chrono::steady_clock::time_point started;  // when the worker took it
  // The worker thread's time on a processor and waiting in the kernel's run queue, in nanoseconds, when
  // it took the request (the kernel's schedstat; 0 where there is none).
  std::uint64_t cpuAtStart = 0, runQueueAtStart = 0;
  // Starts the record of a request a worker takes now, whole in the loop since `posted`.
  void begin(std::chrono::steady_clock::time_point posted);
};

// The record of the request this thread serves.
RequestTimes& requestTimes();

// Adds the time from its construction to its end to one part of this thread's record.
class TimedPart {
 public:
  explicit TimedPart(RequestTimes::Duration RequestTimes::*part)
      : part_(part), start_(std::chrono::steady_clock::now()) {}
  ~TimedPart() { requestTimes().*part_ += std::chrono::steady_clock::now() - start_; }
  TimedPart(const TimedPart&) = delete;
  TimedPart& operator=(const TimedPart&) = delete;

 private:
  RequestTimes::Duration RequestTimes::*part_;
  std::chrono::steady_clock::time_point start_;
};

// The header's value (W3C Server-Timing: name;dur=milliseconds, and the place as a description),
// with the worker's time on the request so far as "servidor", and of that its time on a processor
// ("cpu") and waiting for one ("espera_cpu").
std::string serverTimingHeader(const RequestTimes& t);

}  // namespace qvserver
