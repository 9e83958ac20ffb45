#pragma once
// TForm_Designer_Etiqueta: the label designer, kept small: the list of the label's elements, the
// place, size, bound field or text of the chosen one, a live preview over the test data, and
// saving as a template file of ours.

#include <string>

#include <QDialog>

#include "platform/report/DataReport.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qv::data {
class DataSet;
}

namespace qv::registers {

// The designer's test rows (`DadosTesteProduto`, `DadosTesteNutricional`).
void DadosTesteProduto(qv::data::DataSet& cds);
void DadosTesteNutricional(qv::data::DataSet& cds);

class TForm_Designer_Etiqueta : public QDialog {
  Q_OBJECT
 public:
  // `arquivo` empty: a new template, saved where the user chooses.
  TForm_Designer_Etiqueta(report::DataReport modelo, std::string arquivo, QWidget* parent = nullptr);
  ~TForm_Designer_Etiqueta() override;

  // Shows the element's values in the editors.
  void SelecionaElemento(int indice);
  // The editors' values into the chosen element, and the preview again.
  void AplicaEdicao();
  void AtualizaPrevia();
  void SalvaComo(const std::string& arquivo);
  const report::DataReport& Modelo() const { return modelo_; }

  QListWidget* lstElementos = nullptr;
  QLineEdit* edtCampo = nullptr;
  QLineEdit* edtTexto = nullptr;
  QDoubleSpinBox* edtX = nullptr;
  QDoubleSpinBox* edtY = nullptr;
  QDoubleSpinBox* edtLargura = nullptr;
  QDoubleSpinBox* edtAltura = nullptr;
  QDoubleSpinBox* edtFonte = nullptr;
  QLabel* lblPrevia = nullptr;

 private:
  report::DataReport modelo_;
  std::string arquivo_;
  bool carregando_ = false;
};

}  // namespace qv::registers
