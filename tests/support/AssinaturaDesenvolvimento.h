#pragma once
// Signs an update package with the development key (scripts/lib/atualizacao-desenvolvimento.pem),
// which a development build takes beside the maker's, as scripts/assina-atualizacao does: the tests
// that publish a package through the real download path store its signature beside it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace qvtest {

inline std::string AssinaDesenvolvimento(const std::string& dados) {
  static const char* const kChave =
    "-----BEGIN PRIVATE KEY-----\n"
    "MC4CAQAwBQYDK2VwBCIEIKVkdWyJnbctRIx0eIYRfsH2zwEDQW8iRolY94ahDuZH\n"
    "-----END PRIVATE KEY-----\n"
      ;
  const auto dir = std::filesystem::temp_directory_path() / ("qv_assina_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "chave.pem") << kChave;
  std::ofstream(dir / "pacote", std::ios::binary) << dados;
  const std::string cmd = "openssl pkeyutl -sign -rawin -inkey " + (dir / "chave.pem").string() + " -in " +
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
