// The keys the tests draw for their rows, and the taking away of the rows they wrote, against the
// fixture's database.
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdint>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Many sessions at once, as the test processes of a run are, some taking blocks of consecutive
// numbers: no number is handed out twice, inside a block or across them.
TEST(UniqueNumber, BlocksDrawnFromManySessionsAtOnceNeverShareANumber) {
  QV_REQUIRE_SERVER(env);
  constexpr int kSessions = 8, kDraws = 25;
  std::vector<std::vector<std::pair<std::int64_t, int>>> blocks(kSessions);
  std::vector<std::string> errors(kSessions);
  std::vector<std::thread> sessions;
  for (int s = 0; s < kSessions; ++s)
    sessions.emplace_back([&, s] {
      try {
        for (int v = 0; v < kDraws; ++v) {
          const int count = 1 + (s + v) % 4;
          blocks[s].emplace_back(qvtest::uniqueNumber(count), count);
        }
      } catch (const std::exception& e) {
        errors[s] = e.what();
      }
    });
  for (auto& t : sessions) t.join();
  for (const auto& e : errors) ASSERT_EQ(e, "");

  std::map<std::int64_t, int> owner;  // number -> session that drew it
  for (int s = 0; s < kSessions; ++s)
    for (const auto& [first, count] : blocks[s]) {
      EXPECT_GT(first, 0);
      for (std::int64_t n = first; n < first + count; ++n) {
        const auto [it, fresh] = owner.emplace(n, s);
        EXPECT_TRUE(fresh) << n << " drawn by sessions " << it->second << " and " << s;
      }
    }
}

// A test's rows in a table that keeps its rows for good (the stock ledger) go as the owner with the
// protection off for that one statement's transaction: before and after, the same delete is refused,
// so no other session ever finds the ledger open; a statement refused inside leaves the row and the
// protection as they were. A company of the test's own goes whole with its ledger lines.
TEST(OwnerSqlSemProtecoes, ALedgerRowGoesWithTheProtectionOffForThatStatementAlone) {
  QV_REQUIRE_SERVER(env);
  const std::string empresa = std::to_string(7400000 + qvtest::uniqueNumber());
  const std::string local = qvtest::ownerSql(*env,
                                             "INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
                                             "VALUES ('LOCAL DO TESTE', 'N', " + empresa + ", 'S') RETURNING loe_cd_local_estoque")[0][0];
  const std::string produto = std::to_string(-qvtest::uniqueNumber());  // named by no product: this test's lines alone
  const auto lanca = [&] {
    qvtest::ownerSql(*env, "INSERT INTO estoque_movimento_uso_consumo (emu_cd_produto, emu_cd_local_estoque, emu_vl_quantidade_movimentada, "
                           "emu_cd_tipo_doc_origem, emu_cd_documento_origem, emu_dt_documento_origem) VALUES (" + produto + ", " + local +
                           ", 2, 0, 0, current_date)");
  };
  const auto linhas = [&] {
    return qvtest::ownerSql(*env, "SELECT count(*) FROM estoque_movimento_uso_consumo WHERE emu_cd_produto = " + produto)[0][0];
  };
  const auto ligada = [&] {
    return qvtest::ownerSql(*env, "SELECT tgenabled FROM pg_trigger WHERE tgname = 'estoque_movimento_uso_consumo_imutavel'")[0][0];
  };
  const std::string apaga = "DELETE FROM estoque_movimento_uso_consumo WHERE emu_cd_produto = " + produto;
  lanca();
  EXPECT_THROW(qvtest::ownerSql(*env, apaga), std::runtime_error);
  EXPECT_THROW(qvtest::ownerSqlSemGuarda(*env, apaga + " AND emu_cd_coluna_inexistente = 1", {"estoque_movimento_uso_consumo"}),
               std::runtime_error);
  EXPECT_EQ(linhas(), "1");
  EXPECT_EQ(ligada(), "O");
  qvtest::ownerSqlSemGuarda(*env, apaga, {"estoque_movimento_uso_consumo"});
  EXPECT_EQ(linhas(), "0");
  EXPECT_EQ(ligada(), "O");
  EXPECT_THROW(qvtest::ownerSql(*env, apaga), std::runtime_error);  // a statement-level refusal: with no row too

  lanca();
  qvtest::apagaEmpresa(*env, std::stoll(empresa));
  EXPECT_EQ(linhas(), "0");
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM estoque_uso_consumo WHERE euc_cd_local_estoque = " + local)[0][0], "0");
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM local_estoque WHERE loe_cd_local_estoque = " + local)[0][0], "0");
  EXPECT_EQ(ligada(), "O");
}

