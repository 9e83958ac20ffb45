#pragma once
// "Faturamento de CT-e": the freight of one CT-e split into instalments and saved as receivable
// titles of its recipient, after which the CT-e is invoiced. What was already received of an
// earlier, reversed invoicing is not billed again.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "platform/data/DataSet.h"

class QDateEdit;
class QSpinBox;
class QWidget;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::cte {

class TForm_Input_Faturamento_CTe : public QDialog {
 public:
  explicit TForm_Input_Faturamento_CTe(QWidget* parent = nullptr);
  ~TForm_Input_Faturamento_CTe() override;

  // Loads the CT-e of `codigo`; the value to bill is its total less what its titles received.
  void CarregaCTe(std::int64_t codigo);
  void IncluirParcela();
  bool GravaParcela();
  void CancelarParcela();
  void RemoveTodasParcelas();
  void SalvarTitulosReceber();

  qv::data::DataSet cdsCte;
  qv::data::DataSet cdsParcelas;
  QDateEdit* DataTitulo() const { return dtTitulo_; }
  QDateEdit* Vencimento() const { return dtVencimento_; }
  QSpinBox* Parcelas() const { return spParcelas_; }
  QSpinBox* Intervalo() const { return spIntervalo_; }

 private:
  void HabilitaLancamentoParcela(bool lancando);
  QWidget* painel_ = nullptr;
  QDateEdit* dtTitulo_ = nullptr;
  QDateEdit* dtVencimento_ = nullptr;
  QSpinBox* spParcelas_ = nullptr;
  QSpinBox* spIntervalo_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  bool lancando_ = false;
};

}  // namespace qv::cte
