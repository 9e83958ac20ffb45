// A fiscal document the authority has answered is kept by the database: not deleted, its fiscal data
// and its lines unchanged, its status not sent back, whoever writes; while it is still being typed all
// of that is allowed. The tables are found in the database (every table holding a document's XML and
// its status), their lines by the foreign keys down from them; what is a draft and what is processed
// comes from each document's status letters as its record describes them.
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>
#include <stdexcept>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Situacoes {
  std::vector<std::string> rascunhos;   // saved, generated or refused: the user still edits it
  std::vector<std::string> processados; // the authority's answers
  std::string coluna_fiscal;            // a value the document declares
};

// By document table: the status letters (or codes) of each record's lifecycle.
const std::map<std::string, Situacoes>& Conhecidas() {
  static const std::map<std::string, Situacoes> m = {
      {"nfe", {{"N", "G"}, {"A", "C", "D"}, "nfe_vl_totalnota"}},
      // CT-e: N new, G generated; A authorised, C cancelled, D denied, I voided, X annulled.
      {"cte", {{"N", "G"}, {"A", "C", "D", "I", "X"}, "cte_vl_vtprest"}},
      {"cteos", {{"N", "G"}, {"A", "C", "X"}, "cto_vl_total"}},
      // MDF-e: also E closed.
      {"mdfe", {{"N", "G"}, {"A", "C", "E", "X", "I", "D"}, "mdf_vl_carga"}},
      // NFC-e: G and X not sent; D denied, S cancelled by substitution, O issued in contingency.
      {"nfce", {{"G", "X"}, {"A", "C", "D", "S", "I", "O"}, "nfc_vl_totalnota"}},
      {"sat", {{""}, {"A", "C"}, "sat_vl_totalnota"}},
      // NFS-e: 0 not processed, 1 sent and awaiting, 4 neither in force nor cancelled; 2 authorised, 3 cancelled.
      {"nfs", {{"0", "1", "4"}, {"2", "3"}, "nfs_vl_servico"}},
      // Correction letters: 1 once registered (answer 135).
      {"cte_carta_correcao", {{"0"}, {"1"}, "ccc_cd_sequencia"}},
      {"cteos_carta_correcao", {{"0"}, {"1"}, "ctc_cd_sequencia"}},
  };
  return m;
}

// One transaction as the owner, rolled back at the end; each step in a savepoint of its own.
struct Banco {
  PGconn* c = nullptr;
  explicit Banco(const qvtest::ServerEnv& env) : c(PQconnectdb(env.pgDsn.c_str())) { PQclear(PQexec(c, "BEGIN")); }
  ~Banco() {
    PQclear(PQexec(c, "ROLLBACK"));
    PQfinish(c);
  }
  struct Resposta {
    std::string sqlstate, erro;
    std::vector<std::vector<std::string>> linhas;
    bool ok() const { return sqlstate.empty(); }
  };
  Resposta Roda(const std::string& sql) {
    PQclear(PQexec(c, "SAVEPOINT passo"));
    PGresult* r = PQexec(c, sql.c_str());
    Resposta resposta;
    const auto st = PQresultStatus(r);
    if (st == PGRES_TUPLES_OK) {
      for (int i = 0; i < PQntuples(r); ++i) {
        resposta.linhas.emplace_back();
        for (int f = 0; f < PQnfields(r); ++f) resposta.linhas.back().push_back(PQgetvalue(r, i, f));
      }
    } else if (st != PGRES_COMMAND_OK) {
      const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      const char* msg = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
      resposta.sqlstate = estado ? estado : "?";
      resposta.erro = msg ? msg : "";
    }
    PQclear(r);
    PQclear(PQexec(c, resposta.ok() ? "RELEASE SAVEPOINT passo" : "ROLLBACK TO SAVEPOINT passo"));
    return resposta;
  }
  std::string Um(const std::string& sql) {
    const auto r = Roda(sql);
    if (!r.ok() || r.linhas.empty()) throw std::runtime_error(sql + ": " + r.erro);
    return r.linhas.at(0).at(0);
  }
};

