/*
 * A Turn's lifetime is one slot of its network: the constructor takes it, waiting or throwing when
 * none is free, and the destructor gives it back.
 */
#include "server/KeyStepTurns.h"

#include "server/Database.h"

namespace qvserver {

KeyStepTurns::Turn::Turn(KeyStepTurns& turns, std::int64_t rede) : turns_(turns), rede_(rede) {
  std::unique_lock lock(turns_.mutex_);
  auto& n = turns_.networks_[rede_];
  if (n.running >= turns_.limits_.running) {
    if (n.waiting >= turns_.limits_.waiting)
      throw DatabaseBusy("muitos passos de chaves desta rede ao mesmo tempo; tente de novo em alguns segundos", true);
    ++n.waiting;
    const bool ours = turns_.freed_.wait_for(lock, turns_.limits_.wait, [&] { return n.running < turns_.limits_.running; });
    --n.waiting;
    if (!ours) throw DatabaseBusy("os passos de chaves desta rede esperaram demais; tente de novo em alguns segundos", true);
  }
  ++n.running;
}

KeyStepTurns::Turn::~Turn() {
  {
    std::lock_guard lock(turns_.mutex_);
    auto it = turns_.networks_.find(rede_);
    // A waiting constructor still holds a reference into this entry, so it stays until nobody runs
    // or waits.
    if (it != turns_.networks_.end() && --it->second.running == 0 && it->second.waiting == 0) turns_.networks_.erase(it);
  }
  // Networks share one condition variable; waking a single waiter could pick another network's.
  turns_.freed_.notify_all();
}

}  // namespace qvserver
