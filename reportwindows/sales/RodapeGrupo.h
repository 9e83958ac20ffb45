#pragma once
// A group footer that repeats the summary's sums for the group alone.
#include "reports/framework/RelatorioDeclarativo.h"

#include <string>
#include <vector>

namespace qv::reports {

// The sums of `somas` under their columns with `legenda` before them, counted over the group; with
// `contagem`, the group's row count first, as the summary has it.
inline void RodapeDoResumo(report::DataReport& r, std::size_t grupo, const std::vector<std::string>& somas,
                           const std::string& legenda, bool contagem, const std::string& sufixo) {
  ResumoTotais(r, somas, legenda);
  report::Group& g = r.groups.at(grupo);
  g.footer.elements.clear();
  g.footer.height = r.summary->height;
  for (report::Element e : r.summary->elements) {
    if (!contagem && (e.name == "ppLabelTotalRegistros" || e.name == "ppDBCalcTotalRegistros")) continue;
    if (e.aggregate != report::Element::Aggregate::None) e.scope = report::Element::Scope::Group;
    e.name += sufixo;
    g.footer.elements.push_back(std::move(e));
  }
}

}  // namespace qv::reports
