// The row rules of the program's role, through the server as a workstation reaches it: three
// companies, two of them in one network, each session logged in to its own.
#include "server/tests/ServerClient.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using qvtest::ServerClient;

struct Escopo {
  std::int64_t base = 0;
  std::string a, b, c;  // companies a and b share network a; company c is alone in network c
};

// A key as the program takes it for a brand (a class without a sequence of its own), so that the
// rows written here and the program's never meet on one; the other tables' keys come from their
// sequences, as the program's do.
std::string Chave(const std::string& tabela, const std::string& coluna) {
  return "public.chave_seguinte('public." + tabela + "', '" + coluna + "')";
}

// The companies, their networks and a row of each company's (a cost centre, an NF-e with one item)
// and of each network's (a brand), written as the owner. The rows are named after their company.
Escopo Prepara(const qvtest::ServerEnv& env) {
  Escopo e;
  e.base = 610000 + qvtest::uniqueNumber(4);
  e.a = std::to_string(e.base), e.b = std::to_string(e.base + 1), e.c = std::to_string(e.base + 2);
  std::string sql = "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e.a + ", 'R1'), (" + e.c +
                    ", 'R2');";
  for (const auto& [empresa, rede] : {std::pair{e.a, e.a}, std::pair{e.b, e.a}, std::pair{e.c, e.c}})
    sql += "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + empresa + ", 'E" +
           empresa + "', " + rede + ");"
           "INSERT INTO public.centro_custo (cec_ds_centro_custo, cec_cd_empresa) VALUES ('CC" + empresa + "', " +
           empresa + ");"
           "WITH p AS (INSERT INTO public.nfe (nfe_cd_empresa, nfe_ds_naturezaoperacao) VALUES (" + empresa + ", 'P" +
           empresa + "') RETURNING nfe_cd_nfe) "
           "INSERT INTO public.nfe_item (nit_cd_nfe, nit_qt_quantidade) SELECT nfe_cd_nfe, " + empresa + " FROM p;";
  for (const auto& rede : {e.a, e.c})
    sql += "INSERT INTO public.marca (mar_cd_marca, mar_ds_marca, mar_cd_rede) VALUES (" + Chave("marca", "mar_cd_marca") +
           ", 'PES" + rede + "', " + rede + ");";
  qvtest::ownerSql(env, sql);
  return e;
}

void Remove(const qvtest::ServerEnv& env, const Escopo& e) {
  const std::string todas = e.a + ", " + e.b + ", " + e.c;
  qvtest::ownerSql(env, "DELETE FROM public.nfe_item WHERE nit_cd_nfe IN (SELECT nfe_cd_nfe FROM public.nfe "
                        "WHERE nfe_cd_empresa IN (" + todas + ")); DELETE FROM public.nfe WHERE nfe_cd_empresa IN (" +
                            todas + "); DELETE FROM public.centro_custo WHERE cec_cd_empresa IN (" + todas +
                            "); DELETE FROM public.marca WHERE mar_cd_rede IN (" + todas + ");"
                            "DELETE FROM sigilo.usuario_credencial WHERE usu_cd_usuario IN (SELECT usu_cd_usuario FROM "
                            "public.usuario WHERE usu_cd_empresa IN (" + todas + ")); DELETE FROM public.usuario WHERE "
                            "usu_cd_empresa IN (" + todas + "); DELETE FROM public.empresa WHERE emp_cd_empresa IN (" +
                            todas + "); DELETE FROM public.rede WHERE red_cd_rede IN (" + todas + ")");
}

// What the owner sees of a company's or network's rows, untouched by the other sessions' writes.
std::string Marca(const qvtest::ServerEnv& env, const std::string& empresa, const std::string& rede) {
  return qvtest::ownerSql(
      env, "SELECT (SELECT string_agg(cec_ds_centro_custo, ',') FROM public.centro_custo WHERE cec_cd_empresa = " + empresa +
               ") || '|' || (SELECT string_agg(nfe_ds_naturezaoperacao, ',') FROM public.nfe WHERE nfe_cd_empresa = " +
               empresa + ") || '|' || (SELECT string_agg(i.nit_qt_quantidade::text, ',') FROM public.nfe_item i JOIN "
               "public.nfe p ON p.nfe_cd_nfe = i.nit_cd_nfe WHERE p.nfe_cd_empresa = " + empresa +
               ") || '|' || (SELECT string_agg(mar_ds_marca, ',') FROM public.marca WHERE mar_cd_rede = " + rede + ")")[0][0];
}

