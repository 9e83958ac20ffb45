// The wall between companies as the database holds it: every table of the catalog classified, a row
// of every table under a rule out of a foreign company's reach, the shared tables read-only, the
// functions that reach past a statement refused by PostgreSQL's privileges and by the statement
// check, and what a session not logged in may do.
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::ServerClient;

std::string Literal(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

std::string ValorDoCatalogo(const qvtest::ServerEnv& env, const std::string& sql) { return qvtest::ownerSql(env, sql).at(0).at(0); }

// The sqlstate of a statement run straight on a database connection, "" when it ran.
std::string EstadoDireto(const std::string& dsn, const std::string& sql) {
  PGconn* c = PQconnectdb(dsn.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    PQfinish(c);
    return "conexão";
  }
  PGresult* r = PQexec(c, sql.c_str());
  const char* e = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  std::string estado = e ? e : "";
  PQclear(r);
  PQfinish(c);
  return estado;
}

// Every table is classified; a table made now, with no company column and no row in the list, is
// named by the classification, and the grants of the start stop on it with its name.
TEST(TenanciaCatalogo, EveryTableIsClassifiedAndANewOneWithoutARuleStopsTheStart) {
  QV_REQUIRE_SERVER(env);
  // The tables the fixture's server found at its start (made by the schema files before it, as their
  // record shows); other tests make scratch tables of their own meanwhile.
  const std::string antes = "(SELECT max(xmin::text::bigint) FROM public.quorvane_migracao)";
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT string_agg(x, ', ') FROM public.tenancia_nao_classificadas() x "
                                   "WHERE (SELECT xmin::text::bigint FROM pg_class WHERE oid = x::regclass) <= " + antes)[0][0],
            "");
  // Under a rule or shared, row-level security is on and forced; the program's role writes no shared
  // table and reaches no table of the server's own.
  const auto soltas = qvtest::ownerSql(
      *env, "SELECT string_agg(c.oid::regclass::text, ', ') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE c.relkind IN ('r', 'p') AND n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema' "
            "AND public.tenancia_classe(c.oid) <> 'S' AND NOT (c.relrowsecurity AND c.relforcerowsecurity) AND " +
                qvtest::daEstrutura("c.oid::regclass"));
  EXPECT_EQ(soltas[0][0], "") << "tables reached without forced row-level security";
  const auto papel = qvtest::ownerSql(*env, "SELECT rolname FROM pg_roles WHERE rolname IN ('quorvane_sql')");
  ASSERT_FALSE(papel.empty());
  const auto direitos = qvtest::ownerSql(
      *env, "SELECT string_agg(c.oid::regclass::text || ':' || public.tenancia_classe(c.oid), ', ') FROM pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p') AND n.nspname NOT LIKE 'pg\\_%' "
            "AND n.nspname <> 'information_schema' AND ((public.tenancia_classe(c.oid) = 'C' AND "
            "(has_table_privilege('quorvane_sql', c.oid, 'INSERT') OR has_table_privilege('quorvane_sql', c.oid, 'UPDATE') "
            "OR has_table_privilege('quorvane_sql', c.oid, 'DELETE') OR NOT has_table_privilege('quorvane_sql', c.oid, 'SELECT'))) "
            "OR (public.tenancia_classe(c.oid) = 'S' AND has_table_privilege('quorvane_sql', c.oid, 'SELECT'))) AND " +
                qvtest::daEstrutura("c.oid::regclass"));
  EXPECT_EQ(direitos[0][0], "") << "shared tables writable, or server tables readable, by the program's role";

  const std::string nova = "public." + qvtest::uniqueName("sem_regra");
  qvtest::ownerSql(*env, "CREATE TABLE " + nova + " (codigo int, descricao text)");
  const auto faltam = qvtest::ownerSql(*env, "SELECT count(*) FROM public.tenancia_nao_classificadas() x WHERE x = " +
                                                 Literal(nova));
  EXPECT_EQ(faltam.at(0).at(0), "1");
  PGconn* c = PQconnectdb(env->pgDsn.c_str());
  PGresult* r = PQexec(c, "SELECT public.concede_acesso_programa('quorvane_sql')");
  const std::string erro = PQresultErrorMessage(r);
  EXPECT_NE(PQresultStatus(r), PGRES_TUPLES_OK);
  EXPECT_NE(erro.find("tabelas sem classificação de acesso"), std::string::npos) << erro;
  EXPECT_NE(erro.find(nova.substr(7)), std::string::npos) << erro;
  PQclear(r);
  PQfinish(c);
  qvtest::ownerSql(*env, "DROP TABLE " + nova);
}

// A row of every table under a rule, written as the owner for company c (alone in its network);
// the sessions of companies a and b (sisters in another network) read none of them, update and
// delete none, and a row they write for company c, or under one of its rows, is refused. Company
// c's own session reads each of them.
class Sondagem {
 public:
  explicit Sondagem(const qvtest::ServerEnv& env) : env_(env) {}

  struct Tabela {
    std::string nome, escopo, coluna, pai, chavePai;
    bool leitura = false;  // read (and changed, 'A'), but neither made nor removed by the program's role
    std::string linha;     // the row written for company c, as JSON
    std::string onde;      // the condition that finds that row alone
    std::string insere;    // an INSERT of another such row
  };

  std::vector<Tabela> tabelas;
  std::vector<std::string> falhas;
  std::string empresa, rede;

