#pragma once
// A Simples Nacional company's data for the IBS and the CBS of its notes from 2027, as the server keeps
// them for the logged company: the periods of its regime (Utilitários › Empresa, page IBS/CBS) and the
// accountant's DAS shares by month and activity (Utilitários › Partilha do DAS), read in one request
// and kept while the version the session's answers bring stands: a period or a month typed here or at
// another workstation reaches the next action's notes.

#include "fiscal/nfe/calc/IbsCbsSimples.h"

#include <memory>

namespace qv::nfe {

// The logged company's data; none when it cannot be read (the check before sending then refuses a
// note that needs it), and, inside a read batch, the copy kept before.
std::shared_ptr<const calc::SimplesIbsCbs> SimplesIbsCbsDaEmpresa();
// Drops the kept copy.
void EsqueceSimplesIbsCbs();

}  // namespace qv::nfe
