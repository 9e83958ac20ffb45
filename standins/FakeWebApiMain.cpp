// The maker's web API stand-in for local runs: scripts/run starts it on loopback and points the
// program's [WebApi] Url at it, so the reports it renders answer in a development install.
// Usage: quorvane-fake-webapi PORT
// With QUORVANE_WEBAPI_BANCO (a libpq connection string to the install's database) the loyalty
// programme knows the company's customers as the maker's service does, by reading the register, and
// the customer list report lists them;
// statements uploaded for reconciliation are read against the company's account movements (without
// it, read with none to link); with
// QUORVANE_WEBAPI_TOVANEL too (the Pix provider's address) a receivable title's Pix bill is
// charged at the provider, its QR code on the bill's PDF, and a refresh asks the provider whether it
// was paid.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <unistd.h>

#include <httplib.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "standins/FakeWebApiExtrato.h"
#include "standins/FakeWebApiFidelidade.h"
#include "standins/FakeWebApiRelatorios.h"
#include "standins/FakeWebApiTovanel.h"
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
// The points the company's sales earned, each row of public.fidelidade that names a customer, in the
// order they were written.
std::vector<qvfakes::FidelidadeMovimento> PontosDasVendas(PGconn* banco) {
  if (PQstatus(banco) != CONNECTION_OK) PQreset(banco);
  // A sale is known to the service by the number its company gave the document and by its value, as the
  // company sent them; the register's key of the document is the company's own.
  PGresult* r = PQexec(banco,
                       "SELECT f.fid_cd_fidelidade, coalesce(p.ped_cd_numeropedido, n.nfe_cd_numeronfe, c.nfc_cd_numero, 0), "
                       "f.fid_cd_pessoa, coalesce(f.fid_ds_descricao, ''), "
                       "coalesce(to_char(f.fid_dt_movimento, 'YYYY-MM-DD HH24:MI:SS'), ''), "
                       "coalesce(to_char(f.fid_dt_validade, 'YYYY-MM-DD') || ' 23:59:59', ''), "
                       "coalesce(f.fid_vl_pontos, 0)::float8, "
                       "coalesce(p.ped_vl_valorliquido, n.nfe_vl_totalnota, c.nfc_vl_totalnota, 0)::float8 "
                       "FROM fidelidade f "
                       "LEFT JOIN pedido p ON f.fid_fl_origem = 'P' AND p.ped_cd_pedido = f.fid_cd_pedido "
                       "LEFT JOIN nfe n ON f.fid_fl_origem = 'N' AND n.nfe_cd_nfe = f.fid_cd_pedido "
                       "LEFT JOIN nfce c ON f.fid_fl_origem = 'C' AND c.nfc_cd_nfce = f.fid_cd_pedido "
                       "WHERE f.fid_cd_pessoa IS NOT NULL ORDER BY f.fid_dt_movimento, f.fid_cd_fidelidade");
  std::vector<qvfakes::FidelidadeMovimento> m;
  if (PQresultStatus(r) == PGRES_TUPLES_OK)
    for (int i = 0; i < PQntuples(r); ++i) {
      qvfakes::FidelidadeMovimento mv;
      mv.id = std::stoll(PQgetvalue(r, i, 0));
      mv.saleId = std::stoll(PQgetvalue(r, i, 1));
      mv.personId = std::stoll(PQgetvalue(r, i, 2));
      mv.description = PQgetvalue(r, i, 3);
      mv.saleDate = PQgetvalue(r, i, 4);
      mv.expiryDate = PQgetvalue(r, i, 5);
      mv.points = std::stod(PQgetvalue(r, i, 6));
      mv.value = std::stod(PQgetvalue(r, i, 7));
      m.push_back(std::move(mv));
    }
  else
    std::fprintf(stderr, "quorvane-fake-webapi: %s", PQerrorMessage(banco));
  PQclear(r);
  return m;
}

