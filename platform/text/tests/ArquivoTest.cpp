#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace qv::text {
namespace {

namespace fs = std::filesystem;

class Arquivo : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("qv_arquivo_" + std::to_string(getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
  }
  void TearDown() override { fs::remove_all(pasta_); }
  fs::path Grava(const char* nome, const std::string& bytes) const {
    std::ofstream(pasta_ / nome, std::ios::binary) << bytes;
    return pasta_ / nome;
  }
  fs::path pasta_;
};

// What is on disk comes back byte for byte; an empty file is a text, not a failure.
TEST_F(Arquivo, ReadsEveryByteAsItIs) {
  const char kBytes[] = "a\0b\r\nc\r\r\n\0\xEF\xBB\xBF\n";
  const std::string bytes(kBytes, sizeof kBytes - 1);
  EXPECT_EQ(LeArquivo(Grava("bytes.bin", bytes)), bytes);
  const std::string grande(100000, '\r');
  EXPECT_EQ(LeArquivo(Grava("grande.bin", grande)), grande);
  EXPECT_EQ(LeArquivo(Grava("vazio.bin", "")), "");
  // Files under /proc report no size: the reading must not trust it.
  const auto status = LeArquivo("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST_F(Arquivo, MissingFileOrFolderIsNoText) {
  for (const fs::path& p : {pasta_ / "nada.txt", pasta_, fs::path()}) EXPECT_FALSE(LeArquivo(p).has_value()) << p;
}

TEST_F(Arquivo, GravaInteiroReplacesTheFileAndLeavesNoPart) {
  const fs::path destino = Grava("logo.png", "antigo e mais longo");
  EXPECT_TRUE(GravaInteiro(destino, std::string("no\0vo", 5)));
  EXPECT_EQ(LeArquivo(destino), std::string("no\0vo", 5));
  EXPECT_FALSE(fs::exists(pasta_ / "logo.png.part"));

  // A name taken by a folder cannot be replaced: the folder stays and the partial file goes.
  fs::create_directories(pasta_ / "pasta");
  EXPECT_FALSE(GravaInteiro(pasta_ / "pasta", "x"));
  EXPECT_TRUE(fs::is_directory(pasta_ / "pasta"));
  EXPECT_FALSE(fs::exists(pasta_ / "pasta.part"));
}

}  // namespace
}  // namespace qv::text
