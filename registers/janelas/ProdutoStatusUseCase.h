#pragma once
// The one-action use cases of the product window's activate/inactivate button: query the status,
// activate (after a confirmation), inactivate (after a reason of at least 15 characters and a
// confirmation). Questions go through the replaceable UI service.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "registers/ProdutoServico.h"

namespace qv::registers {

class TPesquisaStatusProdutoUseCase {
 public:
  static std::unique_ptr<TPesquisaStatusOutput> Executa(std::int64_t codigo);
  static std::vector<std::unique_ptr<TPesquisaStatusOutput>> Executa(const std::vector<std::string>& codigos);
};

class TAtivaProdutoUseCase {
 public:
  // True when the product was activated.
  static bool Executa(std::int64_t codigo);
};

class TInativaProdutoUseCase {
 public:
  // True when the product was inactivated; false when the user gave up.
  static bool Executa(std::int64_t codigo);
};

}  // namespace qv::registers
