// What a fresh installation holds before its first sale, from the tables the program ships and the
// migrations that load them: nothing here is written by a test.
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One shipped table and the migration that carries it whole between its quoting marks.
struct Embutida {
  const char* tabela;
  const char* migracao;
  const char* marca;
  const char* script;
};
const Embutida kEmbutidas[] = {
    {"data/municipios-ibge.csv", "server/schema/pos/0070_municipios_ibge.sql", "municipios", "scripts/municipios-sql"},
    {"data/ncm-comexstat.csv", "server/schema/pos/0255_ncm_comexstat.sql", "ncm", "scripts/ncm-sql"},
    {"data/lc116-servicos.csv", "server/schema/pos/1206_servicos_lc116.sql", "lc116", "scripts/servicos-sql"},
};

std::string Le(const std::string& caminho) { return qv::text::LeArquivo(QV_PROJETO "/" + caminho).value_or(""); }

std::string Um(const qvtest::ServerEnv& env, const std::string& sql) {
  const auto l = qvtest::ownerSql(env, sql);
  return l.empty() || l[0].empty() ? std::string("(nada)") : l[0][0];
}

TEST(TabelasReferencia, EachMigrationCarriesItsShippedTableWhole) {
  for (const auto& e : kEmbutidas) {
    SCOPED_TRACE(e.migracao);
    const std::string sql = Le(e.migracao);
    const std::string abre = std::string("VALUES ($") + e.marca + "$\n";
    const auto inicio = sql.find(abre);
    ASSERT_NE(inicio, std::string::npos);
    const auto fim = sql.find(std::string("$") + e.marca + "$", inicio + abre.size());
    ASSERT_NE(fim, std::string::npos);
    const std::string tabela = Le(e.tabela);
    ASSERT_FALSE(tabela.empty());
    EXPECT_EQ(sql.substr(inicio + abre.size(), fim - inicio - abre.size()), tabela)
        << "run " << e.script << " into a new schema file after changing the table";
  }
}

// The records of a `;`-separated table: a quoted field may hold the separator, line breaks and
// doubled quotes.
std::vector<std::vector<std::string>> Registros(const std::string& texto) {
  std::vector<std::vector<std::string>> r(1, std::vector<std::string>(1));
  bool aspas = false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (aspas && c == '"' && i + 1 < texto.size() && texto[i + 1] == '"') {
      r.back().back() += '"';
      ++i;
    } else if (c == '"') {
      aspas = !aspas;
    } else if (!aspas && c == ';') {
      r.back().emplace_back();
    } else if (!aspas && c == '\n') {
      r.emplace_back(1);
    } else if (aspas || c != '\r') {
      r.back().back() += c;
    }
  }
  if (r.back().size() == 1 && r.back()[0].empty()) r.pop_back();
  return r;
}

std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The national tables the server loads from the copies the project ships (data/), read here by a
// reader of its own: every code of each file is in force on the server with the file's wording. (Other
// tests add codes of their own to these tables, so what else a table holds is not counted here: the
// loader's tests see a file's absent codes leave force.) Where a table keeps a code once per situation (a nature of revenue
// under each PIS/COFINS CST of its table, as EFD-Contribuições' tables 4.3.10 to 4.3.16 list it), or
// only some of the file's rows are codes a document names (CNAE: its subclasses), the expected set is
// made from the file the same way. Blanks around a field, no-break spaces among them, are no part of it.
struct TabelaNacional {
  const char* arquivo;
  // The server's codes in force, each with its wording: "code" and "wording".
  const char* sql;
  // The file's records (header apart) as the codes the server should hold.
  std::function<void(const std::vector<std::string>&, std::map<std::string, std::string>&)> esperado;
  std::size_t registros;  // the file's records, as its source publishes them
};

// A field as a table keeps it: the blanks and no-break spaces around it gone.
std::string Campo(std::string s) {
  for (;;) {
    s = Apara(s);
    if (s.rfind("\xC2\xA0", 0) == 0) s.erase(0, 2);
    else if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\xC2\xA0") == 0) s.erase(s.size() - 2);
    else return s;
  }
}

