#include "core/gui/GradePesquisa.h"

#include <QHeaderView>
#include <QTableView>

#include "core/gui/DataSetTableModel.h"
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
  // A grid already over the dataset took its columns when it was created, before the captions and
  // the hidden fields were set: it is told again, or it opens showing the fields' names.
  cds.EmptyDataSet();
}

QTableView* GradeLeitura(const char* nome, qv::data::DataSet& cds, std::unique_ptr<DataSetTableModel>& modelo,
                         std::vector<std::string> colunas, bool aoConteudo) {
  auto* g = new QTableView;
  g->setObjectName(QString::fromLatin1(nome));
  modelo = std::make_unique<DataSetTableModel>(cds);
  if (!colunas.empty()) modelo->SetColunas(std::move(colunas));
  LigaGrid(g, modelo.get());
  if (aoConteudo) g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  g->horizontalHeader()->setStretchLastSection(true);
  g->verticalHeader()->setVisible(false);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

}  // namespace qv::core::gui
