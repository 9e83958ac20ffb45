#pragma once
// The money records of accounts, movements, transfers, cost centres, titles, cards, cheques and
// cash shifts, registered by class name so lists read from the server hold the actual classes.

namespace qv::finance {

void RegistraClassesFinanceiro();

}  // namespace qv::finance