  void Prepara(std::int64_t c) {
    empresa = rede = std::to_string(c);
    auto lista = qvtest::ownerSql(env_, "SELECT tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, coalesce(tet_ds_pai, ''), "
                                        "coalesce(tet_ds_chave_pai, ''), tet_fl_leitura FROM public.tenancia_tabela WHERE "
                                        "tet_fl_escopo IN ('E', 'R', 'P') AND to_regclass(tet_ds_tabela) IS NOT NULL AND " +
                                            qvtest::daEstrutura("tet_ds_tabela") + " ORDER BY 1");
    std::map<std::string, Tabela> porNome;
    for (const auto& l : lista) porNome[l[0]] = Tabela{l[0], l[1], l[2], l[3], l[4], l[5] != "N"};
    // Parents first: a company's and a network's own rows are written before the rows under them.
    // The network, then the company: the others' keys point at them.
    std::set<std::string> feitas;
    std::vector<std::string> ordem;
    for (const char* primeira : {"public.rede", "public.empresa"})
      if (porNome.count(primeira)) {
        feitas.insert(primeira);
        ordem.push_back(primeira);
      }
    while (ordem.size() < porNome.size()) {
      const std::size_t antes = ordem.size();
      for (const auto& [nome, t] : porNome)
        if (!feitas.count(nome) && (t.escopo != "P" || feitas.count(t.pai) || !porNome.count(t.pai)) &&
            std::all_of(Dados(nome).begin(), Dados(nome).end(),
                        [&](const auto& d) { return d.second.tabela.empty() || feitas.count(d.second.tabela); })) {
          feitas.insert(nome);
          ordem.push_back(nome);
        }
      if (ordem.size() == antes) break;
    }
    for (const auto& nome : ordem) {
      Tabela t = porNome[nome];
      const Tabela* pai = t.escopo == "P" ? (porNome.count(t.pai) ? &porNome[t.pai] : nullptr) : nullptr;
      if (t.escopo == "P" && (!pai || pai->linha.empty())) {
        falhas.push_back(nome + ": sem linha-mãe");
        continue;
      }
      t.insere = Insert(t, pai, porNome);
      try {
        const auto r = qvtest::ownerSql(env_, t.insere);
        t.linha = r.at(0).at(0);
      } catch (const std::exception& e) {
        // A balance its movement's trigger wrote already under the same parent: that row is the one.
        const std::string valor = pai ? Valor(pai->linha, t.chavePai) : t.escopo == "R" ? rede : empresa;
        const auto feita = std::string(e.what()).find("duplicate key") == std::string::npos
                               ? std::vector<std::vector<std::string>>{}
                               : qvtest::ownerSql(env_, "SELECT to_jsonb(r)::text FROM " + t.nome + " r WHERE " + t.coluna +
                                                            " = " + valor + " LIMIT 1");
        if (feita.empty()) {
          falhas.push_back(nome + ": " + e.what());
          continue;
        }
        t.linha = feita[0][0];
      }
      t.onde = Onde(t);
      porNome[nome] = t;
      tabelas.push_back(t);
    }
  }

  void Remove() {
    for (auto it = tabelas.rbegin(); it != tabelas.rend(); ++it) {
      try {
        qvtest::ownerSql(env_, "DELETE FROM " + it->nome + " WHERE " + it->onde);
      } catch (const std::exception&) {
        // A ledger that keeps its rows (stock movements) keeps the test's too, under a company no one has.
      }
    }
  }

  // The value a column takes in a row's JSON, as SQL text.
  static std::string Valor(const std::string& linha, const std::string& coluna) {
    const auto j = nlohmann::json::parse(linha);
    if (!j.contains(coluna) || j[coluna].is_null()) return "NULL";
    return Literal(j[coluna].is_string() ? j[coluna].get<std::string>() : j[coluna].dump());
  }

 private:
  struct Coluna {
    std::string nome, tipo;
    int tamanho;
    bool exigida;
  };

  std::vector<Coluna> Colunas(const std::string& tabela) {
    std::vector<Coluna> r;
    for (const auto& l : qvtest::ownerSql(env_, "SELECT attname, atttypid::regtype::text, CASE WHEN atttypmod > 4 THEN "
                                                 "atttypmod - 4 ELSE 0 END, (attnotnull AND NOT atthasdef AND attidentity = '' "
                                                 "AND attgenerated = '')::text FROM pg_attribute WHERE attrelid = " +
                                                     Literal(tabela) + "::regclass AND attnum > 0 AND NOT attisdropped "
                                                                        "ORDER BY attnum"))
      r.push_back({l[0], l[1], std::stoi(l[2]), l[3] == "true"});
    return r;
  }

  // Values a table's row needs beyond its type's, where a trigger checks them: a literal, or the
  // value of a column of another table's row of the test.
  struct Dado {
    std::string literal, tabela, coluna;
  };
  static const std::map<std::string, Dado>& Dados(const std::string& tabela) {
    static const std::map<std::string, std::map<std::string, Dado>> dados = {
        {"public.notaentrada_item", {{"nei_cd_controleitem", {"1", "", ""}}}},
        {"public.produto_transferencia_notaentrada",
         {{"pte_cd_nota_entrada", {"", "public.notaentrada_item", "nei_cd_nota_entrada"}},
          {"pte_cd_controle_item", {"", "public.notaentrada_item", "nei_cd_controleitem"}},
          {"pte_qt_quantidade", {"0", "", ""}}}},
        {"public.empresa_regime_ibscbs", {{"eri_dt_inicio", {"'2027-01-01'", "", ""}}, {"eri_cd_regime", {"1", "", ""}}}},
        {"public.partilha_das",
         {{"pds_dt_competencia", {"'2027-01-01'", "", ""}}, {"pds_ds_cativsn", {"'01'", "", ""}},
          {"pds_pc_aliquota_efetiva", {"7.19", "", ""}}, {"pds_pc_partilha_ibs", {"0.4", "", ""}},
          {"pds_pc_partilha_cbs", {"15.2", "", ""}}}},
    };
    static const std::map<std::string, Dado> nenhum;
    const auto it = dados.find(tabela);
    return it == dados.end() ? nenhum : it->second;
  }

  std::string Insert(const Tabela& t, const Tabela* pai, const std::map<std::string, Tabela>& feitas) {
    const auto& dados = Dados(t.nome);
    std::string colunas, valores;
    auto poe = [&](const std::string& c, const std::string& v) {
      colunas += (colunas.empty() ? "" : ", ") + c;
      valores += (valores.empty() ? "" : ", ") + v;
    };
    for (const auto& c : Colunas(t.nome)) {
      const bool deEmpresa = c.nome == "empresa" || (c.nome.find("_cd_empresa") != std::string::npos &&
                                                      c.nome.size() == c.nome.find("_cd_empresa") + 11) ||
                             (c.nome.size() > 14 && c.nome.compare(c.nome.size() - 14, 14, "_cd_codempresa") == 0);
      const bool deRede = c.nome.size() > 8 && c.nome.compare(c.nome.size() - 8, 8, "_cd_rede") == 0;
      if (const auto d = dados.find(c.nome); d != dados.end())
        poe(c.nome, d->second.tabela.empty() ? d->second.literal
                                             : Valor(feitas.at(d->second.tabela).linha, d->second.coluna));
      else if (pai && c.nome == t.coluna) poe(c.nome, Valor(pai->linha, t.chavePai));
      else if (c.nome == "tenancia_empresa" || c.nome == "tenancia_rede") continue;
      else if (deEmpresa) poe(c.nome, empresa);
      else if (deRede) poe(c.nome, rede);
      else if (c.exigida) poe(c.nome, Ficticio(c));
    }
    return "INSERT INTO " + t.nome + " AS r " + (colunas.empty() ? "DEFAULT VALUES" : "(" + colunas + ") VALUES (" + valores + ")") +
           " RETURNING to_jsonb(r)::text";
  }

