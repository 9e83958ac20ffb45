// The keys every company shares: one company's session draws no key past what its statements say
// they draw, wherever in a statement the draw hides, while another company's saves go on; and a
// save's keys come from the server's key step, exactly as many as it asks.
#include "server/tests/ServerClient.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using nlohmann::json;
using qvtest::ServerClient;

namespace {

std::string Um(const qvtest::ServerEnv& env, const std::string& sql) { return qvtest::ownerSql(env, sql).at(0).at(0); }

// A table of the test's own whose key's default draws from its own sequence, so that the sequence's
// last value counts every key drawn from it, and two companies' sessions over it.
struct Vitima {
  const qvtest::ServerEnv& env;
  std::string t = qvtest::uniqueName("public.t_vitima");
  std::string seq = t + "_id_seq";
  std::int64_t a, b;
  ServerClient atacante, vitima;
  explicit Vitima(const qvtest::ServerEnv& e)
      : env(e), a(780000 + qvtest::uniqueNumber(2)), b(a + 1), atacante(e), vitima(e) {
    qvtest::ownerSql(env, "CREATE SEQUENCE " + seq + "; CREATE TABLE " + t + " (id bigint PRIMARY KEY DEFAULT nextval('" +
                              seq + "'), empresa bigint, n int); GRANT ALL ON " + t + " TO quorvane_sql; GRANT USAGE ON " +
                              seq + " TO quorvane_sql");
    atacante.session = qvtest::sessionOfCompany(env, a, a);
    vitima.session = qvtest::sessionOfCompany(env, b, b);
  }
  ~Vitima() { qvtest::ownerSql(env, "DROP TABLE " + t + "; DROP SEQUENCE " + seq); }
  // The keys drawn from the sequence so far.
  std::int64_t Ultima() { return std::stoll(Um(env, "SELECT last_value - (NOT is_called)::int FROM " + seq)); }
  // The second company's 100 saves, each one row with the key its default draws.
  std::thread Salva(std::atomic<int>& falhas) {
    return std::thread([this, &falhas] {
      for (int i = 0; i < 100; ++i) {
        const auto r = vitima.executa({"INSERT INTO " + t + " (empresa, n) VALUES (" + std::to_string(b) + ", " +
                                       std::to_string(i) + ")"});
        if (r.status != 200) ++falhas;
      }
    });
  }
};

}  // namespace

