#pragma once
// Tests log, cache and write settings under the install root. Unless the run names one
// (QUORVANE_ROOT), each test process gets a temporary root of its own, removed when it ends, so no
// test writes into the user's real install root.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qvtest {

class RaizDeTeste {
 public:
  RaizDeTeste() {
    if (const char* dada = std::getenv("QUORVANE_ROOT"); dada && *dada) return;
    std::string modelo = (std::filesystem::temp_directory_path() / "quorvane-teste.XXXXXX").string();
    if (!mkdtemp(modelo.data())) return;
    pasta_ = modelo;
    setenv("QUORVANE_ROOT", pasta_.c_str(), 1);
  }
  ~RaizDeTeste() {
    if (pasta_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
  }
  RaizDeTeste(const RaizDeTeste&) = delete;
  RaizDeTeste& operator=(const RaizDeTeste&) = delete;

 private:
  std::filesystem::path pasta_;
};

}  // namespace qvtest
