#pragma once
// The printout of a purchase order (buyer, supplier, order, the products, the closing with the
// signature lines) on the house report frame, and its PDF mailed to the supplier.

#include <cstdint>
#include <string>

#include "reports/framework/Relatorio.h"

namespace qv::compras {

qv::reports::TRelatorio RelatorioPedidoCompra(std::int64_t codigo);

// The printout as "Ped.Compra.<number>-<supplier>.pdf" in `pasta`, mailed to `destino` with the
// subject "Pedido de Compra para: <supplier>". Raises "Dados Insuficientes!" when the order has no
// rows to print; answers whether the mail was sent.
bool EnviaPedidoCompraPorEmail(std::int64_t codigo, const std::string& destino, const std::string& pasta);

}  // namespace qv::compras
