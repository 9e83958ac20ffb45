#include "core/gui/GradePesquisa.h"

#include "platform/data/DataSet.h"

namespace qv::core::gui {

void DefineGrade(qv::data::DataSet& cds, const std::vector<Coluna>& colunas) {
  cds.Close();
  cds.ClearFieldDefs();
  for (const auto& c : colunas) cds.AddFieldDef(c.campo, c.tipo, c.tamanho);
  cds.CreateDataSet();
  for (const auto& c : colunas) {
    auto& f = cds.FieldByName(c.campo);
    f.DisplayLabel = c.legenda;
    f.Visible = c.visivel;
  }
}

}  // namespace qv::core::gui
