#pragma once
// The IBS/CBS tables as the server keeps them (the CSTs, the classifications in force and the rates with
// their periods), read for the tax kernel's context. A note starting drops the copy read before, so a
// rate an installation loaded (Utilitários › Tabelas Oficiais) reaches the next note without a new
// start; the check before sending reads them afresh.

#include "fiscal/nfe/calc/IbsCbs.h"

#include <memory>

namespace qv::nfe {

// The server's tables (read once and kept until dropped); none when they cannot be read, and the
// program then refuses to send a note that owes the groups (calc::PendenciasIbsCbs).
std::shared_ptr<const calc::TabelaIbsCbs> TabelasIbsCbs();
// Drops the kept copy: the next call reads the server again.
void EsqueceTabelasIbsCbs();

}  // namespace qv::nfe