// A session of company a reads, changes and deletes nothing of company c's rows (another network)
// nor of company b's own data (its sister in the network), in a company table, a network table and a
// child table reached through its NF-e; it writes no row for either of them. Company c's session
// meets the same wall the other way. The network's brand is company b's as much as a's.
TEST(TenanciaLinhas, ASessionReachesOnlyItsCompanysAndItsNetworksRows) {
  QV_REQUIRE_SERVER(env);
  const Escopo e = Prepara(*env);
  const std::string antesB = Marca(*env, e.b, e.a), antesC = Marca(*env, e.c, e.c);
  ASSERT_EQ(antesC, "CC" + e.c + "|P" + e.c + "|" + e.c + "|PES" + e.c);

  struct Sessao {
    std::string empresa;
    std::vector<std::string> alheias;  // companies whose own data it must not reach
    std::string redeAlheia;            // the network it is not in
  } sessoes[] = {{e.a, {e.b, e.c}, e.c}, {e.c, {e.a, e.b}, e.a}};
  for (const auto& s : sessoes) {
    SCOPED_TRACE("session of company " + s.empresa);
    ServerClient sessao(*env);
    sessao.session = qvtest::companySession(*env, std::stoll(s.empresa));
    ASSERT_FALSE(sessao.session.empty());
    for (const auto& outra : s.alheias) {
      const std::string notas = "(SELECT nfe_cd_nfe FROM public.nfe WHERE nfe_cd_empresa = " + outra + ")";
      auto lidos = sessao.consulta({"SELECT count(*) FROM public.centro_custo WHERE cec_cd_empresa = " + outra,
                                    "SELECT count(*) FROM public.nfe WHERE nfe_cd_empresa = " + outra,
                                    "SELECT count(*) FROM public.nfe_item WHERE nit_qt_quantidade = " + outra,
                                    "SELECT count(*) FROM public.pesquisanfe WHERE codempresa = " + outra});
      ASSERT_EQ(lidos.status, 200) << lidos.body.dump();
      for (int i = 0; i < 4; ++i) EXPECT_EQ(lidos.body["resultados"][i]["linhas"][0][0], 0) << outra << " read " << i;

      auto escritos = sessao.executa(
          {"UPDATE public.centro_custo SET cec_ds_centro_custo = 'TOMADO' WHERE cec_cd_empresa = " + outra,
           "UPDATE public.nfe SET nfe_ds_naturezaoperacao = 'TOMADO' WHERE nfe_cd_empresa = " + outra,
           "UPDATE public.nfe_item SET nit_qt_quantidade = 0 WHERE nit_qt_quantidade = " + outra,
           "DELETE FROM public.nfe_item WHERE nit_cd_nfe IN " + notas + " OR nit_qt_quantidade = " + outra,
           "DELETE FROM public.nfe WHERE nfe_cd_empresa = " + outra,
           "DELETE FROM public.centro_custo WHERE cec_cd_empresa = " + outra});
      ASSERT_EQ(escritos.status, 200) << escritos.body.dump();
      EXPECT_EQ(escritos.body["linhas"], nlohmann::json::array({0, 0, 0, 0, 0, 0})) << outra;

      // A row written for another company, or moved into it, is refused and the batch undone.
      const std::string notaDoOutro = qvtest::ownerSql(*env, "SELECT min(nfe_cd_nfe) FROM public.nfe WHERE "
                                                               "nfe_cd_empresa = " + outra)[0][0];
      const std::string proprio = qvtest::ownerSql(*env, "SELECT min(nfe_cd_nfe) FROM public.nfe WHERE "
                                                         "nfe_cd_empresa = " + s.empresa)[0][0];
      const std::string recusados[] = {
          "INSERT INTO public.centro_custo (cec_ds_centro_custo, cec_cd_empresa) VALUES ('INTRUSO', " + outra + ")",
          "INSERT INTO public.nfe (nfe_cd_empresa, nfe_ds_naturezaoperacao) VALUES (" + outra + ", 'INTRUSO')",
          "INSERT INTO public.nfe_item (nit_cd_nfe, nit_qt_quantidade) VALUES (" + notaDoOutro + ", 99)",
          "UPDATE public.nfe SET nfe_cd_empresa = " + outra + " WHERE nfe_cd_nfe = " + proprio,
          "UPDATE public.nfe_item SET nit_cd_nfe = " + notaDoOutro + " WHERE nit_cd_nfe = " + proprio,
      };
      for (const auto& sql : recusados) {
        auto r = sessao.executa({"UPDATE public.centro_custo SET cec_fl_ativo = 'S' WHERE cec_cd_empresa = " + s.empresa,
                                 sql});
        EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
        EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
        EXPECT_EQ(r.body.value("indice", -1), 1) << sql;
      }
    }

    // The network's register: its own network's brand is there to read and write, the other
    // network's is not, nor may a brand be written into it.
    const std::string rede = s.empresa == e.c ? e.c : e.a;
    auto pessoas = sessao.consulta({"SELECT mar_ds_marca FROM public.marca WHERE mar_cd_rede IN (" + e.a + ", " + e.c +
                                    ") ORDER BY 1"});
    ASSERT_EQ(pessoas.status, 200) << pessoas.body.dump();
    EXPECT_EQ(pessoas.body["resultados"][0]["linhas"], nlohmann::json::parse("[[\"PES" + rede + "\"]]"));
    auto alheia = sessao.executa({"UPDATE public.marca SET mar_ds_marca = 'TOMADO' WHERE mar_cd_rede = " + s.redeAlheia,
                                  "DELETE FROM public.marca WHERE mar_cd_rede = " + s.redeAlheia});
    ASSERT_EQ(alheia.status, 200) << alheia.body.dump();
    EXPECT_EQ(alheia.body["linhas"], nlohmann::json::array({0, 0}));
    auto intrusa = sessao.executa({"INSERT INTO public.marca (mar_ds_marca, mar_cd_rede) VALUES ('INTRUSO', " +
                                   s.redeAlheia + ")"});
    EXPECT_EQ(intrusa.status, 422) << intrusa.body.dump();
    // Its own company's rows answer as before: the wall keeps out, it does not shut in.
    auto proprios = sessao.consulta({"SELECT count(*) FROM public.centro_custo WHERE cec_cd_empresa = " + s.empresa,
                                     "SELECT count(*) FROM public.nfe_item WHERE nit_qt_quantidade = " + s.empresa});
    ASSERT_EQ(proprios.status, 200) << proprios.body.dump();
    EXPECT_EQ(proprios.body["resultados"][0]["linhas"][0][0], 1);
    EXPECT_EQ(proprios.body["resultados"][1]["linhas"][0][0], 1);
  }

  // Company b, a's sister, reads and edits the network's brand a wrote for the network.
  ServerClient irma(*env);
  irma.session = qvtest::companySession(*env, e.base + 1);
  auto daRede = irma.executa({"UPDATE public.marca SET mar_cd_codigo_externo = 7 WHERE mar_cd_rede = " + e.a});
  ASSERT_EQ(daRede.status, 200) << daRede.body.dump();
  EXPECT_EQ(daRede.body["linhas"][0], 1);

  EXPECT_EQ(Marca(*env, e.b, e.a), antesB);
  EXPECT_EQ(Marca(*env, e.c, e.c), antesC);
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT (SELECT count(*) FROM public.centro_custo WHERE cec_ds_centro_custo IN "
                                   "('INTRUSO', 'TOMADO')) + (SELECT count(*) FROM public.nfe WHERE nfe_ds_naturezaoperacao "
                                   "IN ('INTRUSO', 'TOMADO')) + (SELECT count(*) FROM public.marca WHERE mar_ds_marca IN "
                                   "('INTRUSO', 'TOMADO')) + (SELECT count(*) FROM public.nfe_item WHERE "
                                   "nit_qt_quantidade IN (0, 99))")[0][0],
            "0");
  Remove(*env, e);
}

