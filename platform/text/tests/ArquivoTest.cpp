#include "platform/text/Arquivo.h"

#include "platform/text/tests/PastaRecusada.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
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

// A file past its reader's bound is refused naming it, the bound and what it was read as, before its bytes are
// held (a sparse file of a GiB holds none on disk); one at the bound reads, and so does a file of no size (under
// /proc) within it, one past it refused as its reading passes the bound.
TEST_F(Arquivo, AFilePastItsBoundIsRefusedNamingItBeforeItIsHeld) {
  EXPECT_EQ(LeArquivo(Grava("cem.txt", std::string(100, 'x')), 100, "um extrato"), std::string(100, 'x'));
  const fs::path maior = Grava("maior.txt", std::string(101, 'x'));
  try {
    LeArquivo(maior, 100, "um extrato");
    ADD_FAILURE() << "read past its bound";
  } catch (const ArquivoGrandeDemais& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo " + maior.string() + " tem mais de 100 bytes, o máximo que se lê de um extrato.");
  }
  const fs::path esparso = pasta_ / "esparso.ret";
  { std::ofstream(esparso, std::ios::binary); }
  fs::resize_file(esparso, std::uintmax_t{1} << 30);
  EXPECT_THROW(LeArquivo(esparso, 64u << 20, "um arquivo de retorno"), ArquivoGrandeDemais);
  EXPECT_THROW(LeArquivo(esparso), ArquivoGrandeDemais);
  EXPECT_THROW(LeArquivo("/proc/self/maps", 16), ArquivoGrandeDemais);
}

TEST_F(Arquivo, MissingFileOrFolderIsNoText) {
  for (const fs::path& p : {pasta_ / "nada.txt", pasta_, fs::path()}) EXPECT_FALSE(LeArquivo(p).has_value()) << p;
}

// Names in the folder besides the ones a test wrote itself: a write leaves no temporary file.
std::string Outros(const fs::path& pasta, std::initializer_list<const char*> esperados) {
  std::string s;
  for (const auto& e : fs::directory_iterator(pasta)) {
    const auto nome = e.path().filename().string();
    if (std::find(esperados.begin(), esperados.end(), nome) == esperados.end()) s += nome + " ";
  }
  return s;
}

TEST_F(Arquivo, GravaArquivoReplacesTheFileWholeAndKeepsItsPermissions) {
  const fs::path destino = Grava("logo.png", "antigo e mais longo");
  fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write);
  GravaArquivo(destino, std::string("no\0vo", 5));
  EXPECT_EQ(LeArquivo(destino), std::string("no\0vo", 5));
  EXPECT_EQ(fs::status(destino).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // A new file gets what the caller asks for: a secret stays the owner's.
  GravaArquivo(pasta_ / "segredo.ini", "senha=1", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(pasta_ / "segredo.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(GravaInteiro(pasta_ / "vazio.txt", ""));
  EXPECT_EQ(LeArquivo(pasta_ / "vazio.txt"), "");
  EXPECT_EQ(Outros(pasta_, {"logo.png", "segredo.ini", "vazio.txt"}), "");
}

// Every way a write can fail raises the error that names the file and why; what the name held
// stays, and no temporary file is left behind.
TEST_F(Arquivo, AFailedWriteNamesTheFileAndLeavesTheEarlierOne) {
  using teste::PastaRecusada;
  int feitos = 0;
  for (const auto tipo : {PastaRecusada::Tipo::DiscoCheio, PastaRecusada::Tipo::SomenteLeitura}) {
    PastaRecusada pasta(pasta_ / "recusada", tipo);
    if (!pasta.Pronta()) continue;
    ++feitos;
    for (const bool porCaminho : {false, true}) {
      try {
        const std::string grande(200000, 'p');
        if (porCaminho)
          GravaArquivoPor(pasta.Anterior(), [&](const fs::path& t) {
            std::ofstream o(t, std::ios::binary);
            if (!(o << grande).flush()) throw ErroGravacao(pasta.Anterior(), "disco cheio");
          });
        else
          GravaArquivo(pasta.Anterior(), grande);
        ADD_FAILURE() << PastaRecusada::Motivo(tipo);
      } catch (const ErroGravacao& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo " + pasta.Anterior().string() + ": " +
                                             PastaRecusada::Motivo(tipo) + ".");
      }
      EXPECT_EQ(LeArquivo(pasta.Anterior()), PastaRecusada::kAnterior);
      EXPECT_EQ(pasta.Sobras(), "");
    }
  }
  // A name taken by a folder cannot be replaced, nor a file written in a folder that is not there.
  fs::create_directories(pasta_ / "pasta");
  EXPECT_FALSE(GravaInteiro(pasta_ / "pasta", "x"));
  EXPECT_TRUE(fs::is_directory(pasta_ / "pasta"));
  EXPECT_THROW(GravaArquivo(pasta_ / "nada" / "x.pdf", "x"), ErroGravacao);
  EXPECT_EQ(Outros(pasta_, {"pasta"}), "");
  if (feitos < 2) GTEST_SKIP() << "sem permissão para montar um tmpfs: o disco cheio não foi testado";
}

}  // namespace
}  // namespace qv::text