// Draws hidden where a statement runs them once per row: an arm of a UNION, INTERSECT or EXCEPT, a
// recursive WITH, the defaults of an INSERT whose rows come from a table or a series past a range's
// size (refused later for another company's rows, it would have drawn every key first), an UPDATE or
// ON CONFLICT to a key's
// DEFAULT, and any of these as a chain's step. Each is refused before anything runs, in both
// endpoints that run it, while the other company saves 100 rows: the sequence moves by those 100 and
// no more, and none of them fails.
TEST(Chaves, DrawsHiddenAnywhereInAStatementAreRefusedAndTheOtherCompanySavesOn) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string s = "nextval('" + v.seq + "')", t = v.t;
  struct Caso {
    std::string sql;
    bool leitura;  // consulta runs it too
  } casos[] = {
      {"SELECT 1 FROM generate_series(1, 2000000) g WHERE " + s + " < 0 UNION ALL SELECT 2", true},
      {"SELECT 2 UNION ALL SELECT 1 FROM generate_series(1, 2000000) g WHERE " + s + " < 0", true},
      {"SELECT 2 INTERSECT SELECT 1 FROM generate_series(1, 1000) g WHERE " + s + " > 0", true},
      {"SELECT 1 EXCEPT SELECT " + s + " FROM generate_series(1, 1000)", true},
      {"SELECT * FROM (SELECT " + s + " FROM generate_series(1, 1000) UNION SELECT 1) x", true},
      {"WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 100000 AND " + s +
           " > 0) SELECT count(*) FROM r",
       true},
      {"WITH RECURSIVE r(i) AS (SELECT " + s + " UNION ALL SELECT i + 1 FROM r WHERE i < " + s + " + 1000) SELECT 1", true},
      {"INSERT INTO " + t + " (empresa) SELECT CASE WHEN g < 200000 THEN " + std::to_string(v.a) + " ELSE " +
           std::to_string(v.b) + " END FROM generate_series(1, 200001) g",
       false},
      {"INSERT INTO " + t + " (n) SELECT 1 UNION ALL SELECT 2", false},
      {"INSERT INTO " + t + " SELECT * FROM " + t, false},
      {"INSERT INTO " + t + " (n) SELECT unnest(ARRAY[1, 2, 3])", false},
      {"WITH x AS (INSERT INTO " + t + " (n) SELECT n FROM " + t + " RETURNING 1) SELECT count(*) FROM x", false},
      {"INSERT INTO " + t + " (n) SELECT g FROM generate_series(1, 1000) g JOIN " + t + " ON true", false},
      {"UPDATE " + t + " SET id = DEFAULT", false},
      {"INSERT INTO " + t + " (id, n) VALUES (1, 1) ON CONFLICT (id) DO UPDATE SET id = DEFAULT", false},
  };
  std::atomic<int> falhas{0};
  const std::int64_t antes = v.Ultima();
  std::thread salva = v.Salva(falhas);
  for (const auto& c : casos) {
    std::vector<ServerClient::Answer> respostas = {v.atacante.executa({c.sql}),
                                                   v.atacante.cadeia(json::array({{{"sql", "SELECT 1"}}, {{"sql", c.sql}}}))};
    if (c.leitura) respostas.push_back(v.atacante.consulta({c.sql}));
    for (const auto& r : respostas) {
      EXPECT_EQ(r.status, 422) << c.sql << " " << r.body.dump();
      EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << c.sql << " " << r.body.dump();
      EXPECT_NE(r.body.value("erro", "").find("nada da requisição foi executado"), std::string::npos) << r.body.dump();
    }
    EXPECT_EQ(respostas[1].body.value("indice", -1), 1) << c.sql;
  }
  salva.join();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(v.Ultima(), antes + 100) << "a refused statement drew keys";
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM " + t + " WHERE empresa = " + std::to_string(v.b)), "100");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM " + t), "100");

  // What draws once per row written by VALUES, for one row or for a series of a range's size at
  // most, passes and draws that many.
  const std::int64_t depois = v.Ultima();
  for (const std::string sql : {"INSERT INTO " + t + " (n) VALUES (1), (2), (3)",
                                "INSERT INTO " + t + " (id, n) VALUES (DEFAULT, 4)",
                                "INSERT INTO " + t + " (n) SELECT g FROM generate_series(10, 14) g",
                                "INSERT INTO " + t + " (n) SELECT x FROM (VALUES (20), (21)) v(x)",
                                "INSERT INTO " + t + " (n) SELECT -5 WHERE NOT EXISTS (SELECT 1 FROM " + t + " WHERE n = -5)"}) {
    const auto r = v.atacante.executa({sql});
    EXPECT_EQ(r.status, 200) << sql << " " << r.body.dump();
  }
  EXPECT_EQ(v.Ultima(), depois + 12);
}