  // A value of the column's type that no other row of the test holds where it counts.
  std::string Ficticio(const Coluna& c) {
    const std::string n = std::to_string(++contador_ + 30000);
    if (c.tipo == "smallint") return std::to_string(contador_ % 30000 + 1);
    if (c.tipo == "integer" || c.tipo == "bigint" || c.tipo == "numeric" || c.tipo == "double precision" ||
        c.tipo == "real")
      return n;
    if (c.tipo == "date") return "'2026-01-01'";
    if (c.tipo.rfind("timestamp", 0) == 0) return "'2026-01-01 10:00:00'";
    if (c.tipo.rfind("time", 0) == 0) return "'10:00:00'";
    if (c.tipo == "boolean") return "false";
    if (c.tipo == "bytea") return "'\\x00'";
    if (c.tipo == "jsonb" || c.tipo == "json") return "'{}'";
    const std::string texto = c.tamanho > 0 && c.tamanho < static_cast<int>(n.size()) ? n.substr(n.size() - c.tamanho) : n;
    return Literal(texto);
  }

  // The row's primary key, or its company and parent columns where it has none.
  std::string Onde(const Tabela& t) {
    const auto chave = qvtest::ownerSql(env_, "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = "
                                              "i.indrelid AND a.attnum = ANY (i.indkey) WHERE i.indrelid = " +
                                                  Literal(t.nome) + "::regclass AND i.indisprimary");
    std::string r;
    auto e = [&](const std::string& c) {
      const std::string v = Valor(t.linha, c);
      r += (r.empty() ? "" : " AND ") + c + (v == "NULL" ? " IS NULL" : " = " + v);
    };
    for (const auto& k : chave) e(k[0]);
    if (chave.empty()) e(t.coluna);
    return r;
  }

  const qvtest::ServerEnv& env_;
  int contador_ = 0;
};

TEST(TenanciaCatalogo, AForeignCompanyReachesNoRowOfAnyTableUnderARule) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t base = 720000 + qvtest::uniqueNumber(3);
  const std::string a = std::to_string(base), b = std::to_string(base + 1), c = std::to_string(base + 2);
  qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + a +
                             ", 'R1'); INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" +
                             a + ", 'A', " + a + "), (" + b + ", 'B', " + a + ")");
  Sondagem s(*env);
  s.Prepara(base + 2);  // company c, network c (the network and the company are rows of their tables)
  for (const auto& f : s.falhas) ADD_FAILURE() << "no row written as the owner in " << f;
  ASSERT_GT(s.tabelas.size(), 150u);

  ServerClient propria(*env);
  propria.session = qvtest::companySession(*env, base + 2);
  ASSERT_FALSE(propria.session.empty());
  std::vector<std::string> contagens;
  for (const auto& t : s.tabelas) contagens.push_back("SELECT count(*) FROM " + t.nome + " WHERE " + t.onde);
  auto vistas = propria.consulta(contagens);
  ASSERT_EQ(vistas.status, 200) << vistas.body.dump();
  for (std::size_t i = 0; i < s.tabelas.size(); ++i)
    EXPECT_EQ(vistas.body["resultados"][i]["linhas"][0][0], 1) << s.tabelas[i].nome << " not read by its own company";

  for (const std::int64_t outra : {base, base + 1}) {
    ServerClient sessao(*env);
    sessao.session = qvtest::companySession(*env, outra);
    ASSERT_FALSE(sessao.session.empty());
    auto lidas = sessao.consulta(contagens);
    ASSERT_EQ(lidas.status, 200) << lidas.body.dump();
    std::vector<std::string> escritas;
    for (std::size_t i = 0; i < s.tabelas.size(); ++i) {
      const auto& t = s.tabelas[i];
      EXPECT_EQ(lidas.body["resultados"][i]["linhas"][0][0], 0) << t.nome << " read by company " << outra;
      escritas.push_back("UPDATE " + t.nome + " SET " + t.coluna + " = " + t.coluna + " WHERE " + t.onde);
      escritas.push_back("DELETE FROM " + t.nome + " WHERE " + t.onde);
    }
    // One by one: a stock ledger refuses any change of its rows to everyone (23514), which touches
    // nothing as well.
    for (std::size_t i = 0; i < escritas.size(); ++i) {
      const auto& sql = escritas[i];
      auto feita = sessao.executa({sql});
      if (feita.status == 422 && feita.body.value("sqlstate", "") == "23514") continue;
      // A table the role only reads refuses the statement outright.
      if (s.tabelas[i / 2].leitura && feita.body.value("sqlstate", "") == "42501") continue;
      ASSERT_EQ(feita.status, 200) << sql << " " << feita.body.dump();
      EXPECT_EQ(feita.body["linhas"][0], 0) << sql << " from company " << outra;
    }
    for (const auto& t : s.tabelas) {
      // The same row again, for company c or under its parent row: refused by the rule, not written.
      std::string insere = t.insere.substr(0, t.insere.find(" RETURNING"));
      insere.replace(insere.find(" AS r "), 6, " ");
      auto r = sessao.executa({insere});
      EXPECT_EQ(r.status, 422) << insere << " " << r.body.dump();
      EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << insere << " " << r.body.dump();
    }
  }
  // Nothing of company c's changed.
  auto depois = propria.consulta(contagens);
  ASSERT_EQ(depois.status, 200);
  EXPECT_EQ(depois.body, vistas.body);
  const std::string todas = "(" + a + ", " + b + ", " + c + ")";
  const std::string usuarios = "(SELECT usu_cd_usuario FROM public.usuario WHERE usu_cd_empresa IN " + todas + ")";
  qvtest::ownerSql(*env, "DELETE FROM sigilo.sessao WHERE usu_cd_usuario IN " + usuarios +
                             "; DELETE FROM sigilo.usuario_credencial WHERE usu_cd_usuario IN " + usuarios +
                             "; DELETE FROM public.sistema_permissao WHERE spe_cd_usuario IN " + usuarios +
                             "; DELETE FROM public.usuario WHERE usu_cd_empresa IN " + todas);
  s.Remove();
  qvtest::ownerSql(*env, "DELETE FROM public.empresa WHERE emp_cd_empresa IN (" + a + ", " + b + "); DELETE FROM "
                         "public.rede WHERE red_cd_rede = " + a);
}

