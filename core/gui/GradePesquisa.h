#pragma once
// The columns of a search grid, declared once: each field of the dataset with its type, size,
// caption and whether it shows.

#include <memory>
#include <string>
#include <vector>

#include "core/base/Tipos.h"

class QTableView;

namespace qv::data {
class DataSet;
}

namespace qv::core::gui {

// A grid column: the field, its caption and whether it shows.
struct Coluna {
  std::string campo;
  qv::core::TFieldType tipo = qv::core::ftString;
  int tamanho = 0;
  std::string legenda;
  bool visivel = true;
};

// Gives a search dataset its fields in this order (the order its query answers in) and the
// captions of the grid.
void DefineGrade(qv::data::DataSet& cds, const std::vector<Coluna>& colunas);

class DataSetTableModel;

// A read-only grid named `nome` over the dataset with the given columns (every field when empty),
// no row header, the last column stretched; `modelo` receives the grid's model. With `aoConteudo`,
// each column is as wide as what it shows (a name reads whole; the grid scrolls where they exceed it).
QTableView* GradeLeitura(const char* nome, qv::data::DataSet& cds, std::unique_ptr<DataSetTableModel>& modelo,
                         std::vector<std::string> colunas, bool aoConteudo = false);

}  // namespace qv::core::gui
