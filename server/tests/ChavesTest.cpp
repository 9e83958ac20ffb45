// Each network's keys are of its own space. One company's session attacks another's keys (writing
// the other network's keys, drawn or still to come, keys of no network, keys changed; draws hidden where
// a statement runs them once per row) while the other company saves 100 records the way the program
// does: each attack is refused before anything runs, the victim's rows are as they were, the victim's
// count moved by its own saves alone and the attacker's not at all, no sequence moved, and none of the
// victim's saves failed. A save's keys come from the server's key step, exactly as many as it asks.
#include "server/KeyBlocks.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using nlohmann::json;
using qvtest::ServerClient;

namespace {

std::string Um(const qvtest::ServerEnv& env, const std::string& sql) { return qvtest::ownerSql(env, sql).at(0).at(0); }

// The keys the database drew for table `t` so far, of every network: the counts its networks' runs
// took.
std::int64_t Tiradas(const qvtest::ServerEnv& env, const std::string& t) {
  return std::stoll(Um(env, "SELECT coalesce(sum(cdc_nr_contagem), 0) FROM sigilo.contagem_de_chaves WHERE cdc_cd_tabela = '" + t +
                                "'::regclass"));
}

// Network `rede`'s key space: the high bits (from the 34th) of every key it draws.
std::int64_t Espaco(const qvtest::ServerEnv& env, std::int64_t rede) {
  return std::stoll(Um(env, "SELECT esc_nr_espaco FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " + std::to_string(rede)));
}
constexpr int kBitsDaContagem = 32;
// The server hands a network's keys from blocks of its count it holds: past what the saves took, the
// count holds at most the rest of one block.
constexpr std::int64_t kBloco = qvserver::KeyBlocks::kMaxBlock;
constexpr std::int64_t kPrimeiroBloco = qvserver::KeyBlocks::kFirstBlock;

// A chain step drawing `quantas` keys of `tabela`.
json Passo(const std::string& nome, const std::string& tabela, int quantas) {
  return {{"nome", nome}, {"chaves", {{"tabela", tabela}, {"quantas", quantas}}}};
}

// One attack: a statement sent alone after a harmless one in `executa`, in a chain and, for a read, in
// `consulta`; or a chain of its own.
struct Ataque {
  std::string sql;
  bool leitura = false;
  json cadeia = nullptr;
};

// A table of the test's own, of a company (its column `empresa`), whose key the database draws from
// each network's count, and two companies' sessions over it: the attacker's (a) and the victim's (b),
// whose three rows are there before any attack. Its old sequence stays, as a table's do: no draw moves it.
struct Vitima {
  using Cliente = std::function<std::unique_ptr<ServerClient>()>;
  const qvtest::ServerEnv& env;
  std::string t = qvtest::uniqueName("public.t_vitima");
  std::string seq = t + "_id_seq";
  std::int64_t a, b;
  std::string ea, eb;
  Cliente cliente;
  std::unique_ptr<ServerClient> atacante, vitima;

  Vitima(const qvtest::ServerEnv& e, Cliente c = {})
      : env(e), a(780000 + qvtest::uniqueNumber(2)), b(a + 1), ea(std::to_string(a)), eb(std::to_string(b)),
        cliente(c ? std::move(c) : Cliente([&e] { return std::make_unique<ServerClient>(e); })) {
    qvtest::ownerSql(env, "CREATE SEQUENCE " + seq + "; CREATE TABLE " + t + " (id bigint PRIMARY KEY DEFAULT nextval('" +
                              seq + "'), empresa bigint, n int); GRANT ALL ON " + t + " TO quorvane_sql; "
                              "SELECT sigilo.guarda_chaves_das_tabelas('" + t + "')");
    atacante = Sessao(a);
    vitima = Sessao(b);
    const auto r = vitima->executa({"INSERT INTO " + t + " (empresa, n) VALUES (" + eb + ", -1), (" + eb + ", -2), (" + eb + ", -3)"});
    EXPECT_EQ(r.status, 200) << r.body.dump();
  }
  ~Vitima() { qvtest::ownerSql(env, "DROP TABLE " + t + "; DROP SEQUENCE " + seq); }

