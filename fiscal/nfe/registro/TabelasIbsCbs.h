#pragma once
// The IBS/CBS tables as the server keeps them (the CSTs, the classifications with their validity, the
// presumed credits and the rates with their periods), read for the tax kernel's context in one request and kept while the auxiliary tables'
// version stands: a rate an installation loads (Utilitários › Tabelas Oficiais) moves it, and the next
// note of any workstation takes the rate once an answer of its session brought the new version.

#include "fiscal/nfe/calc/IbsCbs.h"

#include <memory>
#include <string>

namespace qv::nfe {

// The version of the auxiliary tables (a digest of their version row, which every load of a national
// table moves), followed under one name and statement by whatever keeps a copy of them: it rides on the
// session's reads, so checking it costs no request of its own once any answer brought it.
inline constexpr const char* kNomeVersaoAuxiliares = "versao_auxiliares";
inline constexpr const char* kSqlVersaoAuxiliares =
    "SELECT coalesce((SELECT md5(v::text) FROM auxiliares.versao_auxiliares v ORDER BY v.vxa_cd_versao DESC "
    "LIMIT 1), '-')";
std::string VersaoTabelasAuxiliares();

// The server's tables, kept under the version last learned; none when they cannot be read, and the
// program then refuses to send a note that owes the groups (calc::PendenciasIbsCbs).
std::shared_ptr<const calc::TabelaIbsCbs> TabelasIbsCbs();
// The same under the version as of the current action (one request of the versions when no answer of
// the action brought it yet): what a refusal for a missing rate is checked against.
std::shared_ptr<const calc::TabelaIbsCbs> TabelasIbsCbsDaAcao();
// Drops the kept copy: the next call reads the server again.
void EsqueceTabelasIbsCbs();

}  // namespace qv::nfe