// Before a login nothing of a company's data is reached: no statement runs, and the login window's
// list of companies tells their names, document and tenant only.
TEST(TenanciaLinhas, ASessionNotLoggedInReachesNoCompanysData) {
  QV_REQUIRE_SERVER(env);
  const Escopo e = Prepara(*env);
  ServerClient anonima(*env);
  anonima.session.clear();
  for (const auto& sql : {"SELECT count(*) FROM public.empresa WHERE emp_cd_empresa = " + e.a,
                          "SELECT count(*) FROM public.nfe WHERE nfe_cd_empresa = " + e.a,
                          "SELECT count(*) FROM public.marca WHERE mar_cd_rede = " + e.a}) {
    auto r = anonima.consulta({sql});
    EXPECT_EQ(r.status, 403) << sql << " " << r.body.dump();
  }
  auto lista = anonima.post("acesso/empresas", "{}");
  ASSERT_EQ(lista.status, 200) << lista.body.dump();
  bool achada = false;
  for (const auto& empresa : lista.body["empresas"]) {
    EXPECT_EQ(empresa.size(), 6u) << empresa.dump();
    achada = achada || empresa["codigo"] == std::stoll(e.a);
  }
  EXPECT_TRUE(achada);
  Remove(*env, e);
}

// The registers brought under the rules later, one row of company c's in each, written as the owner:
// a session of company a (another network) and one of company b (a's sister) read none of them and
// change none; company c's session reads its own. A network's people and products, the network and
// its companies are read by its own companies only, the sister as much as the one they were written for.
TEST(TenanciaLinhas, TheRegistersOfEachCompanyStayItsOwn) {
  QV_REQUIRE_SERVER(env);
  const Escopo e = Prepara(*env);
  struct Tabela {
    std::string nome, coluna, insere, mais;  // `mais`: what else tells the test's row from the fixture's
    std::string intruso;  // the insert refused to the others, when not `insere` (a row Prepara wrote)
  };
  const std::string c = e.c;
  const std::string nova = std::to_string(e.base + 3);  // a company and network no one has
  const std::vector<Tabela> tabelas = {
      {"public.veiculo", "vei_cd_empresa", "(vei_cd_empresa, vei_ds_placa) VALUES (" + c + ", 'QVT0001')"},
      {"public.tipo_veiculo", "tpv_cd_empresa", "(tpv_cd_empresa) VALUES (" + c + ")"},
      {"public.controleviagens", "con_cd_empresa", "(con_cd_empresa) VALUES (" + c + ")"},
      {"public.abastecimento", "aba_cd_empresa", "(aba_cd_empresa) VALUES (" + c + ")"},
      {"public.pedagio", "pea_cd_empresa", "(pea_cd_empresa) VALUES (" + c + ")"},
      {"public.comissao_pagamento", "cop_cd_empresa", "(cop_cd_empresa) VALUES (" + c + ")"},
      {"public.empresa_configuracao", "emc_cd_empresa", "(emc_cd_empresa) VALUES (" + c + ")"},
      {"public.versaoauxiliares_empresa", "vae_cd_empresa", "(vae_cd_empresa, vae_cd_cfop) VALUES (" + c + ", 1)"},
      // Of a shift numbered as no test's: the cash tests clear the conferences of their own shifts by number.
      {"caixa.conferencia", "cnf_cd_empresa", "(cnf_cd_empresa, cnf_cd_caixa) VALUES (" + c + ", " + c + ")"},
      // A cash difference is its shift's (that shift, keyed as no test's, written below).
      {"caixa.diferenca_caixa", "dfc_cd_conferencia", "(dfc_cd_conferencia, dfc_vl_dinheiro) VALUES (" + c + ", 1)"},
      {"public.numero_externo", "empresa", "(tabela, empresa, ultimo) VALUES ('qv_teste', " + c + ", 5)",
       " AND tabela = 'qv_teste'"},
      {"public.local_estoque", "loe_cd_empresa", "(loe_cd_empresa, loe_ds_descricao) VALUES (" + c + ", 'DE C')"},
      {"public.conta_movimento", "com_cd_empresa", "(com_cd_empresa, com_ds_conta_movimento) VALUES (" + c + ", 'DE C')"},
      {"public.setor", "set_cd_codempresa", "(set_cd_codempresa, set_ds_nome) VALUES (" + c + ", 'DE C')"},
      {"public.produto_setor", "prs_cd_empresa", "(prs_cd_empresa) VALUES (" + c + ")"},
      // The network's registers, the network itself and its companies.
      {"public.pessoa", "pes_cd_rede", "(pes_ds_nome, pes_cd_rede, pes_cd_empresa) VALUES ('DE C', " + c + ", " + c + ")"},
      {"public.produto", "pro_cd_rede", "(pro_ds_nome, pro_cd_rede, pro_cd_empresa) VALUES ('DE C', " + c + ", " + c + ")"},
      {"public.empresa", "emp_cd_rede", "", " AND emp_cd_empresa = " + c,
       "(emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + nova + ", 'DE C', " + c + ")"},
      {"public.rede", "red_cd_rede", "", "", "(red_cd_rede, red_ds_descricao) VALUES (" + nova + ", 'DE C')"},
  };
  std::string sql = "INSERT INTO caixa.caixa (cai_cd_caixa, cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, "
                    "cai_fl_status, cai_cd_empresa) VALUES (" + c + ", 1, current_date, 1, 1, 'F', " + c + ");";
  for (const auto& t : tabelas)
    if (!t.insere.empty()) sql += "INSERT INTO " + t.nome + " " + t.insere + ";";
  qvtest::ownerSql(*env, sql);
  auto contaDoDono = [&](const Tabela& t) {
    return qvtest::ownerSql(*env, "SELECT count(*) FROM " + t.nome + " WHERE " + t.coluna + " = " + c + t.mais)[0][0];
  };
  for (const std::string& empresa : {e.a, e.b}) {
    ServerClient sessao(*env);
    sessao.session = qvtest::companySession(*env, std::stoll(empresa));
    ASSERT_FALSE(sessao.session.empty());
    for (const auto& t : tabelas) {
      SCOPED_TRACE(t.nome + " from company " + empresa);
      const std::string onde = " WHERE " + t.coluna + " = " + c + t.mais;
      auto lidos = sessao.consulta({"SELECT count(*) FROM " + t.nome + onde});
      ASSERT_EQ(lidos.status, 200) << lidos.body.dump();
      EXPECT_EQ(lidos.body["resultados"][0]["linhas"][0][0], 0);
      // A company and a network are changed by their sessions, never removed: the delete is refused.
      const bool semExclusao = t.nome == "public.empresa" || t.nome == "public.rede";
      auto escritos = sessao.executa({"UPDATE " + t.nome + " SET " + t.coluna + " = " + empresa + onde});
      // A rule's column that is the table's own key (a network's) is changed by no statement at all.
      const bool chave = qvtest::ownerSql(*env, "SELECT count(*) FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = "
                                                "d.adrelid AND a.attnum = d.adnum WHERE d.adrelid = '" + t.nome +
                                                "'::regclass AND a.attname = '" + t.coluna +
                                                "' AND pg_get_expr(d.adbin, d.adrelid) ~ '^(nextval|chave_tirada_pelo_banco)\\('")[0][0] == "1";
      if (chave) {
        EXPECT_EQ(escritos.status, 422) << escritos.body.dump();
        EXPECT_EQ(escritos.body.value("sqlstate", ""), "42501") << escritos.body.dump();
      } else {
        ASSERT_EQ(escritos.status, 200) << escritos.body.dump();
        EXPECT_EQ(escritos.body["linhas"], nlohmann::json::array({0}));
      }
      auto excluidos = sessao.executa({"DELETE FROM " + t.nome + onde});
      if (semExclusao) {
        EXPECT_EQ(excluidos.body.value("sqlstate", ""), "42501") << excluidos.body.dump();
      } else {
        ASSERT_EQ(excluidos.status, 200) << excluidos.body.dump();
        EXPECT_EQ(excluidos.body["linhas"], nlohmann::json::array({0}));
      }
      auto intruso = sessao.executa({"INSERT INTO " + t.nome + " " + (t.intruso.empty() ? t.insere : t.intruso)});
      EXPECT_EQ(intruso.status, 422) << intruso.body.dump();
      EXPECT_EQ(intruso.body.value("sqlstate", ""), "42501") << intruso.body.dump();
      EXPECT_EQ(contaDoDono(t), "1");
    }
  }
  ServerClient propria(*env);
  propria.session = qvtest::companySession(*env, std::stoll(c));
  for (const auto& t : tabelas) {
    auto lidos = propria.consulta({"SELECT count(*) FROM " + t.nome + " WHERE " + t.coluna + " = " + c + t.mais});
    ASSERT_EQ(lidos.status, 200) << t.nome << " " << lidos.body.dump();
    EXPECT_EQ(lidos.body["resultados"][0]["linhas"][0][0], 1) << t.nome;
  }
  // A network's registers, the network and its companies are its companies' alike: company b reads
  // the person and product written for company a, network a and both its companies, and edits them;
  // company c reads none of them.
  qvtest::ownerSql(*env, "INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) VALUES ('DE A', " + e.a +
                             ", " + e.a + "); INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_empresa) "
                             "VALUES ('DE A', " + e.a + ", " + e.a + ")");
  const std::vector<std::string> daRede = {
      "public.pessoa WHERE pes_cd_rede = " + e.a, "public.produto WHERE pro_cd_rede = " + e.a,
      "public.empresa WHERE emp_cd_empresa IN (" + e.a + ", " + e.b + ")", "public.rede WHERE red_cd_rede = " + e.a};
  ServerClient irma(*env);
  irma.session = qvtest::companySession(*env, e.base + 1);
  for (auto* s : {&irma, &propria}) {
    const std::int64_t esperados[] = {1, 1, 2, 1};
    for (std::size_t i = 0; i < daRede.size(); ++i) {
      auto lidos = s->consulta({"SELECT count(*) FROM " + daRede[i]});
      ASSERT_EQ(lidos.status, 200) << daRede[i] << " " << lidos.body.dump();
      EXPECT_EQ(lidos.body["resultados"][0]["linhas"][0][0], s == &irma ? esperados[i] : 0) << daRede[i];
    }
  }
  auto edita = irma.executa({"UPDATE public.pessoa SET pes_ds_nome = 'DA REDE' WHERE pes_cd_rede = " + e.a,
                             "UPDATE public.produto SET pro_ds_nome = 'DA REDE' WHERE pro_cd_rede = " + e.a,
                             "UPDATE public.empresa SET emp_ds_fantasia = 'DA REDE' WHERE emp_cd_empresa = " + e.a});
  ASSERT_EQ(edita.status, 200) << edita.body.dump();
  EXPECT_EQ(edita.body["linhas"], nlohmann::json::array({1, 1, 1}));

  sql.clear();
  for (const auto& t : tabelas)
    if (!t.insere.empty()) sql += "DELETE FROM " + t.nome + " WHERE " + t.coluna + " = " + c + t.mais + ";";
  qvtest::ownerSql(*env, sql + "DELETE FROM public.pessoa WHERE pes_cd_rede = " + e.a +
                             "; DELETE FROM public.produto WHERE pro_cd_rede = " + e.a +
                             "; DELETE FROM caixa.caixa WHERE cai_cd_caixa = " + c);
  Remove(*env, e);
}

