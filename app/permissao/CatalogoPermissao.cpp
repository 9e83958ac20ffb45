// The permission catalogue, filled by the rooms. The window and action codes are what the server
// stores per user, so two rooms may never give the same pair two meanings.

#include "app/permissao/CatalogoPermissao.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace qv::app {

namespace {

std::vector<EntradaCatalogo>& Catalogo() {
  static std::vector<EntradaCatalogo> c;
  return c;
}

auto Chave(const EntradaCatalogo& e) { return std::pair(e.CodigoForm, e.CodigoAcao); }

bool Igual(const EntradaCatalogo& a, const EntradaCatalogo& b) {
  return std::tie(a.NomeModulo, a.CodigoForm, a.DescricaoForm, a.NomeForm, a.CodigoAcao, a.NomeAcao) ==
         std::tie(b.NomeModulo, b.CodigoForm, b.DescricaoForm, b.NomeForm, b.CodigoAcao, b.NomeAcao);
}

}  // namespace

void RegistraPermissoes(std::span<const EntradaCatalogo> entradas) {
  auto& catalogo = Catalogo();
  for (const EntradaCatalogo& e : entradas) {
    const auto lugar = std::lower_bound(catalogo.begin(), catalogo.end(), Chave(e),
                                        [](const EntradaCatalogo& a, auto chave) { return Chave(a) < chave; });
    if (lugar != catalogo.end() && Chave(*lugar) == Chave(e)) {
      if (Igual(*lugar, e)) continue;
      throw std::logic_error("Dois direitos com a janela " + std::to_string(e.CodigoForm) + " e a ação " +
                             std::to_string(e.CodigoAcao) + ": " + std::string(lugar->NomeForm) + " \"" +
                             std::string(lugar->NomeAcao) + "\" e " + std::string(e.NomeForm) + " \"" +
                             std::string(e.NomeAcao) + "\"");
    }
    catalogo.insert(lugar, e);
  }
}

std::span<const EntradaCatalogo> CatalogoPermissao() { return Catalogo(); }

}  // namespace qv::app