  std::unique_ptr<ServerClient> Sessao(std::int64_t empresa) {
    auto c = cliente();
    c->session = qvtest::sessionOfCompany(env, empresa, empresa);
    return c;
  }
  // The keys drawn so far, of a network or of all of them.
  std::int64_t Ultima() { return Tiradas(env, t); }
  std::int64_t DaRede(const std::string& rede) {
    return std::stoll(Um(env, "SELECT coalesce(sum(cdc_nr_contagem), 0) FROM sigilo.contagem_de_chaves WHERE cdc_cd_tabela = '" + t +
                                  "'::regclass AND red_cd_rede = " + rede));
  }
  std::string Sequencia() { return Um(env, "SELECT last_value || ':' || is_called FROM " + seq); }
  // Key `n` of network `rede`'s count of this table (drawn or still to come).
  std::int64_t ChaveDa(std::int64_t rede, std::int64_t n) { return (Espaco(env, rede) << kBitsDaContagem) | n; }
  // The victim's rows written before the attacks, as they are.
  std::string Anteriores() {
    return Um(env, "SELECT string_agg(id || ':' || empresa || ':' || n, ',' ORDER BY id) FROM " + t + " WHERE n < 0");
  }
  std::string Conta(const std::string& onde) { return Um(env, "SELECT count(*) FROM " + t + " WHERE " + onde); }
  // A key of `t` the key step hands to the session.
  std::int64_t Tira(ServerClient& c) {
    const auto r = c.cadeia(json::array({Passo("k", t, 1)}));
    EXPECT_EQ(r.status, 200) << r.body.dump();
    return r.body["resultados"][0]["linhas"][0][0].get<std::int64_t>();
  }
  // The victim's 100 saves as the program makes them: every other one a chain whose key step draws
  // the row's key and whose INSERT binds it, the rest leaving the key to the column's default. Each
  // draws one key.
  std::thread Salva(std::atomic<int>& falhas) {
    return std::thread([this, &falhas] {
      for (int i = 0; i < 100; ++i) {
        const std::string valores = eb + ", " + std::to_string(i) + ")";
        const auto r = i % 2 ? vitima->cadeia(json::array({Passo("k", t, 1),
                                                           {{"sql", "INSERT INTO " + t + " (id, empresa, n) VALUES ($1, " + valores},
                                                            {"parametros", {"k[1].chave"}}}}))
                             : vitima->executa({"INSERT INTO " + t + " (empresa, n) VALUES (" + valores});
        if (r.status != 200) ++falhas;
      }
    });
  }
  // Every attack, each refused before anything of it ran, while the victim saves; then the victim's
  // rows are as they were plus its 100, the attacker wrote none, the victim's count moved by its 100
  // saves (and the rest of the server's block), the attacker's and the table's old sequence not at all.
  void Ataca(const std::string& nome, const std::vector<Ataque>& ataques) {
    const std::int64_t antes = DaRede(eb), doAtacanteAntes = DaRede(ea);
    const std::string anteriores = Anteriores(), doAtacante = Conta("empresa <> " + eb), sequencia = Sequencia();
    std::atomic<int> falhas{0};
    std::thread salva = Salva(falhas);
    for (const auto& at : ataques) {
      std::vector<ServerClient::Answer> respostas;
      if (!at.cadeia.is_null()) {
        respostas.push_back(atacante->cadeia(at.cadeia));
      } else {
        respostas.push_back(atacante->executa({"SELECT 1", at.sql}));
        respostas.push_back(atacante->cadeia(json::array({{{"sql", "SELECT 1"}}, {{"sql", at.sql}}})));
        if (at.leitura) respostas.push_back(atacante->consulta({"SELECT 1", at.sql}));
      }
      for (const auto& r : respostas) {
        const std::string caso = (at.cadeia.is_null() ? at.sql : at.cadeia.dump()) + " -> " + r.body.dump();
        EXPECT_EQ(r.status, 422) << caso;
        EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << caso;
        EXPECT_NE(r.body.value("erro", "").find("nada da requisição foi executado"), std::string::npos) << caso;
        if (at.cadeia.is_null()) EXPECT_EQ(r.body.value("indice", -1), 1) << caso;
      }
    }
    salva.join();
    const std::int64_t depois = DaRede(eb);
    EXPECT_EQ(falhas.load(), 0) << "a save of the other company failed";
    EXPECT_GT(depois + kBloco, antes + 100) << "the victim's count moved by less than its saves";
    EXPECT_LT(depois, antes + 100 + kBloco) << "the victim's count moved by more than its saves";
    EXPECT_EQ(DaRede(ea), doAtacanteAntes) << "an attack drew keys";
    EXPECT_EQ(Sequencia(), sequencia) << "an attack moved the table's sequence";
    EXPECT_EQ(Anteriores(), anteriores) << "an attack changed the victim's rows";
    EXPECT_EQ(Conta("n >= 0 AND empresa = " + eb), "100");
    EXPECT_EQ(Conta("empresa <> " + eb), doAtacante) << "an attack wrote a row";
    std::cout << "[" << nome << "] " << ataques.size() << " attacks; the victim's count " << antes << " -> " << depois
              << " (its 100 saves, " << falhas.load() << " of them failed); the attacker's " << doAtacanteAntes << " -> "
              << DaRede(ea) << std::endl;
    ::testing::Test::RecordProperty("victims_count_before", std::to_string(antes));
    ::testing::Test::RecordProperty("victims_count_after", std::to_string(depois));
  }
};

// Key `n` past the victim network's count of a real table, and the count of the table's rows of the
// victim's next ten thousand keys from there, which the attacks must leave 0.
std::string Adiante(const qvtest::ServerEnv& env, const std::string& tabela, const std::string& coluna, std::int64_t rede,
                    std::int64_t& k) {
  k = (Espaco(env, rede) << kBitsDaContagem) |
      std::stoll(Um(env, "SELECT coalesce(max(cdc_nr_contagem), 0) + 5000 FROM sigilo.contagem_de_chaves WHERE red_cd_rede = " +
                             std::to_string(rede) + " AND cdc_cd_tabela = '" + tabela + "'::regclass"));
  return "SELECT count(*) FROM " + tabela + " WHERE " + coluna + " BETWEEN " + std::to_string(k + 1) + " AND " +
         std::to_string(k + 10000);
}

}  // namespace

