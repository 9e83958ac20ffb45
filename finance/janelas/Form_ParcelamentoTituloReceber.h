#pragma once
// TForm_ParcelamentoTituloReceber ("Lançamento de Título Parcelado"): the instalments of a title
// typed with more than one, shown for the user to adjust values and due dates before they are all
// written in one batch.

#include <memory>

#include <QDialog>

#include "core/base/Tipos.h"
#include "finance/receber/GeracaoTitulos.h"

class QLabel;
class QTableWidget;

namespace qv::finance {

class TForm_ParcelamentoTituloReceber : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_ParcelamentoTituloReceber(QWidget* parent = nullptr);

  // Fills the grid from the unsaved title; `pValorParcela`: its VALOR is one instalment's value.
  void GeraParcelas(const TTituloReceber& pTitulo, bool pValorParcela, bool pDiaFixo = false, int pDia = 0);

  qv::core::TRespostaForm RespostaForm = qv::core::TRespostaForm::rfNenhuma;
  QTableWidget* Grade() const { return grade_; }
  QString ValorRestante() const;

 public slots:
  void cxButton1Click();  // Confirmar
  void cxButton2Click();  // Cancelar

 private:
  void AtualizaRestante();
  ParcelamentoTitulo parcelamento_;
  QLabel* lblCliente_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QLabel* lblRestante_ = nullptr;
  QTableWidget* grade_ = nullptr;
  bool preenchendo_ = false;
};

}  // namespace qv::finance
