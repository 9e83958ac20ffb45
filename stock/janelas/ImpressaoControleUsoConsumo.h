#pragma once
// The printout of a use-and-consumption document: its lines with its description and the employee who
// took the goods, under a title naming the document, as a PDF file.

#include <cstdint>
#include <filesystem>

namespace qv::estoque {

// Writes the document's printout to `arquivo`, making its folder; raises when the document has no lines.
void SalvaControleUsoConsumoPdf(std::int64_t codigo, const std::filesystem::path& arquivo);

}  // namespace qv::estoque
