// The maker's web API stand-in for local runs: scripts/run starts it on loopback and points the
// program's [WebApi] Url at it, so the reports it renders answer in a development install.
// Usage: quorvane-fake-webapi PORT
// With QUORVANE_WEBAPI_BANCO (a libpq connection string to the install's database) the loyalty
// programme knows the company's customers as the maker's service does, by reading the register.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <unistd.h>

#include <libpq-fe.h>

#include <string>

#include "standins/FakeWebApiFidelidade.h"
#include "standins/Fakes.h"

namespace {
volatile std::sig_atomic_t parar = 0;
void Para(int) { parar = 1; }

// A client of the register (its id, code, name and CPF or CNPJ), or nothing. The programme asks under
// its own lock, one request at a time.
std::optional<qvfakes::FidelidadePessoa> Cliente(PGconn* banco, long long id) {
  if (PQstatus(banco) != CONNECTION_OK) PQreset(banco);
  const std::string texto = std::to_string(id);
  const char* valores[] = {texto.c_str()};
  PGresult* r = PQexecParams(banco,
                             "SELECT p.pes_cd_pessoa, COALESCE(p.pes_cd_codigo_externo, 0), p.pes_ds_nome, "
                             "COALESCE(f.pfi_ds_cpf, j.pju_ds_cnpj, '') FROM pessoa p "
                             "LEFT JOIN pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa "
                             "LEFT JOIN pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa "
                             "WHERE p.pes_cd_pessoa = $1::bigint AND p.pes_fl_cliente = 'S' LIMIT 1",
                             1, nullptr, valores, nullptr, nullptr, 0);
  std::optional<qvfakes::FidelidadePessoa> achada;
  if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
    achada = qvfakes::FidelidadePessoa{std::stoll(PQgetvalue(r, 0, 0)), std::stoll(PQgetvalue(r, 0, 1)),
                                       PQgetvalue(r, 0, 2), PQgetvalue(r, 0, 3)};
  else if (PQresultStatus(r) != PGRES_TUPLES_OK)
    std::fprintf(stderr, "quorvane-fake-webapi: %s", PQerrorMessage(banco));
  PQclear(r);
  return achada;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: quorvane-fake-webapi PORT\n");
    return 2;
  }
  qvfakes::FakeWebApi fake({});
  fake.acceptEveryLogin();
  PGconn* banco = nullptr;
  if (const char* conexao = std::getenv("QUORVANE_WEBAPI_BANCO"); conexao && *conexao) {
    banco = PQconnectdb(conexao);
    if (PQstatus(banco) != CONNECTION_OK)
      std::fprintf(stderr, "quorvane-fake-webapi: the install's database: %s", PQerrorMessage(banco));
    fake.fidelidade().procuraPessoa = [banco](long long id) { return Cliente(banco, id); };
  }
  const int porta = fake.start("127.0.0.1", std::atoi(argv[1]));
  if (porta <= 0) {
    std::fprintf(stderr, "quorvane-fake-webapi: cannot listen on port %s\n", argv[1]);
    return 1;
  }
  std::signal(SIGTERM, Para);
  std::signal(SIGINT, Para);
  std::printf("fake web API listening on port %d\n", porta);
  std::fflush(stdout);
  while (!parar) pause();
  fake.stop();
  if (banco) PQfinish(banco);
  return 0;
}
