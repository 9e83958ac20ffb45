#pragma once
// "Relação de Títulos a Pagar": the printed list of the marked titles, and its PDF copy under the
// install root's Arquivos/Orçamento/PDF.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/report/Report.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

// `titulos`: the rows of TTituloPagar::ImpressaoTituloPagar.
report::Report MontaRelacaoTitulosPagar(qv::data::DataSet& titulos);
// The name the save dialog proposes: "Relação Titulos a Pagar.<date>.pdf" in the folder.
std::filesystem::path ArquivoPdfRelacaoTitulosPagar();
// Writes the list to `arquivo` (the proposed name when empty), making its folder; returns the path.
std::filesystem::path SalvaRelacaoTitulosPagarPdf(const report::Report& relacao, std::filesystem::path arquivo = {});
std::filesystem::path PastaPdfOrcamento();

}  // namespace qv::finance
