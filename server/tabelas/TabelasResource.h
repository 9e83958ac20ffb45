#pragma once
// The program's window of the national tables: which tables the server knows and what was last loaded
// into each, and the load of a newer official file by a logged user of the network that operates the
// installation (`rede_operadora`) who holds the window's right to load, on a server its owner runs for
// its own companies (`tabelas_pelo_programa`). The tables are every company's: no other network's
// right loads them, and no other network's words (a file's name) reach another company. A shared
// server's tables are its administrator's to load, with `quorvane-server carrega-tabela`.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/LoginResource.h"
#include "server/Sessions.h"

namespace qvserver {

class Database;
struct ServerConfig;

namespace tabelas {

// The window and action of the permission catalogue that the load takes (Utilitários, "Tabelas
// Oficiais", "Carregar").
constexpr int kJanela = 617;
constexpr int kCarregar = 2;

struct TabelasServices {
  Database& owner;
  Sessions& sessions;
  const ServerConfig& config;
  GuardFn guard;
};

// Registers `tabelas/lista` and `tabelas/carga` under `prefix`.
void registerTabelasResource(httplib::Server& http, const std::string& prefix, TabelasServices services);

}  // namespace tabelas
}  // namespace qvserver
