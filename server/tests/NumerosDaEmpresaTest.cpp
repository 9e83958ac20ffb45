// The numbers a company's records take from its counters (its orders', service orders', receivables'
// codes...), and its fiscal documents' numbers, through the server as the program saves them: a save
// never waits for another save of the company to commit, nor reads the company's documents for a
// number; the numbers come in order, past any the company wrote by hand, with gaps only where a save
// that drew them failed; an NF-e series stays gapless, a voided number accounted for.
#include "server/tests/ServerClient.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using qvtest::ServerClient;

namespace {

std::string UmDosNumeros(const qvtest::ServerEnv& env, const std::string& sql) {
  const auto r = qvtest::ownerSql(env, sql);
  return r.empty() || r[0].empty() ? std::string() : r[0][0];
}

// A company of its own with a logged session, and a client of it.
struct EmpresaDosNumeros {
  const qvtest::ServerEnv& env;
  std::int64_t codigo;
  std::string e;
  ServerClient cliente;
  explicit EmpresaDosNumeros(const qvtest::ServerEnv& en, std::int64_t base)
      : env(en), codigo(base + qvtest::uniqueNumber()), e(std::to_string(codigo)), cliente(en) {
    cliente.session = qvtest::sessionOfCompany(env, codigo, codigo);
  }
  ~EmpresaDosNumeros() { qvtest::apagaEmpresa(env, codigo, codigo); }
  std::string Numero(const std::string& pedido) {
    return UmDosNumeros(env, "SELECT ped_cd_numeropedido FROM public.pedido WHERE ped_cd_pedido = " + pedido);
  }
  // The orders' numbers of the company, in the order they were written.
  std::vector<std::string> Numeros() {
    std::vector<std::string> n;
    for (const auto& r : qvtest::ownerSql(env, "SELECT ped_cd_numeropedido FROM public.pedido WHERE ped_cd_empresa = " + e +
                                                   " ORDER BY ped_cd_pedido"))
      n.push_back(r.at(0));
    return n;
  }
};

}  // namespace

