#pragma once
// The server schema that the mapping table implies: schemas, sequences, tables with their keys and
// every mapped column. Given what the database holds, only what it lacks: missing tables are created,
// missing columns added, nothing is dropped, changed in type or given another default, so a server
// starting beside others that serve alters no table they use. A key column's default is the one its
// table was made with (the database's own draw replaces it once, and stays).

#include <map>
#include <string>
#include <vector>

#include "platform/data/FieldType.h"

namespace qv::datamodel {

class TMapeamento;

// The tables a database holds, by name as the mapping writes it (schema "public" left out), each with its
// columns and their defaults as PostgreSQL writes them ("" for none).
using TabelasExistentes = std::map<std::string, std::map<std::string, std::string>>;

// What a database holding `existentes` lacks of the mapping; of an empty one, all of it.
std::vector<std::string> GeraDDLMapeamento(const TMapeamento& mapeamento, const TabelasExistentes& existentes = {});
// The SQL type of a mapped property; money and quantities are numeric, never floating point.
std::string TipoColunaSQL(qv::data::TFieldType tipo, int size);

}  // namespace qv::datamodel
