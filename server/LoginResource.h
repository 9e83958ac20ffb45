#pragma once
// The login resource: checks a user's password against the salted hash the server keeps, sets a
// new one, and runs the password recovery (the server makes the code, keeps only its hash, checks
// it against expiry and an attempt limit, and performs the reset). No answer ever carries a password
// or a hash, and no answer carries a recovery code: it goes by mail only.

#include <cstdint>
#include <functional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace qvserver {

class Database;
class GuessGuard;
class RecoveryMail;
class Sessions;

// Runs a handler with the server's own error mapping (server code check, 400/422/503/500 answers).
using GuardFn = std::function<void(const httplib::Request&, httplib::Response&, const std::function<void()>&)>;

// The guessing limits of the login resource. Wrong passwords count against the company's login as
// tried from the caller's address in `users`, and against the address in `addresses`; recoveries
// asked for count against the login in `recoveryUsers` and the address in `recoveryAddresses`.
// `logins` counts a login's wrong passwords from every address together: past its bound only a
// workstation holding that login's token (given at its last login there, under the password the
// user still has, not revoked) goes on, and a token's own wrong passwords count under the same
// bound apart. The server gives them counted in the database, shared by its servers.
struct LoginGuards {
  GuessGuard& users;
  GuessGuard& addresses;
  GuessGuard& recoveryUsers;
  GuessGuard& recoveryAddresses;
  GuessGuard& logins;
};

// Registers `login/verifica`, `login/senha`, `login/fichas/revoga` and the password recovery
// (`login/recupera`, `login/recupera/confere`, `login/recupera/senha`) under `prefix` (a path regex with the server
// code as its first group). A right password binds the caller's session in `sessions` to that
// user; a password is replaced only on the user's own session. Recovery codes go out by `mail`.
void registerLoginResource(httplib::Server& http, const std::string& prefix, Database& db, GuardFn guard,
                           LoginGuards guards, Sessions& sessions, RecoveryMail& mail);

// How many login passwords the server has checked against a hash since it started, a user found
// or not: a miss costs the same hash as a hit.
std::uint64_t passwordHashesChecked();

// The text as a PostgreSQL literal; a NUL byte is refused.
std::string sqlLiteral(const std::string& text);

}  // namespace qvserver
