#pragma once
// The pieces the purchases printouts share: blocks of captions with their bound fields, and the
// rows of a server view under the upper-case names the layouts bind.

#include <memory>
#include <vector>

#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

namespace qv::data {
class DataSet;
}

namespace qv::compras::impressao {

struct Campo {
  const char* legenda;
  const char* campo;
  const char* formato = "";
};

// A titled block of `campos` laid out left to right in rows of `porLinha`; answers the y below it.
double Bloco(report::Band& b, double y, const char* titulo, const std::vector<Campo>& campos, double largura,
             int porLinha);
std::shared_ptr<report::TableSource> Linhas(const qv::data::DataSet& cds);

}  // namespace qv::compras::impressao