TEST(TabelasReferencia, EachNationalTableHoldsEveryCodeOfItsShippedFileInForce) {
  QV_REQUIRE_SERVER(env);
  // The CFOP, situation and country lists read in capitals, as the program's lists have always read.
  const auto um = [](std::size_t codigo, std::size_t texto, bool maiusculas = false) {
    return [=](const std::vector<std::string>& r, std::map<std::string, std::string>& m) {
      m.emplace(Campo(r[codigo]), maiusculas ? qv::text::Maiusculas(Campo(r[texto])) : Campo(r[texto]));
    };
  };
  const TabelaNacional tabelas[] = {
      // The Convênio s/nº de 1970's 619 CFOPs, shown "1.101".
      {"data/cfop.csv",
       "SELECT replace(cfo_ds_cfop, '.', ''), cfo_ds_descricao FROM auxiliares.cfop WHERE cfo_dt_fim_vigencia IS NULL",
       um(0, 1, true), 619},
      {"data/cest.csv", "SELECT ces_ds_cest, ces_ds_descricao FROM auxiliares.cest WHERE ces_dt_fim_vigencia IS NULL",
       um(0, 3), 983},
      // The NCM in force, a code per line and its `ex` where the TIPI gives one.
      {"data/ncm-vigente.csv",
       "SELECT ncm_ds_ncm || coalesce('/' || ncm_ds_exncm, ''), ncm_tx_descricao FROM auxiliares.ncm "
       "WHERE ncm_dt_fim_vigencia IS NULL",
       [](const std::vector<std::string>& r, std::map<std::string, std::string>& m) {
         m.emplace(r[0] + (r[1].empty() ? "" : "/" + r[1]), Campo(r[2]));
       },
       11018},
      {"data/nbs.csv", "SELECT nbs_ds_nbs, nbs_ds_descricao FROM auxiliares.nbs WHERE nbs_dt_fim_vigencia IS NULL",
       um(0, 1), 893},
      // CNAE 2.3 from its sections; the subclasses ("0111-3/01") are the activities, by their digits.
      {"data/cnae.csv",
       "SELECT lpad(can_cd_cnae::text, 7, '0'), can_ds_descricao FROM auxiliares.cnae_tipo WHERE can_dt_fim_vigencia IS NULL",
       [](const std::vector<std::string>& r, std::map<std::string, std::string>& m) {
         if (r[0].size() == 9 && r[0][4] == '-' && r[0][6] == '/')
           m.emplace(r[0].substr(0, 4) + r[0][5] + r[0].substr(7), Campo(r[1]));
       },
       2397},
      // The Central Bank's codes, the NF-e's cPais and the SPED's 0150: Brazil 1058.
      {"data/paises-bacen.csv",
       "SELECT lpad(pai_cd_pais::text, 4, '0'), pai_ds_nome FROM auxiliares.paises WHERE pai_dt_fim_vigencia IS NULL",
       um(0, 2, true), 226},
      // A nature of revenue under each CST of its table ("02;04": both).
      {"data/natureza-receita.csv",
       "SELECT nre_ds_cstpiscofins || '/' || nre_ds_natureza_receita, nre_ds_descricao FROM auxiliares.natureza_receita "
       "WHERE nre_dt_fim_vigencia IS NULL",
       [](const std::vector<std::string>& r, std::map<std::string, std::string>& m) {
         for (std::size_t de = 0; de <= r[1].size();) {
           const auto ate = std::min(r[1].find(';', de), r[1].size());
           m.emplace(r[1].substr(de, ate - de) + "/" + r[2], Campo(r[3]));
           de = ate + 1;
         }
       },
       264},
      // ICMS's CST (with 61, which the compilation lacks: see data/README.md) and CSOSN (in the NF-e
      // layout's wording), IPI's, PIS's and COFINS's, each in its table.
      {"data/cst.csv",
       "SELECT 'ICMS/' || cst_ds_cst, cst_ds_descricao FROM auxiliares.cst WHERE cst_dt_fim_vigencia IS NULL UNION ALL "
       "SELECT 'CSOSN/' || cso_ds_csosn, cso_ds_descricao FROM auxiliares.csosn WHERE cso_dt_fim_vigencia IS NULL UNION ALL "
       "SELECT 'IPI/' || cip_ds_cstipi, cip_ds_descricao FROM auxiliares.cstipi WHERE cip_dt_fim_vigencia IS NULL UNION ALL "
       "SELECT 'PIS/' || cpi_ds_cstpis, cpi_ds_descricao FROM auxiliares.cstpis WHERE cpi_dt_fim_vigencia IS NULL UNION ALL "
       "SELECT 'COFINS/' || cco_ds_cstcofins, cco_ds_descricao FROM auxiliares.cstcofins WHERE cco_dt_fim_vigencia IS NULL",
       [](const std::vector<std::string>& r, std::map<std::string, std::string>& m) {
         m.emplace(r[0] + "/" + r[1], qv::text::Maiusculas(Campo(r[2])));
       },
       102},
      // The law's rates of 2026 to 2028, each with its period, and the CBS's reference rates of 2027 and
      // 2028 as the acts still to fix them (no rate).
      {"data/aliquotas-ibscbs.csv",
       "SELECT aib_ds_tributo || '/' || aib_dt_inicio, coalesce(to_char(aib_pc_aliquota, 'FM990.0000'), '') || '|' || "
       "coalesce(aib_dt_fim::text, '') || '|' || aib_ds_ato FROM auxiliares.aliquota_ibscbs "
       "WHERE aib_ds_uf IS NULL AND aib_cd_municipio IS NULL",
       [](const std::vector<std::string>& r, std::map<std::string, std::string>& m) {
         // A row awaiting its act is what the development seed fills in this database (its own test:
         // TabelasOficiais, ARealInstallationIsToldOfTheRatesNoActFixedYet).
         if (!r[5].empty()) m.emplace(r[0] + "/" + r[3], r[5] + "|" + r[4] + "|" + Campo(r[6]));
       },
       7},
  };
  for (const auto& t : tabelas) {
    SCOPED_TRACE(t.arquivo);
    const auto registros = Registros(Le(t.arquivo));
    ASSERT_EQ(registros.size(), t.registros + 1);  // with the header
    std::map<std::string, std::string> esperado;
    for (std::size_t i = 1; i < registros.size(); ++i) t.esperado(registros[i], esperado);
    std::set<std::pair<std::string, std::string>> servidor;
    for (const auto& l : qvtest::ownerSql(*env, t.sql)) servidor.emplace(l[0], l[1]);
    std::size_t achados = 0;
    for (const auto& [codigo, texto] : esperado) {
      if (servidor.count({codigo, texto})) ++achados;
      else ADD_FAILURE() << codigo << " (" << texto << ") is not in force on the server with its wording";
    }
    EXPECT_EQ(achados, esperado.size());
  }
}

