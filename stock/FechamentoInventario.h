#pragma once
// TFechamentoInventario: the month's inventory book (quantities and costs per product); it moves no stock. Its
// lines are numbered by their table, so two workstations never draw the same one.

#include "stock/DocumentoComItens.h"

namespace qv::estoque {

class TFechamentoInventario : public TDocumentoComItens {
 public:
  TFechamentoInventario();
};

}  // namespace qv::estoque