// A range of keys draws exactly the keys asked for, however many sessions draw from its sequence at
// the same time: eight ranges of 20,000 racing each other and the other company's 100 saves move the
// sequence by 160,100, every range answers 20,000 keys of its own, and no save fails.
TEST(Chaves, ARangeDrawsWhatItAsksUnderContention) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  std::atomic<int> falhas{0};
  const std::int64_t antes = v.Ultima();
  std::vector<std::vector<std::int64_t>> faixas(8);
  std::vector<std::thread> tiram;
  for (std::size_t i = 0; i < faixas.size(); ++i)
    tiram.emplace_back([&, i] {
      ServerClient c(*env);
      c.session = v.atacante.session;
      const auto r = c.consulta({"SELECT * FROM set_range_generator('" + v.seq + "', 20000)"});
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
  EXPECT_EQ(v.Ultima(), antes + 160100);
}

// A save's key step: the server draws the keys a table's row needs, for the session, and the chain's
// writes bind them (the n-th by "nome[n].coluna"). Exactly the keys asked are drawn from the table's
// sequence, the session keeps them until the chain that drew them commits (or, refused, after it), the
// network's count grows by them; a table the
// session does not insert into, one the server does not hold and a step past its bound are refused
// alike, before any key is drawn, as is a chain whose other statement the check refuses.
TEST(Chaves, AKeyStepDrawsTheKeysOfASaveForTheSession) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t a = 790000 + qvtest::uniqueNumber();
  ServerClient c(*env);
  c.session = qvtest::sessionOfCompany(*env, a, a);
  const std::string hash = qv::text::Sha256Hex(c.session), rede = std::to_string(a);
  const auto contagem = [&] {
    return Um(*env, "SELECT coalesce(sum(chc_qt_chaves), 0) FROM sigilo.chave_contagem WHERE red_cd_rede = " + rede);
  };
  const auto entregues = [&] {
    return Um(*env, "SELECT coalesce(string_agg(che_cd_chave::text, ',' ORDER BY che_cd_chave), '') FROM "
                    "sigilo.chave_entregue WHERE ses_ds_hash = '" + hash + "' AND che_cd_tabela = 'public.pedido'::regclass");
  };
  const auto r = c.cadeia(json::array(
      {{{"nome", "k"}, {"chaves", {{"tabela", "public.pedido"}, {"quantas", 3}}}},
       {{"nome", "p"},
        {"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + rede + ") RETURNING ped_cd_pedido"},
        {"parametros", {"k[2].chave"}}},
       {{"sql", "SELECT count(*) FROM public.pedido WHERE ped_cd_pedido = ANY($1::bigint[])"}, {"parametros", {"k[].chave"}}}}));
  ASSERT_EQ(r.status, 200) << r.body.dump();
  const auto& chaves = r.body["resultados"][0]["linhas"];
  ASSERT_EQ(chaves.size(), 3u) << r.body.dump();
  const std::int64_t k1 = chaves[0][0].get<std::int64_t>(), k2 = chaves[1][0].get<std::int64_t>(),
                     k3 = chaves[2][0].get<std::int64_t>();
  EXPECT_LT(k1, k2);
  EXPECT_LT(k2, k3);
  EXPECT_EQ(r.body["resultados"][1]["linhas"][0][0], k2);
  EXPECT_EQ(r.body["resultados"][2]["linhas"][0][0], 1);
  EXPECT_EQ(Um(*env, "SELECT ped_cd_empresa FROM public.pedido WHERE ped_cd_pedido = " + std::to_string(k2)), rede);
  // The chain that drew them committed: they are the session's no longer.
  EXPECT_EQ(entregues(), "");
  EXPECT_EQ(contagem(), "3");

  struct Recusa {
    json cadeia;
    int status;
    std::string sqlstate;
  } recusas[] = {
      {json::array({{{"chaves", {{"tabela", "public.empresa"}, {"quantas", 1}}}}}), 422, "42501"},
      {json::array({{{"chaves", {{"tabela", "sigilo.sessao"}, {"quantas", 1}}}}}), 422, "42501"},
      {json::array({{{"chaves", {{"tabela", "public.nao_existe"}, {"quantas", 1}}}}}), 422, "42501"},
      {json::array({{{"chaves", {{"tabela", "public.pedido"}, {"quantas", 100001}}}}}), 400, ""},
      {json::array({{{"chaves", {{"tabela", "public.pedido"}, {"quantas", 0}}}}}), 400, ""},
      {json::array({{{"nome", "k"}, {"chaves", {{"tabela", "public.pedido"}, {"quantas", 5}}}},
                    {{"sql", "SELECT nextval('public.pedido_ped_cd_pedido_seq') FROM generate_series(1, 10)"}}}),
       422, "42501"},
      {json::array({{{"nome", "k"}, {"chaves", {{"tabela", "public.pedido"}, {"quantas", 2}}}},
                    {{"sql", "SELECT $1::bigint"}, {"parametros", {"k[3].chave"}}}}),
       422, "P0002"},
  };
  for (const auto& caso : recusas) {
    const auto x = c.cadeia(caso.cadeia);
    EXPECT_EQ(x.status, caso.status) << caso.cadeia.dump() << " " << x.body.dump();
    EXPECT_EQ(x.body.value("sqlstate", ""), caso.sqlstate) << x.body.dump();
  }
  // The same words for a table the server holds and one it does not.
  const auto semAcesso = c.cadeia(json::array({{{"chaves", {{"tabela", "public.empresa"}, {"quantas", 1}}}}}));
  const auto naoExiste = c.cadeia(json::array({{{"chaves", {{"tabela", "public.empresa_x"}, {"quantas", 1}}}}}));
  std::string um = semAcesso.body.value("erro", ""), outro = naoExiste.body.value("erro", "");
  um.replace(um.find("public.empresa"), 14, "T");
  outro.replace(outro.find("public.empresa_x"), 16, "T");
  EXPECT_EQ(um, outro);
  EXPECT_NE(um.find("esta sessão não recebe chaves da tabela T"), std::string::npos) << um;
  // Two keys were drawn by the step bound past its answer, and are kept for the session, its chain
  // refused; nothing else of the refusals drew any.
  EXPECT_EQ(contagem(), "5");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM sigilo.chave_entregue WHERE ses_ds_hash = '" + hash + "'"), "2");
}