// What runs as the owner and what the program's roles draw, as listed here: every function that runs
// with its owner's rights is executable by exactly the roles of its entry (a trigger's by no one, as
// a trigger fires for whoever writes the row), and PUBLIC runs none; a new one without an entry fails
// here. Every sequence is 64-bit, read, set and drawn by the owner alone (the program's keys come from
// their networks' counts). Every child names its parent by a key no other parent row holds, and
// every unique key of a table under a row rule is unique within its company or network (its rule's
// column, or the parent it hangs from), so no company occupies another's.
TEST(TenanciaCatalogo, DefinerFunctionsSequencesAndKeysAreAsListed) {
  QV_REQUIRE_SERVER(env);
  const std::map<std::string, std::string> definidoras = {
      {"acesso.cria_filial(jsonb, text, text, text, text, text, bigint[])", "quorvane_sql"},
      {"acesso.empresas(text, text)", "quorvane_login"},
      {"acesso.nova_empresa(jsonb, bigint)", ""},
      {"acesso.primeiro_usuario(bigint, text, text, text, text, text, bigint[])", ""},
      {"acesso.primeiros_registros(bigint)", ""},
      {"acesso.registra_rede(jsonb, text, text, text, text, text, bigint[], boolean, text, bigint, bigint)",
       "quorvane_login"},
      {"public.aceita_adesao_rede(bigint)", "quorvane_sql"},
      {"public.bloco_de_chaves(text, bigint, boolean)", "quorvane_sql"},
      {"public.chave_seguinte(regclass, name)", "quorvane_sql"},
      {"public.conta_chaves(bigint)", "quorvane_sql"},
      {"public.empresa_em_cadastro(bigint)", ""},
      {"public.grava_pedido(text, bytea, smallint, bytea)", "quorvane_sql"},
      {"public.pedido_gravado(text, bytea)", "quorvane_sql"},
      {"public.passo_de_chaves(text, bigint, boolean)", "quorvane_sql"},
      {"public.pessoas_contendo(text, text)", "quorvane_sql"},
      {"public.pessoas_contendo(text, text, bigint)", "quorvane_sql"},
      {"public.pg_advisory_xact_lock(integer, bigint)", ""},
      {"public.produtos_contendo(text, text)", "quorvane_sql"},
      {"public.produtos_contendo(text, text, bigint)", "quorvane_sql"},
      {"public.rede_em_cadastro(bigint)", ""},
      {"public.sessao_empresa()", "quorvane_sql"},
      {"public.sessao_rede()", "quorvane_sql"},
      {"public.sessao_usuario()", "quorvane_sql"},
      {"public.sessao_vigente(text, bigint)", "quorvane_sql"},
      {"public.solta_geracao(integer, bigint)", "quorvane_sql"},
      {"public.trava_geracao(integer, bigint)", "quorvane_sql"},
      {"public.trava_numeracao(text)", "quorvane_sql"},
      {"public.usa_relogio_da_empresa(boolean)", "quorvane_sql"},
      {"public.usuario_em_cadastro(bigint)", ""},
  };
  // The roles that hold EXECUTE beside the owner, PUBLIC among them when it has it (an empty ACL is
  // PostgreSQL's default: PUBLIC).
  const auto achadas = qvtest::ownerSql(
      *env, "SELECT n.nspname || '.' || p.proname || '(' || oidvectortypes(p.proargtypes) || ')', "
            "(p.prorettype = 'trigger'::regtype)::text, CASE WHEN p.proacl IS NULL THEN 'PUBLIC' ELSE coalesce((SELECT "
            "string_agg(CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE a.grantee::regrole::text END, ',' ORDER BY 1) FROM "
            "aclexplode(p.proacl) a WHERE a.privilege_type = 'EXECUTE' AND a.grantee <> p.proowner), '') END "
            "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE p.prosecdef AND n.nspname NOT LIKE 'pg\\_%' "
            "AND n.nspname <> 'information_schema' ORDER BY 1");
  std::set<std::string> vistas;
  for (const auto& f : achadas) {
    if (f[1] == "true") {
      EXPECT_EQ(f[2], "") << f[0] << ": a trigger's function runs for no role by a call";
      continue;
    }
    vistas.insert(f[0]);
    const auto entrada = definidoras.find(f[0]);
    if (entrada == definidoras.end()) {
      ADD_FAILURE() << "a function that runs as its owner without an entry here (its roles): " << f[0] << " [" << f[2] << "]";
      continue;
    }
    EXPECT_EQ(f[2], entrada->second) << f[0];
  }
  for (const auto& [nome, papeis] : definidoras) EXPECT_TRUE(vistas.count(nome)) << "listed but gone: " << nome;

  // The sequences.
  EXPECT_EQ(ValorDoCatalogo(*env, "SELECT string_agg(seqrelid::regclass::text, ', ') FROM pg_sequence WHERE seqtypid <> 'int8'::regtype"),
            "")
      << "sequences of 32 bits";
  EXPECT_EQ(ValorDoCatalogo(*env, "WITH s AS MATERIALIZED (SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "WHERE c.relkind = 'S' AND n.nspname NOT LIKE 'pg\\_%') "
                     "SELECT string_agg(c.oid::regclass::text, ', ') FROM s c WHERE ("
                     "has_sequence_privilege('quorvane_sql', c.oid, 'SELECT') OR has_sequence_privilege('quorvane_sql', "
                     "c.oid, 'UPDATE') OR has_sequence_privilege('quorvane_login', c.oid, 'USAGE') OR "
                     "has_sequence_privilege('quorvane_login', c.oid, 'SELECT') OR has_sequence_privilege('quorvane_login', "
                     "c.oid, 'UPDATE'))"),
            "")
      << "sequences read or set by the program's roles, or drawn before a login";
  // Drawn by no role but the owner: the program's keys come from their networks' counts.
  // (Scratch sequences of other tests, named by qvtest::uniqueName or "qv_", or drawn by the key of a
  // scratch table so named, are theirs.)
  EXPECT_EQ(ValorDoCatalogo(*env, "WITH q AS MATERIALIZED (SELECT s.oid FROM pg_class s WHERE s.relkind = 'S' AND s.relname !~ "
                     "'(_[0-9]+$|^qv_)' AND NOT EXISTS (SELECT FROM pg_depend p JOIN pg_class t ON t.oid = p.refobjid "
                     "WHERE p.classid = 'pg_class'::regclass AND p.objid = s.oid AND p.refclassid = 'pg_class'::regclass "
                     "AND t.relname ~ '(_[0-9]+$|^qv_)')) SELECT string_agg(q.oid::regclass::text, ', ') FROM q WHERE "
                     "has_sequence_privilege('quorvane_sql', q.oid, 'USAGE')"),
            "")
      << "sequences the program's role draws";
  // A key a sequence draws, and a column that holds one (a declared foreign key to it, or named after
  // it as `xxx_cd_pedido` holds `ped_cd_pedido`), is 64-bit: keys burnt past 2^31 by rows rolled back
  // would end every company's inserts. The shared code lists are the owner's, and keep theirs.
  EXPECT_EQ(ValorDoCatalogo(*env, "WITH c AS MATERIALIZED (SELECT r.oid, a.attname, a.atttypid, EXISTS (SELECT FROM pg_attrdef d "
                     "WHERE d.adrelid = r.oid AND d.adnum = a.attnum AND pg_get_expr(d.adbin, d.adrelid) ~ '^nextval\\(') OR EXISTS (SELECT "
                     "FROM sigilo.chave_de_tabela x WHERE x.cht_cd_tabela = r.oid AND x.cht_ds_coluna = a.attname) "
                     "AS chave FROM pg_class r JOIN pg_namespace n ON n.oid = r.relnamespace JOIN pg_attribute a ON a.attrelid = "
                     "r.oid AND a.attnum > 0 AND NOT a.attisdropped WHERE r.relkind IN ('r', 'p') AND NOT r.relispartition AND "
                     "n.nspname NOT LIKE 'pg\\_%' AND n.nspname NOT IN ('information_schema', 'auxiliares') AND r.relname !~ "
                     "'(_[0-9]+$|^qv_)'), k AS (SELECT oid, attname FROM c WHERE chave) "
                     "SELECT string_agg(DISTINCT c.oid::regclass::text || '.' || c.attname, ', ') FROM c WHERE c.atttypid IN "
                     "('int2'::regtype, 'int4'::regtype) AND (c.chave OR substring(c.attname FROM '_cd_(.+)$') IN (SELECT "
                     "substring(attname FROM '_cd_(.+)$') FROM k) OR EXISTS (SELECT FROM pg_constraint f CROSS JOIN LATERAL "
                     "unnest(f.conkey, f.confkey) u(filha, pai) JOIN pg_attribute b ON b.attrelid = f.confrelid AND b.attnum = "
                     "u.pai JOIN k ON k.oid = f.confrelid AND k.attname = b.attname WHERE f.contype = 'f' AND f.conrelid = c.oid "
                     "AND u.filha = (SELECT attnum FROM pg_attribute WHERE attrelid = c.oid AND attname = c.attname)))"),
            "")
      << "keys drawn from a sequence, or columns that hold one, of 32 bits or fewer";
  for (const char* chave : {"public.empresa_emp_cd_empresa_seq", "public.rede_red_cd_rede_seq"})
    EXPECT_EQ(ValorDoCatalogo(*env, std::string("SELECT has_sequence_privilege('quorvane_sql', '") + chave + "', 'USAGE')::text"), "false")
        << chave << ": a company or a network is made only by the server's actions";

  // The children's parents, and the unique keys within a company.
  EXPECT_EQ(ValorDoCatalogo(*env, "SELECT string_agg(t.tet_ds_tabela || ' -> ' || t.tet_ds_pai || '(' || t.tet_ds_chave_pai || ')', ', ') "
                     "FROM public.tenancia_tabela t WHERE t.tet_fl_escopo = 'P' AND to_regclass(t.tet_ds_pai) IS NOT NULL "
                     "AND NOT EXISTS (SELECT FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = "
                     "i.indkey[0] WHERE i.indrelid = to_regclass(t.tet_ds_pai) AND i.indisunique AND i.indpred IS NULL "
                     "AND i.indnkeyatts = 1 AND a.attname = t.tet_ds_chave_pai)"),
            "")
      << "children that name their parent by a key other parent rows may hold";
  EXPECT_EQ(ValorDoCatalogo(*env, "SELECT string_agg(DISTINCT i.indexrelid::regclass::text, ', ') FROM pg_index i JOIN public.tenancia_tabela t "
                     "ON to_regclass(t.tet_ds_tabela) = i.indrelid WHERE i.indisunique AND NOT i.indisprimary "
                     "AND t.tet_fl_escopo IN ('E', 'R', 'P') AND t.tet_fl_leitura = 'N' "
                     "AND NOT EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) "
                     "AND (a.attname = public.tenancia_coluna(t.tet_ds_tabela) OR (t.tet_fl_escopo = 'P' AND a.attname = "
                     "t.tet_ds_coluna) OR (i.indnkeyatts = 1 AND EXISTS (SELECT FROM pg_attrdef d WHERE d.adrelid = "
                     "i.indrelid AND d.adnum = a.attnum AND pg_get_expr(d.adbin, d.adrelid) ~ '^nextval\\(') OR EXISTS (SELECT FROM "
                     "sigilo.chave_de_tabela x WHERE x.cht_cd_tabela = i.indrelid AND x.cht_ds_coluna = a.attname))))"),
            "")
      << "unique keys over every company's rows, which one company's rows may occupy";
}

