#pragma once
// The finance reports' total lines: "caption value" pairs spread evenly across a band.
#include "platform/report/DataReport.h"

#include <string>
#include <utility>
#include <vector>

namespace qv::reports {

// One line of totals across the band: a row count where the field is empty, else a money sum.
void LinhaTotais(report::Band& b, const report::DataReport& r,
                 const std::vector<std::pair<std::string, std::string>>& totais, report::Element::Scope escopo);

}  // namespace qv::reports