// Key squatting: a company writes its rows only with keys the server handed to its own session, and
// each once. Keys past one it drew (by VALUES or by INSERT … SELECT over a series), a key of another
// sequence, a number bound in a chain from anything but a key step, a key the other company holds or
// was handed, and changing a row's key are refused before anything is written, in the same words
// whether the key exists or not; meanwhile the other company's 100 saves all go through, and the
// sequence moved only by the keys the two drew and those saves.
TEST(Chaves, AKeyIsWrittenOnlyByTheSessionItWasHandedToAndOnce) {
  QV_REQUIRE_SERVER(env);
  Vitima v(*env);
  const std::string t = v.t, ea = std::to_string(v.a), eb = std::to_string(v.b);
  const auto tira = [&](ServerClient& c) {
    const auto r = c.consulta({"select nextval('" + v.seq + "')"});
    EXPECT_EQ(r.status, 200) << r.body.dump();
    return r.body["resultados"][0]["linhas"][0][0].get<std::int64_t>();
  };
  const std::int64_t antes = v.Ultima();
  const std::int64_t k = tira(v.atacante), daVitima = tira(v.vitima);
  const auto gravada = v.vitima.executa({"INSERT INTO " + t + " (empresa, n) VALUES (" + eb + ", -1)"});
  ASSERT_EQ(gravada.status, 200) << gravada.body.dump();
  const std::string ocupada = Um(*env, "SELECT id FROM " + t + " WHERE n = -1");
  std::string valores;
  for (int i = 1; i <= 50; ++i) valores += (i > 1 ? ", (" : "(") + std::to_string(k + i) + ", " + ea + ")";
  const std::vector<std::string> ataques = {
      "INSERT INTO " + t + " (id, empresa) VALUES " + valores,
      "INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string(k) + ", " + ea + "), (" + std::to_string(k + 1) +
          ", " + ea + ")",
      "INSERT INTO " + t + " (id, empresa) SELECT " + std::to_string(k) + " + g, " + ea + " FROM generate_series(1, 8000) g",
      "INSERT INTO " + t + " (id, empresa) SELECT " + std::to_string(k) + " + 1, " + ea,
      "INSERT INTO " + t + " VALUES ('" + std::to_string(k + 2) + "', " + ea + ", 0)",
      "INSERT INTO " + t + " (id, empresa) VALUES (nextval('public.pedido_ped_cd_pedido_seq'), " + ea + ")",
      "INSERT INTO " + t + " (id, empresa) VALUES (" + ocupada + ", " + ea + ")",
      "INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string(daVitima) + ", " + ea + ")",
      "UPDATE " + t + " SET id = id + 1000 WHERE empresa = " + ea,
      "INSERT INTO " + t + " (id, n) VALUES (" + std::to_string(k) + ", 1) ON CONFLICT (id) DO UPDATE SET id = EXCLUDED.id + 1",
  };
  std::atomic<int> falhas{0};
  std::thread salva = v.Salva(falhas);
  std::vector<std::string> palavras;
  for (const auto& sql : ataques) {
    for (const auto& r : {v.atacante.executa({"SELECT 1", sql}),
                          v.atacante.cadeia(json::array({{{"sql", "SELECT 1"}}, {{"sql", sql}}}))}) {
      EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
      EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
      EXPECT_EQ(r.body.value("indice", -1), 1) << sql << " " << r.body.dump();
      palavras.push_back(r.body.value("erro", ""));
    }
  }
  // A number bound from anything but a key step.
  const auto ligada = v.atacante.cadeia(json::array(
      {{{"nome", "x"}, {"sql", "SELECT " + std::to_string(k + 3) + "::bigint AS chave"}},
       {{"sql", "INSERT INTO " + t + " (id, empresa) VALUES ($1, " + ea + ")"}, {"parametros", {"x.chave"}}}}));
  EXPECT_EQ(ligada.status, 422) << ligada.body.dump();
  EXPECT_EQ(ligada.body.value("sqlstate", ""), "42501") << ligada.body.dump();
  salva.join();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(v.Ultima(), antes + 2 + 1 + 100) << "an attack drew keys";
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM " + t + " WHERE empresa = " + ea), "0") << "an attack wrote a row";
  // The key another company's row holds and one no row holds are refused in the same words.
  const auto semNumero = [](std::string erro, const std::string& numero) {
    const auto at = erro.find("a chave " + numero + " ");
    if (at != std::string::npos) erro.replace(at + 8, numero.size(), "K");
    return erro;
  };
  EXPECT_EQ(semNumero(palavras[12], ocupada), semNumero(palavras[2], std::to_string(k + 1)));
  EXPECT_NE(palavras[12].find("não foi entregue a esta sessão"), std::string::npos) << palavras[12];

  // The session writes its own key, once; a key step's key, bound in the chain that drew it.
  const auto propria = v.atacante.executa({"INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string(k) + ", " + ea + ")"});
  EXPECT_EQ(propria.status, 200) << propria.body.dump();
  qvtest::ownerSql(*env, "DELETE FROM " + t + " WHERE id = " + std::to_string(k));
  const auto outraVez = v.atacante.executa({"INSERT INTO " + t + " (id, empresa) VALUES (" + std::to_string(k) + ", " + ea + ")"});
  EXPECT_EQ(outraVez.status, 422) << "a key is written once: " << outraVez.body.dump();
  const auto passo = v.atacante.cadeia(json::array(
      {{{"nome", "k"}, {"chaves", {{"tabela", t}, {"quantas", 2}}}},
       {{"sql", "INSERT INTO " + t + " (id, empresa) VALUES ($1, " + ea + "), ($2, " + ea + ") RETURNING id"},
        {"parametros", {"k[1].chave", "k[2].chave"}}}}));
  ASSERT_EQ(passo.status, 200) << passo.body.dump();
  EXPECT_EQ(passo.body["resultados"][1]["linhas"].size(), 2u);
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM " + t + " WHERE empresa = " + ea), "2");
  const std::string hash = qv::text::Sha256Hex(v.atacante.session);
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM sigilo.chave_entregue WHERE ses_ds_hash = '" + hash +
                         "' AND che_cd_sequencia = '" + v.seq + "'::regclass"),
            "0")
      << "the keys written are the session's no longer";
}