// The reform's official tables of 12 December 2025 (the CST, the cClassTrib and the cCredPres of the IBS
// and the CBS) ship as the authorities publish them: each file's bytes are the published file's (its
// SHA-256 taken from the publication), and the server holds every field of every record as the file
// gives it, in the columns the program reads. A field's published meaning, not the loader, says what
// the column holds: an indicator "1"/"0" of a classification as S/N (blank stays blank), a document's
// indicator as its name in the classification's documents, a date as a day, the day number a
// spreadsheet saved in a date's place (46023, 410028's and 410029's dIniVig) as the day it counts from 30
// December 1899, and a blank ANEXO as 0.
TEST(TabelasReferencia, TheReformsTablesAreTheOfficialFilesFieldByField) {
  QV_REQUIRE_SERVER(env);
  const auto sn = [](const std::string& v) { return v == "1" ? std::string("S") : v == "0" ? std::string("N") : std::string(); };
  const auto dia = [](const std::string& v) {
    if (v.size() != 5) return v;
    const std::chrono::sys_days d = std::chrono::sys_days(std::chrono::year(1899) / 12 / 30) + std::chrono::days(std::stoi(v));
    const std::chrono::year_month_day ymd(d);
    char t[11];
    std::snprintf(t, sizeof t, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return std::string(t);
  };
  struct Oficial {
    const char* arquivo;
    const char* sha256;  // of the file as published on 12 December 2025
    std::size_t registros;
    const char* sql;  // each record's fields as the server keeps them, the code first
    std::function<std::vector<std::string>(const std::vector<std::string>&)> esperado;  // a record's, as the columns hold them
  };
  // The document indicators' columns of the classification's table, in its order: each a document's
  // name in the list (the column's without "ind" and blanks).
  const char* const documentos[] = {"NFeABI", "NFe", "NFCe", "CTe", "CTeOS", "BPe", "BPeTA", "BPeTM",
                                    "NF3e", "NFSe", "NFSeVia", "NFCom", "NFAg", "NFGas", "DERE"};
  const Oficial tabelas[] = {
      {"data/cst-ibscbs.csv", "88ef09816c8853a4452ea40bc9a703cd1e8d552929e02748d61ed70abfe36513", 18,
       "SELECT cib_ds_cst, cib_ds_descricao, cib_fl_tributacao, cib_fl_monofasica, cib_fl_reducao, cib_fl_diferimento, "
       "cib_fl_transferencia_credito, cib_fl_credito_presumido_zfm, cib_fl_ajuste_credito, cib_fl_redutor_bc "
       "FROM auxiliares.cst_ibscbs WHERE cib_dt_fim_vigencia IS NULL",
       [&](const std::vector<std::string>& r) {
         std::vector<std::string> e;
         for (const auto& f : r) e.push_back(Campo(f));
         return e;
       }},
      {"data/cclasstrib.csv", "2e389bdb5d4dca56668eeeba8dbdbb9272c936947d5e31b077033f4b0928289e", 145,
       "SELECT ctr_ds_cclasstrib, ctr_ds_cst, ctr_ds_descricao_cst, ctr_ds_nome, ctr_ds_descricao, coalesce(ctr_ds_artigo, ''), "
       "ctr_ds_tipo_aliquota, trim_scale(ctr_pc_reducao_ibs)::text, trim_scale(ctr_pc_reducao_cbs)::text, "
       "coalesce(ctr_fl_tributacao_regular, ''), coalesce(ctr_fl_credito_presumido, ''), coalesce(ctr_fl_mono_padrao, ''), "
       "coalesce(ctr_fl_mono_retencao, ''), coalesce(ctr_fl_mono_retido, ''), coalesce(ctr_fl_mono_diferimento, ''), "
       "coalesce(ctr_fl_estorno_credito, ''), coalesce(ctr_dt_inicio_vigencia::text, ''), "
       "coalesce(ctr_dt_fim_vigencia::text, ''), coalesce(ctr_ds_documentos, ''), ctr_cd_anexo::text "
       "FROM auxiliares.classificacao_tributaria",
       [&](const std::vector<std::string>& r) {
         std::vector<std::string> e{Campo(r[2]), r[0], Campo(r[1]), Campo(r[3]), Campo(r[4]), Campo(r[5]), Campo(r[6]),
                                    r[7], r[8]};
         for (std::size_t c = 9; c <= 15; ++c) e.push_back(sn(r[c]));
         e.push_back(dia(r[16]));
         e.push_back(dia(r[17]));
         std::string lista;
         for (std::size_t d = 0; d < std::size(documentos); ++d)
           if (r[18 + d] == "1") lista += (lista.empty() ? "" : ",") + std::string(documentos[d]);
         e.push_back(lista);
         e.push_back(r[33].empty() ? "0" : r[33]);
         return e;
       }},
      {"data/ccredpres.csv", "350c9079bd54bdf8c21cba8394a44206d13062f9c7cbae2c08e7adde95639c47", 13,
       "SELECT cpr_cd_credito::text, cpr_ds_descricao, coalesce(cpr_ds_artigo, ''), coalesce(cpr_fl_apropria_nota, ''), "
       "coalesce(cpr_fl_apropria_evento, ''), coalesce(cpr_fl_deduz, ''), coalesce(cpr_fl_cbs, ''), coalesce(cpr_fl_ibs, ''), "
       "coalesce(cpr_ds_aliquota_cbs, ''), coalesce(cpr_ds_aliquota_ibs, ''), coalesce(cpr_ds_percentual_cbs, ''), "
       "coalesce(cpr_ds_percentual_ibs, ''), coalesce(cpr_ds_classificacao_referenciada, ''), "
       "coalesce(cpr_dt_inicio_vigencia::text, ''), coalesce(cpr_dt_fim_vigencia::text, ''), "
       "coalesce(cpr_dt_inicio_cbs::text, ''), coalesce(cpr_dt_fim_cbs::text, ''), coalesce(cpr_dt_inicio_ibs::text, ''), "
       "coalesce(cpr_dt_fim_ibs::text, '') FROM auxiliares.credito_presumido_ibscbs",
       [&](const std::vector<std::string>& r) {
         std::vector<std::string> e;
         for (std::size_t c = 0; c < r.size(); ++c) e.push_back(c >= 13 ? dia(r[c]) : Campo(r[c]));
         return e;
       }},
  };
  for (const auto& t : tabelas) {
    SCOPED_TRACE(t.arquivo);
    const std::string bytes = Le(t.arquivo);
    EXPECT_EQ(qv::text::Sha256Hex(bytes), t.sha256) << "the shipped file is not the published one";
    const auto registros = Registros(bytes);
    ASSERT_EQ(registros.size(), t.registros + 1);  // with the header
    std::map<std::string, std::vector<std::string>> servidor;
    for (auto& l : qvtest::ownerSql(*env, t.sql)) servidor[l[0]] = l;
    for (std::size_t i = 1; i < registros.size(); ++i) {
      const auto esperado = t.esperado(registros[i]);
      const auto it = servidor.find(esperado[0]);
      if (it == servidor.end()) {
        ADD_FAILURE() << esperado[0] << " is not on the server";
        continue;
      }
      EXPECT_EQ(it->second, esperado) << esperado[0];
    }
  }
}

// A CEST covers the NCMs the annexes of the Convênio ICMS 142/2018 list for it, with their leading zeros
// and no stray blanks: coffee (17.096.00, NCM 0901), yoghurt (17.021.00, 0403), cheese (17.024.00, 0406),
// frozen vegetables (17.088.00, 0710); so a product of NCM 0901.21.00 is offered its CEST.
TEST(TabelasReferencia, EachCestCoversItsNcmsWithTheirLeadingZeros) {
  QV_REQUIRE_SERVER(env);
  const std::map<std::string, std::string> anexo = {
      {"1709600", "0901"}, {"1702100", "0403"}, {"1702400", "0406"}, {"1708800", "0710"}};
  for (const auto& [cest, ncm] : anexo)
    EXPECT_EQ(qvtest::ownerSql(*env, "SELECT ces_ds_ncm FROM auxiliares.cest WHERE ces_ds_cest = '" + cest + "'"),
              std::vector<std::vector<std::string>>{{ncm}})
        << cest;
  // No NCM of any CEST has three digits (no level of the NCM has) or a blank in it.
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM auxiliares.cest, unnest(string_to_array(ces_ds_ncm, ',')) n "
                                   "WHERE length(n) = 3 OR n !~ '^[0-9]+$'"),
            std::vector<std::vector<std::string>>{{"0"}});
}

