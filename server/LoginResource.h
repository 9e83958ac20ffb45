#pragma once
// The login resource: checks a user's password against the salted hash the server keeps, sets a
// new one, and runs the password recovery (the server makes the code, keeps only its hash, checks
// it against expiry and an attempt limit, and performs the reset). No answer ever carries a password
// or a hash.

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
class Sessions;

// Runs a handler with the server's own error mapping (server code check, 400/422/503/500 answers).
using GuardFn = std::function<void(const httplib::Request&, httplib::Response&, const std::function<void()>&)>;

// Registers `login/verifica`, `login/senha` and the password recovery (`login/recupera`,
// `login/recupera/confere`, `login/recupera/senha`) under `prefix` (a path regex with the server
// code as its first group). Wrong passwords count against the company's login in `users` and
// against the caller's address in `addresses`. A right password binds the caller's session in
// `sessions` to that user; a password is replaced only on the user's own session.
void registerLoginResource(httplib::Server& http, const std::string& prefix, Database& db, GuardFn guard,
                           GuessGuard& users, GuessGuard& addresses, Sessions& sessions);

// The text as a PostgreSQL literal; a NUL byte is refused.
std::string sqlLiteral(const std::string& text);

}  // namespace qvserver
