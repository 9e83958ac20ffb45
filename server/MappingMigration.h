#pragma once

namespace qvserver {

class Database;

// Creates what the program's mapping table implies (schemas, sequences, tables, keys, missing
// columns) and the database lacks, in one transaction: at every start, after the schema files. A
// database that holds it all is read and left as it is.
void applyMappingMigration(Database& db);

}  // namespace qvserver