// A row of any table with only what its constraints ask for: the given columns, a required foreign
// key to the first row it may point at, a required plain column a value of its type; the key from
// its default, or the next free one. Returns the key.
constexpr const char* kLinhaNova = R"sql(
-- The primary key, or the first column of a table without one (as the mapping's key is).
CREATE FUNCTION pg_temp.chave_de(tabela regclass) RETURNS name LANGUAGE sql AS $$
  SELECT coalesce((SELECT k.attname FROM pg_index i JOIN pg_attribute k ON k.attrelid = i.indrelid
                    AND k.attnum = i.indkey[0] WHERE i.indrelid = tabela AND i.indisprimary),
                  (SELECT attname FROM pg_attribute WHERE attrelid = tabela AND attnum = 1))
$$;
CREATE FUNCTION pg_temp.linha_nova(tabela regclass, fixos jsonb) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  a record;
  colunas text[] := ARRAY[]::text[];
  valores text[] := ARRAY[]::text[];
  chave text;
  resultado text;
BEGIN
  chave := pg_temp.chave_de(tabela);
  FOR a IN SELECT t.attname, format_type(t.atttypid, t.atttypmod) AS tipo, t.attnotnull,
                  EXISTS (SELECT FROM pg_attrdef d WHERE d.adrelid = t.attrelid AND d.adnum = t.attnum) AS tem_padrao,
                  (SELECT format('(SELECT %I FROM %s ORDER BY 1 LIMIT 1)', f.attname, c.confrelid::regclass)
                     FROM pg_constraint c JOIN pg_attribute f ON f.attrelid = c.confrelid AND f.attnum = c.confkey[1]
                    WHERE c.contype = 'f' AND c.conrelid = t.attrelid AND c.conkey = ARRAY[t.attnum] LIMIT 1) AS ref
             FROM pg_attribute t WHERE t.attrelid = tabela AND t.attnum > 0 AND NOT t.attisdropped LOOP
    IF fixos ? a.attname THEN
      colunas := colunas || quote_ident(a.attname);
      valores := valores || format('%L::%s', fixos ->> a.attname, a.tipo);
    ELSIF a.attname = chave AND NOT a.tem_padrao THEN
      colunas := colunas || quote_ident(a.attname);
      valores := valores || CASE WHEN a.tipo LIKE 'character%' OR a.tipo = 'text'
                                 THEN quote_literal('varredura-' || md5(random()::text))
                                 ELSE format('(SELECT coalesce(max(%I), 0) + 1 FROM %s)', a.attname, tabela) END;
    ELSIF a.attnotnull AND NOT a.tem_padrao THEN
      colunas := colunas || quote_ident(a.attname);
      valores := valores || coalesce(a.ref, CASE
        WHEN a.tipo LIKE 'timestamp%' THEN 'now()' WHEN a.tipo = 'date' THEN 'current_date'
        WHEN a.tipo LIKE 'time%' THEN 'localtime' WHEN a.tipo = 'boolean' THEN 'false'
        WHEN a.tipo LIKE 'character%' OR a.tipo = 'text' THEN '''1''' ELSE '0' END);
    END IF;
  END LOOP;
  EXECUTE format('INSERT INTO %s (%s) VALUES (%s) RETURNING %I::text', tabela, array_to_string(colunas, ', '),
                 array_to_string(valores, ', '), chave) INTO resultado;
  RETURN resultado;
END
$$)sql";

struct Linha {
  std::string tabela, coluna, pai, chave_pai, chave;  // its column of the parent's key; its own key column
};

// The lines below a document: every table whose single-column foreign key points at the document or
// at a line of it, parents before their lines; documents of their own are not its lines.
std::vector<Linha> LinhasDe(Banco& b, const std::string& documento, const std::set<std::string>& documentos) {
  std::vector<Linha> linhas;
  std::vector<std::string> fila{documento};
  for (size_t i = 0; i < fila.size(); ++i) {
    const auto filhos = b.Roda(
        "SELECT c.conrelid::regclass::text, a.attname, f.attname, pg_temp.chave_de(c.conrelid) "
        "FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
        "JOIN pg_attribute f ON f.attrelid = c.confrelid AND f.attnum = c.confkey[1] "
        "WHERE c.contype = 'f' AND array_length(c.conkey, 1) = 1 AND c.confrelid = 'public." + fila[i] +
        "'::regclass AND c.conrelid <> c.confrelid ORDER BY 1");
    for (const auto& f : filhos.linhas) {
      if (documentos.count(f[0]) || std::find(fila.begin(), fila.end(), f[0]) != fila.end()) continue;
      linhas.push_back({f[0], f[1], fila[i], f[2], f[3]});
      fila.push_back(f[0]);
    }
  }
  return linhas;
}

std::string Json(const std::map<std::string, std::string>& campos) {
  std::string s = "{";
  for (const auto& [k, v] : campos) s += (s.size() > 1 ? "," : "") + ("\"" + k + "\":\"" + v + "\"");
  return s + "}";
}

}  // namespace

