#pragma once
// TForm_Input_NFECFOP: "Selecione o CFOP". The modal choice of the CFOP of an NF-e made from an
// order with tax-substitution products: four CFOPs whose values are CFOP register keys. The caller
// sets the label's reason and the preselected item, shows it and reads the chosen value. Opened by
// name; callers use the properties Texto, ItemIndex and Valor.

#include <QDialog>

#include "fiscal/nfe/calc/TributacaoVenda.h"

class QButtonGroup;
class QLabel;

namespace qv::nfe {

class TForm_Input_NFECFOP : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString Texto READ Texto WRITE SetTexto)
  Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
  Q_PROPERTY(int Valor READ Valor)

 public:
  explicit TForm_Input_NFECFOP(QWidget* parent = nullptr);

  QString Texto() const;
  void SetTexto(const QString& t);
  int ItemIndex() const;
  void SetItemIndex(int i);
  // The CFOP register key of the selected item.
  int Valor() const;
  void btConfirmarClick();

  // The register key of each item, in their order.
  static constexpr int kValores[] = {static_cast<int>(calc::kCfopVendaProducaoSemST),
                                     static_cast<int>(calc::kCfopRevendaSemST),
                                     static_cast<int>(calc::kCfopVendaProducaoComST),
                                     static_cast<int>(calc::kCfopRevendaComST)};

 private:
  QLabel* lblCFOP_ = nullptr;
  QButtonGroup* rgCFOP_ = nullptr;
};

}  // namespace qv::nfe
