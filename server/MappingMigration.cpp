/*
 * Brings the database up to the program's mapping: it reads the columns held now with their
 * defaults, has GeraDDLMapeamento derive the missing statements from the two, and runs them joined
 * as one script through Migrator::step, so they wait for busy tables as schema files do.
 */
#include "server/MappingMigration.h"

#include "datamodel/Mapeamento.h"
#include "datamodel/MigracaoMapeamento.h"
#include "server/Database.h"
#include "server/Migrator.h"

#include <nlohmann/json.hpp>

namespace qvserver {

void applyMappingMigration(Database& db) {
  const qv::datamodel::TMapeamento mapping(qv::datamodel::CarregaMapeamento());
  // What the database holds, read under the start's turn: no other start changes it meanwhile.
  const auto held = db.consulta(
      {{"SELECT CASE WHEN n.nspname = 'public' THEN c.relname::text ELSE n.nspname || '.' || c.relname END, a.attname, "
        "coalesce(pg_get_expr(d.adbin, d.adrelid), '') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
        "WHERE c.relkind IN ('r', 'p') AND n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema'",
        false}});
  // Table to column to default expression, empty where a column has none. A table t in public is
  // keyed "t", one in schema s "s.t".
  qv::datamodel::TabelasExistentes existing;
  for (const auto& row : held[0]["linhas"])
    existing[row[0].get<std::string>()][row[1].get<std::string>()] = row[2].get<std::string>();
  std::string sql;
  // With nothing missing the script stays empty, and step sends only its lock timeout.
  for (const auto& statement : qv::datamodel::GeraDDLMapeamento(mapping, existing)) sql += statement + ";\n";
  Migrator::step(db, sql, "mapeamento");
}

}  // namespace qvserver