// The NCM codes of the first table the program shipped (the foreign-trade statistics' list since 1997)
// that the table in force no longer has: out of force, still there for the products and notes that carry
// them, with the wording they had.
TEST(TabelasReferencia, RetiredNcmCodesStayOutOfForce) {
  QV_REQUIRE_SERVER(env);
  std::set<std::string> vigentes;
  const auto vigente = Registros(Le("data/ncm-vigente.csv"));
  for (std::size_t i = 1; i < vigente.size(); ++i) vigentes.insert(vigente[i][0]);
  std::map<std::string, std::string> servidor;
  for (const auto& l : qvtest::ownerSql(*env, "SELECT ncm_ds_ncm, coalesce(ncm_dt_fim_vigencia::text, '') FROM auxiliares.ncm "
                                              "WHERE ncm_cd_ncm = ncm_ds_ncm::integer AND ncm_ds_ncm ~ '^[0-9]{8}$'"))
    servidor[l[0]] = l[1];
  const auto registros = Registros(Le("data/ncm-comexstat.csv"));
  std::size_t retiradas = 0;
  for (std::size_t i = 1; i < registros.size(); ++i) {
    const std::string& ncm = registros[i][0];
    ASSERT_TRUE(servidor.count(ncm)) << ncm;
    if (vigentes.count(ncm)) {
      EXPECT_EQ(servidor[ncm], "") << ncm << " is in force";
    } else {
      ++retiradas;
      EXPECT_NE(servidor[ncm], "") << ncm << " left the table in force";
    }
  }
  EXPECT_EQ(retiradas, 3346u);
}

