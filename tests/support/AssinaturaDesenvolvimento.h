#pragma once
// Signs an update package (or a version file) with the development key, which a build configured
// with it takes beside the maker's, as scripts/assina-atualizacao does: the tests that publish
// through the real download path store its signature beside it. The key's private half is made by
// scripts/setup, outside the repository; a build configured without it has none, and a test that
// needs it is skipped (ChaveDesenvolvimentoDisponivel).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "tests/support/ChaveDesenvolvimentoTeste.h"

namespace qvtest {

inline bool ChaveDesenvolvimentoDisponivel() {
  std::error_code ec;
  return *kChaveDesenvolvimentoPrivada && std::filesystem::exists(kChaveDesenvolvimentoPrivada, ec);
}

// The detached signature of `dados` (Ed25519); empty without the key.
inline std::string AssinaDesenvolvimento(const std::string& dados) {
  if (!ChaveDesenvolvimentoDisponivel()) return {};
  const auto dir = std::filesystem::temp_directory_path() / ("qv_assina_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "pacote", std::ios::binary) << dados;
  const std::string cmd = std::string("openssl pkeyutl -sign -rawin -inkey '") + kChaveDesenvolvimentoPrivada + "' -in " +
                          (dir / "pacote").string() + " -out " + (dir / "pacote.sig").string() + " 2>/dev/null";
  std::string sig;
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream in(dir / "pacote.sig", std::ios::binary);
    sig.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove_all(dir);
  return sig;
}

}  // namespace qvtest
