#pragma once
// TForm_cadastro_SpedContruibuicao: "Sped Contribuição", where the month's EFD-Contribuições
// (PIS/Pasep and COFINS) file is asked of the application server: month, year and purpose, the period
// checks, then the request on its worker thread; the file lands under the company's folder and a
// notice says so. It also shows the company's earlier files.

#include <QDialog>

#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace qv::arquivosfiscais {

class TPainelGeracaoAnterior;

class TForm_cadastro_SpedContruibuicao : public QDialog {
  Q_OBJECT
 public:
  // `hoje` decides the default period (the month before it).
  explicit TForm_cadastro_SpedContruibuicao(QWidget* parent = nullptr, qv::data::Date hoje = qv::data::Date::Hoje());

  int Mes() const;
  int Ano() const;
  // 1 "Normal", 2 "Substituto".
  int Finalidade() const;
  // The caption of "Sped Anterior", with the date of the file shown.
  std::string TituloAnterior() const;

  void cxButton1Click();  // "Gerar"
  void btAnteriorClick();
  void btProximoClick();

  qv::data::DataSet cdsSped;

 private:
  void FormShow();
  void MostraHistorico();

  qv::data::Date hoje_;
  QComboBox* cxComboBox1 = nullptr;
  QSpinBox* sedAno = nullptr;
  QButtonGroup* cxRadioGroup1 = nullptr;
  TPainelGeracaoAnterior* gbSpedAnterior = nullptr;
};

}  // namespace qv::arquivosfiscais