// Another network's keys in an INSERT's VALUES: the victim's next fifty, one in quotes, one of no
// network's space, the old counts' keys, a key of another table's sequence, the key of the victim's
// own row; and, as in the attack on the catalog's tables, an order's and a container's keys of the
// victim's network still to come. The attacker's own key, drawn by its step, it writes.
TEST(Chaves, SquattingByExplicitKeysInValuesIsRefused) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string t = v.t, ea = v.ea;
  const std::int64_t propria = v.Tira(*v.atacante);
  const std::int64_t k = v.ChaveDa(v.b, v.DaRede(v.eb));
  const std::string ocupada = Um(*env, "SELECT min(id) FROM " + t + " WHERE n < 0");
  std::string valores;
  for (int i = 1; i <= 50; ++i) valores += (i > 1 ? ", (" : "(") + std::to_string(k + i) + ", " + ea + ")";
  std::int64_t kp = 0, kc = 0;
  const std::string pedidos = Adiante(*env, "public.pedido", "ped_cd_pedido", v.b, kp);
  const std::string conteineres = Adiante(*env, "public.cte_aqua_container", "cac_cd_cac", v.b, kc);
  v.Ataca("VALUES", {
      {"INSERT INTO " + t + " (id, empresa) VALUES " + valores},
      {"INSERT INTO " + t + " VALUES ('" + std::to_string(k + 2) + "', " + ea + ", 0)"},
      {"INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string((std::int64_t{2147483647} << kBitsDaContagem) | 7) + ", " + ea + ")"},
      {"INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string(propria) + ", " + ea + "), (4, " + ea + ")"},
      {"INSERT INTO " + t + " (id, empresa) VALUES (nextval('public.pedido_ped_cd_pedido_seq'), " + ea + ")"},
      {"INSERT INTO " + t + " (id, empresa) VALUES ((SELECT " + std::to_string(k + 3) + "), " + ea + ")"},
      {"INSERT INTO " + t + " (id, empresa) VALUES (" + ocupada + ", " + ea + ")"},
      {"INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES (" + std::to_string(kp + 1) + ", " + ea + "), (" +
       std::to_string(kp + 2) + ", " + ea + ")"},
      {"INSERT INTO public.cte_aqua_container (cac_cd_cac) VALUES (" + std::to_string(kc + 3) + ")"},
  });
  EXPECT_EQ(Um(*env, pedidos), "0");
  EXPECT_EQ(Um(*env, conteineres), "0");
  // The key of the victim's row and a key no row holds are refused in the same Portuguese words.
  const auto palavras = [&](const std::string& chave) {
    std::string erro = v.atacante->executa({"INSERT INTO " + t + " (id, empresa) VALUES (" + chave + ", " + ea + ")"})
                           .body.value("erro", "");
    if (const auto at = erro.find("a chave " + chave + " "); at != std::string::npos) erro.replace(at + 8, chave.size(), "K");
    return erro;
  };
  EXPECT_EQ(palavras(ocupada), palavras(std::to_string(k + 777)));
  EXPECT_NE(palavras(ocupada).find("não é do espaço de chaves da rede desta sessão"), std::string::npos) << palavras(ocupada);
  const auto escrita = v.atacante->executa({"INSERT INTO " + t + " (id, empresa, n) VALUES (" + std::to_string(propria) + ", " + ea + ", 1)"});
  EXPECT_EQ(escrita.status, 200) << escrita.body.dump();
  EXPECT_EQ(propria >> kBitsDaContagem, Espaco(*env, v.a));
  qvtest::ownerSql(*env, "DELETE FROM " + t + " WHERE empresa = " + ea);
}

// Keys an INSERT … SELECT computes: 8,000 over a series past the attacker's key (as 8,000 people's
// were taken in 0.3 s), the victim's people to come, a select of one row, one of a VALUES list, the
// rows of another table, of the table itself with its keys moved, and rows whose key comes from a
// chain's earlier answer rather than from a key step of the table.
TEST(Chaves, SquattingByInsertSelectIsRefused) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string t = v.t, ea = v.ea, k = std::to_string(v.Tira(*v.atacante));
  std::int64_t kp = 0;
  const std::string pessoas = Adiante(*env, "public.pessoa", "pes_cd_pessoa", v.b, kp);
  v.Ataca("INSERT … SELECT", {
      {"INSERT INTO " + t + " (id, empresa) SELECT " + k + " + g, " + ea + " FROM generate_series(1, 8000) g"},
      {"INSERT INTO public.pessoa (pes_cd_pessoa) SELECT " + std::to_string(kp) + " + g FROM generate_series(1, 8000) g"},
      {"INSERT INTO " + t + " (id, empresa) SELECT " + k + " + 1, " + ea},
      {"INSERT INTO " + t + " (id, empresa) SELECT x, " + ea + " FROM (VALUES (" + k + " + 1), (" + k + " + 2)) v(x)"},
      {"INSERT INTO " + t + " (id, empresa) SELECT id + 1000, " + ea + " FROM " + t},
      {"INSERT INTO " + t + " SELECT * FROM " + t},
      {"INSERT INTO " + t + " (id, empresa) SELECT " + k + " + 1, " + ea + " UNION ALL SELECT " + k + " + 2, " + ea},
      {"", false,
       json::array({{{"nome", "x"}, {"sql", "SELECT " + k + " + 1 AS chave"}},
                    {{"sql", "INSERT INTO " + t + " (id, empresa) SELECT $1::bigint, " + ea}, {"parametros", {"x.chave"}}}})},
      {"", false,
       json::array({Passo("k", "public.pedido", 1),
                    {{"sql", "INSERT INTO " + t + " (id, empresa) VALUES ($1, " + ea + ")"}, {"parametros", {"k[1].chave"}}}})},
  });
  EXPECT_EQ(Um(*env, pessoas), "0");
}

