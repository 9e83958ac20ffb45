#pragma once
// TForm_Financeiro_Renegociar_Titulo ("Renegociar Títulos"): the open titles a customer chose are
// replaced by new instalments of their value plus a surcharge (in money or as a percentage); the
// old titles are written off and the new ones written in one batch, with a log of both lists.

#include <cstdint>
#include <vector>

#include <QDialog>

#include "finance/receber/GeracaoTitulos.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace qv::finance {

class TForm_Financeiro_Renegociar_Titulo : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Financeiro_Renegociar_Titulo(QWidget* parent = nullptr);

  // Set by the opener before showing the window.
  std::int64_t CodCliente = 0;
  std::string NomeCliente;
  std::vector<std::int64_t> Titulos;
  qv::data::Currency TotalTitulos, TotalJuros, TotalMulta, TotalTitulosComJurosMulta;
  bool Renegociado = false;

  void FormShow();
  void CalculaAcrescimo();
  void GeraParcelasRenegociacao();  // "Gerar Parcelas >>"
  void VoltaDadosRenegociacao();    // "<< Voltar"
  void Renegociar();                // "&Renegociar"
  void CancelaRenegociacao();       // "&Cancelar"

  QLineEdit* EdtValor() const { return edtValor_; }
  QLineEdit* EdtAcrescimo() const { return edtAcrescimo_; }
  QSpinBox* Parcelas() const { return spnParcelas_; }
  QTableWidget* Grade() const { return grade_; }
  QTableWidget* GradeTitulos() const { return gradeTitulos_; }
  QString TotalRenegociacao() const;
  QString TotalParcelas() const;

 private:
  void AtualizaTotalParcelas();
  qv::data::Currency Total() const;
  std::vector<TituloProposto> parcelas_;
  QStackedWidget* paginas_ = nullptr;
  QLabel* lblCliente_ = nullptr;
  QLabel* lblTotais_ = nullptr;
  QLineEdit* edtValor_ = nullptr;
  QLineEdit* edtAcrescimo_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QSpinBox* spnParcelas_ = nullptr;
  QCheckBox* chkDiaFixo_ = nullptr;
  QSpinBox* spnDia_ = nullptr;
  QTableWidget* grade_ = nullptr;
  QTableWidget* gradeTitulos_ = nullptr;
  QLabel* lblTotalRenegociacao_ = nullptr;
  QLabel* lblTotalParcelas_ = nullptr;
  QPushButton* btnRenegociar_ = nullptr;
  bool preenchendo_ = false;
};

}  // namespace qv::finance
