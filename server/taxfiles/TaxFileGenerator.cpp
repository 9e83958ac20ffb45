#include "server/taxfiles/TaxFileGenerator.h"

#include "platform/data/DateTime.h"

namespace qvserver {

std::string TaxFileRequest::primeiroDia() const { return qv::data::Date(ano, mes, 1).ToIso(); }
std::string TaxFileRequest::ultimoDia() const { return qv::data::Date(ano, mes, 1).AddMeses(1).AddDias(-1).ToIso(); }

}  // namespace qvserver
