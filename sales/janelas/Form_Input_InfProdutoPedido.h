#pragma once
// TForm_Input_InfProdutoPedido: "Inf. Produto", the looked-up product's figures (stock, factor, prices,
// limits, promotion, cost, weight, barcode) as rows of a read-only grid.

#include <QDialog>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataSet.h"

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::vendas {

class TForm_Input_InfProdutoPedido : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_InfProdutoPedido(QWidget* parent = nullptr);
  ~TForm_Input_InfProdutoPedido() override;

  // (DESCRICAO, VALOR) rows in the order given.
  void Preenche(const std::vector<std::pair<std::string, std::string>>& linhas);

  qv::data::DataSet cdsInfProdPedido;

 private:
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::vendas
