#pragma once
// What the reader tests share: the municipal samples, a folder of their own with a "Cidades.ini", and one
// reading of a text into a fresh note.

#include "nfse/classic/NFSeR.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace classic_leitor_test {

using namespace nfse::classic;

inline std::string Amostra(const std::string& nome) {
  const auto texto = qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/" + nome);
  if (!texto) throw std::runtime_error("amostra ausente: " + nome);
  return *texto;
}

// A reading: the note, and the reader kept to look at what it settled.
struct Leitura {
  std::unique_ptr<TNFSe> nfse = std::make_unique<TNFSe>();
  std::unique_ptr<TNFSeR> leitor = std::make_unique<TNFSeR>(*nfse);
  bool lido = false;
};

inline Leitura Ler(const std::string& texto, TnfseProvedor provedor, const std::string& pastaIni = {}) {
  Leitura l;
  l.leitor->Leitor.Arquivo = texto;
  l.leitor->Provedor = provedor;
  l.leitor->PathIniCidades = pastaIni;
  l.lido = l.leitor->LerXml();
  return l;
}

// A folder of the test's own (tests run in parallel), removed with the fixture.
class PastaDeTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    pasta_ = std::filesystem::temp_directory_path() /
             ("nfse-classico-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
              std::to_string(::getpid()));
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }
  void Cidades(const std::string& conteudo) { std::ofstream(pasta_ / "Cidades.ini") << conteudo; }
  std::string Pasta() const { return pasta_.string(); }

 private:
  std::filesystem::path pasta_;
};

}  // namespace classic_leitor_test
