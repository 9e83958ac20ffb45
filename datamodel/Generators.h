#pragma once
// The table of quick-search counts and key sequences per domain class.

#include <string>
#include <vector>

namespace qv::datamodel {

enum class TipoSequencia {
  Nenhuma,   // keys come otherwise (highest value plus one, or the database)
  PorRegra,  // "<table>_<column>_seq" of the class's CODIGO descriptor
  Propria,   // the name given in the entry
};

struct EntradaGenerator {
  std::string classe;  // exact, case-sensitive
  int qtdeCamposFiltro;
  TipoSequencia tipo;
  std::string sequencia;  // for TipoSequencia::Propria
};

const std::vector<EntradaGenerator>& TabelaGenerators();

}  // namespace qv::datamodel