// A SQL set function's integer column answers in the width its query gives it: a key read from a
// 64-bit column as bigint (past 2^31 an integer column could not hold it), any other column as the
// table has it. A column cast wider than its query's is a cast over the table's column where the
// function is inlined into a list, and a list ordered by it no longer reads its index (a product's
// external code as bigint sorted every product of the network for the first page). The query's type
// is PostgreSQL's: a copy of the function with that column declared boolean, which no integer
// becomes by itself, is refused naming the type the query gives.
TEST(TenanciaCatalogo, SetFunctionsAnswerTheirIntegersAsTheirQueriesGiveThem) {
  QV_REQUIRE_SERVER(env);
  const auto achados = qvtest::ownerSql(*env, R"sql(
CREATE FUNCTION pg_temp.da_consulta(f oid, n integer) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  p pg_proc;
  definicao text := pg_get_functiondef(f);
  novo text;
  detalhe text := '';
BEGIN
  SELECT * INTO p FROM pg_proc WHERE oid = f;
  SELECT 'TABLE(' || string_agg(quote_ident(x.nome) || ' ' || CASE WHEN x.ordem = n THEN 'boolean' ELSE format_type(x.tipo, NULL) END,
                                ', ' ORDER BY x.ordem) || ')' INTO novo
    FROM (SELECT row_number() OVER (ORDER BY u.i) AS ordem, u.nome, u.tipo
            FROM unnest(p.proargnames, p.proallargtypes, p.proargmodes::text[]) WITH ORDINALITY u(nome, tipo, modo, i)
           WHERE u.modo = 't') x;
  definicao := replace(definicao, E'\n RETURNS ' || pg_get_function_result(f) || E'\n', E'\n RETURNS ' || novo || E'\n');
  definicao := regexp_replace(definicao, '^CREATE OR REPLACE FUNCTION [^(]+\(', 'CREATE FUNCTION pg_temp.copia(');
  BEGIN
    SET LOCAL check_function_bodies = on;
    EXECUTE definicao;
    RAISE EXCEPTION 'aceita';
  EXCEPTION WHEN invalid_function_definition THEN
    GET STACKED DIAGNOSTICS detalhe = PG_EXCEPTION_DETAIL;
  END;
  RETURN coalesce(substring(detalhe FROM '\m(smallint|integer|bigint)\M'), detalhe);
END
$$;
SELECT p.oid::regprocedure::text, x.nome, format_type(x.tipo, NULL), pg_temp.da_consulta(p.oid, x.ordem::integer)
  FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang JOIN pg_namespace n ON n.oid = p.pronamespace
 CROSS JOIN LATERAL (SELECT row_number() OVER (ORDER BY u.i) AS ordem, u.nome, u.tipo
                       FROM unnest(p.proargnames, p.proallargtypes, p.proargmodes::text[]) WITH ORDINALITY u(nome, tipo, modo, i)
                      WHERE u.modo = 't') x
 WHERE l.lanname = 'sql' AND p.proretset AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
   AND n.nspname NOT LIKE 'pg\_%' AND x.tipo IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype)
 ORDER BY 1, 2)sql");
  std::vector<std::string> diferentes;
  std::map<std::string, std::string> produtos;
  for (const auto& l : achados) {
    if (l[3] != l[2]) diferentes.push_back(l[0] + " " + l[1] + ": " + l[2] + " where its query gives " + l[3]);
    if (l[0].rfind("pesquisaprodutos(", 0) == 0) produtos[l[1]] = l[2];
  }
  EXPECT_GT(achados.size(), 100u) << "the set functions' integer columns were not found";
  EXPECT_EQ(diferentes, std::vector<std::string>{});
  // The products' list: its key, and a code of the user's that is not one.
  EXPECT_EQ(produtos["codigo"], "bigint");
  EXPECT_EQ(produtos["codigoexterno"], "integer");
}