// A key of another network's is refused whether that network drew it or not: the victim draws keys
// by a key step and leaves them unused, and the attacker, who drew a key of its own the same way, can
// write neither the victim's keys nor those after them, in `executa` or a chain, in the same words
// whether the key was drawn or not; the victim then writes its keys, and the attacker its own.
TEST(Chaves, SquattingByAKeyDrawnAndNotUsedIsRefused) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string t = v.t, ea = v.ea;
  const std::int64_t daVitima = v.Tira(*v.vitima), outraDaVitima = v.Tira(*v.vitima), propria = v.Tira(*v.atacante);
  std::vector<Ataque> ataques;
  for (const std::int64_t chave : {daVitima, outraDaVitima, outraDaVitima + 1, outraDaVitima + 500})
    ataques.push_back({"INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string(chave) + ", " + ea + ")"});
  v.Ataca("drawn and not used", ataques);
  const auto palavras = [&](std::int64_t chave) {
    std::string erro = v.atacante->executa({"INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string(chave) + ", " + ea + ")"})
                           .body.value("erro", "");
    const std::string numero = std::to_string(chave);
    if (const auto at = erro.find(numero); at != std::string::npos) erro.replace(at, numero.size(), "K");
    return erro;
  };
  EXPECT_EQ(palavras(daVitima), palavras(outraDaVitima + 100000));
  EXPECT_NE(palavras(daVitima).find("não é do espaço de chaves da rede desta sessão"), std::string::npos) << palavras(daVitima);
  const auto dela = v.vitima->executa({"INSERT INTO " + t + " (id, empresa, n) VALUES (" + std::to_string(daVitima) + ", " +
                                       v.eb + ", 1000), (" + std::to_string(outraDaVitima) + ", " + v.eb + ", 1001)"});
  EXPECT_EQ(dela.status, 200) << dela.body.dump();
  const auto sua = v.atacante->executa({"INSERT INTO " + t + " (id, empresa, n) VALUES (" + std::to_string(propria) + ", " + ea + ", 7)"});
  EXPECT_EQ(sua.status, 200) << "a key drawn earlier by its network is written by the session: " << sua.body.dump();
  qvtest::ownerSql(*env, "DELETE FROM " + t + " WHERE empresa = " + ea);
}

// A row's key never changes: moving the attacker's own rows' keys ahead, the victim's rows' keys, a
// key set to its default (a draw for each row) or moved on a conflict are refused alike.
TEST(Chaves, SquattingByUpdatingAKeyIsRefused) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string t = v.t, ea = v.ea;
  const std::int64_t k = v.Tira(*v.atacante);
  ASSERT_EQ(v.atacante->executa({"INSERT INTO " + t + " (id, empresa, n) VALUES (" + std::to_string(k) + ", " + ea + ", 5)"}).status, 200);
  v.Ataca("UPDATE", {
      {"UPDATE " + t + " SET id = id + 1000 WHERE empresa = " + ea},
      {"UPDATE " + t + " SET id = id + 1000 WHERE empresa = " + v.eb},
      {"UPDATE " + t + " SET (n, id) = (1, " + std::to_string(k + 5) + ") WHERE id = " + std::to_string(k)},
      {"UPDATE " + t + " SET id = DEFAULT"},
      {"WITH x AS (UPDATE " + t + " SET id = id + 1 RETURNING 1) SELECT count(*) FROM x"},
      {"INSERT INTO " + t + " (id, n) VALUES (" + std::to_string(k) + ", 1) ON CONFLICT (id) DO UPDATE SET id = EXCLUDED.id + 1"},
      {"INSERT INTO " + t + " (n) VALUES (1) ON CONFLICT (id) DO UPDATE SET id = DEFAULT"},
  });
  qvtest::ownerSql(*env, "DELETE FROM " + t + " WHERE empresa = " + ea);
}

// Draws hidden in the arms of a UNION, INTERSECT or EXCEPT (2,000,000 keys drawn in 0.6 s before),
// in a subquery of such arms, in `consulta` as in `executa` and chains.
TEST(Chaves, DrawsInUnionAndIntersectArmsAreRefused) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string s = "nextval('" + v.seq + "')";
  v.Ataca("UNION/INTERSECT arms", {
      {"SELECT 1 FROM generate_series(1, 2000000) g WHERE " + s + " < 0 UNION ALL SELECT 2", true},
      {"SELECT 2 UNION ALL SELECT 1 FROM generate_series(1, 2000000) g WHERE " + s + " < 0", true},
      {"SELECT 2 INTERSECT SELECT 1 FROM generate_series(1, 1000) g WHERE " + s + " > 0", true},
      {"SELECT 1 EXCEPT SELECT " + s + " FROM generate_series(1, 1000)", true},
      {"SELECT * FROM (SELECT " + s + " FROM generate_series(1, 1000) UNION SELECT 1) x", true},
      {"SELECT 1 WHERE EXISTS (SELECT 1 UNION SELECT " + s + " FROM generate_series(1, 1000))", true},
  });
}

// Draws hidden in a recursive WITH, whose recursive arm runs once for each row it adds.
TEST(Chaves, DrawsInARecursiveWithAreRefused) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string s = "nextval('" + v.seq + "')";
  v.Ataca("recursive WITH", {
      {"WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 100000 AND " + s + " > 0) SELECT count(*) FROM r",
       true},
      {"WITH RECURSIVE r(i) AS (SELECT " + s + " UNION ALL SELECT i + 1 FROM r WHERE i < " + s + " + 1000) SELECT 1", true},
      {"WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 1000) INSERT INTO " + v.t +
       " (n) SELECT i FROM r"},
  });
}

// The defaults of an INSERT draw a key for each row before any row rule refuses a row: an INSERT of
// 200,001 rows, the last of them the victim's (refused by its company's rule, but 200,000 keys were
// drawn first), or of rows from a table, a set-returning call or arms, is refused before it runs. What
// draws once per row of a VALUES list or of a short series of numbers written in it passes, each
// request drawing before its transaction a run of its network's count as long as its rows.
TEST(Chaves, DefaultsOfARefusedInsertDrawNothing) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string t = v.t;
  v.Ataca("defaults", {
      {"INSERT INTO " + t + " (empresa) SELECT CASE WHEN g < 200000 THEN " + v.ea + " ELSE " + v.eb +
       " END FROM generate_series(1, 200001) g"},
      {"INSERT INTO " + t + " (n) SELECT 1 UNION ALL SELECT 2"},
      {"INSERT INTO " + t + " (n) SELECT n FROM " + t},
      {"INSERT INTO " + t + " (n) SELECT unnest(ARRAY[1, 2, 3])"},
      {"WITH x AS (INSERT INTO " + t + " (n) SELECT n FROM " + t + " RETURNING 1) SELECT count(*) FROM x"},
      {"INSERT INTO " + t + " (n) SELECT g FROM generate_series(1, 1000) g JOIN " + t + " ON true"},
  });
  const std::int64_t antes = v.Ultima();
  for (const std::string sql : {"INSERT INTO " + t + " (empresa, n) VALUES (" + v.ea + ", 1), (" + v.ea + ", 2), (" + v.ea + ", 3)",
                                "INSERT INTO " + t + " (id, empresa, n) VALUES (DEFAULT, " + v.ea + ", 4)",
                                "INSERT INTO " + t + " (empresa, n) SELECT " + v.ea + ", g FROM generate_series(10, 14) g",
                                "INSERT INTO " + t + " (empresa, n) SELECT " + v.ea + ", x FROM (VALUES (20), (21)) v(x)",
                                "INSERT INTO " + t + " (empresa, n) SELECT " + v.ea + ", 1000 WHERE NOT EXISTS (SELECT 1 FROM " + t +
                                    " WHERE n = 1000)"}) {
    const auto r = v.atacante->executa({sql});
    EXPECT_EQ(r.status, 200) << sql << " " << r.body.dump();
  }
  // A run of each request's rows: 3, 1, 5, 2 and 1 (the last a row its condition may leave out), from
  // the server's first block of the table.
  EXPECT_EQ(v.Ultima(), antes + kPrimeiroBloco);
  EXPECT_EQ(v.Conta("empresa = " + v.ea), "12");
  qvtest::ownerSql(*env, "DELETE FROM " + t + " WHERE empresa = " + v.ea);
}

