#pragma once
// TControleEstoqueUsoConsumo: the writer of the use-and-consumption ledger,
// TEstoqueMovimentoUsoConsumo: goods for the company's own use bought on an inbound invoice (kind
// 0, enter), taken by an employee on a control document (kind 1, leave) or spent on a vehicle
// (kind 3, leave, principal location).

#include "stock/ControleEstoque.h"

namespace qv::estoque {

struct ControleUsoConsumo { const IDocumentoEstoque& doc; };
struct VeiculoDespesa { const IDocumentoEstoque& doc; };

class TControleEstoqueUsoConsumo {
 public:
  static bool BaixaEstoque(NotaEntrada nota, TOperacao operacao);
  static bool BaixaEstoque(ControleUsoConsumo controle, TOperacao operacao);
  static bool BaixaEstoque(VeiculoDespesa despesa, TOperacao operacao);
  // CFOP keys of goods bought for use and consumption.
  static bool CfopUsoConsumo(std::int64_t codCfop);
};

}  // namespace qv::estoque
