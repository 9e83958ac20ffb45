#pragma once
// The money records of accounts, movements, transfers, cost centres, titles, cards, cheques and
// cash shifts, registered by class name so lists read from the server hold the actual classes.

namespace qv::finance {

void RegistraClassesFinanceiro();

// The titles windows read their search this many titles at a time: a company's whole list runs to
// tens of thousands, far more than anyone reads, and loading it all took seconds.
inline constexpr int kTitulosPorPagina = 500;

}  // namespace qv::finance
