#pragma once
// TForm_Parcelamento_TituloPagar: "Lançamento de Título Parcelado", the instalments of a bill
// before they are saved: numbers, due dates and values, editable; the confirmation refuses rows
// that do not add up to the bill's total and saves all instalments in one batch.

#include <QDialog>

#include "finance/pagar/ParcelamentoTituloPagar.h"

class QLabel;
class QTableWidget;

namespace qv::finance {

class TTituloPagar;

class TForm_Parcelamento_TituloPagar : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Parcelamento_TituloPagar(QWidget* parent = nullptr);
  ~TForm_Parcelamento_TituloPagar() override;

  void SetParcelaDiaVencimentoFixo(bool fixo, int dia);
  // The rows of `titulo` (value per instalment, NUMPARCELAS, VENCIMENTO, NUMEROTITULO).
  void GeraParcelas(const TTituloPagar& titulo);
  // The rows as edited.
  std::vector<ParcelaTituloPagar> Parcelas() const;
  // Checks the total and saves; false (with the warning shown) when the rows differ from it.
  bool Confirma();

  QTableWidget* Grade() const { return grade_; }

 private:
  std::unique_ptr<TTituloPagar> titulo_;
  qv::data::Currency total_;
  bool diaFixo_ = false;
  int dia_ = 0;
  QTableWidget* grade_ = nullptr;
  QLabel* fornecedor_ = nullptr;
  QLabel* valorTotal_ = nullptr;
  QLabel* soma_ = nullptr;
};

}  // namespace qv::finance
