#pragma once
// The inventory register book, model P7, of a stored inventory: the company's identification, the
// book and sheet numbers, the date the stock existed, one line per product with its fiscal
// classification, unit, quantity, unit and total values, and the grand total.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace qv::reports {
struct TRelatorio;
}

namespace qv::estoque {

// The book of inventory `inventario` of the logged company, its sheets numbered from `primeiraFolha`;
// nullptr when the inventory has no line ("Dados Insuficientes!").
std::unique_ptr<qv::reports::TRelatorio> MontaInventarioP7(std::int64_t inventario, int primeiraFolha,
                                                           const std::string& livro);
// The book written as a PDF file (its folder made); raises "Dados Insuficientes!" without lines.
void SalvaInventarioP7Pdf(std::int64_t inventario, int primeiraFolha, const std::string& livro,
                          const std::filesystem::path& arquivo);

}  // namespace qv::estoque