TEST(DocumentosFiscais, EveryProcessedDocumentAndItsLinesAreKeptAndADraftIsFree) {
  QV_REQUIRE_SERVER(env);
  Banco b(*env);
  const auto criada = b.Roda(kLinhaNova);
  ASSERT_TRUE(criada.ok()) << criada.erro;

  // A fiscal document table: its XML and its status (a letter or a situation code) side by side.
  const auto achadas = b.Roda(
      "SELECT c.table_name, "
      "  (SELECT s.column_name FROM information_schema.columns s WHERE s.table_schema = c.table_schema AND "
      "     s.table_name = c.table_name AND s.column_name ~ '_(fl|cd)_(status|situacao)$' ORDER BY 1 LIMIT 1), "
      "  (SELECT x.column_name FROM information_schema.columns x WHERE x.table_schema = c.table_schema AND "
      "     x.table_name = c.table_name AND x.column_name ~ '_tx_xml$' LIMIT 1) "
      "FROM information_schema.tables c WHERE c.table_schema = 'public' AND c.table_type = 'BASE TABLE' "
      "AND EXISTS (SELECT FROM information_schema.columns s WHERE s.table_schema = c.table_schema AND "
      "            s.table_name = c.table_name AND s.column_name ~ '_(fl|cd)_(status|situacao)$') "
      "AND EXISTS (SELECT FROM information_schema.columns x WHERE x.table_schema = c.table_schema AND "
      "            x.table_name = c.table_name AND x.column_name ~ '_tx_xml$') ORDER BY 1");
  ASSERT_TRUE(achadas.ok()) << achadas.erro;
  std::set<std::string> documentos;
  for (const auto& d : achadas.linhas) documentos.insert(d[0]);
  // The sweep found at least every document the house issues.
  for (const char* t : {"nfe", "cte", "cteos", "mdfe", "nfce", "nfs", "sat"}) EXPECT_TRUE(documentos.count(t)) << t;

  int verificadas = 0;
  for (const auto& d : achadas.linhas) {
    const std::string& tabela = d[0];
    const std::string& status = d[1];
    const std::string& xml = d[2];
    const auto conhecida = Conhecidas().find(tabela);
    if (conhecida == Conhecidas().end()) {
      ADD_FAILURE() << tabela << " holds a document's XML and status: say which of its statuses are processed";
      continue;
    }
    const Situacoes& s = conhecida->second;
    const auto linhas = LinhasDe(b, tabela, documentos);
    const std::string chave = b.Um("SELECT pg_temp.chave_de('public." + tabela + "')");
    // A document and one of each of its lines, in the given status.
    auto novo = [&](const std::string& situacao) {
      std::map<std::string, std::string> fixos;
      if (!situacao.empty()) fixos[status] = situacao;
      std::map<std::string, std::string> chaves{{tabela, b.Um("SELECT pg_temp.linha_nova('public." + tabela + "', '" +
                                                              Json(fixos) + "')")}};
      for (const auto& l : linhas)
        chaves[l.tabela] = b.Um("SELECT pg_temp.linha_nova('" + l.tabela + "', '" +
                                Json({{l.coluna, chaves.at(l.pai)}}) + "')");
      return chaves;
    };
    const std::string onde = " WHERE " + chave + " = '";

    for (const auto& rascunho : s.rascunhos) {
      SCOPED_TRACE(tabela + " draft " + rascunho);
      const auto chaves = novo(rascunho);
      EXPECT_TRUE(b.Roda("UPDATE public." + tabela + " SET " + s.coluna_fiscal + " = coalesce(" + s.coluna_fiscal + ", 0) + 1" +
                         onde + chaves.at(tabela) + "'").ok());
      for (const auto& l : linhas) {
        const auto r = b.Roda("UPDATE " + l.tabela + " SET " + l.coluna + " = " + l.coluna + " WHERE " + l.chave +
                              " = '" + chaves.at(l.tabela) + "'");
        EXPECT_TRUE(r.ok()) << l.tabela << ": " << r.erro;
      }
      // The draft goes, and its lines with it.
      const auto apaga = b.Roda("DELETE FROM public." + tabela + onde + chaves.at(tabela) + "'");
      EXPECT_TRUE(apaga.ok()) << apaga.erro;
      for (const auto& l : linhas)
        EXPECT_EQ(b.Um("SELECT count(*) FROM " + l.tabela + " WHERE " + l.chave + " = '" + chaves.at(l.tabela) + "'"),
                  "0") << l.tabela;
    }

    for (const auto& processado : s.processados) {
      SCOPED_TRACE(tabela + " processed " + processado);
      const auto chaves = novo(s.rascunhos.front());
      const std::string doc = onde + chaves.at(tabela) + "'";
      const auto answer = b.Roda("UPDATE public." + tabela + " SET " + status + " = '" + processado + "', " + xml +
                                 " = '<autorizado/>'" + doc);
      ASSERT_TRUE(answer.ok()) << answer.erro;
      // What the answers write stays writable.
      EXPECT_TRUE(b.Roda("UPDATE public." + tabela + " SET " + xml + " = '<evento/>'" + doc).ok());
      auto recusa = [&](const std::string& sql, const std::string& o_que) {
        const auto r = b.Roda(sql);
        EXPECT_TRUE(r.sqlstate == "23514" && r.erro.find("já processad") != std::string::npos)
            << o_que << " was not refused as a processed document's (" << r.sqlstate << " " << r.erro << "): " << sql;
      };
      recusa("DELETE FROM public." + tabela + doc, "the delete");
      recusa("UPDATE public." + tabela + " SET " + s.coluna_fiscal + " = coalesce(" + s.coluna_fiscal + ", 0) + 1" + doc,
             "a fiscal change");
      recusa("UPDATE public." + tabela + " SET " + status + " = '" + s.rascunhos.front() + "'" + doc,
             "the status back to draft");
      // The lines are checked a statement at a time: one that reaches a draft's lines and the processed
      // document's together is refused whole.
      const auto livre = novo(s.rascunhos.front());
      for (const auto& l : linhas) {
        const std::string linha = " WHERE " + l.chave + " = '" + chaves.at(l.tabela) + "'";
        const std::string duas = " WHERE " + l.chave + " IN ('" + livre.at(l.tabela) + "', '" + chaves.at(l.tabela) + "')";
        recusa("UPDATE " + l.tabela + " SET " + l.coluna + " = " + l.coluna + linha, "a change of " + l.tabela);
        recusa("UPDATE " + l.tabela + " SET " + l.coluna + " = " + l.coluna + duas, "a change of a draft's and its " + l.tabela);
        recusa("DELETE FROM " + l.tabela + linha, "a delete of " + l.tabela);
        recusa("DELETE FROM " + l.tabela + duas, "a delete of a draft's and its " + l.tabela);
        const auto r = b.Roda("SELECT pg_temp.linha_nova('" + l.tabela + "', '" +
                              Json({{l.coluna, chaves.at(l.pai)}}) + "')");
        EXPECT_NE(r.erro.find("já processad"), std::string::npos) << "a new line of " << l.tabela << ": " << r.erro;
      }
      ++verificadas;
    }
  }
  EXPECT_GT(verificadas, 0);
}

