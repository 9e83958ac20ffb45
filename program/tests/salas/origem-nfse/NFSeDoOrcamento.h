#pragma once
// The builder of an NFS-e from a quote of services, with no window.

#include <cstdint>
#include <string>

#include "fiscal/services/nfse/NFSeEmMontagem.h"

namespace qv::amostra {

// The note of quote `codigo`: one line of the quote's service at its value (text with a point).
void MontaNFSeDoOrcamento(std::int64_t codigo, const std::string& servico, const std::string& valor,
                          qv::servicos::TNFSeEmMontagem& nota);

}  // namespace qv::amostra
