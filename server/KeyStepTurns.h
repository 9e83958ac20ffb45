#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

namespace qvserver {

// The key steps of one network take turns on the owner's connections: at most `running` of a
// network's steps draw at once (of the owner's four), so a network whose requests ask for keys by the hundred thousand
// waits behind its own steps and leaves the owner's other connections to every other network's
// saves and logins. Past `waiting` of its steps already waiting, or after `wait`, a step is refused
// busy (DatabaseBusy): the network's flood holds none of the server's workers for long.
class KeyStepTurns {
 public:
  struct Limits {
    int running = 2;
    int waiting = 64;
    std::chrono::milliseconds wait{10000};
  };
  explicit KeyStepTurns(Limits limits) : limits_(limits) {}

  // Held while the network's step draws.
  class Turn {
   public:
    Turn(KeyStepTurns& turns, std::int64_t rede);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    KeyStepTurns& turns_;
    std::int64_t rede_;
  };

 private:
  struct Network {
    int running = 0;
    int waiting = 0;
  };
  Limits limits_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::map<std::int64_t, Network> networks_;
};

}  // namespace qvserver