// A company with no row in a guarded table (a fresh template's, before its seed) goes, and a delete
// by word that meets no guarded row runs, while another session holds every guarded table in a long
// write (a seed of a million documents): neither takes a table's guards, whose toggling would wait
// on that write and give up.
TEST(OwnerSqlSemProtecoes, NothingGuardedToTakeTogglesNoGuardBesideAnotherSessionsLongWrite) {
  QV_REQUIRE_SERVER(env);
  const std::string empresa = std::to_string(7400000 + qvtest::uniqueNumber());
  qvtest::ownerSql(*env, "INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, vei_cd_empresa) "
                         "VALUES ('ABC1D23', 'DO TESTE', 41, 'P', " + empresa + ")");
  std::string tabelas;
  for (const auto& t : qvtest::tabelasProtegidas(*env)) tabelas += (tabelas.empty() ? "" : ", ") + t;
  ASSERT_FALSE(tabelas.empty());
  PGconn* escritor = PQconnectdb(env->pgDsn.c_str());
  ASSERT_EQ(PQstatus(escritor), CONNECTION_OK) << PQerrorMessage(escritor);
  const auto roda = [escritor](const std::string& sql) {
    PGresult* r = PQexec(escritor, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
  };
  ASSERT_TRUE(roda("BEGIN"));
  ASSERT_TRUE(roda("LOCK TABLE " + tabelas + " IN ROW EXCLUSIVE MODE")) << PQerrorMessage(escritor);
  std::string erro;
  try {
    qvtest::ownerSqlSemGuarda(*env, "DELETE FROM cte WHERE cte_cd_empresa = " + empresa);
    qvtest::apagaEmpresa(*env, std::stoll(empresa));
  } catch (const std::exception& e) {
    erro = e.what();
  }
  roda("ROLLBACK");
  PQfinish(escritor);
  EXPECT_EQ(erro, "");
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM veiculo WHERE vei_cd_empresa = " + empresa)[0][0], "0");
}

// A fixture's bulk write (1,000 rows or more, as the server counts one) leaves the planner's figures
// of its table taken, as a database in use has them, and a few rows leave them as they were; a text
// PostgreSQL runs only outside a transaction block still runs as it came.
TEST(OwnerSql, ABulkWriteIsAnalysedAsItCommits) {
  QV_REQUIRE_SERVER(env);
  const std::string empresa = std::to_string(7400000 + qvtest::uniqueNumber());
  const auto analisada = [&] {
    return qvtest::ownerSql(*env, "SELECT coalesce(last_analyze::text, '') FROM pg_stat_user_tables "
                                  "WHERE relid = 'public.veiculo'::regclass")[0][0];
  };
  const auto insere = [&](int quantos) {
    qvtest::ownerSql(*env, "INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, vei_cd_empresa) "
                           "SELECT 'ABC1D23', 'LOTE ' || g, 41, 'P', " + empresa + " FROM generate_series(1, " +
                               std::to_string(quantos) + ") g");
  };
  struct Limpa {
    const qvtest::ServerEnv& env;
    std::string empresa;
    ~Limpa() { qvtest::ownerSql(env, "DELETE FROM veiculo WHERE vei_cd_empresa = " + empresa); }
  } limpa{*env, empresa};
  const std::string antes = analisada();
  insere(10);
  EXPECT_EQ(analisada(), antes) << "ten rows are no bulk write";
  insere(1000);
  const std::string depois = analisada();
  EXPECT_NE(depois, "");
  EXPECT_NE(depois, antes);
  EXPECT_NO_THROW(qvtest::ownerSql(*env, "VACUUM veiculo"));
}

}  // namespace
