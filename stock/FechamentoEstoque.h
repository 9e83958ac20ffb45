#pragma once
// TFechamentoEstoque: a month's stock closing; its adjustments enter the ledger when it is saved and leave it
// when it is deleted.

#include "stock/DocumentoComItens.h"

namespace qv::estoque {

class TFechamentoEstoque : public TDocumentoComItens {
 public:
  TFechamentoEstoque();
  void DepoisDeInserir() override;
  void DepoisDeApagar() override;
};

}  // namespace qv::estoque
