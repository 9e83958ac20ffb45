#pragma once
// TForm_Movimento_ExportaConsignacaoPedido: "Exporta Produto Pedido", where the user says how much of
// each consigned item was sold before the consignment becomes a sales order. Each row starts at the
// consigned quantity; a row at 0 is left out of the order.

#include <memory>

#include "core/gui/DialogoEntrada.h"
#include "platform/data/DataSet.h"

class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::vendas {

class TConsignacao;

class TForm_Movimento_ExportaConsignacaoPedido : public qv::core::gui::TDialogoEntrada {
  Q_OBJECT
 public:
  explicit TForm_Movimento_ExportaConsignacaoPedido(QWidget* parent = nullptr);
  ~TForm_Movimento_ExportaConsignacaoPedido() override;

  // The document and its items, each to be sold whole until the user says otherwise.
  void Carrega(const TConsignacao& consignacao);
  // True when every quantity is between 0 and the consigned one and at least one is above 0; else
  // the user is told which items are wrong.
  bool ValidaQuantidadePedido();
  void btnExportarClick();
  void btnCancelarClick();

  qv::data::DataSet cdsdados;
  qv::data::DataSet cdsItens;
  bool vCaptura = false;

 private:
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  QTableView* grade_ = nullptr;
};

}  // namespace qv::vendas
