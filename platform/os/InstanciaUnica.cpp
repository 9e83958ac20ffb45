#include "platform/os/InstanciaUnica.h"

#include <QLockFile>
#include <QStandardPaths>
#include <QString>

namespace qv::os {

InstanciaUnica::InstanciaUnica(std::string nome, std::filesystem::path pasta) {
  if (pasta.empty()) {
    pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
    if (pasta.empty()) pasta = std::filesystem::temp_directory_path();
  }
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  arquivo_ = pasta / (nome + ".lock");
  lock_ = std::make_unique<QLockFile>(QString::fromStdString(arquivo_.string()));
  lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale, never its age
}

InstanciaUnica::~InstanciaUnica() { Libera(); }

bool InstanciaUnica::Adquire() {
  if (!adquirida_) adquirida_ = lock_->tryLock(0);
  return adquirida_;
}

void InstanciaUnica::Libera() {
  if (adquirida_) lock_->unlock();
  adquirida_ = false;
}

}  // namespace qv::os
