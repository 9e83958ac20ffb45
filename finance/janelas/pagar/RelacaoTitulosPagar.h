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
// Writes the list as "Relação Titulos a Pagar.<date>.pdf" in the folder and returns its path.
std::filesystem::path SalvaRelacaoTitulosPagarPdf(const report::Report& relacao);
std::filesystem::path PastaPdfOrcamento();

}  // namespace qv::finance
