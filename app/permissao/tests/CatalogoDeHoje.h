#pragma once
// The rights catalogue the rooms give today, read from its text (tests/data/catalogo-permissao.txt)
// for the app's own tests, which link no room: the session, the permission tree and the checks are
// tried over the same rows the program has. The program's own test holds the rooms' rows to this
// text.

#include "app/permissao/CatalogoPermissao.h"

#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::app::teste {

inline void RegistraCatalogoDeHoje() {
  // The catalogue keeps views of the texts: they live as long as the program.
  static std::deque<std::string> textos;
  static const bool feito = [] {
    std::ifstream in(QV_CATALOGO_PERMISSAO);
    if (!in) throw std::runtime_error("sem o catálogo " QV_CATALOGO_PERMISSAO);
    std::vector<EntradaCatalogo> linhas;
    for (std::string linha; std::getline(in, linha);) {
      if (linha.empty() || linha[0] == '#') continue;
      std::vector<std::string_view> c;
      std::istringstream campos(linha);
      for (std::string campo; std::getline(campos, campo, '\t');) c.push_back(textos.emplace_back(campo));
      if (c.size() != 6) throw std::runtime_error("linha do catálogo sem seis campos: " + linha);
      linhas.push_back({c[0], std::stoi(std::string(c[1])), c[2], c[3], std::stoi(std::string(c[4])), c[5]});
    }
    RegistraPermissoes(linhas);
    return true;
  }();
  (void)feito;
}

}  // namespace qv::app::teste