// One save of a company stays open (its transaction waits on a row the test holds) after it wrote an
// order: another save of the company writes its order and is answered meanwhile, with the next number
// (today it waited on the counter's row, held by the first to its commit). And with the company's orders
// locked whole by another transaction, its next numbers are drawn all the same, by the program's draw
// and the server's (today the draw read the company's orders each time, and waited).
TEST(NumerosDaEmpresa, ASaveNeitherWaitsForAnotherOfTheCompanyNorReadsItsDocuments) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  EmpresaDosNumeros emp(*env, 8100000);
  const std::string produto = UmDosNumeros(*env, "INSERT INTO public.produto (pro_ds_nome, pro_cd_rede) VALUES ('PRESO', " + emp.e +
                                           ") RETURNING pro_cd_produto");
  // The test's own transaction, ended whatever happens before the company's rows go.
  const std::unique_ptr<PGconn, void (*)(PGconn*)> conexao(PQconnectdb(env->pgDsn.c_str()), PQfinish);
  PGconn* dono = conexao.get();
  ASSERT_EQ(PQstatus(dono), CONNECTION_OK);
  PQclear(PQexec(dono, ("BEGIN; SELECT 1 FROM public.produto WHERE pro_cd_produto = " + produto + " FOR UPDATE").c_str()));
  auto primeira = std::async(std::launch::async, [&] {
    ServerClient cl(*env);
    cl.session = emp.cliente.session;
    return cl.cadeia(json::array({{{"nome", "p"},
                                   {"sql", "INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + emp.e + ") RETURNING ped_cd_pedido"}},
                                  {{"sql", "UPDATE public.produto SET pro_ds_nome = 'SOLTO' WHERE pro_cd_produto = " + produto}}}));
  });
  bool esperando = false;
  for (int i = 0; i < 600 && !esperando; ++i) {
    esperando = UmDosNumeros(*env, "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND query LIKE '%SOLTO%'") == "1";
    if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!esperando) {
    PQclear(PQexec(dono, "ROLLBACK"));
    const auto a = primeira.get();
    FAIL() << "the first save did not wait on the row the test holds: " << a.status << " " << a.body.dump();
  }
  auto segunda = std::async(std::launch::async, [&] {
    ServerClient cl(*env);
    cl.session = emp.cliente.session;
    return cl.cadeia(json::array(
        {{{"sql", "INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + emp.e + ") RETURNING ped_cd_pedido"}}}));
  });
  const bool respondida = segunda.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  EXPECT_TRUE(respondida) << "the second save of the company waited for the first";
  EXPECT_EQ(primeira.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the first save ended before it was let go";
  PQclear(PQexec(dono, "COMMIT"));
  const auto a = primeira.get();
  ASSERT_EQ(a.status, 200) << a.body.dump();
  const auto b = segunda.get();
  ASSERT_EQ(b.status, 200) << b.body.dump();
  const long long na = std::stoll(emp.Numero(a.body["resultados"][0]["linhas"][0][0].dump()));
  const long long nb = std::stoll(emp.Numero(b.body["resultados"][0]["linhas"][0][0].dump()));
  EXPECT_EQ(nb, na + 1) << "the numbers in the order the saves drew them";

  // The company's orders locked whole by another transaction: its numbers are drawn, the program's
  // way (a request of its own) and the server's (before a save), with no wait for that lock.
  PQclear(PQexec(dono, "BEGIN; LOCK TABLE public.pedido IN ACCESS EXCLUSIVE MODE"));
  PGconn* papel = PQconnectdb(env->sqlDsn.c_str());
  ASSERT_EQ(PQstatus(papel), CONNECTION_OK);
  for (const std::string& draw : std::vector<std::string>{"SELECT public.proximo_numero_documento('PEDIDO', " + emp.e + ")",
                                                          "SELECT public.numeros_da_gravacao('public.pedido', 5)"}) {
    PGresult* r = PQexec(papel, ("BEGIN; SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(emp.cliente.session) +
                                 "'; SET LOCAL lock_timeout = '5s'; " + draw).c_str());
    const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << draw << ": " << (estado ? estado : "") << " " << PQresultErrorMessage(r);
    PQclear(r);
    PQclear(PQexec(papel, "COMMIT"));
  }
  PQfinish(papel);
  PQclear(PQexec(dono, "COMMIT"));
}

// The numbers of a company's orders in the order they are written, as the program writes them: three in
// one save take the next three; one written by hand past the counter moves it on, so the next is past
// it; a save that fails after its numbers were drawn leaves them unused (the one gap these numbers may
// have); a row the server could not tell beforehand leaves its number (an expression that turns out
// null) takes the next all the same.
TEST(NumerosDaEmpresa, NumbersComeInOrderPastAnyWrittenAndSkipOnlyAFailedSave) {
  QV_REQUIRE_SERVER(env);
  EmpresaDosNumeros emp(*env, 8200000);
  const auto grava = [&](const std::vector<std::string>& sqls) {
    const auto a = emp.cliente.executa(sqls);
    if (a.status != 200) std::cout << "[números] " << sqls.back() << ": " << a.status << " " << a.body.dump() << "\n";
    return a.status;
  };
  ASSERT_EQ(grava({"INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + emp.e + "), (" + emp.e + "), (" + emp.e + ")"}), 200);
  ASSERT_EQ(grava({"INSERT INTO public.pedido (ped_cd_empresa, ped_cd_numeropedido) VALUES (" + emp.e + ", 50)"}), 200);
  ASSERT_EQ(grava({"INSERT INTO public.pedido (ped_cd_empresa, ped_cd_numeropedido) VALUES (" + emp.e + ", NULL)"}), 200);
  EXPECT_EQ(grava({"INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + emp.e + ")",
                   "INSERT INTO public.pedido (ped_cd_empresa, ped_cd_numeropedido) VALUES (" + emp.e + ", 50)"}),
            422)
      << "the save that fails on the number written twice";
  ASSERT_EQ(grava({"INSERT INTO public.pedido (ped_cd_empresa, ped_cd_numeropedido) VALUES (" + emp.e +
                   ", CASE WHEN current_date > '2000-01-01' THEN NULL::integer END)"}),
            200);
  ASSERT_EQ(grava({"INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + emp.e + ")"}), 200);
  EXPECT_EQ(emp.Numeros(), (std::vector<std::string>{"1", "2", "3", "50", "51", "53", "54"}));
}

// Eight workstations of one company write 25 NF-e each of one series at once, none giving its number,
// and then a range of numbers is voided: the series' numbers are 1 to 200, each once, and the next note
// takes the number after the voided range (Ajuste SINIEF 07/05: a series' numbers are sequential, and
// one not used is voided).
TEST(NumerosDaEmpresa, AnNfeSeriesStaysGaplessOrVoidedUnderConcurrentSaves) {
  QV_REQUIRE_SERVER(env);
  EmpresaDosNumeros emp(*env, 8300000);
  const std::string nota = "INSERT INTO public.nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_modelo, nfe_fl_ambiente) VALUES (" +
                           emp.e + ", 7, 55, 2)";
  std::vector<std::thread> estacoes;
  std::atomic<int> falhas{0};
  for (int k = 0; k < 8; ++k)
    estacoes.emplace_back([&] {
      ServerClient cl(*env);
      cl.session = emp.cliente.session;
      for (int i = 0; i < 25; ++i)
        if (cl.executa({nota}).status != 200) ++falhas;
    });
  for (auto& t : estacoes) t.join();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(UmDosNumeros(*env, "SELECT count(*) || ' ' || count(DISTINCT nfe_cd_numeronfe) || ' ' || min(nfe_cd_numeronfe) || ' ' || "
                     "max(nfe_cd_numeronfe) FROM public.nfe WHERE nfe_cd_empresa = " + emp.e + " AND nfe_cd_serie = 7"),
            "200 200 1 200");
  ASSERT_EQ(emp.cliente.executa({"INSERT INTO public.nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, "
                                 "nfi_cd_numero) SELECT " + emp.e + ", 2, 55, 7, n FROM generate_series(201, 205) n"})
                .status,
            200);
  ASSERT_EQ(emp.cliente.executa({nota}).status, 200);
  EXPECT_EQ(UmDosNumeros(*env, "SELECT max(nfe_cd_numeronfe) FROM public.nfe WHERE nfe_cd_empresa = " + emp.e + " AND nfe_cd_serie = 7"), "206");
  qvtest::ownerSqlSemGuarda(*env, "DELETE FROM public.nfe_inutilizada WHERE nfi_cd_empresa = " + emp.e +
                                      "; DELETE FROM public.nfe WHERE nfe_cd_empresa = " + emp.e);
}
