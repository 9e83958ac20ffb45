#pragma once
// The CT-e made from a shipper's EDI file of NF-e to carry (its lines as LeArquivoEDI reads them),
// with no window: the window asks for the file and the defaults, and shows the refusals.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "fiscal/cte/modelo/ImportaEDI.h"

namespace qv::cte {

// What every CT-e of one import takes from the defaults dialog.
struct PadroesEDI {
  std::string produto = "MOVEIS";
  std::int64_t cfop = 0;  // the CFOP register's key
  int tomador = 1;        // 0 sender to 4 other
  std::string observacao;
};

// A file refused: a sender or a vehicle of it is not registered (before anything is written), or a
// missing recipient or receiver could not be registered (the parties registered before it stay, no
// CT-e is written). The user is warned with its text.
class RecusaEDI : public qv::core::AppError {
 public:
  explicit RecusaEDI(std::string aviso) : AppError(AppError::Recusa(std::move(aviso))) {}
};

// The CT-e of the lines, one per pre-document, inserted in one batch. Every sender and vehicle is
// checked first: a missing one raises RecusaEDI and nothing is written. Missing recipients and
// redispatch carriers are then registered, each in its own batch; one the register refuses raises
// RecusaEDI before any CT-e is written.
void InsereCTeEDI(const std::vector<LinhaEDI>& linhas, const PadroesEDI& padroes);

}  // namespace qv::cte
