#pragma once
// The reports the maker's web API draws from the company's data, read from the install's database
// as the service reads its own copy of the register: the company comes from the session the
// request carries, the rows from the query's filters.

#include <memory>
#include <string>

namespace qvfakes {

class FakeWebApi;

// Connects to `conexao` (a libpq connection string) and sets the drawers of the reports it knows
// on `api`; the connection lives as long as the drawers. Throws when the database cannot be reached.
void DesenhaRelatoriosDoBanco(FakeWebApi& api, const std::string& conexao);

}  // namespace qvfakes
