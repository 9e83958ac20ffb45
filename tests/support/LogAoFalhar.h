#pragma once
// A test that ends in an exception with no words (the program's silent abort, which follows a message
// the program has already shown or logged) says nothing of its cause in the test's output, and the
// test's own notifier may keep the message to itself. The program writes a server's refusal, with the
// statements of the save it stopped, to its install root's log at once; printed beside the failure,
// that log names the cause, before the test's teardown removes the root.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/os/InstallRoot.h"

namespace qvtest {

class LogAoFalhar : public ::testing::EmptyTestEventListener {
 public:
  void OnTestPartResult(const ::testing::TestPartResult& r) override {
    if (!r.failed() || std::string_view(r.message()).find("C++ exception with description \"\"") == std::string_view::npos)
      return;
    std::error_code ec;
    const auto pasta = qv::os::InstallRoot::Log();
    bool algum = false;
    for (const auto& e : std::filesystem::directory_iterator(pasta, ec)) {
      if (!e.is_regular_file(ec)) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The end of a long log holds the last action's.
      if (texto.size() > kMaximo) texto = "…" + texto.substr(texto.size() - kMaximo);
      std::fprintf(stderr, "--- %s ---\n%s\n", e.path().filename().string().c_str(), texto.c_str());
      algum = true;
    }
    if (!algum) std::fprintf(stderr, "--- nothing in the log folder %s ---\n", pasta.string().c_str());
  }

 private:
  static constexpr std::size_t kMaximo = 8000;
};

// Appends the listener to the run's listeners (which own it).
inline void MostraLogAoFalhar() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new LogAoFalhar);
}

}  // namespace qvtest
