#pragma once
// The tenancy questions the central server answers: which tenant serves a company's document, and
// which tenant a new customer goes to.

#include <string>

#include "server/LoginResource.h"

namespace qvserver {

// Registers `servidor_empresa/documento/{doc}` (query "IR": rural inscription) and
// `servidor_tenante/cadastroempresa` under `prefix`.
void registerTenanciaResource(httplib::Server& http, const std::string& prefix, Database& db, GuardFn guard);

}  // namespace qvserver
