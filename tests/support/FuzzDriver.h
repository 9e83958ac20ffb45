#pragma once
// The plain fuzz driver: included once by a fuzz target built without libFuzzer, it adds a main that
// feeds LLVMFuzzerTestOneInput the seed files and then a bounded, repeatable series of mutations of
// them, so CTest runs every target with any compiler (under AddressSanitizer, whose leak checker
// fails the run on a leak).
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

#include "platform/text/Arquivo.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// xorshift: the same series of mutations on every run.
std::uint64_t Proximo(std::uint64_t& estado) {
  estado ^= estado << 13;
  estado ^= estado >> 7;
  estado ^= estado << 17;
  return estado;
}

std::string Mutar(std::string s, std::uint64_t& estado) {
  static const char* const kPedacos[] = {"<",  ">",  "&",  "&lt;", "&#x0;", "<![CDATA[", "]]>", "\"", "'",
                                         "<det nItem=\"", "</det>", "<infNFe versao=\"4.00\" Id=\"NFe1\">",
                                         "<!DOCTYPE a [<!ENTITY e \"x\">]>", "&e;", "\xC3", "\xFF", "9999999999999999999"};
  const int passos = 1 + static_cast<int>(Proximo(estado) % 4);
  for (int i = 0; i < passos; ++i) {
    const std::size_t pos = s.empty() ? 0 : Proximo(estado) % s.size();
    switch (Proximo(estado) % 5) {
      case 0:
        if (!s.empty()) s[pos] = static_cast<char>(Proximo(estado));
        break;
      case 1: s.insert(pos, kPedacos[Proximo(estado) % (sizeof kPedacos / sizeof kPedacos[0])]); break;
      case 2: s.erase(pos, Proximo(estado) % 64); break;
      case 3: s.resize(pos); break;
      case 4: {
        const std::size_t de = s.empty() ? 0 : Proximo(estado) % s.size();
        s.insert(pos, s.substr(de, Proximo(estado) % 128));
        break;
      }
    }
  }
  return s;
}

}  // namespace

// Arguments: the number of mutated inputs, the time limit in seconds, then the seed files; a folder
// stands for every file in it (a corpus the fuzzing left), each run as it is, in name order. With 0
// inputs the driver only replays them.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <inputs> <seconds> <seed or folder>...\n", argv[0]);
    return 2;
  }
  const long total = std::strtol(argv[1], nullptr, 10);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(std::strtol(argv[2], nullptr, 10));
  std::vector<std::filesystem::path> arquivos;
  for (int i = 3; i < argc; ++i) {
    const std::filesystem::path p(argv[i]);
    if (!std::filesystem::is_directory(p)) {
      arquivos.push_back(p);
      continue;
    }
    std::vector<std::filesystem::path> pasta;
    for (const auto& e : std::filesystem::directory_iterator(p))
      if (e.is_regular_file()) pasta.push_back(e.path());
    if (pasta.empty()) {
      std::fprintf(stderr, "%s: the folder %s holds no input\n", argv[0], argv[i]);
      return 2;
    }
    std::sort(pasta.begin(), pasta.end());
    arquivos.insert(arquivos.end(), pasta.begin(), pasta.end());
  }
  std::vector<std::string> sementes;
  for (const auto& a : arquivos) {
    // A seed that cannot be read is a mistake in the test, not an empty input that passes.
    auto conteudo = qv::text::LeArquivo(a);
    if (!conteudo) {
      std::fprintf(stderr, "%s: cannot read the input %s\n", argv[0], a.string().c_str());
      return 2;
    }
    sementes.push_back(std::move(*conteudo));
  }
  auto rodar = [](const std::string& s) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  for (std::size_t i = 0; i < sementes.size(); ++i) {
    // Named before it runs: a crash's report then says which input it was.
    if (total == 0) std::fprintf(stderr, "%s\n", arquivos[i].string().c_str());
    rodar(sementes[i]);
  }
  std::uint64_t estado = 0x9E3779B97F4A7C15ull;
  long feitos = 0;
  for (; feitos < total && std::chrono::steady_clock::now() < limite; ++feitos) {
    const std::string& semente = sementes[Proximo(estado) % sementes.size()];
    rodar(Mutar(semente, estado));
  }
  std::printf("%zu inputs and %ld mutated inputs, no crash\n", sementes.size(), feitos);
  return 0;
}
