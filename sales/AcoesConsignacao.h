#pragma once
// The consignment's billing actions: the refusals of "Faturar" and "Estornar Fatura" in the window's
// words, and the reversal, which undoes exactly what the consignment's receipt wrote.

#include <cstdint>
#include <string>

namespace qv::core {
class TClasseBase;
}

namespace qv::vendas {

// The refusals of the search row (or the document read for the action); empty when it may run.
std::string RecusaFaturarConsignacao(const qv::core::TClasseBase& consignacao);
std::string RecusaEstornarConsignacao(const qv::core::TClasseBase& consignacao);
// The refusal of "Faturar" while the consignment section's cash receipt is incomplete.
std::string RecusaRecebimentoDinheiroConsignacao();

// Undoes the billing of consignment `codigo` in one batch: the account movements its receipt wrote
// reversed, its receivables written off, its credit given back, its payment lines deleted, the
// document open again ("N" when it was "N" or "A"; a finished or cancelled one keeps its status, so
// goods that came back are not reserved again). Refused, naming them, when money was already
// received on any of those records, and when an order or an NF-e was made from it meanwhile.
void EstornaConsignacao(std::int64_t codigo);

}  // namespace qv::vendas