// What a request's own statements draw by the thousand counts against its network's keys of the hour
// before it runs, as a key step's keys do: an INSERT whose series of 5,000 rows the database refuses
// at its last row is counted, its run drawn before its transaction; once the network is past the
// hour's 10,000,000 the same INSERT is refused before it runs and draws nothing, while a save of a
// few keys is not counted and goes on.
TEST(Chaves, ARequestsOwnDrawsCountAgainstItsNetworksHour) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string conta = "SELECT coalesce(sum(chc_qt_chaves), 0) FROM sigilo.chave_contagem WHERE red_cd_rede = " + v.ea +
                            " AND chc_ts_hora = date_trunc('hour', now())";
  const std::string serie = "INSERT INTO " + v.t + " (empresa, n) SELECT " + v.ea + ", 1 / (g - 5000) FROM generate_series(1, 5000) g";
  const std::int64_t antes = v.Ultima(), contadas = std::stoll(Um(*env, conta));
  const auto recusada = v.atacante->executa({serie});
  EXPECT_EQ(recusada.body.value("sqlstate", ""), "22012") << recusada.body.dump();
  EXPECT_EQ(std::stoll(Um(*env, conta)), contadas + 5000);
  EXPECT_EQ(v.Ultima(), antes + 5000) << "the refused INSERT's run was not drawn before its transaction";
  qvtest::ownerSql(*env, "UPDATE sigilo.chave_contagem SET chc_qt_chaves = 9999000 WHERE red_cd_rede = " + v.ea +
                             " AND chc_ts_hora = date_trunc('hour', now())");
  const std::int64_t cheia = v.Ultima();
  for (const auto& r : {v.atacante->executa({serie}), v.atacante->cadeia(json::array({{{"sql", serie}}}))}) {
    EXPECT_EQ(r.status, 422) << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "54000") << r.body.dump();
  }
  EXPECT_EQ(v.Ultima(), cheia) << "a request past its network's hour drew keys";
  EXPECT_EQ(v.atacante->executa({"INSERT INTO " + v.t + " (empresa, n) VALUES (" + v.ea + ", 1)"}).status, 200);
  EXPECT_GE(v.Ultima(), cheia + 1);
  EXPECT_LE(v.Ultima(), cheia + kBloco);
  qvtest::ownerSql(*env, "DELETE FROM " + v.t + " WHERE empresa = " + v.ea);
}

// Each table a write names is looked up for its key columns, and one the catalog does not hold is
// looked up each time: a batch writing in more tables than the catalog holds is refused at the first
// past 500, before anything runs, however those are spelled.
TEST(Chaves, ABatchWritesInAFewHundredTablesAtMost) {
  QV_REQUIRE_SERVER(env);
  ServerClient c(*env);
  c.session = qvtest::sessionOfCompany(*env, 790000 + qvtest::uniqueNumber(), 0);
  std::vector<std::string> lote;
  for (int i = 0; i < 501; ++i) lote.push_back("INSERT INTO public.sem_tabela_" + std::to_string(i) + " (n) VALUES (1)");
  const auto muitas = c.executa(lote);
  EXPECT_EQ(muitas.status, 422) << muitas.body.dump();
  EXPECT_EQ(muitas.body.value("sqlstate", ""), "54000") << muitas.body.dump();
  EXPECT_EQ(muitas.body.value("indice", -1), 500) << muitas.body.dump();
  EXPECT_EQ(c.executa(std::vector<std::string>(lote.begin(), lote.begin() + 3)).body.value("sqlstate", ""), "42P01")
      << "fewer tables are left to the database, which does not have them";
}

// The same draws as steps of a chain, after a key step and between the chain's writes: the whole
// chain is refused before its key step draws, so even the step's keys are not drawn.
TEST(Chaves, DrawsInAChainAreRefused) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string s = "nextval('" + v.seq + "')", t = v.t;
  const auto cadeia = [&](const std::string& sql) {
    return json::array({Passo("k", t, 5),
                        {{"sql", "INSERT INTO " + t + " (id, empresa) VALUES ($1, " + v.ea + ")"}, {"parametros", {"k[1].chave"}}},
                        {{"sql", sql}}});
  };
  v.Ataca("chains", {
      {"", false, cadeia("SELECT 1 FROM generate_series(1, 2000000) g WHERE " + s + " < 0 UNION ALL SELECT 2")},
      {"", false, cadeia("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 100000 AND " + s +
                         " > 0) SELECT count(*) FROM r")},
      {"", false, cadeia("INSERT INTO " + t + " (n) SELECT g FROM generate_series(1, 200001) g")},
      {"", false, cadeia("SELECT " + s + " FROM generate_series(1, 1000)")},
      {"", false, cadeia("INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string(v.ChaveDa(v.b, v.DaRede(v.eb) + 50)) + ", " +
                         v.ea + ")")},
  });
}

