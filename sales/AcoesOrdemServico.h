#pragma once
// The service order's reversal of its billing: the refusals of "Estornar" in the window's words, and
// the reversal, which undoes exactly what the order's receipt wrote.

#include <cstdint>
#include <string>

namespace qv::core {
class TClasseBase;
}

namespace qv::vendas {

// The refusal of "Estornar" for the order as read; empty when it may run.
std::string RecusaEstornarOrdemServico(const qv::core::TClasseBase& ordem);

// Undoes the billing of service order `codigo` in one batch: the account movements its receipt
// wrote reversed, its receivables written off, its credit given back, its payment lines deleted, the
// order open and not received again. The batch checks again that the order is received and made no
// NF-e or NFS-e, and that no receivable of it was received meanwhile, naming them.
void EstornaOrdemServico(std::int64_t codigo);

}  // namespace qv::vendas
