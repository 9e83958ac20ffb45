/*
 * Shows a read-only two-column list of description and value texts in a dialog. The constructor
 * builds an in-memory data set and puts a grid over it through a model; Preenche then replaces the
 * rows, so one window can be filled repeatedly.
 */
#include "sales/janelas/Form_Input_InfProdutoPedido.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/DataSetTableModel.h"

namespace qv::vendas {

TForm_Input_InfProdutoPedido::TForm_Input_InfProdutoPedido(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_InfProdutoPedido"));
  setWindowTitle(QStringLiteral("Inf. Produto"));
  resize(420, 380);
  // Both columns must be defined before CreateDataSet, which builds the set from these
  // definitions.
  cdsInfProdPedido.AddFieldDef("DESCRICAO", qv::data::ftString, 40);
  cdsInfProdPedido.AddFieldDef("VALOR", qv::data::ftString, 60);
  cdsInfProdPedido.CreateDataSet();
  cdsInfProdPedido.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  cdsInfProdPedido.FieldByName("VALOR").DisplayLabel = "Valor";
  auto* grade = new QTableView(this);
  grade->setObjectName(QStringLiteral("cxGridInfProduto"));
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->verticalHeader()->hide();
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsInfProdPedido);
  // The view doesn't take ownership of the model; modelo_ keeps it alive.
  grade->setModel(modelo_.get());
  grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  auto* l = new QVBoxLayout(this);
  l->addWidget(grade);
}

TForm_Input_InfProdutoPedido::~TForm_Input_InfProdutoPedido() {
  // The destructor body runs before members are destroyed, so model and data set both still exist
  // here.
  if (modelo_) modelo_->Desliga();
}

void TForm_Input_InfProdutoPedido::Preenche(const std::vector<std::pair<std::string, std::string>>& linhas) {
  // Drops the previous rows; an empty `linhas` therefore leaves the grid blank.
  cdsInfProdPedido.EmptyDataSet();
  for (const auto& [descricao, valor] : linhas) {
    cdsInfProdPedido.Append();
    cdsInfProdPedido.FieldByName("DESCRICAO").SetValue(qv::data::Variant(descricao));
    cdsInfProdPedido.FieldByName("VALOR").SetValue(qv::data::Variant(valor));
    cdsInfProdPedido.Post();
  }
  // Appending leaves the cursor on the last row, so it goes back to the top.
  cdsInfProdPedido.First();
}

}  // namespace qv::vendas
