#pragma once
// TForm_DataPagamento_Conta_TituloPagar: "Informações Pagamento", one payment date and account for
// every title of a payment.

#include <QDialog>

#include "platform/data/DateTime.h"

class QComboBox;
class QDateEdit;

namespace qv::data {
class DataSet;
}

namespace qv::finance {

class TForm_DataPagamento_Conta_TituloPagar : public QDialog {
  Q_OBJECT
 public:
  // `contas`: the active accounts (CODIGO, DESCRICAO).
  explicit TForm_DataPagamento_Conta_TituloPagar(qv::data::DataSet& contas, QWidget* parent = nullptr);

  // The zero date and account 0 when cancelled.
  qv::data::Date Data() const { return data_; }
  std::int64_t Conta() const { return conta_; }
  void Confirmar();
  void Cancelar();

  QComboBox* Contas() const { return contas_; }
  QDateEdit* DataPagamento() const { return dataPagamento_; }

 private:
  QDateEdit* dataPagamento_ = nullptr;
  QComboBox* contas_ = nullptr;
  qv::data::Date data_;
  std::int64_t conta_ = 0;
};

}  // namespace qv::finance
