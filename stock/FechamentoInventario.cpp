#include "stock/FechamentoInventario.h"

namespace qv::estoque {

TFechamentoInventario::TFechamentoInventario()
    : TDocumentoComItens("TFechamentoInventario", "TFechamentoInventarioItem", "CODINVENTARIO") {}

}  // namespace qv::estoque
