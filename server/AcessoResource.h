#pragma once
// The named actions a workstation takes where it used to send statements of its own. Before any
// login the server runs no statement of the program: every workstation of every customer holds the
// server's credential, so what it may do then is this short list, each one transaction of the
// schema's functions (schema `acesso`) called with values this server checked: the companies a
// login window offers (names and document), the shared code lists the opening caches, and the
// self-registration of a network with its first company and its first user's password (limited per
// address and hour), which for a company whose group has a network also asks to join that one. The
// password recovery stays the login resource's. After a login, a network's administrator registers
// a branch with its first user and that user's password (or a code mailed to that user), in one
// action: no company exists without a user who can log in.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/LoginResource.h"
#include "server/Sessions.h"

namespace qvserver {

class Database;
class GuessGuard;
class RecoveryMail;
struct ServerConfig;

struct AcessoServices {
  Database& preLogin;  // the pre-login role's pool: the actions before a login
  Database& sql;       // the program's role's pool: the branch, run as the administrator's session
  Sessions& sessions;
  RecoveryMail& mail;
  const ServerConfig& config;
  GuardFn guard;
  // Whose share of a pool a request takes (AppServer's rule).
  std::function<std::uint64_t(const httplib::Request&, const std::optional<SessionLogin>&)> holder;
  // The login window's company list, as the pre-login role, on a connection of its own so that the
  // other actions before a login never hold it up (null: on `preLogin`).
  Database* companies = nullptr;
  // The self-registrations the database refused, counted per client address (null: not counted).
  GuessGuard* refused = nullptr;
};

// Registers `acesso/empresas`, `acesso/auxiliares`, `cadastro/rede` and `cadastro/filial` under
// `prefix` (a path regex with the server code as its first group).
void registerAcessoResource(httplib::Server& http, const std::string& prefix, AcessoServices services);

}  // namespace qvserver
