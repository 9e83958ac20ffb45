#pragma once
// The pieces the purchases printouts share: blocks of captions with their bound fields, and the
// rows of a server view under the upper-case names the layouts bind.

#include <memory>
#include <vector>

#include "platform/report/DataReport.h"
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
// The item columns' captions (the styled page header band's) drawn in `cab` at `y`, right above the first
// item row, and the page header kept for the pages after the first, where the items go on at its top;
// answers the y below them.
double LegendasSobreOsItens(report::DataReport& r, report::Band& cab, double y);

}  // namespace qv::compras::impressao