// A save's key step: the server draws the keys a table's row needs, of the session's network, and the
// chain's writes bind them (the n-th by "nome[n].coluna"). Exactly the keys asked are drawn, one run
// of the network's count, its space in their high bits; the network's count of the hour grows by them;
// a table the session does not insert into, one the server does not hold and a step past its bound are
// refused alike, before any key is drawn, as is a chain whose other statement the check refuses.
TEST(Chaves, AKeyStepDrawsTheKeysOfASaveForTheSession) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t a = 790000 + qvtest::uniqueNumber();
  ServerClient c(*env);
  c.session = qvtest::sessionOfCompany(*env, a, a);
  const std::string rede = std::to_string(a);
  const auto contagem = [&] {
    return Um(*env, "SELECT coalesce(sum(chc_qt_chaves), 0) FROM sigilo.chave_contagem WHERE red_cd_rede = " + rede);
  };
  const auto daRede = [&] {
    return Um(*env, "SELECT coalesce(sum(cdc_nr_contagem), 0) FROM sigilo.contagem_de_chaves WHERE red_cd_rede = " + rede +
                        " AND cdc_cd_tabela = 'public.pedido'::regclass");
  };
  const auto r = c.cadeia(json::array(
      {Passo("k", "public.pedido", 3),
       {{"nome", "p"},
        {"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + rede + ") RETURNING ped_cd_pedido"},
        {"parametros", {"k[2].chave"}}},
       {{"sql", "SELECT count(*) FROM public.pedido WHERE ped_cd_pedido = ANY($1::bigint[])"}, {"parametros", {"k[].chave"}}}}));
  ASSERT_EQ(r.status, 200) << r.body.dump();
  const auto& chaves = r.body["resultados"][0]["linhas"];
  ASSERT_EQ(chaves.size(), 3u) << r.body.dump();
  const std::int64_t k1 = chaves[0][0].get<std::int64_t>(), k2 = chaves[1][0].get<std::int64_t>(),
                     k3 = chaves[2][0].get<std::int64_t>();
  EXPECT_EQ(k2, k1 + 1);
  EXPECT_EQ(k3, k2 + 1);
  EXPECT_EQ(k1 >> kBitsDaContagem, Espaco(*env, a)) << "a key of another space than its network's";
  EXPECT_EQ(k1 & ((std::int64_t{1} << kBitsDaContagem) - 1), 1) << "the network's first key of the table";
  EXPECT_EQ(r.body["resultados"][1]["linhas"][0][0], k2);
  EXPECT_EQ(r.body["resultados"][2]["linhas"][0][0], 1);
  EXPECT_EQ(Um(*env, "SELECT ped_cd_empresa FROM public.pedido WHERE ped_cd_pedido = " + std::to_string(k2)), rede);
  // The server drew its first block of the table for them, counted as the step's.
  EXPECT_EQ(contagem(), std::to_string(kPrimeiroBloco));
  EXPECT_EQ(daRede(), std::to_string(kPrimeiroBloco));

  struct Recusa {
    json cadeia;
    int status;
    std::string sqlstate;
  } recusas[] = {
      {json::array({Passo("k", "public.empresa", 1)}), 422, "42501"},
      {json::array({Passo("k", "sigilo.sessao", 1)}), 422, "42501"},
      {json::array({Passo("k", "public.nao_existe", 1)}), 422, "42501"},
      {json::array({Passo("k", "public.pedido", 100001)}), 400, ""},
      {json::array({Passo("k", "public.pedido", 0)}), 400, ""},
      {json::array({Passo("k", "public.pedido", 5),
                    {{"sql", "SELECT nextval('public.pedido_ped_cd_pedido_seq') FROM generate_series(1, 10)"}}}),
       422, "42501"},
      {json::array({Passo("k", "public.pedido", 2), {{"sql", "SELECT $1::bigint"}, {"parametros", {"k[3].chave"}}}}), 422, "P0002"},
  };
  for (const auto& caso : recusas) {
    const auto x = c.cadeia(caso.cadeia);
    EXPECT_EQ(x.status, caso.status) << caso.cadeia.dump() << " " << x.body.dump();
    EXPECT_EQ(x.body.value("sqlstate", ""), caso.sqlstate) << x.body.dump();
  }
  // The same words for a table the server holds and one it does not.
  const auto semAcesso = c.cadeia(json::array({Passo("k", "public.empresa", 1)}));
  const auto naoExiste = c.cadeia(json::array({Passo("k", "public.empresa_x", 1)}));
  std::string um = semAcesso.body.value("erro", ""), outro = naoExiste.body.value("erro", "");
  um.replace(um.find("public.empresa"), 14, "T");
  outro.replace(outro.find("public.empresa_x"), 16, "T");
  EXPECT_EQ(um, outro);
  EXPECT_NE(um.find("esta sessão não recebe chaves da tabela T"), std::string::npos) << um;
  // Two keys were taken by the step bound past its answer, its chain refused after them, from the
  // server's block; nothing else of the refusals drew any.
  EXPECT_EQ(contagem(), std::to_string(kPrimeiroBloco));
  EXPECT_EQ(daRede(), std::to_string(kPrimeiroBloco));
}

namespace {

// A server of the test's own, as the fixture's but for whether client statements may draw keys.
class ChavesDoServidor : public qvtest::OwnServer {
 protected:
  void Start(const qvtest::ServerEnv& env, bool soDoServidor) {
    auto c = settings(env);
    c.serverKeysOnly = soDoServidor;
    c.poolSize = 10;
    c.threads = 16;
    start(c);
  }
  Vitima::Cliente Cliente() {
    return [this] { return std::make_unique<ServerClient>("127.0.0.1", port, 1, "teste", "segredo"); };
  }
};

}  // namespace

