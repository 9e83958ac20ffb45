#pragma once
// TControleEstoqueReserva: the writer of the reserve ledger, TEstoqueMovimentoReserva: stock
// promised to sales orders (kind 1), by hand (kind 2) and to consignments (kind 3). The order and
// consignment overloads join the caller's batch (or open one) and commit it themselves under
// "TEstoqueReserva": a caller queues its own statements before calling them.

#include <cstdint>
#include <string_view>

#include "stock/ControleEstoque.h"

namespace qv::estoque {

struct Consignacao { const IDocumentoEstoque& doc; };

struct TEstoqueReservaManual {
  std::int64_t Produto = 0;
  std::int64_t Estoque = 0;
  double Quantidade = 0;
};

class TControleEstoqueReserva {
 public:
  // pEmitiuNFe: "A" or "C" when the order's NF-e was authorised or cancelled (acts without a flag
  // change), anything else otherwise. Orders of a cash register reserve nothing. Composites reserve
  // their inputs instead.
  static bool BaixaEstoque(Pedido pedido, std::string_view pEmitiuNFe);
  // A consignment's items (kItens) and its items as loaded (kItensOld), with STATUS now and as
  // loaded: one line per product whose quantity held out by "N" or "A" changed.
  static bool BaixaEstoque(Consignacao consignacao, TOperacao operacao);
  // One line in the caller's batch (or sent at once).
  static bool BaixaEstoque(const TEstoqueReservaManual& manual);
};

}  // namespace qv::estoque
