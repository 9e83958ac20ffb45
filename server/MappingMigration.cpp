#include "server/MappingMigration.h"

#include "datamodel/Mapeamento.h"
#include "datamodel/MigracaoMapeamento.h"
#include "server/Database.h"

namespace qvserver {

void applyMappingMigration(Database& db) {
  const qv::datamodel::TMapeamento mapping(qv::datamodel::CarregaMapeamento());
  std::string sql;
  for (const auto& statement : qv::datamodel::GeraDDLMapeamento(mapping)) sql += statement + ";\n";
  db.script(sql, "mapeamento");
}

}  // namespace qvserver
