#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

// What the "db" CTest fixture started: a throw-away PostgreSQL and the local application server.
struct ServerEnv {
  std::string pgDsn;     // libpq connection string of the test database, as the schema owner
  std::string sqlDsn;    // the same, as the role the server runs the program's SQL as
  std::string loginDsn;  // the same, as the role of the sessions not yet logged in
  std::string host;      // application server address (loopback)
  int port = 0;
  int code = 1;          // server code: paths start with /quorvane/srv<code>/
  std::string user;      // basic-authentication credential of the server
  std::string password;
  std::string dir;       // the fixture's scratch folder
  std::string adminPassword;  // of the development user ADMIN of company 1 (empty: not set)
  // The companies of the template this database was copied from (scripts/bench gives every benchmark
  // program a copy of the run's template and drops it when the program ends): their rows go with
  // the copy, so a program takes away only the companies it made itself. Empty for the tests' own
  // database.
  std::vector<std::int64_t> templateCompanies;
  // The networks of that template, likewise.
  std::vector<std::int64_t> templateNetworks;

  std::string prefix() const { return "/quorvane/srv" + std::to_string(code) + "/"; }
};

// Reads the fixture's environment file; nullptr when the fixture did not run.
const ServerEnv* serverEnv();

// Runs SQL straight on the test database as the schema owner (DDL of test tables, secret tables the
// server's SQL role may not reach); answers the rows as text (NULL as ""). Throws on an error.
std::vector<std::vector<std::string>> ownerSql(const ServerEnv& env, const std::string& sql);

// ownerSql with the guards that keep rows from being changed or deleted (a processed fiscal document's,
// the stock ledger's: the "protege"/"imutavel" triggers) off for its own transaction alone (no other
// session sees them off, and they are on again before it commits; a refusal rolls back both): the
// owner's road by which a test takes away, or puts back to a draft, what it made processed, never a
// road of the program's. The guards of the tables `sql` names by word; answers the rows of the last of
// its statements.
std::vector<std::vector<std::string>> ownerSqlSemGuarda(const ServerEnv& env, const std::string& sql);
// The same with the guards of `tabelas` (names as SQL reads them, "public.x" or "x"), every table's
// when empty.
std::vector<std::vector<std::string>> ownerSqlSemGuarda(const ServerEnv& env, const std::string& sql,
                                                        const std::vector<std::string>& tabelas);
// The tables holding such a trigger, as SQL names them ("x" for a table of the search path's schema).
std::vector<std::string> tabelasProtegidas(const ServerEnv& env);

// Takes away, as the schema owner, every row of company `empresa` in the tables that name a company
// (and the children that carry their parent's), and with `rede` every row of that network, in as
// many passes as the tables' keys ask, its processed fiscal notes too: what a benchmark wrote under
// a company of its own, so no other finds it under that number. Throws, naming the tables, when a
// row could not be taken.
void apagaEmpresa(const ServerEnv& env, std::int64_t empresa, std::int64_t rede = 0);
// The same for every company and network of a copy of a benchmark run's template that the template did
// not hold (ServerEnv::templateCompanies and templateNetworks): all a program wrote under numbers of
// its own, whether or not it still knows them. False (nothing done) on a database that is no such copy,
// where other programs' companies live beside its own.
bool apagaEmpresasForaDoModelo(const ServerEnv& env);
// A benchmark program's last step: apagaEmpresa of the fixture's environment for the company (and
// network) it wrote under, none when it wrote nothing (0). Answers the program's exit status: 1, with
// the error on stderr, when a row was left.
int apagaEmpresaAoFim(std::int64_t empresa, std::int64_t rede);
// For a benchmark whose environment lives to the end of the program (its windows outlive the cases):
// the company (and network) goes by apagaEmpresaAoFim once the program has ended, and a row left ends it
// with status 1.
void apagaEmpresaAoSair(std::int64_t empresa, std::int64_t rede);

// The id of a session of the fixture's server logged in as the development user (ADMIN of company
// 1), made once per test process: the program logs in before it reaches a company's data, and so do
// the tests, through the session stand-ins and the server's test client. Empty when no login could
// be made.
std::string loggedSession(const ServerEnv& env);

// The id of a session of the fixture's server logged in to company `empresa`, as a user of that
// company made for the purpose (login "QV.TESTE"): a logged session's statements reach only its own
// company's users, so a test acting for a company of its own logs in to it as the program would.
// Empty when no login could be made.
std::string companySession(const ServerEnv& env, std::int64_t empresa);

