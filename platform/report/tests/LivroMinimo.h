#pragma once
// A workbook of one sheet around given parts, as small as the package allows: what the reader's tests and
// its fuzz target hand it when the case is in the sheet, the shared texts or the styles. The styles, when
// not given, hold two cell formats: 0 general, 1 a built-in date (14).
#include <string>

#include "tests/support/Zip.h"

namespace qvtest {

inline std::string FolhaXlsx(const std::string& linhas) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
         linhas + "</sheetData></worksheet>";
}

inline const char* const kEstilosComData =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";

inline std::string LivroXlsx(const std::string& folha, const std::string& compartilhados = {},
                             const std::string& estilos = kEstilosComData, bool deflado = false) {
  std::vector<std::pair<std::string, std::string>> partes = {
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<sheets><sheet name=\"Planos\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
       "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", folha},
      {"xl/styles.xml", estilos},
  };
  if (!compartilhados.empty()) partes.emplace_back("xl/sharedStrings.xml", compartilhados);
  return ZipDeMembros(partes, deflado);
}

}  // namespace qvtest
