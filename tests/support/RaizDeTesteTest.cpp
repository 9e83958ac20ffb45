// A test process's own temporary folder: what the test, gtest and a child it starts write there is
// gone when the process ends, and nothing is left in the folder the run was given.
#include "tests/support/RaizDeTeste.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool Dentro(const fs::path& pasta, const std::string& caminho) {
  return caminho.rfind(pasta.string() + "/quorvane-tmp.", 0) == 0;
}

TEST(RaizDeTeste, WhatATestProcessWritesInTheTemporaryFolderGoesWithIt) {
  std::string modelo = (fs::temp_directory_path() / "qv-raiz-teste.XXXXXX").string();
  ASSERT_NE(mkdtemp(modelo.data()), nullptr);
  const fs::path dada = modelo;
  int canal[2];
  ASSERT_EQ(pipe(canal), 0);
  // A process of its own, as a test binary started by the run: no install root named, /tmp given as dada.
  const pid_t filho = fork();
  if (filho == 0) {
    close(canal[0]);
    unsetenv("QUORVANE_ROOT");
    setenv("TMPDIR", dada.c_str(), 1);
    std::string escritos;
    {
      const qvtest::RaizDeTeste raiz;
      const fs::path dele = fs::temp_directory_path() / "escrito.txt";
      std::ofstream(dele) << "x";
      const fs::path do_gtest = fs::path(::testing::TempDir()) / "outro.txt";
      std::ofstream(do_gtest) << "y";
      // A child of the test: mktemp(1) reads TMPDIR as any tool does.
      char linha[512] = {};
      if (FILE* p = popen("mktemp", "r")) {
        if (!fgets(linha, sizeof linha, p)) linha[0] = 0;
        pclose(p);
      }
      escritos = dele.string() + "\n" + do_gtest.string() + "\n" + linha;
    }
    if (write(canal[1], escritos.data(), escritos.size()) < 0) _exit(2);
    _exit(0);
  }
  close(canal[1]);
  std::string lido;
  char bloco[512];
  for (ssize_t n; (n = read(canal[0], bloco, sizeof bloco)) > 0;) lido.append(bloco, static_cast<std::size_t>(n));
  close(canal[0]);
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);

  std::size_t linhas = 0;
  for (std::size_t i = 0, j; (j = lido.find('\n', i)) != std::string::npos; i = j + 1, ++linhas) {
    const std::string caminho = lido.substr(i, j - i);
    EXPECT_TRUE(Dentro(dada, caminho)) << caminho;
  }
  EXPECT_EQ(linhas, 3u) << lido;
  EXPECT_TRUE(fs::is_empty(dada)) << "left in " << dada;
  fs::remove_all(dada);
}

}  // namespace
