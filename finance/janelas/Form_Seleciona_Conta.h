#pragma once
// TForm_Seleciona_Conta: asks which of the company's active bank accounts that issue bank slips
// to use.

#include <cstdint>

#include <QDialog>

#include "core/base/Tipos.h"
#include "platform/data/DataSet.h"

class QComboBox;
class QPushButton;

namespace qv::finance {

class TForm_Seleciona_Conta : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Seleciona_Conta(QWidget* parent = nullptr);

  std::int64_t Codigo = 0;
  qv::core::TRespostaForm RespostaForm = qv::core::TRespostaForm::rfNenhuma;

  QComboBox* Contas() const { return cmbConta_; }

 public slots:
  void cxButton2Click();  // Confirmar
  void cxButton1Click();  // Cancelar

 private:
  void FormCreate();
  QComboBox* cmbConta_ = nullptr;
  qv::data::DataSet cdsContas_;
};

}  // namespace qv::finance