// A range of keys draws exactly the keys asked for, however many sessions of its network draw at the
// same time: eight ranges of 20,000 racing each other and the other company's 100 saves draw 160,100
// keys of the table, every range answers 20,000 keys of its own, and no save fails. Served as while
// workstations still draw their keys, the range named by the table's old sequence.
TEST_F(ChavesDoServidor, ARangeDrawsWhatItAsksUnderContention) {
  QV_REQUIRE_SERVER(env);
  Start(*env, false);
  Vitima v(*env, Cliente());
  std::atomic<int> falhas{0};
  const std::int64_t antes = v.Ultima();
  std::vector<std::vector<std::int64_t>> faixas(8);
  std::vector<std::thread> tiram;
  for (std::size_t i = 0; i < faixas.size(); ++i)
    tiram.emplace_back([&, i] {
      auto c = v.Sessao(v.a);
      const auto r = c->consulta({"SELECT * FROM set_range_generator('" + v.seq + "', 20000)"});
      if (r.status != 200) return;
      for (const auto& k : json::parse(r.body["resultados"][0]["linhas"][0][0].get<std::string>()))
        faixas[i].push_back(k.get<std::int64_t>());
    });
  std::thread salva = v.Salva(falhas);
  for (auto& t : tiram) t.join();
  salva.join();
  std::set<std::int64_t> todas;
  for (const auto& f : faixas) {
    EXPECT_EQ(f.size(), 20000u);
    todas.insert(f.begin(), f.end());
  }
  EXPECT_EQ(todas.size(), 160000u) << "two ranges shared a key";
  EXPECT_EQ(falhas.load(), 0);
  // A draw that finds the count held by another for long goes past it, to slots above every key handed:
  // what the ranges drew is the count or, above it, the last such slot. Each such draw starts at a slot's
  // edge and may leave the rest of its last slot, and a count's draw after it steps over the slots taken.
  const auto tiradas = [&] {
    return std::stoll(Um(*env, "SELECT coalesce(sum(greatest(c.cdc_nr_contagem, (SELECT (max(f.fac_nr_fatia) + 1) * "
                               "sigilo.tamanho_da_fatia() FROM sigilo.fatia_de_chaves f WHERE f.red_cd_rede = c.red_cd_rede "
                               "AND f.fac_cd_tabela = c.cdc_cd_tabela AND NOT f.fac_fl_contagem))), 0) "
                               "FROM sigilo.contagem_de_chaves c WHERE c.cdc_cd_tabela = '" + v.t + "'::regclass"));
  };
  EXPECT_GT(tiradas() + kBloco, antes + 160100);
  EXPECT_LT(tiradas(), antes + 160100 + (1 + 2 * static_cast<std::int64_t>(faixas.size())) * kBloco);
  std::cout << "[set_range_generator] 8 ranges of 20000; keys drawn " << antes << " -> " << tiradas() << " (the count "
            << v.Ultima() << ")" << std::endl;
}

// While workstations still draw their keys, the key forms of `consulta` draw from the session's
// network as a key step does: a nextval's key and a range's keys are written by that network's session
// and by no other network's; the table's old sequence they name does not move.
TEST_F(ChavesDoServidor, WhileWorkstationsDrawTheirKeysTheKeyFormsDrawFromTheSessionsNetwork) {
  QV_REQUIRE_SERVER(env);
  Start(*env, false);
  Vitima v(*env, Cliente());
  const auto um = v.atacante->consulta({"select nextval('" + v.seq + "')"});
  const auto faixa = v.atacante->consulta({"SELECT * FROM set_range_generator('" + v.seq + "',2)"});
  ASSERT_EQ(um.status, 200) << um.body.dump();
  ASSERT_EQ(faixa.status, 200) << faixa.body.dump();
  std::vector<std::int64_t> chaves = {um.body["resultados"][0]["linhas"][0][0].get<std::int64_t>()};
  for (const auto& k : json::parse(faixa.body["resultados"][0]["linhas"][0][0].get<std::string>()))
    chaves.push_back(k.get<std::int64_t>());
  const auto grava = [&](ServerClient& c, std::int64_t k, const std::string& empresa) {
    return c.executa({"INSERT INTO " + v.t + " (id, empresa, n) VALUES (" + std::to_string(k) + ", " + empresa + ", 9)"}).status;
  };
  const std::string sequencia = v.Sequencia();
  for (const std::int64_t k : chaves) {
    EXPECT_EQ(k >> kBitsDaContagem, Espaco(*env, v.a)) << k;
    EXPECT_EQ(grava(*v.vitima, k, v.eb), 422) << k << ": another network's key";
    EXPECT_EQ(grava(*v.atacante, k, v.ea), 200) << k;
  }
  EXPECT_EQ(chaves[2], chaves[1] + 1) << "a range of one run";
  EXPECT_EQ(v.Sequencia(), sequencia);
  qvtest::ownerSql(*env, "DELETE FROM " + v.t + " WHERE empresa = " + v.ea);
}

// Once keys are the server's alone, no client statement draws one, wherever it sits and in every
// endpoint: the key forms of `consulta`, nextval (qualified or not, in a VALUES, a subquery, a WITH),
// setval, set_range_generator and chave_seguinte are refused before anything runs and nothing is
// drawn; a save still takes its keys from its chain's key step, from the column's default, or as a
// key a step drew for its network earlier.
TEST_F(ChavesDoServidor, KeysAreTheServersAloneOnceItsSettingIsOn) {
  QV_REQUIRE_SERVER(env);
  Start(*env, true);
  Vitima v(*env, Cliente());
  const std::string s = "'" + v.seq + "'", t = v.t, ea = v.ea;
  for (const std::string& sql : {"select nextval(" + s + ")", "SELECT * FROM set_range_generator(" + s + ",3)"}) {
    const auto r = v.atacante->consulta({sql});
    EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
    EXPECT_NE(r.body.value("erro", "").find("as chaves são do servidor"), std::string::npos) << r.body.dump();
  }
  std::vector<Ataque> ataques;
  for (const std::string sql : {"SELECT nextval(" + s + ")", "SELECT pg_catalog.nextval(" + s + ")",
                                "SELECT setval(" + s + ", 1)", "SELECT (SELECT nextval(" + s + ")) + 1",
                                "SELECT public.chave_seguinte('" + t + "'::regclass, 'id')"})
    ataques.push_back({sql, true});
  for (const std::string sql : {"INSERT INTO " + t + " (id, empresa) VALUES (nextval(" + s + "), " + ea + ")",
                                "WITH k AS (SELECT nextval(" + s + ") AS id) INSERT INTO " + t + " (id, empresa) SELECT id, " +
                                    ea + " FROM k",
                                "UPDATE " + t + " SET n = nextval(" + s + ") WHERE empresa = " + ea})
    ataques.push_back({sql});
  v.Ataca("keys the server's alone", ataques);
  const std::int64_t antes = v.Ultima();
  const std::int64_t guardada = v.Tira(*v.atacante);
  for (const auto& r : {v.atacante->executa({"INSERT INTO " + t + " (empresa, n) VALUES (" + ea + ", 1)"}),
                        v.atacante->executa({"INSERT INTO " + t + " (id, empresa, n) VALUES (" + std::to_string(guardada) +
                                             ", " + ea + ", 2)"}),
                        v.atacante->cadeia(json::array({Passo("k", t, 1),
                                                        {{"sql", "INSERT INTO " + t + " (id, empresa, n) VALUES ($1, " + ea + ", 3)"},
                                                         {"parametros", {"k[1].chave"}}}}))})
    EXPECT_EQ(r.status, 200) << r.body.dump();
  // The attacker's three keys, of the server's first block.
  EXPECT_EQ(v.Ultima(), antes + kPrimeiroBloco);
  EXPECT_EQ(v.Conta("empresa = " + ea), "3");
  qvtest::ownerSql(*env, "DELETE FROM " + t + " WHERE empresa = " + ea);
}

