#pragma once

namespace qvserver {

class Database;

// Creates what the program's mapping table implies (schemas, sequences, tables, keys, missing
// columns) in one transaction. Every statement is idempotent, so it runs at every start, after
// the schema files.
void applyMappingMigration(Database& db);

}  // namespace qvserver