// The federal list of services (LC 116/2003 as LC 157/2016 left it): every item in force, keyed by
// its number, with the law's wording, so a service can name its item on a fresh installation.
TEST(TabelasReferencia, TheServerHoldsEveryServiceItemOfTheFederalListInForce) {
  QV_REQUIRE_SERVER(env);
  std::map<std::string, std::string> servidor;
  // Tests add their own items under keys far above the list's.
  for (const auto& l : qvtest::ownerSql(*env, "SELECT sev_ds_numero, sev_ds_descricao FROM auxiliares.servico_tipo "
                                              "WHERE sev_cd_servicotipo < 10000 AND sev_cd_servicotipo = "
                                              "replace(sev_ds_numero, '.', '')::integer"))
    servidor[l[0]] = l[1];
  const auto registros = Registros(Le("data/lc116-servicos.csv"));
  ASSERT_EQ(registros.size(), 205u);  // with the header
  std::size_t vetados = 0;
  for (std::size_t i = 1; i < registros.size(); ++i) {
    ASSERT_EQ(registros[i].size(), 3u) << i;
    if (registros[i][2] == "(VETADO)") {
      ++vetados;
      EXPECT_EQ(servidor.count(registros[i][0]), 0u) << registros[i][0];
    } else {
      EXPECT_EQ(servidor[registros[i][0]], registros[i][2]) << registros[i][0];
    }
  }
  // The annex's vetoed items: 3.01, 7.14, 7.15, 13.01 and 17.07.
  EXPECT_EQ(vetados, 5u);
  EXPECT_EQ(servidor.size(), 199u);
  EXPECT_EQ(servidor["01.01"], "Análise e desenvolvimento de sistemas.");
  EXPECT_TRUE(servidor["14.01"].starts_with("Lubrificação, limpeza, lustração, revisão")) << servidor["14.01"];
}

