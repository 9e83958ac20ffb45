#pragma once
// The quick sale-price update of one product: the new price with the markup and gross profit it
// gives over the product's cost, written without opening the product's record.

#include <cstdint>

#include "platform/data/Currency.h"

namespace qv::registers {

struct TPrecoVenda {
  qv::data::Currency preco;
  qv::data::Currency markup;      // percent over the cost; 100 when the cost is 0
  qv::data::Currency lucroBruto;  // price less cost
};

TPrecoVenda CalculaPrecoVenda(qv::data::Currency novoPreco, qv::data::Currency custo);

// Writes PRECO, MARKUP, VALORLUCROBRUTO and VALORVENDAANTERIOR (the price it replaces) of the
// product with key `codigo`. A new price of 0 or less, or a product that is gone, is refused with a
// message and nothing is written.
void AtualizaPrecoVendaProduto(std::int64_t codigo, qv::data::Currency novoPreco);

}  // namespace qv::registers
