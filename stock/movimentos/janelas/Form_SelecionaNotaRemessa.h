#pragma once
// TForm_SelecionaNotaRemessa ("Notas Remessa"): the supplier's inbound remittance notes of a
// product that still hold stock, per location, for the NF-e window to return goods against one.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "platform/data/DataSet.h"

class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::estoque {

class TForm_SelecionaNotaRemessa : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_SelecionaNotaRemessa(QWidget* parent = nullptr);
  ~TForm_SelecionaNotaRemessa() override;

  std::int64_t codigoproduto = 0;
  std::int64_t codigofornecedor = 0;
  // PRODUTO, CODNOTA, NUMERONOTA, DATAEMISSAO, CODLOCALESTOQUE, DESCRICAOLOCALESTOQUE, QDENTRADA,
  // QDSAIDA, TOTAL; on OK the current row is the choice.
  qv::data::DataSet cdsNotas;

  // Loads the notes and closes the wait screen the caller opened; true when any note has stock left.
  bool carreganotas();
  QTableView* Grade() const { return grade_; }

 private:
  QTableView* grade_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::estoque
