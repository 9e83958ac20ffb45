#pragma once
// Tests log, cache and write settings under the install root. Unless the run names one
// (QUORVANE_ROOT), each test process gets a temporary root of its own, removed when it ends, so no
// test writes into the user's real install root.
//
// The same process also gets a temporary folder of its own as TMPDIR, removed when it ends: gtest's
// TempDir(), std::filesystem::temp_directory_path(), Qt's QDir::tempPath() and every child the test
// starts write there, so a test that fails half-way, or a child killed on purpose, leaves nothing
// behind in /tmp from one run to the next.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qvtest {

class RaizDeTeste {
 public:
  RaizDeTeste() {
    if (const char* dada = std::getenv("QUORVANE_ROOT"); dada && *dada) return;
    pasta_ = Temporaria("quorvane-teste");
    if (pasta_.empty()) return;
    setenv("QUORVANE_ROOT", pasta_.c_str(), 1);
    temporarios_ = Temporaria("quorvane-tmp");
    if (!temporarios_.empty()) setenv("TMPDIR", temporarios_.c_str(), 1);
  }
  ~RaizDeTeste() {
    std::error_code ec;
    for (const auto& p : {temporarios_, pasta_})
      if (!p.empty()) std::filesystem::remove_all(p, ec);
  }
  RaizDeTeste(const RaizDeTeste&) = delete;
  RaizDeTeste& operator=(const RaizDeTeste&) = delete;

 private:
  static std::filesystem::path Temporaria(const char* prefixo) {
    std::string modelo = (std::filesystem::temp_directory_path() / (std::string(prefixo) + ".XXXXXX")).string();
    if (!mkdtemp(modelo.data())) return {};
    return modelo;
  }
  std::filesystem::path pasta_;
  std::filesystem::path temporarios_;
};

}  // namespace qvtest
