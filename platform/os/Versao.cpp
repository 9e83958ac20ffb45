/*
 * Brings version texts to a four-part form and finds the version of a file: the build's own
 * constant for the running executable, else the first line of a companion file. Both sources pass
 * through the same parser, so a malformed text gives an empty string from either.
 */
#include "platform/os/Versao.h"

#include <cstdio>
#include <fstream>

#ifndef QV_VERSAO
#define QV_VERSAO "0.0.0"
#endif

namespace qv::os {

std::string Versao::Normaliza(const std::string& texto) {
  int partes[4] = {0, 0, 0, 0};
  int n = 0;
  std::size_t i = 0;
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
  while (n < 4) {
    if (i >= texto.size() || texto[i] < '0' || texto[i] > '9') return {};
    long v = 0;
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') {
      v = v * 10 + (texto[i] - '0');
      // Tested after each digit, so v never passes 655359 and a long string of digits cannot
      // overflow it.
      if (v > 65535) return {};
      ++i;
    }
    partes[n++] = static_cast<int>(v);
    if (i < texto.size() && texto[i] == '.') {
      ++i;
      continue;
    }
    break;
  }
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t' || texto[i] == '\r' || texto[i] == '\n')) ++i;
  if (i != texto.size()) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", partes[0], partes[1], partes[2], partes[3]);
  return buf;
}

std::string Versao::Programa() { return Normaliza(QV_VERSAO); }

std::string Versao::DoArquivo(const std::filesystem::path& arquivo) {
  std::error_code ec;
  const auto proprio = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec) {
    // Links are resolved on both sides, so a symbolic link to the running executable also matches.
    const auto alvo = std::filesystem::weakly_canonical(arquivo, ec);
    if (!ec && alvo == proprio) return Programa();
  }
  // The suffix is added to the whole name, not put in place of the extension: "pacote.exe" looks
  // for "pacote.exe.version".
  std::filesystem::path companheiro = arquivo;
  companheiro += ".version";
  std::ifstream in(companheiro);
  if (!in) return {};
  std::string linha;
  std::getline(in, linha);
  return Normaliza(linha);
}

}  // namespace qv::os
