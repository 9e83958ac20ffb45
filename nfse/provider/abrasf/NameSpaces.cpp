/*
 * Parses the embedded semicolon-separated text into a map on the first lookup and answers later
 * ones from it; the map is static, so returned references stay valid until program exit.
 */
#include "nfse/provider/abrasf/NameSpaces.h"

#include "nfse/common/DadosEmbutidos.h"

#include <map>
#include <stdexcept>

namespace nfse::provider {

namespace {

std::map<std::string, std::string, std::less<>> LerNameSpaces(std::string_view texto) {
  std::map<std::string, std::string, std::less<>> r;
  bool cabecalho = true;
  while (!texto.empty()) {
    const std::size_t fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    const std::size_t sep = linha.find(';');
    // The flag is cleared only by a line with a separator, so blank lines above the header do not
    // use it up.
    if (linha.empty() || sep == std::string_view::npos || std::exchange(cabecalho, false)) continue;
    // Cuts at the first ';', so later ones stay in the value; a repeated role keeps its first
    // value.
    r.emplace(linha.substr(0, sep), linha.substr(sep + 1));
  }
  return r;
}

}  // namespace

const std::string& NameSpaceDoPapel(std::string_view papel) {
  static const auto tabela = LerNameSpaces(nfse::common::dados::NameSpacesNFSe());
  const auto i = tabela.find(papel);
  if (i == tabela.end()) throw std::logic_error("namespace sem valor no arquivo do motor: " + std::string(papel));
  return i->second;
}

}  // namespace nfse::provider