// The session a test acting for company `empresa` of network `rede` sends its statements with,
// made once per test process and company: the development user's (loggedSession) for company 1 (and
// for a session not yet given a company), otherwise companySession's. A company the database does not
// hold yet is made for the login (with that network, made too when missing) and taken away again
// with its user once the session is bound: the server keeps the session's company and network, and
// the test writes its company's row as it wishes, as it did before it had to log in to it. The
// login's user is taken away too, so the company's users are the test's own (a company whose users
// have no password yet still takes its first one). Empty when no login could be made.
std::string sessionOfCompany(const ServerEnv& env, std::int64_t empresa, std::int64_t rede);

// The hash of a session the server's record holds for company `empresa` of network `rede` (a row of
// sigilo.sessao written as the owner, for the development user), for a connection of the program's
// role straight on the database: its rules serve the company and network that record names, read by
// its hash (the setting quorvane.sessao), as they serve the server's sessions. It lives until the
// server's housekeeping forgets idle sessions.
std::string sessaoGravada(const ServerEnv& env, std::int64_t empresa, std::int64_t rede);

// True in a benchmark program's seeding run (QV_BENCH_SEMEIA=1, scripts/bench's first step): the
// program seeds its shapes into the run's template and measures nothing; what it seeded stays there
// (apagaEmpresaAoFim leaves it) for every program's copy to find.
bool seedingRun();
// True when the company's rows are the run's to keep: in a seeding run, or a company of the template
// the database was copied from (ServerEnv::templateCompanies). apagaEmpresaAoFim leaves those.
bool companyOfTemplate(std::int64_t empresa);

// Gives a user of a company (by login) a login password, its hash written as the owner: the server
// gives a first password only with its user (a registration, a branch), so a test that made a user
// of its own sets the user's password here, as an administrator would.
void definePassword(const ServerEnv& env, std::int64_t empresa, const std::string& login, const std::string& senha);

// A company of the test's own (with its network) holding one user, login `login`, password `senha`;
// the company's number. A test that guesses wrong passwords guesses them on such a user, never on
// the development user: a login's wrong passwords from every address together hold it up for a
// quarter of an hour, so a run's guesses on ADMIN of company 1 would refuse every later test's login.
std::int64_t companyWithUser(const ServerEnv& env, const std::string& login, const std::string& senha);

// A number no other caller of the test run draws: the first of `count` consecutive ones, all the
// caller's. The keys of the rows a test writes (companies, users, documents, names) are made from it
// and not from the process id: every test is a process of its own, and a run starts more processes
// than the kernel keeps ids apart, so ids repeat within a run. Drawn from a sequence the fixture
// makes in its database; without the fixture, from a counter of this process, as nothing then
// reaches a database. Throws when the database cannot be reached.
std::int64_t uniqueNumber(int count = 1);

// `stem`, "_" and a unique number: a table, sequence, login or network name of the test's own.
std::string uniqueName(const std::string& stem);

// A condition, in SQL, that the relation named by the expression `nome` (a name or a regclass's text)
// is the schema's and not a test's scratch one: the tests make theirs by uniqueName (`stem_N`, and a
// serial's `stem_N_column_seq`), in the same database, while a sweep of the catalogue runs beside
// them; no name of the schema's holds such a number.
std::string daEstrutura(const std::string& nome);

// True when missing services must fail a test instead of skipping it (CI=true).
bool servicesRequired();

}  // namespace qvtest

// Gives the fixture's environment, or fails (under CI) or skips the current test without it.
#define QV_REQUIRE_SERVER(var)                                                            \
  const ::qvtest::ServerEnv* var = ::qvtest::serverEnv();                                 \
  if (!var) {                                                                             \
    if (::qvtest::servicesRequired()) FAIL() << "the db fixture (PostgreSQL + server) is missing"; \
    GTEST_SKIP() << "no database fixture";                                                \
  }

// The same, assigning an existing variable (a fixture's member set in SetUp).
#define QV_REQUIRE_SERVER_INTO(member)                                                    \
  member = ::qvtest::serverEnv();                                                         \
  if (!member) {                                                                          \
    if (::qvtest::servicesRequired()) FAIL() << "the db fixture (PostgreSQL + server) is missing"; \
    GTEST_SKIP() << "no database fixture";                                                \
  }
