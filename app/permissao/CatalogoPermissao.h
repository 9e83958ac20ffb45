#pragma once
// The fixed permission catalogue compiled into the program.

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

// In catalogue order: module by module, window by window, actions ascending.
std::span<const EntradaCatalogo> CatalogoPermissao();

}  // namespace qv::app
