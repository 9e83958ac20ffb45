#pragma once
// TForm_Input_Veiculos_Transportador_NFe: "Seleção de Veículos". The carrier's vehicles for the
// NF-e's transport: the caller fills cdsVeiculoTransportadorNF, shows the dialog only when there is
// a vehicle and afterwards takes the current row's plate and state, if the list still has one
// ("C&ancelar" empties it). Opened by name.

#include <QDialog>

#include <memory>

#include "platform/data/DataSet.h"

class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {

class TForm_Input_Veiculos_Transportador_NFe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_Veiculos_Transportador_NFe(QWidget* parent = nullptr);
  ~TForm_Input_Veiculos_Transportador_NFe() override;

  qv::data::DataSet cdsVeiculoTransportadorNF;
  QTableView* Grid() const { return grid_; }

  void btnConfirmarClick();
  void btnCancelarClick();

 private:
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  QTableView* grid_ = nullptr;
};

}  // namespace qv::nfe
