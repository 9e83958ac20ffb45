// A test that ends in a wordless exception shows what the program logged before it: planted in a child
// run of this same program, a silent abort after a logged refusal prints the refusal beside the
// failure, and an exception that names itself prints no log.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/os/InstallRoot.h"

namespace {

// As the program's silent abort: its message was already shown or logged.
struct Calada : std::exception {
  const char* what() const noexcept override { return ""; }
};

void Registra(const std::string& texto) {
  std::filesystem::create_directories(qv::os::InstallRoot::Log());
  std::ofstream(qv::os::InstallRoot::Log() / "SQLERRO_02_01_2027.txt") << texto << "\n";
}

TEST(LogAoFalharPlantado, DISABLED_Calada) {
  Registra("recusa plantada: duplicate key value violates unique constraint");
  throw Calada();
}

TEST(LogAoFalharPlantado, DISABLED_Nomeada) {
  Registra("recusa que a exceção já diz");
  throw std::runtime_error("a exceção diz o que houve");
}

std::string Roda(const char* teste) {
  // This program, by its path: the shell that runs the command is /proc/self/exe of its own.
  const std::string comando = std::filesystem::read_symlink("/proc/self/exe").string() +
                              " --gtest_also_run_disabled_tests --gtest_filter=LogAoFalharPlantado." + teste + " 2>&1";
  std::string saida;
  if (FILE* p = popen(comando.c_str(), "r")) {
    char bloco[4096];
    for (std::size_t n; (n = fread(bloco, 1, sizeof bloco, p)) > 0;) saida.append(bloco, n);
    pclose(p);
  }
  return saida;
}

TEST(LogAoFalhar, AWordlessExceptionShowsTheLogAndANamedOneDoesNot) {
  const std::string calada = Roda("DISABLED_Calada");
  EXPECT_NE(calada.find("C++ exception with description \"\""), std::string::npos) << calada;
  EXPECT_NE(calada.find("recusa plantada: duplicate key value violates unique constraint"), std::string::npos) << calada;
  const std::string nomeada = Roda("DISABLED_Nomeada");
  EXPECT_NE(nomeada.find("a exceção diz o que houve"), std::string::npos) << nomeada;
  EXPECT_EQ(nomeada.find("recusa que a exceção já diz"), std::string::npos) << nomeada;
}

}  // namespace
