#pragma once
// Folders that refuse a write the way a user's disk does: a small tmpfs filled to the last block,
// and one mounted read-only (as root, where a folder's mode bits do not stop a write) or without
// write permission (as any other user). Each already holds "anterior.pdf", the file a failed write
// must leave as it was. Mounting needs root or the right capability; without it the full disk is
// not available and the test says so.

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qv::text::teste {

class PastaRecusada {
 public:
  enum class Tipo { DiscoCheio, SomenteLeitura };
  static constexpr const char* kAnterior = "%PDF-1.4 anterior\n";

  PastaRecusada(const std::filesystem::path& pasta, Tipo tipo) : pasta_(pasta) {
    std::filesystem::remove_all(pasta_);
    std::filesystem::create_directories(pasta_);
    montada_ = ::mount("tmpfs", pasta_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
    if (!montada_ && (tipo == Tipo::DiscoCheio || ::geteuid() == 0)) return;
    std::ofstream(Anterior(), std::ios::binary) << kAnterior;
    if (tipo == Tipo::DiscoCheio) {
      std::ofstream enche(pasta_ / "enche.bin", std::ios::binary);
      const std::string bloco(4096, 'x');
      for (int i = 0; i < 64 && enche.write(bloco.data(), bloco.size()); ++i) enche.flush();
    } else if (montada_) {
      const unsigned long ro = MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV;
      if (::mount(nullptr, pasta_.c_str(), nullptr, ro, nullptr) != 0) return;
    } else {
      std::filesystem::permissions(pasta_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    pronta_ = true;
  }
  ~PastaRecusada() {
    if (montada_) ::umount2(pasta_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::permissions(pasta_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(pasta_, ec);
  }
  PastaRecusada(const PastaRecusada&) = delete;
  PastaRecusada& operator=(const PastaRecusada&) = delete;

  // The reason the writer gives for this folder.
  static const char* Motivo(Tipo tipo) {
    if (tipo == Tipo::DiscoCheio) return "disco cheio";
    return ::geteuid() == 0 ? "a pasta é somente leitura" : "sem permissão de gravação na pasta";
  }
  // False when this machine does not let the test build such a folder.
  bool Pronta() const { return pronta_; }
  std::filesystem::path Anterior() const { return pasta_ / "anterior.pdf"; }
  // The folder's names other than the ones the set-up wrote: a failed write leaves none.
  std::string Sobras() const {
    std::string s;
    for (const auto& e : std::filesystem::directory_iterator(pasta_)) {
      const auto nome = e.path().filename().string();
      if (nome != "anterior.pdf" && nome != "enche.bin") s += nome + " ";
    }
    return s;
  }

 private:
  std::filesystem::path pasta_;
  bool montada_ = false;
  bool pronta_ = false;
};

}  // namespace qv::text::teste
