#pragma once
// "Remover Pedido Romaneio": the orders of one load list, to mark those to take off it. Every
// order of the list cannot go (the list is deleted instead); "&Remover" hands back the marked
// orders' keys and the numbers of those that stay.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::frota {

class TForm_Input_RemoverPedidoRomaneio : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_RemoverPedidoRomaneio(std::int64_t codigoRomaneio, QWidget* parent = nullptr);
  ~TForm_Input_RemoverPedidoRomaneio() override;

  // Space on the current order: marks or unmarks it and moves on.
  void MarcaAtual();
  void DesmarcarTodos();
  void Remover();
  void Cancelar();

  std::vector<std::int64_t> CodigosRemover;
  std::string NumerosFicam;

  qv::data::DataSet cdsPedidos;
  QTableView* grdPedidos = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::frota