TEST(TabelasReferencia, CfopsCarryTheirKindAndDestination) {
  QV_REQUIRE_SERVER(env);
  // The keys the sale, purchase and NF-e rules name, and the usual operations with other states
  // and abroad: code, kind, destination.
  struct Caso {
    const char* chave;
    const char* cfop;
    const char* tipoDestino;
  } casos[] = {{"1", "1.101", "E1"},   {"2", "1.102", "E1"},   {"2102", "2.102", "E2"},  {"3102", "3.102", "E3"},
               {"241", "3.949", "E3"}, {"242", "5.101", "S1"}, {"243", "5.102", "S1"},   {"265", "5.152", "S1"},
               {"303", "5.405", "S1"}, {"360", "5.917", "S1"}, {"370", "5.927", "S1"},   {"394", "6.102", "S2"},
               {"6917", "6.917", "S2"}, {"7102", "7.102", "S3"}};
  for (const auto& c : casos)
    EXPECT_EQ(Um(*env, std::string("SELECT cfo_ds_cfop || ' ' || cfo_fl_tipo || cfo_cd_iddest || "
                                   "cfo_fl_movimenta_estoque FROM auxiliares.cfop WHERE cfo_cd_cfop = ") + c.chave),
              std::string(c.cfop) + " " + c.tipoDestino + "S");
  // The rows the migrations wrote (tests add theirs above 700,000) all say which way they go.
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM auxiliares.cfop WHERE cfo_cd_cfop < 10000 AND "
                     "(cfo_fl_tipo IS NULL OR cfo_cd_iddest IS NULL OR cfo_fl_movimenta_estoque IS NULL)"),
            "0");
  EXPECT_EQ(Um(*env, "SELECT cfo_fl_movimenta_estoque || cfo_fl_tipooperacao FROM auxiliares.cfop WHERE cfo_cd_cfop = 372"),
            "NN")
      << "5.929 only records what the receipts already moved";
  EXPECT_EQ(Um(*env, "SELECT cfo_fl_tipooperacao FROM auxiliares.cfop WHERE cfo_cd_cfop = 306"), "D");
  // The transport services, which move no stock: the CT-e section's default key 431, the
  // annulment's keys 23, 132 and 222, and the services to other states and abroad.
  const Caso transporte[] = {{"431", "5.353", "S1"}, {"5357", "5.357", "S1"}, {"5932", "5.932", "S1"},
                             {"6353", "6.353", "S2"}, {"7358", "7.358", "S3"}, {"23", "1.206", "E1"},
                             {"132", "2.206", "E2"},  {"222", "3.206", "E3"}};
  for (const auto& c : transporte)
    EXPECT_EQ(Um(*env, std::string("SELECT cfo_ds_cfop || ' ' || cfo_fl_tipo || cfo_cd_iddest || "
                                   "cfo_fl_movimenta_estoque FROM auxiliares.cfop WHERE cfo_cd_cfop = ") + c.chave),
              std::string(c.cfop) + " " + c.tipoDestino + "N");
}