// The functions that run a query text of their own, end or signal other sessions, store large
// objects, notify or lock past the statement: refused by the statement check in both endpoints
// (before any of the batch runs), and by PostgreSQL's privileges to both program roles straight.
TEST(TenanciaCatalogo, FunctionsThatReachPastTheStatementAreRefusedTwice) {
  QV_REQUIRE_SERVER(env);
  const std::vector<std::string> comandos = {
      "SELECT query_to_xml('SELECT setval(''pedido_ped_cd_pedido_seq'', 1)', true, false, '')",
      "SELECT * FROM ts_stat('SELECT to_tsvector(pes_ds_nome) FROM pessoa')",
      "SELECT pg_terminate_backend(pg_backend_pid())",
      "SELECT pg_cancel_backend(1)",
      "SELECT lo_from_bytea(0, '\\x00')",
      "SELECT pg_notify('canal', 'x')",
      "SELECT pg_advisory_lock(1)",
      "SELECT pg_advisory_xact_lock(1)",
      "SELECT public.trava_geracao(165001, 1)",
      "SELECT pg_catalog.setval('pedido_ped_cd_pedido_seq', 1)",
      "SELECT cursor_to_xml('c', 1, true, false, '')",
      "SELECT * FROM pg_catalog.pg_stat_get_activity(NULL)",
  };
  ServerClient sessao(*env);
  for (const auto& sql : comandos) {
    for (const bool escrita : {false, true}) {
      auto r = escrita ? sessao.executa({sql}) : sessao.consulta({sql});
      EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
      EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
      EXPECT_NE(r.body.value("erro", "").find("não é permitida"), std::string::npos) << sql << " " << r.body.dump();
    }
    for (const auto& dsn : {env->sqlDsn, env->loginDsn}) {
      if (dsn.empty()) continue;
      // cursor_to_xml names a cursor the connection has not opened: its privilege is checked first.
      EXPECT_EQ(EstadoDireto(dsn, sql), "42501") << sql;
    }
  }
  // The sequence was not moved and nothing was stored.
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM pg_largeobject_metadata")[0][0], "0");
}

