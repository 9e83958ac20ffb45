#pragma once
// The server schema that the mapping table implies: schemas, sequences, tables with their keys and
// every mapped column. Each statement can run again on a database that already has some or all of
// it: missing tables are created, missing columns added, nothing is dropped or changed in type.

#include <string>
#include <vector>

#include "platform/data/FieldType.h"

namespace qv::datamodel {

class TMapeamento;

std::vector<std::string> GeraDDLMapeamento(const TMapeamento& mapeamento);
// The SQL type of a mapped property; money and quantities are numeric, never floating point.
std::string TipoColunaSQL(qv::data::TFieldType tipo, int size);

}  // namespace qv::datamodel
