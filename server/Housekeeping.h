#pragma once

#include "server/Database.h"

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qvserver {

// The server's own clean-up of what sessions leave in the database (the sessions idle past their
// time, the networks' counts of keys of past minutes and days, each network's recorded saves past
// `savesPerNetwork`, past `savedBytesPerNetwork` as their rows keep them, or a day old, and the records
// of key slots the networks' counts have passed): on a connection
// of its own, every `every`, so that no tenant's
// login or request pays for another's leftovers.
class Housekeeping {
 public:
  Housekeeping(const std::string& ownerDsn, DatabaseLimits limits, std::chrono::seconds every, std::chrono::seconds idle,
               int savesPerNetwork, std::int64_t savedBytesPerNetwork);
  ~Housekeeping();
  Housekeeping(const Housekeeping&) = delete;
  Housekeeping& operator=(const Housekeeping&) = delete;

  // One pass now; a failure (the schema not migrated yet, the database away) is told on the log and
  // the next pass tries again.
  void runOnce();

 private:
  void loop();

  Database db_;
  std::chrono::seconds every_;
  std::chrono::seconds idle_;
  int savesPerNetwork_;
  std::int64_t savedBytesPerNetwork_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qvserver
