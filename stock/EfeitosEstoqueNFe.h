#pragma once
// The stock effect of an NF-e: on the save that moves its status into "A" or "C", the fiscal,
// remittance and batch ledgers get its lines, in that order, inside the NF-e's batch.

namespace qv::estoque {

// Registers the effect with the NF-e record (once per process; again replaces it).
void RegistraEfeitosEstoqueNFe();

}  // namespace qv::estoque
