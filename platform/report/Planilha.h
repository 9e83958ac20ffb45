#pragma once
// Reading a worksheet of an Excel workbook: .xlsx (the zip of XML parts) and the older
// binary .xls. Each cell comes with its kind, so a caller can tell a typed date or number from
// the same thing written as text.

#include <cstddef>
#include <string>
#include <vector>

namespace report {

struct CelulaPlanilha {
  enum class Tipo { Vazia, Texto, Numero, Data };
  Tipo tipo = Tipo::Vazia;
  std::string texto;  // Texto: as written; Numero: the number in plain digits ("1234.5"); Data: "yyyy-mm-dd"
  double numero = 0;  // Numero (and Data: the day count Excel keeps)
};

// What an import can hold: the block from A1 to the last used cell is laid out whole, so a sheet whose
// block passes a bound is refused before it takes the memory. Excel's own sheet ends the rows and
// columns; the cells (rows times columns of the block, each ~50 bytes before its text) are what a window
// that shows or checks the rows holds comfortably.
struct LimitesPlanilha {
  long long linhas = 1048576;
  long long colunas = 16384;
  long long celulas = 2000000;
  // The texts held: the shared ones, and each cell's own (a shared text again for each cell that shows it).
  std::size_t bytes = std::size_t{64} << 20;
};

// Row by row from A1 to the last used cell; rows and columns left blank in between are there,
// empty. Raises std::runtime_error with a Portuguese text, and nothing else, when the file cannot be
// read or its block passes `limites` (a workbook too large for the memory too).
std::vector<std::vector<CelulaPlanilha>> LePlanilha(const std::string& arquivo, const LimitesPlanilha& limites = {});
// The sheet of that name, compared without regard to case as Excel does; raises when there is none.
std::vector<std::vector<CelulaPlanilha>> LePlanilha(const std::string& arquivo, const std::string& folha,
                                                    const LimitesPlanilha& limites = {});
// The names of the sheets, in the workbook's order.
std::vector<std::string> FolhasPlanilha(const std::string& arquivo);
// The index of the sheet an .xlsx opens on; -1 for an .xls (its reader does not tell).
int FolhaAtivaPlanilha(const std::string& arquivo);

}  // namespace report
