#pragma once
// The administrator's forms of the login resource: a user who may change users ("Alterar" on
// "Usuários") sets another user's login or cancellation password with the proof of their own
// password, and the cancellation password is checked like the login one. Only hashes are kept.

#include <string>

#include "server/LoginDetail.h"
#include "server/LoginResource.h"

namespace httplib {
class Server;
}

namespace qvserver {

// Registers `login/senha/administrador`, `login/cancelamento/verifica` and `login/fichas/revoga`
// (a user's workstation tokens revoked by the user or by who may change users) under `prefix`.
// The administrator's form takes the caller's session to be the administrator's own login.
void registerLoginAdministrador(httplib::Server& http, const std::string& prefix, Database& db, GuardFn guard,
                                Sessions& sessions, logindetail::WaitFn mustWait, logindetail::FailFn failed,
                                logindetail::UserKeyFn userKey);

}  // namespace qvserver
