#pragma once
// InstanciaUnica: the single-instance lock (the old named mutex "Quorvane"). A lock left by a
// process that died is taken over.

#include <filesystem>
#include <memory>
#include <string>

class QLockFile;

namespace qv::os {

class InstanciaUnica {
 public:
  // `pasta` empty: the user's runtime folder.
  explicit InstanciaUnica(std::string nome = "Quorvane", std::filesystem::path pasta = {});
  ~InstanciaUnica();
  InstanciaUnica(const InstanciaUnica&) = delete;
  InstanciaUnica& operator=(const InstanciaUnica&) = delete;

  // True when this object holds the lock (now or already); false when another instance runs.
  bool Adquire();
  bool Adquirida() const { return adquirida_; }
  void Libera();
  const std::filesystem::path& Arquivo() const { return arquivo_; }

 private:
  std::filesystem::path arquivo_;
  std::unique_ptr<QLockFile> lock_;
  bool adquirida_ = false;
};

}  // namespace qv::os
