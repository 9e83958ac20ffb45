#include "datamodel/MigracaoMapeamento.h"

#include "datamodel/Mapeamento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace qv::datamodel;
using namespace qv::core;

namespace {

TCampos F(const char* classe, const char* prop, const char* col, TFieldType tipo, const char* tabela, int size = 0,
          bool key = false, bool efk = false, const char* fk = "", const char* lig = "") {
  return CriaCampo(classe, prop, prop, col, tipo, tabela, static_cast<std::uint8_t>(size), key, key, teNaoDefinido,
                   fk, lig, 0, "", "", "", efk);
}

TMapeamento Amostra() {
  return TMapeamento({
      F("TRede", "CODIGO", "red_cd_rede", ftInteger, "rede", 0, true),
      F("TRede", "DESCRICAO", "red_ds_descricao", ftString, "rede", 100),
      F("TRede", "VALOR", "red_vl_valor", ftFloat, "rede"),
      F("TRede", "SALDO", "red_vl_saldo", ftCurrency, "rede"),
      F("TRede", "EXCLUIDO", "red_fl_excluido", ftString, "rede", 1),
      F("TRede", "BLOQUEADO", "bloqueado", ftString, "rede", 1),
      F("TRede", "NOMEPESSOA", "pes_ds_nome", ftString, "pessoa", 60, false, false, "red_cd_pessoa", "pes_cd_pessoa"),
      F("TRede", "VIRTUAL", "red_cd_virtual", ftInteger, "rede", 0, false, true),
      F("TMunicipio", "CODIGO", "mun_cd_municipio", ftInteger, "auxiliares.municipio", 0, true),
      F("TMunicipio", "NOME", "mun_ds_municipio", ftString, "auxiliares.municipio", 60),
      F("TMunicipio", "INICIO", "mun_dt_inicio", ftDate, "auxiliares.municipio"),
      F("TMunicipio", "MOMENTO", "mun_ts_momento", ftDateTime, "auxiliares.municipio"),
      F("TMunicipio", "OBS", "mun_tx_obs", ftMemo, "auxiliares.municipio"),
  });
}

// An empty database: each table made whole, its key drawn by its sequence, the deleted flag 'N' by
// default, the edit lock's moment beside its flag.
TEST(GeraDDLMapeamento, TablesKeysSequencesAndMissingColumns) {
  EXPECT_EQ(GeraDDLMapeamento(Amostra()),
            (std::vector<std::string>{
                "CREATE SCHEMA IF NOT EXISTS auxiliares",
                "CREATE SEQUENCE IF NOT EXISTS auxiliares.municipio_mun_cd_municipio_seq",
                "CREATE SEQUENCE IF NOT EXISTS rede_red_cd_rede_seq",
                "CREATE TABLE IF NOT EXISTS rede (red_cd_rede integer DEFAULT nextval('rede_red_cd_rede_seq'), "
                "red_ds_descricao varchar(100), red_vl_valor numeric, red_vl_saldo numeric, red_fl_excluido varchar(1) "
                "DEFAULT 'N', bloqueado varchar(1), ts_bloqueio timestamp, PRIMARY KEY (red_cd_rede))",
                "CREATE TABLE IF NOT EXISTS auxiliares.municipio (mun_cd_municipio integer DEFAULT "
                "nextval('auxiliares.municipio_mun_cd_municipio_seq'), mun_ds_municipio varchar(60), mun_dt_inicio "
                "date, mun_ts_momento timestamp, mun_tx_obs text, PRIMARY KEY (mun_cd_municipio))",
            }));
}

// A database that holds the tables: nothing of what it holds is touched (no key's default set again,
// which the database's own draw had replaced, nor a column altered), only the columns it lacks are
// added; a whole database gives no statement that alters a table.
TEST(GeraDDLMapeamento, ADatabaseThatHoldsTheTablesGetsWhatItLacksOnly) {
  const TabelasExistentes existentes{
      {"rede", {{"red_cd_rede", "public.chave_tirada_pelo_banco()"}, {"red_ds_descricao", ""}, {"red_fl_excluido", ""},
                {"bloqueado", ""}}},
      {"auxiliares.municipio", {{"mun_cd_municipio", "nextval('auxiliares.municipio_mun_cd_municipio_seq'::regclass)"},
                                {"mun_ds_municipio", ""}, {"mun_dt_inicio", ""},
                                {"mun_ts_momento", ""}, {"mun_tx_obs", ""}}},
  };
  EXPECT_EQ(GeraDDLMapeamento(Amostra(), existentes),
            (std::vector<std::string>{
                "CREATE SCHEMA IF NOT EXISTS auxiliares",
                "CREATE SEQUENCE IF NOT EXISTS auxiliares.municipio_mun_cd_municipio_seq",
                "CREATE SEQUENCE IF NOT EXISTS rede_red_cd_rede_seq",
                "ALTER TABLE rede ADD COLUMN IF NOT EXISTS red_vl_valor numeric",
                "ALTER TABLE rede ADD COLUMN IF NOT EXISTS red_vl_saldo numeric",
                "ALTER TABLE rede ALTER COLUMN red_fl_excluido SET DEFAULT 'N'",
                "ALTER TABLE rede ADD COLUMN IF NOT EXISTS ts_bloqueio timestamp",
            }));
  auto inteiro = existentes;
  inteiro["rede"]["red_vl_valor"] = inteiro["rede"]["red_vl_saldo"] = inteiro["rede"]["ts_bloqueio"] = "";
  inteiro["rede"]["red_fl_excluido"] = "'N'::character varying";
  for (const auto& s : GeraDDLMapeamento(Amostra(), inteiro)) EXPECT_EQ(s.find("ALTER"), std::string::npos) << s;
  // A key column a table made by a schema file lacks, or holds with no default, takes its sequence's.
  for (const TabelasExistentes& feita : {TabelasExistentes{{"rede", {{"red_ds_descricao", ""}}}},
                                         TabelasExistentes{{"rede", {{"red_cd_rede", ""}}}}}) {
    const auto ddl = GeraDDLMapeamento(Amostra(), feita);
    EXPECT_NE(std::find(ddl.begin(), ddl.end(),
                        "ALTER TABLE rede ALTER COLUMN red_cd_rede SET DEFAULT nextval('rede_red_cd_rede_seq')"),
              ddl.end());
  }
}

TEST(GeraDDLMapeamento, TheProgramTableGivesOneCreatePerOwnTable) {
  TMapeamento m(CarregaMapeamento());
  auto ddl = GeraDDLMapeamento(m);
  int creates = 0;
  for (const auto& s : ddl) {
    if (s.rfind("CREATE TABLE IF NOT EXISTS ", 0) == 0) ++creates;
    EXPECT_EQ(s.find("double precision"), std::string::npos) << s;
    EXPECT_EQ(s.find("real"), std::string::npos) << s;
  }
  // A read-only class may read another's table with more joins (the consignment items with their
  // products' tax data): one CREATE per table the classes own.
  std::set<std::string> proprias;
  for (const auto& c : m.Tabela())
    if (c.CampoLigacao().empty()) proprias.insert(c.Tabela());
  EXPECT_EQ(creates, static_cast<int>(proprias.size()));
  EXPECT_GE(m.Classes().size(), proprias.size());
  EXPECT_NE(std::find(ddl.begin(), ddl.end(), "CREATE SEQUENCE IF NOT EXISTS empresa_configuracao_emc_cd_emc_seq"),
            ddl.end());
}

}  // namespace