// The title's bill as the service makes it: the title's number, its customer's name and document,
// its due date and the amount still open, charged at the provider. A title the register lacks, one
// already due or a customer without a document is refused with the service's code.
qvfakes::TovanelWeb::Cobranca Cobra(PGconn* banco, httplib::Client& provedor, long long titulo) {
  if (PQstatus(banco) != CONNECTION_OK) PQreset(banco);
  const std::string texto = std::to_string(titulo);
  const char* valores[] = {texto.c_str()};
  PGresult* r = PQexecParams(
      banco,
      "SELECT t.tre_ds_numero_titulo, t.tre_vl_titulo_receber - COALESCE(t.tre_vl_recebido, 0), "
      "to_char(t.tre_dt_vencimento, 'YYYY-MM-DD'), t.tre_dt_vencimento < (now() AT TIME ZONE 'America/Sao_Paulo')::date, "
      "p.pes_ds_nome, COALESCE(NULLIF(f.pfi_ds_cpf, ''), NULLIF(j.pju_ds_cnpj, ''), ''), p.pes_cd_pessoa, "
      "COALESCE(t.tre_cd_parcela, 1), COALESCE(t.tre_cd_num_parcelas, 1) FROM titulo_receber t "
      "JOIN pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente "
      "LEFT JOIN pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa "
      "LEFT JOIN pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa WHERE t.tre_cd_titulo_receber = $1::bigint",
      1, nullptr, valores, nullptr, nullptr, 0);
  qvfakes::TovanelWeb::Cobranca c;
  if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
    PQclear(r);
    c.code = "BILL_NOT_FOUND";
    return c;
  }
  qvfakes::TovanelBill b;
  b.number = PQgetvalue(r, 0, 0);
  b.value = std::stod(PQgetvalue(r, 0, 1));
  b.dueDate = PQgetvalue(r, 0, 2);
  const bool vencido = std::string(PQgetvalue(r, 0, 3)) == "t";
  b.name = PQgetvalue(r, 0, 4);
  b.identification = PQgetvalue(r, 0, 5);
  b.personId = std::stoll(PQgetvalue(r, 0, 6));
  b.plot = std::stoi(PQgetvalue(r, 0, 7));
  b.plotNumber = std::stoi(PQgetvalue(r, 0, 8));
  PQclear(r);
  if (vencido) {
    c.code = "INVALID_DUE_DATE";
    return c;
  }
  if (b.identification.empty()) {
    c.code = "INVALID_OR_NULL_CPF";
    c.value = b.name;
    return c;
  }
  // The service's own account at the provider.
  const auto login = provedor.Post("/usuarios/login-pdv",
                                   nlohmann::json{{"conta", "QUORVANE-WEBAPI"}, {"cnpj", ""}, {"pdv", "web-api"}}.dump(),
                                   "application/json");
  const auto token = login && login->status == 200 ? nlohmann::json::parse(login->body, nullptr, false) : nlohmann::json();
  nlohmann::json gerado;
  if (token.is_object()) {
    const auto qr = provedor.Post("/transacao/gerar-qr-code-pdv",
                                  {{"Authorization", "Bearer " + token.value("accessToken", std::string())}},
                                  nlohmann::json{{"valor", b.value},
                                                 {"referenciaExterna", "titulo-" + texto},
                                                 {"mensagemPagador", b.number}}
                                      .dump(),
                                  "application/json");
    if (qr && qr->status == 200) gerado = nlohmann::json::parse(qr->body, nullptr, false);
  }
  if (!gerado.is_object()) {
    c.code = "ERROR_API_TOVANEL";
    c.value = "o provedor Pix não gerou o QR code";
    return c;
  }
  b.transaction = gerado.value("idTransacao", std::string());
  b.payload = gerado.value("pagamento", std::string());
  // Issued now, on the company's clock (Brasília time).
  const std::time_t agora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - std::chrono::hours(3));
  std::tm tm{};
  gmtime_r(&agora, &tm);
  char data[20];
  std::strftime(data, sizeof data, "%Y-%m-%dT%H:%M:%S", &tm);
  b.date = data;
  c.bill = b;
  return c;
}

// The company's live account movements, as the maker's service offers them to a statement's lines.
std::vector<qvfakes::MovimentoCandidato> Movimentos(PGconn* banco) {
  if (PQstatus(banco) != CONNECTION_OK) PQreset(banco);
  PGresult* r = PQexec(banco,
                       "SELECT com_cd_conta_movimento, to_char(com_dt_conta_movimento, 'DD/MM/YYYY'), com_fl_tipo, "
                       "com_ds_conta_movimento, com_vl_conta_movimento::float8, com_cd_conta FROM conta_movimento "
                       "WHERE COALESCE(com_fl_estornado, 'N') <> 'S' ORDER BY com_cd_conta_movimento");
  std::vector<qvfakes::MovimentoCandidato> m;
  if (PQresultStatus(r) == PGRES_TUPLES_OK)
    for (int i = 0; i < PQntuples(r); ++i)
      m.push_back({std::stoll(PQgetvalue(r, i, 0)), PQgetvalue(r, i, 1),
                   std::string(PQgetvalue(r, i, 2)) == "D" ? "Débito" : "Crédito", PQgetvalue(r, i, 3),
                   std::stod(PQgetvalue(r, i, 4)), std::stoll(PQgetvalue(r, i, 5))});
  else
    std::fprintf(stderr, "quorvane-fake-webapi: %s", PQerrorMessage(banco));
  PQclear(r);
  return m;
}

// The amount received of a paid transaction at the provider, or nothing while it waits.
std::optional<double> Pago(httplib::Client& provedor, const std::string& transacao) {
  const auto login = provedor.Post("/usuarios/login-pdv",
                                   nlohmann::json{{"conta", "QUORVANE-WEBAPI"}, {"cnpj", ""}, {"pdv", "web-api"}}.dump(),
                                   "application/json");
  const auto token = login && login->status == 200 ? nlohmann::json::parse(login->body, nullptr, false) : nlohmann::json();
  if (!token.is_object()) return std::nullopt;
  const auto r = provedor.Get("/transacao?transacao=" + httplib::detail::encode_query_param(transacao),
                              {{"Authorization", "Bearer " + token.value("accessToken", std::string())}});
  const auto j = r && r->status == 200 ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
  if (!j.is_object() || j.value("status", std::string()) != "Aprovada") return std::nullopt;
  return j.value("valorbruto", 0.0);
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
    fake.fidelidade().movimentosDasVendas = [banco] { return PontosDasVendas(banco); };
    // The reports the service draws from the register list the company's rows, not the request.
    try {
      qvfakes::DesenhaRelatoriosDoBanco(fake, conexao);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quorvane-fake-webapi: %s\n", e.what());
    }
  }
  // A statement uploaded for reconciliation is read as the service reads it, numbered one after
  // another; without the database its lines come with no movement to link.
  fake.setBankReader([banco, n = 0](const std::string& ofx) mutable {
    return qvfakes::RespostaDoExtratoNoServico(ofx, ++n, banco ? Movimentos(banco) : std::vector<qvfakes::MovimentoCandidato>{});
  });
  std::unique_ptr<httplib::Client> provedor;
  if (const char* tovanel = std::getenv("QUORVANE_WEBAPI_TOVANEL"); banco && tovanel && *tovanel) {
    provedor = std::make_unique<httplib::Client>(tovanel);
    fake.tovanel().cobra = [banco, &provedor](long long titulo) { return Cobra(banco, *provedor, titulo); };
    fake.tovanel().pago = [&provedor](const std::string& transacao) { return Pago(*provedor, transacao); };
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
