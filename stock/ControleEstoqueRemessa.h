#pragma once
// TControleEstoqueRemessa: the writer of the remittance ledger, TEstoqueMovimentoRemessa: goods
// received under a remittance CFOP (inbound invoice, kind 0) and returned under a remittance-return
// CFOP (NF-e, kind 1), each line naming the inbound invoice the goods came with.

#include "stock/ControleEstoque.h"

namespace qv::estoque {

class TControleEstoqueRemessa {
 public:
  static bool BaixaEstoque(NotaEntrada nota, TOperacao operacao);
  static bool BaixaEstoque(NFe nfe);
  // Keys of the CFOP table: receipt (84, 190), return, and the returns that keep "T" ownership.
  static bool CfopRecebimento(std::int64_t codCfop);
  static bool CfopRetorno(std::int64_t codCfop);
  static const char* Propriedade(std::int64_t codCfop);
};

}  // namespace qv::estoque
