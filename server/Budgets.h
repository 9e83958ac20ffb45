#pragma once
// What one company, address or person may spend of the shared server, in one place: the bounds
// the resources apply, and the table of every endpoint with what it spends, its budgets and the
// answer past them (server/README.md's table is this one). A resource added without its row here
// fails the test that reads the server's routes, and a row without its case the test that drives
// every row past its bound (BudgetRowsTest.cpp).

#include <array>
#include <string_view>

namespace qvserver::budgets {

// Mails the server sends for one network in a day (monthly packages, recovery and access codes
// together), only to the addresses the company registered.
inline constexpr int kMailsPerNetworkDay = 50;

// A network's requests that may wait for a database connection, in each lane, in shares of what it
// may hold there: 200 workstations of one network saving while the machine is loaded come in bursts
// of several times its share, and each waits its turn (within `pool_wait`) rather than being sent
// away; past that line its own flood is refused, holding no more of the server's workers.
inline constexpr int kWaitingShares = 4;

// When a network that used its share of the database connections (or its line of waiting requests)
// may come back, in seconds: its own statements end within the statement time-out, most far sooner.
inline constexpr int kShareRetryAfter = 2;

struct EndpointBudget {
  std::string_view endpoint;   // the path after the server's prefix
  std::string_view spends;     // of the shared server
  std::string_view perNetwork;
  std::string_view perAddress;
  std::string_view perPerson;  // a login, a user, a token
  std::string_view past;       // the answer past a budget
};

inline constexpr std::array kEndpoints{
    EndpointBudget{"servidor", "a worker", "-", "credential guesses (counted in the database): 30 free, locked at 100 for 15 min; "
                   "200 connections",
                   "-", "429 + Retry-After"},
    EndpointBudget{"servidor_aplicacao", "a worker, an owner's connection", "-", "as servidor", "-",
                   "429 + Retry-After"},
    EndpointBudget{"antigoservidor/consulta", "a connection, a backend's memory, CPU",
                   "3/4 of the pool (young networks: 1 each of the newcomers' reserve, pool_new_network), as many waiting; "
                   "a report: a quarter of the reports' own lane, pool_reports (one of 4), four times as many waiting; statement_timeout",
                   "200 connections", "-",
                   "429 + Retry-After (the network's share, its waiting line, in each lane); 503 (the whole pool)"},
    EndpointBudget{"antigoservidor/executa", "as consulta, and disk (WAL)", "as consulta; key draws per day", "as consulta",
                   "-", "as consulta"},
    EndpointBudget{"antigoservidor/cadeia", "as executa",
                   "as executa; key steps: the network's keys of the minute and the hour, its count of a table (2^32 - 1 keys)",
                   "as consulta", "-", "as consulta"},
    EndpointBudget{"acesso/empresas", "a pre-login connection", "-", "the pre-login lane", "-",
                   "503 servidor ocupado (the lane full); 429 + Retry-After (the address's places in it)"},
    EndpointBudget{"acesso/auxiliares", "a pre-login connection, CPU", "-", "the pre-login lane", "-",
                   "as acesso/empresas"},
    EndpointBudget{"tabelas/lista", "an owner's connection", "-", "200 connections", "a logged session",
                   "as servidor_tenante/cadastroempresa"},
    EndpointBudget{"tabelas/carga", "an owner's connection, CPU, disk (WAL): one file of a national table (32 MiB)",
                   "only on a server its owner runs for its own companies, by the network that operates it", "200 connections",
                   "a logged user of the operating network who holds the right to load", "as servidor_tenante/cadastroempresa"},
    EndpointBudget{"servidor_tenante/cadastroempresa", "an owner's connection", "-", "200 connections", "-",
                   "503 servidor ocupado (the owner's pool)"},
    EndpointBudget{"cadastro/rede", "the hash, disk, a network of the newcomers' reserve (never a key space nor a code: "
                   "those of a refused one are not taken)", "-",
                   "cadastros_por_hora (5) an hour; 4 times as many refused an hour free, locked at 10 times for the hour", "-",
                   "429 + Retry-After"},
    EndpointBudget{"cadastro/filial", "the hash or a mail, disk", "50 branches a day; 50 mails a day", "-",
                   "the network's administrator only", "429 + Retry-After"},
    EndpointBudget{"login/verifica", "the hash (by the address's standing, then in turns of companies and addresses)", "-",
                   "30 free, locked at 100 for 15 min",
                   "login from one address: 5 free, locked at 10; login from all: 20 a quarter; a token: 20 of its own",
                   "429 + Retry-After"},
    EndpointBudget{"login/senha", "the hash, disk", "-", "as login/verifica", "login from one address: as login/verifica",
                   "429 + Retry-After"},
    EndpointBudget{"login/senha/administrador", "the hash, disk", "-", "as login/verifica",
                   "the administrator's login: as login/verifica", "429 + Retry-After"},
    EndpointBudget{"login/cancelamento/verifica", "the hash", "-", "as login/verifica", "as login/verifica",
                   "429 + Retry-After"},
    EndpointBudget{"login/fichas/revoga", "disk", "-", "-", "the user's own session or an administrator's", "403"},
    EndpointBudget{"login/recupera", "a mail", "50 mails a day; those asked without the user's token: 50 a day of their own",
                   "20 free an hour, locked at 100",
                   "login from one address: 3 an hour; the user: 3 mails an hour, 5 more from its own workstation, 3 a day "
                   "more once no wrong guess of its codes came for 15 min",
                   "429 + Retry-After"},
    EndpointBudget{"login/recupera/confere", "a code's check", "-", "5 wrong codes of a user an hour",
                   "a code: 50 wrong from outside its owner's workstation", "429 + Retry-After"},
    EndpointBudget{"login/recupera/senha", "a code's check, the hash, disk", "-", "as login/recupera/confere",
                   "as login/recupera/confere", "429 + Retry-After"},
    EndpointBudget{"sintegra", "a connection, CPU, memory", "one generation per kind and company at a time; the pool share",
                   "200 connections", "-", "as antigoservidor/consulta"},
    EndpointBudget{"SpedFiscal", "as sintegra", "as sintegra", "as sintegra", "-", "as sintegra"},
    EndpointBudget{"Spedcontribuicoes", "as sintegra", "as sintegra", "as sintegra", "-", "as sintegra"},
    EndpointBudget{"fechamentomensal", "as sintegra, and a mail", "as sintegra; 50 mails a day", "as sintegra",
                   "only the company's registered addresses", "422 (address); 429 + Retry-After (mails)"},
};

}  // namespace qvserver::budgets
