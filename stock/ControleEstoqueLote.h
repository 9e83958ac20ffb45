#pragma once
// TControleEstoqueLote: the writer of the batch (lot) ledger, TEstoqueMovimentoLote: kind 0 inbound
// invoice (traceability rows x the item's factor), 1 NF-e, 2 production.

#include "stock/ControleEstoque.h"

namespace qv::estoque {

class TControleEstoqueLote {
 public:
  // Traceability rows are the invoice's kRastreabilidade list (kRastreabilidadeOld as loaded),
  // each naming its item by CODNOTAENTRADAITEM.
  static bool BaixaEstoque(NotaEntrada nota, TOperacao operacao);
  // Rows of kRastreabilidade naming their item by CODNFEITEM.
  static bool BaixaEstoque(NFe nfe);
  static bool BaixaEstoque(Producao producao);
};

}  // namespace qv::estoque