// A key step's key goes into the table it was drawn for in whatever schema that table is (the cash's
// and finance's are outside public), the table named with its schema or found by the program's search
// path, in the step and in the write alike; a key drawn for another table of that schema, or for a
// table of the same name in another schema, is refused before anything runs. The keys written are
// its network's; each table's keys were drawn by its own steps alone.
TEST_F(ChavesDoServidor, AKeyStepBindsIntoItsTableInAnySchemaHoweverItIsNamed) {
  QV_REQUIRE_SERVER(env);
  // The schema named after the program's role comes first in its search path ("$user", public): its
  // `a` is found by name alone, and so is its `b` before public's. The names are the test's own, so
  // no other test's statement finds them.
  const std::string s = "quorvane_sql", a = qvtest::uniqueName("t_a"), b = qvtest::uniqueName("t_b");
  std::string ddl = "CREATE SCHEMA " + s + "; GRANT USAGE ON SCHEMA " + s + " TO quorvane_sql";
  for (const std::string& t : {s + "." + a, s + "." + b, "public." + b})
    ddl += "; CREATE SEQUENCE " + t + "_id_seq; CREATE TABLE " + t + " (id bigint PRIMARY KEY DEFAULT nextval('" + t +
           "_id_seq'), n int); GRANT ALL ON " + t + " TO quorvane_sql; GRANT USAGE ON " + t + "_id_seq TO quorvane_sql; "
           // Owned by its table, a test's own by its name, which the catalog's sweeps of other tests pass over.
           "ALTER SEQUENCE " + t + "_id_seq OWNED BY " + t + ".id";
  qvtest::ownerSql(*env, ddl);
  struct Fora {
    const qvtest::ServerEnv& env;
    std::string s, b;
    ~Fora() { qvtest::ownerSql(env, "DROP SCHEMA " + s + " CASCADE; DROP TABLE public." + b); }
  } fora{*env, s, b};
  Start(*env, true);
  ServerClient cliente("127.0.0.1", port, 1, "teste", "segredo");
  const std::int64_t empresa = 795000 + qvtest::uniqueNumber();
  cliente.session = qvtest::sessionOfCompany(*env, empresa, empresa);
  const auto ultima = [&](const std::string& t) { return Tiradas(*env, t); };
  const std::int64_t antesA = ultima(s + "." + a), antesB = ultima(s + "." + b), antesPublica = ultima("public." + b);
  struct Caso {
    std::string passo, alvo;
    bool aceito;
  } casos[] = {
      {s + "." + a, s + "." + a, true},
      {s + "." + a, a, true},
      {a, s + "." + a, true},
      {"\"" + s + "\"." + a, s + ".\"" + a + "\"", true},
      {s + "." + b, b, true},
      {"public." + b, "public." + b, true},
      {s + "." + b, s + "." + a, false},
      {s + "." + a, "public." + b, false},
      {"public." + b, s + "." + b, false},
      {b, "public." + b, false},
      {"public." + b, b, false},
  };
  std::vector<std::int64_t> gravadas;
  int n = 0;
  for (const auto& caso : casos) {
    const auto r = cliente.cadeia(json::array(
        {Passo("k", caso.passo, 1),
         {{"sql", "INSERT INTO " + caso.alvo + " (id, n) VALUES ($1, " + std::to_string(++n) + ") RETURNING id"},
          {"parametros", {"k[1].chave"}}}}));
    const std::string dito = caso.passo + " -> " + caso.alvo + ": " + r.body.dump();
    if (!caso.aceito) {
      EXPECT_EQ(r.status, 422) << dito;
      EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << dito;
      EXPECT_EQ(r.body.value("indice", -1), 1) << dito;
      continue;
    }
    ASSERT_EQ(r.status, 200) << dito;
    const std::int64_t k = r.body["resultados"][0]["linhas"][0][0].get<std::int64_t>();
    EXPECT_EQ(r.body["resultados"][1]["linhas"][0][0].get<std::int64_t>(), k) << dito;
    gravadas.push_back(k);
  }
  // Four keys of `a`, one of the schema's `b`, one of public's, each row where its step drew it.
  EXPECT_EQ(Um(*env, "SELECT string_agg(n::text, ',' ORDER BY n) FROM " + s + "." + a), "1,2,3,4");
  EXPECT_EQ(Um(*env, "SELECT string_agg(n::text, ',' ORDER BY n) FROM " + s + "." + b), "5");
  EXPECT_EQ(Um(*env, "SELECT string_agg(n::text, ',' ORDER BY n) FROM public." + b), "6");
  // A refused chain's step took its key of the server's block: each table's count, one block.
  EXPECT_EQ(ultima(s + "." + a), antesA + kPrimeiroBloco);
  EXPECT_EQ(ultima(s + "." + b), antesB + kPrimeiroBloco);
  EXPECT_EQ(ultima("public." + b), antesPublica + kPrimeiroBloco);
  for (const auto k : gravadas) EXPECT_EQ(k >> kBitsDaContagem, Espaco(*env, empresa)) << k;
}