TEST(TabelasReferencia, CodeTablesAndTheDevelopmentCompanysChart) {
  QV_REQUIRE_SERVER(env);
  struct Caso {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT pai_ds_nome FROM auxiliares.paises WHERE pai_cd_pais = 1058", "BRASIL"},
      {"SELECT pai_ds_nome FROM auxiliares.paises WHERE pai_cd_pais = 2496", "ESTADOS UNIDOS"},
      // The program's rules name PIS/COFINS CST 70 as key 26 and 50 as key 11: the national table's
      // 26th and 11th codes.
      {"SELECT cpi_ds_cstpis || cpi_fl_entrada_saida || ' ' || cco_ds_cstcofins FROM auxiliares.cstpis, auxiliares.cstcofins "
       "WHERE cpi_cd_cstpis = 26 AND cco_cd_cstcofins = 26",
       "70E 70"},
      {"SELECT cpi_ds_cstpis FROM auxiliares.cstpis WHERE cpi_cd_cstpis = 11", "50"},
      {"SELECT string_agg(cip_ds_cstipi || cip_fl_entrada_saida, ' ' ORDER BY cip_cd_cstipi) FROM auxiliares.cstipi",
       "00E 01E 02E 03E 04E 05E 49E 50S 51S 52S 53S 54S 55S 99S"},
      {"SELECT cst_ds_cst FROM auxiliares.cst WHERE cst_cd_cst = 12", "61"},
      {"SELECT count(*) FROM auxiliares.estado WHERE est_cd_est BETWEEN 11 AND 53", "27"},
      {"SELECT est_ds_uf || ' ' || est_ds_estado FROM auxiliares.estado WHERE est_cd_est = 35", "SP São Paulo"},
      {"SELECT string_agg(for_cd_formapagamento || ' ' || for_ds_descricao, ', ' ORDER BY for_cd_formapagamento) "
       "FROM formapagamento WHERE for_cd_formapagamento BETWEEN 1 AND 4",
       "1 DINHEIRO, 2 CARTÃO, 3 CHEQUE, 4 CREDIÁRIO"},
      {"SELECT count(*) FROM auxiliares.cst WHERE cst_cd_cst BETWEEN 1 AND 12 AND cst_ds_cst IS NOT NULL", "12"},
      {"SELECT count(*) FROM auxiliares.csosn WHERE cso_cd_csosn BETWEEN 1 AND 10 AND cso_ds_csosn IS NOT NULL", "10"},
      {"SELECT count(*) FROM auxiliares.cst_origem WHERE cor_cd_cst_origem BETWEEN 1 AND 9", "9"},
      {"SELECT string_agg(plc_ds_codigo_plano || ' ' || plc_fl_tipo, ', ' ORDER BY plc_ds_codigo_plano) FROM plano_conta "
       "WHERE plc_cd_empresa = 1 AND plc_cd_nivel = 1",
       "1 E, 2 S, 3 T"},
      {"SELECT count(*) FROM plano_conta WHERE plc_cd_empresa = 1 AND plc_fl_permite_excluir = 'N'", "20"},
  };
  for (const auto& c : casos) EXPECT_EQ(Um(*env, c.sql), c.esperado) << c.sql;
}

}  // namespace
