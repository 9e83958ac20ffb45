#pragma once
// The NF-e and NFC-e authority's validation rules of the IBS, the CBS and the IS (Nota Técnica
// 2025.002-RTC v1.31, its section 7 and its timetable), as one table: each rule its rejection code, its
// text as published, the model it applies to (0: both), the elements it runs on one by one (the items)
// and its condition over the document's XML, in the note's order. The CSTs and classifications are the
// official tables the program ships (data/cst-ibscbs.csv, data/cclasstrib.csv), compiled in. The rules
// the note leaves to a "future implementation" are not applied, as the authorities do not apply them yet.
//
// The rows keep the shape of the program's table of the authorities' other rules (code, published text,
// model, the elements it runs on, condition), so they join it as rows when both meet.

#include <string>
#include <string_view>
#include <vector>

namespace qvfakes::ibscbs {

struct Rejeicao {
  int codigo = 0;
  std::string motivo;  // the published text, with " [nItem: n]" for an item's rule
};

// The rules the signed NF-e (or NFC-e) breaks, in the table's order; the first only unless `todas`.
std::vector<Rejeicao> Confere(std::string_view nfe, bool todas = false);

// The rules as a table, for what lists them: code and published text, in order.
struct Linha {
  int codigo;
  const char* texto;
};
std::vector<Linha> Regras();

}  // namespace qvfakes::ibscbs
