#pragma once
// IDestinoSQL: what a record or a list implements to receive the rows of a server answer by
// position (the dataset targets are handled by the gate itself).

#include <functional>
#include <string>
#include <vector>

#include "platform/data/Variant.h"

namespace qv::core {

// One column of an answer: its name as the select list gave it (duplicates and "?column?" kept)
// and the PostgreSQL type name ("int4", "numeric", "date", ...).
struct ColunaSQL {
  std::string nome;
  std::string tipo;
};

// What a reader does to each row of an answer as it arrives (its values typed for the fields they
// go to), while the server still sends the rest. An empty row is no row: the answer starts again
// from its first (the call sent again), and the rows handed before it are not the answer's.
using PreparaLinha = std::function<void(std::vector<qv::data::Variant>&)>;

// Values arrive typed as the server sent them: Null for a SQL null, int64 for integers, double for
// float4/float8, bool, and text for everything else (numeric, dates and timestamps in ISO form), so
// no digit is lost before the receiver converts to its own field types.
class IDestinoSQL {
 public:
  virtual ~IDestinoSQL() = default;
  // Called once per answer, before its rows (also when there are none).
  virtual void InicioResposta(const std::vector<ColunaSQL>& colunas) = 0;
  // One row, values in column order.
  virtual void Linha(const std::vector<qv::data::Variant>& valores) = 0;
  // After the last row; a list marks its objects as read here.
  virtual void FimResposta() {}
};

}  // namespace qv::core
