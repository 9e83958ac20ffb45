#pragma once
// The states' ICMS rates as the server keeps them, read once and handed to the tax kernel through
// its context, so that a change of a state's rate reaches every NF-e without a new release.

#include "fiscal/nfe/calc/Aliquotas.h"

#include <memory>

namespace qv::nfe {

// The server's table (cached after the first complete read); none when it cannot be read, and the
// kernel then keeps its built-in rates.
std::shared_ptr<const calc::TabelaAliquotasUF> AliquotasIcmsUF();
// Drops the cached table: the next call reads the server again.
void EsqueceAliquotasIcmsUF();

}  // namespace qv::nfe
