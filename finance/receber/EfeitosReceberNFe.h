#pragma once
// The receivables effect of an NF-e issued by hand (from no order, service order, loss,
// consignment, return or transfer) with duplicates: on the save that authorises it the user may
// turn its duplicates into receivable titles "NFE<n>-<duplicate>"; on the save that cancels it
// those titles still open are written off. Both run inside the NF-e's save batch.

namespace qv::finance {

// Registers the effect with the NF-e record (once per process; again replaces it).
void RegistraEfeitosReceberNFe();

inline constexpr const char* kPerguntaTitulosNFe = "Deseja gerar o título a receber a partir das duplicatas ?";
inline constexpr const char* kMotivoBaixaNFe = "Cancelamento de NFe";

}  // namespace qv::finance