// The program's roles may not call set_config: a statement that reached it past the statement check
// would otherwise set its session's company. The settings the server gives them stand (its own SET).
TEST(TenanciaLinhas, TheProgramsRolesSetNoSettingByFunction) {
  QV_REQUIRE_SERVER(env);
  for (const auto& dsn : {env->sqlDsn, env->loginDsn}) {
    if (dsn.empty()) continue;
    PGconn* c = PQconnectdb(dsn.c_str());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PGresult* r = PQexec(c, "SELECT set_config('quorvane.empresa', '2', false)");
    const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    EXPECT_EQ(std::string(estado ? estado : ""), "42501") << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT set_config('quorvane.teste', '1', true)")[0][0], "1");
  ServerClient sessao(*env);
  auto a = sessao.consulta({"SELECT current_setting('quorvane.empresa')"});
  ASSERT_EQ(a.status, 200) << a.body.dump();
  EXPECT_EQ(a.body["resultados"][0]["linhas"][0][0], "1");
}

// The "contains" searches read the session's network as the 64-bit key it is: a network past 2^31
// gets its rows (none here), not an error, as the program's role sees it. The network is the one the
// server recorded for the session.
TEST(TenanciaLinhas, TheContainsSearchesTakeANetworkPast32Bits) {
  QV_REQUIRE_SERVER(env);
  const std::string hash = qv::text::Sha256Hex(qvtest::uniqueName("sessao-de-rede-larga"));
  qvtest::ownerSql(*env, "INSERT INTO sigilo.sessao (ses_ds_hash, usu_cd_usuario, emp_cd_empresa, red_cd_rede) VALUES ('" + hash +
                             "', 1, 3000000001, 3000000001)");
  PGconn* c = PQconnectdb((env->sqlDsn.empty() ? env->pgDsn : env->sqlDsn).c_str());
  ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
  PQclear(PQexec(c, ("SET quorvane.sessao = '" + hash + "'").c_str()));
  for (const char* sql : {"SELECT count(*) FROM public.pessoas_contendo('NOMES', '%JOSE%')",
                          "SELECT count(*) FROM public.produtos_contendo('DESCRICAO', '%PARAFUSO%')",
                          "SELECT coalesce(cardinality(public.pessoas_contendo('NOMES', 'JOSE', 1000)), -1)",
                          "SELECT coalesce(cardinality(public.produtos_contendo('DESCRICAO', 'PARAFUSO', 1000)), -1)"}) {
    PGresult* r = PQexec(c, sql);
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << sql << ": " << PQresultErrorMessage(r);
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
      EXPECT_STREQ(PQgetvalue(r, 0, 0), "0") << sql;
    }
    PQclear(r);
  }
  PQfinish(c);
  qvtest::ownerSql(*env, "DELETE FROM sigilo.sessao WHERE ses_ds_hash = '" + hash + "'");
}

}  // namespace