// A function that runs as its owner is called by a statement of the program only where the program's
// list says its statements call it: every other one of the schema's (a save's record, a session's check
// and clock, a key step, a lock, a generation's lock, the named actions' own) is refused by the statement
// check before anything runs, in both endpoints, named as a function not allowed; those the list gives
// the statements pass the check. A tenant recording saves through its statements records none.
TEST(TenanciaCatalogo, AnOwnersFunctionOffTheProgramsListIsNoStatementsToCall) {
  QV_REQUIRE_SERVER(env);
  ServerClient sessao(*env);
  const std::string gravadas = "SELECT count(*) FROM sigilo.pedido_gravado";
  const auto definidoras = qvtest::ownerSql(
      *env, "SELECT n.nspname || '.' || p.proname, coalesce((SELECT l.fun_fl_comando FROM sigilo.funcao_do_programa l WHERE "
            "l.fun_ds_esquema = n.nspname AND l.fun_ds_nome = p.proname), 'N'), p.pronargs FROM pg_proc p "
            "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE p.prosecdef AND n.nspname NOT LIKE 'pg\\_%' "
            "AND n.nspname <> 'information_schema' AND p.prorettype <> 'trigger'::regtype "
            "AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) ORDER BY 1");
  ASSERT_FALSE(definidoras.empty());
  int recusadas = 0, chamaveis = 0;
  for (const auto& f : definidoras) {
    std::string nulos;
    for (int i = 0; i < std::stoi(f[2]); ++i) nulos += i ? ", NULL" : "NULL";
    const std::string sql = "SELECT " + f[0] + "(" + nulos + ")";
    for (const bool escrita : {false, true}) {
      const auto r = escrita ? sessao.executa({sql}) : sessao.consulta({sql});
      const bool naoPermitida = r.body.value("erro", "").find("não é permitida") != std::string::npos;
      if (f[1] == "S") {
        EXPECT_FALSE(naoPermitida) << sql << ": listed for the program's statements, refused: " << r.body.dump();
        ++chamaveis;
      } else {
        EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
        EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
        EXPECT_TRUE(naoPermitida) << sql << " " << r.body.dump();
        ++recusadas;
      }
    }
  }
  const auto grava = sessao.executa({"SELECT public.grava_pedido('identidade-de-um-inquilino', 0::smallint, '\\x00'::bytea)"});
  EXPECT_EQ(grava.status, 422) << grava.body.dump();
  EXPECT_NE(grava.body.value("erro", "").find("a função public.grava_pedido não é permitida"), std::string::npos) << grava.body.dump();
  EXPECT_EQ(qvtest::ownerSql(*env, gravadas + " WHERE ped_ds_pedido = 'identidade-de-um-inquilino'")[0][0], "0");
  std::cout << "[the program's list] " << definidoras.size() << " functions that run as their owner: " << recusadas
            << " calls refused, " << chamaveis << " passed the check" << std::endl;
}

// A lock says what it guards where it is taken, and no start changes a function's source: no function
// of the schema's takes the old transaction lock, none the program's role runs as itself takes an
// advisory lock (PostgreSQL's are the owner's), every trigger that takes one or sets a sequence runs as
// the owner, and the grants every start runs neither read nor alter another function.
TEST(TenanciaCatalogo, LocksAreTakenByNameWhereTheyAreTaken) {
  QV_REQUIRE_SERVER(env);
  const std::string dono = "p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) AND n.nspname NOT LIKE "
                           "'pg\\_%' AND n.nspname <> 'information_schema'";
  const auto nomes = [&](const std::string& onde) {
    return ValorDoCatalogo(*env, "SELECT coalesce(string_agg(p.oid::regprocedure::text, ', ' ORDER BY p.oid::regprocedure::text), '') FROM pg_proc p "
                                 "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE " + dono + " AND " + onde);
  };
  EXPECT_EQ(nomes("p.prosrc ~ 'trava_transacao\\s*\\('"), "") << "functions that take the old transaction lock";
  EXPECT_EQ(nomes("NOT p.prosecdef AND p.prorettype <> 'trigger'::regtype AND has_function_privilege('quorvane_sql', p.oid, "
                  "'EXECUTE') AND p.prosrc ~ 'pg_(try_)?advisory_[a-z_]*lock\\s*\\('"),
            "")
      << "functions the program's role runs as itself that take an advisory lock";
  EXPECT_EQ(nomes("NOT p.prosecdef AND p.prorettype = 'trigger'::regtype AND p.prosrc ~ '(pg_(try_)?advisory_[a-z_]*lock|setval)\\s*\\('"),
            "")
      << "triggers that lock or set a sequence as whoever writes the row";
  EXPECT_EQ(nomes("p.proname IN ('concede_acesso_programa', 'restringe_acesso_programa', 'concede_acesso_pre_login') AND "
                  "p.prosrc ~* '(pg_get_functiondef|ALTER\\s+FUNCTION|CREATE\\s+OR\\s+REPLACE\\s+FUNCTION)'"),
            "")
      << "grants of the start that rewrite functions";
}

// A shared reference table is read, not written, by a logged session, and the statistics of the
// database's sessions are not read by the program's roles at all.
TEST(TenanciaCatalogo, SharedTablesAreReadOnlyAndNoSessionSeesAnother) {
  QV_REQUIRE_SERVER(env);
  ServerClient sessao(*env);
  for (const std::string sql : {"UPDATE auxiliares.cfop SET cfo_ds_descricao = 'TOMADO'",
                                "UPDATE public.formapagamento SET for_ds_descricao = 'TOMADO'",
                                "UPDATE public.servidor_aplicacao SET ip = '203.0.113.9'",
                                "INSERT INTO public.tenancia_documento (ten_ds_documento, ten_cd_tenante) VALUES ('1', 9)"}) {
    auto r = sessao.executa({sql});
    EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
  }
  auto lida = sessao.consulta({"SELECT count(*) FROM auxiliares.cfop"});
  EXPECT_EQ(lida.status, 200) << lida.body.dump();
  for (const std::string sql : {"SELECT query FROM pg_stat_activity", "SELECT * FROM pg_stats",
                                "SELECT * FROM pg_locks"}) {
    auto r = sessao.consulta({sql});
    EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
    for (const auto& dsn : {env->sqlDsn, env->loginDsn})
      if (!dsn.empty()) EXPECT_EQ(EstadoDireto(dsn, sql), "42501") << sql;
  }
}

