#pragma once
// The list of services annexed to Lei Complementar 116/2003 as amended by LC 157/2016, from the
// reference file the program ships (data/lc116-servicos.csv, compiled in): the law's wording, read once on
// first use. The engines' own forms of the wording (no accents, another code page) are derived from it.

#include <string>
#include <vector>

namespace nfse::common {

struct ItemServico {
  std::string item;       // as the law writes it: "01.01"
  int chave = 0;          // group × 100 + item: 101
  std::string descricao;  // the law's wording, UTF-8; a vetoed item reads "(VETADO)"
};

// In the law's order.
const std::vector<ItemServico>& ItensLC116();

}  // namespace nfse::common