// A batch writes thousands of rows in one transaction, and the triggers' plans made at its first row
// serve them all. Made while a table's figures say it is empty (a fresh copy, a table analysed or
// vacuumed after its rows went), a plan that reads the table whole read it again for every row: every
// trigger function, and the PL/pgSQL functions the key draws go through, plan with sequential scans
// off (and compile nothing), and every line guard, planned with its own settings over copies of its
// tables analysed empty, reaches each table above the line by an index condition on its key.
// A server's start gives the settings again, as its last step, to every function that lacks them: the
// tenancy triggers, which the start makes again, carry them in the fixture's database as its start
// left it; and the start's step, run here over whatever the database holds (other tests' triggers
// among them, in this transaction alone), reaches every trigger function and the key draws.
TEST(DocumentosFiscais, TriggersLookUpByKeyWhenTheFiguresSayTheTableIsEmpty) {
  QV_REQUIRE_SERVER(env);
  Banco b(*env);
  const std::string semAjustes =
      "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace "
      "WHERE p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) AND s.nspname NOT LIKE 'pg\\_%' "
      "AND p.prolang = (SELECT oid FROM pg_language WHERE lanname = 'plpgsql') "
      "AND (p.prorettype = 'trigger'::regtype OR p.oid IN ('sigilo.tira_chaves_sem_espera(bigint,oid,bigint)'::regprocedure, "
      "     'sigilo.toma_fatia(bigint,oid,bigint,boolean)'::regprocedure, 'sigilo.conta_chaves(bigint,bigint)'::regprocedure)) "
      "AND NOT coalesce(p.proconfig @> ARRAY['enable_seqscan=off', 'jit=off'], false)";
  const auto daTenancia = b.Roda(semAjustes + " AND s.nspname = 'tenancia' ORDER BY 1");
  ASSERT_TRUE(daTenancia.ok()) << daTenancia.erro;
  for (const auto& f : daTenancia.linhas) ADD_FAILURE() << f[0] << " was made by the start without the settings";
  // Other tests make and replace their own triggers meanwhile in the shared database: a function one of
  // them changes while the step alters it fails the step ("tuple concurrently updated", a function
  // dropped since it was listed), and the step is taken again, as a start taken again would.
  Banco::Resposta passo;
  for (int tentativa = 0; tentativa < 20 && !(passo = b.Roda("SELECT public.gatilhos_pelo_indice()")).ok(); ++tentativa)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(passo.ok()) << passo.sqlstate << " " << passo.erro;
  const auto soltas = b.Roda(semAjustes + " ORDER BY 1");
  ASSERT_TRUE(soltas.ok()) << soltas.erro;
  for (const auto& f : soltas.linhas) ADD_FAILURE() << f[0] << " plans with the table's figures";

  const auto guardas = b.Roda(
      "SELECT substring(p.proname FROM 25), substring(p.prosrc FROM 'SELECT [^;]* FROM novas l [^;]*'), "
      "array_to_string(p.proconfig, chr(10)) FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
      "AND p.proname LIKE 'documento\\_fiscal\\_linhas\\_%' AND p.prorettype = 'trigger'::regtype ORDER BY 1");
  ASSERT_TRUE(guardas.ok()) << guardas.erro;
  ASSERT_FALSE(guardas.linhas.empty());
  // A table above the line, as the guards name it (a look-up's subquery, or a join as they were first made).
  const std::regex acima(R"(public\.(\w+) (x|d\d+)\b)");
  const std::regex varredura(R"((Seq Scan|Index Scan|Index Only Scan|Bitmap Heap Scan)( using \w+)? on (\w+))");
  for (const auto& g : guardas.linhas) {
    const std::string& linhas = g[0];
    std::string consulta = g[1];
    ASSERT_FALSE(consulta.empty()) << linhas << ": the guard's query of the new lines was not found";
    consulta = consulta.substr(0, consulta.find(" INTO documento")) +
               consulta.substr(consulta.find(" FROM novas l"));
    std::set<std::string> tabelas;
    for (std::sregex_iterator i(consulta.begin(), consulta.end(), acima), fim; i != fim; ++i) tabelas.insert((*i)[1]);
    ASSERT_FALSE(tabelas.empty()) << linhas << ": " << consulta;
    ASSERT_TRUE(b.Roda("CREATE TEMP TABLE novas AS SELECT * FROM public." + linhas + " WITH NO DATA; "
                       "INSERT INTO novas DEFAULT VALUES; ANALYZE novas").ok());
    for (const auto& t : tabelas) {
      ASSERT_TRUE(b.Roda("CREATE TEMP TABLE " + t + " (LIKE public." + t + " INCLUDING INDEXES); ANALYZE pg_temp." + t).ok());
      consulta = std::regex_replace(consulta, std::regex("public\\." + t + " "), "pg_temp." + t + " ");
    }
    std::string ajustes;
    std::istringstream config(g[2]);
    for (std::string c; std::getline(config, c);)
      if (c.rfind("search_path=", 0) != 0) ajustes += "SET LOCAL " + c.substr(0, c.find('=')) + " = '" + c.substr(c.find('=') + 1) + "'; ";
    if (!ajustes.empty()) ASSERT_TRUE(b.Roda(ajustes).ok()) << ajustes;
    const auto plano = b.Roda("EXPLAIN " + consulta);
    ASSERT_TRUE(plano.ok()) << linhas << ": " << plano.erro << "\n" << consulta;
    std::string texto;
    for (const auto& l : plano.linhas) texto += l[0] + "\n";
    for (size_t i = 0; i < plano.linhas.size(); ++i) {
      std::smatch m;
      if (!std::regex_search(plano.linhas[i][0], m, varredura) || !tabelas.count(m[3])) continue;
      const bool condicao = i + 1 < plano.linhas.size() &&
                            (plano.linhas[i + 1][0].find("Index Cond:") != std::string::npos ||
                             plano.linhas[i + 1][0].find("Recheck Cond:") != std::string::npos);
      EXPECT_TRUE(m[1] != "Seq Scan" && condicao) << linhas << ": " << m[3] << " read whole\n" << texto;
    }
    std::string fora = "RESET enable_seqscan; RESET jit; DROP TABLE novas";
    for (const auto& t : tabelas) fora += ", pg_temp." + t;
    ASSERT_TRUE(b.Roda(fora).ok());
  }
}