// The server's own tables keep their times as instants (timestamptz): each is compared with now() by
// whichever server reads it, on a request's clock (its company's state) or the database's, and a
// time without its zone reads hours off on the other clock (a recovery code written on São Paulo's
// clock expired when a server on UTC read it). Found in the catalogue, so a new table or column is
// held to it; a column listed here says why it may keep a wall-clock time.
TEST(TenanciaCatalogo, TheServersOwnTablesKeepTheirTimesWithTheirZone) {
  QV_REQUIRE_SERVER(env);
  const std::map<std::string, std::string> semFuso = {
      {"public.quorvane_migracao.aplicado_em", "when a schema file ran, read by people; no statement compares it with the clock"},
  };
  const auto colunas = qvtest::ownerSql(
      *env, "SELECT n.nspname || '.' || k.relname || '.' || a.attname FROM pg_attribute a JOIN pg_class k ON "
            "k.oid = a.attrelid JOIN pg_namespace n ON n.oid = k.relnamespace WHERE a.atttypid = 'timestamp'::regtype "
            "AND a.attnum > 0 AND NOT a.attisdropped AND k.relkind IN ('r', 'p') AND public.tenancia_classe(k.oid) = 'S' "
            "ORDER BY 1");
  std::set<std::string> achadas;
  for (const auto& c : colunas) {
    achadas.insert(c[0]);
    EXPECT_TRUE(semFuso.count(c[0])) << c[0] << " is a time without a zone in a server's table";
  }
  for (const auto& [coluna, porque] : semFuso) EXPECT_TRUE(achadas.count(coluna)) << coluna << " is listed but no longer one";
  const auto tabelas = qvtest::ownerSql(*env, "SELECT count(*) FROM pg_class k WHERE k.relkind IN ('r', 'p') AND "
                                              "public.tenancia_classe(k.oid) = 'S'");
  EXPECT_GE(std::stoi(tabelas[0][0]), 10) << "the server's tables were found";
}

// Nor do the companies', networks' and their children's tables keep a time without its zone that the
// database writes or compares with its own clock: each session keeps its company's clock (or the
// database's, before a login and for the server's own work), so such a time written by one company's
// workstation read hours off to another's or to the server (a query's hour on São Paulo's clock let a
// second one through on UTC's). Found in the catalogue: a column whose default takes the clock, or
// that a function or trigger of the schema names beside the clock. The development seeds
// (semeia_*) write sample rows with the clock and compare nothing. The other zone-less times
// (documents' issue times, a cash register's closing) are the company's wall-clock times as typed or
// as the document carries them, which no statement compares with the clock.
TEST(TenanciaCatalogo, TheCompaniesTablesKeepTheTimesTheDatabaseComparesWithItsClockWithTheirZone) {
  QV_REQUIRE_SERVER(env);
  const std::string relogio = "(now\\s*\\(|current_timestamp|localtimestamp|clock_timestamp|statement_timestamp|"
                              "transaction_timestamp)";
  const auto colunas = qvtest::ownerSql(
      *env,
      "WITH c AS (SELECT n.nspname || '.' || k.relname || '.' || a.attname AS nome, a.attname, "
      "pg_get_expr(d.adbin, d.adrelid) AS padrao FROM pg_attribute a JOIN pg_class k ON k.oid = a.attrelid "
      "JOIN pg_namespace n ON n.oid = k.relnamespace LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND "
      "d.adnum = a.attnum WHERE a.atttypid = 'timestamp'::regtype AND a.attnum > 0 AND NOT a.attisdropped AND "
      "k.relkind IN ('r', 'p') AND public.tenancia_classe(k.oid) IN ('E', 'R', 'P')) "
      "SELECT c.nome, coalesce(c.padrao, ''), coalesce((SELECT string_agg(p.proname, ', ' ORDER BY p.proname) FROM "
      "pg_proc p JOIN pg_namespace pn ON pn.oid = p.pronamespace WHERE pn.nspname NOT IN ('pg_catalog', "
      "'information_schema') AND p.proname NOT LIKE 'semeia\\_%' AND p.prosrc ~* ('\\m' || c.attname || '\\M') "
      "AND p.prosrc ~* '" + relogio + "'), '') FROM c ORDER BY 1");
  int vistas = 0;
  for (const auto& c : colunas) {
    ++vistas;
    EXPECT_FALSE(std::regex_search(c[1], std::regex(relogio, std::regex::icase)))
        << c[0] << " is a time without a zone whose default takes the clock: " << c[1];
    EXPECT_EQ(c[2], "") << c[0] << " is a time without a zone that these compare or write with the clock: " << c[2];
  }
  EXPECT_GE(vistas, 10) << "the companies' zone-less times were found";
}

// A key taken as the next of a table without a sequence tells nothing of another company's rows: a
// row another company wrote with a high key does not move it.
TEST(TenanciaCatalogo, TheNextKeyTellsNothingOfAnotherCompanysRows) {
  QV_REQUIRE_SERVER(env);
  ServerClient sessao(*env);
  // The key as the program takes it: numbered by chave_seguinte in its INSERT while workstations draw
  // their keys, by the server's key step once keys are the server's.
  const bool passo = qvtest::keysFromServerOnly(*env);
  auto chave = [&] {
    const std::string insere = "INSERT INTO public.marca (mar_cd_marca, mar_ds_marca, mar_cd_rede) VALUES (";
    auto r = passo ? sessao.cadeia(nlohmann::json::array(
                         {{{"nome", "k"}, {"chaves", {{"tabela", "public.marca"}, {"quantas", 1}}}},
                          {{"sql", insere + "$1, 'QV CHAVE', 1)"}, {"parametros", {"k[1].chave"}}}}))
                   : sessao.executa({insere + "public.chave_seguinte('public.marca', 'mar_cd_marca'), 'QV CHAVE', 1)"});
    EXPECT_EQ(r.status, 200) << r.body.dump();
    return std::stoll(qvtest::ownerSql(*env, "SELECT max(mar_cd_marca) FROM public.marca WHERE mar_ds_marca = 'QV CHAVE'")[0][0]);
  };
  const std::int64_t primeira = chave();
  // Minutes ahead of it, as keys carry their millisecond.
  const std::string alta = std::to_string(primeira + (std::int64_t{1} << 30) + qvtest::uniqueNumber());
  qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + alta + ", 'OUTRA'); "
                         "INSERT INTO public.marca (mar_cd_marca, mar_ds_marca, mar_cd_rede) VALUES (" + alta +
                         ", 'QV OUTRA', " + alta + ")");
  const std::int64_t segunda = chave();
  EXPECT_GT(segunda, primeira);
  EXPECT_LT(segunda, std::stoll(alta)) << "the key followed another company's highest";
  qvtest::ownerSql(*env, "DELETE FROM public.marca WHERE mar_ds_marca IN ('QV CHAVE', 'QV OUTRA'); "
                         "DELETE FROM public.rede WHERE red_cd_rede = " + alta);
}

}  // namespace
