#pragma once
// The postal-code search window: the user types a CEP, sees the addresses the postal service
// knows for it and picks one.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Cep.h"
#include "platform/data/DataSet.h"

class QLineEdit;
class QTableView;

namespace qv::core::gui {

class DataSetTableModel;

class TForm_BuscaCEP : public QDialog {
  Q_OBJECT

 public:
  // The addresses for a CEP of 8 digits; by default the postal service through TCep.
  using Buscador = std::function<std::vector<TEndereco>(const std::string& cep)>;
  explicit TForm_BuscaCEP(Buscador buscador = {}, QWidget* parent = nullptr);
  ~TForm_BuscaCEP() override;

  // Shows the window modally; the chosen address (the caller's), or nothing.
  static std::unique_ptr<TEndereco> BuscaCEP(Buscador buscador = {});

  // Raises "CEP <digits> inválido!" for text that is not 8 digits.
  void Pesquisar();
  void Confirmar();
  std::unique_ptr<TEndereco> Escolhido() { return std::move(escolhido_); }
  qv::data::DataSet& cdsEnderecos() { return cds_; }

 private:
  Buscador buscador_;
  qv::data::DataSet cds_;
  std::unique_ptr<DataSetTableModel> modelo_;
  QLineEdit* edtCEP_;
  QTableView* grid_;
  std::unique_ptr<TEndereco> escolhido_;
};

}  // namespace qv::core::gui
