#pragma once
// TContagemEstoque: a stock count of one location (0: the principal one). Its counted quantities enter the
// ledger once, on the save that brings it into "G", and leave it when a count in "G" is deleted.

#include "stock/DocumentoComItens.h"

namespace qv::estoque {

class TContagemEstoque : public TDocumentoComItens {
 public:
  TContagemEstoque();
  void DepoisDeAtualizar() override;
  void DepoisDeApagar() override;
};

}  // namespace qv::estoque
