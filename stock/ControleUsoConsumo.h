#pragma once
// TControleUsoConsumo: goods of the company's own use taken by an employee; each save moves the use-and-
// consumption stock (changes as counter-lines).

#include "stock/DocumentoComItens.h"

namespace qv::estoque {

class TControleUsoConsumo : public TDocumentoComItens {
 public:
  TControleUsoConsumo();
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;
  void DepoisDeApagar() override;
};

}  // namespace qv::estoque
