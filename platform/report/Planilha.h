#pragma once
// Reading a worksheet of an Excel workbook: .xlsx (the zip of XML parts) and the older
// binary .xls. Each cell comes with its kind, so a caller can tell a typed date or number from
// the same thing written as text.

#include <string>
#include <vector>

namespace report {

struct CelulaPlanilha {
  enum class Tipo { Vazia, Texto, Numero, Data };
  Tipo tipo = Tipo::Vazia;
  std::string texto;  // Texto: as written; Numero: the number in plain digits ("1234.5"); Data: "yyyy-mm-dd"
  double numero = 0;  // Numero (and Data: the day count Excel keeps)
};

// Row by row from A1 to the last used cell; rows and columns left blank in between are there,
// empty. Raises std::runtime_error with a Portuguese text when the file cannot be read.
std::vector<std::vector<CelulaPlanilha>> LePlanilha(const std::string& arquivo);
// The sheet of that name, compared without regard to case as Excel does; raises when there is none.
std::vector<std::vector<CelulaPlanilha>> LePlanilha(const std::string& arquivo, const std::string& folha);
// The names of the sheets, in the workbook's order.
std::vector<std::string> FolhasPlanilha(const std::string& arquivo);
// The index of the sheet an .xlsx opens on; -1 for an .xls (its reader does not tell).
int FolhaAtivaPlanilha(const std::string& arquivo);

}  // namespace report
