#include "server/Housekeeping.h"

#include <iostream>

namespace qvserver {

Housekeeping::Housekeeping(const std::string& ownerDsn, DatabaseLimits limits, std::chrono::seconds every,
                           std::chrono::seconds idle, int savesPerNetwork, std::int64_t savedBytesPerNetwork)
    : db_(ownerDsn, limits),
      every_(every),
      idle_(idle),
      savesPerNetwork_(savesPerNetwork),
      savedBytesPerNetwork_(savedBytesPerNetwork) {
  if (every_.count() > 0) thread_ = std::thread([this] { loop(); });
}

Housekeeping::~Housekeeping() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Housekeeping::runOnce() {
  try {
    db_.script("SELECT sigilo.arruma_sessoes(interval '" + std::to_string(idle_.count()) + " seconds')",
               "limpeza das sessões ociosas");
  } catch (const std::exception& e) {
    std::clog << "housekeeping: " << e.what() << '\n';
  }
  try {
    db_.script("SELECT sigilo.arruma_fatias()", "limpeza das fatias de chaves passadas");
  } catch (const std::exception& e) {
    std::clog << "housekeeping: " << e.what() << '\n';
  }
  try {
    db_.script("SELECT sigilo.arruma_pedidos(" + std::to_string(savesPerNetwork_) + ", " +
                   std::to_string(savedBytesPerNetwork_) + ")",
               "limpeza das gravações com identidade");
  } catch (const std::exception& e) {
    std::clog << "housekeeping: " << e.what() << '\n';
  }
}

void Housekeeping::loop() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, every_, [this] { return stopping_; })) {
    lock.unlock();
    runOnce();
    lock.lock();
  }
}

}  // namespace qvserver
