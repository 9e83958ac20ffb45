#pragma once
// The golden files of the engine's tests, and the records of a file written with CR LF between them.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qv::boleto::teste {

inline std::string LeArquivo(const std::string& nome) {
  std::ifstream f(std::string(QV_BOLETO_DATA) + "/" + nome, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> Registros(const std::string& bytes) {
  std::vector<std::string> linhas;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t fim = bytes.find("\r\n", i);
    linhas.push_back(bytes.substr(i, fim - i));
    if (fim == std::string::npos) break;
    i = fim + 2;
  }
  return linhas;
}

}  // namespace qv::boleto::teste
