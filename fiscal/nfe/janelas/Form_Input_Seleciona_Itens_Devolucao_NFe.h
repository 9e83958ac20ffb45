#pragma once
// TForm_Input_Seleciona_Itens_Devolucao_NFe: "Seleciona Itens Devolução NFe". The products of the
// inbound invoices an NF-e returns, with the quantity to return of each ("Quant Dev.", the only
// editable column: never above the document's quantity, whole numbers for a unit that is not
// fractional). Cancelling empties the item table.

#include <QDialog>

#include <memory>
#include <string>

#include "platform/data/DataSet.h"

class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {

class TForm_Input_Seleciona_Itens_Devolucao_NFe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_Seleciona_Itens_Devolucao_NFe(QWidget* parent = nullptr);
  ~TForm_Input_Seleciona_Itens_Devolucao_NFe() override;

  // The invoice item columns plus QUANTIDADEDEV (starting at 0).
  qv::data::DataSet cdsItem;
  // The cached units table (CODIGO, UNIDADE, DESCRICAO, FRACIONADA, UNIDADE_TRIBUTADA).
  qv::data::DataSet cdsUnidade;

  // The rows of the item query become the dialog's items.
  void Carrega(const qv::data::DataSet& itens);
  // Writes the quantity to return of the current row; false (the warning shown, the value back to
  // 0) above the document's quantity or with decimals for a whole unit.
  bool SetQuantidadeDevolvida(double quantidade);
  bool AceitaDecimais() const;
  void btnConfirmarClick();
  void btnCancelarClick();
  QTableView* Grade() const { return grade_; }

 private:
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  QTableView* grade_ = nullptr;
  bool gravando_ = false;  // the dialog's own write: not a typed value to check again
};

}  // namespace qv::nfe
