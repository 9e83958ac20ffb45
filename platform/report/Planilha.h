#pragma once
// Reading the first worksheet of an Excel workbook: .xlsx (the zip of XML parts) and the older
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

}  // namespace report
