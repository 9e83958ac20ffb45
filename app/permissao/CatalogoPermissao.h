#pragma once
// The permission catalogue: each room gives the rights of its own windows from its windows'
// registration, and the catalogue holds them all in code order.

#include <span>
#include <string_view>

namespace qv::app {

struct EntradaCatalogo {
  std::string_view NomeModulo;     // module caption
  int CodigoForm;                  // window (or report group) code
  std::string_view DescricaoForm;  // window caption
  std::string_view NomeForm;       // the name the checks use
  int CodigoAcao;                  // counted within the window
  std::string_view NomeAcao;       // the name the checks use
};

// A room's rights; their texts must outlive the program (constant tables). The window and action
// codes are what the server stores per user, so a room never renumbers them. Giving the same rows
// again changes nothing; a different row under a window and action code another row holds is a
// programming error and throws std::logic_error.
void RegistraPermissoes(std::span<const EntradaCatalogo> entradas);

// Every right registered so far, ordered by window code and action code: module by module (the
// codes run by module), window by window, actions ascending, as the permission tree shows them.
std::span<const EntradaCatalogo> CatalogoPermissao();

}  // namespace qv::app
